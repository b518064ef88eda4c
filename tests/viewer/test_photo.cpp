// The search window: its preparation, layout, criteria and query, driven through the events a
// user makes (mouse press and release on the controls).
#include "monde_visu.h"

#include "platform/grille/grille.h"
#include "shared/calimp.h"
#include "shared/gravureencours.h"
#include "shared/inivisu.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QScrollBar>

namespace album::test {
namespace {

// The rows are built to catch loose matching: one name that begins another (Jean, Jeanne), places
// with an apostrophe, a percent sign or a star, an event with an underscore, and a capital
// accented letter. Rows a4 to a6 are on disc 2, and a5 and a6 share a year.
QList<LignePhoto> fixture() {
    return {
        ligne("a1", 1950, "Lyon", "Noël", "Jean,Marie", "photo", 1.01),
        ligne("a2", 1960, "L'Isle", "Fête", "Jeanne", "photo", 1.01),
        ligne("a3", 1970, "Paris", "Noël", "Aucun personnage répertorié", "photo", 1.02),
        ligne("a4", 1980, "100% Lyon", "x_y", "Élodie", "vidéo", 2.01),
        ligne("a5", 1990, "a*b", "Fête", "Jean,Jeanne", "cinema", 2.01),
        ligne("a6", 1990, "Lyon", "Mariage", "Marie", "photo", 2.01),
    };
}
// The register writes "élodie" in small letters while the photo has "Élodie", so a search by that
// entry has to ignore case on an accented letter too.
const QStringList registre = {"Jean", "Jeanne", "Marie", "élodie"};

class Recherche : public MondeVisu {
protected:
    viewer::Photo *ouvrir() {
        albumDisque(fixture(), registre, QStringLiteral("2.01"));
        viewer::Photo *p = ouvrirJusquaPhoto();
        EXPECT_NE(p, nullptr);
        return p;
    }
    // Criteria back to the whole album, every type ticked, whole search space.
    void toutRemettre(viewer::Photo *p) {
        for (auto *e : p->etiquettes)
            cliquer(e);
        cliquer(p->E_annee);
        // A click turns a box over, so the ones already ticked are left alone.
        for (QCheckBox *c : {p->C_photo, p->C_video, p->C_cinema})
            if (!c->isChecked())
                cliquer(c);
        if (!p->O_rechtot->isChecked())
            cliquer(p->O_rechtot);
    }
};

TEST_F(Recherche, PremiereRechercheALaPreparation) {
    viewer::Photo *p = ouvrir();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(liaisons.initfait);
    // Hard-disk road: the storage unit in use, disc 2.
    EXPECT_TRUE(p->O_rechdisk->isChecked());
    // The option names the version in use, while the search it stands for covers the whole of disc
    // 2.
    EXPECT_EQ(p->O_rechdisk->text(), QStringLiteral("Stockage  2.01"));
    EXPECT_TRUE(p->O_tri["O_aninv"]->isChecked());
    EXPECT_EQ(trouvees(), QStringList{"a6"}); // photos only, disc 2
    // The years in the caption are the limits of the search, here those of the album, and not
    // those of the photo found, which is of 1990.
    EXPECT_EQ(p->Caption(), QStringLiteral(" 1950 - 1990/photos: 1 Photo"));
    // The top of the bar is the number of photos found, as it stands for the rank of the first one
    // shown.
    EXPECT_EQ(p->A_photo->maximum(), 1);
    EXPECT_TRUE(p->B_diapo->isEnabled());
    EXPECT_EQ(choixvisu.rangphoto, 1);
    // The blank entry stands first in the persons list.
    EXPECT_EQ(p->listes[0]->item(0)->text(), QStringLiteral("    "));
}

// A write-protected unit (a locked key or card): the album is viewed as it is and nothing is
// written to its database; the first search, on this unit's photos, finds what it finds on a
// unit that can be written, as does a search of the whole album.
TEST_F(Recherche, AlbumProtegeEnEcritureVuSansRienEcrire) {
    albumDisque(fixture(), registre, QStringLiteral("2.01"));
    const QString base = QStringLiteral("D:\\FAMILLE\\donnees\\FAMILLE.mdb");
    // The content is read before the unit is protected and before the viewer opens the base, so
    // the comparison at the end covers the whole visit.
    const QByteArray avant = env.lire(base);
    env.proteger('D');
    viewer::Photo *p = ouvrirJusquaPhoto();
    ASSERT_NE(p, nullptr);
    // No message may appear: an album that cannot be written is opened without a word.
    EXPECT_EQ(dialogues::script().titres(), QStringList());
    EXPECT_TRUE(p->O_rechdisk->isChecked());
    EXPECT_EQ(trouvees(), QStringList{"a6"});
    EXPECT_EQ(p->Caption(), QStringLiteral(" 1950 - 1990/photos: 1 Photo"));
    cliquer(p->O_rechtot);
    cliquer(p->B_recherche);
    EXPECT_EQ(trouvees(), (QStringList{"a6", "a3", "a2", "a1"}));
    // The base is closed before it is read again, so that a write still held back would be in the
    // file by then.
    dao::fermerTout(base);
    EXPECT_TRUE(env.lire(base) == avant) << "the database was written";
    // Lifts the protection, so that what runs next can write to the drive again.
    env.proteger('D', false);
}

TEST_F(Recherche, TableDesCriteres) {
    viewer::Photo *p = ouvrir();
    ASSERT_NE(p, nullptr);
    // Makes an action that clicks the given entries one after the other; the clicks add up within
    // a list. The captures are copies because the action is run later, when the arguments are
    // gone.
    const auto choisir = [p](int liste, const QStringList &entrees) {
        return [p, liste, entrees] {
            for (const QString &e : entrees)
                cliquerEntree(p->listes[liste], e);
        };
    };
    // The results are in order of descending years, with a5 before a6 in 1990. Persons are joined
    // by AND, so Jean with Marie leaves a1; places are joined by OR. A value is compared whole:
    // "Lyon" does not bring "100% Lyon", nor does "Jean" bring the photo of Jeanne alone. Special
    // characters stand for themselves.
    const struct {
        const char *nom;
        std::function<void()> criteres;
        QStringList attendues;
    } cas[] = {
        {"années",
         [p] {
             // Both limits are included: a2 of 1960 and a4 of 1980 are found.
             p->A_annee->setValue(1960);
             p->A_anneesup->setValue(1980);
         },
         {"a4", "a3", "a2"}},
        {"entrée blanche, Jean abandonné", choisir(0, {"    ", "Jean"}), {"a3"}},
        {"personnes par ET", choisir(0, {"Jean", "Marie"}), {"a1"}},
        {"lieux en OU", choisir(1, {"Lyon", "Paris"}), {"a6", "a3", "a1"}},
        {"événement", choisir(2, {"Noël"}), {"a3", "a1"}},
        {"types décochés",
         [p] {
             // The remaining type is photo, which drops a4 and a5.
             cliquer(p->C_video);
             cliquer(p->C_cinema);
         },
         {"a6", "a3", "a2", "a1"}},
        {"ce disque", [p] { cliquer(p->O_rechdisk); }, {"a5", "a6", "a4"}},
        {"pour cent littéral", choisir(1, {"100% Lyon"}), {"a4"}},
        {"étoile littérale", choisir(1, {"a*b"}), {"a5"}},
        {"souligné littéral", choisir(2, {"x_y"}), {"a4"}},
        {"apostrophe", choisir(1, {"L'Isle"}), {"a2"}},
        {"élodie trouve Élodie", choisir(0, {"élodie"}), {"a4"}},
        {"Jean seul, nom entier", choisir(0, {"Jean"}), {"a5", "a1"}},
        {"Jeanne seule", choisir(0, {"Jeanne"}), {"a5", "a2"}},
    };
    for (const auto &c : cas) {
        // Without this the criteria of one case would still weigh on the next.
        toutRemettre(p);
        c.criteres();
        cliquer(p->B_recherche);
        EXPECT_EQ(trouvees(), c.attendues) << c.nom;
        EXPECT_EQ(choixvisu.nbtrouves, c.attendues.size()) << c.nom;
    }
    // The blank entry chosen with a named person: the named person is dropped from the list.
    toutRemettre(p);
    // The action is made and run at once, to look at the list as the search leaves it.
    choisir(0, {"    ", "Jean"})();
    cliquer(p->B_recherche);
    // Of the two entries clicked, the blank one remains. The caption spells it out with the words
    // stored in the photos that have no named person.
    EXPECT_EQ(p->listes[0]->selectedItems().size(), 1);
    EXPECT_TRUE(p->Caption().contains(QStringLiteral("/Aucun personnage répertorié")));
    // It keeps its condition at the next search.
    cliquer(p->B_recherche);
    // The second search must find the blank entry still active; if it were lost, the whole album
    // would come back instead of a3.
    EXPECT_EQ(trouvees(), QStringList{"a3"});
}

TEST_F(Recherche, SeizePersonnesPrennentLesQuinzePremieres) {
    QStringList personnes;
    for (int i = 1; i <= 16; ++i)
        personnes << QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'));
    // The first photo has persons 1 to 15, the second has all sixteen. If the sixteenth entered
    // the condition, t1 would not be found.
    QList<LignePhoto> lignes = {ligne("t1", 1990, "", "", personnes.mid(0, 15).join(',')),
                                ligne("t2", 1990, "", "", personnes.join(','))};
    albumDisque(lignes, personnes, QStringLiteral("1.00"));
    viewer::Photo *p = ouvrirJusquaPhoto();
    ASSERT_NE(p, nullptr);
    for (const QString &n : personnes)
        cliquerEntree(p->listes[0], n);
    cliquer(p->B_recherche);
    EXPECT_EQ(trouvees(), QStringList({"t1", "t2"}));
    EXPECT_FALSE(p->Caption().contains(QStringLiteral("P16")));
    // The extra person is left out of the query and of the caption but stays selected in the list.
    EXPECT_EQ(p->listes[0]->selectedItems().size(), 16);
}

TEST_F(Recherche, SixTrisDonnentLeursOrdres) {
    viewer::Photo *p = ouvrir();
    ASSERT_NE(p, nullptr);
    toutRemettre(p);
    // Equal keys show the second level of a sort: by place, the two photos of Lyon come as a1 then
    // a6, and by event the two of Noël come as a1 then a3.
    const struct {
        const char *option;
        QStringList ordre;
    } cas[] = {
        {"O_an", {"a1", "a2", "a3", "a4", "a5", "a6"}},
        {"O_aninv", {"a5", "a6", "a4", "a3", "a2", "a1"}},
        {"O_lieu", {"a4", "a5", "a2", "a1", "a6", "a3"}},
        {"O_evenement", {"a2", "a5", "a6", "a1", "a3", "a4"}},
        {"O_classeur", {"a1", "a2", "a3", "a4", "a5", "a6"}},
        {"O_photo", {"a1", "a2", "a3", "a4", "a5", "a6"}},
    };
    for (const auto &c : cas) {
        QRadioButton *o = p->O_tri[QString::fromLatin1(c.option)];
        // A click on a radio button already checked changes nothing and would start no search, so
        // another option is taken first. For O_photo itself that other one has to be O_an.
        if (o->isChecked())
            cliquer(p->O_tri["O_photo"] == o ? p->O_tri["O_an"] : p->O_tri["O_photo"]);
        // Changing the sort starts the search by itself; the search button is not needed.
        cliquer(o);
        EXPECT_EQ(trouvees(), c.ordre) << c.option;
    }
}

TEST_F(Recherche, LegendeEtRechercheInchangee) {
    viewer::Photo *p = ouvrir();
    ASSERT_NE(p, nullptr);
    // Changing the search space also starts a search at once, which finds the four photos of both
    // discs.
    cliquer(p->O_rechtot);
    EXPECT_EQ(p->Caption(), QStringLiteral(" 1950 - 1990/photos: 4 Photos"));
    // The counter of queries tells a search that was skipped from one that ran again and gave the
    // same result.
    const int avant = p->requetesLancees();
    const QVector<qint32> resultat = choixvisu.trouves;
    cliquer(p->B_recherche);
    EXPECT_EQ(p->requetesLancees(), avant);
    EXPECT_EQ(choixvisu.trouves, resultat);
    // The one photo of Paris is of Noël, so asking for Fête as well leaves nothing.
    cliquerEntree(p->listes[1], QStringLiteral("Paris"));
    cliquerEntree(p->listes[2], QStringLiteral("Fête"));
    cliquer(p->B_recherche);
    EXPECT_EQ(p->requetesLancees(), avant + 1);
    EXPECT_EQ(choixvisu.nbtrouves, 0);
    // Zero takes the singular, and without a result there is nothing for the slide show to start
    // on.
    EXPECT_TRUE(p->Caption().endsWith(QStringLiteral(": 0 Photo")));
    EXPECT_FALSE(p->B_diapo->isEnabled());
}

TEST_F(Recherche, ChampManquantLogicielNonCompatible) {
    viewer::Photo *p = ouvrir();
    ASSERT_NE(p, nullptr);
    {
        // The block closes this connection before the viewer queries the altered table.
        dao::Database db(albumcourant.chembd);
        db.Execute(QStringLiteral("ALTER TABLE photos DROP COLUMN lieu"));
    }
    // A missing column is told apart from other failures: it brings this message and then ends the
    // program.
    dialogues::script().boite(QStringLiteral("LOGICIEL NON COMPATIBLE"),
                              QStringLiteral("Le logiciel Selvaran installé"), vbOK);
    // The sort is changed because a search with the same criteria would not send a query.
    cliquer(p->O_tri["O_an"]);
    EXPECT_TRUE(fin::termine());
}

TEST_F(Recherche, EchecAutreGardeLeResultatPrecedent) {
    viewer::Photo *p = ouvrir();
    ASSERT_NE(p, nullptr);
    const QVector<qint32> resultat = choixvisu.trouves;
    // The open connections are closed first, then the file is removed and the data control pointed
    // at a base that does not exist, so the next query is bound to fail.
    dao::fermerTout(albumcourant.chembd);
    QFile::remove(env.chemin(albumcourant.chembd));
    p->D_photos.Close();
    p->D_photos.DatabaseName = QStringLiteral("D:\\FAMILLE\\donnees\\absente.mdb");
    cliquer(p->O_tri["O_an"]);
    // This failure does not end the program. The earlier result stays whole, and both the search
    // flag and the hourglass are taken back, without which the window would look busy for good.
    EXPECT_FALSE(fin::termine());
    EXPECT_EQ(choixvisu.trouves, resultat);
    EXPECT_FALSE(p->rechencours());
    EXPECT_FALSE(pointeurEstSablier());
}

// --- Preparation ---------------------------------------------------------------------------

class Preparation : public MondeVisu {};

TEST_F(Preparation, DisquesEtPlaceholders) {
    albumDisque({ligne("b1", 1990, "", "", "", "photo", 1.01),
                 ligne("b2", 1991, "", "", "", "photo", 1.02),
                 ligne("b3", 1992, "", "", "", "photo", 2.01)},
                {}, QStringLiteral("2.01"));
    viewer::Photo *p = ouvrirJusquaPhoto();
    ASSERT_NE(p, nullptr);
    // Versions 1.01 and 1.02 are of the same disc, and the entry keeps the higher one. A disc the
    // album does not have stays at 0.
    EXPECT_EQ(choixvisu.disques[1], 102);
    EXPECT_EQ(choixvisu.disques[2], 201);
    EXPECT_EQ(choixvisu.disques[3], 0);
    const QString prog = albumcourant.repapp;
    // The preparation writes these pictures beside the program, one for missing thumbnails and one
    // per disc, named after its highest version.
    for (const char *f : {"errmin.jpg", "CD102.jpg", "CD201.jpg"})
        EXPECT_TRUE(QFile::exists(prog + QLatin1Char('/') + QLatin1String(f))) << f;
    const Picture errmin = imagerie::charge(prog + QStringLiteral("/errmin.jpg")).image;
    // Reading the file back proves that it is a valid picture and not just a name in the folder.
    EXPECT_EQ(errmin.largeur(), 133);
    EXPECT_EQ(errmin.hauteur(), 133);
    EXPECT_TRUE(p->O_rechtot->isEnabled());
    // No video photo: its box is disabled.
    EXPECT_FALSE(p->C_video->isEnabled());
    EXPECT_FALSE(p->C_cinema->isEnabled());
}

TEST_F(Preparation, UnSeulDisqueDesactiveLEspaceDeRecherche) {
    // With one disc, "this disc" and "the whole album" would find the same photos, so neither
    // option can be chosen. The single row is a video, which shows the type box enabled.
    albumDisque({ligne("b1", 1990, "", "", "", "vidéo", 1.01)}, {}, QStringLiteral("1.01"));
    viewer::Photo *p = ouvrirJusquaPhoto();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->O_rechtot->isEnabled());
    EXPECT_FALSE(p->O_rechdisk->isEnabled());
    EXPECT_TRUE(p->C_video->isEnabled());
}

TEST_F(Preparation, ConseilDunDisquePlusRecentNonTermine) {
    // The disc in use is 2.01 while the album has a photo recorded at 2.03 on the same disc, which
    // is what brings up the advice.
    albumCd({ligne("b1", 1990, "", "", "", "photo", 2.01),
             ligne("b2", 1990, "", "", "", "photo", 2.03)},
            QStringLiteral("2.01"));
    dialogues::script().boite(QStringLiteral("DISQUE 2.01"),
                              QStringLiteral("Utiliser de préférence le disque 2.03.\rContinuer ?"),
                              vbNo);
    albumcourant.albumstock = false;
    // The refusal may take effect during the opening or while the events run. The condition covers
    // both: it is false if either step fails or if the program has ended by then.
    EXPECT_FALSE(ouvrirVisionneuse() && animer() && !fin::termine());
    EXPECT_TRUE(fin::termine());
}

TEST_F(Preparation, Disposition1024Et1280) {
    albumDisque(fixture(), registre, QStringLiteral("2.01"));
    ecranClasse(1024, 768);
    viewer::Photo *p = ouvrirJusquaPhoto();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->disposition().dercase + 1, 40);
    EXPECT_EQ(p->disposition().rangees, 4);
    EXPECT_EQ(p->disposition().nbcolonnes, 10);
    EXPECT_EQ(p->L_photo.size(), 40);
    // The box must be in the script before the button is clicked; its text is checked afterwards.
    dialogues::script().boite(QStringLiteral("INFO"), QStringLiteral("Ecran: 1024 x 768"), vbOK);
    cliquer(p->B_config);
    // The amount is 2 to the power 32, which does not fit in 32 bits, and its digits are grouped
    // by threes.
    EXPECT_TRUE(dialogues::script().boites().back().texte.contains(
        QStringLiteral("Mémoire:4 294 967 296 octets\rDisque D:")));
    // The layout is worked out when the window is prepared, so the first window has to be really
    // gone before the other screen class is tried.
    formes::toutDecharger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ecranClasse(1280, 1024);
    p = ouvrirJusquaPhoto();
    ASSERT_NE(p, nullptr);
    // The layout counts 15 units to a pixel, so 240 units are a bar of 16 pixels.
    EXPECT_EQ(p->A_photo->width() * 15, 240);
    // The screen is 1280 x 15 = 19200 units wide; taking off the 240 of the bar leaves 18960.
    EXPECT_EQ(p->disposition().largeurzone, 18960);
    EXPECT_EQ(p->disposition().nbcolonnes, 10);
    // The bottom row ends at the right edge and above the bottom margin.
    EXPECT_EQ((p->B_finapp->x() + p->B_finapp->width()) * 15, 19200);
    // The height is 1024 x 15 = 15360 units, and the margin of 270 is 18 pixels.
    EXPECT_EQ((p->B_finapp->y() + p->B_finapp->height()) * 15, 15360 - 270);
}

