#pragma once
// What a key filter of a text box judges, and the same judgment over a pasted or dropped text.

#include <QString>
#include <functional>

class QKeyEvent;
class QLineEdit;

namespace album {

// Whether the key types text into a line edit, as the line edit itself decides: printable text
// without Ctrl (AltGr, which is Ctrl+Alt on some keyboards, types). The editing and moving keys
// (BackSpace, Delete, Tab, Return, arrows, Home, End) and the shortcuts (Ctrl+A, C, V, X, Z)
// type none: a key filter lets them do what they do in any text box.
bool tapeTexte(const QKeyEvent &touche);

// What a user's edit of `champ` put in place of what was there (a paste, a drop, a typed key,
// an undo) goes through `filtre`, given that text and the length of the text kept around it;
// `filtre` returns what to keep of it. Text the program puts into the box is not filtered: a
// stored value is never changed by being shown.
using FiltreInsertion = std::function<QString(const QString &insere, qsizetype autour)>;
void filtrerInsertions(QLineEdit *champ, FiltreInsertion filtre);

} // namespace album
