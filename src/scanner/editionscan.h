#pragma once
// What the scanner window differs by between the photo and postcard editions: words of a few
// captions and messages, the red-eye tool, and the sizes of its bottom band. One constant per
// edition, chosen from the bound edition (the wedding edition's photo manager is a window of
// its own).

#include <QString>

namespace album::scanner {

// The lefts and widths, in twips, the bottom band takes on a screen 800 pixels wide.
struct Bande800 {
    int etiquettes = 0, largetiquettes = 0; // the five correction labels
    int curseurs = 0, largcurseurs = 0;     // the five correction sliders
    int initreglage = 0;                    // the marks button
    int zoom = 0;                           // zoom and angle labels, crop box, INITIALISATION
    int curseurszoom = 0;                   // zoom and angle sliders
    int petitsboutons = 0, largpetits = 0;  // the two INITIAL buttons and INFO
    int compression = 0;                    // compression and resize group
    int gamma = 0;                          // gamma group and DOC
};

struct EditionScan {
    QString uniteangle;      // after the angle in its caption: " deg", " degrés"
    QString titrenomlong;    // title of the box refusing a name of more than 8 characters
    QString contrastedefile; // contrast caption while its thumb is dragged: "Cont=", "Cont:"
    bool yeuxrouges = false; // the red-eye tool is there
    // Designed heights of "OK" and "ENREG SOUS" (they set where the band starts), and the
    // height "QUITTER" takes on screens at least 1280 wide (0: its designed height).
    int hautok = 0;
    int hautenrsous = 0;
    int hautquitterlarge = 0;
    Bande800 bande800;
};

const EditionScan &editionscan();

} // namespace album::scanner
