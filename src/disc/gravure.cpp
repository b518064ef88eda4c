// The album-disc window: its controls, the information text and the layout, the opening, the
// address box, QUITTER, DOC and the registration of the disc windows.
#include "disc/gravure.h"
#include "disc/jaquette.h"

#include "comments/fichcom.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "shared/albumcourant.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/gravureencours.h"
#include "shared/liaisons.h"
#include "shared/paramedition.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace album::disc {

// Builds and runs the window that burns an album to disc, with wording and folder lists chosen by
// edition. Registration stores a factory; the constructor then makes the controls, and Form_Load
// sizes them, lists the burners and fills in the caption and address. The burning itself belongs
// to a session object, which calls back into the window to enable or disable controls as its state
// changes. The current album and the edition settings are shared globals read when needed. The
// controls and the session must exist before Form_Load or any state change runs.
void attacherPanneau(); // panneau.cpp

namespace {

// These lengths are in twips, as placer expects; sizes measured from a font are in pixels and go
// through twips() before being added to them.
constexpr int Marge = 120;
constexpr int HauteurLigneMail = 285;
constexpr int HauteurListes = 1095;
constexpr int LargeurGraveurs = 5400;
constexpr int LargeurVitesses = 2700;
constexpr int LargeurCadre = 2640;
constexpr int HauteurCadre = 1530;
constexpr int HauteurErase = 840;
constexpr int LargeurErase = 4200;
constexpr int HauteurBouton = 360;

ProfilGravure profilPhoto() {
    ProfilGravure p;
    p.dossiers = {QStringLiteral("accueil"),  QStringLiteral("donnees"), QStringLiteral("identite"),
                  QStringLiteral("miniatur"), QStringLiteral("photos"),  QStringLiteral("texte"),
                  QStringLiteral("voix"),     QStringLiteral("audio")};
    p.manuels = {QStringLiteral("photo.rtf"), QStringLiteral("nphoto.rtf"),
                 QStringLiteral("ntorvnax.rtf")};
    p.logiciel = QStringLiteral("brivalon");
    p.preparation = QStringLiteral("Préparation pour l'album photos");
    p.capacite = QStringLiteral("Capacité du disque insuffisante pour l'album photos.");
    p.besoin = QStringLiteral("Espace nécessaire pour l'album photos:");
    // Makes C_mail_Click untick the address box while no address is typed.
    p.adresseexige = true;
    // Makes Form_Load call chercherCartes once the rest of the window is set up.
    p.deuxiemealbum = true;
    p.ecriture = QStringLiteral("Ecriture:");
    return p;
}

ProfilGravure profilCarte() {
    ProfilGravure p;
    p.dossiers = {QStringLiteral("accueil"), QStringLiteral("donnees"), QStringLiteral("miniatur"),
                  QStringLiteral("photos"), QStringLiteral("texte")};
    p.manuels = {QStringLiteral("carte.rtf"), QStringLiteral("ncarte.rtf")};
    p.logiciel = QStringLiteral("brisomel");
    p.preparation = QStringLiteral("Préparation");
    p.capacite = QStringLiteral("Capacité du disque insuffisante.");
    p.besoin = QStringLiteral("Espace nécessaire pour l'album:");
    // Gives the window caption the version and the date of the album; without it the caption
    // repeats the volume name.
    p.legendeversion = true;
    p.ecriture = QStringLiteral("Ecriture:");
    return p;
}

ProfilGravure profilMariage() {
    // Starts from a copy of the postcard profile, so the preparation, capacity and space messages
    // and the caption style are inherited. Changing one of those in profilCarte changes the
    // wedding edition too.
    ProfilGravure p = profilCarte();
    p.dossiers = {QStringLiteral("accueil"), QStringLiteral("donnees"), QStringLiteral("miniatur"),
                  QStringLiteral("photos"),  QStringLiteral("texte"),   QStringLiteral("video"),
                  QStringLiteral("audio")};
    p.manuels = {QStringLiteral("mariage.rtf"), QStringLiteral("nmariage.rtf")};
    p.logiciel = QStringLiteral("briquanelo");
    p.ecriture = QStringLiteral("Gravure:");
    return p;
}

} // namespace

