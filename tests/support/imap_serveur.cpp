/*
 * Runs a private Dovecot process and talks to it over a raw socket, so that a test has a real
 * mailbox to read. Construction picks free ports, writes the password and configuration files,
 * makes a certificate if TLS is asked for, then starts the server and retries a login until it
 * answers. From then on the operations on the mailbox go through one exchange routine that tags a
 * command, sends it and reads up to the matching tagged line. They share a single connection with
 * INBOX selected, so they run one after the other. A start that fails leaves the port at 0 and the
 * reason in the error text.
 */
#include "support/imap_serveur.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <arpa/inet.h>
#include <grp.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace album::test {

namespace {

constexpr int Attente = 20000; // ms, the longest wait of any step

// Binds to port 0 so that the kernel chooses a free port, then reads the choice back with
// getsockname. The socket is closed so that Dovecot can bind the port itself. Returns 0 on
// failure.
int portLibre() {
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

// Returns a connected socket that the caller must close, or -1, as happens while the server isn't
// listening yet.
int connecter(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    if (::connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}

// send() may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a connection closed
// by the server into a plain failure instead of a SIGPIPE that would end the test program.
bool toutEcrire(int s, const QByteArray &o) {
    qsizetype fait = 0;
    while (fait < o.size()) {
        const ssize_t n = ::send(s, o.constData() + fait, size_t(o.size() - fait), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        fait += n;
    }
    return true;
}

// The unprivileged account the server runs as: the running user, or `nobody` for root.
struct Compte {
    QString utilisateur, groupe;
    uid_t uid = 0;
    gid_t gid = 0;
};

// An empty utilisateur means that no account was found; demarrer() stops on it. A group without a
// name is given by its number.
Compte compte() {
    const bool racine = ::geteuid() == 0;
    const passwd *p = racine ? ::getpwnam("nobody") : ::getpwuid(::geteuid());
    Compte c;
    if (!p)
        return c;
    c.utilisateur = QString::fromLocal8Bit(p->pw_name);
    c.uid = p->pw_uid;
    c.gid = p->pw_gid;
    const group *g = ::getgrgid(p->pw_gid);
    c.groupe = g ? QString::fromLocal8Bit(g->gr_name) : QString::number(p->pw_gid);
    return c;
}

bool ecrireFichier(const QString &chemin, const QByteArray &octets) {
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size();
}

// The five values are replaced in a single arg() call, so a percent sign inside one of them isn't
// expanded again. The %u marks aren't Qt place markers and reach Dovecot as they are, to become
// the user name.
QString configuration(const QString &d, const Compte &c, int port, int portTls,
                      const ServeurImap::Options &o) {
    QString t =
        QStringLiteral(R"(protocols = imap
listen = 127.0.0.1
base_dir = %1/run
state_dir = %1/etat
log_path = %1/dovecot.log
info_log_path = %1/dovecot.log
default_internal_user = %2
default_internal_group = %3
default_login_user = %2
disable_plaintext_auth = no
auth_mechanisms = plain login
auth_failure_delay = 0
mail_location = maildir:~/Maildir
mail_fsync = never
passdb {
  driver = passwd-file
  args = scheme=PLAIN username_format=%u %1/passwd
}
userdb {
  driver = static
  args = uid=%2 gid=%3 home=%1/maison/%u
}
service imap-login {
  chroot =
  inet_listener imap {
    address = 127.0.0.1
    port = %4
  }
  inet_listener imaps {
    address = 127.0.0.1
    port = %5
  }
}
service anvil {
  chroot =
}
)")
            .arg(d, c.utilisateur, c.groupe, QString::number(port), QString::number(portTls));
    if (o.tls)
        t += QStringLiteral("ssl = yes\nssl_cert = <%1/certificat.pem\nssl_key = <%1/cle.pem\n")
                 .arg(d);
    else
        t += QStringLiteral("ssl = no\n");
    // Setting the capability list by hand replaces the one Dovecot would build, and this one
    // leaves UIDPLUS out.
    if (!o.uidplus)
        t += QStringLiteral("imap_capability = IMAP4rev1 SASL-IR LOGIN-REFERRALS ID ENABLE IDLE "
                            "LITERAL+\n");
    return t;
}

} // namespace

ServeurImap::ServeurImap() : ServeurImap(Options{}) {}

ServeurImap::ServeurImap(Options options) {
    // A port of 0 is what makes pret() false, whatever step failed.
    if (!demarrer(options))
        port_ = portTls_ = 0;
}

// Files come first, then the change of owner, then the process, because the server reads its
// configuration, passwords and keys as it starts. Each failure returns false with erreur_ filled.
bool ServeurImap::demarrer(const Options &o) {
    if (!QFile::exists(QStringLiteral("/usr/sbin/dovecot"))) {
        erreur_ = QStringLiteral("Dovecot n'est pas installé (scripts/deps.sh test)");
        return false;
    }
    const QString d = dossier_.path();
    const Compte c = compte();
    if (c.utilisateur.isEmpty()) {
        erreur_ = QStringLiteral("aucun compte sans privilège pour le serveur");
        return false;
    }
    // Kept local until a client has logged in, because pret() looks only at port_.
    const int port = portLibre();
    portTls_ = o.tls ? portLibre() : 0;
    for (const char *sous : {"run", "etat", "maison"})
        QDir(d).mkpath(QLatin1String(sous));
    ecrireFichier(d + QStringLiteral("/passwd"),
                  (utilisateur() + QStringLiteral(":{PLAIN}") + motDePasse() + u'\n').toUtf8());
    ecrireFichier(d + QStringLiteral("/dovecot.conf"),
                  configuration(d, c, port, portTls_, o).toUtf8());
    if (o.tls) {
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256",
                       "-nodes", "-days", "3", "-subj", "/CN=127.0.0.1", "-addext",
                       "subjectAltName=IP:127.0.0.1,DNS:localhost", "-keyout",
                       d + QStringLiteral("/cle.pem"), "-out",
                       d + QStringLiteral("/certificat.pem")});
        if (!openssl.waitForFinished(Attente) || openssl.exitCode() != 0) {
            erreur_ =
                QStringLiteral("openssl: ") + QString::fromUtf8(openssl.readAllStandardError());
            return false;
        }
    }
    // A process group of its own, so that the server and all its children stop at once.
    processus_.setChildProcessModifier([] { ::setsid(); });
    // setpriv replaces itself with Dovecot, so the process id held by processus_ stays that of the
    // server. The -F option keeps Dovecot in the foreground for the same reason.
    if (::geteuid() == 0) {
        // Everything of the server belongs to the account it runs as.
        QProcess::execute(QStringLiteral("chown"),
                          {"-R", QStringLiteral("%1:%2").arg(c.uid).arg(c.gid), d});
        processus_.start(QStringLiteral("setpriv"),
                         {QStringLiteral("--reuid=%1").arg(c.uid),
                          QStringLiteral("--regid=%1").arg(c.gid), "--clear-groups",
                          "/usr/sbin/dovecot", "-F", "-c", d + "/dovecot.conf"});
    } else {
        processus_.start(QStringLiteral("/usr/sbin/dovecot"), {"-F", "-c", d + "/dovecot.conf"});
    }
    if (!processus_.waitForStarted(Attente)) {
        erreur_ = QStringLiteral("dovecot ne démarre pas: ") + processus_.errorString();
        return false;
    }
    QElapsedTimer montre;
    montre.start();
    // Connections are refused for a moment after the start, so a failed attempt is tried again
    // after 20 ms. A server that has already exited ends the wait at once, with its error output
    // and log.
    while (montre.elapsed() < Attente) {
        if (processus_.state() == QProcess::NotRunning) {
            erreur_ = QStringLiteral("dovecot s'est arrêté: ") +
                      QString::fromUtf8(processus_.readAllStandardError()) + journal();
            return false;
        }
        // connecterClient() reads port_, so it is set for the attempt and cleared again if that
        // fails.
        port_ = port;
        if (connecterClient())
            return true;
        port_ = 0;
        QThread::msleep(20);
    }
    erreur_ = QStringLiteral("dovecot ne répond pas: ") + journal();
    return false;
}

ServeurImap::~ServeurImap() {
    if (client_ >= 0)
        ::close(client_);
    if (processus_.state() == QProcess::NotRunning)
        return;
    // The master alone, told to stop, waits a second or more for its children; the whole
    // group told at once is gone at once, and the master still reaps every child.
    const pid_t groupe = static_cast<pid_t>(processus_.processId());
    // After setsid() the process id is also the group id, and a negative number addresses the
    // whole group. The test on zero matters: kill(0) would signal the test program's own group.
    if (groupe > 0)
        ::kill(-groupe, SIGTERM);
    if (!processus_.waitForFinished(5000) && groupe > 0) {
        ::kill(-groupe, SIGKILL);
        processus_.waitForFinished(5000);
    }
}

QString ServeurImap::certificat() const {
    return dossier_.path() + QStringLiteral("/certificat.pem");
}

// Must agree with the home and mail_location settings written by configuration().
QString ServeurImap::maildir() const {
    return dossier_.path() + QStringLiteral("/maison/") + utilisateur() +
           QStringLiteral("/Maildir");
}

QString ServeurImap::journal() const {
    QFile f(dossier_.path() + QStringLiteral("/dovecot.log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Replaces any earlier connection, checks the greeting, logs in and selects INBOX, which the later
// UID commands need. The greeting has no command tag, so "*" is passed as the one to wait for.
bool ServeurImap::connecterClient() {
    if (client_ >= 0)
        ::close(client_);
    client_ = connecter(port_);
    if (client_ < 0)
        return false;
    QByteArray recu;
    if (!lireJusqua("*", recu) || !recu.startsWith("* OK")) {
        ::close(client_);
        client_ = -1;
        return false;
    }
    etiquette_ = 0;
    const QByteArray login =
        echanger("LOGIN " + utilisateur().toUtf8() + " \"" + motDePasse().toUtf8() + "\"");
    const QByteArray select = echanger("SELECT INBOX");
    return login.contains(" OK ") && select.contains(" OK ");
}

// Reads until the line starting with `tag` (not inside a literal) has arrived.
bool ServeurImap::lireJusqua(const QByteArray &tag, QByteArray &recu) {
    recu.clear();
    // Moves past a line only once that line, and any literal it announces, has fully arrived.
    qsizetype ligne = 0; // start of the line being looked at
    QElapsedTimer montre;
    montre.start();
    char tampon[65536];
    while (montre.elapsed() < Attente) {
        qsizetype fin;
        while ((fin = recu.indexOf("\r\n", ligne)) >= 0) {
            const QByteArray l = recu.mid(ligne, fin - ligne);
            // A line ending in {n} or {n+} is followed by n raw bytes that may themselves look
            // like lines, even tagged ones.
            static const QRegularExpression litteral(QStringLiteral("\\{(\\d+)\\+?\\}$"));
            const auto m = litteral.match(QString::fromLatin1(l.right(24)));
            // The added space keeps T1 from matching a line tagged T12.
            if (l.startsWith(tag + ' '))
                return true;
            // With "* 1 FETCH (BODY[] {12}" at offset 0, fin is 22 and the next line starts at 22
            // + 2 + 12 = 36. If fewer bytes are there, ligne stays put and the line is looked at
            // again after the next read.
            const qsizetype suite = fin + 2 + (m.hasMatch() ? m.captured(1).toLongLong() : 0);
            if (suite > recu.size())
                break;
            ligne = suite;
        }
        pollfd p{client_, POLLIN, 0};
        // Waits only for the time left, so many small arrivals can't stretch the total beyond
        // Attente.
        if (::poll(&p, 1, int(Attente - montre.elapsed())) <= 0)
            return false;
        const ssize_t n = ::recv(client_, tampon, sizeof tampon, 0);
        if (n <= 0)
            return false;
        recu.append(tampon, n);
    }
    return false;
}

// Returns the whole answer, even a refusal, so callers must look for OK themselves; empty means no
// connection, a failed send or no complete answer. The {n+} form lets the literal follow without
// waiting for the server's go-ahead: "abc" is sent as {3+}, a line end, then abc.
QByteArray ServeurImap::echanger(const QByteArray &ligne, const QByteArray &litteral) {
    if (client_ < 0)
        return {};
    const QByteArray tag = "T" + QByteArray::number(++etiquette_);
    QByteArray envoi = tag + ' ' + ligne;
    if (!litteral.isNull())
        envoi += " {" + QByteArray::number(litteral.size()) + "+}\r\n" + litteral;
    QByteArray recu;
    if (!toutEcrire(client_, envoi + "\r\n") || !lireJusqua(tag, recu))
        return {};
    return recu;
}

QByteArray ServeurImap::commande(const QByteArray &ligne) {
    return echanger(ligne);
}

// A null message becomes an empty non-null one, since echanger() sends no literal for null. The
// UID comes from the APPENDUID code in the answer: "APPENDUID 17 4" gives 4.
quint32 ServeurImap::deposer(const QByteArray &message, const QStringList &drapeaux) {
    const QByteArray r = echanger("APPEND INBOX (" + drapeaux.join(u' ').toUtf8() + ")",
                                  message.isNull() ? QByteArray("") : message);
    static const QRegularExpression uid(QStringLiteral("APPENDUID \\d+ (\\d+)"));
    const auto m = uid.match(QString::fromLatin1(r));
    return m.hasMatch() ? m.captured(1).toUInt() : 0;
}

QMap<quint32, QStringList> ServeurImap::drapeaux() {
    QMap<quint32, QStringList> d;
    // NOOP first, so that changes made by other connections are reported to this one.
    echanger("NOOP");
    const QByteArray r = echanger("UID FETCH 1:* (UID FLAGS)");
    // The two lookaheads find UID and FLAGS in either order: "* 2 FETCH (UID 7 FLAGS (\Seen
    // \Recent))" gives 7 with \Seen.
    static const QRegularExpression ligne(
        QStringLiteral("\\* \\d+ FETCH \\((?=.*UID (\\d+))(?=.*FLAGS \\(([^)]*)\\)).*\\)"));
    auto it = ligne.globalMatch(QString::fromLatin1(r));
    while (it.hasNext()) {
        const auto m = it.next();
        QStringList f = m.captured(2).split(u' ', Qt::SkipEmptyParts);
        f.removeAll(QStringLiteral("\\Recent"));
        // Sorted so that comparisons don't depend on the server's order.
        f.sort();
        d.insert(m.captured(1).toUInt(), f);
    }
    return d;
}

// +FLAGS adds to the flags already set. IMAP ignores an unknown UID without an error, so true
// doesn't prove that the message exists.
bool ServeurImap::marquer(quint32 uid, const QString &drapeau) {
    return echanger("UID STORE " + QByteArray::number(uid) + " +FLAGS (" + drapeau.toUtf8() + ")")
        .contains(" OK ");
}

} // namespace album::test
