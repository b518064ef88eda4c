#pragma once
// VB file statements over the host file system.
//
// Paths are written as the system writes them: a drive path `D:\album\photos\classeur\nom.jpg`
// (through the drive map of `lecteurs`), a host path `/home/moi/...` (as it is), or a relative
// path (from the process's current folder). `\` and `/` both separate. At this boundary:
// - Each name is matched without regard to case against what exists (`D:\ALBUM\PHOTOS\x.JPG`
//   finds `album/photos/x.jpg`); an exact match wins over a match in another case, and among
//   several matches in other cases the first in code-point order wins. A write to a name that
//   exists in another case reuses that entry; new folders and files are created as written.
// - Names are checked: a name that is `.` or `..`, blank (spaces only), or holds `:`, a control
//   character (below 32, or 127) or one of `* ? " < > |` is refused with bad file name
//   (NomFichierIncorrect): outside text (markers, disc databases, e-mail) never leaves its
//   folder. Doubled separators are collapsed and a trailing separator is dropped
//   (`D:\a\\b\` is `D:\a\b`), as Windows does; no other empty name can be written.
// - `X:` and `X:\` are the root of drive X; `X:name` is taken as `X:\name` (there is no current
//   folder per drive).
// - A path starting with `\` without a drive is refused (NomFichierIncorrect): there is no
//   current drive, and the host's root folder is never where the system meant to go.
// - Only regular files are read: a FIFO, socket or device named like a marker, INI or photo is
//   FichierIntrouvable, and nothing waits on it. A read-only file (no owner write permission)
//   is never rewritten or replaced: AccesChemin (75), as on a protected file.
// - An unmapped letter fails with device unavailable (PeripheriqueIndispo, 68); a mapped drive
//   whose folder is absent with disk not ready (DisqueNonPret, 71); a write on a cdrom drive
//   (or in a host folder inside one, symbolic links followed) with path/file access
//   (AccesChemin, 75), as a read-only disc refuses it.
//
// Failures are Erreur exceptions (platform/erreurs.h) of the VB kinds:
//   missing file in an existing folder  FichierIntrouvable (53)
//   missing folder on the way           CheminIntrouvable (76)
//   folder where a file is wanted, file where a folder is wanted, MkDir of an existing name,
//   RmDir of a non-empty folder, reading a file opened for output   AccesChemin (75)
//   host permission refused, read-only file system                 PermissionRefusee (70)
//   cdrom drive                         AccesChemin (75)
//   no space left (ENOSPC, EDQUOT)      DisquePlein (61)
//   Name onto an existing name          FichierExiste (58)
//   bad name, bad file number           NomFichierIncorrect (52)
//   Line Input past the end             FinDeFichier (62)
//   I/O error of the device             PeripheriqueIndispo (68)
//
// Text: Windows-1252 (texte1252); a read line ends at CR, LF or CR LF; written lines end with
// CR LF. Whole-file writes go through a temporary file in the same folder (temporaires.h,
// flushed to disk) renamed over the target, so a failed write leaves the old file whole.
// Functions are for the GUI thread (the file-number table is process-wide).
//
// VB names: `EOF` is a C macro, so the function is `Eof`.

#include "platform/base/erreurs.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

class QFile;

