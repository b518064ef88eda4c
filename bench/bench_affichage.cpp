// bench_affichage: the viewer's photo windows on 24-megapixel photos (6000 x 4000). Opening the
// frame on one photo (load, fit, first paint of the window) beside `djpeg` decoding the same
// file to /dev/null; then six photo windows with one correction moved, and the resident memory
// at its peak (VmHWM).
// Usage: bench_affichage   (runs offscreen; needs <build>/data)

#include "viewer/affich.h"
#include "viewer/affichag.h"
#include "viewer/chargement.h"
#include "viewer/controles.h"

#include "platform/controleimage.h"
#include "platform/dao.h"
#include "platform/imagerie.h"
#include "platform/lecteurs.h"
#include "platform/picture.h"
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
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using namespace album;

namespace {

constexpr int repetitions = 7;

double mediane(std::vector<double> t) {
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// A photo-like picture: gradients, shapes and grain, so that the JPEG is as costly to decode
// as a camera's.
void photo(const QString &chemin, int graine) {
    Picture p = Picture::cree(6000, 4000, 24);
    QImage &im = p.image();
    QPainter peintre(&im);
    QLinearGradient g(0, 0, 6000, 4000);
    g.setColorAt(0, QColor::fromHsv(graine * 50 % 360, 120, 230));
    g.setColorAt(1, QColor::fromHsv((graine * 50 + 180) % 360, 160, 60));
    peintre.fillRect(im.rect(), g);
    std::mt19937 h(graine);
    for (int i = 0; i < 400; ++i) {
        peintre.setBrush(QColor::fromHsv(h() % 360, 150, 60 + h() % 190));
        peintre.drawEllipse(int(h() % 6000), int(h() % 4000), 40 + int(h() % 600),
                            40 + int(h() % 600));
    }
    peintre.end();
    for (int y = 0; y < im.height(); ++y) {
        uchar *l = im.scanLine(y);
        for (int x = 0; x < im.width() * 3; ++x)
            l[x] = uchar(std::clamp(int(l[x]) + int(h() % 17) - 8, 0, 255));
    }
    imagerie::sauve(p, chemin, 10, 24, 12);
}

long vmhwmKo() {
    QFile f(QStringLiteral("/proc/self/status"));
    f.open(QIODevice::ReadOnly);
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("ALBUMKIT_PROG", (dir.path() + QStringLiteral("/prog")).toLocal8Bit());
    const QString carte = dir.path() + QStringLiteral("/lecteurs");
    const QString lecteurD = dir.path() + QStringLiteral("/d");
    QDir().mkpath(dir.path() + QStringLiteral("/c"));
    QDir().mkpath(lecteurD + QStringLiteral("/GRAND/photos/classe1"));
    QDir().mkpath(lecteurD + QStringLiteral("/GRAND/donnees"));
    QFile f(carte);
    f.open(QIODevice::WriteOnly);
    f.write(QStringLiteral("C: fixe %1/c\nD: fixe %2\n").arg(dir.path(), lecteurD).toLocal8Bit());
    f.close();
    qputenv("ALBUMKIT_LECTEURS", carte.toLocal8Bit());
    QApplication app(argc, argv);
    lecteurs::recharger();
    preparerDossierProg();
    lieredition(Edition::Photo);
    viewer::enregistrerFenetresVisionneuse();

    ecran.largecran = 1280;
    ecran.hautecran = 1024;
    ecran.largtwips = 1280 * 15;
    ecran.hauttwips = 1024 * 15;
    configprog.gamma = 100;
    const QString base = lecteurD + QStringLiteral("/GRAND/donnees/GRAND.mdb");
    QFile::copy(repapp() + QStringLiteral("/donnees/toto.mdb"), base);
    QFile::setPermissions(base, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        dao::Database db(base);
        db.Execute(QStringLiteral("DELETE FROM photos"));
        for (int k = 1; k <= 6; ++k)
            db.Execute(QStringLiteral("INSERT INTO photos (compteur, repertoire, fichier, annee, "
                                      "type, cdromid, texte, audio) VALUES (?, 'classe1', ?, "
                                      "2000, 'photo', 1.02, 0, 0)"),
                       {k, QStringLiteral("photo%1").arg(k)});
        db.Close();
    }
    albumcourant.repapp = repapp();
    albumcourant.unitestock = QStringLiteral("D:");
    albumcourant.lecteur = QStringLiteral("D");
    albumcourant.nomalbum = QStringLiteral("GRAND");
    albumcourant.chembd = base;
    albumcourant.albumstock = true;
    std::printf("bench_affichage: making six 6000 x 4000 photos...\n");
    for (int k = 1; k <= 6; ++k)
        photo(lecteurD + QStringLiteral("/GRAND/photos/classe1/photo%1.jpg").arg(k), k);
    const QString premiere = lecteurD + QStringLiteral("/GRAND/photos/classe1/photo1.jpg");

    std::vector<double> nous, djpeg;
    const QString programme = QStandardPaths::findExecutable(QStringLiteral("djpeg"));
    ouvrir(1);
    fermer();
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer t;
        t.start();
        ouvrir(1);
        nous.push_back(t.nsecsElapsed() / 1e6);
        fermer();
        if (!programme.isEmpty()) {
            QProcess p;
            p.setStandardOutputFile(QStringLiteral("/dev/null"));
            t.restart();
            p.start(programme, {premiere});
            p.waitForFinished(-1);
            djpeg.push_back(t.nsecsElapsed() / 1e6);
        }
    }
    std::printf("open one photo window (load, fit, first paint): %8.1f ms (median of %d)\n",
                mediane(nous), repetitions);
    if (!djpeg.empty())
        std::printf("djpeg of the same file to /dev/null:            %8.1f ms  ratio %.2f\n",
                    mediane(djpeg), mediane(nous) / mediane(djpeg));
    else
        std::printf("djpeg not found (scripts/deps.sh bench)\n");

    ouvrir(6);
    viewer::Controles *p = viewer::panneau();
    p->A_contraste->setValue(300);
    std::printf("six photo windows, one correction moved: VmHWM %ld MiB (goal: under 1024)\n",
                vmhwmKo() / 1024);
    fermer();
    return 0;
}
