#pragma once
// The printer object (VB's `Printer`) over Qt Print Support: the program's printer, its sheet
// and printable area in twips, orientation and paper, and the drawing of one document (lines,
// rectangle outlines, pictures) in twips from the printable area's top left corner.
//
//     Imprimante &p = Printer();
//     p.TrackDefault(true);                 // the program's default printer
//     p.Print(" ");                         // opens the document and its page
//     p.PaintPicture(image, x, y, l, h);    // twips of the printable area
//     p.Rectangle(x, y, l, h);              // black outline, DrawStyle solid or dotted
//     p.EndDoc();                           // the page goes to the printer
//
// The machine's printers come from CUPS (QPrinterInfo); the program's default printer is CUPS's
// default at start, then the one chosen in the configuration dialog (`configurer`), which
// stands for "set as default printer". A printer's unprintable edges are its own (the minimum
// margins its driver reports); the printable area is the sheet less those edges.
//
// Tests replace the machine's printers (`fabriqueParc`) by printers that print into PDF files
// (`Peripherique::fichierPdf`) with unprintable edges set to emulate a real printer, and read
// the page back with pdftoppm.
//
// With no printer at all the object still measures: A4 portrait without unprintable edges,
// device name empty, so that a window composes its page; opening a document then fails.
// Failures throw Erreur(PeripheriqueIndispo) with a French detail: no printer, a printer that
// cannot be opened, a document the printer refused at its end.

#include "platform/imagerie/picture.h"

#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QPen>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace album {

class CommonDialog;
namespace dialogues {
class BoiteDialogue;
}

// Orientation (vbPRORPortrait, vbPRORLandscape) and the paper sizes the system names.
constexpr int vbPRORPortrait = 1;
constexpr int vbPRORLandscape = 2;
constexpr int vbPRPSLetter = 1;
constexpr int vbPRPSLegal = 5;
constexpr int vbPRPSA3 = 8;
constexpr int vbPRPSA4 = 9;
constexpr int vbPRPSA5 = 11;
constexpr int vbPRPSB5 = 13;
constexpr int vbPRPSUser = 256; // any other paper

namespace imprimante {

// One printer of the machine.
struct Peripherique {
    QString nom;
    // Empty: a real printer, printed through CUPS. Otherwise the PDF file each document is
    // written to (tests), replaced at every document.
    QString fichierPdf;
    // Emulated unprintable edges of a PDF printer, twips, left, top, right and bottom of the
    // sheet held in portrait; in landscape they turn with the sheet.
    QMarginsF bords;
    // Resolution of a PDF printer, dots per inch.
    int resolution = 600;
    // Paper and orientation the printer starts with.
    int papier = vbPRPSA4;
    int orientation = vbPRORPortrait;
};

// The machine's printers and the name of its default one (empty: none).
struct Parc {
    QList<Peripherique> imprimantes;
    QString defaut;
};

// Where the printers come from: CUPS by default; tests set their own (and `reinitialiser`).
extern std::function<Parc()> fabriqueParc;
// Forgets the program's printer and settings, and puts CUPS back as the source of printers.
void reinitialiser();

// Paper code <-> size in twips (portrait); unknown codes are A4.
int codePapier(double largeurTwips, double hauteurTwips);

class Document;

class Imprimante {
public:
    Imprimante();
    ~Imprimante();

    // TrackDefault: when set, the object becomes the program's default printer again (with the
    // paper and orientation kept for it). Clearing it keeps the printer in use.
    void TrackDefault(bool suivre);
    bool TrackDefault() const { return suivre_; }

    // The printer in use; empty when the machine has none.
    QString DeviceName() const;
    bool existe() const;

    // Sheet in the current orientation and its printable part, twips.
    int Width() const;
    int Height() const;
    int ScaleWidth() const;
    int ScaleHeight() const;
    // ScaleLeft/ScaleTop: the origin is always the printable area's corner; kept for reading.
    void setScaleOrigin(int gauche, int haut);

    int Orientation() const;
    void setOrientation(int orientation);
    int PaperSize() const;
    void setPaperSize(int papier);

    // 0 solid, 2 dotted (others solid); black lines one printer dot wide.
    int DrawStyle = 0;

    // Opens the document and its page when none is open; the text itself is not drawn (the
    // system prints a single space to open the page).
    void Print(const QString &texte);
    // A line and a rectangle outline (Line ..., B), twips from the printable corner.
    void Line(int x1, int y1, int x2, int y2, const QColor &couleur = Qt::black);
    void Rectangle(int gauche, int haut, int largeur, int hauteur,
                   const QColor &couleur = Qt::black);
    // A picture drawn into a rectangle in twips (the imaging control's `imgimprime`), with no
    // more pixels than the printer has there: a larger picture is reduced first.
    void PaintPicture(const Picture &image, int gauche, int haut, int largeur, int hauteur);
    // Ends the document: the page goes to the printer. Throws when it refused the document.
    void EndDoc();
    // Abandons the document under way, if any.
    void KillDoc();
    bool documentOuvert() const;

    // The configuration dialog (printer, paper, orientation; the printer's margins shown;
    // "OK" and "Annuler", nothing printed). True when the user confirmed: the printer chosen
    // becomes the program's default and the one in use, with that paper and orientation.
    // Without any printer, the box "Aucune imprimante n'est installée." (title "IMPRIMANTE")
    // instead, and false. Scripted in tests as a common dialog of kind Imprimante (`commun`),
    // whose CommonDialog carries PrinterName, Orientation and PaperSize. Throws
    // Erreur(PeripheriqueIndispo) when no dialog can be shown.
    bool configurer(QWidget *parent);

    // Printer dots per inch of the document (the resolution pictures are reduced to).
    int resolution() const;

private:
    friend void reinitialiser();
    void assurer() const;
    QPen stylo(const QColor &couleur) const;
    Peripherique peripherique() const;
    void prendre(const QString &nom);
    struct Mesure {
        double largeur, hauteur;          // sheet, twips
        double gauche, haut, droite, bas; // unprintable edges, twips
    };
    Mesure mesurer() const;

    bool suivre_ = true;
    QString nom_;         // printer in use
    bool choisi_ = false; // nom_ was taken from the machine at least once
    int orientation_ = vbPRORPortrait;
    int papier_ = vbPRPSA4;
    std::unique_ptr<Document> document_;
};

// The program's printer object.
Imprimante &Printer();

// The program's default printer (CUPS's default until the configuration dialog chose one).
QString imprimanteParDefaut();

// Unprintable edges of the machine's printer `nom` for a paper and orientation, twips, left,
// top, right and bottom of the sheet as it lies; none for a printer the machine lacks.
QMarginsF bordsImprimante(const QString &nom, int papier, int orientation);

// The configuration dialog, built and not shown (for `configurer`, ShowPrinter and tests that
// drive its controls): the machine's printers (`imprimante`), the paper (`papier`, its items'
// data the vbPRPS codes), "Portrait" and "Paysage" (`portrait`, `paysage`), the printer's
// margins for that page (`marges`), "OK" and "Annuler". Starts on d's PrinterName, PaperSize
// and Orientation; `rendre` writes the choice back into those three.
std::unique_ptr<dialogues::BoiteDialogue> construireConfiguration(const CommonDialog &d);

} // namespace imprimante

using imprimante::Printer;

} // namespace album
