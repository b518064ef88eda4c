// The field-length window CHAMPS: limits from the stored values, the change of a field with
// its values kept, the first name following the person's name, refusals, and the recovery of
// an interrupted change.
#include "entry/champs.h"
#include "platform/base/erreurs.h"
#include "platform/dialogues/dialogues.h"
#include "shared/albumcourant.h"
#include "shared/basealbum.h"
#include "shared/etat.h"
#include "shared/formes.h"
#include "support/environnement.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace album;
using namespace album::entry;

namespace {

// Base is written in the drive notation the program uses. dao::Database takes it as it stands,
// while Qt file calls need env.chemin(Base), the path on the host.
const QString Base = QStringLiteral("D:\\vacances\\donnees\\VACANCES.MDB");
// The longest place, Saint-Jean-de-Luz, has 17 characters, which is the minimum the window must
// show for Lieu. The null entry and the one with apostrophes are there because a change of length
// copies the values out and back, and both must come through unaltered.
const QString Lieux[] = {QStringLiteral("Paris"), QStringLiteral("Saint-Jean-de-Luz"), QString(),
                         QStringLiteral("l'Île-d'Yeu")};

// Each test gets its own copy of the template database with four known photos and an empty
// personnages table. The helpers open the database themselves, so they check what is stored rather
// than what the window displays.
class FenetreChamps : public ::testing::Test {
protected:
    void SetUp() override {
        reinitialiserEtat();
        env.ajouterLecteur('D');
        albumcourant.unitestock = QStringLiteral("D:");
        albumcourant.nomalbum = QStringLiteral("vacances");
        albumcourant.nombd = QStringLiteral("VACANCES.MDB");
        QDir().mkpath(env.chemin(QStringLiteral("D:\\")) + QStringLiteral("/vacances/donnees"));
        // The folder has to exist first, since QFile::copy does not create it. ASSERT stops the
        // setup here, because nothing after it makes sense without a database.
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(ALBUM_DATA_DIR "/donnees/toto.mdb"), env.chemin(Base)));
        // QFile::copy also copies the permissions, so a read-only template would give a database
        // that cannot be changed.
        QFile::setPermissions(env.chemin(Base), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        dao::Database db(Base);
        // The template's own rows would alter the longest values and the row counts, so both
        // tables start empty.
        db.Execute(QStringLiteral("DELETE FROM photos"));
        db.Execute(QStringLiteral("DELETE FROM personnages"));
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("photos"));
        int i = 0;
        for (const QString &lieu : Lieux) {
            rs.AddNew();
            rs.setValue(QStringLiteral("fichier"), QStringLiteral("p%1").arg(i++));
            // A null place is passed as an invalid QVariant so that the row holds a database null
            // and not an empty text. lieux() keeps the two apart.
            rs.setValue(QStringLiteral("lieu"), lieu.isNull() ? QVariant() : QVariant(lieu));
            // With evenement empty in all four rows, the longest value is 0 characters, the case
            // in which the window must still show a minimum of 1.
            rs.setValue(QStringLiteral("evenement"), QString());
            rs.Update();
        }
        // Registration has to come before ouvrir(), which asks formes for the window by its name.
        enregistrerFenetreChamps();
    }
    // The step hook is set through a free function and would outlive the test. Clearing it here
    // keeps an interruption from firing in a later test, even when an assertion ended this one
    // early.
    void TearDown() override { essai::apresEtape({}); }

    Champs *ouvrir() { return formes::de<Champs>(QStringLiteral("CHAMPS")); }
    // SetUp leaves personnages empty and the window refuses to change a field of an empty table,
    // so tests that change a person field add rows with this first.
    void personne(const QString &personnage, const QString &prenom) {
        dao::Database db(Base);
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("personnages"));
        rs.AddNew();
        rs.setValue(QStringLiteral("personnage"), personnage);
        rs.setValue(QStringLiteral("prenom"), prenom);
        rs.Update();
    }
    int taille(const QString &table, const QString &champ) {
        dao::Database db(Base);
        return basealbum::tailleChamp(db, table, champ);
    }
    // Reads the places in counter order, so the list can be compared with LieuxAttendus position
    // by position. A null is shown as <nul> to distinguish it from an empty string. MoveFirst is
    // called without a count check because SetUp put four rows there.
    QStringList lieux() {
        dao::Database db(Base);
        dao::Recordset rs =
            db.OpenRecordset(QStringLiteral("SELECT lieu FROM photos ORDER BY compteur"));
        QStringList l;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            l << (rs.Fields(0).isNull() ? QStringLiteral("<nul>") : rs.Fields(0).toString());
        return l;
    }
    const QStringList LieuxAttendus{"Paris", "Saint-Jean-de-Luz", "<nul>", "l'Île-d'Yeu"};
    // coltemp is the column that holds the values while a field is dropped and created again. It
    // must be gone after a change, whether the change succeeded or failed.
    bool colonneTemp(const QString &table = QStringLiteral("photos")) {
        dao::Database db(Base);
        return db.TableDefs(table).contient(QStringLiteral("coltemp"));
    }
    // Prepares the answer to one success box, so it must be called before the click that opens it,
    // once for each field that will change.
    void attendreModification(const QString &champ) {
        script.boite(QStringLiteral("MODIFICATION"),
                     QStringLiteral("La longueur du champ ") + champ +
                         QStringLiteral(" a été modifiée."),
                     vbOK, {}, vbExclamation);
    }

    test::Environnement env;
    dialogues::Script &script = dialogues::script();
};

} // namespace

