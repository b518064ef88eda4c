// The copy of the disc photos to C: (`Dimension`): the estimate, the sizes, the JPEG written at
// 38, the thumbnails byte for byte, the progress line, the deletion, a C: that turns read-only
// and a folder of another album left alone.
#include "visu_mariage_essai.h"

#include "editions/wedding/dimension.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace album::test {
namespace {

// Runs the copy window against simulated drives, with each dialog's answer scripted before the
// click that raises it. Most tests lay down an album with albumDisqueDur, open the viewer with
// ouvrirJusquaPhoto, then load the window and click B_redim. That single button transfers or
// deletes, and albumcourant.photosc, read when the window loads, settles which. Results are
// checked in the files under C:\MARIAGE1, in the window's counters and captions, and in the state
// shared with the viewer: photosc, inivisu.sourcephotos and the O_disque and O_cdrom choices.
class Dimension : public MondeVisuMariage {
protected:
    // Loads the window if it is not loaded yet, so a test that changes albumcourant.photosc must
    // unload it first for the new value to count. Fetch the pointer again after each
    // formes::decharger.
    mariage::Dimension *dimension() {
        auto *d = formes::de<mariage::Dimension>(QStringLiteral("Dimension"));
        d->Show();
        return d;
    }
    // Takes a host path: drive paths such as C:\MARIAGE1 go through env.chemin first.
    static QSize tailleFichier(const QString &hote) { return imagerie::dimensions(hote); }
};

TEST_F(Dimension, TaillesDesCopies) {
    // The limit of 1800 applies to the longer side, and the other side follows in proportion,
    // rounded to the nearest: 2999 * 1800 / 4000 = 1349.55 gives 1350. Photos at or under the
    // limit keep their size, so 1600 x 1200 is not enlarged.
    const struct {
        int w, h, lw, lh;
    } cas[] = {{3000, 2000, 1800, 1200}, {2000, 3000, 1200, 1800}, {2400, 2400, 1800, 1800},
               {4000, 2999, 1800, 1350}, {1600, 1200, 1600, 1200}, {1800, 900, 1800, 900}};
    for (const auto &c : cas)
        EXPECT_EQ(mariage::tailleCopie(c.w, c.h, 1800), QSize(c.lw, c.lh)) << c.w << "x" << c.h;
}

TEST_F(Dimension, LigneDeProgressionEtTotalAuDelaDe2Go) {
    albumcourant.nomalbumc = QStringLiteral("MARIAGE1");
    // 3,000,000,000 exceeds 2,147,483,647, the largest signed 32-bit value, so the byte total has
    // to stay 64-bit all the way to the text.
    const QStringList l =
        mariage::texteProgression("mariag01", "photo3", 3, 25, 3'000'000'000LL).split("\r\n");
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0],
              QStringLiteral("mariag01\\photo3   3/25 photos redimensionnées et transférées"));
    EXPECT_EQ(l[1], QStringLiteral("Occupation disque C:\\MARIAGE1  3 000 000 000  octets"));
}

TEST_F(Dimension, ChargementSelonLaCopie) {
    albumDisqueDur(photos(2));
    ASSERT_NE(ouvrirJusquaPhoto(), nullptr);
    for (const bool copie : {false, true}) {
        // Unloading comes before the flag changes hands, so that each pass goes through the
        // loading code again instead of reusing the window of the previous pass.
        formes::decharger("Dimension");
        albumcourant.photosc = copie;
        auto *d = dimension();
        EXPECT_EQ(d->E_pixel->text(), QStringLiteral("Pixels max= 1800"));
        EXPECT_EQ(d->B_redim->text(), copie ? QStringLiteral("SUPPRIMER") : "TRANSFERER");
        EXPECT_EQ(d->A_pixel->isEnabled(), !copie);
        EXPECT_EQ(d->Caption(), QStringLiteral("Mariage de Lulu et Jojo Tartempion"));
    }
    QTest::keyClick(formes::de<mariage::Dimension>("Dimension")->A_pixel, Qt::Key_Right);
}

TEST_F(Dimension, EstimationDeCentPhotosEtNon) {
    albumDisqueDur(photos(100));
    auto *p = ouvrirJusquaPhoto();
    ASSERT_NE(p, nullptr);
    cliquer(p->B_redim);
    auto *d = formes::de<mariage::Dimension>("Dimension");
    script().boite("TRANSFERT PHOTOS",
                   "Les 100 photos du CDRom vont être transférées sur le disque C:\r\n"
                   "Ces photos occuperont moins de  64 Moctets sur le disque C:\r\n"
                   "Le transfert durera moins de  1000 secondes\r\nContinuer ?",
                   vbNo, {}, vbYesNo + vbQuestion);
    // Answering no must leave nothing behind: the folder on C: is created only once the user has
    // agreed, and the button can be used again.
    cliquer(d->B_redim);
    EXPECT_FALSE(QDir(env.chemin("C:\\MARIAGE1")).exists());
    EXPECT_TRUE(d->B_redim->isEnabled());
}

