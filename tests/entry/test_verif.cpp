// The consistency check of the photo entry: stray files, counts per binder and in total, rows
// of other discs, colours, the repair and its refusals.
#include "entry/etatsaisie.h"
#include "entry/verif.h"
#include "platform/dialogues/dialogues.h"
#include "platform/grille/grille.h"
#include "shared/albumcourant.h"
#include "shared/etat.h"
#include "support/environnement.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace album;
using namespace album::entry;

namespace {

// An album "vacances" on D: (version 1.02) with its database and the given binders; files and
// rows are added by the cases.
class Verification : public ::testing::Test {
protected:
    // The album and entry states are globals shared by the whole process, so they are reset before
    // the album is described. Cases then pass AlbumVerif::courant() to the functions under test.
    void SetUp() override {
        reinitialiserEtat();
        reinitialiserEtatSaisie();
        env.ajouterLecteur('D');
        albumcourant.unitestock = QStringLiteral("D:");
        albumcourant.nomalbum = QStringLiteral("vacances");
        albumcourant.nombd = QStringLiteral("VACANCES.MDB");
        albumcourant.numversion = QStringLiteral("1.02");
        // The database lives off the unit, so that a case can take the unit away under it.
        base = QDir(env.racine()).filePath(QStringLiteral("vacances.mdb"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ALBUM_DATA_DIR "/donnees/toto.mdb"), base));
        // QFile::copy carries the permissions of the source over, so a copy of a read-only file
        // could not be written. The DELETE below and the rows added by the cases need write
        // access.
        QFile::setPermissions(base, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        db = std::make_unique<dao::Database>(base);
        // The rows that come with the copied database would otherwise enter the counts.
        db->Execute(QStringLiteral("DELETE FROM photos"));
        // The columns hold the binder, its number of files and its number of rows. Row 1 is the
        // total and the binders follow from row 2, so the two rows set here are the grid before
        // any binder is listed.
        grille.setCols(3);
        grille.setFixedCols(0);
        grille.setRows(2);
    }

    // The content is a single letter, not a picture: the counts depend on file names only.
    void fichier(const QString &classeur, const QString &nom) {
        env.ecrire(QStringLiteral("D:\\vacances\\photos\\") + classeur + QLatin1Char('\\') + nom,
                   "x");
    }
    // Makes a binder folder without any file, which the check treats differently from a folder
    // that does not exist.
    void classeur(const QString &nom) {
        QDir().mkpath(env.chemin(QStringLiteral("D:\\")) + QStringLiteral("/vacances/photos/") +
                      nom);
    }
    // Adds a row only, so a call without a matching fichier() gives a row with no photo. The name
    // goes in without its extension. The default 1.02 matches the album's version; the whole part
    // tells the disc, so 2.01 belongs to disc 2.
    void ligne(const QString &classeur, const QString &nom, float cdromid = 1.02f) {
        dao::Recordset rs = db->OpenRecordset(QStringLiteral("photos"));
        rs.AddNew();
        rs.setValue(QStringLiteral("repertoire"), classeur);
        rs.setValue(QStringLiteral("fichier"), nom);
        rs.setValue(QStringLiteral("cdromid"), cdromid);
        rs.Update();
    }
    // n photos p<i>.jpg with their rows, in a binder.
    void photos(const QString &classeur, int n, int debut = 0) {
        // A different start keeps the names of two binders apart: 4 photos from 10 are p10 to p13.
        for (int i = debut; i < debut + n; ++i) {
            fichier(classeur, QStringLiteral("p%1.jpg").arg(i));
            ligne(classeur, QStringLiteral("p%1").arg(i));
        }
    }
    // Reads cells by position and leaves the current cell alone, unlike the colour helpers below.
    QStringList rangee(int r) const {
        return {grille.TextMatrix(r, 0), grille.TextMatrix(r, 1), grille.TextMatrix(r, 2)};
    }
    // Colours are read from the current cell, so this moves the grid's row and column. It holds
    // only if all three cells are black on light green, the colours of a row whose two counts
    // agree.
    bool verte(int r) {
        grille.setRow(r);
        for (int c = 0; c <= 2; ++c) {
            grille.setCol(c);
            if (grille.CellBackColor() != QColor(192, 255, 192) ||
                grille.CellForeColor() != QColor(0, 0, 0))
                return false;
        }
        return true;
    }
    // The counterpart for counts that differ: white on red in all three cells. A row can be
    // neither green nor red, so cases ask for the colour they expect rather than deny the other.
    bool rouge(int r) {
        grille.setRow(r);
        for (int c = 0; c <= 2; ++c) {
            grille.setCol(c);
            if (grille.CellBackColor() != QColor(255, 0, 0) ||
                grille.CellForeColor() != QColor(255, 255, 255))
                return false;
        }
        return true;
    }
    // Counts the rows of every disc, unlike the grid, which counts those of the current disc only.
    int lignes() { return db->OpenRecordset(QStringLiteral("photos")).RecordCount(); }

