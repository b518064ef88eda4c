#include "platform/dao/dao_connexion.h"
#include "platform/base/erreurs.h"
#include "platform/dao/dao_controles.h"
#include "platform/dao/dao_jet.h"
#include "platform/fichiers/fichiers.h"
#include "platform/fichiers/lecteurs.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QVarLengthArray>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <unordered_map>

namespace album::dao {

// A file's entry in the registry: its connection and what goes with it. Each Lien keeps a
// pointer to its own: an entry stays where it is until its last Lien goes.
struct Entree {
    sqlite3 *db = nullptr;
    int liens = 0;
    bool lectureSeule = false;
    int transactions = 0;
    quint64 epoque = 0;
    bool cdrom = false;
    // The size checks of the text fields (dao_controles.h).
    Controles controles;
    QList<LectureDifferee *> differees;
    // Statements run before, kept prepared by their text: a statement run again and again (the
    // same INSERT for every row, the checks' PRAGMAs) is prepared once per connection.
    QHash<QString, sqlite3_stmt *> enCache;
    // Statements kept prepared by their owners (Preparee): finalized when the connection closes.
    QList<Preparee *> preparees;
};

namespace {

// Statements the cache keeps at most: more are made by text built from values (rare here,
// every value being bound), and then the cache starts again.
constexpr qsizetype tailleCache = 64;

void viderCache(Entree &e) {
    for (sqlite3_stmt *st : std::as_const(e.enCache))
        sqlite3_finalize(st);
    e.enCache.clear();
}

// Closes the connection of an entry, its cached statements first (a statement left would keep
// the file open after sqlite3_close_v2, and a file to be copied or replaced must be closed).
void fermerConnexion(Entree &e) {
    viderCache(e);
    for (Preparee *p : std::as_const(e.preparees))
        p->requete = Requete();
    e.preparees.clear();
    e.controles.fermer();
    sqlite3_close_v2(e.db);
    e.db = nullptr;
}

quint64 prochaineEpoque() {
    static quint64 n = 0;
    return ++n;
}

QString pointDeSauvegarde(int niveau) {
    return QStringLiteral("dao_%1").arg(niveau);
}

// Touched on the GUI thread only, as every database use of the system. A node per entry: an
// entry does not move when others come or go.
std::unordered_map<QString, Entree> &registre() {
    static std::unordered_map<QString, Entree> r;
    return r;
}

int collation(void *, int na, const void *a, int nb, const void *b) {
    return jet::comparerUtf8(static_cast<const char *>(a), na, static_cast<const char *>(b), nb);
}

QString texte(sqlite3_value *v) {
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)),
                             sqlite3_value_bytes(v));
}

// like(pattern, value [, escape]): SQLite's LIKE with Jet's case folding. Run on every row a
// search reads: the texts are matched on SQLite's own bytes.
void fonctionLike(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    QChar echap;
    if (argc == 3) {
        const auto *e = reinterpret_cast<const char *>(sqlite3_value_text(argv[2]));
        const int n = sqlite3_value_bytes(argv[2]);
        if (n == 1 && static_cast<unsigned char>(e[0]) < 0x80) {
            echap = QChar(char16_t(e[0]));
        } else {
            const QString t = texte(argv[2]);
            if (t.size() != 1) {
                sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
                return;
            }
            echap = t[0];
        }
    }
    // Text first, then its length: sqlite3_value_bytes is only right once the text is made.
    const auto *motif = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int nm = sqlite3_value_bytes(argv[0]);
    const auto *valeur = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
    const int nv = sqlite3_value_bytes(argv[1]);
    if (!motif || !valeur) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    // The pattern is read once for the rows of the statement: SQLite keeps it beside a
    // constant argument (a bound pattern), and drops it when the argument changes.
    auto *lu = static_cast<jet::MotifLikeUtf8 *>(sqlite3_get_auxdata(ctx, 0));
    if (lu && lu->meme(motif, nm, echap)) {
        sqlite3_result_int(ctx, lu->correspond(valeur, nv) ? 1 : 0);
        return;
    }
    lu = new jet::MotifLikeUtf8(motif, nm, echap);
    sqlite3_result_int(ctx, lu->correspond(valeur, nv) ? 1 : 0);
    // Last: SQLite may free it at once.
    sqlite3_set_auxdata(ctx, 0, lu, [](void *p) { delete static_cast<jet::MotifLikeUtf8 *>(p); });
}

