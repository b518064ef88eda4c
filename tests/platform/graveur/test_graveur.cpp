// The burning control's image: paths and sizes read from libisofs (pure tables), the
// description built by ClearAll/CreateDir/InsertFile/InsertDir, and the layout measured by
// Prepare/ImageSize, checked against a written image and against xorriso.
#include "platform/graveur/graveur.h"

#include "support/environnement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/xattr.h>

#define LIBISOFS_WITHOUT_LIBBURN
#include <libisofs/libisofs.h>

using namespace album;
using namespace album::graveur;

namespace {

// --- Pure interpretation -------------------------------------------------------------------

struct CasChemin {
    const char *nom;
    QString chemin;
    // No value means that the path is refused; an empty list is a valid answer and stands for the
    // image's root.
    std::optional<QStringList> attendu;
};

// Empty components vanish, so doubled or final separators change nothing, and both kinds of slash
// separate. One bad component refuses the whole path: dots alone, blanks alone, a colon or a
// control character.
TEST(GraveurChemins, ComposantsImage) {
    const CasChemin cas[] = {
        {"racine", QStringLiteral("\\"), QStringList{}},
        {"vide", QString(), QStringList{}},
        {"un dossier", QStringLiteral("\\Album"), QStringList{"Album"}},
        {"separateur final", QStringLiteral("\\Album\\photos\\"), QStringList{"Album", "photos"}},
        {"separateurs doubles", QStringLiteral("\\\\a\\\\b"), QStringList{"a", "b"}},
        {"barres obliques", QStringLiteral("/a/b/"), QStringList{"a", "b"}},
        {"accents et blancs", QStringLiteral("\\Été 2024\\c 1"), QStringList{"Été 2024", "c 1"}},
        {"point", QStringLiteral("\\a\\.\\b"), std::nullopt},
        {"point point", QStringLiteral("\\a\\..\\b"), std::nullopt},
        {"blanc seul", QStringLiteral("\\a\\  \\b"), std::nullopt},
        {"deux points", QStringLiteral("\\a\\x:y"), std::nullopt},
        {"caractere de controle", QStringLiteral("\\a\\b\tc"), std::nullopt},
    };
    for (const auto &c : cas)
        EXPECT_EQ(composantsImage(c.chemin), c.attendu) << c.nom;
}

// A started block counts as a whole one: 4700000000 / 2048 is 2294921.875, hence 2294922. The last
// two cases exceed what 32 bits can hold, first in bytes and then in blocks, so both sides of the
// conversion must stay 64-bit.
TEST(GraveurTaille, BlocsDesOctets) {
    const struct {
        const char *nom;
        qint64 octets;
        qint64 blocs;
    } cas[] = {
        {"vide", 0, 0},
        {"un octet", 1, 1},
        {"un bloc", 2048, 1},
        {"un bloc et un octet", 2049, 2},
        {"un million de blocs", 2048000000LL, 1000000},
        {"au-dela de 2^31 octets", 4700000000LL, 2294922},
        {"au-dela de 2^31 blocs", (qint64(1) << 31) * 2048 + 1, (qint64(1) << 31) + 1},
    };
    for (const auto &c : cas)
        EXPECT_EQ(blocsImage(c.octets), c.blocs) << c.nom;
    // A negative size is an error of the caller and throws; it is not rounded to 0 blocks.
    EXPECT_THROW(blocsImage(-1), Erreur);
}

TEST(GraveurTaille, TypesErreurIso) {
    const struct {
        const char *nom;
        // libisofs defines its codes as unsigned hexadecimal constants whose int value is
        // negative. They are kept unsigned in the table and cast only at the call.
        unsigned int code;
        TypeErreur type;
    } cas[] = {
        {"fichier absent", ISO_FILE_DOESNT_EXIST, TypeErreur::FichierIntrouvable},
        {"acces refuse", ISO_FILE_ACCESS_DENIED, TypeErreur::PermissionRefusee},
        {"nom pris", ISO_NODE_NAME_NOT_UNIQUE, TypeErreur::FichierExiste},
        {"dossier pour fichier", ISO_FILE_IS_DIR, TypeErreur::AccesChemin},
        {"nom trop long", ISO_RR_NAME_TOO_LONG, TypeErreur::NomFichierIncorrect},
        {"lecture", ISO_FILE_READ_ERROR, TypeErreur::PeripheriqueIndispo},
        {"memoire", ISO_OUT_OF_MEM, TypeErreur::Autre},
    };
    for (const auto &c : cas)
        EXPECT_EQ(typeErreurIso(static_cast<int>(c.code)), c.type) << c.nom;
}

// --- The description -----------------------------------------------------------------------

// A small album on C:: a binder in photos, a thumbnail, a hidden work file, the marker.
class GraveurImage : public ::testing::Test {
protected:
    // The sizes and fill letters differ, so that a file can be recognised in an image by its
    // bytes. The texte folder is left empty on purpose: it has no file to bring it into being.
    void SetUp() override {
        env.ecrire("C:\\classbv\\apphotos.txt", "ALBUM\r\n");
        env.ecrire("C:\\Album\\photos\\classeur\\p1.jpg", QByteArray(5000, 'a'));
        env.ecrire("C:\\Album\\photos\\classeur\\p2.jpg", QByteArray(3000, 'b'));
        env.ecrire("C:\\Album\\photos\\classeur\\notes.txt", "x");
        env.ecrire("C:\\Album\\photos\\classeur\\.p3.jpg.Ab12", "en cours");
        env.ecrire("C:\\Album\\miniatur\\classeur\\p1.jpg", QByteArray(700, 'c'));
        QDir().mkpath(env.chemin("C:\\Album\\texte"));
    }

