#pragma once
// The album size shown under "TAILLE DISQUE": the album's disc image is built in the window's
// burning control and measured, nothing is burned.

#include "platform/dao/dao.h"
#include "platform/graveur/graveur.h"

#include <QString>
#include <QStringList>

namespace album {

struct ParamEdition;

// Bytes added to every image size: what the album disc carries beside the album (the
// installation archive and the viewer). A fixed allowance rather than the archive's measured
// size, so that the size shown for an album does not change with the kit's own version.
constexpr qint64 ajouttaille = 12657837;

// The size and the text of `E_taille`.
struct TailleAlbum {
    qint64 octets = 0;
    QString texte;
};

// Bytes of an image of that many 2048-byte blocks, the fixed addition included. 64-bit: a
// filled DVD is beyond 2 147 483 647 bytes.
qint64 octetsTaille(qint64 blocs);
// "2 060 657 837 octets": the size with the picture "### ### ### ### " (grouped by threes
// with blanks), whose trailing blank separates the word "octets".
QString texteTaille(qint64 octets);
// The album's folders that go on the disc, in the order the image is filled.
QStringList dossiersDisque(const ParamEdition &p);

// tailledisque: points `D_photos` at the album database (table photos) of `albumcourant`;
// when the table has a row, rebuilds the album disc image in `M_burner` (marker at the
// root, the album folder with its folders and their whole content, the album's two manuals);
// lays the image out and measures it. An empty table keeps the image as last built (empty the
// first time). The hourglass shows meanwhile. A failure (no database where expected) throws
// Erreur, for the button's handler; the arrow pointer is back either way.
TailleAlbum tailledisque(graveur::Graveur &M_burner, dao::Data &D_photos);

} // namespace album
