// The sound file of an item: identification variants, deletion, copying in, putting a
// recording in place.

#include "comments/sonitem.h"
#include "monde_son.h"
#include "platform/dialogues/dialogues.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sndfile.h>

using namespace album;
using namespace album::comments;
using album::test::MondeSon;

namespace {

void dater(const QString &hote, int secondes) {
    namespace fs = std::filesystem;
    // Only the gap between two files matters. The epoch of the file clock is left to the library,
    // so the resulting calendar date means nothing.
    const auto t = fs::file_time_type(std::chrono::seconds(1700000000 + secondes));
    fs::last_write_time(fs::path(hote.toStdString()), t);
}

TEST(SonItem, AppartenanceSansEgardALaCasse) {
    // The whole base name must match, so neither img0011.wav for img001 nor img001.wav for img00
    // belongs, and an empty name owns nothing, not even ".wav". Case is ignored for accented
    // letters too, which is why the strings are decoded as UTF-8 before the comparison.
    struct Cas {
        const char *fichier, *nom;
        bool attendu;
    } cas[] = {
        {"IMG001.WAV", "img001", true},  {"img001.mp3", "IMG001", true},
        {"img001.txt", "img001", false}, {"img0011.wav", "img001", false},
        {"img001.wav", "img00", false},  {".wav", "", false},
        {"Été.Mp3", "éTÉ", true},
    };
    for (const auto &c : cas)
        EXPECT_EQ(appartient(QString::fromUtf8(c.fichier), QString::fromUtf8(c.nom)), c.attendu)
            << c.fichier << " " << c.nom;
}

// The four files of the table, the .wav and .mp3 dated by the case; their C: copies too.
struct Quatre {
    MondeSon m;
    Quatre(int dateWav, int dateMp3) {
        for (const QString &d : {m.stock, m.sauv}) {
            for (const char *f : {"IMG001.WAV", "img001.mp3", "img001.txt", "img0011.wav"})
                MondeSon::ecrire(d + QLatin1Char('/') + QLatin1String(f));
            // The dates are set after all the files are written, because writing a file changes
            // its modification time.
            dater(d + QStringLiteral("/IMG001.WAV"), dateWav);
            dater(d + QStringLiteral("/img001.mp3"), dateMp3);
        }
    }
};

TEST(SonItem, IdentificationDeChaqueFenetre) {
    const QStringList tous = {"IMG001.WAV", "img001.mp3", "img001.txt", "img0011.wav"};
    // In attendu the two booleans are the WAV and the MP3 found, then comes the extension
    // retained. Premier and Dernier fit a listing ordered without regard to case, where img001.mp3
    // precedes IMG001.WAV: the first one found is the MP3 alone, while going on to the end sets
    // both flags and finishes on ".wav".
    struct Cas {
        const char *nom;
        Variante v;
        // Among these variants only Recent deletes. With 10 and 0 the WAV stays, with 0 and 10 the
        // MP3; with 5 and 5 the WAV goes, so it must be strictly newer to stay. Mp3 ignores the
        // dates: its WAV is newer by 10 seconds, yet the MP3 is chosen and both files remain.
        int dateWav, dateMp3;
        IdentAudio attendu;
        QStringList restent; // on D: and on C:
    } cas[] = {
        {"premier trouvé (visionneuse)", Variante::Premier, 0, 0, {false, true, ".mp3"}, tous},
        {"dernier listé (TEXTPHOT, VOIX)", Variante::Dernier, 0, 0, {true, true, ".wav"}, tous},
        {"le MP3 gagne (source externe)", Variante::Mp3, 10, 0, {false, true, ".mp3"}, tous},
        {"le WAV plus récent reste",
         Variante::Recent,
         10,
         0,
         {true, false, ".wav"},
         {"IMG001.WAV", "img001.txt", "img0011.wav"}},
        {"le MP3 plus récent reste",
         Variante::Recent,
         0,
         10,
         {false, true, ".mp3"},
         {"img001.mp3", "img001.txt", "img0011.wav"}},
        {"même date: le WAV part",
         Variante::Recent,
         5,
         5,
         {false, true, ".mp3"},
         {"img001.mp3", "img001.txt", "img0011.wav"}},
    };
    for (const char *nom : {"img001", "IMG001"}) {
        for (const auto &c : cas) {
            // The files are made again for each case, since a Recent case leaves one sound fewer
            // for the next.
            Quatre q(c.dateWav, c.dateMp3);
            const IdentAudio r =
                identaudio(q.m.dossier(), QString::fromLatin1(nom), c.v, q.m.copies());
            EXPECT_EQ(r, c.attendu) << c.nom << " / " << nom;
            EXPECT_EQ(MondeSon::liste(q.m.stock), MondeSon::trie(c.restent))
                << c.nom << " / " << nom;
            EXPECT_EQ(MondeSon::liste(q.m.sauv), MondeSon::trie(c.restent))
                << c.nom << " / " << nom;
        }
    }
}

TEST(SonItem, RienATrouver) {
    MondeSon m;
    // An empty folder and a missing one both give the default IdentAudio, even with Recent, which
    // has no date to compare here. killaudio on missing folders only has to return.
    EXPECT_EQ(identaudio(m.dossier(), "img001", Variante::Recent), IdentAudio{});
    EXPECT_EQ(identaudio("D:\\vacances\\audio\\ABSENT", "img001", Variante::Premier), IdentAudio{});
    killaudio("D:\\vacances\\audio\\ABSENT", "img001", {"c:\\absent"});
}

TEST(SonItem, KillaudioNeTouchePasAuxAutresFichiers) {
    Quatre q(0, 0);
    // Unlike Recent, killaudio removes both kinds of sound, on the unit and in the copies. The
    // .txt and the longer name img0011.wav stay, by the same belonging rule as above.
    killaudio(q.m.dossier(), "Img001", q.m.copies());
    EXPECT_EQ(MondeSon::liste(q.m.stock), MondeSon::trie({"img001.txt", "img0011.wav"}));
    EXPECT_EQ(MondeSon::liste(q.m.sauv), MondeSon::trie({"img001.txt", "img0011.wav"}));
}

TEST(SonItem, CopierUnFichierEnPlace) {
    MondeSon m;
    const QString dehors = m.env.racine() + QStringLiteral("/Chanson.MP3");
    MondeSon::ecrire(dehors, "mp3");
    MondeSon::ecrire(m.stock + QStringLiteral("/img001.wav"), "ancien");
    MondeSon::ecrire(m.sauv + QStringLiteral("/img001.wav"), "ancien");
    QString ext;
    // An item keeps one sound, so the old .wav goes from both folders when the .mp3 arrives. The
    // reported extension is in lower case although the source ends in ".MP3".
    ASSERT_TRUE(copieraudio(dehors, m.dossier(), "img001", m.copies(), &ext));
    EXPECT_EQ(ext, QStringLiteral(".mp3"));
    EXPECT_EQ(MondeSon::liste(m.stock), QStringList{"img001.mp3"});
    EXPECT_EQ(MondeSon::liste(m.sauv), QStringList{"img001.mp3"});
    EXPECT_EQ(m.env.lire(m.stock + QStringLiteral("/img001.mp3")), QByteArray("mp3"));

    // The item's own file chosen again stays (and the other kind goes).
    MondeSon::ecrire(m.stock + QStringLiteral("/IMG001.WAV"), "autre");
    // Source and destination are the same file under another case. The comparison must ignore
    // case, otherwise clearing the old sound before the copy would destroy the only source. The
    // content is read again to prove that the file was not emptied.
    ASSERT_TRUE(copieraudio(QStringLiteral("D:\\vacances\\audio\\CLASSEUR\\IMG001.MP3"),
                            m.dossier(), "img001", m.copies(), &ext));
    EXPECT_EQ(MondeSon::liste(m.stock), QStringList{"img001.mp3"});
    EXPECT_EQ(m.env.lire(m.stock + QStringLiteral("/img001.mp3")), QByteArray("mp3"));
    EXPECT_EQ(MondeSon::liste(m.sauv), QStringList{"img001.mp3"});
}

TEST(SonItem, CopierRefuseCeQuiNEstNiWavNiMp3) {
    MondeSon m;
    MondeSon::ecrire(m.stock + QStringLiteral("/img001.wav"), "ancien");
    const QString flac = m.env.racine() + QStringLiteral("/chant.flac");
    MondeSon::ecrire(flac);
    dialogues::script().boite(QStringLiteral("COPIE AUDIO"), QStringLiteral("chant.flac"), vbOK);
    // The refusal must come before anything is removed: the old img001.wav is still there
    // afterwards.
    EXPECT_FALSE(copieraudio(flac, m.dossier(), "img001", m.copies()));
    EXPECT_EQ(MondeSon::liste(m.stock), QStringList{"img001.wav"});

    // A file that cannot be read: the old sound stays.
    dialogues::script().boite(QStringLiteral("COPIE AUDIO"), QStringLiteral("absent.wav"), vbOK);
    EXPECT_FALSE(copieraudio(m.env.racine() + QStringLiteral("/absent.wav"), m.dossier(), "img001",
                             m.copies()));
    EXPECT_EQ(MondeSon::liste(m.stock), QStringList{"img001.wav"});
}

TEST(SonItem, SansSauvegardeRienSousC) {
    MondeSon m(false);
    const QString dehors = m.env.racine() + QStringLiteral("/voix.wav");
    MondeSon::ecrire(dehors);
    ASSERT_TRUE(copieraudio(dehors, m.dossier(), "img001", m.copies()));
    EXPECT_FALSE(QDir(m.env.dossierLecteur('C') + QStringLiteral("/vacances")).exists());
}

TEST(SonItem, UnEnregistrementVideGardeLAncienSon) {
    MondeSon m;
    MondeSon::ecrire(m.stock + QStringLiteral("/img001.mp3"), "mp3");
    const QString enreg = cheminenreg();
    // A null QByteArray writes no file, so the first pass has no enreg.wav at all. The second has
    // one that begins like a WAV but cannot be read as a sound. Both keep the old MP3, and the
    // useless enreg.wav is removed.
    for (const QByteArray &contenu : {QByteArray(), QByteArray("RIFF pas un son")}) {
        if (!contenu.isNull())
            MondeSon::ecrire(m.env.dossierProg() + QStringLiteral("/enreg.wav"), contenu);
        dialogues::script().boite(QStringLiteral("ENREGISTREMENT AUDIO"),
                                  QStringLiteral("microphone"), vbOK);
        EXPECT_FALSE(placerenreg(enreg, m.dossier(), "img001", m.copies()));
        EXPECT_EQ(MondeSon::liste(m.stock), QStringList{"img001.mp3"});
        EXPECT_FALSE(QFile::exists(m.env.dossierProg() + QStringLiteral("/enreg.wav")));
    }
}

TEST(SonItem, UnEnregistrementQuiNePeutEtrePlaceResteDansEnreg) {
    MondeSon m;
    const QString enreg = cheminenreg();
    const QString hote = m.env.dossierProg() + QStringLiteral("/enreg.wav");
    // The recording is a valid sound, so the failure below comes from putting it in place and not
    // from the check on its content.
    test::ecrireTonaliteWav(hote, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 440, 0.2);
    // The binder folder is a file: the new sound cannot be written beside its place.
    ASSERT_TRUE(QDir(m.stock).removeRecursively());
    MondeSon::ecrire(m.stock);
    // Here enreg.wav is kept, unlike an empty recording, because it is the only copy of what was
    // recorded; the box gives its path.
    dialogues::script().boite(QStringLiteral("COPIE AUDIO"), QStringLiteral("gardé dans ") + enreg,
                              vbOK);
    EXPECT_FALSE(placerenreg(enreg, m.dossier(), "img001", m.copies()));
    EXPECT_TRUE(QFile::exists(hote));
    // Once the folder is back, the same recording goes in place and enreg.wav goes.
    QFile::remove(m.stock);
    QDir().mkpath(m.stock);
    // The retry uses the kept file as it is, with no new recording. enreg.wav may be deleted only
    // after this success.
    EXPECT_TRUE(placerenreg(enreg, m.dossier(), "img001", m.copies()));
    EXPECT_EQ(MondeSon::liste(m.stock), QStringList{"img001.wav"});
    EXPECT_FALSE(QFile::exists(hote));
}

} // namespace
