// The viewer-side comment window: its controls at their places, what its load and closing do,
// the pointer on its lists, the burn panel's attachment and its registration.
#include "comments/textphot.h"

#include "comments/arbrevisu.h"
#include "comments/fenetrecom.h"
#include "comments/textcom.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/fenphotos.h"
#include "shared/formes.h"
#include "shared/gravureencours.h"
#include "shared/paramedition.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace album::comments {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

constexpr int LargeurFenetre = 11475;
// The bottom frames start at `Commandes` and are 435 high: 8145 + 435 = 8580. Change these values
// together.
constexpr int HauteurFenetre = 8580;
// Left edge of the right-hand part, which is 5100 wide: 6375 + 5100 = 11475, the window's width.
constexpr int Colonne = 6375;
constexpr int GaucheBloc = 2640;
// The middle block ends at 2640 + 3705 = 6345, which leaves 30 twips before `Colonne`.
constexpr int LargeurBloc = 3705;
constexpr int HauteurLigne = 195;
constexpr int Commandes = 8145;

using namespace teintes;

AttachePanneau &attache() {
    // A static inside the function is built on first use, so a registration made during program
    // start finds it ready. There is one slot for the whole program.
    static AttachePanneau a;
    return a;
}

QString aideaudio() {
    return QStringList{
        QStringLiteral("Un commentaire audio peut être associé à une photo ."),
        QStringLiteral("Ce commentaire(un seul par photo) peut être au format WAV ou MP3."),
        QStringLiteral("Ce commentaire est enregistré sur le CDRom de commentaires"),
        QStringLiteral("  et sur la disquette de commentaires(si elle est en place)."),
        QStringLiteral("Si un commentaire est ajouté à un commentaire existant :"),
        QStringLiteral("  le commentaire existant est supprimé."),
        QStringLiteral("ENREGISTREMENT MICROPHONE ne peut créer que des commentaires WAV."),
        QStringLiteral("Un enregistrement MP3 doit être créé extérieurement à l'application."),
        QString(),
        QString(38, QLatin1Char(' ')) + QStringLiteral("Voir aussi DOC 8.5"),
    }
        .join(QLatin1Char('\r'));
}

} // namespace

void enregistrerPanneauGravure(AttachePanneau a) {
    // Replaces an earlier registration. Form_Load reads the slot, so a window already loaded does
    // not get the new panel.
    attache() = std::move(a);
}

// The edition's profile supplies the window's name. construire() has to precede connecter(), which
// connects the controls it creates.
Textphot::Textphot(QWidget *parent) : Fenetre(paramedition().fenetrecomvisu, parent) {
    stylecommentaire(*this);
    construire();
    connecter();
}

Textphot::~Textphot() = default;

void Textphot::construire() {
    setCaption(QStringLiteral("ENREGISTREMENT DE TEXTES "));
    resize(pixels(LargeurFenetre), pixels(HauteurFenetre));
    construireListes();
    construireInfos();
    construireDroite();
    if (paramedition().commentairesaudio)
        construireAudio();
}

