// Choosing up to six photos of the result, as rows of the table or as thumbnails, and
// DIAPORAMA, which forgets the choice and opens the viewer on one photo.
#include "viewer/photo.h"

#include "viewer/affich.h"
#include "viewer/affichag.h"
#include "viewer/diaporama.h"
#include "viewer/disques.h"
#include "viewer/editionvisu.h"

#include "entry/etatsaisie.h"
#include "platform/base/erreurs.h"
#include "platform/controleimage/controleimage.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "platform/grille/grille.h"
#include "shared/albumcourant.h"
#include "shared/choixvisu.h"
#include "shared/configprog.h"
#include "shared/fenphotos.h"
#include "shared/formes.h"

#include <QPushButton>

namespace album::viewer {

namespace {

constexpr int SansTrait = 5; // pen style: no line

// The place (1 to 6) holding that photo; 0 when it is not chosen.
int placeDe(qint32 compteur) {
    for (int k = 1; k <= PlacesChoix; ++k)
        if (compteur != 0 && choixvisu.choixphotos[k][0] == compteur)
            return k;
    return 0;
}

// The first free place in place order; 0 when six photos are chosen.
int placeLibre() {
    for (int k = 1; k <= PlacesChoix; ++k)
        if (choixvisu.choixphotos[k][0] == 0)
            return k;
    return 0;
}

void liberer(int k) {
    choixvisu.choixphotos[k] = {0, 0};
    choixvisu.imagechoix[k].clear();
    choixvisu.attribchoix[k].clear();
}

void retenir(const LigneVisu &l) {
    fenphotos.fichcourant = l.fichier;
    entry::etatsaisie.classajout = l.repertoire;
}

void rechargerSansCadre(ImageControl *c, const QString &chemin) {
    c->imgstyletrait(SansTrait);
    try {
        c->imgcharge(chemin);
    } catch (const Erreur &) {
        // The picture stays as it was.
    }
}

} // namespace

void Photo::selectphoto(int position) {
    if (configprog.modephoto == QLatin1String("texte"))
        choisirLigne(position);
    else if (configprog.modephoto == QLatin1String("photo"))
        choisirCase(position);
}

// A row of the table chosen (painted in the selection colours, its preview beside it) or,
// when it was chosen, released. A photo of another disc cannot be chosen.
void Photo::choisirLigne(int position) {
    const int r = position / G_photo->RowHeight(0);
    if (r < 1 || r >= G_photo->Rows())
        return;
    const std::optional<LigneVisu> l = ligneDe(G_photo->TextMatrix(r, 0).toInt());
    if (!l)
        return;
    G_photo->hide();
    int k = placeDe(l->compteur);
    if (k != 0) {
        liberer(k);
        peindreLigne(r, *l, false);
        --nbchoix;
        --colorees_;
        P_apercu[k]->hide();
    } else if (!surCeDisque(*l)) {
        G_photo->show();
        MsgBox(texteAutreDisque(versionDisque(choixvisu.disques, l->cdromid)), vbExclamation,
               QStringLiteral("Cette photo n'est pas sur ce CD/DVD"));
        return;
    } else if ((k = placeLibre()) != 0) {
        choixvisu.choixphotos[k] = {l->compteur, 1};
        retenir(*l);
        choixvisu.imagechoix[k] = imageChoix(*l);
        peindreLigne(r, *l, true);
        ++nbchoix;
        ++colorees_;
        G_photo->setRow(r);
        miniature(k);
    }
    G_photo->show();
}

// A thumbnail chosen (framed) or, when it was chosen, released (its picture reloaded without
// the frame). The photo is the cell's own, whatever the information row last described.
void Photo::choisirCase(int n) {
    if (n < 0 || n >= dispo_.cases.size() || n >= L_photo.size())
        return;
    auto &cas = dispo_.cases[n];
    const std::optional<LigneVisu> l = ligneDe(cas[3]);
    if (!l)
        return;
    int k = placeDe(l->compteur);
    if (k != 0) {
        const QString image = choixvisu.attribchoix[k];
        liberer(k);
        --nbchoix;
        cas[4] = 0;
        rechargerSansCadre(L_photo[n], image);
    } else if ((k = placeLibre()) != 0) {
        choixvisu.choixphotos[k] = {l->compteur, 0};
        retenir(*l);
        choixvisu.imagechoix[k] = imageChoix(*l);
        choixvisu.attribchoix[k] =
            cas[5] == 1 ? fichiers::joindre(albumcourant.repapp, QStringLiteral("errmin.jpg"))
                        : albumcourant.lecteur + QStringLiteral(":\\") + albumcourant.nomalbum +
                              QStringLiteral("\\miniatur\\") + l->repertoire + QLatin1Char('\\') +
                              l->fichier + QStringLiteral(".jpg");
        cadre(L_photo[n], *l);
        cas[4] = l->compteur;
        ++nbchoix;
    }
    G_photo->show();
}

// The choice forgotten and no longer shown: chosen rows painted as the others, frames
// removed, previews hidden.
void Photo::oublierChoix() {
    if (configprog.modephoto == QLatin1String("texte")) {
        for (int r = 1; r < G_photo->Rows(); ++r)
            if (const std::optional<LigneVisu> l = ligneDe(G_photo->TextMatrix(r, 0).toInt()))
                peindreLigne(r, *l, false);
    } else {
        for (int n = 0; n < dispo_.cases.size() && n < L_photo.size(); ++n)
            if (const int k = placeDe(dispo_.cases[n][3]))
                rechargerSansCadre(L_photo[n], choixvisu.attribchoix[k]);
    }
    for (int k = 1; k <= PlacesChoix; ++k) {
        liberer(k);
        P_apercu[k]->hide();
    }
    for (auto &c : dispo_.cases)
        c[4] = 0;
    nbchoix = 0;
    colorees_ = 0;
    B_mosaique->setEnabled(false);
    choixvisu.surdisque = false;
}

// The slideshow starts on the first chosen photo (in place order), or on the first photo
// found; a photo of another disc is shown by its disc's placeholder.
void Photo::B_diapo_Click() {
    if (choixvisu.nbtrouves == 0)
        return;
    choixvisu.rangphoto = 1;
    for (int k = 1; k <= PlacesChoix; ++k) {
        const qint32 c = choixvisu.choixphotos[k][0];
        if (c == 0)
            continue;
        const int p = static_cast<int>(choixvisu.trouves.indexOf(c));
        if (p >= 0)
            choixvisu.rangphoto = p + 1;
        break;
    }
    oublierChoix();
    const std::optional<LigneVisu> l = ligneDe(choixvisu.trouve(choixvisu.rangphoto));
    if (!l)
        return;
    choixdiapo(*l);
    fenphotos.affichencours = true;
    formes::forme(QStringLiteral("AFFICH"))->Show();
    // The first photo's comment opens at once, as every step's does: its text shows from the
    // start and its sound is played and waited for before the first step.
    if (Affichag *f = photoFenetre(0))
        f->ouvcom();
}

} // namespace album::viewer
