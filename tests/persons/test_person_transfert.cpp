// The recovery window opens the register read-only, with the identity pictures of the album
// disc being read.
#include "structure/test_transfert_monde.h"

#include "persons/person.h"
#include "platform/imagerie/imagerie.h"
#include "shared/ecran.h"

#include <QTest>

namespace album::test {
namespace {

class OuvertureTransfert : public TransfertTest {
protected:
    // Fixes a screen of 1280 by 1024 pixels, also given in twips at 15 to the pixel (19200 by
    // 15360). The person windows are registered here, before the test asks for PERSON by name.
    void SetUp() override {
        TransfertTest::SetUp();
        ecran.largecran = 1280;
        ecran.largtwips = 1280 * 15;
        ecran.hautecran = 1024;
        ecran.hauttwips = 1024 * 15;
        persons::enregistrerFenetresPersonnes();
    }
};

TEST_F(OuvertureTransfert, TheRecoveryWindowOpensTheRegisterReadOnlyWithTheDiscsPictures) {
    Disque d;
    d.personnes = {{"Jean", "/", "/", "/", "/", "jean"}, {"Marie"}};
    insererDisque(d);
    Picture image = Picture::cree(24, 24, 24);
    image = imagerie::remplit(image, QColor(10, 200, 10));
    // The disc is read-only to the program: the picture is made beside it and put on it.
    imagerie::sauve(image, env.racine() + "/jean.jpg", imagerie::FormatJpeg, 24, 38);
    // The folder has to exist first, as QFile::copy creates none and returns false when it can't
    // write.
    QDir().mkpath(env.dossierLecteur('E') + "/FAMILLE/IDENTITE");
    ASSERT_TRUE(QFile::copy(env.racine() + "/jean.jpg",
                            env.dossierLecteur('E') + "/FAMILLE/IDENTITE/jean.jpg"));
    structure::Transfert *t = ouvrir();
    // Leaves only Marie selected. Selecting items from code sends no click, so the handler is
    // called by hand, and B_person is checked before it is pressed.
    for (int i = 0; i < t->L_person->count(); ++i)
        t->L_person->item(i)->setSelected(t->L_person->item(i)->text() == "Marie");
    t->L_person_Click();
    t->B_sup_Click();
    ASSERT_TRUE(t->B_person->isEnabled());
    QTest::mouseClick(t->B_person, Qt::LeftButton);

    auto *p = formes::de<persons::Person>(QStringLiteral("PERSON"));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(liaisons.persontransf);
    EXPECT_FALSE(p->L_fonction->isVisible());
    EXPECT_FALSE(p->B_okperson->isVisible());
    EXPECT_TRUE(p->B_finperson->isVisible());
    // Jean is on the first row and his picture shows without any click in the register. The width
    // of 24 matches the image made above, which ties it to the file put on the disc.
    EXPECT_EQ(p->G_photo->TextMatrix(1, 0), QStringLiteral("Jean"));
    EXPECT_TRUE(p->L_ident->isVisible());
    EXPECT_EQ(p->L_ident->picture().largeur(), 24);
    // Closing must clear persontransf, or the shared flag would still say that the register is
    // open for a recovery.
    QTest::mouseClick(p->B_finperson, Qt::LeftButton);
    EXPECT_FALSE(liaisons.persontransf);
}

} // namespace
} // namespace album::test
