// The reset and enabling procedures of the corrections, the display gamma, the fitting of the
// working picture into its area and the zoom.
#include "scanner/scanner.h"

#include "platform/base/evenements.h"
#include "platform/base/vb.h"
#include "platform/dialogues/ajustement.h"
#include "scanner/editionscan.h"
#include "shared/configprog.h"
#include "shared/fenphotos.h"
#include "shared/zoneimage.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace album::scanner {

// --- Marks and flags -----------------------------------------------------------------------------

void Scanner::changeflag(bool cont, bool coul, bool inten, bool net, bool sat, bool angle) {
    fenphotos.flagcont = cont;
    fenphotos.flagcoul = coul;
    fenphotos.flagint = inten;
    fenphotos.flagnet = net;
    fenphotos.flagsat = sat;
    fenphotos.flagangle = angle;
}

// The button caption holds one line per correction row, and the X marks the row of the last
// adjustment: "COUL" blanks every line but the third. An empty code means nothing to undo, so all
// five lines get an X and the button is disabled. A non-empty code outside the list keeps the
// previous caption and leaves the button enabled.
void Scanner::changeinit(bool angle, const QString &code) {
    B_initreglage->hide();
    B_initangle->setEnabled(angle);
    B_initreglage->setEnabled(true);
    derregl = code;
    // One line a correction row: intensity, contrast, colour, saturation, sharpness.
    static const QStringList codes = {QStringLiteral("INT"), QStringLiteral("CONT"),
                                      QStringLiteral("COUL"), QStringLiteral("SAT"),
                                      QStringLiteral("NET")};
    if (code.isEmpty()) {
        B_initreglage->setText(QStringLiteral("X\nX\nX\nX\nX"));
        B_initreglage->setEnabled(false);
    } else if (codes.contains(code)) {
        QStringList lignes;
        for (const QString &c : codes)
            lignes << (c == code ? QStringLiteral("X") : QStringLiteral(" "));
        B_initreglage->setText(lignes.join(QLatin1Char('\n')));
    }
    B_initreglage->show();
}

void Scanner::initialangle() {
    A_angle->setValue(0);
    texteAjuste(E_angle, QStringLiteral("Angle=") + vb::Str(0) + editionscan().uniteangle);
}

void Scanner::initcorrect() {
    // Raised for the whole reset because setValue emits valueChanged for each slider that was not
    // already at 0; it must drop again only after initialangle() has moved the last one.
    razencours = true;
    E_contraste->setText(QStringLiteral("Cont=0"));
    E_couleur->setText(QStringLiteral("Coul=0"));
    E_intensite->setText(QStringLiteral("Int=0"));
    E_saturation->setText(QStringLiteral("Sat=0"));
    E_nettete->setText(QStringLiteral("Net=0"));
    E_zoom->setText(QStringLiteral("Zoom=1"));
    for (QScrollBar *a : {A_contraste, A_couleur, A_intensite, A_saturation, A_nettete, A_zoom})
        a->setValue(0);
    // decoupage() adds the previous coupex and coupey to decalx and decaly before computing new
    // ones, so all of them return to 0 together. Otherwise the next crop would start from a stale
    // offset.
    zoneimage.coupex = zoneimage.coupey = zoneimage.coupel = zoneimage.coupeh = 0;
    decalx = decaly = 0;
    changeflag(false, false, false, false, false, false);
    changeinit(false, QString());
    initialangle();
    razencours = false;
}

// Besides switching the controls, this freezes the picture on show as the new base, whether e is
// true or false. figer() relies on that before it puts the sliders back to neutral.
void Scanner::autorcorrect(bool e) {
    QList<QWidget *> controles = {B_annulreglagetot};
    // The red-eye button can be null, hence the test before it joins the list.
    if (B_redeye)
        controles << B_redeye;
    controles << A_zoom << E_zoom << A_angle << E_angle << B_initangle << B_initzoom << B_info
              << C_decoupe << A_contraste << E_contraste << A_couleur << E_couleur << A_intensite
              << E_intensite << A_saturation << E_saturation << A_nettete << E_nettete
              << A_compression << E_compression << A_resize << E_resize;
    for (QWidget *c : controles)
        c->setEnabled(e);
    DoEvents();
    L_sauvtot->setPicture(L_photo->picture());
    // This copy is what B_annry_Click puts back to undo a red-eye correction.
    L_sauvder->setPicture(L_photo->picture());
}

void Scanner::regvisible(bool visible) {
    for (QScrollBar *a : {A_intensite, A_contraste, A_couleur, A_nettete, A_saturation})
        a->setVisible(visible);
}

void Scanner::autorreg(bool classeurs, bool photos, bool nom, bool cadre) {
    L_repertoire->setVisible(classeurs);
    L_fichret->setVisible(photos);
    T_fichier->setVisible(nom);
    F_enreg->setVisible(cadre);
    A_fich->setVisible(photos);
}

