// The mail layer: settings file, message composition, the reading of libcurl's answers, and
// real sends to a loopback SMTP server.
#include "platform/courrier/courrier.h"
#include "platform/courrier/courrier_mime.h"

#include "platform/dialogues/dialogues.h"
#include "support/environnement.h"
#include "support/smtp_serveur.h"

#include <QDir>

#include <algorithm>
#include <curl/curl.h>
#include <gtest/gtest.h>

using namespace album;
using namespace album::courrier;

namespace {

// Settings for a server on this machine. The fields left alone keep their defaults, so there is no
// encryption and no user, hence no password to ask for; the tests that need either set it on the
// copy they get. The ten-second delay bounds a send that hangs.
Reglages loopback(int port) {
    Reglages r;
    r.serveur = QStringLiteral("127.0.0.1");
    r.port = port;
    r.expediteur = QStringLiteral("moi@example.org");
    r.delai = 10;
    return r;
}

// The braces fill the message in field order: recipient's name, recipient's address, subject,
// text, attachment paths. The text uses a lone carriage return as its line break, which the mail
// layer turns into CRLF.
Message message(const QString &texte) {
    return {QStringLiteral("Le Concepteur"),
            QStringLiteral("contact@example.org"),
            QStringLiteral("Brivalon"),
            texte,
            {}};
}

} // namespace

// Reading settings from a folder that has no file must both return the defaults and leave a file
// holding them, since nothing here writes it explicitly.
TEST(Courrier, ReglagesManquantsEcritsAvecLesValeursParDefaut) {
    test::Environnement env;
    const Reglages r = lireReglages(env.dossierProg());
    EXPECT_EQ(r, Reglages{});
    EXPECT_TRUE(r.adresseconcepteur.endsWith(QLatin1String("@example.org")));
    const QStringList lignes = QString::fromLatin1(env.lire(env.dossierProg() + "/courrier.ini"))
                                   .split(QStringLiteral("\r\n"));
    EXPECT_EQ(lignes.value(0), QStringLiteral("Fichier de configuration Courrier"));
    EXPECT_EQ(lignes.value(3), QStringLiteral("localhost"));
    EXPECT_EQ(lignes.value(9), QStringLiteral("aucune"));
    // The settings have no place for a password: it is asked for and kept in memory only, so its
    // name must not appear in the file.
    EXPECT_FALSE(env.lire(env.dossierProg() + "/courrier.ini").contains("motdepasse"));
}

// Every value set here has to survive the write and the read, accents and backslashes included.
// The comparison of whole structures also catches a field that is written but not read back,
// provided its value differs from the default.
TEST(Courrier, ReglagesRelusTelsQuEcrits) {
    test::Environnement env;
    Reglages r = loopback(2525);
    r.securite = Securite::StartTls;
    r.utilisateur = QStringLiteral("hélène");
    r.nomconcepteur = QStringLiteral("Éditions de l'album");
    r.delai = 45;
    r.serveurimap = QStringLiteral("imap.example.org");
    r.portimap = 993;
    r.securiteimap = Securite::Tls;
    r.utilisateurimap = QStringLiteral("hélène@example.org");
    r.boite = QStringLiteral("Réception");
    r.certificats = QStringLiteral("C:\\certificats\\maison.pem");
    ecrireReglages(env.dossierProg(), r);
    EXPECT_EQ(lireReglages(env.dossierProg()), r);
    const QStringList lignes = QString::fromLatin1(env.lire(env.dossierProg() + "/courrier.ini"))
                                   .split(QStringLiteral("\r\n"));
    // The receiving settings follow the sending ones in the same three-line rhythm: server at 30,
    // port at 33, security at 36, user at 39, mailbox at 42.
    EXPECT_EQ(lignes.value(30), QStringLiteral("imap.example.org"));
    EXPECT_EQ(lignes.value(36), QStringLiteral("tls"));
    // The literal is cut in two because a hexadecimal escape takes every hex digit that follows:
    // written in one piece, the "ce" after the accented letter would be swallowed into the escape.
    EXPECT_EQ(lignes.value(42), QString::fromLatin1("R\xe9"
                                                    "ception")); // Windows-1252
}

