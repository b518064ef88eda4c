// The photo-entry window: its controls at their design places, the layout per screen class,
// what its load and activation do, and its registration.
#include "entry/saisie.h"

#include "entry/combosimple.h"
#include "entry/etatsaisie.h"
#include "platform/base/metriques.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/authenticite.h"
#include "shared/basealbum.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/liaisons.h"
#include "shared/paramedition.h"
#include "start/classeurs.h"
#include "start/decouverte.h"
#include "start/marqueur.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOption>

#include <functional>
#include <vector>

namespace album::entry {

namespace {
Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)
}

EtatSaisie etatsaisie;

void reinitialiserEtatSaisie() {
    etatsaisie = EtatSaisie{};
}

namespace {

// Height of the bottom margin under the bottom row, twips.
constexpr int MargeBas = 270;

template <class T> T *dans(QWidget *parent, const QString &nom, int l, int t, int w, int h) {
    T *c = new T(parent);
    Fenetre::nommer(c, nom);
    Fenetre::placer(c, l, t, w, h);
    return c;
}

QRadioButton *option(QGroupBox *cadre, const QString &nom, const QString &texte, int t,
                     int largeur = 1050) {
    auto *o = dans<QRadioButton>(cadre, nom, 0, t, largeur, 195);
    o->setText(texte);
    // Opaque, so that the frame's line does not run through the
    // caption of the first option.
    o->setAutoFillBackground(true);
    return o;
}

// The caption a control shows ("" for a control without one).
QString legende(const QWidget *c) {
    if (auto *b = qobject_cast<const QAbstractButton *>(c))
        return b->text();
    if (auto *g = qobject_cast<const QGroupBox *>(c))
        return g->title();
    if (auto *e = qobject_cast<const QLabel *>(c))
        return e->text();
    return {};
}

// The room, in pixels, that a control leaves its caption once its style has drawn the frame,
// the margins and the option's indicator. An option's caption ends at its right edge, where
// the next control may start ("Enregistrer" and its OK): one pixel stays blank between them,
// or a screen font a pixel wider cuts the caption.
int placeLegende(const QWidget *c) {
    const QStyle *st = c->style();
    if (qobject_cast<const QRadioButton *>(c) || qobject_cast<const QPushButton *>(c)) {
        QStyleOptionButton opt;
        opt.initFrom(c);
        opt.text = legende(c);
        const bool option = qobject_cast<const QRadioButton *>(c);
        const auto zone = option ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents;
        return st->subElementRect(zone, &opt, c).width() - (option ? 1 : 0);
    }
    if (auto *g = qobject_cast<const QGroupBox *>(c)) {
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        opt.textAlignment = g->alignment();
        return g->width() -
               st->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g).left();
    }
    if (auto *e = qobject_cast<const QLabel *>(c))
        return e->contentsRect().width() - 2 * e->margin() - qMax(0, e->indent());
    return c->width();
}

// Width in pixels of the longest line of a caption in a font.
int largeurLegende(const QString &texte, const QFont &police) {
    const QFontMetrics fm(police);
    int l = 0;
    for (const QString &ligne : texte.split(QLatin1Char('\n')))
        l = qMax(l, fm.horizontalAdvance(ligne));
    return l;
}

// The twips of the layout suit a narrow system font; a wider font
// cuts captions such as "Enregistrer" in its 1050-twip option. A caption that does not fit
// gets its window's font narrowed (condensed down to 75 %), then smaller by one pixel at a
// time, down to 8 pixels; the control keeps its place and size. The fonts tried are numbered
// from 0 (the window's own), each narrower than the one before; the number of the first that
// fits is returned (the last one when none does).
QFont policeNumero(const QFont &base, int numero) {
    if (numero == 0)
        return base;
    constexpr int Etirements = 6; // 100, 95, ..., 75 %
    const int plus = base.pixelSize() > 0 ? base.pixelSize() : QFontInfo(base).pixelSize();
    QFont police = base;
    police.setPixelSize(plus - numero / Etirements);
    police.setStretch(100 - 5 * (numero % Etirements));
    return police;
}
int policeLegende(const QWidget *c, const QFont &base) {
    const QString texte = legende(c);
    const int place = placeLegende(c);
    const int plus = base.pixelSize() > 0 ? base.pixelSize() : QFontInfo(base).pixelSize();
    const int dernier = qMax(0, (plus - 8) * 6 + 5);
    for (int n = 0; n < dernier; ++n)
        if (largeurLegende(texte, policeNumero(base, n)) <= place)
            return n;
    return dernier;
}

} // namespace

