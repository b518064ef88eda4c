// Pictures of the disc-case inserts, drawn on a QImage in 32-bit form with one painter per
// operation and turned into a 24-bit picture once, at the end: the names list of a 270-person
// album is 270 texts on a 2200 x 1800 picture.

#include "disc/compojaquette.h"

#include "platform/base/erreurs.h"
#include "platform/imagerie/imagerie.h"

#include <QFont>
#include <QFontMetrics>
#include <QLoggingCategory>
#include <QPainter>

#include <cmath>

namespace album::disc {

namespace {

// Composes the inserts of a disc case as pictures: an installation sheet, fronts and backs with
// photo grids, name lists and spines, and a title over a grid of thumbnails. Callers give lengths
// in twips; the canvas turns them into pixels at each drawing call, so layout sums stay in whole
// twips. The layout functions work out cell positions, the two jacket functions draw photos and
// names into them, and a reader passed as a function supplies the images. Later drawing covers
// earlier drawing, so frames come after the photos they surround. An image that cannot be read
// comes back null and its cell stays white.
Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

const QString Famille = QStringLiteral("Liberation Sans");
constexpr int Cellule = 1500; // twips: a 100-pixel cell of the small fronts

// The size is set in pixels, not points, so the result does not depend on the screen's resolution.
// Measuring, eliding and drawing all take their font here; a change made in only one of them would
// make measured widths disagree with drawn ones.
QFont police(double points, bool gras) {
    QFont f(Famille);
    f.setPixelSize(taillePixels(points));
    f.setBold(gras);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Rounds the two edges rather than the width, so rectangles that touch in twips also touch in
// pixels. With x = 7 and width 16 the edges 7 and 23 become pixels 0 and 2, a width of 2, and a
// neighbour starting at 23 begins at pixel 2.
QRect enPixels(const QRect &twips) {
    const int x = pixels(twips.x()), y = pixels(twips.y());
    return QRect(x, y, pixels(twips.x() + twips.width()) - x,
                 pixels(twips.y() + twips.height()) - y);
}

// Whole division rounded up, for a >= 0 and b > 0: 133 names in 5 columns give 137 / 5 = 27 rows,
// and 0 gives 0.
int arrondiHaut(int a, int b) {
    return (a + b - 1) / b;
}

// The CR LF pairs go first; replacing single CRs before them would turn each pair into two line
// breaks.
QString lignes(QString texte) {
    return texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QChar('\r'), QChar('\n'));
}

} // namespace

// Relies on the default rounding mode of the floating-point unit: 587.5 gives 588 and 2.5 gives 2.
int arrondi(double valeur) {
    return int(std::nearbyint(valeur));
}

// No tie can occur, since 15 is odd and the input whole: 7 twips give 0 pixels, 8 give 1.
int pixels(int twips) {
    return int(std::lround(twips / 15.0));
}

// 24 points give 32 pixels and 10 points give 13. The floor of 1 is there because QFont refuses a
// pixel size of zero or less.
int taillePixels(double points) {
    return std::max(1, int(std::lround(points * 96.0 / 72.0)));
}

// The widest line gives the width and the number of lines the height. An empty text still counts
// as one line, so it has height but no width. Both results are multiples of 15 and convert back to
// pixels exactly.
QSize mesure(const QString &texte, double points, bool gras) {
    const QFontMetrics m(police(points, gras));
    const QStringList l = lignes(texte).split(QChar('\n'));
    int largeur = 0;
    for (const QString &ligne : l)
        largeur = std::max(largeur, m.horizontalAdvance(ligne));
    return QSize(largeur * 15, int(l.size()) * m.height() * 15);
}

// The division drops the remainder, so the text stays within the width asked for: 1499 twips allow
// 99 pixels. A negative width counts as 0.
QString eliderMilieu(const QString &texte, double points, bool gras, int largeur) {
    return QFontMetrics(police(points, gras))
        .elidedText(texte, Qt::ElideMiddle, std::max(0, largeur / 15));
}

// The image is at least one pixel each way, because a QImage without area is null and cannot be
// painted on. The twips are kept as given, not recomputed from the pixels: a width of 8561 makes
// 571 pixels, yet largeur() still returns 8561.
Toile::Toile(int largeurTwips, int hauteurTwips, const QColor &fond)
    : image_(std::max(1, pixels(largeurTwips)), std::max(1, pixels(hauteurTwips)),
             QImage::Format_RGB32),
      largeur_(largeurTwips), hauteur_(hauteurTwips) {
    image_.fill(fond);
}

// Here the twips come from the pixel size, so they are exact multiples of 15.
Toile::Toile(const Picture &image)
    : image_(image.image().convertToFormat(QImage::Format_RGB32)), largeur_(image.largeur() * 15),
      hauteur_(image.hauteur() * 15) {}

// The painter lives for this one call; it must be gone before another operation opens its own on
// the same image. No wrapping flag is set, so a line breaks only where the text has a line end,
// and whatever is too long is cut by the clip.
void Toile::texte(const QRect &twips, const QString &texte, double points, bool gras,
                  Placement placement, const QColor &couleur) {
    if (texte.isEmpty())
        return;
    const QRect r = enPixels(twips);
    int drapeaux = Qt::AlignLeft | Qt::AlignTop;
    if (placement == Placement::Centre)
        drapeaux = Qt::AlignCenter;
    else if (placement == Placement::HautCentre)
        drapeaux = Qt::AlignHCenter | Qt::AlignTop;
    else if (placement == Placement::GaucheMilieu)
        drapeaux = Qt::AlignLeft | Qt::AlignVCenter;
    QPainter p(&image_);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(police(points, gras));
    p.setPen(couleur);
    p.setClipRect(r);
    p.drawText(r, drapeaux, lignes(texte));
}

void Toile::cadre(const QRect &twips, int epaisseur) {
    QRect r = enPixels(twips);
    QPainter p(&image_);
    // Each pass draws one outline and shrinks the rectangle by a pixel on every side. The size
    // test ends the loop when nothing is left: a 10 x 4 rectangle with thickness 4 gets two
    // passes, 10 x 4 and 8 x 2.
    for (int i = 0; i < std::max(1, epaisseur) && r.width() > 0 && r.height() > 0; ++i) {
        // Left and top edges on the rectangle's first pixels, right and bottom on its last.
        p.fillRect(QRect(r.left(), r.top(), r.width(), 1), Qt::black);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), Qt::black);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height()), Qt::black);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), Qt::black);
        r.adjust(1, 1, -1, -1);
    }
}