const ProfilGravure &profilgravure() {
    // The three profiles are built on the first call and live until the program ends, so callers
    // may keep the reference. The edition is read again at each call, so a reference kept from
    // earlier does not follow a change of edition.
    static const ProfilGravure photo = profilPhoto();
    static const ProfilGravure carte = profilCarte();
    static const ProfilGravure mariage = profilMariage();
    // There is no default branch, which lets the compiler warn about an edition added without a
    // case; at run time such a value would get the photo profile.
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

// --- The session of the window --------------------------------------------------------------

SessionAlbum::SessionAlbum(Gravure &fenetre, QWidget *hote) : SessionGravure(hote), f_(fenetre) {}

// Applies one row of the button table to controls of both objects: the session's own and those of
// the window, reached through f_. Some flags drive several controls: the address box follows the
// burn choice, and DOC follows the quit button.
void SessionAlbum::autorbouton(const LigneBoutons &l) {
    B_unite->setEnabled(l.choisir);
    f_.C_mail->setEnabled(l.choisir);
    f_.B_zip->setEnabled(l.archive);
    B_gravure->setEnabled(l.graver);
    // The casts give the list a single element type, since the controls are of different classes.
    for (QWidget *w : {static_cast<QWidget *>(F_erase), static_cast<QWidget *>(O_rapide),
                       static_cast<QWidget *>(O_complet), static_cast<QWidget *>(B_erase)})
        w->setEnabled(l.effacer);
    B_fingravure->setEnabled(l.quitter);
    f_.B_doc->setEnabled(l.quitter);
    L_graveur->setEnabled(l.graveurs);
    B_annul->setEnabled(l.annuler);
}

void SessionAlbum::disqueVierge() {
    M_Burner.FinalizeDisc = true;
    etatboutons(EtatBoutons::AttenteArchive);
}

// Enables the address box outside the button table; the next autorbouton call sets it again from
// its own row.
void SessionAlbum::avantAnnuler() {
    f_.C_mail->setEnabled(true);
}

QString SessionAlbum::libelleEcriture() const {
    return profilgravure().ecriture;
}

QString SessionAlbum::messageReussite() const {
    // The empty last item makes the joined text end with a CR, since join puts separators only
    // between items.
    return QStringList{QStringLiteral("Gravure réussie"),
                       QStringLiteral(" Pour vérifier le disque:"),
                       QStringLiteral("    -Insérer le disque"),
                       QStringLiteral("    -Fermer l'application"),
                       QStringLiteral("    -Redémarrer l'application"),
                       QString()}
        .join(QLatin1Char('\r'));
}

// --- The window ------------------------------------------------------------------------------

Gravure::Gravure(QWidget *parent) : Fenetre(QStringLiteral("GRAVURE"), parent) {
    // The font is set before the controls are made and measured. Its size is in pixels, so the
    // layout does not vary with the screen's resolution setting.
    QFont police(QStringLiteral("Arial"));
    police.setPixelSize(11);
    setFont(police);
    setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid #a0a0a0; border-radius: 2px; margin-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; "
        "left: 6px; padding: 0 2px; }"));
    // Only creates and connects the controls; their final places are computed in Form_Load.
    construire();
}

Gravure::~Gravure() = default;

