// The panel's corrections (the rebuild rule), take-back buttons, zoom, zone zoom, gamma and
// INITIALISATION.
#include "viewer/controles.h"

#include "viewer/affich.h"
#include "viewer/affichag.h"
#include "viewer/reglages.h"

#include "platform/controleimage/controleimage.h"
#include "platform/dialogues/ajustement.h"
#include "platform/dialogues/dialogues.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/fenphotos.h"
#include "shared/zoneimage.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>

namespace album::viewer {

namespace {

// Built on first use and returned by reference, so that definirRetoucheur can replace the object
// that appliquer works through.
std::unique_ptr<Retoucheur> &retoucheur() {
    static std::unique_ptr<Retoucheur> r = std::make_unique<Retoucheur>();
    return r;
}

// What differs between the five corrections.
struct DefCorrection {
    Correction c;
    // True while a series of this correction is running. correction_Change rebuilds the partial
    // picture only when it finds this false.
    bool *drapeau;
    const char *code;                 // changeinit's code ("" for the angle)
    std::array<Correction, 4> autres; // re-applied in this order when a series starts
};

// The enum value is the index, so the rows must stay in the order of Correction. No range check is
// made.
const DefCorrection &definition(Correction c) {
    using C = Correction;
    static const DefCorrection defs[] = {
        {C::Intensite,
         &fenphotos.flagint,
         "INT",
         {C::Contraste, C::Nettete, C::Saturation, C::Angle}},
        {C::Contraste,
         &fenphotos.flagcont,
         "CONT",
         {C::Intensite, C::Nettete, C::Saturation, C::Angle}},
        {C::Nettete,
         &fenphotos.flagnet,
         "NET",
         {C::Contraste, C::Intensite, C::Saturation, C::Angle}},
        {C::Saturation,
         &fenphotos.flagsat,
         "SAT",
         {C::Contraste, C::Intensite, C::Nettete, C::Angle}},
        {C::Angle,
         &fenphotos.flagangle,
         "",
         {C::Contraste, C::Nettete, C::Saturation, C::Intensite}},
    };
    return defs[int(c)];
}

// Returns a reference, so correction_Change can write through it. The angle leaves the switch and
// takes the final return, which also covers a value outside the enum.
qint32 &valeurGardee(Correction c) {
    switch (c) {
    case Correction::Intensite:
        return fenphotos.valint;
    case Correction::Contraste:
        return fenphotos.valcont;
    case Correction::Nettete:
        return fenphotos.valnet;
    case Correction::Saturation:
        return fenphotos.valsat;
    case Correction::Angle:
        break;
    }
    return fenphotos.valangle;
}

// Rounds down, also below zero: 25 gives 2, but -5 gives -1, where an integer division would give
// 0.
double dixiemes(int v) {
    return std::floor(v / 10.0);
}

} // namespace

void Retoucheur::filtre(ImageControl &c, imagerie::Filtre f, int valeur) {
    c.imgfiltre(f, valeur);
}

void Retoucheur::rotation(ImageControl &c, int centiemes) {
    c.imgrotation(centiemes, imagerie::couleurQB(15));
}

// A null pointer puts the default Retoucheur back, so the holder is not left empty; appliquer
// dereferences it without a test.
void definirRetoucheur(std::unique_ptr<Retoucheur> r) {
    retoucheur() = r ? std::move(r) : std::make_unique<Retoucheur>();
}

// The operation of a correction with its slider's value: contrast, intensity and sharpness as
// they are, saturation times ten, the angle in hundredths of a degree on a white ground.
void Controles::appliquer(Correction c, ImageControl &image, int valeur) {
    Retoucheur &r = *retoucheur();
    switch (c) {
    case Correction::Intensite:
        r.filtre(image, imagerie::Filtre::Intensite, valeur);
        break;
    case Correction::Contraste:
        r.filtre(image, imagerie::Filtre::Contraste, valeur);
        break;
    case Correction::Nettete:
        r.filtre(image, imagerie::Filtre::Nettete, valeur);
        break;
    case Correction::Saturation:
        r.filtre(image, imagerie::Filtre::Saturation, valeur * 10);
        break;
    case Correction::Angle:
        r.rotation(image, valeur * 100);
        break;
    }
}

// Intensity, contrast and sharpness show whole tenths while saturation keeps its decimal: at 25
// the first three read 2 and saturation 2.5. `glisse` changes only the angle's wording.
static QString texteCorrection(Correction c, int v, bool glisse) {
    switch (c) {
    case Correction::Intensite:
        return QStringLiteral("Intensité:") + texteNombre(dixiemes(v));
    case Correction::Contraste:
        return QStringLiteral("Cont:") + texteNombre(dixiemes(v));
    case Correction::Nettete:
        return QStringLiteral("Netteté:") + texteNombre(dixiemes(v));
    case Correction::Saturation:
        return QStringLiteral("Satur:") + texteNombre(v / 10.0);
    case Correction::Angle:
        return (glisse ? QStringLiteral("Angle=") : QStringLiteral("Ang=")) + QString::number(v);
    }
    return {};
}

// The rebuild rule: a series of moves of one correction works on the partial picture
// `L_sauvder`, which holds every other correction; another correction taken up rebuilds it
// from the window's base picture.
void Controles::correction_Change(Correction c) {
    // neutraliser raises this flag while it zeroes the sliders, so those changes don't rebuild the
    // picture.
    if (fenphotos.razfaite)
        return;
    Affichag *f = photoFenetre(fenphotos.fenactive);
    if (!f)
        return;
    const DefCorrection &d = definition(c);
    ImageControl &image = *f->L_photo;
    // No return may be added between here and the end: the picture is hidden and the wait pointer
    // is on until the last two calls.
    pointeurSablier();
    image.hide();
    if (c == Correction::Angle)
        changeinit(true, QString());
    // While the program itself is setting the controls, the picture is neither recomputed nor
    // relabelled, only refreshed and shown again.
    if (!fenphotos.majcontroles) {
        const int k = fenphotos.fenactive;
        // The flag is down, so this move opens a new series.
        if (!*d.drapeau) {
            // The arguments run contrast, intensity, sharpness, saturation, angle: contrast comes
            // first, unlike in the table above.
            defregl(c == Correction::Contraste, c == Correction::Intensite,
                    c == Correction::Nettete, c == Correction::Saturation, c == Correction::Angle);
            // Only the other four values are kept. This correction's own kept value stays as it
            // was when another series last started, and that is what the take-back buttons
            // restore.
            for (Correction a : d.autres)
                valeurGardee(a) = curseur(a)->value();
            image.setPicture(L_sauvtot[k]->picture());
            // The others are applied to the untouched base, not to the picture on screen, which
            // already contains them and would get them twice.
            for (Correction a : d.autres)
                appliquer(a, image, curseur(a)->value());
            L_sauvder->setPicture(image.picture());
        }
        // Each move starts again from the partial picture, so values don't add up: contrast at 20
        // and then at 30 gives 30, not 50.
        image.setPicture(L_sauvder->picture());
        appliquer(c, image, curseur(c)->value());
        if (c == Correction::Angle)
            cadrage(hauteurClient(f->hauteur()), largeurClient(f->largeur()), k);
        texteAjuste(etiquette(c), texteCorrection(c, curseur(c)->value(), false));
    }
    image.imgactualise();
    if (c != Correction::Angle)
        changeinit(false, QString::fromLatin1(d.code));
    image.show();
    pointeurNormal();
}

// Only the label follows the drag; the picture is left alone. sliderPosition is read because
// value() can lag behind the handle when tracking is off.
void Controles::correction_Scroll(Correction c) {
    if (fenphotos.majcontroles)
        return;
    texteAjuste(etiquette(c), texteCorrection(c, curseur(c)->sliderPosition(), true));
}

// Example: contrast is set to 20, then an intensity move keeps valcont = 20, then contrast goes to
// 50. With `derregl` at CONT, this puts the slider back to 20.
void Controles::B_initreglage_Click() {
    if (derregl == QLatin1String("CONT"))
        A_contraste->setValue(fenphotos.valcont);
    else if (derregl == QLatin1String("INT"))
        A_intensite->setValue(fenphotos.valint);
    else if (derregl == QLatin1String("SAT"))
        A_saturation->setValue(fenphotos.valsat);
    else if (derregl == QLatin1String("NET"))
        A_nettete->setValue(fenphotos.valnet);
    changeinit(false, QString());
}

void Controles::B_initangle_Click() {
    A_angle->setValue(fenphotos.valangle);
    if (Affichag *f = photoFenetre(fenphotos.numfen))
        f->Refresh();
    B_initangle->setEnabled(false);
}

// --- Zoom ------------------------------------------------------------------------------------

void Controles::A_zoom_Change() {
    if (fenphotos.majcontroles)
        return;
    zooming();
}

void Controles::zooming() {
    Affichag *f = photoFenetre(fenphotos.numfen);
    if (!f)
        return;
    ImageControl &image = *f->L_photo;
    const int k = fenphotos.numfen;
    // With this flag up the picture's zoom and place are left as they are; only the shared zoom
    // factor at the end is updated.
    if (!fenphotos.drapfen1[k]) {
        image.hide();
        const int v = A_zoom->sliderPosition();
        const double facteur = 1 + v / 100.0;
        fenphotos.zoomx = facteur;
        E_zoom->setText(v == 0 ? QStringLiteral("Zoom=1") : texteZoom(v));
        fenphotos.zoomy = fenphotos.valfen[k];
        // The window's own zoom in percent times the slider's factor: valfen 40 with the slider at
        // 50 gives 40 * 1.5 = 60 percent.
        fenphotos.zoomf = fenphotos.zoomy * facteur;
        const double z = fenphotos.zoomf;
        image.imgzoom(z);
        image.imgrectauto(true);
        // The displayed size is capped at the available area, and what remains is split equally on
        // both sides to centre it.
        const double h = std::min<double>(image.imghauteur() * z / 100.0, fenphotos.hautorig);
        const double l = std::min<double>(image.imglargeur() * z / 100.0, fenphotos.largorig);
        const double haut = (fenphotos.hautorig - h) / 2;
        const double gauche = (fenphotos.largorig - l) / 2;
        // With hautorig 9000 and h 6000, the margin is 1500, so the top is at 100 and the height
        // is 400. The minimum of 1 keeps a tiny picture from getting an empty rectangle.
        image.setGeometry(int(std::lround(gauche / 15)), int(std::lround(haut / 15)),
                          std::max(1, int(std::lround(l / 15))),
                          std::max(1, int(std::lround(h / 15))));
        image.imgrepeint();
        image.show();
        f->Refresh();
    }
    // Turned from percent into a factor: 60 becomes 0.6.
    zoneimage.zoomimage = image.zoomDouble() / 100.0;
}

// --- Zone zoom -------------------------------------------------------------------------------

void Controles::C_zoom_Click() {
    if (fenphotos.majcontroles || fenphotos.fenactive != fenphotos.numfen)
        return;
    Affichag *f = photoFenetre(fenphotos.numfen);
    if (!f)
        return;
    const int k = fenphotos.numfen;
    regvisible(false);
    if (C_zoom->isChecked()) {
        // The settings are saved on entering zone zoom, before the controls are disabled, and
        // restitregl brings them back on leaving.
        sauvregl();
        fenphotos.reglfait[k] = true;
        f->L_photo->imgcurseur(2);
        activregl(false);
        // Must follow activregl(false): the box has to stay usable, as unticking it is the way
        // out.
        C_zoom->setEnabled(true);
        B_redeye->setEnabled(false);
    } else {
        f->L_photo->setPicture(L_sauvtot[k]->picture());
        f->L_photo->imgrectauto(true);
        cadrage(f->hauteurclient(), f->largeurclient(), k);
        fenphotos.reglfait[k] = false;
        razregl();
        // Raised around restitregl so that sliders being put back don't make correction_Change or
        // A_zoom_Change recompute the picture.
        fenphotos.majcontroles = true;
        restitregl();
        fenphotos.majcontroles = false;
        f->L_photo->imgcurseur(1);
        f->setCaption(fenphotos.textefen[k]);
        activregl(true);
        B_redeye->setEnabled(true);
    }
    regvisible(true);
    changeinit(false, QString());
}

// --- Gamma -----------------------------------------------------------------------------------

void Controles::A_gamma_Change() {
    changegamma();
}

void Controles::changegamma() {
    // A call that finds the flag down only raises it: the slider's value is not stored and no
    // picture changes.
    if (!fenphotos.diapoencours) {
        fenphotos.diapoencours = true;
        return;
    }
    configprog.gamma = A_gamma->sliderPosition();
    E_gamma->setText(QStringLiteral("Gamma:") + texteNombre(configprog.gamma / 100.0));
    // Gamma goes to each open window, unlike the corrections, which touch the active one. A slider
    // at 120 reads 1.2.
    for (int n = 0; n < fenphotos.nbfen; ++n)
        if (Affichag *f = photoFenetre(n)) {
            f->L_photo->imggamma(configprog.gamma);
            f->L_photo->imgrepeint();
        }
    if (Affichag *f = photoFenetre(fenphotos.numfen))
        f->Refresh();
}

// --- INITIALISATION ----------------------------------------------------------------------------

void Controles::B_init_Click() {
    const int k = std::clamp(fenphotos.numfen, 0, FenetresMax - 1);
    regvisible(false);
    fenphotos.drapfen1[k] = false;
    fenphotos.reglfait[k] = true;
    // The window's stored values go too: leaving the zone zoom below would otherwise put them
    // back on the sliders of a window just reset.
    fenphotos.reglages[k] = {};
    razphoto();
    // Read before the box is cleared. C_zoom_Click tests the box itself, so clearing it first
    // sends the call into the branch that leaves zone zoom.
    const bool coche = C_zoom->isChecked();
    C_zoom->setChecked(false);
    if (coche)
        C_zoom_Click();
    fenphotos.reglfait[k] = false;
    regvisible(true);
    changeinit(false, QString());
}

} // namespace album::viewer
