#pragma once
// The comment files of the album's photos (`fichcom`), their flags in table `photos`, the
// comment-address file (`fichmail`), and the small file operations of the comment-creation
// window (`adrmail`, `B_admail_Click`, `killcom`).
//
// A photo is its binder (`repertoire`, eight characters) and its name (`fichier`, without
// extension). Its comment files, on the storage unit X: of the album <album>:
//     text   X:\<album>\texte\<binder>\<photo>.rtf              flag `texte`
//     audio  X:\<album>\audio\<binder>\<photo>.wav or .mp3      flag `audio`
// and, when the backup is on (`sauvegarde` "oui"), the same paths under c:\. The folders come
// with the binder; this code never creates them on the storage unit. Extensions are always
// written in lower case; names on the drives are matched without regard to case.
//
// Program-folder files are anchored on `repapp` (the context's, else the program folder
// itself), never on the current folder.

#include <QString>

namespace album::dao {
class Database;
}

namespace album::comments {

enum class Genre { Texte, Audio };

// "texte" or "audio": the folder of the kind, and the flag's field in `photos`.
QString nomGenre(Genre g);

// `X:\<album>\<texte|audio>\<binder>` on the storage unit (`unite` empty: `unitestock`).
QString dossiercom(Genre g, const QString &classeur, const QString &unite = {});
// `X:\<album>\<texte|audio>\<binder>\<photo><ext>`; `ext` with its dot (".rtf", ".wav").
QString fichiercom(Genre g, const QString &classeur, const QString &photo, const QString &ext,
                   const QString &unite = {});
// `c:\<album>\<texte|audio>\<binder>`: the backup folder, or empty when the backup is off, or
// when it would be the storage folder itself (an album kept on C:), so that no mirroring
// ever deletes the file it copies.
QString dossiersauv(Genre g, const QString &classeur);

// `<prog>\<nom>`.
QString dansprog(const QString &nom);
// The comment-address file of the edition, `<prog>\mailphot.txt` (photo edition).
QString cheminmail();

// Sets the photo's flag (`texte` or `audio`) in table `photos` of `db`, the row found by
// photo name and binder. False when no row matches (nothing is written then).
bool ecrireflag(dao::Database &db, Genre g, const QString &photo, const QString &classeur,
                bool valeur);

// `adrmail`: the first line of the address file (a bare CR, a LF or CR LF ends it), or
// `actuel` unchanged when the file is missing or unreadable. Nothing is reported.
QString adrmail(const QString &actuel = {});

// `B_admail_Click`: when `texte` is not empty, writes it as the only line of the address file
// (CR LF, replacing the file through a temporary file). Empty: nothing is written, an
// existing file stays. A file that cannot be written shows a message ("ADRESSE E-MAIL") and
// answers false.
bool B_admail_Click(const QString &texte);

// `killcom`: deletes one file; a missing file or a failed deletion is ignored.
void killcom(const QString &chemin);

} // namespace album::comments
