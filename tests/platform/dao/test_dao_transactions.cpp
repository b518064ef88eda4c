// Transactions of the dao layer (all or nothing, whatever ends the work) and the data control
// with values bound beside its SQL.
#include "platform/dao/dao.h"
#include "support/genre_erreur.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace album;
using namespace album::dao;

namespace {

const char *schema = R"(
CREATE TABLE photos (
    compteur INTEGER PRIMARY KEY AUTOINCREMENT,
    fichier TEXT(50) COLLATE NOCASE UNIQUE,
    lieu TEXT(50) COLLATE NOCASE,
    personnages TEXT(255) COLLATE NOCASE
);
INSERT INTO photos (fichier, lieu, personnages) VALUES ('a', 'Paris', 'Jean');
INSERT INTO photos (fichier, lieu, personnages) VALUES ('b', 'Lyon', 'Marie');
)";

class DaoTransactions : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        chemin = dir.filePath(QStringLiteral("album.mdb"));
        creerBase(chemin, QString::fromUtf8(schema));
    }

    // The table as one text: "a:Paris b:Lyon".
    QString contenu() {
        Recordset rs = Database(chemin).OpenRecordset(
            QStringLiteral("SELECT fichier, lieu FROM photos ORDER BY fichier"));
        QStringList l;
        for (; !rs.Eof(); rs.MoveNext())
            l << rs.Fields(0).toString() + u':' + rs.Fields(1).toString();
        return l.join(u' ');
    }

    // Writes of every kind: Recordset AddNew, Edit, Delete and Execute.
    static void ecrireDeTout(Database &db) {
        Recordset rs = db.OpenRecordset(QStringLiteral("photos"));
        rs.AddNew();
        rs.setValue(QStringLiteral("fichier"), QStringLiteral("c"));
        rs.setValue(QStringLiteral("lieu"), QStringLiteral("Nantes"));
        rs.Update();
        rs.Edit();
        rs.setValue(QStringLiteral("lieu"), QStringLiteral("Brest"));
        rs.Update();
        rs.MoveNext();
        rs.Delete();
        db.Execute(QStringLiteral("UPDATE photos SET lieu = ? WHERE fichier = 'c'"),
                   {QStringLiteral("Rennes")});
    }

    QTemporaryDir dir;
    QString chemin;
};

} // namespace

TEST_F(DaoTransactions, ToutOuRienQuelleQueSoitLException) {
    const QString avant = contenu();
    struct {
        const char *nom;
        std::function<void()> lancer;
    } cas[] = {
        {"Erreur", [] { throw Erreur(TypeErreur::DisquePlein, QStringLiteral("essai")); }},
        {"std::runtime_error", [] { throw std::runtime_error("essai"); }},
        {"std::bad_alloc", [] { throw std::bad_alloc(); }},
        {"un entier", [] { throw 42; }},
    };
    for (const auto &c : cas) {
        Database db(chemin);
        bool attrape = false;
        try {
            enTransaction(db, [&] {
                ecrireDeTout(db);
                c.lancer();
            });
        } catch (...) {
            attrape = true;
        }
        EXPECT_TRUE(attrape) << c.nom;
        EXPECT_EQ(contenu(), avant) << c.nom;
        EXPECT_EQ(db.niveauTransaction(), 0) << c.nom;

        // The same with the scope guard left by the exception.
        try {
            Transaction t(db);
            ecrireDeTout(db);
            c.lancer();
            t.CommitTrans();
        } catch (...) {
        }
        EXPECT_EQ(contenu(), avant) << c.nom;
    }

    Database db(chemin);
    {
        Transaction t(db);
        ecrireDeTout(db);
    } // left without CommitTrans: rolled back
    EXPECT_EQ(contenu(), avant);
    enTransaction(db, [&] { ecrireDeTout(db); });
    EXPECT_EQ(contenu(), QStringLiteral("a:Brest c:Rennes"));
}

