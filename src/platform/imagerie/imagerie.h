#pragma once
// Imaging operations of the scanner and the viewer: pure functions over `Picture`. Image
// controls (controleimage.h) convert their scale unit and zone into pixels and call these, so
// the scanning window, the viewer and the disc jackets share one implementation.
//
// Units: every rectangle and size here is in pixels of the picture; the controls work in twips
// (15 per pixel) or pixels. Colours are QColor; couleurQB() and couleurVB() turn the system's
// palette numbers and RGB longs into them.

#include "platform/imagerie/picture.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>

namespace album::imagerie {

constexpr int twipsParPixel = 15;

// Formats of `imgsauve`.
enum FormatFichier { FormatBmp = 6, FormatJpeg = 10 };

// A zone restricting a change, in pixels; no zone means the whole picture.
using Zone = std::optional<QRect>;

// --- Files (imagerie_fichiers.cpp) ---------------------------------------------------------

struct Chargement {
    Picture image;
    qint64 tailleFichier = 0; // bytes of the file read (`imgtaillefich`)
    // The file's data stopped before the picture's end (a truncated or cut JPEG): the part
    // missing is grey. Windows that take such a picture tell the user, and a picture is not
    // recorded into an album without the user's yes.
    bool incomplete = false;
};

// The details of the Erreur(Image) refusing a picture: over the pixel limit (limitePixels), or
// a JPEG whose header announces far more pixels than its bytes can hold (a file cut short, or
// made to take the machine's memory), refused before any picture is allocated.
inline const QString TexteTropGrande = QStringLiteral("Image trop grande");
inline const QString TexteTronquee = QStringLiteral("Image tronquée");
// Whether `detail` (Erreur::detail) is the refusal of a picture over the pixel limit.
inline bool estTropGrande(const QString &detail) {
    return detail == TexteTropGrande;
}

// Reads a picture from a host path, upright (EXIF orientation applied) and within the pixel
// limit (limitePixels). JPEG is decoded by libjpeg; BMP, PNG and TIFF by Qt's readers; PCX and WMF
// (by their first bytes) and TGA (by the name's extension) by GraphicsMagick. When `cible` is valid
// the JPEG decoder scales by 1/2, 1/4 or 1/8, the strongest reduction that keeps both sides at
// least those of the picture fitted in `cible`; other formats load at full size. `cible` is a box
// the picture will be fitted into, proportions kept: 160 x 160 serves a 160-pixel thumbnail of any
// shape. Throws Erreur: FichierIntrouvable for a missing file (the control's error 20010),
// FormatInconnu for a format without a reader (CMP, ...), Image for a damaged file.
Chargement charge(const QString &cheminHote, QSize cible = {});
// Whether charge() with a target box decodes that file at a reduced scale (a JPEG, by its first
// bytes): every other format is decoded whole, at a cost growing with its pixels.
bool lectureReduite(const QString &cheminHote);

// Writes a picture to a host path (`imgsauve`). format FormatJpeg: `facteur` 2 (best) to 255
// (smallest file), clamped; bits 8 writes one grey component, any other value three colour
// components. format FormatBmp: bits 8 writes an 8-bit grey palette bitmap, otherwise 24 bits;
// `facteur` is ignored. Throws Erreur (FormatInconnu for another format, AccesChemin when the
// file cannot be written or lies on a cdrom drive: fichiers::verifierEcriture).
void sauve(const Picture &image, const QString &cheminHote, int format, int bits, int facteur);
// Writes JPEG bytes already encoded (encodeJpeg) as sauve() writes its file, with its errors:
// the same file as sauve() at the factor they were encoded at.
void sauveJpeg(const QByteArray &jpeg, const QString &cheminHote);

// Pictures whose full decode would pass this many pixels are decoded only at the JPEG
// decoder's reduced scale, when a smaller target is asked and the reduced picture is within
// the limit, and otherwise refused with Erreur(Image, "Image trop grande"); so a small file
// declaring a huge picture cannot take the machine's memory. The limit is
// $ALBUMKIT_LIMITE_IMAGE megapixels when set, else LimitePixelsDefaut; Qt's own allocation
// limit follows it, so that any picture within it opens.
constexpr qint64 LimitePixelsDefaut = 300'000'000;
// A JPEG of several scans (progressive) is read whole before any row comes out: the decoder
// keeps every DCT coefficient of the full picture, 2 bytes a sample of each component whatever
// the output scale (a 40-megapixel photo: 120 MB at 4:2:0, 240 MB at 4:4:4). A multi-scan
// picture whose coefficients would take more than this is refused before they are allocated:
// with "Image tronquée" when its bytes could not hold one bit a block of its largest component
// (a small file patched to announce a huge picture) and it is within the pixel limit, else
// "Image trop grande".
constexpr qint64 BudgetCoefficients = qint64(384) << 20;
qint64 limitePixels();
void reglerLimitePixels(qint64 pixels);

// What a JPEG's header says, read without decoding: its frame size as stored, its number of
// components, whether it is progressive, and the EXIF orientation (1..8, 1 without the tag).
// charge() and decodeJpeg() apply the orientation, so pictures come out as the person saw
// them: 6 (the camera held upright, turned a quarter clockwise) gives a stored 4000 x 3000
// frame as 3000 x 4000 pixels.
struct EnteteJpeg {
    int largeur = 0, hauteur = 0, composants = 0;
    bool progressif = false;
    int orientation = 1;
};
// Empty when the bytes do not start as a JPEG or end before its frame header.
std::optional<EnteteJpeg> lireEnteteJpeg(const char *donnees, qsizetype taille);
// The size as shown: sides swapped for orientations 5 to 8.
QSize tailleOrientee(QSize brute, int orientation);
// The picture turned and mirrored as an EXIF orientation asks (1 and unknown values: as is).
Picture oriente(const Picture &image, int orientation);
// A picture file's size in pixels as charge() would give it at full scale, from its header
// only, for every format charge() reads (Targa and PCX included); invalid when it cannot be read.
QSize dimensions(const QString &cheminHote);

// libjpeg encoding with the compression factor Q: linear quality 2*Q percent (Q = 50 gives the
// standard tables), 4:4:4 sampling, integer DCT, optimised Huffman tables, baseline tables (no
// quantiser above 255). `gris` writes one component. The same picture and Q give the same bytes.
QByteArray encodeJpeg(const Picture &image, int facteur, bool gris);
// A picture made ready once for saves at several factors (the scanner's quality search tries
// many): its colour conversion and DCT done once, each factor then only quantises and codes the
// coefficients (imagerie_jpeg_coefficients.cpp). Its functions may run in several threads at
// once. Throws Erreur(Image) as encodeJpeg does.
class JpegPrepare {
public:
    JpegPrepare(const Picture &image, bool gris);
    ~JpegPrepare();
    JpegPrepare(const JpegPrepare &) = delete;
    JpegPrepare &operator=(const JpegPrepare &) = delete;

