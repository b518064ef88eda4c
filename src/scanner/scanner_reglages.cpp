// The correction sliders and their rebuild rule: a slider's value is applied to a partial
// picture holding every other correction, rebuilt from the base only when another slider than
// the one adjusted last moves. Also their captions, the marks button, INITIAL and
// INITIALISATION.
#include "scanner/scanner.h"

#include "platform/base/evenements.h"
#include "platform/base/vb.h"
#include "platform/dialogues/ajustement.h"
#include "platform/dialogues/dialogues.h"
#include "scanner/editionscan.h"
#include "shared/etatscan.h"
#include "shared/fenphotos.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <cmath>

namespace album::scanner {

namespace {

using Op = Scanner::Operation;

// For each correction, the other corrections applied to the base before it, in this order.
std::vector<Op> ordre(Op x) {
    switch (x) {
    case Op::Contraste:
        return {Op::Couleur, Op::Intensite, Op::Nettete, Op::Saturation, Op::Rotation};
    case Op::Couleur:
        return {Op::Contraste, Op::Saturation, Op::Intensite, Op::Nettete, Op::Rotation};
    case Op::Intensite:
        return {Op::Couleur, Op::Contraste, Op::Nettete, Op::Saturation, Op::Rotation};
    case Op::Nettete:
        return {Op::Contraste, Op::Saturation, Op::Intensite, Op::Couleur, Op::Rotation};
    case Op::Saturation:
        return {Op::Contraste, Op::Couleur, Op::Intensite, Op::Nettete, Op::Rotation};
    case Op::Rotation:
        return {Op::Couleur, Op::Contraste, Op::Nettete, Op::Saturation, Op::Intensite};
    case Op::Reduction:
        break;
    }
    return {};
}

// The whole part of a value: the largest whole number not above it (-0.5 gives -1).
long long partieentiere(double v) {
    return static_cast<long long>(std::floor(v));
}

} // namespace

// --- Operations ----------------------------------------------------------------------------------

QScrollBar *Scanner::curseurde(Operation op) const {
    switch (op) {
    case Op::Contraste:
        return A_contraste;
    case Op::Couleur:
        return A_couleur;
    case Op::Intensite:
        return A_intensite;
    case Op::Nettete:
        return A_nettete;
    case Op::Saturation:
        return A_saturation;
    case Op::Rotation:
        return A_angle;
    case Op::Reduction:
        return A_resize;
    }
    return nullptr;
}

// The value a slider passes to its operation: saturation times 10, the angle in hundredths of
// a degree, the others as they are.
int Scanner::valeurde(Operation op) const {
    const int v = curseurde(op)->value();
    if (op == Op::Saturation)
        return v * 10;
    if (op == Op::Rotation)
        return v * 100;
    return v;
}

void Scanner::appliquer(ImageControl *c, Operation op, int valeur) {
    switch (op) {
    case Op::Contraste:
        c->imgfiltre(imagerie::Filtre::Contraste, valeur);
        break;
    case Op::Couleur:
        c->imgfiltre(imagerie::Filtre::Teinte, valeur);
        break;
    case Op::Intensite:
        c->imgfiltre(imagerie::Filtre::Intensite, valeur);
        break;
    case Op::Nettete:
        c->imgfiltre(imagerie::Filtre::Nettete, valeur);
        break;
    case Op::Saturation:
        c->imgfiltre(imagerie::Filtre::Saturation, valeur);
        break;
    case Op::Rotation:
        c->imgrotation(valeur, Qt::white);
        break;
    case Op::Reduction:
        // `valeur` is the resize slider's value; the ratio is over its maximum.
        rapportredim = double(valeur) / A_resize->maximum();
        largphoto = vb::CInt(c->picture().largeur() * rapportredim);
        hautphoto = vb::CInt(c->picture().hauteur() * rapportredim);
        c->imgtaille(largphoto, hautphoto);
        break;
    }
}

// --- Captions ------------------------------------------------------------------------------------

QString Scanner::legende(Operation op, int v, bool defilement) const {
    switch (op) {
    case Op::Intensite:
        return QStringLiteral("Int=") + vb::Str(partieentiere(v / 10.0));
    case Op::Contraste:
        return (defilement ? editionscan().contrastedefile : QStringLiteral("Cont=")) +
               vb::Str(partieentiere(v / 10.0));
    case Op::Couleur:
        return QStringLiteral("Coul=") + QString::number(v);
    case Op::Saturation:
        return QStringLiteral("Sat=") + vb::Str(v / 10.0);
    case Op::Nettete:
        return QStringLiteral("Net=") + vb::Str(partieentiere(v / 10.0));
    case Op::Rotation:
        return QStringLiteral("Angle:") + QString::number(v) + QStringLiteral(" deg");
    case Op::Reduction:
        break;
    }
    return {};
}

QLabel *Scanner::etiquettede(Operation op) const {
    switch (op) {
    case Op::Contraste:
        return E_contraste;
    case Op::Couleur:
        return E_couleur;
    case Op::Intensite:
        return E_intensite;
    case Op::Nettete:
        return E_nettete;
    case Op::Saturation:
        return E_saturation;
    case Op::Rotation:
        return E_angle;
    case Op::Reduction:
        return E_resize;
    }
    return nullptr;
}

void Scanner::defiler(Operation op) {
    texteAjuste(etiquettede(op), legende(op, curseurde(op)->sliderPosition(), true));
}

// --- The rebuild rule
// ------------------------------------------------------------------------------

bool &Scanner::drapeaude(Operation op) {
    switch (op) {
    case Op::Contraste:
        return fenphotos.flagcont;
    case Op::Couleur:
        return fenphotos.flagcoul;
    case Op::Intensite:
        return fenphotos.flagint;
    case Op::Nettete:
        return fenphotos.flagnet;
    case Op::Saturation:
        return fenphotos.flagsat;
    case Op::Rotation:
    case Op::Reduction:
        break;
    }
    return fenphotos.flagangle;
}

QString Scanner::codede(Operation op) {
    switch (op) {
    case Op::Contraste:
        return QStringLiteral("CONT");
    case Op::Couleur:
        return QStringLiteral("COUL");
    case Op::Intensite:
        return QStringLiteral("INT");
    case Op::Nettete:
        return QStringLiteral("NET");
    case Op::Saturation:
        return QStringLiteral("SAT");
    case Op::Rotation:
    case Op::Reduction:
        break;
    }
    return {};
}

void Scanner::corriger(Operation x) {
    if (razencours)
        return;
    const bool angle = x == Op::Rotation;
    if (!(angle && etatscan.flagrecad)) {
        pointeurSablier();
        L_photo->hide();
        if (angle) {
            changeinit(true, QString());
            initialzoom();
        }
        if (!drapeaude(x)) {
            // Another correction was adjusted last: a new partial picture, every other
            // correction applied to the base in this correction's order.
            changeflag(false, false, false, false, false, false);
            drapeaude(x) = true;
            L_photo->setPicture(L_sauvtot->picture());
            for (Op autre : ordre(x))
                appliquer(L_photo, autre, valeurde(autre));
            restitsize();
            L_sauvder->setPicture(L_photo->picture());
        }
        L_photo->setPicture(L_sauvder->picture());
        appliquer(L_photo, x, valeurde(x));
        L_photo->imgactualise();
        taillephoto();
        if (!angle)
            changeinit(false, codede(x));
        L_photo->show();
        pointeurNormal();
    }
    texteAjuste(etiquettede(x), legende(x, curseurde(x)->value(), false));
}

// --- Marks, INITIAL, INITIALISATION --------------------------------------------------------------

void Scanner::B_initreglage_Click() {
    const Op corrections[] = {Op::Contraste, Op::Couleur, Op::Intensite, Op::Nettete,
                              Op::Saturation};
    for (Op op : corrections) {
        if (derregl != codede(op))
            continue;
        // The partial picture is rebuilt without this correction, which is then applied at 0.
        drapeaude(op) = false;
        curseurde(op)->setValue(0);
        drapeaude(op) = true;
    }
    changeinit(false, QString());
}

void Scanner::B_initangle_Click() {
    // An angle already at 0 has nothing to take back: no picture work.
    const bool tourne = A_angle->value() != 0;
    fenphotos.flagangle = false;
    A_angle->setValue(0);
    fenphotos.flagangle = true;
    if (tourne)
        taillephoto();
    B_initangle->setEnabled(false);
}

void Scanner::B_annulreglagetot_Click() {
    pointeurSablier();
    L_photo->hide();
    changeinit(false, QString());
    initcorrect();
    autorcorrect(true);
    DoEvents();
    L_initial->setPicture(L_photo->picture());
    photoprete = false;
    A_compression->setValue(A_compression->minimum());
    taillephoto();
    L_photo->hide();
    initredim();
    regvisible(true);
    autorreg(true, true, true, true);
    photoprete = true;
    pointeurNormal();
    L_photo->show();
}

} // namespace album::scanner
