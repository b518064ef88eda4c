/*
 * Deletes files and folders through the platform calls, sorting failures by error type: "not
 * found" counts as already done, the rest goes up to the caller.
 */
#include "entry/suppression.h"

#include "platform/base/erreurs.h"
#include "platform/fichiers/fichiers.h"

#include <QLoggingCategory>

namespace album::entry {

namespace {
Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)
}

void effacerfichier(const QString &chemin, bool normal) {
    // Step 0 clears the attributes, step 1 deletes; without `normal` the loop starts at 1. The
    // `try` sits inside the loop so that "not found" at step 0 still leads on to step 1.
    for (int etape = normal ? 0 : 1; etape < 2; ++etape) {
        try {
            if (etape == 0)
                fichiers::SetAttr(chemin, fichiers::vbNormal);
            else
                fichiers::Kill(chemin);
        } catch (const Erreur &e) {
            if (e.type() != TypeErreur::FichierIntrouvable)
                throw;
        }
    }
}

void supaudio(const QString &racine) {
    try {
        const QString wav = racine + QStringLiteral(".wav");
        fichiers::SetAttr(wav, fichiers::vbNormal);
        fichiers::Kill(wav);
    } catch (const Erreur &e) {
        qCInfo(lc) << "WAV not deleted, MP3 tried" << racine << e.description();
        effacerfichier(racine + QStringLiteral(".mp3"));
    }
}

void retirerdossier(const QString &dossier) {
    try {
        fichiers::RmDir(dossier);
    } catch (const Erreur &e) {
        if (e.type() != TypeErreur::FichierIntrouvable)
            throw;
    }
}

} // namespace album::entry
