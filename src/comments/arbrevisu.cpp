/*
 * Keeps a viewer's comment folders for the open album and looks for a comments diskette. The paths
 * are rebuilt from `albumcourant` at every call, so the album name must be set before any of them
 * is used, and the drive letter before `reptextaudio`. `versionarbre` is the entry at opening: on
 * a first opening it makes the tree, then has `reptextaudio` fill it with binder folders. An
 * `Erreur` caught here is logged and becomes an empty result, a skipped folder or a state.
 */
#include "comments/arbrevisu.h"

#include "comments/fichcom.h"
#include "platform/base/erreurs.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "platform/fichiers/lecteurs.h"
#include "shared/albumcourant.h"
#include "shared/basealbum.h"
#include "shared/paramedition.h"

#include <QLoggingCategory>

namespace album::comments {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

QString fichierversion() {
    return fichiers::joindre(arbrecom(), QStringLiteral("version.txt"));
}

void ecrireversion(const QString &numversion) {
    try {
        fichiers::ecrireLignes(fichierversion(), {numversion});
    } catch (const Erreur &e) {
        qCWarning(lc) << "version.txt non écrit" << fichierversion() << e.description();
    }
}

// The first value of the version file (up to a comma or the end of the first line); empty
// when it cannot be read.
QString lireversion() {
    // "1.05,x" gives "1.05"; an empty file and a failed read both give an empty string, which
    // `versionarbre` takes as no version.
    try {
        const QStringList lignes = fichiers::lireLignes(fichierversion());
        return lignes.isEmpty() ? QString()
                                : lignes.first().section(QLatin1Char(','), 0, 0).trimmed();
    } catch (const Erreur &e) {
        qCInfo(lc) << "version file not read" << fichierversion() << e.description();
        return {};
    }
}

} // namespace

QString arbrecom() {
    return dansprog(albumcourant.nomalbum);
}

QString dossierarbre(const QString &classeur) {
    return fichiers::joindre(arbrecom(), classeur.toLower());
}

QString nomsupport() {
    const QString n = paramedition().fichsupport;
    return n.isEmpty() ? QStringLiteral("textphot.txt") : n;
}

bool nomsimple(const QString &nom) {
    if (nom.trimmed().isEmpty() || nom == QLatin1String(".") || nom == QLatin1String(".."))
        return false;
    // Separators and ":" would let a name point outside the folder it is joined to.
    for (const QChar c : nom)
        if (c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char(':') ||
            c.unicode() < 32 || c.unicode() == 127)
            return false;
    return true;
}

QString versionarbre(const QString &numversion) {
    if (!fichiers::existeDossier(arbrecom())) {
        try {
            fichiers::creerDossiers(arbrecom());
        } catch (const Erreur &e) {
            qCWarning(lc) << "arbre des commentaires non créé" << arbrecom() << e.description();
            return {};
        }
        // Past this point a failed write no longer stops the opening; the value returned is read
        // back from the file, so it is empty if nothing was written.
        ecrireversion(numversion);
        try {
            fichiers::ecrireOctets(dansprog(nomsupport()), {});
        } catch (const Erreur &e) {
            qCWarning(lc) << "marqueur non écrit" << e.description();
        }
        reptextaudio();
        return lireversion();
    }
    // An equal or older album leaves the file alone: with 1.05 stored, opening 1.04 compares 104
    // to 105 and returns "1.05".
    const QString lu = lireversion();
    if (lu.isEmpty() || basealbum::centiemes(basealbum::valeurVersion(numversion)) >
                            basealbum::centiemes(basealbum::valeurVersion(lu)))
        ecrireversion(numversion);
    return lireversion();
}

void reptextaudio() {
    pointeurSablier();
    const QString photos = albumcourant.lecteur + QStringLiteral(":\\") + albumcourant.nomalbum +
                           QStringLiteral("\\photos");
    QStringList classeurs;
    try {
        classeurs = fichiers::listeDossiers(photos);
    } catch (const Erreur &e) {
        // The list stays empty, so the loop is skipped and the normal pointer still comes back.
        qCInfo(lc) << "classeurs de l'album non lus" << photos << e.description();
    }
    for (const QString &c : classeurs) {
        // `photos_classeur001` gives `sseur001`; names with the same last eight characters share
        // one folder.
        const QString nom = c.right(8).toLower();
        if (!nomsimple(nom))
            continue;
        try {
            fichiers::creerDossiers(dossierarbre(nom));
        } catch (const Erreur &e) {
            qCInfo(lc) << "dossier de l'arbre non créé" << nom << e.description();
        }
    }
    pointeurNormal();
}

Disquette identdisket() {
    // The first removable drive settles the answer: if A: refuses the marker, B: is not tried.
    for (const QChar lettre : {QLatin1Char('A'), QLatin1Char('B')}) {
        if (lecteurs::GetDriveType(lettre) != lecteurs::DRIVE_REMOVABLE)
            continue;
        const QString racine = QString(lettre) + QStringLiteral(":\\");
        try {
            // Writing the marker is itself the test that a writable diskette is present.
            fichiers::ecrireOctets(racine + nomsupport(), {});
            return {Disquette::Etat::Presente, racine};
        } catch (const Erreur &e) {
            qCInfo(lc) << "pas de disquette de commentaires en" << racine << e.description();
            return {Disquette::Etat::Echec, {}};
        }
    }
    return {};
}

} // namespace album::comments