// --- QUITTER -------------------------------------------------------------------------------

class Quitter : public MondeVisu {};

TEST_F(Quitter, EcritLIniSesCopiesEtSupprimeIntcdromid) {
    albumDisque(fixture(), registre, QStringLiteral("2.01"));
    configprog.sauvegarde = QStringLiteral("oui");
    // The backup copy on C: needs its folder, which is made here because the test expects a copy
    // in it.
    fichiers::creerDossiers(QStringLiteral("C:\\FAMILLE"));
    viewer::Photo *p = ouvrirJusquaPhoto();
    ASSERT_NE(p, nullptr);
    // The settings are changed while the viewer is open, so the file must hold the values at
    // closing time and not those read at the start.
    configprog.gamma = 210;
    configprog.modephoto = QStringLiteral("photo");
    inivisu.modediapo = 7;
    calimp.deltah = -45;
    calimp.deltav = 30;
    cliquer(p->B_finapp);
    // Carries out the delayed deletion of the window before the test looks at what closing left
    // behind.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(formes::chargee(QStringLiteral("PHOTO")));
    // On this road QUITTER closes the viewer but leaves the program running.
    EXPECT_FALSE(fin::termine());
    const QString prog = albumcourant.repapp;
    const QByteArray ini = env.lire(prog + QStringLiteral("/selvaran.ini"));
    EXPECT_TRUE(ini.startsWith("Fichier de configuration Album Photos\r\n"));
    // The copies must match the settings file byte for byte, whatever their folder and extension.
    EXPECT_EQ(env.lire(QStringLiteral("D:\\FAMILLE\\selvaran.abm")), ini);
    EXPECT_EQ(env.lire(QStringLiteral("C:\\FAMILLE\\selvaran.abm")), ini);
    EXPECT_EQ(env.lire(prog + QStringLiteral("/FAMILLE.abm")), ini);
    // The placeholder pictures made by the preparation are removed from the program folder.
    for (const char *f : {"errmin.jpg", "CD101.jpg", "CD102.jpg", "CD201.jpg"})
        EXPECT_FALSE(QFile::exists(prog + QLatin1Char('/') + QLatin1String(f))) << f;
    {
        // The column must be gone from the table after closing. The block ends this connection
        // before the welcome window is opened again.
        dao::Database db(albumcourant.chembd);
        EXPECT_FALSE(db.TableDefs(QStringLiteral("photos")).contient(QStringLiteral("intcdromid")));
    }
    // Read back by the welcome window: the same settings.
    configprog.gamma = 0;
    configprog.modephoto.clear();
    inivisu.modediapo = 0;
    calimp = CalImp{};
    ASSERT_TRUE(ouvrirVisionneuse());
    EXPECT_EQ(configprog.gamma, 210);
    EXPECT_EQ(configprog.modephoto, QStringLiteral("photo"));
    EXPECT_EQ(inivisu.modediapo, 7);
    EXPECT_EQ(calimp.deltah, -45);
    EXPECT_EQ(calimp.deltav, 30);
}

