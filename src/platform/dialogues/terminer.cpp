#include "platform/dialogues/terminer.h"

#include "platform/base/erreurs.h"
#include "platform/dialogues/dialogues.h"

#include <QCoreApplication>
#include <map>

namespace album {

namespace {

struct Etat {
    std::map<int, std::function<void()>> hooks;
    int prochainId = 1;
    bool test = false;
    int fins = 0;
};

Etat &etat() {
    static Etat e;
    return e;
}

// The hooks run once per end, even when terminer() is called again from one of them or
// from a handler that caught the first FinProgramme.
void fermer() {
    Etat &e = etat();
    if (e.fins > 1)
        return;
    const auto hooks = e.hooks; // a hook may register or remove hooks
    for (const auto &[id, hook] : hooks) {
        try {
            hook();
        } catch (...) {
            // Ending must finish: a hook that fails does not keep the others from running.
        }
    }
}

} // namespace

void terminer() {
    Etat &e = etat();
    ++e.fins;
    fermer();
    if (!e.test)
        QCoreApplication::exit(0);
    throw FinProgramme();
}

namespace fin {

int surFermeture(std::function<void()> hook) {
    Etat &e = etat();
    const int id = e.prochainId++;
    e.hooks.emplace(id, std::move(hook));
    return id;
}

void retirer(int id) {
    etat().hooks.erase(id);
}

void modeTest(bool actif) {
    etat().test = actif;
}

bool termine() {
    return etat().fins > 0;
}

int nombre() {
    return etat().fins;
}

void reinitialiser() {
    etat().fins = 0;
}

bool executer(const std::function<void()> &f) {
    try {
        f();
        return true;
    } catch (const FinProgramme &) {
        return false;
    } catch (const Erreur &err) {
        // An error no handler took: the run-time error box, then the end.
        try {
            MsgBox(QStringLiteral("Erreur d'exécution '%1':\r\r%2")
                       .arg(err.numero())
                       .arg(err.description()),
                   vbCritical, QCoreApplication::applicationName());
            terminer();
        } catch (const FinProgramme &) {
        }
        return false;
    }
}

} // namespace fin
} // namespace album
