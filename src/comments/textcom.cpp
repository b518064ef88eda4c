// The comment-creation window: its controls at their design places, the editions' profiles,
// what its load and closing do, the pointer on its lists, and its registration.
#include "comments/textcom.h"

#include "comments/fenetrecom.h"
#include "comments/fichcom.h"
#include "entry/saisie.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "shared/albumcourant.h"
#include "shared/basealbum.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/liaisons.h"
#include "shared/paramedition.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace album::comments {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

// Client area of the window, twips.
constexpr int LargeurFenetre = 11475;
// The bottom frames start at 8145 and are 435 high, so they end exactly at 8580; a change to one
// of these values calls for the others.
constexpr int HauteurFenetre = 8580;
// Left and width of the block right of the lists.
constexpr int GaucheBloc = 2640;
constexpr int LargeurBloc = 3705;
// Rows of the information, twips.
constexpr int HauteurLigne = 195;
constexpr int LigneBloc = 2160;   // first row beside the lists ("Année", "Type")
constexpr int LigneFormat = 2370; // "Format(pixels)", colour
constexpr int LigneComment = 2580;
constexpr int Commandes = 8145; // top of the bottom frames

using namespace teintes;

// The other two profiles start as copies of this one, so a value set here also reaches them unless
// they replace it: the postcard profile keeps the "12.4.2" of docaudio, the wedding one sets its
// own.
ProfilTextcom profilPhoto() {
    ProfilTextcom p;
    p.caption = QStringLiteral("ENREGISTREMENT DE COMMENTAIRES ");
    p.legendeClasseur = QStringLiteral("Classeur");
    p.legendeSource = QStringLiteral("Source texte");
    p.bloc = {{QStringLiteral("Année"), QStringLiteral("annee")},
              {QStringLiteral("Type"), QStringLiteral("type")}};
    p.lignes = {{QStringLiteral("Lieu"), QStringLiteral("lieu")},
                {QStringLiteral("Evènement"), QStringLiteral("evenement")},
                {QStringLiteral("Personnages"), QStringLiteral("personnages")}};
    p.docaudio = QStringLiteral("12.4.2");
    return p;
}

// With audio false, construire skips construireAudio, and O_texte, O_audio and E_comaudio are not
// created; code that touches them has to test the pointer or the profile first.
ProfilTextcom profilCarte() {
    ProfilTextcom p = profilPhoto();
    p.caption = QStringLiteral("ENREGISTREMENT DE TEXTES ");
    p.audio = false;
    p.legendeSource = QStringLiteral("Affichage texte");
    p.bloc = {{QStringLiteral("Année"), QStringLiteral("annee")}};
    p.lignes = {{QStringLiteral("Pays"), QStringLiteral("pays")},
                {QStringLiteral("Lieu"), QStringLiteral("lieu")},
                {QStringLiteral("Détails"), QStringLiteral("detail")}};
    p.etatbase = true;
    return p;
}

// Empty bloc and lignes hand no captioned fields to creerchamps and creerlignes. With depuisSaisie
// false, depuissaisie returns at once and the entry window's selection is not taken over; audio
// stays as in the photo profile.
ProfilTextcom profilMariage() {
    ProfilTextcom p = profilPhoto();
    p.caption = QStringLiteral("ENREGISTREMENT DE TEXTES ");
    p.depuisSaisie = false;
    p.docTextcom = true;
    p.legendeClasseur = QStringLiteral("Répertoire");
    p.docaudio = QStringLiteral("8.6.2");
    p.bloc.clear();
    p.lignes.clear();
    return p;
}

} // namespace

const ProfilTextcom &profiltextcom() {
    // The profiles are built on the first call and live until the program ends, so the returned
    // reference stays valid. The edition itself is read on each call. Photo leaves the switch by
    // break, so a value outside the three cases also ends with the photo profile.
    static const ProfilTextcom photo = profilPhoto();
    static const ProfilTextcom carte = profilCarte();
    static const ProfilTextcom mariage = profilMariage();
    switch (paramedition().edition) {
    case Edition::CartesPostales:
        return carte;
    case Edition::Mariage:
        return mariage;
    case Edition::Photo:
        break;
    }
    return photo;
}

// Connections come last because connecter dereferences widgets that construire creates. Opening
// the base and filling the lists are left to Form_Load.
Textcom::Textcom(QWidget *parent) : Fenetre(QStringLiteral("Textcom"), parent) {
    stylecommentaire(*this);
    construire();
    connecter();
}

