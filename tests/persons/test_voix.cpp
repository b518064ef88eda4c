// The voice window: proposed names, copying in, listening, recording through the sound layer
// (the old voice stays until the new one is saved), deleting, refused names, and the voice
// the register plays when opened from the viewer.
#include "monde_voix.h"

#include "platform/dialoguecommun/dialoguecommun.h"
#include "platform/son/son.h"

namespace album::test {
namespace {

// Both paths end with the separator, so tests append a bare file name. The first is the unit in
// use, the second the backup.
const QString Voix = QStringLiteral("D:\\ALBUMTEST\\voix\\");
const QString SauvVoix = QStringLiteral("C:\\ALBUMTEST\\voix\\");

class FenetreVoix : public MondeVoix {
protected:
    // Marie is added last but stands on row 2, because the grid is sorted by key. She alone has a
    // stored voice name.
    void SetUp() override {
        MondeVoix::SetUp();
        ajouter(Pers{QStringLiteral("Jean")});
        ajouter(Pers{QStringLiteral("Maximilien")});
        Pers marie{QStringLiteral("Marie")};
        marie.voix = QStringLiteral("marie");
        ajouter(marie);
    }
    // Rows: 1 Jean, 2 Marie, 3 Maximilien.
    persons::Voix *ouvrirVoix() {
        // Opens the register, then the voice window through its button, and stores it in v. The
        // helpers below go through v, so a test calls this first or sets v itself. EXPECT is used
        // because the fatal ASSERT macros can't stand in a function that returns a value.
        ouvrir();
        EXPECT_TRUE(gestionnaire([this] { cliquer(fenetre->B_voix); }));
        v = formes::de<persons::Voix>(QStringLiteral("VOIX"));
        EXPECT_TRUE(v && v->isVisible());
        return v;
    }
    void choisirLigne(int r) {
        Grille *g = v->G_voix;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(g->model()->index(r, 1)).center());
    }
    // Presses a button inside gestionnaire and hands back its result, which the tests assert.
    bool clic(QAbstractButton *b) {
        return gestionnaire([b] { QTest::mouseClick(b, Qt::LeftButton); });
    }
    comments::CadreAudio *a() const { return v->F_audio; }
    // Sums up the window in one string: e or - for open, record, listen and delete, then the
    // widths of record and listen in twips, then "barre" if M_audio shows, and "mp3" if the MP3
    // frame shows. For example "--e- 3795 2625 barre" means that only listen is enabled, that it
    // is narrower, and that M_audio is visible.
    QString disposition() const {
        QString r;
        for (QWidget *b : std::initializer_list<QWidget *>{a()->B_ouvriraudio, a()->B_enregaudio,
                                                           a()->B_ecoutaudio, a()->B_supaudio})
            r += b->isEnabled() ? QLatin1Char('e') : QLatin1Char('-');
        r += QStringLiteral(" %1 %2")
                 .arg(Fenetre::twips(a()->B_enregaudio->width()))
                 .arg(Fenetre::twips(a()->B_ecoutaudio->width()));
        r += a()->M_audio->isVisible() ? QStringLiteral(" barre") : QStringLiteral(" -");
        if (a()->F_MP3->isVisible())
            r += QStringLiteral(" mp3");
        return r;
    }
    persons::Voix *v = nullptr;
};

TEST_F(FenetreVoix, LoadedHiddenByTheRegisterThenShownWithNothingSelected) {
    ouvrir();
    ASSERT_TRUE(formes::chargee(QStringLiteral("VOIX")));
    EXPECT_FALSE(formes::forme(QStringLiteral("VOIX"))->isVisible());
    ouvrirVoix();
    EXPECT_EQ(v->Caption(), QStringLiteral("VOIX(sur stockage 1.00)"));
    // With no row selected, the four buttons are disabled.
    EXPECT_EQ(disposition(), "---- 3795 3795 -");
    EXPECT_EQ(a()->B_ecoutaudio->text(), QStringLiteral("ECOUTER ENREGISTREMENT"));
    EXPECT_EQ(v->G_voix->TextMatrix(2, 1), QStringLiteral("marie"));
    // A person without a voice shows an empty cell, although the table holds "/" for her or him.
    EXPECT_EQ(v->G_voix->TextMatrix(1, 1), QString());
}

// The window is loaded hidden with the register: a person added meanwhile is listed when it
// is shown, and shown again after it was hidden by the program.
TEST_F(FenetreVoix, ShownAfterAnAdditionListsTheNewPerson) {
    // Albert sorts before Jean, so the new person takes row 1 and the others move down.
    ouvrir();
    mode(QStringLiteral("Ajouter"));
    saisir(QStringLiteral("Albert"), QStringLiteral("Martin"), QStringLiteral("1950"));
    cliquer(fenetre->B_okperson);
    ASSERT_EQ(cles().size(), 4);
    ouvrirVoix();
    ASSERT_EQ(v->G_voix->Rows(), 5);
    EXPECT_EQ(v->G_voix->TextMatrix(1, 0), QStringLiteral("Albert"));
    choisirLigne(1);
    EXPECT_EQ(v->T_voix->text(), QStringLiteral("Albert"));
    v->Hide();
    // Zoe goes straight into the table while the window is hidden. Showing it again must read the
    // table afresh, giving the heading plus five persons, and must drop the earlier selection: no
    // name box, and lignechoisie back to 0.
    ajouter(Pers{QStringLiteral("Zoe")});
    ASSERT_TRUE(gestionnaire([this] { cliquer(fenetre->B_voix); }));
    ASSERT_EQ(v->G_voix->Rows(), 6);
    EXPECT_EQ(v->G_voix->TextMatrix(5, 0), QStringLiteral("Zoe"));
    EXPECT_FALSE(v->T_voix->isVisible());
    EXPECT_EQ(v->lignechoisie, 0);
}

// "Maximilien" is cut to "Maximili", while "Jean" is short enough to stay whole. Marie gets her
// stored name and not her key. Listen and delete stay disabled until a voice name is stored.
TEST_F(FenetreVoix, APersonWithoutVoiceGetsTheFirstEightCharacters) {
    ouvrirVoix();
    choisirLigne(3);
    EXPECT_TRUE(v->T_voix->isVisible());
    EXPECT_EQ(v->T_voix->text(), QStringLiteral("Maximili"));
    EXPECT_EQ(disposition(), "ee-- 3795 3795 -");
    choisirLigne(1);
    EXPECT_EQ(v->T_voix->text(), QStringLiteral("Jean"));
    choisirLigne(2);
    EXPECT_EQ(v->T_voix->text(), QStringLiteral("marie"));
    EXPECT_EQ(disposition(), "eeee 3795 3795 -");
}

TEST_F(FenetreVoix, CopyingMemoGivesTheVoiceTheBoxsName) {
    configprog.sauvegarde = QStringLiteral("oui");
    // The backup's voice folder is made beforehand, so the copy has a place to go.
    fichiers::creerDossiers(QStringLiteral("C:\\ALBUMTEST\\voix"));
    const QString memo = env.racine() + QStringLiteral("/Memo.WAV");
    ecrireTonaliteWav(memo, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 440, 0.3);
    ouvrirVoix();
    choisirLigne(1);
    taper(v->T_voix, QStringLiteral("jean"));
    // The file to choose is queued before the press, as the dialog opens during the click.
    script().ouvrir(memo);
    ASSERT_TRUE(clic(a()->B_ouvriraudio));
    // The copy takes the name from the box and the extension from the source: Memo.WAV becomes
    // jean.WAV. The table keeps the name without an extension.
    EXPECT_TRUE(existe(Voix + QStringLiteral("jean.WAV")));
    EXPECT_TRUE(existe(SauvVoix + QStringLiteral("jean.wav")));
    EXPECT_EQ(ligne(QStringLiteral("Jean"))["voix"].toString(), QStringLiteral("jean"));
    EXPECT_EQ(disposition(), "eeee 3795 3795 -");
    // Cancelled: the layout of the person as stored comes back.
    script().annuler(dialogues::Affichage::Genre::Ouvrir);
    ASSERT_TRUE(clic(a()->B_ouvriraudio));
    EXPECT_EQ(disposition(), "eeee 3795 3795 -");
}

// When both files exist the WAV is played and the MP3 player isn't even opened. One second of
// sound leaves time to check the playing state before waiting for its end. M_audio stays visible
// after the end, so the layout differs from the first one by "barre".
TEST_F(FenetreVoix, BothFilesListeningPlaysTheWav) {
    wav(Voix + QStringLiteral("marie.wav"), 1.0);
    mp3(Voix + QStringLiteral("marie.mp3"));
    ouvrirVoix();
    choisirLigne(2);
    ASSERT_TRUE(clic(a()->B_ecoutaudio));
    EXPECT_TRUE(v->ident.wav);
    EXPECT_TRUE(v->ident.mp3);
    EXPECT_EQ(disposition(), "--e- 3795 2625 barre");
    EXPECT_EQ(a()->M_audio->Mode(), son::WaveAudio::mciModePlay);
    EXPECT_FALSE(a()->P_Mp3->estOuvert());
    EXPECT_TRUE(attendre([this] { return !a()->etat.lecture; }));
    EXPECT_EQ(disposition(), "eeee 3795 3795 barre");
}

// Without a sound output, listening says so and the buttons stay at rest.
TEST_F(FenetreVoix, WithoutSoundOutputListeningSaysSo) {
    wav(Voix + QStringLiteral("marie.wav"));
    son::simulerAbsence(true, false);
    ouvrirVoix();
    choisirLigne(2);
    // The layout at rest is kept, to prove that the refused press changed nothing.
    const QString repos = disposition();
    script().boite(QStringLiteral("ECOUTE AUDIO"),
                   QStringLiteral("Aucune sortie son: vérifiez la carte son"), vbOK);
    ASSERT_TRUE(clic(a()->B_ecoutaudio));
    // No answer left in the queue means that the expected box really was shown.
    EXPECT_EQ(script().attentesRestantes(), 0);
    EXPECT_EQ(disposition(), repos);
    EXPECT_FALSE(a()->etat.lecture);
    EXPECT_NE(a()->M_audio->Mode(), son::WaveAudio::mciModePlay);
}

// Pausing keeps the playing layout and enables play. Only stopping brings the four buttons back,
// hides the MP3 frame and shows M_audio.
TEST_F(FenetreVoix, AnMp3PlaysInItsFrameAndPausing) {
    mp3(Voix + QStringLiteral("marie.mp3"));
    ouvrirVoix();
    choisirLigne(2);
    ASSERT_TRUE(clic(a()->B_ecoutaudio));
    EXPECT_EQ(disposition(), "--e- 3795 2625 - mp3");
    ASSERT_TRUE(clic(a()->B_pausemp3));
    EXPECT_EQ(disposition(), "--e- 3795 2625 - mp3");
    EXPECT_TRUE(a()->B_playmp3->isEnabled());
    ASSERT_TRUE(clic(a()->B_stopmp3));
    EXPECT_EQ(disposition(), "eeee 3795 3795 barre");
}

// One button starts and stops the recording, and its caption tells which press comes next. The MP3
// must still exist while recording runs, because an interrupted recording has to leave the old
// voice intact. It goes after the second press, when marie.wav is there.
TEST_F(FenetreVoix, RecordingOverAnMp3KeepsItUntilTheWavIsSaved) {
    mp3(Voix + QStringLiteral("marie.mp3"));
    ouvrirVoix();
    choisirLigne(2);
    ASSERT_TRUE(clic(a()->B_enregaudio));
    EXPECT_EQ(a()->B_enregaudio->text(), QStringLiteral("ARRETER L'ENREGISTREMENT"));
    EXPECT_EQ(disposition(), "-e-- 3795 3795 -");
    // The name is locked while recording, so the file can't be saved under a name typed halfway
    // through.
    EXPECT_TRUE(v->T_voix->isReadOnly());
    EXPECT_TRUE(existe(Voix + QStringLiteral("marie.mp3")));
    // The condition never comes true, so this simply lets the recording run for 400 ms.
    attendre([] { return false; }, 400);
    ASSERT_TRUE(clic(a()->B_enregaudio));
    EXPECT_EQ(a()->B_enregaudio->text(), QStringLiteral("ENREGISTREMENT MICROPHONE"));
    EXPECT_TRUE(existe(Voix + QStringLiteral("marie.wav")));
    EXPECT_FALSE(existe(Voix + QStringLiteral("marie.mp3")));
    // The working file in the program folder must not be left behind once the voice is saved.
    EXPECT_FALSE(QFile::exists(env.dossierProg() + QStringLiteral("/enreg.wav")));
    EXPECT_EQ(ligne(QStringLiteral("Marie"))["voix"].toString(), QStringLiteral("marie"));
    EXPECT_FALSE(v->T_voix->isReadOnly());
    EXPECT_EQ(disposition(), "eeee 3795 3795 -");
}

// The second press must do three things: write mariette.wav, remove marie.wav and store the new
// name. Otherwise the old file would remain with no record naming it, or the record would name a
// missing file.
TEST_F(FenetreVoix, ANewNameReplacesTheOldVoiceOnlyOnceSaved) {
    wav(Voix + QStringLiteral("marie.wav"));
    ouvrirVoix();
    choisirLigne(2);
    taper(v->T_voix, QStringLiteral("mariette"));
    ASSERT_TRUE(clic(a()->B_enregaudio));
    attendre([] { return false; }, 300);
    ASSERT_TRUE(clic(a()->B_enregaudio));
    EXPECT_TRUE(existe(Voix + QStringLiteral("mariette.wav")));
    EXPECT_FALSE(existe(Voix + QStringLiteral("marie.wav")));
    EXPECT_EQ(ligne(QStringLiteral("Marie"))["voix"].toString(), QStringLiteral("mariette"));
}

// Closing drops the recording instead of saving it: no WAV appears under Marie's name, the working
// file is gone, and the table and the MP3 are as before.
TEST_F(FenetreVoix, ClosingDuringARecordingKeepsTheOldVoice) {
    mp3(Voix + QStringLiteral("marie.mp3"));
    ouvrirVoix();
    choisirLigne(2);
    ASSERT_TRUE(clic(a()->B_enregaudio));
    attendre([] { return false; }, 200);
    ASSERT_TRUE(clic(v->B_finvoix));
    EXPECT_TRUE(existe(Voix + QStringLiteral("marie.mp3")));
    EXPECT_FALSE(existe(Voix + QStringLiteral("marie.wav")));
    EXPECT_EQ(ligne(QStringLiteral("Marie"))["voix"].toString(), QStringLiteral("marie"));
    EXPECT_FALSE(QFile::exists(env.dossierProg() + QStringLiteral("/enreg.wav")));
}

// The same register and helpers as its parent, but with entree answering false, so that the start
// of a recording fails.
class VoixSansMicro : public FenetreVoix {
protected:
    bool entree() const override { return false; }
};

// Without a microphone the recording does not start: the user is told at the press, not after
// a recording of nothing.
TEST_F(VoixSansMicro, AFailedRecordingKeepsTheOldVoice) {
    mp3(Voix + QStringLiteral("marie.mp3"));
    ouvrirVoix();
    choisirLigne(2);
    const QString repos = disposition();
    script().boite(QStringLiteral("ENREGISTREMENT AUDIO"),
                   QStringLiteral("Aucune entrée son: vérifiez le microphone"), vbOK);
    ASSERT_TRUE(clic(a()->B_enregaudio));
    EXPECT_EQ(script().attentesRestantes(), 0);
    // The press must leave the recording state off and the caption unchanged; otherwise the next
    // press would be taken for a stop.
    EXPECT_FALSE(a()->etat.enregistrement);
    EXPECT_EQ(a()->B_enregaudio->text(), QStringLiteral("ENREGISTREMENT MICROPHONE"));
    EXPECT_EQ(disposition(), repos);
    EXPECT_TRUE(existe(Voix + QStringLiteral("marie.mp3")));
    EXPECT_EQ(ligne(QStringLiteral("Marie"))["voix"].toString(), QStringLiteral("marie"));
    EXPECT_EQ(disposition(), "eeee 3795 3795 -");
}

// The MP3 is created as Marie.MP3 while the stored name is "marie", so files are found whatever
// their case. Both sound files go here, unlike the removal of a person, where an MP3 beside a WAV
// stays. The box is emptied and no name is proposed from the key.
TEST_F(FenetreVoix, DeletingStoresSlashAndEmptiesTheBox) {
    wav(Voix + QStringLiteral("marie.wav"));
    mp3(Voix + QStringLiteral("Marie.MP3"));
    ouvrirVoix();
    choisirLigne(2);
    ASSERT_TRUE(clic(a()->B_supaudio));
    EXPECT_FALSE(existe(Voix + QStringLiteral("marie.wav")));
    EXPECT_FALSE(existe(Voix + QStringLiteral("marie.mp3")));
    EXPECT_EQ(ligne(QStringLiteral("Marie"))["voix"].toString(), QStringLiteral("/"));
    EXPECT_EQ(v->T_voix->text(), QString());
    EXPECT_EQ(disposition(), "ee-- 3795 3795 -");
}

TEST_F(FenetreVoix, RefusedNamesChangeNothing) {
    wav(Voix + QStringLiteral("marie.wav"));
    ouvrirVoix();
    choisirLigne(1);
    // One character more than the limit of 50 named in the message.
    const QString trop(51, QLatin1Char('a'));
    struct Cas {
        QString nom, extrait;
    };
    // The cases are an empty name, one too long, one with a path separator, one that is a folder
    // reference, and one that differs from Marie's voice only by case. Allowing the last would
    // make two persons share one file.
    for (const Cas &c : {Cas{QString(), QStringLiteral("Indiquer un nom de voix")},
                         Cas{trop, QStringLiteral("trop long(max:50")},
                         Cas{QStringLiteral("a/b"), QStringLiteral("incorrect")},
                         Cas{QStringLiteral(".."), QStringLiteral("incorrect")},
                         Cas{QStringLiteral("MARIE"), QStringLiteral("est celui de Marie")}}) {
        SCOPED_TRACE(c.nom.toStdString());
        taper(v->T_voix, c.nom);
        script().boite(QStringLiteral("NOM DE VOIX"), c.extrait, vbOK, {}, vbExclamation);
        ASSERT_TRUE(clic(a()->B_enregaudio));
        // The window stays ready to record after a refusal, so each case starts from the same
        // state and Jean's record still holds "/".
        EXPECT_TRUE(a()->etat.pretEnreg);
        EXPECT_EQ(ligne(QStringLiteral("Jean"))["voix"].toString(), QStringLiteral("/"));
    }
    EXPECT_TRUE(existe(Voix + QStringLiteral("marie.wav")));
}

// With visuactive set, a click in the register shows the picture and plays the voice through the
// VOIX window, which stays hidden. That is why v is fetched here by name: ouvrirVoix would show
// the window.
TEST_F(FenetreVoix, TheRegisterOpenedFromTheViewerPlaysTheClickedVoice) {
    albumcourant.visuactive = true;
    wav(Voix + QStringLiteral("marie.wav"), 1.0);
    creerImage(QStringLiteral("D:\\ALBUMTEST\\identite\\marie.JPG"));
    dao::Database(BaseP).Execute(
        QStringLiteral("UPDATE personnages SET photo = 'marie' WHERE personnage = 'Marie'"));
    ouvrir();
    v = formes::de<persons::Voix>(QStringLiteral("VOIX"));
    ASSERT_NE(v, nullptr);
    cliquer(2, 1);
    EXPECT_TRUE(fenetre->L_ident->isVisible());
    EXPECT_EQ(a()->M_audio->Mode(), son::WaveAudio::mciModePlay);
    EXPECT_FALSE(v->isVisible());
}

// Uses the parent fixture, which adds none of the three persons, so the click can only land on the
// heading row. It must neither start a sound nor show a picture.
TEST_F(MondeVoix, AnEmptyRegisterOpenedFromTheViewerDoesNothingOnAClick) {
    albumcourant.visuactive = true;
    ouvrir();
    QTest::mouseClick(
        fenetre->G_photo->viewport(), Qt::LeftButton, {},
        fenetre->G_photo->visualRect(fenetre->G_photo->model()->index(0, 1)).center());
    auto *v = formes::de<persons::Voix>(QStringLiteral("VOIX"));
    EXPECT_NE(v->F_audio->M_audio->Mode(), son::WaveAudio::mciModePlay);
    EXPECT_FALSE(fenetre->L_ident->isVisible());
}

} // namespace
} // namespace album::test
