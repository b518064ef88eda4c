// The photo edition's jacket content: the persons counted and refused beyond the limits, the
// layout chosen, the three inserts composed and written.

#include "disc/jaquette.h"

#include "platform/base/erreurs.h"
#include "platform/dao/dao.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/formes.h"
#include "shared/paramedition.h"

namespace album::disc {

namespace {

// An identity photo's name as the register keeps it: a single file name, or nothing.
bool nomsimple(const QString &nom) {
    // The name is later joined to the album's "identite" folder, so one that could point elsewhere
    // is refused; an empty name simply means the person has no photo.
    if (nom.isEmpty() || nom == QLatin1String("/") || nom == QLatin1String(".") ||
        nom == QLatin1String(".."))
        return false;
    // Separators, the drive colon and control characters are refused anywhere in the name: "a\b"
    // fails, while "a..b" passes because only the whole name ".." is special.
    for (const QChar c : nom)
        if (c == u'\\' || c == u'/' || c == u':' || c.unicode() < 32)
            return false;
    return true;
}

QString base() {
    return albumcourant.unitestock + QLatin1Char('\\') + albumcourant.nomalbum +
           QStringLiteral("\\donnees\\") + albumcourant.nombd;
}

} // namespace

// Every row gives one entry, with or without a usable photo, so the size of the list is the number
// of persons that `charger` checks against its limits.
QList<Personne> personnes() {
    dao::Database db(base());
    dao::Recordset rs =
        db.OpenRecordset(QStringLiteral("SELECT * FROM personnages ORDER BY [personnage]"));
    QList<Personne> l;
    const QString identite = albumcourant.unitestock + QLatin1Char('\\') + albumcourant.nomalbum +
                             QStringLiteral("\\identite\\");
    for (; !rs.Eof(); rs.MoveNext()) {
        Personne p;
        p.personnage = rs.Fields(QStringLiteral("personnage")).toString();
        const QString photo = rs.Fields(QStringLiteral("photo")).toString();
        if (nomsimple(photo)) {
            try {
                p.photo = fichiers::hote(identite + photo + QStringLiteral(".jpg"));
            } catch (const Erreur &) {
                // A person whose picture has no host path is shown without picture.
            }
        }
        l.append(p);
    }
    return l;
}

// The register is read and the count checked before anything is written, so an album refused here
// leaves its existing bitmaps untouched.
bool JaquettePhoto::charger() {
    QList<Personne> liste;
    try {
        liste = personnes();
    } catch (const Erreur &e) {
        pointeurNormal();
        MsgBox(QStringList{QStringLiteral("Les personnages de l'album ") + albumcourant.nomalbum +
                               QStringLiteral(" ne peuvent pas être lus."),
                           e.detail().isEmpty() ? e.description() : e.detail()}
                   .join(QLatin1Char('\r')),
               vbExclamation, QStringLiteral("CREATION JAQUETTE"));
        return false;
    }
    nbperson = int(liste.size());
    if (nbperson == 0) {
        pointeurNormal();
        MsgBox(QStringLiteral("Aucun personnage dans cet Album Photos"), vbExclamation,
               QStringLiteral("AUCUN PERSONNAGE"));
        return false;
    }
    if (nbperson > 270) {
        pointeurNormal();
        MsgBox(QStringLiteral("Nombre de personnages de l'album ") + albumcourant.nomalbum +
                   QLatin1Char('=') + QString::number(nbperson) + QLatin1Char('\r') +
                   QStringLiteral("La création de jaquettes est possible jusqu'à 270 "
                                  "personnages."),
               vbExclamation, QStringLiteral("NOMBRE DE PERSONNAGES TROP GRAND"));
        return false;
    }
    // The installation insert does not depend on the persons and is written first; `ecrire` has
    // already shown its own box when it fails.
    if (!ecrire(install132(lignesinstallation(paramedition().nomprog)),
                QStringLiteral("install.bmp")))
        return false;
    const Album album{albumcourant.titrealbum, albumcourant.numversion, albumcourant.datealbum};
    // Set before the inserts are composed, since `jaquette270` takes it here, and
    // `largeurvueavant` and the print run read it later.
    grandformat = nbperson >= 226;
    // 132 persons take `jaquette132`; 133 to 225 take `jaquette270` with `grandformat` false, and
    // 226 to 270 the same function with it true.
    const Inserts inserts =
        nbperson < 133 ? jaquette132(liste, album) : jaquette270(liste, album, grandformat);
    // The back is not written when the front fails, so only one box is shown.
    return ecrire(inserts.avant, QStringLiteral("jaqav.bmp")) &&
           ecrire(inserts.arriere, QStringLiteral("jaqar.bmp"));
}

int JaquettePhoto::largeurvueavant() const {
    // The view widens in the ratio of the two front widths, keeping the scale: a large front 1.5
    // times as wide would give 13500 twips. The 9000.0 keeps the division out of integers.
    return grandformat ? arrondi(9000.0 * v.jaqavl2 / v.jaqavl) : 9000;
}

void enregistrerFenetreJaquette() {
    formes::enregistrer(QStringLiteral("JAQUETTE"), [] { return new JaquettePhoto; });
}

} // namespace album::disc
