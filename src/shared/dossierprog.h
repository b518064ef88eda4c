#pragma once
// The program folder `repapp`, shared by the three programs: configuration and service files,
// the `envoi` and `mail` working folders, and the installed data (database template
// `donnees/toto.mdb`, manuals, demonstration files).
//
// Which folder (first that applies):
//   1. $ALBUMKIT_PROG when set (made absolute from the current folder);
//   2. the current folder when it holds `donnees/toto.mdb` (names matched without regard to
//      case): a kit unpacked and started from its own folder uses that folder;
//   3. $XDG_DATA_HOME/albumkit (XDG_DATA_HOME defaults to ~/.local/share).
// The installed data: $ALBUMKIT_DATA when set, else `data/` beside the executable's folder
// (`<exe dir>/../data`: build/bin/brivalon takes build/data).
//
// At start, preparerDossierProg() creates the program folder and fills in what is missing of
// the installed data. It never replaces nor deletes a file: the user's files are never lost.

#include <QString>

namespace album {

// Host path of the program folder (absolute, cleaned, no trailing '/'). Read from the
// environment and the current folder at each call; the folder may not exist yet.
QString repapp();
// Host path of the installed data folder (may be absent).
QString donneesInstallees();
// Creates the program folder when missing and copies into it every installed file (sub-folders
// included, hidden names skipped) that it lacks; an existing file of the same name, in any
// case, is kept as it is. Returns the number of files copied. A program folder that cannot be
// created or written fails with the Erreur of fichiers; a missing installed data folder is
// only logged.
int preparerDossierProg();

} // namespace album
