// The program and viewer configuration files: the reading rules of every value line, files cut
// short, the default files byte for byte, and the postcard and wedding layouts.
#include "start/configfich.h"

#include "platform/base/erreurs.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/etat.h"
#include "shared/inivisu.h"
#include "shared/paramedition.h"
#include "support/environnement.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace album;

namespace {

const QByteArray CRLF = "\r\n";

// A photo program INI with the given value lines (lines 3, 6, 9, 15, 18, 21, 24).
QByteArray iniPhoto(const QByteArray &stockage, const QByteArray &gamma, const QByteArray &capture,
                    const QByteArray &sauvegarde, const QByteArray &annee, const QByteArray &mode,
                    const QByteArray &compression) {
    // Accented letters are single Latin-1 bytes. The literal is cut after each \xe9 because a
    // hexadecimal escape takes in every hexadecimal digit that follows, here the "e" and the "b".
    // This layout ends with an empty line after the compression, which the wizard's file does not
    // have.
    return "Fichier de configuration Saisie Photos\r\n\r\n[Stockage]\r\n" + stockage +
           "\r\n\r\n[Logiciel Photo]\r\n" + gamma + "\r\n\r\n[Logiciel capture]\r\n" + capture +
           "\r\n\r\n[Logiciel Access]\r\n\r\n\r\n[Sauvegarde]\r\n" + sauvegarde +
           "\r\n\r\n[Ann\xe9"
           "e d\xe9"
           "but]\r\n" +
           annee + "\r\n\r\n[Modephoto]\r\n" + mode + "\r\n\r\n[Compression]\r\n" + compression +
           "\r\n\r\n";
}

// Starts each test in the photo edition with a cleared state and puts both back afterwards, since
// they are global and several tests change the edition.
class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        reinitialiserEtat();
        lieredition(Edition::Photo);
    }
    void TearDown() override {
        lieredition(Edition::Photo);
        reinitialiserEtat();
    }
    // Full path of a file in the simulated program folder, where the configuration files are read
    // and written.
    QString prog(const char *nom) const { return env.dossierProg() + "/" + nom; }
    test::Environnement env;
};

// One row per file, with the raw value lines first and then what lectini must make of them. A
// value it cannot accept is replaced by a default and raises no error.
TEST_F(ConfigTest, Lectini_ReglesDesValeurs) {
    const struct {
        const char *nom;
        QByteArray gamma, capture, sauvegarde, annee, mode, compression;
        // Gamma is kept from 10 to 300; anything else gives 180, as 5 and 350 do here.
        int gammaLu;
        // The word "Interne" gives the internal type. Every other capture line gives "Logiciel",
        // the empty one included.
        const char *typecapture;
        // The backup word is matched whatever its case and stored in lower case: "OUI" gives "oui"
        // and "Non" gives "non". A word that matches neither is kept as read, as "oui " with its
        // blank shows.
        const char *sauvegardeLue;
        // True for "oui" in any case. The trailing blank of "oui " is enough to leave the backup
        // off.
        bool sauvc;
        // An empty, zero or non-numeric year gives 1900, and a decimal one is rounded: 2000.4
        // gives 2000.
        int anneeLue;
        // An empty mode line means "texte", although a new file is written with "photo".
        const char *modeLu;
        // Compression is kept from 2 to 255. 1 and 256 fall back to 38, and 100.5 gives 100.
        int compressionLue;
    } cas[] = {
        {"ordinaire", "Interne/Gamma=180", "Interne", "non", "1950", "photo", "38", 180, "Interne",
         "non", false, 1950, "photo", 38},
        {"gamma 75", "Interne/Gamma=75", "", "oui", "0", "", "255", 75, "Logiciel", "oui", true,
         1900, "texte", 255},
        {"gamma 1 chiffre", "Interne/Gamma=5", "/usr/bin/xsane", "OUI", "", "texte", "1", 180,
         "Logiciel", "oui", true, 1900, "texte", 38},
        {"gamma 350", "Interne/Gamma=350", "", "Non", "2000.4", "photo", "256", 180, "Logiciel",
         "non", false, 2000, "photo", 38},
        {"gamma espace", "Interne/Gamma= 180", "", "oui ", "x", "photo", "2", 180, "Logiciel",
         "oui ", false, 1900, "photo", 2},
        {"gamma milliers", "Interne/Gamma=1,8", "", "", "1900", "photo", "100.5", 180, "Logiciel",
         "", false, 1900, "photo", 100},
        {"gamma 300 et 10", "Interne/Gamma=300", "", "non", "1900", "photo", "38", 300, "Logiciel",
         "non", false, 1900, "photo", 38},
        {"gamma 10", "Gamma=10", "", "non", "1900", "photo", "38", 10, "Logiciel", "non", false,
         1900, "photo", 38},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        env.ecrire(prog("torvanex.ini"),
                   iniPhoto("E", c.gamma, c.capture, c.sauvegarde, c.annee, c.mode, c.compression));
        // The state is not reset between rows, so a value left over from the row before would show
        // up as a mismatch wherever the two differ.
        start::lectini();
        EXPECT_EQ(albumcourant.unitestock, "E:");
        EXPECT_EQ(configprog.gamma, c.gammaLu);
        EXPECT_EQ(configprog.logcapture, QString::fromLatin1(c.capture));
        EXPECT_EQ(configprog.typecapture, c.typecapture);
        EXPECT_EQ(configprog.sauvegarde, c.sauvegardeLue);
        EXPECT_EQ(configprog.sauvc, c.sauvc);
        EXPECT_EQ(configprog.anneedebut, c.anneeLue);
        EXPECT_EQ(configprog.modephoto, c.modeLu);
        EXPECT_EQ(configprog.compression, c.compressionLue);
    }
}

