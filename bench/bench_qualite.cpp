// The scanner window's JPEG quality search on a 12-megapixel photo against its own length (an
// opened or retouched photo keeps about its size), on a synthetic photo-like picture and on a
// real-looking noisy one (sensor grain and fine detail, made here). The search measures the
// sizes in memory, several encodings at a time after a guess made on a sample of the rows, and
// writes the one file at the factor found from the bytes it kept, as the window does. Beside it,
// the floor: one encode of the same picture at the factor found, written to its file, in this
// process; and one `cjpeg` of the same picture with the equivalent settings (its process start
// and its reading of the PPM counted). The goal, on the noisy photo: the search within 2 times
// the one encode.

#include "banc.h"

#include "platform/imagerie/imagerie.h"
#include "scanner/qualite.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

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

    scanner::ResultatQualite r;
    const double nous = mediane(
        [&] {
            QByteArray octets;
            r = scanner::recherchequaliteImage(p, false, reference, &octets);
            sauveJpeg(octets, sortie);
        },
        3);
    const double une = mediane([&] { sauve(p, sortie, FormatJpeg, 24, r.facteur); }, 3);
    const double lui =
        outil("cjpeg",
              {"-quality", QString::number(qualiteCjpeg(r.facteur)), "-baseline", "-sample",
               "1x1,1x1,1x1", "-optimize", "-dct", "int", "-outfile", d.filePath("cjpeg.jpg"), ppm},
              3);
    std::printf("%s: factor %d after %d sizes, %lld bytes (reference %lld)\n", nom, r.facteur,
                r.essais, static_cast<long long>(r.taille), static_cast<long long>(reference));
    std::printf("  search %9.1f ms   one encode %9.1f ms   ratio %.2f   one cjpeg %9.1f ms\n", nous,
                une, nous / une, lui);
    resume(
        QStringLiteral("quality search 12 MP, %1 (%2 sizes)").arg(QLatin1String(nom)).arg(r.essais),
        nous,
        {QStringLiteral("one encode + write (ours)"), une, but, QStringLiteral("ms"),
         QStringLiteral("in process both sides")});
    resume(QStringLiteral("quality search 12 MP, %1").arg(QLatin1String(nom)), nous,
           {QStringLiteral("one cjpeg"), lui, 0, QStringLiteral("ms"),
            QStringLiteral("cjpeg's process start and PPM reading counted")});
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir d;
    rechercher(d, "synthetic photo", photo(4000, 3000, 1), 0);
    rechercher(d, "noisy photo", photoBruitee(4000, 3000, 7), 2);
    return 0;
}
