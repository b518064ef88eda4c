#pragma once
// The two services the windows ask of the operating system: the total physical memory (which
// bounds how many photo windows the viewer opens) and opening the maker's web page in the
// desktop's browser. In tests the page is not opened: the addresses are recorded and the
// answer is the one the test set.

#include <QString>
#include <QStringList>

namespace album::systeme {

// Total physical memory of the machine, in bytes (0 when the system does not tell).
quint64 memoireTotale();

// Opens an address (web page, mailto:) with the desktop's program for it; false when none
// could be started.
bool ouvrirAdresse(const QString &adresse);

// A write to a socket or a pipe whose other end is gone (a network scanner's server that
// died, a mail server that hung up) answers an error to its caller instead of ending the
// process by SIGPIPE. Called once at the start of every program and test program.
void ignorerSigpipe();

// Test mode: ouvrirAdresse records instead of opening and answers `resultat`;
// memoireTotale answers `memoire` when it is not 0.
void modeTest(bool actif, bool resultat = true, quint64 memoire = 0);
QStringList adressesOuvertes();
void reinitialiser(); // forgets the recorded addresses, keeps the mode

} // namespace album::systeme