TEST_F(FenetreChamps, OuvertureEtMinimumDuChamp) {
    Champs *w = ouvrir();
    EXPECT_EQ(w->Caption(), QStringLiteral("CHAMPS BASE DE DONNEES"));
    ASSERT_EQ(w->L_champ->count(), 3);
    EXPECT_EQ(w->L_champ->currentItem()->text(), QStringLiteral("Evenement"));
    // The longest evenement has 0 characters, yet the lower limit is 1, as a text field of length
    // 0 would be of no use.
    EXPECT_EQ(w->A_champ->minimum(), 1) << "all values empty";
    EXPECT_EQ(w->A_champ->maximum(), 255);
    EXPECT_EQ(w->A_champ->pageStep(), 10);

    w->choisirchamp(QStringLiteral("Lieu"));
    EXPECT_EQ(w->A_champ->minimum(), 17);
    EXPECT_EQ(w->A_champ->value(), 50);
    EXPECT_EQ(w->E_champmin->text(), QStringLiteral("17"));
    EXPECT_EQ(w->E_champmax->text(), QStringLiteral("255"));
    EXPECT_EQ(w->E_champval->text(), QStringLiteral("50"));
    EXPECT_EQ(w->E_nomchamp->text(), QStringLiteral("Champ Lieu de la table Photos"));
    EXPECT_EQ(
        w->texteinfo,
        QStringLiteral("17 est le plus grand nombre de caractères actuel du champ Lieu\r"
                       "50 est le nombre de caractères possible actuel du champ Lieu\r"
                       "255 est le nombre de caractères possible par MODIFIER du champ Lieu"));
    EXPECT_TRUE(w->E_bd->text().startsWith(QStringLiteral("Base de données: ")));
    EXPECT_TRUE(w->E_bd->text().endsWith(QStringLiteral(" octets")));
    // The scroll bar brings 3 up to its minimum of 17, so no length can be chosen that would cut
    // Saint-Jean-de-Luz.
    w->A_champ->setValue(3);
    EXPECT_EQ(w->A_champ->value(), 17) << "never below the longest value";

    w->O_person_Click();
    EXPECT_EQ(w->L_champ->count(), 7);
    EXPECT_EQ(w->E_nomchamp->text(), QStringLiteral("Champ Personnage de la table Personnages"));
}

TEST_F(FenetreChamps, LieuDe50A80) {
    Champs *w = ouvrir();
    w->choisirchamp(QStringLiteral("Lieu"));
    w->A_champ->setValue(80);
    attendreModification(QStringLiteral("Lieu"));
    w->B_modif_Click();

    EXPECT_EQ(taille(QStringLiteral("photos"), QStringLiteral("lieu")), 80);
    EXPECT_EQ(w->A_champ->value(), 80);
    EXPECT_EQ(lieux(), LieuxAttendus);
    EXPECT_FALSE(colonneTemp());
    EXPECT_FALSE(QFile::exists(env.chemin(QStringLiteral("D:\\vacances\\donnees\\tempbd.mdb"))));

    w->Unload();
    dao::Database db(Base);
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("photos"));
    rs.MoveFirst();
    rs.Edit();
    // Exactly 80 characters fill the new length and must be accepted. The next attempt, with 81,
    // is one too many, so the pair pins the limit from both sides.
    rs.setValue(QStringLiteral("lieu"), QString(80, u'x'));
    EXPECT_NO_THROW(rs.Update());
    rs.Edit();
    // Either setValue or Update may refuse the text, so both stand inside the try. The failure
    // line is reached only if neither throws.
    try {
        rs.setValue(QStringLiteral("lieu"), QString(81, u'x'));
        rs.Update();
        ADD_FAILURE() << "81 characters accepted";
    } catch (const Erreur &e) {
        EXPECT_EQ(e.type(), TypeErreur::ChampTropLong);
    }
}

