// bench_enregistrement: what the user waits on when a scanned 12-megapixel photo goes into the
// album: the click on "OK" of the scanner window's save frame, its binder and name chosen, run
// as the program runs it (`B_okenreg_Click`: the check that the name is unique among every
// binder's photos, the picture encoded at the system's factor into the working file and read
// back for the display, the photo written to its binder, its thumbnail made and written, the
// window closed and the photo handed back to the photo-entry window). The album ALBUMTEST on
// D: holds `photos` photo files in 60 binders (with their rows), as a user's album does.
// Beside it, the same files made by public tools, each a process: `cjpeg` of the picture,
// `djpeg` of the JPEG (read back), `vipsthumbnail` of it; and the floor: our encode of the
// picture alone, in memory. Median of the runs.
// Usage: bench_enregistrement [photos]   (needs <build>/data)

#include "banc.h"

#include "entry/saisie.h"
#include "platform/base/metriques.h"
#include "platform/controleimage/controleimage.h"
#include "platform/dao/dao.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "platform/imagerie/imagerie.h"
#include "scanner/scanner.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/etat.h"
#include "shared/formes.h"
#include "shared/liaisons.h"
#include "shared/paramedition.h"
#include "shared/travail.h"
#include "support/environnement.h"
#include "support/marqueur_album.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <cstdio>
#include <filesystem>
#include <limits>

using namespace album;
using namespace album::banc;

namespace {

constexpr int facteur = 38;
// 60 binders: 167 photos each at 10,000, under the 200 a binder holds before it is full.
constexpr int Classeurs = 60;
const QString Album = QStringLiteral("ALBUMTEST");

QString classeur(int i) {
    return QStringLiteral("classe%1").arg(i % Classeurs, 2, 10, QLatin1Char('0'));
}

// The album as the structure window leaves it, with `photos` photos (one small JPEG hard-linked
// under every name) and their rows: the photo-entry window's check finds files and rows alike.
void creerAlbum(test::Environnement &env, int photos) {
    test::ecrireMarqueurAlbum(QStringLiteral("D:"), Album, QStringLiteral("Album de banc"));
    const QString album = QStringLiteral("D:\\") + Album;
    for (const char *d : {"donnees", "accueil", "voix", "identite"})
        fichiers::creerDossiers(album + u'\\' + QLatin1String(d));
    for (int c = 0; c < Classeurs; ++c)
        for (const char *d : {"photos", "miniatur", "texte", "audio"})
            fichiers::creerDossiers(album + u'\\' + QLatin1String(d) + u'\\' + classeur(c));
    const QString modele = env.racine() + QStringLiteral("/modele.jpg");
    ecrire(modele, imagerie::encodeJpeg(photo(160, 120, 1), facteur, false));
    const QString photosHote = env.chemin(album + QStringLiteral("\\photos"));
    for (int i = 1; i <= photos; ++i)
        std::filesystem::create_hard_link(
            modele.toStdString(),
            (photosHote + u'/' + classeur(i) + QStringLiteral("/photo%1.jpg").arg(i))
                .toStdString());
    const QString base = album + QStringLiteral("\\donnees\\") + Album + QStringLiteral(".mdb");
    fichiers::FileCopy(env.dossierProg() + QStringLiteral("/donnees/") + paramedition().modelebase,
                       base);
    dao::Database db(base);
    for (const QString &table : paramedition().tablesvidees)
        db.Execute(QStringLiteral("DELETE FROM ") + table);
    db.Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                              "WHERE i < ?) INSERT INTO photos (repertoire, fichier, annee, "
                              "type, cdromid, texte, audio) SELECT printf('classe%02d', i % ?), "
                              "'photo' || i, 2000, 'photo', 1, 0, 0 FROM n"),
               {photos, Classeurs});
    db.Close();
}

// The world of the photo-entry and scanner windows: screen, configuration, current album.
void preparerMonde() {
    reinitialiserEtat();
    lieredition(Edition::Photo);
    travail.derlecteur = 'D';
    metriques::definirTwipsParPixel(15, 15);
    metriques::definirSymboleDecimal(QStringLiteral(","));
    ecranBanc(1280, 1024);
    configprog.gamma = 180;
    configprog.anneedebut = 1900;
    configprog.sauvegarde = QStringLiteral("non");
    configprog.modephoto = QStringLiteral("photo");
    configprog.compression = facteur;
    albumcourant.unitestock = QStringLiteral("D:");
    albumcourant.lecteur = QStringLiteral("D");
    albumcourant.nomalbum = Album;
    albumcourant.nombd = Album + QStringLiteral(".mdb");
    entry::enregistrerFenetresSaisie();
    scanner::enregistrerFenetreScanner();
}

