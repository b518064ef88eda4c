// The mailbox over IMAP against a real Dovecot started by the test: listing, reading without
// marking anything read, deleting by UID, and every failure as a result with its reason.
#include "platform/courrier/courrier_boite.h"

#include "platform/dialogues/dialogues.h"
#include "support/environnement.h"
#include "support/imap_serveur.h"
#include "support/smtp_serveur.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace album;
using namespace album::courrier;

namespace {

// Settings for the test's own server on loopback. The security setting keeps its default and the
// password is left to the prompt. A test that needs TLS, another mailbox or a closed port changes
// the returned copy before it builds the mailbox.
Reglages reglages(const test::ServeurImap &s, int delai = 10) {
    Reglages r;
    r.serveurimap = QStringLiteral("127.0.0.1");
    r.portimap = s.port();
    r.utilisateurimap = s.utilisateur();
    r.delai = delai;
    return r;
}

// The password is typed at the prompt, as a user without keyring does.
void scripterMotDePasse(const test::ServeurImap &s) {
    dialogues::script().saisie(QStringLiteral("MOT DE PASSE COURRIER"), s.motDePasse());
}

// A single-part message whose bytes are stored as they stand. The subject goes in as raw UTF-8,
// and the text must bring its own CRLF line ends, because the tests compare both the note and the
// total size with what was built here.
QByteArray message(const QString &sujet, const QByteArray &texte,
                   const QByteArray &de = "Anne <anne@example.org>") {
    return "From: " + de + "\r\nTo: <moi@example.org>\r\nSubject: " + sujet.toUtf8() +
           "\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\n"
           "Content-Transfer-Encoding: 8bit\r\n\r\n" +
           texte;
}

// A note followed by one attached file. The CRLF just before the second --LIM belongs to the MIME
// boundary and not to the note, so "Note 0\r\n" must be read back with its single line end. The
// file name is put between quotes without escaping, so it must not contain a quote.
QByteArray avecPiece(const QByteArray &texte, const QByteArray &piece, const QByteArray &nom) {
    QByteArray b64;
    const QByteArray b = piece.toBase64();
    // Base64 is cut into lines of 76 characters, the longest MIME allows, and mid() shortens the
    // last one by itself. A piece of 768000 bytes gives 1024000 characters, hence 13474 lines and
    // 1050948 bytes with their CRLF.
    for (qsizetype i = 0; i < b.size(); i += 76)
        b64 += b.mid(i, 76) + "\r\n";
    return "From: <viewer@example.org>\r\nSubject: piece\r\nMIME-Version: 1.0\r\n"
           "Content-Type: multipart/mixed; boundary=\"LIM\"\r\n\r\n--LIM\r\n"
           "Content-Type: text/plain; charset=UTF-8\r\n\r\n" +
           texte + "\r\n--LIM\r\nContent-Type: audio/wav; name=\"" + nom +
           "\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" + b64 + "--LIM--\r\n";
}

} // namespace

