// The reset of the process-wide records: every field back to its start value, the bound
// edition kept.
#include "shared/albumcourant.h"
#include "shared/albumtransf.h"
#include "shared/calimp.h"
#include "shared/choixvisu.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/etat.h"
#include "shared/etatscan.h"
#include "shared/fenphotos.h"
#include "shared/inivisu.h"
#include "shared/liaisons.h"
#include "shared/margimp.h"
#include "shared/paramedition.h"
#include "shared/travail.h"
#include "shared/zoneimage.h"

#include <gtest/gtest.h>

namespace album {
namespace {

// Leaves every record as a run would: an album found, settings read, a hand-over pending.
void salirEtat() {
    // Each of the thirteen records gets at least one value other than its start value here. A
    // record added to the reset needs a line here too, otherwise its comparison after the reset
    // proves nothing.
    albumcourant.unitestock = QStringLiteral("D:");
    albumcourant.lecteur = QStringLiteral("D");
    albumcourant.nomalbum = QStringLiteral("FAMILLE");
    albumcourant.numversion = QStringLiteral("2.03");
    albumcourant.valversion = 2.03f;
    albumcourant.longsign = 40;
    albumcourant.albumstock = true;
    albumcourant.photosc = true;
    configprog.gamma = 250;
    configprog.compression = 12;
    configprog.sauvegarde = QStringLiteral("oui");
    configprog.sauvc = true;
    inivisu.memoire = 4.0e9;
    choixvisu.trouves = {12, 40000};
    choixvisu.disques[2] = 203;
    calimp.deltah = -45;
    margimp.ajustouvert = true;
    fenphotos.nbfen = 3;
    fenphotos.prefixetitre = QStringLiteral("[1/4] ");
    fenphotos.reglages[2][5] = 90.0;
    inivisu.modediapo = 7;
    inivisu.sourcephotos = QStringLiteral("disque");
    ecran.largecran = 1024;
    ecran.corrhaut = -120;
    liaisons.rubrique = QStringLiteral("scanner");
    liaisons.modeacquis = QStringLiteral("retouche");
    liaisons.acquisencours = true;
    liaisons.persontransf = true;
    travail.retligne = QStringLiteral("\r");
    travail.derlecteur = 70;
    travail.typelecteur = QStringLiteral("5");
    albumtransf.unitecd = QStringLiteral("E:");
    albumtransf.versiontr = QStringLiteral("1.02");
    zoneimage.yeuxrouges = true;
    zoneimage.zoomimage = 0.5;
    zoneimage.coupel = 15000;
    etatscan.repouvrir = QStringLiteral("c:\\photos");
    etatscan.fichouvert = true;
    fenphotos.flagcont = true;
}

// The records and the bound edition belong to the process, not to a test, so each test starts from
// a reset. TearDown binds Photo itself because the reset keeps whatever edition is bound; without
// that, the last test would leave Mariage bound for the tests that follow.
class Etat : public ::testing::Test {
protected:
    void SetUp() override { reinitialiserEtat(); }
    void TearDown() override {
        lieredition(Edition::Photo);
        reinitialiserEtat();
    }
};

TEST_F(Etat, ReinitialiserRemetChaqueEnregistrementASonDebut) {
    salirEtat();
    // Guards the comparisons below: if the records still equalled their defaults at this point, a
    // reset that did nothing would pass.
    ASSERT_FALSE(albumcourant == AlbumCourant{});
    ASSERT_FALSE(travail == Travail{});

    reinitialiserEtat();

    // Whole-record comparisons, so that a field added later is covered as well.
    EXPECT_TRUE(albumcourant == AlbumCourant{});
    // The expected value is a default-constructed record, so the start values come from the
    // record's own member defaults and are not listed again here.
    EXPECT_TRUE(configprog == ConfigProg{});
    EXPECT_TRUE(inivisu == IniVisu{});
    EXPECT_TRUE(choixvisu == ChoixVisu{});
    EXPECT_TRUE(calimp == CalImp{});
    EXPECT_TRUE(margimp == MargImp{});
    EXPECT_TRUE(fenphotos == FenPhotos{});
    EXPECT_TRUE(ecran == Ecran{});
    EXPECT_TRUE(liaisons == Liaisons{});
    EXPECT_TRUE(travail == Travail{});
    EXPECT_TRUE(albumtransf == AlbumTransf{});
    EXPECT_TRUE(zoneimage == ZoneImage{});
    EXPECT_TRUE(etatscan == EtatScan{});
}

// Comparing with a default-constructed record cannot notice a wrong default, since both sides
// would carry it. The literal values checked here pin the defaults themselves.
TEST_F(Etat, ValeursDeDepartSontCellesDunProgrammeQuiDemarre) {
    salirEtat();
    reinitialiserEtat();

    // Nothing found, nothing read yet.
    EXPECT_TRUE(albumcourant.unitestock.isEmpty());
    EXPECT_TRUE(albumcourant.lecteur.isEmpty());
    EXPECT_FALSE(albumcourant.albumstock);
    EXPECT_FALSE(albumcourant.visuactive);
    EXPECT_EQ(inivisu.modediapo, 0); // manual stepping at the start of a run
    EXPECT_TRUE(liaisons.modeacquis.isEmpty());
    EXPECT_FALSE(liaisons.acquisencours);
    // The line break is the one constant: every file text is built with it.
    EXPECT_EQ(travail.retligne, QStringLiteral("\r\n"));
}

TEST_F(Etat, ReinitialiserGardeLEditionLiee) {
    const struct {
        const char *nom;
        Edition edition;
        const char *prog;
    } cas[] = {
        {"photo", Edition::Photo, "brivalon"},
        {"cartes", Edition::CartesPostales, "brisomel"},
        {"mariage", Edition::Mariage, "briquane"},
    };
    // Binding comes first, then the dirtying and the reset, so only the reset could lose the
    // edition. The cartes and mariage rows carry the weight: Photo alone would not tell a kept
    // binding from one set back to Photo.
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        lieredition(c.edition);
        salirEtat();
        reinitialiserEtat();
        // Both the edition's tag and one of its constants are read through paramedition(), so the
        // check covers the data the program sees and not just the tag.
        EXPECT_EQ(paramedition().edition, c.edition);
        EXPECT_EQ(paramedition().nomprog, QString::fromUtf8(c.prog));
    }
}

} // namespace
} // namespace album
