#pragma once
// A photo window `AFFICHAG` of the viewer frame: one chosen photo in its image control
// `L_photo`, placed in the frame's mosaic, fitted (`cadrage`), captioned with its binder and
// name and the comment marks "  (T)" and "  (A)". Activating a window hands the panel to it;
// pointing at its picture writes the photo's line in the frame's caption; in zone-zoom mode a
// rubber band zooms onto a zone; in the red-eye and effect modes a drag marks a zone; the right
// button opens the photo's comment; a double click puts a resized window back in its place.
//
// The window is a child of the frame's mosaic area: its outer geometry (`gauche`, `haut`,
// `largeur`, `hauteur`, twips) is that of its sub-window there.

#include "platform/dialogues/fenetre.h"

#include <QString>

class QMdiSubWindow;

namespace album {
class ImageControl;
}

namespace album::viewer {

class Affichag;

// Loads the photo of window k (`imagefen(k)` under the album's photos folder) into `c`, or its
// substitute: `errmin.jpg` of the program folder for a photo of this disc, the other disc's
// placeholder (`placeholder` set) otherwise; a substitute that cannot be loaded either leaves
// the control empty. True when the photo itself was loaded.
// `signaler`: a photo whose file stops before the picture's end is shown with the warning
// "PHOTO INCOMPLETE" (the window's load; a reset of its adjustments reloads silently).
bool chargerPhotoFenetre(ImageControl &c, int k, bool &placeholder, bool signaler = false);

class Affichag : public Fenetre {
    Q_OBJECT
public:
    explicit Affichag(QWidget *parent = nullptr);
    ~Affichag() override;

    ImageControl *L_photo = nullptr;

    qint32 rangfen = 0;
    bool peinte = false;
    bool maximisee = false;
    bool retaillee = false;
    bool comtexte = false;
    bool comson = false;
    bool demandecom = false;
    QString titrephoto;
    QString nomphoto;
    qint32 compteur = 0; // the photo's counter, 0 when unknown

    // Outer geometry of the window in the frame, twips, and its move.
    int gauche() const;
    int haut() const;
    int largeur() const;
    int hauteur() const;
    void deplacer(int left, int top, int width, int height);
    qint32 hauteurclient() const;
    qint32 largeurclient() const;
    QMdiSubWindow *sousFenetre() const { return sous_; }

    virtual void infomosaic();
    void ouvcom();
    void redimension();
    // Takes its cell of the mosaic again, fitted, when the frame's mosaic area has changed
    // (the window system laid the frame and the panel out); a window the user has resized,
    // minimized or maximized keeps its place.
    void replacer();

    // Handlers.
    void activation(bool clicImage);
    void fond_Click();
    void fond_MouseMove();
    // The picture's mouse handlers an edition may handle otherwise.
    virtual void L_photo_MouseDown(int bouton, int shift, int x, int y);
    virtual void L_photo_MouseMove(int bouton, int shift, int x, int y);
    void L_photo_MouseUp(int bouton, int shift, int x, int y);
    virtual void L_photo_Click();
    void L_photo_DblClick();
    void L_photo_RubberBand(int gauche, int haut, int largeur, int hauteur);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Paint() override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void chargerImage();
    void placerMosaique();
    void montrer();

    QMdiSubWindow *sous_ = nullptr;
    bool placement_ = false;   // the program moves or sizes the window: no user resize
    bool etatEnCours_ = false; // a maximize or restore is under way: handled once, after it
    bool pointeurSurFond_ = false;
};

} // namespace album::viewer