// A file written before the receiving settings existed must still load: what it holds is kept, and
// what it lacks takes the defaults.
TEST(Courrier, FichierAncienSansReceptionLitSesValeursParDefaut) {
    Reglages envoi = loopback(2525);
    envoi.utilisateur = QStringLiteral("anne");
    QStringList l = texteReglages(envoi).split(QStringLiteral("\r\n"));
    const Reglages r = reglagesDeTexte(l.mid(0, 28).join(QStringLiteral("\r\n")) + "\r\n");
    EXPECT_EQ(r.port, 2525);
    EXPECT_EQ(r.utilisateur, QStringLiteral("anne"));
    const Reglages d;
    EXPECT_EQ(r.serveurimap, d.serveurimap);
    EXPECT_EQ(r.portimap, 143);
    EXPECT_EQ(r.securiteimap, Securite::Aucune);
    EXPECT_TRUE(r.utilisateurimap.isEmpty());
    EXPECT_EQ(r.boite, QStringLiteral("INBOX"));
    EXPECT_TRUE(r.certificats.isEmpty());
}

// One bad value costs only its own setting. Each case spoils a single line of a default file, so
// falling back to that field's default gives back the complete default settings.
TEST(Courrier, ReglagesIllisiblesGardentLeDefaut) {
    struct Cas {
        const char *nom;
        int ligne;
        QString valeur;
    };
    // The line numbers are those of value lines: 6 for the port, 9 for the security, 27 for the
    // delay, 33 for the IMAP port. 70000 is past 65535, the largest port, and zero is refused both
    // as a port and as a delay.
    const Cas cas[] = {{"port hors plage", 6, "70000"},
                       {"port non numérique", 6, "abc"},
                       {"délai nul", 27, "0"},
                       {"port IMAP hors plage", 33, "0"},
                       {"sécurité inconnue", 9, "ssl3"}};
    for (const Cas &c : cas) {
        QStringList l = texteReglages(Reglages{}).split(QStringLiteral("\r\n"));
        l[c.ligne] = c.valeur;
        EXPECT_EQ(reglagesDeTexte(l.join(QStringLiteral("\r\n"))), Reglages{}) << c.nom;
    }
}

// The file is read by its sections, whatever the lines around them: a user who edits it by
// hand may delete a blank line, move a block or add comments.
TEST(Courrier, ReglagesLusParSection) {
    // The user, the mailbox and the IMAP security differ from their defaults, so a section missed
    // by the reader shows up as a difference instead of passing unnoticed.
    Reglages attendu = loopback(2525);
    attendu.utilisateur = QStringLiteral("anne");
    attendu.serveurimap = QStringLiteral("imap.example.org");
    attendu.securiteimap = Securite::Tls;
    attendu.boite = QStringLiteral("Réception");
    const QStringList l = texteReglages(attendu).split(QStringLiteral("\r\n"));
    const auto sans = [&](int i) {
        QStringList c = l;
        c.removeAt(i);
        return c;
    };
    const auto blocs = [&] { // title, then each [section] with its value as one block
        QList<QStringList> b;
        for (int i = 2; i + 1 < l.size(); i += 3)
            b.append({l[i], l[i + 1]});
        return b;
    };
    QList<QStringList> inverses = blocs();
    std::reverse(inverses.begin(), inverses.end());
    // The commented layout starts with a comment, so the title is no longer the first line and the
    // reader can't rely on its position.
    QStringList serres{l[0]}, inverse{l[0]}, commente{QStringLiteral("; réglages du courrier")};
    for (const QStringList &b : blocs())
        serres << b;
    // Each block gets its blank line back in front, so this layout differs from the usual one by
    // the order of the sections alone.
    for (const QStringList &b : std::as_const(inverses))
        inverse << QString() << b;
    // A section line is followed by an empty line and any other line by a note. For the port this
    // gives "[Port]", an empty line, "2525", "# note": the value is no longer right under its
    // header, and must still be found.
    for (const QString &ligne : l)
        commente << ligne
                 << (ligne.startsWith(QLatin1Char('[')) ? QString() : QStringLiteral("# note"));
    struct Cas {
        const char *nom;
        QStringList lignes;
    };
    const Cas cas[] = {{"disposition d'aujourd'hui", l},
                       {"ligne vide avant [Port] effacée", sans(4)},
                       {"sans aucune ligne vide", serres},
                       {"sections dans l'ordre inverse", inverse},
                       {"commentaires # et ; entre les lignes", commente},
                       {"fins de ligne LF", l}};
    for (const Cas &c : cas) {
        // The last case has the same lines as the first; only the separator changes, chosen from
        // the case's name. Renaming that case without "LF" would turn it into a repeat of the
        // first.
        const QString fin = QString(c.nom).contains(QStringLiteral("LF")) ? QStringLiteral("\n")
                                                                          : QStringLiteral("\r\n");
        EXPECT_EQ(reglagesDeTexte(c.lignes.join(fin)), attendu) << c.nom;
    }
    // A section without its value line reads its default; the next section is not taken.
    QStringList vide = l;
    // What then follows the header is a blank line and another section's header. A reader that
    // took the next non-empty line as the value would make that header the user's name.
    vide.removeAt(l.indexOf(QStringLiteral("[Utilisateur]")) + 1);
    const Reglages r = reglagesDeTexte(vide.join(QStringLiteral("\r\n")));
    EXPECT_TRUE(r.utilisateur.isEmpty());
    EXPECT_EQ(r.expediteur, attendu.expediteur);
}

