// Whether a path stays inside a folder once its links are followed: what is read from outside
// media (a comments diskette or disc) must come from that medium.
#include "platform/fichiers/fichiers_bornes.h"

#include "platform/fichiers/fichiers.h"

#include <QFile>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace album::fichiers {

bool dansDossierCanonique(const std::filesystem::path &chemin,
                          const std::filesystem::path &dossier) {
    return std::mismatch(dossier.begin(), dossier.end(), chemin.begin(), chemin.end()).first ==
           dossier.end();
}

bool dansDossier(const QString &chemin, const QString &dossier) {
    namespace fs = std::filesystem;
    QString hoteChemin, hoteDossier;
    try {
        hoteChemin = hote(chemin);
        hoteDossier = hote(dossier);
    } catch (const Erreur &) {
        return false;
    }
    std::error_code ec;
    // A missing end of the path is taken as written, its existing part with links followed.
    const fs::path c =
        fs::weakly_canonical(fs::path(QFile::encodeName(hoteChemin).toStdString()), ec);
    if (ec)
        return false;
    const fs::path d = fs::canonical(fs::path(QFile::encodeName(hoteDossier).toStdString()), ec);
    if (ec)
        return false;
    return dansDossierCanonique(c, d);
}

} // namespace album::fichiers
