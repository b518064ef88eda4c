#pragma once
// The size checks of the text fields on one connection (internal to the `dao` layer). Jet
// refuses a text longer than its field on every write. A statement the layer binds whose values
// all go to named fields (INSERT INTO t (fields) VALUES (?, ...), UPDATE t SET field = ?, ...
// WHERE ...: AddNew/Edit's Update, most of Execute) is checked here on its values, before it
// runs. Any other write (values written in the SQL, INSERT ... SELECT, expressions: free SQL)
// runs under TEMP triggers of the connection that check what it stores. The triggers are made
// when such a write comes and taken away at the next write checked here: a trigger costs every
// row it fires on (a sub-program run per row), a third of a plain insert's time.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <QVariant>

#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace album::dao {

// The fields a statement's parameters write, when it writes nothing else.
struct FormeLiee {
    QString table;        // as written, without brackets or quotes
    QStringList colonnes; // the field parameter i + 1 writes, as written
};
// The form of a translated statement; none for any other statement.
std::optional<FormeLiee> formeLiee(const QString &sql);

// The length SQLite's length() gives of `v` bound to a text field, in characters; -1 when only
// SQLite can tell (the text it makes of a floating-point number).
qsizetype longueurLiee(const QVariant &v);

class Controles {
public:
    // Before a write statement `st` (text `sql`, not a schema change) runs on `db` with
    // `valeurs`: the values are checked here, or the triggers put in place for it. Throws
    // ChampTropLong (nothing written), or the failure of making the triggers. `taillesVues`:
    // the texts' sizes were checked by the caller on the table's fields (a recordset's Update,
    // whose values for text fields are all texts).
    void avantEcriture(sqlite3 *db, sqlite3_stmt *st, const QString &sql,
                       const QVariantList &valeurs, bool taillesVues = false);
    // Before a schema change (a trigger naming a field would stop ALTER TABLE ... DROP COLUMN).
    void retirer(sqlite3 *db);
    // After a rollback, which may take triggers away or bring them back: looked at again at the
    // next write.
    void douter() { surs_ = false; }
    // The connection closes: the statements kept are finalized (explicitly: entries are copied).
    void fermer();

private:
    enum class Genre { Libre, Liee, Neutre };
    struct Analyse {
        Genre genre = Genre::Libre;
        QString table;
        QStringList colonnes;
        QVarLengthArray<int, 16> tailles; // per parameter: the field's size, 0 for none
    };
    void verifierSchema(sqlite3 *db);
    const Analyse &analyse(sqlite3 *db, sqlite3_stmt *st, const QString &sql);
    const QHash<QString, int> *taillesDe(sqlite3 *db, const QString &table);
    bool valeursVerifiees(const Analyse &a, const QVariantList &valeurs) const;
    void installer(sqlite3 *db);
    void enlever(sqlite3 *db);
    void noterVersions(sqlite3 *db);
    qint64 version(sqlite3 *db, sqlite3_stmt *&st, const char *sql);

    // The schema versions (main, temp) for which what follows holds.
    qint64 versionMain_ = -1, versionTemp_ = -1;
    bool presents_ = false; // the triggers are in place
    // The versions were read in the transaction open now: the connection holds the file's
    // lock to its end, no other one can change the schema meanwhile; its own schema changes
    // and rollbacks clear this.
    bool surs_ = false;
    sqlite3_stmt *lectureMain_ = nullptr, *lectureTemp_ = nullptr;
    // Text fields' sizes by table, then field (names in lower case); a table not in the file
    // (a view, a TEMP table) is absent.
    QHash<QString, QHash<QString, int>> tailles_;
    QHash<QString, Analyse> analyses_;
    // The analysis of the statement checked last, and its text: a statement run for every row
    // of a rewrite is found again by a comparison of its text, without hashing it.
    QString derniereSql_;
    const Analyse *derniere_ = nullptr;
};

} // namespace album::dao
