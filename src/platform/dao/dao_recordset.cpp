// Recordset: the cursor, look-ups, bookmarks and writes over a snapshot (dao_instantane.h).
#include "platform/dao/dao.h"
#include "platform/dao/dao_connexion.h"
#include "platform/dao/dao_instantane.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <utility>

namespace album::dao {

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset &&) noexcept = default;
Recordset &Recordset::operator=(Recordset &&) noexcept = default;

Recordset::Recordset(const Recordset &autre)
    : lien_(autre.lien_), table_(autre.table_), champs_(autre.champs_),
      nomsDistincts_(autre.nomsDistincts_), ordreRowid_(autre.ordreRowid_),
      noMatch_(autre.noMatch_), mode_(autre.mode_), tampon_(autre.tampon_),
      modifies_(autre.modifies_) {
    if (autre.lignes_) {
        autre.resoudre();
        lignes_ = std::make_unique<Instantane>(*autre.lignes_);
    }
    position_ = autre.position_;
}

Recordset &Recordset::operator=(const Recordset &autre) {
    if (this != &autre) {
        Recordset copie(autre);
        *this = std::move(copie);
    }
    return *this;
}

int Recordset::taille() const {
    return lignes_ ? lignes_->taille() : 0;
}

bool Recordset::valide(int position) const {
    return position >= 0 && position < taille() && !lignes_->ligne(position).supprimee;
}

// The row found by SQL takes its place among the rows, read now.
void Recordset::resoudre() const {
    if (!enAttente_)
        return;
    const int p = lignes_->position(trouvee_.rowid);
    enAttente_ = false;
    if (p >= 0) {
        position_ = p;
        return;
    }
    // Changed by another program between the look-up and the reading: the scan decides.
    const int q = trouver(criteresTrouvee_, 0);
    position_ = q >= 0 ? q : taille();
}

bool Recordset::Bof() const {
    if (enAttente_ && !noMatch_)
        return false;
    resoudre();
    return RecordCount() == 0 || position_ < 0;
}
bool Recordset::Eof() const {
    if (enAttente_ && !noMatch_)
        return false;
    resoudre();
    return RecordCount() == 0 || position_ >= taille();
}
int Recordset::RecordCount() const {
    return lignes_ ? lignes_->taille() - lignes_->supprimees() : 0;
}

void Recordset::deplace() {
    noMatch_ = false;
    mode_ = Mode::Aucun;
}

void Recordset::MoveFirst() {
    resoudre();
    if (RecordCount() == 0)
        throw Erreur(TypeErreur::PasEnregistrementCourant, QStringLiteral("MoveFirst"));
    position_ = 0;
    while (!valide(position_))
        ++position_;
    deplace();
}

void Recordset::MoveLast() {
    resoudre();
    if (RecordCount() == 0)
        throw Erreur(TypeErreur::PasEnregistrementCourant, QStringLiteral("MoveLast"));
    position_ = taille() - 1;
    while (!valide(position_))
        --position_;
    deplace();
}

void Recordset::MoveNext() {
    if (Eof())
        throw Erreur(TypeErreur::PasEnregistrementCourant, QStringLiteral("MoveNext"));
    do
        ++position_;
    while (position_ < taille() && !valide(position_));
    deplace();
}

void Recordset::MovePrevious() {
    if (Bof())
        throw Erreur(TypeErreur::PasEnregistrementCourant, QStringLiteral("MovePrevious"));
    do
        --position_;
    while (position_ >= 0 && !valide(position_));
    deplace();
}

int Recordset::AbsolutePosition() const {
    resoudre();
    if (noMatch_ || !valide(position_))
        return -1;
    if (lignes_->supprimees() == 0)
        return position_;
    int n = 0;
    for (int i = 0; i < position_; ++i)
        n += lignes_->ligne(i).supprimee ? 0 : 1;
    return n;
}

void Recordset::setAbsolutePosition(int position) {
    resoudre();
    if (position < 0 || position >= RecordCount())
        throw Erreur(TypeErreur::PasEnregistrementCourant,
                     QStringLiteral("AbsolutePosition %1").arg(position));
    int i = position;
    if (lignes_->supprimees() != 0)
        for (i = 0;; ++i)
            if (!lignes_->ligne(i).supprimee && position-- == 0)
                break;
    position_ = i;
    deplace();
}

namespace {

// Exact equality of two names, inline: a field named for every value of a loop of AddNew.
bool memeNom(const QString &a, const QString &b) {
    return a.size() == b.size() &&
           (a.constData() == b.constData() ||
            std::memcmp(a.constData(), b.constData(), size_t(a.size()) * sizeof(QChar)) == 0);
}

} // namespace

