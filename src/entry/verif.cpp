/*
 * Compares, binder by binder, the JPG files on the album's disc with the rows of `photos`
 * belonging to that disc, and deletes the rows left without a file if the user agrees. The grid
 * carries the state from one step to the next: row 1 holds the totals, the rows from 2 on one
 * binder each, with its name, file count and row count in columns 0 to 2. `grilleverif` has to
 * fill it first, since `calculphoto` recounts only the files and `reparbd` takes the binder names
 * from column 0. The file total is kept in the shared `etatsaisie.nbjpg`, which both counts
 * restart from zero.
 */
#include "entry/verif.h"

#include "entry/etatsaisie.h"
#include "platform/base/erreurs.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "platform/grille/grille.h"
#include "shared/albumcourant.h"
#include "shared/basealbum.h"
#include "shared/paramedition.h"

#include <QLoggingCategory>
#include <QSet>
#include <QWidget>
#include <optional>

namespace album::entry {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

const QString CR = QStringLiteral("\r");

QString nombre(int n) {
    return QString::number(n);
}

// A blank or non-numeric cell gives 0, as `toInt` does on failure.
int valeur(const Grille *g, int r, int c) {
    return g->TextMatrix(r, c).trimmed().toInt();
}

// Binder folders of the album, or nothing (with the reason logged) when the unit or the
// album's photos folder cannot be listed.
std::optional<QStringList> dossiersClasseurs(const AlbumVerif &a) {
    try {
        return fichiers::listeDossiers(a.dossierPhotos());
    } catch (const Erreur &e) {
        qCWarning(lc) << "classeurs illisibles" << a.dossierPhotos() << e.description();
        return std::nullopt;
    }
}

// Keeps the last eight characters in lower case: "CLASSEUR01" gives "asseur01", and a name of
// eight characters or fewer is kept whole. The result is both the name shown and the key looked up
// in `repertoire`.
QString nomClasseur(const QString &dossier) {
    return dossier.right(8).toLower();
}

void messageUnite(const AlbumVerif &a, const QString &suite) {
    MsgBox(QStringLiteral("Le dossier des photos n'est pas accessible:") + CR + a.dossierPhotos() +
               CR + suite,
           vbExclamation, QStringLiteral("CORRECTION"));
}

void indicationVerif() {
    MsgBox(QStringLiteral("Le nombre de photos est supérieur au nombre d'enregistrements de "
                          "la base de données") +
               CR + textesVerif().repererphotos + CR +
               QStringLiteral("Enregistrer les photos non enregistrées par "
                              "Fonction/Enregistrer") +
               CR + QStringLiteral("Ou supprimer ces photos par Fonction/Supprimer "),
           vbExclamation, QStringLiteral("CORRECTION"));
}

// One binder row of the grid; false when its folder cannot be listed.
bool ligneClasseur(Grille *g, int r, const QString &dossier, dao::Database &db, const AlbumVerif &a,
                   int &total) {
    const QString classeur = nomClasseur(dossier);
    g->setTextMatrix(r, 0, classeur);
    // Counted before the folder is read, so that the rows of an unreadable binder still enter the
    // total.
    const int lignes = lignesdisque(db, classeur, a.numversion);
    g->setTextMatrix(r, 2, nombre(lignes));
    total += lignes;
    bool lu = true;
    try {
        const int n = photosdossier(fichiers::joindre(a.dossierPhotos(), dossier));
        // Reached only once the folder has been read, so a failed listing adds nothing to the
        // shared total.
        etatsaisie.nbjpg += n;
        g->setTextMatrix(r, 1, nombre(n));
    } catch (const Erreur &e) {
        qCWarning(lc) << "classeur illisible" << dossier << e.description();
        // Left blank rather than 0: a binder without rows would otherwise show 0 against 0 and be
        // coloured as matching.
        g->setTextMatrix(r, 1, {});
        lu = false;
    }
    colorerverif(g, r);
    return lu;
}

// Deletes the rows of this disc of one binder whose file is not among `presents` (names in
// lower case); returns how many were deleted.
int reparerClasseur(dao::Database &db, const QString &classeur, const QSet<QString> &presents,
                    const QString &numversion) {
    dao::Recordset rs =
        db.OpenRecordset(QStringLiteral("SELECT * FROM photos WHERE [repertoire]=?"), {classeur});
    int supprimees = 0;
    if (rs.RecordCount() == 0)
        return 0;
    // One transaction: a binder of thousands of rows is written once.
    dao::Transaction t(db);
    // Once every row of the binder is deleted there is no next row to move to: the walk
    // ends there.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        // Rows of another disc are left alone, since their files are not expected in this folder.
        if (!basealbum::deCeDisque(rs.Fields(QStringLiteral("cdromid")), numversion))
            continue;
        const QString fichier = rs.Fields(QStringLiteral("fichier")).toString();
        // The table holds the name without extension: a row "Plage01" is looked up as
        // "plage01.jpg", which is why `presents` must be in lower case.
        if (presents.contains((fichier + QStringLiteral(".jpg")).toLower()))
            continue;
        rs.Delete();
        ++supprimees;
        if (rs.RecordCount() == 0)
            break;
    }
    t.CommitTrans();
    return supprimees;
}

