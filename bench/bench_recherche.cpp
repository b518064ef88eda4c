// bench_recherche: the viewer's search over an album of 100,000 `photos` rows made from the
// photo template: the query of the search window (default sort, one person, a group of three
// places, the photo type), run as the window runs it (the data control refreshed on the query,
// its recordset taken as the result, the counters found listed), beside its floor: the same SQL
// run by plain SQLite in this process (sqlite3_open_v2, its built-in NOCASE and LIKE), every
// value of every row read, processor time both, in alternated rounds until each side ran 0.4 s
// (the goal: the median of the rounds' ratios within 1.2 x); beside the same SQL on a
// connection opened as the layer opens one (its own collation and LIKE: what they cost, shown
// alone); and beside the sqlite3 command-line tool running it (values written in, its process start
// counted, shown alone too). Usage: bench_recherche [rows]   (needs the templates of <build>/data
// and `sqlite3` on the PATH)

#include "viewer/editionvisu.h"
#include "viewer/requete.h"

#include "banc.h"

#include "platform/dao/dao.h"
#include "platform/dao/dao_connexion.h"
#include "platform/dao/dao_jet.h"
#include "shared/basealbum.h"
#include "shared/paramedition.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QVector>
#include <sqlite3.h>

#include <cstdio>

using namespace album;
using namespace album::banc;

namespace {

constexpr Serie serie{9, false};
// In process, rounds go on until each side has run this long (and for serie.fois rounds at
// least): a search of 10,000 rows takes 2 ms, and nine of them met the load of a shared
// machine at nine moments only.
constexpr double dureeCote = 400;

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

