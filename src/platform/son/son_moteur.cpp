// Playback and capture engines over PortAudio (blocking streams fed by a thread of their own),
// and the library's initialisation. The only user of PortAudio, which is opened at the first
// acquisition (son_bibliotheques.cpp).

#include "platform/son/son_moteur.h"
#include "platform/son/son.h"
#include "platform/son/son_bibliotheques.h"

#include <QLoggingCategory>
#include <QMetaObject>

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>

namespace album::son {

namespace {
// Feeds the default output device from a decoder and drains the default input device into memory,
// each engine with a blocking PortAudio stream and a thread of its own. demarrer() takes a hold on
// the library, opens the stream, resets the flags and only then starts the thread on boucle().
// From there the caller and the thread share pause_ and arret_ under mutex_, with cv_ waking the
// thread from its waits. arreter() joins the thread before it closes the stream, then gives the
// hold back. The two availability probes take the same hold for the length of one query.
Q_LOGGING_CATEGORY(lc, "album.platform.son", QtInfoMsg)

std::mutex mutexSysteme;
// Holds taken by engines and probes. A reload waits for 0, because Terminate would close the
// streams still open.
int utilisateurs = 0;
bool initialise = false;
// Cleared only by a successful Initialize, so a request made while an engine runs is kept for a
// later acquisition.
bool aRecharger = false;
// PortAudio's table, set by the first acquisition that found it; every call below comes after
// one, and an engine keeps working whatever the tests then simulate.
std::atomic<const interne::PortAudio *> tablePa = nullptr;

const interne::PortAudio &pa() {
    return *tablePa.load();
}

using Horloge = std::chrono::steady_clock;

double secondesDepuis(Horloge::time_point t0) {
    return std::chrono::duration<double>(Horloge::now() - t0).count();
}

QString texteErreur(PaError e) {
    return QString::fromLocal8Bit(pa().GetErrorText(e));
}

// At 44,100 Hz a buffer lasts about 23 ms (1024 / 44,100); the loops look at the pause and stop
// flags once per buffer.
constexpr unsigned long tramesTampon = 1024;

// ALSA reports every device it cannot open while PortAudio lists them (missing cards, surround
// names of the default configuration); those lines go to the log, not to the user's terminal.
void messageAlsa(const char *fichier, int ligne, const char *fonction, int err, const char *fmt,
                 ...) {
    char texte[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(texte, sizeof texte, fmt, args);
    va_end(args);
    qCDebug(lc) << "ALSA" << fichier << ligne << fonction << err << texte;
}
} // namespace

// Only raises the flag: the work is done by the next acquerir() that finds no holder.
void recharger() {
    std::lock_guard l(mutexSysteme);
    aRecharger = true;
}

namespace interne {

// A true result must be matched by one liberer(); a false one took no hold.
bool Systeme::acquerir(QString *erreur) {
    std::lock_guard l(mutexSysteme);
    QString absence;
    const PortAudio *table = portaudio(&absence);
    if (!table) {
        if (erreur)
            *erreur = absence;
        return false;
    }
    // Stored before anything below goes through pa(), texteErreur() included.
    tablePa = table;
    // PortAudio lists the devices when it initialises, so ending it here and initialising it again
    // is what refreshes the list.
    if (initialise && aRecharger && utilisateurs == 0) {
        pa().Terminate();
        initialise = false;
    }
    if (!initialise) {
        // Installed before Initialize, since listing the devices is what sets off ALSA's messages.
        if (pa().alsaGestionnaireErreurs)
            pa().alsaGestionnaireErreurs(messageAlsa);
        const PaError e = pa().Initialize();
        // After a failure initialise stays false, so the next acquisition tries again.
        if (e != paNoError) {
            if (erreur)
                *erreur = texteErreur(e);
            qCWarning(lc) << "bibliothèque son:" << texteErreur(e);
            return false;
        }
        initialise = true;
        aRecharger = false;
    }
    ++utilisateurs;
    return true;
}

// The library stays initialised at 0 holders, which spares the next engine another listing of the
// devices.
void Systeme::liberer() {
    std::lock_guard l(mutexSysteme);
    if (utilisateurs > 0)
        --utilisateurs;
}

// --- Playback -------------------------------------------------------------------------------

Lecture::Lecture(std::unique_ptr<Source> source, QObject *parent)
    : QObject(parent), source_(std::move(source)) {
    frequence_ = source_ ? source_->frequence() : 0;
}

// The thread uses source_ and trames_, which are destroyed before the base class, so it has to be
// joined here.
Lecture::~Lecture() {
    arreter();
}

bool Lecture::demarrer() {
    if (actif_ || !source_)
        return false;
    if (!Systeme::acquerir(&erreur_))
        return false;
    // From here on each failure goes through arreter(), which gives the hold back once and clears
    // this flag.
    tient_ = true;
    const PaDeviceIndex sortie = pa().GetDefaultOutputDevice();
    const PaDeviceInfo *info = sortie == paNoDevice ? nullptr : pa().GetDeviceInfo(sortie);
    if (!info || info->maxOutputChannels < 1) {
        erreur_ = QStringLiteral("aucune sortie son");
        arreter();
        return false;
    }
    // A 6-channel source on a stereo device gives min(6, 2, 2) = 2; a stereo source on a mono
    // device gives min(2, 2, 1) = 1.
    canauxSortie_ = std::min({source_->canaux(), 2, info->maxOutputChannels});
    PaStreamParameters p{};
    p.device = sortie;
    p.channelCount = canauxSortie_;
    p.sampleFormat = paFloat32;
    p.suggestedLatency = info->defaultHighOutputLatency;
    PaStream *flux = nullptr;
    const PaError e =
        pa().OpenStream(&flux, nullptr, &p, frequence_, tramesTampon, paClipOff, nullptr, nullptr);
    if (e != paNoError) {
        erreur_ = texteErreur(e);
        qCWarning(lc) << "sortie son:" << erreur_;
        arreter();
        return false;
    }
    flux_ = flux;
    // Reset before the thread exists, so no lock is needed. A pause asked for before this point is
    // forgotten.
    arret_ = false;
    pause_ = false;
    trames_ = 0;
    actif_ = true;
    fil_ = std::thread([this] { boucle(); });
    return true;
}

// Sets the flag and returns; the thread stops the device itself when it next looks, and the
// notification cuts short a wait in progress.
void FilSon::pause() {
    std::lock_guard l(mutex_);
    pause_ = true;
    cv_.notify_all();
}

void FilSon::reprendre() {
    std::lock_guard l(mutex_);
    pause_ = false;
    cv_.notify_all();
}

// Must not be called from the engine's own thread, which would then join itself.
void FilSon::arreter() {
    {
        // The lock is released before the join: the thread needs the mutex to see arret_ and leave
        // its loop.
        std::lock_guard l(mutex_);
        arret_ = true;
        cv_.notify_all();
    }
    // Not joinable when the start failed or on a second call, which makes both harmless.
    if (fil_.joinable())
        fil_.join();
    if (flux_) {
        pa().CloseStream(static_cast<PaStream *>(flux_));
        flux_ = nullptr;
    }
    if (tient_) {
        Systeme::liberer();
        tient_ = false;
    }
    actif_ = false;
}

// Waits `secondes` unless a pause or a stop comes first.
void Lecture::attendre(double secondes) {
    // The predicate keeps a spurious wake-up from shortening the wait; a duration of zero or less
    // returns at once.
    std::unique_lock l(mutex_);
    cv_.wait_for(l, std::chrono::duration<double>(secondes), [this] { return arret_ || pause_; });
}

void Lecture::boucle() {
    auto *flux = static_cast<PaStream *>(flux_);
    const int canauxSource = source_->canaux();
    std::vector<float> lu(tramesTampon * canauxSource);
    std::vector<float> sortie(tramesTampon * canauxSortie_);
    bool enMarche = false;
    bool auBout = false;
    qint64 envoye = 0; // frames at the last progression posted
    // At 44,100 Hz this is 4410 frames, so the first progression is posted after the fifth buffer
    // (5120 frames). The minimum of 1 covers very low rates.
    const qint64 periode = std::max<qint64>(1, qint64(frequence_) * periodeMs / 1000);
    Horloge::time_point t0 = Horloge::now();
    for (;;) {
        bool enPause = false;
        {
            std::lock_guard l(mutex_);
            // A stop overrides a pause, so the stream is then aborted at the end instead of first
            // playing what it holds.
            enPause = pause_ && !arret_;
        }
        if (enPause && enMarche) {
            pa().StopStream(flux); // plays what the device holds, then waits
            enMarche = false;
        }
        {
            std::unique_lock l(mutex_);
            // Passes straight through unless paused. Either flag can end the wait, hence the test
            // of arret_ that follows.
            cv_.wait(l, [this] { return arret_ || !pause_; });
            if (arret_)
                break;
        }
        // True on the first pass and after a pause. With 88,200 frames given at 44,100 Hz, t0 is
        // set two seconds back, so the time spent paused does not count as elapsed.
        if (!enMarche) {
            pa().StartStream(flux);
            enMarche = true;
            // Real time restarts from the frames already given.
            t0 = Horloge::now() - std::chrono::duration_cast<Horloge::duration>(
                                      std::chrono::duration<double>(double(trames_) / frequence_));
        }
        // The last buffer may be short, so what follows works with n and not with tramesTampon.
        const qint64 n = source_->lire(lu.data(), tramesTampon);
        if (n <= 0) {
            auBout = true;
            break;
        }
        const float *donnees = lu.data();
        if (canauxSource != canauxSortie_) {
            // Down-mix: even channels to the left (or the only) output, odd ones to the right.
            for (qint64 i = 0; i < n; ++i) {
                // Averaging rather than adding keeps the result in [-1, 1], as the stream is
                // opened without clipping. From six channels to two, the left output is the mean
                // of channels 0, 2 and 4, the right one that of 1, 3 and 5.
                for (int c = 0; c < canauxSortie_; ++c) {
                    float somme = 0;
                    int nb = 0;
                    for (int k = c; k < canauxSource; k += canauxSortie_, ++nb)
                        somme += lu[i * canauxSource + k];
                    sortie[i * canauxSortie_ + c] = nb ? somme / nb : 0.0f;
                }
            }
            donnees = sortie.data();
        }
        pa().WriteStream(flux, donnees, static_cast<unsigned long>(n)); // an underflow only clicks
        trames_ += n;
        if (apresTampon)
            apresTampon(trames_);
        if (trames_ - envoye >= periode) {
            envoye = trames_;
            // Copied, because trames_ may have moved on when the GUI thread runs the queued call.
            const qint64 t = trames_;
            QMetaObject::invokeMethod(
                this, [this, t] { emit progression(t); }, Qt::QueuedConnection);
        }
        attendre(attente(trames_, frequence_, secondesDepuis(t0)));
    }
    if (enMarche) {
        if (auBout)
            pa().StopStream(flux); // lets the device play its last buffers
        else
            pa().AbortStream(flux);
    }
    // Skipped after a stop. Both signals go out in one queued call, so a listener has the final
    // frame count before it learns of the end.
    if (auBout) {
        const qint64 t = trames_;
        QMetaObject::invokeMethod(
            this,
            [this, t] {
                emit progression(t);
                emit terminee();
            },
            Qt::QueuedConnection);
    }
}

// --- Capture --------------------------------------------------------------------------------

Capture::Capture() = default;

// The thread appends to echantillons_, so it is joined before that member is destroyed.
Capture::~Capture() {
    arreter();
}

bool Capture::demarrer() {
    if (actif_)
        return false;
    if (!Systeme::acquerir(&erreur_))
        return false;
    tient_ = true;
    const PaDeviceIndex entree = pa().GetDefaultInputDevice();
    const PaDeviceInfo *info = entree == paNoDevice ? nullptr : pa().GetDeviceInfo(entree);
    if (!info || info->maxInputChannels < 1) {
        erreur_ = QStringLiteral("aucune entrée son");
        arreter();
        return false;
    }
    PaStreamParameters p{};
    p.device = entree;
    p.channelCount = 1;
    p.sampleFormat = paInt16;
    p.suggestedLatency = info->defaultHighInputLatency;
    PaStream *flux = nullptr;
    PaError e = pa().OpenStream(&flux, &p, nullptr, frequenceEnregistrement, tramesTampon,
                                paClipOff, nullptr, nullptr);
    // Started here rather than in the thread, so that a device refusing to start is reported to
    // the caller.
    if (e == paNoError)
        e = pa().StartStream(flux);
    if (e != paNoError) {
        erreur_ = texteErreur(e);
        qCWarning(lc) << "entrée son:" << erreur_;
        // flux_ is not set yet, so arreter() would not close this stream.
        if (flux)
            pa().CloseStream(flux);
        arreter();
        return false;
    }
    flux_ = flux;
    {
        std::lock_guard l(mutex_);
        echantillons_.clear();
        arret_ = false;
        pause_ = false;
    }
    actif_ = true;
    fil_ = std::thread([this] { boucle(); });
    return true;
}

// Copied under the lock, since the thread may be appending at the same moment.
std::vector<int16_t> Capture::echantillons() const {
    std::lock_guard l(mutex_);
    return echantillons_;
}

void Capture::boucle() {
    auto *flux = static_cast<PaStream *>(flux_);
    std::vector<int16_t> tampon(tramesTampon);
    bool enMarche = true;
    qint64 lus = 0;
    Horloge::time_point t0 = Horloge::now();
    for (;;) {
        bool enPause = false;
        {
            std::lock_guard l(mutex_);
            enPause = pause_ && !arret_;
        }
        if (enPause && enMarche) {
            // Nothing has to be played out on an input, so the stream is cut at once.
            pa().AbortStream(flux);
            enMarche = false;
        }
        {
            std::unique_lock l(mutex_);
            cv_.wait(l, [this] { return arret_ || !pause_; });
            if (arret_)
                break;
        }
        if (!enMarche) {
            pa().StartStream(flux);
            enMarche = true;
            // With 44,100 samples read at 22,050 Hz, t0 is set two seconds back, leaving the pause
            // out of the elapsed time.
            t0 = Horloge::now() -
                 std::chrono::duration_cast<Horloge::duration>(
                     std::chrono::duration<double>(double(lus) / frequenceEnregistrement));
        }
        const PaError e = pa().ReadStream(flux, tampon.data(), tramesTampon);
        // An overflow means input was lost before this read, but the buffer is filled all the same
        // and is kept. Another error ends the loop, with the earlier samples still available.
        if (e != paNoError && e != paInputOverflowed) {
            qCWarning(lc) << "lecture de l'entrée son:" << texteErreur(e);
            break;
        }
        lus += tramesTampon;
        double pause = 0;
        {
            std::unique_lock l(mutex_);
            echantillons_.insert(echantillons_.end(), tampon.begin(), tampon.end());
            pause = attente(lus, frequenceEnregistrement, secondesDepuis(t0));
            // The wait releases the mutex while it sleeps, so echantillons(), pause() and
            // arreter() can get in.
            if (pause > 0)
                cv_.wait_for(l, std::chrono::duration<double>(pause),
                             [this] { return arret_ || pause_; });
        }
    }
    if (enMarche)
        pa().AbortStream(flux);
}

} // namespace interne

namespace {
// Simulated lack of devices, consulted by the two probes below and not by the engines.
struct Absence {
    bool sortie = false;
    bool entree = false;
};
Absence &absence() {
    static Absence a;
    return a;
}
} // namespace

void simulerAbsence(bool sansSortie, bool sansEntree) {
    absence() = {sansSortie, sansEntree};
}

// Taking a hold may itself carry out a pending reload. Otherwise the answer reflects the devices
// listed at the last initialisation.
bool sortieDisponible() {
    if (absence().sortie)
        return false;
    if (!interne::Systeme::acquerir(nullptr))
        return false;
    const PaDeviceIndex d = pa().GetDefaultOutputDevice();
    // The index is tested first, so the device information is read only for a real device.
    const bool ok = d != paNoDevice && pa().GetDeviceInfo(d)->maxOutputChannels > 0;
    interne::Systeme::liberer();
    return ok;
}

bool entreeDisponible() {
    if (absence().entree)
        return false;
    if (!interne::Systeme::acquerir(nullptr))
        return false;
    const PaDeviceIndex d = pa().GetDefaultInputDevice();
    const bool ok = d != paNoDevice && pa().GetDeviceInfo(d)->maxInputChannels > 0;
    interne::Systeme::liberer();
    return ok;
}

} // namespace album::son
