// The crop by rubber band and its undo, the zoom, and the red-eye tool, driven by the mouse on
// the working picture as the user drives them.
#include "monde_scanner.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace album::test {
namespace {

// Shared fixture for the crop, zoom and red-eye tests. pret() fixes the display area so a test can
// predict how many image pixels lie under each control pixel; tirer(), cocher() and bouger() then
// act on the live widgets, and the tests read the result from the window's pictures and the shared
// zoneimage.
class Decoupe : public MondeScanner {
protected:
    void SetUp() override {
        // The order matters: the base SetUp registers the window and writes the SANE
        // configuration, charger() creates the window and sets scan, and Show() uses scan.
        MondeScanner::SetUp();
        charger();
        scan->Show();
    }
    // A picture ready in an area of the given size (twips), so that its fitted size is known.
    void pret(const Picture &p, int largzone = 9000, int hautzone = 6000) {
        // The area must be set before preparer(), whose taillephoto() call fits the picture to it.
        // At 15 twips a pixel, the default 9000 x 6000 is 600 x 400 pixels on screen.
        scan->largzone = largzone;
        scan->hautzone = hautzone;
        preparer(p);
    }
    // The left button pressed at a point of the picture (pixels of the control), moved to
    // another and let go there.
    bool tirer(QPoint de, QPoint a) {
        // Sent as the window system sends them (QTest takes the point (0, 0) for the centre).
        auto envoyer = [this](QEvent::Type t, QPoint p, Qt::MouseButton b, Qt::MouseButtons tenus) {
            QWidget *w = scan->L_photo;
            QMouseEvent e(t, p, w->mapToGlobal(p), b, tenus, Qt::NoModifier);
            QApplication::sendEvent(w, &e);
        };
        return gestionnaire([&] {
            envoyer(QEvent::MouseButtonPress, de, Qt::LeftButton, Qt::LeftButton);
            // In Qt a move has no button as its cause, only the left one as still held; the
            // release is the reverse, left as its cause and none held.
            envoyer(QEvent::MouseMove, a, Qt::NoButton, Qt::LeftButton);
            envoyer(QEvent::MouseButtonRelease, a, Qt::LeftButton, Qt::NoButton);
        });
    }
    // A real click, so it toggles: a second call without a selection unticks the box. A finished
    // crop unticks it by itself, so each further crop needs a new call.
    bool cocher() {
        return gestionnaire([&] { QTest::mouseClick(scan->C_decoupe, Qt::LeftButton); });
    }
    bool bouger(QScrollBar *a, int v) {
        // glisser() presses, moves and releases the thumb, so the handlers for the slider's press
        // and release run too, which a plain setValue() would not trigger.
        return gestionnaire([&] { glisser(a, v); });
    }
    // Size in pixels of the stored image, not of the control that shows it; the two differ as soon
    // as the picture is fitted or zoomed.
    QSize taille(const ImageControl *c) const {
        return {c->picture().largeur(), c->picture().hauteur()};
    }
};

TEST_F(Decoupe, LaSelectionDevientLaPhotoEnPixelsDeLImage) {
    // 3000 pixels shown over 9000 twips, or 600 screen pixels, make 5 image pixels for each one
    // shown, so image and control coordinates cannot be confused unnoticed.
    const Picture p = image(3000, 2000);
    pret(p);
    ASSERT_EQ(scan->twips(scan->L_photo).size(), QSize(9000, 6000));
    ASSERT_TRUE(cocher());
    EXPECT_TRUE(zoneimage.decoupe);
    // From (1500, 1200) to (4500, 3600) twips.
    ASSERT_TRUE(tirer(QPoint(100, 80), QPoint(300, 240)));
    // The selection as shown, in twips: origin 100 x 15 = 1500 and 80 x 15 = 1200, width (300 -
    // 100) x 15 = 3000, height (240 - 80) x 15 = 2400.
    EXPECT_EQ(zoneimage.finx, 1500);
    EXPECT_EQ(zoneimage.finy, 1200);
    EXPECT_EQ(zoneimage.finl, 3000);
    EXPECT_EQ(zoneimage.finh, 2400);
    EXPECT_DOUBLE_EQ(zoneimage.echx, 5.0);
    // The same selection at the image's scale, still in twips: 1500 x 5 = 7500, which is pixel
    // 500, and 3000 x 5 = 15000, which is 1000 pixels. That gives the rectangle (500, 400, 1000,
    // 800) checked below.
    EXPECT_EQ(zoneimage.coupex, 7500);
    EXPECT_EQ(zoneimage.coupey, 6000);
    EXPECT_EQ(zoneimage.coupel, 15000);
    EXPECT_EQ(zoneimage.coupeh, 12000);
    EXPECT_EQ(taille(scan->L_photo), QSize(1000, 800));
    // Compared bit for bit with a crop of the source, so the base must be cut from the exact
    // pixels and not from a copy that went through JPEG.
    EXPECT_EQ(scan->L_sauvtot->picture().image(),
              imagerie::decoupe(p, QRect(500, 400, 1000, 800)).image());
    EXPECT_FALSE(scan->C_decoupe->isChecked());
    EXPECT_FALSE(zoneimage.decoupe);
    EXPECT_TRUE(scan->B_annuldecoupe->isEnabled());
    EXPECT_EQ(scan->E_angle->text(), QStringLiteral("Angle= 0 deg"));
    EXPECT_TRUE(QFile::exists(env.dossierProg() + QStringLiteral("/sauvtot.jpg")));
    EXPECT_TRUE(QFile::exists(env.dossierProg() + QStringLiteral("/sauvdec.jpg")));
    EXPECT_FALSE(pointeurEstSablier());
}

TEST_F(Decoupe, DansLAutreSensEtEnUnClic) {
    const Picture p = image(600, 400);
    pret(p, 9000, 6000);
    ASSERT_EQ(scan->twips(scan->L_photo).size(), QSize(9000, 6000)); // 1 pixel = 1 point shown
    ASSERT_TRUE(cocher());
    // Dragged from bottom right to top left: the corners have to be put back in order to give
    // origin (100, 80) and size 200 x 160.
    ASSERT_TRUE(tirer(QPoint(300, 240), QPoint(100, 80)));
    EXPECT_EQ(scan->L_sauvtot->picture().image(),
              imagerie::decoupe(p, QRect(100, 80, 200, 160)).image());
    // A click without a drag keeps one pixel.
    ASSERT_TRUE(cocher());
    ASSERT_TRUE(tirer(QPoint(50, 40), QPoint(50, 40)));
    EXPECT_EQ(taille(scan->L_sauvtot), QSize(1, 1));
    EXPECT_EQ(taille(scan->L_photo), QSize(1, 1));
}

TEST_F(Decoupe, LaRotationEstCuiteUneSeuleFois) {
    pret(image(300, 200));
    ASSERT_TRUE(bouger(scan->A_angle, 30));
    // The size of the rotated picture is the reference for the rest of the test: a rotation
    // applied a second time would change it.
    const QSize tourne = taille(scan->L_photo);
    ASSERT_TRUE(cocher());
    // The whole picture as shown.
    const QRect r = scan->L_photo->rect();
    // QRect::bottomRight() is (width - 1, height - 1); the added point brings the drag to the far
    // edge, so that the last row and column are selected too.
    ASSERT_TRUE(tirer(r.topLeft(), r.bottomRight() + QPoint(1, 1)));
    EXPECT_EQ(scan->A_angle->value(), 0);
    EXPECT_EQ(scan->E_angle->text(), QStringLiteral("Angle= 0 deg"));
    EXPECT_EQ(taille(scan->L_sauvtot), tourne);
    // Moving another slider makes the photo be computed again from the base. The rotation is now
    // in that base and the angle is back at 0, so the size must hold.
    ASSERT_TRUE(bouger(scan->A_contraste, 200));
    EXPECT_EQ(taille(scan->L_photo), tourne);
}

TEST_F(Decoupe, DecocherSansSelectionRemetLaBase) {
    pret(image(300, 200));
    ASSERT_TRUE(bouger(scan->A_angle, 30));
    const QSize tourne = taille(scan->L_photo);
    const QImage base = scan->L_sauvtot->picture().image();
    ASSERT_TRUE(cocher());
    // The second click unticks the box with nothing selected, which abandons the crop.
    ASSERT_TRUE(cocher());
    EXPECT_EQ(scan->L_sauvtot->picture().image(), base);
    // The base is still unrotated here, so a recomputed photo has the rotated size only if the
    // angle slider still applies.
    ASSERT_TRUE(bouger(scan->A_contraste, 200));
    EXPECT_EQ(taille(scan->L_photo), tourne);
}

TEST_F(Decoupe, AnnulerRendLEtatApresLaPremiereDecoupe) {
    pret(image(600, 400));
    ASSERT_TRUE(bouger(scan->A_contraste, 300));
    ASSERT_TRUE(cocher());
    ASSERT_TRUE(tirer(QPoint(0, 0), QPoint(400, 300)));
    const QSize premiere = taille(scan->L_sauvtot);
    ASSERT_TRUE(cocher());
    ASSERT_TRUE(tirer(QPoint(100, 100), QPoint(200, 200)));
    // Guards the checks that follow: if the second crop had left the size alone, finding the first
    // size after the undo would prove nothing.
    ASSERT_NE(taille(scan->L_sauvtot), premiere);
    ASSERT_TRUE(gestionnaire([&] { QTest::mouseClick(scan->B_annuldecoupe, Qt::LeftButton); }));
    EXPECT_EQ(taille(scan->L_sauvtot), premiere);
    EXPECT_EQ(taille(scan->L_photo), premiere);
    // The slider's correction is applied again on the restored base.
    const Picture base = scan->L_sauvtot->picture();
    // The expected photo is rebuilt from the restored base: contrast 300, then a JPEG round trip
    // at the configured compression, because the displayed picture carries that loss as well.
    const Picture attendu = imagerie::filtre(base, imagerie::Filtre::Contraste, 300);
    EXPECT_EQ(
        scan->L_photo->picture().image(),
        imagerie::decodeJpeg(imagerie::encodeJpeg(attendu, configprog.compression, false)).image());
    EXPECT_FALSE(scan->B_annuldecoupe->isEnabled());
    // The undo also clears the recorded crop width, so no stale selection remains in the shared
    // state.
    EXPECT_EQ(zoneimage.coupel, 0);
}

// A grey scan stays grey through a crop taken back: the base saved before the crop is a grey
// JPEG, so the photo is recorded grey.
TEST_F(Decoupe, AnnulerSurUnScanGrisRendUneImageGrise) {
    pret(image(600, 400, true));
    ASSERT_TRUE(scan->L_photo->picture().gris());
    ASSERT_TRUE(cocher());
    ASSERT_TRUE(tirer(QPoint(10, 10), QPoint(200, 150)));
    ASSERT_TRUE(gestionnaire([&] { QTest::mouseClick(scan->B_annuldecoupe, Qt::LeftButton); }));
    EXPECT_TRUE(scan->L_sauvtot->picture().gris());
    EXPECT_TRUE(scan->L_photo->picture().gris());
    // The control's own grey flag is checked besides the picture's, since the two are held
    // separately.
    EXPECT_NE(scan->L_photo->imggris(), 0);
}

TEST_F(Decoupe, AvecUneReductionBaseEtPhotoGardentLaMemePartie) {
    const Picture p = image(800, 600);
    pret(p, 12000, 9000);
    ASSERT_TRUE(bouger(scan->A_resize, 300)); // ratio 0.5: 400 x 300
    ASSERT_EQ(taille(scan->L_photo), QSize(400, 300));
    ASSERT_EQ(scan->twips(scan->L_photo).size(), QSize(6000, 4500));
    ASSERT_TRUE(cocher());
    // The photo is at half size, so its rectangle (100, 50, 200, 200) is (200, 100, 400, 400) in
    // the full-size base: each value is divided by the ratio 0.5.
    ASSERT_TRUE(tirer(QPoint(100, 50), QPoint(300, 250)));
    EXPECT_EQ(taille(scan->L_photo), QSize(200, 200));
    EXPECT_EQ(scan->L_sauvtot->picture().image(),
              imagerie::decoupe(p, QRect(200, 100, 400, 400)).image());
}

TEST_F(Decoupe, LaCompressionGardeDecoupeEtYeuxRouges) {
    QImage im = image(300, 200).image();
    im.fill(QColor(90, 90, 90));
    for (int y = 50; y < 70; ++y)
        for (int x = 50; x < 70; ++x)
            im.setPixelColor(x, y, QColor(230, 20, 20));
    pret(Picture(im), 4500, 3000); // shown at its size
    ASSERT_TRUE(cocher());
    // The crop starts at (20, 20), which moves the red square from 50..69 to 30..49 in both
    // directions. The point (40, 40) read at the end is therefore inside it.
    ASSERT_TRUE(tirer(QPoint(20, 20), QPoint(220, 170)));
    ASSERT_EQ(taille(scan->L_sauvtot), QSize(200, 150));
    ASSERT_TRUE(gestionnaire([&] { QTest::mouseClick(scan->B_redeye, Qt::LeftButton); }));
    const QPoint oeil = scan->L_photo->rect().topLeft() + QPoint(25, 25);
    ASSERT_TRUE(tirer(oeil, oeil + QPoint(30, 30)));
    ASSERT_TRUE(gestionnaire([&] {
        QTest::mouseClick(scan->B_appry, Qt::LeftButton);
        QTest::mouseClick(scan->B_finry, Qt::LeftButton);
    }));
    // A new compression recomputes the photo. The checks below fail if the crop or the repair
    // existed only in the displayed picture: the size would change, or the red would be back near
    // 230.
    ASSERT_TRUE(bouger(scan->A_compression, 40));
    EXPECT_EQ(taille(scan->L_photo), QSize(200, 150));
    const QColor c = scan->L_photo->picture().image().pixelColor(40, 40);
    EXPECT_LT(c.red(), 60);
}

// --- Zoom ------------------------------------------------------------------------------------

TEST_F(Decoupe, LeZoomDuDixiemeADixFois) {
    pret(image(600, 400), 9000, 6000);
    const QSize ajuste = scan->twips(scan->L_photo).size();
    ASSERT_EQ(ajuste, QSize(9000, 6000));
    // The slider holds the offset from 100 %: -90 shows a tenth, 0 the fitted size and 900 ten
    // times, or 1000 in the control's zoom().
    ASSERT_TRUE(bouger(scan->A_zoom, -90));
    EXPECT_EQ(scan->twips(scan->L_photo).size(), QSize(900, 600));
    EXPECT_NEAR(zoneimage.zoomimage, 0.1, 0.001);
    ASSERT_TRUE(bouger(scan->A_zoom, 900));
    // Larger than the area: the control keeps to it, 180 twips narrower, at ten times.
    EXPECT_EQ(scan->twips(scan->L_photo).size(), QSize(9000 - 180, 6000));
    EXPECT_EQ(scan->L_photo->zoom(), 1000);
    EXPECT_EQ(scan->E_zoom->text(), QStringLiteral("Zoom=  10"));
    // A refit shows the fitted size again, the slider keeping its value.
    ASSERT_TRUE(gestionnaire([&] { scan->taillephoto(); }));
    EXPECT_EQ(scan->twips(scan->L_photo).size(), ajuste);
    EXPECT_EQ(scan->L_photo->zoom(), 100);
    EXPECT_EQ(scan->A_zoom->value(), 900);
    // Unlike the refit above, this button also brings the slider and its label back to neutral.
    ASSERT_TRUE(gestionnaire([&] { QTest::mouseClick(scan->B_initzoom, Qt::LeftButton); }));
    EXPECT_EQ(scan->A_zoom->value(), 0);
    EXPECT_EQ(scan->E_zoom->text(), QStringLiteral("Zoom= 1"));
}

// --- Red-eye ---------------------------------------------------------------------------------

class YeuxRouges : public Decoupe {
protected:
    // Grey with two red eyes, shown at its size at the top left of the control.
    void pretYeux() {
        // The eyes cover x 40..59 and 140..159, both at y 40..59. The area of 3000 x 1500 twips is
        // exactly 200 x 100 pixels, so mouse points and image pixels coincide.
        QImage im(200, 100, QImage::Format_RGB888);
        im.fill(QColor(120, 110, 100));
        for (int y = 40; y < 60; ++y)
            for (int x = 40; x < 60; ++x) {
                im.setPixelColor(x, y, QColor(220, 30, 30));
                im.setPixelColor(x + 100, y, QColor(220, 30, 30));
            }
        pret(Picture(im), 3000, 1500);
    }
    bool ouvrir() {
        return gestionnaire([&] { QTest::mouseClick(scan->B_redeye, Qt::LeftButton); });
    }
    bool appliquer() {
        return gestionnaire([&] { QTest::mouseClick(scan->B_appry, Qt::LeftButton); });
    }
    QColor pixel(int x, int y) const { return scan->L_photo->picture().image().pixelColor(x, y); }
};

TEST_F(YeuxRouges, SansZoneRienNeChange) {
    pretYeux();
    ASSERT_TRUE(ouvrir());
    EXPECT_TRUE(zoneimage.yeuxrouges);
    EXPECT_TRUE(scan->F_couleur->isVisibleTo(scan));
    EXPECT_FALSE(scan->A_contraste->isEnabled());
    // Zoom stays usable while the tool is open, whereas the contrast and resize sliders are locked
    // until it is finished.
    EXPECT_TRUE(scan->A_zoom->isEnabled());
    EXPECT_FALSE(scan->A_resize->isEnabled());
    // The apply button sits at 540 while the tool is open and at 285 once a repair is applied or
    // the tool is closed; later tests check that second position.
    EXPECT_EQ(scan->twips(scan->B_appry).y(), 540);
    const QImage avant = scan->L_photo->picture().image();
    // The answer has to be queued before the click, because the message box opens while the click
    // is being handled.
    dialogues::script().boite(QStringLiteral("ZONE YEUX ROUGES"),
                              QStringLiteral("Sélecter la zone à corriger"), vbOK, {},
                              vbExclamation);
    ASSERT_TRUE(appliquer());
    EXPECT_EQ(scan->L_photo->picture().image(), avant);
    EXPECT_TRUE(scan->F_couleur->isVisibleTo(scan));
    EXPECT_TRUE(scan->B_appry->isEnabled());
}

TEST_F(YeuxRouges, UneZoneTireeVersLeHautEstReparee) {
    pretYeux();
    ASSERT_TRUE(ouvrir());
    const QImage avant = scan->L_photo->picture().image();
    // From below right to above left: negative sizes.
    ASSERT_TRUE(tirer(QPoint(65, 65), QPoint(35, 35)));
    EXPECT_LT(zoneimage.zonel, 0);
    EXPECT_LT(zoneimage.zoneh, 0);
    ASSERT_TRUE(appliquer());
    const QImage apres = scan->L_photo->picture().image();
    // Sliders at 0: black.
    EXPECT_LT(apres.pixelColor(50, 50).red(), 50);
    EXPECT_LT(apres.pixelColor(50, 50).green(), 30);
    // Outside the zone nothing moves, the other eye included.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            // The zone runs from 35 to 64 in both directions. Outside it the comparison is exact,
            // without the margin allowed inside.
            if (!QRect(35, 35, 30, 30).contains(x, y)) {
                ASSERT_EQ(apres.pixel(x, y), avant.pixel(x, y)) << x << "," << y;
            }
        }
    // Applying closes the colour panel and hands over to the undo; another repair requires opening
    // the tool again.
    EXPECT_FALSE(scan->F_couleur->isVisibleTo(scan));
    EXPECT_TRUE(scan->B_redeye->isEnabled());
    EXPECT_TRUE(scan->B_annry->isEnabled());
    EXPECT_FALSE(scan->B_appry->isEnabled());
    EXPECT_EQ(scan->twips(scan->B_appry).y(), 285);
}

