// Moving the backup on C: onto the second storage unit now in place: the album's files are
// copied to the unit and deleted from C:, the database is copied and kept on C:, and the album
// marker is put on the unit.
#include "start/depart.h"

#include "start/interne.h"
#include "start/marqueur.h"

#include "platform/base/erreurs.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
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
            "La sauvegarde c: va être copiée sur la deuxième unité de stockage puis effacée."),
        QStringLiteral("à l'exception de la base de données."),
        QStringLiteral("L'unité de stockage en place doit donc être la deuxième."),
        QStringLiteral("Continuer ?"),
    };
    return MsgBox(lignes.join(CR), vbYesNo + vbQuestion, QStringLiteral("SAUVEGARDE")) == vbYes;
}

// A unit that holds no album database yet (a new second unit) first gets the album's tree:
// the album folder and its folders, the binder folders the backup holds, and the files lying
// in the backup's album folder (the marker and configuration copies, the manuals), which stay
// on C: as the database does. Folders already there are kept. Failures pass on.
void preparerunite(Depart &d, const QString &c, const QString &unite) {
    const ParamEdition &p = paramedition();
    const auto dossier = [](const QString &chemin) {
        if (!fichiers::existeDossier(chemin))
            fichiers::MkDir(chemin);
    };
    dossier(unite);
    for (const QString &rep : p.repalbum)
        dossier(unite + QLatin1Char('\\') + rep);
    for (const QString &rep : p.repclasseur) {
        QStringList classeurs;
        essayer([&] { classeurs = d.listerDossiers(c + QLatin1Char('\\') + rep); });
        for (const QString &classeur : classeurs)
            dossier(unite + QLatin1Char('\\') + rep + QLatin1Char('\\') + classeur.right(8));
    }
    for (const QString &nom : d.listerFichiers(c))
        fichiers::FileCopy(fichiers::joindre(c, nom), fichiers::joindre(unite, nom));
}

// The unit's database, when damaged, is not overwritten: it keeps its bytes under a new name
// beside it (`<db>.endommagee`, numbered when taken), which is returned; empty when the unit
// holds no damaged database. A rename that fails passes on: nothing is replaced then.
QString garderbaseendommagee(const QString &cible) {
    if (basealbum::etatbase(cible) != basealbum::EtatBase::Endommagee)
        return {};
    QString gardee = cible + QStringLiteral(".endommagee");
    for (int n = 2; fichiers::existeFichier(gardee); ++n)
        gardee = cible + QStringLiteral(".endommagee%1").arg(n);
    fichiers::Name(cible, gardee);
    return gardee;
}

} // namespace

bool Depart::sauvegardetransferable() {
    const QString sauvegarde = basealbum::cheminMiroir(albumcourant.nomalbum, albumcourant.nombd);
    if (fichiers::existeFichier(sauvegarde))
        return true;
    MsgBox(QStringLiteral("Aucune sauvegarde de l'album ") + albumcourant.nomalbum +
               QStringLiteral(" n'a été trouvée sur C:.") + CR +
               QStringLiteral("L'unité de stockage ") + albumcourant.unitestock +
               QStringLiteral(" ne contient pas encore l'album: rien ne peut y être transféré."),
           vbExclamation, QStringLiteral("TRANSFERT SAUVEGARDE"));
    return false;
}

void Depart::transferer() {
    pointeurSablier();
    if (!confirmer()) {
        pointeurNormal();
        return;
    }
    const QString c = QStringLiteral("C:\\") + albumcourant.nomalbum;
    const QString unite = albumcourant.unitestock + QLatin1Char('\\') + albumcourant.nomalbum;
    if (!fichiers::existeFichier(basealbum::cheminBase(
            albumcourant.unitestock, albumcourant.nomalbum, albumcourant.nombd))) {
        try {
            preparerunite(*this, c, unite);
        } catch (const Erreur &e) {
            pointeurNormal();
            MsgBox(QStringLiteral("L'album ") + albumcourant.nomalbum +
                       QStringLiteral(" n'a pas pu être créé sur l'unité de stockage ") +
                       albumcourant.unitestock + QLatin1Char('.') + CR + e.description() + CR +
                       QStringLiteral("Rien n'a été transféré."),
                   vbExclamation, QStringLiteral("TRANSFERT SAUVEGARDE"));
            return;
        }
    }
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
    const QString gardee = garderbaseendommagee(cible);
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
    if (marque && !gardee.isEmpty())
        MsgBox(QStringLiteral("Transfert effectué") + CR +
                   QStringLiteral("La base de données endommagée est conservée sous le nom ") +
                   gardee,
               vbExclamation, QStringLiteral("TRANSFERT SAUVEGARDE"));
    else if (marque)
        MsgBox(QStringLiteral("Transfert effectué"), vbExclamation,
               QStringLiteral("TRANSFERT SAUVEGARDE"));
    else
        MsgBox(QStringLiteral("Les fichiers ont été transférés, mais le fichier ") +
                   paramedition().fichmarqueur +
                   QStringLiteral(" n'a pas pu être placé sur l'unité de stockage.") + CR +
                   QStringLiteral("Relancer le transfert après avoir vérifié l'unité."),
               vbExclamation, QStringLiteral("TRANSFERT SAUVEGARDE"));
}

} // namespace album::start