// Works from the figure displayed, without a new query: 12 with `n` = 3 becomes 9. The caller
// applies it to the binder's row and to row 1, so that the total follows.
void retirer(Grille *g, int r, int n) {
    g->setTextMatrix(r, 2, nombre(valeur(g, r, 2) - n));
    g->setRow(r);
    for (int c = 0; c <= 2; ++c) {
        g->setCol(c);
        g->setCellBackColor(Grille::couleurAccord);
        g->setCellForeColor(Grille::texteAccord);
    }
}

} // namespace

AlbumVerif AlbumVerif::courant() {
    return {albumcourant.unitestock, albumcourant.nomalbum, albumcourant.numversion};
}

QString AlbumVerif::dossierPhotos() const {
    return unitestock + QLatin1Char('\\') + nomalbum + QStringLiteral("\\photos");
}

QString AlbumVerif::dossierClasseur(const QString &classeur) const {
    return fichiers::joindre(dossierPhotos(), classeur);
}

const TextesVerif &textesVerif() {
    static const TextesVerif photo{
        QStringLiteral("Repérer les photos non enregistrées par la liste de photos")};
    static const TextesVerif carte{
        QStringLiteral("Repérer les photos non enregistrées par la liste de fichiers")};
    return paramedition().edition == Edition::CartesPostales ? carte : photo;
}

// The test is on the last three letters, whatever their case: "A.JPG" counts, "a.jpeg" does not. A
// folder that cannot be listed throws, and the callers here decide what that means for their
// count.
int photosdossier(const QString &dossier) {
    int n = 0;
    for (const QString &nom : fichiers::listeFichiers(dossier))
        n += nom.toLower().endsWith(QStringLiteral("jpg")) ? 1 : 0;
    return n;
}

int lignesdisque(dao::Database &db, const QString &classeur, const QString &numversion) {
    dao::Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT cdromid FROM photos WHERE [repertoire]=?"), {classeur});
    int n = 0;
    // An empty recordset has no first row to move to, hence the test before `MoveFirst`.
    if (rs.RecordCount() > 0)
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            n += basealbum::deCeDisque(rs.Fields(0), numversion) ? 1 : 0;
    return n;
}

// Takes the whole table, so rows whose binder has no folder on the disc are counted here, whereas
// the total of `grilleverif` adds up only the binders it lists.
int lignesdisque(dao::Database &db, const QString &numversion) {
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT cdromid FROM photos"));
    int n = 0;
    if (rs.RecordCount() > 0)
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            n += basealbum::deCeDisque(rs.Fields(0), numversion) ? 1 : 0;
    return n;
}

// Compares the two cells as text, so both must be written before the call. It also moves the
// grid's current row and column.
void colorerverif(Grille *g, int ligne) {
    const bool accord = g->TextMatrix(ligne, 1) == g->TextMatrix(ligne, 2);
    g->setRow(ligne);
    for (int c = 0; c <= 2; ++c) {
        g->setCol(c);
        g->setCellBackColor(accord ? Grille::couleurAccord : Grille::couleurDiscordance);
        g->setCellForeColor(accord ? Grille::texteAccord : Grille::texteDiscordance);
    }
}

bool questionreparation() {
    return MsgBox(QStringLiteral("La table photos de la base de données comprend au moins") + CR +
                      QStringLiteral("un enregistrement non lié à une photo.") + CR +
                      QStringLiteral("Réparer la base de données ?"),
                  vbYesNo + vbCritical, QStringLiteral("CORRECTION")) == vbYes;
}

