#pragma once
// The voice window `VOIX` (photo edition): one voice message per person of the register,
// recorded from the microphone, copied in from a WAV or MP3 file, listened to or deleted.
// The register loads it hidden and plays a person's voice through `ecoutaudio`.
//
// Every play, record and copy goes through the comment layer's audio frame (cadreaudio.h,
// sonitem.h): a new voice replaces the old one only once it is in place, and the row's `voix`
// follows only then.

#include "comments/cadreaudio.h"
#include "platform/dao/dao.h"
#include "platform/dialogues/fenetre.h"
#include "platform/grille/grille.h"

#include <optional>

class QLineEdit;
class QPushButton;

namespace album::persons {

class Voix : public Fenetre {
    Q_OBJECT

public:
    Voix();

    // The layouts of the four audio buttons.
    enum class Disposition {
        Rien,
        SansVoix,
        AvecVoix,
        AvecVoixBarre,
        EcouteWav,
        EcouteMp3,
        Mp3Pause,
        Enregistrement,
        Copie
    };

    Grille *G_voix = nullptr;
    QLineEdit *T_voix = nullptr;
    comments::CadreAudio *F_audio = nullptr;
    QPushButton *B_doc = nullptr;
    QPushButton *B_finvoix = nullptr;
    dao::Data D_voix;
    comments::IdentAudio ident;
    int lignechoisie = 0;
    Disposition disposition = Disposition::Rien;

    void grillevoix();
    void selvoix();
    void identaudio();
    void ecoutaudio();
    // The register's call: plays the voice of the person `cle` (the selected row stays).
    void ecoutaudio(const QString &cle);
    void disposer(Disposition d);

    void G_voix_Click();
    void G_voix_Scroll();
    void B_ouvriraudio_Click();
    void B_enregaudio_Click();
    void B_ecoutaudio_Click();
    void B_supaudio_Click();
    void B_playmp3_Click();
    void B_pausemp3_Click();
    void B_stopmp3_Click();
    void B_doc_Click();
    void B_finvoix_Click();
    void M_audio_Done(int code);
    void M_audio_PlayClick();
    void M_audio_PauseClick();
    void M_audio_StopClick();
    void P_Mp3_PositionChange(qint32 position, qint32 longueur);

    // The voices folder (`X:\<album>\voix`) and its backup on C: (empty list when none).
    QString dossiervoix() const;
    QStringList copiesvoix() const;
    // The refusal of a voice name for the person `cle` (empty text: accepted).
    QString refusnom(const QString &nom, const QString &cle);

protected:
    void Form_Load() override;
    void Form_Unload(int &cancel) override;
    // The window is loaded hidden with the register and shown later: each showing lists the
    // register as it is then (persons added or removed meanwhile).
    void showEvent(QShowEvent *e) override;

private:
    void connecter();
    // The register row of the person of the current grid row; nothing when none is found.
    std::optional<dao::Recordset> personne();
    void ecrirevoix(const QString &cle, const QString &voix);
    void etatpersonne();
    bool verifiernom();
    void abandonnerEnreg();

    QString cleEcoute_;   // the person the register asks to hear
    QString cleEnreg_;    // the person a recording is for
    QString nomEnreg_;    // the voice name given at its start
    QString ancienEnreg_; // the person's voice name before it
};

void enregistrerFenetreVoix();

} // namespace album::persons
