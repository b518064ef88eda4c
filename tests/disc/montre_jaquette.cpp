// Shows the jacket window for a look under a display (not a test):
//     montre_jaquette [personnes]
// The photo album "Famille" 1.02 on D: with that many persons (40 by default), each with an
// identity photo of the demonstration's or a plain colour, in a temporary program folder and
// drive map, so it touches no real album. CONFIG XP opens the real print dialog.

#include "disc/jaquette.h"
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
#include <QDir>

using namespace album;

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    // Text that is not a number gives 0 from toInt, and the window then opens on an album without
    // persons.
    const int nombre = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 40;
    test::Environnement env;
    env.installerDonnees();
    env.ajouterLecteur('D', QStringLiteral("fixe"));
    // The screen is described in pixels and again in twips at 15 per pixel, so 1280 becomes 19200;
    // both pairs must change together.
    ecran.largecran = 1280;
    ecran.hautecran = 1024;
    ecran.largtwips = 1280 * 15;
    ecran.hauttwips = 1024 * 15;
    configprog.gamma = 100;
    albumcourant.repapp = env.dossierProg();
    albumcourant.unitestock = QStringLiteral("D:");
    albumcourant.nomalbum = QStringLiteral("Famille");
    albumcourant.nombd = QStringLiteral("Famille.mdb");
    albumcourant.titrealbum = QStringLiteral("FAMILLE");
    albumcourant.numversion = QStringLiteral("1.02");
    albumcourant.datealbum = QStringLiteral("12/05/2014");
    for (const QString &d : paramedition().repalbum)
        fichiers::creerDossiers(QStringLiteral("D:\\Famille\\") + d);
    const QString base = QStringLiteral("D:\\Famille\\donnees\\Famille.mdb");
    fichiers::FileCopy(env.dossierProg() + QStringLiteral("/donnees/") + paramedition().modelebase,
                       base);
    {
        dao::Database db(base);
        // Clears whatever rows came with the copied model base, so the table holds just the
        // persons inserted below.
        db.Execute(QStringLiteral("DELETE FROM personnages"));
        const QStringList demo = QDir(env.dossierProg() + QStringLiteral("/identite"))
                                     .entryList({QStringLiteral("*.jpg")}, QDir::Files);
        // Person i is named from 1 but their photo from 0: the first row is "Personne 1" with
        // "id0", stored as D:\Famille\identite\id0.jpg. The row keeps the bare name, without
        // folder or extension.
        for (int i = 0; i < nombre; ++i) {
            const QString nom = QStringLiteral("Personne %1").arg(i + 1);
            const QString photo = QStringLiteral("id%1").arg(i);
            const QString cible = QStringLiteral("D:\\Famille\\identite\\") + photo + ".jpg";
            if (!demo.isEmpty()) {
                // The photos are reused in turn: with three of them, the fourth person (i = 3)
                // gets the first again.
                fichiers::FileCopy(env.dossierProg() + QStringLiteral("/identite/") +
                                       demo[i % demo.size()],
                                   cible);
            } else {
                Picture p = Picture::cree(60, 80, 24);
                // Steps of 47 degrees keep neighbours far apart in hue: 0, 47, 94, and at i = 8 it
                // wraps from 376 to 16.
                p.image().fill(QColor::fromHsv((i * 47) % 360, 160, 220));
                imagerie::sauve(p, fichiers::hoteEcriture(cible), imagerie::FormatJpeg, 24, 20);
            }
            // The three bound values fill personnage, prenom and photo; the first two receive the
            // same text.
            db.Execute(
                QStringLiteral("INSERT INTO personnages (personnage, nom, prenom, naissance, "
                               "deces, parents, conjoints, enfants, fratrie, photo, voix) "
                               "VALUES (?, 'Dupont', ?, 0, 0, '/', '/', '/', '/', ?, '/')"),
                {nom, nom, photo});
        }
    }
    // The windows are registered first, because the jacket is then fetched by its name.
    output::enregistrerFenetreAjust();
    disc::enregistrerFenetreJaquette();
    formes::forme(QStringLiteral("JAQUETTE"))->Show();
    return app.exec();
}
