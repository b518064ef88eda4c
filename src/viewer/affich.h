#pragma once
// The viewer frame `AFFICH`: one window holding up to six photo windows `AFFICHAG` (children of
// its mosaic area) above the control panel `CONTROLES`; its caption carries the information
// line of the photo pointed at. `ouvaffich` opens the photo windows of the chosen photos (or
// the slideshow's one photo), `fermaffich` closes the viewer and shows the search window again.
//
// Other windows use: `D_photos` (the frame's data control on table `photos` of the viewed
// album: refresh it, then FindFirst), `fenphotos.fenetres` (cast with `photoFenetre`), the
// panel (`panneau()`), `ouvaffich` and `fermaffich`.

#include "platform/dao/dao.h"
#include "platform/dialogues/fenetre.h"

#include <QString>

class QMdiArea;

namespace album::viewer {

class Affichag;
class Controles;

// What the photo and postcard editions' display differs by.
struct EditionAffich {
    QString partiel;        // mark of a zoomed zone in a window's caption
    bool audio = true;      // audio comments: the "  (A)" mark, the audio wait
    QString sanscom;        // `ouvcom` without a comment
    QString uniteangle;     // " deg", " degrés"
    QString angleraz;       // `razphoto`'s angle label
    QString angleneutre;    // `razregl`'s angle label
    QString zoomneutre;     // `razregl`'s zoom label
    bool effets = true;     // EFFETS and its panel
    bool yeuxrouges = true; // the red-eye buttons
    // YEUX ROUGES starts the red-eye tool and TERMINER turns it off (no effects panel to do it)
    bool finyeuxrouges = false;
    bool muet = true;           // "Muet" of the slideshow
    bool imprimadroite = false; // IMPRESSION right of F_reglage (no EFFETS)
    QString textcom;            // the viewer-side comment window ("TEXTPHOT", "TEXTCART")
};
const EditionAffich &editionaffich();

class Affich : public Fenetre {
    Q_OBJECT
public:
    explicit Affich(QWidget *parent = nullptr);

    QMdiArea *zone = nullptr; // the mosaic area the photo windows live in
    dao::Data D_photos;

    // Positions D_photos on the photo of `compteur` (refreshed first); false when no row.
    bool trouverPhoto(qint32 compteur);

    // The mosaic area's size in twips once the frame is shown (invalid before): the frame's
    // inside above the control panel.
    QSize tailleMosaique() const;
    // Ends the mosaic area where the panel's frame begins, so that no photo window, nor the
    // bar of a minimized one, lies under the panel; the photo windows then take their cells
    // again. Called when the frame or the panel moves, is sized, shown or hidden.
    void placerZone();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int &cancel) override;
    bool event(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void lierPanneau();

    bool enFermeture_ = false;
    bool panneauLie_ = false; // the panel shown again to the manager once the frame is framed
    QSize tailleZone_;        // the mosaic area's size the photo windows were last placed for
};

// The loaded frame, nullptr when the viewer is not open.
Affich *frame();
// The loaded panel, nullptr when it is not.
Controles *panneau();
// Photo window k of `fenetres` (0 to nbfen - 1), nullptr when there is none.
Affichag *photoFenetre(int k);

void ouvaffich();
// Unloads the photo windows of the previous call and loads one for each of the `nbfen` photos
// of `fenphotos` (a window that fails is logged and left out), the first one current.
void chargerfenetresphotos();
void fermaffich();

// `fichcourant` of a picture path: four times everything up to the first backslash removed,
// then the last four characters.
QString nomSansDossier(const QString &chemin);

void enregistrerFenetresAffichage();

} // namespace album::viewer
