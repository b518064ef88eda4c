// bench_affichage: the viewer's photo windows on 24-megapixel photos (6000 x 4000). Opening the
// frame on one photo (load, fit, first paint of the window) beside `djpeg` decoding the same
// file to /dev/null at the same reduced scale (the window decodes at the DCT scale that still
// covers the 1280 x 1024 screen, 1/4 for 6000 x 4000); then six photo windows with one correction
// moved, and the resident memory at its peak (VmHWM). Usage: bench_affichage   (runs offscreen;
// needs <build>/data)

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
#include "shared/paramedition.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace album;
using namespace album::banc;

namespace {

constexpr int fois = 7;

void ouvrir(int n) {
    choixvisu = ChoixVisu{};
    for (int k = 1; k <= n; ++k) {
        choixvisu.choixphotos[k] = {k, 1};
        choixvisu.imagechoix[k] = QStringLiteral("classe1\\photo%1.jpg").arg(k);
    }
    formes::forme(QStringLiteral("AFFICH"))->Show();
    // The first paint of every window.
    for (int k = 0; k < fenphotos.nbfen; ++k)
        if (viewer::Affichag *f = viewer::photoFenetre(k))
            f->L_photo->grab();
}

void fermer() {
    viewer::fermaffich();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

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
    std::printf("bench_affichage: making six 6000 x 4000 photos...\n");
    albumDessine(lecteurD, 6);
    const QString premiere = lecteurD + QStringLiteral("/GRAND/photos/classe1/photo1.jpg");

    std::vector<double> nous, djpeg;
    const QString echelle = QStringLiteral("1/%1").arg(
        imagerie::reductionJpeg(QSize(6000, 4000), QSize(ecran.largecran, ecran.hautecran)));
    const QString programme = QStandardPaths::findExecutable(QStringLiteral("djpeg"));
    ouvrir(1);
    fermer();
    for (int i = 0; i < fois; ++i) {
        QElapsedTimer t;
        t.start();
        ouvrir(1);
        nous.push_back(t.nsecsElapsed() / 1e6);
        fermer();
        if (!programme.isEmpty()) {
            QProcess p;
            p.setStandardOutputFile(QStringLiteral("/dev/null"));
            t.restart();
            p.start(programme, {QStringLiteral("-scale"), echelle, premiere});
            p.waitForFinished(-1);
            djpeg.push_back(t.nsecsElapsed() / 1e6);
        }
    }
    std::printf("open one photo window (load, fit, first paint): %8.1f ms (median of %d)\n",
                median(nous), fois);
    if (!djpeg.empty())
        std::printf("djpeg -scale %s of the same file to /dev/null:  %8.1f ms  ratio %.2f\n",
                    qPrintable(echelle), median(djpeg), median(nous) / median(djpeg));
    else
        std::printf("djpeg not found (scripts/deps.sh bench)\n");
    resume(QStringLiteral("open a 24 MP photo window (load, fit, paint)"), median(nous),
           {QStringLiteral("djpeg -scale ") + echelle, djpeg.empty() ? -1 : median(djpeg), 0,
            QStringLiteral("ms"),
            QStringLiteral("same reduced scale and file read both sides; djpeg's process start "
                           "counted, ours also fits and paints")});

    ouvrir(6);
    viewer::Controles *p = viewer::panneau();
    p->A_contraste->setValue(300);
    std::printf("six photo windows, one correction moved: VmHWM %ld MiB (goal: under 1024)\n",
                memoireKo("VmHWM") / 1024);
    resume(QStringLiteral("six photo windows, one correction: VmHWM"), memoireKo("VmHWM") / 1024.0,
           {QStringLiteral("limit"), 1024, 1, QStringLiteral("MiB")});
    fermer();
    return 0;
}
