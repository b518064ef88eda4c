// Removing a person: the confirmation, the register row, the photos' persons lists, the
// identity picture and the voice on the unit and on the backup.
#include "monde_person.h"

namespace album::test {
namespace {

// Builds the full wording of the confirmation for one key. The adjacent literals join into one
// string, and a lone \r ends each line, so a changed accent, comma or \r here breaks the equality
// check on Question.
QString question(const QString &cle) {
    return QStringLiteral("Vous allez supprimer le personnage ") + cle +
           QStringLiteral(" de la table personnages.\r"
                          "Si elle existe,la photo d'identité correspondante sera supprimée.\r"
                          "S'il existe,le message vocal correspondant sera supprimé.\r"
                          "Les champs personnages de la table photos des photos contenant ce "
                          "personnage seront "
                          "modifiés.\r"
                          "Pas d'annulation possible.\r"
                          "Continuer ?");
}
const QString Question = question(QStringLiteral("Jean"));

class Suppression : public MondePerson {
protected:
    // The register and the photos' lists are filled before any window opens, since supprimer opens
    // the window itself. The lists cover the key in the middle (p1), alone (p2), repeated beside
    // near matches (p3), only as part of a longer name (p4), and absent (p5).
    void SetUp() override {
        MondePerson::SetUp();
        ajouter({"A", "B"});
        Pers jean{QStringLiteral("Jean")};
        jean.photo = QStringLiteral("jean");
        jean.voix = QStringLiteral("jean");
        ajouter(jean);
        ajouter({"Jean-Pierre"});
        ajouterPhoto(QStringLiteral("p1"), QStringLiteral("A,Jean,B"));
        ajouterPhoto(QStringLiteral("p2"), QStringLiteral("Jean"));
        ajouterPhoto(QStringLiteral("p3"), QStringLiteral("Jean-Pierre,Jean,jean,Jean"));
        ajouterPhoto(QStringLiteral("p4"), QStringLiteral("Jean-Pierre"));
        ajouterPhoto(QStringLiteral("p5"), QStringLiteral("A,B"));
    }
    // Rows: 1 A, 2 B, 3 Jean, 4 Jean-Pierre.
    void fichiersDe(const QString &unite, bool wav = true, bool mp3 = true) {
        // Lays out Jean's files on one unit, folders first. The voice files hold only a few bytes
        // because the tests look at whether they exist, not at what they contain. The two flags
        // let a test leave out the WAV or the MP3.
        fichiers::creerDossiers(unite + QStringLiteral("\\ALBUMTEST\\identite"));
        fichiers::creerDossiers(unite + QStringLiteral("\\ALBUMTEST\\voix"));
        creerImage(unite + QStringLiteral("\\ALBUMTEST\\identite\\jean.jpg"));
        if (wav)
            fichiers::ecrireOctets(unite + QStringLiteral("\\ALBUMTEST\\voix\\jean.wav"), "RIFF");
        if (mp3)
            fichiers::ecrireOctets(unite + QStringLiteral("\\ALBUMTEST\\voix\\jean.mp3"), "ID3");
    }
    // Runs a whole deletion: open, switch mode, select the row, answer the box. Files and table
    // changes must be in place before the call, and ligne and cle must mean the same person,
    // because the expected text is built from cle.
    void supprimer(int ligne, int reponse, const QString &cle = QStringLiteral("Jean")) {
        ouvrir();
        mode(QStringLiteral("Supprimer"));
        cliquer(ligne, 2);
        // The answer is queued before the click because the box opens while the click is being
        // handled.
        script().boite(QStringLiteral("SUPPRESSION PERSONNAGE"), question(cle), reponse, {},
                       vbYesNo | vbQuestion);
        cliquer(fenetre->B_okperson);
    }
};

TEST_F(Suppression, NoChangesNothing) {
    fichiersDe(QStringLiteral("D:"));
    supprimer(3, vbNo);
    EXPECT_EQ(script().boites().back().texte, Question);
    EXPECT_EQ(cles().size(), 4);
    EXPECT_EQ(personnesPhoto(QStringLiteral("p1")), QStringLiteral("A,Jean,B"));
    EXPECT_TRUE(existe(QStringLiteral("D:\\ALBUMTEST\\identite\\jean.jpg")));
    EXPECT_FALSE(liaisons.persmodif);
    // Five rows are the heading plus the four persons.
    EXPECT_EQ(fenetre->G_photo->Rows(), 5);
    EXPECT_EQ(fenetre->mode(), QStringLiteral("Supprimer"));
}

// In p3 both exact "Jean" entries go, while "Jean-Pierre" and the lower-case "jean" stay: entries
// are compared whole and with their case. A list left with no name, as in p2, gets a fixed
// sentence and not an empty text.
TEST_F(Suppression, YesRewritesEveryListNamingTheKeyExactly) {
    fichiersDe(QStringLiteral("D:"));
    supprimer(3, vbYes);
    EXPECT_EQ(cles(), (QStringList{"A", "B", "Jean-Pierre"}));
    EXPECT_EQ(personnesPhoto(QStringLiteral("p1")), QStringLiteral("A,B"));
    EXPECT_EQ(personnesPhoto(QStringLiteral("p2")), QStringLiteral("Aucun personnage répertorié"));
    EXPECT_EQ(personnesPhoto(QStringLiteral("p3")), QStringLiteral("Jean-Pierre,jean"));
    EXPECT_EQ(personnesPhoto(QStringLiteral("p4")), QStringLiteral("Jean-Pierre"));
    EXPECT_EQ(personnesPhoto(QStringLiteral("p5")), QStringLiteral("A,B"));
    EXPECT_FALSE(existe(QStringLiteral("D:\\ALBUMTEST\\identite\\jean.jpg")));
    // The WAV goes; the MP3 stays when a WAV was there.
    EXPECT_FALSE(existe(QStringLiteral("D:\\ALBUMTEST\\voix\\jean.wav")));
    EXPECT_TRUE(existe(QStringLiteral("D:\\ALBUMTEST\\voix\\jean.mp3")));
    EXPECT_TRUE(liaisons.persmodif);
    EXPECT_FALSE(fenetre->B_annulperson->isEnabled());
    EXPECT_TRUE(fenetre->B_okperson->isEnabled());
    // The heading plus three persons remain, and the current row goes back to the heading, so no
    // person is selected for a further deletion.
    EXPECT_EQ(fenetre->G_photo->Rows(), 4);
    EXPECT_EQ(fenetre->G_photo->Row(), 0);
    EXPECT_EQ(fenetre->fonctionprec, QStringLiteral("Supprimer"));
}

// The choice between WAV and MP3 is made for each unit by itself. D: has only an MP3, so that
// goes; C: has both, so its WAV goes and its MP3 stays.
TEST_F(Suppression, BackupOuiDeletesOnCTooAndAnMp3AloneGoes) {
    configprog.sauvegarde = QStringLiteral("oui");
    fichiersDe(QStringLiteral("D:"), false, true);
    fichiersDe(QStringLiteral("C:"));
    supprimer(3, vbYes);
    EXPECT_FALSE(existe(QStringLiteral("D:\\ALBUMTEST\\voix\\jean.mp3")));
    EXPECT_FALSE(existe(QStringLiteral("C:\\ALBUMTEST\\identite\\jean.jpg")));
    EXPECT_FALSE(existe(QStringLiteral("C:\\ALBUMTEST\\voix\\jean.wav")));
    EXPECT_TRUE(existe(QStringLiteral("C:\\ALBUMTEST\\voix\\jean.mp3")));
}

// No backup setting is changed here, so the deletion runs with the value left by the set-up, and
// the copies on C: must survive.
TEST_F(Suppression, BackupNonLeavesC) {
    fichiersDe(QStringLiteral("D:"));
    fichiersDe(QStringLiteral("C:"));
    supprimer(3, vbYes);
    EXPECT_TRUE(existe(QStringLiteral("C:\\ALBUMTEST\\identite\\jean.jpg")));
    EXPECT_TRUE(existe(QStringLiteral("C:\\ALBUMTEST\\voix\\jean.wav")));
}

// In SQL patterns _ stands for any one character, and # has a meaning of its own in Access
// patterns. q3 differs from the key only where the key has #, so a loose match there would change
// it. Only q1 holds the exact key and becomes "A".
TEST_F(Suppression, PatternCharactersInAKeyChangeOnlyItsOwnPhotos) {
    ajouter({"Ma#rie_1", "Marie11"});
    ajouterPhoto(QStringLiteral("q1"), QStringLiteral("Ma#rie_1,A"));
    ajouterPhoto(QStringLiteral("q2"), QStringLiteral("Marie11"));
    ajouterPhoto(QStringLiteral("q3"), QStringLiteral("MaXrie_1"));
    ouvrir();
    mode(QStringLiteral("Supprimer"));
    cliquer(5, 2); // A, B, Jean, Jean-Pierre, Ma#rie_1, Marie11
    // Stops the test before anything is deleted if the sort order puts another person on row 5.
    ASSERT_EQ(fenetre->G_photo->TextMatrix(5, 0), QStringLiteral("Ma#rie_1"));
    // The key alone is given as the expected text, so here the box is recognised by an excerpt and
    // not by its whole wording.
    script().boite(QStringLiteral("SUPPRESSION PERSONNAGE"), QStringLiteral("Ma#rie_1"), vbYes);
    cliquer(fenetre->B_okperson);
    EXPECT_EQ(personnesPhoto(QStringLiteral("q1")), QStringLiteral("A"));
    EXPECT_EQ(personnesPhoto(QStringLiteral("q2")), QStringLiteral("Marie11"));
    EXPECT_EQ(personnesPhoto(QStringLiteral("q3")), QStringLiteral("MaXrie_1"));
    EXPECT_FALSE(cles().contains(QStringLiteral("Ma#rie_1")));
    EXPECT_TRUE(cles().contains(QStringLiteral("Marie11")));
}

// A person keyed "Personnage" is added so that a heading text mistaken for a key could hit a real
// record. All five persons must remain, and no box may appear: the press is turned down before the
// confirmation.
TEST_F(Suppression, OkOnTheHeaderRowDeletesNothing) {
    ajouter({"Personnage"});
    ouvrir();
    mode(QStringLiteral("Supprimer"));
    // Model row 0 is the heading row of the grid.
    QTest::mouseClick(
        fenetre->G_photo->viewport(), Qt::LeftButton, {},
        fenetre->G_photo->visualRect(fenetre->G_photo->model()->index(0, 2)).center());
    cliquer(fenetre->B_okperson);
    EXPECT_EQ(cles().size(), 5);
    EXPECT_TRUE(script().boites().empty());
}

TEST_F(Suppression, NamesThatAreNoPlainFileNameDeleteNothing) {
    fichiersDe(QStringLiteral("D:"));
    // The stored photo name climbs out of the folder and back in, so joined to the identity folder
    // it would reach jean.jpg, another person's picture. B's record must still go, but neither of
    // Jean's files may be touched.
    dao::Database db(BaseP);
    db.Execute(QStringLiteral("UPDATE personnages SET photo = ?, voix = ? WHERE personnage = 'B'"),
               {QStringLiteral("..\\identite\\jean"), QStringLiteral("..")});
    supprimer(2, vbYes, QStringLiteral("B"));
    EXPECT_FALSE(cles().contains(QStringLiteral("B")));
    EXPECT_TRUE(existe(QStringLiteral("D:\\ALBUMTEST\\identite\\jean.jpg")));
    EXPECT_TRUE(existe(QStringLiteral("D:\\ALBUMTEST\\voix\\jean.wav")));
}

// Checks the list rewriting alone, without window or database. In the last case the blanks belong
// to the entries: " Jean" and "Jean " both differ from "Jean", so the list comes back unchanged.
TEST(RetirerCle, TokensComparedExactly) {
    struct Cas {
        const char *liste, *cle, *attendu;
    };
    for (const Cas &c :
         {Cas{"A,Jean,B", "Jean", "A,B"}, Cas{"Jean", "Jean", "Aucun personnage répertorié"},
          Cas{"Jean-Pierre,Jean,jean,Jean", "Jean", "Jean-Pierre,jean"},
          Cas{"Jean-Pierre", "Jean", "Jean-Pierre"}, Cas{" Jean,Jean ", "Jean", " Jean,Jean "}})
        EXPECT_EQ(persons::retirerCle(QString::fromUtf8(c.liste), QString::fromUtf8(c.cle)),
                  QString::fromUtf8(c.attendu))
            << c.liste;
}

} // namespace
} // namespace album::test
