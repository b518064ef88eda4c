// bench_tailledisque: "TAILLE DISQUE" on a large album: a photo album of 10,000 small files
// (photos and thumbnails in binder folders) made here, measured by tailledisque (image built
// and laid out with libisofs, nothing written), side by side with `xorriso -as mkisofs -J
// -print-size` on the same tree (process start-up included). Median of 5 runs after one warm
// run each, so both read a file-system cache that is already warm.
// Usage: bench_tailledisque [files]   (needs `xorriso` on the PATH for the comparison)

#include "grandalbum.h"

#include "platform/dao/dao.h"
#include "platform/graveur/graveur.h"
#include "structure/tailledisque.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace album;
using namespace album::banc;

int main(int argc, char **argv) {
    sansAffichage();
    QApplication app(argc, argv);
    const int fichiers = argc > 1 ? std::atoi(argv[1]) : 10000;

    QTemporaryDir tmp;
    const QString unite = lecteursBanc(tmp.path(), {QStringLiteral("C: fixe lecteur-c")}).first();

    QElapsedTimer creation;
    creation.start();
    creerAlbum(unite, fichiers);
    std::printf("album of %d files made in %.0f ms\n", fichiers, creation.nsecsElapsed() / 1e6);

    albumCourant(QStringLiteral("C:"), QStringLiteral("Grand"));
    graveur::Graveur M_burner;
    dao::Data D_photos;
    TailleAlbum taille;
    const double nous = mediane([&] { taille = tailledisque(M_burner, D_photos); });
    const qint64 blocs = M_burner.ImageSize();

    const QString xorriso = QStandardPaths::findExecutable(QStringLiteral("xorriso"));
    std::printf("%-40s %10s %12s\n", "", "time", "blocks");
    std::printf("%-40s %7.1f ms %12lld   (%s)\n", "tailledisque (libisofs)", nous,
                static_cast<long long>(blocs), qPrintable(taille.texte));
    if (xorriso.isEmpty()) {
        std::printf("xorriso absent: no comparison\n");
        resume(QStringLiteral("TAILLE DISQUE"), nous, {QStringLiteral("xorriso"), -1});
        return 0;
    }
    // The same content as the album disc: the marker at the root, the album folder.
    const QStringList arguments =
        QStringList{QStringLiteral("-as"),    QStringLiteral("mkisofs"),
                    QStringLiteral("-J"),     QStringLiteral("-iso-level"),
                    QStringLiteral("3"),      QStringLiteral("-no-pad"),
                    QStringLiteral("-quiet"), QStringLiteral("-print-size")} +
        arbreXorriso(unite);
    qint64 blocsXorriso = 0;
    const double cli =
        mediane([&] { blocsXorriso = sortie(xorriso, arguments).trimmed().toLongLong(); });
    std::printf("%-40s %7.1f ms %12lld\n", "xorriso -as mkisofs -J -print-size", cli,
                static_cast<long long>(blocsXorriso));
    std::printf("ratio tailledisque / xorriso: %.2f\n", nous / cli);
    resume(QStringLiteral("TAILLE DISQUE of %1 files").arg(fichiers), nous,
           {QStringLiteral("xorriso -print-size"), cli, 0, QStringLiteral("ms"),
            QStringLiteral("tree read both sides; xorriso's process start counted")});
    return 0;
}
