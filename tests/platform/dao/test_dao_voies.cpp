// The two roads of a recordset: rows read at their first need with look-ups run as SQL, and rows
// read at the opening with look-ups scanning them. Every kind of recordset, in every state the
// system leaves one, must give the same answers, cursor and bookmarks on both.
#include "platform/dao/dao.h"
#include "support/genre_erreur.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <functional>

using namespace album;
using namespace album::dao;

namespace {

// One row holds a blob in `personnages`: the scan reads it as the text "marie".
const char *schema = R"(
CREATE TABLE photos (
    compteur INTEGER PRIMARY KEY AUTOINCREMENT,
    repertoire TEXT(8) COLLATE NOCASE,
    fichier TEXT(50) COLLATE NOCASE UNIQUE,
    lieu TEXT(50) COLLATE NOCASE,
    personnages TEXT(255) COLLATE NOCASE,
    annee SMALLINT,
    color BOOLEAN NOT NULL DEFAULT 0
);
CREATE INDEX photos_lieu ON photos (lieu);
INSERT INTO photos VALUES (1, 'classe01', 'a.jpg', 'Paris', 'Élodie', 1950, 1);
INSERT INTO photos VALUES (2, 'classe01', 'b.jpg', 'PARIS', NULL, 1960, 0);
INSERT INTO photos VALUES (3, 'classe02', 'c.jpg', 'Lyon', '', 1960, 0);
INSERT INTO photos VALUES (4, 'classe02', 'église.jpg', 'église', NULL, 1970, 1);
INSERT INTO photos VALUES (5, 'classe02', 'eglise.jpg', 'eglise', 'Jean', 1970, 0);
INSERT INTO photos VALUES (6, 'classe03', 'D.JPG', 'paris', 'Jean', 1980, 0);
INSERT INTO photos VALUES (7, 'classe03', 'e.jpg', 'Œuvre', 'Marie', 1990, 1);
INSERT INTO photos VALUES (8, 'classe03', 'f.jpg', NULL, 'Marie', 1990, 0);
INSERT INTO photos VALUES (9, 'classe01', 'g.jpg', 'Nice', X'6D61726965', 2000, 0);
INSERT INTO photos VALUES (10, 'classe01', 'h.jpg', 'Lyon', 'Jean', 2000, 1);
)";

struct Genre {
    const char *nom;
    QString source;
    QVariantList valeurs;
};

using Criteres = Recordset::Criteres;

struct Critere {
    const char *nom;
    Criteres criteres;
    bool sql; // answered by SQL on a table read for the first time
};

QString texte(const QVariant &v) {
    return QString::fromLatin1(v.typeName() ? v.typeName() : "null") + u':' + v.toString();
}

QString ligne(const Recordset &rs) {
    QStringList l;
    for (int i = 0; i < rs.champs().size(); ++i)
        l << texte(rs.Fields(i));
    return l.join(u'|');
}

// What a user of the recordset sees after a look-up: the row found, BOF/EOF, the bookmark taken
// back after a move, the next row, every match in order, the count.
QStringList parcours(Recordset &rs, const Criteres &c) {
    QStringList t;
    auto noter = [&](const char *quoi, const std::function<void()> &f) {
        const TypeErreur g = genre(f);
        if (g != TypeErreur::Autre)
            t << QStringLiteral("%1: erreur %2").arg(QLatin1String(quoi)).arg(int(g));
    };
    noter("FindFirst", [&] {
        rs.FindFirst(c);
        t << (rs.NoMatch() ? QStringLiteral("NoMatch") : ligne(rs));
    });
    noter("Bof/Eof", [&] { t << QStringLiteral("%1 %2").arg(rs.Bof()).arg(rs.Eof()); });
    noter("Bookmark", [&] {
        const QByteArray b = rs.Bookmark();
        rs.MoveFirst();
        rs.setBookmark(b);
        t << QStringLiteral("signet ") + ligne(rs);
    });
    noter("MoveNext", [&] {
        rs.MoveNext();
        t << (rs.Eof() ? QStringLiteral("EOF") : ligne(rs));
    });
    noter("FindNext", [&] {
        for (rs.FindFirst(c); !rs.NoMatch(); rs.FindNext(c))
            t << QStringLiteral("suivant ") + ligne(rs);
    });
    t << QStringLiteral("RecordCount %1").arg(rs.RecordCount());
    return t;
}

// The states in which the system searches a recordset. `n` names the rows each call adds.
using Etat = std::function<Recordset(Database &, const Genre &, int n)>;

Recordset ouvrir(Database &db, const Genre &g) {
    return db.OpenRecordset(g.source, g.valeurs);
}

