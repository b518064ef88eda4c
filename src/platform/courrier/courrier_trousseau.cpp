// libsecret's headers come first: glib names a member `signals`, which Qt's keyword macro
// would turn into an access specifier.
#include <libsecret/secret.h>

#include "platform/courrier/courrier_trousseau.h"

#include <QLoggingCategory>

namespace album::courrier::trousseau {

namespace {

Q_LOGGING_CATEGORY(lc, "album.platform.courrier")

const SecretSchema *schema() {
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

} // namespace

QString lire(const QString &serveur, const QString &utilisateur) {
    GError *erreur = nullptr;
    const QByteArray s = serveur.toUtf8(), u = utilisateur.toUtf8();
    gchar *mdp = secret_password_lookup_sync(schema(), nullptr, &erreur, "serveur", s.constData(),
                                             "utilisateur", u.constData(), nullptr);
    if (erreur) {
        qCInfo(lc) << "trousseau indisponible:" << erreur->message;
        g_error_free(erreur);
    }
    QString resultat;
    if (mdp) {
        resultat = QString::fromUtf8(mdp);
        secret_password_free(mdp);
    }
    return resultat;
}

void ecrire(const QString &serveur, const QString &utilisateur, const QString &mdp) {
    GError *erreur = nullptr;
    const QByteArray s = serveur.toUtf8(), u = utilisateur.toUtf8();
    const QByteArray libelle =
        QStringLiteral("Courrier de l'album (%1@%2)").arg(utilisateur, serveur).toUtf8();
    secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, libelle.constData(),
                               mdp.toUtf8().constData(), nullptr, &erreur, "serveur", s.constData(),
                               "utilisateur", u.constData(), nullptr);
    if (erreur) {
        qCInfo(lc) << "mot de passe non conservé dans le trousseau:" << erreur->message;
        g_error_free(erreur);
    }
}

} // namespace album::courrier::trousseau
