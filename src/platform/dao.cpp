/*
 * Gives databases, recordsets, table definitions and transactions in the DAO manner over SQLite. A
 * Database holds a shared Lien to its file and passes a share to the objects opened from it, so
 * they outlive its Close. OpenRecordset copies the whole result into memory: moves and searches
 * then run no SQL, while Update and Delete write one row by its rowid and bring the copy in line.
 * Data ties a database name and a source to one current recordset. The functions at the end create
 * or compact a file under a work name, sync it, close the connections on the real name and rename
 * over it.
 */
#include "platform/dao.h"
#include "platform/dao_connexion.h"
#include "platform/fichiers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace album::dao {

namespace {

// Brackets inside the name are dropped, since a `]` would end the quoted identifier early: `a]b`
// becomes `[ab]`.
QString entreCrochets(const QString &nom) {
    return u'[' + QString(nom).remove(u'[').remove(u']') + u']';
}

Field champDe(const QString &nom, const QString &declare, bool cle) {
    const jet::TypeChamp t = jet::interpreterType(declare);
    return Field{nom, t.type, t.taille, cle};
}

// One hook for the whole process, empty until essai::avantRenommage sets it; compacter runs it
// just before its rename.
std::function<void()> &crochetRenommage() {
    static std::function<void()> c;
    return c;
}

// Takes the error number as an argument so that callers can save errno before another call changes
// it. Codes not listed here stay AccesChemin.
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
    // Read access is enough for fsync, and a folder cannot be opened for writing at all.
    const int fd = ::open(QFile::encodeName(chemin).constData(),
                          O_RDONLY | O_CLOEXEC | (dossier ? O_DIRECTORY : 0));
    if (fd < 0)
        echecSysteme(errno, chemin);
    const int rc = ::fsync(fd);
    // Saved now, because close may overwrite errno.
    const int err = errno;
    ::close(fd);
    // Some file systems answer EINVAL when asked to sync a folder; that is accepted for a folder,
    // but stays an error for a file.
    if (rc != 0 && !(dossier && err == EINVAL))
        echecSysteme(err, chemin);
}

// Two host paths naming one file (a name in another case resolved to it, a link).
bool memeFichier(const QString &a, const QString &b) {
    // The keys are compared first because that also works for a file that does not exist yet,
    // where stat fails. Otherwise the same device and inode mean the same file.
    if (Lien::cleHote(a) == Lien::cleHote(b))
        return true;
    struct stat sa {}, sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// Nothing is written on a cdrom unit (AccesChemin, 75), whatever the mount allows.
void refuserCdrom(const QString &hote) {
    fichiers::verifierEcriture(hote);
}

void renommer(const QString &de, const QString &vers) {
    // rename replaces an existing target in one step, so the name leads to the old file or the new
    // one, not to a mixture. Both names must be on one file system, else the call fails and
    // AccesChemin is thrown.
    if (std::rename(QFile::encodeName(de).constData(), QFile::encodeName(vers).constData()) != 0)
        echecSysteme(errno, vers);
}

} // namespace

// ---- TableDef ----

const Field &TableDef::field(const QString &nom) const {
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
    // The size kept is the one read back from the SQL declaration, not the argument. Only the
    // first word is interpreted, so anything after a space in the declaration is left out. The
    // table itself does not change until Append.
    const jet::TypeChamp t =
        jet::interpreterType(jet::declaration(type, taille).section(u' ', 0, 0));
    return Field{nom, type, t.taille, false};
}

void TableDef::Append(const Field &champ) {
    if (!lien_)
        throw Erreur(TypeErreur::BaseDeDonnees, QStringLiteral("table sans base : ") + Name);
    // The column is added in the database first: if that throws, Fields still matches the real
    // table. Only this TableDef learns of the new column, copies made earlier do not.
    lien_->executer(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                        .arg(entreCrochets(Name), entreCrochets(champ.Name),
                             jet::declaration(champ.Type, champ.Size)));
    Fields.append(champ);
}

