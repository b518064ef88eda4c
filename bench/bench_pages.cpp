// bench_pages: one page of thumbnails in the viewer's search window after a search over albums
// of 1,000, 10,000 and 100,000 photos: the first, a middle and the last page (40 cells on a
// 1024 x 768 screen, each a 160-pixel JPEG thumbnail), drawn by the paging bar as the user
// moves it; beside it `vipsthumbnail` making the same 40 thumbnails cell-sized. Every photo of
// the album has its thumbnail from the start, as in a user's album.
// Also, each beside its floor (the goal: within 1.3 x):
// - the window's search over all photos (default criteria, default sort: every photo listed),
//   beside the same SQL, taken from the window, run by plain SQLite in this process on a copy
//   of the database (its built-in NOCASE), every row stepped and its texts and counter read;
//   the sqlite3 command-line tool on that SQL is shown beside it (its process start counted);
// - the window's first opening (window made, database prepared: persons, types, years, discs,
//   lists, then the first search), beside the same statements in the same order run by plain
//   SQLite on a new connection to the copy, plus a bare window holding the three lists filled;
//   in processor time, each opening beside its floor, the ratio the median of the pairs' own.
// Usage: bench_pages [largest album]   (runs offscreen; needs <build>/data)

#include "banc.h"

#include "viewer/chargement.h"
#include "viewer/editionvisu.h"
#include "viewer/photo.h"

#include "platform/controleimage/controleimage.h"
#include "platform/dao/dao.h"
#include "platform/dao/dao_connexion.h"
#include "platform/imagerie/imagerie.h"
#include "platform/imagerie/picture.h"
#include "shared/albumcourant.h"
#include "shared/basealbum.h"
#include "shared/choixvisu.h"
#include "shared/configprog.h"
#include "shared/dossierprog.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/liaisons.h"
#include "shared/paramedition.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>
#include <vector>

using namespace album;
using namespace album::banc;

