// The wedding viewer's list and page: `recherche`, `visuphoto` with `verifmode` (the thumbnail
// from the source, the copy on C: completed from the album folder), the marks and their
// frames, the buttons that open the viewer frame, and the captions under the pointer.
#include "editions/wedding/photo_mariage.h"

#include "platform/base/erreurs.h"
#include "platform/base/vb.h"
#include "platform/controleimage/controleimage.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/choixvisu.h"
#include "shared/fenphotos.h"
#include "shared/formes.h"
#include "shared/inivisu.h"
#include "shared/liaisons.h"
#include "start/decouverte.h"

#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace album::mariage {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

constexpr int TraitInterieur = 6; // drawing style of the frame: inside the rectangle
const QColor RougeVif(255, 0, 0); // colour 12 of the 16-colour palette

// Slots are numbered from 1, and a 0 in the first column marks a free one. Only the shared slot is
// cleared here: the caller keeps `nbselect` and row 4 of `cellules` in step.
void liberer(int i) {
    choixvisu.choixphotos[i][0] = 0;
    choixvisu.choixphotos[i][1] = 0;
    choixvisu.imagechoix[i].clear();
    choixvisu.attribchoix[i].clear();
}

// A copy into the copy on C:, its binder folder made when missing.
void copierVersCopie(const QString &source, const QString &cible) {
    // With no backslash, or with one only at the start, there is no folder part to create.
    const qsizetype p = cible.lastIndexOf(QLatin1Char('\\'));
    if (p > 0 && !fichiers::existeDossier(cible.left(p)))
        fichiers::creerDossiers(cible.left(p));
    fichiers::FileCopy(source, cible);
    // A copy can inherit the read-only attribute of a file on a disc. Resetting it lets the copy
    // be replaced or deleted later.
    fichiers::SetAttr(cible, fichiers::vbNormal);
}

} // namespace

QString PhotoMariage::titre() const {
    return QStringLiteral("Mariage de ") + albumcourant.titrealbum + QLatin1Char(':') +
           comptephotos_;
}

// Places in the list count from 1, so the photo shown in cell j is `lignes_[debutpage() + j - 1]`.
// The lower bound keeps that index from going negative.
qint32 PhotoMariage::debutpage() const {
    return std::max(1, A_photo->value());
}

// A linear search by record number, null when the list has no such row. The pointer leads into
// `lignes_`, so it must not be kept across `recherche`, which clears and refills that vector.
const PhotoMariage::Ligne *PhotoMariage::ligneDe(qint32 compteur) const {
    for (const Ligne &l : lignes_)
        if (l.compteur == compteur)
            return &l;
    return nullptr;
}

// Turns a load error into false, so that one unreadable thumbnail does not stop the page. The
// reason goes to the log, and the caller decides whether to count it in `illisibles`.
bool PhotoMariage::charger(ImageControl *c, const QString &chemin) {
    try {
        c->imgcharge(chemin);
        return true;
    } catch (const Erreur &e) {
        qCInfo(lc) << "miniature non chargée:" << chemin << e.description();
        return false;
    }
}

// --- The list ----------------------------------------------------------------------------

