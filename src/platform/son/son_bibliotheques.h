#pragma once
// PortAudio, libsndfile and libmpg123 opened on the first sound used rather than at every
// program's start (with JACK, FLAC, Vorbis, Opus, LAME... some fifteen libraries). The layer
// calls them only through these tables (internal to the layer), each filled once per process.
// ALSA's library is opened with PortAudio, which loads it anyway, for its error handler only.

#include <alsa/asoundlib.h>
#include <mpg123.h>
#include <portaudio.h>
#include <sndfile.h>

#include <QString>

namespace album::son::interne {

struct PortAudio {
    decltype(&::Pa_Initialize) Initialize;
    decltype(&::Pa_Terminate) Terminate;
    decltype(&::Pa_GetErrorText) GetErrorText;
    decltype(&::Pa_GetDefaultOutputDevice) GetDefaultOutputDevice;
    decltype(&::Pa_GetDefaultInputDevice) GetDefaultInputDevice;
    decltype(&::Pa_GetDeviceInfo) GetDeviceInfo;
    decltype(&::Pa_OpenStream) OpenStream;
    decltype(&::Pa_CloseStream) CloseStream;
    decltype(&::Pa_StartStream) StartStream;
    decltype(&::Pa_StopStream) StopStream;
    decltype(&::Pa_AbortStream) AbortStream;
    decltype(&::Pa_WriteStream) WriteStream;
    decltype(&::Pa_ReadStream) ReadStream;
    // ALSA's, nullptr when its library could not be opened (its messages then stay ALSA's).
    decltype(&::snd_lib_error_set_handler) alsaGestionnaireErreurs;
};

struct Sndfile {
    decltype(&::sf_open_fd) open_fd;
    decltype(&::sf_close) close;
    decltype(&::sf_readf_float) readf_float;
    decltype(&::sf_seek) seek;
    decltype(&::sf_strerror) strerror;
    decltype(&::sf_write_short) write_short;
    decltype(&::sf_write_sync) write_sync;
};

struct Mpg123 {
    decltype(&::mpg123_init) init;
    decltype(&::mpg123_new) nouveau;
    decltype(&::mpg123_delete) supprime;
    decltype(&::mpg123_param) param;
    decltype(&::mpg123_format_none) format_none;
    decltype(&::mpg123_rates) rates;
    decltype(&::mpg123_format) format;
    decltype(&::mpg123_open_fd) open_fd;
    decltype(&::mpg123_getformat) getformat;
    decltype(&::mpg123_read) read;
    decltype(&::mpg123_length) length;
    decltype(&::mpg123_seek) seek;
    decltype(&::mpg123_close) close;
    decltype(&::mpg123_strerror) strerror;
    decltype(&::mpg123_plain_strerror) plain_strerror;
};

// Each library's functions, loaded on the first call; nullptr when it cannot be, with the
// French reason ("la bibliothèque libportaudio.so.2 n'est pas installée...") in `absence`.
const PortAudio *portaudio(QString *absence = nullptr);
const Sndfile *sndfile(QString *absence = nullptr);
const Mpg123 *mpg123(QString *absence = nullptr);

} // namespace album::son::interne
