#pragma once
// The album marker `fichapp`: a small Windows-1252 text file naming an album and proving it
// comes from this system. The marker of the album stored on a unit is
// `<unit>\<repmarqueur>\<fichmarqueur>` (photo `classbv\apphotos.txt`); copies live in the
// album folder, in the backup `C:\<album>\` and in the program folder as `<album><extmarqueur>`.
//
// Layout (lines numbered from 0, every line followed by a line end, the last by CR LF):
//   photo, postcard  0 album name, 1 database file, 2 version "x.xx", 3 title, 4 date
//                    dd/mm/yyyy, 5 authenticity line
//   wedding          0 album name, 1 database file, 2 version 1..99, 3 date, 4 title,
//                    5 wedding date, 6 wedding place, 7 authenticity line
// The creation writes a bare CR between the lines of a photo or postcard marker, every rewrite
// CR LF; readers take CR, LF and CR LF alike.
//
// What a marker holds is outside input (a disc, a copied folder): its album name is used as a
// folder name, so a name that is not one single folder name makes the marker unreadable.

#include <QString>
#include <QStringList>

namespace album::start {

// The values a marker carries besides its fixed authenticity line.
struct Marqueur {
    QString nomalbum;
    QString nombd;
    QString numversion;
    QString titrealbum;
    QString datealbum;
    QString datemariage; // wedding edition only
    QString lieumariage; // wedding edition only
    bool operator==(const Marqueur &) const = default;
};

// True when `nom` can be used as one folder name at the root of a unit: not empty, not blank,
// not "." or "..", without `\`, `/`, `:` or a control character.
bool nomalbumvalide(const QString &nom);
// The marker of a unit ("D:"): `D:\classbv\apphotos.txt` in the photo edition.
QString cheminfichapp(const QString &unite);
// The root marker of a drive letter: `F:\apphotos.txt`.
QString cheminfichappracine(QChar lettre);

// The current album's values, from albumcourant.
Marqueur marqueurcourant();
// The whole file text of a marker in the bound edition's layout, the system's own
// authenticity line last, each line followed by `separateur` except the last, followed by
// CR LF. The version is written without its leading blanks.
QString textefichapp(const Marqueur &m, const QString &separateur = QStringLiteral("\r\n"));
// Writes a new marker at creation: creates the unit's marker folder when missing and
// replaces the marker with the edition's creation form (bare CR separators in the photo and
// postcard editions, CR LF in the wedding edition). Failures pass to the caller.
void ecrirenouveaufichapp(const QString &unite, const Marqueur &m);

// Decimal-symbol check shared by the start-up and `lectfichapp`: when the regional text of
// 10/3 holds neither "." nor ",", shows "PARAMETRES REGIONAUX" and ends the program.
void verifsymboledecimal();

// Reads the marker of `unitestock` into albumcourant (signature, longsign, sommesign too),
// then rewrites it in CR LF form with the system's authenticity line. The decimal symbol is
// checked first. A missing or unreachable marker passes the failure on (file not found, disk
// not ready...). A marker without its name or database line, or whose name is no single
// folder name, throws Erreur(FormatFichierIncorrect), changes no value and is not rewritten.
// Values of lines the marker lacks are emptied, never inherited from the previous album.
void lectfichapp();
// The same from the album `nomalbum`'s copy in the program folder (`<prog>\<nom>.stk`), for an
// album whose removable unit is not in place: nothing is rewritten or cleaned.
void lectfichappcopie();
// The same from the unit's marker, for a unit that takes no write (write-protected): the
// marker is read and left as it is.
void lectfichappprotege();
// Sets `datealbum` to today (metriques::aujourdhui, dd/mm/yyyy), rewrites the marker of
// `unitestock` from albumcourant, then `copieconfig`. Failures pass to the caller.
void majfichapp();

} // namespace album::start
