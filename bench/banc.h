#pragma once
// What the benchmarks share: timing their work (the median of runs), running and
// timing a public tool, a photo-like picture, the files they write, the rows they print, and
// the setting-up of a drive map, a screen, a current album and an album database.

#include "platform/dao/dao.h"
#include "platform/dao/dao_jet.h"
#include "platform/fichiers/lecteurs.h"
#include "platform/imagerie/imagerie.h"
#include "platform/imagerie/picture.h"
#include "shared/albumcourant.h"
#include "shared/dossierprog.h"
#include "shared/ecran.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QVector>
#include <sqlite3.h>

#include <sys/resource.h>

#include <cerrno>
#include <ctime>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <utility>
#include <vector>

namespace album::banc {

// ---- Timing ----

// Timed runs of a median when the benchmark asks for nothing else.
constexpr int repetitions = 5;
// Every figure a verdict is taken from is the median of at least this many runs: on a busy
// machine one run (or the best of two) flips verdicts from one `make bench` to the next.
constexpr int minimumRuns = 3;

// How a median is taken: `fois` timed runs (at least minimumRuns), after one untimed run unless
// `chauffe` is false (that run warms the file-system cache and whatever the code does on first
// use).
struct Serie {
    int fois = repetitions;
    bool chauffe = true;
};

// Wall time of one run of `travail`, in milliseconds.
inline double mesurer(const std::function<void()> &travail) {
    QElapsedTimer t;
    t.start();
    travail();
    return double(t.nsecsElapsed()) / 1e6;
}

inline double median(std::vector<double> temps) {
    std::sort(temps.begin(), temps.end());
    return temps[temps.size() / 2];
}

// The wall times of the timed runs of a series, in milliseconds.
inline std::vector<double> mesures(const std::function<void()> &travail, Serie s = {}) {
    if (s.chauffe)
        travail();
    std::vector<double> temps;
    for (int i = 0; i < std::max(s.fois, minimumRuns); ++i)
        temps.push_back(mesurer(travail));
    return temps;
}

inline double mediane(const std::function<void()> &travail, Serie s = {}) {
    return median(mesures(travail, s));
}

// Median wall time of `fois` runs (at least minimumRuns), none untimed, in milliseconds.
inline double mediane(const std::function<void()> &travail, int fois) {
    return mediane(travail, Serie{fois, false});
}

// Processor time (user and system) used so far, in milliseconds, by this process
// (RUSAGE_SELF) or by its finished children (RUSAGE_CHILDREN).
inline double processeur(int qui) {
    rusage u{};
    getrusage(qui, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// Processor time (user and system) this thread has used so far, in milliseconds: the work done,
// without the waits on the disk or on a machine busy with other work, which stretch wall times.
inline double processeurFil() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Processor time of one run of `travail` on this thread, in milliseconds.
inline double mesurerProcesseur(const std::function<void()> &travail) {
    const double debut = processeurFil();
    travail();
    return processeurFil() - debut;
}

// ---- Public tools ----

// Runs `programme` to its end, its output dropped; true when it ended normally with status 0.
// Its error output is shown only when it fails. `delaiMs` -1: no time limit.
inline bool executer(const QString &programme, const QStringList &arguments, int delaiMs = -1) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(programme, arguments);
    const bool reussi =
        p.waitForFinished(delaiMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!reussi)
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(programme),
                     p.readAllStandardError().constData());
    return reussi;
}

// Runs `programme` to its end and gives what it printed; a failure is said on stderr.
inline QByteArray sortie(const QString &programme, const QStringList &arguments) {
    QProcess p;
    p.start(programme, arguments);
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(programme),
                     p.readAllStandardError().constData());
    return p.readAllStandardOutput();
}

// Median time of `fois` runs (at least minimumRuns) of a public tool, its process start
// included; -1 when it is missing or a run fails.
inline double outil(const QString &programme, const QStringList &arguments, int fois) {
    if (QStandardPaths::findExecutable(programme).isEmpty())
        return -1;
    bool ok = true;
    const double t = mediane(
        [&] {
            // Every run is made, even after a failure, so that the time stays comparable.
            const bool reussi = executer(programme, arguments);
            ok = ok && reussi;
        },
        fois);
    return ok ? t : -1;
}

