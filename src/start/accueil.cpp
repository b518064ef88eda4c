/*
 * Lets the user choose which album photos are also kept, reduced, as welcome photos. The left list
 * comes from the album database, the right one from the files of the album's `accueil` folder.
 * Pressing a row, or dragging over others, previews a small picture through infophoto; releasing
 * the button goes through affichphoto, which loads the full file and enables the one button that
 * fits the list. Adding writes the picture the image control holds at that moment, so it depends
 * on the release having prepared it. The postcard and wedding classes replace the query, the disc
 * filter, the information line or the thumbnail rebuild and share the rest.
 */
#include "start/accueil.h"

#include "platform/base/erreurs.h"
#include "platform/controleimage/controleimage.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/liaisons.h"
#include "shared/paramedition.h"
#include "start/decouverte.h"
#include "start/interne.h"
#include "start/mariage_fichiers.h"

#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

namespace album::start {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

constexpr int LargeurFenetre = 10725;
constexpr int HauteurFenetre = 9060;
constexpr int HautBoutons = 8080;
constexpr int HauteurListes = 7830;
// The preview's gap between the two lists, and the band between the gamma slider and the
// buttons.
constexpr int GaucheApercu = 4980;
// Reaches exactly to the welcome list: 4980 + 3975 = 8955, the left edge of L_accueil.
constexpr int LargeurApercu = 3975;
constexpr int BasGamma = 3300;
constexpr int CoteWelcome = 300; // pixels, longer side of a welcome photo
constexpr int QualiteAccueil = 38;

// The two values of affichphoto's `source`. Only `Fichier` is tested there; the other value takes
// the welcome branch.
const QString Fichier = QStringLiteral("fichier");
const QString AccueilSource = QStringLiteral("accueil");

// The selection is checked as well as the current item because Qt's clearSelection() leaves the
// current item in place. Without that check, a list just cleared by a press in the other one would
// still give its old name.
QString nomListe(const QListWidget *l) {
    const QListWidgetItem *i = l->currentItem();
    return i && i->isSelected() ? i->text() : QString();
}

// Qt::MatchFixedString ignores case, so a name is found whatever its case in the list. With no
// match the list stays with nothing selected; with several, the first is taken.
void choisir(QListWidget *l, const QString &nom) {
    l->clearSelection();
    const auto trouves = l->findItems(nom, Qt::MatchFixedString);
    if (!trouves.isEmpty()) {
        l->setCurrentItem(trouves.first());
        trouves.first()->setSelected(true);
    }
}

} // namespace

