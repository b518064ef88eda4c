/*
 * Keeps one shared set of procedures, created empty and emptied again on reset.
 */
#include "viewer/procedures.h"

namespace album::viewer {

ProceduresVisu &proceduresvisu() {
    static ProceduresVisu p;
    return p;
}

void reinitialiserProcedures() {
    proceduresvisu() = ProceduresVisu{};
}

} // namespace album::viewer
