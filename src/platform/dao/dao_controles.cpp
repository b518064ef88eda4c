/*
 * Keeps texts within the size of their field on each write of a connection, in the cheaper of two
 * ways. The first write of a transaction, and each write outside one, compares the schema versions
 * with those noted and drops what was cached if they moved. The statement's text is then sorted: a
 * DELETE passes, a plain bound INSERT or UPDATE has its values measured in C++, anything else runs
 * under TEMP triggers. Those triggers stay from one free statement to the next and go at the next
 * write measured here. The caches, the noted versions and the trigger flag describe one schema, so
 * they are reset together.
 */
#include "platform/dao/dao_controles.h"
#include "platform/base/erreurs.h"
#include "platform/dao/dao_connexion.h"
#include "platform/dao/dao_jet.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <sqlite3.h>

#include <cstring>

namespace album::dao {

namespace {

// Quotes inside the name are doubled: a"b becomes "a""b".
QString nomSql(const QString &nom) {
    return u'"' + QString(nom).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString texteSql(const QString &texte) {
    return u'\'' + QString(texte).replace(u'\'', QStringLiteral("''")) + u'\'';
}

void executerInterne(sqlite3 *db, const QString &sql) {
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        echec(db, rc, sql);
}

// All the cells in one flat list, row after row: with two columns, name and type alternate. A NULL
// gives an empty string rather than nothing, so that the pairs stay aligned. A statement that
// cannot be prepared gives an empty list, not an exception.
QStringList lignesTexte(sqlite3 *db, const QString &sql, int colonnes = 1) {
    QStringList r;
    sqlite3_stmt *st = nullptr;
    const QByteArray u = sql.toUtf8();
    if (sqlite3_prepare_v2(db, u.constData(), int(u.size()), &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return r;
    }
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < colonnes; ++i) {
            const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
            r << (t ? QString::fromUtf8(t) : QString());
        }
    sqlite3_finalize(st);
    return r;
}

// A name as SQL writes it: [bracketed], "quoted", `quoted` or a bare word.
const QString nom =
    QStringLiteral(R"((?:\[[^\]]+\]|"(?:[^"]|"")+"|`[^`]+`|[\p{L}_][\p{L}\p{N}_$]*))");

// Only the double-quoted form has an escape to undo: "a""b" gives a"b, while [a b] just loses its
// brackets.
QString sansGuillemets(const QString &n) {
    if (n.size() >= 2 && (n.front() == u'[' || n.front() == u'"' || n.front() == u'`')) {
        const QString dedans = n.mid(1, n.size() - 2);
        return n.front() == u'"'
                   ? QString(dedans).replace(QStringLiteral("\"\""), QStringLiteral("\""))
                   : dedans;
    }
    return n;
}

QStringList noms(const QString &liste) {
    static const QRegularExpression un(nom);
    QStringList r;
    for (auto it = un.globalMatch(liste); it.hasNext();)
        r << sansGuillemets(it.next().captured(0));
    return r;
}

} // namespace

// Both patterns are anchored at the two ends, so a second row of values, a SELECT or an expression
// such as `n = n + 1` in the SET list matches neither and gives nullopt. What follows WHERE is
// free, since it stores nothing.
std::optional<FormeLiee> formeLiee(const QString &sql) {
    static const QRegularExpression insertion(
        QStringLiteral(
            R"(^\s*(?:INSERT|REPLACE)(?:\s+OR\s+\w+)?\s+INTO\s+(%1)\s*\(\s*(%1(?:\s*,\s*%1)*)\s*\)\s*VALUES\s*\(\s*(\?(?:\s*,\s*\?)*)\s*\)\s*;?\s*$)")
            .arg(nom),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression miseAJour(
        QStringLiteral(
            R"(^\s*UPDATE(?:\s+OR\s+\w+)?\s+(%1)\s+SET\s+(%1\s*=\s*\?(?:\s*,\s*%1\s*=\s*\?)*)(?:\s*;?\s*$|\s+WHERE\s.*$))")
            .arg(nom),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption |
            QRegularExpression::DotMatchesEverythingOption);
    if (const auto m = insertion.match(sql); m.hasMatch()) {
        FormeLiee f{sansGuillemets(m.captured(1)), noms(m.captured(2))};
        // INSERT INTO t (a, b) VALUES (?) has the right shape but pairs no parameter with b, so it
        // is not taken as a bound form.
        if (f.colonnes.size() != m.captured(3).count(u'?'))
            return std::nullopt;
        return f;
    }
    if (const auto m = miseAJour.match(sql); m.hasMatch()) {
        static const QRegularExpression affectation(QStringLiteral(R"((%1)\s*=\s*\?)").arg(nom),
                                                    QRegularExpression::UseUnicodePropertiesOption);
        FormeLiee f{sansGuillemets(m.captured(1)), {}};
        // The assignments are read in the order written, which makes colonnes[i] the field of
        // parameter i + 1. The parameters of the WHERE come after them and are not listed.
        for (auto it = affectation.globalMatch(m.captured(2)); it.hasNext();)
            f.colonnes << sansGuillemets(it.next().captured(1));
        return f;
    }
    return std::nullopt;
}

qsizetype longueurLiee(const QVariant &v) {
    if (v.isNull() || !v.isValid())
        return 0;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return 1;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // Counted as the decimal text a text field would store: -42 gives 3.
        return QString::number(v.toLongLong()).size();
    case QMetaType::Double:
    case QMetaType::Float:
        return -1;
    case QMetaType::QByteArray:
        return v.toByteArray().size();
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate).size();
    case QMetaType::QDateTime:
        return v.toDateTime().toString(Qt::ISODate).size();
    case QMetaType::QString:
        return jet::longueur1252(*static_cast<const QString *>(v.constData()));
    default:
        return jet::longueur1252(v.toString());
    }
}

// ---- Controles ----

void Controles::avantEcriture(sqlite3 *db, sqlite3_stmt *st, const QString &sql,
                              const QVariantList &valeurs, bool taillesVues) {
    const bool enTransaction = !sqlite3_get_autocommit(db);
    // Outside a transaction another connection may change the schema between two writes, so surs_
    // is not relied on there.
    if (!enTransaction || !surs_)
        verifierSchema(db);
    // Set again once all is done: a failure of the triggers' making leaves it all to be looked at.
    surs_ = false;
    // A wrong number of values is refused by the binding, before anything runs.
    if (sqlite3_bind_parameter_count(st) != valeurs.size())
        return;
    const Analyse &a = analyse(db, st, sql);
    if (a.genre == Genre::Neutre) {
        surs_ = enTransaction;
        return;
    }
    // May throw ChampTropLong; surs_ is still false then, so the next write reads the schema
    // versions again.
    const bool verifiees = a.genre == Genre::Liee && (taillesVues || valeursVerifiees(a, valeurs));
    // Two cases change nothing: a free statement that finds the triggers already there, and a
    // measured one that finds none. A run of writes of one kind thus makes or drops them once.
    if (!verifiees && !presents_)
        installer(db);
    else if (verifiees && presents_)
        enlever(db);
    surs_ = enTransaction;
}

void Controles::retirer(sqlite3 *db) {
    presents_ = true; // whatever is there is taken away
    enlever(db);
    // Comes after enlever, which notes the current versions itself: -1 makes the next write read
    // the schema again.
    versionMain_ = versionTemp_ = -1;
    surs_ = false;
}

void Controles::fermer() {
    sqlite3_finalize(lectureMain_);
    sqlite3_finalize(lectureTemp_);
    lectureMain_ = lectureTemp_ = nullptr;
    versionMain_ = versionTemp_ = -1;
    // TEMP triggers disappear with their connection, so there is nothing to drop here.
    presents_ = surs_ = false;
    tailles_.clear();
    analyses_.clear();
    derniere_ = nullptr;
}

qint64 Controles::version(sqlite3 *db, sqlite3_stmt *&st, const char *sql) {
    if (!st &&
        sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        st = nullptr;
        return -1;
    }
    const qint64 v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    // Without the reset the statement would stay active and could hold its read lock; it also has
    // to start over at the next call.
    sqlite3_reset(st);
    return v;
}

void Controles::noterVersions(sqlite3 *db) {
    versionMain_ = version(db, lectureMain_, "PRAGMA main.schema_version");
    versionTemp_ = version(db, lectureTemp_, "PRAGMA temp.schema_version");
}

// Outside a transaction, or at its first write, two kept statements read the schemas' headers:
// unchanged, what is known holds. Changed (this connection's or another's schema change, a
// rollback), the sizes are read again and any trigger left is taken away.
void Controles::verifierSchema(sqlite3 *db) {
    const qint64 main = version(db, lectureMain_, "PRAGMA main.schema_version");
    const qint64 temp = version(db, lectureTemp_, "PRAGMA temp.schema_version");
    if (main == versionMain_ && temp == versionTemp_)
        return;
    tailles_.clear();
    analyses_.clear();
    derniere_ = nullptr;
    presents_ = true; // whatever is left is taken away
    enlever(db);
}

const Controles::Analyse &Controles::analyse(sqlite3 *db, sqlite3_stmt *st, const QString &sql) {
    // The same text (most often the very same string): the same analysis, kept in analyses_
    // until it changes.
    if (derniere_ && sql.size() == derniereSql_.size() &&
        (sql.constData() == derniereSql_.constData() ||
         std::memcmp(sql.constData(), derniereSql_.constData(),
                     size_t(sql.size()) * sizeof(QChar)) == 0))
        return *derniere_;
    // derniere_ points into analyses_, which the clear and the insert below can move or empty. It
    // is dropped first and set again only on the entry returned.
    derniere_ = nullptr;
    // This shared copy keeps the string's buffer alive, so an equal address above does mean the
    // same text.
    derniereSql_ = sql;
    const auto it = analyses_.constFind(sql);
    if (it != analyses_.cend())
        return *(derniere_ = &*it);
    if (analyses_.size() >= 256)
        analyses_.clear();
    Analyse a;
    qsizetype debut = 0;
    while (debut < sql.size() && sql[debut].isSpace())
        ++debut;
    const auto forme = formeLiee(sql);
    bool anonymes = true;
    // A plain `?` has no name. With `?5` or `:x` a parameter's number need not follow its place in
    // the text, and the values could be measured against the wrong fields.
    for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i)
        anonymes = anonymes && !sqlite3_bind_parameter_name(st, i);
    if (QStringView(sql).mid(debut, 6).compare(QLatin1String("DELETE"), Qt::CaseInsensitive) == 0) {
        a.genre = Genre::Neutre;
    } else if (const QHash<QString, int> *t =
                   forme && anonymes ? taillesDe(db, forme->table) : nullptr) {
        a.genre = Genre::Liee;
        a.table = forme->table;
        a.colonnes = forme->colonnes;
        // A field the table does not list gets 0, which means no check, so that tailles stays
        // parallel to colonnes.
        for (const QString &c : std::as_const(forme->colonnes))
            a.tailles.append(t->value(c.toLower(), 0));
    }
    return *(derniere_ = &*analyses_.insert(sql, a));
}

