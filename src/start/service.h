#pragma once
// Per-album service files `fichstruct` and the list of known albums. The program folder holds
// one program INI and one viewer INI, shared by all albums (and by the three editions), so
// each album keeps its own copies:
//   program folder  <album><extmarqueur>, <album><extinisaisie>, <album><extinialbum>
//                   (photo: .stk marker, .crn program INI, .abm viewer INI)
//   album folder    <unit>\<album>\ marker, copieinisaisie, copieinialbum
//                   (photo: apphotos.txt, torvanex.crn, selvaran.abm)
//   backup          the same three under C:\<album>\ when the backup is on
// The known albums are the marker copies of the program folder; an album's name is its file
// name without the extension, upper-cased. Names are matched without regard to case, so
// `ALB.stk` and `Alb.stk` are one album.

#include <QString>
#include <QStringList>

namespace album::start {

// The marker copies of the program folder (`<prog>\*<extmarqueur>`), as the start window's
// file list shows them: alphabetical, and one file per album when copies differ only by case
// (the first listed is kept). A missing program folder gives an empty list.
QStringList fichiersalbums();
// The known albums' names, upper-cased, in the same order.
QStringList albumsconnus();

// Reads the program INI (`lectini`), turns `sauvc` on when `sauvegarde` is "oui", then, when
// a unit is known, copies the marker and both INI files to the album folder and the program
// folder, and to C:\<album>\ with the backup on. Every failing copy is skipped.
void copieconfig();

// Refreshes the known album of the `index`-th entry of fichiersalbums() (from 0): finds its
// folder on the fixed drives C: to `derlecteur` (a find on a later drive wins over C:, a find
// on C: alone means no backup), copies the album folder's INI copies into the program folder
// and over the live INI files, or, when they are missing, writes default copies and spreads
// them. An album found on no fixed drive (its unit removable or unplugged) is left alone:
// its copies and the live INI files are not replaced by defaults. An index out of range, or a
// name that is no single folder name, does nothing.
void fichservice(int index);
// The same for a marker-copy file name of the program folder ("ALB.stk").
void fichservice(const QString &fichier);

// Whether the unit ("X:") may hold another medium from one start to the next: a removable
// unit, or a letter the drive map does not have (a key not plugged in). An album on such a
// unit is never forgotten because its folder is not there.
bool unitechangeante(const QString &unite);
// Whether the unit ("X:") holds the album `nom`: its folder at the unit's root.
bool unitecontient(const QString &unite, const QString &nom);

// Makes the program INI copy of the known album `nom` (`<prog>\<nom><extinisaisie>`) name the
// unit the album is on now. Drive letters change between two starts (a key plugged in after
// another, a drive map edited, an album disc copied onto a hard disk): when the unit the copy
// names does not hold the album's folder, the fixed and removable units C: to J: are looked
// through, first for a unit whose marker names the album, then for a unit other than C:
// whose album folder holds its marker copy, and the letter found is written into the copy.
// Returns the unit the copy names afterwards ("X:"), empty when the copy cannot be read.
// Never fails.
QString corrigerunite(const QString &nom);

// Forgets every known album whose unit (read from its program INI copy) has top-level folders
// but none of the album's name: its three program-folder copies are deleted, unless the album
// is found on another unit (its letter changed, `corrigerunite`). A unit without
// any folder keeps its albums, and so does an album whose INI copy is missing or whose letter
// the drive map no longer has (an unplugged disk): the next album is checked all the same.
// An album on a removable unit (`unitechangeante`) is always kept. Listing a fixed unit that
// is not in place passes the failure to the caller.
void killfichstruct();
// Forgets the current album: deletes its three program-folder copies, the unit's marker and
// the marker folder; every failure is ignored. An album on a removable unit is kept.
void supfichstruct();
// With no album found: the first program INI copy becomes the program INI and is read, and
// the first marker copy becomes the marker of its unit (the marker folder created when the
// copy fails); `nomalbum` is that album's name. A removable unit that does not hold the
// album's folder, or a write-protected unit, gets no marker. Nothing happens without a program
// INI copy. `prefere`, a known album, is taken instead of the first of the list.
void initstruct(const QString &prefere = {});
// The known album the program last worked on: the one whose program INI copy is the live
// program INI, byte for byte (both are written together at every change of the album's
// settings and at every choice of an album). Empty when none is. Never fails.
QString albumdernier();

} // namespace album::start
