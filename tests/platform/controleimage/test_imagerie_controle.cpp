// The image control: units, crop and zone through the control, display gamma, pointer.

#include "platform/base/erreurs.h"
#include "platform/controleimage/controleimage.h"

#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace album;
using namespace album::imagerie;

namespace {

// Red grows from left to right and green from top to bottom, so a pixel's colour tells where it
// came from and a shifted crop is noticed. The max keeps a picture one pixel wide or high from
// dividing by zero.
Picture degrade(int w, int h) {
    QImage im(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uchar *p = im.scanLine(y) + 3 * x;
            p[0] = uchar(x * 255 / std::max(1, w - 1));
            p[1] = uchar(y * 255 / std::max(1, h - 1));
            p[2] = 100;
        }
    return Picture(im);
}

QByteArray lit(const QString &chemin) {
    QFile f(chemin);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// b is the button that caused the event and tenus the buttons still held, so a move passes
// NoButton for b and a release passes none held. sendEvent delivers at once: the signals have
// fired when it returns.
void souris(QWidget &w, QEvent::Type type, QPoint pos, Qt::MouseButton b, Qt::MouseButtons tenus,
            Qt::KeyboardModifiers m = Qt::NoModifier) {
    QMouseEvent e(type, QPointF(pos), w.mapToGlobal(QPointF(pos)), b, tenus, m);
    QCoreApplication::sendEvent(&w, &e);
}

} // namespace

// At 15 twips to the pixel, 40 x 30 pixels give 600 x 450. The memory size is 40 x 3 = 120 bytes a
// row, times 30 rows.
TEST(ImageControl, SizesFollowTheScaleUnit) {
    ImageControl c;
    c.setPicture(degrade(40, 30));
    EXPECT_EQ(c.imglargeur(), 600);
    EXPECT_EQ(c.imghauteur(), 450);
    c.imgechelle(ImageControl::Pixels);
    EXPECT_EQ(c.imglargeur(), 40);
    EXPECT_EQ(c.imghauteur(), 30);
    EXPECT_EQ(c.imgbits(), 24);
    EXPECT_EQ(c.imggris(), 0);
    EXPECT_EQ(c.imgtaillemem(), 120 * 30);
}

TEST(ImageControl, CropAndZoneAreInPictureTwips) {
    ImageControl c;
    c.setPicture(degrade(40, 30));
    c.imgdecoupe(150, 75, 300, 225); // pixels 10, 5, 20 x 15
    EXPECT_EQ(c.imglargeur(), 300);
    EXPECT_EQ(c.picture().image().pixelColor(0, 0), degrade(40, 30).image().pixelColor(10, 5));
    const Picture avant = c.picture();
    // Counted from the corner of the cropped picture. The negative sizes run left and up from
    // pixel (10, 10), by 5 and 4 pixels, and must give the same zone as positive ones from (5, 6).
    c.imgzonerect(150, 150, -75, -60, 1); // pixels (5, 6) to (10, 10) exclusive
    EXPECT_TRUE(c.imgzonepresente());
    // An intensity this strong turns the pixels white, so the loop sees exactly where the filter
    // worked: white inside the zone, unchanged outside it.
    c.imgfiltre(Filtre::Intensite, 1000);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool dedans = x >= 5 && x < 10 && y >= 6 && y < 10;
            EXPECT_EQ(c.picture().image().pixel(x, y),
                      dedans ? qRgb(255, 255, 255) : avant.image().pixel(x, y))
                << x << "," << y;
        }
    c.imgzoneefface();
    EXPECT_FALSE(c.imgzonepresente());
}

TEST(ImageControl, DisplayGammaNeverTouchesPixelsOrFiles) {
    QTemporaryDir d;
    ImageControl c;
    c.resize(40, 30);
    QImage gris(40, 30, QImage::Format_RGB888);
    gris.fill(QColor(64, 64, 64));
    c.setPicture(Picture(gris));
    c.imgmodeaff(1);
    c.imgsauve(d.filePath("a.jpg"), FormatJpeg, 24, 38);
    const QImage ecranAvant = c.grab().toImage();
    c.imggamma(180);
    c.imgsauve(d.filePath("b.jpg"), FormatJpeg, 24, 38);
    // The two files, saved before and after the gamma change, must match byte for byte; only the
    // grabbed screen may differ.
    EXPECT_EQ(lit(d.filePath("a.jpg")), lit(d.filePath("b.jpg")));
    EXPECT_EQ(c.picture().image(), gris);
    // Shown: 255 * (64 / 255)^(1 / 1.8) = 118.
    const QColor montre = c.grab().toImage().pixelColor(20, 15);
    EXPECT_EQ(ecranAvant.pixelColor(20, 15).red(), 64);
    EXPECT_NEAR(montre.red(), 118, 1);
    EXPECT_EQ(c.gamma(), 180);
}

