// Per-album service files in the program folder, the album folder and the backup on C:.
#include "start/service.h"

#include "start/configfich.h"
#include "start/interne.h"
#include "start/marqueur.h"

#include "platform/base/erreurs.h"
#include "platform/fichiers/fichiers.h"
#include "platform/fichiers/lecteurs.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/paramedition.h"
#include "shared/travail.h"

#include <QLoggingCategory>
#include <QSet>

namespace album::start {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

using fichiers::joindre;

// The storage letter's line in every edition's program INI and its copies.
constexpr int LigneUnite = 3;

QString nomdefichier(const QString &fichier) {
    return fichier.chopped(std::min<qsizetype>(fichier.size(), paramedition().extmarqueur.size()))
        .toUpper();
}

// Where the album's folder is on the fixed drives C: to `derlecteur`: the root ("D:\") and
// the backup value, "oui" when C: holds it beside a later drive, "non" when C: alone holds it.
struct Emplacement {
    QString racine;
    QString sauvegarde;
};

bool contientdossier(const QString &racine, const QString &nom) {
    QStringList dossiers;
    // A fixed drive that cannot be listed does not hold the album.
    if (!essayer([&] { dossiers = fichiers::listeDossiers(racine); }))
        return false;
    for (const QString &d : dossiers)
        if (d.toUpper() == nom)
            return true;
    return false;
}

Emplacement chercheralbum(const QString &nom) {
    Emplacement e;
    for (int j = 67; j <= travail.derlecteur; ++j) {
        const QChar lettre(static_cast<char16_t>(j));
        const int type = lecteurs::GetDriveType(lettre);
        travail.typelecteur = QString::number(type);
        if (type != lecteurs::DRIVE_FIXED)
            continue;
        const QString racine = QString(lettre) + QStringLiteral(":\\");
        if (!contientdossier(racine, nom))
            continue;
        e.racine = racine;
        if (j != 67)
            return e;
        e.sauvegarde = QStringLiteral("oui");
    }
    if (!e.racine.isEmpty())
        e.sauvegarde = QStringLiteral("non"); // found on C: only
    return e;
}

// The album folder's copies do not exist: default copies are written in the program folder
// and spread to the album folder, the backup and the live files.
void copiesdefaut(const QString &fichier, const QString &nom, const Emplacement &e) {
    const ParamEdition &p = paramedition();
    ValeursIniSaisie d;
    d.unite = e.racine.left(1);
    d.lignegamma = QStringLiteral("Interne/Gamma=180");
    d.gamma = QStringLiteral("180");
    d.sauvegarde = e.sauvegarde;
    d.anneedebut = QStringLiteral("1900");
    d.modephoto = QStringLiteral("photo");
    d.compression = QString::number(p.compressiondefaut);
    const QString crn = dansprog(nom + p.extinisaisie);
    const QString abm = dansprog(nom + p.extinialbum);
    fichiers::ecrireTexte(crn, texteinisaisie(d));
    fichiers::ecrireTexte(abm, texteinialbum(valeursinialbum()));
    QStringList dossiers{dossieralbum(e.racine.left(2), nom)};
    if (e.sauvegarde == QLatin1String("oui"))
        dossiers << dossieralbum(QStringLiteral("C:"), nom);
    for (const QString &dossier : dossiers) {
        fichiers::FileCopy(crn, joindre(dossier, p.copieinisaisie));
        fichiers::FileCopy(dansprog(fichier), joindre(dossier, p.fichmarqueur));
        fichiers::FileCopy(abm, joindre(dossier, p.copieinialbum));
    }
    fichiers::FileCopy(crn, dansprog(p.inisaisie));
    fichiers::FileCopy(abm, dansprog(p.inialbum));
}

// The storage unit, fixed or removable, where the album `nom` is now: first a unit whose
// marker names it beside its folder (the unit it was last chosen on), else a unit other than
// C: whose album folder holds its marker copy (C: alone would be its backup). Empty when none.
QString uniteretrouvee(const QString &nom) {
    const ParamEdition &p = paramedition();
    QString dossierseul;
    for (const QChar l : lecteurs::lettres()) {
        if (l < QLatin1Char('C') || l > QLatin1Char('J'))
            continue;
        const int type = lecteurs::GetDriveType(l);
        const QString unite = QString(l) + QLatin1Char(':');
        if ((type != lecteurs::DRIVE_FIXED && type != lecteurs::DRIVE_REMOVABLE) ||
            !unitecontient(unite, nom))
            continue;
        QStringList marqueur;
        if (essayer([&] { marqueur = fichiers::lireLignes(cheminfichapp(unite)); }) &&
            marqueur.value(0).toUpper() == nom)
            return unite;
        if (dossierseul.isEmpty() && l != QLatin1Char('C') &&
            fichiers::existeFichier(joindre(dossieralbum(unite, nom), p.fichmarqueur)))
            dossierseul = unite;
    }
    return dossierseul;
}

} // namespace

