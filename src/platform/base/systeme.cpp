/*
 * Wraps a few operating-system services, two of which consult a process-wide Etat set by modeTest.
 * With test mode on, ouvrirAdresse records the address and memoireTotale can return a preset
 * amount; otherwise they go to Qt and sysinfo.
 */
#include "platform/base/systeme.h"

#include <QDesktopServices>
#include <QUrl>
#include <csignal>
#include <sys/sysinfo.h>

namespace album::systeme {

namespace {

struct Etat {
    bool test = false;
    bool resultat = true;
    quint64 memoire = 0;
    QStringList adresses;
};

Etat &etat() {
    static Etat e;
    return e;
}

} // namespace

void ignorerSigpipe() {
    std::signal(SIGPIPE, SIG_IGN);
}

quint64 memoireTotale() {
    // A preset of 0 means none was given, so test mode alone still reads the real memory.
    if (etat().test && etat().memoire != 0)
        return etat().memoire;
    struct sysinfo info {};
    if (sysinfo(&info) != 0)
        return 0;
    // totalram counts units of mem_unit bytes; the product is taken in 64 bits.
    return static_cast<quint64>(info.totalram) * static_cast<quint64>(info.mem_unit);
}

bool ouvrirAdresse(const QString &adresse) {
    Etat &e = etat();
    if (e.test) {
        e.adresses << adresse;
        return e.resultat;
    }
    return QDesktopServices::openUrl(QUrl::fromUserInput(adresse));
}

// Leaves the recorded addresses in place; reinitialiser clears those.
void modeTest(bool actif, bool resultat, quint64 memoire) {
    Etat &e = etat();
    e.test = actif;
    e.resultat = resultat;
    e.memoire = memoire;
}

QStringList adressesOuvertes() {
    return etat().adresses;
}

void reinitialiser() {
    etat().adresses.clear();
}

} // namespace album::systeme
