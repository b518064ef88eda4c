// Helpers shared by the files of the structure window.
#include "structure/struct_interne.h"

#include "platform/base/texte1252.h"
#include "platform/fichiers/fichiers.h"
#include "platform/fichiers/lecteurs.h"
#include "shared/albumcourant.h"
#include "shared/dossierprog.h"
#include "shared/paramedition.h"
#include "start/marqueur.h"
#include "structure/struct.h"

namespace album::structure {

namespace interne {

// Only Erreur is caught; any other exception passes through. Whatever `f` did before failing
// remains, and a variable it was about to assign keeps its old value, such as an empty list in
// supprimerArbre.
bool essayer(const std::function<void()> &f) {
    try {
        f();
        return true;
    } catch (const Erreur &) {
        return false;
    }
}

// The current album's program folder wins when it is set; otherwise repapp() supplies it.
QString dansprog(const QString &nom) {
    const QString prog = albumcourant.repapp.isEmpty() ? repapp() : albumcourant.repapp;
    return fichiers::joindre(prog, nom);
}

QString dansAlbum(const QString &unite, const QString &chemin) {
    // Checked before any path is built, because the result may go to supprimerArbre, which deletes
    // what it finds there.
    if (!start::nomalbumvalide(albumcourant.nomalbum))
        throw Erreur(TypeErreur::NomFichierIncorrect, albumcourant.nomalbum);
    const QString dossier = fichiers::joindre(unite, albumcourant.nomalbum);
    return chemin.isEmpty() ? dossier : fichiers::joindre(dossier, chemin);
}

QString dossierDe(const QString &chemin) {
    QString c = chemin;
    c.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // Without a separator lastIndexOf gives -1, and left(-1) returns the whole text unchanged.
    return c.left(c.lastIndexOf(QLatin1Char('\\')));
}

QString lignes(const QStringList &l) {
    return l.join(QLatin1Char('\r'));
}

namespace {
bool composeDe(const QString &nom, bool chiffres) {
    // Without this test an empty name would pass, as the loop would find nothing to refuse.
    if (nom.isEmpty())
        return false;
    for (const QChar c : nom) {
        const char16_t u = c.unicode();
        // Explicit ranges keep accented letters out, which QChar::isLetter would accept.
        // "classe01" passes with `chiffres` and fails at "0" without it.
        const bool lettre = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        if (!lettre && !(chiffres && u >= '0' && u <= '9'))
            return false;
    }
    return true;
}
} // namespace

bool lettresSeules(const QString &nom) {
    return composeDe(nom, false);
}

bool lettresChiffres(const QString &nom) {
    return composeDe(nom, true);
}

// Struct::rechstock makes the same test itself, so a change of rule concerns both.
bool uniteAcceptee(int code) {
    const int type = lecteurs::GetDriveType(QChar(code));
    return type == lecteurs::DRIVE_FIXED ||
           (paramedition().stockageamovible && type == lecteurs::DRIVE_REMOVABLE);
}

int derniereUnite() {
    int dernier = 'C';
    // The loop goes on past refused drives: with D and F accepted and E not, the result is F, so a
    // code below it may still be refused.
    for (int code = 'D'; code <= paramedition().codestockagemax; ++code)
        if (uniteAcceptee(code))
            dernier = code;
    return dernier;
}

QString nomTropLong() {
    return QStringLiteral("Le nom de l'album ne peut dépasser ") +
           QString::number(LongueurNomAlbumMax) + QStringLiteral(" lettres.");
}

QString horsTitre(const QString &titre) {
    QString hors = texte1252::horsCodePage(titre);
    // The contains test keeps repeats out: two line feeds in a title are reported once.
    for (const QChar c : titre)
        if (c.category() == QChar::Other_Control && !hors.contains(c))
            hors += c;
    return hors;
}

QString messageHorsTitre(const QString &hors, const QString &quoi) {
    QString vus;
    // Control characters would not be readable in the message, so their decimal code is shown: a
    // tab becomes [9].
    for (const QChar c : hors)
        vus += c.category() == QChar::Other_Control ? QStringLiteral("[%1]").arg(int(c.unicode()))
                                                    : QString(c);
    QString quoiMaj = quoi;
    // `quoi` must not be empty, since its first character is replaced: "le titre" opens the second
    // line as "Le titre".
    quoiMaj[0] = quoiMaj[0].toUpper();
    return lignes(
        {QStringLiteral("Caractère non accepté dans ") + quoi + QStringLiteral(": ") + vus,
         quoiMaj + QStringLiteral(" accepte les lettres, chiffres et signes des langues "
                                  "d'Europe de l'Ouest.")});
}

} // namespace interne

} // namespace album::structure
