// Point filters (through lookup tables), emboss, noise and red-eye.

#include "platform/imagerie/imagerie_interne.h"

#include <array>
#include <cmath>
#include <random>

namespace album::imagerie {

using namespace interne;

namespace voisinage {
// Applies colour and neighbourhood effects to a picture, over the whole of it or inside a zone.
// `filtre` clamps the setting, captures it or a ready-made table in a closure, and passes that to
// `dansZone`, which runs it on the pixels; emboss, noise and red-eye pass closures of their own.
// The row loops split by `parLignes` need pixels nobody else shares, since scanLine() would
// otherwise detach them from several threads; `dansZone` sees to that before calling the closure.
// Two small functions at the end turn colour numbers into QColor.
void nettete(QImage &image, int valeur);
void mosaique(QImage &image, int cote);
void huile(QImage &image, int taille);
} // namespace voisinage

namespace {

using Table = std::array<uchar, 256>;

// Stretches values around 128 by the slope k: -1000 gives k = 0 and a flat 128, while 500 gives k
// = 2, so 100 becomes 72 and 192 reaches 256, clamped to 255.
Table tableContraste(int v) {
    Table t{};
    for (int i = 0; i < 256; ++i) {
        // The slope 1000 / (1000 - v) would divide by zero at 1000, so that end is a plain
        // threshold.
        if (v >= 1000) {
            t[i] = i < 128 ? 0 : 255;
            continue;
        }
        const double k = v <= 0 ? (1000 + v) / 1000.0 : 1000.0 / (1000 - v);
        t[i] = borne(int(std::lround(128 + (i - 128) * k)));
    }
    return t;
}

// Scales towards 0 when v is negative and towards 255 when it is positive: 100 becomes 50 at -500
// and 178 at 500.
Table tableIntensite(int v) {
    Table t{};
    for (int i = 0; i < 256; ++i) {
        const double r = v <= 0 ? i * (1000 + v) / 1000.0 : i + (255 - i) * v / 1000.0;
        t[i] = borne(int(std::lround(r)));
    }
    return t;
}

// `niveaux` must be at least 2, or the second division is by zero. With 4 levels, 100 falls on
// step 1 (1.18 rounded) and becomes 85.
Table tablePosterise(int niveaux) {
    Table t{};
    for (int i = 0; i < 256; ++i) {
        const long q = std::lround(i * (niveaux - 1) / 255.0);
        t[i] = borne(int(std::lround(q * 255.0 / (niveaux - 1))));
    }
    return t;
}

Table tableSolarise(int seuil) {
    Table t{};
    for (int i = 0; i < 256; ++i)
        t[i] = uchar(i > seuil ? 255 - i : i);
    return t;
}

void appliqueTable(QImage &image, const Table &t) {
    // Counts pixel bytes only, so the padding that may end a row is left alone.
    const int octets = image.width() * octetsPixel(image);
    parLignes(image.height(), [&](int debut, int fin) {
        for (int y = debut; y < fin; ++y) {
            uchar *p = image.scanLine(y);
            for (int i = 0; i < octets; ++i)
                p[i] = t[p[i]];
        }
    });
}

// A colour matrix out_c = sum_k m[c][k] * in_k, applied through nine tables of 16.16 fixed
// point products so that each pixel costs nine lookups and additions.
void appliqueMatrice(QImage &image, const double m[3][3]) {
    if (image.format() == QImage::Format_Grayscale8)
        return; // both matrices used here keep greys grey
    std::vector<std::array<int, 256>> t(9);
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < 256; ++i)
                t[c * 3 + k][i] = int(std::lround(m[c][k] * i * 65536.0));
    parLignes(image.height(), [&](int debut, int fin) {
        for (int y = debut; y < fin; ++y) {
            uchar *p = image.scanLine(y);
            for (int x = 0; x < image.width(); ++x, p += 3) {
                // All three inputs are read before the loop below overwrites them in place.
                const int r = p[0], g = p[1], b = p[2];
                for (int c = 0; c < 3; ++c) {
                    const int s = t[c * 3][r] + t[c * 3 + 1][g] + t[c * 3 + 2][b];
                    // 32768 is half a unit in 16.16, so the shift rounds to nearest; sums below 0
                    // or above 255 are then clamped.
                    p[c] = borne((s + 32768) >> 16);
                }
            }
        }
    });
}

// Rotation about the grey axis (1, 1, 1) by `degres`, so that greys stay and +120 degrees
// takes red to green as a hue turn does.
void teinte(QImage &image, int degres) {
    const double a = degres * M_PI / 180.0, c = std::cos(a), s = std::sin(a) / std::sqrt(3.0);
    const double u = (1 - c) / 3;
    // Each row sums to c + 3u = 1, which keeps greys. At +120 degrees c = -0.5 and s = u = 0.5, so
    // the green row becomes {1, 0, 0} and takes the old red.
    const double m[3][3] = {{c + u, u - s, u + s}, {u + s, c + u, u - s}, {u - s, u + s, c + u}};
    appliqueMatrice(image, m);
}

// Moves each channel away from the pixel's luma, or towards it, by the factor s: -1000 leaves the
// luma alone, 1000 doubles the distance, so (200, 100, 100) with luma 129.9 becomes (255, 70, 70).
void saturation(QImage &image, int v) {
    const double s = 1 + v / 1000.0, w[3] = {0.299, 0.587, 0.114};
    double m[3][3];
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 3; ++k)
            m[c][k] = (1 - s) * w[k] + (c == k ? s : 0);
    appliqueMatrice(image, m);
}

