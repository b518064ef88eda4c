// The album marker: reading in both line-end forms, the CR LF rewrite, the date update with its
// copies, unreadable markers, and the wedding edition's eight-line marker.
#include "start/marqueur.h"

#include "platform/base/erreurs.h"
#include "platform/base/metriques.h"
#include "platform/dialogues/dialogues.h"
#include "shared/albumcourant.h"
#include "shared/authenticite.h"
#include "shared/configprog.h"
#include "shared/etat.h"
#include "shared/paramedition.h"
#include "support/environnement.h"
#include "support/script.h"

#include <gtest/gtest.h>

using namespace album;

namespace {

// Markers are stored with one byte per character, so "é" must reach the file as \xe9, the form the
// expected contents below are written in.
QByteArray octets(const QString &texte) {
    return texte.toLatin1();
}

// Runs each test on the photo edition with an empty D: as the album's unit. lectfichapp takes no
// argument and finds the marker through albumcourant.unitestock and the bound edition, both
// global, so TearDown puts them back for the tests that follow.
class MarqueurTest : public ::testing::Test {
protected:
    void SetUp() override {
        reinitialiserEtat();
        lieredition(Edition::Photo);
        albumcourant.unitestock = "D:";
        env.ajouterLecteur('D');
    }
    void TearDown() override {
        lieredition(Edition::Photo);
        reinitialiserEtat();
    }
    test::Environnement env;
};

TEST_F(MarqueurTest, MarqueurDeCreationRelu_EnCRLFSixLignes) {
    const QString signature = authenticite::ligne();
    // Lines end in a bare CR, as ecrirenouveaufichapp writes them, with one CR LF at the very end.
    // A seventh line is added to show that the photo marker stops at six.
    env.ecrire("D:\\classbv\\apphotos.txt",
               octets("Vacances\rVacances.mdb\r 1.02\rEté 2013\r04/08/2013\r" + signature +
                      "\rligne en trop\r\n"));
    start::lectfichapp();

    EXPECT_EQ(albumcourant.nomalbum, "Vacances");
    EXPECT_EQ(albumcourant.nombd, "Vacances.mdb");
    // The leading space stays in memory, while the rewritten file below holds "1.02" without it.
    EXPECT_EQ(albumcourant.numversion, " 1.02");
    EXPECT_FLOAT_EQ(albumcourant.valversion, 1.02f);
    EXPECT_EQ(albumcourant.titrealbum, "Eté 2013");
    EXPECT_EQ(albumcourant.datealbum, "04/08/2013");
    EXPECT_EQ(albumcourant.signature, signature);
    EXPECT_EQ(albumcourant.longsign, authenticite::longueur(signature));
    EXPECT_EQ(albumcourant.sommesign, authenticite::somme(signature));
    // Reading also rewrites the file: each line now ends in CR LF and the extra line is gone.
    EXPECT_EQ(env.lire("D:\\classbv\\apphotos.txt"),
              "Vacances\r\nVacances.mdb\r\n1.02\r\nEt\xe9 2013\r\n04/08/2013\r\n" +
                  octets(signature) + "\r\n");
}

TEST_F(MarqueurTest, LignesManquantes_VidentLesValeursDeLAlbumPrecedent) {
    // Values of an earlier album are planted first, so the empty results below prove that
    // lectfichapp clears what the marker lacks. Two lines, the album and its database, are enough
    // for a marker to be read.
    albumcourant.titrealbum = "Album précédent";
    albumcourant.datealbum = "01/01/2001";
    albumcourant.signature = authenticite::ligne();
    albumcourant.longsign = 99;
    env.ecrire("D:\\classbv\\apphotos.txt", "Noel\r\nNoel.mdb\r\n");
    start::lectfichapp();

    EXPECT_EQ(albumcourant.nomalbum, "Noel");
    EXPECT_EQ(albumcourant.numversion, "");
    EXPECT_EQ(albumcourant.valversion, 0.0f);
    EXPECT_EQ(albumcourant.titrealbum, "");
    EXPECT_EQ(albumcourant.datealbum, "");
    EXPECT_EQ(albumcourant.signature, "");
    EXPECT_EQ(albumcourant.longsign, 0);
}

TEST_F(MarqueurTest, MarqueurIllisible_EchoueSansEtreReecrit) {
    // The first two cases lack one of the two required lines. The others have both, but a name
    // that is empty or would lead out of the album's folder; the database name is checked as well
    // as the album's.
    const struct {
        const char *nom;
        QByteArray contenu;
    } cas[] = {
        {"vide", ""},
        {"sans base", "Noel\r\n"},
        {"nom vide", "\r\nNoel.mdb\r\n1.00\r\n"},
        {"nom avec separateur", "..\\Windows\r\nNoel.mdb\r\n1.00\r\n"},
        {"nom avec deux-points", "C:Noel\r\nNoel.mdb\r\n"},
        {"nom remontant", "..\r\nNoel.mdb\r\n"},
        {"base hors du dossier", "Noel\r\n../../x.mdb\r\n"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        // A sentinel: it must survive the failure, which shows that the names are checked before
        // albumcourant is touched. The file is compared too, since the CR LF rewrite must not
        // happen on a refused marker.
        albumcourant.nomalbum = "AVANT";
        env.ecrire("D:\\classbv\\apphotos.txt", c.contenu);
        try {
            start::lectfichapp();
            ADD_FAILURE() << "lu";
        } catch (const Erreur &e) {
            EXPECT_EQ(e.type(), TypeErreur::FormatFichierIncorrect);
        }
        EXPECT_EQ(albumcourant.nomalbum, "AVANT");
        EXPECT_EQ(env.lire("D:\\classbv\\apphotos.txt"), c.contenu);
    }
}

TEST_F(MarqueurTest, MarqueurAbsent_PasseLEchecALAppelant) {
    // D: is mounted but has no classbv folder, so the path is what is missing. Once the drive is
    // unmounted the same call reports the drive instead, and a caller can tell the two apart.
    try {
        start::lectfichapp();
        ADD_FAILURE();
    } catch (const Erreur &e) {
        EXPECT_EQ(e.type(), TypeErreur::CheminIntrouvable);
    }
    env.demonter('D');
    try {
        start::lectfichapp();
        ADD_FAILURE();
    } catch (const Erreur &e) {
        EXPECT_EQ(e.type(), TypeErreur::DisqueNonPret);
    }
}

TEST_F(MarqueurTest, SymboleDecimalInconnu_TermineAvantLaLecture) {
    // The marker itself is valid, so an empty nomalbum at the end can only mean that the check of
    // the decimal symbol stopped the call before it read anything.
    env.ecrire("D:\\classbv\\apphotos.txt", "Noel\r\nNoel.mdb\r\n");
    metriques::definirSymboleDecimal(";");
    dialogues::script().boite("PARAMETRES REGIONAUX",
                              "Le symbole décimal des paramètres régionaux doit être le . ou la ,",
                              vbOK);
    EXPECT_FALSE(test::gestionnaire([] { start::lectfichapp(); }));
    EXPECT_EQ(albumcourant.nomalbum, "");
}

// The date of today and the copies: with the backup off three places, with it on four.
TEST(Majfichapp, DateDuJourEtCopies) {
    for (const bool sauvegarde : {false, true}) {
        SCOPED_TRACE(sauvegarde ? "sauvegarde" : "sans sauvegarde");
        // A new environment for each pass, so that a copy left on C: by one pass cannot be seen by
        // the other.
        test::Environnement env2;
        env2.ajouterLecteur('D');
        reinitialiserEtat();
        lieredition(Edition::Photo);
        albumcourant.unitestock = "D:";
        env2.ecrire("D:\\classbv\\apphotos.txt",
                    octets("Noel\r\nNoel.mdb\r\n1.00\r\nNoël\r\n01/01/2000\r\n" +
                           authenticite::ligne() + "\r\n"));
        env2.ecrire("D:\\Noel\\donnees\\Noel.mdb", "base");
        // The album's folder exists on C: in both passes, so when the copy is missing there the
        // reason is the setting and not a missing folder.
        env2.ecrire("C:\\Noel\\donnees\\Noel.mdb", "base");
        // The passes differ only in the oui or non under [Sauvegarde]; the test sets nothing in
        // configprog, so the choice has to come from this file.
        env2.ecrire(env2.dossierProg() + "/torvanex.ini",
                    octets("Fichier de configuration Saisie Photos\r\n\r\n[Stockage]\r\nD\r\n\r\n"
                           "[Logiciel Photo]\r\nInterne/Gamma=180\r\n\r\n[Logiciel capture]\r\n"
                           "\r\n\r\n[Logiciel Access]\r\n\r\n\r\n[Sauvegarde]\r\n") +
                        (sauvegarde ? "oui" : "non") + "\r\n\r\n");
        // majfichapp takes no argument: the marker has to be read into albumcourant before it can
        // be written back with a new date.
        start::lectfichapp();
        // Fixes today's date so that the result is known: 5 March 2014 is written day first, as
        // 05/03/2014, in place of 01/01/2000.
        metriques::definirAujourdhui(QDate(2014, 3, 5));
        start::majfichapp();

        const QByteArray attendu = "Noel\r\nNoel.mdb\r\n1.00\r\nNo\xebl\r\n05/03/2014\r\n" +
                                   octets(authenticite::ligne()) + "\r\n";
        EXPECT_EQ(albumcourant.datealbum, "05/03/2014");
        EXPECT_EQ(env2.lire("D:\\classbv\\apphotos.txt"), attendu);
        EXPECT_EQ(env2.lire("D:\\Noel\\apphotos.txt"), attendu);
        EXPECT_EQ(env2.lire(env2.dossierProg() + "/Noel.stk"), attendu);
        EXPECT_EQ(QFile::exists(env2.chemin("C:\\Noel\\apphotos.txt")), sauvegarde);
        if (sauvegarde) {
            EXPECT_EQ(env2.lire("C:\\Noel\\apphotos.txt"), attendu);
        }
    }
    // This test has no fixture, so it clears the shared state itself.
    reinitialiserEtat();
}

TEST_F(MarqueurTest, NouveauMarqueur_CRNusEtDossierCree) {
    // The signature is not set here: the writer adds its own line. D: starts without a classbv
    // folder, which the call has to create.
    start::Marqueur m;
    m.nomalbum = "Noel";
    m.nombd = "Noel.mdb";
    m.numversion = "1.00";
    m.titrealbum = "Titre";
    m.datealbum = "24/12/2013";
    start::ecrirenouveaufichapp("D:", m);
    EXPECT_EQ(env.lire("D:\\classbv\\apphotos.txt"),
              "Noel\rNoel.mdb\r1.00\rTitre\r24/12/2013\r" + octets(authenticite::ligne()) + "\r\n");
    // A name that is not a single folder name is refused with an Erreur.
    m.nomalbum = "a\\b";
    EXPECT_THROW(start::ecrirenouveaufichapp("D:", m), Erreur);
}

TEST_F(MarqueurTest, Mariage_HuitLignesAllerRetour) {
    lieredition(Edition::Mariage);
    env.ecrire("D:\\Mariage\\donnees\\Mariage.MDB", "base");
    const QByteArray contenu = "Mariage\r\nMariage.MDB\r\n07\r\n02/06/2012\r\nLes mari\xe9s\r\n"
                               "12 juin 2010\r\nSaint-Malo\r\n" +
                               octets(authenticite::ligne()) + "\r\nneuvieme\r\n";
    env.ecrire("D:\\classbq\\mariage.txt", contenu);
    start::lectfichapp();
    EXPECT_EQ(albumcourant.nomalbum, "Mariage");
    // "07" keeps its zero as text, in memory and in the rewritten file, while valversion is 7.
    EXPECT_EQ(albumcourant.numversion, "07");
    EXPECT_FLOAT_EQ(albumcourant.valversion, 7.0f);
    EXPECT_EQ(albumcourant.datealbum, "02/06/2012");
    EXPECT_EQ(albumcourant.titrealbum, "Les mariés");
    EXPECT_EQ(albumcourant.datemariage, "12 juin 2010");
    EXPECT_EQ(albumcourant.lieumariage, "Saint-Malo");
    EXPECT_EQ(albumcourant.signature, authenticite::ligne());
    const QByteArray relu = "Mariage\r\nMariage.MDB\r\n07\r\n02/06/2012\r\nLes mari\xe9s\r\n"
                            "12 juin 2010\r\nSaint-Malo\r\n" +
                            octets(authenticite::ligne()) + "\r\n";
    EXPECT_EQ(env.lire("D:\\classbq\\mariage.txt"), relu);

    metriques::definirAujourdhui(QDate(2014, 3, 5));
    start::majfichapp();
    QByteArray attendu = relu;
    attendu.replace("02/06/2012", "05/03/2014");
    EXPECT_EQ(env.lire("D:\\classbq\\mariage.txt"), attendu);
    EXPECT_EQ(env.lire(env.dossierProg() + "/Mariage.gtk"), attendu);
    EXPECT_EQ(env.lire("D:\\Mariage\\mariage.txt"), attendu);
}

} // namespace

// Names read from outside become folder names only when they are one single name.
TEST(NomAlbumValide, UnSeulNomDeDossier) {
    // One dot inside a name is allowed, two in a row are not. Names made of blanks, or of a dot
    // between blanks, count as empty or as the dot itself. Separators, a colon, a wildcard and a
    // tab are refused wherever they stand.
    const std::pair<const char *, bool> cas[] = {
        {"VACANCES", true}, {"classe01", true}, {"a.b", true}, {"", false},     {"  ", false},
        {".", false},       {" . ", false},     {"..", false}, {"a..b", false}, {"a\\b", false},
        {"a/b", false},     {"c:", false},      {"a*", false}, {"a\tb", false},
    };
    for (const auto &[nom, valide] : cas)
        EXPECT_EQ(album::start::nomalbumvalide(QString::fromUtf8(nom)), valide) << nom;
}
