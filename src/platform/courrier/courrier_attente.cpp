/*
 * Keeps the Qt windows alive while a mail exchange blocks, and lets the user stop it. A wait is
 * cut into slices, by poll() on a socket or by a future for work on a thread of its own; between
 * two slices Echange::vivre runs the pending events under a filter that drops input meant for
 * other windows. The stop flag, nesting depth, clock and waiting window are shared by nested
 * exchanges: the outermost Echange starts the flag and clock afresh and removes the window at its
 * end. The flag is atomic because worker threads read it.
 */
#include "platform/courrier/courrier_attente.h"

#include "platform/courrier/courrier.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <future>
#include <poll.h>
#include <system_error>

namespace album::courrier {

namespace interne {

namespace {

constexpr int Tranche = 25;       // ms of one slice of a wait
constexpr int AvantFenetre = 400; // ms of waiting before the waiting window shows

std::atomic<bool> arret{false};
int profondeur = 0;
QElapsedTimer depuis;
QPointer<QWidget> fenetre;
QPointer<QLabel> libelle;

// Qt hands a key or a click to the native QWindow before the widget, so both kinds of object are
// recognised. Until the waiting window shows, nothing belongs to it and the filtered input is
// dropped everywhere.
bool dansLaFenetre(QObject *objet) {
    if (!fenetre)
        return false;
    if (auto *w = qobject_cast<QWidget *>(objet))
        return w->window() == fenetre;
    if (auto *f = qobject_cast<QWindow *>(objet))
        return f == fenetre->windowHandle();
    return false;
}

// Drops the user's input to every window but the waiting one while events run inside a wait.
class Filtre : public QObject {
protected:
    bool eventFilter(QObject *objet, QEvent *e) override {
        switch (e->type()) {
        case QEvent::KeyPress:
            if (dansLaFenetre(objet) && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
                arret = true;
                return true;
            }
            // Other keys follow the rule below: kept for the waiting window, where they can work
            // its button, dropped elsewhere.
            [[fallthrough]];
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return !dansLaFenetre(objet);
        case QEvent::Close:
            // The user closing the waiting window stops the exchange; closing another waits
            // for its end. The program's own closings go through.
            if (!e->spontaneous())
                return false;
            if (dansLaFenetre(objet))
                arret = true;
            // The window stays until the outermost Echange deletes it, once the exchange has
            // unwound.
            e->ignore();
            return true;
        default:
            return false;
        }
    }
};

QString texteAttente() {
    return QStringLiteral("Échange avec le serveur de courrier en cours depuis %1 s.\n"
                          "Veuillez patienter, ou arrêter l'échange.")
        .arg(depuis.elapsed() / 1000);
}

void montrerFenetre() {
    auto *w = new QWidget(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint);
    w->setObjectName(QStringLiteral("AttenteCourrier"));
    w->setWindowTitle(QStringLiteral("COURRIER"));
    w->setAccessibleName(QStringLiteral("COURRIER"));
    auto *l = new QLabel(texteAttente(), w);
    l->setObjectName(QStringLiteral("E_attente"));
    auto *b = new QPushButton(QStringLiteral("Arrêter"), w);
    b->setObjectName(QStringLiteral("B_arreter"));
    QObject::connect(b, &QPushButton::clicked, [] { arret = true; });
    auto *v = new QVBoxLayout(w);
    v->addWidget(l);
    v->addWidget(b, 0, Qt::AlignHCenter);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    w->raise();
    fenetre = w;
    libelle = l;
}

bool filEnCours() {
    return QCoreApplication::instance() &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace

Echange::Echange() {
    if (profondeur++ > 0)
        return;
    // A stop left over from before must not end a new exchange at its first check.
    arret = false;
    depuis.start();
}

Echange::~Echange() {
    if (--profondeur > 0)
        return;
    delete fenetre.data();
    arret = false;
}

bool Echange::arrete() {
    return arret;
}

bool Echange::vivre() {
    // Events run only on the application's own thread; elsewhere just the flag is told.
    if (!filEnCours())
        return !arret;
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        if (!fenetre && depuis.elapsed() >= AvantFenetre)
            montrerFenetre();
        else if (libelle)
            libelle->setText(texteAttente());
    }
    // The filter is installed for these events alone, so input is handled normally outside a wait.
    // The bound is 25 / 2, so 12 ms.
    Filtre filtre;
    QCoreApplication::instance()->installEventFilter(&filtre);
    QCoreApplication::processEvents(QEventLoop::AllEvents, Tranche / 2);
    QCoreApplication::instance()->removeEventFilter(&filtre);
    return !arret;
}

Attendu attendreSocket(int prise, short evenement, qint64 ms) {
    Echange echange;
    // Bytes flowing fast never make a wait long: the windows still live every 100 ms.
    static QElapsedTimer dernier;
    if (!dernier.isValid() || dernier.elapsed() >= 100) {
        dernier.start();
        if (!echange.vivre())
            return Attendu::Arrete;
    }
    QElapsedTimer montre;
    montre.start();
    while (true) {
        const qint64 reste = ms - montre.elapsed();
        pollfd p{prise, evenement, 0};
        // The last slice shrinks to what is left: with 10 ms to go, poll() waits 10 and not 25. A
        // negative rest becomes 0, since poll() takes a negative timeout as no limit. An
        // interrupted call (EINTR) counts as an empty slice.
        const int n = ::poll(&p, 1, static_cast<int>(std::clamp<qint64>(reste, 0, Tranche)));
        if (n > 0 || (n < 0 && errno != EINTR))
            return Attendu::Pret; // an error on the socket is told by the next send or receive
        if (!echange.vivre())
            return Attendu::Arrete;
        if (montre.elapsed() >= ms)
            return Attendu::Delai;
    }
}

void enFond(const std::function<void()> &f) {
    Echange echange;
    std::future<void> travail;
    try {
        travail = std::async(std::launch::async, f);
    } catch (const std::system_error &) {
        f();
        return;
    }
    // A stop does not leave this loop: `f` may use the caller's variables, so it must have ended
    // before the return.
    while (travail.wait_for(std::chrono::milliseconds(Tranche)) != std::future_status::ready)
        echange.vivre();
    // Passes on an exception thrown by `f`.
    travail.get();
}

} // namespace interne

void arreterEchange() {
    interne::arret = true;
}

QWidget *fenetreAttente() {
    return interne::fenetre;
}

} // namespace album::courrier
