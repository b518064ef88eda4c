// The dao layer under hostile conditions: the error kinds a Jet handler branches on, a
// compaction whose work file is the database itself, a database on a cdrom unit.
#include "platform/dao/dao.h"
#include "support/environnement.h"
#include "support/genre_erreur.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace album;
using namespace album::dao;

namespace {

// The tests lean on these constraints: repertoire holds at most 8 characters, fichier is unique
// whatever its case (so 'A' collides with 'a'), and compteur is the primary key. A database fresh
// from this script has two rows, 'a' in Paris then 'b' in Lyon, which is where the expected counts
// and values come from.
const char *schema = R"(
CREATE TABLE photos (
    compteur INTEGER PRIMARY KEY AUTOINCREMENT,
    repertoire TEXT(8) COLLATE NOCASE,
    fichier TEXT(50) COLLATE NOCASE UNIQUE,
    lieu TEXT(50) COLLATE NOCASE
);
INSERT INTO photos (repertoire, fichier, lieu) VALUES ('c1', 'a', 'Paris');
INSERT INTO photos (repertoire, fichier, lieu) VALUES ('c1', 'b', 'Lyon');
)";

// A file that cannot be opened gives an empty array, which cannot be mistaken for a digest, since
// SHA-256 yields 32 bytes.
QByteArray empreinte(const QString &chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

int lignes(const QString &chemin) {
    return Database(chemin).OpenRecordset(QStringLiteral("photos")).RecordCount();
}

class DaoErreurs : public ::testing::Test {
protected:
    // Each test gets a directory and a database of its own. A failed ASSERT here makes gtest skip
    // the test body, so no test runs on a missing directory.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        chemin = dir.filePath(QStringLiteral("album.mdb"));
        creerBase(chemin, QString::fromUtf8(schema));
    }
    // gtest calls this before the fixture's members are destroyed, so fermerTout gets the path
    // while the directory still exists; QTemporaryDir removes the directory only afterwards.
    void TearDown() override { fermerTout(chemin); }

    QTemporaryDir dir;
    QString chemin;
};

} // namespace

