// The JPEG quality search: the pure search over sizes the test chooses, then the window's search
// on real pictures against a plain search that saves a file at every factor it tries.
#include "monde_scanner.h"

#include "scanner/qualite.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <map>

namespace album::test {
namespace {

using scanner::recherchequalite;

// Sizes of a table; a factor the table lacks fails the test.
std::function<qint64(int)> table(std::map<int, qint64> t) {
    return [t](int q) {
        const auto i = t.find(q);
        EXPECT_NE(i, t.end()) << "facteur " << q << " non prévu";
        return i == t.end() ? qint64(0) : i->second;
    };
}

// A size falling smoothly as the factor rises, as JPEG sizes do.
qint64 decroissante(int q) {
    return qint64(std::llround(400000.0 * std::exp(-q / 30.0))) + 5000;
}

TEST(Qualite, LExempleTravailleFinitA16Sur101000Octets) {
    const auto r = recherchequalite(
        table({{2, 180000}, {12, 120000}, {22, 95000}, {17, 99000}, {16, 101000}}), 100000);
    EXPECT_EQ(r.facteur, 16);
    EXPECT_EQ(r.taille, 101000);
    EXPECT_EQ(r.essais, 5);
}

TEST(Qualite, UneNumerisationSArreteA2) {
    const auto r = recherchequalite(table({{2, 5000}}), 5000);
    EXPECT_EQ(r.facteur, 2);
    EXPECT_EQ(r.essais, 1);
}

// Every reference over the whole range: branch a (the factor less 5 still too large) ends on the
// first factor not larger than the reference, never larger; branch b on the first factor, going
// down, not smaller, at most one step larger.
TEST(Qualite, LaBrancheANeFinitJamaisPlusGrosEtLaBrancheBUnPasAuPlus) {
    int brancheA = 0, brancheB = 0;
    for (qint64 ref = decroissante(254); ref < decroissante(2); ref += 997) {
        const auto r = recherchequalite(decroissante, ref);
        ASSERT_GE(r.facteur, 2);
        ASSERT_LE(r.facteur, 255);
        // Where the climb by tens stopped, and so which branch ran.
        int montee = 2;
        while (decroissante(montee) > ref)
            montee = std::min(montee + 10, 255);
        if (decroissante(montee - 5) > ref) {
            ++brancheA;
            EXPECT_LE(r.taille, ref) << ref;
            EXPECT_GT(decroissante(r.facteur - 1), ref) << ref;
        } else {
            ++brancheB;
            EXPECT_GE(r.taille, ref) << ref;
            EXPECT_LT(decroissante(r.facteur + 1), ref) << ref;
        }
    }
    EXPECT_GT(brancheA, 10);
    EXPECT_GT(brancheB, 10);
}

TEST(Qualite, LesBornes255Et2Tiennent) {
    // No factor gives a file as small as the reference: the climb stops at 255.
    auto r = recherchequalite([](int) { return qint64(1000); }, 10);
    EXPECT_EQ(r.facteur, 255);
    EXPECT_EQ(r.taille, 1000);
    // The climb reaches 255 by its last step, not 262.
    std::vector<int> vus;
    r = recherchequalite(
        [&](int q) {
            vus.push_back(q);
            return q >= 255 ? qint64(10) : qint64(1000);
        },
        10);
    EXPECT_EQ(vus[25], 252);
    EXPECT_EQ(vus[26], 255);
    EXPECT_EQ(r.facteur, 255);
    for (int q : vus)
        EXPECT_LE(q, 255);
    // Sizes that change between two measures (a source no factor matches): the descent stops
    // at 2 with a file still smaller.
    int appels = 0;
    r = recherchequalite([&](int q) { return ++appels == 1 ? qint64(2000) : qint64(q); }, 1000);
    EXPECT_EQ(r.facteur, 2);
    EXPECT_LT(r.taille, 1000);
}

class QualiteReelle : public MondeScanner {};

// The plain search, one file saved per factor tried, its length read back.
int recherchePlaine(const Picture &p, qint64 reference, const QString &fichier) {
    return recherchequalite(
               [&](int q) {
                   imagerie::sauve(p, fichier, imagerie::FormatJpeg, p.gris() ? 8 : 24, q);
                   return QFileInfo(fichier).size();
               },
               reference)
        .facteur;
}

TEST_F(QualiteReelle, TrouveLeFacteurDUneRecherchePlaineEtEcritLaMemeSauvegarde) {
    charger();
    const QString plaine = env.racine() + QStringLiteral("/plaine.jpg");
    struct Cas {
        const char *nom;
        Picture image;
        int facteurSource; // the reference is the picture saved at this factor elsewhere
    } cas[] = {
        {"couleur 38", image(640, 480), 38},
        {"couleur 120", image(500, 700, false, 3), 120},
        {"gris 60", image(320, 240, true, 5), 60},
        {"couleur 3", image(300, 200, false, 7), 3},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        const qint64 reference =
            imagerie::encodeJpeg(c.image, c.facteurSource, c.image.gris()).size() + 37;
        preparer(c.image, reference);
        const int attendu = recherchePlaine(c.image, reference, plaine);
        EXPECT_EQ(configprog.compression, attendu);
        EXPECT_EQ(scan->A_compression->minimum(), attendu);
        EXPECT_EQ(scan->A_compression->value(), attendu);
        EXPECT_NEAR(attendu, c.facteurSource, 6);
    }
}

// What the search leaves in "tailcomp.jpg" is the plain save of the working picture at the
// factor found, and the working picture is that file reloaded.
TEST_F(QualiteReelle, TailcompEstOctetPourOctetLaSauvegardeAuFacteurTrouve) {
    charger();
    const Picture p = image(800, 600, false, 11);
    const qint64 reference = imagerie::encodeJpeg(p, 45, false).size();
    ASSERT_TRUE(gestionnaire([&] {
        scan->L_photo->setPicture(p);
        scan->tailleref = reference;
        scan->inittaille();
    }));
    const QByteArray ecrit = env.lire(env.dossierProg() + QStringLiteral("/tailcomp.jpg"));
    EXPECT_EQ(ecrit, imagerie::encodeJpeg(p, configprog.compression, false));
    EXPECT_EQ(scan->L_photo->picture().image(), imagerie::decodeJpeg(ecrit).image());
    EXPECT_EQ(scan->E_compression->text(),
              QStringLiteral("Compression: ") + vb::Str(configprog.compression));
}

} // namespace
} // namespace album::test
