// Real keys (XTEST through xdotool) in the boxes the system filters: the structure window's
// album name, binder and version boxes take BackSpace, Tab and Ctrl+A as any text box does,
// with no box shown; and the voice window, loaded hidden with the register, lists a person
// added before VOIX is clicked.
#include "fenetres/x.h"
#include "persons/monde_person.h"
#include "structure/struct_essai.h"

#include "persons/voix.h"

namespace album::test {
namespace {

class StructX : public StructTest {
protected:
    void SetUp() override {
        StructTest::SetUp();
        creer(QStringLiteral("Famille"), 'D');
        fenetre->show();
        fenetre->activateWindow();
        ASSERT_TRUE(attendreQue(
            [this] { return fenetre->windowHandle() && fenetre->windowHandle()->isExposed(); }));
        synchroniser();
        boites = script().boites().size();
    }
    // A real click in the box, which then has the focus.
    void entrer(QLineEdit *champ) {
        ASSERT_TRUE(champ->isEnabled()) << champ->objectName().toStdString();
        cliquerX(champ);
        ASSERT_TRUE(attendreQue([champ] { return champ->hasFocus(); }))
            << champ->objectName().toStdString();
    }
    // BackSpace takes the last character out; Ctrl+A then typing replaces the whole text;
    // Tab takes the focus to the next control. No box is shown.
    void corriger(QLineEdit *champ, const QString &texte) {
        entrer(champ);
        touches({QStringLiteral("End")});
        touches({QStringLiteral("ctrl+a")});
        taperX(texte);
        ASSERT_TRUE(attendreQue([&] { return champ->text() == texte; }))
            << champ->text().toStdString();
        touches({QStringLiteral("BackSpace")});
        ASSERT_TRUE(attendreQue([&] { return champ->text() == texte.chopped(1); }))
            << champ->text().toStdString();
        touches({QStringLiteral("Tab")});
        ASSERT_TRUE(attendreQue([champ] { return !champ->hasFocus(); }));
        EXPECT_EQ(champ->text(), texte.chopped(1));
        EXPECT_EQ(script().boites().size(), boites) << script().titres().join(",").toStdString();
    }
    size_t boites = 0;
};

TEST_F(StructX, NomClasseurEtVersion_RetourArriereTabulationToutChoisir) {
    fenetre->selectionnerApp(0); // "Nouvel album": the name box is open, "xxxxxxxx" in it
    ASSERT_EQ(fenetre->T_nomapp->text(), QStringLiteral("xxxxxxxx"));
    corriger(fenetre->T_nomapp, QStringLiteral("Voyages"));
    EXPECT_EQ(fenetre->E_donnees->text(), QStringLiteral("Voyage.MDB"));
    fenetre->selectionnerApp(fenetre->indexApp(QStringLiteral("Famille")));
    corriger(fenetre->T_repertoire, QStringLiteral("classe012"));
    corriger(fenetre->T_version, QStringLiteral("2.013"));
}

// A refused character is still refused as it is typed: the box says why and keeps its text.
TEST_F(StructX, LettreRefuseeDansLeNom) {
    fenetre->selectionnerApp(0);
    entrer(fenetre->T_nomapp);
    touches({QStringLiteral("ctrl+a")});
    script().boite(QStringLiteral("ERREUR TEXTE"), QStringLiteral("Seules les lettres"), vbOK);
    taperX(QStringLiteral("Fa1"));
    ASSERT_TRUE(attendreQue([this] { return script().boites().size() == boites + 1; }));
    ASSERT_TRUE(attendreQue([this] { return fenetre->T_nomapp->text() == QStringLiteral("Fa"); }))
        << fenetre->T_nomapp->text().toStdString();
}

class VoixX : public MondePerson {
protected:
    void SetUp() override {
        MondePerson::SetUp();
        ajouter({"Camille", "Zoe"});
    }
};

// VOIX is loaded hidden with the register: a person added with the register's own keys and
// buttons is in its grid when the user clicks VOIX.
TEST_F(VoixX, PersonneAjouteePuisVoix) {
    ouvrir();
    ASSERT_TRUE(attendreQue([this] {
        return fenetre && fenetre->windowHandle() && fenetre->windowHandle()->isExposed();
    }));
    synchroniser();
    ASSERT_TRUE(formes::chargee(QStringLiteral("VOIX")));
    QListWidget *l = fenetre->L_fonction;
    cliquerX(
        l->viewport(),
        l->visualItemRect(l->findItems(QStringLiteral("Ajouter"), Qt::MatchExactly)[0]).center());
    ASSERT_TRUE(attendreQue([this] { return fenetre->mode() == QStringLiteral("Ajouter"); }));
    cliquerX(fenetre->T_ajout[0]);
    touches({QStringLiteral("ctrl+a")});
    taperX(QStringLiteral("Albert"));
    cliquerX(fenetre->T_ajout[1]);
    touches({QStringLiteral("ctrl+a")});
    taperX(QStringLiteral("Martin"));
    ASSERT_TRUE(attendreQue([this] {
        return fenetre->T_ajout[0]->text() == QStringLiteral("Albert") &&
               fenetre->T_ajout[1]->text() == QStringLiteral("Martin");
    }));
    cliquerX(fenetre->B_okperson);
    ASSERT_TRUE(attendreQue([] { return cles().contains(QStringLiteral("Albert")); }))
        << dialogues::script().titres().join(",").toStdString();

    cliquerX(fenetre->B_voix);
    auto *v = formes::de<persons::Voix>(QStringLiteral("VOIX"));
    ASSERT_TRUE(attendreQue([v] { return v->windowHandle() && v->windowHandle()->isExposed(); }));
    synchroniser();
    ASSERT_EQ(v->G_voix->Rows(), 4);
    EXPECT_EQ(v->G_voix->TextMatrix(1, 0), QStringLiteral("Albert"));
    EXPECT_EQ(v->G_voix->TextMatrix(2, 0), QStringLiteral("Camille"));
    EXPECT_EQ(v->G_voix->TextMatrix(3, 0), QStringLiteral("Zoe"));
}

} // namespace
} // namespace album::test
