// The image control's scanner operations, over the scanner layer.
#include "platform/controleimage/controleimage.h"
#include "platform/numeriseur/numeriseur.h"

namespace album {

int ImageControl::twainsource(QWidget *fenetre) {
    return numeriseur::choisirSource(fenetre);
}

int ImageControl::twainacquiert(QWidget *fenetre) {
    numeriseur::Acquisition a = numeriseur::acquerir(fenetre);
    if (a.code == numeriseur::TwainReussi)
        setPicture(a.image);
    return a.code;
}

} // namespace album
