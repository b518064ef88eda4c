// Album deletion: the album tree on each unit, then the marker and the program folder's files.
//
// Each unit deletes its own copies of the marker and configuration, last, so that an album
// whose deletion stopped half-way is still an album (listed, chosen, deleted again). The
// marker and the program folder's files go only once every unit's tree is gone: "ALBUM
// SUPPRIME" is never said of an album that is still partly there.
#include "structure/struct.h"

#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/paramedition.h"
#include "start/marqueur.h"
#include "structure/struct_edition.h"
#include "structure/struct_interne.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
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

// What stays in an album folder besides its own copies of the configuration: every file,
// hidden ones included, and every empty folder, as system paths, at most `Max` of them. A
// folder that no longer exists holds nothing.
QStringList restes(const QString &dossier) {
    constexpr int Max = 12;
    QString hote;
    if (!essayer([&] { hote = fichiers::hote(dossier); }) || !QFileInfo(hote).isDir())
        return {};
    QStringList copies;
    for (const QString &nom : copiesConfiguration())
        copies << nom.toLower();
    const QDir racine(hote);
    QStringList r;
    QDirIterator it(hote, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString relatif = racine.relativeFilePath(info.filePath());
        if (copies.contains(relatif.toLower()))
            continue;
        if (info.isDir() && !info.isSymLink() &&
            !QDir(info.filePath())
                 .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            continue;
        if (r.size() == Max) {
            r << QStringLiteral("...");
            break;
        }
        r << fichiers::joindre(dossier,
                               QString(relatif).replace(QLatin1Char('/'), QLatin1Char('\\')));
    }
    return r;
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
    // The copies go last, and only when nothing else stayed (hidden files included): an album
    // deleted half-way keeps what makes it an album, so that its deletion can be done again.
    if (restes(dossier).isEmpty()) {
        for (const QString &nom : copiesConfiguration())
            supprimerFichier(fichiers::joindre(dossier, nom));
        essayer([&] { fichiers::RmDir(dossier); });
    }
    QStringList r = restes(dossier);
    if (r.isEmpty() && fichiers::existeDossier(dossier))
        r << dossier; // its copies could not be deleted, or the folder not removed
    return r;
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
    // An album folder without its copies is left as it is; one that is gone is not reported.
    if (intact)
        essayer([&] {
            const QString dossier = interne::dansAlbum(unite);
            if (fichiers::existeDossier(dossier))
                restants << dossier;
        });
    if (sauv) {
        bool intactC = false;
        restants += supunite(QStringLiteral("C:"), &intactC);
        if (intactC && fichiers::existeDossier(QStringLiteral("C:\\") + album))
            restants << QStringLiteral("C:\\") + album;
    }
    if (!restants.isEmpty()) {
        MsgBox(lignes(QStringList{QStringLiteral("L'album ") + album +
                                      QStringLiteral(" n'a pas pu être entièrement supprimé."),
                                  QStringLiteral("Fichiers et dossiers restants:")} +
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
