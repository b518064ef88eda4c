#include "editions/wedding/chargement_mariage.h"

#include "platform/base/erreurs.h"
#include "platform/base/vb.h"
#include "platform/controleimage/controleimage.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/basealbum.h"
#include "shared/calimp.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/paramedition.h"
#include "start/configfich.h"
#include "start/decouverte.h"
#include "start/marqueur.h"

#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QTimer>

namespace album::mariage {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

constexpr int LargeurConcue = 6000;
constexpr int LargeurAccueil = 3975; // width of the window once a welcome photo is shown
constexpr int HautTexte = 105;
constexpr int HauteurTexte = 975;

} // namespace

using viewer::copierDuDisque;
using viewer::dansProg;
using viewer::dossierAlbumDisque;
using viewer::erreurDisque;
using viewer::montrerrecherche;
using viewer::passer;

ChargementMariage::ChargementMariage(QWidget *parent)
    : Fenetre(QStringLiteral("Chargement"), parent) {
    setCaption(QStringLiteral("CHARGEMENT ALBUM"));
    QFont police(QStringLiteral("Arial"));
    police.setPointSizeF(10);
    police.setBold(true);
    setFont(police);
    T_chargement = creer<QLabel>(QStringLiteral("T_chargement"), 120, HautTexte,
                                 LargeurAccueil - 240, HauteurTexte);
    T_chargement->setAlignment(Qt::AlignCenter);
    T_chargement->setWordWrap(true);
    viewer::creercontroles(*this, L_chargement, R_fichier);
    Timer = viewer::creerminuterie(*this, QStringLiteral("Timer"), [this] { Timer_Timer(); });
    Move(0, 0, LargeurConcue, HauteurConcue);
}

ChargementMariage::~ChargementMariage() {
    D_accueil.Close();
}

void ChargementMariage::Form_Load() {
    // The correction is the frame's, known once the window manager frames a window: the one
    // measured from the start window's frame (on the album-disc road, from the first window
    // framed) is kept. Measured here, before this window is shown, it would be 0, and every
    // window laid out afterwards would allow for no title bar.
    Move((ecran.largtwips - Width()) / 2, (ecran.hauttwips - Height()) / 2);
    identcdrom();
    if (albumcourant.albumstock) {
        albumcourant.chembd = basealbum::cheminBase(albumcourant.unitestock, albumcourant.nomalbum,
                                                    albumcourant.nombd);
    } else {
        majbd();
        albumcourant.chembd = dansProg(albumcourant.nombd);
        if (!fichiers::existeFichier(albumcourant.chembd)) {
            // Opening a database that is not there would make an empty one.
            MsgBox(QStringLiteral("La base de données de l'album n'a pas pu être copiée du "
                                  "disque dans le dossier du programme."),
                   vbCritical, QStringLiteral("ERREUR DISQUE"));
            terminer();
        }
    }
    copierManuel();
    if (!preparerBase())
        return;
    viewer::lirecorrections();
}

// The album's viewer manual replaces the program folder's; a disc without it may hold it under
// its older name.
void ChargementMariage::copierManuel() {
    viewer::copiermanuel(dansProg(paramedition().rtfalbum));
}

// Step 4 of the load: an album without photos is refused. False when the window went.
bool ChargementMariage::preparerBase() {
    int lignes = 0;
    try {
        D_accueil.DatabaseName = albumcourant.chembd;
        D_accueil.RecordSource = QStringLiteral("photos");
        D_accueil.Refresh();
        lignes = D_accueil.Recordset().RecordCount();
    } catch (const Erreur &e) {
        qCWarning(lc) << "base illisible" << albumcourant.chembd << e.what();
    }
    D_accueil.Close();
    if (lignes > 0)
        return true;
    viewer::albumvide(*this);
    return false;
}

// The album's drive and marker. On the album-disc road the last drive from C: to H: with
// `\mariage.txt` at its root; on the hard-disk road the storage unit, whatever disc is in a
// drive. The marker's names become file names in the program folder, so each must be one
// single name, and its credit line must be the system's own.
void ChargementMariage::identcdrom() {
    start::verifsymboledecimal();
    if (albumcourant.albumstock) {
        if (!albumcourant.unitestock.isEmpty())
            albumcourant.lecteur = albumcourant.unitestock.left(1);
    } else {
        for (int n = 'C'; n <= 'H'; ++n)
            start::testcdalbum(n);
    }
    if (albumcourant.lecteur.isEmpty()) {
        Beep();
        MsgBox(QStringLiteral("Le CDRom MARIAGE n'a été trouvé dans aucune unité"), vbOKOnly,
               QStringLiteral("CDROM ABSENT"));
        terminer();
    }
    const QChar l = albumcourant.lecteur[0];
    const QString marqueur = albumcourant.albumstock
                                 ? start::cheminfichapp(QString(l) + QLatin1Char(':'))
                                 : start::cheminfichappracine(l);
    QStringList lignes;
    if (!passer([&] { lignes = fichiers::lireLignes(marqueur); }))
        erreurDisque();
    albumcourant.nomalbum = lignes.value(0);
    albumcourant.nomalbumc = albumcourant.nomalbum + QLatin1Char('1');
    albumcourant.nombd = lignes.value(1);
    albumcourant.numversion = lignes.value(2);
    albumcourant.valversion = basealbum::valeurVersion(albumcourant.numversion);
    albumcourant.datealbum = lignes.value(3);
    albumcourant.titrealbum = lignes.value(4);
    albumcourant.datemariage = lignes.value(5);
    albumcourant.lieumariage = lignes.value(6);
    if (!viewer::marqueurvalide(lignes.value(7)))
        erreurDisque();
}