Accueil::Accueil() : Fenetre(QStringLiteral("Accueil")) {
    L_fichier = creer<QListWidget>(QStringLiteral("L_fichier"), 0, 255, 4980, HauteurListes);
    L_chargement =
        creer<ImageControl>(QStringLiteral("L_chargement"), GaucheApercu, 255, LargeurApercu, 2655);
    L_accueil = creer<QListWidget>(QStringLiteral("L_accueil"), 8955, 255, 1650, HauteurListes);
    // The information line stops where the welcome list's heading starts: its red notice must
    // not run under "ACCUEIL".
    E_photos = creer<QLabel>(QStringLiteral("E_photos"), 0, 0, 8955, 255);
    E_photos->setAutoFillBackground(true);
    E_accueil = creer<QLabel>(QStringLiteral("E_accueil"), 8955, 0, 1650, 255);
    E_accueil->setText(QStringLiteral("ACCUEIL"));
    E_gamma = creer<QLabel>(QStringLiteral("E_gamma"), GaucheApercu + 120, 2940, 1300, 300);
    E_gamma->setText(QStringLiteral("Gamma"));
    A_gamma = creer<QScrollBar>(QStringLiteral("A_gamma"), GaucheApercu + 1440, 2960, 2400, 255);
    A_gamma->setOrientation(Qt::Horizontal);
    // The slider works in hundredths of gamma: 10 to 300 stands for 0.10 to 3.00.
    A_gamma->setRange(10, 300);
    A_gamma->setSingleStep(10);
    A_gamma->setPageStep(100);
    Fenetre::etiqueter(L_fichier, QStringLiteral("Photos de l'album"));
    Fenetre::etiqueter(L_accueil, E_accueil);
    Fenetre::etiqueter(A_gamma, QStringLiteral("Gamma"));
    Fenetre::etiqueter(L_chargement, QStringLiteral("Aperçu"));
    const auto bouton = [this](const QString &nom, const QString &texte, int gauche, int largeur) {
        auto *b = creer<QPushButton>(nom, gauche, HautBoutons, largeur, 495);
        b->setText(texte);
        return b;
    };
    // The four buttons touch one another and end with the welcome list: 7800 + 2805 = 10605 = 8955
    // + 1650. Changing one width means moving the buttons to its right.
    B_finacceuil = bouton(QStringLiteral("B_finacceuil"), QStringLiteral("QUITTER"), 0, 2490);
    B_doc = bouton(QStringLiteral("B_doc"), QStringLiteral("DOC"), 2490, 2490);
    B_ajout = bouton(QStringLiteral("B_ajout"), QStringLiteral("AJOUTER A L'ACCUEIL "), 4980, 2820);
    B_sup = bouton(QStringLiteral("B_sup"), QStringLiteral("SUPPRIMER DE L'ACCUEIL"), 7800, 2805);
    connect(A_gamma, &QScrollBar::valueChanged, this, &Accueil::A_gamma_Change);
    connect(L_fichier, &QListWidget::itemPressed, this, &Accueil::L_fichier_MouseDown);
    connect(L_accueil, &QListWidget::itemPressed, this, &Accueil::L_accueil_MouseDown);
    // These two signals stand in for mouse moves over the rows. They also fire for keyboard moves
    // and for changes made by code, which is why sourisDeplacee checks that the button is down.
    connect(L_fichier, &QListWidget::currentItemChanged, this, &Accueil::L_fichier_MouseMove);
    connect(L_accueil, &QListWidget::currentItemChanged, this, &Accueil::L_accueil_MouseMove);
    // A list widget receives its mouse events on its viewport and has no signal for the release of
    // a row, so the release is caught by the event filter there.
    L_fichier->viewport()->installEventFilter(this);
    L_accueil->viewport()->installEventFilter(this);
    connect(B_ajout, &QPushButton::clicked, this, &Accueil::B_ajout_Click);
    connect(B_sup, &QPushButton::clicked, this, &Accueil::B_sup_Click);
    connect(B_doc, &QPushButton::clicked, this, &Accueil::B_doc_Click);
    connect(B_finacceuil, &QPushButton::clicked, this, &Accueil::B_finacceuil_Click);
    Move(0, 0, LargeurFenetre, HauteurFenetre);
}

void Accueil::Form_Load() {
    // The same correction is taken off the window height, the buttons' top and the lists' height,
    // so they keep their distances: with 600, the buttons go from 8080 to 7480 and the lists from
    // 7830 to 7230. The centring further down needs the corrected height, so it comes after.
    const int c = ecran.corrhaut;
    Move(0, 0, Width(), Height() - c);
    for (QPushButton *b : {B_finacceuil, B_doc, B_ajout, B_sup})
        Fenetre::placer(b, Fenetre::twips(b->x()), HautBoutons - c, Fenetre::twips(b->width()),
                        495);
    for (QListWidget *l : {L_fichier, L_accueil})
        Fenetre::placer(l, Fenetre::twips(l->x()), 255, Fenetre::twips(l->width()),
                        HauteurListes - c);
    Move((ecran.largtwips - Width()) / 2, (ecran.hauttwips - Height()) / 2);
    // The album's unit is looked for again, the one known first; when none answers the context
    // already known stays.
    const QString unite = albumcourant.unitestock;
    rechalbumconnu(unite);
    if (albumcourant.unitestock.isEmpty())
        albumcourant.unitestock = unite;
    setCaption(QStringLiteral("PHOTOS D'ACCUEIL(sur stockage ") + albumcourant.numversion +
               QLatin1Char(')'));
    B_ajout->setEnabled(false);
    B_sup->setEnabled(false);
    L_chargement->setVisible(false);
    // The path is built from the storage unit, so this must follow the search for the unit and
    // precede listefichier, which opens the database through this control.
    D_photo.DatabaseName = dossierAlbum() + QStringLiteral("\\donnees\\") + albumcourant.nombd;
    listefichier();
    listeaccueil();
    A_gamma->setValue(configprog.gamma);
    // setValue signals nothing when the value is the one the slider already has, such as a
    // configured gamma of 10, the slider's starting minimum. The direct call makes sure the label
    // and the image control get the gamma in that case too.
    A_gamma_Change();
}

