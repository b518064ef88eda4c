#pragma once
// The viewer's table of photo windows. For now it holds the part the scanner window shares
// with the viewer's control panel: the six last-adjusted flags of the correction rule (a
// correction slider's value is applied to a partial picture holding every other correction;
// the partial picture is rebuilt only when another slider than the one adjusted last moves).
// At most one flag is True: the correction adjusted last; all False means the next correction
// moved rebuilds. Process-wide, GUI thread only; reset by reinitialiserEtat() (etat.h).

namespace album {

struct FenPhotos {
    bool flagcont = false;  // contrast
    bool flagcoul = false;  // colour (hue); the scanner only
    bool flagint = false;   // intensity
    bool flagnet = false;   // sharpness
    bool flagsat = false;   // saturation
    bool flagangle = false; // rotation

    bool operator==(const FenPhotos &) const = default;
};

extern FenPhotos fenphotos;

} // namespace album