Saisie::Saisie(QWidget *parent) : Saisie(true, parent) {}

Saisie::Saisie(bool classementphoto, QWidget *parent) : Fenetre(QStringLiteral("SAISIE"), parent) {
    // The layout in twips was designed for the small system font: 8 points at 96 dpi.
    QFont police = font();
    police.setPixelSize(11);
    setFont(police);
    construire(classementphoto);
    connecter();
    setCaption(QStringLiteral("SAISIE DES PHOTOS"));
}

Saisie::~Saisie() {
    D_photos.Close();
}

void Saisie::poser(QWidget *c, int l, int t, int w, int h) {
    geo_.insert(c, QRect(l, t, w, h));
    placer(c, l, t, w, h);
}

QRect Saisie::twips(const QWidget *c) const {
    return geo_.value(c, QRect(Fenetre::twips(c->x()), Fenetre::twips(c->y()),
                               Fenetre::twips(c->width()), Fenetre::twips(c->height())));
}

void Saisie::setLeft(QWidget *c, int v) {
    const QRect r = twips(c);
    poser(c, v, r.y(), r.width(), r.height());
}
void Saisie::setTop(QWidget *c, int v) {
    const QRect r = twips(c);
    poser(c, r.x(), v, r.width(), r.height());
}
void Saisie::setWidthT(QWidget *c, int v) {
    const QRect r = twips(c);
    poser(c, r.x(), r.y(), v, r.height());
}
void Saisie::setHeightT(QWidget *c, int v) {
    const QRect r = twips(c);
    poser(c, r.x(), r.y(), r.width(), v);
}

QLabel *Saisie::creeretiquette(const QString &nom, const QString &texte, int l, int t, int w,
                               int h) {
    auto *e = new QLabel(texte, this);
    nommer(e, nom);
    poser(e, l, t, w, h);
    return e;
}

ComboSimple *Saisie::creercombo(const QString &nom, QLabel *e, int l, int t, int w, int h) {
    auto *c = new ComboSimple(this);
    nommer(c, nom);
    poser(c, l, t, w, h);
    etiqueter(c->edit(), e);
    etiqueter(c->liste(), e);
    start::installerfiltrecar(c->edit());
    return c;
}

