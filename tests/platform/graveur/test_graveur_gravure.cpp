// The burning control's burners and burns: libburn's answers read by tables, a `stdio:`
// pseudo-drive listed and burned through libburn's write path, the result read back by
// xorriso, and the failures a burn must not report as success.
#include "platform/graveur/graveur.h"

#include "support/environnement.h"
#include "support/graveur_image.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>
#include <gtest/gtest.h>

#include <libburn/libburn.h>
#include <optional>

using namespace burn;

using namespace album;
using namespace album::graveur;

namespace {

// --- Pure interpretation -------------------------------------------------------------------

TEST(GraveurLibburn, TypeDuDisque) {
    const struct {
        const char *nom;
        int profil;
        int type;
    } cas[] = {
        {"pas de disque", 0, 0}, {"CD-ROM", 0x08, 1},           {"CD-R", 0x09, 2},
        {"CD-RW", 0x0a, 3},      {"DVD-ROM", 0x10, 4},          {"DVD-R", 0x11, 5},
        {"DVD-RAM", 0x12, 6},    {"DVD-RW", 0x14, 7},           {"DVD+RW", 0x1a, 8},
        {"DVD+R", 0x1b, 9},      {"DVD+R DL", 0x2b, 9},         {"BD-R", 0x41, 10},
        {"BD-RE", 0x43, 10},     {"fichier stdio", 0xffff, 11}, {"inconnu", 0x50, 4},
    };
    // Several profiles share one code: 0x1b and 0x2b both give 9, 0x41 and 0x43 both give 10. A
    // profile outside the table does not give 0, which means no disc, but 4, the code of a
    // DVD-ROM.
    for (const auto &c : cas)
        EXPECT_EQ(typeDisque(c.profil), c.type) << c.nom;
    for (int p : {0x12, 0x13, 0x1a, 0x43, 0xffff})
        EXPECT_TRUE(profilReinscriptible(p)) << p;
    // CD-RW (0x0a) and DVD-RW (0x14) are expected on this side despite their names, so the answer
    // cannot be derived from the disc type: BD-R and BD-RE share type 10 and yet differ here.
    for (int p : {0x09, 0x0a, 0x11, 0x14, 0x1b, 0x41})
        EXPECT_FALSE(profilReinscriptible(p)) << p;
}

TEST(GraveurLibburn, EtatDuGraveur) {
    const struct {
        const char *nom;
        int statut;
        bool verification;
        int etat;
    } cas[] = {
        {"repos", BURN_DRIVE_IDLE, false, 0},
        {"demarrage", BURN_DRIVE_SPAWNING, false, 0},
        {"ecriture", BURN_DRIVE_WRITING, false, 1},
        {"amorce", BURN_DRIVE_WRITING_LEADIN, false, 1},
        {"synchrone", BURN_DRIVE_WRITING_SYNC, false, 1},
        {"effacement", BURN_DRIVE_ERASING, false, 2},
        {"formatage", BURN_DRIVE_FORMATTING, false, 2},
        {"fin de piste", BURN_DRIVE_CLOSING_TRACK, false, 4},
        {"fin de session", BURN_DRIVE_CLOSING_SESSION, false, 4},
        {"sortie", BURN_DRIVE_WRITING_LEADOUT, false, 4},
        {"verification", BURN_DRIVE_READING, true, 9},
        {"verification au repos", BURN_DRIVE_IDLE, true, 9},
    };
    // The verification flag wins over libburn's status: an idle drive gives 0 without it and 9
    // with it. Other tests in this document rely on 1 for writing and 9 for verification.
    for (const auto &c : cas)
        EXPECT_EQ(etatGraveur(c.statut, c.verification), c.etat) << c.nom;
}

TEST(GraveurLibburn, VitesseRetenue) {
    const std::vector<int> cd{705, 1411, 2822}; // 4x, 8x, 16x
    const struct {
        const char *nom;
        std::vector<int> vitesses;
        int demandee;
        int retenue;
    } cas[] = {
        {"sous la plus lente", cd, 176, 705},
        {"exacte", cd, 1411, 1411},
        {"entre deux", cd, 2000, 1411},
        {"au-dela", cd, 9999, 2822},
        {"aucune liste", {}, 1234, 1234},
        {"pseudo 5x", vitessesPseudo(), 5 * 1385, 4 * 1385},
        {"pseudo 16x", vitessesPseudo(), 16 * 1385, 22160},
    };
    // The speed kept is the highest listed one that does not exceed the request: 2000 falls
    // between 1411 and 2822 and gives 1411. A request below the whole list gets the slowest entry,
    // and an empty list returns the request unchanged.
    for (const auto &c : cas)
        EXPECT_EQ(vitesseRetenue(c.vitesses, c.demandee), c.retenue) << c.nom;
}

TEST(GraveurLibburn, NomsEtAdresses) {
    // The drive letter is raised to upper case and the trailing space of the product name is
    // dropped, so single spaces separate the parts.
    EXPECT_EQ(nomGraveur("/dev/sr0", QChar('e'), "HL-DT-ST", "DVDRAM GH24NSD1 ", "LG00"),
              "/dev/sr0,E: HL-DT-ST DVDRAM GH24NSD1 LG00");
    // A comma separates the address from the rest of the name, so one inside the address becomes
    // an underscore. A null letter is written as a dash.
    EXPECT_EQ(nomGraveur("stdio:/tmp/a,b.iso", QChar(), "YOYODYNE", "WARP DRIVE", "FX01"),
              "stdio:/tmp/a_b.iso,-: YOYODYNE WARP DRIVE FX01");
    // Semicolons and line breaks both separate entries, and blanks around an entry are trimmed.
    // Real devices, empty entries and a bare prefix without a path are dropped.
    EXPECT_EQ(adressesPseudo(" stdio:/a.iso ;stdio:/b.iso\n/dev/sr0;;stdio:"),
              (QStringList{"stdio:/a.iso", "stdio:/b.iso"}));
    EXPECT_TRUE(adressesPseudo(QString()).isEmpty());
}

// --- A pseudo-drive ------------------------------------------------------------------------

class GraveurPseudo : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can count on the
    // pseudo-drive being there.
    void SetUp() override {
        pseudo.emplace(env.racine() + "/disque.iso");
        ASSERT_TRUE(pseudo->cree());
        iso = pseudo->chemin();
        env.ecrire("C:\\classbv\\apphotos.txt", "FAMILLE\r\n");
        // Content that is not all alike, large enough for the burn to take a few ticks.
        QByteArray grand(6 * 1024 * 1024, '\0');
        // The index goes up to 6291455, and its product with 7919 passes 2^32. The unsigned type
        // makes that wrap well defined, where an int would overflow.
        for (int i = 0; i < grand.size(); ++i)
            grand[i] = char((quint32(i) * 7919u) >> 5);
        env.ecrire("C:\\Famille\\photos\\classeur\\Été à la mer.jpg", grand);
        env.ecrire("C:\\Famille\\photos\\classeur\\p2.jpg", QByteArray(3000, 'b'));
        env.ecrire("C:\\Famille\\texte\\t1.rtf", "{\\rtf1 bonjour}");
    }
    void TearDown() override {
        // The hook is static, so one left in place would go on altering the blocks read back in
        // the tests that follow.
        Graveur::crochetRelecture = nullptr;
        pseudo.reset();
    }