int Recordset::indexChamp(const QString &nom) const {
    // A loop of AddNew names the fields in the same order row after row: the field after the
    // one named last is tried first.
    if (nomsDistincts_ && champSuivant_ < champs_.size() &&
        memeNom(champs_.at(champSuivant_).Name, nom))
        return std::exchange(champSuivant_, champSuivant_ + 1);
    // Names are nearly always written as the table declares them: the exact look-up first.
    int i = 0;
    while (i < champs_.size() && champs_[i].Name != nom)
        ++i;
    if (i == champs_.size())
        for (i = 0; i < champs_.size(); ++i)
            if (champs_[i].Name.compare(nom, Qt::CaseInsensitive) == 0)
                break;
    if (i == champs_.size())
        throw Erreur(TypeErreur::ElementIntrouvable, nom);
    champSuivant_ = i + 1;
    return i;
}

const Field &Recordset::field(const QString &nom) const {
    return champs_[indexChamp(nom)];
}

int Recordset::trouver(const Criteres &criteres, int depuis) const {
    QList<int> index, types;
    for (const auto &c : criteres) {
        const int i = indexChamp(c.first);
        index.append(i);
        types.append(champs_[i].Type);
    }
    return lignes_ ? lignes_->chercher(index, types, criteres, depuis) : -1;
}

void Recordset::chercher(const Criteres &criteres, bool premier) {
    QList<int> index, types;
    for (const auto &c : criteres) {
        const int i = indexChamp(c.first);
        index.append(i);
        types.append(champs_[i].Type);
    }
    mode_ = Mode::Aucun;
    if (premier && lignes_ && !lignes_->lu()) {
        LigneInstantane t;
        switch (lignes_->chercherSql(index, types, criteres, ordreRowid_, t)) {
        case Instantane::Reponse::Trouvee:
            trouvee_ = t;
            criteresTrouvee_ = criteres;
            enAttente_ = true;
            noMatch_ = false;
            return;
        case Instantane::Reponse::Absente:
            noMatch_ = true;
            return;
        case Instantane::Reponse::Indecise:
            break;
        }
    }
    resoudre();
    const int p =
        lignes_ ? lignes_->chercher(index, types, criteres, premier ? 0 : position_ + 1) : -1;
    if (p >= 0) {
        position_ = p;
        noMatch_ = false;
    } else
        noMatch_ = true;
}

void Recordset::FindFirst(const Criteres &criteres) {
    chercher(criteres, true);
}
void Recordset::FindNext(const Criteres &criteres) {
    chercher(criteres, false);
}

QByteArray Recordset::Bookmark() const {
    resoudre();
    courante();
    QByteArray signet(12, '\0');
    qToLittleEndian<quint64>(lignes_->identite(), signet.data());
    qToLittleEndian<qint32>(position_, signet.data() + 8);
    return signet;
}

void Recordset::setBookmark(const QByteArray &signet) {
    resoudre();
    int p = -1;
    if (lignes_ && signet.size() == 12 &&
        qFromLittleEndian<quint64>(signet.constData()) == lignes_->identite())
        p = qFromLittleEndian<qint32>(signet.constData() + 8);
    if (p < 0 || p >= taille())
        throw Erreur(TypeErreur::BaseDeDonnees, QStringLiteral("signet non valide"));
    if (lignes_->ligne(p).supprimee)
        throw Erreur(TypeErreur::EnregistrementSupprime, table_);
    position_ = p;
    deplace();
}

const LigneInstantane &Recordset::courante() const {
    if (noMatch_ || !lignes_)
        throw Erreur(TypeErreur::PasEnregistrementCourant);
    if (enAttente_)
        return trouvee_;
    if (!valide(position_))
        throw Erreur(TypeErreur::PasEnregistrementCourant);
    return lignes_->ligne(position_);
}

QVariant Recordset::Fields(const QString &nom) const {
    return Fields(indexChamp(nom));
}

QVariant Recordset::Fields(int index) const {
    if (index < 0 || index >= champs_.size())
        throw Erreur(TypeErreur::ElementIntrouvable, QString::number(index));
    // A new row's field not given yet is empty (its buffer may hold the row before's value).
    if (mode_ == Mode::Ajout && !modifies_[index])
        return {};
    if (mode_ != Mode::Aucun)
        return tampon_[index];
    return jet::lire(lignes_ ? lignes_->brut(courante(), index) : QVariant(), champs_[index].Type);
}

void Recordset::exigerModifiable() const {
    if (table_.isEmpty())
        throw Erreur(TypeErreur::BaseDeDonnees, QStringLiteral("recordset non modifiable"));
}

void Recordset::setValue(const QString &nom, const QVariant &valeur) {
    const int i = indexChamp(nom);
    if (mode_ == Mode::Aucun)
        throw Erreur(TypeErreur::BaseDeDonnees, QStringLiteral("AddNew ou Edit attendu : ") + nom);
    tampon_[i] = valeur;
    modifies_[i] = true;
}

void Recordset::AddNew() {
    exigerModifiable();
    mode_ = Mode::Ajout;
    // The buffers of the row before are kept, marked not given: a loop of AddNew allocates and
    // empties nothing, each field given replaces its value.
    if (tampon_.size() != champs_.size())
        tampon_ = QVariantList(champs_.size());
    if (modifies_.size() == champs_.size())
        std::fill(modifies_.begin(), modifies_.end(), false);
    else
        modifies_ = QList<bool>(champs_.size(), false);
}

