// The scanner window: its controls at their design places (laid out for 1024 x 768, twips),
// what its load, activation and unload do, QUITTER, DOC, and its registration.
#include "scanner/scanner.h"

#include "platform/base/erreurs.h"
#include "platform/base/evenements.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "scanner/editionscan.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/dossierprog.h"
#include "shared/ecran.h"
#include "shared/etatscan.h"
#include "shared/formes.h"
#include "shared/liaisons.h"
#include "shared/paramedition.h"
#include "shared/zoneimage.h"
#include "start/configfich.h"
#include "start/service.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace album::scanner {

// Builds the window's controls at twip positions, links their signals to the handlers and runs the
// window from load to unload. The constructor creates the widgets first and connects them after,
// because the connections take the widget pointers. Load then resets the shared state and opens
// the album's database. Activation reads `liaisons.modeacquis` to choose between scanning,
// retouching and opening a photo, and QUITTER hands control back to the photo-entry window. The
// handlers talk to the other windows through shared structures such as `liaisons`, `zoneimage`,
// `configprog` and `etatscan`, and an `Erreur` thrown in a connected handler ends in `echecimage`.
Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

namespace {

// The range is set before the value because Qt clamps a value to the range in force. With tracking
// off, a drag emits sliderMoved while the thumb moves and valueChanged once on release;
// `connecter` relies on this to give the two moments different handlers.
QScrollBar *barre(QWidget *parent, Qt::Orientation o, int min, int max, int petit, int grand,
                  int valeur) {
    auto *b = new QScrollBar(o, parent);
    b->setRange(min, max);
    b->setSingleStep(petit);
    b->setPageStep(grand);
    b->setValue(valeur);
    // The value changes when the thumb is let go, not while it is dragged.
    b->setTracking(false);
    return b;
}

} // namespace

Scanner::Scanner(QWidget *parent) : Fenetre(QStringLiteral("SCANNER"), parent) {
    setCaption(QStringLiteral("ACQUISITION PHOTOS"));
    QFont police = font();
    police.setPixelSize(11);
    setFont(police);
    construire();
    // Connected after construction, so the initial values given to the sliders and lists run no
    // handler.
    connecter();
}

Scanner::~Scanner() = default;

// --- Geometry in twips -----------------------------------------------------------------------

void Scanner::poser(QWidget *c, int l, int t, int w, int h) {
    // The twips are kept beside the widget's real geometry so that later moves start from the
    // exact figures given here, not from pixel positions turned back into twips.
    geo_.insert(c, QRect(l, t, w, h));
    placer(c, l, t, w, h);
}

// Gives the place recorded by `poser`. A control never placed through it, such as the pictures
// when they are just made, has its current pixel geometry converted instead. Coordinates are
// relative to the parent: a button inside a frame gives its place in that frame, not in the
// window.
QRect Scanner::twips(const QWidget *c) const {
    return geo_.value(c, QRect(Fenetre::twips(c->x()), Fenetre::twips(c->y()),
                               Fenetre::twips(c->width()), Fenetre::twips(c->height())));
}

// The four setters change one side and put the other three back through `poser`, so `geo_` and the
// widget stay in step. For example, `setLeft` with 100 on a control at (0, 0, 1320, 8880) records
// (100, 0, 1320, 8880). Moving the widget directly would leave `geo_` with the old place.
void Scanner::setLeft(QWidget *c, int v) {
    const QRect r = twips(c);
    poser(c, v, r.y(), r.width(), r.height());
}
void Scanner::setTop(QWidget *c, int v) {
    const QRect r = twips(c);
    poser(c, r.x(), v, r.width(), r.height());
}
void Scanner::setWidthT(QWidget *c, int v) {
    const QRect r = twips(c);
    poser(c, r.x(), r.y(), v, r.height());
}
void Scanner::setHeightT(QWidget *c, int v) {
    const QRect r = twips(c);
    poser(c, r.x(), r.y(), r.width(), v);
}

// --- Controls --------------------------------------------------------------------------------