    // Members are destroyed in reverse order, so the database is closed before the environment
    // holding its file goes away.
    test::Environnement env;
    QString base;
    std::unique_ptr<dao::Database> db;
    Grille grille;
    dialogues::Script &script = dialogues::script();
};

} // namespace

TEST_F(Verification, FichiersQuiNeSontPasDesPhotos) {
    for (const char *nom : {"a.jpg", "b.JPG", "notes.txt", "c.jpg", "photojpg", "d.jpeg"})
        fichier(QStringLiteral("classe01"), QLatin1String(nom));
    // The four are a.jpg, b.JPG, c.jpg and photojpg: the name must end in "jpg" in either case,
    // with or without a dot. That leaves out notes.txt and d.jpeg.
    EXPECT_EQ(photosdossier(QStringLiteral("D:\\vacances\\photos\\classe01")), 4);
    QStringList restants = QDir(env.chemin(QStringLiteral("D:\\vacances\\photos\\classe01")))
                               .entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(restants.size(), 6) << "files that are not photos stay where they are";
}

TEST_F(Verification, GrilleParClasseurEtTotal) {
    photos(QStringLiteral("classe01"), 3);
    photos(QStringLiteral("classe02"), 1, 10);
    fichier(QStringLiteral("classe02"), QStringLiteral("sans.jpg"));
    ligne(QStringLiteral("classe02"), QStringLiteral("autre"), 2.01f); // another disc
    // 12.5 also begins with a 1, so comparing only the first digit would wrongly count this row
    // for disc 1.
    ligne(QStringLiteral("CLASSE01"), QStringLiteral("vieux"), 12.5f); // disc 12
    classeur(QStringLiteral("ANCIENS8"));
    fichier(QStringLiteral("ANCIENS8"), QStringLiteral("lisezmoi.txt"));
    script.boite(QStringLiteral("CORRECTION"), QStringLiteral("supérieur"), vbOK, {},
                 vbExclamation);
    // Files are 3 + 2 + 0 = 5. Rows of disc 1 are 3 + 1 = 4, as the rows of discs 2 and 12 are
    // left out. With more files than rows there is nothing to delete from the database, so the box
    // only advises and has a single OK button.
    grilleverif(&grille, *db, AlbumVerif::courant(), false);

    ASSERT_EQ(grille.Rows(), 5);
    EXPECT_EQ(rangee(1), (QStringList{"", "5", "4"}));
    // Binder names come out in lower case, and a binder with neither photo nor row still has its
    // line, in green since 0 equals 0.
    EXPECT_EQ(rangee(2), (QStringList{"anciens8", "0", "0"}));
    EXPECT_EQ(rangee(3), (QStringList{"classe01", "3", "3"}));
    EXPECT_EQ(rangee(4), (QStringList{"classe02", "2", "1"}));
    EXPECT_TRUE(rouge(1));
    EXPECT_TRUE(verte(2));
    EXPECT_TRUE(verte(3));
    EXPECT_TRUE(rouge(4));
    EXPECT_EQ(etatsaisie.nbjpg, 5);
    EXPECT_TRUE(
        QFile::exists(env.chemin(QStringLiteral("D:\\vacances\\photos\\ANCIENS8\\lisezmoi.txt"))));
    const auto boites = script.boites();
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(
        boites[0].texte,
        QStringLiteral("Le nombre de photos est supérieur au nombre d'enregistrements de la "
                       "base de données\rRepérer les photos non enregistrées par la liste "
                       "de photos\rEnregistrer les photos non enregistrées par "
                       "Fonction/Enregistrer\rOu supprimer ces photos par Fonction/Supprimer "));
    EXPECT_EQ(script.bips(), 1);
    EXPECT_FALSE(grille.isHidden());
}

