/*
 * Builds the paths of the comment files, sets a photo's comment flag, and reads and writes the
 * one-line address file. Paths are plain strings with backslashes: `dossiercom` makes the folder
 * from the current album's unit and name, and `fichiercom` and `dossiersauv` build on it. File
 * errors are caught here and become a return value or are ignored; `ecrireflag` catches nothing.
 */
#include "comments/fichcom.h"

#include "platform/dao/dao.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/dossierprog.h"
#include "shared/paramedition.h"

#include <QLoggingCategory>

namespace album::comments {

namespace {
Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)
}

using fichiers::joindre;

QString nomGenre(Genre g) {
    return g == Genre::Texte ? QStringLiteral("texte") : QStringLiteral("audio");
}

// The unit carries its colon and no final backslash: "c:", album "alb", Audio and binder
// "abcd0001" give c:\alb\audio\abcd0001.
QString dossiercom(Genre g, const QString &classeur, const QString &unite) {
    const QString u = unite.isEmpty() ? albumcourant.unitestock : unite;
    return u + QLatin1Char('\\') + albumcourant.nomalbum + QLatin1Char('\\') + nomGenre(g) +
           QLatin1Char('\\') + classeur;
}

QString fichiercom(Genre g, const QString &classeur, const QString &photo, const QString &ext,
                   const QString &unite) {
    return dossiercom(g, classeur, unite) + QLatin1Char('\\') + photo + ext;
}

QString dossiersauv(Genre g, const QString &classeur) {
    // An exact comparison: any other spelling, "Oui" included, counts as off.
    if (configprog.sauvegarde != QLatin1String("oui"))
        return {};
    const QString sauv = dossiercom(g, classeur, QStringLiteral("c:"));
    try {
        if (fichiers::hote(sauv) == fichiers::hote(dossiercom(g, classeur)))
            return {};
    } catch (const Erreur &) {
        // A drive that is not there: the copies fail one by one, as they would have.
    }
    return sauv;
}

QString dansprog(const QString &nom) {
    const QString prog = albumcourant.repapp.isEmpty() ? repapp() : albumcourant.repapp;
    return joindre(prog, nom);
}

QString cheminmail() {
    // An edition that names no address file falls back on mailphot.txt.
    const QString nom = paramedition().fichmail;
    return dansprog(nom.isEmpty() ? QStringLiteral("mailphot.txt") : nom);
}

bool ecrireflag(dao::Database &db, Genre g, const QString &photo, const QString &classeur,
                bool valeur) {
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("photos"));
    rs.FindFirst({{QStringLiteral("fichier"), photo}, {QStringLiteral("repertoire"), classeur}});
    if (rs.NoMatch())
        return false;
    // `setValue` needs the record opened by `Edit`, and nothing reaches the table before `Update`.
    // Only the first matching row is changed.
    rs.Edit();
    rs.setValue(nomGenre(g), valeur);
    rs.Update();
    return true;
}

QString adrmail(const QString &actuel) {
    try {
        const QStringList lignes = fichiers::lireLignes(cheminmail());
        // A file that is read but holds no line gives an empty address; `actuel` is kept only when
        // reading fails.
        return lignes.isEmpty() ? QString() : lignes.first();
    } catch (const Erreur &e) {
        qCInfo(lc) << "comment address file not read, address kept" << cheminmail()
                   << e.description();
        return actuel;
    }
}

bool B_admail_Click(const QString &texte) {
    // True here means that nothing failed, not that an address was written.
    if (texte.isEmpty())
        return true;
    const QString chemin = cheminmail();
    try {
        fichiers::ecrireLignes(chemin, {texte});
        return true;
    } catch (const Erreur &e) {
        qCWarning(lc) << "adresse des commentaires:" << chemin << e.description();
        MsgBox(QStringLiteral("L'adresse E-mail n'a pas pu être enregistrée dans le fichier") +
                   QLatin1Char('\r') + chemin + QLatin1Char('\r') + e.description() +
                   QLatin1Char('\r') +
                   QStringLiteral("Vérifiez que le dossier du programme n'est pas protégé."),
               vbOKOnly | vbExclamation, QStringLiteral("ADRESSE E-MAIL"));
        return false;
    }
}

void killcom(const QString &chemin) {
    try {
        fichiers::Kill(chemin);
    } catch (const Erreur &) {
        // Missing or not deletable: the caller goes on, the comment being replaced or gone anyway.
    }
}

} // namespace album::comments
