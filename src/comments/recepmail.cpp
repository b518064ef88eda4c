/*
 * Splits a received message's note into lines, tells from the first two whether it concerns the
 * album, and takes binder, photo and file kind from the next two. Both readers split through
 * lignesnote, so they agree on line positions. lirecommentaire does not look at the first two
 * lines, so estcommentaire has to be asked separately. The two sender functions are a write and
 * read pair that share one byte order mark.
 */
#include "comments/recepmail.h"

#include "comments/arbrevisu.h"
#include "platform/base/texte1252.h"

#include <QRegularExpression>

namespace album::comments {

QStringList lignesnote(const QString &note) {
    // CR LF stands first in the alternation; otherwise its CR would match alone and an empty line
    // would shift the positions.
    static const QRegularExpression fin(QStringLiteral("\r\n|\r|\n"));
    return note.split(fin);
}

bool estcommentaire(const QString &note, const QString &premiereligne, const QString &album) {
    const QStringList l = lignesnote(note);
    return l.size() >= 2 && l[0].left(premiereligne.size()) == premiereligne &&
           l[1].compare(album, Qt::CaseInsensitive) == 0;
}

LectureCommentaire lirecommentaire(const QString &note, const QStringList &extensions) {
    LectureCommentaire r;
    const QStringList l = lignesnote(note);
    if (l.size() < 4) {
        r.refus = QStringLiteral("moins de quatre lignes");
        return r;
    }
    const QString &fichier = l[3];
    // Four characters of extension and at least one of name: "a.wav" gives "a" and ".wav".
    if (fichier.size() < 5) {
        r.refus = QStringLiteral("nom de fichier trop court");
        return r;
    }
    CommentaireRecu c;
    c.classeur = l[2].left(8);
    c.photo = fichier.left(fichier.size() - 4);
    c.extension = fichier.right(4);
    // Characters no file name of the system may hold, beside the separators.
    static const QString interdits = QStringLiteral("*?\"<>|");
    const auto propre = [](const QString &nom) {
        if (!nomsimple(nom))
            return false;
        for (QChar ch : nom)
            if (interdits.contains(ch))
                return false;
        return true;
    };
    if (!propre(c.classeur) || !propre(c.photo)) {
        r.refus = QStringLiteral("nom de classeur ou de photo incorrect");
        return r;
    }
    if (!extensions.contains(c.extension)) {
        r.refus = QStringLiteral("type de fichier non pris");
        return r;
    }
    c.audio = c.extension != QLatin1String(".rtf");
    r.commentaire = c;
    return r;
}

QString clecommentaire(bool audio, const QString &photo) {
    return (audio ? QStringLiteral("audio/") : QStringLiteral("texte/")) + photo.toCaseFolded();
}

namespace {
const QByteArray Bom = QByteArrayLiteral("\xEF\xBB\xBF");
} // namespace

QByteArray octetsexpediteur(const QString &origine) {
    const QString ligne = origine + QStringLiteral("\r\n");
    if (texte1252::horsCodePage(ligne).isEmpty())
        return texte1252::versOctets(ligne);
    return Bom + ligne.toUtf8();
}

QString lireexpediteur(const QByteArray &octets) {
    // The CR LF that octetsexpediteur added is not removed here.
    return octets.startsWith(Bom) ? QString::fromUtf8(octets.mid(Bom.size()))
                                  : texte1252::depuisOctets(octets);
}

} // namespace album::comments
