/*
 * Builds one complete set of constants for each edition (photo, postcard, wedding) and hands out
 * references to them. Three functions each fill a ParamEdition from scratch; constantes() runs
 * them at its first call and keeps the results for the rest of the program. paramedition() returns
 * the set of the edition bound by lieredition(), which should therefore be called before anything
 * reads the constants. The menu entries carry documentation keys, and choixDoc() turns such a key
 * into a manual and a chapter of the same edition.
 */
#include "paramedition.h"

namespace album {

namespace {

using C = ControleMenu;
using M = ManuelDoc;

// The menu lines the editions share, by their text (plain ASCII).
constexpr char Visualisation[] = "VISUALISATION ALBUM";
// aEntreeMenu() compares these texts exactly, so rewording one here also changes what its callers
// must ask for.
constexpr char DocVisualisation[] = "DOCUMENTATION VISUALISATION";
constexpr char Acquisition[] = "ACQUISITION DES PHOTOS";
constexpr char Structure[] = "CREER LA STRUCTURE DE L'ALBUM";
constexpr char Accueil[] = "CREER LES PHOTOS D'ACCUEIL";
constexpr char ChampsBase[] = "MODIFIER CHAMPS BASE DE DONNEES";
constexpr char Gravure[] = "CREER LE CD/DVD";
constexpr char Jaquettes[] = "CREER JAQUETTES CD/DVD";
constexpr char Envoi[] = "ENVOYER DES PHOTOS";
constexpr char DocAcquisition[] = "DOCUMENTATION ACQUISITION";
constexpr char Contact[] = "CONTACT";
constexpr char Quitter[] = "QUITTER";
// Shared by the photo and wedding menus; the postcard menu has its own wording, without audio.
constexpr char CommentairesTexteAudio[] = "CREER DES COMMENTAIRES TEXTE ET AUDIO";

// The defaults give an entry with no control, no documentation key and no window, as for QUITTER.
// `amovibleseulement` is not a parameter: the one entry that needs it sets it afterwards.
EntreeMenu entree(const QString &texte, C controle = C::Aucun, const QString &rubrique = {},
                  const QString &fenetre = {}) {
    return EntreeMenu{texte, controle, rubrique, fenetre, false};
}

// Keys without a heading open their manual at its start.
QList<RubriqueDoc> rubriquesSansChapitre(const QString &cleVisu) {
    // The third and fourth values are the chapters `chapitre` and `chapitrevisu`; left empty here,
    // they make choixDoc() return a manual with an empty chapter.
    return {
        {cleVisu, M::Visualisation, {}, {}},
        {QStringLiteral("depart"), M::Creation, {}, {}},
        {QStringLiteral("contact"), M::Creation, {}, {}},
    };
}

// The fullest edition: every feature switch at the end is True, and it alone has persons, effects,
// the choice of program, recovery and the transfer of a backup.
ParamEdition creerPhoto() {
    ParamEdition p;
    p.edition = Edition::Photo;
    // `fichierprog` and, further down, `baseenvoi` are this name with .exe and .mdb. Each is
    // written out in full, so a change of name has to be made in all of them, in each edition
    // function.
    p.nomprog = QStringLiteral("brivalon");
    p.fichierprog = QStringLiteral("brivalon.exe");
    p.motsalbum = QStringLiteral("Album Photos");
    p.captiondepart = QStringLiteral("CREATION ALBUM PHOTOS");

    p.lignestruct = QStringLiteral("Pour créer un album ou pour changer d'album:");
    p.ligneaucunalbumcd = QStringLiteral("-Pour utiliser un Album Photos sur CD/DVD:");
    p.espacesquitter = 19;

    // The marker folder, marker file and extensions differ from one edition to the next. Giving
    // two editions the same names would make each take the other's files for its own.
    p.repmarqueur = QStringLiteral("classbv");
    p.fichmarqueur = QStringLiteral("apphotos.txt");
    p.lignesmarqueur = 6;
    p.versionentiere = false;
    p.extmarqueur = QStringLiteral(".stk");
    p.extinisaisie = QStringLiteral(".crn");
    p.extinialbum = QStringLiteral(".abm");

    p.inisaisie = QStringLiteral("torvanex.ini");
    p.titreinisaisie = QStringLiteral("Fichier de configuration Saisie Photos");
    p.lignesinisaisie = 25;
    p.inialbum = QStringLiteral("selvaran.ini");
    p.titreinialbum = QStringLiteral("Fichier de configuration Album Photos");
    p.lignesinialbum = 25;
    // The copies keep the INI's base name and take the extension set above: torvanex.ini with
    // `extinisaisie` .crn gives torvanex.crn, selvaran.ini with `extinialbum` .abm gives
    // selvaran.abm. Nothing derives them, so a changed INI name or extension must be carried over
    // here.
    p.copieinisaisie = QStringLiteral("torvanex.crn");
    p.copieinialbum = QStringLiteral("selvaran.abm");
    p.inialbumfixe = false;
    p.compressiondefaut = 38;

    p.manuelvisu = QStringLiteral("nphoto.rtf");
    p.manuelcreation = QStringLiteral("ntorvnax.rtf");
    p.rtfalbum = QStringLiteral("photo.rtf");
    p.rubriques = rubriquesSansChapitre(QStringLiteral("docvisu"));
    // Added after the keys without a chapter. rubriqueDoc() stops at the first match, so a key
    // repeated further down would never be reached. Chapter numbers follow this edition's own
    // manuals: "selection" is 5. here and 4. in the postcard edition, so entries cannot be copied
    // across unchanged.
    p.rubriques += QList<RubriqueDoc>{
        {QStringLiteral("selection"), M::Visualisation, QStringLiteral("5."), {}},
        {QStringLiteral("affichage"), M::Visualisation, QStringLiteral("6."), {}},
        {QStringLiteral("impression"), M::Visualisation, QStringLiteral("7."), {}},
        {QStringLiteral("textphot"), M::Visualisation, QStringLiteral("8."), {}},
        {QStringLiteral("saisie"), M::Creation, QStringLiteral("8."), {}},
        {QStringLiteral("config"), M::Creation, QStringLiteral("6.3"), {}},
        {QStringLiteral("scanner"), M::Creation, QStringLiteral("9."), {}},
        {QStringLiteral("person"), M::VisualisationSiVisionnage, QStringLiteral("7."),
         QStringLiteral("5.5")},
        {QStringLiteral("identité"), M::Creation, QStringLiteral("7."), {}},
        {QStringLiteral("voix"), M::Creation, QStringLiteral("7."), {}},
        {QStringLiteral("structure"), M::Creation, QStringLiteral("12.1"), {}},
        {QStringLiteral("recup"), M::Creation, QStringLiteral("12.2"), {}},
        {QStringLiteral("accueil"), M::Creation, QStringLiteral("12.3"), {}},
        {QStringLiteral("textcom"), M::Creation, QStringLiteral("12.4"), {}},
        {QStringLiteral("champs"), M::Creation, QStringLiteral("12.5"), {}},
        {QStringLiteral("gravure"), M::Creation, QStringLiteral("12.6"), {}},
        {QStringLiteral("jaquette"), M::Creation, QStringLiteral("12.7"), {}},
        {QStringLiteral("envoi"), M::VisualisationSiVisuactive, QStringLiteral("12.8"),
         QStringLiteral("9.")},
    };

    // The folders voix and identite appear in this edition alone, the one with `personnes` True.
    p.repalbum = {QStringLiteral("photos"), QStringLiteral("miniatur"), QStringLiteral("donnees"),
                  QStringLiteral("texte"),  QStringLiteral("audio"),    QStringLiteral("accueil"),
                  QStringLiteral("voix"),   QStringLiteral("identite")};
    // Each name here is also in `repalbum`, and the same holds in the other two editions.
    p.repclasseur = {QStringLiteral("photos"), QStringLiteral("miniatur"), QStringLiteral("texte"),
                     QStringLiteral("audio")};
    p.extminiature = QStringLiteral(".jpg");
    p.tailleminiature = 160;
    p.stockageamovible = false;
    // A character code: 75 is K, three letters beyond the H (72) of the two other editions.
    p.codestockagemax = 75; // K

    p.modelebase = QStringLiteral("toto.mdb");
    p.tablesbase = {QStringLiteral("photos"), QStringLiteral("personnages"),
                    QStringLiteral("couleurs"), QStringLiteral("dimensions")};
    // A part of `tablesbase`: couleurs and dimensions are left off this list, so code that goes by
    // it does not touch them.
    p.tablesvidees = {QStringLiteral("photos"), QStringLiteral("personnages")};
    // Field names depend on the edition: the field memoire here is taillemem in the wedding base,
    // and lieu does not exist there. Code that names a field directly has to know which edition it
    // serves.
    p.champsphotos = {
        QStringLiteral("compteur"),    QStringLiteral("repertoire"), QStringLiteral("fichier"),
        QStringLiteral("annee"),       QStringLiteral("lieu"),       QStringLiteral("evenement"),
        QStringLiteral("personnages"), QStringLiteral("pixels"),     QStringLiteral("memoire"),
        QStringLiteral("color"),       QStringLiteral("type"),       QStringLiteral("typephoto"),
        QStringLiteral("cdromid"),     QStringLiteral("texte"),      QStringLiteral("audio")};
    // The same fields as in `champsphotos` but with a capital, so comparing the two lists needs to
    // ignore case: "Lieu" and "lieu" are different for QString's ==.
    p.champsmodifiables = {QStringLiteral("Evenement"), QStringLiteral("Lieu"),
                           QStringLiteral("Personnages")};
    p.colonnescommentaires = true;
    p.supprimeintcdromid = true;

    // The demonstration values go with `albumdemo`, True below. The wedding edition has that
    // switch False and leaves these members at their defaults.
    p.prefixedemo = QStringLiteral("DEMP");
    p.titredemo = QStringLiteral("LA FAMILLE BERVIK");
    p.classeursdemo = {QStringLiteral("familber"), QStringLiteral("mabervik")};

    p.accueilvisu = QStringLiteral("BIENVENUE DANS L'ALBUM PHOTOS");
    // The space at the end belongs to the value. The other editions do not set this member.
    p.prefixetitrevisu = QStringLiteral("DE ");

    // Built apart from the list because entree() cannot set `amovibleseulement`. It is the one
    // entry of the three menus with the control AlbumUniteAmovible, and it names neither a key nor
    // a window.
    EntreeMenu transfert =
        entree(QStringLiteral("TRANSFERER LA SAUVEGARDE"), C::AlbumUniteAmovible);
    transfert.amovibleseulement = true;
    // The order is the menu's order, and the default entries stand between its groups. A window
    // name must match a name known to the window registry, case included ("Struct" but "CHAMPS"),
    // as forme() throws for any other. A documentation key must exist in `rubriques`, or
    // choixDoc() returns an empty choice.
    p.menu = {
        entree(Visualisation, C::AlbumNonVide, {}, QStringLiteral("Chargement")),
        entree(DocVisualisation, C::Aucun, QStringLiteral("docvisu"), QStringLiteral("DOC")),
        EntreeMenu{},
        entree(Acquisition, C::DeuxClasseurs, {}, QStringLiteral("SAISIE")),
        EntreeMenu{},
        entree(Structure, C::Aucun, {}, QStringLiteral("Struct")),
        entree(QStringLiteral("RECUPERER UN ALBUM PHOTOS EXISTANT"), C::Confirmation, {},
               QStringLiteral("Transfert")),
        entree(Accueil, C::AlbumNonVide, QStringLiteral("accueil"), QStringLiteral("Accueil")),
        entree(CommentairesTexteAudio, C::AlbumNonVide, QStringLiteral("textcom"),
               QStringLiteral("Textcom")),
        entree(ChampsBase, C::AlbumNonVide, QStringLiteral("champs"), QStringLiteral("CHAMPS")),
        entree(Gravure, C::AlbumNonVide, QStringLiteral("gravure"), QStringLiteral("GRAVURE")),
        entree(Jaquettes, C::AlbumNonVide, QStringLiteral("jaquette"), QStringLiteral("JAQUETTE")),
        entree(Envoi, C::AlbumNonVide, QStringLiteral("envoi"), QStringLiteral("ENVOI")),
        transfert,
        EntreeMenu{},
        entree(DocAcquisition, C::Aucun, QStringLiteral("depart"), QStringLiteral("DOC")),
        entree(Contact, C::Aucun, QStringLiteral("contact"), QStringLiteral("CONTACT")),
        entree(Quitter),
    };
    p.titrenbclasseurs = QStringLiteral("NOMBRE DE CLASSEURS");
    p.textenbclasseurs = QStringLiteral("La structure Photos doit comporter au moins 2 classeurs");
    p.texteaucunalbum = QStringLiteral("Aucun Album Photos n'est défini");
    p.repeintdeselectionne = true;
    // Zero here and in the wedding edition; the postcard edition sets 132.
    p.paysmaxjaquettes = 0;

    p.fichmail = QStringLiteral("mailphot.txt");
    p.fichsupport = QStringLiteral("textphot.txt");
    // The same stem serves three times: this window, the file `fichsupport` and, in small letters,
    // the documentation key "textphot". The other editions follow the pattern with TEXTCART and
    // TEXTMAR.
    p.fenetrecomvisu = QStringLiteral("TEXTPHOT");
    p.lignecommentaire = QStringLiteral("Envoi de commentaire pour l'Album Photos");

    p.repenvoi = QStringLiteral("ENVPHOTO");
    p.baseenvoi = QStringLiteral("brivalon.mdb");
    p.sujetenvoi = QStringLiteral("Envoi de la photo:");
    p.sujetcontact = QStringLiteral("Brivalon");
    // The version is part of the sentence, so a new one means editing this text; each edition
    // carries its own.
    p.versioncontact = QStringLiteral("Votre logiciel est la version N97 de BRIVALON.");

    // These switches are set by hand and not worked out from the data above, so the two must be
    // kept in step: `personnes` with the table personnages, `commentairesaudio` with the audio
    // folders, `champsbase` with its menu entry and `champsmodifiables`, `recuperation` and
    // `transfertsauvegarde` with their menu entries, `albumdemo` with the demonstration values.
    p.personnes = true;
    p.commentairesaudio = true;
    p.yeuxrouges = true;
    p.effets = true;
    p.fenetresaisie = true;
    p.assistant = true;
    p.choixlogiciel = true;
    p.recuperation = true;
    p.transfertsauvegarde = true;
    p.champsbase = true;
    p.albumdemo = true;
    return p;
}

// Starts from an empty ParamEdition, not from the photo edition's values, so a member not assigned
// here keeps its default; `prefixetitrevisu` and `classeursexemple` are such members. A member
// added to the photo edition must be considered here and in the wedding edition as well.
ParamEdition creerCartesPostales() {
    ParamEdition p;
    p.edition = Edition::CartesPostales;
    p.nomprog = QStringLiteral("brisomel");
    p.fichierprog = QStringLiteral("brisomel.exe");
    p.motsalbum = QStringLiteral("Album Cartes Postales");
    p.captiondepart = QStringLiteral("CREATION ALBUM CARTES POSTALES");

    p.lignestruct = QStringLiteral("Pour créer un album ou pour changer d'album:");
    p.ligneaucunalbumcd = QStringLiteral("-Pour utiliser un Album Cartes Postales sur CDDVD:");
    p.espacesquitter = 15;

    p.repmarqueur = QStringLiteral("classbs");
    p.fichmarqueur = QStringLiteral("norvesil.txt");
    p.lignesmarqueur = 6;
    p.versionentiere = false;
    p.extmarqueur = QStringLiteral(".ctk");
    p.extinisaisie = QStringLiteral(".cpc");
    p.extinialbum = QStringLiteral(".cpa");

    p.inisaisie = QStringLiteral("torvelin.ini");
    p.titreinisaisie = QStringLiteral("Fichier de configuration Saisie Cartes");
    p.lignesinisaisie = 22;
    p.inialbum = QStringLiteral("norvesil.ini");
    p.titreinialbum = QStringLiteral("Fichier de configuration Album Cartes Postales");
    p.lignesinialbum = 25;
    // Same rule as in the photo edition: torvelin.ini with .cpc gives torvelin.cpc, norvesil.ini
    // with .cpa gives norvesil.cpa.
    p.copieinisaisie = QStringLiteral("torvelin.cpc");
    p.copieinialbum = QStringLiteral("norvesil.cpa");
    p.inialbumfixe = true;
    p.compressiondefaut = 38;

    p.manuelvisu = QStringLiteral("ncarte.rtf");
    p.manuelcreation = QStringLiteral("ntorvlix.rtf");
    p.rtfalbum = QStringLiteral("carte.rtf");
    p.rubriques = rubriquesSansChapitre(QStringLiteral("docvisu"));
    // The key for the viewer's comments is "textcart" here, so a caller using the photo edition's
    // "textphot" gets an empty choice. The keys person, identité, voix and recup are absent too,
    // like the functions they document. "envoi" has a chapter in each manual: with the viewer
    // active it opens ncarte.rtf at 8., otherwise ntorvlix.rtf at 11.7.
    p.rubriques += QList<RubriqueDoc>{
        {QStringLiteral("selection"), M::Visualisation, QStringLiteral("4."), {}},
        {QStringLiteral("affichage"), M::Visualisation, QStringLiteral("5."), {}},
        {QStringLiteral("impression"), M::Visualisation, QStringLiteral("6."), {}},
        {QStringLiteral("textcart"), M::Visualisation, QStringLiteral("7."), {}},
        {QStringLiteral("saisie"), M::Creation, QStringLiteral("7."), {}},
        {QStringLiteral("config"), M::Creation, QStringLiteral("6.2"), {}},
        {QStringLiteral("scanner"), M::Creation, QStringLiteral("8."), {}},
        {QStringLiteral("structure"), M::Creation, QStringLiteral("11.1"), {}},
        {QStringLiteral("accueil"), M::Creation, QStringLiteral("11.2"), {}},
        {QStringLiteral("champs"), M::Creation, QStringLiteral("11.3"), {}},
        {QStringLiteral("gravure"), M::Creation, QStringLiteral("11.4"), {}},
        {QStringLiteral("jaquette"), M::Creation, QStringLiteral("11.5"), {}},
        {QStringLiteral("textcom"), M::Creation, QStringLiteral("11.6"), {}},
        {QStringLiteral("envoi"), M::VisualisationSiVisuactive, QStringLiteral("11.7"),
         QStringLiteral("8.")},
    };

    p.repalbum = {QStringLiteral("photos"), QStringLiteral("miniatur"), QStringLiteral("donnees"),
                  QStringLiteral("accueil"), QStringLiteral("texte")};
    // No audio folder, here or in `repalbum`, which agrees with `commentairesaudio` being False.
    p.repclasseur = {QStringLiteral("photos"), QStringLiteral("miniatur"), QStringLiteral("texte")};
    p.extminiature = QStringLiteral(".jpg");
    p.tailleminiature = 160;
    p.stockageamovible = true;
    p.codestockagemax = 72; // H

    p.modelebase = QStringLiteral("testcart.mdb");
    p.tablesbase = {QStringLiteral("photos"), QStringLiteral("dimensions")};
    // The table dimensions is in the base but not on this list.
    p.tablesvidees = {QStringLiteral("photos")};
    // The location is split into pays, lieu and detail, which are also the three modifiable fields
    // below; the photo edition has evenement and personnages instead of pays and detail.
    p.champsphotos = {
        QStringLiteral("compteur"), QStringLiteral("repertoire"), QStringLiteral("fichier"),
        QStringLiteral("annee"),    QStringLiteral("inconnu"),    QStringLiteral("pays"),
        QStringLiteral("lieu"),     QStringLiteral("detail"),     QStringLiteral("pixels"),
        QStringLiteral("memoire"),  QStringLiteral("color"),      QStringLiteral("cdromid"),
        QStringLiteral("texte"),    QStringLiteral("ordre"),      QStringLiteral("couleursel")};
    p.champsmodifiables = {QStringLiteral("Pays"), QStringLiteral("Lieu"),
                           QStringLiteral("Detail")};
    // Set independently of `champsphotos`, which does hold a field texte: do not deduce one from
    // the other.
    p.colonnescommentaires = false;
    p.supprimeintcdromid = true;

    p.prefixedemo = QStringLiteral("DEMC");
    p.titredemo = QStringLiteral("DU MONDE");
    p.classeursdemo = {QStringLiteral("classe01"), QStringLiteral("classe02")};

    p.accueilvisu = QStringLiteral("ALBUM DE CARTES POSTALES");

    // The controls are not those of the photo menu even where the text is the same: ACCUEIL and
    // the comments use AlbumAverti in place of AlbumNonVide, and ENVOYER DES PHOTOS has no control
    // at all. A change to a shared text reaches the three menus, a change of control just this
    // one.
    p.menu = {
        entree(Visualisation, C::AlbumNonVide, {}, QStringLiteral("Chargement")),
        entree(DocVisualisation, C::Aucun, QStringLiteral("docvisu"), QStringLiteral("DOC")),
        EntreeMenu{},
        entree(Acquisition, C::DeuxClasseurs, {}, QStringLiteral("SAISIE")),
        EntreeMenu{},
        entree(Structure, C::Aucun, {}, QStringLiteral("Struct")),
        entree(Accueil, C::AlbumAverti, QStringLiteral("accueil"), QStringLiteral("Accueil")),
        entree(QStringLiteral("CREER LES TEXTES DE COMMENTAIRES"), C::AlbumAverti,
               QStringLiteral("textcom"), QStringLiteral("Textcom")),
        entree(ChampsBase, C::AlbumNonVide, QStringLiteral("champs"), QStringLiteral("CHAMPS")),
        entree(Gravure, C::AlbumNonVide, QStringLiteral("gravure"), QStringLiteral("GRAVURE")),
        entree(Jaquettes, C::AlbumAvertiPays, QStringLiteral("jaquette"),
               QStringLiteral("JAQUETTE")),
        entree(Envoi, C::Aucun, QStringLiteral("envoi"), QStringLiteral("ENVOI")),
        EntreeMenu{},
        entree(DocAcquisition, C::Aucun, QStringLiteral("depart"), QStringLiteral("DOC")),
        entree(Contact, C::Aucun, QStringLiteral("contact"), QStringLiteral("CONTACT")),
        entree(Quitter),
    };
    p.titrenbclasseurs = QStringLiteral("NOMBRE DE CLASSEURS");
    p.textenbclasseurs = QStringLiteral("La structure Photos doit comporter au moins 2 classeurs");
    p.texteaucunalbum = QStringLiteral("Aucun Album Photos n'est défini");
    p.repeintdeselectionne = false;
    // The one value above zero among the editions. It goes with the control AlbumAvertiPays on the
    // jacket entry and with the field pays, both found in this edition alone.
    p.paysmaxjaquettes = 132;

    p.fichmail = QStringLiteral("mailcart.txt");
    p.fichsupport = QStringLiteral("textcart.txt");
    p.fenetrecomvisu = QStringLiteral("TEXTCART");
    p.lignecommentaire = QStringLiteral("Envoi de commentaire pour l'Album Cartes postales");

    p.repenvoi = QStringLiteral("ENVCARTE");
    p.baseenvoi = QStringLiteral("brisomel.mdb");
    p.sujetenvoi = QStringLiteral("Envoi de la carte postale:");
    p.sujetcontact = QStringLiteral("Brisomel");
    p.versioncontact = QStringLiteral("Votre logiciel est la version N82 de BRISOMEL.");

    // Persons, audio comments, red eyes and effects are off, and so are the choice of program,
    // recovery and transfer; the menu above accordingly has no entry for recovery or transfer.
    p.personnes = false;
    p.commentairesaudio = false;
    p.yeuxrouges = false;
    p.effets = false;
    p.fenetresaisie = true;
    p.assistant = true;
    p.choixlogiciel = false;
    p.recuperation = false;
    p.transfertsauvegarde = false;
    p.champsbase = true;
    p.albumdemo = true;
    return p;
}

// The narrowest edition: of the feature switches at the end, two are True, audio comments and red
// eyes. The demonstration values, `tablesvidees`, `champsmodifiables` and `accueilvisu` are not
// assigned, so code shared by the editions must cope with their defaults, such as an empty list.
ParamEdition creerMariage() {
    ParamEdition p;
    p.edition = Edition::Mariage;
    p.nomprog = QStringLiteral("briquane");
    p.fichierprog = QStringLiteral("briquane.exe");
    p.motsalbum = QStringLiteral("Album Mariage");
    p.captiondepart = QStringLiteral("CREATION ALBUM MARIAGE");

    p.lignestruct = QStringLiteral("Pour changer d'album:");
    p.ligneaucunalbumcd = QStringLiteral("-Pour utiliser un Album Mariage sur CD/DVD:");
    p.espacesquitter = 15;

    p.repmarqueur = QStringLiteral("classbq");
    p.fichmarqueur = QStringLiteral("mariage.txt");
    p.lignesmarqueur = 8;
    p.versionentiere = true;
    p.extmarqueur = QStringLiteral(".gtk");
    p.extinisaisie = QStringLiteral(".gpc");
    p.extinialbum = QStringLiteral(".gpa");

    p.inisaisie = QStringLiteral("torviqua.ini");
    p.titreinisaisie = QStringLiteral("Fichier de configuration Saisie Mariage");
    p.lignesinisaisie = 13;
    p.inialbum = QStringLiteral("mariage.ini");
    p.titreinialbum = QStringLiteral("Fichier de configuration Mariage");
    p.lignesinialbum = 19;
    // Same rule again: torviqua.ini with .gpc gives torviqua.gpc, mariage.ini with .gpa gives
    // mariage.gpa.
    p.copieinisaisie = QStringLiteral("torviqua.gpc");
    p.copieinialbum = QStringLiteral("mariage.gpa");
    p.inialbumfixe = true;
    p.compressiondefaut = 2;

    p.manuelvisu = QStringLiteral("nmariage.rtf");
    p.manuelcreation = QStringLiteral("ntorvqa.rtf");
    p.rtfalbum = QStringLiteral("mariage.rtf");
    p.rubriques = rubriquesSansChapitre(QStringLiteral("docvisu"));
    // "photo", "transfert" and "textmar" are keys of this edition alone, while "selection",
    // "saisie" and "config" do not exist here. For "envoi", an active viewer leads to nmariage.rtf
    // at 9., otherwise to ntorvqa.rtf at 8.7.
    p.rubriques += QList<RubriqueDoc>{
        {QStringLiteral("photo"), M::Visualisation, QStringLiteral("4."), {}},
        {QStringLiteral("affichage"), M::Visualisation, QStringLiteral("5."), {}},
        {QStringLiteral("impression"), M::Visualisation, QStringLiteral("6."), {}},
        {QStringLiteral("transfert"), M::Visualisation, QStringLiteral("7."), {}},
        {QStringLiteral("textmar"), M::Visualisation, QStringLiteral("8."), {}},
        {QStringLiteral("scanner"), M::Creation, QStringLiteral("5."), {}},
        {QStringLiteral("structure"), M::Creation, QStringLiteral("8.1"), {}},
        {QStringLiteral("accueil"), M::Creation, QStringLiteral("8.2"), {}},
        {QStringLiteral("gravure"), M::Creation, QStringLiteral("8.4"), {}},
        {QStringLiteral("jaquette"), M::Creation, QStringLiteral("8.5"), {}},
        {QStringLiteral("textcom"), M::Creation, QStringLiteral("8.6"), {}},
        {QStringLiteral("envoi"), M::VisualisationSiVisuactive, QStringLiteral("8.7"),
         QStringLiteral("9.")},
    };

    p.repalbum = {QStringLiteral("photos"),  QStringLiteral("miniatur"), QStringLiteral("donnees"),
                  QStringLiteral("accueil"), QStringLiteral("texte"),    QStringLiteral("audio"),
                  QStringLiteral("video")};
    p.repclasseur = {QStringLiteral("photos"), QStringLiteral("miniatur"), QStringLiteral("texte"),
                     QStringLiteral("audio")};
    // Set in this edition alone; the two others name their folders in `classeursdemo`.
    p.classeursexemple = {QStringLiteral("mariag01"), QStringLiteral("mariag02")};
    // Miniatures are .bmp files of size 150 here, against .jpg and 160 in the other editions, so
    // neither value may be written as a constant in shared code.
    p.extminiature = QStringLiteral(".bmp");
    p.tailleminiature = 150;
    p.stockageamovible = true;
    p.codestockagemax = 72; // H

    p.modelebase = QStringLiteral("mariage.mdb");
    // One table, with neither personnages nor dimensions: a query on those fails in this edition's
    // base.
    p.tablesbase = {QStringLiteral("photos")};
    p.champsphotos = {
        QStringLiteral("compteur"), QStringLiteral("repertoire"), QStringLiteral("fichier"),
        QStringLiteral("pixels"),   QStringLiteral("taillemem"),  QStringLiteral("color"),
        QStringLiteral("cdromid"),  QStringLiteral("texte"),      QStringLiteral("audio")};
    p.colonnescommentaires = true;
    p.supprimeintcdromid = false;

    // The acquisition entry opens SCANNER directly, where the other editions open SAISIE; this
    // goes with `fenetresaisie` being False. There is no entry for changing the fields of the
    // base, in line with `champsbase`.
    p.menu = {
        entree(Visualisation, C::AlbumNonVide, {}, QStringLiteral("Chargement")),
        entree(DocVisualisation, C::Aucun, QStringLiteral("docvisu"), QStringLiteral("DOC")),
        EntreeMenu{},
        entree(Acquisition, C::DeuxClasseurs, {}, QStringLiteral("SCANNER")),
        EntreeMenu{},
        entree(Structure, C::Aucun, {}, QStringLiteral("Struct")),
        entree(Accueil, C::AlbumNonVide, QStringLiteral("accueil"), QStringLiteral("Accueil")),
        entree(CommentairesTexteAudio, C::AlbumNonVide, QStringLiteral("textcom"),
               QStringLiteral("Textcom")),
        entree(Gravure, C::AlbumNonVide, {}, QStringLiteral("GRAVURE")),
        entree(Jaquettes, C::AlbumNonVide, {}, QStringLiteral("JAQUETTE")),
        entree(Envoi, C::Aucun, QStringLiteral("envoi"), QStringLiteral("ENVOI")),
        EntreeMenu{},
        entree(DocAcquisition, C::Aucun, QStringLiteral("depart"), QStringLiteral("DOC")),
        entree(Contact, C::Aucun, QStringLiteral("contact"), QStringLiteral("CONTACT")),
        entree(Quitter),
    };
    p.titrenbclasseurs = QStringLiteral("NOMBRE DE REPERTOIRES");
    p.textenbclasseurs =
        QStringLiteral("La structure Photos doit comporter au moins 2 répertoires");
    p.texteaucunalbum = QStringLiteral("Aucun Album Mariage n'est défini");
    p.repeintdeselectionne = false;
    p.paysmaxjaquettes = 0;

    p.fichmail = QStringLiteral("mailmar.txt");
    p.fichsupport = QStringLiteral("textmar.txt");
    p.fenetrecomvisu = QStringLiteral("TEXTMAR");
    p.lignecommentaire = QStringLiteral("Envoi de commentaire pour l'Album Mariage");

    p.repenvoi = QStringLiteral("ENVMAR");
    p.baseenvoi = QStringLiteral("briquane.mdb");
    p.sujetenvoi = QStringLiteral("Envoi de la photo mariage:");
    p.sujetcontact = QStringLiteral("Briquanelo");
    p.versioncontact = QStringLiteral("Votre logiciel est la version N76 de BRIQUANELO.");

    p.personnes = false;
    p.commentairesaudio = true;
    p.yeuxrouges = true;
    p.effets = false;
    p.fenetresaisie = false;
    p.assistant = false;
    p.choixlogiciel = false;
    p.recuperation = false;
    p.transfertsauvegarde = false;
    p.champsbase = false;
    p.albumdemo = false;
    return p;
}

const ParamEdition &constantes(Edition e) {
    // Built on first use, so that no static initialisation order matters.
    static const ParamEdition photo = creerPhoto();
    // The three sets are built together at the first call, whichever edition is asked for. Being
    // static and constant, they allow callers to keep the reference or a pointer into it until the
    // program ends.
    static const ParamEdition cartes = creerCartesPostales();
    static const ParamEdition mariage = creerMariage();
    // There is no default case, so a compiler can warn when an edition is added and not handled.
    // Photo, like a value outside the enumeration, ends at the return below.
    switch (e) {
    case Edition::CartesPostales:
        return cartes;
    case Edition::Mariage:
        return mariage;
    case Edition::Photo:
        break;
    }
    return photo;
}

// Holds Photo until lieredition() is called, so a program that never binds an edition runs with
// the photo constants. reinitialiserEtat() does not touch it.
Edition editionLiee = Edition::Photo;

} // namespace

// The first entry with exactly this key, accents and case included, or null when there is none.
// The pointer leads into `rubriques`, so it is valid only while that list is left unchanged.
const RubriqueDoc *ParamEdition::rubriqueDoc(const QString &cle) const {
    for (const RubriqueDoc &r : rubriques)
        if (r.cle == cle)
            return &r;
    return nullptr;
}

// An unknown key gives an empty choice, which the caller has to expect. Example with the photo
// edition's "person": when `albumstock` is False the answer is nphoto.rtf at 5.5; when it is True
// and `visuactive` is False, the answer is ntorvnax.rtf at 7.
ChoixDoc ParamEdition::choixDoc(const QString &cle, bool albumstock, bool visuactive) const {
    const RubriqueDoc *r = rubriqueDoc(cle);
    if (!r)
        return {};
    // Used by the two conditional kinds alone; the fixed kinds return from inside the switch.
    bool visu = false;
    switch (r->manuel) {
    case ManuelDoc::Visualisation:
        return {manuelvisu, r->chapitre};
    case ManuelDoc::Creation:
        return {manuelcreation, r->chapitre};
    case ManuelDoc::VisualisationSiVisionnage:
        // The creation manual is chosen in one case out of four: `albumstock` True with
        // `visuactive` False.
        visu = !albumstock || visuactive;
        break;
    case ManuelDoc::VisualisationSiVisuactive:
        visu = visuactive;
        break;
    }
    // A conditional entry keeps its viewer chapter in `chapitrevisu`, whereas a fixed
    // Visualisation entry keeps it in `chapitre`. Filling the wrong one opens the manual without
    // its chapter.
    if (visu)
        return {manuelvisu, r->chapitrevisu};
    return {manuelcreation, r->chapitre};
}

// Compares the whole text, case included. "MODIFIER CHAMPS BASE DE DONNEES" is found in the photo
// and postcard menus and not in the wedding one.
bool ParamEdition::aEntreeMenu(const QString &texte) const {
    for (const EntreeMenu &e : menu)
        if (e.texte == texte)
            return true;
    return false;
}

// Reads the constants of any edition without changing the bound one.
const ParamEdition &paramEdition(Edition e) {
    return constantes(e);
}

// Changes which set later calls of paramedition() return. A reference obtained earlier still leads
// to the previous edition, so bind first and read afterwards.
void lieredition(Edition e) {
    editionLiee = e;
}

const ParamEdition &paramedition() {
    return constantes(editionLiee);
}

} // namespace album