void grilleverif(Grille *g, dao::Database &db, const AlbumVerif &a, bool ajoutclass,
                 const QList<QWidget *> &listes) {
    pointeurSablier();
    g->hide();
    for (QWidget *l : listes)
        l->setEnabled(false);
    etatsaisie.nbjpg = 0;
    int total = 0;
    const std::optional<QStringList> dossiers = dossiersClasseurs(a);
    // Two rows come before the binders, row 0 and the totals in row 1: three binders make five
    // rows. An unreadable photos folder leaves just those two.
    g->setRows((dossiers ? int(dossiers->size()) : 0) + 2);
    bool complet = dossiers.has_value();
    for (int i = 0; dossiers && i < dossiers->size(); ++i)
        complet = ligneClasseur(g, i + 2, dossiers->at(i), db, a, total) && complet;
    g->setTextMatrix(1, 0, {});
    g->setTextMatrix(1, 1, nombre(etatsaisie.nbjpg));
    g->setTextMatrix(1, 2, nombre(total));
    colorerverif(g, 1);
    g->show();
    pointeurNormal();
    // An incomplete count is reported and goes no further: files that could not be counted would
    // make `nbjpg` too low and bring up the repair question for no reason. With `ajoutclass` the
    // grid is filled without any of these messages.
    if (!ajoutclass) {
        if (!complet)
            messageUnite(a, QStringLiteral("Les photos ne sont pas toutes comptées."));
        else if (etatsaisie.nbjpg < total) {
            if (questionreparation())
                reparbd(g, db, a);
        } else if (etatsaisie.nbjpg > total) {
            indicationVerif();
        }
    }
    // Given back only after the messages and a possible repair, so the lists cannot be used while
    // rows are being deleted.
    for (QWidget *l : listes)
        l->setEnabled(true);
    Beep();
}

void calculphoto(Grille *g, const AlbumVerif &a) {
    const std::optional<QStringList> dossiers = dossiersClasseurs(a);
    // Leaves before the shared total is cleared, so the last count stands when the disc is away.
    if (!dossiers)
        return;
    pointeurSablier();
    g->hide();
    etatsaisie.nbjpg = 0;
    for (int i = 0; i < dossiers->size(); ++i) {
        // The row is found by position alone, folder 0 being row 2, so the folders must be listed
        // in the same order as when the grid was filled.
        const int r = i + 2;
        const QString dossier = fichiers::joindre(a.dossierPhotos(), dossiers->at(i));
        int n = 0;
        try {
            if (fichiers::listeFichiers(dossier).isEmpty())
                continue;
            n = photosdossier(dossier);
        } catch (const Erreur &e) {
            qCWarning(lc) << "classeur illisible" << dossier << e.description();
            continue;
        }
        etatsaisie.nbjpg += n;
        // A folder beyond the rows of the grid is added to the shared total but has no row to show
        // its own count.
        if (r >= g->Rows())
            continue;
        g->setTextMatrix(1, 1, nombre(etatsaisie.nbjpg));
        g->setTextMatrix(r, 1, nombre(n));
        colorerverif(g, r);
    }
    g->show();
    pointeurNormal();
}

BilanReparation reparbd(Grille *g, dao::Database &db, const AlbumVerif &a) {
    BilanReparation bilan;
    // The list itself is not used: this only tests that the photos folder can be reached, before a
    // single row is touched.
    if (!dossiersClasseurs(a)) {
        bilan.uniteabsente = true;
        messageUnite(a, QStringLiteral("Aucun enregistrement n'a été supprimé."));
        return bilan;
    }
    for (int r = 2; r < g->Rows(); ++r) {
        const QString classeur = g->TextMatrix(r, 0);
        QSet<QString> presents;
        try {
            for (const QString &nom : fichiers::listeFichiers(a.dossierClasseur(classeur)))
                presents.insert(nom.toLower());
        } catch (const Erreur &e) {
            qCWarning(lc) << "classeur non réparé" << classeur << e.description();
            bilan.nonverifies << classeur;
            // The binder must be skipped here: with `presents` empty or cut short by the failure,
            // rows whose file does exist would be deleted.
            continue;
        }
        const int n = reparerClasseur(db, classeur, presents, a.numversion);
        bilan.supprimees += n;
        if (n > 0) {
            retirer(g, 1, n);
            retirer(g, r, n);
        }
    }
    if (!bilan.nonverifies.isEmpty())
        MsgBox(QStringLiteral("Classeurs illisibles, non réparés: ") +
                   bilan.nonverifies.join(QStringLiteral(", ")) + CR +
                   QStringLiteral("Leurs enregistrements n'ont pas été supprimés."),
               vbExclamation, QStringLiteral("CORRECTION"));
    return bilan;
}

} // namespace album::entry
