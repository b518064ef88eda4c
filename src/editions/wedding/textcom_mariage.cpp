#include "editions/wedding/textcom_mariage.h"

#include "platform/base/erreurs.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/paramedition.h"

namespace album::mariage {

void TextcomMariage::relirecfg() {
    QStringList lignes;
    try {
        lignes =
            fichiers::lireLignes(fichiers::joindre(albumcourant.repapp, paramedition().inisaisie));
    } catch (const Erreur &) {
        return;
    }
    if (lignes.size() <= 6)
        return;
    // "OUI" typed by hand must not turn the backup of comments off.
    configprog.sauvegarde = lignes[6].toLower();
    configprog.sauvc = configprog.sauvegarde == QLatin1String("oui");
}

} // namespace album::mariage
