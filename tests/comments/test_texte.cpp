// The viewer's comment window `texte`: its place over the active photo window, its size from
// the text, the sound it starts, and what the slideshow and "Muet" change. The viewer's
// `ouvcom` is stood in for: the test sets `photocom`, `avectexte`, `avecaudio` and a photo
// window, and a control panel with "Muet" and the automatic slideshow's option.
#include "comments/texte.h"
#include "monde_son.h"

#include "platform/son/son_barre.h"
#include "platform/son/son_mp3.h"
#include "platform/texte/textriche.h"
#include "shared/ecran.h"
#include "shared/fenphotos.h"
#include "shared/formes.h"
#include "support/script.h"
#include "support/sonessai.h"

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <sndfile.h>

namespace album::test {
namespace {

using comments::Texte;

// Sizes in twips, given to `ecran` and `fenphotos` by SetUp and used again in the expected
// positions. Corr is added to the window's height and, twice, to its top.
constexpr int Corr = 30;
// Height of the viewing area. The window is bounded by a third of it, here 5000.
constexpr int Visu = 15000;

// The control panel as the comment window reads it.
class PanneauEssai : public Fenetre {
public:
    PanneauEssai() : Fenetre(QStringLiteral("CONTROLES")) {
        // Both controls start unchecked: unless a test checks them, sound is on and the slideshow
        // is not automatic.
        C_mute = creer<QCheckBox>(QStringLiteral("C_mute"), 0, 0, 1000, 300);
        O_autodiapo = creer<QRadioButton>(QStringLiteral("O_autodiapo"), 0, 300, 1000, 300);
    }
    QCheckBox *C_mute;
    QRadioButton *O_autodiapo;
};

// Fixture that plays the viewer: it fills the shared album, screen and photo-window state that the
// comment window reads, then ouvrir() sets the two flags and shows the window. Files are written
// by rtf(), wav() and mp3() before ouvrir(), since the window loads and starts them as it opens.
class TexteVisu : public ::testing::Test {
protected:
    void SetUp() override {
        // edition() is virtual so that a derived fixture runs this same SetUp under another
        // edition. The call is made here and not in a constructor, where the override would not be
        // reached.
        lieredition(edition());
        albumcourant.unitestock = QStringLiteral("D:");
        albumcourant.lecteur = QStringLiteral("D");
        albumcourant.nomalbum = QStringLiteral("vacances");
        albumcourant.repapp = m.env.dossierProg();
        // 15 twips to the pixel: 1280 pixels make 19,200 twips, and the window takes a third,
        // 6400.
        ecran.largtwips = 1280 * 15;
        ecran.hauttwips = 1024 * 15;
        ecran.corrhaut = Corr;
        fenphotos.hautvisu = Visu;
        comments::enregistrerFenetresCommentaires();
        // The factory must be registered before the panel is asked for by name on the next line.
        formes::enregistrer(QStringLiteral("CONTROLES"), [] { return new PanneauEssai; });
        panneau = dynamic_cast<PanneauEssai *>(formes::forme(QStringLiteral("CONTROLES")));
        photo.Move(1500, 1200, 6000, 4500);
        photo.show();
        fenphotos.fenetres = {&photo};
        fenphotos.fenactive = 0;
        // Binder and photo in capitals, while the helpers write img001 in small letters: the files
        // must be found whatever the case.
        fenphotos.photocom = QStringLiteral("CLASSEUR\\IMG001");
    }
    // Windows are unloaded before their factories go. `fenphotos` is emptied because it holds a
    // pointer to `photo`, which dies with the fixture.
    void TearDown() override {
        formes::toutDecharger();
        formes::reinitialiserFabriques();
        fenphotos = {};
    }
    virtual Edition edition() const { return Edition::Photo; }

    void rtf(const QString &texte) {
        TexteRiche t;
        t.setText(texte);
        QDir().mkpath(m.env.dossierLecteur('D') + "/vacances/texte/CLASSEUR");
        t.SaveFile(m.env.dossierLecteur('D') + "/vacances/texte/CLASSEUR/img001.rtf");
    }
    // A short tone by default, so that tests waiting for the end of the sound stay quick.
    void wav(double secondes = 0.3) {
        ecrireTonaliteWav(m.stock + "/img001.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 440,
                          secondes);
    }
    void mp3() {
        QFile::copy(fixture(QStringLiteral("son/tonalite.mp3")), m.stock + "/img001.mp3");
    }
    // The flags are set before the window is created, because it decides from them what to show
    // and play. Returns the window even when it has stayed hidden.
    Texte *ouvrir(bool texte, bool audio) {
        fenphotos.avectexte = texte;
        fenphotos.avecaudio = audio;
        Texte *t = nullptr;
        EXPECT_TRUE(gestionnaire([&] {
            t = formes::de<Texte>(QStringLiteral("texte"));
            t->Show();
        }));
        return t;
    }

