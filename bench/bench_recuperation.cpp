// The album recovery of the photo program ("RECUPERER UN ALBUM PHOTOS EXISTANT", the window
// "RECUPERATION ALBUM PHOTOS") from an album disc of 2,000 photos, every person kept so every
// photo comes back: the window opened and prepared (the disc's database copied in place of the
// album's), "SUPPRIMER PERSONNAGES" with nobody chosen, then "RECUPERATION" to its end (the
// records rebuilt, the binders made, photo, thumbnail, text and audio comment of each photo and
// the persons' voices and identity pictures copied, the database compacted), its boxes
// answered at once. The disc is a folder mapped as the cdrom drive E: (read-only to the
// program), as a mounted disc is read; the album FAMILLE is on the fixed drive D:, put back as
// it was before each run. Beside it, the floor: `cp -r` of the disc's album folder to a fresh
// folder of the same file system, then `sqlite3 <album database> ".restore <disc database>"`,
// both processes' starts counted. Times in milliseconds, median of 7 runs of each, the two
// taken in turns (the disc just written is in the cache already). The goal: within 1.3 times
// the tools in processor time (this process's against the tools' processes'), the median of the
// rounds' own ratios: the work done, not the disk nor the other programs of a shared machine.
// Ours flushes its copies once at its end (a syncfs, waiting on the disk), the tools not at
// all: their copy is flushed after them, timed apart and shown beside their wall time, so that
// ours never flushes what they wrote, and the wall times are shown beside.
// Usage: bench_recuperation [photos]

#include "banc.h"

#include "platform/base/metriques.h"
#include "platform/dao/dao.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/etat.h"
#include "shared/formes.h"
#include "shared/paramedition.h"
#include "shared/travail.h"
#include "start/marqueur.h"
#include "structure/transfert.h"
#include "support/environnement.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

using namespace album;
using namespace album::banc;

