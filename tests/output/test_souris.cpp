// The photos on the page with the mouse: edge bands, drags through the bars, the crop and its
// undo, the rotation, another photo made current, a photo taken off the page.

#include "monde_impression.h"

#include "platform/imagerie/imagerie.h"
#include "shared/zoneimage.h"

using namespace album;
using namespace album::test;
using output::Imprim;

namespace {

// Handlers called directly take the slot, the button (1 left, 2 right), the shift state and a
// position in twips. Tests that use QTest go through the control and give pixels, 15 twips each.
class Souris : public MondeImpression {
protected:
    // A photo of w x h pixels whose pixels all differ, so that an undo is checked exactly.
    void fenetreMotif(const QString &titre, int w, int h) {
        QImage im(w, h, QImage::Format_RGB888);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                im.setPixelColor(x, y, QColor((x * 7) % 256, (y * 5) % 256, (x + y) % 256));
        fenetres.push_back({titre, Picture(im)});
    }
    // The page opened with the photos taken; drags counted one page twip per printer twip.
    Imprim *page(int photos = 1) {
        Imprim *f = ouvrir();
        // The window index wraps round, so asking for two photos with a single window open takes
        // the same one twice.
        for (int i = 0; i < photos; ++i)
            cliquer(f->L_affich[i % int(fenetres.size())]);
        // The scale is forced once the photos are in place, and apercu() then lays the controls
        // out again with it. From there a control's width x 15 is the printed width, and a drag of
        // 300 is worth 300 twips on paper.
        f->echimp = 1.0;
        f->apercu();
        return f;
    }
    // The picture has to be read from the current slot, as the others are empty.
    static QImage pixels(const Imprim *f) { return f->L_photo[f->photocour]->picture().image(); }
};

TEST_F(Souris, BandesDesBords) {
    // A band is narrower than 60 twips, or 4 pixels: 59 resizes and 60 moves. On the far side of a
    // width of 1000, 941 resizes and 940 moves. In a corner the left or right edge wins over the
    // top or bottom.
    const struct {
        int x, y;
        const char *mode;
    } cas[] = {{59, 500, "dimgauche"},       {60, 500, "deplac"},   {1000 - 60, 500, "deplac"},
               {1000 - 59, 500, "dimdroit"}, {500, 59, "dimhaut"},  {500, 800 - 59, "dimbas"},
               {10, 10, "dimgauche"},        {990, 790, "dimdroit"}};
    for (const auto &c : cas)
        EXPECT_EQ(output::modepoint(c.x, c.y, 1000, 800), QString::fromLatin1(c.mode))
            << c.x << "," << c.y;

    fenetre(QStringLiteral("FAMILLE1\\PHOTO12"), 600, 400);
    Imprim *f = page();
    f->L_photo_MouseDown(0, 1, 0, 59, 300);
    EXPECT_EQ(f->modesouris, QStringLiteral("dimgauche"));
    // The resize pointer is set on the photo itself, while the one for moving is read from the
    // window.
    EXPECT_EQ(f->L_photo[0]->cursor().shape(), Qt::SizeHorCursor);
    f->L_photo_MouseUp(0, 1, 0, 59, 300);
    // Releasing the button must clear the mode, or later moves would go on dragging.
    EXPECT_EQ(f->modesouris, QString());
    f->L_photo_MouseDown(0, 1, 0, 60, 300);
    EXPECT_EQ(f->modesouris, QStringLiteral("deplac"));
    EXPECT_EQ(f->cursor().shape(), Qt::SizeAllCursor);
    f->L_photo_MouseUp(0, 1, 0, 60, 300);
    EXPECT_EQ(f->L_photo[0]->cursor().shape(), Qt::BitmapCursor) << "le pointeur de la fenêtre";
}

TEST_F(Souris, GlissementsEnTwipsImprimante) {
    fenetre(QStringLiteral("FAMILLE1\\PHOTO12"), 600, 400);
    Imprim *f = page();
    f->A_format->setValue(3000); // width-limited, 3000 x 2000
    const int h0 = f->A_margeH->value(), v0 = f->A_margeV->value();
    f->L_photo_MouseDown(0, 1, 0, 500, 500);
    f->L_photo_MouseMove(0, 1, 0, 515, 500);
    // A move of 15 twips, one pixel, is ignored so that a plain click does not shift the photo.
    // The distance is still counted from the press: at 516 the margin gains the full 16, not 1.
    EXPECT_EQ(f->A_margeH->value(), h0) << "15 ne change rien";
    f->L_photo_MouseMove(0, 1, 0, 516, 500);
    EXPECT_EQ(f->A_margeH->value(), h0 + 16);
    EXPECT_EQ(f->A_margeV->value(), v0);
    f->L_photo_MouseUp(0, 1, 0, 516, 500);
    // The right edge 300 further: the width-limited size grows by 300.
    const int largeur = f->L_photo[0]->width() * 15;
    // 10 twips inside the right edge is well within the band of 60.
    f->L_photo_MouseDown(0, 1, 0, largeur - 10, 500);
    EXPECT_EQ(f->modesouris, QStringLiteral("dimdroit"));
    f->L_photo_MouseMove(0, 1, 0, largeur - 10 + 300, 500);
    EXPECT_EQ(f->A_format->value(), 3300);
    // While resizing, the starting point follows the pointer, so that the next move adds just its
    // own distance.
    EXPECT_EQ(zoneimage.debx, largeur - 10 + 300);
    f->L_photo_MouseUp(0, 1, 0, largeur + 290, 500);
    // A vertical drag of the bottom edge resizes too (rapport 1.5: 150 down is 225 wider).
    const int hauteur = f->L_photo[0]->height() * 15;
    f->L_photo_MouseDown(0, 1, 0, 500, hauteur - 10);
    EXPECT_EQ(f->modesouris, QStringLiteral("dimbas"));
    f->L_photo_MouseMove(0, 1, 0, 500, hauteur + 140);
    // The size value is the width, so 150 down counts as 150 x 1.5 = 225, and 3300 + 225 = 3525.
    EXPECT_EQ(f->A_format->value(), 3525);
    f->L_photo_MouseUp(0, 1, 0, 500, hauteur + 140);
    // The right mouse button drags nothing.
    f->L_photo_MouseDown(0, 2, 0, 500, 500);
    // The right press has no release here, since releasing it would take the photo off the page.
    f->L_photo_MouseMove(0, 2, 0, 900, 500);
    EXPECT_EQ(f->A_margeH->value(), h0 + 16);
}

TEST_F(Souris, BordsDUnePhotoLimiteeEnHauteur) {
    // A landscape sheet whose printable area is more than 1.5 times wider than high: a photo
    // of ratio 1.5 is limited by its height, the size value being its height.
    imprimantes[0].orientation = vbPRORLandscape;
    // An A4 sheet on its side with edges of 258 leaves 16292 x 11360, a ratio of 1.43, which is
    // still limited by the width. Edges of 2000 taken from the short side leave 16292 x 7876, a
    // ratio of 2.07.
    imprimantes[0].bords = QMarginsF(2000, 258, 2000, 258);
    fenetre(QStringLiteral("FAMILLE1\\PHOTO12"), 600, 400);
    Imprim *f = page();
    // The figures below hold for a height-limited photo, so the test stops here if the sheet does
    // not give one.
    ASSERT_FALSE(f->largeurlimitee());
    f->A_format->setValue(3000);
    const int v0 = f->A_margeV->value();
    const int largeur = f->L_photo[0]->width() * 15;
    f->L_photo_MouseDown(0, 1, 0, largeur - 5, 400);
    f->L_photo_MouseMove(0, 1, 0, largeur + 295, 400);
    // The size is now the height, so a pull on the side is divided by the ratio: 300 / 1.5 = 200.
    EXPECT_EQ(f->A_format->value(), 3200) << "+300 en largeur: +200 en hauteur";
    f->L_photo_MouseUp(0, 1, 0, largeur + 295, 400);
    f->L_photo_MouseDown(0, 1, 0, 400, 10);
    EXPECT_EQ(f->modesouris, QStringLiteral("dimhaut"));
    f->L_photo_MouseMove(0, 1, 0, 400, 110);
    // Pulling the top edge down by 100 moves the top margin by 100 and takes the same from the
    // height, which leaves the bottom edge where it was.
    EXPECT_EQ(f->A_margeV->value(), v0 + 100);
    EXPECT_EQ(f->A_format->value(), 3100);
    f->L_photo_MouseUp(0, 1, 0, 400, 110);
    // A size leaving its range: only the position moves.
    f->A_format->setValue(20);
    f->L_photo_MouseDown(0, 1, 0, 400, 10);
    f->L_photo_MouseMove(0, 1, 0, 400, 110);
    // Taking 100 from a height of 20 would give -80, so the size is left alone. The margin still
    // moves, by this 100 on top of the 100 of the earlier drag.
    EXPECT_EQ(f->A_margeV->value(), v0 + 200);
    EXPECT_EQ(f->A_format->value(), 20);
}

TEST_F(Souris, DecoupeParLaSourisEtAnnuler) {
    fenetreMotif(QStringLiteral("FAMILLE1\\PHOTO12"), 300, 200);
    Imprim *f = page();
    // This copy keeps the pixels from before the crop, to be compared exactly after the undo.
    const QImage avant = pixels(f);
    cliquer(f->C_decoupe);
    ASSERT_TRUE(f->C_decoupe->isChecked());
    // The size is locked while cropping, since the band is measured on the photo as displayed.
    EXPECT_FALSE(f->A_format->isEnabled());
    output::Vignette *l = f->L_photo[0];
    // A band drawn from right to left, with the user's mouse.
    const QPoint debut(l->width() * 3 / 4, l->height() / 4),
        fin(l->width() / 4, l->height() * 3 / 4);
    QTest::mousePress(l, Qt::LeftButton, {}, debut);
    bouger(l, fin, Qt::LeftButton);
    EXPECT_TRUE(f->modedecoupe);
    // The band runs from pixel 225 back to 75, and its left side must be the smaller one, 75 x 15
    // = 1125. The field recty2 carries the width: 150 x 15 = 2250.
    EXPECT_EQ(zoneimage.rectl, fin.x() * 15);
    EXPECT_EQ(zoneimage.recty2, (debut.x() - fin.x()) * 15) << "largeur positive";
    QTest::mouseRelease(l, Qt::LeftButton, {}, fin);
    // Crop mode ends by itself after one crop, so the next drag moves or resizes again.
    EXPECT_FALSE(f->C_decoupe->isChecked());
    EXPECT_TRUE(f->B_annuldecoupe->isEnabled());
    EXPECT_TRUE(f->decoupefaite);
    const QSize coupee = f->pixelscourants();
    EXPECT_NEAR(coupee.width(), 150, 3);
    EXPECT_NEAR(coupee.height(), 100, 3);
    // The working file must follow the crop, because it is what brings the photo back after
    // another one has been current.
    EXPECT_EQ(imagerie::charge(fichier(0)).image.largeur(), coupee.width()) << "fichier de travail";
    EXPECT_EQ(f->L_miniat[0]->picture().largeur(), 140) << "miniature de la photo coupée";
    EXPECT_EQ(f->A_margeH->value(), f->A_margeH->minimum());
    // A cropped photo starts again at 15 twips per pixel with the margin at its minimum, as a
    // newly taken one does.
    EXPECT_EQ(f->A_format->value(), coupee.width() * 15);
    cliquer(f->B_annuldecoupe);
    EXPECT_EQ(pixels(f), avant);
    EXPECT_FALSE(f->B_annuldecoupe->isEnabled());
    // The undo restores the file as well as the screen, and the exact match requires a file format
    // without loss.
    EXPECT_EQ(imagerie::charge(fichier(0)).image.image(), avant);
}

TEST_F(Souris, ClicSansGlisserCoupeUnPixel) {
    fenetreMotif(QStringLiteral("FAMILLE1\\PHOTO12"), 300, 200);
    Imprim *f = page();
    const QImage avant = pixels(f);
    f->C_decoupe->setChecked(true);
    f->L_photo_MouseDown(0, 1, 0, 300, 300);
    f->L_photo_MouseUp(0, 1, 0, 300, 300);
    // Press and release at the same point give a band with no width or height; the crop is held to
    // at least one pixel, so no empty picture results.
    EXPECT_EQ(f->pixelscourants(), QSize(1, 1));
    f->B_annuldecoupe_Click();
    EXPECT_EQ(pixels(f), avant);
}

TEST_F(Souris, RelachementAilleursNeCoupeRien) {
    fenetreMotif(QStringLiteral("FAMILLE1\\PHOTO12"), 300, 200);
    Imprim *f = page(2);
    ASSERT_EQ(f->photocour, 1);
    f->C_decoupe->setChecked(true);
    // Pressed on the other photo, released on the current one.
    f->L_photo_MouseDown(0, 1, 0, 100, 100);
    // A crop needs press and release on the same photo. Here the release falls on the current
    // photo, which would otherwise be cut with a band begun elsewhere.
    f->L_photo_MouseUp(1, 1, 0, 900, 900);
    EXPECT_EQ(f->pixelscourants(), QSize(300, 200));
    // The right button.
    f->L_photo_MouseDown(1, 2, 0, 100, 100);
    f->L_photo_MouseUp(1, 2, 0, 900, 900);
    EXPECT_EQ(f->pixelscourants(), QSize(300, 200));
    EXPECT_FALSE(f->decoupefaite);
}

TEST_F(Souris, QuatreRotations) {
    fenetreMotif(QStringLiteral("FAMILLE1\\PHOTO12"), 300, 200);
    Imprim *f = page();
    const QImage avant = pixels(f);
    // The margin is moved away from its minimum first, so that its return there after the rotation
    // can be seen.
    f->A_margeH->setValue(f->A_margeH->value() + 500);
    cliquer(f->B_rotation);
    EXPECT_EQ(f->pixelscourants(), QSize(200, 300));
    EXPECT_EQ(f->A_margeH->value(), f->A_margeH->minimum());
    // Turned to 200 x 300, the photo has a ratio of 0.667, below the usable area's 11360 / 16292 =
    // 0.697. The height limits it now, and the size value changes meaning: 300 x 15 = 4500 is a
    // height.
    EXPECT_EQ(f->A_format->value(), 300 * 15) << "hauteur nominale";
    EXPECT_EQ(imagerie::charge(fichier(0)).image.largeur(), 200);
    for (int i = 0; i < 3; ++i)
        f->B_rotation_Click();
    // Four quarter turns bring every pixel back to its place, so a rotation may neither resample
    // nor lose an edge row.
    EXPECT_EQ(pixels(f), avant);
}

TEST_F(Souris, ClicGaucheSurUneAutrePhoto) {
    fenetre(QStringLiteral("FAMILLE1\\PHOTO12"), 600, 400);
    fenetre(QStringLiteral("FAMILLE1\\PHOTO13"), 300, 200);
    Imprim *f = page(2);
    ASSERT_EQ(f->photocour, 1);
    f->A_format->setValue(2000);
    f->A_margeH->setValue(1500);
    f->L_photo_MouseDown(0, 1, 0, 100, 100);
    f->L_photo_MouseUp(0, 1, 0, 100, 100);
    EXPECT_EQ(f->photocour, 0);
    // Leaving slot 1 writes its bars to its row, the size in column 20 and the left margin in
    // column 18, before the values of slot 0 take over.
    EXPECT_EQ(f->tabimp(1, 20), 2000);
    EXPECT_EQ(f->tabimp(1, 18), 1500);
    EXPECT_EQ(f->A_format->value(), 9000);
    EXPECT_EQ(f->pixelscourants(), QSize(600, 400));
    EXPECT_TRUE(f->L_photo[1]->picture().vide());
    // The undo belongs to the photo that was current, so it is not offered after a change of
    // photo.
    EXPECT_FALSE(f->B_annuldecoupe->isEnabled());
    // Back to slot 1: its stored size and place.
    f->L_photo_MouseUp(1, 1, 0, 10, 10);
    // The release alone is enough to change photo, and the values come back from the row and not
    // from the nominal 300 x 15 = 4500.
    EXPECT_EQ(f->A_format->value(), 2000);
    EXPECT_EQ(f->A_margeH->value(), 1500);
}

TEST_F(Souris, ClicDroitSurLaSeulePhoto) {
    fenetre(QStringLiteral("FAMILLE1\\PHOTO12"), 600, 400);
    Imprim *f = page();
    f->L_photo_MouseDown(0, 2, 0, 100, 100);
    // The photo is taken off at the release. Being the last one, it leaves the page as it was at
    // opening, with bare labels and disabled controls.
    f->L_photo_MouseUp(0, 2, 0, 100, 100);
    EXPECT_EQ(f->nbimp, 0);
    EXPECT_EQ(f->tabimp(0, 16), 0);
    EXPECT_FALSE(QFile::exists(fichier(0)));
    EXPECT_TRUE(f->L_photo[0]->isHidden());
    EXPECT_TRUE(f->L_miniat[0]->isHidden());
    EXPECT_EQ(f->E_format->text(), QStringLiteral("Format"));
    EXPECT_EQ(f->E_margeH->text(), QStringLiteral("Gauche"));
    EXPECT_TRUE(f->E_nominal->text().isEmpty());
    EXPECT_FALSE(f->A_format->isEnabled());
    EXPECT_FALSE(f->B_imprim->isEnabled());
}

TEST_F(Souris, ClicDroitApresImpressionGardeLaPhotoCourante) {
    fenetreMotif(QStringLiteral("FAMILLE1\\PHOTO12"), 300, 200);
    // Both slots come from the one window, and slot 1 is current, so the right click further down
    // falls on a photo that is not.
    Imprim *f = page(2);
    f->C_decoupe->setChecked(true);
    f->L_photo_MouseDown(1, 1, 0, 0, 0);
    f->L_photo_MouseMove(1, 1, 0, 1500, 1500);
    f->L_photo_MouseUp(1, 1, 0, 1500, 1500);
    const QSize coupee = f->pixelscourants();
    // At a scale of 1 the photo is displayed pixel for pixel, so a band of 1500 twips cuts 1500 /
    // 15 = 100 pixels.
    ASSERT_EQ(coupee, QSize(100, 100));
    f->A_format->setValue(1200);
    f->A_margeH->setValue(2000);
    dialogues::script().boite(QStringLiteral("IMPRIMANTE"), {}, vbYes);
    // Printing needs the picture of slot 0 too, although its control is empty. Running it first
    // checks that the current photo's crop and bars survive both the print run and the removal
    // that follows.
    f->B_imprim_Click();
    f->L_photo_MouseDown(0, 2, 0, 10, 10);
    f->L_photo_MouseUp(0, 2, 0, 10, 10);
    EXPECT_EQ(f->nbimp, 1);
    EXPECT_EQ(f->photocour, 1);
    EXPECT_EQ(f->pixelscourants(), coupee);
    EXPECT_EQ(f->A_format->value(), 1200);
    EXPECT_EQ(f->A_margeH->value(), 2000);
    EXPECT_TRUE(f->A_format->isEnabled());
}

TEST_F(Souris, ClicDroitSignaleLaPhotoCouranteNonEnregistree) {
    fenetre(QStringLiteral("FAMILLE1\\PHOTO12"), 600, 400);
    fenetre(QStringLiteral("FAMILLE1\\PHOTO13"), 300, 200);
    Imprim *f = page(2);
    ASSERT_EQ(f->photocour, 1);
    // The current photo's working file cannot be written: a folder stands in its place.
    ASSERT_TRUE(QFile::remove(fichier(1)));
    // A folder of the same name makes the write fail without relying on access rights.
    ASSERT_TRUE(QDir().mkpath(fichier(1)));
    dialogues::script().boite(QStringLiteral("IMPRESSION"),
                              QStringLiteral("La photo n'a pas pu être enregistrée."), vbOK);
    // Removing slot 0 first saves the current photo, slot 1, and that save is the one that fails
    // and brings up the message.
    f->L_photo_MouseDown(0, 2, 0, 10, 10);
    f->L_photo_MouseUp(0, 2, 0, 10, 10);
    // The failed save does not stop the removal: slot 0 goes and slot 1 stays current.
    EXPECT_EQ(f->nbimp, 1);
    EXPECT_EQ(f->photocour, 1);
    EXPECT_EQ(f->pixelscourants(), QSize(300, 200)); // still shown, for another try
}

} // namespace
