// Imaging speed beside public tools on the same files in the same run: JPEG decode and encode
// (djpeg, cjpeg), 160-pixel thumbnails (vipsthumbnail), resize and rotation (vips), filters on
// 12 megapixels (GraphicsMagick); the codec alone in memory beside tjbench (decoding our file;
// encoding with standard tables, the floor) and beside libjpeg's own loop at our exact settings,
// its memory reused as ours is; and the first encode in a fresh process (the first save after
// the program starts) beside libjpeg's first encode in a fresh process. Each line gives both
// times in milliseconds (median of at least three runs; the command-line tools' times include
// starting their process) and the ratio ours / tool: below 1 means ours is faster. The tools come
// with `scripts/deps.sh bench`.

#include "banc.h"

#include "platform/imagerie/imagerie.h"
#include "support/jpeg_libjpeg.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include <jpeglib.h>
#include <malloc.h>

using namespace album;
using namespace album::banc;
using namespace album::imagerie;

namespace {

constexpr int facteur = 38; // the system's factor for thumbnails and copies

struct Taille {
    const char *nom;
    int w, h;
};

// libjpeg's own loop with exactly our encoder's settings, into memory: the floor of our
// encode, which tjbench cannot give (it never optimises the tables).
QByteArray encodeLibjpeg(const Picture &p, int facteurJpeg,
                         std::vector<unsigned char> *garde = nullptr) {
    return test::encodeLibjpeg(p.image(), facteurJpeg, garde);
}

// libjpeg's own decoding loop with our decoder's settings (RGB bytes as RGB888 keeps them,
// integer DCT) into `pixels`, kept from one call to the next as our decoder keeps its picture
// buffers: the floor of our decode.
void decodeLibjpeg(const QByteArray &jpeg, std::vector<unsigned char> &pixels) {
    jpeg_decompress_struct c{};
    jpeg_error_mgr e{};
    c.err = jpeg_std_error(&e);
    jpeg_create_decompress(&c);
    jpeg_mem_src(&c, reinterpret_cast<const unsigned char *>(jpeg.constData()),
                 static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&c, TRUE);
    c.out_color_space = JCS_EXT_RGB;
    c.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&c);
    const size_t ligne = size_t(c.output_width) * 3;
    pixels.resize(ligne * c.output_height);
    std::vector<JSAMPROW> lignes(c.output_height);
    for (size_t y = 0; y < lignes.size(); ++y)
        lignes[y] = pixels.data() + y * ligne;
    while (c.output_scanline < c.output_height)
        jpeg_read_scanlines(&c, lignes.data() + c.output_scanline,
                            c.output_height - c.output_scanline);
    jpeg_finish_decompress(&c);
    jpeg_destroy_decompress(&c);
}

// libjpeg with its memory reused from one encode to the next, as our encoder reuses its
// coefficient arrays: without this, glibc maps each of libjpeg's large arrays afresh (above its
// mmap threshold) and every call pays the page faults of a first use, which no save after the
// first one pays in the program. The heap keeps what is freed while `Reutilisation` lives.
struct Reutilisation {
    Reutilisation() {
        mallopt(M_MMAP_THRESHOLD, 1 << 30);
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
    }
    ~Reutilisation() {
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        mallopt(M_TRIM_THRESHOLD, 128 * 1024);
        malloc_trim(0);
    }
    Reutilisation(const Reutilisation &) = delete;
    Reutilisation &operator=(const Reutilisation &) = delete;
};

// The first encode of a process, `ours` or libjpeg's, on a fresh photo of w x h: this program
// run again as `bench_imagerie --premier <nous|libjpeg> w h`, which prints its milliseconds.
constexpr char argPremier[] = "--premier";

// Our encode beside libjpeg's loop at our settings, its memory reused: this program run again
// as `bench_imagerie --libjpeg w h <runs>`, which prints both medians in milliseconds and 1 when
// both gave the same bytes. Both sides run there in turns (a change of the machine's load falls
// on both) under the same allocator settings, in a process of their own: once the settings that
// keep libjpeg's memory (Reutilisation) are made, glibc no longer adapts its mmap threshold for
// the rest of the process, which would change every later figure of ours.
constexpr char argLibjpeg[] = "--libjpeg";

