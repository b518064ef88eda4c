// Imaging speed beside public tools on the same files in the same run: JPEG decode and encode
// (djpeg, cjpeg), 160-pixel thumbnails (vipsthumbnail), resize and rotation (vips), filters on
// 12 megapixels (GraphicsMagick); the codec alone in memory beside tjbench. Each line gives both
// times in milliseconds (best of the runs; the command-line tools' times include starting their
// process) and the ratio ours / tool: below 1 means ours is faster. The tools come with
// `scripts/deps.sh bench`.

#include "banc.h"

#include "platform/imagerie/imagerie.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include <jpeglib.h>

using namespace album;
using namespace album::banc;
using namespace album::imagerie;

namespace {

constexpr int facteur = 38; // the system's factor for thumbnails and copies

struct Taille {
    const char *nom;
    int w, h;
};

// libjpeg's own loop with exactly our encoder's settings (linear quality 2 x factor, 4:4:4,
// integer DCT, optimised Huffman tables), into memory: the floor of our encode, which tjbench
// cannot give (it never optimises the tables).
QByteArray encodeLibjpeg(const Picture &p, int facteurJpeg) {
    jpeg_compress_struct c{};
    jpeg_error_mgr e{};
    c.err = jpeg_std_error(&e);
    jpeg_create_compress(&c);
    unsigned char *tampon = nullptr;
    unsigned long taille = 0;
    jpeg_mem_dest(&c, &tampon, &taille);
    c.image_width = JDIMENSION(p.largeur());
    c.image_height = JDIMENSION(p.hauteur());
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_linear_quality(&c, 2 * facteurJpeg, TRUE);
    for (int i = 0; i < c.num_components; ++i)
        c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
    c.dct_method = JDCT_ISLOW;
    c.optimize_coding = TRUE;
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW ligne = const_cast<JSAMPROW>(p.image().constScanLine(int(c.next_scanline)));
        jpeg_write_scanlines(&c, &ligne, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    QByteArray r(reinterpret_cast<const char *>(tampon), qsizetype(taille));
    std::free(tampon);
    return r;
}

// The codec alone, in memory on both sides (no file, no process start): our decode and encode
// beside tjbench at the same quality, 4:4:4 and integer DCT. The goal (12 and 24 MP): within
// 1.1 x. tjbench writes standard Huffman tables where ours are optimised (a second pass over
// the coefficients), so our encode does more work than its.
void codecEnMemoire(const Taille &t, const Picture &p, const QString &ppm) {
    const bool but = t.w * t.h >= 12000000;
    const QByteArray jpeg = encodeJpeg(p, facteur, false);
    const Serie s{t.w * t.h > 5000000 ? 3 : 5};
    const double dec = mediane([&] { decodeJpeg(jpeg); }, s);
    const double enc = mediane([&] { encodeJpeg(p, facteur, false); }, s);
    const TempsTjbench tj = tjbench(ppm, qualiteCjpeg(facteur), t.w, t.h);
    const QString memoire = QStringLiteral("in memory both sides");
    std::printf("%-34s %9.1f ms   %-16s %9.1f ms\n",
                qPrintable(QStringLiteral("decode %1 in memory").arg(t.nom)), dec, "tjbench",
                tj.decompression);
    std::printf("%-34s %9.1f ms   %-16s %9.1f ms\n",
                qPrintable(QStringLiteral("encode %1 in memory").arg(t.nom)), enc, "tjbench",
                tj.compression);
    resume(QStringLiteral("JPEG decode %1, in memory").arg(t.nom), dec,
           {QStringLiteral("tjbench"), tj.decompression, but ? 1.1 : 0, QStringLiteral("ms"),
            memoire});
    resume(QStringLiteral("JPEG encode %1 factor %2, in memory").arg(t.nom).arg(facteur), enc,
           {QStringLiteral("tjbench"), tj.compression, but ? 1.1 : 0, QStringLiteral("ms"),
            memoire + QStringLiteral("; ours optimises Huffman tables, tjbench cannot")});
    const double libjpeg = mediane([&] { encodeLibjpeg(p, facteur); }, s);
    std::printf("%-34s %9.1f ms   %-16s %9.1f ms\n",
                qPrintable(QStringLiteral("encode %1 in memory").arg(t.nom)), enc,
                "libjpeg, same settings", libjpeg);
    resume(QStringLiteral("JPEG encode %1 factor %2, in memory").arg(t.nom).arg(facteur), enc,
           {QStringLiteral("libjpeg loop, same settings"), libjpeg, but ? 1.1 : 0,
            QStringLiteral("ms"), memoire + QStringLiteral(", optimised tables both sides")});
}

void codec(const QTemporaryDir &d, const std::vector<Taille> &tailles) {
    for (const auto &t : tailles) {
        const Picture p = photo(t.w, t.h, 1);
        const QString jpg = d.filePath(QStringLiteral("%1.jpg").arg(t.nom));
        const QString ppm = d.filePath(QStringLiteral("%1.ppm").arg(t.nom));
        ecrire(jpg, encodeJpeg(p, facteur, false));
        ecrirePpm(ppm, p);
        const int fois = t.w * t.h > 5000000 ? 2 : 4;
        const double dec = meilleur([&] { charge(jpg); }, fois);
        ligneOutil(QStringLiteral("decode %1").arg(t.nom), dec, "djpeg",
                   outil("djpeg", {"-dct", "int", "-outfile", "/dev/null", jpg}, fois));
        const QString sortie = d.filePath("sortie.jpg");
        const double enc = meilleur([&] { sauve(p, sortie, FormatJpeg, 24, facteur); }, fois);
        ligneOutil(
            QStringLiteral("encode %1 factor %2").arg(t.nom).arg(facteur), enc, "cjpeg",
            outil("cjpeg",
                  {"-quality", QString::number(qualiteCjpeg(facteur)), "-baseline", "-sample",
                   "1x1,1x1,1x1", "-optimize", "-dct", "int", "-outfile", sortie, ppm},
                  fois));
        codecEnMemoire(t, p, ppm);
    }
}

// 200 photos of 1600 x 1200 to 160-pixel thumbnails saved as JPEG at the system's factor.
void vignettes(const QTemporaryDir &d) {
    const QString dossier = d.filePath("photos");
    QDir().mkpath(dossier);
    QStringList fichiers;
    std::vector<QByteArray> modeles;
    for (unsigned i = 0; i < 8; ++i)
        modeles.push_back(encodeJpeg(photo(1600, 1200, i + 3), facteur, false));
    for (int i = 0; i < 200; ++i) {
        fichiers << dossier + QStringLiteral("/p%1.jpg").arg(i, 3, 10, QChar('0'));
        ecrire(fichiers.back(), modeles[size_t(i) % modeles.size()]);
    }
    const QString sorties = d.filePath("vignettes");
    QDir().mkpath(sorties);
    const double nous = meilleur(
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
                              sorties + QStringLiteral("/v%1.jpg").arg(i), FormatJpeg, 24, facteur);
                    }
                });
            for (auto &f : fils)
                f.join();
        },
        2);
    QStringList arguments = {"-s", "160", "-o", sorties + "/%s_vips.jpg[Q=62]"};
    arguments += fichiers;
    ligneOutil("200 thumbnails of 1600x1200", nous, "vipsthumbnail",
               outil("vipsthumbnail", arguments, 2));
}

