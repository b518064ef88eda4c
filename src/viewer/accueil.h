#pragma once
// What the editions' welcome windows (the viewer's `Chargement`, the wedding's) share: files of
// the program folder and of the album disc, the copy from the disc, the marker's check, the
// identification error, and the welcome photo from its choice to the end of its growth.

#include <QRect>
#include <QString>

#include <functional>

class QListWidget;
class QTimer;

namespace album {
class Fenetre;
class ImageControl;
} // namespace album

namespace album::viewer {

// A file of the program folder.
QString dansProg(const QString &nom);
// The album's folder on its unit, "<lecteur>:\<nomalbum>".
QString dossierAlbumDisque();
// Runs `f`; a failure of the file layer or the database is logged and passed over.
bool passer(const std::function<void()> &f);
// A copy from the disc: it keeps the disc's read-only bit, but the program folder's copy must be
// writable (the viewer adds its columns to it, the next disc replaces it).
void copierDuDisque(const QString &source, const QString &cible);

// The album's viewer manual replaces the program folder's (`manuelvisu`): from the storage
// unit on the hard-disk road; from the disc on the album-disc road, where it may stand under
// its older name (`rtfalbum`) only, copied then to `cibleAncien`. Failures are passed over:
// the program folder's manual stays.
void copiermanuel(const QString &cibleAncien);

// The end of the welcome: the normal pointer back and the search window `PHOTO` shown (its
// activation unloads the loading window).
void montrerrecherche();

// The controls of a loading window: the welcome photo `L_chargement` and the list of the
// welcome photos `R_fichier`, both hidden; and its 50 ms timer named `nom`, running `tic`
// under the end-of-program guard.
void creercontroles(Fenetre &f, ImageControl *&L_chargement, QListWidget *&R_fichier);
QTimer *creerminuterie(Fenetre &f, const QString &nom, const std::function<void()> &tic);

// Takes the marker's credit line into `albumcourant` (the line, its length and its checksum)
// and tells whether the marker may be used: the line is the system's own and the album and
// database names are each one single name.
bool marqueurvalide(const QString &signature);
// The print calibration offsets the album's viewer INI keeps, taken into `calimp` when given.
void lirecorrections();
// An album without photos: the loading window unloads and "ALBUM VIDE" says so; on the
// hard-disk road the viewer stops there (`visuactive` False), on the album-disc road the
// program ends.
void albumvide(Fenetre &f);
// The album disc's database, copied into the program folder, checked before use
// (dao::verifierBase): a damaged one unloads the loading window, says so ("ERREUR DISQUE") and
// ends the program. Other failures are left to the database's first use.
void basedisquesure(Fenetre &f, const QString &base);
// "Erreur d'identification" ("ERREUR DISQUE"), then the end of the program.
[[noreturn]] void erreurDisque();

// One step of the welcome photo's growth. At the steps 80, 60, 40 and 20 the divisor and its
// decrease change; the picture is then placed, in twips, centred across the window's `largeur`
// and in the height left under the text (`basTexte` high) and above the window's bottom band.
// The divisor then decreases.
struct Croissance {
    double diviseur = 0.0;
    double pas = 0.0;
    double affiche = 0.0; // the divisor of the picture last placed
    // Applies step `compteur`; the picture's place for the divisor in force.
    QRect etape(int compteur, double largeur, double hauteur, int largeurPhoto, int hauteurPhoto,
                int basTexte);
};

// The welcome photo of a loading window and its growth.
struct PhotoAccueil {
    int largeur = 0; // pixels of the photo loaded
    int hauteur = 0;
    Croissance croissance;

    // The file of the day among `nombre` listed: the day's serial number modulo the count.
    static int indexdujour(int nombre);
    // Loads the photo into `image` and measures it; false (logged) when it cannot be loaded or
    // has no size, and the window then goes on without it.
    bool charger(ImageControl *image, const QString &chemin);
    // The window keeps its width and takes the height of the photo at that width under the text
    // (`basTexte` twips) with the bottom band and the screen's correction, centred on the
    // screen; the picture takes the program's display gamma.
    void dimensionner(Fenetre &fenetre, ImageControl *image, int basTexte) const;
    // One tick of the animation: the picture hidden, placed for step `compteur` and shown; the
    // counter goes down.
    void etape(Fenetre &fenetre, ImageControl *image, int &compteur, int basTexte);
};

} // namespace album::viewer
