#pragma once
// Composition of the disc-case inserts: pure functions that draw the pictures the jacket window
// writes as "jaqav.bmp", "jaqar.bmp" and "install.bmp". Geometry is in twips of the 96-dpi
// screen, 15 to the pixel; a picture w x h twips has round(w / 15) x round(h / 15) pixels.
// Texts are drawn in Liberation Sans (Arial's metrics), which stands for both "Arial" and
// "MS Sans Serif", at sizes in points of the 96-dpi screen, black, clipped to their rectangle.
//
// The photo edition's inserts (identity photos, names, titles, spines) and the installation
// insert of every edition are here; the postcard and wedding editions compose their own fronts
// and backs with the same canvas and the thumbnail grid `grillevignettes`.

#include "platform/imagerie/picture.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

namespace album::disc {

// Halves to the even neighbour, as the system's conversions to whole numbers.
int arrondi(double valeur);
// Pixels of a length in twips (nearest).
int pixels(int twips);

// Text placing in a rectangle.
enum class Placement {
    HautGauche,   // from the top left corner (the installation text)
    Centre,       // centred both ways (titles, spines)
    HautCentre,   // centred across, from the top (title blocks over a whole picture)
    GaucheMilieu, // at the left, centred vertically (names)
};

// A white picture being composed, drawn in twips.
class Toile {
public:
    Toile() = default;
    Toile(int largeurTwips, int hauteurTwips, const QColor &fond = Qt::white);
    explicit Toile(const Picture &image);

    int largeur() const { return largeur_; } // twips
    int hauteur() const { return hauteur_; } // twips
    QImage &image() { return image_; }
    const QImage &image() const { return image_; }

    // A text (lines separated by CR) in the rectangle, clipped to it.
    void texte(const QRect &twips, const QString &texte, double points, bool gras,
               Placement placement, const QColor &couleur = Qt::black);
    // A rectangle outline drawn inward from the rectangle's edges, `epaisseur` pixels wide
    // (0 and 1: one pixel).
    void cadre(const QRect &twips, int epaisseur = 1);
    // A vertical dotted line from (x, y1) to (x, y2).
    void pointilles(int x, int y1, int y2);
    // A picture copied at (x, y) twips, replacing what is underneath; what falls outside is cut
    // off. `largeur`/`hauteur` (twips, -1: all) restrict the part copied from its top left.
    void incruste(const QImage &source, int x, int y, int largeur = -1, int hauteur = -1);

    // The 24-bit picture to save.
    Picture picture() const;

private:
    QImage image_;
    int largeur_ = 0, hauteur_ = 0;
};

// The pixel size of a font of `points` points on the 96-dpi screen.
int taillePixels(double points);
// The size in twips a text (lines separated by CR) takes in that font.
QSize mesure(const QString &texte, double points, bool gras);
// One line shortened in its middle ("…") to take at most `largeur` twips in that font; as it
// is when it fits.
QString eliderMilieu(const QString &texte, double points, bool gras, int largeur);

// A photo file read and resized to w x h pixels; an empty picture when it cannot be read.
using Lecteur = std::function<QImage(const QString &cheminHote, QSize pixels)>;
QImage lirePhoto(const QString &cheminHote, QSize pixels);
// The same, the picture fitted into a square of `cote` pixels keeping its proportions.
QImage lireVignette(const QString &cheminHote, int cote);

// --- Installation insert --------------------------------------------------------------------

// The lines of the edition's installation insert (empty lines included).
QStringList lignesinstallation(const QString &programme);
// 2625 x 9000 twips (175 x 600 pixels), its lines reading upwards.
Picture install132(const QStringList &lignes);

// --- Spines ---------------------------------------------------------------------------------

// The spine text drawn in a strip `longueur` x `epaisseur` twips and turned a quarter turn
// counter-clockwise (reading upwards): the left spine. Turned half a turn more it is the right
// one (reading downwards).
QImage bande(const QString &texte, int longueur, int epaisseur, double points);

// --- Photo edition --------------------------------------------------------------------------

// Layout values of the sheet (twips).
struct Valeurs {
    int cadavy = 1389, cadavx = 1673, cadavh = 6804, cadavl = 8561;
    int cadavx2 = 850, cadavl2 = 10036;
    int jaqavx = 3402, jaqavy = 1389, jaqavh = 6804, jaqavl = 6804, jaqavl2 = 8284, jaqavx2 = 2551;
    int jaqarx = 1673, jaqary = 8817, jaqarh = 6691, jaqarl = 8561;
};

struct Personne {
    QString personnage;
    // Host path of the identity photo; empty when the person has none ("/", no value, not a
    // single name).
    QString photo;
};

// The grid size n for a number of persons (6 to 18); 271 and more keep 18.
int grille(int nbperson);

struct Album {
    QString titre;
    QString version;
    QString date;
};

// "ALBUM PHOTOS DE <titre>" CR "Version <version> du <date>".
QString titrephoto(const Album &a);

struct Inserts {
    Picture avant;
    Picture arriere;
};

// Small layout (1 to 132 persons): identity photos on the front, names and spines on the back.
Inserts jaquette132(const QList<Personne> &personnes, const Album &album,
                    const Lecteur &lecteur = lirePhoto);
// Middle and large layouts (133 to 270): names on the front (wider when `grandformat`),
// identity photos and spines on the back.
Inserts jaquette270(const QList<Personne> &personnes, const Album &album, bool grandformat,
                    const Lecteur &lecteur = lirePhoto);

// The name cells, person by person (twips of their picture): the small layout's back (four
// columns, down first, below 1485) and the middle and large layouts' front (five columns, a
// sixth from the 226th person, below 1980).
QList<QRect> cellulesnoms132(int nbperson);
QList<QRect> cellulesnoms270(int nbperson);

// The photo grid of the middle and large layouts: cell side and block origin (twips).
struct Grille270 {
    int cellule = 0, x0 = 0, y0 = 0, rangees = 0, n = 0;
};
Grille270 grille270(int nbperson);

// --- Thumbnail fronts (postcard and wedding editions) --------------------------------------

// A square front n x 1500 twips: `titre` (lines separated by CR) in bold of 2n points,
// centred across at the top; under it up to n x (n - 1) thumbnails in 1500-twip cells, fitted
// keeping their proportions and centred in their cell, their last 15 twips right and bottom
// left white; the block of rows centred in the height left below the title and framed
// (0, top - 15, n x 1500 - 15, rows x 1500 + 30). `vignettes` gives each cell's host path in
// order; a file that cannot be read leaves its cell white.
struct FaceVignettes {
    Picture image;
    int n = 0;
    int rangees = 0;
    int hauttitre = 0; // top of the grid
    QSize titre;       // twips
};
// Columns for a number of cards or photos: 6 to 12.
int colonnesvignettes(int nombre);
FaceVignettes
grillevignettes(const QString &titre, const QStringList &vignettes,
                const std::function<QImage(const QString &, int)> &lecteur = lireVignette);

} // namespace album::disc
