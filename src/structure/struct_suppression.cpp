// Album deletion: the album tree on each unit, then the marker and the program folder's files.
//
// Each unit deletes its own copies of the marker and configuration, last, so that an album
// whose deletion stopped half-way is still an album (listed, chosen, deleted again). The
// marker and the program folder's files go only once every unit's tree is gone: "ALBUM
// SUPPRIME" is never said of an album that is still partly there.
#include "structure/struct.h"

#include "platform/dialogues.h"
#include "platform/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/paramedition.h"
#include "start/marqueur.h"
#include "structure/struct_edition.h"
#include "structure/struct_interne.h"

#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>

namespace album::structure {

using interne::essayer;
using interne::lignes;

namespace {

// Jacket images of the disc window; it deletes them when it closes, a crash may leave them.
const QStringList ImagesJaquette = {QStringLiteral("jaqav.bmp"), QStringLiteral("jaqar.bmp"),
                                    QStringLiteral("install.bmp"), QStringLiteral("person.bmp")};

void viderFichiers(const QString &dossier) {
    QStringList noms;
    essayer([&] { noms = fichiers::listeFichiers(dossier); });
    for (const QString &nom : noms) {
        const QString f = fichiers::joindre(dossier, nom);
        essayer([&] { fichiers::SetAttr(f, fichiers::vbNormal); });
        essayer([&] {
            if (nom.endsWith(QStringLiteral(".mdb"), Qt::CaseInsensitive))
                dao::fermerTout(f);
            fichiers::Kill(f);
        });
    }
}

void supprimerDossier(const QString &dossier) {
    viderFichiers(dossier);
    essayer([&] { fichiers::RmDir(dossier); });
}

void supprimerFichier(const QString &chemin) {
    essayer([&] { fichiers::SetAttr(chemin, fichiers::vbNormal); });
    essayer([&] { fichiers::Kill(chemin); });
}

QStringList copiesConfiguration() {
    const ParamEdition &p = paramedition();
    return {p.fichmarqueur, p.copieinisaisie, p.copieinialbum};
}

} // namespace

namespace interne {

QStringList supprimerArbre(const QString &dossier) {
    const ParamEdition &p = paramedition();
    for (const QString &rep : p.repalbum) {
        const QString chemin = fichiers::joindre(dossier, rep);
        if (p.repclasseur.contains(rep)) {
            QStringList classeurs;
            essayer([&] { classeurs = fichiers::listeDossiers(chemin); });
            for (const QString &classeur : classeurs)
                supprimerDossier(fichiers::joindre(chemin, classeur));
            essayer([&] { fichiers::RmDir(chemin); });
        } else {
            supprimerDossier(chemin);
        }
    }
    QStringList racine = {p.rtfalbum, p.manuelvisu, p.manuelcreation};
    racine += ImagesJaquette;
    for (const QString &nom : racine)
        supprimerFichier(fichiers::joindre(dossier, nom));
    // The copies go last, and only when no folder stayed: an album deleted half-way keeps
    // what makes it an album, so that its deletion can be done again.
    QStringList sousDossiers;
    essayer([&] { sousDossiers = fichiers::listeDossiers(dossier); });
    if (sousDossiers.isEmpty()) {
        for (const QString &nom : copiesConfiguration())
            supprimerFichier(fichiers::joindre(dossier, nom));
        essayer([&] { fichiers::RmDir(dossier); });
    }

    QStringList restants;
    if (!fichiers::existeDossier(dossier))
        return restants;
    QStringList sous;
    essayer([&] { sous = fichiers::listeDossiers(dossier); });
    for (const QString &s : sous)
        restants << fichiers::joindre(dossier, s);
    restants << dossier;
    return restants;
}

} // namespace interne

QStringList Struct::supunite(const QString &unite, bool *intact) {
    if (intact)
        *intact = false;
    QString dossier;
    if (!essayer([&] { dossier = interne::dansAlbum(unite); }))
        return {};
    // The copies of the configuration prove the folder is an album of this system: without
    // them nothing is touched.
    for (const QString &nom : copiesConfiguration()) {
        if (!fichiers::existeFichier(fichiers::joindre(dossier, nom))) {
            if (intact)
                *intact = true;
            return {};
        }
    }
    pointeurSablier();
    const QStringList restants = interne::supprimerArbre(dossier);
    pointeurNormal();
    return restants;
}

void Struct::B_supstock_Click() {
    const TextesStruct &t = textesStruct();
    const ParamEdition &p = paramedition();
    const QString album = albumcourant.nomalbum;
    const QString unite = albumcourant.unitestock;
    const bool sauv = C_sauv->isChecked();
    QStringList question = {
        QStringLiteral("Vous allez supprimer le fichier de reconnaissance ") + unite +
            QLatin1Char('\\') + p.repmarqueur + QLatin1Char('\\') + p.fichmarqueur.toUpper() +
            QStringLiteral(", "),
        t.motsupalbum + unite + QLatin1Char('\\') + album,
        sauv ? QStringLiteral("et la sauvegarde C:\\") + album : QString(),
        QStringLiteral("Pas d'annulation possible."),
        QStringLiteral("Continuer ?"),
    };
    if (t.lignedureesup)
        question << QStringLiteral("Cette opération peut durer plusieurs minutes.");
    if (MsgBox(lignes(question), vbYesNo + vbCritical, t.titresupalbum) == vbNo)
        return;

    D_photos.Close();
    bool intact = false;
    QStringList restants = supunite(unite, &intact);
    if (intact)
        essayer([&] { restants << interne::dansAlbum(unite); });
    if (sauv) {
        bool intactC = false;
        restants += supunite(QStringLiteral("C:"), &intactC);
        if (intactC && fichiers::existeDossier(QStringLiteral("C:\\") + album))
            restants << QStringLiteral("C:\\") + album;
    }
    if (!restants.isEmpty()) {
        MsgBox(lignes(QStringList{QStringLiteral("L'album ") + album +
                                      QStringLiteral(" n'a pas pu etre entièrement supprimé."),
                                  QStringLiteral("Dossiers restants:")} +
                      restants +
                      QStringList{QStringLiteral("Fermez les fichiers ouverts, puis recommencez "
                                                 "SUPPRIMER ALBUM.")}),
               vbExclamation, QStringLiteral("SUPPRESSION INCOMPLETE"));
        return;
    }
    const QString marqueur = start::cheminfichapp(unite);
    essayer([&] { fichiers::Kill(marqueur); });
    essayer([&] { fichiers::RmDir(interne::dossierDe(marqueur)); });
    for (const QString &nom :
         {p.inisaisie, p.inialbum, album + p.extmarqueur, album + p.extinialbum})
        essayer([&] { fichiers::Kill(interne::dansprog(nom)); });
    listeapp();
    autorep(false);
    MsgBox(QStringLiteral("L'album ") + album + QStringLiteral(" n'existe plus"), vbExclamation,
           t.titrealbumsupprime);
    albumcree = false;
    // The album is gone: the choice that follows has no current album's files to save.
    albumcourant.unitestock.clear();
    albumcourant.nomalbum.clear();
    albumcourant.numversion.clear();
    if (L_app->count() >= 2) {
        selectionnerApp(1);
        autorep(true);
        selectionnerAjout();
    } else {
        selectionnerApp(0);
        albumcourant.unitestock.clear();
        albumcourant.nomalbum.clear();
        albumcourant.numversion.clear();
    }
    essayer([&] { fichiers::Kill(interne::dansprog(album + p.extinisaisie)); });
}

} // namespace album::structure