TEST(ImageControl, DisplayAndClipRectangles) {
    ImageControl c;
    c.resize(100, 50);
    c.setPicture(degrade(200, 100));
    c.imgrectauto(false);
    // The 200 x 100 picture is fitted into 100 x 50 pixels, which is 50 percent and 1500 x 750
    // twips.
    EXPECT_EQ(c.imgrectaff(), QRect(0, 0, 1500, 750));
    EXPECT_EQ(c.zoom(), 50);
    c.imgdefrectclip(150, 150, 300, 300);
    EXPECT_EQ(c.imgrectclip(), QRect(150, 150, 300, 300));
    // 3000 x 1500 twips are 200 x 100 pixels, the picture's own size, hence a zoom of 100.
    c.imgdefrectaff(0, 0, 3000, 1500);
    EXPECT_EQ(c.zoom(), 100);
    c.imgrectauto(true);
    c.imgzoom(200);
    EXPECT_EQ(c.zoom(), 200);
    // At 200 percent the picture covers 400 x 200 pixels and is centred in 100 x 50, so its corner
    // lies at (100 - 400) / 2 = -150 and (50 - 200) / 2 = -75 pixels.
    EXPECT_EQ(c.imgrectaff(), QRect(-150 * 15, -75 * 15, 6000, 3000));
    EXPECT_EQ(c.imgsurface(), QSize(1500, 750));
}

TEST(ImageControl, MouseAndRubberBandInTheScaleUnit) {
    ImageControl c;
    c.resize(100, 80);
    c.imgelastique(true);
    std::vector<std::array<int, 5>> recus; // kind, button, shift, x, y
    QRect bande;
    int clics = 0;
    QObject::connect(&c, &ImageControl::sourisEnfoncee, [&](int b, int s, int x, int y) {
        recus.push_back({0, b, s, x, y});
    });
    QObject::connect(&c, &ImageControl::sourisDeplacee, [&](int b, int s, int x, int y) {
        recus.push_back({1, b, s, x, y});
    });
    QObject::connect(&c, &ImageControl::sourisRelachee, [&](int b, int s, int x, int y) {
        recus.push_back({2, b, s, x, y});
    });
    QObject::connect(&c, &ImageControl::elastiqueFini, [&](const QRect &r) { bande = r; });
    QObject::connect(&c, &ImageControl::clic, [&] { ++clics; });
    souris(c, QEvent::MouseButtonPress, {30, 40}, Qt::LeftButton, Qt::LeftButton,
           Qt::ShiftModifier);
    souris(c, QEvent::MouseMove, {20, 10}, Qt::NoButton, Qt::LeftButton);
    souris(c, QEvent::MouseButtonRelease, {10, 5}, Qt::LeftButton, Qt::NoButton);
    // Positions are pixels times 15. The move reports button 1, taken from the held buttons, since
    // the event itself carries none.
    const std::vector<std::array<int, 5>> attendus = {
        {0, 1, 1, 450, 600}, {1, 1, 0, 300, 150}, {2, 1, 0, 150, 75}};
    EXPECT_EQ(recus, attendus);
    // The drag goes up and to the left, from (450, 600) to (150, 75), yet the rectangle must come
    // out with positive sizes: 300 wide and 525 high.
    EXPECT_EQ(bande, QRect(150, 75, 300, 525));
    EXPECT_EQ(c.imgrectelastique(), bande);
    EXPECT_EQ(clics, 1);
    c.imgechelle(ImageControl::Pixels);
    souris(c, QEvent::MouseButtonPress, {7, 8}, Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(recus.back(), (std::array<int, 5>{0, 2, 0, 7, 8}));
}

TEST(ImageControl, AFailedLoadKeepsThePictureAndTheControlUsable) {
    QTemporaryDir d;
    ImageControl c;
    c.setPicture(degrade(8, 8));
    c.imgsauve(d.filePath("ok.bmp"), FormatBmp, 24, 0);
    try {
        c.imgcharge(d.filePath("absent.jpg"));
        FAIL() << "no error";
    } catch (const Erreur &e) {
        EXPECT_EQ(e.type(), TypeErreur::FichierIntrouvable);
    }
    // The picture held before the failed load is still there, 8 pixels wide, and the next load
    // must succeed.
    EXPECT_EQ(c.imglargeur(), 8 * 15);
    c.imgcharge(d.filePath("ok.bmp"));
    // 54 bytes of BMP headers plus 8 rows of 24 bytes; 8 x 3 is already a multiple of 4, so no row
    // needs padding.
    EXPECT_EQ(c.imgtaillefich(), 54 + 24 * 8);
    EXPECT_EQ(c.picture().image(), degrade(8, 8).image());
}

TEST(ImageControl, NoticePanelWithFrameAndText) {
    ImageControl c;
    c.imgechelle(ImageControl::Pixels);
    c.imgcree(60, 30, 24);
    c.imgremplit(couleurQB(12));
    c.imgcouleurtrait(couleurQB(15));
    c.imgcadre(0, 0, 60, 30);
    c.imgcouleurtexte(couleurQB(15));
    c.imgzonetexte(0, 0, 60, 30);
    c.imgtexte(QStringLiteral("VIDE"), 4);
    const QImage &im = c.picture().image();
    // The frame lies on the outermost pixels, (0, 0) and (59, 29), and is one pixel thick: (1, 1)
    // already shows the red ground.
    EXPECT_EQ(im.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(im.pixel(59, 29), qRgb(255, 255, 255));
    EXPECT_EQ(im.pixel(1, 1), qRgb(255, 0, 0));
}

TEST(ImageControl, RotationAndResizeThroughTheControl) {
    ImageControl c;
    c.setPicture(degrade(30, 10));
    // A quarter turn, as the sides show: 30 x 10 becomes 10 x 30. The unit changes to pixels
    // afterwards, so the size passed to imgtaille is in pixels too.
    c.imgrotation(-9000, Qt::white);
    c.imgechelle(ImageControl::Pixels);
    EXPECT_EQ(c.imglargeur(), 10);
    EXPECT_EQ(c.imghauteur(), 30);
    c.imgtaille(5, 15);
    EXPECT_EQ(c.imglargeur(), 5);
}
