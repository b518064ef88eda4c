// The search window: controls, layout, handlers, the information box and QUITTER.
#include "viewer/photo.h"

#include "viewer/disques.h"
#include "viewer/editionvisu.h"

#include "platform/base/erreurs.h"
#include "platform/base/vb.h"
#include "platform/controleimage/controleimage.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "platform/grille/grille.h"
#include "shared/albumcourant.h"
#include "shared/authenticite.h"
#include "shared/basealbum.h"
#include "shared/calimp.h"
#include "shared/choixvisu.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/gravureencours.h"
#include "shared/inivisu.h"
#include "shared/liaisons.h"
#include "shared/paramedition.h"
#include "start/configfich.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QListWidget>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>

namespace album::viewer {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

// Designed sizes, twips.
constexpr int HauteurBas = 540; // bottom row: buttons and the two option frames
constexpr int HauteurTri = 975; // the sort frame and its row
constexpr int ColonneListe = 2025;

// Left and width of each control of the bottom row, left to right; `B_finapp` reaches the
// right edge.
struct Place {
    // The name is read as Latin-1 and the caption as UTF-8 in creerBas, so an accent may stand
    // only in the caption.
    const char *nom;
    const char *legende;
    int gauche;
    int largeur;
};
// Each left edge is the previous left plus its width: 3360 + 900 = 4260 for B_diapo. The row goes
// on in GaucheMode, 5520 + 1200 = 6720, so changing one width moves everything after it. The order
// must match the array of members in creerBas, which pairs the two by index.
constexpr Place boutonsBas[] = {
    {"B_person", "PERSONNAGES", 0, 1320}, {"B_config", "CONFIGURATION", 1320, 1320},
    {"B_doc", "DOC", 2640, 720},          {"B_envoi", "ENVOI", 3360, 900},
    {"B_diapo", "DIAPORAMA", 4260, 1260}, {"B_mosaique", "MOSAIQUE", 5520, 1200},
};
constexpr int GaucheMode = 6720, LargeurMode = 2160;
constexpr int GaucheEspace = 8880, LargeurEspace = 2220;
constexpr int GaucheQuitter = 11100;
// The sort row closes up in the same way: 4200, then 4200 + 4800 = 9000, then 9000 + 1500 = 10500,
// where B_recherche starts.
constexpr int GaucheTri = 0, LargeurTriFrame = 4200;
constexpr int GaucheAnn = 4200, LargeurAnn = 4800;
constexpr int GaucheType = 9000, LargeurType = 1500;
constexpr int GaucheRecherche = 10500;

// Horizontal design sizes: the bottom rows are designed for 800 pixels and widened by a
// quarter on larger screens, where their captions need the room.
int h(int twips) {
    // 1320 becomes 1650 on a larger screen. Meant for design values only: a width read back from a
    // control has already been through here.
    return ecran.largecran == 800 ? twips : twips * 5 / 4;
}

// Runs one step and logs an Erreur instead of letting it out, so that the caller's next steps
// still run. An exception of another type is not caught.
void passer(const std::function<void()> &f) {
    try {
        f();
    } catch (const Erreur &e) {
        qCInfo(lc) << "passé:" << e.description() << e.detail();
    }
}

} // namespace

// Click needs the left button to be released inside the label, so the user can cancel by dragging
// off it before letting go.
void EtiquetteCliquable::mouseReleaseEvent(QMouseEvent *e) {
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit Click();
}

// The controls are created before connecter, which needs their pointers. Values set during
// creation therefore reach none of the handlers connected there.
Photo::Photo(QWidget *parent) : Fenetre(QStringLiteral("PHOTO"), parent) {
    setCaption(editionvisu().legendefenetre);
    creerControles();
    connecter();
}

// The result is closed before D_photos, the order that Form_Unload and B_finapp_Click keep too.
Photo::~Photo() {
    resultat_.Close();
    D_photos.Close();
}

