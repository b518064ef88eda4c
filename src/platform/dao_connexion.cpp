/*
 * Keeps one SQLite connection per database file in a registry shared by the Lien objects, and runs
 * SQL through it into plain Qt values. A Lien only counts itself in at construction; the
 * connection is opened by db() when a statement or the read-only state is first asked for, and
 * closed by the last destructor or by fermer. Each opening goes through ouvrirConnexion, which
 * installs the Jet collation and LIKE before any statement can run. Failures of SQLite calls pass
 * through echec, which turns the connection's last error into an Erreur. The registry has no lock,
 * so its users must stay on one thread.
 */
#include "platform/dao_connexion.h"
#include "platform/dao_jet.h"
#include "platform/erreurs.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <memory>

namespace album::dao {

namespace {

// One registry entry per key. It exists as long as a Lien counts on it, whether or not the
// connection is open.
struct Entree {
    // Null until the first use and again after fermer; db() takes null as the order to open.
    sqlite3 *db = nullptr;
    // Number of living Lien objects on this key; fermer leaves it alone, so they can reopen the
    // connection.
    int liens = 0;
    // Decided at each opening, so it means nothing while db is null.
    bool lectureSeule = false;
};

// Touched on the GUI thread only, as every database use of the system.
QHash<QString, Entree> &registre() {
    static QHash<QString, Entree> r;
    return r;
}

// SQLite passes lengths in bytes and text without a closing zero, so both lengths must go on to
// the comparison.
int collation(void *, int na, const void *a, int nb, const void *b) {
    return jet::comparerUtf8(static_cast<const char *>(a), na, static_cast<const char *>(b), nb);
}

QString texte(sqlite3_value *v) {
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)),
                             sqlite3_value_bytes(v));
}

// like(pattern, value [, escape]): SQLite's LIKE with Jet's case folding.
void fonctionLike(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    // As in standard SQL, a null pattern, value or escape makes the result null, neither true nor
    // false.
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    // Stays the null character when the call has two arguments, that is, without an ESCAPE clause.
    QChar echap;
    if (argc == 3) {
        const QString e = texte(argv[2]);
        // The size counts UTF-16 units, so a character outside the basic plane counts as 2 and is
        // refused like an empty string.
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        echap = e[0];
    }
    // SQLite turns "x LIKE y" into like(y, x): the pattern is argv[0] and the value argv[1], hence
    // the swap here.
    sqlite3_result_int(ctx, jet::correspondLike(texte(argv[1]), texte(argv[0]), echap) ? 1 : 0);
}

// Binds one value by its Qt type; i starts at 1, as SQLite numbers parameters. Text and blobs are
// bound with SQLITE_TRANSIENT, which makes SQLite copy them at once, because the buffers here die
// before the statement is stepped.
void lier(sqlite3_stmt *st, int i, const QVariant &v) {
    if (v.isNull() || !v.isValid()) {
        sqlite3_bind_null(st, i);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        sqlite3_bind_int(st, i, v.toBool() ? 1 : 0);
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        sqlite3_bind_int64(st, i, v.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(st, i, v.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return;
    }
    // Dates are stored as ISO text, such as 2024-03-05, which sorts in date order even as plain
    // text.
    case QMetaType::QDate:
        sqlite3_bind_text(st, i, qPrintable(v.toDate().toString(Qt::ISODate)), -1,
                          SQLITE_TRANSIENT);
        return;
    // Gives text such as 2024-03-05T14:30:00; this format drops the milliseconds.
    case QMetaType::QDateTime:
        sqlite3_bind_text(st, i, qPrintable(v.toDateTime().toString(Qt::ISODate)), -1,
                          SQLITE_TRANSIENT);
        return;
    // Other types, strings among them, go through their text form. The explicit size keeps a zero
    // character inside the text from cutting it short.
    default: {
        const QByteArray u = v.toString().toUtf8();
        sqlite3_bind_text(st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
    }
}

// Reads by the type the value really has in this row, not by the column's declared type, so two
// rows can give different types for one column. A null becomes an invalid QVariant.
QVariant valeur(sqlite3_stmt *st, int i) {
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(st, i));
    case SQLITE_FLOAT:
        return sqlite3_column_double(st, i);
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)),
                                 sqlite3_column_bytes(st, i));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(st, i)),
                          sqlite3_column_bytes(st, i));
    default:
        return {};
    }
}

