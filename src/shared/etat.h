#pragma once
// The process-wide records as one state: reinitialiserEtat() puts every record back to the
// values it holds when a program starts. Tests call it before each case.

namespace album {

// Resets albumcourant, configprog, inivisu, ecran, liaisons, travail, albumtransf, choixvisu,
// calimp, margimp, zoneimage, etatscan and fenphotos to their initial values.
// The bound edition (lieredition) is kept: it is what the program is, not state.
void reinitialiserEtat();

} // namespace album
