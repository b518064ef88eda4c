// The album list, the binder list, the window's values for a new album, and the binders:
// adding one on the storage unit (and its backup), deleting one with its files and rows.
#include "structure/struct.h"

#include "platform/base/metriques.h"
#include "platform/base/vb.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/basealbum.h"
#include "shared/configprog.h"
#include "shared/paramedition.h"
#include "shared/travail.h"
#include "start/classeurs.h"
#include "start/decouverte.h"
#include "start/service.h"
#include "structure/struct_edition.h"
#include "structure/struct_interne.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace album::structure {

namespace {
Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)
}

using interne::lignes;

namespace {

// Eight letters long, so it passes the length and character tests of a binder name; B_okrep_Click
// therefore has to refuse it by an explicit comparison.
const QString NomInterdit = QStringLiteral("xxxxxxxx");
// Used both to check a typed binder name and to cut a folder name down to what the list shows.
constexpr int LongueurClasseur = 8;

void messageNom(const QString &texte) {
    MsgBox(texte, vbExclamation, QStringLiteral("ERREUR DANS LE NOM"));
}

} // namespace

// Row 0 of L_app is the "Nouvel album" entry, so the album at row i of R_fichier sits at row i + 1
// of L_app. initapp relies on this when it takes only an index above 0 as an existing album.
void Struct::listeapp() {
    L_app->clear();
    L_app->addItem(QStringLiteral("Nouvel album"));
    R_fichier->clear();
    if (!albumcourant.nomalbum.isEmpty()) {
        const QStringList fichiersAlbums = start::fichiersalbums();
        R_fichier->addItems(fichiersAlbums);
        // The list shows the file name without its last four characters, the dot and a
        // three-letter extension: "Abcd.xyz" appears as "abcd".
        for (const QString &f : fichiersAlbums)
            L_app->addItem(f.left(f.size() - 4).toLower());
    }
    // With no current album the list holds just its first entry, the count is 1 and there is
    // nothing to choose between.
    L_app->setEnabled(L_app->count() > 1);
    B_addemo->setEnabled(paramedition().albumdemo);
}

// R_repertoire keeps the full paths and L_repertoire the short names, filled in the same order.
// Both are emptied before the disk is read, so a unit that can't be read leaves no stale binders.
// Refilling also drops the selection that suprep works from.
void Struct::listerep() {
    L_repertoire->clear();
    R_repertoire->clear();
    interne::essayer([&] {
        const QString photos =
            interne::dansAlbum(albumcourant.unitestock, QStringLiteral("photos"));
        for (const QString &nom : fichiers::listeDossiers(photos)) {
            R_repertoire->addItem(fichiers::joindre(photos, nom));
            L_repertoire->addItem(nom.right(LongueurClasseur).toLower());
        }
    });
}

// Puts the window in its state for an album that does not exist yet. initapp falls back to it when
// the previous album can't be selected in the list.
void Struct::initstruct() {
    T_nomapp->setText(NomInterdit);
    E_donnees->setText(T_nomapp->text() + QStringLiteral(".MDB"));
    T_titre->setText(textesStruct().titrenouvelalbum);
    albumcourant.numversion = QStringLiteral("1.01");
    T_version->setText(QStringLiteral("1.01"));
    T_date->setText(vb::Format(metriques::aujourdhui(), QStringLiteral("dd/mm/yyyy")));
    T_nomapp->setEnabled(true);
    // A zero derlecteur triggers the drive search, which has to come before the upper limit of
    // A_stockage is set.
    if (travail.derlecteur == 0)
        start::rechdisque();
    A_stockage->setMaximum(derniereUnite());
    // A scroll bar signals a change only when its value really changes. If it already stands at
    // 'C' (67), setting it again would do nothing, so the handler is called directly.
    if (A_stockage->value() == 'C')
        A_stockage_Change();
    else
        A_stockage->setValue('C');
    A_stockage->setEnabled(true);
    B_app->setEnabled(true);
    B_accueil->setEnabled(false);
    C_sauv->setChecked(false);
    configprog.sauvc = false;
    L_repertoire->clear();
    // These buttons act on an existing album; defapp enables them again at the end of a creation,
    // and autorep(true) does the same for the binder controls.
    for (QPushButton *b : {B_taille, B_supstock, B_person})
        b->setEnabled(false);
    autorep(false);
}