// ---- Recordset ----

Recordset::Recordset() = default;

// Deleted rows stay in lignes_ with a mark, so the indexes of the others do not shift. A position
// is usable only when it is in range and unmarked.
bool Recordset::valide(int position) const {
    return position >= 0 && position < lignes_.size() && !lignes_[position].supprimee;
}

// With no live row left, Bof and Eof are both true, wherever position_ stands.
bool Recordset::Bof() const {
    return RecordCount() == 0 || position_ < 0;
}
bool Recordset::Eof() const {
    return RecordCount() == 0 || position_ >= lignes_.size();
}
int Recordset::RecordCount() const {
    return int(lignes_.size()) - supprimees_;
}

void Recordset::MoveFirst() {
    if (RecordCount() == 0)
        throw Erreur(TypeErreur::PasEnregistrementCourant, QStringLiteral("MoveFirst"));
    position_ = 0;
    // Needs no upper bound: RecordCount above zero guarantees an unmarked row.
    while (!valide(position_))
        ++position_;
    noMatch_ = false;
    // Moving drops a pending AddNew or Edit without writing it; the other moves do the same.
    mode_ = Mode::Aucun;
}

void Recordset::MoveLast() {
    if (RecordCount() == 0)
        throw Erreur(TypeErreur::PasEnregistrementCourant, QStringLiteral("MoveLast"));
    position_ = int(lignes_.size()) - 1;
    while (!valide(position_))
        --position_;
    noMatch_ = false;
    mode_ = Mode::Aucun;
}

void Recordset::MoveNext() {
    if (Eof())
        throw Erreur(TypeErreur::PasEnregistrementCourant, QStringLiteral("MoveNext"));
    // Skips deleted rows and may stop one past the end, which is Eof and not yet an error. With
    // three rows and the middle one deleted, position_ goes 0, 2, 3; a further call throws.
    do
        ++position_;
    while (position_ < lignes_.size() && !valide(position_));
    noMatch_ = false;
    mode_ = Mode::Aucun;
}

void Recordset::MovePrevious() {
    if (Bof())
        throw Erreur(TypeErreur::PasEnregistrementCourant, QStringLiteral("MovePrevious"));
    // Mirror of MoveNext: from Eof it lands on the last live row, and before the first live row it
    // stops at -1, which is Bof.
    do
        --position_;
    while (position_ >= 0 && !valide(position_));
    noMatch_ = false;
    mode_ = Mode::Aucun;
}

int Recordset::AbsolutePosition() const {
    if (noMatch_ || !valide(position_))
        return -1;
    if (supprimees_ == 0)
        return position_;
    // The position is counted among live rows only: with row 1 deleted, position_ 3 gives 2.
    int n = 0;
    for (int i = 0; i < position_; ++i)
        n += lignes_[i].supprimee ? 0 : 1;
    return n;
}

void Recordset::setAbsolutePosition(int position) {
    if (position < 0 || position >= RecordCount())
        throw Erreur(TypeErreur::PasEnregistrementCourant,
                     QStringLiteral("AbsolutePosition %1").arg(position));
    int i = position;
    // The inverse of AbsolutePosition. `position` goes down only on live rows, since `&&` skips
    // the decrement on deleted ones: asked for 2 with row 1 deleted, the loop passes 0, 1 and 2
    // and stops at 3. The range check above guarantees that it ends.
    if (supprimees_ != 0)
        for (i = 0;; ++i)
            if (!lignes_[i].supprimee && position-- == 0)
                break;
    position_ = i;
    noMatch_ = false;
    mode_ = Mode::Aucun;
}

int Recordset::indexChamp(const QString &nom) const {
    for (int i = 0; i < champs_.size(); ++i)
        if (champs_[i].Name.compare(nom, Qt::CaseInsensitive) == 0)
            return i;
    throw Erreur(TypeErreur::ElementIntrouvable, nom);
}