// The pattern is counted from y1 even when that lies above the picture, so clipping does not shift
// the dots. If y1 is at pixel -4, rows 0 and 1 are blank and the first black dots are on rows 2 to
// 4.
void Toile::pointilles(int x, int y1, int y2) {
    const int px = pixels(x);
    if (px < 0 || px >= image_.width())
        return;
    // Three pixels on, three off, as the imaging layer's dotted pen.
    for (int y = std::max(0, pixels(y1)); y <= std::min(image_.height() - 1, pixels(y2)); ++y)
        if ((y - pixels(y1)) % 6 < 3)
            image_.setPixel(px, y, qRgb(0, 0, 0));
}

// A null source is accepted and draws nothing, which lets callers pass a reader's failed result
// straight in.
void Toile::incruste(const QImage &source, int x, int y, int largeur, int hauteur) {
    if (source.isNull())
        return;
    QRect partie = source.rect();
    if (largeur >= 0)
        partie.setWidth(std::min(partie.width(), pixels(largeur)));
    if (hauteur >= 0)
        partie.setHeight(std::min(partie.height(), pixels(hauteur)));
    QPainter p(&image_);
    // Source mode copies pixels without blending, so what lies underneath does not show through a
    // transparent source.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(pixels(x), pixels(y)), source, partie);
}

Picture Toile::picture() const {
    return Picture(image_);
}

// The size is passed to the loader and then imposed by the second resize, so the result has the
// cell's exact dimensions. A failure of type Erreur is logged and becomes a null image; one bad
// photo therefore does not stop the insert.
QImage lirePhoto(const QString &cheminHote, QSize taille) {
    try {
        const Picture p = imagerie::charge(cheminHote, taille).image;
        if (p.vide())
            return {};
        return imagerie::taille(p, taille.width(), taille.height()).image();
    } catch (const Erreur &e) {
        qCWarning(lc) << "photo not read for the insert" << cheminHote << e.description();
        return {};
    }
}

QImage lireVignette(const QString &cheminHote, int cote) {
    try {
        const Picture p = imagerie::charge(cheminHote, QSize(cote, cote)).image;
        if (p.vide())
            return {};
        int l = cote, h = cote;
        // The longer side takes the full square and the other follows in proportion: 300 x 200 in
        // a square of 100 becomes 100 x 67. The floor of 1 keeps a very long, thin picture from
        // rounding down to no height or width.
        if (p.hauteur() <= p.largeur())
            h = std::max(1, arrondi(double(cote) * p.hauteur() / p.largeur()));
        else
            l = std::max(1, arrondi(double(cote) * p.largeur() / p.hauteur()));
        return imagerie::taille(p, l, h).image();
    } catch (const Erreur &e) {
        qCWarning(lc) << "thumbnail not read for the insert" << cheminHote << e.description();
        return {};
    }
}