void Accueil::Form_Unload(int &cancel) {
    (void)cancel;
    D_photo.Close();
}

// Has no trailing backslash, so callers add one: unit "E:" and album "Noces" give "E:\Noces".
QString Accueil::dossierAlbum() const {
    return albumcourant.unitestock + QLatin1Char('\\') + albumcourant.nomalbum;
}

QString Accueil::requeteListe() const {
    // Takes all the columns because garder reads `cdromid` from the same rows. The latest `annee`
    // comes first, then the names in order.
    return QStringLiteral("SELECT * FROM [photos] ORDER BY[annee]DESC,[fichier]");
}

// This disc's photos only: the first figure of `cdromid` is the number of the storage unit.
bool Accueil::garder(dao::Recordset &rs) const {
    // Just the first character of both values counts: `cdromid` "3" matches version "3.05", since
    // both give 3. Text that is empty or does not start with a figure converts to 0.
    const QString disque = rs.Fields(QStringLiteral("cdromid")).toString().left(1);
    return disque.toInt() == albumcourant.numversion.left(1).toInt();
}

QString Accueil::ligneInfo(const QString &nom) {
    dao::Recordset rs = D_photo.Database().OpenRecordset(
        QStringLiteral("SELECT * FROM [photos] WHERE [fichier] = ? ORDER BY "
                       "[annee],[lieu],[evenement],[type]"),
        {nom});
    // A missing row is raised as an error of this type on purpose: infophoto recognises it and
    // shows the red notice instead of a database failure. The overrides must throw the same type.
    if (rs.Eof())
        throw Erreur(TypeErreur::PasEnregistrementCourant, nom);
    const auto f = [&](const char *champ) {
        return rs.Fields(QString::fromLatin1(champ)).toString();
    };
    return f("annee") + QLatin1Char('/') + f("lieu") + QLatin1Char('/') + f("evenement") +
           QLatin1Char('/') + f("type");
}

// By default no thumbnail is rebuilt; false makes infophoto fall back on the full photo.
bool Accueil::refaireMiniature(const QString &, const QString &) {
    return false;
}

// The list is emptied before the query, so after a database error it holds no rows of an earlier
// fill, at most those read before the error.
void Accueil::listefichier() {
    L_fichier->clear();
    try {
        D_photo.RecordSource = requeteListe();
        D_photo.Refresh();
        dao::Recordset &rs = D_photo.Recordset();
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            if (garder(rs))
                L_fichier->addItem(rs.Fields(QStringLiteral("fichier")).toString().toLower());
    } catch (const Erreur &e) {
        signalerEchec(QStringLiteral("BASE DE DONNEES"),
                      QStringLiteral("La liste des photos de l'album"), D_photo.DatabaseName,
                      e.description());
    }
}

void Accueil::listeaccueil() {
    L_accueil->clear();
    QStringList noms;
    try {
        noms = fichiers::listeFichiers(dossierAlbum() + QStringLiteral("\\accueil"),
                                       QStringLiteral("*.*"));
    } catch (const Erreur &e) {
        qCInfo(lc) << "welcome folder not listed" << dossierAlbum() << e.description();
        return; // no welcome folder yet: no welcome photo
    }
    // The name is cut at the first dot and put in lower case, as in the photo list: "DSC01.JPG" is
    // shown as "dsc01". The callers add the folder and extension again to reach the file.
    for (const QString &n : noms)
        L_accueil->addItem(n.section(QLatin1Char('.'), 0, 0).toLower());
}