Textcom::~Textcom() = default;

void Textcom::construire() {
    setCaption(profiltextcom().caption);
    resize(pixels(LargeurFenetre), pixels(HauteurFenetre));
    construireGauche();
    construireInfos();
    construireDroite();
    construireCommandes();
    if (profiltextcom().audio)
        construireAudio();
}

void Textcom::construireGauche() {
    const ProfilTextcom &p = profiltextcom();
    creerlistes(*this, p.legendeClasseur);

    E_verif = etiquette(*this, QStringLiteral("E_verif"), QStringLiteral("Textes stockage"),
                        GaucheBloc, 0, LargeurBloc, 210);
    E_verif->setAlignment(Qt::AlignCenter);
    G_repertoire = creer<Grille>(QStringLiteral("G_repertoire"), GaucheBloc + 420, 225, 2865, 555);
    G_repertoire->setRows(2);
    G_repertoire->setCols(3);
    G_repertoire->setFixedRows(1);
    G_repertoire->setFixedCols(0);
    G_repertoire->setScrollBars(Grille::flexScrollBarNone);
    // Exactly its two rows high.
    G_repertoire->setFixedHeight(G_repertoire->rowHeight(0) + G_repertoire->rowHeight(1) +
                                 2 * G_repertoire->frameWidth());
    etiqueter(G_repertoire, E_verif);
    B_mail = creer<QPushButton>(QStringLiteral("B_mail"), GaucheBloc, 780, LargeurBloc, 315);
    B_mail->setText(QStringLiteral("TRANSFERER LES COMMENTAIRES E-MAIL"));
    F_texte = creer<QGroupBox>(QStringLiteral("F_texte"), GaucheBloc, 1110, LargeurBloc, 510);
    F_texte->setTitle(p.legendeSource);
    // Each button is a child of its frame: Qt makes radio buttons with one parent exclusive among
    // themselves, so the source choice here and the text or audio choice in F_comment do not
    // switch each other off. Positions are relative to the frame too.
    const auto option = [this](QGroupBox *cadre, const QString &nom, const QString &texte, int l,
                               int t, int w) {
        auto *o = new QRadioButton(texte, cadre);
        nommer(o, nom);
        placer(o, l, t, w, 225);
        return o;
    };
    O_stockage =
        option(F_texte, QStringLiteral("O_stockage"), QStringLiteral("Stockage"), 120, 240, 1140);
    O_disket =
        option(F_texte, QStringLiteral("O_disket"), QStringLiteral("Externe"), 1320, 240, 1140);
    O_mail = option(F_texte, QStringLiteral("O_mail"), QStringLiteral("E_Mail"), 2520, 240, 1140);
    B_supp = creer<QPushButton>(QStringLiteral("B_supp"), GaucheBloc, 1635, LargeurBloc, 300);
    B_supp->setText(QStringLiteral("SUPPRIMER LE COMMENTAIRE E-MAIL"));
    B_supp->hide();
    E_mail = etiquette(*this, QStringLiteral("E_mail"), QStringLiteral("Expéditeur:"), GaucheBloc,
                       1950, LargeurBloc, 195);
    E_mail->setTextFormat(Qt::PlainText); // a sender's line is shown as it is written
    fond(E_mail, CyanClair);
    E_mail->hide();
}

