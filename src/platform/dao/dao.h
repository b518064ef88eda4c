#pragma once
// Jet/DAO over SQLite 3: the database, its table definitions, recordsets and the data control,
// with the members the system uses, named as in DAO.
//
// - A path is a system path (`D:\album\donnees\x.mdb`) or a host path; `fichiers::hote` maps it.
// - One SQLite connection per database file, shared by every Database, Recordset and Data on it
//   (a registry keyed by host path). `fermerTout(path)` closes it: callers do so before a file
//   is copied, replaced or deleted; the objects reconnect at their next use.
// - A database opens read-only when its file or its folder is not writable (a CD/DVD drive).
// - Recordsets are snapshots: rowids, values and a cursor. The rows are read at their first
//   need, or before anything changes the file's data through the layer, so they are those of
//   the opening; no statement is left running, so the schema can change whenever no recordset
//   is being written. Writes go straight to the file.
// - Text compares as Jet does (see dao_jet.h): case folded for all of Windows-1252, accents
//   kept distinct, in =, DISTINCT, ORDER BY, LIKE and FindFirst.
// - Failures throw Erreur with the kind a Jet handler branches on: ElementIntrouvable (unknown
//   table, field or column), PasEnregistrementCourant, ChampTropLong, ValeurMalFormee,
//   FichierIntrouvable, PermissionRefusee, DisquePlein, BaseDeDonnees.

#include "platform/dao/dao_jet.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace album::dao {

class Lien;
struct Preparee;
class Database;
class Instantane;

// A row of a recordset's snapshot (internal): its rowid and where its values are kept.
struct LigneInstantane {
    qint64 rowid = 0;
    int cellule = 0;
    bool supprimee = false;
};

// A field of a table definition or of a recordset.
struct Field {
    QString Name;
    int Type = dbText;
    int Size = 0;          // characters for text, bytes for numbers, 0 for memo
    bool compteur = false; // the AutoNumber key
};

// A table definition (TableDefs("photos")): its fields in column order.
class TableDef {
public:
    QString Name;
    QList<Field> Fields;

    // The field of that name, case-insensitive; throws ElementIntrouvable.
    const Field &field(const QString &nom) const;
    bool contient(const QString &nom) const;
    // DAO's CreateField: a definition to Append (size for text only).
    Field CreateField(const QString &nom, int type, int taille = 0) const;
    // DAO's Fields.Append: adds the column to the table in the file.
    void Append(const Field &champ);

private:
    friend class Database;
    std::shared_ptr<Lien> lien_;
};

class Recordset {
public:
    Recordset();
    ~Recordset();
    // A copy holds the same rows and cursor, and bookmarks of its own.
    Recordset(const Recordset &autre);
    Recordset &operator=(const Recordset &autre);
    Recordset(Recordset &&) noexcept;
    Recordset &operator=(Recordset &&) noexcept;

    // Cursor (DAO BOF / EOF; EOF is a C macro). Both are true on an empty recordset. MoveFirst and
    // MoveLast on an empty recordset, and MoveNext at EOF / MovePrevious at BOF, throw
    // PasEnregistrementCourant.
    bool Bof() const;
    bool Eof() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    int RecordCount() const; // exact, whatever the cursor
    // DAO's AbsolutePosition: the current row's place among the rows, from 0; -1 without a
    // current row. Setting it makes that row current (outside 0 .. RecordCount() - 1:
    // PasEnregistrementCourant); on a recordset no row was deleted from it costs the same
    // whatever its size.
    int AbsolutePosition() const;
    void setAbsolutePosition(int position);

    // FindFirst with a criterion made of field = value pairs (all must hold), values compared
    // as Jet does; FindNext looks after the current row. Found: that row becomes current and
    // NoMatch is false. Not found: NoMatch is true and there is no current row.
    using Criteres = QList<std::pair<QString, QVariant>>;
    void FindFirst(const Criteres &criteres);
    void FindNext(const Criteres &criteres);
    bool NoMatch() const { return noMatch_; }

    // DAO's Bookmark: names the current row of this recordset (PasEnregistrementCourant without
    // one). Setting it makes that row current again, whatever was added, changed or deleted
    // since; a deleted row gives EnregistrementSupprime, a bookmark of another recordset (or of
    // an earlier Refresh) BaseDeDonnees.
    QByteArray Bookmark() const;
    void setBookmark(const QByteArray &signet);