void PhotoMariage::recherche() {
    if (!albumcourant.albumstock)
        start::rechalbum();
    pointeurSablier();
    // The marks are dropped with the old list: slots, row 4 of `cellules` and `nbselect` go back
    // to zero together, since they describe the same selection.
    for (int i = 1; i <= PlacesChoix; ++i)
        liberer(i);
    cellules[4].fill(0);
    nbselect = 0;
    lignes_.clear();
    try {
        D_photos.RecordSource = QStringLiteral("SELECT * FROM photos ORDER BY [fichier]");
        D_photos.Refresh();
        dao::Recordset &rs = D_photos.Recordset();
        for (; !rs.Eof(); rs.MoveNext())
            lignes_.push_back({rs.Fields(QStringLiteral("compteur")).toInt(),
                               rs.Fields(QStringLiteral("repertoire")).toString(),
                               rs.Fields(QStringLiteral("fichier")).toString()});
    } catch (const Erreur &e) {
        // Rows read before the error stay in `lignes_`, and the rest of the method works with
        // them. Without any row the page is simply empty.
        qCWarning(lc) << "liste des photos" << e.what();
    }
    // `trouves` gets the same photos in the same order as `lignes_`. `B_diapo_Click` relies on it:
    // it finds a rank in one and uses it as an index in the other.
    choixvisu.trouves.clear();
    for (const Ligne &l : lignes_)
        choixvisu.trouves << l.compteur;
    const qint32 n = static_cast<qint32>(lignes_.size());
    choixvisu.nbtrouves = n;
    {
        // Changing the bar's range or value may emit its change signal. It is held back so that
        // the page is drawn once, by the call below, when the range, steps and value all agree.
        const QSignalBlocker bloque(A_photo);
        // A page step moves by a full grid and a single step by one row: with 10 columns and 8
        // rows `dercase` is 79, so the steps are 80 and 10.
        A_photo->setPageStep(grille.dercase + 1);
        A_photo->setSingleStep(grille.nbcol);
        // The bar's value is the place of a photo, not a page number, so it may go up to the last
        // photo. An empty list still gets 1, which keeps the range valid.
        A_photo->setMaximum(std::max(1, n));
        A_photo->setValue(A_photo->minimum());
    }
    visuphoto();
    // The title reads `comptephotos_`, so the count has to be set before `setCaption`.
    comptephotos_ = vb::Str(n) + (n > 1 ? QStringLiteral(" Photos") : QStringLiteral(" Photo"));
    setCaption(titre());
    pointeurNormal();
    Beep();
}

// --- The page ----------------------------------------------------------------------------

// The photos from the page bar's value, each thumbnail fitted in its cell; the marked ones
// framed (a cell's mark is set again from the six slots at every page).
void PhotoMariage::visuphoto() {
    pointeurSablier();
    // The bar is only of use when the list is longer than one grid, as with 81 photos on 80 cells.
    A_photo->setVisible(lignes_.size() > grille.dercase + 1);
    // All cells are emptied before any is filled. On a short last page the cells left over stay
    // hidden, and a thumbnail that fails to load cannot leave the previous page's picture in its
    // place.
    for (int j = 0; j <= grille.dercase && j < L_photo.size(); ++j) {
        L_photo[j]->hide();
        L_photo[j]->setPicture(Picture());
        for (int r = 3; r <= 6; ++r)
            cellules[r][j] = 0;
    }
    nonredim = 0;
    illisibles = 0;
    const qint32 debut = debutpage();
    for (int j = 0; j <= grille.dercase && j < L_photo.size(); ++j) {
        const qint32 p = debut + j;
        if (p > lignes_.size())
            break;
        const Ligne &l = lignes_[p - 1];
        cellules[3][j] = l.compteur;
        // `verifmode` takes no photo argument: it reads the name and binder from these two shared
        // fields, so they must be set before the call.
        choixvisu.fichphoto = l.fichier;
        choixvisu.classphoto = l.repertoire;
        verifmode(j);
        ImageControl *c = L_photo[j];
        // Nothing could be loaded: the cell stays hidden, and the division by the picture's height
        // below is not reached.
        if (c->picture().vide())
            continue;
        const double largimage = c->picture().largeur(), hautimage = c->picture().hauteur();
        double largeur = 0, hauteur = 0, haut = cellules[1][j], gauche = cellules[2][j];
        // The picture fills the cell in one direction and is centred in the other. In a cell of
        // 1800 x 1200 (ratio 1.5), a picture of 100 x 150 becomes 800 x 1200 and moves 500 to the
        // right; one of 150 x 50 becomes 1800 x 600 and moves 300 down.
        if (largimage / hautimage <= grille.rapportcase) {
            hauteur = grille.hautcase;
            largeur = hauteur * largimage / hautimage;
            gauche += (grille.largcase - largeur) / 2;
        } else {
            largeur = grille.largcase;
            hauteur = largeur * hautimage / largimage;
            haut += (grille.hautcase - hauteur) / 2;
        }
        placer(c, qRound(gauche), qRound(haut), qRound(largeur), qRound(hauteur));
        for (int i = 1; i <= PlacesChoix; ++i)
            if (choixvisu.choixphotos[i][0] == l.compteur) {
                cadre(c);
                cellules[4][j] = l.compteur;
            }
        c->show();
    }
    // The normal pointer comes back before the message boxes, which wait for the user. The
    // counters are reported once here, after the loop, rather than for each thumbnail.
    pointeurNormal();
    if (nonredim > 0)
        rapportNonRedim();
    if (illisibles > 0)
        rapportIllisibles();
}

