#pragma once
// What the viewer's welcome and search windows differ by between the photo and postcard
// editions: the criteria lists, the sort options, the query, the words of the caption, and
// how the copy of an album disc is kept. One constant per edition, chosen from the bound
// edition (the wedding edition has windows of its own and none of these).

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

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
    // The table `G_photo`: headers of its 13 columns (0, 10, 11 hidden), the fields of columns
    // 1 to 4 (the year first), the widths of columns 2 and 3 (twips) on 800 and 1024 pixel
    // screens and on others; column 4 takes the width of the first list.
    std::array<QString, 13> entetes;
    QStringList champscolonnes;
    int largeurcol2petit = 0, largeurcol2 = 0;
    int largeurcol3petit = 0, largeurcol3 = 0;
    bool audio = false; // column 12 shows the audio comment
    // Rows and frames in their type's colours (table `couleurs`); otherwise the grid's own
    // colours, and its selection colours for a chosen photo.
    bool couleurstype = false;
    // The information line of the photo on display starts with its type.
    bool typeinfo = false;
    // Disc road: `Texte`/`Audio` columns made in the copy, and the disc date compared.
    bool colonnescopie = false;
    bool datescopie = false;
};

const EditionVisu &editionvisu();

} // namespace album::viewer
