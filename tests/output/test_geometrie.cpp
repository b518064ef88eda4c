// The printing window's arithmetic: margins, page picture, bars, colours, centring, thumbnails.

#include "output/geometrie.h"
#include "platform/base/metriques.h"

#include <gtest/gtest.h>

using namespace album;
using namespace album::output;

namespace {

// Checks the printing window's arithmetic with hand-computed values, without opening a window or a
// printer. Lengths are in twips, 1440 to the inch, and become millimetres only in captions. The
// sheet gives the margins and the printable area; these bound the size bar, and the size chosen
// then bounds the position bars, the centring and the print quality. Most values depend on whether
// width or height limits the photo, so both cases appear.
TEST(Geometrie, MargesA4PortraitEtPaysage) {
    const Marges m = calculmarges({11906, 16838, 11390, 16322, false});
    // The sheet exceeds its printable area by 11906 - 11390 = 516, half of which is margex = 258.
    // Each edge adds 15, giving 273, and the usable width loses twice that: 11390 - 30 = 11360.
    EXPECT_EQ(m.marges.margex, 258);
    EXPECT_EQ(m.marges.margey, 258);
    EXPECT_EQ(m.marges.margeg, 273);
    EXPECT_EQ(m.marges.margeh, 273);
    EXPECT_EQ(m.marges.marged, 273);
    EXPECT_EQ(m.marges.margeb, 273);
    EXPECT_EQ(m.largutile, 11360);
    EXPECT_EQ(m.haututile, 16292);
    // The captions count 56.7 twips to the millimetre: 16292 / 56.7 = 287.34, shown as 287.3. The
    // exact ratio 1440 / 25.4 would give 287.4.
    EXPECT_EQ(textesurface(m.largutile, m.haututile),
              QStringLiteral("Surface imprimable:200.4 x 287.3 mm"));
    metriques::definirSymboleDecimal(QStringLiteral(","));
    EXPECT_EQ(textesurface(m.largutile, m.haututile),
              QStringLiteral("Surface imprimable:200,4 x 287,3 mm"));
    // The decimal symbol is shared by the whole program, and later tests expect a point.
    metriques::reinitialiser();

    // Landscape takes margex from the heights: unequal differences tell which.
    const Marges p = calculmarges({16838, 11906, 16000, 11390, true});
    // The heights differ by 516, hence 258; the widths differ by 838, so the right edge takes the
    // rest: 838 - 258 + 15 = 595. In portrait the same sheet gives 838 / 2 = 419.
    EXPECT_EQ(p.marges.margex, 258);
    EXPECT_EQ(p.marges.marged, 16838 - 16000 - 258 + 15);
    const Marges q = calculmarges({16838, 11906, 16000, 11390, false});
    EXPECT_EQ(q.marges.margex, 419);
}

TEST(Geometrie, MargeImpaireAuPairLePlusProche) {
    // Halves go to the even neighbour: 515 / 2 = 257.5 gives 258, but 513 / 2 = 256.5 gives 256.
    // Ordinary rounding up would give 257 for the second.
    const struct { int difference, margex; } cas[] = {{515, 258}, {513, 256}, {516, 258}, {0, 0}};
    for (const auto &c : cas)
        EXPECT_EQ(calculmarges({11906, 16838, 11906 - c.difference, 16322, false}).marges.margex,
                  c.margex)
            << c.difference;
}

TEST(Geometrie, PagePicture) {
    // Free area 16000 wide, 11000 high (E_surface at 11000): A4 portrait fitted by height.
    const Feuille a4{11906, 16838, 11390, 16322, false};
    // The side column takes 2000 of the 19200, leaving 17200 for the page. At full height the A4
    // page is about 7778 wide and is centred in that zone.
    Page p = dimpage(11000, 255, 19200, a4);
    EXPECT_EQ(p.cellminiat, 1000);
    EXPECT_EQ(p.largzone, 17200);
    EXPECT_EQ(p.faffich, QRect(17200, 0, 2000, 3240));
    EXPECT_EQ(p.fimprim, QRect(17200, 11000 - 7240, 2000, 7240));
    EXPECT_DOUBLE_EQ(p.ppage.height(), 11000);
    EXPECT_NEAR(p.ppage.width(), 11000 * 11906.0 / 16838, 1e-9);
    EXPECT_NEAR(p.ppage.x(), (17200 - p.ppage.width()) / 2, 1e-9);
    EXPECT_DOUBLE_EQ(echelleimpression(a4, p.ppage), 16838 / 11000.0);
    // A wide sheet is fitted by width; a small one keeps its real size.
    p = dimpage(11000, 255, 19200, {40000, 10000, 40000, 10000, true});
    // The scale is 17200 / 40000 = 0.43, so the height is 4300.
    EXPECT_DOUBLE_EQ(p.ppage.width(), 17200);
    EXPECT_DOUBLE_EQ(p.ppage.height(), 4300);
    p = dimpage(11000, 255, 19200, {3000, 2000, 3000, 2000, false});
    EXPECT_DOUBLE_EQ(p.ppage.width(), 3000);
    EXPECT_DOUBLE_EQ(p.ppage.height(), 2000);
}

TEST(Geometrie, PremiereTaille) {
    EXPECT_EQ(premieretaille(6000, 4500, 7000, 9900), QSizeF(6000, 4500));
    // The ratio 1.5 is kept: the width is cut to 7000 and the height follows at about 4667, well
    // under 9900.
    const QSizeF t = premieretaille(18000, 12000, 7000, 9900);
    EXPECT_DOUBLE_EQ(t.width(), 7000);
    EXPECT_DOUBLE_EQ(t.height(), 7000 / 1.5);
}

// largutile 11000, haututile 16000, margeg = margeh = 300.
TEST(Geometrie, Barres600x400) {
    EXPECT_TRUE(limitelargeur(9000, 6000, 11000, 16000));
    // The photo's own width, 600 pixels at 15 twips, is below the printable 11000, so it becomes
    // the starting value.
    const Format f = initformat(9000, 6000, 11000, 16000);
    EXPECT_EQ(f.maximum, 11000);
    EXPECT_EQ(f.valeur, 9000);
    EXPECT_EQ(texteformat(taillepour(9000, true, 1.5)), QStringLiteral("Format :158.7 x 105.8 mm"));
    const Resolution r = resolution(600, 400);
    // 7200 twips across 600 pixels is 120 pixels per inch, the lowest density accepted; at 9000
    // the density is only 96, hence the poor quality below.
    EXPECT_EQ(textemaximum(r), QStringLiteral("Format maximal acceptable:127.0 x 84.7 mm"));
    EXPECT_EQ(qualite(9000, true, r), Qualite::Faible);
    EXPECT_EQ(fond(Qualite::Faible), QColor(255, 0, 0));
    EXPECT_EQ(encre(Qualite::Faible), QColor(255, 255, 255));
    EXPECT_EQ(textenominal(600, 400, pixpouce(600, 9000)),
              QStringLiteral("Format photo:600 x 400 pixels:96 pixels/pouce"));
    // A position runs from the margin to the margin plus the room left: 300 + 11000 - 9000 = 2300
    // across and 300 + 16000 - 6000 = 10300 down.
    const Places p = initmarge(9000, 6000, 11000, 16000, 300, 300);
    EXPECT_EQ(p.minH, 300);
    EXPECT_EQ(p.maxH, 2300);
    EXPECT_EQ(p.minV, 300);
    EXPECT_EQ(p.maxV, 10300);
    EXPECT_EQ(mm(300), QStringLiteral("5.3"));
    // 4800 is exactly 180 pixels per inch: yellow; 4799 green, still shown as 180.
    EXPECT_EQ(qualite(4800, true, r), Qualite::Moyenne);
    EXPECT_EQ(fond(Qualite::Moyenne), QColor(255, 221, 0));
    EXPECT_EQ(qualite(4799, true, r), Qualite::Bonne);
    EXPECT_EQ(fond(Qualite::Bonne), QColor(0, 255, 0));
    EXPECT_TRUE(textenominal(600, 400, pixpouce(600, 4800)).endsWith(":180 pixels/pouce"));
    EXPECT_TRUE(textenominal(600, 400, pixpouce(600, 4799)).endsWith(":180 pixels/pouce"));
    EXPECT_EQ(texteformat(taillepour(4800, true, 1.5)), QStringLiteral("Format :84.7 x 56.4 mm"));
    // The height follows from the ratio, 4800 / 1.5 = 3200, so the limits are 300 + 11000 - 4800
    // and 300 + 16000 - 3200.
    EXPECT_EQ(maxima(4800, true, 1.5, 11000, 16000, 300, 300), QSize(6500, 13100));
    EXPECT_EQ(texteformat(taillepour(15, true, 1.5)), QStringLiteral("Format :0.3 x 0.2 mm"));
}

TEST(Geometrie, Barres3000x2000) {
    EXPECT_TRUE(limitelargeur(45000, 30000, 11000, 16000));
    const Format f = initformat(45000, 30000, 11000, 16000);
    // The natural width of 45000 is cut to the printable 11000.
    EXPECT_EQ(f.valeur, 11000);
    EXPECT_EQ(texteformat(taillepour(11000, true, 1.5)),
              QStringLiteral("Format :194.0 x 129.3 mm"));
    const Resolution r = resolution(3000, 2000);
    EXPECT_EQ(qualite(11000, true, r), Qualite::Bonne);
    EXPECT_EQ(int(pixpouce(3000, 11000)), 392);
    const Places p = initmarge(45000, 30000, 11000, 16000, 300, 300);
    // 11000 / 1.5 = 7333.3 is kept as 7333. The photo fills the width, so the horizontal bar has
    // no travel: both its ends are 300.
    EXPECT_EQ(p.hautplace, 7333);
    EXPECT_EQ(p.largplace, 11000);
    EXPECT_EQ(p.minH, 300);
    EXPECT_EQ(p.maxH, 300);
    EXPECT_EQ(p.maxV, 8967);
    // The same proportions as the printable area: height-limited.
    EXPECT_FALSE(limitelargeur(11000, 16000, 11000, 16000));
}

TEST(Geometrie, Centrage) {
    MargImp m;
    m.margeg = m.margeh = 300;
    m.marged = m.margeb = 300;
    // Centring uses the whole sheet, not the printable area: (11600 - 4800) / 2 = 3400 and (16600
    // - 3200) / 2 = 6700.
    Centrage c = centrage(4800, true, 1.5, 11600, 16600, m, 11000, 16000, 15);
    EXPECT_EQ(c.valeur, 4800);
    EXPECT_EQ(c.gauche, 3400);
    EXPECT_EQ(c.haut, 6700);
    EXPECT_EQ(mm(c.gauche), QStringLiteral("60.0"));
    EXPECT_EQ(mm(c.haut), QStringLiteral("118.2"));
    EXPECT_EQ(centrage(4800, true, 1.5, 11601, 16600, m, 11000, 16000, 15).gauche, 3400);
    // Wider than the sheet less both right margins: the width becomes exactly that.
    c = centrage(11000, true, 1.5, 11600, 16600, m, 11000, 16000, 15);
    EXPECT_EQ(c.valeur, 11000);
    // The sheet is now only 11000 wide, so 11000 - 2 x 300 = 10400 remains.
    c = centrage(11000, true, 1.5, 11000, 16600, m, 11000, 16000, 15);
    EXPECT_EQ(c.valeur, 10400);
    // Height-limited photo taller than the sheet allows.
    c = centrage(16000, false, 0.5, 11600, 16000, m, 11000, 16000, 15);
    // With false the value is the height, so it is the sheet's height that cuts it: 16000 - 600 =
    // 15400.
    EXPECT_EQ(c.valeur, 15400);
    // A left and top edge larger than the right and bottom ones: the centred place would fall
    // below the bars' minima; it stays at them.
    MargImp inegal;
    inegal.margeg = 1015;
    inegal.margeh = 1015;
    inegal.marged = 115;
    inegal.margeb = 115;
    c = centrage(11000, true, 1.0, 11906, 16838, inegal, 10700, 15600, 15);
    // This bound and the next can hold together only if the width has also come down from 11000 to
    // at most 10700.
    EXPECT_GE(c.gauche, 1015);
    EXPECT_LE(c.gauche, 1015 + 10700 - c.valeur);
    EXPECT_GE(c.haut, 1015);
}

TEST(Geometrie, Miniatures) {
    // The longer side is cut to 140 and the other follows; smaller pictures are not enlarged. For
    // 30000x100 the height would be 0.47, so it is held at 1 to keep the miniature from being
    // empty.
    const struct {
        QSize image, miniature;
    } cas[] = {{{300, 200}, {140, 93}},
               {{200, 300}, {93, 140}},
               {{120, 80}, {120, 80}},
               {{30000, 100}, {140, 1}},
               {{100, 30000}, {1, 140}}};
    for (const auto &c : cas)
        EXPECT_EQ(reductionminiature(c.image), c.miniature) << c.image.width();
    // The photo fills the 900 cell along its longer side and is centred on the other: (900 - 600)
    // / 2 = 150 down here, (900 - 450) / 2 = 225 across for the tall one.
    const QRectF large = placeminiature(1.5, 900, QPointF(900, 210));
    EXPECT_EQ(large, QRectF(900, 210 + 150, 900, 600));
    const QRectF haute = placeminiature(0.5, 900, QPointF(0, 1110));
    EXPECT_EQ(haute, QRectF(225, 1110, 450, 900));
}

TEST(Geometrie, RectangleImpression) {
    MargImp m;
    m.margex = m.margey = 258;
    // Positions are measured from the sheet's edge but drawn from the printable area's, so margex
    // and margey come off: 1134 - 258 = 876. The last two arguments then shift the result, -86
    // giving 790 and 12 giving 888.
    EXPECT_EQ(rectangleimpression(1134, 1134, 500, 400, m, 0, 0), QRect(876, 876, 500, 400));
    EXPECT_EQ(rectangleimpression(1134, 1134, 500, 400, m, -86, 12), QRect(790, 888, 500, 400));
}

} // namespace