// Covers two refusals that leave the structure alone: a click with the length still at 50, and a
// request for 30 on personnages, which SetUp emptied. In the second case the field nom must still
// measure 50.
TEST_F(FenetreChamps, MemeLongueurOuTableVide) {
    Champs *w = ouvrir();
    w->choisirchamp(QStringLiteral("Lieu"));
    script.boite(QStringLiteral("MODIFICATION"),
                 QStringLiteral("Pas de modification du champ Lieu."), vbOK, {}, vbExclamation);
    w->B_modif_Click();

    w->O_person_Click();
    w->choisirchamp(QStringLiteral("Nom"));
    w->A_champ->setValue(30);
    script.boite(QStringLiteral("TABLE VIDE"),
                 QStringLiteral("La table Personnages est vide.\rPas de modification possible"),
                 vbOK, {}, vbExclamation);
    w->B_modif_Click();
    EXPECT_EQ(taille(QStringLiteral("personnages"), QStringLiteral("nom")), 50);
}

// One click changes two fields. Personnage goes to 40, then Prenom follows with the same length,
// hence two boxes in that order and a list that ends up on Prenom.
TEST_F(FenetreChamps, PersonnageChangeAussiPrenom) {
    personne(QStringLiteral("Jean Bervik"), QStringLiteral("Jean"));
    personne(QStringLiteral("Louise Bervik"), QStringLiteral("Louise"));
    Champs *w = ouvrir();
    w->O_person_Click();
    w->choisirchamp(QStringLiteral("Personnage"));
    w->A_champ->setValue(40);
    attendreModification(QStringLiteral("Personnage"));
    attendreModification(QStringLiteral("Prenom"));
    w->B_modif_Click();
    EXPECT_EQ(taille(QStringLiteral("personnages"), QStringLiteral("personnage")), 40);
    EXPECT_EQ(taille(QStringLiteral("personnages"), QStringLiteral("prenom")), 40);
    EXPECT_EQ(w->L_champ->currentItem()->text(), QStringLiteral("Prenom"));
}

TEST_F(FenetreChamps, PrenomPlusLongGardeSaLongueur) {
    // The name has 4 characters and fits in 40, but the first name has 45 and would be cut. So
    // personnage goes to 40 while prenom stays at 50, and the second box gives the reason.
    personne(QStringLiteral("Jean"), QString(45, u'j'));
    Champs *w = ouvrir();
    w->O_person_Click();
    // No field is chosen first, because switching to the persons table already selects Personnage.
    w->A_champ->setValue(40);
    attendreModification(QStringLiteral("Personnage"));
    script.boite(QStringLiteral("MODIFICATION"),
                 QStringLiteral("Le champ Prenom comprend une valeur de 45 caractères:\r"
                                "sa longueur n'est pas modifiée."),
                 vbOK);
    w->B_modif_Click();
    EXPECT_EQ(taille(QStringLiteral("personnages"), QStringLiteral("personnage")), 40);
    EXPECT_EQ(taille(QStringLiteral("personnages"), QStringLiteral("prenom")), 50);
}

TEST_F(FenetreChamps, ChangementInterrompuGardeLesValeurs) {
    Champs *w = ouvrir();
    w->choisirchamp(QStringLiteral("Lieu"));
    for (int etape : {1, 3, 5}) {
        // The hook is called with the number of the step just done and throws only at the chosen
        // one. Setting it again replaces the hook of the previous round.
        essai::apresEtape([etape](int n) {
            if (n == etape)
                throw Erreur(TypeErreur::DisquePlein, QStringLiteral("interruption"));
        });
        w->A_champ->setValue(90);
        script.boite(QStringLiteral("MODIFICATION"),
                     QStringLiteral("La longueur du champ Lieu n'a pas été modifiée."), vbOK);
        w->B_modif_Click();
        // After an interruption the field must be back at 50. This is stricter than the recovery
        // of a lost field from coltemp, which leaves it at 255.
        EXPECT_EQ(taille(QStringLiteral("photos"), QStringLiteral("lieu")), 50) << etape;
        EXPECT_EQ(lieux(), LieuxAttendus) << etape;
        EXPECT_FALSE(colonneTemp()) << etape;
    }
}

