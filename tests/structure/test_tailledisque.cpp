// The album size of "TAILLE DISQUE": its text, the folders per edition, and the image built
// from a small album made here.
#include "structure/tailledisque.h"

#include "platform/dialogues/dialogues.h"
#include "shared/albumcourant.h"
#include "shared/etat.h"
#include "shared/paramedition.h"
#include "support/environnement.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace album;

namespace {

// Checks how an album's size is computed, put into words and kept from one call to the next. The
// first tests give fixed values to the pure functions; the others build a small album on a
// simulated C: drive, let tailledisque fill M_burner from it, and compare the returned size with
// the image itself. M_burner and D_photos live for a whole test, so a second call shows what the
// earlier image leaves behind. The edition bound by lieredition is shared state: it has to be
// chosen before creerAlbum, which takes its names from it.
TEST(TailleDisque, Texte) {
    const struct {
        const char *nom;
        qint64 blocs;
        QString texte;
    } cas[] = {
        {"un million de blocs", 1000000, "2 060 657 837 octets"},
        {"image vide", 0, " 12 657 837 octets"},
        {"un bloc", 1, " 12 659 885 octets"},
        {"au-dela de 2^31 octets", 2294922, "4 712 658 093 octets"},
        {"au-dela de 2^31 blocs", qint64(1) << 31, "4398 059 168 941 octets"},
    };
    // Beyond the picture's twelve places, the extra digit goes to its leftmost one.
    for (const auto &c : cas)
        EXPECT_EQ(texteTaille(octetsTaille(c.blocs)), c.texte) << c.nom;
    // The size is 2048 bytes a block plus a constant 12657837: 1000000 blocks give 2048000000 +
    // 12657837 = 2060657837, which still fits a signed 32-bit integer.
    EXPECT_EQ(octetsTaille(1000000), 2060657837);
    // 2294922 * 2048 = 4700000256, and the constant brings it to 4712658093. That is past 2^32, so
    // 32-bit arithmetic would wrap round to 417690797.
    EXPECT_EQ(octetsTaille(2294922), 4712658093LL) << "no 32-bit limit";
}

TEST(TailleDisque, DossiersParEdition) {
    const struct {
        const char *nom;
        Edition edition;
        QStringList dossiers;
    } cas[] = {
        {"photos",
         Edition::Photo,
         {"accueil", "donnees", "identite", "miniatur", "photos", "texte", "voix", "audio"}},
        {"cartes postales",
         Edition::CartesPostales,
         {"accueil", "donnees", "miniatur", "photos", "texte"}},
        {"mariage",
         Edition::Mariage,
         {"accueil", "donnees", "miniatur", "photos", "texte", "audio", "video"}},
    };
    // QStringList equality counts order as well as content, so a folder moved within the list
    // fails like a missing one.
    for (const auto &c : cas)
        EXPECT_EQ(dossiersDisque(paramEdition(c.edition)), c.dossiers) << c.nom;
}

// An album "Album" on C: with a database whose table photos has `lignes` rows.
class TailleDisqueAlbum : public ::testing::Test {
protected:
    // These three values have to agree with base() and with the paths written by creerAlbum, which
    // are spelled out there and not derived from albumcourant.
    void SetUp() override {
        reinitialiserEtat();
        albumcourant.unitestock = "C:";
        albumcourant.nomalbum = "Album";
        albumcourant.nombd = "Album.mdb";
    }
    // The edition outlives the test, so Photo is bound again here: AlbumMesure and others rely on
    // it without binding one themselves.
    void TearDown() override {
        D_photos.Close();
        dao::fermerTout(env.chemin(base()));
        lieredition(Edition::Photo);
    }
    static QString base() { return "C:\\Album\\donnees\\Album.mdb"; }

