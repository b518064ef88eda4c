// Size, rotation, crop and pasting.

#include "platform/imagerie/imagerie.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace album;
using namespace album::imagerie;

namespace {

// Pixel (x, y) of the coded picture carries its own position: R = x mod 256, G = y mod 256,
// B = 16 * (y / 256) + x / 256.
Picture code(int w, int h) {
    QImage im(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uchar *p = im.scanLine(y) + 3 * x;
            p[0] = uchar(x % 256);
            p[1] = uchar(y % 256);
            // Keeps positions distinct up to 4096 x 4096, as x / 256 must stay below 16. Pixel
            // (500, 400) is coded (244, 144, 17), so a pixel fetched from the wrong place shows up
            // as a wrong colour.
            p[2] = uchar(16 * (y / 256) + x / 256);
        }
    return Picture(im);
}

QRgb px(const Picture &p, int x, int y) {
    const uchar *s = p.image().constScanLine(y) + 3 * x;
    return qRgb(s[0], s[1], s[2]);
}

} // namespace

TEST(ImagerieGeometrie, RotationByZeroIsAnExactCopy) {
    const Picture p = code(7, 5);
    EXPECT_EQ(rotation(p, 0, Qt::white).image(), p.image());
    // Angles are in hundredths of a degree, so this is one full turn and must be as exact as no
    // turn at all.
    EXPECT_EQ(rotation(p, 36000, Qt::white).image(), p.image());
}

TEST(ImagerieGeometrie, QuarterTurnsMovePixelsExactly) {
    const Picture p = code(3, 2);
    // Clockwise on screen: the top left corner goes to the top right.
    struct Cas {
        const char *nom;
        int centiemes;
        int w, h;
        std::function<QPoint(int, int)> source; // of destination pixel (x, y)
    };
    // Each function goes backwards, from a destination pixel to the source pixel it must show. For
    // 90, destination (1, 0) reads source (0, 0), the top left corner. -90 must match 270.
    const Cas cas[] = {
        {"90", 9000, 2, 3, [](int x, int y) { return QPoint(y, 1 - x); }},
        {"180", 18000, 3, 2, [](int x, int y) { return QPoint(2 - x, 1 - y); }},
        {"270", 27000, 2, 3, [](int x, int y) { return QPoint(2 - y, x); }},
        {"-90", -9000, 2, 3, [](int x, int y) { return QPoint(2 - y, x); }},
    };
    for (const auto &c : cas) {
        const Picture r = rotation(p, c.centiemes, Qt::white);
        // ASSERT rather than EXPECT, because px does no bounds check and a smaller result would be
        // read outside its rows.
        ASSERT_EQ(r.largeur(), c.w) << c.nom;
        ASSERT_EQ(r.hauteur(), c.h) << c.nom;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const QPoint s = c.source(x, y);
                EXPECT_EQ(px(r, x, y), px(p, s.x(), s.y())) << c.nom << " " << x << "," << y;
            }
    }
}

