#include "platform/fichiers/fichiers.h"
#include "platform/fichiers/fichiers_interne.h"
#include "platform/fichiers/temporaires.h"

#include "platform/base/texte1252.h"
#include "platform/fichiers/lecteurs.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace album::fichiers {

using namespace interne;

namespace interne {

// ---- Host calls ------------------------------------------------------------------------------

namespace {

// Length of the valid UTF-8 sequence at `i` (1 to 4), or 0 when the byte there does not start
// one: overlong forms, encoded surrogates and code points past U+10FFFF are invalid.
int sequenceUtf8(const QByteArray &o, qsizetype i, char32_t &point) {
    const auto b = [&](qsizetype k) { return static_cast<unsigned char>(o.at(k)); };
    const unsigned char c = b(i);
    if (c < 0x80) {
        point = c;
        return 1;
    }
    int n = 0;
    char32_t minimum = 0;
    if ((c & 0xE0) == 0xC0) {
        n = 2, point = c & 0x1F, minimum = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3, point = c & 0x0F, minimum = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4, point = c & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (i + n > o.size())
        return 0;
    for (int k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80)
            return 0;
        point = (point << 6) | (b(i + k) & 0x3F);
    }
    if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return 0;
    return n;
}

} // namespace

QByteArray natif(const QString &hote) {
    QByteArray r;
    r.reserve(hote.size() * 3);
    for (qsizetype i = 0; i < hote.size(); ++i) {
        const char16_t u = hote.at(i).unicode();
        // Paths are mostly ASCII, which is its own UTF-8: no conversion a character.
        if (u < 0x80) {
            r.append(static_cast<char>(u));
        } else if (u >= 0xDC80 && u <= 0xDCFF) {
            r.append(static_cast<char>(u - 0xDC00)); // a byte kept from the disk
        } else if (QChar::isHighSurrogate(u) && i + 1 < hote.size() &&
                   hote.at(i + 1).isLowSurrogate()) {
            r.append(QString(hote.mid(i, 2)).toUtf8());
            ++i;
        } else {
            r.append(QString(QChar(u)).toUtf8());
        }
    }
    return r;
}

QString depuisNatif(const QByteArray &octets) {
    QString r;
    r.reserve(octets.size());
    for (qsizetype i = 0; i < octets.size();) {
        // An ASCII byte is its own character: folder listings are mostly made of them.
        if (static_cast<unsigned char>(octets.at(i)) < 0x80) {
            r.append(QLatin1Char(octets.at(i)));
            ++i;
            continue;
        }
        char32_t point = 0;
        const int n = sequenceUtf8(octets, i, point);
        if (n == 0) {
            r.append(
                QChar(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(octets.at(i)))));
            ++i;
            continue;
        }
        r.append(QString::fromUcs4(&point, 1));
        i += n;
    }
    return r;
}

bool statHote(const QString &hote, struct stat &st) {
    return ::stat(natif(hote).constData(), &st) == 0;
}

// An entry exists, even a dangling symbolic link.
bool entreeExiste(const QByteArray &hote) {
    struct stat st;
    return ::lstat(hote.constData(), &st) == 0;
}

bool estDossierHote(const QString &hote) {
    struct stat st;
    return statHote(hote, st) && S_ISDIR(st.st_mode);
}

QString parentHote(const QString &hote) {
    const qsizetype i = hote.lastIndexOf(QLatin1Char('/'));
    return i <= 0 ? QStringLiteral("/") : hote.left(i);
}

QString nomHote(const QString &hote) {
    return hote.mid(hote.lastIndexOf(QLatin1Char('/')) + 1);
}

QString joindreHote(const QString &dossier, const QString &nom) {
    return dossier.endsWith(QLatin1Char('/')) ? dossier + nom : dossier + QLatin1Char('/') + nom;
}

mode_t masqueCreation() {
    static const mode_t masque = [] {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }();
    return masque;
}