// The flags are photographed on the server before reading, after reading and after deletion, so
// that a flag changed by the mailbox shows up even if its own list does not tell it.
TEST(CourrierBoite, ListerLireEtSupprimerSansToucherAuxDrapeaux) {
    test::Environnement env;
    test::ServeurImap serveur;
    ASSERT_TRUE(serveur.pret()) << serveur.erreur().toStdString();
    QList<quint32> uids;
    QList<QByteArray> messages;
    // Messages 0 to 2 are already seen, 3 and 4 are not. Message 3 is the one read further down:
    // on a message already marked \Seen, a read that sets the flag would go unnoticed.
    for (int i = 0; i < 5; ++i) {
        messages << message(QStringLiteral("message %1").arg(i),
                            QByteArray("Ligne un du message ") + QByteArray::number(i) +
                                "\r\nLigne deux\r\n");
        uids << serveur.deposer(messages.last(), i < 3 ? QStringList{"\\Seen"} : QStringList{});
    }
    // 0 is never a valid UID in IMAP, so here it stands for a deposit that failed.
    ASSERT_FALSE(uids.contains(0u));
    // Another client flags the last one for deletion: we must never expunge it.
    ASSERT_TRUE(serveur.marquer(uids[4], QStringLiteral("\\Deleted")));
    // Taken after the \Deleted mark, so that the comparison made after reading starts from the
    // state the mailbox finds.
    const auto avant = serveur.drapeaux();

    scripterMotDePasse(serveur);
    BoiteAuxLettres boite(reglages(serveur));
    QByteArrayList commandes;
    // Set before SignOn so that the whole exchange is recorded. The view does not own its bytes,
    // hence the copy made by toByteArray.
    boite.espionner([&](bool envoye, QByteArrayView o) {
        if (envoye)
            commandes << o.toByteArray();
    });
    ASSERT_TRUE(boite.SignOn().reussi);
    EXPECT_TRUE(boite.uidplus());
    ASSERT_TRUE(boite.Fetch().reussi);
    ASSERT_EQ(boite.MsgCount(), 4); // the one flagged \Deleted is not listed
    for (int i = 0; i < 4; ++i) {
        const Resume &r = boite.message(i);
        // The list follows the order of deposit, so index i of the list and index i of uids name
        // the same message.
        EXPECT_EQ(r.uid, uids[i]);
        EXPECT_EQ(r.taille, messages[i].size());
        EXPECT_EQ(r.lu, i < 3);
        EXPECT_EQ(r.origine, QStringLiteral("Anne <anne@example.org>"));
        // These notes are two short lines, so the listing alone must bring them whole, without a
        // call to lire.
        EXPECT_TRUE(r.avecnote && r.notecomplete);
        EXPECT_EQ(r.debutnote, QStringLiteral("Ligne un du message %1\r\nLigne deux\r\n").arg(i));
    }
    MessageLu lu;
    ASSERT_TRUE(boite.lire(3, lu).reussi);
    EXPECT_TRUE(lu.lisible);
    EXPECT_EQ(lu.sujet, QStringLiteral("message 3"));
    EXPECT_EQ(serveur.drapeaux(), avant) << "lire ne marque rien";
    // In IMAP, fetching BODY[...], RFC822 or RFC822.TEXT sets \Seen, while BODY.PEEK[...] does
    // not. The search for "BODY[" does not match "BODY.PEEK[", and the space after RFC822 lets
    // RFC822.SIZE through.
    for (const QByteArray &c : commandes)
        EXPECT_FALSE(c.contains("BODY[") || c.contains("RFC822 ") || c.contains("RFC822.TEXT"))
            << c.toStdString();

    // Deletion goes by UID, one seen message and one unseen. The count falls from 4 to 2 without
    // another Fetch, so the mailbox must update its own list.
    ASSERT_TRUE(boite.Delete({uids[1], uids[3]}).reussi);
    EXPECT_EQ(boite.MsgCount(), 2);
    // Signing off comes before the last look at the flags because leaving can also delete: an IMAP
    // CLOSE expunges whatever is marked \Deleted, and uids[4], marked by the other client, must
    // still be there afterwards.
    boite.SignOff();
    const auto apres = serveur.drapeaux();
    EXPECT_EQ(apres.keys(), (QList<quint32>{uids[0], uids[2], uids[4]}));
    EXPECT_EQ(apres.value(uids[4]), QStringList{"\\Deleted"});
    EXPECT_EQ(apres.value(uids[0]), QStringList{"\\Seen"});
}

