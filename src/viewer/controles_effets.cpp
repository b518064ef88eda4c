// The panel's effects panel (EFFETS, six effects with one parameter, on the whole picture or
// on a drawn zone) and its red-eye tool (YEUX ROUGES / TERMINER, APPLIQUER, ANNULER). Both work
// on the current window's picture in memory only; EFFETS, YEUX ROUGES and TERMINER make the
// picture shown the window's new base, and the correction sliders then read neutral, so that
// a correction is never applied twice.
#include "viewer/controles.h"

#include "viewer/affich.h"
#include "viewer/affichag.h"
#include "viewer/procedures.h"
#include "viewer/reglages.h"

#include "platform/controleimage/controleimage.h"
#include "platform/dialogues/ajustement.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "shared/fenphotos.h"
#include "shared/zoneimage.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace album::viewer {

namespace {

enum Effet { Bruit, Emboss, Mosaic, Huile, Poster, Surexpo };

struct DefEffet {
    const char *mot;
    int min, max, petit, grand, valeur;
    bool pixels;      // " pixels" after the value
    bool valeurAvant; // the value is set before the steps
    QStringList liste;
};

const DefEffet &definition(int option) {
    static const DefEffet defs[] = {
        {"Valeur:",
         0,
         1000,
         10,
         100,
         500,
         false,
         false,
         {QStringLiteral("Tout"), QStringLiteral("Rouge"), QStringLiteral("Vert"),
          QStringLiteral("Bleu")}},
        {"Profondeur:",
         0,
         1000,
         10,
         100,
         500,
         false,
         true,
         {QStringLiteral("N"), QStringLiteral("NE"), QStringLiteral("E"), QStringLiteral("SE"),
          QStringLiteral("S"), QStringLiteral("SO"), QStringLiteral("O"), QStringLiteral("NO")}},
        {"Dimension:", 1, 64, 1, 10, 8, true, false, {}},
        {"Dimension:", 1, 32, 1, 10, 8, true, false, {}},
        {"Niveaux:", 2, 64, 1, 10, 16, false, false, {}},
        {"Seuil:", 0, 255, 1, 10, 128, false, false, {}},
    };
    return defs[std::clamp(option, 0, 5)];
}

// The colour a red eye is repainted with, and the two values of the repair.
const QColor CouleurYeux(75, 50, 50);
constexpr int SeuilYeux = 150, ClarteYeux = 75;

} // namespace

void Controles::connecterEffets() {
    auto relier = [this](auto *source, auto signal, auto gestionnaire) {
        connect(source, signal, this, fin::garde([this, gestionnaire] { gestionnaire(this); }));
    };
    relier(B_effets, &QPushButton::clicked, [](Controles *p) { p->B_effets_Click(); });
    for (int i = 0; i < 6; ++i)
        connect(O_effets[i], &QRadioButton::toggled, this, [this, i](bool choisi) {
            if (choisi)
                fin::executer([this, i] { O_effet_Click(i); });
        });
    relier(A_effet, &QScrollBar::valueChanged, [](Controles *p) { p->A_effet_Change(); });
    relier(A_effet, &QScrollBar::sliderMoved, [](Controles *p) { p->A_effet_Scroll(); });
    relier(C_zone, &QCheckBox::clicked, [](Controles *p) { p->C_zone_Click(); });
    relier(B_okeffet, &QPushButton::clicked, [](Controles *p) { p->B_okeffet_Click(); });
    relier(B_annuleffet, &QPushButton::clicked, [](Controles *p) { p->B_annuleffet_Click(); });
    relier(B_redeye, &QPushButton::clicked, [](Controles *p) { p->B_redeye_Click(); });
    relier(B_appry, &QPushButton::clicked, [](Controles *p) { p->B_appry_Click(); });
    relier(B_annry, &QPushButton::clicked, [](Controles *p) { p->B_annry_Click(); });
}

