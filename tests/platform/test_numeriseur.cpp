// The scanner layer against SANE's `test` backend, configured by the test in a folder of its
// own; `scanimage` run with the same folder and options gives the reference pictures.
#include "platform/controleimage.h"
#include "platform/dialogues.h"
#include "platform/numeriseur.h"
#include "platform/numeriseur_boites.h"
#include "support/environnement.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace album;
using namespace album::numeriseur;
using dialogues::Affichage;
using dialogues::script;

namespace {

// The `test` backend's options, written into test.conf.
struct Config {
    // The defaults describe a plain one-pass colour scanner with a 60 mm square bed; a test
    // changes only the fields it is about.
    QString mode = QStringLiteral("Color");
    int depth = 8;
    bool threePass = false;
    QString threePassOrder = QStringLiteral("RGB");
    bool handScanner = false;
    int readDelay = 0;  // microseconds after each buffer, 0: none
    int readLimit = 0;  // bytes per read, 0: no limit
    QString statut;     // read-status-code, empty: "Default"
    int pplLoss = 0;
    int appareils = 1;
    int plateau = 60; // the bed's width and height, mm
};

// A SANE configuration folder of the test's own, SANE_CONFIG_DIR pointing at it while the
// object lives.
class Sane {
public:
    // The configuration must be complete before the layer first calls SANE. Without avecTest,
    // dll.conf is empty, no backend is loaded and no device is found. fixerDossier then sends the
    // layer's own memory file to this test's program folder, and reinitialiser drops what an
    // earlier test left in the layer.
    explicit Sane(const Config& c, bool avecTest = true) : config_(c) {
        dossier_ = dossierSane();
        ecrire(QStringLiteral("dll.conf"), avecTest ? "test\n" : "");
        QString t;
        t += QStringLiteral("number_of_devices %1\n").arg(c.appareils);
        t += QStringLiteral("mode %1\ndepth %2\n").arg(c.mode).arg(c.depth);
        t += QStringLiteral("three-pass %1\n").arg(c.threePass ? "true" : "false");
        t += QStringLiteral("three-pass-order %1\n").arg(c.threePassOrder);
        t += QStringLiteral("hand-scanner %1\n").arg(c.handScanner ? "true" : "false");
        // The backend starts at 75 dpi while the tests choose 50, so a resolution that is not
        // passed on gives a picture of the wrong size.
        t += QStringLiteral("resolution 75\ntest-picture \"Color pattern\"\n");
        if (c.readDelay > 0)
            t += QStringLiteral("read-delay true\nread-delay-duration %1\n").arg(c.readDelay);
        if (c.readLimit > 0)
            t += QStringLiteral("read-limit true\nread-limit-size %1\n").arg(c.readLimit);
        if (!c.statut.isEmpty())
            t += QStringLiteral("enable-test-options true\nread-status-code \"%1\"\n").arg(c.statut);
        t += QStringLiteral("ppl-loss %1\n").arg(c.pplLoss);
        t += QStringLiteral("geometry_min 0.0\ngeometry_max %1.0\ngeometry_quant 1.0\n")
                 .arg(c.plateau);
        // One arg fills both %1, so the default bed gives br_x 60.0 and br_y 60.0: the scan area
        // starts as the whole bed.
        t += QStringLiteral("tl_x 0.0\ntl_y 0.0\nbr_x %1.0\nbr_y %1.0\n").arg(c.plateau);
        ecrire(QStringLiteral("test.conf"), t.toUtf8());
        fixerDossier(env_.dossierProg());
        reinitialiser();
    }
    ~Sane() {
        reinitialiser();
        fixerDossier({});
    }

