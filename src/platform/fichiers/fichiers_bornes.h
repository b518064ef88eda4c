#pragma once
// Bounds on host paths: whether a path lies in a folder. The layers that follow links
// themselves (the burner keeps an album's links inside the album) take the same test as
// fichiers::dansDossier.

#include <filesystem>

namespace album::fichiers {

// Whether a canonical path is a canonical folder or lies in it, compared component by
// component (so that /a/bc is not in /a/b). Nothing is resolved here: both paths are taken
// as given.
bool dansDossierCanonique(const std::filesystem::path &chemin,
                          const std::filesystem::path &dossier);

} // namespace album::fichiers