void ecrireAilleurs(Database &db, int n) {
    db.Execute(QStringLiteral("INSERT INTO photos (fichier, lieu, repertoire) "
                              "VALUES (?, 'Paris', 'classe01')"),
               {QStringLiteral("ailleurs%1.jpg").arg(n)});
    db.Execute(QStringLiteral("UPDATE photos SET lieu = ? WHERE fichier = 'c.jpg'"),
               {n % 2 ? QStringLiteral("Paris") : QStringLiteral("Lyon")});
    db.Execute(QStringLiteral("DELETE FROM photos WHERE fichier = ?"),
               {QStringLiteral("ailleurs%1.jpg").arg(n - 1)});
}

const std::pair<const char *, Etat> etats[] = {
    {"lu pour la première fois", [](Database &db, const Genre &g, int) { return ouvrir(db, g); }},
    {"après AddNew",
     [](Database &db, const Genre &g, int n) {
         Recordset rs = ouvrir(db, g);
         genre([&] {
             rs.AddNew();
             rs.setValue(QStringLiteral("fichier"), QStringLiteral("ajout%1.jpg").arg(n));
             rs.setValue(QStringLiteral("lieu"), QStringLiteral("paris"));
             rs.setValue(QStringLiteral("repertoire"), QStringLiteral("CLASSE01"));
             rs.Update();
         });
         return rs;
     }},
    // Rows added before the rows are read go last, in their order, whatever is written next.
    {"après deux AddNew puis une écriture ailleurs",
     [](Database &db, const Genre &g, int n) {
         Recordset rs = ouvrir(db, g);
         genre([&] {
             for (const char *lieu : {"Lyon", "paris"}) {
                 rs.AddNew();
                 rs.setValue(QStringLiteral("fichier"),
                             QStringLiteral("%1%2.jpg").arg(QLatin1String(lieu)).arg(n));
                 rs.setValue(QStringLiteral("lieu"), QLatin1String(lieu));
                 rs.Update();
             }
         });
         ecrireAilleurs(db, n);
         return rs;
     }},
    {"après Edit",
     [](Database &db, const Genre &g, int n) {
         Recordset rs = ouvrir(db, g);
         genre([&] {
             rs.MoveLast();
             rs.Edit();
             rs.setValue(QStringLiteral("lieu"),
                         n % 2 ? QStringLiteral("Lyon") : QStringLiteral("PARIS"));
             rs.Update();
         });
         return rs;
     }},
    {"après Delete",
     [](Database &db, const Genre &g, int) {
         Recordset rs = ouvrir(db, g);
         genre([&] {
             rs.MoveFirst();
             rs.MoveNext();
             rs.Delete();
         });
         return rs;
     }},
    {"écrit ailleurs après l'ouverture",
     [](Database &db, const Genre &g, int n) {
         Recordset rs = ouvrir(db, g);
         ecrireAilleurs(db, n);
         return rs;
     }},
    {"ouvert après des écritures",
     [](Database &db, const Genre &g, int n) {
         ecrireAilleurs(db, n);
         return ouvrir(db, g);
     }},
};

class DaoVoies : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        modele = dir.filePath(QStringLiteral("modele.mdb"));
        creerBase(modele, QString::fromUtf8(schema));
    }
    void TearDown() override { essai::voieRapide(true); }

    QString copie(const QString &nom) {
        const QString c = dir.filePath(nom);
        QFile::remove(c);
        EXPECT_TRUE(QFile::copy(modele, c));
        return c;
    }

    QTemporaryDir dir;
    QString modele;
};

} // namespace

