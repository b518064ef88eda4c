#include "support/script.h"

#include "platform/dialogues/dialogues.h"
#include "platform/dialoguecommun/imprimante.h"
#include "platform/base/metriques.h"
#include "platform/son/son.h"
#include "platform/base/systeme.h"
#include "platform/dialogues/terminer.h"
#include "shared/formes.h"

#include <QCoreApplication>

namespace album::test {

namespace {

void remettreAZero() {
    dialogues::script().reinitialiser();
    fin::reinitialiser();
    metriques::reinitialiser();
    systeme::reinitialiser();
    // No test prints on the machine's printers: each sets the PDF printers it needs.
    imprimante::reinitialiser();
    imprimante::fabriqueParc = [] { return imprimante::Parc{}; };
    son::simulerAbsence(false, false);
    formes::toutDecharger();
    formes::reinitialiserFabriques();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class Surveillant : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override { remettreAZero(); }
    // Runs before the result is printed (listeners end in reverse order), so a failure added
    // here is the test's own.
    void OnTestEnd(const ::testing::TestInfo &) override {
        const QStringList problemes = dialogues::script().problemes();
        for (const QString &p : problemes)
            ADD_FAILURE() << "Dialogue: " << p.toStdString();
        remettreAZero();
    }
};

} // namespace

void installer() {
    dialogues::script().activer(true);
    fin::modeTest(true);
    systeme::modeTest(true);
    ::testing::UnitTest::GetInstance()->listeners().Append(new Surveillant);
}

bool gestionnaire(const std::function<void()> &f) {
    return fin::executer(f);
}

} // namespace album::test
