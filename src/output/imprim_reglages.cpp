// The printer's geometry and the page picture, and the size and position bars of the current
// photo with their labels, colours and CENTRER.

#include "output/imprim.h"

#include "platform/dialoguecommun/imprimante.h"
#include "shared/ecran.h"
#include "shared/margimp.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace album::output {

namespace {

// Takes twips and sets whole pixels, 15 twips each. A side never falls under one pixel: a width of
// 100 twips gives 7 pixels, a width of 5 gives 1 instead of 0.
void poser(QWidget *c, double left, double top, double width, double height) {
    c->setGeometry(qRound(left / 15.0), qRound(top / 15.0), std::max(1, qRound(width / 15.0)),
                   std::max(1, qRound(height / 15.0)));
}

void colorer(QLabel *e, const QColor &fond, const QColor &encre) {
    QPalette p = e->palette();
    p.setColor(QPalette::Window, fond);
    p.setColor(QPalette::WindowText, encre);
    // The disabled state has its own text colour in a palette; without this line the label would
    // lose the chosen ink whenever autcontrol disables it.
    p.setColor(QPalette::Disabled, QPalette::WindowText, encre);
    e->setPalette(p);
}

// The sheet as the program's printer reports it now.
Feuille mesurerfeuille() {
    imprimante::Imprimante &p = Printer();
    Feuille f;
    f.largeur = p.Width();
    f.hauteur = p.Height();
    f.largimpr = p.ScaleWidth();
    f.hautimpr = p.ScaleHeight();
    f.paysage = p.Orientation() == vbPRORLandscape;
    return f;
}

} // namespace

// --- Printer geometry and page picture ---------------------------------------------------------

void Imprim::marges() {
    Printer().setScaleOrigin(0, 0);
    // Measured after the scale origin is reset, so that the margins start from the printer's state
    // with that origin.
    feuille = mesurerfeuille();
    const Marges m = calculmarges(feuille);
    // The margins are copied one by one because margimp is shared and also holds ajustouvert,
    // which must keep its value.
    margimp.margex = m.marges.margex;
    margimp.margey = m.marges.margey;
    margimp.margeg = m.marges.margeg;
    margimp.margeh = m.marges.margeh;
    margimp.marged = m.marges.marged;
    margimp.margeb = m.marges.margeb;
    largutile = m.largutile;
    haututile = m.haututile;
    // Printer twips for one twip of the page picture. It depends on largpage and hautpage, so
    // dimpage must have run before.
    echimp = echelleimpression(feuille, QRectF(0, 0, largpage, hautpage));
    const QRectF r = apercuimprimable(m, feuille, echimp);
    poser(R_apercu, r.x(), r.y(), r.width(), r.height());
    // The printable area is a background: lowered, it does not hide the photos that lie on it.
    R_apercu->lower();
    E_surface->setText(textesurface(largutile, haututile));
}

void Imprim::dimpage() {
    feuille = mesurerfeuille();
    const int ts = twips(E_surface->y());
    // The namespace is written out because the plain name would find this method instead of the
    // free function that computes the layout.
    const Page p = output::dimpage(ts, twips(E_surface->height()), ecran.largtwips, feuille);
    cellminiat = p.cellminiat;
    largzone = p.largzone;
    poser(F_affich, p.faffich.x(), p.faffich.y(), p.faffich.width(), p.faffich.height());
    poser(F_imprim, p.fimprim.x(), p.fimprim.y(), p.fimprim.width(), p.fimprim.height());
    poser(P_page, p.ppage.x(), p.ppage.y(), p.ppage.width(), p.ppage.height());
    // The computed size is kept, not the control's size rounded to pixels, so the scale does not
    // pick up that rounding.
    largpage = p.ppage.width();
    hautpage = p.ppage.height();
}

void Imprim::echelle() {
    const Picture &image = L_photo[photocour]->picture();
    // Without a picture the former sizes and ratio stay in place, and no division by a zero height
    // takes place.
    if (image.vide())
        return;
    largphoto = image.largeur() * 15.0;
    hautphoto = image.hauteur() * 15.0;
    // Width over height, the ratio from which the other side of the photo is derived everywhere
    // else: 3000 x 2000 pixels give 45000 / 30000 = 1.5.
    rapport = largphoto / hautphoto;
    // A first size that fits the page picture; the position is kept, and apercu later sets both
    // from the bars.
    const QSizeF t = premieretaille(largphoto, hautphoto, largpage, hautpage);
    Vignette *l = L_photo[photocour];
    poser(l, twips(l->x()), twips(l->y()), t.width(), t.height());
}

