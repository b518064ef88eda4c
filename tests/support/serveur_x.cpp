#include "support/serveur_x.h"

#include <QProcessEnvironment>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace album::test {

namespace {

constexpr int Attente = 20000; // ms, the longest wait for the server to start

// Reads the display number Xvfb writes on `fd` followed by a newline, waiting at most
// `Attente`; -1 when none came.
int lireNumero(int fd) {
    QByteArray lu;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        const int r = ::poll(&p, 1, Attente);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return -1;
        char c = 0;
        const ssize_t n = ::read(fd, &c, 1);
        if (n <= 0)
            return -1;
        if (c == '\n')
            break;
        lu += c;
    }
    bool ok = false;
    const int numero = lu.trimmed().toInt(&ok);
    return ok ? numero : -1;
}

} // namespace

ServeurX::ServeurX() {
    int tube[2];
    if (::pipe(tube) != 0) {
        erreur_ = QStringLiteral("pipe impossible");
        return;
    }
    // The write end stays open across exec for Xvfb; the read end is ours only.
    ::fcntl(tube[0], F_SETFD, FD_CLOEXEC);
    processus_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processus_.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QString::number(tube[1]),
                      QStringLiteral("-screen"), QStringLiteral("0"),
                      QStringLiteral("1280x1024x24"), QStringLiteral("-dpi"), QStringLiteral("96"),
                      QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                      QStringLiteral("-noreset")});
    ::close(tube[1]);
    if (!processus_.waitForStarted(Attente)) {
        erreur_ = QStringLiteral("Xvfb ne démarre pas (paquet xvfb absent ?): ") +
                  processus_.errorString();
        ::close(tube[0]);
        return;
    }
    numero_ = lireNumero(tube[0]);
    ::close(tube[0]);
    if (numero_ < 0)
        erreur_ = QStringLiteral("Xvfb n'a pas donné de numéro d'affichage");
}

ServeurX::~ServeurX() {
    if (processus_.state() != QProcess::NotRunning) {
        processus_.terminate();
        if (!processus_.waitForFinished(Attente))
            processus_.kill();
        processus_.waitForFinished(Attente);
    }
}

bool ServeurX::xdotool(const QStringList &arguments) const {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(affichage()));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel); // its answers are not needed
    p.start(QStringLiteral("xdotool"), arguments);
    if (!p.waitForFinished(Attente))
        return false;
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool ServeurX::deplacer(QPoint ecran) const {
    return xdotool(
        {QStringLiteral("mousemove"), QString::number(ecran.x()), QString::number(ecran.y())});
}

bool ServeurX::cliquer(QPoint ecran, int bouton) const {
    return xdotool({QStringLiteral("mousemove"), QString::number(ecran.x()),
                    QString::number(ecran.y()), QStringLiteral("click"), QString::number(bouton)});
}

} // namespace album::test