// Many positions given here are provisional, and dimensionecran replaces them. The places inside
// the burn and erase frames are final, as nothing moves those controls later.
void Gravure::construire() {
    setCaption(QStringLiteral("GRAVURE DU CD/DVD DE DIFFUSION"));
    E_info = creer<QLabel>(QStringLiteral("E_info"), Marge, 0, 9000, 1600);
    // Plain text keeps an album name containing characters such as < from being read as markup.
    E_info->setTextFormat(Qt::PlainText);
    E_info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    E_mail = creer<QLabel>(QStringLiteral("E_mail"), Marge, 0, 1260, HauteurLigneMail);
    E_mail->setText(QStringLiteral("Adresse Email"));
    T_mail = creer<QLineEdit>(QStringLiteral("T_mail"), 0, 0, 4800, HauteurLigneMail);
    etiqueter(T_mail, E_mail);
    C_mail = creer<QCheckBox>(QStringLiteral("C_mail"), 0, 0, 300, HauteurLigneMail);
    etiqueter(C_mail, QStringLiteral("Graver l'adresse Email sur le disque"));
    F_gravure = creer<QGroupBox>(QStringLiteral("F_gravure"), 0, 0, LargeurCadre, HauteurCadre);
    // Comes before the loop that moves the session's buttons into the frame. autorbouton reads
    // B_zip and B_doc, which are created after it, so no button state may be applied until
    // construire has finished.
    session = new SessionAlbum(*this, this);
    B_zip = new QPushButton(QStringLiteral("AJOUTER BRIVALON.ZIP"), F_gravure);
    nommer(B_zip, QStringLiteral("B_zip"));
    B_doc = creer<QPushButton>(QStringLiteral("B_doc"), 0, 0, 900, HauteurBouton);
    B_doc->setText(QStringLiteral("DOC"));
    // The burn buttons sit in the frame, one under the other.
    int t = 225;
    // Tops run 225, 540, 855 and 1170: each button is 285 high with a gap of 30. The last ends at
    // 1455, inside the frame's 1530, so a fifth button would need a taller frame.
    for (QPushButton *b : {session->B_unite, B_zip, session->B_gravure, session->B_annul}) {
        b->setParent(F_gravure);
        placer(b, 120, t, LargeurCadre - 240, 285);
        // Needed because Qt hides a widget when its parent changes.
        b->show();
        t += 315;
    }
    placer(session->O_rapide, 120, 270, 1200, 255);
    placer(session->O_complet, 120, 525, 1200, 255);
    placer(session->B_erase, 1500, 300, 2500, HauteurBouton);
    for (QLabel *e : {session->E_etat, session->E_taille, session->E_temps})
        e->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    connect(B_zip, &QPushButton::clicked, this, fin::garde([this] { B_zip_Click(); }));
    // The clicked signal is not sent when code calls setChecked, so the handler can untick the box
    // without calling itself.
    connect(C_mail, &QCheckBox::clicked, this, fin::garde([this] { C_mail_Click(); }));
    // Unlike clicked, textChanged is also sent when code sets the text, so filling in the address
    // in Form_Load runs the handler too.
    connect(T_mail, &QLineEdit::textChanged, this, fin::garde([this] { T_mail_Change(); }));
    connect(session->B_fingravure, &QPushButton::clicked, this,
            fin::garde([this] { B_fingravure_Click(); }));
    connect(B_doc, &QPushButton::clicked, this, fin::garde([this] { B_doc_Click(); }));
}

// Returns the lines joined by CR, which dialogues::lignes converts for the label. With `deux`
// true, nomcart must already hold the name of the second album.
QString Gravure::texteinfo(bool deux) const {
    const ProfilGravure &p = profilgravure();
    const QString &A = albumcourant.nomalbum;
    const QString &m = paramedition().fichmarqueur;
    QStringList l{
        QStringLiteral("Seront gravés sur le disque:"),
        QStringLiteral("    -l'album ") + A,
        QStringLiteral("    -son fichier de reconnaissance:") + m,
        QStringLiteral("    -le fichier d'installation du logiciel:") + ArchiveInstallation,
        QStringLiteral("        ce fichier brivalon.zip doit être celui utilisé pour installer le "
                       "logiciel ") +
            p.logiciel + QStringLiteral(" sur votre ordinateur,"),
        QStringLiteral("        ou une version plus récente.Identifier son chemin d'accès.Il vous "
                       "sera demandé."),
        QStringLiteral("Vous pouvez autoriser l'envoi de commentaires texte ou audio à votre "
                       "adresse Email."),
        QStringLiteral("    Pour cela:indiquez votre adresse Email et cocher"),
    };
    // Replaces two lines by index, so a line added near the top of the list would shift the
    // targets. The count stays at eight, the number dimensionecran reserves height for.
    if (deux) {
        l[1] = QStringLiteral("    -les albums ") + A.toUpper() + QStringLiteral(" et ") +
               nomcart.toUpper();
        l[2] = QStringLiteral("    -les fichiers de reconnaissance:") + m +
               QStringLiteral(" et norvesil.txt");
    }
    return l.join(QLatin1Char('\r'));
}