// The gamma rule alone, on single lines: two or three digits at the end, worth 10 to 300. 09 is
// too small, 301 too large and 1800 too long, so each gives the default 180. An empty line does
// too, and so does a bare "=75".
TEST_F(ConfigTest, Lectgamma_FinDeLigne) {
    const struct {
        const char *ligne;
        int gamma;
    } cas[] = {{"Interne/Gamma=75", 75},
               {"Interne/Gamma=5", 180},
               {"Interne/Gamma=350", 180},
               {"Interne/Gamma= 180", 180},
               {"Interne/Gamma=1,8", 180},
               {"Interne/Gamma=09", 180},
               {"Interne/Gamma=10", 10},
               {"Interne/Gamma=300", 300},
               {"Interne/Gamma=301", 180},
               {"Interne/Gamma=1800", 180},
               {"=75", 180},
               {"", 180}};
    for (const auto &c : cas)
        EXPECT_EQ(start::gammadeligne(c.ligne), c.gamma) << c.ligne;
}

// A file that stops early is not an error. The values it still holds are read, and the later ones
// stay as they were in memory, without going back to defaults.
TEST_F(ConfigTest, Lectini_FichierCoupeGardeLesValeursSuivantes) {
    // Chosen to differ from the "texte" and "2" of the complete file, so that reading past the cut
    // would be noticed.
    configprog.modephoto = "photo";
    configprog.compression = 77;
    QByteArray coupe = iniPhoto("D", "Interne/Gamma=120", "", "non", "1960", "texte", "2");
    // Four digits of the year, its CRLF and the CRLF of the empty line make 8 bytes.
    coupe.truncate(coupe.indexOf("1960") + 8); // ends with line 19, the empty one
    env.ecrire(prog("torvanex.ini"), coupe);
    start::lectini();
    EXPECT_EQ(configprog.gamma, 120);
    EXPECT_EQ(configprog.anneedebut, 1960);
    EXPECT_EQ(configprog.modephoto, "photo");
    EXPECT_EQ(configprog.compression, 77);
}

// Without a file, lectini writes one and sets memory to match. The unit and the backup word are
// taken from memory, while gamma, mode and compression go back to their defaults whatever was in
// use.
TEST_F(ConfigTest, Lectini_FichierAbsentEcritLesDefauts) {
    albumcourant.unitestock = "D:";
    configprog.sauvegarde = "oui";
    configprog.gamma = 250;
    configprog.modephoto = "texte";
    start::lectini();
    EXPECT_EQ(env.lire(prog("torvanex.ini")),
              iniPhoto("D", "Interne/Gamma=180", "", "oui", "1900", "photo", "38"));
    EXPECT_EQ(configprog.gamma, 180);
    EXPECT_EQ(configprog.compression, 38);
    EXPECT_EQ(configprog.modephoto, "photo");
    EXPECT_EQ(configprog.anneedebut, 1900);
    EXPECT_EQ(configprog.logphoto, "Interne/Gamma=180");
    EXPECT_EQ(albumcourant.unitestock, "D:");
    // The file written is read back to the same values.
    configprog = {};
    start::lectini();
    EXPECT_EQ(configprog.sauvegarde, "oui");
    EXPECT_EQ(configprog.compression, 38);
}

