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

namespace {

// The client window a window manager's frame `w` holds: the window of its tree (itself
// first) that carries WM_STATE, the property the manager sets on the windows it manages.
xcb_window_t client(xcb_connection_t *c, xcb_window_t w, xcb_atom_t etat, int profondeur = 0) {
    xcb_get_property_reply_t *p = xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, etat, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr);
    const bool gere = p && p->type != XCB_ATOM_NONE;
    free(p);
    if (gere)
        return w;
    if (profondeur > 4)
        return XCB_WINDOW_NONE;
    xcb_query_tree_reply_t *t = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
    if (!t)
        return XCB_WINDOW_NONE;
    xcb_window_t trouve = XCB_WINDOW_NONE;
    const xcb_window_t *enfants = xcb_query_tree_children(t);
    for (int i = xcb_query_tree_children_length(t) - 1; i >= 0 && !trouve; --i)
        trouve = client(c, enfants[i], etat, profondeur + 1);
    free(t);
    return trouve;
}

} // namespace

quint64 fenetreSous(QPoint ecran) {
    if (!serveurX || !serveurX->deplacer(ecran))
        return 0;
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return 0;
    xcb_connection_t *c = x11->connection();
    const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // The top-level window under the pointer is the manager's frame; the program's window is
    // the client it holds.
    xcb_query_pointer_reply_t *r =
        xcb_query_pointer_reply(c, xcb_query_pointer(c, racine), nullptr);
    if (!r)
        return 0;
    const xcb_window_t dessus = r->child;
    free(r);
    if (dessus == XCB_WINDOW_NONE)
        return 0;
    return client(c, dessus, atome(c, "WM_STATE"));
}

} // namespace album::test
