#pragma once
// The picture side of the photo entry: the thumbnail of a photo, the information text of the
// photo shown, the fitting of a photo or of its preview into the photo box, and the loads
// that must not loop when a photo is missing or unreadable.
//
// The procedures take what they work on (the image control, the system paths of the photo
// and of its thumbnail, the photo box in twips), so that the entry window calls them from its
// `enregminiat`, `majphoto` and `infophoto` and tests call them without the window.
//
// Units: sizes of pictures in pixels; the photo box and the places returned in twips.

#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

namespace album {
class Erreur;
class ImageControl;
} // namespace album

namespace album::entry {

// Longer side of a thumbnail, pixels, and its JPEG compression factor (2 best .. 255).
inline constexpr int CoteMiniature = 160;
inline constexpr int FacteurMiniature = 38;
// Longer side of a preview in the photo box, twips (133 pixels).
inline constexpr int CoteApercu = 1995;

// Size of the thumbnail of a picture of `source` pixels: a side above 160 brings the longer
// side (the height for a square) to 160 and the other in proportion, rounded to the nearest
// whole number with halves to the even neighbour, never below 1; a picture whose two sides
// are at most 160 keeps its size (never enlarged). Pure.
QSize tailleMiniature(QSize source);

// The information text of a shown picture: nine lines joined by CR ("Format(pixels)", the
// size as " 1600x1200", "Couleur" or "Monochrome", "Mémoire(octets)", the memory size,
// "Disque(octets)", the file size, both as "### ### ### ### ", "Compression", memory over file
// as "###.0 "). A file size of 0 gives a ratio of 0. Pure.
QString texteinfo(int largeur, int hauteur, bool gris, qint64 memoire, qint64 disque);

// Where the picture goes in the photo box (twips): its width and height ratio against the
// box's, as single-precision values, decides whether the width or the height fills the box,
// the other follows the picture's proportions; small pictures are enlarged the same way; the
// result is centred. An empty picture or box gives an empty rectangle. Pure.
QRect ajustement(QSize picture, const QRect &cadre);
// Where a preview goes: the longer side 1995 twips, the other in proportion, centred in the
// photo box. Pure.
QRect apercu(QSize picture, const QRect &cadre);

// `enregminiat`: reads the photo file, reduces it to the thumbnail size and saves it as JPEG
// at factor 38, 8 bits per pixel for a grey picture and 24 otherwise, over any existing
// thumbnail; the control then holds the reduced picture, in its twips scale. The size comes
// from the photo's full size; the pixels may come from the JPEG decoder's 1/2, 1/4 or 1/8
// scale where that still covers the thumbnail. Paths are system paths. A missing thumbnail
// folder is made. A photo that cannot be read or a thumbnail that cannot be written throws
// Erreur, the control's scale being twips again.
void enregminiat(ImageControl *image, const QString &photo, const QString &miniature);

// `majphoto`'s picture: releases the control's picture, loads the photo file, places the
// control fitted and centred in the photo box (twips, inside its parent), repaints and shows
// it, and returns the information text. A photo that is missing or unreadable leaves the box
// empty (control hidden, picture released), shows the message "PHOTO ABSENTE" once (none when
// `signaler` is false: the caller has just told the user) and returns nothing. An incomplete
// photo is shown, with "PHOTO INCOMPLETE" when `signaler`.
std::optional<QString> afficherphoto(ImageControl *image, const QString &photo, const QRect &cadre,
                                     bool signaler = true);

// What became of a preview.
enum class Apercu {
    Montre,              // shown
    PhotoIllisible,      // the photo is missing or unreadable: box empty, "PHOTO ABSENTE" shown
    MiniatureImpossible, // the photo is shown reduced, but its thumbnail could not be written:
                         // "MINIATURE" shown
};

// `infophoto`'s picture: loads the thumbnail into the control; when that fails, makes the
// thumbnail from the photo once (its folder too when missing). Placed as a preview in the
// photo box and shown. A photo that cannot be read leaves the box empty with one message
// "PHOTO ABSENTE"; a thumbnail that cannot be written is told once ("MINIATURE") and the
// reduced photo is shown all the same. The caller remembers the photo as previewed either way,
// so that moving the pointer over the list does not ask again. With `garder` false (a photo
// that can never be recorded) the reduced photo is shown and no thumbnail is written.
Apercu afficherapercu(ImageControl *image, const QString &photo, const QString &miniature,
                      const QRect &cadre, bool garder = true);

// The message of a photo that cannot be shown or reduced (title "PHOTO ABSENTE"); for a photo
// refused because it is over the pixel limit, a message saying so, with the limit (title
// "PHOTO TROP GRANDE"): the file is there and sound.
void messagephotoabsente(const QString &photo, const Erreur *e = nullptr);
// The warning for a photo whose file stops before the picture's end (title "PHOTO
// INCOMPLETE"): it is shown with its missing part grey.
void messagephotoincomplete(const QString &photo);
// The message of a thumbnail that cannot be written (title "MINIATURE"), with the failure.
void messageminiature(const QString &photo, const QString &miniature, const Erreur &e);

} // namespace album::entry
