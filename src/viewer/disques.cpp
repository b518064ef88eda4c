/*
 * Disc versions are converted to whole hundredths, so comparisons are exact and dividing by 100
 * gives the disc number. remplirDisques builds a table indexed by that number, with 0 for a disc
 * that holds no photos. The lookups rely on that 0 and keep their index within 1 to DisquesMax.
 */
#include "viewer/disques.h"

#include <QVariant>

#include <cmath>

namespace album::viewer {

qint32 centiemesVersion(double valeur) {
    // 1.15 * 100.0 comes out just under 115 in a double, so truncating instead of rounding would
    // give 114.
    return static_cast<qint32>(std::llround(valeur * 100.0));
}

QString texteVersion(qint32 centiemes) {
    return QStringLiteral("%1.%2")
        .arg(centiemes / 100)
        .arg(centiemes % 100, 2, 10, QLatin1Char('0'));
}

QString nomPlaceholder(qint32 centiemes) {
    return QStringLiteral("CD%1%2")
        .arg(centiemes / 100)
        .arg(centiemes % 100, 2, 10, QLatin1Char('0'));
}

QString textePlaceholder(qint32 centiemes) {
    return QStringLiteral("Disque\r") + texteVersion(centiemes);
}

TableDisques remplirDisques(const QVariantList &cdromids) {
    TableDisques d{};
    for (const QVariant &v : cdromids) {
        if (v.isNull())
            continue;
        const qint32 c = centiemesVersion(v.toDouble());
        const qint32 k = c / 100;
        if (c < 0 || k < 1 || k > DisquesMax)
            continue;
        // 107 and 110 both fall in slot 1, which keeps 110 whatever the order of the values.
        d[k] = std::max(d[k], c);
    }
    return d;
}

int dernierDisque(const TableDisques &d) {
    for (int k = DisquesMax; k >= 1; --k)
        if (d[k] != 0)
            return k;
    return 0;
}

std::optional<qint32> disqueConseille(const TableDisques &d, qint32 versionEnUsage) {
    const qint32 k = versionEnUsage / 100;
    // The d[k] / 100 != k test also turns away an empty slot, since 0 / 100 is below k.
    if (k < 1 || k > DisquesMax || d[k] / 100 != k || versionEnUsage >= d[k])
        return std::nullopt;
    return d[k];
}

bool surCeDisque(qint32 intcdromid, qint32 cdromid, qint32 versionEnUsage) {
    return intcdromid == versionEnUsage / 100 && cdromid <= versionEnUsage;
}

qint32 versionDisque(const TableDisques &d, qint32 cdromid) {
    const qint32 k = cdromid / 100;
    return k >= 1 && k <= DisquesMax && d[k] != 0 ? d[k] : cdromid;
}

QString texteAutreDisque(qint32 version) {
    return QStringLiteral("Pour sélectionner cette photo:\r  -Quitter l'application.\r"
                          "  -Insérer le CD/DVD ") +
           texteVersion(version) +
           QStringLiteral(".\r  -Relancer l'application.\r  -Cliquer sur recherche,sélectionner.");
}

bool rafraichirCopie(const MarqueDisque &copie, const MarqueDisque &disque, bool comparerDates) {
    if (copie.nomalbum == disque.nomalbum && copie.titre != disque.titre)
        return true;
    if (copie.version <= disque.version)
        return true;
    // Reached only when the copy's version is the higher one.
    return comparerDates && disque.date > copie.date;
}

} // namespace album::viewer
