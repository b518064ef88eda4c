#include "editions/wedding/visu_mariage.h"

#include "editions/wedding/chargement_mariage.h"
#include "editions/wedding/photo_mariage.h"

#include "viewer/affich.h"
#include "viewer/controles.h"
#include "viewer/procedures.h"

#include "platform/dialogues.h"
#include "platform/erreurs.h"
#include "shared/albumcourant.h"
#include "shared/choixvisu.h"
#include "shared/fenphotos.h"
#include "shared/formes.h"
#include "shared/travail.h"

#include <QLoggingCategory>

namespace album::mariage {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

QString titreCadre() {
    return fenphotos.prefixetitre + QStringLiteral("Mariage de ") + albumcourant.titrealbum;
}

} // namespace

AffichagMariage::AffichagMariage(QWidget *parent) : viewer::Affichag(parent) {}

// The frame's caption is the album's: the wedding database holds no line to show.
void AffichagMariage::infomosaic() {
    fenphotos.taillecapt = rangfen;
    if (viewer::Affich *a = viewer::frame())
        a->setCaption(titreCadre());
}

void ouvaffich() {
    viewer::Affich *a = viewer::frame();
    if (!a)
        return;
    formes::decharger(QStringLiteral("texte"));
    fenphotos.nbfen = 0;
    for (int i = 1; i <= PlacesChoix; ++i) {
        if (choixvisu.imagechoix[i].isEmpty())
            continue;
        // A mosaic shows the marked photos only; the slideshow its one photo.
        if (!fenphotos.affichencours && choixvisu.choixphotos[i][0] == 0)
            continue;
        fenphotos.imagefen[fenphotos.nbfen] = choixvisu.imagechoix[i];
        fenphotos.compteurfen[fenphotos.nbfen] = fenphotos.affichencours
                                                     ? choixvisu.trouve(choixvisu.rangphoto)
                                                     : choixvisu.choixphotos[i][0];
        ++fenphotos.nbfen;
        if (fenphotos.affichencours)
            break;
    }
    for (int k = fenphotos.nbfen; k <= FenetresMax; ++k)
        fenphotos.compteurfen[k] = 0;
    // The windows of the previous call go: their pictures would pile up at each step.
    for (int k = 0; k < formes::NombrePhotos; ++k)
        formes::dechargerPhoto(k);
    fenphotos.fenetres = QVector<Fenetre *>(fenphotos.nbfen + 1, nullptr);
    for (int n = 0; n < fenphotos.nbfen; ++n) {
        pointeurSablier();
        travail.n = n;
        try {
            fenphotos.fenetres[n] = formes::photo(n);
        } catch (const Erreur &err) {
            qCWarning(lc) << "fenêtre photo" << n << err.what();
        }
        pointeurNormal();
    }
    fenphotos.numfen = 0;
    if (viewer::Affichag *f = viewer::photoFenetre(0))
        f->Refresh();
    a->setCaption(titreCadre());
}

void enregistrerVisionneuse() {
    formes::enregistrer(QStringLiteral("Chargement"), [] { return new ChargementMariage; });
    formes::enregistrer(QStringLiteral("PHOTO"), [] { return new PhotoMariage; });
    viewer::enregistrerFenetresAffichage();
    formes::enregistrer(QStringLiteral("AFFICHAG"), [] { return new AffichagMariage; });
    viewer::proceduresvisu().ouvaffich = [] { ouvaffich(); };
}

} // namespace album::mariage