    // encodeJpeg(image, facteur, gris), the same bytes.
    QByteArray encode(int facteur) const;
    // The size of encode(facteur) but for the zero byte written after each 0xFF byte of the
    // coded data (about one byte in 256 of a photo's): never above it. With `pas` above 1, a
    // guess: one row of 8 x 8 blocks in `pas` counted, scaled to the whole picture.
    qint64 tailleSansBourrage(int facteur, int pas = 1) const;

    struct Donnees; // the coefficients and what each factor asked has made

private:
    std::unique_ptr<Donnees> d;
};
// libjpeg decoding of a JPEG held in memory, scaled and turned upright as for charge(), within
// the pixel limit. Throws Erreur(Image).
Picture decodeJpeg(const QByteArray &donnees, QSize cible = {});
// `incomplete`, when given, tells whether the data stopped before the picture's end (see
// Chargement). A header announcing more pixels than the bytes can hold is refused with
// TexteTronquee.
Picture decodeJpeg(const char *donnees, qsizetype taille, QSize cible = {},
                   bool *incomplete = nullptr);
// Denominator (1, 2, 4 or 8) charge() uses for a picture of `source` pixels shown at `cible`.
int reductionJpeg(QSize source, QSize cible);

// --- Geometry (imagerie_geometrie.cpp) -------------------------------------------------------

// Resampled to largeur x hauteur pixels (each at least 1), area-averaged when shrinking and
// bilinear when enlarging (`imgtaille` mode 2).
Picture taille(const Picture &image, int largeur, int hauteur);
// Turned by `centiemes` hundredths of a degree, positive clockwise (`imgrotation` flag 1): the
// canvas grows to hold the whole turned picture and the uncovered corners take `fond`. 0 is an
// exact copy; multiples of 9000 are exact pixel moves.
Picture rotation(const Picture &image, int centiemes, const QColor &fond);
// The part of the picture inside `pixels` (`imgdecoupe`), clamped to the picture; a rectangle
// outside the picture or empty keeps at least one pixel at the nearest place.
Picture decoupe(const Picture &image, const QRect &pixels);
// Copies `source` onto `cible` with its top left corner at `position` (`imgincruste`); what
// falls outside is cut off. A grey source on a colour target is drawn as grey colour.
Picture incruste(Picture cible, const Picture &source, QPoint position);

// A rectangle of the system (left, top, width, height, any of the sizes negative: the corner
// given is then the right or bottom one) as a normalised QRect; a zero size stays empty.
QRect rectangleNormalise(int gauche, int haut, int largeur, int hauteur);
// Twips to pixels, each value divided by 15 and rounded to the nearest (halves away from 0).
QRect twipsEnPixels(const QRect &twips);

// --- Filters (imagerie_filtres.cpp, imagerie_voisinage.cpp) ---------------------------------

// `imgfiltre`. Values as the sliders of the scanner and the viewer give them:
//  Contraste  -1000..1000: -1000 flat mid grey, 0 none, 1000 a hard threshold at 128.
//  Teinte     -180..180 degrees: hue turned about the grey axis, +120 takes red to green.
//  Intensite  -1000..1000: below 0 darker towards black, above 0 lighter towards white.
//  Nettete    -1000..1000: below 0 blended towards the 3x3 mean (-1000: the mean), above 0
//             unsharp mask: pixel + (v/1000) x (pixel - 3x3 mean).
//  Saturation -1000..1000 (the system passes -990..990): 1 + v/1000 times the distance from
//             the pixel's luma (0.299 R + 0.587 G + 0.114 B); -1000 grey.
//  Mosaique   1..64: tiles of that side in pixels, from the zone's top left corner, each the
//             mean of its pixels; 1 none.
//  Posterise  2..64 levels per channel, evenly spread from 0 to 255.
//  Solarise   0..255: channel values above the threshold are inverted (255 - v).
//  Huile      1..32: oil paint; each pixel becomes the mean colour of the most frequent of 32
//             brightness classes in the square of side 2*(v/2)+1 around it; 1 none.
// Values outside a range are clamped to it. Every point filter goes through lookup tables.
enum class Filtre {
    Contraste,
    Teinte,
    Intensite,
    Nettete,
    Saturation,
    Mosaique,
    Posterise,
    Solarise,
    Huile
};
Picture filtre(Picture image, Filtre f, int valeur, const Zone &zone = {});

// `imgrelief`, emboss: direction 0..7 = N, NE, E, SE, S, SW, W, NW (north clockwise), the side
// the light comes from; profondeur 0..1000. Each pixel becomes the grey
// 128 + (profondeur / 250) x (Y(p) - Y(p + step towards the light)), Y the luma, clamped to 0..255,
// neighbours outside the picture taken from its edge.
Picture relief(Picture image, int direction, int profondeur, const Zone &zone = {});

// `imgbruit`: uniform noise of amplitude A = round(quantite x 128 / 1000) (quantite 0..1000)
// on canal 0 all channels, 1 red, 2 green, 3 blue (a grey picture's level counts as each
// channel). Drawn from std::mt19937(graine): pixels row by row, channels R, G, B of the chosen
// ones in turn, each offset (draw mod (2A + 1)) - A, the result clamped to 0..255.
Picture bruit(Picture image, int quantite, int canal, quint32 graine, const Zone &zone = {});

// `imgyeuxrouges` (couleur, seuil, clarte), inside the zone: a pixel is red when its red exceeds
// its green and blue and is at least `seuil` percent of the mean of green and blue (150 for the
// system). Such a pixel becomes clarte% of `couleur` plus (100 - clarte)% of that mean (75 for
// the system), which keeps a little of the eye's light and texture.
Picture yeuxRouges(Picture image, const QColor &couleur, int seuil, int clarte,
                   const Zone &zone = {});

// --- Drawing (imagerie_dessin.cpp) -----------------------------------------------------------

// Pen styles of the system (`imgstyletrait`): 0 solid, 1 dash, 2 dot, 3 dash-dot,
// 4 dash-dot-dot, 5 none, 6 solid inside the rectangle.
Picture remplit(Picture image, const QColor &couleur);
// Outline of `pixels` one pixel wide (`imgcadre`): the outline's pixels are those of the
// rectangle's border (left and top edges at its left and top, right and bottom edges at its
// last column and row), for style 6 as for 0.
Picture cadre(Picture image, const QRect &pixels, const QColor &couleur, int style);
// Straight line from a to b inclusive (`imgtrait`).
Picture trait(Picture image, QPoint a, QPoint b, const QColor &couleur, int style);
// Text in `pixels` (`imgtexte`), lines broken at carriage returns and where they are too long.
// drapeaux: 0 top left; 1 centred across, top; 2 right, top; 4 centred both ways.
Picture texte(Picture image, const QRect &pixels, const QString &texte, const QFont &police,
              const QColor &couleur, int drapeaux);

// --- Colours ----------------------------------------------------------------------------------

// Colour `index` (0..15) of the 16-colour palette (0 black, 12 light red, 15 bright white).
QColor couleurQB(int index);
// A colour long of the system, &H00BBGGRR.
QColor couleurVB(quint32 bgr);

} // namespace album::imagerie
