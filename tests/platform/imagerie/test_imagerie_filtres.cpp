// Filters, emboss, noise, red-eye and zones. Expected pixels come from the formulas written
// out here, not from the layer.

#include "platform/imagerie/imagerie.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <random>

using namespace album;
using namespace album::imagerie;

namespace {

// Halves go up, towards plus infinity: 2.5 gives 3 and -2.5 gives -2. std::lround would give -3
// for the second, so the two can't be swapped where the value may be negative.
int arrondi(double v) {
    return int(std::floor(v + 0.5));
}

// Rounds first, then limits to a byte's range: 128 + (0 - 128) * 2.0 = -128 gives 0.
int borne(double v) {
    return std::clamp(arrondi(v), 0, 255);
}

// A w x h colour picture from a pseudo-random but fixed sequence.
Picture aleatoire(int w, int h, unsigned graine = 7) {
    QImage im(w, h, QImage::Format_RGB888);
    // The same seed gives the same bytes on each run, so a failing pixel can be reproduced.
    unsigned s = graine;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 3 * w; ++x) {
            // The unsigned product wraps, which is well defined. Bits 16 to 23 are kept because
            // the low bits of such a generator repeat after a short period.
            s = s * 1103515245u + 12345u;
            im.scanLine(y)[x] = uchar(s >> 16);
        }
    return Picture(im);
}

// One row holding the listed levels in all three channels.
Picture rangee(const std::vector<int> &niveaux) {
    QImage im(int(niveaux.size()), 1, QImage::Format_RGB888);
    for (size_t i = 0; i < niveaux.size(); ++i)
        memset(im.scanLine(0) + 3 * i, niveaux[i], 3);
    return Picture(im);
}

// Reads the interleaved bytes directly, so the picture must have three channels and (x, y) must
// lie inside it; nothing is checked here. c is 0 for red, 1 for green and 2 for blue.
int canal(const Picture &p, int x, int y, int c) {
    return p.image().constScanLine(y)[x * 3 + c];
}

} // namespace

TEST(ImagerieFiltres, PointFiltersFollowTheirFormulas) {
    // Both ends of the range, and the values either side of 128, where the threshold, posterize
    // and solarize cases change branch.
    const std::vector<int> niveaux = {0, 1, 64, 100, 127, 128, 129, 200, 254, 255};
    struct Cas {
        const char *nom;
        Filtre f;
        int valeur;
        std::function<int(int)> attendu;
    };
    // Each row pairs a filter and its setting with the level expected for an input level. Contrast
    // +500 takes 100 to 128 - 56 = 72 and 200 to 272, cut to 255. Posterize 4 keeps the levels 0,
    // 85, 170 and 255: 127 * 3 / 255 = 1.49 gives 85, while 128 gives 1.51 and so 170. Solarize
    // 128 leaves 128 alone but turns 129 into 126.
    const Cas cas[] = {
        {"contrast +500 doubles", Filtre::Contraste, 500,
         [](int i) { return borne(128 + (i - 128) * 2.0); }},
        {"contrast -500 halves", Filtre::Contraste, -500,
         [](int i) { return borne(128 + (i - 128) * 0.5); }},
        {"contrast -1000 flat", Filtre::Contraste, -1000, [](int) { return 128; }},
        {"contrast +1000 threshold", Filtre::Contraste, 1000,
         [](int i) { return i < 128 ? 0 : 255; }},
        {"intensity -500", Filtre::Intensite, -500, [](int i) { return borne(i * 0.5); }},
        {"intensity +500", Filtre::Intensite, 500,
         [](int i) { return borne(i + (255 - i) * 0.5); }},
        {"intensity 0", Filtre::Intensite, 0, [](int i) { return i; }},
        {"posterize 2", Filtre::Posterise, 2, [](int i) { return i >= 128 ? 255 : 0; }},
        {"posterize 4", Filtre::Posterise, 4, [](int i) { return 85 * arrondi(i * 3 / 255.0); }},
        {"posterize clamped to 2", Filtre::Posterise, 0, [](int i) { return i >= 128 ? 255 : 0; }},
        {"solarize 128", Filtre::Solarise, 128, [](int i) { return i > 128 ? 255 - i : i; }},
        {"solarize 255 none", Filtre::Solarise, 255, [](int i) { return i; }},
        {"mosaic 1 none", Filtre::Mosaique, 1, [](int i) { return i; }},
        {"oil 1 none", Filtre::Huile, 1, [](int i) { return i; }},
    };
    for (const auto &c : cas) {
        const Picture r = filtre(rangee(niveaux), c.f, c.valeur);
        // The input is grey, so the three channels must all come out at the same expected level.
        for (size_t i = 0; i < niveaux.size(); ++i)
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(canal(r, int(i), 0, k), c.attendu(niveaux[i]))
                    << c.nom << " " << niveaux[i];
    }
}

