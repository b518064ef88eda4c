// The photo e-mail window: the attachment frame, the comment boxes, the WAV and MP3 previews.
#include "monde_envoi.h"

#include "platform/son/son_barre.h"
#include "platform/son/son_mp3.h"

#include <QToolButton>

namespace album::test {
namespace {

using EnvoiPj = MondeEnvoi;

// Checks what the window offers to attach to a chosen photo, and how it previews the comments that
// go with it. Each test registers photos with text or audio flags, writes the matching files,
// opens the window and chooses a photo; the flags and the files found decide which boxes and
// players appear. Ticking a box adds a line to the note and unticking removes it, while choosing
// another photo resets both. Unreadable files are covered last, with the expected message box
// scripted before the choice that raises it.
TEST_F(EnvoiPj, PhotoSansCommentaire) {
    photo({QStringLiteral("vacances12")}, image(320, 240), 38);
    ouvrir();
    ASSERT_TRUE(evenement(QStringLiteral("Noces")));
    ASSERT_TRUE(choisir(QStringLiteral("vacances12")));
    EXPECT_TRUE(e->C_photo->isChecked());
    EXPECT_FALSE(e->C_photo->isEnabled());
    // The size is that of the prepared file in Ko. formattaille() pads its result with spaces, so
    // the caption is built with the same function, not with a literal.
    const QString ko = output::formattaille(double(travail().size()) / 1024.0);
    EXPECT_EQ(e->C_photo->text(),
              QStringLiteral("Photo vacances12.jpg") + ko + QStringLiteral(" ko"));
    EXPECT_FALSE(e->C_texte->isVisible());
    EXPECT_FALSE(e->C_audio->isVisible());
    EXPECT_FALSE(e->T_comment->isVisible());
    EXPECT_FALSE(e->M_audio->isVisible());
    EXPECT_FALSE(e->F_MP3->isVisible());
    // The note ends at its dashed line because attachment lines are added after it and none is
    // ticked.
    EXPECT_TRUE(e->T_photo->Text().endsWith(QStringLiteral("------------------------------")));
}

TEST_F(EnvoiPj, CommentaireTexteCocheEtDecoche) {
    photo({QStringLiteral("vacances12"), QStringLiteral("Noces"), 1960, true}, image(320, 240));
    // This photo claims a text comment but gets no RTF file, which separates the field's value
    // from the file's presence.
    photo({QStringLiteral("manquant"), QStringLiteral("Noces"), 1960, true}, image(320, 240));
    rtf(QStringLiteral("vacances12"), QStringLiteral("Le port de Dinan."));
    ouvrir();
    ASSERT_TRUE(evenement(QStringLiteral("Noces")));
    ASSERT_TRUE(choisir(QStringLiteral("vacances12")));
    ASSERT_TRUE(e->C_texte->isVisible());
    EXPECT_FALSE(e->C_texte->isChecked());
    // The text file's size is given in bytes, unlike the photo's, which is in Ko.
    const qint64 octets =
        env.lire(QStringLiteral("D:\\famille\\texte\\classe01\\vacances12.rtf")).size();
    EXPECT_EQ(e->C_texte->text(), QStringLiteral("Commentaire texte vacances12.rtf") +
                                      output::formattaille(double(octets)) +
                                      QStringLiteral(" octets"));
    EXPECT_TRUE(e->T_comment->isVisible());
    EXPECT_TRUE(e->T_comment->Text().contains(QStringLiteral("Le port de Dinan.")));
    // With everything selected, SelFontSize() answers for the whole comment and not just for the
    // cursor's position.
    e->T_comment->selectAll();
    EXPECT_EQ(e->T_comment->SelFontSize(), 8.0);
    // The note before any tick serves as the baseline: ticking must append exactly one line, and
    // unticking must give back the same text.
    const QString sans = e->T_photo->Text();
    ASSERT_TRUE(clic(e->C_texte));
    EXPECT_EQ(e->T_photo->Text(), sans + QStringLiteral("\r\nCommentaire TEXTE:vacances12.rtf"));
    ASSERT_TRUE(clic(e->C_texte));
    EXPECT_EQ(e->T_photo->Text(), sans);
    // Another photo starts unticked; its text file is missing though its field says True:
    // not offered.
    ASSERT_TRUE(clic(e->C_texte));
    ASSERT_TRUE(choisir(QStringLiteral("manquant")));
    // The box was ticked on the previous photo, so the hidden box, its unticked state and the
    // empty lignetexte show that the choice really cleared them.
    EXPECT_FALSE(e->C_texte->isVisible());
    EXPECT_FALSE(e->C_texte->isChecked());
    EXPECT_TRUE(e->lignetexte.isEmpty());
    EXPECT_FALSE(e->T_photo->Text().contains(QStringLiteral("Commentaire")));
}

TEST_F(EnvoiPj, WavPrefereEtSesBoutons) {
    photo({QStringLiteral("vacances12"), QStringLiteral("Noces"), 1960, false, true},
          image(320, 240));
    // Both formats exist for the same photo, so the extension checked below shows that WAV wins
    // over MP3.
    wav(QStringLiteral("vacances12"));
    mp3(QStringLiteral("vacances12"));
    ouvrir();
    ASSERT_TRUE(evenement(QStringLiteral("Noces")));
    ASSERT_TRUE(choisir(QStringLiteral("vacances12")));
    ASSERT_TRUE(e->C_audio->isVisible());
    EXPECT_EQ(e->extaudio, QStringLiteral(".wav"));
    EXPECT_TRUE(e->C_audio->text().startsWith(QStringLiteral("Commentaire audio vacances12.wav")));
    EXPECT_TRUE(e->M_audio->isVisible());
    EXPECT_FALSE(e->F_MP3->isVisible());
    // The bar is used here for listening only, hence no Record button.
    EXPECT_FALSE(e->M_audio->boutonRecord()->isVisible());
    // The states are read in the order Play, Pause, Stop. Stopped gives (true, false, false),
    // playing (false, true, true) and paused (true, false, true).
    const auto boutons = [this] {
        return std::tuple{e->M_audio->PlayEnabled(), e->M_audio->PauseEnabled(),
                          e->M_audio->StopEnabled()};
    };
    EXPECT_EQ(boutons(), std::tuple(true, false, false));
    ASSERT_TRUE(clic(e->M_audio->boutonPlay()));
    EXPECT_EQ(boutons(), std::tuple(false, true, true));
    EXPECT_EQ(e->M_audio->Mode(), son::WaveAudio::mciModePlay);
    ASSERT_TRUE(clic(e->M_audio->boutonPause()));
    EXPECT_EQ(boutons(), std::tuple(true, false, true));
    ASSERT_TRUE(clic(e->M_audio->boutonPlay()));
    // Play after Pause must resume: the device is back in play mode without Stop having been
    // pressed.
    EXPECT_EQ(e->M_audio->Mode(), son::WaveAudio::mciModePlay);
    ASSERT_TRUE(clic(e->M_audio->boutonStop()));
    EXPECT_EQ(boutons(), std::tuple(true, false, false));
    // Hovering other names changes neither the line nor the file reopened after Stop.
    ASSERT_TRUE(clic(e->C_audio));
    ASSERT_TRUE(bouger(QPoint(5, e->L_fichier->viewport()->height() - 2)));
    // The audio box was ticked before the pointer left the names, so both the open file and the
    // line in the note had something to lose.
    EXPECT_TRUE(e->M_audio->FileName().endsWith(QStringLiteral("vacances12.wav")));
    EXPECT_TRUE(e->T_photo->Text().endsWith(QStringLiteral("Commentaire AUDIO:vacances12.wav")));
    // A playing preview stops when the window unloads.
    ASSERT_TRUE(clic(e->M_audio->boutonPlay()));
    // Unloading happens in the middle of playback, so the window must release the sound itself.
    ASSERT_TRUE(clic(e->B_finenvoi));
}

TEST_F(EnvoiPj, Mp3EtSesBoutons) {
    photo({QStringLiteral("vacances12"), QStringLiteral("Noces"), 1960, false, true},
          image(320, 240));
    photo({QStringLiteral("sans")}, image(320, 240));
    // Only an MP3 is written, so the window falls back to it and shows its own three buttons in
    // place of the WAV bar.
    mp3(QStringLiteral("vacances12"));
    ouvrir();
    ASSERT_TRUE(evenement(QStringLiteral("Noces")));
    ASSERT_TRUE(choisir(QStringLiteral("vacances12")));
    EXPECT_EQ(e->extaudio, QStringLiteral(".mp3"));
    EXPECT_FALSE(e->M_audio->isVisible());
    EXPECT_TRUE(e->F_MP3->isVisible());
    const auto boutons = [this] {
        return std::tuple{e->B_playmp3->isEnabled(), e->B_pausemp3->isEnabled(),
                          e->B_stopmp3->isEnabled()};
    };
    EXPECT_EQ(boutons(), std::tuple(true, false, false));
    ASSERT_TRUE(clic(e->B_playmp3));
    EXPECT_EQ(boutons(), std::tuple(false, true, true));
    ASSERT_TRUE(clic(e->B_pausemp3));
    // pausemp3 tells a paused preview from a stopped one; Play clears it when it resumes.
    EXPECT_TRUE(e->pausemp3);
    EXPECT_EQ(boutons(), std::tuple(true, false, true));
    ASSERT_TRUE(clic(e->B_playmp3));
    EXPECT_FALSE(e->pausemp3);
    ASSERT_TRUE(clic(e->B_stopmp3));
    EXPECT_EQ(boutons(), std::tuple(true, false, false));
    ASSERT_TRUE(clic(e->C_audio));
    EXPECT_TRUE(e->T_photo->Text().endsWith(QStringLiteral("Commentaire AUDIO:vacances12.mp3")));
    // Another photo without sound: the preview stops, nothing of it is shown.
    ASSERT_TRUE(clic(e->B_playmp3));
    // The preview is playing at this point, so changing photo has to close an open player, not
    // just hide its frame.
    ASSERT_TRUE(choisir(QStringLiteral("sans")));
    EXPECT_FALSE(e->P_Mp3->estOuvert());
    EXPECT_FALSE(e->F_MP3->isVisible());
    EXPECT_FALSE(e->C_audio->isVisible());
}

TEST_F(EnvoiPj, SonIllisibleDitEtLaisseLecture) {
    photo({QStringLiteral("casse"), QStringLiteral("Noces"), 1960, false, true}, image(320, 240));
    // The file exists under the right name, so the comment is offered; the failure comes only when
    // its content is opened as sound.
    env.ecrire(QStringLiteral("D:\\famille\\audio\\classe01\\casse.wav"), "pas un son");
    ouvrir();
    ASSERT_TRUE(evenement(QStringLiteral("Noces")));
    // The answer is scripted first because the box opens while choisir() is still running.
    dialogues::script().boite(QStringLiteral("COMMENTAIRE"),
                              QStringLiteral("ne peut pas être écouté"), vbOK);
    ASSERT_TRUE(choisir(QStringLiteral("casse")));
    // A failed opening leaves the buttons in their stopped state, with Play available and nothing
    // to pause or stop.
    EXPECT_TRUE(e->M_audio->PlayEnabled());
    EXPECT_FALSE(e->M_audio->PauseEnabled());
    EXPECT_FALSE(e->M_audio->StopEnabled());
}

TEST_F(EnvoiPj, PhotoIllisibleNePrepareRien) {
    photo({QStringLiteral("casse")}, image(320, 240));
    // The write must follow photo(), which stores a valid picture under this name; in the other
    // order the good picture would replace the bad bytes.
    env.ecrire(QStringLiteral("D:\\famille\\photos\\classe01\\casse.jpg"), "pas une image");
    ouvrir();
    ASSERT_TRUE(evenement(QStringLiteral("Noces")));
    dialogues::script().boite(QStringLiteral("ENVOI PHOTOS"), QStringLiteral("La photo"), vbOK);
    ASSERT_TRUE(choisir(QStringLiteral("casse")));
    EXPECT_FALSE(e->F_envoi->isEnabled());
    EXPECT_FALSE(e->F_redim->isVisible());
    // Decoding fails before anything is encoded, so no working file appears and the sending frame
    // stays disabled.
    EXPECT_FALSE(QFileInfo::exists(env.chemin(output::fichiertravail())));
}

} // namespace
} // namespace album::test
