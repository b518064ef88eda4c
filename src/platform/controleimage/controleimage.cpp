/*
 * Holds one picture and swaps it whole at each edit: an editing method turns its coordinates into
 * pixels, passes the current picture to an imagerie function and stores the result through
 * change(), which also asks for the repaint. The display methods only record state, which painting
 * later reads through affichagePixels() and clipPixels(). Coordinates are converted on entry and
 * again on the way out, so the rectangles kept in between are pixels and stay right when the unit
 * changes. Colours, line style, text rectangle and zone are read at the time of the edit, so they
 * must be set before it.
 */
#include "platform/controleimage/controleimage.h"

#include "platform/fichiers/fichiers.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace album {

using imagerie::twipsParPixel;

ImageControl::ImageControl(QWidget *parent) : QWidget(parent) {
    // Move events then arrive with no button held, so sourisDeplacee also follows a hovering
    // pointer.
    setMouseTracking(true);
    // Qt no longer clears the background before painting, so paintEvent must cover the whole
    // control itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// --- Units --------------------------------------------------------------------------------

int ImageControl::versUnite(int pixels) const {
    return echelle_ == Pixels ? pixels : pixels * twipsParPixel;
}

// Rounds to the nearest pixel: 22 twips give 1, 23 give 2. Pixels turned into twips and back are
// unchanged; twips turned into pixels and back may not be.
int ImageControl::versPixels(int unite) const {
    return echelle_ == Pixels ? unite : int(std::lround(unite / double(twipsParPixel)));
}

// Converts the size, not the corners: QRect's right edge is x + width - 1, so scaling the corners
// would lose part of a pixel in twips.
QRect ImageControl::versUnite(const QRect &r) const {
    return QRect(versUnite(r.x()), versUnite(r.y()), versUnite(r.width()), versUnite(r.height()));
}

// The rectangle is normalised before the conversion, so a negative width or height is accepted.
// Position and size are rounded separately: a left of 7 twips and a width of 7 both give 0, though
// 14 twips alone give 1.
QRect ImageControl::rectPixels(int gauche, int haut, int largeur, int hauteur) const {
    const QRect r = imagerie::rectangleNormalise(gauche, haut, largeur, hauteur);
    return QRect(versPixels(r.x()), versPixels(r.y()), versPixels(r.width()),
                 versPixels(r.height()));
}

// --- Picture ------------------------------------------------------------------------------

void ImageControl::change(Picture image) {
    // Only the picture is replaced: the zone, the zoom and the display rectangles stay as they
    // were.
    image_ = std::move(image);
    // Cleared here for every new picture; imgcharge sets it again afterwards.
    incomplete_ = false;
    update();
}

void ImageControl::setPicture(const Picture &image) {
    change(image);
}

void ImageControl::imgcharge(const QString &chemin) {
    // The size is that of the control at this moment; enlarging the control later does not decode
    // the file again.
    const QSize cible = decodageReduit_ ? size() : QSize();
    // No member is assigned before this call returns, which is what keeps the old picture, file
    // size and flag when it throws.
    auto resultat = imagerie::charge(fichiers::hote(chemin), cible);
    tailleFichier_ = resultat.tailleFichier;
    change(std::move(resultat.image));
    // Must follow change(), which resets the flag.
    incomplete_ = resultat.incomplete;
}

// Saves the picture's own pixels: the display gamma, the zoom and the zone frame are not in them.
void ImageControl::imgsauve(const QString &chemin, int format, int bits, int facteur) const {
    imagerie::sauve(image_, fichiers::hoteEcriture(chemin), format, bits, facteur);
}

int ImageControl::imglargeur() const {
    return versUnite(image_.largeur());
}

int ImageControl::imghauteur() const {
    return versUnite(image_.hauteur());
}

void ImageControl::imgcree(int largeur, int hauteur, int bits) {
    change(Picture::cree(largeur, hauteur, bits));
}

void ImageControl::imgremplit(const QColor &couleur) {
    change(imagerie::remplit(image_, couleur));
}

// --- Changes ------------------------------------------------------------------------------

void ImageControl::imgtaille(int largeur, int hauteur) {
    // The size is in pixels whatever the unit, unlike that of imgdecoupe.
    change(imagerie::taille(image_, largeur, hauteur));
}

void ImageControl::imgrotation(int centiemes, const QColor &fond) {
    change(imagerie::rotation(image_, centiemes, fond));
}

void ImageControl::imgdecoupe(int gauche, int haut, int largeur, int hauteur) {
    change(imagerie::decoupe(image_, rectPixels(gauche, haut, largeur, hauteur)));
}

void ImageControl::imgfiltre(imagerie::Filtre filtre, int valeur) {
    // The zone goes along as an optional, unset when none is defined, as for relief, noise and red
    // eyes.
    change(imagerie::filtre(image_, filtre, valeur, zone_));
}

void ImageControl::imgrelief(int direction, int profondeur) {
    change(imagerie::relief(image_, direction, profondeur, zone_));
}

void ImageControl::imgbruit(int quantite, int canal) {
    // The seed is used, then advanced: after setGraineBruit(5) two calls use 5 and 6, so setting
    // it again repeats the same series.
    change(imagerie::bruit(image_, quantite, canal, graine_++, zone_));
}

void ImageControl::imgyeuxrouges(const QColor &couleur, int seuil, int clarte) {
    change(imagerie::yeuxRouges(image_, couleur, seuil, clarte, zone_));
}

void ImageControl::imgincruste(const Picture &source, int gauche, int haut) {
    change(imagerie::incruste(image_, source, QPoint(versPixels(gauche), versPixels(haut))));
}

// --- Zone and drawing ---------------------------------------------------------------------

void ImageControl::imgzonerect(int gauche, int haut, int largeur, int hauteur, int) {
    zone_ = rectPixels(gauche, haut, largeur, hauteur);
    update();
}

void ImageControl::imgzoneefface() {
    zone_.reset();
    update();
}

void ImageControl::imgzonecadre(bool visible) {
    zoneCadre_ = visible;
    update();
}

void ImageControl::imgcouleurfond(const QColor &c) {
    couleurFond_ = c;
    update();
}

void ImageControl::imgzonetexte(int gauche, int haut, int largeur, int hauteur) {
    // No repaint: nothing shows until imgtexte draws into this rectangle.
    zoneTexte_ = rectPixels(gauche, haut, largeur, hauteur);
}

// Drawing always goes into the picture: what the system draws "on the display only" (the
// selection frames) is drawn again after each load, so keeping it in the pixels is the same.
void ImageControl::imgcadre(int gauche, int haut, int largeur, int hauteur) {
    change(imagerie::cadre(image_, rectPixels(gauche, haut, largeur, hauteur), couleurTrait_,
                           styleTrait_));
}

void ImageControl::imgtrait(int x1, int y1, int x2, int y2) {
    change(imagerie::trait(image_, QPoint(versPixels(x1), versPixels(y1)),
                           QPoint(versPixels(x2), versPixels(y2)), couleurTrait_, styleTrait_));
}

void ImageControl::imgtexte(const QString &texte, int drapeaux) {
    // The font is the widget's own, so setFont must come before this call.
    change(imagerie::texte(image_, zoneTexte_, texte, font(), couleurTexte_, drapeaux));
}

// --- Display ------------------------------------------------------------------------------

void ImageControl::imggamma(int gammaFois100) {
    // Zero or a negative value becomes neutral, because tableGamma divides by the gamma.
    gamma_ = gammaFois100 > 0 ? gammaFois100 : 100;
    update();
}

void ImageControl::imgzoom(double pourcent) {
    zoom_ = std::max(0.01, pourcent);
    // From here zoom_ counts, until imgmodeaff clears the flag: the last of the two called
    // decides.
    zoomFixe_ = true;
    update();
}

int ImageControl::zoom() const {
    if (image_.vide())
        return 100;
    // Measured on the width alone: a picture 400 pixels wide shown over 200 gives 50, even when
    // mode 1 stretches the height differently.
    return int(std::lround(affichagePixels().width() * 100.0 / image_.largeur()));
}

void ImageControl::imgmodeaff(int mode) {
    modeAff_ = mode;
    zoomFixe_ = false;
    update();
}

void ImageControl::imgrectauto(bool automatique) {
    rectAuto_ = automatique;
    update();
}

// Automatic display: a zoom set with imgzoom shows the picture at that scale, centred; display
// mode 1 stretches it over the whole control; otherwise it is fitted whole, proportions kept,
// centred. Manual display: the rectangle defined last, or the whole control.
QRect ImageControl::affichagePixels() const {
    if (image_.vide())
        return rect();
    // Manual display comes first: zoom and mode are ignored while rectAuto_ is off.
    if (!rectAuto_)
        return rectAff_.value_or(rect());
    if (zoomFixe_) {
        // At least one pixel each way: 20 pixels at 1 % would round to 0.
        const QSize s(std::max(1, int(std::lround(image_.largeur() * zoom_ / 100.0))),
                      std::max(1, int(std::lround(image_.hauteur() * zoom_ / 100.0))));
        // The offset is negative when the picture is larger than the control: 500 pixels in 300
        // start at -100, which shows the middle.
        return QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s);
    }
    if (modeAff_ == 1)
        return rect();
    // A picture of 4000 x 3000 in a control of 800 x 800 becomes 800 x 600, placed 100 pixels
    // down.
    const QSize s = QSize(image_.largeur(), image_.hauteur()).scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s);
}

