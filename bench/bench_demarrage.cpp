// The photo program's start on an album of 100,000 photos, as the user waits on it: the real
// program (build/bin/brivalon) started as a process, offscreen, until its start window has
// painted its function menu (the program says so under ALBUMKIT_MESURE_DEMARRAGE, then ends).
// The album GRAND on D: holds 100,000 rows in its table photos, in 40 binders (the binder
// folders are made; the photo files are not, the start-up reads none of them). Beside it, the
// floor: a minimal Qt program (bench/plancher_fenetre.cpp) started the same way, showing one
// window with a list until it has painted. Warm: after a first start, the two programs taken in
// turns. Cold, only when ALBUM_BENCH_FROID=1 asks for it: the page cache emptied before each
// start (writing /proc/sys/vm/drop_caches, which needs root and slows every other program on
// the machine, so never done unasked). Median of the runs. Goal, warm: 1.5 times the floor.
// Warm starts find the database as the previous run left it: the start-up keeps the verdict of
// its whole check in the user's cache and does not read every page again. A start after the
// database changed (its verdict file removed before each) is timed beside.
// Usage: bench_demarrage [photos]

#include "banc.h"

#include "platform/dao/dao.h"
#include "platform/fichiers/fichiers.h"
#include "shared/basealbum.h"
#include "shared/paramedition.h"
#include "start/configfich.h"
#include "support/environnement.h"

#include <QApplication>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <unistd.h>

#include <algorithm>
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

// Runs `programme` offscreen under ALBUMKIT_MESURE_DEMARRAGE until it prints "menu peint":
// milliseconds from its start to that line, -1 when it ended or failed without it.
// The offscreen platform's screen as the programs need it (its default, 800 x 600, is below the
// resolution the start-up asks for): the file written once, in the bench's folder.
QString &ecranHorsEcran() {
    static QString chemin;
    return chemin;
}

double jusquAuMenu(const QString &programme) {
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("ALBUMKIT_MESURE_DEMARRAGE"), QStringLiteral("1"));
    const QString plateforme = e.value(QStringLiteral("QT_QPA_PLATFORM"));
    if (plateforme.isEmpty() || plateforme == QLatin1String("offscreen"))
        e.insert(QStringLiteral("QT_QPA_PLATFORM"),
                 QStringLiteral("offscreen:configfile=") + ecranHorsEcran());
    p.setProcessEnvironment(e);
    QElapsedTimer t;
    t.start();
    p.start(programme, {});
    QByteArray lu;
    double ms = -1;
    while (ms < 0 && p.waitForReadyRead(30000)) {
        lu += p.readAllStandardOutput();
        if (lu.contains("menu peint\n"))
            ms = double(t.nsecsElapsed()) / 1e6;
    }
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        ms = -1;
    }
    if (ms < 0)
        std::fprintf(stderr, "%s did not paint its menu and end: %s%s\n", qPrintable(programme),
                     (lu + p.readAllStandardOutput()).constData(),
                     p.readAllStandardError().constData());
    return ms;
}

// The page cache emptied (root only): false when it cannot be.
bool viderCache() {
    ::sync();
    QFile f(QStringLiteral("/proc/sys/vm/drop_caches"));
    return f.open(QIODevice::WriteOnly) && f.write("3\n") == 2 && f.flush();
}

// Medians of the starts of each program, taken in turn; `froid`: the cache emptied before each.
// `processeur` receives the median processor time of each (user and system, the program's
// whole run: the verdicts on a shared machine are taken from it). -1 for a program that failed
// once.
// `avant`, when given, runs before each start.
std::vector<double> starts(const QStringList &programmes, bool froid, int fois,
                           std::vector<double> *processeurs = nullptr,
                           const std::function<void()> &avant = {}) {
    std::vector<std::vector<double>> temps(programmes.size()), cpu(programmes.size());
    for (int i = 0; i < fois; ++i)
        for (qsizetype k = 0; k < programmes.size(); ++k) {
            if (froid)
                viderCache();
            if (avant)
                avant();
            const double avant = processeur(RUSAGE_CHILDREN);
            temps[k].push_back(jusquAuMenu(programmes[k]));
            cpu[k].push_back(processeur(RUSAGE_CHILDREN) - avant);
        }
    std::vector<double> r;
    for (const auto &t : temps)
        r.push_back(*std::min_element(t.begin(), t.end()) < 0 ? -1 : median(t));
    if (processeurs)
        for (const auto &c : cpu)
            processeurs->push_back(median(c));
    return r;
}

// How many shared libraries the dynamic loader maps for `programme` before its main() (ldd's
// lines), -1 when ldd is absent: what a start pays for before any of its own work.
int bibliotheques(const QString &programme) {
    if (QStandardPaths::findExecutable(QStringLiteral("ldd")).isEmpty())
        return -1;
    return int(sortie(QStringLiteral("ldd"), {programme}).count('\n'));
}

