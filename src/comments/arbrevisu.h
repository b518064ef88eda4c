#pragma once
// The viewer-side comment tree and the comments diskette: where a person viewing an album
// writes comments of his own, beside the album, on his own computer.
//
//     <prog>\<album>\version.txt         the highest album version opened here, "x.xx" CR LF
//     <prog>\<album>\<binder>\<photo>.rtf|.wav|.mp3   his comments (binder in lower case)
//     <prog>\textphot.txt                 the medium marker, empty (photo edition's name)
//     A:\textphot.txt, A:\<binder>\...    a comments diskette: the marker and the same files
//
// A: and B: are diskette drives only when the drive map names them removable (`amovible`):
// the marker is never written onto other removable media.

#include <QString>
#include <QStringList>

namespace album::comments {

// `<prog>\<album>`.
QString arbrecom();
// `<prog>\<album>\<binder>` (binder in lower case).
QString dossierarbre(const QString &classeur);
// The medium marker's name of the edition ("textphot.txt").
QString nomsupport();

// The version file at the opening: the tree, its version file and the program folder's marker
// are made at the first opening for the album; a later version is written over an earlier one
// (versions compared as whole hundredths: 2.01 is above 1.05); a tree folder without a
// readable version file gets one. Returns the version the file holds afterwards; failures to
// write are logged (the window opens all the same).
QString versionarbre(const QString &numversion);

// `reptextaudio`: a folder in the tree for each binder folder of the album's photos on
// `lecteur` (its last eight characters in lower case); existing ones and failures skipped.
void reptextaudio();

// The comments diskette search (`identdisket`).
struct Disquette {
    enum class Etat {
        Aucune,   // neither A: nor B: is a diskette drive: the option keeps its state
        Presente, // `racine` is "A:\" or "B:\"; the marker was written there
        Echec,    // a diskette drive without a diskette that takes the marker
    };
    Etat etat = Etat::Aucune;
    QString racine;
};
Disquette identdisket();

// A name read from a folder of a diskette or of the tree that can be a name component of a
// path (no separator, ":", "." or "..", control character, not empty).
bool nomsimple(const QString &nom);

} // namespace album::comments