// While a burn runs neither QUITTER nor the close box closes the viewer (on the album-disc
// road closing it ends the program); once the burn is over QUITTER works.
TEST_F(Quitter, GravureEnCours_RefuseeParQuitterEtLaCaseDeFermeture) {
    albumDisque(fixture(), registre, QStringLiteral("2.01"));
    viewer::Photo *p = ouvrirJusquaPhoto();
    ASSERT_NE(p, nullptr);
    // The address of this variable identifies the burn: the same one is given at its start and at
    // its end, so the variable must live until then.
    const int session = 0;
    gravureencours::debut(&session);
    // One message per attempt: the first for the button, the second for the close box.
    dialogues::script()
        .boite("GRAVURE EN COURS", "Une gravure est en cours.", vbOK)
        .boite("GRAVURE EN COURS", "Une gravure est en cours.", vbOK);
    cliquer(p->B_finapp);
    ASSERT_TRUE(test::gestionnaire([p] { p->close(); }));
    EXPECT_TRUE(formes::chargee(QStringLiteral("PHOTO")));
    EXPECT_FALSE(fin::termine());
    gravureencours::fin(&session);
    cliquer(p->B_finapp);
    // Either outcome proves that QUITTER works again, since closing may end the program or just
    // unload the window.
    EXPECT_TRUE(fin::termine() || !formes::chargee(QStringLiteral("PHOTO")));
}