// The thumbnail of `fichphoto` in `classphoto` into cell j, from the source. A thumbnail the
// copy on C: lacks is copied there with its photo, unresized, from the album folder.
void PhotoMariage::verifmode(int j) {
    ImageControl *c = L_photo[j];
    const QString rep = choixvisu.classphoto, fich = choixvisu.fichphoto;
    // The album folder is read directly and nothing is copied, so a failure here can only be
    // counted.
    if (inivisu.sourcephotos == QLatin1String("cdrom")) {
        if (!charger(c, miniatureAlbum(rep, fich)))
            ++illisibles;
        return;
    }
    if (charger(c, miniatureSource(rep, fich)))
        return;
    const QString relatif = rep + QLatin1Char('\\') + fich + QStringLiteral(".jpg");
    try {
        // Without this test the copying below would create the folder tree itself, or write into
        // an album that is not the reduced copy. The exception leads to the same handling as a
        // failed copy.
        if (!copieDisponible())
            throw Erreur(TypeErreur::CheminIntrouvable,
                         QStringLiteral("c:\\") + albumcourant.nomalbumc);
        // The photo goes first and the thumbnail last. A thumbnail present in the copy ends this
        // method early, so if it were written first and the photo then failed, the photo would not
        // be tried again from here.
        copierVersCopie(photoAlbum(relatif), photoSource(relatif));
        copierVersCopie(miniatureAlbum(rep, fich), miniatureSource(rep, fich));
    } catch (const Erreur &e) {
        qCInfo(lc) << "copie sur C: impossible" << relatif << e.description();
        ++illisibles;
        return;
    }
    // Counted once both files are copied, even if the thumbnail then proves unreadable; that one
    // appears in both reports.
    ++nonredim;
    if (!charger(c, miniatureSource(rep, fich)))
        ++illisibles;
}

// The message can promise not to come back for these photos because their thumbnails now exist in
// the copy: the next visit to the page loads them at once and does not count them.
void PhotoMariage::rapportNonRedim() {
    const QString premiere = nonredim == 1
                                 ? QStringLiteral("1 photo de ") + albumcourant.nomalbumc +
                                       QStringLiteral(" n'a pas été redimensionnée.")
                                 : QString::number(nonredim) + QStringLiteral(" photos de ") +
                                       albumcourant.nomalbumc +
                                       QStringLiteral(" n'ont pas été redimensionnées.");
    MsgBox(premiere + QStringLiteral("\rPour redimensionner: ") +
               QStringLiteral("\rFaire TRANSFERT/SUPPRIMER puis TRANSFERT/TRANSFERER.") +
               QStringLiteral("\rCe message ne sera pas rappelé."),
           vbOKOnly, QStringLiteral("PHOTO(S) NON REDIMENSIONNEE(S)"));
}

void PhotoMariage::rapportIllisibles() {
    const QString premiere =
        illisibles == 1 ? QStringLiteral("1 miniature de cette page n'a pas pu être lue.")
                        : QString::number(illisibles) +
                              QStringLiteral(" miniatures de cette page n'ont pas pu être lues.");
    // The advice follows the source: an unreadable album folder points to the disc in its drive,
    // while with the copy the completion from the album has failed.
    const QString conseil =
        inivisu.sourcephotos == QLatin1String("cdrom")
            ? QStringLiteral("Vérifier que le disque de l'album est dans son lecteur.")
            : QStringLiteral("La copie des photos sur le disque C: n'a pas pu être complétée.");
    MsgBox(premiere + QLatin1Char('\r') + conseil, vbExclamation,
           QStringLiteral("MINIATURES ILLISIBLES"));
}