const Field &Recordset::field(const QString &nom) const {
    return champs_[indexChamp(nom)];
}

void Recordset::chercher(const Criteres &criteres, int depuis) {
    // Names are resolved before the scan, so an unknown field throws with the position and any
    // pending edit untouched, and the loop compares by index.
    QList<int> index;
    for (const auto &c : criteres)
        index.append(indexChamp(c.first));
    mode_ = Mode::Aucun;
    for (int p = qMax(depuis, 0); p < lignes_.size(); ++p) {
        if (lignes_[p].supprimee)
            continue;
        // All criteria must hold; an empty list therefore matches the first live row.
        bool tout = true;
        for (int k = 0; k < index.size() && tout; ++k)
            tout = jet::egal(lignes_[p].valeurs[index[k]], criteres[k].second);
        if (tout) {
            position_ = p;
            noMatch_ = false;
            return;
        }
    }
    // position_ stays where it was, but there is no current row until a move or a successful
    // search clears the flag.
    noMatch_ = true;
}

void Recordset::FindFirst(const Criteres &criteres) {
    chercher(criteres, 0);
}
void Recordset::FindNext(const Criteres &criteres) {
    // Starts after the current row, so repeated calls walk through the matches; from before the
    // first row the search starts at 0.
    chercher(criteres, position_ + 1);
}

const Recordset::Ligne &Recordset::courante() const {
    if (noMatch_ || !valide(position_))
        throw Erreur(TypeErreur::PasEnregistrementCourant);
    return lignes_[position_];
}

QVariant Recordset::Fields(const QString &nom) const {
    return Fields(indexChamp(nom));
}

QVariant Recordset::Fields(int index) const {
    if (index < 0 || index >= champs_.size())
        throw Erreur(TypeErreur::ElementIntrouvable, QString::number(index));
    // While an AddNew or Edit is pending, reads come from the buffer and show values set but not
    // yet saved.
    if (mode_ != Mode::Aucun)
        return tampon_[index];
    return courante().valeurs[index];
}

void Recordset::exigerModifiable() const {
    // OpenRecordset leaves table_ empty when the rows cannot be traced back to one table, and then
    // there is nowhere to write.
    if (table_.isEmpty())
        throw Erreur(TypeErreur::BaseDeDonnees, QStringLiteral("recordset non modifiable"));
}

void Recordset::setValue(const QString &nom, const QVariant &valeur) {
    const int i = indexChamp(nom);
    if (mode_ == Mode::Aucun)
        throw Erreur(TypeErreur::BaseDeDonnees, QStringLiteral("AddNew ou Edit attendu : ") + nom);
    tampon_[i] = valeur;
    // Marks the column for Update; a column set to the value it already had is written too.
    modifies_[i] = true;
}

void Recordset::AddNew() {
    exigerModifiable();
    mode_ = Mode::Ajout;
    // All values start null and unmarked. Update leaves unmarked columns out of the INSERT, so
    // SQLite fills in the counter and the defaults. The current row does not move.
    tampon_ = QVariantList(champs_.size());
    modifies_ = QList<bool>(champs_.size(), false);
}

void Recordset::Edit() {
    exigerModifiable();
    // Read before mode_ changes: without a current row this throws and no edit is started.
    tampon_ = courante().valeurs;
    modifies_ = QList<bool>(champs_.size(), false);
    mode_ = Mode::Modification;
}

void Recordset::CancelUpdate() {
    mode_ = Mode::Aucun;
}

