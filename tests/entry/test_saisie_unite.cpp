// The entry window with its unit unplugged while it is open (the unit's folder moved away, or
// there but empty): every list and button that works on the album says which unit is not
// ready and keeps the window; the binder and the photo work again once the unit is back.
#include "monde_saisie.h"

#include "platform/dialogues/terminer.h"

#include <QDir>
#include <QTest>

namespace album::test {
namespace {

const QString Photos1 = QStringLiteral("D:\\ALBUMTEST\\photos\\classe01\\");

struct Retrait {
    const char *nom;
    bool dossierVide; // the unit's folder there but empty (another medium, nothing mounted)
};
void PrintTo(const Retrait &r, std::ostream *os) {
    *os << r.nom;
}

class UniteRetiree : public MondeSaisie, public ::testing::WithParamInterface<Retrait> {
protected:
    void SetUp() override {
        MondeSaisie::SetUp();
        creerPhoto(Photos1 + QStringLiteral("a.jpg"));
        creerPhoto(Photos1 + QStringLiteral("b.jpg"));
        ajouterLigne(QStringLiteral("classe01"), QStringLiteral("a"));
        ASSERT_NE(ouvrir(), nullptr);
        saisie->Show();
    }
    void TearDown() override {
        QTest::mouseRelease(&horsfenetre, Qt::LeftButton);
        remettre();
        MondeSaisie::TearDown();
    }
    void retirer() {
        env.demonter('D');
        if (GetParam().dossierVide)
            QDir().mkpath(env.dossierLecteur('D'));
    }
    void remettre() {
        if (GetParam().dossierVide)
            QDir().rmdir(env.dossierLecteur('D'));
        env.monter('D');
    }
    static void nonPret() {
        dialogues::script().boite(QStringLiteral("ERREUR DISQUE"),
                                  QStringLiteral("Disque non prêt: D:"), vbOK, {}, vbExclamation);
    }
    // A choice in a list as the user makes it: the selection changes, its handler runs.
    bool selectionner(QListWidget *l, const QString &texte) {
        QListWidgetItem *e = l->findItems(texte, Qt::MatchExactly).value(0);
        EXPECT_NE(e, nullptr) << texte.toStdString();
        return e && gestionnaire([&] { l->setCurrentItem(e); });
    }
    bool cliquer(QPushButton *b) {
        return gestionnaire([&] { QTest::mouseClick(b, Qt::LeftButton); });
    }
    void fenetreGardee() {
        EXPECT_FALSE(fin::termine());
        EXPECT_TRUE(formes::chargee(QStringLiteral("SAISIE")));
        EXPECT_TRUE(saisie->isVisible());
        EXPECT_TRUE(saisie->L_fichier->isVisible());
    }