TEST_F(DaoTransactions, CommeLEspaceDeTravailDeDao) {
    Database db(chemin);
    Database autre(chemin); // same file, same connection: same transaction
    db.BeginTrans();
    autre.Execute(QStringLiteral("UPDATE photos SET lieu = 'Nice' WHERE fichier = 'a'"));
    db.BeginTrans();
    db.Execute(QStringLiteral("DELETE FROM photos"));
    EXPECT_EQ(autre.niveauTransaction(), 2);
    db.Rollback(); // the inner level only
    EXPECT_EQ(contenu(), QStringLiteral("a:Nice b:Lyon"));
    db.CommitTrans();
    EXPECT_EQ(db.niveauTransaction(), 0);
    fermerTout(chemin);
    EXPECT_EQ(contenu(), QStringLiteral("a:Nice b:Lyon")) << "written to the file";

    EXPECT_EQ(genre([&] { db.CommitTrans(); }), TypeErreur::BaseDeDonnees);
    EXPECT_EQ(genre([&] { db.Rollback(); }), TypeErreur::BaseDeDonnees);

    // A connection closed in the middle (a file about to be copied) ends the transaction.
    {
        Transaction t(db);
        db.Execute(QStringLiteral("DELETE FROM photos"));
        fermerTout(chemin);
        EXPECT_EQ(genre([&] { t.CommitTrans(); }), TypeErreur::BaseDeDonnees);
    }
    EXPECT_EQ(contenu(), QStringLiteral("a:Nice b:Lyon"));

    // An inner guard rolls back its own level only.
    db.BeginTrans();
    db.Execute(QStringLiteral("UPDATE photos SET lieu = 'Metz' WHERE fichier = 'b'"));
    try {
        enTransaction(db, [&] {
            db.Execute(QStringLiteral("DELETE FROM photos"));
            throw std::logic_error("essai");
        });
    } catch (const std::logic_error &) {
    }
    db.CommitTrans();
    EXPECT_EQ(contenu(), QStringLiteral("a:Nice b:Metz"));
}

TEST_F(DaoTransactions, ControleLieARechercheLitterale) {
    const QString ile = QStringLiteral("l'Ïle % _ *");
    {
        Database db(chemin);
        // Texts that any wildcard of the name would also take.
        for (const QString &lieu :
             {ile, QStringLiteral("l'Ïle X Y Z"), QStringLiteral("L'ÏLE ab c d"),
              QStringLiteral("l'ïle % _ *x")}) {
            Recordset rs = db.OpenRecordset(QStringLiteral("photos"));
            rs.AddNew();
            rs.setValue(QStringLiteral("fichier"), lieu + QStringLiteral(".jpg"));
            rs.setValue(QStringLiteral("lieu"), lieu);
            rs.setValue(QStringLiteral("personnages"), QStringLiteral("Jean,") + lieu + u',');
            rs.Update();
        }
    }
    Data d;
    d.DatabaseName = chemin;
    d.setRecordSource(QStringLiteral("SELECT * FROM photos WHERE [lieu] = ? ORDER BY [fichier]"),
                      {ile});
    d.Refresh();
    ASSERT_EQ(d.Recordset().RecordCount(), 1);
    EXPECT_EQ(d.Recordset().Fields(QStringLiteral("lieu")).toString(), ile);

    // Contained in the persons list, as the viewer's search asks, taken literally.
    d.setRecordSource(QStringLiteral("SELECT * FROM photos WHERE [personnages] LIKE ? "
                                     "ORDER BY [fichier]"),
                      {u'%' + jet::motifLitteral(QStringLiteral("L'ÏLE % _ *,")) + u'%'});
    d.Refresh();
    dao::Recordset &rs = d.Recordset();
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Fields(QStringLiteral("lieu")).toString(), ile);
    rs.FindFirst({{QStringLiteral("lieu"), ile}});
    EXPECT_FALSE(rs.NoMatch());
    rs.Edit(); // a bound source on one table stays updatable
    rs.setValue(QStringLiteral("personnages"), QStringLiteral("Jean"));
    rs.Update();

    // The values belong to their text: another text assigned alone runs without them.
    d.RecordSource = QStringLiteral("SELECT * FROM photos");
    EXPECT_TRUE(d.valeursSource().isEmpty());
    d.Refresh();
    EXPECT_EQ(d.Recordset().RecordCount(), 6);
    d.RecordSource = QStringLiteral("SELECT * FROM photos WHERE [lieu] = ?");
    EXPECT_EQ(genre([&] { d.Refresh(); }), TypeErreur::BaseDeDonnees) << "a value is missing";
}

