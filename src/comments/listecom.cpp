// Listing the comments of a source folder; see listecom.h.
#include "comments/listecom.h"

#include "comments/arbrevisu.h"
#include "platform/base/erreurs.h"
#include "platform/fichiers/fichiers.h"

#include <QLoggingCategory>

namespace album::comments {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

// Whether the query finds a row for the value.
bool existe(dao::Database &base, const QString &requete, const QString &valeur) {
    // A failed query counts as no row, so `photoscommentees` leaves that photo out and goes on
    // with the next one.
    try {
        return base.OpenRecordset(requete, {valeur}).RecordCount() > 0;
    } catch (const Erreur &e) {
        qCWarning(lc) << "album non consulté" << valeur << e.description();
        return false;
    }
}

} // namespace

QStringList surLaSource(const QString &dossier, const QStringList &noms, const QString &borne) {
    if (borne.isEmpty())
        return noms;
    QStringList r;
    for (const QString &n : noms) {
        // The test is made on the full path of each name, so one refused entry is logged and
        // dropped while the others stay, in their order.
        if (fichiers::dansDossier(fichiers::joindre(dossier, n), borne))
            r << n;
        else
            qCWarning(lc) << "lien hors du support laissé de côté" << dossier << n;
    }
    return r;
}

QStringList sousdossiers(const QString &dossier, const QString &borne) {
    try {
        // The filter runs inside the `try` too: an error while an entry is checked empties the
        // whole list, as a folder that cannot be listed does.
        return surLaSource(dossier, fichiers::listeDossiers(dossier), borne);
    } catch (const Erreur &e) {
        qCInfo(lc) << "folders not listed" << dossier << e.description();
        return {};
    }
}

QStringList fichiersde(const QString &dossier, const QString &motif, const QString &borne) {
    try {
        return surLaSource(dossier, fichiers::listeFichiers(dossier, motif), borne);
    } catch (const Erreur &e) {
        qCInfo(lc) << "files not listed" << dossier << e.description();
        return {};
    }
}

QString photocommentee(const QString &fichier) {
    const qsizetype point = fichier.lastIndexOf(QLatin1Char('.'));
    // Only the last dot counts: "Vue.01.WAV" gives "vue.01", and a name without a dot is kept
    // whole.
    return (point < 0 ? fichier : fichier.left(point)).toLower();
}

bool classeurdansalbum(dao::Database &base, const QString &b) {
    return existe(base, QStringLiteral("SELECT [repertoire] FROM photos WHERE [repertoire] = ?"),
                  b);
}

bool photodansalbum(dao::Database &base, const QString &p) {
    return existe(base, QStringLiteral("SELECT [fichier] FROM photos WHERE [fichier] = ?"), p);
}

// The database is not asked here, so a binder unknown to the album is listed too;
// `classeurdansalbum` answers that question.
QStringList classeurscommentes(const QString &racine, const QString &motif, const QString &borne) {
    QStringList r;
    for (const QString &d : sousdossiers(racine, borne)) {
        // A name longer than eight characters loses its beginning, "VOL_ABCD0001" giving
        // "abcd0001"; a shorter one is kept whole.
        const QString b = d.right(8).toLower();
        if (nomsimple(b) && !fichiersde(fichiers::joindre(racine, b), motif, borne).isEmpty())
            r << b;
    }
    return r;
}

QStringList photoscommentees(dao::Database &base, const QString &dossier, const QString &motif,
                             const QString &borne) {
    QStringList r;
    for (const QString &f : fichiersde(dossier, motif, borne)) {
        const QString p = photocommentee(f);
        // The plain-name test comes first, so a refused name costs no query. Two files that differ
        // only by extension give the same photo twice if `motif` takes both.
        if (nomsimple(p) && photodansalbum(base, p))
            r << p;
    }
    return r;
}

} // namespace album::comments