// Controls at their design places (twips); `dimensionecran` moves most of them at start.
void Saisie::construire(bool classementphoto) {
    auto etiquette = [this](const QString &nom, const QString &texte, int l, int t, int w, int h) {
        return creeretiquette(nom, texte, l, t, w, h);
    };
    auto liste = [this](const QString &nom, QLabel *e, int l, int t, int w, int h) {
        auto *c = new QListWidget(this);
        nommer(c, nom);
        poser(c, l, t, w, h);
        etiqueter(c, e);
        return c;
    };
    auto combo = [this](const QString &nom, QLabel *e, int l, int t, int w, int h) {
        return creercombo(nom, e, l, t, w, h);
    };
    auto bouton = [this](const QString &nom, const QString &texte, int l, int t, int w, int h) {
        auto *b = new QPushButton(texte, this);
        nommer(b, nom);
        poser(b, l, t, w, h);
        return b;
    };
    if (classementphoto) {
        E_person =
            etiquette(QStringLiteral("E_person"), QStringLiteral("Personnages"), 0, 0, 2400, 240);
        L_person = liste(QStringLiteral("L_person"), E_person, 0, 240, 2400, 4545);
        L_person->setSelectionMode(QAbstractItemView::MultiSelection);
    }
    E_lieu = etiquette(QStringLiteral("E_lieu"), QStringLiteral("Lieu"), 2400, 0, 2500, 240);
    L_lieu = combo(QStringLiteral("L_lieu"), E_lieu, 2400, 240, 2500, 6810);
    if (classementphoto) {
        E_evenement = etiquette(QStringLiteral("E_evenement"), QStringLiteral("Evènement"), 4900, 0,
                                2500, 240);
        L_evenement = combo(QStringLiteral("L_evenement"), E_evenement, 4920, 240, 2500, 6810);
    }
    E_fichier = etiquette(QStringLiteral("E_fichier"), QStringLiteral("Photo"), 7400, 0, 1320, 240);
    L_fichier = liste(QStringLiteral("L_fichier"), E_fichier, 7420, 240, 1320, 5910);
    E_repertoire =
        etiquette(QStringLiteral("E_repertoire"), QStringLiteral("Classeur"), 8700, 0, 1305, 240);
    L_repertoire = liste(QStringLiteral("L_repertoire"), E_repertoire, 8700, 240, 1305, 5910);
    E_cdrom = etiquette(QStringLiteral("E_cdrom"), QStringLiteral("Version"), 10000, 0, 1500, 240);
    T_cdrom = etiquette(QStringLiteral("T_cdrom"), {}, 10000, 240, 1500, 285);
    T_cdrom->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (classementphoto) {
        E_type = etiquette(QStringLiteral("E_type"), QStringLiteral("Type"), 10005, 525, 1500, 240);
        L_type = liste(QStringLiteral("L_type"), E_type, 10080, 765, 1500, 645);
    }
    E_info =
        etiquette(QStringLiteral("E_info"), QStringLiteral("Info Photo"), 9960, 1410, 1500, 240);
    E_compression = etiquette(QStringLiteral("E_compression"), {}, 10080, 1650, 1500, 1770);
    E_compression->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    etiqueter(E_compression, E_info);
    G_verif = creer<Grille>(QStringLiteral("G_verif"), 12120, 0, 3045, 4335);
    geo_.insert(G_verif, QRect(12120, 0, 3045, 4335));
    etiqueter(G_verif, QStringLiteral("Vérification"));
    L_photo[0] = creer<ImageControl>(QStringLiteral("L_photo(0)"), 0, 0, 1, 1);
    etiqueter(L_photo[0], QStringLiteral("Photo"));
    L_photo[0]->hide();
    G_photo = creer<Grille>(QStringLiteral("G_photo"), 0, 7160, 12025, 720);
    geo_.insert(G_photo, QRect(0, 7160, 12025, 720));
    etiqueter(G_photo, QStringLiteral("Enregistrement"));
    G_photo->hide();

    const int d = DecalageLigne, lo = LargeurOptionFonction;
    F_fonction = dans<QGroupBox>(this, QStringLiteral("F_fonction"), 0, 8040, lo + 450, 840);
    geo_.insert(F_fonction, QRect(0, 8040, lo + 450, 840));
    F_fonction->setTitle(QStringLiteral("Fonction"));
    O_modif = option(F_fonction, QStringLiteral("O_modif"), QStringLiteral("Modifier"), 195, lo);
    O_ajout = option(F_fonction, QStringLiteral("O_ajout"), QStringLiteral("Enregistrer"), 405, lo);
    O_supp = option(F_fonction, QStringLiteral("O_supp"), QStringLiteral("Supprimer"), 615, lo);
    for (QRadioButton *o : {O_modif, O_ajout, O_supp})
        o->setEnabled(false);
    B_okalbum = dans<QPushButton>(F_fonction, QStringLiteral("B_okalbum"), lo, 105, 450, 735);
    B_okalbum->setText(QStringLiteral("OK"));
    B_okalbum->setEnabled(false);
    E_annee = etiquette(QStringLiteral("E_annee"), {}, 1500 + d, 7960, 1500, 255);
    E_annee->setAutoFillBackground(true);
    A_annee = creer<QScrollBar>(QStringLiteral("A_annee"), 1500 + d, 8170, 1500, 255);
    geo_.insert(A_annee, QRect(1500 + d, 8170, 1500, 255));
    A_annee->setOrientation(Qt::Horizontal);
    etiqueter(A_annee, QStringLiteral("Année"));
    B_doc = bouton(QStringLiteral("B_doc"), QStringLiteral("DOC"), 1500 + d, 8400, 1500, 345);
    F_source = dans<QGroupBox>(this, QStringLiteral("F_source"), 3000 + d, 8040, 1500, 840);
    geo_.insert(F_source, QRect(3000 + d, 8040, 1500, 840));
    F_source->setTitle(QStringLiteral("Source"));
    O_scanner = option(F_source, QStringLiteral("O_scanner"), QStringLiteral("Scanner"), 195);
    O_ouvrir = option(F_source, QStringLiteral("O_ouvrir"), QStringLiteral("Ouvrir"), 405);
    if (classementphoto) {
        O_capture = option(F_source, QStringLiteral("O_capture"), QStringLiteral("Capturer"), 615);
        O_capture->setEnabled(false);
    }
    B_oksource = dans<QPushButton>(F_source, QStringLiteral("B_oksource"), 1050, 105, 450, 735);
    B_oksource->setText(QStringLiteral("OK"));
    B_retouche = bouton(QStringLiteral("B_retouche"), QStringLiteral("RETOUCHES"), 4500 + d, 8040,
                        1500, 420);
    B_retouche->setEnabled(false);
    B_comment =
        bouton(QStringLiteral("B_comment"), QStringLiteral("COMMENT"), 4500 + d, 8760, 1500, 420);
    B_comment->setEnabled(false);
    if (classementphoto)
        B_person = bouton(QStringLiteral("B_person"), QStringLiteral("PERSONN"), 6000 + d, 7960,
                          1500, 420);
    B_config =
        bouton(QStringLiteral("B_config"), QStringLiteral("CONFIG"), 6000 + d, 8380, 1500, 420);
    B_finsaisie =
        bouton(QStringLiteral("B_finsaisie"), QStringLiteral("QUITTER"), 7500 + d, 7960, 1230, 840);
    R_repertoire = creer<QListWidget>(QStringLiteral("R_repertoire"), 0, 0, 1, 1);
    R_fichier = creer<QListWidget>(QStringLiteral("R_fichier"), 0, 0, 1, 1);
    R_repertoire->hide();
    R_fichier->hide();
}