void Textphot::construireListes() {
    creerlistes(*this, profiltextcom().legendeClasseur);
    const auto option = [this](QGroupBox *cadre, const QString &nom, const QString &texte, int l,
                               int w) {
        // The frame is the button's parent, so positions are relative to it, and Qt makes the
        // buttons of one frame exclude each other: choosing a source leaves the choice of text or
        // audio unchanged.
        auto *o = new QRadioButton(texte, cadre);
        nommer(o, nom);
        placer(o, l, 240, w, 225);
        return o;
    };
    // Without audio `F_comment`, `O_texte` and `O_audio` stay nullptr, which is why connecter()
    // and Form_Load test them.
    if (paramedition().commentairesaudio) {
        F_comment = creer<QGroupBox>(QStringLiteral("F_comment"), GaucheBloc, 0, LargeurBloc, 510);
        F_comment->setTitle(QStringLiteral("Commentaire"));
        O_texte = option(F_comment, QStringLiteral("O_texte"), QStringLiteral("Texte"), 120, 1500);
        O_audio = option(F_comment, QStringLiteral("O_audio"), QStringLiteral("Audio"), 1860, 1500);
    }
    F_texte = creer<QGroupBox>(QStringLiteral("F_texte"), GaucheBloc, 540, LargeurBloc, 510);
    F_texte->setTitle(QStringLiteral("Affichage texte"));
    O_cdrom = option(F_texte, QStringLiteral("O_cdrom"), QStringLiteral("CDRom"), 120, 1140);
    O_disque = option(F_texte, QStringLiteral("O_disque"), QStringLiteral("Disque"), 1320, 1140);
    O_disket = option(F_texte, QStringLiteral("O_disket"), QStringLiteral("Disquette"), 2520, 1140);
    // Lets eventFilter see the mouse press on these two options before the buttons handle it.
    O_cdrom->installEventFilter(this);
    O_disque->installEventFilter(this);
    const auto bouton = [this](const QString &nom, const QString &texte, int t) {
        auto *b = creer<QPushButton>(nom, GaucheBloc, t, LargeurBloc, 300);
        b->setText(texte);
        // The three buttons start disabled, because no photo is chosen yet.
        b->setEnabled(false);
        return b;
    };
    B_supp = bouton(QStringLiteral("B_supp"), QStringLiteral("SUPPRIMER"), 1095);
    B_mail = bouton(QStringLiteral("B_mail"), QStringLiteral("ENVOYER E-MAIL"), 1410);
    B_grav = bouton(QStringLiteral("B_grav"), QStringLiteral("GRAVER LE CD DE COMMENTAIRES"), 1725);
}

void Textphot::construireInfos() {
    const ProfilTextcom &p = profiltextcom();
    const FormatCommentaire format = creerchamps(*this, p, 2070, 2280, valeurs_);
    T_format = format.T_format;
    E_couleur = format.E_couleur;
    // Two halves with a gap of 45: (3705 - 45) / 2 = 1830. The audio label starts at 2640 + 1830 +
    // 45 = 4515 and ends at 6345, level with the block.
    const int moitie = (LargeurBloc - 45) / 2;
    E_textecdr =
        champvaleur(*this, QStringLiteral("E_textecdr"), GaucheBloc, 2490, moitie, HauteurLigne);
    E_textecdr->setText(QStringLiteral("Texte CDRom:"));
    if (paramedition().commentairesaudio) {
        E_audiocdr = champvaleur(*this, QStringLiteral("E_audiocdr"), GaucheBloc + moitie + 45,
                                 2490, moitie, HauteurLigne);
        E_audiocdr->setText(QStringLiteral("Audio CDRom:"));
    }
    E_mail =
        etiquette(*this, QStringLiteral("E_mail"), QString(), GaucheBloc, 2715, LargeurBloc, 420);
    fond(E_mail, CyanClair);
    E_mail->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    E_mail->hide();
    L_photo = creerlignes(*this, p, valeurs_);
    auto *commandes = creer<QGroupBox>(QStringLiteral("F_commande"), 0, Commandes, Colonne, 435);
    creercommandes(commandes, B_finperson, B_doc);
}

void Textphot::construireDroite() {
    E_text = creer<QLabel>(QStringLiteral("E_text"), Colonne, 0, 5100, 195);
    fond(E_text, Jaune);
    T_texte = creer<BoiteTexte>(QStringLiteral("T_texte"), Colonne, 210, 5100, Commandes - 210);
    etiqueter(T_texte, QStringLiteral("Texte du commentaire"));
    T_texte->setLocked(true);
    // 15 twips are one pixel at 96 dpi, so this control takes practically no room in the corner.
    T_clpbd = creer<TexteRiche>(QStringLiteral("T_clpbd"), 0, 0, 15, 15);
    F_traitext = creer<QGroupBox>(QStringLiteral("F_traitext"), Colonne, Commandes, 5100, 435);
    creertraitement(*this, QStringLiteral("ENREGISTRER"));
    // Evaluated at each call, not once here, so the editor follows `panneaugravure` as the burn
    // panel opens and closes.
    editeur->actif = [this] { return !panneaugravure; };
}

