#pragma once
// The receiving half of the mail layer, in place of MAPI's session and fetch: one mailbox of an
// IMAP server (the settings' IMAP sections of courrier.ini, see courrier.h).
//
//     BoiteAuxLettres boite(lireReglages(dossier));
//     if (auto r = boite.SignOn(); !r.reussi) ... r.erreur (French) ...
//     boite.Fetch();                      // the list: size, flags, originator, start of the note
//     for (int i = 0; i < boite.MsgCount(); ++i) boite.message(i).debutnote ...
//     MessageLu m; boite.lire(i, m);      // the whole message: note, attachment, originator
//     boite.Delete({boite.message(i).uid});
//     boite.SignOff();                    // also done by the destructor
//
// libcurl connects, starts TLS (required by STARTTLS, or from the first byte) with the server's
// certificate and name checked, and logs in; the commands then go over that connection
// (CURLOPT_CONNECT_ONLY with curl_easy_send and curl_easy_recv), because libcurl's own
// requests do not hand a FETCH's literal over. Reading the responses is courrier_imap.h.
//
// Nothing here ever marks a message read: bodies are read with BODY.PEEK. A listing fetches the
// size, flags, structure, originator and subject and the first 2048 bytes of the note only; a
// whole message comes when `lire` or `lireSuite` asks for it, and never one larger than
// TailleMessageMax.
// Deleting flags the messages named by UID \Deleted and, when the server has UIDPLUS, expunges
// those UIDs only (UID EXPUNGE): a message another client flagged is never expunged by us; a
// server without UIDPLUS keeps the flag only, and the next listing leaves such messages out.
//
// Every failure (settings refused, connection, TLS, login, a server's NO or BAD, a timeout, a
// server breaking the layer's bounds) comes back as a ResultatBoite with a French reason; no
// call throws. After a failure of the connection every later call fails with the same reason.
// Every wait is bounded: the connection and login by `delai`, each wait for the server's next
// bytes by `delai`, and one command's whole answer by `delai` plus a second per 64 KiB
// expected. Meanwhile the windows stay painted and the user can stop the exchange
// (courrier.h, arreterEchange): the call then fails with that reason. The password is never logged
// nor written: it comes from motDePasse (memory of the run, keyring, prompt), is forgotten after a
// refused login and kept in the keyring after an accepted one.

#include "platform/courrier/courrier.h"
#include "platform/courrier/courrier_mime.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace album::courrier {

// The largest message ever downloaded, in bytes.
inline constexpr qint64 TailleMessageMax = 50LL * 1024 * 1024;
// Bytes of the note fetched by a listing.
inline constexpr int DebutNote = 2048;

struct ResultatBoite {
    bool reussi = false;
    QString erreur; // French, for the user; empty on success
};

// One message of the mailbox as a listing gives it.
struct Resume {
    quint32 uid = 0;
    qint64 taille = 0;      // bytes (RFC822.SIZE)
    bool lu = false;        // \Seen
    bool tropgrand = false; // over TailleMessageMax: `lire` refuses it
    QString origine;        // "Name <address>" or the address, control characters removed
    QString sujet;
    bool lisible = false; // the structure was understood; false: read nothing of it
    bool avecnote = false;
    QString debutnote;         // the note's first DebutNote encoded bytes, decoded, CR LF lines
    bool notecomplete = false; // debutnote is the whole note
    bool avecpiece = false;
    qint64 taillepiece = 0; // encoded size of the attachment, bytes
    QString typepiece;      // "audio/wav"
    QString nompiece;       // declared name, information only, never a path
};

class BoiteAuxLettres {
public:
    explicit BoiteAuxLettres(const Reglages &reglages);
    ~BoiteAuxLettres();
    BoiteAuxLettres(const BoiteAuxLettres &) = delete;
    BoiteAuxLettres &operator=(const BoiteAuxLettres &) = delete;

    // Signs on: checks the settings (a user is needed; no password in clear to another
    // machine), gets the password, connects and logs in, then selects the mailbox.
    ResultatBoite SignOn();
    // Lists the mailbox (messages not flagged \Deleted, in the mailbox's order).
    ResultatBoite Fetch();
    int MsgCount() const;
    const Resume &message(int index) const; // 0 <= index < MsgCount()
    // The whole message at `index`, read by the MIME reader (`m.lisible` says whether it
    // could be understood; a message that cannot is still a successful read).
    ResultatBoite lire(int index, MessageLu &m);
    // The same bytes as received, for callers that keep the message itself.
    ResultatBoite lireBrut(int index, QByteArray &brut);
    // The whole messages at these indexes, asked in as few commands as hold them (their UIDs
    // as one set), each handed to `recu` once it has come, while the next ones are on their
    // way: in the order given, every index once, with what `lire` would have given for it (a
    // message too large, gone from the mailbox, or not come when the connection or the command
    // failed: not `reussi`, with the reason). `recu` may keep the message's bytes (it may
    // move them); it must not call the mailbox. The result is the last command's failure, if
    // any.
    using Recu = std::function<void(int index, const ResultatBoite &r, MessageLu &m)>;
    ResultatBoite lireSuite(const QList<int> &index, const Recu &recu);
    // Deletes the messages of these UIDs (see above); they leave the listing.
    ResultatBoite Delete(const QList<quint32> &uids);
    // Logs out and closes (never expunging); harmless when not signed on.
    void SignOff();

    bool uidplus() const;       // the server expunges by UID
    qint64 octetsRecus() const; // bytes received since the login, TLS overhead excluded
    // Every piece of the exchange after the login, as sent (true) and received (false): tests
    // capture transcripts and check the commands with it.
    void espionner(std::function<void(bool envoye, QByteArrayView octets)> espion);

private:
    struct Prive;
    std::unique_ptr<Prive> d_;
};

// The reason given for a failure of libcurl's connection and login (pure): CURLcode and the
// library's own words.
QString raisonConnexion(int codecurl, const QString &detail);

} // namespace album::courrier