void Scanner::construire() {
    // Makes a hidden picture control without a position: no `poser` is called here, so it has no
    // entry in `geo_` yet.
    auto image = [this](const QString &nom) {
        auto *c = new ImageControl(this);
        nommer(c, nom);
        etiqueter(c, QStringLiteral("Photo"));
        c->hide();
        return c;
    };
    // Qt stacks a new child above its earlier siblings, so the photo, made first, lies under the
    // controls built after it.
    L_photo = image(QStringLiteral("L_photo"));
    // The pictures kept aside are never shown.
    L_initial = image(QStringLiteral("L_initial"));
    L_sauvtot = image(QStringLiteral("L_sauvtot"));
    L_sauvder = image(QStringLiteral("L_sauvder"));
    L_ouvfich = image(QStringLiteral("L_ouvfich"));
    L_miniat = image(QStringLiteral("L_miniat"));
    // Replaces the label "Photo" that the helper above gives to the pictures it makes.
    etiqueter(L_miniat, QStringLiteral("Miniature"));
    construireBande();
    // Without this option the red-eye controls are never created. Code that touches them must test
    // a pointer first, as `connecter` does with `F_redeye` and `Form_Load` with `B_redeye`.
    if (editionscan().yeuxrouges)
        construireYeuxRouges();
    construireColonne();
    construireOuvrir();
    // Made last so that it lies above the other controls; its filled background hides what is
    // under it.
    E_message = new QLabel(this);
    nommer(E_message, QStringLiteral("E_message"));
    poser(E_message, 6510, 600, 2295, 495);
    E_message->setAlignment(Qt::AlignCenter);
    E_message->setFrameShape(QFrame::Box);
    E_message->setAutoFillBackground(true);
    E_message->hide();
}

namespace {

// Leaves the position to the caller, which must still call `poser` with the place in twips.
QPushButton *bouton(QWidget *parent, const QString &nom, const QString &texte) {
    auto *b = new QPushButton(texte, parent);
    Fenetre::nommer(b, nom);
    return b;
}

} // namespace

// The bottom band, left to right: the save buttons, the corrections, the red-eye frame (made
// apart), the zoom and angle tools, compression and resize, gamma and DOC, QUITTER.
void Scanner::construireBande() {
    // The twin rows of this band touch: the upper one starts at 10220 and is 525 high, so the
    // lower one starts at 10745.
    auto b = [this](const QString &nom, const QString &texte, int l, int t, int w, int h) {
        QPushButton *c = bouton(this, nom, texte);
        poser(c, l, t, w, h);
        return c;
    };
    B_enrsous = b(QStringLiteral("B_enrsous"), QStringLiteral("ENREG SOUS"), 0, 10220, 1785, 525);
    B_okenreg = b(QStringLiteral("B_okenreg"), QStringLiteral("OK"), 0, 10745, 1785, 525);
    B_enregret =
        b(QStringLiteral("B_enregret"), QStringLiteral("ENREGISTRER"), 1785, 10220, 1500, 525);
    B_annulenregret =
        b(QStringLiteral("B_annulenregret"), QStringLiteral("ANNULER"), 1785, 10745, 1500, 525);
    for (QPushButton *c : {B_enrsous, B_okenreg, B_enregret, B_annulenregret})
        c->setEnabled(false);
    construireCorrections();
    construireOutils();
    B_finscan = b(QStringLiteral("B_finscan"), QStringLiteral("QUITTER"), 13590, 10200, 1755, 1050);
}

QLabel *Scanner::etiquette(const QString &nom, const QString &texte, int l, int t, int w, int h) {
    auto *e = new QLabel(texte, this);
    nommer(e, nom);
    poser(e, l, t, w, h);
    return e;
}

// `place` carries left, top, width and height in twips, not pixels. The label `e` must exist
// already, since the slider is tied to it for its name.
QScrollBar *Scanner::curseur(const QString &nom, QLabel *e, QRect place, int min, int max,
                             int petit, int grand, int valeur) {
    QScrollBar *b = barre(this, Qt::Horizontal, min, max, petit, grand, valeur);
    nommer(b, nom);
    poser(b, place.x(), place.y(), place.width(), place.height());
    etiqueter(b, e);
    return b;
}

// The five corrections, one row each, 210 twips apart, and the marks button beside them.
void Scanner::construireCorrections() {
    // `e` and `a` point to the window's own member pointers, so the loop below can fill
    // `E_intensite`, `A_intensite` and the others from one table.
    struct Ligne {
        QLabel **e;
        QScrollBar **a;
        const char *nome, *noma, *texte;
        int min, max, petit, grand;
    };
    const Ligne lignes[] = {
        {&E_intensite, &A_intensite, "E_intensite", "A_intensite", "Intensité", -1000, 1000, 10,
         100},
        {&E_contraste, &A_contraste, "E_contraste", "A_contraste", "Contraste", -1000, 1000, 10,
         100},
        {&E_couleur, &A_couleur, "E_couleur", "A_couleur", "Couleur", -180, 180, 1, 10},
        {&E_saturation, &A_saturation, "E_saturation", "A_saturation", "Saturation", -99, 99, 1,
         10},
        {&E_nettete, &A_nettete, "E_nettete", "A_nettete", "Netteté", -1000, 1000, 10, 100},
    };
    // The rows start at 10200, 10410, 10620, 10830 and 11040. The last ends at 11235, within the
    // 11250 where the marks button ends, so a sixth row would not fit beside it.
    int t = 10200;
    // The label is created before its slider because `curseur` reads it through `*l.e`. The texts
    // are decoded as UTF-8 for their accents, while the control names are plain ASCII.
    for (const Ligne &l : lignes) {
        *l.e =
            etiquette(QString::fromLatin1(l.nome), QString::fromUtf8(l.texte), 3285, t, 900, 195);
        *l.a = curseur(QString::fromLatin1(l.noma), *l.e, QRect(4185, t, 1200, 195), l.min, l.max,
                       l.petit, l.grand, 0);
        (*l.e)->setEnabled(false);
        (*l.a)->setEnabled(false);
        t += 210;
    }
    // The caption has five lines, one X facing each correction row.
    B_initreglage = bouton(this, QStringLiteral("B_initreglage"), QStringLiteral("X\nX\nX\nX\nX"));
    poser(B_initreglage, 5385, 10200, 300, 1050);
    // The caption of crosses says nothing when read aloud, so the button gets a label in words.
    etiqueter(B_initreglage, QStringLiteral("Annuler la dernière correction"));
    B_initreglage->setEnabled(false);
}

