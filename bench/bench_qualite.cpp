// The scanner window's JPEG quality search on a 12-megapixel photo against its own length (an
// opened or retouched photo keeps about its size), beside one `cjpeg` encode of the same
// picture with the equivalent settings. The search measures the sizes in memory and writes
// the one file at the factor found, as the window does; cjpeg's time is its whole process.
// The goal: the search within 3 times the one encode.

#include "banc.h"

#include "platform/imagerie.h"
#include "scanner/qualite.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

using namespace album;
using namespace album::banc;
using namespace album::imagerie;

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
    ecrirePpm(ppm, p);

    scanner::ResultatQualite r;
    const double nous = meilleur(
        [&] {
            r = scanner::recherchequalite(
                [&](int q) { return encodeJpeg(p, q, false).size(); }, reference);
            sauve(p, sortie, FormatJpeg, 24, r.facteur);
        },
        3);
    const double lui =
        outil("cjpeg",
              {"-quality", QString::number(qualiteCjpeg(r.facteur)), "-baseline", "-sample",
               "1x1,1x1,1x1", "-optimize", "-dct", "int", "-outfile", d.filePath("cjpeg.jpg"), ppm},
              3);
    std::printf("quality search 12MP against its own length: factor %d after %d sizes, %lld bytes "
                "(reference %lld)\n",
                r.facteur, r.essais, static_cast<long long>(r.taille),
                static_cast<long long>(reference));
    if (lui < 0) {
        std::printf("search %9.1f ms   (cjpeg missing or failed: no comparison)\n", nous);
        return 0;
    }
    std::printf("search %9.1f ms   one cjpeg encode %9.1f ms   search / encode %.2f (goal: at "
                "most 3)\n",
                nous, lui, nous / lui);
    return 0;
}
