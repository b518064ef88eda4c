// bench_pages_mariage: the first page of the wedding viewer (110 cells on a 1280 x 1024
// screen) filled from the BMP thumbnails of a 2,000-photo album, as the window fills it at its
// start and after "DESELECT"; beside it `vipsthumbnail -s 120` making the same 110 thumbnails.
// Usage: bench_pages_mariage [photos]   (runs offscreen; needs <build>/data)

#include "banc.h"

#include "editions/wedding/mariage.h"
#include "editions/wedding/photo_mariage.h"

#include "platform/dao/dao.h"
#include "platform/imagerie/imagerie.h"
#include "platform/imagerie/picture.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/dossierprog.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/inivisu.h"
#include "shared/paramedition.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>

using namespace album;
using namespace album::banc;

namespace {

constexpr Serie serie{15};
constexpr int cases = 110;

// The album "NOCES" on `lecteur` with n photos in 10 binders; the thumbnails of the first page
// are real BMP files of 150 x 100 (and 100 x 150 for every third), each one different.
QStringList creerAlbum(const QString &lecteur, int n) {
    const QString album = lecteur + QStringLiteral("/NOCES");
    QDir(album).removeRecursively();
    QDir().mkpath(album + QStringLiteral("/donnees"));
    const QString base = album + QStringLiteral("/donnees/NOCES.mdb");
    copierBase(repapp() + QStringLiteral("/donnees/mariage.mdb"), base);
    dao::Database db(base);
    db.Execute(QStringLiteral("DELETE FROM photos"));
    db.Execute(QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                   "INSERT INTO photos (repertoire, fichier, pixels, color, cdromid) "
                   "SELECT 'mariag' || printf('%02d', i % 10), 'photo' || printf('%05d', i), "
                   "'3000x2000', 1, 1 FROM n"),
               {n});
    db.Close();
    dao::fermerTout(base);
    QStringList miniatures;
    for (int i = 1; i <= cases && i <= n; ++i) {
        const bool portrait = i % 3 == 0;
        Picture p = Picture::cree(portrait ? 100 : 150, portrait ? 150 : 100, 24);
        QPainter peintre(&p.image());
        peintre.fillRect(p.image().rect(), QColor::fromHsv(i * 3 % 360, 120, 220));
        peintre.setBrush(QColor::fromHsv((i * 37) % 360, 200, 120));
        peintre.drawEllipse(10 + i % 40, 20, 60, 50);
        peintre.end();
        const QString dossier =
            album + QStringLiteral("/miniatur/mariag%1").arg(i % 10, 2, 10, QLatin1Char('0'));
        QDir().mkpath(dossier);
        miniatures << dossier + QStringLiteral("/photo%1.bmp").arg(i, 5, 10, QLatin1Char('0'));
        imagerie::sauve(p, miniatures.back(), imagerie::FormatBmp, 24, 1);
    }
    return miniatures;
}

double vips(const QStringList &fichiers, const QString &dossier) {
    QStringList arguments = {QStringLiteral("-s"), QStringLiteral("120")};
    arguments << fichiers << QStringLiteral("-o") << dossier + QStringLiteral("/%s.jpg");
    // Three runs: the tool takes seconds here (110 processes' worth of work in one), and its
    // median moves little.
    return medianeOutil(QStringLiteral("vipsthumbnail"), arguments, Serie{3});
}

} // namespace

int main(int argc, char **argv) {
    QTemporaryDir dir;
    const QString lecteurD = installationBanc(dir.path());
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 2000;
    preparerDossierProg();
    lieredition(Edition::Mariage);
    mariage::enregistrerFenetres();

    ecranBanc(1280, 1024);
    configprog.gamma = 180;
    inivisu.sourcephotos = QStringLiteral("cdrom");
    albumcourant.repapp = repapp();
    albumcourant.unitestock = QStringLiteral("D:");
    albumcourant.lecteur = QStringLiteral("D");
    albumcourant.nomalbum = QStringLiteral("NOCES");
    albumcourant.nomalbumc = QStringLiteral("NOCES1");
    albumcourant.nombd = QStringLiteral("NOCES.mdb");
    albumcourant.titrealbum = QStringLiteral("Lulu et Jojo");
    albumcourant.albumstock = true;
    albumcourant.visuactive = true;
    const QStringList miniatures = creerAlbum(lecteurD, n);
    albumcourant.chembd = QStringLiteral("D:\\NOCES\\donnees\\NOCES.mdb");

    auto *p = formes::de<mariage::PhotoMariage>(QStringLiteral("PHOTO"));
    const double page = mediane([&] { p->visuphoto(); }, serie);
    std::printf("bench_pages_mariage: the first page of %d cells of a %d-photo album, median of "
                "%d runs\n",
                p->grille.dercase + 1, n, serie.fois);
    std::printf("visuphoto (110 BMP thumbnails loaded, fitted, shown): %.2f ms\n", page);
    QDir().mkpath(dir.path() + QStringLiteral("/vips"));
    const double v = vips(miniatures, dir.path() + QStringLiteral("/vips"));
    if (v >= 0)
        std::printf("vipsthumbnail -s 120 on the same 110 thumbnails: %.2f ms (ratio %.2f)\n", v,
                    page / v);
    else
        std::printf("vipsthumbnail not found (scripts/deps.sh bench)\n");
    resume(QStringLiteral("wedding viewer: first page of 110 BMP thumbnails"), page,
           {QStringLiteral("vipsthumbnail -s 120"), v, 0, QStringLiteral("ms"),
            QStringLiteral("files read both sides; vips's process start counted")});
    formes::toutDecharger();
    return 0;
}
