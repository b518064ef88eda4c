// The mail layer: settings file, message composition, the reading of libcurl's answers, and
// real sends to a loopback SMTP server.
#include "platform/courrier.h"

#include "platform/dialogues.h"
#include "support/environnement.h"
#include "support/smtp_serveur.h"

#include <QDir>
#include <curl/curl.h>
#include <gtest/gtest.h>

using namespace album;
using namespace album::courrier;

namespace {

// Fields not set here keep the defaults of Reglages, so the tests that send talk to the loopback
// server without encryption; a test that needs a user name or STARTTLS sets it on the value
// returned.
Reglages loopback(int port)
{
    Reglages r;
    r.serveur = QStringLiteral("127.0.0.1");
    r.port = port;
    r.expediteur = QStringLiteral("moi@example.org");
    r.delai = 10;
    return r;
}

// Filled by position: recipient's name, recipient's address, subject, text, then an empty list of
// attachments. Reordering the fields of Message would silently swap strings here, since four of
// them have the same type.
Message message(const QString& texte)
{
    return {QStringLiteral("Le Concepteur"), QStringLiteral("contact@example.org"),
            QStringLiteral("Brivalon"), texte, {}};
}

} // namespace

TEST(Courrier, ReglagesManquantsEcritsAvecLesValeursParDefaut)
{
    test::Environnement env;
    // The folder starts without courrier.ini: this one call must both answer the defaults and
    // write them out, which the rest of the test reads back from the disk.
    const Reglages r = lireReglages(env.dossierProg());
    EXPECT_EQ(r, Reglages{});
    EXPECT_TRUE(r.adresseconcepteur.endsWith(QLatin1String("@example.org")));
    // The file is read as Latin-1 with CRLF line ends, and its settings are found by line
    // position. value() gives an empty string past the end, so a file that is too short fails the
    // comparison instead of stopping the program.
    const QStringList lignes = QString::fromLatin1(env.lire(env.dossierProg() + "/courrier.ini"))
                                   .split(QStringLiteral("\r\n"));
    EXPECT_EQ(lignes.value(0), QStringLiteral("Fichier de configuration Courrier"));
    EXPECT_EQ(lignes.value(3), QStringLiteral("localhost"));
    EXPECT_EQ(lignes.value(9), QStringLiteral("aucune"));
    // The password has no place in the file, not even an empty entry; it is asked for at run time.
    EXPECT_FALSE(env.lire(env.dossierProg() + "/courrier.ini").contains("motdepasse"));
}

TEST(Courrier, ReglagesRelusTelsQuEcrits)
{
    test::Environnement env;
    // Each value changed here differs from its default, so a field forgotten by the writer or the
    // reader shows up. The accents also check that both sides use the same encoding.
    Reglages r = loopback(2525);
    r.securite = Securite::StartTls;
    r.utilisateur = QStringLiteral("hélène");
    r.nomconcepteur = QStringLiteral("Éditions de l'album");
    r.delai = 45;
    ecrireReglages(env.dossierProg(), r);
    EXPECT_EQ(lireReglages(env.dossierProg()), r);
}

TEST(Courrier, ReglagesIllisiblesGardentLeDefaut)
{
    struct Cas {
        const char* nom;
        int ligne;
        QString valeur;
    };
    // Indexes count from 0 in the file's text: 6 is the port, 9 the security, 27 the delay. 70000
    // is a number but exceeds 65535, the highest TCP port, so parsing alone is not enough to
    // accept it.
    const Cas cas[] = {{"port hors plage", 6, "70000"},
                       {"port non numérique", 6, "abc"},
                       {"délai nul", 27, "0"},
                       {"sécurité inconnue", 9, "ssl3"}};
    for (const Cas& c : cas) {
        // The default text is taken and one line of it replaced; as the other lines already hold
        // defaults, falling back on the bad one must give exactly Reglages{}.
        QStringList l = texteReglages(Reglages{}).split(QStringLiteral("\r\n"));
        l[c.ligne] = c.valeur;
        EXPECT_EQ(reglagesDeTexte(l.join(QStringLiteral("\r\n"))), Reglages{}) << c.nom;
    }
}

