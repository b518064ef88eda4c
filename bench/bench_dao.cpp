// bench_dao: what the user waits on in the album database, over 50,000 `photos` rows made from
// the photo template: opening the data control on `photos` and FindFirst of a photo name, and
// the DISTINCT list of places, each side by side with the sqlite3 command-line tool running the
// same SQL on the same file (process start-up included, also shown alone).
// Usage: bench_dao [rows]   (needs the templates of <build>/data and `sqlite3` on the PATH)

#include "platform/dao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace album;

namespace {

constexpr int repetitions = 7;

// Median wall time of a piece of work, in milliseconds.
double mediane(const std::function<void()> &travail) {
    std::vector<double> temps;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer t;
        t.start();
        travail();
        temps.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(temps.begin(), temps.end());
    return temps[temps.size() / 2];
}

double sqlite3Cli(const QString &base, const QString &sql) {
    return mediane([&] {
        QProcess p;
        p.start(QStringLiteral("sqlite3"), {base, sql});
        p.waitForFinished(-1);
        if (p.exitCode() != 0)
            std::fprintf(stderr, "sqlite3: %s\n", p.readAllStandardError().constData());
        p.readAllStandardOutput();
    });
}

void ligne(const char *quoi, double nous, double cli) {
    std::printf("%-44s %10.2f ms %10.2f ms %8.2f\n", quoi, nous, cli, nous / cli);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const int lignes = argc > 1 ? std::atoi(argv[1]) : 50000;
    const QString modele =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../data/donnees/toto.mdb");
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("bench.mdb"));
    if (!QFile::copy(modele, base)) {
        std::fprintf(stderr, "bench_dao: %s absent (build album_data)\n", qPrintable(modele));
        return 1;
    }
    QFile::setPermissions(base, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    dao::Database db(base);
    // 200 places written in three cases: the DISTINCT list has 200 entries.
    db.Execute(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO photos (repertoire, fichier, annee, lieu, evenement, personnages, "
            "pixels, memoire, color, type, typephoto, cdromid, texte, audio) "
            "SELECT 'classe' || (i % 40), 'photo' || i, 1950 + i % 70, "
            "CASE i % 3 WHEN 0 THEN 'Lieu ' WHEN 1 THEN 'LIEU ' ELSE 'lieu ' END || (i % 200), "
            "'Evenement ' || (i % 500), 'Jean,Marie', '1600x1200', 5760000, i % 2, 'photo', "
            "1, 1.02, 0, 0 FROM n"),
        {lignes});
    const QString cherche = QStringLiteral("PHOTO%1").arg(lignes - 1);
    dao::fermerTout(base);

    std::printf("bench_dao: %d rows of photos, median of %d runs\n", lignes, repetitions);
    std::printf("%-44s %13s %13s %8s\n", "", "dao", "sqlite3 CLI", "ratio");

    const double depart = sqlite3Cli(base, QStringLiteral("SELECT 1;"));

    dao::Data d;
    d.DatabaseName = base;
    d.RecordSource = QStringLiteral("photos");
    const double snapshot = mediane([&] { d.Refresh(); });
    const double trouve = mediane([&] {
        d.Recordset().FindFirst({{QStringLiteral("fichier"), cherche}});
        if (d.Recordset().NoMatch())
            std::fprintf(stderr, "bench_dao: %s not found\n", qPrintable(cherche));
    });
    const double cliTout = sqlite3Cli(base, QStringLiteral("SELECT * FROM photos;"));
    const double cliTrouve =
        sqlite3Cli(base, QStringLiteral("SELECT * FROM photos WHERE fichier='%1';").arg(cherche));
    ligne("Refresh of a data control on photos", snapshot, cliTout);
    ligne("FindFirst fichier (in the snapshot)", trouve, cliTrouve);
    ligne("Refresh + FindFirst", snapshot + trouve, cliTrouve);

    const QString distinct = QStringLiteral("SELECT DISTINCT[lieu] FROM photos");
    int n = 0;
    const double nous = mediane([&] {
        dao::Recordset rs = db.OpenRecordset(distinct);
        n = rs.RecordCount();
    });
    ligne("SELECT DISTINCT[lieu] FROM photos", nous, sqlite3Cli(base, distinct + u';'));
    std::printf("(%d places; sqlite3 start-up alone: %.2f ms)\n", n, depart);
    return 0;
}
