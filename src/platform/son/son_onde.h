#pragma once
// The wave device of the multimedia control ("Waveaudio"), driven as the windows drive it:
//
//     m.setNotify(false); m.setWait(true); m.setShareable(false);
//     m.Command("Close");
//     m.setDeviceType("Waveaudio"); m.setFileName("D:\\album\\audio\\classeur\\photo.wav");
//     m.Command("Open"); m.Command("Play");      // ... Done(1) when the sound has ended
//
// Commands (`Command(text)` or the methods of the same names), each harmless on a device that
// is not open (nothing happens, `Error()` tells why):
// - Open: the device type must be "Waveaudio" (any case). An existing file must be one that
//   libsndfile reads (WAV of 8 to 32 bits, float, mu-law, A-law, ADPCM, any rate; other
//   formats it reads too); a missing file opens the device empty, ready to record. Opening an
//   open device closes it first.
// - Play: plays the file from its start, or resumes after Pause. Runs in the background; the
//   completion notice `Done` comes on the GUI thread through the event loop.
// - Pause: pauses the playback or the recording. Stop: stops them (a playback restarts from
//   the start; the samples recorded so far stay).
// - Record: records from the default input into memory, 16-bit mono 22,050 Hz, replacing what
//   was recorded before; nothing is written until Save. Without an input nothing is recorded.
// - Save: ends a recording and writes it to the current FileName as RIFF PCM 16-bit mono
//   22,050 Hz (through a temporary file and a rename). Nothing recorded: nothing written.
// - Close: stops everything, forgets what was not saved, releases the sound card.
//
// Completion notice `Done(code)` for every Play: mciSuccessful (1) when the sound played to
// its end, mciAborted (4) when Stop or Close came first, mciSuperseded (2) when Open or Record
// replaced it, mciFailure (8) when nothing could be played (device not open, no sound card,
// unreadable file). Exactly one notice per Play that started or failed; a notice whose
// playback was replaced before it reached the GUI thread is not delivered as a success.
//
// The settings Notify, Wait and Shareable are kept for the windows that give them; every
// command completes at once and the notice above is always given.

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace album::son {

namespace interne {
class Lecture;
class Capture;
} // namespace interne

class WaveAudio : public QObject {
    Q_OBJECT

public:
    // Mode values of the multimedia control.
    enum : int {
        mciModeNotOpen = 524,
        mciModeStop = 525,
        mciModePlay = 526,
        mciModeRecord = 527,
        mciModePause = 529,
    };

    explicit WaveAudio(QObject *parent = nullptr);
    ~WaveAudio() override;

    QString DeviceType() const { return deviceType_; }
    void setDeviceType(const QString &t) { deviceType_ = t; }
    // System path of the .wav file (drive path, host path or relative).
    QString FileName() const { return fileName_; }
    void setFileName(const QString &f) { fileName_ = f; }
    bool Notify() const { return notify_; }
    void setNotify(bool v) { notify_ = v; }
    bool Wait() const { return wait_; }
    void setWait(bool v) { wait_ = v; }
    bool Shareable() const { return shareable_; }
    void setShareable(bool v) { shareable_ = v; }

    // "Open", "Play", "Pause", "Stop", "Record", "Save", "Close" (any case); another text
    // only sets Error().
    void Command(const QString &commande);
    void Open();
    void Play();
    void Pause();
    void Stop();
    void Record();
    void Save();
    void Close();

    int Mode() const;
    // 0 after a command that did what it was asked, else a non-zero number and a French text.
    int Error() const { return erreur_; }
    QString ErrorMessage() const { return message_; }
    // Length of the open file and position of the playback, in milliseconds.
    qint64 Length() const;
    qint64 Position() const;
    // Milliseconds recorded and not yet saved.
    qint64 LongueurEnregistree() const;

signals:
    void Done(int NotifyCode);

private:
    void echec(int numero, const QString &message);
    void reussite();
    // Ends the current playback (its notice `code` posted) and the recording.
    void finirLecture(int code);
    void finirCapture();
    void noter(int code);

    QString deviceType_;
    QString fileName_;
    bool notify_ = false;
    bool wait_ = true;
    bool shareable_ = false;

    bool ouvert_ = false;
    QString hote_; // host path of the file opened
    bool existe_ = false;
    qint64 longueurMs_ = 0;
    std::unique_ptr<interne::Lecture> lecture_;
    std::unique_ptr<interne::Capture> capture_;
    std::vector<int16_t> enregistre_;
    bool pauseLecture_ = false;
    bool pauseCapture_ = false;
    quint64 session_ = 0;
    int erreur_ = 0;
    QString message_;
};

} // namespace album::son
