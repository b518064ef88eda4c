// The contact window: the message to the maker through a loopback SMTP server, and the web
// page through the recorded opener.
#include "start/contact.h"

#include "platform/base/systeme.h"
#include "platform/courrier/courrier.h"
#include "platform/dialogues/dialogues.h"
#include "shared/albumcourant.h"
#include "shared/etat.h"
#include "shared/formes.h"
#include "shared/paramedition.h"
#include "start/doc_fenetres.h"
#include "support/environnement.h"
#include "support/smtp_serveur.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace album;
using album::start::CONTACT;

namespace {

// Drives the contact window through its own widgets and click handlers, then reads the outcome
// from those widgets, the dialog script, the opener's record or the received mail. A Monde has to
// exist before ouvrir() is called, because it resets the shared state, stores the mail settings on
// disk and registers the forms. Message boxes are scripted before the click that raises them. The
// edition and the opener's mode live outside Monde, so the tests that change them put them back.
struct Monde {
    test::Environnement env;
    courrier::Reglages reglages;
    // The default port suits tests that expect no mail to leave; the sending test passes its
    // server's port and the failure test a closed one.
    explicit Monde(int port = 25) {
        reinitialiserEtat();
        albumcourant.repapp = env.dossierProg();
        reglages.serveur = QStringLiteral("127.0.0.1");
        reglages.port = port;
        reglages.expediteur = QStringLiteral("utilisateur@example.org");
        reglages.pageconcepteur = QStringLiteral("https://example.org/versions/");
        reglages.delai = 10;
        courrier::ecrireReglages(env.dossierProg(), reglages);
        enregistrerFenetresAide();
    }
};

// The form is looked up by name and the tests never delete the pointer they get.
CONTACT *ouvrir() {
    auto *c = formes::de<CONTACT>(QStringLiteral("CONTACT"));
    c->Show();
    return c;
}

} // namespace

TEST(Contact, OuvertureSurMessageEtAllerRetourMiseAJour) {
    Monde m;
    CONTACT *c = ouvrir();
    EXPECT_TRUE(c->O_mail->isChecked());
    // isHidden() reads the widget's own hidden flag, so the check does not depend on whether its
    // parent is on screen.
    EXPECT_FALSE(c->T_message->isHidden());
    EXPECT_EQ(c->B_envoi->text(), QStringLiteral("ENVOYER"));
    EXPECT_TRUE(c->E_accueil->text().startsWith(QStringLiteral("Vous avez découvert un bug.\n")));
    EXPECT_TRUE(c->E_accueil->text().endsWith(
        QStringLiteral("Ce message sera envoyé à:contact@example.org")));
    c->O_maj_Click();
    EXPECT_EQ(c->B_envoi->text(), QStringLiteral("CONNECTER"));
    EXPECT_TRUE(c->T_message->isHidden());
    EXPECT_TRUE(c->E_accueil->text().startsWith(
        QStringLiteral("Votre logiciel est la version N97 de BRIVALON.\n")));
    EXPECT_TRUE(c->E_accueil->text().contains(
        QStringLiteral("connectez vous sur https://example.org/versions/ par CONNECTER.")));
    c->O_mail_Click();
    EXPECT_EQ(c->B_envoi->text(), QStringLiteral("ENVOYER"));
    EXPECT_FALSE(c->T_message->isHidden());
}

TEST(Contact, MessageVideRefuse) {
    Monde m;
    CONTACT *c = ouvrir();
    // The script takes the title, a piece of the text, the answer to give, an optional action and
    // the expected style.
    dialogues::script().boite(QStringLiteral("PAS DE MESSAGE"),
                              QStringLiteral("Composer un message"), vbOK, {}, vbExclamation);
    c->B_envoi_Click();
}

