#pragma once
// A row of the search result as the table, the thumbnail pages and the slideshow start read it,
// and the texts made from it: the cells of a table row (and of the information row), the
// information line of the photo on display, the disc placeholder's name and the caption of a
// photo of another disc. The texts are pure functions of the row and the edition.

#include "viewer/disques.h"
#include "viewer/editionvisu.h"

#include "platform/dao/dao.h"

#include <QColor>
#include <QString>

#include <array>

namespace album::viewer {

struct LigneVisu {
    qint32 compteur = 0;
    QString fichier;
    QString repertoire;
    // Columns 1 to 4 of the table as written: the year ("inconnue" for a postcard whose year is
    // unknown), then the edition's three fields (place, event, persons; country, place, detail).
    std::array<QString, 4> colonnes;
    bool inconnu = false; // postcard: the year is unknown
    QString pixels;       // "1600x1200"
    QString type;         // "photo", "vidéo", "cinema"
    bool color = false;
    bool texte = false;
    bool audio = false;
    qint32 cdromid = 0;    // hundredths
    qint32 intcdromid = 0; // the disc number
    // The type's colours (photo edition): the row's background, the chosen row's background.
    // Invalid where the album has none.
    QColor couleurback;
    QColor couleursel;
};

// Reads rows of one search result: the fields are looked up once, by name, when the result is
// made; a field the album's database lacks reads as empty (an old album without `audio`).
class LecteurLignes {
public:
    LecteurLignes() = default;
    LecteurLignes(const QList<dao::Field> &champs, const EditionVisu &e);
    // The current row of `rs` (the recordset the reader was made for).
    LigneVisu lire(const dao::Recordset &rs) const;

private:
    int index(const QString &nom) const;
    QList<dao::Field> champs_;
    int compteur_ = -1, fichier_ = -1, repertoire_ = -1, inconnu_ = -1, pixels_ = -1;
    int type_ = -1, color_ = -1, texte_ = -1, audio_ = -1, cdromid_ = -1, intcdromid_ = -1;
    int couleurback_ = -1, couleursel_ = -1;
    std::array<int, 4> colonnes_{-1, -1, -1, -1};
};

// Columns 0 to 12 of the row in the table: counter, columns 1 to 4, binder, photo, size, "X"
// for a colour photo, for a text comment and (where the edition has the column) for an audio
// comment; columns 10 and 11 empty.
std::array<QString, 13> textesLigne(const LigneVisu &l, const EditionVisu &e);

// The information line of the photo on display: `prefixe`, then (photo edition) the type, the
// year ("année inconnue" for an unknown one) and the three fields, joined by "/".
QString infoAffich(const LigneVisu &l, const EditionVisu &e, const QString &prefixe);

// The caption prefix of the slideshow: "[3/25] ".
QString prefixeTitre(qint32 rang, qint32 nombre);

// `<BINDER>\<FILE>:Cette photo est sur le disque 1.07`.
QString messageDisque(const LigneVisu &l, qint32 versiondisque);

// The photo's file relative to the album's photos folder: `<binder>\<file>.jpg`.
QString imageChoix(const LigneVisu &l);

// The picture's width and height from `pixels` ("1600x1200"), split at its first "x"; zero
// where a part holds no number.
std::pair<int, int> dimensionsPixels(const QString &pixels);

} // namespace album::viewer
