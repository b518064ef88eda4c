// Sound files as they come in with a received comment or a person's voice: a WAV (anything
// libsndfile reads) or an MP3, described (son::examiner) and then decoded to the end and from
// the start again, as a playback does. No file may make the readers crash, loop without end or
// take memory beyond its own size's reach. The input is written to a file (the readers take
// paths); an odd first byte names it .mp3 and sends it to the MP3 decoder, an even one .wav.
// Seeds: tests/fixtures/son if present, and short WAV and MP3 files of one's own.

#include "platform/son/son.h"
#include "platform/son/son_moteur.h"

#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

using namespace album;

namespace {

// The decoding a playback makes: blocks of 4096 frames to the end, bounded (a file announcing
// hours of sound from a few bytes is read only as far as 30 s of its own), then once more from
// the start.
void decoder(son::interne::Source &source) {
    const int canaux = source.canaux();
    if (canaux <= 0 || canaux > 64)
        return;
    std::vector<float> tampon(size_t(4096) * size_t(canaux));
    for (int passe = 0; passe < 2; ++passe) {
        qint64 lues = 0;
        while (lues < 48000 * 30) {
            const qint64 n = source.lire(tampon.data(), 4096);
            if (n <= 0)
                break;
            lues += n;
        }
        if (!source.rembobiner())
            return;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *octets, size_t taille) {
    static QTemporaryDir *dossier = new QTemporaryDir;
    const bool mp3 = taille > 0 && (octets[0] & 1);
    const QString chemin =
        dossier->filePath(mp3 ? QStringLiteral("son.mp3") : QStringLiteral("son.wav"));
    std::FILE *f = std::fopen(chemin.toLocal8Bit().constData(), "wb");
    if (!f)
        return 0;
    std::fwrite(octets, 1, taille, f);
    std::fclose(f);
    (void)son::examiner(chemin);
    QString erreur;
    auto source = mp3 ? son::interne::ouvrirMp3(chemin, &erreur)
                      : son::interne::ouvrirFichierSon(chemin, &erreur);
    if (source)
        decoder(*source);
    return 0;
}
