// Creating, filling and drawing into pictures.

#include "platform/imagerie/imagerie.h"

#include <gtest/gtest.h>

using namespace album;
using namespace album::imagerie;

namespace {

QRgb px(const Picture &p, int x, int y) {
    // Steps three bytes per pixel in red, green, blue order, so it suits 24-bit pictures only;
    // grey ones are read directly from their scan line.
    const uchar *s = p.image().constScanLine(y) + 3 * x;
    return qRgb(s[0], s[1], s[2]);
}

} // namespace

TEST(ImagerieDessin, CreateAndFill) {
    const Picture c = Picture::cree(4, 3, 24), g = Picture::cree(4, 3, 8);
    EXPECT_EQ(c.bits(), 24);
    EXPECT_EQ(g.bits(), 8);
    EXPECT_TRUE(g.gris());
    EXPECT_EQ(px(c, 3, 2), qRgb(0, 0, 0));
    const Picture blanc = remplit(c, couleurQB(15));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(px(blanc, x, y), qRgb(255, 255, 255));
    const Picture gris = remplit(g, QColor(255, 0, 0));
    // A grey picture stores the luminance of the colour asked for: pure red gives 255 x 11 / 32,
    // that is 87.
    EXPECT_EQ(gris.image().constScanLine(1)[2], qGray(255, 0, 0));
}

TEST(ImagerieDessin, SolidFrameInksExactlyTheBorder) {
    const QRect r(1, 1, 4, 3);
    // Styles 0 and 6 must draw the same solid border.
    for (int style : {0, 6}) {
        const Picture p = cadre(Picture::cree(7, 6, 24), r, QColor(255, 0, 0), style);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 7; ++x) {
                // The rectangle covers x from 1 to 4 and y from 1 to 3, both ends included, so
                // only (2, 2) and (3, 2) lie inside the border and must stay black.
                const bool bord = r.contains(x, y) && (x == 1 || x == 4 || y == 1 || y == 3);
                EXPECT_EQ(px(p, x, y), bord ? qRgb(255, 0, 0) : qRgb(0, 0, 0)) << x << "," << y;
            }
    }
    // Style 5 draws nothing, so the picture equals a fresh one.
    const Picture aucun = cadre(Picture::cree(7, 6, 24), r, QColor(255, 0, 0), 5);
    EXPECT_EQ(aucun.image(), Picture::cree(7, 6, 24).image());
}

TEST(ImagerieDessin, DottedFrameAlternatesThreeOnThreeOff) {
    const Picture p = cadre(Picture::cree(20, 3, 24), QRect(0, 0, 20, 3), Qt::white, 2);
    // The pattern repeats every six pixels from the left edge: 0 to 2 are inked, 3 to 5 are not,
    // and the row ends on the inked 18 and 19.
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(px(p, x, 0), (x % 6) < 3 ? qRgb(255, 255, 255) : qRgb(0, 0, 0)) << x;
}

TEST(ImagerieDessin, LineFromEndToEnd) {
    const Picture p = trait(Picture::cree(5, 5, 24), QPoint(0, 0), QPoint(4, 2), Qt::white, 0);
    // 4 across and 2 down, one pixel per column: y = x / 2 rounded half up.
    const QPoint attendus[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}};
    int encres = 0;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            encres += px(p, x, y) == qRgb(255, 255, 255);
    // The count rules out extra pixels, which the check of the five expected points alone would
    // not notice.
    EXPECT_EQ(encres, 5);
    for (QPoint a : attendus)
        EXPECT_EQ(px(p, a.x(), a.y()), qRgb(255, 255, 255)) << a.x();
}

TEST(ImagerieDessin, TextStaysInsideItsRectangle) {
    const Picture fond = remplit(Picture::cree(120, 60, 24), Qt::white);
    const QRect r(10, 10, 100, 40);
    QFont police(QStringLiteral("DejaVu Sans"));
    police.setPixelSize(14);
    // The carriage return must break the text into two lines.
    const Picture p = texte(fond, r, QStringLiteral("Photo\rabsente"), police, Qt::black, 4);
    int dedans = 0, dehors = 0;
    int lignesEncrees = 0;
    for (int y = 0; y < 60; ++y) {
        bool ligne = false;
        for (int x = 0; x < 120; ++x) {
            // Anything not pure white counts as ink, so the pale edges of smoothed letters are
            // caught outside the rectangle too.
            const bool encre = px(p, x, y) != qRgb(255, 255, 255);
            (r.contains(x, y) ? dedans : dehors) += encre;
            ligne = ligne || encre;
        }
        lignesEncrees += ligne;
    }
    EXPECT_GT(dedans, 0);
    EXPECT_EQ(dehors, 0);
    // One line of this size could not ink more than 20 rows, so the count shows that the break
    // took place.
    EXPECT_GT(lignesEncrees, 20); // two lines of 14-pixel text
    EXPECT_FALSE(p.gris());
}

TEST(ImagerieDessin, PaletteAndColourLongs) {
    EXPECT_EQ(couleurQB(0).rgb(), qRgb(0, 0, 0));
    EXPECT_EQ(couleurQB(12).rgb(), qRgb(255, 0, 0));
    EXPECT_EQ(couleurQB(15).rgb(), qRgb(255, 255, 255));
    EXPECT_EQ(couleurQB(9).rgb(), qRgb(0, 0, 255));
    // The low byte is red and the third one blue: 0x00324B10 gives red 0x10, green 0x4B and blue
    // 0x32, the reverse of the order in QRgb.
    EXPECT_EQ(couleurVB(0x00324B00u + 0x10).rgb(), qRgb(0x10, 0x4B, 0x32));
}