void Accueil::A_gamma_Change() {
    const int v = A_gamma->value();
    L_chargement->imggamma(v);
    // The label shows the real factor in the user's number format: 180 gives 1.8, written "1,8"
    // under a French locale.
    E_gamma->setText(QStringLiteral("Gamma=") + QLocale().toString(v / 100.0));
}

// Also takes back the red colours that infophoto sets for a photo absent from the database;
// setting the text alone would leave them.
void Accueil::infoNormale(const QString &texte) {
    E_photos->setStyleSheet(QStringLiteral("color: black; background: white;"));
    E_photos->setText(texte);
}

// Gives an empty text when the photo has no row. Database errors pass through, so callers need to
// be inside a try block.
QString Accueil::repertoire(const QString &nom) {
    dao::Recordset rs = D_photo.Database().OpenRecordset(
        QStringLiteral("SELECT [repertoire] FROM [photos] WHERE [fichier] = ?"), {nom});
    return rs.Eof() ? QString() : rs.Fields(0).toString();
}

// Turns a load error into false so that loads can be chained with ||. `signaler` is false for
// attempts that have a fallback, and true for the last one, whose failure the user must see.
bool Accueil::charger(const QString &chemin, bool signaler) {
    try {
        L_chargement->imgcharge(chemin);
        return true;
    } catch (const Erreur &e) {
        if (signaler)
            signalerEchec(QStringLiteral("PHOTO ILLISIBLE"), QStringLiteral("La photo"), chemin,
                          e.description());
        return false;
    }
}

// Larger side `cote` twips, proportions kept, centred in the gap between the lists and in the
// band between the gamma slider and the buttons.
void Accueil::cadrer(int cote) {
    // For a picture of 3000 by 2000 and `cote` 2005, the height is 2005 * 2000 / 3000, rounded to
    // 1337, and the left edge 4980 + (3975 - 2005) / 2 = 5965. With no height correction the top
    // is 3300 + (8080 - 3300 - 1337) / 2 = 5021. An empty picture returns first, which avoids a
    // division by zero.
    const Picture &p = L_chargement->picture();
    if (p.vide())
        return;
    double dl = cote, dh = cote;
    if (p.largeur() >= p.hauteur())
        dh = double(cote) * p.hauteur() / p.largeur();
    else
        dl = double(cote) * p.largeur() / p.hauteur();
    apercu_ = QSizeF(dl, dh);
    const int l = qRound(dl), h = qRound(dh);
    const int bas = HautBoutons - ecran.corrhaut;
    Fenetre::placer(L_chargement, GaucheApercu + (LargeurApercu - l) / 2,
                    BasGamma + (bas - BasGamma - h) / 2, l, h);
}

