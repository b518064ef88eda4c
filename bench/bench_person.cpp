// bench_person: what the user waits on in the register of persons, on a register of 5,000
// persons and 50,000 photos (5,000 of them naming the person removed): the grid refilled from
// the table (every mode change, OK and ANNULER does it), and the removal's database work (the
// register row deleted and the 5,000 persons lists rewritten, one transaction), beside the
// sqlite3 command-line tool running the same rewrite in one transaction on the same file
// (process start-up included, also shown alone).
// Usage: bench_person [persons] [photos] [named]   (needs <build>/data and `sqlite3` on PATH)

#include "banc.h"

#include "persons/person.h"

#include "platform/dao/dao.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/lecteurs.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/paramedition.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace album;

namespace {

// Odd, so that the median is the time of a real run and not a choice between two.
constexpr int repetitions = 5;

// Returns milliseconds. preparer runs before each round with the clock stopped, so a run that
// destroys its own input can be given a fresh one without the copy being counted.
double mediane(const std::function<void()> &preparer, const std::function<void()> &travail) {
    std::vector<double> temps;
    for (int i = 0; i < repetitions; ++i) {
        preparer();
        QElapsedTimer t;
        t.start();
        travail();
        temps.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(temps.begin(), temps.end());
    // With 5 sorted times this is index 2, the third: one slow first run does not move the result.
    return temps[temps.size() / 2];
}

// A cli of 0 means that there is nothing to compare with: the second time and the ratio are left
// out, which also avoids dividing by zero.
void ligne(const char *quoi, double nous, double cli) {
    if (cli > 0)
        std::printf("%-46s %10.2f ms %10.2f ms %8.2f\n", quoi, nous, cli, nous / cli);
    else
        std::printf("%-46s %10.2f ms\n", quoi, nous);
}

// Needs at least 2 persons: the photos draw their names modulo personnes - 1. Row 0 of the
// register is Cible, the person removed later; the others are Personne1 to Personne(personnes -
// 1).
void remplir(const QString &base, int personnes, int photos, int nommees) {
    dao::Database db(base);
    for (const QString &table : paramedition().tablesvidees)
        db.Execute(QStringLiteral("DELETE FROM ") + table);
    db.Execute(QStringLiteral("DELETE FROM personnages"));
    // One transaction for all the inserts: a commit for each row would make the filling far
    // longer.
    dao::enTransaction(db, [&] {
        for (int i = 0; i < personnes; ++i)
            db.Execute(QStringLiteral("INSERT INTO personnages (personnage, nom, prenom, "
                                      "naissance, deces, parents, conjoints, enfants, fratrie, "
                                      "photo, voix) VALUES (?, ?, ?, ?, 0, ?, '/', '/', '/', "
                                      "'/', '/')"),
                       {i == 0 ? QStringLiteral("Cible") : QStringLiteral("Personne%1").arg(i),
                        QStringLiteral("Nom%1").arg(i % 300), QStringLiteral("Prenom%1").arg(i),
                        1900 + i % 100,
                        QStringLiteral("Personne%1,Personne%2").arg(i + 1).arg(i + 2)});
        // One photo in pas names Cible: 50000 / 5000 gives 10, so photos 0, 10, 20... The inner
        // max avoids a division by zero, the outer one keeps the modulo below valid when nommees
        // exceeds photos.
        const int pas = std::max(1, photos / std::max(1, nommees));
        for (int i = 0; i < photos; ++i) {
            const QString a = QStringLiteral("Personne%1").arg(1 + i % (personnes - 1));
            const QString b = QStringLiteral("Personne%1").arg(1 + (i * 7) % (personnes - 1));
            // Cible stands between two other names: photo 10 gets "Personne11,Cible,Personne71",
            // photo 11 "Personne12,Personne78".
            const QString liste =
                i % pas == 0 ? a + QStringLiteral(",Cible,") + b : a + QLatin1Char(',') + b;
            db.Execute(QStringLiteral("INSERT INTO photos (repertoire, fichier, annee, lieu, "
                                      "evenement, personnages, pixels, memoire, color, type, "
                                      "typephoto, cdromid) VALUES (?, ?, ?, 'Brest', 'Noces', ?, "
                                      "'1600x1200', 5760000, 1, 'photo', 1, 1.01)"),
                       {QStringLiteral("classe%1").arg(i % 40, 2, 10, QLatin1Char('0')),
                        QStringLiteral("p%1").arg(i), 1950 + i % 70, liste});
        }
    });
}

} // namespace

int main(int argc, char **argv) {
    // Has to come before QApplication, which picks its platform when constructed. A platform
    // already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int personnes = argc > 1 ? std::atoi(argv[1]) : 5000;
    const int photos = argc > 2 ? std::atoi(argv[2]) : 50000;
    const int nommees = argc > 3 ? std::atoi(argv[3]) : 5000;

    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("d/BANC/donnees")));
    QDir().mkpath(dir.filePath(QStringLiteral("d/BANC/identite")));
    QDir().mkpath(dir.filePath(QStringLiteral("d/BANC/voix")));
    QDir().mkpath(dir.filePath(QStringLiteral("c")));
    {
        // The block closes the file, and so flushes it, before recharger() is called below. It
        // maps C: and D: to the directories c and d made above.
        QFile carte(dir.filePath(QStringLiteral("lecteurs")));
        carte.open(QIODevice::WriteOnly);
        carte.write(("C: fixe " + dir.filePath(QStringLiteral("c")) + "\nD: fixe " +
                     dir.filePath(QStringLiteral("d")) + "\n")
                        .toUtf8());
    }
    qputenv("ALBUMKIT_LECTEURS", dir.filePath(QStringLiteral("lecteurs")).toUtf8());
    lecteurs::recharger();
    lieredition(Edition::Photo);
    const QString modele = QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../data/donnees/") + paramedition().modelebase;
    const QString base = dir.filePath(QStringLiteral("d/BANC/donnees/BANC.mdb"));
    const QString reserve = dir.filePath(QStringLiteral("reserve.mdb"));
    if (!QFile::copy(modele, base)) {
        std::fprintf(stderr, "bench_person: template %s not found\n", qPrintable(modele));
        return 1;
    }
    remplir(base, personnes, photos, nommees);
    // The base is closed before it is copied, so that reserve is taken from a file at rest.
    dao::fermerTout(base);
    QFile::copy(base, reserve);
    // Each removal uses up its input: after one run Cible is gone from the register and the lists.
    // The old file is removed first because QFile::copy refuses to overwrite.
    auto remettre = [&] {
        dao::fermerTout(base);
        QFile::remove(base);
        QFile::copy(reserve, base);
    };

    // These values match the tree made above: D: is the directory d, and the base is
    // BANC/donnees/BANC.mdb in it.
    albumcourant.unitestock = QStringLiteral("D:");
    albumcourant.nomalbum = QStringLiteral("BANC");
    albumcourant.nombd = QStringLiteral("BANC.mdb");
    albumcourant.lecteur = QStringLiteral("D");
    albumcourant.albumstock = true;
    configprog.sauvegarde = QStringLiteral("non");
    configprog.gamma = 100;
    ecran.largecran = 1280;
    ecran.hautecran = 1024;
    // 15 twips per pixel, that is 96 dpi: 19200 by 15360 twips.
    ecran.largtwips = 1280 * 15;
    ecran.hauttwips = 1024 * 15;
    dialogues::script().activer(true);
    persons::enregistrerFenetresPersonnes();
    auto *p = formes::de<persons::Person>(QStringLiteral("PERSON"));
    p->Show();

    std::printf("register of %d persons, %d photos, %d naming the person removed\n", personnes,
                photos, nommees);
    std::printf("%-46s %13s %13s %8s\n", "", "ours", "sqlite3", "ratio");
    // Nothing to prepare, as the table stays the same from run to run. Measured before any
    // removal, so the register is still full.
    ligne("grid refilled (grillepers)", mediane([] {}, [&] { p->grillepers(); }), 0);

    // The removal's database work, as OK does it after the confirmation.
    const double nous = mediane(remettre, [&] {
        // Opened inside the timed work: the opening and the closing at the end of the lambda are
        // counted.
        dao::Database db(base);
        dao::Transaction t(db);
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("personnages"));
        rs.FindFirst({{QStringLiteral("personnage"), QStringLiteral("Cible")}});
        rs.Delete();
        // supperson() receives only the connection, so the name is set on the window before the
        // call.
        p->nommodif = QStringLiteral("Cible");
        p->supperson(db);
        t.CommitTrans();
    });
    // The list is wrapped in commas so that only whole names match:
    // ",Personne11,Cible,Personne71," becomes "Personne11,Personne71" once trimmed. The second
    // replace catches a name given twice in a row, as ",Cible,Cible," still holds one after the
    // first. An emptied list gets the "Aucun personnage répertorié" text.
    const QString sql = QStringLiteral(
        "BEGIN; DELETE FROM personnages WHERE personnage = 'Cible'; "
        "UPDATE photos SET personnages = CASE WHEN trim(replace(replace(',' || personnages || "
        "',', ',Cible,', ','), ',Cible,', ','), ',') = '' THEN 'Aucun personnage répertorié' "
        "ELSE trim(replace(replace(',' || personnages || ',', ',Cible,', ','), ',Cible,', ','), "
        "',') END WHERE personnages LIKE '%Cible%'; COMMIT;");
    auto cli = [&](const QString &texte) {
        return mediane(remettre, [&] {
            QProcess q;
            // The SQL goes as one argument, without a shell, so its quotes and % signs need no
            // escaping.
            q.start(QStringLiteral("sqlite3"), {base, texte});
            // -1 lifts the default limit of 30 seconds, which a large register could pass.
            q.waitForFinished(-1);
            if (q.exitCode() != 0)
                std::fprintf(stderr, "sqlite3: %s\n", q.readAllStandardError().constData());
        });
    };
    const double outil = cli(sql);
    ligne("removal: row and persons lists (1 transaction)", nous, outil);
    const double depart = cli(QStringLiteral("SELECT 1;"));
    ligne("sqlite3 start-up alone (SELECT 1)", depart, 0);
    // The tool's process start is taken off its time: ours runs in process.
    album::banc::resume(QStringLiteral("person removal: row and %1 lists rewritten").arg(nommees),
                        nous,
                        {QStringLiteral("sqlite3 CLI less its start"), outil - depart, 0,
                         QStringLiteral("ms"), QStringLiteral("in process both sides")});
    {
        // An untimed removal on a fresh copy, to check the result. nommodif is not set again: the
        // timed runs set it last.
        remettre();
        dao::Database db(base);
        dao::Transaction t(db);
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("personnages"));
        rs.FindFirst({{QStringLiteral("personnage"), QStringLiteral("Cible")}});
        rs.Delete();
        p->supperson(db);
        t.CommitTrans();
        dao::Recordset r =
            db.OpenRecordset(QStringLiteral("SELECT count(*) FROM photos WHERE personnages LIKE ?"),
                             {QStringLiteral("%Cible%")});
        // Should print 0: no other generated name contains "Cible". The count is only shown and
        // does not change the exit code.
        std::printf("photos still naming the person: %d\n", r.Fields(0).toInt());
    }
    // The window is unloaded and the base closed while the application and the temporary directory
    // still exist; both are destroyed on return.
    formes::toutDecharger();
    dao::fermerTout(base);
    return 0;
}
