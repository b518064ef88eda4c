/*
 * Ends a sound in the comment window, played or recorded: the completion notice and Stop both
 * finish a running recording first, then reset the audio frame through `finaudio`.
 */
#include "editions/wedding/textmar.h"

#include "platform/son/son.h"
#include "shared/formes.h"

namespace album::mariage {

void Textmar::M_audio_Done(int code) {
    if (!F_audio)
        return;
    if (code == son::mciAborted || code == son::mciSuperseded)
        return; // the window's own Stop, Close or new playback: a recording must go on
    if (F_audio->etat.enregistrement) {
        if (code != son::mciSuccessful)
            return;
        // The recording is finished while the device is still open, since `finaudio` closes it and
        // clears the `enregistrement` flag.
        finirenregistrement();
    }
    finaudio();
}

void Textmar::M_audio_StopClick() {
    if (F_audio && F_audio->etat.enregistrement && !panneaugravure) {
        finirenregistrement();
        finaudio();
        return;
    }
    comments::Textphot::M_audio_StopClick();
}

void Textmar::finaudio() {
    comments::CadreAudio *a = F_audio;
    a->autoraudio(true, true, true, true, 5100, 5100, true, 570);
    a->M_audio->Command(QStringLiteral("Close"));
    a->etat.enregistrement = false;
    a->etat.lecture = false;
}

void enregistrerTextmar() {
    formes::enregistrer(QStringLiteral("TEXTMAR"), [] { return new Textmar; });
}

} // namespace album::mariage
