// Removing a person: the register row and the persons lists of the photos in one transaction,
// then the identity picture and the voice, on the storage unit and on the backup.
#include "persons/person.h"

#include "platform/base/erreurs.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/liaisons.h"
#include "start/marqueur.h"

#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>

namespace album::persons {

namespace {
Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)
}

QString retirerCle(const QString &liste, const QString &cle) {
    QStringList gardes;
    for (const QString &morceau : liste.split(QLatin1Char(',')))
        if (morceau != cle)
            gardes << morceau;
    const QString r = gardes.join(QLatin1Char(','));
    return r.isEmpty() ? aucunPersonnage() : r;
}

bool nomFichierSimple(const QString &nom) {
    return nom != QLatin1String("/") && start::nomalbumvalide(nom);
}

namespace {

void effacer(const QString &chemin) {
    try {
        fichiers::Kill(chemin);
    } catch (const Erreur &) {
        // Missing, or locked: the person's row is gone, a file left over is never read.
    }
}

} // namespace

void Person::okSupprimer() {
    const int ligne = G_photo->Row();
    // The header row names nobody: its caption is no key.
    if (ligne < 1 || ligne >= G_photo->Rows())
        return;
    G_photo->setCol(0);
    nommodif = G_photo->Text();
    const QString CR = QStringLiteral("\r");
    const QString texte =
        QStringLiteral("Vous allez supprimer le personnage ") + nommodif +
        QStringLiteral(" de la table personnages.") + CR +
        QStringLiteral("Si elle existe,la photo d'identité correspondante sera supprimée.") + CR +
        QStringLiteral("S'il existe,le message vocal correspondant sera supprimé.") + CR +
        QStringLiteral("Les champs personnages de la table photos des photos contenant ce "
                       "personnage seront modifiés.") +
        CR + QStringLiteral("Pas d'annulation possible.") + CR + QStringLiteral("Continuer ?");
    if (MsgBox(texte, vbYesNo | vbQuestion, QStringLiteral("SUPPRESSION PERSONNAGE")) != vbYes)
        return;

    dao::Database &db = D_photos.Database();
    QString photo, voix;
    bool trouve = false;
    {
        dao::Transaction t(db);
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("personnages"));
        if (trouverPersonne(rs, nommodif)) {
            trouve = true;
            photo = rs.Fields(QStringLiteral("photo")).toString();
            voix = rs.Fields(QStringLiteral("voix")).toString();
            rs.Delete();
            supperson(db);
        }
        t.CommitTrans();
    }
    if (trouve) {
        const bool sauve = configprog.sauvegarde == QLatin1String("oui");
        const QString unite = albumcourant.unitestock + QLatin1Char('\\');
        if (nomFichierSimple(photo)) {
            const QString relatif = albumcourant.nomalbum + QStringLiteral("\\identite\\") + photo +
                                    QStringLiteral(".JPG");
            effacer(unite + relatif);
            if (sauve)
                effacer(QStringLiteral("C:\\") + relatif);
        }
        if (nomFichierSimple(voix)) {
            supvoix(unite, voix);
            if (sauve)
                supvoix(QStringLiteral("C:\\"), voix);
        }
        liaisons.persmodif = true;
    }
    grillepers();
    fonctionprec = QStringLiteral("Supprimer");
    B_annulperson->setEnabled(false);
    G_photo->setRow(0);
    placer(G_photo, twips(G_photo->x()), twips(G_photo->y()), ecran.largtwips,
           twips(G_photo->height()));
    // The relation picker must not offer the removed person any more.
    const auto items = L_personnage->findItems(nommodif, Qt::MatchExactly | Qt::MatchCaseSensitive);
    for (QListWidgetItem *i : items)
        delete i;
}

void Person::supvoix(const QString &racine, const QString &voix) {
    const QString base = racine + albumcourant.nomalbum + QStringLiteral("\\voix\\") + voix;
    try {
        fichiers::Kill(base + QStringLiteral(".WAV"));
    } catch (const Erreur &e) {
        qCInfo(lc) << "WAV voice not deleted, MP3 tried" << base << e.description();
        effacer(base + QStringLiteral(".MP3"));
    }
}

void Person::supperson(dao::Database &db) {
    pointeurSablier();
    try {
        // Only the rowid and the list are read, and only the rows holding the key as a plain
        // substring (tokens are compared exactly below, so case folding would find nothing
        // more); each changed list is written by the one prepared statement.
        dao::Recordset rs =
            db.OpenRecordset(QStringLiteral("SELECT _rowid_ AS ligne, [personnages] FROM [photos] "
                                            "WHERE instr([personnages], ?) > 0"),
                             {nommodif});
        dao::Commande ecrire =
            db.Preparer(QStringLiteral("UPDATE [photos] SET [personnages] = ? WHERE _rowid_ = ?"));
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString avant = rs.Fields(1).toString();
            const QString apres = retirerCle(avant, nommodif);
            if (apres != avant)
                ecrire.Execute({apres, rs.Fields(0)});
        }
    } catch (...) {
        pointeurNormal();
        throw;
    }
    pointeurNormal();
}

} // namespace album::persons
