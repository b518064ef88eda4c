// The name key filter and the folders of a new binder.
#include "start/classeurs.h"

#include "start/interne.h"

#include "platform/base/erreurs.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/paramedition.h"

#include <QLineEdit>

#include <memory>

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

namespace {

// Filters only what an edit put into `texte` in place of `avant`: the part between their common
// beginning and their common end. The characters already there stay as they were, as a key
// filter only ever saw the key being typed.
QString filtreinsertion(const QString &avant, const QString &texte) {
    qsizetype debut = 0;
    while (debut < avant.size() && debut < texte.size() && avant[debut] == texte[debut])
        ++debut;
    qsizetype fin = 0;
    while (fin < avant.size() - debut && fin < texte.size() - debut &&
           avant[avant.size() - 1 - fin] == texte[texte.size() - 1 - fin])
        ++fin;
    return texte.left(debut) + filtretexte(texte.mid(debut, texte.size() - debut - fin)) +
           texte.right(fin);
}

} // namespace

void installerfiltrecar(QLineEdit *champ) {
    // textEdited comes from the user's edits only (keys, paste, drop), never from setText;
    // the text before an edit is kept from the last change the program or the filter made.
    auto avant = std::make_shared<QString>(champ->text());
    QObject::connect(champ, &QLineEdit::textChanged, champ, [champ, avant](const QString &t) {
        if (!champ->isModified())
            *avant = t;
    });
    QObject::connect(champ, &QLineEdit::textEdited, champ, [champ, avant](const QString &t) {
        const QString filtre = filtreinsertion(*avant, t);
        *avant = filtre;
        if (filtre == t)
            return;
        const int position = champ->cursorPosition();
        champ->setText(filtre);
        champ->setCursorPosition(position);
        champ->setModified(true);
    });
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
