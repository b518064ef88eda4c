// bench_dao: what the user waits on in the album database, over 50,000 `photos` rows made from
// the photo template: opening the data control on `photos`, reading all of it, FindFirst of a
// photo name, the DISTINCT list of places, and the recovery's writes (AddNew, 12 fields, Update;
// or Execute of one bound INSERT) in one transaction or one by one. The reads are shown beside
// the sqlite3 command-line tool running the same SQL on the same file (its process start and
// its printing of every row counted: not the same work, as the rows' notes say). The writes are
// compared with SQLite's C API in this process: one statement prepared once, its 12 values
// bound for each row, on a copy of the same file, with SQLite's own NOCASE (ours registers the
// Jet comparison, and checks every text's size and every value's type). Rows written one by
// one: 50 (a commit, so a flush to the disk, each: more would take minutes). The writes are
// timed in processor time, the two sides in turns; the commits' flushes wait on the disk and
// are shown apart in wall time.
// Usage: bench_dao [rows]   (needs the templates of <build>/data and `sqlite3` on the PATH)

#include "banc.h"

#include "platform/dao/dao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

using namespace album;
using namespace album::banc;

namespace {

// Seven runs, none untimed (the reads' snapshot is warm from the template's filling).
constexpr Serie serie{7, false};
// Rows written in one transaction and one by one, and the runs of each side: more than the
// reads', the verdict being the median of each run's ratio to the C API's run beside it.
constexpr int lignesTransaction = 3000, lignesUneParUne = 50, foisEcritures = 15;

// One photo row's 12 values, made before the timed runs on both sides: what a caller hands the
// layer (values of the API's own types; texts in UTF-8 for the C API). Making them (formatting
// numbers into names) is the caller's work, not the database's, and is left out of both.
const QStringList Champs = {
    QStringLiteral("repertoire"), QStringLiteral("fichier"),   QStringLiteral("annee"),
    QStringLiteral("lieu"),       QStringLiteral("evenement"), QStringLiteral("personnages"),
    QStringLiteral("pixels"),     QStringLiteral("memoire"),   QStringLiteral("color"),
    QStringLiteral("type"),       QStringLiteral("typephoto"), QStringLiteral("cdromid")};

QVariantList valeursLigne(const QString &prefixe, int i) {
    return {QStringLiteral("classe%1").arg(i % 40),
            prefixe + QString::number(i),
            1950 + i % 70,
            QStringLiteral("Lieu %1").arg(i % 200),
            QStringLiteral("Evenement %1").arg(i % 500),
            QStringLiteral("Jean,Marie"),
            QStringLiteral("1600x1200"),
            5760000,
            i % 2 == 0,
            QStringLiteral("photo"),
            1,
            1.02};
}

// The values of the `n` rows the runs of one side write, each row a new photo name.
std::vector<QVariantList> lignesDe(const QString &prefixe, int n) {
    std::vector<QVariantList> r;
    r.reserve(size_t(n));
    for (int i = 1; i <= n; ++i)
        r.push_back(valeursLigne(prefixe, i));
    return r;
}

// What one run of writes cost: the processor time of its rows and of their commit (the
// verdicts' measure: the machine is shared, the disk busy), and the wall time of the commits
// alone (a commit's four flushes to the disk: alike on both sides, waiting on the disk).
struct Temps {
    double processeur = 0, validation = 0;
};

// Runs `une` for the next `lignes` rows of `valeurs`, in one transaction or each on its own (a
// commit, so a flush to the disk, per row); `valider` ends the transaction.
template <class Ligne>
Temps ecrireLes(bool transaction, int lignes, size_t &suivante,
                const std::function<void(const Ligne &)> &une, const std::vector<Ligne> &valeurs,
                const std::function<void()> &commencer, const std::function<void()> &valider) {
    Temps t;
    const double debut = processeurFil();
    if (transaction)
        commencer();
    // One by one, each row is committed by its write: the rows' wall time stands for their
    // commits'.
    QElapsedTimer v;
    v.start();
    for (int k = 0; k < lignes; ++k)
        une(valeurs[suivante++]);
    if (transaction) {
        v.start();
        valider();
    }
    t.validation = double(v.nsecsElapsed()) / 1e6;
    t.processeur = processeurFil() - debut;
    return t;
}

// The recovery's writes: photo rows through AddNew, 12 fields and Update.
Temps ecrireLignes(dao::Database &db, bool transaction, int lignes, size_t &suivante,
                   const std::vector<QVariantList> &valeurs) {
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("photos"));
    return ecrireLes<QVariantList>(
        transaction, lignes, suivante,
        [&](const QVariantList &v) {
            rs.AddNew();
            for (qsizetype c = 0; c < Champs.size(); ++c)
                rs.setValue(Champs[c], v[c]);
            rs.Update();
        },
        valeurs, [&] { db.BeginTrans(); }, [&] { db.CommitTrans(); });
}

