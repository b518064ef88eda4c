// Per-album service files: refreshing a known album from its folder, the default copies, the
// albums left alone, forgetting the albums whose folder is gone, and the copies of the
// current album.
#include "start/decouverte.h"
#include "start/service.h"

#include "platform/base/erreurs.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/etat.h"
#include "shared/paramedition.h"
#include "shared/travail.h"
#include "support/environnement.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace album;

namespace {

// A program INI copy naming its storage letter (line 3) and its backup (line 15).
QByteArray crn(const QByteArray &lettre, const QByteArray &sauvegarde = "non",
               const QByteArray &marque = "") {
    return "Fichier de configuration Saisie Photos\r\n\r\n[Stockage]\r\n" + lettre +
           "\r\n\r\n[Logiciel Photo]\r\nInterne/Gamma=180\r\n\r\n[Logiciel capture]\r\n" + marque +
           "\r\n\r\n[Logiciel Access]\r\n\r\n\r\n[Sauvegarde]\r\n" + sauvegarde +
           "\r\n\r\n[Ann\xe9"
           "e d\xe9"
           "but]\r\n1900\r\n\r\n[Modephoto]\r\nphoto\r\n\r\n"
           "[Compression]\r\n38\r\n\r\n";
}

// Gives each test its own drives and program folder. The shared state (current album,
// configuration, edition) is global, so it is reset on both sides of a test to keep one from
// reaching the next. As a member, env exists before SetUp and outlives TearDown.
class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        reinitialiserEtat();
        lieredition(Edition::Photo);
    }
    void TearDown() override { reinitialiserEtat(); }
    QString prog(const QString &nom) const { return env.dossierProg() + "/" + nom; }
    // Takes a drive path such as C:\Noel and turns it into the real one. prog() already gives a
    // real path, so its results go straight to QFile.
    bool existe(const QString &chemin) const { return QFile::exists(env.chemin(chemin)); }
    // A known album: its three program-folder copies.
    void connu(const QString &nom, const QByteArray &lettre) {
        // The .stk holds the album name, then its database name. The .crn names the storage letter
        // with the backup at its default, non, so a later oui can only come from the code under
        // test.
        env.ecrire(prog(nom + ".stk"), nom.toLatin1() + "\r\n" + nom.toLatin1() + ".mdb\r\n");
        env.ecrire(prog(nom + ".crn"), crn(lettre));
        env.ecrire(prog(nom + ".abm"), "abm de " + nom.toLatin1() + "\r\n");
    }
    test::Environnement env;
};

TEST_F(ServiceTest, AlbumSurDEtSurC_DPrendLaMainAvecSauvegarde) {
    env.ajouterLecteur('D');
    connu("Alb", "D");
    // An empty file is enough: it makes the album's folder exist on the unit.
    env.ecrire("D:\\Alb\\photos\\x", "");
    env.ecrire("C:\\ALB\\photos\\x", "");
    // The drive search comes first: fichservice then refreshes one album, chosen by its index.
    start::rechdisque();
    start::fichservice(0); // no copies in the album folders: defaults

    // The known copy said D and non. As C: holds the same album, in another case, the backup
    // becomes oui while D stays the storage unit.
    const QByteArray defaut = crn("D", "oui");
    EXPECT_EQ(env.lire(prog("Alb.crn")), defaut);
    EXPECT_EQ(env.lire(prog("torvanex.ini")), defaut);
    EXPECT_EQ(env.lire("D:\\Alb\\torvanex.crn"), defaut);
    EXPECT_EQ(env.lire("C:\\Alb\\torvanex.crn"), defaut);
    EXPECT_EQ(env.lire("D:\\Alb\\apphotos.txt"), env.lire(prog("Alb.stk")));
    EXPECT_EQ(env.lire("D:\\Alb\\selvaran.abm"), env.lire(prog("selvaran.ini")));
    // The text written by connu, "abm de Alb", has been replaced by the default.
    EXPECT_TRUE(env.lire(prog("Alb.abm")).startsWith("Fichier de configuration Album Photos"));

    // Next start: the album folder's copies (D:'s, not C:'s) become the program's.
    env.ecrire("D:\\Alb\\torvanex.crn", crn("D", "oui", "de D"));
    env.ecrire("C:\\Alb\\torvanex.crn", crn("D", "oui", "de C"));
    // Here the album is chosen by its .stk name instead of its index.
    start::fichservice("Alb.stk");
    EXPECT_EQ(env.lire(prog("torvanex.ini")), crn("D", "oui", "de D"));
    EXPECT_EQ(env.lire(prog("Alb.crn")), crn("D", "oui", "de D"));
}