    // What scanimage gives at 50 dpi with the same folder, in `mode`, over the area given
    // (the whole bed by default), as the 8-bit picture the layer makes of it.
    Picture reference(const QString& mode, int largeur = 0, int hauteur = 0) const {
        // Resolution and origin are given explicitly to match what numeriser chooses in the
        // settings box.
        QStringList args = {"-d", "test:0", "--format=pnm", "--resolution", "50", "--mode", mode,
                            "-l", "0", "-t", "0"};
        args << "-x" << QString::number(largeur ? largeur : config_.plateau) << "-y"
             << QString::number(hauteur ? hauteur : config_.plateau);
        // Hand-scanner and three-pass modes are switched off here although test.conf turns them
        // on: the reference is always the simple one-pass scan, and the layer must reach the same
        // pixels by the harder way.
        if (config_.handScanner)
            args << "--hand-scanner=no";
        if (config_.threePass)
            args << "--three-pass=no";
        QProcess p;
        p.start(QStringLiteral("scanimage"), args);
        EXPECT_TRUE(p.waitForFinished(20000));
        return pnm(p.readAllStandardOutput(), config_.pplLoss);
    }
    const test::Environnement& env() const { return env_; }

private:
    // Opening for writing empties the file first, so nothing of an earlier test's configuration
    // remains in the shared folder.
    void ecrire(const QString& nom, const QByteArray& texte) {
        QFile f(dossier_ + '/' + nom);
        f.open(QIODevice::WriteOnly);
        f.write(texte);
    }
    // P4, P5 or P6; 16-bit samples (big-endian in the file) rounded to 8 bits as the layer
    // does. scanimage writes the rows as the device sent them, `perte` pixels of padding
    // included, under a header giving the width without them.
    static Picture pnm(const QByteArray& d, int perte) {
        int pos = 0;
        // Reads one header word, skipping comments and leading blanks, and consumes just one blank
        // after it. That matters for the last word: pos must land on the first pixel byte, and
        // pixels worth 10 or 32 would be eaten if further blanks were skipped.
        auto jeton = [&] {
            QByteArray t;
            while (pos < d.size()) {
                const char c = d[pos];
                if (c == '#') {
                    while (pos < d.size() && d[pos] != '\n')
                        ++pos;
                } else if (QChar(c).isSpace()) {
                    ++pos;
                    if (!t.isEmpty())
                        return t;
                } else {
                    t += c;
                    ++pos;
                }
            }
            return t;
        };
        const QByteArray genre = jeton();
        const int l = jeton().toInt(), h = jeton().toInt();
        // A P4 header has no maximum value; asking for one would swallow pixel data.
        const int max = genre == "P4" ? 1 : jeton().toInt();
        const bool gris = genre != "P6";
        Picture r = Picture::cree(l, h, gris ? 8 : 24);
        const auto* o = reinterpret_cast<const uchar*>(d.constData()) + pos;
        const int n = gris ? 1 : 3;
        // With 118 colour pixels and 7 of padding, a row takes (118 + 7) * 3 = 375 samples, of
        // which the loop below copies the first 354.
        const int pas = (l + perte) * n; // samples a row
        for (int y = 0; y < h; ++y) {
            uchar* s = r.image().scanLine(y);
            for (int i = 0; i < l * n; ++i) {
                // k counts samples, not bytes: a 16-bit sample lies at 2k and 2k + 1. Adding 128
                // before dividing by 257 rounds to the nearest, so 65535 gives 255, 385 gives 1
                // and 386 gives 2. One-bit rows are packed from the high bit and filled to a whole
                // byte (118 pixels take 15 bytes), a set bit being black.
                const int k = y * pas + i;
                if (max == 1)
                    s[i] = (o[y * ((pas + 7) / 8) + i / 8] >> (7 - i % 8)) & 1 ? 0 : 255;
                else if (max > 255)
                    s[i] = uchar((((o[2 * k] << 8) | o[2 * k + 1]) + 128) / 257);
                else
                    s[i] = o[k];
            }
        }
        return r;
    }

    // SANE reads SANE_CONFIG_DIR once a process and keeps it: one folder for every test of
    // the process, its files rewritten by each (sane_init reads them again).
    static QString dossierSane() {
        // Static, so that the folder outlives each Sane object and its path stays the one SANE has
        // kept.
        static QTemporaryDir d;
        qputenv("SANE_CONFIG_DIR", d.path().toUtf8());
        return d.path();
    }