void Recordset::Update() {
    if (mode_ == Mode::Aucun)
        throw Erreur(TypeErreur::BaseDeDonnees, QStringLiteral("Update sans AddNew ni Edit"));
    // Every value is converted and checked before anything is written.
    QStringList colonnes;
    // Values and column names are appended together, so the nth placeholder in the SQL gets the
    // nth value. A conversion that throws here leaves the mode and the buffer as they were, so the
    // caller can correct the value or call CancelUpdate.
    QVariantList valeurs;
    for (int i = 0; i < champs_.size(); ++i) {
        if (!modifies_[i])
            continue;
        const jet::TypeChamp t{champs_[i].Type, champs_[i].Size};
        valeurs.append(jet::ecrire(tampon_[i], t, champs_[i].Name));
        colonnes.append(entreCrochets(champs_[i].Name));
    }
    qint64 rowid = 0;
    if (mode_ == Mode::Ajout) {
        // With A and B set this gives `INSERT INTO [T] ([A],[B]) VALUES (?,?)`. With nothing set,
        // SQLite refuses an empty column list, hence DEFAULT VALUES.
        const QString sql =
            colonnes.isEmpty()
                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(entreCrochets(table_))
                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(entreCrochets(table_), colonnes.join(u','),
                           QStringList(colonnes.size(), QStringLiteral("?")).join(u','));
        rowid = lien_->executer(sql, valeurs).dernierRowid;
    } else {
        rowid = courante().rowid;
        if (!colonnes.isEmpty()) {
            // The rowid goes last, to match the final placeholder: `UPDATE [T] SET [A]=?,[B]=?
            // WHERE _rowid_=?`. An Edit that set nothing skips the write, but the row is still
            // read again below.
            valeurs.append(rowid);
            const int n =
                lien_->executer(QStringLiteral("UPDATE %1 SET %2=? WHERE _rowid_=?")
                                    .arg(entreCrochets(table_), colonnes.join(QStringLiteral("=?,"))),
                                valeurs)
                    .changees;
            // No row changed means that the rowid is gone from the table.
            if (n == 0)
                throw Erreur(TypeErreur::EnregistrementSupprime, table_);
        }
    }
    // The row as stored (counter, defaults, conversions).
    QStringList tous;
    for (const Field &f : champs_)
        tous.append(entreCrochets(f.Name));
    const ResultatBrut r = lien_->executer(QStringLiteral("SELECT %1 FROM %2 WHERE _rowid_=?")
                                               .arg(tous.join(u','), entreCrochets(table_)),
                                           {rowid});
    // Deleted elsewhere (another recordset, Execute) since this snapshot was taken.
    if (r.lignes.isEmpty())
        throw Erreur(TypeErreur::EnregistrementSupprime, table_);
    Ligne ligne{rowid, {}, false};
    for (int i = 0; i < champs_.size(); ++i)
        ligne.valeurs.append(r.lignes.isEmpty() ? QVariant()
                                                : jet::lire(r.lignes[0][i], champs_[i].Type));
    if (mode_ == Mode::Ajout) {
        // Taken before the append: at Eof of three rows position_ is 3, which would become the new
        // row. Moving it to 4 keeps the recordset at Eof; elsewhere the current row stays current.
        const bool auBout = position_ >= lignes_.size();
        lignes_.append(ligne);
        if (auBout)
            position_ = int(lignes_.size());
    } else
        lignes_[position_] = ligne;
    mode_ = Mode::Aucun;
}

void Recordset::Delete() {
    exigerModifiable();
    const Ligne &l = courante();
    const int n =
        lien_
            ->executer(QStringLiteral("DELETE FROM %1 WHERE _rowid_=?").arg(entreCrochets(table_)),
                       {l.rowid})
            .changees;
    if (n == 0)
        throw Erreur(TypeErreur::EnregistrementSupprime, table_);
    // The row is marked, not removed, and position_ stays on it: reading a field now throws until
    // the caller moves, and MoveNext goes to the next live row.
    lignes_[position_].supprimee = true;
    ++supprimees_;
    mode_ = Mode::Aucun;
}