TEST_F(Quitter, SansDossierDeSauvegardeNiPlaceholderEcritQuandMeme) {
    albumDisque(fixture(), registre, QStringLiteral("2.01"));
    // The backup is asked for, but unlike the test above no folder is made for it on C:.
    configprog.sauvegarde = QStringLiteral("oui");
    viewer::Photo *p = ouvrirJusquaPhoto();
    ASSERT_NE(p, nullptr);
    // One placeholder and the settings file are removed beforehand. Quitting must get past the
    // picture it cannot delete and create the settings file anew.
    QFile::remove(albumcourant.repapp + QStringLiteral("/CD201.jpg"));
    QFile::remove(albumcourant.repapp + QStringLiteral("/selvaran.ini"));
    cliquer(p->B_finapp);
    EXPECT_TRUE(QFile::exists(albumcourant.repapp + QStringLiteral("/selvaran.ini")));
    EXPECT_TRUE(QFile::exists(env.chemin(QStringLiteral("D:\\FAMILLE\\selvaran.abm"))));
    EXPECT_TRUE(QFile::exists(albumcourant.repapp + QStringLiteral("/FAMILLE.abm")));
    // A step that had nothing to work on must not stop the later ones: the column is still
    // dropped.
    dao::Database db(albumcourant.chembd);
    EXPECT_FALSE(db.TableDefs(QStringLiteral("photos")).contient(QStringLiteral("intcdromid")));
}

