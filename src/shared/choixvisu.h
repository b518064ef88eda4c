#pragma once
// The viewer's search result and the photos chosen for display, shared by the search window,
// its table and thumbnail pages, the slideshow and the photo windows. Process-wide, GUI thread
// only; reset by reinitialiserEtat() (etat.h).
//
// Positions follow the system's numbering from 1: `trouve(1)` is the first photo found, places
// 1 to 6 of `choixphotos`, `imagechoix`, `attribchoix` are the six photo windows, `disques(k)`
// the disc k. Counters are 32-bit throughout (album counters may pass 32767).

#include <QString>
#include <QVariantList>
#include <QVector>

#include <array>

namespace album {

inline constexpr int PlacesChoix = 6; // photos chosen for display, places 1 to 6
inline constexpr int DisquesMax = 99; // album discs numbered 1 to 99

struct ChoixVisu {
    // Condition of the last search (the WHERE part, `?` for each value) and its values in
    // order: the pair is what the unchanged-search test compares. Empty after the search
    // window's initialisation.
    QString requete;
    QVariantList valeursrequete;

    // `compteur` of every photo found, in result order; position p is `trouves[p - 1]`.
    QVector<qint32> trouves;
    qint32 nbtrouves = 0;
    // Position in `trouves` of the photo on display (single display, slideshow): 1 after every
    // search and at every activation of the search window.
    qint32 rangphoto = 1;

    // Chosen photos, places 1 to 6 (index 0 unused): [p][0] the photo's compteur (0 = free
    // place), [p][1] 1 when it was chosen from the table, 0 from a thumbnail.
    std::array<std::array<qint32, 2>, PlacesChoix + 1> choixphotos{};
    // `<binder>\<file>.jpg` of each chosen photo (or a disc placeholder's full path), and the
    // picture its thumbnail showed.
    std::array<QString, PlacesChoix + 1> imagechoix;
    std::array<QString, PlacesChoix + 1> attribchoix;

    // File name (no extension) and binder of the photo last pointed at on a thumbnail page.
    QString fichphoto;
    QString classphoto;
    // The right button went down on the table or a thumbnail since the frames were drawn.
    bool boutondroit = false;
    // Larger side of a preview picture, twips; also the step between the seven previews.
    qint32 pasminiat = 0;

    // For each disc k (1 to 99, index 0 unused) the highest `cdromid` recorded whose whole
    // part is k, in whole hundredths (2.03 is 203); 0 when no photo was recorded on disc k.
    std::array<qint32, DisquesMax + 1> disques{};
    // Name part of the placeholder of the disc concerned ("201" for CD201.jpg).
    QString imagedisque;
    // The photo on display lies on another disc / on the disc in use; caption of its window.
    bool autredisque = false;
    bool surdisque = false;
    QString messdisque;
    // Information line of the photo on display.
    QString infoaffich;

    // The photo found at position p (1 to nbtrouves).
    qint32 trouve(int p) const { return trouves.value(p - 1); }

    bool operator==(const ChoixVisu &) const = default;
};

extern ChoixVisu choixvisu;

} // namespace album
