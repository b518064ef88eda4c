// The wedding photo manager's retouch and deletion: the photo chosen in the photo list loaded
// for "RETOUCHER" or shown for "SUPPRIMER", "ENREGISTRER" (the retouch written back, the album
// dated today), "SUPPRIMER" (the row, the photo's files on the unit, in the copy of the disc
// photos and in the backup, the empty binder's folders), INITIALISATION and the red-eye tool.
#include "editions/wedding/scanner_mariage.h"

#include "entry/suppression.h"
#include "platform/base/erreurs.h"
#include "platform/base/evenements.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/liaisons.h"
#include "start/mariage_fichiers.h"

#include <QGroupBox>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollBar>

namespace album::mariage {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

const char *const DossiersClasseur[] = {"photos", "miniatur", "texte", "audio"};

bool sauvegardeActive() {
    return configprog.sauvegarde == QLatin1String("oui");
}

// X:\<album> on the storage unit, or c:\<album> for the backup.
QString albumsur(const QString &unite) {
    return unite + QLatin1Char('\\') + albumcourant.nomalbum;
}

QString fichierde(const QString &album, const char *dossier, const QString &classeur,
                  const QString &nom) {
    return album + QLatin1Char('\\') + QLatin1String(dossier) + QLatin1Char('\\') + classeur +
           QLatin1Char('\\') + nom;
}

} // namespace

// --- Choosing a photo to delete ------------------------------------------------------------------

void ScannerMariage::chargersuppression() {
    B_enregret->setText(QStringLiteral("SUPPRIMER"));
    DoEvents();
    L_photo->hide();
    photoprete = false;
    initcorrect();
    const QString nom = texte(L_fichret);
    if (nom.isEmpty())
        return;
    const QString classeur = texte(L_repertoire);
    nomretouche = nom;
    classeurretouche = classeur;
    const QString fichier = dossierclasseur(QStringLiteral("photos"), classeur) +
                            QLatin1Char('\\') + nom + QStringLiteral(".jpg");
    try {
        L_photo->imgcharge(fichier);
        tailleref = fichiers::FileLen(fichier);
    } catch (const Erreur &e) {
        // A damaged photo is the one a user most wants to delete: it can be.
        L_photo->setPicture(Picture());
        pointeurNormal();
        MsgBox(QStringLiteral("La photo ") + fichier + QStringLiteral(" ne peut pas être lue:\r") +
                   e.description() + QStringLiteral("\rElle peut être supprimée."),
               vbExclamation, QStringLiteral("PHOTO ILLISIBLE"));
        B_enregret->setEnabled(true);
        return;
    }
    dimphoto();
    B_enregret->setEnabled(true);
    L_photo->show();
    pointeurNormal();
}

// --- ENREGISTRER, SUPPRIMER --------------------------------------------------------------------

void ScannerMariage::B_enregret_Click() {
    if (liaisons.modeacquis == QLatin1String("retouche"))
        retouche();
    else if (liaisons.modeacquis == QLatin1String("supprimer"))
        suppression();
}

void ScannerMariage::retouche() {
    pointeurSablier();
    L_photo->hide();
    // The photo could not be replaced: told, nothing else written.
    if (!enregistrement()) {
        L_photo->show();
        return;
    }
    taillephoto();
    pointeurNormal();
    modifret();
    B_annulenregret->setEnabled(true);
    L_photo->show();
    autorreg(true, true, true, true);
    B_enregret->setEnabled(false);
    pointeurNormal();
    dater();
}

