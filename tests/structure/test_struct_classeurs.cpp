// Binders: names accepted and refused, lower-case folders, the backup, deletion of folders and
// rows on both units; the key filters of the window's boxes.
#include "struct_essai.h"

#include <QApplication>
#include <QClipboard>
#include <QRadioButton>
#include <QTest>

using namespace album;
using namespace album::test;

namespace {

// No album is made in SetUp: each test creates Famille itself, because the backup on C: is wanted
// in some and not in others.
class Classeurs : public StructTest {
protected:
    // Goes through the same button as a deletion, so O_ajout is checked first. A test that expects
    // a box must script it before calling this, since the handler runs to its end here.
    void ajouter(const QString &nom) {
        fenetre->O_ajout->setChecked(true);
        fenetre->T_repertoire->setText(nom);
        ASSERT_TRUE(gestionnaire([&] { fenetre->B_okrep_Click(); }));
    }
    QStringList liste() const {
        QStringList l;
        for (int i = 0; i < fenetre->L_repertoire->count(); ++i)
            l << fenetre->L_repertoire->item(i)->text();
        return l;
    }
};

// Without a backup a binder is four folders, all on D:. After the addition the name box returns to
// xxxxxxxx, ready for the next one.
TEST_F(Classeurs, AbcdefghQuatreDossiers) {
    creer("Famille", 'D');
    ajouter("abcdefgh");
    for (const QString rep : {"photos", "miniatur", "texte", "audio"})
        EXPECT_EQ(dossiers("D:\\Famille\\" + rep), QStringList{"abcdefgh"});
    EXPECT_FALSE(existe("C:\\Famille"));
    EXPECT_EQ(liste(), QStringList{"abcdefgh"});
    EXPECT_EQ(fenetre->T_repertoire->text(), "xxxxxxxx");
}

// The name is typed in capitals and the folders are made in small letters, four on each unit.
TEST_F(Classeurs, AvecSauvegardeHuitDossiersEnMinuscules) {
    creer("Famille", 'D', true);
    ajouter("ABCDEFGH");
    for (const QString unite : {"D:", "C:"})
        for (const QString rep : {"photos", "miniatur", "texte", "audio"})
            EXPECT_EQ(dossiers(unite + "\\Famille\\" + rep), QStringList{"abcdefgh"});
}

class NomsRefuses : public Classeurs, public ::testing::WithParamInterface<const char *> {};

// A refusal makes no folder and puts xxxxxxxx back in the box, so the wrong name does not stay
// there.
TEST_P(NomsRefuses, ErreurDansLeNom) {
    creer("Famille", 'D');
    script().boite("ERREUR DANS LE NOM", "exactement 8 caractères et ne pas être xxxxxxxx", vbOK);
    ajouter(GetParam());
    EXPECT_TRUE(dossiers("D:\\Famille\\photos").isEmpty());
    EXPECT_EQ(fenetre->T_repertoire->text(), "xxxxxxxx");
}

// "abc", "abcdefghi" and the empty name fail on length. The three others have exactly eight
// characters and fail on what they are: xxxxxxxx is the box's own filling, and the two with
// separators would lead to another folder, as ..\..\ab does by climbing two levels.
INSTANTIATE_TEST_SUITE_P(Classeurs, NomsRefuses,
                         ::testing::Values("abc", "abcdefghi", "xxxxxxxx", "", "abc/defg",
                                           "..\\..\\ab"));

// The second name differs only by its capitals. It is compared once put in small letters, so it
// counts as the same binder and the list keeps a single entry.
TEST_F(Classeurs, ClasseurExistant_DejaLa) {
    creer("Famille", 'D');
    ajouter("abcdefgh");
    script().boite("ERREUR DANS LE NOM", "Ce classeur existe déjà", vbOK);
    ajouter("ABCDEFGH");
    EXPECT_EQ(liste(), QStringList{"abcdefgh"});
}

TEST_F(Classeurs, Suppression_DossiersEtLignesSurLesDeuxUnites) {
    creer("Famille", 'D', true);
    ajouter("classe01");
    ajouter("classe02");
    // Carried across both units, so each row has a fichier of its own: 1 to 3 in the base on D:, 4
    // to 6 in the one on C:.
    int numero = 0;
    for (const QString unite : {"D:", "C:"}) {
        env.ecrire(unite + "\\Famille\\photos\\classe01\\a.jpg", "x");
        env.ecrire(unite + "\\Famille\\photos\\classe01\\b.jpg", "x");
        env.ecrire(unite + "\\Famille\\texte\\classe01\\a.rtf", "x");
        const QString base = env.chemin(unite + "\\Famille\\donnees\\Famille.MDB");
        dao::Database db(base);
        // Two rows for the binder to be deleted and one for its neighbour, which must still be
        // there at the end.
        for (const char *r : {"classe01", "classe01", "classe02"})
            db.Execute("INSERT INTO photos (repertoire, fichier) VALUES (?, ?)",
                       {QString(r), QString::number(++numero)});
        db.Close();
        dao::fermerTout(base);
    }
    fenetre->O_supp->setChecked(true);
    fenetre->L_repertoire->setCurrentRow(0);
    // setChecked does not emit clicked, so the handler is called by hand. It copies the chosen
    // binder's name into the box and locks it, so that the name cannot be edited while deleting.
    fenetre->O_supp_Click();
    EXPECT_EQ(fenetre->T_repertoire->text(), "classe01");
    EXPECT_FALSE(fenetre->T_repertoire->isEnabled());
    // The count is that of one unit: each holds two photos of classe01, and the question says 2,
    // not 4.
    script().boite("SUPPRESSION CLASSEUR", "Le classeur classe01 contient 2 photos.", vbYes);
    script().boite("CLASSEUR SUPPRIME", "Le classeur classe01 n'existe plus", vbOK);
    ASSERT_TRUE(gestionnaire([&] { fenetre->B_okrep_Click(); }));
    EXPECT_TRUE(boite("SUPPRESSION CLASSEUR")
                    .contains("de la structure D:\\Famille et de la sauvegarde C:\\Famille."));
    // Folders and rows must go together on both units: classe01 leaves neither, while classe02
    // keeps its folders and its row.
    for (const QString unite : {"D:", "C:"}) {
        for (const QString rep : {"photos", "miniatur", "texte", "audio"})
            EXPECT_EQ(dossiers(unite + "\\Famille\\" + rep), QStringList{"classe02"});
        const QString base = env.chemin(unite + "\\Famille\\donnees\\Famille.MDB");
        EXPECT_EQ(lignes(base, "photos", "classe01"), 0);
        EXPECT_EQ(lignes(base, "photos", "classe02"), 1);
    }
    EXPECT_EQ(liste(), QStringList{"classe02"});
}

// A binder folder that stays (a hidden file in it) is a failure: the user is told the binder
// was not wholly deleted, never "CLASSEUR SUPPRIME".
TEST_F(Classeurs, DossierDuClasseurQuiReste_PasDeClasseurSupprime) {
    creer("Famille", 'D');
    ajouter("classe01");
    // A name beginning with a dot is a hidden file on Unix. It is what keeps the miniatur folder
    // of the binder from being removed.
    env.ecrire("D:\\Famille\\miniatur\\classe01\\.vignettes", "x");
    fenetre->O_supp->setChecked(true);
    fenetre->L_repertoire->setCurrentRow(0);
    // The hidden file lies among the thumbnails and not the photos, so the count is 0, which takes
    // the singular.
    script().boite("SUPPRESSION CLASSEUR", "Le classeur classe01 contient 0 photo.", vbYes);
    script().boite("CLASSEUR NON SUPPRIME", "n'a pas pu être entièrement supprimé", vbOK);
    ASSERT_TRUE(gestionnaire([&] { fenetre->B_okrep_Click(); }));
    // The deletion is partial: the hidden file and its folder remain, while the folder under
    // photos is already gone.
    EXPECT_TRUE(QFile::exists(env.chemin("D:\\Famille\\miniatur\\classe01\\.vignettes")));
    EXPECT_EQ(dossiers("D:\\Famille\\photos"), QStringList{});
}

// Added again after that partial deletion, the binder gets back every folder it lacks; the
// folder that stayed keeps its file.
TEST_F(Classeurs, ReajouteApresSuppressionPartielle_ClasseurComplete) {
    creer("Famille", 'D');
    ajouter("classe01");
    env.ecrire("D:\\Famille\\miniatur\\classe01\\.vignettes", "x");
    fenetre->O_supp->setChecked(true);
    fenetre->L_repertoire->setCurrentRow(0);
    script().boite("SUPPRESSION CLASSEUR", "Le classeur classe01 contient 0 photo.", vbYes);
    script().boite("CLASSEUR NON SUPPRIME", "n'a pas pu être entièrement supprimé", vbOK);
    ASSERT_TRUE(gestionnaire([&] { fenetre->B_okrep_Click(); }));
    // The rest has a meaning only if the photos folder is really missing here, hence an ASSERT
    // that stops the test.
    ASSERT_EQ(dossiers("D:\\Famille\\photos"), QStringList{});

    // No box is scripted: a binder of which only the miniatur folder is left must not be refused
    // as already there, as a complete one is.
    ajouter("classe01");
    for (const QString rep : {"photos", "miniatur", "texte", "audio"})
        EXPECT_EQ(dossiers("D:\\Famille\\" + rep), QStringList{"classe01"}) << rep.toStdString();
    EXPECT_TRUE(QFile::exists(env.chemin("D:\\Famille\\miniatur\\classe01\\.vignettes")));
    // One entry and not two: completing the binder must not list it a second time.
    EXPECT_EQ(liste(), QStringList{"classe01"});
}

// A folder of the binder that cannot be made is named; the others are made.
TEST_F(Classeurs, DossierImpossibleACreer_ClasseurIncompletNommeLeDossier) {
    creer("Famille", 'D', true);
    // With the audio folder of the backup gone, the new binder's folder has no parent there. It is
    // the only one of the eight that cannot be made.
    QDir(env.chemin("C:\\Famille\\audio")).removeRecursively();
    script().boite("CLASSEUR INCOMPLET", "C:\\Famille\\audio\\classe09", vbOK, {}, vbExclamation);
    ajouter("classe09");
    for (const QString rep : {"photos", "miniatur", "texte", "audio"})
        EXPECT_EQ(dossiers("D:\\Famille\\" + rep), QStringList{"classe09"});
    EXPECT_EQ(dossiers("C:\\Famille\\texte"), QStringList{"classe09"});
    // An incomplete binder is listed all the same, since seven of its folders exist.
    EXPECT_EQ(liste(), QStringList{"classe09"});
}

TEST_F(Classeurs, SuppressionSansSauvegarde_EspaceAvantLePoint_NonNeSupprimeRien) {
    creer("Famille", 'D');
    ajouter("classe01");
    fenetre->O_supp->setChecked(true);
    fenetre->L_repertoire->setCurrentRow(0);
    // With no backup to name, the sentence ends right after the structure's path, with a space
    // before the full stop.
    script().boite("SUPPRESSION CLASSEUR", "de la structure D:\\Famille .", vbNo);
    ASSERT_TRUE(gestionnaire([&] { fenetre->B_okrep_Click(); }));
    EXPECT_EQ(dossiers("D:\\Famille\\photos"), QStringList{"classe01"});
    // After a No the name box is left empty; it does not go back to xxxxxxxx as it does after an
    // addition.
    EXPECT_TRUE(fenetre->T_repertoire->text().isEmpty());
}

// The new album has no binder, so no row is chosen. A single box is expected, and no question
// about a deletion.
TEST_F(Classeurs, SuppressionSansClasseurDesigne) {
    creer("Famille", 'D');
    fenetre->O_supp->setChecked(true);
    script().boite("PAS DE CLASSEUR DESIGNE", "Indiquer un classeur", vbOK);
    ASSERT_TRUE(gestionnaire([&] { fenetre->B_okrep_Click(); }));
}

// One key offered to one box. The field champ is the object name by which the box is found, and
// code is the character's code, not a Qt key.
struct Touche {
    const char *cas;
    const char *champ;
    int code;
    bool accepte;
};
// ctest lists a case by its name, not by its bytes.
void PrintTo(const Touche &c, std::ostream *os) {
    *os << c.cas;
}

class Touches : public StructTest, public ::testing::WithParamInterface<Touche> {};

TEST_P(Touches, FiltreDesBoites) {
    const Touche t = GetParam();
    QLineEdit *champ = fenetre->findChild<QLineEdit *>(t.champ);
    ASSERT_NE(champ, nullptr);
    // A box is scripted only for a refused key, because an accepted one passes without a message.
    if (!t.accepte)
        script().boite("ERREUR TEXTE", {}, vbOK);
    // The filter is called directly, without a key event, and its result says whether the
    // character may go in.
    EXPECT_EQ(fenetre->filtreTouche(champ, t.code), t.accepte);
}

// BackSpace is refused here because its code 8 is given straight to the filter. Pressed as a real
// key it is not judged and does delete a letter, as the Editions cases show. 0xE9 is é: an album's
// name takes unaccented letters only.
INSTANTIATE_TEST_SUITE_P(Classeurs, Touches,
                         ::testing::Values(Touche{"NomLettre", "T_nomapp", 'a', true},
                                           Touche{"NomRetourArriere", "T_nomapp", 8, false},
                                           Touche{"NomChiffre", "T_nomapp", '1', false},
                                           Touche{"NomEspace", "T_nomapp", ' ', false},
                                           Touche{"NomAccent", "T_nomapp", 0xE9, false},
                                           Touche{"ClasseurChiffre", "T_repertoire", '7', true},
                                           Touche{"ClasseurTiret", "T_repertoire", '-', false},
                                           Touche{"VersionPoint", "T_version", '.', true},
                                           Touche{"VersionLettre", "T_version", 'v', false},
                                           Touche{"TitreLibre", "T_titre", ' ', true}),
                         [](const auto &info) { return std::string(info.param.cas); });

// Delete is how a wrongly typed letter is taken out of a binder's name. The X server gives the
// key the text DEL (127): it deletes the letter after the cursor and no box is shown, in every
// filtered box.
TEST_F(StructTest, SupprDansLesBoitesFiltrees_EffaceSansMessage) {
    for (QLineEdit *champ : {fenetre->T_repertoire, fenetre->T_nomapp, fenetre->T_version}) {
        SCOPED_TRACE(champ->objectName().toStdString());
        // A disabled box ignores keys, so it is enabled first.
        champ->setEnabled(true);
        // setText is not filtered, so the same "ab1" can be put in the three boxes although
        // T_version refuses letters and T_nomapp digits. With the cursor after "a", Delete takes
        // out "b" and leaves "a1".
        champ->setText("ab1");
        champ->setCursorPosition(1);
        ASSERT_TRUE(gestionnaire([&] {
            QTest::sendKeyEvent(QTest::Click, champ, Qt::Key_Delete, QString(QChar(0x7f)),
                                Qt::NoModifier);
        }));
        EXPECT_EQ(champ->text(), "a1");
    }
    EXPECT_TRUE(script().boites().empty());
}

// The keys as the X server gives them: the editing keys carry a control character as their
// text (BackSpace 8, Return 13, Ctrl+A 1, Ctrl+Z 26), which the filters must not judge.
struct Frappe {
    Qt::Key cle;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    QString texte = {};
};
// A box, its starting text, the keys pressed in order and the text expected at the end. Within
// this unnamed namespace the name hides the Edition that has Photo and CartesPostales.
struct Edition {
    const char *cas;
    const char *champ;
    const char *depart;
    std::vector<Frappe> frappes;
    const char *attendu;
};
void PrintTo(const Edition &c, std::ostream *os) {
    *os << c.cas;
}

// Each of these four gives the key and the control character together, so a filter that looked
// only at the text would see code 8, 1, 26 or 13 and refuse it. The moving keys below carry no
// text.
const Frappe RetourArriere{Qt::Key_Backspace, Qt::NoModifier, QString(QChar(8))};
const Frappe ToutChoisir{Qt::Key_A, Qt::ControlModifier, QString(QChar(1))};
const Frappe Annuler{Qt::Key_Z, Qt::ControlModifier, QString(QChar(26))};
const Frappe Entree{Qt::Key_Return, Qt::NoModifier, QString(QChar(13))};
const Frappe Debut{Qt::Key_Home};
const Frappe Fin{Qt::Key_End};
const Frappe Gauche{Qt::Key_Left};
// The key is found by its distance from A and the text keeps the case given: 'f' gives Key_F with
// the text "f". Only the unaccented letters A to Z have such a key.
Frappe lettre(char c) {
    return {Qt::Key(Qt::Key_A + (QChar::fromLatin1(c).toUpper().unicode() - 'A')), Qt::NoModifier,
            QString(QChar::fromLatin1(c))};
}
// For the digits 0 to 9 only: '2' is two past '0' and gives Key_2.
Frappe chiffre(char c) {
    return {Qt::Key(Qt::Key_0 + (c - '0')), Qt::NoModifier, QString(QChar::fromLatin1(c))};
}

class Editions : public StructTest, public ::testing::WithParamInterface<Edition> {};

// Every editing and moving key does in a filtered box what it does in any text box, and no
// box is shown.
TEST_P(Editions, CommeDansToutTexte) {
    const Edition e = GetParam();
    QLineEdit *champ = fenetre->findChild<QLineEdit *>(e.champ);
    ASSERT_NE(champ, nullptr);
    champ->setEnabled(true);
    champ->setText(e.depart);
    // The cursor is put at the end so that a BackSpace coming first takes out the last character,
    // as it would for someone who has just typed the text.
    champ->setCursorPosition(int(champ->text().size()));
    for (const Frappe &f : e.frappes)
        ASSERT_TRUE(gestionnaire(
            [&] { QTest::sendKeyEvent(QTest::Click, champ, f.cle, f.texte, f.mods); }));
    EXPECT_EQ(champ->text(), e.attendu);
    // If a box did appear, the failure prints the titles of the boxes shown, which tells which
    // filter spoke.
    EXPECT_TRUE(script().boites().empty()) << script().titres().join(",").toStdString();
}

// In "Famxille" four moves to the left bring the cursor from 8 to 4, just after the x, and
// BackSpace takes it out. After ToutChoisir the first letter replaces the whole text, so
// "xxxxxxxx" becomes "Fa". Home then End brings the cursor back to the end, and BackSpace turns
// 1.01 into 1.0.
INSTANTIATE_TEST_SUITE_P(
    Classeurs, Editions,
    ::testing::Values(
        Edition{"NomRetourArriere", "T_nomapp", "Famille", {RetourArriere}, "Famill"},
        Edition{"NomToutChoisirPuisFrappe",
                "T_nomapp",
                "xxxxxxxx",
                {ToutChoisir, lettre('F'), lettre('a')},
                "Fa"},
        Edition{"NomDebutPuisFrappe", "T_nomapp", "amille", {Debut, lettre('F')}, "Famille"},
        Edition{"NomGaucheRetourArriere",
                "T_nomapp",
                "Famxille",
                {Gauche, Gauche, Gauche, Gauche, RetourArriere},
                "Famille"},
        Edition{"NomAnnuler", "T_nomapp", "Famille", {RetourArriere, Annuler}, "Famille"},
        Edition{"NomEntree", "T_nomapp", "Famille", {Entree}, "Famille"},
        Edition{"ClasseurRetourArriere",
                "T_repertoire",
                "classe01",
                {RetourArriere, chiffre('2')},
                "classe02"},
        Edition{"ClasseurToutChoisirPuisFrappe",
                "T_repertoire",
                "classe01",
                {ToutChoisir, lettre('b')},
                "b"},
        Edition{"VersionRetourArriere", "T_version", "1.01", {RetourArriere, chiffre('2')}, "1.02"},
        Edition{"VersionDebutFin", "T_version", "1.01", {Debut, Fin, RetourArriere}, "1.0"}),
    [](const auto &info) { return std::string(info.param.cas); });

// A paste keeps what typing would let through; the first refusal is told once.
TEST_F(StructTest, CollerGardeCeQueLaFrappeLaisse) {
    QLineEdit *nom = fenetre->T_nomapp;
    nom->setText("xxxxxxxx");
    // Everything is selected, so the paste replaces the text and nothing of xxxxxxxx remains.
    nom->selectAll();
    QApplication::clipboard()->setText("Fa mi-lle2");
    script().boite("ERREUR TEXTE", "Seules les lettres sont acceptées", vbOK);
    ASSERT_TRUE(gestionnaire([&] {
        // The paste is made by Ctrl+V, whose text is the control character 22: the filter must let
        // the key through and judge what is pasted.
        QTest::sendKeyEvent(QTest::Click, nom, Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
    }));
    // The space, the hyphen and the 2 are dropped and the letters close up. Three characters are
    // refused, yet a single box is shown.
    EXPECT_EQ(nom->text(), "Famille");
    // The name of the data file follows the name as it changes, so it must reflect the filtered
    // text.
    EXPECT_EQ(fenetre->E_donnees->text(), "Famille.MDB");
    EXPECT_EQ(script().boites().size(), 1u);

    // Beyond the name's length, the letters that fit.
    nom->setText(QString(58, 'a'));
    // 58 letters are in place and three are pasted, 61 in all for a limit of 60: b and c go in, d
    // is left out and the box tells the limit.
    nom->setCursorPosition(58);
    QApplication::clipboard()->setText("bcd");
    script().boite("ERREUR TEXTE", "Le nom de l'album ne peut dépasser 60 lettres.", vbOK);
    ASSERT_TRUE(gestionnaire([&] { nom->paste(); }));
    EXPECT_EQ(nom->text(), QString(58, 'a') + "bc");

    QLineEdit *version = fenetre->T_version;
    version->setText("1.01");
    version->selectAll();
    // Only the x is dropped: "2.0x5" gives 2.05. The filter looks at each character, not at the
    // form of the version, which messageaccueil checks later.
    QApplication::clipboard()->setText("2.0x5");
    script().boite("ERREUR TEXTE", "Seuls chiffres et point décimal sont acceptés", vbOK);
    ASSERT_TRUE(gestionnaire([&] { version->paste(); }));
    EXPECT_EQ(version->text(), "2.05");
    // The list of boxes runs from the start of the test: three pastes, one box for each.
    EXPECT_EQ(script().boites().size(), 3u);
}

} // namespace