    QWidget horsfenetre;
};

TEST_P(UniteRetiree, UnClasseurChoisiDitQuelDisqueEtSeRechoisitAuRetour) {
    retirer();
    nonPret();
    ASSERT_TRUE(selectionner(saisie->L_repertoire, QStringLiteral("classe01")));
    fenetreGardee();
    EXPECT_TRUE(saisie->classeur().isEmpty());

    remettre();
    ASSERT_TRUE(selectionner(saisie->L_repertoire, QStringLiteral("classe01")));
    EXPECT_EQ(elements(saisie->L_fichier), (QStringList{"a", "b"}));
    ASSERT_TRUE(selectionner(saisie->L_fichier, QStringLiteral("b")));
    EXPECT_TRUE(saisie->O_ajout->isChecked());
}

// The binder chosen while the unit was there: the photo list, its preview, the function and
// source buttons and QUITTER, each with the unit gone.
TEST_P(UniteRetiree, LesListesEtLesBoutonsDisentQuelDisque) {
    ASSERT_TRUE(selectionner(saisie->L_repertoire, QStringLiteral("classe01")));
    ASSERT_TRUE(selectionner(saisie->L_fichier, QStringLiteral("b")));
    ASSERT_TRUE(saisie->B_okalbum->isEnabled());
    retirer();
    const std::pair<const char *, std::function<bool()>> actions[] = {
        {"ENREGISTRER", [&] { return cliquer(saisie->B_okalbum); }},
        {"photo", [&] { return selectionner(saisie->L_fichier, QStringLiteral("a")); }},
        {"apercu",
         [&] {
             QListWidgetItem *e = saisie->L_fichier->findItems("b", Qt::MatchExactly).value(0);
             return e && gestionnaire([&] {
                        QTest::mousePress(saisie->L_fichier->viewport(), Qt::LeftButton, {},
                                          saisie->L_fichier->visualItemRect(e).center());
                    });
         }},
        {"CONFIG", [&] { return cliquer(saisie->B_config); }},
        {"RETOUCHES", [&] { return cliquer(saisie->B_retouche); }},
        {"source OK", [&] { return cliquer(saisie->B_oksource); }},
    };
    for (const auto &[nom, action] : actions) {
        SCOPED_TRACE(nom);
        nonPret();
        ASSERT_TRUE(action());
        fenetreGardee();
        EXPECT_FALSE(saisie->B_okalbum->isEnabled());
        EXPECT_FALSE(formes::chargee(QStringLiteral("SCANNER")));
        QTest::mouseRelease(&horsfenetre, Qt::LeftButton);
    }

    remettre();
    EXPECT_EQ(lignes(), 1);
    ASSERT_TRUE(selectionner(saisie->L_fichier, QStringLiteral("a")));
    EXPECT_TRUE(saisie->O_modif->isChecked());
    EXPECT_TRUE(saisie->B_okalbum->isEnabled());
}

// ENREGISTRER with the unit gone: once it is back, the binder and the photo chosen again give
// back what the user had typed for that photo, not the remembered entry, and it is recorded.
TEST_P(UniteRetiree, LaSaisieTapeeRevientApresLErreurDisque) {
    ASSERT_TRUE(selectionner(saisie->L_repertoire, QStringLiteral("classe01")));
    ASSERT_TRUE(selectionner(saisie->L_fichier, QStringLiteral("b")));
    ASSERT_TRUE(saisie->O_ajout->isChecked());
    decrire(QStringLiteral("Quimper"), QStringLiteral("Pardon"), 1971);
    retirer();
    nonPret();
    ASSERT_TRUE(cliquer(saisie->B_okalbum));
    fenetreGardee();
    remettre();
    ASSERT_TRUE(selectionner(saisie->L_repertoire, QStringLiteral("classe02")));
    ASSERT_TRUE(selectionner(saisie->L_repertoire, QStringLiteral("classe01")));
    // Chosen with the mouse: the press and the release each choose it.
    QListWidgetItem *b = saisie->L_fichier->findItems("b", Qt::MatchExactly).value(0);
    ASSERT_NE(b, nullptr);
    const QPoint sur = saisie->L_fichier->visualItemRect(b).center();
    ASSERT_TRUE(gestionnaire([&] {
        QTest::mousePress(saisie->L_fichier->viewport(), Qt::LeftButton, {}, sur);
        QTest::mouseRelease(saisie->L_fichier->viewport(), Qt::LeftButton, {}, sur);
    }));
    EXPECT_EQ(saisie->photo(), QStringLiteral("b"));
    EXPECT_EQ(saisie->L_lieu->text(), QStringLiteral("Quimper"));
    EXPECT_EQ(saisie->L_evenement->text(), QStringLiteral("Pardon"));
    EXPECT_EQ(saisie->A_annee->value(), 1971);
    dialogues::script().boite(QStringLiteral("PERSONNAGES"), {}, vbYes);
    ASSERT_TRUE(cliquer(saisie->B_okalbum));
    EXPECT_EQ(ligne(QStringLiteral("b")).value(QStringLiteral("lieu")), QStringLiteral("Quimper"));
    // Given back once: another photo chosen after it shows its own entry.
    ASSERT_TRUE(selectionner(saisie->L_fichier, QStringLiteral("a")));
    EXPECT_EQ(saisie->L_lieu->text(), QStringLiteral("Brest"));
}

// QUITTER cannot compare the photos with the rows: the user may put the unit back (No) or
// leave without the comparison (Yes), never ending the program.
TEST_P(UniteRetiree, QuitterDemandeSiFermerSansComparer) {
    retirer();
    dialogues::script().boite(QStringLiteral("ERREUR DISQUE"),
                              QStringLiteral("Disque non prêt: D:"), vbNo, {},
                              vbYesNo + vbExclamation);
    ASSERT_TRUE(cliquer(saisie->B_finsaisie));
    fenetreGardee();
    dialogues::script().boite(QStringLiteral("ERREUR DISQUE"),
                              QStringLiteral("Fermer la saisie sans les comparer ?"), vbYes);
    ASSERT_TRUE(cliquer(saisie->B_finsaisie));
    EXPECT_FALSE(fin::termine());
    EXPECT_FALSE(formes::chargee(QStringLiteral("SAISIE")));
}

INSTANTIATE_TEST_SUITE_P(Saisie, UniteRetiree,
                         ::testing::Values(Retrait{"DossierDeplace", false},
                                           Retrait{"DossierVide", true}),
                         [](const auto &info) { return std::string(info.param.nom); });

} // namespace
} // namespace album::test