// The date and the message identifier are passed in, not generated, so the composed bytes are the
// same at each run and can be compared literally.
TEST(Courrier, ComposerEncodeSujetEtTexteAccentues) {
    const QDateTime date(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::OffsetFromUTC, 3600);
    Message m = message(QStringLiteral("Bonjour, été\rà bientôt ="));
    m.sujet = QStringLiteral("Brivalon été");
    const QByteArray e =
        composer(m, QStringLiteral("moi@example.org"), date, QStringLiteral("x@y"));
    EXPECT_TRUE(e.startsWith("Date: Tue, 05 Mar 2024 14:07:09 +0100\r\n")) << e.constData();
    EXPECT_TRUE(e.contains("Subject: =?UTF-8?B?" +
                           QStringLiteral("Brivalon été").toUtf8().toBase64() + "?=\r\n"));
    EXPECT_TRUE(e.contains("To: Le Concepteur <contact@example.org>\r\n"));
    // The lone carriage return became CRLF, each accented letter its two UTF-8 bytes in
    // hexadecimal (C3 A9 for é), and the equals sign =3D, because it is the escape character
    // itself.
    EXPECT_TRUE(e.contains("Bonjour, =C3=A9t=C3=A9\r\n=C3=A0 bient=C3=B4t =3D\r\n"));
}

TEST(Courrier, QuotedPrintableCoupeLesLonguesLignesEtProtegeLesBlancsFinaux) {
    const QByteArray longue(100, 'a');
    const QByteArray qp = quotedPrintable(longue);
    // Encoded lines hold 76 characters at most. Splitting on the line feed leaves the carriage
    // return at the end of each piece, hence 77.
    for (const QByteArray &l : qp.split('\n'))
        EXPECT_LE(l.size(), 77);
    // An equals sign at the end of a line marks a break added by the encoder; removing those must
    // give back the input. The replacement works in place, so it is done on a copy.
    EXPECT_EQ(QByteArray(qp).replace("=\r\n", ""), longue);
    // A blank at the end of a line may be dropped on the way, so it is written as a code: 20 for
    // the space before the CRLF, 09 for the tab that ends the data. The CRLF of the input remains
    // a real line break.
    EXPECT_EQ(quotedPrintable("fin \r\nsuite\t"), QByteArray("fin=20\r\nsuite=09"));
}

TEST(Courrier, InterpreterLesReponses) {
    struct Cas {
        const char *nom;
        // In order: libcurl's result code, the last SMTP reply code, and libcurl's own text.
        Reponse reponse;
        bool envoye;
        const char *extrait;
    };
    // Success takes both codes: a 550 reply fails although libcurl reports no error, and a 250
    // reply fails when the connection broke afterwards. A denied login is named as such rather
    // than as a general refusal. The last row uses a code, 156, with no message of its own, so the
    // text supplied by libcurl is shown.
    const Cas cas[] = {
        {"accepté", {CURLE_OK, 250, {}}, true, ""},
        {"refusé sans erreur de la bibliothèque", {CURLE_OK, 550, {}}, false, "550"},
        {"mot de passe refusé avec code", {CURLE_LOGIN_DENIED, 535, {}}, false, "mot de passe"},
        {"destinataire refusé",
         {CURLE_SEND_ERROR, 550, {}},
         false,
         "refusé le message (réponse du serveur: 550)"},
        {"coupure", {CURLE_RECV_ERROR, 250, {}}, false, "interrompue"},
        {"connexion refusée", {CURLE_COULDNT_CONNECT, 0, {}}, false, "ne répond pas"},
        {"délai dépassé", {CURLE_OPERATION_TIMEDOUT, 0, {}}, false, "trop de temps"},
        {"mot de passe refusé", {CURLE_LOGIN_DENIED, 535, {}}, false, "mot de passe"},
        {"pas de STARTTLS", {CURLE_USE_SSL_FAILED, 0, {}}, false, "sécurisée"},
        {"autre", {CURLE_RECV_ERROR + 100, 0, QStringLiteral("bizarre")}, false, "bizarre"},
    };
    for (const Cas &c : cas) {
        const Resultat r = interpreter(c.reponse);
        EXPECT_EQ(r.envoye, c.envoye) << c.nom;
        // The error text is empty exactly when the message was sent, so callers can show it
        // without testing anything else.
        EXPECT_EQ(r.erreur.isEmpty(), c.envoye) << c.nom;
        // An empty extract is contained in any string, so the accepted case passes here and is
        // really checked by the two lines above.
        EXPECT_TRUE(r.erreur.contains(QString::fromUtf8(c.extrait)))
            << c.nom << " " << r.erreur.toStdString();
    }
}