// The copy: sizes, JPEG factor 38, grey in 8 bits, thumbnails unchanged; the viewer's "Disque".
TEST_F(Dimension, CopieRedimensionneEtCopieLesMiniatures) {
    // The order matters: attendues below is matched to this list by index.
    QList<PhotoMar> ps = {{"mariag01", "paysage", 3000, 2000}, {"mariag02", "portrait", 2000, 3000},
                          {"mariag01", "carre", 2400, 2400},   {"mariag02", "large", 4000, 2999},
                          {"mariag01", "petite", 1600, 1200},  {"mariag02", "grise", 800, 600}};
    albumDisqueDur(ps);
    {
        // Replaces the album's file with a true 8-bit grey image, so the single JPEG component
        // checked later shows that the copy did not turn it into colour.
        Picture g = Picture::cree(800, 600, 8);
        g.image().fill(128);
        imagerie::sauve(g, env.chemin("D:\\MARIAGE\\photos\\mariag02\\grise.jpg"),
                        imagerie::FormatJpeg, 8, 10);
        // A busy pattern saved at factor 10 makes a large source. A higher factor compresses more,
        // so the copy saved at 38 must come out smaller even though its dimensions stay 1600 x
        // 1200.
        Picture c = Picture::cree(1600, 1200, 24);
        for (int y = 0; y < 1200; ++y)
            for (int x = 0; x < 1600; ++x)
                c.image().setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
        imagerie::sauve(c, env.chemin("D:\\MARIAGE\\photos\\mariag01\\petite.jpg"),
                        imagerie::FormatJpeg, 24, 10);
    }
    auto *p = ouvrirJusquaPhoto();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->O_disque->isEnabled());
    cliquer(p->B_redim);
    auto *d = formes::de<mariage::Dimension>("Dimension");
    script().boite("TRANSFERT PHOTOS", "Les 6 photos", vbYes);
    cliquer(d->B_redim);
    const QSize attendues[] = {{1800, 1200}, {1200, 1800}, {1800, 1800},
                               {1800, 1350}, {1600, 1200}, {800, 600}};
    for (int i = 0; i < ps.size(); ++i) {
        const QString rel = ps[i].repertoire + "\\" + ps[i].fichier;
        EXPECT_EQ(tailleFichier(env.chemin("C:\\MARIAGE1\\photos\\" + rel + ".jpg")), attendues[i])
            << rel.toStdString();
        // Thumbnails are compared as raw bytes, which a decode and a second save could alter.
        EXPECT_EQ(env.lire("C:\\MARIAGE1\\miniatur\\" + rel + ".bmp"),
                  env.lire("D:\\MARIAGE\\miniatur\\" + rel + ".bmp"));
    }
    // Saved again at 38 even at its own size.
    const QByteArray petite = env.lire("C:\\MARIAGE1\\photos\\mariag01\\petite.jpg");
    const QByteArray source = env.lire("D:\\MARIAGE\\photos\\mariag01\\petite.jpg");
    EXPECT_NE(petite, source);
    EXPECT_LT(petite.size(), source.size());
    const QByteArray grise = env.lire("C:\\MARIAGE1\\photos\\mariag02\\grise.jpg");
    const auto entete = imagerie::lireEnteteJpeg(grise.constData(), grise.size());
    ASSERT_TRUE(entete);
    EXPECT_EQ(entete->composants, 1);
    EXPECT_TRUE(albumcourant.photosc);
    EXPECT_EQ(d->B_redim->text(), QStringLiteral("SUPPRIMER"));
    EXPECT_FALSE(d->A_pixel->isEnabled());
    EXPECT_TRUE(d->B_finredim->isEnabled());
    EXPECT_FALSE(pointeurEstSablier());
    // The last photo transferred is not the last of ps: portrait is second there, but comes last
    // by folder and then file name, after grise and large in mariag02.
    EXPECT_TRUE(d->E_redim->text().startsWith("mariag02\\portrait   6/6 photos redimensionnées"));
    EXPECT_TRUE(p->O_disque->isEnabled());
    EXPECT_EQ(inivisu.sourcephotos, QStringLiteral("cdrom")); // unchanged until "Disque"
}