int luma(const uchar *p, int bpp) {
    return bpp == 1 ? p[0] : (299 * p[0] + 587 * p[1] + 114 * p[2] + 500) / 1000;
}

} // namespace

Picture filtre(Picture image, Filtre f, int v, const Zone &zone) {
    if (image.vide())
        return image;
    int marge = 0;
    std::function<void(QImage &)> action;
    switch (f) {
    case Filtre::Contraste:
        action = [t = tableContraste(std::clamp(v, -1000, 1000))](QImage &i) {
            appliqueTable(i, t);
        };
        break;
    case Filtre::Intensite:
        action = [t = tableIntensite(std::clamp(v, -1000, 1000))](QImage &i) {
            appliqueTable(i, t);
        };
        break;
    case Filtre::Posterise:
        action = [t = tablePosterise(std::clamp(v, 2, 64))](QImage &i) { appliqueTable(i, t); };
        break;
    case Filtre::Solarise:
        action = [t = tableSolarise(std::clamp(v, 0, 255))](QImage &i) { appliqueTable(i, t); };
        break;
    case Filtre::Teinte:
        action = [d = std::clamp(v, -180, 180)](QImage &i) { teinte(i, d); };
        break;
    case Filtre::Saturation:
        action = [s = std::clamp(v, -1000, 1000)](QImage &i) { saturation(i, s); };
        break;
    case Filtre::Nettete:
        marge = 1;
        action = [n = std::clamp(v, -1000, 1000)](QImage &i) { voisinage::nettete(i, n); };
        break;
    case Filtre::Mosaique:
        action = [c = std::clamp(v, 1, 64)](QImage &i) { voisinage::mosaique(i, c); };
        break;
    case Filtre::Huile:
        // The same clamp as for the filter's own size, halved: the margin has to follow the size
        // used.
        marge = std::clamp(v, 1, 32) / 2;
        action = [t = std::clamp(v, 1, 32)](QImage &i) { voisinage::huile(i, t); };
        break;
    }
    dansZone(image, zone, marge, action);
    return image;
}