TEST(ImagerieFiltres, HueTurnsAboutTheGreyAxis) {
    QImage im(3, 1, QImage::Format_RGB888);
    // A pure colour, a mixed one and a grey. The grey lies on the axis of the turn and must stay
    // as it is.
    const int px[3][3] = {{255, 0, 0}, {10, 200, 30}, {90, 90, 90}};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            im.scanLine(0)[3 * i + k] = uchar(px[i][k]);
    // A third of a turn moves each channel to the next: R' = B, G' = R, B' = G.
    const Picture r = filtre(Picture(im), Filtre::Teinte, 120);
    // The mixed pixel (10, 200, 30) must become (30, 10, 200), exactly and without a tolerance.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(canal(r, i, 0, 0), px[i][2]);
        EXPECT_EQ(canal(r, i, 0, 1), px[i][0]);
        EXPECT_EQ(canal(r, i, 0, 2), px[i][1]);
    }
    // The first turn only permutes the channels, so nothing is lost to rounding or clamping and
    // the opposite turn must restore each byte.
    const Picture retour = filtre(r, Filtre::Teinte, -120);
    EXPECT_EQ(retour.image(), Picture(im).image());
}

TEST(ImagerieFiltres, SaturationScalesTheDistanceFromLuma) {
    const Picture p = aleatoire(4, 3);
    for (int v : {-1000, -500, 0, 300, 990}) {
        const Picture r = filtre(p, Filtre::Saturation, v);
        // -1000 gives a factor of 0, which leaves only the luma; 0 gives 1, which changes nothing;
        // 990 gives 1.99.
        const double s = 1 + v / 1000.0;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) {
                // The luma stays unrounded here, and so does the expected value, hence the
                // tolerance of one level below. With a luma of 100 and v = 300, a channel at 200
                // goes to 100 + 1.3 * 100 = 230.
                const double l = 0.299 * canal(p, x, y, 0) + 0.587 * canal(p, x, y, 1) +
                                 0.114 * canal(p, x, y, 2);
                for (int k = 0; k < 3; ++k)
                    EXPECT_NEAR(canal(r, x, y, k),
                                std::clamp(l + s * (canal(p, x, y, k) - l), 0.0, 255.0), 1.0)
                        << v;
            }
    }
}

TEST(ImagerieFiltres, SharpnessUsesTheThreeByThreeMean) {
    const Picture p = aleatoire(4, 4);
    for (int v : {-1000, -300, 400, 1000}) {
        const Picture r = filtre(p, Filtre::Nettete, v);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                for (int k = 0; k < 3; ++k) {
                    // Sum of the nine pixels around (x, y). Coordinates are clamped, so at an edge
                    // the border pixel is counted again and the divisor stays 9.
                    int somme = 0;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx)
                            somme +=
                                canal(p, std::clamp(x + dx, 0, 3), std::clamp(y + dy, 0, 3), k);
                    const int c = canal(p, x, y, k);
                    // c + (v / 1000) (c - mean), the correction rounded half away from zero.
                    const long e = long(c) + std::lround(v * (9 * c - somme) / 9000.0);
                    EXPECT_EQ(canal(r, x, y, k), std::clamp(int(e), 0, 255)) << v;
                }
    }
}

TEST(ImagerieFiltres, MosaicTilesTakeTheirMean) {
    const Picture p = aleatoire(5, 3);
    const Picture r = filtre(p, Filtre::Mosaique, 2);
    // Tiles: x 0-1, 2-3, 4; y 0-1, 2.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            for (int k = 0; k < 3; ++k) {
                // Integer division finds the tile's top left corner: x = 3 gives 2.
                const int x0 = x / 2 * 2, y0 = y / 2 * 2;
                int somme = 0, n = 0;
                // Tiles at the right and bottom are cut by the picture, so n counts the pixels
                // really present: 4 in a full tile, 1 in the corner tile at (4, 2).
                for (int ty = y0; ty < std::min(3, y0 + 2); ++ty)
                    for (int tx = x0; tx < std::min(5, x0 + 2); ++tx, ++n)
                        somme += canal(p, tx, ty, k);
                // Adding n / 2 rounds to nearest, halves up: a sum of 10 over 4 pixels gives 12 /
                // 4 = 3.
                EXPECT_EQ(canal(r, x, y, k), (somme + n / 2) / n);
            }
}

