/*
 * Reads the backup setting again from the edition's settings file and updates both of its forms in
 * `configprog`, the text and the flag.
 */
#include "editions/wedding/textcom_mariage.h"

#include "platform/base/erreurs.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/paramedition.h"

#include <QLoggingCategory>

namespace album::mariage {

namespace {
Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)
}

void TextcomMariage::relirecfg() {
    QStringList lignes;
    try {
        lignes =
            fichiers::lireLignes(fichiers::joindre(albumcourant.repapp, paramedition().inisaisie));
    } catch (const Erreur &e) {
        qCInfo(lc) << "entry settings not read again" << paramedition().inisaisie
                   << e.description();
        return;
    }
    if (lignes.size() <= 6)
        return;
    // "OUI" typed by hand must not turn the backup of comments off.
    configprog.sauvegarde = lignes[6].toLower();
    // Only the exact word "oui" sets the flag; other text, even with a stray space, clears it.
    configprog.sauvc = configprog.sauvegarde == QLatin1String("oui");
}

} // namespace album::mariage
