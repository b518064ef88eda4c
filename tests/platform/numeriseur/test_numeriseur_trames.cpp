// Turning SANE frames into a picture, and SANE's answers into the acquisition's: tables of
// captured parameters and bytes.
#include "platform/base/erreurs.h"
#include "platform/numeriseur/numeriseur_trames.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace album;
using namespace album::numeriseur;

namespace {

// Ints rather than chars, so 0xFF or a binary literal above 127 can stand in a table without a
// narrowing error; the cast keeps the low eight bits.
QByteArray octets(std::initializer_list<int> l) {
    QByteArray r;
    for (int v : l)
        r.append(char(v));
    return r;
}

// 16-bit samples as the machine stores them.
QByteArray mots(std::initializer_list<int> l) {
    QByteArray r;
    for (int v : l) {
        // The copy keeps the host's byte order. 32767 is the telling sample in the table: its high
        // byte is 127 and its low byte 255, so reading it the wrong way round would not give 127.
        // 257 and 514 have two equal bytes and give the same result either way.
        const quint16 m = quint16(v);
        char b[2];
        std::memcpy(b, &m, 2);
        r.append(b, 2);
    }
    return r;
}

// Takes pixels per line before bytes per line, while the parameter block is filled with bytes
// first; swapping either order would turn the padding cases into other cases. The default derniere
// suits a picture made of one frame, and three-pass cases pass false until their last channel.
Trame trame(FormatTrame f, int ppl, int bpl, int lignes, int profondeur, QByteArray donnees,
            bool derniere = true) {
    return {{f, derniere, bpl, ppl, lignes, profondeur}, std::move(donnees)};
}

// Rows of a picture, each sample as a number, rows joined by '/'.
QString pixels(const Picture &p) {
    QStringList lignes;
    // A grey picture is read as one byte per pixel and a colour one as three, so two colour pixels
    // print six numbers. Only largeur * n bytes are read, which leaves out whatever alignment
    // bytes the image keeps at the end of a row.
    const int n = p.gris() ? 1 : 3;
    for (int y = 0; y < p.hauteur(); ++y) {
        QStringList l;
        for (int i = 0; i < p.largeur() * n; ++i)
            l << QString::number(p.image().constScanLine(y)[i]);
        lignes << l.join(' ');
    }
    return lignes.join('/');
}

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
struct CasTrames {
    const char *nom;
    std::vector<Trame> trames;
    bool gris;
    const char *attendu;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of CasTrames; a
// failure then shows the case's name instead of a dump of its bytes.
void PrintTo(const CasTrames &c, std::ostream *os) {
    *os << c.nom;
}

class Assemblage : public ::testing::TestWithParam<CasTrames> {};

} // namespace

TEST_P(Assemblage, GivesThePixelsOfTheFrames) {
    const CasTrames &c = GetParam();
    const Picture p = assembler(c.trames);
    // Checked apart from the pixels, because the text alone does not tell six grey pixels from two
    // colour ones.
    EXPECT_EQ(p.gris(), c.gris);
    EXPECT_EQ(pixels(p), QString::fromUtf8(c.attendu));
}

namespace {

std::vector<CasTrames> casTrames() {
    // Numbers after the format are width, bytes per row, line count and depth. In the first case a
    // row takes 4 bytes for 2 pixels, so the 99s are padding and must not show; in gris16 the
    // fifth sample, 7, is padding too. When the data and the announced count disagree, the picture
    // has the smaller height if there is too much data, and the height of the data if there is too
    // little. In the last case red and blue bring 3 rows and green 2, so the picture keeps 2 and
    // drops 7 and 9.
    return {

        CasTrames{"gris8_lignes_rembourrees",
                  {trame(FormatTrame::Gris, 2, 4, 2, 8, octets({10, 20, 99, 99, 30, 40, 99, 99}))},
                  true,
                  "10 20/30 40"},
        // 10 pixels on 2 bytes, a third byte of padding; 1 is black.
        CasTrames{"gris1_un_est_noir",
                  {trame(FormatTrame::Gris, 10, 3, 2, 1,
                         octets({0b10100000, 0b01000000, 0xFF, 0b00000000, 0b10000000, 0xFF}))},
                  true,
                  "0 255 0 255 255 255 255 255 255 0/255 255 255 255 255 255 255 255 0 255"},
        // Colour bits run R G B R G B across the row; 1 is the channel at full strength.
        CasTrames{"rgb1_un_est_plein",
                  {trame(FormatTrame::RGB, 2, 2, 1, 1, octets({0b10001100, 0xAA}))},
                  false,
                  "255 0 0 0 255 255"},
        CasTrames{"rgb8",
                  {trame(FormatTrame::RGB, 2, 6, 1, 8, octets({1, 2, 3, 4, 5, 6}))},
                  false,
                  "1 2 3 4 5 6"},
        CasTrames{"gris16_ordre_de_la_machine",
                  {trame(FormatTrame::Gris, 4, 10, 1, 16, mots({0, 32896, 65535, 32767, 7}))},
                  true,
                  "0 128 255 127"},
        CasTrames{"rgb16",
                  {trame(FormatTrame::RGB, 1, 6, 1, 16, mots({257, 514, 65535}))},
                  false,
                  "1 2 255"},
        // Three passes in the order blue, red, green: each channel finds its place.
        CasTrames{"trois_passes_dans_le_desordre",
                  {trame(FormatTrame::Bleu, 2, 2, 1, 8, octets({3, 6}), false),
                   trame(FormatTrame::Rouge, 2, 2, 1, 8, octets({1, 4}), false),
                   trame(FormatTrame::Vert, 2, 2, 1, 8, octets({2, 5}), true)},
                  false,
                  "1 2 3 4 5 6"},
        CasTrames{"trois_passes_un_bit",
                  {trame(FormatTrame::Rouge, 2, 1, 1, 1, octets({0b10000000}), false),
                   trame(FormatTrame::Vert, 2, 1, 1, 1, octets({0b01000000}), false),
                   trame(FormatTrame::Bleu, 2, 1, 1, 1, octets({0b11000000}), true)},
                  false,
                  "255 0 255 0 255 255"},
        // Unknown line count: every whole row delivered, the partial one left out.
        CasTrames{"lignes_inconnues_lues_jusqu_a_la_fin",
                  {trame(FormatTrame::Gris, 2, 2, -1, 8, octets({1, 2, 3, 4, 5}))},
                  true,
                  "1 2/3 4"},
        CasTrames{"trame_plus_courte_qu_annoncee",
                  {trame(FormatTrame::Gris, 1, 1, 5, 8, octets({7, 8}))},
                  true,
                  "7/8"},
        CasTrames{"trame_plus_longue_qu_annoncee",
                  {trame(FormatTrame::Gris, 1, 1, 1, 8, octets({7, 8}))},
                  true,
                  "7"},
        CasTrames{"trois_passes_de_hauteur_inconnue",
                  {trame(FormatTrame::Rouge, 1, 1, -1, 8, octets({1, 4, 7}), false),
                   trame(FormatTrame::Vert, 1, 1, -1, 8, octets({2, 5}), false),
                   trame(FormatTrame::Bleu, 1, 1, -1, 8, octets({3, 6, 9}), true)},
                  false,
                  "1 2 3/4 5 6"}};
}

} // namespace

// The prefix makes the suite Tables/Assemblage, which keeps it apart from the plain Assemblage
// suite below; one suite may not mix two fixture classes.
INSTANTIATE_TEST_SUITE_P(Tables, Assemblage, ::testing::ValuesIn(casTrames()),
                         [](const auto &i) { return std::string(i.param.nom); });

TEST(Assemblage, FramesThatMakeNoPictureAreAnImagingFailure) {
    // Each case breaks one condition. Two RGB pixels of 8 bits need 6 bytes, but ligne_trop_courte
    // announces 5. Four grey pixels need 4 bytes, but aucune_ligne_entiere brings 2, so its height
    // would be zero. canal_manquant has three frames with green twice and no blue, so counting
    // frames is not enough. In deux_trames_entieres each grey frame is already a whole picture.
    const std::vector<std::pair<const char *, std::vector<Trame>>> cas = {
        {"aucune", {}},
        {"profondeur_4", {trame(FormatTrame::Gris, 2, 1, 1, 4, octets({0}))}},
        {"ligne_trop_courte", {trame(FormatTrame::RGB, 2, 5, 1, 8, octets({1, 2, 3, 4, 5}))}},
        {"aucune_ligne_entiere", {trame(FormatTrame::Gris, 4, 4, -1, 8, octets({1, 2}))}},
        {"canal_manquant",
         {trame(FormatTrame::Rouge, 1, 1, 1, 8, octets({1}), false),
          trame(FormatTrame::Vert, 1, 1, 1, 8, octets({1}), false),
          trame(FormatTrame::Vert, 1, 1, 1, 8, octets({1}), true)}},
        {"largeurs_differentes",
         {trame(FormatTrame::Rouge, 1, 2, 1, 8, octets({1, 0}), false),
          trame(FormatTrame::Vert, 2, 2, 1, 8, octets({1, 0}), false),
          trame(FormatTrame::Bleu, 1, 2, 1, 8, octets({1, 0}), true)}},
        {"deux_trames_entieres",
         {trame(FormatTrame::Gris, 1, 1, 1, 8, octets({1})),
          trame(FormatTrame::Gris, 1, 1, 1, 8, octets({1}))}},
    };
    for (const auto &[nom, trames] : cas) {
        try {
            assembler(trames);
            // Non-fatal, so the remaining cases still run and the message names the one that gave
            // a picture. An exception of another type is not caught here and fails the test as a
            // whole.
            ADD_FAILURE() << nom << ": une image";
        } catch (const Erreur &e) {
            EXPECT_EQ(e.type(), TypeErreur::Image) << nom;
        }
    }
}

TEST(Numeriseur, StatusGivesTheAnswerAndTheReasonShown) {
    struct Cas {
        Statut statut;
        int code;
        const char *raison;
    };
    // Fin counts as success because running out of data is how a scan normally ends. Annule has
    // its own code and no reason, since nothing needs explaining to the person who cancelled. The
    // other reasons are fragments, so the full wording may change around them.
    const Cas cas[] = {
        {Statut::Bon, TwainReussi, ""},
        {Statut::Fin, TwainReussi, ""},
        {Statut::Annule, TwainAnnule, ""},
        {Statut::Occupe, TwainEchec, "occupé"},
        {Statut::Bourrage, TwainEchec, "coincé"},
        {Statut::PasDeDocument, TwainEchec, "pas de document"},
        {Statut::CapotOuvert, TwainEchec, "capot"},
        {Statut::ErreurES, TwainEchec, "communication"},
        {Statut::PasDeMemoire, TwainEchec, "mémoire"},
        {Statut::AccesRefuse, TwainEchec, "accès"},
        {Statut::Invalide, TwainEchec, "réglages"},
        {Statut::NonPrisEnCharge, TwainEchec, "réglages"},
        {Statut::BibliothequeAbsente, TwainEchec, "SANE (libsane) n'est pas installé"},
    };
    for (const Cas &c : cas) {
        EXPECT_EQ(codeTwain(int(c.statut)), c.code) << int(c.statut);
        const QString r = raisonEchec(int(c.statut));
        // A string contains the empty string whatever it holds, so contains alone would accept a
        // message where none is due; an empty expectation therefore demands an empty reason.
        EXPECT_TRUE(QString::fromUtf8(c.raison).isEmpty() ? r.isEmpty()
                                                          : r.contains(QString::fromUtf8(c.raison)))
            << int(c.statut) << " " << r.toStdString();
    }
    // The functions take a plain int, so a code outside the table can reach them; it must count as
    // a failure and still give the user some text.
    EXPECT_EQ(codeTwain(42), TwainEchec);
    EXPECT_FALSE(raisonEchec(42).isEmpty());
}

TEST(Numeriseur, ResolutionsOfARangeAreTheUsualOnesItAllows) {
    struct Cas {
        double min, max, pas;
        std::vector<int> attendu;
    };
    // A usual resolution is kept when it lies within the bounds and a whole number of steps above
    // the minimum. From 100 by 100, 150 falls between two steps and goes; from 50 by 50, 150 is
    // two steps up and stays while 75 goes. A step of 0 sets no grid. Between 33 and 40 no usual
    // value fits, so the minimum is returned and the list is not empty.
    const Cas cas[] = {
        {1, 1200, 1, {50, 75, 100, 150, 200, 300, 400, 600, 1200}},
        {75, 600, 0, {75, 100, 150, 200, 300, 400, 600}},
        {100, 2400, 100, {100, 200, 300, 400, 600, 1200, 2400}},
        {50, 1200, 50, {50, 100, 150, 200, 300, 400, 600, 1200}},
        {33, 40, 1, {33}},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(resolutionsDePlage(c.min, c.max, c.pas), c.attendu) << c.min << ".." << c.max;
}

TEST(Numeriseur, ColourAndGreyModesAreFoundInTheDevicesOwnWords) {
    // The answer is the device's own string, spelling included, because SANE expects an option to
    // be set with a value from its list. Both spellings of grey and colour match, also inside a
    // longer name such as "24bit Colour". An empty string means no such mode: Lineart does not
    // stand in for colour.
    EXPECT_EQ(modeCouleur({"Lineart", "Gray", "Color"}), "Color");
    EXPECT_EQ(modeGris({"Lineart", "Gray", "Color"}), "Gray");
    EXPECT_EQ(modeCouleur({"Binary", "Grey", "24bit Colour"}), "24bit Colour");
    EXPECT_EQ(modeGris({"Binary", "Grey", "24bit Colour"}), "Grey");
    EXPECT_EQ(modeCouleur({"Lineart"}), "");
    EXPECT_EQ(modeGris({}), "");
}

// A device that stops sending: reads go on at once while bytes come, then with waits growing
// to 100 ms (never at once: no core kept busy), and the scan fails once nothing came for the
// delay since the last byte.
TEST(Silence, WaitsMoreAndMoreThenGivesUpAfterTheDelay) {
    using namespace std::chrono;
    using ms = milliseconds;
    // Time is passed in by hand, so the test sleeps nowhere and its steps fall on exact
    // milliseconds.
    const Silence::Horloge::time_point t0;
    Silence s(ms(1000), t0);
    struct Pas {
        int a; // ms since t0
        qint64 octets;
        int attente; // ms; -1: failed
    };
    // Up to 234 each time is the previous one plus the wait it was given. The 100 bytes at 7 ms
    // bring the wait to 0 and restart both the doubling and the delay. After 64 the doubling would
    // give 128, held to 100. The last byte came at 7, so 1006 still waits and 1007, exactly 1000
    // ms later, fails.
    const Pas pas[] = {
        {0, 0, 1},   {1, 0, 2},     {3, 0, 4},     {7, 100, 0},    {7, 0, 1},
        {8, 0, 2},   {10, 0, 4},    {14, 0, 8},    {22, 0, 16},    {38, 0, 32},
        {70, 0, 64}, {134, 0, 100}, {234, 0, 100}, {1006, 0, 100}, {1007, 0, -1},
    };
    // The steps share one Silence and depend on its state, so they cannot be reordered or run
    // alone.
    for (const Pas &p : pas) {
        const auto r = s.apresLecture(p.octets, t0 + ms(p.a));
        if (p.attente < 0)
            EXPECT_FALSE(r.has_value()) << p.a;
        else
            EXPECT_EQ(r.value_or(ms(-1)).count(), p.attente) << p.a;
    }
}

TEST(Silence, ADeviceSilentFromTheStartFailsToo) {
    using ms = std::chrono::milliseconds;
    const Silence::Horloge::time_point t0;
    // With no byte received, the delay counts from the time given at construction; 499 ms still
    // waits and 500 ms, the limit itself, fails.
    Silence s(ms(500), t0);
    EXPECT_TRUE(s.apresLecture(0, t0 + ms(499)).has_value());
    EXPECT_FALSE(s.apresLecture(0, t0 + ms(500)).has_value());
}
