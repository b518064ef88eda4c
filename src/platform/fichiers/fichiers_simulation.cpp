// The media a test cannot mount: a folder standing for a full unit or a write-protected one.
#include "platform/fichiers/fichiers.h"
#include "platform/fichiers/fichiers_interne.h"

#include <QDir>
#include <QList>
#include <sys/statvfs.h>

namespace album::fichiers {

namespace {

struct Support {
    QString dossier; // host folder, cleaned
    essai::Support etat;
};

QList<Support> &supports() {
    static QList<Support> s;
    return s;
}

bool dans(const QString &hote, const QString &dossier) {
    return hote == dossier || hote.startsWith(dossier + QLatin1Char('/'));
}

// The simulated medium holding a host path, the deepest first; nullptr when none.
Support *supportDe(const QString &hote) {
    Support *trouve = nullptr;
    const QString propre = QDir::cleanPath(hote);
    for (Support &s : supports())
        if (dans(propre, s.dossier) && (!trouve || s.dossier.size() > trouve->dossier.size()))
            trouve = &s;
    return trouve;
}

} // namespace

namespace essai {

void simulerSupport(const QString &dossierHote, const Support &etat) {
    const QString d = QDir::cleanPath(dossierHote);
    supports().removeIf([&](const fichiers::Support &s) { return s.dossier == d; });
    supports().append({d, etat});
}

void oublierSupports() {
    supports().clear();
}

} // namespace essai

bool protegeEnEcriture(const QString &chemin) {
    QString hote;
    try {
        hote = fichiers::hote(chemin);
    } catch (const Erreur &) {
        return false;
    }
    if (const Support *s = supportDe(hote); s && s->etat.protege)
        return true;
    // The nearest existing folder tells the file system.
    QString existant = hote;
    struct stat st;
    while (!interne::statHote(existant, st) && existant != QLatin1String("/") &&
           !existant.isEmpty())
        existant = interne::parentHote(existant);
    struct statvfs vfs {};
    return ::statvfs(interne::natif(existant).constData(), &vfs) == 0 &&
           (vfs.f_flag & ST_RDONLY) != 0;
}

namespace interne {

void verifierSupport(const QString &hote, const QString &chemin) {
    if (supports().isEmpty())
        return;
    if (const Support *s = supportDe(hote); s && s->etat.protege)
        echec(TypeErreur::PermissionRefusee, chemin);
}

void prendrePlace(const QString &hote, qint64 octets, const QString &chemin) {
    if (supports().isEmpty())
        return;
    Support *s = supportDe(hote);
    if (!s || s->etat.placeLibre < 0)
        return;
    if (octets > s->etat.placeLibre)
        echec(TypeErreur::DisquePlein, chemin);
    s->etat.placeLibre -= octets;
}

} // namespace interne

} // namespace album::fichiers
