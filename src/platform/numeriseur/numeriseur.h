#pragma once
// The scanner layer in place of TWAIN, over SANE: choosing the scanner and acquiring one
// picture. The image control's `twainsource` and `twainacquiert` call it.
//
// Choosing (`choisirSource`): a chooser over the devices SANE finds, the one chosen last
// offered first; no device says "Aucun scanner trouvé" and answers as cancelled.
// Acquiring (`acquerir`): the device chosen (or the one remembered, or the chooser when there
// is none) is opened, a settings box asks for the mode (Couleur or Gris) and the resolution
// (the scan takes the whole bed), then a worker thread reads the frames while a progress box
// offers "ANNULER"; the caller's window keeps painting meanwhile. The device is always closed
// and SANE left before the answer: TwainReussi with the picture, TwainAnnule when the user
// cancelled one of the boxes, TwainEchec (after a box telling why) when the device failed.
//
// The device chosen last and the settings used last are kept in `numeriseur.ini` in the
// program folder (`fixerDossier`; the current folder until it is set), in the system's
// configuration layout: value lines 4 device name, 7 mode, 10 resolution in dots per inch.
//
// Talking to SANE is numeriseur_sane.cpp only; making the picture from its frames is the pure
// numeriseur_trames.cpp; the boxes are numeriseur_boites.cpp.

#include "platform/numeriseur/numeriseur_trames.h"

#include <QString>
#include <chrono>

class QWidget;

namespace album::numeriseur {

inline constexpr const char *FichierMemoire = "numeriseur.ini";

void fixerDossier(const QString &dossier);
QString cheminMemoire(); // path of numeriseur.ini

// What numeriseur.ini keeps.
struct Memoire {
    QString appareil;   // SANE device name
    QString mode;       // "Couleur" or "Gris"
    int resolution = 0; // dots per inch, 0 unknown
};
Memoire lireMemoire();                // an absent or unreadable file gives an empty Memoire
void ecrireMemoire(const Memoire &m); // a failure to write is only logged

// The chooser. TwainReussi when a device was chosen (it becomes the source of the next
// acquisitions and is remembered), TwainAnnule otherwise.
int choisirSource(QWidget *fenetre);

struct Acquisition {
    int code = TwainAnnule;
    Picture image; // empty unless code is TwainReussi
};
// One acquisition. `fenetre` is the owner of the boxes (null: the active window).
Acquisition acquerir(QWidget *fenetre);

// The chooser's line for a device: vendor, model and, in brackets, the device name.
QString ligneAppareil(const QString &fabricant, const QString &modele, const QString &nom);

// How long a scan may bring no data before it stops as failed ("La numérisation a échoué"):
// a network scanner whose server died mid-scan answers every read with nothing. Tests
// shorten it; reinitialiser() does not change it.
inline constexpr std::chrono::milliseconds DelaiSilenceDefaut{30000};
void fixerDelaiSilence(std::chrono::milliseconds delai);

// Forgets the source chosen in this run (tests; the program never needs it).
void reinitialiser();

} // namespace album::numeriseur
