#pragma once
// The sound file of an item (a photo's audio comment, a person's voice): which file counts,
// how it is deleted, and how a new one takes its place. What every sound window shares; each
// window gives its own folder, item name, backup folders and identification variant.
//
// An item has at most one sound, `<folder>\<name>.wav` or `<folder>\<name>.mp3`. A file
// belongs to the item when its name without the last four characters equals the item's
// name, without regard to case on both sides, and its extension is ".wav" or ".mp3" (any
// case): other files in a sound folder are never the item's, never deleted.
//
// Replacing a sound (recording, copying in) writes the new file first, beside the
// destination; only once it is there are the item's other sound files deleted, the new one
// put in place and mirrored to the backup folders. Any failure keeps the old sound, shows a
// clear message and answers false; the caller writes its flag or row only after success.

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace album::comments {

// The identification result kept by a window while an item is selected.
struct IdentAudio {
    bool wav = false; // a .wav of the item was found (after the variant's choice)
    bool mp3 = false;
    QString ext; // ".wav", ".mp3" or "" for none: what listen and copy use
    bool operator==(const IdentAudio &) const = default;
};

// How a window decides when both kinds are there.
enum class Variante {
    Premier, // the viewer's comment window: the first belonging file in list order decides
    Recent,  // the album's own storage: the older of the two is deleted (with its backups);
             // same date and time: the .wav goes
    Mp3,     // a received or external comment: the MP3 wins, nothing is deleted
    Dernier, // the viewer-side window and the voices: the last belonging file in list order
};

// Whether `fichier` (a file name) is a sound file of the item `nom`.
bool appartient(const QString &fichier, const QString &nom);

// `identaudio` of the variant: lists `dossier` (every error ignored: a missing folder finds
// nothing). `copies`: backup folders where a deletion (Recent) is repeated.
IdentAudio identaudio(const QString &dossier, const QString &nom, Variante v,
                      const QStringList &copies = {});

// `killaudio`: deletes the item's .wav and .mp3 files in `dossier` and in each of `copies`;
// failures ignored. `garder`: one file name of `dossier` spared (the new sound being put in
// place).
void killaudio(const QString &dossier, const QString &nom, const QStringList &copies = {},
               const QString &garder = {});

// Copies a chosen file in as the item's sound: ".wav" or ".mp3" in any case, stored under the
// lower-case extension; another file is refused with a message ("COPIE AUDIO"). The item's
// own current file chosen again is kept as it is (and mirrored). On success the new
// extension is in `*ext`.
bool copieraudio(const QString &source, const QString &dossier, const QString &nom,
                 const QStringList &copies, QString *ext = nullptr);

// Puts a finished recording (`enreg`, normally `<prog>\enreg.wav`) in place as the item's
// .wav: checks that it is a RIFF file holding samples, then as above. `enreg` is deleted once
// the new sound is in place, or when it holds no recording (the old sound stays and the
// message "ENREGISTREMENT AUDIO" tells why); a recording that could not be put in place stays
// in `enreg`, and the message "COPIE AUDIO" says so.
bool placerenreg(const QString &enreg, const QString &dossier, const QString &nom,
                 const QStringList &copies);

// `<prog>\enreg.wav`, the recording scratch file of the comment windows.
QString cheminenreg();

// The audio file extension of a chosen file as stored (".wav" / ".mp3"), or "" when the file
// is not one the windows take.
QString extensionaudio(const QString &fichier);

} // namespace album::comments
