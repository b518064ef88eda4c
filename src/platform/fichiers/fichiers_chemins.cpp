// Paths: the system's paths (drive letters, `\`, names in any case) matched to host paths, and
// the memory of the folders matched (MemoireDossiers) a task that copies thousands of files
// keeps.
#include "platform/fichiers/fichiers.h"
#include "platform/fichiers/fichiers_interne.h"

#include "platform/fichiers/lecteurs.h"

#include <QDir>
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
#include <sys/stat.h>
#include <unistd.h>

namespace album::fichiers {

using namespace interne;

namespace {
Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)
} // namespace

namespace interne {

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

// What a MemoireDossiers keeps: the host folder each folder path (base and names as written)
// was matched to, the real paths of host folders, and the entries of the folders read.
struct Garde {
    QString hote;
    // The folder as written is the kept one, or did not exist when it was matched: a name in
    // it is then looked up in the kept folder's entries alone.
    bool direct = false;
};

// A folder's entries as read once, and what tells whether it changed since: an entry made,
// removed or renamed in a folder stamps the folder's modification time.
struct Liste {
    dev_t appareil = 0;
    ino_t inode = 0;
    struct timespec modif {};
    QHash<QString, QStringList> parCle;          // names by folded form, in code-point order
    QHash<QString, unsigned char> types;         // the kind the folder records for each name
    std::shared_ptr<const DossierOuvert> ouvert; // the folder, open, when kept
    // This layer changed the folder through its open descriptor since its time was taken: the
    // time it shows next is that change's (the change needs no call of its own to learn it).
    bool notreChangement = false;
    // A folder of a disc (a cdrom drive's, links followed): its entries do not change while
    // it is in its drive, and are not looked at again.
    bool fige = false;
};

// Open folders kept at most: a process has a bounded number of descriptors.
constexpr qsizetype DossiersOuvertsMax = 200;

// A drive's folder as a system path writes it (`E:\ALBUM\PHOTOS`), whose names were matched
// already: the key of its kept folder, valid while the drive keeps its host folder.
struct DossierEcrit {
    QChar lecteur;
    QString base;
    QString cle;
};

struct Memoire {
    QHash<QString, Garde> dossiers;
    // The next paths of a folder as written check and look up their last name alone.
    QHash<QString, DossierEcrit> ecrits;
    QHash<QString, QString> reels;
    QHash<QString, Liste> listes;
    // One open file of each file system written in place, flushed at the end.
    std::map<dev_t, int> enPlace;
};

std::unique_ptr<Memoire> &memoire() {
    static std::unique_ptr<Memoire> m;
    return m;
}

// A name folded code point by code point, as a comparison without regard to case folds it:
// two names are equal without regard to case when their folded forms are equal.
QString pliee(const QString &nom) {
    QString r;
    r.reserve(nom.size());
    for (qsizetype i = 0; i < nom.size(); ++i) {
        char32_t u = nom.at(i).unicode();
        if (u < 0x80) {
            r.append(QChar(char16_t(u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u)));
            continue;
        }
        if (QChar::isHighSurrogate(u) && i + 1 < nom.size() && nom.at(i + 1).isLowSurrogate())
            u = QChar::surrogateToUcs4(char16_t(u), nom.at(++i).unicode());
        const char32_t f = QChar::toCaseFolded(u);
        if (QChar::requiresSurrogates(f)) {
            r.append(QChar(QChar::highSurrogate(f)));
            r.append(QChar(QChar::lowSurrogate(f)));
        } else {
            r.append(QChar(char16_t(f)));
        }
    }
    return r;
}

bool memeTemps(const struct timespec &a, const struct timespec &b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

namespace {
QString reelDossier(const QString &dossier);
} // namespace

// The host folder `dossier` lies on a cdrom drive as written and once links are followed (a
// link inside the disc may lead elsewhere); the real paths are those the memory keeps.
bool dossierDeDisque(const QString &dossier) {
    for (const lecteurs::Lecteur &l : lecteurs::carte())
        if (l.type == lecteurs::DRIVE_CDROM && sousDossier(dossier, l.racine) &&
            sousDossier(reelDossier(dossier), reelDossier(l.racine)))
            return true;
    return false;
}

// The stat of the host folder `dossier`: through its kept open descriptor (no walk of the
// path, a copy's folder is looked at once per file) while that folder is still linked; else by
// its path, the folder removed since forgotten. False when it is no folder.
bool statDossier(Memoire &m, const QString &dossier, struct stat &st) {
    const auto l = m.listes.find(dossier);
    if (l != m.listes.end() && l->ouvert) {
        if (::fstat(l->ouvert->fd, &st) == 0 && st.st_nlink > 0)
            return true;
        m.listes.erase(l);
    }
    return statHote(dossier, st) && S_ISDIR(st.st_mode);
}

// The entries of the host folder `dossier` (whose stat is `st`) as kept by the memory, read
// again when the folder changed since; nullptr when it cannot be read.
const Liste *listeDe(Memoire &m, const QString &dossier, const struct stat &st) {
    const auto trouvee = m.listes.find(dossier);
    if (trouvee != m.listes.end() && trouvee->appareil == st.st_dev &&
        trouvee->inode == st.st_ino &&
        (memeTemps(trouvee->modif, st.st_mtim) || trouvee->notreChangement)) {
        trouvee->modif = st.st_mtim;
        trouvee->notreChangement = false;
        return &*trouvee;
    }
    DIR *d = ::opendir(natif(dossier).constData());
    if (!d) {
        m.listes.remove(dossier);
        return nullptr;
    }
    Liste l;
    l.appareil = st.st_dev;
    l.inode = st.st_ino;
    l.modif = st.st_mtim;
    l.fige = dossierDeDisque(dossier);
    if (m.listes.size() < DossiersOuvertsMax) {
        // Kept only when it is the folder just looked at (not one put in its place since).
        const int fd = ::open(natif(dossier).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        struct stat so;
        if (fd >= 0 && ::fstat(fd, &so) == 0 && so.st_dev == st.st_dev && so.st_ino == st.st_ino)
            l.ouvert = std::make_shared<const DossierOuvert>(fd);
        else if (fd >= 0)
            ::close(fd);
    }
    while (const dirent *e = ::readdir(d)) {
        const char *n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        const QString nom = depuisNatif(QByteArray(n));
        l.parCle[pliee(nom)].append(nom);
        l.types.insert(nom, e->d_type);
    }
    ::closedir(d);
    for (QStringList &noms : l.parCle)
        if (noms.size() > 1)
            std::sort(noms.begin(), noms.end());
    return &*m.listes.insert(dossier, std::move(l));
}

// The kept entries of the host folder `dossier`, brought up to date (a disc's as they are);
// nullptr when it is no folder or cannot be read.
const Liste *listeActuelle(Memoire &m, const QString &dossier) {
    if (const auto l = m.listes.constFind(dossier); l != m.listes.cend() && l->fige)
        return &*l;
    struct stat st;
    return statDossier(m, dossier, st) ? listeDe(m, dossier, st) : nullptr;
}

// The entries equal to `nom` without regard to case in a kept folder's entries: the exact name
// first, then the others in code-point order.
QStringList entreesDansListe(const Liste &l, const QString &nom) {
    QStringList trouves = l.parCle.value(pliee(nom));
    if (const qsizetype i = trouves.indexOf(nom); i > 0)
        trouves.move(i, 0);
    return trouves;
}

// The entries of `dossier` equal to `nom` without regard to case: the exact name first, then
// the others in code-point order.
QStringList entreesSansCasse(const QString &dossier, const QString &nom) {
    if (Memoire *m = memoire().get()) {
        if (const Liste *l = listeActuelle(*m, dossier))
            return entreesDansListe(*l, nom);
    }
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

// The key of the folder of `noms` below `base` in the memory: base and names but the last, as
// written.
QString cleDossier(const QString &base, const QStringList &noms) {
    QString cle = base;
    for (qsizetype i = 0; i + 1 < noms.size(); ++i)
        cle += QLatin1Char('/') + noms[i];
    return cle;
}

// The host path of `noms` below `base` by the memory alone: its kept folder, when it is a
// direct one still there, and that folder's kept entries (one stat, no other host call). False
// when the memory cannot tell.
bool resoudreDansGarde(Memoire &m, const QString &cle, const QString &dernier, Resolu &r) {
    const auto garde = m.dossiers.constFind(cle);
    if (garde == m.dossiers.cend() || !garde->direct)
        return false;
    const Liste *l = listeActuelle(m, garde->hote);
    if (!l)
        return false;
    const QStringList e = entreesDansListe(*l, dernier);
    const QString nom = e.isEmpty() ? dernier : e.first();
    r.hote = joindreHote(garde->hote, nom);
    r.absent = e.isEmpty();
    if (l->ouvert) {
        r.dossier = l->ouvert;
        r.nom = natif(nom);
        r.appareil = l->appareil;
    }
    const unsigned char type = l->types.value(nom, DT_UNKNOWN);
    r.sansLien = r.absent || (type != DT_UNKNOWN && type != DT_LNK);
    return true;
}

bool resoudreParMemoire(const QString &base, const QStringList &noms, Resolu &r) {
    Memoire *m = memoire().get();
    return m && noms.size() >= 2 && resoudreDansGarde(*m, cleDossier(base, noms), noms.last(), r);
}

// Where the folder of a drive's path ends in it (its last separator), -1 for none.
qsizetype finDossierEcrit(const QString &chemin) {
    const qsizetype i =
        std::max(chemin.lastIndexOf(QLatin1Char('\\')), chemin.lastIndexOf(QLatin1Char('/')));
    return i > 2 ? i : -1;
}

// A path whose folder, as written, the memory matched already: its last name alone checked
// and looked up in that folder's kept entries. False when the memory cannot tell.
bool resoudreParDossierEcrit(const QString &chemin, Resolu &r) {
    Memoire *m = memoire().get();
    const qsizetype i = m ? finDossierEcrit(chemin) : -1;
    if (i < 0)
        return false;
    const auto d = m->ecrits.constFind(chemin.left(i));
    if (d == m->ecrits.cend())
        return false;
    const QString nom = chemin.mid(i + 1);
    if (!nomValide(nom) || lecteurs::racine(d->lecteur) != d->base)
        return false;
    r.lecteur = d->lecteur;
    if (!resoudreDansGarde(*m, d->cle, nom, r))
        return false;
    r.dernier = nom;
    return true;
}

// Keeps the folder of a drive's path resolved by the memory for its next paths.
void retenirDossierEcrit(const QString &chemin, const QString &base, const QStringList &noms,
                         QChar lecteur) {
    Memoire *m = memoire().get();
    const qsizetype i = m ? finDossierEcrit(chemin) : -1;
    if (i >= 0 && !lecteur.isNull() && noms.size() >= 2 && chemin.mid(i + 1) == noms.last())
        m->ecrits.insert(chemin.left(i), {lecteur, base, cleDossier(base, noms)});
}

// Keeps the folder a path that exists as written lies in, for the next paths of that folder.
void garderDossierEcrit(const QString &base, const QStringList &noms, const QString &hote) {
    Memoire *m = memoire().get();
    if (m && noms.size() >= 2) {
        const QString cle = cleDossier(base, noms);
        if (!m->dossiers.contains(cle))
            m->dossiers.insert(cle, {parentHote(hote), true});
    }
}

// The host path of `noms` below `base`, which does not exist as written; through the kept
// folder of the names but the last when there is one.
QString hoteSansCasse(const QString &base, const QStringList &noms) {
    Memoire *m = memoire().get();
    if (!m || noms.size() < 2) {
        int budget = 256;
        return meilleurChemin(base, noms, 0, budget).hote;
    }
    const QString cle = cleDossier(base, noms);
    const auto garde = m->dossiers.constFind(cle);
    if (garde != m->dossiers.cend() && estDossierHote(garde->hote)) {
        const QStringList e = entreesSansCasse(garde->hote, noms.last());
        return joindreHote(garde->hote, e.isEmpty() ? noms.last() : e.first());
    }
    int budget = 256;
    const QString hote = meilleurChemin(base, noms, 0, budget).hote;
    const QString dossier = parentHote(hote);
    if (estDossierHote(dossier)) {
        QString ecrit = base;
        for (qsizetype i = 0; i + 1 < noms.size(); ++i)
            ecrit = joindreHote(ecrit, noms[i]);
        m->dossiers.insert(cle, {dossier, dossier == ecrit || !estDossierHote(ecrit)});
    } else {
        m->dossiers.remove(cle);
    }
    return hote;
}

// The memory's entries of the folder of `hote` follow a change this layer made there: the
// entry made (`type` the kind it has) or removed. The folder's new time is taken as the one
// of the entries kept, so that the change does not make them read again.
void noterEntree(const QString &hote, bool presente, unsigned char type) {
    Resolu r;
    r.hote = hote;
    noterEntree(r, presente, type);
}

void noterEntree(const Resolu &r, bool presente, unsigned char type) {
    Memoire *m = memoire().get();
    if (!m)
        return;
    const QString &hote = r.hote;
    const QString dossier = parentHote(hote);
    const auto l = m->listes.find(dossier);
    if (l == m->listes.end())
        return;
    // The change was made from the kept open folder: the folder is the kept one, and the time
    // it now shows is taken at its next look (listeDe), not by a call here.
    const bool parOuvert = r.dossier && r.dossier == l->ouvert;
    struct stat st;
    if (!parOuvert &&
        (!statHote(dossier, st) || st.st_dev != l->appareil || st.st_ino != l->inode)) {
        m->listes.erase(l);
        return;
    }
    const QString nom = nomHote(hote);
    QStringList &noms = l->parCle[pliee(nom)];
    noms.removeAll(nom);
    l->types.remove(nom);
    if (presente) {
        noms.insert(std::lower_bound(noms.begin(), noms.end(), nom), nom);
        l->types.insert(nom, type);
    } else if (noms.isEmpty()) {
        l->parCle.remove(pliee(nom));
    }
    if (parOuvert) {
        l->notreChangement = true;
    } else {
        l->modif = st.st_mtim;
        l->notreChangement = false;
    }
}

// The names of the fixed root (RacineFixe) from "/", empty when none is set.
QStringList &racineFixe() {
    static QStringList noms;
    return noms;
}

// A path on a cdrom drive, by its letter or its host path.
void lectureSeule(Resolu &r) {
    for (const lecteurs::Lecteur &l : lecteurs::carte())
        if (l.type == lecteurs::DRIVE_CDROM &&
            (l.lettre == r.lecteur || sousDossier(r.hote, l.racine)))
            r.lectureSeule = true;
}

// Splits a system path into its base (drive root, "/", a fixed root or the current folder) and
// its checked names, then matches the names against what exists.
Resolu resoudre(const QString &chemin) {
    if (chemin.isEmpty())
        echec(TypeErreur::NomFichierIncorrect, chemin);
    Resolu r;
    if (resoudreParDossierEcrit(chemin, r)) {
        lectureSeule(r);
        return r;
    }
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
    } else if (const QStringList &fixe = racineFixe();
               base == QLatin1String("/") && !fixe.isEmpty() && noms.size() > fixe.size() &&
               std::equal(fixe.begin(), fixe.end(), noms.begin())) {
        base = QLatin1Char('/') + fixe.join(QLatin1Char('/'));
        noms.remove(0, fixe.size());
    }

    if (resoudreParMemoire(base, noms, r)) {
        // The kept folder is there: so is its drive.
        retenirDossierEcrit(chemin, base, noms, r.lecteur);
    } else {
        if (!r.lecteur.isNull() && !estDossierHote(base))
            echec(TypeErreur::DisqueNonPret, chemin);
        QString hote = base;
        for (const QString &n : noms)
            hote = joindreHote(hote, n);
        // Most paths are written in the case they exist in: one lstat settles them.
        if (entreeExiste(natif(hote)))
            garderDossierEcrit(base, noms, hote);
        else
            hote = hoteSansCasse(base, noms);
        r.hote = hote;
    }
    if (!noms.isEmpty())
        r.dernier = noms.last();
    lectureSeule(r);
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

namespace interne {

DossierOuvert::~DossierOuvert() {
    ::close(fd);
}

} // namespace interne

MemoireDossiers::~MemoireDossiers() {
    if (!premiere_)
        return;
    // The one flush of the files written in place: before the caller says its task is done
    // (the recovery's note is removed after this), its files are on the disk.
    for (const auto &[appareil, fd] : memoire()->enPlace) {
        if (::syncfs(fd) != 0)
            qCWarning(lc) << "syncfs:" << std::strerror(errno);
        ::close(fd);
    }
    memoire().reset();
}

namespace interne {

bool memoireActive() {
    return memoire() != nullptr;
}

void enregistrerEnPlace(int fd, dev_t appareilDossier) {
    // A file lies on its folder's file system: a folder's known device spares the file's stat.
    struct stat st;
    if (!memoire() || (appareilDossier != 0 && memoire()->enPlace.count(appareilDossier)))
        return;
    if (appareilDossier == 0 && ::fstat(fd, &st) != 0)
        return;
    const dev_t appareil = appareilDossier != 0 ? appareilDossier : st.st_dev;
    if (memoire()->enPlace.count(appareil))
        return;
    const int copie = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copie >= 0)
        memoire()->enPlace[appareil] = copie;
}

} // namespace interne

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

// cheminReel of a resolved path: its folder's kept when the entry itself is not a link.
QString reelEntree(const Resolu &r) {
    const QString &hote = r.hote;
    if (!memoire() || hote == QLatin1String("/"))
        return cheminReel(hote);
    struct stat st;
    if (!r.sansLien && ::lstat(natif(hote).constData(), &st) == 0 && S_ISLNK(st.st_mode))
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
            reel = reelEntree(r);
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

} // namespace interne

} // namespace album::fichiers
