#include "entry/fermeture.h"

#include "entry/etatsaisie.h"
#include "platform/base/erreurs.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "platform/grille/grille.h"
#include "shared/albumcourant.h"
#include "shared/basealbum.h"
#include "shared/configprog.h"
#include "shared/formes.h"
#include "shared/paramedition.h"
#include "start/configfich.h"
#include "start/service.h"

#include <QLoggingCategory>
#include <QSet>

namespace album::entry {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

const QString CR = QStringLiteral("\r");

void indicationFermeture() {
    MsgBox(QStringLiteral("Repérer les photos non enregistrées par la liste de fichiers") + CR +
               QStringLiteral("Enregistrer les photos non enregistrées par Fonction/Enregistrer") +
               CR + QStringLiteral("Ou supprimer ces photos par Fonction/Supprimer "),
           vbExclamation, QStringLiteral("CORRECTION"));
}

// The files of the binders of one folder of the album (photos, miniatur) that the backup on C:
// lacks, copied there; the names that could not be are returned. A folder of the unit that
// cannot be listed gives nothing to copy.
QStringList completerdossier(const QString &dossier) {
    const QString album = QLatin1Char('\\') + albumcourant.nomalbum + QLatin1Char('\\') + dossier;
    const QString source = albumcourant.unitestock + album;
    const QString cible = QStringLiteral("C:") + album;
    QStringList classeurs, manquants;
    try {
        classeurs = fichiers::listeDossiers(source);
    } catch (const Erreur &) {
        return {};
    }
    for (const QString &c : std::as_const(classeurs)) {
        const QString ds = fichiers::joindre(source, c), dc = fichiers::joindre(cible, c);
        QStringList noms, presents;
        try {
            noms = fichiers::listeFichiers(ds, QStringLiteral("*.jpg"));
            presents = fichiers::listeFichiers(dc, QStringLiteral("*.jpg"));
        } catch (const Erreur &) {
            // A binder the backup has not yet: every photo of it is copied.
        }
        QSet<QString> deja;
        for (const QString &n : std::as_const(presents))
            deja.insert(n.toLower());
        for (const QString &n : std::as_const(noms)) {
            if (deja.contains(n.toLower()))
                continue;
            try {
                fichiers::creerDossiers(dc);
                fichiers::FileCopy(fichiers::joindre(ds, n), fichiers::joindre(dc, n));
                qCInfo(lc) << "sauvegarde complétée:" << dossier << c << n;
            } catch (const Erreur &e) {
                qCWarning(lc) << "sauvegarde incomplète:" << dossier << c << n << e.description();
                manquants << dossier + QLatin1Char('\\') + c + QLatin1Char('\\') + n;
            }
        }
    }
    return manquants;
}

// The backup on C: made whole after a save cut short (program killed, power cut): its
// temporary files gone, the photos and thumbnails it lacks copied. What is still missing is
// told, so that the user knows the backup is not complete.
QStringList completersauvegarde() {
    fichiers::nettoyerTemporaires(QStringLiteral("C:\\") + albumcourant.nomalbum);
    QStringList manquants;
    for (const char *dossier : {"photos", "miniatur"})
        manquants << completerdossier(QLatin1String(dossier));
    if (manquants.isEmpty())
        return manquants;
    MsgBox(QStringLiteral("La sauvegarde de l'album ") + albumcourant.nomalbum +
               QStringLiteral(" sur le disque c:\\ est incomplète.") + CR +
               QStringLiteral("Fichiers non copiés: ") + QString::number(manquants.size()) + CR +
               manquants.mid(0, 5).join(CR),
           vbExclamation, QStringLiteral("SAUVEGARDE"));
    return manquants;
}

} // namespace

bool verifFermeture(Grille *G_verif, dao::Database &db, const AlbumVerif &album) {
    calculphoto(G_verif, album);
    const int lignes = lignesdisque(db, album.numversion);
    const int rangees = db.OpenRecordset(QStringLiteral("photos")).RecordCount();
    const int nbjpg = etatsaisie.nbjpg;
    if (rangees == 0 || nbjpg == lignes)
        return true;
    const int reponse = MsgBox(
        QStringLiteral("Le nombre de photos est différent du nombre d'enregistrements de la base "
                       "de données") +
            CR + QStringLiteral("Total photos=") + QLatin1Char(' ') + QString::number(nbjpg) + CR +
            QStringLiteral("Total enregistrements=") + QLatin1Char(' ') + QString::number(lignes) +
            CR + QStringLiteral("Fermer l'application ?"),
        vbYesNo + vbCritical, QStringLiteral("ATTENTION"));
    if (reponse == vbYes)
        return true;
    if (nbjpg <= lignes) {
        if (questionreparation())
            reparbd(G_verif, db, album);
    } else {
        indicationFermeture();
    }
    return false;
}

QStringList fenetresdependantes() {
    QStringList noms{QStringLiteral("Config"), QStringLiteral("PHOTO")};
    if (paramedition().personnes)
        noms << QStringLiteral("PERSON") << QStringLiteral("Identite") << QStringLiteral("VOIX");
    noms << QStringLiteral("SCANNER") << QStringLiteral("IMPRIM");
    return noms;
}

void demandefermeture(dao::Data *D_photos) {
    try {
        start::ecrireinisaisie(start::valeursinisaisie());
        // The next start restores the album's copies over the program INI: they follow it.
        start::copieconfig();
    } catch (const Erreur &e) {
        // The settings of this run are lost, not the closing: the user is told so.
        qCWarning(lc) << "configuration non écrite" << e.description() << e.detail();
        MsgBox(QStringLiteral("Le fichier de configuration ") + paramedition().inisaisie +
                   QStringLiteral(" n'a pas pu être écrit:") + CR + e.description(),
               vbExclamation, QStringLiteral("CONFIGURATION"));
    }
    for (const QString &nom : fenetresdependantes())
        if (formes::connu(nom) && formes::chargee(nom))
            formes::decharger(nom);
    if (D_photos)
        D_photos->Close();
}

BilanFermeture apresfermeture(bool bdmodif) {
    BilanFermeture bilan;
    const QString chemin =
        basealbum::cheminBase(albumcourant.unitestock, albumcourant.nomalbum, albumcourant.nombd);
    const bool surC =
        albumcourant.unitestock.compare(QStringLiteral("C:"), Qt::CaseInsensitive) == 0;
    const bool copie = configprog.sauvegarde == QLatin1String("oui") && !surC;
    // A database that does not read whole (damaged, gone, its unit taken away) is left as it
    // is: neither compacted nor copied over its backup, which may be all that is left.
    auto etat = basealbum::EtatBase::Absente;
    try {
        etat = basealbum::etatbase(chemin);
    } catch (const Erreur &e) {
        qCWarning(lc) << "database state not read, left as it is" << chemin << e.description();
    }
    if (etat != basealbum::EtatBase::Utilisable) {
        qCWarning(lc) << "base" << chemin << "inutilisable: ni compactée ni copiée";
        bilan.echeccompactage = bdmodif;
        bilan.echeccopie = copie;
        return bilan;
    }
    if (bdmodif) {
        bilan.compactee = basealbum::compactbd(chemin);
        bilan.echeccompactage = !bilan.compactee;
    }
    if (copie) {
        bilan.copiee = basealbum::copiebase(
            chemin, basealbum::cheminMiroir(albumcourant.nomalbum, albumcourant.nombd));
        bilan.echeccopie = !bilan.copiee;
        bilan.manquants = completersauvegarde();
    }
    return bilan;
}

} // namespace album::entry
