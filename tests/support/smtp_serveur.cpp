/*
 * Runs a Python SMTP server as a child process and reads what it received from files in a
 * temporary folder. The constructor learns the port from the first line the server prints; after
 * that, the numbered files are the only channel for messages. Each message keeps its raw bytes,
 * and its headers and text are decoded from them on request.
 */
#include "support/smtp_serveur.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace album::test {

namespace {

// Turns each "=XX" into the byte of that hexadecimal value, so "=C3=A9" gives the two UTF-8 bytes
// of "é"; the charset is left to the caller. An "=" before CR LF joins two lines and gives no
// byte.
QByteArray decoderQuotedPrintable(const QByteArray &qp) {
    QByteArray sortie;
    for (qsizetype i = 0; i < qp.size(); ++i) {
        if (qp[i] != '=') {
            sortie += qp[i];
        } else if (qp.mid(i + 1, 2) == "\r\n") {
            i += 2; // soft line break
        } else {
            sortie += char(qp.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        }
    }
    return sortie;
}

// Decodes the encoded words of a header: "=?UTF-8?Q?=C3=A9t=C3=A9?=" becomes "été". The matches
// come from the untouched `valeur`, so replacing text in `sortie` does not disturb them. A charset
// Qt does not know is read as Latin-1.
QString decoderMot(const QString &valeur) {
    static const QRegularExpression mot(QStringLiteral("=\\?([^?]+)\\?([BbQq])\\?([^?]*)\\?="));
    QString sortie = valeur;
    auto it = mot.globalMatch(valeur);
    while (it.hasNext()) {
        const auto m = it.next();
        QByteArray octets = m.captured(3).toLatin1();
        // In the Q form an underscore stands for a space. It is replaced before decoding, so that
        // a real underscore, written "=5F", survives.
        octets = m.captured(2).toUpper() == QLatin1String("B")
                     ? QByteArray::fromBase64(octets)
                     : decoderQuotedPrintable(octets.replace('_', ' '));
        QStringDecoder d(m.captured(1).toUtf8().constData());
        sortie.replace(m.captured(0), d.isValid() ? d.decode(octets) : QString::fromLatin1(octets));
    }
    return sortie;
}

} // namespace

QString MessageRecu::entete(const QString &nom) const {
    // Headers end at the first empty line; a folded header is joined into one line before the
    // search by name.
    const qsizetype fin = brut.indexOf("\r\n\r\n");
    const QString tete =
        QString::fromLatin1(brut.left(fin)).replace(QStringLiteral("\r\n "), QStringLiteral(" "));
    for (const QString &ligne : tete.split(QStringLiteral("\r\n")))
        if (ligne.section(u':', 0, 0).compare(nom, Qt::CaseInsensitive) == 0)
            return decoderMot(ligne.section(u':', 1).trimmed());
    return {};
}

QString MessageRecu::texte() const {
    // The first text/plain part (the whole body for a single-part message).
    qsizetype debut = brut.indexOf("Content-Type: text/plain");
    if (debut < 0)
        debut = 0;
    const qsizetype tete = brut.indexOf("\r\n\r\n", debut);
    const QByteArray entetes = brut.mid(debut, tete - debut).toLower();
    QByteArray corps = brut.mid(tete + 4);
    // The part ends at its boundary line; a note may hold lines of hyphens of its own.
    QByteArray marque = "\r\n--";
    // The 10 skipped characters are `boundary="`, so a boundary "abc" gives the mark CR LF
    // "--abc".
    if (const qsizetype b = brut.indexOf("boundary=\""); b >= 0)
        marque += brut.mid(b + 10, brut.indexOf('"', b + 10) - b - 10);
    const qsizetype limite = corps.indexOf(marque);
    if (limite >= 0 && brut.contains("multipart/"))
        corps = corps.left(limite);
    // Decoded after the cut, so that decoded text cannot be taken for a boundary.
    if (entetes.contains("quoted-printable"))
        corps = decoderQuotedPrintable(corps);
    const bool latin1 = entetes.contains("iso-8859-1") || entetes.contains("windows-1252");
    QString t = latin1 ? QString::fromLatin1(corps) : QString::fromUtf8(corps);
    while (t.endsWith(QLatin1String("\r\n")))
        t.chop(2);
    return t;
}

ServeurSmtp::ServeurSmtp(bool refuser, const QString &auth) {
    QStringList arguments{QStringLiteral(ALBUM_SOURCE_DIR "/tests/support/smtp_serveur.py"),
                          dossier_.path()};
    if (refuser)
        arguments << QStringLiteral("--refuser");
    if (!auth.isEmpty())
        arguments << QStringLiteral("--auth") << auth;
    processus_.setProcessChannelMode(QProcess::SeparateChannels);
    processus_.start(QStringLiteral("/usr/bin/python3"), arguments);
    if (!processus_.waitForStarted(20000)) {
        erreur_ = QStringLiteral("python3 ne démarre pas: ") + processus_.errorString();
        return;
    }
    QElapsedTimer montre;
    montre.start();
    // A read may bring only part of the line, so the loop goes on until the line is whole, giving
    // each wait just what remains of the 20 seconds.
    while (!processus_.canReadLine() && montre.elapsed() < 20000)
        if (!processus_.waitForReadyRead(int(20000 - montre.elapsed())))
            break;
    // "PORT 40213" gives port 40213. Any other answer leaves the port at 0, so pret() stays false,
    // and goes into the error with what Python wrote on its error output.
    const QByteArray ligne = processus_.readLine().trimmed();
    if (ligne.startsWith("PORT "))
        port_ = ligne.mid(5).toInt();
    else
        erreur_ = QString::fromUtf8(ligne + processus_.readAllStandardError());
}

// Closing the server's standard input comes first and leaves it 10 seconds to end by itself before
// the kill. The process is waited for here because the folder it writes in is removed with the
// members.
ServeurSmtp::~ServeurSmtp() {
    if (processus_.state() == QProcess::NotRunning)
        return;
    processus_.closeWriteChannel();
    if (!processus_.waitForFinished(10000)) {
        processus_.kill();
        processus_.waitForFinished(5000);
    }
}

QList<MessageRecu> ServeurSmtp::messages(int attendus) const {
    QElapsedTimer montre;
    montre.start();
    QDir d(dossier_.path());
    while (int(d.entryList({QStringLiteral("*.eml")}, QDir::Files).size()) < attendus &&
           montre.elapsed() < 10000)
        QThread::msleep(20);
    QList<MessageRecu> liste;
    // Numbering starts at 1 and the list ends at the first number lacking its .eml or .env file.
    // The .auth file is optional.
    for (int n = 1;; ++n) {
        QFile eml(d.filePath(QStringLiteral("%1.eml").arg(n)));
        QFile env(d.filePath(QStringLiteral("%1.env").arg(n)));
        if (!eml.open(QIODevice::ReadOnly) || !env.open(QIODevice::ReadOnly))
            break;
        MessageRecu m;
        // The first line is the sender, the following ones the recipients.
        const QStringList e = QString::fromUtf8(env.readAll()).split(u'\n', Qt::SkipEmptyParts);
        m.expediteur = e.value(0);
        m.destinataires = e.mid(1);
        m.brut = eml.readAll();
        QFile authentification(d.filePath(QStringLiteral("%1.auth").arg(n)));
        if (authentification.open(QIODevice::ReadOnly))
            m.utilisateur = QString::fromUtf8(authentification.readAll()).trimmed();
        liste << m;
    }
    return liste;
}

int ServeurSmtp::connexions() const {
    QFile f(QDir(dossier_.path()).filePath(QStringLiteral("connexions")));
    return f.open(QIODevice::ReadOnly) ? int(f.readAll().count('\n')) : 0;
}

// Port 0 in the zeroed address lets the system pick a free one, which getsockname reads back. The
// socket never listens. Returns 0 when either call fails.
int portFerme() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t taille = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &taille) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

} // namespace album::test
