// The state of a folder (etatDossier) and the system's watch of folders on local disks, which
// tells the names changed in a folder without reading it again.
#include "platform/fichiers/fichiers.h"
#include "platform/fichiers/fichiers_interne.h"

#include <QHash>
#include <QSet>
#include <cerrno>
#include <ctime>
#include <deque>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace album::fichiers {

using namespace interne;

namespace {

int &margeChangements() {
    static int secondes = 3;
    return secondes;
}

// The names a watch told, the last ones only: `fin` counts every notice since the watch began;
// the names kept are those of notices fin - noms.size() .. fin - 1. A loss (notices dropped, the
// folder gone) moves `fin` past every position given before and keeps nothing.
struct Journal {
    quint64 fin = 0;
    std::deque<QString> noms;
    void perdre() {
        fin += 1;
        noms.clear();
    }
};

// Names kept per watch at most: a folder changed more between two reads is read again.
constexpr std::size_t NomsMax = 4096;

struct Veille {
    int fd = -1;
    bool ouverte = false;
    bool active = true;
    QHash<int, Journal> journaux;
    QHash<quint64, bool> locaux; // by device: a local disk's file system
};

Veille &veille() {
    static Veille v;
    return v;
}

// The file systems whose every change passes through this machine's kernel, which then tells
// it to a watch. A network or user-space one may be changed by others unseen.
bool systemeLocal(const QString &hote, quint64 appareil) {
    Veille &v = veille();
    const auto connu = v.locaux.constFind(appareil);
    if (connu != v.locaux.cend())
        return *connu;
    struct statfs s;
    bool local = false;
    if (::statfs(natif(hote).constData(), &s) == 0) {
        switch (static_cast<unsigned long>(s.f_type)) {
        case 0xEF53UL:     // ext2, ext3, ext4
        case 0x01021994UL: // tmpfs
        case 0x858458F6UL: // ramfs
        case 0x58465342UL: // xfs
        case 0x9123683EUL: // btrfs
        case 0xF2F52010UL: // f2fs
        case 0x4D44UL:     // FAT
        case 0x2011BAB0UL: // exFAT
        case 0x7366746EUL: // ntfs3
            local = true;
            break;
        default:
            break;
        }
    }
    v.locaux.insert(appareil, local);
    return local;
}

// Reads every notice waiting into the journals.
void lireNotices(Veille &v) {
    alignas(struct inotify_event) char tampon[16384];
    for (;;) {
        const ssize_t n = ::read(v.fd, tampon, sizeof tampon);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        for (ssize_t i = 0; i < n;) {
            const auto *e = reinterpret_cast<const struct inotify_event *>(tampon + i);
            i += ssize_t(sizeof(struct inotify_event) + e->len);
            if (e->mask & IN_Q_OVERFLOW) {
                for (Journal &j : v.journaux)
                    j.perdre();
                continue;
            }
            const auto j = v.journaux.find(e->wd);
            if (j == v.journaux.end())
                continue;
            if (e->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT) ||
                e->len == 0) {
                j->perdre();
                continue;
            }
            j->noms.push_back(depuisNatif(QByteArray(e->name)));
            j->fin += 1;
            if (j->noms.size() > NomsMax)
                j->noms.pop_front();
        }
    }
}

// Watches the folder (again: the same folder keeps its watch) and reads the notices waiting.
void surveiller(EtatDossier &e) {
    Veille &v = veille();
    if (!v.active || !systemeLocal(e.hote, e.appareil))
        return;
    if (!v.ouverte) {
        v.ouverte = true;
        v.fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    }
    if (v.fd < 0)
        return;
    const int w = ::inotify_add_watch(v.fd, natif(e.hote).constData(),
                                      IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                          IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
    if (w < 0)
        return; // too many watches, say: the change time alone tells
    lireNotices(v);
    e.veille = w;
    e.position = v.journaux[w].fin;
    e.stable = true;
}

} // namespace

void definirMargeStabilite(int secondes) {
    margeChangements() = secondes;
}

void definirVeille(bool active) {
    veille().active = active;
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
    // seen closer to now than that may hide another one in the same tick. A watched folder
    // needs no such margin: the watch tells every change made after it began.
    struct timespec maintenant;
    ::clock_gettime(CLOCK_REALTIME, &maintenant);
    e.stable = e.changeS + margeChangements() < qint64(maintenant.tv_sec);
    surveiller(e);
    return e;
}

bool nomsChanges(const EtatDossier &avant, const EtatDossier &apres, QStringList &presents,
                 QStringList &otes) {
    presents.clear();
    otes.clear();
    if (!avant.existe || !apres.existe || avant.veille < 0 || avant.veille != apres.veille ||
        avant.hote != apres.hote || avant.appareil != apres.appareil ||
        avant.inode != apres.inode || apres.position < avant.position)
        return false;
    const auto j = veille().journaux.constFind(avant.veille);
    if (j == veille().journaux.cend() || apres.position > j->fin)
        return false;
    const quint64 debut = j->fin - quint64(j->noms.size());
    if (avant.position < debut)
        return false;
    QSet<QString> vus;
    for (quint64 p = avant.position; p < apres.position; ++p) {
        const QString &nom = j->noms[std::size_t(p - debut)];
        if (vus.contains(nom))
            continue;
        vus.insert(nom);
        // As a listing sees it: a link followed, a folder or a dangling link not a file.
        struct stat st;
        const bool fichier = !nom.startsWith(QLatin1Char('.')) &&
                             statHote(joindreHote(avant.hote, nom), st) && !S_ISDIR(st.st_mode);
        (fichier ? presents : otes) << nom;
    }
    return true;
}

} // namespace album::fichiers
