// The wedding photo windows and panel: the photo from the viewer's source, the comment marks,
// INITIALISATION from the source, the slideshow step, IMPRESSION with the copy on C:, and the
// red-eye marking on the current window.
#include "visu_mariage_essai.h"

#include "shared/zoneimage.h"
#include "viewer/controles.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScrollBar>

namespace album::test {
namespace {

// Drives the wedding photo windows through simulated clicks and checks what the viewer shows and
// keeps in its shared state. The helpers build an album, open the photo form on it, and can place
// a second copy on C: with another size, so that the picture's width tells which source was read.
// Tests then tick cases, press a button and look at fenphotos, choixvisu, inivisu and zoneimage,
// which the forms share. Message boxes are scripted before the click that raises them. A last test
// loads the text form and checks the backup setting it reads from the ini file.
class FenetresMariage : public MondeVisuMariage {
protected:
    // The album with photos 1 to n; photo 1 of mariag01 has both comments.
    mariage::PhotoMariage *ouvrir(int n) {
        // "photo1" to "photoN": photo1 is listed first, photo2 second (up to 9 photos).
        QList<PhotoMar> ps = photos(n);
        for (int i = 0; i < n; ++i)
            ps[i].fichier = QStringLiteral("photo%1").arg(i + 1);
        // Needs n of at least 1. The captions ending in "(T)  (A)" in the tests below rest on
        // these two flags.
        ps[0].texte = ps[0].audio = true;
        albumDisqueDur(ps);
        return ouvrirJusquaPhoto();
    }
    // The copy on C: holding photo `rel` at another size than the album's.
    void copieSurC(const QString &rel, int l, int h) {
        // `rel` comes with its folder and without extension, such as mariag01\photo1, since ".jpg"
        // is added here.
        poser(modele(l, h, false), "C:\\MARIAGE1\\photos\\" + rel + ".jpg");
    }
    static void glisser(ImageControl *c, QPoint de, QPoint a) {
        QTest::mousePress(c, Qt::LeftButton, Qt::NoModifier, de);
        // A move has no button of its own, hence NoButton, and carries the held left button in the
        // next argument; without that it would read as a hover and not a drag.
        QMouseEvent m(QEvent::MouseMove, a, c->mapToGlobal(a), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
        // sendEvent delivers at once, so the move is handled before the release that follows.
        QApplication::sendEvent(c, &m);
        QTest::mouseRelease(c, Qt::LeftButton, Qt::NoModifier, a);
    }
    static QRect zone() {
        // zonel and zoneh turn negative when the drag goes left or up; normalising lets drags in
        // opposite directions be compared.
        return imagerie::rectangleNormalise(zoneimage.zonex, zoneimage.zoney, zoneimage.zonel,
                                            zoneimage.zoneh);
    }
};

TEST_F(FenetresMariage, TitreAvecLesDeuxCommentairesEtSource) {
    auto *p = ouvrir(3);
    ASSERT_NE(p, nullptr);
    copieSurC("mariag01\\photo1", 120, 80);
    cliquerCase(0);
    cliquer(p->B_mosaique);
    auto *f = viewer::photoFenetre(0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), QStringLiteral("MARIAG01\\PHOTO1  (T)  (A)"));
    EXPECT_EQ(f->L_photo->picture().largeur(), 300); // the album folder's
    ASSERT_TRUE(gestionnaire([] { viewer::fermaffich(); }));
    // The copy is there at the next start of the viewer; "Disque" reads it.
    formes::toutDecharger();
    // The forms behind `p` and `f` have been unloaded, so from here the new form is reached
    // through photo() and `f` is fetched again.
    ASSERT_NE(ouvrirJusquaPhoto(), nullptr);
    cliquer(photo()->O_disque);
    cliquerCase(0);
    cliquer(photo()->B_mosaique);
    f = viewer::photoFenetre(0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->L_photo->picture().largeur(), 120);
}

TEST_F(FenetresMariage, InitialisationDepuisLaSourceDuMoment) {
    auto *p = ouvrir(2);
    ASSERT_NE(p, nullptr);
    copieSurC("mariag02\\photo2", 160, 90);
    cliquerCase(1);
    cliquer(p->B_mosaique);
    auto *f = viewer::photoFenetre(0);
    auto *c = viewer::panneau();
    ASSERT_NE(f, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(f->L_photo->picture().largeur(), 300);
    const auto geom = fenphotos.geomfen[0];
    // Position, size and three sliders leave their starting values, so that the checks after
    // B_init can tell a real reset from untouched settings.
    f->deplacer(600, 450, 3000, 2400);
    c->A_intensite->setValue(20);
    c->A_angle->setValue(5);
    c->A_zoom->setValue(30);
    // The window still holds the 300-wide album picture; a width of 160 after the click shows that
    // the source is looked up again at that moment.
    inivisu.sourcephotos = QStringLiteral("disque"); // chosen in PHOTO since
    cliquer(c->B_init);
    EXPECT_EQ(f->L_photo->picture().largeur(), 160);
    for (QScrollBar *a :
         {c->A_intensite, c->A_contraste, c->A_nettete, c->A_saturation, c->A_angle, c->A_zoom})
        EXPECT_EQ(a->value(), 0) << a->objectName().toStdString();
    // Gamma goes back to the configured value, unlike the six sliders above, which return to 0.
    EXPECT_EQ(c->A_gamma->value(), configprog.gamma);
    EXPECT_FALSE(c->B_initreglage->isEnabled());
    EXPECT_FALSE(c->B_initangle->isEnabled());
    // geomfen holds left, top, height, width in that order, so index 2 goes with the height. The
    // margin of 15 is one pixel, at the 15 units per pixel used in the red-eye test.
    EXPECT_NEAR(f->gauche(), geom[0], 15);
    EXPECT_NEAR(f->haut(), geom[1], 15);
    EXPECT_NEAR(f->hauteur(), geom[2], 15);
    EXPECT_NEAR(f->largeur(), geom[3], 15);
}

// A photo missing from the source: an empty picture, a message, the window usable.
TEST_F(FenetresMariage, PhotoIllisibleFenetreVide) {
    auto *p = ouvrir(2);
    ASSERT_NE(p, nullptr);
    // Removed once the album is built, so the photo is still listed and can be ticked, but its
    // file cannot be read.
    QFile::remove(env.chemin("D:\\MARIAGE\\photos\\mariag02\\photo2.jpg"));
    cliquerCase(1);
    script().boite("PHOTO ILLISIBLE", "photo2.jpg n'a pas pu être lue.", vbOK);
    cliquer(p->B_mosaique);
    auto *f = viewer::photoFenetre(0);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->L_photo->picture().vide());
    EXPECT_FALSE(fin::termine());
}

TEST_F(FenetresMariage, DiaporamaBoucleEtPrefixe) {
    auto *p = ouvrir(12);
    ASSERT_NE(p, nullptr);
    cliquerCase(11);
    cliquer(p->B_diapo);
    // Cases count from 0 and rangphoto from 1: case 11 is photo 12.
    EXPECT_EQ(choixvisu.rangphoto, 12);
    EXPECT_EQ(formes::forme("AFFICH")->Caption(),
              QStringLiteral("[12/12] Mariage de Lulu et Jojo Tartempion"));
    auto *c = viewer::panneau();
    ASSERT_NE(c, nullptr);
    c->sensdiapo = QStringLiteral("av");
    // "av" steps forward: from 12, the last photo, it wraps to 1. "ar" below steps back from 1 to
    // 12.
    ASSERT_TRUE(gestionnaire([] { mariage::changdiapo(); }));
    EXPECT_EQ(choixvisu.rangphoto, 1);
    EXPECT_EQ(fenphotos.imagefen[0], QStringLiteral("mariag01\\photo1.jpg"));
    EXPECT_EQ(viewer::photoFenetre(0)->Caption(), QStringLiteral("MARIAG01\\PHOTO1  (T)  (A)"));
    c->sensdiapo = QStringLiteral("ar");
    ASSERT_TRUE(gestionnaire([] { mariage::changdiapo(); }));
    EXPECT_EQ(choixvisu.rangphoto, 12);
    c->sensdiapo = QStringLiteral("av");
    // Three steps forward from 12 pass through 1 and 2 and end on 3.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(gestionnaire([] { mariage::changdiapo(); }));
    EXPECT_EQ(choixvisu.rangphoto, 3);
    EXPECT_EQ(formes::forme("AFFICH")->Caption(),
              QStringLiteral("[3/12] Mariage de Lulu et Jojo Tartempion"));
    // The slideshow changes the photo inside its one window and opens no others.
    EXPECT_EQ(fenphotos.nbfen, 1);
}

TEST_F(FenetresMariage, ImpressionDemandeAvecLaCopie) {
    auto *p = ouvrir(2);
    ASSERT_NE(p, nullptr);
    cliquerCase(0);
    cliquer(p->B_mosaique);
    auto *c = viewer::panneau();
    ASSERT_NE(c, nullptr);
    // Set after the window opened: the print button goes by the source at the time of the click.
    inivisu.sourcephotos = QStringLiteral("disque");
    script().boite("QUALITE D'IMPRESSION",
                   "Vous aller imprimer les photos copiées sur le disque C:\rL'impression serait "
                   "de meilleure qualité avec les photos du CDRom\rContinuer ?",
                   vbNo, {}, vbYesNo + vbQuestion);
    cliquer(c->B_imprim);
    // The scripted answer is vbNo, which must stop the print form from loading.
    EXPECT_FALSE(formes::chargee("IMPRIM"));
    inivisu.sourcephotos = QStringLiteral("cdrom");
    // With the CD-ROM as source no question is scripted, and the form loads directly.
    cliquer(c->B_imprim);
    EXPECT_TRUE(formes::chargee("IMPRIM"));
}

TEST_F(FenetresMariage, YeuxRougesSurLaFenetreCourante) {
    auto *p = ouvrir(3);
    ASSERT_NE(p, nullptr);
    cliquerCase(0); // photo1, both comments
    cliquerCase(1); // photo2, none
    cliquer(p->B_mosaique);
    auto *f0 = viewer::photoFenetre(0);
    auto *f1 = viewer::photoFenetre(1);
    ASSERT_TRUE(f0 && f1);
    // Both indexes point at window 0 while the mouse goes to window 1, so a change made by the
    // click would show.
    fenphotos.numfen = fenphotos.fenactive = 0;
    const QPoint milieu = f1->L_photo->rect().center();
    // A right click on a photo without comments changes neither window index.
    script().boite("COMMENTAIRE", {}, vbOK);
    cliquer(f1->L_photo, milieu, Qt::RightButton);
    EXPECT_EQ(fenphotos.numfen, 0);
    EXPECT_EQ(fenphotos.fenactive, 0);
    // Tool off: a drag marks nothing.
    glisser(f1->L_photo, milieu, milieu + QPoint(20, 10));
    EXPECT_EQ(zone(), QRect());
    // numfen is put back to 0 here and before the later gestures, so each one is measured against
    // window 0 whatever the previous mouse events left in it.
    fenphotos.numfen = 0;
    ASSERT_TRUE(gestionnaire([] { mariage::B_redeye_Click(); }));
    EXPECT_TRUE(zoneimage.yeuxrouges);
    EXPECT_EQ(viewer::panneau()->B_redeye->text(), QStringLiteral("TERMINER"));
    // Tool on: the zone is measured on window 0's picture, whichever window gets the mouse.
    fenphotos.numfen = 0;
    const QPoint a(40, 30), b(70, 50);
    QTest::mousePress(f1->L_photo, Qt::LeftButton, Qt::NoModifier, a);
    ImageControl *c0 = f0->L_photo;
    const double z = c0->zoomDouble() / 100.0;
    // Pixels become units by 15, lose the picture's offset, then are divided by the zoom. With x =
    // 40, an offset of 0 and a zoom of 50, that gives 600 / 0.5 = 1200.
    EXPECT_EQ(zoneimage.zonex, int(std::floor((a.x() * 15 - c0->imgposx()) / z)));
    QTest::mouseRelease(f1->L_photo, Qt::LeftButton, Qt::NoModifier, a);
    fenphotos.numfen = 0;
    glisser(f0->L_photo, a, b);
    const QRect basDroite = zone();
    EXPECT_GT(basDroite.width(), 0);
    EXPECT_TRUE(c0->imgzonepresente());
    fenphotos.numfen = 0;
    glisser(f0->L_photo, b, a);
    // The raw width keeps the drag's direction: from x = 70 back to 40 it is negative, while
    // zone() gives the same rectangle as before, to within 1 for rounding.
    EXPECT_LT(zoneimage.zonel, 0);
    EXPECT_NEAR(zone().x(), basDroite.x(), 1);
    EXPECT_NEAR(zone().width(), basDroite.width(), 1);
    EXPECT_NEAR(zone().height(), basDroite.height(), 1);
    // The same handler switches the tool off again and restores the button's text.
    ASSERT_TRUE(gestionnaire([] { mariage::B_redeye_Click(); }));
    EXPECT_FALSE(zoneimage.yeuxrouges);
    EXPECT_EQ(viewer::panneau()->B_redeye->text(), QStringLiteral("YEUX ROUGES"));
    EXPECT_TRUE(viewer::panneau()->B_imprim->isEnabled());
}

} // namespace
} // namespace album::test

