// The viewer's photo windows and control panel on a real X server: clicks from one window to
// another hand the panel to the window clicked, with its own values, and a correction lands on
// that window alone; activating a window is no resize, a drag of its border is.
#include "fenetres/monde_x.h"

#include "viewer/affich.h"
#include "viewer/affichag.h"
#include "viewer/controles.h"

#include "shared/fenphotos.h"

#include <QCheckBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>

namespace album::test {
namespace {

using viewer::Affichag;
using viewer::Controles;

// Records which window each correction is applied to ("1 cont 300"), without touching the
// pictures.
struct Journal : viewer::Retoucheur {
    QStringList *ops;
    explicit Journal(QStringList *o) : ops(o) {}
    static int fenetreDe(const ImageControl &c) {
        for (int k = 0; k < fenphotos.nbfen; ++k)
            if (Affichag *f = viewer::photoFenetre(k); f && f->L_photo == &c)
                return k;
        return -1;
    }
    void filtre(ImageControl &c, imagerie::Filtre f, int v) override {
        static const char *noms[] = {"cont", "teinte", "int", "net",  "sat",
                                     "mos",  "post",   "sol", "huile"};
        *ops
            << QStringLiteral("%1 %2 %3").arg(fenetreDe(c)).arg(QLatin1String(noms[int(f)])).arg(v);
    }
    void rotation(ImageControl &c, int v) override {
        *ops << QStringLiteral("%1 rot %2").arg(fenetreDe(c)).arg(v);
    }
};

class AffichageX : public MondeVisuX {
protected:
    void TearDown() override {
        viewer::definirRetoucheur(nullptr);
        MondeVisuX::TearDown();
    }
    // Two photos chosen and the mosaic opened, its windows shown by the X server.
    void ouvrirMosaique() {
        MondeVisuX::ouvrirMosaique(
            {ligne(QStringLiteral("mer"), 2001), ligne(QStringLiteral("ski"), 2002)},
            QColor(120, 140, 160), true);
    }
    static Affichag *fen(int k) { return viewer::photoFenetre(k); }
    static void lacher(QScrollBar *a, int v) {
        a->setSliderPosition(v);
        a->setValue(v);
    }
};

TEST_F(AffichageX, ChaqueFenetreGardeSesReglagesEtSesCorrections) {
    ouvrirMosaique();
    Controles *p = viewer::panneau();
    QStringList ops;
    viewer::definirRetoucheur(std::make_unique<Journal>(&ops));

    cliquerX(fen(0)->L_photo);
    ASSERT_TRUE(attendreQue([] { return fenphotos.numfen == 0 && fenphotos.fenactive == 0; }));
    lacher(p->A_contraste, 300);
    EXPECT_EQ(p->E_contraste->text(), QStringLiteral("Cont:30"));
    ASSERT_FALSE(ops.isEmpty());
    EXPECT_EQ(ops.last(), QStringLiteral("0 cont 300"));

    // To window 1: its own values, nothing rebuilt, the zoom still usable.
    ops.clear();
    cliquerX(fen(1)->L_photo);
    ASSERT_TRUE(attendreQue([] { return fenphotos.fenactive == 1; }));
    EXPECT_EQ(fenphotos.numfen, 1);
    EXPECT_EQ(p->A_contraste->value(), 0);
    EXPECT_EQ(p->E_contraste->text(), QStringLiteral("Contraste: 0"));
    EXPECT_TRUE(p->A_zoom->isEnabled());
    EXPECT_TRUE(p->E_zoom->isEnabled());
    EXPECT_FALSE(fenphotos.drapfen1[1]);
    EXPECT_TRUE(ops.isEmpty()) << ops.join(QStringLiteral(", ")).toStdString();

    // A correction there lands on window 1 with its own contrast.
    lacher(p->A_intensite, 100);
    EXPECT_EQ(ops, QStringList({"1 cont 0", "1 net 0", "1 sat 0", "1 rot 0", "1 int 100"}));

    // Back to window 0: its values again, nothing applied to it by the way.
    ops.clear();
    cliquerX(fen(0)->L_photo);
    ASSERT_TRUE(attendreQue([] { return fenphotos.fenactive == 0; }));
    EXPECT_EQ(fenphotos.numfen, 0);
    EXPECT_EQ(p->A_contraste->value(), 300);
    EXPECT_EQ(p->E_contraste->text(), QStringLiteral("Contraste: 30"));
    EXPECT_EQ(p->A_intensite->value(), 0);
    EXPECT_TRUE(p->A_zoom->isEnabled());
    EXPECT_TRUE(ops.isEmpty()) << ops.join(QStringLiteral(", ")).toStdString();
    // And window 1 kept its intensity.
    cliquerX(fen(1)->L_photo);
    ASSERT_TRUE(attendreQue([] { return fenphotos.fenactive == 1; }));
    EXPECT_EQ(p->A_intensite->value(), 100);
    EXPECT_EQ(p->A_contraste->value(), 0);
}

TEST_F(AffichageX, UnClicSurLeFondOuLaBarreDeTitreNEstPasUnRedimensionnement) {
    ouvrirMosaique();
    Controles *p = viewer::panneau();
    // The background beside the picture, then window 0's title bar.
    cliquerX(fen(1), QPoint(2, fen(1)->height() - 2));
    ASSERT_TRUE(attendreQue([] { return fenphotos.fenactive == 1; }));
    EXPECT_TRUE(p->A_zoom->isEnabled());
    QMdiSubWindow *s0 = fen(0)->sousFenetre();
    cliquerX(s0, QPoint(s0->width() / 2, 6));
    ASSERT_TRUE(attendreQue([] { return fenphotos.fenactive == 0; }));
    EXPECT_TRUE(p->A_zoom->isEnabled());
    EXPECT_FALSE(fenphotos.drapfen1[0]);
    EXPECT_FALSE(fenphotos.drapfen1[1]);
}

TEST_F(AffichageX, TirerLeBordRedimensionneEtGriseLeZoom) {
    ouvrirMosaique();
    Controles *p = viewer::panneau();
    QMdiSubWindow *s1 = fen(1)->sousFenetre();
    const QSize avant = s1->size();
    // The bottom-right corner dragged 40 pixels up and left.
    const QPoint coin = s1->mapToGlobal(QPoint(s1->width() - 2, s1->height() - 2));
    auto n = [](int v) { return QString::number(v); };
    ASSERT_TRUE(serveurX->xdotool({"mousemove", n(coin.x()), n(coin.y()), "mousedown", "1",
                                   "mousemove", n(coin.x() - 20), n(coin.y() - 20), "mousemove",
                                   n(coin.x() - 40), n(coin.y() - 40), "mouseup", "1"}));
    ASSERT_TRUE(attendreQue([&] { return s1->size() != avant; }));
    synchroniser();
    EXPECT_TRUE(fenphotos.drapfen1[1]);
    EXPECT_EQ(fenphotos.numfen, 1);
    EXPECT_FALSE(p->A_zoom->isEnabled());
    // The double click on the picture puts it back: the zoom is usable again.
    const QPoint centre = fen(1)->L_photo->mapToGlobal(fen(1)->L_photo->rect().center());
    ASSERT_TRUE(serveurX->xdotool({"mousemove", n(centre.x()), n(centre.y()), "click", "--repeat",
                                   "2", "--delay", "40", "1"}));
    ASSERT_TRUE(attendreQue([] { return !fenphotos.drapfen1[1]; }));
    EXPECT_TRUE(p->A_zoom->isEnabled());
    // Maximized and restored: fitted each time, never taken for a drag.
    s1->showMaximized();
    ASSERT_TRUE(attendreQue([&] { return fen(1)->maximisee; }));
    EXPECT_FALSE(fenphotos.drapfen1[1]);
    s1->showNormal();
    ASSERT_TRUE(attendreQue([&] { return !fen(1)->maximisee; }));
    synchroniser();
    EXPECT_FALSE(fenphotos.drapfen1[1]);
    EXPECT_FALSE(fen(1)->retaillee);
    EXPECT_TRUE(p->A_zoom->isEnabled());
}

// Minimized by its title bar's button and restored by the button of the minimized bar: the
// window takes back its place, and nothing of it counts as a resize by the user.
TEST_F(AffichageX, ReduireEtRestaurerNEstPasUnRedimensionnement) {
    ouvrirMosaique();
    Controles *p = viewer::panneau();
    QMdiSubWindow *s1 = fen(1)->sousFenetre();
    cliquerX(fen(1)->L_photo);
    ASSERT_TRUE(attendreQue([] { return fenphotos.fenactive == 1; }));
    const QRect avant = s1->geometry();
    cliquerX(s1, boutonTitre(s1, QStyle::SC_TitleBarMinButton));
    ASSERT_TRUE(attendreQue([&] { return s1->isMinimized(); }));
    synchroniser();
    EXPECT_FALSE(fenphotos.drapfen1[1]);
    cliquerX(s1, boutonTitre(s1, QStyle::SC_TitleBarNormalButton));
    ASSERT_TRUE(attendreQue([&] { return !s1->isMinimized(); }));
    synchroniser();
    EXPECT_EQ(s1->geometry(), avant);
    EXPECT_FALSE(fenphotos.drapfen1[1]);
    EXPECT_FALSE(fen(1)->retaillee);
    EXPECT_TRUE(p->A_zoom->isEnabled());
    EXPECT_TRUE(p->E_zoom->isEnabled());
    // A click on its picture then leaves the zoom usable, and moving it zooms.
    cliquerX(fen(1)->L_photo);
    ASSERT_TRUE(attendreQue([] { return fenphotos.fenactive == 1; }));
    EXPECT_TRUE(p->A_zoom->isEnabled());
    const double zoom = fen(1)->L_photo->zoomDouble();
    lacher(p->A_zoom, 50);
    EXPECT_NE(fen(1)->L_photo->zoomDouble(), zoom);
}

// YEUX ROUGES is refused in a window in zone-zoom mode only: a click on another window's
// picture gives it back, a click on the zoomed window refuses it again.
TEST_F(AffichageX, YeuxRougesSuitLaFenetreActive) {
    ouvrirMosaique();
    Controles *p = viewer::panneau();
    cliquerX(fen(0)->L_photo);
    ASSERT_TRUE(attendreQue([] { return fenphotos.fenactive == 0; }));
    cliquerX(p->C_zoom);
    ASSERT_TRUE(attendreQue([&] { return p->C_zoom->isChecked(); }));
    EXPECT_FALSE(p->B_redeye->isEnabled());
    cliquerX(fen(1)->L_photo);
    ASSERT_TRUE(attendreQue([] { return fenphotos.fenactive == 1; }));
    EXPECT_FALSE(p->C_zoom->isChecked());
    EXPECT_TRUE(p->B_redeye->isEnabled());
    cliquerX(fen(0)->L_photo);
    ASSERT_TRUE(attendreQue([] { return fenphotos.fenactive == 0; }));
    EXPECT_TRUE(p->C_zoom->isChecked());
    EXPECT_FALSE(p->B_redeye->isEnabled());
    // Back in window 1 by its background: the button follows too.
    cliquerX(fen(1), QPoint(2, fen(1)->height() - 2));
    ASSERT_TRUE(attendreQue([] { return fenphotos.fenactive == 1; }));
    EXPECT_TRUE(p->B_redeye->isEnabled());
}

// The panel's close box (the window manager's WM_DELETE_WINDOW) ends the viewing as QUITTER:
// the frame and its photos go, the search window comes back; no photo is left without a panel.
TEST_F(AffichageX, FermerLePanneauFermeLAffichage) {
    ouvrirMosaique();
    fermerParGestionnaire(viewer::panneau());
    ASSERT_TRUE(attendreQue([] { return !formes::chargee(QStringLiteral("CONTROLES")); }));
    ASSERT_TRUE(attendreQue([] { return !formes::chargee(QStringLiteral("AFFICH")); }));
    EXPECT_EQ(viewer::photoFenetre(0), nullptr);
    EXPECT_EQ(viewer::photoFenetre(1), nullptr);
    EXPECT_FALSE(fenphotos.affichencours);
    ASSERT_TRUE(formes::chargee(QStringLiteral("PHOTO")));
    EXPECT_TRUE(attendreQue([] { return formes::forme(QStringLiteral("PHOTO"))->isVisible(); }));
}

} // namespace
} // namespace album::test