QRect ImageControl::clipPixels() const {
    // A clip rectangle counts only in manual display; otherwise the clip is the display rectangle.
    if (rectAuto_ || !rectClip_)
        return affichagePixels();
    return *rectClip_;
}

QRect ImageControl::imgrectaff() const {
    return versUnite(affichagePixels());
}

QRect ImageControl::imgrectclip() const {
    return versUnite(clipPixels());
}

// A rectangle equal to the whole drawing area means "follow the control", so that the view
// stays filled when the window later resizes the control.
void ImageControl::imgdefrectaff(int gauche, int haut, int largeur, int hauteur) {
    const QRect r = rectPixels(gauche, haut, largeur, hauteur);
    // Compared in pixels, after conversion: in twips, 3000 x 1500 at (0, 0) on a control of 200 x
    // 100 pixels leaves the rectangle unset.
    rectAff_ = r == rect() ? std::nullopt : std::optional<QRect>(r);
    update();
}

void ImageControl::imgdefrectclip(int gauche, int haut, int largeur, int hauteur) {
    const QRect r = rectPixels(gauche, haut, largeur, hauteur);
    rectClip_ = r == rect() ? std::nullopt : std::optional<QRect>(r);
    update();
}

QSize ImageControl::imgsurface() const {
    return QSize(versUnite(width()), versUnite(height()));
}

void ImageControl::imgechelle(int echelle) {
    // Any value other than 3 means twips.
    echelle_ = echelle == Pixels ? Pixels : Twips;
}

void ImageControl::imgcurseur(int forme) {
    switch (forme) {
    case 2:
        setCursor(Qt::CrossCursor);
        break;
    case 5:
        setCursor(Qt::SizeAllCursor);
        break;
    case 7:
        setCursor(Qt::SizeVerCursor);
        break;
    case 9:
        setCursor(Qt::SizeHorCursor);
        break;
    default:
        setCursor(Qt::ArrowCursor);
        break;
    }
}

QRect ImageControl::imgrectelastique() const {
    // The last finished band: a drag in progress does not change it until the button is released.
    return versUnite(rectElastique_);
}

void ImageControl::imgtracerect(int gauche, int haut, int largeur, int hauteur) {
    // Kept even while the trace is off; imgtraceactif decides whether it is painted.
    trace_ = rectPixels(gauche, haut, largeur, hauteur);
    update();
}

void ImageControl::imgtraceactif(bool actif) {
    traceActif_ = actif;
    update();
}

} // namespace album
