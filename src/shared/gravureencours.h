#pragma once
// Whether a burn or an erase runs. A running burn is on a thread of the burner's and writes
// the disc until its end event; unloading the window that holds it, or ending the program,
// would abandon the disc half written. So every way out (the burn windows' close boxes, the
// comment window's QUITTER, the viewer's closing, the menu's QUITTER, the start window's close
// box) asks here first and, while something runs, shows one box and goes on running.
//
// The burn sessions (src/disc) tell when they start and end; the keys are the sessions.

namespace album::gravureencours {

// A session enters or leaves its busy state (each key counts once).
void debut(const void *session);
void fin(const void *session);
// Whether any session is busy.
bool actif();
// While a burn or an erase runs: the box "GRAVURE EN COURS" and true (the caller stops what
// it was doing); otherwise false and nothing shown.
bool refuser();

} // namespace album::gravureencours
