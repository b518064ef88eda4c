// The album database: templates, run-time columns, rows of a disc, compaction, authenticity.
#include "shared/authenticite.h"
#include "shared/basealbum.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace album;

namespace {

// ALBUM_DATA_DIR must expand to a string literal, since it is pasted to the rest of the path at
// compile time. The result is the template itself and not a copy, so a test that opens it directly
// must only read.
QString modele(const char *nom) {
    return QStringLiteral(ALBUM_DATA_DIR "/donnees/") + QLatin1String(nom);
}

// Each test gets its own copy of the toto.mdb template, with photos and personnages emptied. The
// rows of couleurs and dimensions stay as the template has them.
class BaseAlbum : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        chemin = dir.filePath(QStringLiteral("vacances.mdb"));
        ASSERT_TRUE(QFile::copy(modele("toto.mdb"), chemin)) << "template built with album_data";
        // QFile::copy also carries over the permissions of the source. If the template is
        // installed read-only, its copy would be too, and the DELETE statements below would fail.
        QFile::setPermissions(chemin, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // An ordinary album starts empty: its creation empties the template's demonstration rows.
        dao::Database db(chemin);
        db.Execute(QStringLiteral("DELETE FROM photos"));
        db.Execute(QStringLiteral("DELETE FROM personnages"));
    }
    // The rename hook is set through a free function and does not belong to the fixture, so a test
    // that ended before clearing it would leave it to the next ones.
    void TearDown() override { dao::essai::avantRenommage({}); }

    // Fills just these two fields of the new row. The number is a float because cdromid is a
    // single-precision column.
    void ajouter(const QString &fichier, float cdromid) {
        dao::Database db(chemin);
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("photos"));
        rs.AddNew();
        rs.setValue(QStringLiteral("fichier"), fichier);
        rs.setValue(QStringLiteral("cdromid"), cdromid);
        rs.Update();
    }

    // Removes the folder when the fixture is destroyed, along with the database and the files a
    // test puts beside it.
    QTemporaryDir dir;
    QString chemin;
};

} // namespace

TEST(BaseAlbumModeles, TablesEtTaillesParEdition) {
    struct {
        const char *modele;
        QStringList tables;
        const char *champ;
        int taille;
        int lignesDemo; // the demonstration album keeps the template's rows
    } cas[] = {
        {"toto.mdb", {"photos", "personnages", "couleurs", "dimensions"}, "personnages", 255, 4},
        {"testcart.mdb", {"photos", "dimensions"}, "pays", 50, 5},
        {"mariage.mdb", {"photos"}, "repertoire", 8, 0},
    };
    for (const auto &c : cas) {
        dao::Database db(modele(c.modele));
        QStringList tables;
        for (const dao::TableDef &t : db.TableDefs())
            tables << t.Name;
        // List comparison depends on order, so the tables must also come back in the order written
        // in the cases.
        EXPECT_EQ(tables, c.tables) << c.modele;
        EXPECT_EQ(basealbum::tailleChamp(db, QStringLiteral("photos"), QLatin1String(c.champ)),
                  c.taille)
            << c.modele;
        EXPECT_EQ(db.OpenRecordset(QStringLiteral("photos")).RecordCount(), c.lignesDemo)
            << c.modele;
        // mariage.mdb has no dimensions table, so the authenticity value is only read from the
        // other two templates.
        if (c.tables.contains(QStringLiteral("dimensions"))) {
            EXPECT_EQ(basealbum::valeurAuthenticite(db).toInt(), authenticite::valeurAttendue())
                << c.modele;
        }
    }
    dao::Database photo(modele("toto.mdb"));
    const dao::TableDef p = photo.TableDefs(QStringLiteral("photos"));
    EXPECT_EQ(p.field(QStringLiteral("fichier")).Size, 50);
    EXPECT_EQ(p.field(QStringLiteral("color")).Type, dao::dbBoolean);
    EXPECT_EQ(p.field(QStringLiteral("cdromid")).Type, dao::dbSingle);
    EXPECT_EQ(p.field(QStringLiteral("annee")).Type, dao::dbInteger);
    EXPECT_EQ(photo.OpenRecordset(QStringLiteral("couleurs")).RecordCount(), 3);
    EXPECT_EQ(photo.OpenRecordset(QStringLiteral("personnages")).RecordCount(), 8);
    EXPECT_FALSE(dao::Database(modele("mariage.mdb"))
                     .TableDefs(QStringLiteral("photos"))
                     .contient(QStringLiteral("memoire")));
}

