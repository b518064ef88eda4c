// The start window on a real X server over an album database cut to half its size: the
// start-up says the database is damaged, and a real click on ACQUISITION DES PHOTOS says it
// again and opens nothing; the program goes on and the file is not written.
#include "fenetres/x.h"
#include "start/test_depart_monde.h"

#include "entry/saisie.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"

#include <QFile>

namespace album::test {
namespace {

const QString Base = QStringLiteral("D:\\VACANCES\\donnees\\VACANCES.mdb");

class DepartBaseX : public MondeDepart {
protected:
    void SetUp() override {
        MondeDepart::SetUp();
        entry::enregistrerFenetresSaisie();
        env.ajouterLecteur('D');
        creerAlbum(QStringLiteral("D:"), QStringLiteral("VACANCES"), 2, 40);
        albumConnu(QStringLiteral("D:"), QStringLiteral("VACANCES"), 44);
        dao::fermerTout(Base);
        QFile f(env.chemin(Base));
        ASSERT_TRUE(f.resize(f.size() / 2));
        abimee = lire();
        attendreBase();
        ASSERT_TRUE(demarrer());
        ASSERT_TRUE(gestionnaire([this] { depart->Show(); }));
        ASSERT_TRUE(attendreQue(
            [this] { return depart->windowHandle() && depart->windowHandle()->isExposed(); }));
        synchroniser();
    }
    QByteArray lire() const {
        QFile f(env.chemin(Base));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void attendreBase() {
        dialogues::script().boite(QStringLiteral("BASE DE DONNEES ENDOMMAGEE"),
                                  QStringLiteral("La base de données ") + Base +
                                      QStringLiteral(" de l'album VACANCES est endommagée."),
                                  vbOK, {}, vbExclamation);
    }
    QByteArray abimee;
};

TEST_F(DepartBaseX, AcquisitionCliquee_LeMenuDitLaBaseEndommageeEtRienNeSOuvre) {
    EXPECT_EQ(fenetre()->etapeArret(), 0);
    QListWidget *l = fenetre()->L_fonction;
    QListWidgetItem *e =
        l->findItems(QStringLiteral("ACQUISITION DES PHOTOS"), Qt::MatchExactly).value(0);
    ASSERT_NE(e, nullptr);
    attendreBase();
    const int boites = dialogues::nombreBoites();
    cliquerX(l->viewport(), l->visualItemRect(e).center());
    ASSERT_TRUE(attendreQue([boites] { return dialogues::nombreBoites() > boites; }));
    EXPECT_FALSE(formes::chargee(QStringLiteral("SAISIE")));
    EXPECT_FALSE(fin::termine());
    EXPECT_TRUE(depart->isVisible());
    EXPECT_EQ(lire(), abimee);
}

} // namespace
} // namespace album::test
