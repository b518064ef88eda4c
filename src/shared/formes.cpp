/*
 * Creates each window on demand and keeps track of it by name, or by index for the photo windows.
 * A request first looks in the registry: a live window is returned as it is, otherwise the factory
 * of that name builds one, its pointer is stored and then its load runs. The pointers are
 * QPointers, so a window deleted elsewhere reads as absent and the next request builds a new one.
 * Until a subsystem registers its own factory, a name yields a placeholder window.
 */
#include "shared/formes.h"

#include "platform/base/erreurs.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <array>
#include <map>

namespace album::formes {

namespace {

// Every window of the three programs, with the caption its placeholder shows.
struct Provisoire {
    const char *nom;
    const char *titre;
};
// These names are the registry keys and are compared with their case: "Struct" is found, "STRUCT"
// is not.
constexpr Provisoire fenetresSysteme[] = {
    {"DEPART", "Départ"},
    {"Config", "Configuration"},
    {"Logiciel", "Choix du logiciel"},
    {"DOC", "Documentation"},
    {"CONTACT", "Contact"},
    {"Accueil", "Photos d'accueil"},
    {"Struct", "Structure de l'album"},
    {"Transfert", "Récupération de l'album"},
    {"SAISIE", "Saisie des photos"},
    {"CHAMPS", "Champs de la base de données"},
    {"SCANNER", "Acquisition des photos"},
    {"Chargement", "Chargement de l'album"},
    {"PHOTO", "Sélection des photos"},
    {"AFFICH", "Affichage des photos"},
    {"AFFICHAG", "Photo"},
    {"CONTROLES", "Contrôles"},
    {"PERSON", "Personnages"},
    {"Identite", "Photos d'identité"},
    {"PERSEL", "Fiche du personnage"},
    {"VOIX", "Voix"},
    {"texte", "Commentaire"},
    {"Textcom", "Commentaires"},
    {"TEXTPHOT", "Commentaires des photos"},
    {"IMPRIM", "Impression"},
    {"AJUST", "Ajustement de l'imprimante"},
    {"ENVOI", "Envoi des photos"},
    {"GRAVURE", "Gravure du CD/DVD"},
    {"JAQUETTE", "Jaquette du CD/DVD"},
    {"Dimension", "Copie des photos"},
};

// Must stay a key of the factories, since photo() creates its windows through it. Asking forme()
// for this name would make a separate instance outside the photo array.
const char *const nomPhotos = "AFFICHAG";

// forme() holds a reference into `instances` while a factory and a load run, and these may ask for
// other windows. A std::map keeps that reference valid when entries are added; a container that
// moves its elements would not.
struct Registre {
    std::map<QString, Fabrique> fabriques;
    std::map<QString, QPointer<Fenetre>> instances;
    std::array<QPointer<Fenetre>, NombrePhotos> photos;
};

// Clearing first also drops names that were registered in addition to the table.
void placerFabriquesProvisoires(Registre &r) {
    r.fabriques.clear();
    for (const Provisoire &p : fenetresSysteme) {
        const QString nom = QString::fromUtf8(p.nom);
        r.fabriques[nom] = [nom] { return provisoire(nom); };
    }
}

Registre &registre() {
    static Registre r = [] {
        Registre n;
        placerFabriquesProvisoires(n);
        return n;
    }();
    return r;
}

// Both tests count: the pointer is null once the object is deleted, and a window may be unloaded
// while its object still exists.
bool vivante(const QPointer<Fenetre> &f) {
    return f && !f->estDechargee();
}

// An unknown name and a factory that returns null both throw, so callers never store or load a
// null window.
Fenetre *creer(const QString &nom) {
    const auto it = registre().fabriques.find(nom);
    if (it == registre().fabriques.end())
        throw Erreur(TypeErreur::ElementIntrouvable, QStringLiteral("Fenêtre %1").arg(nom));
    Fenetre *f = it->second();
    if (!f)
        throw Erreur(TypeErreur::ElementIntrouvable, QStringLiteral("Fenêtre %1").arg(nom));
    return f;
}

void detruire(QPointer<Fenetre> &f) {
    if (f)
        delete f.data();
    f = nullptr;
}

} // namespace

void enregistrer(const QString &nom, Fabrique fabrique) {
    registre().fabriques[nom] = std::move(fabrique);
}

bool connu(const QString &nom) {
    return registre().fabriques.count(nom) != 0;
}

// Names come in the map's order, capitals before small letters, so of the initial set "texte" is
// last.
QStringList noms() {
    QStringList r;
    for (const auto &[nom, fabrique] : registre().fabriques)
        r << nom;
    return r;
}

Fenetre *forme(const QString &nom) {
    // Adds an empty entry for a new name. If creer() then throws, that entry stays null, which
    // chargee() reads as not loaded.
    QPointer<Fenetre> &place = registre().instances[nom];
    if (vivante(place))
        return place;
    Fenetre *f = creer(nom);
    // Registered before its load, so that its Form_Load finds itself here.
    place = f;
    f->Load();
    return f;
}

bool chargee(const QString &nom) {
    // find() rather than [], so that asking about a window adds no entry.
    const auto it = registre().instances.find(nom);
    return it != registre().instances.end() && vivante(it->second);
}

// True means the window is not loaded afterwards or never was, an unknown name included; False
// comes only from Unload().
bool decharger(const QString &nom) {
    const auto it = registre().instances.find(nom);
    if (it == registre().instances.end() || !vivante(it->second))
        return true;
    return it->second->Unload();
}

Fenetre *photo(int index) {
    if (index < 0 || index >= NombrePhotos)
        throw Erreur(TypeErreur::ElementIntrouvable, QStringLiteral("Photo %1").arg(index));
    QPointer<Fenetre> &place = registre().photos[index];
    if (vivante(place))
        return place;
    Fenetre *f = creer(QString::fromLatin1(nomPhotos));
    f->setProperty("index", index);
    place = f;
    f->Load();
    return f;
}

bool photoChargee(int index) {
    return index >= 0 && index < NombrePhotos && vivante(registre().photos[index]);
}

bool dechargerPhoto(int index) {
    if (!photoChargee(index))
        return true;
    return registre().photos[index]->Unload();
}

void toutDecharger() {
    Registre &r = registre();
    // The photo windows first: they may be children of their frame.
    for (QPointer<Fenetre> &f : r.photos)
        detruire(f);
    // Deleting one window may delete another that is its child; that entry's QPointer is then null
    // and detruire() passes over it.
    for (auto &[nom, f] : r.instances)
        detruire(f);
    r.instances.clear();
}

void reinitialiserFabriques() {
    placerFabriquesProvisoires(registre());
}

Fenetre *provisoire(const QString &nom) {
    auto *f = new Fenetre(nom);
    f->setProperty("provisoire", true);
    // A name outside the table keeps itself as caption; "DOC" becomes "Documentation".
    QString titre = nom;
    for (const Provisoire &p : fenetresSysteme)
        if (nom == QLatin1String(p.nom))
            titre = QString::fromUtf8(p.titre);
    f->setCaption(titre);
    auto *texte = new QLabel(QStringLiteral("%1\nFenêtre en préparation").arg(titre), f);
    texte->setAlignment(Qt::AlignCenter);
    Fenetre::nommer(texte, QStringLiteral("E_provisoire"));
    auto *disposition = new QVBoxLayout(f);
    disposition->addWidget(texte);
    f->resize(Fenetre::pixels(4800), Fenetre::pixels(2400));
    return f;
}

} // namespace album::formes

namespace album::formes {

// A window without the property gives an invalid value, which reads as False, so real windows need
// no marking.
bool estProvisoire(const Fenetre *f) {
    return f && f->property("provisoire").toBool();
}

} // namespace album::formes
