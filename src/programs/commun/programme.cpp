#include "programs/commun/programme.h"

#include "comments/texte.h"
#include "disc/gravure.h"
#include "entry/champs.h"
#include "entry/saisie.h"
#include "output/envoi.h"
#include "output/imprim.h"
#include "persons/person.h"
#include "platform/base/systeme.h"
#include "platform/dialogues/terminer.h"
#include "platform/numeriseur/numeriseur.h"
#include "scanner/scanner.h"
#include "shared/dossierprog.h"
#include "shared/formes.h"
#include "start/depart.h"
#include "start/doc_fenetres.h"
#include "structure/struct.h"
#include "structure/transfert.h"
#include "viewer/chargement.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>

namespace album::programme {

namespace {

// ALBUMKIT_MESURE_DEMARRAGE set (the start-up benchmark): once the start window has painted,
// the line "menu peint" goes to stdout and the program ends as the menu's QUITTER ends it.
class FinApresPeinture : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override {
        // Queued: the rest of the window (its menu) paints in the same pass, before this runs.
        if (evenement->type() == QEvent::Paint && !vu_) {
            vu_ = true;
            QMetaObject::invokeMethod(this, fin::garde([] {
                                          std::puts("menu peint");
                                          std::fflush(stdout);
                                          terminer();
                                      }),
                                      Qt::QueuedConnection);
        }
        return QObject::eventFilter(objet, evenement);
    }

private:
    bool vu_ = false;
};

} // namespace

void enregistrerFenetres() {
    start::enregistrerDepart();
    enregistrerFenetresAide();
    structure::enregistrerFenetresStructure();
    structure::enregistrerFenetreTransfert();
    entry::enregistrerFenetresSaisie();
    entry::enregistrerFenetreChamps();
    scanner::enregistrerFenetreScanner();
    viewer::enregistrerFenetresVisionneuse();
    comments::enregistrerFenetresCommentaires();
    persons::enregistrerFenetresPersonnes();
    output::enregistrerFenetresImpression();
    disc::enregistrerFenetresDisque();
    output::enregistrerFenetreEnvoi();
}

int lancer(int argc, char **argv, Edition edition, const char *nom, void (*fenetresEdition)()) {
    systeme::ignorerSigpipe();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(nom));
    lieredition(edition);
    enregistrerFenetres();
    if (fenetresEdition)
        fenetresEdition();

    // The start-up may end the program (a refused display, no album wanted) before the loop
    // starts; it may also hand over to another window and unload or hide the start window.
    fin::executer([] {
        preparerDossierProg();
        numeriseur::fixerDossier(repapp()); // the scanner chosen last is kept there
        Fenetre *depart = formes::forme(QStringLiteral("DEPART"));
        if (!depart->estDechargee() && !depart->cacheeAuChargement()) {
            if (!qEnvironmentVariableIsEmpty("ALBUMKIT_MESURE_DEMARRAGE"))
                depart->installEventFilter(new FinApresPeinture(depart));
            depart->Show();
        }
    });
    int code = 0;
    if (!fin::termine()) {
        // The smoke test ends the program the way the menu's QUITTER does.
        if (app.arguments().contains(QStringLiteral("--smoke-test")))
            QTimer::singleShot(200, &app, fin::garde([] { terminer(); }));
        code = app.exec();
    }
    formes::toutDecharger();
    return code;
}

} // namespace album::programme