    // Describes the same small disc for each burn test: one file placed at the root and one folder
    // tree. Prepare comes after the insertions because it measures them, and the tests read
    // ImageSize right after this call.
    void decrire(Graveur &g) {
        g.VolumeId = "FAMILLE 1.02";
        g.InsertFile("\\", "C:\\classbv\\apphotos.txt");
        g.InsertDir("\\Famille", "C:\\Famille", "*.*", true, false);
        g.Prepare();
    }

    QString xorriso() const { return QStandardPaths::findExecutable("xorriso"); }

    // xorriso's answer: exit code and standard output.
    std::pair<int, QString> lancer(const QStringList &args) const {
        QProcess p;
        p.start(xorriso(), args);
        p.waitForFinished(120000);
        // Both channels are joined, so a failed expectation can print the messages xorriso sends
        // to standard error as well as its results.
        return {p.exitCode(),
                QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
    }

    test::Environnement env;
    QString iso;
    // Optional because its path depends on the root of env, which SetUp reads. Being declared
    // after env, it is also destroyed before it.
    std::optional<test::GraveurImage> pseudo;
};

TEST_F(GraveurPseudo, ListePretDvd) {
    Graveur g;
    ASSERT_GE(g.DeviceCount(), 1);
    // Real burners of the machine may come first in the list, so the pseudo-drive is looked up as
    // the last entry and not as number 0.
    const int id = g.DeviceCount() - 1;
    EXPECT_EQ(g.DeviceName(id), "stdio:" + iso + ",-: YOYODYNE WARP DRIVE FX01");
    EXPECT_EQ(g.DeviceName(id).section(',', 1).left(2), "-:");
    ASSERT_TRUE(g.SelectDevice(id));
    EXPECT_TRUE(g.TestUnitReady());
    // In the type table, CDs have the codes 1 to 3 and no disc has 0, so 4 or more stands for the
    // DVD family and above.
    EXPECT_GE(g.DiscIs(), 4);
    EXPECT_EQ(g.MaxWriteSpeed(), 22160);
    g.SetDeviceSpeed(9000, 9000);
    // 9000 is not a listed speed, so the next one below is kept: 5540, which is 4 x 1385.
    EXPECT_EQ(g.WriteSpeed(), 5540);
    EXPECT_TRUE(g.Erasable());
    EXPECT_GT(g.FreeBlocksOnDisc(), 1000);
    // One past the last index must be refused.
    EXPECT_FALSE(g.SelectDevice(id + 1));
    EXPECT_TRUE(g.EjectMedium());
}

TEST_F(GraveurPseudo, GravureRelueParXorriso) {
    if (xorriso().isEmpty())
        GTEST_SKIP() << "xorriso absent";
    Graveur g;
    decrire(g);
    const qint64 blocs = g.ImageSize();
    ASSERT_TRUE(g.SelectDevice(g.DeviceCount() - 1));
    // The spy is connected before Burn so that the end signal cannot be missed.
    QSignalSpy fin(&g, &Graveur::OnWriteDone);

    // A timer of the GUI thread watches the burn as the windows do.
    int tics = 0;
    QList<int> etats;
    qint64 ecritMax = 0, verifieMax = 0;
    QTimer suivi;
    suivi.setInterval(1);
    // The lambda runs on this thread, inside the event loop that fin.wait turns, so it can touch
    // the local variables without a lock.
    QObject::connect(&suivi, &QTimer::timeout, [&] {
        ++tics;
        const int e = g.State();
        // Only changes of state are recorded, which leaves a short list whose order can be
        // checked.
        if (etats.isEmpty() || etats.last() != e)
            etats << e;
        ecritMax = std::max(ecritMax, g.BlocksWritten());
        verifieMax = std::max(verifieMax, g.VerifyProgress());
    });
    suivi.start();
    // Burn only starts the work: it returns true while the object is still busy, and the outcome
    // arrives later through OnWriteDone.
    EXPECT_TRUE(g.Burn());
    EXPECT_TRUE(g.occupe());
    ASSERT_TRUE(fin.wait(120000));
    suivi.stop();
    EXPECT_FALSE(g.occupe());
    ASSERT_EQ(fin.count(), 1);
    // The second argument of the signal is true on failure.
    EXPECT_EQ(fin[0][1].toBool(), false) << "not failed";
    EXPECT_GT(tics, 3) << "the event loop kept running";
    EXPECT_TRUE(etats.contains(1)) << etats.size();
    EXPECT_TRUE(etats.contains(9));
    // indexOf gives -1 for a missing state, which would satisfy this comparison if 1 were absent.
    // The two checks above rule that out.
    EXPECT_LT(etats.indexOf(1), etats.indexOf(9));
    EXPECT_EQ(g.ImageSize(), blocs) << "Prepare measured what the burn wrote";
    EXPECT_EQ(ecritMax, blocs);
    EXPECT_EQ(verifieMax, blocs);
    EXPECT_EQ(QFileInfo(iso).size(), blocs * octetsBloc);

    auto [md5, sortieMd5] =
        lancer({"-md5", "on", "-indev", "stdio:" + iso, "-check_md5", "FAILURE", "--"});
    EXPECT_EQ(md5, 0) << sortieMd5.toStdString();

    // xorriso refuses to write into the local file system by default; -osirrox on lifts that for
    // the extraction.
    const QString extrait = env.racine() + "/extrait";
    auto [x, sortieX] =
        lancer({"-osirrox", "on", "-indev", "stdio:" + iso, "-extract", "/", extrait});
    ASSERT_EQ(x, 0) << sortieX.toStdString();
    for (const char *chemin :
         {"C:\\classbv\\apphotos.txt", "C:\\Famille\\photos\\classeur\\Été à la mer.jpg",
          "C:\\Famille\\photos\\classeur\\p2.jpg", "C:\\Famille\\texte\\t1.rtf"}) {
        const QString source = env.chemin(chemin);
        // Drops the drive prefix and turns the separators round: C:\Famille\texte\t1.rtf becomes
        // Famille/texte/t1.rtf. The file from classbv was inserted at the root of the disc, so its
        // folder is removed too.
        QString rel = QString(chemin).mid(3).replace('\\', '/');
        if (rel.startsWith("classbv/"))
            rel = rel.mid(8);
        QFile a(source), b(extrait + "/" + rel);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly))
            << rel.toStdString();
        // Compared inside EXPECT_TRUE so that a mismatch does not print megabytes of content.
        EXPECT_TRUE(a.readAll() == b.readAll()) << rel.toStdString();
    }

    auto [l, liste] =
        lancer({"-indev", "stdio:" + iso, "-pvd_info", "-lsl", "/Famille/photos/classeur"});
    EXPECT_TRUE(liste.contains("FAMILLE 1.02")) << liste.toStdString();
    EXPECT_TRUE(liste.contains("-r--r--r--")) << liste.toStdString();
    // No file on the disc may show a write permission, whatever the source files allow.
    EXPECT_FALSE(liste.contains("rw-")) << liste.toStdString();
    auto [j, joliet] = lancer({"-rockridge", "off", "-joliet", "on", "-indev", "stdio:" + iso,
                               "-find", "/", "-type", "f"});
    EXPECT_TRUE(joliet.contains("/Famille/photos/classeur/Été à la mer.jpg"))
        << joliet.toStdString();
}

