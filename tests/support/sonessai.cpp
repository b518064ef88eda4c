/*
 * Gives sound tests a predictable ALSA setup and signals whose pitch is known in advance. The
 * configuration and the capture samples go to disk first, then HOME is pointed at them, and last
 * the sound layer is reloaded, since that reload is what brings the new files into use. A
 * generated sine can be played or recorded, and its pitch measured again from the samples, so a
 * test compares frequencies instead of bytes.
 */
#include "support/sonessai.h"

#include "platform/son/son.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <sndfile.h>

#include <cmath>
#include <vector>

namespace album::test {

void configurerSon(const QString &maison, const QByteArray &capture, bool avecEntree) {
    QDir().mkpath(maison);
    const QString brut = maison + QStringLiteral("/entree_essai.raw");
    {
        // The inner scope closes the file, which flushes the samples to disk before anything can
        // open them as the input.
        QFile f(brut);
        f.open(QIODevice::WriteOnly);
        f.write(capture);
    }
    QString conf;
    if (avecEntree) {
        conf = QStringLiteral("pcm.sortie_essai { type null }\n"
                              "pcm.entree_essai {\n"
                              "  type file\n"
                              "  slave.pcm \"sortie_essai\"\n"
                              "  file \"/dev/null\"\n"
                              "  infile \"%1\"\n"
                              "  format \"raw\"\n"
                              "}\n"
                              "pcm.!default {\n"
                              "  type asym\n"
                              "  playback.pcm \"sortie_essai\"\n"
                              "  capture.pcm \"entree_essai\"\n"
                              "}\n")
                   .arg(brut);
    } else {
        // No device captures: ALSA's null device would, so it is wrapped playback-only, and
        // the capture side names a card that does not exist.
        conf = QStringLiteral("pcm.sortie_essai {\n"
                              "  type asym\n"
                              "  playback.pcm { type null }\n"
                              "  capture.pcm \"hw:97,0\"\n"
                              "}\n"
                              "pcm.!default {\n"
                              "  type asym\n"
                              "  playback.pcm \"sortie_essai\"\n"
                              "  capture.pcm \"hw:97,0\"\n"
                              "}\n");
    }
    QFile f(maison + QStringLiteral("/.asoundrc"));
    f.open(QIODevice::WriteOnly);
    f.write(conf.toUtf8());
    // Closed explicitly because the configuration has to be complete on disk before the reload
    // below.
    f.close();
    qputenv("HOME", QFile::encodeName(maison));
    son::recharger();
}

QByteArray tonalite(double frequence, double secondes, int frequenceEch, double amplitude) {
    // The cast drops a partial sample: 0.5 s at 22,050 Hz gives 11,025 samples, hence 22,050
    // bytes.
    const int n = static_cast<int>(secondes * frequenceEch);
    QByteArray r(n * 2, '\0');
    for (int i = 0; i < n; ++i) {
        const auto v = static_cast<int16_t>(
            std::lround(amplitude * 32767 * std::sin(2 * M_PI * frequence * i / frequenceEch)));
        // Low byte first whatever the host's byte order: -2 is stored as FE FF.
        r[2 * i] = static_cast<char>(v & 0xff);
        r[2 * i + 1] = static_cast<char>((v >> 8) & 0xff);
    }
    return r;
}

void ecrireTonaliteWav(const QString &hote, int format, int canaux, int frequenceEch,
                       double frequence, double secondes) {
    SF_INFO info{};
    info.samplerate = frequenceEch;
    info.channels = canaux;
    info.format = format;
    SNDFILE *f = sf_open(QFile::encodeName(hote).constData(), SFM_WRITE, &info);
    if (!f)
        qFatal("sf_open: %s", sf_strerror(nullptr));
    const int n = static_cast<int>(secondes * frequenceEch);
    std::vector<float> t(static_cast<std::size_t>(n) * canaux);
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < canaux; ++c)
            t[i * canaux + c] = 0.5f * std::sin(2 * M_PI * frequence * i / frequenceEch);
    // Counts frames, not values: a stereo buffer of 2n floats is written as n frames.
    sf_writef_float(f, t.data(), n);
    sf_close(f);
}

double frequenceDominante(const QByteArray &echantillons, int frequenceEch) {
    const auto *s = reinterpret_cast<const int16_t *>(echantillons.constData());
    const qsizetype n = echantillons.size() / 2;
    int passages = 0;
    qsizetype premier = -1, dernier = -1;
    for (qsizetype i = 1; i < n; ++i) {
        // Only a step from below zero to zero or above counts, so a tone that starts on a zero
        // sample has no crossing there.
        if (s[i - 1] < 0 && s[i] >= 0) {
            if (premier < 0)
                premier = i;
            dernier = i;
            ++passages;
        }
    }
    // One crossing bounds no full period; silence and empty input also end here with 0.
    if (passages < 2)
        return 0.0;
    // n crossings enclose n - 1 periods: 5 crossings from sample 50 to 250 at 22,050 Hz give 4 *
    // 22050 / 200 = 441 Hz.
    return (passages - 1) * double(frequenceEch) / double(dernier - premier);
}

bool attendre(const std::function<bool()> &condition, int ms) {
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        // The condition is tested once more after the deadline, so a change made by the last round
        // of events still counts.
        if (t.elapsed() > ms)
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

QString fixture(const QString &nom) {
    return QStringLiteral(ALBUM_SOURCE_DIR "/tests/fixtures/") + nom;
}

} // namespace album::test
