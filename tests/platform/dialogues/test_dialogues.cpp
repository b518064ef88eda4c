// Message boxes, input boxes, beeps and the pointer, through the test script.
#include "platform/dialogues/dialogues.h"

#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace album;
using dialogues::Affichage;
using dialogues::DialogueImprevu;
using dialogues::script;

namespace {

// Forgets a problem the test provoked on purpose, so that the end-of-test check passes.
void oublierProblemes() {
    script().reinitialiser();
}

} // namespace

TEST(Dialogues, AnswersScriptedYesNoBoxesInOrderAndRecordsThem) {
    script()
        .boite("AUCUN ALBUM SUR DISQUE DUR", "Quitter l'application ?", vbNo)
        .boite("SUPPRESSION", "", vbYes);
    // A beep needs no scripted expectation, yet it is recorded and becomes journal entry 0, ahead
    // of the two boxes.
    Beep();
    // The scripted text is only a part of this message, so an expectation matches when the message
    // contains it.
    const int premier = MsgBox("Aucun Album Photos\r                   Quitter l'application ?",
                               vbYesNo + vbExclamation, "AUCUN ALBUM SUR DISQUE DUR");
    const int second = MsgBox("Supprimer ?", vbYesNo + vbQuestion, "SUPPRESSION");

    EXPECT_EQ(premier, vbNo);
    EXPECT_EQ(second, vbYes);
    ASSERT_EQ(script().journal().size(), 3u);
    EXPECT_EQ(script().journal()[0].genre, Affichage::Genre::Bip);
    const Affichage &boite = script().journal()[1];
    EXPECT_EQ(boite.titre, "AUCUN ALBUM SUR DISQUE DUR");
    EXPECT_EQ(boite.style, vbYesNo + vbExclamation);
    // The journal keeps the message as the caller passed it, carriage return included; turning it
    // into lines belongs to the display side.
    EXPECT_TRUE(boite.texte.contains('\r'));
    EXPECT_EQ(script().bips(), 1);
    // The beep has no place in the titles: three journal entries, but two titles.
    EXPECT_EQ(script().titres(), QStringList({"AUCUN ALBUM SUR DISQUE DUR", "SUPPRESSION"}));
    EXPECT_TRUE(script().problemes().isEmpty());
}

TEST(Dialogues, HookRunsBeforeTheAnswerSoARetryLoopSeesItsEffect) {
    bool enPlace = false;
    // The first answer changes nothing, so the loop asks again. The second runs its hook, which
    // sets enPlace before MsgBox returns, and the loop ends after two attempts.
    script()
        .boite("ERREUR DISQUE", "Stockage non en place", vbOK)
        .boite("ERREUR DISQUE", "Stockage non en place", vbOK, [&] { enPlace = true; });
    int tentatives = 0;
    // The limit of 3 keeps the loop finite should the hook have no effect.
    while (!enPlace && tentatives < 3) {
        ++tentatives;
        Beep();
        MsgBox("Stockage non en place", vbExclamation, "ERREUR DISQUE");
    }
    EXPECT_TRUE(enPlace);
    EXPECT_EQ(tentatives, 2);
    EXPECT_EQ(script().bips(), 2);
}

// One way for the script and the program to disagree. Each case prepares its own script, then the
// same message and title are shown, so what was scripted makes the difference.
struct CasImprevu {
    const char *nom;
    std::function<void()> preparer; // what the test scripted
    int style;
};
// ctest lists a case by its name, not by its bytes.
void PrintTo(const CasImprevu &c, std::ostream *os) {
    *os << c.nom;
}

class DialoguesImprevus : public ::testing::TestWithParam<CasImprevu> {};

TEST_P(DialoguesImprevus, ThrowAndAreKeptAsProblems) {
    GetParam().preparer();
    // The refusal is both thrown and recorded: catching the exception, as done here, does not
    // remove the problem from the script.
    EXPECT_THROW(MsgBox("Ce CD/DVD n'est pas un album photo", GetParam().style, "ERREUR DISQUE"),
                 DialogueImprevu);
    EXPECT_FALSE(script().problemes().isEmpty());
    oublierProblemes();
}

// In answer_not_a_button the title matches, but vbExclamation alone gives a box with just OK, so
// vbYes cannot be its answer. The nom of each case becomes part of the test's name, where
// googletest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Dialogues, DialoguesImprevus,
    ::testing::Values(
        CasImprevu{"nothing_scripted", [] {}, vbExclamation},
        CasImprevu{"other_title", [] { script().boite("CONFIGURATION ECRAN", "", vbOK); },
                   vbExclamation},
        CasImprevu{"other_text", [] { script().boite("ERREUR DISQUE", "Stockage", vbOK); },
                   vbExclamation},
        CasImprevu{"answer_not_a_button", [] { script().boite("ERREUR DISQUE", "", vbYes); },
                   vbExclamation},
        CasImprevu{"other_style", [] { script().boite("ERREUR DISQUE", "", vbOK, {}, vbCritical); },
                   vbExclamation},
        CasImprevu{"input_box_expected", [] { script().saisie("ERREUR DISQUE", "x"); },
                   vbExclamation}),
    [](const auto &info) { return std::string(info.param.nom); });

