/*
 * Lets the user either write a message to the maker or open the maker's web page, with one action
 * button serving both. Form_Load starts in message mode; O_mail_Click and O_maj_Click switch modes
 * by setting the radio button, the instructions, the button's caption and the layout together.
 * B_envoi_Click then reads the radio button and runs envoyer or connecter. The centring uses the
 * screen size in `ecran`, so the start-up must have filled it before the window loads.
 */
#include "start/contact.h"

#include "platform/base/systeme.h"
#include "platform/courrier/courrier.h"
#include "platform/dialogues/dialogues.h"
#include "shared/albumcourant.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/liaisons.h"
#include "shared/paramedition.h"
#include "start/interne.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace album::start {

namespace {

const QString CR = QStringLiteral("\r");
const QString CRLF = QStringLiteral("\r\n");

// The label shows CR-joined lines as lines.
QString affichable(const QString &texte) {
    // CRLF goes first: "a\r\nb" becomes "a\nb", whereas replacing the lone CR first would give
    // "a\n\nb", with an empty line between.
    return QString(texte).replace(CRLF, QStringLiteral("\n")).replace(u'\r', u'\n');
}

// The window keeps no copy of the settings: the texts, the sending and the browser call each ask
// for them again here.
courrier::Reglages reglages() {
    return courrier::lireReglages(dossierprog());
}

} // namespace

CONTACT::CONTACT() : Fenetre(QStringLiteral("CONTACT")) {
    setCaption(QStringLiteral("CONTACT INTERNET"));
    // The twips layout was made for the small system font, 8 points at 96 dpi: with a larger
    // one the last line of the instructions, the address the message goes to, was cut off.
    QFont police = font();
    // 8 points at 96 dpi are 8 x 96 / 72 = 10.67 pixels, hence 11.
    police.setPixelSize(11);
    setFont(police);
    F_contact = creer<QGroupBox>(QStringLiteral("F_contact"), 120, 60, 6900, 615);
    // Both radio buttons have F_contact as parent: their positions count from its corner, and Qt
    // unchecks one when the other is checked.
    O_mail = new QRadioButton(QStringLiteral("Message"), F_contact);
    Fenetre::nommer(O_mail, QStringLiteral("O_mail"));
    Fenetre::placer(O_mail, 240, 240, 2400, 300);
    O_maj = new QRadioButton(QStringLiteral("Mise à jour"), F_contact);
    Fenetre::nommer(O_maj, QStringLiteral("O_maj"));
    Fenetre::placer(O_maj, 3600, 240, 2400, 300);
    E_accueil = creer<QLabel>(QStringLiteral("E_accueil"), 120, 780, 6900, 1200);
    E_accueil->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    E_accueil->setWordWrap(true);
    T_message = creer<QPlainTextEdit>(QStringLiteral("T_message"), 120, 2040, 6900, 2700);
    Fenetre::etiqueter(T_message, QStringLiteral("Message"));
    // The buttons share a row and a width. Lefts of 120, 2460 and 4800 leave gaps of 120 (120 +
    // 2220 = 2340), and the last one ends at 7020, level with the right edge of the label and the
    // message.
    const auto bouton = [this](const QString &nom, const QString &texte, int gauche) {
        auto *b = creer<QPushButton>(nom, gauche, 4860, 2220, 420);
        b->setText(texte);
        return b;
    };
    B_envoi = bouton(QStringLiteral("B_envoi"), QStringLiteral("ENVOYER"), 120);
    B_doc = bouton(QStringLiteral("B_doc"), QStringLiteral("DOC"), 2460);
    B_fin = bouton(QStringLiteral("B_fin"), QStringLiteral("QUITTER"), 4800);
    // `clicked` comes from the user's click and not from setChecked, so the handlers can check
    // their own button without being called again.
    connect(O_mail, &QRadioButton::clicked, this, &CONTACT::O_mail_Click);
    connect(O_maj, &QRadioButton::clicked, this, &CONTACT::O_maj_Click);
    connect(B_envoi, &QPushButton::clicked, this, &CONTACT::B_envoi_Click);
    connect(B_doc, &QPushButton::clicked, this, &CONTACT::B_doc_Click);
    connect(B_fin, &QPushButton::clicked, this, &CONTACT::B_fin_Click);
    Move(0, 0, 7260, 5760);
}

void CONTACT::Form_Load() {
    Move((ecran.largtwips - Width()) / 2, (ecran.hauttwips - Height()) / 2);
    O_mail->setChecked(true);
    // Checking the button raises no click, so the handler is called directly to fill the label and
    // the caption.
    O_mail_Click();
}

void CONTACT::O_mail_Click() {
    O_mail->setChecked(true);
    const QString texte =
        QStringLiteral("Vous avez découvert un bug.") + CR +
        QStringLiteral("Vous voulez une précision.") + CR +
        QStringLiteral("Vous souhaitez une amélioration.") + CR +
        QStringLiteral("      -Composer un message") + CR + QStringLiteral("      -ENVOYER") + CR +
        QStringLiteral("Ce message sera envoyé à:") + reglages().adresseconcepteur;
    E_accueil->setText(affichable(texte));
    B_envoi->setText(QStringLiteral("ENVOYER"));
    T_message->setVisible(true);
    // O_maj_Click stretches the label; this brings it back to end at 780 + 1200 = 1980, just above
    // T_message at 2040.
    Fenetre::placer(E_accueil, 120, 780, 6900, 1200);
}

