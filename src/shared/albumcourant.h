#pragma once
// The current album context: what the marker file says of the album in use, where it lives,
// and which road the start-up took. Process-wide, touched only on the GUI thread; reset by
// reinitialiserEtat() (etat.h).

#include <QString>

namespace album {

struct AlbumCourant {
    // Storage unit of the album, "X:" (letter and colon); empty when no album was found and on
    // the album-disc road.
    QString unitestock;
    // Drive letter without colon of the album files: first the album-disc drive found at the
    // root of C: to H:, after the hard-disk start-up the letter of `unitestock`.
    QString lecteur;
    // Album name: the album folder at the root of the storage unit (marker line 0).
    QString nomalbum;
    // Database file name in <album>\donnees\ (marker line 1; "<album>.MDB" at creation).
    QString nombd;
    // Full path of the database the viewer windows open: on the storage unit on the hard-disk
    // road, the program folder's copy on the album-disc road.
    QString chembd;
    // Version text as read (marker line 2): "x.xx", the integer part being the number of the
    // storage unit or disc; in the wedding edition a whole number 1 to 99.
    QString numversion;
    // Numeric value of `numversion`, single precision as the database's `cdromid`.
    float valversion = 0.0f;
    QString titrealbum;
    // Date of last update, dd/mm/yyyy.
    QString datealbum;
    // The marker's authenticity line as read, its length in characters and its checksum.
    QString signature;
    int longsign = 0;
    int sommesign = 0;

    // True on the hard-disk road once the album is found: the album in use is the one on the
    // storage unit (False on the album-disc road).
    bool albumstock = false;
    // True while the album is being viewed (set on the album-disc road and by the menu before
    // the viewer opens).
    bool visuactive = false;
    // The last `verifalbum` found table photos empty.
    bool albumvide = false;

    // Program folder (the current folder at start) and its drive, "X:" (first two characters).
    QString repapp;
    QString unitapp;
    // Current folder at the end of the start-up, made current again after mail operations.
    QString repcourant;

    // Wedding edition only (marker lines 5 and 6, free text as typed).
    QString datemariage;
    QString lieumariage;
    // Wedding edition: the album name followed by "1", the folder at the root of C: holding
    // the reduced copy of the photos; `photosc` is True while that copy exists.
    QString nomalbumc;
    bool photosc = false;

    bool operator==(const AlbumCourant &) const = default;
};

extern AlbumCourant albumcourant;

} // namespace album
