// The margin calibration window: the printer forced to A4 portrait and given back, the square
// read back from a PDF, the measures, the offsets and the viewer INI of each edition.

#include "monde_impression.h"

#include "output/ajust.h"
#include "platform/base/texte1252.h"
#include "shared/inivisu.h"

#include <QLineEdit>

using namespace album;
using namespace album::test;
using output::Ajust;

namespace {

// Drives the calibration window over a PDF printer and checks what it leaves in three places: the
// Printer() state, the calimp offsets in memory and the edition's INI file. A test opens the
// window with ajust(), prints the square, types the measured margins with mesurer() and calls
// B_correct_Click(), which turns them into offsets and writes them. The square has to be printed
// first, because the measure boxes are disabled until then. calimp, margimp and imprimantes are
// shared with the code under test, so values needed at opening are set beforehand.
class Calibration : public MondeImpression {
protected:
    Ajust *ajust() {
        Ajust *a = nullptr;
        // EXPECT and not ASSERT, since ASSERT returns without a value and does not compile in a
        // function that returns a pointer. If the lambda never assigns, the caller gets null.
        EXPECT_TRUE(gestionnaire([&] { a = formes::de<Ajust>(QStringLiteral("AJUST")); }));
        return a;
    }
    // Prints the square and types both measures as the user does.
    void mesurer(Ajust *a, const QString &h, const QString &v) {
        a->B_imprim_Click();
        a->T_mesureH->clear();
        a->T_mesureV->clear();
        QTest::keyClicks(a->T_mesureH, h);
        QTest::keyClicks(a->T_mesureV, v);
    }
    QStringList ini() const {
        const QByteArray b =
            env.lire(env.dossierProg() + QStringLiteral("/") + paramedition().inialbum);
        // Every CR LF adds one element, so 25 ended lines followed by one more CR LF come back as
        // 27 elements, the last two empty.
        return texte1252::depuisOctets(b).split(QStringLiteral("\r\n"));
    }
    void ecrireIni(const QStringList &lignes) const {
        env.ecrire(
            env.dossierProg() + QStringLiteral("/") + paramedition().inialbum,
            texte1252::versOctets(lignes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }
};

TEST_F(Calibration, OuvertureForceA4PortraitEtMontreLesInstructions) {
    // Letter landscape is set before the window opens, so that the forced A4 portrait is a visible
    // change and there is something to give back on closing.
    imprimantes[0].papier = vbPRPSLetter;
    imprimantes[0].orientation = vbPRORLandscape;
    Ajust *a = ajust();
    EXPECT_EQ(a->Caption(), QStringLiteral("AJUSTEMENT DES MARGES"));
    EXPECT_EQ(Printer().Orientation(), vbPRORPortrait);
    EXPECT_EQ(Printer().PaperSize(), vbPRPSA4);
    EXPECT_TRUE(margimp.ajustouvert);
    EXPECT_EQ(a->E_message->accessibleDescription().split(QLatin1Char('\r')).size(), 7);
    EXPECT_TRUE(a->E_message->accessibleDescription().startsWith(
        QStringLiteral("Vous allez imprimer un carré de 20 x 20 mm\r")));
    EXPECT_EQ(a->E_margeH->text(), QStringLiteral("Marge gauche nominale:20 mm"));
    EXPECT_FALSE(a->B_correct->isEnabled());
    EXPECT_FALSE(a->T_mesureH->isEnabled());
    EXPECT_EQ(a->T_mesureH->text(), QStringLiteral("xx.x"));
    // The close box gives the printer back its landscape Letter.
    a->close();
    EXPECT_EQ(Printer().Orientation(), vbPRORLandscape);
    EXPECT_EQ(Printer().PaperSize(), vbPRPSLetter);
    EXPECT_FALSE(margimp.ajustouvert);
}

TEST_F(Calibration, LeCarreImprimeAvecLesDecalages) {
    albumcourant.visuactive = true;
    margimp.margex = margimp.margey = 258;
    calimp.deltah = -86;
    calimp.deltav = 40;
    Ajust *a = ajust();
    a->B_imprim_Click();
    EXPECT_EQ(pagesPdf(bureau), 1);
    // At 144 dots per inch a pixel is 10 twips, hence the divisions by 10. The nominal 20 mm is
    // 1134 twips, so the left side is expected at (1134 - 86) / 10 = 104.8 and the right one, 1134
    // twips further, at 218.2. The 258 twips of unprintable edge are not added: positions count
    // from the edge of the sheet.
    const QImage page = pagePdf(bureau, 144);
    const QList<int> x = colonnesNoires(page, 170);
    ASSERT_EQ(x.size(), 2);
    EXPECT_NEAR(x[0], (1134 - 86) / 10.0, 1.0);
    EXPECT_NEAR(x[1], (1134 - 86 + 1134) / 10.0, 1.0);
    const QList<int> y = lignesNoires(page, 160);
    ASSERT_EQ(y.size(), 2);
    EXPECT_NEAR(y[0], (1134 + 40) / 10.0, 1.0);
    EXPECT_TRUE(a->T_mesureH->isEnabled());
    EXPECT_FALSE(a->B_correct->isEnabled()) << "xx.x et yy.y valent 0";
}

TEST_F(Calibration, CorrigerSuitLesDeuxCases) {
    albumcourant.visuactive = true;
    Ajust *a = ajust();
    a->B_imprim_Click();
    a->T_mesureH->clear();
    QTest::keyClicks(a->T_mesureH, QStringLiteral("21.5"));
    EXPECT_FALSE(a->B_correct->isEnabled());
    a->T_mesureV->clear();
    QTest::keyClicks(a->T_mesureV, QStringLiteral("18.3"));
    EXPECT_TRUE(a->B_correct->isEnabled());
    a->T_mesureH->clear();
    EXPECT_FALSE(a->B_correct->isEnabled());
}

TEST_F(Calibration, MesuresRefuseesEtDecalages) {
    albumcourant.visuactive = true;
    for (const char *faux : {"5.0", "00.0", "12,5", "12.x", "1a.5"}) {
        Ajust *a = ajust();
        mesurer(a, QString::fromLatin1(faux), QStringLiteral("20.0"));
        // The handler is called directly, so it runs even when the button is disabled, and its own
        // check of the format is what refuses the text.
        a->B_correct_Click();
        EXPECT_EQ(a->E_message->accessibleDescription(),
                  QStringLiteral("Format marge gauche incorrect"))
            << faux;
        mesurer(a, QStringLiteral("20.0"), QString::fromLatin1(faux));
        a->B_correct_Click();
        EXPECT_EQ(a->E_message->accessibleDescription(),
                  QStringLiteral("Format marge haute incorrect"))
            << faux;
        EXPECT_TRUE(a->T_mesureH->isEnabled());
        a->Unload();
    }
    EXPECT_FALSE(QFile::exists(env.dossierProg() + QStringLiteral("/selvaran.ini")));
    // The expected shifts fit (20 - measure) x 56.7 twips, 56.7 being 1134 / 20, rounded down:
    // 21.5 gives -85.05 and so -86, 18.3 gives 96.39 and so 96. A margin measured too wide gives a
    // negative shift.
    const struct {
        const char *mesure;
        double decalage;
    } cas[] = {{"05.0", 850}, {"-1.5", 1219}, {"21.5", -86}, {"18.3", 96}, {"20.0", 0}};
    for (const auto &c : cas) {
        // Back to zero shifts, because a correction is added to the shift in force and the cases
        // would pile up.
        calimp = CalImp{};
        Ajust *a = ajust();
        mesurer(a, QString::fromLatin1(c.mesure), QString::fromLatin1(c.mesure));
        a->B_correct_Click();
        EXPECT_EQ(calimp.deltah, c.decalage) << c.mesure;
        EXPECT_EQ(calimp.deltav, c.decalage) << c.mesure;
        EXPECT_FALSE(a->B_correct->isEnabled());
        a->Unload();
    }
    // A square printed with -86: 20.0 keeps it, 21.5 adds the new shift.
    calimp.deltah = calimp.deltav = -86;
    Ajust *a = ajust();
    mesurer(a, QStringLiteral("20.0"), QStringLiteral("21.5"));
    a->B_correct_Click();
    EXPECT_EQ(calimp.deltah, -86);
    EXPECT_EQ(calimp.deltav, -172);
    EXPECT_TRUE(a->E_message->accessibleDescription().contains(
        QStringLiteral("dans le fichier selvaran.ini")));
}

TEST_F(Calibration, IniDuVisualiseurGardeSesReglages) {
    ecrireIni({QStringLiteral("Fichier de configuration Album Photos"),
               {},
               QStringLiteral("[CD/DVD]"),
               QStringLiteral("E"),
               {},
               QStringLiteral("[Logiciel Photo]"),
               QStringLiteral("Interne/Gamma=150"),
               {},
               QStringLiteral("[Mémoire]"),
               QStringLiteral("1000"),
               {},
               QStringLiteral("[Sécurité mémoire]"),
               QStringLiteral("non"),
               {},
               QStringLiteral("[Mode sélection]"),
               QStringLiteral("texte"),
               {},
               QStringLiteral("[Mode diapo]"),
               QStringLiteral("5"),
               {},
               QStringLiteral("[DeltaH]"),
               QStringLiteral("12"),
               {},
               QStringLiteral("[DeltaV]"),
               QStringLiteral("0")});
    // The drive in memory is D and the file says E: finding E after the correction shows that the
    // existing line is kept, not rewritten from memory.
    albumcourant.lecteur = QStringLiteral("D");
    Ajust *a = ajust();
    EXPECT_EQ(calimp.deltah, 12) << "lu dans le fichier";
    // Both fields go back to 0; counted from the 12 read in the file, a measure of 21.5 would give
    // -74 in place of -86.
    calimp.deltah = 0; // the square printed from 0
    a->deltahimprime = 0;
    mesurer(a, QStringLiteral("21.5"), QStringLiteral("20.0"));
    a->B_correct_Click();
    QStringList l = ini();
    // 25 lines each ended by CR LF, and the one more CR LF of every configuration file the
    // system writes.
    ASSERT_EQ(l.size(), 27);
    EXPECT_TRUE(l[25].isEmpty() && l[26].isEmpty());
    EXPECT_EQ(l[3], QStringLiteral("E"));
    EXPECT_EQ(l[6], QStringLiteral("Interne/Gamma=150"));
    EXPECT_EQ(l[15], QStringLiteral("texte"));
    EXPECT_EQ(l[18], QStringLiteral("5"));
    EXPECT_EQ(l[21], QStringLiteral("-86"));
    EXPECT_EQ(l[24], QStringLiteral("0"));
    a->B_init_Click();
    l = ini();
    EXPECT_EQ(l[21], QStringLiteral("0"));
    EXPECT_EQ(l[24], QStringLiteral("0"));
    EXPECT_EQ(l[6], QStringLiteral("Interne/Gamma=150"));
    EXPECT_EQ(calimp.deltah, 0);
    EXPECT_TRUE(a->E_message->accessibleDescription().contains(QStringLiteral("reinitialisées")));
}

TEST_F(Calibration, IniAbsentEcritDepuisLaMemoire) {
    // With no INI file to keep lines from, the gamma is taken from configprog: this 120 turns up
    // in element 6.
    configprog.gamma = 120;
    albumcourant.lecteur = QStringLiteral("D");
    Ajust *a = ajust();
    mesurer(a, QStringLiteral("18.3"), QStringLiteral("18.3"));
    a->B_correct_Click();
    const QStringList l = ini();
    ASSERT_EQ(l.size(), 27);
    EXPECT_EQ(l[6], QStringLiteral("Interne/Gamma=120"));
    EXPECT_EQ(l[21], QStringLiteral("96"));
}

TEST_F(Calibration, IniCartesPostalesEtMariage) {
    lieredition(Edition::CartesPostales);
    configprog.gamma = 120;
    Ajust *a = ajust();
    mesurer(a, QStringLiteral("21.5"), QStringLiteral("21.5"));
    a->B_correct_Click();
    QStringList l = ini();
    EXPECT_EQ(paramedition().inialbum, QStringLiteral("norvesil.ini"));
    // The gamma written for this edition is 180 although memory holds 120, unlike in the previous
    // test.
    EXPECT_EQ(l[6], QStringLiteral("Interne/Gamma=180"));
    EXPECT_EQ(l[21], QStringLiteral("-86"));
    EXPECT_TRUE(a->E_message->accessibleDescription().contains(QStringLiteral("norvesil.ini")));
    a->Unload();

    lieredition(Edition::Mariage);
    calimp = CalImp{};
    a = ajust();
    mesurer(a, QStringLiteral("21.5"), QStringLiteral("18.3"));
    a->B_correct_Click();
    l = ini();
    // This edition's file is six elements shorter than the other one, so the shifts sit at 15 and
    // 18 instead of 21 and 24.
    ASSERT_EQ(l.size(), 21);
    EXPECT_EQ(l[15], QStringLiteral("-86"));
    EXPECT_EQ(l[18], QStringLiteral("96"));
    EXPECT_TRUE(a->E_message->accessibleDescription().contains(QStringLiteral("mariage.ini")));
}

TEST_F(Calibration, IniImpossibleAEcrire) {
    albumcourant.visuactive = true;
    // A folder where the file should be: the write fails.
    QDir(env.dossierProg()).mkpath(QStringLiteral("selvaran.ini/x"));
    Ajust *a = ajust();
    mesurer(a, QStringLiteral("21.5"), QStringLiteral("20.0"));
    a->B_correct_Click();
    // The correction takes effect in memory even though the file cannot be written, and the
    // message still names the file.
    EXPECT_EQ(calimp.deltah, -86) << "en vigueur jusqu'à la fin du programme";
    EXPECT_TRUE(a->E_message->accessibleDescription().contains(QStringLiteral("selvaran.ini")));
    EXPECT_TRUE(a->E_message->accessibleDescription().contains(QStringLiteral("pas pu")));
}

TEST_F(Calibration, ImprimerDImpressionRendLePaysageLetter) {
    albumcourant.visuactive = true;
    imprimantes[0].papier = vbPRPSLetter;
    imprimantes[0].orientation = vbPRORLandscape;
    fenetre(QStringLiteral("FAMILLE1\\PHOTO12"), 600, 400);
    output::Imprim *f = ouvrir();
    cliquer(f->L_affich[0]);
    f->B_ajust_Click();
    EXPECT_TRUE(margimp.ajustouvert);
    EXPECT_EQ(Printer().Orientation(), vbPRORPortrait);
    dialogues::script().boite(QStringLiteral("IMPRIMANTE"), {}, vbYes);
    f->B_imprim_Click();
    // Printing unloads the calibration window and gives Letter landscape back before the page is
    // made; otherwise the PDF would come out as A4 portrait. At 36 dots per inch, 11 x 8.5 inches
    // make 396 x 306 pixels.
    EXPECT_FALSE(formes::chargee(QStringLiteral("AJUST")));
    EXPECT_FALSE(margimp.ajustouvert);
    EXPECT_EQ(Printer().Orientation(), vbPRORLandscape);
    EXPECT_EQ(Printer().PaperSize(), vbPRPSLetter);
    const QImage page = pagePdf(bureau, 36);
    EXPECT_EQ(page.size(), QSize(396, 306)) << "11 x 8.5 pouces";
}

TEST(CalibrationPure, Formes) {
    double v = 0;
    EXPECT_TRUE(output::mesurevalide(QStringLiteral("05.0"), &v));
    EXPECT_EQ(v, 5.0);
    EXPECT_TRUE(output::mesurevalide(QStringLiteral("-1.5"), &v));
    EXPECT_EQ(v, -1.5);
    // A measure is four characters with a point in third place and a digit after it; the first may
    // be a minus sign. A zero value is refused, as are a leading space, a comma and a fifth
    // character.
    for (const char *t : {"5.0", "00.0", "12,5", "12.x", "1a.5", "", "20.00", " 1.5"})
        EXPECT_FALSE(output::mesurevalide(QString::fromLatin1(t))) << t;
    EXPECT_EQ(output::nouveldecalage(0, 21.5), -86);
    EXPECT_EQ(output::nouveldecalage(-86, 21.5), -172);
    EXPECT_EQ(output::nouveldecalage(-86, 20.0), -86);
}

} // namespace
