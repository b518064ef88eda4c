#pragma once
// The key filter of the fields whose text becomes names, places and events in the album
// database, and the folders of a new binder.

#include <QString>
#include <QValidator>

class QLineEdit;

namespace album::start {

// Replaces by a blank (32) a Windows-1252 key code among " & ' ( ) < = > [ ] { | } ’ « »
// (34 38 39 40 41 60 61 62 91 93 123 124 125 146 171 187); every other code passes unchanged.
void filtrecar(int &code);
// The same filter over a whole text (pasted or typed), character by character.
QString filtretexte(const QString &texte);

// A validator that passes the text of a line edit through `filtretexte`, so that typed and
// pasted text are filtered alike. Always accepts.
class FiltreCar : public QValidator {
public:
    explicit FiltreCar(QObject *parent = nullptr) : QValidator(parent) {}
    State validate(QString &texte, int &position) const override;
    void fixup(QString &texte) const override;
};
// Installs a FiltreCar (owned by the line edit) on a line edit.
void installerfiltrecar(QLineEdit *champ);

// Creates the binder folders of `classeur` (the edition's repclasseur: photos, miniatur,
// texte[, audio]) under `<unitestock>\<nomalbum>\`, then, when `sauvegarde` is "oui", under
// `C:\<nomalbum>\`. The first folder that cannot be made (it exists, the unit is not in
// place, a bad name) stops it and passes the failure on; the folders made stay.
void creatrepclass(const QString &classeur);

} // namespace album::start
