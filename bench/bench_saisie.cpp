// bench_saisie: what the user waits on in the photo entry.
// 1. The consistency check of a 10,000-photo album (50 binders of 200 files, 10,000 rows of
//    this disc): `grilleverif` (listing, stray-file pass, one bound query per binder),
//    `calculphoto`, `reparbd` with nothing to delete, and the closing count, side by side with
//    `find -type f | wc -l` and `sqlite3 ... GROUP BY repertoire` on the same files.
// 2. The thumbnails of 1,000 new photos (1024 x 768 colour JPEGs): `enregminiat` one after the
//    other, side by side with `vipsthumbnail -s 160` on the same files when it is installed.
// Median of 5 runs after one warm run (the thumbnails: one run, they are all new).
// Usage: bench_saisie [photos-for-the-check] [photos-for-thumbnails]

#include "entry/etatsaisie.h"
#include "entry/fermeture.h"
#include "entry/miniature.h"
#include "entry/verif.h"
#include "platform/controleimage.h"
#include "platform/dao.h"
#include "platform/grille.h"
#include "platform/imagerie.h"
#include "platform/lecteurs.h"
#include "shared/albumcourant.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace album;
using namespace album::entry;

namespace {

constexpr int repetitions = 5;
constexpr int photosParClasseur = 200;

double mesurer(const std::function<void()> &travail) {
    QElapsedTimer t;
    t.start();
    travail();
    return double(t.nsecsElapsed()) / 1e6;
}

double mediane(const std::function<void()> &travail) {
    travail();
    std::vector<double> temps;
    for (int i = 0; i < repetitions; ++i)
        temps.push_back(mesurer(travail));
    std::sort(temps.begin(), temps.end());
    return temps[temps.size() / 2];
}

QString classeur(int i) {
    return QStringLiteral("class%1").arg(i / photosParClasseur, 3, 10, QLatin1Char('0'));
}

// The album "Grand" on the unit: n small photo files and their n rows of disc 1.
void creerAlbum(const QString &unite, int n) {
    const QString album = unite + QStringLiteral("/Grand");
    QDir().mkpath(album + QStringLiteral("/donnees"));
    for (int i = 0; i < n; ++i) {
        if (i % photosParClasseur == 0)
            QDir().mkpath(album + QStringLiteral("/photos/") + classeur(i));
        QFile f(album + QStringLiteral("/photos/") + classeur(i) +
                QStringLiteral("/p%1.jpg").arg(i, 5, 10, QLatin1Char('0')));
        f.open(QIODevice::WriteOnly);
        f.write("x");
    }
    const QString base = album + QStringLiteral("/donnees/Grand.mdb");
    dao::creerBase(base, QStringLiteral("CREATE TABLE photos (compteur INTEGER PRIMARY KEY "
                                        "AUTOINCREMENT, repertoire TEXT(8) COLLATE NOCASE, "
                                        "fichier TEXT(50) COLLATE NOCASE UNIQUE, cdromid REAL);"));
    dao::Database db(base);
    db.Execute(QStringLiteral("BEGIN"));
    for (int i = 0; i < n; ++i)
        db.Execute(QStringLiteral("INSERT INTO photos (repertoire, fichier, cdromid) "
                                  "VALUES (?, ?, 1.02)"),
                   {classeur(i), QStringLiteral("p%1").arg(i, 5, 10, QLatin1Char('0'))});
    db.Execute(QStringLiteral("COMMIT"));
}

QString outil(const QString &programme, const QStringList &arguments) {
    QProcess p;
    p.start(programme, arguments);
    p.waitForFinished(-1);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

void verification(const QString &unite, int n) {
    creerAlbum(unite, n);
    albumcourant.unitestock = QStringLiteral("D:");
    albumcourant.nomalbum = QStringLiteral("Grand");
    albumcourant.nombd = QStringLiteral("Grand.mdb");
    albumcourant.numversion = QStringLiteral("1.02");
    dao::Database db(QStringLiteral("D:\\Grand\\donnees\\Grand.mdb"));
    Grille grille;
    grille.setCols(3);
    grille.setFixedCols(0);
    const AlbumVerif a = AlbumVerif::courant();
    const double tGrille = mediane([&] { grilleverif(&grille, db, a, false); });
    const double tCalcul = mediane([&] { calculphoto(&grille, a); });
    const double tRepar = mediane([&] { reparbd(&grille, db, a); });
    const double tFermeture = mediane([&] { lignesdisque(db, a.numversion); });
    std::printf("check of %d photos in %d binders (files %d, rows %s)\n", n,
                (n + photosParClasseur - 1) / photosParClasseur, etatsaisie.nbjpg,
                qPrintable(grille.TextMatrix(1, 2)));
    std::printf("  %-44s %8.1f ms\n", "grilleverif", tGrille);
    std::printf("  %-44s %8.1f ms\n", "calculphoto", tCalcul);
    std::printf("  %-44s %8.1f ms\n", "reparbd (nothing to delete)", tRepar);
    std::printf("  %-44s %8.1f ms\n", "rows of this disc (closing check)", tFermeture);
    const QString photos = unite + QStringLiteral("/Grand/photos");
    const QString base = unite + QStringLiteral("/Grand/donnees/Grand.mdb");
    const QString sqlite = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    const double tFind = mediane([&] {
        outil(QStringLiteral("sh"),
              {QStringLiteral("-c"), QStringLiteral("find '%1' -type f | wc -l").arg(photos)});
    });
    std::printf("  %-44s %8.1f ms\n", "find -type f | wc -l", tFind);
    if (!sqlite.isEmpty()) {
        const double tSql = mediane([&] {
            outil(sqlite, {base, QStringLiteral("SELECT repertoire, count(*) FROM photos WHERE "
                                                "cast(cdromid AS INTEGER)=1 GROUP BY repertoire")});
        });
        std::printf("  %-44s %8.1f ms\n", "sqlite3 GROUP BY repertoire", tSql);
    }
}

void miniatures(const QString &unite, int n) {
    const QString photos = unite + QStringLiteral("/Grand/photos/nouveaux");
    const QString minis = unite + QStringLiteral("/Grand/miniatur/nouveaux");
    QDir().mkpath(photos);
    QDir().mkpath(minis);
    Picture modele = imagerie::remplit(Picture::cree(1024, 768, 24), QColor(90, 140, 200));
    for (int y = 0; y < 768; y += 16)
        modele = imagerie::trait(modele, {0, y}, {1023, 767 - y}, QColor(240, 200, 60), 0);
    const QByteArray jpeg = imagerie::encodeJpeg(modele, 38, false);
    for (int i = 0; i < n; ++i) {
        QFile f(photos + QStringLiteral("/n%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
        f.open(QIODevice::WriteOnly);
        f.write(jpeg);
    }
    ImageControl image;
    const double t = mesurer([&] {
        for (int i = 0; i < n; ++i) {
            const QString nom = QStringLiteral("\\n%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
            enregminiat(&image, QStringLiteral("D:\\Grand\\photos\\nouveaux") + nom,
                        QStringLiteral("D:\\Grand\\miniatur\\nouveaux") + nom);
        }
    });
    std::printf("thumbnails of %d new 1024x768 photos (%lld bytes each)\n", n,
                static_cast<long long>(jpeg.size()));
    std::printf("  %-44s %8.1f ms  (%.2f ms a photo)\n", "enregminiat", t, t / n);
    const QString vips = QStandardPaths::findExecutable(QStringLiteral("vipsthumbnail"));
    if (vips.isEmpty())
        return;
    QDir().mkpath(minis + QStringLiteral("-vips"));
    const double tv = mesurer([&] {
        outil(QStringLiteral("sh"),
              {QStringLiteral("-c"), QStringLiteral("'%1' -s 160 -o '%2/%s.jpg[Q=76]' '%3'/*.jpg")
                                         .arg(vips, minis + QStringLiteral("-vips"), photos)});
    });
    std::printf("  %-44s %8.1f ms  (%.2f ms a photo)\n", "vipsthumbnail -s 160 (one process)", tv,
                tv / n);
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int m = argc > 2 ? std::atoi(argv[2]) : 1000;

    QTemporaryDir tmp;
    const QString unite = tmp.path() + QStringLiteral("/lecteur-d");
    QDir().mkpath(unite);
    const QString carte = tmp.path() + QStringLiteral("/lecteurs");
    {
        QFile f(carte);
        f.open(QIODevice::WriteOnly);
        f.write(
            QStringLiteral("C: fixe %1/lecteur-c\nD: fixe %2\n").arg(tmp.path(), unite).toUtf8());
    }
    QDir().mkpath(tmp.path() + QStringLiteral("/lecteur-c"));
    qputenv("ALBUMKIT_LECTEURS", QFile::encodeName(carte));
    lecteurs::recharger();

    verification(unite, n);
    miniatures(unite, m);
    return 0;
}
