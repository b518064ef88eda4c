#pragma once
// Picture files the tests write themselves.

#include <QByteArray>
#include <QColor>
#include <QRect>

namespace album::test {

// A minimal Windows metafile: the placeable header (when `placable`, bounds 0,0 to
// largeur x hauteur logical units at 96 a inch), the metafile header, the window origin and
// extent, one solid brush of `couleur` selected, one filled rectangle, the end record.
QByteArray wmfRectangle(int largeur, int hauteur, const QRect &rectangle, QColor couleur,
                        bool placable = true);

} // namespace album::test
