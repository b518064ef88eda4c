// bench_dao: what the user waits on in the album database, over 50,000 `photos` rows made from
// the photo template: opening the data control on `photos`, reading all of it, FindFirst of a
// photo name, the DISTINCT list of places, and the recovery's writes (AddNew, 12 fields, Update;
// or Execute of one bound INSERT) in one transaction or one by one; each side by side with the
// sqlite3 command-line tool running the same SQL on the same file. The tool's figures include
// its process start; the writes' summary rows take that start off (measured alone, `SELECT 1`),
// so that both sides are counted in process. Rows written one by one: 50 (a commit, so a flush
// to the disk, each: more would take minutes).
// Usage: bench_dao [rows]   (needs the templates of <build>/data and `sqlite3` on the PATH)

#include "banc.h"

#include "platform/dao/dao.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace album;
using namespace album::banc;

namespace {

// Seven runs, none untimed: the writes' scripts are made for exactly these runs.
constexpr Serie serie{7, false};
// Rows written in one transaction and one by one.
constexpr int lignesTransaction = 3000, lignesUneParUne = 50;

// The recovery's writes: `lignes` photo rows through AddNew, 12 fields and Update, in one
// transaction or each on its own (a commit, so a flush to the disk, per row); the sqlite3 CLI
// runs the same INSERTs from a script, in one transaction or not.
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

QString scriptEcriture(const QTemporaryDir &dir, bool transaction, int lignes, int &numero) {
    QString sql = transaction ? QStringLiteral("BEGIN;\n") : QString();
    for (int k = 0; k < lignes; ++k) {
        const int i = ++numero;
        sql += QStringLiteral("INSERT INTO photos (repertoire, fichier, annee, lieu, evenement, "
                              "personnages, pixels, memoire, color, type, typephoto, cdromid) "
                              "VALUES ('classe%1', 'cli%2', %3, 'Lieu %4', 'Evenement %5', "
                              "'Jean,Marie', '1600x1200', 5760000, %6, 'photo', 1, 1.02);\n")
                   .arg(i % 40)
                   .arg(i)
                   .arg(1950 + i % 70)
                   .arg(i % 200)
                   .arg(i % 500)
                   .arg(i % 2);
    }
    if (transaction)
        sql += QStringLiteral("COMMIT;\n");
    const QString chemin = dir.filePath(QStringLiteral("ecriture%1.sql").arg(numero));
    ecrire(chemin, sql.toUtf8());
    return chemin;
}

void ecritures(dao::Database &db, const QString &base, const QTemporaryDir &dir, double depart) {
    int numero = 0, numeroExecute = 0, numeroCli = 0;
    for (const bool transaction : {true, false}) {
        const int lignes = transaction ? lignesTransaction : lignesUneParUne;
        const double nous = mediane([&] { ecrireLignes(db, transaction, lignes, numero); }, serie);
        const double execute =
            mediane([&] { executerLignes(db, transaction, lignes, numeroExecute); }, serie);
        dao::fermerTout(base);
        // A script per run: the names are unique in the table.
        QStringList scripts;
        for (int k = 0; k < serie.fois; ++k)
            scripts << scriptEcriture(dir, transaction, lignes, numeroCli);
        int k = 0;
        const double cli = sqlite3Cli(
            base, [&] { return QStringLiteral(".read '%1'").arg(scripts[k++]); }, serie);
        const QString quoi = QStringLiteral("%1 rows %2")
                                 .arg(lignes)
                                 .arg(transaction ? QStringLiteral("in one transaction")
                                                  : QStringLiteral("one by one"));
        std::printf("%-44s %10.2f ms %10.2f ms %8.2f\n",
                    qPrintable(QStringLiteral("AddNew/Update, ") + quoi), nous, cli, nous / cli);
        std::printf("%-44s %10.2f ms %10.2f ms %8.2f\n",
                    qPrintable(QStringLiteral("Execute, ") + quoi), execute, cli, execute / cli);
        std::printf("%-44s %10.3f ms %10.3f ms\n", "  per row (AddNew, CLI less its start)",
                    nous / lignes, (cli - depart) / lignes);
        const Reference ref{QStringLiteral("sqlite3 CLI less its start"), cli - depart, 1.5,
                            QStringLiteral("ms"), QStringLiteral("in process both sides")};
        resume(QStringLiteral("AddNew/Update, ") + quoi, nous, ref);
        resume(QStringLiteral("Execute, ") + quoi, execute, ref);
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
    // The reading rows: the tool starts, reads and prints; ours reads into a snapshot.
    const QString note = QStringLiteral("sqlite3's process start and printing counted");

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
    ecritures(db, base, dir, depart);
    return 0;
}
