#pragma once
// The image control of the scanning window, the viewer and the disc jackets: holds one Picture,
// shows it and forwards the pointer. Every change is one of the pure functions of imagerie.h;
// this class only turns the control's scale unit and zone into pixels.
//
// Units: arguments named in "unit" follow `imgechelle` (1 twips, 15 per pixel; 3 pixels).
// Picture coordinates (crop, zone, frame, text rectangle) are in the picture's own twips or
// pixels; display coordinates (display and clip rectangles, rubber band, mouse) in the
// control's, its top left corner at (0, 0).

#include "platform/imagerie/imagerie.h"

#include <QWidget>
#include <optional>

namespace album {

class ImageControl : public QWidget {
    Q_OBJECT
public:
    enum Echelle { Twips = 1, Pixels = 3 };

    explicit ImageControl(QWidget *parent = nullptr);

    // --- Picture -------------------------------------------------------------------------
    const Picture &picture() const { return image_; } // `imgpoignee`
    // `imgcopie` / `imgpoignee`: an empty picture empties the control.
    void setPicture(const Picture &image);
    // `imgcharge` (file, 0, 0, 1): a path of the system. On failure (Erreur thrown) the control
    // keeps its picture and stays usable.
    void imgcharge(const QString &chemin);
    // `imgsauve` (file, format 10 JPEG or 6 BMP, bits 24 or 8, factor 2..255).
    void imgsauve(const QString &chemin, int format, int bits, int facteur) const;
    qint64 imgtaillefich() const { return tailleFichier_; } // bytes of the file last loaded
    // The picture shown is the one imgcharge read, and its file's data stopped before the
    // picture's end (imagerie::Chargement::incomplete); false once another picture is set.
    bool imgincomplete() const { return incomplete_; }
    qint64 imgtaillemem() const { return image_.tailleMemoire(); }
    int imglargeur() const; // unit
    int imghauteur() const; // unit
    int imgbits() const { return image_.bits(); }
    int imggris() const { return image_.gris() ? 1 : 0; }
    void imgcree(int largeur, int hauteur, int bits); // pixels
    void imgremplit(const QColor &couleur);
    // When on, JPEG files decode at the smallest DCT scale still covering the control's size.
    void setDecodageReduit(bool actif) { decodageReduit_ = actif; }

    // --- Changes -------------------------------------------------------------------------
    void imgtaille(int largeur, int hauteur); // pixels, mode 2 (resampled)
    void imgrotation(int centiemes, const QColor &fond);
    void imgdecoupe(int gauche, int haut, int largeur, int hauteur); // picture, unit
    void imgfiltre(imagerie::Filtre filtre, int valeur);
    void imgrelief(int direction, int profondeur);
    void imgbruit(int quantite, int canal);
    void imgyeuxrouges(const QColor &couleur, int seuil, int clarte);
    void imgincruste(const Picture &source, int gauche, int haut); // picture, unit
    // A metafile is drawn into a picture when it loads, so its adjustment has nothing left to
    // change.
    void imgwmf() {}
    // Seed of the next `imgbruit`; each call then moves to the next seed.
    void setGraineBruit(quint32 graine) { graine_ = graine; }

    // --- Zone (picture, unit; negative sizes accepted) ------------------------------------
    // mode 1 (the only one the system uses) sets the zone.
    void imgzonerect(int gauche, int haut, int largeur, int hauteur, int mode = 1);
    bool imgzonepresente() const { return zone_.has_value(); }
    void imgzoneefface();
    void imgzonecadre(bool visible);

    // --- Drawing into the picture --------------------------------------------------------
    void imgdessinfixe(bool fixe) { dessinFixe_ = fixe; }
    void imgstyletrait(int style) { styleTrait_ = style; }
    void imgcouleurtrait(const QColor &c) { couleurTrait_ = c; }
    void imgcouleurfond(const QColor &c);
    void imgcouleurtexte(const QColor &c) { couleurTexte_ = c; }
    void imgzonetexte(int gauche, int haut, int largeur, int hauteur); // picture, unit
    void imgcadre(int gauche, int haut, int largeur, int hauteur);     // picture, unit
    void imgtrait(int x1, int y1, int x2, int y2);                     // picture, unit
    void imgtexte(const QString &texte, int drapeaux);