// Creating the viewer's file resets gamma and mode to the defaults, but writes the memory size and
// slideshow delay as they are in use. The two corrections come from the calibration function
// supplied by the caller.
TEST_F(ConfigTest, Creatinialb_DefautsDuProgrammeEtFichier) {
    albumcourant.lecteur = "D";
    configprog.gamma = 250;
    configprog.modephoto = "texte";
    // Two to the power 31, one more than a signed 32-bit integer can hold. It must be written with
    // all its digits and no exponent.
    inivisu.memoire = 2147483648.0;
    inivisu.modediapo = 4;
    start::fournircalibration([] { return start::Calibration{-45, 30}; });
    start::creatinialb();
    // The function stays registered beyond this test, so an empty one takes its place.
    start::fournircalibration({});
    EXPECT_EQ(configprog.gamma, 180);
    EXPECT_EQ(configprog.modephoto, "photo");
    EXPECT_EQ(env.lire(prog("selvaran.ini")),
              "Fichier de configuration Album Photos\r\n\r\n[CD/DVD]\r\nD\r\n\r\n"
              "[Logiciel Photo]\r\nInterne/Gamma=180\r\n\r\n[M\xe9moire]\r\n2147483648\r\n\r\n"
              "[S\xe9"
              "curit\xe9 m\xe9moire]\r\nnon\r\n\r\n[Mode s\xe9lection]\r\nphoto\r\n\r\n"
              "[Mode diapo]\r\n4\r\n\r\n[DeltaH]\r\n-45\r\n\r\n[DeltaV]\r\n30\r\n\r\n");

    // Read back by the viewer: a slideshow above 10 is manual.
    QByteArray texte = env.lire(prog("selvaran.ini"));
    // 11 is the first delay above the accepted limit of 10 and must read as 0, manual stepping.
    texte.replace("[Mode diapo]\r\n4", "[Mode diapo]\r\n11");
    env.ecrire(prog("selvaran.ini"), texte);
    const auto lues = start::lectinialb();
    EXPECT_EQ(inivisu.modediapo, 0);
    EXPECT_EQ(lues.deltah, -45.0);
    EXPECT_EQ(lues.deltav, 30.0);
}

// The backup is on when C: holds a copy of the album's database and the album itself lives
// elsewhere. In the third case the file on C: is the album's own database, not a copy, so the
// answer is "non".
TEST_F(ConfigTest, Initconfig_SauvegardeSelonLaCopieSurC) {
    const struct {
        const char *nom;
        const char *unite;
        bool basesurc;
        const char *attendu;
    } cas[] = {{"copie sur C", "D:", true, "oui"},
               {"pas de copie", "D:", false, "non"},
               {"album sur C", "C:", true, "non"}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        // Removes what an earlier case may have written, otherwise the second case would still
        // find a copy.
        QFile::remove(env.chemin("C:\\Noel\\donnees\\Noel.mdb"));
        if (c.basesurc)
            env.ecrire("C:\\Noel\\donnees\\Noel.mdb", "base");
        albumcourant.unitestock = c.unite;
        albumcourant.nomalbum = "Noel";
        albumcourant.nombd = "Noel.mdb";
        start::initconfig();
        EXPECT_EQ(configprog.sauvegarde, c.attendu);
        // The program's file exists from the first case on, so the later ones also show that
        // initconfig rewrites it and does not read it back.
        EXPECT_TRUE(env.lire(prog("torvanex.ini"))
                        .contains(QByteArray("[Sauvegarde]\r\n") + c.attendu + "\r\n"));
        EXPECT_TRUE(QFile::exists(prog("selvaran.ini")));
    }
}

