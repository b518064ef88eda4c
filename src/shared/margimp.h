#pragma once
// The printer's unprintable offsets as the printing window (and, in part, the jacket window)
// measured them last, in twips: `margex` and `margey` are subtracted from every printed
// position, `margeg`/`margeh`/`marged`/`margeb` are the offsets plus 15 inside which photos
// are kept. Also whether the calibration window is loaded and the printer settings it saved.
// Process-wide, GUI thread only; reset by reinitialiserEtat() (etat.h).

namespace album {

struct MargImp {
    int margex = 0;
    int margey = 0;
    int margeg = 0;
    int margeh = 0;
    int marged = 0;
    int margeb = 0;
    // The calibration window `AJUST` is loaded.
    bool ajustouvert = false;
    // The printer's orientation (1 portrait, 2 landscape) and paper size (9 A4) when the
    // calibration window was loaded.
    int imprsauv1 = 1;
    int imprsauv2 = 9;

    bool operator==(const MargImp &) const = default;
};

extern MargImp margimp;

} // namespace album
