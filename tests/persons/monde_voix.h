#pragma once
// The register's world with the test's sound devices (null output, an input giving a tone),
// the program folder as `repapp` (the recording's scratch file goes there) and helpers for
// voice files.

#include "monde_person.h"

#include "persons/voix.h"
#include "platform/son/son_onde.h"
#include "support/sonessai.h"

#include <QFrame>
#include <QToolButton>
#include <sndfile.h>

namespace album::test {

class MondeVoix : public MondePerson {
protected:
    void SetUp() override {
        MondePerson::SetUp();
        albumcourant.repapp = env.dossierProg();
        configurerSon(env.maison(), tonalite(440, 3.0), entree());
    }
    virtual bool entree() const { return true; }
    void TearDown() override {
        if (formes::chargee(QStringLiteral("VOIX")))
            if (auto *v = formes::de<persons::Voix>(QStringLiteral("VOIX")))
                v->F_audio->fermer();
        MondePerson::TearDown();
    }
    void wav(const QString &chemin, double secondes = 0.3) {
        fichiers::creerDossiers(chemin.left(chemin.lastIndexOf(QLatin1Char('\\'))));
        ecrireTonaliteWav(env.chemin(chemin), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 440,
                          secondes);
    }
    void mp3(const QString &chemin) {
        fichiers::creerDossiers(chemin.left(chemin.lastIndexOf(QLatin1Char('\\'))));
        env.ecrire(chemin, env.lire(fixture(QStringLiteral("son/tonalite.mp3"))));
    }
};

} // namespace album::test