// The UTF-8 of `u` (n units) written at `sortie`, up to three bytes a unit; nullptr when it
// holds a surrogate (a character outside the BMP, or a lone one: Qt's to encode).
char *enUtf8(char *sortie, const char16_t *u, qsizetype n) {
    qsizetype i = 0;
    // ASCII four units at a time, as long as it lasts.
    for (quint64 quatre = 0; i + 4 <= n; i += 4, sortie += 4) {
        std::memcpy(&quatre, u + i, sizeof quatre);
        if (quatre & 0xFF80FF80FF80FF80ULL)
            break;
        sortie[0] = char(u[i]);
        sortie[1] = char(u[i + 1]);
        sortie[2] = char(u[i + 2]);
        sortie[3] = char(u[i + 3]);
    }
    for (; i < n; ++i) {
        const char16_t c = u[i];
        if (c < 0x80) {
            *sortie++ = char(c);
        } else if (c < 0x800) {
            *sortie++ = char(0xC0 | (c >> 6));
            *sortie++ = char(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c < 0xE000) {
            return nullptr;
        } else {
            *sortie++ = char(0xE0 | (c >> 12));
            *sortie++ = char(0x80 | ((c >> 6) & 0x3F));
            *sortie++ = char(0x80 | (c & 0x3F));
        }
    }
    return sortie;
}

// The bytes of the texts and blobs bound to a statement run at once, kept until it has run:
// SQLite reads them in place instead of copying each value. The texts' UTF-8 goes one after
// the other into a buffer on the stack, which never moves (a usual row: no allocation); a
// text that would not fit is made apart.
class Tenus {
public:
    // The UTF-8 of `s`, kept: its bytes and their number.
    std::pair<const char *, int> utf8(const QString &s) {
        char *debut = octets_ + utilises_;
        if (s.size() <= (qsizetype(sizeof octets_) - utilises_) / 3)
            if (char *fin =
                    enUtf8(debut, reinterpret_cast<const char16_t *>(s.constData()), s.size())) {
                utilises_ += fin - debut;
                return {debut, int(fin - debut)};
            }
        return garder(s.toUtf8());
    }
    std::pair<const char *, int> garder(QByteArray b) {
        // The bytes stay where they are when the array holding them moves.
        const std::pair<const char *, int> r{b.constData(), int(b.size())};
        autres_.append(std::move(b));
        return r;
    }

private:
    char octets_[1024];
    qsizetype utilises_ = 0;
    QVarLengthArray<QByteArray, 2> autres_;
};

// `tenus` given: the statement runs before `tenus` goes, its texts are bound without a copy.
// `nulInvalide`: the values were made by jet::ecrire, whose NULL is an invalid QVariant (a
// recordset's Update: asking each value whether it is null would cost a call).
void lier(sqlite3_stmt *st, int i, const QVariant &v, Tenus *tenus = nullptr,
          bool nulInvalide = false) {
    if (!v.isValid() || (!nulInvalide && v.isNull())) {
        sqlite3_bind_null(st, i);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        sqlite3_bind_int(st, i, v.toBool() ? 1 : 0);
        return;
    // The usual numbers read in place (a value bound for every row of a rewrite).
    case QMetaType::Int:
        sqlite3_bind_int64(st, i, *static_cast<const int *>(v.constData()));
        return;
    case QMetaType::LongLong:
        sqlite3_bind_int64(st, i, *static_cast<const qlonglong *>(v.constData()));
        return;
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        sqlite3_bind_int64(st, i, v.toLongLong());
        return;
    case QMetaType::Double:
        sqlite3_bind_double(st, i, *static_cast<const double *>(v.constData()));
        return;
    case QMetaType::Float:
        sqlite3_bind_double(st, i, v.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        if (tenus)
            tenus->garder(b);
        sqlite3_bind_blob(st, i, b.constData(), int(b.size()),
                          tenus ? SQLITE_STATIC : SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QDate:
        sqlite3_bind_text(st, i, qPrintable(v.toDate().toString(Qt::ISODate)), -1,
                          SQLITE_TRANSIENT);
        return;
    case QMetaType::QDateTime:
        sqlite3_bind_text(st, i, qPrintable(v.toDateTime().toString(Qt::ISODate)), -1,
                          SQLITE_TRANSIENT);
        return;
    default: {
        const bool texte = v.typeId() == QMetaType::QString;
        if (tenus) {
            const auto [octets, n] = texte
                                         ? tenus->utf8(*static_cast<const QString *>(v.constData()))
                                         : tenus->garder(v.toString().toUtf8());
            sqlite3_bind_text(st, i, octets, n, SQLITE_STATIC);
            return;
        }
        const QByteArray u =
            texte ? static_cast<const QString *>(v.constData())->toUtf8() : v.toString().toUtf8();
        sqlite3_bind_text(st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
    }
}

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
    if (::access(c.constData(), W_OK) != 0 || ::stat(c.constData(), &st) != 0)
        return false;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return false;
    return ::statvfs(c.constData(), &vfs) != 0 || (vfs.f_flag & ST_RDONLY) == 0;
}

// The first word of a statement, without copying it.
QStringView premierMot(const QString &sql) {
    qsizetype debut = 0;
    while (debut < sql.size() && sql[debut].isSpace())
        ++debut;
    qsizetype fin = debut;
    while (fin < sql.size() && !sql[fin].isSpace())
        ++fin;
    return QStringView(sql).mid(debut, fin - debut);
}

// A statement that changes the schema: the length checks are taken away before it runs (a
// trigger naming a column would stop ALTER TABLE ... DROP COLUMN) and put back at the next write.
bool estDefinition(const QString &sql) {
    const QStringView debut = premierMot(sql);
    for (const char *mot : {"CREATE", "ALTER", "DROP"})
        if (debut.compare(QLatin1String(mot), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Every reading put off on the connection, done now: something is about to change its data.
void lireDifferees(Entree &e) {
    if (e.differees.isEmpty())
        return;
    const QList<LectureDifferee *> lectures = std::exchange(e.differees, {});
    for (LectureDifferee *l : lectures)
        l->lireAvantChangement();
}

void lireDifferees(const QString &cle) {
    auto it = registre().find(cle);
    if (it != registre().end())
        lireDifferees(it->second);
}

// A statement that changes what the connection reads without being a write for SQLite
// (sqlite3_stmt_readonly holds ROLLBACK for read-only).
bool estAnnulation(const QString &sql) {
    return premierMot(sql).startsWith(QLatin1String("ROLLBACK"), Qt::CaseInsensitive);
}

sqlite3_stmt *preparerSur(sqlite3 *base, const QString &sql) {
    sqlite3_stmt *st = nullptr;
    const QByteArray u = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(base, u.constData(), int(u.size()), &st, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        echec(base, rc, sql);
    }
    return st;
}

// A statement of the connection's cache, taken out of it while it runs (a statement run
// meanwhile by a reading put off gets its own), then reset, its values cleared, and given back.
// A connection closed meanwhile finalizes it instead.
class Emprunt {
public:
    Emprunt(Entree &entree, sqlite3 *base, const QString &sql) : entree_(entree), sql_(sql) {
        st_ = entree_.enCache.take(sql_);
        if (!st_)
            st_ = preparerSur(base, sql_);
    }
    ~Emprunt() {
        if (!st_)
            return;
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
        if (entree_.db != sqlite3_db_handle(st_)) {
            sqlite3_finalize(st_);
            return;
        }
        if (entree_.enCache.size() >= tailleCache)
            viderCache(entree_);
        // One look-up: the place of this text, empty unless another run of it came back first.
        sqlite3_stmt *&place = entree_.enCache[sql_];
        if (place)
            sqlite3_finalize(st_);
        else
            place = st_;
    }
    Emprunt(const Emprunt &) = delete;
    Emprunt &operator=(const Emprunt &) = delete;
    sqlite3_stmt *st() const { return st_; }
    // Steps to the next row: false at the end; a failure throws its Erreur.
    bool suivante() {
        const int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            echec(sqlite3_db_handle(st_), rc, sql_);
        return false;
    }

private:
    // The entry of the file, which outlives the Lien running the statement.
    Entree &entree_;
    QString sql_;
    sqlite3_stmt *st_ = nullptr;
};

void lierTout(sqlite3_stmt *st, const QVariantList &valeurs, const QString &sql,
              Tenus *tenus = nullptr, bool nulInvalide = false) {
    if (sqlite3_bind_parameter_count(st) != valeurs.size())
        throw Erreur(TypeErreur::BaseDeDonnees,
                     QStringLiteral("nombre de valeurs incorrect : ") + sql);
    for (int i = 0; i < valeurs.size(); ++i)
        lier(st, i + 1, valeurs[i], tenus, nulInvalide);
}

} // namespace

// ---- Requete ----

void Requete::Finaliser::operator()(sqlite3_stmt *st) const {
    sqlite3_finalize(st);
}

Requete::Requete() = default;
Requete::Requete(sqlite3_stmt *st) : st_(st) {}

bool Requete::lectureSeule() const {
    return !st_ || sqlite3_stmt_readonly(st_.get());
}

namespace {

QList<ColonneBrute> colonnesDe(sqlite3_stmt *st) {
    QList<ColonneBrute> r;
    const int n = st ? sqlite3_column_count(st) : 0;
    for (int i = 0; i < n; ++i)
        r.append({chaine(sqlite3_column_name(st, i)), chaine(sqlite3_column_decltype(st, i)),
                  chaine(sqlite3_column_table_name(st, i)),
                  chaine(sqlite3_column_origin_name(st, i))});
    return r;
}

// Every row of a statement bound and ready (a Requete or an Emprunt), as plain values.
template <class Q> ResultatBrut resultat(sqlite3 *base, Q &q) {
    ResultatBrut r;
    sqlite3_stmt *brut = q.st();
    r.colonnes = colonnesDe(brut);
    const int n = int(r.colonnes.size());
    while (q.suivante()) {
        QVariantList ligne;
        ligne.reserve(n);
        for (int i = 0; i < n; ++i)
            ligne.append(valeur(brut, i));
        r.lignes.append(std::move(ligne));
    }
    r.changees = sqlite3_changes(base);
    r.dernierRowid = sqlite3_last_insert_rowid(base);
    return r;
}

} // namespace

QList<ColonneBrute> Requete::colonnes() const {
    return colonnesDe(st_.get());
}

bool Requete::suivante() {
    if (!st_)
        return false;
    const int rc = sqlite3_step(st_.get());
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        echec(sqlite3_db_handle(st_.get()), rc, chaine(sqlite3_sql(st_.get())));
    return false;
}

// A database on a drive whose folder is gone: the unit was unplugged while it was open.
// SQLite then reports its file moved (read-only), its journal impossible to create or an I/O
// error; the user is told the disk is not ready.
bool uniteRetiree(sqlite3 *db) {
    const char *fichier = sqlite3_db_filename(db, "main");
    if (!fichier || !*fichier)
        return false;
    const QString systeme = lecteurs::cheminSysteme(QString::fromUtf8(fichier));
    return systeme.size() >= 2 && systeme[1] == QLatin1Char(':') &&
           lecteurs::estMappe(systeme[0]) && !lecteurs::pret(systeme[0]);
}

void echec(sqlite3 *db, int code, const QString &contexte) {
    const QString message = db ? chaine(sqlite3_errmsg(db)) : chaine(sqlite3_errstr(code));
    TypeErreur type = jet::interpreterErreur(code, message);
    if (code == SQLITE_READONLY_DBMOVED)
        type = TypeErreur::AlbumModifie;
    switch (type) {
    case TypeErreur::AlbumModifie:
    case TypeErreur::PermissionRefusee:
    case TypeErreur::FichierIntrouvable:
    case TypeErreur::AccesChemin:
        if (db && uniteRetiree(db))
            type = TypeErreur::DisqueNonPret;
        break;
    default:
        break;
    }
    throw Erreur(type, message + QStringLiteral(" : ") + contexte);
}

sqlite3 *ouvrirConnexion(const QString &hote, bool lectureSeule, bool creer) {
    sqlite3 *db = nullptr;
    // Every use of a connection is on one thread (the registry's): SQLite's lock around each
    // call on it would be taken and released for nothing, dozens of times a row written.
    const int flags = SQLITE_OPEN_NOMUTEX |
                      (lectureSeule ? SQLITE_OPEN_READONLY
                                    : (SQLITE_OPEN_READWRITE | (creer ? SQLITE_OPEN_CREATE : 0)));
    int rc = sqlite3_open_v2(QFile::encodeName(hote).constData(), &db, flags, nullptr);
    auto abandon = [&](int code) {
        std::unique_ptr<sqlite3, int (*)(sqlite3 *)> garde(db, sqlite3_close_v2);
        echec(db, code, hote);
    };
    if (rc != SQLITE_OK)
        abandon(rc);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    // Any database may come from outside (an album disc, a recovered or received album): its
    // schema is not trusted. Defensive mode refuses what could corrupt the file on purpose
    // (writable schema, journal off...); without a trusted schema, its views and triggers may
    // call only functions marked innocuous (ours: the Jet LIKE, pure), never one such as
    // fts3_tokenizer.
    rc = sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    if (rc == SQLITE_OK)
        rc =
            sqlite3_create_collation_v2(db, nomCollation, SQLITE_UTF8, nullptr, collation, nullptr);
    for (int n : {2, 3})
        if (rc == SQLITE_OK)
            rc = sqlite3_create_function(db, "like", n,
                                         SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                         nullptr, fonctionLike, nullptr, nullptr);
    // Reading the schema tells a database from any other file; DELETE mode leaves no -wal.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && !lectureSeule)
        rc = sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        abandon(rc);
    return db;
}

Lien::Lien(const QString &cle) : cle_(cle), entree_(&registre()[cle_]) {
    ++entree_->liens;
}

Lien::~Lien() {
    if (--entree_->liens <= 0) {
        if (entree_->db)
            fermerConnexion(*entree_);
        registre().erase(cle_);
    }
}

QString Lien::cleHote(const QString &hote) {
    return QDir::cleanPath(QFileInfo(hote).absoluteFilePath());
}

void Lien::fermer(const QString &cle) {
    lireDifferees(cle);
    auto it = registre().find(cle);
    if (it != registre().end() && it->second.db) {
        fermerConnexion(it->second);
        it->second.transactions = 0;
    }
}

int Lien::ouvertes() {
    int n = 0;
    for (const auto &[cle, e] : registre())
        n += e.db ? 1 : 0;
    return n;
}

// Whether the connection's file was replaced (another instance compacted the album: a copy
// renamed over it) or taken away since it was opened.
static bool fichierRemplace(sqlite3 *db) {
    int remplace = 0;
    return sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &remplace) == SQLITE_OK &&
           remplace != 0;
}

sqlite3 *Lien::db() {
    Entree &e = *entree_;
    // A connection left on a replaced file would read the old album and refuse every write:
    // outside a transaction it is reopened on the new file (in one, the write says so).
    // Readings put off are done first, on the old file (they read through this connection).
    static bool enReouverture = false;
    if (!enReouverture && e.db && sqlite3_get_autocommit(e.db) && fichierRemplace(e.db) &&
        QFileInfo::exists(cle_)) {
        enReouverture = true;
        lireDifferees(e);
        enReouverture = false;
        fermerConnexion(e);
        e.transactions = 0;
    }
    if (!e.db) {
        const QFileInfo fi(cle_);
        if (!fi.exists())
            throw Erreur(TypeErreur::FichierIntrouvable, cle_);
        // SQLite takes an empty file for an empty database, and the first write would make it
        // one: for Jet it is no database at all.
        if (!fi.isFile() || fi.size() == 0)
            throw Erreur(TypeErreur::PasUneBase, cle_);
        // A file on a cdrom unit, or one this process cannot write (read-only mount, no write
        // permission, a folder that cannot take the journal), is read-only.
        e.cdrom = fichiers::surLecteurLectureSeule(cle_);
        e.lectureSeule = e.cdrom || fichiers::protegeEnEcriture(cle_) || !inscriptible(cle_) ||
                         !inscriptible(fi.absolutePath());
        e.db = ouvrirConnexion(cle_, e.lectureSeule, false);
        e.transactions = 0;
        e.epoque = prochaineEpoque();
    }
    return e.db;
}

int Lien::niveau() {
    Entree &e = *entree_;
    // A COMMIT or ROLLBACK run as a statement ends every savepoint.
    if (!e.db || sqlite3_get_autocommit(e.db))
        e.transactions = 0;
    return e.transactions;
}

quint64 Lien::epoque() {
    db();
    return entree_->epoque;
}

void Lien::commencer() {
    const int n = niveau();
    executer(QStringLiteral("SAVEPOINT ") + pointDeSauvegarde(n));
    entree_->transactions = n + 1;
}

void Lien::valider() {
    const int n = niveau();
    if (n == 0)
        throw Erreur(TypeErreur::BaseDeDonnees, QStringLiteral("CommitTrans sans BeginTrans"));
    // When the outermost release fails (busy, disk full), the transaction stays open.
    executer(QStringLiteral("RELEASE ") + pointDeSauvegarde(n - 1));
    entree_->transactions = n - 1;
}

void Lien::annuler() {
    const int n = niveau();
    if (n == 0)
        throw Erreur(TypeErreur::BaseDeDonnees, QStringLiteral("Rollback sans BeginTrans"));
    executer(QStringLiteral("ROLLBACK TO ") + pointDeSauvegarde(n - 1));
    executer(QStringLiteral("RELEASE ") + pointDeSauvegarde(n - 1));
    entree_->transactions = n - 1;
}

bool Lien::lectureSeule() {
    db();
    return entree_->lectureSeule;
}

bool Lien::cdrom() {
    db();
    return entree_->cdrom;
}

Requete Lien::preparer(const QString &sql, const QVariantList &valeurs) {
    Requete q(preparerSur(db(), sql));
    if (q)
        lierTout(q.st(), valeurs, sql);
    return q;
}

void Lien::differer(LectureDifferee *lecture) {
    entree_->differees.append(lecture);
}

void Lien::oublier(LectureDifferee *lecture) {
    entree_->differees.removeAll(lecture);
}

// A write outside a transaction that found its file replaced once it had the file's lock
// (another instance compacted the album while this write waited for the lock): nothing was
// written, and it is run again on the new file. Within a transaction the caller is told.
bool Lien::aReprendre(const Erreur &e) {
    return e.type() == TypeErreur::AlbumModifie && entree_->db &&
           sqlite3_get_autocommit(entree_->db) && fichierRemplace(entree_->db) &&
           QFileInfo::exists(cle_);
}

ResultatBrut Lien::executer(const QString &sql, const QVariantList &valeurs, bool taillesVues) {
    try {
        return executerUneFois(sql, valeurs, taillesVues);
    } catch (const Erreur &e) {
        if (!aReprendre(e))
            throw;
    }
    return executerUneFois(sql, valeurs, taillesVues);
}

ResultatBrut Lien::executerUneFois(const QString &sql, const QVariantList &valeurs,
                                   bool taillesVues) {
    sqlite3 *base = db();
    // VACUUM INTO writes another file only (the compacted copy, checked by its caller).
    const bool copie = sql.startsWith(QLatin1String("VACUUM INTO"), Qt::CaseInsensitive);
    if (estDefinition(sql) || copie) {
        // A schema change or a copy is run once: it is prepared for this run only.
        if (!copie) {
            if (entree_->cdrom)
                throw Erreur(TypeErreur::AccesChemin, cle_);
            lireDifferees(*entree_);
            viderCache(*entree_);
            if (!entree_->lectureSeule)
                entree_->controles.retirer(base);
        }
        Requete q(preparerSur(base, sql));
        if (!q)
            return {};
        lierTout(q.st(), valeurs, sql);
        return resultat(base, q);
    }
    // Declared first: it outlives the statement's run and the clearing of its values.
    Tenus tenus;
    Emprunt q(*entree_, base, sql);
    if (!q.st())
        return {};
    if (!sqlite3_stmt_readonly(q.st())) {
        // Nothing is ever written on a cdrom unit, whatever the mount allows.
        if (entree_->cdrom)
            throw Erreur(TypeErreur::AccesChemin, cle_);
        lireDifferees(*entree_);
        if (!entree_->lectureSeule)
            entree_->controles.avantEcriture(base, q.st(), sql, valeurs, taillesVues);
    } else if (estAnnulation(sql)) {
        lireDifferees(*entree_);
        // A rollback may take away checks made since its savepoint, or bring back some taken
        // away: looked at again.
        entree_->controles.douter();
    }
    lierTout(q.st(), valeurs, sql, &tenus);
    return resultat(base, q);
}

void Lien::lireLigne(const QString &sql, qint64 rowid,
                     const std::function<void(sqlite3_stmt *)> &lire) {
    sqlite3 *base = db();
    Emprunt q(*entree_, base, sql);
    lierTout(q.st(), {rowid}, sql);
    if (!q.suivante())
        throw Erreur(TypeErreur::EnregistrementSupprime, sql);
    lire(q.st());
}

Preparee::~Preparee() {
    if (cle.isEmpty())
        return;
    auto it = registre().find(cle);
    if (it != registre().end())
        it->second.preparees.removeOne(this);
}

void Lien::preparer(Preparee &p, const QString &sql) {
    if (estDefinition(sql) || estAnnulation(sql))
        throw Erreur(TypeErreur::BaseDeDonnees,
                     QStringLiteral("instruction non préparable : ") + sql);
    sqlite3 *base = db();
    p.requete = Requete(preparerSur(base, sql));
    Entree &e = *entree_;
    p.epoque = e.epoque;
    if (p.cle != cle_) {
        if (!p.cle.isEmpty())
            if (auto it = registre().find(p.cle); it != registre().end())
                it->second.preparees.removeOne(&p);
        p.cle = cle_;
    }
    if (!e.preparees.contains(&p))
        e.preparees.append(&p);
}

Ecriture Lien::executer(Preparee &p, const QString &sql, const QVariantList &valeurs,
                        bool taillesVues) {
    try {
        return executerUneFois(p, sql, valeurs, taillesVues);
    } catch (const Erreur &e) {
        if (!aReprendre(e))
            throw;
    }
    return executerUneFois(p, sql, valeurs, taillesVues);
}

Ecriture Lien::executerUneFois(Preparee &p, const QString &sql, const QVariantList &valeurs,
                               bool taillesVues) {
    sqlite3 *base = db();
    Entree &e = *entree_;
    if (!p.requete || p.epoque != e.epoque)
        preparer(p, sql);
    if (!p.requete)
        return {};
    sqlite3_stmt *brut = p.requete.st();
    if (!sqlite3_stmt_readonly(brut)) {
        if (e.cdrom)
            throw Erreur(TypeErreur::AccesChemin, cle_);
        lireDifferees(*entree_);
        if (!e.lectureSeule)
            e.controles.avantEcriture(base, brut, sql, valeurs, taillesVues);
    }
    Tenus tenus;
    struct Remise {
        sqlite3_stmt *st;
        ~Remise() {
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
        }
    } remise{brut};
    lierTout(brut, valeurs, sql, &tenus, taillesVues);
    while (p.requete.suivante()) {
    }
    return {sqlite3_changes(base), sqlite3_last_insert_rowid(base)};
}

} // namespace album::dao
