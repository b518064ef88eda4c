// Writes spared. A whole-file write or a copy whose target already holds what it would hold is
// not made: the start-up writes its service files and their copies each time, and a rewrite
// that changes nothing would still make a new file, rename it over the old one and flush it to
// the disk. A copy to a name known absent while a MemoireDossiers lives is made in place.
#include "platform/fichiers/fichiers_interne.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <unistd.h>

namespace album::fichiers::interne {

namespace {

// Above this, a target of the same size and date is copied again rather than read to compare:
// the files a start-up keeps are a few hundred bytes, and reading a large one costs about what
// copying it does.
constexpr qint64 TailleComparee = qint64(1) << 20;

// Reads exactly `taille` bytes of `fd` from offset 0 into `tampon`; false on any shortfall.
bool lireDebut(int fd, char *tampon, qint64 taille) {
    qint64 lu = 0;
    while (lu < taille) {
        const ssize_t n = ::pread(fd, tampon + lu, size_t(taille - lu), off_t(lu));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        lu += n;
    }
    return true;
}

// The target's stat when it is a regular file the write could replace and would leave with the
// same permissions: the owner may write it (a read-only one fails the write as before) and its
// folder takes writes (a write-protected medium fails the write as before).
bool cibleRemplacable(const Resolu &r, mode_t mode, struct stat &st) {
    if (r.absent)
        return false;
    const int dossier = r.dossier ? r.dossier->fd : AT_FDCWD;
    const QByteArray nom = r.dossier ? r.nom : natif(r.hote);
    if (::fstatat(dossier, nom.constData(), &st, 0) != 0 || !S_ISREG(st.st_mode))
        return false;
    if (!(st.st_mode & S_IWUSR) || (st.st_mode & 07777) != (mode & 07777))
        return false;
    return ::access(natif(parentHote(r.hote)).constData(), W_OK) == 0;
}

// The open target's content equals `taille` bytes given by `source`.
bool memeContenu(const Resolu &r, qint64 taille, const std::function<bool(char *)> &source) {
    const int dossier = r.dossier ? r.dossier->fd : AT_FDCWD;
    const QByteArray nom = r.dossier ? r.nom : natif(r.hote);
    const int fd = ::openat(dossier, nom.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    std::unique_ptr<char[]> lu(new char[size_t(taille) + 1]);
    std::unique_ptr<char[]> attendu(new char[size_t(taille) + 1]);
    const bool egal = lireDebut(fd, lu.get(), taille) && source(attendu.get()) &&
                      std::memcmp(lu.get(), attendu.get(), size_t(taille)) == 0;
    ::close(fd);
    return egal;
}

} // namespace

bool contenuDejaEcrit(const Resolu &r, mode_t mode, const QByteArray &octets) {
    struct stat st;
    if (!cibleRemplacable(r, mode, st) || st.st_size != octets.size() ||
        octets.size() > TailleComparee)
        return false;
    return memeContenu(r, octets.size(), [&](char *d) {
        std::memcpy(d, octets.constData(), size_t(octets.size()));
        return true;
    });
}

Temporaire::Temporaire(const Resolu &cible, const QString &chemin, mode_t mode, bool enPlace)
    : cible_(cible), chemin_(chemin), modeCree_(mode & ~masqueCreation()) {
    if (enPlace) {
        nom_ = cible.dossier ? cible.nom : natif(cible.hote);
        fd_ = ::openat(dossier(), nom_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd_ >= 0) {
            enPlace_ = true;
            return;
        }
        const int err = errno;
        nom_.clear(); // never removed: it is not ours
        if (err != EEXIST)
            echecErrno(err, cible, chemin);
        // Another program made the name since its folder was read: it is replaced as any
        // existing file is (a read-only one refused, the new content flushed first).
        cible_.absent = false;
        cible_.sansLien = false;
    }
    Temporaire autre(cible, chemin, mode);
    std::swap(nom_, autre.nom_);
    std::swap(fd_, autre.fd_);
}

bool copieDejaFaite(const Resolu &r, mode_t mode, int source, const struct stat &stSource) {
    struct stat st;
    if (!cibleRemplacable(r, mode, st) || st.st_size != stSource.st_size ||
        st.st_size > TailleComparee || st.st_mtim.tv_sec != stSource.st_mtim.tv_sec ||
        st.st_mtim.tv_nsec != stSource.st_mtim.tv_nsec)
        return false;
    return memeContenu(r, st.st_size,
                       [&](char *d) { return lireDebut(source, d, qint64(stSource.st_size)); });
}

} // namespace album::fichiers::interne
