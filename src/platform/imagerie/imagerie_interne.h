#pragma once
// Helpers shared by the imaging files; not part of the layer's interface.

#include "platform/imagerie/imagerie.h"

#include <QFile>
#include <QIODevice>
#include <algorithm>
#include <functional>
#include <memory>

namespace album::imagerie::interne {

// Runs f(first, last) over [0, n) in slices on the machine's cores; small jobs stay on the
// calling thread. f must only write rows of its own slice.
void parLignes(int n, const std::function<void(int, int)> &f);

// The zone clipped to the picture; the whole picture without a zone. May be empty.
QRect zoneEffective(const Picture &image, const Zone &zone);

// Runs `f` on the part of the picture around `zone` grown by `marge` pixels (neighbourhood
// filters read there), then copies back only the pixels inside the zone.
void dansZone(Picture &image, const Zone &zone, int marge, const std::function<void(QImage &)> &f);

// A picture of that size whose pixels are left as they are (to be written whole, by a
// decoder). Large ones come from a reserve of 2 MiB-aligned buffers that keeps a few freed
// ones for the next picture of about their size (imagerie_memoire.cpp); null on failure.
QImage imageNonInitialisee(int largeur, int hauteur, QImage::Format format);
// A large buffer from that reserve (`capacite` receives its real size) and its return.
void *prendreGrand(size_t octets, size_t &capacite);
void rendreGrand(void *p, size_t capacite);

// A picture file of a host path open for reading, through fichiers, which keeps the bytes of a
// name that is not UTF-8 (imagerie_fichiers.cpp). Missing, a folder or not a regular file:
// FichierIntrouvable; refused otherwise: PermissionRefusee.
std::unique_ptr<QFile> ouvrirImage(const QString &cheminHote);

// JPEG encoding as encodeJpeg(), written to `appareil` as it goes (imagerie_jpeg.cpp).
// Throws Erreur: Image, or AccesChemin when the device refuses a write.
void ecritJpeg(const Picture &image, int facteur, bool gris, QIODevice &appareil);

// Formats read through GraphicsMagick (imagerie_magick.cpp): PCX and WMF recognised from a
// file's first bytes (at least 128 are needed for PCX), Targa by its file name.
enum class FormatMagick { Aucun, Pcx, Wmf, Tga };
FormatMagick formatMagick(const char *donnees, qsizetype taille);
// The format a file is read as through GraphicsMagick, from its first bytes and its name's
// extension (Aucun: not one of them).
FormatMagick formatMagickFichier(QFile &f, const QString &cheminHote);
// Decodes a whole PCX, WMF or TGA file, within the pixel limit. Throws Erreur(Image), or
// Erreur(FormatInconnu) with the loader's reason when GraphicsMagick cannot be opened (it is
// opened by the first call, not at the program's start).
Picture lireParMagick(const QByteArray &octets, FormatMagick format, const QString &cheminHote);
// A Targa's or PCX's size from its header (its first 18 or 12 bytes), a pure function: the
// library checks that the whole picture's data follows, so it cannot ping a file's first bytes.
// Invalid for another format or a header too short or empty.
QSize tailleEntete(const char *donnees, qsizetype taille, FormatMagick format);
// A metafile's size through the library's ping of the whole file (its records give the drawing's
// box), without drawing; invalid when the WMF coder cannot read it.
QSize tailleParMagick(const QByteArray &octets, FormatMagick format);
// Tests: GraphicsMagick seen as not installed (true) or as it is, for the reads that follow.
void simulerSansMagick(bool sans);

inline uchar borne(int v) {
    return uchar(std::clamp(v, 0, 255));
}

// Bytes per pixel of a layer picture: 1 grey, 3 colour.
inline int octetsPixel(const QImage &image) {
    return image.format() == QImage::Format_Grayscale8 ? 1 : 3;
}

} // namespace album::imagerie::interne
