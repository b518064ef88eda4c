// The start window framed by the window manager: the vertical correction every window lays
// itself out by is taken from the real title bar and borders, and the start window fits its
// labels and list inside that frame.
#include "fenetres/x.h"
#include "start/test_depart_monde.h"

#include "shared/ecran.h"

#include <QLabel>

namespace album::test {
namespace {

class DepartCadreX : public MondeDepart {
protected:
    void SetUp() override {
        MondeDepart::SetUp();
        env.ajouterLecteur('D');
        creerAlbum(QStringLiteral("D:"), QStringLiteral("VACANCES"), 2, 4);
        albumConnu(QStringLiteral("D:"), QStringLiteral("VACANCES"), 44);
        ASSERT_TRUE(demarrer());
        ASSERT_EQ(ecran.corrhaut, 0); // measured at load, before any frame
        ASSERT_TRUE(gestionnaire([this] { depart->Show(); }));
        ASSERT_TRUE(attendreQue([this] { return !depart->bords().isNull(); }));
        synchroniser();
    }
};

TEST(CorrectionCadre, TitleBarOrWholeFrameBeyondTheDesignedOne) {
    struct Cas {
        QMargins bords;
        int corrhaut;
    } const cas[] = {
        {{}, 0},              // no window manager
        {{4, 22, 4, 4}, 0},   // the designed frame: 18 px title bar, 4 px borders
        {{1, 20, 1, 5}, 15},  // a 19 px title bar over a thin border: maximised windows
        {{4, 28, 4, 4}, 90},  // a title bar 6 px taller than designed
        {{0, 18, 0, 0}, 0},   // the designed title bar alone
        {{2, 16, 2, 2}, -60}, // a thinner frame gives room back
        {{4, 22, 4, 10}, 90}, // a thick bottom handle: the outer height counts it
    };
    for (const Cas &c : cas)
        EXPECT_EQ(Fenetre::correctionCadre(c.bords), c.corrhaut)
            << c.bords.left() << "," << c.bords.top() << "," << c.bords.bottom();
}

TEST_F(DepartCadreX, LaCorrectionVientDuCadreEtLaFenetreTientDedans) {
    const QMargins b = depart->bords();
    EXPECT_EQ(ecran.corrhaut, Fenetre::correctionCadre(b));
    EXPECT_EQ(ecran.hautdepart, HauteurDepartConcue + ecran.corrhaut);
    EXPECT_GT(ecran.corrhaut, 0) << "openbox's title bar is taller than the designed 18 px";
    // The last label ends inside the window; the whole frame inside the screen's area.
    QLabel *bas = fenetre()->E_cdrom;
    EXPECT_LE(bas->geometry().bottom(), depart->rect().bottom());
    EXPECT_TRUE(depart->zoneEcran().contains(depart->frameGeometry()));
}

// The window sizes itself to its list and labels (step 28), so it is no window to resize: the
// manager's resize handle, a strip with grips along its bottom edge, looked like the top of a
// control cut by the window's edge under "-Relancer l'application". Its frame below the inside
// is a border as thin as the sides, and its height still follows a label that grows.
TEST_F(DepartCadreX, PasDePoigneeSousLaFenetreEtLaHauteurSuitLesEtiquettes) {
    const QMargins b = depart->bords();
    EXPECT_EQ(b.bottom(), std::max(b.left(), b.right())) << "resize handle under the window";
    const int avant = depart->height();
    QStringList six;
    for (int i = 1; i <= 6; ++i)
        six << QStringLiteral("Ligne %1").arg(i);
    fenetre()->E_depart->setText(six.join(QLatin1Char('\n')));
    ASSERT_TRUE(attendreQue([&] { return depart->height() > avant; }));
    synchroniser();
    EXPECT_LE(fenetre()->E_cdrom->geometry().bottom(), depart->rect().bottom());
    EXPECT_TRUE(depart->zoneEcran().contains(depart->frameGeometry()));
}

} // namespace
} // namespace album::test
