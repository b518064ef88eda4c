// The wedding program's start and menu: the first start without any album leads to the
// wedding structure window (no demonstration album), whose album reaches the menu; the menu's
// fifteen lines and their checks.
#include "start/test_depart_monde.h"

#include "editions/wedding/mariage.h"
#include "editions/wedding/scanner_mariage.h"
#include "editions/wedding/struct_mariage.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "shared/albumcourant.h"
#include "start/doc_fenetres.h"
#include "structure/struct.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

using namespace album;
using album::test::gestionnaire;
using album::test::MondeDepart;

namespace {

class DepartMariage : public MondeDepart {
protected:
    void SetUp() override {
        MondeDepart::SetUp();
        lieredition(Edition::Mariage);
        enregistrerFenetresAide();
        structure::enregistrerFenetresStructure();
        mariage::enregistrerFenetres();
    }
    // The first start without any album: the structure window makes "Noces" on `unite` and
    // closes to the menu.
    void premierAlbum(QChar unite) {
        dialogues::script().boite("AUCUN ALBUM SUR DISQUE DUR", "Album Mariage", vbNo);
        dialogues::script().boite("CREATION D'ALBUM", "Vous allez créer un Album Mariage.", vbYes,
                                  {}, vbYesNo + vbExclamation);
        ASSERT_TRUE(demarrer());
        auto *s = qobject_cast<mariage::StructMariage *>(formes::forme("Struct"));
        ASSERT_NE(s, nullptr);
        s->T_nomapp->setText("Noces");
        s->A_stockage->setValue(unite.unicode());
        dialogues::script().boite("NOM DE L'ALBUM", {}, vbYes);
        dialogues::script().boite("UNITE DE STOCKAGE DEFINIE", {}, vbOK);
        dialogues::script().boite("CREATION DES CLASSEURS", {}, vbOK);
        ASSERT_TRUE(gestionnaire([&] { s->B_app_Click(); }));
        dialogues::script().boite("IMPORTANT", "toujours utiliser SUPPRIMER ALBUM", vbOK);
        ASSERT_TRUE(gestionnaire([&] { s->B_finstructure_Click(); }));
        ASSERT_FALSE(formes::chargee("Struct"));
    }
    void demarrerAvec(int classeurs, int lignes) {
        env.ajouterLecteur('D');
        creerAlbum("D:", "Noces", classeurs, lignes);
        ASSERT_TRUE(demarrer());
        ASSERT_EQ(fenetre()->etapeArret(), 0);
    }
};

TEST_F(DepartMariage, PremierDemarrage_StructureSansDemonstrationPuisMenu) {
    env.ajouterLecteur('D');
    dialogues::script().boite("AUCUN ALBUM SUR DISQUE DUR", "Album Mariage", vbNo);
    dialogues::script().boite("CREATION D'ALBUM", "Vous allez créer un Album Mariage.", vbYes, {},
                              vbYesNo + vbExclamation);
    ASSERT_TRUE(demarrer());
    ASSERT_TRUE(formes::chargee("Struct"));
    auto *s = qobject_cast<mariage::StructMariage *>(formes::forme("Struct"));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isVisible());
    EXPECT_TRUE(QDir(env.chemin("C:\\")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(s->L_app->count(), 1);
    EXPECT_EQ(s->T_nomapp->text(), "xxxxxxxx");

    s->T_nomapp->setText("Noces");
    s->A_stockage->setValue('D');
    dialogues::script().boite("NOM DE L'ALBUM", {}, vbYes);
    dialogues::script().boite("UNITE DE STOCKAGE DEFINIE", {}, vbOK);
    dialogues::script().boite("CREATION DES CLASSEURS", {}, vbOK);
    ASSERT_TRUE(gestionnaire([&] { s->B_app_Click(); }));
    dialogues::script().boite("IMPORTANT", "toujours utiliser SUPPRIMER ALBUM", vbOK);
    ASSERT_TRUE(gestionnaire([&] { s->B_finstructure_Click(); }));
    EXPECT_FALSE(fin::termine());
    EXPECT_FALSE(formes::chargee("Struct"));
    EXPECT_TRUE(fenetre()->isVisible());
    EXPECT_EQ(entrees().size(), 15);
    EXPECT_TRUE(fenetre()->E_depart->text().startsWith("D:\\Noces\nVersion:1\n"));
    EXPECT_EQ(albumcourant.nomalbum, "Noces");
}

// The album the menu shows is the one the photo manager opens, on whatever unit it is: a
// removable unit, with another album's marker on a fixed drive.
TEST_F(DepartMariage, AlbumSurUniteAmovible_LeGestionnaireOuvreCeluiDuMenu) {
    // The structure window offers the units up to the highest fixed drive: D: lies below E:.
    env.ajouterLecteur('D', "amovible");
    env.ajouterLecteur('E');
    premierAlbum('D');
    ASSERT_TRUE(fenetre()->E_depart->text().startsWith("D:\\Noces\n"))
        << fenetre()->E_depart->text().toStdString();
    creerAlbum("C:", "Autre", 2, 1);

    EXPECT_TRUE(cliquer("ACQUISITION DES PHOTOS"));
    ASSERT_TRUE(formes::chargee("SCANNER"));
    auto *g = formes::de<mariage::ScannerMariage>("SCANNER");
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(albumcourant.unitestock, "D:");
    EXPECT_EQ(albumcourant.nomalbum, "Noces");
    QStringList classeurs;
    for (int i = 0; i < g->L_repertoire->count(); ++i)
        classeurs << g->L_repertoire->item(i)->text();
    EXPECT_EQ(classeurs, (QStringList{"mariag01", "mariag02"}));
}

// The menu's album gone from its unit (the marker left behind): the manager says so and
// closes back to the menu.
TEST_F(DepartMariage, AlbumAbsentDeSonUnite_LeGestionnaireLeDitEtSeFerme) {
    env.ajouterLecteur('D', "amovible");
    env.ajouterLecteur('E');
    premierAlbum('D');
    for (const char *d : {"photos", "miniatur", "texte", "audio", "donnees", "accueil", "video"})
        QDir(env.chemin(QString("D:\\Noces\\") + d)).removeRecursively();
    QDir(env.chemin("D:\\Noces")).mkpath("photos/a");
    QDir(env.chemin("D:\\Noces")).mkpath("photos/b");
    QFile::remove(env.chemin("D:\\classbq\\mariage.txt"));
    dialogues::script().boite("ALBUM ABSENT", "Aucun album n'a été trouvé", vbOK);
    EXPECT_TRUE(cliquer("ACQUISITION DES PHOTOS"));
    EXPECT_FALSE(formes::chargee("SCANNER"));
    EXPECT_TRUE(fenetre()->isVisible());
}

// The album's unit taken away: viewing and acquiring tell the user which unit is not ready;
// the program goes on, and once the unit is back the manager opens.
TEST_F(DepartMariage, UniteRetiree_DisqueNonPretNommeLUnite) {
    demarrerAvec(2, 1);
    env.demonter('D');
    const std::pair<const char *, const char *> cas[] = {
        {"VISUALISATION ALBUM", "Chargement"},
        {"ACQUISITION DES PHOTOS", "SCANNER"},
    };
    for (const auto &[entree, fenetre] : cas) {
        SCOPED_TRACE(entree);
        dialogues::script().boite("ERREUR DISQUE", "Disque non prêt: D:", vbOK, {}, vbExclamation);
        EXPECT_TRUE(cliquer(entree));
        EXPECT_FALSE(fin::termine());
        EXPECT_FALSE(formes::chargee(fenetre));
    }
    env.monter('D');
    EXPECT_TRUE(cliquer("ACQUISITION DES PHOTOS"));
    EXPECT_TRUE(formes::chargee("SCANNER"));
}

// The structure window asked for while the album's unit is unplugged says so and leaves no
// blank window behind: with the unit back, the same entry shows the album, and its QUITTER
// goes back to the menu.
TEST_F(DepartMariage, UniteRetiree_StructureAfficheLAlbumUneFoisLUniteRevenue) {
    env.ajouterLecteur('D', "amovible");
    env.ajouterLecteur('E');
    premierAlbum('D');
    ASSERT_TRUE(fenetre()->isVisible());
    env.demonter('D');
    dialogues::script().boite("ERREUR DISQUE", "Disque non prêt: D:", vbOK, {}, vbExclamation);
    EXPECT_TRUE(cliquer("CREER LA STRUCTURE DE L'ALBUM"));
    EXPECT_FALSE(fin::termine());
    EXPECT_FALSE(formes::chargee("Struct"));
    EXPECT_TRUE(fenetre()->isVisible());

    env.monter('D');
    EXPECT_TRUE(cliquer("CREER LA STRUCTURE DE L'ALBUM"));
    ASSERT_TRUE(formes::chargee("Struct"));
    auto *s = qobject_cast<mariage::StructMariage *>(formes::forme("Struct"));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->L_app->count(), 2);
    EXPECT_EQ(s->T_nomapp->text(), "Noces");
    EXPECT_EQ(s->E_stock->text(), "D:");
    EXPECT_EQ(s->L_repertoire->count(), 2);
    ASSERT_TRUE(gestionnaire([&] { s->B_finstructure_Click(); }));
    EXPECT_FALSE(fin::termine());
    EXPECT_FALSE(formes::chargee("Struct"));
    EXPECT_TRUE(fenetre()->isVisible());
}

TEST_F(DepartMariage, QuinzeLignes) {
    demarrerAvec(2, 1);
    EXPECT_EQ(entrees(),
              (QStringList{"VISUALISATION ALBUM", "DOCUMENTATION VISUALISATION", "",
                           "ACQUISITION DES PHOTOS", "", "CREER LA STRUCTURE DE L'ALBUM",
                           "CREER LES PHOTOS D'ACCUEIL", "CREER DES COMMENTAIRES TEXTE ET AUDIO",
                           "CREER LE CD/DVD", "CREER JAQUETTES CD/DVD", "ENVOYER DES PHOTOS", "",
                           "DOCUMENTATION ACQUISITION", "CONTACT", "QUITTER"}));
}

TEST_F(DepartMariage, AlbumVide_CinqEntreesRefusees) {
    demarrerAvec(2, 0);
    const std::pair<const char *, const char *> cas[] = {
        {"VISUALISATION ALBUM", "Chargement"},
        {"CREER LES PHOTOS D'ACCUEIL", "Accueil"},
        {"CREER DES COMMENTAIRES TEXTE ET AUDIO", "Textcom"},
        {"CREER LE CD/DVD", "GRAVURE"},
        {"CREER JAQUETTES CD/DVD", "JAQUETTE"},
    };
    for (const auto &[entree, ouverte] : cas) {
        SCOPED_TRACE(entree);
        dialogues::script().boite("ALBUM VIDE", "L'album Noces  ne contient aucune photo.", vbOK,
                                  {}, vbExclamation);
        EXPECT_TRUE(cliquer(entree));
        EXPECT_FALSE(formes::chargee(ouverte));
    }
    // An empty album still receives its first photos, and may send, read and ask.
    EXPECT_TRUE(cliquer("ACQUISITION DES PHOTOS"));
    EXPECT_TRUE(formes::chargee("SCANNER"));
    EXPECT_TRUE(cliquer("ENVOYER DES PHOTOS"));
    EXPECT_TRUE(formes::chargee("ENVOI"));
}

TEST_F(DepartMariage, UnSeulDossierPhotos_AcquisitionRefusee) {
    demarrerAvec(1, 1);
    dialogues::script().boite("NOMBRE DE REPERTOIRES",
                              "La structure Photos doit comporter au moins 2 répertoires", vbOK);
    EXPECT_TRUE(cliquer("ACQUISITION DES PHOTOS"));
    EXPECT_FALSE(formes::chargee("SCANNER"));
}

TEST_F(DepartMariage, DossierAlbumDisparu_DefinirUnAlbumEtFin) {
    demarrerAvec(2, 1);
    QDir(env.chemin("D:\\Noces")).removeRecursively();
    dialogues::script().boite("DEFINIR UN ALBUM PHOTOS", "Aucun Album Mariage n'est défini", vbOK,
                              {}, vbExclamation);
    EXPECT_FALSE(cliquer("VISUALISATION ALBUM"));
    EXPECT_TRUE(fin::termine());
}

} // namespace
