#pragma once
// The key filter of the fields whose text becomes names, places and events in the album
// database, and the folders of a new binder.

#include <QString>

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

// Creates the binder folders of `classeur` (the edition's repclasseur: photos, miniatur,
// texte[, audio]) under `<unitestock>\<nomalbum>\`, then, when `sauvegarde` is "oui", under
// `C:\<nomalbum>\`. The first folder that cannot be made (it exists, the unit is not in
// place, a bad name) stops it and passes the failure on; the folders made stay.
void creatrepclass(const QString &classeur);

} // namespace album::start
