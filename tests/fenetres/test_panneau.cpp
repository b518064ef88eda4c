// The viewer under the window manager: the control panel stays above the frame and its photo
// windows whatever the user clicks there, a minimized photo window is restored with the panel
// in view, and every window of the viewer lies inside the screen's available area, its title
// bar and borders included.
#include "fenetres/monde_x.h"

#include "viewer/affich.h"
#include "viewer/affichag.h"
#include "viewer/controles.h"

#include "shared/fenphotos.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

namespace album::test {
namespace {

using viewer::Affichag;
using viewer::Controles;

class PanneauX : public MondeVisuX {
protected:
    // Three photos: two on the top row, one alone on the bottom row, just above the panel.
    void ouvrirMosaique() {
        MondeVisuX::ouvrirMosaique({ligne(QStringLiteral("mer"), 2001),
                                    ligne(QStringLiteral("ski"), 2002),
                                    ligne(QStringLiteral("bal"), 2003)},
                                   QColor(150, 110, 70), true);
        // The window manager has framed the panel (its title bar) and placed it.
        ASSERT_TRUE(attendreQue([] {
            Controles *p = viewer::panneau();
            return p && p->frameGeometry() != p->geometry();
        }));
        synchroniser();
    }
    static Affichag *fen(int k) { return viewer::photoFenetre(k); }
    // Whether the X server shows the panel at the centre of QUITTER: the button the user
    // must be able to reach.
    static bool panneauVisible() {
        Controles *p = viewer::panneau();
        if (!p)
            return false;
        return fenetreSous(p->B_fin->mapToGlobal(p->B_fin->rect().center())) == p->winId();
    }
    static QRect zone() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

// What the user met: a second click in the viewer raised it over the panel, QUITTER and the
// sliders out of reach. The panel stays on top, and a real click on QUITTER closes the viewer.
TEST_F(PanneauX, LePanneauResteAuDessusApresDesClicsDansLAffichage) {
    ouvrirMosaique();
    ASSERT_TRUE(panneauVisible());
    for (int k : {0, 1, 0, 2}) {
        cliquerX(fen(k)->L_photo);
        ASSERT_TRUE(attendreQue([k] { return fenphotos.fenactive == k; }));
        synchroniser();
        EXPECT_TRUE(panneauVisible()) << "après un clic sur la photo " << k;
    }
    // The frame's background between the windows, and its own title bar.
    viewer::Affich *a = viewer::frame();
    cliquerX(a->zone, QPoint(a->zone->width() - 3, a->zone->height() - 3));
    EXPECT_TRUE(panneauVisible()) << "après un clic sur le fond";
    serveurX->cliquer(a->frameGeometry().topLeft() + QPoint(a->frameGeometry().width() / 2, 4));
    synchroniser();
    EXPECT_TRUE(panneauVisible()) << "après un clic sur la barre de titre";
    // QUITTER answers a real click.
    cliquerX(viewer::panneau()->B_fin);
    EXPECT_TRUE(attendreQue([] { return !formes::chargee(QStringLiteral("AFFICH")); }));
}

// A photo window minimized by its title bar's button: the panel stays on top, the window's
// minimized bar lies above the panel, and a real click on its restore button brings it back.
TEST_F(PanneauX, UneFenetreReduiteSeRestaurePanneauEnVue) {
    ouvrirMosaique();
    QMdiSubWindow *s = fen(2)->sousFenetre();
    const QRect avant = s->geometry();
    cliquerX(fen(2)->L_photo);
    ASSERT_TRUE(attendreQue([] { return fenphotos.fenactive == 2; }));
    cliquerX(s, boutonTitre(s, QStyle::SC_TitleBarMinButton));
    ASSERT_TRUE(attendreQue([&] { return s->isMinimized(); }));
    synchroniser();
    EXPECT_TRUE(panneauVisible());
    // The minimized bar, whole, above the panel's frame.
    const QRect barre(s->mapToGlobal(QPoint(0, 0)), s->size());
    EXPECT_LE(barre.bottom(), viewer::panneau()->frameGeometry().top())
        << "barre " << barre.bottom() << ", panneau " << viewer::panneau()->frameGeometry().top();
    const QPoint restaurer = s->mapToGlobal(boutonTitre(s, QStyle::SC_TitleBarNormalButton));
    EXPECT_EQ(fenetreSous(restaurer), viewer::frame()->winId())
        << "panneau " << viewer::panneau()->winId() << " en " << restaurer.x() << ","
        << restaurer.y();
    cliquerX(s, boutonTitre(s, QStyle::SC_TitleBarNormalButton));
    ASSERT_TRUE(attendreQue([&] { return !s->isMinimized(); }));
    synchroniser();
    EXPECT_EQ(s->geometry(), avant);
    EXPECT_TRUE(panneauVisible());
}

// The frame, the panel and the photo windows inside the available area, decorations included:
// the panel's inside keeps its height, whole on the screen, and no photo window runs under it.
TEST_F(PanneauX, LesFenetresTiennentDansLEcran) {
    ouvrirMosaique();
    Controles *p = viewer::panneau();
    EXPECT_TRUE(zone().contains(p->frameGeometry())) << p->frameGeometry().bottom();
    EXPECT_EQ(p->height(), Fenetre::pixels(840));
    EXPECT_TRUE(zone().contains(viewer::frame()->frameGeometry()));
    for (QWidget *w : {static_cast<QWidget *>(p->B_fin), static_cast<QWidget *>(p->A_saturation)})
        EXPECT_TRUE(zone().contains(QRect(w->mapToGlobal(QPoint(0, 0)), w->size())))
            << w->objectName().toStdString();
    for (int k = 0; k < fenphotos.nbfen; ++k) {
        QMdiSubWindow *s = fen(k)->sousFenetre();
        EXPECT_LE(s->mapToGlobal(QPoint(0, s->height())).y(), p->frameGeometry().top())
            << "photo " << k;
    }
    // The documentation opened from the panel: inside the screen, and gone with the viewer.
    cliquerX(p->B_doc);
    ASSERT_TRUE(attendreQue([] {
        return formes::chargee(QStringLiteral("DOC")) &&
               formes::forme(QStringLiteral("DOC"))->isVisible();
    }));
    Fenetre *doc = formes::forme(QStringLiteral("DOC"));
    ASSERT_TRUE(attendreQue([doc] { return doc->frameGeometry() != doc->geometry(); }));
    synchroniser();
    EXPECT_TRUE(zone().contains(doc->frameGeometry()))
        << doc->frameGeometry().y() << " " << doc->frameGeometry().height();
    ASSERT_TRUE(gestionnaire([] { viewer::fermaffich(); }));
    EXPECT_TRUE(attendreQue([] { return !formes::chargee(QStringLiteral("DOC")); }));
}

} // namespace
} // namespace album::test
