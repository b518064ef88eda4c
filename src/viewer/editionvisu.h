#pragma once
// What the viewer's welcome and search windows differ by between the photo and postcard
// editions: the criteria lists, the sort options, the query, the words of the caption, and
// how the copy of an album disc is kept. One constant per edition, chosen from the bound
// edition (the wedding edition has windows of its own and none of these).

#include <QList>
#include <QString>

namespace album::viewer {

// A criteria list of the search window with its label.
struct ListeVisu {
    QString liste;     // "L_person"
    QString etiquette; // "E_person"
    QString legende;   // "PERSONNAGES"
    QString requete;   // "SELECT DISTINCT[lieu] FROM photos"
    QString champ;     // field of the OR group ("lieu"); empty for the persons list
    bool trie = true;  // kept in alphabetical order (else in the order the query returns)
};

// A sort option: its control, caption and ORDER BY list.
struct TriVisu {
    QString option;  // "O_aninv"
    QString legende; // "Année inv."
    QString tri;     // "[annee]DESC,[evenement],[lieu],[repertoire],[fichier]"
};

struct EditionVisu {
    QString legendefenetre; // design caption of PHOTO
    // The three lists, left to right; the first stands where the persons list does.
    QList<ListeVisu> listes;
    bool personnes = false; // the first list is the register of persons (blank entry, card)
    bool types = false;     // the type boxes and the `PERSONNAGES` button
    QList<TriVisu> tris;
    QString tridefaut;                // option chosen by the initialisation
    QString select;                   // query before the condition, ending with a blank
    QString motsingulier;             // " Photo"
    QString motpluriel;               // " Photos"
    bool messageincompatible = false; // a field missing from the database is told, then the end
    int largeurtable = 0;             // table width at 800 and 1024 pixels, twips
    int largeurlieu800 = 0;           // width of the second list at 800 pixels, twips
    // Disc road: `Texte`/`Audio` columns made in the copy, and the disc date compared.
    bool colonnescopie = false;
    bool datescopie = false;
};

const EditionVisu &editionvisu();

} // namespace album::viewer
