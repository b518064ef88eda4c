// The pure parts of the pages: the disc test of a photo, the disc that names it, the texts of
// a row (table cells, information line, caption prefix, other-disc message) by edition.
#include "viewer/disques.h"
#include "viewer/editionvisu.h"
#include "viewer/lignevisu.h"

#include "shared/paramedition.h"

#include <gtest/gtest.h>

namespace album::viewer {
namespace {

// A version is kept as a whole number, 1.05 as 105, whose hundreds give the disc. A photo is on
// the disc in use when the disc numbers agree and its own version is not above the one in use. The
// row 1, 199, 201 shows why the number alone is not enough: 199 is below 201, yet it belongs to
// disc 1 and not to disc 2.
TEST(DisqueDUnePhoto, SurCeDisqueOuUnAutre) {
    const struct {
        qint32 intcdromid, cdromid, enusage;
        bool ici;
    } cas[] = {
        {1, 105, 105, true},  {1, 101, 105, true},  {1, 107, 105, false}, // recorded later
        {2, 201, 105, false}, {1, 199, 201, false}, {0, 0, 100, false},
    };
    for (const auto &c : cas)
        EXPECT_EQ(surCeDisque(c.intcdromid, c.cdromid, c.enusage), c.ici)
            << c.intcdromid << " " << c.cdromid << " " << c.enusage;
}

// The table is indexed by disc number, so 103 looks in entry 1 and gets 107. An entry left at 0
// means the album knows no such disc, and the version asked for comes back unchanged.
TEST(DisqueDUnePhoto, LeDisqueQuiLaNommeEtSaBoite) {
    TableDisques d{};
    d[1] = 107;
    EXPECT_EQ(versionDisque(d, 103), 107); // the highest version of its disc
    EXPECT_EQ(versionDisque(d, 201), 201); // no disc 2 in the table: its own version
    EXPECT_EQ(versionDisque(d, 12345), 12345);
    EXPECT_EQ(texteAutreDisque(107),
              QStringLiteral("Pour sélectionner cette photo:\r  -Quitter l'application.\r"
                             "  -Insérer le CD/DVD 1.07.\r  -Relancer l'application.\r"
                             "  -Cliquer sur recherche,sélectionner."));
}

// The counter 40000 is above 32767, so a 16-bit signed counter on the way to the table cell would
// show up as a wrong text.
LigneVisu ligneDeTest() {
    LigneVisu l;
    l.compteur = 40000;
    l.fichier = QStringLiteral("noel");
    l.repertoire = QStringLiteral("famille1");
    l.colonnes = {QStringLiteral("1987"), QStringLiteral("Lyon"), QStringLiteral("Noël"),
                  QStringLiteral("Jean,Marie")};
    l.pixels = QStringLiteral("1600x1200");
    l.type = QStringLiteral("photo");
    l.color = true;
    l.texte = false;
    l.audio = true;
    return l;
}

TEST(TextesDUneLigne, ParEdition) {
    // The edition is bound for the whole process and not for one object, so it must be set before
    // editionvisu() is asked for.
    lieredition(Edition::Photo);
    const LigneVisu l = ligneDeTest();
    const auto t = textesLigne(l, editionvisu());
    const std::array<QString, 13> attendu = {"40000",    "1987", "Lyon",      "Noël", "Jean,Marie",
                                             "famille1", "noel", "1600x1200", "X",    "",
                                             "",         "",     "X"};
    EXPECT_EQ(t, attendu);
    // The type and the four columns are joined by slashes behind the prefix, here for photo 3 of
    // 25.
    EXPECT_EQ(infoAffich(l, editionvisu(), prefixeTitre(3, 25)),
              QStringLiteral("[3/25] photo/1987/Lyon/Noël/Jean,Marie"));
    // The disc message puts folder and file in capitals, while imageChoix keeps their case and
    // adds the extension.
    EXPECT_EQ(messageDisque(l, 107),
              QStringLiteral("FAMILLE1\\NOEL:Cette photo est sur le disque 1.07"));
    EXPECT_EQ(imageChoix(l), QStringLiteral("famille1\\noel.jpg"));

    lieredition(Edition::CartesPostales);
    LigneVisu c = ligneDeTest();
    c.colonnes = {QStringLiteral("inconnue"), QStringLiteral("France"), QStringLiteral("Lyon"),
                  QStringLiteral("Pont")};
    // This flag changes the information line to "année inconnue", while the table cell keeps the
    // stored word. The type, still "photo" in this row, is left out of the postcard line.
    c.inconnu = true;
    const auto tc = textesLigne(c, editionvisu());
    EXPECT_EQ(tc[1], QStringLiteral("inconnue"));
    EXPECT_EQ(tc[12], QString()) << "no audio column";
    EXPECT_EQ(infoAffich(c, editionvisu(), QString()),
              QStringLiteral("année inconnue/France/Lyon/Pont"));
    // Puts the photo edition back, as the binding outlives this test.
    lieredition(Edition::Photo);
}

// The separator is taken in either case and blanks around the numbers are ignored. A side that
// cannot be read gives 0 without losing the other: "x600" gives 0 and 600.
TEST(TextesDUneLigne, DimensionsDesPixels) {
    const struct {
        const char *pixels;
        int l, h;
    } cas[] = {{"1600x1200", 1600, 1200},
               {"120X160", 120, 160},
               {" 800 x 600", 800, 600},
               {"", 0, 0},
               {"abc", 0, 0},
               {"x600", 0, 600},
               {"640x", 640, 0}};
    for (const auto &c : cas) {
        const auto [l, h] = dimensionsPixels(QString::fromLatin1(c.pixels));
        EXPECT_EQ(l, c.l) << c.pixels;
        EXPECT_EQ(h, c.h) << c.pixels;
    }
}

} // namespace
} // namespace album::viewer
