#pragma once
// Sound layer (`son`), in place of the multimedia control's "Waveaudio" device and the MP3
// player control: WAV playback and recording, MP3 playback, over PortAudio (the sound card),
// libsndfile (WAV files) and libmpg123 (MP3 decoding), each opened when first needed.
//
// - son_onde.h   `WaveAudio`, the wave device: Open, Play, Pause, Stop, Record, Save, Close
//                and a completion notice with MCI's result codes;
// - son_barre.h  `MMControl`, the button bar (Play, Pause, Stop, Record) over a WaveAudio;
// - son_mp3.h    `Mp3P`, the MP3 player with its position and state events.
//
// Sound runs on a thread of its own per playback or recording; everything the windows see
// (notices, positions, states) is delivered on the GUI thread through its event loop.
// The thread feeding the device never runs more than `avanceMax` seconds ahead of real time,
// so a device that takes samples at once (ALSA's null device in tests) plays and records at
// the pace of a sound card.
//
// This header holds what the three share: result codes, the pure computations tested by
// tables, the reading of a sound file's description, and the reloading of the device
// configuration.

#include <QString>
#include <QtGlobal>

namespace album::son {

// Result codes of a completion notice, as the multimedia control's Done event gave them.
constexpr int mciSuccessful = 1; // the playback reached its end
constexpr int mciSuperseded = 2; // a new command replaced it (Play again, Record)
constexpr int mciAborted = 4;    // stopped or closed before its end
constexpr int mciFailure = 8;    // nothing could be played (no file, no device, bad file)

// Seconds of sound the feeding thread may be ahead of real time.
constexpr double avanceMax = 0.2;

// Recording format: RIFF PCM, 16 bits, mono, 22,050 Hz.
constexpr int frequenceEnregistrement = 22050;

// Seconds to wait before feeding more, when `trames` frames at `frequence` Hz were given to
// the device `ecoule` seconds after the start: 0 when not ahead of real time by more than
// `avance`. Pure.
double attente(qint64 trames, int frequence, double ecoule, double avance = avanceMax);

// Milliseconds of `trames` frames at `frequence` Hz (rounded down; 0 for a bad frequency).
qint64 millisecondes(qint64 trames, int frequence);

// Position and length an MP3 player reports while it plays, in milliseconds: the length is
// the decoder's estimate (0 when unknown) and the position never reaches length - 5 before
// the real end, so a window that stops at "position > length - 5" does not cut the sound
// short when the estimate is low. The real end is reported as (total, total). Pure.
struct PositionMp3 {
    qint32 position = 0;
    qint32 longueur = 0;
    bool operator==(const PositionMp3 &) const = default;
};
PositionMp3 positionEnCours(qint64 msJoues, qint64 msEstimes);

// Description of a sound file as libsndfile reads it.
struct InfoSon {
    bool lisible = false; // libsndfile opened it
    bool riff = false;    // a RIFF WAVE file
    bool pcm16 = false;   // samples are 16-bit PCM
    int canaux = 0;
    int frequence = 0;
    qint64 trames = 0;
    QString erreur; // libsndfile's reason when not readable
};
// Reads the description of a file (system path through fichiers::hote). Never throws.
InfoSon examiner(const QString &chemin);
// A file the recording operations can put in place: a RIFF WAVE file holding samples.
bool estEnregistrement(const InfoSon &info);

// Makes the next opening of a device read the sound configuration again (ALSA's files, the
// list of devices); takes effect once no playback or recording runs. Tests call it after
// writing their own configuration.
void recharger();

// Whether a playback or recording device can be opened now (default output, default input).
bool sortieDisponible();
bool entreeDisponible();
// Tests: the machine seen without a sound output or without a sound input, whatever its
// devices are (false, false: the devices as they are).
void simulerAbsence(bool sansSortie, bool sansEntree);
// Tests: PortAudio, libsndfile and libmpg123 seen as not installed (true) or as they are;
// every device then fails with the loader's reason and nothing is read or written.
void simulerSansBibliotheques(bool sans);

} // namespace album::son
