// The structure window: its controls in twips, its events, the album choice and the way out.
#include "structure/struct.h"

#include "platform/base/metriques.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/frappe.h"
#include "shared/liaisons.h"
#include "shared/paramedition.h"
#include "shared/travail.h"
#include "start/configfich.h"
#include "start/depart.h"
#include "start/marqueur.h"
#include "start/service.h"
#include "structure/struct_edition.h"
#include "structure/struct_interne.h"
#include "structure/tailledisque.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace album::structure {

namespace {

// Design size, twips: the outer width and height `corrhaut` is taken from.
constexpr int LargeurStruct = 10320;
constexpr int HauteurStruct = 6825;
// Bottom row of buttons and the size label above it (their tops move with `corrhaut`).
constexpr int HautBoutons = 5800;
constexpr int HautTaille = 5330;
constexpr int HauteurListeClasseurs = 2050;

QLabel *etiquette(QWidget *parent, const QString &nom, const QString &texte, int l, int t, int w,
                  int h) {
    auto *e = new QLabel(texte, parent);
    Fenetre::nommer(e, nom);
    Fenetre::placer(e, l, t, w, h);
    return e;
}

template <class T> T *dans(QWidget *parent, const QString &nom, int l, int t, int w, int h) {
    T *c = new T(parent);
    Fenetre::nommer(c, nom);
    Fenetre::placer(c, l, t, w, h);
    return c;
}

QPushButton *bouton(QWidget *parent, const QString &nom, const QString &texte, int l, int t, int w,
                    int h = 420) {
    auto *b = dans<QPushButton>(parent, nom, l, t, w, h);
    b->setText(texte);
    return b;
}

QGroupBox *cadre(QWidget *parent, const QString &nom, const QString &texte, int l, int t, int w,
                 int h) {
    auto *c = dans<QGroupBox>(parent, nom, l, t, w, h);
    c->setTitle(texte);
    return c;
}

} // namespace

Struct::Struct(QWidget *parent) : Fenetre(QStringLiteral("Struct"), parent) {
    construire();
    connecter();
    setCaption(QStringLiteral("CREATION STRUCTURE"));
    Move(0, 0, LargeurStruct, HauteurStruct);
}

Struct::~Struct() {
    D_photos.Close();
}

