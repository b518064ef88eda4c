// bench_saisie: what the user waits on in the photo entry.
// 1. The consistency check of a 10,000-photo album (50 binders of 200 files, 10,000 rows of
//    this disc): `grilleverif` (listing, stray-file pass, one bound query per binder),
//    `calculphoto`, `reparbd` with nothing to delete, and the closing count, side by side with
//    `find -type f | wc -l` and `sqlite3 ... GROUP BY repertoire` on the same files.
// 2. The thumbnails of 300 new photos (1024 x 768 colour JPEGs): `enregminiat` one after the
//    other, side by side with `vipsthumbnail -s 160` on the same files when it is installed.
// Median of 5 runs after one warm run (the thumbnails: one run, they are all new).
// Usage: bench_saisie [photos-for-the-check] [photos-for-thumbnails]

#include "banc.h"

#include "entry/etatsaisie.h"
#include "entry/fermeture.h"
#include "entry/miniature.h"
#include "entry/verif.h"
#include "platform/controleimage/controleimage.h"
#include "platform/dao/dao.h"
#include "platform/grille/grille.h"
#include "platform/imagerie/imagerie.h"
#include "shared/albumcourant.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

using namespace album;
using namespace album::banc;
using namespace album::entry;

namespace {

constexpr int photosParClasseur = 200;
constexpr int largeur = 44; // of the rows' names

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
        ecrire(album + QStringLiteral("/photos/") + classeur(i) + u'/' + nomPhoto(i) +
                   QStringLiteral(".jpg"),
               "x");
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
                   {classeur(i), nomPhoto(i)});
    db.Execute(QStringLiteral("COMMIT"));
}

void verification(const QString &unite, int n) {
    creerAlbum(unite, n);
    albumCourant(QStringLiteral("D:"), QStringLiteral("Grand"), QStringLiteral("1.02"));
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
    ligneTemps("grilleverif", tGrille, largeur);
    ligneTemps("calculphoto", tCalcul, largeur);
    ligneTemps("reparbd (nothing to delete)", tRepar, largeur);
    ligneTemps("rows of this disc (closing check)", tFermeture, largeur);
    const QString photos = unite + QStringLiteral("/Grand/photos");
    const QString base = unite + QStringLiteral("/Grand/donnees/Grand.mdb");
    const QString sqlite = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    const double tFind = mediane([&] {
        sortie(QStringLiteral("sh"),
               {QStringLiteral("-c"), QStringLiteral("find '%1' -type f | wc -l").arg(photos)});
    });
    ligneTemps("find -type f | wc -l", tFind, largeur);
    double tSql = -1;
    if (!sqlite.isEmpty()) {
        tSql = mediane([&] {
            sortie(sqlite,
                   {base, QStringLiteral("SELECT repertoire, count(*) FROM photos WHERE "
                                         "cast(cdromid AS INTEGER)=1 GROUP BY repertoire")});
        });
        ligneTemps("sqlite3 GROUP BY repertoire", tSql, largeur);
    }
    // The check lists the files and counts the rows of each binder: its floor is the two
    // tools doing that, each a process of its own.
    resume(QStringLiteral("entry check of %1 photos (grilleverif)").arg(n), tGrille,
           {QStringLiteral("find, wc, sqlite3 GROUP BY"), sqlite.isEmpty() ? -1 : tFind + tSql, 0,
            QStringLiteral("ms"), QStringLiteral("the tools' process starts counted")});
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
    for (int i = 0; i < n; ++i)
        ecrire(photos + QStringLiteral("/n%1.jpg").arg(i, 4, 10, QLatin1Char('0')), jpeg);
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
    if (vips.isEmpty()) {
        resume(QStringLiteral("thumbnails of %1 new photos").arg(n), t,
               {QStringLiteral("vipsthumbnail"), -1});
        return;
    }
    QDir().mkpath(minis + QStringLiteral("-vips"));
    const double tv = mesurer([&] {
        sortie(QStringLiteral("sh"),
               {QStringLiteral("-c"), QStringLiteral("'%1' -s 160 -o '%2/%s.jpg[Q=76]' '%3'/*.jpg")
                                          .arg(vips, minis + QStringLiteral("-vips"), photos)});
    });
    std::printf("  %-44s %8.1f ms  (%.2f ms a photo)\n", "vipsthumbnail -s 160 (one process)", tv,
                tv / n);
    resume(QStringLiteral("thumbnails of %1 new 1024x768 photos").arg(n), t,
           {QStringLiteral("vipsthumbnail -s 160"), tv, 0, QStringLiteral("ms"),
            QStringLiteral("files read and written both sides; one vips process")});
}

} // namespace

int main(int argc, char **argv) {
    sansAffichage();
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 10000;
    // 300 new photos (a scan session brings a thousand): the time a photo is the figure.
    const int m = argc > 2 ? std::atoi(argv[2]) : 300;

    QTemporaryDir tmp;
    const QString unite = lecteursBanc(tmp.path(), {QStringLiteral("C: fixe lecteur-c"),
                                                    QStringLiteral("D: fixe lecteur-d")})
                              .last();

    verification(unite, n);
    miniatures(unite, m);
    return 0;
}
