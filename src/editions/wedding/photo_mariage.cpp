// The wedding viewer window: controls, layout, start, source options, gamma bar, "TRANSFERT"
// and "QUITTER".
#include "editions/wedding/photo_mariage.h"

#include "editions/wedding/dimension.h"

#include "platform/base/erreurs.h"
#include "platform/base/vb.h"
#include "platform/controleimage/controleimage.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/calimp.h"
#include "shared/choixvisu.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/fenphotos.h"
#include "shared/formes.h"
#include "shared/inivisu.h"
#include "shared/paramedition.h"
#include "start/configfich.h"
#include "start/decouverte.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <cmath>

namespace album::mariage {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

constexpr int HauteurBas = 450;   // height of the button row (B_doc)
constexpr int LargeurBarre = 250; // width of the page bar A_photo

// Left and width of each control of the bottom row, left to right; "QUITTER" goes to the
// right edge.
struct Place {
    // Lefts and widths are in twips. The gap between "TRANSFERT", which ends at 780 + 1200 = 1980,
    // and "DIAPORAMA" at 5670 holds the source frame (2010 to 4310) and the gamma bar (4340 to
    // 5640), so widening one control means moving its neighbours.
    const char *nom;
    const char *texte;
    int gauche;
    int largeur;
};
// The order matters: construire pairs entry i with the i-th button pointer of its own list, so a
// button added or moved here must be added or moved there too.
constexpr Place Boutons[] = {
    {"B_doc", "DOC", 0, 750},
    {"B_redim", "TRANSFERT", 780, 1200},
    {"B_diapo", "DIAPORAMA", 5670, 1250},
    {"B_mosaique", "MOSAIQUE", 6950, 1250},
    {"B_desel", "DESELECT", 8230, 1150},
    {"B_envoi", "ENVOI", 9410, 1000},
};
constexpr int GaucheSource = 2010, LargeurSource = 2300;
constexpr int GaucheGamma = 4340, LargeurGamma = 1300;
constexpr int LargeurQuitter = 1100;

// The setting is kept in hundredths so that the bar can work in whole numbers: 100 is shown as
// "Gamma =1".
QString texteGamma() {
    return QStringLiteral("Gamma =") + vb::CStr(configprog.gamma / 100.0);
}

// Rounding of a Double to a whole number: halves to the even neighbour, as vb::CInt rounds.
qint32 arrondi(double v) {
    return static_cast<qint32>(std::nearbyint(v));
}

} // namespace

// Sizes are in twips, 15 to the pixel. A 1440 x 900 screen with corrhaut 0 gives largtwips 21600
// and rangee 12780: 21350 / 15 / 120 = 11.86 makes 11 columns, 12780 / 15 / 85 = 10.02 makes 10
// rows, dercase is 109 and a cell is 1941 x 1278. Rounding down keeps cells at least about 120 x
// 85 pixels; a screen 1024 wide has a fixed 10 x 8 grid instead.
Grille calculGrille(int largecran, qint32 largtwips, qint32 rangee, qint32 largbarre) {
    Grille g;
    g.largzone = largtwips - largbarre;
    g.hautzone = rangee;
    if (largecran == 1024) {
        g.nbcol = 10;
        g.nblig = 8;
    } else {
        g.nbcol = static_cast<qint32>(std::floor(g.largzone / 15.0 / 120.0));
        g.nblig = static_cast<qint32>(std::floor(g.hautzone / 15.0 / 85.0));
    }
    // At least one column and one row, even in a tiny zone: the divisions below and those of
    // dimensionecran need non-zero counts.
    g.nbcol = std::max(1, g.nbcol);
    g.nblig = std::max(1, g.nblig);
    g.dercase = g.nbcol * g.nblig - 1;
    g.largcase = arrondi(double(g.largzone) / g.nbcol);
    g.hautcase = arrondi(double(g.hautzone) / g.nblig);
    g.rapportcase = double(g.largcase) / g.hautcase;
    return g;
}

// `fichier` comes without its extension, since ".bmp" is added here, whereas photoAlbum adds
// nothing: its `relatif` must already hold the folder, the name and the extension.
QString miniatureAlbum(const QString &repertoire, const QString &fichier) {
    return albumcourant.lecteur + QStringLiteral(":\\") + albumcourant.nomalbum +
           QStringLiteral("\\miniatur\\") + repertoire + QLatin1Char('\\') + fichier +
           QStringLiteral(".bmp");
}

QString photoAlbum(const QString &relatif) {
    return albumcourant.lecteur + QStringLiteral(":\\") + albumcourant.nomalbum +
           QStringLiteral("\\photos\\") + relatif;
}

