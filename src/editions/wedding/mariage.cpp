#include "editions/wedding/mariage.h"

#include "editions/wedding/scanner_mariage.h"
#include "editions/wedding/struct_mariage.h"
#include "editions/wedding/visu_mariage.h"
#include "shared/formes.h"

namespace album::mariage {

void enregistrerFenetres() {
    formes::enregistrer(QStringLiteral("Struct"), [] { return new StructMariage; });
    enregistrerVisionneuse();
    // The photo edition's jackets count persons: this edition's are not built yet.
    formes::enregistrer(QStringLiteral("JAQUETTE"),
                        [] { return formes::provisoire(QStringLiteral("JAQUETTE")); });
    enregistrerScanner();
}

} // namespace album::mariage