// --- Gamma -------------------------------------------------------------------------------------

void Scanner::changegamma() {
    // Gamma is kept as an integer in hundredths: 150 is captioned as the factor 1.5, while
    // imggamma receives 150 itself.
    configprog.gamma = A_gamma->sliderPosition();
    E_gamma->setText(QStringLiteral("Gamma =") + vb::CStr(configprog.gamma / 100.0));
    L_photo->imggamma(configprog.gamma);
}

void Scanner::A_gamma_Change() {
    changegamma();
}

// --- Fitting and zoom ----------------------------------------------------------------------------

void Scanner::dimphoto() {
    L_photo->imgrectauto(false);
    const double largeur = L_photo->picture().largeur() * 15.0;
    const double hauteur = L_photo->picture().hauteur() * 15.0;
    double l = largeur, h = hauteur;
    // A picture without height skips the fitting, which would divide by zero.
    if (hauteur > 0) {
        const double aspect = largeur / hauteur;
        // The proportions decide which side limits the fit, and a picture that already fits is not
        // enlarged. With an area of 9000 by 6000 twips, 800 by 400 pixels is 12000 by 6000 twips;
        // its aspect of 2 exceeds 1.5, so the width becomes 9000 and the height 4500.
        if (double(largzone) / hautzone < aspect) {
            if (l > largzone) {
                l = largzone;
                h = l / aspect;
            }
        } else if (h > hautzone) {
            h = hautzone;
            l = h * aspect;
        }
    }
    const int lt = qRound(l), ht = qRound(h);
    // Centred in the area, which starts at the right edge of the save frame.
    poser(L_photo, (largzone - lt) / 2 + twips(F_enreg).width(), (hautzone - ht) / 2, lt, ht);
}

void Scanner::zooming() {
    L_photo->imgmodeaff(1);
    const int v = A_zoom->sliderPosition();
    const double facteur = 1 + v / 100.0;
    // The factor applies to the fitted size, not the current one, so successive zooms do not
    // compound. largajust, hautajust and zoomajust are only read here and must be set beforehand.
    double l = largajust, h = hautajust;
    if (v != 0) {
        l = facteur * largajust;
        h = facteur * hautajust;
    }
    if (l > largzone || h > hautzone) {
        // Larger than the area: the control keeps to the area and shows part of the picture
        // at the zoom.
        L_photo->imgrectauto(true);
        L_photo->imgzoom(qRound(facteur * zoomajust));
        // Each side is limited separately. The width stops 180 twips short of the area, leaving 90
        // on either side once centred.
        if (l > largzone)
            l = largzone - 180;
        if (h > hautzone)
            h = hautzone;
    } else {
        L_photo->imgrectauto(false);
    }
    const int lt = qRound(l), ht = qRound(h);
    poser(L_photo, (largzone - lt) / 2 + twips(F_enreg).width(), (hautzone - ht) / 2, lt, ht);
    // A percentage turned into a factor, 250 giving 2.5. The mouse handlers divide pointer
    // positions by it to place the red-eye zone, so it has to follow every zoom.
    zoneimage.zoomimage = L_photo->zoom() / 100.0;
    L_photo->imgrepeint();
}

// "Zoom= 1" at 0; below, "Zoom= 0" then the factor sign-padded (" .5"): the caption reads as a
// number with its integer part, whatever the locale's number format.
static QString legendezoom(int v) {
    const double facteur = 1 + v / 100.0;
    // The literal 0 suits only factors between 0 and 1: -50 gives .5 and the caption "Zoom= 0 .5".
    if (v < 0)
        return QStringLiteral("Zoom= 0") + vb::Str(facteur);
    if (v == 0)
        return QStringLiteral("Zoom= 1");
    return QStringLiteral("Zoom= ") + vb::Str(facteur);
}

void Scanner::initialzoom() {
    E_zoom->setText(QStringLiteral("Zoom= 1"));
    A_zoom->setValue(0);
    // Called directly because setValue(0) emits no signal when the slider is already at 0.
    zooming();
}

void Scanner::A_zoom_Scroll() {
    // Dragging refreshes only the caption; the resizing is left to A_zoom_Change.
    E_zoom->setText(legendezoom(A_zoom->sliderPosition()));
}

void Scanner::A_zoom_Change() {
    // Copied once so that hide and show stay paired even if photoprete changes in between. When no
    // picture is ready, the control's visibility is left alone.
    const bool cacher = photoprete;
    if (cacher)
        L_photo->hide();
    zooming();
    if (cacher)
        L_photo->show();
    E_zoom->setText(legendezoom(A_zoom->value()));
}

void Scanner::B_initzoom_Click() {
    initialzoom();
}

} // namespace album::scanner