// Zoom, angle and crop; compression and resize; gamma and DOC.
void Scanner::construireOutils() {
    auto b = [this](const QString &nom, const QString &texte, int l, int t, int w, int h) {
        QPushButton *c = bouton(this, nom, texte);
        poser(c, l, t, w, h);
        return c;
    };
    E_zoom = etiquette(QStringLiteral("E_zoom"), QStringLiteral("Zoom"), 7005, 10200, 1195, 225);
    A_zoom = curseur(QStringLiteral("A_zoom"), E_zoom, QRect(8200, 10200, 1200, 225), -90, 900, 1,
                     10, 0);
    E_angle =
        etiquette(QStringLiteral("E_angle"), QStringLiteral("Rotation"), 7005, 10440, 1195, 225);
    // The page step of 90 takes the angle from 0 to 90, then to 180, where the range stops; the
    // single step gives the angles between.
    A_angle = curseur(QStringLiteral("A_angle"), E_angle, QRect(8200, 10440, 1200, 225), -180, 180,
                      1, 90, 0);
    C_decoupe = new QCheckBox(QStringLiteral("DECOUPE"), this);
    nommer(C_decoupe, QStringLiteral("C_decoupe"));
    poser(C_decoupe, 7005, 10665, 1395, 255);
    B_annulreglagetot = b(QStringLiteral("B_annulreglagetot"), QStringLiteral("INITIALISATION"),
                          7005, 10920, 3390, 330);
    B_initzoom = b(QStringLiteral("B_initzoom"), QStringLiteral("INITIAL"), 9405, 10200, 990, 225);
    B_initangle =
        b(QStringLiteral("B_initangle"), QStringLiteral("INITIAL"), 9405, 10425, 990, 225);
    B_info = b(QStringLiteral("B_info"), QStringLiteral("INFO"), 9405, 10650, 990, 255);
    B_annuldecoupe =
        b(QStringLiteral("B_annuldecoupe"), QStringLiteral("ANNULER"), 8400, 10665, 990, 255);
    // These tools act on a photo and start disabled, since the window opens without one.
    // `Form_Unload` disables them again, except `B_annuldecoupe`.
    for (QWidget *c : std::initializer_list<QWidget *>{E_zoom, A_zoom, E_angle, A_angle, C_decoupe,
                                                       B_annulreglagetot, B_initzoom, B_initangle,
                                                       B_info, B_annuldecoupe})
        c->setEnabled(false);

    E_compression = etiquette(QStringLiteral("E_compression"), QStringLiteral("Compression"), 10395,
                              10200, 1995, 270);
    // The bounds are those of the quality search, `FacteurMin` and `FacteurMax` in qualite.h, so
    // the slider can show whatever factor the search returns. They are written as plain numbers
    // here and must be changed together with those constants.
    A_compression = curseur(QStringLiteral("A_compression"), E_compression,
                            QRect(10395, 10485, 1995, 255), 2, 255, 1, 10, 2);
    E_resize =
        etiquette(QStringLiteral("E_resize"), QStringLiteral("Redim"), 10395, 10755, 1995, 270);
    A_resize = curseur(QStringLiteral("A_resize"), E_resize, QRect(10395, 11040, 1995, 210), 120,
                       300, 10, 60, 120);
    // Among the compression, resize, gamma and DOC controls, this slider alone starts disabled.
    A_resize->setEnabled(false);
    E_gamma =
        etiquette(QStringLiteral("E_gamma"), QStringLiteral("Gamma"), 12390, 10200, 1200, 270);
    // The starting value of 10 is just the lower bound; `Form_Activate` puts the configured gamma
    // in its place.
    A_gamma = curseur(QStringLiteral("A_gamma"), E_gamma, QRect(12390, 10470, 1200, 255), 10, 300,
                      1, 10, 10);
    B_doc = b(QStringLiteral("B_doc"), QStringLiteral("DOC"), 12390, 10740, 1200, 510);
}

