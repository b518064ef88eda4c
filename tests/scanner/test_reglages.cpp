// The correction pipeline: the rebuild rule with its fixed orders (a stand-in window records
// every operation), the captions, the marks button, INITIAL, INITIALISATION and the gamma.
#include "monde_scanner.h"

#include <QTest>

namespace album::test {
namespace {

using Op = scanner::Scanner::Operation;

// Gives each operation the word used in the journal. The expected lists below are compared with
// these words exactly, so changing one here means changing it there too.
QString nomOperation(Op op) {
    switch (op) {
    case Op::Contraste:
        return QStringLiteral("contraste");
    case Op::Couleur:
        return QStringLiteral("couleur");
    case Op::Intensite:
        return QStringLiteral("intensite");
    case Op::Nettete:
        return QStringLiteral("nettete");
    case Op::Saturation:
        return QStringLiteral("saturation");
    case Op::Rotation:
        return QStringLiteral("rotation");
    case Op::Reduction:
        return QStringLiteral("reduction");
    }
    // Reached only by a value that none of the cases names; it gives the function a result on
    // every path.
    return {};
}

// The scanner window with every operation written down ("contraste 300") before it is done.
class Temoin : public scanner::Scanner {
public:
    // Operations in the order the window asked for them, one string each. Tests empty it just
    // before the move they want to observe.
    QStringList journal;
    // Records the call and then passes it to the real window, so the pictures are truly corrected
    // and a test can check both the order of the operations and the pixels they give.
    void appliquer(ImageControl *c, Operation op, int valeur) override {
        // The value is the one handed to the operation, which may differ from the slider's:
        // saturation -5 is recorded as -50 and angle 90 as 9000.
        journal << nomOperation(op) + QLatin1Char(' ') + QString::number(valeur);
        scanner::Scanner::appliquer(c, op, valeur);
    }
};

class Reglages : public MondeScanner {
protected:
    void SetUp() override {
        MondeScanner::SetUp();
        // The factory must be registered before `charger()`, so that the window loaded under the
        // name SCANNER is a `Temoin` and not the plain class.
        formes::enregistrer(QStringLiteral("SCANNER"), [] { return new Temoin; });
        charger();
        scan->Show();
        // Another view of the window `scan` points to. The cast gives null if the registered
        // factory was not the one used, and the assertion then stops the set-up.
        temoin = dynamic_cast<Temoin *>(scan);
        ASSERT_NE(temoin, nullptr);
    }
    // The picture ready, the journal emptied.
    void pret(const Picture &p = image(120, 80)) {
        // `base` is taken once the picture is ready and before any correction, so tests can work
        // out the expected pixels from it. The journal is emptied last, so that nothing recorded
        // during preparation counts.
        preparer(p);
        base = scan->L_sauvtot->picture();
        temoin->journal.clear();
    }
    // Moves the slider inside `gestionnaire` and returns its result, which callers assert before
    // they look at the journal or the pictures.
    bool bouger(QScrollBar *a, int v) {
        return gestionnaire([&] { glisser(a, v); });
    }
    // What the window shows after a correction: the picture saved at the current factor and
    // read back.
    static QImage commeAffiche(const Picture &p) {
        // JPEG loses detail, so corrected pixels cannot be compared directly with those on show.
        // The expected picture goes through the same encoding, at the factor in force when this is
        // called, and is decoded again.
        return imagerie::decodeJpeg(imagerie::encodeJpeg(p, configprog.compression, p.gris()))
            .image();
    }

