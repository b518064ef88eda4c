// The scanner window's JPEG quality search on a 12-megapixel photo against its own length (an
// opened or retouched photo keeps about its size), beside one `cjpeg` encode of the same
// picture with the equivalent settings. The search measures the sizes in memory and writes
// the one file at the factor found, as the window does; cjpeg's time is its whole process.
// The goal: the search within 3 times the one encode.

#include "platform/imagerie.h"
#include "scanner/qualite.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace album;
using namespace album::imagerie;

namespace {

// A photo-like picture: smooth lighting, soft shapes, fine texture and grain (as the imaging
// benchmark makes it), so that JPEG sizes resemble a real photo's.
Picture photo(int w, int h, unsigned graine)
{
    QImage im(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        uchar* p = im.scanLine(y);
        unsigned s = graine * 2654435761u + unsigned(y) * 40503u;
        for (int x = 0; x < w; ++x, p += 3) {
            s = s * 1103515245u + 12345u;
            const double u = double(x) / w, v = double(y) / h;
            const double forme = std::sin(u * 9 + graine) * std::cos(v * 7) * 60;
            const double texture = std::sin(x * 0.35 + y * 0.21) * 12;
            const int grain = int((s >> 16) % 17) - 8;
            p[0] = uchar(std::clamp(int(120 + 80 * u + forme + texture) + grain, 0, 255));
            p[1] = uchar(std::clamp(int(100 + 90 * v - forme / 2 + texture) + grain, 0, 255));
            p[2] = uchar(std::clamp(int(140 - 60 * u * v + forme / 3) + grain, 0, 255));
        }
    }
    return Picture(im);
}

// cjpeg -quality giving the same tables as linear quality 2Q.
int qualiteCjpeg(int q)
{
    const int echelle = 2 * q;
    return echelle <= 100 ? (200 - echelle) / 2 : int(std::lround(5000.0 / echelle));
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir d;
    const QString jpg = d.filePath("source.jpg"), ppm = d.filePath("source.ppm"),
                  sortie = d.filePath("tailcomp.jpg");
    // The photo as a camera or an earlier save left it, at the system's usual factor.
    constexpr int facteurSource = 38;
    sauve(photo(4000, 3000, 1), jpg, FormatJpeg, 24, facteurSource);
    const qint64 reference = QFileInfo(jpg).size();
    const Picture p = charge(jpg).image;
    {
        QFile f(ppm);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray("P6\n4000 3000\n255\n"));
        for (int y = 0; y < p.hauteur(); ++y)
            f.write(reinterpret_cast<const char*>(p.image().constScanLine(y)), 3 * p.largeur());
    }

    scanner::ResultatQualite r;
    const double nous = meilleur(
        [&] {
            r = scanner::recherchequalite(
                [&](int q) { return encodeJpeg(p, q, false).size(); }, reference);
            sauve(p, sortie, FormatJpeg, 24, r.facteur);
        },
        3);
    double lui = -1;
    if (!QStandardPaths::findExecutable("cjpeg").isEmpty()) {
        lui = meilleur(
            [&] {
                QProcess c;
                c.start("cjpeg", {"-quality", QString::number(qualiteCjpeg(r.facteur)), "-baseline",
                                  "-sample", "1x1,1x1,1x1", "-optimize", "-dct", "int", "-outfile",
                                  d.filePath("cjpeg.jpg"), ppm});
                c.waitForFinished(-1);
            },
            3);
    }
    std::printf("quality search 12MP against its own length: factor %d after %d sizes, %lld bytes "
                "(reference %lld)\n",
                r.facteur, r.essais, static_cast<long long>(r.taille),
                static_cast<long long>(reference));
    if (lui < 0) {
        std::printf("search %9.1f ms   (cjpeg missing: no comparison)\n", nous);
        return 0;
    }
    std::printf("search %9.1f ms   one cjpeg encode %9.1f ms   search / encode %.2f (goal: at "
                "most 3)\n",
                nous, lui, nous / lui);
    return 0;
}
