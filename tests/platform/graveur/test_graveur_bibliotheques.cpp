// The burning control on a machine where libisofs or libburn is not installed: they are opened
// on first use, and their absence is the layer's own failure (the image not laid out, no
// burner, a burn that fails), never a crash; put back, the same control works again.
#include "platform/graveur/graveur.h"
#include "platform/graveur/graveur_interne.h"

#include "support/environnement.h"
#include "support/graveur_image.h"

#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace album;
using namespace album::graveur;

namespace {

constexpr const char *IsofsAbsente = "libalbumkit-isofs-absente.so.6";
constexpr const char *BurnAbsente = "libalbumkit-burn-absente.so.4";

class GraveurSansBibliotheque : public ::testing::Test {
protected:
    void SetUp() override {
        pseudo.emplace(env.racine() + "/disque.iso");
        ASSERT_TRUE(pseudo->cree());
        iso = pseudo->chemin();
        env.ecrire("C:\\Famille\\photos\\p1.jpg", QByteArray(30000, 'a'));
    }
    void TearDown() override {
        Graveur::bibliothequeIsofs = isofs;
        Graveur::bibliothequeBurn = burn;
        pseudo.reset();
    }

    static void decrire(Graveur &g) {
        g.VolumeId = "FAMILLE 1.02";
        ASSERT_TRUE(g.InsertDir("\\Famille", "C:\\Famille", "*.*", true, false));
    }

    static void echoueEnFrancais(const std::function<void()> &operation, const char *soname,
                                 const char *nom) {
        try {
            operation();
            ADD_FAILURE() << nom << ": pas d'erreur";
        } catch (const Erreur &e) {
            EXPECT_EQ(e.type(), TypeErreur::PeripheriqueIndispo) << nom;
            EXPECT_TRUE(e.detail().contains(QLatin1String(soname))) << nom;
            EXPECT_TRUE(e.detail().contains(QStringLiteral("n'est pas installée"))) << nom;
        }
    }

    test::Environnement env;
    QString iso;
    std::optional<test::GraveurImage> pseudo;
    const char *const isofs = Graveur::bibliothequeIsofs;
    const char *const burn = Graveur::bibliothequeBurn;
};

TEST_F(GraveurSansBibliotheque, SansLibisofsLImageNEstPasPrepareeEtLeDisqueNEstPasLu) {
    Graveur::bibliothequeIsofs = IsofsAbsente;
    Graveur g;
    decrire(g);
    const struct {
        const char *nom;
        std::function<void()> operation;
    } cas[] = {
        {"Prepare", [&] { g.Prepare(); }},
        {"ecrireImage", [&] { g.ecrireImage(env.racine() + "/image.iso"); }},
    };
    for (const auto &c : cas)
        echoueEnFrancais(c.operation, IsofsAbsente, c.nom);
    EXPECT_EQ(g.ImageSize(), 0);

    // A disc read back: no root, no session checksum (a burn's check fails).
    EXPECT_FALSE(interne::lireRacine([](quint32, char *) { return true; }, 0).has_value());
    const QByteArray bloc(int(octetsBloc), '\0');
    EXPECT_TRUE(interne::md5Session(bloc.constData(), 10).isEmpty());

    // The burner is libburn's, still there: the burn fails at its start, told by the event.
    ASSERT_GT(g.DeviceCount(), 0);
    ASSERT_TRUE(g.SelectDevice(g.DeviceCount() - 1));
    ASSERT_TRUE(g.TestUnitReady());
    QSignalSpy fin(&g, &Graveur::OnWriteDone);
    EXPECT_FALSE(g.Burn());
    ASSERT_TRUE(fin.wait(5000));
    EXPECT_TRUE(fin[0][1].toBool());
    EXPECT_EQ(QFile(iso).size(), 0);

    Graveur::bibliothequeIsofs = isofs;
    g.Prepare();
    EXPECT_GT(g.ImageSize(), 0);
}

TEST_F(GraveurSansBibliotheque, SansLibburnAucunGraveurEtLaGravureEchoue) {
    Graveur::bibliothequeBurn = BurnAbsente;
    EXPECT_TRUE(lecteursSysteme().empty());
    EXPECT_FALSE(lecteurLibburn("stdio:" + iso, "pseudo")->ouvrir());

    Graveur g;
    decrire(g);
    EXPECT_EQ(g.DeviceCount(), 0);
    EXPECT_FALSE(g.SelectDevice(0));
    EXPECT_FALSE(g.TestUnitReady());
    // The image is libisofs's alone: still laid out and measured.
    g.Prepare();
    EXPECT_GT(g.ImageSize(), 0);
    QSignalSpy fin(&g, &Graveur::OnWriteDone);
    EXPECT_FALSE(g.Burn());
    ASSERT_TRUE(fin.wait(5000));
    EXPECT_TRUE(fin[0][1].toBool());

    Graveur::bibliothequeBurn = burn;
    Graveur autre;
    EXPECT_GT(autre.DeviceCount(), 0);
    EXPECT_TRUE(autre.SelectDevice(autre.DeviceCount() - 1));
}

} // namespace
