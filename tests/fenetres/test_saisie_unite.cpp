// The photo entry on a real X server with its unit's folder moved away while the window is
// open: a real click on a binder says which unit is not ready and keeps the window; with the
// unit back, a click on the same binder lists its photos.
#include "entry/monde_saisie.h"
#include "fenetres/x.h"

#include "platform/dialogues/terminer.h"

namespace album::test {
namespace {

class SaisieX : public MondeSaisie {
protected:
    void SetUp() override {
        MondeSaisie::SetUp();
        ecranClasse(1280, 1024);
        creerPhoto(QStringLiteral("D:\\ALBUMTEST\\photos\\classe01\\a.jpg"));
        ajouterLigne(QStringLiteral("classe01"), QStringLiteral("a"));
        ASSERT_NE(ouvrir(), nullptr);
        ASSERT_TRUE(gestionnaire([this] { saisie->Show(); }));
        ASSERT_TRUE(attendreQue(
            [this] { return saisie->windowHandle() && saisie->windowHandle()->isExposed(); }));
        synchroniser();
    }
    void TearDown() override {
        env.monter('D');
        MondeSaisie::TearDown();
    }
    void cliquerClasseur(const QString &c) {
        QListWidgetItem *e = saisie->L_repertoire->findItems(c, Qt::MatchExactly).value(0);
        ASSERT_NE(e, nullptr);
        cliquerX(saisie->L_repertoire->viewport(),
                 saisie->L_repertoire->visualItemRect(e).center());
    }
};

TEST_F(SaisieX, ClasseurCliqueUniteDebrancheePuisRebranchee) {
    env.demonter('D');
    dialogues::script().boite(QStringLiteral("ERREUR DISQUE"),
                              QStringLiteral("Disque non prêt: D:"), vbOK, {}, vbExclamation);
    const int boites = dialogues::nombreBoites();
    cliquerClasseur(QStringLiteral("classe01"));
    ASSERT_TRUE(attendreQue([boites] { return dialogues::nombreBoites() > boites; }));
    EXPECT_FALSE(fin::termine());
    EXPECT_TRUE(formes::chargee(QStringLiteral("SAISIE")));
    EXPECT_TRUE(saisie->isVisible());
    EXPECT_TRUE(saisie->classeur().isEmpty());

    env.monter('D');
    // The user takes the time to put the unit back: the next click is no double click.
    QTest::qWait(QApplication::doubleClickInterval() + 200);
    cliquerClasseur(QStringLiteral("classe01"));
    ASSERT_TRUE(attendreQue([this] { return saisie->L_fichier->count() == 1; }))
        << saisie->classeur().toStdString() << " " << saisie->L_fichier->count() << " "
        << dialogues::script().titres().join(",").toStdString();
    EXPECT_EQ(saisie->classeur(), QStringLiteral("classe01"));
    EXPECT_TRUE(saisie->L_fichier->isVisible());
    EXPECT_EQ(saisie->L_fichier->item(0)->text(), QStringLiteral("a"));
}

} // namespace
} // namespace album::test
