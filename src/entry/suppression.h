#pragma once
// Deleting a photo's files and a binder's folders, as the photo-entry window and the wedding
// photo manager both do it: a missing file or folder is no failure (the next step runs); any
// other failure is thrown, which ends the deletion where it is.

#include <QString>

namespace album::entry {

// Deletes one file. With `normal`, its attributes are cleared first, so that a read-only file
// goes too; without, a read-only file stops the deletion.
void effacerfichier(const QString &chemin, bool normal = true);

// An audio comment, `racine` being its path without extension: the ".wav" (attributes
// cleared) and, when that fails in any way, the ".mp3" instead. An existing ".wav" goes and the
// ".mp3" is then not looked at.
void supaudio(const QString &racine);

// Removes one (empty) folder of a binder.
void retirerdossier(const QString &dossier);

} // namespace album::entry
