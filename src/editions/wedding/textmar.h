#pragma once
// The wedding edition's viewer-side comment window `TEXTMAR`: the shared window, whose bar's
// completion and Stop also end a microphone recording and put it in place (in the comment
// tree and on the comments diskette) as the second press of "ENREGISTREMENT MICROPHONE" does.
// Either then gives the audio buttons back (all enabled, widths 5100, the bar shown at 570)
// and closes the device.
//
// The sound layer gives a completion notice for playbacks only; a playback that the start of
// a recording closed may still deliver its notice (aborted) once the recording runs. Only a
// notice of a playback played to its end counts: an aborted or superseded one comes from a
// command the window gave itself, whose handler already set the buttons.

#include "comments/textphot.h"

namespace album::mariage {

class Textmar : public comments::Textphot {
    Q_OBJECT
public:
    using comments::Textphot::Textphot;

    void M_audio_Done(int code) override;
    void M_audio_StopClick() override;

private:
    void finaudio();
};

// Registers `Textmar` under "TEXTMAR", in place of the shared window.
void enregistrerTextmar();

} // namespace album::mariage
