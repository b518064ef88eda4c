// The resize and compression sliders on a picture ready in the window, and the image
// information box.
#include "monde_scanner.h"

#include <QTest>

namespace album::test {
namespace {

// Loads and shows the scanner window with no picture in it. Each test that needs one calls
// `preparer` itself, so a test that leaves the call out sees the window as it is before a picture
// is ready.
class Redim : public MondeScanner {
protected:
    void SetUp() override {
        MondeScanner::SetUp();
        charger();
        scan->Show();
    }
    // Reads the pixels of the picture held by `L_photo`, not the size of the widget that displays
    // it, so the result does not depend on how the picture is fitted in the window.
    QSize taillePhoto() const {
        return {scan->L_photo->picture().largeur(), scan->L_photo->picture().hauteur()};
    }
};

// The shorter side, 60, is below the slider's minimum of 100, so the range closes to 100..100. The
// ratio must stay 1.0 there: taking 100 / 60 from the slider's value would enlarge the picture.
TEST_F(Redim, UnePetiteImageNePeutEtreReduite) {
    preparer(image(90, 60));
    EXPECT_EQ(scan->A_resize->maximum(), 100);
    EXPECT_EQ(scan->A_resize->minimum(), 100);
    EXPECT_EQ(scan->A_resize->value(), 100);
    EXPECT_TRUE(scan->A_resize->isEnabled());
    EXPECT_DOUBLE_EQ(scan->rapportredim, 1.0);
}

// The slider's value is the shorter side in pixels. Here 1000 out of 2000 gives 0.5 and 1500 x
// 1000. Then 1500 is taken against the original 2000, which gives 2250 x 1500; applied to the
// picture already reduced, the same 0.75 would give 1125 x 750.
TEST_F(Redim, LeCurseurDonneLeCotePlusCourtSansCumulerLesRapports) {
    preparer(image(3000, 2000));
    EXPECT_EQ(scan->A_resize->maximum(), 2000);
    EXPECT_EQ(scan->A_resize->minimum(), 100);
    EXPECT_EQ(scan->A_resize->singleStep(), 200);
    EXPECT_EQ(scan->A_resize->pageStep(), 200);
    EXPECT_EQ(scan->E_resize->text(), QStringLiteral("3000x2000 pixels"));
    ASSERT_TRUE(gestionnaire([&] { glisser(scan->A_resize, 1000); }));
    EXPECT_DOUBLE_EQ(scan->rapportredim, 0.5);
    EXPECT_EQ(taillePhoto(), QSize(1500, 1000));
    EXPECT_EQ(scan->E_resize->text(), QStringLiteral("1500x1000 pixels"));
    ASSERT_TRUE(gestionnaire([&] { glisser(scan->A_resize, 1500); }));
    EXPECT_EQ(taillePhoto(), QSize(2250, 1500));
    // The partial picture follows, and the next correction rebuilds from the base.
    EXPECT_EQ(scan->L_sauvder->picture().largeur(), 2250);
    // While its flag is set, a slider applies only its own operation to the partial picture. All
    // three must be down after a resize, or the next correction would skip the rebuild.
    EXPECT_FALSE(fenphotos.flagcont || fenphotos.flagint || fenphotos.flagangle);
    EXPECT_FALSE(pointeurEstSablier());
}

// In a portrait picture the shorter side is the width, so 1000 out of 2000 is 50 % and the height
// follows as 1500. The caption is worked out from the thumb's position alone, before any pixel
// changes.
TEST_F(Redim, PendantLeGlisserLaLegendeSuitLePouce) {
    preparer(image(2000, 3000));
    scan->A_resize->setSliderDown(true);
    scan->A_resize->setSliderPosition(1000);
    EXPECT_EQ(scan->E_resize->text(), QStringLiteral("50 % 1000 x 1500 pixels  "));
    // Nothing is rebuilt while the thumb is held.
    EXPECT_EQ(taillePhoto(), QSize(2000, 3000));
    // Letting the thumb go is what starts the rebuild, at the last position it was given.
    scan->A_resize->setSliderDown(false);
    EXPECT_EQ(taillePhoto(), QSize(1000, 1500));
}

TEST_F(Redim, LaCompressionReconstruitAuNouveauFacteurSansRedimensionner) {
    preparer(image(640, 480));
    ASSERT_TRUE(gestionnaire([&] { glisser(scan->A_compression, 60); }));
    EXPECT_EQ(configprog.compression, 60);
    EXPECT_EQ(taillePhoto(), QSize(640, 480));
    const qint64 taille = env.lire(env.dossierProg() + QStringLiteral("/tailcomp.jpg")).size();
    // The expected size comes from encoding `L_initial` directly at 60, so the new factor must act
    // on the picture as it came in and not on one already decoded from an earlier save.
    EXPECT_EQ(taille, imagerie::encodeJpeg(scan->L_initial->picture(), 60, false).size());
    // The caption rounds to the nearest Ko instead of cutting off: 1536 bytes, or 1.5 Ko, would
    // read 2.
    EXPECT_EQ(scan->E_compression->text(), QStringLiteral("Compress  60: ") +
                                               QString::number(qRound64(taille / 1024.0)) +
                                               QStringLiteral(" Ko"));
    // While dragged: the factor only.
    scan->A_compression->setSliderDown(true);
    scan->A_compression->setSliderPosition(75);
    EXPECT_EQ(scan->E_compression->text(), QStringLiteral("Compress=75"));
    scan->A_compression->setSliderDown(false);
    EXPECT_EQ(configprog.compression, 75);
    // With a reduction in force the rebuild reduces the picture as it came in.
    ASSERT_TRUE(gestionnaire([&] { glisser(scan->A_resize, 240); }));
    // The slider at 240 out of 480 halves the picture to 320 x 240. Changing the factor afterwards
    // must keep that size; reducing the displayed picture once more would give 160 x 120.
    ASSERT_TRUE(gestionnaire([&] { glisser(scan->A_compression, 90); }));
    EXPECT_EQ(taillePhoto(), QSize(320, 240));
}

// Before the picture is ready the sliders only record their values.
TEST_F(Redim, SansImagePreteLesCurseursNeReconstruisentRien) {
    ASSERT_TRUE(gestionnaire([&] { glisser(scan->A_compression, 30); }));
    EXPECT_EQ(configprog.compression, 30);
    EXPECT_TRUE(scan->L_photo->picture().vide());
    // With nothing to rebuild, the handler must still leave the normal pointer behind it.
    EXPECT_FALSE(pointeurEstSablier());
}

TEST_F(Redim, InfoDonneLesDouzeLignes) {
    preparer(image(1600, 1200));
    ASSERT_TRUE(gestionnaire([&] { glisser(scan->A_compression, 38); }));
    // The answer to the box is scripted before the click because the handler opens the box during
    // that click. The text it was given is read back from the script afterwards.
    dialogues::script().boite(QStringLiteral("INFO IMAGE"), {}, vbOK, {}, vbOKOnly);
    ASSERT_TRUE(gestionnaire([&] { QTest::mouseClick(scan->B_info, Qt::LeftButton); }));
    ASSERT_EQ(dialogues::script().boites().size(), 1u);
    // The lines are separated by a carriage return alone. Blank lines count among the twelve,
    // which is why the indices below skip some of them.
    const QStringList l = dialogues::script().boites()[0].texte.split(QLatin1Char('\r'));
    ASSERT_EQ(l.size(), 12);
    const qint64 fichier = scan->L_photo->imgtaillefich();
    EXPECT_EQ(l[0], QStringLiteral("Compression  38: ") +
                        QString::number(qRound64(fichier / 1024.0)) + QStringLiteral(" Ko"));
    EXPECT_EQ(l[1], QStringLiteral("Redim 100 %:  1600x1200"));
    EXPECT_EQ(l[2], QString());
    EXPECT_EQ(l[3], QStringLiteral("Largeur: 1600 pixels"));
    EXPECT_EQ(l[4], QStringLiteral("Hauteur: 1200 pixels"));
    EXPECT_EQ(l[5], QStringLiteral("Couleur"));
    // A colour picture counts three bytes per pixel: 1600 x 1200 x 3 = 5760000.
    EXPECT_EQ(l[7], QStringLiteral("Mémoire :") +
                        vb::Format(5760000, QStringLiteral("### ### ###")) +
                        QStringLiteral(" octets"));
    EXPECT_TRUE(l[7].contains(QStringLiteral("5 760 000")));
    EXPECT_EQ(l[9], QStringLiteral("Disque:") +
                        vb::Format(double(fichier), QStringLiteral("### ### ### ### ")) +
                        QStringLiteral(" octets"));
    // The rate is the size in memory over the size of the file. The conversion to double comes
    // before the division, so the decimal is not lost.
    EXPECT_EQ(l[11], QStringLiteral("Taux de compression:") +
                         vb::Format(double(scan->L_photo->imgtaillemem()) / fichier,
                                    QStringLiteral("###.0 ")));
}

// A grey picture counts one byte per pixel, so 100 x 80 gives 8000 where a colour one would give
// 24000.
TEST_F(Redim, InfoDUneImageGrise) {
    preparer(image(100, 80, true));
    dialogues::script().boite(QStringLiteral("INFO IMAGE"), QStringLiteral("Monochrome"), vbOK);
    ASSERT_TRUE(gestionnaire([&] { scan->B_info_Click(); }));
    EXPECT_TRUE(dialogues::script().boites()[0].texte.contains(
        QStringLiteral("Mémoire :") + vb::Format(8000, QStringLiteral("### ### ###"))));
}

} // namespace
} // namespace album::test
