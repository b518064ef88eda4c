#pragma once
// A real IMAP server for the mail tests: Dovecot started by the test as an ordinary process,
// with its own configuration in a temporary folder (Dovecot's rootless set-up: base_dir,
// state_dir and logs there, the internal and login users the running user, no chroot, a
// passwd-file with one user, Maildir), listening on 127.0.0.1 on a free port. The packaged
// service is never used. When the tests run as root, the server runs as `nobody` (setpriv).
//
//     album::test::ServeurImap serveur;                  // started, port known
//     ASSERT_TRUE(serveur.pret()) << serveur.erreur();
//     const quint32 uid = serveur.deposer(message, {"\\Seen"});   // APPEND
//     ... the code under test reads 127.0.0.1:serveur.port() as serveur.utilisateur() ...
//     serveur.drapeaux();                                 // the state, read back over IMAP
//
// The helper's own client (plain IMAP over a socket, nothing of the mail layer) puts messages
// in and reads the state back. Every wait is bounded (start 20 s, one answer 20 s); the server
// stops with the object. No gtest here: the benchmarks use it too.

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace album::test {

class ServeurImap {
public:
    struct Options {
        bool uidplus = true; // false: the server does not announce UIDPLUS
        bool tls = false;    // a certificate of its own: STARTTLS offered on port(), TLS from
                             // the first byte on portTls() (plain login stays allowed)
    };
    ServeurImap();
    explicit ServeurImap(Options options);
    ~ServeurImap();
    ServeurImap(const ServeurImap &) = delete;
    ServeurImap &operator=(const ServeurImap &) = delete;

    bool pret() const { return port_ > 0; }
    QString erreur() const { return erreur_; }
    int port() const { return port_; }
    int portTls() const { return portTls_; }
    QString utilisateur() const { return QStringLiteral("anne"); }
    QString motDePasse() const { return QStringLiteral("mot-de-passe-d-essai"); }
    // The server's self-signed certificate (PEM) when `tls`, to be trusted by the client.
    QString certificat() const;
    // The user's Maildir (cur/, new/, tmp/), for messages laid down as files.
    QString maildir() const;

    // APPEND to INBOX with these flags; the new message's UID (0 on failure).
    quint32 deposer(const QByteArray &message, const QStringList &drapeaux = {});
    // UID -> flags of every message of INBOX, \Recent left out.
    QMap<quint32, QStringList> drapeaux();
    // UID STORE +FLAGS.
    bool marquer(quint32 uid, const QString &drapeau);
    // One command's whole answer as received (untagged lines and literals, then the tagged
    // line); the tag is added.
    QByteArray commande(const QByteArray &ligne);
    // Dovecot's log, to explain a failure.
    QString journal() const;

private:
    bool demarrer(const Options &o);
    bool connecterClient();
    bool lireJusqua(const QByteArray &tag, QByteArray &recu);
    QByteArray echanger(const QByteArray &ligne, const QByteArray &litteral = {});

    QTemporaryDir dossier_;
    QProcess processus_;
    int client_ = -1; // the helper's socket
    int port_ = 0;
    int portTls_ = 0;
    int etiquette_ = 0;
    QString erreur_;
};

} // namespace album::test
