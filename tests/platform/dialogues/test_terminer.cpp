// The program end: handlers unwind at once, closing hooks run, the end is observable.
#include "platform/base/erreurs.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"

#include <QCoreApplication>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace album;

namespace {

// A hook registered for one test only.
class Hook {
public:
    // The callable usually captures locals of the test by reference, so a Hook is declared after
    // them and is withdrawn before they die.
    explicit Hook(std::function<void()> f) : id_(fin::surFermeture(std::move(f))) {}
    ~Hook() { fin::retirer(id_); }

private:
    int id_;
};

} // namespace

TEST(Terminer, UnwindsTheHandlerAndIsObservable) {
    int fermetures = 0;
    Hook h([&] { ++fermetures; });
    bool suite = false;
    const bool fini = fin::executer([&] {
        terminer();
        suite = true; // never reached
    });
    // executer returns false when the program end cut the handler short, true when the handler ran
    // through.
    EXPECT_FALSE(fini);
    EXPECT_FALSE(suite);
    EXPECT_TRUE(fin::termine());
    EXPECT_EQ(fin::nombre(), 1);
    EXPECT_EQ(fermetures, 1);
}

TEST(Terminer, HandlerThatRunsToItsEndDoesNotEndTheProgram) {
    EXPECT_TRUE(fin::executer([] {}));
    EXPECT_FALSE(fin::termine());
}

TEST(Terminer, FailureHandlersCatchingErreurLetTheEndThrough) {
    EXPECT_THROW(
        {
            try {
                // FinProgramme must not derive from Erreur: otherwise this catch would swallow the
                // end and a handler would carry on after it.
                terminer();
            } catch (const Erreur &) {
                ADD_FAILURE() << "the end is not a failure kind";
            }
        },
        FinProgramme);
}

TEST(Terminer, HooksRunOnceInOrderEvenWhenOneFailsOrTheEndComesTwice) {
    QStringList ordre;
    Hook a([&] { ordre << "a"; });
    Hook b([&] {
        // Written before the throw, so the list shows that this hook ran; its failure must not
        // keep the third one from running.
        ordre << "b";
        throw Erreur(TypeErreur::DisqueNonPret);
    });
    Hook c([&] { ordre << "c"; });
    fin::executer([] {
        try {
            terminer();
        } catch (const FinProgramme &) {
        }
        terminer(); // a handler that swallowed the first end and ended again
    });
    EXPECT_EQ(ordre, QStringList({"a", "b", "c"}));
    // Both calls are counted as ends, while the hooks ran for the first alone: the list holds
    // three names, not six.
    EXPECT_EQ(fin::nombre(), 2);
}

TEST(Terminer, SlotGuardStopsTheEndAtTheSignalEdge) {
    QPushButton bouton;
    bool suite = false;
    QObject::connect(&bouton, &QPushButton::clicked, fin::garde([&] {
        terminer();
        suite = true;
    }));
    bouton.click(); // would cross Qt's signal machinery without the guard
    // The wrapper swallows the exception, so the flag is what remains to tell that the end was
    // asked for.
    EXPECT_TRUE(fin::termine());
    EXPECT_FALSE(suite);
}

TEST(Terminer, UnhandledFailureShowsTheRunTimeErrorThenEnds) {
    // The title is the program's name.
    const QString nom = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName("brivalon");
    // The expected box and its answer are queued beforehand, since the failure below opens the box
    // while executer is still running.
    dialogues::script().boite("brivalon", "Erreur d'exécution '71'", vbOK, {}, vbCritical);
    const bool fini = fin::executer([] { throw Erreur(TypeErreur::DisqueNonPret, "E:"); });
    EXPECT_FALSE(fini);
    EXPECT_TRUE(fin::termine());
    ASSERT_EQ(dialogues::script().boites().size(), 1u);
    EXPECT_TRUE(dialogues::script().boites()[0].texte.contains(
        descriptionErreur(TypeErreur::DisqueNonPret)));
    // The application name is global to the process, so the saved one is restored for the tests
    // that follow.
    QCoreApplication::setApplicationName(nom);
}