void Recordset::Close() {
    lignes_.clear();
    champs_.clear();
    supprimees_ = 0;
    position_ = 0;
    lien_.reset();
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

// Calls that need the connection come through here, so use after Close gives an Erreur and not a
// null dereference.
Lien &Database::lien() const {
    if (!lien_)
        throw Erreur(TypeErreur::BaseDeDonnees, QStringLiteral("base fermée : ") + nom_);
    return *lien_;
}

bool Database::lectureSeule() const {
    return lien().lectureSeule();
}

void Database::Execute(const QString &sql, const QVariantList &valeurs) {
    // The count of changed rows is kept for the caller; if the statement throws, the previous
    // count remains.
    affectees_ = lien().executer(jet::traduire(sql), valeurs).changees;
}

Recordset Database::OpenRecordset(const QString &source, const QVariantList &valeurs) {
    static const QRegularExpression nomTable(QStringLiteral(R"(^\s*\[?([\w ]+?)\]?\s*$)"));
    const auto m = nomTable.match(source);
    // The pattern alone would also accept `SELECT 1`, which is made of word characters and a
    // blank; the test for a space sends such text down the SQL path.
    const bool table = m.hasMatch() && !source.trimmed().contains(u' ');
    QString sql;
    ResultatBrut r;
    bool avecRowid = false;
    if (table) {
        // The rowid comes first, where the code below expects it, and gives the rows a fixed
        // order.
        sql = QStringLiteral("SELECT _rowid_ AS __rowid__, * FROM %1 ORDER BY _rowid_")
                  .arg(entreCrochets(m.captured(1)));
        r = lien().executer(sql, valeurs);
        avecRowid = true;
    } else {
        const QString traduit = jet::traduire(source);
        // Tries the query with the rowid added, so that its rows can be edited. If that fails, the
        // plain query runs, and a real mistake in the SQL is thrown from there.
        const QString modifiable = jet::avecRowid(traduit);
        if (!modifiable.isEmpty()) {
            try {
                r = lien().executer(modifiable, valeurs);
                avecRowid = true;
            } catch (const Erreur &) {
                // Not one table after all (an ambiguous rowid): read it as it is.
            }
        }
        if (!avecRowid)
            r = lien().executer(traduit, valeurs);
    }

    Recordset rs;
    rs.lien_ = lien_;
    // Skips the added rowid column, which is not shown as a field.
    const int premier = avecRowid ? 1 : 0;
    QString tableSource;
    bool uneTable = avecRowid;
    for (int i = premier; i < r.colonnes.size(); ++i) {
        const ColonneBrute &c = r.colonnes[i];
        rs.champs_.append(champDe(c.nom, c.declare, false));
        // Update writes under the names of the recordset, so each column must come from the same
        // table and keep its own name. `SELECT Nom AS N` has origin Nom but name N, which makes
        // the recordset read only; so does a computed column, which has no table.
        if (c.table.isEmpty() || c.origine.compare(c.nom, Qt::CaseInsensitive) != 0 ||
            (!tableSource.isEmpty() && c.table != tableSource))
            uneTable = false;
        tableSource = c.table;
    }
    if (uneTable)
        rs.table_ = tableSource.isEmpty() && table ? m.captured(1) : tableSource;
    rs.lignes_.reserve(r.lignes.size());
    for (const QVariantList &brute : std::as_const(r.lignes)) {
        Recordset::Ligne l;
        // Zero is only a filler for rows that cannot be edited: Edit and Delete stop at
        // exigerModifiable before using it.
        l.rowid = avecRowid ? brute[0].toLongLong() : 0;
        l.valeurs.reserve(rs.champs_.size());
        for (int i = 0; i < rs.champs_.size(); ++i)
            l.valeurs.append(jet::lire(brute[i + premier], rs.champs_[i].Type));
        rs.lignes_.append(std::move(l));
    }
    return rs;
}

QList<TableDef> Database::TableDefs() const {
    // `_` is a wildcard in LIKE, so it is escaped: otherwise a table called `sqliteurs` would be
    // hidden along with SQLite's own `sqlite_` tables.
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
            // `pk` is the column's place in the primary key, 0 when it is not part of it. Only an
            // INTEGER key column is marked; a text key is not.
            const bool cle = c[2].toInt() > 0 && c[1].toString().compare(QLatin1String("INTEGER"),
                                                                         Qt::CaseInsensitive) == 0;
            t.Fields.append(champDe(c[0].toString(), c[1].toString(), cle));
        }
        tables.append(t);
    }
    return tables;
}

