// Fitting a picture into a photo window, each window's adjustment memory, the panel's enabling
// and the reset of a window.
#include "viewer/reglages.h"

#include "viewer/affich.h"
#include "viewer/affichag.h"
#include "viewer/controles.h"

#include "platform/base/vb.h"
#include "platform/controleimage/controleimage.h"
#include "platform/dialogues/ajustement.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/fenphotos.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>

namespace album::viewer {

// The cases are tried in order, and the ratios count only when neither side of the picture is
// smaller than the area's. A picture of 30000 x 15000 in a smaller window whose area is 12000 wide
// and 9000 high is drawn 12000 x 6000 at zoom 40, with haut 1500 and gauche 0.
Cadre calculCadrage(float bw, float bh, float fw, float fh, qint32 H, qint32 W) {
    Cadre c;
    // Leaving here keeps a zero size out of the divisions by bw and bh below.
    if (bw <= 0 || bh <= 0) {
        c.vide = true;
        c.largeur = c.hauteur = 0;
        return c;
    }
    // Measured against the outer size, while the centring below uses W and H; a picture that fits
    // stays at 100 percent and is not enlarged.
    if (bw <= fw && bh <= fh) {
        c.hauteur = bh;
        c.largeur = bw;
        c.zoom = 100.0 * c.hauteur / bh;
    } else if (bh < H) {
        c.largeur = float(W);
        c.hauteur = bh / bw * c.largeur;
        c.zoom = 100.0 * c.hauteur / bh;
    } else if (bw < W) {
        c.hauteur = float(H);
        c.largeur = bw / bh * c.hauteur;
        c.zoom = 100.0 * c.largeur / bw;
    } else if (float(double(W) / H) >= float(double(bw) / bh)) {
        // The area is proportionally wider than the picture, so its height is the tighter limit.
        c.hauteur = float(H);
        c.largeur = bw * float(H) / bh;
        c.zoom = 100.0 * H / bh;
    } else {
        c.largeur = float(W);
        c.hauteur = bh * float(W) / bw;
        c.zoom = 100.0 * W / bw;
    }
    c.gauche = (float(W) - c.largeur) / 2;
    c.haut = (float(H) - c.hauteur) / 2;
    return c;
}

qint32 hauteurClient(double h) {
    return qint32(std::lround(h - 390 - ecran.corrhaut));
}

qint32 largeurClient(double w) {
    return qint32(std::lround(w - 105));
}

// The control is hidden while its zoom and place change; with no picture it stays hidden at size
// 0.
void cadrage(qint32 H, qint32 W, qint32 k) {
    Affichag *f = photoFenetre(k);
    if (!f)
        return;
    ImageControl *p = f->L_photo;
    p->hide();
    const Cadre c = calculCadrage(float(p->imglargeur()), float(p->imghauteur()),
                                  float(f->largeur()), float(f->hauteur()), H, W);
    if (c.vide) {
        p->setGeometry(0, 0, 0, 0);
        return;
    }
    p->imgzoom(c.zoom);
    // Twips become pixels at 15 to one, and a very thin picture keeps at least one pixel each way.
    p->setGeometry(int(std::lround(c.gauche / 15.0)), int(std::lround(c.haut / 15.0)),
                   std::max(1, int(std::lround(c.largeur / 15.0))),
                   std::max(1, int(std::lround(c.hauteur / 15.0))));
    p->show();
}

QString texteNombre(double v) {
    return vb::Str(v).trimmed();
}

QString texteSigne(double v) {
    return vb::Str(v);
}

QString texteZoom(int v) {
    return QStringLiteral("Zoom=") + vb::Format(1 + v / 100.0, QStringLiteral("0.00"));
}

// Stores the six values in an order that restitregl reads back by index, 0 for intensity to 5 for
// the angle. The row written is that of numfen, whereas restitregl reads that of fenactive.
void sauvregl() {
    Controles *p = panneau();
    const int k = fenphotos.numfen;
    if (!p || k < 0 || k >= FenetresMax)
        return;
    fenphotos.reglages[k] = {double(p->A_intensite->value()),  double(p->A_contraste->value()),
                             double(p->A_saturation->value()), double(p->A_nettete->value()),
                             double(p->A_zoom->value()),       double(p->A_angle->value())};
    fenphotos.reglfait[k] = p->C_zoom->isChecked();
}

// Each slider is set and then read back, so the label and the copy in fenphotos hold the value as
// the slider's range allowed it. There is no exit between regvisible(false) and regvisible(true),
// which keeps the two calls paired.
void restitregl() {
    Controles *p = panneau();
    const int k = fenphotos.fenactive;
    if (!p || k < 0 || k >= FenetresMax)
        return;
    const auto &r = fenphotos.reglages[k];
    p->regvisible(false);
    defregl(false, false, false, false, false);
    // Tenths rounded down: 15 gives 1 and -15 gives -2. The saturation label keeps its decimal
    // instead, 15 showing as 1.5.
    auto dixiemes = [](int v) { return double(std::floor(v / 10.0)); };
    p->A_intensite->setValue(int(r[0]));
    texteAjuste(p->E_intensite,
                QStringLiteral("Intensité:") + texteSigne(dixiemes(p->A_intensite->value())));
    fenphotos.valint = p->A_intensite->value();
    p->A_contraste->setValue(int(r[1]));
    texteAjuste(p->E_contraste,
                QStringLiteral("Contraste:") + texteSigne(dixiemes(p->A_contraste->value())));
    fenphotos.valcont = p->A_contraste->value();
    p->A_saturation->setValue(int(r[2]));
    texteAjuste(p->E_saturation,
                QStringLiteral("Satur:") + texteSigne(p->A_saturation->value() / 10.0));
    fenphotos.valsat = p->A_saturation->value();
    p->A_nettete->setValue(int(r[3]));
    texteAjuste(p->E_nettete,
                QStringLiteral("Netteté:") + texteSigne(dixiemes(p->A_nettete->value())));
    fenphotos.valnet = p->A_nettete->value();
    p->A_zoom->setValue(int(r[4]));
    // A slider at 50 reads Zoom=1.50, with the user's decimal symbol, and sets zoomx to 1.5.
    if (p->A_zoom->value() != 0) {
        p->E_zoom->setText(QStringLiteral("Zoom=") +
                           vb::Format(1 + p->A_zoom->value() / 100.0, QStringLiteral("0.00")));
        fenphotos.zoomx = 1 + p->A_zoom->value() / 100.0;
    } else {
        p->E_zoom->setText(QStringLiteral("Zoom= 1"));
        fenphotos.zoomx = 1;
    }
    p->A_angle->setValue(int(r[5]));
    texteAjuste(p->E_angle, QStringLiteral("Angle:") + texteSigne(double(p->A_angle->value())) +
                                editionaffich().uniteangle);
    fenphotos.valangle = p->A_angle->value();
    // The check at the top covers fenactive only, hence the clamp before numfen serves as an
    // index.
    fenphotos.reglfait[std::clamp(fenphotos.numfen, 0, FenetresMax - 1)] = p->C_zoom->isChecked();
    p->regvisible(true);
    p->B_initangle->setEnabled(false);
    p->changeinit(false, QString());
    if (Affichag *f = photoFenetre(k))
        f->Refresh();
}

static QString texteGamma() {
    return QStringLiteral("Gamma =") + vb::CStr(configprog.gamma / 100.0);
}

// Saving comes first because restitregl overwrites the sliders from the stored row. The flag
// majcontroles is up only during that restoring, after the gamma slider has been set.
void modifgamma() {
    Controles *p = panneau();
    sauvregl();
    if (p) {
        p->E_gamma->setText(texteGamma());
        p->A_gamma->setValue(configprog.gamma);
    }
    fenphotos.majcontroles = true;
    restitregl();
    fenphotos.majcontroles = false;
}

// The gamma slider, its label and the C_zoom box are not in the list and keep their state.
void activregl(bool b) {
    Controles *p = panneau();
    if (!p)
        return;
    for (QWidget *w : std::initializer_list<QWidget *>{
             p->A_zoom, p->E_zoom, p->A_intensite, p->E_intensite, p->A_contraste, p->E_contraste,
             p->A_nettete, p->E_nettete, p->A_saturation, p->E_saturation, p->A_angle, p->E_angle,
             p->B_initreglage, p->B_initangle})
        w->setEnabled(b);
}

// The contrast comes before the intensity here, unlike in the stored rows; with five bools in a
// row, the compiler cannot catch a swap.
void defregl(bool cont, bool inten, bool net, bool sat, bool angle) {
    fenphotos.flagcont = cont;
    fenphotos.flagint = inten;
    fenphotos.flagnet = net;
    fenphotos.flagsat = sat;
    fenphotos.flagangle = angle;
}

// Puts the panel back to neutral, then loads the photo again and refits it. The flag razfaite is
// up while the sliders are moved by code and down again before the loading starts.
void razphoto() {
    Controles *p = panneau();
    const int k = fenphotos.numfen;
    Affichag *f = photoFenetre(k);
    if (!p || !f)
        return;
    fenphotos.razfaite = true;
    fenphotos.zoomx = 1;
    p->E_zoom->setText(QStringLiteral("Zoom= 1"));
    p->A_zoom->setValue(0);
    p->E_gamma->setText(texteGamma());
    p->A_gamma->setValue(configprog.gamma);
    for (QScrollBar *a :
         {p->A_intensite, p->A_contraste, p->A_nettete, p->A_saturation, p->A_angle})
        a->setValue(0);
    texteAjuste(p->E_intensite, QStringLiteral("Intensite:0"));
    texteAjuste(p->E_contraste, QStringLiteral("Contraste:0"));
    texteAjuste(p->E_nettete, QStringLiteral("Netteté:0"));
    texteAjuste(p->E_saturation, QStringLiteral("Satur:0"));
    texteAjuste(p->E_angle, editionaffich().angleraz);
    fenphotos.razfaite = false;
    p->B_initreglage->setEnabled(false);
    p->B_initangle->setEnabled(false);
    defregl(false, false, false, false, false);
    f->L_photo->hide();
    bool placeholder = false;
    chargerPhotoFenetre(*f->L_photo, k, placeholder);
    // Taken before the gamma is applied, so L_sauvtot receives the picture as loaded.
    p->L_sauvtot[k]->setPicture(f->L_photo->picture());
    f->L_photo->imggamma(configprog.gamma);
    f->L_photo->imgactualise();
    const auto &g = fenphotos.geomfen[k];
    // The window is placed before cadrage runs, since the fitting reads its sizes; the last two
    // entries of geomfen are passed in swapped order.
    f->deplacer(g[0], g[1], g[3], g[2]);
    f->L_photo->imgrectauto(true);
    cadrage(f->hauteurclient(), f->largeurclient(), k);
    // A positive valfen replaces the zoom cadrage has just computed, so it must come after that
    // call.
    if (fenphotos.valfen[k] > 0)
        f->L_photo->imgzoom(fenphotos.valfen[k]);
    f->L_photo->show();
    f->setCaption(fenphotos.textefen[k]);
    p->A_zoom->setEnabled(true);
    p->E_zoom->setEnabled(true);
    p->A_zoom->setValue(0);
    f->Refresh();
}

} // namespace album::viewer
