#pragma once
// Rich Text Format, the subset that the system's own comment files and manuals use and that
// ordinary word processors write: fonts, sizes, bold, italic, underline, strike-through,
// colours, paragraph alignment, tabs, line and paragraph breaks, \'hh and \uN characters.
// Everything else (pictures, document information, styles, lists, fields' instructions,
// unknown control words) is skipped, never fatal.
//
// The reader and the writer are pure: bytes in, `DocumentRtf` out and back. Mapping the
// model onto a QTextDocument is rtfdocument.h; the rich-text box is textriche.h.

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

namespace album::rtf {

// Character attributes of a run. `couleur` invalid means the automatic colour (\cf0).
struct FormatCar {
    QString police;     // font name as in the font table ("Arial")
    double taille = 12; // points; RTF holds half-points (\fs24 = 12 pt)
    bool gras = false;
    bool italique = false;
    bool souligne = false;
    bool barre = false;
    QColor couleur;
    bool operator==(const FormatCar &) const = default;
};

struct Segment {
    QString texte; // no paragraph breaks; '\t' for \tab
    FormatCar format;
    bool operator==(const Segment &) const = default;
};

enum class Alignement { Gauche, Centre, Droite, Justifie };

struct Paragraphe {
    QList<Segment> segments; // adjacent segments may share a format
    Alignement alignement = Alignement::Gauche;
    bool operator==(const Paragraphe &) const = default;
};

// A document holds at least one paragraph (possibly empty).
struct DocumentRtf {
    QList<Paragraphe> paragraphes;
    // Plain text with '\n' between paragraphs (for tests and comparisons).
    QString texte() const;
};

// Nesting deeper than this is refused: no word processor writes it, and it bounds the stack.
inline constexpr int profondeurMax = 256;

// Reads an RTF file's bytes. `defaut` is the format of text that the file leaves unset
// (its font applies when the file has no font table). Throws Erreur(FormatFichierIncorrect)
// when the bytes do not start with "{\rtf", when groups nest deeper than `profondeurMax` or
// when more than the outer group is left open at the end (a missing final brace loads, as
// word processors allow). Never hangs: every step consumes input.
DocumentRtf lire(const QByteArray &octets, const FormatCar &defaut = {});

// Writes a document that word processors reopen: \rtf1\ansi\ansicpg1252\deff0, a font table
// and a colour table of the fonts and colours used, \'hh for Windows-1252 characters from
// 0x80, \uN? for the others, a \par after every paragraph.
QByteArray ecrire(const DocumentRtf &doc);

// Bounds for showing a document from outside (a comment, a mail) without freezing the window:
// laying out one paragraph costs the square of its number of runs, and Qt's default wrapping
// the square of the length of its longest word.
inline constexpr int segmentsParParagrapheMax = 1000;
inline constexpr int segmentsParDocumentMax = 20000;
inline constexpr int motLongMax = 1000;

// The document as it is shown: the text whole, the runs merged where there are too many. Past
// `segmentsParParagrapheMax` runs in a paragraph, the rest of the paragraph's text joins its
// last run; past `segmentsParDocumentMax` runs in the document, each further paragraph is one
// run in the format of its first. A document within the bounds comes back unchanged.
DocumentRtf alleger(const DocumentRtf &doc);
// Length of the longest run of characters without a blank, tab or paragraph break.
qsizetype motLePlusLong(const DocumentRtf &doc);

// Windows-1252 byte to Unicode (0x81, 0x8D, 0x8F, 0x90, 0x9D map to themselves, as
// Windows does), and back: -1 when the character has no Windows-1252 byte.
QChar depuis1252(unsigned char octet);
int vers1252(QChar c);

} // namespace album::rtf