    // The value of a field of the current row (while editing, the value being written).
    // Unknown name: ElementIntrouvable; no current row: PasEnregistrementCourant.
    QVariant Fields(const QString &nom) const;
    QVariant Fields(int index) const;
    // Field definitions of the recordset's columns.
    const QList<Field> &champs() const { return champs_; }
    const Field &field(const QString &nom) const;
    // Sets a field of the row being added or edited (AddNew / Edit first).
    void setValue(const QString &nom, const QVariant &valeur);

    void AddNew();
    void Edit();
    // Writes the row being added or edited. A text longer than its field: ChampTropLong, and
    // nothing is written. A new row goes last in the recordset; the cursor stays where it was.
    void Update();
    void CancelUpdate();
    // Deletes the current row; there is no current row until the next move.
    void Delete();
    // Whether rows of this recordset can be written (a table, or a SELECT on one table
    // without DISTINCT, GROUP BY or UNION).
    bool Updatable() const { return !table_.isEmpty(); }

    void Close();

private:
    friend class Database;
    enum class Mode { Aucun, Ajout, Modification };

    int indexChamp(const QString &nom) const;
    int taille() const;
    const LigneInstantane &courante() const;
    bool valide(int position) const;
    void resoudre() const;
    int trouver(const Criteres &criteres, int depuis) const;
    void chercher(const Criteres &criteres, bool premier);
    void exigerModifiable() const;
    void deplace();
    void ajouter();
    void modifier();
    QString tousLesChamps() const;

    std::shared_ptr<Lien> lien_;
    QString table_;
    QList<Field> champs_;
    // The field tried first by name, when no two fields have the same name (indexChamp).
    bool nomsDistincts_ = false;
    mutable int champSuivant_ = 0;
    std::unique_ptr<Instantane> lignes_;
    bool ordreRowid_ = false;  // the snapshot is a table's, in rowid order
    mutable int position_ = 0; // -1 before the first row, the number of rows after the last
    bool noMatch_ = false;
    // A row found by SQL before the rows were read: it is current, and its position is looked
    // up (by rowid, or by the same look-up on the rows) when one is needed.
    mutable bool enAttente_ = false;
    LigneInstantane trouvee_;
    Criteres criteresTrouvee_;
    Mode mode_ = Mode::Aucun;
    QVariantList tampon_;
    QList<bool> modifies_;
    // The INSERT or UPDATE text of the last Update and its statement, for the same fields
    // written again (a loop of AddNew/Update builds and prepares it once), and its values.
    QList<bool> modifiesEcrits_;
    Mode modeEcrit_ = Mode::Aucun;
    QString sqlEcrit_;
    std::unique_ptr<Preparee> ecriture_;
    QVariantList valeursEcrites_;
};

// A statement of the system's dialect prepared once and run again and again with other values
// (Database::Preparer): the rewrite of many rows costs one preparation, not one per row. Each
// Execute has the checks of Database::Execute (sizes, read-only and cdrom files, recordsets
// not read yet read first) and leaves nothing running. A schema change cannot be prepared.
class Commande {
public:
    Commande();
    ~Commande();
    Commande(Commande &&) noexcept;
    Commande &operator=(Commande &&) noexcept;

    // Runs the statement with these values for its `?`; returns the rows it changed.
    int Execute(const QVariantList &valeurs = {});

private:
    friend class Database;
    std::shared_ptr<Lien> lien_;
    QString sql_;
    std::unique_ptr<Preparee> preparee_;
};

class Database {
public:
    // DAO's OpenDatabase: throws FichierIntrouvable when the file does not exist, BaseDeDonnees
    // when it is not a database.
    explicit Database(const QString &chemin);
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;
    Database(Database &&) noexcept = default;
    Database &operator=(Database &&) noexcept = default;
    ~Database();

    QString Name() const; // the path as given
    bool lectureSeule() const;

    // Runs one statement of the system's dialect (see jet::traduire); values for `?` are bound.
    void Execute(const QString &sql, const QVariantList &valeurs = {});
    int RecordsAffected() const { return affectees_; }
    // The statement prepared for many runs (see Commande); a wrong table or column fails here.
    Commande Preparer(const QString &sql);

    // A table name (rows in rowid order, updatable) or a SELECT statement with bound values.
    Recordset OpenRecordset(const QString &source, const QVariantList &valeurs = {});

    QList<TableDef> TableDefs() const;
    // The definition of one table, case-insensitive; throws ElementIntrouvable.
    TableDef TableDefs(const QString &nom) const;

    void Close();

