#pragma once
// The RTF model (rtf.h) onto a QTextDocument and back. Paragraphs are blocks with their
// alignment; segments are runs of one character format. A format left unset in the document
// (no family, no size) reads as the document's default font.

#include "platform/texte/rtf.h"

#include <QFont>
#include <QTextCharFormat>

class QTextCursor;
class QTextDocument;

namespace album::rtf {

QTextCharFormat versFormat(const FormatCar &f);
FormatCar formatDe(const QTextCharFormat &f, const QFont &defaut);

// Inserts the document at the cursor: the first paragraph joins the cursor's block (whose
// alignment it takes), each further one starts a new block. The text goes in whole; runs
// past the bounds of rtf::alleger are merged, so a file from outside never freezes a window.
void inserer(const DocumentRtf &doc, QTextCursor &curseur);
// Replaces the whole content.
void versDocument(const DocumentRtf &doc, QTextDocument &cible);
// The part [debut, fin) of the document, in QTextDocument positions; fin < 0 is the end.
// A paragraph break inside the range starts a new paragraph.
DocumentRtf depuisDocument(const QTextDocument &source, int debut = 0, int fin = -1);

} // namespace album::rtf