// --- Installation insert --------------------------------------------------------------------

QStringList lignesinstallation(const QString &programme) {
    // A name other than the two tested gets the photo wording.
    const QString mots = programme == QLatin1String("brisomel") ? QStringLiteral("cartes postales")
                         : programme == QLatin1String("briquane") ? QStringLiteral("mariage")
                                                                  : QStringLiteral("photos");
    const QString supprime =
        programme == QLatin1String("brisomel") ? programme : QStringLiteral("brivalon");
    const QString exe =
        QStringLiteral("c:\\program files\\brivalon\\") + programme + QStringLiteral(".exe");
    return {QString(),
            QStringLiteral("  Installation"),
            QStringLiteral("        -Supprimer la version précédente de ") + supprime,
            QStringLiteral("        -Exécuter Brivalon.zip"),
            QStringLiteral("        -Consulter Albums.txt"),
            QStringLiteral("        -Executer setup.exe;créer un raccourci ") + exe,
            QString(),
            QStringLiteral("  Visualisation d'un album ") + mots,
            QStringLiteral("        -Insérer le disque contenant l'album ") + mots,
            QStringLiteral("        -Lancer  l'application avec ") + exe};
}

// The text is laid out on a lying canvas and then turned. The angle is in hundredths of a degree,
// so -9000 is a quarter turn counter-clockwise. The CR after the last line adds an empty line,
// harmless because the text is placed from the top.
Picture install132(const QStringList &l) {
    Toile t(9000, 2625);
    QString texte;
    for (const QString &ligne : l)
        texte += ligne + QLatin1Char('\r');
    t.texte(QRect(0, 0, 9000, 2625), texte, 10, false, Placement::HautGauche);
    return imagerie::rotation(t.picture(), -9000, Qt::white);
}

// --- Spines ---------------------------------------------------------------------------------

QImage bande(const QString &texte, int longueur, int epaisseur, double points) {
    // Drawn lying, then turned, so `longueur` becomes the height of the result and `epaisseur` its
    // width.
    Toile t(longueur, epaisseur);
    t.texte(QRect(0, 0, longueur, epaisseur), texte, points, true, Placement::Centre);
    return imagerie::rotation(t.picture(), -9000, Qt::white)
        .image()
        .convertToFormat(QImage::Format_RGB32);
}

namespace {

// Both spines of a back picture: the strip as long as the picture is high, the left one at
// (xl, -decalage) reading upwards, the right one turned half a turn at (xr, decalage).
void rabats(Toile &t, const QString &texte, int epaisseur, double points, int xl, int xr,
            int decalage) {
    // One strip serves both sides. An offset of 300 twips moves the left strip up 20 pixels,
    // cutting its top and leaving the picture's last 20 rows uncovered; the right one moves down
    // by as much.
    const QImage gauche = bande(texte, t.hauteur(), epaisseur, points);
    t.incruste(gauche, xl, -decalage);
    t.incruste(gauche.transformed(QTransform().rotate(180)), xr, decalage);
}

QString textedos(const Album &a) {
    return QStringLiteral("ALBUM PHOTOS ") + QStringLiteral(" Version ") + a.version;
}

void photo(Toile &t, const Lecteur &lecteur, const Personne &p, int x, int y, int cote) {
    if (p.photo.isEmpty())
        return;
    // The side is rounded on its own, apart from the positions. For cells of 566 twips the photo
    // is 38 pixels wide while the step is sometimes 37, and the next photo then covers the last
    // column of this one.
    const int c = pixels(cote);
    t.incruste(lecteur(p.photo, QSize(c, c)), x, y);
}

} // namespace

// --- Photo edition --------------------------------------------------------------------------

int grille(int nbperson) {
    // Each limit is one more than the capacity of its grid. Up to n = 12 the capacity is n x (n -
    // 1), one row being left for the title: 30 persons give 6, 31 give 7. From 13 on it is n x (n
    // - 2), then n x (n - 3) from 16, which must agree with nblignes in grille270.
    static const int bornes[] = {31, 43, 57, 73, 91, 111, 133, 144, 169, 196, 209, 239, 271};
    for (int i = 0; i < 13; ++i)
        if (nbperson < bornes[i])
            return 6 + i;
    return 18;
}

QString titrephoto(const Album &a) {
    return QStringLiteral("ALBUM PHOTOS DE ") + a.titre + QLatin1Char('\r') +
           QStringLiteral("Version ") + a.version + QStringLiteral(" du ") + a.date;
}