// Calls restaurercoltemp directly on a database left in the state of each interruption, without
// the window.
TEST(ColonneTemporaire, RestaurationSelonLEtapeInterrompue) {
    // The statements are run once coltemp is filled; restaure is the field name the function must
    // return, empty when nothing had to be restored. A dropped field comes back with coltemp's
    // 255, a recreated one keeps its 80, and an untouched one stays at 50.
    struct {
        const char *nom;
        QStringList statements;
        QString restaure;
        int taille;
    } cas[] = {
        {"champ supprimé", {"ALTER TABLE photos DROP COLUMN lieu"}, "Lieu", 255},
        {"champ recréé, à moitié rempli",
         {"ALTER TABLE photos DROP COLUMN lieu", "ALTER TABLE photos ADD COLUMN lieu TEXT( 80)",
          "UPDATE photos SET lieu=coltemp WHERE compteur=1"},
         "Lieu",
         80},
        {"champ intact", {}, "", 50},
    };
    for (const auto &c : cas) {
        // A new environment and database for each case, so that one case's dropped column cannot
        // affect the next.
        test::Environnement env;
        const QString base = QDir(env.racine()).filePath(QStringLiteral("b.mdb"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ALBUM_DATA_DIR "/donnees/toto.mdb"), base));
        QFile::setPermissions(base, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        dao::Database db(base);
        db.Execute(QStringLiteral("DELETE FROM photos"));
        for (const char *l : {"Paris", "Brest", "Nantes"})
            db.Execute(QStringLiteral("INSERT INTO photos (fichier, lieu) VALUES (?, ?)"),
                       {QLatin1String(l), QLatin1String(l)});
        // The values must be in coltemp before the case's statements run, because dropping lieu
        // destroys the originals.
        db.Execute(QStringLiteral("ALTER TABLE photos ADD COLUMN coltemp TEXT(255)"));
        db.Execute(QStringLiteral("UPDATE photos SET coltemp=lieu"));
        for (const QString &s : c.statements)
            db.Execute(s);

        EXPECT_EQ(restaurercoltemp(db, QStringLiteral("photos")), c.restaure) << c.nom;
        EXPECT_FALSE(db.TableDefs(QStringLiteral("photos")).contient(QStringLiteral("coltemp")))
            << c.nom;
        EXPECT_EQ(basealbum::tailleChamp(db, QStringLiteral("photos"), QStringLiteral("lieu")),
                  c.taille)
            << c.nom;
        // All three values are expected in every case, including the one where only part of the
        // recreated field had been filled again.
        dao::Recordset rs =
            db.OpenRecordset(QStringLiteral("SELECT lieu FROM photos ORDER BY compteur"));
        QStringList valeurs;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            valeurs << rs.Fields(0).toString();
        EXPECT_EQ(valeurs, (QStringList{"Paris", "Brest", "Nantes"})) << c.nom;
    }
}

TEST_F(FenetreChamps, OuvertureRestaureUnChampPerdu) {
    {
        // The inner block ends the test's own use of the database before the window opens it.
        dao::Database db(Base);
        db.Execute(QStringLiteral("ALTER TABLE photos ADD COLUMN coltemp TEXT(255)"));
        db.Execute(QStringLiteral("UPDATE photos SET coltemp=lieu"));
        db.Execute(QStringLiteral("ALTER TABLE photos DROP COLUMN lieu"));
    }
    Champs *w = ouvrir();
    EXPECT_FALSE(colonneTemp());
    EXPECT_EQ(lieux(), LieuxAttendus);
    w->choisirchamp(QStringLiteral("Lieu"));
    // The former length of 50 went with the dropped column. The restored field has the 255 of
    // coltemp.
    EXPECT_EQ(w->A_champ->value(), 255);

    // Closing removes a left-over column again.
    {
        // The column is added while the window is already open, so the repair made at opening
        // cannot be what removes it.
        dao::Database db(Base);
        db.Execute(QStringLiteral("ALTER TABLE personnages ADD COLUMN coltemp TEXT(255)"));
    }
    w->B_fin_Click();
    EXPECT_FALSE(colonneTemp(QStringLiteral("personnages")));
}