// Only the exact text "cdrom" leads to the album's drive; any other value reads the copy on C:.
// The option is looked at on each call, so a change of source takes effect at the next path built.
QString miniatureSource(const QString &repertoire, const QString &fichier) {
    if (inivisu.sourcephotos == QLatin1String("cdrom"))
        return miniatureAlbum(repertoire, fichier);
    return QStringLiteral("c:\\") + albumcourant.nomalbumc + QStringLiteral("\\miniatur\\") +
           repertoire + QLatin1Char('\\') + fichier + QStringLiteral(".bmp");
}

QString photoSource(const QString &relatif) {
    if (inivisu.sourcephotos == QLatin1String("cdrom"))
        return photoAlbum(relatif);
    return QStringLiteral("c:\\") + albumcourant.nomalbumc + QStringLiteral("\\photos\\") + relatif;
}

// The copy on C: is offered only when it holds copied photos: an empty folder left by a
// copy that could not write is no copy.
bool copieDisponible() {
    return copiePresente();
}

PhotoMariage::PhotoMariage(QWidget *parent) : Fenetre(QStringLiteral("PHOTO"), parent) {
    // Without tracking, Qt sends mouse moves only while a button is held, and survolFenetre would
    // not follow a plain hover.
    setMouseTracking(true);
    // Built before being connected: setting the ranges of the bars moves their value from 0 to 1
    // and emits valueChanged, which must not reach the handlers while the window is half made.
    construire();
    connecter();
}

PhotoMariage::~PhotoMariage() {
    // The database may already be closed by ecrireIni or Form_Unload; this covers a window
    // destroyed without passing through them.
    D_photos.Close();
}

void PhotoMariage::construire() {
    // Same order as the table Boutons, which is read with the same index.
    QPushButton **boutons[] = {&B_doc, &B_redim, &B_diapo, &B_mosaique, &B_desel, &B_envoi};
    for (size_t i = 0; i < std::size(Boutons); ++i) {
        const Place &p = Boutons[i];
        *boutons[i] =
            creer<QPushButton>(QString::fromLatin1(p.nom), p.gauche, 0, p.largeur, HauteurBas);
        (*boutons[i])->setText(QString::fromLatin1(p.texte));
    }
    B_mosaique->setEnabled(false);
    B_finapp = creer<QPushButton>(QStringLiteral("B_finapp"), 0, 0, LargeurQuitter, HauteurBas);
    B_finapp->setText(QStringLiteral("QUITTER"));
    F_photo =
        creer<QGroupBox>(QStringLiteral("F_photo"), GaucheSource, 0, LargeurSource, HauteurBas);
    // Both options are children of the frame: their places are relative to it, and Qt keeps them
    // mutually exclusive because they share that parent.
    O_cdrom = new QRadioButton(QStringLiteral("CDRom"), F_photo);
    nommer(O_cdrom, QStringLiteral("O_cdrom"));
    placer(O_cdrom, 60, 90, 1080, 300);
    O_disque = new QRadioButton(QStringLiteral("Disque"), F_photo);
    nommer(O_disque, QStringLiteral("O_disque"));
    placer(O_disque, 1170, 90, 1080, 300);
    E_gamma = creer<QLabel>(QStringLiteral("E_gamma"), GaucheGamma, 0, LargeurGamma, 225);
    E_gamma->setText(QStringLiteral("Gamma"));
    E_gamma->setAlignment(Qt::AlignCenter);
    A_gamma = creer<QScrollBar>(QStringLiteral("A_gamma"), GaucheGamma, 225, LargeurGamma, 225);
    A_gamma->setOrientation(Qt::Horizontal);
    // Hundredths, so a gamma from 0.01 to 3; a page step moves it by 0.1.
    A_gamma->setRange(1, 300);
    A_gamma->setPageStep(10);
    etiqueter(A_gamma, E_gamma);
    A_photo = creer<QScrollBar>(QStringLiteral("A_photo"), 0, 0, LargeurBarre, 1000);
    A_photo->setOrientation(Qt::Vertical);
    A_photo->setMinimum(1);
    etiqueter(A_photo, QStringLiteral("Pages de photos"));
    A_photo->hide();
    // These children receive the mouse moves over them in place of the window. Tracking makes them
    // get moves with no button held, and the filter lets eventFilter treat such a move as one over
    // the window itself.
    for (QWidget *w :
         std::initializer_list<QWidget *>{B_doc, B_redim, B_diapo, B_mosaique, B_desel, B_envoi,
                                          B_finapp, F_photo, O_cdrom, O_disque, E_gamma}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

void PhotoMariage::connecter() {
    const auto lier = [this](QPushButton *b, void (PhotoMariage::*h)()) {
        connect(b, &QPushButton::clicked, this, fin::garde([this, h] { (this->*h)(); }));
    };
    lier(B_doc, &PhotoMariage::B_doc_Click);
    lier(B_redim, &PhotoMariage::B_redim_Click);
    lier(B_diapo, &PhotoMariage::B_diapo_Click);
    lier(B_mosaique, &PhotoMariage::B_mosaique_Click);
    lier(B_desel, &PhotoMariage::B_desel_Click);
    lier(B_envoi, &PhotoMariage::B_envoi_Click);
    lier(B_finapp, &PhotoMariage::B_finapp_Click);
    // A change of source toggles both options, one off and one on; only the one switched on acts.
    // Since toggled also fires for setChecked, the choice made in initialisation passes through
    // these handlers as well.
    connect(O_cdrom, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            fin::executer([this] { O_cdrom_Click(); });
    });
    connect(O_disque, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            fin::executer([this] { O_disque_Click(); });
    });
    connect(A_gamma, &QScrollBar::valueChanged, this, fin::garde([this] { A_gamma_Change(); }));
    connect(A_photo, &QScrollBar::valueChanged, this, fin::garde([this] { A_photo_Change(); }));
}

