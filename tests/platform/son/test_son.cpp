// Sound layer: pure computations, the wave device (play, record, save), the bar and the MP3
// player, over ALSA's null device and a file-fed input (no sound card needed).

#include "platform/fichiers/fichiers.h"
#include "platform/son/son.h"
#include "platform/son/son_barre.h"
#include "platform/son/son_moteur.h"
#include "platform/son/son_mp3.h"
#include "platform/son/son_onde.h"
#include "support/environnement.h"
#include "support/sonessai.h"

#include <QFile>
#include <QToolButton>

#include <gtest/gtest.h>
#include <sndfile.h>

#include <vector>

using namespace album;
using namespace album::son;
using album::test::attendre;

namespace {

// --- Pure computations ------------------------------------------------------------------------

TEST(Son, AttenteGardeLeRythmeDuTempsReel) {
    // The wait is the duration of the frames sent, less the time elapsed and the lead allowed, and
    // not below zero. 44100 frames at 22050 Hz last 2 s; with 0.5 s elapsed and 0.2 s of lead, 1.3
    // s remain. At 0.9 s elapsed, one second of sound is only 0.1 s ahead, within the lead, so
    // there is no wait. A zero frequency gives 0 instead of a division.
    struct Cas {
        const char *nom;
        qint64 trames;
        int frequence;
        double ecoule, avance, attendu;
    } cas[] = {
        {"en retard", 22050, 22050, 2.0, 0.2, 0.0},
        {"dans l'avance permise", 22050, 22050, 0.9, 0.2, 0.0},
        {"trop en avance", 44100, 22050, 0.5, 0.2, 1.3},
        {"au départ", 1024, 44100, 0.0, 0.0, 1024.0 / 44100},
        {"fréquence nulle", 1000, 0, 0.0, 0.2, 0.0},
    };
    for (const auto &c : cas)
        EXPECT_NEAR(attente(c.trames, c.frequence, c.ecoule, c.avance), c.attendu, 1e-9) << c.nom;
}

TEST(Son, PositionMp3ResteSousLaFinJusquALaFinReelle) {
    // While playing, the position is held to 6 below the estimated length: 995 and 1200 out of
    // 1000 both become 994. With no estimate both numbers are 0, even though 300 were played, so a
    // caller cannot take an unknown length for a reached end.
    struct Cas {
        const char *nom;
        qint64 joues, estimes;
        PositionMp3 attendu;
    } cas[] = {
        {"début", 0, 1000, {0, 1000}},
        {"au milieu", 400, 1000, {400, 1000}},
        {"estimation trop courte", 1200, 1000, {994, 1000}},
        {"juste avant la fin", 995, 1000, {994, 1000}},
        {"longueur inconnue", 300, 0, {0, 0}},
    };
    for (const auto &c : cas) {
        EXPECT_EQ(positionEnCours(c.joues, c.estimes), c.attendu) << c.nom;
        // The windows' end test never fires before the real end.
        const auto p = positionEnCours(c.joues, c.estimes);
        // This is why the margin is 6: 994 is not above 1000 - 5, so a window that tests for the
        // last 5 units does not stop the player early on a poor estimate.
        EXPECT_FALSE(p.longueur > 6 && p.position > p.longueur - 5) << c.nom;
    }
    EXPECT_EQ(millisecondes(22050, 22050), 1000);
    EXPECT_EQ(millisecondes(11025, 22050), 500);
    // A zero frequency yields 0 rather than dividing by it.
    EXPECT_EQ(millisecondes(5, 0), 0);
}

// --- Wave device ------------------------------------------------------------------------------

struct Monde {
    // Set up before the constructor's body, which needs its home folder to write the sound
    // configuration. Tests build their Monde ahead of the devices they open.
    test::Environnement env;
    // By default the input is fed three seconds of a 440 Hz tone; entree false leaves the machine
    // with an output and no input.
    explicit Monde(const QByteArray &capture = test::tonalite(440, 3.0), bool entree = true) {
        test::configurerSon(env.maison(), capture, entree);
    }
    QString fichier(const QString &nom) const { return env.racine() + QLatin1Char('/') + nom; }
};

// Keeps the completion codes in order of arrival, so that a test can check both which notices came
// and that no extra one did. The source must really be a WaveAudio, as the cast is unchecked. The
// lambda holds this, so the object must not be copied or moved.
struct Notices {
    std::vector<int> codes;
    explicit Notices(QObject *source) {
        QObject::connect(static_cast<WaveAudio *>(source), &WaveAudio::Done,
                         [this](int c) { codes.push_back(c); });
    }
};

// Close comes first so that a device already in use can be opened again; on a closed one it does
// nothing. The type and file must be set before Open, which works from them. Nothing is asserted
// here because some tests expect the opening to fail: callers check Error or Mode. Despite
// setNotify(false), a later Play still ends with a Done notice.
void ouvrir(WaveAudio &w, const QString &chemin) {
    w.setNotify(false);
    w.setWait(true);
    w.setShareable(false);
    w.Command(QStringLiteral("Close"));
    w.setDeviceType(QStringLiteral("Waveaudio"));
    w.setFileName(chemin);
    w.Command(QStringLiteral("Open"));
}

TEST(Son, ChaqueSorteDeWavJoueJusquAuBout) {
    // The kinds differ in encoding, channel count and rate, so playback has to convert what it
    // reads rather than pass the file's bytes to the output.
    Monde m;
    struct Cas {
        const char *nom;
        int format, canaux, frequence;
    } cas[] = {
        {"mono 16 bits", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050},
        {"stéréo 8 bits", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 2, 11025},
        {"mu-law", SF_FORMAT_WAV | SF_FORMAT_ULAW, 1, 8000},
        {"A-law", SF_FORMAT_WAV | SF_FORMAT_ALAW, 1, 8000},
        {"ADPCM IMA", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 1, 22050},
        {"flottant 32 bits", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 48000},
        {"24 bits 6 canaux", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 6, 44100},
    };
    for (const auto &c : cas) {
        const QString f = m.fichier(QStringLiteral("son.wav"));
        test::ecrireTonaliteWav(f, c.format, c.canaux, c.frequence, 440, 0.4);
        WaveAudio w;
        Notices n(&w);
        ouvrir(w, f);
        ASSERT_EQ(w.Error(), 0) << c.nom << w.ErrorMessage().toStdString();
        EXPECT_NEAR(w.Length(), 400, 20) << c.nom; // ADPCM pads its last block
        w.Command(QStringLiteral("Play"));
        // Play returns while the sound is still running, even after setWait(true); the end is
        // known only through Done.
        EXPECT_EQ(w.Mode(), WaveAudio::mciModePlay) << c.nom;
        ASSERT_TRUE(attendre([&] { return !n.codes.empty(); })) << c.nom;
        // Compared with a whole vector, so a second notice would fail as surely as a wrong code.
        EXPECT_EQ(n.codes, std::vector<int>{mciSuccessful}) << c.nom;
        EXPECT_EQ(w.Mode(), WaveAudio::mciModeStop) << c.nom;
        w.Command(QStringLiteral("Close"));
    }
}

TEST(Son, FermerPendantLaLectureDonneUnAutreCode) {
    Monde m;
    const QString f = m.fichier(QStringLiteral("long.wav"));
    // Two seconds of sound, far longer than the calls below take, so Close arrives in the middle
    // of playback.
    test::ecrireTonaliteWav(f, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 440, 2.0);
    WaveAudio w;
    Notices n(&w);
    ouvrir(w, f);
    w.Play();
    w.Close();
    // The mode changes within the call, whereas the notice needs the event loop.
    EXPECT_EQ(w.Mode(), WaveAudio::mciModeNotOpen);
    // The notice comes through the event loop; no success follows.
    attendre([] { return false; }, 300);
    // The condition above cannot come true, so the loop simply runs for its 300 ms; a late success
    // from the playback that was cut short would show here as a second code.
    EXPECT_EQ(n.codes, std::vector<int>{mciAborted});

    // Closed, then opened again: it plays again, paused and resumed on the way.
    ouvrir(w, f);
    w.Play();
    w.Pause();
    EXPECT_EQ(w.Mode(), WaveAudio::mciModePause);
    w.Play();
    EXPECT_EQ(w.Mode(), WaveAudio::mciModePlay);
    // Pausing and resuming send no notice, but Stop ends the playback and adds the second
    // mciAborted. The list was not cleared, so it holds one code per interrupted playback.
    w.Stop();
    attendre([] { return false; }, 100);
    EXPECT_EQ(n.codes, (std::vector<int>{mciAborted, mciAborted}));
}

TEST(Son, UnPeripheriqueFermeResteSansEffet) {
    Monde m;
    WaveAudio w;
    Notices n(&w);
    // Close appears at both ends, to show that closing twice is harmless. These commands send no
    // notice either, or the single mciFailure expected after Play would not be alone.
    for (const char *c : {"Close", "Stop", "Pause", "Record", "Save", "Close"}) {
        w.Command(QString::fromLatin1(c));
        EXPECT_EQ(w.Mode(), WaveAudio::mciModeNotOpen) << c;
    }
    w.Command(QStringLiteral("Play")); // nothing to play: a failure notice, so waiters go on
    ASSERT_TRUE(attendre([&] { return !n.codes.empty(); }));
    EXPECT_EQ(n.codes, std::vector<int>{mciFailure});
    EXPECT_NE(w.Error(), 0);

    // Another device type, a file that is no sound: nothing opens.
    w.setDeviceType(QStringLiteral("CDAudio"));
    w.Open();
    EXPECT_EQ(w.Mode(), WaveAudio::mciModeNotOpen);
    const QString texte = m.fichier(QStringLiteral("texte.wav"));
    QFile t(texte);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("ceci n'est pas un son");
    t.close();
    // Sets the type back to Waveaudio, so this refusal comes from the content of the file: a .wav
    // name is not enough.
    ouvrir(w, texte);
    EXPECT_EQ(w.Mode(), WaveAudio::mciModeNotOpen);
    EXPECT_NE(w.Error(), 0);
}

// For mono files only: the buffer has two bytes per frame, while the read stores one short per
// channel for each frame. A file that cannot be opened gives an empty array.
QByteArray echantillons(const QString &hote) {
    // Zeroed because libsndfile requires the format field to be 0 when opening a file for reading.
    SF_INFO info{};
    SNDFILE *f = sf_open(QFile::encodeName(hote).constData(), SFM_READ, &info);
    if (!f)
        return {};
    QByteArray r(info.frames * 2, '\0');
    sf_readf_short(f, reinterpret_cast<short *>(r.data()), info.frames);
    sf_close(f);
    return r;
}

TEST(Son, UnEnregistrementEstUnWavPcm16MonoALaFrequenceDeLaTonalite) {
    Monde m(test::tonalite(440, 3.0));
    const QString f = m.env.dossierProg() + QStringLiteral("/enreg.wav");
    WaveAudio w;
    ouvrir(w, f);
    // The file does not exist yet, and the device still opens, stopped and ready to record.
    ASSERT_EQ(w.Mode(), WaveAudio::mciModeStop);
    w.Command(QStringLiteral("Record"));
    ASSERT_EQ(w.Error(), 0) << w.ErrorMessage().toStdString();
    EXPECT_EQ(w.Mode(), WaveAudio::mciModeRecord);
    // The recorded length is in milliseconds: 400 of them at 22050 Hz are the 8820 frames required
    // further down.
    ASSERT_TRUE(attendre([&] { return w.LongueurEnregistree() >= 400; }));
    EXPECT_FALSE(QFile::exists(f)) << "nothing is written before Save";
    w.Command(QStringLiteral("Save"));
    EXPECT_EQ(w.Error(), 0) << w.ErrorMessage().toStdString();
    w.Command(QStringLiteral("Close"));

    // Read back after Close through the same function the program uses to recognise its
    // recordings.
    const InfoSon info = examiner(f);
    EXPECT_TRUE(info.lisible);
    EXPECT_TRUE(info.riff);
    EXPECT_TRUE(info.pcm16);
    EXPECT_EQ(info.canaux, 1);
    EXPECT_EQ(info.frequence, 22050);
    EXPECT_GE(info.trames, 22050 * 4 / 10);
    // Three seconds would be 66150 frames. The input comes from a file and could be drained at
    // once, so a recorder that did not pace itself would go beyond this.
    EXPECT_LT(info.trames, 22050 * 3); // kept at the pace of real time
    EXPECT_TRUE(estEnregistrement(info));
    // Checks the sound and not just the header: samples taken at 44100 Hz but labelled 22050 would
    // play at half speed and show 220 Hz here.
    EXPECT_NEAR(test::frequenceDominante(echantillons(f), 22050), 440.0, 5.0);
}

TEST(Son, SansMicrophoneRienNEstEnregistre) {
    Monde m({}, false);
    const QString f = m.env.dossierProg() + QStringLiteral("/enreg.wav");
    WaveAudio w;
    ouvrir(w, f);
    w.Command(QStringLiteral("Record"));
    EXPECT_NE(w.Error(), 0);
    // A failed Record leaves the device open and stopped, so it can still be given other commands.
    EXPECT_EQ(w.Mode(), WaveAudio::mciModeStop);
    // Save with nothing recorded must report an error and create no file, otherwise an empty
    // recording would later be taken for a real one.
    w.Command(QStringLiteral("Save"));
    EXPECT_NE(w.Error(), 0);
    EXPECT_FALSE(QFile::exists(f));
    EXPECT_FALSE(estEnregistrement(examiner(f)));
    // Playback still works without an input.
    EXPECT_TRUE(sortieDisponible());
    EXPECT_FALSE(entreeDisponible());
}

// --- Bar --------------------------------------------------------------------------------------

TEST(Son, LaBarreEmetSesClicsPuisPiloteLePeripherique) {
    Monde m;
    const QString f = m.fichier(QStringLiteral("son.wav"));
    test::ecrireTonaliteWav(f, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 440, 2.0);
    MMControl barre;
    barre.resize(80, 30);
    std::vector<QString> clics;
    QObject::connect(&barre, &MMControl::PlayClick, [&] { clics.push_back("Play"); });
    QObject::connect(&barre, &MMControl::PauseClick, [&] { clics.push_back("Pause"); });
    // The signal comes before the bar acts on the device. This handler closes it, so the bar's own
    // Stop then falls on a closed device and has no effect, which is why the mode is
    // mciModeNotOpen after the click and not mciModeStop.
    QObject::connect(&barre, &MMControl::StopClick, [&] {
        clics.push_back("Stop");
        barre.Command(QStringLiteral("Close")); // as the windows do
    });
    QObject::connect(&barre, &MMControl::RecordClick, [&] { clics.push_back("Record"); });
    // The buttons are enabled before a file is set or opened; the bar does not grey them out by
    // itself.
    for (auto *b :
         {barre.boutonPlay(), barre.boutonPause(), barre.boutonStop(), barre.boutonRecord()})
        EXPECT_TRUE(b->isEnabled());
    // The button's name for screen readers, fixed here because a change would go unseen on screen.
    EXPECT_EQ(barre.boutonRecord()->accessibleName(), QStringLiteral("Enregistrement"));
    barre.setDeviceType(QStringLiteral("Waveaudio"));
    barre.setFileName(f);
    barre.Command(QStringLiteral("Open"));
    barre.boutonPlay()->click();
    EXPECT_EQ(barre.Mode(), WaveAudio::mciModePlay);
    barre.boutonPause()->click();
    EXPECT_EQ(barre.Mode(), WaveAudio::mciModePause);
    barre.boutonStop()->click();
    EXPECT_EQ(barre.Mode(), WaveAudio::mciModeNotOpen);
    barre.setRecordEnabled(false);
    EXPECT_FALSE(barre.RecordEnabled());
    barre.boutonRecord()->click(); // disabled: nothing
    // The list proves that the disabled Record button emitted nothing, not merely that the device
    // did not record.
    EXPECT_EQ(clics, (std::vector<QString>{"Play", "Pause", "Stop"}));

    // Record on the bar records into the device; the file is written only by Save.
    const QString enreg = m.fichier(QStringLiteral("bar.wav"));
    barre.setRecordEnabled(true);
    // The file can be changed here because the Stop handler closed the device; Open then takes the
    // new name.
    barre.setFileName(enreg);
    barre.Command(QStringLiteral("Open"));
    barre.boutonRecord()->click();
    EXPECT_EQ(barre.Mode(), WaveAudio::mciModeRecord);
    // Lets some sound come in first, so that the missing file below means an unsaved recording was
    // dropped and not that there was nothing to write.
    attendre([&] { return barre.peripherique().LongueurEnregistree() > 100; });
    barre.boutonStop()->click();
    EXPECT_FALSE(QFile::exists(enreg));
}

// --- MP3 player -------------------------------------------------------------------------------

TEST(Son, UnMp3JoueJusquASaLongueurPuisSArrete) {
    Monde m;
    Mp3P p;
    std::vector<std::pair<qint32, qint32>> positions;
    std::vector<qint16> etats;
    QObject::connect(&p, &Mp3P::PositionChange,
                     [&](qint32 pos, qint32 lon) { positions.emplace_back(pos, lon); });
    QObject::connect(&p, &Mp3P::StateChange, [&](qint16 e) { etats.push_back(e); });
    ASSERT_TRUE(p.Open(test::fixture(QStringLiteral("son/tonalite.mp3"))));
    // The tolerance allows for the silence an MP3 encoder adds at the start and end of a sound.
    EXPECT_NEAR(p.Length(), 500, 80);
    p.Play();
    ASSERT_TRUE(attendre([&] { return etats.size() >= 2; }));
    EXPECT_EQ(etats, (std::vector<qint16>{Mp3P::EnLecture, Mp3P::Arrete}));
    // With fewer than two positions the comparisons below would check nothing.
    ASSERT_GE(positions.size(), 2u);
    for (std::size_t i = 1; i < positions.size(); ++i)
        EXPECT_GE(positions[i].first, positions[i - 1].first);
    // The last position must equal the length, which is how a window knows the real end. It has to
    // be there by the time Arrete is seen, as nothing more is waited for.
    const auto fin = positions.back();
    EXPECT_EQ(fin.first, fin.second);
    EXPECT_NEAR(fin.second, 500, 80);
    // Stops before the last pair, the only one allowed to reach the end. The others keep the
    // margin of positionEnCours: for a length of 500, at most 494. A pair of zeros would fail, so
    // the length must be known from the first position.
    for (std::size_t i = 0; i + 1 < positions.size(); ++i)
        EXPECT_LE(positions[i].first, positions[i].second - 6);

    // Pause, resume, stop.
    etats.clear();
    // Plays again after reaching the end, with no new Open.
    p.Play();
    p.Pause();
    EXPECT_EQ(p.State(), Mp3P::EnPause);
    p.Play();
    EXPECT_EQ(p.State(), Mp3P::EnLecture);
    p.Stop();
    p.Close();
    // The event loop is not run since the list was cleared, so these states must be emitted within
    // the calls themselves. Close after Stop adds no second Arrete.
    EXPECT_EQ(etats,
              (std::vector<qint16>{Mp3P::EnLecture, Mp3P::EnPause, Mp3P::EnLecture, Mp3P::Arrete}));
}

TEST(Son, UnMp3AbsentOuIllisibleNeJoueRien) {
    Monde m;
    const QString texte = m.fichier(QStringLiteral("faux.mp3"));
    QFile t(texte);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    // The letter x is not the 0xFF byte that starts an MPEG frame, so the decoder finds no frame
    // in the file.
    t.write(QByteArray(4000, 'x'));
    t.close();
    // Three ways to fail: no such file, a file that is not MP3, and a path with a drive letter
    // that leads nowhere.
    for (const QString &f :
         {m.fichier(QStringLiteral("absent.mp3")), texte, QStringLiteral("Q:\\nulle\\part.mp3")}) {
        Mp3P p;
        int positions = 0;
        std::vector<qint16> etats;
        QObject::connect(&p, &Mp3P::PositionChange, [&] { ++positions; });
        QObject::connect(&p, &Mp3P::StateChange, [&](qint16 e) { etats.push_back(e); });
        EXPECT_FALSE(p.Open(f)) << f.toStdString();
        p.Play();
        attendre([] { return false; }, 100);
        EXPECT_EQ(positions, 0);
        // Open and Play together give one Arrete and no EnLecture, so a window waiting for the end
        // goes on instead of hanging.
        EXPECT_EQ(etats, std::vector<qint16>{Mp3P::Arrete});
        // Stop and Close must also be possible on a player that opened nothing.
        p.Stop();
        p.Close();
    }
}

// PortAudio, libsndfile and libmpg123 are opened on first use: on a machine without them,
// every command fails with the loader's reason (no crash, no file written) and waiters get
// their notice; once they are there, the same file plays.
TEST(Son, SansSesBibliothequesChaqueCommandeEchoueEnDisantPourquoi) {
    Monde m;
    const QString f = m.fichier(QStringLiteral("son.wav"));
    test::ecrireTonaliteWav(f, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 440, 0.2);
    // Looks only for the common part of the message, since the name of the library differs from
    // one command to another.
    const auto absente = [](const QString &texte) {
        return texte.contains(QStringLiteral("n'est pas installée"));
    };
    WaveAudio deja; // opened before: its Play reads the file again
    Notices n(&deja);
    ouvrir(deja, f);
    ASSERT_EQ(deja.Error(), 0);
    // From here on loading fails, for objects that exist already as well as for new ones; deja
    // therefore had to be opened above this line.
    simulerSansBibliotheques(true);

    // The reason travels in the result itself, so a caller can tell a missing library from an
    // unreadable file.
    const InfoSon info = examiner(f);
    EXPECT_FALSE(info.lisible);
    EXPECT_TRUE(absente(info.erreur)) << info.erreur.toStdString();
    EXPECT_FALSE(sortieDisponible());
    EXPECT_FALSE(entreeDisponible());

    deja.Play();
    ASSERT_TRUE(attendre([&] { return !n.codes.empty(); }));
    EXPECT_EQ(n.codes, std::vector<int>{mciFailure});
    EXPECT_TRUE(absente(deja.ErrorMessage())) << deja.ErrorMessage().toStdString();

    WaveAudio w;
    ouvrir(w, f);
    EXPECT_EQ(w.Mode(), WaveAudio::mciModeNotOpen);
    // The two failures keep distinct codes: 4 when an existing file cannot be opened, 7 below when
    // recording cannot start. The message gives the loader's reason in both.
    EXPECT_EQ(w.Error(), 4);
    EXPECT_TRUE(absente(w.ErrorMessage())) << w.ErrorMessage().toStdString();
    const QString neuf = m.fichier(QStringLiteral("neuf.wav"));
    ouvrir(w, neuf);
    w.Command(QStringLiteral("Record"));
    EXPECT_EQ(w.Error(), 7);
    EXPECT_TRUE(absente(w.ErrorMessage())) << w.ErrorMessage().toStdString();
    QString raison;
    // Called directly because Record has already failed and Save would have no samples to write.
    // The write must fail before creating the file, as the check after it shows.
    EXPECT_FALSE(interne::ecrireWav(neuf, {1, 2, 3}, frequenceEnregistrement, &raison));
    EXPECT_TRUE(absente(raison)) << raison.toStdString();
    EXPECT_FALSE(QFile::exists(neuf));

    Mp3P p;
    std::vector<qint16> etats;
    QObject::connect(&p, &Mp3P::StateChange, [&](qint16 e) { etats.push_back(e); });
    EXPECT_FALSE(p.Open(test::fixture(QStringLiteral("son/tonalite.mp3"))));
    p.Play();
    // A player without its library behaves like one given a bad file: Open answers false and
    // waiters get a single Arrete.
    EXPECT_EQ(etats, std::vector<qint16>{Mp3P::Arrete});

    simulerSansBibliotheques(false);
    // The same w and p are used again without being rebuilt, so a failed load must not be
    // remembered: the next command has to try again.
    ouvrir(w, f);
    EXPECT_EQ(w.Error(), 0) << w.ErrorMessage().toStdString();
    EXPECT_TRUE(p.Open(test::fixture(QStringLiteral("son/tonalite.mp3"))));
}

} // namespace
