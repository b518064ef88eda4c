/*
 * Runs the wedding viewer's photo windows: choice of photos, picture loading, slideshow step,
 * printing and red-eye tool. `enregistrerVisionneuse` registers the windows and enters these
 * functions in the shared procedure table. `ouvaffich` turns the choice held in `choixvisu` into
 * the window arrays of `fenphotos`, from which `chargerPhoto` takes each picture's path. The
 * red-eye tool and the mouse handlers share `zoneimage`: `B_redeye_Click` sets its flag, a press
 * stores the origin and zoom, and a drag derives the rectangle from them.
 */
#include "editions/wedding/visu_mariage.h"

#include "editions/wedding/chargement_mariage.h"
#include "editions/wedding/dimension.h"
#include "editions/wedding/photo_mariage.h"
#include "editions/wedding/textcom_mariage.h"

#include "viewer/affich.h"
#include "viewer/controles.h"
#include "viewer/procedures.h"
#include "viewer/reglages.h"

#include "platform/base/erreurs.h"
#include "platform/controleimage/controleimage.h"
#include "platform/dialogues/ajustement.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "platform/imagerie/imagerie.h"
#include "shared/albumcourant.h"
#include "shared/choixvisu.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/fenphotos.h"
#include "shared/formes.h"
#include "shared/inivisu.h"
#include "shared/zoneimage.h"

#include <QCheckBox>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include <cmath>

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

// --- Photo windows -------------------------------------------------------------------------

bool chargerPhoto(ImageControl &c, int k) {
    const QString chemin = photoSource(fenphotos.imagefen[k]);
    try {
        // A screen dimension of zero or less becomes 1, so the loader is never given an empty
        // size.
        const QSize ecranPixels(std::max(1, ecran.largecran), std::max(1, ecran.hautecran));
        c.setPicture(imagerie::charge(fichiers::hote(chemin), ecranPixels).image);
        return true;
    } catch (const Erreur &e) {
        qCInfo(lc) << "photo illisible" << chemin << e.description();
    }
    // A failed load empties the control, so the previous photo does not stay under the new one's
    // name; `changdiapo` tests for this empty picture before showing the control.
    c.setPicture(Picture());
    MsgBox(QStringLiteral("La photo ") + chemin + QStringLiteral(" n'a pas pu être lue.") +
               (inivisu.sourcephotos == QLatin1String("cdrom")
                    ? QStringLiteral("\rVérifier que le disque de l'album est dans son lecteur.")
                    : QStringLiteral("\rFaire TRANSFERT/SUPPRIMER puis TRANSFERT/TRANSFERER.")),
           vbExclamation, QStringLiteral("PHOTO ILLISIBLE"));
    return false;
}

void AffichagMariage::L_photo_Click() {
    // A click is the left button's: the right one opens the comment.
    if (boutonEnfonce_ == 1)
        viewer::Affichag::L_photo_Click();
}

