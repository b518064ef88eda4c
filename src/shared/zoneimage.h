#pragma once
// The rectangle tools shared by the scanner window, the viewer's photo windows and control
// panel, and the printing window: red-eye marking, crop rubber band, crop rectangle, zoom
// factor. Each field is meaningful for the window that set it last. Process-wide, GUI thread
// only; reset by reinitialiserEtat() (etat.h).
//
// Units: display units are twips of the image control, from its top left corner, as its mouse
// events report them; picture units are twips of the picture at its natural size (15 a
// pixel), the units in which the image control takes crop and zone rectangles.

namespace album {

struct ZoneImage {
    // Red-eye marking mode: a press and drag on the picture marks a zone.
    bool yeuxrouges = false;
    // Red-eye zone, picture units: origin where the button went down; width and height signed
    // (the pointer's position less the origin); both 0 = no zone.
    int zonex = 0, zoney = 0, zonel = 0, zoneh = 0;
    // Display zoom of the picture last fitted, zoomed or clicked: the control's zoom in
    // percent divided by 100.
    double zoomimage = 0.0;
    // The crop mode is armed.
    bool decoupe = false;
    // Rubber band, display units: start at the press; moving corner; left and top (the
    // smaller coordinates) and width and height (the distances) of the band.
    int debx = 0, deby = 0;
    int rectx2 = 0, recty2 = 0;
    int rectx = 0, recty = 0, rectl = 0, recth = 0;
    // The selection at the release, display units.
    int finx = 0, finy = 0, finl = 0, finh = 0;
    // Picture units per display unit, taken at the crop.
    double echx = 0.0, echy = 0.0;
    // The last crop rectangle in picture units of the picture it cut; all 0 = no crop since
    // the picture came in or since the crop was taken back.
    int coupex = 0, coupey = 0, coupel = 0, coupeh = 0;

    bool operator==(const ZoneImage &) const = default;
};

extern ZoneImage zoneimage;

} // namespace album
