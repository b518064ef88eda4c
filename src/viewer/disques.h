#pragma once
// The album discs as the viewer sees them, in whole hundredths of a version (1.02 is 102),
// never as floating-point numbers: the table of discs, their placeholder pictures and texts,
// the advice to use a newer disc, and the rule by which the program folder keeps the copy of
// the newest disc seen. Pure functions.

#include "shared/choixvisu.h"

#include <QString>
#include <QVariantList>

#include <array>
#include <optional>

namespace album::viewer {

using TableDisques = std::array<qint32, DisquesMax + 1>;

// A version value (`cdromid`, `valversion`) in whole hundredths, rounded to the nearest.
qint32 centiemesVersion(double valeur);
// "2.00", "1.10": the version of `centiemes` as written on a disc.
QString texteVersion(qint32 centiemes);
// Name (no extension) of the placeholder picture of a disc: "CD200", "CD110".
QString nomPlaceholder(qint32 centiemes);
// The text drawn on it: "Disque", CR, "2.00".
QString textePlaceholder(qint32 centiemes);

// `disques` from the `cdromid` values of the album: for each disc k the highest version whose
// whole part is k. Values whose disc number is outside 1 to 99 (or null) are left out.
TableDisques remplirDisques(const QVariantList &cdromids);
// Highest disc number holding photos; 0 when none.
int dernierDisque(const TableDisques &d);
// The advice: the version (hundredths) the album's database holds for the disc in use when it
// is newer than the disc in use; nothing otherwise.
std::optional<qint32> disqueConseille(const TableDisques &d, qint32 versionEnUsage);

// Whether a photo lies on the disc in use: its disc number (`intcdromid`) is the disc in use
// and its version (hundredths) is not above the version in use. A photo recorded after the
// disc in use was made is thus on another disc.
bool surCeDisque(qint32 intcdromid, qint32 cdromid, qint32 versionEnUsage);
// The version (hundredths) naming the disc of a photo: the table's highest version of its
// disc, or the photo's own version when the table has none for that disc number.
qint32 versionDisque(const TableDisques &d, qint32 cdromid);
// The lines of the box "Cette photo n'est pas sur ce CD/DVD" for the disc of that version.
QString texteAutreDisque(qint32 version);

// What the program folder's copy of a disc says (`<album>.maj`) and what the disc says.
struct MarqueDisque {
    QString nomalbum;
    QString titre;
    qint32 version = 0; // hundredths
    qint64 date = 0;    // day number
};
// Whether the copies of the marker and database are refreshed from the disc: same album and
// another title; otherwise the copy's version not above the disc's; otherwise (when dates
// count, photo edition) the disc dated later than the copy.
bool rafraichirCopie(const MarqueDisque &copie, const MarqueDisque &disque, bool comparerDates);

} // namespace album::viewer