TEST_F(ServiceTest, AlbumSurCSeulement_PasDeSauvegarde) {
    // D: is present but does not hold the album, so C: is its storage unit and not a backup: the
    // flag stays non.
    env.ajouterLecteur('D');
    connu("Alb", "C");
    env.ecrire("C:\\Alb\\photos\\x", "");
    start::rechdisque();
    start::fichservice(0);
    EXPECT_EQ(env.lire(prog("Alb.crn")), crn("C", "non"));
    EXPECT_EQ(env.lire("C:\\Alb\\torvanex.crn"), crn("C", "non"));
}

TEST_F(ServiceTest, AlbumSurUniteAmovible_CopiesGardeesDeuxDemarrages) {
    env.ajouterLecteur('E', "amovible");
    connu("Cle", "E");
    env.ecrire("E:\\Cle\\photos\\x", "");
    // The mark "reglages" makes a rewrite with defaults visible, even one that keeps the letter
    // and the backup flag.
    env.ecrire(prog("torvanex.ini"), crn("E", "non", "reglages"));
    const QByteArray avant = env.lire(prog("Cle.crn"));
    // The unit is in place for the first turn and gone for the second, as it is unmounted at the
    // end of each.
    for (int demarrage = 0; demarrage < 2; ++demarrage) {
        start::rechdisque();
        start::fichservice(0);
        env.demonter('E');
    }
    EXPECT_EQ(env.lire(prog("Cle.crn")), avant);
    EXPECT_EQ(env.lire(prog("torvanex.ini")), crn("E", "non", "reglages"));
    // The viewer settings did not exist before and must not be made from defaults either.
    EXPECT_FALSE(QFile::exists(prog("selvaran.ini")));
}

// Each refresh also rewrites the two current files in the program folder, so after A then B they
// are B's, while A.crn keeps A's mark.
TEST_F(ServiceTest, DeuxAlbums_LesFichiersCourantsSontCeuxDuDernier) {
    env.ajouterLecteur('D');
    connu("A", "D");
    connu("B", "D");
    env.ecrire("D:\\A\\torvanex.crn", crn("D", "non", "A"));
    env.ecrire("D:\\A\\selvaran.abm", "visu A\r\n");
    env.ecrire("D:\\B\\torvanex.crn", crn("D", "non", "B"));
    env.ecrire("D:\\B\\selvaran.abm", "visu B\r\n");
    start::rechdisque();
    for (int i = 0; i < start::fichiersalbums().size(); ++i)
        start::fichservice(i);
    EXPECT_EQ(env.lire(prog("torvanex.ini")), crn("D", "non", "B"));
    EXPECT_EQ(env.lire(prog("selvaran.ini")), "visu B\r\n");
    EXPECT_EQ(env.lire(prog("A.crn")), crn("D", "non", "A"));
}

