// One correction step of the scanner window on a 12-megapixel picture: the operation, then the
// JPEG save and reload at the factor (what the window does after every slider move), beside
// `gm convert` reading the same JPEG, doing the same operation and saving at the equivalent
// quality. Our picture is already in memory, as the window's is; the tool's time is its whole
// process, reading the file included. Beside it the step's floor, in memory: our decode of the
// JPEG, the operation alone and our encode of its result, each timed apart and added; the goal
// is the step within 1.5 x its floor.

#include "banc.h"

#include "platform/imagerie/imagerie.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

using namespace album;
using namespace album::banc;
using namespace album::imagerie;

namespace {

constexpr int facteur = 38;

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir d;
    const QString source = d.filePath("source.jpg"), comp = d.filePath("tailcomp.jpg"),
                  sortie = d.filePath("gm.jpg");
    sauve(photo(4000, 3000, 1), source, FormatJpeg, 24, facteur);
    const Picture p = charge(source).image;
    const QString qualite = QString::number(100 - facteur); // linear quality 2Q as -quality
    struct Cas {
        const char *nom;
        std::function<Picture(const Picture &)> operation;
        QStringList arguments; // gm convert's
    };
    const Cas cas[] = {
        {"saturation +50 %",
         [](const Picture &i) { return filtre(i, Filtre::Saturation, 500); },
         {"-modulate", "100,150"}},
        {"rotation 30 degrees",
         [](const Picture &i) { return rotation(i, 3000, Qt::white); },
         {"-background", "white", "-rotate", "30"}},
        {"sharpness",
         [](const Picture &i) { return filtre(i, Filtre::Nettete, 500); },
         {"-unsharp", "1x1+0.5+0"}},
    };
    std::printf("One correction step on 12 MP (operation, JPEG save and reload at factor %d) "
                "beside gm convert (read, operation, save).\n\n",
                facteur);
    const QByteArray jpeg = encodeJpeg(p, facteur, false);
    const double decode = mediane([&] { decodeJpeg(jpeg); }, 3);
    for (const Cas &c : cas) {
        const double nous = mediane(
            [&] {
                sauve(c.operation(p), comp, FormatJpeg, 24, facteur);
                charge(comp);
            },
            3);
        Picture resultat;
        const double operation = mediane([&] { resultat = c.operation(p); }, 3);
        const double encode = mediane([&] { encodeJpeg(resultat, facteur, false); }, 3);
        const double plancher = decode + operation + encode;
        std::printf("%-22s %9.1f ms   floor %9.1f ms (decode %.1f + operation %.1f + encode "
                    "%.1f)   ratio %.2f\n",
                    c.nom, nous, plancher, decode, operation, encode, nous / plancher);
        resume(QStringLiteral("12 MP correction step: ") + QString::fromUtf8(c.nom), nous,
               {QStringLiteral("floor: decode+op+encode"), plancher, 1.5, QStringLiteral("ms"),
                QStringLiteral("in memory, no process; ours writes and reads the file")});
        const double lui = outil("gm",
                                 QStringList{"convert", source} + c.arguments +
                                     QStringList{"-quality", qualite, sortie},
                                 2);
        if (lui < 0) {
            std::printf("%-22s %9.1f ms   (gm missing or failed)\n", c.nom, nous);
            resume(QString::fromUtf8(c.nom), nous, {QStringLiteral("gm convert"), -1});
            continue;
        }
        std::printf("%-22s %9.1f ms   gm convert %9.1f ms   ratio %.2f\n", c.nom, nous, lui,
                    nous / lui);
        resume(QStringLiteral("12 MP correction step: ") + QString::fromUtf8(c.nom), nous,
               {QStringLiteral("gm convert"), lui, 0, QStringLiteral("ms"),
                QStringLiteral("gm's process start and file reading counted")});
    }
    return 0;
}