void Saisie::connecter() {
    auto relier = [](auto *source, auto signal, auto f) {
        QObject::connect(source, signal, source, fin::garde(f));
    };
    // The handlers that read or write the album's unit tell a unit that is not ready.
    auto relierunite = [this](auto *source, auto signal, auto f) {
        QObject::connect(source, signal, source, fin::garde([this, f] { surunite(f); }));
    };
    relier(A_annee, &QScrollBar::valueChanged, [this] { A_annee_Change(); });
    relierunite(B_comment, &QPushButton::clicked, [this] { B_comment_Click(); });
    relierunite(B_config, &QPushButton::clicked, [this] { B_config_Click(); });
    relier(B_doc, &QPushButton::clicked, [this] { B_doc_Click(); });
    QObject::connect(B_okalbum, &QPushButton::clicked, B_okalbum,
                     fin::garde([this] { surunite([this] { B_okalbum_Click(); }, true); }));
    relierunite(B_oksource, &QPushButton::clicked, [this] { B_oksource_Click(); });
    if (B_person)
        relierunite(B_person, &QPushButton::clicked, [this] { B_person_Click(); });
    relierunite(B_retouche, &QPushButton::clicked, [this] { B_retouche_Click(); });
    relier(B_finsaisie, &QPushButton::clicked, [this] { B_finsaisie_Click(); });
    for (QRadioButton *o : {O_ajout, O_modif, O_supp})
        relier(o, &QRadioButton::clicked, [this] { O_fonction_Click(); });
    // A click makes the item current before it selects it: the handlers read the selected
    // text, so they run once the selection is made.
    relierunite(L_repertoire, &QListWidget::itemSelectionChanged, [this] {
        if (!classeur().isEmpty())
            L_repertoire_Click();
    });
    // While the button is held on the photo list the pointed photo is only previewed; the
    // photo is chosen when the button is released (eventFilter). A selection made otherwise
    // (the keyboard) chooses the photo at once, whatever a lost release left behind.
    relierunite(L_fichier, &QListWidget::itemSelectionChanged, [this] {
        const bool tenu = souristenue && QGuiApplication::mouseButtons() != Qt::NoButton;
        if (!photo().isEmpty() && !pointagetenu && !tenu)
            L_fichier_Click();
    });
    if (E_person)
        E_person->installEventFilter(this);
    L_fichier->viewport()->installEventFilter(this);
    L_fichier->viewport()->setMouseTracking(true);
}

bool Saisie::eventFilter(QObject *objet, QEvent *evenement) {
    if (E_person && objet == E_person && evenement->type() == QEvent::MouseButtonPress)
        fin::executer([this] { E_person_Click(); });
    else if (objet == L_fichier->viewport())
        sourisfichier(evenement);
    return Fenetre::eventFilter(objet, evenement);
}