// ---- Failures -------------------------------------------------------------------------------

void echec(TypeErreur type, const QString &chemin) {
    throw Erreur(type, chemin);
}

// ---- Writing --------------------------------------------------------------------------------

namespace {

// Writes all of `donnees`, the room they take counted by the caller.
void ecrireDejaCompte(int fd, const char *donnees, qsizetype taille, const Resolu &r,
                      const QString &chemin) {
    while (taille > 0) {
        const ssize_t n = ::write(fd, donnees, size_t(taille));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            echecErrno(errno, r, chemin);
        }
        donnees += n;
        taille -= n;
    }
}

} // namespace

void ecrireTout(int fd, const char *donnees, qsizetype taille, const Resolu &r,
                const QString &chemin) {
    prendrePlace(r.hote, taille, chemin);
    ecrireDejaCompte(fd, donnees, taille, r, chemin);
}

Temporaire::Temporaire(const Resolu &cible, const QString &chemin, mode_t mode)
    : cible_(cible), chemin_(chemin), modeCree_(mode & ~masqueCreation()) {
    // A missing folder fails here as "path not found" (echecErrno looks at the folder then).
    nom_ = natif(cible.dossier
                     ? modeleTemporaire(nomHote(cible.hote))
                     : joindreHote(parentHote(cible.hote), modeleTemporaire(nomHote(cible.hote))));
    // mkostemp's name, made here so that the file gets its permissions as it is made.
    static constexpr char signes[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const qsizetype x = nom_.size() - 6;
    for (int essai = 0; essai < 100; ++essai) {
        for (qsizetype i = x; i < nom_.size(); ++i)
            nom_[i] = signes[QRandomGenerator::global()->bounded(int(sizeof signes - 1))];
        fd_ = ::openat(dossier(), nom_.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd_ >= 0 || errno != EEXIST)
            break;
    }
    if (fd_ < 0) {
        const int err = errno;
        nom_.clear();
        echecErrno(err, cible, chemin);
    }
}

Temporaire::~Temporaire() {
    if (fd_ >= 0)
        ::close(fd_);
    if (!nom_.isEmpty())
        ::unlinkat(dossier(), nom_.constData(), 0);
}

void Temporaire::ecrire(const char *donnees, qsizetype taille) {
    ecrireTout(fd_, donnees, taille, cible_, chemin_);
}

void Temporaire::copier(int source, qint64 taille, const Resolu &rs, const QString &cheminSource) {
    // The room the file takes is counted first (a simulated full medium fails before the
    // copy); bytes past it, when the file grew since, are counted as they come.
    prendrePlace(cible_.hote, taille, chemin_);
    qint64 copie = 0;
    const auto compter = [&](qint64 n) {
        if (copie + n > taille)
            prendrePlace(cible_.hote, copie + n - std::max(copie, taille), chemin_);
        copie += n;
    };
    for (;;) {
        // A file on a disc does not grow: no call to find that it did not.
        if (copie >= taille && rs.lectureSeule)
            return;
        const size_t demande = copie < taille ? size_t(taille - copie) : size_t(1) << 20;
        const ssize_t n = ::copy_file_range(source, nullptr, fd_, nullptr, demande, 0);
        if (n > 0) {
            compter(n);
            continue;
        }
        if (n == 0)
            return;
        if (errno == EINTR)
            continue;
        // A source opened without waiting, on a file system that honours it for regular files.
        if (errno == EAGAIN && ::fcntl(source, F_SETFL, 0) == 0)
            continue;
        // Two file systems the kernel does not copy between (a disc and a key), or one that
        // does not copy at all: through memory, from where the copy stopped.
        if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ||
            errno == EBADF)
            break;
        echecErrno(errno, cible_, chemin_);
    }
    std::unique_ptr<char[]> tampon(new char[1 << 20]);
    for (;;) {
        const ssize_t n = ::read(source, tampon.get(), 1 << 20);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN && ::fcntl(source, F_SETFL, 0) == 0)
            continue;
        if (n < 0)
            echecErrno(errno, rs, cheminSource);
        if (n == 0)
            return;
        compter(n);
        ecrireDejaCompte(fd_, tampon.get(), n, cible_, chemin_);
    }
}

