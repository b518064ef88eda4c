#pragma once
// The photo a slideshow shows, set for the frame `AFFICH` from its row of the result: by
// DIAPORAMA on the search window and by each step of the panel's slideshow.

#include "viewer/lignevisu.h"

#include <QString>

namespace album::viewer {

// The photo lies on the disc in use.
bool surDisqueEnUsage(const LigneVisu &l);

// The placeholder picture of the photo's disc, `<repapp>\cd<N><MM>.jpg`; `imagedisque` is set
// to its name part.
QString placeholderDisque(const LigneVisu &l);

// The photo at `rangphoto` of the result, row `l`, becomes the slideshow's: `imagechoix(1)` is
// its file or, on another disc, that disc's placeholder (with `messdisque`); `surdisque`,
// `autredisque`, the caption prefix `prefixetitre` and the information line `infoaffich`.
void choixdiapo(const LigneVisu &l);

} // namespace album::viewer