// The information text sets the window's width; the address row, the burn frame and the
// erase frame follow it down, and the window is centred on the screen.
void Gravure::dimensionecran() {
    // The window is sized on the single-album wording.
    const QString texte = texteinfo(false);
    E_info->setText(dialogues::lignes(texte));
    const QFontMetrics fm(E_info->font());
    int large = 0;
    // The width is that of the longest line, since the label is not asked to wrap.
    for (const QString &ligne : texte.split(QLatin1Char('\r')))
        large = std::max(large, fm.horizontalAdvance(ligne));
    const int largeurInfo = twips(large) + 60;
    // Room for the eight lines of texteinfo plus half a line; the 8 must change with that list. A
    // line spacing of 14 pixels gives 119 pixels, or 1785 twips, plus 120.
    const int hauteurInfo = twips(fm.lineSpacing() * 8 + fm.lineSpacing() / 2) + 120;
    // The window is never narrower than the row of lists and burn frame: 120 + 5400 + 90 + 2700 +
    // 90 + 2640 + 120 = 11160 twips. A longer information text widens it.
    const int largeurFenetre =
        std::max(largeurInfo + 2 * Marge,
                 Marge + LargeurGraveurs + 90 + LargeurVitesses + 90 + LargeurCadre + Marge);
    placer(E_info, (largeurFenetre - largeurInfo) / 2, 0, largeurInfo, hauteurInfo);

    const int haut = hauteurInfo;
    placer(E_mail, Marge, haut, 1260, HauteurLigneMail);
    placer(T_mail, Marge + 1320, haut, 4800, HauteurLigneMail);
    placer(C_mail, Marge + 1320 + 4800 + 120, haut, 300, HauteurLigneMail);

    const int hautCadre = haut + HauteurLigneMail + 90;
    const int gaucheVitesses = Marge + LargeurGraveurs + 90;
    const int gaucheCadre = gaucheVitesses + LargeurVitesses + 90;
    // Placed 90 twips higher than the lists because the style sheet gives group boxes a top margin
    // of 6 pixels, the same length; the drawn border therefore starts level with the lists.
    placer(F_gravure, gaucheCadre, hautCadre - 90, LargeurCadre, HauteurCadre);
    placer(session->L_graveur, Marge, hautCadre, LargeurGraveurs, HauteurListes);
    placer(session->L_vitesse, gaucheVitesses, hautCadre, LargeurVitesses, HauteurListes);
    placer(session->P_graveur, Marge, hautCadre + 1155, LargeurGraveurs + 90 + LargeurVitesses,
           225);

    // The top of the erase frame is the bottom of the burn frame, so changing HauteurCadre moves
    // everything below it.
    const int hautErase = hautCadre - 90 + HauteurCadre;
    placer(session->F_erase, Marge, hautErase, LargeurErase, HauteurErase);
    // Lines up the bottom of the quit and DOC buttons with the bottom of the erase frame.
    const int hautQuitter = hautErase + HauteurErase - HauteurBouton;
    placer(session->B_fingravure, largeurFenetre - Marge - 1500, hautQuitter, 1500, HauteurBouton);
    placer(B_doc, largeurFenetre - Marge - 1500 - 90 - 900, hautQuitter, 900, HauteurBouton);
    // The state and time labels sit one line above the buttons, and the size label shares the
    // buttons' top.
    const int hautEtat = hautQuitter - 285;
    placer(session->E_taille, Marge + LargeurErase + 240, hautEtat + 285, 1500, 285);
    placer(session->E_etat, Marge + LargeurErase + 240, hautEtat, 1800, 285);
    // Takes what is left of the width: at the minimum of 11160 twips it starts at 6420 and is 4620
    // wide.
    placer(session->E_temps, Marge + LargeurErase + 240 + 1860, hautEtat,
           largeurFenetre - (Marge + LargeurErase + 240 + 1860) - Marge, 285);

    const int hauteurFenetre = hautErase + HauteurErase + ecran.corrhaut + 390;
    // Half the difference on each side centres the window; one larger than the screen gets a
    // negative origin.
    Move((ecran.largtwips - largeurFenetre) / 2, (ecran.hauttwips - hauteurFenetre) / 2,
         largeurFenetre, hauteurFenetre);
}