namespace album::fichiers {

// --- Paths ----------------------------------------------------------------------------------

// Host path of a system path: existing names in their real case, the rest as written.
// Throws Erreur (NomFichierIncorrect, PeripheriqueIndispo, DisqueNonPret).
QString hote(const QString &chemin);
// The same for code that writes through its own library (SQLite, QImage writers, QSaveFile):
// also refuses a path on a cdrom drive with AccesChemin (75), as verifierEcriture.
QString hoteEcriture(const QString &chemin);
// The one check every write of every layer goes through (files, rich text, pictures, the
// database and its compaction): a system path or a host path that lies on a cdrom drive, or in
// a host folder inside one (symbolic links on the way followed), is refused with AccesChemin
// (75) "Erreur d'accès au chemin ou au fichier", so nothing is ever written on an album disc.
// Other paths pass; names are checked as by hote (NomFichierIncorrect...).
void verifierEcriture(const QString &chemin);
// `dossier` joined with `nom` by one `\` (none added after a trailing `\` or `/`).
QString joindre(const QString &dossier, const QString &nom);
// True when the path lies on a cdrom drive (or in a host folder inside one).
bool surLecteurLectureSeule(const QString &chemin);
// While it lives, a host path below `racine` (an existing host folder, written in its real
// case, such as the program folder) is matched from `racine` down, as a path of a drive from
// the drive's folder: the names of `racine` itself are taken as written. A task that writes
// many new files below it (each matched against every folder above it) then reads none of
// the folders above `racine`. A folder that does not exist as written sets nothing. One at a
// time; GUI thread.
class RacineFixe {
public:
    explicit RacineFixe(const QString &racine);
    ~RacineFixe();
    RacineFixe(const RacineFixe &) = delete;
    RacineFixe &operator=(const RacineFixe &) = delete;

private:
    QStringList precedente_;
};

// While it lives, the folders that paths lead to are kept as they were found: a path whose
// folder was matched once (its names without regard to case) is then matched by one stat of
// that folder and the folder's entries, read once and kept (read again when the folder's
// modification time shows a change by another program; this layer's own changes are added to
// them); the calls on a file are then made from its folder, kept open; the real path (links
// followed) of a folder written into is kept likewise. For a task that copies thousands of
// files into a few folders (the album recovery). A kept folder that no longer exists, or was
// put back by another, is matched again. What it does not see: a folder of another case made
// beside a kept one while it lives; a change by another program in the same tick of the file
// system's clock as the last one seen there; and where folders differ only in case (`ALBUM`
// and `Album` side by side), a path's folder stays the one first found for it even for a file
// that only the other holds. Nested ones share the outer one; GUI thread.
class MemoireDossiers {
public:
    MemoireDossiers();
    ~MemoireDossiers();
    MemoireDossiers(const MemoireDossiers &) = delete;
    MemoireDossiers &operator=(const MemoireDossiers &) = delete;

private:
    bool premiere_;
};

// --- Existence and properties (Dir, FileLen, FileDateTime, GetAttr, SetAttr) ---------------

// True for an existing file (resp. folder). Never throw: any failure (bad name, disk not
// ready, unmapped drive) is false.
bool existeFichier(const QString &chemin);
bool existeDossier(const QString &chemin);
// File size in bytes. A missing file (or a folder): FichierIntrouvable.
qint64 FileLen(const QString &chemin);
// Last modification time, local time.
QDateTime FileDateTime(const QString &chemin);

// Attribute bits of GetAttr/SetAttr.
constexpr int vbNormal = 0;
constexpr int vbReadOnly = 1;
constexpr int vbHidden = 2;
constexpr int vbSystem = 4;
constexpr int vbDirectory = 16;
constexpr int vbArchive = 32;
// vbDirectory for a folder, vbReadOnly when the owner cannot write, vbHidden for a dot name.
int GetAttr(const QString &chemin);
// vbReadOnly set clears the write permissions, otherwise the owner's write permission is
// given back (hidden, system and archive have no host meaning and are ignored). A file that
// has those permissions already is not touched (its change time stays).
void SetAttr(const QString &chemin, int attributs);

// Dir(pattern): the name (not the path) of the first entry of the folder matching the pattern
// of the last component, in listing order; empty when none (or the folder is missing).
// `attributs` with vbDirectory lists folders as well as files. Throws on a not-ready drive.
QString Dir(const QString &cheminMotif, int attributs = vbNormal);

// --- Listings of the file list and folder list boxes ---------------------------------------

// Names of the files of a folder that match a pattern ("*.stk", "*.*", "photo??.jpg", several
// separated by ';'), without regard to case; `*.*` matches every name, with a dot or not.
// Alphabetical without regard to case (ties: code-point order); hidden entries (dot names)
// are left out. A missing folder: CheminIntrouvable.
QStringList listeFichiers(const QString &dossier, const QString &motif = QStringLiteral("*.*"));
// Names of the sub-folders of a folder, in the same order, hidden ones left out. The folder
// list box's List(i) is joindre(dossier, name).
QStringList listeDossiers(const QString &dossier);
// What tells, by one stat, whether a folder's entries changed since it was read: its host path,
// device, inode and change time (an entry added, removed or renamed in it moves the change
// time). On a local disk the folder is also watched by the system, which tells each name
// made, removed or renamed in it (`veille`, and `position`: the notices read when the state was
// taken); see nomsChanges. `stable`: a listing read now stays true while the state is equal:
// the folder is watched, or its change is older than a file system's clock can blur. Never
// throws: a missing folder, an unmapped or not ready drive give `existe` false.
struct EtatDossier {
    QString hote;
    bool existe = false;
    bool stable = false;
    quint64 appareil = 0, inode = 0;
    qint64 changeS = 0, changeNs = 0;
    int veille = -1;
    quint64 position = 0;
    bool memeDossier(const EtatDossier &a) const {
        return existe && a.existe && hote == a.hote && appareil == a.appareil && inode == a.inode &&
               changeS == a.changeS && changeNs == a.changeNs && veille == a.veille &&
               position == a.position;
    }
};
EtatDossier etatDossier(const QString &chemin);
// The files made, removed or renamed in a watched folder between two of its states, each as
// it is now: `presents` the names now listed as files (listeFichiers), `otes` the others. What
// a listing read at `avant` needs to be true again. False when the notices cannot tell (a
// folder not watched, or replaced, notices lost or too many): the folder is then to be listed
// again.
bool nomsChanges(const EtatDossier &avant, const EtatDossier &apres, QStringList &presents,
                 QStringList &otes);
// How old, in seconds, the last change of a folder that is not watched must be for its state
// to be `stable` (3 unless set). Tests set a large negative margin to see kept listings used
// at once.
void definirMargeStabilite(int secondes);
// Tests: whether folders are watched (true unless set), to see the other road.
void definirVeille(bool active);
// Whether a name matches a pattern as listeFichiers matches it (pure).
bool correspond(const QString &nom, const QString &motif);
// Whether a path, its symbolic links followed, lies in a folder (or is the folder): false when
// a link leads elsewhere, or when either path cannot be resolved. A missing end of the path
// counts as written.
bool dansDossier(const QString &chemin, const QString &dossier);
// Whether a name is one modeleTemporaire (temporaires.h) made, its six characters filled:
// the temporary file of a whole-file write of the programs, never a user's file (pure).
bool estTemporaire(const QString &nom);
// Deletes, in a folder and below it, the temporary files an interrupted write left
// (estTemporaire); returns how many. Nothing on a cdrom drive; links are not walked; a folder
// that cannot be read is passed over.
int nettoyerTemporaires(const QString &dossier);

// --- File and folder statements -------------------------------------------------------------

// FileCopy: copies a file over the target (replaced when it exists, in its existing case),
// keeping the source's modification time; through a temporary file and a rename. The copy of
// a read-only file is read-only, unless the attributes asked are the normal ones (what a copy
// followed by SetAttr(vbNormal) gives, in one statement: a disc's files are read-only).
enum class Attributs { DeLaSource, Normaux };
void FileCopy(const QString &source, const QString &cible,
              Attributs attributs = Attributs::DeLaSource);
// FileCopy of a source that may be missing (a photo without a text comment): false, and
// nothing written, when the source is not found; any other failure as FileCopy's.
bool copierSiPresent(const QString &source, const QString &cible,
                     Attributs attributs = Attributs::DeLaSource);
// Kill: deletes one file. Missing: FichierIntrouvable; a folder: FichierIntrouvable.
void Kill(const QString &chemin);
// Deletes the files of a folder matching a pattern (as listeFichiers); returns how many.
// A missing folder: CheminIntrouvable; no match is not a failure.
int supprimerFichiers(const QString &dossier, const QString &motif = QStringLiteral("*.*"));
// Name ... As ...: renames or moves a file or a folder. The new name existing: FichierExiste
// (a change of case only of the same entry is allowed).
void Name(const QString &ancien, const QString &nouveau);
// MkDir: creates one folder. Existing name: AccesChemin; missing parent: CheminIntrouvable.
void MkDir(const QString &chemin);
// Creates a folder and the missing folders above it; an existing folder is no failure.
void creerDossiers(const QString &chemin);
// RmDir: removes an empty folder. Not empty: AccesChemin; missing: CheminIntrouvable.
void RmDir(const QString &chemin);

// --- Names that are not UTF-8 ---------------------------------------------------------------

// Whether a name read from the disk holds bytes that are not UTF-8 (kept as U+DC80 + byte,
// see hote): such a name cannot be written as text (a database field, a marker, a disc).
bool octetsEtrangers(const QString &nom);
// The name as it can be shown to the user: each such byte as "?".
QString nomAffichable(const QString &nom);

// --- Reads through another library ----------------------------------------------------------

// For a layer reading a file through a library of its own (Qt's image readers, libjpeg,
// GraphicsMagick, libsndfile, libmpg123): the file of a host path, as hote gives it, is opened
// here, where a name's stray bytes are kept, so a name that is not UTF-8 opens like any other.
// Only a regular file opens: a FIFO, socket or device is FichierIntrouvable (nothing waits on
// it), a folder AccesChemin; otherwise the kind of the host's refusal (FichierIntrouvable,
// CheminIntrouvable, PermissionRefusee...). The caller owns the descriptor.
int ouvrirDescripteur(const QString &cheminHote);
// The same as a QFile open for reading, which closes the descriptor.
std::unique_ptr<QFile> ouvrirHote(const QString &cheminHote);

// --- Whole files ----------------------------------------------------------------------------

QByteArray lireOctets(const QString &chemin);
void ecrireOctets(const QString &chemin, const QByteArray &octets);
// Whole text, Windows-1252, line ends kept as they are.
QString lireTexte(const QString &chemin);
// Writes the text as it is (the caller puts its CR LF), Windows-1252.
void ecrireTexte(const QString &chemin, const QString &texte);
// Lines of a text file: ends at CR, LF or CR LF; a last line without end counts, a final
// line end does not start an empty line.
QStringList lireLignes(const QString &chemin);
// Writes each line followed by CR LF, Windows-1252.
void ecrireLignes(const QString &chemin, const QStringList &lignes);
// Splits a text into lines as Line Input does (pure).
QStringList decouperLignes(const QString &texte);

// --- Open ... For Input / Output / Append As #n ---------------------------------------------

enum class Mode { Input, Output, Append };

// One open file. Input reads the whole file when opened (text files of the system are small);
// Output creates or empties the file at once; Append creates it when missing. Output and
// Append buffer their text and write it at Close (or when the buffer is large). The
// destructor closes, logging a failure instead of throwing.
class Fichier {
public:
    Fichier(const QString &chemin, Mode mode);
    ~Fichier();
    Fichier(const Fichier &) = delete;
    Fichier &operator=(const Fichier &) = delete;

