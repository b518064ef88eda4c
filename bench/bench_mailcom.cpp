// bench_mailcom: sending a viewer's audio comment by e-mail, the comment a 20 MB WAV file,
// to a loopback SMTP server (the tests' aiosmtpd server), beside `curl` sending the same
// composed message (the same bytes, composed once beforehand) to the same server.
// Ours composes the message as the connection takes it. The two are run in turns, median of
// 5 runs after one warm run each. The goal: ours within 1.1x of curl's.
// Usage: bench_mailcom [megabytes]

#include "banc.h"
#include "comments/textphot.h"
#include "platform/courrier/courrier.h"
#include "platform/fichiers/lecteurs.h"
#include "shared/albumcourant.h"
#include "shared/paramedition.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace album;
using album::banc::mediane;

namespace {

// The tests' loopback server, started in a folder of its own; its port, or 0.
int demarrerServeur(QProcess &p, const QString &dossier) {
    p.setWorkingDirectory(dossier);
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(ALBUM_SOURCE_DIR "/tests/support/smtp_serveur.py"), dossier});
    // A missing interpreter shows up here as 0, the same answer as a server that never names its
    // port.
    if (!p.waitForStarted(20000))
        return 0;
    QElapsedTimer t;
    t.start();
    QByteArray sortie;
    // The port line may arrive in pieces, so the output is gathered and read only once the newline
    // after "PORT " is in. With "PORT 80" received and "25\n" still to come, taking the number
    // early would give 80 instead of 8025.
    while (t.elapsed() < 20000) {
        p.waitForReadyRead(500);
        sortie += p.readAllStandardOutput();
        const qsizetype i = sortie.indexOf("PORT ");
        if (i >= 0 && sortie.indexOf('\n', i) > i)
            return sortie.mid(i + 5, sortie.indexOf('\n', i) - i - 5).trimmed().toInt();
    }
    return 0;
}

