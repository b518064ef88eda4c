#pragma once
// The print calibration: horizontal and vertical offsets in twips, measured by the printer
// calibration window, added to every printed position and kept in the viewer INI (read by the
// viewer's welcome window, written back with the other viewer settings). Process-wide, GUI
// thread only; reset by reinitialiserEtat() (etat.h).

namespace album {

struct CalImp {
    double deltah = 0.0;
    double deltav = 0.0;

    bool operator==(const CalImp &) const = default;
};

extern CalImp calimp;

} // namespace album
