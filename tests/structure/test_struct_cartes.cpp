// The structure window in the postcard edition: its album tree without audio, its marker
// classbs\norvesil.txt, its demonstration album DEMC<n> "DU MONDE", its binders and the words
// of its deletions.
#include "struct_essai.h"

#include "platform/imagerie/imagerie.h"

using namespace album;
using namespace album::test;

namespace {

// The same window under the postcard edition. The helpers of StructTest that name classbv, or the
// creation box of the photo edition, do not fit here, so this class has its own marqueurCartes and
// creerCartes.
class Cartes : public StructTest {
protected:
    void SetUp() override {
        StructTest::SetUp();
        // The base SetUp has made a window under the photo edition. It is destroyed before the
        // edition changes, and a new one is made once the edition and the template are in place.
        fenetre.reset();
        lieredition(Edition::CartesPostales);
        // This edition has its own template, testcart.mdb. The demonstration test counts its five
        // rows, so they must be there before an album is made from it.
        chargerLignesDemo(env.dossierProg() + QStringLiteral("/donnees/testcart.mdb"),
                          QStringLiteral("demo_testcart.sql"));
        fenetre = std::make_unique<structure::Struct>();
    }
    QByteArray marqueurCartes(const QString &unite = "D:") const {
        return env.lire(unite + "\\classbs\\norvesil.txt");
    }
    // Differs from creer in the title of the closing box, which ends with a space and does not
    // name persons, since this edition has none.
    void creerCartes(const QString &nom, QChar unite, bool sauvegarde = false) {
        nouvelAlbum(nom, unite, sauvegarde);
        script().boite(QStringLiteral("NOM DE L'ALBUM"), {}, vbYes);
        script().boite(QStringLiteral("CREATION DES CLASSEURS "), {}, vbOK);
        ASSERT_TRUE(gestionnaire([&] { fenetre->B_app_Click(); }));
        ASSERT_EQ(albumcourant.nomalbum, nom);
    }
    // One button serves both to add and to delete, according to the option chosen, so O_ajout must
    // be checked before B_okrep_Click runs.
    void ajouter(const QString &classeur) {
        fenetre->O_ajout->setChecked(true);
        fenetre->T_repertoire->setText(classeur);
        fenetre->B_okrep_Click();
    }
    QSize taille(const QString &chemin) const {
        return imagerie::charge(env.chemin(chemin)).image.image().size();
    }
};

// Files are named in two ways: the copies in the program folder take the album's name, as
// Monde.ctk, while those inside the album keep fixed names such as norvesil.txt.
TEST_F(Cartes, CreationSurD_ArbreSansAudioMarqueurEtCopies) {
    creerCartes("Monde", 'D');
    EXPECT_EQ(dossiers("D:\\Monde"),
              (QStringList{"accueil", "donnees", "miniatur", "photos", "texte"}));
    EXPECT_TRUE(existe("D:\\Monde\\carte.rtf"));
    EXPECT_TRUE(existe("D:\\Monde\\ncarte.rtf"));
    EXPECT_FALSE(existe("D:\\Monde\\photo.rtf"));
    const QString base = env.chemin("D:\\Monde\\donnees\\Monde.MDB");
    EXPECT_EQ(lignes(base, "photos"), 0);
    // Only the first five lines are compared; the sixth, the authenticity line, is left out.
    EXPECT_EQ(memesLignes(marqueurCartes()).mid(0, 5),
              (QStringList{"Monde", "Monde.MDB", "1.01", "DU MONDE", "05/03/2014"}));
    EXPECT_FALSE(existe("D:\\classbv"));
    for (const char *nom : {"Monde.ctk", "Monde.cpc", "Monde.cpa"})
        EXPECT_TRUE(existe(prog(nom))) << nom;
    for (const char *nom : {"norvesil.txt", "torvelin.cpc", "norvesil.cpa"})
        EXPECT_TRUE(existe(QStringLiteral("D:\\Monde\\") + nom)) << nom;
    // boite() compares titles exactly, so the trailing space is part of the title asked for.
    const QString fin = boite("CREATION DES CLASSEURS ");
    EXPECT_TRUE(fin.contains("Vous devez maintenant créer les classeurs de l'album."));
    EXPECT_FALSE(fin.contains("PERSONNAGES"));
}

// The backup repeats the album's tree and its inner copy of the marker. The marker of the unit
// itself, in classbs, is written on the storage unit only.
TEST_F(Cartes, CreationAvecSauvegarde_ArbreRepeteSurC) {
    creerCartes("Monde", 'D', true);
    EXPECT_EQ(dossiers("C:\\Monde"),
              (QStringList{"accueil", "donnees", "miniatur", "photos", "texte"}));
    EXPECT_TRUE(existe("C:\\Monde\\donnees\\Monde.MDB"));
    EXPECT_TRUE(existe("C:\\Monde\\norvesil.txt"));
    EXPECT_FALSE(existe("C:\\classbs\\norvesil.txt"));
}

// The postcard edition takes a removable unit as its storage unit (one below the last fixed
// drive: the drive bar ends there).
TEST_F(Cartes, UniteAmovibleAcceptee) {
    env.ajouterLecteur('D', "amovible");
    env.ajouterLecteur('E');
    // The set of drives has changed since SetUp made the window, so derlecteur goes back to 0
    // before the storage bar is used.
    travail.derlecteur = 0;
    creerCartes("Monde", 'D');
    EXPECT_TRUE(existe("D:\\Monde\\donnees\\Monde.MDB"));
    EXPECT_EQ(memesLignes(marqueurCartes()).value(0), "Monde");
}

TEST_F(Cartes, Demonstration_Demc1CinqPhotosMiniaturesAccueilEtLignes) {
    // A folder C:\DEMC1 makes the first number taken, so the demonstration must move on to DEMC2
    // and leave that folder alone.
    env.ecrire("C:\\DEMC1\\x", "");
    fenetre->listeapp();
    fenetre->selectionnerApp(0);
    script().boite("UNITE DE STOCKAGE DEFINIE",
                   "Vous avez créé l'album de démonstration C:\\DEMC2.", vbOK);
    ASSERT_TRUE(gestionnaire([&] { fenetre->B_addemo_Click(); }));

    EXPECT_EQ(albumcourant.nomalbum, "DEMC2");
    const QString fin = boite("UNITE DE STOCKAGE DEFINIE");
    EXPECT_TRUE(fin.contains("Cet album se compose des classeurs classe01 et classe02.\r"
                             "Contenant respectivement 4 et 1 photos.\r"));
    EXPECT_EQ(dossiers("C:\\DEMC2"),
              (QStringList{"accueil", "donnees", "miniatur", "photos", "texte"}));
    for (const char *rep : {"photos", "miniatur", "texte"})
        EXPECT_EQ(dossiers(QStringLiteral("C:\\DEMC2\\") + rep),
                  (QStringList{"classe01", "classe02"}))
            << rep;
    // The list is in name order, as fichiersDe returns it, and serves twice: each photo must have
    // a thumbnail of the same name in the same binder.
    const QStringList classe01 = {"bour001.jpg", "cour001.jpg", "stock001.jpg", "stpet001.jpg"};
    EXPECT_EQ(fichiersDe("C:\\DEMC2\\photos\\classe01"), classe01);
    EXPECT_EQ(fichiersDe("C:\\DEMC2\\miniatur\\classe01"), classe01);
    EXPECT_EQ(fichiersDe("C:\\DEMC2\\photos\\classe02"), QStringList{"newor001.jpg"});
    EXPECT_EQ(fichiersDe("C:\\DEMC2\\miniatur\\classe02"), QStringList{"newor001.jpg"});
    // Of the four photos of classe01, stpet001 alone comes with a text.
    EXPECT_EQ(fichiersDe("C:\\DEMC2\\texte\\classe01"), QStringList{"stpet001.rtf"});
    // The welcome folder has no binders: the images of classe01 and classe02 lie in it side by
    // side, five in all.
    EXPECT_EQ(fichiersDe("C:\\DEMC2\\accueil"),
              (QStringList{"bour001.jpg", "cour001.jpg", "newor001.jpg", "stock001.jpg",
                           "stpet001.jpg"}));
    // bour001 stands (1200 x 1600), the others lie (1600 x 1200).
    EXPECT_EQ(taille("C:\\DEMC2\\miniatur\\classe01\\bour001.jpg"), QSize(120, 160));
    // The longer side is brought to 160 for a thumbnail and to 265 for a welcome image, and the
    // shape is kept: 1200 x 265 / 1600 = 198.75, rounded to 199.
    EXPECT_EQ(taille("C:\\DEMC2\\accueil\\bour001.jpg"), QSize(199, 265));
    EXPECT_EQ(taille("C:\\DEMC2\\miniatur\\classe02\\newor001.jpg"), QSize(160, 120));
    EXPECT_EQ(taille("C:\\DEMC2\\accueil\\newor001.jpg"), QSize(265, 199));
    const QString base = env.chemin("C:\\DEMC2\\donnees\\DEMC2.MDB");
    EXPECT_EQ(lignes(base, "photos"), 5);
    EXPECT_EQ(lignes(base, "photos", "classe01"), 4);
    EXPECT_EQ(lignes(base, "photos", "classe02"), 1);
    EXPECT_EQ(QString::fromLatin1(marqueurCartes("C:")).split('\r').at(3), "DU MONDE");
    EXPECT_TRUE(existe(prog("DEMC2.ctk")));
    // The two binders are listed at once, without the new album having to be chosen again.
    EXPECT_EQ(fenetre->L_repertoire->count(), 2);
}

// This edition keeps albums on removable units: one past the last fixed drive is offered by
// the storage bar and the album is made there. It has no register of persons: no button.
TEST_F(Cartes, UniteAmovibleApresLeDernierFixe_AlbumCreeDessus) {
    // D: is taken away and put back as a removable unit, which leaves C: as the last fixed drive.
    env.retirerLecteur('D');
    env.ajouterLecteur('D', "amovible");
    travail.derlecteur = 0;
    EXPECT_TRUE(fenetre->B_person->isHidden());
    fenetre->listeapp();
    fenetre->selectionnerApp(0);
    // The storage bar counts in character codes, so its maximum is the code of the letter D and
    // not a number of drives.
    EXPECT_EQ(fenetre->A_stockage->maximum(), 'D');
    creerCartes("Monde", 'D');
    EXPECT_EQ(albumcourant.unitestock, "D:");
    EXPECT_TRUE(existe("D:\\Monde\\photos"));
    // Checked again after the creation: having a current album must not bring the button back.
    EXPECT_TRUE(fenetre->B_person->isHidden());
}

TEST_F(Cartes, ChoixDeLaDemonstration_DansUneFenetreNeuve) {
    fenetre->listeapp();
    fenetre->selectionnerApp(0);
    script().boite("UNITE DE STOCKAGE DEFINIE", {}, vbOK);
    ASSERT_TRUE(gestionnaire([&] { fenetre->B_addemo_Click(); }));
    // A new window has nothing in its boxes from the creation, so the unit, the title and the two
    // binders can only come from choosing the album.
    fenetre = std::make_unique<structure::Struct>();
    fenetre->listeapp();
    // The search ignores case: the demonstration names its albums in capitals, DEMC1 here.
    // listeapp has to fill the list first.
    fenetre->selectionnerApp(fenetre->indexApp("demc1"));
    EXPECT_EQ(fenetre->E_stock->text(), "C:");
    EXPECT_EQ(fenetre->T_titre->text(), "DU MONDE");
    EXPECT_EQ(fenetre->L_repertoire->count(), 2);
}

// A binder is three folders in this edition: photos, thumbnails and texts.
TEST_F(Cartes, Classeurs_TroisDossiersPuisSuppression) {
    creerCartes("Monde", 'D', true);
    ajouter("classe03");
    for (const QString unite : {"D:", "C:"}) {
        for (const char *rep : {"photos", "miniatur", "texte"})
            EXPECT_EQ(dossiers(unite + "\\Monde\\" + rep), QStringList{"classe03"}) << rep;
        EXPECT_FALSE(existe(unite + "\\Monde\\audio"));
    }
    // The photo is put on D: alone, and the question counts 1, in the singular. The deletion must
    // still clear the binder's folders on C: as well.
    env.ecrire("D:\\Monde\\photos\\classe03\\a.jpg", "x");
    fenetre->O_supp->setChecked(true);
    fenetre->L_repertoire->setCurrentRow(0);
    script().boite("SUPPRESSION CLASSEUR", "Le classeur classe03 contient 1 photo.", vbYes);
    script().boite("CLASSEUR SUPPRIME", "Le classeur classe03 n'existe plus", vbOK);
    ASSERT_TRUE(gestionnaire([&] { fenetre->B_okrep_Click(); }));
    // The end of the sentence matters: with no audio in this edition, the warning speaks of texts
    // only.
    EXPECT_TRUE(boite("SUPPRESSION CLASSEUR")
                    .contains("Ces photos vont être supprimées,ainsi que leurs éventuels textes "
                              "de commentaires,"));
    for (const QString unite : {"D:", "C:"})
        for (const char *rep : {"photos", "miniatur", "texte"})
            EXPECT_TRUE(dossiers(unite + "\\Monde\\" + rep).isEmpty()) << rep;
}

// Deleting the storage removes three things: the album's tree, the unit's classbs folder and the
// album's copy in the program folder. If that copy stayed, the program would still hold a trace of
// an album that is gone.
TEST_F(Cartes, SuppressionDuStockage_MotsDeLEditionEtArbreParti) {
    creerCartes("Monde", 'D');
    script().boite("SUPPRESSION STOCKAGE", {}, vbYes, {}, vbYesNo + vbCritical);
    script().boite("STRUCTURE SUPPRIMEE", "L'album Monde n'existe plus", vbOK);
    ASSERT_TRUE(gestionnaire([&] { fenetre->B_supstock_Click(); }));
    const QString question = boite("SUPPRESSION STOCKAGE");
    EXPECT_TRUE(question.startsWith("Vous allez supprimer le fichier de reconnaissance "
                                    "D:\\classbs\\NORVESIL.TXT, \rle stockage D:\\Monde\r"));
    // The wording of this edition gives no warning about the time the deletion takes.
    EXPECT_FALSE(question.contains("minutes"));
    EXPECT_FALSE(existe("D:\\Monde"));
    EXPECT_FALSE(existe("D:\\classbs"));
    EXPECT_FALSE(existe(prog("Monde.ctk")));
}

// No register of persons in a postcard album: the button opens nothing.
TEST_F(Cartes, BoutonPersonnages_NOuvreRien) {
    // An album is made first, so that the button is pressed with a current album and the absence
    // of the form cannot come from having none.
    creerCartes("Monde", 'D');
    ASSERT_TRUE(gestionnaire([&] { fenetre->B_person_Click(); }));
    EXPECT_FALSE(formes::chargee(QStringLiteral("PERSON")));
}

} // namespace