// The press prepares what later events read: the button for `L_photo_Click` and, in red-eye mode,
// the origin and zoom for `L_photo_MouseMove`.
void AffichagMariage::L_photo_MouseDown(int bouton, int, int x, int y) {
    boutonEnfonce_ = bouton;
    viewer::Controles *p = viewer::panneau();
    for (int n = 0; n < fenphotos.nbfen; ++n)
        if (viewer::Affichag *f = viewer::photoFenetre(n)) {
            // Each open photo window is reset first, so elastic mode is left on for the pressed
            // window at most.
            f->L_photo->imgcurseur(1);
            f->L_photo->imgelastique(false);
        }
    if (p && p->C_zoom->isChecked() && !maximisee) {
        L_photo->imgelastique(true);
        L_photo->imgcurseur(2);
    }
    // A right press on a window with a text or sound comment makes it the current one.
    // `modifgamma` runs while `numfen` still holds the previous window, and is skipped when the
    // window does not change.
    if (bouton == 2 && (comtexte || comson)) {
        fenphotos.fenactive = rangfen;
        if (fenphotos.numfen != rangfen)
            viewer::modifgamma();
        fenphotos.numfen = rangfen;
    }
    zoneimage.debx = x;
    zoneimage.deby = y;
    // The zone is emptied at each press, so a press that returns early below leaves no rectangle
    // from an earlier drag.
    zoneimage.zonex = zoneimage.zoney = zoneimage.zonel = zoneimage.zoneh = 0;
    if (!zoneimage.yeuxrouges)
        return;
    viewer::Affichag *courante = viewer::photoFenetre(fenphotos.numfen);
    if (!courante)
        return;
    ImageControl *c = courante->L_photo;
    zoneimage.zoomimage = c->zoomDouble() / 100.0;
    if (zoneimage.zoomimage <= 0)
        return;
    // Window coordinates become picture coordinates: with the zoom at 50 (0.5) and the picture
    // placed at 20, a press at x = 120 gives (120 - 20) / 0.5 = 200. `floor` keeps a point just
    // left of the picture negative, where a plain cast could round it to 0.
    zoneimage.zonex = static_cast<int>(std::floor((x - c->imgposx()) / zoneimage.zoomimage));
    zoneimage.zoney = static_cast<int>(std::floor((y - c->imgposy()) / zoneimage.zoomimage));
    c->imgcurseur(2);
    c->imgzonecadre(false);
}

void AffichagMariage::L_photo_MouseMove(int bouton, int shift, int x, int y) {
    // Bit 1 of the mask is the left button. Outside a red-eye drag, only a move with no button
    // held reaches the shared handler; a move with a button down is dropped.
    if (!(bouton & 1) || !zoneimage.yeuxrouges) {
        if (bouton == 0)
            viewer::Affichag::L_photo_MouseMove(bouton, shift, x, y);
        return;
    }
    viewer::Affichag *courante = viewer::photoFenetre(fenphotos.numfen);
    if (!courante || zoneimage.zoomimage <= 0)
        return;
    ImageControl *c = courante->L_photo;
    // The size is the present point less the origin, in picture pixels. With zoom 0.5, picture at
    // 20 and origin 200, a drag to x = 170 gives 300 - 200 = 100; a drag back to x = 70 gives
    // -100, and that sign is passed on as it is.
    zoneimage.zonel =
        static_cast<int>(std::floor((x - c->imgposx()) / zoneimage.zoomimage - zoneimage.zonex));
    zoneimage.zoneh =
        static_cast<int>(std::floor((y - c->imgposy()) / zoneimage.zoomimage - zoneimage.zoney));
    c->imgzonerect(zoneimage.zonex, zoneimage.zoney, zoneimage.zonel, zoneimage.zoneh, 1);
    c->imgzonecadre(true);
}

// --- The panel's procedures ------------------------------------------------------------------