// Median time of a public tool, its process start included; -1 when it is missing.
inline double medianeOutil(const QString &programme, const QStringList &arguments, Serie s = {}) {
    const QString chemin = QStandardPaths::findExecutable(programme);
    if (chemin.isEmpty())
        return -1;
    return mediane([&] { executer(chemin, arguments); }, s);
}

// Median time of the sqlite3 command-line tool on `base` running the statement `sql()` gives
// for each run (process start-up included); `lignes`: how many lines the last run printed.
inline double sqlite3Cli(const QString &base, const std::function<QString()> &sql, Serie s,
                         int *lignes = nullptr) {
    return mediane(
        [&] {
            const QByteArray texte = sortie(QStringLiteral("sqlite3"), {base, sql()});
            if (lignes)
                *lignes = static_cast<int>(texte.count('\n'));
        },
        s);
}

inline double sqlite3Cli(const QString &base, const QString &sql, Serie s, int *lignes = nullptr) {
    return sqlite3Cli(
        base, [&] { return sql; }, s, lignes);
}

// ---- Plain SQLite, the floor of a query ----

// A connection of plain SQLite to `base`, read-only: SQLite's own NOCASE and LIKE, none of the
// layer's (the columns keep their `COLLATE NOCASE`, SQLite's built-in one here).
inline sqlite3 *sqliteSimple(const QString &base) {
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(base).constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK)
        qFatal("%s: %s", qPrintable(base), sqlite3_errmsg(db));
    return db;
}

// The floor of a query: its SQL (Jet's brackets and types translated) prepared, bound and
// stepped to its end on the connection given, each text of each row read as SQLite gives it
// and the counters listed (column "compteur", the first one when none). Gives how many rows.
inline int sqliteEnProcessus(sqlite3 *db, const QString &sql, const QVariantList &valeurs,
                             QVector<qint32> &compteurs) {
    sqlite3_stmt *st = nullptr;
    const QByteArray u = dao::jet::traduire(sql).toUtf8();
    if (sqlite3_prepare_v2(db, u.constData(), int(u.size()), &st, nullptr) != SQLITE_OK)
        qFatal("%s: %s", u.constData(), sqlite3_errmsg(db));
    for (int i = 0; i < valeurs.size(); ++i) {
        const QByteArray t = valeurs[i].toString().toUtf8();
        if (valeurs[i].typeId() == QMetaType::QString)
            sqlite3_bind_text(st, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_int64(st, i + 1, valeurs[i].toLongLong());
    }
    const int n = sqlite3_column_count(st);
    int compteur = -1;
    for (int i = 0; i < n && compteur < 0; ++i)
        if (qstricmp(sqlite3_column_name(st, i), "compteur") == 0)
            compteur = i;
    compteur = std::max(compteur, 0);
    compteurs.clear();
    qint64 octets = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i)
            if (sqlite3_column_type(st, i) == SQLITE_TEXT)
                octets += sqlite3_column_bytes(st, i) + (sqlite3_column_text(st, i) ? 1 : 0);
        compteurs << qint32(sqlite3_column_int64(st, compteur));
    }
    sqlite3_finalize(st);
    return octets >= 0 ? int(compteurs.size()) : 0;
}

// A query with its bound values written in, for the command-line tool.
inline QString avecValeurs(QString sql, const QVariantList &valeurs) {
    for (const QVariant &v : valeurs) {
        const qsizetype i = sql.indexOf(QLatin1Char('?'));
        const QString texte =
            v.typeId() == QMetaType::QString
                ? QLatin1Char('\'') + v.toString().replace("'", "''") + QLatin1Char('\'')
                : v.toString();
        sql.replace(i, 1, texte);
    }
    return sql;
}

// cjpeg -quality giving the same tables as linear quality 2Q (jpeg_quality_scaling inverted).
inline int qualiteCjpeg(int q) {
    const int echelle = 2 * q;
    return echelle <= 100 ? (200 - echelle) / 2 : int(std::lround(5000.0 / echelle));
}

// ---- Pictures and files ----

