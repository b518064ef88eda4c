// The wedding's viewer-side comment window TEXTMAR: the bar's completion and its Stop end a
// microphone recording and put it in place, in the tree and on the comments diskette.
#include "comments/monde_textphot.h"

#include "editions/wedding/textmar.h"
#include "platform/son/son.h"

#include <QToolButton>
#include <sndfile.h>

namespace album::test {
namespace {

class Textmar : public MondeTextphot {
protected:
    void SetUp() override {
        MondeTextphot::SetUp();
        mariage::enregistrerTextmar();
        photo("Classe01", "img001", false, true, {64, 48});
    }
    Edition edition() const override { return Edition::Mariage; }

    comments::CadreAudio *a() const { return t->F_audio; }
    QString boutons() const {
        QString r;
        for (QWidget *b : std::initializer_list<QWidget *>{a()->B_ouvriraudio, a()->B_enregaudio,
                                                           a()->B_ecoutaudio, a()->B_supaudio})
            r += b->isEnabled() ? QLatin1Char('e') : QLatin1Char('-');
        return r;
    }
    // The window open in audio mode with img001 chosen from the album disc.
    void preparer() {
        ASSERT_NE(ouvrir(), nullptr);
        ASSERT_NE(dynamic_cast<mariage::Textmar *>(t.data()), nullptr);
        ASSERT_TRUE(gestionnaire([this] { QTest::mouseClick(t->O_audio, Qt::LeftButton); }));
        ASSERT_TRUE(choisir("Classe01", "img001"));
    }
    QString wavDisque(double secondes) {
        const QString hote = disque + "/famille/audio/Classe01/img001.wav";
        QDir().mkpath(QFileInfo(hote).absolutePath());
        ecrireTonaliteWav(hote, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 440, secondes);
        return QStringLiteral("E:\\famille\\audio\\Classe01\\img001.wav");
    }
    QString enreg() const { return env.dossierProg() + "/enreg.wav"; }
    // Buttons back: all four enabled, widths 5100, the bar shown at 570, the device closed.
    void restaure() const {
        EXPECT_EQ(boutons(), "eeee");
        EXPECT_TRUE(a()->M_audio->isVisible());
        EXPECT_EQ(a()->M_audio->y(), 570 / 15);
        EXPECT_EQ(a()->B_enregaudio->width(), a()->B_ecoutaudio->width());
        EXPECT_EQ(a()->M_audio->Mode(), son::WaveAudio::mciModeNotOpen);
        EXPECT_FALSE(a()->etat.enregistrement);
        EXPECT_FALSE(a()->etat.lecture);
        EXPECT_EQ(a()->B_enregaudio->text(), "ENREGISTREMENT MICROPHONE");
        EXPECT_TRUE(t->L_fichier->isEnabled());
    }
    bool enregistrer() {
        if (!clic(a()->B_enregaudio))
            return false;
        EXPECT_TRUE(a()->etat.enregistrement);
        attendre([] { return false; }, 300);
        return true;
    }
};

TEST_F(Textmar, FinDeLectureSansEnregistrementRemetLesBoutons) {
    wavDisque(0.3);
    preparer();
    ASSERT_TRUE(clic(a()->B_ecoutaudio));
    EXPECT_EQ(boutons(), "--e-");
    // The sound plays to its end: the completion only restores the buttons and closes.
    EXPECT_TRUE(attendre([this] { return boutons() == "eeee"; }));
    restaure();
    EXPECT_FALSE(QFile::exists(arbre("classe01/img001.wav")));
    EXPECT_FALSE(QFile::exists(enreg()));
}

TEST_F(Textmar, LaFinDeLaBarreRangeLEnregistrement) {
    const QString d = disquette();
    preparer();
    const std::pair<const char *, std::function<void()>> fins[] = {
        {"completion", [this] { emit a()->M_audio->Done(son::mciSuccessful); }},
        {"Stop", [this] { QTest::mouseClick(a()->M_audio->boutonStop(), Qt::LeftButton); }},
    };
    for (const auto &[nom, fin] : fins) {
        SCOPED_TRACE(nom);
        QFile::remove(arbre("classe01/img001.wav"));
        QFile::remove(d + "/classe01/img001.wav");
        ASSERT_TRUE(enregistrer());
        ASSERT_TRUE(gestionnaire(fin));
        const QByteArray arbreWav = env.lire(arbre("classe01/img001.wav"));
        EXPECT_TRUE(son::estEnregistrement(son::examiner(arbre("classe01/img001.wav"))));
        EXPECT_GT(arbreWav.size(), 1000);
        EXPECT_EQ(env.lire(d + "/classe01/img001.wav"), arbreWav);
        EXPECT_FALSE(QFile::exists(enreg()));
        restaure();
    }
}

TEST_F(Textmar, UneCopieEchoueeGardeEnregWav) {
    preparer();
    // The tree's binder is a file: the recording cannot be put there.
    ASSERT_TRUE(QDir(arbre("classe01")).removeRecursively());
    {
        QFile f(arbre("classe01"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(enregistrer());
    dialogues::script().boite(QStringLiteral("COPIE AUDIO"),
                              QStringLiteral("enreg.wav jusqu'au prochain"), vbOK);
    ASSERT_TRUE(gestionnaire([this] { emit a()->M_audio->Done(son::mciSuccessful); }));
    EXPECT_TRUE(son::estEnregistrement(son::examiner(enreg())));
    restaure();
}

TEST_F(Textmar, UneNotificationPerimeeNArretePasLEnregistrement) {
    const QString wav = wavDisque(3.0);
    preparer();
    // A playback runs (the bar's Play) when the recording starts: the start closes it, and its
    // aborted notice reaches the window once the recording runs.
    a()->ecoutwav(wav);
    ASSERT_EQ(a()->M_audio->Mode(), son::WaveAudio::mciModePlay);
    ASSERT_EQ(boutons(), "eee-");
    ASSERT_TRUE(enregistrer());
    EXPECT_TRUE(a()->etat.enregistrement);
    EXPECT_EQ(a()->B_enregaudio->text(), "ARRETER L'ENREGISTREMENT");
    EXPECT_FALSE(t->L_fichier->isEnabled());
    EXPECT_FALSE(QFile::exists(arbre("classe01/img001.wav")));
    for (int code : {son::mciAborted, son::mciSuperseded, son::mciFailure})
        ASSERT_TRUE(gestionnaire([&] { emit a()->M_audio->Done(code); }));
    EXPECT_TRUE(a()->etat.enregistrement);
    EXPECT_EQ(a()->M_audio->Mode(), son::WaveAudio::mciModeRecord);
    ASSERT_TRUE(clic(a()->B_enregaudio));
    EXPECT_TRUE(son::estEnregistrement(son::examiner(arbre("classe01/img001.wav"))));
    EXPECT_FALSE(QFile::exists(enreg()));
}

} // namespace
} // namespace album::test