// The pointer on the photo list, seen before the list handles it. As with the list boxes the
// window was made for, the press selects the photo under the pointer (its click) and then
// previews it; with the button held, each photo the pointer reaches is selected and
// previewed; the release chooses the photo selected last (its click again).
// A box shown meanwhile takes the release away from the list: the press or move that showed
// it ends the hold itself, so that the options and the keyboard work again at once.
void Saisie::sourisfichier(QEvent *evenement) {
    const auto t = evenement->type();
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseMove && t != QEvent::MouseButtonRelease)
        return;
    auto *souris = static_cast<QMouseEvent *>(evenement);
    auto pointee = [this, souris] {
        QListWidgetItem *e = L_fichier->itemAt(souris->position().toPoint());
        if (e && !(e == L_fichier->currentItem() && e->isSelected()))
            L_fichier->setCurrentItem(e);
    };
    if (t == QEvent::MouseButtonPress) {
        fin::executer([this, pointee] {
            souristenue = false; // a hold a lost release left behind is over
            photoillisible.clear();
            const int boites = dialogues::nombreBoites();
            pointee();
            if (dialogues::nombreBoites() != boites)
                return; // the click of the pointed photo was answered: nothing is held
            if (photo().isEmpty())
                L_fichier_MouseDown();
            else
                surunite([this] { L_fichier_MouseDown(); });
            if (dialogues::nombreBoites() != boites)
                lachersouris();
        });
    } else if (t == QEvent::MouseMove) {
        fin::executer([this, souris, pointee] {
            if (souristenue && souris->buttons() == Qt::NoButton) {
                lachersouris(); // the release went elsewhere
                return;
            }
            const int boites = dialogues::nombreBoites();
            if (souristenue) {
                pointagetenu = true;
                pointee();
                pointagetenu = false;
                if (dialogues::nombreBoites() == boites)
                    surunite([this] { L_fichier_MouseMove(); });
            }
            if (souristenue && dialogues::nombreBoites() != boites)
                lachersouris();
        });
    } else if (souristenue && souris->buttons() == Qt::NoButton) {
        fin::executer([this] { lachersouris(); });
    }
}

// The end of a hold on the photo list: the photo reached is chosen. Its picture is not
// reported again when its preview has just been.
void Saisie::lachersouris() {
    souristenue = false;
    if (photo().isEmpty())
        L_fichier_Click();
    else
        surunite([this] { L_fichier_Click(); });
    photoillisible.clear();
}

void Saisie::Form_Load() {
    initsaisie(true);
    cadrel = leftT(G_verif) - leftT(L_fichier) - 15;
    const QWidget *dessus = dessuscadre();
    cadreh = topT(G_photo) - topT(dessus) - heightT(dessus);
    cadrey = topT(dessus) + heightT(dessus);
    cadrex = leftT(L_fichier) + 15;
    imagenreg();
    imagecapture();
    Move(0, 0, ecran.largtwips, ecran.hauttwips);
    setWindowState(windowState() | Qt::WindowMaximized);
}

const QWidget *Saisie::dessuscadre() const {
    return ecran.largecran == 800 ? static_cast<const QWidget *>(E_compression)
                                  : static_cast<const QWidget *>(L_fichier);
}

void Saisie::Form_Activate() {
    if (liaisons.ajoutclass) {
        surunite([this] {
            grilleverif();
            listerep();
        });
    }
    if (!liaisons.initfait)
        initsaisie();
    else
        L_photo[0]->imggamma(configprog.gamma);
    if (liaisons.majpers && paramedition().personnes) {
        listeperson();
        liaisons.majpers = false;
    }
    if (!liaisons.modeacquis.isEmpty())
        surunite([this] { retourscanner(); });
}