TEST_F(BaseAlbum, ColonnesTexteAudio) {
    {
        // The block ends this Database object before verifcolonne opens the same file by its path.
        dao::Database db(chemin);
        db.Execute(QStringLiteral("ALTER TABLE photos DROP COLUMN audio"));
    }
    EXPECT_FALSE(basealbum::verifcolonne(chemin, QStringLiteral("Audio")))
        << "an empty table gets no column";
    EXPECT_FALSE(dao::Database(chemin)
                     .TableDefs(QStringLiteral("photos"))
                     .contient(QStringLiteral("audio")));

    // With one row present the table is no longer empty, so the next call adds the column and
    // returns true. The repeat returns false because the column is already there.
    ajouter(QStringLiteral("p1"), 1.02f);
    EXPECT_TRUE(basealbum::verifcolonne(chemin, QStringLiteral("Audio")));
    EXPECT_FALSE(basealbum::verifcolonne(chemin, QStringLiteral("Audio")));
    EXPECT_FALSE(basealbum::verifcolonne(chemin, QStringLiteral("Texte")));
    dao::Database db(chemin);
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("photos"));
    // The added column must read back as a boolean, not as a number or text.
    EXPECT_EQ(rs.Fields(QStringLiteral("audio")).typeId(), QMetaType::Bool);
}

TEST_F(BaseAlbum, ColonnesTransitoires) {
    ajouter(QStringLiteral("p1"), 1.02f);
    ajouter(QStringLiteral("p2"), 12.05f);
    dao::Database db(chemin);
    basealbum::ajoutintcdromid(db);
    basealbum::ajoutintcdromid(db); // the column exists: no failure
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("photos"));
    // Moves to p2, whose 12.05 must give 12: the disc number without its revision.
    rs.MoveLast();
    EXPECT_EQ(rs.Fields(QStringLiteral("intcdromid")).toInt(), 12);
    basealbum::supintcdromid(db);
    basealbum::supintcdromid(db); // absent: ignored
    EXPECT_FALSE(db.TableDefs(QStringLiteral("photos")).contient(QStringLiteral("intcdromid")));

    // The column is added by hand here because supcoltemp only removes it. Its second call below
    // finds nothing to drop and must still pass quietly.
    db.Execute(QStringLiteral("ALTER TABLE personnages ADD COLUMN coltemp TEXT(255)"));
    EXPECT_EQ(basealbum::tailleChamp(db, QStringLiteral("personnages"), QStringLiteral("coltemp")),
              255);
    basealbum::supcoltemp(db, QStringLiteral("personnages"));
    basealbum::supcoltemp(db, QStringLiteral("personnages"));
    EXPECT_FALSE(db.TableDefs(QStringLiteral("personnages")).contient(QStringLiteral("coltemp")));
}

TEST(BaseAlbumDisque, LignesDeCeDisque) {
    struct {
        const char *nom;
        // A QVariant lets the cases pass a double, a float, an integer or no value at all.
        QVariant cdromid;
        const char *version;
        bool attendu;
    } cas[] = {
        {"même disque, autre révision", 1.02, "1.05", true},
        {"simple précision", QVariant(1.02f), "1.02", true},
        {"virgule décimale", 1.0, "1,00", true},
        {"autre disque", 2.01, "1.05", false},
        {"disque 10 n'est pas le disque 1", 10.01, "1.05", false},
        {"mariage, version entière", 3, "3", true},
        {"sans valeur", QVariant(), "1.00", false},
    };
    // Only the whole part decides: 1.02 and 1.05 are both disc 1, while 10.01 is disc 10 although
    // its text also begins with 1.
    for (const auto &c : cas)
        EXPECT_EQ(basealbum::deCeDisque(c.cdromid, QLatin1String(c.version)), c.attendu) << c.nom;
    // As a float, 1.02 is stored as about 1.01999998, so cutting off after multiplying by 100
    // would give 101. The result has to be rounded.
    EXPECT_EQ(basealbum::centiemes(1.02f), 102);
    EXPECT_EQ(basealbum::centiemes(basealbum::valeurVersion(QStringLiteral(" 12.07"))), 1207);
}

