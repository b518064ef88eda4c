// bench_enregistrement: what the user waits on when a scanned 12-megapixel photo goes into the
// album, as a whole: the picture encoded at the system's factor and written to its binder, its
// thumbnail made and written, its row added to the album database (AddNew, Update), and the
// backup copies on C: (the photo and the database, as the program keeps them when the C: copy
// is asked for). Beside it, the same work by public tools, each a process: `cjpeg` of the
// picture, `vipsthumbnail` of the JPEG, `sqlite3` inserting the row, `cp` of the photo and the
// database; and the floor: our encode of the picture alone, in memory.
// Usage: bench_enregistrement [photos]   (needs <build>/data)

#include "banc.h"

#include "entry/miniature.h"
#include "platform/dao/dao.h"
#include "platform/fichiers/fichiers.h"
#include "platform/imagerie/imagerie.h"
#include "shared/basealbum.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

using namespace album;
using namespace album::banc;

namespace {

constexpr int facteur = 38;

// One photo saved as the album saves it; `n` names it.
void enregistrer(const Picture &p, const QString &album, const QString &copie, int n) {
    const QString nom = QStringLiteral("scan%1").arg(n);
    const QString photo = album + QStringLiteral("/photos/classe01/") + nom + ".jpg";
    fichiers::ecrireOctets(photo, imagerie::encodeJpeg(p, facteur, false));
    const QSize t = entry::tailleMiniature(QSize(p.largeur(), p.hauteur()));
    fichiers::ecrireOctets(album + QStringLiteral("/miniatur/classe01/") + nom + ".jpg",
                           imagerie::encodeJpeg(imagerie::taille(p, t.width(), t.height()),
                                                entry::FacteurMiniature, false));
    const QString base = album + QStringLiteral("/donnees/SCAN.mdb");
    {
        dao::Database db(base);
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("photos"));
        rs.AddNew();
        rs.setValue(QStringLiteral("repertoire"), QStringLiteral("classe01"));
        rs.setValue(QStringLiteral("fichier"), nom);
        rs.setValue(QStringLiteral("annee"), 2024);
        rs.setValue(QStringLiteral("pixels"), QStringLiteral("4000x3000"));
        rs.setValue(QStringLiteral("type"), QStringLiteral("photo"));
        rs.setValue(QStringLiteral("cdromid"), 1.02);
        rs.Update();
    }
    fichiers::FileCopy(photo, copie + QStringLiteral("/photos/") + nom + ".jpg");
    basealbum::copiebase(base, copie + QStringLiteral("/SCAN.mdb"));
}

double outils(const QString &ppm, const QString &album, const QString &copie, int n) {
    const QString nom = QStringLiteral("outil%1").arg(n);
    const QString photo = album + QStringLiteral("/photos/classe01/") + nom + ".jpg";
    const QString base = album + QStringLiteral("/donnees/SCAN.mdb");
    bool ok = true;
    const double t = mesurer([&] {
        ok = executer(QStringLiteral("cjpeg"),
                      {"-quality", QString::number(qualiteCjpeg(facteur)), "-sample", "1x1,1x1,1x1",
                       "-optimize", "-outfile", photo, ppm}) &&
             executer(QStringLiteral("vipsthumbnail"),
                      {photo, "-s", "160", "-o",
                       album + QStringLiteral("/miniatur/classe01/%s.jpg[Q=62]")}) &&
             executer(QStringLiteral("sqlite3"),
                      {base, QStringLiteral("INSERT INTO photos (repertoire, fichier, annee, "
                                            "pixels, type, cdromid) VALUES ('classe01', '%1', "
                                            "2024, '4000x3000', 'photo', 1.02);")
                                 .arg(nom)}) &&
             executer(QStringLiteral("cp"), {photo, base, copie + QStringLiteral("/photos/")});
    });
    return ok ? t : -1;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir dir;
    const QStringList unites = lecteursBanc(
        dir.path(), {QStringLiteral("C: fixe lecteur-c"), QStringLiteral("D: fixe lecteur-d")});
    const QString album = unites.last() + QStringLiteral("/SCAN");
    const QString copie = unites.first() + QStringLiteral("/SCAN");
    for (const char *d : {"/photos/classe01", "/miniatur/classe01", "/donnees"})
        QDir().mkpath(album + QLatin1String(d));
    QDir().mkpath(copie + QStringLiteral("/photos"));
    if (!copierModele(album + QStringLiteral("/donnees/SCAN.mdb"), "bench_enregistrement"))
        return 1;
    const Picture p = photoBruitee(4000, 3000, 3);
    const QString ppm = dir.filePath(QStringLiteral("scan.ppm"));
    ecrirePpm(ppm, p);

    int k = 0;
    double nous = 1e300, eux = 1e300, plancher = 1e300;
    // Alternated, the best of each: the machine's load moves from one second to the next.
    for (int i = 0; i < n; ++i) {
        nous = std::min(nous, mesurer([&] { enregistrer(p, album, copie, ++k); }));
        const double t = outils(ppm, album, copie, ++k);
        eux = t < 0 || eux < 0 ? -1 : std::min(eux, t);
        plancher = std::min(plancher, mesurer([&] { imagerie::encodeJpeg(p, facteur, false); }));
    }
    std::printf("a scanned 12 MP photo saved into the album (photo, thumbnail, row, copies on "
                "C:), best of %d\n",
                n);
    std::printf("  ours %9.1f ms   tools (cjpeg, vipsthumbnail, sqlite3, cp) %9.1f ms   floor "
                "(our encode in memory) %9.1f ms\n",
                nous, eux, plancher);
    resume(QStringLiteral("scanned 12 MP photo saved into the album"), nous,
           {QStringLiteral("cjpeg+vipsthumbnail+sqlite3+cp"), eux, 0, QStringLiteral("ms"),
            QStringLiteral("files written both sides; the tools' four process starts counted")});
    resume(QStringLiteral("scanned 12 MP photo saved into the album"), nous,
           {QStringLiteral("floor: our encode in memory"), plancher, 0, QStringLiteral("ms"),
            QStringLiteral("the rest is thumbnail, row, writes and copies")});
    return 0;
}
