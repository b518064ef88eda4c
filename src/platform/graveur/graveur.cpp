// The image description of the burning control: what ClearAll, CreateDir, InsertFile and
// InsertDir put into it. Laying it out with libisofs is graveur_iso.cpp.
#include "platform/graveur/graveur.h"

#include "platform/fichiers/fichiers.h"
#include "platform/fichiers/fichiers_bornes.h"

#include <QFile>
#include <QLoggingCategory>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace album::graveur {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

bool separateur(QChar c) {
    return c == u'\\' || c == u'/';
}

std::filesystem::path cheminFs(const QString &hote) {
    return std::filesystem::path(QFile::encodeName(hote).toStdString());
}

QString depuisFs(const std::filesystem::path &p) {
    return QFile::decodeName(p.c_str());
}

// The last component of a path as written (the name a file takes on the image).
QString dernierComposant(const QString &chemin) {
    qsizetype fin = chemin.size();
    while (fin > 0 && separateur(chemin[fin - 1]))
        --fin;
    qsizetype debut = fin;
    while (debut > 0 && !separateur(chemin[debut - 1]))
        --debut;
    QString nom = chemin.mid(debut, fin - debut);
    // "X:nom" names the file `nom` at the root of X.
    if (debut == 0 && nom.size() > 2 && nom[1] == u':')
        nom = nom.mid(2);
    return nom;
}

// The folders of a source path after its drive or root: `X:\album\photos` gives album,
// photos; `/home/moi/album` gives home, moi, album.
std::optional<QStringList> cheminSansLecteur(const QString &chemin) {
    QString reste = chemin;
    if (reste.size() >= 2 && reste[1] == u':' && reste[0].isLetter())
        reste = reste.mid(2);
    return composantsImage(reste);
}

} // namespace

// --- NoeudImage -----------------------------------------------------------------------------

NoeudImage *NoeudImage::enfant(const QString &nomEnfant) const {
    if (NoeudImage *exact = enfantExact(nomEnfant))
        return exact;
    const auto it = index_.constFind(nomEnfant.toCaseFolded());
    return it == index_.cend() ? nullptr : enfants[*it].get();
}

NoeudImage *NoeudImage::enfantExact(const QString &nomEnfant) const {
    const auto [debut, fin] = index_.equal_range(nomEnfant.toCaseFolded());
    for (auto it = debut; it != fin; ++it)
        if (enfants[*it]->nom == nomEnfant)
            return enfants[*it].get();
    return nullptr;
}

NoeudImage *NoeudImage::ajouter(std::unique_ptr<NoeudImage> noeud) {
    index_.insert(noeud->nom.toCaseFolded(), enfants.size());
    enfants.push_back(std::move(noeud));
    return enfants.back().get();
}

void NoeudImage::vider() {
    enfants.clear();
    index_.clear();
}

qint64 NoeudImage::nombreFichiers() const {
    qint64 n = 0;
    for (const auto &e : enfants)
        n += e->dossier ? e->nombreFichiers() : 1;
    return n;
}

qint64 NoeudImage::nombreDossiers() const {
    qint64 n = 0;
    for (const auto &e : enfants)
        if (e->dossier)
            n += 1 + e->nombreDossiers();
    return n;
}

// --- Pure interpretation ------------------------------------------------------------------

bool nomImageValide(const QString &nom) {
    if (nom.trimmed().isEmpty() || nom == u"." || nom == u"..")
        return false;
    for (const QChar c : nom) {
        if (c.unicode() < 32 || c.unicode() == 127 || c == u':' || separateur(c))
            return false;
    }
    return true;
}

std::optional<QStringList> composantsImage(const QString &chemin) {
    QStringList composants;
    QString courant;
    const auto finir = [&]() {
        if (courant.isEmpty())
            return true;
        if (!nomImageValide(courant))
            return false;
        composants << courant;
        courant.clear();
        return true;
    };
    for (const QChar c : chemin) {
        if (separateur(c)) {
            if (!finir())
                return std::nullopt;
        } else {
            courant += c;
        }
    }
    if (!finir())
        return std::nullopt;
    return composants;
}

