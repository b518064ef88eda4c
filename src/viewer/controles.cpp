// The control panel `CONTROLES`: controls, placement, load, the buttons and the frame caption.
#include "viewer/controles.h"
#include "viewer/procedures.h"

#include "viewer/affich.h"
#include "viewer/affichag.h"
#include "viewer/reglages.h"

#include "platform/controleimage/controleimage.h"
#include "platform/dialogues/ajustement.h"
#include "platform/dialogues/terminer.h"
#include "shared/albumcourant.h"
#include "shared/choixvisu.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/fenphotos.h"
#include "shared/formes.h"
#include "shared/inivisu.h"
#include "shared/liaisons.h"
#include "shared/zoneimage.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWindow>

namespace album::viewer {

namespace {

constexpr int HauteurPanneau = 840;
// The effects panel at the width its captions take in the panel's type (it takes the
// corrections' place and pushes the blocks after it while open).
constexpr int LargeurEffets = 4605;

// The widths of the corrections' block and of the gamma, zoom and angle block, twips. On a
// screen 800 pixels wide the blocks keep the design's widths, side by side, so that QUITTER
// keeps its place. Wider, every caption is written whole in the panel's type (the longest
// values of the corrections, YEUX ROUGES, INITIAL) with a blank between a caption and the
// control next to it, and a blank between blocks.
struct Disposition {
    int etiquette; // the corrections' labels
    int curseur;   // their sliders
    int yeux;      // the red-eye buttons
    int angle;     // the angle's label ("Angle=-180" while dragged)
    int initangle; // INITIAL, the angle's take-back
    int ecart;     // between a caption and the control after it
    int marge;     // at a block's right, before the next block
};
constexpr Disposition Concue{930, 1230, 840, 840, 615, 0, 0};
constexpr Disposition Ample{1215, 1200, 1290, 1140, 900, 30, 45};
constexpr int LargeurInitreglage = 240;

const Disposition &disposition() {
    return ecran.largecran <= 800 ? Concue : Ample;
}
int largeurNormal() {
    const Disposition &d = disposition();
    return d.etiquette + d.ecart + d.curseur + 2 * std::max(15, d.ecart) + LargeurInitreglage +
           d.yeux + d.marge;
}
// The angle's label, then INITIAL at the block's right.
constexpr int GaucheAngle = 1500;
int largeurReglage() {
    const Disposition &d = disposition();
    return GaucheAngle + d.angle + d.ecart + d.initangle + d.marge;
}
// What QUITTER keeps at least while the effects panel is open.
constexpr int LargeurQuitterMin = 1200;

QScrollBar *barre(QWidget *parent, Qt::Orientation o, int min, int max, int petit, int grand,
                  int valeur) {
    auto *b = new QScrollBar(o, parent);
    b->setRange(min, max);
    b->setSingleStep(petit);
    b->setPageStep(grand);
    b->setValue(valeur);
    // The change comes when the thumb is let go; while it is dragged, only the scroll.
    b->setTracking(false);
    return b;
}

QFrame *cadre(QWidget *parent, const QString &nom) {
    auto *f = new QFrame(parent);
    Fenetre::nommer(f, nom);
    f->setFrameShape(QFrame::NoFrame);
    return f;
}

template <class T> T *controle(QWidget *parent, const QString &nom, int l, int t, int w, int h) {
    T *c = new T(parent);
    Fenetre::nommer(c, nom);
    Fenetre::placer(c, l, t, w, h);
    c->setMouseTracking(true);
    return c;
}

// The panel keeps its designed sizes; a caption wider than its small button gets a smaller
// type rather than losing its ends.
void ajusterTexte(QAbstractButton *b) {
    // From the panel's type each time: a caption shrunk for a narrow place grows back in a
    // wide one.
    b->setFont(QFont());
    QFont f = b->font();
    int place = b->width() - 6;
    // An option's caption shares its width with the indicator.
    if (qobject_cast<QRadioButton *>(b))
        place = b->width() - b->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) -
                b->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing) - 2;
    while (f.pixelSize() > 7 && QFontMetrics(f).horizontalAdvance(b->text()) > place)
        f.setPixelSize(f.pixelSize() - 1);
    if (f != b->font())
        b->setFont(f);
}

} // namespace