// The grid and its paging bar get provisional places here; dimensionecran sets the real ones from
// the screen size.
void Photo::creerControles() {
    creerBas();
    creerCriteres();
    creerListes();
    G_photo = creer<Grille>(QStringLiteral("G_photo"), 0, 0, 7995, 3 * LigneGrille);
    etiqueter(G_photo, QStringLiteral("Photos trouvées"));
    // One page at a time: the paging bar scrolls, never the grid.
    G_photo->setCols(13);
    G_photo->setFixedCols(0);
    G_photo->setScrollBars(Grille::flexScrollBarNone);
    G_photo->setFrameShape(QFrame::NoFrame);
    G_photo->viewport()->setMouseTracking(true);
    // The keyboard pages with the bar; the grid takes no focus (nor a current cell drawn).
    G_photo->setFocusPolicy(Qt::NoFocus);
    A_photo = creer<QScrollBar>(QStringLiteral("A_photo"), 0, 0, LargeurBarre, 3000);
    A_photo->setOrientation(Qt::Vertical);
    etiqueter(A_photo, QStringLiteral("Pages"));
    // A range of 1 to 1 is a single page, so the bar has nothing to scroll yet.
    A_photo->setMinimum(1);
    A_photo->setMaximum(1);
    // Cell 0 exists from the start and creerVignettes adds the others. Since dercase is at least
    // 0, cell 0 also survives when that method trims the list.
    auto *l0 = creer<ImageControl>(QStringLiteral("L_photo"), 0, 0, 1500, 1000);
    l0->setProperty("index", 0);
    l0->hide();
    L_photo = {l0};
    for (int n = 0; n < 7; ++n) {
        P_apercu[n] = creer<ImageControl>(QStringLiteral("P_apercu"), 0, 0, 1500, 1500);
        P_apercu[n]->setProperty("index", n);
        etiqueter(P_apercu[n], QStringLiteral("Aperçu %1").arg(n));
        P_apercu[n]->hide();
    }
}

void Photo::creerBas() {
    // Addresses of the members, in the order of boutonsBas, so the loop can fill each one. A new
    // button must go into both arrays at the same place, and the count of 6 must follow.
    QPushButton **boutons[] = {&B_person, &B_config, &B_doc, &B_envoi, &B_diapo, &B_mosaique};
    for (int i = 0; i < 6; ++i) {
        const Place &p = boutonsBas[i];
        *boutons[i] = creer<QPushButton>(QString::fromLatin1(p.nom), h(p.gauche), 0, h(p.largeur),
                                         HauteurBas);
        (*boutons[i])->setText(QString::fromUtf8(p.legende));
    }
    // Hidden rather than left out when the edition has no types, so connecter and dimensionecran
    // can use the pointer in both editions. F_type is treated the same way in creerCriteres.
    B_person->setVisible(editionvisu().types);
    B_diapo->setEnabled(false);
    B_mosaique->setEnabled(false);
    F_mode =
        creer<QGroupBox>(QStringLiteral("F_mode"), h(GaucheMode), 0, h(LargeurMode), HauteurBas);
    F_mode->setTitle(QStringLiteral("Mode"));
    // Radio buttons exclude each other among those of one parent. A frame of its own for each pair
    // keeps the display mode and the search space independent.
    O_donn = new QRadioButton(QStringLiteral("Tableau"), F_mode);
    O_miniat = new QRadioButton(QStringLiteral("Miniatures"), F_mode);
    nommer(O_donn, QStringLiteral("O_donn"));
    nommer(O_miniat, QStringLiteral("O_miniat"));
    placer(O_donn, h(60), 240, h(900), 270);
    placer(O_miniat, h(960), 240, h(1150), 270);
    F_recherche = creer<QGroupBox>(QStringLiteral("F_recherche"), h(GaucheEspace), 0,
                                   h(LargeurEspace), HauteurBas);
    F_recherche->setTitle(QStringLiteral("Espace de recherche"));
    O_rechtot = new QRadioButton(QStringLiteral("Total"), F_recherche);
    O_rechdisk = new QRadioButton(QStringLiteral("Disque"), F_recherche);
    nommer(O_rechtot, QStringLiteral("O_rechtot"));
    nommer(O_rechdisk, QStringLiteral("O_rechdisk"));
    placer(O_rechtot, h(60), 240, h(750), 270);
    placer(O_rechdisk, h(810), 240, h(1380), 270);
    B_finapp =
        creer<QPushButton>(QStringLiteral("B_finapp"), h(GaucheQuitter), 0, h(900), HauteurBas);
    B_finapp->setText(QStringLiteral("QUITTER"));
}

