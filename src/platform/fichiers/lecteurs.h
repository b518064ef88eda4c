#pragma once
// Drive letters in place of Windows drives. A drive is a letter mapped to a host folder and a
// type; the system's procedures probe letters C: to J: (`GetDriveTypeA`, markers at a drive's
// root) and build paths `X:\...`, which `fichiers` turns into host paths through this map.
//
// The drive map file: one drive a line, `<letter>: <type> <host folder>`; type `fixe`,
// `amovible` or `cdrom`; `#` starts a comment (to the end of the line); blank lines are
// skipped. The host folder is the rest of the line (it may hold spaces); `~/` at its start is
// the home folder, a relative folder is taken from the map file's folder. A letter mapped
// twice keeps its first line, the later one skipped with a warning, as is a line that cannot
// be read.
//     # drive map of the album kit
//     C: fixe ~/Albums
//     E: cdrom /media/cdrom0
//     F: amovible /media/moi/CLE USB
// The file is `$ALBUMKIT_LECTEURS` when that is set, else `$XDG_CONFIG_HOME/albumkit/lecteurs`
// (XDG_CONFIG_HOME defaults to ~/.config). Without a file the default map applies: C: is
// ~/Albums (fixed, created when missing), and the media mounted under /media, /run/media and
// /mnt (from /proc/self/mounts, block devices only, in the order of their mount points) take
// D: onwards: iso9660 or udf are cdrom, a removable or USB device is amovible, others fixe.
//
// A mapped drive whose folder is absent is "not ready" (a removable unit unplugged, a CD-ROM
// drive without a disc): GetDriveType still reports its type, every file access through
// `fichiers` fails with disk not ready. An unmapped letter has type 1 (no root). A cdrom drive
// is read-only: writes through `fichiers` fail with permission denied.
//
// The map is read on first use and kept; after `recharger()` it is read again at the next use
// (tests change it between steps: "the unit is plugged in after the first box"). GUI thread
// only, like the callers.

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace album::lecteurs {

// Values of GetDriveTypeA, as the system tests them.
constexpr int DRIVE_NO_ROOT_DIR = 1;
constexpr int DRIVE_REMOVABLE = 2;
constexpr int DRIVE_FIXED = 3;
constexpr int DRIVE_CDROM = 5;

struct Lecteur {
    QChar lettre;           // upper case, 'A'..'Z'
    int type = DRIVE_FIXED; // DRIVE_REMOVABLE, DRIVE_FIXED or DRIVE_CDROM
    QString racine;         // host folder, absolute, cleaned, without a trailing '/'
};

// Type of the drive of a letter (either case): 2 removable, 3 fixed, 5 CD-ROM, 1 unmapped.
// A mapped drive reports its type even when its folder is absent. Any other character gives 1.
int GetDriveType(QChar lettre);
// The same for a root path as the system passes it ("C:\", "c:"); 1 when it has no letter.
int GetDriveType(const QString &racine);

bool estMappe(QChar lettre);
// Host folder of a mapped letter; empty for an unmapped one. The folder may be absent.
QString racine(QChar lettre);
// True for a mapped drive whose host folder exists as a folder.
bool pret(QChar lettre);
// True for a cdrom drive (its files can be read, never written).
bool lectureSeule(QChar lettre);

// Mapped letters in alphabetical order, and the whole map in the same order.
QList<QChar> lettres();
QList<Lecteur> carte();

// The system's form of a host path, as a user who picked it in a file dialog means it:
// `X:\a\b` when it lies in the folder of a mapped drive (the drive whose folder holds it most
// closely wins, symbolic links of the roots and of the path followed; on a tie the first
// letter), `X:\` for the root itself; any other path is given back cleaned, as a host path.
QString cheminSysteme(const QString &hote);

// Drops the map in memory: the next use reads it again (the file, or the default map). Cheap;
// nothing is read or created until then.
void recharger();
// The map file looked for: $ALBUMKIT_LECTEURS, else $XDG_CONFIG_HOME/albumkit/lecteurs.
QString fichierCarte();

// Reading the map, as pure functions (tested with tables).
// Text of a map file -> drives in the order of the file (a letter mapped twice: first line).
// `dossierBase` resolves relative folders, `maison` is the home folder for `~/`. Lines that
// cannot be read are described in `avertissements` when given.
QList<Lecteur> analyserCarte(const QString &texte, const QString &dossierBase,
                             const QString &maison, QStringList *avertissements = nullptr);
// Type word of a map line -> type: "fixe" 3, "amovible" 2, "cdrom" 5 (any case); 0 otherwise.
int typeDepuisMot(const QString &mot);
QString motDepuisType(int type);
// Default map: C: at `<maison>/Albums`, then the media found in `montages` (text of
// /proc/self/mounts) from D: on. `amovible(device)` tells whether a block device (as written
// in the mounts table, e.g. "/dev/sdb1") is removable or on USB.
QList<Lecteur> carteParDefaut(const QString &maison, const QString &montages,
                              const std::function<bool(const QString &)> &amovible);
// Removable-or-USB test of the host: /sys/class/block/<dev> (or its parent disk) has
// removable = 1, or its device path goes through a USB bus.
bool peripheriqueAmovible(const QString &device);

} // namespace album::lecteurs
