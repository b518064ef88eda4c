#include "fenetres/x.h"

#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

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

void touches(const QStringList &touches) {
    ASSERT_TRUE(serveurX->xdotool(
        QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers")} + touches));
    synchroniser();
}

void taperX(const QString &texte) {
    ASSERT_TRUE(serveurX->xdotool(
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), texte}));
    synchroniser();
}

namespace {

xcb_atom_t atome(xcb_connection_t *c, const char *nom) {
    xcb_intern_atom_reply_t *r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(nom)), nom), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return a;
}

} // namespace

void fermerParGestionnaire(QWidget *w) {
    QApplication::processEvents();
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !w->window()->windowHandle())
        return;
    xcb_connection_t *c = x11->connection();
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = xcb_window_t(w->window()->winId());
    m.type = atome(c, "WM_PROTOCOLS");
    m.data.data32[0] = atome(c, "WM_DELETE_WINDOW");
    m.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, m.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&m));
    xcb_flush(c);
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
