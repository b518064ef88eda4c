// captureimap <folder>: writes the IMAP transcripts the mail layer's tests replay
// (tests/fixtures/imap: connexion.txt, liste.txt, lecture.txt, suppression.txt,
// deconnexion.txt, refus.txt) from a run of the mailbox against a Dovecot it starts for
// itself. Run by hand when the layer's commands change:
//     build/tools/captureimap tests/fixtures/imap
#include "platform/courrier/courrier_boite.h"
#include "platform/dialogues/dialogues.h"
#include "support/imap_serveur.h"

#include <QApplication>
#include <QFile>

#include <cstdio>
#include <cstdlib>

using namespace album;
using namespace album::courrier;

// Fills a private server with four hand-built messages, then drives one mailbox object through
// sign-on, listing, reading, deletion and sign-off, and a second one through a refused sign-on. A
// listener on each mailbox appends what the server sends to one shared buffer, which is written
// out and emptied after each step. The steps therefore have to run in this order, one transcript
// apiece. Wrong usage returns 2; a server that is not ready, a failed step or an unwritten file
// gives 1.
int main(int argc, char **argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: captureimap <dossier des transcriptions>\n");
        return 2;
    }
    const QString dossier = QString::fromLocal8Bit(argv[1]);
    test::ServeurImap serveur;
    if (!serveur.pret()) {
        std::fprintf(stderr, "captureimap: %s\n", qPrintable(serveur.erreur()));
        return 1;
    }
    // The content is computed, not random, so the attachment is the same on every run. Since 37 is
    // odd, the low byte of i * 37 goes through all 256 values: i = 7 gives 259, stored as 3.
    QByteArray wav("RIFF");
    for (int i = 0; i < 600; ++i)
        wav += static_cast<char>(i * 37);
    // Base64 in lines of 76 characters, the MIME limit. The last line also ends in CRLF, so a
    // boundary can follow directly: the 604 bytes of wav become 808 characters, ten full lines and
    // one of 48.
    const auto lignes = [](const QByteArray &o) {
        QByteArray b;
        for (qsizetype i = 0; i < o.toBase64().size(); i += 76)
            b += o.toBase64().mid(i, 76) + "\r\n";
        return b;
    };
    const QByteArray b64 = lignes(wav);
    serveur.deposer(
        "From: =?UTF-8?Q?No=C3=ABl?= <noel@example.org>\r\n"
        "Subject: =?UTF-8?Q?Commentaire_d=C3=A9j=C3=A0?=\r\nMIME-Version: 1.0\r\n"
        "Content-Type: multipart/mixed;\r\n boundary=\"=_limite_1\"\r\n\r\n--=_limite_1\r\n"
        "Content-Type: text/plain; charset=UTF-8\r\n"
        "Content-Transfer-Encoding: quoted-printable\r\n\r\n"
        "Envoi de commentaire pour l'Album Photos\r\nfamille\r\nclasse01\r\nimg001.wav\r\n"
        "--=_limite_1\r\nContent-Type: audio/wav; name=\"img001.wav\"\r\n"
        "Content-Transfer-Encoding: base64\r\n"
        "Content-Disposition: attachment; filename=\"img001.wav\"\r\n\r\n" +
        b64 + "--=_limite_1--\r\n");
    // The inner multipart must be closed before the next outer part opens. The attachment's name
    // is given only in the percent-encoded filename* form, which decodes to "été.wav".
    serveur.deposer(
        "From: Anne <anne@example.org>\r\nSubject: alternative\r\n"
        "Content-Type: multipart/mixed; boundary=\"ext\"\r\n\r\n--ext\r\n"
        "Content-Type: multipart/alternative; boundary=\"int\"\r\n\r\n--int\r\n"
        "Content-Type: text/plain; charset=\"us-ascii\"\r\n\r\nTexte simple\r\n--int\r\n"
        "Content-Type: text/html; charset=utf-8\r\n\r\n<p>Texte riche</p>\r\n--int--\r\n\r\n"
        "--ext\r\nContent-Type: audio/x-wav\r\nContent-Transfer-Encoding: base64\r\n"
        "Content-Disposition: attachment; filename*=UTF-8''%C3%A9t%C3%A9.wav\r\n\r\n" +
            b64 + "--ext--\r\n",
        {"\\Seen"});
    // The body holds raw Latin-1 bytes. A \x escape takes in every hex digit after it, so a letter
    // from a to f must not directly follow one in the same literal.
    serveur.deposer(
        "From: =?ISO-8859-1?Q?Ren=E9e?= <renee@example.org>\r\n"
        "Subject: =?ISO-8859-1?B?Tm/rbA==?=\r\n"
        "Content-Type: text/plain; charset=ISO-8859-1\r\n"
        "Content-Transfer-Encoding: 8bit\r\n\r\nNo\xebl \xe0 l'\xe9t\xe9\r\nfamille\r\n",
        {"\\Seen", "\\Flagged"});
    serveur.deposer("From: bob@example.org\r\nSubject: photo\r\n"
                    "Content-Type: image/jpeg; name=\"x.jpg\"\r\n"
                    "Content-Transfer-Encoding: base64\r\n\r\n" +
                    lignes(QByteArray(300, '\xff')));
    // The password is typed at the prompt, as by a user without keyring.
    dialogues::script().activer();
    dialogues::script().saisie(QStringLiteral("MOT DE PASSE COURRIER"), serveur.motDePasse());
    Reglages r;
    r.serveurimap = QStringLiteral("127.0.0.1");
    r.portimap = serveur.port();
    r.utilisateurimap = serveur.utilisateur();
    r.delai = 10;
    QByteArray recu;
    bool ecrit = true;
    // Clearing the buffer even after a failed write keeps one step's bytes out of the next file.
    // The run goes on, and ecrit turns the failure into the exit code. QFile does not create the
    // folder, which must exist.
    const auto garder = [&](const char *nom) {
        QFile f(dossier + QLatin1Char('/') + QLatin1String(nom));
        if (!f.open(QIODevice::WriteOnly) || f.write(recu) != recu.size()) {
            std::fprintf(stderr, "captureimap: %s non écrit\n", qPrintable(f.fileName()));
            ecrit = false;
        }
        recu.clear();
    };
    const auto exiger = [](bool ok, const char *etape) {
        if (!ok) {
            std::fprintf(stderr, "captureimap: échec de %s\n", etape);
            std::exit(1);
        }
    };
    BoiteAuxLettres boite(r);
    // Set before SignOn so that the first transcript starts with the connection's first bytes.
    boite.espionner([&](bool envoye, QByteArrayView o) {
        if (!envoye)
            recu += o.toByteArray();
    });
    exiger(boite.SignOn().reussi, "la connexion");
    garder("connexion.txt");
    exiger(boite.Fetch().reussi, "la liste");
    garder("liste.txt");
    MessageLu m;
    exiger(boite.lire(0, m).reussi, "la lecture");
    garder("lecture.txt");
    // The uid comes from the list obtained by Fetch, and index 3 needs all four messages deposited
    // above.
    exiger(boite.Delete({boite.message(3).uid}).reussi, "la suppression");
    garder("suppression.txt");
    boite.SignOff();
    garder("deconnexion.txt");
    r.boite = QStringLiteral("Absente");
    BoiteAuxLettres absente(r);
    absente.espionner([&](bool envoye, QByteArrayView o) {
        if (!envoye)
            recu += o.toByteArray();
    });
    // Here success is the error: the step passes only if signing on to the missing mailbox fails.
    exiger(!absente.SignOn().reussi, "le refus d'une boite absente");
    garder("refus.txt");
    return ecrit ? 0 : 1;
}
