// bench_graveur: the burning control on a large album (small files as bench_tailledisque makes
// them; 5,000 by default, as 20,000 take three minutes of make bench for the same ratios), side
// by side with xorriso doing the same work:
//   - preparation: filling the image as the album disc does and Prepare, against
//     `xorriso -as mkisofs -J -R -print-size` on the same tree;
//   - writing: Burn through a `stdio:` pseudo-drive into an empty file until the read-back
//     starts, against `xorriso -as mkisofs -J -R --md5 -o` on the same tree;
//   - checking: the read-back of that burn (State 9 to OnWriteDone), against
//     `xorriso -md5 on -indev <file> -check_md5 FAILURE --` on the same image.
// Median of 5 runs after a warm one, in wall-clock time and in processor time (all threads;
// xorriso's as a child process), the latter less sensitive to a busy machine; xorriso's
// process start-up is in its figures.
// Usage: bench_graveur [files]   (needs `xorriso` on the PATH for the comparison)

#include "grandalbum.h"

#include "platform/graveur/graveur.h"

#include <QApplication>
#include <QEventLoop>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

#include <sys/resource.h>

using namespace album;
using namespace album::banc;

namespace {

struct Mesure {
    double mur = 0;
    double cpu = 0;
};

// Medians of wall-clock and processor time of `travail`, after a warm run.
Mesure murEtCpu(int qui, const std::function<void()> &travail) {
    travail();
    std::vector<double> murs, cpus;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer t;
        t.start();
        const double c = processeur(qui);
        travail();
        murs.push_back(double(t.nsecsElapsed()) / 1e6);
        cpus.push_back(processeur(qui) - c);
    }
    return {median(murs), median(cpus)};
}

// The album disc's content: the marker at the root, the album's folders with their trees,
// its manuals.
void remplir(graveur::Graveur &g) {
    const ParamEdition &p = paramedition();
    g.ClearAll();
    g.CreateDir(QStringLiteral("\\"), QStringLiteral("Grand"));
    for (const QString &f : p.repalbum)
        g.CreateDir(QStringLiteral("\\Grand"), f);
    g.InsertFile(QStringLiteral("\\"),
                 QStringLiteral("C:\\") + p.repmarqueur + u'\\' + p.fichmarqueur);
    for (const QString &f : p.repalbum)
        g.InsertDir(QStringLiteral("\\Grand\\") + f, QStringLiteral("C:\\Grand\\") + f,
                    QStringLiteral("*.*"), true, false);
    g.InsertFile(QStringLiteral("\\Grand\\"), QStringLiteral("C:\\Grand\\") + p.rtfalbum);
    g.InsertFile(QStringLiteral("\\Grand\\"), QStringLiteral("C:\\Grand\\") + p.manuelvisu);
}

// One burn into an empty file: milliseconds of writing and of reading back, wall-clock and
// processor.
std::pair<Mesure, Mesure> graver(graveur::Graveur &g, const QString &iso) {
    QFile(iso).resize(0);
    g.SelectDevice(g.DeviceCount() - 1);
    QElapsedTimer t;
    double ecriture = -1;
    double cpuEcriture = 0;
    bool echec = true;
    QEventLoop boucle;
    QTimer suivi;
    QObject::connect(&suivi, &QTimer::timeout, [&] {
        if (ecriture < 0 && g.State() == 9) {
            ecriture = double(t.nsecsElapsed()) / 1e6;
            cpuEcriture = processeur(RUSAGE_SELF);
        }
    });
    QObject::connect(&g, &graveur::Graveur::OnWriteDone, &boucle, [&](int, bool e) {
        echec = e;
        boucle.quit();
    });
    t.start();
    const double cpu = processeur(RUSAGE_SELF);
    suivi.start(1);
    g.Burn();
    boucle.exec();
    const double total = double(t.nsecsElapsed()) / 1e6;
    const double cpuTotal = processeur(RUSAGE_SELF);
    QObject::disconnect(&g, &graveur::Graveur::OnWriteDone, &boucle, nullptr);
    g.EjectMedium();
    if (echec)
        std::printf("gravure en échec\n");
    return {{ecriture, cpuEcriture - cpu}, {total - ecriture, cpuTotal - cpuEcriture}};
}

} // namespace