void Photo::creerCriteres() {
    const EditionVisu &e = editionvisu();
    F_tri =
        creer<QGroupBox>(QStringLiteral("F_tri"), h(GaucheTri), 0, h(LargeurTriFrame), HauteurTri);
    F_tri->setTitle(QStringLiteral("Trier par"));
    // Three options to a row: i = 4 gives column 1 of row 1, at h(1440) and 240 + 330 = 570.
    for (int i = 0; i < e.tris.size(); ++i) {
        auto *o = new QRadioButton(e.tris[i].legende, F_tri);
        nommer(o, e.tris[i].option);
        placer(o, h(60 + (i % 3) * 1380), 240 + (i / 3) * 330, h(1350), 300);
        // Filed under the option name, the form in which tridefaut refers to a sort option.
        O_tri[e.tris[i].option] = o;
    }
    F_ann = creer<QGroupBox>(QStringLiteral("F_ann"), h(GaucheAnn), 0, h(LargeurAnn), HauteurTri);
    F_ann->setTitle(QStringLiteral("Années"));
    // Builds one line of the year frame and hands the three controls back through its reference
    // parameters. The two calls put the lines at 240 and 600; the second ends at 900, inside the
    // 975 of HauteurTri.
    const auto ligneAnnee = [&](const QString &texte, const QString &nomE, const QString &nomA,
                                int haut, QLabel *&fixe, EtiquetteCliquable *&annee,
                                QScrollBar *&barre) {
        fixe = new QLabel(texte, F_ann);
        placer(fixe, h(60), haut, h(600), 300);
        annee = new EtiquetteCliquable(F_ann);
        nommer(annee, nomE);
        placer(annee, h(660), haut, h(600), 300);
        barre = new QScrollBar(Qt::Horizontal, F_ann);
        nommer(barre, nomA);
        placer(barre, h(1290), haut + 30, h(3420), 240);
        barre->setSingleStep(1);
        barre->setPageStep(10);
        etiqueter(barre, texte);
    };
    ligneAnnee(QStringLiteral("Entre:"), QStringLiteral("E_annee"), QStringLiteral("A_annee"), 240,
               E_entre, E_annee, A_annee);
    ligneAnnee(QStringLiteral("et:"), QStringLiteral("E_anneesup"), QStringLiteral("A_anneesup"),
               600, E_et, E_anneesup, A_anneesup);
    nommer(E_entre, QStringLiteral("E_entre"));
    nommer(E_et, QStringLiteral("E_et"));
    F_type =
        creer<QGroupBox>(QStringLiteral("F_type"), h(GaucheType), 0, h(LargeurType), HauteurTri);
    F_type->setTitle(QStringLiteral("Type"));
    // Names and captions in the order of the members in cases, paired by index. The captions carry
    // accents and are read as UTF-8.
    const char *types[][2] = {{"C_photo", "Photos"}, {"C_video", "Vidéos"}, {"C_cinema", "Cinéma"}};
    QCheckBox **cases[] = {&C_photo, &C_video, &C_cinema};
    for (int i = 0; i < 3; ++i) {
        *cases[i] = new QCheckBox(QString::fromUtf8(types[i][1]), F_type);
        nommer(*cases[i], QString::fromLatin1(types[i][0]));
        placer(*cases[i], h(60), 200 + i * 250, h(1400), 250);
    }
    C_photo->setChecked(true);
    F_type->setVisible(e.types);
    B_recherche = creer<QPushButton>(QStringLiteral("B_recherche"), h(GaucheRecherche), 0, h(1500),
                                     HauteurTri);
    B_recherche->setText(QStringLiteral("RECHERCHE"));
}

void Photo::creerListes() {
    const EditionVisu &e = editionvisu();
    // A list and its label share the index i, which connecter passes on to the handlers and the
    // layout methods use to line them up. The sizes given here last until listesDisposition runs.
    for (int i = 0; i < 3; ++i) {
        const ListeVisu &lv = e.listes[i];
        etiquettes[i] = new EtiquetteCliquable(lv.legende, this);
        nommer(etiquettes[i], lv.etiquette);
        etiquettes[i]->setAlignment(Qt::AlignCenter);
        etiquettes[i]->setFrameShape(QFrame::Box);
        listes[i] = creer<QListWidget>(lv.liste, 0, 0, 2000, 2000);
        // In this mode a plain click switches one entry on or off, so several values can be chosen
        // in a list without a modifier key.
        listes[i]->setSelectionMode(QAbstractItemView::MultiSelection);
        etiqueter(listes[i], etiquettes[i]);
    }
}

