#pragma once
// Closing the photo entry, in its three moments:
// - the check of the button "QUITTER" (`verifFermeture`): photo files recounted against the
//   rows of this disc, the user choosing to close anyway, to repair, or to go back;
// - the closing request (`demandefermeture`), whatever closes the window: the program INI
//   written whole, the windows depending on the entry closed, the data control released;
// - after the window is gone (`apresfermeture`): the album database compacted when it changed
//   since the program started, then its mirror on C: refreshed when the backup is on and the
//   storage unit is not C:.
// Compaction and copy are the database layer's safe ones: on any failure the album database
// stays as it was and usable, and no `tempbd.mdb` is left.

#include "entry/verif.h"

#include <QString>
#include <QStringList>

namespace album {
class Grille;
}

namespace album::entry {

// `B_finsaisie`'s check: `calculphoto`, then the rows of this disc counted over the whole
// table. True when the window may close: an empty table, equal counts, or Yes to "ATTENTION".
// On No the window stays: with no more files than rows the repair is offered ("CORRECTION",
// Yes runs `reparbd`), with more files the user is told how to record them.
bool verifFermeture(Grille *G_verif, dao::Database &db, const AlbumVerif &album);

// The windows the closing request unloads, in order, for the bound edition (the persons'
// windows only where the edition has persons).
QStringList fenetresdependantes();

// The closing request: writes the program INI from the current values (a failure is told to
// the user, "CONFIGURATION", and the closing goes on), unloads the dependent windows that are
// loaded, and closes `D_photos` (may be null) so that nothing keeps the database open.
void demandefermeture(dao::Data *D_photos);

// What happened after the window closed.
struct BilanFermeture {
    bool compactee = false; // the database was compacted
    bool echeccompactage = false;
    bool copiee = false; // the mirror on C: was refreshed
    bool echeccopie = false;
    // Photos and thumbnails of the unit the backup on C: lacked and that could not be copied
    // there ("photos\classe01\p1.jpg"); the user was told.
    QStringList manquants;
};

// After the window is gone: compaction when `bdmodif`, then the copy to
// C:\<album>\donnees\<db> when `configprog.sauvegarde` is "oui" and the storage unit is not
// C:. Uses `albumcourant` for the paths. Failures are logged and reported in the result; the
// database is left whole. With the copy, the backup is made whole: the programs' temporary
// files left on C: by an interrupted write are deleted, and the photos and thumbnails of the
// unit that C: lacks (a save cut short after its row was written) are copied there; what
// cannot be is told ("SAUVEGARDE").
BilanFermeture apresfermeture(bool bdmodif);

} // namespace album::entry