    test::Environnement env_;
    Config config_;
    QString dossier_;
};

// One whole road through the control: chooser, settings, progress.
int numeriser(ImageControl& c, const QString& mode = QStringLiteral("Couleur"),
              int annulerA = -1, const QString& appareil = {}) {
    // Answers are queued in the order the boxes open: chooser, settings, progress. With no
    // appareil the chooser is skipped and the acquisition uses the source already known. annulerA
    // is the progress value at which the box is cancelled, -1 for never. The result is that of
    // twainacquiert: 0 when a picture was acquired.
    if (!appareil.isEmpty())
        script().choix(TitreChoix, {appareil});
    script().choix(TitreReglages, {mode, QStringLiteral("50 ppp")});
    script().progression(TitreProgression, annulerA);
    if (!appareil.isEmpty()) {
        EXPECT_EQ(c.twainsource(nullptr), 0);
    }
    return c.twainacquiert(nullptr);
}

// The label shown in the chooser; the part in parentheses is SANE's own device name, the one
// scanimage takes after -d.
const QString Test0 = QStringLiteral("Noname frontend-tester (test:0)");

// Size and grey flag are compared as well as the pixels, so a grey scan delivered as a colour
// picture does not pass.
bool memesPixels(const Picture& a, const Picture& b) {
    return a.largeur() == b.largeur() && a.hauteur() == b.hauteur() && a.gris() == b.gris() &&
           a.image() == b.image();
}

// mode and modeSane name the same mode, once as the settings box shows it and once as scanimage
// expects it.
struct CasScan {
    const char* nom;
    Config config;
    const char* mode;      // settings box
    const char* modeSane;  // scanimage
    int largeur = 0, hauteur = 0; // reference area, mm (0: the whole bed)
};

// GoogleTest finds this by the argument's namespace and prints the case's name in place of the raw
// bytes of the structure.
void PrintTo(const CasScan& c, std::ostream* os) {
    *os << c.nom;
}

class Scans : public ::testing::TestWithParam<CasScan> {};

} // namespace

TEST_P(Scans, GiveThePixelsOfScanimage) {
    const CasScan& c = GetParam();
    Sane sane(c.config);
    ImageControl controle;
    ASSERT_EQ(numeriser(controle, c.mode, -1, Test0), 0);
    const Picture attendu = sane.reference(c.modeSane, c.largeur, c.hauteur);
    // If scanimage is absent or fails, the reference is empty: the test stops here rather than
    // blaming the layer.
    ASSERT_FALSE(attendu.vide());
    // imglargeur counts 15 units a pixel: a picture 118 pixels wide answers 1770.
    EXPECT_EQ(controle.imglargeur(), attendu.largeur() * 15);
    EXPECT_TRUE(memesPixels(controle.picture(), attendu))
        << controle.picture().largeur() << "x" << controle.picture().hauteur() << " / "
        << attendu.largeur() << "x" << attendu.hauteur();
}

