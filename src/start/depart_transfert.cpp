// Moving the backup on C: onto the second storage unit now in place: the album's files are
// copied to the unit and deleted from C:, the database is copied and kept on C:, and the album
// marker is put on the unit.
#include "start/depart.h"

#include "start/interne.h"
#include "start/marqueur.h"

#include "platform/dialogues.h"
#include "platform/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/basealbum.h"
#include "shared/paramedition.h"

namespace album::start {

namespace {

const QString CR = QStringLiteral("\r");

// Copies every file of `source` into `cible` under the same name, deleting each from C: once
// its copy succeeded. The first failure passes on: the files already moved stay moved, the
// others stay on C:.
void deplacerfichiers(Depart &d, const QString &source, const QString &cible) {
    for (const QString &nom : d.listerFichiers(source)) {
        fichiers::FileCopy(fichiers::joindre(source, nom), fichiers::joindre(cible, nom));
        fichiers::Kill(fichiers::joindre(source, nom));
    }
}

bool confirmer() {
    const QStringList lignes = {
        QStringLiteral(
            "La sauvegarde c: va etre copiée sur la deuxième unité de stockage puis effacée."),
        QStringLiteral("à l'exception de la base de données."),
        QStringLiteral("L'unité de stockage en place doit donc etre la deuxième."),
        QStringLiteral("Continuer ?"),
    };
    return MsgBox(lignes.join(CR), vbYesNo + vbQuestion, QStringLiteral("SAUVEGARDE")) == vbYes;
}

} // namespace

void Depart::transferer() {
    pointeurSablier();
    if (!confirmer()) {
        pointeurNormal();
        return;
    }
    const QString c = QStringLiteral("C:\\") + albumcourant.nomalbum;
    const QString unite = albumcourant.unitestock + QLatin1Char('\\') + albumcourant.nomalbum;
    for (const char *dossier : {"photos", "miniatur", "texte", "audio"}) {
        const QString d = QLatin1String(dossier);
        for (const QString &classeur : listerDossiers(c + QLatin1Char('\\') + d)) {
            const QString nom = classeur.right(8);
            deplacerfichiers(*this, classeur, unite + QLatin1Char('\\') + d + '\\' + nom);
        }
    }
    for (const char *dossier : {"identite", "voix", "accueil"})
        deplacerfichiers(*this, c + QLatin1Char('\\') + QLatin1String(dossier),
                         unite + QLatin1Char('\\') + QLatin1String(dossier));

    // The copy replaces the unit's database: no connection may stay open on either file.
    const QString base = basealbum::cheminMiroir(albumcourant.nomalbum, albumcourant.nombd);
    const QString cible =
        basealbum::cheminBase(albumcourant.unitestock, albumcourant.nomalbum, albumcourant.nombd);
    D_photos.Close();
    dao::fermerTout(base);
    dao::fermerTout(cible);
    fichiers::FileCopy(base, cible);

    // The marker folder may exist already; the marker itself must arrive, or the unit would
    // not be found as this album's at the next start.
    essayer([&] {
        fichiers::MkDir(albumcourant.unitestock + QLatin1Char('\\') + paramedition().repmarqueur);
    });
    const bool marque = essayer([&] {
        fichiers::FileCopy(fichiers::joindre(albumcourant.repapp,
                                             albumcourant.nomalbum + paramedition().extmarqueur),
                           cheminfichapp(albumcourant.unitestock));
    });
    pointeurNormal();
    if (marque)
        MsgBox(QStringLiteral("Transfert effectué"), vbExclamation,
               QStringLiteral("TRANSFERT SAUVEGARDE"));
    else
        MsgBox(QStringLiteral("Les fichiers ont été transférés, mais le fichier ") +
                   paramedition().fichmarqueur +
                   QStringLiteral(" n'a pas pu etre placé sur l'unité de stockage.") + CR +
                   QStringLiteral("Relancer le transfert après avoir vérifié l'unité."),
               vbExclamation, QStringLiteral("TRANSFERT SAUVEGARDE"));
}

} // namespace album::start
