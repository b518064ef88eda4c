#pragma once
// The two marker readings of an album recovery (photo edition): the source album disc and the
// album being rebuilt on the storage unit. Set by the recovery window, read by the recovery
// procedures and the persons window. GUI thread only; reset by reinitialiserEtat() (etat.h).

#include <QString>

namespace album {

struct AlbumTransf {
    // Drive of the source disc, "X:".
    QString unitecd;
    // From the disc's marker: album name, database file name, version "x.xx", title, date.
    QString nomalbumcd;
    QString nombdcd;
    QString versioncd;
    QString titrecd;
    QString datecd;
    // The same values of the album being rebuilt, copied from albumcourant after its marker
    // was read.
    QString nomalbumtr;
    QString nombdtr;
    QString titretr;
    QString versiontr;
    QString datetr;

    bool operator==(const AlbumTransf &) const = default;
};

extern AlbumTransf albumtransf;

} // namespace album