int encodageEtLibjpeg(int w, int h, int fois) {
    const Picture p = photo(w, h, 1);
    const Reutilisation reutilisation;
    std::vector<unsigned char> tampon(size_t(w) * h * 3);
    const bool memes = encodeLibjpeg(p, facteur, &tampon) == encodeJpeg(p, facteur, false);
    std::vector<double> nous, libjpeg;
    for (int i = 0; i < std::max(fois, minimumRuns); ++i) {
        nous.push_back(mesurer([&] { encodeJpeg(p, facteur, false); }));
        libjpeg.push_back(mesurer([&] { encodeLibjpeg(p, facteur, &tampon); }));
    }
    std::printf("%.3f %.3f %d\n", median(nous), median(libjpeg), memes ? 1 : 0);
    return 0;
}

int premierEncodage(const QString &qui, int w, int h) {
    const Picture p = photo(w, h, 1);
    const double t = mesurer([&] {
        if (qui == QLatin1String("nous"))
            encodeJpeg(p, facteur, false);
        else
            encodeLibjpeg(p, facteur);
    });
    std::printf("%.3f\n", t);
    return 0;
}

// Median of three fresh processes' first encode; -1 when one fails.
double premierEnProcessus(const QString &qui, const Taille &t) {
    std::vector<double> temps;
    for (int i = 0; i < minimumRuns; ++i) {
        bool ok = false;
        const double ms =
            sortie(QCoreApplication::applicationFilePath(),
                   {QLatin1String(argPremier), qui, QString::number(t.w), QString::number(t.h)})
                .trimmed()
                .toDouble(&ok);
        if (!ok)
            return -1;
        temps.push_back(ms);
    }
    return median(temps);
}