// Writes the postcard defaults, compares them byte for byte, then alters the file and reads it
// again. The value rules are those of the photo file, without a capture section.
TEST_F(ConfigTest, Cartes_VingtDeuxLignesSansCapture) {
    lieredition(Edition::CartesPostales);
    albumcourant.unitestock = "F:";
    configprog.sauvegarde = "non";
    start::lectini();
    const QByteArray attendu =
        "Fichier de configuration Saisie Cartes\r\n\r\n[Stockage]\r\nF\r\n\r\n"
        "[Logiciel Photo]\r\nInterne/Gamma=180\r\n\r\n[Logiciel Access]\r\n\r\n\r\n"
        "[Sauvegarde]\r\nnon\r\n\r\n[Ann\xe9"
        "e d\xe9"
        "but]\r\n1900\r\n\r\n[Modephoto]\r\nphoto\r\n"
        "\r\n[Compression]\r\n38\r\n\r\n";
    EXPECT_EQ(env.lire(prog("torvelin.ini")), attendu);

    QByteArray texte = attendu;
    // replace changes every occurrence and respects case, so each searched text has to be one that
    // appears only where intended: "non" occurs just once, as the backup value.
    texte.replace("Gamma=180", "Gamma=250").replace("non", "OUI").replace("1900", "1975");
    // This empties the mode value and also shortens the title [Modephoto] to [Mode]. Reading goes
    // by position and not by title, so the result is unaffected.
    texte.replace("photo", "").replace("38", "256");
    env.ecrire(prog("torvelin.ini"), texte);
    start::lectini();
    EXPECT_EQ(configprog.gamma, 250);
    EXPECT_TRUE(configprog.sauvc);
    EXPECT_EQ(configprog.anneedebut, 1975);
    // The empty mode reads as "texte" and the out-of-range 256 as 38, the same fallbacks as in the
    // photo edition.
    EXPECT_EQ(configprog.modephoto, "texte");
    EXPECT_EQ(configprog.compression, 38);
}

// The section names are never looked at: the wizard's spellings read as the others.
TEST_F(ConfigTest, Cartes_LesDeuxEcrituresDesSectionsSeLisentPareil) {
    lieredition(Edition::CartesPostales);
    QByteArray texte = "Fichier de configuration Saisie Cartes\r\n\r\n[Stockage]\r\nG\r\n\r\n"
                       "[Logiciel Photo]\r\nInterne/Gamma=95\r\n\r\n[Logiciel Access]\r\n\r\n\r\n"
                       "[Sauvegarde]\r\noui\r\n\r\n[Ann\xe9"
                       "e d\xe9"
                       "but]\r\n1930\r\n\r\n[Modephoto]\r\ntexte\r\n"
                       "\r\n[Compression]\r\n2\r\n\r\n";
    for (int forme = 0; forme < 2; ++forme) {
        SCOPED_TRACE(forme);
        // The second pass uses the titles the wizard writes. The values stay the same, so both
        // passes share one set of expectations.
        if (forme == 1)
            texte.replace("[Logiciel Photo]", "[Logiciel photo]")
                .replace("[Modephoto]", "[Mode s\xe9lection]");
        env.ecrire(prog("torvelin.ini"), texte);
        // Memory is cleared on each pass, otherwise the second could succeed on what the first one
        // read.
        configprog = ConfigProg{};
        albumcourant.unitestock.clear();
        start::lectini();
        EXPECT_EQ(albumcourant.unitestock, "G:");
        EXPECT_EQ(configprog.gamma, 95);
        EXPECT_TRUE(configprog.sauvc);
        EXPECT_EQ(configprog.anneedebut, 1930);
        EXPECT_EQ(configprog.modephoto, "texte");
        EXPECT_EQ(configprog.compression, 2);
    }
    lieredition(Edition::Photo);
}