// --- Marks -------------------------------------------------------------------------------

void PhotoMariage::cadre(ImageControl *c) {
    // A grey photo's thumbnail is an 8-bit picture, where red would come out grey: the shown
    // picture is made colour first (the thumbnail file is never written).
    if (c->picture().gris())
        c->setPicture(Picture(c->picture().image().convertToFormat(QImage::Format_RGB888)));
    c->imgstyletrait(TraitInterieur);
    c->imgcouleurtrait(RougeVif);
    const int w = c->imglargeur(), h = c->imghauteur();
    // Coordinates are in the control's own scale: one picture pixel is 1 in pixel scale, otherwise
    // 15 twips.
    const int pas = c->echelle() == ImageControl::Pixels ? 1 : 15;
    // One screen pixel wide whatever the thumbnail's scale in its cell.
    const int epaisseur =
        c->width() > 0
            ? std::max(1,
                       static_cast<int>(std::lround(c->picture().largeur() / double(c->width()))))
            : 1;
    // The frame is made of nested rectangles, each one picture pixel further in. A thumbnail 150
    // pixels wide shown on 75 gives a thickness of 2: the second rectangle starts one step in and
    // is two steps narrower and lower.
    for (int i = 0; i < epaisseur; ++i)
        c->imgcadre(i * pas, i * pas, w - 2 * i * pas, h - 2 * i * pas);
}

// A toggle on one cell: a marked photo is released, another takes a slot. A cell without a photo
// has 0 in row 3, finds no line and is ignored.
void PhotoMariage::selectphoto(int index) {
    if (index < 0 || index > grille.dercase)
        return;
    const qint32 compteur = cellules[3][index];
    const Ligne *l = ligneDe(compteur);
    if (!l)
        return;
    if (cellules[4][index] == compteur) {
        for (int i = 1; i <= PlacesChoix; ++i) {
            if (choixvisu.choixphotos[i][0] != compteur)
                continue;
            choixvisu.choixphotos[i][0] = 0;
            --nbselect;
            cellules[4][index] = 0;
            L_photo[index]->imgstyletrait(5);
            // The frame is drawn into the picture itself, so it is removed by loading the
            // thumbnail again. The path comes from the slot, which is why `attribchoix` is cleared
            // only afterwards.
            charger(L_photo[index], choixvisu.attribchoix[i]);
            choixvisu.imagechoix[i].clear();
            choixvisu.attribchoix[i].clear();
            return;
        }
        return;
    }
    // The lowest free slot is taken: with slots 1 to 3 in use and 2 released, the next photo goes
    // into 2. When all six are taken the loop ends without a change and the photo stays unmarked.
    for (int i = 1; i <= PlacesChoix; ++i) {
        if (choixvisu.choixphotos[i][0] != 0)
            continue;
        choixvisu.choixphotos[i][0] = compteur;
        choixvisu.choixphotos[i][1] = 0;
        choixvisu.imagechoix[i] =
            l->repertoire + QLatin1Char('\\') + l->fichier + QStringLiteral(".jpg");
        // The thumbnail's full path is fixed at the time of marking, and later reloads use it as
        // it stands, whatever `sourcephotos` has become.
        choixvisu.attribchoix[i] = miniatureSource(l->repertoire, l->fichier);
        cadre(L_photo[index]);
        cellules[4][index] = compteur;
        ++nbselect;
        return;
    }
}

// Only the state is reset. Frames already drawn stay in the pictures until these are loaded again,
// hence the `visuphoto` in `B_desel_Click`.
void PhotoMariage::deselect() {
    for (int i = 1; i <= PlacesChoix; ++i)
        liberer(i);
    cellules[4].fill(0);
    nbselect = 0;
}