// The red-eye frame: its four buttons one above the other, and under them the colour frame
// with its three sliders, each beside a square of its colour.
void Scanner::construireYeuxRouges() {
    // At 1590 high, this frame reaches 11790, lower than the 11250 where the buttons beside it
    // end. The extra 540 is the colour frame, which starts at 1050 inside it and stays hidden at
    // first.
    F_redeye = new QGroupBox(QStringLiteral("Yeux rouges"), this);
    nommer(F_redeye, QStringLiteral("F_redeye"));
    poser(F_redeye, 5685, 10200, 1320, 1590);
    // Hides the file's `bouton` helper within this method: here the parent is `F_redeye`, so the
    // heights are counted from the top of the frame.
    auto bouton = [this](const QString &nom, const QString &texte, int t) {
        auto *b = new QPushButton(texte, F_redeye);
        nommer(b, nom);
        poser(b, 0, t, 1320, 255);
        b->setEnabled(false);
        return b;
    };
    B_redeye = bouton(QStringLiteral("B_redeye"), QStringLiteral("YEUX ROUGES"), 0);
    B_appry = bouton(QStringLiteral("B_appry"), QStringLiteral("APPLIQUER"), 285);
    B_annry = bouton(QStringLiteral("B_annry"), QStringLiteral("ANNULER"), 540);
    B_finry = bouton(QStringLiteral("B_finry"), QStringLiteral("TERMINER"), 795);
    F_couleur = new QFrame(F_redeye);
    nommer(F_couleur, QStringLiteral("F_couleur"));
    poser(F_couleur, 0, 1050, 1320, 540);
    // A plain child frame does not paint its palette's background unless this is on; without it
    // the black set below would not show.
    F_couleur->setAutoFillBackground(true);
    QPalette p = F_couleur->palette();
    p.setColor(QPalette::Window, Qt::black);
    F_couleur->setPalette(p);
    F_couleur->hide();
    const struct {
        QScrollBar **a;
        const char *nom, *forme, *texte;
        Qt::GlobalColor couleur;
    } canaux[] = {{&A_rouge, "A_rouge", "S_rouge", "Rouge", Qt::red},
                  {&A_vert, "A_vert", "S_vert", "Vert", Qt::green},
                  {&A_bleu, "A_bleu", "S_bleu", "Bleu", Qt::blue}};
    // Three rows of 180 fill the 540 of the frame exactly. A colour square is 120 high and starts
    // 30 below its row's top, which centres it: for the second row, 210 to 330 within 180 to 360.
    int t = 0;
    for (const auto &c : canaux) {
        auto *forme = new QFrame(F_couleur);
        nommer(forme, QString::fromLatin1(c.forme));
        poser(forme, 30, t + 30, 180, 120);
        forme->setAutoFillBackground(true);
        // The square would otherwise inherit the black background of `F_couleur`, so it gets its
        // own.
        QPalette pf = forme->palette();
        pf.setColor(QPalette::Window, c.couleur);
        forme->setPalette(pf);
        *c.a = barre(F_couleur, Qt::Horizontal, 0, 255, 1, 20, 0);
        nommer(*c.a, QString::fromLatin1(c.nom));
        etiqueter(*c.a, QString::fromLatin1(c.texte));
        poser(*c.a, 240, t, 1050, 180);
        t += 180;
    }
}

