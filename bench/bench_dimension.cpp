// bench_dimension: the copy of a wedding album's photos to C: ("TRANSFERT"): 50 photos of
// 12 megapixels (4000 x 3000 JPEG) brought to 1800 pixels and written as JPEG factor 38, as
// the window does it photo after photo; beside it `vipsthumbnail -s 1800` writing JPEG of like
// quality (Q 76: factor 38 is libjpeg's linear quality 76) from the same files.
// Usage: bench_dimension [photos]   (runs offscreen)

#include "banc.h"

#include "editions/wedding/dimension.h"

#include "platform/fichiers/lecteurs.h"
#include "platform/imagerie/imagerie.h"
#include "platform/imagerie/picture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

using namespace album;
using namespace album::banc;

namespace {

// A 4000 x 3000 photo with shapes and a gradient, so the encoder has real work.
void modele(const QString &chemin, int graine) {
    Picture p = Picture::cree(4000, 3000, 24);
    QImage &im = p.image();
    // RGB888: three bytes a pixel.
    for (int y = 0; y < im.height(); ++y) {
        uchar *ligne = im.scanLine(y);
        for (int x = 0; x < im.width(); ++x) {
            ligne[3 * x] = uchar((x / 16 + graine * 40) % 256);
            ligne[3 * x + 1] = uchar((y / 12) % 256);
            ligne[3 * x + 2] = uchar(((x ^ y) / 8) % 256);
        }
    }
    QPainter peintre(&im);
    for (int i = 0; i < 40; ++i) {
        peintre.setBrush(QColor::fromHsv((i * 37 + graine * 11) % 360, 180, 200));
        peintre.drawEllipse((i * 97) % 3600, (i * 61) % 2600, 300 + i * 5, 200 + i * 3);
    }
    peintre.end();
    imagerie::sauve(p, chemin, imagerie::FormatJpeg, 24, 10);
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    const QString carte = dir.path() + QStringLiteral("/lecteurs");
    QDir().mkpath(dir.path() + QStringLiteral("/c"));
    QDir().mkpath(dir.path() + QStringLiteral("/d/photos"));
    QFile f(carte);
    f.open(QIODevice::WriteOnly);
    f.write(QStringLiteral("C: fixe %1/c\nD: fixe %1/d\n").arg(dir.path()).toLocal8Bit());
    f.close();
    qputenv("ALBUMKIT_LECTEURS", carte.toLocal8Bit());
    QGuiApplication app(argc, argv);
    lecteurs::recharger();
    // 50 photos by default (an album has a few hundred): the time a photo is the figure, and
    // make bench keeps within its time.
    const int n = argc > 1 ? std::atoi(argv[1]) : 50;

    QStringList sources;
    for (int m = 0; m < 4; ++m)
        modele(dir.path() + QStringLiteral("/modele%1.jpg").arg(m), m);
    for (int i = 0; i < n; ++i) {
        sources << dir.path() +
                       QStringLiteral("/d/photos/photo%1.jpg").arg(i, 3, 10, QLatin1Char('0'));
        QFile::copy(dir.path() + QStringLiteral("/modele%1.jpg").arg(i % 4), sources.back());
    }
    QDir().mkpath(dir.path() + QStringLiteral("/c/copie"));
    QDir().mkpath(dir.path() + QStringLiteral("/vips"));

    QElapsedTimer t;
    t.start();
    qint64 octets = 0;
    for (int i = 0; i < n; ++i) {
        const QString nom = QStringLiteral("photo%1.jpg").arg(i, 3, 10, QLatin1Char('0'));
        const Picture image = mariage::photoReduite(QStringLiteral("D:\\photos\\") + nom, 1800);
        octets += mariage::sauverCopie(image, QStringLiteral("C:\\copie\\") + nom);
    }
    const double nous = t.nsecsElapsed() / 1e9;
    std::printf("bench_dimension: %d photos of 4000 x 3000 to 1800 pixels, JPEG factor 38\n", n);
    std::printf("copy (decode at scale, resize, encode): %.2f s, %.1f ms a photo, %lld bytes\n",
                nous, nous * 1000 / n, static_cast<long long>(octets));

    const QString vips = QStandardPaths::findExecutable(QStringLiteral("vipsthumbnail"));
    if (vips.isEmpty()) {
        std::printf("vipsthumbnail not found (scripts/deps.sh bench)\n");
        resume(QStringLiteral("%1 photos 12 MP copied at 1800 px").arg(n), nous * 1000,
               {QStringLiteral("vipsthumbnail"), -1});
        return 0;
    }
    QStringList arguments = {QStringLiteral("-s"), QStringLiteral("1800")};
    arguments << sources << QStringLiteral("-o")
              << dir.path() + QStringLiteral("/vips/%s.jpg[Q=76]");
    t.restart();
    QProcess p;
    p.start(vips, arguments);
    p.waitForFinished(-1);
    const double eux = t.nsecsElapsed() / 1e9;
    std::printf("vipsthumbnail -s 1800 (Q 76) on the same photos: %.2f s (ratio %.2f)\n", eux,
                nous / eux);
    resume(QStringLiteral("%1 photos 12 MP copied at 1800 px").arg(n), nous * 1000,
           {QStringLiteral("vipsthumbnail -s 1800"), eux * 1000, 0, QStringLiteral("ms"),
            QStringLiteral("files read and written both sides; one vips process")});
    return 0;
}