// --- Start ------------------------------------------------------------------------------

void PhotoMariage::Form_Load() {
    // The layout is computed from the sizes in `ecran`, not from the window's own, so the window
    // is given that size before initialisation places the controls.
    setWindowState(Qt::WindowMaximized);
    Move(0, 0, ecran.largtwips, ecran.hauttwips);
    initialisation();
    albumcourant.repcourant = QDir::currentPath();
}

// The gamma bar, the database, the layout, the test of the copy on C:, the source option and
// the first list. The hard-disk road keeps its storage unit: a search of the fixed drives
// would lose a removable unit or pick another album's.
void PhotoMariage::initialisation() {
    if (!albumcourant.albumstock)
        start::rechalbum();
    // Lowered so that the valueChanged raised by setValue just below is absorbed: changegamma then
    // only raises the flag, leaving the stored gamma as it is. The label is therefore set here
    // directly, and the cells take their gamma in dimensionecran.
    fenphotos.diapoencours = false;
    E_gamma->setText(texteGamma());
    // Only the bar's position is clamped; a setting outside 1 to 300 stays as read in configprog.
    A_gamma->setValue(std::clamp(configprog.gamma, 1, 300));
    D_photos.DatabaseName = albumcourant.chembd;
    dimensionecran();
    pagevalide = true;
    // With no copy on C: the CD is forced, whatever the settings said. The change is made in
    // inivisu itself, so ecrireIni will save "cdrom" at closing.
    if (!copieDisponible()) {
        O_cdrom->setChecked(true);
        O_disque->setEnabled(false);
        // Set explicitly, because setChecked emits nothing when the option is already checked and
        // the handler would then not run.
        inivisu.sourcephotos = QStringLiteral("cdrom");
        albumcourant.photosc = false;
        cadreactif = true;
        recherche();
        return;
    }
    O_disque->setEnabled(true);
    if (inivisu.sourcephotos == QLatin1String("cdrom"))
        O_cdrom->setChecked(true);
    else if (inivisu.sourcephotos == QLatin1String("disque"))
        O_disque->setChecked(true);
    // The list comes last on both branches: recherche starts once the database name, the grid and
    // the source are settled.
    albumcourant.photosc = true;
    cadreactif = true;
    recherche();
}

