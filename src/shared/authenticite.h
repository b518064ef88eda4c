#pragma once
// The album's authenticity: the marker file's last line is a fixed text; the reader keeps its
// length `longsign` and checksum `sommesign`, and the photo-entry window and the viewer compare
// a value derived from both with the `width` of the last row of table `dimensions`, which the
// database templates carry.
//
// - The line: `ligne()`, the same in every album and every edition.
// - `longsign`: its length in characters.
// - `sommesign`: the sum over its Windows-1252 bytes of (position from 1) x (byte), modulo
//   2^31, so that a changed, moved or missing character changes it.
// - The value: sommesign x 100 + longsign, modulo 2^31 - 1.

#include <QString>
#include <QVariant>

namespace album::authenticite {

QString ligne();
int longueur(const QString &ligne);
int somme(const QString &ligne);
int valeur(int longsign, int sommesign);
// The value of the system's own line: the one the templates' last `dimensions` row holds.
int valeurAttendue();
// The check of the entry window and the viewer: the database value against the marker's.
bool verifier(const QVariant &width, int longsign, int sommesign);

} // namespace album::authenticite
