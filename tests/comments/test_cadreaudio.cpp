// The audio frame: layouts in twips, listening to a WAV and an MP3, recording through
// enreg.wav, copying in.

#include "comments/cadreaudio.h"
#include "monde_son.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/fenetre.h"
#include "platform/son/son.h"
#include "support/sonessai.h"

#include <QFrame>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>
#include <sndfile.h>

using namespace album;
using namespace album::comments;
using album::test::attendre;
using album::test::MondeSon;

namespace {

// Each coordinate is converted on its own, so the expected width is pixels(w) and not pixels(l +
// w) - pixels(l); the two can differ by a pixel through rounding, and a layout compared with this
// must convert in the same way.
QRect twips(int l, int t, int w, int h) {
    return QRect(Fenetre::pixels(l), Fenetre::pixels(t), Fenetre::pixels(w), Fenetre::pixels(h));
}

TEST(CadreAudio, DispositionsEnTwips) {
    CadreAudio c;
    c.show();
    // The four buttons are stacked without a gap: each top is the previous top plus the height of
    // 450, so 210, 660, 1110, 1560.
    EXPECT_EQ(c.B_ouvriraudio->geometry(), twips(0, 210, 5100, 450));
    EXPECT_EQ(c.B_enregaudio->geometry(), twips(0, 660, 5100, 450));
    EXPECT_EQ(c.B_ecoutaudio->geometry(), twips(0, 1110, 5100, 450));
    EXPECT_EQ(c.B_supaudio->geometry(), twips(0, 1560, 5100, 450));
    EXPECT_FALSE(c.M_audio->isVisible());
    EXPECT_FALSE(c.F_MP3->isVisible());
    EXPECT_EQ(c.objectName(), QStringLiteral("F_audio"));
    EXPECT_EQ(c.B_playmp3->accessibleDescription(), QStringLiteral("B_playmp3"));

    // The rows run in order on one frame, so each must also undo the previous one: "écoute WAV"
    // narrows the listen button to 3900 and "lecture finie" has to widen it back to 5100. The bar
    // starts at 3900 and is 1200 wide, so a narrowed button and the bar together fill the 5100 of
    // a full button. The height 1110 puts the bar beside B_ecoutaudio, 660 beside B_enregaudio.
    struct Cas {
        const char *nom;
        bool copie, enreg, ecout, sup;
        int lEnreg, lEcout;
        bool barre;
        int haut;
    } cas[] = {
        {"rien de choisi", false, false, false, false, 5100, 5100, false, 1110},
        {"photo avec audio", true, true, true, true, 5100, 5100, false, 1110},
        {"écoute WAV", false, false, true, false, 5100, 3900, true, 1110},
        {"lecture finie", true, true, true, true, 5100, 5100, true, 660},
        {"Record de la barre", false, true, false, false, 3900, 5100, true, 660},
    };
    for (const auto &k : cas) {
        c.autoraudio(k.copie, k.enreg, k.ecout, k.sup, k.lEnreg, k.lEcout, k.barre, k.haut);
        EXPECT_EQ(c.B_ouvriraudio->isEnabled(), k.copie) << k.nom;
        EXPECT_EQ(c.B_enregaudio->isEnabled(), k.enreg) << k.nom;
        EXPECT_EQ(c.B_ecoutaudio->isEnabled(), k.ecout) << k.nom;
        EXPECT_EQ(c.B_supaudio->isEnabled(), k.sup) << k.nom;
        EXPECT_EQ(c.B_enregaudio->geometry(), twips(0, 660, k.lEnreg, 450)) << k.nom;
        EXPECT_EQ(c.B_ecoutaudio->geometry(), twips(0, 1110, k.lEcout, 450)) << k.nom;
        EXPECT_EQ(c.M_audio->isVisible(), k.barre) << k.nom;
        // The bar's place is checked even in the rows that hide it: autoraudio moves it whatever
        // its visibility.
        EXPECT_EQ(c.M_audio->geometry(), twips(3900, k.haut, 1200, 450)) << k.nom;
    }
    // The first eight arguments are those of the "écoute WAV" row above, but here F_MP3 is what
    // appears beside the listen button, 1170 wide where the bar has 1200. The last three are the
    // states of play, pause and stop.
    c.autmp3(false, false, true, false, 5100, 3900, true, 1110, false, true, true);
    EXPECT_TRUE(c.F_MP3->isVisible());
    EXPECT_EQ(c.F_MP3->geometry(), twips(3900, 1110, 1170, 450));
    EXPECT_EQ(c.B_ecoutaudio->geometry(), twips(0, 1110, 3900, 450));
    EXPECT_FALSE(c.B_playmp3->isEnabled());
    EXPECT_TRUE(c.B_pausemp3->isEnabled());
    EXPECT_TRUE(c.B_stopmp3->isEnabled());
    // The three-argument form takes just play, pause and stop, here the exact reverse of the
    // states set above.
    c.autmp3(true, false, false);
    EXPECT_TRUE(c.B_playmp3->isEnabled());
    EXPECT_FALSE(c.B_pausemp3->isEnabled());
    EXPECT_FALSE(c.B_stopmp3->isEnabled());

    // The end is reached when the position goes beyond length - 5: for 1000 the limit is 995, so
    // 996 ends the play and 995 does not. For INT32_MIN the same subtraction does not fit in 32
    // bits, and signed overflow is undefined.
    EXPECT_TRUE(CadreAudio::finmp3(996, 1000));
    EXPECT_FALSE(CadreAudio::finmp3(995, 1000));
    EXPECT_TRUE(CadreAudio::finmp3(1, 5));         // a length of 5 or less ends at the first event
    EXPECT_TRUE(CadreAudio::finmp3(0, INT32_MIN)); // no overflow
}

TEST(CadreAudio, EcouterUnWavPuisLArreterALaBarre) {
    MondeSon m;
    const QString f = m.stock + QStringLiteral("/img001.wav");
    test::ecrireTonaliteWav(f, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 440, 0.3);
    CadreAudio c;
    c.show();
    // The spy exists before ecoutwav so that no Done can be missed. It serves both listenings:
    // takeFirst removes the first event, and what is read at the end belongs to the second.
    QSignalSpy fin(c.M_audio, &son::MMControl::Done);
    c.autoraudio(false, false, true, false, 5100, 3900, true, 1110);
    // The path is in capitals while the file on disk is img001.wav, so the sound opens only if the
    // lookup ignores case.
    c.ecoutwav(QStringLiteral("D:\\vacances\\audio\\CLASSEUR\\IMG001.WAV"));
    EXPECT_TRUE(c.etat.lecture);
    EXPECT_TRUE(c.M_audio->isVisible());
    EXPECT_TRUE(c.M_audio->PlayEnabled());
    EXPECT_FALSE(c.M_audio->RecordEnabled());
    ASSERT_TRUE(fin.wait(5000));
    EXPECT_EQ(fin.takeFirst().at(0).toInt(), son::mciSuccessful);

    // Listening again, then the user presses the bar's Stop: its event comes first.
    c.ecoutwav(QStringLiteral("D:\\vacances\\audio\\CLASSEUR\\img001.wav"));
    QSignalSpy stop(c.M_audio, &son::MMControl::StopClick);
    // The device is closed from inside the click, before the bar has finished handling its own
    // Stop. The bar must accept going on with a closed device, and Mode() already reads
    // mciModeNotOpen when mouseClick returns.
    QObject::connect(c.M_audio, &son::MMControl::StopClick,
                     [&] { c.M_audio->Command(QStringLiteral("Close")); });
    QTest::mouseClick(c.M_audio->boutonStop(), Qt::LeftButton);
    EXPECT_EQ(stop.count(), 1);
    EXPECT_EQ(c.M_audio->Mode(), son::WaveAudio::mciModeNotOpen);
    // QSignalSpy::wait counts only what arrives while it runs, so Done has to come after the click
    // has returned. A play cut short still ends with Done, but with another code than
    // mciSuccessful, which lets a listener tell it from a natural end.
    ASSERT_TRUE(fin.wait(2000));
    EXPECT_NE(fin.takeFirst().at(0).toInt(), son::mciSuccessful);
}

TEST(CadreAudio, EcouterUnMp3JusquASaFin) {
    MondeSon m;
    QFile::copy(test::fixture(QStringLiteral("son/tonalite.mp3")),
                m.stock + QStringLiteral("/img001.mp3"));
    CadreAudio c;
    c.show();
    // The bar is shown on purpose, otherwise the later check that it is hidden during an MP3 would
    // pass without proving anything.
    c.M_audio->show();
    bool fini = false;
    // As the windows do: beyond length - 5 the player stops and closes, the frame hides.
    QObject::connect(c.P_Mp3, &son::Mp3P::PositionChange, [&](qint32 p, qint32 l) {
        if (CadreAudio::finmp3(p, l)) {
            c.arretmp3();
            fini = true;
        }
    });
    QObject::connect(c.B_pausemp3, &QToolButton::clicked, [&] { c.pausemp3(); });
    QObject::connect(c.B_playmp3, &QToolButton::clicked, [&] { c.playmp3(); });
    // Pause has to be enabled here, since a mouse click on a disabled button would not emit
    // clicked and pausemp3 would not run.
    c.autmp3(false, false, true, false, 5100, 3900, true, 1110, false, true, true);
    c.ecoutmp3(QStringLiteral("D:\\vacances\\audio\\CLASSEUR\\img001.mp3"));
    EXPECT_TRUE(c.F_MP3->isVisible());
    EXPECT_FALSE(c.M_audio->isVisible());
    QTest::mouseClick(c.B_pausemp3, Qt::LeftButton);
    EXPECT_TRUE(c.etat.mp3pause);
    EXPECT_EQ(c.P_Mp3->State(), son::Mp3P::EnPause);
    EXPECT_TRUE(c.B_playmp3->isEnabled());
    EXPECT_FALSE(c.B_pausemp3->isEnabled());
    QTest::mouseClick(c.B_playmp3, Qt::LeftButton);
    EXPECT_FALSE(c.etat.mp3pause);
    EXPECT_EQ(c.P_Mp3->State(), son::Mp3P::EnLecture);
    ASSERT_TRUE(attendre([&] { return fini; }));
    EXPECT_FALSE(c.F_MP3->isVisible());
    EXPECT_FALSE(c.P_Mp3->estOuvert());

    // A missing .mp3 plays nothing.
    QSignalSpy etats(c.P_Mp3, &son::Mp3P::StateChange);
    // The spy was created after the first sound ended, so it holds only the events of this call.
    // At least one StateChange must come, the last one being Arrete, so that a window following
    // the player learns that nothing is playing.
    c.ecoutmp3(QStringLiteral("D:\\vacances\\audio\\CLASSEUR\\img002.mp3"));
    EXPECT_EQ(c.P_Mp3->State(), son::Mp3P::Arrete);
    ASSERT_GE(etats.count(), 1);
    EXPECT_EQ(etats.last().at(0).value<qint16>(), son::Mp3P::Arrete);
}

// Records ~0.4 s of the input and puts it in place for img001.
bool enregistrer(CadreAudio &c, const MondeSon &m) {
    // pretEnreg and enregistrement swap together when recording starts, and finenreg must swap
    // them back and restore the button's text whether or not a sound was put in place: the test
    // without a microphone goes through these same checks.
    c.debutenreg();
    EXPECT_FALSE(c.etat.pretEnreg);
    EXPECT_TRUE(c.etat.enregistrement);
    EXPECT_EQ(c.B_enregaudio->text(), QStringLiteral("ARRETER L'ENREGISTREMENT"));
    // The result is left unchecked: when no input arrives the length may never reach 400, the wait
    // ends after 3000 ms, and finenreg must still be called to leave the recording state.
    attendre([&] { return c.M_audio->peripherique().LongueurEnregistree() >= 400; }, 3000);
    const bool ok = c.finenreg(m.dossier(), "img001", m.copies());
    EXPECT_TRUE(c.etat.pretEnreg);
    EXPECT_FALSE(c.etat.enregistrement);
    EXPECT_EQ(c.B_enregaudio->text(), QStringLiteral("ENREGISTREMENT MICROPHONE"));
    EXPECT_FALSE(QFile::exists(m.env.dossierProg() + QStringLiteral("/enreg.wav")));
    return ok;
}

TEST(CadreAudio, UnEnregistrementRemplaceLeMp3SurLUniteEtSurC) {
    for (bool sauvegarde : {true, false}) {
        MondeSon m(sauvegarde);
        MondeSon::ecrire(m.stock + QStringLiteral("/img001.mp3"), "mp3");
        if (sauvegarde)
            MondeSon::ecrire(m.sauv + QStringLiteral("/img001.mp3"), "mp3");
        CadreAudio c;
        ASSERT_TRUE(enregistrer(c, m)) << sauvegarde;
        EXPECT_EQ(MondeSon::liste(m.stock), QStringList{"img001.wav"}) << sauvegarde;
        const son::InfoSon info = son::examiner(m.stock + QStringLiteral("/img001.wav"));
        EXPECT_TRUE(son::estEnregistrement(info));
        EXPECT_TRUE(info.pcm16);
        EXPECT_EQ(info.canaux, 1);
        EXPECT_EQ(info.frequence, 22050);
        // Without a backup it is not enough that no sound is copied: the /vacances folder itself
        // must not appear under the C: folder.
        if (sauvegarde)
            EXPECT_EQ(MondeSon::liste(m.sauv), QStringList{"img001.wav"});
        else
            EXPECT_FALSE(QDir(m.env.dossierLecteur('C') + QStringLiteral("/vacances")).exists());
    }
}

TEST(CadreAudio, SansMicrophoneLeMp3Reste) {
    MondeSon m(true, false);
    MondeSon::ecrire(m.stock + QStringLiteral("/img001.mp3"), "mp3");
    MondeSon::ecrire(m.sauv + QStringLiteral("/img001.mp3"), "mp3");
    CadreAudio c;
    // The answer is queued before recording because the box opens inside finenreg. The old MP3 may
    // go only once the recording is known to hold sound, hence the unchanged lists below.
    dialogues::script().boite(QStringLiteral("ENREGISTREMENT AUDIO"),
                              QStringLiteral("Aucun son n'a été enregistré."), vbOK);
    EXPECT_FALSE(enregistrer(c, m));
    EXPECT_EQ(MondeSon::liste(m.stock), QStringList{"img001.mp3"});
    EXPECT_EQ(MondeSon::liste(m.sauv), QStringList{"img001.mp3"});
}

TEST(CadreAudio, CopierFermeLeWavEnCours) {
    MondeSon m;
    const QString f = m.stock + QStringLiteral("/img001.wav");
    // Two seconds of sound keep the WAV playing while copier runs.
    test::ecrireTonaliteWav(f, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 440, 2.0);
    CadreAudio c;
    c.ecoutwav(QStringLiteral("D:\\vacances\\audio\\CLASSEUR\\img001.wav"));
    const QString dehors = m.env.racine() + QStringLiteral("/Chanson.Mp3");
    QFile::copy(test::fixture(QStringLiteral("son/tonalite.mp3")), dehors);
    QString ext;
    // copier must close the bar before replacing the sound, or the bar would stay open on a WAV
    // that has been deleted. The extension comes back in lower case: Chanson.Mp3 gives ".mp3" and
    // is stored as img001.mp3.
    ASSERT_TRUE(c.copier(dehors, m.dossier(), "img001", m.copies(), &ext));
    EXPECT_EQ(c.M_audio->Mode(), son::WaveAudio::mciModeNotOpen);
    EXPECT_EQ(ext, QStringLiteral(".mp3"));
    EXPECT_EQ(MondeSon::liste(m.stock), QStringList{"img001.mp3"});
    EXPECT_EQ(MondeSon::liste(m.sauv), QStringList{"img001.mp3"});
}

} // namespace