// Several messages read in one command: handed over in the order asked, whatever the order
// the server answers in, each as `lire` gives it; one another client expunged meanwhile and
// one not in the list are told in their places; nothing is marked read.
TEST(CourrierBoite, LectureEnSuiteDansLOrdreDemande) {
    test::Environnement env;
    test::ServeurImap serveur;
    ASSERT_TRUE(serveur.pret()) << serveur.erreur().toStdString();
    QList<QByteArray> pieces;
    // The pieces measure 300000, 301000, 302000 and 303000 bytes, so one handed over with the
    // wrong message is caught by its size alone.
    for (int i = 0; i < 4; ++i) {
        QByteArray piece(300000 + 1000 * i, Qt::Uninitialized);
        // Each byte is written here, which the uninitialized array requires. The values depend on
        // the position, so a missing or displaced block changes the comparison.
        for (qsizetype k = 0; k < piece.size(); ++k)
            piece[k] = static_cast<char>((k * 2654435761u + i) >> 9);
        pieces << piece;
        ASSERT_NE(serveur.deposer(avecPiece("Note " + QByteArray::number(i) + "\r\n", piece,
                                            "p" + QByteArray::number(i) + ".wav")),
                  0u);
    }
    scripterMotDePasse(serveur);
    BoiteAuxLettres boite(reglages(serveur));
    QByteArrayList commandes;
    boite.espionner([&](bool envoye, QByteArrayView o) {
        if (envoye)
            commandes << o.toByteArray();
    });
    ASSERT_TRUE(boite.SignOn().reussi);
    ASSERT_TRUE(boite.Fetch().reussi);
    ASSERT_EQ(boite.MsgCount(), 4);
    // Another client expunges the third message after the listing.
    ASSERT_TRUE(serveur.marquer(boite.message(2).uid, QStringLiteral("\\Deleted")));
    // The mailbox is not told: its list still has four entries and index 2 now names a message
    // that is gone. The recorded commands are then cleared so that the count below covers
    // lireSuite and not the listing.
    serveur.commande("EXPUNGE");
    commandes.clear();
    QList<int> ordre;
    QList<ResultatBoite> resultats;
    QList<MessageLu> lus;
    // Index 3 comes first so that the order asked differs from the order of the UIDs, 2 is the
    // expunged message and 7 lies past the end of a list of four. The callback must come once for
    // each of the five, even for those that cannot be read.
    boite.lireSuite({3, 0, 1, 2, 7}, [&](int i, const ResultatBoite &r, MessageLu &m) {
        ordre << i;
        resultats << r;
        lus << m;
    });
    ASSERT_EQ(ordre, (QList<int>{3, 0, 1, 2, 7}));
    // The first three results are messages 3, 0 and 1, so the expected content is found through
    // ordre[k]: for k = 0 that is "Note 3\r\n" and the piece of 303000 bytes.
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(resultats[k].reussi) << k << resultats[k].erreur.toStdString();
        EXPECT_EQ(lus[k].note, QStringLiteral("Note %1\r\n").arg(ordre[k]));
        EXPECT_EQ(lus[k].piece, pieces[ordre[k]]);
    }
    // Gone: not come, with the reason, or come empty (Dovecot); never read as a message.
    EXPECT_TRUE(resultats[3].reussi || !resultats[3].erreur.isEmpty());
    EXPECT_FALSE(lus[3].lisible);
    EXPECT_EQ(resultats[4].erreur, QStringLiteral("Ce message n'est pas dans la liste."));
    // One full fetch must serve the whole series. Falling back to a fetch per message would give
    // the same contents but fail here.
    EXPECT_EQ(std::count_if(commandes.begin(), commandes.end(),
                            [](const QByteArray &c) { return c.contains("BODY.PEEK[]"); }),
              1)
        << commandes.join().toStdString();
    boite.SignOff();
    for (const QStringList &d : serveur.drapeaux())
        EXPECT_FALSE(d.contains(QStringLiteral("\\Seen")));
}