qint64 blocsImage(qint64 octets) {
    if (octets < 0)
        throw Erreur(TypeErreur::Autre,
                     QStringLiteral("Taille d'image incorrecte: %1").arg(octets));
    return (octets + octetsBloc - 1) / octetsBloc;
}

// --- Graveur: the description -------------------------------------------------------------

void Graveur::ClearAll() {
    racine_.vider();
    refuses_.clear();
}

NoeudImage *Graveur::dossierImage(const QString &destination) {
    const auto composants = composantsImage(destination);
    if (!composants)
        return nullptr;
    NoeudImage *dossier = &racine_;
    for (const QString &nom : *composants) {
        NoeudImage *suivant = dossier->enfant(nom);
        if (!suivant) {
            auto nouveau = std::make_unique<NoeudImage>();
            nouveau->nom = nom;
            suivant = dossier->ajouter(std::move(nouveau));
        }
        if (!suivant->dossier)
            return nullptr;
        dossier = suivant;
    }
    return dossier;
}

bool Graveur::CreateDir(const QString &destination, const QString &nom) {
    if (!nomImageValide(nom))
        return false;
    return dossierImage(destination + u'\\' + nom) != nullptr;
}

namespace {

// Puts a file into an image folder: a file of that name is replaced, a folder stays.
// `exact`: only the very name matches (a folder's content from disk, where two names may
// differ only in case).
bool placerFichier(NoeudImage &dossier, const QString &nom, const QString &source,
                   bool exact = false) {
    if (NoeudImage *existant = exact ? dossier.enfantExact(nom) : dossier.enfant(nom)) {
        if (existant->dossier)
            return false;
        existant->source = source;
        return true;
    }
    auto fichier = std::make_unique<NoeudImage>();
    fichier->nom = nom;
    fichier->source = source;
    fichier->dossier = false;
    dossier.ajouter(std::move(fichier));
    return true;
}

// The file a symbolic link leads to, when it is a file inside one of the bounds (canonical
// folders); nothing for a link to nothing, to a folder, or out of the bounds.
std::optional<std::filesystem::path> cibleAdmise(const std::filesystem::path &lien,
                                                 const std::vector<std::filesystem::path> &bornes) {
    std::error_code ec;
    const auto cible = std::filesystem::canonical(lien, ec);
    if (ec || !std::filesystem::is_regular_file(cible, ec))
        return std::nullopt;
    for (const auto &borne : bornes)
        if (fichiers::dansDossierCanonique(cible, borne))
            return cible;
    return std::nullopt;
}

// Whether a name found on disk (its bytes, and as read) can go on the disc: the image's
// rules, valid UTF-8 (the disc's names are UTF-8 for every reader), at most 255 bytes.
bool nomDisqueValide(const std::string &octets, const QString &nom) {
    if (octets.size() > 255 || !nomImageValide(nom))
        return false;
    const QByteArray brut = QByteArray::fromStdString(octets);
    return QString::fromUtf8(brut).toUtf8() == brut;
}

// The folder of that name in an image folder, created when missing; nullptr when a file has
// the name.
NoeudImage *sousDossier(NoeudImage &dossier, const QString &nom) {
    NoeudImage *existant = dossier.enfantExact(nom);
    if (!existant) {
        auto nouveau = std::make_unique<NoeudImage>();
        nouveau->nom = nom;
        return dossier.ajouter(std::move(nouveau));
    }
    return existant->dossier ? existant : nullptr;
}

} // namespace

bool Graveur::InsertFile(const QString &destination, const QString &fichier) {
    const QString nom = dernierComposant(fichier);
    if (!nomImageValide(nom))
        return false;
    QString hote;
    try {
        hote = fichiers::hote(fichier);
    } catch (const Erreur &e) {
        qCInfo(lc) << "InsertFile" << fichier << "laissé de côté:" << e.description();
        return false;
    }
    std::error_code ec;
    const auto p = cheminFs(hote);
    QString source = hote;
    if (std::filesystem::is_symlink(p, ec)) {
        const auto cible = cibleAdmise(p, limites(depuisFs(p.parent_path())));
        if (!cible) {
            refuser(hote);
            return false;
        }
        source = depuisFs(*cible);
    } else if (!std::filesystem::is_regular_file(p, ec)) {
        qCInfo(lc) << "InsertFile" << fichier << "laissé de côté: pas de fichier";
        return false;
    }
    NoeudImage *dossier = dossierImage(destination);
    if (!dossier)
        return false;
    return placerFichier(*dossier, nom, source);
}

