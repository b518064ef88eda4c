#pragma once
// What the window tests share: the X server the program runs on, real pointer clicks on a
// widget through it, and bounded waits for what the window system delivers.
#include "support/serveur_x.h"

#include <QApplication>
#include <QPoint>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <functional>

namespace album::test {

// The X server of this test program (set by its main).
extern ServeurX *serveurX;

// Processes events until `condition` holds; false after 10 s without it. The window system
// answers asynchronously: a click, a map or a raise is seen only when its events are read.
bool attendreQue(const std::function<bool()> &condition);

// Waits for the X server to have handled every request made so far and for the program to
// have read all the events they gave.
void synchroniser();

// A real click (XTEST) at the point `local` of `w` (its centre when null), button 1 left or
// 3 right, then synchroniser(). The event goes to whatever window the X server has there.
void cliquerX(QWidget *w, QPoint local = QPoint(), int bouton = 1);

// Asks the top-level window `w` to close as a window manager's close box does: the X server
// hands it the WM_DELETE_WINDOW message of its WM_PROTOCOLS, then synchroniser().
void fermerParGestionnaire(QWidget *w);

// Keys typed on the X server (XTEST through xdotool) into the window that has the keyboard:
// `touches` for xdotool's key command ("BackSpace", "ctrl+a", "Return"), then synchroniser().
void touches(const QStringList &touches);
// Text typed key by key on the X server, then synchroniser().
void taperX(const QString &texte);

// The X id of the program's top-level window the X server shows at the screen point `ecran`
// (the client of the window manager's frame there), 0 when it cannot be told. The pointer is
// moved there.
quint64 fenetreSous(QPoint ecran);

} // namespace album::test
