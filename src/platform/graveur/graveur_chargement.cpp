// libisofs and libburn opened on first use (graveur_isofs.h, graveur_burn.h). Each table is
// filled once per soname and kept for the rest of the run: the Debian one, or the missing one
// a test names to see the layer on a machine without the package.
#include "platform/graveur/graveur.h"
#include "platform/graveur/graveur_burn.h"
#include "platform/graveur/graveur_isofs.h"

#include "platform/base/chargement.h"

#include <QLoggingCategory>

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace album::graveur::interne {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

template <class Table> struct Chargee {
    std::optional<Table> table;
    QString absence;
};

// The table of `soname`, filled by `resoudre` the first time that soname is asked for.
template <class Table, class Resoudre>
const Chargee<Table> &chargee(const char *soname, Resoudre resoudre) {
    static std::mutex verrou;
    static std::map<std::string, Chargee<Table>> chargees;
    const std::lock_guard garde(verrou);
    auto [it, nouvelle] = chargees.try_emplace(soname);
    if (nouvelle) {
        chargement::Bibliotheque b(soname);
        Table t{};
        if (resoudre(b, t)) {
            it->second.table = t;
        } else {
            it->second.absence = b.erreur();
            qCWarning(lc) << "graveur:" << it->second.absence;
        }
    }
    return it->second;
}

const Chargee<Isofs> &chargeeIsofs() {
    return chargee<Isofs>(Graveur::bibliothequeIsofs, [](chargement::Bibliotheque &b, Isofs &t) {
        bool ok = true;
#define ALBUM_RESOUDRE(nom) ok = ok && b.resoudre(t.nom, #nom);
        ALBUM_FONCTIONS_ISOFS(ALBUM_RESOUDRE)
#undef ALBUM_RESOUDRE
        return ok;
    });
}

const Chargee<Burn> &chargeeBurn() {
    return chargee<Burn>(Graveur::bibliothequeBurn, [](chargement::Bibliotheque &b, Burn &t) {
        bool ok = true;
#define ALBUM_RESOUDRE(nom) ok = ok && b.resoudre(t.nom, #nom);
        ALBUM_FONCTIONS_BURN(ALBUM_RESOUDRE)
#undef ALBUM_RESOUDRE
        return ok;
    });
}

} // namespace

const Isofs *isofs() {
    const auto &c = chargeeIsofs();
    return c.table ? &*c.table : nullptr;
}

QString absenceIsofs() {
    return chargeeIsofs().absence;
}

const Burn *libburn() {
    const auto &c = chargeeBurn();
    return c.table ? &*c.table : nullptr;
}

QString absenceBurn() {
    return chargeeBurn().absence;
}

} // namespace album::graveur::interne