void Accueil::infophoto(const QString &nom) {
    infoNormale({});
    L_chargement->setVisible(false);
    const QString album = dossierAlbum();
    bool charge = false;
    try {
        E_photos->setText(ligneInfo(nom));
        const QString rep = repertoire(nom);
        const QString miniature = album + QStringLiteral("\\miniatur\\") + rep + QLatin1Char('\\') +
                                  nom + paramedition().extminiature;
        const QString photo = album + QStringLiteral("\\photos\\") + rep + QLatin1Char('\\') + nom +
                              QStringLiteral(".jpg");
        // The order goes from cheapest to dearest: the existing thumbnail, then a rebuilt one,
        // then the full photo. The || stops at the first success, so only a failure of the full
        // photo is reported.
        charge = nom.isEmpty() || charger(miniature, false) ||
                 (refaireMiniature(photo, miniature) && charger(miniature, false)) ||
                 charger(photo, true);
    } catch (const Erreur &e) {
        // The "no current record" type means the name has no row in the database, which can happen
        // for a file of the welcome folder. The picture is then loaded from that folder under the
        // red notice; another type is reported as a database failure.
        if (e.type() != TypeErreur::PasEnregistrementCourant) {
            signalerEchec(QStringLiteral("BASE DE DONNEES"), QStringLiteral("La fiche de la photo"),
                          nom, e.description());
            return;
        }
        E_photos->setStyleSheet(QStringLiteral("color: white; background: rgb(255, 0, 0);"));
        E_photos->setText(QStringLiteral("Cette photo n'existe pas dans l'album"));
        charge =
            charger(album + QStringLiteral("\\accueil\\") + nom + QStringLiteral(".jpg"), true);
    }
    if (nom.isEmpty() || !charge)
        return;
    cadrer(2005);
    L_chargement->setVisible(true);
    // Recorded only once the picture is shown; sourisDeplacee compares against it to avoid loading
    // the same photo again during a drag.
    nomaffich_ = nom;
}

void Accueil::affichphoto(const QString &nom, const QString &source) {
    L_chargement->setVisible(false);
    L_chargement->setPicture({});
    // Ends the drag: from here, changes of the current row made by the keyboard or by refilling a
    // list start no preview.
    sourisenfoncee_ = false;
    QString chemin = dossierAlbum() + QStringLiteral("\\accueil\\") + nom + QStringLiteral(".jpg");
    try {
        if (source == Fichier)
            chemin = dossierAlbum() + QStringLiteral("\\photos\\") + repertoire(nom) +
                     QLatin1Char('\\') + nom + QStringLiteral(".jpg");
    } catch (const Erreur &e) {
        signalerEchec(QStringLiteral("BASE DE DONNEES"), QStringLiteral("La fiche de la photo"),
                      nom, e.description());
        return;
    }
    // Disabled before the load, so that a picture which cannot be read leaves neither button
    // usable.
    B_ajout->setEnabled(false);
    B_sup->setEnabled(false);
    if (nom.isEmpty() || !charger(chemin, true))
        return;
    cadrer(3990);
    nomaffich_ = nom;
    // An album photo is brought down to 300 pixels on its longer side, since B_ajout_Click saves
    // the control's content: 3000 by 2000 becomes 300 by 200, and 800 by 1200 becomes 200 by 300.
    // A welcome photo is shown as it is on disk and can only be removed.
    if (source == Fichier) {
        const Picture &p = L_chargement->picture();
        const bool paysage = p.largeur() >= p.hauteur();
        const int l =
            paysage ? CoteWelcome : qRound(double(CoteWelcome) * p.largeur() / p.hauteur());
        const int h =
            paysage ? qRound(double(CoteWelcome) * p.hauteur() / p.largeur()) : CoteWelcome;
        L_chargement->imgtaille(l, h);
        reduite_ = QSize(l, h);
        B_ajout->setEnabled(true);
    } else {
        B_sup->setEnabled(true);
    }
    L_chargement->setVisible(true);
}

void Accueil::B_ajout_Click() {
    // The selection supplies only the file name; the picture written is the one affichphoto loaded
    // and reduced in L_chargement.
    const QString nom = nomListe(L_fichier);
    if (nom.isEmpty())
        return;
    const QString fichier = QStringLiteral("\\accueil\\") + nom + QStringLiteral(".JPG");
    QStringList cibles{dossierAlbum() + fichier};
    if (configprog.sauvegarde == QLatin1String("oui"))
        cibles << QStringLiteral("C:\\") + albumcourant.nomalbum + fichier;
    for (const QString &cible : cibles) {
        try {
            // An album may have no welcome folder yet, a case listeaccueil accepts, so the folder
            // is created before the first save.
            fichiers::creerDossiers(cible.left(cible.lastIndexOf(QLatin1Char('\\'))));
            L_chargement->imgsauve(cible, imagerie::FormatJpeg, 24, QualiteAccueil);
        } catch (const Erreur &e) {
            signalerEchec(QStringLiteral("PHOTO D'ACCUEIL"), QStringLiteral("La photo d'accueil"),
                          cible, e.description());
            return;
        }
    }
    B_ajout->setEnabled(false);
    B_sup->setEnabled(false);
    L_chargement->setVisible(false);
    L_fichier->clearSelection();
    // The list is read again from disk before the new name is selected in it, then the saved file
    // itself is shown. That last call also enables B_sup for the photo just added.
    listeaccueil();
    choisir(L_accueil, nom);
    affichphoto(nom, AccueilSource);
}

