/*
 * Opens PortAudio, libsndfile and libmpg123 at run time and gives each out as a table of
 * functions, or as null with the loader's reason. The first request for a library runs charger,
 * which resolves every function through the matching remplir function, and the result is kept in a
 * static for the rest of the program, failure included. Each request then passes through table,
 * which answers with that result or with a simulated absence, depending on one flag shared by the
 * three libraries.
 */
#include "platform/son/son_bibliotheques.h"
#include "platform/son/son.h"

#include "platform/base/chargement.h"

#include <QLoggingCategory>

#include <atomic>
#include <optional>

// The table member `membre` filled with the library's function `f`.
#define RESOUDRE(b, t, membre, f) (b).resoudre((t).membre, ALBUM_NOM_EXPORTE(f))

namespace album::son::interne {

namespace {

Q_LOGGING_CATEGORY(lc, "album.platform.son", QtInfoMsg)

// A soname no machine has, which the tests' absence opens in place of each library, so that
// the layer meets the loader's own failure.
constexpr const char *SonameAbsent = "libalbumkit-absente.so.0";

// Read again at each request, so a change applies from the next one. Tables already handed out
// stay usable, because nothing is unloaded.
std::atomic<bool> sansBibliotheques = false;

// Either `table` is filled and `absence` is empty, or loading failed and `table` is empty.
template <class T> struct Chargement {
    std::optional<T> table;
    QString absence;
};

template <class T, class Remplir> Chargement<T> charger(const char *soname, Remplir remplir) {
    chargement::Bibliotheque b(soname);
    T t{};
    // A partly filled table is never returned: one missing function makes the whole library count
    // as absent.
    if (remplir(b, t))
        return {t, {}};
    qCWarning(lc) << "son:" << b.erreur();
    return {std::nullopt, b.erreur()};
}

bool remplirPortAudio(chargement::Bibliotheque &b, PortAudio &t) {
    // The chain stops at the first function that cannot be resolved.
    const bool ok =
        RESOUDRE(b, t, Initialize, Pa_Initialize) && RESOUDRE(b, t, Terminate, Pa_Terminate) &&
        RESOUDRE(b, t, GetErrorText, Pa_GetErrorText) &&
        RESOUDRE(b, t, GetDefaultOutputDevice, Pa_GetDefaultOutputDevice) &&
        RESOUDRE(b, t, GetDefaultInputDevice, Pa_GetDefaultInputDevice) &&
        RESOUDRE(b, t, GetDeviceInfo, Pa_GetDeviceInfo) &&
        RESOUDRE(b, t, OpenStream, Pa_OpenStream) && RESOUDRE(b, t, CloseStream, Pa_CloseStream) &&
        RESOUDRE(b, t, StartStream, Pa_StartStream) && RESOUDRE(b, t, StopStream, Pa_StopStream) &&
        RESOUDRE(b, t, AbortStream, Pa_AbortStream) &&
        RESOUDRE(b, t, WriteStream, Pa_WriteStream) && RESOUDRE(b, t, ReadStream, Pa_ReadStream);
    if (ok) {
        // PortAudio's ALSA host has loaded it already; missing, ALSA keeps its own messages.
        chargement::Bibliotheque alsa("libasound.so.2");
        // The ALSA function is optional: its absence is logged as information and leaves `ok`
        // true, so PortAudio remains usable without it.
        if (!RESOUDRE(alsa, t, alsaGestionnaireErreurs, snd_lib_error_set_handler))
            qCInfo(lc) << "son:" << alsa.erreur();
    }
    return ok;
}

bool remplirSndfile(chargement::Bibliotheque &b, Sndfile &t) {
    return RESOUDRE(b, t, open_fd, sf_open_fd) && RESOUDRE(b, t, close, sf_close) &&
           RESOUDRE(b, t, readf_float, sf_readf_float) && RESOUDRE(b, t, seek, sf_seek) &&
           RESOUDRE(b, t, strerror, sf_strerror) && RESOUDRE(b, t, write_short, sf_write_short) &&
           RESOUDRE(b, t, write_sync, sf_write_sync);
}

bool remplirMpg123(chargement::Bibliotheque &b, Mpg123 &t) {
    return RESOUDRE(b, t, init, mpg123_init) && RESOUDRE(b, t, nouveau, mpg123_new) &&
           RESOUDRE(b, t, supprime, mpg123_delete) && RESOUDRE(b, t, param, mpg123_param) &&
           RESOUDRE(b, t, format_none, mpg123_format_none) && RESOUDRE(b, t, rates, mpg123_rates) &&
           RESOUDRE(b, t, format, mpg123_format) && RESOUDRE(b, t, open_fd, mpg123_open_fd) &&
           RESOUDRE(b, t, getformat, mpg123_getformat) && RESOUDRE(b, t, read, mpg123_read) &&
           RESOUDRE(b, t, length, mpg123_length) && RESOUDRE(b, t, seek, mpg123_seek) &&
           RESOUDRE(b, t, close, mpg123_close) && RESOUDRE(b, t, strerror, mpg123_strerror) &&
           RESOUDRE(b, t, plain_strerror, mpg123_plain_strerror);
}

// The table of the library, or the absence the tests ask for (both loaded once).
template <class T>
const T *table(const Chargement<T> &reelle, const Chargement<T> &(*absente)(), QString *absence) {
    // `absente` is passed as a function and called only when the flag is set, so ordinary runs
    // never attempt, or log, the simulated failure.
    const Chargement<T> &c = sansBibliotheques ? absente() : reelle;
    // Written on success too, which clears any reason left in the caller's string by an earlier
    // request.
    if (absence)
        *absence = c.absence;
    // The pointer leads into a static object: callers may keep it, but must not delete it.
    return c.table ? &*c.table : nullptr;
}

template <class T, bool (*remplir)(chargement::Bibliotheque &, T &)>
const Chargement<T> &absente() {
    // The filling function is a template parameter, so each library has its own static here and
    // its failed load is logged once.
    static const Chargement<T> c = charger<T>(SonameAbsent, remplir);
    return c;
}

} // namespace

const PortAudio *portaudio(QString *absence) {
    // Initialising a local static is thread-safe: if two threads make the first request together,
    // one loads and the other waits. A failed load is not tried again, so a library installed
    // later is seen only after a restart. The real library is loaded even while absence is
    // simulated, since table is called afterwards.
    static const Chargement<PortAudio> c =
        charger<PortAudio>("libportaudio.so.2", remplirPortAudio);
    return table(c, &absente<PortAudio, remplirPortAudio>, absence);
}

const Sndfile *sndfile(QString *absence) {
    static const Chargement<Sndfile> c = charger<Sndfile>("libsndfile.so.1", remplirSndfile);
    return table(c, &absente<Sndfile, remplirSndfile>, absence);
}

const Mpg123 *mpg123(QString *absence) {
    static const Chargement<Mpg123> c = charger<Mpg123>("libmpg123.so.0", remplirMpg123);
    return table(c, &absente<Mpg123, remplirMpg123>, absence);
}

} // namespace album::son::interne

namespace album::son {

void simulerSansBibliotheques(bool sans) {
    interne::sansBibliotheques = sans;
}

} // namespace album::son