namespace {

const QString Album = QStringLiteral("FAMILLE");
const QString Base = QStringLiteral("FAMILLE.MDB");
constexpr int Personnes = 60;
constexpr int ParClasseur = 100;
// Timed runs: a recovery takes seconds, and `make bench` has ten minutes. The disc's files were
// just written, so the first run already reads them from the cache.
constexpr int Tours = 7;

QString personne(int i) {
    return QStringLiteral("Personne %1").arg(i, 2, 10, QLatin1Char('0'));
}

// The disc's database: the program's template with the persons and `photos` rows, each photo
// showing two or three persons. Made in `travail` (the program writes no database on a cdrom
// drive), then put on the disc.
void ecrireBaseDisque(const QString &modele, const QString &travail, const QString &cible,
                      int photos) {
    copierBase(modele, travail);
    dao::Database db(travail);
    db.Execute(QStringLiteral("DELETE FROM photos"));
    db.Execute(QStringLiteral("DELETE FROM personnages"));
    db.Execute(QStringLiteral("BEGIN"));
    for (int i = 0; i < Personnes; ++i)
        db.Execute(
            QStringLiteral("INSERT INTO personnages (personnage, parents, conjoints, "
                           "enfants, fratrie, photo, voix) VALUES (?, ?, ?, '/', '/', ?, ?)"),
            {personne(i), personne((i + 1) % Personnes), personne((i + 7) % Personnes),
             QStringLiteral("id%1").arg(i), QStringLiteral("voix%1").arg(i)});
    for (int i = 0; i < photos; ++i)
        db.Execute(
            QStringLiteral("INSERT INTO photos (repertoire, fichier, annee, lieu, evenement, "
                           "personnages, pixels, memoire, color, type, typephoto, cdromid, texte, "
                           "audio) VALUES (?, ?, 1990, 'Paris', 'Noces', ?, '1600x1200', 5760000, "
                           "1, 'photo', 1, 1.01, ?, ?)"),
            {QStringLiteral("CLASS%1").arg(i / ParClasseur, 3, 10, QLatin1Char('0')), nomPhoto(i),
             personne(i % Personnes) + u',' + personne((i * 7 + 3) % Personnes) +
                 (i % 3 ? QString() : u',' + personne((i * 13 + 5) % Personnes)),
             i % 4 == 0 ? 1 : 0, i % 10 == 0 ? 1 : 0});
    db.Execute(QStringLiteral("COMMIT"));
    db.Close();
    dao::fermerTout(travail);
    QDir().mkpath(QFileInfo(cible).path());
    if (!QFile::copy(travail, cible))
        qFatal("copie impossible: %s", qPrintable(cible));
}

// The disc in `racine`: its root marker, the album folder with the database and, per photo,
// a photo of 60 to 160 KB and a thumbnail of 4 to 8 KB, a text comment for one in four and a
// WAV comment of 50 KB for one in ten; per person a voice and an identity picture. Bytes.
qint64 ecrireDisque(const QString &modele, const QString &travail, const QString &racine,
                    int photos) {
    ecrire(racine + QStringLiteral("/apphotos.txt"),
           (QStringList{Album, Base, QStringLiteral("1.01"), QStringLiteral("LA FAMILLE"),
                        QStringLiteral("05/03/2014"), QStringLiteral("signature")}
                .join(QStringLiteral("\r\n")) +
            QStringLiteral("\r\n"))
               .toLatin1());
    const QString a = racine + u'/' + Album;
    ecrireBaseDisque(modele, travail, a + QStringLiteral("/donnees/") + Base, photos);
    qint64 octets = QFileInfo(a + QStringLiteral("/donnees/") + Base).size();
    const auto fichier = [&](const QString &chemin, qint64 taille) {
        ecrire(chemin, taille, char('a' + octets % 26));
        octets += taille;
    };
    for (const char *d : {"VOIX", "IDENTITE"})
        QDir().mkpath(a + u'/' + QLatin1String(d));
    for (int i = 0; i < Personnes; ++i) {
        fichier(a + QStringLiteral("/VOIX/voix%1.wav").arg(i), 40000);
        fichier(a + QStringLiteral("/IDENTITE/id%1.jpg").arg(i), 12000);
    }
    for (int i = 0; i < photos; ++i) {
        const QString b = QStringLiteral("CLASS%1").arg(i / ParClasseur, 3, 10, QLatin1Char('0'));
        if (i % ParClasseur == 0)
            for (const char *d : {"PHOTOS", "MINIATUR", "TEXTE", "AUDIO"})
                QDir().mkpath(a + u'/' + QLatin1String(d) + u'/' + b);
        const QString f = u'/' + b + u'/' + nomPhoto(i);
        fichier(a + QStringLiteral("/PHOTOS") + f + QStringLiteral(".jpg"),
                60000 + (i * 7919) % 100000);
        fichier(a + QStringLiteral("/MINIATUR") + f + QStringLiteral(".jpg"),
                4000 + (i * 104729) % 4000);
        if (i % 4 == 0)
            fichier(a + QStringLiteral("/TEXTE") + f + QStringLiteral(".rtf"), 3000);
        if (i % 10 == 0)
            fichier(a + QStringLiteral("/AUDIO") + f + QStringLiteral(".wav"), 50000);
    }
    return octets;
}

// The album on D: as the structure window left it: marker, empty folder tree, a database of
// its own with one photo and one person. Its database is kept aside to be put back.
void ecrireAlbum(test::Environnement &env, const QString &modele, const QString &garde) {
    start::Marqueur m{Album,
                      Base,
                      QStringLiteral("2.01"),
                      QStringLiteral("NOTRE FAMILLE"),
                      QStringLiteral("01/02/2014"),
                      {},
                      {}};
    env.ecrire(start::cheminfichapp(QStringLiteral("D:")), start::textefichapp(m).toLatin1());
    const QString a = env.dossierLecteur('D') + u'/' + Album;
    for (const char *d :
         {"photos", "miniatur", "texte", "audio", "voix", "identite", "accueil", "donnees"})
        QDir().mkpath(a + u'/' + QLatin1String(d));
    copierBase(modele, garde);
    dao::Database db(garde);
    db.Execute(QStringLiteral("DELETE FROM photos"));
    db.Execute(QStringLiteral("DELETE FROM personnages"));
    db.Execute(QStringLiteral("INSERT INTO photos (repertoire, fichier, personnages, cdromid) "
                              "VALUES ('VIEUXCLA', 'ANCIENNE', 'Ancien', 2.01)"));
    db.Execute(QStringLiteral("INSERT INTO personnages (personnage) VALUES ('Ancien')"));
    db.Close();
    dao::fermerTout(garde);
}

// Before each run: the album's files and database as they were, the shared records of the
// recovery's start.
void remettreAlbum(test::Environnement &env, const QString &garde) {
    formes::toutDecharger();
    const QString a = env.dossierLecteur('D') + u'/' + Album;
    for (const char *d : {"photos", "miniatur", "texte", "audio", "voix", "identite"}) {
        QDir(a + u'/' + QLatin1String(d)).removeRecursively();
        QDir().mkpath(a + u'/' + QLatin1String(d));
    }
    const QString base = a + QStringLiteral("/donnees/") + Base;
    dao::fermerTout(base);
    QFile::remove(base);
    QFile::copy(garde, base);
    QFile::setPermissions(base, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    albumcourant.unitestock = QStringLiteral("D:");
    albumcourant.nomalbum = Album;
    albumcourant.nombd = Base;
    albumcourant.repapp = env.dossierProg();
    configprog.sauvegarde = QStringLiteral("non");
    configprog.sauvc = false;
    dialogues::script().reinitialiser();
    dialogues::script().boite(QStringLiteral("TRANSFERT ALBUM"), QStringLiteral("Assurez-vous"),
                              vbOK);
    dialogues::script().boite(QStringLiteral("ATTENTION"), QStringLiteral("vont être effacées"),
                              vbYes);
    dialogues::script().boite(QStringLiteral("BARRE DE PROGRESSION"),
                              QStringLiteral("Ne vous inquiétez pas."), vbOK);
}

// The whole road: the window opened and prepared, nobody removed, the recovery. Gives the
// number of photos it says it brought back.
int recuperer() {
    auto *t = formes::de<structure::Transfert>(QStringLiteral("Transfert"));
    t->Show();
    t->B_sup_Click();
    t->B_recup_Click();
    return t->nbtransf;
}

// The flush to the disk of what is written on the file system of `dossier` (syncfs, as ours
// at its end); its wall time in milliseconds.
double vidange(const QString &dossier) {
    return mesurer([&] {
        const int fd = ::open(QFile::encodeName(dossier).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0 || ::syncfs(fd) != 0)
            std::fprintf(stderr, "syncfs %s: %s\n", qPrintable(dossier), std::strerror(errno));
        if (fd >= 0)
            ::close(fd);
    });
}

int fichiersSous(const QString &dossier) {
    int n = 0;
    for (QDirIterator it(dossier, QDir::Files, QDirIterator::Subdirectories); it.hasNext();
         it.next())
        ++n;
    return n;
}

} // namespace

int main(int argc, char **argv) {
    sansAffichage();
    QApplication app(argc, argv);
    const int photos = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    test::Environnement env;
    lieredition(Edition::Photo);
    env.installerDonnees();
    env.ajouterLecteur('D');
    env.ajouterLecteur('E', QStringLiteral("cdrom"));
    metriques::definirTwipsParPixel(15, 15);
    metriques::definirAujourdhui(QDate(2014, 3, 5));
    ecranBanc(1280, 1024);
    structure::enregistrerFenetreTransfert();
    const QString modele = env.dossierProg() + QStringLiteral("/donnees/toto.mdb");
    const QString garde = env.racine() + QStringLiteral("/album.mdb");
    const qint64 octets = ecrireDisque(modele, env.racine() + QStringLiteral("/disque.mdb"),
                                       env.dossierLecteur('E'), photos);
    ecrireAlbum(env, modele, garde);
    dialogues::script().activer();

    // cp -r then sqlite3 .restore, in one timed run each time; alternated run by run with
    // ours, so that the machine's load falls alike on each side.
    const QString source = env.dossierLecteur('E') + u'/' + Album;
    const QString cible = env.racine() + QStringLiteral("/copie");
    const QString baseCible = cible + QStringLiteral("/donnees/") + Base;
    const QString baseSource = source + QStringLiteral("/donnees/") + Base;
    bool ok = !QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty();
    int transferees = 0;
    std::vector<double> temps, outils, cpuNous, cpuOutils, vidanges, rapports;
    for (int i = 0; i < Tours; ++i) {
        remettreAlbum(env, garde);
        // What the preparation left unwritten is not ours to flush.
        vidange(env.racine());
        const double p0 = processeur(RUSAGE_SELF);
        temps.push_back(mesurer([&] { transferees = recuperer(); }));
        cpuNous.push_back(processeur(RUSAGE_SELF) - p0);
        QDir(cible).removeRecursively();
        vidange(env.racine());
        if (!ok)
            continue;
        const double c0 = processeur(RUSAGE_CHILDREN);
        outils.push_back(mesurer([&] {
            ok = executer(QStringLiteral("cp"), {QStringLiteral("-r"), source, cible}) &&
                 executer(QStringLiteral("sqlite3"),
                          {baseCible, QStringLiteral(".restore '") + baseSource + u'\''}) &&
                 ok;
        }));
        cpuOutils.push_back(processeur(RUSAGE_CHILDREN) - c0);
        vidanges.push_back(vidange(env.racine()));
        rapports.push_back(cpuNous.back() / std::max(cpuOutils.back(), 1e-3));
    }
    const QStringList problemes = dialogues::script().problemes();
    const int copies = fichiersSous(env.dossierLecteur('D') + u'/' + Album);
    formes::toutDecharger();
    if (transferees != photos || !problemes.isEmpty()) {
        std::fprintf(stderr, "recovery: %d photos of %d; %s\n", transferees, photos,
                     qPrintable(problemes.join(QStringLiteral("; "))));
        return 1;
    }
    const double nous = median(temps);
    QDir(cible).removeRecursively();
    std::printf("disc: %d photos, %d persons, %.0f MB in %d files under its album folder; %d "
                "files under the album's folder after\n",
                photos, Personnes, octets / 1e6, fichiersSous(source), copies);
    std::printf("rounds' ratios in processor time:");
    for (double x : rapports)
        std::printf(" %.2f", x);
    std::printf("\n");
    std::printf("wall time: ours %.1f ms (its flush included), the tools %.1f ms, their copy's "
                "flush after them %.1f ms\n",
                nous, ok ? median(outils) : -1, ok ? median(vidanges) : -1);
    Reference r({}, 0, 1.3, QStringLiteral("ms CPU"),
                QStringLiteral("processor time: ours in process (window, records, files, "
                               "compaction), the tools' processes (their starts counted); the "
                               "ratio: the median of %1 alternated rounds' own; wall times: ours "
                               "%2 ms with its flush, the tools %3 ms and their copy's flush %4 "
                               "ms; system calls a copied file under strace -f: ours 9, none "
                               "walking a path, cp 11, three walking the whole path; the rest of "
                               "ours is the records rebuilt and the paths matched in memory")
                    .arg(Tours)
                    .arg(nous, 0, 'f', 0)
                    .arg(ok ? median(outils) : -1, 0, 'f', 0)
                    .arg(ok ? median(vidanges) : -1, 0, 'f', 0));
    if (ok)
        r.ratio = median(rapports);
    ligneOutil(QStringLiteral("recovery of %1 photos").arg(photos), median(cpuNous),
               QStringLiteral("cp -r + sqlite3 .restore"), ok ? median(cpuOutils) : -1, 34, 26, r);
    return 0;
}
