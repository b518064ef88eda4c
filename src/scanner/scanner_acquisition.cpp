// The scan, the JPEG quality search, the resize and compression sliders and the display of the
// working picture at the current factor.
#include "scanner/scanner.h"

#include "platform/base/erreurs.h"
#include "platform/base/evenements.h"
#include "platform/base/vb.h"
#include "platform/dialogues/ajustement.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "platform/imagerie/imagerie.h"
#include "scanner/editionscan.h"
#include "scanner/qualite.h"
#include "shared/configprog.h"
#include "shared/fenphotos.h"
#include "shared/liaisons.h"
#include "shared/zoneimage.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <cmath>

namespace album::scanner {

namespace {

constexpr int ResultatTwain = 0;

// The thumb's place: while it is dragged the value is not set yet, and the place is what counts.
int position(const QScrollBar *b) {
    return b->sliderPosition();
}

int bits(const ImageControl *c) {
    return c->imggris() ? 8 : 24;
}

// Marks a scan as running for as long as it runs, whatever road it leaves by.
class Occupation {
public:
    explicit Occupation(bool &drapeau) : drapeau_(drapeau) { drapeau_ = true; }
    ~Occupation() { drapeau_ = false; }
    Occupation(const Occupation &) = delete;
    Occupation &operator=(const Occupation &) = delete;

private:
    bool &drapeau_;
};

} // namespace

// --- The scan --------------------------------------------------------------------------------

void Scanner::scanning() {
    Occupation occupation(occupe_);
    B_annulreglagetot->setEnabled(false);
    photoprete = false;
    initcorrect();
    initialzoom();
    initialangle();
    texteAjuste(E_angle, QStringLiteral("Angle=") + vb::Str(0) + editionscan().uniteangle);
    E_resize->setText(QStringLiteral("Redim"));
    C_decoupe->setEnabled(false);
    B_annuldecoupe->setEnabled(false);
    L_photo->hide();

    ImageControl::OptionsTwain &options = L_photo->twainoptions();
    options.options[0] = options.options[1] = options.options[2] = true;
    int resultat = L_photo->twainsource(this);
    options.valeur = 7;
    options.options[0] = false;
    if (resultat == ResultatTwain) {
        pointeurSablier();
        resultat = L_photo->twainacquiert(this);
    }
    if (resultat != ResultatTwain) {
        // Cancelled or failed (the scanner layer has told why): nothing to take back.
        scanannule();
        return;
    }
    try {
        preparerscan();
    } catch (const Erreur &e) {
        // The picture came but could not be prepared (a working file that cannot be written,
        // say): the window stays as it is, and the user is told why.
        echecimage(e);
    }
}

void Scanner::scanannule() {
    pointeurNormal();
    liaisons.modeacquis.clear();
    Unload();
}

// The scanned picture made ready: base pictures, the reference at factor 2, the quality
// search, the resize range, the display, the working copy of the base, the save controls.
void Scanner::preparerscan() {
    E_message->show();
    E_message->raise();
    autorcorrect(true);
    DoEvents();
    L_initial->setPicture(L_photo->picture());

    photoprete = false;
    configprog.compression = FacteurMin;
    sauvercomp();
    L_photo->imgactualise();
    tailleref = fichiers::FileLen(fichiertravail(FichierComp));
    taille2_ = tailleref;

    inittaille();
    initredim();
    taillephoto();

    const QString sauv = fichiertravail(FichierSauv);
    L_sauvtot->imgsauve(sauv, imagerie::FormatJpeg, bits(L_sauvtot), configprog.compression);
    L_sauvtot->imgcharge(sauv);

    initialzoom();
    initialangle();
    initcorrect();
    photoprete = true;
    L_photo->show();
    autorreg(true, true, true, false);
    B_enrsous->setEnabled(true);
    T_fichier->clear();
    pointeurNormal();
    E_message->hide();
}

// --- Quality search --------------------------------------------------------------------------

void Scanner::sauvercomp() {
    L_photo->imgsauve(fichiertravail(FichierComp), imagerie::FormatJpeg, bits(L_photo),
                      configprog.compression);
}

void Scanner::inittaille() {
    configprog.compression = FacteurMin;
    const qint64 connue = taille2_;
    taille2_ = -1;
    // The sizes are measured in memory, several factors at a time; the one file written is
    // the bytes at the factor found, byte for byte the plain save at it.
    const Picture &p = L_photo->picture();
    QByteArray octets;
    const ResultatQualite r = recherchequaliteImage(p, p.gris(), tailleref, &octets, connue);
    configprog.compression = r.facteur;
    imagerie::sauveJpeg(octets, fichiers::hoteEcriture(fichiertravail(FichierComp)));
    L_photo->imgcharge(fichiertravail(FichierComp));
    largphoto = L_photo->picture().largeur();
    hautphoto = L_photo->picture().hauteur();
    A_compression->setMinimum(configprog.compression);
    A_compression->setValue(configprog.compression);
    texteAjuste(E_compression, QStringLiteral("Compression: ") + vb::Str(configprog.compression));
    E_resize->setText(QStringLiteral("Dimensions:") + vb::CStr(vb::CLng(rapportredim * 100)) +
                      QStringLiteral(" % "));
}

// --- Resize ------------------------------------------------------------------------------------

void Scanner::initredim() {
    DoEvents();
    const int l = L_photo->picture().largeur();
    const int h = L_photo->picture().hauteur();
    const int maximum = std::max(100, h < l ? h : l);
    const int pas = vb::CInt(maximum / 10.0);
    A_resize->setMinimum(0);
    A_resize->setMaximum(maximum);
    A_resize->setMinimum(100);
    A_resize->setSingleStep(pas);
    A_resize->setPageStep(pas);
    A_resize->setValue(maximum);
    rapportredim = double(A_resize->value()) / A_resize->maximum();
    E_resize->setText(vb::CStr(vb::CLng(l * rapportredim)) + QLatin1Char('x') +
                      vb::CStr(vb::CLng(h * rapportredim)) + QStringLiteral(" pixels"));
    A_resize->setEnabled(true);
    E_resize->setEnabled(true);
}

void Scanner::restitsize() {
    appliquer(L_photo, Operation::Reduction, A_resize->value());
}

void Scanner::A_resize_Scroll() {
    rapportredim = double(position(A_resize)) / A_resize->maximum();
    const Picture &base = L_sauvtot->picture();
    E_resize->setText(vb::CStr(vb::CLng(rapportredim * 100)) + QStringLiteral(" % ") +
                      QString::number(int(base.largeur() * rapportredim)) + QStringLiteral(" x ") +
                      QString::number(int(base.hauteur() * rapportredim)) +
                      QStringLiteral(" pixels  "));
    E_resize->repaint();
}

// The resize and compression rebuilds: the base with the five corrections (contrast, colour,
// intensity, sharpness, saturation), the rotation (also by 0) and the reduction, at the
// current factor. The partial picture follows and the next correction rebuilds.
void Scanner::reconstruire() {
    DoEvents();
    L_photo->hide();
    L_photo->setPicture(L_sauvtot->picture());
    for (Operation op : {Operation::Contraste, Operation::Couleur, Operation::Intensite,
                         Operation::Nettete, Operation::Saturation})
        appliquer(L_photo, op, valeurde(op));
    L_photo->imgactualise();
    appliquer(L_photo, Operation::Rotation, valeurde(Operation::Rotation));
    restitsize();
    taillephoto();
    L_sauvder->setPicture(L_photo->picture());
    L_photo->show();
    changeflag(false, false, false, false, false, false);
    changeinit(false, QString());
}

void Scanner::A_resize_Change() {
    if (!photoprete)
        return;
    pointeurSablier();
    reconstruire();
    pointeurNormal();
}

// --- Compression -----------------------------------------------------------------------------

void Scanner::A_compression_Scroll() {
    texteAjuste(E_compression,
                QStringLiteral("Compress=") + QString::number(position(A_compression)));
}

// The picture is rebuilt from the base as the resize slider does (not from the picture as it
// came in, with the last crop re-applied): the red-eye repairs and a rotation a crop baked into
// the base stay, and an undone crop is not cut again.
void Scanner::A_compression_Change() {
    pointeurSablier();
    configprog.compression = A_compression->value();
    if (photoprete)
        reconstruire();
    pointeurNormal();
}

// --- Display at the current factor -------------------------------------------------------------

void Scanner::taillephoto() {
    L_photo->hide();
    dimphoto();
    largajust = twips(L_photo).width();
    hautajust = twips(L_photo).height();
    zoomajust = L_photo->zoom();
    zoneimage.zoomimage = zoomajust / 100.0;
    L_photo->imggamma(configprog.gamma);
    viscompsize();
    L_photo->show();
}

void Scanner::viscompsize() {
    sauvercomp();
    L_photo->imgcharge(fichiertravail(FichierComp));
    texteAjuste(E_compression, QStringLiteral("Compress ") + vb::Str(configprog.compression) +
                                   QStringLiteral(": ") +
                                   vb::CStr(vb::CLng(L_photo->imgtaillefich() / 1024.0)) +
                                   QStringLiteral(" Ko"));
    E_resize->setText(QString::number(L_photo->picture().largeur()) + QLatin1Char('x') +
                      QString::number(L_photo->picture().hauteur()) + QStringLiteral(" pixels"));
}

} // namespace album::scanner
