// Imaging speed beside public tools on the same files in the same run: JPEG decode and encode
// (djpeg, cjpeg), 160-pixel thumbnails (vipsthumbnail), resize and rotation (vips), filters on
// 12 megapixels (GraphicsMagick). Each line gives both times in milliseconds (best of the runs;
// the tools' times include starting their process) and the ratio tool / ours: above 1 means
// ours is faster. The tools come with `scripts/deps.sh bench`.

#include "platform/imagerie.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

using namespace album;
using namespace album::imagerie;

namespace {

constexpr int facteur = 38; // the system's factor for thumbnails and copies

// A photo-like picture: smooth lighting, a few soft shapes, fine texture and grain, so that
// JPEG sizes and decoder work resemble a real photo's.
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

void ecrit(const QString& chemin, const QByteArray& octets)
{
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly))
        f.write(octets);
}

void ecritPpm(const QString& chemin, const Picture& p)
{
    QByteArray b = QByteArray("P6\n") + QByteArray::number(p.largeur()) + ' ' +
                   QByteArray::number(p.hauteur()) + "\n255\n";
    for (int y = 0; y < p.hauteur(); ++y)
        b.append(reinterpret_cast<const char*>(p.image().constScanLine(y)), 3 * p.largeur());
    ecrit(chemin, b);
}

double mesure(const std::function<void()>& f, int fois)
{
    double meilleur = 1e300;
    for (int i = 0; i < fois; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        meilleur = std::min(meilleur, t.nsecsElapsed() / 1e6);
    }
    return meilleur;
}

// Time of a public tool, or -1 when it is missing or fails.
double outil(const QString& programme, const QStringList& arguments, int fois)
{
    if (QStandardPaths::findExecutable(programme).isEmpty())
        return -1;
    bool ok = true;
    const double t = mesure(
        [&] {
            QProcess p;
            p.start(programme, arguments);
            // Waited for even after a failure: a QProcess must not die with its process.
            const bool fini = p.waitForFinished(-1);
            ok = ok && fini && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        },
        fois);
    return ok ? t : -1;
}

// A row of the table; a row whose tool is missing or failed is left out of it (said on stderr),
// since a time without its comparison means nothing.
void ligne(const QString& nom, double nous, const QString& programme, double lui)
{
    if (lui < 0) {
        std::fprintf(stderr, "%s: %s missing or failed, row left out\n", qPrintable(nom),
                     qPrintable(programme));
        return;
    }
    std::printf("%-34s %9.1f ms   %-16s %9.1f ms   ratio %.2f\n", qPrintable(nom), nous,
                qPrintable(programme), lui, lui / nous);
    std::fflush(stdout);
}

// cjpeg -quality giving the same tables as linear quality 2Q (jpeg_quality_scaling inverted).
int qualiteCjpeg(int q)
{
    const int echelle = 2 * q;
    return echelle <= 100 ? (200 - echelle) / 2 : int(std::lround(5000.0 / echelle));
}

struct Taille {
    const char* nom;
    int w, h;
};

void codec(const QTemporaryDir& d, const std::vector<Taille>& tailles)
{
    for (const auto& t : tailles) {
        const Picture p = photo(t.w, t.h, 1);
        const QString jpg = d.filePath(QStringLiteral("%1.jpg").arg(t.nom));
        const QString ppm = d.filePath(QStringLiteral("%1.ppm").arg(t.nom));
        ecrit(jpg, encodeJpeg(p, facteur, false));
        ecritPpm(ppm, p);
        const int fois = t.w * t.h > 5000000 ? 2 : 4;
        const double dec = mesure([&] { charge(jpg); }, fois);
        ligne(QStringLiteral("decode %1").arg(t.nom), dec, "djpeg",
              outil("djpeg", {"-dct", "int", "-outfile", "/dev/null", jpg}, fois));
        const QString sortie = d.filePath("sortie.jpg");
        const double enc =
            mesure([&] { sauve(p, sortie, FormatJpeg, 24, facteur); }, fois);
        ligne(QStringLiteral("encode %1 factor %2").arg(t.nom).arg(facteur), enc, "cjpeg",
              outil("cjpeg",
                    {"-quality", QString::number(qualiteCjpeg(facteur)), "-baseline", "-sample",
                     "1x1,1x1,1x1", "-optimize", "-dct", "int", "-outfile", sortie, ppm},
                    fois));
    }
}