void Temporaire::remplacer(mode_t mode, const struct timespec *dateModif) {
    struct stat st;
    // A target the kept entries of its folder did not hold when resolved is taken as still
    // missing: no stat.
    const QByteArray cible = cible_.dossier ? cible_.nom : natif(cible_.hote);
    const bool remplace = !cible_.absent && ::fstatat(dossier(), cible.constData(), &st, 0) == 0;
    if (remplace && S_ISDIR(st.st_mode))
        echec(TypeErreur::AccesChemin, chemin_);
    // A read-only file is not replaced behind its back (the rename would allow it): the write
    // fails.
    if (remplace && !(st.st_mode & S_IWUSR))
        echec(TypeErreur::AccesChemin, chemin_);
    if (mode != modeCree_ && ::fchmod(fd_, mode) != 0)
        echecErrno(errno, cible_, chemin_);
    if (dateModif) {
        const struct timespec t[2] = {{0, UTIME_OMIT}, *dateModif};
        ::futimens(fd_, t);
    }
    // Only a replaced file is flushed: the old content is lost once the rename is done, while
    // a new file lost in a crash loses nothing that was there.
    if (remplace && ::fdatasync(fd_) != 0)
        echecErrno(errno, cible_, chemin_);
    if (enPlace_)
        enregistrerEnPlace(fd_, cible_.dossier ? cible_.appareil : 0);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        echecErrno(errno, cible_, chemin_);
    if (!enPlace_ && ::renameat(dossier(), nom_.constData(), dossier(), cible.constData()) != 0)
        echecErrno(errno, cible_, chemin_);
    nom_.clear();
    noterEntree(cible_, true, DT_REG);
}

// Permissions of a written file: those of the file it replaces, else a new file's.
mode_t modeEcriture(const Resolu &r) {
    struct stat st;
    if (statHote(r.hote, st))
        return st.st_mode & 07777;
    return 0666 & ~masqueCreation();
}

void ecrireAtomique(const QString &chemin, const QByteArray &octets) {
    const Resolu r = resoudreEcriture(chemin);
    if (estDossierHote(r.hote))
        echec(TypeErreur::AccesChemin, chemin);
    const mode_t mode = modeEcriture(r);
    if (contenuDejaEcrit(r, mode, octets))
        return;
    Temporaire t(r, chemin, mode);
    t.ecrire(octets.constData(), octets.size());
    t.remplacer(mode);
}

// ---- Listings -------------------------------------------------------------------------------