// The pointer is into tailles_ and holds only until that changes. With nullptr (no column found)
// the statement stays Libre and goes to the triggers.
const QHash<QString, int> *Controles::taillesDe(sqlite3 *db, const QString &table) {
    const QString cle = table.toLower();
    auto it = tailles_.find(cle);
    if (it == tailles_.end()) {
        const QStringList cols =
            lignesTexte(db,
                        QStringLiteral("SELECT name, type FROM main.pragma_table_info(") +
                            texteSql(table) + u')',
                        2);
        if (cols.isEmpty())
            return nullptr;
        QHash<QString, int> t;
        for (int i = 0; i + 1 < cols.size(); i += 2) {
            const jet::TypeChamp type = jet::interpreterType(cols[i + 1]);
            t.insert(cols[i].toLower(), type.type == dbText && type.taille > 0 ? type.taille : 0);
        }
        it = tailles_.insert(cle, t);
    }
    return &*it;
}

// False when a value's stored length is SQLite's to tell (the triggers check it then).
bool Controles::valeursVerifiees(const Analyse &a, const QVariantList &valeurs) const {
    // Stops at the fields written: the values of a WHERE follow them and have no size to respect.
    for (qsizetype i = 0; i < a.tailles.size(); ++i) {
        if (a.tailles[i] <= 0)
            continue;
        const qsizetype n = longueurLiee(valeurs[i]);
        if (n < 0)
            return false;
        // The size itself is allowed: for a field of 50, 50 characters pass and 51 throw.
        if (n > a.tailles[i])
            throw Erreur(TypeErreur::ChampTropLong,
                         QLatin1String(jet::marqueTropLong) + a.table + u'.' + a.colonnes[i]);
    }
    return true;
}

