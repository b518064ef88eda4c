#pragma once
// The desktop keyring (libsecret) for the mail password: one secret per server and user.
// Both calls are synchronous and talk to the session bus; callers make sure one is there.

#include <QString>

namespace album::courrier::trousseau {

// The password kept for a user of a server; empty when none is kept or the keyring fails.
QString lire(const QString &serveur, const QString &utilisateur);
// Keeps it in the default collection; a failure is logged only.
void ecrire(const QString &serveur, const QString &utilisateur, const QString &mdp);

} // namespace album::courrier::trousseau
