// The pure parts of the photo e-mail window: the compression search, the gamma caption, the
// size picture, the history's table.
#include "output/envoi.h"

#include "platform/base/metriques.h"
#include "platform/imagerie/imagerie.h"
#include "shared/paramedition.h"

#include <gtest/gtest.h>

#include <QImage>
#include <map>

namespace album::output {
namespace {

TEST(RechercheCompression, TableDeTailles) {
    // Sizes strictly falling: 1000 at factor 2, 2 bytes fewer per step.
    const auto tailles = [](int f) { return qint64(1000 - 2 * (f - 2)); };
    const struct {
        const char *nom;
        qint64 reference;
        int attendu;
    } cas[] = {
        {"deja assez petit a 2", 1000, 2},        {"plus grand que tout", 5000, 2},
        {"juste en dessous de 2", 999, 3},        {"egal a un facteur", 900, 52},
        {"entre deux facteurs", 901, 52},         {"avant-dernier facteur", 1000 - 2 * 252, 254},
        {"dernier facteur", 1000 - 2 * 253, 255}, {"trop grand a 255", 10, 255},
    };
    for (const auto &c : cas) {
        int demandes = 0;
        const int f = recherchecompression(
            [&](int q) {
                ++demandes;
                EXPECT_GE(q, 2);
                EXPECT_LE(q, 255);
                return tailles(q);
            },
            c.reference);
        EXPECT_EQ(f, c.attendu) << c.nom;
        EXPECT_LE(demandes, 10) << c.nom;
        // The first factor from 2 up whose size is not above the reference.
        if (f > 2 && tailles(255) <= c.reference) {
            EXPECT_LE(tailles(f), c.reference) << c.nom;
            EXPECT_GT(tailles(f - 1), c.reference) << c.nom;
        }
    }
}

// Several sizes a round, from an estimate: the same answer as the bisection, in one round when
// the estimate is right, never in more rounds than the bisection's eight when it is far.
TEST(RechercheCompression, ParToursDepuisUneEstimation) {
    const auto tailles = [](int f) { return qint64(100000 / f); };
    for (qint64 reference : {qint64(60000), qint64(2000), qint64(1000), qint64(400), qint64(392),
                             qint64(391), qint64(10)}) {
        const int attendu = recherchecompression(tailles, reference);
        for (int estimation : {0, 2, 50, attendu, attendu + 1, attendu - 3, 255}) {
            int tours = 0;
            const int f = recherchecompression(
                [&](const QList<int> &facteurs) {
                    ++tours;
                    EXPECT_LE(facteurs.size(), 3);
                    QList<qint64> t;
                    for (int q : facteurs)
                        t << tailles(q);
                    return t;
                },
                reference, estimation);
            EXPECT_EQ(f, attendu) << reference << " " << estimation;
            EXPECT_LE(tours, 8) << reference << " " << estimation;
            if (estimation == attendu && attendu > 2 && attendu < 255) {
                EXPECT_EQ(tours, 1) << reference;
            }
        }
    }
}

// The search on a real picture, through the encoder: the first factor from 2 up whose JPEG is
// not larger than the reference, and that factor's own bytes, whatever the reference.
TEST(RechercheCompression, SurUneImageCommeLaMonteeUnParUn) {
    QImage im(320, 240, QImage::Format_RGB888);
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            im.setPixelColor(x, y,
                             QColor((x * 7 + y) % 256, (y * 5 + x / 3) % 256, ((x ^ y) * 3) % 256));
    const Picture p(im);
    std::map<int, qint64> tailles;
    const auto taille = [&](int f) {
        if (!tailles.count(f))
            tailles[f] = imagerie::encodeJpeg(p, f, false).size();
        return tailles[f];
    };
    for (const int cible : {2, 5, 11, 30}) {
        // A reference between the sizes at cible - 1 and cible: cible is the answer.
        const qint64 reference = (taille(cible) + taille(std::max(2, cible - 1))) / 2;
        int attendu = 2;
        while (attendu < 255 && taille(attendu) > reference)
            ++attendu;
        const Compression c = compresser(p, reference);
        EXPECT_EQ(c.facteur, attendu) << cible;
        EXPECT_EQ(c.octets, imagerie::encodeJpeg(p, c.facteur, false)) << cible;
    }
}

TEST(LegendeGamma, SymboleDecimal) {
    metriques::definirSymboleDecimal(QStringLiteral(","));
    EXPECT_EQ(legendegamma(180), QStringLiteral("Gamma=1,8"));
    EXPECT_EQ(legendegamma(100), QStringLiteral("Gamma=1"));
    EXPECT_EQ(legendegamma(125), QStringLiteral("Gamma=1,25"));
    EXPECT_EQ(legendegamma(10), QStringLiteral("Gamma=0,1"));
    metriques::definirSymboleDecimal(QStringLiteral("."));
    EXPECT_EQ(legendegamma(300), QStringLiteral("Gamma=3"));
    EXPECT_EQ(legendegamma(180), QStringLiteral("Gamma=1.8"));
}

TEST(FormatTaille, Image) {
    EXPECT_EQ(formattaille(152), QStringLiteral("   152 "));
    EXPECT_EQ(formattaille(1234567), QStringLiteral(" 1 234 567 "));
    EXPECT_EQ(formattaille(151.5), QStringLiteral("   152 "));
}

TEST(TableEnvoi, ParEdition) {
    lieredition(Edition::Photo);
    EXPECT_EQ(tableenvoi(), QStringLiteral("create TABLE envoi ([destinataire] TEXT (50),"
                                           "[adresse] TEXT (50),[photo] TEXT (20),[date] DATETIME "
                                           ",[texte] LOGICAL,[audio] LOGICAL)"));
    lieredition(Edition::CartesPostales);
    EXPECT_TRUE(tableenvoi().endsWith(QStringLiteral("[texte] LOGICAL)")));
    lieredition(Edition::Photo);
}

} // namespace
} // namespace album::output
