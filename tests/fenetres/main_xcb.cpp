// The window tests run on a real X server of their own (Xvfb on a free display) with Qt's xcb
// platform, whatever QT_QPA_PLATFORM the rest of the suite runs with: activation, focus and
// stacking are then the window system's, and the pointer is moved and clicked through XTEST.
// An X server that cannot start fails the program loudly; listing the tests needs no display.
#include "fenetres/x.h"
#include "support/script.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstring>
#include <iostream>

int main(int argc, char **argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    album::test::ServeurX serveur;
    if (!serveur.pret()) {
        std::cerr << "ÉCHEC: pas de serveur X pour les tests de fenêtres: "
                  << serveur.erreur().toStdString() << std::endl;
        return 1;
    }
    qputenv("DISPLAY", serveur.affichage());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("WAYLAND_DISPLAY");
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::cerr << "ÉCHEC: Qt ne tourne pas sur xcb" << std::endl;
        return 1;
    }
    album::test::serveurX = &serveur;
    album::test::installer();
    const int r = RUN_ALL_TESTS();
    album::test::serveurX = nullptr;
    return r;
}
