// Temporary files left by an interrupted write: recognised by their names and swept away when
// the album is opened again, so that they are never taken for a comment or a photo.
#include "platform/fichiers/fichiers.h"
#include "platform/fichiers/temporaires.h"

#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <filesystem>
#include <system_error>

namespace album::fichiers {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

// What marks a temporary file as ours: no user names a file so, and no name the programs
// give to an album's files holds it.
const QString Marque = QStringLiteral(".~albumkit~");

} // namespace

QString modeleTemporaire(const QString &nomCible) {
    return QLatin1Char('.') + nomCible.left(40) + Marque + QStringLiteral("XXXXXX");
}

bool estTemporaire(const QString &nom) {
    // Only the names modeleTemporaire gives. Names of an older form (`p1.rtf.Ab12Cd`) are
    // never swept: `bervik1.rtf.backup` or `DEMP1.MDB.ancien` look the same and are the
    // user's own.
    static const QRegularExpression forme(QStringLiteral("^\\..+\\.~albumkit~[A-Za-z0-9]{6}$"));
    return forme.match(nom).hasMatch();
}

int nettoyerTemporaires(const QString &dossier) {
    QString racine;
    try {
        if (surLecteurLectureSeule(dossier))
            return 0;
        racine = hote(dossier);
    } catch (const Erreur &e) {
        qCInfo(lc) << "temporary files not cleaned" << dossier << e.description();
        return 0;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    int n = 0;
    // Links are not walked: what lies outside the folder is not ours to clean.
    fs::recursive_directory_iterator it(fs::path(QFile::encodeName(racine).toStdString()), ec);
    for (const fs::recursive_directory_iterator fin; !ec && it != fin; it.increment(ec)) {
        std::error_code e2;
        if (!it->is_regular_file(e2) || it->is_symlink(e2))
            continue;
        const QString nom = QFile::decodeName(it->path().filename().c_str());
        if (!estTemporaire(nom))
            continue;
        if (fs::remove(it->path(), e2)) {
            ++n;
            qCInfo(lc) << "fichier temporaire d'une écriture interrompue supprimé:"
                       << QFile::decodeName(it->path().c_str());
        }
    }
    return n;
}

} // namespace album::fichiers