    // With `lignes` at 0 the table exists but has no row, which is the case
    // TableVideGardeLaDerniereImage needs. The file sizes matter too: AlbumMesure derives its
    // block count from them.
    void creerAlbum(int lignes) {
        const ParamEdition &p = paramedition();
        for (const QString &d : p.repalbum)
            QDir().mkpath(env.chemin("C:\\Album\\" + d));
        env.ecrire("C:\\" + p.repmarqueur + "\\" + p.fichmarqueur, "Album\r\nAlbum.mdb\r\n");
        env.ecrire("C:\\Album\\" + p.rtfalbum, QByteArray(3000, 'r'));
        env.ecrire("C:\\Album\\" + p.manuelvisu, QByteArray(9000, 'n'));
        env.ecrire("C:\\Album\\photos\\classeur\\p1.jpg", QByteArray(20000, 'a'));
        env.ecrire("C:\\Album\\miniatur\\classeur\\p1.jpg", QByteArray(900, 'b'));
        QString script = "CREATE TABLE photos (compteur INTEGER PRIMARY KEY AUTOINCREMENT, "
                         "nomphoto TEXT);";
        for (int i = 0; i < lignes; ++i)
            script += QString("INSERT INTO photos (nomphoto) VALUES ('p%1');").arg(i + 1);
        dao::creerBase(env.chemin(base()), script);
    }

    // Whether the image holds that path.
    bool contient(const QString &chemin) const {
        // Goes down from the root one component at a time and stops at the first name not found.
        // An empty folder is found like a file, which is how \Album\voix can be checked although
        // nothing is written in it.
        const graveur::NoeudImage *n = &M_burner.racine();
        const auto composants = graveur::composantsImage(chemin);
        for (const QString &nom : *composants) {
            n = n->enfant(nom);
            if (!n)
                return false;
        }
        return true;
    }

    // Declared first, so it is built before the burner and the recordset and destroyed after them.
    test::Environnement env;
    graveur::Graveur M_burner;
    dao::Data D_photos;
};

TEST_F(TailleDisqueAlbum, AlbumMesure) {
    creerAlbum(2);
    const TailleAlbum t = tailledisque(M_burner, D_photos);
    EXPECT_EQ(t.octets, M_burner.ImageSize() * 2048 + 12657837);
    EXPECT_EQ(t.texte, texteTaille(t.octets));
    // Each file is rounded up to whole blocks: 20000 bytes take 10, 900 take 1, 3000 take 2 and
    // 9000 take 5, so 18 in all. It is a lower bound because the database is in the image as well.
    EXPECT_GE(M_burner.ImageSize(), 10 + 1 + 2 + 5) << "the album's files at least";
    for (const char *chemin :
         {"\\apphotos.txt", "\\Album\\photo.rtf", "\\Album\\nphoto.rtf",
          "\\Album\\photos\\classeur\\p1.jpg", "\\Album\\miniatur\\classeur\\p1.jpg",
          "\\Album\\voix", "\\Album\\identite", "\\Album\\donnees\\Album.mdb"})
        EXPECT_TRUE(contient(chemin)) << chemin;
    EXPECT_FALSE(pointeurEstSablier());
    EXPECT_EQ(D_photos.RecordSource, "photos");
}

TEST_F(TailleDisqueAlbum, FichierAjouteCompteAuClicSuivant) {
    creerAlbum(1);
    const qint64 avant = tailledisque(M_burner, D_photos).octets;
    env.ecrire("C:\\Album\\photos\\classeur\\p2.jpg", QByteArray(200000, 'c'));
    const qint64 apres = tailledisque(M_burner, D_photos).octets;
    EXPECT_GE(apres - avant, 98 * 2048) << "200000 bytes take 98 blocks";
    // Four blocks of slack above the 98. The first image holds at least 18 blocks, so adding the
    // second one to it instead of starting afresh would go over this limit.
    EXPECT_LE(apres - avant, 102 * 2048);
}

TEST_F(TailleDisqueAlbum, TableVideGardeLaDerniereImage) {
    creerAlbum(0);
    env.ecrire("C:\\Album\\photos\\classeur\\p2.jpg", QByteArray(200000, 'c'));
    // Prepared but never filled, it gives the size of an image without files, so no block count
    // has to be written here.
    graveur::Graveur vide;
    vide.Prepare();
    const TailleAlbum premiere = tailledisque(M_burner, D_photos);
    EXPECT_EQ(premiere.octets, vide.ImageSize() * 2048 + 12657837) << "an empty image";
    EXPECT_TRUE(M_burner.racine().enfants.empty());

    // Rows now: the image is built; then the table empties again and the album grows, and the
    // size stays the last image's.
    dao::Database(env.chemin(base())).Execute("INSERT INTO photos (nomphoto) VALUES ('p1')");
    const qint64 pleine = tailledisque(M_burner, D_photos).octets;
    EXPECT_GT(pleine, premiere.octets);
    dao::Database(env.chemin(base())).Execute("DELETE FROM photos");
    env.ecrire("C:\\Album\\photos\\classeur\\p3.jpg", QByteArray(500000, 'd'));
    // p3.jpg alone would add 245 blocks (500000 / 2048 = 244.1), so equality shows that the
    // folders were not measured again.
    EXPECT_EQ(tailledisque(M_burner, D_photos).octets, pleine);
}

TEST_F(TailleDisqueAlbum, SansBaseEchoue) {
    creerAlbum(1);
    // Connections are closed before the file is removed, so the measure cannot go on reading
    // through one left open.
    dao::fermerTout(env.chemin(base()));
    QFile::remove(env.chemin(base()));
    EXPECT_THROW(tailledisque(M_burner, D_photos), Erreur);
    // The hourglass has to be taken down on the way out by exception too, not just after a normal
    // return.
    EXPECT_FALSE(pointeurEstSablier());
}

TEST_F(TailleDisqueAlbum, EditionCartesPostales) {
    lieredition(Edition::CartesPostales);
    creerAlbum(1);
    tailledisque(M_burner, D_photos);
    for (const char *chemin : {"\\norvesil.txt", "\\Album\\carte.rtf", "\\Album\\ncarte.rtf",
                               "\\Album\\photos\\classeur\\p1.jpg"})
        EXPECT_TRUE(contient(chemin)) << chemin;
    EXPECT_FALSE(contient("\\Album\\identite")) << "not a postcard album folder";
}

TEST_F(TailleDisqueAlbum, EditionMariage) {
    lieredition(Edition::Mariage);
    creerAlbum(1);
    // The video folder is in the wedding edition's list and in neither of the other two, so this
    // file shows that the list follows the edition.
    env.ecrire("C:\\Album\\video\\film.avi", QByteArray(4096, 'v'));
    tailledisque(M_burner, D_photos);
    for (const char *chemin : {"\\mariage.txt", "\\Album\\mariage.rtf", "\\Album\\nmariage.rtf",
                               "\\Album\\video\\film.avi"})
        EXPECT_TRUE(contient(chemin)) << chemin;
}

} // namespace