TEST_F(YeuxRouges, AnnulerReprendLaSecondeReparationSeulement) {
    pretYeux();
    ASSERT_TRUE(ouvrir());
    glisser(scan->A_rouge, 0);
    glisser(scan->A_vert, 200);
    // The panel's background previews the replacement colour, built from the sliders; blue was not
    // moved and counts as 0.
    EXPECT_EQ(scan->F_couleur->palette().color(QPalette::Window), QColor(0, 200, 0));
    ASSERT_TRUE(tirer(QPoint(35, 35), QPoint(65, 65)));
    ASSERT_TRUE(appliquer());
    EXPECT_GT(pixel(50, 50).green(), 120);
    // The sliders are not touched again, so the green found in the second eye also shows that the
    // chosen colour survives reopening the tool.
    ASSERT_TRUE(ouvrir());
    ASSERT_TRUE(tirer(QPoint(135, 35), QPoint(165, 65)));
    ASSERT_TRUE(appliquer());
    EXPECT_GT(pixel(150, 50).green(), 120);
    ASSERT_TRUE(gestionnaire([&] { QTest::mouseClick(scan->B_annry, Qt::LeftButton); }));
    // The eyes started with green 30 and red 220: green above 120 means the first repair is kept,
    // red above 150 that the second is gone. The undo is then disabled, as it goes back one step.
    EXPECT_GT(pixel(50, 50).green(), 120);
    EXPECT_GT(pixel(150, 50).red(), 150);
    EXPECT_FALSE(scan->B_annry->isEnabled());
}