void Recordset::Edit() {
    exigerModifiable();
    resoudre();
    const LigneInstantane &l = courante();
    tampon_.clear();
    for (int i = 0; i < champs_.size(); ++i)
        tampon_.append(jet::lire(lignes_->brut(l, i), champs_[i].Type));
    modifies_ = QList<bool>(champs_.size(), false);
    mode_ = Mode::Modification;
}

void Recordset::CancelUpdate() {
    mode_ = Mode::Aucun;
}

void Recordset::Update() {
    if (mode_ == Mode::Aucun)
        throw Erreur(TypeErreur::BaseDeDonnees, QStringLiteral("Update sans AddNew ni Edit"));
    resoudre();
    // Every value is converted and checked before anything is written, in place of the values
    // of the Update before: a loop of AddNew/Update allocates and empties none.
    qsizetype k = 0;
    for (int i = 0; i < champs_.size(); ++i) {
        if (!modifies_.at(i))
            continue;
        const Field &f = champs_.at(i);
        QVariant v = jet::ecrire(tampon_.at(i), {f.Type, f.Size}, f.Name);
        if (k < valeursEcrites_.size())
            valeursEcrites_[k] = std::move(v);
        else
            valeursEcrites_.append(std::move(v));
        ++k;
    }
    valeursEcrites_.resize(k);
    // The statement's text depends only on the fields written: made again when they change.
    if (modeEcrit_ != mode_ || modifiesEcrits_ != modifies_ || sqlEcrit_.isEmpty()) {
        QStringList colonnes;
        for (int i = 0; i < champs_.size(); ++i)
            if (modifies_[i])
                colonnes.append(entreCrochets(champs_[i].Name));
        const QString table = entreCrochets(table_);
        if (mode_ == Mode::Ajout)
            sqlEcrit_ =
                colonnes.isEmpty()
                    ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                    : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(table, colonnes.join(u','),
                               QStringList(colonnes.size(), QStringLiteral("?")).join(u','));
        else
            // No field changed: nothing is written, the row is read again.
            sqlEcrit_ = colonnes.isEmpty() ? QString()
                                           : QStringLiteral("UPDATE %1 SET %2=? WHERE _rowid_=?")
                                                 .arg(table, colonnes.join(QStringLiteral("=?,")));
        modeEcrit_ = sqlEcrit_.isEmpty() ? Mode::Aucun : mode_;
        modifiesEcrits_ = modifies_;
        ecriture_ = std::make_unique<Preparee>();
    }
    if (mode_ == Mode::Ajout)
        ajouter();
    else
        modifier();
    mode_ = Mode::Aucun;
}

// The row added goes last in the snapshot, as stored (counter, defaults, conversions). On a
// table's snapshot not read yet, whose cursor is on its first row, the rows are not read for
// it: the row added is read with them, last, when they are needed.
void Recordset::ajouter() {
    // The values were checked by Update on the fields' sizes.
    const auto ecrire = [&] {
        return lien_->executer(*ecriture_, sqlEcrit_, valeursEcrites_, true).dernierRowid;
    };
    if (ordreRowid_ && position_ == 0 && !lignes_->lu() && lignes_->ajoutDifferable()) {
        lignes_->ajouterSansLire(ecrire);
        return;
    }
    // The snapshot keeps the rows of its opening; the row written here is added below.
    lignes_->lire();
    const qint64 rowid = ecrire();
    const bool auBout = position_ >= taille();
    lignes_->relire(entreCrochets(table_), tousLesChamps(), rowid, -1);
    if (auBout)
        position_ = taille();
}

void Recordset::modifier() {
    lignes_->lire();
    const qint64 rowid = courante().rowid;
    if (!sqlEcrit_.isEmpty()) {
        valeursEcrites_.append(rowid);
        const int n = lien_->executer(*ecriture_, sqlEcrit_, valeursEcrites_, true).changees;
        if (n == 0)
            throw Erreur(TypeErreur::EnregistrementSupprime, table_);
    }
    // The row as stored (defaults, conversions).
    lignes_->relire(entreCrochets(table_), tousLesChamps(), rowid, position_);
}

QString Recordset::tousLesChamps() const {
    QStringList tous;
    for (const Field &f : std::as_const(champs_))
        tous.append(entreCrochets(f.Name));
    return tous.join(u',');
}

void Recordset::Delete() {
    exigerModifiable();
    resoudre();
    const LigneInstantane &l = courante();
    const int n =
        lien_
            ->executer(QStringLiteral("DELETE FROM %1 WHERE _rowid_=?").arg(entreCrochets(table_)),
                       {l.rowid})
            .changees;
    if (n == 0)
        throw Erreur(TypeErreur::EnregistrementSupprime, table_);
    lignes_->supprimer(position_);
    mode_ = Mode::Aucun;
}

void Recordset::Close() {
    lignes_.reset();
    champs_.clear();
    sqlEcrit_.clear();
    ecriture_.reset();
    position_ = 0;
    enAttente_ = false;
    lien_.reset();
}

} // namespace album::dao