    // The entry at an image path, or nullptr.
    const NoeudImage *trouver(const QString &chemin) const {
        const NoeudImage *n = &g.racine();
        // The result is used without a test, so the path given must be one that composantsImage
        // accepts. For "\" the list is empty, the loop does not run and the root itself is
        // returned.
        const auto composants = composantsImage(chemin);
        for (const QString &nom : *composants) {
            n = n->enfant(nom);
            if (!n)
                return nullptr;
        }
        return n;
    }

    // Declared before the burner, so the environment with its drives is built first and destroyed
    // last; the burner's calls resolve their C: paths through it.
    test::Environnement env;
    Graveur g;
};

TEST_F(GraveurImage, DossiersCreesPuisRemplisFusionnent) {
    EXPECT_TRUE(g.CreateDir("\\", "Album"));
    EXPECT_TRUE(g.CreateDir("\\Album", "photos"));
    // The destination is written in another case than the folders created above. It must join
    // them: the root ends with two entries, Album and the marker, not three.
    EXPECT_TRUE(g.InsertDir("\\ALBUM\\Photos", "C:\\Album\\photos", "*.*", true, false));
    EXPECT_TRUE(g.InsertFile("\\", "C:\\classbv\\apphotos.txt"));

    ASSERT_EQ(g.racine().enfants.size(), 2u);
    const NoeudImage *classeur = trouver("\\Album\\photos\\classeur");
    ASSERT_NE(classeur, nullptr);
    EXPECT_EQ(classeur->enfants.size(), 3u) << "hidden work file left off";
    EXPECT_EQ(trouver("\\Album\\photos\\classeur\\.p3.jpg.Ab12"), nullptr);
    const NoeudImage *marqueur = trouver("\\apphotos.txt");
    ASSERT_NE(marqueur, nullptr);
    EXPECT_FALSE(marqueur->dossier);
    EXPECT_EQ(marqueur->source, env.chemin("C:\\classbv\\apphotos.txt"));
    // Four files: p1.jpg, p2.jpg, notes.txt and the marker. Three folders: Album, photos and
    // classeur; the root is not counted.
    EXPECT_EQ(g.racine().nombreFichiers(), 4);
    EXPECT_EQ(g.racine().nombreDossiers(), 3);
}

// The name on the disc is the one the caller typed, while the source is the host file as it is
// really spelled.
TEST_F(GraveurImage, NomDuFichierTelQuEcrit) {
    EXPECT_TRUE(g.InsertFile("\\Album\\", "C:\\CLASSBV\\APPHOTOS.TXT"));
    const NoeudImage *n = trouver("\\Album\\APPHOTOS.TXT");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->nom, "APPHOTOS.TXT");
    EXPECT_EQ(n->source, env.chemin("C:\\classbv\\apphotos.txt"));
}