TEST(ImagerieFiltres, OilPaintMatchesTheDirectCount) {
    const Picture p = aleatoire(9, 7, 3);
    for (int taille : {3, 4, 7, 32}) {
        // The window is 2 * rayon + 1 wide, so sizes 3 and 4 give 3 and 5 pixels. Size 32 reaches
        // over the whole 9 x 7 picture from any pixel.
        const int rayon = taille / 2;
        const Picture r = filtre(p, Filtre::Huile, taille);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 9; ++x) {
                // Pixel count and channel sums for 32 bands of luma, each 8 levels wide, started
                // afresh for each output pixel.
                int nombre[32] = {}, somme[32][3] = {};
                // Unlike the sharpness mean, the window is cut at the edges and no border pixel is
                // counted twice.
                for (int vy = std::max(0, y - rayon); vy <= std::min(6, y + rayon); ++vy)
                    for (int vx = std::max(0, x - rayon); vx <= std::min(8, x + rayon); ++vx) {
                        const int l =
                            arrondi(0.299 * canal(p, vx, vy, 0) + 0.587 * canal(p, vx, vy, 1) +
                                    0.114 * canal(p, vx, vy, 2));
                        // The rounded luma is at most 255, so the index is at most 31.
                        ++nombre[l / 8];
                        for (int k = 0; k < 3; ++k)
                            somme[l / 8][k] += canal(p, vx, vy, k);
                    }
                // max_element returns the first maximum, so a tie goes to the darkest band. The
                // window holds at least the pixel itself, so nombre[m] is never zero in the
                // division below.
                const int m = int(std::max_element(nombre, nombre + 32) - nombre);
                for (int k = 0; k < 3; ++k)
                    EXPECT_EQ(canal(r, x, y, k), (somme[m][k] + nombre[m] / 2) / nombre[m])
                        << taille << " at " << x << "," << y;
            }
    }
}

TEST(ImagerieFiltres, EmbossComparesWithTheNeighbourTowardsTheLight) {
    // One row 0, 100, 250 of grey; east neighbour of the last pixel is itself.
    const Picture p = rangee({0, 100, 250});
    struct Cas {
        int direction, profondeur;
        std::vector<int> attendu;
    };
    // The expected value is 128 + profondeur / 250 * (pixel - neighbour), so 500 doubles the
    // difference and 100 takes 0.4 of it. Direction 0 looks north, 2 east and 6 west. Direction 3
    // also compares with the pixel to the east, since a single row leaves no room for a vertical
    // step.
    const Cas cas[] = {
        {2, 500, {borne(128 + 2.0 * (0 - 100)), borne(128 + 2.0 * (100 - 250)), 128}},
        {6, 250, {128, 128 + 100, borne(128 + 150)}},
        {0, 1000, {128, 128, 128}}, // north of a single row is the row itself
        {3, 100, {borne(128 + 0.4 * -100), borne(128 + 0.4 * -150), 128}},
    };
    for (const auto &c : cas) {
        const Picture r = relief(p, c.direction, c.profondeur);
        for (int x = 0; x < 3; ++x)
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(canal(r, x, 0, k), c.attendu[size_t(x)]) << c.direction << " " << x;
    }
}

TEST(ImagerieFiltres, NoiseIsDrawnFromTheSeed) {
    const Picture p = aleatoire(6, 4);
    // 0 stands for all three channels; otherwise the number is the channel's index plus one, so 1
    // is red and 3 is blue.
    for (int canalChoisi : {0, 1, 3}) {
        const Picture r = bruit(p, 500, canalChoisi, 42);
        // Started again for each case, because bruit must begin its sequence from the seed on each
        // call.
        std::mt19937 gen(42);
        const int a = 64; // 500 * 128 / 1000
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                for (int k = 0; k < 3; ++k) {
                    int attendu = canal(p, x, y, k);
                    // A number is drawn only for a channel that is changed, in row, column,
                    // channel order. An extra draw for a skipped channel would shift all later
                    // values. gen() % 129 - 64 lies between -64 and 64.
                    if (canalChoisi == 0 || canalChoisi == k + 1)
                        attendu = std::clamp(attendu + int(gen() % (2 * a + 1)) - a, 0, 255);
                    EXPECT_EQ(canal(r, x, y, k), attendu);
                }
    }
    // With no amplitude the picture must come back unchanged, whatever the seed.
    EXPECT_EQ(bruit(p, 0, 0, 1).image(), p.image());
    EXPECT_NE(bruit(p, 500, 0, 1).image(), bruit(p, 500, 0, 2).image());
}