// The left column: the save frame (binder list, name box, photo list and its scroll bar) and
// the binder-creation frame beside it.
void Scanner::construireColonne() {
    // The controls inside are placed relative to this frame and appear or vanish with it. They
    // fill it exactly: binder list to 3180, name box to 3465, photo list to 8880, and across, the
    // list's 1065 plus the bar's 255 make 1320. `Form_Load` takes this width off the photo zone,
    // so changing it changes the room left for the photo.
    F_enreg = new QFrame(this);
    nommer(F_enreg, QStringLiteral("F_enreg"));
    poser(F_enreg, 0, 0, 1320, 8880);
    F_enreg->hide();
    L_repertoire = new QListWidget(F_enreg);
    nommer(L_repertoire, QStringLiteral("L_repertoire"));
    etiqueter(L_repertoire, QStringLiteral("Classeurs"));
    poser(L_repertoire, 0, 0, 1320, 3180);
    T_fichier = new QLineEdit(F_enreg);
    nommer(T_fichier, QStringLiteral("T_fichier"));
    etiqueter(T_fichier, QStringLiteral("Nom de la photo"));
    poser(T_fichier, 0, 3180, 1320, 285);
    L_fichret = new QListWidget(F_enreg);
    nommer(L_fichret, QStringLiteral("L_fichret"));
    etiqueter(L_fichret, QStringLiteral("Photos du classeur"));
    poser(L_fichret, 0, 3465, 1065, 5415);
    // The list holds the names its scroll bar shows, one row of 195 twips each.
    L_fichret->setUniformItemSizes(true);
    // The list's own bars are off because `A_fich` does the scrolling; two bars would disagree
    // about the rows shown.
    L_fichret->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    L_fichret->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets moves be reported with no button held. The mouse events arrive at the viewport, where
    // `connecter` installs the event filter, so it needs the setting too.
    L_fichret->setMouseTracking(true);
    L_fichret->viewport()->setMouseTracking(true);
    // The range 0 to 0 leaves nothing to scroll until the bar is given the extent of a list of
    // photos.
    A_fich = barre(F_enreg, Qt::Vertical, 0, 0, 1, 1, 0);
    nommer(A_fich, QStringLiteral("A_fich"));
    etiqueter(A_fich, QStringLiteral("Défilement des photos"));
    poser(A_fich, 1065, 3465, 255, 5415);

    // A child of the window, not of `F_enreg`: it starts at 1320, just where the column ends, and
    // shows or hides independently of it.
    F_ajourep = new QGroupBox(QStringLiteral("Ajout classeur"), this);
    nommer(F_ajourep, QStringLiteral("F_ajourep"));
    poser(F_ajourep, 1320, 0, 1800, 1200);
    F_ajourep->hide();
    T_ajout = new QLineEdit(QStringLiteral("xxxxxxxx"), F_ajourep);
    nommer(T_ajout, QStringLiteral("T_ajout"));
    etiqueter(T_ajout, QStringLiteral("Nom du classeur"));
    poser(T_ajout, 120, 300, 1560, 285);
    B_okajout = new QPushButton(QStringLiteral("OK"), F_ajourep);
    nommer(B_okajout, QStringLiteral("B_okajout"));
    poser(B_okajout, 120, 720, 720, 375);
    B_quitajout = new QPushButton(QStringLiteral("QUITTER"), F_ajourep);
    nommer(B_quitajout, QStringLiteral("B_quitajout"));
    poser(B_quitajout, 960, 720, 720, 375);
}