namespace {

// Lets a table entry start from the default configuration and change a field or two in place.
Config avec(std::function<void(Config&)> f) {
    Config c;
    f(c);
    return c;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(
    SaneTest, Scans,
    ::testing::Values(
        CasScan{"couleur", Config{}, "Couleur", "Color"},
        CasScan{"gris", Config{}, "Gris", "Gray"},
        CasScan{"couleur_16_bits", avec([](Config& c) { c.depth = 16; }), "Couleur", "Color"},
        CasScan{"gris_16_bits", avec([](Config& c) { c.depth = 16; }), "Gris", "Gray"},
        CasScan{"gris_1_bit", avec([](Config& c) { c.depth = 1; }), "Gris", "Gray"},
        CasScan{"lignes_rembourrees", avec([](Config& c) { c.pplLoss = 7; }), "Couleur", "Color"},
        // Three passes, in two orders, give the one-pass picture.
        CasScan{"trois_passes", avec([](Config& c) { c.threePass = true; }), "Couleur", "Color"},
        CasScan{"trois_passes_gbr", avec([](Config& c) {
                    c.threePass = true;
                    c.threePassOrder = QStringLiteral("GBR");
                }),
                "Couleur", "Color"},
        // A hand scanner (unknown height) gives the one-pass picture of its fixed area.
        CasScan{"scanner_a_main", avec([](Config& c) {
                    // The bed is enlarged because the reference area, 110 by 170 mm, would not fit
                    // in the default 60 mm.
                    c.handScanner = true;
                    c.plateau = 170;
                }),
                "Couleur", "Color", 110, 170}),
    [](const auto& i) { return std::string(i.param.nom); });

TEST(Numeriseur, SlowScanMovesTheProgressBoxWhileTheWindowKeepsRunning) {
    // A colour scan of the bed is 118 by 118 pixels, 41772 bytes: at 1500 bytes a read it takes
    // about 28 reads of 4 ms each, long enough for several progress values and timer ticks.
    Sane sane(avec([](Config& c) {
        c.readDelay = 4000;
        c.readLimit = 1500;
    }));
    ImageControl controle;
    // The timer can only fire if events are handled while twainacquiert has not yet returned, so
    // the count proves that the window stays alive during the scan.
    int battements = 0;
    QTimer horloge;
    QObject::connect(&horloge, &QTimer::timeout, [&] { ++battements; });
    horloge.start(5);
    ASSERT_EQ(numeriser(controle, "Couleur", -1, Test0), 0);
    horloge.stop();
    const Affichage& p = script().journal().back();
    ASSERT_EQ(p.genre, Affichage::Genre::Progression);
    // The journal keeps the values the progress box went through, separated by spaces. They must
    // run from 0 to 100 and strictly rise, so a repeated value fails as well as a step back.
    const QStringList valeurs = p.texte.split(' ');
    EXPECT_GE(valeurs.size(), 5) << p.texte.toStdString();
    EXPECT_EQ(valeurs.front(), "0");
    EXPECT_EQ(valeurs.back(), "100");
    for (int i = 1; i < valeurs.size(); ++i)
        EXPECT_GT(valeurs[i].toInt(), valeurs[i - 1].toInt());
    EXPECT_GT(battements, 3);
    // 60 mm at 50 dpi is 60 / 25.4 * 50 = 118.1, hence 118 whole pixels.
    EXPECT_EQ(controle.picture().largeur(), 118);
}

TEST(Numeriseur, CancelInTheProgressBoxAnswers20002AndTheNextScanWorks) {
    // The slow reads keep the scan going long enough for the cancellation at 30 to arrive in the
    // middle of it.
    Sane sane(avec([](Config& c) {
        c.readDelay = 4000;
        c.readLimit = 1500;
    }));
    ImageControl controle;
    ASSERT_EQ(numeriser(controle, "Couleur", 30, Test0), 20002);
    EXPECT_TRUE(controle.picture().vide());
    EXPECT_EQ(script().journal().back().reponse, "ANNULER");
    // The source chosen stays: the next acquisition goes straight to its settings.
    ASSERT_EQ(numeriser(controle), 0);
    // A complete, exact picture shows that the cancelled scan released the device and left no rows
    // behind.
    EXPECT_TRUE(memesPixels(controle.picture(), sane.reference("Color")));
}

TEST(Numeriseur, DeviceFailureAnswers20090WithNoPictureAndSaysWhy) {
    // Each SANE status goes with a piece of the French explanation the message box must contain.
    const std::pair<const char*, const char*> cas[] = {
        {"SANE_STATUS_JAMMED", "coincé"},
        {"SANE_STATUS_IO_ERROR", "communication"},
        {"SANE_STATUS_NO_DOCS", "pas de document"},
    };
    for (const auto& [statut, raison] : cas) {
        // Built anew in each pass, which rewrites test.conf with the next status and resets the
        // layer.
        Sane sane(avec([&](Config& c) { c.statut = QString::fromLatin1(statut); }));
        ImageControl controle;
        // The message box is queued last: the failure is told only after the progress box has
        // opened.
        script()
            .choix(TitreChoix, {Test0})
            .choix(TitreReglages, {"Couleur", "50 ppp"})
            .progression(TitreProgression)
            .boite(TitreMessage, QString::fromUtf8(raison), vbOK);
        EXPECT_EQ(controle.twainsource(nullptr), 0);
        EXPECT_EQ(controle.twainacquiert(nullptr), 20090) << statut;
        EXPECT_TRUE(controle.picture().vide()) << statut;
        // Clears the answers and the journal, so that a box missing in one pass cannot leave its
        // answer to the next.
        script().reinitialiser();
    }
}

TEST(Numeriseur, NoDeviceSaysSoAndAnswersAsCancelled) {
    Sane sane(Config{}, false);
    ImageControl controle;
    // One message is scripted for two calls: the acquisition that follows the failed choice
    // answers 20002 as well.
    script().boite(TitreMessage, "Aucun scanner trouvé", vbOK);
    EXPECT_EQ(controle.twainsource(nullptr), 20002);
    EXPECT_EQ(controle.twainacquiert(nullptr), 20002);
    EXPECT_TRUE(controle.picture().vide());
}

TEST(Numeriseur, CancelInTheChooserOrTheSettingsAnswers20002) {
    Sane sane(Config{});
    ImageControl controle;
    // An empty list of choices stands for the cancel button.
    script().choix(TitreChoix, {});
    EXPECT_EQ(controle.twainsource(nullptr), 20002);
    EXPECT_EQ(controle.twainacquiert(nullptr), 20002); // no settings box after it
    script().choix(TitreChoix, {Test0}).choix(TitreReglages, {});
    EXPECT_EQ(controle.twainsource(nullptr), 0);
    EXPECT_EQ(controle.twainacquiert(nullptr), 20002);
    // Three boxes for four calls: the acquisition after the cancelled chooser opened none.
    EXPECT_EQ(script().titres(),
              QStringList({TitreChoix, TitreChoix, TitreReglages}));
}

TEST(Numeriseur, DeviceChosenLastIsOfferedFirstAtTheNextRun) {
    Sane sane(avec([](Config& c) { c.appareils = 2; }));
    const QString test1 = QStringLiteral("Noname frontend-tester (test:1)");
    ImageControl controle;
    ASSERT_EQ(numeriser(controle, "Gris", -1, test1), 0);
    // The journal gives the chooser's entries in display order, joined by \r. With nothing
    // remembered, it is the order of the devices themselves.
    EXPECT_EQ(script().journal().front().texte, Test0 + '\r' + test1);
    // The next run of the program: nothing chosen yet, the file remembers.
    reinitialiser();
    script().reinitialiser();
    // What is kept is SANE's device name, not the label shown, together with the mode and
    // resolution picked in the settings box.
    EXPECT_EQ(lireMemoire().appareil, "test:1");
    EXPECT_EQ(lireMemoire().mode, "Gris");
    EXPECT_EQ(lireMemoire().resolution, 50);
    script().choix(TitreChoix, {test1});
    EXPECT_EQ(controle.twainsource(nullptr), 0);
    EXPECT_EQ(script().journal().front().texte, test1 + '\r' + Test0);
    EXPECT_TRUE(QFile::exists(sane.env().dossierProg() + "/numeriseur.ini"));
    // Without the chooser, the acquisition takes the device remembered.
    reinitialiser();
    // No chooser answer is queued: the source must come from numeriseur.ini, since the layer has
    // just been reset.
    script().choix(TitreReglages, {"Couleur", "50 ppp"}).progression(TitreProgression);
    EXPECT_EQ(controle.twainacquiert(nullptr), 0);
}

// The option fields are plain storage: a value set is read back and its neighbour stays untouched,
// with no scanner configured.
TEST(Numeriseur, OptionsAreOnlyKept) {
    ImageControl controle;
    controle.twainoptions().options[0] = true;
    controle.twainoptions().options[2] = true;
    controle.twainoptions().valeur = 7;
    EXPECT_TRUE(controle.twainoptions().options[0]);
    EXPECT_FALSE(controle.twainoptions().options[1]);
    EXPECT_EQ(controle.twainoptions().valeur, 7);
}

TEST(Numeriseur, BoxesCarryTheirTitlesListsAndButtons) {
    // The boxes are built without being run, so their contents can be examined with no scripted
    // answer.
    const auto choix = construireChoix(nullptr, {Test0, "Autre (x:1)"});
    EXPECT_EQ(choix->windowTitle(), TitreChoix);
    EXPECT_EQ(choix->accessibleName(), TitreChoix);
    const auto reglages =
        construireReglages(nullptr, {"Couleur", "Gris"}, 1, {"150 ppp", "300 ppp"}, 1);
    EXPECT_EQ(reglages->windowTitle(), TitreReglages);
    for (QDialog* d : {choix.get(), reglages.get()}) {
        // The button is looked up by object name and its text read as a property, so the test does
        // not depend on the button's class.
        auto* annuler = d->findChild<QWidget*>("B_annuler");
        ASSERT_NE(annuler, nullptr);
        EXPECT_EQ(annuler->property("text").toString(), "ANNULER");
    }
}