TableDef Database::TableDefs(const QString &nom) const {
    // Reads the schema again on each call, so it sees tables made since; the result is a copy.
    for (const TableDef &t : TableDefs())
        if (jet::comparer(t.Name, nom) == 0)
            return t;
    throw Erreur(TypeErreur::ElementIntrouvable, nom);
}

void Database::Close() {
    // Gives up only this object's share: recordsets, table definitions and transactions opened
    // from it keep theirs.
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
    // On a closed database lien() throws here, before the null lien_ is used. The level is read
    // after the start, so it is this transaction's own; the epoch tells later whether the
    // connection was closed in between.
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
        // Undoes levels left open inside this one, then its own, and stops before the outer ones:
        // started at level 2 with 3 still open, it cancels 3 and 2 and leaves 1.
        while (lien_->niveau() >= niveau_)
            lien_->annuler();
    } catch (const std::exception &e) {
        // Logged, not thrown: an exception leaving a destructor would end the program.
        qWarning("dao: annulation impossible : %s", e.what());
    }
}

void Transaction::CommitTrans() {
    if (fini_)
        throw Erreur(TypeErreur::BaseDeDonnees, QStringLiteral("transaction déjà terminée"));
    // Only the innermost open level can be committed. Another level means that one inside is still
    // open or that this one was already ended through the Database.
    if (lien_->epoque() != epoque_ || lien_->niveau() != niveau_)
        throw Erreur(TypeErreur::BaseDeDonnees, QStringLiteral("transaction perdue"));
    lien_->valider();
    // Set only once the commit has succeeded; after a failure the destructor still rolls back.
    fini_ = true;
}

// ---- Data ----

void Data::setRecordSource(const QString &sql, const QVariantList &valeurs) {
    RecordSource = sql;
    sourceLiee_ = sql;
    valeurs_ = valeurs;
}

QVariantList Data::valeursSource() const {
    // The values belong to the text they were given with. Once RecordSource is assigned directly
    // to another text, they are no longer passed.
    return RecordSource == sourceLiee_ ? valeurs_ : QVariantList();
}

void Data::Refresh() {
    // The database is reopened only when its name changed. nomOuvert_ is set after the opening, so
    // a failed opening is tried again on the next call.
    if (!db_ || nomOuvert_ != DatabaseName) {
        rs_.reset();
        db_ = std::make_unique<dao::Database>(DatabaseName);
        nomOuvert_ = DatabaseName;
    }
    if (RecordSource.trimmed().isEmpty()) {
        rs_.reset();
        return;
    }
    // The new recordset is built before the old one is released, so a query that throws leaves the
    // old one in place. On success, references obtained earlier from Recordset() become invalid.
    rs_ = std::make_unique<dao::Recordset>(db_->OpenRecordset(RecordSource, valeursSource()));
}

Recordset &Data::Recordset() {
    if (!rs_)
        throw Erreur(TypeErreur::PasEnregistrementCourant, QStringLiteral("aucune source"));
    return *rs_;
}

Database &Data::Database() {
    if (!db_ || nomOuvert_ != DatabaseName) {
        // The recordset belongs to the previous database, so it goes too; this call does not run
        // the source, Refresh does.
        rs_.reset();
        db_ = std::make_unique<dao::Database>(DatabaseName);
        nomOuvert_ = DatabaseName;
    }
    return *db_;
}

void Data::Close() {
    rs_.reset();
    db_.reset();
    // DatabaseName and RecordSource are kept, so a later Refresh opens everything again.
    nomOuvert_.clear();
}

// ---- Files ----

