// The name key filter and the folders of a new binder.
#include "start/classeurs.h"

#include "start/interne.h"

#include "platform/base/erreurs.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/frappe.h"
#include "shared/paramedition.h"

#include <QLineEdit>

namespace album::start {

namespace {

// Windows-1252 codes that would break the database's SQL texts and the album's file names.
bool refuse(int code) {
    switch (code) {
    case 34:
    case 38:
    case 39:
    case 40:
    case 41:
    case 60:
    case 61:
    case 62:
    case 91:
    case 93:
    case 123:
    case 124:
    case 125:
    case 146:
    case 171:
    case 187:
        return true;
    default:
        return false;
    }
}

// The Windows-1252 code of a character of the table; other characters give -1 (none of them
// is refused).
int code1252(QChar c) {
    switch (c.unicode()) {
    case 0x2019:
        return 146;
    case 0x00AB:
        return 171;
    case 0x00BB:
        return 187;
    default:
        return c.unicode() < 128 ? c.unicode() : -1;
    }
}

} // namespace

void filtrecar(int &code) {
    if (refuse(code))
        code = 32;
}

QString filtretexte(const QString &texte) {
    QString filtre = texte;
    for (QChar &c : filtre)
        if (refuse(code1252(c)))
            c = QLatin1Char(' ');
    return filtre;
}

void installerfiltrecar(QLineEdit *champ) {
    // Only what an edit put in: the characters already there stay as they were, as a key
    // filter only ever saw the key being typed.
    filtrerInsertions(champ, [](const QString &insere, qsizetype) { return filtretexte(insere); });
}

ClasseurCree creatrepclass(const QString &classeur) {
    if (!nomalbumvalide(classeur))
        throw Erreur(TypeErreur::NomFichierIncorrect, classeur);
    QStringList albums{dossieralbum(albumcourant.unitestock, albumcourant.nomalbum)};
    if (configprog.sauvegarde == QLatin1String("oui"))
        albums << dossieralbum(QStringLiteral("C:"), albumcourant.nomalbum);
    ClasseurCree r;
    for (const QString &album : albums)
        for (const QString &rep : paramedition().repclasseur) {
            const QString dossier = album + QLatin1Char('\\') + rep + QLatin1Char('\\') + classeur;
            if (fichiers::existeDossier(dossier))
                r.existants << dossier;
            else if (essayer([&] { fichiers::MkDir(dossier); }))
                r.crees << dossier;
            else
                r.manquants << dossier;
        }
    if (r.crees.isEmpty() && r.manquants.isEmpty())
        throw Erreur(TypeErreur::AccesChemin, classeur);
    return r;
}

} // namespace album::start
