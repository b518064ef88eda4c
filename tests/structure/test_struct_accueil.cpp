// The welcome message: date, title width, version form and order, and the new storage unit
// that empties every binder's files while folders and rows stay.
#include "struct_essai.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using namespace album;
using namespace album::test;

namespace {

// Types a text into a box key by key, as a keyboard does (any character, not only ASCII).
void taper(QWidget *boite, const QString &texte) {
    // The key code is Qt::Key_unknown, so the text alone carries the character, and each character
    // reaches the box as an event of its own. A refusal is therefore raised letter by letter:
    // "Łódź" gives two boxes, one for Ł and one for ź.
    for (const QChar c : texte)
        QTest::sendKeyEvent(QTest::Click, boite, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Each test starts from the album Famille on D:, made without a backup. Its marker then holds
// version 1.01, the title LULU ET JULOT TARTEMPION and the date 05/03/2014, and these are the
// values expected wherever a refusal must leave the marker as it was.
class Accueil : public StructTest {
protected:
    void SetUp() override {
        StructTest::SetUp();
        // The album is made through the window's own button, so the marker on D: and the fields of
        // albumcourant are those that a real creation leaves.
        creer("Famille", 'D');
    }
};

// The whole number stays 1, so no question is scripted. The entire marker is compared, which shows
// that the version line changed and the other lines did not.
TEST_F(Accueil, De101A102_SansQuestion) {
    fenetre->T_version->setText("1.02");
    fenetre->messageaccueil();
    EXPECT_FALSE(fenetre->erreuraccueil);
    EXPECT_EQ(marqueur(), marqueurAttendu("Famille", "1.02"));
    EXPECT_EQ(albumcourant.numversion, "1.02");
    // 1.02 has no exact binary form, hence the float comparison with its small tolerance.
    EXPECT_FLOAT_EQ(albumcourant.valversion, 1.02f);
}

// Two calls are needed. The first takes the album from 1.01 to 1.05; without it 1.04 would be a
// rise and not a step back. The refusal puts 1.05 back in the box and leaves it in the marker.
TEST_F(Accueil, De105A104_RefuseEtVersionRemise) {
    fenetre->T_version->setText("1.05");
    fenetre->messageaccueil();
    fenetre->T_version->setText("1.04");
    script().boite("NUMERO DE VERSION", "ne peut inférieur au numéro actuel", vbOK);
    fenetre->messageaccueil();
    EXPECT_TRUE(fenetre->erreuraccueil);
    EXPECT_EQ(fenetre->T_version->text(), "1.05");
    EXPECT_EQ(ligneMarqueur(2), "1.05");
}

// One refused version and what the refusal leaves. The text is compared whole, so a trailing space
// counts: "x.xx" and "x.xx " are two different messages.
struct FormeVersion {
    const char *cas;
    const char *version;
    const char *texte;
    bool remise; // the box shows the current version again
};
// ctest lists a case by its name, not by its bytes.
void PrintTo(const FormeVersion &c, std::ostream *os) {
    *os << c.cas;
}

class FormesVersion : public Accueil, public ::testing::WithParamInterface<FormeVersion> {};

// The box is scripted with an empty text and its real text is read afterwards through boite(), so
// that it can be compared exactly and not by a fragment.
TEST_P(FormesVersion, RefuseeAvecSonTexte) {
    const FormeVersion f = GetParam();
    fenetre->T_version->setText(f.version);
    script().boite("ERREUR FORMAT VERSION", {}, vbOK);
    fenetre->messageaccueil();
    EXPECT_EQ(boite("ERREUR FORMAT VERSION"), f.texte);
    EXPECT_TRUE(fenetre->erreuraccueil);
    // When remise is false the refused text stays for the user to correct: "1.0" is still shown,
    // while "11.0" gives way to 1.01. The marker keeps 1.01 in both cases.
    EXPECT_EQ(fenetre->T_version->text(), f.remise ? "1.01" : f.version);
    EXPECT_EQ(ligneMarqueur(2), "1.01");
}

// Four of the five have the four characters of x.xx and fail on what they contain: a leading zero,
// a misplaced point, two points, letters. "1.0" is one character short; it alone stays in the box,
// and its message has no trailing space.
INSTANTIATE_TEST_SUITE_P(
    Accueil, FormesVersion,
    ::testing::Values(
        FormeVersion{"ZeroPointZeroUn", "0.01",
                     "Le format de la version doit être:x.xx avec le 1er x >0 ", true},
        FormeVersion{"OnzePointZero", "11.0", "Le format de la version doit être:x.xx ", true},
        FormeVersion{"UnPointZero", "1.0", "Le format de la version doit être:x.xx", false},
        FormeVersion{"UnPointPointUn", "1..1", "Le format de la version doit être:x.xx ", true},
        FormeVersion{"LettresCollees", "1.ab", "Le format de la version doit être:x.xx ", true}),
    [](const auto &info) { return std::string(info.param.cas); });

// An album with its backup, filled alike on D: and C:, and a version box already at 2.01. Going
// from 1.01 to 2.01 changes the whole number, which is what brings up the questions about a new
// storage unit.
class NouvelleUnite : public StructTest {
protected:
    void SetUp() override {
        StructTest::SetUp();
        creer("Famille", 'D', true);
        for (const QString unite : {"D:", "C:"}) {
            for (const QString rep : {"photos", "miniatur", "texte", "audio"}) {
                // No binder is added through the window: writing these files is what makes the
                // classe01 and classe02 folders, 16 files over the two units.
                env.ecrire(unite + "\\Famille\\" + rep + "\\classe01\\a.jpg", "x");
                env.ecrire(unite + "\\Famille\\" + rep + "\\classe02\\b.jpg", "x");
            }
            // Storage and backup each have a base of their own, so the row is put in both and can
            // be counted in both later.
            dao::Database db(env.chemin(unite + "\\Famille\\donnees\\Famille.MDB"));
            db.Execute("INSERT INTO photos (repertoire, fichier, cdromid) VALUES (?, ?, ?)",
                       {"classe01", "a", 1.01});
            db.Close();
            dao::fermerTout(env.chemin(unite + "\\Famille\\donnees\\Famille.MDB"));
        }
        fenetre->T_version->setText("2.01");
    }
};

TEST_F(NouvelleUnite, OuiDeuxFois_FichiersVidesDossiersEtLignesGardes) {
    // The two questions share one title and are answered in the order they are scripted: first the
    // warning for disc 2, then the one about the time it takes.
    script().boite("NOUVEAU STOCKAGE", "pour le CD/DVD 2.", vbYes, {}, vbYesNo + vbCritical);
    script().boite("NOUVEAU STOCKAGE", "plusieurs minutes", vbYes);
    fenetre->messageaccueil();
    // boite() would give the last box of that title, which is the second question. The first one
    // is reached by counting back two from the end of the list.
    EXPECT_TRUE(script()
                    .boites()
                    .at(script().boites().size() - 2)
                    .texte.contains("qui seront également supprimés de la sauvegarde C:\\Famille"));
    for (const QString unite : {"D:", "C:"}) {
        for (const QString rep : {"photos", "miniatur", "texte", "audio"}) {
            // Emptying must stop at the files: the binder folders remain on both units, and the
            // photos row of each base is still there.
            EXPECT_EQ(dossiers(unite + "\\Famille\\" + rep), (QStringList{"classe01", "classe02"}));
            EXPECT_TRUE(fichiersDe(unite + "\\Famille\\" + rep + "\\classe01").isEmpty());
            EXPECT_TRUE(fichiersDe(unite + "\\Famille\\" + rep + "\\classe02").isEmpty());
        }
        EXPECT_EQ(lignes(env.chemin(unite + "\\Famille\\donnees\\Famille.MDB"), "photos"), 1);
    }
    EXPECT_EQ(marqueur(), marqueurAttendu("Famille", "2.01"));
    EXPECT_EQ(fenetre->Caption(), "CREATION STRUCTURE");
}

// A No to the second question must undo the Yes to the first: the files are still there, the
// version box returns to 1.01 and the marker was not rewritten with 2.01.
TEST_F(NouvelleUnite, NonALaSeconde_RienNestSupprime) {
    script().boite("NOUVEAU STOCKAGE", {}, vbYes);
    script().boite("NOUVEAU STOCKAGE", {}, vbNo);
    fenetre->messageaccueil();
    EXPECT_TRUE(fenetre->erreuraccueil);
    EXPECT_EQ(fenetre->T_version->text(), "1.01");
    EXPECT_EQ(fichiersDe("D:\\Famille\\photos\\classe01"), QStringList{"a.jpg"});
    EXPECT_EQ(ligneMarqueur(2), "1.01");
}

// The day is read first, with a slash or a hyphen, and written on two digits with slashes:
// 5/3/2014 becomes 05/03/2014. In 17-11-2015 the 17 can only be a day.
TEST_F(Accueil, DateLueEtEcriteJjMmAaaa) {
    fenetre->T_date->setText("5/3/2014");
    fenetre->messageaccueil();
    EXPECT_EQ(ligneMarqueur(4), "05/03/2014");
    fenetre->T_date->setText("17-11-2015");
    fenetre->messageaccueil();
    EXPECT_EQ(ligneMarqueur(4), "17/11/2015");
}

// Only the date's box is scripted although 0.01 is a refused version too: the date is checked
// first and its failure ends the call.
TEST_F(Accueil, DateEnLettres_RefuseeAvantLeReste) {
    fenetre->T_date->setText("mars");
    fenetre->T_version->setText("0.01"); // never looked at
    script().boite("ERREUR FORMAT DATE", "Le format de la date doit être:jj/mm/aaaa", vbOK);
    fenetre->messageaccueil();
    EXPECT_TRUE(fenetre->erreuraccueil);
    EXPECT_EQ(ligneMarqueur(4), "05/03/2014");
}

// The limit is a width on screen, not a number of letters: 40 W are refused, then 40 i are
// accepted and written.
TEST_F(Accueil, TitreTropLargePourSaBoite) {
    fenetre->T_titre->setText(QString(40, 'W'));
    script().boite("TITRE TROP LONG", "Titre trop long", vbOK);
    fenetre->messageaccueil();
    EXPECT_TRUE(fenetre->erreuraccueil);
    EXPECT_EQ(ligneMarqueur(3), "LULU ET JULOT TARTEMPION");

    fenetre->T_titre->setText(QString(40, 'i')); // as many letters, narrow ones
    fenetre->messageaccueil();
    EXPECT_FALSE(fenetre->erreuraccueil);
    EXPECT_EQ(ligneMarqueur(3), QString(40, 'i'));
}

// The marker is Windows-1252 text: what it cannot hold is taken out as it is typed or pasted,
// with a message naming it, never written as "?".
TEST_F(Accueil, TitreHorsCodePage_RetireALaFrappeEtAuCollage) {
    // ó and d are in the code page and stay; Ł and ź are not and go, each with its own box, which
    // leaves "ód".
    QLineEdit *titre = fenetre->T_titre;
    titre->clear();
    script().boite("ERREUR TEXTE", "non accepté dans le titre: Ł", vbOK);
    script().boite("ERREUR TEXTE", "non accepté dans le titre: ź", vbOK);
    ASSERT_TRUE(gestionnaire([&] { taper(titre, QStringLiteral("Łódź")); }));
    EXPECT_EQ(titre->text(), QStringLiteral("ód"));

    // The cursor stands between O and Ë. Of the four characters pasted only "a" goes in, so the
    // cursor moves from 2 to 3. A single box names the three others, the tab by its code, [9],
    // after those that can be shown.
    titre->setText(QStringLiteral("NOËL"));
    titre->setCursorPosition(2);
    QGuiApplication::clipboard()->setText(QStringLiteral("中a\tΩ"));
    script().boite("ERREUR TEXTE", QStringLiteral("titre: 中Ω[9]"), vbOK);
    ASSERT_TRUE(gestionnaire([&] { titre->paste(); }));
    EXPECT_EQ(titre->text(), QStringLiteral("NOaËL"));
    EXPECT_EQ(titre->cursorPosition(), 3);

    fenetre->B_accueil_Click();
    EXPECT_EQ(ligneMarqueur(3), QStringLiteral("NOaËL"));
    // The raw byte is checked as well: Ë must be the single byte CB. The escape ends there because
    // L is not a hexadecimal digit.
    EXPECT_EQ(marqueur().split('\r').at(3), QByteArray("NOa\xCBL"));
}

// A title set by the program rather than typed is refused whole when the marker is written.
TEST_F(Accueil, TitreHorsCodePage_RefuseAEnregistrer) {
    // The five letters are Greek, the Α included although it looks like a Latin A, so none of them
    // has a place in Windows-1252.
    fenetre->T_titre->setText(QStringLiteral("ΑΘΗΝΑ"));
    script().boite("ERREUR TEXTE", "ΑΘΗΝ", vbOK);
    fenetre->messageaccueil();
    EXPECT_TRUE(fenetre->erreuraccueil);
    EXPECT_EQ(ligneMarqueur(3), "LULU ET JULOT TARTEMPION");
}

// The button does more than messageaccueil: besides the unit's marker, it renews the copy in the
// album's folder and the one in the program folder.
TEST_F(Accueil, BoutonEnregistrer_CopieLeMarqueurDansLAlbum) {
    fenetre->T_titre->setText("LES DUPONT");
    fenetre->B_accueil_Click();
    EXPECT_EQ(env.lire("D:\\Famille\\apphotos.txt"),
              marqueurAttendu("Famille", "1.01", "LES DUPONT"));
    // The program folder's copy too: a new album on the same unit deletes the unit's marker,
    // and choosing this album again puts that copy back.
    EXPECT_EQ(env.lire(prog("Famille.stk")), marqueurAttendu("Famille", "1.01", "LES DUPONT"));
    // Making a second album on D: puts Autre in the unit's marker, so the title LES DUPONT can
    // come back on choosing Famille only if it was kept elsewhere.
    creer("Autre", 'D');
    fenetre->selectionnerApp(fenetre->indexApp("Famille"));
    EXPECT_EQ(albumcourant.titrealbum, "LES DUPONT");
    EXPECT_EQ(fenetre->T_titre->text(), "LES DUPONT");
}

} // namespace