// Needs at least one person, because the frame on the back reads the first name cell.
Inserts jaquette132(const QList<Personne> &personnes, const Album &album, const Lecteur &lecteur) {
    const Valeurs v;
    const int nb = int(personnes.size());
    const int n = grille(nb);
    Inserts r;

    // Front: the photo grid under the title band of 660 twips.
    Toile av(n * Cellule, n * Cellule);
    const int rangees = arrondiHaut(nb, n);
    // Centres the rows in the height below the title. For 30 persons n is 6 with 5 rows, so 660 +
    // (9000 - 660 - 7500) / 2 = 1080.
    const int origy = 660 + arrondi((av.hauteur() - 660 - rangees * Cellule) / 2.0);
    for (int i = 0; i < nb; ++i)
        photo(av, lecteur, personnes[i], (i % n) * Cellule, origy + (i / n) * Cellule, Cellule);
    // The frame starts one pixel above the rows and ends one below them; it is drawn after the
    // photos, which would otherwise cover its sides.
    av.cadre(QRect(0, origy - 15, n * Cellule - 15, rangees * Cellule + 30));
    av.texte(QRect(0, 0, av.largeur(), 660), titrephoto(album), 16, true, Placement::Centre);
    r.avant = av.picture();

    // Back: four columns of names, down first, three times the printed size.
    Toile ar(3 * v.jaqarl, 3 * v.jaqarh);
    const QList<QRect> cellules = cellulesnoms132(nb);
    for (int i = 0; i < nb; ++i)
        ar.texte(cellules[i], personnes[i].personnage, 24, false, Placement::GaucheMilieu);
    const int lignes = arrondiHaut(nb, 4);
    ar.cadre(QRect(1248, cellules[0].y(), 23040, lignes * 540 + 90), 3);
    rabats(ar, textedos(album), 900, 24, 90, 24615, 300);
    ar.texte(QRect(0, 0, ar.largeur(), 1200), titrephoto(album), 24, true, Placement::Centre);
    r.arriere = ar.picture();
    return r;
}

QList<QRect> cellulesnoms132(int nbperson) {
    QList<QRect> l;
    // The row count sets both the height of the block and where a column ends. For 30 persons
    // there are 8 rows starting at 8619, and the person at index 9 falls in column 1, row 1, at x
    // = 7065, y = 9159.
    const int lignes = std::max(1, arrondiHaut(nbperson, 4));
    const int origy = 1485 + arrondi((3 * 6691 - 1485 - lignes * 540) / 2.0);
    for (int i = 0; i < nbperson; ++i)
        l.append(QRect(1305 + (i / lignes) * 5760, origy + (i % lignes) * 540, 5760, 540));
    return l;
}

QList<QRect> cellulesnoms270(int nbperson) {
    QList<QRect> l;
    // Above 225 names the first five columns are full at 45 rows each, and index 225 opens the
    // sixth column at its top row. That column holds 45 names, so 270 is the limit.
    const int lignes = nbperson > 225 ? 45 : std::max(1, arrondiHaut(nbperson, 5));
    const int origy = 1980 + arrondi((4 * 6804 - 1980 - lignes * 540) / 2.0);
    for (int i = 0; i < nbperson; ++i) {
        const int gauche = i < 225 ? (i / lignes) * 5440 : 27680;
        const int rang = i < 225 ? i % lignes : (i - 225) % lignes;
        l.append(QRect(gauche, origy + rang * 540, 5440, 540));
    }
    return l;
}

Grille270 grille270(int nbperson) {
    Grille270 g;
    g.n = grille(nbperson);
    // The rows the grid may use, by the same capacities as the limits in grille: 13 columns with
    // 11 rows hold 143 persons.
    const int nblignes = g.n < 16 ? g.n - 2 : g.n - 3;
    const int dispo = 6691 - 450 - 15;
    g.cellule = arrondi(double(dispo) / nblignes);
    // Drops the last row when the persons fit without it, but keeps the cell size. For 169 persons
    // n is 15 with cells of 479 twips for 13 rows; 12 rows hold 180, so 12 are used and y0 moves
    // down to 689.
    g.rangees = nbperson <= (nblignes - 1) * g.n ? nblignes - 1 : nblignes;
    g.x0 = arrondi((8533 - g.n * g.cellule) / 2.0);
    g.y0 = 450 + arrondi((dispo - g.rangees * g.cellule) / 2.0);
    return g;
}

