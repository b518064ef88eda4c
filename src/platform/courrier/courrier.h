#pragma once
// The mail layer in place of MAPI: sending a message with attachments over SMTP (libcurl);
// the receiving half, a mailbox read over IMAP, is courrier_boite.h.
//
// Settings live in the program folder, in `courrier.ini` (Windows-1252, CR LF, the layout of
// the system's other configuration files: a title line, then per setting an empty line, a
// section line and a value line). It is read by section, so that a file edited by hand (a
// blank line deleted, sections moved, `#` or `;` comment lines) reads the same: [Serveur]
// name, [Port], [Sécurité] ("aucune", "starttls" or "tls"), [Utilisateur] (empty: no
// authentication), [Expéditeur] address, [Adresse concepteur], [Nom concepteur] (display
// name), [Page concepteur] (web page), [Délai] (the longest wait of one send, in seconds);
// then the mailbox read: [Serveur IMAP], [Port IMAP], [Sécurité IMAP] (same words),
// [Utilisateur IMAP], [Boite IMAP] ("INBOX"), [Certificats] (a file of certificate
// authorities, PEM, trusted in place of the system's for both servers; empty: the system's).
// A missing file is written with the defaults; a missing section reads as its default. The password
// is never written there: it is looked up in the desktop keyring (libsecret, when a session bus is
// there), else asked with a password prompt and kept in memory for the run; a send that succeeded
// with a typed password stores it in the keyring when one is available.
//
// Talking to libcurl (courrier.cpp) is kept apart from composing the message and reading the
// library's answers (courrier_message.cpp), which are pure and tested by tables.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace album::courrier {

enum class Securite {
    Aucune,   // plain SMTP (a local relay); with a user only to this machine itself
    StartTls, // SMTP upgraded by STARTTLS, refused when the server cannot
    Tls,      // SMTP inside TLS from the first byte (smtps, port 465)
};

struct Reglages {
    QString serveur = QStringLiteral("localhost");
    int port = 25;
    Securite securite = Securite::Aucune;
    QString utilisateur;
    QString expediteur = QStringLiteral("album@localhost");
    // Where the contact window writes to, and the page of new versions.
    QString adresseconcepteur = QStringLiteral("contact@example.org");
    QString nomconcepteur = QStringLiteral("Album kit");
    QString pageconcepteur = QStringLiteral("https://example.org/albumkit/");
    // Longest wait of one send (connection, dialogue and upload together), seconds; in the
    // mailbox, the longest wait for the server's next bytes.
    int delai = 30;
    // The mailbox read over IMAP.
    QString serveurimap = QStringLiteral("localhost");
    int portimap = 143;
    Securite securiteimap = Securite::Aucune;
    QString utilisateurimap;
    QString boite = QStringLiteral("INBOX");
    // Certificates of the authorities trusted for TLS in place of the system's (a private
    // server's own authority): a host or system path; empty, the system's. The servers'
    // certificates and names are always checked.
    QString certificats;

    bool operator==(const Reglages &) const = default;
};

// Name of the settings file in the program folder.
inline constexpr const char *FichierReglages = "courrier.ini";

// The settings of a program folder (host or system path); a missing file is written with the
// defaults (a write failure is logged and the defaults are used). An unreadable value keeps
// its default.
Reglages lireReglages(const QString &dossierProg);
// Rewrites the settings file. Failures (Erreur of fichiers) pass to the caller.
void ecrireReglages(const QString &dossierProg, const Reglages &r);
// The file text and its reading (pure).
QString texteReglages(const Reglages &r);
Reglages reglagesDeTexte(const QString &texte);
QString nomSecurite(Securite s);
Securite securiteDeNom(const QString &nom); // unknown names give Aucune

struct Message {
    QString nomdestinataire;
    QString adressedestinataire;
    QString sujet;
    QString texte;             // lines joined by CR, LF or CR LF
    QStringList piecesjointes; // system paths of files sent with the message
};

// The whole message as sent (RFC 5322, MIME): UTF-8 text in quoted-printable, headers
// encoded when they hold other than ASCII, CR LF line ends; with attachments a
// multipart/mixed body, each file in base64 under its own name. Pure: the date, the message
// identity and the attachments' bytes are given.
struct PieceJointe {
    QString nom;
    QByteArray octets;
};
QByteArray composer(const Message &m, const QString &expediteur, const QDateTime &date,
                    const QString &identite, const QList<PieceJointe> &pieces = {});

