#pragma once
// The wedding edition's part of the viewer frame: `ouvaffich` (the photo windows of the marked
// photos in slot order, the frame captioned "Mariage de <title>") and the photo window
// `AffichagMariage`, whose frame caption stays the album's.

#include "viewer/affichag.h"

namespace album::mariage {

class AffichagMariage : public viewer::Affichag {
    Q_OBJECT
public:
    explicit AffichagMariage(QWidget *parent = nullptr);
    void infomosaic() override;
};

// Opens the photo windows of `imagechoix` (a mosaic takes only the slots that hold a photo),
// `imagefen` without gaps, and captions the frame `prefixetitre` + "Mariage de " + title.
void ouvaffich();

// Registers the viewer windows and procedures of the edition.
void enregistrerVisionneuse();

} // namespace album::mariage