// The codec alone, in memory on both sides (no file, no process start): our decode and encode
// beside tjbench at the same quality, 4:4:4 and integer DCT, tjbench decoding our own file (the
// same bytes as ours). The goal of the decode (12 and 24 MP): within 1.1 x. tjbench writes
// standard Huffman tables where ours are optimised (a second pass over the coefficients), so our
// encode does more work than its: that row is the standard tables' floor, shown without a goal;
// the encode's goal is held by the row beside libjpeg's loop at our exact settings, below. Each
// round of ours is followed at once by tjbench's round of the same work, as the other rows
// alternate theirs (a series of ours then one of tjbench's meets two different loads of a shared
// machine), five rounds for a goal: each side's figure is the median of its rounds, ours timed in
// each as tjbench times itself (the mean of back-to-back runs after a warm-up, see commeTjbench),
// its processor time shown beside. Our decode is also set beside libjpeg's own
// loop on the same bytes, in turns run by run: on a loaded machine, the figure a change of load
// moves least.
void codecEnMemoire(const Taille &t, const Picture &p, const QString &ppm, const QString &jpg) {
    const bool but = t.w * t.h >= 12000000;
    const QByteArray jpeg = encodeJpeg(p, facteur, false);
    const Serie s{t.w * t.h > 5000000 ? 3 : 5};
    std::vector<double> dec, enc, tjDec, tjEnc, decCpu, encCpu;
    // Ours timed as tjbench times itself (a warm-up, then the mean of back-to-back runs over
    // its bench time), the processor time beside it.
    double cpu = 0;
    for (int tour = 0; tour < (but ? repetitions : minimumRuns); ++tour) {
        dec.push_back(commeTjbench([&] { decodeJpeg(jpeg); }, &cpu));
        decCpu.push_back(cpu);
        tjDec.push_back(tjbenchDecompression(jpg, t.w, t.h));
        enc.push_back(commeTjbench([&] { encodeJpeg(p, facteur, false); }, &cpu));
        encCpu.push_back(cpu);
        tjEnc.push_back(tjbenchCompression(ppm, qualiteCjpeg(facteur), t.w, t.h));
    }
    // A failed run of tjbench makes its figure absent.
    const auto tjMediane = [](const std::vector<double> &v) {
        return *std::min_element(v.begin(), v.end()) < 0 ? -1 : median(v);
    };
    const double decNous = median(dec), encNous = median(enc);
    const double decTj = tjMediane(tjDec), encTj = tjMediane(tjEnc);
    const QString memoire = QStringLiteral("in memory both sides");
    const QString commeLui =
        QStringLiteral("in memory both sides, each figure tjbench's way (mean wall time of "
                       "back-to-back runs over %1 s after %2 s of warm-up), in turns")
            .arg(tjbenchDuree)
            .arg(tjbenchChauffe);
    const auto processeurNous = [](double v) {
        return QStringLiteral("; ours in processor time %1 ms").arg(v, 0, 'f', 1);
    };
    std::printf("%-34s %9.1f ms   %-16s %9.1f ms   (ours: processor %.1f ms)\n",
                qPrintable(QStringLiteral("decode %1 in memory").arg(t.nom)), decNous, "tjbench",
                decTj, median(decCpu));
    std::printf("%-34s %9.1f ms   %-16s %9.1f ms   (ours: processor %.1f ms)\n",
                qPrintable(QStringLiteral("encode %1 in memory").arg(t.nom)), encNous, "tjbench",
                encTj, median(encCpu));
    // The median of the rounds' ratios: each round's pair met the same load.
    Reference decodeTj(QStringLiteral("tjbench"), decTj, but ? 1.1 : 0, QStringLiteral("ms"),
                       commeLui +
                           QStringLiteral(", the same file both sides; the ratio: the "
                                          "median of the rounds' own") +
                           processeurNous(median(decCpu)));
    if (decTj > 0) {
        std::vector<double> ratios;
        for (size_t i = 0; i < dec.size(); ++i)
            ratios.push_back(dec[i] / tjDec[i]);
        decodeTj.ratio = median(ratios);
    }
    resume(QStringLiteral("JPEG decode %1, in memory").arg(t.nom), decNous, decodeTj);
    resume(QStringLiteral("JPEG encode %1 factor %2, in memory").arg(t.nom).arg(facteur), encNous,
           {QStringLiteral("tjbench"), encTj, 0, QStringLiteral("ms"),
            commeLui +
                QStringLiteral("; unlike work: ours optimises Huffman tables, tjbench "
                               "cannot (the goal: beside libjpeg at our settings)") +
                processeurNous(median(encCpu))});
    {
        std::vector<unsigned char> pixels;
        decodeLibjpeg(jpeg, pixels);
        const QImage image = decodeJpeg(jpeg).image();
        bool memes = pixels.size() == size_t(image.width()) * image.height() * 3;
        for (int y = 0; memes && y < image.height(); ++y)
            memes =
                std::memcmp(image.constScanLine(y), pixels.data() + size_t(y) * image.width() * 3,
                            size_t(image.width()) * 3) == 0;
        // Processor time of this thread, both in this process: what the load of a shared
        // machine changes least.
        std::vector<double> nous, libjpeg;
        for (int i = 0; i < (but ? 3 * s.fois : s.fois); ++i) {
            nous.push_back(mesurerProcesseur([&] { decodeJpeg(jpeg); }));
            libjpeg.push_back(mesurerProcesseur([&] { decodeLibjpeg(jpeg, pixels); }));
        }
        std::printf("%-34s %9.1f ms   %-16s %9.1f ms   (processor time, %s pixels)\n",
                    qPrintable(QStringLiteral("decode %1 in memory").arg(t.nom)), median(nous),
                    "libjpeg, same settings, buffer reused", median(libjpeg),
                    memes ? "same" : "DIFFERENT");
        resume(
            QStringLiteral("JPEG decode %1, in memory").arg(t.nom), median(nous),
            {QStringLiteral("libjpeg, same settings, buffer reused"), median(libjpeg),
             but ? 1.1 : 0, QStringLiteral("ms"),
             memoire + (memes ? QStringLiteral(", the same bytes and pixels both sides, in turns, "
                                               "processor time")
                              : QStringLiteral(", PIXELS DIFFER: not the same work"))});
    }
    double nous = -1, libjpeg = -1;
    bool memes = false;
    {
        const QList<QByteArray> c =
            sortie(QCoreApplication::applicationFilePath(),
                   {QLatin1String(argLibjpeg), QString::number(t.w), QString::number(t.h),
                    QString::number(but ? 2 * s.fois + 1 : s.fois)})
                .simplified()
                .split(' ');
        if (c.size() == 3) {
            nous = c[0].toDouble();
            libjpeg = c[1].toDouble();
            memes = c[2] == "1";
        }
    }
    std::printf("%-34s %9.1f ms   %-16s %9.1f ms   (%s bytes)\n",
                qPrintable(QStringLiteral("encode %1 in memory").arg(t.nom)), nous,
                "libjpeg, same settings, memory reused", libjpeg, memes ? "same" : "DIFFERENT");
    resume(QStringLiteral("JPEG encode %1 factor %2, in memory").arg(t.nom).arg(facteur), nous,
           {QStringLiteral("libjpeg, same settings, memory reused"), libjpeg, but ? 1.1 : 0,
            QStringLiteral("ms"),
            memoire + (memes ? QStringLiteral(", the same bytes both sides, in turns in one "
                                              "process with the same allocator settings")
                             : QStringLiteral(", BYTES DIFFER: not the same work"))});
    if (!but)
        return;
    // The first save after the program starts: nothing reserved, every page touched first.
    const double premier = premierEnProcessus(QStringLiteral("nous"), t);
    const double premierLibjpeg = premierEnProcessus(QStringLiteral("libjpeg"), t);
    std::printf("%-34s %9.1f ms   %-16s %9.1f ms   (ours warm %.1f ms)\n",
                qPrintable(QStringLiteral("first encode %1 of a process").arg(t.nom)), premier,
                "libjpeg, first of a process", premierLibjpeg, encNous);
    resume(QStringLiteral("JPEG encode %1 factor %2, first of a process").arg(t.nom).arg(facteur),
           premier,
           {QStringLiteral("libjpeg, same settings, first of a process"), premierLibjpeg, 1.1,
            QStringLiteral("ms"),
            QStringLiteral("in memory, fresh process both sides (median of %1); ours warm: %2 ms")
                .arg(minimumRuns)
                .arg(encNous, 0, 'f', 1)});
}

