#include "fenetres/x.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

namespace album::test {

ServeurX *serveurX = nullptr;

bool attendreQue(const std::function<bool()> &condition) {
    return QTest::qWaitFor(condition, 10000);
}

void synchroniser() {
    // A round trip through xdotool: by its return the server has handled the requests before
    // it. The program's own round trip (QGuiApplication::sync) then reads every event the
    // server sent before its answer, and delivers them.
    if (serveurX)
        serveurX->xdotool({QStringLiteral("getmouselocation")});
    QGuiApplication::sync();
}

void cliquerX(QWidget *w, QPoint local, int bouton) {
    if (local.isNull())
        local = w->rect().center();
    QApplication::processEvents();
    if (serveurX)
        serveurX->cliquer(w->mapToGlobal(local), bouton);
    synchroniser();
}

quint64 fenetreSous(QPoint ecran) {
    if (!serveurX)
        return 0;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(serveurX->affichage()));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QString::number(ecran.x()), QString::number(ecran.y()),
             QStringLiteral("getmouselocation"), QStringLiteral("--shell")});
    if (!p.waitForFinished(10000))
        return 0;
    const QString sortie = QString::fromLatin1(p.readAllStandardOutput());
    const auto m = QRegularExpression(QStringLiteral("WINDOW=(\\d+)")).match(sortie);
    return m.hasMatch() ? m.captured(1).toULongLong() : 0;
}

} // namespace album::test
