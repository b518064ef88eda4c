#pragma once
// Values one window leaves for another it opens or returns to. Process-wide, GUI thread only;
// reset by reinitialiserEtat() (etat.h).

#include <QString>

namespace album {

struct Liaisons {
    // Documentation context key: the caller sets it, then shows DOC, which chooses the manual
    // and the chapter from it (ParamEdition::rubriques).
    QString rubrique;
    // Set when DOC closes after the key "scanner", so that the scanner window does not
    // initialise itself again when it becomes active.
    bool retourdoc = false;

    // Acquisition hand-over between the photo-entry window and the scanner: the mode
    // ("scanner", "capture", "ouvrir", "retouche", or empty when none is pending), the pending
    // flag, and the name (no extension, at most 8 characters) and binder of the photo the
    // scanner saved. In the wedding edition `fichacquis` and `classacquis` are the photo and
    // binder chosen in the photo manager's list.
    QString modeacquis;
    bool acquisencours = false;
    QString fichacquis;
    QString classacquis;
    // The scanner created a binder while acquiring.
    bool ajoutclass = false;

    // False makes the next activation of the photo-entry window (or the viewer's search
    // window) initialise it again.
    bool initfait = false;
    // Set False by the start-up.
    bool configsaisie = false;

    // The register of persons changed while its window was open (the entry window refills its
    // persons list while set), and the persons window closed (reload on next activation).
    bool persmodif = false;
    bool majpers = false;
    // The persons window was opened from the recovery window: read-only, identity pictures
    // taken from the album disc being read.
    bool persontransf = false;
    // The comment-creation window works for the photo-entry window.
    bool comsaisie = false;
    // Person name chosen in the viewer's search window, read by the person card.
    QString nomperson;

    bool operator==(const Liaisons &) const = default;
};

extern Liaisons liaisons;

} // namespace album