// The correction sliders, their labels, the last-adjusted flags and the kept values back to
// neutral: after a commit or a step the picture shown is the base they work from.
void Controles::neutraliser() {
    const EditionAffich &e = editionaffich();
    fenphotos.razfaite = true;
    for (Correction c : {Correction::Intensite, Correction::Contraste, Correction::Nettete,
                         Correction::Saturation, Correction::Angle})
        curseur(c)->setValue(0);
    fenphotos.razfaite = false;
    texteAjuste(E_intensite, QStringLiteral("Intensité:0"));
    texteAjuste(E_contraste, QStringLiteral("Contraste:0"));
    texteAjuste(E_nettete, QStringLiteral("Netteté:0"));
    texteAjuste(E_saturation, QStringLiteral("Satur:0"));
    texteAjuste(E_angle, e.angleneutre);
    defregl(false, false, false, false, false);
    fenphotos.valint = fenphotos.valcont = fenphotos.valnet = fenphotos.valsat =
        fenphotos.valangle = 0;
    changeinit(false, QString());
}

// Window k's picture becomes its base; the corrections it remembers are in that picture now
// (the display zoom is not: it stays).
static void engager(Controles *p, int k) {
    Affichag *f = photoFenetre(k);
    if (!f || k < 0 || k >= FenetresMax)
        return;
    p->L_sauvtot[k]->setPicture(f->L_photo->picture());
    auto &r = fenphotos.reglages[k];
    r = {0, 0, 0, 0, r[4], 0};
}

// --- EFFETS ----------------------------------------------------------------------------------

void Controles::B_effets_Click() {
    const int k = fenphotos.numfen;
    Affichag *f = photoFenetre(k);
    if (!f)
        return;
    f->L_photo->imgzoneefface();
    engager(this, k);
    fenphotos.modeeffet = false;
    zoneimage.yeuxrouges = false;
    L_sauvder->setPicture(f->L_photo->picture());
    for (int n = 0; n < fenphotos.nbfen; ++n)
        engager(this, n);
    neutraliser();
    if (!effetsouverts) {
        B_appry->setEnabled(false);
        B_annry->setEnabled(false);
        B_redeye->setText(QStringLiteral("YEUX ROUGES"));
        activregl(false);
        B_init->setEnabled(true);
        B_imprim->setEnabled(false);
        effetsouverts = true;
        F_normal->hide();
        dimensionecran();
        F_effet->show();
        if (O_effets[Bruit]->isChecked())
            O_effet_Click(Bruit);
        else
            O_effets[Bruit]->setChecked(true);
    } else {
        C_zone->setChecked(false);
        C_zone_Click();
        f->L_photo->imgcurseur(1);
        activregl(true);
        B_imprim->setEnabled(true);
        effetsouverts = false;
        F_normal->show();
        F_effet->hide();
        dimensionecran();
    }
}

// --- Options and parameter -------------------------------------------------------------------

void Controles::O_effet_Click(int option) {
    const DefEffet &d = definition(option);
    L_effet->clear();
    if (d.liste.isEmpty()) {
        L_effet->setEnabled(false);
    } else {
        L_effet->setEnabled(true);
        L_effet->addItems(d.liste);
        L_effet->setCurrentRow(0);
    }
    E_effet->setText(QString::fromUtf8(d.mot));
    {
        // The label is written once the slider holds the option's values.
        const QSignalBlocker b(A_effet);
        A_effet->setRange(d.min, d.max);
        if (d.valeurAvant)
            A_effet->setValue(d.valeur);
        A_effet->setSingleStep(d.petit);
        A_effet->setPageStep(d.grand);
        if (!d.valeurAvant)
            A_effet->setValue(d.valeur);
    }
    texteEffet(A_effet->value());
}

int Controles::optionEffet() const {
    for (int i = 0; i < 6; ++i)
        if (O_effets[i]->isChecked())
            return i;
    return -1;
}

void Controles::texteEffet(int valeur) {
    const int option = optionEffet();
    if (option < 0)
        return;
    const DefEffet &d = definition(option);
    E_effet->setText(QString::fromUtf8(d.mot) + QLatin1Char(' ') + QString::number(valeur) +
                     (d.pixels ? QStringLiteral(" pixels") : QString()));
}

void Controles::A_effet_Change() {
    texteEffet(A_effet->value());
}

void Controles::A_effet_Scroll() {
    texteEffet(A_effet->sliderPosition());
}

// --- Zone, OK, ANNUL -------------------------------------------------------------------------

void Controles::C_zone_Click() {
    const int k = fenphotos.numfen;
    Affichag *f = photoFenetre(k);
    if (C_zone->isChecked()) {
        // A whole-picture effect since the last commit goes: the zone's effect adds to the base.
        if (f)
            f->L_photo->setPicture(L_sauvtot[k]->picture());
        fenphotos.modeeffet = true;
    } else {
        if (f)
            f->L_photo->imgzoneefface();
        fenphotos.modeeffet = false;
    }
}

