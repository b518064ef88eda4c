#include "platform/dao/dao_instantane.h"
#include "platform/dao/dao.h"

#include <algorithm>
#include <cstring>

namespace album::dao {

namespace {

bool &rapide() {
    static bool oui = true;
    return oui;
}

int &reponses() {
    static int n = 0;
    return n;
}

quint64 prochaineIdentite() {
    static quint64 n = 0;
    return ++n;
}

QString nomSql(const QString &nom) {
    return u'"' + QString(nom).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// SQLite's column affinity of a declared type is TEXT: values are stored as text, NULL or blob,
// never as numbers, so `=` with a bound text compares texts with the column's collation.
bool affiniteTexte(const QString &declare) {
    const QString t = declare.toUpper();
    if (t.contains(QLatin1String("INT")))
        return false;
    return t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) ||
           t.contains(QLatin1String("TEXT"));
}

bool champTexte(int type) {
    return type == dbText || type == dbMemo;
}

// A look-up value that SQL and the scan see alike: NULL, or a text that survives UTF-8.
bool valeurSimple(const QVariant &v, QByteArray &utf8) {
    if (v.isNull() || !v.isValid())
        return true;
    if (v.typeId() != QMetaType::QString)
        return false;
    utf8 = v.toString().toUtf8();
    return QString::fromUtf8(utf8) == v.toString();
}

} // namespace

// ---- Bloc ----

namespace {

constexpr int bitsCourt = 2;
// Offsets and places in a 32-bit cell: below 2^30; integers from -2^29 to 2^29 - 1.
constexpr quint32 placeMax = quint32(1) << (32 - bitsCourt);
constexpr qint64 entierCourtMax = qint64(1) << (31 - bitsCourt);
constexpr int bitsSorte = 3;
constexpr int bitsTaille = 24;
constexpr quint64 masqueTaille = (quint64(1) << bitsTaille) - 1;
// Offsets of a text or blob with its size in the word: below 2^37 (128 GB).
constexpr quint64 decalageMax = quint64(1) << (64 - bitsSorte - bitsTaille);
constexpr qint64 entierMax = qint64(1) << (63 - bitsSorte);

// A text's size before its bytes: 7 bits a byte, the high bit set when another follows.
int ecrireTaille(quint64 taille, unsigned char *sortie) {
    int n = 0;
    do {
        sortie[n] = static_cast<unsigned char>(taille & 0x7F) | (taille >= 0x80 ? 0x80 : 0);
        taille >>= 7;
        ++n;
    } while (taille != 0);
    return n;
}

} // namespace

quint64 Bloc::ajouterOctets(const void *a, qsizetype na, const void *b, qsizetype nb) {
    const qsizetype n = na + nb;
    // A piece takes a value's bytes while they leave it at least one byte free (the place after
    // a size written before the bytes stays in the piece); a larger value has a piece of its own.
    if (morceaux_.isEmpty() || morceaux_.last().size() + n >= tailleMorceau) {
        morceaux_.append(QByteArray());
        morceaux_.last().reserve(std::max<qsizetype>(n, tailleMorceau));
    }
    QByteArray &m = morceaux_.last();
    const qsizetype avant = m.size();
    // Within the capacity reserved: no growth, no check of overlap per value.
    m.resize(avant + n);
    if (na > 0)
        std::memcpy(m.data() + avant, a, size_t(na));
    if (nb > 0)
        std::memcpy(m.data() + avant + na, b, size_t(nb));
    return (quint64(morceaux_.size() - 1) << bitsMorceau) | quint64(avant);
}

// Whether the places of the bytes appended next stay below `limite`.
bool Bloc::placesSous(quint64 limite) const {
    return quint64(morceaux_.size() + 1) << bitsMorceau <= limite;
}

// The cell of a value kept in its 64-bit form; past 2^30 of them, every later value too would
// not fit (a reading of that size cannot be held anyway).
quint32 Bloc::large(quint64 mot) {
    const auto place = quint64(larges_.size());
    if (place >= placeMax)
        throw std::bad_alloc();
    larges_.append(mot);
    return (quint32(place) << bitsCourt) | Large;
}

int Bloc::ajouter(sqlite3_stmt *st, int premiere, int n) {
    const int debut = int(cellules_.size());
    // Another process may have changed the table since the statement was prepared.
    const int dispo = sqlite3_column_count(st);
    // The row's cells grow the list once (geometrically), then are written in place: a result of
    // 100,000 rows is read without growing it cell by cell.
    cellules_.resize(debut + n);
    quint32 *cellules = cellules_.data() + debut;
    for (int i = 0; i < n; ++i) {
        const int col = premiere + i;
        // The value read once from the current row (one look-up of the statement's column):
        // the connection is used by one thread at a time.
        sqlite3_value *v = col < dispo ? sqlite3_column_value(st, col) : nullptr;
        quint32 cellule = Nul;
        switch (v ? sqlite3_value_type(v) : SQLITE_NULL) {
        case SQLITE_INTEGER: {
            const qint64 e = sqlite3_value_int64(v);
            if (e >= -entierCourtMax && e < entierCourtMax)
                cellule = (quint32(e) << bitsCourt) | Entier;
            else if (e >= -entierMax && e < entierMax)
                cellule = large((quint64(e) << bitsSorte) | LargeEntier);
            else
                cellule = large((ajouterOctets(&e, sizeof e) << bitsSorte) | EntierLong);
            break;
        }
        case SQLITE_FLOAT: {
            const double d = sqlite3_value_double(v);
            cellule = large((ajouterOctets(&d, sizeof d) << bitsSorte) | Reel);
            break;
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const bool texte = sqlite3_value_type(v) == SQLITE_TEXT;
            const void *p =
                texte ? static_cast<const void *>(sqlite3_value_text(v)) : sqlite3_value_blob(v);
            const qint64 taille = sqlite3_value_bytes(v);
            if (texte && placesSous(placeMax)) {
                unsigned char prefixe[10];
                const quint64 place =
                    ajouterOctets(prefixe, ecrireTaille(quint64(taille), prefixe), p, taille);
                cellule = (quint32(place) << bitsCourt) | Texte;
            } else if (quint64(taille) <= masqueTaille && placesSous(decalageMax)) {
                const quint64 place = ajouterOctets(p, taille);
                cellule = large((place << (bitsSorte + bitsTaille)) |
                                (quint64(taille) << bitsSorte) | (texte ? LargeTexte : Binaire));
            } else {
                const quint64 place = ajouterOctets(&taille, sizeof taille, p, taille);
                cellule = large((place << bitsSorte) | (texte ? TexteLong : BinaireLong));
            }
            break;
        }
        default:
            break;
        }
        cellules[i] = cellule;
    }
    return debut;
}

Cellule Bloc::cellule(int i) const {
    const quint32 m = cellules_.at(i);
    Cellule c;
    switch (m & ((1 << bitsCourt) - 1)) {
    case Entier:
        c.type = SQLITE_INTEGER;
        c.valeur = qint32(m) >> bitsCourt;
        break;
    case Texte: {
        c.type = SQLITE_TEXT;
        const auto *p = reinterpret_cast<const unsigned char *>(adresse(m >> bitsCourt));
        quint64 taille = 0;
        int n = 0;
        do
            taille |= quint64(p[n] & 0x7F) << (7 * n);
        while (p[n++] & 0x80);
        c.valeur = qint64(m >> bitsCourt) + n;
        c.taille = qint64(taille);
        break;
    }
    case Large:
        return lireLarge(larges_.at(m >> bitsCourt));
    default:
        break;
    }
    return c;
}

Cellule Bloc::lireLarge(quint64 m) const {
    const quint64 sorte = m & ((1 << bitsSorte) - 1);
    Cellule c;
    switch (sorte) {
    case LargeEntier:
        c.type = SQLITE_INTEGER;
        c.valeur = qint64(m) >> bitsSorte;
        break;
    case EntierLong:
    case Reel:
        c.type = sorte == Reel ? SQLITE_FLOAT : SQLITE_INTEGER;
        std::memcpy(&c.valeur, adresse(m >> bitsSorte), sizeof c.valeur);
        break;
    case LargeTexte:
    case Binaire:
        c.type = sorte == LargeTexte ? SQLITE_TEXT : SQLITE_BLOB;
        c.valeur = qint64(m >> (bitsSorte + bitsTaille));
        c.taille = qint64((m >> bitsSorte) & masqueTaille);
        break;
    case TexteLong:
    case BinaireLong:
        c.type = sorte == TexteLong ? SQLITE_TEXT : SQLITE_BLOB;
        c.valeur = qint64(m >> bitsSorte);
        std::memcpy(&c.taille, adresse(quint64(c.valeur)), sizeof c.taille);
        c.valeur += qint64(sizeof c.taille);
        break;
    default:
        break;
    }
    return c;
}

QVariant Bloc::brut(int i) const {
    const Cellule c = cellule(i);
    switch (c.type) {
    case SQLITE_INTEGER:
        return qlonglong(c.valeur);
    case SQLITE_FLOAT: {
        double d = 0;
        std::memcpy(&d, &c.valeur, sizeof d);
        return d;
    }
    case SQLITE_TEXT:
        return QString::fromUtf8(octets(c), c.taille);
    case SQLITE_BLOB:
        return QByteArray(octets(c), c.taille);
    default:
        return {};
    }
}

// ---- Instantane ----

Instantane::Instantane(std::shared_ptr<Lien> lien, const QString &sql, const QVariantList &valeurs,
                       bool avecRowid, bool differer)
    : lien_(std::move(lien)), sql_(sql), valeurs_(valeurs), avecRowid_(avecRowid),
      identite_(prochaineIdentite()) {
    requete_ = lien_->preparer(sql_, valeurs_);
    // DAO opens no recordset on an action query; running it here would write behind the
    // connection's checks.
    if (!requete_.lectureSeule())
        throw Erreur(TypeErreur::BaseDeDonnees,
                     QStringLiteral("OpenRecordset : pas une requête de sélection : ") + sql_);
    colonnes_ = requete_.colonnes();
    if (avecRowid_ && !colonnes_.isEmpty())
        colonnes_.removeFirst();
    if (!requete_)
        return;
    if (differer)
        lien_->differer(this);
    else
        remplir();
}

Instantane::Instantane(Instantane &autre)
    : lien_(autre.lien_), sql_(autre.sql_), valeurs_(autre.valeurs_), avecRowid_(autre.avecRowid_),
      identite_(prochaineIdentite()) {
    autre.lire();
    colonnes_ = autre.colonnes_;
    bloc_ = autre.bloc_;
    lignes_ = autre.lignes_;
    supprimees_ = autre.supprimees_;
}

Instantane::~Instantane() {
    if (requete_)
        lien_->oublier(this);
}

void Instantane::remplir() {
    sqlite3_stmt *st = requete_.st();
    const int premier = avecRowid_ ? 1 : 0;
    const int n = int(colonnes_.size());
    const qsizetype avant = lignes_.size();
    // The rows added through the recordset before this reading go last, in their order.
    std::vector<Ligne> ajoutees(size_t(ajoutees_.size()), Ligne{0, -1, false});
    try {
        while (requete_.suivante()) {
            Ligne l;
            l.rowid = avecRowid_ ? sqlite3_column_int64(st, 0) : 0;
            l.cellule = bloc_.ajouter(st, premier, n);
            const auto a = ajoutees_.constFind(l.rowid);
            if (a != ajoutees_.cend())
                ajoutees[size_t(*a)] = l;
            else
                lignes_.append(l);
        }
        for (const Ligne &l : ajoutees)
            if (l.cellule >= 0)
                lignes_.append(l);
        ajoutees_.clear();
    } catch (...) {
        // Tried again at the next use, from the start.
        lignes_.resize(avant);
        sqlite3_reset(st);
        throw;
    }
    requete_ = Requete();
    lien_->oublier(this);
}

void Instantane::lire() {
    if (echec_)
        throw *echec_;
    if (requete_)
        remplir();
}

void Instantane::lireAvantChangement() noexcept {
    try {
        remplir();
    } catch (const Erreur &e) {
        echec_ = e;
    } catch (const std::exception &e) {
        echec_ = Erreur(TypeErreur::BaseDeDonnees, QString::fromUtf8(e.what()));
    }
    if (echec_) {
        requete_ = Requete();
        lien_->oublier(this);
    }
}

int Instantane::taille() {
    lire();
    return int(lignes_.size());
}

int Instantane::position(qint64 rowid) {
    lire();
    for (qsizetype p = 0; p < lignes_.size(); ++p)
        if (lignes_[p].rowid == rowid)
            return int(p);
    return -1;
}

QVariant Instantane::brut(const Ligne &l, int colonne) const {
    return bloc_.brut(l.cellule + colonne);
}

int Instantane::chercher(const QList<int> &index, const QList<int> &types, const Criteres &criteres,
                         int depuis) {
    lire();
    // A text looked up in a text cell compares on the stored bytes (the same comparison as the
    // collation's); anything else as the field reads.
    QList<QByteArray> utf8(criteres.size());
    QList<bool> octets(criteres.size(), false);
    for (qsizetype k = 0; k < criteres.size(); ++k)
        octets[k] = champTexte(types[k]) && criteres[k].second.typeId() == QMetaType::QString &&
                    valeurSimple(criteres[k].second, utf8[k]);
    for (qsizetype p = qMax(depuis, 0); p < lignes_.size(); ++p) {
        const Ligne &l = lignes_[p];
        if (l.supprimee)
            continue;
        bool tout = true;
        for (qsizetype k = 0; k < criteres.size() && tout; ++k) {
            const Cellule c = bloc_.cellule(l.cellule + index[k]);
            if (octets[k] && c.type == SQLITE_TEXT)
                tout = jet::comparerUtf8(bloc_.octets(c), int(c.taille), utf8[k].constData(),
                                         int(utf8[k].size())) == 0;
            else
                tout = jet::egal(jet::lire(bloc_.brut(l.cellule + index[k]), types[k]),
                                 criteres[k].second);
        }
        if (tout)
            return int(p);
    }
    return -1;
}

void Instantane::supprimer(int position) {
    lignes_[position].supprimee = true;
    ++supprimees_;
}

void Instantane::relire(const QString &table, const QString &colonnes, qint64 rowid, int position) {
    int cellule = 0;
    try {
        lien_->lireLigne(
            QStringLiteral("SELECT %1 FROM %2 WHERE _rowid_=?").arg(colonnes, table), rowid,
            [&](sqlite3_stmt *st) { cellule = bloc_.ajouter(st, 0, int(colonnes_.size())); });
    } catch (const Erreur &e) {
        // Deleted elsewhere (another recordset, Execute) since this snapshot was taken.
        if (e.type() == TypeErreur::EnregistrementSupprime)
            throw Erreur(TypeErreur::EnregistrementSupprime, table);
        throw;
    }
    if (position < 0)
        lignes_.append(Ligne{rowid, cellule, false});
    else
        lignes_[position].cellule = cellule;
}

bool Instantane::ajoutDifferable() {
    if (!requete_ || !avecRowid_ || echec_)
        return false;
    if (vide_ < 0) {
        // Whether the table holds any row: asked once, before the first row added, while the
        // table is still as the snapshot saw it.
        Requete q = lien_->preparer(QStringLiteral("SELECT EXISTS (%1)").arg(sql_), valeurs_);
        vide_ = q.suivante() && sqlite3_column_int(q.st(), 0) == 0 ? 1 : 0;
    }
    return vide_ == 0;
}

qint64 Instantane::ajouterSansLire(const std::function<qint64()> &ecrire) {
    // The write must not make the connection read this snapshot first: its rows are read at
    // their first need, the rows added here apart, and those placed last.
    lien_->oublier(this);
    struct Remettre {
        Instantane *i;
        ~Remettre() {
            if (i->requete_)
                i->lien_->differer(i);
        }
    } remettre{this};
    const qint64 rowid = ecrire();
    ajoutees_.insert(rowid, int(ajoutees_.size()));
    return rowid;
}

Instantane::Reponse Instantane::chercherSql(const QList<int> &index, const QList<int> &types,
                                            const Criteres &criteres, bool ordreRowid,
                                            Ligne &trouvee) {
    // Rows added and not read yet are last in the snapshot, whatever their rowids: the scan
    // knows their places.
    if (!requete_ || !avecRowid_ || !rapide() || criteres.isEmpty() || criteres.size() > 4 ||
        !ajoutees_.isEmpty())
        return Reponse::Indecise;
    // Each criterion: its column's name, `= ?` or `IS NULL`, and whether a blob in the column
    // could still match as the scan converts it to text.
    QStringList egalites, binaires;
    QList<QVariant> liees;
    QList<bool> texte;
    for (qsizetype k = 0; k < criteres.size(); ++k) {
        const ColonneBrute &c = colonnes_[index[k]];
        QByteArray utf8;
        if (!champTexte(types[k]) || !affiniteTexte(c.declare) ||
            !valeurSimple(criteres[k].second, utf8))
            return Reponse::Indecise;
        // The outer statement names the column: it must be the only one of that name.
        int memeNom = c.nom.compare(QLatin1String("__rowid__"), Qt::CaseInsensitive) == 0;
        for (const ColonneBrute &autre : std::as_const(colonnes_))
            memeNom += autre.nom.compare(c.nom, Qt::CaseInsensitive) == 0;
        if (memeNom != 1)
            return Reponse::Indecise;
        const bool nul = criteres[k].second.isNull() || !criteres[k].second.isValid();
        egalites << nomSql(c.nom) +
                        (nul ? QStringLiteral(" IS NULL") : QStringLiteral(" = ? COLLATE NOCASE"));
        binaires << nomSql(c.nom) + QStringLiteral(" >= X''");
        texte << !nul;
        liees << (nul ? QVariant() : QVariant(QString::fromUtf8(utf8)));
    }
    try {
        // A blob where a text is looked up: the scan reads it as text, SQL never matches it.
        // Each branch holds the blobs of some criteria and the others' equalities, so that
        // every one runs on an index when the plain look-up does.
        QStringList branches;
        QVariantList valeursSonde;
        const int n = int(criteres.size());
        for (int masque = 1; masque < (1 << n); ++masque) {
            QStringList conditions;
            QVariantList v = valeurs_;
            bool possible = true;
            for (int k = 0; k < n; ++k) {
                if (masque & (1 << k)) {
                    possible = possible && texte[k];
                    conditions << binaires[k];
                } else {
                    conditions << egalites[k];
                    if (texte[k])
                        v << liees[k];
                }
            }
            if (!possible)
                continue;
            branches << QStringLiteral("SELECT 1 FROM (%1) WHERE %2")
                            .arg(sql_, conditions.join(QStringLiteral(" AND ")));
            valeursSonde << v;
        }
        if (!branches.isEmpty()) {
            Requete sonde = lien_->preparer(branches.join(QStringLiteral(" UNION ALL ")) +
                                                QStringLiteral(" LIMIT 1"),
                                            valeursSonde);
            if (sonde.suivante())
                return Reponse::Indecise;
        }
        // The snapshot's order is the rowid's: the first match is the scan's. Otherwise only
        // a single match tells the scan's answer.
        QVariantList v = valeurs_;
        for (qsizetype k = 0; k < liees.size(); ++k)
            if (texte[k])
                v << liees[k];
        Requete q =
            lien_->preparer(QStringLiteral("SELECT * FROM (%1) WHERE %2 %3")
                                .arg(sql_, egalites.join(QStringLiteral(" AND ")),
                                     ordreRowid ? QStringLiteral("ORDER BY __rowid__ LIMIT 1")
                                                : QStringLiteral("LIMIT 2")),
                            v);
        if (!q.suivante()) {
            ++reponses();
            return Reponse::Absente;
        }
        trouvee.rowid = sqlite3_column_int64(q.st(), 0);
        trouvee.cellule = bloc_.ajouter(q.st(), 1, int(colonnes_.size()));
        trouvee.supprimee = false;
        if (q.suivante())
            return Reponse::Indecise;
        ++reponses();
        return Reponse::Trouvee;
    } catch (const Erreur &) {
        // Whatever SQL could not do here, the scan does.
        return Reponse::Indecise;
    }
}

namespace essai {
void voieRapide(bool oui) {
    rapide() = oui;
}
bool voieRapide() {
    return rapide();
}
int reponsesSql() {
    return reponses();
}
} // namespace essai

} // namespace album::dao