// Without UIDPLUS there is no UID EXPUNGE, and a plain EXPUNGE would remove whatever any client
// has marked. Delete therefore stops at the \Deleted flag: it succeeds, yet both messages stay on
// the server.
TEST(CourrierBoite, SansUidplusLeDrapeauSeulement) {
    test::Environnement env;
    test::ServeurImap serveur({.uidplus = false});
    ASSERT_TRUE(serveur.pret()) << serveur.erreur().toStdString();
    const quint32 a = serveur.deposer(message("a", "a\r\n"));
    const quint32 b = serveur.deposer(message("b", "b\r\n"));
    scripterMotDePasse(serveur);
    BoiteAuxLettres boite(reglages(serveur));
    ASSERT_TRUE(boite.SignOn().reussi);
    EXPECT_FALSE(boite.uidplus());
    ASSERT_TRUE(boite.Fetch().reussi);
    ASSERT_TRUE(boite.Delete({a}).reussi);
    boite.SignOff();
    const auto d = serveur.drapeaux();
    EXPECT_EQ(d.keys(), (QList<quint32>{a, b}));
    EXPECT_EQ(d.value(a), QStringList{"\\Deleted"});
    // The next listing leaves it out.
    BoiteAuxLettres encore(reglages(serveur));
    // No password is scripted again for this second mailbox. It sees the folder afresh, so leaving
    // out message a rests on the server's flag and not on what the first mailbox remembered.
    ASSERT_TRUE(encore.SignOn().reussi);
    ASSERT_TRUE(encore.Fetch().reussi);
    ASSERT_EQ(encore.MsgCount(), 1);
    EXPECT_EQ(encore.message(0).uid, b);
}

// Round trip between the two halves of the layer: what composer writes is laid directly in the
// mailbox, without SMTP, and must be read back the same by the listing and by lire.
TEST(CourrierBoite, MessageComposeParLEnvoiRelu) {
    test::Environnement env;
    test::ServeurImap serveur;
    ASSERT_TRUE(serveur.pret()) << serveur.erreur().toStdString();
    // RIFF followed by 70000 random bytes, that is 70004 in all: NUL, CR, LF and bytes above 127
    // will occur, which a piece treated as text would not survive.
    QByteArray wav("RIFF");
    for (int i = 0; i < 70000; ++i)
        wav += static_cast<char>(QRandomGenerator::global()->bounded(256));
    // The text gathers what mail tends to damage: lone CR as line ends, accents, a space at the
    // end of a line and a dot at the start of one.
    const QString texte =
        QStringLiteral("Envoi de commentaire pour l'Album Photos\rfamille\rclasse01\rimg001.wav\r"
                       "Ligne accentuée: Noël à l'été \r.point en tête");
    Message m{QStringLiteral("Anne"),
              QStringLiteral("anne@example.org"),
              QStringLiteral("Commentaire"),
              texte,
              {}};
    const QByteArray brut =
        composer(m, QStringLiteral("viewer@example.org"), QDateTime::currentDateTime(),
                 QStringLiteral("x@example.org"), {{QStringLiteral("img001.wav"), wav}});
    serveur.deposer(brut);
    scripterMotDePasse(serveur);
    BoiteAuxLettres boite(reglages(serveur));
    ASSERT_TRUE(boite.SignOn().reussi);
    ASSERT_TRUE(boite.Fetch().reussi);
    ASSERT_EQ(boite.MsgCount(), 1);
    // The lone CRs come back as CRLF. The text contains no LF of its own, so none is doubled, and
    // replace works on a copy because it changes the string in place.
    const QString attendu = QString(texte).replace(u'\r', QStringLiteral("\r\n"));
    EXPECT_EQ(boite.message(0).debutnote, attendu);
    EXPECT_EQ(boite.message(0).nompiece, QStringLiteral("img001.wav"));
    EXPECT_EQ(boite.message(0).origine, QStringLiteral("viewer@example.org"));
    MessageLu lu;
    ASSERT_TRUE(boite.lire(0, lu).reussi);
    EXPECT_EQ(lu.note, attendu);
    EXPECT_EQ(lu.piece, wav);
    EXPECT_EQ(lu.nompiece, QStringLiteral("img001.wav"));
}

