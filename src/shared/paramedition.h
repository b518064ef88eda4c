#pragma once
// The edition constants. One code base makes three programs; what differs between them by a
// mere value (words, file names, folders, database fields, menu entries, features) is one
// constant ParamEdition per edition. Each program's main binds its edition once with
// lieredition(); everything else reads paramedition(). Where an edition differs by more than a
// value, it has its own procedure, chosen by the edition, not an `if` on these flags scattered
// through shared code.

#include <QList>
#include <QString>
#include <QStringList>

namespace album {

enum class Edition {
    Photo,          // brivalon, "Album Photos"
    CartesPostales, // brisomel, "Album Cartes Postales"
    Mariage,        // briquane, "Album Mariage"
};

// What a menu entry checks before it opens its window.
enum class ControleMenu {
    Aucun,
    // `verifalbum`: an empty album shows "ALBUM VIDE" and the entry opens nothing.
    AlbumNonVide,
    // `verifalbum` as a warning only: "ALBUM VIDE" is shown, the window opens all the same.
    AlbumAverti,
    // The album's photos folder must list at least two binder folders
    // (ParamEdition::titrenbclasseurs / textenbclasseurs otherwise).
    DeuxClasseurs,
    // The Yes/No warning of the recovery ("RECUPERER UN ALBUM PHOTOS EXISTANT"); No stops.
    Confirmation,
    // AlbumAverti, then the album may hold cards of at most ParamEdition::paysmaxjaquettes
    // countries.
    AlbumAvertiPays,
    // AlbumNonVide, then the storage unit must be neither empty nor "C:".
    AlbumUniteAmovible,
};

// One line of the start window's function list, in order.
struct EntreeMenu {
    // The line's text; empty for a separator, which does nothing.
    QString texte;
    ControleMenu controle = ControleMenu::Aucun;
    // Documentation key the click sets before opening; empty leaves `rubrique` unchanged.
    QString rubrique;
    // Name of the window the entry opens; empty when it opens none (separators, "QUITTER",
    // the backup transfer, which is a procedure of the start window).
    QString fenetre;
    // Listed only while the storage unit is removable (`typelecteur` "2").
    bool amovibleseulement = false;
};

// Which manual a documentation key opens.
enum class ManuelDoc {
    Visualisation,
    Creation,
    // Key "person": the viewer manual when viewing (`albumstock` False, or `albumstock` and
    // `visuactive` both True), else the creation manual.
    VisualisationSiVisionnage,
    // Key "envoi": the viewer manual while the viewer is active (`visuactive`), else creation.
    VisualisationSiVisuactive,
};

// A documentation context key with its manual and the chapter heading DOC moves to.
struct RubriqueDoc {
    QString cle;
    ManuelDoc manuel = ManuelDoc::Creation;
    // Heading searched when the creation manual is chosen (or the only one); empty = none,
    // the manual is shown from its start.
    QString chapitre;
    // Heading searched when a conditional key resolves to the viewer manual.
    QString chapitrevisu;
};

// What DOC opens for a key, once the edition and the road are known.
struct ChoixDoc {
    QString manuel;   // file name in the program folder; empty for an unknown key
    QString chapitre; // heading to search; empty for none
};

struct ParamEdition {
    Edition edition = Edition::Photo;

    // Program and album words.
    QString nomprog;       // "brivalon"
    QString fichierprog;   // program file looked for in the current folder at start
    QString motsalbum;     // "Album Photos" in captions and messages
    QString captiondepart; // caption of the start window DEPART
    // Start window texts that differ: first line of `E_struct` (the second is always
    // "CREER LA STRUCTURE DE L'ALBUM"), second line of the "AUCUN ALBUM SUR DISQUE DUR" box,
    // and the spaces before "Quitter l'application ?" on its last line.
    QString lignestruct;
    QString ligneaucunalbumcd;
    int espacesquitter = 0;

    // Album marker `fichapp`: marker folder at the root of the storage unit, file name (also
    // at the root of an album disc), number of lines, and whether the version is a whole
    // number 1 to 99 rather than "x.xx".
    QString repmarqueur;
    QString fichmarqueur;
    int lignesmarqueur = 0;
    bool versionentiere = false;

    // Per-album service files `fichstruct` in the program folder, "<album>" + extension:
    // copies of the marker, of the program INI and of the viewer INI.
    QString extmarqueur;
    QString extinisaisie;
    QString extinialbum;

