// What the editions' welcome windows share; see accueil.h.
#include "viewer/accueil.h"

#include "platform/base/erreurs.h"
#include "platform/base/metriques.h"
#include "platform/base/vb.h"
#include "platform/controleimage/controleimage.h"
#include "platform/dao/dao.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/fenetre.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/authenticite.h"
#include "shared/calimp.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/paramedition.h"
#include "start/configfich.h"
#include "start/marqueur.h"

#include <QListWidget>
#include <QLoggingCategory>
#include <QTimer>

namespace album::viewer {

namespace {

// Helpers for opening an album: they check the marker, fetch files from the disc or storage unit,
// build hidden controls and a timer, and grow a photo tick by tick. They share albumcourant, which
// supplies names, drive and road (albumstock) and receives the marker's credit line. Manual copies
// and photo loading run through passer, which turns an Erreur into false, whereas a damaged disc
// database ends the program through terminer. charger must succeed before dimensionner and etape,
// because both divide by the measured sizes.
Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

// The band under the photo, twips.
constexpr int BandeBas = 270;
// The animation's tick.
constexpr int IntervalleMs = 50;

} // namespace

QString dansProg(const QString &nom) {
    return fichiers::joindre(albumcourant.repapp, nom);
}

QString dossierAlbumDisque() {
    return albumcourant.lecteur + QStringLiteral(":\\") + albumcourant.nomalbum;
}

// Catches Erreur alone, so another exception type still reaches the caller. The result matters:
// copiermanuel tries its second file on false, and charger gives up on the photo.
bool passer(const std::function<void()> &f) {
    try {
        f();
        return true;
    } catch (const Erreur &e) {
        qCInfo(lc) << "passé:" << e.description() << e.detail();
        return false;
    }
}

void copierDuDisque(const QString &source, const QString &cible) {
    fichiers::FileCopy(source, cible);
    fichiers::SetAttr(cible, fichiers::vbNormal);
}

void copiermanuel(const QString &cibleAncien) {
    const ParamEdition &p = paramedition();
    const QString cible = dansProg(p.manuelvisu);
    if (albumcourant.albumstock) {
        const QString dossier = albumcourant.unitestock + QLatin1Char('\\') + albumcourant.nomalbum;
        passer([&] { fichiers::FileCopy(dossier + QLatin1Char('\\') + p.manuelvisu, cible); });
        return;
    }
    const QString dossier = dossierAlbumDisque();
    // The fallback covers both halves of copierDuDisque: a copy whose attribute reset fails also
    // leads to the rtfalbum attempt.
    if (!passer([&] { copierDuDisque(dossier + QLatin1Char('\\') + p.manuelvisu, cible); }))
        passer([&] { copierDuDisque(dossier + QLatin1Char('\\') + p.rtfalbum, cibleAncien); });
}

void montrerrecherche() {
    pointeurNormal();
    formes::forme(QStringLiteral("PHOTO"))->Show();
}

void creercontroles(Fenetre &f, ImageControl *&L_chargement, QListWidget *&R_fichier) {
    L_chargement = f.creer<ImageControl>(QStringLiteral("L_chargement"), 0, 0, 1500, 1500);
    Fenetre::etiqueter(L_chargement, QStringLiteral("Photo d'accueil"));
    L_chargement->hide();
    R_fichier = f.creer<QListWidget>(QStringLiteral("R_fichier"), 0, 0, 0, 0);
    R_fichier->hide();
}

// The timer comes back stopped, so the caller has to start it. As a child of f it is deleted with
// the window.
QTimer *creerminuterie(Fenetre &f, const QString &nom, const std::function<void()> &tic) {
    auto *t = new QTimer(&f);
    t->setObjectName(nom);
    t->setInterval(IntervalleMs);
    QObject::connect(t, &QTimer::timeout, &f, fin::garde(tic));
    return t;
}

// nomalbum and nombd must already be in albumcourant when this is called. The three signature
// fields are overwritten even when the answer is false.
bool marqueurvalide(const QString &signature) {
    albumcourant.signature = signature;
    albumcourant.longsign = authenticite::longueur(albumcourant.signature);
    albumcourant.sommesign = authenticite::somme(albumcourant.signature);
    const QString credit = authenticite::ligne();
    const bool authentique = albumcourant.signature == credit &&
                             albumcourant.longsign == authenticite::longueur(credit) &&
                             albumcourant.sommesign == authenticite::somme(credit);
    const bool noms =
        start::nomalbumvalide(albumcourant.nomalbum) && start::nomalbumvalide(albumcourant.nombd);
    return authentique && noms;
}

void lirecorrections() {
    const start::CorrectionsLues lues = start::lectinialb();
    // Presence is tested, not the value: a stored 0 replaces the current offset, while a missing
    // one leaves calimp as it was.
    if (lues.deltah)
        calimp.deltah = *lues.deltah;
    if (lues.deltav)
        calimp.deltav = *lues.deltav;
}

void albumvide(Fenetre &f) {
    f.Unload();
    MsgBox(QStringLiteral("L'album ") + albumcourant.nomalbum +
               QStringLiteral(" ne contient aucune photo."),
           vbExclamation, QStringLiteral("ALBUM VIDE"));
    // Only this road returns to the caller; terminer below does not come back.
    if (albumcourant.albumstock) {
        albumcourant.visuactive = false;
        return;
    }
    terminer();
}

void basedisquesure(Fenetre &f, const QString &base) {
    try {
        dao::verifierBase(base);
        return;
    } catch (const Erreur &e) {
        // Another kind of error returns just as a passed check does, so the caller goes on; these
        // two kinds fall through to the closing steps.
        if (e.type() != TypeErreur::BaseDeDonnees && e.type() != TypeErreur::PasUneBase)
            return;
        qCWarning(lc) << "base du disque endommagée" << e.detail();
    }
    dao::fermerTout(base);
    f.Unload();
    Beep();
    MsgBox(QStringLiteral("La base de données de l'album ") + albumcourant.nomalbum +
               QStringLiteral(" sur ce disque est endommagée:\rl'album ne peut pas être "
                              "affiché.\rEssayez le disque sur un autre lecteur, ou demandez-en "
                              "une nouvelle copie."),
           vbExclamation, QStringLiteral("ERREUR DISQUE"));
    terminer();
}

void erreurDisque() {
    MsgBox(QStringLiteral("Erreur d'identification"), vbExclamation,
           QStringLiteral("ERREUR DISQUE"));
    terminer();
}

QRect Croissance::etape(int compteur, double largeur, double hauteur, int largeurPhoto,
                        int hauteurPhoto, int basTexte) {
    // Each stage starts where the previous one ends: twenty steps of 0.4 take 16 to 8, twenty of
    // 0.2 reach 4, twenty of 0.1 reach 2 and twenty of 0.05 reach 1. diviseur is 0 at first, so
    // the first call must be at one of these steps.
    switch (compteur) {
    case 80:
        diviseur = 16;
        pas = 0.4;
        break;
    case 60:
        diviseur = 8;
        pas = 0.2;
        break;
    case 40:
        diviseur = 4;
        pas = 0.1;
        break;
    case 20:
        diviseur = 2;
        pas = 0.05;
        break;
    default:
        break;
    }
    double l = 0, h = 0;
    if (largeurPhoto < hauteurPhoto) {
        h = largeur / diviseur;
        l = h * largeurPhoto / hauteurPhoto;
    } else {
        l = largeur / diviseur;
        h = l * hauteurPhoto / largeurPhoto;
    }
    const double gauche = (largeur - l) / 2;
    const double haut = (hauteur - 450 - ecran.corrhaut - basTexte - h) / 2 + basTexte;
    const QRect place(static_cast<int>(gauche), static_cast<int>(haut), static_cast<int>(l),
                      static_cast<int>(h));
    affiche = diviseur;
    diviseur -= pas;
    return place;
}

// nombre must be above zero, since it is the divisor. With 7 photos, day 45000 gives index 4 and
// day 45001 gives 5.
int PhotoAccueil::indexdujour(int nombre) {
    const qint64 jour = vb::serieJour(metriques::aujourdhui());
    return static_cast<int>(jour % nombre);
}

bool PhotoAccueil::charger(ImageControl *image, const QString &chemin) {
    // Zeroed first so that a failed load cannot leave the previous photo's size behind.
    largeur = hauteur = 0;
    if (!passer([&] { image->imgcharge(chemin); }))
        return false;
    image->imgechelle(ImageControl::Pixels);
    largeur = image->imglargeur();
    hauteur = image->imghauteur();
    image->imgechelle(ImageControl::Twips);
    if (largeur > 0 && hauteur > 0)
        return true;
    qCInfo(lc) << "photo d'accueil sans taille" << chemin;
    return false;
}

void PhotoAccueil::dimensionner(Fenetre &fenetre, ImageControl *image, int basTexte) const {
    const int l = fenetre.Width();
    // A portrait photo gets a height equal to the window's width, because etape bounds the longer
    // side by that width. A landscape photo of 800 x 600 in a window 8000 twips wide takes 6000;
    // the product is 64-bit so that it cannot overflow an int.
    int h = largeur < hauteur ? l + basTexte + BandeBas
                              : static_cast<int>(static_cast<qint64>(hauteur) * l / largeur) +
                                    basTexte + BandeBas;
    h += ecran.corrhaut;
    fenetre.Move((ecran.largtwips - l) / 2, (ecran.hauttwips - h) / 2, l, h);
    image->imggamma(configprog.gamma);
}

void PhotoAccueil::etape(Fenetre &fenetre, ImageControl *image, int &compteur, int basTexte) {
    image->hide();
    const QRect r =
        croissance.etape(compteur, fenetre.Width(), fenetre.Height(), largeur, hauteur, basTexte);
    Fenetre::placer(image, r.left(), r.top(), r.width(), r.height());
    image->show();
    // Lowered after the placing, so a counter started at 80 meets case 80 on its first tick.
    --compteur;
}

} // namespace album::viewer
