#pragma once
// The IMAP side of the mail layer that needs no network (RFC 3501): reading the server's
// responses from the bytes received, reading a BODYSTRUCTURE, and writing the commands' pieces.
// Pure, table-tested with transcripts captured from a real server.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace album::courrier::imap {

// Bounds on what a server may send: beyond them the connection is given up, never a buffer
// grown without end. A literal carries at most one message of the largest size the layer
// downloads, plus room for the rest of a response.
inline constexpr qsizetype LitteralMax = 64LL * 1024 * 1024;
inline constexpr qsizetype LigneMax = 16LL * 1024 * 1024;
inline constexpr int ImbricationMax = 100; // parenthesised lists inside one response

// One value of a response: an atom ("FETCH", "123", "\\Seen", "BODY[1]<0>"), a string (quoted
// or literal, bytes as sent), NIL, or a parenthesised list.
struct Valeur {
    enum Genre { Atome, Chaine, Nil, Liste };
    Genre genre = Nil;
    QByteArray texte;
    QList<Valeur> liste;

    bool estListe() const { return genre == Liste; }
    // The text of an atom or a string; empty for NIL and lists.
    QByteArray chaine() const { return genre == Atome || genre == Chaine ? texte : QByteArray(); }
    // Atom compared without regard to case.
    bool est(const char *atome) const;
};

struct Reponse {
    QByteArray etiquette; // "*", "+", or a command's tag
    // A status response (tagged, or untagged OK, NO, BAD, BYE, PREAUTH): its upper-case state
    // and the rest of its line (response code in brackets included).
    QByteArray etat;
    QByteArray texte;
    // Other untagged responses: every value after "*" ("5", "FETCH", (list...)).
    QList<Valeur> valeurs;
    bool malformee = false; // tokens that could not be read (the values read so far are kept)
};

// Reads the responses out of the bytes as they arrive: a response is complete at the end of a
// line that does not announce a literal ({n} or {n+}); the bytes of a literal are counted, not
// scanned. Each byte is looked at once, so a large literal arriving in pieces costs no more
// than one arriving whole; a large response's first large literal becomes its value without
// being copied.
class Flux {
public:
    void ajouter(const char *octets, qsizetype n);
    void ajouter(QByteArrayView octets) { ajouter(octets.data(), octets.size()); }
    // Room for `n` bytes at the end, to receive into without a copy; `recus(n, k)` then keeps
    // the `k` that came.
    char *place(qsizetype n);
    void recus(qsizetype n, qsizetype k);
    // The next complete response, if there is one.
    std::optional<Reponse> suivante();
    // The server broke a bound (a literal or a line too long): nothing more can be read.
    bool horsLimites() const { return horslimites_; }

private:
    void compacter();

    QByteArray tampon_;
    qsizetype debut_ = 0;   // where the response being gathered starts
    qsizetype curseur_ = 0; // how far it is known complete (may pass the end during a literal)
    bool horslimites_ = false;
};

// One complete response (its lines and literals, CR LF included) read into values.
Reponse analyser(QByteArrayView unite);

// The values of a FETCH response ("* 5 FETCH (UID 9 FLAGS (\\Seen) ...)"): name/value pairs,
// names in upper case. Empty when the response is not a FETCH.
struct Element {
    QByteArray nom;
    Valeur valeur;
};
QList<Element> elementsFetch(const Reponse &r);
const Valeur *element(const QList<Element> &elements, const char *nom);

// The response code of a status text, "[APPENDUID 38 12] done" -> "APPENDUID 38 12".
QByteArray codeReponse(const QByteArray &texte);

// What a BODYSTRUCTURE says of the note and the attachment, chosen as the MIME reader chooses
// them (first text/plain without a file name; first other leaf outside multipart/alternative).
struct PartieStructure {
    QByteArray section; // "1", "1.1", "2"... as BODY[section] takes it
    QByteArray type;    // lower case, "text/plain"
    QByteArray codage;  // lower case transfer encoding
    QByteArray charset; // lower case, may be empty
    qint64 taille = 0;  // encoded size in bytes
    QString nom;        // declared file name, information only
};
struct Structure {
    bool lisible = false;
    bool avecnote = false;
    PartieStructure note;
    bool avecpiece = false;
    PartieStructure piece;
};
Structure lireStructure(const Valeur &bodystructure);

// Command pieces.
// A mailbox name as an IMAP string: modified UTF-7 (RFC 3501, 5.1.3) for other than ASCII,
// quoted with '\' before '"' and '\'. Names holding CR, LF or NUL give an empty result.
QByteArray nomBoite(const QString &nom);
// UIDs as a sequence set, "1:3,7,9:10", in ascending order, each once.
QByteArray ensembleUid(QList<quint32> uids);
// The start of a part's text decoded from `octets` cut after some bytes: base64 is taken to
// the last whole quantum, a quoted-printable escape cut in two is dropped, a UTF-8 sequence
// cut in two is left off.
QString debutTexte(const QByteArray &octets, const PartieStructure &p, bool tronque);

} // namespace album::courrier::imap
