#include "platform/fichiers/fichiers.h"
#include "platform/fichiers/fichiers_interne.h"
#include "platform/fichiers/temporaires.h"

#include "platform/base/texte1252.h"
#include "platform/fichiers/lecteurs.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>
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

// ---- Paths ----------------------------------------------------------------------------------

bool nomValide(const QString &nom) {
    if (nom == QLatin1String(".") || nom == QLatin1String(".."))
        return false;
    if (nom.trimmed().isEmpty())
        return false;
    for (QChar c : nom) {
        const char16_t u = c.unicode();
        if (u < 32 || u == 127)
            return false;
        switch (u) {
        case u':':
        case u'*':
        case u'?':
        case u'"':
        case u'<':
        case u'>':
        case u'|':
            return false;
        default:
            break;
        }
    }
    return true;
}

bool estLettre(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

bool sousDossier(const QString &hote, const QString &racine) {
    return hote == racine ||
           hote.startsWith(racine == QLatin1String("/") ? racine : racine + QLatin1Char('/'));
}

// The entries of `dossier` equal to `nom` without regard to case: the exact name first, then
// the others in code-point order.
QStringList entreesSansCasse(const QString &dossier, const QString &nom) {
    QStringList trouves;
    const QByteArray cible = natif(nom);
    const auto ascii = [](const char *o, qsizetype n) {
        return std::all_of(o, o + n, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    const auto minuscule = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    const bool cibleAscii = ascii(cible.constData(), cible.size());
    DIR *d = ::opendir(natif(dossier).constData());
    while (const dirent *e = d ? ::readdir(d) : nullptr) {
        const char *n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        const qsizetype taille = qsizetype(std::strlen(n));
        // Two ASCII names are equal without regard to case only at the same length, letter by
        // letter: most of a folder is passed over without making its names into text. Other
        // names are compared as text (a sign outside ASCII may fold to an ASCII letter).
        if (cibleAscii && ascii(n, taille)) {
            if (taille != cible.size() || std::memcmp(n, cible.constData(), size_t(taille)) == 0)
                continue;
            if (std::equal(n, n + taille, cible.constData(),
                           [&](char a, char b) { return minuscule(a) == minuscule(b); }))
                trouves.append(QString::fromLatin1(n, taille));
            continue;
        }
        const QString texte = depuisNatif(QByteArray(n, taille));
        if (texte != nom && texte.compare(nom, Qt::CaseInsensitive) == 0)
            trouves.append(texte);
    }
    if (d)
        ::closedir(d);
    std::sort(trouves.begin(), trouves.end());
    if (entreeExiste(natif(joindreHote(dossier, nom))))
        trouves.prepend(nom);
    return trouves;
}

struct Chemin {
    QString hote;
    int existants = 0; // names matched against existing entries
};

// Matches noms[i..] below `dossier`, trying each entry that differs only in case in turn
// (`ALBUM` and `Album` side by side): the first that leads to the deepest existing path wins,
// so a photo in `Album\photos` is found even though `ALBUM` sorts first. `budget` bounds the
// folders read on the way; the names left over are kept as written.
Chemin meilleurChemin(const QString &dossier, const QStringList &noms, qsizetype i, int &budget) {
    Chemin meilleur{dossier, 0};
    for (qsizetype k = i; k < noms.size(); ++k)
        meilleur.hote = joindreHote(meilleur.hote, noms[k]);
    if (i == noms.size() || budget <= 0)
        return meilleur;
    --budget;
    for (const QString &e : entreesSansCasse(dossier, noms[i])) {
        Chemin c = meilleurChemin(joindreHote(dossier, e), noms, i + 1, budget);
        ++c.existants;
        if (c.existants > meilleur.existants)
            meilleur = c;
        if (meilleur.existants == noms.size() - i)
            break;
    }
    return meilleur;
}

// What a MemoireDossiers keeps: the host folder each folder path (base and names as written)
// was matched to, and the real paths of host folders.
struct Memoire {
    QHash<QString, QString> dossiers;
    QHash<QString, QString> reels;
};

std::unique_ptr<Memoire> &memoire() {
    static std::unique_ptr<Memoire> m;
    return m;
}

// The host path of `noms` below `base`, which does not exist as written; through the kept
// folder of the names but the last when there is one.
QString hoteSansCasse(const QString &base, const QStringList &noms) {
    Memoire *m = memoire().get();
    if (!m || noms.size() < 2) {
        int budget = 256;
        return meilleurChemin(base, noms, 0, budget).hote;
    }
    QString cle = base;
    for (qsizetype i = 0; i + 1 < noms.size(); ++i)
        cle += QLatin1Char('/') + noms[i];
    const auto garde = m->dossiers.constFind(cle);
    if (garde != m->dossiers.cend() && estDossierHote(*garde)) {
        const QStringList e = entreesSansCasse(*garde, noms.last());
        return joindreHote(*garde, e.isEmpty() ? noms.last() : e.first());
    }
    int budget = 256;
    const QString hote = meilleurChemin(base, noms, 0, budget).hote;
    const QString dossier = parentHote(hote);
    if (estDossierHote(dossier))
        m->dossiers.insert(cle, dossier);
    else
        m->dossiers.remove(cle);
    return hote;
}

// The names of the fixed root (RacineFixe) from "/", empty when none is set.
QStringList &racineFixe() {
    static QStringList noms;
    return noms;
}

// Splits a system path into its base (drive root, "/", a fixed root or the current folder) and
// its checked names, then matches the names against what exists.
Resolu resoudre(const QString &chemin) {
    if (chemin.isEmpty())
        echec(TypeErreur::NomFichierIncorrect, chemin);
    Resolu r;
    QString reste = chemin;
    QString base;
    if (chemin.size() >= 2 && chemin[1] == QLatin1Char(':') && estLettre(chemin[0])) {
        r.lecteur = chemin[0].toUpper();
        reste = chemin.mid(2);
    } else if (chemin[0] == QLatin1Char('\\')) {
        // `\x` is the root of the current drive on Windows; here there is none, and the host's
        // root is never where the system meant to go.
        echec(TypeErreur::NomFichierIncorrect, chemin);
    } else if (chemin[0] == QLatin1Char('/')) {
        base = QStringLiteral("/");
    } else {
        base = QDir::currentPath();
    }
    // Split by hand: a regular expression matches nothing in a name kept from the disk as
    // stray bytes (lone code units are not valid UTF-16).
    reste.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList noms;
    for (const QString &n : reste.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (!nomValide(n))
            echec(TypeErreur::NomFichierIncorrect, chemin);
        noms.append(n);
    }
    if (!r.lecteur.isNull()) {
        if (!lecteurs::estMappe(r.lecteur))
            echec(TypeErreur::PeripheriqueIndispo, chemin);
        base = lecteurs::racine(r.lecteur);
        if (!estDossierHote(base))
            echec(TypeErreur::DisqueNonPret, chemin);
    } else if (const QStringList &fixe = racineFixe();
               base == QLatin1String("/") && !fixe.isEmpty() && noms.size() > fixe.size() &&
               std::equal(fixe.begin(), fixe.end(), noms.begin())) {
        base = QLatin1Char('/') + fixe.join(QLatin1Char('/'));
        noms.remove(0, fixe.size());
    }

    QString hote = base;
    for (const QString &n : noms)
        hote = joindreHote(hote, n);
    // Most paths are written in the case they exist in: one lstat settles them.
    if (!entreeExiste(natif(hote)))
        hote = hoteSansCasse(base, noms);
    r.hote = hote;
    if (!noms.isEmpty())
        r.dernier = noms.last();
    for (const lecteurs::Lecteur &l : lecteurs::carte())
        if (l.type == lecteurs::DRIVE_CDROM &&
            (l.lettre == r.lecteur || sousDossier(hote, l.racine)))
            r.lectureSeule = true;
    return r;
}

} // namespace interne

RacineFixe::RacineFixe(const QString &racine) : precedente_(racineFixe()) {
    QString r = racine;
    r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList noms = r.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const bool valide = r.startsWith(QLatin1Char('/')) && !noms.isEmpty() &&
                        std::all_of(noms.begin(), noms.end(), nomValide) &&
                        estDossierHote(QLatin1Char('/') + noms.join(QLatin1Char('/')));
    racineFixe() = valide ? noms : QStringList();
}

RacineFixe::~RacineFixe() {
    racineFixe() = precedente_;
}

MemoireDossiers::MemoireDossiers() : premiere_(!memoire()) {
    if (premiere_)
        memoire() = std::make_unique<Memoire>();
}

MemoireDossiers::~MemoireDossiers() {
    if (premiere_)
        memoire().reset();
}

namespace interne {

// The real path (symbolic links resolved) of the deepest existing entry above a host path,
// with the names below it as written: a path through a link into a disc lands on the disc.
QString cheminReel(const QString &hote) {
    QString existant = hote, reste;
    for (;;) {
        if (char *r = ::realpath(natif(existant).constData(), nullptr)) {
            const QString reel = depuisNatif(QByteArray(r));
            ::free(r);
            return reste.isEmpty() ? reel : joindreHote(reel, reste);
        }
        if (existant == QLatin1String("/") || existant.isEmpty())
            return hote;
        const QString nom = nomHote(existant);
        reste = reste.isEmpty() ? nom : nom + QLatin1Char('/') + reste;
        existant = parentHote(existant);
    }
}

namespace {

// cheminReel of a host folder, kept while a MemoireDossiers lives (when it exists).
QString reelDossier(const QString &dossier) {
    Memoire *m = memoire().get();
    if (!m)
        return cheminReel(dossier);
    if (const auto r = m->reels.constFind(dossier); r != m->reels.cend())
        return *r;
    const QString reel = cheminReel(dossier);
    if (estDossierHote(dossier))
        m->reels.insert(dossier, reel);
    return reel;
}

// cheminReel of a host path: its folder's kept when the entry itself is not a link.
QString reelEntree(const QString &hote) {
    struct stat st;
    if (!memoire() || (::lstat(natif(hote).constData(), &st) == 0 && S_ISLNK(st.st_mode)) ||
        hote == QLatin1String("/"))
        return cheminReel(hote);
    return joindreHote(reelDossier(parentHote(hote)), nomHote(hote));
}

} // namespace

bool surDisque(const Resolu &r) {
    if (r.lectureSeule)
        return true;
    QString reel;
    for (const lecteurs::Lecteur &l : lecteurs::carte()) {
        if (l.type != lecteurs::DRIVE_CDROM)
            continue;
        if (reel.isEmpty())
            reel = reelEntree(r.hote);
        if (sousDossier(reel, reelDossier(l.racine)))
            return true;
    }
    return false;
}

Resolu resoudreEcriture(const QString &chemin) {
    Resolu r = resoudre(chemin);
    if (surDisque(r))
        echec(TypeErreur::AccesChemin, chemin);
    verifierSupport(r.hote, chemin);
    return r;
}

void echecErrno(int err, const Resolu &r, const QString &chemin) {
    // A drive whose folder went away while the statement ran (a unit unplugged): not ready.
    if (!r.lecteur.isNull() && lecteurs::estMappe(r.lecteur) && !lecteurs::pret(r.lecteur))
        echec(TypeErreur::DisqueNonPret, chemin);
    echec(typeErreurErrno(err, estDossierHote(parentHote(r.hote))), chemin);
}

// stat of a resolved path; a missing entry fails with file or path not found.
struct stat statOuEchec(const Resolu &r, const QString &chemin) {
    struct stat st;
    if (!statHote(r.hote, st))
        echecErrno(errno, r, chemin);
    return st;
}

// ---- Writing --------------------------------------------------------------------------------

void ecrireTout(int fd, const char *donnees, qsizetype taille, const Resolu &r,
                const QString &chemin) {
    prendrePlace(r.hote, taille, chemin);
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

Temporaire::Temporaire(const Resolu &cible, const QString &chemin)
    : cible_(cible), chemin_(chemin) {
    const QString dossier = parentHote(cible.hote);
    if (!estDossierHote(dossier))
        echec(TypeErreur::CheminIntrouvable, chemin);
    nom_ = natif(joindreHote(dossier, modeleTemporaire(nomHote(cible.hote))));
    fd_ = ::mkostemp(nom_.data(), O_CLOEXEC);
    if (fd_ < 0)
        echecErrno(errno, cible, chemin);
}

Temporaire::~Temporaire() {
    if (fd_ >= 0)
        ::close(fd_);
    if (!nom_.isEmpty())
        ::unlink(nom_.constData());
}

void Temporaire::ecrire(const char *donnees, qsizetype taille) {
    ecrireTout(fd_, donnees, taille, cible_, chemin_);
}

void Temporaire::remplacer(mode_t mode, const struct timespec *dateModif) {
    struct stat st;
    const bool remplace = statHote(cible_.hote, st);
    if (remplace && S_ISDIR(st.st_mode))
        echec(TypeErreur::AccesChemin, chemin_);
    // A read-only file is not replaced behind its back (the rename would allow it): the write
    // fails.
    if (remplace && !(st.st_mode & S_IWUSR))
        echec(TypeErreur::AccesChemin, chemin_);
    if (::fchmod(fd_, mode) != 0)
        echecErrno(errno, cible_, chemin_);
    if (dateModif) {
        const struct timespec t[2] = {{0, UTIME_OMIT}, *dateModif};
        ::futimens(fd_, t);
    }
    // Only a replaced file is flushed: the old content is lost once the rename is done, while
    // a new file lost in a crash loses nothing that was there.
    if (remplace && ::fdatasync(fd_) != 0)
        echecErrno(errno, cible_, chemin_);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        echecErrno(errno, cible_, chemin_);
    if (::rename(nom_.constData(), natif(cible_.hote).constData()) != 0)
        echecErrno(errno, cible_, chemin_);
    nom_.clear();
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
    Temporaire t(r, chemin);
    t.ecrire(octets.constData(), octets.size());
    t.remplacer(modeEcriture(r));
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

int ouvrirLecture(const Resolu &r, const QString &chemin) {
    // Non-blocking, so that a FIFO named like a marker never waits for a writer; anything but
    // a regular file (FIFO, socket, device) is "not found", a folder a path/file access error.
    const int fd = ::open(natif(r.hote).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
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
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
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
        struct stat st;
        return statHote(resoudre(chemin).hote, st) && S_ISREG(st.st_mode);
    } catch (const Erreur &) {
        return false;
    }
}

namespace {

int &margeChangements() {
    static int secondes = 3;
    return secondes;
}

} // namespace

void definirMargeStabilite(int secondes) {
    margeChangements() = secondes;
}

EtatDossier etatDossier(const QString &chemin) {
    EtatDossier e;
    try {
        e.hote = resoudre(chemin).hote;
    } catch (const Erreur &) {
        return e;
    }
    struct stat st;
    if (!statHote(e.hote, st) || !S_ISDIR(st.st_mode))
        return e;
    e.existe = true;
    e.appareil = quint64(st.st_dev);
    e.inode = quint64(st.st_ino);
    e.changeS = qint64(st.st_ctim.tv_sec);
    e.changeNs = qint64(st.st_ctim.tv_nsec);
    // The clock of a file system may stamp a change up to two seconds early (FAT): a change
    // seen closer to now than that may hide another one in the same tick.
    struct timespec maintenant;
    ::clock_gettime(CLOCK_REALTIME, &maintenant);
    e.stable = e.changeS + margeChangements() < qint64(maintenant.tv_sec);
    return e;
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
    if (::chmod(natif(r.hote).constData(), mode) != 0)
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

void FileCopy(const QString &source, const QString &cible) {
    const Resolu rs = resoudre(source);
    const int fd = ouvrirLecture(rs, source);
    struct Fermeture {
        int fd;
        ~Fermeture() { ::close(fd); }
    } fermeture{fd};
    struct stat st;
    ::fstat(fd, &st);

    const Resolu rc = resoudreEcriture(cible);
    if (estDossierHote(rc.hote))
        echec(TypeErreur::AccesChemin, cible);
    Temporaire t(rc, cible);
    std::unique_ptr<char[]> tampon(new char[1 << 20]);
    for (;;) {
        const ssize_t n = ::read(fd, tampon.get(), 1 << 20);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            echecErrno(errno, rs, source);
        if (n == 0)
            break;
        t.ecrire(tampon.get(), n);
    }
    // As Windows keeps the read-only attribute, a copy of a read-only file is read-only.
    mode_t mode = 0666 & ~masqueCreation();
    if (!(st.st_mode & S_IWUSR))
        mode &= ~mode_t(0222);
    t.remplacer(mode, &st.st_mtim);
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
    if (::rename(natif(ra.hote).constData(), natif(cibleB).constData()) == 0)
        return;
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
        if (::mkdir(natif(cur).constData(), 0777) != 0 && errno != EEXIST)
            echec(typeErreurErrno(errno, false), chemin);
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
}

} // namespace album::fichiers
