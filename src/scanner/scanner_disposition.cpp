// The scanner window's layout by screen class (`dimensionecran`), its left column by mode
// (`dimenreg`) and the image information box ("INFO").
#include "scanner/scanner.h"

#include "platform/base/vb.h"
#include "platform/dialogues/dialogues.h"
#include "scanner/editionscan.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/liaisons.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace album::scanner {

namespace {

// Twips under the bottom row of the band.
constexpr int MargeBas = 270;
// The box left for the thumbnail preview under the save frame, twips (square).
constexpr int BoiteApercu = 1320;
// Height of one row of the photo list, twips.
constexpr int HauteurLigne = 195;

} // namespace

void Scanner::dimensionecran() {
    // The whole screen, also where no window manager maximises.
    Move(0, 0, ecran.largtwips, ecran.hauttwips);
    setWindowState(windowState() | Qt::WindowMaximized);
    if (F_redeye) {
        setTop(F_couleur, 0);
        setHeightT(F_redeye, 1050);
    }
    // The designed heights of the two save buttons differ by edition; they set where the band
    // starts.
    setHeightT(B_okenreg, editionscan().hautok);
    setHeightT(B_annulenregret, editionscan().hautok);
    setHeightT(B_enrsous, editionscan().hautenrsous);
    setHeightT(B_enregret, editionscan().hautenrsous);
    if (ecran.largecran == 800)
        disposer800();
    placerBande();
    if (ecran.largecran != 800 && ecran.largecran != 1024) {
        const int gauche = twips(E_gamma).x() + twips(E_gamma).width();
        setLeft(B_finscan, gauche);
        setWidthT(B_finscan, ecran.largtwips - gauche);
        if (editionscan().hautquitterlarge > 0)
            setHeightT(B_finscan, editionscan().hautquitterlarge);
        setWidthT(B_doc, twips(E_gamma).width());
    }
    tenirBande();
    setHeightT(L_fichret, twips(E_gamma).y() - twips(L_repertoire).height() - BoiteApercu);
    setTop(E_message, 600);
    setLeft(E_message, (ecran.largtwips - twips(E_message).width()) / 2);
}

// The band compacted to fit 800 pixels; captions shortened where the labels are narrower.
void Scanner::disposer800() {
    const Bande800 &b = editionscan().bande800;
    for (QWidget *c : {static_cast<QWidget *>(B_enrsous), static_cast<QWidget *>(B_okenreg)})
        setWidthT(c, 1320);
    for (QWidget *c :
         {static_cast<QWidget *>(B_enregret), static_cast<QWidget *>(B_annulenregret)}) {
        setLeft(c, 1320);
        setWidthT(c, 1320);
    }
    const std::pair<QLabel *, const char *> etiquettes[] = {{E_intensite, "Intensité"},
                                                            {E_contraste, "Contrast"},
                                                            {E_couleur, "Couleur"},
                                                            {E_saturation, "Satur"},
                                                            {E_nettete, "Netteté"}};
    for (const auto &[e, legende] : etiquettes) {
        setLeft(e, b.etiquettes);
        setWidthT(e, b.largetiquettes);
        e->setText(QString::fromUtf8(legende));
    }
    for (QScrollBar *a : {A_intensite, A_contraste, A_couleur, A_saturation, A_nettete}) {
        setLeft(a, b.curseurs);
        setWidthT(a, b.largcurseurs);
    }
    setLeft(B_initreglage, b.initreglage);
    for (QWidget *c :
         std::initializer_list<QWidget *>{E_zoom, E_angle, C_decoupe, B_annulreglagetot})
        setLeft(c, b.zoom);
    setLeft(A_zoom, b.curseurszoom);
    setLeft(A_angle, b.curseurszoom);
    for (QPushButton *c : {B_initzoom, B_initangle, B_info}) {
        setLeft(c, b.petitsboutons);
        setWidthT(c, b.largpetits);
    }
    setLeft(B_annuldecoupe, twips(C_decoupe).x() + twips(C_decoupe).width());
    for (QWidget *c :
         std::initializer_list<QWidget *>{E_compression, A_compression, E_resize, A_resize})
        setLeft(c, b.compression);
    for (QWidget *c : std::initializer_list<QWidget *>{E_gamma, A_gamma, B_doc})
        setLeft(c, b.gamma);
    setWidthT(B_annulreglagetot, twips(A_resize).x() - twips(B_annulreglagetot).x());
    const int gauche = twips(E_gamma).x() + twips(E_gamma).width();
    setLeft(B_finscan, gauche);
    setWidthT(B_finscan, ecran.largtwips - gauche);
}

