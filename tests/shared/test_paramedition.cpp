// The edition constants: the three editions share one program folder, so their file names
// must never collide; each edition's features, folders, tables and menu must agree with one
// another; documentation keys resolve to a manual and a chapter; the binding is one per
// program.
#include "shared/paramedition.h"

#include <QSet>
#include <gtest/gtest.h>

namespace album {
namespace {

// The loops over editions run on this list, so a new edition must be added here as well as in
// nomEdition to be covered.
const Edition ToutesEditions[] = {Edition::Photo, Edition::CartesPostales, Edition::Mariage};

const char *nomEdition(Edition e) {
    // The switch has no default, which lets a compiler warn about an edition without a case. The
    // "?" after it serves a value outside the enumeration.
    switch (e) {
    case Edition::Photo:
        return "photo";
    case Edition::CartesPostales:
        return "cartes";
    case Edition::Mariage:
        return "mariage";
    }
    return "?";
}

// Every name an edition gives a file or folder of the shared program folder.
QStringList nomsDansLeDossierProgramme(const ParamEdition &p) {
    // Fourteen names per edition, 42 for the three. Extensions stand in the list as whole strings,
    // so two editions cannot use the same one either.
    return {p.fichierprog, p.inisaisie,  p.inialbum,       p.extmarqueur, p.extinisaisie,
            p.extinialbum, p.manuelvisu, p.manuelcreation, p.rtfalbum,    p.repenvoi,
            p.baseenvoi,   p.modelebase, p.fichmail,       p.fichsupport};
}

class EditionConstantes : public ::testing::Test {
protected:
    // The edition binding is process-wide and the last test ends with Mariage bound. Photo is
    // restored because tests expect it as the starting edition.
    void TearDown() override { lieredition(Edition::Photo); }
};

TEST_F(EditionConstantes, LesNomsDuDossierProgrammeNeSeRecouvrentPas) {
    // Declared outside the loop over editions, so a name is checked against the other names of its
    // own edition and against those of the editions already seen.
    QSet<QString> vus;
    for (Edition e : ToutesEditions) {
        SCOPED_TRACE(nomEdition(e));
        for (const QString &nom : nomsDansLeDossierProgramme(paramEdition(e))) {
            EXPECT_FALSE(nom.isEmpty());
            // Names are matched without regard to case on the album's drives.
            EXPECT_FALSE(vus.contains(nom.toLower())) << nom.toStdString();
            vus.insert(nom.toLower());
        }
    }
}

TEST_F(EditionConstantes, LesEditionsDifferentOuEllesLeDoivent) {
    // Some columns join several fields: marqueur is folder, backslash and file name, and
    // extensions holds the marker, entry and album extensions in that order, separated by spaces.
    const struct {
        const char *nom;
        Edition edition;
        const char *motsalbum;
        const char *marqueur;
        const char *inisaisie;
        const char *extensions;
        const char *modele;
        const char *repenvoi;
        int lignesini;
        int compression;
    } cas[] = {
        {"photo", Edition::Photo, "Album Photos", "classbv\\apphotos.txt", "torvanex.ini",
         ".stk .crn .abm", "toto.mdb", "ENVPHOTO", 25, 38},
        {"cartes", Edition::CartesPostales, "Album Cartes Postales", "classbs\\norvesil.txt",
         "torvelin.ini", ".ctk .cpc .cpa", "testcart.mdb", "ENVCARTE", 22, 38},
        {"mariage", Edition::Mariage, "Album Mariage", "classbq\\mariage.txt", "torviqua.ini",
         ".gtk .gpc .gpa", "mariage.mdb", "ENVMAR", 13, 2},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        const ParamEdition &p = paramEdition(c.edition);
        EXPECT_EQ(p.edition, c.edition);
        EXPECT_EQ(p.motsalbum, QString::fromUtf8(c.motsalbum));
        // For photo, "classbv" and "apphotos.txt" are joined to "classbv\apphotos.txt", so one
        // column pins both fields.
        EXPECT_EQ(p.repmarqueur + QLatin1Char('\\') + p.fichmarqueur,
                  QString::fromUtf8(c.marqueur));
        EXPECT_EQ(p.inisaisie, QString::fromUtf8(c.inisaisie));
        EXPECT_EQ(QStringList({p.extmarqueur, p.extinisaisie, p.extinialbum}).join(u' '),
                  QString::fromUtf8(c.extensions));
        EXPECT_EQ(p.modelebase, QString::fromUtf8(c.modele));
        EXPECT_EQ(p.repenvoi, QString::fromUtf8(c.repenvoi));
        // The expected 25, 22 and 13 lines also fit the file layout tested further down: one title
        // line plus 8, 7 or 4 blocks of three lines.
        EXPECT_EQ(p.lignesinisaisie, c.lignesini);
        EXPECT_EQ(p.compressiondefaut, c.compression);
    }
}

TEST_F(EditionConstantes, LesTextesDuDemarrageNommentLAlbumDeLEdition) {
    for (Edition e : ToutesEditions) {
        SCOPED_TRACE(nomEdition(e));
        const ParamEdition &p = paramEdition(e);
        // The caption must follow motsalbum: "Album Photos" gives "CREATION ALBUM PHOTOS".
        // Changing an edition's wording in only one of the two places fails here.
        EXPECT_EQ(p.captiondepart, QStringLiteral("CREATION ") + p.motsalbum.toUpper());
        EXPECT_TRUE(p.ligneaucunalbumcd.contains(p.motsalbum));
        // The contact subject must appear in capitals within the version text. QString::contains
        // respects case by default, so a subject in lower case would not match.
        EXPECT_TRUE(p.versioncontact.contains(p.sujetcontact.toUpper()));
        EXPECT_TRUE(p.lignecommentaire.startsWith(QStringLiteral("Envoi de commentaire pour l'")));
    }
    // Literal values, since the number of spaces follows from no other field checked here.
    EXPECT_EQ(paramEdition(Edition::Photo).espacesquitter, 19);
    EXPECT_EQ(paramEdition(Edition::CartesPostales).espacesquitter, 15);
    EXPECT_EQ(paramEdition(Edition::Mariage).espacesquitter, 15);
}

// The reader of these files depends on a regular layout, so a line count must be one more than a
// multiple of three. With 25 lines, 24 remain after the title, which makes 8 settings; 24 or 26
// lines would leave a block incomplete.
TEST_F(EditionConstantes, LesFichiersDeConfigurationOntUnTitrePuisDesBlocsDeTroisLignes) {
    for (Edition e : ToutesEditions) {
        SCOPED_TRACE(nomEdition(e));
        const ParamEdition &p = paramEdition(e);
        // Title, then per setting an empty line, a section line and a value line.
        EXPECT_EQ((p.lignesinisaisie - 1) % 3, 0);
        EXPECT_EQ((p.lignesinialbum - 1) % 3, 0);
        EXPECT_TRUE(p.titreinisaisie.startsWith(QStringLiteral("Fichier de configuration ")));
        EXPECT_TRUE(p.titreinialbum.startsWith(QStringLiteral("Fichier de configuration ")));
        // The album-folder copies carry the INI's base name and the service extension.
        EXPECT_EQ(p.copieinisaisie, p.inisaisie.chopped(4) + p.extinisaisie);
        // chopped(4) removes the last four characters, the dot included, and the service extension
        // brings its own dot. By the same rule torvanex.ini with .crn gives torvanex.crn for the
        // entry file above.
        EXPECT_EQ(p.copieinialbum, p.inialbum.chopped(4) + p.extinialbum);
    }
}

// Features are compared with the lists as booleans, so a mismatch fails in both directions: a
// folder, table or field missing for a feature that is present, and one left over for a feature
// that is absent.
TEST_F(EditionConstantes, DossiersTablesEtChampsSuiventLesFonctionsPresentes) {
    for (Edition e : ToutesEditions) {
        SCOPED_TRACE(nomEdition(e));
        const ParamEdition &p = paramEdition(e);
        // Each folder of a binder must also be a folder of the album; the reverse is not required,
        // since an album may have folders that binders lack.
        for (const QString &rep : p.repclasseur)
            EXPECT_TRUE(p.repalbum.contains(rep)) << rep.toStdString();
        EXPECT_TRUE(p.repalbum.contains(QStringLiteral("donnees")));
        EXPECT_EQ(p.repclasseur.contains(QStringLiteral("audio")), p.commentairesaudio);
        EXPECT_EQ(p.champsphotos.contains(QStringLiteral("audio")), p.commentairesaudio);
        // One flag, personnes, governs four things at once: the folders identite and voix, the
        // table personnages and the photo field personnages. Changing the flag means changing them
        // together.
        EXPECT_EQ(p.repalbum.contains(QStringLiteral("identite")), p.personnes);
        EXPECT_EQ(p.repalbum.contains(QStringLiteral("voix")), p.personnes);
        EXPECT_EQ(p.tablesbase.contains(QStringLiteral("personnages")), p.personnes);
        EXPECT_EQ(p.champsphotos.contains(QStringLiteral("personnages")), p.personnes);
        // Tied to the edition itself and not to a feature flag, unlike the folders above.
        EXPECT_EQ(p.repalbum.contains(QStringLiteral("video")), e == Edition::Mariage);
        // A table to be emptied must be one the database has.
        for (const QString &table : p.tablesvidees)
            EXPECT_TRUE(p.tablesbase.contains(table));
        // Binders have exactly eight characters.
        for (const QString &c : p.classeursdemo + p.classeursexemple)
            EXPECT_EQ(c.size(), 8) << c.toStdString();
        // An edition with a demonstration album has a prefix and exactly two demonstration
        // binders. One without it has an empty prefix and must not list two binders.
        EXPECT_EQ(p.albumdemo, !p.prefixedemo.isEmpty());
        EXPECT_EQ(p.albumdemo, p.classeursdemo.size() == 2);
        // The field editor and its list of editable fields come together: the feature with an
        // empty list fails, and so does a list without the feature.
        EXPECT_EQ(p.champsbase, !p.champsmodifiables.isEmpty());
    }
}

// One row per field, with its expected presence in each edition. Absences matter as much as
// presences: mariage has taillemem where the two others have memoire, and neither name may appear
// on the other side.
TEST_F(EditionConstantes, ChampsDePhotosParEdition) {
    const struct {
        const char *champ;
        bool photo, cartes, mariage;
    } cas[] = {
        {"compteur", true, true, true},    {"fichier", true, true, true},
        {"annee", true, true, false},      {"inconnu", false, true, false},
        {"pays", false, true, false},      {"evenement", true, false, false},
        {"memoire", true, true, false},    {"taillemem", false, false, true},
        {"typephoto", true, false, false}, {"ordre", false, true, false},
        {"cdromid", true, true, true},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.champ);
        const QString champ = QString::fromUtf8(c.champ);
        // Matching is on the whole list entry, so "memoire" is not satisfied by a longer name that
        // contains it.
        EXPECT_EQ(paramEdition(Edition::Photo).champsphotos.contains(champ), c.photo);
        EXPECT_EQ(paramEdition(Edition::CartesPostales).champsphotos.contains(champ), c.cartes);
        EXPECT_EQ(paramEdition(Edition::Mariage).champsphotos.contains(champ), c.mariage);
    }
}

// Walks each menu once, checking its entries singly and collecting the windows they open, then
// compares that set with the edition's feature flags.
TEST_F(EditionConstantes, LeMenuNOuvreQueLesFenetresDeLEdition) {
    for (Edition e : ToutesEditions) {
        SCOPED_TRACE(nomEdition(e));
        const ParamEdition &p = paramEdition(e);
        ASSERT_FALSE(p.menu.isEmpty());
        EXPECT_EQ(p.menu.first().texte, QStringLiteral("VISUALISATION ALBUM"));
        EXPECT_EQ(p.menu.last().texte, QStringLiteral("QUITTER"));
        int separateurs = 0;
        QSet<QString> fenetres;
        for (const EntreeMenu &m : p.menu) {
            // An entry with an empty text is a separator. It must carry neither a control nor a
            // window, because there is nothing to choose.
            if (m.texte.isEmpty()) {
                ++separateurs;
                EXPECT_EQ(m.controle, ControleMenu::Aucun);
                EXPECT_TRUE(m.fenetre.isEmpty());
            }
            // Separators add an empty name to the set. That does not disturb the checks below,
            // which look up given window names.
            fenetres.insert(m.fenetre);
            // A key the menu sets must be one the documentation window knows.
            if (!m.rubrique.isEmpty()) {
                // rubriqueDoc returns a null pointer for a key without documentation, so a
                // misspelt key in a menu entry shows up here.
                EXPECT_NE(p.rubriqueDoc(m.rubrique), nullptr) << m.rubrique.toStdString();
            }
        }
        EXPECT_EQ(separateurs, 3);
        // Equality of two booleans again: an entry opening a window the edition lacks fails, and
        // so does a feature no entry leads to.
        EXPECT_EQ(fenetres.contains(QStringLiteral("SAISIE")), p.fenetresaisie);
        EXPECT_EQ(fenetres.contains(QStringLiteral("Transfert")), p.recuperation);
        EXPECT_EQ(fenetres.contains(QStringLiteral("CHAMPS")), p.champsbase);
        // This feature is looked up by the text of its entry and not by a window name.
        EXPECT_EQ(p.aEntreeMenu(QStringLiteral("TRANSFERER LA SAUVEGARDE")), p.transfertsauvegarde);
    }
}

// The same text can carry a different control in each edition: the welcome photos need a non-empty
// album in photo and only give a warning in cartes. In rows marked as not present the control
// column is not used.
TEST_F(EditionConstantes, EntreesDeMenuEtLeurControle) {
    const struct {
        const char *nom;
        Edition edition;
        const char *texte;
        bool present;
        ControleMenu controle;
    } cas[] = {
        {"photo: accueil refuse un album vide", Edition::Photo, "CREER LES PHOTOS D'ACCUEIL", true,
         ControleMenu::AlbumNonVide},
        {"cartes: accueil avertit seulement", Edition::CartesPostales, "CREER LES PHOTOS D'ACCUEIL",
         true, ControleMenu::AlbumAverti},
        {"cartes: jaquettes limitées en pays", Edition::CartesPostales, "CREER JAQUETTES CD/DVD",
         true, ControleMenu::AlbumAvertiPays},
        {"cartes: textes de commentaires", Edition::CartesPostales,
         "CREER LES TEXTES DE COMMENTAIRES", true, ControleMenu::AlbumAverti},
        {"cartes: pas de commentaires audio", Edition::CartesPostales,
         "CREER DES COMMENTAIRES TEXTE ET AUDIO", false, ControleMenu::Aucun},
        {"photo: envoi vérifie l'album", Edition::Photo, "ENVOYER DES PHOTOS", true,
         ControleMenu::AlbumNonVide},
        {"mariage: envoi sans contrôle", Edition::Mariage, "ENVOYER DES PHOTOS", true,
         ControleMenu::Aucun},
        {"photo: récupération confirmée", Edition::Photo, "RECUPERER UN ALBUM PHOTOS EXISTANT",
         true, ControleMenu::Confirmation},
        {"mariage: pas de champs", Edition::Mariage, "MODIFIER CHAMPS BASE DE DONNEES", false,
         ControleMenu::Aucun},
        {"mariage: acquisition par répertoires", Edition::Mariage, "ACQUISITION DES PHOTOS", true,
         ControleMenu::DeuxClasseurs},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        const ParamEdition &p = paramEdition(c.edition);
        const QString texte = QString::fromUtf8(c.texte);
        // Asserts the presence first, because the loop below checks nothing when no entry has the
        // text, and a missing entry would otherwise pass unnoticed.
        ASSERT_EQ(p.aEntreeMenu(texte), c.present);
        for (const EntreeMenu &m : p.menu) {
            if (m.texte == texte) {
                EXPECT_EQ(m.controle, c.controle);
            }
        }
    }
    // Index 13 is the fourteenth entry, separators included, so adding or removing an entry before
    // it shifts this check.
    const EntreeMenu &transfert = paramEdition(Edition::Photo).menu.at(13);
    EXPECT_EQ(transfert.texte, QStringLiteral("TRANSFERER LA SAUVEGARDE"));
    EXPECT_TRUE(transfert.amovibleseulement);
    EXPECT_EQ(paramEdition(Edition::Mariage).textenbclasseurs,
              QStringLiteral("La structure Photos doit comporter au moins 2 répertoires"));
}

// The expected manual depends on the key, the edition and two flags. For "person" and "envoi" in
// photo, the creation manual ntorvnax.rtf is chosen in the rows where the album is on its storage
// unit and the viewer is not active; with the viewer active, the same keys lead to nphoto.rtf.
TEST_F(EditionConstantes, ChoixDuManuelEtDuChapitre) {
    const struct {
        const char *nom;
        Edition edition;
        const char *cle;
        // Passed on to choixDoc in this order; being two booleans, they could be swapped without a
        // compiler error.
        bool albumstock, visuactive;
        const char *manuel;
        const char *chapitre;
    } cas[] = {
        {"sélection", Edition::Photo, "selection", true, false, "nphoto.rtf", "5."},
        {"config", Edition::Photo, "config", true, false, "ntorvnax.rtf", "6.3"},
        {"docvisu sans chapitre", Edition::Photo, "docvisu", true, false, "nphoto.rtf", ""},
        {"personnes depuis la saisie", Edition::Photo, "person", true, false, "ntorvnax.rtf", "7."},
        {"personnes depuis le visualiseur", Edition::Photo, "person", true, true, "nphoto.rtf",
         "5.5"},
        {"personnes sur CD/DVD", Edition::Photo, "person", false, false, "nphoto.rtf", "5.5"},
        {"envoi depuis le menu", Edition::Photo, "envoi", true, false, "ntorvnax.rtf", "12.8"},
        {"envoi depuis le visualiseur", Edition::Photo, "envoi", true, true, "nphoto.rtf", "9."},
        {"cartes: envoi du menu", Edition::CartesPostales, "envoi", true, false, "ntorvlix.rtf",
         "11.7"},
        {"cartes: textcart", Edition::CartesPostales, "textcart", false, true, "ncarte.rtf", "7."},
        {"cartes: pas de personnes", Edition::CartesPostales, "person", true, true, "", ""},
        {"mariage: liste des photos", Edition::Mariage, "photo", false, true, "nmariage.rtf", "4."},
        {"mariage: scanner", Edition::Mariage, "scanner", true, false, "ntorvqa.rtf", "5."},
        {"mariage: envoi du visualiseur", Edition::Mariage, "envoi", true, true, "nmariage.rtf",
         "9."},
        {"clé inconnue", Edition::Photo, "inconnue", true, false, "", ""},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        const ChoixDoc choix =
            paramEdition(c.edition).choixDoc(QString::fromUtf8(c.cle), c.albumstock, c.visuactive);
        // An empty manual means that the edition has nothing for the key, as for "person" in
        // cartes. A manual with an empty chapter is a valid answer, as for "docvisu".
        EXPECT_EQ(choix.manuel, QString::fromUtf8(c.manuel));
        EXPECT_EQ(choix.chapitre, QString::fromUtf8(c.chapitre));
    }
}

TEST_F(EditionConstantes, LierUneEditionChangeCeQueLitToutLeProgramme) {
    // Holds because the fixture binds Photo again after each test, whatever the previous one had
    // bound.
    EXPECT_EQ(paramedition().edition, Edition::Photo); // bound until a main binds another
    for (Edition e : ToutesEditions) {
        SCOPED_TRACE(nomEdition(e));
        lieredition(e);
        // Compares addresses, not contents: the bound edition is the very object that paramEdition
        // returns, so references taken from either function see the same constants.
        EXPECT_EQ(&paramedition(), &paramEdition(e));
    }
}

} // namespace
} // namespace album