bool unitechangeante(const QString &unite) {
    return unitevalide(unite) && lecteurs::GetDriveType(unite) != lecteurs::DRIVE_FIXED;
}

bool unitecontient(const QString &unite, const QString &nom) {
    return unitevalide(unite) && nomalbumvalide(nom) &&
           fichiers::existeDossier(unite + QLatin1Char('\\') + nom);
}

QString corrigerunite(const QString &nom) {
    const QString crn = dansprog(nom + paramedition().extinisaisie);
    QStringList lignes;
    if (!nomalbumvalide(nom) || !essayer([&] { lignes = fichiers::lireLignes(crn); }) ||
        lignes.size() <= LigneUnite)
        return {};
    const QString notee = lignes.at(LigneUnite) + QLatin1Char(':');
    if (unitecontient(notee, nom))
        return notee;
    const QString trouvee = uniteretrouvee(nom);
    if (trouvee.isEmpty())
        return notee;
    lignes[LigneUnite] = trouvee.left(1);
    if (!essayer([&] { fichiers::ecrireLignes(crn, lignes); }))
        return notee;
    qCInfo(lc) << "album" << nom << "retrouvé en" << trouvee << "au lieu de" << notee;
    return trouvee;
}

QStringList fichiersalbums() {
    QStringList liste;
    if (!essayer([&] {
            liste = fichiers::listeFichiers(dossierprog(),
                                            QLatin1Char('*') + paramedition().extmarqueur);
        }))
        return {};
    QStringList uniques;
    QSet<QString> vus;
    for (const QString &f : liste)
        if (!vus.contains(f.toUpper())) {
            vus.insert(f.toUpper());
            uniques << f;
        }
    return uniques;
}

QStringList albumsconnus() {
    QStringList noms;
    for (const QString &f : fichiersalbums())
        noms << nomdefichier(f);
    return noms;
}

void copieconfig() {
    lectini();
    ConfigProg &c = configprog;
    if (c.sauvegarde == QLatin1String("oui"))
        c.sauvc = true;
    const QString unite = albumcourant.unitestock;
    const QString nom = albumcourant.nomalbum;
    if (unite.isEmpty())
        return;
    // Copies go only into the album's own folder: a unit or name that cannot be one writes
    // nothing.
    if (!unitevalide(unite) || !nomalbumvalide(nom)) {
        qCWarning(lc) << "copieconfig: album" << unite << nom << "ignoré";
        return;
    }
    const ParamEdition &p = paramedition();
    const QString marqueur = cheminfichapp(unite);
    const QString ini = dansprog(p.inisaisie);
    const QString inialb = dansprog(p.inialbum);
    const auto copier = [](const QString &source, const QString &cible) {
        essayer([&] { fichiers::FileCopy(source, cible); });
    };
    const QString dossier = dossieralbum(unite, nom);
    copier(marqueur, joindre(dossier, p.fichmarqueur));
    copier(ini, joindre(dossier, p.copieinisaisie));
    copier(inialb, joindre(dossier, p.copieinialbum));
    copier(marqueur, dansprog(nom + p.extmarqueur));
    copier(inialb, dansprog(nom + p.extinialbum));
    copier(ini, dansprog(nom + p.extinisaisie));
    if (c.sauvegarde == QLatin1String("oui")) {
        const QString sauv = dossieralbum(QStringLiteral("C:"), nom);
        copier(marqueur, joindre(sauv, p.fichmarqueur));
        copier(ini, joindre(sauv, p.copieinisaisie));
        copier(inialb, joindre(sauv, p.copieinialbum));
    }
}