// One step of the slideshow in the panel's direction, from the last photo to the first and
// back; the photo window opened again on it, its comment, the adjustments neutral.
void changdiapo() {
    viewer::Controles *p = viewer::panneau();
    viewer::Affich *a = viewer::frame();
    if (!p || !a || choixvisu.nbtrouves < 1)
        return;
    // A reference, so the step moves the shared rank itself, which `ouvaffich` reads afterwards to
    // find the photo's number.
    qint32 &rang = choixvisu.rangphoto;
    if (p->sensdiapo == QLatin1String("av"))
        rang = rang >= choixvisu.nbtrouves ? 1 : rang + 1;
    else if (p->sensdiapo == QLatin1String("ar"))
        rang = rang <= 1 ? choixvisu.nbtrouves : rang - 1;
    // The clamp serves when `sensdiapo` holds neither word, or when the rank was beyond the list:
    // with 5 photos found, a backward step from 9 gives 8, brought back to 5.
    rang = std::clamp(rang, 1, choixvisu.nbtrouves);
    fenphotos.prefixetitre = QLatin1Char('[') + QString::number(rang) + QLatin1Char('/') +
                             QString::number(choixvisu.nbtrouves) + QStringLiteral("] ");
    if (!a->trouverPhoto(choixvisu.trouve(rang)))
        return;
    const dao::Recordset &rs = a->D_photos.Recordset();
    const QString rep = rs.Fields(QStringLiteral("repertoire")).toString();
    const QString fich = rs.Fields(QStringLiteral("fichier")).toString();
    // The photo goes in place 1 because `ouvaffich` searches from there and, in a slideshow, stops
    // at the first place that is filled.
    choixvisu.imagechoix[1] = rep + QLatin1Char('\\') + fich + QStringLiteral(".jpg");
    choixvisu.attribchoix[1] = rep + QLatin1Char('\\') + fich + QStringLiteral(".bmp");
    ouvaffich();
    viewer::Affichag *f = viewer::photoFenetre(0);
    if (f)
        f->ouvcom();
    p->razregl();
    viewer::defregl(false, false, false, false, false);
    p->changeinit(false, QString());
    if (f && !f->L_photo->picture().vide())
        f->L_photo->show();
    // The timer starts after the photo is opened, so loading time is not taken from the display
    // time.
    if (p->O_autodiapo && p->O_autodiapo->isChecked())
        p->Timer1->start();
}

// Photos of the copy on C: print less well than the disc's: the user is asked first.
void B_imprim_Click() {
    if (inivisu.sourcephotos != QLatin1String("cdrom") &&
        MsgBox(QStringLiteral("Vous aller imprimer les photos copiées sur le disque C:\r") +
                   QStringLiteral("L'impression serait de meilleure qualité avec les photos du "
                                  "CDRom\r") +
                   QStringLiteral("Continuer ?"),
               vbYesNo + vbQuestion, QStringLiteral("QUALITE D'IMPRESSION")) != vbYes)
        return;
    formes::forme(QStringLiteral("IMPRIM"))->Show();
}

// Window k's picture as shown becomes its base picture; the corrections it holds are in that
// picture now, so their sliders go back to neutral (else the next correction would apply them
// a second time).
void engager(viewer::Controles *p, int k) {
    viewer::Affichag *f = viewer::photoFenetre(k);
    if (!f || k < 0 || k >= FenetresMax)
        return;
    p->L_sauvtot[k]->setPicture(f->L_photo->picture());
    auto &r = fenphotos.reglages[k];
    // Slot 4 keeps its value; the other listed settings return to zero.
    r = {0, 0, 0, 0, r[4], 0};
    // Moving a slider by code signals a change as a user's move would; the flag is held up until
    // sliders and labels agree again.
    fenphotos.majcontroles = true;
    for (QScrollBar *a :
         {p->A_intensite, p->A_contraste, p->A_nettete, p->A_saturation, p->A_angle})
        a->setValue(0);
    p->E_intensite->setText(QStringLiteral("Intensité:0"));
    p->E_contraste->setText(QStringLiteral("Contraste:0"));
    p->E_nettete->setText(QStringLiteral("Netteté:0"));
    p->E_saturation->setText(QStringLiteral("Satur:0"));
    texteAjuste(p->E_angle, viewer::editionaffich().angleneutre);
    fenphotos.majcontroles = false;
    viewer::defregl(false, false, false, false, false);
}