void Accueil::B_sup_Click() {
    const QString nom = nomListe(L_accueil);
    if (nom.isEmpty())
        return;
    QStringList dossiers{dossierAlbum() + QStringLiteral("\\accueil")};
    if (configprog.sauvegarde == QLatin1String("oui"))
        dossiers << QStringLiteral("C:\\") + albumcourant.nomalbum + QStringLiteral("\\accueil");
    for (const QString &dossier : dossiers) {
        const QString cible = dossier + QLatin1Char('\\') + nom + QStringLiteral(".JPG");
        try {
            // The album's own folder comes first and its file is expected to be there, so deletion
            // is attempted without a test. A backup folder elsewhere may lack the copy and is then
            // passed over.
            if (fichiers::existeFichier(cible) || dossier == dossiers.first())
                fichiers::Kill(cible);
            // Copies of the same name in another case go too: none may come back in the list.
            supprimervariantes(dossier, nom + QStringLiteral(".JPG"));
        } catch (const Erreur &e) {
            signalerEchec(QStringLiteral("PHOTO D'ACCUEIL"), QStringLiteral("La photo d'accueil"),
                          cible, e.description());
            // Leaves the loop rather than the method: the list below is still read again and shows
            // what is really left on disk.
            break;
        }
    }
    B_ajout->setEnabled(false);
    B_sup->setEnabled(false);
    L_chargement->setVisible(false);
    listeaccueil();
    infoNormale({});
}

// `quoi` is the subject of a French sentence ending in "traitée", so it must be feminine singular,
// such as "La photo" or "La fiche de la photo".
void Accueil::signalerEchec(const QString &titre, const QString &quoi, const QString &chemin,
                            const QString &raison) {
    MsgBox(quoi + QStringLiteral(" ne peut pas être traitée:\r") + chemin + QLatin1Char('\r') +
               raison,
           vbExclamation, titre);
}

void Accueil::sourisEnfoncee(QListWidget *cette, QListWidget *autre) {
    // The name is read before the selections are touched. Clearing the other list keeps a single
    // selected photo across both, and the button flag is raised after choisir so that its change
    // of row does not start a preview of its own.
    nomselect_ = nomListe(cette);
    autre->clearSelection();
    choisir(cette, nomselect_);
    sourisenfoncee_ = true;
    if (!nomselect_.isEmpty())
        infophoto(nomselect_);
}

void Accueil::sourisDeplacee(QListWidget *cette) {
    const QString nom = nomListe(cette);
    // A preview starts only while the button is held, on a selected row, and for a name other than
    // the one displayed, so staying on one row does not reload it.
    if (sourisenfoncee_ && !nom.isEmpty() && nom != nomaffich_)
        infophoto(nom);
}

void Accueil::L_fichier_MouseDown() {
    sourisEnfoncee(L_fichier, L_accueil);
}
void Accueil::L_accueil_MouseDown() {
    sourisEnfoncee(L_accueil, L_fichier);
}
void Accueil::L_fichier_MouseMove() {
    sourisDeplacee(L_fichier);
}
void Accueil::L_accueil_MouseMove() {
    sourisDeplacee(L_accueil);
}
// With nothing selected the name is empty, and affichphoto then clears the preview and disables
// both buttons.
void Accueil::L_fichier_MouseUp() {
    affichphoto(nomListe(L_fichier), Fichier);
}
void Accueil::L_accueil_MouseUp() {
    affichphoto(nomListe(L_accueil), AccueilSource);
}

