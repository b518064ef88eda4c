#pragma once
// What the procedures of src/start share among themselves: the program folder, the layouts
// that differ by edition, and small file helpers. Not for other folders.

#include "start/configfich.h"
#include "start/marqueur.h"

#include <QString>
#include <functional>

namespace album::start {

// Line numbers of the marker's values; -1 where the edition's marker has no such line.
struct DispositionMarqueur {
    int nomalbum = 0;
    int nombd = 1;
    int numversion = 2;
    int titrealbum = 3;
    int datealbum = 4;
    int datemariage = -1;
    int lieumariage = -1;
    int signature = 5;
    int lignes = 6;
};

// The wedding marker: the date before the title, then the wedding date and place.
inline constexpr DispositionMarqueur DispositionMariage{0, 1, 2, 4, 3, 5, 6, 7, 8};

// What an edition does its own way in these files. One instance per edition, chosen by the
// bound edition (procedures()).
struct ProceduresEdition {
    DispositionMarqueur marqueur;
    // Between the lines of a marker written at album creation.
    QString separateurcreation;
    void (*lectini)();
    void (*creatini)();
    void (*creatinialb)();
    CorrectionsLues (*lectinialb)();
    QString (*texteinisaisie)(const ValeursIniSaisie &);
    QString (*texteinialbum)(const ValeursIniAlbum &);
    void (*ecrirecalibration)(double deltah, double deltav);
};
const ProceduresEdition &procedures();

// Readers and writers of the marker in a given layout (the shared and the wedding procedures
// are these with their layouts).
QString textefichapp(const Marqueur &m, const QString &separateur, const DispositionMarqueur &d);
void lirefichapp(const DispositionMarqueur &d);
void reecrirefichapp(const DispositionMarqueur &d);

// The photo and postcard writers and readers of the configuration files (the wedding ones are
// in mariage_fichiers.cpp).
QString texteinisaisiephoto(const ValeursIniSaisie &v);
QString texteinisaisiecartes(const ValeursIniSaisie &v);
QString texteinialbumphoto(const ValeursIniAlbum &v);
void lectiniphoto();
void lectinicartes();
void creatiniphoto();
void creatinialbphoto();
CorrectionsLues lectinialbphoto();
void ecrirecalibrationphoto(double deltah, double deltav);

// Host-independent path of a file of the program folder (albumcourant.repapp, or repapp()
// before the start-up fixed it).
QString dossierprog();
QString dansprog(const QString &nom);
// `<unite>\<nom>` after checking that `nom` is a single folder name and `unite` a drive
// ("X:"); otherwise throws Erreur(NomFichierIncorrect).
QString dossieralbum(const QString &unite, const QString &nom);
// True for "X:" with X a letter.
bool unitevalide(const QString &unite);

// Runs `f`; a failure (Erreur) is ignored. Returns false when it failed.
bool essayer(const std::function<void()> &f);
// Deletes every file of `dossier` named `nom` without regard to case; failures are ignored.
void supprimervariantes(const QString &dossier, const QString &nom);

// The lines of a file, the reading split as the configuration readers need it: false when the
// file does not exist (file not found); true otherwise, with the lines read (none when the
// reading failed for another reason: disk not ready, access...).
bool lirelignesini(const QString &chemin, QStringList &lignes);
// Whole number of a value line: the leading number rounded to the nearest (halves to even);
// a number beyond the 32-bit range gives 0, which every reader then treats as out of range.
int entierligne(const QString &ligne);
// Slideshow delay of a viewer INI line, whole seconds 0 to 10; any other value reads as 0
// (manual stepping): above 10 as the viewer always did, below 0 because no timer can run it.
int delaidiapo(const QString &ligne);
// Plain decimal text of a number as the readers read it back: whole numbers without a point,
// others as Str without its blank.
QString nombretexte(double v);
// The text of a configuration file: the title, then per (section, value) an empty line, the
// section and the value; each line followed by CR LF, the whole by one more CR LF.
QString texteconfig(const QString &titre, const QList<std::pair<QString, QString>> &blocs);

} // namespace album::start
