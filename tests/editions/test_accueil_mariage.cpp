// The wedding edition's welcome-photo information: the binder and name of the photo pointed
// at, its bitmap thumbnail fitted in 2005 twips, a missing thumbnail made again as the photo
// manager makes it, and the notice of a welcome photo that is no album photo.
#include "mariage_essai.h"

#include "platform/controleimage/controleimage.h"
#include "platform/imagerie/imagerie.h"
#include "start/accueil.h"
#include "start/doc_fenetres.h"
#include "start/mariage_fichiers.h"

using namespace album;
using namespace album::test;

namespace {

// Points at names in the lists of the welcome window and checks the text and the preview that
// follow. The fixture builds the album on D: first, with three photos in two binders, and creates
// the window last. Two entries carry the special cases: photo3 has no thumbnail, and the welcome
// photo has no row in the database. The last test needs no album and checks the thumbnail sizes
// alone.
const QString Album = QStringLiteral("D:\\Noces");

class AccueilMariageTest : public MondeMariage {
protected:
    void SetUp() override {
        // Must come first: it resets the global state, which would wipe the album settings made
        // below.
        MondeMariage::SetUp();
        albumcourant.unitestock = "D:";
        albumcourant.nomalbum = "Noces";
        albumcourant.nombd = "Noces.MDB";
        albumcourant.numversion = "1";
        configprog.sauvegarde = "non";
        // The marker gives the same name, database and version as the settings above.
        env.ecrire("D:\\classbq\\mariage.txt", "Noces\r\nNoces.MDB\r\n1\r\n");
        const QString base = Album + "\\donnees\\Noces.MDB";
        fichiers::creerDossiers(Album + "\\donnees");
        fichiers::FileCopy(prog("donnees/mariage.mdb"), base);
        {
            dao::Database db(base);
            db.Execute("DELETE FROM photos");
            db.Execute("INSERT INTO photos (repertoire, fichier) VALUES ('mariag01', 'photo1'), "
                       "('mariag01', 'photo2'), ('mariag02', 'photo3')");
        }
        // Lets go of the database file before the window opens it in its turn.
        dao::fermerTout(base);
        image("photos\\mariag01\\photo1.jpg", 1600, 1200, imagerie::FormatJpeg);
        image("miniatur\\mariag01\\photo1.bmp", 160, 120, imagerie::FormatBmp);
        image("photos\\mariag01\\photo2.jpg", 1200, 1600, imagerie::FormatJpeg);
        image("miniatur\\mariag01\\photo2.bmp", 120, 160, imagerie::FormatBmp);
        image("photos\\mariag02\\photo3.jpg", 1024, 768, imagerie::FormatJpeg);
        // The thumbnail folder exists but stays empty: photo3 is the one whose thumbnail has to be
        // made.
        fichiers::creerDossiers(Album + "\\miniatur\\mariag02");
        // This picture lies in the welcome folder only, with no row in `photos`.
        image("accueil\\bienvenue.jpg", 300, 200, imagerie::FormatJpeg);
        enregistrerFenetresAide();
        accueil = formes::de<start::Accueil>(QStringLiteral("Accueil"));
        accueil->Show();
    }
    // Takes a path relative to the album and creates its folder first, cutting at the last
    // backslash.
    void image(const QString &chemin, int l, int h, int format) const {
        const QString complet = Album + QLatin1Char('\\') + chemin;
        fichiers::creerDossiers(complet.left(complet.lastIndexOf(QLatin1Char('\\'))));
        const Picture p = imagerie::remplit(Picture::cree(l, h, 24), QColor(200, 120, 40));
        imagerie::sauve(p, fichiers::hoteEcriture(complet), format, 24, 38);
    }
    // The user presses the mouse on a name of a list.
    void pointer(QListWidget *l, const QString &nom) {
        // Matches the whole name, without regard to case.
        const auto trouves = l->findItems(nom, Qt::MatchFixedString);
        // A failed ASSERT leaves only this helper: the calling test goes on.
        ASSERT_FALSE(trouves.isEmpty()) << nom.toStdString();
        // The handlers take no argument, so the name must be made current before they are called.
        l->setCurrentItem(trouves.first());
        if (l == accueil->L_fichier)
            accueil->L_fichier_MouseDown();
        else
            accueil->L_accueil_MouseDown();
    }
    // Not owned by the fixture: the base TearDown unloads the forms.
    start::Accueil *accueil = nullptr;
};

TEST_F(AccueilMariageTest, MiniatureAjusteeA2005TwipsEtRepertoireNom) {
    pointer(accueil->L_fichier, "photo1");
    EXPECT_EQ(accueil->E_photos->text(), "mariag01/photo1");
    EXPECT_TRUE(accueil->L_chargement->isVisible());
    // The longer side takes the 2005 twips and the other follows: 2005 * 120 / 160 = 1503.75. The
    // upright photo2 gives the same numbers swapped.
    EXPECT_EQ(accueil->tailleApercu(), QSizeF(2005, 1503.75));
    // Only the display size changes; the picture keeps its 160 pixels.
    EXPECT_EQ(accueil->L_chargement->picture().largeur(), 160);

    pointer(accueil->L_fichier, "photo2");
    EXPECT_EQ(accueil->E_photos->text(), "mariag01/photo2");
    EXPECT_EQ(accueil->tailleApercu(), QSizeF(1503.75, 2005));
}

TEST_F(AccueilMariageTest, MiniatureManquante_RefaiteEtMontree) {
    pointer(accueil->L_fichier, "photo3");
    const QString miniature = Album + "\\miniatur\\mariag02\\photo3.bmp";
    ASSERT_TRUE(fichiers::existeFichier(miniature));
    const QByteArray octets = env.lire(miniature);
    // "BM" opens every bitmap file: the thumbnail is really a BMP and not a renamed JPEG.
    EXPECT_TRUE(octets.startsWith("BM"));
    const Picture faite = imagerie::charge(fichiers::hote(miniature)).image;
    // 1024 x 768 brought to 150 wide gives 112.5 high, cut to 112.
    EXPECT_EQ(QSize(faite.largeur(), faite.hauteur()), QSize(150, 112));
    EXPECT_TRUE(accueil->L_chargement->isVisible());
    EXPECT_EQ(accueil->L_chargement->picture().largeur(), 150);
    EXPECT_EQ(accueil->E_photos->text(), "mariag02/photo3");
}

TEST_F(AccueilMariageTest, PhotoDAccueilHorsAlbum_AvisRouge) {
    pointer(accueil->L_accueil, "bienvenue");
    EXPECT_EQ(accueil->E_photos->text(), "Cette photo n'existe pas dans l'album");
    EXPECT_TRUE(accueil->E_photos->styleSheet().contains("color: white"));
    EXPECT_TRUE(accueil->E_photos->styleSheet().contains("rgb(255, 0, 0)"));
    EXPECT_TRUE(accueil->L_chargement->isVisible());
    // A width of 300 shows that the preview is the welcome picture itself, at full size, not a
    // thumbnail.
    EXPECT_EQ(accueil->L_chargement->picture().largeur(), 300);
}

// An unreadable photo without its thumbnail leaves the preview hidden, once.
TEST_F(AccueilMariageTest, PhotoIllisible_ApercuCache) {
    // Replaces the valid JPEG made by SetUp; with no thumbnail to fall back on, the photo has to
    // be read.
    env.ecrire(Album + "\\photos\\mariag02\\photo3.jpg", "pas une image");
    script().boite("PHOTO ILLISIBLE", "photo3.jpg", vbOK);
    pointer(accueil->L_fichier, "photo3");
    EXPECT_FALSE(accueil->L_chargement->isVisible());
    // The failure must not leave a thumbnail file behind, which would later pass for a good one.
    EXPECT_FALSE(fichiers::existeFichier(Album + "\\miniatur\\mariag02\\photo3.bmp"));
}

// The longer side is brought down to 150 and the other is cut to a whole number, but never below
// 1: 2000 x 1 would give 0.075. A photo already within 150 x 150 is not enlarged.
TEST(MiniatureMariage, CentCinquantePixelsAuPlus) {
    const std::pair<QSize, QSize> cas[] = {{{1024, 768}, {150, 112}}, {{768, 1024}, {112, 150}},
                                           {{500, 500}, {150, 150}},  {{150, 100}, {150, 100}},
                                           {{2000, 1}, {150, 1}},     {{160, 120}, {150, 112}}};
    for (const auto &[photo, miniature] : cas)
        EXPECT_EQ(start::mariage::tailleminiature(photo), miniature)
            << photo.width() << "x" << photo.height();
}

} // namespace
