// The postcard program's function menu: its sixteen lines, each line's check, documentation
// key and window on an empty album and on one with cards, the separators, the binder check,
// the limit of 132 countries for the jackets and a missing album folder. Every line is clicked
// with the mouse, as the user does.
#include "start/test_depart_monde.h"

#include "editions/postcard/jaquette_cartes.h"
#include "editions/postcard/saisie_cartes.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "shared/albumcourant.h"
#include "shared/liaisons.h"

#include <QDir>
#include <QTest>

using namespace album;
using album::test::MondeDepart;

namespace {

class DepartCartes : public MondeDepart {
protected:
    void SetUp() override {
        MondeDepart::SetUp();
        lieredition(Edition::CartesPostales);
    }
    void demarrerAvec(int classeurs, int lignes, const QString &nom = QStringLiteral("MONDE")) {
        env.ajouterLecteur('D');
        creerAlbum("D:", nom, classeurs, lignes);
        ASSERT_TRUE(demarrer());
        ASSERT_EQ(fenetre()->etapeArret(), 0);
        depart->Show();
    }
    // Cards of the countries `premier` .. `premier + pays - 1` added to the album.
    void ajouterPays(int pays, int premier = 0) {
        dao::Database db(QStringLiteral("D:\\MONDE\\donnees\\MONDE.mdb"));
        for (int i = premier; i < premier + pays; ++i)
            db.Execute(QStringLiteral("INSERT INTO photos (repertoire, fichier, cdromid, pays) "
                                      "VALUES ('classe01', ?, 1, ?)"),
                       {QStringLiteral("carte%1").arg(i), QStringLiteral("Pays %1").arg(i)});
        db.Close();
    }
    // Presses and releases the mouse on line `ligne` of the list (whether the program ended
    // is fin::termine()).
    void cliquerLigne(int ligne) {
        QListWidget *l = fenetre()->L_fonction;
        const QPoint p = l->visualItemRect(l->item(ligne)).center();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p);
    }
    void cliquerSouris(const QString &texte) {
        const auto trouvees = fenetre()->L_fonction->findItems(texte, Qt::MatchExactly);
        ASSERT_EQ(trouvees.size(), 1) << texte.toStdString();
        cliquerLigne(fenetre()->L_fonction->row(trouvees.value(0)));
    }
    // Every window a line of the menu opens.
    static QStringList fenetresDuMenu() {
        return {"Chargement", "DOC",     "SAISIE",   "Struct", "Accueil", "Textcom",
                "CHAMPS",     "GRAVURE", "JAQUETTE", "ENVOI",  "CONTACT"};
    }
    QStringList chargees() const {
        QStringList r;
        for (const QString &f : fenetresDuMenu())
            if (formes::chargee(f))
                r << f;
        return r;
    }
};

TEST_F(DepartCartes, SeizeLignesDontTroisVides) {
    demarrerAvec(2, 1);
    EXPECT_EQ(
        entrees(),
        (QStringList{"VISUALISATION ALBUM", "DOCUMENTATION VISUALISATION", "",
                     "ACQUISITION DES PHOTOS", "", "CREER LA STRUCTURE DE L'ALBUM",
                     "CREER LES PHOTOS D'ACCUEIL", "CREER LES TEXTES DE COMMENTAIRES",
                     "MODIFIER CHAMPS BASE DE DONNEES", "CREER LE CD/DVD", "CREER JAQUETTES CD/DVD",
                     "ENVOYER DES PHOTOS", "", "DOCUMENTATION ACQUISITION", "CONTACT", "QUITTER"}));
}

