// libsecret's headers come first: glib names a member `signals`, which Qt's keyword macro
// would turn into an access specifier.
#include <libsecret/secret.h>

#include "platform/courrier/courrier_trousseau.h"

#include "platform/base/chargement.h"

#include <QLoggingCategory>

#include <optional>

namespace album::courrier::trousseau {

namespace {

// One category for both calls, so a keyring failure shows up as an information line in the mail
// log and goes no further.
Q_LOGGING_CATEGORY(lc, "album.platform.courrier")

const SecretSchema *schema() {
    // The two attributes identify a secret, so lire and ecrire must pass exactly these names; the
    // entry with a null name ends the list. The struct is static because its address outlives the
    // call.
    static const SecretSchema s = {"org.albumkit.Courrier",
                                   SECRET_SCHEMA_NONE,
                                   {{"serveur", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                    {"utilisateur", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                    {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                   0,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr};
    return &s;
}

// libsecret (and glib's error release, reached through it) loaded on the first keyring use
// rather than at every program's start; missing, the keyring is not there, as without a
// session bus.
struct Secret {
    // Each pointer takes its type from libsecret's own declaration, so the signature follows the
    // header although the address is only found at run time.
    decltype(&::secret_password_lookup_sync) lookup;
    decltype(&::secret_password_store_sync) store;
    decltype(&::secret_password_free) libere;
    decltype(&::g_error_free) erreurLibere;
};

// Looked up once per process: the static keeps a failure as well as a success, so a missing
// library is logged once and not tried again. Callers must test for null.
const Secret *secret() {
    static const std::optional<Secret> s = []() -> std::optional<Secret> {
        chargement::Bibliotheque b("libsecret-1.so.0");
        Secret t{};
        // All four or nothing: `&&` stops at the first missing symbol, so no caller gets a half
        // filled table.
        if (b.resoudre(t.lookup, "secret_password_lookup_sync") &&
            b.resoudre(t.store, "secret_password_store_sync") &&
            b.resoudre(t.libere, "secret_password_free") &&
            b.resoudre(t.erreurLibere, "g_error_free"))
            return t;
        qCInfo(lc) << "trousseau indisponible:" << b.erreur();
        return std::nullopt;
    }();
    return s ? &*s : nullptr;
}

} // namespace

// A missing library, a keyring error and a password that was never kept all give an empty string;
// only the log tells the first two from the third.
QString lire(const QString &serveur, const QString &utilisateur) {
    const Secret *f = secret();
    if (!f)
        return {};
    GError *erreur = nullptr;
    // Named variables, because the lookup receives bare pointers into these arrays.
    const QByteArray s = serveur.toUtf8(), u = utilisateur.toUtf8();
    gchar *mdp = f->lookup(schema(), nullptr, &erreur, "serveur", s.constData(), "utilisateur",
                           u.constData(), nullptr);
    if (erreur) {
        qCInfo(lc) << "trousseau indisponible:" << erreur->message;
        f->erreurLibere(erreur);
    }
    QString resultat;
    // Null without an error means that no secret matches. The text is copied first, then handed
    // back to libsecret's own release function.
    if (mdp) {
        resultat = QString::fromUtf8(mdp);
        f->libere(mdp);
    }
    return resultat;
}

void ecrire(const QString &serveur, const QString &utilisateur, const QString &mdp) {
    const Secret *f = secret();
    if (!f)
        return;
    GError *erreur = nullptr;
    const QByteArray s = serveur.toUtf8(), u = utilisateur.toUtf8();
    const QByteArray libelle =
        QStringLiteral("Courrier de l'album (%1@%2)").arg(utilisateur, serveur).toUtf8();
    // A secret with the same server and user is replaced, not doubled. The temporary made from
    // `mdp` lives until the end of this statement, long enough for the call.
    f->store(schema(), SECRET_COLLECTION_DEFAULT, libelle.constData(), mdp.toUtf8().constData(),
             nullptr, &erreur, "serveur", s.constData(), "utilisateur", u.constData(), nullptr);
    if (erreur) {
        qCInfo(lc) << "mot de passe non conservé dans le trousseau:" << erreur->message;
        f->erreurLibere(erreur);
    }
}

} // namespace album::courrier::trousseau