// Every handler runs through fin::garde (an end of the program stops at the edge) and
// `signaler` (an imaging or file failure is told, the window stays usable).
void Scanner::connecter() {
    // The handlers take no argument, so a value carried by the signal is dropped and the handler
    // must read it from the control. `signaler` sits inside the guard and catches `Erreur` alone;
    // anything else thrown passes through it to `fin::garde`.
    auto relier = [this](auto *source, auto signal, void (Scanner::*gestionnaire)()) {
        connect(source, signal, this, fin::garde([this, gestionnaire] {
                    signaler([this, gestionnaire] { (this->*gestionnaire)(); });
                }));
    };
    relier(B_finscan, &QPushButton::clicked, &Scanner::B_finscan_Click);
    relier(B_doc, &QPushButton::clicked, &Scanner::B_doc_Click);
    relier(B_enrsous, &QPushButton::clicked, &Scanner::B_enrsous_Click);
    relier(B_okenreg, &QPushButton::clicked, &Scanner::B_okenreg_Click);
    relier(B_enregret, &QPushButton::clicked, &Scanner::B_enregret_Click);
    relier(B_annulenregret, &QPushButton::clicked, &Scanner::B_annulenregret_Click);
    relier(B_okajout, &QPushButton::clicked, &Scanner::B_okajout_Click);
    relier(B_quitajout, &QPushButton::clicked, &Scanner::B_quitajout_Click);
    relier(B_info, &QPushButton::clicked, &Scanner::B_info_Click);
    relier(B_initzoom, &QPushButton::clicked, &Scanner::B_initzoom_Click);
    // Follows the selection rather than the click, so the arrow keys work as well. A selection
    // made by the program must go through `choisir`, which blocks this signal, or the handler runs
    // as if the user had chosen.
    relier(L_repertoire, &QListWidget::itemSelectionChanged, &Scanner::L_repertoire_Click);
    relier(A_fich, &QScrollBar::valueChanged, &Scanner::A_fich_Change);
    // Two handlers for a slider: Change when the value is settled, Scroll during a drag. While the
    // thumb is held, `value()` still gives the old value and `sliderPosition()` the new one, so a
    // handler linked to sliderMoved must not rely on `value()`.
    relier(A_compression, &QScrollBar::valueChanged, &Scanner::A_compression_Change);
    relier(A_compression, &QScrollBar::sliderMoved, &Scanner::A_compression_Scroll);
    relier(A_resize, &QScrollBar::valueChanged, &Scanner::A_resize_Change);
    relier(A_resize, &QScrollBar::sliderMoved, &Scanner::A_resize_Scroll);
    relier(A_gamma, &QScrollBar::valueChanged, &Scanner::A_gamma_Change);
    // Gamma uses one handler for both signals, so it runs throughout the drag and once more on
    // release.
    relier(A_gamma, &QScrollBar::sliderMoved, &Scanner::A_gamma_Change);
    relier(A_zoom, &QScrollBar::valueChanged, &Scanner::A_zoom_Change);
    relier(A_zoom, &QScrollBar::sliderMoved, &Scanner::A_zoom_Scroll);
    relier(B_initreglage, &QPushButton::clicked, &Scanner::B_initreglage_Click);
    relier(B_initangle, &QPushButton::clicked, &Scanner::B_initangle_Click);
    relier(B_annulreglagetot, &QPushButton::clicked, &Scanner::B_annulreglagetot_Click);
    relier(B_annuldecoupe, &QPushButton::clicked, &Scanner::B_annuldecoupe_Click);
    relier(C_decoupe, &QCheckBox::toggled, &Scanner::C_decoupe_Click);
    // The five corrections and the rotation share `corriger`, run when the value settles, and
    // `defiler`, run during the drag. This is why `A_angle` is not linked above. `op` is captured
    // by value because the loop variable is gone when the signal comes.
    for (Operation op : {Operation::Intensite, Operation::Contraste, Operation::Couleur,
                         Operation::Saturation, Operation::Nettete, Operation::Rotation}) {
        QScrollBar *a = curseurde(op);
        connect(a, &QScrollBar::valueChanged, this,
                fin::garde([this, op] { signaler([this, op] { corriger(op); }); }));
        connect(a, &QScrollBar::sliderMoved, this,
                fin::garde([this, op] { signaler([this, op] { defiler(op); }); }));
    }
    // The mouse handlers need the button, shift state and position, which `relier` would drop, so
    // they have their own link. The inner steps capture by reference and must therefore be run
    // before the call returns, as `signaler` does.
    auto souris = [this](auto signal, void (Scanner::*gestionnaire)(int, int, int, int)) {
        connect(L_photo, signal, this, [this, gestionnaire](int b, int s, int x, int y) {
            fin::executer([&] { signaler([&] { (this->*gestionnaire)(b, s, x, y); }); });
        });
    };
    souris(&ImageControl::sourisEnfoncee, &Scanner::L_photo_MouseDown);
    souris(&ImageControl::sourisDeplacee, &Scanner::L_photo_MouseMove);
    souris(&ImageControl::sourisRelachee, &Scanner::L_photo_MouseUp);
    // Tests whether the frame was built: without it the five buttons and sliders below do not
    // exist and cannot be connected.
    if (F_redeye) {
        relier(B_redeye, &QPushButton::clicked, &Scanner::B_redeye_Click);
        relier(B_appry, &QPushButton::clicked, &Scanner::B_appry_Click);
        relier(B_annry, &QPushButton::clicked, &Scanner::B_annry_Click);
        relier(B_finry, &QPushButton::clicked, &Scanner::B_finry_Click);
        // The three colours share one handler, which is not told which slider moved.
        for (QScrollBar *a : {A_rouge, A_vert, A_bleu})
            relier(a, &QScrollBar::valueChanged, &Scanner::A_rouge_Change);
    }
    L_fichret->viewport()->installEventFilter(this);
}

// --- Lists -------------------------------------------------------------------------------------

QString Scanner::texte(const QListWidget *liste) {
    // Qt can keep an item current after its selection is cleared, so both are checked. The result
    // is an empty string when nothing is chosen.
    const QListWidgetItem *e = liste->currentItem();
    return e && e->isSelected() ? e->text() : QString();
}

// Selects an item from code without running the list's handler: the blocker holds its signals back
// until the method returns. The match is on the whole text but ignores case, so "mer" finds "MER",
// and the first match wins.
void Scanner::choisir(QListWidget *liste, const QString &texte) {
    const QSignalBlocker b(liste);
    const auto trouves = liste->findItems(texte, Qt::MatchFixedString);
    // An empty or unknown text removes both the selection and the current item, after which
    // `texte` gives an empty string.
    if (texte.isEmpty() || trouves.isEmpty()) {
        liste->clearSelection();
        liste->setCurrentItem(nullptr);
        return;
    }
    liste->setCurrentItem(trouves.first());
    trouves.first()->setSelected(true);
}

// --- Paths ---------------------------------------------------------------------------------------

QString Scanner::fichiertravail(const char *nom) {
    return fichiers::joindre(repapp(), QString::fromLatin1(nom));
}

// Built from `albumcourant` at each call, so it follows a change of album. With `unitestock` "D:"
// and `nomalbum` "Ete" it gives D:\Ete\photos. `unitestock` is expected without a final backslash,
// since one is added here.
QString Scanner::dossierphotos() {
    return albumcourant.unitestock + QLatin1Char('\\') + albumcourant.nomalbum +
           QStringLiteral("\\photos");
}

