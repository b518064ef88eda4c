#pragma once
// Process-wide values of the files and drives: the line break of every file text, and what the
// start-up finds of the drives, which later windows read. GUI thread only; reset by
// reinitialiserEtat() (etat.h).

#include <QString>

namespace album {

struct Travail {
    // Line break of every file text the system builds: CR LF. Set before anything else at
    // start-up, so it holds from the first instant here.
    QString retligne = QStringLiteral("\r\n");
    // Drive type of the last drive probed, as decimal text: "2" removable, "3" fixed,
    // "5" CD-ROM; empty before any probe.
    QString typelecteur;
    // Character code of the highest fixed drive letter from C (67) to J (74); 67 when none is
    // fixed. 0 until the start-up computes it.
    int derlecteur = 0;

    bool operator==(const Travail &) const = default;
};

extern Travail travail;

} // namespace album
