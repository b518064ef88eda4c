#pragma once
// The viewer's comment window `texte`: shows the text comment and plays the audio comment of
// one photo over the active photo window. It never writes a comment. The viewer's `ouvcom`
// sets `photocom` ("<binder>\<photo>"), `avectexte` and `avecaudio` (fenphotos.h) and shows
// it; all its work is done while it loads. It tells the end of the sound through
// `fenphotos.finaudio`, on which the automatic slideshow waits.
//
// It reads, never changes, the control panel's check box "Muet" (`C_mute`) and its option of
// the automatic slideshow (`O_autodiapo`), found by their names in the window `CONTROLES`
// when it is loaded (sound on and manual stepping otherwise).
//
// The postcard edition's window has the text and "QUITTER" only.

#include "comments/sonitem.h"
#include "platform/dialogues/fenetre.h"

class QFrame;
class QPushButton;
class QToolButton;

namespace album {
class TexteRiche;
namespace son {
class MMControl;
class Mp3P;
} // namespace son
} // namespace album

namespace album::comments {

// The control panel's settings the comment windows read: sound off ("Muet" ticked) and the
// automatic slideshow running. False when the panel is not loaded.
bool soncoupe();
bool diaporamaauto();

class Texte : public Fenetre {
    Q_OBJECT
public:
    explicit Texte(QWidget *parent = nullptr);
    ~Texte() override;

    TexteRiche *T_texte = nullptr;
    QPushButton *B_fintexte = nullptr;
    // The audio controls (absent, nullptr, in an edition without audio).
    son::MMControl *M_audio = nullptr;
    QFrame *F_MP3 = nullptr;
    QToolButton *B_playmp3 = nullptr;
    QToolButton *B_pausemp3 = nullptr;
    QToolButton *B_stopmp3 = nullptr;
    son::Mp3P *P_Mp3 = nullptr;

    // The identification of the sound (the first of the photo's files in list order).
    IdentAudio ident;
    bool mp3pause = false;
    // The device may still hold a file open: the next start gives "Close" first.
    bool peripheriqueouvert = false;

    // The binder and photo of `photocom`.
    static QString classeur();
    static QString photo();

    void messagaudio();
    void autmp3(bool play, bool pause, bool stop);

    void B_fintexte_Click();
    void B_playmp3_Click();
    void B_pausemp3_Click();
    void B_stopmp3_Click();
    void M_audio_Done(int code);
    void M_audio_PlayClick();
    void M_audio_PauseClick();
    void M_audio_StopClick();
    void P_Mp3_PositionChange(qint32 position, qint32 longueur);
    void P_Mp3_StateChange(qint16 etat);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int &cancel) override;

private:
    void construire();
    void connecter();
    void chargertexte();
    int hauteurtexte() const;
    void rangeeaudio(int haut);

    bool avecAudio_ = true; // the edition has audio comments
    // The window is open hidden (sound only in the automatic slideshow).
    bool cache_ = false;
};

// Registers the comment windows of the bound edition in place of their placeholders.
void enregistrerFenetresCommentaires();

} // namespace album::comments
