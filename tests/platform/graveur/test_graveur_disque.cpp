// The disc in a burner: its root read through the drive, erasing, and the scripted burner of
// the windows' tests running the control's interface.
#include "platform/graveur/graveur.h"
#include "platform/graveur/graveur_simule.h"

#include "support/environnement.h"
#include "support/graveur_image.h"

#include <QFile>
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

using Etat = RacineDisque::Etat;

// --- Pure interpretation -------------------------------------------------------------------

TEST(GraveurRacine, ContenuDuDebut) {
    QByteArray iso(64 * 1024, '\0');
    iso.replace(16 * 2048, 6,
                QByteArray("\x01"
                           "CD001",
                           6));
    QByteArray udf(64 * 1024, '\0');
    udf.replace(16 * 2048, 6,
                QByteArray("\x00"
                           "BEA01",
                           6));
    QByteArray donnees(64 * 1024, '\0');
    donnees[70] = 'x';
    const struct {
        const char *nom;
        QByteArray octets;
        ContenuDebut contenu;
    } cas[] = {
        {"rien de lu", QByteArray(), ContenuDebut::Vide},
        {"zeros", QByteArray(64 * 1024, '\0'), ContenuDebut::Vide},
        {"zeros en partie", QByteArray(10 * 2048, '\0'), ContenuDebut::Vide},
        {"ISO 9660", iso, ContenuDebut::Iso9660},
        {"UDF seul", udf, ContenuDebut::Inconnu},
        {"donnees", donnees, ContenuDebut::Inconnu},
        {"descripteur coupe", iso.left(16 * 2048 + 3), ContenuDebut::Inconnu},
    };
    for (const auto &c : cas)
        EXPECT_EQ(contenuDebut(c.octets), c.contenu) << c.nom;
}

TEST(GraveurRacine, EtatDuDisque) {
    const struct {
        const char *nom;
        int statut;
        bool reinscriptible;
        ContenuDebut debut;
        bool lue;
        Etat etat;
    } cas[] = {
        {"pas de disque", BURN_DISC_EMPTY, false, ContenuDebut::Vide, false, Etat::PasDeDisque},
        {"pas pret", BURN_DISC_UNREADY, false, ContenuDebut::Vide, false, Etat::PasDeDisque},
        {"CD-R vierge", BURN_DISC_BLANK, false, ContenuDebut::Vide, false, Etat::Vierge},
        {"CD-R ecrit lu", BURN_DISC_APPENDABLE, false, ContenuDebut::Vide, true, Etat::Lue},
        {"CD-R ferme lu", BURN_DISC_FULL, false, ContenuDebut::Vide, true, Etat::Lue},
        {"ecrit illisible", BURN_DISC_FULL, false, ContenuDebut::Vide, false, Etat::Illisible},
        {"ouvert illisible", BURN_DISC_APPENDABLE, false, ContenuDebut::Vide, false,
         Etat::Illisible},
        {"DVD-ROM illisible", BURN_DISC_UNSUITABLE, false, ContenuDebut::Vide, false,
         Etat::Illisible},
        {"DVD+RW a zero", BURN_DISC_BLANK, true, ContenuDebut::Vide, false, Etat::Vierge},
        {"DVD+RW ISO lu", BURN_DISC_BLANK, true, ContenuDebut::Iso9660, true, Etat::Lue},
        {"DVD+RW ISO illisible", BURN_DISC_BLANK, true, ContenuDebut::Iso9660, false,
         Etat::Illisible},
        {"DVD+RW autre contenu", BURN_DISC_BLANK, true, ContenuDebut::Inconnu, false,
         Etat::Illisible},
    };
    for (const auto &c : cas)
        EXPECT_EQ(etatRacine(c.statut, c.reinscriptible, c.debut, c.lue), c.etat) << c.nom;
}

// --- A pseudo-drive's disc -----------------------------------------------------------------

class GraveurDisque : public ::testing::Test {
protected:
    void SetUp() override {
        pseudo.emplace(env.racine() + "/disque.iso");
        ASSERT_TRUE(pseudo->cree());
        iso = pseudo->chemin();
        env.ecrire("C:\\classbv\\apphotos.txt", "FAMILLE\r\n");
        env.ecrire("C:\\Famille\\photos\\classeur\\p1.jpg", QByteArray(300000, 'a'));
        env.ecrire("C:\\Famille\\texte\\t1.rtf", "{\\rtf1 bonjour}");
    }
    void TearDown() override { pseudo.reset(); }

