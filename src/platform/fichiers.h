#pragma once
// VB file statements over the host file system. Paths are written as the system writes them
// (`D:\album\photos\classeur\nom.jpg`, or a host path `/...`); `hote()` turns them into host
// paths at this boundary (drive map, case-insensitive matching, unsafe names refused).

#include <QString>

namespace album::fichiers {

// Host path of a system path. Throws Erreur (DisqueNonPret, NomFichierIncorrect, ...).
QString hote(const QString& chemin);

} // namespace album::fichiers
