#include "support/serveur_x.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace album::test {

namespace {

constexpr int Attente = 20000; // ms, the longest wait for the server to start
constexpr QSize TailleEcran(1280, 1024);

ServeurX *serveurCourant = nullptr;

// openbox's settings as its package installs them, with margins of `marges` pixels at the
// right and the bottom of the screen.
QByteArray reglagesOpenbox(QSize marges) {
    QByteArray r;
    if (QFile f(QStringLiteral("/etc/xdg/openbox/rc.xml")); f.open(QIODevice::ReadOnly))
        r = f.readAll();
    const QByteArray m = QStringLiteral("<margins><top>0</top><bottom>%1</bottom><left>0</left>"
                                        "<right>%2</right></margins>")
                             .arg(marges.height())
                             .arg(marges.width())
                             .toLatin1();
    const qsizetype debut = r.indexOf("<margins>");
    const qsizetype fin = r.indexOf("</margins>");
    if (debut >= 0 && fin > debut)
        return r.replace(debut, fin + qsizetype(qstrlen("</margins>")) - debut, m);
    const qsizetype racine = r.indexOf("</openbox_config>");
    if (racine < 0) // no packaged settings: the manager's defaults and the margins
        return "<?xml version=\"1.0\"?>\n<openbox_config "
               "xmlns=\"http://openbox.org/3.4/rc\">" +
               m + "</openbox_config>\n";
    return r.insert(racine, m);
}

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
    if (numero_ < 0) {
        erreur_ = QStringLiteral("Xvfb n'a pas donné de numéro d'affichage");
        return;
    }
    demarrerGestionnaire();
    if (pret())
        serveurCourant = this;
}

ServeurX *ServeurX::courant() {
    return serveurCourant;
}

bool ServeurX::zoneDeTravail(QSize taille) {
    const QSize marges =
        taille.isValid() ? (TailleEcran - taille).expandedTo(QSize(0, 0)) : QSize(0, 0);
    QFile f(dossier_.filePath(QStringLiteral("rc.xml")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(reglagesOpenbox(marges)) < 0 || !f.flush())
        return false;
    f.close();
    // `--reconfigure` asks the running manager of this display to read its settings again.
    QProcess p;
    QProcessEnvironment env = gestionnaire_.processEnvironment();
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral("openbox"), {QStringLiteral("--reconfigure")});
    return p.waitForFinished(Attente) && p.exitStatus() == QProcess::NormalExit &&
           p.exitCode() == 0;
}

// openbox with the settings its package installs (never the user's own), a home of its own
// for what it writes, and no session manager; it runs `--startup` once it manages the screen,
// which is when the windows may come.
void ServeurX::demarrerGestionnaire() {
    if (!dossier_.isValid()) {
        erreur_ = QStringLiteral("dossier temporaire impossible pour le gestionnaire de fenêtres");
        return;
    }
    const QString marque = dossier_.filePath(QStringLiteral("pret"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(affichage()));
    env.insert(QStringLiteral("HOME"), dossier_.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dossier_.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), dossier_.filePath(QStringLiteral("cache")));
    gestionnaire_.setProcessEnvironment(env);
    // Its notes (a menu file it does not find) go to a file, read back only when it fails.
    const QString journal = dossier_.filePath(QStringLiteral("journal"));
    gestionnaire_.setStandardOutputFile(journal);
    gestionnaire_.setStandardErrorFile(journal, QIODevice::Append);
    // Settings of its own, which zoneDeTravail rewrites.
    const QString reglages = dossier_.filePath(QStringLiteral("rc.xml"));
    if (QFile f(reglages);
        !f.open(QIODevice::WriteOnly) || f.write(reglagesOpenbox(QSize(0, 0))) < 0) {
        erreur_ = QStringLiteral("réglages du gestionnaire de fenêtres impossibles à écrire");
        return;
    }
    const QStringList arguments = {QStringLiteral("--sm-disable"), QStringLiteral("--config-file"),
                                   reglages, QStringLiteral("--startup"),
                                   QStringLiteral("touch \"%1\"").arg(marque)};
    gestionnaire_.start(QStringLiteral("openbox"), arguments);
    if (!gestionnaire_.waitForStarted(Attente)) {
        erreur_ = QStringLiteral("openbox ne démarre pas (paquet openbox absent ?): ") +
                  gestionnaire_.errorString();
        return;
    }
    const QDeadlineTimer fin(Attente);
    while (!QFileInfo::exists(marque)) {
        // The wait is also the watch on openbox ending early.
        if (fin.hasExpired() || gestionnaire_.state() == QProcess::NotRunning ||
            gestionnaire_.waitForFinished(20)) {
            erreur_ = QStringLiteral("openbox ne gère pas l'affichage");
            if (QFile f(journal); f.open(QIODevice::ReadOnly))
                erreur_ += QStringLiteral(": ") + QString::fromLocal8Bit(f.readAll());
            return;
        }
    }
    gestionnairePret_ = true;
}

ServeurX::~ServeurX() {
    if (serveurCourant == this)
        serveurCourant = nullptr;
    if (gestionnaire_.state() != QProcess::NotRunning) {
        gestionnaire_.terminate();
        if (!gestionnaire_.waitForFinished(Attente))
            gestionnaire_.kill();
        gestionnaire_.waitForFinished(Attente);
    }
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
