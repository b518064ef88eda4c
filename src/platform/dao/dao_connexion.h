#pragma once
// The sqlite3 side of the `dao` layer (internal): the registry of connections, one per database
// file, and the running of one statement into plain values. What the answers mean to Jet is
// dao_jet's business.

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace album {
class Erreur;
}

namespace album::dao {

// One result column as SQLite describes it.
struct ColonneBrute {
    QString nom;     // as the statement names it
    QString declare; // declared type of the source column, empty for an expression
    QString table;   // source table, empty for an expression
    QString origine; // source column name
};

struct ResultatBrut {
    QList<ColonneBrute> colonnes;
    QList<QVariantList> lignes; // qlonglong, double, QString, QByteArray or null
    int changees = 0;
    qint64 dernierRowid = 0;
};

// A reading put off to its first need (a recordset not read yet). The connection runs each one
// before anything changes the file's data through it (a write, a schema change, a rollback, its
// closing), so that every recordset still reads the rows of its opening.
class LectureDifferee {
public:
    // Reads now; a failure is kept for the reader's next use, never thrown to the writer.
    virtual void lireAvantChangement() noexcept = 0;

protected:
    ~LectureDifferee() = default;
};

// A statement prepared on a connection with its values bound; finalized with the object.
class Requete {
public:
    Requete();
    explicit Requete(sqlite3_stmt *st);
    sqlite3_stmt *st() const { return st_.get(); }
    explicit operator bool() const { return bool(st_); }
    bool lectureSeule() const;
    QList<ColonneBrute> colonnes() const;
    // Steps to the next row: false at the end; a failure throws its Erreur.
    bool suivante();

private:
    struct Finaliser {
        void operator()(sqlite3_stmt *st) const;
    };
    std::unique_ptr<sqlite3_stmt, Finaliser> st_;
};

// A statement prepared once and run again and again with other values (dao::Commande, a
// recordset's Update). The connection knows it: its closing finalizes the statement (nothing
// kept keeps the file open), and the next run prepares it again.
struct Preparee {
    Preparee() = default;
    ~Preparee();
    Preparee(const Preparee &) = delete;
    Preparee &operator=(const Preparee &) = delete;
    Requete requete;
    quint64 epoque = 0;
    QString cle; // the connection's, once prepared
};

// What a write did: the rows it changed, the rowid of the last row added on the connection.
struct Ecriture {
    int changees = 0;
    qint64 dernierRowid = 0;
};

struct Entree;

// A user of the connection to one file (host path). The connection opens at the first use and
// closes when its last user goes, or at `fermer(cle)`; the next use opens it again.
class Lien {
public:
    explicit Lien(const QString &cle);
    ~Lien();
    Lien(const Lien &) = delete;
    Lien &operator=(const Lien &) = delete;

    const QString &cle() const { return cle_; }
    bool lectureSeule();
    // On a cdrom unit: read-only, and every write fails with AccesChemin (75).
    bool cdrom();
    // Runs one statement with bound values. Throws Erreur (kind from jet::interpreterErreur).
    // `taillesVues`: the caller checked the texts' sizes already (a recordset's Update).
    ResultatBrut executer(const QString &sql, const QVariantList &valeurs = {},
                          bool taillesVues = false);
    // Prepares `sql` into `p` (no schema change, no rollback: BaseDeDonnees).
    void preparer(Preparee &p, const QString &sql);
    // Runs the prepared statement `sql` of `p` with these values, with the checks of `executer`
    // (no schema change: BaseDeDonnees); the statement is reset after, so nothing is left
    // running. `p` is prepared at its first run, or again after a closing. `taillesVues`: the
    // values were made by a recordset's Update (jet::ecrire: sizes checked, NULL an invalid
    // QVariant).
    Ecriture executer(Preparee &p, const QString &sql, const QVariantList &valeurs,
                      bool taillesVues = false);
    // Reads the one row `sql` gives for the rowid bound to its `?` (a statement the connection
    // keeps prepared): `lire` takes it. No row: EnregistrementSupprime.
    void lireLigne(const QString &sql, qint64 rowid,
                   const std::function<void(sqlite3_stmt *)> &lire);
    // Prepares a statement and binds its values without running it (nothing is checked for a
    // write: the caller reads with it, or runs it through `executer`).
    Requete preparer(const QString &sql, const QVariantList &valeurs = {});

    // Readings put off on this connection (see LectureDifferee); `oublier` when read or gone.
    void differer(LectureDifferee *lecture);
    void oublier(LectureDifferee *lecture);

    // Transactions as nested savepoints on the connection. `niveau` is the depth now open (0
    // after anything ended them, a closing included); `epoque` changes with every opening of
    // the connection, so that a guard can tell its transaction was ended by a close.
    void commencer();
    void valider();
    void annuler();
    int niveau();
    quint64 epoque();

    // Registry key of a host path.
    static QString cleHote(const QString &hote);
    static void fermer(const QString &cle);
    static int ouvertes();

private:
    sqlite3 *db();
    ResultatBrut executerUneFois(const QString &sql, const QVariantList &valeurs, bool taillesVues);
    Ecriture executerUneFois(Preparee &p, const QString &sql, const QVariantList &valeurs,
                             bool taillesVues);
    bool aReprendre(const Erreur &e);
    QString cle_;
    Entree *entree_; // its file's, in the registry
};

// Opens a new connection with the Jet collation and LIKE installed (files this layer creates).
sqlite3 *ouvrirConnexion(const QString &hote, bool lectureSeule, bool creer);
// Throws the Erreur matching the connection's last failure.
[[noreturn]] void echec(sqlite3 *db, int code, const QString &contexte);

} // namespace album::dao
