// bench_recherche: the viewer's search over an album of 100,000 `photos` rows made from the
// photo template: the query of the search window (default sort, one person, a group of three
// places, the photo type), its snapshot and the list of counters found, side by side with the
// sqlite3 command-line tool running the same SQL (values written in) on the same file.
// Usage: bench_recherche [rows]   (needs the templates of <build>/data and `sqlite3` on the PATH)

#include "viewer/editionvisu.h"
#include "viewer/requete.h"

#include "banc.h"

#include "platform/dao.h"
#include "shared/basealbum.h"
#include "shared/paramedition.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QVector>

#include <cstdio>

using namespace album;
using namespace album::banc;

namespace {

constexpr Serie serie{7, false};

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
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("bench.mdb"));
    if (!copierModele(base, "bench_recherche"))
        return 1;
    {
        dao::Database db(base);
        // 200 places, persons lists of two or three names, a fifth of videos.
        remplirPhotos(
            db, lignes,
            {.personnages = QStringLiteral("CASE i % 4 WHEN 0 THEN 'Jean,Marie' WHEN 1 THEN "
                                           "'Jeanne,Paul' WHEN 2 THEN 'Anne,Jean,Luc' ELSE "
                                           "'Aucun personnage répertorié' END"),
             .type = QStringLiteral("CASE i % 5 WHEN 0 THEN 'vidéo' ELSE 'photo' END"),
             .typephoto = QStringLiteral("CASE i % 5 WHEN 0 THEN 2 ELSE 1 END")});
        basealbum::ajoutintcdromid(db);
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

    std::printf("bench_recherche: %d rows of photos, median of %d runs\n", lignes, serie.fois);
    entete("dao", "sqlite3 CLI");
    dao::Data d;
    d.DatabaseName = base;
    d.Refresh();
    int trouves = 0;
    const double nous = mediane(
        [&] {
            dao::Recordset rs = d.Database().OpenRecordset(sql, r.valeurs);
            QVector<qint32> t;
            t.reserve(rs.RecordCount());
            for (; !rs.Eof(); rs.MoveNext())
                t << rs.Fields(QStringLiteral("compteur")).toInt();
            trouves = static_cast<int>(t.size());
        },
        serie);
    int lignesCli = 0;
    const double cli = sqlite3Cli(base, avecValeurs(sql, r.valeurs) + u';', serie, &lignesCli);
    const double depart = sqlite3Cli(base, QStringLiteral("SELECT 1;"), serie);
    ligne("search: query, snapshot, trouves", nous, cli);
    std::printf("(%d photos found, %d by sqlite3; sqlite3 start-up alone: %.2f ms)\n", trouves,
                lignesCli, depart);
    return 0;
}