TEST_F(Dimension, SansPhotoLesTroisDossiersSeulement) {
    albumDisqueDur(photos(1));
    ASSERT_NE(ouvrirJusquaPhoto(), nullptr);
    {
        // The rows go once the viewer is open, and the braces end the connection's life before the
        // copy window is loaded.
        dao::Database db(albumcourant.chembd);
        db.Execute("DELETE FROM photos");
    }
    auto *d = dimension();
    script().boite("TRANSFERT PHOTOS", "Les 0 photos du CDRom", vbYes);
    cliquer(d->B_redim);
    // MARIAGE1 itself is the third folder; no mariagNN subfolder appears, since no photo calls for
    // one.
    EXPECT_EQ(dossiers("C:\\MARIAGE1"), (QStringList{"miniatur", "photos"}));
    EXPECT_TRUE(dossiers("C:\\MARIAGE1\\photos").isEmpty());
    // Folders without a photo are no copy: nothing to delete, nothing to view from C:.
    EXPECT_EQ(d->B_redim->text(), QStringLiteral("TRANSFERER"));
    EXPECT_FALSE(albumcourant.photosc);
}

// C: not ready: told as such, not as a matter of room; no copy is offered afterwards, in the
// window nor in the viewer, now or at its next start.
TEST_F(Dimension, CNonPretDitDisqueNonPret) {
    albumDisqueDur(photos(3));
    auto *p = ouvrirJusquaPhoto();
    ASSERT_NE(p, nullptr);
    auto *d = dimension();
    // The drive goes away after the window has loaded, so the failure is met during the transfer
    // itself.
    env.demonter('C');
    script().boite("TRANSFERT PHOTOS", {}, vbYes);
    script().boite("TRANSFERT INCOMPLET", "Disque non prêt", vbOK);
    cliquer(d->B_redim);
    const auto b = script().boites();
    ASSERT_FALSE(b.empty());
    EXPECT_FALSE(b.back().texte.contains("place libre")) << b.back().texte.toStdString();
    EXPECT_TRUE(d->arretee);
    EXPECT_EQ(d->faites, 0);
    EXPECT_EQ(d->B_redim->text(), QStringLiteral("TRANSFERER"));
    EXPECT_TRUE(d->A_pixel->isEnabled());
    EXPECT_FALSE(albumcourant.photosc);
    EXPECT_FALSE(p->O_disque->isEnabled());
    env.monter('C');
    // An empty copy folder left on C: is no copy either at the viewer's next start.
    QDir().mkpath(env.chemin("C:\\MARIAGE1\\photos\\mariag01"));
    EXPECT_FALSE(mariage::copiePresente());
    // One file in a subfolder is enough to count as a copy. These two bytes are only the JPEG
    // start marker, so the check cannot depend on decoding the image.
    env.ecrire("C:\\MARIAGE1\\photos\\mariag01\\photo01.jpg", "\xff\xd8");
    EXPECT_TRUE(mariage::copiePresente());
}

TEST_F(Dimension, SuppressionVideLaCopieEtRevientAuCdrom) {
    albumDisqueDur(photos(3));
    auto *p = ouvrirJusquaPhoto();
    ASSERT_NE(p, nullptr);
    auto *d = dimension();
    script().boite("TRANSFERT PHOTOS", {}, vbYes);
    cliquer(d->B_redim);
    // Puts the viewer on the copy first; otherwise the return to "cdrom" checked after the
    // deletion would prove nothing.
    cliquer(p->O_disque);
    EXPECT_EQ(inivisu.sourcephotos, QStringLiteral("disque"));
    // A file already gone is passed over.
    QFile::remove(env.chemin("C:\\MARIAGE1\\photos\\mariag01\\photo01.jpg"));
    script().boite("SUPPRESSION PHOTOS",
                   "Les 3 photos du disque C: vont être supprimées\r\nContinuer ?", vbYes);
    cliquer(d->B_redim);
    EXPECT_FALSE(QDir(env.chemin("C:\\MARIAGE1")).exists());
    // The message still says 3 although one file had been removed beforehand: the count is that of
    // the album's photos, not of the files actually deleted.
    EXPECT_EQ(d->E_redim->text(), QStringLiteral("Les 3 photos du disque C: ont été supprimées"));
    EXPECT_TRUE(p->O_cdrom->isChecked());
    EXPECT_FALSE(p->O_disque->isEnabled());
    EXPECT_EQ(inivisu.sourcephotos, QStringLiteral("cdrom"));
    EXPECT_FALSE(albumcourant.photosc);
    EXPECT_EQ(d->B_redim->text(), QStringLiteral("TRANSFERER"));
    EXPECT_TRUE(d->A_pixel->isEnabled());
}

