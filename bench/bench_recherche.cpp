// bench_recherche: the viewer's search over an album of 100,000 `photos` rows made from the
// photo template: the query of the search window (default sort, one person, a group of three
// places, the photo type), its snapshot and the list of counters found, side by side with the
// sqlite3 command-line tool running the same SQL (values written in) on the same file.
// Usage: bench_recherche [rows]   (needs the templates of <build>/data and `sqlite3` on the PATH)

#include "viewer/editionvisu.h"
#include "viewer/requete.h"

#include "platform/dao.h"
#include "shared/paramedition.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QVector>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace album;

namespace {

constexpr int repetitions = 7;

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

double sqlite3Cli(const QString &base, const QString &sql, int *lignes = nullptr) {
    return mediane([&] {
        QProcess p;
        p.start(QStringLiteral("sqlite3"), {base, sql});
        p.waitForFinished(-1);
        if (p.exitCode() != 0)
            std::fprintf(stderr, "sqlite3: %s\n", p.readAllStandardError().constData());
        const QByteArray sortie = p.readAllStandardOutput();
        if (lignes)
            *lignes = static_cast<int>(sortie.count('\n'));
    });
}

// The same query with its values written in, for the command-line tool.
QString avecValeurs(QString sql, const QVariantList &valeurs) {
    for (const QVariant &v : valeurs) {
        const int i = sql.indexOf(QLatin1Char('?'));
        const QString texte =
            v.typeId() == QMetaType::QString
                ? QLatin1Char('\'') + v.toString().replace("'", "''") + QLatin1Char('\'')
                : v.toString();
        sql.replace(i, 1, texte);
    }
    return sql.replace(QStringLiteral("LIKE '%Jean%'"),
                       QStringLiteral("LIKE '%Jean%' ESCAPE '\\'"));
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const int lignes = argc > 1 ? std::atoi(argv[1]) : 100000;
    const QString modele =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../data/donnees/toto.mdb");
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("bench.mdb"));
    if (!QFile::copy(modele, base)) {
        std::fprintf(stderr, "bench_recherche: %s absent (build album_data)\n", qPrintable(modele));
        return 1;
    }
    QFile::setPermissions(base, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        dao::Database db(base);
        // 200 places, persons lists of two or three names, a fifth of videos.
        db.Execute(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                "INSERT INTO photos (repertoire, fichier, annee, lieu, evenement, personnages, "
                "pixels, memoire, color, type, typephoto, cdromid, texte, audio) "
                "SELECT 'classe' || (i % 40), 'photo' || i, 1950 + i % 70, 'Lieu ' || (i % 200), "
                "'Evenement ' || (i % 500), CASE i % 4 WHEN 0 THEN 'Jean,Marie' WHEN 1 THEN "
                "'Jeanne,Paul' WHEN 2 THEN 'Anne,Jean,Luc' ELSE 'Aucun personnage répertorié' "
                "END, '1600x1200', 5760000, i % 2, CASE i % 5 WHEN 0 THEN 'vidéo' ELSE 'photo' "
                "END, CASE i % 5 WHEN 0 THEN 2 ELSE 1 END, 1.02, 0, 0 FROM n"),
            {lignes});
        db.Execute(QStringLiteral("ALTER TABLE photos ADD COLUMN intcdromid INTEGER"));
        db.Execute(QStringLiteral("UPDATE photos SET intcdromid = CAST(cdromid AS INTEGER)"));
    }
    dao::fermerTout(base);

    lieredition(Edition::Photo);
    const viewer::EditionVisu &e = viewer::editionvisu();
    viewer::Criteres c;
    c.texteannee = QStringLiteral(" 1950");
    c.texteanneesup = QStringLiteral(" 2019");
    c.personnes = {QStringLiteral("Jean")};
    c.groupes = {
        {QStringLiteral("lieu"),
         {QStringLiteral("Lieu 5"), QStringLiteral("Lieu 17"), QStringLiteral("Lieu 120")}}};
    c.types = {{QStringLiteral("photos"), QStringLiteral("photo"), true},
               {QStringLiteral("vidéos"), QStringLiteral("vidéo"), false},
               {QStringLiteral("cinema"), QStringLiteral("cinema"), false}};
    const viewer::Requete r = viewer::requetephoto(c);
    const QString sql = viewer::textequery(e.select, r, e.tris[1].tri);

    std::printf("bench_recherche: %d rows of photos, median of %d runs\n", lignes, repetitions);
    std::printf("%-44s %13s %13s %8s\n", "", "dao", "sqlite3 CLI", "ratio");
    dao::Data d;
    d.DatabaseName = base;
    d.Refresh();
    int trouves = 0;
    const double nous = mediane([&] {
        dao::Recordset rs = d.Database().OpenRecordset(sql, r.valeurs);
        QVector<qint32> t;
        t.reserve(rs.RecordCount());
        for (; !rs.Eof(); rs.MoveNext())
            t << rs.Fields(QStringLiteral("compteur")).toInt();
        trouves = static_cast<int>(t.size());
    });
    int lignesCli = 0;
    const double cli = sqlite3Cli(base, avecValeurs(sql, r.valeurs) + u';', &lignesCli);
    const double depart = sqlite3Cli(base, QStringLiteral("SELECT 1;"));
    std::printf("%-44s %10.2f ms %10.2f ms %8.2f\n", "search: query, snapshot, trouves", nous, cli,
                nous / cli);
    std::printf("(%d photos found, %d by sqlite3; sqlite3 start-up alone: %.2f ms)\n", trouves,
                lignesCli, depart);
    return 0;
}
