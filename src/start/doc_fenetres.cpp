/*
 * Ties window names to the classes that the bound edition uses, so that a window asked for by name
 * through `formes` is built from the right class.
 */
#include "start/doc_fenetres.h"

#include "shared/formes.h"
#include "shared/paramedition.h"
#include "start/accueil.h"
#include "start/config.h"
#include "start/contact.h"
#include "start/doc.h"
#include "start/logiciel.h"

namespace album {

void enregistrerFenetresAide() {
    using namespace album::start;
    const ParamEdition &p = paramedition();
    formes::enregistrer(QStringLiteral("DOC"), [] { return new DOC; });
    formes::enregistrer(QStringLiteral("CONTACT"), [] { return new CONTACT; });
    // The name "Accueil" is the same in the three editions; only the class behind it changes.
    switch (p.edition) {
    case Edition::Photo:
        formes::enregistrer(QStringLiteral("Accueil"), [] { return new Accueil; });
        break;
    case Edition::CartesPostales:
        formes::enregistrer(QStringLiteral("Accueil"), [] { return new AccueilCartes; });
        break;
    case Edition::Mariage:
        formes::enregistrer(QStringLiteral("Accueil"), [] { return new AccueilMariage; });
        break;
    }
    // Without `assistant` no "Config" is registered, whereas "Logiciel" below depends on
    // `choixlogiciel` alone.
    if (p.assistant && p.choixlogiciel)
        formes::enregistrer(QStringLiteral("Config"), [] { return new Config; });
    else if (p.assistant)
        formes::enregistrer(QStringLiteral("Config"), [] { return new ConfigCartes; });
    if (p.choixlogiciel)
        formes::enregistrer(QStringLiteral("Logiciel"), [] { return new Logiciel; });
}

} // namespace album
