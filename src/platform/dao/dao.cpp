/*
 * Runs SQL statements, table definitions, recordsets and transactions on SQLite files, after
 * putting the statements given to a Database through jet::traduire. Database, TableDef, Commande
 * and Transaction each hold a shared_ptr to a Lien, which does the actual work on the connection,
 * so a Commande or a Recordset keeps its Lien after the Database is closed. OpenRecordset builds
 * an Instantane, then deduces from its columns whether the rows belong to one table and can be
 * written. The functions that replace a whole file call fermerTout first, sync the new content,
 * and only then rename it into place.
 */
#include "platform/dao/dao.h"

#include "platform/dao/dao_connexion.h"
#include "platform/dao/dao_instantane.h"
#include "platform/dao/dao_jet.h"
#include "platform/fichiers/fichiers.h"
#include <QHash>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace album::dao {

namespace {

Field champDe(const QString &nom, const QString &declare, bool cle) {
    const jet::TypeChamp t = jet::interpreterType(declare);
    return Field{nom, t.type, t.taille, cle};
}

// The hook lives in a function-local static and is returned by reference: essai::avantRenommage
// assigns it and compacter reads the same object.
std::function<void()> &crochetRenommage() {
    static std::function<void()> c;
    return c;
}

// Codes outside the three groups keep AccesChemin. The caller passes the error number itself,
// because a later system call may have changed errno.
[[noreturn]] void echecSysteme(int err, const QString &contexte) {
    TypeErreur t = TypeErreur::AccesChemin;
    if (err == ENOSPC)
        t = TypeErreur::DisquePlein;
    else if (err == EACCES || err == EPERM || err == EROFS)
        t = TypeErreur::PermissionRefusee;
    else if (err == ENOENT)
        t = TypeErreur::FichierIntrouvable;
    throw Erreur(t, contexte);
}

// A file's content (or a folder's entries) written to the disk.
void synchroniser(const QString &chemin, bool dossier) {
    const int fd = ::open(QFile::encodeName(chemin).constData(),
                          O_RDONLY | O_CLOEXEC | (dossier ? O_DIRECTORY : 0));
    if (fd < 0)
        echecSysteme(errno, chemin);
    const int rc = ::fsync(fd);
    // Saved before close, which may overwrite errno.
    const int err = errno;
    ::close(fd);
    // Some file systems answer EINVAL when asked to sync a folder; that is tolerated for folders,
    // while a regular file must sync.
    if (rc != 0 && !(dossier && err == EINVAL))
        echecSysteme(err, chemin);
}

// Two host paths naming one file (a name in another case resolved to it, a link).
bool memeFichier(const QString &a, const QString &b) {
    // Equal keys settle it without touching the disk, so this also works for files that do not
    // exist yet.
    if (Lien::cleHote(a) == Lien::cleHote(b))
        return true;
    struct stat sa {
    }, sb{};
    // Device and inode together identify a file. If either path cannot be read by stat, the answer
    // is false.
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// Nothing is written on a cdrom unit (AccesChemin, 75), whatever the mount allows.
void refuserCdrom(const QString &hote) {
    fichiers::verifierEcriture(hote);
}

// An existing target is replaced in one step, so its name always leads to the old or the new file.
// This works within one file system only, hence work files placed beside their target.
void renommer(const QString &de, const QString &vers) {
    if (std::rename(QFile::encodeName(de).constData(), QFile::encodeName(vers).constData()) != 0)
        echecSysteme(errno, vers);
}

} // namespace

// ---- TableDef ----

const Field &TableDef::field(const QString &nom) const {
    // The reference returned points into Fields: it is no longer valid once Fields is modified or
    // the TableDef is destroyed.
    for (const Field &f : Fields)
        if (f.Name.compare(nom, Qt::CaseInsensitive) == 0)
            return f;
    throw Erreur(TypeErreur::ElementIntrouvable, Name + u'.' + nom);
}

bool TableDef::contient(const QString &nom) const {
    for (const Field &f : Fields)
        if (f.Name.compare(nom, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

Field TableDef::CreateField(const QString &nom, int type, int taille) const {
    // The size makes a round trip through the declaration text, so the field gets the size that
    // reading the column back would give. Only the first word is kept: whatever follows the first
    // space is no part of the type.
    const jet::TypeChamp t =
        jet::interpreterType(jet::declaration(type, taille).section(u' ', 0, 0));
    return Field{nom, type, t.taille, false};
}

void TableDef::Append(const Field &champ) {
    // Only Database::TableDefs sets the link; a TableDef built by hand has none.
    if (!lien_)
        throw Erreur(TypeErreur::BaseDeDonnees, QStringLiteral("table sans base : ") + Name);
    // Names cannot be bound as values, so they are bracketed into the text. The file is altered
    // before Fields: if the statement throws, the list still matches the table.
    lien_->executer(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                        .arg(entreCrochets(Name), entreCrochets(champ.Name),
                             jet::declaration(champ.Type, champ.Size)));
    Fields.append(champ);
}

// ---- Database ----

Database::Database(const QString &chemin)
    : nom_(chemin), lien_(std::make_shared<Lien>(Lien::cleHote(fichiers::hote(chemin)))) {
    lien_->lectureSeule(); // opens now, so that a missing or foreign file fails here
}

Database::~Database() = default;

QString Database::Name() const {
    return nom_;
}

// Every access that needs the connection goes through here, so after Close it throws instead of
// dereferencing a null pointer.
Lien &Database::lien() const {
    if (!lien_)
        throw Erreur(TypeErreur::BaseDeDonnees, QStringLiteral("base fermée : ") + nom_);
    return *lien_;
}

bool Database::lectureSeule() const {
    return lien().lectureSeule();
}

namespace {

// The translation of a statement run again and again (the same INSERT for every row) is made
// once: jet::traduire depends on the text alone.
QString traduction(const QString &sql) {
    // One cache per thread, so no lock is needed.
    thread_local QHash<QString, QString> faites;
    auto it = faites.constFind(sql);
    if (it != faites.cend())
        return *it;
    // Emptied whole at 256 texts, which bounds the memory when statements differ at each call. The
    // result is returned by value, so clearing does not affect earlier callers.
    if (faites.size() >= 256)
        faites.clear();
    return *faites.insert(sql, jet::traduire(sql));
}

} // namespace

void Database::Execute(const QString &sql, const QVariantList &valeurs) {
    // When the statement throws, the count of the previous successful one stays.
    affectees_ = lien().executer(traduction(sql), valeurs).changees;
}

Commande Database::Preparer(const QString &sql) {
    Commande c;
    c.lien_ = lien_;
    c.sql_ = jet::traduire(sql);
    c.preparee_ = std::make_unique<Preparee>();
    // lien() throws here if the database is closed. The Commande holds its own share of the link,
    // so it does not depend on this Database staying alive.
    lien().preparer(*c.preparee_, c.sql_);
    return c;
}

// ---- Commande ----

Commande::Commande() = default;
Commande::~Commande() = default;
Commande::Commande(Commande &&) noexcept = default;
Commande &Commande::operator=(Commande &&) noexcept = default;

int Commande::Execute(const QVariantList &valeurs) {
    // True for a Commande built by default or moved from: both pointers are then null.
    if (!lien_ || !preparee_)
        throw Erreur(TypeErreur::BaseDeDonnees, QStringLiteral("commande non préparée"));
    return lien_->executer(*preparee_, sql_, valeurs).changees;
}

Recordset Database::OpenRecordset(const QString &source, const QVariantList &valeurs) {
    static const QRegularExpression nomTable(QStringLiteral(R"(^\s*\[?([\w ]+?)\]?\s*$)"));
    const auto m = nomTable.match(source);
    // The pattern alone is not enough: "SELECT nom FROM photos" is made of letters and spaces and
    // matches it, but its spaces send it to the query branch. "[photos]" matches, has no space,
    // and captures photos.
    const bool table = m.hasMatch() && !source.trimmed().contains(u' ');
    const bool differer = essai::voieRapide();
    lien(); // a closed database fails here
    std::unique_ptr<Instantane> lignes;
    if (table) {
        lignes = std::make_unique<Instantane>(
            lien_,
            QStringLiteral("SELECT _rowid_ AS __rowid__, * FROM %1 ORDER BY _rowid_")
                .arg(entreCrochets(m.captured(1))),
            valeurs, true, differer);
    } else {
        const QString traduit = jet::traduire(source);
        // An empty result means the statement has no form that carries a rowid; it is then read
        // without one and its rows cannot be written.
        const QString modifiable = jet::avecRowid(traduit);
        if (!modifiable.isEmpty()) {
            try {
                lignes = std::make_unique<Instantane>(lien_, modifiable, valeurs, true, differer);
            } catch (const Erreur &) {
                // Not one table after all (an ambiguous rowid): read it as it is.
            }
        }
        // Also reached after the caught failure. If the statement itself is wrong, this second
        // attempt throws the error to the caller.
        if (!lignes)
            lignes = std::make_unique<Instantane>(lien_, traduit, valeurs, false, differer);
    }

    Recordset rs;
    rs.lien_ = lien_;
    rs.ordreRowid_ = table;
    QString tableSource;
    // The rows are writable only if they carry a rowid and every column comes from the same table
    // under its own name. "SELECT nom AS titre" fails, as the origin nom differs from titre; so
    // does a join, at the first column whose table changes.
    bool uneTable = lignes->avecRowid();
    for (const ColonneBrute &c : lignes->colonnes()) {
        rs.champs_.append(champDe(c.nom, c.declare, false));
        if (c.table.isEmpty() || c.origine.compare(c.nom, Qt::CaseInsensitive) != 0 ||
            (!tableSource.isEmpty() && c.table != tableSource))
            uneTable = false;
        tableSource = c.table;
    }
    // tableSource is empty here only when there was no column at all; the name captured from the
    // source then serves. If uneTable is false, table_ stays empty and Updatable() is false.
    if (uneTable)
        rs.table_ = tableSource.isEmpty() && table ? m.captured(1) : tableSource;
    QSet<QString> noms;
    for (const Field &f : std::as_const(rs.champs_))
        noms.insert(f.Name.toLower());
    // Names are folded to lower case first: "Nom" and "nom" make one entry for two fields, so the
    // sizes differ and the flag is false.
    rs.nomsDistincts_ = noms.size() == rs.champs_.size();
    rs.lignes_ = std::move(lignes);
    return rs;
}

QList<TableDef> Database::TableDefs() const {
    // An underscore is a wildcard in LIKE; escaped, it stands for itself, so a table called
    // sqlitebis is still listed while SQLite's own sqlite_ tables are left out.
    const ResultatBrut noms = lien().executer(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' "
        "ESCAPE '\\' ORDER BY rowid"));
    QList<TableDef> tables;
    for (const QVariantList &n : noms.lignes) {
        TableDef t;
        t.Name = n[0].toString();
        t.lien_ = lien_;
        const ResultatBrut cols = lien().executer(
            QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"), {t.Name});
        for (const QVariantList &c : cols.lignes) {
            // pk is 0 for a column outside the primary key. The type must be exactly INTEGER,
            // because SQLite does not make an INT primary key an alias of the rowid.
            const bool cle = c[2].toInt() > 0 && c[1].toString().compare(QLatin1String("INTEGER"),
                                                                         Qt::CaseInsensitive) == 0;
            t.Fields.append(champDe(c[0].toString(), c[1].toString(), cle));
        }
        tables.append(t);
    }
    return tables;
}

TableDef Database::TableDefs(const QString &nom) const {
    // The whole list is built first, with one query per table, even if the first one matches: keep
    // the result rather than calling this in a loop.
    for (const TableDef &t : TableDefs())
        if (jet::comparer(t.Name, nom) == 0)
            return t;
    throw Erreur(TypeErreur::ElementIntrouvable, nom);
}

void Database::Close() {
    // Gives up this object's share only; recordsets, commands and table definitions obtained from
    // it keep theirs.
    lien_.reset();
}

void Database::BeginTrans() {
    lien().commencer();
}
void Database::CommitTrans() {
    lien().valider();
}
void Database::Rollback() {
    lien().annuler();
}
int Database::niveauTransaction() const {
    return lien().niveau();
}

// ---- Transaction ----

Transaction::Transaction(Database &db) : lien_(db.lien_) {
    // Throws on a closed database before lien_, null in that case, is used. The level is read
    // after the start, so it counts this transaction: with none open before, niveau_ is 1.
    db.lien().commencer();
    niveau_ = lien_->niveau();
    epoque_ = lien_->epoque();
}

Transaction::~Transaction() {
    if (fini_ || !lien_)
        return;
    try {
        // Ended by a close of the connection: SQLite rolled it back already.
        if (lien_->epoque() != epoque_)
            return;
        // Inner levels left open are undone too. With niveau_ 2 and a depth of 3, levels 3 and 2
        // are rolled back and the loop stops at 1, leaving the enclosing transaction open.
        while (lien_->niveau() >= niveau_)
            lien_->annuler();
    } catch (const std::exception &e) {
        // An exception leaving a destructor would end the program, so the failure is only logged.
        qWarning("dao: annulation impossible : %s", e.what());
    }
}

void Transaction::CommitTrans() {
    if (fini_)
        throw Erreur(TypeErreur::BaseDeDonnees, QStringLiteral("transaction déjà terminée"));
    // A different epoch means the connection was closed in between; a different level means an
    // inner transaction is still open or this one was already ended through the Database.
    if (lien_->epoque() != epoque_ || lien_->niveau() != niveau_)
        throw Erreur(TypeErreur::BaseDeDonnees, QStringLiteral("transaction perdue"));
    lien_->valider();
    // Set only after a successful commit: if valider throws, the destructor still rolls back.
    fini_ = true;
}

// ---- Data ----

void Data::setRecordSource(const QString &sql, const QVariantList &valeurs) {
    RecordSource = sql;
    sourceLiee_ = sql;
    valeurs_ = valeurs;
}

QVariantList Data::valeursSource() const {
    // RecordSource is public and can be assigned directly, so the text is compared with the one
    // the values came with. Values meant for another statement are thus not bound to the new one.
    return RecordSource == sourceLiee_ ? valeurs_ : QVariantList();
}

void Data::Refresh() {
    if (!db_ || nomOuvert_ != DatabaseName) {
        // The recordset of the old file goes first. If opening then throws, nomOuvert_ still
        // differs from DatabaseName and the next call tries again.
        rs_.reset();
        db_ = std::make_unique<dao::Database>(DatabaseName);
        nomOuvert_ = DatabaseName;
    }
    if (RecordSource.trimmed().isEmpty()) {
        rs_.reset();
        return;
    }
    // The new recordset is complete before it replaces the old one, so if opening throws, the
    // previous recordset stays available.
    rs_ = std::make_unique<dao::Recordset>(db_->OpenRecordset(RecordSource, valeursSource()));
}

Recordset &Data::Recordset() {
    if (!rs_)
        throw Erreur(TypeErreur::PasEnregistrementCourant, QStringLiteral("aucune source"));
    return *rs_;
}

Database &Data::Database() {
    if (!db_ || nomOuvert_ != DatabaseName) {
        rs_.reset();
        db_ = std::make_unique<dao::Database>(DatabaseName);
        nomOuvert_ = DatabaseName;
    }
    return *db_;
}

void Data::Close() {
    rs_.reset();
    db_.reset();
    nomOuvert_.clear();
}

// ---- Files ----

void creerBase(const QString &chemin, const QString &script) {
    const QString hote = fichiers::hote(chemin);
    refuserCdrom(hote);
    // Built beside the target, x.mdb as x.mdb.creation, so that the rename stays within one file
    // system.
    const QString travail = hote + QStringLiteral(".creation");
    QFile::remove(travail);
    sqlite3 *db = nullptr;
    try {
        db = ouvrirConnexion(travail, false, true);
        // The script runs as one transaction, so it must not contain a BEGIN of its own, and its
        // last statement must end with a semicolon or COMMIT would be read as part of it.
        const QByteArray s =
            (QStringLiteral("BEGIN;\n") + script + QStringLiteral("\nCOMMIT;")).toUtf8();
        const int rc = sqlite3_exec(db, s.constData(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            echec(db, rc, chemin);
        sqlite3_close_v2(db);
        // Nulled so that the catch block does not close the handle a second time if a later step
        // throws.
        db = nullptr;
        fermerTout(hote);
        // Content first, then the name, then the folder entry: renamed earlier, the final name
        // could lead to an incomplete file after a power cut.
        synchroniser(travail, false);
        renommer(travail, hote);
        synchroniser(QFileInfo(hote).absolutePath(), true);
    } catch (...) {
        if (db)
            sqlite3_close_v2(db);
        QFile::remove(travail);
        throw;
    }
}

void CompactDatabase(const QString &source, const QString &destination) {
    const QString hs = fichiers::hote(source), hd = fichiers::hote(destination);
    refuserCdrom(hd);
    if (QFileInfo::exists(hd) || memeFichier(hs, hd))
        throw Erreur(TypeErreur::FichierExiste, destination);
    fermerTout(hs);
    Lien lien(Lien::cleHote(hs));
    try {
        // VACUUM INTO only reads the source, so it can run while compacter holds the write lock on
        // that file through another connection.
        lien.executer(QStringLiteral("VACUUM INTO ?"), {hd});
    } catch (...) {
        // The destination did not exist at the check above, so what is removed is the partial
        // copy.
        QFile::remove(hd);
        throw;
    }
}

static QString fichierDeTravail(const QString &base, const QString &travail) {
    if (!memeFichier(base, travail))
        return travail;
    // The work name is the database's own (an album called like the work file): a name that no
    // album database can have, beside it.
    const QFileInfo fi(base);
    // For example /a/x.mdb gives /a/.x.mdb.compactage.
    return fi.absoluteDir().filePath(u'.' + fi.fileName() + QStringLiteral(".compactage"));
}

namespace {

// The database's write lock, held by a connection of its own from before the copy is taken
// until the copy has replaced the file: another instance's write meanwhile waits for it (and
// then finds the file replaced: the layer writes it again on the new file, see Lien), instead
// of landing in the file the copy is about to replace, where it would be lost. A write that
// holds the lock for longer than the wait stops the compaction, the database untouched.
class VerrouEcriture {
public:
    explicit VerrouEcriture(const QString &hote) : db_(ouvrirConnexion(hote, false, false)) {
        // IMMEDIATE takes the write lock now; a plain BEGIN would wait for the first write.
        const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            // A constructor that throws does not run its destructor, so this guard closes the
            // connection, after echec has used it.
            std::unique_ptr<sqlite3, int (*)(sqlite3 *)> garde(db_, sqlite3_close_v2);
            echec(db_, rc, hote);
        }
    }
    // The lock is on the file that was replaced (its inode): let go once the copy has its name.
    ~VerrouEcriture() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db_);
    }
    // A copy would roll back and close the same handle twice.
    VerrouEcriture(const VerrouEcriture &) = delete;
    VerrouEcriture &operator=(const VerrouEcriture &) = delete;

private:
    sqlite3 *db_;
};

} // namespace

void compacter(const QString &chemin, const QString &travail) {
    const QString hs = fichiers::hote(chemin);
    refuserCdrom(hs);
    const QString ht = fichierDeTravail(hs, fichiers::hote(travail));
    refuserCdrom(ht);
    fermerTout(ht);
    QFile::remove(ht); // left by an interrupted compaction
    try {
        // Done before taking the lock: a write transaction still open on the shared connection
        // would keep verrou from getting it.
        fermerTout(hs);
        const VerrouEcriture verrou(hs);
        CompactDatabase(hs, ht);
        {
            // The block closes this checking connection before the file is synced and renamed.
            Lien verif(Lien::cleHote(ht));
            const ResultatBrut r = verif.executer(QStringLiteral("PRAGMA quick_check"));
            // A sound file gives the single row "ok"; otherwise the rows describe the problems. No
            // row at all also counts as a failure.
            if (r.lignes.isEmpty() || r.lignes[0][0].toString() != QLatin1String("ok"))
                throw Erreur(TypeErreur::BaseDeDonnees, QStringLiteral("compactage : ") + travail);
        }
        fermerTout(ht);
        // The copy is on the disk before it takes the database's name, and the new name is
        // on the disk before anyone relies on it.
        synchroniser(ht, false);
        if (crochetRenommage())
            crochetRenommage()();
        // A connection left on the old file would keep reading it once it is replaced.
        fermerTout(hs);
        renommer(ht, hs);
        synchroniser(QFileInfo(hs).absolutePath(), true);
    } catch (...) {
        fermerTout(ht);
        // Compared again before deleting, so that the clean-up cannot remove the database through
        // a second name.
        if (!memeFichier(hs, ht))
            QFile::remove(ht);
        throw;
    }
}

namespace {
int verifications = 0;
} // namespace

bool intacte(const QString &chemin, const QString &table) {
    // Counted before the file is looked at, so calls that end in an exception count too.
    ++verifications;
    const QString hote = fichiers::hote(chemin);
    if (!QFileInfo(hote).isFile())
        throw Erreur(TypeErreur::FichierIntrouvable, chemin);
    sqlite3 *brut = nullptr;
    const int ouverture =
        sqlite3_open_v2(QFile::encodeName(hote).constData(), &brut, SQLITE_OPEN_READONLY, nullptr);
    // SQLite may hand back a handle even when opening fails, so it is owned before the result is
    // tested.
    std::unique_ptr<sqlite3, int (*)(sqlite3 *)> db(brut, sqlite3_close_v2);
    if (ouverture != SQLITE_OK)
        throw Erreur(jet::interpreterErreur(ouverture, QString()), chemin);
    sqlite3_extended_result_codes(db.get(), 1);
    // The first row of each: the quick check's verdict, then whether the table is there.
    const auto premier = [&](const char *sql, const QString &valeur) {
        // Three outcomes: no value for a damaged file or one that is no database, the first column
        // of the first row (empty without a row), or an exception for other errors.
        sqlite3_stmt *brutSt = nullptr;
        int rc = sqlite3_prepare_v2(db.get(), sql, -1, &brutSt, nullptr);
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> st(brutSt, sqlite3_finalize);
        const QByteArray v = valeur.toUtf8();
        // A null valeur means the statement has no parameter to bind.
        if (rc == SQLITE_OK && !valeur.isNull())
            rc = sqlite3_bind_text(st.get(), 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        QString resultat;
        if (rc == SQLITE_OK && (rc = sqlite3_step(st.get())) == SQLITE_ROW)
            resultat =
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)));
        // Extended codes keep the basic code in their low byte: SQLITE_CORRUPT_INDEX is 779, and
        // 779 & 0xff is 11, SQLITE_CORRUPT.
        const int genre = rc & 0xff;
        if (genre == SQLITE_CORRUPT || genre == SQLITE_NOTADB)
            return std::optional<QString>();
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw Erreur(jet::interpreterErreur(rc, QString::fromUtf8(sqlite3_errmsg(db.get()))),
                         chemin);
        return std::optional<QString>(resultat);
    };
    // The argument 1 stops the check at the first problem, which is enough for a yes or no.
    const std::optional<QString> verdict = premier("PRAGMA quick_check(1)", QString());
    if (!verdict || *verdict != QLatin1String("ok"))
        return false;
    if (table.isEmpty())
        return true;
    const std::optional<QString> n = premier(
        "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
        table);
    // count(*) always gives a row, so a missing table reads as "0". Damage met during this second
    // query also gives false.
    return n && *n != QLatin1String("0");
}

void verifierBase(const QString &chemin) {
    if (!intacte(chemin))
        throw Erreur(TypeErreur::BaseDeDonnees,
                     chemin + QStringLiteral(" : la vérification de la base a échoué"));
}

void fermerTout(const QString &chemin) {
    // The path goes through the same mapping as in the Database constructor, so both reach the
    // same key; a host path is accepted as well.
    Lien::fermer(Lien::cleHote(fichiers::hote(chemin)));
}

int connexionsOuvertes() {
    return Lien::ouvertes();
}

namespace essai {
void avantRenommage(std::function<void()> crochet) {
    // An empty function removes the hook, since compacter tests it before calling.
    crochetRenommage() = std::move(crochet);
}
int verificationsEntieres() {
    return verifications;
}
} // namespace essai

} // namespace album::dao