TEST(Dialogues, ExpectationNeverMetIsAProblem) {
    script().boite("INFO", "", vbOK);
    // An expectation still waiting counts as a problem that quotes its title, so a box the program
    // never shows is noticed too.
    EXPECT_EQ(script().attentesRestantes(), 1);
    ASSERT_EQ(script().problemes().size(), 1);
    EXPECT_TRUE(script().problemes()[0].contains("INFO"));
    oublierProblemes();
}

TEST(Dialogues, InputBoxTakesTheScriptedTextAndEmptyMeansCancelled) {
    script().saisie("NOUVEAU CLASSEUR", "VACANCES").saisie("NOUVEAU CLASSEUR", "");
    // The scripted text wins over the default "CLASSEUR" offered by the box. Two expectations with
    // the same title are used in the order they were scripted.
    EXPECT_EQ(InputBox("Nom du classeur", "NOUVEAU CLASSEUR", "CLASSEUR"), "VACANCES");
    EXPECT_EQ(InputBox("Nom du classeur", "NOUVEAU CLASSEUR"), "");
    ASSERT_EQ(script().journal().size(), 2u);
    EXPECT_EQ(script().journal()[0].genre, Affichage::Genre::Saisie);
    EXPECT_EQ(script().journal()[0].reponse, "VACANCES");
}

TEST(Dialogues, BoxesAndInputBoxesAreCountedBeepsAreNot) {
    script().boite("SUPPRESSION", "", vbYes).saisie("NOM", "x");
    // The counter is compared with its earlier value, so boxes counted before this point do not
    // matter.
    const int avant = dialogues::nombreBoites();
    Beep();
    EXPECT_EQ(dialogues::nombreBoites(), avant);
    MsgBox("Supprimer ?", vbYesNo + vbQuestion, "SUPPRESSION");
    InputBox("Nom ?", "NOM");
    EXPECT_EQ(dialogues::nombreBoites(), avant + 2);
}

TEST(Dialogues, PointerIsAStateNotAStack) {
    pointeurSablier();
    pointeurSablier();
    EXPECT_TRUE(pointeurEstSablier());
    // One return to normal undoes two requests for the hourglass. Callers must not count on
    // nesting: an inner return to normal also ends the outer wait.
    pointeurNormal();
    EXPECT_FALSE(pointeurEstSablier());
}

TEST(Dialogues, CarriageReturnsAreShownAsLines) {
    // A lone \r, a \r\n pair and a lone \n each become one line break; the pair must not give two.
    EXPECT_EQ(dialogues::lignes("a\rb\r\nc\nd"), "a\nb\nc\nd");
}

struct CasBoite {
    const char *nom;
    int style;
    // Written in alphabetical order, because the test sorts the texts of the box before comparing.
    QStringList boutons;
    QMessageBox::Icon icone;
};
// ctest lists a case by its name, not by its bytes.
void PrintTo(const CasBoite &c, std::ostream *os) {
    *os << c.nom;
}

class DialoguesQt : public ::testing::TestWithParam<CasBoite> {};

// The four sets of the system, as the program shows them (built, never executed).
TEST_P(DialoguesQt, BoxCarriesButtonsIconAndAccessibleTexts) {
    const auto boite = dialogues::construire(" L'écran doit être configuré en 96 ppp:\r   -Avancé.",
                                             GetParam().style, "CONFIGURATION ECRAN");
    QStringList boutons;
    for (QAbstractButton *b : boite->buttons())
        boutons << b->text();
    boutons.sort();
    EXPECT_EQ(boutons, GetParam().boutons);
    EXPECT_EQ(boite->icon(), GetParam().icone);
    EXPECT_EQ(boite->windowTitle(), "CONFIGURATION ECRAN");
    EXPECT_EQ(boite->accessibleName(), "CONFIGURATION ECRAN");
    // The \r has become \n, while the leading space and the indent of the second line are kept.
    EXPECT_EQ(boite->accessibleDescription(),
              " L'écran doit être configuré en 96 ppp:\n   -Avancé.");
    EXPECT_EQ(boite->text(), boite->accessibleDescription());
}