// The program folder keeps the marker and the database of the disc last viewed; a disc of the
// same album older than the kept copy is used only when the user says so.
void ChargementMariage::majbd() {
    const QString maj = dansProg(albumcourant.nomalbum + QStringLiteral(".maj"));
    const QString base = dansProg(albumcourant.nombd);
    const auto copier = [&] {
        dao::fermerTout(base);
        passer([&] { copierDuDisque(start::cheminfichappracine(albumcourant.lecteur[0]), maj); });
        // A failed database copy leaves no stale file to be opened in its place.
        if (!passer([&] {
                copierDuDisque(dossierAlbumDisque() + QStringLiteral("\\donnees\\") +
                                   albumcourant.nombd,
                               base);
            }))
            passer([&] { fichiers::Kill(base); });
        for (const char *colonne : {"Texte", "Audio"})
            passer([&] { basealbum::verifcolonne(base, QString::fromLatin1(colonne)); });
    };
    QStringList lignes;
    try {
        lignes = fichiers::lireLignes(maj);
        if (!fichiers::existeFichier(base))
            throw Erreur(TypeErreur::FichierIntrouvable, base);
    } catch (const Erreur &e) {
        if (e.type() == TypeErreur::FichierIntrouvable || e.type() == TypeErreur::CheminIntrouvable)
            copier();
        else
            qCWarning(lc) << "copy on C: not checked, left as it is" << maj << e.description();
        return;
    }
    const QString nomCopie = lignes.value(0);
    const double versionCopie = vb::Val(lignes.value(2));
    const QString titreCopie = lignes.value(4);
    const bool autreAlbum = nomCopie.compare(albumcourant.nomalbum, Qt::CaseInsensitive) != 0;
    if ((autreAlbum || titreCopie == albumcourant.titrealbum) &&
        versionCopie > albumcourant.valversion) {
        const int r = MsgBox(
            QStringLiteral("Utiliser de préférence le disque ") + QString::number(versionCopie) +
                QStringLiteral(".\r") + QStringLiteral("Continuer ?"),
            vbYesNo + vbQuestion, QStringLiteral("DISQUE ") + albumcourant.numversion.trimmed());
        if (r == vbNo)
            terminer();
    }
    copier();
}

void ChargementMariage::Form_Activate() {
    if (accueilFait_)
        return;
    accueilFait_ = true;
    pointeurSablier();
    T_chargement->setText(QStringLiteral("Mariage de ") + albumcourant.titrealbum +
                          QStringLiteral("\r\nle ") + albumcourant.datemariage +
                          QStringLiteral("\r\n à ") + albumcourant.lieumariage);
    QStringList photos;
    passer([&] {
        photos = fichiers::listeFichiers(dossierAlbumDisque() + QStringLiteral("\\accueil"),
                                         QStringLiteral("*.jpg"));
    });
    std::sort(photos.begin(), photos.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    R_fichier->clear();
    R_fichier->addItems(photos);
    if (photos.isEmpty()) {
        montrerrecherche();
        return;
    }
    Move(Left(), Top(), LargeurAccueil, Height());
    placer(T_chargement, (LargeurAccueil - twips(T_chargement->width())) / 2, HautTexte,
           twips(T_chargement->width()), twips(T_chargement->height()));
    accueilphoto();
}

// The photo of the day, the window sized for it and the animation started. A photo that cannot
// be chosen, loaded or measured gives the viewer at once.
void ChargementMariage::accueilphoto() {
    hauteurTexte_ = twips(T_chargement->height());
    const int nombre = R_fichier->count();
    if (nombre == 0) {
        montrerrecherche();
        return;
    }
    const QString fichier = R_fichier->item(viewer::PhotoAccueil::indexdujour(nombre))->text();
    const QString nom = fichier.left(fichier.indexOf(QLatin1Char('.')));
    photo_ = dossierAlbumDisque() + QStringLiteral("\\accueil\\") + nom + QStringLiteral(".jpg");
    if (!accueil_.charger(L_chargement, photo_)) {
        montrerrecherche();
        return;
    }
    accueil_.dimensionner(*this, L_chargement, hauteurTexte_);
    compteur_ = 80;
    Timer->start();
}

void ChargementMariage::Timer_Timer() {
    if (albumcourant.lecteur.isEmpty()) {
        Timer->stop();
        terminer();
    }
    if (compteur_ < 0) {
        Timer->stop();
        montrerrecherche();
        return;
    }
    accueil_.etape(*this, L_chargement, compteur_, hauteurTexte_);
}

void ChargementMariage::Form_Unload(int &) {
    Timer->stop();
    D_accueil.Close();
}

} // namespace album::mariage