    void ecrireIso(const QByteArray &octets) {
        QFile f(iso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(octets);
    }

    // The pseudo-drive, chosen on a new control (as another run of the program would).
    std::unique_ptr<Graveur> graveur() {
        auto g = std::make_unique<Graveur>();
        EXPECT_TRUE(g->SelectDevice(g->DeviceCount() - 1));
        return g;
    }

    void graverAlbum(Graveur &g) {
        g.VolumeId = "FAMILLE 1.02";
        g.InsertFile("\\", "C:\\classbv\\apphotos.txt");
        g.InsertDir("\\Famille", "C:\\Famille", "*.*", true, false);
        g.Prepare();
        QSignalSpy fin(&g, &Graveur::OnWriteDone);
        ASSERT_TRUE(g.Burn());
        ASSERT_TRUE(fin.wait(120000));
        ASSERT_FALSE(fin[0][1].toBool());
    }

    static QStringList noms(const RacineDisque &r) {
        QStringList l;
        for (const auto &e : r.entrees)
            l << e.nom + (e.dossier ? "/" : "");
        l.sort();
        return l;
    }

    test::Environnement env;
    QString iso;
    std::optional<test::GraveurImage> pseudo;
};

TEST_F(GraveurDisque, RacineDuDisqueGravePuisEfface) {
    auto g = graveur();
    EXPECT_EQ(g->racineDisque().etat, Etat::Vierge) << "an empty file is blank";
    graverAlbum(*g);
    EXPECT_EQ(noms(g->racineDisque()), (QStringList{"Famille/", "apphotos.txt"}));

    auto autre = graveur();
    const RacineDisque r = autre->racineDisque();
    EXPECT_EQ(r.etat, Etat::Lue);
    EXPECT_EQ(noms(r), (QStringList{"Famille/", "apphotos.txt"}));
    EXPECT_TRUE(autre->Erasable());

    QSignalSpy fin(autre.get(), &Graveur::OnEraseDone);
    QSignalSpy ecrit(autre.get(), &Graveur::OnWriteDone);
    ASSERT_TRUE(autre->EraseDisc(true));
    EXPECT_TRUE(autre->occupe());
    EXPECT_EQ(autre->State(), 2);
    EXPECT_EQ(autre->racineDisque().etat, Etat::PasDeDisque) << "not read while erasing";
    ASSERT_TRUE(fin.wait(30000));
    EXPECT_FALSE(fin[0][1].toBool());
    EXPECT_EQ(ecrit.count(), 0);
    EXPECT_FALSE(autre->occupe());
    EXPECT_EQ(autre->racineDisque().etat, Etat::Vierge);
    EXPECT_TRUE(autre->racineDisque().entrees.empty());
    EXPECT_EQ(graveur()->racineDisque().etat, Etat::Vierge);

    // The erased disc takes a new album, which reads back whole.
    env.ecrire("C:\\Famille\\texte\\t2.rtf", "{\\rtf1 encore}");
    auto g3 = graveur();
    graverAlbum(*g3);
    const QString xorriso = QStandardPaths::findExecutable("xorriso");
    if (xorriso.isEmpty())
        GTEST_SKIP() << "xorriso absent";
    QProcess p;
    p.start(xorriso, {"-md5", "on", "-indev", "stdio:" + iso, "-check_md5", "FAILURE", "--",
                      "-find", "/Famille/texte", "-name", "t2.rtf"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(p.readAllStandardOutput().contains("t2.rtf"));
}

TEST_F(GraveurDisque, EcritMaisIllisibleJamaisVierge) {
    QByteArray faux(40 * 2048, '\0');
    faux.replace(16 * 2048, 8,
                 QByteArray("\x01"
                            "CD001\x01\x00",
                            8));
    faux.replace(16 * 2048 + 156, 34, QByteArray(34, '\xff')); // root record out of reach
    QByteArray aleatoire(100000, '\0');
    for (int i = 0; i < aleatoire.size(); ++i)
        aleatoire[i] = char((i * 7919) >> 3);
    for (const auto &[nom, octets] :
         {std::pair{"descripteur ISO sans racine", faux}, {"autres donnees", aleatoire}}) {
        ecrireIso(octets);
        auto g = graveur();
        EXPECT_EQ(g->racineDisque().etat, Etat::Illisible) << nom;
        EXPECT_TRUE(g->Erasable()) << nom;
        QSignalSpy fin(g.get(), &Graveur::OnEraseDone);
        ASSERT_TRUE(g->EraseDisc(false)) << nom;
        ASSERT_TRUE(fin.wait(30000));
        EXPECT_FALSE(fin[0][1].toBool());
        EXPECT_EQ(graveur()->racineDisque().etat, Etat::Vierge) << nom;
    }
}

TEST_F(GraveurDisque, EffacementSansDisqueEchoue) {
    Graveur g;
    QSignalSpy fin(&g, &Graveur::OnEraseDone);
    EXPECT_FALSE(g.EraseDisc(true)) << "no burner chosen";
    EXPECT_EQ(fin.count(), 0) << "queued, not delivered inside EraseDisc";
    ASSERT_TRUE(fin.wait(5000));
    EXPECT_TRUE(fin[0][1].toBool());
    EXPECT_EQ(g.racineDisque().etat, Etat::PasDeDisque);
}

// --- The scripted burner -------------------------------------------------------------------

class GraveurSimule : public ::testing::Test {
protected:
    void SetUp() override {
        cd->nomAffiche = nomGraveur("/dev/sr1", 'E', "PLEXTOR", "PX-W4824A", "1.04");
        cd->typeDisque = 2;
        cd->vitesseMaxi = 7056;
        cd->vitesses = {705, 1411, 2822, 4234, 5645, 7056};
        cd->disqueEffacable = false;
        cd->libres = 359847;
        dvd->racineDisque = {Etat::Lue, {{"Famille", true}, {"apphotos.txt", false}}};
        Graveur::fabriqueLecteurs = [this] { return Lecteurs{cd, dvd}; };
        Graveur::intervalleSuivi = 1;
        env.ecrire("C:\\Famille\\photos\\c\\p.jpg", "photo");
        g.VolumeId = "FAMILLE 1.02";
        g.InsertDir("\\Famille", "C:\\Famille", "*.*", true, false);
        g.Prepare();
    }
    void TearDown() override {
        Graveur::fabriqueLecteurs = nullptr;
        Graveur::intervalleSuivi = 100;
    }

    test::Environnement env;
    std::shared_ptr<LecteurSimule> cd = std::make_shared<LecteurSimule>();
    std::shared_ptr<LecteurSimule> dvd = std::make_shared<LecteurSimule>();
    Graveur g;
};

TEST_F(GraveurSimule, LecteursVitessesDisques) {
    ASSERT_EQ(g.DeviceCount(), 2);
    EXPECT_EQ(g.DeviceName(0), "/dev/sr1,E: PLEXTOR PX-W4824A 1.04");
    EXPECT_EQ(g.DeviceName(0).section(',', 1).left(2), "E:");
    EXPECT_EQ(g.DeviceName(2), QString());
    ASSERT_TRUE(g.SelectDevice(0));
    EXPECT_TRUE(g.TestUnitReady());
    EXPECT_EQ(g.DiscIs(), 2);
    EXPECT_EQ(g.MaxWriteSpeed(), 7056);
    const struct {
        int demandee, retenue;
    } vitesses[] = {{176, 705}, {1411, 1411}, {2000, 1411}, {9000, 7056}};
    for (const auto &v : vitesses) {
        g.SetDeviceSpeed(v.demandee, v.demandee);
        EXPECT_EQ(g.WriteSpeed(), v.retenue) << v.demandee;
    }
    EXPECT_EQ(cd->vitessesDemandees, (std::vector<int>{176, 1411, 2000, 9000}));
    EXPECT_FALSE(g.Erasable());
    EXPECT_EQ(g.FreeBlocksOnDisc(), 359847);
    EXPECT_EQ(g.racineDisque().etat, Etat::Vierge);

    cd->disquePresent = false;
    EXPECT_FALSE(g.TestUnitReady());
    EXPECT_EQ(g.DiscIs(), 0);

    ASSERT_TRUE(g.SelectDevice(1));
    EXPECT_FALSE(cd->ouvert) << "the other burner was let go";
    const RacineDisque r = g.racineDisque();
    ASSERT_EQ(r.etat, Etat::Lue);
    EXPECT_EQ(r.entrees.size(), 2u);
    EXPECT_TRUE(g.Erasable());
    EXPECT_TRUE(g.EjectMedium());
    EXPECT_EQ(dvd->ejections, 1);
    EXPECT_EQ(g.DiscIs(), 0) << "the burner is chosen again after the tray opened";
    dvd->ouvrable = false;
    EXPECT_FALSE(g.SelectDevice(1));
}

TEST_F(GraveurSimule, GravureSuivieJusquALaRelecture) {
    ASSERT_TRUE(g.SelectDevice(1));
    dvd->racineDisque = {Etat::Vierge, {}};
    dvd->tailleImage = 3;
    dvd->etapes = {{0, 0, 0, false, false},
                   {1, 1, 0, false, false},
                   {1, 3, 0, false, false},
                   {4, 3, 0, false, false},
                   {9, 3, 2, false, false}};
    g.SetDeviceSpeed(11080, 11080);
    g.FinalizeDisc = true;
    QSignalSpy fin(&g, &Graveur::OnWriteDone);
    QList<std::tuple<int, qint64, qint64>> vus;
    QTimer suivi;
    QObject::connect(&suivi, &QTimer::timeout, [&] {
        const std::tuple<int, qint64, qint64> t{g.State(), g.BlocksWritten(), g.VerifyProgress()};
        if (vus.isEmpty() || vus.last() != t)
            vus << t;
    });
    suivi.start(0);
    ASSERT_TRUE(g.Burn());
    EXPECT_EQ(g.ImageSize(), 3) << "the size the burner reports";
    ASSERT_TRUE(fin.wait(5000));
    suivi.stop();
    EXPECT_EQ(fin[0][0].toInt(), 1);
    EXPECT_FALSE(fin[0][1].toBool());
    EXPECT_TRUE(vus.contains(std::tuple<int, qint64, qint64>{1, 1, 0}));
    EXPECT_TRUE(vus.contains(std::tuple<int, qint64, qint64>{4, 3, 0}));
    EXPECT_TRUE(vus.contains(std::tuple<int, qint64, qint64>{9, 3, 2}));
    EXPECT_EQ(dvd->gravures, 1);
    EXPECT_EQ(dvd->derniereCommande.vitesse, 11080);
    EXPECT_TRUE(dvd->derniereCommande.finaliser);
    EXPECT_EQ(dvd->volumeGrave, "FAMILLE 1.02");
    EXPECT_EQ(dvd->racineGravee, QStringList{"Famille"});
    const RacineDisque r = g.racineDisque();
    EXPECT_EQ(r.etat, Etat::Lue);
    ASSERT_EQ(r.entrees.size(), 1u);
    EXPECT_TRUE(r.entrees[0].dossier);
}

TEST_F(GraveurSimule, EffacementEtEchecsALaDemande) {
    ASSERT_TRUE(g.SelectDevice(1));
    QSignalSpy efface(&g, &Graveur::OnEraseDone);
    QSignalSpy grave(&g, &Graveur::OnWriteDone);
    ASSERT_TRUE(g.EraseDisc(false));
    EXPECT_EQ(g.State(), 0) << "before the first tick";
    EXPECT_FALSE(g.Burn()) << "an erase runs";
    ASSERT_TRUE(efface.wait(5000));
    EXPECT_FALSE(efface[0][1].toBool());
    EXPECT_FALSE(dvd->dernierEffacementRapide);
    EXPECT_EQ(g.racineDisque().etat, Etat::Vierge);
    EXPECT_EQ(grave.count(), 0);

    dvd->echecEffacement = true;
    dvd->racineDisque = {Etat::Illisible, {}};
    ASSERT_TRUE(g.EraseDisc(true));
    ASSERT_TRUE(efface.wait(5000));
    EXPECT_TRUE(efface[1][1].toBool());
    EXPECT_EQ(g.racineDisque().etat, Etat::Illisible) << "a failed erase leaves the disc";

    dvd->echecGravure = true;
    ASSERT_TRUE(g.Burn());
    ASSERT_TRUE(grave.wait(5000));
    EXPECT_TRUE(grave[0][1].toBool());

    dvd->refusGravure = true;
    EXPECT_FALSE(g.Burn());
    EXPECT_FALSE(g.occupe());
    ASSERT_TRUE(grave.wait(5000));
    EXPECT_TRUE(grave[1][1].toBool());
    dvd->refusEffacement = true;
    EXPECT_FALSE(g.EraseDisc(true));
    ASSERT_TRUE(efface.wait(5000));
    EXPECT_TRUE(efface[2][1].toBool());
    EXPECT_EQ(dvd->effacements, 2);
}

} // namespace