TEST_F(DaoVoies, LaVoieRapideDonneLesReponsesDuParcours) {
    const Genre genres[] = {
        {"table", QStringLiteral("photos"), {}},
        {"requête sans ORDER BY", QStringLiteral("SELECT * FROM photos WHERE annee >= ?"), {1900}},
        {"requête avec ORDER BY", QStringLiteral("SELECT * FROM photos ORDER BY lieu"), {}},
        {"colonnes choisies, ORDER BY décroissant",
         QStringLiteral("SELECT fichier, lieu, personnages, repertoire FROM photos "
                        "WHERE lieu LIKE '*i*' OR lieu IS NULL ORDER BY annee DESC, fichier"),
         {}},
        {"requête non modifiable",
         QStringLiteral("SELECT DISTINCT lieu, personnages FROM photos"),
         {}},
    };
    const QString f = QStringLiteral("fichier"), l = QStringLiteral("lieu"),
                  p = QStringLiteral("personnages"), r = QStringLiteral("repertoire");
    const Critere criteres[] = {
        {"nom unique, autre casse", {{f, QStringLiteral("B.JPG")}}, true},
        {"nom absent", {{f, QStringLiteral("zzz.jpg")}}, true},
        {"lieu de plusieurs lignes", {{l, QStringLiteral("paris")}}, true},
        {"lieu, accent distinct", {{l, QStringLiteral("eglise")}}, true},
        {"lieu accentué", {{l, QStringLiteral("ÉGLISE")}}, true},
        {"ligature", {{l, QStringLiteral("œuvre")}}, true},
        {"lieu NULL", {{l, QVariant()}}, true},
        {"texte vide", {{p, QString()}}, false},
        {"blob lu comme texte", {{p, QStringLiteral("MARIE")}}, false},
        {"deux critères", {{f, QStringLiteral("c.jpg")}, {r, QStringLiteral("CLASSE02")}}, true},
        {"deux critères, l'un faux",
         {{f, QStringLiteral("c.jpg")}, {r, QStringLiteral("classe01")}},
         true},
        {"deux critères, blob ailleurs",
         {{l, QStringLiteral("lyon")}, {p, QStringLiteral("jean")}},
         true},
        {"deux critères sur le blob",
         {{l, QStringLiteral("nice")}, {p, QStringLiteral("marie")}},
         false},
        {"nombre", {{QStringLiteral("annee"), 1960}}, false},
        {"nombre en texte", {{QStringLiteral("annee"), QStringLiteral("1960")}}, false},
        {"booléen", {{QStringLiteral("color"), true}}, false},
    };

    int n = 0;
    for (const Genre &g : genres) {
        Database rapide(copie(QStringLiteral("rapide.mdb")));
        Database lente(copie(QStringLiteral("lente.mdb")));
        // Thousands of small commits: the disk's flushes are not what is compared here.
        rapide.Execute(QStringLiteral("PRAGMA synchronous=OFF"));
        lente.Execute(QStringLiteral("PRAGMA synchronous=OFF"));
        for (const auto &[nomEtat, etat] : etats) {
            for (const Critere &c : criteres) {
                ++n;
                const int avant = essai::reponsesSql();
                essai::voieRapide(true);
                QStringList vu;
                const TypeErreur e1 = genre([&] {
                    Recordset rs = etat(rapide, g, n);
                    vu = parcours(rs, c.criteres);
                });
                const bool parSql = essai::reponsesSql() > avant;
                essai::voieRapide(false);
                QStringList attendu;
                const TypeErreur e2 = genre([&] {
                    Recordset rs = etat(lente, g, n);
                    attendu = parcours(rs, c.criteres);
                });
                EXPECT_EQ(e1, e2) << g.nom << " / " << nomEtat << " / " << c.nom;
                EXPECT_EQ(vu, attendu) << g.nom << " / " << nomEtat << " / " << c.nom;
                if (QLatin1String(g.nom) == QLatin1String("table") &&
                    QLatin1String(nomEtat) == QLatin1String("lu pour la première fois")) {
                    EXPECT_EQ(parSql, c.sql) << c.nom;
                }
            }
        }
    }
}

// A snapshot not read yet still gives the rows of its opening, whatever changes the file next
// through the layer: another Database's write, a rollback, a closing, a schema change.
TEST_F(DaoVoies, LesLignesSontCellesDeLOuverture) {
    const QString chemin = copie(QStringLiteral("album.mdb"));
    Database db(chemin);
    Database autre(chemin);
    Recordset avantSuppression = db.OpenRecordset(QStringLiteral("photos"));
    autre.Execute(QStringLiteral("DELETE FROM photos WHERE fichier <> 'a.jpg'"));
    EXPECT_EQ(avantSuppression.RecordCount(), 10);
    avantSuppression.FindFirst({{QStringLiteral("fichier"), QStringLiteral("h.jpg")}});
    EXPECT_FALSE(avantSuppression.NoMatch());

    db.BeginTrans();
    db.Execute(QStringLiteral("INSERT INTO photos (fichier) VALUES ('t.jpg')"));
    Recordset dansTransaction = db.OpenRecordset(QStringLiteral("SELECT * FROM photos"));
    db.Rollback();
    EXPECT_EQ(dansTransaction.RecordCount(), 2);
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("photos")).RecordCount(), 1);

    Recordset avantFermeture = db.OpenRecordset(QStringLiteral("photos"));
    Recordset avantAjout = db.OpenRecordset(QStringLiteral("photos"));
    fermerTout(chemin);
    autre.Execute(QStringLiteral("INSERT INTO photos (fichier) VALUES ('u.jpg')"));
    EXPECT_EQ(avantFermeture.RecordCount(), 1);
    autre.Execute(QStringLiteral("ALTER TABLE photos ADD COLUMN note TEXT(5)"));
    EXPECT_EQ(avantAjout.champs().size(), 7);
    EXPECT_EQ(avantAjout.RecordCount(), 1);
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("photos")).champs().size(), 8);
}

