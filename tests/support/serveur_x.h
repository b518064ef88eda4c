#pragma once
// A real X server for the window tests: Xvfb started by the test program as an ordinary
// process, 1280 x 1024 at 24 bits and 96 dpi, no TCP, on a display number it picks itself
// (-displayfd), so that test programs running side by side never share a display. The window
// system's own activation, focus and stacking then hold for the program's windows (Qt on xcb),
// and `xdotool` moves and clicks the real pointer there. A window manager (openbox, with its
// packaged settings: click to focus, title bars and borders) manages the windows as on a
// user's desktop: decorations shift their client areas, activation and stacking are its own.
//
//     album::test::ServeurX x;                 // started, display known
//     if (!x.pret()) { std::cerr << x.erreur(); return 1; }
//     qputenv("DISPLAY", x.affichage());       // ":NN", before the QApplication
//     ...
//     x.cliquer(QPoint(600, 400));             // a real press and release at screen pixels
//
// The start waits at most 20 s for each (the window manager tells it is ready by running a
// command at its start-up); both stop with the object. No gtest here.

#include <QByteArray>
#include <QPoint>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace album::test {

class ServeurX {
public:
    ServeurX();
    ~ServeurX();
    ServeurX(const ServeurX &) = delete;
    ServeurX &operator=(const ServeurX &) = delete;

    bool pret() const { return numero_ >= 0 && gestionnairePret_; }
    QString erreur() const { return erreur_; }
    QByteArray affichage() const { return ":" + QByteArray::number(numero_); }

    // Real pointer events through the XTEST extension (xdotool): a move, then a press and
    // release of `bouton` (1 left, 3 right) at screen pixels. False when xdotool failed.
    bool cliquer(QPoint ecran, int bouton = 1) const;
    bool deplacer(QPoint ecran) const;
    // xdotool with these arguments on this display; its exit status is 0 on success.
    bool xdotool(const QStringList &arguments) const;

    // The window manager's work area made `taille` from the top left corner (margins of its
    // settings at the right and the bottom): what windows may take, and the size maximized
    // windows get, as on a screen of that size. An invalid size gives the whole screen back.
    // The manager takes it in a moment: the program sees it as its screen's available area.
    bool zoneDeTravail(QSize taille);

    // The server of this test program, nullptr in one that started none.
    static ServeurX *courant();

private:
    void demarrerGestionnaire();

    QProcess processus_;
    QProcess gestionnaire_;
    QTemporaryDir dossier_; // the window manager's home and its ready mark
    bool gestionnairePret_ = false;
    int numero_ = -1;
    QString erreur_;
};

} // namespace album::test
