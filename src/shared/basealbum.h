#pragma once
// The album database: its file and copies, the columns the system adds and drops while it
// runs, field sizes read from the table definition, the rows of one disc, compaction.
// Every function takes paths as the system writes them (`X:\<album>\donnees\<db>`).

#include "platform/dao/dao.h"

#include <QString>
#include <QVariant>

namespace album::basealbum {

// `X:\<album>\donnees\<db>`; the compaction work file `tempbd.mdb` beside it; the mirror on C:;
// a template `<prog>\donnees\<modele>` (toto.mdb, testcart.mdb, mariage.mdb).
QString cheminBase(const QString &unite, const QString &nomalbum, const QString &nombd);
QString cheminTravail(const QString &cheminBase);
QString cheminMiroir(const QString &nomalbum, const QString &nombd);
QString cheminModele(const QString &repapp, const QString &modele);

// What the album database file is fit for. Absente: no such file. Endommagee: it does not read
// whole (cut short, overwritten, not a database, no table photos). Utilisable otherwise, also
// when the check cannot tell (a journal to play back, a lock): the file's own use says then.
// Nothing is written to the file. An unreachable unit passes its failure on.
// A verdict is kept with the file's device, inode, size, modification and change times (to the
// nanosecond): a file none of them moved since is not read whole again. A good one is also
// kept from one run to the next in fichierVerifications(), written only when the whole check
// has just found the file good and its last change is a few seconds old (a file changed a
// moment before may change again within the same tick of its file system's clock); a damaged
// or missing file is checked again at every start.
enum class EtatBase { Utilisable, Absente, Endommagee };
EtatBase etatbase(const QString &chemin);
// The user's file of good verdicts, one line per database host path (device, inode, size,
// times, path): $XDG_CACHE_HOME/albumkit/verifications, XDG_CACHE_HOME defaulting to ~/.cache.
// Replaced whole through a rename, never synced; a line that does not read is ignored.
QString fichierVerifications();
namespace essai {
// Forgets the verdict kept in memory, as a new run of the program starts.
void oublierVerdict();
// How old, in seconds, a file's last change must be for its good verdict to be written (3
// unless set); tests set a large negative margin to see the verdict kept at once.
void definirMargeStabilite(int secondes);
} // namespace essai

// The `Texte` / `Audio` column check: when `photos` has rows and its last row has no such
// column, a Boolean column of that name is created (and, when `miroir` is given, in that
// database too). An empty table gets no column. True when the column was added.
bool verifcolonne(const QString &chemin, const QString &colonne, const QString &miroir = {});

// The viewer's transient column: added ("ALTER TABLE photos ADD COLUMN intcdromid INTEGER",
// an existing column being no failure) and filled with the integer part of `cdromid`;
// dropped with any failure (column absent) ignored.
void ajoutintcdromid(dao::Database &db);
void supintcdromid(dao::Database &db);
// The field-length window's work column, dropped from `table` when left over; failures ignored.
void supcoltemp(dao::Database &db, const QString &table);

// The postcard album's countries, one row each (`pays`, `n` its cards, `premier` its first
// card's `compteur`), grouped as the database compares text (case folded, accents kept), the
// cards without a country, empty or missing, being the empty country's. The jackets' menu
// entry and window both count with it.
QString requetepays();

// Size of a text field as the table definition gives it (never a constant).
int tailleChamp(dao::Database &db, const QString &table, const QString &champ);

// Versions compare as whole hundredths, never as floating point: 1.02 is 102.
qint64 centiemes(double valeur);
// Numeric value of a version text ("1.02", "1,02" or, wedding edition, "3"); single precision
// as `cdromid` and `valversion`.
float valeurVersion(const QString &numversion);
// A row is of this disc when the integer part of its `cdromid` is the disc number of the
// version (the integer part of `numversion`).
bool deCeDisque(const QVariant &cdromid, const QString &numversion);

// Compacts the album database through `tempbd.mdb` beside it. False on any failure, the
// database then being left as it was and `tempbd.mdb` removed.
bool compactbd(const QString &chemin);
// Refreshes a copy of the database (the mirror on C:) through a temporary file and a rename,
// connections to both closed first. False on failure, the previous copy then left in place.
bool copiebase(const QString &source, const QString &destination);

// The `width` of the last row of `dimensions` (the authenticity value); null when none.
QVariant valeurAuthenticite(dao::Database &db);

} // namespace album::basealbum