    // --- Display -------------------------------------------------------------------------
    void imggamma(int gammaFois100); // 100 neutral; shown only, pixels never change
    int gamma() const { return gamma_; }
    void imgzoom(double pourcent);
    int zoom() const; // percent: display width over picture width
    // The zoom set last by imgzoom, unrounded; the measured zoom when none was set.
    double zoomDouble() const { return zoomFixe_ ? zoom_ : zoom(); }
    void imgmodeaff(int mode);
    void imgrectauto(bool automatique);
    QRect imgrectaff() const; // display rectangle, unit
    void imgdefrectaff(int gauche, int haut, int largeur, int hauteur);
    QRect imgrectclip() const; // clip rectangle, unit
    void imgdefrectclip(int gauche, int haut, int largeur, int hauteur);
    QSize imgsurface() const; // drawing area, unit
    int imgposx() const { return imgrectaff().x(); }
    int imgposy() const { return imgrectaff().y(); }
    void imgechelle(int echelle); // 1 twips, 3 pixels
    int echelle() const { return echelle_; }
    // 1 arrow, 2 cross, 5 four arrows, 7 north-south, 9 west-east; others the arrow.
    void imgcurseur(int forme);
    void imgelastique(bool actif) { elastique_ = actif; }
    QRect imgrectelastique() const;                                    // last rubber band, unit
    void imgtracerect(int gauche, int haut, int largeur, int hauteur); // display, unit
    void imgtraceactif(bool actif);
    void imgrepeint() { repaint(); }
    void imgactualise() { update(); }

    // --- Scanner (numeriseur.h) -----------------------------------------------------------
    // `twainoptions`: three switches and a number set around the choice of the source; they
    // mean nothing to SANE and are only kept.
    struct OptionsTwain {
        bool options[3] = {false, false, false};
        int valeur = 0;
    };
    OptionsTwain &twainoptions() { return optionsTwain_; }
    // `twainsource`: the chooser (0, or 20002 when cancelled or no scanner was found).
    int twainsource(QWidget *fenetre);
    // `twainacquiert`: one acquisition into the control; 0 with the picture in place, 20002
    // cancelled, 20090 failed (the picture is then left as it was).
    int twainacquiert(QWidget *fenetre);

signals:
    void clic();
    void doubleClic();
    // button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt; x, y in the unit.
    void sourisEnfoncee(int bouton, int shift, int x, int y);
    void sourisDeplacee(int bouton, int shift, int x, int y);
    void sourisRelachee(int bouton, int shift, int x, int y);
    void elastiqueFini(const QRect &rectangle); // unit

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    int versUnite(int pixels) const;
    int versPixels(int unite) const;
    QRect versUnite(const QRect &pixels) const;
    QRect rectPixels(int gauche, int haut, int largeur, int hauteur) const;
    QRect affichagePixels() const;
    QRect clipPixels() const;
    const QImage &imageAffichee(const QSize &taille);
    void change(Picture image);

    Picture image_;
    qint64 tailleFichier_ = 0;
    bool incomplete_ = false;
    bool decodageReduit_ = false;
    quint32 graine_ = 1;
    std::optional<QRect> zone_; // picture pixels
    bool zoneCadre_ = false;
    bool dessinFixe_ = true;
    int styleTrait_ = 0;
    QColor couleurTrait_ = Qt::black;
    QColor couleurFond_ = Qt::white;
    QColor couleurTexte_ = Qt::black;
    QRect zoneTexte_; // picture pixels
    int gamma_ = 100;
    double zoom_ = 100.0;
    bool zoomFixe_ = false;
    int modeAff_ = 0;
    bool rectAuto_ = true;
    std::optional<QRect> rectAff_, rectClip_; // control pixels; unset follows the control
    int echelle_ = Twips;
    bool elastique_ = false;
    bool enElastique_ = false;
    QPoint debutElastique_;
    QRect elastiqueCourant_, rectElastique_; // control pixels
    QRect trace_;                            // control pixels
    bool traceActif_ = false;
    Qt::MouseButtons enfonces_;
    QImage cache_;
    qint64 cleCache_ = 0;
    QSize tailleCache_;
    int gammaCache_ = 0;
    OptionsTwain optionsTwain_;
};

} // namespace album
