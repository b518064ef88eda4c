// The quality search measured ahead, in several threads: whatever the guess, the same factor,
// size and count of sizes as the one-by-one search; on real pictures, the factors that search
// chose, and the bytes of the plain save at the factor found.
#include "platform/imagerie/imagerie.h"
#include "platform/imagerie/picture.h"
#include "scanner/qualite.h"

#include <QImage>
#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <stdexcept>

namespace album::test {
namespace {

using scanner::recherchequalite;
using scanner::recherchequaliteAvance;
using scanner::recherchequaliteFine;
using scanner::recherchequaliteImage;
using scanner::recherchequaliteSeuil;
using scanner::ResultatQualite;

qint64 lisse(int q) {
    return qint64(std::llround(400000.0 * std::exp(-q / 30.0))) + 5000;
}

// Sizes that do not always fall as the factor rises: the search must follow them as they are.
qint64 cahoteuse(int q) {
    return lisse(q) + ((q * 7919) % 13 - 6) * 900;
}

void memeResultat(const ResultatQualite &a, const ResultatQualite &b) {
    EXPECT_EQ(a.facteur, b.facteur);
    EXPECT_EQ(a.taille, b.taille);
    EXPECT_EQ(a.essais, b.essais);
}

struct CasGuess {
    const char *nom;
    std::function<qint64(int)> taille, estimation;
};

// Guesses right, too large, too small, flat, absent, on smooth and bumpy sizes, for references
// over the whole range and 2 to 8 threads.
TEST(QualiteAvance, MemeResultatQueLaRechercheUneAUneQuelQueSoitLEstimation) {
    const CasGuess cas[] = {
        {"juste", lisse, lisse},
        {"trop grande", lisse, [](int q) { return lisse(q) * 13 / 10; }},
        {"trop petite", lisse, [](int q) { return lisse(q) * 7 / 10; }},
        {"décalée", lisse, [](int q) { return lisse(q + 4); }},
        {"plate", lisse, [](int) { return qint64(60000); }},
        {"absente", lisse, {}},
        {"cahoteuse", cahoteuse, lisse},
    };
    for (const CasGuess &c : cas)
        for (int fils : {2, 3, 8})
            for (qint64 ref = lisse(258) - 3000; ref < lisse(1) + 3000; ref += 4999) {
                SCOPED_TRACE(testing::Message() << c.nom << ", " << fils << " fils, " << ref);
                std::atomic<int> mesures{0};
                const auto compte = [&](int q) {
                    ++mesures;
                    return c.taille(q);
                };
                const ResultatQualite avance =
                    recherchequaliteAvance(compte, c.estimation, ref, fils);
                memeResultat(avance, recherchequalite(c.taille, ref));
                // Each factor is measured once, and only factors of the range are asked.
                EXPECT_LE(mesures.load(), 255 - 2 + 1);
            }
}

// Sizes that fall as the factor rises, as a JPEG's: the threshold search gives the walk's
// factor, size and count of sizes whatever the guess, and a good guess spares most sizes.
TEST(QualiteSeuil, MemeResultatQueLaRechercheUneAUneEtPeuDeTaillesExactes) {
    struct Cas {
        const char *nom;
        std::function<qint64(int)> estimation;
        int exactesMax; // exact sizes at most, for every reference
    };
    const Cas cas[] = {
        {"juste", lisse, 3},
        {"trop grande", [](int q) { return lisse(q) * 13 / 10; }, 5},
        {"trop petite", [](int q) { return lisse(q) * 7 / 10; }, 5},
        {"décalée", [](int q) { return lisse(q + 4); }, 8},
        {"plate", [](int) { return qint64(60000); }, 18},
        {"absente", {}, 18},
    };
    for (const Cas &c : cas)
        for (qint64 ref = lisse(258) - 3000; ref < lisse(1) + 3000; ref += 997) {
            SCOPED_TRACE(testing::Message() << c.nom << ", " << ref);
            int mesures = 0;
            const ResultatQualite r = recherchequaliteSeuil(
                [&](int q) {
                    ++mesures;
                    EXPECT_GE(q, scanner::FacteurMin);
                    EXPECT_LE(q, scanner::FacteurMax);
                    return lisse(q);
                },
                c.estimation, ref);
            memeResultat(r, recherchequalite(lisse, ref));
            EXPECT_EQ(r.exactes, mesures);
            EXPECT_LE(mesures, c.exactesMax);
        }
    // A reference met exactly at the threshold ends the walk there, on either branch.
    for (int q : {7, 12, 40, 41, 200}) {
        SCOPED_TRACE(q);
        memeResultat(recherchequaliteSeuil(lisse, lisse, lisse(q)),
                     recherchequalite(lisse, lisse(q)));
    }
}

// A close guess (a JPEG's size counted but for its stuffed bytes) beside a cheap one: the
// walk's factor, size and count of sizes whatever the guesses; close guesses leave about two
// exact sizes, and a close guess is asked a few times only.
TEST(QualiteFine, MemeResultatQueLaRechercheUneAUneEtDeuxTaillesExactes) {
    struct Cas {
        const char *nom;
        std::function<qint64(int)> fine, estimation;
        int exactesMax, finesMax;
    };
    const auto proche = [](double f) {
        return [f](int q) { return qint64(double(lisse(q)) * f); };
    };
    const Cas cas[] = {
        {"juste", lisse, proche(1.02), 2, 3},
        {"fine un peu grande", proche(1.004), proche(0.97), 3, 3},
        {"fine un peu petite", proche(0.996), proche(1.03), 3, 3},
        {"fine décalée", [](int q) { return lisse(q + 3); }, lisse, 6, 3},
        {"estimation plate", proche(1.003), [](int) { return qint64(60000); }, 3, 11},
        {"sans estimation", proche(0.997), {}, 3, 16},
        {"fine plate", [](int) { return qint64(60000); }, lisse, 18, 11},
    };
    for (const Cas &c : cas)
        for (qint64 ref = lisse(258) - 3000; ref < lisse(1) + 3000; ref += 997) {
            SCOPED_TRACE(testing::Message() << c.nom << ", " << ref);
            int mesures = 0, fines = 0;
            const ResultatQualite r = recherchequaliteFine(
                [&](int q) {
                    ++mesures;
                    EXPECT_GE(q, scanner::FacteurMin);
                    EXPECT_LE(q, scanner::FacteurMax);
                    return lisse(q);
                },
                [&](int q) {
                    ++fines;
                    return c.fine(q);
                },
                c.estimation, ref);
            memeResultat(r, recherchequalite(lisse, ref));
            EXPECT_EQ(r.exactes, mesures);
            EXPECT_LE(mesures, c.exactesMax);
            EXPECT_LE(fines, c.finesMax);
        }
    // A reference met exactly at the threshold ends the walk there, on either branch, with the
    // sizes past it measured only where the walk comes down on them.
    for (int q : {2, 7, 12, 40, 41, 200, 255}) {
        SCOPED_TRACE(q);
        memeResultat(recherchequaliteFine(lisse, lisse, lisse, lisse(q)),
                     recherchequalite(lisse, lisse(q)));
    }
}

TEST(QualiteAvance, UneMesureRateeArriveAuDemandeur) {
    const auto taille = [](int q) -> qint64 {
        if (q == 22)
            throw std::runtime_error("encodage impossible");
        return lisse(q);
    };
    EXPECT_THROW(recherchequaliteAvance(taille, lisse, lisse(40), 4), std::runtime_error);
    // A failure at a factor the search never needs is not its concern.
    const ResultatQualite r = recherchequaliteAvance(taille, lisse, lisse(10), 4);
    memeResultat(r, recherchequalite(lisse, lisse(10)));
}

// ---- Real pictures ----

// A photo-like picture: gradients, a checker of 7 x 5 pixels, grain of `grain` either side,
// grey when asked.
Picture image(int l, int h, unsigned graine, int grain, bool gris = false) {
    QImage im(l, h, QImage::Format_RGB888);
    std::mt19937 alea(graine);
    for (int y = 0; y < h; ++y) {
        uchar *p = im.scanLine(y);
        for (int x = 0; x < l; ++x, p += 3) {
            const int g = grain ? int(alea() % unsigned(2 * grain + 1)) - grain : 0;
            p[0] = uchar(std::clamp(60 + 150 * x / l + g, 0, 255));
            p[1] = uchar(std::clamp(40 + 170 * y / h + g, 0, 255));
            p[2] = uchar(std::clamp(120 + ((x / 7 + y / 5) % 2) * 60 + g, 0, 255));
        }
    }
    return gris ? Picture(im.convertToFormat(QImage::Format_Grayscale8)) : Picture(im);
}

struct CasImage {
    const char *nom;
    Picture image;
    qint64 reference;
    int facteur; // the factor the one-by-one search over the plain saves chose, recorded
};

qint64 a(const Picture &p, int facteur, qint64 ecart = 0) {
    return imagerie::encodeJpeg(p, facteur, p.gris()).size() + ecart;
}

TEST(QualiteAvance, SurDesImagesLeFacteurDeLaRechercheUneAUneEtSesOctets) {
    const Picture couleur = image(640, 480, 1, 8), gris = image(320, 240, 2, 8, true),
                  bruit = image(400, 300, 3, 120), aplat = image(300, 200, 4, 0),
                  grande = image(2400, 1600, 5, 30), bruitee = image(2400, 1600, 8, 110);
    const CasImage cas[] = {
        {"couleur, source à 38", couleur, a(couleur, 38, 37), 38},
        {"couleur, source à 120", couleur, a(couleur, 120, -500), 124},
        {"couleur, source à 3", couleur, a(couleur, 3), 3},
        {"gris, source à 60", gris, a(gris, 60, 11), 60},
        {"bruit, source à 17", bruit, a(bruit, 17, -1), 18},
        {"bruit, source à 200", bruit, a(bruit, 200, 900), 190},
        {"aplat, source à 90", aplat, a(aplat, 90), 90},
        {"aplat, un octet", aplat, 1, 255},
        {"couleur, plus grande que tout", couleur, qint64(1) << 40, 2},
        {"grande, source à 38", grande, a(grande, 38, 123), 38},
        {"grande, source à 9", grande, a(grande, 9, -4000), 10},
        {"grande bruitée, source à 38", bruitee, a(bruitee, 38, 321), 38},
        {"grande bruitée, source à 70", bruitee, a(bruitee, 70, -2000), 71},
    };
    for (const CasImage &c : cas) {
        SCOPED_TRACE(c.nom);
        const bool g = c.image.gris();
        const ResultatQualite une = recherchequalite(
            [&](int q) { return imagerie::encodeJpeg(c.image, q, g).size(); }, c.reference);
        QByteArray octets;
        const ResultatQualite avance = recherchequaliteImage(c.image, g, c.reference, &octets);
        EXPECT_EQ(une.facteur, c.facteur);
        memeResultat(avance, une);
        EXPECT_EQ(octets, imagerie::encodeJpeg(c.image, avance.facteur, g));
        // A large picture's search measures few full sizes: the guess, the factor below it,
        // one more pair when the guess missed.
        if (c.image.largeur() * c.image.hauteur() >= 3000000) {
            EXPECT_LE(avance.exactes, 4);
        }
    }
}

// A scan: its factor-2 size is its reference, known already; nothing else is measured.
TEST(QualiteAvance, UneNumerisationGardeLeFacteur2) {
    const Picture p = image(320, 240, 6, 8);
    const QByteArray a2 = imagerie::encodeJpeg(p, 2, false);
    QByteArray octets;
    const ResultatQualite r = recherchequaliteImage(p, false, a2.size(), &octets, a2.size());
    EXPECT_EQ(r.facteur, 2);
    EXPECT_EQ(r.essais, 1);
    EXPECT_EQ(octets, a2);
}

} // namespace
} // namespace album::test
