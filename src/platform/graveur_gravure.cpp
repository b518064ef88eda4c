// The burning half of the control, over libburn: the burners and their discs, speeds, and the
// burn itself, written by libburn's thread and followed from a GUI-thread timer. Success is
// never taken on libburn's word alone: the bytes handed over are counted and hashed, the
// source files must not have changed meanwhile, and the session is read back through the drive
// and hashed again before OnWriteDone says it went well.
#include "platform/graveur.h"
#include "platform/graveur_interne.h"
#include "platform/lecteurs.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <libburn/libburn.h>

using namespace burn;

namespace album::graveur {

namespace {

// Finds the burners, grabs one at a time and takes a burn from image to checked disc, with its
// state in one Gravure built on first use. Burn() gives libburn a source that hashes what passes;
// suivre() polls from a timer, finirEcriture() checks the write and starts the read-back thread,
// and terminer() queues the result. A device must be selected before a burn, and selecting,
// ejecting or burning is refused while the phase is not Repos. The read-back thread shares the
// Gravure with the GUI thread through atomics and a join.
Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

constexpr int profilStdio = 0xffff;

} // namespace

// --- Pure interpretation ------------------------------------------------------------------

int typeDisque(int profil) {
    switch (profil) {
    case 0:
        return 0;
    case 0x08: // CD-ROM
        return 1;
    case 0x09: // CD-R
        return 2;
    case 0x0a: // CD-RW
        return 3;
    case 0x10: // DVD-ROM
        return 4;
    case 0x11: // DVD-R
    case 0x15: // DVD-R DL
    case 0x16:
        return 5;
    case 0x12: // DVD-RAM
        return 6;
    case 0x13: // DVD-RW
    case 0x14:
        return 7;
    case 0x1a: // DVD+RW
    case 0x2a:
        return 8;
    case 0x1b: // DVD+R
    case 0x2b:
        return 9;
    case 0x40: // BD-ROM, BD-R, BD-RE
    case 0x41:
    case 0x42:
    case 0x43:
        return 10;
    case profilStdio:
        return 11;
    default:
        // Unlisted profiles join DVD-ROM, so an unknown disc does not look like an empty drive.
        return 4;
    }
}

// Burn() leaves no session open on these whatever FinalizeDisc says, and Erasable() accepts them
// even when libburn does not call them erasable.
bool profilReinscriptible(int profil) {
    switch (profil) {
    case 0x12:
    case 0x13:
    case 0x1a:
    case 0x2a:
    case 0x43:
    case profilStdio:
        return true;
    default:
        return false;
    }
}

int etatGraveur(int statutLibburn, bool verification) {
    // Reading back is not one of the drive states below, so the flag has to win over the status.
    if (verification)
        return 9;
    switch (static_cast<burn_drive_status>(statutLibburn)) {
    case BURN_DRIVE_WRITING:
    case BURN_DRIVE_WRITING_LEADIN:
    case BURN_DRIVE_WRITING_PREGAP:
    case BURN_DRIVE_WRITING_SYNC:
        return 1;
    case BURN_DRIVE_ERASING:
    case BURN_DRIVE_FORMATTING:
        return 2;
    case BURN_DRIVE_WRITING_LEADOUT:
    case BURN_DRIVE_CLOSING_TRACK:
    case BURN_DRIVE_CLOSING_SESSION:
        return 4;
    default:
        return 0;
    }
}

int vitesseRetenue(const std::vector<int> &vitesses, int demandee) {
    // WriteSpeed() arrives here with an empty list when the drive gives no usable speeds; the
    // request is then echoed back.
    if (vitesses.empty())
        return demandee;
    int retenue = 0;
    for (int v : vitesses)
        if (v <= demandee)
            retenue = std::max(retenue, v);
    // Zero means that no speed was at or below the request: asking for 0 among 5540, 11080 and
    // 22160 gives 5540.
    return retenue > 0 ? retenue : *std::min_element(vitesses.begin(), vitesses.end());
}

const std::vector<int> &vitessesPseudo() {
    // Keep this ascending: MaxWriteSpeed() takes the last entry as the fastest.
    static const std::vector<int> v{4 * 1385, 8 * 1385, 16 * 1385};
    return v;
}

QString nomGraveur(const QString &device, QChar lettre, const QString &vendeur,
                   const QString &produit, const QString &revision) {
    QString d = device;
    // A comma in the device path would be read as the one that separates it from the letter.
    d.replace(u',', u'_');
    const QString l = lettre.isNull() ? QStringLiteral("-") : QString(lettre.toUpper());
    return QStringLiteral("%1,%2: %3 %4 %5")
        .arg(d, l, vendeur.trimmed(), produit.trimmed(), revision.trimmed());
}

QStringList adressesPseudo(const QString &valeur) {
    QStringList r;
    for (QString a : valeur.split(QRegularExpression(QStringLiteral("[;\n]")))) {
        a = a.trimmed();
        // Blank pieces and other kinds of address are skipped: "stdio:/tmp/a; ;x" yields one
        // entry.
        if (a.startsWith(QLatin1String("stdio:")) && a.size() > 6)
            r << a;
    }
    return r;
}

// --- The session ---------------------------------------------------------------------------

namespace {

void initialiserBurn() {
    // libburn is initialised once per process, however many Graveur objects list drives, and
    // before the first scan.
    static std::once_flag fait;
    std::call_once(fait, [] {
        if (!burn_initialize())
            qCWarning(lc) << "libburn ne démarre pas";
        // Messages go to the log through the answers read here, not to the terminal.
        burn_msgs_set_severities(const_cast<char *>("NEVER"), const_cast<char *>("NOTE"),
                                 const_cast<char *>("graveur: "));
    });
}

// Bytes handed to libburn, hashed as they pass: what the read-back is compared with.
struct Empreinte {
    burn_source *interne = nullptr;
    QCryptographicHash md5{QCryptographicHash::Md5};
    // Advanced by the read callback during the write; finirEcriture() reads it once the drive is
    // idle again.
    qint64 octets = 0;
};

int lireEmpreinte(burn_source *s, unsigned char *tampon, int taille) {
    auto *e = static_cast<Empreinte *>(s->data);
    burn_source *i = e->interne;
    // A burn_source offers read or, when that is null, read_xt; the wrapper must accept an image
    // source of either kind.
    const int n = i->read ? i->read(i, tampon, taille) : i->read_xt(i, tampon, taille);
    // End of data (0) and errors (negative) go back to libburn unchanged and touch neither hash
    // nor count.
    if (n > 0) {
        e->md5.addData(QByteArrayView(reinterpret_cast<const char *>(tampon), n));
        e->octets += n;
    }
    return n;
}

off_t tailleEmpreinte(burn_source *s) {
    auto *e = static_cast<Empreinte *>(s->data);
    return e->interne->get_size(e->interne);
}

int fixerTailleEmpreinte(burn_source *s, off_t taille) {
    auto *e = static_cast<Empreinte *>(s->data);
    return e->interne->set_size(e->interne, taille);
}

// Runs from burn_source_free() when the last reference goes. The inner source is freed first
// because its pointer lives in the Empreinte; libburn then frees the outer struct itself.
void libererEmpreinte(burn_source *s) {
    auto *e = static_cast<Empreinte *>(s->data);
    burn_source_free(e->interne);
    delete e;
}

// Where a file was when the burn started: a change means the disc may hold a mix.
struct Tampon {
    QString chemin;
    qint64 taille;
    QDateTime modifie;
};

// Walks the image tree depth first and notes the files, not the folders. A missing file gets an
// invalid date, which inchanges() uses to skip it.
void relever(const NoeudImage &n, std::vector<Tampon> &r) {
    for (const auto &e : n.enfants) {
        if (e->dossier) {
            relever(*e, r);
        } else {
            const QFileInfo f(e->source);
            r.push_back({e->source, f.size(), f.lastModified()});
        }
    }
}

bool inchanges(const std::vector<Tampon> &t) {
    for (const auto &f : t) {
        const QFileInfo i(f.chemin);
        // A file gone before the burn was left off by the layout; one that went since, or
        // changed, makes the disc untrustworthy.
        if (!f.modifie.isValid())
            continue;
        // Size and time are both compared, so an edit that keeps the length is still caught by its
        // date.
        if (!i.exists() || i.size() != f.taille || i.lastModified() != f.modifie) {
            qCWarning(lc) << "fichier modifié pendant la gravure:" << f.chemin;
            return false;
        }
    }
    return true;
}

enum class Phase { Repos, Ecriture, Verification, Effacement };

} // namespace

struct Graveur::Gravure {
    // Parallel to noms: lister() appends to both together, and a DeviceId indexes either.
    QStringList adresses;
    QStringList noms;
    bool listes = false;

