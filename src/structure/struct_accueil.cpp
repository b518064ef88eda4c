// The welcome message (title, version, date), the version number and the new storage unit.
//
// The checks (date, title width, version form and order, the two questions of a new storage
// unit) come first and change nothing; only then are the files of a new unit emptied and the
// marker written. The album creation runs the checks before it touches the previous marker.
#include "structure/struct.h"

#include "platform/base/vb.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/basealbum.h"
#include "shared/paramedition.h"
#include "start/marqueur.h"
#include "structure/struct_edition.h"
#include "structure/struct_interne.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLineEdit>

namespace album::structure {

using interne::lignes;

namespace {

const QString TitreVersion = QStringLiteral("ERREUR FORMAT VERSION");

// Hundredths of a version "x.xx" taken apart: the unit number and the revision.
struct Version {
    int unite = 0;
    int revision = 0;
};
Version lireVersion(const QString &v) {
    return {v.left(1).toInt(), v.right(2).toInt()};
}

bool chiffre(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

bool Struct::refuserAccueil(const QString &titre, const QString &texte, bool remettre) {
    MsgBox(texte, vbExclamation, titre);
    if (remettre)
        T_version->setText(albumcourant.numversion);
    erreuraccueil = true;
    return false;
}

bool Struct::debutAccueil(QString &date) {
    erreuraccueil = false;
    try {
        date = vb::Format(vb::CDate(T_date->text()), QStringLiteral("dd/mm/yyyy"));
    } catch (const Erreur &) {
        return refuserAccueil(QStringLiteral("ERREUR FORMAT DATE"),
                              QStringLiteral("Le format de la date doit être:jj/mm/aaaa"), false);
    }
    return true;
}

bool Struct::verifierAccueil(QString &date, QString &version, bool &nouvelleUnite) {
    nouvelleUnite = false;
    if (!debutAccueil(date))
        return false;
    if (fontMetrics().horizontalAdvance(T_titre->text()) > T_titre->width())
        return refuserAccueil(QStringLiteral("TITRE TROP LONG"), QStringLiteral("Titre trop long"),
                              false);
    // A title set other than by typing (the box's edits take such characters out at once).
    const QString hors = interne::horsTitre(T_titre->text());
    if (!hors.isEmpty())
        return refuserAccueil(QStringLiteral("ERREUR TEXTE"), interne::messageHorsTitre(hors),
                              false);
    const QString v = T_version->text();
    if (v.size() != 4)
        return refuserAccueil(TitreVersion,
                              QStringLiteral("Le format de la version doit être:x.xx"), false);
    if (v.at(0) < QLatin1Char('1'))
        return refuserAccueil(
            TitreVersion,
            QStringLiteral("Le format de la version doit être:x.xx avec le 1er x >0 "), true);
    // Digits only around the point: a pasted text does not go through the key filter.
    if (v.at(1) != QLatin1Char('.') || !chiffre(v.at(0)) || !chiffre(v.at(2)) || !chiffre(v.at(3)))
        return refuserAccueil(TitreVersion,
                              QStringLiteral("Le format de la version doit être:x.xx "), true);
    version = v;
    if (albumcourant.numversion.isEmpty())
        return true;
    const Version actuelle = lireVersion(albumcourant.numversion);
    const Version nouvelle = lireVersion(v);
    if (actuelle.unite > nouvelle.unite ||
        (actuelle.unite == nouvelle.unite && actuelle.revision > nouvelle.revision))
        return refuserAccueil(
            QStringLiteral("NUMERO DE VERSION"),
            QStringLiteral("Le numéro de version ne peut inférieur au numéro actuel"), true);
    if (actuelle.unite == nouvelle.unite)
        return true;
    const QString sauvegarde = QStringLiteral("Vérifiez que vous avez créé un CD/DVD ou une "
                                              "sauvegarde ") +
                               albumcourant.numversion + QStringLiteral(". ");
    QStringList premiere = {QStringLiteral("Vous allez créer une nouvelle unité de stockage pour "
                                           "le CD/DVD ") +
                                v.left(1) + QLatin1Char('.'),
                            textesStruct().lignenouvstock};
    if (C_sauv->isChecked())
        premiere << QStringLiteral("qui seront également supprimés de la sauvegarde C:\\") +
                        albumcourant.nomalbum;
    premiere << sauvegarde << QStringLiteral("Pas d'annulation possible.")
             << QStringLiteral("Continuer ?");
    const QStringList seconde = {QStringLiteral("Cette opération peut durer plusieurs minutes"),
                                 sauvegarde, QStringLiteral("Pas d'annulation possible."),
                                 QStringLiteral("Continuer ?")};
    const QString titre = QStringLiteral("NOUVEAU STOCKAGE");
    if (MsgBox(lignes(premiere), vbYesNo + vbCritical, titre) == vbNo ||
        MsgBox(lignes(seconde), vbYesNo + vbCritical, titre) == vbNo) {
        T_version->setText(albumcourant.numversion);
        erreuraccueil = true;
        return false;
    }
    nouvelleUnite = true;
    return true;
}

start::Marqueur Struct::marqueurSaisi(const QString &date, const QString &version) {
    start::Marqueur m;
    m.nomalbum = albumcourant.nomalbum;
    m.nombd = albumcourant.nombd;
    m.numversion = version;
    m.titrealbum = T_titre->text();
    m.datealbum = date;
    return m;
}

// Writes the marker of the unit and takes the new values into the album context. Failures
// pass to the caller, the context then unchanged.
void Struct::ecrireMarqueur(const QString &date, const QString &version) {
    const start::Marqueur m = marqueurSaisi(date, version);
    start::ecrirenouveaufichapp(albumcourant.unitestock, m);
    albumcourant.numversion = version;
    albumcourant.valversion = basealbum::valeurVersion(version);
    albumcourant.titrealbum = m.titrealbum;
    albumcourant.datealbum = date;
    albumcourant.datemariage = m.datemariage;
    albumcourant.lieumariage = m.lieumariage;
    majEtiquetteDepart(version);
}

// From the button of the frame: a failure of the write is reported and leaves the album
// context as it was (no creation is under way to go back to).
void Struct::messageaccueil() {
    QString date, version;
    bool nouvelleUnite = false;
    if (!verifierAccueil(date, version, nouvelleUnite))
        return;
    if (!ecrireAccueil(date, version, nouvelleUnite))
        pointeurNormal();
}

// The write of the welcome message: a new unit's binders emptied first (and those of the
// backup), then the marker. A failure is told with its kind and returns false, having set
// `erreuraccueil`; the caller decides what to put back.
bool Struct::ecrireAccueil(const QString &date, const QString &version, bool nouvelleUnite) {
    try {
        if (nouvelleUnite) {
            nouvstock(albumcourant.unitestock);
            if (C_sauv->isChecked())
                nouvstock(QStringLiteral("C:"));
        }
        ecrireMarqueur(date, version);
        return true;
    } catch (const Erreur &e) {
        erreuraccueil = true;
        const QString unite = albumcourant.unitestock;
        if (e.type() == TypeErreur::PermissionRefusee)
            MsgBox(QStringLiteral("Impossible de créer un album sur ") + unite, vbExclamation,
                   QStringLiteral("ACCES INTERDIT"));
        else if (e.type() == TypeErreur::DisqueNonPret ||
                 e.type() == TypeErreur::PeripheriqueIndispo)
            MsgBox(QStringLiteral("L'unité de stockage n'a pas été trouvée en ") + unite,
                   vbExclamation, QStringLiteral("PAS D'UNITE DE STOCKAGE"));
        else
            MsgBox(lignes({QStringLiteral("Le fichier de reconnaissance n'a pas pu être écrit "
                                          "sur ") +
                               unite + QLatin1Char('.'),
                           e.description()}),
                   vbExclamation, QStringLiteral("ERREUR MESSAGE D'ACCUEIL"));
        return false;
    }
}

// Empties the files of every binder of the album on `unite`; the binder folders and the
// database rows stay (the rows of the earlier discs keep their disc number).
void Struct::nouvstock(const QString &unite) {
    pointeurSablier();
    static const QList<std::pair<QString, QString>> sortes = {
        {QStringLiteral("photos"), QStringLiteral("Suppression des photos de ")},
        {QStringLiteral("miniatur"), QStringLiteral("Suppression des miniatures de ")},
        {QStringLiteral("texte"), QStringLiteral("Suppression des textes de ")},
        {QStringLiteral("audio"), QStringLiteral("Suppression des audios de ")},
    };
    const QStringList &reps = paramedition().repclasseur;
    for (const auto &[rep, legende] : sortes) {
        if (!reps.contains(rep))
            continue;
        QString dossier;
        QStringList classeurs;
        interne::essayer([&] {
            dossier = interne::dansAlbum(unite, rep);
            classeurs = fichiers::listeDossiers(dossier);
        });
        for (const QString &classeur : classeurs) {
            const QString chemin = fichiers::joindre(dossier, classeur);
            setCaption(legende + chemin);
            QStringList noms;
            interne::essayer([&] { noms = fichiers::listeFichiers(chemin); });
            for (const QString &nom : noms) {
                const QString f = fichiers::joindre(chemin, nom);
                interne::essayer([&] { fichiers::SetAttr(f, fichiers::vbNormal); });
                interne::essayer([&] { fichiers::Kill(f); });
            }
        }
    }
    Beep();
    setCaption(QStringLiteral("CREATION STRUCTURE"));
    pointeurNormal();
}

} // namespace album::structure