// The button row at the bottom, the page bar at the right edge, the grid of cells above.
void PhotoMariage::dimensionecran() {
    // Top of the button row, and also the height left for the grid. A screen 11520 twips high with
    // corrhaut 0 gives 11520 - 450 - 270 = 10800.
    const int rangee = ecran.hauttwips - HauteurBas - 270 - ecran.corrhaut;
    for (QWidget *w : std::initializer_list<QWidget *>{B_doc, B_redim, B_diapo, B_mosaique, B_desel,
                                                       B_envoi, F_photo}) {
        // Only the top changes. Left and size are read back from the widget in pixels and
        // converted, as placer takes twips.
        placer(w, twips(w->x()), rangee, twips(w->width()), twips(w->height()));
    }
    placer(E_gamma, GaucheGamma, rangee, LargeurGamma, 225);
    placer(A_gamma, GaucheGamma, rangee + 225, LargeurGamma, 225);
    placer(B_finapp, ecran.largtwips - LargeurQuitter, rangee, LargeurQuitter, HauteurBas);
    placer(A_photo, ecran.largtwips - LargeurBarre, 0, LargeurBarre, rangee);
    grille = calculGrille(ecran.largecran, ecran.largtwips, rangee, LargeurBarre);
    // Row 1 receives the tops and row 2 the lefts of the cells, both indexed by cell number.
    for (auto &ligne : cellules)
        ligne = QVector<qint32>(grille.dercase + 1, 0);
    // Cells run left to right, then down: with 11 columns, cell 23 is in row 2, column 1, both
    // counted from 0. Each place is rounded from the exact quotient, so errors do not add up: in a
    // zone 21350 wide, column 10 starts at 19409, where ten rounded widths of 1941 would give
    // 19410.
    for (int j = 0; j <= grille.dercase; ++j) {
        cellules[1][j] = static_cast<qint32>(std::nearbyint(
            std::floor(double(j) / grille.nbcol) * (double(grille.hautzone) / grille.nblig)));
        cellules[2][j] = static_cast<qint32>(
            std::nearbyint((double(grille.largzone) / grille.nbcol) * (j % grille.nbcol)));
    }
    // The controls are made once: the grid does not change while the window lives.
    while (L_photo.size() <= grille.dercase) {
        // The number of the new cell is its index in L_photo; the connections below capture it by
        // value, so the order of that list must not change afterwards.
        const int j = static_cast<int>(L_photo.size());
        auto *c = creer<ImageControl>(QStringLiteral("L_photo(%1)").arg(j), cellules[2][j],
                                      cellules[1][j], grille.largcase, grille.hautcase);
        etiqueter(c, QStringLiteral("Miniature %1").arg(j + 1));
        c->setMouseTracking(true);
        connect(c, &ImageControl::clic, this,
                [this, j] { fin::executer([this, j] { L_photo_Click(j); }); });
        // Hover counts only with no button down; a drag over the thumbnails is ignored here.
        connect(c, &ImageControl::sourisDeplacee, this, [this, j](int b, int, int, int) {
            if (b == 0)
                fin::executer([this, j] { L_photo_MouseMove(j); });
        });
        connect(c, &ImageControl::sourisRelachee, this, [this, j](int b, int, int, int) {
            fin::executer([this, j, b] { L_photo_MouseUp(j, b); });
        });
        L_photo << c;
    }
    for (int j = 0; j <= grille.dercase; ++j) {
        L_photo[j]->imggamma(configprog.gamma);
        L_photo[j]->show();
    }
}

// --- Source ------------------------------------------------------------------------------

void PhotoMariage::O_cdrom_Click() {
    // Only the setting changes: the page on display is not read again here.
    inivisu.sourcephotos = QStringLiteral("cdrom");
}

void PhotoMariage::O_disque_Click() {
    inivisu.sourcephotos = QStringLiteral("disque");
}

// --- Gamma --------------------------------------------------------------------------------

void PhotoMariage::A_gamma_Change() {
    // The cells take the new gamma first, then the frames are drawn again over them, and only if
    // something is selected.
    changegamma();
    if (nbselect > 0)
        tracecadre();
}

void PhotoMariage::changegamma() {
    // The first change after initialisation lowered the flag finds it down and only raises it.
    // Later changes store the gamma, refresh the label and pass it to the cells; the test on
    // L_photo.size() covers a bar moved before the cells exist.
    if (fenphotos.diapoencours) {
        configprog.gamma = A_gamma->value();
        E_gamma->setText(texteGamma());
        for (int j = 0; j <= grille.dercase && j < L_photo.size(); ++j)
            L_photo[j]->imggamma(configprog.gamma);
    }
    fenphotos.diapoencours = true;
}

// --- TRANSFERT, QUITTER ---------------------------------------------------------------------

void PhotoMariage::B_redim_Click() {
    formes::forme(QStringLiteral("Dimension"))->Show();
}

