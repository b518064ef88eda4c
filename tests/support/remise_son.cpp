// The sound devices' reset around every test of a program that links the sound layer.
#include "platform/son/son.h"
#include "support/script.h"

namespace album::test {
namespace {

[[maybe_unused]] const bool inscrite = ajouterRemise(2, [] {
    son::simulerAbsence(false, false);
    son::simulerSansBibliotheques(false);
});

} // namespace
} // namespace album::test