// The same rows through Execute of one INSERT with its values bound, as the recovery's
// procedures write the tables they fill.
Temps executerLignes(dao::Database &db, bool transaction, int lignes, size_t &suivante,
                     const std::vector<QVariantList> &valeurs) {
    const QString sql = QStringLiteral(
        "INSERT INTO photos (repertoire, fichier, annee, lieu, evenement, personnages, pixels, "
        "memoire, color, type, typephoto, cdromid) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    return ecrireLes<QVariantList>(
        transaction, lignes, suivante, [&](const QVariantList &v) { db.Execute(sql, v); }, valeurs,
        [&] { db.BeginTrans(); }, [&] { db.CommitTrans(); });
}

// The reference: SQLite's C API on `base` (a copy of the album's file), one INSERT prepared once,
// its 12 values bound for each row, run and reset; in one transaction or each row on its own
// (autocommit: a commit per row). The connection is opened before the timed runs; the texts
// are made in UTF-8 before them, as our values are made before ours.
class ReferenceC {
public:
    explicit ReferenceC(const QString &base) {
        if (sqlite3_open_v2(QFile::encodeName(base).constData(), &db_, SQLITE_OPEN_READWRITE,
                            nullptr) != SQLITE_OK ||
            sqlite3_exec(db_, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) !=
                SQLITE_OK ||
            sqlite3_prepare_v3(db_,
                               "INSERT INTO photos (repertoire, fichier, annee, lieu, evenement, "
                               "personnages, pixels, memoire, color, type, typephoto, cdromid) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                               -1, SQLITE_PREPARE_PERSISTENT, &st_, nullptr) != SQLITE_OK)
            qFatal("bench_dao: %s", sqlite3_errmsg(db_));
    }
    ~ReferenceC() {
        sqlite3_finalize(st_);
        sqlite3_close_v2(db_);
    }
    ReferenceC(const ReferenceC &) = delete;
    ReferenceC &operator=(const ReferenceC &) = delete;

    // The rows' values as the C API takes them: texts in UTF-8, numbers as they are.
    struct Ligne {
        QByteArray textes[12];
        QVariantList valeurs;
    };
    static std::vector<Ligne> preparer(const std::vector<QVariantList> &valeurs) {
        std::vector<Ligne> r(valeurs.size());
        for (size_t k = 0; k < valeurs.size(); ++k) {
            r[k].valeurs = valeurs[k];
            for (int c = 0; c < 12; ++c)
                if (valeurs[k][c].typeId() == QMetaType::QString)
                    r[k].textes[c] = valeurs[k][c].toString().toUtf8();
        }
        return r;
    }

    void une(const Ligne &v) {
        const auto texte = [&](int c) {
            sqlite3_bind_text(st_, c + 1, v.textes[c].constData(), int(v.textes[c].size()),
                              SQLITE_STATIC);
        };
        texte(0);
        texte(1);
        sqlite3_bind_int(st_, 3, v.valeurs[2].toInt());
        texte(3);
        texte(4);
        texte(5);
        texte(6);
        sqlite3_bind_int(st_, 8, v.valeurs[7].toInt());
        sqlite3_bind_int(st_, 9, v.valeurs[8].toBool());
        texte(9);
        sqlite3_bind_int(st_, 11, v.valeurs[10].toInt());
        sqlite3_bind_double(st_, 12, v.valeurs[11].toDouble());
        if (sqlite3_step(st_) != SQLITE_DONE)
            qFatal("bench_dao: %s", sqlite3_errmsg(db_));
        sqlite3_reset(st_);
    }

    Temps ecrire(bool transaction, int lignes, size_t &suivante, const std::vector<Ligne> &l) {
        return ecrireLes<Ligne>(
            transaction, lignes, suivante, [&](const Ligne &v) { une(v); }, l,
            [&] { sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr); },
            [&] { sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr); });
    }

private:
    sqlite3 *db_ = nullptr;
    sqlite3_stmt *st_ = nullptr;
};

