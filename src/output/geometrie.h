#pragma once
// The arithmetic of the printing window, as pure functions: the printer's margins and printable
// area, the page picture and the thumbnail cells, the first size of a photo on the page
// picture, the size and position bars of the current photo (ranges, first values, resolution
// colours, centring) and the thumbnail reduction. All lengths are twips (1440 an inch, 56.7 a
// millimetre, 15 a screen pixel) unless named pixels; a whole number taken from a fraction goes
// to the nearest, a half to the even neighbour.

#include "shared/margimp.h"

#include <QColor>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

namespace album::output {

// Nearest whole number, halves to even (as vb::CLng).
int arrondi(double v);

// "0.0" millimetres of a length in twips, with the system's decimal symbol.
QString mm(double twips);

// --- Printer geometry (`marges`) --------------------------------------------------------------

// What the printer reports: sheet and printable area in the current orientation.
struct Feuille {
    int largeur = 0;      // page width
    int hauteur = 0;      // page height
    int largimpr = 0;     // printable (scale) width
    int hautimpr = 0;     // printable (scale) height
    bool paysage = false; // orientation 2
};

struct Marges {
    MargImp marges; // margex .. margeb (the other fields untouched)
    int largutile = 0;
    int haututile = 0;
};
// `margex` from the widths in portrait and from the heights in landscape.
Marges calculmarges(const Feuille &f);
// "Surface imprimable:200.4 x 287.3 mm".
QString textesurface(int largutile, int haututile);

// --- Page picture (`dimpage`) -----------------------------------------------------------------

struct Page {
    int cellminiat = 0;
    int largzone = 0;
    QRect faffich; // frame of displayed photos
    QRect fimprim; // frame of printed photos
    QRectF ppage;  // page picture, twips of the window
};
// `hautsurface`: the label E_surface's height; `topsurface` its top.
Page dimpage(int topsurface, int hautsurface, int largtwips, const Feuille &f);

// The printable rectangle on the page picture (`R_apercu`).
QRectF apercuimprimable(const Marges &m, const Feuille &f, double echimp);
// Printer twips per twip of the page picture.
double echelleimpression(const Feuille &f, const QRectF &ppage);

// First size of the current photo's picture on the page picture (`echelle`).
QSizeF premieretaille(double largphoto, double hautphoto, double largpage, double hautpage);

// --- Size and position bars ---------------------------------------------------------------------

// The photo is width-limited (A_format holds its printed width) or height-limited.
bool limitelargeur(double largphoto, double hautphoto, int largutile, int haututile);

// Sizes at 180 and 120 pixels per inch (`status`).
struct Resolution {
    int largbon = 0, hautbon = 0, largmax = 0, hautmax = 0;
};
Resolution resolution(int largpixels, int hautpixels);
QString textemaximum(const Resolution &r);

// The size bar (`initformat`): its maximum and first value.
struct Format {
    int maximum = 0;
    int valeur = 0;
};
Format initformat(double largphoto, double hautphoto, int largutile, int haututile);

// The position bars (`initmarge`): ranges, the fitted size of a shrunk photo.
struct Places {
    int minH = 0, maxH = 0, minV = 0, maxV = 0;
    bool reduite = false; // largplace/hautplace were computed
    int largplace = 0, hautplace = 0;
};
Places initmarge(double largphoto, double hautphoto, int largutile, int haututile, int margeg,
                 int margeh);

// Printed width and height for a size value (the derived side keeps its fraction).
QSizeF taillepour(int valeur, bool largeurlimite, double rapport);
// Position maxima for a size value (`changeformat` step 3).
QSize maxima(int valeur, bool largeurlimite, double rapport, int largutile, int haututile,
             int margeg, int margeh);

// Colours of E_format and E_nominal by the print resolution (`couleurformat`).
enum class Qualite { Faible, Moyenne, Bonne }; // red, yellow, green
Qualite qualite(int valeur, bool largeurlimite, const Resolution &r);
QColor fond(Qualite q);
QColor encre(Qualite q);
// "Format :158.7 x 105.8 mm"
QString texteformat(const QSizeF &imprime);
// "Format photo:600 x 400 pixels:96 pixels/pouce" and the resolution it shows.
double pixpouce(int largpixels, double largformat);
QString textenominal(int largpixels, int hautpixels, double pixpouce);

// CENTRER (`centrage`): the sheet's size, the right and bottom margins, the position ranges
// the toolkit will clamp to. The result's positions are within those ranges.
struct Centrage {
    int valeur = 0;
    int gauche = 0;
    int haut = 0;
};
Centrage centrage(int valeur, bool largeurlimite, double rapport, int largpage, int hautpage,
                  const MargImp &m, int largutile, int haututile, int minformat);

// --- Thumbnails ----------------------------------------------------------------------------------

// Reduction of a picture to at most 140 pixels on its longer side; a computed side of 0 is 1.
QSize reductionminiature(QSize pixels);
// Place of a thumbnail of ratio r in its cell (top-left corner of the cell at `cellule`).
QRectF placeminiature(double r, int cellminiat, QPointF cellule);

// --- Print rectangle
// -------------------------------------------------------------------------------

// Where a slot prints, twips from the printable corner: left - margex + deltah, rounded.
QRect rectangleimpression(int gauche, int haut, int largeur, int hauteur, const MargImp &m,
                          double deltah, double deltav);

} // namespace album::output