// Rows added through a table's recordset before its rows are needed: the rows are not read for
// the writes, yet the recordset holds the rows of its opening, then the added ones as stored
// (counter, defaults), in their order, whatever is written or rolled back afterwards.
TEST_F(DaoVoies, AjoutsAvantLaLecture) {
    const QString chemin = copie(QStringLiteral("album.mdb"));
    Database db(chemin);
    Database autre(chemin);
    db.BeginTrans();
    Recordset rs = db.OpenRecordset(QStringLiteral("photos"));
    for (const char *nom : {"z.jpg", "y.jpg", "x.jpg"}) {
        rs.AddNew();
        rs.setValue(QStringLiteral("fichier"), QLatin1String(nom));
        rs.Update();
    }
    EXPECT_EQ(rs.Fields(QStringLiteral("fichier")).toString(), QStringLiteral("a.jpg"));
    autre.Execute(QStringLiteral("DELETE FROM photos WHERE fichier IN ('a.jpg', 'y.jpg')"));
    db.Rollback();
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("photos")).RecordCount(), 10);
    ASSERT_EQ(rs.RecordCount(), 13);
    rs.MoveLast();
    QStringList fin;
    for (int i = 0; i < 3; ++i, rs.MovePrevious())
        fin.prepend(QStringLiteral("%1 %2 %3")
                        .arg(rs.Fields(QStringLiteral("compteur")).toInt())
                        .arg(rs.Fields(QStringLiteral("fichier")).toString())
                        .arg(int(rs.Fields(QStringLiteral("color")).toBool())));
    EXPECT_EQ(fin, (QStringList{QStringLiteral("11 z.jpg 0"), QStringLiteral("12 y.jpg 0"),
                                QStringLiteral("13 x.jpg 0")}));
    rs.FindFirst({{QStringLiteral("fichier"), QStringLiteral("y.jpg")}});
    EXPECT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.AbsolutePosition(), 11);
}

// A look-up answered by SQL is the current row for everything that follows: its fields, Edit
// and Update, Delete, a copy of the recordset; bookmarks name rows of one recordset only.
TEST_F(DaoVoies, LigneTrouveeParSqlEtSignets) {
    const QString chemin = copie(QStringLiteral("album.mdb"));
    Data d;
    d.DatabaseName = chemin;
    d.RecordSource = QStringLiteral("photos");
    d.Refresh();
    const int avant = essai::reponsesSql();
    d.Recordset().FindFirst({{QStringLiteral("fichier"), QStringLiteral("E.JPG")}});
    ASSERT_EQ(essai::reponsesSql(), avant + 1);
    EXPECT_EQ(d.Recordset().Fields(QStringLiteral("lieu")).toString(), QStringLiteral("Œuvre"));
    d.Recordset().Edit();
    d.Recordset().setValue(QStringLiteral("lieu"), QStringLiteral("Nice"));
    d.Recordset().Update();
    const QByteArray signet = d.Recordset().Bookmark();
    d.Recordset().MoveFirst();
    d.Recordset().setBookmark(signet);
    EXPECT_EQ(d.Recordset().Fields(QStringLiteral("fichier")).toString(), QStringLiteral("e.jpg"));
    EXPECT_EQ(d.Recordset().Fields(QStringLiteral("lieu")).toString(), QStringLiteral("Nice"));
    d.Recordset().MoveNext();
    EXPECT_EQ(d.Recordset().Fields(QStringLiteral("fichier")).toString(), QStringLiteral("f.jpg"));

    Recordset copie = d.Recordset();
    copie.setBookmark(copie.Bookmark());
    EXPECT_EQ(genre([&] { copie.setBookmark(signet); }), TypeErreur::BaseDeDonnees)
        << "a bookmark of another recordset";
    d.Recordset().setBookmark(signet);
    d.Recordset().Delete();
    EXPECT_EQ(genre([&] { d.Recordset().setBookmark(signet); }),
              TypeErreur::EnregistrementSupprime);
    EXPECT_EQ(genre([&] { d.Recordset().Bookmark(); }), TypeErreur::PasEnregistrementCourant);
    EXPECT_EQ(d.Recordset().RecordCount(), 9);
    EXPECT_EQ(copie.RecordCount(), 10);
    EXPECT_EQ(copie.Fields(QStringLiteral("fichier")).toString(), QStringLiteral("f.jpg"));
    d.Refresh();
    EXPECT_EQ(genre([&] { d.Recordset().setBookmark(signet); }), TypeErreur::BaseDeDonnees)
        << "a bookmark of the snapshot before Refresh";
    d.Recordset().FindFirst({{QStringLiteral("lieu"), QStringLiteral("nice")}});
    EXPECT_EQ(d.Recordset().Fields(QStringLiteral("fichier")).toString(), QStringLiteral("g.jpg"));
}

