// The image header reader and the bounded JPEG decoder on arbitrary bytes: the EXIF walk must
// stay inside its buffer, and no header may make the decoder take more than the limit.
// Seeds: tests/fixtures/images and the photos of data/ (see README.md).

#include "platform/base/erreurs.h"
#include "platform/imagerie/imagerie.h"

#include <cstddef>
#include <cstdint>

using namespace album;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *octets, size_t taille) {
    // 4 megapixels: larger declared pictures take the reduced or refused roads.
    static const bool pret = [] {
        imagerie::reglerLimitePixels(4'000'000);
        return true;
    }();
    (void)pret;
    const char *d = reinterpret_cast<const char *>(octets);
    const auto n = qsizetype(taille);
    if (const auto e = imagerie::lireEnteteJpeg(d, n))
        (void)imagerie::tailleOrientee(QSize(e->largeur, e->hauteur), e->orientation);
    try {
        // An odd first byte asks a thumbnail box, so both the full and the reduced roads run.
        const QSize cible = taille > 0 && (octets[0] & 1) ? QSize(64, 64) : QSize();
        (void)imagerie::decodeJpeg(d, n, cible);
    } catch (const Erreur &) {
    }
    return 0;
}
