// The kind of the layer failure a call raises, or Autre when it raises none: the tests compare
// kinds, as the windows' handlers branch on them.
#pragma once

#include "platform/base/erreurs.h"

namespace album {

template <class F> TypeErreur genre(F &&f) {
    try {
        f();
    } catch (const Erreur &e) {
        return e.type();
    }
    return TypeErreur::Autre;
}

} // namespace album
