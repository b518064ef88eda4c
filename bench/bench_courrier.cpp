// The mailbox read beside curl, against the same Dovecot (started here as the tests start it):
// 100 messages carrying a 1 MB WAV each. Ours signs on, lists the mailbox, reads every message
// whole, decodes it (MIME, base64) and writes each WAV to a file; curl fetches the same messages
// to files with one command (URL globbing over the UIDs, one connection): the same bytes
// (UID FETCH of each whole message), not decoded. The goal is ours within 1.2 x curl's time.
// Times in milliseconds, median of the rounds after two untimed ones; the ratio is ours / curl.
// curl comes with Debian's curl package, Dovecot with `scripts/deps.sh bench`.

#include "banc.h"

#include "platform/courrier/courrier_boite.h"
#include "platform/dialogues/dialogues.h"
#include "support/imap_serveur.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace album;
using namespace album::courrier;

namespace {

constexpr int Messages = 100;
constexpr int Tours = 5;
// The first rounds are not timed, as the other benchmarks warm up: a freshly started Dovecot
// parses each new message whole for the structure the listing asks, until its cache has
// settled on what it is asked (two listings), which a mailbox in use has long done.
constexpr int Chauffe = 2;

QByteArray messageAvecWav(int n) {
    QByteArray wav("RIFF");
    wav.resize(1000 * 1000);
    for (qsizetype i = 4; i < wav.size(); ++i)
        wav[i] = static_cast<char>((i * 2654435761u + n) >> 13);
    QByteArray b64;
    const QByteArray t = wav.toBase64();
    for (qsizetype i = 0; i < t.size(); i += 76)
        b64 += t.mid(i, 76) + "\r\n";
    return "From: <vue@example.org>\r\nSubject: Commentaire\r\nMIME-Version: 1.0\r\n"
           "Content-Type: multipart/mixed; boundary=\"b\"\r\n\r\n--b\r\n"
           "Content-Type: text/plain; charset=UTF-8\r\n\r\n"
           "Envoi de commentaire pour l'Album Photos\r\nfamille\r\nclasse01\r\nimg" +
           QByteArray::number(n) +
           ".wav\r\n--b\r\nContent-Type: audio/wav; name=\"img.wav\"\r\n"
           "Content-Transfer-Encoding: base64\r\n\r\n" +
           b64 + "--b--\r\n";
}

// Ours: the whole read, WAVs written to `dossier`. False on a failure.
bool nous(const test::ServeurImap &s, const QString &dossier) {
    Reglages r;
    r.serveurimap = QStringLiteral("127.0.0.1");
    r.portimap = s.port();
    r.utilisateurimap = s.utilisateur();
    BoiteAuxLettres boite(r);
    if (!boite.SignOn().reussi || !boite.Fetch().reussi || boite.MsgCount() != Messages)
        return false;
    for (int i = 0; i < boite.MsgCount(); ++i) {
        MessageLu m;
        if (!boite.lire(i, m).reussi || !m.avecpiece)
            return false;
        QFile f(dossier + QStringLiteral("/%1.wav").arg(i));
        if (!f.open(QIODevice::WriteOnly) || f.write(m.piece) != m.piece.size())
            return false;
    }
    return true;
}

bool curl(const test::ServeurImap &s, const QString &dossier) {
    QProcess p;
    p.start(QStringLiteral("curl"),
            {"--silent", "--show-error", "--fail", "--user",
             s.utilisateur() + u':' + s.motDePasse(),
             QStringLiteral("imap://127.0.0.1:%1/INBOX;UID=[1-%2]").arg(s.port()).arg(Messages),
             "--output", dossier + "/#1.eml"});
    return p.waitForFinished(300000) && p.exitCode() == 0;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (QStandardPaths::findExecutable(QStringLiteral("curl")).isEmpty()) {
        std::printf("curl absent\n");
        return 1;
    }
    test::ServeurImap serveur;
    if (!serveur.pret()) {
        std::printf("Dovecot ne démarre pas: %s\n", qPrintable(serveur.erreur()));
        return 1;
    }
    for (int n = 1; n <= Messages; ++n)
        if (serveur.deposer(messageAvecWav(n)) == 0) {
            std::printf("dépôt impossible\n");
            return 1;
        }
    dialogues::script().activer();
    std::vector<double> tempsNous, tempsCurl;
    for (int tour = 0; tour < Chauffe + Tours; ++tour) {
        QTemporaryDir a, b;
        dialogues::script().saisie(QStringLiteral("MOT DE PASSE COURRIER"), serveur.motDePasse());
        oublierMotsDePasse();
        QElapsedTimer montre;
        montre.start();
        if (!nous(serveur, a.path())) {
            std::printf("notre lecture a échoué\n");
            return 1;
        }
        if (tour >= Chauffe)
            tempsNous.push_back(montre.nsecsElapsed() / 1e6);
        montre.restart();
        if (!curl(serveur, b.path())) {
            std::printf("curl a échoué\n");
            return 1;
        }
        if (tour >= Chauffe)
            tempsCurl.push_back(montre.nsecsElapsed() / 1e6);
    }
    const double meilleurNous = banc::median(tempsNous), meilleurCurl = banc::median(tempsCurl);
    std::printf("%d messages de 1 Mo lus en entier: nous %.0f ms (décodés, WAV écrits), "
                "curl %.0f ms (messages écrits); rapport %.2f (but <= 1.2)\n",
                Messages, meilleurNous, meilleurCurl, meilleurNous / meilleurCurl);
    banc::resume(QStringLiteral("mailbox read: %1 messages of 1 MB, WAVs written").arg(Messages),
                 meilleurNous,
                 {QStringLiteral("curl, messages to files"), meilleurCurl, 1.2,
                  QStringLiteral("ms"),
                  QStringLiteral("curl's process start counted; the same messages fetched; ours "
                                 "also lists the mailbox and decodes each attachment's base64")});
    return 0;
}