// A WAV file of `octets` bytes of silence after its header.
void ecrireWav(const QString &chemin, qint64 octets) {
    QFile f(chemin);
    f.open(QIODevice::WriteOnly);
    // The header written below is 44 bytes long, so `octets` must be at least 44. For 20 MB,
    // 20971520 bytes leave 20971476 of sound.
    const quint32 donnees = quint32(octets - 44);
    QByteArray h("RIFF", 4);
    // RIFF numbers are little-endian, whatever the host: 22050 (0x5622) goes out as 22 56 00 00.
    const auto u32 = [&h](quint32 v) {
        for (int i = 0; i < 4; ++i)
            h += char((v >> (8 * i)) & 0xff);
    };
    const auto u16 = [&h](quint16 v) {
        h += char(v & 0xff);
        h += char(v >> 8);
    };
    // The RIFF size leaves out its own first 8 bytes: 36 more header bytes and the samples, that
    // is `octets` - 8.
    u32(donnees + 36);
    h += "WAVEfmt ";
    // The format block is 16 bytes: PCM, one channel, 22050 samples a second, 44100 bytes a second
    // (22050 x 2), 2 bytes a sample frame, 16 bits a sample. These values depend on each other and
    // must change together.
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(44100);
    u16(2);
    u16(16);
    h += "data";
    u32(donnees);
    f.write(h);
    f.write(QByteArray(donnees, '\0'));
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const int mo = argc > 1 ? std::atoi(argv[1]) : 20;
    QTemporaryDir tmp;
    const QString prog = tmp.path() + QStringLiteral("/prog");
    const QString boite = tmp.path() + QStringLiteral("/boite");
    QDir().mkpath(prog + QStringLiteral("/famille/classe01"));
    QDir().mkpath(boite);
    {
        // The block ends the life of `carte`, which closes it, so the line is on disk before the
        // drives are reloaded.
        QFile carte(tmp.path() + QStringLiteral("/lecteurs"));
        carte.open(QIODevice::WriteOnly);
        carte.write(QStringLiteral("C: fixe %1\n").arg(tmp.path()).toUtf8());
    }
    qputenv("ALBUMKIT_LECTEURS", QFile::encodeName(tmp.path() + QStringLiteral("/lecteurs")));
    lecteurs::recharger();
    // The message is asked for below by binder, name and extension only. These two values with
    // "classe01", "img001" and ".wav" make up the path of the file written here, so they must stay
    // in step.
    albumcourant.repapp = prog;
    albumcourant.nomalbum = QStringLiteral("famille");
    const QString wav = prog + QStringLiteral("/famille/classe01/img001.wav");
    // Widened before multiplying: 2048 MB in bytes would overflow an int.
    ecrireWav(wav, qint64(mo) * 1024 * 1024);

    // Declared after `tmp`, so it is destroyed first, on the early return too, and the server's
    // folder outlives its process.
    QProcess serveur;
    const int port = demarrerServeur(serveur, boite);
    if (port <= 0) {
        std::printf("loopback SMTP server not started (python3-aiosmtpd)\n");
        return 1;
    }
    courrier::Reglages r;
    r.serveur = QStringLiteral("127.0.0.1");
    r.port = port;
    r.expediteur = QStringLiteral("lecteur@example.org");
    r.delai = 120;
    const courrier::Message m =
        comments::messagecommentaire(QStringLiteral("anne@famille.fr"), QStringLiteral("classe01"),
                                     QStringLiteral("img001"), QStringLiteral(".wav"), true);
    bool envoye = true;
    // The send stands left of the &&, so it runs even after a failure, and one failure keeps
    // `envoye` false to the end.
    const auto envoi = [&] { envoye = courrier::envoyer(m, r).envoye && envoye; };
    std::vector<double> tNous;
    const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    const QString eml = tmp.path() + QStringLiteral("/message.eml");
    const QStringList args = {QStringLiteral("-s"),
                              QStringLiteral("smtp://127.0.0.1:%1").arg(port),
                              QStringLiteral("--mail-from"),
                              r.expediteur,
                              QStringLiteral("--mail-rcpt"),
                              QStringLiteral("anne@famille.fr"),
                              QStringLiteral("--upload-file"),
                              eml};
    // A new process each run, waited for without a time limit, so that curl's start and whole
    // transfer are in the time.
    const auto envoiCurl = [&] {
        QProcess p;
        p.start(curl, args);
        p.waitForFinished(-1);
    };
    // Composed once, outside the timing. Both files close at the end of the block, so curl finds
    // the message complete.
    if (!curl.isEmpty()) {
        QFile f(eml);
        f.open(QIODevice::WriteOnly);
        QFile w(wav);
        w.open(QIODevice::ReadOnly);
        f.write(courrier::composer(m, r.expediteur, QDateTime::currentDateTime(),
                                   QStringLiteral("<bench@localhost>"),
                                   {{QStringLiteral("img001.wav"), w.readAll()}}));
    }
    // In turns, run by run, so that the machine's load falls alike on each side.
    std::vector<double> tEux;
    // The warm runs go untimed.
    envoi();
    if (!curl.isEmpty())
        envoiCurl();
    for (int i = 0; i < banc::repetitions; ++i) {
        tNous.push_back(banc::mesurer(envoi));
        if (!curl.isEmpty())
            tEux.push_back(banc::mesurer(envoiCurl));
    }
    const double nous = banc::median(tNous);
    std::printf("comment e-mail with a %d MB WAV to a loopback SMTP server%s\n", mo,
                envoye ? "" : " (a send FAILED)");
    std::printf("  %-48s %8.1f ms\n", "courrier::envoyer (compose and send)", nous);
    {
        // The WAV is read before the timing starts, so the figure holds composing without the disk
        // read.
        QFile w(wav);
        w.open(QIODevice::ReadOnly);
        const QByteArray octets = w.readAll();
        std::printf("  %-48s %8.1f ms\n", "  composing the whole message alone", mediane([&] {
                        courrier::composer(m, r.expediteur, QDateTime::currentDateTime(),
                                           QStringLiteral("<bench@localhost>"),
                                           {{QStringLiteral("img001.wav"), octets}});
                    }));
    }

    if (!curl.isEmpty()) {
        const double eux = banc::median(tEux);
        std::printf("  %-48s %8.1f ms\n", "curl --upload-file (message composed before)", eux);
        // Ours over curl's, so lower is better: 110 ms against 100 ms gives 1.10, just on the
        // goal.
        std::printf("  %-48s %8.2f\n", "ratio", nous / eux);
        banc::resume(QStringLiteral("comment e-mail, %1 MB WAV, sent by SMTP").arg(mo), nous,
                     {QStringLiteral("curl --upload-file"), eux, 1.1, QStringLiteral("ms"),
                      QStringLiteral("ours composes in process as it sends, in turns with curl; "
                                     "curl's process start counted")});
    } else
        banc::resume(QStringLiteral("comment e-mail sent by SMTP"), nous,
                     {QStringLiteral("curl"), -1});
    // The server sees the end of its standard input and has up to 5 seconds to finish.
    serveur.closeWriteChannel();
    serveur.waitForFinished(5000);
    return 0;
}