void PhotoMariage::tracecadre() {
    if (!cadreactif)
        return;
    pointeurSablier();
    for (int j = 0; j <= grille.dercase && j < L_photo.size(); ++j) {
        const qint32 compteur = cellules[3][j];
        if (compteur == 0)
            continue;
        for (int i = 1; i <= PlacesChoix; ++i)
            if (choixvisu.choixphotos[i][0] == compteur &&
                charger(L_photo[j], choixvisu.attribchoix[i]))
                cadre(L_photo[j]);
    }
    pointeurNormal();
}

// --- Buttons and mouse ---------------------------------------------------------------------

void PhotoMariage::ouvrirVisionneuse() {
    formes::forme(QStringLiteral("AFFICH"))->Show();
}

void PhotoMariage::B_desel_Click() {
    deselect();
    visuphoto();
}

// The slideshow from the lowest marked photo (or the first): the frame opens on it.
void PhotoMariage::B_diapo_Click() {
    // An empty list would leave no line to open at `lignes_[rangphoto - 1]` below.
    if (choixvisu.nbtrouves == 0)
        return;
    fenphotos.prefixetitre.clear();
    choixvisu.rangphoto = 1;
    for (int i = 1; i <= PlacesChoix; ++i) {
        const qint32 c = choixvisu.choixphotos[i][0];
        if (c == 0)
            continue;
        // Only the lowest occupied slot counts. If its photo is at index 11 of 80, the rank is 12
        // and the caption prefix "[12/80] "; a photo not found in the list leaves the rank at 1.
        const qsizetype p = choixvisu.trouves.indexOf(c);
        if (p >= 0)
            choixvisu.rangphoto = static_cast<qint32>(p) + 1;
        break;
    }
    // The marks have been read by now, and slot 1 is filled below: called earlier, this would lose
    // the starting photo, and called later it would wipe the paths given to the frame.
    deselect();
    // The frame opens on this photo as a slideshow step would, with the step's caption prefix.
    fenphotos.prefixetitre = QLatin1Char('[') + QString::number(choixvisu.rangphoto) +
                             QLatin1Char('/') + QString::number(choixvisu.nbtrouves) +
                             QStringLiteral("] ");
    const Ligne &l = lignes_[choixvisu.rangphoto - 1];
    choixvisu.imagechoix[1] = l.repertoire + QLatin1Char('\\') + l.fichier + QStringLiteral(".jpg");
    choixvisu.attribchoix[1] = miniatureSource(l.repertoire, l.fichier);
    fenphotos.affichencours = true;
    ouvrirVisionneuse();
}

void PhotoMariage::B_mosaique_Click() {
    if (nbselect > 0)
        ouvrirVisionneuse();
}

void PhotoMariage::Form_MouseUp(int bouton) {
    if (bouton != 2)
        return;
    choixvisu.boutondroit = true;
    if (nbselect > 0)
        ouvrirVisionneuse();
}

void PhotoMariage::B_doc_Click() {
    liaisons.rubrique = QStringLiteral("photo");
    formes::forme(QStringLiteral("DOC"))->Show();
}

void PhotoMariage::B_envoi_Click() {
    liaisons.rubrique = QStringLiteral("envoi");
    formes::forme(QStringLiteral("ENVOI"))->Show();
}

void PhotoMariage::L_photo_Click(int) {
    B_mosaique->setEnabled(nbselect >= 1);
}

void PhotoMariage::L_photo_MouseUp(int index, int bouton) {
    if (bouton == 1)
        selectphoto(index);
}

void PhotoMariage::L_photo_MouseMove(int index) {
    // Movement inside the same cell stops here, so the search and the caption change run only when
    // the pointer enters another cell.
    if (index == survol)
        return;
    survol = index;
    // `value` gives 0 for an index outside the row, which is treated like an empty cell: the
    // caption stays as it was.
    const Ligne *l = ligneDe(cellules[3].value(index));
    if (!l)
        return;
    setCaption(titre() + QStringLiteral("  ") + l->repertoire + QLatin1Char('\\') + l->fichier);
}

void PhotoMariage::A_photo_Change() {
    // Movements of the bar are ignored while `pagevalide` is false, so no page is drawn from them.
    if (pagevalide)
        visuphoto();
}

} // namespace album::mariage