// The handlers connected here go through fin::garde, or through fin::executer where the slot first
// needs the signal's own argument. A new connection should keep to this, so that no handler runs
// outside them.
void Photo::connecter() {
    connect(B_finapp, &QPushButton::clicked, this, fin::garde([this] { B_finapp_Click(); }));
    connect(B_config, &QPushButton::clicked, this, fin::garde([this] { B_config_Click(); }));
    connect(B_recherche, &QPushButton::clicked, this, fin::garde([this] { recherche(); }));
    connect(B_doc, &QPushButton::clicked, this, fin::garde([] {
                // Set before Show, so that the section is already in place when the window opens.
                // ENVOI below is opened in the same order.
                liaisons.rubrique = QStringLiteral("selection");
                formes::forme(QStringLiteral("DOC"))->Show();
            }));
    connect(B_envoi, &QPushButton::clicked, this, fin::garde([] {
                liaisons.rubrique = QStringLiteral("envoi");
                formes::forme(QStringLiteral("ENVOI"))->Show();
            }));
    connect(B_person, &QPushButton::clicked, this,
            fin::garde([] { formes::forme(QStringLiteral("PERSON"))->Show(); }));
    connect(B_mosaique, &QPushButton::clicked, this, fin::garde([this] {
                if (nbchoix > 0)
                    formes::forme(QStringLiteral("AFFICH"))->Show();
            }));
    connect(A_annee, &QScrollBar::valueChanged, this, fin::garde([this] { A_annee_Change(); }));
    connect(A_anneesup, &QScrollBar::valueChanged, this,
            fin::garde([this] { A_anneesup_Change(); }));
    connect(E_annee, &EtiquetteCliquable::Click, this, fin::garde([this] { E_annee_Click(); }));
    connect(E_anneesup, &EtiquetteCliquable::Click, this, fin::garde([this] { E_annee_Click(); }));
    for (int i = 0; i < 3; ++i) {
        // The index is captured by value, because the slot is called long after the loop variable
        // is gone.
        connect(listes[i], &QListWidget::itemSelectionChanged, this,
                fin::garde([this, i] { liste_Click(i); }));
        connect(listes[i], &QListWidget::itemDoubleClicked, this, [this, i](QListWidgetItem *item) {
            // The item is turned into its row number at once, so the handler does not depend on
            // the item pointer.
            const int ligne = listes[i]->row(item);
            fin::executer([&] { liste_DblClick(i, ligne); });
        });
        connect(etiquettes[i], &EtiquetteCliquable::Click, this,
                fin::garde([this, i] { etiquette_Click(i); }));
    }
    // An option's Click comes when the user selects it (or the program does): its `toggled`
    // on.
    for (QRadioButton *o : std::as_const(O_tri))
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            // A change of option sends toggled twice, off for the old button and on for the new
            // one. Without this test the handler would run twice for one click.
            if (on)
                fin::executer([this] { tri_Click(); });
        });
    for (QRadioButton *o : {O_rechtot, O_rechdisk})
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                fin::executer([this] { espace_Click(); });
        });
    connecterPages();
    suivreSouris();
}

void Photo::Form_Load() {
    Move(0, 0, ecran.largtwips, ecran.hauttwips);
    setWindowState(windowState() | Qt::WindowMaximized);
    initialisation();
    // Read after initialisation, so that a change of folder made there is the one recorded.
    albumcourant.repcourant = QDir::currentPath();
}

void Photo::Form_Activate() {
    formes::decharger(QStringLiteral("DOC"));
    // An initialised window only takes the current gamma again, so that a change of the setting
    // shows on its thumbnails. Form_Unload clears initfait, which makes a later activation go
    // through initialisation.
    if (liaisons.initfait) {
        for (ImageControl *c : std::as_const(L_photo))
            c->imggamma(configprog.gamma);
    } else {
        initialisation();
    }
    tracecadre();
    // Ranks count from 1, so each activation goes back to the first photo of the result.
    choixvisu.rangphoto = 1;
    formes::decharger(QStringLiteral("Chargement"));
}

