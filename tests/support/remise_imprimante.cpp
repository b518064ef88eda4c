// The printers' reset around every test of a program that links the printer layer.
#include "platform/dialoguecommun/imprimante.h"
#include "support/script.h"

namespace album::test {
namespace {

// No test prints on the machine's printers: each sets the PDF printers it needs.
[[maybe_unused]] const bool inscrite = ajouterRemise(1, [] {
    imprimante::reinitialiser();
    imprimante::fabriqueParc = [] { return imprimante::Parc{}; };
});

} // namespace
} // namespace album::test
