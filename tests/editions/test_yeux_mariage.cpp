// The wedding edition's red-eye button on the viewer's panel: without an effects panel,
// TERMINER turns the tool off again.
#include "visu_mariage_essai.h"

#include "shared/zoneimage.h"
#include "viewer/controles.h"

#include <QPushButton>
#include <QScrollBar>

namespace album::test {
namespace {

class YeuxMariage : public MondeVisuMariage {};

TEST_F(YeuxMariage, TerminerArreteLOutil) {
    albumDisqueDur(photos(2));
    auto *p = ouvrirJusquaPhoto();
    ASSERT_NE(p, nullptr);
    cliquerCase(0);
    cliquer(p->B_mosaique);
    viewer::Controles *c = viewer::panneau();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->B_effets->isVisible());
    cliquer(c->B_redeye);
    EXPECT_EQ(c->B_redeye->text(), QStringLiteral("TERMINER"));
    EXPECT_TRUE(zoneimage.yeuxrouges);
    EXPECT_TRUE(c->B_appry->isEnabled());
    EXPECT_FALSE(c->A_contraste->isEnabled());
    cliquer(c->B_redeye);
    EXPECT_EQ(c->B_redeye->text(), QStringLiteral("YEUX ROUGES"));
    EXPECT_FALSE(zoneimage.yeuxrouges);
    EXPECT_FALSE(c->B_appry->isEnabled());
    EXPECT_FALSE(c->B_annry->isEnabled());
    EXPECT_TRUE(c->A_contraste->isEnabled());
    EXPECT_TRUE(c->B_imprim->isEnabled());
}

// In the slideshow, the pause gives the panel back: APPLIQUER and ANNULER only while the tool
// is on.
TEST_F(YeuxMariage, LaPauseNActiveLesYeuxRougesQueSiLOutilEstEnMarche) {
    albumDisqueDur(photos(2));
    auto *p = ouvrirJusquaPhoto();
    ASSERT_NE(p, nullptr);
    cliquer(p->B_diapo);
    viewer::Controles *c = viewer::panneau();
    ASSERT_NE(c, nullptr);
    for (bool outil : {false, true}) {
        SCOPED_TRACE(outil ? "outil en marche" : "outil arrêté");
        if (outil) {
            cliquer(c->B_redeye);
            ASSERT_TRUE(zoneimage.yeuxrouges);
        }
        cliquer(c->B_pausediapo);
        EXPECT_TRUE(c->B_redeye->isEnabled());
        EXPECT_EQ(c->B_appry->isEnabled(), outil);
        if (!outil) {
            EXPECT_FALSE(c->B_annry->isEnabled());
        }
    }
}

} // namespace
} // namespace album::test
