#pragma once
// The scanner window's state that outlives the window: the folder last used to open a file,
// whether a file has been chosen, and whether a crop is being finished. Process-wide, GUI
// thread only; reset by reinitialiserEtat() (etat.h).

#include <QString>

namespace album {

struct EtatScan {
    // Folder last used in the file-opening frame (a choice or a cancel); empty until then.
    QString repouvrir;
    // A file has been chosen in the file-opening frame: a new activation in mode "ouvrir"
    // does not show the frame again.
    bool fichouvert = false;
    // True only while a crop is being finished, so that putting the angle back to 0 does not
    // rebuild the picture.
    bool flagrecad = false;

    bool operator==(const EtatScan &) const = default;
};

extern EtatScan etatscan;

} // namespace album