namespace album::test {
namespace {

// `Textcom` reads the backup setting again, in lower case; a short file leaves it.
TEST_F(FenetresMariage, TextcomRelitLaSauvegarde) {
    albumDisqueDur(photos(2));
    albumcourant.nomalbum = QStringLiteral("MARIAGE");
    albumcourant.nombd = QStringLiteral("MARIAGE.mdb");
    const struct {
        const char *ini;
        const char *avant;
        const char *apres;
    } cas[] = {{"Fichier\r\n\r\n[Stockage]\r\nD\r\n\r\n[Sauvegarde]\r\nOUI\r\n", "non", "oui"},
               {"Fichier\r\n\r\n[Stockage]\r\nD\r\n", "non", "non"}};
    for (const auto &c : cas) {
        // Unloading first makes Show work on a newly loaded form in each case, after the ini file
        // has been rewritten.
        formes::toutDecharger();
        env.ecrire(prog("torviqua.ini"), c.ini);
        configprog.sauvegarde = QString::fromLatin1(c.avant);
        configprog.sauvc = false;
        ASSERT_TRUE(gestionnaire([] { formes::forme(QStringLiteral("Textcom"))->Show(); }));
        EXPECT_TRUE(qobject_cast<mariage::TextcomMariage *>(formes::forme("Textcom")));
        EXPECT_EQ(configprog.sauvegarde, QString::fromLatin1(c.apres)) << c.ini;
        // sauvc follows the text setting: true for "oui", false for "non". QByteArray makes this a
        // comparison of contents, not of pointers.
        EXPECT_EQ(configprog.sauvc, QByteArray(c.apres) == "oui");
    }
}

} // namespace
} // namespace album::test
