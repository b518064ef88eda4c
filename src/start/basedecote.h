#pragma once
// The album database the recovery window sets aside while the disc's database stands in its
// place: `<prog>\albumtr.mdb`, with the note `<prog>\albumtr.txt` naming the database it was
// taken from. The note is written once the copy is whole and before the swap, and deleted
// before the copy: a note means the album's database was replaced and its own rows wait in
// albumtr.mdb; a copy without a note was never swapped in. So a program killed at any point
// leaves either the album's own database in place or its copy with the note, and the next
// start (or the recovery window opened again) puts it back before anything touches it.
//
// Once the recovery itself begins, the album's files go one after the other: its own database
// no longer describes what is left, and putting it back would show an album whose photos are
// gone. The note's second line then says so ("recuperation"), written before the first file
// is deleted: from there on nothing is put back, and the album stays marked incomplete until a
// recovery runs to its end (`oublierbasedecote`).

#include <QString>

namespace album::start {

QString cheminbasedecote();
QString cheminnotedecote();

// Sets the album database `base` aside: copies it to albumtr.mdb, then writes the note.
// Failures pass on (nothing is swapped then).
void mettrebasedecote(const QString &base);

// Marks the recovery of the album database `base` as begun, before its first file is deleted
// (the note is written whole, naming `base`, even when nothing was set aside). Failures pass
// on: the recovery must not begin unmarked.
void marquerrecuperation(const QString &base);

// What remettrebasedecote found.
enum class BaseDeCote {
    Aucune,     // no database set aside
    Remise,     // the album's own database put back over the one named by the note
    Impossible, // the note's database cannot be reached or written: both files are kept
    Inachevee   // a recovery began and did not end: nothing is put back, both files are kept
};
// Puts a database set aside back in its album's place, then deletes the note and the copy; a
// copy without a note is deleted. `base` receives the database named by the note.
BaseDeCote remettrebasedecote(QString *base = nullptr);

// After a completed recovery the rebuilt database stays: the note, then the copy, go (the
// album is no longer marked incomplete).
void oublierbasedecote();

} // namespace album::start