Picture relief(Picture image, int direction, int profondeur, const Zone &zone) {
    // Steps to the compared neighbour, clockwise from straight up, with y growing downwards.
    static const int pas[8][2] = {{0, -1}, {1, -1}, {1, 0},  {1, 1},
                                  {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}};
    const int dx = pas[std::clamp(direction, 0, 7)][0], dy = pas[std::clamp(direction, 0, 7)][1];
    const int k = std::clamp(profondeur, 0, 1000);
    dansZone(image, zone, 1, [&](QImage &im) {
        // A deep copy, because neighbours must be read as they were before this loop wrote over
        // them, perhaps from another thread's slice.
        const QImage s = im.copy();
        const int w = s.width(), h = s.height(), bpp = octetsPixel(s);
        parLignes(h, [&](int debut, int fin) {
            for (int y = debut; y < fin; ++y) {
                const int vy = std::clamp(y + dy, 0, h - 1);
                uchar *d = im.scanLine(y);
                for (int x = 0; x < w; ++x) {
                    const int vx = std::clamp(x + dx, 0, w - 1);
                    const int ecart = luma(s.constScanLine(y) + x * bpp, bpp) -
                                      luma(s.constScanLine(vy) + vx * bpp, bpp);
                    // No difference gives mid grey 128; a pixel 40 brighter than its neighbour at
                    // depth 500 gives 128 + 80 = 208.
                    const uchar g = borne(int(std::lround(128 + k * ecart / 250.0)));
                    memset(d + x * bpp, g, size_t(bpp));
                }
            }
        });
    });
    return image;
}

Picture bruit(Picture image, int quantite, int canal, quint32 graine, const Zone &zone) {
    // Largest shift either way, 128 at 1000. Settings below 4 round to 0 and leave the picture
    // unchanged.
    const int a = int(std::lround(std::clamp(quantite, 0, 1000) * 128 / 1000.0));
    const int c = std::clamp(canal, 0, 3);
    if (a == 0)
        return image;
    dansZone(image, zone, 0, [&](QImage &im) {
        // One generator runs through the rows in order, so a seed repeats its noise; slicing the
        // rows between threads would break that.
        std::mt19937 gen(graine);
        const int bpp = octetsPixel(im);
        const quint32 etendue = quint32(2 * a + 1);
        for (int y = 0; y < im.height(); ++y) {
            uchar *p = im.scanLine(y);
            for (int x = 0; x < im.width(); ++x, p += bpp) {
                for (int k = 0; k < bpp; ++k) {
                    // Channels 1 to 3 pick red, green or blue and 0 takes all; grey pictures
                    // ignore the choice. A skipped channel draws no number.
                    if (bpp == 3 && c != 0 && c != k + 1)
                        continue;
                    p[k] = borne(p[k] + int(gen() % etendue) - a);
                }
            }
        }
    });
    return image;
}

Picture yeuxRouges(Picture image, const QColor &couleur, int seuil, int clarte, const Zone &zone) {
    // The loop below steps three bytes a pixel, which a grey picture does not have.
    if (image.gris())
        return image;
    const int cl = std::clamp(clarte, 0, 100);
    const int cible[3] = {couleur.red(), couleur.green(), couleur.blue()};
    dansZone(image, zone, 0, [&](QImage &im) {
        for (int y = 0; y < im.height(); ++y) {
            uchar *p = im.scanLine(y);
            for (int x = 0; x < im.width(); ++x, p += 3) {
                const int r = p[0], g = p[1], b = p[2];
                // `seuil` is a percentage of the mean of green and blue: at 150, (200, 80, 60)
                // qualifies since 40000 >= 21000.
                if (r <= g || r <= b || 200 * r < seuil * (g + b))
                    continue;
                // Mixes `cl` percent of the target with the green-blue mean, rounded: for that
                // pixel, a black target at 40 gives 8500 / 200 = 42.
                for (int k = 0; k < 3; ++k)
                    p[k] = borne((2 * cl * cible[k] + (100 - cl) * (g + b) + 100) / 200);
            }
        }
    });
    return image;
}

QColor couleurQB(int index) {
    static const QRgb palette[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                     0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
                                     0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    return QColor::fromRgb(palette[std::clamp(index, 0, 15)]);
}

// Red sits in the low byte, the reverse of QRgb: 0xFF0000 is blue here. Bits above the 24th are
// ignored.
QColor couleurVB(quint32 bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

} // namespace album::imagerie
