// The scanner layer against SANE's `test` backend, configured by the test in a folder of its
// own; `scanimage` run with the same folder and options gives the reference pictures.
#include "platform/controleimage/controleimage.h"
#include "platform/dialogues/dialogues.h"
#include "platform/numeriseur/numeriseur.h"
#include "platform/numeriseur/numeriseur_boites.h"
#include "platform/numeriseur/numeriseur_sane.h"
#include "support/environnement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <arpa/inet.h>
#include <csignal>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace album;
using namespace album::numeriseur;
using dialogues::Affichage;
using dialogues::script;

namespace {

// The `test` backend's options, written into test.conf.
struct Config {
    QString mode = QStringLiteral("Color");
    int depth = 8;
    bool threePass = false;
    QString threePassOrder = QStringLiteral("RGB");
    bool handScanner = false;
    int readDelay = 0; // microseconds after each buffer, 0: none
    int readLimit = 0; // bytes per read, 0: no limit
    QString statut;    // read-status-code, empty: "Default"
    int pplLoss = 0;
    int appareils = 1;
    int plateau = 60; // the bed's width and height, mm
};

// A SANE configuration folder of the test's own, SANE_CONFIG_DIR pointing at it while the
// object lives.
class Sane {
public:
    explicit Sane(const Config &c, bool avecTest = true) : config_(c) {
        dossier_ = dossierSane();
        ecrire(QStringLiteral("dll.conf"), avecTest ? "test\n" : "");
        QString t;
        t += QStringLiteral("number_of_devices %1\n").arg(c.appareils);
        t += QStringLiteral("mode %1\ndepth %2\n").arg(c.mode).arg(c.depth);
        t += QStringLiteral("three-pass %1\n").arg(c.threePass ? "true" : "false");
        t += QStringLiteral("three-pass-order %1\n").arg(c.threePassOrder);
        t += QStringLiteral("hand-scanner %1\n").arg(c.handScanner ? "true" : "false");
        t += QStringLiteral("resolution 75\ntest-picture \"Color pattern\"\n");
        if (c.readDelay > 0)
            t += QStringLiteral("read-delay true\nread-delay-duration %1\n").arg(c.readDelay);
        if (c.readLimit > 0)
            t += QStringLiteral("read-limit true\nread-limit-size %1\n").arg(c.readLimit);
        if (!c.statut.isEmpty())
            t +=
                QStringLiteral("enable-test-options true\nread-status-code \"%1\"\n").arg(c.statut);
        t += QStringLiteral("ppl-loss %1\n").arg(c.pplLoss);
        t += QStringLiteral("geometry_min 0.0\ngeometry_max %1.0\ngeometry_quant 1.0\n")
                 .arg(c.plateau);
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
    Picture reference(const QString &mode, int largeur = 0, int hauteur = 0) const {
        QStringList args = {
            "-d", "test:0", "--format=pnm", "--resolution", "50", "--mode", mode, "-l", "0",
            "-t", "0"};
        args << "-x" << QString::number(largeur ? largeur : config_.plateau) << "-y"
             << QString::number(hauteur ? hauteur : config_.plateau);
        if (config_.handScanner)
            args << "--hand-scanner=no";
        if (config_.threePass)
            args << "--three-pass=no";
        QProcess p;
        p.start(QStringLiteral("scanimage"), args);
        EXPECT_TRUE(p.waitForFinished(20000));
        return pnm(p.readAllStandardOutput(), config_.pplLoss);
    }
    const test::Environnement &env() const { return env_; }
    // Only the network backend, asking the server at `adresse` (saned's own port).
    void reseau(const QString &adresse) {
        ecrire(QStringLiteral("dll.conf"), "net\n");
        ecrire(QStringLiteral("net.conf"), adresse.toUtf8() + "\n");
    }

private:
    void ecrire(const QString &nom, const QByteArray &texte) {
        QFile f(dossier_ + '/' + nom);
        f.open(QIODevice::WriteOnly);
        f.write(texte);
    }
    // P4, P5 or P6; 16-bit samples (big-endian in the file) rounded to 8 bits as the layer
    // does. scanimage writes the rows as the device sent them, `perte` pixels of padding
    // included, under a header giving the width without them.
    static Picture pnm(const QByteArray &d, int perte) {
        int pos = 0;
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
        const int max = genre == "P4" ? 1 : jeton().toInt();
        const bool gris = genre != "P6";
        Picture r = Picture::cree(l, h, gris ? 8 : 24);
        const auto *o = reinterpret_cast<const uchar *>(d.constData()) + pos;
        const int n = gris ? 1 : 3;
        const int pas = (l + perte) * n; // samples a row
        for (int y = 0; y < h; ++y) {
            uchar *s = r.image().scanLine(y);
            for (int i = 0; i < l * n; ++i) {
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
        static QTemporaryDir d;
        qputenv("SANE_CONFIG_DIR", d.path().toUtf8());
        return d.path();
    }

    test::Environnement env_;
    Config config_;
    QString dossier_;
};

// One whole road through the control: chooser, settings, progress.
int numeriser(ImageControl &c, const QString &mode = QStringLiteral("Couleur"), int annulerA = -1,
              const QString &appareil = {}) {
    if (!appareil.isEmpty())
        script().choix(TitreChoix, {appareil});
    script().choix(TitreReglages, {mode, QStringLiteral("50 ppp")});
    script().progression(TitreProgression, annulerA);
    if (!appareil.isEmpty()) {
        EXPECT_EQ(c.twainsource(nullptr), 0);
    }
    return c.twainacquiert(nullptr);
}

const QString Test0 = QStringLiteral("Noname frontend-tester (test:0)");

bool memesPixels(const Picture &a, const Picture &b) {
    return a.largeur() == b.largeur() && a.hauteur() == b.hauteur() && a.gris() == b.gris() &&
           a.image() == b.image();
}

struct CasScan {
    const char *nom;
    Config config;
    const char *mode;             // settings box
    const char *modeSane;         // scanimage
    int largeur = 0, hauteur = 0; // reference area, mm (0: the whole bed)
};

void PrintTo(const CasScan &c, std::ostream *os) {
    *os << c.nom;
}

class Scans : public ::testing::TestWithParam<CasScan> {};

} // namespace

TEST_P(Scans, GiveThePixelsOfScanimage) {
    const CasScan &c = GetParam();
    Sane sane(c.config);
    ImageControl controle;
    ASSERT_EQ(numeriser(controle, c.mode, -1, Test0), 0);
    const Picture attendu = sane.reference(c.modeSane, c.largeur, c.hauteur);
    ASSERT_FALSE(attendu.vide());
    EXPECT_EQ(controle.imglargeur(), attendu.largeur() * 15);
    EXPECT_TRUE(memesPixels(controle.picture(), attendu))
        << controle.picture().largeur() << "x" << controle.picture().hauteur() << " / "
        << attendu.largeur() << "x" << attendu.hauteur();
}

namespace {

Config avec(std::function<void(Config &)> f) {
    Config c;
    f(c);
    return c;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(
    SaneTest, Scans,
    ::testing::Values(
        CasScan{"couleur", Config{}, "Couleur", "Color"}, CasScan{"gris", Config{}, "Gris", "Gray"},
        CasScan{"couleur_16_bits", avec([](Config &c) { c.depth = 16; }), "Couleur", "Color"},
        CasScan{"gris_16_bits", avec([](Config &c) { c.depth = 16; }), "Gris", "Gray"},
        CasScan{"gris_1_bit", avec([](Config &c) { c.depth = 1; }), "Gris", "Gray"},
        CasScan{"lignes_rembourrees", avec([](Config &c) { c.pplLoss = 7; }), "Couleur", "Color"},
        // Three passes, in two orders, give the one-pass picture.
        CasScan{"trois_passes", avec([](Config &c) { c.threePass = true; }), "Couleur", "Color"},
        CasScan{"trois_passes_gbr", avec([](Config &c) {
                    c.threePass = true;
                    c.threePassOrder = QStringLiteral("GBR");
                }),
                "Couleur", "Color"},
        // A hand scanner (unknown height) gives the one-pass picture of its fixed area.
        CasScan{"scanner_a_main", avec([](Config &c) {
                    c.handScanner = true;
                    c.plateau = 170;
                }),
                "Couleur", "Color", 110, 170}),
    [](const auto &i) { return std::string(i.param.nom); });

TEST(Numeriseur, SlowScanMovesTheProgressBoxWhileTheWindowKeepsRunning) {
    Sane sane(avec([](Config &c) {
        c.readDelay = 4000;
        c.readLimit = 1500;
    }));
    ImageControl controle;
    int battements = 0;
    QTimer horloge;
    QObject::connect(&horloge, &QTimer::timeout, [&] { ++battements; });
    horloge.start(5);
    ASSERT_EQ(numeriser(controle, "Couleur", -1, Test0), 0);
    horloge.stop();
    const Affichage &p = script().journal().back();
    ASSERT_EQ(p.genre, Affichage::Genre::Progression);
    const QStringList valeurs = p.texte.split(' ');
    EXPECT_GE(valeurs.size(), 5) << p.texte.toStdString();
    EXPECT_EQ(valeurs.front(), "0");
    EXPECT_EQ(valeurs.back(), "100");
    for (int i = 1; i < valeurs.size(); ++i)
        EXPECT_GT(valeurs[i].toInt(), valeurs[i - 1].toInt());
    EXPECT_GT(battements, 3);
    EXPECT_EQ(controle.picture().largeur(), 118);
}

TEST(Numeriseur, CancelInTheProgressBoxAnswers20002AndTheNextScanWorks) {
    Sane sane(avec([](Config &c) {
        c.readDelay = 4000;
        c.readLimit = 1500;
    }));
    ImageControl controle;
    ASSERT_EQ(numeriser(controle, "Couleur", 30, Test0), 20002);
    EXPECT_TRUE(controle.picture().vide());
    EXPECT_EQ(script().journal().back().reponse, "ANNULER");
    // The source chosen stays: the next acquisition goes straight to its settings.
    ASSERT_EQ(numeriser(controle), 0);
    EXPECT_TRUE(memesPixels(controle.picture(), sane.reference("Color")));
}

TEST(Numeriseur, DeviceFailureAnswers20090WithNoPictureAndSaysWhy) {
    const std::pair<const char *, const char *> cas[] = {
        {"SANE_STATUS_JAMMED", "coincé"},
        {"SANE_STATUS_IO_ERROR", "communication"},
        {"SANE_STATUS_NO_DOCS", "pas de document"},
    };
    for (const auto &[statut, raison] : cas) {
        Sane sane(avec([&](Config &c) { c.statut = QString::fromLatin1(statut); }));
        ImageControl controle;
        script()
            .choix(TitreChoix, {Test0})
            .choix(TitreReglages, {"Couleur", "50 ppp"})
            .progression(TitreProgression)
            .boite(TitreMessage, QString::fromUtf8(raison), vbOK);
        EXPECT_EQ(controle.twainsource(nullptr), 0);
        EXPECT_EQ(controle.twainacquiert(nullptr), 20090) << statut;
        EXPECT_TRUE(controle.picture().vide()) << statut;
        script().reinitialiser();
    }
}

TEST(Numeriseur, NoDeviceSaysSoAndAnswersAsCancelled) {
    Sane sane(Config{}, false);
    ImageControl controle;
    script().boite(TitreMessage, "Aucun scanner trouvé", vbOK);
    EXPECT_EQ(controle.twainsource(nullptr), 20002);
    EXPECT_EQ(controle.twainacquiert(nullptr), 20002);
    EXPECT_TRUE(controle.picture().vide());
}

// libsane is opened by the first session: on a machine without it, the chooser and the
// acquisition of the device remembered say so in their box and scan nothing; once it is
// there, the same control scans.
TEST(Numeriseur, WithoutSaneTheBoxesSaySoAndNothingIsScanned) {
    Sane sane(Config{});
    struct Absence {
        Absence() { sane::simulerAbsence(true); }
        ~Absence() { sane::simulerAbsence(false); }
    };
    ImageControl controle;
    {
        const Absence absence;
        const QString raison =
            QStringLiteral("Le logiciel de numérisation SANE (libsane) n'est pas installé");
        script().boite(TitreMessage, raison, vbOK);
        EXPECT_EQ(controle.twainsource(nullptr), 20002);
        // Another run, with a device remembered from an earlier one.
        reinitialiser();
        ecrireMemoire({QStringLiteral("test:0"), QStringLiteral("Couleur"), 50});
        script().boite(TitreMessage, QStringLiteral("La numérisation a échoué :\r") + raison, vbOK);
        EXPECT_EQ(controle.twainacquiert(nullptr), 20090);
        EXPECT_TRUE(controle.picture().vide());
        EXPECT_EQ(script().titres(), QStringList({TitreMessage, TitreMessage}));
    }
    script().reinitialiser();
    EXPECT_EQ(numeriser(controle, "Couleur", -1, Test0), 0);
    EXPECT_TRUE(memesPixels(controle.picture(), sane.reference("Color")));
}

TEST(Numeriseur, CancelInTheChooserOrTheSettingsAnswers20002) {
    Sane sane(Config{});
    ImageControl controle;
    script().choix(TitreChoix, {});
    EXPECT_EQ(controle.twainsource(nullptr), 20002);
    EXPECT_EQ(controle.twainacquiert(nullptr), 20002); // no settings box after it
    script().choix(TitreChoix, {Test0}).choix(TitreReglages, {});
    EXPECT_EQ(controle.twainsource(nullptr), 0);
    EXPECT_EQ(controle.twainacquiert(nullptr), 20002);
    EXPECT_EQ(script().titres(), QStringList({TitreChoix, TitreChoix, TitreReglages}));
}

TEST(Numeriseur, DeviceChosenLastIsOfferedFirstAtTheNextRun) {
    Sane sane(avec([](Config &c) { c.appareils = 2; }));
    const QString test1 = QStringLiteral("Noname frontend-tester (test:1)");
    ImageControl controle;
    ASSERT_EQ(numeriser(controle, "Gris", -1, test1), 0);
    EXPECT_EQ(script().journal().front().texte, Test0 + '\r' + test1);
    // The next run of the program: nothing chosen yet, the file remembers.
    reinitialiser();
    script().reinitialiser();
    EXPECT_EQ(lireMemoire().appareil, "test:1");
    EXPECT_EQ(lireMemoire().mode, "Gris");
    EXPECT_EQ(lireMemoire().resolution, 50);
    script().choix(TitreChoix, {test1});
    EXPECT_EQ(controle.twainsource(nullptr), 0);
    EXPECT_EQ(script().journal().front().texte, test1 + '\r' + Test0);
    EXPECT_TRUE(QFile::exists(sane.env().dossierProg() + "/numeriseur.ini"));
    // Without the chooser, the acquisition takes the device remembered.
    reinitialiser();
    script().choix(TitreReglages, {"Couleur", "50 ppp"}).progression(TitreProgression);
    EXPECT_EQ(controle.twainacquiert(nullptr), 0);
}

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
    const auto choix = construireChoix(nullptr, {Test0, "Autre (x:1)"});
    EXPECT_EQ(choix->windowTitle(), TitreChoix);
    EXPECT_EQ(choix->accessibleName(), TitreChoix);
    const auto reglages =
        construireReglages(nullptr, {"Couleur", "Gris"}, 1, {"150 ppp", "300 ppp"}, 1);
    EXPECT_EQ(reglages->windowTitle(), TitreReglages);
    for (QDialog *d : {choix.get(), reglages.get()}) {
        auto *annuler = d->findChild<QWidget *>("B_annuler");
        ASSERT_NE(annuler, nullptr);
        EXPECT_EQ(annuler->property("text").toString(), "ANNULER");
    }
}

namespace {

// A SANE network server of the test's own, serving the `test` backend (a slow 300 dpi colour
// page) from a folder of its own. The network backend takes no port in its configuration, so
// the server listens on the standard port at a loopback address no one else uses (the whole
// 127/8 is the machine itself). It runs in a process group of its own: tuer() ends it with the
// child serving the scan, as a server switched off mid-scan.
class Saned {
public:
    Saned() {
        if (QStandardPaths::findExecutable(QStringLiteral("saned"), {"/usr/sbin", "/sbin"})
                .isEmpty())
            return;
        ecrire("dll.conf", "test\n");
        ecrire("saned.conf", "127.0.0.0/8\n");
        ecrire("test.conf", "mode Color\nresolution 75\nread-delay true\n"
                            "read-delay-duration 200000\ngeometry_min 0.0\ngeometry_max 200.0\n"
                            "geometry_quant 1.0\ntl_x 0.0\ntl_y 0.0\nbr_x 200.0\nbr_y 200.0\n");
        adresse_ = adresseLibre();
        if (adresse_.isEmpty())
            return;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SANE_CONFIG_DIR"), dossier_.path());
        processus_.setProcessEnvironment(env);
        processus_.setChildProcessModifier([] { ::setpgid(0, 0); });
        processus_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        processus_.start(QStringLiteral("/usr/sbin/saned"),
                         {"-l", "-e", "-d", "0", "-b", adresse_, "-p", "6566"});
        if (!processus_.waitForStarted(5000))
            return;
        for (int i = 0; i < 100 && !pret_; ++i) { // until it listens
            pret_ = prise(adresse_, true);
            if (!pret_)
                QThread::msleep(50);
        }
    }
    ~Saned() {
        tuer();
        processus_.waitForFinished(5000);
    }
    bool pret() const { return pret_; }
    QString adresse() const { return adresse_; }
    void tuer() {
        if (processus_.processId() > 0)
            ::kill(-pid_t(processus_.processId()), SIGKILL);
    }

private:
    void ecrire(const char *nom, const QByteArray &texte) {
        QFile f(dossier_.filePath(QString::fromLatin1(nom)));
        f.open(QIODevice::WriteOnly);
        f.write(texte);
    }
    // Port 6566 at `adresse`: `connecter` true, whether a server answers there; false, whether
    // it is free to listen on.
    static bool prise(const QString &adresse, bool connecter) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(6566);
        inet_pton(AF_INET, adresse.toLatin1().constData(), &a.sin_addr);
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        const auto *p = reinterpret_cast<const sockaddr *>(&a);
        const bool ok = connecter ? ::connect(s, p, sizeof a) == 0 : ::bind(s, p, sizeof a) == 0;
        ::close(s);
        return ok;
    }
    static QString adresseLibre() {
        const int p = int(QCoreApplication::applicationPid());
        for (int k = 2; k < 250; ++k) {
            const QString a =
                QStringLiteral("127.%1.%2.%3").arg(1 + p % 250).arg(p / 250 % 250).arg(k);
            if (prise(a, false))
                return a;
        }
        return {};
    }

    QTemporaryDir dossier_;
    QProcess processus_;
    QString adresse_;
    bool pret_ = false;
};

// Ends the server once the progress box has shown some of the scan; then, when `annuler`,
// presses "ANNULER" in the frozen box a little later.
class Panne : public QObject {
public:
    Panne(Saned &saned, bool annuler) {
        connect(&horloge_, &QTimer::timeout, this, [this, &saned, annuler] {
            const auto &j = script().journal();
            if (!tue_ && !j.empty() && j.back().genre == Affichage::Genre::Progression &&
                j.back().texte.split(' ').last().toInt() >= 1) {
                saned.tuer();
                tue_ = true;
            } else if (tue_ && annuler && ++apres_ == 20) {
                presse_ = script().presserAnnuler();
            }
        });
        horloge_.start(5);
    }
    bool tue() const { return tue_; }
    bool presse() const { return presse_; }

private:
    QTimer horloge_;
    bool tue_ = false, presse_ = false;
    int apres_ = 0;
};

void scanReseau(Sane &sane, Saned &saned, int annulerA = -1) {
    sane.reseau(saned.adresse());
    const QString appareil =
        ligneAppareil("Noname", "frontend-tester", "net:" + saned.adresse() + ":test:0");
    script().choix(TitreChoix, {appareil});
    script().choix(TitreReglages, {"Couleur", "300 ppp"}).progression(TitreProgression, annulerA);
}

} // namespace

TEST(Numeriseur, NetworkScannerLostMidScanFailsWithABoxInsteadOfWaitingForEver) {
    Sane sane(Config{}, false);
    Saned saned;
    if (!saned.pret())
        GTEST_SKIP() << "saned ne démarre pas ici";
    fixerDelaiSilence(std::chrono::milliseconds(1500));
    scanReseau(sane, saned);
    script().boite(TitreMessage, "La numérisation a échoué", vbOK);
    ImageControl controle;
    Panne panne(saned, false);
    ASSERT_EQ(controle.twainsource(nullptr), 0);
    EXPECT_EQ(controle.twainacquiert(nullptr), 20090);
    fixerDelaiSilence(DelaiSilenceDefaut);
    EXPECT_TRUE(panne.tue());
    EXPECT_TRUE(controle.picture().vide());
    EXPECT_TRUE(script().problemes().isEmpty()) << script().problemes().join('\n').toStdString();
}

TEST(Numeriseur, CancelInTheFrozenBoxOfALostNetworkScannerReturns) {
    Sane sane(Config{}, false);
    Saned saned;
    if (!saned.pret())
        GTEST_SKIP() << "saned ne démarre pas ici";
    scanReseau(sane, saned);
    ImageControl controle;
    Panne panne(saned, true);
    ASSERT_EQ(controle.twainsource(nullptr), 0);
    // Cancelling writes to the dead server: the program goes on and answers as cancelled.
    EXPECT_EQ(controle.twainacquiert(nullptr), 20002);
    EXPECT_TRUE(panne.presse());
    EXPECT_TRUE(controle.picture().vide());
    EXPECT_EQ(script().journal().back().reponse, "ANNULER");
}