// Left column: albums, name, database, storage; right column: welcome message and binders;
// the bottom row of buttons under the binders.
void Struct::construire() {
    E_app = etiquette(this, QStringLiteral("E_app"), QStringLiteral("Albums installés"), 120, 120,
                      3000, 255);
    L_app = creer<QListWidget>(QStringLiteral("L_app"), 120, 400, 3000, 1500);
    etiqueter(L_app, E_app);
    E_nomapp = etiquette(this, QStringLiteral("E_nomapp"), QStringLiteral("Nom Album "), 120, 2010,
                         1100, 285);
    T_nomapp = creer<QLineEdit>(QStringLiteral("T_nomapp"), 1250, 1980, 1870, 315);
    etiqueter(T_nomapp, E_nomapp);
    E_nombd = etiquette(this, QStringLiteral("E_nombd"), QStringLiteral("Nom Base de Données"), 120,
                        2400, 3000, 255);
    E_donnees = etiquette(this, QStringLiteral("E_donnees"), {}, 120, 2680, 3000, 285);
    E_donnees->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    C_stockage = cadre(this, QStringLiteral("C_stockage"), QStringLiteral("STOCKAGE,SAUVEGARDE"),
                       120, 3050, 3000, 1250);
    E_stockage = etiquette(C_stockage, QStringLiteral("E_stockage"), QStringLiteral("Stockage"),
                           150, 360, 900, 255);
    A_stockage = dans<QScrollBar>(C_stockage, QStringLiteral("A_stockage"), 1100, 250, 255, 600);
    A_stockage->setOrientation(Qt::Vertical);
    A_stockage->setRange(67, paramedition().codestockagemax);
    etiqueter(A_stockage, E_stockage);
    E_stock = etiquette(C_stockage, QStringLiteral("E_stock"), {}, 1500, 360, 700, 285);
    E_stock->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    C_sauv = dans<QCheckBox>(C_stockage, QStringLiteral("C_sauv"), 150, 900, 2000, 285);
    C_sauv->setText(QStringLiteral("Sauvegarde"));

    C_app =
        cadre(this, QStringLiteral("C_app"), QStringLiteral("APPLICATION"), 120, 4380, 3000, 750);
    B_app =
        bouton(C_app, QStringLiteral("B_app"), QStringLiteral("ENREGISTRER"), 450, 270, 2100, 375);
    B_addemo =
        bouton(this, QStringLiteral("B_addemo"), QStringLiteral("AJOUT DEMO"), 120, 5250, 1450);
    B_person =
        bouton(this, QStringLiteral("B_person"), QStringLiteral("PERSONNAGES"), 1670, 5250, 1450);
    // An edition without a register of persons shows no button that would do nothing.
    B_person->setVisible(paramedition().personnes);

    C_accueil = cadre(this, QStringLiteral("C_accueil"), QStringLiteral("MESSAGE D'ACCUEIL"), 3300,
                      120, 6780, 2300);
    E_bienvenue = etiquette(C_accueil, QStringLiteral("E_bienvenue"), paramedition().accueilvisu,
                            120, 300, 6540, 285);
    E_bienvenue->setAlignment(Qt::AlignCenter);
    E_de = etiquette(C_accueil, QStringLiteral("E_de"), QStringLiteral("DE"), 120, 620, 6540, 255);
    E_de->setAlignment(Qt::AlignCenter);
    T_titre = dans<QLineEdit>(C_accueil, QStringLiteral("T_titre"), 390, 920, 6000, 315);
    T_titre->setAlignment(Qt::AlignCenter);
    etiqueter(T_titre, QStringLiteral("Titre"));
    E_version = etiquette(C_accueil, QStringLiteral("E_version"), QStringLiteral("Version"), 390,
                          1480, 800, 285);
    T_version = dans<QLineEdit>(C_accueil, QStringLiteral("T_version"), 1200, 1450, 700, 315);
    etiqueter(T_version, E_version);
    E_date =
        etiquette(C_accueil, QStringLiteral("E_date"), QStringLiteral("du"), 2050, 1480, 400, 285);
    T_date = dans<QLineEdit>(C_accueil, QStringLiteral("T_date"), 2450, 1450, 1400, 315);
    etiqueter(T_date, E_date);
    B_accueil = bouton(C_accueil, QStringLiteral("B_accueil"), QStringLiteral("ENREGISTRER"), 4500,
                       1400, 1890);

    F_repertoire = cadre(this, QStringLiteral("F_repertoire"), {}, 3300, 2520, 6780, 2700);
    O_ajout = dans<QRadioButton>(F_repertoire, QStringLiteral("O_ajout"), 200, 330, 1600, 285);
    O_ajout->setText(QStringLiteral("Ajouter"));
    O_supp = dans<QRadioButton>(F_repertoire, QStringLiteral("O_supp"), 200, 680, 1600, 285);
    O_supp->setText(QStringLiteral("Supprimer"));
    T_repertoire =
        dans<QLineEdit>(F_repertoire, QStringLiteral("T_repertoire"), 200, 1150, 1600, 315);
    etiqueter(T_repertoire, QStringLiteral("Classeur"));
    B_okrep =
        bouton(F_repertoire, QStringLiteral("B_okrep"), QStringLiteral("OK"), 200, 1600, 1600);
    C_repertoire = etiquette(F_repertoire, QStringLiteral("C_repertoire"),
                             QStringLiteral("Classeurs"), 2200, 240, 4400, 255);
    L_repertoire = dans<QListWidget>(F_repertoire, QStringLiteral("L_repertoire"), 2200, 520, 4400,
                                     HauteurListeClasseurs);
    etiqueter(L_repertoire, C_repertoire);

    E_taille = etiquette(this, QStringLiteral("E_taille"), {}, 3300, HautTaille, 6780, 285);
    E_taille->setAlignment(Qt::AlignCenter);
    B_doc = bouton(this, QStringLiteral("B_doc"), QStringLiteral("DOC"), 3300, HautBoutons, 1300);
    B_taille = bouton(this, QStringLiteral("B_taille"), QStringLiteral("TAILLE DISQUE"), 4720,
                      HautBoutons, 1700);
    B_supstock = bouton(this, QStringLiteral("B_supstock"), QStringLiteral("SUPPRIMER ALBUM"), 6540,
                        HautBoutons, 1900);
    B_finstructure = bouton(this, QStringLiteral("B_finstructure"), QStringLiteral("QUITTER"), 8560,
                            HautBoutons, 1520);

    R_repertoire = creer<QListWidget>(QStringLiteral("R_repertoire"), 0, 0, 0, 0);
    R_fichier = creer<QListWidget>(QStringLiteral("R_fichier"), 0, 0, 0, 0);
    L_photo = creer<ImageControl>(QStringLiteral("L_photo"), 0, 0, 0, 0);
    for (QWidget *cache : {static_cast<QWidget *>(R_repertoire), static_cast<QWidget *>(R_fichier),
                           static_cast<QWidget *>(L_photo)})
        cache->hide();

    // Design-time states; defapp and initstruct change them.
    for (QWidget *w : {static_cast<QWidget *>(B_supstock), static_cast<QWidget *>(B_taille),
                       static_cast<QWidget *>(B_accueil), static_cast<QWidget *>(T_repertoire)})
        w->setEnabled(false);
}

