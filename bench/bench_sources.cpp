// bench_sources: listing a binder of a comments diskette in the comment-creation window: 1,000
// text comments on the medium, each compared with the album's own (2,000 RTF files read), to
// mark those that differ; beside `unrtf --text` over the same 2,000 files (one shell loop), and
// beside the floor of any such listing, the same 2,000 files read and compared byte for byte in
// this process. Median of 5 runs after one warm run. No goal: unrtf pays 2,000 process starts,
// so being faster than it says nothing, and no RTF reader runs in process to compare with.
// Usage: bench_sources [comments]

#include "banc.h"

#include "comments/textcom.h"
#include "platform/dao/dao.h"
#include "platform/texte/textriche.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using namespace album;
using namespace album::banc;

namespace {

const QString Classeur = QStringLiteral("grandcla");

void ecrireRtf(const QString &chemin, const QString &texte) {
    TexteRiche t;
    t.setText(texte);
    ecrire(chemin, t.TextRTF());
}

// The album "Grand" on D: with n rows and n stored comments, and a comments diskette in E:
// holding n comments of the same binder, every other one changed.
void creerMonde(const QString &d, const QString &e, int n) {
    const QString textes = d + QStringLiteral("/Grand/texte/") + Classeur;
    QDir().mkpath(textes);
    QDir().mkpath(d + QStringLiteral("/Grand/donnees"));
    QDir().mkpath(e + QLatin1Char('/') + Classeur);
    ecrire(e + QStringLiteral("/textphot.txt"), QByteArray());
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
                   {Classeur, nomPhoto(i)});
        const QString texte =
            QStringLiteral("Le commentaire de la photo %1, écrit pour l'album.").arg(i);
        ecrireRtf(textes + QLatin1Char('/') + nomPhoto(i) + QStringLiteral(".rtf"), texte);
        ecrireRtf(e + QLatin1Char('/') + Classeur + QLatin1Char('/') + nomPhoto(i) +
                      QStringLiteral(".rtf"),
                  i % 2 ? texte + QStringLiteral(" Et une ligne de plus.") : texte);
    }
    db.Execute(QStringLiteral("COMMIT"));
}

} // namespace

int main(int argc, char **argv) {
    sansAffichage();
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 1000;
    QTemporaryDir tmp;
    const QStringList lecteurs = lecteursBanc(
        tmp.path(), {QStringLiteral("C: fixe lecteur-c"), QStringLiteral("D: fixe lecteur-d"),
                     QStringLiteral("E: amovible lecteur-e")});
    const QString &d = lecteurs[1], &e = lecteurs[2];
    const QString prog = tmp.path() + QStringLiteral("/prog");
    QDir().mkpath(prog);
    creerMonde(d, e, n);
    albumCourant(QStringLiteral("D:"), QStringLiteral("Grand"), QStringLiteral("1.02"));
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
    ligneTemps("listefichier (Externe, with the marks)", liste, 48);

    const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    double u = -1;
    if (!unrtf.isEmpty()) {
        const QString boucle =
            QStringLiteral(
                "for f in '%1'/*.rtf '%2'/*.rtf; do '%3' --text \"$f\"; done > /dev/null "
                "2>&1")
                .arg(e + QLatin1Char('/') + Classeur,
                     d + QStringLiteral("/Grand/texte/") + Classeur, unrtf);
        // 2,000 processes a run: the fewest runs a median is taken from, after the warm one.
        u = mediane(
            [&] {
                executer(QStringLiteral("sh"), {QStringLiteral("-c"), boucle});
            },
            Serie{minimumRuns});
        ligneTemps("unrtf --text over the same files (shell loop)", u, 48);
        std::printf("  %-48s %8.2f\n", "ratio", liste / u);
    }
    resume(QStringLiteral("binder of %1 text comments listed and marked").arg(n), liste,
           {QStringLiteral("unrtf --text, shell loop"), unrtf.isEmpty() ? -1 : u, 0,
            QStringLiteral("ms"),
            QStringLiteral("no goal: unrtf's 2,000 process starts counted, it cannot be missed")});
    // The floor: the same files read and compared, without reading their RTF.
    const QString externe = e + QLatin1Char('/') + Classeur;
    const QString album = d + QStringLiteral("/Grand/texte/") + Classeur;
    int differents = 0;
    const double plancher = mediane([&] {
        differents = 0;
        for (int i = 0; i < n; ++i) {
            const QString nom = QLatin1Char('/') + nomPhoto(i) + QStringLiteral(".rtf");
            QFile a(externe + nom), b(album + nom);
            if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
                std::abort();
            differents += a.readAll() != b.readAll() ? 1 : 0;
        }
    });
    ligneTemps("floor: the same files read and compared as bytes", plancher, 48);
    resume(QStringLiteral("binder of %1 text comments listed and marked").arg(n), liste,
           {QStringLiteral("floor: the 2,000 files read, bytes compared"), plancher, 0,
            QStringLiteral("ms"),
            QStringLiteral("no goal: ours also reads the RTF into text (%1 files differ)")
                .arg(differents)});
    return 0;
}
