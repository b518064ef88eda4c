#pragma once
// A real X server for the window tests: Xvfb started by the test program as an ordinary
// process, 1280 x 1024 at 24 bits and 96 dpi, no TCP, on a display number it picks itself
// (-displayfd), so that test programs running side by side never share a display. The window
// system's own activation, focus and stacking then hold for the program's windows (Qt on xcb),
// and `xdotool` moves and clicks the real pointer there.
//
//     album::test::ServeurX x;                 // started, display known
//     if (!x.pret()) { std::cerr << x.erreur(); return 1; }
//     qputenv("DISPLAY", x.affichage());       // ":NN", before the QApplication
//     ...
//     x.cliquer(QPoint(600, 400));             // a real press and release at screen pixels
//
// The start waits at most 20 s; the server stops with the object. No gtest here.

#include <QByteArray>
#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace album::test {

class ServeurX {
public:
    ServeurX();
    ~ServeurX();
    ServeurX(const ServeurX &) = delete;
    ServeurX &operator=(const ServeurX &) = delete;

    bool pret() const { return numero_ >= 0; }
    QString erreur() const { return erreur_; }
    QByteArray affichage() const { return ":" + QByteArray::number(numero_); }

    // Real pointer events through the XTEST extension (xdotool): a move, then a press and
    // release of `bouton` (1 left, 3 right) at screen pixels. False when xdotool failed.
    bool cliquer(QPoint ecran, int bouton = 1) const;
    bool deplacer(QPoint ecran) const;
    // xdotool with these arguments on this display; its exit status is 0 on success.
    bool xdotool(const QStringList &arguments) const;

private:
    QProcess processus_;
    int numero_ = -1;
    QString erreur_;
};

} // namespace album::test
