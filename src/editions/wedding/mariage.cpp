/*
 * Registers this edition's own windows under the names by which the program asks for them: two get
 * a function that builds a new window on demand, the others register through their own calls.
 */
#include "editions/wedding/mariage.h"

#include "editions/wedding/jaquette_mariage.h"
#include "editions/wedding/scanner_mariage.h"
#include "editions/wedding/struct_mariage.h"
#include "editions/wedding/textmar.h"
#include "editions/wedding/visu_mariage.h"
#include "shared/formes.h"

namespace album::mariage {

void enregistrerFenetres() {
    formes::enregistrer(QStringLiteral("Struct"), [] { return new StructMariage; });
    enregistrerVisionneuse();
    formes::enregistrer(QStringLiteral("JAQUETTE"), [] { return new JaquetteMariage; });
    enregistrerScanner();
    enregistrerTextmar();
}

} // namespace album::mariage