namespace {

constexpr Serie serie{15};
// First openings of the window on each album (each on a new window and a new connection).
constexpr int premieresOuvertures = 5;

// 40 different thumbnails as the album's photo saving makes them: larger side 160 pixels.
QStringList modeles(const QString &dossier) {
    QStringList r;
    for (int i = 0; i < 40; ++i) {
        const bool portrait = i % 3 == 0;
        Picture p = Picture::cree(portrait ? 120 : 160, portrait ? 160 : 120, 24);
        QPainter peintre(&p.image());
        peintre.fillRect(p.image().rect(), QColor::fromHsv(i * 9, 120, 220));
        peintre.setBrush(QColor::fromHsv((i * 37) % 360, 200, 120));
        peintre.drawEllipse(10 + i, 20, 60, 50);
        peintre.end();
        r << dossier + QStringLiteral("/modele%1.jpg").arg(i);
        imagerie::sauve(p, r.back(), 10, 24, 38);
    }
    return r;
}

// The album "GRAND" on D: with n photos of disc 1.02 in 40 binders, every one with its
// thumbnail (one of the 40 models, hard-linked), so that the first opening and the search
// show what the user sees, never the "not found" picture.
QString creerAlbum(const QString &lecteur, int n, const QStringList &modeles) {
    const QString album = lecteur + QStringLiteral("/GRAND");
    QDir(album).removeRecursively();
    QDir().mkpath(album + QStringLiteral("/donnees"));
    const QString base = album + QStringLiteral("/donnees/GRAND.mdb");
    copierBase(repapp() + QStringLiteral("/donnees/toto.mdb"), base);
    dao::Database db(base);
    // The template's own rows go, and the counters start again at 1: the photo of counter i is
    // classe<i % 40>\photo<i>, whose thumbnail the page finds.
    db.Execute(QStringLiteral("DELETE FROM photos"));
    db.Execute(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = 'photos'"));
    // A third of portraits; all in colour.
    remplirPhotos(db, n,
                  {.pixels = QStringLiteral("CASE i % 3 WHEN 0 THEN '1200x1600' ELSE "
                                            "'1600x1200' END"),
                   .color = QStringLiteral("1")});
    basealbum::ajoutintcdromid(db);
    db.Close();
    dao::fermerTout(base);
    for (int c = 0; c < 40; ++c)
        QDir().mkpath(album + QStringLiteral("/miniatur/classe%1").arg(c));
    for (int i = 1; i <= n; ++i)
        std::filesystem::create_hard_link(
            modeles[i % 40].toStdString(),
            (album + QStringLiteral("/miniatur/classe%1/photo%2.jpg").arg(i % 40).arg(i))
                .toStdString());
    return base;
}

// The thumbnails of the photos at positions debut .. debut + 39 of the result, each one of the
// 40 models (hard links: the page reads 40 real files).
void miniaturesDeLaPage(const QString &lecteur, int debut, const QStringList &modeles) {
    for (int p = debut; p < debut + 40 && p <= choixvisu.nbtrouves; ++p) {
        const qint32 i = choixvisu.trouve(p);
        const QString dossier = lecteur + QStringLiteral("/GRAND/miniatur/classe%1").arg(i % 40);
        QDir().mkpath(dossier);
        const QString cible = dossier + QStringLiteral("/photo%1.jpg").arg(i);
        QFile::remove(cible);
        std::filesystem::create_hard_link(modeles[p % 40].toStdString(), cible.toStdString());
    }
}

// How many cells of the page at `debut` have their thumbnail file, looked up as the viewer
// does (binder and file of the row): the page measured draws real thumbnails, not the
// "not found" picture.
int cellulesTrouvees(const QString &lecteur, int debut) {
    dao::Database db(albumcourant.chembd);
    int n = 0;
    for (int p = debut; p < debut + 40 && p <= choixvisu.nbtrouves; ++p) {
        dao::Recordset rs = db.OpenRecordset(
            QStringLiteral("SELECT repertoire, fichier FROM photos WHERE compteur = ?"),
            {choixvisu.trouve(p)});
        n += !rs.Eof() &&
             QFile::exists(lecteur + QStringLiteral("/GRAND/miniatur/") + rs.Fields(0).toString() +
                           u'/' + rs.Fields(1).toString() + QStringLiteral(".jpg"));
    }
    return n;
}

double vips(const QStringList &fichiers, const QString &dossier) {
    QStringList arguments = {QStringLiteral("--size"), QStringLiteral("101x61")};
    arguments << fichiers << QStringLiteral("-o") << dossier + QStringLiteral("/%s.jpg");
    return medianeOutil(QStringLiteral("vipsthumbnail"), arguments, serie);
}

// Minor page faults of this process so far: each a page of memory used for the first time.
long fautesDePage() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

// The statements the window's preparation runs on the album database, in its order: the
// persons contained in others (persinc), the types present (initTypes), the years
// (initAnnees), the discs (initDisques), the lists of persons, events and places
// (charglistes); then the first search, `recherche` and its values as the window ran them.
struct Instruction {
    QString sql;
    QVariantList valeurs;
};

QList<Instruction> preparation(const QString &recherche, const QVariantList &valeurs) {
    const viewer::EditionVisu &e = viewer::editionvisu();
    QList<Instruction> r = {
        {QStringLiteral("SELECT [personnage] FROM personnages ORDER BY [personnage]"), {}},
        {QStringLiteral("SELECT * FROM [photos]  WHERE [typephoto]= ?"), {2}},
        {QStringLiteral("SELECT * FROM [photos]  WHERE [typephoto]= ?"), {3}},
        {QStringLiteral("SELECT DISTINCT[annee] FROM photos ORDER BY [annee]"), {}},
        {QStringLiteral("SELECT DISTINCT[cdromid] FROM photos ORDER BY [cdromid]"), {}},
    };
    for (int i : {0, 2, 1})
        r.append({e.listes[i].requete, {}});
    r.append({recherche, valeurs});
    return r;
}

// The floor of the first opening: a new plain-SQLite connection to `base` running the
// preparation's statements to their ends, and a bare window holding three lists filled with
// the values of the lists' statements (each read as text). Gives the rows of the search.
int ouvertureSimple(const QString &base, const QList<Instruction> &instructions) {
    sqlite3 *db = sqliteSimple(base);
    QWidget fenetre;
    fenetre.resize(1024, 768);
    QVector<qint32> compteurs;
    int trouves = 0;
    for (qsizetype k = 0; k < instructions.size(); ++k) {
        const Instruction &i = instructions[k];
        const bool liste = k >= instructions.size() - 4 && k < instructions.size() - 1;
        if (!liste) {
            trouves = sqliteEnProcessus(db, i.sql, i.valeurs, compteurs);
            continue;
        }
        sqlite3_stmt *st = nullptr;
        const QByteArray u = dao::jet::traduire(i.sql).toUtf8();
        if (sqlite3_prepare_v2(db, u.constData(), int(u.size()), &st, nullptr) != SQLITE_OK)
            qFatal("bench_pages: %s", sqlite3_errmsg(db));
        QStringList valeurs;
        while (sqlite3_step(st) == SQLITE_ROW)
            if (sqlite3_column_type(st, 0) != SQLITE_NULL)
                valeurs << QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(st, 0)),
                    sqlite3_column_bytes(st, 0));
        sqlite3_finalize(st);
        auto *l = new QListWidget(&fenetre);
        l->addItems(valeurs);
    }
    sqlite3_close_v2(db);
    return trouves;
}

} // namespace