    MondeSon m{false};
    Fenetre photo{QStringLiteral("AFFICHAG")};
    PanneauEssai *panneau = nullptr;
};

TEST_F(TexteVisu, PlaceEtTaille) {
    rtf(QStringLiteral("Une ligne\rune autre"));
    Texte *t = ouvrir(true, false);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Left(), photo.Left());
    // With the photo at 1200 this gives 1200 + 615 + 60 = 1875. Size checks below allow 15 twips,
    // one pixel, for rounding.
    EXPECT_EQ(t->Top(), photo.Top() + 615 + 2 * Corr);
    EXPECT_NEAR(t->ScaleWidth(), 1280 * 15 / 3, 15);
    EXPECT_EQ(t->Caption(), "CLASSEUR\\IMG001");
    EXPECT_EQ(t->T_texte->Text(), "Une ligne\r\nune autre");
    const int hTexte = Fenetre::twips(t->T_texte->height());
    // The 450 is the share of the row with the quit button; it is missing from the height when the
    // automatic slideshow hides that button.
    EXPECT_NEAR(t->ScaleHeight(), hTexte + 450 + 360 + Corr, 15);
    EXPECT_NEAR(Fenetre::twips(t->B_fintexte->y()), hTexte, 15);
    EXPECT_NEAR(Fenetre::twips(t->B_fintexte->width()), 6400 - 60, 15);
    EXPECT_TRUE(t->T_texte->Locked());
    EXPECT_FALSE(t->M_audio->isVisible());
    // With no sound to play, the end of the sound is reported at once.
    EXPECT_TRUE(fenphotos.finaudio);
    ASSERT_TRUE(gestionnaire([t] { QTest::mouseClick(t->B_fintexte, Qt::LeftButton); }));
    EXPECT_FALSE(formes::chargee(QStringLiteral("texte")));
}

// 80 lines are too tall for the window, which stops at 5000 - 240 + 30 = 4790 twips, with 5000 -
// 450 - 600 = 3950 for the text box.
TEST_F(TexteVisu, UnLongTexteEstBorne) {
    QStringList lignes;
    for (int i = 0; i < 80; ++i)
        lignes << QStringLiteral("ligne %1").arg(i);
    rtf(lignes.join('\r'));
    Texte *t = ouvrir(true, false);
    EXPECT_NEAR(t->ScaleHeight(), Visu / 3 - 240 + Corr, 15);
    EXPECT_NEAR(Fenetre::twips(t->T_texte->height()), Visu / 3 - 450 - 600, 15);
}

TEST_F(TexteVisu, PlusieursPolicesEnArial10) {
    TexteRiche r;
    r.setText(QStringLiteral("Grand titre et texte"));
    r.setSelStart(0);
    r.setSelLength(5);
    r.setSelFontName(QStringLiteral("Courier New"));
    r.setSelFontSize(20);
    QDir().mkpath(m.env.dossierLecteur('D') + "/vacances/texte/CLASSEUR");
    r.SaveFile(m.env.dossierLecteur('D') + "/vacances/texte/CLASSEUR/IMG001.rtf");
    Texte *t = ouvrir(true, false);
    // The user must find nothing selected, even though the font has been changed over the whole
    // text.
    EXPECT_EQ(t->T_texte->SelLength(), 0);
    t->T_texte->setSelStart(0);
    // The whole text is selected so that the check includes the first five characters, saved in
    // Courier New 20.
    t->T_texte->setSelLength(t->T_texte->Text().size());
    EXPECT_EQ(t->T_texte->SelFontName(), std::optional<QString>("Arial"));
    EXPECT_EQ(t->T_texte->SelFontSize(), std::optional<double>(10));
}

// No RTF file is written although the text flag is set: the window opens with an empty box, and no
// message box is expected.
TEST_F(TexteVisu, TexteAbsentSansMessage) {
    Texte *t = ouvrir(true, false);
    EXPECT_TRUE(t->T_texte->Text().isEmpty());
    EXPECT_TRUE(t->isVisible());
}

TEST_F(TexteVisu, TexteSeulEnDiaporamaSansQuitter) {
    rtf(QStringLiteral("Diapo"));
    panneau->O_autodiapo->setChecked(true);
    Texte *t = ouvrir(true, false);
    const int hTexte = Fenetre::twips(t->T_texte->height());
    EXPECT_NEAR(t->ScaleHeight(), hTexte + 360 + Corr, 15);
    EXPECT_TRUE(t->isVisible());
}

TEST_F(TexteVisu, TexteEtSon) {
    rtf(QStringLiteral("Avec le son"));
    wav();
    Texte *t = ouvrir(true, true);
    // False while the sound plays, true when it ends, and the test waits for that change at its
    // end.
    EXPECT_FALSE(fenphotos.finaudio);
    EXPECT_TRUE(t->M_audio->isVisible());
    const int hTexte = Fenetre::twips(t->T_texte->height());
    // The sound bar takes 1200 from the button's row: the button is 6400 - 60 - 1200 = 5140 wide,
    // and the bar starts where it stops.
    EXPECT_NEAR(Fenetre::twips(t->B_fintexte->width()), 6400 - 60 - 1200, 15);
    EXPECT_NEAR(Fenetre::twips(t->M_audio->x()), 6400 - 60 - 1200, 15);
    EXPECT_NEAR(Fenetre::twips(t->M_audio->y()), hTexte, 15);
    EXPECT_TRUE(attendre([] { return fenphotos.finaudio; }));
}

TEST_F(TexteVisu, SonSeulManuel) {
    wav();
    Texte *t = ouvrir(false, true);
    EXPECT_FALSE(t->T_texte->isVisible());
    // Without a text the row moves up to 0, and the height falls to 450 + 360 + 30 = 840.
    EXPECT_NEAR(t->ScaleHeight(), 450 + 360 + Corr, 15);
    EXPECT_EQ(Fenetre::twips(t->B_fintexte->y()), 0);
    EXPECT_EQ(Fenetre::twips(t->M_audio->y()), 0);
    EXPECT_NEAR(Fenetre::twips(t->M_audio->x()), 6400 - 60 - 1200, 15);
    EXPECT_TRUE(t->isVisible());
}

// In the automatic slideshow a sound without text has nothing to show. The window stays loaded but
// hidden, plays the sound and still reports its end.
TEST_F(TexteVisu, SonSeulEnDiaporamaCache) {
    wav();
    panneau->O_autodiapo->setChecked(true);
    Texte *t = ouvrir(false, true);
    EXPECT_FALSE(t->isVisible());
    EXPECT_FALSE(fenphotos.finaudio);
    EXPECT_TRUE(attendre([] { return fenphotos.finaudio; }));
}

TEST_F(TexteVisu, MuetNeJoueRien) {
    wav();
    panneau->C_mute->setChecked(true);
    Texte *t = ouvrir(true, true);
    // The WAV file exists, but muting reports the end at once, as if there were no sound.
    EXPECT_TRUE(fenphotos.finaudio);
    EXPECT_FALSE(t->M_audio->isVisible());
    EXPECT_FALSE(t->F_MP3->isVisible());
}

TEST_F(TexteVisu, Mp3JusquASaFin) {
    mp3();
    Texte *t = ouvrir(false, true);
    EXPECT_TRUE(t->F_MP3->isVisible());
    // Play and pause are enabled in turn: pause while the sound runs, play once it has ended.
    EXPECT_FALSE(t->B_playmp3->isEnabled());
    EXPECT_TRUE(t->B_pausemp3->isEnabled());
    EXPECT_TRUE(attendre([] { return fenphotos.finaudio; }));
    EXPECT_TRUE(t->B_playmp3->isEnabled());
    EXPECT_FALSE(t->B_pausemp3->isEnabled());
    EXPECT_FALSE(t->B_stopmp3->isEnabled());
    // The file stays open after its end, so the play button can start it again.
    EXPECT_TRUE(t->P_Mp3->estOuvert());
    // Played again by its button only.
    ASSERT_TRUE(gestionnaire([t] { QTest::mouseClick(t->B_playmp3, Qt::LeftButton); }));
    EXPECT_FALSE(t->B_playmp3->isEnabled());
}

TEST_F(TexteVisu, Mp3EnDiaporamaBoutonsInactifs) {
    mp3();
    panneau->O_autodiapo->setChecked(true);
    Texte *t = ouvrir(true, true);
    // In the automatic slideshow the buttons are inactive even while the sound plays.
    EXPECT_FALSE(t->B_playmp3->isEnabled());
    EXPECT_FALSE(t->B_pausemp3->isEnabled());
    EXPECT_FALSE(t->B_stopmp3->isEnabled());
}

TEST_F(TexteVisu, SonAnnonceSansFichier) {
    Texte *t = ouvrir(false, true);
    // The flag promises a sound but there is no file. The end must still be reported, or code
    // waiting for it would wait forever.
    EXPECT_TRUE(fenphotos.finaudio);
    EXPECT_FALSE(t->M_audio->isVisible());
    EXPECT_FALSE(t->F_MP3->isVisible());
}

// Both kinds: the first in list order decides.
TEST_F(TexteVisu, LePremierFichierDecide) {
    // The WAV is written first, yet img001.mp3 comes before img001.wav by name and is the one
    // played; `ident` then marks that kind alone.
    wav();
    mp3();
    Texte *t = ouvrir(false, true);
    EXPECT_TRUE(t->ident.mp3);
    EXPECT_FALSE(t->ident.wav);
    EXPECT_TRUE(t->F_MP3->isVisible());
}

class TexteCarte : public TexteVisu {
protected:
    Edition edition() const override { return Edition::CartesPostales; }
};

TEST_F(TexteCarte, TexteEtQuitterSeulement) {
    rtf(QStringLiteral("Carte"));
    // Both flags are false and the text is shown all the same: this edition does not depend on
    // them.
    Texte *t = ouvrir(false, false);
    // Null here, not merely hidden as in the photo edition, so code shared by both editions must
    // test the pointer before using it.
    EXPECT_EQ(t->M_audio, nullptr);
    EXPECT_EQ(t->T_texte->Text(), "Carte");
    EXPECT_NEAR(Fenetre::twips(t->B_fintexte->width()), 6400 - 60, 15);
}

} // namespace
} // namespace album::test