bool avant(const QString &a, const QString &b) {
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

// Entries of a system folder, filtered: files, folders or both; hidden ones left out unless
// asked. Sorted as the list boxes sort.
QStringList lister(const QString &dossier, const QString &motif, bool fichiers, bool dossiers,
                   bool caches) {
    const Resolu r = resoudre(dossier);
    struct stat st;
    if (!statHote(r.hote, st) || !S_ISDIR(st.st_mode))
        echec(TypeErreur::CheminIntrouvable, dossier);
    QStringList noms;
    DIR *d = ::opendir(natif(r.hote).constData());
    if (!d)
        return noms;
    const QByteArray prefixe = natif(joindreHote(r.hote, QString()));
    while (const dirent *e = ::readdir(d)) {
        const char *c = e->d_name;
        if (c[0] == '.' && (!caches || c[1] == 0 || (c[1] == '.' && c[2] == 0)))
            continue;
        // The kind the folder records is that of the entry itself: a file or a folder needs no
        // stat; a link is followed (a dangling one left out), an unknown kind asked for.
        bool estDossier = e->d_type == DT_DIR;
        if (e->d_type != DT_DIR && e->d_type != DT_REG) {
            struct stat se;
            if (::stat((prefixe + c).constData(), &se) != 0)
                continue; // dangling link
            estDossier = S_ISDIR(se.st_mode);
        }
        if (!(estDossier ? dossiers : fichiers))
            continue;
        const QString n = depuisNatif(QByteArray(c));
        if (correspond(n, motif))
            noms.append(n);
    }
    ::closedir(d);
    std::sort(noms.begin(), noms.end(), avant);
    return noms;
}

bool correspondUn(QStringView nom, QStringView motif) {
    // Iterative wildcard match: on a mismatch, go back to the last '*' and let it take one
    // more character.
    qsizetype n = 0, m = 0, etoileM = -1, etoileN = 0;
    while (n < nom.size()) {
        if (m < motif.size() && (motif[m] == QLatin1Char('?') || motif[m] == nom[n])) {
            ++n;
            ++m;
        } else if (m < motif.size() && motif[m] == QLatin1Char('*')) {
            etoileM = m++;
            etoileN = n;
        } else if (etoileM >= 0) {
            m = etoileM + 1;
            n = ++etoileN;
        } else {
            return false;
        }
    }
    while (m < motif.size() && motif[m] == QLatin1Char('*'))
        ++m;
    return m == motif.size();
}

int ouvrirLecture(const Resolu &r, const QString &chemin, struct stat *statFichier,
                  bool nonBloquant) {
    // Non-blocking, so that a FIFO named like a marker never waits for a writer; anything but
    // a regular file (FIFO, socket, device) is "not found", a folder a path/file access error.
    const int drapeaux = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
    const int fd = r.dossier ? ::openat(r.dossier->fd, r.nom.constData(), drapeaux)
                             : ::open(natif(r.hote).constData(), drapeaux);
    if (fd < 0) {
        if (errno == ENXIO) // a socket
            echec(TypeErreur::FichierIntrouvable, chemin);
        echecErrno(errno, r, chemin);
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        echec(S_ISDIR(st.st_mode) ? TypeErreur::AccesChemin : TypeErreur::FichierIntrouvable,
              chemin);
    }
    // Opened with no other status flag than O_NONBLOCK: clearing them all clears it.
    if (!nonBloquant)
        ::fcntl(fd, F_SETFL, 0);
    if (statFichier)
        *statFichier = st;
    return fd;
}

QByteArray lireHote(const Resolu &r, const QString &chemin) {
    const int fd = ouvrirLecture(r, chemin);
    struct stat st;
    ::fstat(fd, &st);
    QByteArray contenu;
    contenu.reserve(qsizetype(st.st_size));
    char tampon[65536];
    for (;;) {
        const ssize_t n = ::read(fd, tampon, sizeof tampon);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            echecErrno(err, r, chemin);
        }
        if (n == 0)
            break;
        contenu.append(tampon, n);
    }
    ::close(fd);
    return contenu;
}

} // namespace interne

// ---- Errors ---------------------------------------------------------------------------------

TypeErreur typeErreurErrno(int err, bool parentExiste) {
    switch (err) {
    case ENOENT:
        return parentExiste ? TypeErreur::FichierIntrouvable : TypeErreur::CheminIntrouvable;
    case ENOTDIR:
    case ELOOP:
        return TypeErreur::CheminIntrouvable;
    case EACCES:
    case EPERM:
    case EROFS:
        return TypeErreur::PermissionRefusee;
    case EISDIR:
    case ENOTEMPTY:
    case EBUSY:
    case ETXTBSY:
    case EXDEV:
        return TypeErreur::AccesChemin;
    case EEXIST:
        return TypeErreur::FichierExiste;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return TypeErreur::DisquePlein;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
        return TypeErreur::NomFichierIncorrect;
    case ENOMEDIUM:
        return TypeErreur::DisqueNonPret;
    case EIO:
    case ENXIO:
    case ENODEV:
        return TypeErreur::PeripheriqueIndispo;
    default:
        return TypeErreur::Autre;
    }
}