namespace {

// Links in the album folder count as the disc would hold them: a file of the album linked
// counts as that file, nothing outside the album counts, whatever the link (a manual too).
TEST_F(TailleDisqueAlbum, LiensHorsAlbumNonComptes) {
    creerAlbum(1);
    const qint64 seul = tailledisque(M_burner, D_photos).octets;
    const QString dehors = env.racine() + "/ailleurs";
    QDir().mkpath(dehors);
    QFile gros(dehors + "/film.avi");
    ASSERT_TRUE(gros.open(QIODevice::WriteOnly));
    // 3 MB is 1536 blocks against the 4 allowed below, so following even one of the three links
    // would fail the test.
    gros.write(QByteArray(3 * 1024 * 1024, 'z'));
    gros.close();
    const QString album = env.chemin("C:\\Album");
    // QFile::link does not replace an existing file, so the real document has to go before a link
    // can take its name.
    QFile::remove(album + "/photo.rtf");
    ASSERT_TRUE(QFile::link(dehors + "/film.avi", album + "/photo.rtf"));
    ASSERT_TRUE(QFile::link(dehors + "/film.avi", album + "/photos/classeur/film.jpg"));
    ASSERT_TRUE(QFile::link(dehors, album + "/photos/ailleurs"));
    const qint64 avecLiens = tailledisque(M_burner, D_photos).octets;
    EXPECT_LT(avecLiens, seul + 4 * 2048) << "the 3 MB outside the album are not counted";
    EXPECT_FALSE(contient("\\Album\\photo.rtf"));
    EXPECT_FALSE(contient("\\Album\\photos\\classeur\\film.jpg"));
    EXPECT_FALSE(contient("\\Album\\photos\\ailleurs"));

    // A photo of the album linked goes on the disc as the photo (its content written once).
    ASSERT_TRUE(QFile::link("p1.jpg", album + "/photos/classeur/p1bis.jpg"));
    // Only "not smaller" is asked: the linked photo adds a name to the image but no second copy of
    // its content.
    EXPECT_GE(tailledisque(M_burner, D_photos).octets, avecLiens);
    EXPECT_TRUE(contient("\\Album\\photos\\classeur\\p1bis.jpg"));
}

} // namespace