TEST(Courrier, EnvoiAuServeurLocalGardeLesAccents) {
    test::ServeurSmtp serveur;
    ASSERT_TRUE(serveur.pret()) << serveur.erreur().toStdString();
    // The last line begins with a full stop, which SMTP requires to be doubled in transit because
    // a line holding only one ends the message. The comparison at the end of the test shows that
    // the text arrives with a single one.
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

TEST(Courrier, PieceJointeArriveEnBase64) {
    test::Environnement env;
    test::ServeurSmtp serveur;
    ASSERT_TRUE(serveur.pret()) << serveur.erreur().toStdString();
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end.
    const QByteArray octets("\x00\xff\x10photo", 8);
    env.ecrire(QStringLiteral("C:\\envoi\\été.jpg"), octets);
    Message m = message(QStringLiteral("ci-joint"));
    m.piecesjointes << QStringLiteral("C:\\envoi\\été.jpg");
    ASSERT_TRUE(envoyer(m, loopback(serveur.port())).envoye);
    const auto recus = serveur.messages(1);
    ASSERT_EQ(recus.size(), 1);
    EXPECT_EQ(recus[0].texte(), QStringLiteral("ci-joint"));
    // Eight bytes make twelve base64 characters, which fit on one encoded line, so they can be
    // searched for without a line break in the middle.
    EXPECT_TRUE(recus[0].brut.contains(octets.toBase64()));
    EXPECT_TRUE(recus[0].brut.contains("filename=\"=?UTF-8?B?"));
}

// Three ways to fail, each needing a result marked as not sent and an error text: no server
// listening, a server that refuses the message, and an attachment that does not exist.
TEST(Courrier, EchecsSignalesJamaisEnvoyes) {
    test::Environnement env;
    {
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
        // The port is closed as well, so an error naming the file shows that attachments are
        // looked at before the connection is tried.
        const Resultat r = envoyer(m, loopback(test::portFerme()));
        EXPECT_FALSE(r.envoye);
        EXPECT_TRUE(r.erreur.contains(QStringLiteral("absent.jpg")));
    }
}

TEST(Courrier, MotDePasseDemandeUneFoisEtGardeEnMemoire) {
    // Remembered passwords belong to the process, not to a test: without this, one kept by an
    // earlier test could answer in place of the prompt.
    oublierMotsDePasse();
    // With no session bus address, the result does not depend on a password service of the desktop
    // that runs the tests.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    Reglages r = loopback(25);
    r.utilisateur = QStringLiteral("moi");
    dialogues::script().saisie(QStringLiteral("MOT DE PASSE COURRIER"), QStringLiteral("secret"));
    EXPECT_EQ(motDePasse(r), QStringLiteral("secret"));
    EXPECT_EQ(motDePasse(r), QStringLiteral("secret")); // no second prompt
    oublierMotsDePasse();
    // A null answer stands for a cancelled prompt. The send must then stop with an error about the
    // password instead of going on without one.
    dialogues::script().saisie(QStringLiteral("MOT DE PASSE COURRIER"), QString());
    const Resultat annule = envoyer(message(QStringLiteral("x")), r);
    EXPECT_FALSE(annule.envoye);
    EXPECT_TRUE(annule.erreur.contains(QStringLiteral("mot de passe")));
}

TEST(Courrier, AdressesValables) {
    struct Cas {
        const char *adresse;
        bool valable;
    };
    // Accepted: one at sign with text on both sides and a domain without empty labels; a single
    // label such as localhost is enough, and accents are allowed. Blanks, line breaks, angle
    // brackets, quotes, commas and semicolons are refused because the address is placed in SMTP
    // orders and header lines, where they would end it or start another. Quoted names and
    // bracketed IP addresses are refused too.
    const Cas cas[] = {
        {"contact@example.org", true},
        {"jean.dupont+album@mail.example.fr", true},
        {"album@localhost", true},
        {"hélène@exemple.fr", true},
        {"", false},
        {"sans-arobase", false},
        {"@example.org", false},
        {"moi@", false},
        {"a@b@c", false},
        {"moi@exemple..fr", false},
        {"moi@.fr", false},
        {"moi@exemple.fr.", false},
        {"moi @exemple.fr", false},
        {"moi@exemple.fr\r\nRCPT TO:<pirate@exemple.fr>", false},
        {"moi@exemple.fr\nBcc: pirate@exemple.fr", false},
        {"moi@exemple.fr>\r\nRCPT TO:<pirate@exemple.fr", false},
        {"<moi@exemple.fr>", false},
        {"moi@exemple.fr,pirate@exemple.fr", false},
        {"moi@exemple.fr;pirate@exemple.fr", false},
        {"\"moi\"@exemple.fr", false},
        {"moi@[127.0.0.1]", false},
        {"moi\t@exemple.fr", false},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(adresseValide(QString::fromUtf8(c.adresse)), c.valable) << c.adresse;
}

TEST(Courrier, ServeursLocaux) {
    struct Cas {
        const char *serveur;
        bool local;
    };
    const Cas cas[] = {
        {"localhost", true},
        {"LOCALHOST", true},
        {"localhost.", true},
        {"mail.localhost", true},
        {"127.0.0.1", true},
        {"127.8.9.10", true},
        {"::1", true},
        {"[::1]", true},
        {"0:0:0:0:0:0:0:1", true},
        {"::ffff:127.0.0.1", true},
        {"smtp.example.org", false},
        {"localhost.example.org", false},
        {"127.0.0.1.example.org", false},
        {"128.0.0.1", false},
        {"127.0.0.256", false},
        {"10.0.0.1", false},
        {"::2", false},
        {"", false},
        {"192.168.1.1", false},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(serveurLocal(QString::fromUtf8(c.serveur)), c.local) << c.serveur;
}

// A password never crosses the network in clear: the send is refused before any prompt or
// connection, with a message that says what to change.
TEST(Courrier, MotDePasseJamaisEnClairHorsDeLaMachine) {
    oublierMotsDePasse();
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    for (const char *serveur : {"smtp.example.org", "192.0.2.7", "localhost.example.org"}) {
        // The encryption stays at its default, none, so adding a user is what makes these settings
        // refusable.
        Reglages r = loopback(test::portFerme());
        r.serveur = QString::fromLatin1(serveur);
        r.utilisateur = QStringLiteral("moi");
        // No prompt is scripted: a prompt would fail the test.
        const Resultat res = envoyer(message(QStringLiteral("x")), r);
        EXPECT_FALSE(res.envoye) << serveur;
        EXPECT_TRUE(res.erreur.contains(QStringLiteral("en clair"))) << res.erreur.toStdString();
        EXPECT_TRUE(res.erreur.contains(QStringLiteral("STARTTLS ou TLS")));
        EXPECT_TRUE(res.erreur.contains(r.serveur));
    }
    // Security asked, or no user: nothing to refuse.
    Reglages r = loopback(25);
    r.serveur = QStringLiteral("smtp.example.org");
    // An empty text means no objection. Without a user there is no password to protect, so even an
    // unencrypted remote server is accepted here.
    EXPECT_EQ(refusSecurite(r), QString());
    r.utilisateur = QStringLiteral("moi");
    for (const Securite s : {Securite::StartTls, Securite::Tls}) {
        r.securite = s;
        EXPECT_EQ(refusSecurite(r), QString());
    }
}

TEST(Courrier, MotDePasseEnvoyeAuServeurLocal) {
    oublierMotsDePasse();
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    // The server expects this user and password, so a send that succeeds shows that both reached
    // it. No encryption is set, which is allowed because the address is the loopback one.
    test::ServeurSmtp serveur(false, QStringLiteral("moi:secret"));
    ASSERT_TRUE(serveur.pret()) << serveur.erreur().toStdString();
    Reglages r = loopback(serveur.port());
    r.utilisateur = QStringLiteral("moi");
    dialogues::script().saisie(QStringLiteral("MOT DE PASSE COURRIER"), QStringLiteral("secret"));
    const Resultat res = envoyer(message(QStringLiteral("x")), r);
    ASSERT_TRUE(res.envoye) << res.erreur.toStdString();
    const auto recus = serveur.messages(1);
    ASSERT_EQ(recus.size(), 1);
    EXPECT_EQ(recus[0].utilisateur, QStringLiteral("moi"));
    // Drops the password so that later tests in the same process start without it.
    oublierMotsDePasse();
}

// An address made to add a recipient or a header is refused before the server hears a word.
TEST(Courrier, AdressesFabriqueesRefuseesAvantToutOrdre) {
    test::ServeurSmtp serveur;
    ASSERT_TRUE(serveur.pret()) << serveur.erreur().toStdString();
    // The first closes the angle bracket and adds an SMTP order, the second adds a header line,
    // the third adds a recipient without any line break, and the last has no at sign at all.
    const QString pieges[] = {
        QStringLiteral("contact@example.org>\r\nRCPT TO:<pirate@example.net"),
        QStringLiteral("contact@example.org\r\nBcc: pirate@example.net"),
        QStringLiteral("pirate@example.net>, <contact@example.org"),
        QStringLiteral("pas une adresse"),
    };
    for (const QString &piege : pieges) {
        Message m = message(QStringLiteral("x"));
        m.adressedestinataire = piege;
        const Resultat res = envoyer(m, loopback(serveur.port()));
        EXPECT_FALSE(res.envoye);
        EXPECT_TRUE(res.erreur.contains(QStringLiteral("n'est pas une adresse de courrier")))
            << res.erreur.toStdString();
        // The error text must not carry the address's line break along.
        EXPECT_FALSE(res.erreur.contains(u'\r'));
        Reglages r = loopback(serveur.port());
        // The sender's address goes into the orders and headers as well, so it gets the same check
        // as the recipient's.
        r.expediteur = piege;
        EXPECT_FALSE(envoyer(message(QStringLiteral("x")), r).envoye);
    }
    // Eight sends were tried, four addresses each as recipient and as sender, and none opened a
    // connection.
    EXPECT_EQ(serveur.connexions(), 0);
    // The same server takes a proper message: the count above is no accident of the server.
    ASSERT_TRUE(envoyer(message(QStringLiteral("x")), loopback(serveur.port())).envoye);
    EXPECT_EQ(serveur.messages(1).size(), 1);
    EXPECT_EQ(serveur.connexions(), 1);
}

// The message handed as the connection asks: whatever the size of each request (one byte,
// less than a line, a line and a bit, libcurl's own), the bytes of the whole message and its
// length announced beforehand.
TEST(Courrier, MessageEnFluxParMorceauxDeToutesTailles) {
    const QDateTime date(QDate(2024, 5, 17), QTime(10, 0), Qt::UTC);
    // The explicit length makes the small attachment exactly four bytes, more than one base64
    // group of three, so its last group is padded.
    QByteArray grand, petit("\x01\x02\x03\x04", 4);
    for (int i = 0; i < 100000; ++i)
        grand += char(i * 131 + i / 7);
    const Message m{QStringLiteral("Zoé"),
                    QStringLiteral("a@b.fr"),
                    QStringLiteral("sujet é"),
                    QStringLiteral("ligne 1\rligne 2"),
                    {}};
    // The empty attachment in the middle matters: the reader has to go on to the next one, as
    // returning zero there would end the message early.
    const QList<QList<PieceJointe>> listes = {
        {},
        {{QStringLiteral("son.wav"), grand}},
        {{QStringLiteral("a"), petit}, {QStringLiteral("b"), {}}, {QStringLiteral("c"), grand}}};
    // An encoded line takes 78 bytes with its CRLF, so 77 and 79 fall just short of it and just
    // past it, and the cut moves along the lines from one request to the next. The largest
    // attachment takes about 137,000 bytes once encoded, so a request of 1 MiB can receive the
    // complete message at once.
    for (const auto &pieces : listes)
        for (const size_t morceau : {size_t(1), size_t(7), size_t(77), size_t(79), size_t(1000),
                                     size_t(16384), size_t(1) << 20}) {
            SCOPED_TRACE(testing::Message() << pieces.size() << " pièces, " << morceau);
            const QByteArray attendu =
                composer(m, QStringLiteral("moi@example.org"), date, QStringLiteral("x@y"), pieces);
            MessageEnFlux flux(m, QStringLiteral("moi@example.org"), date, QStringLiteral("x@y"),
                               pieces);
            EXPECT_EQ(flux.taille(), attendu.size());
            QByteArray lu;
            std::vector<char> tampon(morceau);
            // Zero means the end and nothing else, which is why a request may be answered with
            // fewer bytes than asked but not with none while some remain.
            while (const size_t n = flux.lire(tampon.data(), morceau)) {
                ASSERT_LE(n, morceau);
                lu.append(tampon.data(), qsizetype(n));
            }
            EXPECT_EQ(lu, attendu);
            // Asking again after the end must still answer zero, without starting over.
            EXPECT_EQ(flux.lire(tampon.data(), morceau), 0u);
        }
}

// Attachments in lines of 76 base64 characters, every size of a last group and of a last line.
TEST(Courrier, PieceJointeEnLignesDeBase64) {
    const QDateTime date(QDate(2024, 5, 17), QTime(10, 0), Qt::UTC);
    // 57 bytes make exactly one line of 76 characters, and 56 make one too, with padding. 58 spill
    // four characters onto a second line, 114 fill two lines exactly, and zero gives no line at
    // all.
    for (const int taille : {0, 1, 2, 3, 56, 57, 58, 114, 1000}) {
        QByteArray octets;
        for (int i = 0; i < taille; ++i)
            octets += char(i * 37 + 11);
        const QByteArray e = composer(
            {QString(), QStringLiteral("a@b.fr"), QStringLiteral("s"), QStringLiteral("t"), {}},
            QStringLiteral("moi@example.org"), date, QStringLiteral("x@y"),
            {{QStringLiteral("p.bin"), octets}});
        // The searched text is 20 characters long, so the body starts right after the blank line
        // that ends the part's headers. It stops at the last boundary, the closing one; the CRLF
        // before it belongs to the last base64 line.
        const qsizetype debut = e.indexOf("filename=\"p.bin\"\r\n\r\n") + 20;
        const QByteArray corps = e.mid(debut, e.lastIndexOf("--=_album_") - debut);
        QByteArray attendu;
        const QByteArray b = octets.toBase64();
        for (qsizetype i = 0; i < b.size(); i += 76)
            attendu += b.mid(i, 76) + "\r\n";
        EXPECT_EQ(corps, attendu) << taille;
    }
}

// Each attachment goes with the type of its kind, so that mail readers show a photo; the mail
// layer's own reader finds it again with its bytes and name.
TEST(Courrier, PiecesJointesAvecLeurType) {
    // The type comes from the extension, whatever its case; an unknown or absent extension gives
    // the general binary type.
    const struct {
        const char *nom;
        const char *type;
    } cas[] = {{"tailcomp.jpg", "image/jpeg"},
               {"PHOTO.JPEG", "image/jpeg"},
               {"p1.rtf", "application/rtf"},
               {"p1.wav", "audio/wav"},
               {"p1.MP3", "audio/mpeg"},
               {"donnees.bin", "application/octet-stream"},
               {"sansextension", "application/octet-stream"}};
    const QDateTime date(QDate(2024, 5, 17), QTime(10, 0), Qt::UTC);
    for (const auto &c : cas) {
        const QString nom = QString::fromLatin1(c.nom);
        // All the names carry the same three bytes, so the type can't come from the content.
        const QByteArray e = composer(
            {QString(), QStringLiteral("a@b.fr"), QStringLiteral("s"), QStringLiteral("t"), {}},
            QStringLiteral("moi@example.org"), date, QStringLiteral("x@y"),
            {{nom, "\xff\xd8\xff"}});
        EXPECT_TRUE(e.contains("Content-Type: " + QByteArray(c.type) + "; name=\"" +
                               QByteArray(c.nom) + "\"\r\n"))
            << c.nom;
        const MessageLu lu = lireMessage(e);
        EXPECT_EQ(lu.piece, QByteArray("\xff\xd8\xff")) << c.nom;
        EXPECT_EQ(lu.nompiece, nom) << c.nom;
    }
}
