// Temporary files left by an interrupted write: recognised by their names and swept away when
// the album is opened again, so that they are never taken for a comment or a photo.
#include "platform/fichiers/fichiers.h"

#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <filesystem>
#include <system_error>

namespace album::fichiers {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

// The kinds of file the programs write whole through a temporary file.
const QStringList Genres{QStringLiteral("rtf"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                         QStringLiteral("bmp"), QStringLiteral("wav"), QStringLiteral("mp3"),
                         QStringLiteral("txt"), QStringLiteral("ini"), QStringLiteral("mdb")};

} // namespace

bool estTemporaire(const QString &nom) {
    // `.<name>.XXXXXX` (our own writes, hidden) or `<name>.XXXXXX` (Qt's save files), the six
    // characters being letters and digits chosen at random.
    static const QRegularExpression forme(
        QStringLiteral("^\\.?.+\\.([A-Za-z0-9]{2,4})\\.[A-Za-z0-9]{6}$"));
    const QRegularExpressionMatch m = forme.match(nom);
    return m.hasMatch() && Genres.contains(m.captured(1).toLower());
}

int nettoyerTemporaires(const QString &dossier) {
    QString racine;
    try {
        if (surLecteurLectureSeule(dossier))
            return 0;
        racine = hote(dossier);
    } catch (const Erreur &) {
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