// ---- Paths ----------------------------------------------------------------------------------

QString hote(const QString &chemin) {
    return resoudre(chemin).hote;
}

QString hoteEcriture(const QString &chemin) {
    return resoudreEcriture(chemin).hote;
}

void verifierEcriture(const QString &chemin) {
    resoudreEcriture(chemin);
}

QString joindre(const QString &dossier, const QString &nom) {
    if (dossier.isEmpty() || dossier.endsWith(QLatin1Char('\\')) ||
        dossier.endsWith(QLatin1Char('/')))
        return dossier + nom;
    return dossier + QLatin1Char('\\') + nom;
}

bool surLecteurLectureSeule(const QString &chemin) {
    try {
        return surDisque(resoudre(chemin));
    } catch (const Erreur &) {
        return chemin.size() >= 2 && chemin[1] == QLatin1Char(':') &&
               lecteurs::lectureSeule(chemin[0]);
    }
}

// ---- Existence and properties ---------------------------------------------------------------

bool existeFichier(const QString &chemin) {
    try {
        const Resolu r = resoudre(chemin);
        struct stat st;
        return !r.absent && statHote(r.hote, st) && S_ISREG(st.st_mode);
    } catch (const Erreur &) {
        return false;
    }
}

bool existeDossier(const QString &chemin) {
    try {
        return estDossierHote(resoudre(chemin).hote);
    } catch (const Erreur &) {
        return false;
    }
}

qint64 FileLen(const QString &chemin) {
    const Resolu r = resoudre(chemin);
    const struct stat st = statOuEchec(r, chemin);
    if (S_ISDIR(st.st_mode))
        echec(TypeErreur::FichierIntrouvable, chemin);
    return qint64(st.st_size);
}

QDateTime FileDateTime(const QString &chemin) {
    const Resolu r = resoudre(chemin);
    const struct stat st = statOuEchec(r, chemin);
    return QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 +
                                          st.st_mtim.tv_nsec / 1000000);
}

int GetAttr(const QString &chemin) {
    const Resolu r = resoudre(chemin);
    const struct stat st = statOuEchec(r, chemin);
    int a = vbNormal;
    if (S_ISDIR(st.st_mode))
        a |= vbDirectory;
    if (!(st.st_mode & S_IWUSR))
        a |= vbReadOnly;
    if (nomHote(r.hote).startsWith(QLatin1Char('.')))
        a |= vbHidden;
    return a;
}

void SetAttr(const QString &chemin, int attributs) {
    const Resolu r = resoudreEcriture(chemin);
    const struct stat st = statOuEchec(r, chemin);
    mode_t mode = st.st_mode & 07777;
    mode = (attributs & vbReadOnly) ? (mode & ~mode_t(0222)) : (mode | S_IWUSR);
    // Even an unchanged mode moves the change time, which tells that the file was touched
    // (the start-up's kept verdict on the album database).
    if (mode != (st.st_mode & 07777) && ::chmod(natif(r.hote).constData(), mode) != 0)
        echecErrno(errno, r, chemin);
}

QString Dir(const QString &cheminMotif, int attributs) {
    qsizetype i = std::max(cheminMotif.lastIndexOf(QLatin1Char('\\')),
                           cheminMotif.lastIndexOf(QLatin1Char('/')));
    if (i < 0 && cheminMotif.size() >= 2 && cheminMotif[1] == QLatin1Char(':'))
        i = 1;
    const QString dossier = i < 0 ? QDir::currentPath() : cheminMotif.left(i + 1);
    QString motif = cheminMotif.mid(i + 1);
    if (motif.isEmpty())
        motif = QStringLiteral("*.*");
    QStringList noms;
    try {
        noms = lister(dossier, motif, true, attributs & vbDirectory, attributs & vbHidden);
    } catch (const Erreur &e) {
        if (e.type() == TypeErreur::CheminIntrouvable)
            return {};
        throw;
    }
    return noms.isEmpty() ? QString() : noms.first();
}

