// The photo program's start on an album of 100,000 photos: from the start of the start-up (the
// program folder made ready, the start window loaded, which runs the whole start-up of the
// hard-disk road) to the start window shown with its function menu and painted, in this
// process, as the program runs it. The album GRAND on D: holds 100,000 rows in its table
// photos, in 40 binders (the binder folders are made; the photo files are not, the start-up
// reads none of them). Beside it, the floor: the sqlite3 command-line tool opening the same
// database and reading what the start-up reads of it, the row count and the last row of the
// table photos (its columns Texte and Audio are looked for there), its process start counted.
// Times in milliseconds, median of the runs. No goal: measured.
// Usage: bench_demarrage [photos]

#include "banc.h"

#include "platform/dao/dao.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "platform/base/metriques.h"
#include "platform/base/systeme.h"
#include "programs/commun/programme.h"
#include "shared/dossierprog.h"
#include "shared/etat.h"
#include "shared/formes.h"
#include "shared/paramedition.h"
#include "start/configfich.h"
#include "support/environnement.h"

#include <QApplication>
#include <QListWidget>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace album;
using namespace album::banc;

namespace {

const QString Album = QStringLiteral("GRAND");
constexpr int Classeurs = 40;

// The album as the structure window leaves it, then filled: the unit's marker, the folder
// tree with its binders, the database from the program's template with `photos` rows.
QString creerAlbum(test::Environnement &env, int photos) {
    const ParamEdition &p = paramedition();
    const QString dossier = QStringLiteral("D:\\") + Album;
    env.ecrire(QStringLiteral("D:\\") + p.repmarqueur + u'\\' + p.fichmarqueur,
               (Album + "\r\n" + Album + ".mdb\r\n1.02\r\nTitre " + Album + "\r\n01/02/2024\r\n")
                   .toLatin1());
    for (const char *d : {"donnees", "accueil", "voix", "identite"})
        fichiers::creerDossiers(dossier + u'\\' + QLatin1String(d));
    for (int i = 0; i < Classeurs; ++i)
        for (const char *d : {"photos", "miniatur", "texte", "audio"})
            fichiers::creerDossiers(dossier + u'\\' + QLatin1String(d) +
                                    QStringLiteral("\\classe%1").arg(i));
    const QString base = dossier + QStringLiteral("\\donnees\\") + Album + QStringLiteral(".mdb");
    fichiers::FileCopy(env.dossierProg() + QStringLiteral("/donnees/") + p.modelebase, base);
    dao::Database db(base);
    db.Execute(QStringLiteral("DELETE FROM photos"));
    remplirPhotos(db, photos);
    db.Close();
    dao::fermerTout(env.chemin(base));
    return env.chemin(base);
}

void ecrireIni() {
    start::ValeursIniSaisie v = start::valeursinisaisie();
    v.unite = QStringLiteral("D");
    v.lignegamma = QStringLiteral("Interne/Gamma=180");
    v.sauvegarde = QStringLiteral("non");
    v.anneedebut = QStringLiteral("1900");
    v.modephoto = QStringLiteral("photo");
    v.compression = QStringLiteral("38");
    start::ecrireinisaisie(v);
}

// The shared records as a fresh process has them, with the bench's screen.
void etatInitial() {
    formes::toutDecharger();
    reinitialiserEtat();
    lieredition(Edition::Photo);
    metriques::definirTwipsParPixel(15, 15);
    metriques::definirEcran(1280, 1024);
    metriques::definirSymboleDecimal(QStringLiteral(","));
    programme::enregistrerFenetres();
}

// One start: what programme::lancer does before its event loop, then the events that show and
// paint the window. False when the start-up did not end on the function menu.
bool demarrer(int *entrees) {
    preparerDossierProg();
    Fenetre *depart = formes::forme(QStringLiteral("DEPART"));
    if (depart->estDechargee() || depart->cacheeAuChargement())
        return false;
    depart->Show();
    QCoreApplication::processEvents();
    auto *liste = depart->findChild<QListWidget *>(QStringLiteral("L_fonction"));
    *entrees = liste ? liste->count() : 0;
    return depart->isVisible() && *entrees > 0;
}

} // namespace

int main(int argc, char **argv) {
    sansAffichage();
    QApplication app(argc, argv);
    const int photos = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    test::Environnement env;
    lieredition(Edition::Photo);
    env.installerDonnees();
    env.ajouterLecteur('D');
    systeme::modeTest(true, true, 4ull << 30);
    const QString base = creerAlbum(env, photos);
    ecrireIni();
    dialogues::script().activer();

    int entrees = 0;
    bool ok = true;
    std::vector<double> temps;
    for (int i = 0; i < repetitions + 1; ++i) {
        // As a new process: no window, no connection left open by the run before.
        etatInitial();
        dao::fermerTout(base);
        const double t = mesurer([&] { ok = demarrer(&entrees) && ok; });
        if (i > 0) // the first run warms the caches
            temps.push_back(t);
    }
    const double nous = median(temps);
    const QStringList problemes = dialogues::script().problemes();
    formes::toutDecharger();
    if (!ok || !problemes.isEmpty()) {
        std::fprintf(stderr, "the start-up did not end on the menu: %s\n",
                     qPrintable(problemes.join(QStringLiteral("; "))));
        return 1;
    }
    int lignes = 0;
    const double lui = sqlite3Cli(
        base,
        QStringLiteral("SELECT count(*) FROM photos; SELECT * FROM photos ORDER BY rowid DESC "
                       "LIMIT 1;"),
        {}, &lignes);
    std::printf("album of %d photos in %d binders, menu of %d entries\n", photos, Classeurs,
                entrees);
    ligneOutil(QStringLiteral("start-up to the menu, %1 photos").arg(photos), nous,
               QStringLiteral("sqlite3 count + last row"), lui, 34, 16,
               {{},
                0,
                0,
                QStringLiteral("ms"),
                QStringLiteral("ours in process from the program folder to the painted menu; "
                               "sqlite3's process start counted")});
    return 0;
}