int main(int argc, char **argv) {
    QTemporaryDir dir;
    const QString lecteurD = installationBanc(dir.path());
    QApplication app(argc, argv);
    const int plusGrand = argc > 1 ? std::atoi(argv[1]) : 100000;
    preparerDossierProg();
    lieredition(Edition::Photo);
    viewer::enregistrerFenetresVisionneuse();
    const QStringList lesModeles = modeles(dir.path());

    ecranBanc(1024, 768);
    configprog.gamma = 180;
    configprog.modephoto = QStringLiteral("photo");
    configprog.sauvegarde = QStringLiteral("non");

    std::printf("bench_pages: a page of 40 thumbnails (1024 x 768), median of %d runs\n",
                serie.fois);
    std::printf("%-10s %12s %12s %12s %12s %12s\n", "photos", "search", "first page", "middle page",
                "last page", "any page");
    std::vector<double> premieres, recherches, ouvertures, planchers, planchersOuverture;
    // The first openings in processor time (this thread: the window, the database, plain
    // SQLite all run on it), and the ratio of each pair, of the largest album.
    std::vector<double> cpuOuvertures, cpuPlanchersOuverture, rapportsOuverture;
    QString sqls, copieSql;
    double premiereDeSerie = 0, premiereDeSerieFloor = 0;
    QVariantList valeursSql;
    std::vector<int> pages;
    for (int n = 1000; n <= plusGrand; n *= 10) {
        albumcourant = AlbumCourant{};
        albumcourant.repapp = repapp();
        albumcourant.unitestock = QStringLiteral("D:");
        albumcourant.lecteur = QStringLiteral("D");
        albumcourant.nomalbum = QStringLiteral("GRAND");
        albumcourant.nombd = QStringLiteral("GRAND.mdb");
        albumcourant.numversion = QStringLiteral("1.02");
        albumcourant.valversion = 1.02f;
        albumcourant.albumstock = true;
        albumcourant.visuactive = true;
        albumcourant.chembd = creerAlbum(lecteurD, n, lesModeles);
        // The first opening: the window made, the database prepared for it (persons, types,
        // years, discs, lists), the first search; each on a new window and a new connection
        // (the page cache warm: the album was just written).
        // Each alternated with its floor, each figure the median of its own runs: the machine's
        // load moves from one second to the next.
        std::vector<double> tempsOuverture, tempsOuvertureSimple, fautesOuverture, cpuOuverture,
            cpuOuvertureSimple;
        rapportsOuverture.clear();
        viewer::Photo *p = nullptr;
        QString sql, copie;
        QVariantList valeurs;
        QList<Instruction> instructions;
        int trouvesOuverture = 0;
        for (int k = 0; k < premieresOuvertures; ++k) {
            if (p) {
                formes::toutDecharger();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                dao::fermerTout(albumcourant.chembd);
            }
            liaisons.initfait = false;
            const long fautes = fautesDePage();
            const double c0 = processeurFil();
            tempsOuverture.push_back(
                mesurer([&] { p = formes::de<viewer::Photo>(QStringLiteral("PHOTO")); }));
            cpuOuverture.push_back(processeurFil() - c0);
            fautesOuverture.push_back(double(fautesDePage() - fautes));
            if (k == 0) {
                // The SQL of the window's search as it ran, on a copy of the database (the
                // window's connection stays as it is).
                sql = p->D_photos.RecordSource;
                valeurs = p->D_photos.valeursSource();
                copie = dir.path() + QStringLiteral("/plancher.mdb");
                QFile::remove(copie);
                QFile::copy(albumcourant.chembd, copie);
                instructions = preparation(sql, valeurs);
            }
            const double c1 = processeurFil();
            tempsOuvertureSimple.push_back(
                mesurer([&] { trouvesOuverture = ouvertureSimple(copie, instructions); }));
            cpuOuvertureSimple.push_back(processeurFil() - c1);
            rapportsOuverture.push_back(cpuOuverture.back() /
                                        std::max(cpuOuvertureSimple.back(), 1e-3));
        }
        ouvertures.push_back(median(tempsOuverture));
        const double ouvertureFloor = median(tempsOuvertureSimple);
        sqlite3 *simple = sqliteSimple(copie);
        QVector<qint32> compteurs;
        const auto rechercher = [&] {
            p->trichange = true;
            p->recherche();
        };
        const auto rechercheSimple = [&] { sqliteEnProcessus(simple, sql, valeurs, compteurs); };
        // One untimed run of each.
        rechercher();
        rechercheSimple();
        std::vector<double> tempsRecherche, tempsSimple;
        for (int k = 0; k < serie.fois; ++k) {
            tempsRecherche.push_back(mesurer(rechercher));
            tempsSimple.push_back(mesurer(rechercheSimple));
        }
        sqlite3_close_v2(simple);
        const double recherche = median(tempsRecherche), plancher = median(tempsSimple);
        sqlite3 *jet = dao::ouvrirConnexion(copie, true, false);
        QVector<qint32> compteursJet;
        const double avecJet =
            mediane([&] { sqliteEnProcessus(jet, sql, valeurs, compteursJet); }, serie);
        sqlite3_close_v2(jet);
        std::printf("%-10s search %.2f ms: plain SQLite %.2f ms (%d rows, the window %d, %s "
                    "order), the layer's collation %.2f ms\n",
                    "", recherche, plancher, int(compteurs.size()), int(choixvisu.nbtrouves),
                    compteurs == choixvisu.trouves ? "same" : "another", avecJet);
        std::printf("%-10s first opening %.1f ms (%.0f pages of memory filled): plain SQLite and "
                    "a bare window %.1f ms (%d rows); the first of the series %.1f ms (%.0f "
                    "pages), its floor %.1f ms\n",
                    "", ouvertures.back(), median(fautesOuverture), ouvertureFloor,
                    trouvesOuverture, tempsOuverture.front(), fautesOuverture.front(),
                    tempsOuvertureSimple.front());
        premiereDeSerie = tempsOuverture.front();
        premiereDeSerieFloor = tempsOuvertureSimple.front();
        if (compteurs.size() != choixvisu.nbtrouves || trouvesOuverture != choixvisu.nbtrouves)
            std::fprintf(stderr, "bench_pages: the floors found other photos than the window\n");
        planchers.push_back(plancher);
        planchersOuverture.push_back(ouvertureFloor);
        cpuOuvertures.push_back(median(cpuOuverture));
        cpuPlanchersOuverture.push_back(median(cpuOuvertureSimple));
        std::printf("%-10s first opening in processor time %.1f ms, its floor %.1f ms; the "
                    "median of the pairs' ratios %.2f\n",
                    "", cpuOuvertures.back(), cpuPlanchersOuverture.back(),
                    median(rapportsOuverture));
        if (n * 10 > plusGrand) {
            sqls = sql;
            valeursSql = valeurs;
            copieSql = copie;
        }
        const int positions[] = {1, choixvisu.nbtrouves / 2, choixvisu.nbtrouves - 39};
        double temps[3];
        int trouvees = 40;
        std::vector<double> toutes;
        for (int i = 0; i < 3; ++i) {
            miniaturesDeLaPage(lecteurD, positions[i], lesModeles);
            trouvees = std::min(trouvees, cellulesTrouvees(lecteurD, positions[i]));
            const std::vector<double> m = mesures(
                [&] {
                    {
                        const QSignalBlocker bloque(p->A_photo);
                        p->A_photo->setValue(positions[i] == 1 ? 2 : 1);
                    }
                    p->A_photo->setValue(positions[i]);
                },
                serie);
            temps[i] = median(m);
            toutes.insert(toutes.end(), m.begin(), m.end());
        }
        premieres.push_back(median(toutes));
        std::printf("%-10d %9.2f ms %9.2f ms %9.2f ms %9.2f ms %9.2f ms\n", n, recherche, temps[0],
                    temps[1], temps[2], premieres.back());
        std::printf("%-10s every page measured: %d of 40 cells with their real thumbnail; first "
                    "opening of the window (database prepared, first search) %.1f ms\n",
                    "", trouvees, ouvertures.back());
        if (trouvees < 40)
            std::fprintf(stderr, "bench_pages: thumbnails missing, the page is not measured\n");
        recherches.push_back(recherche);
        pages.push_back(n);
        formes::toutDecharger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dao::fermerTout(albumcourant.chembd);
    }
    QDir().mkpath(dir.path() + QStringLiteral("/vips"));
    const double v = vips(lesModeles, dir.path() + QStringLiteral("/vips"));
    if (v >= 0)
        std::printf("vipsthumbnail --size 101x61 on the same 40 thumbnails: %.2f ms\n", v);
    else
        std::printf("vipsthumbnail not found (scripts/deps.sh bench)\n");
    if (premieres.empty())
        return 1;
    resume(QStringLiteral("a page of 40 real thumbnails, %1 photos").arg(pages.back()),
           premieres.back(),
           {QStringLiteral("vipsthumbnail, same 40 files"), v, 0, QStringLiteral("ms"),
            QStringLiteral("files read both sides; vips's process start counted")});
    if (premieres.size() >= 2) {
        std::printf("a page at the largest album / at 1,000 photos: %.2f\n",
                    premieres.back() / premieres.front());
        resume(QStringLiteral("the same page at %1 photos").arg(pages.back()), premieres.back(),
               {QStringLiteral("at 1,000 photos"), premieres.front(), 1.25, QStringLiteral("ms"),
                QStringLiteral("flat: the goal")});
    }
    // The sqlite3 command-line tool on the copy of the largest album, the search's SQL with its
    // values written in (shown, to be run by hand too).
    std::printf("the search's SQL: %s\n", qPrintable(avecValeurs(sqls, valeursSql)));
    const double cli = sqlite3Cli(copieSql, avecValeurs(sqls, valeursSql) + u';', Serie{5, true});
    resume(QStringLiteral("viewer search, %1 photos").arg(pages.back()), recherches.back(),
           {QStringLiteral("plain SQLite in process, same SQL"), planchers.back(), 1.3,
            QStringLiteral("ms"),
            QStringLiteral("every row stepped, its texts and counter read; SQLite's own NOCASE; "
                           "ours also draws the first page")});
    resume(QStringLiteral("viewer search, %1 photos").arg(pages.back()), recherches.back(),
           {QStringLiteral("sqlite3 CLI, same SQL"), cli, 0, QStringLiteral("ms"),
            QStringLiteral("its process start counted, rows written out")});
    // Processor time, each opening beside its floor right after it: a wall time of half a
    // second moved by a fifth from one run to the next on the shared machine.
    Reference ouverture(
        QStringLiteral("plain SQLite, same statements, bare window"), cpuPlanchersOuverture.back(),
        1.3, QStringLiteral("ms CPU"),
        QStringLiteral("processor time, median of %1 first openings, each a new window and "
                       "connection, each beside its floor, the ratio the median of the pairs' "
                       "own; page cache warm, the process's memory too after the first (wall "
                       "time: %2 ms, its floor %3 ms; the first: %4 ms, its floor %5 ms); the "
                       "floor: the preparation's statements and the search, and a window with "
                       "the three lists filled")
            .arg(premieresOuvertures)
            .arg(ouvertures.back(), 0, 'f', 1)
            .arg(planchersOuverture.back(), 0, 'f', 1)
            .arg(premiereDeSerie, 0, 'f', 1)
            .arg(premiereDeSerieFloor, 0, 'f', 1));
    ouverture.ratio = median(rapportsOuverture);
    resume(QStringLiteral("viewer first opening, %1 photos").arg(pages.back()),
           cpuOuvertures.back(), ouverture);
    return 0;
}
