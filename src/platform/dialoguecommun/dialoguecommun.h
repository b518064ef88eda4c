#pragma once
// The common dialog control (`MSComDlg.CommonDialog`): the file-open and save dialogs, the
// colour, font and printer dialogs, set by properties and then shown, so that a window states
// what it asks for before the dialog opens:
//
//     U_dialog.CancelError = true;
//     U_dialog.Filter = "fichiers audio (*.wav)|*.wav|fichiers mp3 (*.mp3)|*.mp3|";
//     U_dialog.ShowOpen();            // Erreur Annule (32755) when the user cancels
//     const QString choisi = U_dialog.FileName;
//
// The file dialogs show the drives of the drive map by their letters ("C:", "D:"...) and also
// the host's own folders (home, the machine's root): a file picked on a drive comes back as
// the system writes it (`D:\album\photos\x.jpg`, names in their real case), any other as its
// host path (`/home/moi/x.jpg`), which the files layer takes as it is. What the user types
// ("x.jpg", "D:\album\x.jpg", "/tmp/x.jpg", a folder to go into) is checked before the dialog
// closes: ShowOpen takes an existing file only; ShowSave a valid name in an existing folder
// not on a cdrom drive, and asks before replacing a file when cdlOFNOverwritePrompt is set.
// The process's current folder is never changed (as if cdlOFNNoChangeDir were always set), so
// the relative paths of later code keep their meaning.
//
// Each Show... shows a modal dialog in the program; in tests the script of `dialogues`
// answers it (Script::ouvrir, enregistrer, couleur, police, imprimante, annuler, commun) and
// one nobody scripted throws DialogueImprevu. A cancelled dialog leaves every property as it
// was and throws Erreur(Annule) when CancelError is set; the Show functions also answer true
// when the user confirmed. The real dialogs speak French (Qt's own translation is loaded the
// first time one is shown).

#include "platform/dialogues/dialogues.h"

#include <QColor>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QPrinter;

namespace album {

// File dialog flags (those the system sets; others are kept and ignored). Plain constants, so
// that flags of any group add up as in VB.
constexpr int cdlOFNReadOnly = 0x1;
constexpr int cdlOFNOverwritePrompt = 0x2;
constexpr int cdlOFNHideReadOnly = 0x4; // there is no read-only box anyway
constexpr int cdlOFNNoChangeDir = 0x8;  // always in effect
constexpr int cdlOFNPathMustExist = 0x800;
constexpr int cdlOFNFileMustExist = 0x1000; // always in effect for ShowOpen
// Colour dialog flags.
constexpr int cdlCCRGBInit = 0x1;
constexpr int cdlCCFullOpen = 0x2;
constexpr int cdlCCPreventFullOpen = 0x4;
// Font dialog flags: without cdlCFEffects the colour, underline and strike-through are
// neither shown nor changed.
constexpr int cdlCFScreenFonts = 0x1;
constexpr int cdlCFPrinterFonts = 0x2;
constexpr int cdlCFBoth = 0x3;
constexpr int cdlCFEffects = 0x100;
// Printer orientation.
constexpr int cdlPortrait = 1;
constexpr int cdlLandscape = 2;

class CommonDialog {
public:
    bool CancelError = false;
    QString DialogTitle; // empty: "Ouvrir", "Enregistrer sous", "Couleur", "Police", "Imprimer"
    int Flags = 0;

    // File dialogs. Filter: "description|patterns|description|patterns|", patterns joined by
    // ';' and matched without regard to case. FilterIndex counts from 1 and gives back the
    // type chosen. InitDir and FileName: drive or host paths; FileName comes back as the full
    // path chosen and FileTitle as its last name. DefaultExt (without dot) is added by ShowSave
    // to a name typed without extension.
    QString Filter;
    int FilterIndex = 1;
    QString InitDir;
    QString FileName;
    QString FileTitle;
    QString DefaultExt;

    // Colour dialog (cdlCCRGBInit: start on Color, else on black) and font dialog colour.
    QColor Color = Qt::black;

    // Font dialog.
    QString FontName;
    double FontSize = 0; // points; 0 or less: the dialog's default
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontStrikethru = false;

    // Printer dialog: the printer's name (empty: the machine's default printer, or the PDF
    // file when it has none), copies (1 or more), orientation and paper (vbPRPS codes, 9 A4;
    // only the printer layer's configuration dialog offers the paper).
    QString PrinterName;
    int Copies = 1;
    int Orientation = cdlPortrait;
    int PaperSize = 9;

    bool ShowOpen();
    bool ShowSave();
    bool ShowColor();
    bool ShowFont();
    bool ShowPrinter();

    // Gives a printer the choice of ShowPrinter: name (when set), copies and orientation.
    void appliquer(QPrinter &imprimante) const;

    // What a dialog of kind `genre` shows from these properties, one "name=value" a line joined
    // by CR, as the script's journal keeps it (names: filtre, dossier, fichier, couleur,
    // police, taille, gras, italique, souligne, barre, imprimante, copies, orientation, papier).
    QString description(dialogues::Affichage::Genre genre) const;
};

namespace dialogues {

// One type of a file dialog's filter.
struct TypeFichier {
    QString description;
    QStringList motifs; // "*.wav", "*ZIP*"
};
// "a|*.a|b|*.b;*.c|" -> types; an empty filter is one type "Tous les fichiers" "*". A last
// description without patterns is left out.
std::vector<TypeFichier> analyserFiltre(const QString &filtre);

// What the user typed in a file dialog, checked against what exists, as the dialog checks it
// before closing. `dossier` is the folder the dialog shows (a host path).
struct ChoixFichier {
    enum class Genre { Fichier, Dossier, Refus, Rien };
    Genre genre = Genre::Rien;
    QString chemin;  // Fichier: the system's form (D:\a\b.jpg or a host path); Dossier: host
    QString message; // Refus: what the dialog says, lines joined by CR
};
ChoixFichier choisirFichier(const QString &tape, const QString &dossier, bool enregistrer,
                            const QString &extensionParDefaut = {});

// Before ShowSave replaces an existing file, when `flags` hold cdlOFNOverwritePrompt: the box
// "<name> existe déjà. Voulez-vous le remplacer ?" (Yes/No) under the dialog's title. True
// when the file may be written.
bool remplacementAccepte(int flags, const QString &chemin, const QString &titre);

// The folder a file dialog opens on (a host path): InitDir, else the folder of FileName, else
// the folder last chosen in a file dialog, else the current folder; the first that exists.
QString dossierDepart(const CommonDialog &d);

// The real dialogs, built and not shown, for the program and for tests that drive them
// through their controls. Each reads its starting values from `d` and, when accepted, writes
// the choice back with `rendre`.
class BoiteDialogue : public QDialog {
public:
    using QDialog::QDialog;
    virtual void rendre(CommonDialog &d) const = 0;
};
std::unique_ptr<BoiteDialogue> construireFichier(const CommonDialog &d, bool enregistrer);
std::unique_ptr<BoiteDialogue> construirePolice(const CommonDialog &d);

// The 16 colours the font dialog offers, with their French names (Windows' font dialog list).
struct CouleurNommee {
    const char *nom;
    QColor couleur;
};
const std::vector<CouleurNommee> &couleursPolice();

// Loads Qt's French texts for its own dialogs (colour, print, buttons) once.
void traduireQt();

} // namespace dialogues
} // namespace album