// PARTI is forgotten because D: has folders but not its own. Garde is found although its folder is
// written garde. VIDE stays because a unit without a single folder proves nothing about its album.
TEST_F(ServiceTest, Killfichstruct_OublieLesAlbumsDontLeDossierADisparu) {
    env.ajouterLecteur('D');
    env.ajouterLecteur('E');
    connu("PARTI", "D");
    connu("Garde", "D");
    connu("VIDE", "E"); // E: has no folder at all
    env.ecrire("D:\\garde\\photos\\x", "");
    env.ecrire("D:\\autre\\x", "");
    start::killfichstruct();
    for (const char *ext : {".stk", ".crn", ".abm"}) {
        EXPECT_FALSE(QFile::exists(prog(QString("PARTI") + ext))) << ext;
        EXPECT_TRUE(QFile::exists(prog(QString("Garde") + ext))) << ext;
        EXPECT_TRUE(QFile::exists(prog(QString("VIDE") + ext))) << ext;
    }
    // The names come back in capitals, so Garde is listed as GARDE.
    EXPECT_EQ(start::albumsconnus(), QStringList({"GARDE", "VIDE"}));
}

TEST_F(ServiceTest, Killfichstruct_UniteAbsentePasseLEchec) {
    // A fixed drive that is not ready: unlike an absent removable unit, it raises an error that
    // reaches the caller.
    env.ajouterLecteur('E', "fixe", false);
    connu("Disque", "E");
    try {
        start::killfichstruct();
        // Reached only when no error was thrown, which is itself a failure of the test.
        ADD_FAILURE();
    } catch (const Erreur &e) {
        EXPECT_EQ(e.type(), TypeErreur::DisqueNonPret);
    }
    // The error must come before any copy is deleted.
    EXPECT_TRUE(QFile::exists(prog("Disque.stk")));
}

// A removable unit unplugged, or holding another medium (other folders), says nothing of its
// album: it is kept, silently, and the next album is checked.
TEST_F(ServiceTest, Killfichstruct_UniteAmovibleGardeSesAlbums) {
    env.ajouterLecteur('E', "amovible", false);
    env.ajouterLecteur('F', "amovible");
    env.ecrire("F:\\Musique\\a.mp3", "");
    connu("Cle", "E");
    connu("Autre", "F");
    // No try here: an error thrown for the absent E: would fail the test and leave F: unchecked.
    start::killfichstruct();
    for (const char *nom : {"Cle", "Autre"})
        for (const char *ext : {".stk", ".crn", ".abm"})
            EXPECT_TRUE(QFile::exists(prog(QString(nom) + ext))) << nom << ext;
}

TEST_F(ServiceTest, NomsQuiNeDifferentQueParLaCasse_UnSeulAlbum) {
    env.ajouterLecteur('D');
    connu("ALB", "D");
    // Where file names are case sensitive this makes a second .stk beside ALB.stk; elsewhere it
    // replaces it. One album is expected in both cases.
    env.ecrire(prog("Alb.stk"), "Alb\r\n");
    env.ecrire(prog("Alb.crn"), crn("D"));
    EXPECT_EQ(start::albumsconnus(), QStringList({"ALB"}));
    EXPECT_EQ(start::fichiersalbums().size(), 1);
    // Forgotten, it is forgotten in every spelling.
    env.ecrire("D:\\autre\\x", "");
    start::killfichstruct();
    EXPECT_TRUE(QDir(env.dossierProg()).entryList(QDir::Files).isEmpty());
}

