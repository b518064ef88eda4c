#pragma once
// The JPEG quality search of the scanner window (`inittaille`), as a pure function over the
// sizes the factors give, so that it is tested with sizes chosen by the test and run by the
// window with sizes measured in memory.
//
// The search makes the saved photo about as large as its source: starting at factor 2 (best
// quality), it climbs by 10 while the file is larger than the reference, steps back 5, then
// moves by 1: upwards to the first factor whose file is not larger than the reference, or
// downwards to the first factor whose file is not smaller (which may end one step on the
// larger side). Factors stay within 2 to 255: the climb stops at 255, where a larger file is
// accepted, and the descent stops at 2.

#include <QtGlobal>
#include <functional>

namespace album::scanner {

inline constexpr int FacteurMin = 2;
inline constexpr int FacteurMax = 255;

struct ResultatQualite {
    int facteur = FacteurMin;
    qint64 taille = 0; // bytes of the file at that factor
    int essais = 0;    // sizes asked for, in the order of the search (repeats included)
};

// `taille(facteur)` gives the bytes of the picture saved at that factor; `reference` is the
// size to match, in bytes.
ResultatQualite recherchequalite(const std::function<qint64(int)> &taille, qint64 reference);

} // namespace album::scanner
