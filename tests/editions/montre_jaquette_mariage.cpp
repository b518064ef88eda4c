// Shows the wedding jacket window for a look under a display (not a test):
//     montre_jaquette_mariage [photos]
// The wedding album "Famille" on D: with that many photos (20 by default), their thumbnails in
// plain colours, in a temporary program folder and drive map, so it touches no real album.

#include "editions/wedding/mariage.h"
#include "output/ajust.h"
#include "platform/dao/dao.h"
#include "platform/fichiers/fichiers.h"
#include "platform/imagerie/imagerie.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/paramedition.h"
#include "support/environnement.h"

#include <QApplication>

using namespace album;

// Builds a small wedding album in the temporary environment, then opens the jacket window on it
// and runs until that window is closed. The global settings, normally filled by the program, are
// set by hand first, because the folders, the database and the window depend on them. The database
// and the thumbnails are written in one loop and share the same names. The windows are registered
// before one is asked for by name.
int main(int argc, char **argv) {
    QApplication app(argc, argv);
    // An argument that is not a number gives 0, and the album is then empty.
    const int nombre = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20;
    lieredition(Edition::Mariage);
    test::Environnement env;
    env.installerDonnees();
    env.ajouterLecteur('D', QStringLiteral("fixe"));
    ecran.largecran = 1280;
    ecran.hautecran = 1024;
    // Twips are counted at 15 to the pixel, so these two must follow the pixel sizes above.
    ecran.largtwips = 1280 * 15;
    ecran.hauttwips = 1024 * 15;
    configprog.gamma = 100;
    albumcourant.repapp = env.dossierProg();
    albumcourant.unitestock = QStringLiteral("D:");
    albumcourant.nomalbum = QStringLiteral("Famille");
    albumcourant.nombd = QStringLiteral("Famille.mdb");
    albumcourant.titrealbum = QStringLiteral("Lulu et Jojo Tartempion");
    albumcourant.datemariage = QStringLiteral("12/06/2010");
    albumcourant.lieumariage = QStringLiteral("Paris");
    albumcourant.numversion = QStringLiteral("1");
    for (const QString &d : paramedition().repalbum)
        fichiers::creerDossiers(QStringLiteral("D:\\Famille\\") + d);
    fichiers::creerDossiers(QStringLiteral("D:\\Famille\\miniatur\\classe01"));
    const QString base = QStringLiteral("D:\\Famille\\donnees\\Famille.mdb");
    fichiers::FileCopy(env.dossierProg() + QStringLiteral("/donnees/") + paramedition().modelebase,
                       base);
    {
        dao::Database db(base);
        // The copied model may hold rows of its own; removing them leaves exactly the photos
        // inserted below.
        db.Execute(QStringLiteral("DELETE FROM photos"));
        for (int i = 0; i < nombre; ++i) {
            // Padded to three digits: number 7 gives "photo007".
            const QString f = QStringLiteral("photo%1").arg(i, 3, 10, QChar('0'));
            db.Execute(QStringLiteral("INSERT INTO photos (repertoire, fichier) VALUES "
                                      "('classe01', ?)"),
                       {f});
            // Every third picture, starting with the first, is an upright 90 x 120; the others are
            // 160 x 120.
            Picture p = Picture::cree(i % 3 ? 160 : 90, 120, 24);
            // Steps of 47 degrees keep neighbours apart in colour: 0, 47, 94, and at the eighth
            // step 376, which wraps to 16.
            p.image().fill(QColor::fromHsv((i * 47) % 360, 120, 230));
            imagerie::sauve(p,
                            fichiers::hoteEcriture(QStringLiteral("D:\\Famille\\miniatur\\"
                                                                  "classe01\\") +
                                                   f + QStringLiteral(".bmp")),
                            imagerie::FormatBmp, 24, 0);
        }
    }
    output::enregistrerFenetreAjust();
    mariage::enregistrerFenetres();
    formes::forme(QStringLiteral("JAQUETTE"))->Show();
    return app.exec();
}
