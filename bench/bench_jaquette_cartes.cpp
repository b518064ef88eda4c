// bench_jaquette_cartes: what the user waits on when the postcard jacket window opens on a
// 20,000-card album of 132 countries: the ranking of every card within its country (one
// transaction), then the front (the 132 thumbnails chosen country by country, fitted, pasted
// and written as a bitmap); the front beside GraphicsMagick's `gm montage` of the same 132
// thumbnails in a 12 x 11 sheet (process start-up included, one thread).
// Usage: bench_jaquette_cartes [cards]   (needs the build's data and `gm` on the PATH)

#include "banc.h"

#include "disc/compojaquette.h"
#include "editions/postcard/jaquette_cartes.h"

#include <QApplication>
#include <QProcessEnvironment>
#include <QTemporaryDir>

using namespace album;
using namespace album::banc;

int main(int argc, char **argv) {
    sansAffichage();
    QApplication app(argc, argv);
    const int nombre = argc > 1 ? std::max(132, std::atoi(argv[1])) : 20000;

    QTemporaryDir dir;
    const QString d = lecteursBanc(dir.path(), {QStringLiteral("D: fixe lecteur-d")}).value(0);
    QDir().mkpath(d + QStringLiteral("/CARTES/donnees"));
    QDir().mkpath(d + QStringLiteral("/CARTES/miniatur/classe01"));
    const QString base = d + QStringLiteral("/CARTES/donnees/CARTES.mdb");
    if (!copierModele(base, "bench_jaquette_cartes", QStringLiteral("testcart.mdb")))
        return 1;
    {
        dao::Database db(base);
        db.Execute(QStringLiteral("DELETE FROM photos"));
        db.Execute(QStringLiteral(
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                       "?) INSERT INTO photos (repertoire, fichier, annee, pays, lieu, detail, "
                       "ordre) SELECT 'classe01', 'c' || i, 1990, 'Pays ' || (i % 132), "
                       "'Lieu ' || (i % 97), '', 0 FROM n"),
                   {nombre});
    }
    // The thumbnails of the cards the front takes (each country's first ones) and a few more.
    QStringList vignettes;
    {
        dao::Database db(base);
        cartes::classer(db);
        vignettes = cartes::vignettesface(db, QStringLiteral("D:\\CARTES"));
        for (int i = 0; i < vignettes.size(); ++i) {
            Picture p = Picture::cree(i % 3 ? 160 : 110, i % 3 ? 110 : 160, 24);
            p.image().fill(QColor::fromHsv((i * 37) % 360, 150, 210));
            imagerie::sauve(p, vignettes[i], imagerie::FormatJpeg, 24, 30);
        }
    }
    const double classement = mediane([&] {
        dao::Database db(base);
        cartes::classer(db);
    });
    const double face = mediane([&] {
        dao::Database db(base);
        const QStringList v = cartes::vignettesface(db, QStringLiteral("D:\\CARTES"));
        const disc::FaceVignettes f = disc::grillevignettes(
            QStringLiteral("CARTES POSTALES MONDE\rVersion 1.01 du 01/01/2020"), v);
        imagerie::sauve(f.image, dir.filePath(QStringLiteral("jaqav.bmp")), imagerie::FormatBmp, 24,
                        0);
    });
    QStringList arguments{QStringLiteral("montage"), QStringLiteral("-tile"),
                          QStringLiteral("12x11"), QStringLiteral("-geometry"),
                          QStringLiteral("100x100+0+0")};
    arguments << vignettes << QStringLiteral("BMP3:") + dir.filePath(QStringLiteral("gm.bmp"));
    qputenv("OMP_NUM_THREADS", "1");
    const double outil = medianeOutil(QStringLiteral("gm"), arguments);
    std::printf("%d cartes de 132 pays\n", nombre);
    std::printf("%-48s %10.2f ms\n", "classement (ordre de chaque carte)", classement);
    std::printf("%-48s %10.2f ms\n", "face avant (132 vignettes, jaqav.bmp)", face);
    if (outil > 0)
        std::printf("%-48s %10.2f ms   rapport %.2f\n", "gm montage 12 x 11 des mêmes vignettes",
                    outil, face / outil);
    resume(QStringLiteral("postcard jacket front, 132 thumbnails"), face,
           {QStringLiteral("gm montage, one thread"), outil, 0, QStringLiteral("ms"),
            QStringLiteral("files read both sides; gm's process start counted")});
    return 0;
}
