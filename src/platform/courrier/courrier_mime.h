#pragma once
// Reading received messages (RFC 5322 and MIME), the receiving side of the mail layer. Pure
// functions over bytes: nothing here touches a file or the network.
//
// A message is outside input. The reader bounds what it will look at (nesting depth, number of
// parts, header sizes, see the limits below), never throws and never loops on malformed bytes:
// what it cannot understand comes back with `lisible` false and a French reason. An
// attachment's declared file name is handed over for information only: the layer never uses it
// as a path, and neither should a caller.
//
// Understood: headers folded over several lines, RFC 2047 encoded words (B and Q, adjacent
// words joined), multipart bodies nested to any depth up to the limit, base64,
// quoted-printable, 7bit, 8bit and binary parts, the charsets UTF-8, US-ASCII, ISO-8859-1,
// ISO-8859-15 and Windows-1252 (an unknown charset reads as UTF-8 when the bytes are valid
// UTF-8, else as Windows-1252), lines ended by CR LF or by a bare LF.
//
// The note is the first text/plain leaf without a file name (not inside an attached message);
// the attachment is the first other leaf. Text of the note comes back with CR LF line ends, as
// MAPI gave it, whatever the message used.

#include <QByteArray>
#include <QList>
#include <QString>

namespace album::courrier {

// Bounds of the reader (a message beyond them is unreadable, never half read).
inline constexpr int ProfondeurMimeMax = 16;       // nested multiparts
inline constexpr int PartiesMimeMax = 1000;        // parts of all levels together
inline constexpr qsizetype EnteteMimeMax = 262144; // bytes of one part's header block

struct MessageLu {
    bool lisible = false;
    QString erreur;  // why it is not lisible (French)
    QString origine; // "Name <address>", or the address alone (control characters removed)
    QString sujet;   // decoded, control characters removed
    bool avecnote = false;
    QString note;           // the note's text, CR LF line ends
    bool avecpiece = false; // an attachment is there
    QByteArray piece;       // its bytes, decoded
    QString typepiece;      // its MIME type, lower case ("audio/wav")
    QString nompiece;       // its declared name, decoded; information only, never a path
};

// Reads a whole message (headers and body as received).
MessageLu lireMessage(const QByteArray &brut);

// The pieces, tested on their own by tables.
namespace mime {

// "Name <address>" from a From header's value (RFC 2047 words decoded, quoted names unquoted,
// the "address (Name)" form too); the address alone when no name is given; the first mailbox
// of a list. CR, LF and other control characters are removed.
QString origine(const QByteArray &valeurFrom);
// RFC 2047 words decoded; other text read as UTF-8 when valid, else as Windows-1252.
QString decoderEntete(const QByteArray &valeur);
// Transfer encodings: base64 skips characters outside its alphabet and stops at '='; a
// truncated quantum gives the bytes it holds. Quoted-printable keeps a malformed '=' as it is.
QByteArray decoderBase64(const QByteArray &texte);
// Whether a base64 body is whole: only the alphabet and blanks or line ends, a last quantum of
// two or three characters at least, `=` only as the padding that completes it.
bool base64Valide(QByteArrayView texte);
// Both in one pass over an attachment: false when the body is not whole (base64Valide), else
// `sortie` holds what decoderBase64 gives.
bool decoderBase64Valide(QByteArrayView texte, QByteArray &sortie);
QByteArray decoderQuotedPrintable(const QByteArray &texte);
// Bytes in a charset (names without regard to case; aliases latin1, cp1252, ascii...).
// `tronque`: the bytes may stop inside a UTF-8 sequence, which is then left off.
QString decoderTexte(const QByteArray &octets, const QByteArray &charset, bool tronque = false);
// Line ends made CR LF (bare LF and bare CR alike).
QString finsDeLigneCrLf(const QString &texte);

struct Parametre {
    QByteArray nom; // lower case
    QByteArray valeur;
};
// "type/subtype; a=b; c=\"d\"" -> the type in lower case and the parameters (RFC 2231
// continuations and charsets of `name*` and `filename*` are joined and decoded into UTF-8).
QByteArray typeEtParametres(const QByteArray &valeur, QList<Parametre> &parametres);
// Parameters as written (names in lower case) made into one value per name: a plain value
// first, else `name*` (charset'language'%XX), else the sections name*0, name*1*... joined.
// Only the first 64 are looked at.
QList<Parametre> joindreParametres(const QList<Parametre> &bruts);
QByteArray parametre(const QList<Parametre> &parametres, const QByteArray &nom);

} // namespace mime

} // namespace album::courrier