// Runs the steps of the initialisation; a storage unit that cannot be reached is asked for
// again (the failing step is retried) up to the third failure, which ends the program; any
// other failure ends the initialisation where it is, or, at load, the load itself.
void Saisie::initsaisie(bool chargement) {
    pointeurSablier();
    // The unit the menu shows is the album's, removable units included; it is looked for again
    // at every attempt, so that a unit put in place after the message is found.
    const QString connue = albumcourant.unitestock;
    std::vector<std::function<void()>> etapes{
        [this] {
            choisir(L_repertoire, {});
            choisir(L_fichier, {});
            aucuneselection();
            G_photo->setCols(13);
        },
        [connue] {
            start::rechalbumconnu(connue);
            if (albumcourant.unitestock.isEmpty())
                throw Erreur(TypeErreur::DisqueNonPret, QStringLiteral("album"));
        },
        [this] {
            O_scanner->setChecked(true);
            B_retouche->setEnabled(true);
        },
        [] { start::lectfichapp(); },
        [this] {
            T_cdrom->setText(albumcourant.numversion);
            const QString base = basealbum::cheminBase(albumcourant.unitestock,
                                                       albumcourant.nomalbum, albumcourant.nombd);
            fichiers::FileLen(base); // an unreachable unit or album folder is asked for again
            D_photos.DatabaseName = base;
            D_photos.RecordSource = QStringLiteral("photos");
            D_photos.Refresh();
        },
        [this] { dimensionecran(); },
        [this] { initialiser(); },
    };
    int echecs = 0;
    for (std::size_t i = 0; i < etapes.size();) {
        try {
            etapes[i]();
            ++i;
        } catch (const Erreur &e) {
            if (e.type() != TypeErreur::DisqueNonPret &&
                e.type() != TypeErreur::CheminIntrouvable) {
                pointeurNormal();
                if (chargement)
                    throw;
                qCWarning(lc) << "window not set up again" << e.description();
                return;
            }
            Beep();
            MsgBox(QStringLiteral("Stockage non trouvé"), vbExclamation,
                   QStringLiteral("ERREUR DISQUE"));
            if (++echecs >= 3)
                terminer();
        }
    }
    pointeurNormal();
}

// Steps 10 to 20 of the initialisation: the window's values and lists.
void Saisie::initialiser() {
    liaisons.initfait = true;
    if (O_capture)
        O_capture->setEnabled(!configprog.logcapture.isEmpty());
    if (L_type) {
        const QSignalBlocker b(L_type);
        L_type->clear();
        L_type->addItems(
            {QStringLiteral("photo"), QStringLiteral("vidéo"), QStringLiteral("cinema")});
        L_type->setCurrentRow(0);
    }
    const int debut = configprog.anneedebut == 0 ? 1900 : configprog.anneedebut;
    {
        const QSignalBlocker b(A_annee);
        A_annee->setRange(debut, qMax(debut, metriques::aujourdhui().year()));
        A_annee->setValue(debut);
    }
    A_annee_Change();
    charglistes();
    lieumemo.clear();
    evenementmemo.clear();
    persmemo.clear();
    anneememo = debut;
    typememo = QStringLiteral("photo");
    if (configprog.modephoto.isEmpty())
        configprog.modephoto = QStringLiteral("texte");
    listerep();
    colonnesgrille();
    G_verif->setCols(3);
    G_verif->setFixedCols(0);
    G_verif->setRows(qMax(2, G_verif->Rows()));
    const QStringList titres{QStringLiteral("Classeur"), QStringLiteral("Photos"),
                             QStringLiteral("Données")};
    const int largeurs[] = {990, 855, 855};
    for (int c = 0; c < 3; ++c) {
        G_verif->setTextMatrix(0, c, titres[c]);
        G_verif->setColWidth(c, largeurs[c]);
    }
    G_verif->setColAlignment(1, Grille::flexAlignRightCenter);
    G_verif->setColAlignment(2, Grille::flexAlignRightCenter);
    L_photo[0]->imggamma(configprog.gamma);
    grilleverif();
    calculphoto();
}