// 200 photos of 1600 x 1200 to 160-pixel thumbnails saved as JPEG at the system's factor.
void vignettes(const QTemporaryDir& d)
{
    const QString dossier = d.filePath("photos");
    QDir().mkpath(dossier);
    QStringList fichiers;
    std::vector<QByteArray> modeles;
    for (unsigned i = 0; i < 8; ++i)
        modeles.push_back(encodeJpeg(photo(1600, 1200, i + 3), facteur, false));
    for (int i = 0; i < 200; ++i) {
        fichiers << dossier + QStringLiteral("/p%1.jpg").arg(i, 3, 10, QChar('0'));
        ecrit(fichiers.back(), modeles[size_t(i) % modeles.size()]);
    }
    const QString sorties = d.filePath("vignettes");
    QDir().mkpath(sorties);
    const double nous = mesure(
        [&] {
            std::atomic<int> suivant{0};
            std::vector<std::thread> fils;
            const int n = int(std::max(1u, std::thread::hardware_concurrency()));
            for (int f = 0; f < n; ++f)
                fils.emplace_back([&] {
                    for (int i = suivant++; i < fichiers.size(); i = suivant++) {
                        const Picture p = charge(fichiers[i], QSize(160, 160)).image;
                        const QSize s = p.image().size().scaled(160, 160, Qt::KeepAspectRatio);
                        sauve(taille(p, s.width(), s.height()),
                              sorties + QStringLiteral("/v%1.jpg").arg(i), FormatJpeg, 24,
                              facteur);
                    }
                });
            for (auto& f : fils)
                f.join();
        },
        2);
    QStringList arguments = {"-s", "160", "-o", sorties + "/%s_vips.jpg[Q=62]"};
    arguments += fichiers;
    ligne("200 thumbnails of 1600x1200", nous, "vipsthumbnail", outil("vipsthumbnail", arguments, 2));
}

void geometrieEtFiltres(const QTemporaryDir& d)
{
    const QString jpg = d.filePath("12MP.jpg");
    const QString v = d.filePath("sortie.v"), ppm = "ppm:" + d.filePath("sortie.ppm");
    const auto nous = [&](const std::function<void(const Picture&)>& f) {
        return mesure([&] { f(charge(jpg).image); }, 2);
    };
    ligne("12MP resize to half", nous([](const Picture& p) {
              taille(p, p.largeur() / 2, p.hauteur() / 2);
          }),
          "vips resize", outil("vips", {"resize", jpg, v, "0.5"}, 2));
    ligne("12MP rotate 30 degrees", nous([](const Picture& p) { rotation(p, 3000, Qt::white); }),
          "vips rotate", outil("vips", {"rotate", jpg, v, "30"}, 2));
    struct Cas {
        const char* nom;
        std::function<void(const Picture&)> f;
        QStringList gm;
    };
    const Cas cas[] = {
        {"12MP oil paint 8", [](const Picture& p) { filtre(p, Filtre::Huile, 8); }, {"-paint", "4"}},
        {"12MP emboss 500", [](const Picture& p) { relief(p, 1, 500); }, {"-emboss", "1"}},
        {"12MP noise 500", [](const Picture& p) { bruit(p, 500, 0, 1); }, {"+noise", "Uniform"}},
        // GraphicsMagick has no -posterize; 4 bits per channel are the same 16 even levels.
        {"12MP posterize 16", [](const Picture& p) { filtre(p, Filtre::Posterise, 16); },
         {"-operator", "All", "Depth", "4"}},
        {"12MP solarize 128", [](const Picture& p) { filtre(p, Filtre::Solarise, 128); },
         {"-solarize", "50%"}},
        {"12MP mosaic 8", [](const Picture& p) { filtre(p, Filtre::Mosaique, 8); },
         {"-scale", "12.5%", "-scale", "800%"}},
    };
    for (const auto& c : cas)
        ligne(c.nom, nous(c.f), "gm convert", outil("gm", QStringList{"convert", jpg} + c.gm + QStringList{ppm}, 2));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir d;
    std::printf("Imaging beside public tools (ratio = tool time / our time; above 1 we are "
                "faster).\nOur times: in-process; the tools': their whole process. Decoding "
                "is included on both sides for resize, rotation and filters.\n\n");
    codec(d, {{"0.5MP", 816, 612}, {"3MP", 2000, 1500}, {"12MP", 4000, 3000}, {"24MP", 6000, 4000}});
    vignettes(d);
    geometrieEtFiltres(d);
    return 0;
}