TEST(Contact, MessageEnvoyeAuServeurAvecLeSujetDeLEdition) {
    struct Cas {
        Edition edition;
        const char *sujet;
    };
    for (const Cas &cas :
         {Cas{Edition::Photo, "Brivalon"}, Cas{Edition::CartesPostales, "Brisomel"},
          Cas{Edition::Mariage, "Briquanelo"}}) {
        // The edition is set before Monde resets the shared state, so the expected subject also
        // shows that the reset leaves the edition alone.
        lieredition(cas.edition);
        // A new server for each edition means the count below covers this pass's mail only.
        test::ServeurSmtp serveur;
        ASSERT_TRUE(serveur.pret()) << serveur.erreur().toStdString();
        Monde m(serveur.port());
        CONTACT *c = ouvrir();
        // Only the empty text is refused: spaces go.
        c->T_message->setPlainText(
            QStringLiteral("Très bon programme.\nUne idée: trier par année.   "));
        dialogues::script().boite(QStringLiteral("MESSAGE ENVOYE"),
                                  QStringLiteral("contact@example.org"), vbOK);
        c->B_envoi_Click();
        const auto recus = serveur.messages(1);
        // This stops the test before recus[0] is read from an empty list.
        ASSERT_EQ(recus.size(), 1) << cas.sujet;
        EXPECT_EQ(recus[0].entete(QStringLiteral("Subject")), QString::fromLatin1(cas.sujet));
        EXPECT_EQ(recus[0].destinataires, QStringList{QStringLiteral("contact@example.org")});
        EXPECT_TRUE(
            recus[0].entete(QStringLiteral("To")).startsWith(QStringLiteral("Album kit <")));
        // The line break typed as \n arrives as \r\n, the line ending of SMTP, and the three
        // trailing spaces are kept.
        EXPECT_EQ(recus[0].texte(),
                  QStringLiteral("Très bon programme.\r\nUne idée: trier par année.   "));
    }
    lieredition(Edition::Photo);
}

TEST(Contact, EnvoiEchoueSignaleEtFenetreUtilisable) {
    Monde m(test::portFerme());
    CONTACT *c = ouvrir();
    c->T_message->setPlainText(QStringLiteral("bonjour"));
    dialogues::script().boite(QStringLiteral("ECHEC DE L'ENVOI"), QStringLiteral("ne répond pas"),
                              vbOK, {}, vbExclamation);
    c->B_envoi_Click();
    EXPECT_EQ(c->T_message->toPlainText(), QStringLiteral("bonjour")); // kept for another try
    // Comparing the whole list of titles also proves that no success box follows the failure.
    EXPECT_EQ(dialogues::script().titres(), QStringList{QStringLiteral("ECHEC DE L'ENVOI")});
}

TEST(Contact, ConnecterOuvreLaPageConfiguree) {
    Monde m;
    CONTACT *c = ouvrir();
    c->O_maj_Click();
    c->B_envoi_Click();
    EXPECT_EQ(systeme::adressesOuvertes(),
              QStringList{QStringLiteral("https://example.org/versions/")});
}

TEST(Contact, SansNavigateurUnMessage) {
    Monde m;
    // The second flag makes opening a page fail, so the window must show the address in a box
    // instead.
    systeme::modeTest(true, false);
    CONTACT *c = ouvrir();
    c->O_maj_Click();
    dialogues::script().boite(QStringLiteral("NAVIGATEUR INTERNET"),
                              QStringLiteral("https://example.org/versions/"), vbOK, {},
                              vbExclamation);
    c->B_envoi_Click();
    systeme::modeTest(true, true);
    EXPECT_TRUE(c->O_maj->isChecked());
}

// Every line of the instructions shows, the last one of "Message" naming the address the
// message goes to.
TEST(Contact, ConsignesEntieresDansLeurEtiquette) {
    Monde m;
    CONTACT *c = ouvrir();
    const struct {
        const char *choix;
        void (CONTACT::*clic)();
        int lignes;
    } cas[] = {{"Message", &CONTACT::O_mail_Click, 6}, {"Mise à jour", &CONTACT::O_maj_Click, 18}};
    for (const auto &k : cas) {
        SCOPED_TRACE(k.choix);
        (c->*k.clic)();
        // Lines are separated, not ended, by \n: five breaks make the six lines of "Message".
        EXPECT_EQ(c->E_accueil->text().count(QLatin1Char('\n')) + 1, k.lignes);
        // heightForWidth() gives the height the wrapped text needs at the label's present width;
        // anything above the real height would be cut off.
        EXPECT_LE(c->E_accueil->heightForWidth(c->E_accueil->width()), c->E_accueil->height());
    }
    c->O_mail_Click();
    EXPECT_TRUE(c->E_accueil->text().endsWith(
        QStringLiteral("Ce message sera envoyé à:") +
        courrier::lireReglages(m.env.dossierProg()).adresseconcepteur));
    c->Unload();
}