    // Record from the grab that owns the drive entry lecteur points to, so the drive must be
    // released before this is freed.
    burn_drive_info *infos = nullptr;
    burn_drive *lecteur = nullptr;
    int courant = -1;
    int vitesse = 0; // KB/s last asked

    Phase phase = Phase::Repos;
    QTimer minuterie;
    burn_disc *disque = nullptr;
    burn_source *source = nullptr;
    Empreinte *empreinte = nullptr; // owned by source
    std::vector<Tampon> tampons;
    qint64 blocsImage = 0;
    std::atomic<qint64> ecrits{0};
    std::atomic<qint64> verifies{0};
    std::thread relecture;
    std::atomic<bool> relectureFinie{false};
    // Needs no atomic: the thread sets it before relectureFinie, and suivre() reads it after the
    // join.
    bool relectureBonne = false;

    bool pseudo() const { return courant >= 0 && adresses.value(courant).startsWith("stdio:"); }

    // Clearing the pointers lets this be called again, or with nothing grabbed. Afterwards no
    // device is selected.
    void relacher(bool ejecter) {
        if (lecteur)
            burn_drive_release(lecteur, ejecter ? 1 : 0);
        if (infos)
            burn_drive_info_free(infos);
        lecteur = nullptr;
        infos = nullptr;
        courant = -1;
    }