// The red-eye tool on ("YEUX ROUGES") or off ("TERMINER") for the current window; the picture
// as it is becomes the window's base picture either way.
void B_redeye_Click() {
    viewer::Controles *p = viewer::panneau();
    viewer::Affichag *f = viewer::photoFenetre(fenphotos.numfen);
    if (!p || !f)
        return;
    const int k = fenphotos.numfen;
    if (!zoneimage.yeuxrouges) {
        // Corrections made so far are committed before the tool starts, so the red-eye work begins
        // from the picture on display.
        engager(p, k);
        viewer::activregl(false);
        p->C_zoom->setEnabled(false);
        p->B_imprim->setEnabled(false);
        p->B_appry->setEnabled(true);
        p->B_annry->setEnabled(false);
        p->B_redeye->setText(QStringLiteral("TERMINER"));
        // Set after `activregl(false)`, so the zoom stays usable in red-eye mode whatever that
        // call does to it.
        p->A_zoom->setEnabled(true);
        p->E_zoom->setEnabled(true);
        zoneimage.yeuxrouges = true;
        return;
    }
    // The selection frame is taken off before `engager` keeps the displayed picture as the new
    // base.
    f->L_photo->imgzonecadre(false);
    engager(p, k);
    f->L_photo->imgcurseur(1);
    viewer::activregl(true);
    p->C_zoom->setEnabled(true);
    p->B_imprim->setEnabled(true);
    p->B_appry->setEnabled(false);
    p->B_annry->setEnabled(false);
    p->B_redeye->setText(QStringLiteral("YEUX ROUGES"));
    // From here presses and drags no longer compute a zone.
    zoneimage.yeuxrouges = false;
}

void ouvaffich() {
    viewer::Affich *a = viewer::frame();
    if (!a)
        return;
    formes::decharger(QStringLiteral("texte"));
    // The count restarts at zero and serves as the next free index, so skipped places leave no
    // gap: with only places 1 and 4 marked, windows 0 and 1 receive them and `nbfen` ends at 2.
    fenphotos.nbfen = 0;
    for (int i = 1; i <= PlacesChoix; ++i) {
        if (choixvisu.imagechoix[i].isEmpty())
            continue;
        // A mosaic shows the marked photos only; the slideshow its one photo.
        if (!fenphotos.affichencours && choixvisu.choixphotos[i][0] == 0)
            continue;
        fenphotos.imagefen[fenphotos.nbfen] = choixvisu.imagechoix[i];
        // A slideshow window keeps the photo's number in the found list, a mosaic window the mark
        // given to its place.
        fenphotos.compteurfen[fenphotos.nbfen] = fenphotos.affichencours
                                                     ? choixvisu.trouve(choixvisu.rangphoto)
                                                     : choixvisu.choixphotos[i][0];
        ++fenphotos.nbfen;
        if (fenphotos.affichencours)
            break;
    }
    // Entries beyond the new count are cleared: going from four windows to two sets entries 2 and
    // 3 back to 0. The bound is inclusive, so entry `FenetresMax` is cleared too.
    for (int k = fenphotos.nbfen; k <= FenetresMax; ++k)
        fenphotos.compteurfen[k] = 0;
    // The windows are opened only once the arrays are complete, since `chargerPhoto` finds its
    // file through `imagefen`.
    viewer::chargerfenetresphotos();
    a->setCaption(titreCadre());
}

void enregistrerVisionneuse() {
    formes::enregistrer(QStringLiteral("Chargement"), [] { return new ChargementMariage; });
    formes::enregistrer(QStringLiteral("PHOTO"), [] { return new PhotoMariage; });
    formes::enregistrer(QStringLiteral("Dimension"), [] { return new Dimension; });
    formes::enregistrer(QStringLiteral("Textcom"), [] { return new TextcomMariage; });
    viewer::enregistrerFenetresAffichage();
    // Registered after the shared display windows, so the wedding window comes last under this
    // name.
    formes::enregistrer(QStringLiteral("AFFICHAG"), [] { return new AffichagMariage; });
    viewer::ProceduresVisu &p = viewer::proceduresvisu();
    // Each entry calls this edition's function of the same purpose; the table must be filled
    // before a viewer procedure is called through it.
    p.ouvaffich = [] { ouvaffich(); };
    p.chargerphoto = [](ImageControl &c, int k) { return chargerPhoto(c, k); };
    p.changdiapo = [] { changdiapo(); };
    p.B_imprim_Click = [] { B_imprim_Click(); };
    p.B_redeye_Click = [] { B_redeye_Click(); };
}

} // namespace album::mariage