// A trigger per table and kind of write, checking every text field with a size.
void Controles::installer(sqlite3 *db) {
    // The underscore is escaped because LIKE takes it for any character: a user table named
    // sqliteX would otherwise go without triggers.
    const QStringList tables =
        lignesTexte(db, QStringLiteral("SELECT name FROM main.sqlite_master WHERE type='table' AND "
                                       "name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
    // Numbers the triggers, which keeps their names distinct and free of any quoting whatever the
    // tables are called.
    int n = 0;
    for (const QString &table : tables) {
        const QStringList cols =
            lignesTexte(db,
                        QStringLiteral("SELECT name, type FROM main.pragma_table_info(") +
                            texteSql(table) + u')',
                        2);
        QStringList conditions, champs;
        for (int i = 0; i + 1 < cols.size(); i += 2) {
            const jet::TypeChamp t = jet::interpreterType(cols[i + 1]);
            if (t.type != dbText || t.taille <= 0)
                continue;
            conditions << QStringLiteral("length(new.%1) > %2").arg(nomSql(cols[i])).arg(t.taille);
            champs << nomSql(cols[i]);
        }
        if (conditions.isEmpty())
            continue;
        // A NULL has a NULL length, which does not make the condition true, so it passes. ABORT
        // undoes what the statement had done and leaves the transaction open.
        const QString quand = QStringLiteral(" ON ") + nomSql(table) + QStringLiteral(" WHEN ") +
                              conditions.join(QStringLiteral(" OR ")) +
                              QStringLiteral(" BEGIN SELECT RAISE(ABORT, ") +
                              texteSql(QLatin1String(jet::marqueTropLong) + table) +
                              QStringLiteral("); END");
        ++n;
        executerInterne(
            db, QStringLiteral("CREATE TEMP TRIGGER dao_taille_i%1 BEFORE INSERT").arg(n) + quand);
        // UPDATE OF limits the cost to updates that set one of the sized fields.
        executerInterne(
            db, QStringLiteral("CREATE TEMP TRIGGER dao_taille_u%1 BEFORE UPDATE OF ").arg(n) +
                    champs.join(u',') + quand);
    }
    presents_ = true;
    // Making the triggers changed the temp schema's version; noted now, it is not taken for a
    // foreign change at the next write.
    noterVersions(db);
}

void Controles::enlever(sqlite3 *db) {
    if (presents_) {
        // The names are all collected before the first DROP, so no reading of temp.sqlite_master
        // is open while it changes.
        for (const QString &t : lignesTexte(
                 db, QStringLiteral("SELECT name FROM temp.sqlite_master WHERE type='trigger' "
                                    "AND name LIKE 'dao\\_taille\\_%' ESCAPE '\\'")))
            executerInterne(db, QStringLiteral("DROP TRIGGER IF EXISTS temp.") + nomSql(t));
        presents_ = false;
    }
    // Done even when there was nothing to drop: verifierSchema relies on it to record the versions
    // it has just found changed.
    noterVersions(db);
}

} // namespace album::dao