// A photo-like picture: smooth lighting, a few soft shapes, fine texture of amplitude
// `texture` (0: none) and grain, so that JPEG sizes and decoder work resemble a real photo's.
inline Picture photo(int w, int h, unsigned graine, double texture = 12) {
    QImage im(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        uchar *p = im.scanLine(y);
        unsigned s = graine * 2654435761u + unsigned(y) * 40503u;
        for (int x = 0; x < w; ++x, p += 3) {
            s = s * 1103515245u + 12345u;
            const double u = double(x) / w, v = double(y) / h;
            const double forme = std::sin(u * 9 + graine) * std::cos(v * 7) * 60;
            const double fin = texture > 0 ? std::sin(x * 0.35 + y * 0.21) * texture : 0.0;
            const int grain = int((s >> 16) % 17) - 8;
            p[0] = uchar(std::clamp(int(120 + 80 * u + forme + fin) + grain, 0, 255));
            p[1] = uchar(std::clamp(int(100 + 90 * v - forme / 2 + fin) + grain, 0, 255));
            p[2] = uchar(std::clamp(int(140 - 60 * u * v + forme / 3) + grain, 0, 255));
        }
    }
    return Picture(im);
}

// A real-looking noisy photo: the photo-like picture with a camera's sensor grain (a random
// walk of about +-20 per channel, different in each) and fine detail (leaves, fabric: a
// high-frequency pattern varying across the frame), the hardest kind for an encoder.
inline Picture photoBruitee(int w, int h, unsigned graine) {
    Picture p = photo(w, h, graine, 18);
    QImage &im = p.image();
    std::mt19937 alea(graine);
    std::normal_distribution<double> grain(0, 9);
    for (int y = 0; y < h; ++y) {
        uchar *l = im.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const double detail = std::sin(x * 1.7 + std::sin(y * 0.05) * 4) *
                                  std::cos(y * 1.3 + std::sin(x * 0.03) * 3) * 22;
            for (int c = 0; c < 3; ++c, ++l)
                *l = uchar(std::clamp(int(*l + detail + grain(alea)), 0, 255));
        }
    }
    return p;
}

// How tjbench times its work (the seconds given to it): runs back to back for a warm-up, then
// for at least a bench time, its figure the mean wall time of one timed run.
constexpr double tjbenchChauffe = 0.3, tjbenchDuree = 1.0;

// Our work timed as tjbench times its own, for the rows set beside it: `travail` run back to
// back for tjbench's warm-up (untimed), then for at least its bench time; the mean wall time of
// one timed run, in milliseconds, and in `processeurMs` (when given) the mean processor time
// of this thread for one. One run timed alone meets the machine's load in a way tjbench's mean
// does not (a busy shared machine stretched single 24-megapixel decodes by half).
inline double commeTjbench(const std::function<void()> &travail, double *processeurMs = nullptr) {
    QElapsedTimer t;
    t.start();
    while (t.nsecsElapsed() < qint64(tjbenchChauffe * 1e9))
        travail();
    int fois = 0;
    const double debut = processeurFil();
    t.restart();
    while (t.nsecsElapsed() < qint64(tjbenchDuree * 1e9)) {
        travail();
        ++fois;
    }
    const double mur = double(t.nsecsElapsed()) / 1e6 / fois;
    if (processeurMs)
        *processeurMs = (processeurFil() - debut) / fois;
    return mur;
}

// libjpeg-turbo's own benchmark (tjbench), in memory (no file, no process start in its
// figures), integer DCT, RGB pixels, on a picture of `largeur` x `hauteur`: the milliseconds of
// one run, -1 when tjbench is absent or failed. `colonne`: the column of its line giving the
// Mpx/s of the work asked.
inline double tjbench(const QStringList &arguments, int colonne, int largeur, int hauteur) {
    if (QStandardPaths::findExecutable(QStringLiteral("tjbench")).isEmpty())
        return -1;
    const QByteArray texte =
        sortie(QStringLiteral("tjbench"),
               arguments + QStringList{QStringLiteral("-rgb"), QStringLiteral("-benchtime"),
                                       QString::number(tjbenchDuree), QStringLiteral("-warmup"),
                                       QString::number(tjbenchChauffe), QStringLiteral("-quiet"),
                                       QStringLiteral("-nowrite")});
    for (const QByteArray &l : texte.split('\n')) {
        const QList<QByteArray> c = l.simplified().split(' ');
        if (c.size() > colonne && c[0] == "RGB" && c[colonne].toDouble() > 0)
            return double(largeur) * hauteur / 1e6 / c[colonne].toDouble() * 1000;
    }
    return -1;
}

