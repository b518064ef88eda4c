#pragma once
// The font box of the comment editor ("POLICE"): family, size, style (normal, italic, bold,
// bold italic), underline, strikethrough and one of the 16 standard colours. The family and
// size are shown as the owner knows them from other programs, but a comment is always written
// in Arial 10: the editor applies only the colour and the styles (see editeur.h).
//
// In tests the box is a scripted box of lists titled "POLICE" (dialogues.h), six lists in
// this order: family, size, style, underline ("Non", "Oui"), strikethrough ("Non", "Oui"),
// colour (French names of the 16 colours, the box's first entry "Couleur actuelle" when the
// text's colour is none of them).

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class QWidget;

namespace album::comments {

struct ChoixPolice {
    QString famille = QStringLiteral("Arial");
    double taille = 10; // points
    bool gras = false;
    bool italique = false;
    bool souligne = false;
    bool barre = false;
    QColor couleur = QColor(0, 0, 0);
    bool operator==(const ChoixPolice &) const = default;
};

// The 16 colours of the box, with the names it shows, in its order (black first).
const QList<std::pair<QString, QColor>> &couleursPolice();
// The families offered: the usual names ("Arial", "Courier New", "Times New Roman"...) and the
// installed ones, sorted, each once.
QStringList famillesPolice();
// The sizes offered, in points.
QStringList taillesPolice();
// "Normal", "Italique", "Gras", "Gras italique".
QStringList stylesPolice();

// Shows the box starting on `initial`; the choice, or nothing when the owner cancels.
std::optional<ChoixPolice> choisirpolice(QWidget *parent, const ChoixPolice &initial);

} // namespace album::comments