TEST_F(YeuxRouges, ApresTerminerLesReparationsRestentEtLOutilSeRouvre) {
    pretYeux();
    // Gives the window a pending correction, so that opening the tool has something to freeze into
    // the base.
    ASSERT_TRUE(bouger(scan->A_contraste, 100));
    ASSERT_TRUE(ouvrir());
    // Frozen into the base: the sliders are neutral again.
    EXPECT_EQ(scan->A_contraste->value(), 0);
    ASSERT_TRUE(tirer(QPoint(35, 35), QPoint(65, 65)));
    ASSERT_TRUE(appliquer());
    ASSERT_TRUE(gestionnaire([&] { QTest::mouseClick(scan->B_finry, Qt::LeftButton); }));
    EXPECT_FALSE(zoneimage.yeuxrouges);
    EXPECT_FALSE(scan->L_photo->imgzonepresente());
    EXPECT_TRUE(scan->A_contraste->isEnabled());
    EXPECT_TRUE(scan->A_resize->isEnabled());
    EXPECT_TRUE(scan->B_redeye->isVisibleTo(scan));
    EXPECT_TRUE(scan->B_redeye->isEnabled());
    EXPECT_FALSE(scan->F_couleur->isVisibleTo(scan));
    EXPECT_FALSE(scan->B_finry->isEnabled());
    EXPECT_LT(pixel(50, 50).red(), 60);
    // Forces a new computation from the base after the tool is closed. The limit rises from 60 to
    // 120 to leave room for the intensity change, still far below the eye's original 220.
    ASSERT_TRUE(bouger(scan->A_intensite, 100));
    EXPECT_LT(pixel(50, 50).red(), 120);
    // Resetting all the adjustments must not bring the red back either: the repair belongs to the
    // base, not to the slider settings.
    ASSERT_TRUE(gestionnaire([&] { QTest::mouseClick(scan->B_annulreglagetot, Qt::LeftButton); }));
    EXPECT_LT(pixel(50, 50).red(), 120);
    // Ended without an application, the tool opens again all the same.
    ASSERT_TRUE(ouvrir());
    ASSERT_TRUE(gestionnaire([&] { QTest::mouseClick(scan->B_finry, Qt::LeftButton); }));
    EXPECT_TRUE(scan->B_redeye->isVisibleTo(scan));
    EXPECT_TRUE(scan->B_redeye->isEnabled());
    EXPECT_EQ(scan->twips(scan->B_appry).y(), 285);
}

} // namespace
} // namespace album::test
