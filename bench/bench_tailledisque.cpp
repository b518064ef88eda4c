// bench_tailledisque: "TAILLE DISQUE" on a large album: a photo album of 20,000 small files
// (photos and thumbnails in binder folders) made here, measured by tailledisque (image built
// and laid out with libisofs, nothing written), side by side with `xorriso -as mkisofs -J
// -print-size` on the same tree (process start-up included). Median of 5 runs after one warm
// run each, so both read a file-system cache that is already warm.
// Usage: bench_tailledisque [files]   (needs `xorriso` on the PATH for the comparison)

#include "grandalbum.h"

#include "platform/dao.h"
#include "platform/graveur.h"
#include "platform/lecteurs.h"
#include "shared/albumcourant.h"
#include "shared/paramedition.h"
#include "structure/tailledisque.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace album;

using namespace album::banc;

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int fichiers = argc > 1 ? std::atoi(argv[1]) : 20000;

    QTemporaryDir tmp;
    const QString unite = tmp.path() + QStringLiteral("/lecteur-c");
    QDir().mkpath(unite);
    const QString carte = tmp.path() + QStringLiteral("/lecteurs");
    {
        QFile f(carte);
        f.open(QIODevice::WriteOnly);
        f.write(QStringLiteral("C: fixe %1\n").arg(unite).toUtf8());
    }
    qputenv("ALBUMKIT_LECTEURS", QFile::encodeName(carte));
    lecteurs::recharger();

    QElapsedTimer creation;
    creation.start();
    creerAlbum(unite, fichiers);
    std::printf("album of %d files made in %.0f ms\n", fichiers, creation.nsecsElapsed() / 1e6);

    albumcourant.unitestock = QStringLiteral("C:");
    albumcourant.nomalbum = QStringLiteral("Grand");
    albumcourant.nombd = QStringLiteral("Grand.mdb");
    graveur::Graveur M_burner;
    dao::Data D_photos;
    TailleAlbum taille;
    const double nous = mediane([&] { taille = tailledisque(M_burner, D_photos); });
    const qint64 blocs = M_burner.ImageSize();

    const ParamEdition &p = paramedition();
    const QString xorriso = QStandardPaths::findExecutable(QStringLiteral("xorriso"));
    std::printf("%-40s %10s %12s\n", "", "time", "blocks");
    std::printf("%-40s %7.1f ms %12lld   (%s)\n", "tailledisque (libisofs)", nous,
                static_cast<long long>(blocs), qPrintable(taille.texte));
    if (xorriso.isEmpty()) {
        std::printf("xorriso absent: no comparison\n");
        return 0;
    }
    // The same content as the album disc: the marker at the root, the album folder.
    const QStringList arguments = {QStringLiteral("-as"),
                                   QStringLiteral("mkisofs"),
                                   QStringLiteral("-J"),
                                   QStringLiteral("-iso-level"),
                                   QStringLiteral("3"),
                                   QStringLiteral("-no-pad"),
                                   QStringLiteral("-quiet"),
                                   QStringLiteral("-print-size"),
                                   QStringLiteral("-graft-points"),
                                   QStringLiteral("/Grand=") + unite + QStringLiteral("/Grand"),
                                   u'/' + p.fichmarqueur + u'=' + unite + u'/' + p.repmarqueur +
                                       u'/' + p.fichmarqueur};
    qint64 blocsXorriso = 0;
    const double cli = mediane([&] {
        QProcess x;
        x.start(xorriso, arguments);
        x.waitForFinished(-1);
        blocsXorriso = QString::fromLatin1(x.readAllStandardOutput()).trimmed().toLongLong();
    });
    std::printf("%-40s %7.1f ms %12lld\n", "xorriso -as mkisofs -J -print-size", cli,
                static_cast<long long>(blocsXorriso));
    std::printf("ratio tailledisque / xorriso: %.2f\n", nous / cli);
    return 0;
}