TEST_F(BaseAlbum, CompactageEtCopie) {
    for (int i = 0; i < 20; ++i)
        ajouter(QStringLiteral("p%1").arg(i), 1.0f);
    const QString travail = dir.filePath(QStringLiteral("tempbd.mdb"));

    // The hook throws just before the rename, when the compacted work file would take the place of
    // the base. The call must then return false, remove tempbd.mdb and leave the original with its
    // 20 rows.
    dao::essai::avantRenommage([] { throw Erreur(TypeErreur::DisquePlein); });
    EXPECT_FALSE(basealbum::compactbd(chemin));
    EXPECT_FALSE(QFile::exists(travail));
    EXPECT_EQ(dao::Database(chemin).OpenRecordset(QStringLiteral("photos")).RecordCount(), 20);

    // Without clearing the hook, the second compaction would fail in the same way.
    dao::essai::avantRenommage({});
    EXPECT_TRUE(basealbum::compactbd(chemin));
    EXPECT_FALSE(QFile::exists(travail));

    const QString copie = dir.filePath(QStringLiteral("miroir.mdb"));
    EXPECT_TRUE(basealbum::copiebase(chemin, copie));
    EXPECT_EQ(dao::Database(copie).OpenRecordset(QStringLiteral("photos")).RecordCount(), 20);
    // A missing source must fail before the existing copy is touched, hence the 20 rows counted
    // again below.
    EXPECT_FALSE(basealbum::copiebase(dir.filePath(QStringLiteral("absente.mdb")), copie));
    EXPECT_EQ(dao::Database(copie).OpenRecordset(QStringLiteral("photos")).RecordCount(), 20);
    // Both databases are closed before the folder is listed, because SQLite may keep its -journal
    // or -wal file beside a base that is still open.
    dao::fermerTout(chemin);
    dao::fermerTout(copie);
    const QStringList restes = QDir(dir.path())
                                   .entryList({QStringLiteral("*-journal"), QStringLiteral("*-wal"),
                                               QStringLiteral("*.copie")});
    EXPECT_TRUE(restes.isEmpty()) << restes.join(u' ').toStdString();
}

TEST(BaseAlbumChemins, CheminsDuSysteme) {
    const QString base = basealbum::cheminBase(QStringLiteral("D:"), QStringLiteral("vacances"),
                                               QStringLiteral("vacances.MDB"));
    EXPECT_EQ(base, QStringLiteral("D:\\vacances\\donnees\\vacances.MDB"));
    // Only the file name changes, so the work file sits in the same folder as the base it will
    // replace.
    EXPECT_EQ(basealbum::cheminTravail(base), QStringLiteral("D:\\vacances\\donnees\\tempbd.mdb"));
    // The mirror path takes no drive argument: it is on C: even when the album is on D:.
    EXPECT_EQ(basealbum::cheminMiroir(QStringLiteral("vacances"), QStringLiteral("v.mdb")),
              QStringLiteral("C:\\vacances\\donnees\\v.mdb"));
    EXPECT_EQ(basealbum::cheminModele(QStringLiteral("/prog"), QStringLiteral("toto.mdb")),
              QStringLiteral("/prog\\donnees\\toto.mdb"));
}

TEST(Authenticite, LigneEtValeur) {
    const QString l = authenticite::ligne();
    EXPECT_TRUE(authenticite::verifier(authenticite::valeurAttendue(), authenticite::longueur(l),
                                       authenticite::somme(l)));
    // One character is replaced and the length stays the same, so the refusal has to come from the
    // sum.
    QString changee = l;
    changee[3] = u'x';
    EXPECT_FALSE(authenticite::verifier(authenticite::valeurAttendue(),
                                        authenticite::longueur(changee),
                                        authenticite::somme(changee)));
    // Swapping two neighbours keeps the length and the set of characters. A plain total of the
    // codes would not change, so the sum must depend on position.
    QString permutee = l;
    std::swap(permutee[1], permutee[2]);
    EXPECT_NE(authenticite::somme(permutee), authenticite::somme(l));
    // A missing value is refused even when the length and the sum are right.
    EXPECT_FALSE(
        authenticite::verifier(QVariant(), authenticite::longueur(l), authenticite::somme(l)));
}