TEST_F(DaoErreurs, GenresDesErreursDeJet) {
    Database db(chemin);
    // A second Database on the same path plays the other user, who removes rows while a recordset
    // of db is still open on them.
    Database ailleurs(chemin);
    struct {
        const char *nom;
        std::function<void()> faire;
        TypeErreur attendu;
    } cas[] = {
        {"Update d'une ligne supprimée ailleurs",
         [&] {
             Recordset rs = db.OpenRecordset(QStringLiteral("photos"));
             rs.Edit();
             rs.setValue(QStringLiteral("lieu"), QStringLiteral("Nice"));
             // The row goes after Edit and setValue have succeeded, so the loss can only come to
             // light in Update.
             ailleurs.Execute(QStringLiteral("DELETE FROM photos WHERE fichier = 'a'"));
             rs.Update();
         },
         TypeErreur::EnregistrementSupprime},
        {"Update sans changement d'une ligne supprimée ailleurs",
         [&] {
             Recordset rs = db.OpenRecordset(QStringLiteral("photos"));
             // Here the row is already gone when Edit is called and no value is set. Update has
             // nothing to write, and must still report the missing row instead of succeeding
             // quietly.
             ailleurs.Execute(QStringLiteral("DELETE FROM photos WHERE fichier = 'a'"));
             rs.Edit();
             rs.Update();
         },
         TypeErreur::EnregistrementSupprime},
        {"Delete d'une ligne supprimée ailleurs",
         [&] {
             Recordset rs = db.OpenRecordset(QStringLiteral("photos"));
             ailleurs.Execute(QStringLiteral("DELETE FROM photos"));
             rs.Delete();
         },
         TypeErreur::EnregistrementSupprime},
        {"doublon par AddNew",
         [&] {
             Recordset rs = db.OpenRecordset(QStringLiteral("photos"));
             rs.AddNew();
             rs.setValue(QStringLiteral("fichier"), QStringLiteral("double"));
             // This first Update must succeed: it puts 'double' in the table so that the second
             // one, 'DOUBLE', collides through the NOCASE unique column.
             rs.Update();
             rs.AddNew();
             rs.setValue(QStringLiteral("fichier"), QStringLiteral("DOUBLE"));
             rs.Update();
         },
         TypeErreur::Doublon},
        {"doublon par Execute",
         [&] { db.Execute(QStringLiteral("INSERT INTO photos (fichier) VALUES ('A')")); },
         TypeErreur::Doublon},
        {"clé en double", [&] { db.Execute(QStringLiteral("UPDATE photos SET compteur = 1")); },
         TypeErreur::Doublon},
        {"texte trop long par Execute",
         [&] {
             db.Execute(QStringLiteral("INSERT INTO photos (repertoire) VALUES ('123456789')"));
         },
         TypeErreur::ChampTropLong},
        {"texte trop long par Execute, valeur liée",
         [&] {
             // The value is bound, so the statement's text says nothing of its length: the limit
             // has to be applied to the value itself, as it is for the literal of the case before.
             db.Execute(QStringLiteral("UPDATE photos SET repertoire = ?"),
                        {QStringLiteral("éééééééée")});
         },
         TypeErreur::ChampTropLong},
        {"texte trop long par Update",
         [&] {
             Recordset rs = db.OpenRecordset(QStringLiteral("photos"));
             rs.AddNew();
             rs.setValue(QStringLiteral("repertoire"), QStringLiteral("ŒŒŒŒŒŒŒŒŒ"));
             rs.Update();
         },
         TypeErreur::ChampTropLong},
    };
    for (const auto &c : cas) {
        // Cases delete or add rows, so each one starts again from 'a' and 'b'. AUTOINCREMENT does
        // not reuse numbers, hence the new rows no longer have compteur 1 and 2; the "clé en
        // double" case sets both rows to 1, and whichever comes second collides.
        db.Execute(QStringLiteral("DELETE FROM photos"));
        db.Execute(QStringLiteral("INSERT INTO photos (repertoire, fichier, lieu) "
                                  "VALUES ('c1', 'a', 'Paris'), ('c1', 'b', 'Lyon')"));
        EXPECT_EQ(genre(c.faire), c.attendu) << c.nom;
    }
    // The last case is a refused AddNew on a table just refilled, so the count must still be the
    // two rows of the refill.
    EXPECT_EQ(lignes(chemin), 2) << "the text too long was not written";

    // Windows-1252 characters are counted, not UTF-16 units: 8 characters fit TEXT(8), the
    // one outside the code page counting one (it is written as one "?" there).
    const QString huit = QStringLiteral("1234567") + QString::fromUtf8("\xF0\x9F\x98\x80");
    // Seven digits and one surrogate pair make 7 + 2 = 9 QChar. A check on QString::size() would
    // refuse this text, which counts as 8 characters.
    ASSERT_EQ(huit.size(), 9);
    db.Execute(QStringLiteral("UPDATE photos SET repertoire = ?"), {huit});
    Recordset rs = db.OpenRecordset(QStringLiteral("photos"));
    rs.Edit();
    // The same limit seen from the recordset. An "é" takes two bytes in UTF-8, so a check that
    // counted bytes would refuse a text that fits.
    rs.setValue(QStringLiteral("repertoire"), QStringLiteral("éééééééé"));
    rs.Update();
    EXPECT_EQ(rs.Fields(QStringLiteral("repertoire")).toString(), QStringLiteral("éééééééé"));
}

