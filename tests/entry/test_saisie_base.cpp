// The photo entry over an album database that cannot be used. Its load fails whole, so the
// window is unloaded and never shown half made; its QUITTER, with the database damaged or
// removed while it is open, says the check cannot be made and leaves the window without
// ending the program; neither the damaged file nor the backup on C: is written. On a unit with
// no room left the window opens whole and its QUITTER leaves it.
#include "start/test_depart_monde.h"

#include "entry/saisie.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "shared/albumcourant.h"

#include <QFile>
#include <functional>

using namespace album;
using album::test::MondeDepart;

namespace {

const char *const Base = "D:\\VACANCES\\donnees\\VACANCES.mdb";
const char *const Sauvegarde = "C:\\VACANCES\\donnees\\VACANCES.mdb";

class SaisieBase : public MondeDepart {
protected:
    // VACANCES on the fixed D: with 40 rows and its backup on C:, the real photo
    // entry window registered.
    void SetUp() override {
        MondeDepart::SetUp();
        entry::enregistrerFenetresSaisie();
        env.ajouterLecteur('D');
        creerAlbum("C:", "VACANCES", 2, 40);
        fichiers::Kill("C:\\classbv\\apphotos.txt");
        fichiers::RmDir("C:\\classbv");
        sauvegarde = env.lire(Sauvegarde);
    }
    void ouvrirAlbum() {
        formes::toutDecharger();
        dao::fermerTout(Base);
        creerAlbum("D:", "VACANCES", 2, 40);
        albumConnu("D:", "VACANCES", 44, "oui");
        redemarrer();
        ASSERT_EQ(fenetre()->etapeArret(), 0);
    }
    // The rows have no photo files: the check grid offers its repair, which the user declines.
    bool ouvrirSaisie() {
        dialogues::script().boite("CORRECTION", "Réparer la base de données ?", vbNo);
        return cliquer("ACQUISITION DES PHOTOS") && formes::chargee("SAISIE");
    }
    struct Cas {
        const char *nom;
        std::function<void(const QString &hote)> abimer;
    };
    static std::vector<Cas> cas() {
        return {
            {"coupée en deux", couperEnDeux},
            {"absente", supprimer},
        };
    }

    QByteArray sauvegarde;
};

// Loaded past the menu's check, the window fails whole: unloaded, the program goes on.
TEST_F(SaisieBase, ChargementSurBaseInutilisable_LaFenetreEstDechargee) {
    for (const Cas &c : cas()) {
        SCOPED_TRACE(c.nom);
        ouvrirAlbum();
        dao::fermerTout(Base);
        c.abimer(env.chemin(Base));
        const QByteArray abimee = octets(Base);
        EXPECT_THROW(formes::forme("SAISIE"), Erreur);
        EXPECT_FALSE(formes::chargee("SAISIE"));
        EXPECT_FALSE(fin::termine());
        EXPECT_EQ(octets(Base), abimee);
    }
}

TEST_F(SaisieBase, BaseAbimeePendantLaSaisie_QuitterLeDitEtNeTerminePas) {
    for (const Cas &c : cas()) {
        SCOPED_TRACE(c.nom);
        ouvrirAlbum();
        ASSERT_TRUE(ouvrirSaisie());
        auto *saisie = formes::de<entry::Saisie>("SAISIE");
        dao::fermerTout(Base);
        c.abimer(env.chemin(Base));
        const QByteArray abimee = octets(Base);

        dialogues::script().boite("ERREUR BASE DE DONNEES",
                                  "Les photos de l'album VACANCES ne peuvent pas être comparées à "
                                  "la base de données:",
                                  vbOK, {}, vbExclamation);
        EXPECT_TRUE(test::gestionnaire([&] { saisie->B_finsaisie_Click(); }));
        EXPECT_FALSE(fin::termine());
        EXPECT_FALSE(formes::chargee("SAISIE"));
        EXPECT_TRUE(depart->isVisible());
        EXPECT_EQ(octets(Base), abimee);
        EXPECT_EQ(env.lire(Sauvegarde), sauvegarde);
        EXPECT_TRUE(dialogues::script().problemes().isEmpty())
            << dialogues::script().problemes().join("\n").toStdString();
    }
}

// No room left on the album's unit: the entry opens whole, and QUITTER leaves it.
TEST_F(SaisieBase, UnitePleine_LaSaisieSOuvreEntiereEtQuitterLaFerme) {
    ouvrirAlbum();
    const QByteArray marqueur = env.lire("D:\\classbv\\apphotos.txt");
    env.remplir('D', 0);
    ASSERT_TRUE(ouvrirSaisie());
    auto *saisie = formes::de<entry::Saisie>("SAISIE");
    EXPECT_EQ(saisie->L_repertoire->count(), 2);
    EXPECT_EQ(albumcourant.nomalbum, "VACANCES");
    dialogues::script().boite("ATTENTION", "Fermer l'application ?", vbYes);
    EXPECT_TRUE(test::gestionnaire([&] { saisie->B_finsaisie_Click(); }));
    EXPECT_FALSE(fin::termine());
    EXPECT_FALSE(formes::chargee("SAISIE"));
    EXPECT_EQ(env.lire("D:\\classbv\\apphotos.txt"), marqueur);
    env.remplir('D', -1);
}

} // namespace
