#pragma once
// The VB statement End: the program ends at once, from wherever it is called.
//
// `terminer()` runs the registered closing hooks (databases closed), asks every running event
// loop to exit, and throws FinProgramme so that the handler that called it unwinds at once
// instead of running on. Handlers run from Qt signals are wrapped by `fin::garde` (or run
// through `fin::executer`), which catch FinProgramme at the edge, since an exception must never
// cross Qt's event loop. In tests (`fin::modeTest(true)`) no loop is asked to exit: the test
// catches the exception, or runs its handler through `fin::executer`, and checks `fin::termine()`.

#include <QString>
#include <exception>
#include <functional>

namespace album {

class FinProgramme : public std::exception {
public:
    const char *what() const noexcept override { return "fin du programme"; }
};

[[noreturn]] void terminer();

namespace fin {

// Hooks run by terminer(), in the order registered, once per end. Registration is for the
// life of the process (a library registers its hook once); `retirer` takes one back.
int surFermeture(std::function<void()> hook);
void retirer(int id);

void modeTest(bool actif);

// True once terminer() has been called; `nombre()` counts the calls since the last reset.
bool termine();
int nombre();
// Test reset: the program is running again.
void reinitialiser();

// Runs `f`; a FinProgramme is stopped here. A failure (Erreur) nobody handled is shown as VB
// showed a run-time error, then the program ends. Returns false when the program ended.
bool executer(const std::function<void()> &f);

// A slot for Qt signals running `f` through `executer`.
template <class F> auto garde(F f) {
    return [f = std::move(f)](auto &&...) { executer(f); };
}

} // namespace fin
} // namespace album
