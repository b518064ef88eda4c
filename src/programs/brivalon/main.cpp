// The program brivalon: binds its edition and shows the start window.
#include "platform/terminer.h"
#include "shared/formes.h"
#include "shared/paramedition.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brivalon"));
    album::lieredition(album::Edition::Photo);

    // DEPART's load runs the whole start-up; it may end the program before the loop starts.
    album::fin::executer([] {
        album::Fenetre *depart = album::formes::forme(QStringLiteral("DEPART"));
        if (album::formes::estProvisoire(depart))
            depart->setCaption(QStringLiteral("Album Photos"));
        if (!depart->cacheeAuChargement())
            depart->Show();
    });
    int code = 0;
    if (!album::fin::termine()) {
        // The smoke test ends the program the way the menu's QUITTER does.
        if (app.arguments().contains(QStringLiteral("--smoke-test")))
            QTimer::singleShot(200, &app, album::fin::garde([] { album::terminer(); }));
        code = app.exec();
    }
    album::formes::toutDecharger();
    return code;
}
