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

#include "platform/imagerie/picture.h"

#include <QByteArray>
#include <QtGlobal>
#include <functional>

namespace album::scanner {

inline constexpr int FacteurMin = 2;
inline constexpr int FacteurMax = 255;

struct ResultatQualite {
    int facteur = FacteurMin;
    qint64 taille = 0; // bytes of the file at that factor
    int essais = 0;    // sizes asked for, in the order of the search (repeats included)
    int exactes = 0;   // exact sizes measured (full encodings of the picture)
};

// `taille(facteur)` gives the bytes of the picture saved at that factor; `reference` is the
// size to match, in bytes.
ResultatQualite recherchequalite(const std::function<qint64(int)> &taille, qint64 reference);

// The same search, the same result, but measured ahead: the factors the search would ask if
// the sizes were those of `estimation` (a cheap guess) are measured at once, `fils` at a time,
// in other threads; a factor the guess missed is measured when the search asks it, with the
// next ones its walk would ask. Only the exact sizes of `taille` decide, so a poor guess costs
// time, never a different factor. `taille` is called from several threads at once; a failure
// it throws reaches the caller once the search needs that size. `estimation` empty: the first
// climb steps are guessed instead.
ResultatQualite recherchequaliteAvance(const std::function<qint64(int)> &taille,
                                       const std::function<qint64(int)> &estimation,
                                       qint64 reference, int fils);

// The same search for sizes that fall as the factor rises (a JPEG's do: a coarser
// quantisation never codes more), with few exact sizes: the walk's end is fixed by the
// threshold, the lowest factor whose size is not above the reference, and the equality there.
// The threshold is bracketed by exact sizes taken where `estimation` (scaled by each exact size
// it missed) puts it, two at a time (the guess and the factor below it, in two threads), then
// by halves when the guess keeps missing; the walk is then replayed over the sizes known, each
// other factor answered by its side of the threshold. Same factor, size and count of sizes as
// recherchequalite over the same falling sizes.
ResultatQualite recherchequaliteSeuil(const std::function<qint64(int)> &taille,
                                      const std::function<qint64(int)> &estimation,
                                      qint64 reference);

// The same search, the same result, over sizes that fall as the factor rises, with two guesses:
// `estimation`, cheap, and `fine`, closer to the sizes but dearer (each of its calls may spare
// part of a size's measure). The threshold is foreseen on `estimation` scaled by `fine` where it
// falls, until it falls back where it was scaled (by halves of the bracket `fine` has drawn once
// the scaled guess has missed twice); the exact sizes, one at a time, are then measured there
// and at the factor below it when the guess was right, or in steps of 1, 1, 2, 4... the way
// they point, the bracket then closed by halves. Same factor, size and count of sizes as
// recherchequalite over the same falling sizes. `estimation` empty: `fine` alone.
ResultatQualite recherchequaliteFine(const std::function<qint64(int)> &taille,
                                     const std::function<qint64(int)> &fine,
                                     const std::function<qint64(int)> &estimation,
                                     qint64 reference);

// The search on a picture saved as JPEG (one-component when `gris`): the exact sizes are those
// of imagerie::encodeJpeg. From 2.4 megapixels, recherchequaliteFine over the picture prepared
// once (imagerie::JpegPrepare: the close guess from its symbol counts, the cheap one from those
// of a sample of its rows of blocks, the exact sizes and the bytes from its coefficients);
// smaller, recherchequaliteAvance over plain encodes. `jpeg` receives the bytes at the factor found
// (the plain save at it). `tailleMin`, when not negative, is the size at factor 2 already known (a
// scan's reference).
ResultatQualite recherchequaliteImage(const Picture &image, bool gris, qint64 reference,
                                      QByteArray *jpeg, qint64 tailleMin = -1);

} // namespace album::scanner
