#pragma once
// Procedures of the display that an edition puts in place of the viewer's own (an edition
// with a viewer window of its own reads its photos elsewhere, captions its frame otherwise).
// Each one left empty is the viewer's. Set once by the edition's registration; tests of
// another edition put them back with `reinitialiserProcedures`.

#include <functional>

namespace album::viewer {

struct ProceduresVisu {
    std::function<void()> ouvaffich;
};

ProceduresVisu &proceduresvisu();
void reinitialiserProcedures();

} // namespace album::viewer
