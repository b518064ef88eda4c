#pragma once
// Process-wide scratch values reused by many procedures. Apart from the start-up's use of `k`
// as its progress mark, no procedure may rely on their value across a call to another
// procedure. GUI thread only; reset by reinitialiserEtat() (etat.h).

#include <QString>

namespace album {

struct Travail {
    // Line break of every file text the system builds: CR LF. Set before anything else at
    // start-up, so it holds from the first instant here.
    QString retligne = QStringLiteral("\r\n");
    // Line buffer of a file being read, and its line counter (lines numbered from 0).
    QString ligne;
    int numligne = 0;
    // File number of the file being read or written (FreeFile); kept for the procedures
    // that name it, meaningless to the file layer.
    int numfich = 0;
    // Whole text of a file being composed before its one write.
    QString textefich;
    // Loop indexes. `n` runs over drive character codes (67 = C) in the drive loops; `k` is 0
    // before the start-up reads the marker and 1 from then on.
    int j = 0;
    int k = 0;
    int m = 0;
    int n = 0;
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