void geometrieEtFiltres(const QTemporaryDir &d) {
    const QString jpg = d.filePath("12MP.jpg");
    const QString v = d.filePath("sortie.v"), ppm = "ppm:" + d.filePath("sortie.ppm");
    const auto nous = [&](const std::function<void(const Picture &)> &f) {
        return meilleur([&] { f(charge(jpg).image); }, 2);
    };
    ligneOutil("12MP resize to half",
               nous([](const Picture &p) { taille(p, p.largeur() / 2, p.hauteur() / 2); }),
               "vips resize", outil("vips", {"resize", jpg, v, "0.5"}, 2));
    ligneOutil("12MP rotate 30 degrees",
               nous([](const Picture &p) { rotation(p, 3000, Qt::white); }), "vips rotate",
               outil("vips", {"rotate", jpg, v, "30"}, 2));
    struct Cas {
        const char *nom;
        std::function<void(const Picture &)> f;
        QStringList gm;
    };
    const Cas cas[] = {
        {"12MP oil paint 8",
         [](const Picture &p) { filtre(p, Filtre::Huile, 8); },
         {"-paint", "4"}},
        {"12MP emboss 500", [](const Picture &p) { relief(p, 1, 500); }, {"-emboss", "1"}},
        {"12MP noise 500", [](const Picture &p) { bruit(p, 500, 0, 1); }, {"+noise", "Uniform"}},
        // GraphicsMagick has no -posterize; 4 bits per channel are the same 16 even levels.
        {"12MP posterize 16",
         [](const Picture &p) { filtre(p, Filtre::Posterise, 16); },
         {"-operator", "All", "Depth", "4"}},
        {"12MP solarize 128",
         [](const Picture &p) { filtre(p, Filtre::Solarise, 128); },
         {"-solarize", "50%"}},
        {"12MP mosaic 8",
         [](const Picture &p) { filtre(p, Filtre::Mosaique, 8); },
         {"-scale", "12.5%", "-scale", "800%"}},
    };
    for (const auto &c : cas)
        ligneOutil(c.nom, nous(c.f), "gm convert",
                   outil("gm", QStringList{"convert", jpg} + c.gm + QStringList{ppm}, 2));
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir d;
    std::printf("Imaging beside public tools (ratio = our time / tool time; below 1 we are "
                "faster).\nOur times: in-process; the command-line tools': their whole process, "
                "file reading and writing on both sides; tjbench's: in memory, as ours beside "
                "it. Decoding is included on both sides for resize, rotation and filters.\n\n");
    codec(d,
          {{"0.5MP", 816, 612}, {"3MP", 2000, 1500}, {"12MP", 4000, 3000}, {"24MP", 6000, 4000}});
    vignettes(d);
    geometrieEtFiltres(d);
    return 0;
}