// The wedding file has four values: unit, backup, gamma and compression. A new file is given
// compression 2, but a refused one still falls back to 38, as in the other editions.
TEST_F(ConfigTest, Mariage_IniProgrammeAllerRetour) {
    lieredition(Edition::Mariage);
    albumcourant.unitestock = "D:";
    configprog.sauvegarde = "oui";
    start::lectini(); // missing: written with the defaults
    // Gamma is a bare number here, without the "Interne/Gamma=" that the photo and postcard files
    // put before it.
    const QByteArray defaut = "Fichier de configuration Saisie Mariage\r\n\r\n[Stockage]\r\nD\r\n"
                              "\r\n[Sauvegarde]\r\noui\r\n\r\n[Gamma]\r\n180\r\n\r\n"
                              "[Compression]\r\n2\r\n\r\n";
    EXPECT_EQ(env.lire(prog("torviqua.ini")), defaut);
    EXPECT_EQ(configprog.compression, 2);
    configprog = {};
    start::lectini(); // read back: 2 stays 2
    EXPECT_EQ(configprog.compression, 2);
    EXPECT_EQ(configprog.gamma, 180);
    EXPECT_TRUE(configprog.sauvc);

    const struct {
        const char *gamma;
        const char *compression;
        // Both limits are tried from each side: 9 and 301 are refused for gamma, 1 and 256 for
        // compression. Exact halves go to the even number, so 180.5 gives 180 and 181.5 gives 182.
        // A leading blank is accepted.
        int gammaLu, compressionLue;
    } cas[] = {{"9", "1", 180, 38},      {"301", "256", 180, 38},  {"10", "2", 10, 2},
               {"300", "255", 300, 255}, {"180.5", "38", 180, 38}, {" 181.5", "3", 182, 3}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.gamma);
        // Each row starts from the untouched default text, so its replacements find the values
        // they look for.
        QByteArray texte = defaut;
        texte.replace("[Gamma]\r\n180", QByteArray("[Gamma]\r\n") + c.gamma);
        texte.replace("[Compression]\r\n2", QByteArray("[Compression]\r\n") + c.compression);
        env.ecrire(prog("torviqua.ini"), texte);
        start::lectini();
        EXPECT_EQ(configprog.gamma, c.gammaLu);
        EXPECT_EQ(configprog.compression, c.compressionLue);
    }
    // The backup word is taken whole: "OUI" is on, "oui " (a blank after it) is off.
    for (const auto &[ligne, sauvc] : {std::pair{"OUI", true}, std::pair{"oui ", false}}) {
        // The line ends are part of the searched text, so only a line made of "oui" alone is
        // replaced.
        QByteArray texte = defaut;
        env.ecrire(prog("torviqua.ini"),
                   texte.replace("\r\noui\r\n", QByteArray("\r\n") + ligne + "\r\n"));
        start::lectini();
        EXPECT_EQ(configprog.sauvc, sauvc) << ligne;
    }
    // An empty storage line gives the colon alone.
    QByteArray vide = defaut;
    env.ecrire(prog("torviqua.ini"), vide.replace("[Stockage]\r\nD", "[Stockage]\r\n"));
    start::lectini();
    EXPECT_EQ(albumcourant.unitestock, ":");
}

// Follows the wedding viewer's file from its creation through a full reading, delays out of range
// and a file cut short.
TEST_F(ConfigTest, Mariage_IniVisionneuseAllerRetour) {
    lieredition(Edition::Mariage);
    // Gamma, source and delay all differ from what a new file holds, to show which of them the
    // creation changes in memory: gamma goes back to 180, while the source and the delay stay as
    // they are.
    configprog.gamma = 250;
    inivisu.sourcephotos = "disque";
    inivisu.modediapo = 5;
    start::fournircalibration([] { return start::Calibration{12, -7}; });
    const auto rien = start::lectinialb(); // missing: written by creatinialb
    start::fournircalibration({});
    // The reading that creates the file returns no corrections, although 12 and -7 have just been
    // written. They are returned from the next reading on.
    EXPECT_FALSE(rien.deltah.has_value());
    const QByteArray defaut = "Fichier de configuration Mariage\r\n\r\n[Gamma]\r\n180\r\n\r\n"
                              "[Accueil]\r\nphoto\r\n\r\n[Source]\r\ncdrom\r\n\r\n"
                              "[Mode diapo]\r\n0\r\n\r\n[DeltaH]\r\n12\r\n\r\n[DeltaV]\r\n-7\r\n"
                              "\r\n";
    EXPECT_EQ(env.lire(prog("mariage.ini")), defaut);
    EXPECT_EQ(configprog.gamma, 180);
    EXPECT_EQ(inivisu.modeaccueil, "photo");
    EXPECT_EQ(inivisu.sourcephotos, "disque");
    EXPECT_EQ(inivisu.modediapo, 5);

    QByteArray texte = defaut;
    // 10 is the longest delay accepted and must come back unchanged.
    texte.replace("cdrom", "disque").replace("diapo]\r\n0", "diapo]\r\n10");
    env.ecrire(prog("mariage.ini"), texte);
    const auto lues = start::lectinialb();
    EXPECT_EQ(inivisu.sourcephotos, "disque");
    EXPECT_EQ(inivisu.modediapo, 10);
    // The corrections are optional values, so this comparison also fails when they are absent.
    EXPECT_EQ(lues.deltah, 12.0);
    EXPECT_EQ(lues.deltav, -7.0);

    // A delay no timer can run reads as manual stepping.
    for (const char *delai : {"11", "-1"}) {
        QByteArray horsBornes = texte;
        env.ecrire(prog("mariage.ini"),
                   horsBornes.replace("diapo]\r\n10", QByteArray("diapo]\r\n") + delai));
        // Neither 0 nor a tested delay, so the 0 expected below has to come from the reading.
        inivisu.modediapo = 4;
        start::lectinialb();
        EXPECT_EQ(inivisu.modediapo, 0) << delai;
    }

    // Cut after line 9: the slideshow and the corrections are not read.
    inivisu.modediapo = 3;
    // Six letters and their CRLF make 8 bytes, so the source is the last value left.
    texte.truncate(texte.indexOf("disque") + 8);
    env.ecrire(prog("mariage.ini"), texte);
    const auto coupe = start::lectinialb();
    // The delay missing from the file keeps its value in memory, and the corrections are absent
    // instead of being zero.
    EXPECT_EQ(inivisu.modediapo, 3);
    EXPECT_FALSE(coupe.deltah.has_value());
    EXPECT_FALSE(coupe.deltav.has_value());
}