void Gravure::Form_Load() {
    SessionGravure &s = *session;
    C_mail->setEnabled(true);
    dimensionecran();
    s.O_rapide->setChecked(true);
    s.affichetat();
    {
        // Blocks the list's signals so that emptying it does not run the row handler. The braces
        // end the block early, because the row chosen further down must send its signal.
        const QSignalBlocker b(s.L_graveur);
        s.L_graveur->clear();
    }
    const int nombre = s.M_Burner.DeviceCount();
    {
        // The names are added silently too, so no burner is selected while the list is only partly
        // filled.
        const QSignalBlocker b(s.L_graveur);
        for (int i = 0; i < nombre; ++i)
            s.L_graveur->addItem(s.M_Burner.DeviceName(i));
    }
    // Without a burner the list stays empty, nothing is selected, and the window still opens in
    // its choice state.
    if (nombre > 0) {
        s.M_Burner.SelectDevice(0);
        s.L_graveur->setCurrentRow(0); // its click chooses the burner and lists the speeds
        s.speedgraveur();
    }
    s.etatboutons(EtatBoutons::Choix);
    // Album name in capitals, a space, then the version; used both as the disc's volume name and,
    // where the profile has no version caption, in the window's title.
    const QString volume =
        albumcourant.nomalbum.toUpper() + QLatin1Char(' ') + albumcourant.numversion;
    s.M_Burner.VolumeId = volume;
    if (profilgravure().legendeversion)
        setCaption(QStringLiteral("Gravure de ") + albumcourant.nomalbum.toUpper() +
                   QStringLiteral(" Version ") + albumcourant.numversion + QStringLiteral(" du ") +
                   albumcourant.datealbum);
    else
        setCaption(QStringLiteral("Gravure de ") + volume);
    s.M_Burner.BurnProof = true;
    s.M_Burner.JolietFS = true;
    T_mail->setText(comments::adrmail());
    if (profilgravure().deuxiemealbum)
        chercherCartes();
}

void Gravure::Form_Unload(int &cancel) {
    // While the session is busy the request is refused and cancel is set, so closing does not pull
    // the window and its session away from a burn in progress.
    if (session->etat == EtatBoutons::Occupe) {
        gravureencours::refuser();
        cancel = 1;
    }
}

// The address box can be ticked only with an address (photo edition).
void Gravure::C_mail_Click() {
    // In the photo edition a tick without an address is taken back at once; the other profiles do
    // not ask for this and leave it.
    if (profilgravure().adresseexige && T_mail->text().isEmpty())
        C_mail->setChecked(false);
}

// Clearing the address unticks the box under the same rule. Typing one does not tick it; that
// stays the user's choice.
void Gravure::T_mail_Change() {
    C_mail_Click();
}

bool Gravure::adresseAGraver() const {
    // The text is tested again because, outside the photo edition, the box can be ticked with no
    // address. A text of spaces counts as an address.
    return C_mail->isChecked() && !T_mail->text().isEmpty();
}

void Gravure::B_fingravure_Click() {
    Unload();
}

void Gravure::B_doc_Click() {
    // The topic is stored before the DOC window is shown, so it is already in place when that
    // window opens.
    liaisons.rubrique = QStringLiteral("gravure");
    formes::forme(QStringLiteral("DOC"))->Show();
}

void enregistrerFenetresDisque() {
    // Registers a function that creates the window; no window is made here, so this can run before
    // an album or an edition is chosen.
    formes::enregistrer(QStringLiteral("GRAVURE"), [] { return new Gravure; });
    attacherPanneau();
    enregistrerFenetreJaquette();
}

} // namespace album::disc