// The band anchored to the bottom of the screen: "OK" on the bottom row, everything else from
// the row above it downwards.
void Scanner::placerBande() {
    const int t1 = ecran.hauttwips - ecran.corrhaut - MargeBas - twips(B_okenreg).height();
    setTop(B_okenreg, t1);
    setTop(B_annulenregret, t1);
    const int t0 = t1 - twips(B_enrsous).height();
    for (QWidget *c : std::initializer_list<QWidget *>{B_enrsous, B_enregret, B_initreglage, E_zoom,
                                                       A_zoom, B_initzoom, E_compression, E_gamma,
                                                       B_finscan, E_intensite, A_intensite})
        setTop(c, t0);
    // Each control below the one above it, with a 15-twip gap where there is one.
    auto sous = [this](QWidget *c, const QWidget *dessus, int ecart) {
        setTop(c, twips(dessus).y() + twips(dessus).height() + ecart);
    };
    const std::pair<QLabel *, QScrollBar *> lignes[] = {{E_contraste, A_contraste},
                                                        {E_couleur, A_couleur},
                                                        {E_saturation, A_saturation},
                                                        {E_nettete, A_nettete}};
    const QLabel *dessus = E_intensite;
    for (const auto &[e, a] : lignes) {
        sous(e, dessus, 15);
        setTop(a, twips(e).y());
        dessus = e;
    }
    sous(E_angle, E_zoom, 15);
    setTop(A_angle, twips(E_angle).y());
    sous(C_decoupe, E_angle, 0);
    setTop(B_annuldecoupe, twips(C_decoupe).y());
    sous(B_annulreglagetot, C_decoupe, 0);
    sous(B_initangle, B_initzoom, 0);
    sous(B_info, B_initangle, 0);
    sous(A_compression, E_compression, 15);
    sous(E_resize, A_compression, 15);
    sous(A_resize, E_resize, 15);
    sous(A_gamma, E_gamma, 0);
    sous(B_doc, A_gamma, 15);
    if (F_redeye) {
        // On a screen 800 pixels wide the band has no room left for the red-eye frame: it
        // stands just above the band at its own left, and the picture's area ends above it.
        setTop(F_redeye, ecran.largecran == 800 ? t0 - twips(F_redeye).height() : t0);
    }
}

void Scanner::tenirBande() {
    const std::initializer_list<QWidget *> bande = {
        B_okenreg,      B_annulenregret,   B_enrsous,     B_enregret, B_initreglage, E_zoom,
        A_zoom,         B_initzoom,        E_compression, E_gamma,    B_finscan,     E_intensite,
        A_intensite,    E_contraste,       A_contraste,   E_couleur,  A_couleur,     E_saturation,
        A_saturation,   E_nettete,         A_nettete,     E_angle,    A_angle,       C_decoupe,
        B_annuldecoupe, B_annulreglagetot, B_initangle,   B_info,     A_compression, E_resize,
        A_resize,       A_gamma,           B_doc,         F_redeye};
    // Its bottom row ends where the window's inside ends, its design taking the frame off.
    const int bas = hauteurUtile(ecran.hauttwips - ecran.corrhaut - MargeBas);
    int plusBas = 0;
    for (QWidget *c : bande)
        if (c)
            plusBas = std::max(plusBas, twips(c).y() + twips(c).height());
    if (plusBas <= bas)
        return;
    for (QWidget *c : bande)
        if (c)
            setTop(c, twips(c).y() - (plusBas - bas));
}

// The left column by mode: the binder list, the name box (outside "retouche") and the photo
// list above a square box for the thumbnail preview.
void Scanner::dimenreg() {
    setHeightT(F_enreg, twips(B_finscan).y() - BoiteApercu);
    const bool retouche = liaisons.modeacquis == QLatin1String("retouche");
    int haut = twips(L_repertoire).y() + twips(L_repertoire).height();
    if (!retouche)
        haut += twips(T_fichier).height();
    setTop(L_fichret, haut);
    setTop(A_fich, haut);
    const int hauteur = twips(F_enreg).height() - haut;
    setHeightT(L_fichret, hauteur);
    setHeightT(A_fich, hauteur);
    lignesret = hauteur / HauteurLigne - 1;
    setHeightT(F_enreg,
               twips(L_repertoire).height() + hauteur + (retouche ? 0 : twips(T_fichier).height()));
}

// --- INFO ------------------------------------------------------------------------------------

void Scanner::B_info_Click() {
    const int l = L_photo->picture().largeur();
    const int h = L_photo->picture().hauteur();
    const bool gris = L_photo->imggris() != 0;
    const qint64 fichier = L_photo->imgtaillefich();
    const QString r = QStringLiteral("\r");
    QString t = QStringLiteral("Compression ") + vb::Str(configprog.compression) +
                QStringLiteral(": ") + vb::CStr(vb::CLng(fichier / 1024.0)) + QStringLiteral(" Ko");
    t += r + QStringLiteral("Redim ") + vb::CStr(vb::CLng(rapportredim * 100)) +
         QStringLiteral(" %:  ") + QString::number(l) + QLatin1Char('x') + QString::number(h);
    t += r;
    t += r + QStringLiteral("Largeur:") + vb::Str(l) + QStringLiteral(" pixels");
    t += r + QStringLiteral("Hauteur:") + vb::Str(h) + QStringLiteral(" pixels");
    t += r + (gris ? QStringLiteral("Monochrome") : QStringLiteral("Couleur"));
    t += r;
    t += r + QStringLiteral("Mémoire :") +
         vb::Format(double(l) * h * (gris ? 1 : 3), QStringLiteral("### ### ###")) +
         QStringLiteral(" octets");
    t += r;
    t += r + QStringLiteral("Disque:") +
         vb::Format(double(fichier), QStringLiteral("### ### ### ### ")) +
         QStringLiteral(" octets");
    t += r;
    // A picture that came from no file has no ratio to give.
    const double taux = fichier > 0 ? double(L_photo->imgtaillemem()) / fichier : 0.0;
    t += r + QStringLiteral("Taux de compression:") + vb::Format(taux, QStringLiteral("###.0 "));
    MsgBox(t, vbOKOnly, QStringLiteral("INFO IMAGE"));
}

} // namespace album::scanner
