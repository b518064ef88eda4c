// The scanner window's JPEG quality search on a 12-megapixel photo against its own length (an
// opened or retouched photo keeps about its size), on a synthetic photo-like picture and on a
// real-looking noisy one (sensor grain and fine detail, made here). The search makes the
// picture's DCT once, foresees the factor on sizes counted from the coefficients (the file's but
// for its stuffed bytes), first on a sample of the rows of blocks, writes files in memory one at
// a time from there (usually two), and writes the one file at the factor found from the bytes it
// kept, as the window does. Beside it, the floor: one encode of the same
// picture at the factor found, written to its file, in this process; and one `cjpeg` of the same
// picture with the equivalent settings (its process start and its reading of the PPM counted).
// The search and the one encode are timed in turns, each with its processor time. The goal, on
// the noisy photo: the search's processor time within 3 times the one encode's (its wall time
// printed beside).

#include "banc.h"

#include "platform/imagerie/imagerie.h"
#include "scanner/qualite.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

using namespace album;
using namespace album::banc;
using namespace album::imagerie;

namespace {

// The photo as a camera or an earlier save left it, at the system's usual factor.
constexpr int facteurSource = 38;

void rechercher(const QTemporaryDir &d, const char *nom, const Picture &image, double but) {
    const QString jpg = d.filePath("source.jpg"), ppm = d.filePath("source.ppm"),
                  sortie = d.filePath("tailcomp.jpg");
    sauve(image, jpg, FormatJpeg, 24, facteurSource);
    const qint64 reference = QFileInfo(jpg).size();
    const Picture p = charge(jpg).image;
    ecrirePpm(ppm, p);

    // The search and the one encode taken in turns, so that both meet the same load of a
    // shared machine; beside their wall times, the processor time each takes: the work the
    // search does, whatever the cores left to it.
    scanner::ResultatQualite r;
    std::vector<double> tNous, tUne, cNous, cUne;
    for (int i = 0; i < std::max(repetitions, minimumRuns); ++i) {
        double c = processeur(RUSAGE_SELF);
        tNous.push_back(mesurer([&] {
            QByteArray octets;
            r = scanner::recherchequaliteImage(p, false, reference, &octets);
            sauveJpeg(octets, sortie);
        }));
        cNous.push_back(processeur(RUSAGE_SELF) - c);
        c = processeur(RUSAGE_SELF);
        tUne.push_back(mesurer([&] { sauve(p, sortie, FormatJpeg, 24, r.facteur); }));
        cUne.push_back(processeur(RUSAGE_SELF) - c);
    }
    const double nous = median(tNous), une = median(tUne);
    const double lui =
        outil("cjpeg",
              {"-quality", QString::number(qualiteCjpeg(r.facteur)), "-baseline", "-sample",
               "1x1,1x1,1x1", "-optimize", "-dct", "int", "-outfile", d.filePath("cjpeg.jpg"), ppm},
              3);
    std::printf("%s: factor %d after %d sizes (%d of them written), %lld bytes (reference %lld)\n",
                nom, r.facteur, r.essais, r.exactes, static_cast<long long>(r.taille),
                static_cast<long long>(reference));
    const double travail = median(cNous) / median(cUne);
    std::printf("  search %9.1f ms   one encode %9.1f ms   ratio %.2f   one cjpeg %9.1f ms\n", nous,
                une, nous / une, lui);
    std::printf("  processor time: search %.1f ms, one encode %.1f ms (%.1f times)\n",
                median(cNous), median(cUne), travail);
    // The verdict is on processor time, the work the search does: its wall time depends on
    // how many cores the machine's other work leaves it (it measures two sizes at once).
    const QString note =
        QStringLiteral("processor time, in process both sides, in turns; "
                       "wall %1 ms against %2 ms, ratio %3")
            .arg(nous, 0, 'f', 1)
            .arg(une, 0, 'f', 1)
            .arg(nous / une, 0, 'f', 2) +
        (but > 0 && travail > but ? QStringLiteral("; %1 files written: the preparation (colour "
                                                   "conversion and DCT) and the counted sizes took "
                                                   "the rest")
                                        .arg(r.exactes)
                                  : QString());
    resume(QStringLiteral("quality search 12 MP, %1 (%2 files written)")
               .arg(QLatin1String(nom))
               .arg(r.exactes),
           median(cNous),
           {QStringLiteral("one encode + write (ours)"), median(cUne), but,
            QStringLiteral("ms cpu"), note});
    resume(QStringLiteral("quality search 12 MP, %1").arg(QLatin1String(nom)), nous,
           {QStringLiteral("one cjpeg"), lui, 0, QStringLiteral("ms"),
            QStringLiteral("cjpeg's process start and PPM reading counted")});
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir d;
    rechercher(d, "synthetic photo", photo(4000, 3000, 1), 0);
    rechercher(d, "noisy photo", photoBruitee(4000, 3000, 7), 3);
    return 0;
}
