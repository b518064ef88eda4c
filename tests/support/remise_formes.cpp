// The windows' reset around every test of a program that links the shared records: every
// window unloaded and the registry's makers put back.
#include "shared/formes.h"
#include "support/script.h"

namespace album::test {
namespace {

[[maybe_unused]] const bool inscrite = ajouterRemise(3, [] {
    formes::toutDecharger();
    formes::reinitialiserFabriques();
});

} // namespace
} // namespace album::test