TEST_F(Verification, DixFichiersDouzeLignesOuiSupprimeLesDeuxSansFichier) {
    photos(QStringLiteral("classe01"), 6);
    photos(QStringLiteral("classe02"), 4, 10);
    ligne(QStringLiteral("classe01"), QStringLiteral("perdue1"));
    ligne(QStringLiteral("classe02"), QStringLiteral("perdue2"));
    ligne(QStringLiteral("classe02"), QStringLiteral("ancienne"), 2.0f); // another disc, no file
    script.boite(
        QStringLiteral("CORRECTION"),
        QStringLiteral("La table photos de la base de données comprend au moins\run "
                       "enregistrement non lié à une photo.\rRéparer la base de données ?"),
        vbYes, {}, vbYesNo + vbCritical);
    // Disc 1 has 6 + 4 + 2 = 12 rows for 10 files, so the repair is offered. On Yes the two rows
    // without a file go and the grid is brought up to date in the same call.
    grilleverif(&grille, *db, AlbumVerif::courant(), false);

    // 13 rows less the 2 lost ones: the 10 with a file and the one of disc 2.
    EXPECT_EQ(lignes(), 11);
    dao::Recordset rs = db->OpenRecordset(QStringLiteral("photos"));
    for (const char *nom : {"perdue1", "perdue2"}) {
        rs.FindFirst({{QStringLiteral("fichier"), QLatin1String(nom)}});
        EXPECT_TRUE(rs.NoMatch()) << nom;
    }
    rs.FindFirst({{QStringLiteral("fichier"), QStringLiteral("ancienne")}});
    EXPECT_FALSE(rs.NoMatch()) << "rows of another disc are never repaired";
    EXPECT_EQ(rangee(1), (QStringList{"", "10", "10"}));
    EXPECT_EQ(rangee(2), (QStringList{"classe01", "6", "6"}));
    EXPECT_EQ(rangee(3), (QStringList{"classe02", "4", "4"}));
    EXPECT_TRUE(verte(1));
    EXPECT_TRUE(verte(2));
    EXPECT_TRUE(verte(3));
}

TEST_F(Verification, ReparationDUnClasseurDontAucuneLigneNAPhoto) {
    photos(QStringLiteral("classe01"), 2);
    // The folder must exist: an empty folder proves that its rows have no photo, while a missing
    // one would leave them unjudged and kept.
    classeur(QStringLiteral("classe02"));
    ligne(QStringLiteral("classe02"), QStringLiteral("perdue1"));
    ligne(QStringLiteral("classe02"), QStringLiteral("perdue2"));
    script.boite(QStringLiteral("CORRECTION"), QStringLiteral("Réparer"), vbYes);
    grilleverif(&grille, *db, AlbumVerif::courant(), false);
    EXPECT_EQ(lignes(), 2);
    EXPECT_EQ(rangee(1), (QStringList{"", "2", "2"}));
    EXPECT_EQ(rangee(3), (QStringList{"classe02", "0", "0"}));
    EXPECT_TRUE(verte(3));
    // The beep goes with the question; the repaired grid balances and adds none.
    EXPECT_EQ(script.bips(), 1);
}

TEST_F(Verification, NonALaReparationRienNeChange) {
    photos(QStringLiteral("classe01"), 2);
    ligne(QStringLiteral("classe01"), QStringLiteral("perdue"));
    script.boite(QStringLiteral("CORRECTION"), QStringLiteral("Réparer"), vbNo);
    grilleverif(&grille, *db, AlbumVerif::courant(), false);
    EXPECT_EQ(lignes(), 3);
    EXPECT_EQ(rangee(1), (QStringList{"", "2", "3"}));
    EXPECT_TRUE(rouge(1));
}

TEST_F(Verification, ApresAjoutDeClasseurAucuneQuestion) {
    photos(QStringLiteral("classe01"), 2);
    ligne(QStringLiteral("classe01"), QStringLiteral("perdue"));
    fichier(QStringLiteral("classe02"), QStringLiteral("neuve.jpg"));
    // The last argument marks a call that follows the adding of a binder. The totals balance at 3
    // and 3 although neither binder does: classe01 has 2 files for 3 rows, classe02 has 1 file for
    // none.
    grilleverif(&grille, *db, AlbumVerif::courant(), true);
    EXPECT_TRUE(script.boites().empty());
    EXPECT_EQ(lignes(), 3);
    EXPECT_EQ(rangee(1), (QStringList{"", "3", "3"}));
}