TEST(CourrierBoite, EchecsAvecLeurRaisonDansLeDelai) {
    test::Environnement env;
    test::ServeurImap serveur;
    ASSERT_TRUE(serveur.pret()) << serveur.erreur().toStdString();
    struct Cas {
        const char *nom;
        std::function<void(Reglages &)> regler;
        const char *extrait;
    };
    // The wrong password comes last: the server then delays that address's next logins.
    const Cas cas[] = {
        {"port fermé", [](Reglages &r) { r.portimap = test::portFerme(); }, "ne répond pas"},
        {"STARTTLS exigé", [](Reglages &r) { r.securiteimap = Securite::StartTls; },
         "n'offre pas de connexion sécurisée"},
        {"boite inconnue", [](Reglages &r) { r.boite = QStringLiteral("Absente"); },
         "\"Absente\" ne peut pas être ouverte"},
        {"mauvais mot de passe", [](Reglages &) {}, "mot de passe est refusé"},
    };
    // The passwords are forgotten before each case; otherwise one kept from an earlier case could
    // be used instead of the answer scripted here, and the wrong password would never be tried.
    for (const Cas &c : cas) {
        oublierMotsDePasse();
        // The name is turned into a std::string because == between two char pointers would compare
        // addresses and not the letters.
        dialogues::script().saisie(QStringLiteral("MOT DE PASSE COURRIER"),
                                   std::string(c.nom) == "mauvais mot de passe"
                                       ? QStringLiteral("faux")
                                       : serveur.motDePasse());
        Reglages r = reglages(serveur, 3);
        c.regler(r);
        QElapsedTimer montre;
        montre.start();
        BoiteAuxLettres boite(r);
        const ResultatBoite e = boite.SignOn();
        // The delay is 3 seconds, with one more allowed for the machine. A failure must come
        // within it whatever its cause.
        EXPECT_LT(montre.elapsed(), 3000 + 1000) << c.nom;
        EXPECT_FALSE(e.reussi) << c.nom;
        EXPECT_TRUE(e.erreur.contains(QString::fromUtf8(c.extrait)))
            << c.nom << ": " << e.erreur.toStdString();
        // After a refused sign-on the mailbox must stay usable as an object: Fetch answers with a
        // failure, not with an empty list.
        EXPECT_FALSE(boite.Fetch().reussi) << c.nom;
    }
}

TEST(CourrierBoite, ServeurMuetArreteParLeDelai) {
    test::Environnement env;
    // A socket that listens and never answers: the connection is accepted by the kernel.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port is left at 0, so the kernel picks a free one, which getsockname then reads back.
    // The connection therefore succeeds without accept, and it is the wait for the greeting that
    // uses up the delay of 1 second.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t taille = sizeof a;
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(s, 4), 0);
    ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &taille);
    Reglages r;
    r.serveurimap = QStringLiteral("127.0.0.1");
    r.portimap = ntohs(a.sin_port);
    r.utilisateurimap = QStringLiteral("anne");
    r.delai = 1;
    dialogues::script().saisie(QStringLiteral("MOT DE PASSE COURRIER"), QStringLiteral("x"));
    QElapsedTimer montre;
    montre.start();
    BoiteAuxLettres boite(r);
    const ResultatBoite e = boite.SignOn();
    EXPECT_LT(montre.elapsed(), 2500);
    EXPECT_FALSE(e.reussi);
    EXPECT_TRUE(e.erreur.contains(QStringLiteral("trop de temps"))) << e.erreur.toStdString();
    ::close(s);
}

TEST(CourrierBoite, ReglagesRefusesAvantToutEchange) {
    test::Environnement env;
    // The security setting is the same default as in the loopback tests. What changes is the host,
    // which is no longer the local machine, and that is enough for the refusal.
    Reglages r;
    r.serveurimap = QStringLiteral("imap.example.org");
    r.utilisateurimap = QStringLiteral("anne");
    BoiteAuxLettres enClair(r); // no prompt scripted: none may be shown
    EXPECT_TRUE(enClair.SignOn().erreur.contains(QStringLiteral("en clair")));
    // The host is still remote and still without encryption, but the missing user is the reason
    // that must now be told.
    r.utilisateurimap.clear();
    BoiteAuxLettres sansUtilisateur(r);
    EXPECT_TRUE(sansUtilisateur.SignOn().erreur.contains(QStringLiteral("Aucun utilisateur")));
}

