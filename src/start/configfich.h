#pragma once
// The program configuration `inisaisie` and the viewer configuration `inialbum`, plain
// Windows-1252 text files in the program folder: line 0 a title, then per setting an empty
// line, a section line and a value line; every line ends with CR LF and the whole text is
// followed by one more CR LF. Readers take values by line number only.
//
// Layouts by edition (value lines):
//   photo    `torvanex.ini`, 25 lines: storage 3, gamma line 6, capture 9, database program 12,
//            backup 15, first year 18, selection mode 21, compression 24
//   postcard `torvelin.ini`, 22 lines: the same without the capture block (3, 6, 9 database,
//            12, 15, 18, 21)
//   wedding  `torviqua.ini`, 13 lines: storage 3, backup 6, gamma 9 (number), compression 12
//   viewer   photo `selvaran.ini` and postcard `norvesil.ini`, 25 lines: drive 3, gamma line 6,
//            memory 9, "non" 12, selection mode 15, slideshow 18, print corrections 21 and 24;
//            wedding `mariage.ini`, 19 lines: gamma 3, welcome 6, source 9, slideshow 12,
//            corrections 15 and 18
// The procedures below act for the bound edition: each edition's own reader and writers are
// chosen through the edition, callers never test it.

#include <QString>
#include <functional>
#include <optional>

namespace album::start {

// Program INI values as a writer puts them. `valeursinisaisie()` gives the current ones;
// writers that differ (album creation, wizard) change the fields they write otherwise.
struct ValeursIniSaisie {
    QString unite;      // one letter, no colon (the first character of unitestock)
    QString lignegamma; // photo/postcard line 6, e.g. "Interne/Gamma=180"
    QString gamma;      // wedding line 9, the number alone
    QString logcapture; // photo only
    QString logaccess;
    QString sauvegarde;
    QString anneedebut;
    QString modephoto;
    QString compression;
    // Section names, which readers never look at: the wizard spells them otherwise.
    QString sectionlogiciel = QStringLiteral("[Logiciel Photo]");
    QString sectionmode = QStringLiteral("[Modephoto]");
};

// Print corrections of the printer calibration (twips). They belong to the printing
// subsystem; it registers how to read them with `fournircalibration`.
struct Calibration {
    double deltah = 0.0;
    double deltav = 0.0;
};
void fournircalibration(std::function<Calibration()> source);
Calibration calibration();

// Viewer INI values as a writer puts them.
struct ValeursIniAlbum {
    QString lecteur;    // photo/postcard line 3
    QString lignegamma; // photo/postcard line 6, "Interne/Gamma=" + gamma as "#,##0"
    QString gamma;      // wedding line 3, the number alone
    double memoire = 0.0;
    QString modephoto;    // photo/postcard
    QString modeaccueil;  // wedding
    QString sourcephotos; // wedding
    int modediapo = 0;
    double deltah = 0.0;
    double deltav = 0.0;
};

// Current values (configprog, albumcourant, inivisu, calibration()) in the form the
// photo-entry and scanner windows write them: gamma as "#,##0", whole numbers in decimal.
ValeursIniSaisie valeursinisaisie();
ValeursIniAlbum valeursinialbum();
// Whole file texts in the bound edition's layout, final CR LF included.
QString texteinisaisie(const ValeursIniSaisie &v);
QString texteinialbum(const ValeursIniAlbum &v);
// Write the program INI (resp. viewer INI) of the program folder from these values, in one
// write replacing the file. Failures pass to the caller.
void ecrireinisaisie(const ValeursIniSaisie &v);
void ecrireinialbum(const ValeursIniAlbum &v);

// The gamma of a photo/postcard gamma line ("Interne/Gamma=180"): "=" fourth from the end
// takes the last three characters, third from the end the last two; anything else, or a
// value outside 10..300, gives 180. Pure.
int gammadeligne(const QString &ligne);
// Sets configprog.gamma from the gamma line `ligne`.
void lectgamma(const QString &ligne);

// Reads the program INI into configprog and unitestock. A missing file is written with the
// defaults (`creatini`) and not read; any other failure ends the reading silently, what was
// read staying. A line the file lacks keeps its value in memory.
void lectini();
// Sets the program defaults in memory and writes the program INI (sauvegarde and the storage
// unit unchanged). Failures pass to the caller.
void creatini();
// Sets the viewer defaults in memory (gamma 180, and the selection mode "photo" or the
// welcome setting "photo") and writes the viewer INI. Failures pass to the caller.
void creatinialb();
// Rewrites both files with defaults; the backup is "oui" when `C:\<album>\donnees\<nombd>`
// opens and the unit is not C:, else "non".
void initconfig();

// Rewrites the viewer INI after a printer calibration with the new corrections (twips). The
// photo and postcard editions write the current values with them; the wedding edition writes
// the gamma in use and keeps the welcome, source and slideshow lines as the file holds them
// ("photo", "cdrom", "0" where it lacks them), so that a calibration neither sends the viewer
// back to the disc nor drops its slideshow delay. Failures pass to the caller.
void ecrirecalibration(double deltah, double deltav);

// Reads the viewer INI as the viewer's welcome window does: gamma, selection mode or welcome
// setting and source, slideshow delay (above 10 reads as 0) go to configprog/inivisu; the
// print corrections are returned for the caller to put into the calibration (absent when the
// file lacks their line). A missing file is written by `creatinialb` and nothing is read; any
// other failure ends the reading.
struct CorrectionsLues {
    std::optional<double> deltah;
    std::optional<double> deltav;
};
CorrectionsLues lectinialb();

} // namespace album::start