// The style is a sum of a button set and an icon. Without vbYesNo the box has OK only, and without
// an icon value, as in plain_ok, it shows none.
INSTANTIATE_TEST_SUITE_P(
    Dialogues, DialoguesQt,
    ::testing::Values(
        CasBoite{"error_ok", vbCritical, {"OK"}, QMessageBox::Critical},
        CasBoite{"exclamation_ok", vbExclamation, {"OK"}, QMessageBox::Warning},
        CasBoite{"stop_yes_no", vbYesNo + vbCritical, {"Non", "Oui"}, QMessageBox::Critical},
        CasBoite{"question_yes_no", vbYesNo + vbQuestion, {"Non", "Oui"}, QMessageBox::Question},
        CasBoite{"plain_ok", vbOKOnly, {"OK"}, QMessageBox::NoIcon}),
    [](const auto &info) { return std::string(info.param.nom); });

TEST(Dialogues, ClickedButtonMapsToVbAnswerAndClosingAYesNoBoxIsNo) {
    const auto boite = dialogues::construire("?", vbYesNo + vbQuestion, "Q");
    // With no button clicked yet, a Yes/No box must still give one of its own two answers, and
    // that is No.
    EXPECT_EQ(dialogues::reponse(*boite, vbYesNo), vbNo); // closed without a click
    // The button is found by its French text and clicked on the box itself, which is never run;
    // reponse then reads the click.
    for (QAbstractButton *b : boite->buttons())
        if (b->text() == "Oui")
            b->click();
    EXPECT_EQ(dialogues::reponse(*boite, vbYesNo), vbYes);
}

TEST(Dialogues, ChoiceBoxPicksEntriesByTextAndEmptyAnswerCancels) {
    script().choix("CHOIX", {"Gris", "300 ppp"}).choix("CHOIX", {});
    const std::vector<QStringList> listes = {{"Couleur", "Gris"}, {"150 ppp", "300 ppp"}};
    // Each scripted text answers the list at the same position, and the result holds indexes:
    // "Gris" is entry 1 of the first list, "300 ppp" entry 1 of the second.
    EXPECT_EQ(script().repondreChoix("CHOIX", listes), std::vector<int>({1, 1}));
    // The second expectation picks no entries, which stands for a cancelled box: the result is an
    // empty vector, not one index per list.
    EXPECT_TRUE(script().repondreChoix("CHOIX", listes).empty());
    ASSERT_EQ(script().journal().size(), 2u);
    const Affichage &premier = script().journal()[0];
    EXPECT_EQ(premier.genre, Affichage::Genre::Choix);
    // In the journal \r separates the entries of one list and \n separates the lists.
    EXPECT_EQ(premier.texte, "Couleur\rGris\n150 ppp\r300 ppp");
    EXPECT_EQ(premier.reponse, "Gris\r300 ppp");
    EXPECT_EQ(script().journal()[1].reponse, "");
}

TEST(Dialogues, ChoiceOfAnEntryNotOfferedOrAChoiceNotScriptedIsAProblem) {
    script().choix("CHOIX", {"Sépia"});
    EXPECT_THROW(script().repondreChoix("CHOIX", {{"Couleur", "Gris"}}), DialogueImprevu);
    EXPECT_THROW(script().repondreChoix("AUTRE", {{"Couleur"}}), DialogueImprevu);
    // One problem for each refused call. The "Sépia" expectation is used up by its failure,
    // otherwise it would add a third as still waiting.
    EXPECT_EQ(script().problemes().size(), 2);
    oublierProblemes();
}

TEST(Dialogues, ProgressBoxRecordsItsValuesAndPressesCancelOnceAtItsPoint) {
    // The first box presses Cancel when progress reaches 50; the second is scripted without a
    // cancel point.
    script().progression("TRAVAIL", 50).progression("TRAVAIL");
    script().ouvrirProgression("TRAVAIL");
    std::vector<bool> annule;
    for (int p : {0, 20, 50, 70})
        annule.push_back(script().avancerProgression(p));
    script().fermerProgression();
    // Cancel is reported once: 0 and 20 come before its point, 50 triggers it, and 70 gives false
    // again. A caller must therefore act on the true when it gets it.
    EXPECT_EQ(annule, std::vector<bool>({false, false, true, false}));
    script().ouvrirProgression("TRAVAIL");
    EXPECT_FALSE(script().avancerProgression(-1));
    EXPECT_FALSE(script().avancerProgression(100));
    script().fermerProgression();
    // One entry per progress box, however many values it received; the values are gathered in its
    // texte.
    ASSERT_EQ(script().journal().size(), 2u);
    EXPECT_EQ(script().journal()[0].texte, "0 20 50 70");
    EXPECT_EQ(script().journal()[0].reponse, "ANNULER");
    // The -1 is recorded as received, neither dropped nor raised to 0.
    EXPECT_EQ(script().journal()[1].texte, "-1 100");
    EXPECT_EQ(script().journal()[1].reponse, "");
    EXPECT_TRUE(script().problemes().isEmpty());
}