TEST(CourrierBoite, CertificatDuServeurVerifie) {
    test::Environnement env;
    test::ServeurImap serveur({.tls = true});
    ASSERT_TRUE(serveur.pret()) << serveur.erreur().toStdString();
    serveur.deposer(message("tls", "par TLS\r\n"));
    struct Cas {
        const char *nom;
        Securite securite;
        bool confiance;
        const char *erreur; // empty: signed on
    };
    // Both ways of securing the connection are tried with and without the server's certificate
    // among the settings. The user is the same throughout, so a refusal comes from the certificate
    // and not from the login.
    const Cas cas[] = {
        {"STARTTLS, certificat inconnu", Securite::StartTls, false, "certificat"},
        {"TLS, certificat inconnu", Securite::Tls, false, "certificat"},
        {"STARTTLS, autorité réglée", Securite::StartTls, true, ""},
        {"TLS, autorité réglée", Securite::Tls, true, ""},
    };
    for (const Cas &c : cas) {
        oublierMotsDePasse();
        scripterMotDePasse(serveur);
        Reglages r = reglages(serveur);
        r.securiteimap = c.securite;
        // TLS from the first byte has its own port, while STARTTLS begins in clear on the ordinary
        // one that reglages has already set.
        if (c.securite == Securite::Tls)
            r.portimap = serveur.portTls();
        if (c.confiance)
            r.certificats = serveur.certificat();
        BoiteAuxLettres boite(r);
        const ResultatBoite e = boite.SignOn();
        if (*c.erreur) {
            EXPECT_FALSE(e.reussi) << c.nom;
            EXPECT_TRUE(e.erreur.contains(QString::fromUtf8(c.erreur)))
                << c.nom << ": " << e.erreur.toStdString();
        } else {
            ASSERT_TRUE(e.reussi) << c.nom << ": " << e.erreur.toStdString();
            // A listing follows the sign-on to show that the secured connection also carries the
            // commands that come after the login.
            ASSERT_TRUE(boite.Fetch().reussi) << c.nom;
            ASSERT_EQ(boite.MsgCount(), 1) << c.nom;
            EXPECT_EQ(boite.message(0).debutnote, QStringLiteral("par TLS\r\n")) << c.nom;
        }
    }
}