void Struct::connecter() {
    using fin::garde;
    connect(A_stockage, &QScrollBar::valueChanged, this, garde([this] { A_stockage_Change(); }));
    connect(B_accueil, &QPushButton::clicked, this, garde([this] { B_accueil_Click(); }));
    connect(B_addemo, &QPushButton::clicked, this, garde([this] { B_addemo_Click(); }));
    connect(B_app, &QPushButton::clicked, this, garde([this] { B_app_Click(); }));
    connect(B_doc, &QPushButton::clicked, this, garde([this] { B_doc_Click(); }));
    connect(B_finstructure, &QPushButton::clicked, this, garde([this] { B_finstructure_Click(); }));
    connect(B_okrep, &QPushButton::clicked, this, garde([this] { B_okrep_Click(); }));
    connect(B_person, &QPushButton::clicked, this, garde([this] { B_person_Click(); }));
    connect(B_supstock, &QPushButton::clicked, this, garde([this] { B_supstock_Click(); }));
    connect(B_taille, &QPushButton::clicked, this, garde([this] { B_taille_Click(); }));
    connect(L_app, &QListWidget::itemClicked, this, garde([this] { L_app_Click(); }));
    connect(L_repertoire, &QListWidget::itemClicked, this, garde([this] { L_repertoire_Click(); }));
    connect(O_ajout, &QRadioButton::clicked, this, garde([this] { O_ajout_Click(); }));
    connect(O_supp, &QRadioButton::clicked, this, garde([this] { O_supp_Click(); }));
    connect(T_titre, &QLineEdit::textEdited, this, garde([this] { T_titre_Change(); }));
    L_app->viewport()->installEventFilter(this);
    for (QLineEdit *champ : {T_nomapp, T_repertoire, T_version}) {
        champ->installEventFilter(this);
        filtrerInsertions(champ, [this, champ](const QString &insere, qsizetype autour) {
            QString reste = insere;
            fin::executer([&] { reste = filtrerColle(champ, insere, autour); });
            return reste;
        });
    }
    // The database's name follows the album's name however it was edited (a paste by the
    // mouse has no key to release).
    connect(T_nomapp, &QLineEdit::textEdited, this, garde([this] { T_nomapp_KeyUp(); }));
}

