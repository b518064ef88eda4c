#pragma once
// Album discovery. An album disc (or a disc copied onto a drive) has the marker at the root of
// the drive, `<X>:\apphotos.txt`; the album stored on a unit has it in the unit's marker
// folder, `<X>:\classbv\apphotos.txt` (names by edition). The procedures take the drive probed
// as its character code `n` (67 = C); they set albumcourant.lecteur / unitestock / nomalbum
// and travail.typelecteur / derlecteur.

#include <QString>

namespace album::start {

// Probes the root marker of drive `n`: when it opens, `lecteur` := the letter. Any failure
// (no file, drive not ready, no medium) is silent.
void testcdalbum(int n);
// Probes the marker folder of drive `n`: when the marker opens, `typelecteur` := the drive
// type as text and `unitestock` := "X:" on a fixed drive, else empty. Silent on failure.
void testdisque(int n);
// `unitestock` := the lowest fixed drive from C: to `derlecteur` whose marker folder holds a
// marker; empty when none.
void rechalbum();
// The album's unit found again by a window that opens it: `connue` (the unit the start-up or
// the structure window chose, removable or fixed) when its marker folder holds a marker;
// otherwise `rechalbum`. A window that searched the fixed drives alone would lose an album on
// a removable unit, or take another album's unit.
void rechalbumconnu(const QString &connue);
// `derlecteur` := the code of the highest fixed drive from C (67) to J (74); 67 when none.
void rechdisque();
// `nomalbum` := the first line, upper-cased, of `<lecteur>:\classbv\apphotos.txt`, or of the
// root marker when that one does not open. A failure of the fallback passes to the caller; a
// first line that is no single folder name (or none) empties `nomalbum` and throws
// Erreur(FormatFichierIncorrect).
void rechfichapp();
// Drops a stale marker on drive `lecteur`: when the drive has top-level folders but none named
// `nomalbum`, deletes the marker folder's marker, the marker folder and the root marker, and
// empties `nomalbum`, stopping silently at the first step that fails. A drive that cannot be
// listed deletes nothing.
void killfichapp();
// Turns the root marker of drive `lecteur` into the marker of its unit: creates the marker
// folder, copies the root marker into it and deletes the root file. Failures pass on.
void deplacerfichappracine();

} // namespace album::start