// The destination folders need no CreateDir first: InsertDir makes them, even when no file
// matches, as "\plat" shows. The pattern filters file names only, so classeur is still entered
// with "*.jpg".
TEST_F(GraveurImage, MotifEtRecursion) {
    EXPECT_TRUE(g.InsertDir("\\jpg", "C:\\Album\\photos", "*.jpg", true, false));
    EXPECT_TRUE(g.InsertDir("\\plat", "C:\\Album", "*.*", false, false));
    EXPECT_NE(trouver("\\jpg\\classeur\\p1.jpg"), nullptr);
    EXPECT_EQ(trouver("\\jpg\\classeur\\notes.txt"), nullptr);
    const NoeudImage *plat = trouver("\\plat");
    ASSERT_NE(plat, nullptr);
    EXPECT_TRUE(plat->enfants.empty()) << "no files at the album's top, no recursion";
}

TEST_F(GraveurImage, CheminSauve) {
    // With the last argument true, the source's own path from the drive's root is rebuilt below
    // the destination, which gives \Album\miniatur\classeur here.
    EXPECT_TRUE(g.InsertDir("\\", "C:\\Album\\miniatur", "*.*", true, true));
    EXPECT_NE(trouver("\\Album\\miniatur\\classeur\\p1.jpg"), nullptr);
}

TEST_F(GraveurImage, CeQuiManqueEstLaisseDeCote) {
    // The calls run while the table is being filled, in the order written and on the same burner.
    // Each must report its refusal by returning false, even for an unmapped drive, and none may
    // leave a file in the description.
    const struct {
        const char *nom;
        bool resultat;
    } cas[] = {
        {"fichier absent", g.InsertFile("\\", "C:\\classbv\\absent.txt")},
        {"dossier comme fichier", g.InsertFile("\\", "C:\\Album\\photos")},
        {"dossier absent", g.InsertDir("\\a", "C:\\Album\\voix", "*.*", true, false)},
        {"fichier comme dossier",
         g.InsertDir("\\a", "C:\\classbv\\apphotos.txt", "*.*", true, false)},
        {"lecteur non mappe", g.InsertDir("\\a", "Q:\\Album", "*.*", true, false)},
        {"nom point point", g.CreateDir("\\", "..")},
        {"destination point point", g.CreateDir("\\a\\..", "b")},
        {"nom vide", g.CreateDir("\\", "")},
    };
    for (const auto &c : cas)
        EXPECT_FALSE(c.resultat) << c.nom;
    EXPECT_EQ(g.racine().nombreFichiers(), 0);
}

TEST_F(GraveurImage, FichierRemplaceDossierReste) {
    EXPECT_TRUE(g.InsertFile("\\", "C:\\Album\\photos\\classeur\\p1.jpg"));
    // P1.JPG and p1.jpg are the same name for the disc here, so the second insertion takes the
    // place of the first: still one entry, now with the thumbnail as its source.
    EXPECT_TRUE(g.InsertFile("\\", "C:\\Album\\miniatur\\classeur\\P1.JPG"));
    ASSERT_EQ(g.racine().enfants.size(), 1u);
    EXPECT_EQ(g.racine().enfants[0]->source, env.chemin("C:\\Album\\miniatur\\classeur\\p1.jpg"));
    EXPECT_FALSE(g.CreateDir("\\", "p1.jpg")) << "a file holds the name";
    EXPECT_TRUE(g.CreateDir("\\", "d"));
    EXPECT_FALSE(g.InsertFile("\\", "C:\\Album\\photos\\classeur\\p1.jpg") &&
                 g.InsertFile("\\d\\..", "C:\\classbv\\apphotos.txt"));
    g.ClearAll();
    EXPECT_TRUE(g.racine().enfants.empty());
}

// --- The layout ----------------------------------------------------------------------------

