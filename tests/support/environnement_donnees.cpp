// The installed data copied into the test's program folder, as the start-up does: the
// shared records' procedure, so only the programs that link them have it.
#include "support/environnement.h"

#include "shared/dossierprog.h"

namespace album::test {

int Environnement::installerDonnees() const {
    return preparerDossierProg();
}

} // namespace album::test
