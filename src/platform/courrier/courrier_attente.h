#pragma once
// While a mail exchange waits on a server (sending, the mailbox), the program's windows stay
// painted and the wait is shown (internal to the layer). The GUI thread never sleeps for long:
// every wait is cut into slices between which the pending events run; the user's input goes
// only to a small window "COURRIER" that tells the wait once it lasts, whose button "Arrêter"
// (or Escape) stops the exchange. Input meant for the other windows is dropped meanwhile, so
// no handler runs again inside the exchange.

#include <QByteArray>

#include <functional>

namespace album::courrier::interne {

// One exchange with a server; exchanges made inside another join it (one window, one stop).
class Echange {
public:
    Echange();
    ~Echange();
    Echange(const Echange &) = delete;
    Echange &operator=(const Echange &) = delete;

    // Lets the pending events run (at most a few milliseconds) and shows the waiting window
    // once the exchange lasts; false once the user stopped the exchange.
    bool vivre();
    // The user asked to stop (any thread: libcurl's progress callback reads it).
    static bool arrete();
};

enum class Attendu { Pret, Delai, Arrete };
// Waits until the socket is ready for `evenement` (poll), at most `ms` milliseconds, the
// windows living between slices of a few tens of milliseconds.
Attendu attendreSocket(int prise, short evenement, qint64 ms);
// Runs `f` (a blocking libcurl transfer) on a thread of its own while the windows live; `f`
// must end soon once `Echange::arrete()` (its progress callback returns non-zero then). Where
// no thread can be started, `f` runs here.
void enFond(const std::function<void()> &f);

} // namespace album::courrier::interne
