/*
 * Returns a path that starts with a slash unchanged, and throws otherwise.
 */
#include "platform/fichiers.h"
#include "platform/erreurs.h"

namespace album::fichiers {

QString hote(const QString& chemin)
{
    if (chemin.startsWith(QLatin1Char('/')))
        return chemin;
    // An empty path ends here too.
    throw Erreur(TypeErreur::CheminIntrouvable, chemin);
}

} // namespace album::fichiers