TEST(ImagerieGeometrie, ThirtyDegreesGrowsTheCanvasAndFillsTheCorners) {
    QImage im(40, 20, QImage::Format_RGB888);
    im.fill(QColor(10, 20, 30));
    const Picture r = rotation(Picture(im), 3000, QColor(255, 0, 255));
    const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    // The bounding box of the turned rectangle: 34.64 + 10 = 44.64 gives 45 wide, and 20 + 17.32 =
    // 37.32 gives 38 high. The 1e-6 keeps floating-point error from adding a pixel when a sum is
    // whole.
    EXPECT_EQ(r.largeur(), int(std::ceil(40 * c + 20 * s - 1e-6)));
    EXPECT_EQ(r.hauteur(), int(std::ceil(40 * s + 20 * c - 1e-6)));
    const int w = r.largeur(), h = r.hauteur();
    // The turned rectangle stays clear of the canvas corners, so they hold the pure fill colour.
    for (QPoint coin : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
        EXPECT_EQ(px(r, coin.x(), coin.y()), qRgb(255, 0, 255));
    // The centre lies well inside a picture of one colour, so interpolation can't alter it.
    EXPECT_EQ(px(r, w / 2, h / 2), qRgb(10, 20, 30));
}

TEST(ImagerieGeometrie, CropInTwipsOfALargePicture) {
    const Picture p = code(3000, 2000);
    // 15 twips make a pixel: 7500 / 15 = 500 and 15000 / 15 = 1000.
    const QRect pixels = twipsEnPixels(QRect(7500, 6000, 15000, 12000));
    EXPECT_EQ(pixels, QRect(500, 400, 1000, 800));
    const Picture r = decoupe(p, pixels);
    ASSERT_EQ(r.largeur(), 1000);
    ASSERT_EQ(r.hauteur(), 800);
    EXPECT_EQ(px(r, 0, 0), px(p, 500, 400));
    // The last pixel proves both offset and extent: 500 + 999 = 1499 and 400 + 799 = 1199.
    EXPECT_EQ(px(r, 999, 799), px(p, 1499, 1199));
}

TEST(ImagerieGeometrie, CropIsClampedToThePicture) {
    const Picture p = code(10, 8);
    struct Cas {
        const char *nom;
        QRect demande, obtenu;
    };
    // A request partly outside keeps only the overlap: x from -3 with width 5 ends at 2, so two
    // columns remain. One wholly outside gives the nearest pixel, here the last at (9, 7), and an
    // empty one gives a single pixel, so no case yields an empty picture.
    const Cas cas[] = {
        {"inside", QRect(2, 3, 4, 2), QRect(2, 3, 4, 2)},
        {"past right and bottom", QRect(6, 5, 10, 10), QRect(6, 5, 4, 3)},
        {"before left and top", QRect(-3, -2, 5, 4), QRect(0, 0, 2, 2)},
        {"negative sizes", rectangleNormalise(6, 5, -4, -3), QRect(2, 2, 4, 3)},
        {"outside", QRect(20, 20, 3, 3), QRect(9, 7, 1, 1)},
        {"empty", QRect(4, 4, 0, 0), QRect(4, 4, 1, 1)},
    };
    for (const auto &c : cas) {
        const Picture r = decoupe(p, c.demande);
        EXPECT_EQ(r.largeur(), c.obtenu.width()) << c.nom;
        EXPECT_EQ(r.hauteur(), c.obtenu.height()) << c.nom;
        // The first pixel's code tells where the crop began, which the size alone would not.
        EXPECT_EQ(px(r, 0, 0), px(p, c.obtenu.x(), c.obtenu.y())) << c.nom;
    }
}

TEST(ImagerieGeometrie, ResizeAveragesUniformBlocks) {
    QImage im(4, 2, QImage::Format_RGB888);
    im.fill(QColor(255, 0, 0));
    // Left half red, right half blue: each destination pixel covers a 2 x 2 block of one colour,
    // so any mixing across the boundary would show.
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x)
            im.setPixelColor(x, y, QColor(0, 0, 255));
    const Picture r = taille(Picture(im), 2, 1);
    ASSERT_EQ(r.largeur(), 2);
    ASSERT_EQ(r.hauteur(), 1);
    EXPECT_EQ(px(r, 0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(px(r, 1, 0), qRgb(0, 0, 255));
    const Picture g = taille(Picture::cree(8, 8, 8), 3, 2);
    // Resizing must give back a grey picture here, not a three-channel one.
    EXPECT_TRUE(g.gris());
    EXPECT_EQ(g.largeur(), 3);
}

TEST(ImagerieGeometrie, PastingCutsWhatFallsOutside) {
    QImage petit(2, 2, QImage::Format_RGB888);
    petit.fill(QColor(1, 2, 3));
    // At (3, 2) in a 4 x 3 picture only the top left pixel of the 2 x 2 patch fits; the other
    // three are dropped.
    const Picture r = incruste(code(4, 3), Picture(petit), QPoint(3, 2));
    EXPECT_EQ(px(r, 3, 2), qRgb(1, 2, 3));
    // The neighbours to the left and above must keep their coded colours.
    EXPECT_EQ(px(r, 2, 2), qRgb(2, 2, 0));
    EXPECT_EQ(px(r, 3, 1), qRgb(3, 1, 0));
}

TEST(ImagerieGeometrie, NormalisedRectanglesAndTwips) {
    // A negative size runs back from the given point, so the corner moves to 10 - 4 = 6 and 20 - 5
    // = 15.
    EXPECT_EQ(rectangleNormalise(10, 20, -4, -5), QRect(6, 15, 4, 5));
    EXPECT_EQ(rectangleNormalise(10, 20, 4, 5), QRect(10, 20, 4, 5));
    // Position and size are each rounded to nearest on their own: 7 / 15 = 0.47 gives a height of
    // 0, where rounding the bottom edge, 29 / 15 = 1.93, would have left 1.
    EXPECT_EQ(twipsEnPixels(QRect(15, 22, 8, 7)), QRect(1, 1, 1, 0)); // 22/15 = 1.47, 8/15 = 0.53
}