int Struct::derniereUnite() const {
    return interne::derniereUnite();
}

// Copies the name for display only: a deletion reads the current item of L_repertoire, not this
// field.
void Struct::L_repertoire_Click() {
    if (QListWidgetItem *choisi = L_repertoire->currentItem())
        T_repertoire->setText(choisi->text());
}

// Adding makes the field editable and starts it from the placeholder; deleting locks it and shows
// the selected binder, or nothing when none is selected.
void Struct::O_ajout_Click() {
    if (O_ajout->isChecked()) {
        T_repertoire->setEnabled(true);
        T_repertoire->setText(NomInterdit);
    } else {
        T_repertoire->setEnabled(false);
        QListWidgetItem *choisi = L_repertoire->currentItem();
        T_repertoire->setText(choisi ? choisi->text() : QString());
    }
}

// The shared handler reads the state of O_ajout, so it serves both buttons.
void Struct::O_supp_Click() {
    O_ajout_Click();
}

void Struct::B_okrep_Click() {
    if (!O_ajout->isChecked()) {
        QListWidgetItem *choisi = L_repertoire->currentItem();
        const QString classeur = choisi ? choisi->text() : QString();
        if (classeur.isEmpty()) {
            MsgBox(QStringLiteral("Indiquer un classeur"), vbExclamation,
                   QStringLiteral("PAS DE CLASSEUR DESIGNE"));
            return;
        }
        // Stays empty without a backup, so that the question then names just the storage unit.
        const QString sauvegarde =
            C_sauv->isChecked() ? QStringLiteral("et de la sauvegarde C:\\") + albumcourant.nomalbum
                                : QString();
        // Remains 0 if the folder can't be read; the question is still asked, and 0 takes the
        // singular "photo" as 1 does.
        int photos = 0;
        interne::essayer([&] {
            // R_fichier also holds the album files put there by listeapp; from here it holds the
            // binder's photos until it is next refilled.
            R_fichier->clear();
            const QString dossier =
                interne::dansAlbum(albumcourant.unitestock, QStringLiteral("photos\\") + classeur);
            R_fichier->addItems(fichiers::listeFichiers(dossier));
            photos = R_fichier->count();
        });
        const QStringList question = {
            QStringLiteral("Le classeur ") + classeur + QStringLiteral(" contient ") +
                QString::number(photos) +
                (photos > 1 ? QStringLiteral(" photos.") : QStringLiteral(" photo.")),
            textesStruct().lignesupclasseur,
            QStringLiteral("de la structure ") + albumcourant.unitestock + QLatin1Char('\\') +
                albumcourant.nomalbum + QLatin1Char(' ') + sauvegarde + QLatin1Char('.'),
            QStringLiteral("Pas d'annulation possible."),
            QStringLiteral("Cette opération peut prendre plusieurs secondes."),
            QStringLiteral("Continuer ?"),
        };
        if (MsgBox(lignes(question), vbYesNo + vbCritical,
                   QStringLiteral("SUPPRESSION CLASSEUR")) == vbNo) {
            T_repertoire->clear();
            return;
        }
        // Both units are handled before listerep, because suprep finds the binder through the
        // list's current item and a refill would lose it. In the backup's line suprep stands left
        // of &&, so a failure on the storage unit doesn't skip C:.
        bool complet = suprep(albumcourant.unitestock);
        if (C_sauv->isChecked())
            complet = suprep(QStringLiteral("C:")) && complet;
        // Read again from the disk even after a partial failure, so a binder whose photos folder
        // remains is still listed.
        listerep();
        if (complet)
            MsgBox(QStringLiteral("Le classeur ") + classeur + QStringLiteral(" n'existe plus"),
                   vbExclamation, QStringLiteral("CLASSEUR SUPPRIME"));
        else
            MsgBox(lignes({QStringLiteral("Le classeur ") + classeur +
                               QStringLiteral(" n'a pas pu être entièrement supprimé."),
                           QStringLiteral("Des fichiers ou dossiers sont restés dans "
                                          "l'album.")}),
                   vbExclamation, QStringLiteral("CLASSEUR NON SUPPRIME"));
        T_repertoire->clear();
        return;
    }
    // A binder name becomes a folder name: letters and digits only, as the key filter lets
    // through (a pasted text skips the filter), stored in lower case as the lists show it.
    const QString nom = T_repertoire->text();
    // Example: "ete2004" has 7 characters and is refused, while "Ete02004" passes and is created
    // as "ete02004".
    if (nom.size() != LongueurClasseur || nom == NomInterdit || !interne::lettresChiffres(nom)) {
        messageNom(QStringLiteral("Un nom de classeur doit comporter exactement 8 caractères et "
                                  "ne pas être xxxxxxxx"));
    } else {
        try {
            const start::ClasseurCree r = start::creatrepclass(nom.toLower());
            listerep();
            // A binder is all its folders: the user learns which of them it still lacks.
            if (!r.manquants.isEmpty())
                MsgBox(lignes(QStringList{QStringLiteral("Le classeur ") + nom.toLower() +
                                              QStringLiteral(" est incomplet."),
                                          QStringLiteral("Ces dossiers n'ont pas pu être "
                                                         "créés:")} +
                              r.manquants),
                       vbExclamation, QStringLiteral("CLASSEUR INCOMPLET"));
        } catch (const Erreur &e) {
            // This error type is reported as a name already taken; the others go to the log. A
            // partly created binder raises no error and is announced through manquants above.
            if (e.type() == TypeErreur::AccesChemin)
                messageNom(QStringLiteral("Ce classeur existe déjà"));
            else
                qCWarning(lc) << "binder not created" << nom << e.description();
        }
    }
    // Reached after a success, a refusal or an error alike, ready for the next name.
    T_repertoire->setText(NomInterdit);
}

