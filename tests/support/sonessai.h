#pragma once
// Sound in tests, without a sound card: the test's own ALSA configuration in its $HOME (the
// Environnement's home folder), read by PortAudio at the next opening of a device.
//
//     album::test::Environnement env;
//     album::test::configurerSon(env.maison(), album::test::tonalite(440, 1.0));
//     ... play: into ALSA's null device; record: the tone given, then silence ...
//
// The devices are named "sortie_essai" and "entree_essai" and made the default: PortAudio
// leaves out ALSA devices named "null" and "file". Both take samples as fast as they are
// given; the sound layer keeps them at the pace of real time.

#include <QByteArray>
#include <QString>
#include <functional>

namespace album::test {

// Writes `maison`/.asoundrc (and the raw capture file beside it) and reloads the sound layer.
// `capture`: raw signed 16-bit little-endian mono samples at 22,050 Hz that the input gives;
// `avecEntree` false: no input device at all (recording finds no microphone).
void configurerSon(const QString &maison, const QByteArray &capture = {}, bool avecEntree = true);

// A sine tone as raw signed 16-bit little-endian mono samples.
QByteArray tonalite(double frequence, double secondes, int frequenceEch = 22050,
                    double amplitude = 0.5);

// Writes a WAV of a sine tone with libsndfile: `format` a libsndfile format word
// (SF_FORMAT_WAV | SF_FORMAT_PCM_16, ... | SF_FORMAT_PCM_U8, ... | SF_FORMAT_ULAW).
void ecrireTonaliteWav(const QString &hote, int format, int canaux, int frequenceEch,
                       double frequence, double secondes);

// The main frequency of mono 16-bit samples, by counting upward zero crossings (Hz).
double frequenceDominante(const QByteArray &echantillons, int frequenceEch);

// Runs the event loop until `condition` holds or `ms` milliseconds have passed; returns the
// condition's last value.
bool attendre(const std::function<bool()> &condition, int ms = 5000);

// Host path of a file of tests/fixtures.
QString fixture(const QString &nom);

} // namespace album::test
