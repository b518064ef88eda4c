// The photo-entry window opens the register, against the real window; an addition reaches
// its persons list when the register closes.
#include "entry/monde_saisie.h"

#include "persons/person.h"

#include <QTest>

namespace album::test {
namespace {

class OuvertureSaisie : public MondeSaisie {
protected:
    void SetUp() override {
        MondeSaisie::SetUp();
        albumcourant.albumstock = true; // the album of the storage unit, as the start leaves it
        persons::enregistrerFenetresPersonnes();
    }
};

TEST_F(OuvertureSaisie, AnAdditionReachesThePhotoEntryListWhenTheRegisterCloses) {
    ajouterPersonne(QStringLiteral("Paul"));
    ouvrir();
    ASSERT_NE(saisie, nullptr);
    EXPECT_EQ(elements(saisie->L_person), QStringList{"Paul"});
    QTest::mouseClick(saisie->B_person, Qt::LeftButton);
    auto *p = formes::de<persons::Person>(QStringLiteral("PERSON"));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(p->L_fonction->isVisible()); // the full, editing layout

    p->choisirMode(QStringLiteral("Ajouter"));
    p->T_ajout[0]->setText(QStringLiteral("Jean"));
    p->T_ajout[1]->setText(QStringLiteral("Dupont"));
    QTest::mouseClick(p->B_okperson, Qt::LeftButton);
    EXPECT_TRUE(liaisons.persmodif);
    QTest::mouseClick(p->B_finperson, Qt::LeftButton);
    EXPECT_TRUE(liaisons.majpers);
    EXPECT_FALSE(liaisons.persmodif);

    saisie->Show();
    QApplication::processEvents();
    EXPECT_EQ(elements(saisie->L_person), (QStringList{"Jean", "Paul"}));
    EXPECT_FALSE(liaisons.majpers);
}

} // namespace
} // namespace album::test
