#pragma once
// What the scanner layer makes of SANE's answers, without SANE: frames to a Picture, status
// codes to the acquisition's result and message, a device's resolutions to the list offered.
// Pure functions, tested by tables of captured parameters and bytes.

#include "platform/imagerie/picture.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>
#include <vector>

namespace album::numeriseur {

// The acquisition's answers, as the imaging control gave them.
inline constexpr int TwainReussi = 0;
inline constexpr int TwainAnnule = 20002; // the user cancelled (chooser, settings or progress)
inline constexpr int TwainEchec = 20090;  // the device failed (busy, jammed, no document...)

// SANE_Frame.
enum class FormatTrame { Gris = 0, RGB = 1, Rouge = 2, Vert = 3, Bleu = 4 };

// SANE_Parameters of one frame, as sane_get_parameters gives them after sane_start.
struct ParametresTrame {
    FormatTrame format = FormatTrame::Gris;
    bool derniere = true;   // last_frame
    int octetsParLigne = 0; // bytes_per_line, padding included
    int pixelsParLigne = 0; // pixels_per_line
    int lignes = 0;         // lines; -1 when the device does not know (hand scanner)
    int profondeur = 8;     // depth: bits per sample, 1, 8 or 16
};

// One frame: its parameters and every byte sane_read gave for it, in order.
struct Trame {
    ParametresTrame parametres;
    QByteArray octets;
};

// The picture of an acquisition's frames: one GRAY frame gives a grey picture, one RGB frame
// or three RED/GREEN/BLUE frames (in any order) a colour one.
//   - Rows are `octetsParLigne` apart; bytes past the samples of a row are padding.
//   - Depth 1: samples are bits, first sample in the high bit of a byte; in a GRAY frame a 1
//     is black, in colour frames a 1 is the channel at full strength (as SANE defines them).
//   - Depth 16: two bytes a sample in the machine's own byte order, brought to 8 bits
//     rounded (v / 257, the inverse of widening 8 bits by repeating the byte).
//   - The height is `lignes`, or, when unknown (-1), the whole rows delivered; a frame that
//     ended early keeps the rows it delivered (a trailing partial row is dropped).
// Throws Erreur (ImageIncorrecte kind of failure: `Image`) when the frames make no picture:
// none, an unknown depth, no whole row, three-pass frames missing a channel or of different
// sizes.
Picture assembler(const std::vector<Trame> &trames);

// SANE_Status, by the numbers of the SANE standard.
enum class Statut {
    Bon = 0,
    NonPrisEnCharge = 1,
    Annule = 2,
    Occupe = 3,
    Invalide = 4,
    Fin = 5,
    Bourrage = 6,
    PasDeDocument = 7,
    CapotOuvert = 8,
    ErreurES = 9,
    PasDeMemoire = 10,
    AccesRefuse = 11,
    BibliothequeAbsente = 100, // not SANE's: libsane itself could not be opened
};

// The acquisition's answer for a status that ended it (TwainAnnule for Annule, TwainEchec for
// the others, TwainReussi for Bon and Fin), and the line telling the user why it failed
// (empty when there is nothing to tell).
int codeTwain(int statut);
QString raisonEchec(int statut);

// The resolutions (dots per inch) offered in the settings box for a device whose resolution
// option is a range `min`..`max` in steps of `pas` (0: any value): the usual resolutions
// within it that the step allows, and `min` itself when none of them does.
std::vector<int> resolutionsDePlage(double min, double max, double pas);

// How the reading of a scan watches a device that stops sending. A device whose server died
// (a network scanner switched off mid-scan) may answer every read at once with no byte and no
// error, for ever: reading again at once would keep a core busy and the progress frozen.
// After each read the reader asks how long to wait before the next one: no wait after bytes,
// then growing waits (1 ms doubled up to 100 ms) while reads stay empty; when nothing came for
// `delai` since the last byte (or since the start), the scan has failed.
class Silence {
public:
    using Horloge = std::chrono::steady_clock;
    Silence(std::chrono::milliseconds delai, Horloge::time_point debut);
    // The wait before the next read, or nothing when the device has been silent too long.
    std::optional<std::chrono::milliseconds> apresLecture(qint64 octets,
                                                          Horloge::time_point maintenant);

private:
    std::chrono::milliseconds delai_;
    Horloge::time_point dernierOctet_;
    std::chrono::milliseconds attente_{0};
};

// Which of a device's scan modes (its "mode" option's list) stands for colour or grey: the
// first whose name says so ("Color", "Colour", "Couleur", "RGB" / "Gray", "Grey", "Gris"),
// without regard to case; empty when none does.
QString modeCouleur(const QStringList &modes);
QString modeGris(const QStringList &modes);

} // namespace album::numeriseur