TEST_F(GraveurImage, ImageVideMesuree) {
    // The size is a result kept from the last Prepare, so it is 0 until there has been one.
    EXPECT_EQ(g.ImageSize(), 0) << "before any Prepare";
    g.Prepare();
    // ISO 9660 reserves the first 16 blocks (32 KiB) as the system area, so even an empty image
    // must be larger. The upper bound is loose because the exact count depends on how libisofs
    // lays out its tables.
    EXPECT_GT(g.ImageSize(), 16) << "system area, descriptors and the root";
    EXPECT_LT(g.ImageSize(), 400);
}

TEST_F(GraveurImage, UnFichierAjouteAgrandit) {
    g.InsertDir("\\Album\\photos", "C:\\Album\\photos", "*.*", true, false);
    g.Prepare();
    const qint64 avant = g.ImageSize();
    env.ecrire("C:\\Album\\photos\\classeur\\p4.jpg", QByteArray(100000, 'd'));
    // The second Prepare measures the same description again. The new p4.jpg is seen only once
    // ClearAll and InsertDir have read the folder anew.
    g.Prepare();
    EXPECT_EQ(g.ImageSize(), avant) << "the image is what was inserted, not the folder now";
    g.ClearAll();
    g.InsertDir("\\Album\\photos", "C:\\Album\\photos", "*.*", true, false);
    g.Prepare();
    // 100000 bytes take 49 blocks; the folder's records may take a few more.
    EXPECT_GE(g.ImageSize() - avant, 49);
    EXPECT_LE(g.ImageSize() - avant, 49 + 4);
}

TEST_F(GraveurImage, FichierDisparuLaisseDeCote) {
    g.InsertDir("\\Album\\photos", "C:\\Album\\photos", "*.*", true, false);
    g.Prepare();
    const qint64 complet = g.ImageSize();
    QFile::remove(env.chemin("C:\\Album\\photos\\classeur\\p1.jpg"));
    // Nothing was refused at insertion, when the file still existed. It is the next Prepare that
    // finds p1.jpg gone, leaves it off and adds it to the list, without failing as a whole.
    EXPECT_TRUE(g.nomsRefuses().isEmpty());
    g.Prepare();
    EXPECT_LT(g.ImageSize(), complet);
    ASSERT_EQ(g.nomsRefuses().size(), 1) << "the user is told of what the layout left off";
    EXPECT_TRUE(g.nomsRefuses().first().endsWith("/p1.jpg"));
}

TEST_F(GraveurImage, ImageEcriteDeLaTailleMesuree) {
    g.VolumeId = "ALBUM";
    g.InsertFile("\\", "C:\\classbv\\apphotos.txt");
    g.InsertDir("\\Album", "C:\\Album", "*.*", true, false);
    g.Prepare();
    const qint64 blocs = g.ImageSize();
    const QString iso = env.racine() + "/album.iso";
    // The bytes written must equal the measured blocks exactly, with no padding at the end, and
    // writing must leave ImageSize unchanged.
    EXPECT_EQ(g.ecrireImage(iso), blocs * octetsBloc);
    EXPECT_EQ(QFileInfo(iso).size(), blocs * octetsBloc);
    EXPECT_EQ(g.ImageSize(), blocs);

    // The written image carries the names, as a reader sees them.
    const QString xorriso = QStandardPaths::findExecutable("xorriso");
    // The size checks above do not need xorriso and have already run; only reading the names back
    // is skipped.
    if (xorriso.isEmpty())
        GTEST_SKIP() << "xorriso absent";
    QProcess p;
    // The listing puts each path between single quotes. The strings looked for include them, so a
    // longer path that merely contains "/apphotos.txt" would not match.
    p.start(xorriso, {"-indev", iso, "-find", "/", "-type", "f"});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString liste = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(liste.contains("'/apphotos.txt'")) << liste.toStdString();
    EXPECT_TRUE(liste.contains("'/Album/photos/classeur/p2.jpg'")) << liste.toStdString();
}

