/*
 * Keeps the set of busy session addresses, so that overlapping sessions hold the refusal up until
 * the last one has ended.
 */
#include "shared/gravureencours.h"

#include "platform/dialogues/dialogues.h"

#include <set>

namespace album::gravureencours {

namespace {
std::set<const void *> &sessions() {
    static std::set<const void *> s;
    return s;
}
} // namespace

void debut(const void *session) {
    sessions().insert(session);
}

// Ending a session that is not in the set changes nothing.
void fin(const void *session) {
    sessions().erase(session);
}

bool actif() {
    return !sessions().empty();
}

bool refuser() {
    if (!actif())
        return false;
    MsgBox(QStringLiteral("Une gravure est en cours.\rAttendre la fin de la gravure."),
           vbExclamation, QStringLiteral("GRAVURE EN COURS"));
    return true;
}

} // namespace album::gravureencours
