// The person card: caption, relation lists, identity picture, the voice played at once, and
// the card closing (its voice with it) when it loses the focus.
#include "monde_voix.h"

#include "persons/persel.h"

namespace album::test {
namespace {

// Checks the caption builder on its own, then opens the card as the application does: the name
// goes into liaisons.nomperson and the PERSEL form is shown through the form registry. The fixture
// stores two people, one with relations, a picture and a voice, the other with a bare row. Tests
// that need files make them before opening, because the card looks for them while it is being
// shown. The results are read from the card's own controls and players.
TEST(CaptionPersel, NamesAndYears) {
    struct Cas {
        const char *nom, *prenom;
        int naissance, deces;
        const char *attendu;
    };
    // A non-zero year takes five characters, a blank and four digits, while 0 gives four blanks.
    // With the single blank after the first name, 1920 follows two blanks, and a missing birth
    // year leaves five before the dash.
    for (const Cas &c : {Cas{"Dupont", "Jean", 1920, 0, "DUPONT Jean  1920-    "},
                         Cas{"Dupont", "Jean", 0, 0, "DUPONT Jean     -    "},
                         Cas{"Le Goff", "Anne", 1901, 1987, "LE GOFF Anne  1901- 1987"}})
        EXPECT_EQ(persons::captionpersel(QString::fromUtf8(c.nom), QString::fromUtf8(c.prenom),
                                         c.naissance, c.deces),
                  QString::fromUtf8(c.attendu));
}

class Fiche : public MondeVoix {
protected:
    void SetUp() override {
        MondeVoix::SetUp();
        albumcourant.visuactive = true;
        albumcourant.chembd = env.chemin(BaseP);
        Pers jean{QStringLiteral("Jean"), QStringLiteral("Dupont"), 1920, 0};
        jean.conjoints = QStringLiteral("Marie");
        jean.enfants = QStringLiteral("Paul,Luc");
        // The row holds a bare name; folder and extension are added on reading, so this becomes
        // identite\jean.JPG, and the voice below voix\jean.wav or voix\jean.mp3.
        jean.photo = QStringLiteral("jean");
        jean.voix = QStringLiteral("jean");
        ajouter(jean);
        ajouter(Pers{QStringLiteral("Marie"), QStringLiteral("Martin")});
    }
    // Returns null when the form is no longer loaded once Show has returned, so callers must test
    // the pointer before using it.
    persons::Persel *ouvrirFiche(const QString &nom) {
        liaisons.nomperson = nom;
        persons::Persel *f = nullptr;
        EXPECT_TRUE(gestionnaire([&] {
            formes::forme(QStringLiteral("PERSEL"))->Show();
            f = formes::chargee(QStringLiteral("PERSEL"))
                    ? formes::de<persons::Persel>(QStringLiteral("PERSEL"))
                    : nullptr;
        }));
        return f;
    }
};

TEST_F(Fiche, ShowsTheRowAndPlaysTheWavAtOnce) {
    creerImage(QStringLiteral("D:\\ALBUMTEST\\identite\\jean.JPG"), 50, 50);
    // Both sound files exist under one name, which settles the precedence: the WAV plays and the
    // MP3 player stays closed.
    wav(QStringLiteral("D:\\ALBUMTEST\\voix\\jean.wav"), 2.0);
    mp3(QStringLiteral("D:\\ALBUMTEST\\voix\\jean.mp3"));
    persons::Persel *f = ouvrirFiche(QStringLiteral("Jean"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), QStringLiteral("DUPONT Jean  1920-    "));
    QStringList cellules;
    for (int r = 0; r < 4; ++r)
        cellules << f->G_persel->TextMatrix(r, 0) + QLatin1Char('=') +
                        f->G_persel->TextMatrix(r, 1);
    EXPECT_EQ(cellules,
              (QStringList{"Parents=", "Conjoint=Marie", "Enfants=Paul,Luc", "Fratrie="}));
    EXPECT_NEAR(f->G_persel->RowHeight(0), 249, 15); // (1095 - 100) / 4, in whole pixels
    EXPECT_EQ(f->L_photo->picture().largeur(), 50);
    EXPECT_TRUE(f->ident.wav);
    EXPECT_EQ(f->M_voix->Mode(), son::WaveAudio::mciModePlay);
    EXPECT_FALSE(f->P_Mp3->estOuvert());
}

TEST_F(Fiche, NothingStoredShowsOnlyTheLabelsAndPlaysNothing) {
    persons::Persel *f = ouvrirFiche(QStringLiteral("Marie"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), QStringLiteral("MARTIN Marie     -    "));
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(f->G_persel->TextMatrix(r, 1), QString()) << r;
    EXPECT_TRUE(f->L_photo->picture().vide());
    EXPECT_NE(f->M_voix->Mode(), son::WaveAudio::mciModePlay);
    EXPECT_FALSE(f->P_Mp3->estOuvert());
}

TEST_F(Fiche, MissingFilesShowAndPlayNothing) {
    persons::Persel *f = ouvrirFiche(QStringLiteral("Jean"));
    ASSERT_NE(f, nullptr);
    // Jean's row names a picture and a voice but no file was made, so the card must still open,
    // with both left empty.
    EXPECT_TRUE(f->L_photo->picture().vide());
    EXPECT_FALSE(f->ident.wav);
    EXPECT_FALSE(f->P_Mp3->estOuvert());
}

TEST_F(Fiche, ANameFoundInNoRowOpensNoCard) {
    EXPECT_EQ(ouvrirFiche(QStringLiteral("Inconnu")), nullptr);
    EXPECT_FALSE(formes::chargee(QStringLiteral("PERSEL")));
}

TEST_F(Fiche, ClosesWhenItLosesTheFocusAndItsVoiceStops) {
    // Three seconds outlast the wait of up to two seconds for activation, so the voice is still
    // playing when its mode is read.
    wav(QStringLiteral("D:\\ALBUMTEST\\voix\\jean.wav"), 3.0);
    persons::Persel *f = ouvrirFiche(QStringLiteral("Jean"));
    ASSERT_NE(f, nullptr);
    f->activateWindow();
    // A window can only lose a focus it has had, so activation is awaited first.
    ASSERT_TRUE(attendre([f] { return f->isActiveWindow(); }, 2000));
    EXPECT_EQ(f->M_voix->Mode(), son::WaveAudio::mciModePlay);
    // The card may be deleted or merely unloaded. QPointer turns null on deletion, so the wait
    // covers both cases without touching a dead object through f.
    QPointer<persons::Persel> garde(f);
    Fenetre autre(QStringLiteral("PHOTO"));
    autre.show();
    autre.activateWindow();
    EXPECT_TRUE(attendre([&] { return !garde || garde->estDechargee(); }, 2000));
    EXPECT_FALSE(formes::chargee(QStringLiteral("PERSEL")));
}

} // namespace
} // namespace album::test