// Each line on an empty album and on an album with cards: whether "ALBUM VIDE" is shown,
// whether the window opens, the documentation key it leaves; never a connection left open.
TEST_F(DepartCartes, ChaqueLigne_ControleRubriqueEtFenetre) {
    struct Cas {
        const char *ligne;
        const char *fenetre;
        bool verifieAlbum;    // verifalbum runs (its box on an empty album)
        bool refuseVide;      // an empty album opens nothing
        const char *rubrique; // nullptr: left unchanged
    };
    const Cas cas[] = {
        {"VISUALISATION ALBUM", "Chargement", true, true, nullptr},
        {"DOCUMENTATION VISUALISATION", "DOC", false, false, "docvisu"},
        {"ACQUISITION DES PHOTOS", "SAISIE", false, false, nullptr},
        {"CREER LA STRUCTURE DE L'ALBUM", "Struct", false, false, nullptr},
        {"CREER LES PHOTOS D'ACCUEIL", "Accueil", true, false, "accueil"},
        {"CREER LES TEXTES DE COMMENTAIRES", "Textcom", true, false, "textcom"},
        {"MODIFIER CHAMPS BASE DE DONNEES", "CHAMPS", true, true, "champs"},
        {"CREER LE CD/DVD", "GRAVURE", true, true, "gravure"},
        {"CREER JAQUETTES CD/DVD", "JAQUETTE", true, false, "jaquette"},
        {"ENVOYER DES PHOTOS", "ENVOI", false, false, "envoi"},
        {"DOCUMENTATION ACQUISITION", "DOC", false, false, "depart"},
        {"CONTACT", "CONTACT", false, false, "contact"},
    };
    for (const int cartes : {0, 3}) {
        demarrerAvec(2, cartes, cartes ? QStringLiteral("TERRE") : QStringLiteral("MONDE"));
        for (const Cas &c : cas) {
            SCOPED_TRACE(std::string(c.ligne) + (cartes ? " (cartes)" : " (vide)"));
            const bool vide = cartes == 0;
            if (vide && c.verifieAlbum)
                dialogues::script().boite("ALBUM VIDE", "L'album MONDE  ne contient aucune photo.",
                                          vbOK, {}, vbExclamation);
            liaisons.rubrique = QStringLiteral("avant");
            cliquerSouris(c.ligne);
            const bool ouverte = !(vide && c.refuseVide);
            EXPECT_EQ(chargees(), ouverte ? QStringList{c.fenetre} : QStringList{});
            if (ouverte) {
                EXPECT_TRUE(formes::forme(c.fenetre)->isVisible());
            }
            EXPECT_EQ(liaisons.rubrique, ouverte && c.rubrique ? c.rubrique : "avant");
            EXPECT_EQ(dao::connexionsOuvertes(), 0);
            EXPECT_FALSE(pointeurEstSablier());
            EXPECT_TRUE(depart->isVisible());
            EXPECT_FALSE(fin::termine());
            formes::decharger(c.fenetre);
        }
        formes::toutDecharger();
        reinitialiserEtat();
    }
}

TEST_F(DepartCartes, LignesVides_NOuvrentRienEtLeMenuResteUtilisable) {
    demarrerAvec(2, 1);
    for (const int ligne : {2, 4, 12}) {
        SCOPED_TRACE(ligne);
        ASSERT_TRUE(fenetre()->L_fonction->item(ligne)->text().isEmpty());
        liaisons.rubrique = QStringLiteral("avant");
        cliquerLigne(ligne);
        EXPECT_TRUE(chargees().isEmpty());
        EXPECT_EQ(liaisons.rubrique, "avant");
        EXPECT_EQ(dao::connexionsOuvertes(), 0);
    }
    cliquerSouris("CONTACT");
    EXPECT_EQ(chargees(), QStringList{"CONTACT"});
}

TEST_F(DepartCartes, Jaquettes_132PaysOuvrent133Refusent) {
    demarrerAvec(2, 0);
    ajouterPays(132);
    cliquerSouris("CREER JAQUETTES CD/DVD");
    EXPECT_TRUE(formes::chargee("JAQUETTE"));
    EXPECT_EQ(liaisons.rubrique, "jaquette");
    formes::decharger("JAQUETTE");

    // A second card of a country already counted changes nothing; one more country does.
    dao::Database db(QStringLiteral("D:\\MONDE\\donnees\\MONDE.mdb"));
    db.Execute(QStringLiteral("INSERT INTO photos (repertoire, fichier, cdromid, pays) "
                              "VALUES ('classe02', 'encore', 1, 'Pays 7')"));
    db.Close();
    cliquerSouris("CREER JAQUETTES CD/DVD");
    EXPECT_TRUE(formes::chargee("JAQUETTE"));
    formes::decharger("JAQUETTE");

    ajouterPays(1, 132);
    liaisons.rubrique = QStringLiteral("avant");
    dialogues::script().boite("CREATION JAQUETTES INTERDITE",
                              "Le nombre de pays ne doit pas être supérieur à 132", vbOK, {},
                              vbExclamation);
    cliquerSouris("CREER JAQUETTES CD/DVD");
    EXPECT_FALSE(formes::chargee("JAQUETTE"));
    EXPECT_EQ(liaisons.rubrique, "avant");
    EXPECT_FALSE(pointeurEstSablier());
    EXPECT_EQ(dao::connexionsOuvertes(), 0);
}