    // The track holds its own reference on the source, dropped with the disc; freeing this
    // struct's reference then deletes the Empreinte. Anything wanted from it must be copied
    // beforehand.
    void libererEcriture() {
        if (disque)
            burn_disc_free(disque);
        disque = nullptr;
        if (source)
            burn_source_free(source);
        source = nullptr;
        empreinte = nullptr;
    }

    int profil() const {
        int p = 0;
        char nom[80];
        // A failed query becomes profile 0, which typeDisque() turns into 0.
        if (lecteur && burn_disc_get_profile(lecteur, &p, nom) <= 0)
            p = 0;
        return p;
    }

    void lister();
    void relire(qint64 blocs, QByteArray attendu);
};

namespace {

// The drive-map letter whose folder is where the device is mounted; null when none.
QChar lettreMontage(const QString &device) {
    QFile montages(QStringLiteral("/proc/self/mounts"));
    if (!montages.open(QIODevice::ReadOnly))
        return {};
    // Links are resolved on both sides, so a device listed as a link such as /dev/cdrom matches a
    // mount of /dev/sr0.
    const QString reel = QFileInfo(device).canonicalFilePath();
    for (const QByteArray &ligne : montages.readAll().split('\n')) {
        const QList<QByteArray> c = ligne.split(' ');
        if (c.size() < 2 || QFileInfo(QString::fromLocal8Bit(c[0])).canonicalFilePath() != reel)
            continue;
        // The mounts table escapes a space in a path as \040, as spaces separate its fields.
        const QString point = QString::fromLocal8Bit(c[1]).replace(QLatin1String("\\040"), " ");
        for (QChar l : lecteurs::lettres())
            if (QFileInfo(lecteurs::racine(l)).canonicalFilePath() == point)
                return l;
    }
    return {};
}

} // namespace

void Graveur::Gravure::lister() {
    // Set before the scan, so a scan that fails or finds nothing is not repeated on the next
    // DeviceCount().
    listes = true;
    initialiserBurn();
    burn_drive_info *trouves = nullptr;
    unsigned int n = 0;
    // The scan runs on a worker of libburn's, asked until it answers.
    int r;
    while ((r = burn_drive_scan(&trouves, &n)) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (r > 0) {
        for (unsigned int i = 0; i < n; ++i) {
            char adr[BURN_DRIVE_ADR_LEN] = {};
            if (burn_drive_get_adr(&trouves[i], adr) <= 0)
                continue;
            const QString a = QString::fromLocal8Bit(adr);
            adresses << a;
            noms << nomGraveur(a, lettreMontage(a), QString::fromLatin1(trouves[i].vendor),
                               QString::fromLatin1(trouves[i].product),
                               QString::fromLatin1(trouves[i].revision));
        }
        // Addresses and names are enough from here on; SelectDevice() grabs by address and gets a
        // record of its own.
        burn_drive_info_free(trouves);
    }
    // Pseudo-drives follow the real ones: with one real burner and two addresses in the variable,
    // the ids are 0, then 1 and 2.
    for (const QString &a : adressesPseudo(qEnvironmentVariable("ALBUMKIT_GRAVEURS"))) {
        adresses << a;
        noms << nomGraveur(a, QChar(), QStringLiteral("YOYODYNE"), QStringLiteral("WARP DRIVE"),
                           QStringLiteral("FX01"));
    }
}

Graveur::Graveur() = default;

Graveur::~Graveur() {
    if (!gravure_)
        return;
    Gravure &g = *gravure_;
    // libburn's thread may still be reading the source, so it is cancelled and waited for before
    // libererEcriture() frees that source. A read-back is not a libburn operation and is joined
    // below instead.
    if (g.lecteur && g.phase != Phase::Repos && g.phase != Phase::Verification) {
        burn_drive_cancel(g.lecteur);
        while (burn_drive_get_status(g.lecteur, nullptr) != BURN_DRIVE_IDLE)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The thread uses this Gravure and its drive, so it must end before either goes. It has no
    // stop flag: the join lasts until the read-back is done.
    if (g.relecture.joinable())
        g.relecture.join();
    g.libererEcriture();
    g.relacher(false);
}

// Building on first use lets occupe() and the const getters take a null gravure_ as an idle
// control. The timer fires ten times a second while it runs.
Graveur::Gravure &Graveur::gravure() {
    if (!gravure_) {
        gravure_ = std::make_unique<Gravure>();
        gravure_->minuterie.setInterval(100);
        connect(&gravure_->minuterie, &QTimer::timeout, this, &Graveur::suivre);
    }
    return *gravure_;
}

int Graveur::DeviceCount() {
    Gravure &g = gravure();
    if (!g.listes)
        g.lister();
    return int(g.adresses.size());
}

QString Graveur::DeviceName(int DeviceId) {
    // Called for its side effect, the first listing. An id out of range then gives an empty name.
    DeviceCount();
    return gravure().noms.value(DeviceId);
}

bool Graveur::SelectDevice(int DeviceId) {
    Gravure &g = gravure();
    if (DeviceId < 0 || DeviceId >= DeviceCount() || occupe())
        return false;
    if (g.courant == DeviceId && g.lecteur)
        return true;
    // The old drive is let go before the new one is tried, so a failed grab leaves no device
    // selected.
    g.relacher(false);
    const QByteArray adr = g.adresses[DeviceId].toLocal8Bit();
    if (burn_drive_scan_and_grab(&g.infos, const_cast<char *>(adr.constData()), 1) <= 0) {
        qCWarning(lc) << "graveur" << g.adresses[DeviceId] << "inaccessible";
        g.infos = nullptr;
        return false;
    }
    g.lecteur = g.infos[0].drive;
    g.courant = DeviceId;
    // A speed belongs to the drive it was asked for; SetDeviceSpeed() must come after the
    // selection to count.
    g.vitesse = 0;
    return true;
}

// Says whether a disc is present and readable by status, not whether it can be written: a full
// disc is ready too. During an operation the answer is false.
bool Graveur::TestUnitReady() {
    Gravure &g = gravure();
    if (!g.lecteur || occupe())
        return false;
    const burn_disc_status s = burn_disc_get_status(g.lecteur);
    return s != BURN_DISC_EMPTY && s != BURN_DISC_UNREADY && s != BURN_DISC_UNGRABBED;
}

int Graveur::DiscIs() {
    Gravure &g = gravure();
    if (!g.lecteur || burn_disc_get_status(g.lecteur) == BURN_DISC_EMPTY)
        return 0;
    return typeDisque(g.profil());
}

int Graveur::MaxWriteSpeed() {
    Gravure &g = gravure();
    if (!g.lecteur)
        return 0;
    if (g.pseudo())
        return vitessesPseudo().back();
    return burn_drive_get_write_speed(g.lecteur);
}

void Graveur::SetDeviceSpeed(int ReadSpeed, int WriteSpeed) {
    Gravure &g = gravure();
    // Remembered even when the drive is not told, since WriteSpeed() settles on it and Burn()
    // applies it again.
    g.vitesse = WriteSpeed;
    if (g.lecteur && !g.pseudo())
        burn_drive_set_speed(g.lecteur, ReadSpeed, WriteSpeed);
}

int Graveur::WriteSpeed() {
    Gravure &g = gravure();
    if (!g.lecteur)
        return 0;
    if (g.pseudo())
        return vitesseRetenue(vitessesPseudo(), g.vitesse);
    std::vector<int> liste;
    burn_speed_descriptor *l = nullptr;
    if (burn_drive_get_speedlist(g.lecteur, &l) > 0) {
        const int profil = g.profil();
        // Entries tied to another disc type are dropped; those that name no profile (0 or below)
        // are kept.
        for (burn_speed_descriptor *d = l; d; d = d->next)
            if (d->write_speed > 0 && (d->profile_loaded <= 0 || d->profile_loaded == profil))
                liste.push_back(d->write_speed);
        burn_drive_free_speedlist(&l);
    }
    return vitesseRetenue(liste, g.vitesse);
}

bool Graveur::Erasable() {
    Gravure &g = gravure();
    if (!g.lecteur)
        return false;
    // Either test is enough: libburn's covers discs that can be blanked, the profile covers those
    // overwritten in place.
    return burn_disc_erasable(g.lecteur) || profilReinscriptible(g.profil());
}

qint64 Graveur::FreeBlocksOnDisc() {
    Gravure &g = gravure();
    if (!g.lecteur)
        return 0;
    // Bytes to whole blocks; a remainder smaller than a block is dropped.
    return qint64(burn_disc_available_space(g.lecteur, nullptr)) / octetsBloc;
}

bool Graveur::EjectMedium() {
    Gravure &g = gravure();
    if (!g.lecteur || occupe())
        return false;
    // A pseudo-drive has no tray and is just released. Either way the device must be selected
    // again before further use.
    g.relacher(!g.pseudo());
    return true;
}

bool Graveur::occupe() const {
    return gravure_ && gravure_->phase != Phase::Repos;
}

int Graveur::State() const {
    if (!gravure_)
        return 0;
    const Gravure &g = *gravure_;
    if (g.phase == Phase::Verification)
        return 9;
    if (g.phase == Phase::Repos || !g.lecteur)
        return 0;
    return etatGraveur(burn_drive_get_status(g.lecteur, nullptr), false);
}

qint64 Graveur::BlocksWritten() const {
    if (!gravure_)
        return 0;
    const Gravure &g = *gravure_;
    if (g.phase == Phase::Ecriture && g.lecteur) {
        burn_progress p{};
        // The larger value is returned so progress does not run backwards: with 500 stored and the
        // drive at sector 0, the answer stays 500.
        if (burn_drive_get_status(g.lecteur, &p) != BURN_DRIVE_IDLE)
            return std::max<qint64>(g.ecrits, p.sector);
    }
    return g.ecrits;
}

qint64 Graveur::VerifyProgress() const {
    return gravure_ ? gravure_->verifies.load() : 0;
}

// Ends an operation: the event comes queued, after the caller's own handling is over.
void Graveur::terminer(bool ecriture, bool echec) {
    Gravure &g = gravure();
    g.minuterie.stop();
    // Back to Repos before the event is delivered, so its handler can start another burn.
    g.phase = Phase::Repos;
    // Copied now because an eject or a new selection may change courant before the queued call
    // runs.
    const int id = g.courant;
    QMetaObject::invokeMethod(
        this,
        [this, ecriture, id, echec] {
            if (ecriture)
                emit OnWriteDone(id, echec);
            else
                emit OnEraseDone(id, echec);
        },
        Qt::QueuedConnection);
}

// Returns whether the write started. Failures past the busy test also queue OnWriteDone with the
// failure flag; a call during an operation returns false with no event.
bool Graveur::Burn() {
    Gravure &g = gravure();
    if (occupe())
        return false;
    if (!TestUnitReady()) {
        qCWarning(lc) << "gravure impossible: pas de disque prêt";
        terminer(true, true);
        return false;
    }
    try {
        // Files are noted before the image is laid out, so a change during the layout is caught as
        // well.
        g.tampons.clear();
        relever(racine_, g.tampons);
        auto *image =
            static_cast<burn_source *>(interne::sourceImage(racine_, VolumeId, JolietFS));
        // The size fixed here is what finirEcriture() later holds the byte count against.
        g.blocsImage = blocsImage(qint64(image->get_size(image)));
        blocs_ = g.blocsImage;
        auto *e = new Empreinte;
        e->interne = image;
        g.empreinte = e;
        // burn_source_free() releases this struct with free(), hence calloc and not new; the
        // zeroing also leaves the callbacks not set below null.
        g.source = static_cast<burn_source *>(std::calloc(1, sizeof(burn_source)));
        // This reference is the Gravure's own; burn_track_set_source() adds the track's.
        g.source->refcount = 1;
        g.source->read = lireEmpreinte;
        g.source->get_size = tailleEmpreinte;
        g.source->set_size = fixerTailleEmpreinte;
        g.source->free_data = libererEmpreinte;
        g.source->data = e;
    } catch (const Erreur &e) {
        qCWarning(lc) << "image non préparée:" << e.description();
        g.libererEcriture();
        terminer(true, true);
        return false;
    }

    g.disque = burn_disc_create();
    burn_session *session = burn_session_create();
    burn_disc_add_session(g.disque, session, BURN_POS_END);
    burn_track *piste = burn_track_create();
    // No offset and no tail; the 1 asks libburn to fill an incomplete last sector with zeros.
    burn_track_define_data(piste, 0, 0, 1, BURN_MODE1);
    burn_track_set_source(piste, g.source);
    burn_session_add_track(session, piste, BURN_POS_END);
    // The session keeps the track and the disc keeps the session, so after these two calls freeing
    // the disc releases the whole chain.
    burn_track_free(piste);
    burn_session_free(session);

    burn_write_opts *options = burn_write_opts_new(g.lecteur);
    burn_write_opts_set_perform_opc(options, 0);
    burn_write_opts_set_underrun_proof(options, BurnProof ? 1 : 0);
    // Overwritable media and files have no sessions to leave open.
    burn_write_opts_set_multi(options, FinalizeDisc || profilReinscriptible(g.profil()) ? 0 : 1);
    char raisons[BURN_REASONS_LEN] = {};
    // Picks a write type that suits both medium and layout. Nothing has been written yet, so a
    // refusal here leaves the disc as it was.
    if (burn_write_opts_auto_write_type(options, g.disque, raisons, 0) == BURN_WRITE_NONE) {
        qCWarning(lc) << "gravure impossible:" << raisons;
        burn_write_opts_free(options);
        g.libererEcriture();
        terminer(true, true);
        return false;
    }
    if (g.vitesse > 0 && !g.pseudo())
        burn_drive_set_speed(g.lecteur, 0, g.vitesse);
    // Both counters are cleared before the phase changes, or the getters would show the last
    // burn's figures.
    g.ecrits = 0;
    g.verifies = 0;
    g.phase = Phase::Ecriture;
    // Returns at once while libburn's thread writes. That thread holds its own reference on the
    // options, so they can be freed right after.
    burn_disc_write(options, g.disque);
    burn_write_opts_free(options);
    g.minuterie.start();
    return true;
}

// Follows the running operation from the GUI thread.
void Graveur::suivre() {
    Gravure &g = gravure();
    if (g.phase == Phase::Ecriture) {
        burn_progress p{};
        const burn_drive_status s = burn_drive_get_status(g.lecteur, &p);
        // The write thread is still starting: there is no progress to read yet, and this must not
        // pass for the end.
        if (s == BURN_DRIVE_SPAWNING)
            return;
        if (s != BURN_DRIVE_IDLE) {
            g.ecrits = std::max<qint64>(g.ecrits, p.sector);
            return;
        }
        // Idle tells that the write is over, not that it succeeded; finirEcriture() decides that.
        finirEcriture();
    } else if (g.phase == Phase::Verification && g.relectureFinie) {
        // The join comes before relectureBonne is read, and leaves the thread object free for the
        // next burn.
        g.relecture.join();
        terminer(true, !g.relectureBonne);
    }
}

void Graveur::finirEcriture() {
    Gravure &g = gravure();
    const bool bien = burn_drive_wrote_well(g.lecteur);
    // Count and hash are taken out before libererEcriture(), which deletes the Empreinte they live
    // in.
    const qint64 octets = g.empreinte->octets;
    const QByteArray md5 = g.empreinte->md5.result();
    // An image of 1000 blocks must have handed over exactly 1000 * octetsBloc bytes; a source that
    // stopped early fails here even if libburn is content.
    const bool complet = octets == g.blocsImage * octetsBloc;
    const bool stables = inchanges(g.tampons);
    // The exact count of blocks handed over replaces the drive's sector figure.
    g.ecrits = octets / octetsBloc;
    g.libererEcriture();
    if (!bien || !complet || !stables) {
        qCWarning(lc) << "gravure manquée: libburn" << bien << "octets" << octets << "sur"
                      << g.blocsImage * octetsBloc << "sources stables" << stables;
        terminer(true, true);
        return;
    }
    g.phase = Phase::Verification;
    // Cleared before the thread starts, as a true left by an earlier burn would make suivre() join
    // at once and block the GUI thread.
    g.relectureFinie = false;
    // The timer keeps running, so suivre() picks up the end of the read-back. The hash is copied
    // into the thread, while g is shared by reference.
    g.relecture = std::thread([&g, md5] { g.relire(g.blocsImage, md5); });
}

// Reads the session back and hashes it (on its own thread). A drive that cannot read at all
// (a write-only pseudo-drive) leaves the write's result standing.
void Graveur::Gravure::relire(qint64 blocs, QByteArray attendu) {
    constexpr qint64 parLecture = 32;
    // Role 5: a file libburn may write but not read.
    if (burn_drive_get_drive_role(lecteur) == 5) {
        qCInfo(lc) << "relecture impossible: le résultat de l'écriture reste";
        verifies = blocs;
        relectureBonne = true;
        relectureFinie = true;
        return;
    }
    QCryptographicHash md5(QCryptographicHash::Md5);
    QByteArray tampon(int(parLecture * octetsBloc), '\0');
    bool bon = true;
    for (qint64 b = 0; b < blocs; b += parLecture) {
        // The last read is shortened to what remains: 70 blocks are read as 32, 32 and 6.
        const qint64 n = std::min(parLecture, blocs - b);
        off_t lus = 0;
        const int r = burn_read_data(lecteur, off_t(b * octetsBloc), tampon.data(),
                                     off_t(n * octetsBloc), &lus, 2);
        // A short read counts as a failure even when libburn reports success, since the hash would
        // cover stale bytes.
        if (r <= 0 || lus != n * octetsBloc) {
            bon = false;
            break;
        }
        // The hook runs on this thread, before hashing, so a block it alters makes the comparison
        // fail.
        for (qint64 i = 0; i < n; ++i) {
            if (crochetRelecture)
                crochetRelecture(b + i, tampon.data() + i * octetsBloc);
        }
        md5.addData(QByteArrayView(tampon.constData(), qsizetype(n * octetsBloc)));
        verifies = b + n;
    }
    // After a break the hash covers part of the image, so bon is tested first.
    relectureBonne = bon && md5.result() == attendu;
    if (!relectureBonne)
        qCWarning(lc) << "la relecture du disque diffère de ce qui a été écrit";
    // Stored last: once suivre() sees it, the result is already in place and the join is short.
    relectureFinie = true;
}

} // namespace album::graveur
