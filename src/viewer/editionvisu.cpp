/*
 * Builds two constant sets of search-window settings, one for photos and one for postcards, and
 * hands out the one that matches the bound edition. The differences are plain fields such as
 * types, audio and couleurstype, which the window and the row reader test instead of the edition.
 * A field that a builder leaves out keeps its default from EditionVisu, which is how postcards go
 * without persons, types, audio and type colours.
 */
#include "viewer/editionvisu.h"

#include "shared/paramedition.h"

namespace album::viewer {

namespace {

// The photo edition. Its entries are tied together by position and by name: champscolonnes must
// follow headers 1 to 4, and tridefaut must be the option name of an entry of tris.
EditionVisu photo() {
    EditionVisu e;
    e.legendefenetre = QStringLiteral("ALBUM PHOTOS");
    // Photo::creerListes reads indexes 0 to 2, so there must be three entries. The persons come
    // from a table of their own, hence the empty champ; the other two name a field of photos.
    e.listes = {
        {QStringLiteral("L_person"), QStringLiteral("E_person"), QStringLiteral("PERSONNAGES"),
         QStringLiteral("SELECT DISTINCT[personnage] FROM personnages "), QString(), true},
        {QStringLiteral("L_lieu"), QStringLiteral("E_lieu"), QStringLiteral("LIEUX"),
         QStringLiteral("SELECT DISTINCT[lieu] FROM photos"), QStringLiteral("lieu"), true},
        {QStringLiteral("L_evenement"), QStringLiteral("E_evenement"), QStringLiteral("EVENEMENTS"),
         QStringLiteral("SELECT DISTINCT[evenement] FROM photos"), QStringLiteral("evenement"),
         false},
    };
    e.personnes = true;
    e.types = true;
    // Each list holds the same five fields with the chosen one first, so photos that agree on it
    // still come in a settled order.
    e.tris = {
        {QStringLiteral("O_an"), QStringLiteral("Annee"),
         QStringLiteral("[annee],[evenement],[lieu],[repertoire],[fichier]")},
        {QStringLiteral("O_aninv"), QStringLiteral("Année inv."),
         QStringLiteral("[annee]DESC,[evenement],[lieu],[repertoire],[fichier]")},
        {QStringLiteral("O_lieu"), QStringLiteral("Lieu"),
         QStringLiteral("[lieu],[annee],[evenement],[repertoire],[fichier]")},
        {QStringLiteral("O_evenement"), QStringLiteral("Evènement"),
         QStringLiteral("[evenement],[annee],[lieu],[repertoire],[fichier]")},
        {QStringLiteral("O_classeur"), QStringLiteral("Classeur"),
         QStringLiteral("[repertoire],[annee],[evenement],[lieu],[fichier]")},
        {QStringLiteral("O_photo"), QStringLiteral("Photo"),
         QStringLiteral("[fichier],[annee],[evenement],[lieu],[repertoire]")},
    };
    e.tridefaut = QStringLiteral("O_aninv");
    // The inner join brings in the type's colours and drops a photo whose typephoto has no row in
    // couleurs. The closing blank separates the condition put after it.
    e.select = QStringLiteral(
        "SELECT * FROM photos INNER JOIN couleurs ON photos.[typephoto]=couleurs.[typephoto] ");
    e.motsingulier = QStringLiteral(" Photo");
    e.motpluriel = QStringLiteral(" Photos");
    e.messageincompatible = true;
    e.largeurtable = 7995;
    e.largeurlieu800 = 4500;
    e.colonnescopie = true;
    e.datescopie = true;
    e.entetes = {QString(),
                 QStringLiteral("Année"),
                 QStringLiteral("Lieu"),
                 QStringLiteral("Evènement"),
                 QStringLiteral("Personnages"),
                 QStringLiteral("Classeur"),
                 QStringLiteral("Photo"),
                 QStringLiteral("Format(pixels)"),
                 QStringLiteral("Coul"),
                 QStringLiteral("Texte"),
                 QString(),
                 QString(),
                 QStringLiteral("Audio")};
    // The year must stay first, because LecteurLignes::lire replaces column 0 with "inconnue" when
    // the year is unknown.
    e.champscolonnes = {QStringLiteral("annee"), QStringLiteral("lieu"),
                        QStringLiteral("evenement"), QStringLiteral("personnages")};
    e.largeurcol2petit = 2205;
    e.largeurcol2 = 2400;
    e.largeurcol3petit = 2400;
    e.largeurcol3 = 2595;
    e.audio = true;
    e.couleurstype = true;
    e.typeinfo = true;
    return e;
}

EditionVisu cartes() {
    EditionVisu e;
    e.legendefenetre = QStringLiteral("ALBUM CARTES POSTALES");
    e.listes = {
        {QStringLiteral("L_pays"), QStringLiteral("E_pays"), QStringLiteral("PAYS"),
         QStringLiteral("SELECT DISTINCT[pays] FROM photos"), QStringLiteral("pays"), true},
        {QStringLiteral("L_lieu"), QStringLiteral("E_lieu"), QStringLiteral("LIEUX"),
         QStringLiteral("SELECT DISTINCT[lieu] FROM photos"), QStringLiteral("lieu"), true},
        {QStringLiteral("L_detail"), QStringLiteral("E_detail"), QStringLiteral("DETAILS"),
         QStringLiteral("SELECT DISTINCT[detail] FROM photos"), QStringLiteral("detail"), false},
    };
    // Six fields here, again with the chosen one first; the country comes second wherever it is
    // not the chosen one.
    e.tris = {
        {QStringLiteral("O_an"), QStringLiteral("Annee"),
         QStringLiteral("[annee],[pays],[lieu],[detail],[repertoire],[fichier]")},
        {QStringLiteral("O_pays"), QStringLiteral("Pays"),
         QStringLiteral("[pays],[annee],[lieu],[detail],[repertoire],[fichier]")},
        {QStringLiteral("O_lieu"), QStringLiteral("Lieu"),
         QStringLiteral("[lieu],[pays],[annee],[detail],[repertoire],[fichier]")},
        {QStringLiteral("O_detail"), QStringLiteral("Détail"),
         QStringLiteral("[detail],[pays],[annee],[lieu],[repertoire],[fichier]")},
        {QStringLiteral("O_classeur"), QStringLiteral("Classeur"),
         QStringLiteral("[repertoire],[pays],[annee],[lieu],[detail],[fichier]")},
        {QStringLiteral("O_photo"), QStringLiteral("Photo"),
         QStringLiteral("[fichier],[pays],[annee],[lieu],[detail],[repertoire]")},
    };
    e.tridefaut = QStringLiteral("O_pays");
    // No join is needed: couleurstype stays false, so LecteurLignes does not look up the colour
    // fields.
    e.select = QStringLiteral("SELECT * FROM photos ");
    e.motsingulier = QStringLiteral(" Carte");
    e.motpluriel = QStringLiteral(" Cartes");
    e.largeurtable = 7200;
    e.largeurlieu800 = 4530;
    // The last header is empty because audio stays false, and textesLigne then leaves cell 12
    // empty as well.
    e.entetes = {QString(),
                 QStringLiteral("Année"),
                 QStringLiteral("Pays"),
                 QStringLiteral("Lieu"),
                 QStringLiteral("Détail"),
                 QStringLiteral("Classeur"),
                 QStringLiteral("Photo"),
                 QStringLiteral("Format(pixels)"),
                 QStringLiteral("Coul"),
                 QStringLiteral("Texte"),
                 QString(),
                 QString(),
                 QString()};
    e.champscolonnes = {QStringLiteral("annee"), QStringLiteral("pays"), QStringLiteral("lieu"),
                        QStringLiteral("detail")};
    e.largeurcol2petit = 2205;
    e.largeurcol2 = 2400;
    e.largeurcol3petit = 3195;
    e.largeurcol3 = 3195;
    return e;
}

} // namespace

const EditionVisu &editionvisu() {
    // Both sets are built on the first call and live until the program ends, so the returned
    // reference can be kept. The edition is read again on each call, and any value other than
    // CartesPostales gets the photo settings.
    static const EditionVisu p = photo();
    static const EditionVisu c = cartes();
    return paramedition().edition == Edition::CartesPostales ? c : p;
}

} // namespace album::viewer
