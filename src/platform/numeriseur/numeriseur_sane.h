#pragma once
// The one place that talks to SANE (libsane). Everything here runs on the scanner layer's
// worker thread, except Appareil::annuler, which SANE allows from any thread.
//
// A Session is sane_init .. sane_exit: the configuration (SANE_CONFIG_DIR, dll.conf) is read
// again by each session, so a device plugged in since the last one is seen. libsane is opened
// by the first session, not at the program's start; when it cannot be, the session's status
// is Statut::BibliothequeAbsente (the loader's reason goes to the log).

#include "platform/numeriseur/numeriseur_trames.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace album::numeriseur::sane {

// One entry of sane_get_devices.
struct Peripherique {
    QString nom; // what sane_open takes ("test:0", "epson2:libusb:001:004")
    QString fabricant;
    QString modele;
    QString type;
};

// What the settings box may offer for an open device.
struct Capacites {
    QStringList modes;            // the "mode" option's list (empty: no such option)
    QString mode;                 // its value now
    std::vector<int> resolutions; // dots per inch offered (empty: no resolution option)
    int resolution = 0;           // its value now, rounded
};

// What the acquisition asks of the device; the scan always covers the whole bed.
struct Reglage {
    QString mode;       // one of Capacites::modes, or empty to leave it as it is
    int resolution = 0; // 0 leaves it as it is
};

// Tests: libsane seen as not installed (true) or as it is, for the sessions that follow.
void simulerAbsence(bool absente);

class Session {
public:
    // sane_init; `statut` tells whether it worked (Statut numbers; BibliothequeAbsente when
    // libsane could not be opened).
    Session();
    ~Session(); // sane_exit
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    int statut() const { return statut_; }
    // sane_get_devices, local and network devices alike.
    std::vector<Peripherique> peripheriques(int &statut) const;

private:
    int statut_ = 0;
};

class Appareil {
public:
    // sane_open; null with `statut` set when the device cannot be opened.
    static std::unique_ptr<Appareil> ouvrir(const QString &nom, int &statut);
    ~Appareil(); // sane_cancel if a scan is under way, then sane_close
    Appareil(const Appareil &) = delete;
    Appareil &operator=(const Appareil &) = delete;

    Capacites capacites() const;
    // Sets mode, then resolution, then the scan area to the whole bed (each option reloaded
    // after the one before, as setting one may change the others' ranges). Answers the first
    // status that is not Bon.
    int regler(const Reglage &r);
    // sane_start, sane_get_parameters, sane_read until the last frame ends, then sane_cancel.
    // `progression(lus, attendus)` is called after each read: bytes read so far and bytes
    // expected in all (0 when unknown). Answers Bon with the frames, or the status that ended
    // the scan (Annule after annuler(); ErreurES when the device sent nothing for `silence`,
    // see Silence).
    int numeriser(const std::function<void(qint64, qint64)> &progression,
                  std::vector<Trame> &trames, std::chrono::milliseconds silence);
    // Asks the scan under way to stop as soon as it can; any thread.
    void annuler();

private:
    explicit Appareil(void *poignee) : poignee_(poignee) {}
    int lireTrame(Trame &t, qint64 deja, qint64 attendus,
                  const std::function<void(qint64, qint64)> &progression, Silence &silence);

    void *poignee_;
    std::mutex verrou_; // annuler() against the end of the device
    std::atomic<bool> annule_ = false;
    std::atomic<bool> enCours_ = false;
};

} // namespace album::numeriseur::sane
