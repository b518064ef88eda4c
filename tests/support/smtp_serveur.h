#pragma once
// A real SMTP server on loopback for the mail tests: tests/support/smtp_serveur.py run by the
// system's Python (/usr/bin/python3, which has aiosmtpd) in a folder of its own.
//
//     album::test::ServeurSmtp serveur;           // started, port known
//     ASSERT_TRUE(serveur.pret()) << serveur.erreur();
//     ... send to 127.0.0.1:serveur.port() ...
//     auto m = serveur.messages();                // what was received, in order
//
// Every wait is bounded (start 20 s, a message 10 s); the server stops with the object.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace album::test {

struct MessageRecu {
    QString expediteur;
    QStringList destinataires;
    QByteArray brut;     // the message as received (headers and body, CR LF)
    QString utilisateur; // the user the client authenticated as, empty without AUTH
    // Headers decoded (RFC 2047) and the text part decoded (quoted-printable or 8 bit, UTF-8
    // or Latin-1 as the header says).
    QString entete(const QString &nom) const;
    QString texte() const;
};

class ServeurSmtp {
public:
    // `refuser`: every recipient is answered 550. `auth` ("user:password"): AUTH is offered
    // without TLS and only that pair is accepted.
    explicit ServeurSmtp(bool refuser = false, const QString &auth = {});
    ~ServeurSmtp();
    ServeurSmtp(const ServeurSmtp &) = delete;
    ServeurSmtp &operator=(const ServeurSmtp &) = delete;

    bool pret() const { return port_ > 0; }
    QString erreur() const { return erreur_; }
    int port() const { return port_; }
    // Messages received so far; waits up to 10 s for at least `attendus` of them.
    QList<MessageRecu> messages(int attendus = 0) const;
    // Client greetings (EHLO or HELO) received so far: 0 when nobody connected and spoke.
    int connexions() const;

private:
    QTemporaryDir dossier_;
    QProcess processus_;
    int port_ = 0;
    QString erreur_;
};

// A loopback port nobody listens on (bound then released), for refused connections.
int portFerme();

} // namespace album::test