// tjbench compressing a PPM at a JPEG quality, 4:4:4. Its JPEG has standard Huffman tables
// (tjbench cannot optimise them).
inline double tjbenchCompression(const QString &ppm, int qualite, int largeur, int hauteur) {
    // RGB  (TD)  4:4:4  62  4000  3000  <comp Mpx/s>  <ratio>  N/A
    return tjbench({ppm, QString::number(qualite), QStringLiteral("-subsamp"),
                    QStringLiteral("444"), QStringLiteral("-componly")},
                   6, largeur, hauteur);
}

// tjbench decompressing a JPEG file (the same bytes as the decoder it is compared with).
inline double tjbenchDecompression(const QString &jpeg, int largeur, int hauteur) {
    // RGB  (TD)  YCbCr  4:4:4  4000  3000  N/A  N/A  <decomp Mpx/s>
    return tjbench({jpeg}, 8, largeur, hauteur);
}

// A 24-megapixel photo-like JPEG painted at `chemin` (gradients, 400 shapes, grain), as costly
// to decode as a camera's; the viewer's benchmarks take their figures on it.
inline void photoDessinee(const QString &chemin, int graine) {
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
    imagerie::sauve(p, chemin, imagerie::FormatJpeg, 24, 12);
}

// A memory figure of this process from /proc/self/status, in KiB: "VmRSS" (resident now) or
// "VmHWM" (resident at its peak); -1 when absent.
inline long memoireKo(const QByteArray &champ) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith(champ + ':'))
            return l.mid(champ.size() + 1).trimmed().split(' ').first().toLong();
    return -1;
}

// A benchmark whose input file cannot be written measures nothing: it stops there.
inline void ecrire(const QString &chemin, const QByteArray &octets) {
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size())
        qFatal("écriture impossible: %s", qPrintable(chemin));
}

inline void ecrire(const QString &chemin, qsizetype taille, char octet) {
    ecrire(chemin, QByteArray(taille, octet));
}

// The picture as a binary PPM, the input of the command-line encoders.
inline void ecrirePpm(const QString &chemin, const Picture &p) {
    QByteArray b = QByteArray("P6\n") + QByteArray::number(p.largeur()) + ' ' +
                   QByteArray::number(p.hauteur()) + "\n255\n";
    for (int y = 0; y < p.hauteur(); ++y)
        b.append(reinterpret_cast<const char *>(p.image().constScanLine(y)), 3 * p.largeur());
    ecrire(chemin, b);
}

// ---- The summary ----

// The benchmark's name as the summary shows it: its program's name.
inline QString nomBanc() {
    return QString::fromLocal8Bit(program_invocation_short_name);
}

// How a figure compares with its reference: the reference's name and figure (a public tool's
// time, a floor made of our own parts, or a limit), the unit, what is counted on both sides
// (process start, file reading), and the goal on ours / reference (0: none).
struct Reference {
    Reference(QString n = {}, double v = -1, double b = 0, QString u = QStringLiteral("ms"),
              QString t = {})
        : nom(std::move(n)), valeur(v), but(b), unite(std::move(u)), note(std::move(t)) {}
    QString nom;
    double valeur; // below 0: the tool is absent or failed
    double but;
    QString unite;
    QString note; // what is counted, a smaller input, why a goal is missed
    // Set when ours and the reference ran in pairs: the median of the pairs' ratios, steadier
    // on a busy machine than the ratio of the medians; below 0, ours / valeur.
    double ratio = -1;
};

// One row of the summary `make bench` ends with, printed as a line scripts/bench.sh collects:
// RESUME|bench|work|ours|reference|ratio|goal|verdict. The ratio is always ours / reference
// (below 1: we are faster or smaller). A reference absent or failed is said "absent": the
// bench could not run as it should, and `make bench` fails.
inline void resume(const QString &travail, double nous, const Reference &r) {
    const auto figure = [&](double v) {
        return QString::number(v, 'f', v < 10 ? 2 : 1) + u' ' + r.unite;
    };
    QString ref = r.nom, ratio = QStringLiteral("-"), but = QStringLiteral("-"),
            verdict = QStringLiteral("-");
    if (r.valeur < 0) {
        verdict = QStringLiteral("absent");
    } else if (r.valeur == 0) {
        // A figure shown alone: nothing to compare it with.
    } else {
        ref += u' ' + figure(r.valeur);
        const double x = r.ratio > 0 ? r.ratio : nous / r.valeur;
        ratio = QString::number(x, 'f', 2);
        if (r.but > 0) {
            but = QStringLiteral("<= ") + QString::number(r.but, 'f', 2);
            verdict =
                x <= r.but
                    ? QStringLiteral("met")
                    : QStringLiteral("missed by %1 %").arg(std::lround((x / r.but - 1) * 100));
        }
    }
    if (!r.note.isEmpty())
        verdict += QStringLiteral(" (") + r.note + u')';
    // '|' separates the fields of the row.
    const auto champ = [](QString t) { return t.replace(u'|', u'/').toLocal8Bit(); };
    std::printf("RESUME|%s|%s|%s|%s|%s|%s|%s\n", champ(nomBanc()).constData(),
                champ(travail).constData(), champ(figure(nous)).constData(), champ(ref).constData(),
                champ(ratio).constData(), champ(but).constData(), champ(verdict).constData());
    std::fflush(stdout);
}

