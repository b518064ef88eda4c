/*
 * Opens a shared library at run time and looks up its functions by name, recording failures as
 * messages instead of stopping the program.
 */
#include "platform/base/chargement.h"

#include <dlfcn.h>

namespace album::chargement {

Bibliotheque::Bibliotheque(const char *soname) : soname_(soname) {
    // RTLD_NOW makes unresolved symbols fail here rather than at a later call.
    poignee_ = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!poignee_)
        erreur_ = QStringLiteral("la bibliothèque %1 n'est pas installée ou ne peut pas être "
                                 "chargée")
                      .arg(QLatin1String(soname));
}

void *Bibliotheque::symbole(const char *nom) {
    if (!poignee_)
        return nullptr;
    void *f = ::dlsym(poignee_, nom);
    // The first failure's message is kept; later ones still return null.
    if (!f && erreur_.isEmpty())
        erreur_ = QStringLiteral("la bibliothèque %1 n'a pas la fonction %2 (version trop "
                                 "ancienne)")
                      .arg(QLatin1String(soname_), QLatin1String(nom));
    return f;
}

} // namespace album::chargement