// The record grid's columns: headings, widths by screen class, alignments.
void Saisie::colonnesgrille() {
    G_photo->setCols(13);
    G_photo->setRows(2);
    G_photo->setFixedRows(1);
    G_photo->setFixedCols(1);
    const bool large = ecran.largecran != 800 && ecran.largecran != 1024;
    struct Colonne {
        const char *titre;
        int largeur;
        int largeurLarge;
        bool centre;
    };
    const Colonne colonnes[] = {
        {"", 0, 0, false},
        {"Classeur", 1050, 1050, false},
        {"Photo", 1050, 1050, false},
        {"Année", 795, 795, true},
        {"Lieu", 2205, 2400, false},
        {"Evènement", 2400, 2595, false},
        {"Personnages", 7995, (ecran.largecran - 1280) * 15 + 8220, false},
        {"Format(pixels)", 1245, 1245, true},
        {"Coul", 600, 600, true},
        {"Type", 900, 900, true},
        {"Version", 900, 900, true},
        {"Texte", 600, 600, false},
        {"Audio", 600, 600, false},
    };
    for (int c = 0; c < 13; ++c) {
        const Colonne &k = colonnes[c];
        G_photo->setTextMatrix(0, c, QString::fromUtf8(k.titre));
        G_photo->setColWidth(c, large ? k.largeurLarge : k.largeur);
        G_photo->setColAlignment(c, k.centre ? Grille::flexAlignCenterBottom
                                             : Grille::flexAlignLeftTop);
        G_photo->setFixedAlignment(c, c == 6 ? Grille::flexAlignLeftCenter
                                             : Grille::flexAlignCenterCenter);
    }
}

// Authenticity check, then the bottom row anchored to the screen's bottom edge and the columns
// laid out by screen class.
void Saisie::dimensionecran() {
    D_photos.RecordSource = QStringLiteral("dimensions");
    D_photos.Refresh();
    if (!authenticite::verifier(basealbum::valeurAuthenticite(D_photos.Database()),
                                albumcourant.longsign, albumcourant.sommesign))
        terminer();
    disposition();
    ajusterLegendes();
}

void Saisie::aucuneselection() {
    L_lieu->setListIndex(-1);
    L_evenement->setListIndex(-1);
}

int Saisie::hautligne() const {
    // The year's column (label, slider, DOC) ends a pixel lower than QUITTER: on a screen,
    // where the window's inside ends at the designed bottom, the row leaves room for it.
    const int colonne = heightT(E_annee) + heightT(A_annee) + heightT(B_doc);
    const int bas = surEcran() ? std::max(heightT(B_finsaisie), colonne) : heightT(B_finsaisie);
    return hauteurUtile(ecran.hauttwips - MargeBas - ecran.corrhaut) - bas;
}

// Maximized by the window manager, the inside is known only now: the bottom row follows it.
void Saisie::resizeEvent(QResizeEvent *e) {
    Fenetre::resizeEvent(e);
    if (estChargee() && surEcran())
        disposition();
}

void Saisie::disposition() {
    const int t = hautligne();
    setTop(B_finsaisie, t);
    setWidthT(B_finsaisie, ecran.largtwips - leftT(B_finsaisie));
    for (QWidget *c :
         std::initializer_list<QWidget *>{E_annee, F_source, B_retouche, B_person, F_fonction})
        setTop(c, t);
    setTop(A_annee, bottomT(E_annee));
    setTop(B_doc, bottomT(A_annee));
    setTop(B_comment, bottomT(B_retouche));
    setTop(B_config, bottomT(B_person));
    setTop(G_photo, t - heightT(G_photo));
    setWidthT(G_photo, ecran.largtwips - leftT(G_photo));
    for (QWidget *c : std::initializer_list<QWidget *>{L_person, L_lieu, L_evenement})
        setHeightT(c, topT(G_photo) - 240);

    const int classe = ecran.largecran == 800 ? 0 : ecran.largecran == 1024 ? 1 : 2;
    auto largeur = [this](std::initializer_list<QWidget *> cs, int valeur) {
        if (valeur > 0)
            for (QWidget *c : cs)
                setWidthT(c, valeur);
    };
    largeur({L_person, E_person}, std::array{0, 0, 3660}[classe]);
    largeur({L_lieu, E_lieu}, std::array{2715, 2895, 4035}[classe]);
    largeur({L_evenement, E_evenement}, std::array{2730, 2895, 4050}[classe]);
    largeur({L_fichier, E_fichier}, std::array{0, 0, 1500}[classe]);
    largeur({L_repertoire, E_repertoire}, std::array{0, 0, 1410}[classe]);
    largeur({E_cdrom, T_cdrom, E_type, L_type}, std::array{1200, 1500, 1500}[classe]);
    setLeft(L_lieu, rightT(L_person));
    setLeft(E_lieu, rightT(L_person));
    if (classe == 0)
        disposer800();
    else
        disposerDroite();
}