void Photo::Form_Unload(int &cancel) {
    // The test comes before anything is closed, so a refused unload leaves the window with its
    // result and database still open.
    if (gravureencours::refuser()) { // closing the viewer would end or abandon a burn
        cancel = 1;
        return;
    }
    formes::decharger(QStringLiteral("PERSON"));
    formes::decharger(QStringLiteral("Chargement"));
    resultat_.Close();
    D_photos.Close();
    liaisons.initfait = false;
    albumcourant.visuactive = false;
    // With albumstock set, closing this window does not end the program, and the current folder is
    // left alone. Otherwise the folder goes back to repapp before terminer.
    if (!albumcourant.albumstock) {
        QDir::setCurrent(fichiers::hote(albumcourant.repapp));
        terminer();
    }
}

// --- Layout ------------------------------------------------------------------------------

void Photo::dimensionecran() {
    // Done only while visuactive is false: a value that verifier refuses leads to terminer.
    if (!albumcourant.visuactive) {
        const QVariant valeur = basealbum::valeurAuthenticite(D_photos.Database());
        if (!authenticite::verifier(valeur, albumcourant.longsign, albumcourant.sommesign))
            terminer();
    }
    const int L = ecran.largtwips;
    // The layout is worked out from the bottom up. With a screen 9000 twips high and corrhaut at
    // 0, this row starts at 9000 - 270 - 540 = 8190 and the sort row at 8190 - 975 = 7215.
    const int basHaut = ecran.hauttwips - 270 - ecran.corrhaut - HauteurBas;
    // Only the top and height are set. Left and width are read back from the controls, where h has
    // already been applied, so applying it again would widen them twice. The casts give the list a
    // single element type, which the loop needs.
    for (QWidget *w : {static_cast<QWidget *>(B_person), static_cast<QWidget *>(B_config),
                       static_cast<QWidget *>(B_doc), static_cast<QWidget *>(B_envoi),
                       static_cast<QWidget *>(B_diapo), static_cast<QWidget *>(B_mosaique),
                       static_cast<QWidget *>(F_mode), static_cast<QWidget *>(F_recherche)})
        placer(w, twips(w->x()), basHaut, twips(w->width()), HauteurBas);
    placer(B_finapp, h(GaucheQuitter), basHaut, L - h(GaucheQuitter), HauteurBas);
    const int triHaut = basHaut - HauteurTri;
    for (QWidget *w : {static_cast<QWidget *>(F_tri), static_cast<QWidget *>(F_ann),
                       static_cast<QWidget *>(F_type)})
        placer(w, twips(w->x()), triHaut, twips(w->width()), HauteurTri);
    placer(B_recherche, h(GaucheRecherche), triHaut, L - h(GaucheRecherche), HauteurTri);
    dispo_.largeurzone = L - LargeurBarre;
    const bool petit = ecran.largecran == 800 || ecran.largecran == 1024;
    dispo_.rangsgrille = petit ? 3 : 2;
    // Must come after F_tri is placed, since hauteurliste stands the lists on it. It must also
    // come before the lines below, which read the tops of the labels it sets.
    listesDisposition();
    // The thumbnails take the height between the grid's rows and the labels of the lists.
    dispo_.hauteurzone = twips(etiquettes[0]->y()) - dispo_.rangsgrille * LigneGrille;
    if (petit) {
        dispo_.nbcolonnes = 10;
        dispo_.rangees = 4;
        dispo_.largeurtable = editionvisu().largeurtable;
    } else {
        // Cells of about 120 by 85 pixels, at 15 twips to the pixel: a zone 18900 twips wide gives
        // 18900 / 15 / 120 = 10 columns. The minimum of 1 keeps the divisions below from dividing
        // by zero.
        dispo_.nbcolonnes = std::max(1, dispo_.largeurzone / 15 / 120);
        dispo_.rangees = std::max(1, dispo_.hauteurzone / 15 / 85);
        // 8220 twips at 1280 pixels, and 15 more for each further pixel: a 1600-pixel screen gives
        // 4800 + 8220 = 13020.
        dispo_.largeurtable = (ecran.largecran - 1280) * 15 + 8220;
    }
    // The index of the last cell, not a count: 10 columns by 4 rows give 39.
    dispo_.dercase = dispo_.nbcolonnes * dispo_.rangees - 1;
    dispo_.largcase = qRound(static_cast<double>(dispo_.largeurzone) / dispo_.nbcolonnes);
    dispo_.hautcase = qRound(static_cast<double>(dispo_.hauteurzone) / dispo_.rangees);
    dispo_.rapportcase = static_cast<double>(dispo_.largcase) / dispo_.hautcase;
    // One row is taken off before counting and added back in hauteurtable, so lignestable leaves
    // it out. The division drops a partial row.
    dispo_.lignestable = (twips(etiquettes[1]->y()) - LigneGrille) / LigneGrille;
    dispo_.hauteurtable = LigneGrille * (dispo_.lignestable + 1);
    placer(G_photo, 0, 0, dispo_.largeurzone, dispo_.rangsgrille * LigneGrille);
    placer(A_photo, L - LargeurBarre, 0, LargeurBarre, twips(etiquettes[0]->y()));
    // Comes last, since it needs the cell counts, the zone sizes and the final top of G_photo.
    placerCases();
}