// A statement prepared once and run for many rows: each run writes with the checks of Execute,
// a recordset opened before still reads the rows of its opening, the transaction takes all or
// nothing, and a closing of the connection in between does not break it.
TEST_F(DaoTransactions, CommandePrepareeEcritChaqueFoisAvecLesControles) {
    Database db(chemin);
    Recordset avant = db.OpenRecordset(QStringLiteral("SELECT fichier, lieu FROM photos"));
    {
        Transaction t(db);
        Commande c =
            db.Preparer(QStringLiteral("UPDATE [photos] SET [lieu] = ? WHERE fichier = ?"));
        EXPECT_EQ(c.Execute({QStringLiteral("Brest"), QStringLiteral("a")}), 1);
        EXPECT_EQ(c.Execute({QStringLiteral("Nice"), QStringLiteral("b")}), 1);
        EXPECT_EQ(c.Execute({QStringLiteral("Nice"), QStringLiteral("zz")}), 0);
        EXPECT_EQ(genre([&] {
                      c.Execute({QString(51, u'x'), QStringLiteral("a")});
                  }),
                  TypeErreur::ChampTropLong);
        EXPECT_EQ(genre([&] { c.Execute({QStringLiteral("Nice")}); }), TypeErreur::BaseDeDonnees)
            << "a value is missing";
        EXPECT_EQ(contenu(), QStringLiteral("a:Brest b:Nice"));
        // Left without CommitTrans: rolled back.
    }
    EXPECT_EQ(contenu(), QStringLiteral("a:Paris b:Lyon"));
    EXPECT_EQ(avant.Fields(1).toString(), QStringLiteral("Paris"));

    Commande c = db.Preparer(QStringLiteral("UPDATE photos SET lieu = ? WHERE fichier = 'a'"));
    fermerTout(chemin);
    EXPECT_EQ(c.Execute({QStringLiteral("Quimper")}), 1);
    EXPECT_EQ(contenu(), QStringLiteral("a:Quimper b:Lyon"));

    EXPECT_EQ(genre([&] { db.Preparer(QStringLiteral("UPDATE photos SET inconnu = 1")); }),
              TypeErreur::ElementIntrouvable);
    EXPECT_EQ(genre([&] { db.Preparer(QStringLiteral("DROP TABLE photos")); }),
              TypeErreur::BaseDeDonnees);
    EXPECT_EQ(genre([] { Commande().Execute(); }), TypeErreur::BaseDeDonnees);
}

// Many writes in one transaction: the size checks hold on every one, after a rollback to a
// savepoint taken before they were made and after a schema change of the same transaction;
// rows written by AddNew with other fields each time keep exactly the fields given.
TEST_F(DaoTransactions, LesControlesTiennentToutAuLongDUneTransaction) {
    // A connection of its own: its checks are made by the first write below.
    fermerTout(chemin);
    Database db(chemin);
    db.BeginTrans();
    db.BeginTrans();
    db.Execute(QStringLiteral("UPDATE photos SET lieu = 'Brest' WHERE fichier = 'a'"));
    db.Rollback();
    EXPECT_EQ(genre([&] {
                  db.Execute(QStringLiteral("UPDATE photos SET lieu = ? WHERE fichier = 'a'"),
                             {QString(51, u'x')});
              }),
              TypeErreur::ChampTropLong);
    db.Execute(QStringLiteral("ALTER TABLE photos ADD COLUMN pays TEXT(5)"));
    EXPECT_EQ(genre([&] {
                  db.Execute(QStringLiteral("UPDATE photos SET pays = ? WHERE fichier = 'b'"),
                             {QStringLiteral("Allemagne")});
              }),
              TypeErreur::ChampTropLong);
    Recordset rs = db.OpenRecordset(QStringLiteral("photos"));
    for (int i = 0; i < 3; ++i) {
        rs.AddNew();
        rs.setValue(QStringLiteral("fichier"), QStringLiteral("n%1").arg(i));
        rs.setValue(i == 1 ? QStringLiteral("PERSONNAGES") : QStringLiteral("lieu"),
                    QStringLiteral("v%1").arg(i));
        rs.Update();
    }
    rs.AddNew();
    rs.setValue(QStringLiteral("fichier"), QStringLiteral("n3"));
    rs.setValue(QStringLiteral("lieu"), QString(51, u'x'));
    EXPECT_EQ(genre([&] { rs.Update(); }), TypeErreur::ChampTropLong);
    db.CommitTrans();
    Recordset lu = db.OpenRecordset(
        QStringLiteral("SELECT fichier, lieu, personnages FROM photos WHERE compteur > 2 "
                       "ORDER BY fichier"));
    QStringList l;
    for (; !lu.Eof(); lu.MoveNext())
        l << lu.Fields(0).toString() + u':' + lu.Fields(1).toString() + u':' +
                 lu.Fields(2).toString();
    EXPECT_EQ(l.join(u' '), QStringLiteral("n0:v0: n1::v1 n2:v2:"));
    EXPECT_EQ(contenu(), QStringLiteral("a:Paris b:Lyon n0:v0 n1: n2:v2"));
}