void fichservice(int index) {
    const QStringList liste = fichiersalbums();
    if (index >= 0 && index < liste.size())
        fichservice(liste[index]);
}

void fichservice(const QString &fichier) {
    const ParamEdition &p = paramedition();
    const QString nom = nomdefichier(fichier);
    if (!nomalbumvalide(nom))
        return;
    const Emplacement e = chercheralbum(nom);
    // An album on no fixed drive (its unit removable, or not plugged in) keeps its copies:
    // defaults would overwrite the user's settings with nothing to take them from.
    if (e.racine.isEmpty()) {
        qCInfo(lc) << "fichservice:" << nom << "sur aucun disque fixe, copies gardées";
        return;
    }
    const QString dossier = dossieralbum(e.racine.left(2), nom);
    const QString crn = dansprog(nom + p.extinisaisie);
    const QString abm = dansprog(nom + p.extinialbum);
    try {
        fichiers::FileCopy(joindre(dossier, p.copieinisaisie), crn);
        fichiers::FileCopy(joindre(dossier, p.copieinialbum), abm);
        // The album folder's copy names the unit the album was on when it was written: a
        // drive letter may have changed since (a map edited, a disc copied onto a disk).
        corrigerunite(nom);
        fichiers::FileCopy(crn, dansprog(p.inisaisie));
        fichiers::FileCopy(abm, dansprog(p.inialbum));
    } catch (const Erreur &err) {
        qCWarning(lc) << "album settings not copied back, defaults written" << nom
                      << err.description();
        copiesdefaut(fichier, nom, e);
    }
}

namespace {

// One known album of `killfichstruct`: its copies are deleted when its unit has top-level
// folders but none of its name.
void oublisidisparu(const QString &nom) {
    const ParamEdition &p = paramedition();
    const QStringList lignes = fichiers::lireLignes(dansprog(nom + p.extinisaisie));
    // An album whose copy names no drive cannot be looked for; it is kept.
    const QString notee = lignes.value(LigneUnite) + QLatin1Char(':');
    if (lignes.size() <= LigneUnite || !unitevalide(notee))
        return;
    // An album found under another letter is kept, its copy naming the unit it is on now.
    const QString unite = corrigerunite(nom);
    albumcourant.unitestock = unite;
    if (unite != notee)
        return;
    // A removable unit may hold another medium today (another key, a new empty one), and a
    // letter the map no longer has says nothing: only a fixed disk tells that the album is
    // gone.
    if (unitechangeante(unite)) {
        qCInfo(lc) << "killfichstruct:" << nom << "gardé: unité" << unite << "amovible";
        return;
    }
    const QStringList dossiers = fichiers::listeDossiers(unite + QLatin1Char('\\'));
    bool present = false;
    for (const QString &d : dossiers)
        present = present || d.toUpper() == nom;
    if (dossiers.isEmpty() || present)
        return;
    for (const QString &ext : {p.extmarqueur, p.extinisaisie, p.extinialbum})
        supprimervariantes(dossierprog(), nom + ext);
}

} // namespace

void killfichstruct() {
    for (const QString &fichier : fichiersalbums()) {
        const QString nom = nomdefichier(fichier);
        try {
            oublisidisparu(nom);
        } catch (const Erreur &e) {
            // A copy missing from the program folder, or a letter the drive map no longer
            // has (an unplugged disk), says nothing of the album's folder: the album is kept
            // and the next one checked. A unit not ready passes on for its message.
            if (e.type() != TypeErreur::FichierIntrouvable &&
                e.type() != TypeErreur::PeripheriqueIndispo)
                throw;
            qCInfo(lc) << "killfichstruct:" << nom << "gardé:" << e.description() << e.detail();
        }
    }
}