TEST_F(DaoErreurs, TaillesAppliqueesApresChangementDeSchema) {
    Database db(chemin);
    // The column is added through a connection already open, and its limit must hold at once,
    // without reopening: six letters are refused, five are accepted. The blank in "TEXT( 5)" must
    // not hide the size.
    db.Execute(QStringLiteral("ALTER TABLE photos ADD COLUMN coltemp TEXT( 5)"));
    EXPECT_EQ(genre([&] { db.Execute(QStringLiteral("UPDATE photos SET coltemp = 'abcdef'")); }),
              TypeErreur::ChampTropLong);
    db.Execute(QStringLiteral("UPDATE photos SET coltemp = 'abcde'"));
    // The checks never stand in the way of a schema change, nor go away with a rollback.
    db.Execute(QStringLiteral("ALTER TABLE photos DROP COLUMN coltemp"));
    // The rollback undoes the 'x' in lieu; the length check on repertoire has to be there still
    // for the statement that follows.
    db.BeginTrans();
    db.Execute(QStringLiteral("UPDATE photos SET lieu = 'x'"));
    db.Rollback();
    EXPECT_EQ(
        genre([&] { db.Execute(QStringLiteral("UPDATE photos SET repertoire = '123456789'")); }),
        TypeErreur::ChampTropLong);
    EXPECT_EQ(genre([&] {
                  // The first statement succeeds and the second throws. The error must come out of
                  // enTransaction with its kind unchanged, and the 'y' must be undone with it.
                  enTransaction(db, [&] {
                      db.Execute(QStringLiteral("UPDATE photos SET lieu = 'y'"));
                      db.Execute(QStringLiteral("UPDATE photos SET repertoire = '123456789'"));
                  });
              }),
              TypeErreur::ChampTropLong);
    // Fields counts from 0: compteur, repertoire, fichier, lieu, so 3 is lieu. "Paris" shows that
    // neither the 'x' rolled back nor the 'y' of the failed transaction stayed.
    EXPECT_EQ(Database(chemin).OpenRecordset(QStringLiteral("photos")).Fields(3).toString(),
              QStringLiteral("Paris"));
}

TEST_F(DaoErreurs, FichierVideOuEtrangerNEstPasUneBase) {
    struct {
        const char *nom;
        // The Access header contains NUL bytes, so it is built with an explicit length: 20 bytes,
        // then 2028 zeros, 2048 in all like the text case.
        QByteArray contenu;
    } cas[] = {
        {"vide", QByteArray()},
        {"texte", QByteArray(2048, 'x')},
        {"base Access",
         QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2028, '\0')},
    };
    for (const auto &c : cas) {
        const QString f = dir.filePath(QStringLiteral("etranger.mdb"));
        QFile sortie(f);
        // The same name serves every case; Truncate keeps bytes of the previous content from
        // trailing behind a shorter one.
        ASSERT_TRUE(sortie.open(QIODevice::WriteOnly | QIODevice::Truncate));
        sortie.write(c.contenu);
        sortie.close();
        // No statement is run: the constructor itself has to refuse the file. The empty one
        // matters because SQLite by itself takes an empty file for a new database.
        EXPECT_EQ(genre([&] { Database db(f); }), TypeErreur::PasUneBase) << c.nom;
        EXPECT_EQ(genre([&] { compacter(f, dir.filePath(QStringLiteral("tempbd.mdb"))); }),
                  TypeErreur::PasUneBase)
            << c.nom;
        QFile relu(f);
        ASSERT_TRUE(relu.open(QIODevice::ReadOnly));
        EXPECT_EQ(relu.readAll(), c.contenu) << c.nom << ": the file is left as it was";
        // The refusal must come without leaving a work file behind.
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("tempbd.mdb")))) << c.nom;
        fermerTout(f);
    }
}

TEST_F(DaoErreurs, CompactageSurLaBaseElleMeme) {
    // An album called TEMPBD (its database TEMPBD.mdb, the work file tempbd.mdb resolving to
    // it), and a marker naming tempbd.mdb itself.
    for (const QString &nom : {QStringLiteral("TEMPBD.mdb"), QStringLiteral("tempbd.mdb")}) {
        const QString base = dir.filePath(nom);
        creerBase(base, QString::fromUtf8(schema));
        // One of the two rows is deleted first, so a count of 1 afterwards shows that the
        // compacted database kept the current content.
        Database(base).Execute(QStringLiteral("DELETE FROM photos WHERE fichier = 'b'"));
        // Source and work file are one and the same here: a compaction that began by clearing its
        // work file would wipe the album.
        compacter(base, dir.filePath(QStringLiteral("tempbd.mdb")));
        EXPECT_EQ(lignes(base), 1) << nom.toStdString();
        fermerTout(base);
        // Hidden files are listed too, so a leftover of the compaction cannot go unnoticed. The
        // name compared is the one the database was created under, so its case must survive as
        // well.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral("album.mdb"), nom}))
            << nom.toStdString();
        // Without this the second pass could find TEMPBD.mdb where it wants to create tempbd.mdb.
        QFile::remove(base);
    }
}

