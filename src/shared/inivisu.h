#pragma once
// The viewer settings kept in the viewer INI (`inialbum`) that belong to no other record: the
// gamma and selection mode are those of configprog, the drive letter albumcourant.lecteur, the
// print calibration calimp (output). Process-wide, GUI thread only; reset by
// reinitialiserEtat() (etat.h).

#include <QString>

namespace album {

struct IniVisu {
    // Total physical memory in bytes, as the operating system reports it at start-up.
    double memoire = 0.0;
    // Slideshow delay in whole seconds, 0 to 10; 0 is manual stepping (a stored value above
    // 10 reads as 0).
    int modediapo = 0;
    // Wedding edition: [Accueil] ("photo" in every file the edition writes; read and written
    // back, not acted on) and [Source] ("cdrom" for the album folder, "disque" for the copy on
    // C:).
    QString modeaccueil;
    QString sourcephotos;

    bool operator==(const IniVisu &) const = default;
};

extern IniVisu inivisu;

} // namespace album
