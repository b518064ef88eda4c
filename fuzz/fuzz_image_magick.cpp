// The pictures read through GraphicsMagick (TGA, PCX, WMF) on arbitrary bytes, as a window
// opens them: the size read from the header alone (imagerie::dimensions, what the previews'
// bounds rest on), then the load under a 4-megapixel limit, at full size and for a thumbnail
// box. No content may reach another coder than the one its name asks for, start a program,
// crash, or make the load take more than the limit. The input is written to a file (the layer
// takes paths) named by its first byte: .tga, .pcx or .wmf.
// Seeds: small TGA, PCX and WMF files (tests/fixtures/images and files of one's own).

#include "platform/base/erreurs.h"
#include "platform/imagerie/imagerie.h"

#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>

using namespace album;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *octets, size_t taille) {
    static QTemporaryDir *dossier = [] {
        imagerie::reglerLimitePixels(4'000'000);
        return new QTemporaryDir;
    }();
    if (taille < 1)
        return 0;
    static const char *const extensions[] = {"image.tga", "image.pcx", "image.wmf"};
    const QString chemin = dossier->filePath(QString::fromLatin1(extensions[octets[0] % 3]));
    std::FILE *f = std::fopen(chemin.toLocal8Bit().constData(), "wb");
    if (!f)
        return 0;
    std::fwrite(octets + 1, 1, taille - 1, f);
    std::fclose(f);
    (void)imagerie::dimensions(chemin);
    try {
        const QSize cible = (octets[0] & 4) ? QSize(160, 160) : QSize();
        (void)imagerie::charge(chemin, cible);
    } catch (const Erreur &) {
    }
    return 0;
}
