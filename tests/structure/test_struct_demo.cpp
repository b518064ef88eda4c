// The demonstration album: its name, files, thumbnails, welcome photos and rows; a missing
// demonstration file; the offer made when the window opens without any album.
#include "struct_essai.h"

#include "platform/imagerie/imagerie.h"

using namespace album;
using namespace album::test;

namespace {

// The fixture adds only the image measurement. In each test the expected message boxes are
// scripted, in the order they will appear, before the handler that shows them runs.
class Demo : public StructTest {
protected:
    // Loads the picture itself, so the size checks bear on the pixels written to disk and not just
    // on the file's presence. The path is given with its drive letter and translated by
    // env.chemin.
    QSize taille(const QString &chemin) const {
        return imagerie::charge(env.chemin(chemin)).image.image().size();
    }
};

TEST_F(Demo, AvecDemp1EtDemp2_Demp3Complet) {
    // The two folders make DEMP1 and DEMP2 taken, so the demonstration album gets the next number,
    // DEMP3. Where no such folder exists, the tests below get DEMP1.
    env.ecrire("C:\\DEMP1\\x", "");
    env.ecrire("C:\\DEMP2\\x", "");
    fenetre->listeapp();
    fenetre->selectionnerApp(0);
    script().boite("UNITE DE STOCKAGE DEFINIE",
                   "Vous avez créé l'album de démonstration C:\\DEMP3.", vbOK);
    ASSERT_TRUE(gestionnaire([&] { fenetre->B_addemo_Click(); }));

    EXPECT_EQ(albumcourant.nomalbum, "DEMP3");
    EXPECT_EQ(albumcourant.nombd, "DEMP3.MDB");
    EXPECT_FALSE(fenetre->demoencours);
    EXPECT_EQ(dossiers("C:\\DEMP3\\photos"), (QStringList{"familber", "mabervik"}));
    EXPECT_EQ(dossiers("C:\\DEMP3\\audio"), (QStringList{"familber", "mabervik"}));
    EXPECT_EQ(fichiersDe("C:\\DEMP3\\photos\\familber"),
              (QStringList{"bervik1.jpg", "bervik3.jpg"}));
    EXPECT_EQ(fichiersDe("C:\\DEMP3\\texte\\mabervik"), QStringList{"bervik4.rtf"});
    EXPECT_EQ(fichiersDe("C:\\DEMP3\\identite").size(), 8);
    // The welcome folder has no binder level: bervik1 and bervik3 from familber lie beside bervik2
    // and bervik4 from mabervik.
    EXPECT_EQ(fichiersDe("C:\\DEMP3\\accueil"),
              (QStringList{"bervik1.jpg", "bervik2.jpg", "bervik3.jpg", "bervik4.jpg"}));
    // 1600 x 1200 and 1200 x 1600 photos; the half of 198.75 rounds to 199.
    EXPECT_EQ(taille("C:\\DEMP3\\miniatur\\familber\\bervik1.jpg"), QSize(160, 120));
    // A welcome photo has its longer side brought to 265, and the other follows in proportion:
    // 1200 x 265 / 1600 = 198.75, hence 199.
    EXPECT_EQ(taille("C:\\DEMP3\\accueil\\bervik1.jpg"), QSize(265, 199));
    // On an upright photo the height is the longer side: 1600 becomes 160 and 1200 becomes 120.
    EXPECT_EQ(taille("C:\\DEMP3\\miniatur\\mabervik\\bervik2.jpg"), QSize(120, 160));
    EXPECT_EQ(taille("C:\\DEMP3\\accueil\\bervik2.jpg"), QSize(199, 265));
    const QString base = env.chemin("C:\\DEMP3\\donnees\\DEMP3.MDB");
    EXPECT_EQ(lignes(base, "photos"), 4);
    EXPECT_EQ(lignes(base, "personnages"), 8);
    // The marker's lines are separated by a bare CR, so splitting on it puts the fourth line at
    // index 3.
    EXPECT_EQ(QString::fromLatin1(env.lire("C:\\classbv\\apphotos.txt")).split('\r').at(3),
              "LA FAMILLE BERVIK");
    EXPECT_TRUE(existe(prog("DEMP3.stk")));
    EXPECT_FALSE(fenetre->C_sauv->isChecked());
}

TEST_F(Demo, FichierManquant_AlbumEtMarqueurRetiresPuisFin) {
    QFile::remove(prog("identite/paul.jpg"));
    fenetre->listeapp();
    fenetre->selectionnerApp(0);
    script().boite("DEFAUT D'INSTALLATION", "paul.jpg n 'a pas été trouvé.", vbOK);
    // False here goes with the end of the program, which the next check confirms; a handler that
    // returns normally gives true.
    EXPECT_FALSE(gestionnaire([&] { fenetre->B_addemo_Click(); }));
    EXPECT_TRUE(fin::termine());
    EXPECT_FALSE(existe("C:\\DEMP1"));
    // No album existed before, so there is no earlier marker to put back and none may remain.
    EXPECT_FALSE(existe("C:\\classbv\\apphotos.txt"));
    EXPECT_GE(script().bips(), 1);
}

TEST_F(Demo, FichierManquant_LeMarqueurDeLAlbumPrecedentRevient) {
    // The earlier album is on C: because the demonstration is made there too, so both use the same
    // marker file.
    creer("Famille", 'C');
    const QByteArray avant = env.lire("C:\\classbv\\apphotos.txt");
    QFile::remove(prog("texte/familber/bervik1.rtf"));
    script().boite("DEFAUT D'INSTALLATION", {}, vbOK);
    EXPECT_FALSE(gestionnaire([&] { fenetre->B_addemo_Click(); }));
    EXPECT_EQ(memesLignes(marqueur("C:")), memesLignes(avant));
    EXPECT_FALSE(existe("C:\\DEMP1"));
}

// The start told the user to answer NON to create an album: declining the demonstration
// leaves the window open on "Nouvel album", ready for the user's album, which is then made.
TEST_F(Demo, OuvertureSansAlbum_NonMeneALaCreationDUnAlbum) {
    script().boite("CREATION D'ALBUM DE DEMONSTRATION", "un Album Photos de démonstration.", vbNo);
    EXPECT_TRUE(gestionnaire([&] { fenetre->Load(); }));
    EXPECT_FALSE(fin::termine());
    EXPECT_FALSE(fenetre->estDechargee());
    EXPECT_FALSE(existe("C:\\DEMP1"));
    EXPECT_EQ(fenetre->L_app->currentRow(), 0);
    EXPECT_EQ(fenetre->T_nomapp->text(), "xxxxxxxx");
    EXPECT_TRUE(fenetre->T_nomapp->isEnabled());
    EXPECT_TRUE(fenetre->B_app->isEnabled());
    // The name is confirmed first, then comes the notice about binders and persons. The name must
    // be replaced before the click, since xxxxxxxx is refused.
    script().boite("NOM DE L'ALBUM", {}, vbYes);
    script().boite("CREATION DES CLASSEURS ET PERSONNAGES", {}, vbOK);
    fenetre->T_nomapp->setText("Famille");
    fenetre->A_stockage->setValue('D');
    ASSERT_TRUE(gestionnaire([&] { fenetre->B_app_Click(); }));
    EXPECT_TRUE(existe("D:\\Famille\\donnees\\Famille.MDB"));
}

TEST_F(Demo, OuvertureSansAlbum_OuiCreeLaDemoEtQuitteVersLeMenu) {
    script().boite("CREATION D'ALBUM DE DEMONSTRATION", {}, vbYes);
    script().boite("UNITE DE STOCKAGE DEFINIE", {}, vbOK);
    // This last box belongs to leaving the window, which follows the creation without another
    // click.
    script().boite("IMPORTANT", "toujours utiliser SUPPRIMER ALBUM", vbOK);
    EXPECT_TRUE(gestionnaire([&] { fenetre->Load(); }));
    EXPECT_FALSE(fin::termine());
    EXPECT_EQ(albumcourant.nomalbum, "DEMP1");
    EXPECT_TRUE(fenetre->estDechargee());
    // The unique_ptr must give up the window first, otherwise it would be deleted twice.
    fenetre.release()->deleteLater(); // unloaded: deleted by the event loop
}

TEST_F(Demo, MarqueurSurUnDisqueAmovible_NeFaitPasUneUnite) {
    env.ajouterLecteur('E', "amovible");
    env.ecrire("E:\\classbv\\apphotos.txt", "X\r\n");
    // A unit is set beforehand so that its clearing shows: a marker found on a removable drive
    // empties it.
    albumcourant.unitestock = "D:";
    fenetre->rechstock('E');
    EXPECT_TRUE(albumcourant.unitestock.isEmpty());
    albumcourant.unitestock = "D:"; // no marker on F: nothing changes
    fenetre->rechstock('F');
    EXPECT_EQ(albumcourant.unitestock, "D:");
}

} // namespace
