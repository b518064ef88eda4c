#pragma once
// State of the photo entry that outlives one handler and is read by the closing of the window:
// whether the database changed (it is compacted on closing), the photo-file total of the last
// check, and the binder and name of the row just added. GUI thread only.

#include <QString>

namespace album::entry {

struct EtatSaisie {
    // The album database was modified since the window loaded: the closing compacts it.
    bool bdmodif = false;
    // Number of photo files counted by the last check of the binders.
    int nbjpg = 0;
    // Binder and name of the row the last `ajout` wrote.
    QString classajout;
    QString fichcourant;

    bool operator==(const EtatSaisie &) const = default;
};

extern EtatSaisie etatsaisie;

// Back to the values of a program that starts (tests call it before each case).
void reinitialiserEtatSaisie();

} // namespace album::entry