void codec(const QTemporaryDir &d, const std::vector<Taille> &tailles) {
    for (const auto &t : tailles) {
        const Picture p = photo(t.w, t.h, 1);
        const QString jpg = d.filePath(QStringLiteral("%1.jpg").arg(t.nom));
        const QString ppm = d.filePath(QStringLiteral("%1.ppm").arg(t.nom));
        ecrire(jpg, encodeJpeg(p, facteur, false));
        ecrirePpm(ppm, p);
        const int fois = t.w * t.h > 5000000 ? 2 : 4;
        const double dec = mediane([&] { charge(jpg); }, fois);
        ligneOutil(QStringLiteral("decode %1").arg(t.nom), dec, "djpeg",
                   outil("djpeg", {"-dct", "int", "-outfile", "/dev/null", jpg}, fois));
        const QString sortie = d.filePath("sortie.jpg");
        const double enc = mediane([&] { sauve(p, sortie, FormatJpeg, 24, facteur); }, fois);
        ligneOutil(
            QStringLiteral("encode %1 factor %2").arg(t.nom).arg(facteur), enc, "cjpeg",
            outil("cjpeg",
                  {"-quality", QString::number(qualiteCjpeg(facteur)), "-baseline", "-sample",
                   "1x1,1x1,1x1", "-optimize", "-dct", "int", "-outfile", sortie, ppm},
                  fois));
        codecEnMemoire(t, p, ppm, jpg);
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
    // One after the other on one thread, as the program makes them.
    const double nous = mediane(
        [&] {
            for (int i = 0; i < fichiers.size(); ++i) {
                const Picture p = charge(fichiers[i], QSize(160, 160)).image;
                const QSize s = p.image().size().scaled(160, 160, Qt::KeepAspectRatio);
                sauve(taille(p, s.width(), s.height()), sorties + QStringLiteral("/v%1.jpg").arg(i),
                      FormatJpeg, 24, facteur);
            }
        },
        minimumRuns);
    QStringList arguments = {"-s", "160", "-o", sorties + "/%s_vips.jpg[Q=62]"};
    arguments += fichiers;
    // vipsthumbnail also shrinks while decoding; one process for the 200 files.
    ligneOutil("200 thumbnails of 1600x1200", nous, "vipsthumbnail",
               outil("vipsthumbnail", arguments, minimumRuns), 34, 16,
               {{},
                0,
                0,
                QStringLiteral("ms"),
                QStringLiteral("ours on one thread as the program; vips's process start and "
                               "its own threads counted")});
}

void geometrieEtFiltres(const QTemporaryDir &d) {
    const QString jpg = d.filePath("12MP.jpg");
    const QString v = d.filePath("sortie.v"), ppm = "ppm:" + d.filePath("sortie.ppm");
    const auto nous = [&](const std::function<void(const Picture &)> &f) {
        return mediane([&] { f(charge(jpg).image); }, 2);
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
    if (argc == 5 && qstrcmp(argv[1], argPremier) == 0)
        return premierEncodage(QString::fromLatin1(argv[2]), std::atoi(argv[3]),
                               std::atoi(argv[4]));
    if (argc == 5 && qstrcmp(argv[1], argLibjpeg) == 0)
        return encodageEtLibjpeg(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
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