TEST_F(Verification, ReparationSansUniteNeSupprimeRien) {
    photos(QStringLiteral("classe01"), 2);
    ligne(QStringLiteral("classe01"), QStringLiteral("perdue"));
    // Answering No fills the grid but keeps the lost row, so that reparbd can then be called by
    // itself on a known state.
    script.boite(QStringLiteral("CORRECTION"), QStringLiteral("Réparer"), vbNo);
    grilleverif(&grille, *db, AlbumVerif::courant(), false);

    // With the unit gone every photo would look missing, and a repair that trusted this would
    // empty the table. The database is off the unit, so it could still be written.
    env.demonter('D');
    script.boite(QStringLiteral("CORRECTION"),
                 QStringLiteral("Aucun enregistrement n'a été supprimé"), vbOK);
    const BilanReparation bilan = reparbd(&grille, *db, AlbumVerif::courant());
    EXPECT_TRUE(bilan.uniteabsente);
    EXPECT_EQ(bilan.supprimees, 0);
    EXPECT_EQ(lignes(), 3);
    // The grid keeps the counts of the last check that could read the unit.
    EXPECT_EQ(rangee(1), (QStringList{"", "2", "3"}));
}

TEST_F(Verification, ReparationClasseurDisparuGardeSesLignes) {
    photos(QStringLiteral("classe01"), 2);
    photos(QStringLiteral("classe02"), 1, 5);
    ligne(QStringLiteral("classe01"), QStringLiteral("perdue"));
    script.boite(QStringLiteral("CORRECTION"), QStringLiteral("Réparer"), vbNo);
    grilleverif(&grille, *db, AlbumVerif::courant(), false);

    // classe02's folder goes away while the unit stays: its row cannot be judged.
    QDir(env.chemin(QStringLiteral("D:\\vacances\\photos\\classe02"))).removeRecursively();
    script.boite(QStringLiteral("CORRECTION"), QStringLiteral("classe02"), vbOK);
    const BilanReparation bilan = reparbd(&grille, *db, AlbumVerif::courant());
    // Of the 4 rows only "perdue" goes, since its folder is there to be searched. The row p5 of
    // classe02 has no file either, but its binder is reported in nonverifies and the row stays.
    EXPECT_EQ(bilan.supprimees, 1);
    EXPECT_EQ(bilan.nonverifies, QStringList{QStringLiteral("classe02")});
    EXPECT_EQ(lignes(), 3);
    EXPECT_EQ(rangee(2), (QStringList{"classe01", "2", "2"}));
}

TEST_F(Verification, GrilleSansUniteMontreLaGrilleSansQuestion) {
    env.demonter('D');
    script.boite(QStringLiteral("CORRECTION"), QStringLiteral("n'est pas accessible"), vbOK);
    QWidget liste;
    // The early end must leave the window usable: the grid is visible with its first two rows, the
    // widget passed here is enabled and the hourglass is gone.
    grilleverif(&grille, *db, AlbumVerif::courant(), false, {&liste});
    EXPECT_EQ(grille.Rows(), 2);
    EXPECT_FALSE(grille.isHidden());
    EXPECT_TRUE(liste.isEnabled());
    EXPECT_FALSE(pointeurEstSablier());
}

TEST_F(Verification, CalculPhotoGardeLeCompteDUnClasseurVide) {
    photos(QStringLiteral("classe01"), 2);
    photos(QStringLiteral("classe02"), 3, 10);
    grilleverif(&grille, *db, AlbumVerif::courant(), false);
    for (int i = 10; i < 13; ++i)
        QFile::remove(env.chemin(QStringLiteral("D:\\vacances\\photos\\classe02\\p%1.jpg").arg(i)));
    fichier(QStringLiteral("classe01"), QStringLiteral("neuve.jpg"));
    fichier(QStringLiteral("classe01"), QStringLiteral("trace.tmp"));

    // No database is passed: only files are counted again and the row counts in the grid stay as
    // they were, 2 and 3.
    calculphoto(&grille, AlbumVerif::courant());
    // The 3 files are all in classe01: 2 photos and neuve.jpg, without trace.tmp. The emptied
    // classe02 adds nothing to this total, although its own cell still shows 3.
    EXPECT_EQ(etatsaisie.nbjpg, 3);
    EXPECT_EQ(rangee(1), (QStringList{"", "3", "5"}));
    EXPECT_EQ(rangee(2), (QStringList{"classe01", "3", "2"}));
    EXPECT_EQ(rangee(3), (QStringList{"classe02", "3", "3"})) << "an empty folder keeps its count";
    EXPECT_TRUE(rouge(2));
    // The total stays green even though it now reads 3 files for 5 rows, while the classe01 line
    // turns red at 3 for 2.
    EXPECT_TRUE(verte(1)) << "the total row is not recoloured";
    EXPECT_TRUE(
        QFile::exists(env.chemin(QStringLiteral("D:\\vacances\\photos\\classe01\\trace.tmp"))));
}