TEST(Courrier, ComposerEncodeSujetEtTexteAccentues)
{
    // A fixed offset of 3600 seconds gives "+0100" whatever the time zone of the machine running
    // the test.
    const QDateTime date(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::OffsetFromUTC, 3600);
    // A lone \r is the line break inside the program's texts; composer must turn it into CRLF. The
    // final = is there because quoted-printable uses it as its escape sign, so it has to come out
    // as =3D.
    Message m = message(QStringLiteral("Bonjour, été\rà bientôt ="));
    m.sujet = QStringLiteral("Brivalon été");
    const QByteArray e = composer(m, QStringLiteral("moi@example.org"), date, QStringLiteral("x@y"));
    EXPECT_TRUE(e.startsWith("Date: Tue, 05 Mar 2024 14:07:09 +0100\r\n")) << e.constData();
    // Only the accented header is wrapped as an encoded word; the recipient's plain ASCII name
    // stays readable in To.
    EXPECT_TRUE(e.contains("Subject: =?UTF-8?B?" + QStringLiteral("Brivalon été").toUtf8().toBase64() + "?=\r\n"));
    EXPECT_TRUE(e.contains("To: Le Concepteur <contact@example.org>\r\n"));
    EXPECT_TRUE(e.contains("Bonjour, =C3=A9t=C3=A9\r\n=C3=A0 bient=C3=B4t =3D\r\n"));
}

TEST(Courrier, QuotedPrintableCoupeLesLonguesLignesEtProtegeLesBlancsFinaux)
{
    const QByteArray longue(100, 'a');
    // Quoted-printable allows 76 characters a line. Splitting on \n leaves the \r at the end of
    // each piece, hence the limit of 77 below.
    const QByteArray qp = quotedPrintable(longue);
    for (const QByteArray& l : qp.split('\n'))
        EXPECT_LE(l.size(), 77);
    // Taking out the soft breaks (= before CRLF) must restore the input; the copy is needed
    // because replace works in place.
    EXPECT_EQ(QByteArray(qp).replace("=\r\n", ""), longue);
    // A blank at the end of a line may be stripped in transit, so it is escaped, both before a
    // CRLF and at the very end of the text.
    EXPECT_EQ(quotedPrintable("fin \r\nsuite\t"), QByteArray("fin=20\r\nsuite=09"));
}

TEST(Courrier, InterpreterLesReponses)
{
    struct Cas {
        const char* nom;
        Reponse reponse;
        bool envoye;
        const char* extrait;
    };
    // Each answer joins libcurl's code, the server's last reply code and a free text. Success
    // needs both CURLE_OK and a good reply: 250 beside CURLE_RECV_ERROR is still a failure, and so
    // is 550 beside CURLE_OK. With a general send error, the 550 decides the message. An unlisted
    // code falls back on the free text.
    const Cas cas[] = {
        {"accepté", {CURLE_OK, 250, {}}, true, ""},
        {"refusé sans erreur de la bibliothèque", {CURLE_OK, 550, {}}, false, "550"},
        {"mot de passe refusé avec code", {CURLE_LOGIN_DENIED, 535, {}}, false, "mot de passe"},
        {"destinataire refusé", {CURLE_SEND_ERROR, 550, {}}, false, "refusé le message (réponse du serveur: 550)"},
        {"coupure", {CURLE_RECV_ERROR, 250, {}}, false, "interrompue"},
        {"connexion refusée", {CURLE_COULDNT_CONNECT, 0, {}}, false, "ne répond pas"},
        {"délai dépassé", {CURLE_OPERATION_TIMEDOUT, 0, {}}, false, "trop de temps"},
        {"mot de passe refusé", {CURLE_LOGIN_DENIED, 535, {}}, false, "mot de passe"},
        {"pas de STARTTLS", {CURLE_USE_SSL_FAILED, 0, {}}, false, "sécurisée"},
        {"autre", {CURLE_RECV_ERROR + 100, 0, QStringLiteral("bizarre")}, false, "bizarre"},
    };
    for (const Cas& c : cas) {
        const Resultat r = interpreter(c.reponse);
        EXPECT_EQ(r.envoye, c.envoye) << c.nom;
        // The error text is empty exactly when the message was sent, so callers can rely on either
        // field.
        EXPECT_EQ(r.erreur.isEmpty(), c.envoye) << c.nom;
        EXPECT_TRUE(r.erreur.contains(QString::fromUtf8(c.extrait))) << c.nom << " " << r.erreur.toStdString();
    }
}

