/*
 * Turns one result row into the shared state a slideshow frame reads: the picture to load, the
 * disc flags and the caption texts. Rank and count come from choixvisu, so choixdiapo needs both
 * set beforehand.
 */
#include "viewer/diaporama.h"

#include "viewer/disques.h"
#include "viewer/editionvisu.h"

#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/choixvisu.h"
#include "shared/fenphotos.h"

namespace album::viewer {

bool surDisqueEnUsage(const LigneVisu &l) {
    return surCeDisque(l.intcdromid, l.cdromid, centiemesVersion(albumcourant.valversion));
}

QString placeholderDisque(const LigneVisu &l) {
    // For version 200 the name is "CD200"; mid(2) leaves "200", and the path ends in cd200.jpg.
    choixvisu.imagedisque = nomPlaceholder(versionDisque(choixvisu.disques, l.cdromid)).mid(2);
    return fichiers::joindre(albumcourant.repapp,
                             QStringLiteral("cd") + choixvisu.imagedisque + QStringLiteral(".jpg"));
}

void choixdiapo(const LigneVisu &l) {
    // Set first, because infoAffich below starts its line with this prefix.
    fenphotos.prefixetitre = prefixeTitre(choixvisu.rangphoto, choixvisu.nbtrouves);
    choixvisu.surdisque = false;
    if (surDisqueEnUsage(l)) {
        choixvisu.imagechoix[1] = imageChoix(l);
        choixvisu.autredisque = false;
        choixvisu.surdisque = true;
    } else {
        choixvisu.imagechoix[1] = placeholderDisque(l);
        choixvisu.messdisque = messageDisque(l, versionDisque(choixvisu.disques, l.cdromid));
        choixvisu.autredisque = true;
    }
    choixvisu.infoaffich = infoAffich(l, editionvisu(), fenphotos.prefixetitre);
}

} // namespace album::viewer