// A printer calibration rewrites the corrections and the gamma in use; the viewer's source and
// slideshow delay stay as the viewer left them.
TEST_F(ConfigTest, Mariage_CalibrationGardeSourceEtDiaporama) {
    lieredition(Edition::Mariage);
    env.ecrire(prog("mariage.ini"),
               "Fichier de configuration Mariage\r\n\r\n[Gamma]\r\n 150\r\n\r\n[Accueil]\r\n"
               "photo\r\n\r\n[Source]\r\ndisque\r\n\r\n[Mode diapo]\r\n5\r\n\r\n[DeltaH]\r\n0\r\n"
               "\r\n[DeltaV]\r\n0\r\n\r\n");
    // The file says 150 and memory 210: the value in use is the one written.
    configprog.gamma = 210;
    // The file is updated from its own content: memory was never given the source "disque" or the
    // delay 5, and both must still be in it.
    start::ecrirecalibration(45, -30);
    EXPECT_EQ(env.lire(prog("mariage.ini")),
              "Fichier de configuration Mariage\r\n\r\n[Gamma]\r\n210\r\n\r\n[Accueil]\r\n"
              "photo\r\n\r\n[Source]\r\ndisque\r\n\r\n[Mode diapo]\r\n5\r\n\r\n[DeltaH]\r\n45\r\n"
              "\r\n[DeltaV]\r\n-30\r\n\r\n");
    const auto lues = start::lectinialb();
    EXPECT_EQ(inivisu.sourcephotos, "disque");
    EXPECT_EQ(inivisu.modediapo, 5);
    EXPECT_EQ(lues.deltah, 45.0);

    // Without a file: the values a new one holds.
    QFile::remove(prog("mariage.ini"));
    start::ecrirecalibration(1, 2);
    EXPECT_TRUE(env.lire(prog("mariage.ini")).contains("[Source]\r\ncdrom\r\n"));
    EXPECT_TRUE(env.lire(prog("mariage.ini")).contains("[Mode diapo]\r\n0\r\n"));
}

// The other editions write the values in use with the new corrections.
TEST_F(ConfigTest, Photo_CalibrationEcritLesValeursCourantes) {
    // Neither value is the default. Unlike creatinialb, which puts gamma back to 180, a
    // calibration must write the 200 in use.
    configprog.gamma = 200;
    inivisu.modediapo = 3;
    start::ecrirecalibration(30, 15);
    const QStringList l = fichiers::lireLignes(prog("selvaran.ini"));
    // Indexes count from 0 in the layout checked for creatinialb above: gamma at 6, slideshow
    // delay at 18, then the two corrections at 21 and 24.
    EXPECT_EQ(l.value(6), "Interne/Gamma=200");
    EXPECT_EQ(l.value(18), "3");
    EXPECT_EQ(l.value(21), "30");
    EXPECT_EQ(l.value(24), "15");
}

} // namespace
