// bench_sources: listing a binder of a comments diskette in the comment-creation window: 1,000
// text comments on the medium, each compared with the album's own (2,000 RTF files read), to
// mark those that differ; beside `unrtf --text` over the same 2,000 files (one shell loop).
// Median of 5 runs after one warm run. The goal: at least as fast as unrtf.
// Usage: bench_sources [comments]

#include "comments/textcom.h"
#include "platform/dao.h"
#include "platform/lecteurs.h"
#include "platform/textriche.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace album;

namespace {

constexpr int repetitions = 5;
const QString Classeur = QStringLiteral("grandcla");

double mesurer(const std::function<void()> &travail) {
    QElapsedTimer t;
    t.start();
    travail();
    return double(t.nsecsElapsed()) / 1e6;
}

double mediane(const std::function<void()> &travail) {
    travail();
    std::vector<double> temps;
    for (int i = 0; i < repetitions; ++i)
        temps.push_back(mesurer(travail));
    std::sort(temps.begin(), temps.end());
    return temps[temps.size() / 2];
}

QString nom(int i) {
    return QStringLiteral("p%1").arg(i, 5, 10, QLatin1Char('0'));
}

void ecrireRtf(const QString &chemin, const QString &texte) {
    TexteRiche t;
    t.setText(texte);
    QFile f(chemin);
    f.open(QIODevice::WriteOnly);
    f.write(t.TextRTF());
}

// The album "Grand" on D: with n rows and n stored comments, and a comments diskette in E:
// holding n comments of the same binder, every other one changed.
void creerMonde(const QString &d, const QString &e, int n) {
    const QString textes = d + QStringLiteral("/Grand/texte/") + Classeur;
    QDir().mkpath(textes);
    QDir().mkpath(d + QStringLiteral("/Grand/donnees"));
    QDir().mkpath(e + QLatin1Char('/') + Classeur);
    QFile(e + QStringLiteral("/textphot.txt")).open(QIODevice::WriteOnly);
    const QString base = d + QStringLiteral("/Grand/donnees/Grand.mdb");
    dao::creerBase(
        base, QStringLiteral("CREATE TABLE photos (compteur INTEGER PRIMARY KEY AUTOINCREMENT, "
                             "repertoire TEXT(8) COLLATE NOCASE, fichier TEXT(50) COLLATE NOCASE "
                             "UNIQUE, pixels TEXT(20) COLLATE NOCASE, color BOOLEAN NOT NULL "
                             "DEFAULT 0, cdromid REAL, texte BOOLEAN NOT NULL DEFAULT 0, audio "
                             "BOOLEAN NOT NULL DEFAULT 0);"));
    dao::Database db(base);
    db.Execute(QStringLiteral("BEGIN"));
    for (int i = 0; i < n; ++i) {
        db.Execute(QStringLiteral("INSERT INTO photos (repertoire, fichier, cdromid, texte) "
                                  "VALUES (?, ?, 1.02, 1)"),
                   {Classeur, nom(i)});
        const QString texte =
            QStringLiteral("Le commentaire de la photo %1, écrit pour l'album.").arg(i);
        ecrireRtf(textes + QLatin1Char('/') + nom(i) + QStringLiteral(".rtf"), texte);
        ecrireRtf(e + QLatin1Char('/') + Classeur + QLatin1Char('/') + nom(i) +
                      QStringLiteral(".rtf"),
                  i % 2 ? texte + QStringLiteral(" Et une ligne de plus.") : texte);
    }
    db.Execute(QStringLiteral("COMMIT"));
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 1000;
    QTemporaryDir tmp;
    const QString d = tmp.path() + QStringLiteral("/lecteur-d");
    const QString e = tmp.path() + QStringLiteral("/lecteur-e");
    const QString prog = tmp.path() + QStringLiteral("/prog");
    for (const QString &dossier : {d, e, prog, tmp.path() + QStringLiteral("/lecteur-c")})
        QDir().mkpath(dossier);
    {
        QFile carte(tmp.path() + QStringLiteral("/lecteurs"));
        carte.open(QIODevice::WriteOnly);
        carte.write(QStringLiteral("C: fixe %1/lecteur-c\nD: fixe %2\nE: amovible %3\n")
                        .arg(tmp.path(), d, e)
                        .toUtf8());
    }
    qputenv("ALBUMKIT_LECTEURS", QFile::encodeName(tmp.path() + QStringLiteral("/lecteurs")));
    lecteurs::recharger();
    creerMonde(d, e, n);
    albumcourant.unitestock = QStringLiteral("D:");
    albumcourant.nomalbum = QStringLiteral("Grand");
    albumcourant.nombd = QStringLiteral("Grand.mdb");
    albumcourant.numversion = QStringLiteral("1.02");
    albumcourant.repapp = prog;
    configprog.sauvegarde = QStringLiteral("non");

    comments::Textcom t;
    t.Load();
    t.O_disket->click();
    comments::Textcom::selectionner(t.L_repertoire, Classeur);
    int marques = 0;
    const double liste = mediane([&] { t.listefichier(); });
    for (int i = 0; i < t.L_fichier->count(); ++i)
        marques += t.L_fichier->item(i)->text().endsWith(QLatin1String("  **")) ? 1 : 0;
    std::printf("external binder of %d text comments (%d listed, %d marked; %d RTF files read)\n",
                n, int(t.L_fichier->count()), marques, 2 * n);
    std::printf("  %-48s %8.1f ms\n", "listefichier (Externe, with the marks)", liste);

    const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    if (!unrtf.isEmpty()) {
        const QString boucle =
            QStringLiteral(
                "for f in '%1'/*.rtf '%2'/*.rtf; do '%3' --text \"$f\"; done > /dev/null "
                "2>&1")
                .arg(e + QLatin1Char('/') + Classeur,
                     d + QStringLiteral("/Grand/texte/") + Classeur, unrtf);
        const double u = mediane([&] {
            QProcess p;
            p.start(QStringLiteral("sh"), {QStringLiteral("-c"), boucle});
            p.waitForFinished(-1);
        });
        std::printf("  %-48s %8.1f ms\n", "unrtf --text over the same files (shell loop)", u);
        std::printf("  %-48s %8.2f\n", "ratio", liste / u);
    }
    return 0;
}
