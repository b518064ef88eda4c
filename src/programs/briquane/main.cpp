// The program briquane: binds its edition, registers its windows and shows the start window, whose
// load runs the whole start-up.
#include "platform/terminer.h"
#include "shared/dossierprog.h"
#include "shared/formes.h"
#include "shared/paramedition.h"
#include "start/depart.h"
#include "start/doc_fenetres.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("briquane"));
    album::lieredition(album::Edition::Mariage);
    // Each subsystem puts its real windows in place of their placeholders.
    album::start::enregistrerDepart();
    album::enregistrerFenetresAide();

    // The start-up may end the program (a refused display, no album wanted) before the loop
    // starts; it may also hand over to another window and unload or hide the start window.
    album::fin::executer([] {
        album::preparerDossierProg();
        album::Fenetre *depart = album::formes::forme(QStringLiteral("DEPART"));
        if (!depart->estDechargee() && !depart->cacheeAuChargement())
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
