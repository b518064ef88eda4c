// The album-disc road under the window manager: the start window hands over to the welcome
// window at load, before it is ever shown, so it never gets a frame to measure. The vertical
// correction comes from the first window the manager frames, and the search window laid out
// afterwards keeps its bottom row inside its maximized inside.
#include "fenetres/x.h"
#include "viewer/monde_visu.h"

#include <QPushButton>

namespace album::test {
namespace {

class CadreDisqueX : public MondeVisu {
protected:
    // Drive E: a CD/DVD holding an album disc with one welcome photo, so that the welcome
    // window stays while its photo grows.
    void disqueAvecAccueil() {
        env.ajouterLecteur('E', QStringLiteral("fixe"));
        creerBase(QStringLiteral("E:\\FAMILLE"), QStringLiteral("FAMILLE"),
                  {ligne(QStringLiteral("p1"), 1990), ligne(QStringLiteral("p2"), 2001)});
        env.ecrire(QStringLiteral("E:\\apphotos.txt"),
                   marqueur(QStringLiteral("FAMILLE"), QStringLiteral("1.02")));
        photoAccueil(QStringLiteral("E:"), QStringLiteral("bienvenue.jpg"), 400, 300);
        graverCd();
    }
};

TEST_F(CadreDisqueX, LaCorrectionVientDuPremierCadreEtLaRechercheTientDedans) {
    disqueAvecAccueil();
    ASSERT_TRUE(gestionnaire([] { formes::forme(QStringLiteral("DEPART")); }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(formes::chargee(QStringLiteral("DEPART")));
    ASSERT_NE(chargement(), nullptr);
    ASSERT_TRUE(attendreQue([this] { return chargement() && !chargement()->bords().isNull(); }));
    synchroniser();
    const int corr = Fenetre::correctionCadre(chargement()->bords());
    EXPECT_GT(corr, 0) << "openbox's title bar is taller than the designed 18 px";
    EXPECT_EQ(ecran.corrhaut, corr);
    EXPECT_EQ(ecran.hautdepart, HauteurDepartConcue + corr);

    ASSERT_TRUE(animer());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(photo(), nullptr);
    ASSERT_TRUE(attendreQue([this] {
        return photo()->isMaximized() && !photo()->bords().isNull() &&
               photo()->frameGeometry().height() >= photo()->zoneEcran().height();
    }));
    synchroniser();
    EXPECT_LE(photo()->B_finapp->geometry().bottom(), photo()->rect().bottom())
        << "the bottom row runs past the maximized search window";
}

} // namespace
} // namespace album::test
