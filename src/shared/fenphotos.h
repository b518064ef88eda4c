#pragma once
// The viewer's table of photo windows and the state its frame, photo windows and control panel
// share: the windows and their count, the current and active window, per window its picture,
// geometry, fitted zoom, caption and six adjustment values, the slideshow flags, and the
// last-adjusted flags of the corrections that the scanning window shares. Process-wide, GUI
// thread only; reset by reinitialiserEtat() (etat.h).
//
// Windows are indexed 0 to 5 as the frame opens them; geometry is in twips.

#include <QString>
#include <QVector>

#include <array>

namespace album {

class Fenetre;

inline constexpr int FenetresMax = 6; // photo windows, 0 to 5

struct FenPhotos {
    // The photo windows open, entries 0 to nbfen - 1 (the entry after them stays empty).
    QVector<Fenetre *> fenetres;
    qint32 numfen = 0;    // the window the panel's values belong to
    qint32 fenactive = 0; // the window the user activated last
    qint32 nbfen = 0;
    qint32 largvisu = 0; // width available to the mosaic, twips
    qint32 hautvisu = 0; // screen height less the panel and the vertical correction, twips
    // Window whose information the frame caption shows; any value that is not a window index
    // (100, 10) makes the next pointer move over a picture rewrite the caption.
    qint32 taillecapt = 0;
    // Per window the picture: `<binder>\<file>.jpg` under the album's photos folder, or the
    // full path of another disc's placeholder. Entries 0 to 6.
    std::array<QString, FenetresMax + 1> imagefen;
    // Per window the `compteur` of its photo (0: unknown), by which the window finds its row
    // of `photos`; a file name may be shared by two binders, a counter never.
    std::array<qint32, FenetresMax + 1> compteurfen{};
    // Mosaic for n windows (1 to 6): [n][0] columns, [n][1] rows.
    std::array<std::array<qint32, 2>, FenetresMax + 1> mosaique{};
    // Per window its geometry as laid out at load: left, top, height, width.
    std::array<std::array<qint32, 4>, FenetresMax> geomfen{};
    // The user resized the window out of its fitted state.
    std::array<bool, FenetresMax> drapfen1{};
    double zoomx = 1.0; // factor of the zoom slider
    double zoomy = 0.0; // display zoom (percent) the factor applies to
    double zoomf = 0.0; // zoomy x zoomx
    // Per window the display zoom (percent) of its fitting at load.
    std::array<double, FenetresMax> valfen{};
    // Per window its caption as built at load.
    std::array<QString, FenetresMax> textefen;
    // Per window: zone-zoom mode on.
    std::array<bool, FenetresMax> reglfait{};
    // Per window the six slider values: intensity, contrast, saturation, sharpness, zoom, angle.
    std::array<std::array<double, 6>, FenetresMax> reglages{};
    bool diapoencours = false; // the panel's gamma slider is armed
    qint32 largorig = 0;       // client width of the last photo window loaded, twips
    qint32 hautorig = 0;       // client height, twips
    bool majcontroles = false; // the sliders are being rewritten: their handlers skip the work
    // Last-adjusted flags of the correction rule (a correction slider's value is applied to a
    // partial picture holding every other correction, rebuilt only when another slider than the
    // one adjusted last moves). At most one is True; all False: the next correction rebuilds.
    bool flagcont = false;  // contrast
    bool flagcoul = false;  // colour (hue); the scanner only
    bool flagint = false;   // intensity
    bool flagnet = false;   // sharpness
    bool flagsat = false;   // saturation
    bool flagangle = false; // rotation
    // Kept values the panel's buttons put a slider back to.
    qint32 valcont = 0, valint = 0, valnet = 0, valsat = 0, valangle = 0;
    // The viewer was opened as a slideshow (DIAPORAMA).
    bool affichencours = false;
    // Caption prefix of the slideshow, "[3/25] "; empty in a mosaic.
    QString prefixetitre;
    bool razfaite = false;                     // the sliders are being put back by `razphoto`
    bool avectexte = false, avecaudio = false; // the comment shown has a text, an audio part
    bool finaudio = false;                     // the audio comment has finished playing
    bool modeeffet = false; // the effects panel asks the photo windows to mark a zone
    // `<BINDER>\<PHOTO>` of the photo whose comment is shown (upper case, no extension).
    QString photocom;
    // The name (no folder, no extension) of the photo chosen or looked up last.
    QString fichcourant;

    bool operator==(const FenPhotos &) const = default;
};

extern FenPhotos fenphotos;

} // namespace album