// Median processor time of the whole-database check the start makes (dao::intacte on the
// album's photos table), in milliseconds, the file warm in the cache.
double verification(const QString &base) {
    std::vector<double> t;
    dao::intacte(base, QStringLiteral("photos"));
    for (int i = 0; i < repetitions; ++i)
        t.push_back(mesurerProcesseur([&] { dao::intacte(base, QStringLiteral("photos")); }));
    return median(t);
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
    const QString hote = creerAlbum(env, photos);
    ecrireIni();
    // A database written a moment ago may change again within one tick of its file system's
    // clock: its verdict is kept only once it is a few seconds old, as a user's album is.
    QThread::sleep(4);
    ecranHorsEcran() = env.racine() + QStringLiteral("/ecran.json");
    ecrire(ecranHorsEcran(),
           R"({ "screens": [ { "name": "banc", "x": 0, "y": 0, "width": 1280, "height": 1024,
                "logicalDpiX": 96, "logicalDpiY": 96 } ] })");
    // The program runs in this bench's world: program folder, drive map and home, through the
    // environment it inherits.
    const QString dossier = QCoreApplication::applicationDirPath();
    const QString programme = dossier + QStringLiteral("/../bin/brivalon");
    const QString plancher = dossier + QStringLiteral("/plancher_fenetre");
    const QStringList programmes = {programme, plancher};
    std::printf("album of %d photos in %d binders; each start until the painted menu, as a "
                "process, offscreen\n",
                photos, Classeurs);
    // The first start of each warms the caches and tells whether it reaches its menu at all.
    for (const double t : starts(programmes, false, 1))
        if (t < 0) {
            std::fprintf(stderr, "bench_demarrage: a program did not paint its menu\n");
            return 1;
        }
    const QString verdicts = basealbum::fichierVerifications();
    QFile fv(verdicts);
    const bool garde =
        fv.open(QIODevice::ReadOnly) && fv.readAll().contains(QFile::encodeName(hote));
    std::printf("the database's good verdict kept by the first start: %s\n", garde ? "yes" : "no");
    std::vector<double> cpuChaud;
    const std::vector<double> chaud = starts(programmes, false, repetitions, &cpuChaud);
    // The database changed since the last run: the start checks it whole again.
    std::vector<double> cpuChangee;
    const std::vector<double> changee = starts(programmes, false, repetitions, &cpuChangee,
                                               [&verdicts] { QFile::remove(verdicts); });
    const bool demande = qEnvironmentVariableIntValue("ALBUM_BENCH_FROID") == 1;
    const bool froid = demande && viderCache();
    const std::vector<double> aFroid =
        froid ? starts(programmes, true, minimumRuns) : std::vector<double>{};
    const QString quoi = QStringLiteral("start-up to the painted menu, %1 photos").arg(photos);
    const QString note = QStringLiteral("both sides a process from its start to its painted "
                                        "window, offscreen");
    if (froid) {
        std::printf("cold (page cache emptied before each start): ours %.1f ms, floor %.1f ms\n",
                    aFroid[0], aFroid[1]);
        resume(quoi + QStringLiteral(", cold cache"), aFroid[0],
               {QStringLiteral("minimal Qt window program, cold"), aFroid[1], 0,
                QStringLiteral("ms"), note});
    } else {
        std::printf(demande ? "cold: not measured (emptying the page cache needs root)\n"
                            : "cold: not measured (ALBUM_BENCH_FROID=1 asks for it)\n");
    }
    std::printf("warm (after a first start): ours %.1f ms, floor %.1f ms; processor time ours "
                "%.1f ms, floor %.1f ms\n",
                chaud[0], chaud[1], cpuChaud[0], cpuChaud[1]);
    std::printf("warm, the database changed since the last run (checked whole): ours %.1f ms, "
                "processor time %.1f ms (ratio %.2f)\n",
                changee[0], cpuChangee[0], cpuChangee[0] / cpuChaud[1]);
    // The verdict on processor time: the wall time of a start depends on the cores the
    // machine's other work leaves; it is given beside. What a start pays beyond the floor is
    // told beside the verdict: the libraries mapped, counted on both sides, and the database
    // check, timed alone.
    const int libsNous = bibliotheques(programme), libsPlancher = bibliotheques(plancher);
    std::printf("shared libraries loaded at start: ours %d, floor %d\n", libsNous, libsPlancher);
    // The start's heaviest step when the database changed since the last run, timed alone in
    // this process: its check of the whole database before the menu (SQLite's quick check reads
    // every page of the album).
    const double controle =
        verification(QStringLiteral("D:\\") + Album + QStringLiteral("\\donnees\\") + Album +
                     QStringLiteral(".mdb"));
    std::printf("the start's database check alone (made only after a change to the database): "
                "%.1f ms of processor time\n",
                controle);
    const QString pourquoi =
        cpuChaud[1] > 0 && cpuChaud[0] / cpuChaud[1] > 1.5
            ? QStringLiteral("; no file rewritten at a start that changes nothing; mail, sound, "
                             "scanning and GraphicsMagick opened on first use (%1 shared "
                             "libraries mapped against %2); the check of the whole database "
                             "(%3 ms of processor time alone) is made again only at a start "
                             "after the database changed (%4 ms then)%5")
                  .arg(libsNous)
                  .arg(libsPlancher)
                  .arg(controle, 0, 'f', 1)
                  .arg(cpuChangee[0], 0, 'f', 1)
                  .arg(garde ? QString() : QStringLiteral("; the verdict was not kept"))
            : QString();
    if (!pourquoi.isEmpty())
        std::printf("over the goal (processor time %.1f ms against %.1f ms)%s\n", cpuChaud[0],
                    cpuChaud[1], qPrintable(pourquoi));
    resume(quoi + QStringLiteral(", warm cache"), cpuChaud[0],
           {QStringLiteral("minimal Qt window program, warm"), cpuChaud[1], 1.5,
            QStringLiteral("ms cpu"),
            note +
                QStringLiteral("; processor time of each whole run, the database unchanged "
                               "since the last run (its verdict kept: %4); wall %1 ms against "
                               "%2 ms, ratio %3; after a change to the database %5 ms cpu")
                    .arg(chaud[0], 0, 'f', 1)
                    .arg(chaud[1], 0, 'f', 1)
                    .arg(chaud[0] / chaud[1], 0, 'f', 2)
                    .arg(garde ? QStringLiteral("yes") : QStringLiteral("no"))
                    .arg(cpuChangee[0], 0, 'f', 1) +
                (froid ? QString() : QStringLiteral("; warm only")) + pourquoi});
    return 0;
}
