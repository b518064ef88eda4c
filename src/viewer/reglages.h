#pragma once
// The routines the photo windows `AFFICHAG` and the control panel `CONTROLES` share: fitting a
// picture into a photo window (`cadrage`), each window's memory of the panel's adjustment values
// (`sauvregl`, `restitregl`, `modifgamma`), the panel's enabling (`activregl`), the
// last-adjusted flags (`defregl`) and the reset of a window (`razphoto`). They work on
// `fenphotos` and on the loaded frame, windows and panel; GUI thread only.
//
// Units: twips throughout (15 a pixel), pictures' sizes as their image control reports them.

#include <QString>

namespace album::viewer {

// Where `cadrage` puts the image control inside its area, and the display zoom (percent).
// Sizes and places are single-precision twips, as the control would report them.
struct Cadre {
    float gauche = 0, haut = 0, largeur = 0, hauteur = 0;
    double zoom = 100.0;
    bool vide = false; // no picture: the control is hidden at size 0
};

// The fitting of a picture of bw x bh twips in a window of outer size fw x fh whose client
// area is W wide and H high: the whole picture when it is not larger than the window, else
// fitted to the area's width, its height, or the tighter of the two, centred in the area.
Cadre calculCadrage(float bw, float bh, float fw, float fh, qint32 H, qint32 W);

// Fits the picture of window k into an area H high and W wide (its client area) and shows it.
void cadrage(qint32 H, qint32 W, qint32 k);

// The client height and width of a window of outer height h and width w: h - 390 - corrhaut
// and w - 105, rounded.
qint32 hauteurClient(double h);
qint32 largeurClient(double w);

void sauvregl();
void restitregl();
void modifgamma();
void activregl(bool b);
void defregl(bool cont, bool inten, bool net, bool sat, bool angle);
void razphoto();

// Label texts. `texteNombre`: plain decimal, "." separator, no leading blank, no zero before
// the point (.5, -.5). `texteSigne`: a blank before a value that is not negative.
QString texteNombre(double v);
QString texteSigne(double v);
// "Zoom=" and the factor 1 + v / 100 in the pattern "0.00" with the user's decimal symbol.
QString texteZoom(int v);

} // namespace album::viewer
