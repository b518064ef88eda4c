#pragma once
// Internals shared by fichiers.cpp (paths, statements) and fichiers_texte.cpp (open files,
// whole files). Not for use outside the fichiers layer.

#include "platform/base/erreurs.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <sys/types.h>

namespace album::fichiers::interne {

// Host calls on host paths (names encoded as the host's file names).
// The host's names are bytes, UTF-8 as a rule. A name that is not valid UTF-8 (written by an
// older system in Latin-1, say) keeps its bytes: each byte that is not part of a valid UTF-8
// sequence is read as the lone code unit U+DC80 + (byte - 0x80) and written back as that byte,
// so such a file is listed and can be read, copied, renamed and deleted.
QByteArray natif(const QString &hote);
QString depuisNatif(const QByteArray &octets);
bool statHote(const QString &hote, struct stat &st);
bool entreeExiste(const QByteArray &hote); // even a dangling symbolic link
bool estDossierHote(const QString &hote);
QString parentHote(const QString &hote);
QString nomHote(const QString &hote);
QString joindreHote(const QString &dossier, const QString &nom);
mode_t masqueCreation(); // the process's umask

// An open folder a MemoireDossiers keeps (O_PATH), closed when the last holder lets it go.
struct DossierOuvert {
    int fd = -1;
    explicit DossierOuvert(int f) : fd(f) {}
    ~DossierOuvert();
    DossierOuvert(const DossierOuvert &) = delete;
    DossierOuvert &operator=(const DossierOuvert &) = delete;
};

// A system path resolved to its host path.
struct Resolu {
    QString hote;
    QChar lecteur;   // null for a host or relative path
    QString dernier; // the last name as written (empty for a root)
    bool lectureSeule = false;
    // Known from the entries a MemoireDossiers kept: no entry of that name (without regard to
    // case) was there; the entry is not a symbolic link (true when absent).
    bool absent = false;
    bool sansLien = false;
    // The entry's folder, open, and its name there, when the memory matched it: the calls on
    // the entry are then made from the folder (no walk of the whole path again).
    std::shared_ptr<const DossierOuvert> dossier;
    QByteArray nom;
    dev_t appareil = 0; // the open folder's device, when `dossier` is set
};
// The entries a MemoireDossiers kept of the folder of `hote` follow a change made there by
// this layer: the entry made (of the kind `type`, a DT_ value of dirent.h) or removed.
void noterEntree(const QString &hote, bool presente, unsigned char type);
// The same for a resolved entry, through its open folder when it has one.
void noterEntree(const Resolu &r, bool presente, unsigned char type);
// Checks the names and matches them against what exists (see fichiers.h).
Resolu resoudre(const QString &chemin);
// True for a resolved path on a cdrom drive, symbolic links followed.
bool surDisque(const Resolu &r);
// The same, refusing a path on a cdrom drive, symbolic links followed (AccesChemin).
Resolu resoudreEcriture(const QString &chemin);

// Failures carry the path as the system wrote it.
[[noreturn]] void echec(TypeErreur type, const QString &chemin);
// The kind of an errno, ENOENT told apart by the presence of the resolved path's folder.
[[noreturn]] void echecErrno(int err, const Resolu &r, const QString &chemin);
// stat of a resolved path; a missing entry fails with file or path not found.
struct stat statOuEchec(const Resolu &r, const QString &chemin);

// The simulated media (fichiers.h, essai): a write below a protected one fails with
// permission denied; `octets` of content that do not fit in a full one fail with disk full.
void verifierSupport(const QString &hote, const QString &chemin);
void prendrePlace(const QString &hote, qint64 octets, const QString &chemin);

void ecrireTout(int fd, const char *donnees, qsizetype taille, const Resolu &r,
                const QString &chemin);
// Opens a regular file for reading (a folder: AccesChemin; a FIFO, socket or device:
// FichierIntrouvable, never waiting on it).
// `st`, when given, receives the file's stat. `nonBloquant`: the file stays opened with
// O_NONBLOCK (a copy's source, whose reads take EAGAIN in stride), no call to clear it.
int ouvrirLecture(const Resolu &r, const QString &chemin, struct stat *st = nullptr,
                  bool nonBloquant = false);
// The whole content of a file (a folder: AccesChemin; not a regular file: FichierIntrouvable).
QByteArray lireHote(const Resolu &r, const QString &chemin);
// Permissions of a written file: those of the file it replaces, else a new file's.
mode_t modeEcriture(const Resolu &r);
// True when the regular file `r` already holds `octets` and would keep its permissions as
// `mode`: the write is then not made (fichiers_epargnes.cpp).
bool contenuDejaEcrit(const Resolu &r, mode_t mode, const QByteArray &octets);
// True when the regular file `r` already is a copy of the open `source` (same bytes, same
// modification time) with the permissions `mode`: the copy is then not made.
bool copieDejaFaite(const Resolu &r, mode_t mode, int source, const struct stat &stSource);
// While a MemoireDossiers lives (the album recovery, which notes that it is under way and
// starts again from the beginning after a crash): a copy to a name its folder does not hold is
// written in place, no temporary file and no rename; the file systems written so are flushed
// once, when the outermost MemoireDossiers ends (enregistrerEnPlace takes the open file, and
// the device of its folder when known, 0 else).
bool memoireActive();
void enregistrerEnPlace(int fd, dev_t appareilDossier);
// Whole-file write through a temporary file and a rename.
void ecrireAtomique(const QString &chemin, const QByteArray &octets);

// A hidden temporary file (modeleTemporaire) beside the target, removed unless remplacer()
// renamed it over the target.
class Temporaire {
public:
    // The file is made with the permissions `mode` (less the process's umask): those it is
    // given in remplacer() when they are the same need no call of their own.
    Temporaire(const Resolu &cible, const QString &chemin, mode_t mode = 0600);
    // `enPlace`: the target is known absent (MemoireDossiers) and written under its own name,
    // removed on failure like a temporary file; it falls back to a temporary file when the
    // name turns out to exist.
    Temporaire(const Resolu &cible, const QString &chemin, mode_t mode, bool enPlace);
    ~Temporaire();
    Temporaire(const Temporaire &) = delete;
    Temporaire &operator=(const Temporaire &) = delete;
    void ecrire(const char *donnees, qsizetype taille);
    // The rest of the open file `source` (of `taille` bytes when opened; `rs` and
    // `cheminSource` name it in a read failure), copied in the kernel when the two file
    // systems allow it.
    void copier(int source, qint64 taille, const Resolu &rs, const QString &cheminSource);
    // Gives the file `mode` (and `dateModif` as modification time when given), flushes it when
    // it replaces a file, and renames it over the target.
    void remplacer(mode_t mode, const struct timespec *dateModif = nullptr);

private:
    Resolu cible_;
    QString chemin_;
    QByteArray nom_; // the whole host path, or the name in the open folder of cible_
    int fd_ = -1;
    mode_t modeCree_ = 0;
    bool enPlace_ = false;
    int dossier() const { return cible_.dossier ? cible_.dossier->fd : AT_FDCWD; }
};

} // namespace album::fichiers::interne