// Every named control that shows a caption gets a font in which its caption fits its width
// (a control's own font is only ever a narrowed copy of the window's).
// The options of one frame share the font of the narrowest caption among them.
void Saisie::ajusterLegendes() {
    const QFont base = font();
    QHash<QWidget *, int> numeros;
    QHash<QWidget *, int> parCadre; // the options' frame -> the narrowest font number
    for (QWidget *c : findChildren<QWidget *>()) {
        if (c->objectName().isEmpty() || legende(c).isEmpty())
            continue;
        const int n = policeLegende(c, base);
        numeros.insert(c, n);
        if (qobject_cast<QRadioButton *>(c))
            parCadre[c->parentWidget()] = qMax(parCadre.value(c->parentWidget()), n);
    }
    for (auto i = numeros.cbegin(); i != numeros.cend(); ++i) {
        QWidget *c = i.key();
        const int n =
            qobject_cast<QRadioButton *>(c) ? parCadre.value(c->parentWidget()) : i.value();
        const QFont police = policeNumero(base, n);
        if (c->font() != police)
            c->setFont(police);
    }
}

// At 800 pixels the events list goes under the places list; the other columns follow from
// the left.
void Saisie::disposer800() {
    setLeft(L_evenement, leftT(L_lieu));
    setLeft(E_evenement, leftT(L_lieu));
    for (QWidget *c : std::initializer_list<QWidget *>{L_lieu, L_fichier, L_repertoire})
        setHeightT(c, 3315);
    setTop(E_evenement, bottomT(L_lieu));
    setTop(L_evenement, bottomT(E_evenement));
    setHeightT(L_evenement, topT(G_photo) - topT(L_evenement));
    for (QWidget *c : std::initializer_list<QWidget *>{L_fichier, E_fichier})
        setLeft(c, rightT(L_evenement));
    for (QWidget *c : std::initializer_list<QWidget *>{L_repertoire, E_repertoire})
        setLeft(c, rightT(L_fichier));
    for (QWidget *c : std::initializer_list<QWidget *>{T_cdrom, E_cdrom, L_type, E_type})
        setLeft(c, rightT(L_repertoire));
    setLeft(G_verif, rightT(T_cdrom));
    setWidthT(G_verif, ecran.largtwips - leftT(G_verif));
    setHeightT(G_verif, topT(G_photo));
    setLeft(E_compression, rightT(L_repertoire));
    setWidthT(E_compression, leftT(G_verif) - leftT(E_compression));
    setLeft(E_info, leftT(E_compression));
    setWidthT(E_info, widthT(E_compression));
}

// From 1024 pixels the columns are built from the right screen edge towards the left.
void Saisie::disposerDroite() {
    setLeft(L_evenement, rightT(L_lieu));
    setLeft(E_evenement, rightT(L_lieu));
    setLeft(G_verif, ecran.largtwips - widthT(G_verif));
    setHeightT(G_verif, topT(G_photo));
    setLeft(E_compression, leftT(G_verif) - widthT(E_compression));
    setLeft(E_info, leftT(E_compression));
    setWidthT(E_info, widthT(E_compression));
    for (QWidget *c : std::initializer_list<QWidget *>{L_type, E_type, T_cdrom, E_cdrom})
        setLeft(c, leftT(E_compression));
    for (QWidget *c : std::initializer_list<QWidget *>{L_repertoire, E_repertoire})
        setLeft(c, leftT(L_type) - widthT(L_repertoire));
    for (QWidget *c : std::initializer_list<QWidget *>{L_fichier, E_fichier})
        setLeft(c, leftT(L_repertoire) - widthT(L_fichier));
}

QString Saisie::texte(const QListWidget *liste) {
    const QListWidgetItem *e = liste->currentItem();
    return (e && e->isSelected()) ? e->text() : QString();
}

void Saisie::choisir(QListWidget *liste, const QString &texte) {
    const QSignalBlocker b(liste);
    const auto trouves =
        texte.isEmpty() ? QList<QListWidgetItem *>{} : liste->findItems(texte, Qt::MatchExactly);
    if (trouves.isEmpty()) {
        liste->setCurrentRow(-1);
        liste->clearSelection();
    } else {
        liste->setCurrentItem(trouves.first());
        trouves.first()->setSelected(true);
    }
}

void enregistrerFenetresSaisie() {
    if (!paramedition().fenetresaisie)
        return;
    formes::enregistrer(QStringLiteral("SAISIE"), [] { return new Saisie; });
}

} // namespace album::entry