// ---- Rows ----

// The reference the rows of `ligne` compare with, named by `entete`.
inline QString &referenceLignes() {
    static QString nom;
    return nom;
}

// The heading of the rows `ligne` prints.
inline void entete(const char *nous, const char *eux) {
    referenceLignes() = QString::fromUtf8(eux);
    std::printf("%-44s %13s %13s %8s\n", "", nous, eux, "ratio");
}

// Our median beside a tool's, ratio ours / tool (below 1: ours is faster); ours alone when the
// tool has no time. A row with a tool's time goes to the summary too.
inline void ligne(const char *quoi, double nous, double eux, const QString &note = {}) {
    if (eux > 0) {
        std::printf("%-44s %10.2f ms %10.2f ms %8.2f\n", quoi, nous, eux, nous / eux);
        resume(QString::fromUtf8(quoi), nous,
               {referenceLignes(), eux, 0, QStringLiteral("ms"), note});
    } else
        std::printf("%-44s %10.2f ms\n", quoi, nous);
}

// Our median time beside a tool's, ratio ours / tool (below 1: ours is faster), also a row of the
// summary. A tool missing or failed is said on stderr and in the summary.
inline void ligneOutil(const QString &nom, double nous, const QString &programme, double lui,
                       int largeurNom = 34, int largeurOutil = 16, const Reference &r = {}) {
    Reference ref = r;
    ref.nom = programme;
    ref.valeur = lui;
    if (lui < 0) {
        std::fprintf(stderr, "%s: %s missing or failed\n", qPrintable(nom), qPrintable(programme));
        resume(nom, nous, ref);
        return;
    }
    std::printf("%-*s %9.1f ms   %-*s %9.1f ms   ratio %.2f\n", largeurNom, qPrintable(nom), nous,
                largeurOutil, qPrintable(programme), lui, nous / lui);
    resume(nom, nous, ref);
}

// An indented row of one time.
inline void ligneTemps(const char *quoi, double ms, int largeur) {
    std::printf("  %-*s %8.1f ms\n", largeur, quoi, ms);
}

// ---- Setting up ----

// The offscreen platform unless another is asked for: the benchmarks need no display.
inline void sansAffichage() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The drive map of a benchmark, in use from now on: `lecteurs` such as "D: fixe lecteur-d",
// each drive a folder of that name in `dossier`, made here; the map is written there too.
// Gives the drives' folders, in the order given.
inline QStringList lecteursBanc(const QString &dossier, const QStringList &lecteurs) {
    QStringList dossiers, lignes;
    for (const QString &l : lecteurs) {
        const qsizetype espace = l.lastIndexOf(u' ');
        dossiers << dossier + u'/' + l.mid(espace + 1);
        QDir().mkpath(dossiers.back());
        lignes << l.left(espace + 1) + dossiers.back();
    }
    const QString carte = dossier + QStringLiteral("/lecteurs");
    ecrire(carte, (lignes.join(u'\n') + u'\n').toUtf8());
    qputenv("ALBUMKIT_LECTEURS", QFile::encodeName(carte));
    lecteurs::recharger();
    return dossiers;
}

// The offscreen platform, the program folder (ALBUMKIT_PROG) and the drives C: and D: of a
// benchmark of the program's windows, in `dossier`; gives D:'s folder. The program folder is
// filled once the application exists (preparerDossierProg).
inline QString installationBanc(const QString &dossier) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ALBUMKIT_PROG", QFile::encodeName(dossier + QStringLiteral("/prog")));
    return lecteursBanc(dossier, {QStringLiteral("C: fixe c"), QStringLiteral("D: fixe d")}).last();
}

