/*
 * Reduces the marker line to its length and checksum, then folds both into the number checked
 * against the database.
 */
#include "shared/authenticite.h"
#include "platform/base/texte1252.h"

namespace album::authenticite {

QString ligne() {
    return QStringLiteral("Album réalisé avec le kit d'albums Brivalon");
}

int longueur(const QString &ligne) {
    return int(ligne.size());
}

int somme(const QString &ligne) {
    const QByteArray octets = texte1252::versOctets(ligne);
    qint64 s = 0;
    // Bytes count unsigned, so é adds 233, not -23; "AB" gives 65 + 2 x 66 = 197.
    for (qsizetype i = 0; i < octets.size(); ++i)
        s = (s + (i + 1) * static_cast<unsigned char>(octets[i])) % (qint64(1) << 31);
    return int(s);
}

int valeur(int longsign, int sommesign) {
    // Widened first: sommesign x 100 can exceed an int.
    return int((qint64(sommesign) * 100 + longsign) % 2147483647);
}

int valeurAttendue() {
    return valeur(longueur(ligne()), somme(ligne()));
}

bool verifier(const QVariant &width, int longsign, int sommesign) {
    bool ok = false;
    // Text that is not a number clears ok, so the check fails.
    const qlonglong w = width.toLongLong(&ok);
    return ok && w == valeur(longsign, sommesign);
}

} // namespace album::authenticite
