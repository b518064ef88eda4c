// bench_jaquette: what the user waits on when the jacket window opens on a 270-person album:
// the installation insert, the front of names and the back of 270 identity photos (100 x 100
// JPEG files) composed and written as 24-bit bitmaps; beside GraphicsMagick's `gm montage`
// making the same 18 x 15 grid of 28-pixel cells from the same files into a bitmap (process
// start-up included, one thread).
// Usage: bench_jaquette [persons]   (needs `gm` on the PATH)

#include "banc.h"

#include "disc/compojaquette.h"

#include "platform/imagerie/imagerie.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

using namespace album;
using namespace album::banc;

int main(int argc, char **argv) {
    sansAffichage();
    QApplication app(argc, argv);
    const int nombre = std::clamp(argc > 1 ? std::atoi(argv[1]) : 270, 133, 270);

    QTemporaryDir dir;
    QList<disc::Personne> personnes;
    QStringList fichiers;
    for (int i = 0; i < nombre; ++i) {
        Picture p = Picture::cree(100, 100, 24);
        p.image().fill(QColor::fromHsv((i * 37) % 360, 150, 200));
        const QString f = dir.filePath(QStringLiteral("id%1.jpg").arg(i, 3, 10, QChar('0')));
        imagerie::sauve(p, f, imagerie::FormatJpeg, 24, 38);
        personnes.append({QStringLiteral("Personne %1").arg(i + 1), f});
        fichiers << f;
    }
    const disc::Album album{QStringLiteral("FAMILLE"), QStringLiteral("1.02"),
                            QStringLiteral("12/05/2014")};

    const double nous = mediane([&] {
        imagerie::sauve(disc::install132(disc::lignesinstallation(QStringLiteral("brivalon"))),
                        dir.filePath(QStringLiteral("install.bmp")), imagerie::FormatBmp, 24, 0);
        const disc::Inserts i = disc::jaquette270(personnes, album, nombre >= 226);
        imagerie::sauve(i.avant, dir.filePath(QStringLiteral("jaqav.bmp")), imagerie::FormatBmp, 24,
                        0);
        imagerie::sauve(i.arriere, dir.filePath(QStringLiteral("jaqar.bmp")), imagerie::FormatBmp,
                        24, 0);
    });
    const double grille = mediane([&] {
        const disc::Inserts i = disc::jaquette270(personnes, album, nombre >= 226);
        imagerie::sauve(i.arriere, dir.filePath(QStringLiteral("jaqar.bmp")), imagerie::FormatBmp,
                        24, 0);
    });
    const disc::Grille270 g = disc::grille270(nombre);
    const int cote = disc::pixels(g.cellule);
    QStringList arguments{QStringLiteral("montage"), QStringLiteral("-tile"),
                          QStringLiteral("%1x%2").arg(g.n).arg(g.rangees),
                          QStringLiteral("-geometry"), QStringLiteral("%1x%1!+0+0").arg(cote)};
    arguments << fichiers << QStringLiteral("BMP3:") + dir.filePath(QStringLiteral("gm.bmp"));
    bool gmOk = true;
    // One thread, as the composition: GraphicsMagick's OpenMP threads spin for seconds on a
    // loaded machine.
    QProcessEnvironment envgm = QProcessEnvironment::systemEnvironment();
    envgm.insert(QStringLiteral("OMP_NUM_THREADS"), QStringLiteral("1"));
    const double outil = mediane([&] {
        QProcess gm;
        gm.setProcessEnvironment(envgm);
        gm.start(QStringLiteral("gm"), arguments);
        gmOk = gm.waitForFinished(-1) && gm.exitCode() == 0 && gmOk;
    });
    std::printf("%d personnes, grille %d x %d, cases de %d pixels\n", nombre, g.n, g.rangees, cote);
    std::printf("%-52s %10.2f ms\n", "les trois fichiers (installation, noms, photos)", nous);
    std::printf("%-52s %10.2f ms\n", "la grille de photos avec les noms (jaquette270)", grille);
    if (gmOk)
        std::printf("%-52s %10.2f ms   rapport %.2f\n", "gm montage de la même grille", outil,
                    nous / outil);
    else
        std::printf("gm montage n'a pas pu s'exécuter\n");
    resume(QStringLiteral("jacket of %1 identity photos (three files)").arg(nombre), nous,
           {QStringLiteral("gm montage, one thread"), gmOk ? outil : -1, 0, QStringLiteral("ms"),
            QStringLiteral("files read both sides; gm's process start counted")});
    return 0;
}