// The canonical folders links may lead into: `LimiteLiens` when set, and `defaut` (a host
// path). A bound that cannot be resolved is no bound.
std::vector<std::filesystem::path> Graveur::limites(const QString &defaut) const {
    std::vector<std::filesystem::path> bornes;
    std::error_code ec;
    const auto ajouter = [&](const QString &hote) {
        const auto c = std::filesystem::canonical(cheminFs(hote), ec);
        if (!ec)
            bornes.push_back(c);
    };
    if (!LimiteLiens.isEmpty()) {
        try {
            ajouter(fichiers::hote(LimiteLiens));
        } catch (const Erreur &) {
            // A bound that cannot be resolved is no bound (see above).
        }
    }
    ajouter(defaut);
    return bornes;
}

void Graveur::refuser(const QString &hote) {
    qCWarning(lc) << "laissé de côté, impossible sur le disque:" << hote;
    if (!refuses_.contains(hote))
        refuses_ << hote;
}

bool Graveur::InsertDir(const QString &destination, const QString &dossier, const QString &motif,
                        bool recursif, bool cheminSauve) {
    QString hote;
    try {
        hote = fichiers::hote(dossier);
    } catch (const Erreur &e) {
        qCInfo(lc) << "InsertDir" << dossier << "laissé de côté:" << e.description();
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(cheminFs(hote), ec)) {
        qCInfo(lc) << "InsertDir" << dossier << "laissé de côté: pas de dossier";
        return false;
    }
    QString cible = destination;
    if (cheminSauve) {
        const auto sauve = cheminSansLecteur(dossier);
        if (!sauve)
            return false;
        for (const QString &nom : *sauve)
            cible += u'\\' + nom;
    }
    NoeudImage *racine = dossierImage(cible);
    if (!racine)
        return false;
    const qsizetype avant = refuses_.size();
    insererArbre(*racine, hote, motif, recursif, limites(hote));
    return refuses_.size() == avant;
}

// Walks one host folder. The entry kinds come from the listing itself (no stat per file), so
// a large album is read once here and once by libisofs when it is laid out. A symbolic link
// is never walked: it could lead out of the album, or never end.
void Graveur::insererArbre(NoeudImage &cible, const QString &hote, const QString &motif,
                           bool recursif, const std::vector<std::filesystem::path> &bornes) {
    std::error_code ec;
    std::filesystem::directory_iterator it(cheminFs(hote), ec);
    if (ec) {
        qCInfo(lc) << "InsertDir" << hote << "illisible:" << QString::fromStdString(ec.message());
        return;
    }
    for (const std::filesystem::directory_iterator fin; it != fin; it.increment(ec)) {
        if (ec)
            break;
        const auto &entree = *it;
        const auto nomFs = entree.path().filename();
        const QString nom = depuisFs(nomFs);
        if (nom.startsWith(u'.'))
            continue;
        if (!nomDisqueValide(nomFs.native(), nom)) {
            refuser(depuisFs(entree.path()));
            continue;
        }
        std::error_code e2;
        if (entree.is_symlink(e2)) {
            const bool versDossier = std::filesystem::is_directory(entree.path(), e2);
            if (versDossier ? !recursif : !fichiers::correspond(nom, motif))
                continue;
            // A photo linked from another binder of the album goes on the disc as the photo.
            const auto fichier = versDossier ? std::nullopt : cibleAdmise(entree.path(), bornes);
            if (fichier)
                placerFichier(cible, nom, depuisFs(*fichier), true);
            else
                refuser(depuisFs(entree.path()));
        } else if (entree.is_directory(e2)) {
            if (!recursif)
                continue;
            if (NoeudImage *sous = sousDossier(cible, nom))
                insererArbre(*sous, depuisFs(entree.path()), motif, true, bornes);
        } else if (entree.is_regular_file(e2) && fichiers::correspond(nom, motif)) {
            placerFichier(cible, nom, depuisFs(entree.path()), true);
        }
    }
}

} // namespace album::graveur
