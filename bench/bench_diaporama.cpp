// bench_diaporama: 200 automatic steps of the slideshow over 24-megapixel photos (6000 x 4000),
// each step a tick of the panel's timer (next photo loaded, fitted, its window painted once).
// Prints the resident memory after step 20 and after step 200 (goal: within 5 %), and the
// time of one step beside `djpeg` decoding the same photo to /dev/null.
// Usage: bench_diaporama   (runs offscreen; needs <build>/data)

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
#include "shared/inivisu.h"
#include "shared/paramedition.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using namespace album;

namespace {

constexpr int nombrePhotos = 4;
constexpr int pas = 200;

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

long vmrssKo() {
    QFile f(QStringLiteral("/proc/self/status"));
    f.open(QIODevice::ReadOnly);
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:"))
            return l.mid(6).trimmed().split(' ').first().toLong();
    return -1;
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
        for (int k = 1; k <= nombrePhotos; ++k)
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
    albumcourant.valversion = 1.02f;
    std::printf("bench_diaporama: making %d 6000 x 4000 photos...\n", nombrePhotos);
    for (int k = 1; k <= nombrePhotos; ++k)
        photo(lecteurD + QStringLiteral("/GRAND/photos/classe1/photo%1.jpg").arg(k), k);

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
            rss20 = vmrssKo();
    }
    rss200 = vmrssKo();
    std::printf("one step (tick, load, fit, first paint):  %8.1f ms (median of %d)\n",
                mediane(temps), pas);
    const QString programme = QStandardPaths::findExecutable(QStringLiteral("djpeg"));
    if (!programme.isEmpty()) {
        std::vector<double> djpeg;
        for (int i = 0; i < 7; ++i) {
            QProcess d;
            d.setStandardOutputFile(QStringLiteral("/dev/null"));
            QElapsedTimer t;
            t.start();
            d.start(programme,
                    {lecteurD + QStringLiteral("/GRAND/photos/classe1/photo%1.jpg").arg(i % nombrePhotos + 1)});
            d.waitForFinished(-1);
            djpeg.push_back(t.nsecsElapsed() / 1e6);
        }
        std::printf("djpeg of the same photos to /dev/null:     %8.1f ms  ratio %.2f\n",
                    mediane(djpeg), mediane(temps) / mediane(djpeg));
    } else {
        std::printf("djpeg not found (scripts/deps.sh bench)\n");
    }
    std::printf("resident memory after step 20: %ld MiB, after step %d: %ld MiB (%+.1f %%, goal "
                "within 5 %%)\n",
                rss20 / 1024, pas, rss200 / 1024, 100.0 * (rss200 - rss20) / rss20);
    viewer::fermaffich();
    return 0;
}
