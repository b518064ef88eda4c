#include "viewer/affich.h"
#include "viewer/chargement.h"
#include "viewer/photo.h"

#include "shared/calimp.h"
#include "shared/formes.h"
#include "shared/paramedition.h"
#include "start/configfich.h"

namespace album::viewer {

void enregistrerFenetresVisionneuse() {
    // Every writer of the viewer INI writes the calibration the viewer read from it.
    start::fournircalibration([] { return start::Calibration{calimp.deltah, calimp.deltav}; });
    // An edition without the shared welcome words has a viewer of its own.
    if (paramedition().accueilvisu.isEmpty())
        return;
    formes::enregistrer(QStringLiteral("Chargement"), [] { return new Chargement; });
    formes::enregistrer(QStringLiteral("PHOTO"), [] { return new Photo; });
    enregistrerFenetresAffichage();
}

} // namespace album::viewer