TEST_F(GraveurImage, CommeXorriso) {
    const QString xorriso = QStandardPaths::findExecutable("xorriso");
    if (xorriso.isEmpty())
        GTEST_SKIP() << "xorriso absent";
    // A long name with accents and blanks makes the Joliet and Rock Ridge records count in the
    // comparison. Its 123457 bytes take 61 blocks.
    env.ecrire("C:\\Album\\photos\\Été\\grande photo à la mer.jpg", QByteArray(123457, 'e'));
    g.InsertDir("\\", "C:\\Album", "*.*", true, false);
    g.Prepare();
    QProcess p;
    // The album tree has no hidden file for this comparison: xorriso would count it.
    QFile::remove(env.chemin("C:\\Album\\photos\\classeur\\.p3.jpg.Ab12"));
    // xorriso pads an image with 300 KiB by default; the image measured here has no padding.
    p.start(xorriso, {"-as", "mkisofs", "-J", "-R", "-iso-level", "3", "-no-pad", "-quiet",
                      "-print-size", env.chemin("C:\\Album")});
    ASSERT_TRUE(p.waitForFinished(60000));
    // The printed size is a number of blocks, as ImageSize is. Text that is not a number converts
    // to 0, which the next line turns into a failure instead of a meaningless comparison.
    const qint64 reference = QString::fromLatin1(p.readAllStandardOutput()).trimmed().toLongLong();
    ASSERT_GT(reference, 0);
    // Two programs may lay out their tables slightly differently, so a gap of up to 4 blocks is
    // accepted.
    EXPECT_NEAR(double(g.ImageSize()), double(reference), 4.0);
}

