#pragma once
// The demonstration photos and texts laid out as an album "DEMO" on D: (the unit must be
// mapped): its photo and text folders copied from the installed data, the thumbnail, text and
// audio binders made, and the edition's database template as DEMO.mdb, no row recorded. The
// album's marker is the caller's: it takes the start-up's own writing of it.
#include "support/environnement.h"

#include <QString>

namespace album::test {

// Every file under `source` copied below `cible`, its folders made.
void copierArbre(const QString &source, const QString &cible);
// Returns the album's folder.
QString creerAlbumDemo(Environnement &env);

} // namespace album::test
