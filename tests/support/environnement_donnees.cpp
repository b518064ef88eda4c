// The installed data copied into the test's program folder, as the start-up does: the
// shared records' procedure, so only the programs that link them have it.
#include "support/album_demo.h"
#include "support/environnement.h"

#include "shared/dossierprog.h"
#include "shared/paramedition.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace album::test {

// Returns what preparerDossierProg() returns, so a test can check the count of copied files.
int Environnement::installerDonnees() const {
    return preparerDossierProg();
}

// Cutting source.size() characters keeps the separator, so source must have no trailing slash: for
// source "/p/texte", the file "/p/texte/a/b.txt" lands at cible + "/a/b.txt". Only files are
// walked, so an empty folder isn't reproduced.
void copierArbre(const QString &source, const QString &cible) {
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString dest = cible + f.mid(source.size());
        QDir().mkpath(QFileInfo(dest).absolutePath());
        QFile::copy(f, dest);
    }
}

// Needs drive D mapped and the program folder already filled, since everything is copied from
// there.
QString creerAlbumDemo(Environnement &env) {
    const QString album = env.dossierLecteur('D') + QStringLiteral("/DEMO");
    const QString donnees = env.dossierProg();
    for (const char *d : {"photos", "texte"})
        copierArbre(donnees + QLatin1Char('/') + QLatin1String(d),
                    album + QLatin1Char('/') + QLatin1String(d));
    // Each folder under photos gets a folder of the same name under miniatur, texte and audio.
    for (const QString &c :
         QDir(album + QStringLiteral("/photos")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const char *d : {"miniatur", "texte", "audio"})
            QDir().mkpath(album + QLatin1Char('/') + QLatin1String(d) + QLatin1Char('/') + c);
    // QFile::copy creates no folders, so donnees must exist first.
    QDir().mkpath(album + QStringLiteral("/donnees"));
    QFile::copy(donnees + QStringLiteral("/donnees/") + paramedition().modelebase,
                album + QStringLiteral("/donnees/DEMO.mdb"));
    return album;
}

} // namespace album::test