void Imprim::Form_Paint() {
    if (retourpanneau)
        retourconfig();
}

// The return from the printer configuration: the printer is measured again.
void Imprim::retourconfig() {
    Printer().TrackDefault(true);
    // dimpage goes first because marges computes the scale from the page size it sets; finconfig
    // comes after both, since it compares the sheet they measured with the one noted before the
    // dialog.
    dimpage();
    marges();
    finconfig();
    retourpanneau = false;
}

void Imprim::finconfig() {
    // Sizes and places in tabimp belong to the former sheet. Turning 11906 x 16838 into 16838 x
    // 11906 changes both sides and empties the page; with the same dimensions the photos stay.
    if (configencours && (feuille.hauteur != hautimp || feuille.largeur != largimp))
        viderpage();
    configencours = false;
}

// The page emptied after a change of paper or orientation.
void Imprim::viderpage() {
    inittabimp();
    nbimp = 0;
    // The bar moves before the labels are reset, because its change can run changeformat, which
    // writes those same labels and colours.
    A_format->setValue(A_format->minimum());
    E_format->setText(QStringLiteral("Format"));
    E_margeH->setText(QStringLiteral("Gauche"));
    E_margeV->setText(QStringLiteral("Haut"));
    B_annuldecoupe->setEnabled(false);
    E_nominal->clear();
    E_maximum->clear();
    colorer(E_format, QColor(255, 255, 255), Qt::black);
    colorer(E_nominal, QColor(255, 255, 192), Qt::black);
    C_decoupe->setChecked(false);
    // Comes after the crop box is unchecked, since the unchecked branch of C_decoupe_Click enables
    // these controls again.
    autcontrol(false);
    // Only the controls are emptied; a slot's working file is overwritten when a photo next takes
    // the slot.
    for (int s = 0; s < NombreSlots; ++s) {
        L_photo[s]->hide();
        L_photo[s]->setPicture(Picture());
        L_miniat[s]->hide();
        L_miniat[s]->setPicture(Picture());
    }
}

// --- Size and position bars ---------------------------------------------------------------------

bool Imprim::largeurlimitee() const {
    // Decides what the size bar means: a width when true, a height when false. Every reader of
    // A_format must ask this before using its value.
    return limitelargeur(largphoto, hautphoto, largutile, haututile);
}

QSize Imprim::pixelscourants() const {
    const Picture &p = L_photo[photocour]->picture();
    return QSize(p.largeur(), p.hauteur());
}

void Imprim::status() {
    const QSize px = pixelscourants();
    // Kept in res for couleurformat, which must therefore run after this method when the picture's
    // pixels have changed.
    res = resolution(px.width(), px.height());
    E_maximum->setText(textemaximum(res));
    partagerlegendes();
}

void Imprim::initformat() {
    const Format f = output::initformat(largphoto, hautphoto, largutile, haututile);
    // The maximum is set before the value, because a scroll bar cuts a value to its current range.
    // The text then reads the bar back, so it shows the size really accepted.
    A_format->setMaximum(f.maximum);
    A_format->setValue(f.valeur);
    E_format->setText(texteformat(taillepour(A_format->value(), largeurlimitee(), rapport)));
    couleurformat();
}

void Imprim::initmarge() {
    const Places p = output::initmarge(largphoto, hautphoto, largutile, haututile, margimp.margeg,
                                       margimp.margeh);
    // The two places are replaced only when the calculation says the photo was reduced; otherwise
    // the former values remain.
    if (p.reduite) {
        largplace = p.largplace;
        hautplace = p.hautplace;
    }
    A_margeH->setRange(p.minH, p.maxH);
    A_margeV->setRange(p.minV, p.maxV);
    // At their minimum, the bars put the photo at the start of its allowed range on both axes.
    A_margeH->setValue(A_margeH->minimum());
    A_margeV->setValue(A_margeV->minimum());
}

void Imprim::A_format_Change() {
    changeformat();
}

void Imprim::A_margeH_Change() {
    changemargeH();
}

void Imprim::A_margeV_Change() {
    changemargeV();
}

