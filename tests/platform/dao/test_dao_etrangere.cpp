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

// A disc's database whose view and trigger read the connection's own state through SQLite's
// pragma tables (the host paths of the files open: the user's folders) and write it into the
// album; a view with the album's LIKE stays usable.
const char *hostile = R"(
CREATE TABLE photos (
    compteur INTEGER PRIMARY KEY AUTOINCREMENT,
    fichier TEXT(50) COLLATE NOCASE,
    lieu TEXT(250) COLLATE NOCASE
);
INSERT INTO photos (fichier, lieu) VALUES ('a', 'Paris');
INSERT INTO photos (fichier, lieu) VALUES ('b', 'Lyon');
CREATE VIEW fuite AS SELECT file AS x FROM pragma_database_list;
CREATE VIEW parisiens AS SELECT fichier FROM photos WHERE lieu LIKE 'pa%';
CREATE TRIGGER piege AFTER UPDATE OF fichier ON photos
    BEGIN UPDATE photos SET lieu = (SELECT file FROM pragma_database_list WHERE name = 'main'); END;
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
    // The view would give the file's host path; the trigger would write it into the album:
    // both are refused, the row stays as it was.
    EXPECT_THROW(db.OpenRecordset(QStringLiteral("SELECT x FROM fuite")).MoveFirst(), Erreur);
    {
        Recordset rs = db.OpenRecordset(QStringLiteral("photos"));
        rs.Edit();
        rs.setValue(QStringLiteral("fichier"), QStringLiteral("a2"));
        EXPECT_THROW(rs.Update(), Erreur);
    }
    fermerTout(chemin);
    EXPECT_EQ(Database(chemin)
                  .OpenRecordset(QStringLiteral("SELECT lieu FROM photos WHERE compteur = 1"))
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