int main(int argc, char **argv) {
    sansAffichage();
    QApplication app(argc, argv);
    const int fichiers = argc > 1 ? std::atoi(argv[1]) : 5000;

    QTemporaryDir tmp;
    const QString unite = lecteursBanc(tmp.path(), {QStringLiteral("C: fixe lecteur-c")}).first();
    creerAlbum(unite, fichiers);
    const QString iso = tmp.path() + QStringLiteral("/disque.iso");
    const QString isoXorriso = tmp.path() + QStringLiteral("/xorriso.iso");
    qputenv("ALBUMKIT_GRAVEURS", QFile::encodeName(QStringLiteral("stdio:") + iso));
    graveur::Graveur::fabriqueLecteurs = [&] {
        return graveur::Lecteurs{
            graveur::lecteurLibburn(QStringLiteral("stdio:") + iso, QStringLiteral("banc"))};
    };
    graveur::Graveur::intervalleSuivi = 1;

    graveur::Graveur g;
    g.VolumeId = QStringLiteral("GRAND 1.00");
    const Mesure preparation = murEtCpu(RUSAGE_SELF, [&] {
        remplir(g);
        g.Prepare();
    });
    const qint64 blocs = g.ImageSize();

    std::vector<std::pair<Mesure, Mesure>> gravures;
    for (int i = 0; i <= repetitions; ++i)
        gravures.push_back(graver(g, iso));
    gravures.erase(gravures.begin()); // the warm run
    const auto medianeDe = [&](auto champ) {
        std::vector<double> v;
        for (const auto &m : gravures)
            v.push_back(champ(m));
        return median(v);
    };
    const Mesure ecriture{medianeDe([](const auto &m) { return m.first.mur; }),
                          medianeDe([](const auto &m) { return m.first.cpu; })};
    const Mesure relecture{medianeDe([](const auto &m) { return m.second.mur; }),
                           medianeDe([](const auto &m) { return m.second.cpu; })};

    std::printf("album of %d files, image of %lld blocks (%.0f MB)\n", fichiers,
                static_cast<long long>(blocs), double(blocs) * 2048 / 1e6);
    std::printf("%-36s %21s %21s %13s\n", "", "control", "xorriso", "ratio");
    std::printf("%-36s %10s %10s %10s %10s %6s %6s\n", "", "wall", "cpu", "wall", "cpu", "wall",
                "cpu");
    const QString xorriso = QStandardPaths::findExecutable(QStringLiteral("xorriso"));
    if (xorriso.isEmpty()) {
        std::printf("xorriso absent: preparation %.1f ms, writing %.1f ms, checking %.1f ms\n",
                    preparation.mur, ecriture.mur, relecture.mur);
        resume(QStringLiteral("disc image of the album (wall)"), ecriture.mur,
               {QStringLiteral("xorriso"), -1});
        return 0;
    }
    const QStringList mkisofs = {QStringLiteral("-as"),        QStringLiteral("mkisofs"),
                                 QStringLiteral("-J"),         QStringLiteral("-R"),
                                 QStringLiteral("-iso-level"), QStringLiteral("3"),
                                 QStringLiteral("-no-pad"),    QStringLiteral("-quiet")};
    qint64 blocsXorriso = 0;
    const Mesure taille = murEtCpu(RUSAGE_CHILDREN, [&] {
        blocsXorriso = sortie(xorriso, mkisofs + QStringList{QStringLiteral("-print-size")} +
                                           arbreXorriso(unite))
                           .trimmed()
                           .toLongLong();
    });
    const Mesure ecritureX = murEtCpu(RUSAGE_CHILDREN, [&] {
        QFile::remove(isoXorriso);
        sortie(xorriso, mkisofs +
                            QStringList{QStringLiteral("--md5"), QStringLiteral("-o"), isoXorriso} +
                            arbreXorriso(unite));
    });
    const Mesure relectureX = murEtCpu(RUSAGE_CHILDREN, [&] {
        sortie(xorriso, {QStringLiteral("-md5"), QStringLiteral("on"), QStringLiteral("-indev"),
                         QStringLiteral("stdio:") + iso, QStringLiteral("-check_md5"),
                         QStringLiteral("FAILURE"), QStringLiteral("--")});
    });
    const auto ligne = [](const char *quoi, Mesure nous, Mesure eux) {
        std::printf("%-36s %7.0f ms %7.0f ms %7.0f ms %7.0f ms %6.2f %6.2f\n", quoi, nous.mur,
                    nous.cpu, eux.mur, eux.cpu, nous.mur / eux.mur, nous.cpu / eux.cpu);
        resume(QString::fromUtf8(quoi) + QStringLiteral(", wall"), nous.mur,
               {QStringLiteral("xorriso"), eux.mur, 0, QStringLiteral("ms"),
                QStringLiteral("files read both sides; xorriso's process start counted")});
    };
    ligne("preparation (Prepare / -print-size)", preparation, taille);
    ligne("writing (stdio: burn / -o --md5)", ecriture, ecritureX);
    ligne("checking (read-back / -check_md5)", relecture, relectureX);
    std::printf("blocks: control %lld, xorriso %lld\n", static_cast<long long>(blocs),
                static_cast<long long>(blocsXorriso));
    return 0;
}