// Heights and widths of the three lists by screen class.
void Photo::listesDisposition() {
    const EditionVisu &e = editionvisu();
    const int L = ecran.largtwips;
    // The height for screens that are neither 800 nor 1024 pixels wide; the two branches below
    // replace it.
    int hauteur = 6105;
    int largeurLieu = 0;
    int colonnesLieu = 0, colonnesEvt = 0;
    if (ecran.largecran == 800) {
        hauteur = 3180;
        largeurLieu = e.largeurlieu800;
        colonnesLieu = colonnesEvt = 2;
    } else if (ecran.largecran == 1024) {
        hauteur = 5130;
        largeurLieu = 6510;
        colonnesLieu = colonnesEvt = 3;
    } else {
        // Cuts the space right of the first list into columns of about ColonneListe. With k = 7
        // the second list gets 3 columns, 6075 twips wide, and the third gets 4, so an odd column
        // goes to the third.
        const int k = qRound(static_cast<double>(L - LargeurPersonnes) / ColonneListe);
        colonnesLieu = k / 2;
        colonnesEvt = k / 2 + k % 2;
        largeurLieu = colonnesLieu * ColonneListe;
    }
    // The top of 0 is temporary. hauteurliste reads these heights back to find the real top, and
    // largeurliste then reads the right edge of the second list to place the third. lignesDeListe
    // comes last, because ajusterColonnes measures the entries against the final sizes.
    placer(listes[0], 0, 0, LargeurPersonnes, hauteur);
    placer(listes[1], LargeurPersonnes, 0, largeurLieu, hauteur);
    hauteurliste();
    largeurliste();
    lignesDeListe(1, colonnesLieu);
    lignesDeListe(2, colonnesEvt);
}

// A list of several columns fills them top to bottom, then left to right.
void Photo::lignesDeListe(int i, int colonnes) {
    QListWidget *l = listes[i];
    l->setFlow(QListView::TopToBottom);
    l->setResizeMode(QListView::Adjust);
    // Kept because ajusterColonnes receives only the list's index and must find its column count
    // again.
    colonnesListe_[i] = std::max(1, colonnes);
    ajusterColonnes(i);
}