// C: turns read-only after the first photo: the copy stops, tells, gives the buttons back;
// the partial copy can then be deleted.
TEST_F(Dimension, CLectureSeuleArreteLaCopie) {
    albumDisqueDur(photos(4));
    ASSERT_NE(ouvrirJusquaPhoto(), nullptr);
    auto *d = dimension();
    // The hook receives the number of photos done. Turning C: into a disc drive at 1 makes the
    // second photo the first one to fail, hence faites == 1 and "1 photo(s) sur 4".
    d->apresPhoto = [this](qint32 n) {
        if (n == 1)
            env.ajouterLecteur('C', "cdrom");
    };
    script().boite("TRANSFERT PHOTOS", {}, vbYes);
    script().boite("TRANSFERT INCOMPLET", "1 photo(s) sur 4 transférée(s)", vbOK);
    cliquer(d->B_redim);
    d->apresPhoto = nullptr;
    EXPECT_TRUE(d->arretee);
    EXPECT_EQ(d->faites, 1);
    EXPECT_TRUE(d->B_redim->isEnabled());
    EXPECT_TRUE(d->B_doc->isEnabled());
    EXPECT_TRUE(d->B_finredim->isEnabled());
    EXPECT_FALSE(pointeurEstSablier());
    // C: must be writable again for the deletion. The same button now raises the deletion box,
    // because one transferred photo is enough for a copy to exist.
    env.ajouterLecteur('C', "fixe");
    script().boite("SUPPRESSION PHOTOS", {}, vbYes);
    cliquer(d->B_redim);
    EXPECT_FALSE(QDir(env.chemin("C:\\MARIAGE1")).exists());
}

TEST_F(Dimension, PhotoIllisibleSauteeEtComptee) {
    albumDisqueDur(photos(3));
    // Overwrites the image with text that cannot be decoded. The file exists, so this tests a
    // reading failure and not a missing photo.
    env.ecrire("D:\\MARIAGE\\photos\\mariag02\\photo02.jpg", "abîmée");
    ASSERT_NE(ouvrirJusquaPhoto(), nullptr);
    auto *d = dimension();
    script().boite("TRANSFERT PHOTOS", {}, vbYes);
    script().boite("TRANSFERT INCOMPLET",
                   "2 photo(s) sur 3 transférée(s) sur le disque C:\r\n"
                   "1 photo(s) illisible(s)",
                   vbOK);
    cliquer(d->B_redim);
    // Skipped photos are counted apart from transferred ones: 2 + 1 = 3. Unlike a failing drive,
    // an unreadable photo does not set arretee, and the two good copies are kept and can be
    // deleted.
    EXPECT_EQ(d->faites, 2);
    EXPECT_EQ(d->sautees, 1);
    EXPECT_FALSE(d->arretee);
    EXPECT_TRUE(QFile::exists(env.chemin("C:\\MARIAGE1\\photos\\mariag01\\photo03.jpg")));
    EXPECT_FALSE(QFile::exists(env.chemin("C:\\MARIAGE1\\photos\\mariag02\\photo02.jpg")));
    EXPECT_EQ(d->B_redim->text(), QStringLiteral("SUPPRIMER"));
}

TEST_F(Dimension, DossierDUnAutreAlbumIntouche) {
    albumDisqueDur(photos(2));
    ASSERT_NE(ouvrirJusquaPhoto(), nullptr);
    env.ecrire("C:\\MARIAGE1\\donnees\\MARIAGE1.mdb", "base");
    env.ecrire("C:\\MARIAGE1\\photos\\x\\y.jpg", "photo");
    // Both states are tried because the button has two actions: neither the transfer nor the
    // deletion may touch a folder holding donnees, and both answer with the same box.
    for (const bool copie : {false, true}) {
        albumcourant.photosc = copie;
        formes::decharger("Dimension");
        auto *d = dimension();
        script().boite("TRANSFERT PHOTOS", "contient un dossier donnees", vbOK);
        cliquer(d->B_redim);
        EXPECT_EQ(dossiers("C:\\MARIAGE1"), (QStringList{"donnees", "photos"}));
        EXPECT_EQ(env.lire("C:\\MARIAGE1\\photos\\x\\y.jpg"), QByteArray("photo"));
    }
}

} // namespace
} // namespace album::test