TEST_F(DaoErreurs, UniteCdromEnLectureSeule) {
    test::Environnement env;
    const QString disque = env.ajouterLecteur(u'E', QStringLiteral("cdrom"));
    ASSERT_TRUE(QFile::copy(chemin, disque + QStringLiteral("/album.mdb")));
    // The disc's file system may let the owner write: the unit says it is a disc.
    QFile::setPermissions(disque + QStringLiteral("/album.mdb"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // One file under two names: the dao layer gets the drive-letter path, while the digest and the
    // directory listing go through the host path.
    const QString surDisque = QStringLiteral("E:\\album.mdb");
    const QByteArray avant = empreinte(disque + QStringLiteral("/album.mdb"));
    {
        Database db(surDisque);
        EXPECT_TRUE(db.lectureSeule());
        EXPECT_EQ(db.OpenRecordset(QStringLiteral("photos")).RecordCount(), 2);
        // Opened before the refused writes and shared by the AddNew, Edit and Delete cases, which
        // therefore run in sequence on the same recordset.
        Recordset rs = db.OpenRecordset(QStringLiteral("photos"));
        struct {
            const char *nom;
            std::function<void()> faire;
        } ecritures[] = {
            {"Execute", [&] { db.Execute(QStringLiteral("DELETE FROM photos")); }},
            {"ALTER TABLE",
             [&] { db.Execute(QStringLiteral("ALTER TABLE photos ADD COLUMN x INTEGER")); }},
            {"Append",
             [&] {
                 TableDef t = db.TableDefs(QStringLiteral("photos"));
                 t.Append(t.CreateField(QStringLiteral("y"), dbLong));
             }},
            {"AddNew",
             [&] {
                 rs.AddNew();
                 rs.setValue(QStringLiteral("fichier"), QStringLiteral("c"));
                 rs.Update();
             }},
            {"Edit",
             [&] {
                 rs.MoveFirst();
                 rs.Edit();
                 rs.setValue(QStringLiteral("lieu"), QStringLiteral("Nice"));
                 rs.Update();
             }},
            {"Delete",
             [&] {
                 rs.MoveFirst();
                 rs.Delete();
             }},
            {"compacter", [&] { compacter(surDisque, QStringLiteral("E:\\tempbd.mdb")); }},
            {"CompactDatabase vers le disque",
             [&] { CompactDatabase(chemin, QStringLiteral("E:\\copie.mdb")); }},
            {"creerBase", [&] { creerBase(QStringLiteral("E:\\neuve.mdb"), QStringLiteral("")); }},
        };
        for (const auto &e : ecritures) {
            // AccesChemin is wanted for every kind of write, whereas SQLite's own SQLITE_READONLY
            // is read as PermissionRefusee in test_dao_jet.cpp.
            EXPECT_EQ(genre(e.faire), TypeErreur::AccesChemin) << e.nom;
            // A refused write may leave the recordset in the middle of an AddNew or an Edit;
            // dropping that keeps it out of the next case.
            rs.CancelUpdate();
        }
        // Read from the disc into the hard disk: allowed.
        CompactDatabase(surDisque, dir.filePath(QStringLiteral("copie.mdb")));
        EXPECT_EQ(lignes(dir.filePath(QStringLiteral("copie.mdb"))), 2);
    }
    fermerTout(surDisque);
    EXPECT_EQ(empreinte(disque + QStringLiteral("/album.mdb")), avant);
    // Neither the copy, the new database and the work file asked for above, nor any side file of
    // SQLite, may have appeared on the disc.
    EXPECT_EQ(QDir(disque).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("album.mdb")});
}