// With the same album, dossier "photos" and classeur "Mer" give D:\Ete\photos\Mer.
QString Scanner::dossierclasseur(const QString &dossier, const QString &classeur) {
    return albumcourant.unitestock + QLatin1Char('\\') + albumcourant.nomalbum + QLatin1Char('\\') +
           dossier + QLatin1Char('\\') + classeur;
}

// The caller is not told whether the file went. This lets QUITTER try its second work file even
// when the first was absent.
void Scanner::killfich(const QString &chemin) {
    try {
        fichiers::Kill(chemin);
    } catch (const Erreur &) {
        // An absent file or one in use is left as it is.
    }
}

// --- Failures --------------------------------------------------------------------------------

void Scanner::signaler(const std::function<void()> &etape) {
    // Runs the step at once and turns an `Erreur` into a message. What the step had already
    // changed is not undone, and the caller cannot tell a failure from a success.
    try {
        etape();
    } catch (const Erreur &e) {
        echecimage(e);
    }
}

// A step may fail halfway, with the wait pointer on, the message up and the photo hidden. These
// are put back before the box opens, because the box waits for an answer with the window visible
// behind it.
void Scanner::echecimage(const Erreur &e) {
    qCWarning(lc) << "échec" << e.numero() << e.detail();
    pointeurNormal();
    E_message->hide();
    // The photo comes back only if it holds a picture and the window has not been unloaded in the
    // meantime.
    if (!L_photo->picture().vide() && !estDechargee())
        L_photo->show();
    QString texte = QStringLiteral("L'image n'a pas pu être traitée:\r") + e.description();
    if (!e.detail().isEmpty())
        texte += QLatin1Char('\r') + e.detail();
    MsgBox(texte, vbExclamation, QStringLiteral("ERREUR IMAGE"));
}

// --- Load, activation, unload --------------------------------------------------------------------

void Scanner::Form_Load() {
    // Called first because the sizes in `ecran` are read just below.
    dimensionecran();
    changeflag(false, false, false, false, false, false);
    // The photo zone is what remains beside the save column and above the bottom band. On a screen
    // 15360 twips wide, the column's 1320 leaves 14040.
    largzone = ecran.largtwips - twips(F_enreg).width();
    // The height stops at the top of the bottom band. On an 800-wide screen with the red-eye
    // tools, the top of `B_redeye` is used instead; its place is relative to its frame, so the two
    // tops are added. At the design places both ways give 10200.
    hautzone = ecran.largecran == 800 && B_redeye ? twips(F_redeye).y() + twips(B_redeye).y()
                                                  : twips(E_gamma).y();
    E_message->setText(QStringLiteral("Chargement en cours\nPatienter..."));
    const QString base = albumcourant.unitestock + QLatin1Char('\\') + albumcourant.nomalbum +
                         QStringLiteral("\\donnees\\") + albumcourant.nombd;
    try {
        D_photo.DatabaseName = base;
        D_photo.RecordSource =
            QStringLiteral("SELECT * FROM [photos] ORDER BY [repertoire],[fichier]");
        D_photo.Refresh();
    } catch (const Erreur &e) {
        // Without the album's database the window cannot hand a photo back: it closes at once
        // and the photo-entry window is there again.
        MsgBox(QStringLiteral("La base de données de l'album n'a pas pu être ouverte:\r") +
                   e.description() + QStringLiteral("\rL'acquisition des photos est impossible."),
               vbExclamation, QStringLiteral("BASE DE DONNEES"));
        // Cleared before the window closes, so that a late activation finds no mode and
        // `dispatcher` does nothing.
        liaisons.modeacquis.clear();
        Unload();
        // The entry window is shown only if it is already loaded. The return below skips the rest
        // of the load, which counts on an open database.
        if (formes::chargee(QStringLiteral("SAISIE")))
            formes::forme(QStringLiteral("SAISIE"))->Show();
        return;
    }
    initialzoom();
    initialangle();
    zoneimage.coupex = zoneimage.coupey = zoneimage.coupel = zoneimage.coupeh = 0;
    // Set directly as well as through the slider: the slider is built at 2, and setting a value it
    // already has emits no signal, so its handler could not be relied on to update `configprog`.
    configprog.compression = 2;
    A_compression->setValue(2);
    changeinit(false, QString());
    listerepertoire();
    liaisons.ajoutclass = false;
    L_photo->hide();
}

void Scanner::Form_Activate() {
    // An activation that comes while a scan is running (the scanner's boxes give the window
    // back) is not the user's: no second acquisition inside the first.
    if (occupe_)
        return;
    // If the value differs from the slider's, this runs `A_gamma_Change`; if it is the same,
    // nothing is emitted. The call below therefore gives the gamma to the photo in both cases.
    A_gamma->setValue(configprog.gamma);
    L_photo->imggamma(configprog.gamma);
    // On the way back from the DOC window the gamma is refreshed but the mode is not run again,
    // which would start a new scan or replace the photo in hand.
    if (liaisons.retourdoc)
        return;
    dimenreg();
    dispatcher();
}