// `mariage.ini` in the 19-line layout, the gamma with its leading blank; then its copies on the
// hard-disk road. A file that cannot be written is told; the window closes all the same.
void PhotoMariage::ecrireIni() {
    // Starts from the values common to the album settings and replaces those the viewer holds, so
    // the other lines of the file keep what valeursinialbum supplies.
    start::ValeursIniAlbum v = start::valeursinialbum();
    v.gamma = vb::Str(configprog.gamma);
    v.modeaccueil = inivisu.modeaccueil;
    v.sourcephotos = inivisu.sourcephotos;
    v.modediapo = inivisu.modediapo;
    v.deltah = calimp.deltah;
    v.deltav = calimp.deltav;
    const QString ini = fichiers::joindre(albumcourant.repapp, paramedition().inialbum);
    QStringList echecs;
    try {
        fichiers::ecrireTexte(ini, start::texteinialbum(v));
    } catch (const Erreur &e) {
        qCWarning(lc) << "mariage.ini" << e.what();
        echecs << ini;
    }
    fichiers::Close();
    D_photos.Close();
    // Copies are made only from a file just written: after a failure above, they would spread the
    // older settings. visuactive must still be true, and Form_Unload clears it, so this has to run
    // before the window is unloaded.
    if (echecs.isEmpty() && albumcourant.albumstock && !albumcourant.unitestock.isEmpty() &&
        albumcourant.visuactive) {
        const QString copie = paramedition().copieinialbum;
        QStringList cibles = {
            albumcourant.unitestock + QLatin1Char('\\') + albumcourant.nomalbum +
                QLatin1Char('\\') + copie,
            fichiers::joindre(albumcourant.repapp,
                              albumcourant.nomalbum + paramedition().extinialbum)};
        // The setting "oui" adds a third copy, in the album's folder on C:.
        if (configprog.sauvegarde == QLatin1String("oui"))
            cibles << QStringLiteral("c:\\") + albumcourant.nomalbum + QLatin1Char('\\') + copie;
        // Each target is tried on its own, so one that is full or absent does not deprive the
        // others; the failures are gathered for a single message.
        for (const QString &c : cibles) {
            try {
                fichiers::FileCopy(ini, c);
            } catch (const Erreur &e) {
                qCWarning(lc) << "copie" << c << e.what();
                echecs << c;
            }
        }
    }
    if (!echecs.isEmpty())
        MsgBox(QStringLiteral("Les réglages de la visualisation n'ont pas pu être enregistrés "
                              "dans:\r") +
                   echecs.join(QLatin1Char('\r')),
               vbExclamation, QStringLiteral("ENREGISTREMENT DES REGLAGES"));
}

void PhotoMariage::B_finapp_Click() {
    // Settings first: Unload leads to Form_Unload, which clears visuactive and may end the
    // program.
    ecrireIni();
    Unload();
}

// --- Window -------------------------------------------------------------------------------

void PhotoMariage::Form_Activate() {
    // Brings the bar in line with a gamma changed while another window was active. If the value
    // differs, valueChanged carries it on to the label and the cells; if not, nothing is redrawn.
    A_gamma->setValue(std::clamp(configprog.gamma, 1, 300));
    if (choixvisu.boutondroit)
        tracecadre();
    formes::decharger(QStringLiteral("Chargement"));
}

// The cancel argument is left untouched, so this handler does not refuse the closing.
void PhotoMariage::Form_Unload(int &) {
    formes::decharger(QStringLiteral("Chargement"));
    cadreactif = false;
    albumcourant.visuactive = false;
    D_photos.Close();
    // Off the hard-disk road the viewer is the whole program, so closing it ends the run; on that
    // road only this window goes. The program folder passes through fichiers::hote because QDir
    // needs a host path.
    if (!albumcourant.albumstock) {
        QDir::setCurrent(fichiers::hote(albumcourant.repapp));
        terminer();
    }
}

void PhotoMariage::survolFenetre() {
    // Reached from the window's own moves and from those filtered on the bottom controls: the
    // thumbnail hovered before is forgotten and the caption returns to the general title.
    survol = 9999;
    setCaption(titre());
}

void PhotoMariage::mouseMoveEvent(QMouseEvent *e) {
    Fenetre::mouseMoveEvent(e);
    fin::executer([this] { survolFenetre(); });
}

void PhotoMariage::mouseReleaseEvent(QMouseEvent *e) {
    Fenetre::mouseReleaseEvent(e);
    // Button codes in the Visual Basic manner: 1 left, 2 right, and 4 for any other button.
    const int bouton = e->button() == Qt::RightButton ? 2 : e->button() == Qt::LeftButton ? 1 : 4;
    fin::executer([this, bouton] { Form_MouseUp(bouton); });
}

bool PhotoMariage::eventFilter(QObject *o, QEvent *e) {
    if (e->type() == QEvent::MouseMove)
        fin::executer([this] { survolFenetre(); });
    // The move is only observed: the base class decides whether the event goes on, so buttons and
    // options keep reacting as usual.
    return Fenetre::eventFilter(o, e);
}

} // namespace album::mariage
