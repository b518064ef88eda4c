#pragma once
// Reading a comment message received by e-mail (pure, tested by tables): whether it is a
// comment message of the album, and what it carries. The message is outside input: the
// binder and the photo become file names only when they are plain names, and the kinds of
// file taken are the edition's.
//
// A comment message's note (lines joined by CR LF):
//     1 the edition's fixed line ("Envoi de commentaire pour l'Album Photos"), compared over
//       its whole length, letter case included;
//     2 the album name, compared without regard to letter case;
//     3 the binder: its first eight characters;
//     4 the photo's file name with its four-character extension (".rtf", ".wav", ".mp3").

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace album::comments {

// The note's lines: CR LF, CR or LF end a line.
QStringList lignesnote(const QString &note);

// Lines 1 and 2 name this album: the message is a comment message of the album.
bool estcommentaire(const QString &note, const QString &premiereligne, const QString &album);

struct CommentaireRecu {
    QString classeur;  // line 3's first eight characters
    QString photo;     // line 4 without its last four characters
    QString extension; // line 4's last four characters, as written
    bool audio = false;
};

// What a comment message of the album carries, or why it cannot be taken (French, for the
// closing message's count; never shown alone): fewer than four lines, a line 4 shorter than
// five characters, a binder or photo that is not a plain name, an extension not among
// `extensions` (compared exactly).
struct LectureCommentaire {
    std::optional<CommentaireRecu> commentaire;
    QString refus;
};
LectureCommentaire lirecommentaire(const QString &note, const QStringList &extensions);

// What a received comment takes in the received tree: its kind and its photo, without regard to
// letter case. The sender files are kept by kind and photo, so two comments with one key, in
// one binder or two, cannot both wait there.
QString clecommentaire(bool audio, const QString &photo);

// A sender file's bytes: Windows-1252, as every service file, when the originator fits in it;
// otherwise UTF-8 after its byte order mark, so that a name in any script survives.
// `lireexpediteur` reads both.
QByteArray octetsexpediteur(const QString &origine);
QString lireexpediteur(const QByteArray &octets);

} // namespace album::comments