void ScannerMariage::suppression() {
    pointeurSablier();
    L_photo->hide();
    const QString classeur = classeurretouche, nom = nomretouche;
    if (nom.isEmpty()) {
        pointeurNormal();
        return;
    }
    const QString r = QStringLiteral("\r");
    const bool sauv = sauvegardeActive();
    bool texteC = false, audioC = false, ligne = false;
    try {
        D_photo.RecordSource = QStringLiteral("photos");
        D_photo.Refresh();
        dao::Recordset &rs = D_photo.Recordset();
        rs.FindFirst({{QStringLiteral("fichier"), nom}});
        ligne = !rs.NoMatch();
        if (ligne) {
            texteC = rs.Fields(QStringLiteral("texte")).toBool();
            audioC = rs.Fields(QStringLiteral("audio")).toBool();
        }
    } catch (const Erreur &e) {
        pointeurNormal();
        MsgBox(QStringLiteral("La base de données de l'album n'a pas pu être lue:\r") +
                   e.description() + QStringLiteral("\rRien n'a été supprimé."),
               vbExclamation, QStringLiteral("BASE DE DONNEES"));
        return;
    }
    // Without a row the question has no database line; the photo's files are still asked for.
    const QString question =
        QStringLiteral("Vous allez supprimer les fichiers ") + classeur + QLatin1Char('\\') + nom +
        r + (ligne ? QStringLiteral("-de la base de données") + r : QString()) +
        QStringLiteral("-et de l'unité de stockage(photo et miniature,texte et audio si ils "
                       "existent)") +
        (sauv ? r + QStringLiteral("-et de la sauvegarde sur le disque c:\\ (photo et "
                                   "miniature,texte et audio si ils existent)")
              : QString()) +
        r + QStringLiteral("Pas d'annulation possible") + r + QStringLiteral("Continuer ?");
    pointeurNormal();
    if (MsgBox(question, vbYesNo + vbExclamation, QStringLiteral("SUPPRESSION")) != vbYes)
        return;
    pointeurSablier();

    // A missing file is skipped; any other failure ends the deletion where it is, told with
    // the file or folder it stopped on.
    bool modifie = false;
    QString encours = D_photo.DatabaseName;
    const QString unite = albumsur(albumcourant.unitestock);
    const auto effacer = [&](const QString &chemin, bool normal) {
        encours = chemin;
        const bool existe = fichiers::existeFichier(chemin);
        entry::effacerfichier(chemin, normal);
        modifie = modifie || existe;
    };
    const auto audio = [&](const QString &racine) {
        encours = racine + QStringLiteral(".wav");
        const bool existe = fichiers::existeFichier(encours) ||
                            fichiers::existeFichier(racine + QStringLiteral(".mp3"));
        if (!fichiers::existeFichier(encours))
            encours = racine + QStringLiteral(".mp3");
        entry::supaudio(racine);
        modifie = modifie || existe;
    };
    try {
        if (ligne) {
            dao::Recordset &rs = D_photo.Recordset();
            rs.FindFirst({{QStringLiteral("fichier"), nom}});
            if (!rs.NoMatch()) {
                rs.Delete();
                modifie = true;
            }
        }
        L_photo->setPicture(Picture());
        effacer(fichierde(unite, "photos", classeur, nom + QStringLiteral(".jpg")), false);
        effacer(fichierde(unite, "miniatur", classeur, nom + QStringLiteral(".bmp")), false);
        // The copy of the disc photos never stops the deletion.
        const QString disque = copiedisque();
        if (!disque.isEmpty()) {
            for (const auto &[dossier, ext] :
                 {std::pair{"photos", ".jpg"}, std::pair{"miniatur", ".bmp"}}) {
                try {
                    entry::effacerfichier(
                        fichierde(disque, dossier, classeur, nom + QLatin1String(ext)));
                } catch (const Erreur &) {
                    // The reduced copy is a convenience: a file missing or locked there leaves the
                    // album's own deletion done.
                }
            }
        }
        if (texteC)
            effacer(fichierde(unite, "texte", classeur, nom + QStringLiteral(".rtf")), false);
        if (audioC)
            audio(fichierde(unite, "audio", classeur, nom));
        if (sauv) {
            const QString copie = albumsur(QStringLiteral("c:"));
            effacer(fichierde(copie, "photos", classeur, nom + QStringLiteral(".jpg")), false);
            effacer(fichierde(copie, "miniatur", classeur, nom + QStringLiteral(".bmp")), false);
            if (texteC)
                effacer(fichierde(copie, "texte", classeur, nom + QStringLiteral(".rtf")), false);
            if (audioC)
                audio(fichierde(copie, "audio", classeur, nom));
        }
        encours = dossierclasseur(QStringLiteral("photos"), classeur);
        listefichret();
        if (fichiers::listeFichiers(encours, QStringLiteral("*.*")).isEmpty()) {
            pointeurNormal();
            if (MsgBox(QStringLiteral("Le répertoire ") + classeur + QStringLiteral(" est vide") +
                           r + QStringLiteral("Supprimer ce répertoire ?"),
                       vbYesNo + vbCritical, QStringLiteral("REPERTOIRE VIDE")) == vbYes) {
                pointeurSablier();
                suprep(classeur, encours);
            }
        }
    } catch (const Erreur &e) {
        pointeurNormal();
        if (modifie)
            dater();
        // The lists show what is left (a binder may be gone already).
        try {
            listerepertoire();
            choisir(L_repertoire, classeur);
            listefichret();
        } catch (const Erreur &e) {
            qCWarning(lc) << "lists not refreshed after the failed deletion" << classeur
                          << e.description();
            L_fichret->clear();
        }
        MsgBox(QStringLiteral("La suppression de ") + classeur + QLatin1Char('\\') + nom +
                   QStringLiteral(" s'est arrêtée sur:\r") + encours + r + e.description() + r +
                   QStringLiteral("Ce qui a déjà été supprimé ne peut pas être rétabli; le reste "
                                  "est en place."),
               vbExclamation, QStringLiteral("SUPPRESSION INCOMPLETE"));
        return;
    }
    B_annulenregret->setEnabled(false);
    L_miniat->hide();
    L_fichret->hide();
    A_fich->hide();
    L_fonction->clearSelection();
    L_fonction->setCurrentItem(nullptr);
    liaisons.modeacquis.clear();
    autorreg(true, true, true, true);
    B_enregret->setEnabled(false);
    pointeurNormal();
    dater();
}