// Three files go to the album folder on D: and three to the program folder, which makes six. With
// the backup on, three more go to C:, which makes nine.
TEST_F(ServiceTest, Copieconfig_SixOuNeufCopies) {
    for (const char *sauvegarde : {"non", "oui"}) {
        SCOPED_TRACE(sauvegarde);
        // C: is emptied on each turn so that the files found there at the end come from this
        // turn's copy.
        QDir(env.dossierLecteur('C')).removeRecursively();
        QDir().mkpath(env.dossierLecteur('C'));
        env.ecrire("C:\\Noel\\donnees\\Noel.mdb", "");
        env.ajouterLecteur('D');
        env.ecrire("D:\\Noel\\donnees\\Noel.mdb", "");
        // The three sources: this marker becomes apphotos.txt and Noel.stk, torvanex.ini becomes
        // the .crn copies and selvaran.ini the .abm copies.
        env.ecrire("D:\\classbv\\apphotos.txt", "Noel\r\nNoel.mdb\r\n");
        env.ecrire(prog("torvanex.ini"), crn("D", sauvegarde));
        env.ecrire(prog("selvaran.ini"), "visu\r\n");
        albumcourant.nomalbum = "Noel";
        configprog.sauvc = false;
        start::copieconfig();
        const bool oui = QByteArray(sauvegarde) == "oui";
        // Set to false just before the call, so a true comes from the backup line of the INI.
        EXPECT_EQ(configprog.sauvc, oui);
        EXPECT_EQ(albumcourant.unitestock, "D:");
        EXPECT_EQ(env.lire("D:\\Noel\\apphotos.txt"), "Noel\r\nNoel.mdb\r\n");
        EXPECT_EQ(env.lire("D:\\Noel\\torvanex.crn"), crn("D", sauvegarde));
        EXPECT_EQ(env.lire("D:\\Noel\\selvaran.abm"), "visu\r\n");
        EXPECT_EQ(env.lire(prog("Noel.stk")), "Noel\r\nNoel.mdb\r\n");
        EXPECT_EQ(env.lire(prog("Noel.crn")), crn("D", sauvegarde));
        EXPECT_EQ(env.lire(prog("Noel.abm")), "visu\r\n");
        EXPECT_EQ(existe("C:\\Noel\\apphotos.txt"), oui);
        EXPECT_EQ(existe("C:\\Noel\\torvanex.crn"), oui);
        EXPECT_EQ(existe("C:\\Noel\\selvaran.abm"), oui);
    }
}

TEST_F(ServiceTest, Copieconfig_NomQuiNEstPasUnDossierNEcritRien) {
    env.ajouterLecteur('D');
    env.ecrire(prog("torvanex.ini"), crn("D", "oui"));
    env.ecrire("D:\\classbv\\apphotos.txt", "x\r\n");
    // Joined to a folder, this name would lead out of it and into prog. The backup is on, so the
    // copies to C: are refused as well.
    albumcourant.nomalbum = "..\\..\\prog";
    start::copieconfig();
    // The folders must hold just what the test put there: the INI here, classbv on D:.
    EXPECT_EQ(QDir(env.dossierProg()).entryList(QDir::Files), QStringList({"torvanex.ini"}));
    EXPECT_EQ(QDir(env.dossierLecteur('D')).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"classbv"}));
}

TEST_F(ServiceTest, Supfichstruct_OublieLAlbumCourant) {
    env.ajouterLecteur('D');
    connu("Noel", "D");
    env.ecrire("D:\\classbv\\apphotos.txt", "Noel\r\n");
    // The current name is in capitals while the copies are named Noel: they must be found all the
    // same.
    albumcourant.nomalbum = "NOEL";
    albumcourant.unitestock = "D:";
    start::supfichstruct();
    EXPECT_TRUE(start::albumsconnus().isEmpty());
    EXPECT_FALSE(existe("D:\\classbv"));
    start::supfichstruct(); // nothing left: every failure ignored
}

// Of the two known albums it is Alpha that becomes current: its letter D, not Beta's C, goes to
// the INI and to unitestock, and its .stk becomes the marker on D:.
TEST_F(ServiceTest, Initstruct_PremierAlbumRestaure) {
    env.ajouterLecteur('D');
    connu("Alpha", "D");
    connu("Beta", "C");
    start::initstruct();
    EXPECT_EQ(env.lire(prog("torvanex.ini")), crn("D"));
    EXPECT_EQ(albumcourant.unitestock, "D:");
    EXPECT_EQ(env.lire("D:\\classbv\\apphotos.txt"), env.lire(prog("Alpha.stk")));
}

// With no known album the call neither fails nor leaves a default file behind.
TEST_F(ServiceTest, Initstruct_SansCopieRienNeSePasse) {
    start::initstruct();
    EXPECT_TRUE(QDir(env.dossierProg()).entryList(QDir::Files).isEmpty());
}

} // namespace