void Textphot::construireAudio() {
    F_audio = creeraudio(*this, Colonne, E_audio);
}

void Textphot::connecter() {
    const auto relier = [this](auto *emetteur, auto signal, auto action) {
        connect(emetteur, signal, this, fin::garde(action));
    };
    relier(B_finperson, &QPushButton::clicked, [this] { B_finperson_Click(); });
    relier(B_doc, &QPushButton::clicked, [this] { B_doc_Click(); });
    relier(B_okperson, &QPushButton::clicked, [this] { B_okperson_Click(); });
    relier(B_supp, &QPushButton::clicked, [this] { B_supp_Click(); });
    relier(B_mail, &QPushButton::clicked, [this] { B_mail_Click(); });
    relier(L_repertoire, &QListWidget::currentRowChanged, [this] { L_repertoire_Click(); });
    // `toggled` fires for the button that loses the mark as well as for the one that gains it.
    // Going from `O_cdrom` to `O_disque` gives two signals, and the isChecked() test lets only
    // O_disque_Click run. Buttons absent from the edition are skipped.
    const auto option = [&](QRadioButton *o, void (Textphot::*clic)()) {
        if (o)
            relier(o, &QRadioButton::toggled, [this, o, clic] {
                if (o->isChecked())
                    (this->*clic)();
            });
    };
    option(O_cdrom, &Textphot::O_cdrom_Click);
    option(O_disque, &Textphot::O_disque_Click);
    option(O_disket, &Textphot::O_disket_Click);
    option(O_texte, &Textphot::O_texte_Click);
    option(O_audio, &Textphot::O_audio_Click);
    if (F_audio)
        connecterAudio();
    // Hands the lists' mouse handling to `pointeur_`, which eventFilter feeds. It shares
    // `listeappuyee` by address and asks `panneaugravure` afresh through `bloque`.
    // L_repertoire_Click can thus be reached both from here and from the row change connected
    // above.
    pointeur_.classeurs = L_repertoire;
    pointeur_.photos = L_fichier;
    pointeur_.appuye = &listeappuyee;
    pointeur_.bloque = [this] { return panneaugravure; };
    pointeur_.choixclasseur = [this] { L_repertoire_Click(); };
    pointeur_.pression = [this] { L_fichier_MouseDown(); };
    pointeur_.deplacement = [this] { L_fichier_MouseMove(); };
    pointeur_.relachement = [this] { L_fichier_MouseUp(); };
}

void Textphot::placeraudio() {
    if (!F_audio)
        return;
    // The qualification is needed: inside the class the plain name finds this member, not the free
    // function. The same holds for choisiroption and couleurstatut below.
    comments::placeraudio(*this, F_audio, E_audio, Colonne, aideaudio());
}

// --- Load and closing ------------------------------------------------------------------------

void Textphot::Form_Load() {
    // Centres the window, then raises it by `corrhaut`: on a screen 15360 twips wide, a window of
    // 11475 starts at 3885 / 2 = 1942.
    Move((ecran.largtwips - Width()) / 2, (ecran.hauttwips - Height()) / 2 - ecran.corrhaut);
    D_person.DatabaseName = albumcourant.chembd;
    D_person.RecordSource = QStringLiteral("photos");
    // A database that cannot be opened is only logged; the window still loads, so later code
    // cannot count on having rows.
    try {
        D_person.Refresh();
    } catch (const Erreur &e) {
        qCWarning(lc) << "base de l'album non ouverte" << albumcourant.chembd << e.description();
    }
    L_photo->imggamma(configprog.gamma);
    choisiroption(O_cdrom);
    if (O_texte)
        choisiroption(O_texte);
    else
        O_texte_Click();
    // Reset after the option handlers have run, so nothing they may have left in these fields
    // survives the load.
    photoaffichee = false;
    annulchoix = false;
    photocourante.clear();
    classeurcourant.clear();
    identdisket();
    versionarbre(albumcourant.numversion);
    reptextaudio();
    placeraudio();
    // An empty `std::function` tests false, and calling it would throw; without a registered panel
    // the step is skipped.
    if (attache())
        attache()(*this);
    // Comes before the label is filled, because the line below shows `adressemail`.
    rechmail();
    E_mail->setText(QStringLiteral("Ce commentaire sera envoyé à: .\n") + adressemail);
}

