#pragma once
// The wedding edition's part of the viewer frame: `ouvaffich` (the photo windows of the marked
// photos in slot order, the frame captioned "Mariage de <title>") and the photo window
// `AffichagMariage`, whose frame caption stays the album's.

#include "viewer/affichag.h"

namespace album {
class ImageControl;
}

namespace album::mariage {

// The wedding photo window: its photo comes from the viewer's source; with the red-eye tool on,
// a drag on any window marks the zone on the current window's picture; only the left button
// clicks.
class AffichagMariage : public viewer::Affichag {
    Q_OBJECT
public:
    explicit AffichagMariage(QWidget *parent = nullptr);
    void infomosaic() override;
    void L_photo_MouseDown(int bouton, int shift, int x, int y) override;
    void L_photo_MouseMove(int bouton, int shift, int x, int y) override;
    void L_photo_Click() override;

private:
    int boutonEnfonce_ = 0;
};

// The photo of window k from the source (`c:\<album>1\photos\` unless it is "cdrom"), decoded
// at the scale that still covers the screen; a photo that cannot be read leaves the picture
// empty and is told.
bool chargerPhoto(ImageControl &c, int k);
// The panel's procedures of the edition.
void changdiapo();
void B_imprim_Click();
void B_redeye_Click();

// Opens the photo windows of `imagechoix` (a mosaic takes only the slots that hold a photo),
// `imagefen` without gaps, and captions the frame `prefixetitre` + "Mariage de " + title.
void ouvaffich();

// Registers the viewer windows and procedures of the edition.
void enregistrerVisionneuse();

} // namespace album::mariage
