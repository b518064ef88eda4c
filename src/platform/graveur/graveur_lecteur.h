#pragma once
// One burner as the burning control drives it. The control's members (graveur.h) are the same
// whatever the burner is: an optical drive or a `stdio:` pseudo-drive through libburn
// (graveur_libburn.cpp), or, in tests, a scripted drive (graveur_simule.h) that shows what a
// file cannot (CD types, settled speeds, used discs, erasing, failures, a drive letter).
//
// Everything here runs on the GUI thread. A burn or an erase is started by `graver` or
// `effacer` and runs on a thread of the drive's own; the control's GUI timer calls `avancer`
// until it answers `fini`, and the members State, BlocksWritten and VerifyProgress read
// `avancement` meanwhile.

#include <QString>

#include <vector>

namespace album::graveur {

struct NoeudImage;

// What the root of the disc in a burner holds.
struct RacineDisque {
    enum class Etat {
        PasDeDisque, // no disc, or no burner open
        Vierge,      // nothing written: a disc to burn on
        Lue,         // a file system whose root was read (`entrees`, possibly empty)
        Illisible,   // written, but no root could be read: used, never blank
    };
    struct Entree {
        QString nom;
        bool dossier = false;
    };
    Etat etat = Etat::PasDeDisque;
    std::vector<Entree> entrees; // Lue only, in the disc's order
};

// The progress of the running burn or erase.
struct Avancement {
    int etat = 0;        // State: 0, 1 writing, 2 erasing, 4 closing, 9 verifying
    qint64 ecrits = 0;   // blocks written (BlocksWritten)
    qint64 verifies = 0; // blocks read back and checked (VerifyProgress)
    bool fini = false;   // the operation is over ...
    bool echec = false;  // ... and failed
};

// A burn: the image described and the control's properties at the moment Burn is called.
struct CommandeGravure {
    const NoeudImage *racine = nullptr;
    QString volume;
    bool joliet = true;
    bool burnProof = true;
    bool finaliser = false;
    int vitesse = 0;          // KB/s last asked by SetDeviceSpeed, 0 when none
    qint64 blocsPrepares = 0; // ImageSize of the last Prepare
};

class Lecteur {
public:
    virtual ~Lecteur() = default;

    // Display name, "<device>,<letter>: <vendor> <product> <revision>" (nomGraveur).
    virtual QString nom() const = 0;
    // Grabs the burner for this control; false when it cannot be opened. `fermer` lets it go
    // (and opens the tray when `ejecter`). Both may be called again.
    virtual bool ouvrir() = 0;
    virtual void fermer(bool ejecter) = 0;

    // The members of the control on an open burner (graveur.h says what each answers).
    virtual bool pret() = 0;
    virtual int type() = 0;
    virtual int vitesseMax() = 0;
    virtual void demanderVitesse(int lecture, int ecriture) = 0;
    virtual int vitesse() = 0;
    virtual bool effacable() = 0;
    virtual qint64 blocsLibres() = 0;
    // Opens the tray; the burner is let go. False when the tray cannot open.
    virtual bool ejecter() = 0;
    // Reads the root of the disc through the burner.
    virtual RacineDisque racine() = 0;

    // Starts a burn. Answers the blocks the burn writes (ImageSize from then on), or -1 when
    // it cannot start (nothing runs then).
    virtual qint64 graver(const CommandeGravure &commande) = 0;
    // Starts an erase, quick or full; false when it cannot start.
    virtual bool effacer(bool rapide) = 0;
    // The running operation as it stands, without moving it on.
    virtual Avancement avancement() = 0;
    // Called by the control's timer: moves the operation on (from writing to reading back,
    // ...) and answers where it stands; once it answers `fini`, nothing runs.
    virtual Avancement avancer() = 0;
    // Stops what runs and waits for it (the control is being destroyed).
    virtual void interrompre() = 0;
};

} // namespace album::graveur
