// Shows the burn windows for a look under a display (not a test):
//     montre_gravure [gravure|panneau]
// gravure: the album-disc window on the album "Famille" 1.02, two scripted burners (a DVD
// writer and a CD writer), in the state of choice; panneau: the viewer-side comment window on
// the album disc in E: with its burn panel open. It works in a temporary program folder and
// drive map with the burning layer's scripted burners, so it touches no real album or drive.

#include "comments/textphot.h"
#include "disc/gravure.h"
#include "disc/panneau.h"
#include "platform/dao/dao.h"
#include "platform/fichiers/fichiers.h"
#include "platform/graveur/graveur_simule.h"
#include "shared/albumcourant.h"
#include "shared/authenticite.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/paramedition.h"
#include "shared/travail.h"
#include "support/environnement.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRadioButton>

using namespace album;

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("gravure");
    test::Environnement env;
    env.installerDonnees();
    ecran.largtwips = 1280 * 15;
    ecran.hauttwips = 1024 * 15;
    travail.derlecteur = 'C';
    configprog.gamma = 180;
    albumcourant.repapp = env.dossierProg();
    albumcourant.nomalbum = QStringLiteral("Famille");
    albumcourant.numversion = QStringLiteral("1.02");
    albumcourant.nombd = QStringLiteral("Famille.mdb");

    auto dvd = std::make_shared<graveur::LecteurSimule>();
    dvd->nomAffiche = graveur::nomGraveur("/dev/sr0", 'F', "HL-DT-ST", "DVDRAM GH24NSD1", "LG00");
    auto cd = std::make_shared<graveur::LecteurSimule>();
    cd->nomAffiche = graveur::nomGraveur("/dev/sr1", 'G', "PLEXTOR", "CD-R PX-W4824A", "1.07");
    cd->typeDisque = 2;
    cd->vitesseMaxi = 48 * 176;
    cd->vitesses = {706, 1411, 2822, 4234, 5645, 7056, 8467};
    graveur::Graveur::fabriqueLecteurs = [=] { return graveur::Lecteurs{dvd, cd}; };
    disc::enregistrerFenetresDisque();

    if (mode == QLatin1String("panneau")) {
        const QString disque = env.ajouterLecteur('E', QStringLiteral("cdrom"));
        QDir().mkpath(disque + QStringLiteral("/Famille/photos/classe01"));
        albumcourant.lecteur = QStringLiteral("E");
        albumcourant.chembd = env.dossierProg() + QStringLiteral("/Famille.mdb");
        QFile::copy(env.dossierProg() + QStringLiteral("/donnees/") + paramedition().modelebase,
                    albumcourant.chembd);
        QFile::setPermissions(albumcourant.chembd,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        env.ecrire(env.dossierProg() + QStringLiteral("/Famille/classe01/img001.rtf"),
                   "{\\rtf1 Belle photo}");
        comments::enregistrerFenetreTextphot();
        auto *t = formes::de<comments::Textphot>(paramedition().fenetrecomvisu);
        t->Show();
        t->O_disque->click();
        if (disc::PanneauGravure *p = disc::panneau(*t))
            p->B_grav_Click();
    } else {
        albumcourant.unitestock = QStringLiteral("C:");
        albumcourant.lecteur = QStringLiteral("C");
        fichiers::creerDossiers(QStringLiteral("C:\\classbv"));
        fichiers::ecrireLignes(QStringLiteral("C:\\classbv\\apphotos.txt"),
                               {"Famille", "Famille.mdb", "1.02", "Notre famille", "01/01/2026",
                                authenticite::ligne()});
        formes::forme(QStringLiteral("GRAVURE"))->Show();
    }
    const int code = app.exec();
    formes::toutDecharger();
    return code;
}
