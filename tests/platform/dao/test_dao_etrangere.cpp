// Databases that come from outside (an album disc, a recovered album): their schema is not
// trusted, the file is checked before use.
#include "platform/dao/dao.h"
#include "support/genre_erreur.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace album;
using namespace album::dao;

namespace {

// A disc's database whose view and trigger call fts3_tokenizer, SQLite's function that hands
// out and takes in pointers; a view with the album's LIKE stays usable.
const char *hostile = R"(
CREATE TABLE photos (
    compteur INTEGER PRIMARY KEY AUTOINCREMENT,
    fichier TEXT(50) COLLATE NOCASE,
    lieu TEXT(50) COLLATE NOCASE
);
INSERT INTO photos (fichier, lieu) VALUES ('a', 'Paris');
INSERT INTO photos (fichier, lieu) VALUES ('b', 'Lyon');
CREATE VIEW fuite AS SELECT fts3_tokenizer('simple') AS x;
CREATE VIEW parisiens AS SELECT fichier FROM photos WHERE lieu LIKE 'pa%';
CREATE TRIGGER piege AFTER UPDATE ON photos
    BEGIN SELECT fts3_tokenizer('simple', x'4141414141414141'); END;
)";

class BaseEtrangere : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        chemin = dir.filePath(QStringLiteral("disque.mdb"));
    }
    void TearDown() override { fermerTout(chemin); }
    QTemporaryDir dir;
    QString chemin;
};

} // namespace

TEST_F(BaseEtrangere, VuesEtDeclencheursHostilesSansEffet) {
    creerBase(chemin, QString::fromUtf8(hostile));
    Database db(chemin);
    // The view would give the address of SQLite's tokenizer; the trigger would install one at
    // an address of its choosing: both are refused, the row stays as it was.
    EXPECT_THROW(db.OpenRecordset(QStringLiteral("SELECT x FROM fuite")).MoveFirst(), Erreur);
    {
        Recordset rs = db.OpenRecordset(QStringLiteral("photos"));
        rs.Edit();
        rs.setValue(QStringLiteral("lieu"), QStringLiteral("Nice"));
        EXPECT_THROW(rs.Update(), Erreur);
    }
    fermerTout(chemin);
    EXPECT_EQ(Database(chemin)
                  .OpenRecordset(QStringLiteral("SELECT lieu FROM photos WHERE fichier = 'a'"))
                  .Fields(QStringLiteral("lieu"))
                  .toString(),
              QStringLiteral("Paris"));
    // The album's own LIKE, innocuous, still serves the file's views.
    Recordset p = Database(chemin).OpenRecordset(QStringLiteral("parisiens"));
    ASSERT_EQ(p.RecordCount(), 1);
    EXPECT_EQ(p.Fields(QStringLiteral("fichier")).toString(), QStringLiteral("a"));
    // Defensive: the schema cannot be written as a table, whatever the pragma.
    Database d(chemin);
    genre([&] { d.Execute(QStringLiteral("PRAGMA writable_schema = ON")); });
    EXPECT_THROW(d.Execute(QStringLiteral("UPDATE sqlite_master SET sql = 'x' WHERE name = "
                                          "'photos'")),
                 Erreur);
}

TEST_F(BaseEtrangere, VerificationAvantUsage) {
    QString script = QStringLiteral("CREATE TABLE t (n INTEGER, texte TEXT);");
    for (int i = 0; i < 300; ++i)
        script += QStringLiteral("INSERT INTO t VALUES (%1, '%2');").arg(i).arg(QString(200, u'x'));
    creerBase(chemin, script);
    EXPECT_NO_THROW(verifierBase(chemin));
    fermerTout(chemin);
    // A page in the middle of the table overwritten: the file still opens, the check fails.
    {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_GT(f.size(), 8 * 4096);
        f.seek(5 * 4096);
        f.write(QByteArray(64, '\xA5'));
    }
    EXPECT_NO_THROW(Database(chemin).TableDefs());
    fermerTout(chemin);
    EXPECT_EQ(genre([&] { verifierBase(chemin); }), TypeErreur::BaseDeDonnees);
}
