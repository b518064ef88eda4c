#pragma once
// Internals of the sound layer shared by son_onde, son_mp3 and son.cpp: decoders of sound
// files (sources), and the playback and capture engines over PortAudio. Not for other folders.
//
// The engines are driven from the GUI thread; each runs one thread that feeds or drains the
// device and posts what happened back to the GUI thread (queued calls on the engine object,
// dropped when the engine is gone).

#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace album::son::interne {

// A decoder giving interleaved float samples in [-1, 1].
class Source {
public:
    virtual ~Source() = default;
    virtual int canaux() const = 0;
    virtual int frequence() const = 0;
    // Frames decoded into `tampon` (room for `trames` frames); 0 at the end or on a failure.
    virtual qint64 lire(float *tampon, qint64 trames) = 0;
    // Total frames as far as known before decoding everything (-1 when unknown).
    virtual qint64 longueur() const = 0;
    // Back to the first frame; false when the file cannot be read again.
    virtual bool rembobiner() = 0;
};

// Opens a WAV (any file libsndfile reads) or an MP3 at a host path; nullptr with the reason
// in `erreur` when the file is missing or cannot be decoded.
std::unique_ptr<Source> ouvrirFichierSon(const QString &hote, QString *erreur);
std::unique_ptr<Source> ouvrirMp3(const QString &hote, QString *erreur);

// The sound library, initialised on first use and kept while any engine holds it; reloaded
// after son::recharger() once nobody holds it. GUI thread only.
class Systeme {
public:
    static bool acquerir(QString *erreur);
    static void liberer();
};

// What a playback and a recording share: the stream, its feeding thread, and the pause and
// stop flags the thread waits on.
class FilSon {
public:
    void pause();
    void reprendre();
    // Stops at once (what the device holds is dropped) and joins the thread. Idempotent.
    void arreter();
    bool active() const { return actif_; }
    const QString &erreur() const { return erreur_; }

protected:
    FilSon() = default;
    ~FilSon() = default;

    void *flux_ = nullptr; // PaStream
    bool actif_ = false;
    bool tient_ = false; // holds the Systeme
    QString erreur_;
    std::thread fil_;
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    bool pause_ = false;
    bool arret_ = false;
};

// One playback: opens an output stream at the source's rate and channels (mono and stereo;
// more channels are mixed down to stereo), feeds it on its thread.
class Lecture : public QObject, public FilSon {
    Q_OBJECT
public:
    explicit Lecture(std::unique_ptr<Source> source, QObject *parent = nullptr);
    ~Lecture() override;

    // Opens the device and starts feeding; false (reason in erreur()) when no device opens.
    bool demarrer();

    bool enPause() const { return pause_; }
    // Frames given to the device so far.
    qint64 trames() const { return trames_.load(); }
    int frequence() const { return frequence_; }
    Source *source() const { return source_.get(); }

    // Test and benchmark hook: called on the feeding thread after each buffer is given to
    // the device (frames so far). Set before demarrer().
    std::function<void(qint64)> apresTampon;

signals:
    // GUI thread: frames given to the device so far, at most every `periodeMs` of sound.
    void progression(qint64 trames);
    // GUI thread: the last frame was played (not sent after arreter()).
    void terminee();

public:
    static constexpr int periodeMs = 100;

private:
    void boucle();
    void attendre(double secondes);

    std::unique_ptr<Source> source_;
    int canauxSortie_ = 0;
    int frequence_ = 0;
    std::atomic<qint64> trames_{0};
};

// One recording from the default input: 16-bit mono at 22,050 Hz into memory.
// arreter() keeps the samples.
class Capture : public FilSon {
public:
    Capture();
    ~Capture();
    bool demarrer();
    // Samples recorded so far (copy, thread-safe).
    std::vector<int16_t> echantillons() const;

private:
    void boucle();

    std::vector<int16_t> echantillons_;
};

// Writes samples as RIFF PCM 16-bit mono at `frequence` to a host path, through a temporary
// file beside it and a rename. False with the reason on a failure (the target untouched).
bool ecrireWav(const QString &hote, const std::vector<int16_t> &echantillons, int frequence,
               QString *erreur);

} // namespace album::son::interne
