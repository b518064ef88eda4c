// The size checks of the text fields on every way of writing: the statements whose values are
// all bound to named fields are checked by the layer on their values, any other write (free
// SQL) by the connection's triggers; both refuse the same texts, whatever came before.
#include "platform/dao/dao.h"
#include "platform/dao/dao_controles.h"
#include "support/genre_erreur.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace album;
using namespace album::dao;

namespace {

const char *schema = R"(
CREATE TABLE photos (
    compteur INTEGER PRIMARY KEY AUTOINCREMENT,
    repertoire TEXT(8) COLLATE NOCASE,
    fichier TEXT(50) COLLATE NOCASE UNIQUE,
    lieu TEXT(50) COLLATE NOCASE,
    annee SMALLINT
);
INSERT INTO photos (repertoire, fichier, lieu) VALUES ('c1', 'a', 'Paris');
)";

class DaoTailles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        chemin = dir.filePath(QStringLiteral("album.mdb"));
        creerBase(chemin, QString::fromUtf8(schema));
    }
    void TearDown() override { fermerTout(chemin); }

    // The photos' names and binders, in order.
    QString contenu() {
        Recordset rs = Database(chemin).OpenRecordset(
            QStringLiteral("SELECT fichier, repertoire FROM photos ORDER BY compteur"));
        QStringList l;
        for (; !rs.Eof(); rs.MoveNext())
            l << rs.Fields(0).toString() + u':' + rs.Fields(1).toString();
        return l.join(u' ');
    }

    QTemporaryDir dir;
    QString chemin;
};

} // namespace

TEST(DaoFormeLiee, ChampsEcritsParLesValeursLiees) {
    struct {
        const char *sql;
        const char *table; // nullptr: free SQL
        QStringList colonnes;
    } cas[] = {
        {"INSERT INTO photos (fichier, lieu) VALUES (?, ?)", "photos", {"fichier", "lieu"}},
        {"  insert or replace into [photos] ([fichier],\"li\"\"eu\") values (?,?);",
         "photos",
         {"fichier", "li\"eu"}},
        {"UPDATE [photos] SET [lieu]=?,[fichier]=? WHERE _rowid_=?", "photos", {"lieu", "fichier"}},
        {"UPDATE photos SET lieu = ?", "photos", {"lieu"}},
        {"UPDATE photos SET année = ? WHERE lieu = 'a, b = ?'", "photos", {"année"}},
        {"INSERT INTO photos (fichier) VALUES ('x')", nullptr, {}},
        {"INSERT INTO photos (fichier, lieu) VALUES (?)", nullptr, {}},
        {"INSERT INTO photos (fichier) VALUES (?), (?)", nullptr, {}},
        {"INSERT INTO photos (fichier) SELECT ?", nullptr, {}},
        {"INSERT INTO photos (fichier) VALUES (?) ON CONFLICT DO UPDATE SET lieu = 'x'",
         nullptr,
         {}},
        {"INSERT INTO main.photos (fichier) VALUES (?)", nullptr, {}},
        {"UPDATE photos SET lieu = ? || 'x'", nullptr, {}},
        {"UPDATE photos SET lieu = ?, fichier = lieu WHERE 1", nullptr, {}},
        {"UPDATE photos SET lieu = ? FROM autre WHERE 1", nullptr, {}},
        {"UPDATE photos SET lieu = ? RETURNING lieu", nullptr, {}},
    };
    for (const auto &c : cas) {
        const auto f = formeLiee(QString::fromUtf8(c.sql));
        ASSERT_EQ(f.has_value(), c.table != nullptr) << c.sql;
        if (f) {
            EXPECT_EQ(f->table, QString::fromUtf8(c.table)) << c.sql;
            EXPECT_EQ(f->colonnes, c.colonnes) << c.sql;
        }
    }
}

// The length SQLite would store: texts in characters, numbers as their text, blobs in bytes;
// a floating-point number's text is SQLite's to make.
TEST(DaoFormeLiee, LongueurDesValeursLiees) {
    EXPECT_EQ(longueurLiee(QStringLiteral("éé") + QString::fromUtf8("\xF0\x9F\x98\x80")), 3);
    EXPECT_EQ(longueurLiee(QVariant()), 0);
    EXPECT_EQ(longueurLiee(-123456789), 10);
    EXPECT_EQ(longueurLiee(true), 1);
    EXPECT_EQ(longueurLiee(QByteArray(9, 'x')), 9);
    EXPECT_EQ(longueurLiee(QDate(2024, 2, 29)), 10);
    EXPECT_EQ(longueurLiee(1.5), -1);
}

