// The start window: its controls in twips, its events, and its registration.
#include "start/depart.h"

#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/basealbum.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/gravureencours.h"
#include "shared/paramedition.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>

namespace album::start {

namespace {

// Design size of the window, twips: the width, and the outer height `corrhaut` is measured
// against. The start-up then sets the height from the list and the labels (step 28).
constexpr int LargeurDepart = 6600;
constexpr int MargeListe = 300;
constexpr int HauteurEDepart = 1095;
constexpr int HauteurEStruct = 555;
// Room for the entries of a fixed storage unit; a removable unit's extra entry gets 4500.
constexpr int HauteurListe = 4260;
constexpr int HauteurECdrom = 1095;

QLabel *etiquette(Fenetre *f, const QString &nom, int top, int hauteur) {
    QLabel *l = f->creer<QLabel>(nom, 0, top, LargeurDepart, hauteur);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

// Whether a window of the viewer is open: its search window works with the transient column.
bool visionneuseOuverte() {
    for (const char *nom : {"Chargement", "PHOTO", "AFFICH", "CONTROLES"})
        if (formes::chargee(QString::fromLatin1(nom)))
            return true;
    return false;
}

} // namespace

Depart::Depart(QWidget *parent) : Fenetre(QStringLiteral("DEPART"), parent) {
    E_depart = etiquette(this, QStringLiteral("E_depart"), 0, HauteurEDepart);
    E_struct = etiquette(this, QStringLiteral("E_struct"), HauteurEDepart, HauteurEStruct);
    L_fonction = creer<QListWidget>(QStringLiteral("L_fonction"), MargeListe,
                                    HauteurEDepart + HauteurEStruct, LargeurDepart - 2 * MargeListe,
                                    HauteurListe);
    etiqueter(L_fonction, QStringLiteral("Fonctions"));
    L_fonction->setSelectionMode(QAbstractItemView::SingleSelection);
    E_cdrom = etiquette(this, QStringLiteral("E_cdrom"),
                        HauteurEDepart + HauteurEStruct + HauteurListe, HauteurECdrom);
    R_fichier = creer<QListWidget>(QStringLiteral("R_fichier"), 0, 0, 0, 0);
    R_repertoire = creer<QListWidget>(QStringLiteral("R_repertoire"), 0, 0, 0, 0);
    R_fichier->hide();
    R_repertoire->hide();

    setCaption(paramedition().captiondepart);
    Move(0, 0, LargeurDepart, HauteurDepartConcue);
    // The window fits its list and labels itself (step 28): a resize handle would only add a
    // strip with grips under its last label, like a control cut by the window's edge.
    fixerTaille();

    connect(L_fonction, &QListWidget::itemClicked, this, [this](QListWidgetItem *cliquee) {
        fin::executer([&] { L_fonction_Click(cliquee); });
    });
}

Depart::~Depart() {
    D_photos.Close();
}

QStringList Depart::listerFichiers(const QString &dossier) {
    R_fichier->clear();
    const QStringList noms = fichiers::listeFichiers(dossier);
    R_fichier->addItems(noms);
    return noms;
}

QStringList Depart::listerDossiers(const QString &dossier) {
    R_repertoire->clear();
    QStringList chemins;
    for (const QString &nom : fichiers::listeDossiers(dossier))
        chemins << fichiers::joindre(dossier, nom);
    R_repertoire->addItems(chemins);
    return chemins;
}

void Depart::Form_Load() {
    demarrer();
}

// Each return to the menu drops the viewer's transient column, unless the viewer is still
// open: its search window reads that column.
void Depart::Form_Activate() {
    if (paramedition().supprimeintcdromid && !albumcourant.unitestock.isEmpty() &&
        !visionneuseOuverte()) {
        try {
            D_photos.DatabaseName = basealbum::cheminBase(
                albumcourant.unitestock, albumcourant.nomalbum, albumcourant.nombd);
            D_photos.RecordSource.clear();
            D_photos.Refresh();
            basealbum::supintcdromid(D_photos.Database());
        } catch (const Erreur &) {
            // The column is usually absent, or the album not reachable: nothing to drop.
        }
        D_photos.Close();
    }
    L_fonction->setCurrentRow(-1);
    placerEtiquettes();
}

void Depart::placerEtiquettes() {
    const int hauteur =
        std::max(HauteurEDepart, twips(E_depart->heightForWidth(E_depart->width())));
    if (hauteur == twips(E_depart->height()))
        return;
    placer(E_depart, 0, 0, LargeurDepart, hauteur);
    placer(E_struct, 0, hauteur, twips(E_struct->width()), twips(E_struct->height()));
    placer(L_fonction, twips(L_fonction->x()), hauteur + twips(E_struct->height()),
           twips(L_fonction->width()), twips(L_fonction->height()));
    etape28();
}

// A label given a new text asks its window for room: the structure window writes `E_depart`
// directly while the start window is shown beside it.
bool Depart::event(QEvent *e) {
    if (e->type() == QEvent::LayoutRequest)
        placerEtiquettes();
    return Fenetre::event(e);
}

// Step 2 again once the window manager has framed the window: the height measured at load had
// no frame yet. The outer height is the one the designed inside takes in this frame, so that
// every window laid out afterwards allows for the real title bar; this window fits it too.
void Depart::cadreRecu(const QMargins &bords) {
    ecran.cadreattendu = false;
    const int corr = correctionCadre(bords);
    if (corr == ecran.corrhaut)
        return;
    ecran.hautdepart = HauteurDepartConcue + corr;
    ecran.corrhaut = corr;
    etape28();
}

// An entry clicked again after another window closed must raise its click again.
void Depart::Form_Unload(int &cancel) {
    if (gravureencours::refuser())
        cancel = 1;
}

void Depart::Form_Paint() {
    if (paramedition().repeintdeselectionne && L_fonction->currentRow() != -1)
        L_fonction->setCurrentRow(-1);
}

// Step 2 on the album-disc road, where the start window goes before it is framed: the
// correction is taken from the first frame any window of the program gets.
static void mesurerAuPremierCadre(const QMargins &bords) {
    if (!ecran.cadreattendu)
        return;
    ecran.cadreattendu = false;
    ecran.corrhaut = Fenetre::correctionCadre(bords);
    ecran.hautdepart = HauteurDepartConcue + ecran.corrhaut;
}

void enregistrerDepart() {
    formes::enregistrer(QStringLiteral("DEPART"), [] { return new Depart; });
    Fenetre::observerCadres(mesurerAuPremierCadre);
}

} // namespace album::start