    // Line Input #: the next line without its end (CR, LF or CR LF). Past the end: FinDeFichier.
    QString LineInput();
    // EOF(): true when no byte is left to read (always true for Output and Append).
    bool Eof() const;
    // Print #n, texte: the text followed by CR LF. Print #n, texte; : finLigne false.
    void Print(const QString &texte = {}, bool finLigne = true);
    // Close #n: writes what is buffered and closes. A second Close does nothing.
    void Close();
    // The path as the system wrote it, and its host path.
    const QString &chemin() const { return chemin_; }
    const QString &cheminHote() const { return hote_; }
    Mode mode() const { return mode_; }

private:
    void vider();
    QString chemin_, hote_;
    Mode mode_;
    int fd_ = -1;
    QByteArray contenu_; // Input: the whole file; Output/Append: bytes not yet written
    qsizetype pos_ = 0;
};

// VB file numbers over Fichier, for code that keeps the system's shape:
//     const int n = FreeFile(); Open(path, Mode::Input, n);
//     while (!Eof(n)) ligne = LineInput(n);
//     Close();
// A number not open (or opened twice) fails with NomFichierIncorrect (52).
int FreeFile();
void Open(const QString &chemin, Mode mode, int numero);
QString LineInput(int numero);
bool Eof(int numero);
void Print(int numero, const QString &texte = {}, bool finLigne = true);
void Close(int numero);
// Close with no number: closes every open file (the first failure is thrown after all are
// closed).
void Close();

// --- Write-protected and full media ----------------------------------------------------------

// True when a path lies on a medium that takes no write: a file system mounted read-only (a
// write-protected key or card) or a medium simulated so. False for a path that cannot be
// resolved. A cdrom drive is told by surLecteurLectureSeule.
bool protegeEnEcriture(const QString &chemin);

// For tests that cannot mount a small or read-only file system: a host folder (a drive's, say)
// stands for a medium with `placeLibre` bytes left (each write of file content takes from it;
// content that does not fit fails with disk full, 61, before a byte is written; -1: no limit)
// or write-protected (every write below it fails with permission denied, 70, as on a
// read-only mount, and protegeEnEcriture is true). Kept until oublierSupports().
namespace essai {
struct Support {
    qint64 placeLibre = -1;
    bool protege = false;
};
void simulerSupport(const QString &dossierHote, const Support &etat);
void oublierSupports();
} // namespace essai

// --- Errors ---------------------------------------------------------------------------------

// Kind of an errno value (pure). `parentExiste` tells ENOENT's two kinds apart: file not found
// in an existing folder, path not found otherwise.
TypeErreur typeErreurErrno(int err, bool parentExiste);

} // namespace album::fichiers
