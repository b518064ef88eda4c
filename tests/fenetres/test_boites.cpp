// Message boxes on a real X server: a box shown while the control panel or a photo window is
// on top comes above every window of the program, its buttons within reach of the mouse.
#include "fenetres/monde_x.h"

#include "viewer/affich.h"
#include "viewer/affichag.h"
#include "viewer/controles.h"

#include "shared/fenphotos.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace album::test {
namespace {

class BoitesX : public MondeVisuX {
protected:
    void TearDown() override {
        dialogues::script().activer(true);
        MondeVisuX::TearDown();
    }
    // Three photos without comment in a mosaic: window 2 alone on the bottom row, above the
    // panel.
    void ouvrirMosaique() {
        MondeVisuX::ouvrirMosaique({ligne(QStringLiteral("mer"), 2001),
                                    ligne(QStringLiteral("ski"), 2002),
                                    ligne(QStringLiteral("bal"), 2003)},
                                   QColor(90, 140, 60), false);
    }
};

// What the user met: the box, the window the X server shows at its OK button, and whether a
// real click there answered it.
struct Rencontre {
    QString titre, texte;
    bool dessus = false;
    bool repondue = false;
};

TEST_F(BoitesX, LaBoiteSansCommentaireVientAuDessusDuPanneau) {
    ouvrirMosaique();
    // The panel taken to the front, as a click on it does.
    cliquerX(viewer::panneau(), QPoint(4, 4));
    dialogues::script().activer(false);
    Rencontre r;
    int tours = 0;
    QTimer guet;
    guet.setInterval(50);
    QObject::connect(&guet, &QTimer::timeout, [&] {
        auto *boite = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!boite || !boite->isVisible() || !boite->windowHandle() ||
            !boite->windowHandle()->isExposed()) {
            if (++tours > 200)
                guet.stop();
            return;
        }
        guet.stop();
        synchroniser();
        r.titre = boite->windowTitle();
        r.texte = boite->text();
        QAbstractButton *ok = boite->button(QMessageBox::Ok);
        if (!ok)
            ok = boite->findChild<QPushButton *>(QStringLiteral("OK"));
        const QPoint centre = ok->mapToGlobal(ok->rect().center());
        r.dessus = fenetreSous(centre) == boite->winId();
        cliquerX(ok);
        r.repondue = attendreQue([boite] { return !boite->isVisible(); });
        if (!r.repondue) // out of the mouse's reach: closed so that the test goes on
            boite->done(QMessageBox::Ok);
    });
    guet.start();
    // A right click on the bottom-row photo, which has no comment.
    cliquerX(viewer::photoFenetre(2)->L_photo, QPoint(), 3);
    ASSERT_TRUE(attendreQue([&] { return !r.titre.isEmpty() || !guet.isActive(); }));
    EXPECT_EQ(r.titre, QStringLiteral("COMMENTAIRE"));
    EXPECT_EQ(r.texte, QStringLiteral("Pas de commentaire texte ou audio pour cette photo"));
    EXPECT_TRUE(r.dessus);
    EXPECT_TRUE(r.repondue);
}

} // namespace
} // namespace album::test
