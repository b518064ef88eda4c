// Album discovery: which drive holds the stored album and which the album disc, the drive
// range, and the conversion of a root marker found on a hard disk.
#include "start/decouverte.h"

#include "platform/base/erreurs.h"
#include "shared/albumcourant.h"
#include "shared/etat.h"
#include "shared/paramedition.h"
#include "shared/travail.h"
#include "support/environnement.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace album;

namespace {

// Runs the discovery functions against simulated drives and checks the globals and files they
// leave. rechdisque() sets the last letter to search, and rechalbum() then looks for the edition's
// marker folder up to it. testcdalbum() probes a single drive root, and the letter it leaves in
// albumcourant.lecteur is what rechfichapp(), killfichapp() and deplacerfichappracine() work on.
// Since each step reads what the previous one left in the globals, the order of calls matters.
const QByteArray Marqueur = "Noel\r\nNoel.mdb\r\n1.00\r\nTitre\r\n01/01/2014\r\nsignature\r\n";

// GoogleTest builds a new fixture, and so a new env, for each test, but the globals outlive it;
// hence the reset both before and after.
class DecouverteTest : public ::testing::Test {
protected:
    void SetUp() override {
        reinitialiserEtat();
        lieredition(Edition::Photo);
    }
    void TearDown() override {
        lieredition(Edition::Photo);
        reinitialiserEtat();
    }
    bool existe(const QString &chemin) const { return QFile::exists(env.chemin(chemin)); }
    // The start-up's probe of the album discs, C: to H:.
    void sondercd() {
        // Cleared first, so that an empty letter afterwards means no disc was found.
        albumcourant.lecteur.clear();
        // 67 to 72 are the character codes of C to H. Going upwards lets a later hit replace an
        // earlier one.
        for (int n = 67; n <= 72; ++n)
            start::testcdalbum(n);
    }
    test::Environnement env;
};

TEST_F(DecouverteTest, Rechalbum_LePremierDisqueFixeGagne) {
    env.ajouterLecteur('D');
    env.ecrire("C:\\classbv\\apphotos.txt", Marqueur);
    env.ecrire("D:\\classbv\\apphotos.txt", Marqueur);
    start::rechdisque();
    EXPECT_EQ(travail.derlecteur, 'D');
    start::rechalbum();
    // Both drives hold a marker and both are in range, so the lowest letter wins, the opposite of
    // the album disc probe.
    EXPECT_EQ(albumcourant.unitestock, "C:");
}

TEST_F(DecouverteTest, Rechalbum_MarqueurSurUniteAmovibleSeulement) {
    env.ajouterLecteur('D', "amovible");
    env.ajouterLecteur('E');
    env.ecrire("D:\\classbv\\apphotos.txt", Marqueur);
    start::rechdisque();
    EXPECT_EQ(travail.derlecteur, 'E');
    start::rechalbum();
    // D: lies within the range ending at E:, so it is passed over for being removable, not for
    // being out of reach.
    EXPECT_EQ(albumcourant.unitestock, "");
    EXPECT_EQ(travail.typelecteur, "2");
}

TEST_F(DecouverteTest, Rechdisque_KNEstJamaisConsidere) {
    env.ajouterLecteur('D');
    env.ajouterLecteur('K');
    env.ecrire("K:\\classbv\\apphotos.txt", Marqueur);
    start::rechdisque();
    EXPECT_EQ(travail.derlecteur, 'D');
    start::rechalbum();
    EXPECT_EQ(albumcourant.unitestock, "");

    // Without any fixed drive in C: to J:, the search still covers C:.
    env.retirerLecteur('C');
    // K: is now the only drive left, and it still does not count.
    env.retirerLecteur('D');
    start::rechdisque();
    EXPECT_EQ(travail.derlecteur, 'C');
}

TEST_F(DecouverteTest, Testcdalbum_LaLettreLaPlusHauteGagne) {
    env.ajouterLecteur('D');
    env.ajouterLecteur('E', "amovible", false); // no medium: silent
    env.ajouterLecteur('F', "cdrom");
    env.ajouterLecteur('I'); // beyond H: never probed
    env.ecrire("D:\\apphotos.txt", Marqueur);
    env.ecrire(env.dossierLecteur('F') + "/apphotos.txt", Marqueur);
    env.ecrire("I:\\apphotos.txt", Marqueur);
    sondercd();
    EXPECT_EQ(albumcourant.lecteur, "F");
}

TEST_F(DecouverteTest, MarqueurRacineSurDisqueDur_DeplaceDansLeDossierMarqueur) {
    env.ajouterLecteur('E', "amovible");
    env.ecrire("E:\\apphotos.txt", Marqueur);
    // This gives the drive the folder the marker names; without it killfichapp() would treat the
    // marker as stale. Case does not matter: "Noel" in the marker, noel on disk, NOEL in memory.
    env.ecrire("E:\\noel\\photos\\x", "");
    sondercd();
    ASSERT_EQ(albumcourant.lecteur, "E");
    start::rechfichapp();
    EXPECT_EQ(albumcourant.nomalbum, "NOEL");
    start::killfichapp();
    EXPECT_EQ(albumcourant.nomalbum, "NOEL");
    start::deplacerfichappracine();
    EXPECT_EQ(env.lire("E:\\classbv\\apphotos.txt"), Marqueur);
    EXPECT_FALSE(existe("E:\\apphotos.txt"));
    // The probe looks at the drive root only, so once the marker has moved into classbv, E: no
    // longer passes for an album disc.
    sondercd();
    EXPECT_EQ(albumcourant.lecteur, "");
}

TEST_F(DecouverteTest, Killfichapp_MarqueurPerimeSupprime) {
    env.ajouterLecteur('D');
    env.ecrire("D:\\apphotos.txt", Marqueur);
    env.ecrire("D:\\classbv\\apphotos.txt", "Parti\r\nParti.mdb\r\n");
    // An unrelated folder makes the drive non-empty, which is what lets a missing album folder
    // count as proof that the marker is stale.
    env.ecrire("D:\\autre\\x", "");
    albumcourant.lecteur = "D";
    start::rechfichapp(); // the marker folder's marker comes first
    EXPECT_EQ(albumcourant.nomalbum, "PARTI");
    start::killfichapp();
    EXPECT_EQ(albumcourant.nomalbum, "");
    EXPECT_FALSE(existe("D:\\classbv\\apphotos.txt"));
    EXPECT_FALSE(existe("D:\\classbv"));
    // The root marker goes too, although rechfichapp() had read the one in classbv.
    EXPECT_FALSE(existe("D:\\apphotos.txt"));
    EXPECT_TRUE(existe("D:\\autre\\x"));
}

TEST_F(DecouverteTest, Killfichapp_LecteurSansDossierGardeLeMarqueur) {
    env.ajouterLecteur('D');
    env.ecrire("D:\\apphotos.txt", Marqueur);
    albumcourant.lecteur = "D";
    start::rechfichapp();
    // With no folder at all on the drive, nothing shows that the album has gone, so the name and
    // the marker both stay.
    start::killfichapp();
    EXPECT_EQ(albumcourant.nomalbum, "NOEL");
    EXPECT_TRUE(existe("D:\\apphotos.txt"));
}

TEST_F(DecouverteTest, Rechfichapp_NomQuiNEstPasUnDossierRefuse) {
    env.ajouterLecteur('D');
    // The first line is used as a folder name, and this one would climb out of the drive root.
    env.ecrire("D:\\apphotos.txt", "..\\..\\etc\r\nx.mdb\r\n");
    env.ecrire("D:\\autre\\x", "");
    albumcourant.lecteur = "D";
    // A leftover name shows that a refusal empties nomalbum instead of keeping the previous album.
    albumcourant.nomalbum = "AVANT";
    try {
        start::rechfichapp();
        // Reached only when nothing was thrown.
        ADD_FAILURE();
    } catch (const Erreur &e) {
        EXPECT_EQ(e.type(), TypeErreur::FormatFichierIncorrect);
    }
    EXPECT_EQ(albumcourant.nomalbum, "");
    // Without a marker at all, the fallback's failure reaches the caller.
    QFile::remove(env.chemin("D:\\apphotos.txt"));
    EXPECT_THROW(start::rechfichapp(), Erreur);
}

TEST_F(DecouverteTest, Mariage_DossierEtFichierDeLEdition) {
    lieredition(Edition::Mariage);
    env.ajouterLecteur('D');
    env.ecrire("D:\\classbv\\apphotos.txt", Marqueur); // another edition's album
    env.ecrire("D:\\classbq\\mariage.txt", Marqueur);
    start::rechdisque();
    start::rechalbum();
    EXPECT_EQ(albumcourant.unitestock, "D:");
    // C: would win by order if the Photo marker counted, so getting D: again shows that only this
    // edition's folder and file are searched.
    env.ecrire("C:\\classbv\\apphotos.txt", Marqueur);
    start::rechalbum();
    EXPECT_EQ(albumcourant.unitestock, "D:");
}

} // namespace