// Each entry of a list of several columns has a column's width. Entries that all stand in the
// first column need no other and take the list's width; otherwise an entry wider than its
// column would be cut, so the list takes the largest font, never above its own, in which every
// entry fits its column.
void Photo::ajusterColonnes(int i) {
    QListWidget *l = listes[i];
    // The list's own font is stored as a property on the first call, and each call starts from it.
    // Starting from the current font instead would leave a list small once a long content had
    // shrunk it.
    static const char *const Base = "policeAvantAjustement";
    if (!l->property(Base).isValid())
        l->setProperty(Base, l->font());
    QFont f = l->property(Base).value<QFont>();
    // A font set in points reports a pixel size of -1. The size really used is taken instead,
    // since the loop below counts down in pixels.
    if (f.pixelSize() <= 0)
        f.setPixelSize(QFontInfo(f).pixelSize());
    const int colonnes = colonnesListe_[i];
    // Entries are 16 pixels high, as in the grid size set at the end, and one row is held back: a
    // list 212 pixels high counts 212 / 16 - 1 = 12.
    const int lignes = std::max(1, l->height() / 16 - 1);
    if (colonnes <= 1 || l->count() <= lignes) {
        // An earlier call may have set columns and a smaller font for a longer content, so
        // wrapping, grid size and font are all put back.
        l->setWrapping(false);
        l->setGridSize(QSize());
        l->setFont(f);
        return;
    }
    // The width goes to twips before the division, which cuts the columns more finely than whole
    // pixels would.
    const int largeur = pixels(l->width() * 15 / colonnes) - 2;
    // The part of a column left for text, once the style's focus margin on both sides and 2 more
    // pixels are taken off.
    const int place =
        largeur - 2 * l->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l) - 2;
    int besoin = 0;
    for (int n = 0; n < l->count(); ++n)
        besoin = std::max(besoin, QFontMetrics(f).horizontalAdvance(l->item(n)->text()));
    // Goes down one pixel at a time and measures all entries again, since text widths do not
    // shrink in strict proportion. It stops at 7 pixels, whether or not the widest entry fits by
    // then.
    while (f.pixelSize() > 7 && besoin > place) {
        f.setPixelSize(f.pixelSize() - 1);
        besoin = 0;
        for (int n = 0; n < l->count(); ++n)
            besoin = std::max(besoin, QFontMetrics(f).horizontalAdvance(l->item(n)->text()));
    }
    l->setFont(f);
    l->setWrapping(true);
    l->setGridSize(QSize(largeur, 16));
}

void Photo::hauteurliste() {
    // The lists end where the sort row begins: with that row at 7215 and a height of 3180, they
    // start at 4035. All three take the height of the first list, and their labels stand one
    // LigneGrille above.
    const int haut = twips(F_tri->y()) - twips(listes[0]->height());
    const int hauteur = twips(listes[0]->height());
    for (QListWidget *l : listes)
        placer(l, twips(l->x()), haut, twips(l->width()), hauteur);
    for (int i = 0; i < 3; ++i)
        placer(etiquettes[i], twips(listes[i]->x()), haut - LigneGrille, twips(listes[i]->width()),
               LigneGrille);
}

// Gives the third list what remains to the right of the second, so rounding in the column widths
// leaves no gap at the screen edge. It copies the tops already set, so hauteurliste must have run.
void Photo::largeurliste() {
    const int haut = twips(listes[1]->y());
    const int hauteur = twips(listes[1]->height());
    const int gaucheEvt = twips(listes[1]->x()) + twips(listes[1]->width());
    placer(listes[2], gaucheEvt, haut, ecran.largtwips - gaucheEvt, hauteur);
    for (int i = 1; i < 3; ++i)
        placer(etiquettes[i], twips(listes[i]->x()), twips(etiquettes[i]->y()),
               twips(listes[i]->width()), LigneGrille);
}

void Photo::placerCases() {
    // Zeroes all seven numbers of every cell; only 1, the top, and 2, the left, are filled here.
    dispo_.cases = QVector<std::array<qint32, 7>>(dispo_.dercase + 1, std::array<qint32, 7>{});
    // The exact steps are used, not the rounded largcase and hautcase, so that rounding does not
    // add up along a row. With 1000.5 twips per column, cell 9 starts at 9005 instead of 9 * 1001
    // = 9009.
    const double pasHaut = static_cast<double>(dispo_.hauteurzone) / dispo_.rangees;
    const double pasLarg = static_cast<double>(dispo_.largeurzone) / dispo_.nbcolonnes;
    for (int s = 0; s <= dispo_.dercase; ++s) {
        // The integer division gives the row and the remainder the column: with 10 columns, cell
        // 13 is in row 1, column 3.
        dispo_.cases[s][1] = qRound(twips(G_photo->y()) + (s / dispo_.nbcolonnes) * pasHaut +
                                    dispo_.rangsgrille * LigneGrille);
        dispo_.cases[s][2] = qRound((s % dispo_.nbcolonnes) * pasLarg);
    }
}