TEST(CourrierBoite, LesNotesDeCinqCentsGrosMessagesCoutentPeu) {
    test::Environnement env;
    test::ServeurImap serveur;
    ASSERT_TRUE(serveur.pret()) << serveur.erreur().toStdString();
    // 500 messages of 1 MB laid down as files of the Maildir (hard links of two files: APPEND
    // of 500 MB would only slow the test): a short note and a long one, each with a file.
    QByteArray piece(750 * 1024, '\0');
    for (qsizetype i = 0; i < piece.size(); ++i)
        piece[i] = static_cast<char>((i * 7919) >> 3);
    QByteArray longue;
    // Eight times the length kept for the start of a note, so the long note must come back cut and
    // with notecomplete false.
    while (longue.size() < 8 * DebutNote)
        longue += "Une longue lettre, ligne après ligne.\r\n";
    const QList<QByteArray> modeles{
        avecPiece("Un message parmi d'autres.\r\n", piece, "donnees.bin"),
        avecPiece(longue, piece, "donnees.bin")};
    for (int m = 0; m < 2; ++m) {
        ASSERT_GT(modeles[m].size(), 1000 * 1000);
        const QString cur = serveur.maildir() + QStringLiteral("/cur/");
        const QString modele = cur + QStringLiteral("modele");
        QFile f(modele);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(modeles[m]);
        f.close();
        // Model 0 serves the even numbers and model 1 the odd ones, 250 links each. The checks
        // below find the model again with i % 2. The S after ":2," is the Maildir mark for a
        // message already seen, hence lu expected true.
        for (int i = m; i < 500; i += 2)
            ASSERT_EQ(::link(QFile::encodeName(modele).constData(),
                             QFile::encodeName(cur + QStringLiteral("1700000000.M%1P1.essai:2,S")
                                                         .arg(i, 3, 10, QLatin1Char('0')))
                                 .constData()),
                      0);
        // Removing this name leaves the data in place, since the links still hold it, and the
        // folder keeps just the 500 messages to be counted.
        QFile::remove(modele);
    }
    scripterMotDePasse(serveur);
    BoiteAuxLettres boite(reglages(serveur, 30));
    ASSERT_TRUE(boite.SignOn().reussi);
    // Read after SignOn so that the difference covers the listing alone. The limit of 2000000
    // bytes leaves 4000 per message, whereas each one weighs over a million.
    const qint64 avant = boite.octetsRecus();
    ASSERT_TRUE(boite.Fetch().reussi);
    const qint64 transfert = boite.octetsRecus() - avant;
    ASSERT_EQ(boite.MsgCount(), 500);
    EXPECT_LT(transfert, 2 * 1000 * 1000);
    for (int i = 0; i < 500; ++i) {
        const Resume &r = boite.message(i);
        EXPECT_EQ(r.taille, modeles[i % 2].size());
        EXPECT_TRUE(r.lu);
        EXPECT_EQ(r.notecomplete, i % 2 == 0);
        EXPECT_TRUE(r.avecpiece);
        if (i % 2 == 0)
            EXPECT_EQ(r.debutnote, QStringLiteral("Un message parmi d'autres.\r\n"));
        else
            EXPECT_TRUE(r.debutnote.startsWith(QStringLiteral("Une longue lettre, ligne après")));
    }
    qDebug() << "octets reçus pour 500 notes:" << transfert;
}

TEST(CourrierBoite, PlusDeCinquanteMegaOctetsJamaisTelecharges) {
    test::Environnement env;
    test::ServeurImap serveur;
    ASSERT_TRUE(serveur.pret()) << serveur.erreur().toStdString();
    QByteArray enorme = message("gros", "Début de la note.\r\n");
    const QByteArray ligne = QByteArray(78, 'x') + "\r\n";
    enorme.reserve(TailleMessageMax + 1024);
    // Lines of 80 bytes are added until the limit is passed, so the message exceeds it by 80 bytes
    // at most and the 1024 bytes of reserve are enough. A message of exactly TailleMessageMax
    // would not do: the loop goes on when the sizes are equal.
    while (enorme.size() <= TailleMessageMax)
        enorme += ligne;
    // Laid down as a file of the Maildir: quicker than sending it.
    QFile f(serveur.maildir() + QStringLiteral("/new/1700000000.M1P1.essai"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(enorme), enorme.size());
    f.close();
    scripterMotDePasse(serveur);
    BoiteAuxLettres boite(reglages(serveur, 30));
    ASSERT_TRUE(boite.SignOn().reussi);
    ASSERT_TRUE(boite.Fetch().reussi);
    ASSERT_EQ(boite.MsgCount(), 1);
    // Too large to be read does not mean hidden: the message is listed with its true size and the
    // start of its note, so the user can still see what it is.
    EXPECT_TRUE(boite.message(0).tropgrand);
    EXPECT_EQ(boite.message(0).taille, enorme.size());
    EXPECT_TRUE(boite.message(0).debutnote.startsWith(QStringLiteral("Début de la note.\r\nxxx")));
    const qint64 avant = boite.octetsRecus();
    MessageLu lu;
    const ResultatBoite e = boite.lire(0, lu);
    EXPECT_FALSE(e.reussi);
    EXPECT_TRUE(e.erreur.contains(QStringLiteral("50 Mo"))) << e.erreur.toStdString();
    // Not one byte more has been received, so the refusal rests on the size known from the listing
    // and not on a download cut short.
    EXPECT_EQ(boite.octetsRecus(), avant);
}
