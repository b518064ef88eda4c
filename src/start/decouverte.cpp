// Album discovery: the probes of the drive letters for the root marker and the marker folder.
#include "start/decouverte.h"

#include "start/interne.h"
#include "start/marqueur.h"

#include "platform/base/erreurs.h"
#include "platform/fichiers/fichiers.h"
#include "platform/fichiers/lecteurs.h"
#include "shared/albumcourant.h"
#include "shared/paramedition.h"
#include "shared/travail.h"

namespace album::start {

namespace {

QChar lettre(int code) {
    return QChar(static_cast<char16_t>(code));
}

// True when the file opens for reading.
bool ouvre(const QString &chemin) {
    return essayer([&] { fichiers::Fichier f(chemin, fichiers::Mode::Input); });
}

// The procedures that read, delete or move markers get their letter here, before building a path.
// An empty `lecteur`, as left when no drive answered the probes, throws instead of giving a path
// without a drive.
QChar lettrelecteur() {
    const QString &l = albumcourant.lecteur;
    if (l.size() != 1 || !unitevalide(l + QLatin1Char(':')))
        throw Erreur(TypeErreur::NomFichierIncorrect, l);
    return l[0].toUpper();
}

} // namespace

// A miss leaves `lecteur` as it was, so a caller probing several drives must clear it first.
void testcdalbum(int n) {
    const QChar l = lettre(n);
    if (ouvre(cheminfichappracine(l)))
        albumcourant.lecteur = QString(l);
}

void testdisque(int n) {
    const QChar l = lettre(n);
    // Without a marker both results keep their earlier values. A removable drive with one sets
    // `typelecteur` but empties `unitestock`, so the type can describe a drive that was not
    // chosen.
    if (!ouvre(cheminfichapp(QString(l) + QLatin1Char(':'))))
        return;
    const int type = lecteurs::GetDriveType(l);
    travail.typelecteur = QString::number(type);
    albumcourant.unitestock =
        type == lecteurs::DRIVE_FIXED ? QString(l) + QLatin1Char(':') : QString();
}

// Needs `derlecteur` from rechdisque. With 69 and markers on fixed drives D: and E:, it stops at
// D: and never probes E:.
void rechalbum() {
    albumcourant.unitestock.clear();
    for (int n = 67; n <= travail.derlecteur; ++n) {
        testdisque(n);
        if (!albumcourant.unitestock.isEmpty())
            return;
    }
}

void rechalbumconnu(const QString &connue) {
    if (unitevalide(connue) && ouvre(cheminfichapp(connue))) {
        albumcourant.unitestock = connue.toUpper();
        return;
    }
    rechalbum();
}

// Gaps do not end the scan: with C: and E: fixed and a disc drive at D:, the result is 69.
void rechdisque() {
    travail.derlecteur = 67;
    for (int code = 67; code <= 74; ++code)
        if (lecteurs::GetDriveType(lettre(code)) == lecteurs::DRIVE_FIXED)
            travail.derlecteur = code;
}

void rechfichapp() {
    const QChar l = lettrelecteur();
    QStringList lignes;
    if (!essayer([&] { lignes = fichiers::lireLignes(cheminfichapp(QString(l) + u':')); }))
        lignes = fichiers::lireLignes(cheminfichappracine(l));
    // value(0) gives an empty string for a file without lines, which then goes through the name
    // check.
    const QString nom = lignes.value(0).toUpper();
    // The name comes from a disc or a copied folder and is used as a folder name.
    if (!nomalbumvalide(nom)) {
        // Emptied before the throw, so that a caller passing over the failure does not go on with
        // an earlier album's name.
        albumcourant.nomalbum.clear();
        throw Erreur(TypeErreur::FormatFichierIncorrect, cheminfichappracine(l));
    }
    albumcourant.nomalbum = nom;
}

// `nomalbum` must come from this drive's marker, so rechfichapp runs first: an empty or foreign
// name would match no folder and make a good marker look stale.
void killfichapp() {
    const QChar l = lettrelecteur();
    const QString racine = QString(l) + QStringLiteral(":\\");
    QStringList dossiers;
    if (!essayer([&] { dossiers = fichiers::listeDossiers(racine); }) || dossiers.isEmpty())
        return;
    for (const QString &d : dossiers)
        if (d.toUpper() == albumcourant.nomalbum)
            return;
    const QString unite = QString(l) + QLatin1Char(':');
    // The marker goes before its folder, which must be empty to be removed. `nomalbum` is emptied
    // last, once all three deletions have succeeded.
    essayer([&] {
        fichiers::Kill(cheminfichapp(unite));
        fichiers::RmDir(unite + QLatin1Char('\\') + paramedition().repmarqueur);
        fichiers::Kill(cheminfichappracine(l));
        albumcourant.nomalbum.clear();
    });
}

void deplacerfichappracine() {
    const QChar l = lettrelecteur();
    const QString unite = QString(l) + QLatin1Char(':');
    fichiers::creerDossiers(unite + QLatin1Char('\\') + paramedition().repmarqueur);
    // Copying before deleting keeps the root marker when the copy fails.
    fichiers::FileCopy(cheminfichappracine(l), cheminfichapp(unite));
    fichiers::Kill(cheminfichappracine(l));
}

} // namespace album::start