void creerBase(const QString &chemin, const QString &script) {
    const QString hote = fichiers::hote(chemin);
    refuserCdrom(hote);
    // Built beside the target and renamed when complete, so the final name does not show a half
    // made database. A database already there is replaced.
    const QString travail = hote + QStringLiteral(".creation");
    QFile::remove(travail);
    sqlite3 *db = nullptr;
    try {
        db = ouvrirConnexion(travail, false, true);
        // One transaction for the whole script, which must therefore not begin its own. The line
        // break before COMMIT keeps a closing `--` comment in the script from swallowing it.
        const QByteArray s =
            (QStringLiteral("BEGIN;\n") + script + QStringLiteral("\nCOMMIT;")).toUtf8();
        const int rc = sqlite3_exec(db, s.constData(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            echec(db, rc, chemin);
        sqlite3_close_v2(db);
        // Keeps the catch below from closing the connection a second time if a later step throws.
        db = nullptr;
        fermerTout(hote);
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
    // Tested outside the try, so that refusing an existing destination does not reach the cleanup
    // that deletes it.
    if (QFileInfo::exists(hd) || memeFichier(hs, hd))
        throw Erreur(TypeErreur::FichierExiste, destination);
    fermerTout(hs);
    Lien lien(Lien::cleHote(hs));
    try {
        lien.executer(QStringLiteral("VACUUM INTO ?"), {hd});
    } catch (...) {
        // Whatever is there now was made by this call, since the name was free before.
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
    // For a base `compact.db` whose work name is the same file, this gives
    // `.compact.db.compactage` in the same folder, so the rename stays on one file system.
    return fi.absoluteDir().filePath(u'.' + fi.fileName() + QStringLiteral(".compactage"));
}

void compacter(const QString &chemin, const QString &travail) {
    const QString hs = fichiers::hote(chemin);
    refuserCdrom(hs);
    const QString ht = fichierDeTravail(hs, fichiers::hote(travail));
    refuserCdrom(ht);
    // Connections to the work name are closed before the file goes. It must be gone, since
    // CompactDatabase refuses an existing destination.
    fermerTout(ht);
    QFile::remove(ht); // left by an interrupted compaction
    try {
        CompactDatabase(hs, ht);
        {
            // In its own block, so that this connection is released before the rename. quick_check
            // answers with the single row `ok` when it finds nothing wrong; anything else leaves
            // the original in place.
            Lien verif(Lien::cleHote(ht));
            const ResultatBrut r = verif.executer(QStringLiteral("PRAGMA quick_check"));
            if (r.lignes.isEmpty() || r.lignes[0][0].toString() != QLatin1String("ok"))
                throw Erreur(TypeErreur::BaseDeDonnees, QStringLiteral("compactage : ") + travail);
        }
        fermerTout(ht);
        // The copy is on the disk before it takes the database's name, and the new name is
        // on the disk before anyone relies on it.
        synchroniser(ht, false);
        // At this point the copy is complete and the original untouched, so a hook that throws
        // shows what an interruption here leaves behind.
        if (crochetRenommage())
            crochetRenommage()();
        // A connection left on the old file would keep reading it once it is replaced.
        fermerTout(hs);
        renommer(ht, hs);
        synchroniser(QFileInfo(hs).absolutePath(), true);
    } catch (...) {
        fermerTout(ht);
        // If both names lead to one file, removing the work file would delete the database itself.
        if (!memeFichier(hs, ht))
            QFile::remove(ht);
        throw;
    }
}

void fermerTout(const QString &chemin) {
    // Builds the key the same way as the Database constructor, so both reach the same connections.
    Lien::fermer(Lien::cleHote(fichiers::hote(chemin)));
}

int connexionsOuvertes() {
    return Lien::ouvertes();
}

namespace essai {
void avantRenommage(std::function<void()> crochet) {
    // An empty function switches the hook off again, as compacter tests it before the call.
    crochetRenommage() = std::move(crochet);
}
} // namespace essai

} // namespace album::dao
