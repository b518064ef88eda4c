// The audio mode of the comment-creation window: identification, recording, copying in,
// listening, deleting and the layouts of the audio frame, with the test's sound devices.
#include "monde_textcom.h"

#include "platform/dialoguecommun/dialoguecommun.h"
#include "platform/son/son.h"
#include "support/sonessai.h"

#include <QFile>
#include <QToolButton>
#include <sndfile.h>

namespace album::test {
namespace {

// The tests drive the comment window with simulated clicks, then compare the sound files, the
// photo's database flag, the label, the grid and the state of the buttons. SetUp puts in place the
// sound devices and two photos, and only then opens the window. A test usually lays files on D:
// and C:, switches to the audio mode and chooses a photo, because the buttons stay disabled until
// one is chosen. Answers to dialogs are queued before the click that opens them. Paths are
// Windows-style, and env.chemin turns them into the real ones.
const QString Audios1 = QStringLiteral("D:\\ALBUMTEST\\audio\\classe01\\");
const QString SauvAudio1 = QStringLiteral("C:\\ALBUMTEST\\audio\\classe01\\");

class Audio : public MondeTextcom {
protected:
    // The window opens last, so the settings, the photos and the version number are in place when
    // it is built; LeModeAudio finds that 1.01 again in the caption.
    void SetUp() override {
        MondeTextcom::SetUp();
        configprog.sauvegarde = QStringLiteral("oui");
        configurerSon(env.maison(), tonalite(440, 3.0), entree());
        photo("classe01", "p1", false, 1.0, {64, 48});
        photo("classe01", "p2", false, 1.0, {64, 48});
        albumcourant.numversion = QStringLiteral("1.01");
        ASSERT_NE(ouvrirTextcom(), nullptr);
    }
    // SetUp reads this through a virtual call on the finished object, so a derived fixture changes
    // the microphone by overriding it, without a SetUp of its own.
    virtual bool entree() const { return true; }
    void TearDown() override {
        // The window can be null when SetUp stopped early, or already unloaded by the test; the
        // audio frame is closed before the base class takes its world down.
        if (t && !t->estDechargee() && t->F_audio)
            t->F_audio->fermer();
        MondeTextcom::TearDown();
    }
    bool modeAudio() {
        return gestionnaire([this] { QTest::mouseClick(t->O_audio, Qt::LeftButton); });
    }
    // A short WAV tone (or an MP3) at a system path, dated `date` when given.
    void wav(const QString &chemin, QDateTime date = {}) {
        fichiers::creerDossiers(chemin.left(chemin.lastIndexOf(QLatin1Char('\\'))));
        ecrireTonaliteWav(env.chemin(chemin), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 440, 0.3);
        // The date is set after the writing, which would otherwise replace it with the current
        // time.
        dater(chemin, date);
    }
    void mp3(const QString &chemin, QDateTime date = {}) {
        fichiers::creerDossiers(chemin.left(chemin.lastIndexOf(QLatin1Char('\\'))));
        env.ecrire(chemin, env.lire(fixture(QStringLiteral("son/tonalite.mp3"))));
        dater(chemin, date);
    }
    // The default date is an invalid QDateTime, which leaves the file with the time of its
    // writing. A failed assertion here returns from this helper only, not from the calling test.
    void dater(const QString &chemin, const QDateTime &date) {
        if (!date.isValid())
            return;
        QFile f(env.chemin(chemin));
        // ReadWrite keeps the content, where WriteOnly alone would truncate it; setFileTime needs
        // the file open.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(date, QFileDevice::FileModificationTime);
    }
    QString octets(const QString &chemin) const {
        return comments::tailleoctets(QFileInfo(env.chemin(chemin)).size());
    }
    comments::CadreAudio *a() const { return t->F_audio; }
    // The four buttons as enabled ("e") or not ("-"), then the widths of record and listen
    // (twips), then where the bar is ("-" hidden, else its top) and the MP3 frame.
    QString disposition() const {
        QString r;
        // The order is open, record, listen, delete: "ee--" means that a sound can be copied in or
        // recorded, but there is none to hear or delete. While a WAV plays the whole string is
        // "--e- 5100 3900 barre 1110": only listen is enabled, it has narrowed to 3900, and the
        // bar's top is at 1110.
        for (QWidget *b : std::initializer_list<QWidget *>{a()->B_ouvriraudio, a()->B_enregaudio,
                                                           a()->B_ecoutaudio, a()->B_supaudio})
            r += b->isEnabled() ? QLatin1Char('e') : QLatin1Char('-');
        r += QStringLiteral(" %1 %2")
                 .arg(Fenetre::twips(a()->B_enregaudio->width()))
                 .arg(Fenetre::twips(a()->B_ecoutaudio->width()));
        // isVisible is also false when a parent is hidden, so the bar and the MP3 frame count as
        // hidden whenever the audio frame itself is not shown.
        r += a()->M_audio->isVisible()
                 ? QStringLiteral(" barre %1").arg(Fenetre::twips(a()->M_audio->y()))
                 : QStringLiteral(" -");
        if (a()->F_MP3->isVisible())
            r += QStringLiteral(" mp3 %1").arg(Fenetre::twips(a()->F_MP3->y()));
        return r;
    }
};

TEST_F(Audio, LeModeAudio) {
    ASSERT_TRUE(modeAudio());
    EXPECT_EQ(t->E_verif->text(), "Audios stockage");
    EXPECT_EQ(t->F_texte->title(), "Source audio");
    EXPECT_EQ(t->G_repertoire->TextMatrix(0, 1), "Audios");
    EXPECT_EQ(t->Caption(), "ENREGISTREMENT DE COMMENTAIRES AUDIO (Stockage 1.01)");
    // No photo is chosen yet, so all four buttons are disabled.
    EXPECT_EQ(disposition(), "---- 5100 5100 -");
    EXPECT_TRUE(t->F_audio->isVisible());
    EXPECT_TRUE(t->E_audio->isVisible());
    EXPECT_TRUE(t->E_audio->text().endsWith("Voir aussi DOC 12.4.2"));
    EXPECT_FALSE(t->T_texte->isVisible());
    EXPECT_FALSE(t->F_traitext->isVisible());
    EXPECT_TRUE(t->modeaudio);
    EXPECT_EQ(t->motif, "*.wav;*.mp3");
    // Back to the text.
    ASSERT_TRUE(gestionnaire([this] { QTest::mouseClick(t->O_texte, Qt::LeftButton); }));
    EXPECT_FALSE(t->F_audio->isVisible());
    EXPECT_TRUE(t->T_texte->isVisible());
    EXPECT_FALSE(t->modeaudio);
}

// The newer of the two kinds stays, with its copy on C:; other files are left alone.
TEST_F(Audio, IdentificationGardeLePlusRecent) {
    // Each date is computed once and shared. For p1 the WAV is 60 seconds old and the MP3 an hour
    // old, so the WAV wins; p2's two files get exactly the same date, which a second call to
    // currentDateTime could not ensure.
    const QDateTime avant = QDateTime::currentDateTime().addSecs(-3600);
    const QDateTime apres = QDateTime::currentDateTime().addSecs(-60);
    wav(Audios1 + "p1.wav", apres);
    mp3(Audios1 + "p1.mp3", avant);
    mp3(SauvAudio1 + "p1.mp3", avant);
    // It shares p1's base name but is neither of the two sound kinds, so the clean-up must not
    // touch it.
    env.ecrire(Audios1 + "p1.txt", "note");
    wav(Audios1 + "p2.wav", avant);
    mp3(Audios1 + "p2.mp3", avant);
    ASSERT_TRUE(modeAudio());
    ASSERT_TRUE(choisir("classe01", "p1"));
    EXPECT_FALSE(existe(Audios1 + "p1.mp3"));
    EXPECT_FALSE(existe(SauvAudio1 + "p1.mp3"));
    EXPECT_TRUE(existe(Audios1 + "p1.wav"));
    EXPECT_TRUE(existe(Audios1 + "p1.txt"));
    EXPECT_EQ(t->E_comaudio->text(), "Audio:Oui WAV\r\n" + octets(Audios1 + "p1.wav"));
    EXPECT_TRUE(drapeau("p1", "audio"));
    EXPECT_EQ(disposition(), "eeee 5100 5100 -");
    // Same date and time: the .wav goes.
    ASSERT_TRUE(appuyer("p2") && lacher("p2"));
    EXPECT_FALSE(existe(Audios1 + "p2.wav"));
    EXPECT_TRUE(existe(Audios1 + "p2.mp3"));
    EXPECT_EQ(t->E_comaudio->text(), "Audio:Oui MP3\r\n" + octets(Audios1 + "p2.mp3"));
    // Both photos have a sound by now, hence 2 in each column.
    EXPECT_EQ(grille(), (QStringList{"classe01", "2", "2"}));
    // Files gone behind the window's back: the flag follows.
    QFile::remove(env.chemin(Audios1 + "p1.wav"));
    ASSERT_TRUE(appuyer("p1") && lacher("p1"));
    EXPECT_EQ(t->E_comaudio->text(), "Audio:Non");
    EXPECT_FALSE(drapeau("p1", "audio"));
    EXPECT_EQ(disposition(), "ee-- 5100 5100 -");
}

// A recording over an MP3: one .wav, the flag, the grid; the lists are closed meanwhile and
// the sound lands on the photo it was started for.
TEST_F(Audio, EnregistrerRemplaceLeMp3) {
    mp3(Audios1 + "p1.mp3");
    mp3(SauvAudio1 + "p1.mp3");
    ASSERT_TRUE(modeAudio());
    ASSERT_TRUE(choisir("classe01", "p1"));
    // The same button starts and stops the recording, so it is the only one left enabled in
    // between.
    ASSERT_TRUE(clic(a()->B_enregaudio));
    EXPECT_EQ(disposition(), "-e-- 5100 5100 -");
    EXPECT_EQ(a()->B_enregaudio->text(), "ARRETER L'ENREGISTREMENT");
    EXPECT_FALSE(t->L_fichier->isEnabled());
    EXPECT_FALSE(t->B_finperson->isEnabled());
    // The press is made on p2 while the recording runs; the choice must stay on p1, or the sound
    // would be stored under the wrong photo.
    ASSERT_TRUE(appuyer("p2") && lacher("p2"));
    EXPECT_EQ(t->photochoisie, "p1");
    // The condition is never true, so this just lets the event loop run for 400 ms and gives the
    // recording some sound before it is stopped.
    attendre([] { return false; }, 400);
    ASSERT_TRUE(clic(a()->B_enregaudio));
    EXPECT_EQ(a()->B_enregaudio->text(), "ENREGISTREMENT MICROPHONE");
    EXPECT_TRUE(existe(Audios1 + "p1.wav"));
    EXPECT_TRUE(existe(SauvAudio1 + "p1.wav"));
    EXPECT_FALSE(existe(Audios1 + "p1.mp3"));
    EXPECT_FALSE(existe(SauvAudio1 + "p1.mp3"));
    EXPECT_FALSE(existe(Audios1 + "p2.wav"));
    // The program folder must not keep an enreg.wav once the recording is stored.
    EXPECT_FALSE(existe(env.dossierProg() + "/enreg.wav"));
    EXPECT_TRUE(drapeau("p1", "audio"));
    EXPECT_TRUE(t->E_comaudio->text().startsWith("Audio:Oui WAV\r\n"));
    EXPECT_EQ(grille(), (QStringList{"classe01", "1", "1"}));
    EXPECT_EQ(disposition(), "eeee 5100 5100 -");
    EXPECT_TRUE(t->L_fichier->isEnabled());
}

class AudioSansMicro : public Audio {
protected:
    bool entree() const override { return false; }
};

// Without a microphone the recording does not start: the user is told at the press.
TEST_F(AudioSansMicro, LAncienCommentaireReste) {
    mp3(Audios1 + "p1.mp3");
    // mp3() writes only the file, so the flag is set by hand to start from a photo already
    // recorded as having a sound.
    dao::Database(Base).Execute(QStringLiteral("UPDATE photos SET audio = 1 WHERE fichier='p1'"));
    ASSERT_TRUE(modeAudio());
    ASSERT_TRUE(choisir("classe01", "p1"));
    // The layout at rest is kept to show that the refused press changes nothing; the last check of
    // the test pins its actual value.
    const QString repos = disposition();
    dialogues::script().boite("ENREGISTREMENT AUDIO", "Aucune entrée son: vérifiez le microphone",
                              vbOK);
    ASSERT_TRUE(clic(a()->B_enregaudio));
    // No expected box is left over, which proves that the message did appear.
    EXPECT_EQ(dialogues::script().attentesRestantes(), 0);
    EXPECT_FALSE(a()->etat.enregistrement);
    EXPECT_EQ(disposition(), repos);
    EXPECT_TRUE(existe(Audios1 + "p1.mp3"));
    EXPECT_FALSE(existe(Audios1 + "p1.wav"));
    EXPECT_TRUE(drapeau("p1", "audio"));
    EXPECT_TRUE(t->E_comaudio->text().startsWith("Audio:Oui MP3"));
    EXPECT_EQ(disposition(), "eeee 5100 5100 -");
}

// Without a sound output, ECOUTER says so and the buttons stay at rest.
TEST_F(Audio, SansSortieSonLEcouteLeDit) {
    wav(Audios1 + "p1.wav");
    dao::Database(Base).Execute(QStringLiteral("UPDATE photos SET audio = 1 WHERE fichier='p1'"));
    son::simulerAbsence(true, false);
    ASSERT_TRUE(modeAudio());
    ASSERT_TRUE(choisir("classe01", "p1"));
    const QString repos = disposition();
    dialogues::script().boite("ECOUTE AUDIO", "Aucune sortie son: vérifiez la carte son", vbOK);
    ASSERT_TRUE(clic(a()->B_ecoutaudio));
    EXPECT_EQ(dialogues::script().attentesRestantes(), 0);
    EXPECT_EQ(disposition(), repos);
    EXPECT_FALSE(a()->etat.lecture);
}

TEST_F(Audio, CopierUnFichier) {
    // The source has another name and an extension in capitals, while the stored copies are looked
    // for under the photo's own name, as p1.wav.
    const QString memo = env.racine() + "/Memo.WAV";
    ecrireTonaliteWav(memo, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 440, 0.3);
    ASSERT_TRUE(modeAudio());
    ASSERT_TRUE(choisir("classe01", "p1"));
    dialogues::script().ouvrir(memo);
    ASSERT_TRUE(clic(a()->B_ouvriraudio));
    EXPECT_TRUE(existe(Audios1 + "p1.wav"));
    EXPECT_TRUE(QFileInfo(env.chemin(Audios1 + "p1.wav")).fileName() == "p1.wav");
    EXPECT_TRUE(existe(SauvAudio1 + "p1.wav"));
    EXPECT_EQ(t->E_comaudio->text(), "Audio:Oui WAV\r\n" + octets(Audios1 + "p1.wav"));
    EXPECT_TRUE(drapeau("p1", "audio"));
    EXPECT_EQ(disposition(), "eeee 5100 5100 -");
    // Cancelled: the layout of the files as they are.
    dialogues::script().annuler(dialogues::Affichage::Genre::Ouvrir);
    ASSERT_TRUE(clic(a()->B_ouvriraudio));
    EXPECT_EQ(disposition(), "eeee 5100 5100 -");
    // The photo's own file chosen again is kept.
    dialogues::script().ouvrir(env.chemin(Audios1 + "p1.wav"));
    ASSERT_TRUE(clic(a()->B_ouvriraudio));
    EXPECT_TRUE(existe(Audios1 + "p1.wav"));
    EXPECT_TRUE(drapeau("p1", "audio"));
    // A file that is no sound is refused; the comment stays.
    env.ecrire(env.racine() + "/chant.flac", "x");
    dialogues::script().ouvrir(env.racine() + "/chant.flac");
    dialogues::script().boite("COPIE AUDIO", "", vbOK);
    ASSERT_TRUE(clic(a()->B_ouvriraudio));
    EXPECT_TRUE(existe(Audios1 + "p1.wav"));
    EXPECT_EQ(disposition(), "eeee 5100 5100 -");
}

TEST_F(Audio, SupprimerLeDernier) {
    wav(Audios1 + "p1.wav");
    wav(SauvAudio1 + "p1.wav");
    ASSERT_TRUE(modeAudio());
    ASSERT_TRUE(choisir("classe01", "p1"));
    EXPECT_EQ(grille(), (QStringList{"classe01", "1", "1"}));
    ASSERT_TRUE(clic(a()->B_supaudio));
    EXPECT_FALSE(existe(Audios1 + "p1.wav"));
    EXPECT_FALSE(existe(SauvAudio1 + "p1.wav"));
    EXPECT_FALSE(drapeau("p1", "audio"));
    EXPECT_EQ(t->E_comaudio->text(), "Audio:Non");
    // With no sound left the counts are blank, not "0".
    EXPECT_EQ(grille(), (QStringList{"classe01", "", ""}));
    EXPECT_EQ(disposition(), "ee-- 5100 5100 -");
}

// A WAV is played with the bar and an MP3 with its own frame, so the two kinds give different
// layouts while playing; both come back to the same one at the end, with the bar left visible at
// 660.
TEST_F(Audio, DispositionsDeLEcoute) {
    wav(Audios1 + "p1.wav");
    mp3(Audios1 + "p2.mp3");
    ASSERT_TRUE(modeAudio());
    ASSERT_TRUE(choisir("classe01", "p1"));
    ASSERT_TRUE(clic(a()->B_ecoutaudio));
    EXPECT_EQ(disposition(), "--e- 5100 3900 barre 1110");
    EXPECT_TRUE(a()->etat.lecture);
    // Nobody presses stop: the state must fall back by itself when the short tone ends.
    EXPECT_TRUE(attendre([this] { return !a()->etat.lecture; }));
    EXPECT_EQ(disposition(), "eeee 5100 5100 barre 660");
    // The bar's handlers are called directly instead of clicking on it. Recording from the bar
    // narrows the record button to 3900, where listening narrows the listen button.
    ASSERT_TRUE(gestionnaire([this] { t->M_audio_RecordClick(); }));
    EXPECT_EQ(disposition(), "-e-- 3900 5100 barre 660");
    ASSERT_TRUE(gestionnaire([this] { t->M_audio_StopClick(); }));
    EXPECT_EQ(disposition(), "eeee 5100 5100 barre 660");

    ASSERT_TRUE(appuyer("p2") && lacher("p2"));
    ASSERT_TRUE(clic(a()->B_ecoutaudio));
    EXPECT_EQ(disposition(), "--e- 5100 3900 - mp3 1110");
    // Play is disabled while the MP3 runs and comes back only with the pause.
    EXPECT_FALSE(a()->B_playmp3->isEnabled());
    ASSERT_TRUE(clic(a()->B_pausemp3));
    EXPECT_TRUE(a()->B_playmp3->isEnabled());
    ASSERT_TRUE(clic(a()->B_playmp3));
    EXPECT_TRUE(attendre([this] { return !a()->F_MP3->isVisible(); }));
    EXPECT_EQ(disposition(), "eeee 5100 5100 barre 660");
    // Choosing another photo stops the MP3.
    ASSERT_TRUE(clic(a()->B_ecoutaudio));
    ASSERT_TRUE(appuyer("p1") && lacher("p1"));
    EXPECT_FALSE(a()->F_MP3->isVisible());
    EXPECT_FALSE(a()->P_Mp3->estOuvert());
}

} // namespace
} // namespace album::test
