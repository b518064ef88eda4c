#pragma once
// What the three programs share: bind the edition, put every subsystem's windows in place of
// their placeholders, run the start-up and the event loop.
#include "shared/paramedition.h"

namespace album::programme {

// Registers the real windows of every subsystem built so far; the windows an edition lacks
// are left out by each registration itself.
void enregistrerFenetres();

// The whole life of one program: returns the process exit code. `fenetresEdition`, when
// given, registers the edition's own windows after the shared ones (in their place).
int lancer(int argc, char **argv, Edition edition, const char *nom,
           void (*fenetresEdition)() = nullptr);

} // namespace album::programme
