#pragma once
// The rows of a recordset (internal to the `dao` layer): a snapshot read at its first need, its
// values kept as SQLite stored them and converted only when a field is read.
//
// - Opening prepares the statement (an unknown table or column fails there) and reads nothing.
//   The rows are read in one pass when first needed, or by the connection before anything
//   changes the file's data through it (a write, a schema change, a rollback, a closing): either
//   way they are the rows of the opening.
// - A look-up on a snapshot not read yet, whose criteria are texts (or NULL) compared on text
//   columns, runs as SQL on the snapshot's own statement and gives the answer the scan of the
//   read rows would give; anything it cannot decide that way goes to the scan.

#include "platform/dao/dao.h"
#include "platform/dao/dao_connexion.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <sqlite3.h>

#include <QHash>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace album::dao {

// A table or column name between brackets, as Jet writes it (brackets inside dropped).
inline QString entreCrochets(const QString &nom) {
    return u'[' + QString(nom).remove(u'[').remove(u']') + u']';
}

// One stored value as read: an integer, a double, or text/blob bytes in the block.
struct Cellule {
    qint64 valeur = 0;         // the integer, the double's bits, or the bytes' offset
    qint64 taille = 0;         // bytes of a text or blob
    qint32 type = SQLITE_NULL; // or SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB
};

// Rows of values, one cell per column, their bytes in one block.
class Bloc {
public:
    // Appends `n` columns of the statement's current row, from column `premiere`; returns the
    // index of the first cell.
    int ajouter(sqlite3_stmt *st, int premiere, int n);
    // The value as SQLite gave it: qlonglong, double, QString, QByteArray or null.
    QVariant brut(int cellule) const;
    Cellule cellule(int i) const;
    const char *octets(const Cellule &c) const { return adresse(quint64(c.valeur)); }

private:
    // Each cell is 32 bits, its kind in the 2 low bits: a large result is a quarter of the
    // memory to fill (100,000 rows of 18 columns: 7 MB, not 29). The rest holds an integer of 30
    // bits, or the place in the bytes of a text whose size is written before it (1 byte below
    // 128), or the index in `larges_` of a value that does not fit: a 64-bit word, its kind in
    // the 3 low bits, then an integer of 61 bits, or the place in the bytes of a wider integer
    // or of a double, or of a text or blob with its size (24 bits), or of one with its size
    // written before it (8 bytes).
    enum Court : quint32 { Nul, Entier, Texte, Large };
    enum Sorte : quint64 {
        LargeNul,
        LargeEntier,
        EntierLong,
        Reel,
        LargeTexte,
        Binaire,
        TexteLong,
        BinaireLong
    };
    // The bytes `a` then `b` appended side by side; gives their place.
    quint64 ajouterOctets(const void *a, qsizetype na, const void *b = nullptr, qsizetype nb = 0);
    bool placesSous(quint64 limite) const;
    // A place: the piece's index, then the offset in it (20 bits).
    static constexpr int bitsMorceau = 20;
    static constexpr qsizetype tailleMorceau = qsizetype(1) << bitsMorceau;
    const char *adresse(quint64 place) const {
        return morceaux_.at(qsizetype(place >> bitsMorceau)).constData() +
               (place & (tailleMorceau - 1));
    }
    quint32 large(quint64 mot);
    Cellule lireLarge(quint64 mot) const;

    // Shared between copies until one of them changes (the viewer keeps a copy of its data
    // control's recordset as its result: 100,000 rows are not copied for it).
    QList<quint32> cellules_;
    QList<quint64> larges_;
    // The bytes of texts, blobs, doubles and wide integers, in pieces of 1 MB never moved once
    // written: a large result fills its memory once, without the copies of a growing block.
    QList<QByteArray> morceaux_;
};

class Instantane final : public LectureDifferee {
public:
    using Ligne = LigneInstantane;
    using Criteres = QList<std::pair<QString, QVariant>>;
    enum class Reponse { Trouvee, Absente, Indecise };

    // `sql` starts with the rowid column `__rowid__` when `avecRowid`. With `differer` false
    // the rows are read now.
    Instantane(std::shared_ptr<Lien> lien, const QString &sql, const QVariantList &valeurs,
               bool avecRowid, bool differer);
    // A copy holds the rows of `autre` (read first) and its own identity.
    Instantane(Instantane &autre);
    Instantane(const Instantane &) = delete;
    Instantane &operator=(const Instantane &) = delete;
    ~Instantane();

    // The statement's columns, the rowid column excluded.
    const QList<ColonneBrute> &colonnes() const { return colonnes_; }
    bool avecRowid() const { return avecRowid_; }
    bool lu() const { return !requete_; }
    // Reads the rows now if they are not (a failed reading throws here, at every use).
    void lire();
    // Number of rows, deleted ones included, and of deleted ones.
    int taille();
    int supprimees() const { return supprimees_; }
    // Read only: a copy sharing the rows (the viewer's result) never copies them for a read.
    const Ligne &ligne(int position) const { return lignes_.at(position); }
    // Position of the row with that rowid, -1 if none.
    int position(qint64 rowid);
    // Value of a column of a row as SQLite stored it.
    QVariant brut(const Ligne &l, int colonne) const;
    // The first row from `depuis` (not deleted) whose columns `index` equal the criteria's
    // values as Jet compares them (fields of types `types`); -1 if none. Reads the rows.
    int chercher(const QList<int> &index, const QList<int> &types, const Criteres &criteres,
                 int depuis);

    void supprimer(int position);
    // Appends (position < 0) or replaces the row `rowid` of `table` as it is stored now, its
    // columns `colonnes` (names in brackets, joined); throws EnregistrementSupprime when gone.
    void relire(const QString &table, const QString &colonnes, qint64 rowid, int position);

    // Whether a row can be added through this snapshot not read yet without reading it: a whole
    // table's snapshot, in rowid order, holding rows (an empty one is read: it costs nothing).
    bool ajoutDifferable();
    // Runs `ecrire`, the insert of a row through this snapshot's recordset, without reading the
    // rows first; the row of the rowid it gives is read with the others, after them.
    qint64 ajouterSansLire(const std::function<qint64()> &ecrire);

    // FindFirst on a snapshot not read yet: the row found is `trouvee` (its position is known
    // once the rows are read). `index` are the criteria's columns, `types` the fields' types.
    Reponse chercherSql(const QList<int> &index, const QList<int> &types, const Criteres &criteres,
                        bool ordreRowid, Ligne &trouvee);

    // A process-wide number naming this snapshot in its bookmarks.
    quint64 identite() const { return identite_; }

    void lireAvantChangement() noexcept override;

private:
    void remplir();

    std::shared_ptr<Lien> lien_;
    QString sql_;
    QVariantList valeurs_;
    bool avecRowid_ = false;
    Requete requete_; // while not read
    std::optional<Erreur> echec_;
    QList<ColonneBrute> colonnes_;
    Bloc bloc_;
    QList<Ligne> lignes_;
    // Rows added through ajouterSansLire, not read yet: rowid -> order of adding.
    QHash<qint64, int> ajoutees_;
    int vide_ = -1; // whether the table was empty at the first such adding (-1: not asked)
    int supprimees_ = 0;
    quint64 identite_ = 0;
};

} // namespace album::dao
