// One correction step of the scanner window on a 12-megapixel picture: the operation, then the
// JPEG save and reload at the factor (what the window does after every slider move), beside
// `gm convert` reading the same JPEG, doing the same operation and saving at the equivalent
// quality. Our picture is already in memory, as the window's is; the tool's time is its whole
// process, reading the file included.

#include "platform/imagerie.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

using namespace album;
using namespace album::imagerie;

namespace {

constexpr int facteur = 38;

Picture photo(int w, int h)
{
    QImage im(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        uchar* p = im.scanLine(y);
        unsigned s = 2654435761u + unsigned(y) * 40503u;
        for (int x = 0; x < w; ++x, p += 3) {
            s = s * 1103515245u + 12345u;
            const double u = double(x) / w, v = double(y) / h;
            const double forme = std::sin(u * 9 + 1) * std::cos(v * 7) * 60;
            const double texture = std::sin(x * 0.35 + y * 0.21) * 12;
            const int grain = int((s >> 16) % 17) - 8;
            p[0] = uchar(std::clamp(int(120 + 80 * u + forme + texture) + grain, 0, 255));
            p[1] = uchar(std::clamp(int(100 + 90 * v - forme / 2 + texture) + grain, 0, 255));
            p[2] = uchar(std::clamp(int(140 - 60 * u * v + forme / 3) + grain, 0, 255));
        }
    }
    return Picture(im);
}

double meilleur(const std::function<void()>& f, int fois)
{
    double m = 1e300;
    for (int i = 0; i < fois; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        m = std::min(m, t.nsecsElapsed() / 1e6);
    }
    return m;
}

double gm(const QStringList& arguments)
{
    if (QStandardPaths::findExecutable("gm").isEmpty())
        return -1;
    bool ok = true;
    const double t = meilleur(
        [&] {
            QProcess p;
            p.start("gm", arguments);
            const bool fini = p.waitForFinished(-1);
            ok = ok && fini && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        },
        2);
    return ok ? t : -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir d;
    const QString source = d.filePath("source.jpg"), comp = d.filePath("tailcomp.jpg"),
                  sortie = d.filePath("gm.jpg");
    sauve(photo(4000, 3000), source, FormatJpeg, 24, facteur);
    const Picture p = charge(source).image;
    const QString qualite = QString::number(100 - facteur); // linear quality 2Q as -quality
    struct Cas {
        const char* nom;
        std::function<Picture(const Picture&)> operation;
        QStringList outil;
    };
    const Cas cas[] = {
        {"saturation +50 %", [](const Picture& i) { return filtre(i, Filtre::Saturation, 500); },
         {"-modulate", "100,150"}},
        {"rotation 30 degrees", [](const Picture& i) { return rotation(i, 3000, Qt::white); },
         {"-background", "white", "-rotate", "30"}},
        {"sharpness", [](const Picture& i) { return filtre(i, Filtre::Nettete, 500); },
         {"-unsharp", "1x1+0.5+0"}},
    };
    std::printf("One correction step on 12 MP (operation, JPEG save and reload at factor %d) "
                "beside gm convert (read, operation, save).\n\n",
                facteur);
    for (const Cas& c : cas) {
        const double nous = meilleur(
            [&] {
                sauve(c.operation(p), comp, FormatJpeg, 24, facteur);
                charge(comp);
            },
            2);
        const double lui =
            gm(QStringList{"convert", source} + c.outil + QStringList{"-quality", qualite, sortie});
        if (lui < 0) {
            std::printf("%-22s %9.1f ms   (gm missing or failed)\n", c.nom, nous);
            continue;
        }
        std::printf("%-22s %9.1f ms   gm convert %9.1f ms   ratio %.2f\n", c.nom, nous, lui,
                    lui / nous);
    }
    return 0;
}
