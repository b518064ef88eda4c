#pragma once
// Bounds of a text the programs take in (a comment from the album, a medium or a mail): past
// them a text is refused where it comes in and never shown. A box lays one paragraph out at
// once, in a time that grows faster than its length (50,000 characters: a fraction of a
// second; a million: minutes), and a document's paragraphs are made one by one before the
// first paint (a million: some ten seconds).

#include "platform/base/erreurs.h"
#include "platform/texte/rtf.h"

#include <QByteArray>
#include <QString>

namespace album::rtf {

inline constexpr qint64 octetsMax = 10 * 1024 * 1024;
inline constexpr qsizetype paragraphesMax = 50000;
inline constexpr qsizetype caracteresParParagrapheMax = 50000;

// The failure of a text past the bounds: a file the programs do not take (321, "Format de
// fichier incorrect", for those who only look at the kind); `tropGrand` tells it apart.
class TexteTropGrand : public Erreur {
public:
    explicit TexteTropGrand(const QString &detail)
        : Erreur(TypeErreur::FormatFichierIncorrect, detail) {}
};
inline bool tropGrand(const Erreur &e) {
    return dynamic_cast<const TexteTropGrand *>(&e) != nullptr;
}

// The bounds as the messages state them.
QString bornes();
// Throws TexteTropGrand for a document past the paragraph bounds.
void verifierBornes(const DocumentRtf &doc, const QString &detail = {});
// lire within the bounds: bytes past octetsMax are refused before they are read.
DocumentRtf lireBorne(const QByteArray &octets, const FormatCar &defaut = {},
                      const QString &detail = {});

} // namespace album::rtf

namespace album {

// A text file's bytes within rtf::octetsMax: past it, TexteTropGrand before anything is read.
QByteArray lireTexteBorne(const QString &chemin);
// An RTF file read by the RTF reader alone (no text document), within the bounds: what the
// comment windows compare and what the mail fetch takes in.
rtf::DocumentRtf lireFichierRtf(const QString &chemin, const rtf::FormatCar &defaut = {});

} // namespace album
