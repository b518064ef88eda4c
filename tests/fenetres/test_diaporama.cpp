// The slideshow's start on a real X server: DIAPORAMA opens the first photo's comment at once,
// as every later step does.
#include "fenetres/monde_x.h"

#include "viewer/affich.h"
#include "viewer/affichag.h"
#include "viewer/controles.h"

#include "shared/fenphotos.h"
#include "shared/inivisu.h"
#include "start/configfich.h"

#include <QTimer>

namespace album::test {
namespace {

class DiaporamaX : public MondeVisuX {
protected:
    void photoFichier(const LignePhoto &l) {
        MondeVisuX::photoFichier(l, QColor(120, 140, 160), 64, 48);
    }
    // The viewer INI with an automatic slideshow of `delai` seconds.
    void iniVisu(const QString &delai) {
        start::ValeursIniAlbum v;
        v.lecteur = QStringLiteral("D");
        v.lignegamma = QStringLiteral("Interne/Gamma=180");
        v.modephoto = QStringLiteral("texte");
        QStringList lignes = start::texteinialbum(v).split(QStringLiteral("\r\n"));
        lignes[18] = delai;
        env.ecrire(albumcourant.repapp + QLatin1Char('/') + paramedition().inialbum,
                   lignes.join(QStringLiteral("\r\n")).toLatin1());
    }
};

TEST_F(DiaporamaX, LeCommentaireDeLaPremierePhotoSOuvreAuDepart) {
    // "a", the first of the result (years descending), has a text and an audio comment.
    QList<LignePhoto> lignes = {ligne(QStringLiteral("a"), 2004), ligne(QStringLiteral("b"), 2003)};
    lignes[0].texte = lignes[0].audio = true;
    albumDisque(lignes);
    for (const LignePhoto &l : lignes)
        photoFichier(l);
    iniVisu(QStringLiteral("2"));
    viewer::Photo *p = ouvrirJusquaPhoto();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(attendreQue([p] { return p->windowHandle() && p->windowHandle()->isExposed(); }));
    synchroniser();
    cliquerX(p->B_diapo);
    ASSERT_TRUE(attendreQue([] { return viewer::photoFenetre(0) && viewer::panneau(); }));
    viewer::Controles *c = viewer::panneau();
    // The ticks are the test's: the slideshow's own timer is cut off.
    QObject::disconnect(c->Timer1, &QTimer::timeout, nullptr, nullptr);
    EXPECT_EQ(viewer::photoFenetre(0)->Caption(), QStringLiteral("CLASSE01\\A  (T)  (A)"));
    // The comment window is there from the start, on the first photo.
    ASSERT_TRUE(attendreQue([] {
        return formes::chargee(QStringLiteral("texte")) &&
               formes::forme(QStringLiteral("texte"))->isVisible();
    }));
    EXPECT_EQ(fenphotos.photocom, QStringLiteral("CLASSE01\\A"));
    EXPECT_TRUE(fenphotos.avectexte);
    EXPECT_TRUE(fenphotos.avecaudio);
    // While its sound plays, the first tick waits.
    fenphotos.finaudio = false;
    c->Timer1_Timer();
    EXPECT_EQ(choixvisu.rangphoto, 1);
    EXPECT_EQ(viewer::photoFenetre(0)->Caption(), QStringLiteral("CLASSE01\\A  (T)  (A)"));
    fenphotos.finaudio = true;
    c->Timer1_Timer();
    EXPECT_EQ(choixvisu.rangphoto, 2);
}

} // namespace
} // namespace album::test
