// The readers of files that come from outside on arbitrary bytes: the album marker
// (`lectfichapp`, which also rewrites it) and the program and viewer INI files (`lectini`,
// `lectinialb`), in the photo edition, in a private program folder and drive map made at
// start-up. A failure of the kinds the system handles (Erreur) and a box (scripted, so it
// throws) are answers; anything else is a fault.
// Seeds: tests/fixtures, data/ and the configuration files of a program folder (README.md).

#include "platform/base/erreurs.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "platform/fichiers/lecteurs.h"
#include "shared/albumcourant.h"
#include "shared/paramedition.h"
#include "start/configfich.h"
#include "start/marqueur.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace album;

namespace {

QTemporaryDir *dossier = nullptr;

void ecrire(const QString &hote, const QByteArray &octets) {
    QFile f(hote);
    if (f.open(QIODevice::WriteOnly))
        f.write(octets);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    static int argc = 1;
    static char nom[] = "fuzz_marqueur_ini";
    static char *argv[] = {nom, nullptr};
    static QCoreApplication app(argc, argv);
    dossier = new QTemporaryDir;
    const QString racine = dossier->path();
    QDir().mkpath(racine + "/prog");
    QDir().mkpath(racine + "/c/classbv");
    ecrire(racine + "/lecteurs", ("C: fixe " + racine + "/c\n").toUtf8());
    qputenv("ALBUMKIT_PROG", (racine + "/prog").toUtf8());
    qputenv("ALBUMKIT_LECTEURS", (racine + "/lecteurs").toUtf8());
    lecteurs::recharger();
    lieredition(Edition::Photo);
    dialogues::script().activer(true);
    fin::modeTest(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *octets, size_t taille) {
    const QByteArray brut(reinterpret_cast<const char *>(octets), qsizetype(taille));
    const QString racine = dossier->path();
    const auto essayer = [](void (*f)()) {
        try {
            f();
        } catch (const Erreur &) {
        } catch (const dialogues::DialogueImprevu &) {
        } catch (const FinProgramme &) {
        }
        dialogues::script().reinitialiser();
    };
    albumcourant.unitestock = QStringLiteral("C:");
    ecrire(fichiers::hote(start::cheminfichapp(QStringLiteral("C:"))), brut);
    essayer(&start::lectfichapp);
    ecrire(racine + "/prog/" + paramedition().inisaisie, brut);
    essayer(&start::lectini);
    ecrire(racine + "/prog/" + paramedition().inialbum, brut);
    essayer([] { (void)start::lectinialb(); });
    return 0;
}