    // DAO's workspace transactions, on this file's connection (shared by every Database,
    // Recordset and Data on the file). They nest: each BeginTrans is a savepoint, the outermost
    // CommitTrans writes everything to the file at once. CommitTrans or Rollback without a
    // transaction: BaseDeDonnees. A connection closed inside a transaction (fermerTout) rolls
    // it back; the following CommitTrans throws BaseDeDonnees. Recordsets opened before a
    // Rollback keep what they read (refresh them).
    void BeginTrans();
    void CommitTrans();
    void Rollback();
    // Depth of the open transactions on this file's connection (0: none).
    int niveauTransaction() const;

private:
    friend class Transaction;
    Lien &lien() const;
    QString nom_;
    std::shared_ptr<Lien> lien_;
    int affectees_ = 0;
};

// A transaction for one scope: BeginTrans at construction; CommitTrans() makes it final; leaving
// the scope any other way (return, an Erreur or any other exception) rolls it back.
//     dao::Transaction t(db);
//     ... writes ...
//     t.CommitTrans();
class Transaction {
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void CommitTrans();

private:
    std::shared_ptr<Lien> lien_;
    int niveau_ = 0;
    quint64 epoque_ = 0;
    bool fini_ = false;
};

// Runs `f` in one transaction of `db`: committed when it returns, rolled back when it throws
// (anything), the exception going on.
template <class F> decltype(auto) enTransaction(Database &db, F &&f) {
    Transaction t(db);
    if constexpr (std::is_void_v<decltype(f())>) {
        f();
        t.CommitTrans();
    } else {
        decltype(auto) r = f();
        t.CommitTrans();
        return r;
    }
}

// The data control: DatabaseName and RecordSource, Refresh opens the recordset. An empty
// RecordSource releases it (as callers do before a schema change).
// A source built from user text holds `?` where the values go: setRecordSource(sql, values)
// keeps the values beside the text, never spliced into it. They stay bound as long as
// RecordSource is that text; assigning another text to RecordSource drops them.
class Data {
public:
    QString DatabaseName;
    QString RecordSource;

    void setRecordSource(const QString &sql, const QVariantList &valeurs);
    // The values bound to the current RecordSource (empty when it was assigned as a text).
    QVariantList valeursSource() const;

    void Refresh();
    // The recordset of the last Refresh; throws PasEnregistrementCourant when none is open.
    dao::Recordset &Recordset();
    // The database of the control, opened by Refresh or here.
    dao::Database &Database();
    bool ouvert() const { return rs_ != nullptr; }
    void Close();

private:
    std::unique_ptr<dao::Database> db_;
    QString nomOuvert_;
    QString sourceLiee_;
    QVariantList valeurs_;
    std::unique_ptr<dao::Recordset> rs_;
};

// Creates a database file and runs a script of statements in SQLite's own dialect (templates).
// Any previous file of that name is replaced only when the script succeeded.
void creerBase(const QString &chemin, const QString &script);

// DAO's CompactDatabase: a compacted copy of `source` into `destination`, which must not exist
// (FichierExiste). Closes the connections to `source` first.
void CompactDatabase(const QString &source, const QString &destination);

// Compacts a database in place through the work file `travail` (beside it): copy compacted into
// `travail`, checked, then renamed over the database. On any failure the database is left as
// it was, `travail` is removed and the failure is thrown.
void compacter(const QString &chemin, const QString &travail);

// Whether a database file reads whole: it is opened on its own, read-only (nothing written to
// it, no journal made or played back), and SQLite's quick check goes through every page. False
// when it is no database, a page is damaged (a file cut short, overwritten) or the table
// `table`, when given, is not in it (an emptied file reads as an empty database); a failure
// that says nothing of the file's state (unreadable unit, locked) is thrown with its kind, a
// missing file as FichierIntrouvable.
bool intacte(const QString &chemin, const QString &table = {});
// Checks a database that comes from outside (an album disc, a recovered album) before it is
// used: intacte() above. A damaged file, or one that is no database, throws BaseDeDonnees.
void verifierBase(const QString &chemin);

// Closes every connection to that database file (the objects reconnect at their next use).
void fermerTout(const QString &chemin);
// Number of open connections (0 or 1 per file); for checks.
int connexionsOuvertes();

namespace essai {
// Whether recordsets are read at their first need and simple look-ups run as SQL (the
// default); false reads every snapshot at its opening and scans, so that tests compare both.
void voieRapide(bool oui);
bool voieRapide();
// Number of look-ups answered by SQL so far (without reading the rows).
int reponsesSql();
// Called by `compacter` just before the rename, so that a test can inject a failure there.
void avantRenommage(std::function<void()> crochet);
// Number of whole checks (intacte) run so far: what a kept verdict spares is seen by it.
int verificationsEntieres();
} // namespace essai

} // namespace album::dao