QString chaine(const char *c) {
    return c ? QString::fromUtf8(c) : QString();
}

// Writable for this process, and not marked read-only: a file system mounted read-only (a
// CD/DVD) or a file or folder without any write permission (which the super-user would
// otherwise be allowed to write).
bool inscriptible(const QString &chemin) {
    const QByteArray c = QFile::encodeName(chemin);
    struct stat st {};
    struct statvfs vfs {};
    // The mode bits are needed besides access, which lets the super-user write anything: a file
    // with mode 0444 has no write bit and is refused even then.
    if (::access(c.constData(), W_OK) != 0 || ::stat(c.constData(), &st) != 0)
        return false;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return false;
    // If statvfs itself fails, the two tests above decide and the path counts as writable.
    return ::statvfs(c.constData(), &vfs) != 0 || (vfs.f_flag & ST_RDONLY) == 0;
}

} // namespace

// The message is read from the connection, so call this before anything else runs on it or closes
// it. With no connection, the general text for the code serves instead.
void echec(sqlite3 *db, int code, const QString &contexte) {
    const QString message = db ? chaine(sqlite3_errmsg(db)) : chaine(sqlite3_errstr(code));
    throw Erreur(jet::interpreterErreur(code, message), message + QStringLiteral(" : ") + contexte);
}

sqlite3 *ouvrirConnexion(const QString &hote, bool lectureSeule, bool creer) {
    sqlite3 *db = nullptr;
    // Without the create flag a missing file is an error, not a new empty database.
    const int flags = lectureSeule ? SQLITE_OPEN_READONLY
                                   : (SQLITE_OPEN_READWRITE | (creer ? SQLITE_OPEN_CREATE : 0));
    int rc = sqlite3_open_v2(QFile::encodeName(hote).constData(), &db, flags, nullptr);
    // Leaves by the exception of echec. The guard closes the connection while the exception
    // unwinds, after the message has been read; closing sooner would lose it. SQLite may hand back
    // a connection even when opening fails, so that case needs closing too.
    auto abandon = [&](int code) {
        std::unique_ptr<sqlite3, int (*)(sqlite3 *)> garde(db, sqlite3_close_v2);
        echec(db, code, hote);
    };
    if (rc != SQLITE_OK)
        abandon(rc);
    sqlite3_extended_result_codes(db, 1);
    // Waits up to 2000 ms for another process's lock before reporting the database busy.
    sqlite3_busy_timeout(db, 2000);
    // From here each step runs only if the previous ones succeeded, so rc keeps the first error.
    rc = sqlite3_create_collation_v2(db, nomCollation, SQLITE_UTF8, nullptr, collation, nullptr);
    for (int n : {2, 3})
        if (rc == SQLITE_OK)
            rc = sqlite3_create_function(db, "like", n, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                         fonctionLike, nullptr, nullptr);
    // Reading the schema tells a database from any other file; DELETE mode leaves no -wal.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    // Skipped on a read-only connection, since changing the journal mode can write to the file.
    if (rc == SQLITE_OK && !lectureSeule)
        rc = sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        abandon(rc);
    return db;
}

// Creates the entry if it is the first on this key. The file is not touched, so a missing file
// shows only at first use.
Lien::Lien(const QString &cle) : cle_(cle) {
    ++registre()[cle_].liens;
}

Lien::~Lien() {
    auto it = registre().find(cle_);
    if (it == registre().end())
        return;
    // With two users the first to go brings 2 down to 1 and leaves the connection open; the second
    // closes it and removes the entry.
    if (--it->liens <= 0) {
        if (it->db)
            sqlite3_close_v2(it->db);
        registre().erase(it);
    }
}