// An empty or unknown mode does nothing, which is what `Form_Load` leaves behind after a database
// failure. In mode "scanner", each activation that gets this far starts a scan.
void Scanner::dispatcher() {
    if (liaisons.modeacquis == QLatin1String("scanner")) {
        scanning();
    } else if (liaisons.modeacquis == QLatin1String("retouche")) {
        L_repertoire->setVisible(true);
        L_fichret->setVisible(true);
        A_fich->setVisible(true);
        // The name box would lie under the photo list, which takes its place in this mode.
        autorreg(true, true, false, true);
    } else if (liaisons.modeacquis == QLatin1String("ouvrir")) {
        // With a file open, a new activation leaves the picture as it is.
        if (!etatscan.fichouvert)
            ouvrirphoto();
    }
}

// The argument is left unnamed and untouched, so this handler never alters it to hold back the
// closing.
void Scanner::Form_Unload(int &) {
    for (QWidget *c : std::initializer_list<QWidget *>{B_enrsous, B_okenreg, B_annulreglagetot,
                                                       A_zoom, E_zoom, A_angle, E_angle,
                                                       B_initangle, B_initzoom, B_info, C_decoupe})
        c->setEnabled(false);
    // Reset so that the next activation in mode "ouvrir" asks for a photo instead of keeping one
    // that is no longer there.
    etatscan.fichouvert = false;
    photoprete = false;
    zoneimage.yeuxrouges = false;
    ecrireconfiguration();
    // After QUITTER the database has already been closed once, so `Close` must accept being called
    // on a closed one.
    D_photo.Close();
}

void Scanner::ecrireconfiguration() {
    const QString fichier = paramedition().inisaisie;
    try {
        start::ecrireinisaisie(start::valeursinisaisie());
    } catch (const Erreur &e) {
        MsgBox(QStringLiteral("Le fichier de configuration ") + fichier +
                   QStringLiteral(" n'a pas pu être écrit dans le dossier du programme:\r") +
                   e.description() +
                   QStringLiteral("\rLe gamma et la compression choisis ne sont pas gardés."),
               vbExclamation, QStringLiteral("ERREUR CONFIGURATION"));
        // Leaves before the copies are refreshed: the INI just failed to be written, and copying
        // it would spread a file without the new choices.
        return;
    }
    // The album keeps copies of the program INI that the next start puts back: refreshed
    // now, the gamma and factor chosen here are still in force then.
    start::copieconfig();
}

// --- QUITTER, DOC ----------------------------------------------------------------------------

// In mode "retouche" the photo pressed last is handed back: the mode stays for the photo-entry
// window, which selects that photo and its binder once this window is gone. Otherwise there is
// nothing to take back.
void Scanner::B_finscan_Click() {
    // The work files are removed whether or not a photo is handed back.
    killfich(fichiertravail(FichierSauv));
    killfich(fichiertravail(FichierComp));
    // Both the photo and its binder are needed to find it again; if either is empty, the mode is
    // cleared as for an ordinary exit.
    const bool rendre = liaisons.modeacquis == QLatin1String("retouche") &&
                        !liaisons.fichacquis.isEmpty() && !liaisons.classacquis.isEmpty();
    if (!rendre)
        liaisons.modeacquis.clear();
    // Closed before the entry window is shown, so this window no longer holds the album's database
    // when the other takes over. `DoEvents` then lets pending events run before the windows
    // change.
    D_photo.Close();
    DoEvents();
    // The order differs on purpose. When a photo is handed back, this window goes first, since the
    // entry window makes its selection once it is gone. Otherwise the entry window is shown first,
    // so the program is not left without a window in between. In the first case `fenetreretour`
    // runs after `Unload`, and it reads no member.
    if (rendre) {
        Unload();
        formes::forme(fenetreretour())->Show();
        return;
    }
    formes::forme(fenetreretour())->Show();
    Unload();
}

QString Scanner::fenetreretour() const {
    return QStringLiteral("SAISIE");
}

void Scanner::B_doc_Click() {
    // Set before the window is shown, so the section to open is known when DOC appears.
    liaisons.rubrique = QStringLiteral("scanner");
    formes::forme(QStringLiteral("DOC"))->Show();
}

// Registers a way to make the window, not the window itself: `new Scanner` runs when the factory
// is called, and its caller receives the pointer. When `fenetresaisie` is off, nothing is
// registered here under the name "SCANNER".
void enregistrerFenetreScanner() {
    if (!paramedition().fenetresaisie)
        return;
    formes::enregistrer(QStringLiteral("SCANNER"), [] { return new Scanner; });
}

} // namespace album::scanner