// The screen the windows are laid out for, in pixels (15 twips a pixel).
inline void ecranBanc(int largeur, int hauteur) {
    ecran.largecran = largeur;
    ecran.hautecran = hauteur;
    ecran.largtwips = largeur * 15;
    ecran.hauttwips = hauteur * 15;
}

// The album `nom` on the unit `unite` ("D:") as the current album, with its database
// `nom`.mdb, disc version `version`.
inline void albumCourant(const QString &unite, const QString &nom, const QString &version = {}) {
    albumcourant.unitestock = unite;
    albumcourant.nomalbum = nom;
    albumcourant.nombd = nom + QStringLiteral(".mdb");
    albumcourant.numversion = version;
}

// The name of the i-th photo of the generated binders: p00042.
inline QString nomPhoto(int i) {
    return QStringLiteral("p%1").arg(i, 5, 10, QLatin1Char('0'));
}

// A database template of the build (<build>/data/donnees).
inline QString modeleBase(const QString &nom = QStringLiteral("toto.mdb")) {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../data/donnees/") + nom;
}

// The template `modele` copied to `base` and made writable (the build's copy may be
// read-only); false when the template is missing.
inline bool copierBase(const QString &modele, const QString &base) {
    if (!QFile::copy(modele, base))
        return false;
    QFile::setPermissions(base, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

// The build's template `nom` copied to `base`; false, said on stderr for the benchmark `banc`,
// when the build has none.
inline bool copierModele(const QString &base, const char *banc,
                         const QString &nom = QStringLiteral("toto.mdb")) {
    if (copierBase(modeleBase(nom), base))
        return true;
    std::fprintf(stderr, "%s: %s absent (build album_data)\n", banc, qPrintable(modeleBase(nom)));
    return false;
}

// SQL expressions of the columns that differ between the benchmarks' generated `photos` rows
// (i: the row's number, from 1).
struct ColonnesPhotos {
    QString lieu = QStringLiteral("'Lieu ' || (i % 200)");
    QString personnages = QStringLiteral("'Jean,Marie'");
    QString pixels = QStringLiteral("'1600x1200'");
    QString color = QStringLiteral("i % 2");
    QString type = QStringLiteral("'photo'");
    QString typephoto = QStringLiteral("1");
};

// `n` rows of the album database's `photos`, made by SQLite itself (100,000 rows in a moment):
// 40 binders, 70 years, 500 events, all of disc 1.02.
inline void remplirPhotos(dao::Database &db, int n, const ColonnesPhotos &c = {}) {
    // One pass of arg(): the '%' of the expressions are not taken for markers.
    db.Execute(QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                   "INSERT INTO photos (repertoire, fichier, annee, lieu, evenement, personnages, "
                   "pixels, memoire, color, type, typephoto, cdromid, texte, audio) "
                   "SELECT 'classe' || (i % 40), 'photo' || i, 1950 + i % 70, %1, "
                   "'Evenement ' || (i % 500), %2, %3, 5760000, %4, %5, %6, 1.02, 0, 0 FROM n")
                   .arg(c.lieu, c.personnages, c.pixels, c.color, c.type, c.typephoto),
               {n});
}

// The current album "GRAND" on D: (folder `lecteurD`) of the photo windows' benchmarks: `n`
// painted 24-megapixel photos classe1\photo1.jpg .. photo<n>.jpg of disc 1.02 and their rows,
// in a database from the program folder's template. Gives the database's path.
inline QString albumDessine(const QString &lecteurD, int n) {
    const QString album = lecteurD + QStringLiteral("/GRAND");
    QDir().mkpath(album + QStringLiteral("/photos/classe1"));
    QDir().mkpath(album + QStringLiteral("/donnees"));
    const QString base = album + QStringLiteral("/donnees/GRAND.mdb");
    copierBase(repapp() + QStringLiteral("/donnees/toto.mdb"), base);
    {
        dao::Database db(base);
        db.Execute(QStringLiteral("DELETE FROM photos"));
        for (int k = 1; k <= n; ++k)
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
    for (int k = 1; k <= n; ++k)
        photoDessinee(album + QStringLiteral("/photos/classe1/photo%1.jpg").arg(k), k);
    return base;
}

} // namespace album::banc