// --- Postcard edition ----------------------------------------------------------------------

class RechercheCartes : public MondeVisu {
protected:
    // Tells the base world which edition the tests of this class run in.
    Edition edition() const override { return Edition::CartesPostales; }
};

TEST_F(RechercheCartes, ListesRequeteEtCartes) {
    QList<LignePhoto> cartes;
    // The columns are file name, country, place and detail. Two cards share a country, so a search
    // needs a second criterion to tell them apart.
    const char *c[][4] = {{"c1", "France", "Lyon", "Pont"},
                          {"c2", "Italie", "Rome", "Place"},
                          {"c3", "France", "Paris", "Tour"}};
    int annee = 1900;
    for (const auto &r : c) {
        LignePhoto l = ligne(r[0], annee++);
        l.pays = QString::fromUtf8(r[1]);
        l.lieu = QString::fromUtf8(r[2]);
        l.detail = QString::fromUtf8(r[3]);
        l.cdromid = 1.00;
        cartes << l;
    }
    albumDisque(cartes, {}, QStringLiteral("1.00"));
    viewer::Photo *p = ouvrirJusquaPhoto();
    ASSERT_NE(p, nullptr);
    // The caption counts cards and gives no type, as the box of types is hidden in this edition.
    EXPECT_EQ(p->Caption(), QStringLiteral(" 1900 - 1902: 3 Cartes"));
    EXPECT_EQ(p->listes[0]->objectName(), QStringLiteral("L_pays"));
    EXPECT_EQ(p->listes[2]->objectName(), QStringLiteral("L_detail"));
    // France is on two cards but appears once in the list.
    EXPECT_EQ(p->listes[0]->count(), 2);
    EXPECT_TRUE(p->O_tri["O_pays"]->isChecked());
    EXPECT_FALSE(p->F_type->isVisible());
    EXPECT_FALSE(p->B_person->isVisibleTo(p));
    // Criteria of different lists are joined by AND: France keeps c1 and c3, and Tour leaves c3.
    cliquerEntree(p->listes[0], QStringLiteral("France"));
    cliquerEntree(p->listes[2], QStringLiteral("Tour"));
    cliquer(p->B_recherche);
    EXPECT_EQ(p->Caption(), QStringLiteral(" 1900 - 1902/France/Tour: 1 Carte"));
    EXPECT_EQ(trouvees(), QStringList{"c3"});
}

