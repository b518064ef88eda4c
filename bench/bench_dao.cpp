// bench_dao: what the user waits on in the album database, over 50,000 `photos` rows made from
// the photo template: opening the data control on `photos`, reading all of it, FindFirst of a
// photo name, the DISTINCT list of places, and the recovery's writes (AddNew, 12 fields, Update;
// or Execute of one bound INSERT) in one transaction or one by one. The reads are shown beside
// the sqlite3 command-line tool running the same SQL on the same file (its process start and
// its printing of every row counted: not the same work, as the rows' notes say). The writes are
// compared with SQLite's C API in this process: one statement prepared once, its 12 values
// bound for each row, on a copy of the same file, with SQLite's own NOCASE (ours registers the
// Jet comparison, and checks every text's size and every value's type). Rows written one by
// one: 50 (a commit, so a flush to the disk, each: more would take minutes).
// Usage: bench_dao [rows]   (needs the templates of <build>/data and `sqlite3` on the PATH)

#include "banc.h"

#include "platform/dao/dao.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

using namespace album;
using namespace album::banc;

namespace {

// Seven runs, none untimed (the reads' snapshot is warm from the template's filling).
constexpr Serie serie{7, false};
// Rows written in one transaction and one by one.
constexpr int lignesTransaction = 3000, lignesUneParUne = 50;

// The recovery's writes: `lignes` photo rows through AddNew, 12 fields and Update, in one
// transaction or each on its own (a commit, so a flush to the disk, per row).
void ecrireLignes(dao::Database &db, bool transaction, int lignes, int &numero) {
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("photos"));
    const auto une = [&] {
        const int i = ++numero;
        rs.AddNew();
        rs.setValue(QStringLiteral("repertoire"), QStringLiteral("classe%1").arg(i % 40));
        rs.setValue(QStringLiteral("fichier"), QStringLiteral("ecrite%1").arg(i));
        rs.setValue(QStringLiteral("annee"), 1950 + i % 70);
        rs.setValue(QStringLiteral("lieu"), QStringLiteral("Lieu %1").arg(i % 200));
        rs.setValue(QStringLiteral("evenement"), QStringLiteral("Evenement %1").arg(i % 500));
        rs.setValue(QStringLiteral("personnages"), QStringLiteral("Jean,Marie"));
        rs.setValue(QStringLiteral("pixels"), QStringLiteral("1600x1200"));
        rs.setValue(QStringLiteral("memoire"), 5760000);
        rs.setValue(QStringLiteral("color"), i % 2 == 0);
        rs.setValue(QStringLiteral("type"), QStringLiteral("photo"));
        rs.setValue(QStringLiteral("typephoto"), 1);
        rs.setValue(QStringLiteral("cdromid"), 1.02);
        rs.Update();
    };
    if (transaction)
        dao::enTransaction(db, [&] {
            for (int k = 0; k < lignes; ++k)
                une();
        });
    else
        for (int k = 0; k < lignes; ++k)
            une();
}

// The same rows through Execute of one INSERT with its values bound, as the recovery's
// procedures write the tables they fill.
void executerLignes(dao::Database &db, bool transaction, int lignes, int &numero) {
    const QString sql = QStringLiteral(
        "INSERT INTO photos (repertoire, fichier, annee, lieu, evenement, personnages, pixels, "
        "memoire, color, type, typephoto, cdromid) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const auto une = [&] {
        const int i = ++numero;
        db.Execute(sql, {QStringLiteral("classe%1").arg(i % 40), QStringLiteral("execute%1").arg(i),
                         1950 + i % 70, QStringLiteral("Lieu %1").arg(i % 200),
                         QStringLiteral("Evenement %1").arg(i % 500), QStringLiteral("Jean,Marie"),
                         QStringLiteral("1600x1200"), 5760000, i % 2 == 0, QStringLiteral("photo"),
                         1, 1.02});
    };
    if (transaction)
        dao::enTransaction(db, [&] {
            for (int k = 0; k < lignes; ++k)
                une();
        });
    else
        for (int k = 0; k < lignes; ++k)
            une();
}

