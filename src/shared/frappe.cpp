#include "shared/frappe.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <memory>

namespace album {

bool tapeTexte(const QKeyEvent &touche) {
    const QString texte = touche.text();
    if (texte.isEmpty())
        return false;
    const Qt::KeyboardModifiers m = touche.modifiers() & ~Qt::KeypadModifier;
    if (m == Qt::ControlModifier || m == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    const QChar c = texte.at(0);
    return c.isPrint() || c.isHighSurrogate() || c.category() == QChar::Other_PrivateUse;
}

namespace {

struct Morceaux {
    qsizetype debut = 0; // common beginning
    qsizetype fin = 0;   // common end
};

// The part of `texte` an edit put in place of part of `avant`: what lies between their common
// beginning and their common end.
Morceaux morceaux(const QString &avant, const QString &texte) {
    Morceaux m;
    while (m.debut < avant.size() && m.debut < texte.size() && avant[m.debut] == texte[m.debut])
        ++m.debut;
    while (m.fin < avant.size() - m.debut && m.fin < texte.size() - m.debut &&
           avant[avant.size() - 1 - m.fin] == texte[texte.size() - 1 - m.fin])
        ++m.fin;
    return m;
}

} // namespace

void filtrerInsertions(QLineEdit *champ, FiltreInsertion filtre) {
    // textEdited comes from the user's edits only (keys, paste, drop), never from setText;
    // the text before an edit is kept from the last change the program or the filter made.
    auto avant = std::make_shared<QString>(champ->text());
    QObject::connect(champ, &QLineEdit::textChanged, champ, [champ, avant](const QString &t) {
        if (!champ->isModified())
            *avant = t;
    });
    QObject::connect(champ, &QLineEdit::textEdited, champ,
                     [champ, avant, filtre = std::move(filtre)](const QString &t) {
                         const Morceaux m = morceaux(*avant, t);
                         const qsizetype n = t.size() - m.debut - m.fin;
                         const QString insere = t.mid(m.debut, n);
                         const QString garde =
                             insere.isEmpty() ? insere : filtre(insere, t.size() - n);
                         const QString resultat = t.left(m.debut) + garde + t.right(m.fin);
                         *avant = resultat;
                         if (resultat == t)
                             return;
                         const qsizetype position = champ->cursorPosition() - (n - garde.size());
                         champ->setText(resultat);
                         champ->setCursorPosition(int(std::max<qsizetype>(m.debut, position)));
                         champ->setModified(true);
                     });
}

} // namespace album