TEST(ImagerieFiltres, RedEyeReplacesOnlyRedPixels) {
    QImage im(4, 1, QImage::Format_RGB888);
    // The first, second and fourth pixels count as red. The third does not: its green and blue
    // average 155, and 220 is below 1.5 * 155 = 232.5. The dark fourth one passes with 40 against
    // 37.5.
    const int px[4][3] = {{255, 0, 0}, {200, 100, 100}, {220, 170, 140}, {40, 30, 20}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k)
            im.scanLine(0)[3 * i + k] = uchar(px[i][k]);
    const int couleur[3] = {75, 50, 50};
    // 150 is the threshold in hundredths, the 1.5 below, and 75 the percentage of the new colour
    // in the mix.
    const Picture r = yeuxRouges(Picture(im), QColor(75, 50, 50), 150, 75);
    for (int i = 0; i < 4; ++i) {
        const double m = (px[i][1] + px[i][2]) / 2.0;
        // Red must exceed both other channels as well as reach 1.5 times their mean. A replaced
        // pixel keeps a quarter of that mean: (200, 100, 100) becomes 56.25 + 25 = 81 in red and
        // 37.5 + 25 = 62.5, so 63, in green and blue.
        const bool rouge = px[i][0] > px[i][1] && px[i][0] > px[i][2] && px[i][0] >= 1.5 * m;
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(canal(r, i, 0, k), rouge ? arrondi(0.75 * couleur[k] + 0.25 * m) : px[i][k])
                << i;
    }
}

TEST(ImagerieFiltres, AZoneRestrictsEveryChangeAlsoWithNegativeSizes) {
    const Picture p = aleatoire(6, 5);
    // Covers x 1 to 3 and y 2 to 3. Both zones below must come to this rectangle: the negative one
    // starts at (4, 4) and runs back 3 and 2.
    const QRect dedans(1, 2, 3, 2);
    const std::vector<std::pair<const char *, Zone>> zones = {
        {"positive", rectangleNormalise(1, 2, 3, 2)},
        {"negative", rectangleNormalise(4, 4, -3, -2)},
    };
    const std::vector<std::pair<const char *, std::function<Picture(const Zone &)>>> actions = {
        {"intensity", [&](const Zone &z) { return filtre(p, Filtre::Intensite, 1000, z); }},
        {"sharpness", [&](const Zone &z) { return filtre(p, Filtre::Nettete, 1000, z); }},
        {"oil", [&](const Zone &z) { return filtre(p, Filtre::Huile, 5, z); }},
        {"emboss", [&](const Zone &z) { return relief(p, 1, 500, z); }},
        {"noise", [&](const Zone &z) { return bruit(p, 1000, 0, 5, z); }},
        {"hue", [&](const Zone &z) { return filtre(p, Filtre::Teinte, 90, z); }},
    };
    for (const auto &[nomZone, zone] : zones)
        for (const auto &[nom, action] : actions) {
            // An empty zone argument means the whole picture, which gives the reference for the
            // inside. Noise is compared only outside the zone.
            const Picture r = action(zone), entier = action(std::nullopt);
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 6; ++x)
                    for (int k = 0; k < 3; ++k) {
                        // Inside, the same as the filter over the whole picture (neighbours
                        // outside the zone are read); outside, untouched.
                        const int attendu = dedans.contains(x, y) ? (nom == std::string("noise")
                                                                         ? canal(r, x, y, k)
                                                                         : canal(entier, x, y, k))
                                                                  : canal(p, x, y, k);
                        EXPECT_EQ(canal(r, x, y, k), attendu)
                            << nomZone << " " << nom << " " << x << "," << y;
                    }
        }
}

TEST(ImagerieFiltres, ALargePictureIsChangedOnlyInTheReturnedCopy) {
    // Large enough for the rows to be shared among threads.
    const Picture p = aleatoire(300, 400);
    // QImage shares its data between plain copies, so a deep copy is needed: a write into p's own
    // buffer would otherwise show in both and go unseen.
    const QImage avant = p.image().copy();
    const Picture r = filtre(p, Filtre::Intensite, 1000);
    EXPECT_EQ(p.image(), avant);
    // At 1000 each level becomes i + (255 - i) = 255. The steps sample rows and columns spread
    // over the whole picture without visiting each pixel.
    for (int y = 0; y < 400; y += 37)
        for (int x = 0; x < 300; x += 29)
            EXPECT_EQ(canal(r, x, y, 1), 255);
    // A filter that reads neighbours is tried too, since working in place would change the source.
    const Picture o = filtre(p, Filtre::Huile, 8);
    EXPECT_EQ(p.image(), avant);
    EXPECT_EQ(o.largeur(), 300);
}