double mediane(const std::vector<Temps> &t, double Temps::*quoi) {
    std::vector<double> v;
    for (const Temps &x : t)
        v.push_back(x.*quoi);
    return median(v);
}

void ecritures(dao::Database &db, const QString &base, const QTemporaryDir &dir) {
    // The reference writes into a copy of the same file, so that our file's unique index
    // stays ordered by our comparison only.
    const QString copie = dir.filePath(QStringLiteral("reference.mdb"));
    dao::fermerTout(base);
    QFile::copy(base, copie);
    ReferenceC reference(copie);
    const int total = (lignesTransaction + lignesUneParUne) * foisEcritures;
    const std::vector<QVariantList> parAjout = lignesDe(QStringLiteral("ecrite"), total),
                                    parExecute = lignesDe(QStringLiteral("execute"), total);
    const std::vector<ReferenceC::Ligne> parC =
        ReferenceC::preparer(lignesDe(QStringLiteral("capi"), total));
    size_t numero = 0, numeroExecute = 0, numeroC = 0;
    std::printf("\n%-44s %13s %13s %8s   (processor time)\n", "", "dao", "C API", "ratio");
    for (const bool transaction : {true, false}) {
        const int lignes = transaction ? lignesTransaction : lignesUneParUne;
        // Alternated run by run, each run first in turn, so that the machine's load falls
        // alike on each side; each of our runs is compared with the C API's of the same turn.
        std::vector<Temps> nous, execute, c;
        std::vector<double> rapportNous, rapportExecute, auDelaExecute;
        for (int k = 0; k < foisEcritures; ++k) {
            const std::function<void()> cotes[] = {
                [&] { nous.push_back(ecrireLignes(db, transaction, lignes, numero, parAjout)); },
                [&] {
                    execute.push_back(
                        executerLignes(db, transaction, lignes, numeroExecute, parExecute));
                },
                [&] { c.push_back(reference.ecrire(transaction, lignes, numeroC, parC)); }};
            for (int j = 0; j < 3; ++j)
                cotes[(k + j) % 3]();
            rapportNous.push_back(nous.back().processeur / c.back().processeur);
            rapportExecute.push_back(execute.back().processeur / c.back().processeur);
            auDelaExecute.push_back(nous.back().processeur - execute.back().processeur);
        }
        const QString quoi = QStringLiteral("%1 rows %2")
                                 .arg(lignes)
                                 .arg(transaction ? QStringLiteral("in one transaction")
                                                  : QStringLiteral("one by one"));
        const double tNous = mediane(nous, &Temps::processeur),
                     tExecute = mediane(execute, &Temps::processeur),
                     tC = mediane(c, &Temps::processeur);
        const double rNous = median(rapportNous), rExecute = median(rapportExecute);
        std::printf("%-44s %10.2f ms %10.2f ms %8.2f\n",
                    qPrintable(QStringLiteral("AddNew/Update, ") + quoi), tNous, tC, rNous);
        std::printf("%-44s %10.2f ms %10.2f ms %8.2f\n",
                    qPrintable(QStringLiteral("Execute, ") + quoi), tExecute, tC, rExecute);
        std::printf("%-44s %10.3f ms %10.3f ms\n", "  per row (AddNew, C API)", tNous / lignes,
                    tC / lignes);
        // What AddNew/Update does beyond Execute of the same INSERT is the recordset's own work
        // per field (found by name, kept, converted to the field's type and checked), not the
        // database's: what keeps that row from the C API's time when it misses its goal.
        const double auDela = median(auDelaExecute);
        // One by one, the commits' work on the disk's side swamps it: shown for a transaction.
        if (transaction)
            std::printf("  AddNew/Update beyond Execute: %.2f ms (%.2f us a row, %.0f %% of the C "
                        "API's time): the recordset's work per field\n",
                        auDela, auDela * 1000 / lignes, auDela / tC * 100);
        // The commits' flushes wait on the disk, not on the processor: shown apart, in wall
        // time, for scale.
        std::printf("  commits, wall time (AddNew, Execute, C API): %.2f ms, %.2f ms, %.2f ms\n",
                    mediane(nous, &Temps::validation), mediane(execute, &Temps::validation),
                    mediane(c, &Temps::validation));
        Reference ref{
            QStringLiteral("SQLite C API, one prepared INSERT"), tC, 1.3, QStringLiteral("ms CPU"),
            QStringLiteral("processor time, median of %1 runs' ratios to the C API's beside "
                           "them; in process both sides, values made before; ours checks every "
                           "text's size and value's type, compares with the album's collation "
                           "and converts the texts to UTF-8")
                .arg(foisEcritures)};
        ref.ratio = rNous;
        Reference refAjout = ref;
        if (rNous > ref.but)
            refAjout.note += QStringLiteral("; beyond Execute of the same INSERT %1 ms, %2 % of "
                                            "the C API's time: the recordset's work per field "
                                            "(look-up by name, buffer, conversion, check)")
                                 .arg(auDela, 0, 'f', 2)
                                 .arg(std::lround(auDela / tC * 100));
        resume(QStringLiteral("AddNew/Update, ") + quoi, tNous, refAjout);
        ref.ratio = rExecute;
        resume(QStringLiteral("Execute, ") + quoi, tExecute, ref);
    }
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const int lignes = argc > 1 ? std::atoi(argv[1]) : 50000;
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("bench.mdb"));
    if (!copierModele(base, "bench_dao"))
        return 1;

    dao::Database db(base);
    // 200 places written in three cases: the DISTINCT list has 200 entries.
    remplirPhotos(db, lignes,
                  {.lieu = QStringLiteral("CASE i % 3 WHEN 0 THEN 'Lieu ' WHEN 1 THEN 'LIEU ' "
                                          "ELSE 'lieu ' END || (i % 200)")});
    const QString cherche = QStringLiteral("PHOTO%1").arg(lignes - 1);
    dao::fermerTout(base);

    std::printf("bench_dao: %d rows of photos, median of %d runs\n", lignes, serie.fois);
    entete("dao", "sqlite3 CLI");
    // The reading rows: the tool starts, reads and prints every row; ours opens a snapshot
    // whose rows are read at their first need (a Refresh alone reads none). Unlike work: shown
    // for scale, no goal.
    const QString note = QStringLiteral("unlike work: ours reads lazily, sqlite3 starts a process "
                                        "and prints every row");

    const double depart = sqlite3Cli(base, QStringLiteral("SELECT 1;"), serie);

    dao::Data d;
    d.DatabaseName = base;
    d.RecordSource = QStringLiteral("photos");
    const double cliTout = sqlite3Cli(base, QStringLiteral("SELECT * FROM photos;"), serie);
    const double cliTrouve = sqlite3Cli(
        base, QStringLiteral("SELECT * FROM photos WHERE fichier='%1';").arg(cherche), serie);
    auto trouver = [&] {
        d.Recordset().FindFirst({{QStringLiteral("fichier"), cherche}});
        if (d.Recordset().NoMatch())
            std::fprintf(stderr, "bench_dao: %s not found\n", qPrintable(cherche));
    };
    ligne("Refresh of a data control on photos", mediane([&] { d.Refresh(); }, serie), cliTout,
          note);
    ligne("Refresh + MoveLast (every row read)",
          mediane(
              [&] {
                  d.Refresh();
                  d.Recordset().MoveLast();
              },
              serie),
          cliTout, note);
    ligne("Refresh + FindFirst fichier",
          mediane(
              [&] {
                  d.Refresh();
                  trouver();
              },
              serie),
          cliTrouve, note);
    d.Refresh();
    d.Recordset().MoveLast();
    ligne("FindFirst fichier in a read snapshot (scan)", mediane(trouver, serie), cliTrouve, note);

    const QString distinct = QStringLiteral("SELECT DISTINCT[lieu] FROM photos");
    int n = 0;
    const double nous = mediane(
        [&] {
            dao::Recordset rs = db.OpenRecordset(distinct);
            n = rs.RecordCount();
        },
        serie);
    ligne("SELECT DISTINCT[lieu] FROM photos", nous, sqlite3Cli(base, distinct + u';', serie),
          note);
    std::printf("(%d places; sqlite3 start-up alone: %.2f ms)\n", n, depart);
    d.Close();
    ecritures(db, base, dir);
    return 0;
}
