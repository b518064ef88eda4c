// Choosing another album, deleting an album on its units, and leaving the window.
#include "struct_essai.h"

#include <QRadioButton>

using namespace album;
using namespace album::test;

namespace {

class Albums : public StructTest {
protected:
    void ajouterClasseurs() {
        for (const char *nom : {"classe01", "classe02"}) {
            fenetre->O_ajout->setChecked(true);
            fenetre->T_repertoire->setText(nom);
            fenetre->B_okrep_Click();
        }
    }
    // Answers the question, then the box that follows it when there is one.
    void supprimer(int reponse = vbYes, const QString &suite = {}, const QString &extrait = {}) {
        script().boite("SUPPRESSION ALBUM", {}, reponse, {}, vbYesNo + vbCritical);
        if (!suite.isEmpty())
            script().boite(suite, extrait, vbOK);
        ASSERT_TRUE(gestionnaire([&] { fenetre->B_supstock_Click(); }));
    }
};

TEST_F(Albums, ChoixDUnAutreAlbum_MarqueurEtConfigurationRestitues) {
    env.ajouterLecteur('E');
    creer("Ancien", 'D', true);
    creer("Famille", 'E');
    EXPECT_FALSE(existe("D:\\classbv\\apphotos.txt")); // the current album's marker went

    fenetre->L_app_MouseDown();
    fenetre->selectionnerApp(fenetre->indexApp("ancien"));
    EXPECT_EQ(albumcourant.nomalbum, "Ancien");
    EXPECT_EQ(albumcourant.unitestock, "D:");
    EXPECT_EQ(memesLignes(marqueur()), memesLignes(marqueurAttendu("Ancien")));
    EXPECT_EQ(env.lire(prog("torvanex.ini")), env.lire(prog("Ancien.crn")));
    EXPECT_EQ(env.lire(prog("selvaran.ini")), env.lire(prog("Ancien.abm")));
    EXPECT_EQ(configprog.sauvegarde, "oui");
    EXPECT_TRUE(fenetre->C_sauv->isChecked());
    EXPECT_EQ(fenetre->E_stock->text(), "D:");
    EXPECT_EQ(fenetre->T_nomapp->text(), "Ancien");
    EXPECT_EQ(fenetre->E_donnees->text(), "Ancien.MDB");
    EXPECT_FALSE(existe("E:\\classbv\\apphotos.txt")); // E: marker was Famille's, deleted
}

// An album whose unit is unplugged (not ready, or gone from the drive map): choosing it
// changes nothing, says so, and the previous album stays current with its marker and INI files.
TEST_F(Albums, ChoixDUnAlbumSurUneUniteDebranchee_RienNeChange) {
    for (const bool retire : {false, true}) {
        SCOPED_TRACE(retire ? "lettre retirée" : "unité non prête");
        const QChar e = 'E';
        if (!retire)
            env.ajouterLecteur(e);
        creer(retire ? "Loin" : "Parti", e);
        creer(retire ? "Ici" : "Famille", 'D');
        const QString courant = albumcourant.nomalbum;
        const QString choisi = retire ? "loin" : "parti";
        const QByteArray marqueurD = env.lire("D:\\classbv\\apphotos.txt");
        const QByteArray ini = env.lire(prog("torvanex.ini"));
        const QByteArray visu = env.lire(prog("selvaran.ini"));
        if (retire)
            env.retirerLecteur(e);
        else
            env.demonter(e);
        script().boite("UNITE DE STOCKAGE NON TROUVEE", "L'album " + choisi + " n'a pas été", vbOK);
        fenetre->L_app_MouseDown();
        fenetre->selectionnerApp(fenetre->indexApp(choisi));
        EXPECT_EQ(albumcourant.nomalbum, courant);
        EXPECT_EQ(albumcourant.unitestock, "D:");
        EXPECT_EQ(env.lire("D:\\classbv\\apphotos.txt"), marqueurD);
        EXPECT_EQ(env.lire(prog("torvanex.ini")), ini);
        EXPECT_EQ(env.lire(prog("selvaran.ini")), visu);
        EXPECT_EQ(fenetre->L_app->currentItem()->text(), courant.toLower());
        EXPECT_EQ(fenetre->T_nomapp->text(), courant);
        // Back in place, the album is chosen.
        if (retire)
            env.ajouterLecteur(e);
        else
            env.monter(e);
        fenetre->selectionnerApp(fenetre->indexApp(choisi));
        EXPECT_EQ(albumcourant.nomalbum.toLower(), choisi);
        EXPECT_EQ(albumcourant.unitestock, QString(e) + ":");
    }
}

// Two albums on the same drive, one with the backup: the box follows the album chosen, so
// that deleting a binder of the album without backup does not look for one on C:.
TEST_F(Albums, ChoixSurLaMemeUnite_LaSauvegardeSuitLAlbumChoisi) {
    creer("Famille", 'D', true);
    creer("Voyage", 'D', false);
    fenetre->selectionnerApp(fenetre->indexApp("famille"));
    EXPECT_TRUE(fenetre->C_sauv->isChecked());
    fenetre->selectionnerApp(fenetre->indexApp("voyage"));
    EXPECT_EQ(albumcourant.nomalbum, "Voyage");
    EXPECT_FALSE(fenetre->C_sauv->isChecked());

    fenetre->O_ajout->setChecked(true);
    fenetre->T_repertoire->setText("essai001");
    fenetre->B_okrep_Click();
    fenetre->O_supp->setChecked(true);
    fenetre->L_repertoire->setCurrentRow(0);
    script().boite("SUPPRESSION CLASSEUR", "de la structure D:\\Voyage .", vbYes);
    script().boite("CLASSEUR SUPPRIME", "Le classeur essai001 n'existe plus", vbOK);
    ASSERT_TRUE(gestionnaire([&] { fenetre->B_okrep_Click(); }));
    EXPECT_TRUE(dossiers("D:\\Voyage\\photos").isEmpty());
}

// A window just opened has its drive bar at C:; choosing an album on C: still shows its unit.
TEST_F(Albums, AlbumSurCDansUneFenetreNeuve_UniteAffichee) {
    creer("Famille", 'C');
    fenetre = std::make_unique<structure::Struct>();
    fenetre->listeapp();
    fenetre->selectionnerApp(fenetre->indexApp("famille"));
    EXPECT_EQ(fenetre->E_stock->text(), "C:");
    EXPECT_EQ(fenetre->codestock, "67");
    EXPECT_FALSE(fenetre->C_sauv->isChecked());
}

// Opening on an album selects "Ajouter" as a click does: the binder box is ready.
TEST_F(Albums, OuvertureSurUnAlbum_BoiteDuClasseurPrete) {
    creer("Famille", 'D');
    fenetre = std::make_unique<structure::Struct>();
    ASSERT_TRUE(gestionnaire([&] { fenetre->Load(); }));
    EXPECT_EQ(albumcourant.nomalbum, "Famille");
    EXPECT_TRUE(fenetre->O_ajout->isChecked());
    EXPECT_TRUE(fenetre->T_repertoire->isEnabled());
    EXPECT_EQ(fenetre->T_repertoire->text(), "xxxxxxxx");
}

TEST_F(Albums, SuppressionDuDernierAlbum_NouvelAlbumPuisQuitterTermine) {
    creer("Famille", 'D', true);
    ajouterClasseurs();
    env.ecrire("D:\\Famille\\photos\\classe01\\a.jpg", "x");
    env.ecrire("D:\\Famille\\ntorvnax.rtf", "manuel"); // copied there at every start
    env.ecrire("D:\\Famille\\jaqav.bmp", "x");
    supprimer(vbYes, "ALBUM SUPPRIME", "L'album Famille n'existe plus");
    EXPECT_TRUE(boite("SUPPRESSION ALBUM").contains("et la sauvegarde C:\\Famille"));
    EXPECT_FALSE(existe("D:\\Famille"));
    EXPECT_FALSE(existe("C:\\Famille"));
    EXPECT_FALSE(existe("D:\\classbv"));
    for (const char *f :
         {"Famille.stk", "Famille.crn", "Famille.abm", "torvanex.ini", "selvaran.ini"})
        EXPECT_FALSE(QFile::exists(prog(f))) << f;
    EXPECT_EQ(fenetre->L_app->count(), 1);
    EXPECT_EQ(fenetre->L_app->currentRow(), 0);
    EXPECT_TRUE(albumcourant.unitestock.isEmpty());
    EXPECT_TRUE(albumcourant.nomalbum.isEmpty());
    EXPECT_TRUE(albumcourant.numversion.isEmpty());
    EXPECT_FALSE(fenetre->albumcree);

    EXPECT_FALSE(gestionnaire([&] { fenetre->B_finstructure_Click(); }));
    EXPECT_TRUE(fin::termine());
}

TEST_F(Albums, SuppressionDUnAlbumParmiDeux_LePremierDevientCourant) {
    creer("Ancien", 'D');
    creer("Famille", 'D');
    supprimer(vbYes, "ALBUM SUPPRIME");
    EXPECT_EQ(fenetre->L_app->count(), 2);
    EXPECT_EQ(albumcourant.nomalbum, "Ancien");
    EXPECT_EQ(memesLignes(marqueur()), memesLignes(marqueurAttendu("Ancien")));
    EXPECT_TRUE(existe("D:\\Ancien"));
    EXPECT_FALSE(existe("D:\\Famille"));
    EXPECT_FALSE(QFile::exists(prog("Famille.crn")));
}

// A folder that stays (a file the deletion does not know) is reported; the album keeps its
// marker and program-folder files so that it can be deleted again.
TEST_F(Albums, DossierRestant_SignalePasDAlbumSupprime) {
    creer("Famille", 'D');
    ajouterClasseurs();
    env.ecrire("D:\\Famille\\photos\\classe01\\sous\\x.jpg", "x");
    supprimer(vbYes, "SUPPRESSION INCOMPLETE", "D:\\Famille\\photos");
    EXPECT_TRUE(existe("D:\\Famille\\photos\\classe01\\sous\\x.jpg"));
    EXPECT_FALSE(existe("D:\\Famille\\photos\\classe02"));
    EXPECT_TRUE(existe("D:\\classbv\\apphotos.txt"));
    EXPECT_TRUE(QFile::exists(prog("Famille.stk")));
    EXPECT_EQ(albumcourant.nomalbum, "Famille");

    // The obstacle gone, the deletion is done again.
    QDir(env.chemin("D:\\Famille\\photos\\classe01\\sous")).removeRecursively();
    supprimer(vbYes, "ALBUM SUPPRIME");
    EXPECT_FALSE(existe("D:\\Famille"));
}

// A stray file at the album folder's root, and a hidden one in a binder: the deletion reports
// them and keeps the album's copies; once they are removed, SUPPRIMER ALBUM deletes the album
// and its copies.
TEST_F(Albums, FichierEtranger_SignalePuisSecondeSuppressionAboutit) {
    creer("Famille", 'D');
    ajouterClasseurs();
    env.ecrire("D:\\Famille\\notes.txt", "x");
    env.ecrire("D:\\Famille\\photos\\classe02\\.cache", "x");
    supprimer(vbYes, "SUPPRESSION INCOMPLETE", "D:\\Famille\\notes.txt");
    EXPECT_TRUE(boite("SUPPRESSION INCOMPLETE").contains("D:\\Famille\\photos\\classe02\\.cache"));
    for (const char *copie : {"apphotos.txt", "torvanex.crn", "selvaran.abm"})
        EXPECT_TRUE(existe(QString("D:\\Famille\\") + copie)) << copie;
    EXPECT_FALSE(existe("D:\\Famille\\donnees"));
    EXPECT_TRUE(existe("D:\\classbv\\apphotos.txt"));
    EXPECT_TRUE(QFile::exists(prog("Famille.stk")));
    EXPECT_TRUE(QFile::exists(prog("Famille.crn")));

    QFile::remove(env.chemin("D:\\Famille\\notes.txt"));
    QFile::remove(env.chemin("D:\\Famille\\photos\\classe02\\.cache"));
    supprimer(vbYes, "ALBUM SUPPRIME", "L'album Famille n'existe plus");
    EXPECT_FALSE(existe("D:\\Famille"));
    EXPECT_FALSE(existe("D:\\classbv"));
    for (const char *f : {"Famille.stk", "Famille.crn", "Famille.abm"})
        EXPECT_FALSE(QFile::exists(prog(f))) << f;
}

// An album folder removed by hand is not reported as remaining: the album is forgotten.
TEST_F(Albums, DossierDejaDisparu_AlbumSupprimeSansReste) {
    creer("Famille", 'D');
    QDir(env.chemin("D:\\Famille")).removeRecursively();
    supprimer(vbYes, "ALBUM SUPPRIME", "L'album Famille n'existe plus");
    EXPECT_FALSE(QFile::exists(prog("Famille.stk")));
    EXPECT_FALSE(existe("D:\\classbv\\apphotos.txt"));
}

TEST_F(Albums, SansSesCopies_LAlbumNestPasTouche) {
    creer("Famille", 'D');
    QFile::remove(env.chemin("D:\\Famille\\apphotos.txt"));
    bool intact = false;
    EXPECT_TRUE(fenetre->supunite("D:", &intact).isEmpty());
    EXPECT_TRUE(intact);
    EXPECT_TRUE(existe("D:\\Famille\\donnees\\Famille.MDB"));
}

TEST_F(Albums, NonALaSuppression_RienNeChange) {
    creer("Famille", 'D');
    supprimer(vbNo);
    EXPECT_TRUE(existe("D:\\Famille\\donnees\\Famille.MDB"));
    EXPECT_TRUE(existe("D:\\classbv\\apphotos.txt"));
}

TEST_F(Albums, QuitterAvecUnClasseur_NonGardeLaFenetre) {
    creer("Famille", 'D');
    fenetre->T_repertoire->setText("classe01");
    fenetre->B_okrep_Click();
    script().boite("NOMBRE DE CLASSEURS", "au moins 2 classeurs.", vbNo, {}, vbYesNo + vbQuestion);
    ASSERT_TRUE(gestionnaire([&] { fenetre->finstruct(); }));
    EXPECT_FALSE(fenetre->estDechargee());
    EXPECT_TRUE(fenetre->albumcree); // the warning comes when the window is left

    script().boite("NOMBRE DE CLASSEURS", {}, vbYes);
    script().boite("IMPORTANT", {}, vbOK);
    ASSERT_TRUE(gestionnaire([&] { fenetre->finstruct(); }));
    EXPECT_TRUE(fenetre->estDechargee());
    fenetre.release()->deleteLater();
}

} // namespace