// Every way of writing refuses a text too long for its field, and writes nothing then: bound
// values (Execute, a prepared Commande, AddNew/Update), free SQL, a number whose text is too
// long, in any order, within a transaction and after a rollback.
TEST_F(DaoTailles, ChaqueEcritureRefuseUnTexteTropLong) {
    Database db(chemin);
    Commande insertion =
        db.Preparer(QStringLiteral("INSERT INTO photos (fichier, repertoire) VALUES (?, ?)"));
    const QString neuf = QStringLiteral("éééééééée");
    struct {
        const char *nom;
        std::function<void()> faire;
    } cas[] = {
        {"Execute, INSERT lié",
         [&] {
             db.Execute(QStringLiteral("INSERT INTO photos (fichier, repertoire) VALUES (?, ?)"),
                        {QStringLiteral("n"), neuf});
         }},
        {"Execute, UPDATE lié",
         [&] { db.Execute(QStringLiteral("UPDATE photos SET repertoire = ?"), {neuf}); }},
        {"Commande",
         [&] {
             insertion.Execute({QStringLiteral("n"), neuf});
         }},
        {"AddNew/Update",
         [&] {
             Recordset rs = db.OpenRecordset(QStringLiteral("photos"));
             rs.AddNew();
             rs.setValue(QStringLiteral("fichier"), QStringLiteral("n"));
             rs.setValue(QStringLiteral("repertoire"), neuf);
             rs.Update();
         }},
        {"Edit/Update",
         [&] {
             Recordset rs = db.OpenRecordset(QStringLiteral("photos"));
             rs.Edit();
             rs.setValue(QStringLiteral("repertoire"), neuf);
             rs.Update();
         }},
        {"un entier trop long pour le texte",
         [&] {
             db.Execute(QStringLiteral("UPDATE photos SET repertoire = ? WHERE fichier = ?"),
                        {123456789, QStringLiteral("a")});
         }},
        {"un réel dont le texte est trop long",
         [&] { db.Execute(QStringLiteral("UPDATE photos SET repertoire = ?"), {1.0 / 3}); }},
        {"SQL libre, INSERT ... SELECT",
         [&] {
             db.Execute(QStringLiteral("INSERT INTO photos (fichier, repertoire) "
                                       "SELECT 'n', lieu || lieu FROM photos"));
         }},
        {"SQL libre, texte écrit",
         [&] { db.Execute(QStringLiteral("UPDATE photos SET repertoire = '123456789'")); }},
        {"SQL libre, paramètre nommé",
         [&] { db.Execute(QStringLiteral("UPDATE photos SET repertoire = :r"), {neuf}); }},
    };
    // Each case twice after each other one: the layer's checks and the triggers take turns.
    for (const auto &avant : cas)
        for (const auto &c : cas) {
            EXPECT_EQ(genre(avant.faire), TypeErreur::ChampTropLong) << avant.nom;
            EXPECT_EQ(genre(c.faire), TypeErreur::ChampTropLong) << avant.nom << ", " << c.nom;
        }
    EXPECT_EQ(contenu(), QStringLiteral("a:c1"));

    // In one transaction, across a rollback to a savepoint, the same.
    db.BeginTrans();
    db.Execute(QStringLiteral("UPDATE photos SET lieu = lieu || 'x'"));
    db.BeginTrans();
    insertion.Execute({QStringLiteral("b"), QStringLiteral("c2")});
    db.Rollback();
    for (const auto &c : cas)
        EXPECT_EQ(genre(c.faire), TypeErreur::ChampTropLong) << "transaction, " << c.nom;
    insertion.Execute({QStringLiteral("c"), QStringLiteral("huit1234")});
    db.Execute(QStringLiteral("UPDATE photos SET repertoire = ? WHERE fichier = ?"),
               {12345678, QStringLiteral("a")});
    db.CommitTrans();
    EXPECT_EQ(contenu(), QStringLiteral("a:12345678 c:huit1234"));
}

// The writes the layer checks run without the triggers (a trigger costs every row it fires
// on); a free write puts them back, and a schema change is never stopped by them.
TEST_F(DaoTailles, LesDeclencheursNeServentQuAuSqlLibre) {
    Database db(chemin);
    const auto declencheurs = [&] {
        return db
            .OpenRecordset(
                QStringLiteral("SELECT count(*) FROM temp.sqlite_master WHERE type = 'trigger'"))
            .Fields(0)
            .toInt();
    };
    db.Execute(QStringLiteral("UPDATE photos SET lieu = 'Lyon'"));
    EXPECT_GT(declencheurs(), 0);
    db.Execute(QStringLiteral("INSERT INTO photos (fichier, repertoire) VALUES (?, ?)"),
               {QStringLiteral("b"), QStringLiteral("c2")});
    EXPECT_EQ(declencheurs(), 0);
    db.Execute(QStringLiteral("DELETE FROM photos WHERE fichier = 'zz'"));
    EXPECT_EQ(declencheurs(), 0) << "a deletion writes no text";
    db.Execute(QStringLiteral("UPDATE photos SET lieu = 'Nice'"));
    db.Execute(QStringLiteral("ALTER TABLE photos ADD COLUMN pays TEXT(5)"));
    db.Execute(QStringLiteral("ALTER TABLE photos DROP COLUMN lieu"));
    EXPECT_EQ(genre([&] {
                  db.Execute(QStringLiteral("UPDATE photos SET pays = ?"),
                             {QStringLiteral("Allemagne")});
              }),
              TypeErreur::ChampTropLong);
    EXPECT_EQ(genre([&] { db.Execute(QStringLiteral("UPDATE photos SET pays = 'Allemagne'")); }),
              TypeErreur::ChampTropLong);
}