void supfichstruct() {
    const ParamEdition &p = paramedition();
    const QString nom = albumcourant.nomalbum;
    const QString unite = albumcourant.unitestock;
    // A path missing on a removable unit means another medium is in place, not that the album
    // is gone: its copies and the unit's marker stay.
    if (unitechangeante(unite)) {
        qCInfo(lc) << "supfichstruct:" << nom << "gardé: unité" << unite << "amovible";
        return;
    }
    if (nomalbumvalide(nom))
        for (const QString &ext : {p.extmarqueur, p.extinisaisie, p.extinialbum})
            supprimervariantes(dossierprog(), nom + ext);
    if (!unitevalide(unite))
        return;
    essayer([&] { fichiers::Kill(cheminfichapp(unite)); });
    essayer([&] { fichiers::RmDir(unite + QLatin1Char('\\') + p.repmarqueur); });
}

QString albumdernier() {
    const ParamEdition &p = paramedition();
    QByteArray ini;
    if (!essayer([&] { ini = fichiers::lireOctets(dansprog(p.inisaisie)); }) || ini.isEmpty())
        return {};
    QStringList albums;
    essayer([&] { albums = fichiersalbums(); });
    for (const QString &fichier : albums) {
        const QString nom = nomdefichier(fichier);
        QByteArray copie;
        if (nomalbumvalide(nom) &&
            essayer([&] { copie = fichiers::lireOctets(dansprog(nom + p.extinisaisie)); }) &&
            copie == ini)
            return nom;
    }
    return {};
}

void initstruct(const QString &prefere) {
    const ParamEdition &p = paramedition();
    QStringList crn;
    if (!essayer([&] {
            crn = fichiers::listeFichiers(dossierprog(), QLatin1Char('*') + p.extinisaisie);
        }) ||
        crn.isEmpty())
        return;
    // The album the program last worked on comes back, whatever its place in the list: with
    // another medium in its unit, the first album of the list would silently take its place.
    const auto choisi = [&](const QStringList &fichiers) {
        for (const QString &f : fichiers)
            if (!prefere.isEmpty() && nomdefichier(f) == prefere.toUpper())
                return f;
        return fichiers.first();
    };
    const QString ini = choisi(crn);
    corrigerunite(nomdefichier(ini));
    fichiers::FileCopy(dansprog(ini), dansprog(p.inisaisie));
    lectini();
    const QStringList stk = fichiersalbums();
    if (stk.isEmpty())
        return;
    const QString marqueur = choisi(stk);
    const QString unite = albumcourant.unitestock;
    if (!unitevalide(unite))
        throw Erreur(TypeErreur::NomFichierIncorrect, unite);
    // A removable unit that does not hold the album (unplugged, another key, a new empty one)
    // gets no marker: it is not the album's, and may hold another album's marker. The start-up
    // reads the program folder's copy instead.
    albumcourant.nomalbum = nomdefichier(marqueur);
    if (unitechangeante(unite) && !unitecontient(unite, albumcourant.nomalbum)) {
        qCInfo(lc) << "initstruct:" << albumcourant.nomalbum << "absent de" << unite;
        return;
    }
    // A write-protected unit keeps the marker it has; the start-up reads it as it is.
    if (fichiers::protegeEnEcriture(unite + QLatin1Char('\\'))) {
        qCInfo(lc) << "initstruct: unité" << unite << "protégée en écriture";
        return;
    }
    if (!essayer([&] { fichiers::FileCopy(dansprog(marqueur), cheminfichapp(unite)); })) {
        fichiers::MkDir(unite + QLatin1Char('\\') + p.repmarqueur);
        fichiers::FileCopy(dansprog(marqueur), cheminfichapp(unite));
    }
}

} // namespace album::start
