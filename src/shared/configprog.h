#pragma once
// The program configuration kept in the program INI (`inisaisie`). The storage unit read from
// that file lives in albumcourant.unitestock, not here: one copy only. Process-wide, GUI thread
// only; reset by reinitialiserEtat() (etat.h).

#include <QString>

namespace album {

struct ConfigProg {
    // Text of the photo-software line as last set by a default writer ("Interne/Gamma=180").
    QString logphoto;
    // Full path of an external capture program, or empty (photo edition only).
    QString logcapture;
    // "Interne" when `logcapture` begins with "Interne", else "Logiciel".
    QString typecapture;
    // Database program: always written empty, never read back.
    QString logaccess;
    // Backup on C:: "oui" or "non" (lower case as read), and the same as a flag.
    QString sauvegarde;
    bool sauvc = false;
    // First year of the year sliders; 0 or an empty line reads as 1900.
    int anneedebut = 0;
    // Display gamma times 100, 10 to 300 (default 180 when read out of range).
    int gamma = 0;
    // Viewer selection mode: "photo" (thumbnail pages) or "texte" (table); empty reads "texte".
    QString modephoto;
    // JPEG compression factor, 2 (best quality) to 255.
    int compression = 0;
    // Step of the postcard configuration wizard (0, 1, 2).
    int etape = 0;

    bool operator==(const ConfigProg &) const = default;
};

extern ConfigProg configprog;

} // namespace album
