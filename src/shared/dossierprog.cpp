/*
 * Settles where the program folder and the installed data lie, then copies into the first whatever
 * it lacks from the second. Both locations are worked out afresh from the environment at each
 * call, with no cached state, so a changed variable or current folder changes the next answer.
 * Preparation resolves each once and uses those paths throughout.
 */
#include "shared/dossierprog.h"

#include "platform/fichiers/fichiers.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLoggingCategory>

namespace album {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

QString absolu(const QString &chemin) {
    return QDir::cleanPath(QDir::current().absoluteFilePath(chemin));
}

QString dossierExecutable() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Without an application object Qt cannot give the folder, so the kernel's link to the running
    // binary is resolved instead.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
}

QString donneesXdg() {
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative value is ignored, as if the variable were unset.
    if (xdg.startsWith(QLatin1Char('/')))
        return xdg;
    QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty())
        home = QDir::homePath();
    return home + QStringLiteral("/.local/share");
}

} // namespace

QString repapp() {
    const QString prog = qEnvironmentVariable("ALBUMKIT_PROG");
    if (!prog.isEmpty())
        return absolu(prog);
    const QString courant = QDir::currentPath();
    if (fichiers::existeFichier(courant + QStringLiteral("/donnees/toto.mdb")))
        return QDir::cleanPath(courant);
    return QDir::cleanPath(donneesXdg() + QStringLiteral("/albumkit"));
}

QString donneesInstallees() {
    const QString data = qEnvironmentVariable("ALBUMKIT_DATA");
    if (!data.isEmpty())
        return absolu(data);
    // The ".." is folded textually: /x/bin/../data becomes /x/data.
    return QDir::cleanPath(dossierExecutable() + QStringLiteral("/../data"));
}

int preparerDossierProg() {
    const QString prog = repapp();
    fichiers::creerDossiers(prog);
    const QString data = donneesInstallees();
    if (!QFileInfo(data).isDir()) {
        qCWarning(lc) << "données installées introuvables:" << data;
        return 0;
    }
    // Files are listed first, then copied: the program folder may lie inside the data folder.
    QStringList relatifs;
    QDirIterator it(data, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString rel = QDir(data).relativeFilePath(it.next());
        const QStringList noms = rel.split(QLatin1Char('/'));
        // One dotted component anywhere below the data folder excludes the file: "a/.b/c" is
        // skipped. Dots in the data folder's own path do not count.
        const bool cache = std::any_of(noms.begin(), noms.end(), [](const QString &n) {
            return n.startsWith(QLatin1Char('.'));
        });
        if (!cache)
            relatifs.append(rel);
    }
    relatifs.sort();
    int copies = 0;
    for (const QString &rel : relatifs) {
        const QString cible = prog + QLatin1Char('/') + rel;
        // A folder bearing the file's name also blocks the copy. After a failure midway, a later
        // call skips what was already copied and carries on.
        if (fichiers::existeFichier(cible) || fichiers::existeDossier(cible))
            continue;
        fichiers::creerDossiers(QFileInfo(cible).path());
        fichiers::FileCopy(data + QLatin1Char('/') + rel, cible);
        ++copies;
    }
    if (copies > 0)
        qCInfo(lc) << copies << "fichiers installés dans" << prog;
    return copies;
}

} // namespace album