Controles::Controles(QWidget *parent) : Fenetre(QStringLiteral("CONTROLES"), parent) {
    setCaption(QStringLiteral("CONTROLES"));
    QFont police = font();
    police.setPixelSize(11);
    setFont(police);
    setMouseTracking(true);
    construire();
    connecter();
}

Controles::~Controles() = default;

void Controles::construire() {
    // Corrections: label and slider on four rows, the take-back marks right of them, the
    // red-eye buttons at the right.
    F_normal = cadre(this, QStringLiteral("F_normal"));
    placer(F_normal, 0, 0, 3270, HauteurPanneau);
    struct Ligne {
        QLabel **e;
        QScrollBar **a;
        const char *ne, *na, *texte;
        int min, max, petit, grand;
    };
    const Ligne lignes[] = {
        {&E_intensite, &A_intensite, "E_intensite", "A_intensite", "Intensité:0", -1000, 1000, 10,
         100},
        {&E_contraste, &A_contraste, "E_contraste", "A_contraste", "Cont:0", -1000, 1000, 10, 100},
        {&E_nettete, &A_nettete, "E_nettete", "A_nettete", "Netteté:0", -1000, 1000, 10, 100},
        {&E_saturation, &A_saturation, "E_saturation", "A_saturation", "Satur:0", -99, 99, 1, 10},
    };
    for (const Ligne &l : lignes) {
        *l.e = controle<QLabel>(F_normal, QString::fromLatin1(l.ne), 0, 0, 930, 195);
        (*l.e)->setText(QString::fromUtf8(l.texte));
        *l.a = barre(F_normal, Qt::Horizontal, l.min, l.max, l.petit, l.grand, 0);
        nommer(*l.a, QString::fromLatin1(l.na));
        etiqueter(*l.a, *l.e);
    }
    B_initreglage = controle<QPushButton>(F_normal, QStringLiteral("B_initreglage"), 2175, 0,
                                          LargeurInitreglage, HauteurPanneau);
    B_initreglage->setText(QStringLiteral("X\nX\nX\nX"));
    etiqueter(B_initreglage, QStringLiteral("Reprendre la correction"));
    B_initreglage->setEnabled(false);
    B_redeye = controle<QPushButton>(F_normal, QStringLiteral("B_redeye"), 2430, 0, 840, 280);
    B_redeye->setText(QStringLiteral("YEUX ROUGES"));
    B_appry = controle<QPushButton>(F_normal, QStringLiteral("B_appry"), 2430, 280, 840, 280);
    B_appry->setText(QStringLiteral("APPLIQUER"));
    B_appry->setEnabled(false);
    B_annry = controle<QPushButton>(F_normal, QStringLiteral("B_annry"), 2430, 560, 840, 280);
    B_annry->setText(QStringLiteral("ANNULER"));
    B_annry->setEnabled(false);
    if (!editionaffich().yeuxrouges)
        for (QPushButton *b : {B_redeye, B_appry, B_annry})
            b->hide();

    // Effects panel, in place of the corrections while open (laid out by placereffets).
    F_effet = cadre(this, QStringLiteral("F_effet"));
    const char *effets[6][2] = {{"O_bruit", "Bruit"},      {"O_emboss", "Emboss"},
                                {"O_mosaic", "Mosaic"},    {"O_oilify", "Huile"},
                                {"O_posterize", "Poster"}, {"O_solarize", "Surexpo"}};
    for (int i = 0; i < 6; ++i) {
        O_effets[i] =
            controle<QRadioButton>(F_effet, QString::fromLatin1(effets[i][0]), 0, 0, 780, 210);
        O_effets[i]->setText(QString::fromLatin1(effets[i][1]));
    }
    E_effet = controle<QLabel>(F_effet, QStringLiteral("E_effet"), 0, 435, 2340, 195);
    A_effet = barre(F_effet, Qt::Horizontal, 0, 1000, 10, 100, 0);
    nommer(A_effet, QStringLiteral("A_effet"));
    etiqueter(A_effet, E_effet);
    L_effet = controle<QListWidget>(F_effet, QStringLiteral("L_effet"), 2355, 0, 900, 420);
    etiqueter(L_effet, QStringLiteral("Direction ou couleur"));
    C_zone = controle<QCheckBox>(F_effet, QStringLiteral("C_zone"), 2355, 435, 900, 195);
    C_zone->setText(QStringLiteral("Zone"));
    B_okeffet = controle<QPushButton>(F_effet, QStringLiteral("B_okeffet"), 2355, 630, 450, 210);
    B_okeffet->setText(QStringLiteral("OK"));
    B_annuleffet =
        controle<QPushButton>(F_effet, QStringLiteral("B_annuleffet"), 2805, 630, 450, 210);
    B_annuleffet->setText(QStringLiteral("ANNUL"));
    B_annuleffet->setEnabled(false);
    placereffets(LargeurEffets);
    F_effet->hide();

    // Slideshow group.
    F_diapo = cadre(this, QStringLiteral("F_diapo"));
    placer(F_diapo, 3270, 0, 1260, HauteurPanneau);
    O_autodiapo = controle<QRadioButton>(F_diapo, QStringLiteral("O_autodiapo"), 0, 0, 1050, 195);
    O_autodiapo->setText(QStringLiteral("Auto:10 s"));
    O_manueldiapo =
        controle<QRadioButton>(F_diapo, QStringLiteral("O_manueldiapo"), 0, 195, 1050, 195);
    O_manueldiapo->setText(QStringLiteral("Manuel"));
    // Value 10 at the top end, 1 at the bottom: the bar runs from -10 to -1 underneath.
    A_diapo = barre(F_diapo, Qt::Vertical, -10, -1, 1, 1, -1);
    nommer(A_diapo, QStringLiteral("A_diapo"));
    placer(A_diapo, 1050, 0, 210, 390);
    etiqueter(A_diapo, QStringLiteral("Délai du diaporama"));
    // The buttons and Muet end a pixel above the panel's bottom edge.
    B_diapar = controle<QPushButton>(F_diapo, QStringLiteral("B_diapar"), 0, 390, 420, 240);
    B_diapar->setText(QStringLiteral("<<"));
    etiqueter(B_diapar, QStringLiteral("Photo précédente"));
    B_pausediapo =
        controle<QPushButton>(F_diapo, QStringLiteral("B_pausediapo"), 420, 390, 420, 240);
    B_pausediapo->setText(QStringLiteral("||"));
    etiqueter(B_pausediapo, QStringLiteral("Pause"));
    B_diapav = controle<QPushButton>(F_diapo, QStringLiteral("B_diapav"), 840, 390, 420, 240);
    B_diapav->setText(QStringLiteral(">>"));
    etiqueter(B_diapav, QStringLiteral("Photo suivante"));
    C_mute = controle<QCheckBox>(F_diapo, QStringLiteral("C_mute"), 0, 630, 1200, 195);
    C_mute->setText(QStringLiteral("Muet"));
    if (!editionaffich().muet)
        C_mute->hide();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    // Gamma, zoom, zone zoom, angle, INITIALISATION.
    F_reglage = cadre(this, QStringLiteral("F_reglage"));
    placer(F_reglage, 4530, 0, 2955, HauteurPanneau);
    // The angle's controls are placed with the block's width (placerblocs).
    E_gamma = controle<QLabel>(F_reglage, QStringLiteral("E_gamma"), 0, 0, 1425, 195);
    A_gamma = barre(F_reglage, Qt::Horizontal, 10, 300, 1, 10, 10);
    nommer(A_gamma, QStringLiteral("A_gamma"));
    placer(A_gamma, 0, 195, 1425, 195);
    etiqueter(A_gamma, QStringLiteral("Gamma"));
    E_zoom = controle<QLabel>(F_reglage, QStringLiteral("E_zoom"), 0, 435, 1425, 195);
    E_zoom->setText(QStringLiteral("Zoom= 1"));
    A_zoom = barre(F_reglage, Qt::Horizontal, -90, 899, 1, 10, 0);
    nommer(A_zoom, QStringLiteral("A_zoom"));
    placer(A_zoom, 0, 630, 1425, 195);
    etiqueter(A_zoom, QStringLiteral("Zoom"));
    E_angle = controle<QLabel>(F_reglage, QStringLiteral("E_angle"), GaucheAngle, 0, 840, 195);
    E_angle->setText(QStringLiteral("Ang:0"));
    B_initangle =
        controle<QPushButton>(F_reglage, QStringLiteral("B_initangle"), 2340, 0, 615, 195);
    B_initangle->setText(QStringLiteral("INITIAL"));
    B_initangle->setEnabled(false);
    A_angle = barre(F_reglage, Qt::Horizontal, -180, 180, 1, 90, 0);
    nommer(A_angle, QStringLiteral("A_angle"));
    placer(A_angle, GaucheAngle, 195, 1455, 195);
    etiqueter(A_angle, QStringLiteral("Angle"));
    B_init = controle<QPushButton>(F_reglage, QStringLiteral("B_init"), 1500, 420, 1455, 210);
    B_init->setText(QStringLiteral("INITIALISATION"));
    C_zoom = controle<QCheckBox>(F_reglage, QStringLiteral("C_zoom"), 1500, 630, 1455, 195);
    C_zoom->setText(QStringLiteral("Zoom zone"));

    B_effets = controle<QPushButton>(this, QStringLiteral("B_effets"), 0, 0, 780, HauteurPanneau);
    B_effets->setText(QStringLiteral("EFFETS"));
    if (!editionaffich().effets)
        B_effets->hide();
    B_imprim = controle<QPushButton>(this, QStringLiteral("B_imprim"), 0, 0, 1155, 420);
    B_imprim->setText(QStringLiteral("IMPRESSION"));
    B_doc = controle<QPushButton>(this, QStringLiteral("B_doc"), 0, 420, 1155, 420);
    B_doc->setText(QStringLiteral("DOC"));
    B_texte = controle<QPushButton>(this, QStringLiteral("B_texte"), 0, 0, 1500, HauteurPanneau);
    B_texte->setText(QStringLiteral("COMMENTAIRES"));
    B_fin = controle<QPushButton>(this, QStringLiteral("B_fin"), 0, 0, 1500, HauteurPanneau);
    B_fin->setText(QStringLiteral("QUITTER"));
    QFont grande = B_fin->font();
    grande.setPointSize(12);
    B_fin->setFont(grande);

    for (int k = 0; k < 6; ++k) {
        L_sauvtot[k] = new ImageControl(this);
        nommer(L_sauvtot[k], QStringLiteral("L_sauvtot(%1)").arg(k));
        L_sauvtot[k]->hide();
    }
    L_sauvder = new ImageControl(this);
    nommer(L_sauvder, QStringLiteral("L_sauvder"));
    L_sauvder->hide();

    // Every mouse move over the panel rewrites the frame caption (affichtitre).
    for (QWidget *w : findChildren<QWidget *>()) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

void Controles::connecter() {
    auto relier = [this](auto *source, auto signal, auto gestionnaire) {
        connect(source, signal, this, fin::garde([this, gestionnaire] { gestionnaire(this); }));
    };
    for (Correction c : {Correction::Intensite, Correction::Contraste, Correction::Nettete,
                         Correction::Saturation, Correction::Angle}) {
        relier(curseur(c), &QScrollBar::valueChanged,
               [c](Controles *p) { p->correction_Change(c); });
        relier(curseur(c), &QScrollBar::sliderMoved,
               [c](Controles *p) { p->correction_Scroll(c); });
    }
    relier(A_zoom, &QScrollBar::valueChanged, [](Controles *p) { p->A_zoom_Change(); });
    relier(A_zoom, &QScrollBar::sliderMoved, [](Controles *p) { p->A_zoom_Change(); });
    relier(A_gamma, &QScrollBar::valueChanged, [](Controles *p) { p->A_gamma_Change(); });
    relier(A_gamma, &QScrollBar::sliderMoved, [](Controles *p) { p->A_gamma_Change(); });
    relier(B_initreglage, &QPushButton::clicked, [](Controles *p) { p->B_initreglage_Click(); });
    relier(B_initangle, &QPushButton::clicked, [](Controles *p) { p->B_initangle_Click(); });
    relier(B_init, &QPushButton::clicked, [](Controles *p) { p->B_init_Click(); });
    relier(C_zoom, &QCheckBox::clicked, [](Controles *p) { p->C_zoom_Click(); });
    relier(B_imprim, &QPushButton::clicked, [](Controles *p) { p->B_imprim_Click(); });
    relier(B_texte, &QPushButton::clicked, [](Controles *p) { p->B_texte_Click(); });
    relier(B_doc, &QPushButton::clicked, [](Controles *p) { p->B_doc_Click(); });
    relier(B_fin, &QPushButton::clicked, [](Controles *p) { p->B_fin_Click(); });
    connecterDiapo();
    connecterEffets();
}

QScrollBar *Controles::curseur(Correction c) const {
    switch (c) {
    case Correction::Intensite:
        return A_intensite;
    case Correction::Contraste:
        return A_contraste;
    case Correction::Nettete:
        return A_nettete;
    case Correction::Saturation:
        return A_saturation;
    case Correction::Angle:
        return A_angle;
    }
    return nullptr;
}

QLabel *Controles::etiquette(Correction c) const {
    switch (c) {
    case Correction::Intensite:
        return E_intensite;
    case Correction::Contraste:
        return E_contraste;
    case Correction::Nettete:
        return E_nettete;
    case Correction::Saturation:
        return E_saturation;
    case Correction::Angle:
        return E_angle;
    }
    return nullptr;
}

// --- Placement and load --------------------------------------------------------------------

// The effects panel `largeur` twips wide: six options in two rows of three, the value's label
// and slider under them, the list, Zone, OK and ANNUL in a column at the right. At its full
// width every caption is written whole in the panel's type; narrower (a small screen), the
// captions that do not fit get a smaller type.
void Controles::placereffets(int largeur) {
    const int colonne = largeur >= LargeurEffets ? 1260 : 900;
    const int options = largeur - colonne - 15;
    const int option = options / 3;
    placer(F_effet, 0, 0, largeur, HauteurPanneau);
    for (int i = 0; i < 6; ++i) {
        placer(O_effets[i], (i % 3) * option, (i / 3) * 210, option, 210);
        ajusterTexte(O_effets[i]);
    }
    placer(E_effet, 0, 435, options, 195);
    placer(A_effet, 0, 630, options, 195);
    const int x = options + 15;
    placer(L_effet, x, 0, colonne, 420);
    placer(C_zone, x, 435, colonne, 195);
    const int ok = colonne * 2 / 5;
    placer(B_okeffet, x, 630, ok, 195);
    placer(B_annuleffet, x + ok, 630, colonne - ok, 195);
    for (QPushButton *b : {B_okeffet, B_annuleffet})
        ajusterTexte(b);
}

// The corrections' rows and the red-eye column, and the angle's controls, at the widths of the
// screen's class (disposition).
void Controles::placerblocs() {
    const Disposition &d = disposition();
    const std::pair<QLabel *, QScrollBar *> lignes[] = {{E_intensite, A_intensite},
                                                        {E_contraste, A_contraste},
                                                        {E_nettete, A_nettete},
                                                        {E_saturation, A_saturation}};
    int haut = 0;
    for (const auto &[e, a] : lignes) {
        // Level with its slider: the bottom row ends a pixel above the panel's edge.
        placer(e, 0, haut, d.etiquette, 195);
        placer(a, d.etiquette + d.ecart, haut, d.curseur, 195);
        haut += 210;
    }
    int x = d.etiquette + d.ecart + d.curseur + std::max(15, d.ecart);
    placer(B_initreglage, x, 0, LargeurInitreglage, HauteurPanneau);
    x += LargeurInitreglage + std::max(15, d.ecart);
    placer(B_redeye, x, 0, d.yeux, 280);
    placer(B_appry, x, 280, d.yeux, 280);
    placer(B_annry, x, 560, d.yeux, 280);
    for (QPushButton *b : {B_redeye, B_appry, B_annry})
        ajusterTexte(b);
    placer(E_angle, GaucheAngle, 0, d.angle, 195);
    const int angle = GaucheAngle + d.angle + d.ecart;
    placer(B_initangle, angle, 0, d.initangle, 195);
    ajusterTexte(B_initangle);
    const int bloc = angle + d.initangle - GaucheAngle;
    placer(A_angle, GaucheAngle, 195, bloc, 195);
    placer(B_init, GaucheAngle, 420, bloc, 210);
    placer(C_zoom, GaucheAngle, 630, bloc, 195);
}

// The width of the blocks right of the first one, QUITTER's least width included.
int Controles::largeurblocs() const {
    int l = largeurReglage() + 1155 + LargeurQuitterMin;
    if (fenphotos.affichencours)
        l += 1260;
    if (!editionaffich().imprimadroite)
        l += 780;
    if (!albumcourant.albumstock)
        l += 1500;
    return l;
}

void Controles::dimensionecran() {
    const EditionAffich &e = editionaffich();
    auto droite = [](QWidget *w) { return twips(w->geometry().right() + 1); };
    placer(F_normal, 0, 0, largeurNormal(), HauteurPanneau);
    placerblocs();
    // Open, the effects panel takes the corrections' place, as wide as the screen allows.
    const int effets = std::clamp(ecran.largtwips - largeurblocs(),
                                  std::min(largeurNormal(), LargeurEffets), LargeurEffets);
    placereffets(effets);
    F_diapo->setVisible(fenphotos.affichencours);
    int gauche = droite(effetsouverts ? F_effet : F_normal);
    if (fenphotos.affichencours) {
        placer(F_diapo, gauche, 0, 1260, HauteurPanneau);
        gauche = droite(F_diapo);
    }
    placer(F_reglage, gauche, 0, largeurReglage(), HauteurPanneau);
    gauche = droite(F_reglage);
    if (!e.imprimadroite) {
        placer(B_effets, gauche, 0, 780, HauteurPanneau);
        gauche = droite(B_effets);
    }
    placer(B_imprim, gauche, 0, 1155, 420);
    placer(B_doc, gauche, 420, 1155, 420);
    gauche = droite(B_imprim);
    B_texte->setVisible(!albumcourant.albumstock);
    if (!albumcourant.albumstock) {
        placer(B_texte, gauche, 0, 1500, HauteurPanneau);
        gauche = droite(B_texte);
    }
    placer(B_fin, gauche, 0, std::max(0, ScaleWidth() - gauche), HauteurPanneau);
    if (!albumcourant.albumstock) {
        QFont f = B_fin->font();
        f.setPointSize(ecran.largecran == 800 ? 8 : 12);
        B_fin->setFont(f);
    }
}

void Controles::Form_Load() {
    lierAuCadre();
    // The inside keeps the panel's height whatever the title bar; the window system's frame
    // then keeps it on the screen (Fenetre), and B_fin ends at the inside's right edge.
    Move(0, ecran.hauttwips - HauteurPanneau - 285 - ecran.corrhaut);
    resize(pixels(ecran.largtwips), pixels(HauteurPanneau));
    dimensionecran();
    fenphotos.diapoencours = false;
    E_zoom->setText(QStringLiteral("Zoom= 1"));
    A_zoom->setValue(0);
    E_gamma->setText(QStringLiteral("Gamma:") + texteNombre(configprog.gamma / 100.0));
    // The gamma is armed here, whatever its value: the user's first change is applied.
    {
        const QSignalBlocker b(A_gamma);
        A_gamma->setValue(configprog.gamma);
    }
    fenphotos.diapoencours = true;
    if (fenphotos.affichencours) {
        // Selecting an option runs its handler (the manual one stops, the automatic one starts
        // the timer).
        if (inivisu.modediapo < 1) {
            O_manueldiapo->setChecked(true);
        } else {
            fixerdelai(inivisu.modediapo);
            Timer1->setInterval(delaidiapo() * 1000);
            O_autodiapo->setChecked(true);
        }
        O_autodiapo->setText(QStringLiteral("Auto:") + QString::number(delaidiapo()) +
                             QStringLiteral(" s"));
    }
    changeinit(false, QString());
}

// A tool window of the viewer frame: the window manager keeps it above the frame and its
// photo windows whatever the user clicks there (an ordinary window would go under the frame
// at the first click in it), and it minimizes with the frame. Loaded outside the viewer, it
// stays an ordinary window.
void Controles::lierAuCadre() {
    Affich *a = frame();
    if (!a || !surEcran())
        return;
    setWindowFlag(Qt::Tool, true);
    a->winId();
    winId();
    windowHandle()->setTransientParent(a->windowHandle());
}

bool Controles::event(QEvent *e) {
    const bool r = Fenetre::event(e);
    switch (e->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (e->type() == QEvent::Resize && B_fin)
            placer(B_fin, twips(B_fin->x()), 0, std::max(0, ScaleWidth() - twips(B_fin->x())),
                   HauteurPanneau);
        if (e->type() == QEvent::Show)
            tenirCadre(20);
        else if (e->type() != QEvent::Hide)
            tenirCadre(0);
        if (Affich *a = frame())
            a->placerZone();
        break;
    default:
        break;
    }
    return r;
}

// The panel is shown again once the viewer is framed (Affich::lierPanneau): the window manager
// then frames it anew at the inside's old place and width, its borders past the screen's
// edges, and tells its frame only after the move and size (no event follows). As wide as the
// screen, the panel is kept whole inside the area when it moves or changes size, whoever moved
// it, and looked at again for a while after it is shown.
void Controles::tenirCadre(int essais) {
    if (!surEcran() || !isVisible())
        return;
    if (!bords().isNull() && !zoneEcran().contains(frameGeometry()))
        tenirDansZone();
    if (essais > 0)
        QTimer::singleShot(100, this, [this, essais] { tenirCadre(essais - 1); });
}

void Controles::Form_Activate() {
    formes::decharger(QStringLiteral("DOC"));
}

// The panel's close box ends the viewing as QUITTER does: photo windows left without their
// panel would have no QUITTER, sliders or slideshow. The viewer's own closing unloads the
// panel too; `fermaffich` then does nothing more.
void Controles::Form_Unload(int &) {
    fermaffich();
}

// --- Procedures --------------------------------------------------------------------------------

void Controles::changeinit(bool angle, const QString &code) {
    B_initreglage->hide();
    B_initangle->setEnabled(angle);
    B_initreglage->setEnabled(true);
    derregl = code;
    static const QStringList codes = {QStringLiteral("INT"), QStringLiteral("CONT"),
                                      QStringLiteral("NET"), QStringLiteral("SAT")};
    if (code.isEmpty()) {
        B_initreglage->setText(
            QStringLiteral("X\rX\rX\rX").replace(QLatin1Char('\r'), QLatin1Char('\n')));
        B_initreglage->setEnabled(false);
    } else if (codes.contains(code)) {
        QStringList lignes;
        for (const QString &c : codes)
            lignes << (c == code ? QStringLiteral("X") : QStringLiteral(" "));
        B_initreglage->setText(lignes.join(QLatin1Char('\n')));
    }
    B_initreglage->show();
}

void Controles::regvisible(bool visible) {
    for (QScrollBar *a : {A_intensite, A_contraste, A_nettete, A_saturation})
        a->setVisible(visible);
}

void Controles::autorcom(bool b) {
    QList<QWidget *> c = {A_intensite,  E_intensite,  A_contraste,  E_contraste, A_nettete,
                          E_nettete,    A_saturation, E_saturation, A_gamma,     E_gamma,
                          A_zoom,       E_zoom,       A_angle,      E_angle,     E_effet,
                          A_effet,      L_effet,      C_zone,       C_zoom,      B_redeye,
                          B_appry,      B_annry,      B_init,       B_initangle, B_okeffet,
                          B_annuleffet, B_doc,        B_effets,     B_imprim,    B_texte};
    for (QRadioButton *o : O_effets)
        c << o;
    for (QWidget *w : c)
        w->setEnabled(b);
    // The red-eye commands act on the tool's zone: given back only while the tool is on.
    if (b && !zoneimage.yeuxrouges) {
        B_appry->setEnabled(false);
        B_annry->setEnabled(false);
    }
}

void Controles::razregl() {
    const EditionAffich &e = editionaffich();
    fenphotos.majcontroles = true;
    A_intensite->setValue(0);
    texteAjuste(E_intensite, QStringLiteral("Intensité:0"));
    A_contraste->setValue(0);
    texteAjuste(E_contraste, QStringLiteral("Contraste:0"));
    A_saturation->setValue(0);
    texteAjuste(E_saturation, QStringLiteral("Satur:0"));
    A_nettete->setValue(0);
    texteAjuste(E_nettete, QStringLiteral("Netteté:0"));
    A_angle->setValue(0);
    texteAjuste(E_angle, e.angleneutre);
    A_zoom->setValue(0);
    E_zoom->setText(e.zoomneutre);
    fenphotos.majcontroles = false;
}

void Controles::affichtitre() {
    if (!choixvisu.autredisque || !fenphotos.affichencours)
        return;
    fenphotos.taillecapt = 10;
    if (Affich *a = frame())
        a->setCaption(QStringLiteral("AFFICHAGE PHOTOS"));
}

void Controles::mouseMoveEvent(QMouseEvent *e) {
    Fenetre::mouseMoveEvent(e);
    fin::executer([this] { affichtitre(); });
}

bool Controles::eventFilter(QObject *o, QEvent *e) {
    if (e->type() == QEvent::MouseMove)
        fin::executer([this] { affichtitre(); });
    return Fenetre::eventFilter(o, e);
}

// --- Buttons ---------------------------------------------------------------------------------

void Controles::B_fin_Click() {
    fermaffich();
}

void Controles::B_imprim_Click() {
    if (const auto &edition = proceduresvisu().B_imprim_Click) {
        edition();
        return;
    }
    if (choixvisu.autredisque && fenphotos.affichencours)
        return;
    formes::forme(QStringLiteral("IMPRIM"))->Show();
}

void Controles::B_texte_Click() {
    formes::forme(editionaffich().textcom)->Show();
}

void Controles::B_doc_Click() {
    liaisons.rubrique = QStringLiteral("affichage");
    formes::forme(QStringLiteral("DOC"))->Show();
}

} // namespace album::viewer
