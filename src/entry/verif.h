#pragma once
// The consistency check of the photo entry: binder by binder, the photo files of the album's
// folder tree against the rows of table `photos` recorded on this disc, in the check grid
// `G_verif`, with the repair that deletes the rows whose photo file is missing.
//
// Grid layout: row 0 the headings (written by the window), row 1 the totals, rows 2 to n + 1
// one per binder folder of X:\<album>\photos in listing order; column 0 the binder (last 8
// characters of the folder, lower case), column 1 its photo files, column 2 its rows of this
// disc. A row whose counts agree is light green with black text, otherwise light red with
// white text.
//
// A photo file is a file whose name, in any case, ends with "jpg". Other files found in a
// photo folder are left where they are and not counted: a stray .png or .jpeg is the user's
// picture, and deleting it unasked would lose it.
// The repair deletes a row only when its binder folder could be listed and holds no file of
// the row's name: a storage unit not in place or a binder that cannot be read deletes nothing,
// and the user is told.

#include "platform/dao/dao.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace album {
class Grille;
}

namespace album::entry {

// The album the check works on: storage unit ("X:"), album name and version text (whose disc
// number picks the rows of this disc).
struct AlbumVerif {
    QString unitestock;
    QString nomalbum;
    QString numversion;

    // From the current album context.
    static AlbumVerif courant();
    // X:\<album>\photos and X:\<album>\photos\<binder>.
    QString dossierPhotos() const;
    QString dossierClasseur(const QString &classeur) const;
};

// The texts of the check that differ by edition.
struct TextesVerif {
    QString repererphotos; // second line of the hint of `grilleverif`
};
const TextesVerif &textesVerif();

// The number of photo files of a binder's photo folder (other files are left and not
// counted). A folder that cannot be listed throws Erreur.
int photosdossier(const QString &dossier);

// The rows of this disc among `binder`'s rows (binder compared as the database compares
// text; the value is bound); `binder` empty counts the whole table.
int lignesdisque(dao::Database &db, const QString &classeur, const QString &numversion);
int lignesdisque(dao::Database &db, const QString &numversion);

// Paints columns 0 to 2 of a row green when its two counts agree, red otherwise.
void colorerverif(Grille *grille, int ligne);

// `grilleverif`: rebuilds the whole grid from the binder folders and the rows, sets
// `etatsaisie.nbjpg`, and, unless `ajoutclass`, asks for the repair when rows outnumber the
// files (Yes runs `reparbd`) or tells how to record the files when files outnumber the rows.
// `listes` (the binder and photo lists) are disabled meanwhile and enabled at the end. A
// storage unit or a binder that cannot be listed is reported instead of the questions; the
// grid is shown whatever happens. Ends with a beep.
void grilleverif(Grille *G_verif, dao::Database &db, const AlbumVerif &album, bool ajoutclass,
                 const QList<QWidget *> &listes = {});

// `calculphoto`: recounts the photo files of every binder, sets
// `etatsaisie.nbjpg` and, for each folder holding at least one file, writes the running total
// in row 1 and the binder's count in its row, recoloured against the row count already there.
// Folders past the grid's rows (added since the last `grilleverif`) are counted in the total
// only. A unit that cannot be listed leaves the grid as it is.
void calculphoto(Grille *G_verif, const AlbumVerif &album);

// What a repair did.
struct BilanReparation {
    int supprimees = 0;        // rows deleted
    bool uniteabsente = false; // the photos folder could not be listed: nothing deleted
    QStringList nonverifies;   // binders whose folder could not be listed: rows kept
};

// `reparbd`: for each binder row of the grid, deletes the rows of this disc whose photo file
// <fichier>.jpg is not in the binder's folder, and takes each one off column 2 of the binder
// and of the total, painting both green. Rows of other discs are never examined; files are
// never touched. When the unit or a binder cannot be listed, says so ("CORRECTION").
BilanReparation reparbd(Grille *G_verif, dao::Database &db, const AlbumVerif &album);

// The question of a repair (title "CORRECTION", stop icon, Yes and No); true for Yes.
bool questionreparation();

} // namespace album::entry
