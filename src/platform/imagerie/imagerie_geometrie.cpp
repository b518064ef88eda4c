// Size, rotation, crop and pasting of pictures.

#include "platform/imagerie/imagerie_interne.h"

#include <QPainter>
#include <cmath>
#include <thread>
#include <vector>

namespace album::imagerie {

namespace interne {

// Provides the threading and zone helpers the filters run on, then the operations that resize,
// turn, crop and paste pictures. `parLignes` returns only once its slices are finished, so
// closures may capture the caller's locals by reference. `dansZone` either works in place on the
// whole picture or on a copied part whose zone pixels are then written back. Rotation copies
// pixels exactly for quarter turns; for other angles it walks the destination and samples the
// source point behind each pixel, both through `parLignes`.
void parLignes(int n, const std::function<void(int, int)> &f) {
    // hardware_concurrency() may return 0 when the count is unknown.
    const int coeurs = int(std::max(1u, std::thread::hardware_concurrency()));
    // Each slice gets at least 64 rows once there are several: 200 rows make 3 slices at most,
    // whatever the cores.
    const int tranches = std::min(coeurs, std::max(1, n / 64));
    if (tranches <= 1) {
        f(0, n);
        return;
    }
    std::vector<std::thread> fils;
    // A slice starts at the very expression the previous one ends with, so no row is missed or
    // done twice: 200 rows in 3 give 0-66, 66-133 and 133-200.
    for (int t = 1; t < tranches; ++t)
        fils.emplace_back(f, n * t / tranches, n * (t + 1) / tranches);
    f(0, n / tranches);
    for (auto &fil : fils)
        fil.join();
}

QRect zoneEffective(const Picture &image, const Zone &zone) {
    const QRect tout(0, 0, image.largeur(), image.hauteur());
    // Normalised first, so a zone with negative sides still meets the picture.
    return zone ? zone->normalized().intersected(tout) : tout;
}

void dansZone(Picture &image, const Zone &zone, int marge, const std::function<void(QImage &)> &f) {
    const QRect z = zoneEffective(image, zone);
    if (z.isEmpty())
        return;
    const QRect tout(0, 0, image.largeur(), image.hauteur());
    if (z == tout) {
        // Unshare the pixels here, once: f writes rows from several threads, and a first
        // write to shared pixels would detach them from each thread at the same time.
        image.image().bits();
        f(image.image());
        return;
    }
    // The margin is cut at the picture's edges, so the zone may sit less than `marge` pixels
    // inside the copy.
    const QRect large = z.adjusted(-marge, -marge, marge, marge).intersected(tout);
    QImage morceau = image.image().copy(large);
    f(morceau);
    QImage &cible = image.image();
    const int bpp = octetsPixel(cible);
    for (int y = z.top(); y <= z.bottom(); ++y) {
        // Both offsets are taken from where the copy really starts: a zone at left 10 with margin
        // 1 skips one pixel, a zone at left 0 skips none.
        memcpy(cible.scanLine(y) + z.left() * bpp,
               morceau.constScanLine(y - large.top()) + (z.left() - large.left()) * bpp,
               size_t(z.width() * bpp));
    }
}

} // namespace interne

using namespace interne;

// Keeps the covered area when a side is negative: left 50 with width -20 becomes left 30 with
// width 20.
QRect rectangleNormalise(int gauche, int haut, int largeur, int hauteur) {
    if (largeur < 0) {
        gauche += largeur;
        largeur = -largeur;
    }
    if (hauteur < 0) {
        haut += hauteur;
        hauteur = -hauteur;
    }
    return QRect(gauche, haut, largeur, hauteur);
}

QRect twipsEnPixels(const QRect &twips) {
    // Position and size are rounded separately, so the right edge can differ by a pixel from that
    // edge rounded on its own.
    const auto px = [](int t) { return int(std::lround(t / double(twipsParPixel))); };
    return QRect(px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height()));
}

