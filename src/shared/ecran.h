#pragma once
// Screen metrics every window lays itself out by, set once by the start window's load.
// Process-wide, GUI thread only; reset by reinitialiserEtat() (etat.h).

namespace album {

// Twips per pixel at 96 dpi: every window's layout is given in twips at this resolution.
inline constexpr int TwipsParPixel = 15;
// Outer height, in twips, the start window is designed with; `corrhaut` is measured from it.
inline constexpr int HauteurDepartConcue = 7590;

struct Ecran {
    // Screen size class in pixels: 800 x 600, 1024 x 768, or the real size when wider than
    // 1275 and taller than 795. Layouts branch on `largecran` = 800, = 1024 or anything else.
    int largecran = 0;
    int hautecran = 0;
    // The same in twips: `largecran` x 15 and `hautecran` x 15.
    int largtwips = 0;
    int hauttwips = 0;
    // Outer height of the start window as measured at load, in twips.
    int hautdepart = 0;
    // Vertical correction, twips: `hautdepart` - 7590. Windows subtract it from the tops of
    // their bottom-anchored controls (a few add it).
    int corrhaut = 0;
    // `corrhaut` waits for the first window the window manager frames: the start window went
    // before it had a frame to measure (the album-disc road).
    bool cadreattendu = false;

    bool operator==(const Ecran &) const = default;
};

extern Ecran ecran;

} // namespace album