TEST_F(GraveurImage, AttributsEtendusRestentIci) {
    // What a browser notes on a downloaded photo does not go on a disc given to others.
    const QByteArray p1 = QFile::encodeName(env.chemin("C:\\Album\\photos\\classeur\\p1.jpg"));
    const char origine[] = "https://exemple.invalid/ADRESSE-PRIVEE";
    // The length leaves out the final zero of the string. A file system without user attributes
    // makes the call fail, and the test is then skipped, since it would prove nothing.
    if (setxattr(p1.constData(), "user.xdg.origin.url", origine, sizeof origine - 1, 0) != 0)
        GTEST_SKIP() << "no extended attributes here";
    g.InsertDir("\\Album", "C:\\Album", "*.*", true, false);
    const QString iso = env.racine() + "/attributs.iso";
    // No Prepare comes before: ecrireImage can be called directly after the insertions.
    g.ecrireImage(iso);
    QFile f(iso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray image = f.readAll();
    // File contents are stored as they are in an ISO image, so a plain search of its bytes is
    // enough. Finding the photo's 5000 bytes next shows that the attribute is missing from an
    // image that does hold the file.
    EXPECT_FALSE(image.contains("ADRESSE-PRIVEE"));
    EXPECT_TRUE(image.contains(QByteArray(5000, 'a'))) << "the photo itself is there";
}

// --- Names and links from disk, read back ------------------------------------------------

// A binder as a Linux user may leave it: names differing only in case, names no disc can
// carry, links out of the album, back up, to nothing, and to a photo of the album.
class GraveurNoms : public GraveurImage {
protected:
    void SetUp() override {
        // The base comes first: it creates the photos folder in which this binder is made.
        GraveurImage::SetUp();
        dossier = env.chemin("C:\\Album\\photos") + "/c";
        QDir().mkpath(dossier + "/Sous");
        QDir().mkpath(dossier + "/sous");
        // Written by their bytes: the drive layer would take one case for the other.
        const std::string d = dossier.toStdString();
        // Each of the twin files has its own text, so that one taken for the other shows when the
        // image is read back.
        ecrireBrut(d + "/Photo.jpg", "contenu majuscule");
        ecrireBrut(d + "/photo.jpg", "contenu minuscule");
        ecrireBrut(d + "/Sous/a.jpg", "a majuscule");
        ecrireBrut(d + "/sous/a.jpg", "a minuscule");
        ecrireBrut(d + "/deux:points.jpg");
        ecrireBrut(d + "/barre\\oblique.jpg");
        ecrireBrut(d + "/ctrl\x01.jpg");
        ecrireBrut(d + "/\xe9t\xe9.jpg"); // Latin-1, not UTF-8
        dehors = env.racine() + "/dehors";
        QDir().mkpath(dehors);
        QFile secret(dehors + "/secret.txt");
        ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
        secret.write("SECRET-HORS-ALBUM");
        secret.close();
        ASSERT_TRUE(QFile::link(dehors + "/secret.txt", dossier + "/lien.jpg"));
        ASSERT_TRUE(QFile::link(dehors, dossier + "/lienDossier"));
        // This link leads to photos, which contains the binder itself: a walk that followed it
        // would come back here without end.
        ASSERT_TRUE(QFile::link("..", dossier + "/boucle"));
        ASSERT_TRUE(QFile::link(dossier + "/absent.jpg", dossier + "/perdu.jpg"));
        // The target is relative to the folder holding the link, so it is the binder's own
        // Photo.jpg, inside the album.
        ASSERT_TRUE(QFile::link("../c/Photo.jpg", dossier + "/copie.jpg"));
    }

    // The path is built from the bytes given, without conversion, which lets a name that is not
    // UTF-8 reach the disk. The stream is a temporary, closed when the statement ends.
    static void ecrireBrut(const std::string &chemin, const char *contenu = "x") {
        std::ofstream(std::filesystem::path(chemin)) << contenu;
    }

    QString dossier, dehors;
};

TEST_F(GraveurNoms, CasseNomsImpossiblesLiens) {
    // Links are followed only when they lead inside this folder. It must be set before InsertDir,
    // which decides about links as it walks.
    g.LimiteLiens = "C:\\Album";
    // False here means that something was left off, not that nothing was inserted: the good names
    // of the same folder are in the description, as checked below.
    EXPECT_FALSE(g.InsertDir("\\Album\\c", "C:\\Album\\photos\\c", "*.*", true, false))
        << "names were left off";
    QStringList refuses;
    for (const QString &r : g.nomsRefuses())
        refuses << r.section('/', -1);
    refuses.sort();
    // Eight refusals: the seven names looked for below and the Latin-1 one, which is only counted
    // because its bytes have no faithful form as text.
    EXPECT_EQ(refuses.size(), 8) << refuses.join(" | ").toStdString();
    for (const QString &nom :
         {QString("deux:points.jpg"), QString("barre\\oblique.jpg"), QString("ctrl\x01.jpg"),
          QString("lien.jpg"), QString("lienDossier"), QString("boucle"), QString("perdu.jpg")})
        EXPECT_TRUE(refuses.contains(nom)) << nom.toStdString();

    const NoeudImage *c = trouver("\\Album\\c");
    ASSERT_NE(c, nullptr);
    // The exact lookup is needed here, as two children differ only in case and must both be kept,
    // each with its own source.
    const NoeudImage *maj = c->enfantExact("Photo.jpg");
    const NoeudImage *min = c->enfantExact("photo.jpg");
    ASSERT_TRUE(maj && min);
    EXPECT_EQ(maj->source, dossier + "/Photo.jpg");
    EXPECT_EQ(min->source, dossier + "/photo.jpg");
    ASSERT_TRUE(c->enfantExact("Sous") && c->enfantExact("sous"));
    for (const char *nom : {"lien.jpg", "lienDossier", "boucle", "perdu.jpg"})
        EXPECT_EQ(c->enfantExact(nom), nullptr) << nom << ": never on the disc";
    const NoeudImage *copie = c->enfantExact("copie.jpg");
    ASSERT_NE(copie, nullptr) << "a photo of the album linked goes on the disc";
    // Canonical paths are compared, so the test holds whether the entry's source is the link or
    // the file it leads to.
    EXPECT_EQ(QFileInfo(copie->source).canonicalFilePath(),
              QFileInfo(dossier + "/Photo.jpg").canonicalFilePath());

    g.ClearAll();
    EXPECT_TRUE(g.nomsRefuses().isEmpty()) << "a new image starts a new list";
    // Inserted again because ClearAll emptied the description; the same names are refused, so the
    // result is false once more.
    EXPECT_FALSE(g.InsertDir("\\Album\\c", "C:\\Album\\photos\\c", "*.*", true, false));
    // Read back from the image: each name its own content, no link, nothing from outside.
    const QString xorriso = QStandardPaths::findExecutable("xorriso");
    if (xorriso.isEmpty())
        GTEST_SKIP() << "xorriso absent";
    const QString iso = env.racine() + "/noms.iso";
    g.ecrireImage(iso);
    QFile image(iso);
    ASSERT_TRUE(image.open(QIODevice::ReadOnly));
    EXPECT_FALSE(image.readAll().contains("SECRET-HORS-ALBUM"));
    const QString extrait = env.racine() + "/extrait";
    QProcess p;
    // xorriso refuses to copy files from an image to the disk unless osirrox is turned on, and the
    // "stdio:" prefix makes it take the address as an ordinary file.
    p.start(xorriso, {"-osirrox", "on", "-indev", "stdio:" + iso, "-extract", "/", extrait});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const auto lire = [&](const QString &rel) {
        QFile f(extrait + "/Album/c/" + rel);
        // A missing file gives a text of its own, so that a failure tells it from a file extracted
        // empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(absent)");
    };
    EXPECT_EQ(lire("Photo.jpg"), "contenu majuscule");
    EXPECT_EQ(lire("photo.jpg"), "contenu minuscule");
    EXPECT_EQ(lire("Sous/a.jpg"), "a majuscule");
    EXPECT_EQ(lire("sous/a.jpg"), "a minuscule");
    // The linked photo comes out as a plain file with the target's content, so the disc does not
    // depend on a link.
    EXPECT_EQ(lire("copie.jpg"), "contenu majuscule");
    EXPECT_FALSE(QFileInfo(extrait + "/Album/c/copie.jpg").isSymLink());
    // exists() follows links and answers no for one that leads nowhere, so isSymLink() is asked
    // too; otherwise a dangling link on the disc would go unnoticed.
    for (const char *nom : {"lien.jpg", "boucle", "lienDossier", "perdu.jpg"})
        EXPECT_FALSE(QFileInfo(extrait + "/Album/c/" + nom).exists() ||
                     QFileInfo(extrait + "/Album/c/" + nom).isSymLink())
            << nom;
}

// A manual of the album folder may be a link: followed inside the album only.
TEST_F(GraveurNoms, ManuelLie) {
    const QString album = env.chemin("C:\\Album");
    // The three links cover the three outcomes: a target outside the album, one inside it, and one
    // that does not exist. Only the second may be inserted.
    ASSERT_TRUE(QFile::link(dehors + "/secret.txt", album + "/photo.rtf"));
    ASSERT_TRUE(QFile::link("photos/c/Photo.jpg", album + "/nphoto.rtf"));
    ASSERT_TRUE(QFile::link("absent.rtf", album + "/ntorvnax.rtf"));
    g.LimiteLiens = "C:\\Album";
    EXPECT_FALSE(g.InsertFile("\\Album\\", "C:\\Album\\photo.rtf"));
    EXPECT_TRUE(g.InsertFile("\\Album\\", "C:\\Album\\nphoto.rtf"));
    EXPECT_FALSE(g.InsertFile("\\Album\\", "C:\\Album\\ntorvnax.rtf"));
    EXPECT_EQ(trouver("\\Album\\photo.rtf"), nullptr);
    EXPECT_EQ(trouver("\\Album\\ntorvnax.rtf"), nullptr);
    // The entry bears the link's name, nphoto.rtf, while its source resolves to Photo.jpg.
    ASSERT_NE(trouver("\\Album\\nphoto.rtf"), nullptr);
    EXPECT_EQ(QFileInfo(trouver("\\Album\\nphoto.rtf")->source).canonicalFilePath(),
              QFileInfo(dossier + "/Photo.jpg").canonicalFilePath());
    QStringList refuses;
    for (const QString &r : g.nomsRefuses())
        refuses << r.section('/', -1);
    refuses.sort();
    // InsertFile records its refusals in the same list as InsertDir, so a single file left off is
    // reported too. The list was sorted, so the order of the calls does not matter.
    EXPECT_EQ(refuses, QStringList({"ntorvnax.rtf", "photo.rtf"}));
}

} // namespace