// The scanner window with the scanned picture ready and the save frame open on binder
// classe01, the name `nom` typed: all the user did before the click measured.
scanner::Scanner *pret(const Picture &p, const QString &nom) {
    scanner::Scanner *scan = nullptr;
    fin::executer([&] {
        liaisons.modeacquis.clear();
        scan = formes::de<scanner::Scanner>("SCANNER");
        // No mode: nothing runs at its activation (the scan itself is not measured).
        scan->Show();
        scan->L_photo->setPicture(p);
        scan->autorcorrect(true);
        scan->L_initial->setPicture(p);
        // A scan is its own reference: the quality search stops at once.
        scan->tailleref = std::numeric_limits<qint64>::max();
        scan->photoprete = false;
        scan->inittaille();
        scan->initredim();
        scan->taillephoto();
        scan->photoprete = true;
        scan->B_enrsous->setEnabled(true);
        scan->B_enrsous_Click();
        entry::Saisie::choisir(scan->L_repertoire, classeur(1));
        scan->L_repertoire_Click();
        scan->T_fichier->setText(nom);
    });
    return scan;
}

double outils(const QString &ppm, const QString &dossier, int n) {
    const QString photo = dossier + QStringLiteral("/outil%1.jpg").arg(n);
    bool ok = true;
    const double t = mesurer([&] {
        ok = executer(QStringLiteral("cjpeg"),
                      {"-quality", QString::number(qualiteCjpeg(facteur)), "-sample", "1x1,1x1,1x1",
                       "-optimize", "-dct", "int", "-outfile", photo, ppm}) &&
             executer(QStringLiteral("djpeg"), {"-dct", "int", "-outfile", "/dev/null", photo}) &&
             executer(QStringLiteral("vipsthumbnail"),
                      {photo, "-s", "160", "-o", dossier + QStringLiteral("/%s_mini.jpg[Q=62]")});
    });
    return ok ? t : -1;
}

} // namespace

int main(int argc, char **argv) {
    sansAffichage();
    QApplication app(argc, argv);
    const int photos = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    test::Environnement env;
    preparerMonde();
    env.installerDonnees();
    env.ajouterLecteur('D', QStringLiteral("fixe"));
    creerAlbum(env, photos);
    dialogues::script().activer();

    const Picture p = photoBruitee(4000, 3000, 3);
    const QString ppm = env.racine() + QStringLiteral("/scan.ppm");
    ecrirePpm(ppm, p);
    const QString sorties = env.racine() + QStringLiteral("/outils");
    QDir().mkpath(sorties);

    // The photo-entry window open, as the scanner is reached from it.
    entry::Saisie *saisie = nullptr;
    fin::executer([&] {
        saisie = formes::de<entry::Saisie>("SAISIE");
        saisie->Show();
    });
    const QString photosClasseur =
        env.chemin(QStringLiteral("D:\\") + Album + QStringLiteral("\\photos\\") + classeur(1));
    std::vector<double> nous, eux, plancher;
    bool ok = true;
    // Alternated, so that the machine's load falls alike on each side; the first run warms.
    for (int i = 0; i <= repetitions; ++i) {
        const QString nom = QStringLiteral("scan%1").arg(i);
        scanner::Scanner *scan = pret(p, nom);
        const double t = mesurer([&] { fin::executer([&] { scan->B_okenreg_Click(); }); });
        ok = ok && !formes::chargee(QStringLiteral("SCANNER")) &&
             QFile::exists(photosClasseur + u'/' + nom + QStringLiteral(".jpg"));
        const double o = outils(ppm, sorties, i);
        const double f = mesurer([&] { imagerie::encodeJpeg(p, facteur, false); });
        if (i == 0)
            continue;
        nous.push_back(t);
        eux.push_back(o);
        plancher.push_back(f);
    }
    const QStringList problemes = dialogues::script().problemes();
    fin::executer([] { formes::toutDecharger(); });
    if (!ok || !problemes.isEmpty()) {
        std::fprintf(stderr, "bench_enregistrement: the save did not end as the user's: %s\n",
                     qPrintable(problemes.join(QStringLiteral("; "))));
        return 1;
    }
    const double tNous = median(nous), tPlancher = median(plancher);
    const double tEux = *std::min_element(eux.begin(), eux.end()) < 0 ? -1 : median(eux);
    std::printf("a scanned 12 MP photo saved by the scanner window's OK, album of %d photos in "
                "%d binders, median of %d\n",
                photos, Classeurs, repetitions);
    std::printf("  ours %9.1f ms   tools (cjpeg, djpeg, vipsthumbnail) %9.1f ms   floor "
                "(our encode in memory) %9.1f ms\n",
                tNous, tEux, tPlancher);
    const QString quoi = QStringLiteral("scanned 12 MP photo saved (OK), %1 photos").arg(photos);
    resume(quoi, tNous,
           {QStringLiteral("cjpeg+djpeg+vipsthumbnail"), tEux, 0, QStringLiteral("ms"),
            QStringLiteral("files written both sides; the tools' three process starts counted; "
                           "ours also checks the name in every binder")});
    resume(quoi, tNous,
           {QStringLiteral("floor: our encode in memory"), tPlancher, 0, QStringLiteral("ms"),
            QStringLiteral("the rest: name check, read-back, thumbnail, writes")});
    return 0;
}
