#pragma once
// The registry of window instances: one instance per window name, created on first use by
// the factory registered under that name and loaded at once (Form_Load), so that a window
// is ready at its first reference; destroyed by unloading. The photo windows `AFFICHAG` are the one
// array: up to six instances, indexed 0 to 5.
//
// Every window of the system is registered from the start as a placeholder (a plain Fenetre
// with its name and a French caption); the subsystems replace the factories with their real
// windows by `enregistrer`.

#include "platform/dialogues/fenetre.h"

#include <QStringList>
#include <functional>

namespace album::formes {

using Fabrique = std::function<Fenetre *()>;

inline constexpr int NombrePhotos = 6; // photo windows AFFICHAG, indices 0 to 5

// Replaces the factory of a window name; a window already loaded keeps its instance.
void enregistrer(const QString &nom, Fabrique fabrique);
bool connu(const QString &nom);
// Names of every registered window.
QStringList noms();

// The loaded instance of a window, created and loaded when it is not loaded. Throws
// Erreur(ElementIntrouvable) for a name no factory is registered for. The instance may be
// unloaded again by its own Form_Load (its `estDechargee()` then tells).
Fenetre *forme(const QString &nom);
// The instance cast to its class; nullptr when the registered window is of another class.
template <class T> T *de(const QString &nom) {
    return dynamic_cast<T *>(forme(nom));
}

// Whether the window is loaded now (without loading it).
bool chargee(const QString &nom);
// Unloads the window if it is loaded (Form_Unload may cancel: false is then returned).
bool decharger(const QString &nom);

// The photo window of `index` (0 to 5), created and loaded on first use; its property
// "index" holds the index from before its load (Form_Load reads it).
Fenetre *photo(int index);
bool photoChargee(int index);
bool dechargerPhoto(int index);

// Destroys every instance without running Form_Unload (nothing is saved): for the end of the
// program and the test reset. Factories stay as registered.
void toutDecharger();
// Puts back the placeholder factories of every window (test reset of replaced factories).
void reinitialiserFabriques();

// The placeholder of a window: a plain Fenetre with its name and caption.
Fenetre *provisoire(const QString &nom);
bool estProvisoire(const Fenetre *f);

} // namespace album::formes
