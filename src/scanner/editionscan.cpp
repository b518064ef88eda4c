/*
 * Builds one constant set of captions and sizes per edition and returns a reference to the one
 * matching the edition bound at the time of the call. The first call builds all three sets, and
 * later calls only choose.
 */
#include "scanner/editionscan.h"

#include "shared/paramedition.h"

namespace album::scanner {

namespace {

EditionScan photo() {
    EditionScan e;
    e.uniteangle = QStringLiteral(" deg");
    e.titrenomlong = QStringLiteral("NOM DE PHOTO");
    e.contrastedefile = QStringLiteral("Cont=");
    e.yeuxrouges = true;
    e.hautok = 525;
    e.hautenrsous = 525;
    // Filled by position, in the field order of Bande800. Neighbours abut: 2640 + 840 = 3480, 3480
    // + 915 = 4395, 7095 + 690 = 7785.
    e.bande800 = {2640, 840, 3480, 915, 4395, 4695, 5895, 7095, 690, 7785, 9785};
    return e;
}

EditionScan cartes() {
    EditionScan e;
    e.uniteangle = QStringLiteral(" degrés");
    e.titrenomlong = QStringLiteral("NOM DE FICHIER");
    e.contrastedefile = QStringLiteral("Cont:");
    e.yeuxrouges = false;
    e.hautok = 495;
    e.hautenrsous = 480;
    // The other editions leave this 0, which keeps the designed height.
    e.hautquitterlarge = 975;
    e.bande800 = {2640, 660, 3300, 750, 4050, 4350, 5550, 6750, 690, 7440, 9840};
    return e;
}

// The wedding photo manager lays itself out on its own; its captions are the postcard's and
// it keeps the red-eye tool.
EditionScan mariage() {
    // Starting from a copy keeps the photo edition's heights, band and "NOM DE PHOTO" title.
    EditionScan e = photo();
    e.uniteangle = QStringLiteral(" degrés");
    e.contrastedefile = QStringLiteral("Cont:");
    return e;
}

} // namespace

const EditionScan &editionscan() {
    static const EditionScan p = photo();
    static const EditionScan c = cartes();
    static const EditionScan m = mariage();
    switch (paramedition().edition) {
    case Edition::CartesPostales:
        return c;
    case Edition::Mariage:
        return m;
    case Edition::Photo:
        break;
    }
    // Photo, and a value outside the cases, end here.
    return p;
}

} // namespace album::scanner