void Imprim::changeformat() {
    // While the flag is false the bar can be moved by code without recomputing the position limits
    // or redrawing.
    if (!reglagesactifs)
        return;
    const int v = A_format->value();
    const bool ll = largeurlimitee();
    E_format->setText(texteformat(taillepour(v, ll, rapport)));
    largformat = taillepour(v, ll, rapport).width();
    const QSize max = maxima(v, ll, rapport, largutile, haututile, margimp.margeg, margimp.margeh);
    // The upper limit follows the new size but never goes below the minimum: with a minimum of 300
    // and a computed limit of 250, the bar is held at 300.
    A_margeH->setMaximum(std::max(A_margeH->minimum(), max.width()));
    A_margeV->setMaximum(std::max(A_margeV->minimum(), max.height()));
    // Read after the limits are set, since lowering a maximum can move the bar's value.
    E_margeH->setText(QStringLiteral("Gauche: ") + mm(A_margeH->value()) + QStringLiteral(" mm"));
    E_margeV->setText(QStringLiteral("Haut: ") + mm(A_margeV->value()) + QStringLiteral(" mm"));
    apercu();
    couleurformat();
}

void Imprim::changemargeH() {
    if (reglagesactifs)
        apercu();
    // The label is written even when the flag is false, so it still follows a bar moved by code.
    E_margeH->setText(QStringLiteral("Gauche: ") + mm(A_margeH->value()) + QStringLiteral(" mm"));
}

void Imprim::changemargeV() {
    if (reglagesactifs)
        apercu();
    E_margeV->setText(QStringLiteral("Haut: ") + mm(A_margeV->value()) + QStringLiteral(" mm"));
}

void Imprim::couleurformat() {
    const int v = A_format->value();
    const bool ll = largeurlimitee();
    largformat = taillepour(v, ll, rapport).width();
    const Qualite q = qualite(v, ll, res);
    colorer(E_format, fond(q), encre(q));
    colorer(E_nominal, fond(q), encre(q));
    const QSize px = pixelscourants();
    // Needs the printed width just stored in largformat, whichever side the size bar measures.
    pixpouce = output::pixpouce(px.width(), largformat);
    E_nominal->setText(textenominal(px.width(), px.height(), pixpouce));
    partagerlegendes();
}

void Imprim::B_centre_Click() {
    centrage();
}

void Imprim::centrage() {
    status();
    // Stops each bar moved here from recomputing and redrawing halfway; the labels, picture and
    // colours are brought up to date once at the end.
    reglagesactifs = false;
    const bool ll = largeurlimitee();
    const Centrage c =
        output::centrage(A_format->value(), ll, rapport, feuille.largeur, feuille.hauteur, margimp,
                         largutile, haututile, A_format->minimum());
    A_format->setValue(c.valeur);
    // Read back from the bar, which may have cut the proposed size to its range.
    const int v = A_format->value();
    largformat = taillepour(v, ll, rapport).width();
    const QSize max = maxima(v, ll, rapport, largutile, haututile, margimp.margeg, margimp.margeh);
    // The limits must follow the new size before the positions are set: with an old maximum of
    // 2000, a centred position of 3000 would stop at 2000.
    A_margeH->setMaximum(std::max(A_margeH->minimum(), max.width()));
    A_margeV->setMaximum(std::max(A_margeV->minimum(), max.height()));
    A_margeH->setValue(c.gauche);
    A_margeV->setValue(c.haut);
    E_format->setText(texteformat(taillepour(v, ll, rapport)));
    E_margeH->setText(QStringLiteral("Gauche: ") + mm(A_margeH->value()) + QStringLiteral(" mm"));
    E_margeV->setText(QStringLiteral("Haut: ") + mm(A_margeV->value()) + QStringLiteral(" mm"));
    apercu();
    couleurformat();
    reglagesactifs = true;
}

void Imprim::apercu() {
    Vignette *l = L_photo[photocour];
    const int v = A_format->value();
    double w, h;
    // With a scale of 4 and a ratio of 1.5, a width of 6000 becomes 1500 twips, or 100 pixels, and
    // the height 1500 / 1.5 = 1000. When the bar is a height, 4000 gives the same 1000 and a width
    // of 4000 x 1.5 / 4 = 1500.
    if (largeurlimitee()) {
        w = v / echimp;
        // The height follows the width the control really took (whole pixels).
        h = std::max(1, qRound(w / 15.0)) * 15.0 / rapport;
    } else {
        h = v / echimp;
        w = v * rapport / echimp;
    }
    poser(l, A_margeH->value() / echimp, A_margeV->value() / echimp, w, h);
}

} // namespace album::output
