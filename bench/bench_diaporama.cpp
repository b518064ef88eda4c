// bench_diaporama: 100 automatic steps of the slideshow over 24-megapixel photos (6000 x 4000),
// each step a tick of the panel's timer (next photo loaded, fitted, its window painted once).
// Prints the resident memory after step 20 and after step 100 (goal: within 5 %), and the
// time of one step beside `djpeg` decoding the same photo to /dev/null at the same reduced
// scale (the window decodes at the DCT scale that still covers the 1280 x 1024 screen).
// Usage: bench_diaporama   (runs offscreen; needs <build>/data)

#include "banc.h"

#include "viewer/affich.h"
#include "viewer/affichag.h"
#include "viewer/chargement.h"
#include "viewer/controles.h"

#include "platform/controleimage/controleimage.h"
#include "platform/dao/dao.h"
#include "platform/imagerie/imagerie.h"
#include "platform/imagerie/picture.h"
#include "shared/albumcourant.h"
#include "shared/choixvisu.h"
#include "shared/configprog.h"
#include "shared/dossierprog.h"
#include "shared/ecran.h"
#include "shared/fenphotos.h"
#include "shared/formes.h"
#include "shared/inivisu.h"
#include "shared/paramedition.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <vector>

using namespace album;
using namespace album::banc;

namespace {

constexpr int nombrePhotos = 4;
constexpr int pas = 100;

} // namespace

int main(int argc, char **argv) {
    QTemporaryDir dir;
    const QString lecteurD = installationBanc(dir.path());
    QApplication app(argc, argv);
    preparerDossierProg();
    lieredition(Edition::Photo);
    viewer::enregistrerFenetresVisionneuse();

    ecranBanc(1280, 1024);
    configprog.gamma = 100;
    std::printf("bench_diaporama: making %d 6000 x 4000 photos...\n", nombrePhotos);
    albumDessine(lecteurD, nombrePhotos);
    albumcourant.valversion = 1.02f;

    // The slideshow as DIAPORAMA leaves it: the first photo of the result, automatic, 1 s.
    for (int k = 1; k <= nombrePhotos; ++k)
        choixvisu.trouves << k;
    choixvisu.nbtrouves = nombrePhotos;
    choixvisu.rangphoto = 1;
    choixvisu.imagechoix[1] = QStringLiteral("classe1\\photo1.jpg");
    choixvisu.surdisque = true;
    fenphotos.affichencours = true;
    inivisu.modediapo = 1;
    formes::forme(QStringLiteral("AFFICH"))->Show();
    viewer::Controles *p = viewer::panneau();
    // The ticks are given here, one per step, without waiting for the delay.
    QObject::disconnect(p->Timer1, &QTimer::timeout, nullptr, nullptr);

    std::vector<double> temps;
    long rss20 = 0, rss200 = 0;
    for (int i = 1; i <= pas; ++i) {
        QElapsedTimer t;
        t.start();
        p->Timer1_Timer();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (viewer::Affichag *w = viewer::photoFenetre(0))
            w->L_photo->grab();
        temps.push_back(t.nsecsElapsed() / 1e6);
        if (i == 20)
            rss20 = memoireKo("VmRSS");
    }
    rss200 = memoireKo("VmRSS");
    std::printf("one step (tick, load, fit, first paint):  %8.1f ms (median of %d)\n",
                median(temps), pas);
    const QString programme = QStandardPaths::findExecutable(QStringLiteral("djpeg"));
    if (!programme.isEmpty()) {
        std::vector<double> djpeg;
        const QString echelle = QStringLiteral("1/%1").arg(
            imagerie::reductionJpeg(QSize(6000, 4000), QSize(ecran.largecran, ecran.hautecran)));
        for (int i = 0; i < 7; ++i) {
            QProcess d;
            d.setStandardOutputFile(QStringLiteral("/dev/null"));
            QElapsedTimer t;
            t.start();
            d.start(programme, {QStringLiteral("-scale"), echelle,
                                lecteurD + QStringLiteral("/GRAND/photos/classe1/photo%1.jpg")
                                               .arg(i % nombrePhotos + 1)});
            d.waitForFinished(-1);
            djpeg.push_back(t.nsecsElapsed() / 1e6);
        }
        std::printf("djpeg -scale %s of the same photos:       %8.1f ms  ratio %.2f\n",
                    qPrintable(echelle), median(djpeg), median(temps) / median(djpeg));
        resume(QStringLiteral("one slideshow step on 24 MP (load, fit, paint)"), median(temps),
               {QStringLiteral("djpeg -scale ") + echelle, median(djpeg), 0, QStringLiteral("ms"),
                QStringLiteral("same reduced scale and file read both sides; djpeg's process "
                               "start counted, ours also fits and paints")});
    } else {
        std::printf("djpeg not found (scripts/deps.sh bench)\n");
        resume(QStringLiteral("one slideshow step on 24 MP"), median(temps),
               {QStringLiteral("djpeg"), -1});
    }
    std::printf("resident memory after step 20: %ld MiB, after step %d: %ld MiB (%+.1f %%, goal "
                "within 5 %%)\n",
                rss20 / 1024, pas, rss200 / 1024, 100.0 * (rss200 - rss20) / rss20);
    resume(QStringLiteral("resident memory after step %1").arg(pas), rss200 / 1024.0,
           {QStringLiteral("after step 20"), rss20 / 1024.0, 1.05, QStringLiteral("MiB")});
    viewer::fermaffich();
    return 0;
}