// Makes the path absolute and removes "." and "..": /data/./x/../b.mdb gives /data/b.mdb. The
// constructor and fermer take their key as given, so spellings of one path share a connection only
// after passing through here. Symbolic links are not resolved.
QString Lien::cleHote(const QString &hote) {
    return QDir::cleanPath(QFileInfo(hote).absoluteFilePath());
}

// Closes the connection but keeps the entry and its count. Pointers obtained earlier from db() are
// dead after this. An unknown key or one already closed does nothing.
void Lien::fermer(const QString &cle) {
    auto it = registre().find(cle);
    if (it != registre().end() && it->db) {
        sqlite3_close_v2(it->db);
        it->db = nullptr;
    }
}

int Lien::ouvertes() {
    int n = 0;
    for (const Entree &e : std::as_const(registre()))
        n += e.db ? 1 : 0;
    return n;
}

sqlite3 *Lien::db() {
    // The constructor made this entry, so the lookup finds it.
    Entree &e = registre()[cle_];
    if (!e.db) {
        const QFileInfo fi(cle_);
        // Tested first so that a missing file gets its own error kind rather than SQLite's general
        // failure to open.
        if (!fi.exists())
            throw Erreur(TypeErreur::FichierIntrouvable, cle_);
        // A file on a CD/DVD, or in a folder that cannot take the journal, is read-only.
        e.lectureSeule = !inscriptible(cle_) || !inscriptible(fi.absolutePath());
        // If this throws, db stays null and the next use tries again.
        e.db = ouvrirConnexion(cle_, e.lectureSeule, false);
    }
    return e.db;
}

bool Lien::lectureSeule() {
    // Opens the connection if needed, because the flag is set only there; so this can throw like
    // any first use.
    db();
    return registre()[cle_].lectureSeule;
}

// Prepares, binds, reads every row into memory and finalizes before returning, so the result stays
// valid after the connection closes.
ResultatBrut Lien::executer(const QString &sql, const QVariantList &valeurs) {
    sqlite3 *base = db();
    sqlite3_stmt *brut = nullptr;
    const QByteArray texteSql = sql.toUtf8();
    int rc = sqlite3_prepare_v2(base, texteSql.constData(), int(texteSql.size()), &brut, nullptr);
    if (rc != SQLITE_OK)
        echec(base, rc, sql);
    // Empty SQL or a lone comment compiles to no statement, which is not an error.
    if (!brut)
        return {};
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> st(brut, sqlite3_finalize);
    // SQLite would treat a parameter left unbound as null and run on without complaint, so the
    // counts must match exactly.
    if (sqlite3_bind_parameter_count(brut) != valeurs.size())
        throw Erreur(TypeErreur::BaseDeDonnees,
                     QStringLiteral("nombre de valeurs incorrect : ") + sql);
    for (int i = 0; i < valeurs.size(); ++i)
        lier(brut, i + 1, valeurs[i]);

    // Columns are described before the first step, so a query without rows still reports them.
    ResultatBrut r;
    const int n = sqlite3_column_count(brut);
    for (int i = 0; i < n; ++i)
        r.colonnes.append({chaine(sqlite3_column_name(brut, i)),
                           chaine(sqlite3_column_decltype(brut, i)),
                           chaine(sqlite3_column_table_name(brut, i)),
                           chaine(sqlite3_column_origin_name(brut, i))});
    while ((rc = sqlite3_step(brut)) == SQLITE_ROW) {
        QVariantList ligne;
        ligne.reserve(n);
        for (int i = 0; i < n; ++i)
            ligne.append(valeur(brut, i));
        r.lignes.append(std::move(ligne));
    }
    // The statement is still alive here; it is finalized during unwinding, after echec has read
    // the message.
    if (rc != SQLITE_DONE)
        echec(base, rc, sql);
    // Both numbers belong to the connection, not to this statement: a SELECT leaves them as the
    // last change set them.
    r.changees = sqlite3_changes(base);
    r.dernierRowid = sqlite3_last_insert_rowid(base);
    return r;
}

} // namespace album::dao
