// Shows the audio frame alone, in one of its states, for a look under a display:
//     montre_cadreaudio repos|wav|mp3|enreg
// It works in a temporary program folder and drive map, with the test sound devices (null
// output, a 440 Hz tone as input), so it touches no real album and needs no sound card.

#include "comments/cadreaudio.h"
#include "comments/fichcom.h"
#include "platform/dialogues/fenetre.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/paramedition.h"
#include "support/environnement.h"
#include "support/sonessai.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTimer>

#include <sndfile.h>

using namespace album;

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const QString etat = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("repos");
    test::Environnement env;
    lieredition(Edition::Photo);
    env.ajouterLecteur('D');
    albumcourant.unitestock = QStringLiteral("D:");
    albumcourant.nomalbum = QStringLiteral("vacances");
    albumcourant.repapp = env.dossierProg();
    configprog.sauvegarde = QStringLiteral("non");
    const QString stock = env.dossierLecteur('D') + QStringLiteral("/vacances/audio/CLASSEUR");
    QDir().mkpath(stock);
    test::configurerSon(env.maison(), test::tonalite(440, 600.0));
    test::ecrireTonaliteWav(stock + QStringLiteral("/img001.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                            1, 22050, 440, 600.0);
    QFile::copy(test::fixture(QStringLiteral("son/tonalite.mp3")),
                stock + QStringLiteral("/img002.mp3"));

    QWidget fenetre;
    fenetre.setWindowTitle(QStringLiteral("F_audio - ") + etat);
    Fenetre::placer(&fenetre, 0, 0, 5700, 3000);
    auto *titre = new QLabel(QStringLiteral("État : ") + etat, &fenetre);
    Fenetre::placer(titre, 300, 60, 5100, 300);
    auto *c = new comments::CadreAudio(&fenetre);
    c->setTitle(QStringLiteral("Enregistrement audio"));
    Fenetre::placer(c, 300, 450, 5100, 2100);
    const QString dossier = comments::dossiercom(comments::Genre::Audio, "CLASSEUR");
    if (etat == QLatin1String("wav")) {
        c->autoraudio(false, false, true, false, 5100, 3900, true, 1110);
        c->ecoutwav(dossier + QStringLiteral("\\img001.wav"));
    } else if (etat == QLatin1String("mp3")) {
        c->autmp3(false, false, true, false, 5100, 3900, true, 1110, false, true, true);
        c->ecoutmp3(dossier + QStringLiteral("\\img002.mp3"));
    } else if (etat == QLatin1String("enreg")) {
        c->autoraudio(false, true, false, false, 5100, 5100, false, 660);
        c->debutenreg();
    } else {
        c->autoraudio(true, true, true, true, 5100, 5100, false, 1110);
    }
    fenetre.move(40, 40);
    fenetre.show();
    return app.exec();
}