// The same message handed in pieces as the connection takes it: the headers and the text made
// at once, each attachment's base64 made a few lines at a time, so that the first bytes leave
// before the last are encoded. Its length is known beforehand. The attachments given must
// outlive it.
class MessageEnFlux {
public:
    MessageEnFlux(const Message &m, const QString &expediteur, const QDateTime &date,
                  const QString &identite, const QList<PieceJointe> &pieces = {});
    qint64 taille() const { return taille_; }
    // Up to `place` next bytes of the message into `tampon`: how many, 0 at its end.
    size_t lire(char *tampon, size_t place);

private:
    struct Morceau {
        QByteArray texte;
        const QByteArray *base64 = nullptr; // an attachment's bytes, encoded as they are read
    };
    std::vector<Morceau> morceaux_;
    qint64 taille_ = 0;
    size_t courant_ = 0;
    qsizetype position_ = 0; // in the current piece: bytes of its text, or of its attachment
    QByteArray ligne_;       // one encoded line not handed whole yet
    qsizetype ligneLue_ = 0;
};
QByteArray quotedPrintable(const QByteArray &utf8);
// The MIME type an attachment is sent with, by its name's extension (letter case aside):
// "image/jpeg" for a JPEG photo, so that mail readers show it; application/octet-stream for an
// extension not known.
QByteArray typePiece(const QString &nom);
QByteArray enteteEncode(const QString &texte); // RFC 2047 when not plain ASCII

// What one exchange with the server gave: the library's code (CURLcode), the server's last
// reply code and the library's own words.
struct Reponse {
    int codecurl = 0;
    long codeserveur = 0;
    QString detail;
};
struct Resultat {
    bool envoye = false;
    QString erreur; // French, for the user; empty when sent
    // The cause is in the message itself (a recipient address that is not valid, an
    // attachment that cannot be read), not in the settings, the server or the connection.
    bool causeMessage = false;
};
// The reading of a Reponse (pure): sent only on CURLE_OK with a 2xx final reply.
Resultat interpreter(const Reponse &r);

// Whether an address is one mailbox `local@domain` (pure): one `@` with a name on each side,
// no blank, control character (CR, LF...), `<`, `>`, `,`, `;`, quote, bracket or backslash,
// a domain of non-empty labels. Anything else could add a recipient or a header on the wire.
bool adresseValide(const QString &adresse);
// Whether a server name is this machine itself: `localhost` (and names under it), 127.x.y.z,
// `::1` (bracketed or not, or as ::ffff:127.x.y.z). Pure: no name is looked up.
bool serveurLocal(const QString &serveur);
// Why a send with these settings must not start (pure), or empty: a password would cross the
// network in clear (a user set, security "aucune", a server other than this machine).
QString refusSecurite(const Reglages &r);
// The same rule for any server (the mailbox's among them).
QString refusSecurite(const QString &serveur, Securite securite, const QString &utilisateur);

// Sends a message with the settings given, the password got by motDePasse() when a user is
// set. Every wait is bounded by `reglages.delai`. Before anything is asked or sent, the
// sender's and recipient's addresses are checked (adresseValide) and a password is never sent
// in clear (refusSecurite): these fail the send with a French message.
// Never throws for a network or server failure: the Resultat tells; an attachment that
// cannot be read is a failure too.
Resultat envoyer(const Message &m, const Reglages &reglages);

// The password for a user of a server, as `envoyer` gets it; empty when the user cancels.
QString motDePasse(const Reglages &r);
// The same for any server, user and port (the mailbox's): kept in memory for the run by
// "user@server:port", else the keyring, else the prompt.
QString motDePasse(const QString &serveur, int port, const QString &utilisateur);
// After a refused login: the password is asked again next time.
void oublierMotDePasse(const QString &serveur, int port, const QString &utilisateur);
// After an accepted login with a password: kept in the keyring when there is one.
void garderMotDePasse(const QString &serveur, const QString &utilisateur, const QString &mdp);
// Forgets the passwords kept in memory (tests; a new run).
void oublierMotsDePasse();

// While a send or the mailbox waits on a server, the windows stay painted and a small window
// "COURRIER" shows the wait after a moment; its button "Arrêter" (or Escape, or closing it)
// stops the exchange, which then fails with "L'échange avec le serveur de courrier a été
// arrêté.". Input to the other windows is dropped meanwhile.
// Stops the exchange under way, as the button does.
void arreterEchange();
// The waiting window while it shows, else nullptr.
QWidget *fenetreAttente();

} // namespace album::courrier