    std::printf("bench_recherche: %d rows of photos, in process: rounds for %.0f ms of each "
                "side (at least %d), the sqlite3 tool: median of %d runs\n",
                lignes, dureeCote, serie.fois, serie.fois);
    entete("dao", "sqlite3 CLI");
    dao::Data d;
    d.DatabaseName = base;
    d.Refresh();
    int trouves = 0;
    dao::Recordset resultat;
    // As the search window's interrogation: the control on the query, its recordset kept as
    // the result, the counters in result order.
    auto viewer = [&] {
        d.setRecordSource(sql, r.valeurs);
        d.Refresh();
        resultat = d.Recordset();
        QVector<qint32> t;
        t.reserve(resultat.RecordCount());
        int compteur = 0;
        for (int i = 0; i < resultat.champs().size(); ++i)
            if (resultat.champs()[i].Name.compare(QLatin1String("compteur"), Qt::CaseInsensitive) ==
                0)
                compteur = i;
        if (resultat.RecordCount() > 0)
            resultat.MoveFirst();
        for (; !resultat.Eof(); resultat.MoveNext())
            t << resultat.Fields(compteur).toInt();
        trouves = static_cast<int>(t.size());
    };
    // Plain SQLite: the file's columns keep their `COLLATE NOCASE`, SQLite's own.
    sqlite3 *simple = sqliteSimple(base);
    sqlite3 *brut = dao::ouvrirConnexion(base, true, false);
    QVector<qint32> compteurs;
    int trouvesSqlite = 0, trouvesSimple = 0;
    auto plancher = [&] { trouvesSimple = sqliteEnProcessus(simple, sql, r.valeurs, compteurs); };
    auto couche = [&] { trouvesSqlite = sqliteEnProcessus(brut, sql, r.valeurs, compteurs); };
    // Alternated, each the median of its runs: the machine's load moves from one second to the
    // next. Processor time of this thread (all three run on it): what another program running
    // at the same time does not change; the wall times beside it.
    viewer();
    plancher();
    couche();
    std::vector<double> tNous, tFloor, tJet, mNous, mFloor, rapports;
    double cumulNous = 0, cumulFloor = 0;
    for (int k = 0; k < serie.fois || std::min(cumulNous, cumulFloor) < dureeCote; ++k) {
        const double m0 = processeurFil();
        tNous.push_back(mesurer(viewer));
        const double m1 = processeurFil();
        tFloor.push_back(mesurer(plancher));
        const double m2 = processeurFil();
        tJet.push_back(mesurerProcesseur(couche));
        mNous.push_back(m1 - m0);
        mFloor.push_back(m2 - m1);
        rapports.push_back(mNous.back() / std::max(mFloor.back(), 1e-6));
        cumulNous += mNous.back();
        cumulFloor += mFloor.back();
    }
    const double nous = median(mNous), floor = median(mFloor), jet = median(tJet);
    const double murNous = median(tNous), murFloor = median(tFloor);
    // Each round's pair met the same moment of the machine: the median of their ratios.
    const double rapport = median(rapports);
    std::printf("%d rounds; the median of the rounds' ratios (processor time): %.2f\n",
                int(rapports.size()), rapport);
    sqlite3_close_v2(brut);
    sqlite3_close_v2(simple);
    int lignesCli = 0;
    // The layer's LIKE patterns escape with a backslash; SQLite's LIKE must be told so.
    const QString sqlCli =
        avecValeurs(sql, r.valeurs)
            .replace(QStringLiteral("LIKE '%Jean%'"), QStringLiteral("LIKE '%Jean%' ESCAPE '\\'"));
    const double cli = sqlite3Cli(base, sqlCli + u';', serie, &lignesCli);
    const double depart = sqlite3Cli(base, QStringLiteral("SELECT 1;"), serie);
    ligne("search: query, snapshot, trouves", murNous, cli,
          QStringLiteral("sqlite3's process start counted"));
    std::printf("%-44s %10.2f ms %10.2f ms %8.2f\n", "  beside plain SQLite in this process (cpu)",
                nous, floor, nous / floor);
    std::printf("%-44s %10.2f ms %10.2f ms %8.2f\n", "  the same, wall time", murNous, murFloor,
                murNous / murFloor);
    std::printf("%-44s %10.2f ms %10.2f ms %8.2f\n",
                "  the same SQL on the layer's connection (cpu)", jet, floor, jet / floor);
    std::printf("(%d photos found, %d by plain SQLite, %d on the layer's connection, %d by "
                "sqlite3; sqlite3 start-up alone: %.2f ms)\n",
                trouves, trouvesSimple, trouvesSqlite, lignesCli, depart);
    // Over the goal, the row says where the time above plain SQLite goes: the same SQL on the
    // layer's connection differs from plain SQLite only by the Jet collation and LIKE.
    QString pourquoi;
    if (rapport > 1.2) {
        pourquoi = QStringLiteral("over 1.2 x: the layer's collation and LIKE alone take %1 ms of "
                                  "the %2 ms above plain SQLite (same SQL on the layer's "
                                  "connection: %3 x)")
                       .arg(jet - floor, 0, 'f', 2)
                       .arg(nous - floor, 0, 'f', 2)
                       .arg(jet / floor, 0, 'f', 2);
        std::printf("  %s\n", qPrintable(pourquoi));
    }
    if (trouves != trouvesSimple || trouves != trouvesSqlite)
        std::fprintf(stderr, "bench_recherche: the searches found different photos\n");
    Reference plain(QStringLiteral("plain SQLite in process, same SQL"), floor, 1.2,
                    QStringLiteral("ms"),
                    QStringLiteral("processor time, in process both sides, every row read; "
                                   "SQLite's own NOCASE and LIKE; the ratio: the median of %1 "
                                   "alternated rounds' own")
                            .arg(rapports.size()) +
                        (pourquoi.isEmpty() ? QString() : QStringLiteral("; ") + pourquoi));
    plain.ratio = rapport;
    resume(QStringLiteral("viewer search over %1 rows").arg(lignes), nous, plain);
    resume(QStringLiteral("same SQL, the layer's collation and LIKE"), jet,
           {QStringLiteral("plain SQLite in process, same SQL"), floor, 0, QStringLiteral("ms"),
            QStringLiteral("what the Jet comparison and LIKE cost")});
    return 0;
}
