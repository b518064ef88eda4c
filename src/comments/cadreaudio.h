#pragma once
// The audio frame of the sound windows that record (`F_audio` of `Textcom`, `TEXTPHOT` and
// `VOIX`): four full-width buttons in four rows, copy a file in (`B_ouvriraudio`), record
// (`B_enregaudio`), listen (`B_ecoutaudio`) and delete (`B_supaudio`); the multimedia bar
// (`M_audio`); the MP3 frame (`F_MP3`) with `B_playmp3`, `B_pausemp3`, `B_stopmp3`; and the
// MP3 player (`P_Mp3`). The bar and the MP3 frame sit at the right end of a row, at the same
// distance from the left; the button of that row is shortened to make room.
//
// The frame holds the window's audio state and the command sequences every window gives;
// `relier` connects the buttons, the bar's events and the player's position event to the
// window's own handlers, and each window chooses its layouts with `autoraudio` and `autmp3`.

#include "comments/sonitem.h"
#include "platform/dialogues/terminer.h"
#include "platform/son/son_barre.h"
#include "platform/son/son_mp3.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QPushButton>
#include <QToolButton>

#include <optional>

class QFrame;

namespace album::comments {

// Geometry in twips. The defaults are those of the comment windows (`Textcom`, `TEXTPHOT`).
struct DispositionAudio {
    int largeur = 5100;       // a full button
    int largeurCourte = 3900; // a button with the bar or the MP3 frame beside it
    int gaucheBarre = 3900;   // left of the bar and of the MP3 frame
    int lignes[4] = {210, 660, 1110, 1560};
    int hauteurBouton = 450;
    int largeurBarre = 1200;
    int hauteurBarre = 450;
    int largeurMp3 = 1170;
    int hauteurMp3 = 450;
    int largeurCadre = 5100;
    int hauteurCadre = 2100;
};

// The state of sound playback and recording kept per window.
struct EtatAudio {
    bool pretEnreg = true;       // a press of the record button starts a recording
    bool enregistrement = false; // from "Record" until the recording is saved
    bool lecture = false;        // a WAV plays
    bool mp3pause = false;       // the pause button paused the MP3 player
};

// The MP3 frame `F_MP3` (no caption, 1170 x 450 twips) with its three picture buttons
// `B_playmp3`, `B_pausemp3`, `B_stopmp3` side by side (390 x 420 each), hidden; for every
// window that plays MP3 files.
struct BoutonsMp3 {
    QFrame *F_MP3 = nullptr;
    QToolButton *B_playmp3 = nullptr;
    QToolButton *B_pausemp3 = nullptr;
    QToolButton *B_stopmp3 = nullptr;
};
BoutonsMp3 creerF_MP3(QWidget *parent, int largeur = 1170, int hauteur = 450);

class CadreAudio : public QGroupBox {
    Q_OBJECT

public:
    explicit CadreAudio(QWidget *parent = nullptr, const DispositionAudio &d = {});

    QPushButton *B_ouvriraudio;
    QPushButton *B_enregaudio;
    QPushButton *B_ecoutaudio;
    QPushButton *B_supaudio;
    son::MMControl *M_audio;
    QFrame *F_MP3;
    QToolButton *B_playmp3;
    QToolButton *B_pausemp3;
    QToolButton *B_stopmp3;
    son::Mp3P *P_Mp3;

    EtatAudio etat;
    const DispositionAudio &disposition() const { return d_; }
    // Top of row i (0 copy, 1 record, 2 listen, 3 delete), in twips.
    int ligne(int i) const { return d_.lignes[i]; }

    // Enabled state of the copy, record, listen and delete buttons; widths of the record and
    // listen buttons (twips); visibility and top of the bar (twips). Applied in that order.
    void autoraudio(bool copie, bool enreg, bool ecout, bool sup, int largeurEnreg,
                    int largeurEcout, bool barreVisible, int hautBarre);
    // The same six first, then visibility and top of the MP3 frame, then enabled state of
    // its play, pause and stop buttons.
    void autmp3(bool copie, bool enreg, bool ecout, bool sup, int largeurEnreg, int largeurEcout,
                bool mp3Visible, int hautMp3, bool play, bool pause, bool stop);
    // The window without record buttons (`texte`): the three MP3 buttons only.
    void autmp3(bool play, bool pause, bool stop);