// ---- Listings -------------------------------------------------------------------------------

bool correspond(const QString &nom, const QString &motif) {
    const QString n = nom.toCaseFolded();
    const QStringList motifs = motif.toCaseFolded().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (motifs.isEmpty())
        return true;
    for (const QString &brut : motifs) {
        const QString m = brut.trimmed();
        // As on Windows, "*.*" takes every name, with a dot or not.
        if (m.isEmpty() || m == QLatin1String("*.*") || correspondUn(n, m))
            return true;
    }
    return false;
}

QStringList listeFichiers(const QString &dossier, const QString &motif) {
    return lister(dossier, motif, true, false, false);
}

QStringList listeDossiers(const QString &dossier) {
    return lister(dossier, QStringLiteral("*"), false, true, false);
}

// ---- File and folder statements -------------------------------------------------------------

bool copierSiPresent(const QString &source, const QString &cible, Attributs attributs) {
    const Resolu rs = resoudre(source);
    if (rs.absent) // the folder's kept entries tell: no need to ask the host
        return false;
    struct stat st;
    int fd = -1;
    try {
        fd = ouvrirLecture(rs, source, &st, true);
    } catch (const Erreur &e) {
        if (e.type() == TypeErreur::FichierIntrouvable || e.type() == TypeErreur::CheminIntrouvable)
            return false;
        throw;
    }
    struct Fermeture {
        int fd;
        ~Fermeture() { ::close(fd); }
    } fermeture{fd};

    const Resolu rc = resoudreEcriture(cible);
    // A folder in the way fails when the copy replaces it (Temporaire::remplacer); a failure
    // before the data are read spares reading them.
    if (!rc.absent && estDossierHote(rc.hote))
        echec(TypeErreur::AccesChemin, cible);
    // As Windows keeps the read-only attribute, a copy of a read-only file is read-only; a
    // normal copy gets the owner's write back, as SetAttr(vbNormal) would.
    mode_t mode = 0666 & ~masqueCreation();
    if (!(st.st_mode & S_IWUSR))
        mode &= ~mode_t(0222);
    if (attributs == Attributs::Normaux)
        mode |= S_IWUSR;
    if (copieDejaFaite(rc, mode, fd, st))
        return true;
    Temporaire t(rc, cible, mode, rc.absent && memoireActive());
    t.copier(fd, qint64(st.st_size), rs, source);
    t.remplacer(mode, &st.st_mtim);
    return true;
}

void FileCopy(const QString &source, const QString &cible, Attributs attributs) {
    if (!copierSiPresent(source, cible, attributs))
        echec(TypeErreur::FichierIntrouvable, source);
}

void Kill(const QString &chemin) {
    const Resolu r = resoudreEcriture(chemin);
    struct stat st;
    if (::lstat(natif(r.hote).constData(), &st) != 0)
        echecErrno(errno, r, chemin);
    if (S_ISDIR(st.st_mode))
        echec(TypeErreur::FichierIntrouvable, chemin);
    if (::unlink(natif(r.hote).constData()) != 0)
        echecErrno(errno, r, chemin);
    noterEntree(r.hote, false, DT_UNKNOWN);
}

int supprimerFichiers(const QString &dossier, const QString &motif) {
    const QStringList noms = listeFichiers(dossier, motif);
    for (const QString &n : noms)
        Kill(joindre(dossier, n));
    return int(noms.size());
}