void Textcom::construireInfos() {
    const ProfilTextcom &p = profiltextcom();
    // Beside the lists: the short fields in pairs, then the format and the colour, then the
    // comment states.
    const FormatCommentaire format =
        creerchamps(*this, p, LigneBloc, LigneFormat, valeurs_, &legendes_);
    T_format = format.T_format;
    E_couleur = format.E_couleur;
    // Two halves with a gap of 45: (3705 - 45) / 2 = 1830, so the audio half starts at 2640 + 1830
    // + 45 = 4515 and ends at 6345, the right edge of the block.
    const int moitie = (LargeurBloc - 45) / 2;
    etiquette(*this, QStringLiteral("E_titretexte"), QStringLiteral("Commentaire Texte"),
              GaucheBloc, LigneComment, moitie, HauteurLigne);
    E_comtexte = champvaleur(*this, QStringLiteral("E_comtexte"), GaucheBloc, LigneComment + 210,
                             moitie, 2 * HauteurLigne);
    E_comtexte->setText(QStringLiteral("Texte:"));
    E_comtexte->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (p.audio) {
        const int droite = GaucheBloc + moitie + 45;
        etiquette(*this, QStringLiteral("E_titreaudio"), QStringLiteral("Commentaire Audio"),
                  droite, LigneComment, moitie, HauteurLigne);
        E_comaudio = champvaleur(*this, QStringLiteral("E_comaudio"), droite, LigneComment + 210,
                                 moitie, 2 * HauteurLigne);
        E_comaudio->setText(QStringLiteral("Audio:"));
        E_comaudio->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    // Under the lists: the full-width lines, then the photo box.
    L_photo = creerlignes(*this, p, valeurs_, &legendes_);
}

void Textcom::construireDroite() {
    E_admail = etiquette(*this, QStringLiteral("E_admail"),
                         QStringLiteral("Adresse E-mail pour la réception des commentaires"),
                         LargeurColonne + 75, 0, 5025, 210);
    T_admail = creer<QLineEdit>(QStringLiteral("T_admail"), LargeurColonne + 75, 225, 4290, 240);
    etiqueter(T_admail, E_admail);
    B_admail = creer<QPushButton>(QStringLiteral("B_admail"), LargeurColonne + 4425, 210, 675, 270);
    B_admail->setText(QStringLiteral("OK"));
    E_text = creer<QLabel>(QStringLiteral("E_text"), LargeurColonne, 480, 5100, 195);
    fond(E_text, Jaune);
    T_texte = creer<BoiteTexte>(QStringLiteral("T_texte"), LargeurColonne, 675, 5100, 7455);
    etiqueter(T_texte, QStringLiteral("Texte du commentaire"));
    T_clpbd = creer<TexteRiche>(QStringLiteral("T_clpbd"), 0, 0, 15, 15);
    F_traitext =
        creer<QGroupBox>(QStringLiteral("F_traitext"), LargeurColonne, Commandes, 5100, 435);
    creertraitement(*this, QStringLiteral("ENREG STOCKAGE"));
    // The creertraitement call has to come first, since this line needs editeur to exist. The
    // repaint goes to the viewport, the part of a scrolling Qt control where its content is drawn.
    editeur->apresPolice = [this] { T_texte->viewport()->update(); };
}

void Textcom::construireCommandes() {
    F_commande = creer<QGroupBox>(QStringLiteral("F_commande"), 0, Commandes, LargeurColonne, 435);
    creercommandes(F_commande, B_finperson, B_doc);
    if (!profiltextcom().audio)
        return;
    F_comment = new QGroupBox(F_commande);
    nommer(F_comment, QStringLiteral("F_comment"));
    placer(F_comment, 1755, 15, 2865, 405);
    O_texte = new QRadioButton(QStringLiteral("Texte"), F_comment);
    nommer(O_texte, QStringLiteral("O_texte"));
    placer(O_texte, 180, 105, 1200, 225);
    O_audio = new QRadioButton(QStringLiteral("Audio"), F_comment);
    nommer(O_audio, QStringLiteral("O_audio"));
    placer(O_audio, 1560, 105, 1200, 225);
}

void Textcom::connecter() {
    // The window is the context object of each connection, so Qt drops the connection when the
    // window is destroyed and the captured pointer is not used afterwards.
    const auto relier = [this](auto *emetteur, auto signal, auto action) {
        connect(emetteur, signal, this, fin::garde(action));
    };
    relier(B_finperson, &QPushButton::clicked, [this] { B_finperson_Click(); });
    relier(B_doc, &QPushButton::clicked, [this] { B_doc_Click(); });
    relier(B_admail, &QPushButton::clicked, [this] { B_admail_Click(); });
    relier(B_okperson, &QPushButton::clicked, [this] { B_okperson_Click(); });
    // The keyboard moves the binder selection too; code selects with signals blocked and runs
    // the handling itself.
    relier(L_repertoire, &QListWidget::currentRowChanged, [this] { L_repertoire_Click(); });
    // toggled fires both for the button that gains the check and for the one that loses it. The
    // isChecked test lets only the gain through: going from O_stockage to O_mail runs O_mail_Click
    // alone. The other options below are handled the same way.
    relier(O_stockage, &QRadioButton::toggled, [this] {
        if (O_stockage->isChecked())
            O_stockage_Click();
    });
    if (O_texte)
        relier(O_texte, &QRadioButton::toggled, [this] {
            if (O_texte->isChecked())
                O_texte_Click();
        });
    relier(O_disket, &QRadioButton::toggled, [this] {
        if (O_disket->isChecked())
            O_disket_Click();
    });
    relier(O_mail, &QRadioButton::toggled, [this] {
        if (O_mail->isChecked())
            O_mail_Click();
    });
    relier(B_supp, &QPushButton::clicked, [this] { B_supp_Click(); });
    relier(B_mail, &QPushButton::clicked, [this] { B_mail_Click(); });
    if (F_audio)
        connecterAudio();
    // pointeur_ gets its events from eventFilter and calls back into these handlers. It receives
    // the address of boutonappuye rather than its value, so both sides work on the same variable.
    pointeur_.classeurs = L_repertoire;
    pointeur_.photos = L_fichier;
    pointeur_.appuye = &boutonappuye;
    pointeur_.choixclasseur = [this] { L_repertoire_Click(); };
    pointeur_.pression = [this] { L_fichier_MouseDown(); };
    pointeur_.deplacement = [this] { L_fichier_MouseMove(); };
    pointeur_.relachement = [this] { L_fichier_MouseUp(); };
}

// --- Load and closing ------------------------------------------------------------------------

void Textcom::Form_Load() {
    // The flag is up while the window sets itself up and comes down just before depuissaisie, so a
    // photo taken over from the entry window is handled with the flag down, like a later choice.
    enChargement_ = true;
    relirecfg();
    Move((ecran.largtwips - Width()) / 2, (ecran.hauttwips - Height()) / 2 - ecran.corrhaut);
    ouvrirbase();
    listerepertoire();
    colonnes();
    refus = false;
    photochargee = false;
    dernierephoto.clear();
    dernierclasseur.clear();
    L_photo->imggamma(configprog.gamma);
    choisiroption(O_stockage);
    if (O_texte)
        choisiroption(O_texte);
    else
        O_texte_Click(); // text only: the text mode is the window's one mode
    T_texte->setLocked(true);
    placeraudio();
    adrmail();
    creatmailapp();
    enChargement_ = false;
    depuissaisie();
}

void Textcom::depuissaisie() {
    if (!liaisons.comsaisie || !profiltextcom().depuisSaisie ||
        !formes::chargee(QStringLiteral("SAISIE")))
        return;
    auto *s = formes::de<entry::Saisie>(QStringLiteral("SAISIE"));
    if (!s)
        return;
    // selectionner blocks signals, so the handling is run by hand, as a click would: binder first,
    // since the photo is looked up in L_fichier as the binder's handling leaves it, then press and
    // release on the photo.
    choisirclasseur(entry::Saisie::texte(s->L_repertoire));
    selectionner(L_fichier, entry::Saisie::texte(s->L_fichier));
    fichiermousedown();
    fichiermouseup();
    // The text is unlocked only when a photo is selected and its text is legible. A name absent
    // from L_fichier clears the selection, so the text stays locked.
    T_texte->setLocked(texteillisible || elementphoto().isEmpty());
}

bool Textcom::ouvrirbase() {
    D_person.DatabaseName =
        basealbum::cheminBase(albumcourant.unitestock, albumcourant.nomalbum, albumcourant.nombd);
    D_person.RecordSource = QStringLiteral("photos");
    // Refresh reports failure by throwing, so the database name and the record source have to be
    // set before it.
    try {
        D_person.Refresh();
        return true;
    } catch (const Erreur &e) {
        qCWarning(lc) << "base de l'album non ouverte" << D_person.DatabaseName << e.description();
        MsgBox(QStringLiteral("La base de données de l'album ne peut pas être ouverte:\r") +
                   e.description(),
               vbExclamation, QStringLiteral("BASE DE DONNEES"));
        return false;
    }
}

// A close by the window's own box asks about a modified text as QUITTER does: nothing typed is
// lost without the owner's consent.
void Textcom::Form_Unload(int &cancel) {
    // parQuitter_ marks a close for which the question is not asked here. Otherwise the owner is
    // asked only when a photo is loaded and its text modified; veriftexte leaves its outcome in
    // refus.
    if (!parQuitter_ && photochargee && editeur->textemodif) {
        veriftexte();
        if (refus) {
            // A refusal leaves before anything is closed: a running recording and the base stay as
            // they were.
            cancel = 1;
            refuserchoix();
            return;
        }
    }
    parQuitter_ = false;
    if (F_audio) {
        if (!F_audio->etat.pretEnreg) // a recording running is put in place, not lost
            B_enregaudio_Click();
        F_audio->fermer();
    }
    retourSaisie();
    D_person.Close();
}

void Textcom::retourSaisie() {
    if (!liaisons.comsaisie)
        return;
    // Cleared before the checks below, so the return is attempted once, even when the entry window
    // is gone.
    liaisons.comsaisie = false;
    if (!formes::chargee(QStringLiteral("SAISIE")))
        return;
    Fenetre *f = formes::forme(QStringLiteral("SAISIE"));
    f->Show();
    auto *s = qobject_cast<entry::Saisie *>(f);
    const QString element = elementphoto();
    if (!s || element.isEmpty())
        return;
    selectionner(s->L_repertoire, classeur());
    s->L_repertoire_Click();
    selectionner(s->L_fichier, nomphoto(element));
    s->L_fichier_Click();
}

// --- Pointer on the lists --------------------------------------------------------------------

bool Textcom::eventFilter(QObject *objet, QEvent *evenement) {
    // pointeur_ sees each event first; true means it has dealt with the event and Qt passes it no
    // further. The rest go to Fenetre.
    if (pointeur_.filtrer(objet, evenement))
        return true;
    return Fenetre::eventFilter(objet, evenement);
}

// --- Helpers ---------------------------------------------------------------------------------

QString Textcom::classeur() const {
    return entry::Saisie::texte(L_repertoire);
}

QString Textcom::elementphoto() const {
    return entry::Saisie::texte(L_fichier);
}

QString Textcom::nomphoto(const QString &element) {
    // The mark is two spaces and two asterisks, four characters: "IMG01  **" has nine and gives
    // "IMG01". A name without the mark comes back unchanged, so both forms are accepted.
    return element.endsWith(QLatin1String("  **")) ? element.left(element.size() - 4) : element;
}

void Textcom::selectionner(QListWidget *liste, const QString &texte) {
    // Signals are blocked until the function returns, early return included, so callers that need
    // the row's handling run it themselves. The first match wins, letter case aside. An empty or
    // unknown text leaves no row selected, rather than the former one.
    const QSignalBlocker b(liste);
    for (int i = 0; i < liste->count() && !texte.isEmpty(); ++i)
        if (liste->item(i)->text().compare(texte, Qt::CaseInsensitive) == 0) {
            liste->setCurrentRow(i);
            liste->item(i)->setSelected(true);
            return;
        }
    liste->setCurrentRow(-1);
    liste->clearSelection();
}

void Textcom::choisirclasseur(const QString &c) {
    selectionner(L_repertoire, c);
    L_repertoire_Click();
}

void Textcom::choisiroption(QRadioButton *o) {
    // The comments:: prefix is needed: inside the class, the member of the same name hides the
    // shared function. O_texte and O_audio are null in an edition without audio, so callers must
    // not ask for them there.
    comments::choisiroption(this, o,
                            {{O_stockage, &Textcom::O_stockage_Click},
                             {O_texte, &Textcom::O_texte_Click},
                             {O_audio, &Textcom::O_audio_Click},
                             {O_disket, &Textcom::O_disket_Click},
                             {O_mail, &Textcom::O_mail_Click}});
}

QString Textcom::source() const {
    // O_stockage is not tested: "Stockage" is the answer whenever neither of the other two is
    // checked.
    if (O_disket->isChecked())
        return QStringLiteral("Externe");
    if (O_mail->isChecked())
        return QStringLiteral("E_Mail");
    return QStringLiteral("Stockage");
}

void Textcom::couleurstatut(const QColor &couleur, const QString &texte) {
    comments::couleurstatut(E_text, couleur, texte);
}

void Textcom::adrmail() {
    T_admail->setText(comments::adrmail(T_admail->text()));
}

void Textcom::B_admail_Click() {
    comments::B_admail_Click(T_admail->text());
}

void enregistrerFenetreTextcom() {
    // Registers a way to build the window, not a window: a Textcom is created when the function is
    // called, without a parent, under the name its constructor also gives to Fenetre.
    formes::enregistrer(QStringLiteral("Textcom"), [] { return new Textcom; });
}

} // namespace album::comments
