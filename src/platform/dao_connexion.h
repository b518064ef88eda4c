#pragma once
// The sqlite3 side of the `dao` layer (internal): the registry of connections, one per database
// file, and the running of one statement into plain values. What the answers mean to Jet is
// dao_jet's business.

#include <QList>
#include <QString>
#include <QVariant>

struct sqlite3;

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
    ResultatBrut executer(const QString &sql, const QVariantList &valeurs = {});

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
    QString cle_;
};

// Opens a new connection with the Jet collation and LIKE installed (files this layer creates).
sqlite3 *ouvrirConnexion(const QString &hote, bool lectureSeule, bool creer);
// Throws the Erreur matching the connection's last failure.
[[noreturn]] void echec(sqlite3 *db, int code, const QString &contexte);

} // namespace album::dao
