#pragma once
// The name of the programs' own temporary files: every whole-file write of the layers (files,
// sound) goes through a file so named beside its target, and the sweep at each opening of the
// album (fichiers::nettoyerTemporaires) deletes those names only.

#include <QString>

namespace album::fichiers {

// The name template (for mkstemp or QTemporaryFile: it ends with `XXXXXX`) of the temporary
// file of a whole-file write beside `nomCible`: `.p1.rtf.~albumkit~XXXXXX`, hidden, and a
// name no user gives (pure).
QString modeleTemporaire(const QString &nomCible);

} // namespace album::fichiers
