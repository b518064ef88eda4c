// Filters reading a neighbourhood: sharpness, mosaic, oil paint.

#include "platform/imagerie/imagerie_interne.h"

#include <vector>

namespace album::imagerie::voisinage {

using namespace interne;

// pixel + v * (9 * pixel - sum of the 3x3 square) / 9000, neighbours beyond the edge taken from
// the edge; rounded half away from zero.
void nettete(QImage &image, int v) {
    if (v == 0)
        return;
    const QImage s = image.copy();
    const int w = s.width(), h = s.height(), bpp = octetsPixel(s);
    parLignes(h, [&](int debut, int fin) {
        for (int y = debut; y < fin; ++y) {
            const uchar *lignes[3] = {s.constScanLine(std::max(0, y - 1)), s.constScanLine(y),
                                      s.constScanLine(std::min(h - 1, y + 1))};
            uchar *d = image.scanLine(y);
            for (int x = 0; x < w; ++x) {
                const int xs[3] = {std::max(0, x - 1) * bpp, x * bpp, std::min(w - 1, x + 1) * bpp};
                for (int c = 0; c < bpp; ++c) {
                    int somme = 0;
                    for (const uchar *l : lignes)
                        somme += l[xs[0] + c] + l[xs[1] + c] + l[xs[2] + c];
                    const long n = long(v) * (9 * lignes[1][xs[1] + c] - somme);
                    const long q = n >= 0 ? (n + 4500) / 9000 : -((-n + 4500) / 9000);
                    d[x * bpp + c] = borne(lignes[1][xs[1] + c] + int(q));
                }
            }
        }
    });
}

// Tiles of `cote` pixels from the top left corner; the last ones may be narrower.
void mosaique(QImage &image, int cote) {
    if (cote <= 1)
        return;
    const int w = image.width(), h = image.height(), bpp = octetsPixel(image);
    const int rangees = (h + cote - 1) / cote;
    parLignes(rangees, [&](int debut, int fin) {
        for (int ty = debut; ty < fin; ++ty) {
            const int y0 = ty * cote, y1 = std::min(h, y0 + cote);
            for (int x0 = 0; x0 < w; x0 += cote) {
                const int x1 = std::min(w, x0 + cote);
                long somme[3] = {0, 0, 0};
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x)
                        for (int c = 0; c < bpp; ++c)
                            somme[c] += image.constScanLine(y)[x * bpp + c];
                const long n = long(x1 - x0) * (y1 - y0);
                uchar moyenne[3];
                for (int c = 0; c < bpp; ++c)
                    moyenne[c] = uchar((somme[c] + n / 2) / n);
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x)
                        memcpy(image.scanLine(y) + x * bpp, moyenne, size_t(bpp));
            }
        }
    });
}

namespace {

constexpr int classes = 32; // brightness classes of the oil paint, luma / 8

struct Histogramme {
    int nombre[classes] = {};
    long somme[classes][3] = {};
};

// Adds (signe 1) or removes (signe -1) column x, rows [y0, y1], of the picture.
void colonne(Histogramme &hist, const QImage &s, const std::vector<uchar> &classe, int x, int y0,
             int y1, int signe) {
    const int bpp = octetsPixel(s), w = s.width();
    for (int y = y0; y <= y1; ++y) {
        const int k = classe[size_t(y) * size_t(w) + size_t(x)];
        const uchar *p = s.constScanLine(y) + x * bpp;
        hist.nombre[k] += signe;
        for (int c = 0; c < bpp; ++c)
            hist.somme[k][c] += signe * p[c];
    }
}

} // namespace

// Oil paint over a square of side 2r + 1, r = taille / 2, clipped to the picture. The window
// slides along each row: a step adds one column and removes another, so a pixel costs O(r)
// plus a scan of the 32 classes, not O(r^2). Ties go to the darker class.
void huile(QImage &image, int taille) {
    const int r = taille / 2;
    if (r == 0)
        return;
    const QImage s = image.copy();
    const int w = s.width(), h = s.height(), bpp = octetsPixel(s);
    std::vector<uchar> classe(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const uchar *p = s.constScanLine(y);
        for (int x = 0; x < w; ++x, p += bpp) {
            const int l = bpp == 1 ? p[0] : (299 * p[0] + 587 * p[1] + 114 * p[2] + 500) / 1000;
            classe[size_t(y) * size_t(w) + size_t(x)] = uchar(l >> 3);
        }
    }
    parLignes(h, [&](int debut, int fin) {
        for (int y = debut; y < fin; ++y) {
            const int y0 = std::max(0, y - r), y1 = std::min(h - 1, y + r);
            Histogramme hist;
            for (int x = 0; x <= std::min(w - 1, r); ++x)
                colonne(hist, s, classe, x, y0, y1, 1);
            uchar *d = image.scanLine(y);
            for (int x = 0; x < w; ++x) {
                if (x > 0) {
                    if (x - r - 1 >= 0)
                        colonne(hist, s, classe, x - r - 1, y0, y1, -1);
                    if (x + r < w)
                        colonne(hist, s, classe, x + r, y0, y1, 1);
                }
                int meilleure = 0;
                for (int k = 1; k < classes; ++k)
                    if (hist.nombre[k] > hist.nombre[meilleure])
                        meilleure = k;
                const long n = hist.nombre[meilleure];
                for (int c = 0; c < bpp; ++c)
                    d[x * bpp + c] = uchar((hist.somme[meilleure][c] + n / 2) / n);
            }
        }
    });
}

} // namespace album::imagerie::voisinage