bool Accueil::eventFilter(QObject *objet, QEvent *evenement) {
    // Runs before the list handles the release itself. The event is then passed to the base class
    // rather than swallowed, so the list keeps its normal behaviour.
    if (evenement->type() == QEvent::MouseButtonRelease) {
        if (objet == L_fichier->viewport())
            L_fichier_MouseUp();
        else if (objet == L_accueil->viewport())
            L_accueil_MouseUp();
    }
    return Fenetre::eventFilter(objet, evenement);
}

void Accueil::B_doc_Click() {
    // The key must be set before the documentation window is shown, as it selects the manual and
    // chapter to open.
    liaisons.rubrique = QStringLiteral("accueil");
    formes::forme(QStringLiteral("DOC"))->Show();
}

void Accueil::B_finacceuil_Click() {
    Unload();
}

// --- Postcard and wedding editions -----------------------------------------------------------

QString AccueilCartes::requeteListe() const {
    return QStringLiteral("SELECT * FROM [photos] ORDER BY [pays],[fichier]");
}

// Cards are not filtered by storage unit: the whole table is listed.
bool AccueilCartes::garder(dao::Recordset &) const {
    return true;
}

QString AccueilCartes::ligneInfo(const QString &nom) {
    dao::Recordset rs = D_photo.Database().OpenRecordset(
        QStringLiteral(
            "SELECT * FROM [photos] WHERE [fichier] = ? ORDER BY [annee],[pays],[lieu],[detail]"),
        {nom});
    if (rs.Eof())
        throw Erreur(TypeErreur::PasEnregistrementCourant, nom);
    const auto f = [&](const char *champ) {
        return rs.Fields(QString::fromLatin1(champ)).toString();
    };
    return f("annee") + QLatin1Char('/') + f("pays") + QLatin1Char('/') + f("lieu") +
           QLatin1Char('/') + f("detail");
}

QString AccueilMariage::requeteListe() const {
    return QStringLiteral("SELECT * FROM [photos] ORDER BY [fichier]");
}

bool AccueilMariage::garder(dao::Recordset &) const {
    return true;
}

QString AccueilMariage::ligneInfo(const QString &nom) {
    dao::Recordset rs = D_photo.Database().OpenRecordset(
        QStringLiteral("SELECT [repertoire], [fichier] FROM [photos] WHERE [fichier] = ?"), {nom});
    if (rs.Eof())
        throw Erreur(TypeErreur::PasEnregistrementCourant, nom);
    // The fields are read by position, so the order of the SELECT matters: folder first, then file
    // name.
    return rs.Fields(0).toString() + QLatin1Char('/') + rs.Fields(1).toString();
}

// Made once from the photo as the photo manager makes it, and repeated on C: with the backup
// (a failure there leaves the album's own thumbnail, which is what the preview needs).
bool AccueilMariage::refaireMiniature(const QString &photo, const QString &miniature) {
    if (!charger(photo, false))
        return false;
    // The picture is copied out of the control before the control is emptied; infophoto then loads
    // the new thumbnail into it.
    const Picture image = L_chargement->picture();
    L_chargement->setPicture({});
    if (!essayer([&] { mariage::creatminiature(image, miniature); }))
        return false;
    // Skipped when the album is itself on C:, where the copy would have the same path as its
    // source. Otherwise only the unit is replaced: "E:\Noces\miniatur\..." becomes
    // "C:\Noces\miniatur\...".
    if (configprog.sauvegarde == QLatin1String("oui") &&
        albumcourant.unitestock.compare(QLatin1String("C:"), Qt::CaseInsensitive) != 0) {
        const QString copie = QStringLiteral("C:") + miniature.mid(albumcourant.unitestock.size());
        essayer([&] { fichiers::FileCopy(miniature, copie); });
    }
    return true;
}

} // namespace album::start