    // Listen to a WAV (device part): MP3 frame hidden, bar shown; notification off, wait on,
    // not shareable; with `boutonsBarre` the bar's Play enabled and its Record disabled;
    // "Close", device "Waveaudio", the file, "Open", "Play"; playing True, recording False.
    void ecoutwav(const QString &chemin, bool boutonsBarre = true);
    // Listen to an MP3: the player stopped and closed, the MP3 frame shown and the bar
    // hidden, the file opened and played (a missing file plays nothing).
    void ecoutmp3(const QString &chemin);
    // The MP3 frame's play and pause buttons (the same in every window): play resumes and
    // disables play; pause toggles between pausing and playing.
    void playmp3();
    void pausemp3();
    // Stops and closes the player and hides the MP3 frame.
    void arretmp3();
    // Whether a position event tells the end of the MP3: position > length - 5.
    // A completion notice that ends the WAV being listened to (successful, no recording under
    // way, a playing started): the playing flag drops and true comes back; any other: false.
    bool finlecture(int code);
    static bool finmp3(qint32 position, qint32 longueur);

    // Whether the machine can play (a sound output) or record (a sound input) now; when it
    // cannot, the user is told at once ("Aucune sortie son: vérifiez la carte son", "Aucune
    // entrée son: vérifiez le microphone") and the window keeps its layout at rest.
    static bool sortiePrete();
    static bool entreePrete();

    // Starts a recording into `<prog>\enreg.wav` (a file left over from before is deleted
    // first): ready-to-record False, caption "ARRETER L'ENREGISTREMENT", the three settings,
    // "Close", "Open", "Record", recording True. The window sets its recording layout.
    void debutenreg();
    // Ends it: ready-to-record True, caption "ENREGISTREMENT MICROPHONE", "Save", "Close",
    // and the recording put in place as the item's .wav (placerenreg); recording False.
    // False when nothing was recorded or the file could not be put in place (the old sound
    // stays, a message was shown).
    bool finenreg(const QString &dossier, const QString &nom, const QStringList &copies);
    // Copies a chosen file in: "Close" to the device, then copieraudio.
    bool copier(const QString &source, const QString &dossier, const QString &nom,
                const QStringList &copies, QString *ext = nullptr);
    // Closes the device and the player (the window closes or the item changes).
    void fermer();
    // The bar's Stop, after the window's rest layout: "Close", the playing flag cleared, and the
    // recording flag too unless `garderEnreg` (the voices end their recording themselves).
    void arretbarre(bool garderEnreg = false);

    // The file-open dialog of the copy button (filter "fichiers audio (*.wav)|*.wav|fichiers
    // mp3 (*.mp3)|*.mp3|", cancel reported as an error): the chosen path, nothing when the user
    // cancels.
    static std::optional<QString> choisirfichier();

    // Connects the four buttons, the MP3 buttons, the bar's events and the player's position
    // event to the window's handlers of the same names (`B_enregaudio_Click` ...
    // `B_stopmp3_Click`, `M_audio_Done`, `M_audio_PlayClick`, `M_audio_PauseClick`,
    // `M_audio_StopClick`, `M_audio_RecordClick` when the window has one,
    // `P_Mp3_PositionChange`), each run under the end-of-program guard.
    template <class W> void relier(W *w);

private:
    DispositionAudio d_;
};

template <class W> void CadreAudio::relier(W *w) {
    const auto bouton = [w](QAbstractButton *b, void (W::*clic)()) {
        QObject::connect(b, &QAbstractButton::clicked, w, fin::garde([w, clic] { (w->*clic)(); }));
    };
    const auto barre = [w, this](auto signal, void (W::*evenement)()) {
        QObject::connect(M_audio, signal, w, fin::garde([w, evenement] { (w->*evenement)(); }));
    };
    bouton(B_enregaudio, &W::B_enregaudio_Click);
    bouton(B_ouvriraudio, &W::B_ouvriraudio_Click);
    bouton(B_ecoutaudio, &W::B_ecoutaudio_Click);
    bouton(B_supaudio, &W::B_supaudio_Click);
    bouton(B_playmp3, &W::B_playmp3_Click);
    bouton(B_pausemp3, &W::B_pausemp3_Click);
    bouton(B_stopmp3, &W::B_stopmp3_Click);
    QObject::connect(M_audio, &son::MMControl::Done, w,
                     [w](int code) { fin::executer([w, code] { w->M_audio_Done(code); }); });
    barre(&son::MMControl::PlayClick, &W::M_audio_PlayClick);
    barre(&son::MMControl::PauseClick, &W::M_audio_PauseClick);
    barre(&son::MMControl::StopClick, &W::M_audio_StopClick);
    if constexpr (requires { &W::M_audio_RecordClick; })
        barre(&son::MMControl::RecordClick, &W::M_audio_RecordClick);
    QObject::connect(P_Mp3, &son::Mp3P::PositionChange, w, [w](qint32 p, qint32 l) {
        fin::executer([w, p, l] { w->P_Mp3_PositionChange(p, l); });
    });
}

} // namespace album::comments