void Name(const QString &ancien, const QString &nouveau) {
    const Resolu ra = resoudreEcriture(ancien);
    struct stat sa;
    if (::lstat(natif(ra.hote).constData(), &sa) != 0)
        echecErrno(errno, ra, ancien);
    const Resolu rb = resoudreEcriture(nouveau);
    // The new name as written (its folder in its real case): `rb.hote` may carry the case of
    // an existing entry.
    const QString dossierB = parentHote(rb.hote);
    if (rb.dernier.isEmpty() || ra.dernier.isEmpty())
        echec(TypeErreur::AccesChemin, nouveau); // a drive's root is never renamed
    const QString cibleB = joindreHote(dossierB, rb.dernier);
    struct stat sb;
    if (::lstat(natif(rb.hote).constData(), &sb) == 0) {
        const bool memeEntree = sb.st_dev == sa.st_dev && sb.st_ino == sa.st_ino;
        if (!memeEntree)
            echec(TypeErreur::FichierExiste, nouveau);
        if (ra.hote == cibleB)
            return;
    }
    if (!estDossierHote(dossierB))
        echec(TypeErreur::CheminIntrouvable, nouveau);
    if (::rename(natif(ra.hote).constData(), natif(cibleB).constData()) == 0) {
        noterEntree(ra.hote, false, DT_UNKNOWN);
        noterEntree(cibleB, true,
                    S_ISDIR(sa.st_mode)   ? DT_DIR
                    : S_ISREG(sa.st_mode) ? DT_REG
                                          : DT_UNKNOWN);
        return;
    }
    if (errno != EXDEV || S_ISDIR(sa.st_mode))
        echecErrno(errno, rb, nouveau);
    // Another file system (two drives on two devices): copy, then delete.
    FileCopy(ancien, nouveau);
    Kill(ancien);
}

void MkDir(const QString &chemin) {
    const Resolu r = resoudreEcriture(chemin);
    if (entreeExiste(natif(r.hote)))
        echec(TypeErreur::AccesChemin, chemin);
    if (::mkdir(natif(r.hote).constData(), 0777) != 0) {
        const int err = errno;
        if (err == EEXIST)
            echec(TypeErreur::AccesChemin, chemin);
        echec(typeErreurErrno(err, false), chemin); // ENOENT: a folder above is missing
    }
    noterEntree(r.hote, true, DT_DIR);
}

void creerDossiers(const QString &chemin) {
    const Resolu r = resoudreEcriture(chemin);
    if (estDossierHote(r.hote))
        return;
    // Walk the host path from its base: the names resoudre() kept are the ones to create.
    QString base = r.lecteur.isNull() ? QString() : lecteurs::racine(r.lecteur);
    const QString rel = base.isEmpty() ? r.hote : r.hote.mid(base.size());
    QString cur = base.isEmpty() ? QString() : base;
    for (const QString &n : rel.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        cur = joindreHote(cur.isEmpty() ? QStringLiteral("/") : cur, n);
        struct stat st;
        if (statHote(cur, st)) {
            if (!S_ISDIR(st.st_mode))
                echec(TypeErreur::AccesChemin, chemin);
            continue;
        }
        if (::mkdir(natif(cur).constData(), 0777) != 0) {
            if (errno != EEXIST)
                echec(typeErreurErrno(errno, false), chemin);
        } else {
            noterEntree(cur, true, DT_DIR);
        }
    }
}

void RmDir(const QString &chemin) {
    const Resolu r = resoudreEcriture(chemin);
    struct stat st;
    if (!statHote(r.hote, st))
        echec(TypeErreur::CheminIntrouvable, chemin);
    if (!S_ISDIR(st.st_mode))
        echec(TypeErreur::AccesChemin, chemin);
    if (::rmdir(natif(r.hote).constData()) != 0) {
        const int err = errno;
        echec(err == EEXIST ? TypeErreur::AccesChemin : typeErreurErrno(err, true), chemin);
    }
    noterEntree(r.hote, false, DT_UNKNOWN);
}

} // namespace album::fichiers