Picture taille(const Picture &image, int largeur, int hauteur) {
    if (image.vide())
        return image;
    largeur = std::max(1, largeur);
    hauteur = std::max(1, hauteur);
    // An unchanged size skips the resampling.
    if (largeur == image.largeur() && hauteur == image.hauteur())
        return image;
    return Picture(
        image.image().scaled(largeur, hauteur, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

namespace {

// Quarter turns clockwise (1, 2 or 3), moving pixels exactly.
Picture quartTour(const Picture &image, int quarts) {
    const QImage &s = image.image();
    const int w = s.width(), h = s.height(), bpp = octetsPixel(s);
    QImage d = quarts == 2 ? QImage(w, h, s.format()) : QImage(h, w, s.format());
    parLignes(d.height(), [&](int debut, int fin) {
        for (int y = debut; y < fin; ++y) {
            uchar *ligne = d.scanLine(y);
            for (int x = 0; x < d.width(); ++x) {
                // Source of the destination pixel (x, y).
                const int sx = quarts == 1 ? y : (quarts == 2 ? w - 1 - x : w - 1 - y);
                // One turn sends the source's top-left pixel to x = h - 1, y = 0, the top right;
                // three turns send it to the bottom left.
                const int sy = quarts == 1 ? h - 1 - x : (quarts == 2 ? h - 1 - y : x);
                memcpy(ligne + x * bpp, s.constScanLine(sy) + sx * bpp, size_t(bpp));
            }
        }
    });
    return Picture(d);
}

// Bilinear sample of channel values at (u, v) in source pixel coordinates (centres at
// integers); neighbours outside the picture count as the fill colour, which smooths the edges.
void echantillon(const QImage &s, double u, double v, const uchar *fond, int bpp, uchar *sortie) {
    // floor, not a plain cast: -0.25 must give x0 = -1 and fx = 0.75, where a cast would give 0
    // and a negative weight.
    const int x0 = int(std::floor(u)), y0 = int(std::floor(v));
    const double fx = u - x0, fy = v - y0;
    const double poids[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
    double somme[3] = {0, 0, 0};
    for (int k = 0; k < 4; ++k) {
        // Bit 0 of k steps right and bit 1 steps down, in the order of `poids`.
        const int x = x0 + (k & 1), y = y0 + (k >> 1);
        const bool dedans = x >= 0 && y >= 0 && x < s.width() && y < s.height();
        const uchar *p = dedans ? s.constScanLine(y) + x * bpp : fond;
        for (int c = 0; c < bpp; ++c)
            somme[c] += poids[k] * p[c];
    }
    // The weights are not negative and sum to 1, so adding a half rounds without needing a clamp.
    for (int c = 0; c < bpp; ++c)
        sortie[c] = uchar(somme[c] + 0.5);
}

} // namespace

Picture rotation(const Picture &image, int centiemes, const QColor &fond) {
    // Brings any angle, in hundredths of a degree, into 0..35999: -9000 becomes 27000, three
    // quarter turns.
    const int reste = ((centiemes % 36000) + 36000) % 36000;
    if (image.vide() || reste == 0)
        return image;
    if (reste % 9000 == 0)
        return quartTour(image, reste / 9000);
    const double a = reste / 100.0 * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
    const QImage &src = image.image();
    const int w = src.width(), h = src.height(), bpp = octetsPixel(src);
    // The box that holds the turned picture. The small subtraction stops floating-point noise just
    // above a whole number from adding an empty column.
    const int lw = std::max(1, int(std::ceil(std::abs(w * c) + std::abs(h * s) - 1e-6)));
    const int lh = std::max(1, int(std::ceil(std::abs(w * s) + std::abs(h * c) - 1e-6)));
    const uchar gris = uchar(qGray(fond.rgb()));
    const uchar fondOctets[3] = {bpp == 1 ? gris : uchar(fond.red()), uchar(fond.green()),
                                 uchar(fond.blue())};
    QImage d(lw, lh, src.format());
    parLignes(lh, [&](int debut, int fin) {
        for (int y = debut; y < fin; ++y) {
            uchar *ligne = d.scanLine(y);
            const double dy = y + 0.5 - lh / 2.0;
            for (int x = 0; x < lw; ++x) {
                // Clockwise on screen (y downwards): the source point is turned back by a.
                const double dx = x + 0.5 - lw / 2.0;
                // Offsets are measured between pixel centres; the final -0.5 returns to
                // coordinates where centres are integers, as `echantillon` expects.
                const double u = dx * c + dy * s + w / 2.0 - 0.5;
                const double v = -dx * s + dy * c + h / 2.0 - 0.5;
                // Beyond these bounds all four neighbours lie outside the picture, so the sample
                // would be pure fill.
                if (u < -1 || v < -1 || u > w || v > h)
                    memcpy(ligne + x * bpp, fondOctets, size_t(bpp));
                else
                    echantillon(src, u, v, fondOctets, bpp, ligne + x * bpp);
            }
        }
    });
    return Picture(d);
}

Picture decoupe(const Picture &image, const QRect &pixels) {
    if (image.vide())
        return image;
    const QRect r = pixels.normalized();
    const int x = std::clamp(r.x(), 0, image.largeur() - 1);
    const int y = std::clamp(r.y(), 0, image.hauteur() - 1);
    // right() is inclusive, hence the + 1. The result keeps at least one pixel: on a 100-pixel
    // width, x = 90 with width 30 gives 10, and x = 150 gives the last column.
    const int l = std::clamp(r.right(), x, image.largeur() - 1) - x + 1;
    const int h = std::clamp(r.bottom(), y, image.hauteur() - 1) - y + 1;
    return Picture(image.image().copy(x, y, l, h));
}

Picture incruste(Picture cible, const Picture &source, QPoint position) {
    if (cible.vide() || source.vide())
        return cible;
    // Matching formats make the row copies below valid byte for byte.
    const QImage s = source.image().convertToFormat(cible.image().format());
    // Without overlap this is a null rectangle, whose bottom is above its top, so the loop does
    // not run. At x = -5, the first 5 source columns are skipped.
    const QRect r = QRect(position, s.size()).intersected(cible.image().rect());
    const int bpp = octetsPixel(s);
    for (int y = r.top(); y <= r.bottom(); ++y)
        memcpy(cible.image().scanLine(y) + r.left() * bpp,
               s.constScanLine(y - position.y()) + (r.left() - position.x()) * bpp,
               size_t(r.width() * bpp));
    return cible;
}

} // namespace album::imagerie