TEST(Courrier, EnvoiAuServeurLocalGardeLesAccents)
{
    test::ServeurSmtp serveur;
    ASSERT_TRUE(serveur.pret()) << serveur.erreur().toStdString();
    // The last line starts with a dot, which SMTP requires the sender to double and the receiver
    // to undo; without that the dot would be lost on the way.
    const QString texte = QStringLiteral("Un bug à signaler:\rl'écran reste gris.\r.point en tête");
    const Resultat r = envoyer(message(texte), loopback(serveur.port()));
    ASSERT_TRUE(r.envoye) << r.erreur.toStdString();
    const auto recus = serveur.messages(1);
    ASSERT_EQ(recus.size(), 1);
    EXPECT_EQ(recus[0].destinataires, QStringList{QStringLiteral("contact@example.org")});
    EXPECT_EQ(recus[0].expediteur, QStringLiteral("moi@example.org"));
    EXPECT_EQ(recus[0].entete(QStringLiteral("Subject")), QStringLiteral("Brivalon"));
    EXPECT_EQ(recus[0].texte(), QString(texte).replace(u'\r', QStringLiteral("\r\n")));
}

TEST(Courrier, PieceJointeArriveEnBase64)
{
    test::Environnement env;
    test::ServeurSmtp serveur;
    ASSERT_TRUE(serveur.pret()) << serveur.erreur().toStdString();
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end: 3 escaped bytes and the 5 letters of "photo" make 8.
    const QByteArray octets("\x00\xff\x10photo", 8);
    env.ecrire(QStringLiteral("C:\\envoi\\été.jpg"), octets);
    Message m = message(QStringLiteral("ci-joint"));
    m.piecesjointes << QStringLiteral("C:\\envoi\\été.jpg");
    ASSERT_TRUE(envoyer(m, loopback(serveur.port())).envoye);
    const auto recus = serveur.messages(1);
    ASSERT_EQ(recus.size(), 1);
    EXPECT_EQ(recus[0].texte(), QStringLiteral("ci-joint"));
    // 8 bytes give 12 Base64 characters, short enough to stay on one line, so a plain search finds
    // them.
    EXPECT_TRUE(recus[0].brut.contains(octets.toBase64()));
    EXPECT_TRUE(recus[0].brut.contains("filename=\"=?UTF-8?B?"));
}

TEST(Courrier, EchecsSignalesJamaisEnvoyes)
{
    test::Environnement env;
    {
        // Nothing listens on this port, so the connection itself is refused.
        const Resultat r = envoyer(message(QStringLiteral("x")), loopback(test::portFerme()));
        EXPECT_FALSE(r.envoye);
        EXPECT_TRUE(r.erreur.contains(QStringLiteral("ne répond pas"))) << r.erreur.toStdString();
    }
    {
        test::ServeurSmtp refus(true);
        ASSERT_TRUE(refus.pret()) << refus.erreur().toStdString();
        const Resultat r = envoyer(message(QStringLiteral("x")), loopback(refus.port()));
        EXPECT_FALSE(r.envoye);
        EXPECT_FALSE(r.erreur.isEmpty());
        EXPECT_TRUE(refus.messages().isEmpty());
    }
    {
        Message m = message(QStringLiteral("x"));
        m.piecesjointes << QStringLiteral("C:\\absent.jpg");
        // The port is closed too, yet the error must name the absent file rather than the silent
        // server.
        const Resultat r = envoyer(m, loopback(test::portFerme()));
        EXPECT_FALSE(r.envoye);
        EXPECT_TRUE(r.erreur.contains(QStringLiteral("absent.jpg")));
    }
}

TEST(Courrier, MotDePasseDemandeUneFoisEtGardeEnMemoire)
{
    // Passwords are kept for the whole process, so one left by an earlier test would hide the
    // prompt expected here.
    oublierMotsDePasse();
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    Reglages r = loopback(25);
    r.utilisateur = QStringLiteral("moi");
    // A single answer is scripted for the two calls that follow; the second has to come from
    // memory.
    dialogues::script().saisie(QStringLiteral("MOT DE PASSE COURRIER"), QStringLiteral("secret"));
    EXPECT_EQ(motDePasse(r), QStringLiteral("secret"));
    EXPECT_EQ(motDePasse(r), QStringLiteral("secret")); // no second prompt
    oublierMotsDePasse();
    // A null answer stands for a cancelled prompt: envoyer must then give up and blame the
    // password, not the connection.
    dialogues::script().saisie(QStringLiteral("MOT DE PASSE COURRIER"), QString());
    const Resultat annule = envoyer(message(QStringLiteral("x")), r);
    EXPECT_FALSE(annule.envoye);
    EXPECT_TRUE(annule.erreur.contains(QStringLiteral("mot de passe")));
}