// The reference: SQLite's C API on `base` (a copy of the album's file), one INSERT prepared once,
// its 12 values bound for each row, run and reset; in one transaction or each row on its own
// (autocommit: a commit per row). The connection is opened before the timed runs.
class ReferenceC {
public:
    explicit ReferenceC(const QString &base) {
        if (sqlite3_open_v2(QFile::encodeName(base).constData(), &db_, SQLITE_OPEN_READWRITE,
                            nullptr) != SQLITE_OK ||
            sqlite3_exec(db_, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) !=
                SQLITE_OK ||
            sqlite3_prepare_v3(db_,
                               "INSERT INTO photos (repertoire, fichier, annee, lieu, evenement, "
                               "personnages, pixels, memoire, color, type, typephoto, cdromid) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                               -1, SQLITE_PREPARE_PERSISTENT, &st_, nullptr) != SQLITE_OK)
            qFatal("bench_dao: %s", sqlite3_errmsg(db_));
    }
    ~ReferenceC() {
        sqlite3_finalize(st_);
        sqlite3_close_v2(db_);
    }
    ReferenceC(const ReferenceC &) = delete;
    ReferenceC &operator=(const ReferenceC &) = delete;

    void ecrire(bool transaction, int lignes, int &numero) {
        if (transaction)
            sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
        char repertoire[32], fichier[32], lieu[32], evenement[32];
        for (int k = 0; k < lignes; ++k) {
            const int i = ++numero;
            const auto texte = [&](int n, char *tampon, const char *format, int valeur) {
                const int taille = std::snprintf(tampon, 32, format, valeur);
                sqlite3_bind_text(st_, n, tampon, taille, SQLITE_STATIC);
            };
            texte(1, repertoire, "classe%d", i % 40);
            texte(2, fichier, "capi%d", i);
            sqlite3_bind_int(st_, 3, 1950 + i % 70);
            texte(4, lieu, "Lieu %d", i % 200);
            texte(5, evenement, "Evenement %d", i % 500);
            sqlite3_bind_text(st_, 6, "Jean,Marie", -1, SQLITE_STATIC);
            sqlite3_bind_text(st_, 7, "1600x1200", -1, SQLITE_STATIC);
            sqlite3_bind_int(st_, 8, 5760000);
            sqlite3_bind_int(st_, 9, i % 2 == 0);
            sqlite3_bind_text(st_, 10, "photo", -1, SQLITE_STATIC);
            sqlite3_bind_int(st_, 11, 1);
            sqlite3_bind_double(st_, 12, 1.02);
            if (sqlite3_step(st_) != SQLITE_DONE)
                qFatal("bench_dao: %s", sqlite3_errmsg(db_));
            sqlite3_reset(st_);
        }
        if (transaction)
            sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }

private:
    sqlite3 *db_ = nullptr;
    sqlite3_stmt *st_ = nullptr;
};

void ecritures(dao::Database &db, const QString &base, const QTemporaryDir &dir) {
    // The reference writes into a copy of the same file, so that our file's unique index
    // stays ordered by our comparison only.
    const QString copie = dir.filePath(QStringLiteral("reference.mdb"));
    dao::fermerTout(base);
    QFile::copy(base, copie);
    ReferenceC reference(copie);
    int numero = 0, numeroExecute = 0, numeroC = 0;
    for (const bool transaction : {true, false}) {
        const int lignes = transaction ? lignesTransaction : lignesUneParUne;
        // Alternated run by run, so that the machine's load falls alike on each side.
        std::vector<double> nous, execute, c;
        for (int k = 0; k < serie.fois; ++k) {
            nous.push_back(mesurer([&] { ecrireLignes(db, transaction, lignes, numero); }));
            execute.push_back(
                mesurer([&] { executerLignes(db, transaction, lignes, numeroExecute); }));
            c.push_back(mesurer([&] { reference.ecrire(transaction, lignes, numeroC); }));
        }
        const QString quoi = QStringLiteral("%1 rows %2")
                                 .arg(lignes)
                                 .arg(transaction ? QStringLiteral("in one transaction")
                                                  : QStringLiteral("one by one"));
        const double tNous = median(nous), tExecute = median(execute), tC = median(c);
        std::printf("%-44s %10.2f ms %10.2f ms %8.2f\n",
                    qPrintable(QStringLiteral("AddNew/Update, ") + quoi), tNous, tC, tNous / tC);
        std::printf("%-44s %10.2f ms %10.2f ms %8.2f\n",
                    qPrintable(QStringLiteral("Execute, ") + quoi), tExecute, tC, tExecute / tC);
        std::printf("%-44s %10.3f ms %10.3f ms\n", "  per row (AddNew, C API)", tNous / lignes,
                    tC / lignes);
        const Reference ref{QStringLiteral("SQLite C API, one prepared INSERT"), tC, 1.5,
                            QStringLiteral("ms"),
                            QStringLiteral("in process both sides; ours checks sizes and types")};
        resume(QStringLiteral("AddNew/Update, ") + quoi, tNous, ref);
        resume(QStringLiteral("Execute, ") + quoi, tExecute, ref);
    }
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const int lignes = argc > 1 ? std::atoi(argv[1]) : 50000;
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("bench.mdb"));
    if (!copierModele(base, "bench_dao"))
        return 1;

    dao::Database db(base);
    // 200 places written in three cases: the DISTINCT list has 200 entries.
    remplirPhotos(db, lignes,
                  {.lieu = QStringLiteral("CASE i % 3 WHEN 0 THEN 'Lieu ' WHEN 1 THEN 'LIEU ' "
                                          "ELSE 'lieu ' END || (i % 200)")});
    const QString cherche = QStringLiteral("PHOTO%1").arg(lignes - 1);
    dao::fermerTout(base);

    std::printf("bench_dao: %d rows of photos, median of %d runs\n", lignes, serie.fois);
    entete("dao", "sqlite3 CLI");
    // The reading rows: the tool starts, reads and prints every row; ours opens a snapshot
    // whose rows are read at their first need (a Refresh alone reads none). Unlike work: shown
    // for scale, no goal.
    const QString note = QStringLiteral("unlike work: ours reads lazily, sqlite3 starts a process "
                                        "and prints every row");

    const double depart = sqlite3Cli(base, QStringLiteral("SELECT 1;"), serie);

    dao::Data d;
    d.DatabaseName = base;
    d.RecordSource = QStringLiteral("photos");
    const double cliTout = sqlite3Cli(base, QStringLiteral("SELECT * FROM photos;"), serie);
    const double cliTrouve = sqlite3Cli(
        base, QStringLiteral("SELECT * FROM photos WHERE fichier='%1';").arg(cherche), serie);
    auto trouver = [&] {
        d.Recordset().FindFirst({{QStringLiteral("fichier"), cherche}});
        if (d.Recordset().NoMatch())
            std::fprintf(stderr, "bench_dao: %s not found\n", qPrintable(cherche));
    };
    ligne("Refresh of a data control on photos", mediane([&] { d.Refresh(); }, serie), cliTout,
          note);
    ligne("Refresh + MoveLast (every row read)",
          mediane(
              [&] {
                  d.Refresh();
                  d.Recordset().MoveLast();
              },
              serie),
          cliTout, note);
    ligne("Refresh + FindFirst fichier",
          mediane(
              [&] {
                  d.Refresh();
                  trouver();
              },
              serie),
          cliTrouve, note);
    d.Refresh();
    d.Recordset().MoveLast();
    ligne("FindFirst fichier in a read snapshot (scan)", mediane(trouver, serie), cliTrouve, note);

    const QString distinct = QStringLiteral("SELECT DISTINCT[lieu] FROM photos");
    int n = 0;
    const double nous = mediane(
        [&] {
            dao::Recordset rs = db.OpenRecordset(distinct);
            n = rs.RecordCount();
        },
        serie);
    ligne("SELECT DISTINCT[lieu] FROM photos", nous, sqlite3Cli(base, distinct + u';', serie),
          note);
    std::printf("(%d places; sqlite3 start-up alone: %.2f ms)\n", n, depart);
    d.Close();
    ecritures(db, base, dir);
    return 0;
}
