// The album marker: reading, rewriting with today's date, and the new marker of a creation.
#include "start/marqueur.h"

#include "start/interne.h"
#include "start/service.h"

#include "platform/base/erreurs.h"
#include "platform/base/metriques.h"
#include "platform/base/vb.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/authenticite.h"
#include "shared/paramedition.h"

#include <QLoggingCategory>

namespace album::start {

namespace {
Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)
}

bool nomalbumvalide(const QString &nom) {
    // "." names the folder it is read in, ".." its parent: neither is a name of its own.
    if (vb::Trim(nom).isEmpty() || vb::Trim(nom) == QLatin1String(".") ||
        nom.contains(QLatin1String("..")))
        return false;
    for (const QChar c : nom) {
        const char16_t u = c.unicode();
        if (u < 32 || u == 127 || QStringView(u"\\/:*?\"<>|").contains(c))
            return false;
    }
    return true;
}

QString cheminfichapp(const QString &unite) {
    const ParamEdition &p = paramedition();
    return unite + QLatin1Char('\\') + p.repmarqueur + QLatin1Char('\\') + p.fichmarqueur;
}

QString cheminfichappracine(QChar lettre) {
    return QString(lettre) + QStringLiteral(":\\") + paramedition().fichmarqueur;
}

Marqueur marqueurcourant() {
    const AlbumCourant &a = albumcourant;
    return {a.nomalbum,  a.nombd,       a.numversion, a.titrealbum,
            a.datealbum, a.datemariage, a.lieumariage};
}

QString textefichapp(const Marqueur &m, const QString &separateur, const DispositionMarqueur &d) {
    QStringList lignes(d.lignes);
    const auto mettre = [&](int i, const QString &v) {
        if (i >= 0)
            lignes[i] = v;
    };
    mettre(d.nomalbum, m.nomalbum);
    mettre(d.nombd, m.nombd);
    mettre(d.numversion, vb::LTrim(m.numversion));
    mettre(d.titrealbum, m.titrealbum);
    mettre(d.datealbum, m.datealbum);
    mettre(d.datemariage, m.datemariage);
    mettre(d.lieumariage, m.lieumariage);
    mettre(d.signature, authenticite::ligne());
    return lignes.join(separateur) + QStringLiteral("\r\n");
}

QString textefichapp(const Marqueur &m, const QString &separateur) {
    return textefichapp(m, separateur, procedures().marqueur);
}

void ecrirenouveaufichapp(const QString &unite, const Marqueur &m) {
    if (!unitevalide(unite) || !nomalbumvalide(m.nomalbum) || !nomalbumvalide(m.nombd))
        throw Erreur(TypeErreur::NomFichierIncorrect, unite + QLatin1Char('\\') + m.nomalbum);
    fichiers::creerDossiers(unite + QLatin1Char('\\') + paramedition().repmarqueur);
    fichiers::ecrireTexte(cheminfichapp(unite), textefichapp(m, procedures().separateurcreation));
}

void verifsymboledecimal() {
    const QString texte = vb::CStr(10.0f / 3.0f);
    if (texte.contains(QLatin1Char('.')) || texte.contains(QLatin1Char(',')))
        return;
    MsgBox(QStringLiteral("Le symbole décimal des paramètres régionaux doit être le . ou la ,"),
           vbExclamation, QStringLiteral("PARAMETRES REGIONAUX"));
    terminer();
}

namespace {

// The marker of the current unit; an empty or malformed unit must not turn into a path from
// the host's root.
QString fichappcourant() {
    if (!unitevalide(albumcourant.unitestock))
        throw Erreur(TypeErreur::CheminIntrouvable, albumcourant.unitestock);
    return cheminfichapp(albumcourant.unitestock);
}

} // namespace

namespace {

// The values of a marker read from `chemin` into albumcourant; nothing else is touched.
void valeursfichapp(const QString &chemin, const DispositionMarqueur &d) {
    verifsymboledecimal();
    const QStringList lignes = fichiers::lireLignes(chemin);
    const auto ligne = [&](int i) { return i >= 0 ? lignes.value(i) : QString(); };
    // The name and the database become folder and file names: without them, or with names
    // that are not single names, the marker is unusable and is left as it is.
    if (lignes.size() <= std::max(d.nomalbum, d.nombd) || !nomalbumvalide(ligne(d.nomalbum)) ||
        !nomalbumvalide(ligne(d.nombd)))
        throw Erreur(TypeErreur::FormatFichierIncorrect, chemin);
    // Every value comes from this marker: a missing line empties its value rather than leave
    // the previous album's.
    AlbumCourant &a = albumcourant;
    a.nomalbum = ligne(d.nomalbum);
    a.nombd = ligne(d.nombd);
    a.numversion = ligne(d.numversion);
    a.valversion = static_cast<float>(vb::Val(a.numversion));
    a.titrealbum = ligne(d.titrealbum);
    a.datealbum = ligne(d.datealbum);
    a.datemariage = ligne(d.datemariage);
    a.lieumariage = ligne(d.lieumariage);
    a.signature = ligne(d.signature);
    a.longsign = authenticite::longueur(a.signature);
    a.sommesign = authenticite::somme(a.signature);
}

} // namespace

void lirefichapp(const DispositionMarqueur &d) {
    valeursfichapp(fichappcourant(), d);
    const AlbumCourant &a = albumcourant;
    // The values are read: a unit too full to take the rewritten marker keeps the one it has,
    // which the next write of the album brings up to date.
    try {
        reecrirefichapp(d);
    } catch (const Erreur &e) {
        if (e.type() != TypeErreur::DisquePlein)
            throw;
    }
    // The temporary file of a write cut short (program killed, power cut) would be taken for
    // a comment or a photo: each opening of the album rids its folder of them, and its backup's
    // folder on C: too (a photo's copy there cut short).
    fichiers::nettoyerTemporaires(a.unitestock + QLatin1Char('\\') + a.nomalbum);
    if (a.unitestock.compare(QStringLiteral("C:"), Qt::CaseInsensitive) != 0)
        fichiers::nettoyerTemporaires(QStringLiteral("C:\\") + a.nomalbum);
}

void reecrirefichapp(const DispositionMarqueur &d) {
    const QString chemin = fichappcourant();
    const QString texte = textefichapp(marqueurcourant(), QStringLiteral("\r\n"), d);
    // A marker that holds the text already is not written again: the write goes through a new
    // file, which a full unit refuses, and nothing would change.
    QString actuel;
    try {
        actuel = fichiers::lireTexte(chemin);
    } catch (const Erreur &e) {
        qCInfo(lc) << "marker not read, written anew" << chemin << e.description();
        actuel.clear();
    }
    if (actuel == texte && fichiers::existeFichier(chemin))
        return;
    fichiers::ecrireTexte(chemin, texte);
}

void lectfichapp() {
    lirefichapp(procedures().marqueur);
}

void lectfichappprotege() {
    valeursfichapp(fichappcourant(), procedures().marqueur);
}

void lectfichappcopie() {
    if (!nomalbumvalide(albumcourant.nomalbum))
        throw Erreur(TypeErreur::FormatFichierIncorrect, albumcourant.nomalbum);
    valeursfichapp(dansprog(albumcourant.nomalbum + paramedition().extmarqueur),
                   procedures().marqueur);
}

void majfichapp() {
    albumcourant.datealbum = vb::Format(metriques::aujourdhui(), QStringLiteral("dd/mm/yyyy"));
    reecrirefichapp(procedures().marqueur);
    copieconfig();
}

} // namespace album::start
