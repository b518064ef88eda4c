// The register of persons on a real X server: a click on a person's name, in the grid's fixed
// column, chooses that person's row in every mode that acts on a person.
#include "fenetres/x.h"
#include "persons/monde_person.h"

#include "persons/identite.h"
#include "persons/voix.h"

namespace album::test {
namespace {

class PersonnesX : public MondePerson {
protected:
    void SetUp() override {
        MondePerson::SetUp();
        ajouter({"Camille", "Paul", "Zoe"});
    }
    // Opens the register and waits for the X server to show it.
    persons::Person *ouvrirX() {
        ouvrir();
        EXPECT_TRUE(attendreQue([this] {
            return fenetre && fenetre->windowHandle() && fenetre->windowHandle()->isExposed();
        }));
        synchroniser();
        return fenetre;
    }
    // A real click in the middle of the name cell of `ligne` (column 0, fixed).
    static void cliquerNom(Grille *g, int ligne) {
        const QRect r = g->visualRect(g->model()->index(ligne, 0));
        ASSERT_TRUE(r.isValid()) << "nom de la ligne " << ligne << " invisible";
        cliquerX(g->viewport(), r.center());
    }
    static void cliquerBouton(QWidget *b) { cliquerX(b); }
};

TEST_F(PersonnesX, SupprimerLeNomClique) {
    ASSERT_NE(ouvrirX(), nullptr);
    cliquerX(fenetre->L_fonction->viewport(),
             fenetre->L_fonction
                 ->visualItemRect(fenetre->L_fonction->findItems("Supprimer", Qt::MatchExactly)[0])
                 .center());
    ASSERT_TRUE(attendreQue([this] {
        return fenetre->L_fonction->currentItem() &&
               fenetre->L_fonction->currentItem()->text() == QStringLiteral("Supprimer");
    }));
    cliquerNom(fenetre->G_photo, 2);
    ASSERT_TRUE(attendreQue([this] { return fenetre->G_photo->Row() == 2; }));
    EXPECT_EQ(fenetre->G_photo->TextMatrix(2, 0), QStringLiteral("Paul"));
    dialogues::script().boite(QStringLiteral("SUPPRESSION PERSONNAGE"),
                              QStringLiteral("Vous allez supprimer le personnage Paul "), vbYes);
    ASSERT_TRUE(fenetre->B_okperson->isEnabled());
    cliquerBouton(fenetre->B_okperson);
    ASSERT_TRUE(attendreQue([] { return !cles().contains(QStringLiteral("Paul")); }));
    EXPECT_EQ(cles(), QStringList({"Camille", "Zoe"}));
}

TEST_F(PersonnesX, PhotoDIdentiteEtVoixDuNomClique) {
    ASSERT_NE(ouvrirX(), nullptr);
    cliquerBouton(fenetre->B_ident);
    ASSERT_TRUE(attendreQue([] { return formes::chargee(QStringLiteral("Identite")); }));
    auto *id = formes::de<persons::Identite>(QStringLiteral("Identite"));
    ASSERT_TRUE(
        attendreQue([id] { return id->windowHandle() && id->windowHandle()->isExposed(); }));
    synchroniser();
    cliquerNom(id->G_ident, 2);
    ASSERT_TRUE(attendreQue([id] { return id->lignechoisie == 2; }));
    EXPECT_EQ(id->G_ident->TextMatrix(2, 0), QStringLiteral("Paul"));
    id->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    cliquerBouton(fenetre->B_voix);
    ASSERT_TRUE(attendreQue([] { return formes::chargee(QStringLiteral("VOIX")); }));
    auto *v = formes::de<persons::Voix>(QStringLiteral("VOIX"));
    ASSERT_TRUE(attendreQue([v] { return v->windowHandle() && v->windowHandle()->isExposed(); }));
    synchroniser();
    cliquerNom(v->G_voix, 2);
    ASSERT_TRUE(attendreQue([v] { return v->lignechoisie == 2; }));
    EXPECT_EQ(v->G_voix->TextMatrix(2, 0), QStringLiteral("Paul"));
}

} // namespace
} // namespace album::test
