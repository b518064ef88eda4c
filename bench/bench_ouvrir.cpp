// The file-opening frame's preview beside vipsthumbnail: the pointer passing over the names of
// 24-megapixel JPEGs, each previewed in the 2100-twip (140-pixel) box, decoded at the decoder's
// reduced scale with its full size read from the header; then the choice, which decodes the
// chosen file at full size, beside djpeg. Times in milliseconds for all the files (median of
// at least three runs; the tools' times include starting their process); ratio = tool / ours, 1
// or more means ours is as fast or faster. Then arithmetic-coded files: a bomb's refusal and a
// flat 280-megapixel picture of 125 bytes. The tools come with `scripts/deps.sh bench`.

#include "banc.h"

#include "platform/base/erreurs.h"
#include "platform/imagerie/imagerie.h"
#include "support/jpeg_arithmetique.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <functional>
#include <jpeglib.h>

using namespace album;
using namespace album::banc;
using namespace album::imagerie;
using album::test::arithmetique;

namespace {

constexpr int Fichiers = 8;
constexpr int Boite = 140; // pixels: 2100 twips
constexpr int largeurNom = 40, largeurOutil = 20;

// A photo-like picture of its own (lighting, block shapes, texture, grain), so that the decoder
// works as on a real photo; the figures of this benchmark are taken on it.
Picture photoBlocs(int w, int h) {
    QImage im(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        uchar *p = im.scanLine(y);
        unsigned s = unsigned(y) * 40503u + 7u;
        for (int x = 0; x < w; ++x, p += 3) {
            s = s * 1103515245u + 12345u;
            const int grain = int((s >> 16) % 17) - 8;
            const int forme = ((x / 97 + y / 61) % 3) * 30;
            p[0] = uchar(std::clamp(80 + 120 * x / w + forme + grain, 0, 255));
            p[1] = uchar(std::clamp(60 + 130 * y / h - forme / 2 + grain, 0, 255));
            p[2] = uchar(std::clamp(150 - forme + ((x ^ y) & 15) + grain, 0, 255));
        }
    }
    return Picture(im);
}

// Arithmetic coding's missing data: a photo's file patched to announce 20000 x 14000 pixels
// (its rest decoded from zeros would cost the decoder as much as a real photo of that size),
// refused at full size and shown incomplete for the preview; and a flat 280-megapixel picture
// of 125 bytes, decoded whole, beside djpeg.
void arithmetiques(const QTemporaryDir &d) {
    quint32 graine = 12345;
    QByteArray bombe = arithmetique(600, 400, false, [&](int y, uchar *r) {
        for (int x = 0; x < 600; ++x)
            for (int k = 0; k < 3; ++k) {
                graine = graine * 1103515245u + 12345u;
                r[3 * x + k] = uchar((x + y + 30 * k) / 4 + (graine >> 16) % 64);
            }
    });
    // The frame header (SOF9): height then width, two bytes each.
    const qsizetype sof = bombe.indexOf(QByteArray("\xFF\xC9", 2));
    const uchar taille[4] = {14000 >> 8, 14000 & 0xFF, 20000 >> 8, 20000 & 0xFF};
    for (int i = 0; i < 4; ++i)
        bombe[sof + 5 + i] = char(taille[i]);
    const QString fichierBombe = d.filePath(QStringLiteral("bombe.jpg"));
    ecrire(fichierBombe, bombe);
    const double refus = mediane(
        [&] {
            try {
                charge(fichierBombe);
            } catch (const Erreur &) {
                return;
            }
            std::abort();
        },
        3);
    ligneTemps("arithmetic bomb, 20000 x 14000: refused", refus, largeurNom);
    const double apercu = mediane(
        [&] {
            if (!charge(fichierBombe, QSize(Boite, Boite)).incomplete)
                std::abort();
        },
        3);
    ligneTemps("arithmetic bomb: preview, incomplete", apercu, largeurNom);

    const QString plat = d.filePath(QStringLiteral("plat.jpg"));
    ecrire(plat,
           arithmetique(20000, 14000, true, [](int, uchar *r) { std::memset(r, 128, 20000); }));
    const double entier = mediane(
        [&] {
            if (charge(plat).incomplete)
                std::abort();
        },
        3);
    ligneOutil(QStringLiteral("flat 280 MP, 125 bytes: whole"), entier, QStringLiteral("djpeg"),
               outil(QStringLiteral("djpeg"),
                     {QStringLiteral("-dct"), QStringLiteral("int"), QStringLiteral("-outfile"),
                      QStringLiteral("/dev/null"), plat},
                     3),
               largeurNom, largeurOutil);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir d;
    const QByteArray jpeg = encodeJpeg(photoBlocs(6000, 4000), 20, false);
    QStringList fichiers;
    for (int i = 0; i < Fichiers; ++i) {
        fichiers << d.filePath(QStringLiteral("p%1.jpg").arg(i));
        ecrire(fichiers.back(), jpeg);
    }
    const QString sorties = d.filePath(QStringLiteral("vips"));
    QDir().mkpath(sorties);

    // What the frame does for each name the pointer reaches: the picture for the box, and the
    // file's own size for the information lines.
    const double apercus = mediane(
        [&] {
            for (const QString &f : fichiers) {
                const Chargement c = charge(f, QSize(Boite, Boite));
                const QSize s = dimensions(f);
                if (c.image.vide() || s.width() != 6000)
                    std::abort();
            }
        },
        3);
    QStringList arguments = {QStringLiteral("-s"), QString::number(Boite), QStringLiteral("-o"),
                             sorties + QStringLiteral("/%s.jpg")};
    arguments += fichiers;
    ligneOutil(QStringLiteral("preview of %1 x 24 MP JPEG").arg(Fichiers), apercus,
               QStringLiteral("vipsthumbnail -s 140"),
               outil(QStringLiteral("vipsthumbnail"), arguments, 3), largeurNom, largeurOutil);

    const double choix = mediane([&] { charge(fichiers.first()); }, 3);
    ligneOutil(QStringLiteral("choice: 24 MP JPEG at full size"), choix, QStringLiteral("djpeg"),
               outil(QStringLiteral("djpeg"),
                     {QStringLiteral("-dct"), QStringLiteral("int"), QStringLiteral("-outfile"),
                      QStringLiteral("/dev/null"), fichiers.first()},
                     3),
               largeurNom, largeurOutil);
    arithmetiques(d);
    return 0;
}
