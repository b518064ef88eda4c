// bench_nomphoto: the check that a photo's name is free, which every save of a photo runs
// (the scanner window's "OK"): every binder's files looked at, rows or not, without regard to
// case. Albums of 1,000, 10,000 and 100,000 photos in 40 binders on the fixed drive D:. A save's
// check is timed as the user meets it: the save before wrote a photo into one binder, then a
// free name is checked (median of 9, saves in a row). Right after a burst of saves: 40 saves
// in a row, each into the next binder with its own check, then the next save's check (median of
// 3 bursts). The goal of both is a limit: 5 ms whatever the album's size and the saves just
// before. Beside them, shown alone: the check after every binder changed since the last
// check, and the listing of every binder the check made before it kept their names (the first
// check after the program starts reads every binder once).
// Usage: bench_nomphoto [largest album]

#include "banc.h"

#include "entry/saisie.h"
#include "platform/fichiers/fichiers.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

using namespace album;
using namespace album::banc;

namespace {

constexpr int Classeurs = 40;

QString classeur(int k) {
    return QStringLiteral("classe%1").arg(k, 2, 10, QLatin1Char('0'));
}

// An empty file at a host path: the check reads names only.
void toucher(const QString &chemin) {
    const int fd =
        ::open(QFile::encodeName(chemin).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        qFatal("écriture impossible: %s", qPrintable(chemin));
    ::close(fd);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const int plus = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 100000;
    QTemporaryDir dir;
    const QString d = lecteursBanc(dir.path(), {QStringLiteral("D: fixe d")}).first();
    std::printf("bench_nomphoto: 40 binders; a save's check: median of 9, after one photo "
                "written; every binder changed: median of 3\n");
    for (int n = 1000; n <= plus; n *= 10) {
        const QString album = QStringLiteral("ALB%1").arg(n);
        const QString photos = QStringLiteral("D:\\") + album + QStringLiteral("\\photos");
        const QString hote = d + u'/' + album + QStringLiteral("/photos");
        for (int k = 0; k < Classeurs; ++k)
            QDir().mkpath(hote + u'/' + classeur(k));
        for (int i = 0; i < n; ++i)
            toucher(hote + u'/' + classeur(i % Classeurs) + u'/' + nomPhoto(i) +
                    QStringLiteral(".jpg"));
        // The album was made just now: its folders' changes are let age as an album's have.
        QThread::sleep(4);
        QString trouve;
        const auto verifier = [&] {
            trouve = entry::Saisie::photoenregistree(photos, QStringLiteral("libre"));
        };
        int rang = 0;
        // The save before this check wrote its photo into one binder.
        const auto apresEnregistrement = [&] {
            const int k = rang++;
            toucher(hote + u'/' + classeur(k % Classeurs) + QStringLiteral("/neuf") +
                    QString::number(k) + QStringLiteral(".jpg"));
            return mesurer(verifier);
        };
        verifier();
        std::vector<double> enreg;
        for (int k = 0; k < 9; ++k)
            enreg.push_back(apresEnregistrement());
        std::vector<double> rafale;
        for (int k = 0; k < 3; ++k) {
            for (int c = 0; c < Classeurs; ++c)
                apresEnregistrement();
            rafale.push_back(apresEnregistrement());
        }
        // Every binder changed since the last check.
        std::vector<double> tous;
        for (int k = 0; k < 3; ++k) {
            for (int c = 0; c < Classeurs; ++c)
                toucher(hote + u'/' + classeur(c) + QStringLiteral("/tous") + QString::number(k) +
                        QStringLiteral(".jpg"));
            tous.push_back(mesurer(verifier));
        }
        // The listing of every binder, as each check made it before.
        const double listes = mediane(
            [&] {
                for (const QString &c : fichiers::listeDossiers(photos))
                    for (const QString &f :
                         entry::Saisie::photosclasseur(fichiers::joindre(photos, c.right(8))))
                        if (entry::Saisie::nomliste(f) == QLatin1String("libre"))
                            trouve = c;
            },
            {3, true});
        if (!trouve.isEmpty())
            qFatal("bench_nomphoto: \"libre\" found in %s", qPrintable(trouve));
        const double nous = median(enreg), apresRafale = median(rafale), premier = median(tous);
        std::printf("%6d photos: a save's check %8.2f ms, after a burst of saves %8.2f ms, every "
                    "binder changed %8.2f ms, every binder listed %8.2f ms\n",
                    n, nous, apresRafale, premier, listes);
        resume(QStringLiteral("photo name check at a save, %1 photos").arg(n), nous,
               {QStringLiteral("limit"), 5, 1.0, QStringLiteral("ms"),
                QStringLiteral("one binder changed since the last check")});
        resume(QStringLiteral("photo name check right after a burst of saves, %1 photos").arg(n),
               apresRafale,
               {QStringLiteral("limit"), 5, 1.0, QStringLiteral("ms"),
                QStringLiteral("40 saves with their checks just before, one per binder")});
        resume(QStringLiteral("photo name check, every binder changed, %1 photos").arg(n), premier,
               {QStringLiteral("every binder listed (the check before)"), listes, 0,
                QStringLiteral("ms"), QStringLiteral("40 binders changed since the last check")});
        QDir(d + u'/' + album).removeRecursively();
    }
    return 0;
}
