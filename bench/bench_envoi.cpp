// The photo e-mail window's preparation: the compression search on 3, 12 and 24-megapixel
// photos (the first factor whose file is not larger than the album's), beside `jpegoptim
// --size` aiming at the same file size; and the 50 % re-preparation (resize, encode, write,
// read back) beside `gm convert -resize 50% -quality`. Each figure is the median of at least three
// runs; the tools' times are their whole processes. Goals: the search within 1.3 times jpegoptim;
// the re-preparation at least as fast as gm.

#include "banc.h"
#include "output/envoi.h"
#include "platform/fichiers/fichiers.h"
#include "platform/imagerie/imagerie.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

using namespace album;
using namespace album::imagerie;
using album::banc::mediane;
using album::banc::photo;

namespace {

bool lancer(const QString &programme, const QStringList &args) {
    return album::banc::executer(programme, args, 600000);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir d;
    const QString jpegoptim = QStandardPaths::findExecutable(QStringLiteral("jpegoptim"));
    const QString gm = QStandardPaths::findExecutable(QStringLiteral("gm"));
    if (jpegoptim.isEmpty() || gm.isEmpty())
        std::printf("jpegoptim ou gm absent (scripts/deps.sh bench)\n");
    std::printf("%-8s %10s %8s %12s %12s %7s | %12s %12s %7s\n", "photo", "album", "facteur",
                "recherche", "jpegoptim", "ratio", "redim 50%", "gm", "ratio");
    const struct {
        const char *nom;
        int l, h;
    } tailles[] = {{"3 MP", 2048, 1536}, {"12 MP", 4000, 3000}, {"24 MP", 6000, 4000}};
    for (const auto &t : tailles) {
        const QString source = d.filePath(QStringLiteral("album.jpg"));
        // The album's photo as a camera left it: a fine quality.
        sauve(photo(t.l, t.h, 3), source, FormatJpeg, 24, 10);
        const qint64 album = QFileInfo(source).size();
        const QString travail = d.filePath(QStringLiteral("tailcomp.jpg"));
        int facteur = 0;
        // The window's search: the album photo read, sizes measured in memory, one file written.
        const double recherche = mediane(
            [&] {
                const Picture p = charge(source).image;
                const output::Compression c = output::compresser(p, album);
                facteur = c.facteur;
                fichiers::ecrireOctets(travail, c.octets);
            },
            3);
        double outil = 0;
        if (!jpegoptim.isEmpty()) {
            const QString dest = d.filePath(QStringLiteral("jo"));
            QDir().mkpath(dest);
            outil = mediane(
                [&] {
                    lancer(jpegoptim, {QStringLiteral("--quiet"), QStringLiteral("--force"),
                                       // without it every run after the first finds its
                                       // target there, refuses and does no work
                                       QStringLiteral("--overwrite"),
                                       QStringLiteral("--size=%1").arg(album / 1024),
                                       QStringLiteral("--dest=") + dest, source});
                },
                3);
        }
        // The 50 % re-preparation: from the source picture kept in memory.
        const Picture initiale = charge(source).image;
        const double redim = mediane(
            [&] {
                const Picture r =
                    taille(initiale, int(std::lrint(t.l * 0.5)), int(std::lrint(t.h * 0.5)));
                fichiers::ecrireOctets(travail, encodeJpeg(r, facteur, r.gris()));
                charge(travail);
            },
            3);
        double outilRedim = 0;
        if (!gm.isEmpty()) {
            const int qualite =
                std::clamp(2 * facteur <= 100 ? (200 - 2 * facteur) / 2
                                              : int(std::lround(5000.0 / (2 * facteur))),
                           1, 100);
            outilRedim = mediane(
                [&] {
                    lancer(gm, {QStringLiteral("convert"), source, QStringLiteral("-resize"),
                                QStringLiteral("50%"), QStringLiteral("-quality"),
                                QString::number(qualite), d.filePath(QStringLiteral("gm.jpg"))});
                },
                3);
        }
        std::printf("%-8s %9lldK %8d %10.0fms %10.0fms %7.2f | %10.0fms %10.0fms %7.2f\n", t.nom,
                    album / 1024, facteur, recherche, outil, outil > 0 ? recherche / outil : 0.0,
                    redim, outilRedim, outilRedim > 0 ? redim / outilRedim : 0.0);
        using album::banc::resume;
        const QString lu = QStringLiteral("file read both sides; the tool's process start counted");
        resume(QStringLiteral("e-mail compression search %1").arg(QLatin1String(t.nom)), recherche,
               {QStringLiteral("jpegoptim --size"), jpegoptim.isEmpty() ? -1 : outil, 1.3,
                QStringLiteral("ms"), lu});
        resume(QStringLiteral("e-mail 50 % re-preparation %1").arg(QLatin1String(t.nom)), redim,
               {QStringLiteral("gm convert -resize"), gm.isEmpty() ? -1 : outilRedim, 1,
                QStringLiteral("ms"), QStringLiteral("ours from memory; gm reads the file")});
    }
    return 0;
}
