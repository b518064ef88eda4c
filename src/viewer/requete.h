#pragma once
// The search of the viewer as a pure function: the criteria the search window's controls hold
// become the condition of the query, with a `?` for every value and the values beside it, and
// the criteria text of the window caption. No text the user picked (a person, a place, an
// event, a country) is ever written into the SQL: lists come from the album database, which
// may come from a disc made elsewhere.
//
// The condition keeps the system's order of terms: years, persons, then each list as an OR
// group, then the photo types left out, then the disc in use.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace album::viewer {

// Most persons a search combines (entries selected beyond are left out silently).
inline constexpr int PersonnesMax = 15;
// The persons field of a photo showing nobody registered, and the blank entry of the list.
inline const QString AucunPersonnage = QStringLiteral("Aucun personnage répertorié");
inline const QString EntreeBlanche = QStringLiteral("    ");

// One list of values as an OR group on one field: the entries selected, in list order.
struct GroupeChoisi {
    QString champ; // "lieu", "evenement", "pays", "detail"
    QStringList valeurs;
};

// A photo type box: its word in the caption, the value of field `type`, ticked or not.
struct TypeChoisi {
    QString mot;    // "photos"
    QString valeur; // "photo"
    bool coche = false;
};

struct Criteres {
    // The two year labels as shown (" 1950": the sign position, then the year).
    QString texteannee;
    QString texteanneesup;
    // Persons selected in the list, in list order (the blank entry first when chosen); empty
    // for an edition without persons.
    QStringList personnes;
    QList<GroupeChoisi> groupes;
    QList<TypeChoisi> types;
    // Only the photos of the disc or storage unit in use: its number (the whole part of the
    // version).
    bool cedisque = false;
    int numdisque = 0;
    // The table has no column `intcdromid` (an album that cannot be written, which the load
    // leaves as it is): the disc number is taken from `cdromid` as the column would hold it.
    bool sansintcdromid = false;
};

struct Requete {
    QString condition;    // "WHERE [annee] BETWEEN ? AND ? ..."
    QVariantList valeurs; // one per `?`, in order
    QString criteres;     // " 1950 - 1990/Jean/photos"
    // The chosen persons as the caption and the list state keep them: the selected entries
    // (at most 15) joined by ",", or "Aucun personnage répertorié" for the blank entry.
    QString personneschoisies;
    // The blank entry was chosen: every other person entry is to be deselected.
    bool blanc = false;
    bool operator==(const Requete &) const = default;
};

// `requetephoto`: the condition, its values and the criteria text.
Requete requetephoto(const Criteres &c);

// A name as a LIKE pattern matching any text that contains it literally: `%`, `_` and the
// escape character itself are escaped with `\` (the dao layer adds ESCAPE '\' to `LIKE ?`);
// `*` and `?` are ordinary characters in SQL LIKE.
QString motifContient(const QString &nom);

// The whole query: `select` (ending with a blank), the condition, " ORDER BY " and `tri`.
QString textequery(const QString &select, const Requete &r, const QString &tri);

// The caption of the window after a search: criteria, ":", the count with its leading blank,
// and the count word (" Photo" / " Photos", " Carte" / " Cartes").
QString legende(const QString &criteres, qint32 nombre, const QString &singulier,
                const QString &pluriel);

// The exact-name refinement: a photo is kept when every chosen contained name is one of the
// comma-separated elements of its persons field, compared trimmed and in lower case.
bool garderPhoto(const QString &personnages, const QStringList &nomschoisis);
// The contained names of a register: each name (trimmed, lower case, in the order given) that
// occurs inside another, different name of the register.
QStringList nomsContenus(const QStringList &personnages);

} // namespace album::viewer
