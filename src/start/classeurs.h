#pragma once
// The key filter of the fields whose text becomes names, places and events in the album
// database, and the folders of a new binder.

#include <QString>
#include <QStringList>

class QLineEdit;

namespace album::start {

// Replaces by a blank (32) a Windows-1252 key code among " & ' ( ) < = > [ ] { | } ’ « »
// (34 38 39 40 41 60 61 62 91 93 123 124 125 146 171 187); every other code passes unchanged.
void filtrecar(int &code);
// The same filter over a whole text (pasted or typed), character by character.
QString filtretexte(const QString &texte);

// Makes a line edit pass what the user types or pastes through `filtretexte`. Text the program
// puts into the field (a value chosen in a list, a row read back) is left as it is: the filter
// is the keyboard's, and a stored value must never be changed by being shown.
void installerfiltrecar(QLineEdit *champ);

// What creatrepclass did, folder by folder (system paths).
struct ClasseurCree {
    QStringList crees;     // made now
    QStringList existants; // there already (a binder partly deleted, or partly made)
    QStringList manquants; // could not be made (unit not in place, full, read-only...)
};

// Creates the binder folders of `classeur` (the edition's repclasseur: photos, miniatur,
// texte[, audio]) under `<unitestock>\<nomalbum>\`, then, when `sauvegarde` is "oui", under
// `C:\<nomalbum>\`. A binder is all of these folders: the ones already there are kept and the
// others made, so adding a binder again after a deletion that stopped half-way completes it;
// a folder that cannot be made is noted and the others are made all the same. When every
// folder was there already, throws Erreur(AccesChemin) (the binder exists); a name that is no
// single folder name throws Erreur(NomFichierIncorrect) before anything is made.
ClasseurCree creatrepclass(const QString &classeur);

} // namespace album::start