// Typed keys go through the system's filters; the mouse button on the album list saves the
// current album's files before another one is chosen.
bool Struct::eventFilter(QObject *objet, QEvent *evenement) {
    if (objet == L_app->viewport() && evenement->type() == QEvent::MouseButtonPress) {
        fin::executer([this] { L_app_MouseDown(); });
        return false;
    }
    auto *champ = qobject_cast<QLineEdit *>(objet);
    if (!champ)
        return Fenetre::eventFilter(objet, evenement);
    if (evenement->type() == QEvent::KeyPress) {
        // Only a key that types a character is judged: the editing and moving keys and the
        // shortcuts do what they do in any text box (a paste is judged by filtrerColle).
        const auto *touche = static_cast<QKeyEvent *>(evenement);
        if (!tapeTexte(*touche))
            return false;
        bool refuse = false;
        fin::executer([&] { refuse = !filtreTouche(champ, touche->text().at(0).unicode()); });
        return refuse;
    }
    if (evenement->type() == QEvent::KeyRelease && champ == T_nomapp)
        fin::executer([this] { T_nomapp_KeyUp(); });
    return false;
}

QString Struct::refusCaractere(QLineEdit *champ, int code) const {
    const bool lettre = (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
    const bool chiffre = code >= '0' && code <= '9';
    if (champ == T_nomapp && !lettre)
        return QStringLiteral("Seules les lettres sont acceptées");
    if (champ == T_repertoire && !lettre && !chiffre)
        return QStringLiteral("Seuls lettres et chiffres sont acceptés");
    if (champ == T_version && !chiffre && code != '.')
        return QStringLiteral("Seuls chiffres et point décimal sont acceptés");
    return {};
}

bool Struct::filtreTouche(QLineEdit *champ, int code) {
    QString texte = refusCaractere(champ, code);
    // The letter typed over a selection replaces it.
    if (texte.isEmpty() && champ == T_nomapp &&
        champ->text().size() - champ->selectedText().size() >= LongueurNomAlbumMax)
        texte = interne::nomTropLong();
    if (texte.isEmpty())
        return true;
    MsgBox(texte, vbExclamation, QStringLiteral("ERREUR TEXTE"));
    return false;
}

// A pasted or dropped text goes through the box's filter as if it were typed: what the key
// filter would refuse is left out, and the first refusal is told once.
QString Struct::filtrerColle(QLineEdit *champ, const QString &insere, qsizetype autour) {
    QString garde;
    QString refus;
    for (const QChar c : insere) {
        const QString r = refusCaractere(champ, c.unicode());
        if (r.isEmpty())
            garde += c;
        else if (refus.isEmpty())
            refus = r;
    }
    if (champ == T_nomapp && autour + garde.size() > LongueurNomAlbumMax) {
        garde.truncate(std::max<qsizetype>(0, LongueurNomAlbumMax - autour));
        if (refus.isEmpty())
            refus = interne::nomTropLong();
    }
    if (!refus.isEmpty())
        MsgBox(refus, vbExclamation, QStringLiteral("ERREUR TEXTE"));
    return garde;
}

void Struct::T_nomapp_KeyUp() {
    E_donnees->setText(T_nomapp->text() + QStringLiteral(".MDB"));
}

void Struct::T_titre_Change() {
    retirerHorsCodePage(T_titre, QStringLiteral("le titre"));
}

// The marker is Windows-1252 text: a character it cannot hold would become "?" there. The box
// keeps what it can hold, the cursor where it was less what was taken out before it.
void Struct::retirerHorsCodePage(QLineEdit *boite, const QString &quoi) {
    const QString texte = boite->text();
    const QString hors = interne::horsTitre(texte);
    if (hors.isEmpty())
        return;
    QString garde;
    const int avant = boite->cursorPosition();
    int curseur = avant;
    for (int i = 0; i < texte.size(); ++i) {
        if (!hors.contains(texte.at(i)))
            garde += texte.at(i);
        else if (i < avant)
            --curseur;
    }
    boite->setText(garde);
    boite->setCursorPosition(curseur);
    Beep();
    MsgBox(interne::messageHorsTitre(hors, quoi), vbExclamation, QStringLiteral("ERREUR TEXTE"));
}

// --- Opening ----------------------------------------------------------------------------------

void Struct::placerCorrige() {
    const int corr = ecran.corrhaut;
    const int haut = HautBoutons - corr;
    for (QPushButton *b : {B_finstructure, B_supstock, B_taille, B_doc})
        placer(b, twips(b->x()), haut, twips(b->width()), twips(b->height()));
    placer(E_taille, twips(E_taille->x()), HautTaille - corr, twips(E_taille->width()),
           twips(E_taille->height()));
    L_repertoire->resize(L_repertoire->width(), pixels(HauteurListeClasseurs - corr));
    const int largeur = ecran.largtwips > 0 ? ecran.largtwips : twips(metriques::largeurEcran());
    const int hauteur = ecran.hauttwips > 0 ? ecran.hauttwips : twips(metriques::hauteurEcran());
    const int h = HauteurStruct - corr;
    Move((largeur - LargeurStruct) / 2, (hauteur - h) / 2, LargeurStruct, h);
}

void Struct::Form_Load() {
    placerCorrige();
    const bool demo = identstock();
    listeapp();
    selectionnerAjout();
    if (!albumcourant.unitestock.isEmpty()) {
        selectionnerApp(indexApp(albumcourant.nomalbum));
        autorep(true);
        listerep();
    } else {
        selectionnerApp(0);
        autorep(false);
    }
    // Without any album: the demonstration album where the edition has one and the user
    // wants it; otherwise the window stays open for the user to create the album.
    if (albumcourant.unitestock.isEmpty() && paramedition().albumdemo && demo) {
        creatdemo();
        finstruct();
    }
}

// --- Drive choice -----------------------------------------------------------------------------

void Struct::A_stockage_Change() {
    const int code = A_stockage->value();
    E_stock->setText(QString(QChar(code)) + QLatin1Char(':'));
    if (E_stock->text().toUpper() != QLatin1String("C:")) {
        C_sauv->setChecked(configprog.sauvegarde == QLatin1String("oui"));
        C_sauv->setEnabled(true);
    } else {
        C_sauv->setChecked(false);
        C_sauv->setEnabled(false);
    }
    codestock = QString::number(code);
}

// --- Album choice -----------------------------------------------------------------------------

int Struct::indexApp(const QString &nom) const {
    for (int i = 0; i < L_app->count(); ++i)
        if (L_app->item(i)->text().compare(nom, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void Struct::selectionnerApp(int index) {
    L_app->setCurrentRow(index);
    L_app_Click();
}

void Struct::L_app_MouseDown() {
    if (L_app->count() >= 2)
        start::copieconfig();
}

void Struct::L_app_Click() {
    E_taille->clear();
    if (selectionforcee)
        return;
    const int index = L_app->currentRow();
    if (index <= 0) {
        if (index == 0)
            initstruct();
        return;
    }
    const QString nom = L_app->item(index)->text();
    try {
        // Nothing changes (marker, INI files, album context) before the chosen album's unit
        // is found with the album on it: otherwise the previous album stays current, whole.
        const QString unite = uniteAlbum(nom);
        if (!unite.isEmpty()) {
            choisirAlbum(nom);
            return;
        }
        MsgBox(interne::lignes({QStringLiteral("L'album ") + nom +
                                    QStringLiteral(" n'a pas été trouvé sur son unité de "
                                                   "stockage."),
                                QStringLiteral("Mettez l'unité en place, puis choisissez à "
                                               "nouveau l'album.")}),
               vbExclamation, QStringLiteral("UNITE DE STOCKAGE NON TROUVEE"));
    } catch (const Erreur &e) {
        // An album whose copies in the program folder are missing or unreadable cannot be
        // made current: said, and the window stays as it is.
        MsgBox(interne::lignes(
                   {QStringLiteral("L'album ") + nom + QStringLiteral(" ne peut pas être chargé."),
                    e.description()}),
               vbExclamation, QStringLiteral("ALBUM NON TROUVE"));
    }
    // The list shows the album that stays current.
    selectionforcee = true;
    L_app->setCurrentRow(albumcourant.nomalbum.isEmpty() ? 0 : indexApp(albumcourant.nomalbum));
    selectionforcee = false;
}

// The unit of a known album, from its program INI copy ("D:"), when it is in place and holds
// the album's folder; empty otherwise. A missing or unreadable copy fails.
QString Struct::uniteAlbum(const QString &nom) {
    const ParamEdition &p = paramedition();
    for (const QString &ext : {p.extmarqueur, p.extinialbum})
        if (!fichiers::existeFichier(interne::dansprog(nom + ext)))
            throw Erreur(TypeErreur::FichierIntrouvable, interne::dansprog(nom + ext));
    const QString lettre = fichiers::lireLignes(interne::dansprog(nom + p.extinisaisie)).value(3);
    const QString unite = lettre.left(1) + QLatin1Char(':');
    bool present = false;
    interne::essayer([&] {
        present = lettre.size() == 1 && start::nomalbumvalide(nom) &&
                  fichiers::existeDossier(fichiers::joindre(unite, nom));
    });
    return present ? unite : QString();
}

// The chosen album's copies in the program folder become the live configuration and the
// marker of its unit: each unit holds the marker of the album last chosen on it.
void Struct::choisirAlbum(const QString &nom) {
    const ParamEdition &p = paramedition();
    start::copieconfig();
    if (!albumcourant.unitestock.isEmpty())
        interne::essayer([] { fichiers::Kill(start::cheminfichapp(albumcourant.unitestock)); });
    fichiers::FileCopy(interne::dansprog(nom + p.extinialbum), interne::dansprog(p.inialbum));
    fichiers::FileCopy(interne::dansprog(nom + p.extinisaisie), interne::dansprog(p.inisaisie));
    start::lectini();
    // The backup box is the chosen album's, ticked or not: left as the previous album had it,
    // a binder or album deletion and a new storage unit would also work on a C: copy that
    // this album does not have.
    C_sauv->setChecked(configprog.sauvc);
    const QString marqueur = start::cheminfichapp(albumcourant.unitestock);
    fichiers::creerDossiers(interne::dossierDe(marqueur));
    fichiers::FileCopy(interne::dansprog(nom + p.extmarqueur), marqueur);
    start::lectfichapp();
    albumcourant.lecteur = albumcourant.unitestock.left(1);
    fichiers::FileCopy(interne::dansprog(p.inisaisie),
                       interne::dansprog(albumcourant.nomalbum + p.extinisaisie));
    // The drive choice runs even when the letter stays the same (an album on C: in a window
    // just opened, whose bar stands at C:): the label and `codestock` are always the album's.
    const int code = albumcourant.unitestock.at(0).toUpper().unicode();
    if (A_stockage->value() == code)
        A_stockage_Change();
    else
        A_stockage->setValue(code);
    E_donnees->setText(albumcourant.nombd.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".MDB"));
    T_nomapp->setText(albumcourant.nomalbum);
    remplirAccueil();
    listerep();
    defapp();
    for (QPushButton *b : {B_taille, B_supstock, B_person})
        b->setEnabled(true);
    majEtiquetteDepart(albumcourant.numversion);
}

void Struct::remplirAccueil() {
    T_titre->setText(albumcourant.titrealbum);
    T_version->setText(albumcourant.numversion);
    T_date->setText(albumcourant.datealbum);
}

void Struct::majEtiquetteDepart(const QString &version) {
    if (!formes::chargee(QStringLiteral("DEPART")))
        return;
    auto *d = formes::de<start::Depart>(QStringLiteral("DEPART"));
    if (!d)
        return;
    d->E_depart->setText(QStringList{
        albumcourant.unitestock + QLatin1Char('\\') + albumcourant.nomalbum,
        QStringLiteral("Version:") + version, QStringLiteral("Pour modifier le numéro de version:"),
        QStringLiteral("CREER LA STRUCTURE DE L'ALBUM"), QStringLiteral("Pour changer d'album:"),
        QStringLiteral("CREER LA STRUCTURE DE L'ALBUM")}
                             .join(QLatin1Char('\n')));
}

// --- Buttons ----------------------------------------------------------------------------------

void Struct::B_app_Click() {
    creatalbum();
}

void Struct::B_addemo_Click() {
    creatdemo();
}

void Struct::B_doc_Click() {
    liaisons.rubrique = QStringLiteral("structure");
    formes::forme(QStringLiteral("DOC"))->Show();
}

// Only the editions with a register of persons open it; a postcard album has no persons.
void Struct::B_person_Click() {
    if (paramedition().personnes)
        formes::forme(QStringLiteral("PERSON"))->Show();
}

// "Ajouter" selected by the program does what a click on it does: the binder box is ready
// for a new name.
void Struct::selectionnerAjout() {
    O_ajout->setChecked(true);
    O_ajout_Click();
}

void Struct::B_taille_Click() {
    try {
        E_taille->setText(tailledisque(M_burner, D_photos).texte);
    } catch (const Erreur &e) {
        pointeurNormal();
        MsgBox(interne::lignes({QStringLiteral("La taille de l'album n'a pas pu être calculée."),
                                e.description()}),
               vbExclamation, QStringLiteral("TAILLE DISQUE"));
    }
}

void Struct::B_finstructure_Click() {
    finstruct();
}

// The marker copies are made whatever messageaccueil decided: after a refusal the unit's
// marker is the previous one, and that one is copied. The program folder's copy too: it is
// the one the album choice puts back, and a new album on the same unit deletes the unit's
// marker.
void Struct::B_accueil_Click() {
    messageaccueil();
    const ParamEdition &p = paramedition();
    const QString marqueur = start::cheminfichapp(albumcourant.unitestock);
    interne::essayer([&] {
        fichiers::FileCopy(marqueur, interne::dansAlbum(albumcourant.unitestock, p.fichmarqueur));
    });
    if (start::nomalbumvalide(albumcourant.nomalbum))
        interne::essayer([&] {
            fichiers::FileCopy(marqueur, interne::dansprog(albumcourant.nomalbum + p.extmarqueur));
        });
    if (configprog.sauvegarde == QLatin1String("oui"))
        interne::essayer([&] {
            fichiers::FileCopy(marqueur, interne::dansAlbum(QStringLiteral("C:"), p.fichmarqueur));
        });
}

// --- Leaving ----------------------------------------------------------------------------------

void Struct::finstruct() {
    if (L_app->count() < 2)
        terminer();
    if (L_app->currentRow() > 0) {
        int classeurs = 0;
        interne::essayer([&] {
            R_repertoire->clear();
            const QString photos =
                interne::dansAlbum(albumcourant.unitestock, QStringLiteral("photos"));
            R_repertoire->addItems(fichiers::listeDossiers(photos));
            classeurs = R_repertoire->count();
        });
        if (classeurs < 2 &&
            MsgBox(QStringLiteral("La structure Photos doit comporter au moins 2 classeurs.\r"
                                  "Continuer ?"),
                   vbYesNo + vbQuestion, QStringLiteral("NOMBRE DE CLASSEURS")) == vbNo)
            return;
    }
    if (albumcree) {
        albumcree = false;
        MsgBox(QStringLiteral("Pour supprimer totalement un album,toujours utiliser SUPPRIMER "
                              "ALBUM."),
               vbExclamation, QStringLiteral("IMPORTANT"));
    }
    if (formes::chargee(QStringLiteral("DEPART"))) {
        if (auto *d = formes::de<start::Depart>(QStringLiteral("DEPART"))) {
            d->Show();
            const int basListe = twips(d->L_fonction->y() + d->L_fonction->height());
            placer(d->E_cdrom, twips(d->E_cdrom->x()), basListe, twips(d->E_cdrom->width()),
                   twips(d->E_cdrom->height()));
            const int h = basListe + twips(d->E_cdrom->height()) + 360 +
                          (ecran.hautdepart - HauteurDepartConcue);
            const int hauteur =
                ecran.hauttwips > 0 ? ecran.hauttwips : twips(metriques::hauteurEcran());
            d->Move(d->Left(), (hauteur - h) / 2, d->Width(), h);
        }
    }
    Unload();
}

void enregistrerFenetresStructure() {
    formes::enregistrer(QStringLiteral("Struct"), [] { return new Struct; });
}

} // namespace album::structure
