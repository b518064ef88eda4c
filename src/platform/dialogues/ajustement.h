#pragma once
// Captions that change with a value ("Angle= 0 degrés", "Compress 255: 3205 Ko") in a control
// laid out for a shorter one: the caption is set in the largest font, never above the
// control's first one, in which it fits the control's width, so it is never cut.

class QAbstractButton;
class QLabel;
class QString;
class QTableWidget;

namespace album {

void texteAjuste(QLabel *etiquette, const QString &texte);
void texteAjuste(QAbstractButton *bouton, const QString &texte);
// The headings of a grid's first row laid out for columns narrower than them ("Format(pixels)",
// "Audio"): each takes the largest font, never above the grid's, in which it fits its column.
void entetesAjustees(QTableWidget *grille);

} // namespace album