    // Configuration files in the program folder: name, title line (line 0), line count.
    QString inisaisie;
    QString titreinisaisie;
    int lignesinisaisie = 0;
    QString inialbum;
    QString titreinialbum;
    int lignesinialbum = 0;
    // Their copies in the album folder (beside the marker, copied under its own name).
    QString copieinisaisie;
    QString copieinialbum;
    // A new viewer INI holds the slideshow delay "0" and the gamma 180 as fixed texts, rather
    // than the values in use.
    bool inialbumfixe = false;
    // Compression factor of a new program INI (the reader's out-of-range fallback is 38 in
    // every edition).
    int compressiondefaut = 0;

    // Manuals (RTF in the program folder, copied into the album folder at every start), the
    // album's own RTF copied at creation, and the documentation keys.
    QString manuelvisu;
    QString manuelcreation;
    QString rtfalbum;
    QList<RubriqueDoc> rubriques;

    // Album folder tree: the album's folders in creation order, and the folders that hold one
    // sub-folder per binder.
    QStringList repalbum;
    QStringList repclasseur;
    // Binders every new album receives empty (wedding edition), so that it has two at once.
    QStringList classeursexemple;
    // Thumbnails: extension and larger side in pixels.
    QString extminiature;
    int tailleminiature = 0;

    // Storage unit accepted at album creation: removable drives too, and the highest drive
    // letter code (67 = C).
    bool stockageamovible = false;
    int codestockagemax = 0;

    // Album database: template in <prog>\donnees, its tables, the tables album creation
    // empties (the wedding edition's own creation empties `photos` its own way), the fields
    // of table photos, the text fields whose length CHAMPS may change in photos.
    QString modelebase;
    QStringList tablesbase;
    QStringList tablesvidees;
    QStringList champsphotos;
    QStringList champsmodifiables;
    // The start-up adds the Boolean columns "Texte" and "Audio" when missing.
    bool colonnescommentaires = false;
    // The start window's activation drops the viewer's transient column `intcdromid`.
    bool supprimeintcdromid = false;

    // Demonstration album: name prefix (followed by 1 to 9999), title and binders.
    QString prefixedemo;
    QString titredemo;
    QStringList classeursdemo;

    // Viewer welcome window: first line, and what precedes the album title on the second;
    // empty where the edition has a welcome window of its own.
    QString accueilvisu;
    QString prefixetitrevisu;

    // Function menu of the start window, in order, and its binder check's message.
    QList<EntreeMenu> menu;
    QString titrenbclasseurs;
    QString textenbclasseurs;
    // Text of "DEFINIR UN ALBUM PHOTOS" when a menu click meets a missing album folder.
    QString texteaucunalbum;
    // Every repaint of the start window leaves the function list with nothing selected.
    bool repeintdeselectionne = false;
    // Most countries the postcard jackets accept; 0 = no such check.
    int paysmaxjaquettes = 0;

    // Comments: comment-address file and comments-medium marker, the viewer-side comment
    // window, and the fixed first line of a comment e-mail's note.
    QString fichmail;
    QString fichsupport;
    QString fenetrecomvisu;
    QString lignecommentaire;

    // Photo e-mail history: folder and database in the program folder, and the subject.
    QString repenvoi;
    QString baseenvoi;
    QString sujetenvoi;

    // Contact window: subject of the message and the version line.
    QString sujetcontact;
    QString versioncontact;

    // Features present.
    bool personnes = false;           // register of persons, identity photos, voices
    bool commentairesaudio = false;   // audio comments and sound recording
    bool yeuxrouges = false;          // red-eye tool
    bool effets = false;              // effects panel of the viewer
    bool fenetresaisie = false;       // photo-entry window SAISIE
    bool assistant = false;           // configuration wizard Config
    bool choixlogiciel = false;       // software picker Logiciel, external capture program
    bool recuperation = false;        // album recovery from a disc (Transfert)
    bool transfertsauvegarde = false; // moving the backup to a second storage unit
    bool champsbase = false;          // field-length window CHAMPS
    bool albumdemo = false;           // demonstration album

    // The documentation key's entry, or nullptr when this edition has no such key.
    const RubriqueDoc *rubriqueDoc(const QString &cle) const;
    // Manual and heading for a key, `albumstock` and `visuactive` deciding the conditional
    // keys. An unknown key gives an empty manual.
    ChoixDoc choixDoc(const QString &cle, bool albumstock, bool visuactive) const;
    // Whether the function list shows an entry with this text.
    bool aEntreeMenu(const QString &texte) const;
};

// The constant instance of an edition.
const ParamEdition &paramEdition(Edition e);

// Binds the edition the running program is. Called once by each main(); until then the photo
// edition is bound, the one the shared behaviour is told for. reinitialiserEtat() keeps the
// binding.
void lieredition(Edition e);

// The constants of the bound edition.
const ParamEdition &paramedition();

} // namespace album