// The thumbnail cells 1 to dercase (0 exists), placed on their cells and hidden until a page
// shows them.
void Photo::creerVignettes() {
    // Fits the number of cells to the current layout. Cells are removed and added at the end only,
    // so those that stay keep their index property and their connections.
    while (L_photo.size() > dispo_.dercase + 1)
        delete L_photo.takeLast();
    while (L_photo.size() <= dispo_.dercase) {
        auto *c = creer<ImageControl>(QStringLiteral("L_photo"), 0, 0, 1500, 1000);
        // Read before the cell is appended, when the size is still the new cell's index; after the
        // append, connecterCase needs the size less one.
        c->setProperty("index", static_cast<int>(L_photo.size()));
        etiqueter(c, QStringLiteral("Miniature %1").arg(L_photo.size()));
        c->hide();
        L_photo << c;
        connecterCase(static_cast<int>(L_photo.size()) - 1);
    }
    // Old and new cells alike are placed again, since a change of layout moves the ones that were
    // kept.
    for (int s = 0; s <= dispo_.dercase; ++s) {
        placer(L_photo[s], dispo_.cases[s][2], dispo_.cases[s][1], dispo_.largcase,
               dispo_.hautcase);
        L_photo[s]->imggamma(configprog.gamma);
    }
}

// --- Buttons -------------------------------------------------------------------------------

// The information box.
void Photo::B_config_Click() {
    const QString CR = QStringLiteral("\r");
    MsgBox(QStringLiteral("Mémoire:") +
               vb::Format(inivisu.memoire, QStringLiteral("### ### ### ###")) +
               QStringLiteral(" octets") + CR + QStringLiteral("Disque ") + albumcourant.lecteur +
               QLatin1Char(':') + CR + QStringLiteral("Ecran:") + vb::Str(ecran.largecran) +
               QStringLiteral(" x") + vb::Str(ecran.hautecran),
           vbExclamation, QStringLiteral("INFO"));
}

// QUITTER: placeholders deleted, the viewer INI written and copied, the transient column
// dropped, the window unloaded. Each step is tried on its own: a placeholder already gone or a
// missing backup folder does not keep the settings from being written.
void Photo::B_finapp_Click() {
    // Tested here as well as in Form_Unload, because the steps below delete files and would
    // already be done when the unload was refused.
    if (gravureencours::refuser())
        return;
    const ParamEdition &p = paramedition();
    // Disc numbers start at 1. A slot at 0 holds no disc, so there is no placeholder to delete for
    // it.
    for (int k = 1; k <= DisquesMax; ++k)
        if (choixvisu.disques[k] != 0)
            passer([&] {
                fichiers::Kill(
                    fichiers::joindre(albumcourant.repapp, nomPlaceholder(choixvisu.disques[k]) +
                                                               QStringLiteral(".jpg")));
            });
    passer([&] {
        fichiers::Kill(fichiers::joindre(albumcourant.repapp, QStringLiteral("errmin.jpg")));
    });
    // Starts from what valeursinialbum returns and replaces only the two offsets held in calimp.
    start::ValeursIniAlbum v = start::valeursinialbum();
    v.deltah = calimp.deltah;
    v.deltav = calimp.deltav;
    passer([&] { start::ecrireinialbum(v); });
    const QString ini = fichiers::joindre(albumcourant.repapp, p.inialbum);
    // The copies come after the INI is written, so they carry the new values. This also has to
    // happen before Unload, as Form_Unload sets visuactive to false.
    if (!albumcourant.unitestock.isEmpty() && albumcourant.visuactive) {
        const QString dossier = albumcourant.unitestock + QLatin1Char('\\') + albumcourant.nomalbum;
        passer([&] { fichiers::FileCopy(ini, dossier + QLatin1Char('\\') + p.copieinialbum); });
        passer([&] {
            fichiers::FileCopy(
                ini, fichiers::joindre(albumcourant.repapp, albumcourant.nomalbum + p.extinialbum));
        });
        if (configprog.sauvegarde == QLatin1String("oui"))
            passer([&] {
                fichiers::FileCopy(ini, QStringLiteral("C:\\") + albumcourant.nomalbum +
                                            QLatin1Char('\\') + p.copieinialbum);
            });
    }
    // Closed before supintcdromid runs, so that the search result is no longer open on the
    // database being changed.
    resultat_.Close();
    passer([&] {
        D_photos.DatabaseName = albumcourant.chembd;
        D_photos.RecordSource.clear();
        D_photos.Refresh();
        basealbum::supintcdromid(D_photos.Database());
    });
    D_photos.Close();
    // Kept last: it leads to Form_Unload, which may end the program.
    Unload();
}

} // namespace album::viewer