void Controles::B_okeffet_Click() {
    const int k = fenphotos.numfen;
    Affichag *f = photoFenetre(k);
    if (!f)
        return;
    ImageControl &image = *f->L_photo;
    if (C_zone->isChecked() && !image.imgzonepresente()) {
        MsgBox(QStringLiteral("Sélecter une zone"), vbExclamation, QStringLiteral("ZONE D'EFFET"));
        return;
    }
    const int option = optionEffet();
    if (option < 0)
        return;
    pointeurSablier();
    image.hide();
    // Without a zone each effect starts from the last commit: it replaces the previous one.
    if (!image.imgzonepresente())
        image.setPicture(L_sauvtot[k]->picture());
    const int v = A_effet->value();
    const int choix = std::max(0, L_effet->currentRow());
    switch (option) {
    case Emboss:
        image.imgrelief(choix, v);
        break;
    case Bruit:
        image.imgbruit(v, choix);
        break;
    case Mosaic:
        image.imgfiltre(imagerie::Filtre::Mosaique, v);
        break;
    case Huile:
        image.imgfiltre(imagerie::Filtre::Huile, v);
        break;
    case Poster:
        image.imgfiltre(imagerie::Filtre::Posterise, v);
        break;
    case Surexpo:
        image.imgfiltre(imagerie::Filtre::Solarise, v);
        break;
    }
    image.show();
    B_annuleffet->setEnabled(true);
    image.imgzoneefface();
    pointeurNormal();
}

void Controles::B_annuleffet_Click() {
    const int k = fenphotos.numfen;
    if (Affichag *f = photoFenetre(k))
        f->L_photo->setPicture(L_sauvtot[k]->picture());
    B_annuleffet->setEnabled(false);
}

// --- Red eyes --------------------------------------------------------------------------------

void Controles::B_redeye_Click() {
    if (const auto &edition = proceduresvisu().B_redeye_Click) {
        edition();
        return;
    }
    const int k = fenphotos.numfen;
    Affichag *f = photoFenetre(k);
    if (!f)
        return;
    f->L_photo->imgzoneefface();
    // The repairs so far become part of the base: ANNULER no longer takes them back.
    engager(this, k);
    neutraliser();
    fenphotos.modeeffet = false;
    const bool terminer = zoneimage.yeuxrouges;
    zoneimage.yeuxrouges = false;
    if (terminer && editionaffich().finyeuxrouges) {
        f->L_photo->imgzonecadre(false);
        B_appry->setEnabled(false);
        B_annry->setEnabled(false);
        B_redeye->setText(QStringLiteral("YEUX ROUGES"));
        activregl(true);
        B_imprim->setEnabled(true);
        return;
    }
    activregl(false);
    B_init->setEnabled(true);
    B_imprim->setEnabled(false);
    B_appry->setEnabled(true);
    B_annry->setEnabled(false);
    B_redeye->setText(QStringLiteral("TERMINER"));
    // The picture may be zoomed to mark the eyes.
    A_zoom->setEnabled(true);
    E_zoom->setEnabled(true);
    zoneimage.yeuxrouges = true;
}

void Controles::B_appry_Click() {
    Affichag *f = photoFenetre(fenphotos.numfen);
    if (zoneimage.zonel != 0 && zoneimage.zoneh != 0 && f) {
        f->L_photo->imgyeuxrouges(CouleurYeux, SeuilYeux, ClarteYeux);
        B_annry->setEnabled(true);
    } else {
        MsgBox(QStringLiteral("Sélecter la zone à corriger"), vbExclamation,
               QStringLiteral("ZONE YEUX ROUGES"));
    }
    // Each repair needs a newly drawn zone.
    zoneimage.zonel = zoneimage.zoneh = 0;
    if (f)
        f->L_photo->imgzonecadre(false);
}

void Controles::B_annry_Click() {
    const int k = fenphotos.numfen;
    if (Affichag *f = photoFenetre(k))
        f->L_photo->setPicture(L_sauvtot[k]->picture());
    B_annry->setEnabled(false);
}

} // namespace album::viewer