// The binder's files and folders on the unit, then its rows in that unit's database. Every
// step is tried; the result tells whether all of them succeeded.
bool Struct::suprep(const QString &unite) {
    // The binder comes from the list selection, so the caller must leave the list untouched
    // between two calls.
    QListWidgetItem *choisi = L_repertoire->currentItem();
    const QString classeur = choisi ? choisi->text() : QString();
    if (classeur.isEmpty())
        return false;
    pointeurSablier();
    bool complet = true;
    for (const QString &rep : paramedition().repclasseur) {
        QString dossier;
        // The step is written before && complet so that it runs even after an earlier failure;
        // dossier stays empty if the path can't be built.
        complet = interne::essayer([&] {
                      dossier = interne::dansAlbum(unite, rep + QLatin1Char('\\') + classeur);
                  }) &&
                  complet;
        // A folder that isn't there counts as already deleted and leaves complet unchanged, which
        // lets an incomplete binder be removed.
        if (dossier.isEmpty() || !fichiers::existeDossier(dossier))
            continue;
        QStringList noms;
        // A failed listing is not counted here: noms stays empty and the verdict falls to RmDir
        // below.
        interne::essayer([&] { noms = fichiers::listeFichiers(dossier); });
        for (const QString &nom : noms) {
            const QString f = fichiers::joindre(dossier, nom);
            // Clears attributes such as read-only that could block the deletion. Its own failure
            // is ignored, since Kill decides the result.
            interne::essayer([&] { fichiers::SetAttr(f, fichiers::vbNormal); });
            complet = interne::essayer([&] { fichiers::Kill(f); }) && complet;
        }
        complet = interne::essayer([&] { fichiers::RmDir(dossier); }) && complet;
    }
    // The rows are deleted even if some files stayed behind.
    complet =
        interne::essayer([&] {
            const QString base =
                basealbum::cheminBase(unite, albumcourant.nomalbum, albumcourant.nombd);
            {
                // The inner block ends the life of db before fermerTout closes what is still open
                // on the same base.
                dao::Database db(base);
                // The name is passed as a bound value, not pasted into the SQL text.
                db.Execute(QStringLiteral("DELETE FROM photos WHERE repertoire = ?"), {classeur});
                db.Close();
            }
            dao::fermerTout(base);
        }) &&
        complet;
    pointeurNormal();
    return complet;
}

} // namespace album::structure