// No shell library to look for here: whether a browser opens is known when CONNECTER asks.
void CONTACT::O_maj_Click() {
    O_maj->setChecked(true);
    B_envoi->setText(QStringLiteral("CONNECTER"));
    const QString page = reglages().pageconcepteur;
    const QStringList lignes{
        paramedition().versioncontact,
        QStringLiteral("Pour vérifier si il existe une version plus récente,"),
        QStringLiteral("connectez vous sur ") + page + QStringLiteral(" par CONNECTER."),
        QStringLiteral("Si une version plus récente existe:"),
        QStringLiteral("      -Télécharger BRIVALON.ZIP"),
        QStringLiteral("      -Désinstaller la version précédente:"),
        QStringLiteral("          -Exécuter Panneau de configuration"),
        QStringLiteral("          -Ajout/Suppression de programme"),
        QStringLiteral("          -Supprimer BRIVALON"),
        QStringLiteral("          -Ne pas supprimer les répertoires:"),
        QStringLiteral("              ENVMAR,ENVCARTE,ENVPHOTO,ENVOI,MAIL"),
        QStringLiteral("              dans c:\\program files\\BRIVALON"),
        QStringLiteral("          -Ne pas supprimer ni modifier les fichiers de service:"),
        QStringLiteral("              .ini,.crn,.stk,.abm,.ctk,.gtk,.cpa,.gpa,.gpc.maj"),
        QStringLiteral("              dans c:\\program files\\BRIVALON"),
        QStringLiteral("      -Exécuter setup.exe de BRIVALON.ZIP."),
        QStringLiteral("          Installer dans c:\\program files\\BRIVALON"),
        QStringLiteral("      -La dernière version sera installée."),
    };
    E_accueil->setText(affichable(lignes.join(CRLF)));
    // Hiding the message box gives its place to the long instructions. Its text is not cleared, so
    // a draft is still there on return to message mode.
    T_message->setVisible(false);
    Fenetre::placer(E_accueil, 120, 780, 6900, 4800);
}

void CONTACT::B_envoi_Click() {
    // The radio button decides, not the caption; the two agree because the click handlers set
    // both.
    if (O_maj->isChecked())
        connecter();
    else
        envoyer();
    // Applies after either action, also when envoyer gave up on an empty message. The start-up
    // records `repcourant` at its last step; while it is empty the current directory is left
    // alone.
    if (!albumcourant.repcourant.isEmpty())
        QDir::setCurrent(albumcourant.repcourant);
}

void CONTACT::envoyer() {
    const QString texte = T_message->toPlainText();
    // Only a text without a single character is refused: a space or a line break counts as a
    // message.
    if (texte.isEmpty()) {
        MsgBox(QStringLiteral("Composer un message"), vbExclamation,
               QStringLiteral("PAS DE MESSAGE"));
        return;
    }
    // One reading serves the recipient, the sending and the confirmation, so the address reported
    // is the one used.
    const courrier::Reglages r = reglages();
    const courrier::Message m{
        r.nomconcepteur, r.adresseconcepteur, paramedition().sujetcontact, texte, {}};
    // The hourglass covers the sending alone and is taken off before either message box asks for a
    // click.
    pointeurSablier();
    const courrier::Resultat resultat = courrier::envoyer(m, r);
    pointeurNormal();
    // Neither outcome clears T_message or closes the window, so after a failure the user can
    // correct the settings and send the same text again.
    if (resultat.envoye)
        MsgBox(QStringLiteral("Votre message a été envoyé à ") + r.adresseconcepteur +
                   QLatin1Char('.'),
               vbInformation, QStringLiteral("MESSAGE ENVOYE"));
    else
        MsgBox(QStringLiteral("Le message n'a pas été envoyé.") + CR + resultat.erreur + CR +
                   QStringLiteral("Vérifiez les réglages du courrier (") +
                   QString::fromLatin1(courrier::FichierReglages) +
                   QStringLiteral(" dans le dossier du programme) et votre connexion Internet."),
               vbExclamation, QStringLiteral("ECHEC DE L'ENVOI"));
}

void CONTACT::connecter() {
    const QString page = reglages().pageconcepteur;
    // Success is silent. On failure the address is shown so that the user can open the page by
    // hand.
    if (!systeme::ouvrirAdresse(page))
        MsgBox(QStringLiteral("Aucun navigateur n'a pu ouvrir la page ") + page + QLatin1Char('.') +
                   CR + QStringLiteral("  -Connectez vous sur ") + page + CR +
                   QStringLiteral("    par votre connexion Internet habituelle."),
               vbExclamation, QStringLiteral("NAVIGATEUR INTERNET"));
}

void CONTACT::B_doc_Click() {
    // The topic is set before Show, so that it is already in place when the DOC window appears.
    liaisons.rubrique = QStringLiteral("depart");
    formes::forme(QStringLiteral("DOC"))->Show();
}

void CONTACT::B_fin_Click() {
    Unload();
}

} // namespace album::start