// The menu and the jacket window count the countries alike: one country whatever the case of
// its letters, the cards without a country one (empty) country whether the field is empty or
// missing.
TEST_F(DepartCartes, Jaquettes_LeMenuEtLaFenetreComptentPareil) {
    cartes::enregistrerFenetres();
    demarrerAvec(2, 0);
    ajouterPays(131);
    dao::Database db(QStringLiteral("D:\\MONDE\\donnees\\MONDE.mdb"));
    const QVariant autres[] = {QStringLiteral("PAYS 3"), QStringLiteral("pays 3"),
                               QString(QLatin1String("")), QVariant()};
    for (int i = 0; i < 4; ++i)
        db.Execute(QStringLiteral("INSERT INTO photos (repertoire, fichier, cdromid, pays) "
                                  "VALUES ('classe02', ?, 1, ?)"),
                   {QStringLiteral("autre%1").arg(i), autres[i]});
    db.Close();
    cliquerSouris("CREER JAQUETTES CD/DVD");
    ASSERT_TRUE(formes::chargee("JAQUETTE"));
    auto *j = formes::de<cartes::JaquetteCartes>("JAQUETTE");
    EXPECT_EQ(j->nbpays, 132);
    EXPECT_EQ(j->nbphotos, 135);
    formes::decharger("JAQUETTE");

    ajouterPays(1, 131);
    dialogues::script().boite("CREATION JAQUETTES INTERDITE",
                              "Le nombre de pays ne doit pas être supérieur à 132", vbOK, {},
                              vbExclamation);
    cliquerSouris("CREER JAQUETTES CD/DVD");
    EXPECT_FALSE(formes::chargee("JAQUETTE"));
}

TEST_F(DepartCartes, UnSeulClasseur_AcquisitionRefusee) {
    demarrerAvec(1, 1);
    dialogues::script().boite("NOMBRE DE CLASSEURS",
                              "La structure Photos doit comporter au moins 2 classeurs", vbOK, {},
                              vbExclamation);
    cliquerSouris("ACQUISITION DES PHOTOS");
    EXPECT_FALSE(formes::chargee("SAISIE"));
    EXPECT_FALSE(fin::termine());
}

// The album folder gone from the storage unit: the binder count and the album check both meet
// a missing path, the user is told and the program ends.
TEST_F(DepartCartes, DossierAlbumDisparu_DefinirUnAlbumEtFin) {
    for (const char *ligne :
         {"ACQUISITION DES PHOTOS", "VISUALISATION ALBUM", "CREER JAQUETTES CD/DVD"}) {
        SCOPED_TRACE(ligne);
        demarrerAvec(2, 1);
        QDir(env.chemin("D:\\MONDE")).removeRecursively();
        dialogues::script().boite("DEFINIR UN ALBUM PHOTOS", "Aucun Album Photos n'est défini",
                                  vbOK, {}, vbExclamation);
        cliquerSouris(ligne);
        EXPECT_TRUE(fin::termine());
        EXPECT_TRUE(chargees().isEmpty());
        EXPECT_EQ(dao::connexionsOuvertes(), 0);
        formes::toutDecharger();
        reinitialiserEtat();
        fin::reinitialiser();
    }
}

TEST_F(DepartCartes, Quitter_Termine) {
    demarrerAvec(2, 1);
    QDir::setCurrent(env.maison());
    cliquerSouris("QUITTER");
    EXPECT_TRUE(fin::termine());
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(env.dossierProg()).canonicalPath());
}

} // namespace
