#pragma once
// What the printing window takes from the viewer, behind one narrow interface: the photo
// windows (how many were open at its opening, whether each is still open, its caption and the
// picture its image control `L_photo` shows, adjustments and effects included), the row of a
// photo looked up by file name in the viewed album's table `photos` (the viewer frame's data
// control `D_photos`), and the viewer's control panel `CONTROLES` shown again at unload.
//
// The default reads the viewer's records and windows: `fenphotos.nbfen`, the photo windows of
// the window registry (`formes::photo`), their child image control named "L_photo", the
// database at `albumcourant.chembd`, and `CONTROLES` while the album is being viewed
// (`albumcourant.visuactive`). Tests set their own.

#include "platform/imagerie/picture.h"
#include "shared/enregphoto.h"

#include <QString>
#include <functional>
#include <optional>

namespace album::output {

struct SourcesPhotos {
    std::function<int()> nombre;       // photo windows open (0 to 6)
    std::function<bool(int)> ouverte;  // window i still open
    std::function<QString(int)> titre; // its caption
    std::function<Picture(int)> image; // its picture as displayed
    std::function<std::optional<EnregPhoto>(const QString &fichier)> ligne;
    std::function<void()> montrerControles;
};

SourcesPhotos &sources();
// Puts the viewer's own sources back.
void sourcesVisionneuse();

} // namespace album::output