// Whatever closes the window (QUITTER after its guard, its close box after the same guard, the
// viewer closing): the sound stops,
// the current image is forgotten, the database is released.
void Textphot::Form_Unload(int &cancel) {
    // The refusals come before any cleaning up: a cancelled closing must leave the sound, the
    // current image and the database as they were.
    if (gravureencours::refuser()) { // the panel's burn would be abandoned half written
        cancel = 1;
        return;
    }
    // Asks only when a photo is displayed and its text was changed. `annulchoix` set after
    // veriftexte() means the closing is given up, and the lists are put back to match the photo
    // still shown.
    if (photoaffichee && editeur->textemodif) { // the window's own close box
        veriftexte();
        if (annulchoix) {
            cancel = 1;
            restaurerlistes();
            return;
        }
    }
    if (F_audio) {
        // `pretEnreg` false means a recording is running, and this call acts as the second press
        // of the button that ends it. It has to come before fermer().
        if (!F_audio->etat.pretEnreg)
            B_enregaudio_Click(); // a recording running is put in place, not lost
        F_audio->fermer();
    }
    fenphotos.fichcourant.clear();
    D_person.Close();
}

// --- Pointer on the lists ----------------------------------------------------------------------

bool Textphot::eventFilter(QObject *objet, QEvent *evenement) {
    // The filter runs before the button changes state, so the diskette is looked up again before
    // the option's own handler. The event is not consumed here: it goes on to the tests below and
    // the button still reacts.
    if ((objet == O_cdrom || objet == O_disque) && evenement->type() == QEvent::MouseButtonPress &&
        !panneaugravure)
        fin::executer([this] { identdisket(); });
    // True means the lists' pointer handling has consumed the event, and the widget does not get
    // it.
    if (pointeur_.filtrer(objet, evenement))
        return true;
    return Fenetre::eventFilter(objet, evenement);
}

// --- Helpers -----------------------------------------------------------------------------------

QString Textphot::source() const {
    // "CDRom" is also the answer when no option is marked, so the result is never empty.
    if (O_disque->isChecked())
        return QStringLiteral("Disque");
    if (O_disket->isChecked())
        return QStringLiteral("Disquette");
    return QStringLiteral("CDRom");
}

QString Textphot::classeur() const {
    const QListWidgetItem *e = L_repertoire->currentItem();
    // In Qt an item can be current without being selected. Both are required, so a list whose
    // selection was cleared gives an empty name; photo() follows the same rule.
    return (e && e->isSelected()) ? e->text() : QString();
}

QString Textphot::photo() const {
    const QListWidgetItem *e = L_fichier->currentItem();
    return (e && e->isSelected()) ? e->text() : QString();
}

void Textphot::selectionner(QListWidget *liste, const QString &texte) {
    Textcom::selectionner(liste, texte);
}

void Textphot::choisiroption(QRadioButton *o) {
    // Pairs each option with its handler, as connecter() does; a new option has to be added in
    // both places. `o` must exist: Form_Load tests `O_texte` before passing it.
    comments::choisiroption(this, o,
                            {{O_cdrom, &Textphot::O_cdrom_Click},
                             {O_disque, &Textphot::O_disque_Click},
                             {O_disket, &Textphot::O_disket_Click},
                             {O_texte, &Textphot::O_texte_Click},
                             {O_audio, &Textphot::O_audio_Click}});
}

void Textphot::couleurstatut(const QColor &couleur, const QString &texte) {
    comments::couleurstatut(E_text, couleur, texte);
}

void enregistrerFenetreTextphot() {
    const QString nom = paramedition().fenetrecomvisu;
    // An empty name means the edition has no such window, and nothing is registered. Otherwise it
    // is the same profile name the constructor passes to Fenetre.
    if (!nom.isEmpty())
        formes::enregistrer(nom, [] { return new Textphot; });
}

} // namespace album::comments