TEST_F(GraveurPseudo, RelectureDifferenteEchoue) {
    Graveur g;
    decrire(g);
    const qint64 dernier = g.ImageSize() - 1;
    // A block of the file system, the last block of data, the session's checksum tag.
    for (const qint64 change : {qint64(40), dernier - 1, dernier}) {
        // The same object burns three times from a single Prepare; only the drive is selected
        // anew.
        ASSERT_TRUE(g.SelectDevice(g.DeviceCount() - 1));
        // Flips one bit of the data read back and leaves the image itself alone, so only the
        // comparison can notice. The block number is captured by value because the static hook
        // outlives this turn of the loop.
        Graveur::crochetRelecture = [change](qint64 bloc, char *donnees) {
            if (bloc == change)
                donnees[17] ^= 1;
        };
        QSignalSpy fin(&g, &Graveur::OnWriteDone);
        g.Burn();
        ASSERT_TRUE(fin.wait(120000));
        EXPECT_EQ(fin[0][1].toBool(), true) << change;
        // A difference at block 40 must not cut the verification short: the progress still reaches
        // the full size.
        EXPECT_EQ(g.VerifyProgress(), g.ImageSize()) << "read to the end";
    }
}

TEST_F(GraveurPseudo, SourceModifieePendantLaGravure) {
    Graveur g;
    decrire(g);
    ASSERT_TRUE(g.SelectDevice(g.DeviceCount() - 1));
    QSignalSpy fin(&g, &Graveur::OnWriteDone);
    g.Burn();
    // Rewritten while the burn runs: the disc may hold a mix of the two.
    QFile f(env.chemin("C:\\Famille\\photos\\classeur\\p2.jpg"));
    // The new content differs in length too, 4000 bytes against the 3000 that Prepare measured.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(4000, 'z'));
    f.close();
    ASSERT_TRUE(fin.wait(120000));
    EXPECT_EQ(fin[0][1].toBool(), true);
}

TEST_F(GraveurPseudo, SansGraveurEchecSignale) {
    Graveur g;
    decrire(g);
    QSignalSpy fin(&g, &Graveur::OnWriteDone);
    // The refusal is reported twice, by the return value and by the signal, so a caller that waits
    // only for OnWriteDone is not left hanging.
    EXPECT_FALSE(g.Burn()) << "no burner selected";
    EXPECT_EQ(fin.count(), 0) << "queued, not delivered inside Burn";
    ASSERT_TRUE(fin.wait(5000));
    EXPECT_EQ(fin[0][1].toBool(), true);
}

} // namespace