// The list must not be empty, as the first cell is read for the frame. More than 225 names need
// `grandformat`: the sixth column starts at 27680, beyond the 27216 twips of the narrower picture.
Inserts jaquette270(const QList<Personne> &personnes, const Album &album, bool grandformat,
                    const Lecteur &lecteur) {
    const Valeurs v;
    const int nb = int(personnes.size());
    Inserts r;

    // Front: five columns of names (a sixth from the 226th in the large layout), four times
    // the printed size.
    Toile av(4 * (grandformat ? v.jaqavl2 : v.jaqavl), 4 * v.jaqavh);
    const int lignes = nb > 225 ? 45 : arrondiHaut(nb, 5);
    const QList<QRect> cellules = cellulesnoms270(nb);
    const int origy = cellules[0].y();
    for (int i = 0; i < nb; ++i)
        av.texte(cellules[i], personnes[i].personnage, 24, false, Placement::GaucheMilieu);
    av.cadre(grandformat ? QRect(0, origy, 32745, 24420)
                         : QRect(0, origy, 27200, lignes * 540 + 120),
             4);
    // Centred over the five-column width even in the large layout, so the title does not extend
    // over the sixth column.
    av.texte(QRect(0, 0, 4 * v.jaqavl, 1200), titrephoto(album), 24, true, Placement::Centre);
    r.avant = av.picture();

    // Back: the photo grid centred under the title band of 450 twips, then the spines.
    Toile ar(8533, v.jaqarh);
    const Grille270 g = grille270(nb);
    for (int i = 0; i < nb; ++i)
        photo(ar, lecteur, personnes[i], (i % g.n) * g.cellule + g.x0, (i / g.n) * g.cellule + g.y0,
              g.cellule);
    ar.cadre(QRect(g.x0, g.y0, g.n * g.cellule, g.rangees * g.cellule));
    ar.texte(QRect(0, 0, ar.largeur(), 450), titrephoto(album), 8, true, Placement::Centre);
    rabats(ar, textedos(album), 300, 12, 30, 8205, 105);
    r.arriere = ar.picture();
    return r;
}

// --- Thumbnail fronts -----------------------------------------------------------------------

int colonnesvignettes(int nombre) {
    // The same limits as the start of grille, stopping at 12 columns, which hold 132 thumbnails.
    static const int bornes[] = {31, 43, 57, 73, 91, 111};
    for (int i = 0; i < 6; ++i)
        if (nombre < bornes[i])
            return 6 + i;
    return 12;
}

FaceVignettes grillevignettes(const QString &titre, const QStringList &vignettes,
                              const std::function<QImage(const QString &, int)> &lecteur) {
    FaceVignettes f;
    const int nombre = int(vignettes.size());
    f.n = colonnesvignettes(nombre);
    const int n = f.n;
    Toile t(n * Cellule, n * Cellule);

    // The title block measured in its font, centred across at the top.
    const double points = 2.0 * n;
    // The title gets a canvas of exactly its own size. If it is wider than the front, the centred
    // position is negative and both ends are cut equally.
    f.titre = mesure(titre, points, true);
    Toile bloc(f.titre.width(), f.titre.height());
    bloc.texte(QRect(QPoint(0, 0), f.titre), titre, points, true, Placement::Centre);
    t.incruste(bloc.image(), arrondi((n * Cellule - f.titre.width()) / 2.0), 0);

    const int places = n * (n - 1);
    // One row fewer than the columns at most; thumbnails beyond n x (n - 1) are not drawn.
    f.rangees = std::min(arrondiHaut(nombre, n), n - 1);
    // Half of the spare height goes above the grid and half below. With n = 6, five rows and a
    // title 570 twips high, the top is 465 + 570 = 1035.
    f.hauttitre =
        arrondi((n * Cellule - f.titre.height() - f.rangees * Cellule) / 2.0) + f.titre.height();
    const int cote = pixels(Cellule);
    for (int i = 0; i < std::min(nombre, places); ++i) {
        const QImage v = lecteur(vignettes[i], cote);
        if (v.isNull())
            continue;
        // Centring uses the size the reader really returned: 100 x 67 pixels is 1500 x 1005 twips,
        // placed 248 twips down in its cell.
        const int l = v.width() * 15, h = v.height() * 15;
        const int x = (i % n) * Cellule + arrondi((Cellule - l) / 2.0);
        const int y = f.hauttitre + (i / n) * Cellule + arrondi((Cellule - h) / 2.0);
        // The last pixel column and row stay white: a line between thumbnails that touch.
        t.incruste(v.convertToFormat(QImage::Format_RGB32), x, y, l - 15, h - 15);
    }
    t.cadre(QRect(0, f.hauttitre - 15, n * Cellule - 15, f.rangees * Cellule + 30));
    f.image = t.picture();
    return f;
}

} // namespace album::disc
