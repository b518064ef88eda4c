// bench_tailledisque: "TAILLE DISQUE" on a large album: a photo album of 20,000 small files
// (photos and thumbnails in binder folders) made here, measured by tailledisque (image built
// and laid out with libisofs, nothing written), side by side with `xorriso -as mkisofs -J
// -print-size` on the same tree (process start-up included). Median of 5 runs after one warm
// run each, so both read a file-system cache that is already warm.
// Usage: bench_tailledisque [files]   (needs `xorriso` on the PATH for the comparison)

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

namespace {

constexpr int repetitions = 5;
constexpr int fichiersParClasseur = 200;

double mediane(const std::function<void()> &travail) {
    travail();
    std::vector<double> temps;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer t;
        t.start();
        travail();
        temps.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(temps.begin(), temps.end());
    return temps[temps.size() / 2];
}

void ecrire(const QString &chemin, qsizetype taille, char octet) {
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("écriture impossible: %s", qPrintable(chemin));
    f.write(QByteArray(taille, octet));
}

// The album "Grand" at the root of `unite`: half the files are photos of 3 to 40 KB, half
// thumbnails of 1 to 4 KB, 200 to a binder; the marker, the manuals, the database.
void creerAlbum(const QString &unite, int fichiers) {
    const ParamEdition &p = paramedition();
    const QString album = unite + QStringLiteral("/Grand");
    for (const QString &d : p.repalbum)
        QDir().mkpath(album + u'/' + d);
    QDir().mkpath(unite + u'/' + p.repmarqueur);
    ecrire(unite + u'/' + p.repmarqueur + u'/' + p.fichmarqueur, 60, 'm');
    ecrire(album + u'/' + p.rtfalbum, 30000, 'r');
    ecrire(album + u'/' + p.manuelvisu, 200000, 'n');
    const int paires = fichiers / 2;
    for (int i = 0; i < paires; ++i) {
        const QString classeur =
            QStringLiteral("classeur%1").arg(i / fichiersParClasseur, 3, 10, QLatin1Char('0'));
        const QString nom = QStringLiteral("photo%1.jpg").arg(i, 5, 10, QLatin1Char('0'));
        if (i % fichiersParClasseur == 0) {
            QDir().mkpath(album + QStringLiteral("/photos/") + classeur);
            QDir().mkpath(album + QStringLiteral("/miniatur/") + classeur);
        }
        ecrire(album + QStringLiteral("/photos/") + classeur + u'/' + nom,
               3000 + (i * 7919) % 37000, 'p');
        ecrire(album + QStringLiteral("/miniatur/") + classeur + u'/' + nom,
               1000 + (i * 104729) % 3000, 't');
    }
    dao::creerBase(album + QStringLiteral("/donnees/Grand.mdb"),
                   QStringLiteral("CREATE TABLE photos (compteur INTEGER PRIMARY KEY "
                                  "AUTOINCREMENT, nomphoto TEXT);"
                                  "INSERT INTO photos (nomphoto) VALUES ('photo00000.jpg');"));
}

} // namespace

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