// A folder already gone is skipped; one that cannot be removed (not empty, say) ends the
// deletion, except in the copy of the disc photos.
void ScannerMariage::suprep(const QString &classeur, QString &encours) {
    const auto retirer = [&](const QString &album, const char *dossier) {
        encours = fichierde(album, dossier, classeur, {});
        encours.chop(1);
        if (fichiers::existeDossier(encours))
            entry::retirerdossier(encours);
    };
    const QString unite = albumsur(albumcourant.unitestock);
    for (const char *d : DossiersClasseur)
        retirer(unite, d);
    const QString disque = copiedisque();
    if (!disque.isEmpty()) {
        try {
            retirer(disque, "photos");
            retirer(disque, "miniatur");
        } catch (const Erreur &) {
            // The reduced copy is a convenience: what cannot be removed there leaves the album's
            // own deletion done.
        }
    }
    if (sauvegardeActive())
        for (const char *d : DossiersClasseur)
            retirer(albumsur(QStringLiteral("c:")), d);
    listerepertoire();
}

QString ScannerMariage::copiedisque() {
    const QString copie = QStringLiteral("c:\\") + albumcourant.nomalbum + QLatin1Char('1');
    if (!fichiers::existeDossier(copie) ||
        fichiers::existeDossier(copie + QStringLiteral("\\donnees")))
        return {};
    return copie;
}

void ScannerMariage::dater() {
    try {
        start::mariage::majfichapp();
    } catch (const Erreur &e) {
        MsgBox(QStringLiteral("La date de l'album n'a pas pu être mise à jour:\r") +
                   e.description(),
               vbExclamation, QStringLiteral("DATE ALBUM"));
    }
}

// --- INITIALISATION, the red-eye tool ------------------------------------------------------------

void ScannerMariage::B_annulreglagetot_Click() {
    Scanner::B_annulreglagetot_Click();
    // The photo list is shown while a photo of the album is worked on.
    const bool photos = choixphoto();
    L_fichret->setVisible(photos);
    A_fich->setVisible(photos);
}

void ScannerMariage::B_redeye_Click() {
    Scanner::B_redeye_Click();
    for (QPushButton *b : {B_enregret, B_annulenregret, B_enrsous})
        b->setEnabled(false);
}

} // namespace album::mariage
