/*
 * Loads libcurl at its first use and resolves the functions the mail layer calls into one table.
 * The outcome, table or failure text, is kept in a function's static variable: curl() and
 * detailCurl() both read it, and whichever is called first does the loading. A failure is kept
 * too, so a later call does not try again.
 */
#include "platform/courrier/courrier_bibliotheques.h"

#include "platform/base/chargement.h"

#include <QLoggingCategory>

#include <optional>

namespace album::courrier::interne {

namespace {

Q_LOGGING_CATEGORY(lc, "album.platform.courrier")

constexpr const char *SonameCurl = "libcurl.so.4";

struct ChargementCurl {
    std::optional<Curl> table;
    QString absence;
};

const ChargementCurl &chargementCurl() {
    static const ChargementCurl c = [] {
        chargement::Bibliotheque b(SonameCurl);
        Curl t{};
        // The chain stops at the first function not found, so a table with a null entry is never
        // handed out.
        const bool ok = b.resoudre(t.global_init, "curl_global_init") &&
                        b.resoudre(t.easy_init, "curl_easy_init") &&
                        b.resoudre(t.easy_setopt, "curl_easy_setopt") &&
                        b.resoudre(t.easy_perform, "curl_easy_perform") &&
                        b.resoudre(t.easy_getinfo, "curl_easy_getinfo") &&
                        b.resoudre(t.easy_cleanup, "curl_easy_cleanup") &&
                        b.resoudre(t.easy_send, "curl_easy_send") &&
                        b.resoudre(t.easy_recv, "curl_easy_recv") &&
                        b.resoudre(t.slist_append, "curl_slist_append") &&
                        b.resoudre(t.slist_free_all, "curl_slist_free_all");
        if (!ok)
            qCWarning(lc) << "courrier:" << b.erreur();
        // Exactly one half is filled: the table with no text, or the text with no table.
        return ok ? ChargementCurl{t, {}} : ChargementCurl{std::nullopt, b.erreur()};
    }();
    return c;
}

} // namespace

const Curl *curl() {
    const ChargementCurl &c = chargementCurl();
    return c.table ? &*c.table : nullptr;
}

QString detailCurl() {
    const QString &absence = chargementCurl().absence;
    return absence.isEmpty() ? QStringLiteral("libcurl") : absence;
}

} // namespace album::courrier::interne
