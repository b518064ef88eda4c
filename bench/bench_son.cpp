// Sound beside mpg123 on the same files in the same run:
// - decoding a 20-minute MP3 (an hour takes minutes of make bench to make; 128 kbit/s stereo,
//   made once with sox and lame and kept in the
//   temporary folder) to the end, beside `mpg123 -w` writing the same file as WAV to
//   /dev/null; the goal is ours within 1.1 x mpg123's time;
// - the first buffer given to the sound device after Play, beside mpg123 starting the same
//   file and playing its first frame (`mpg123 -n 1`, process start included).
// Sound goes to ALSA's null device (an ALSA configuration in a temporary home), so no sound
// card is needed and nothing is heard. Times in milliseconds, median of the runs; the ratio is
// mpg123 / ours (above 1: ours is faster). The tools come with `scripts/deps.sh bench`.

#include "banc.h"

#include "platform/son/son.h"
#include "platform/son/son_moteur.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <functional>
#include <vector>

using namespace album;
using namespace album::banc;
using namespace album::son;

namespace {

// CPU time (user and system) of this process and of its finished children, in milliseconds.
double cpu() {
    return processeur(RUSAGE_SELF) + processeur(RUSAGE_CHILDREN);
}

// A 20-minute MP3 of a slowly changing chord, made once and kept for later runs.
QString mp3Long() {
    const QString dossier = QDir::tempPath() + QStringLiteral("/albumkit-bench");
    QDir().mkpath(dossier);
    const QString mp3 = dossier + QStringLiteral("/vingt-minutes.mp3");
    if (QFile::exists(mp3))
        return mp3;
    std::printf("fabrication du MP3 de 20 minutes (une fois)...\n");
    std::fflush(stdout);
    const QString commande =
        QStringLiteral("sox -n -r 44100 -c 2 -b 16 -t wav - synth 1200 sine 220-880 sine 330 "
                       "remix 1 2 | lame --quiet -b 128 - '%1.part' && mv '%1.part' '%1'")
            .arg(mp3);
    if (!executer(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), commande}, 1800000))
        return {};
    return mp3;
}

void configurerAlsa(const QString &maison) {
    ecrire(maison + QStringLiteral("/.asoundrc"),
           "pcm.sortie_banc { type null }\n"
           "pcm.!default { type plug slave.pcm \"sortie_banc\" }\n");
    qputenv("HOME", QFile::encodeName(maison));
    recharger();
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    for (const char *outil : {"mpg123", "sox", "lame"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(outil)).isEmpty()) {
            std::printf("%s absent: lancer scripts/deps.sh bench\n", outil);
            return 1;
        }
    }
    QTemporaryDir maison;
    configurerAlsa(maison.path());
    const QString mp3 = mp3Long();
    if (mp3.isEmpty()) {
        std::printf("le MP3 de 20 minutes n'a pas pu être fabriqué\n");
        return 1;
    }

    // 1. Decoding the whole file, ours and mpg123's in turn (the machine's load changes from
    // one minute to the next): median wall time and median CPU time of each.
    qint64 trames = 0;
    auto decoder = [&] {
        auto s = interne::ouvrirMp3(mp3, nullptr);
        std::vector<float> t(4096 * 2);
        trames = 0;
        for (qint64 n; (n = s->lire(t.data(), 4096)) > 0;)
            trames += n;
    };
    auto mpg123 = [&] {
        executer(QStringLiteral("mpg123"),
                 {QStringLiteral("-q"), QStringLiteral("-w"), QStringLiteral("/dev/null"), mp3});
    };
    std::vector<double> murs[2], processeurs[2];
    for (int i = 0; i < 4; ++i) {
        for (int qui = 0; qui < 2; ++qui) {
            const double c0 = cpu();
            murs[qui].push_back(mesurer(qui == 0 ? std::function<void()>(decoder) : mpg123));
            processeurs[qui].push_back(cpu() - c0);
        }
    }
    const double nous = median(murs[0]), eux = median(murs[1]);
    const double nousCpu = median(processeurs[0]), euxCpu = median(processeurs[1]);
    std::printf("décodage MP3 20 min (%.1f min décodées): nous %.0f ms (CPU %.0f ms), mpg123 -w "
                "%.0f ms (CPU %.0f ms), rapport %.2f (CPU %.2f); objectif nous <= 1.1 x mpg123: "
                "%s\n",
                trames / 44100.0 / 60.0, nous, nousCpu, eux, euxCpu, eux / nous, euxCpu / nousCpu,
                nous <= 1.1 * eux ? "tenu" : "manqué");
    resume(QStringLiteral("decode a 20-minute MP3 to the end"), nous,
           {QStringLiteral("mpg123 -w /dev/null"), eux, 1.1, QStringLiteral("ms"),
            QStringLiteral("file read both sides; mpg123's process start counted")});

    // 2. First buffer after Play, as Mp3P::Play does it: open the decoder, open the device,
    // start the feeding thread.
    const double premier = mediane(
        [&] {
            QElapsedTimer t;
            t.start();
            std::atomic<qint64> ns{0};
            auto source = interne::ouvrirMp3(mp3, nullptr);
            interne::Lecture l(std::move(source));
            l.apresTampon = [&](qint64) {
                if (ns.load() == 0)
                    ns = t.nsecsElapsed();
            };
            l.demarrer();
            while (ns.load() == 0)
                QThread::usleep(100);
            l.arreter();
        },
        5);
    const double mpg123Premier = mediane(
        [&] {
            executer(QStringLiteral("mpg123"),
                     {QStringLiteral("-q"), QStringLiteral("-n"), QStringLiteral("1"),
                      QStringLiteral("-o"), QStringLiteral("alsa"), mp3});
        },
        5);
    std::printf("premier tampon après Play: nous %.1f ms, mpg123 -n 1 (processus compris) "
                "%.1f ms, rapport %.2f\n",
                premier, mpg123Premier, mpg123Premier / premier);
    resume(QStringLiteral("first sound buffer after Play"), premier,
           {QStringLiteral("mpg123 -n 1"), mpg123Premier, 0, QStringLiteral("ms"),
            QStringLiteral("mpg123's process start counted, ours in process")});
    return 0;
}