TEST_F(RechercheCartes, QuitterEcritNorvesilEtSesCopies) {
    LignePhoto l = ligne("c1", 1900);
    l.pays = QStringLiteral("France");
    albumDisque({l}, {}, QStringLiteral("1.00"));
    viewer::Photo *p = ouvrirJusquaPhoto();
    ASSERT_NE(p, nullptr);
    cliquer(p->B_finapp);
    const QString prog = albumcourant.repapp;
    // The settings file has this edition's own name and heading, and its copies their own
    // extension, again byte for byte.
    const QByteArray ini = env.lire(prog + QStringLiteral("/norvesil.ini"));
    EXPECT_TRUE(ini.startsWith("Fichier de configuration Album Cartes Postales\r\n"));
    EXPECT_EQ(env.lire(QStringLiteral("D:\\FAMILLE\\norvesil.cpa")), ini);
    EXPECT_EQ(env.lire(prog + QStringLiteral("/FAMILLE.cpa")), ini);
}

TEST_F(Recherche, DoubleClicSurUnePersonneMontreSaFicheSaufLEntreeBlanche) {
    viewer::Photo *p = ouvrir();
    ASSERT_NE(p, nullptr);
    QListWidget *l = p->listes[0];
    // The rectangle of an item is given in viewport coordinates, so the clicks are sent to the
    // viewport and not to the list.
    const auto doubleClic = [l](int ligne) {
        const QPoint centre = l->visualItemRect(l->item(ligne)).center();
        // The first click of the pair, then the second as a double click.
        QTest::mousePress(l->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseRelease(l->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    };
    // Row 0 is the blank entry, which names nobody and so has no card to show.
    doubleClic(0);
    EXPECT_FALSE(formes::chargee(QStringLiteral("PERSEL")));
    doubleClic(1);
    // The name is passed to the card through the shared links, and must be that of the row
    // clicked.
    EXPECT_EQ(liaisons.nomperson, l->item(1)->text());
    EXPECT_TRUE(formes::chargee(QStringLiteral("PERSEL")));
    // A click in the list closes the card.
    cliquerEntree(l, QStringLiteral("Marie"));
    EXPECT_FALSE(formes::chargee(QStringLiteral("PERSEL")));
}

} // namespace
} // namespace album::test