    Temoin *temoin = nullptr;
    Picture base;
};

// The rows depend on each other and cannot be reordered alone. The contrast row ends at 301, so
// the colour row expects "contraste 301" in its rebuild, and the colour it leaves at 46 appears in
// the intensity row.
TEST_F(Reglages, ChaqueCurseurReconstruitDansSonOrdrePuisNeCouteQuUneOperation) {
    // Each slider is moved twice (to v, then v + 1); the values the others hold are those they
    // were left at.
    const struct {
        const char *nom;
        QScrollBar *scanner::Scanner::*curseur;
        int valeur;
        // A rebuild runs all seven operations once each, including those whose value is 0, with
        // the slider's own operation last. The order of the other six differs from one slider to
        // the next.
        QStringList attendu;
        // What the second move must record, alone. It is one step further on the slider, so
        // saturation goes from -5 to -4 and is recorded as -40, and the angle goes from 90 to 91
        // and is recorded as 9100.
        const char *seconde;
    } cas[] = {
        {"contraste",
         &scanner::Scanner::A_contraste,
         300,
         {"couleur 0", "intensite 0", "nettete 0", "saturation 0", "rotation 0", "reduction 100",
          "contraste 300"},
         "contraste 301"},
        {"couleur",
         &scanner::Scanner::A_couleur,
         45,
         {"contraste 301", "saturation 0", "intensite 0", "nettete 0", "rotation 0",
          "reduction 100", "couleur 45"},
         "couleur 46"},
        {"intensite",
         &scanner::Scanner::A_intensite,
         250,
         {"couleur 46", "contraste 301", "nettete 0", "saturation 0", "rotation 0", "reduction 100",
          "intensite 250"},
         "intensite 251"},
        {"nettete",
         &scanner::Scanner::A_nettete,
         100,
         {"contraste 301", "saturation 0", "intensite 251", "couleur 46", "rotation 0",
          "reduction 100", "nettete 100"},
         "nettete 101"},
        {"saturation",
         &scanner::Scanner::A_saturation,
         -5,
         {"contraste 301", "couleur 46", "intensite 251", "nettete 101", "rotation 0",
          "reduction 100", "saturation -50"},
         "saturation -40"},
        // The angle: no rotation among the others, the rotation after the reduction.
        {"angle",
         &scanner::Scanner::A_angle,
         90,
         {"couleur 46", "contraste 301", "nettete 101", "saturation -40", "intensite 251",
          "reduction 100", "rotation 9000"},
         "rotation 9100"},
    };
    pret();
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        temoin->journal.clear();
        ASSERT_TRUE(bouger(scan->*c.curseur, c.valeur));
        EXPECT_EQ(temoin->journal, c.attendu);
        // Moved again: its own operation only, on the partial picture.
        temoin->journal.clear();
        // The partial picture made by the first move already holds the six other operations, so
        // this move has only its own left to apply.
        ASSERT_TRUE(bouger(scan->*c.curseur, c.valeur + 1));
        EXPECT_EQ(temoin->journal, QStringList{QString::fromLatin1(c.seconde)});
    }
    EXPECT_FALSE(pointeurEstSablier());
}

TEST_F(Reglages, UneCorrectionRemplaceSonEffetSansLeCumuler) {
    pret();
    ASSERT_TRUE(bouger(scan->A_contraste, 300));
    ASSERT_TRUE(bouger(scan->A_contraste, 500));
    ASSERT_TRUE(bouger(scan->A_intensite, -200));
    // The partial picture: the base with every other correction (contrast 500, not 800).
    Picture partielle = base;
    // This follows the order of the intensity slider's rebuild: colour, contrast, sharpness,
    // saturation, rotation. The steps at 0 are run as well, because the comparison below is exact
    // to the pixel. The reduction at 100 is left out, so the equality also requires that it change
    // nothing.
    partielle = imagerie::filtre(partielle, imagerie::Filtre::Teinte, 0);
    partielle = imagerie::filtre(partielle, imagerie::Filtre::Contraste, 500);
    partielle = imagerie::filtre(partielle, imagerie::Filtre::Nettete, 0);
    partielle = imagerie::filtre(partielle, imagerie::Filtre::Saturation, 0);
    partielle = imagerie::rotation(partielle, 0, Qt::white);
    // `L_sauvder` holds the partial picture, without the intensity. `L_photo` holds that picture
    // with the intensity added and after a JPEG save.
    EXPECT_EQ(scan->L_sauvder->picture().image(), partielle.image());
    EXPECT_EQ(scan->L_photo->picture().image(),
              commeAffiche(imagerie::filtre(partielle, imagerie::Filtre::Intensite, -200)));
    // The flag marks the slider the partial picture is ready for. Moving the intensity sets its
    // flag and drops the contrast's.
    EXPECT_TRUE(fenphotos.flagint);
    EXPECT_FALSE(fenphotos.flagcont);
    // Contrast again: the partial picture is rebuilt with the intensity.
    temoin->journal.clear();
    // The partial picture still contains contrast 500, so adding 100 to it would be wrong. The
    // contrast's flag is down, and the rebuild from the base brings the intensity back at -200
    // before contrast 100 goes last.
    ASSERT_TRUE(bouger(scan->A_contraste, 100));
    EXPECT_TRUE(temoin->journal.contains(QStringLiteral("intensite -200")));
    EXPECT_EQ(temoin->journal.last(), QStringLiteral("contraste 100"));
}

TEST_F(Reglages, LesLegendes) {
    pret();
    const struct {
        QScrollBar *scanner::Scanner::*curseur;
        QLabel *scanner::Scanner::*etiquette;
        int valeur;
        // Contrast, intensity and sharpness are shown divided by 10 and rounded down: 5 gives 0,
        // but -5 gives -1. Saturation keeps its decimal, so 55 gives 5.5 and -5 gives -.5 with no
        // leading zero. Colour and angle are shown as they are. Zoom reads 1 + value / 100, so -50
        // is .5 and 150 is 2.5.
        const char *legende;
    } cas[] = {
        {&scanner::Scanner::A_contraste, &scanner::Scanner::E_contraste, -5, "Cont=-1"},
        {&scanner::Scanner::A_contraste, &scanner::Scanner::E_contraste, 5, "Cont= 0"},
        {&scanner::Scanner::A_intensite, &scanner::Scanner::E_intensite, 250, "Int= 25"},
        {&scanner::Scanner::A_intensite, &scanner::Scanner::E_intensite, -5, "Int=-1"},
        {&scanner::Scanner::A_couleur, &scanner::Scanner::E_couleur, -45, "Coul=-45"},
        {&scanner::Scanner::A_saturation, &scanner::Scanner::E_saturation, 55, "Sat= 5.5"},
        {&scanner::Scanner::A_saturation, &scanner::Scanner::E_saturation, -5, "Sat=-.5"},
        {&scanner::Scanner::A_saturation, &scanner::Scanner::E_saturation, 0, "Sat= 0"},
        {&scanner::Scanner::A_saturation, &scanner::Scanner::E_saturation, -99, "Sat=-9.9"},
        {&scanner::Scanner::A_nettete, &scanner::Scanner::E_nettete, 1000, "Net= 100"},
        {&scanner::Scanner::A_angle, &scanner::Scanner::E_angle, 90, "Angle:90 deg"},
        {&scanner::Scanner::A_zoom, &scanner::Scanner::E_zoom, -50, "Zoom= 0 .5"},
        {&scanner::Scanner::A_zoom, &scanner::Scanner::E_zoom, 0, "Zoom= 1"},
        {&scanner::Scanner::A_zoom, &scanner::Scanner::E_zoom, 150, "Zoom=  2.5"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.legende);
        // While the thumb is dragged, and once it is let go.
        QScrollBar *a = scan->*c.curseur;
        // With the thumb held, the position changes before the value does, so the caption must
        // follow the position. The release then has to leave the same text.
        a->setSliderDown(true);
        a->setSliderPosition(c.valeur);
        EXPECT_EQ((scan->*c.etiquette)->text(), QString::fromUtf8(c.legende));
        temoin->journal.clear();
        ASSERT_TRUE(gestionnaire([&] { a->setSliderDown(false); }));
        EXPECT_EQ((scan->*c.etiquette)->text(), QString::fromUtf8(c.legende));
    }
    // The operation receives the saturation times 10.
    temoin->journal.clear();
    // The loop leaves this slider at -99, so the first move may change nothing. Going to -98 and
    // back makes sure that the last entry comes from a real change, -99 x 10 = -990.
    ASSERT_TRUE(bouger(scan->A_saturation, -99));
    ASSERT_TRUE(bouger(scan->A_saturation, -99 + 1));
    ASSERT_TRUE(bouger(scan->A_saturation, -99));
    EXPECT_EQ(temoin->journal.last(), QStringLiteral("saturation -990"));
    glisser(scan->A_gamma, 180);
    // The gamma is shown divided by 100, with a decimal comma where the captions above use a
    // point.
    EXPECT_EQ(scan->E_gamma->text(), QStringLiteral("Gamma =1,8"));
}

TEST_F(Reglages, LeBoutonDesMarques) {
    pret();
    EXPECT_FALSE(scan->B_initreglage->isEnabled());
    ASSERT_TRUE(bouger(scan->A_couleur, 30));
    // The button's text has five lines, one for each correction it marks. Moving the colour puts
    // an X on the third line only, and `derregl` remembers the same correction, the one the click
    // resets.
    EXPECT_EQ(scan->B_initreglage->text(), QStringLiteral(" \n \nX\n \n "));
    EXPECT_TRUE(scan->B_initreglage->isEnabled());
    EXPECT_FALSE(scan->B_initangle->isEnabled());
    EXPECT_EQ(scan->derregl, QStringLiteral("COUL"));
    ASSERT_TRUE(gestionnaire([&] { QTest::mouseClick(scan->B_initreglage, Qt::LeftButton); }));
    EXPECT_EQ(scan->A_couleur->value(), 0);
    EXPECT_EQ(scan->E_couleur->text(), QStringLiteral("Coul=0"));
    // After the reset all five marks are shown, but the button is disabled, so the marks alone do
    // not mean that there is something to undo.
    EXPECT_EQ(scan->B_initreglage->text(), QStringLiteral("X\nX\nX\nX\nX"));
    EXPECT_FALSE(scan->B_initreglage->isEnabled());
    // The reset leaves the partial picture ready for the colour, as a move of that slider would.
    EXPECT_TRUE(fenphotos.flagcoul);
    // The angle leaves INITIAL enabled and the marks button disabled.
    ASSERT_TRUE(bouger(scan->A_angle, 10));
    EXPECT_TRUE(scan->B_initangle->isEnabled());
    EXPECT_FALSE(scan->B_initreglage->isEnabled());
}

TEST_F(Reglages, InitialRemetLAngle) {
    pret();
    // Already at 0: no picture work.
    scan->B_initangle->setEnabled(true);
    const QImage avant = scan->L_photo->picture().image();
    ASSERT_TRUE(gestionnaire([&] { QTest::mouseClick(scan->B_initangle, Qt::LeftButton); }));
    EXPECT_TRUE(temoin->journal.isEmpty());
    EXPECT_EQ(scan->L_photo->picture().image(), avant);
    EXPECT_TRUE(fenphotos.flagangle);
    EXPECT_FALSE(scan->B_initangle->isEnabled());
    // Turned, then back.
    ASSERT_TRUE(bouger(scan->A_angle, 30));
    // Turning by 30 degrees changes the width of the picture. Going back to 0 must give 120 again,
    // which holds only if the angle is applied to an unturned picture and not to the one on show.
    EXPECT_NE(scan->L_photo->picture().largeur(), 120);
    ASSERT_TRUE(gestionnaire([&] { QTest::mouseClick(scan->B_initangle, Qt::LeftButton); }));
    EXPECT_EQ(scan->A_angle->value(), 0);
    EXPECT_EQ(scan->L_photo->picture().largeur(), 120);
    EXPECT_FALSE(scan->B_initangle->isEnabled());
}

TEST_F(Reglages, InitialisationGardeLaCorrectionEtRepartDeZero) {
    pret();
    ASSERT_TRUE(bouger(scan->A_contraste, 500));
    // The correction becomes part of the base while its slider returns to 0. Contrast 500 is then
    // in the pixels and no longer in any setting, so later rebuilds cannot remove it.
    ASSERT_TRUE(gestionnaire([&] { QTest::mouseClick(scan->B_annulreglagetot, Qt::LeftButton); }));
    EXPECT_EQ(scan->A_contraste->value(), 0);
    EXPECT_EQ(scan->E_contraste->text(), QStringLiteral("Cont=0"));
    const Picture nouvellebase = scan->L_sauvtot->picture();
    // The base is the picture with its contrast; a new move adds to it.
    EXPECT_NE(nouvellebase.image(), base.image());
    // `L_initial` has to follow the new base too, or the two pictures that later work starts from
    // would no longer agree.
    EXPECT_EQ(scan->L_initial->picture().image(), nouvellebase.image());
    EXPECT_TRUE(scan->photoprete);
    EXPECT_TRUE(scan->F_enreg->isVisibleTo(scan));
    ASSERT_TRUE(bouger(scan->A_contraste, 200));
    Picture attendu = nouvellebase;
    // The same order as the contrast slider's rebuild, starting from the new base. Contrast 200
    // therefore comes on top of the 500 already in the pixels, where an ordinary move would
    // replace it.
    for (auto [f, v] : {std::pair{imagerie::Filtre::Teinte, 0},
                        {imagerie::Filtre::Intensite, 0},
                        {imagerie::Filtre::Nettete, 0},
                        {imagerie::Filtre::Saturation, 0}})
        attendu = imagerie::filtre(attendu, f, v);
    attendu = imagerie::rotation(attendu, 0, Qt::white);
    EXPECT_EQ(scan->L_photo->picture().image(),
              commeAffiche(imagerie::filtre(attendu, imagerie::Filtre::Contraste, 200)));
}

TEST_F(Reglages, LeGammaNeChangeQueLAffichage) {
    pret();
    const QImage pixels = scan->L_photo->picture().image();
    const QByteArray comp = env.lire(env.dossierProg() + QStringLiteral("/tailcomp.jpg"));
    // The thumb stays held through the loop, so each gamma must reach the picture control and the
    // settings during the drag, without waiting for the release.
    scan->A_gamma->setSliderDown(true);
    for (int g : {30, 120, 260}) {
        scan->A_gamma->setSliderPosition(g);
        EXPECT_EQ(scan->L_photo->gamma(), g);
        EXPECT_EQ(configprog.gamma, g);
    }
    scan->A_gamma->setSliderDown(false);
    // Neither the pixels nor the encoded file may change, since the gamma belongs to the display
    // and must not end up in a saved photo.
    EXPECT_EQ(scan->L_photo->picture().image(), pixels);
    EXPECT_EQ(env.lire(env.dossierProg() + QStringLiteral("/tailcomp.jpg")), comp);
    // A refit keeps the gamma chosen.
    ASSERT_TRUE(gestionnaire([&] { scan->taillephoto(); }));
    EXPECT_EQ(scan->L_photo->gamma(), 260);
    // Unloading the window writes the settings out. 260 is the last value of the loop, and the
    // refit in between must not have put another in its place.
    ASSERT_TRUE(gestionnaire([&] { scan->Unload(); }));
    EXPECT_EQ(ini(QStringLiteral("torvanex.ini")).value(6), QStringLiteral("Interne/Gamma=260"));
}

// Runs the inherited set-up under the other edition. The tests of `Reglages` are not repeated
// here, because each `TEST_F` belongs to the fixture it names.
class ReglagesCartes : public Reglages {
protected:
    Edition edition() const override { return Edition::CartesPostales; }
};

TEST_F(ReglagesCartes, LeContrasteSeLitAvecDeuxPointsPendantLeGlisser) {
    pret();
    scan->A_contraste->setSliderDown(true);
    scan->A_contraste->setSliderPosition(250);
    // In this edition the caption has a colon during the drag and returns to the equals sign on
    // release. The angle's unit is also written in full, where the other fixture expects "deg".
    EXPECT_EQ(scan->E_contraste->text(), QStringLiteral("Cont: 25"));
    ASSERT_TRUE(gestionnaire([&] { scan->A_contraste->setSliderDown(false); }));
    EXPECT_EQ(scan->E_contraste->text(), QStringLiteral("Cont= 25"));
    EXPECT_EQ(scan->E_angle->text(), QStringLiteral("Angle= 0 degrés"));
}

} // namespace
} // namespace album::test