// A reading that fails once the table is gone (another program dropped it) fails at every use
// of that recordset, and a write through the layer is not held up by it.
TEST_F(DaoVoies, LectureImpossibleGardeeParLeRecordset) {
    const QString chemin = copie(QStringLiteral("album.mdb"));
    Database db(chemin);
    db.Execute(QStringLiteral("CREATE TABLE notes (texte TEXT(20))"));
    Recordset rs = db.OpenRecordset(QStringLiteral("notes"));
    sqlite3 *ailleurs = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(chemin).constData(), &ailleurs), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(ailleurs, "DROP TABLE notes", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(ailleurs);
    db.Execute(QStringLiteral("DELETE FROM photos WHERE fichier = 'a.jpg'"));
    EXPECT_EQ(db.RecordsAffected(), 1);
    EXPECT_EQ(genre([&] { rs.RecordCount(); }), TypeErreur::ElementIntrouvable);
    EXPECT_EQ(genre([&] { rs.MoveFirst(); }), TypeErreur::ElementIntrouvable);
}

// Another window (another instance of the program) compacts the album: a compacted copy then
// renamed over the database, under this program's open connection. What that window wrote is
// seen here, and a write here goes to the new file: never "Permission refusée". (The other
// window's change leaves the indexes alone: its plain connection has not the layer's collation.)
namespace {
void compacterAilleurs(const QString &chemin, const char *avant) {
    sqlite3 *ailleurs = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(chemin).constData(), &ailleurs), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(ailleurs, avant, nullptr, nullptr, nullptr), SQLITE_OK);
    const QString travail = chemin + QStringLiteral(".compactage");
    const QByteArray vacuum = "VACUUM INTO '" + QFile::encodeName(travail) + "'";
    ASSERT_EQ(sqlite3_exec(ailleurs, vacuum.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(ailleurs);
    ASSERT_EQ(
        std::rename(QFile::encodeName(travail).constData(), QFile::encodeName(chemin).constData()),
        0);
}

QVariant annee(Database &db, const char *fichier) {
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT annee FROM photos WHERE fichier = '") +
                                    QLatin1String(fichier) + u'\'');
    return rs.Fields(QStringLiteral("annee"));
}
} // namespace

TEST_F(DaoVoies, AlbumCompacteParUneAutreFenetre) {
    const QString chemin = copie(QStringLiteral("album.mdb"));
    Database db(chemin);
    EXPECT_EQ(annee(db, "a.jpg").toInt(), 1950);
    compacterAilleurs(chemin, "UPDATE photos SET annee = 1900 WHERE compteur = 1");
    EXPECT_EQ(annee(db, "a.jpg").toInt(), 1900) << "what the other window did is seen";
    db.Execute(QStringLiteral("DELETE FROM photos WHERE fichier = 'b.jpg'"));
    EXPECT_EQ(db.RecordsAffected(), 1);
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("photos")).RecordCount(), 9);

    // Within a transaction the connection cannot be changed under it: the user is told the
    // album was changed by another window; once the transaction is given up, it is reopened.
    db.BeginTrans();
    compacterAilleurs(chemin, "UPDATE photos SET annee = 1901 WHERE compteur = 3");
    try {
        db.Execute(QStringLiteral("DELETE FROM photos WHERE fichier = 'd.jpg'"));
        ADD_FAILURE() << "a write on the replaced file";
    } catch (const Erreur &e) {
        EXPECT_EQ(e.type(), TypeErreur::AlbumModifie);
        EXPECT_EQ(e.description(), QStringLiteral("L'album a été modifié par une autre fenêtre"));
    }
    db.Rollback();
    db.Execute(QStringLiteral("DELETE FROM photos WHERE fichier = 'd.jpg'"));
    EXPECT_EQ(db.RecordsAffected(), 1);
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("photos")).RecordCount(), 8);
    EXPECT_EQ(annee(db, "c.jpg").toInt(), 1901);
}
