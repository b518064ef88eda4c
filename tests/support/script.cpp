/*
 * Isolates the tests from one another: layers register their resets before main, and a listener
 * runs them on both sides of each test, turning the problems the dialogue script reports into
 * failures of that test.
 */
#include "support/script.h"

#include "platform/base/metriques.h"
#include "platform/base/systeme.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"

#include <QCoreApplication>

#include <map>

namespace album::test {

namespace {

// A local static, because other files register from their own static initialisers, possibly before
// this file's globals exist. Equal ranks keep their order of insertion.
std::multimap<int, std::function<void()>> &remises() {
    static std::multimap<int, std::function<void()>> r;
    return r;
}

void remettreAZero() {
    dialogues::script().reinitialiser();
    fin::reinitialiser();
    metriques::reinitialiser();
    systeme::reinitialiser();
    for (const auto &[rang, remise] : remises())
        remise();
    // Runs last, so that objects given to deleteLater during the resets are gone before the next
    // test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class Surveillant : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override { remettreAZero(); }
    // Runs before the result is printed (listeners end in reverse order), so a failure added
    // here is the test's own.
    void OnTestEnd(const ::testing::TestInfo &) override {
        // Read before the reset, which clears the script.
        const QStringList problemes = dialogues::script().problemes();
        for (const QString &p : problemes)
            ADD_FAILURE() << "Dialogue: " << p.toStdString();
        remettreAZero();
    }
};

} // namespace

// Google Test takes ownership of the listener.
void installer() {
    dialogues::script().activer(true);
    fin::modeTest(true);
    systeme::modeTest(true);
    ::testing::UnitTest::GetInstance()->listeners().Append(new Surveillant);
}

bool ajouterRemise(int rang, std::function<void()> remise) {
    remises().emplace(rang, std::move(remise));
    return true;
}

bool gestionnaire(const std::function<void()> &f) {
    return fin::executer(f);
}

} // namespace album::test
