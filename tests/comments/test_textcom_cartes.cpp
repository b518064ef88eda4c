// The postcard comment-creation window: E_text first tells what the card's row records of a
// stored text, then the text itself is loaded; a table without `texte` loads nothing.
#include "monde_textcom.h"

namespace album::test {
namespace {

// These tests check that the card's `texte` column decides whether a text is announced and loaded,
// whatever files exist. Rows and RTF files are prepared before the window opens; choosing a card
// then updates the label, its colours and the text box. A recorded text gives a green label, while
// a zero or a missing column gives a yellow one.
class TextcomCartes : public MondeTextcom {
protected:
    Edition edition() const override { return Edition::CartesPostales; }
    static void carte(const QString &fichier, bool texte) {
        dao::Database db(Base);
        db.Execute(
            QStringLiteral("INSERT INTO photos (repertoire, fichier, annee, inconnu, pays, "
                           "lieu, detail, ordre, pixels, memoire, color, cdromid, texte) "
                           "VALUES ('classe01', ?, 1958, 0, 'France', 'Bourges', 'Cathédrale', "
                           "1, '1200x1600', 5, 1, 1.0, ?)"),
            {fichier, texte ? 1 : 0});
    }
    QColor fondTexte() const { return t->E_text->palette().color(QPalette::Window); }
};

TEST_F(TextcomCartes, EtatDuTexteSelonLaLigneDeLaCarte) {
    carte("stpet001", true);
    // This card has neither the flag nor a file. It is chosen second, so the label must also lose
    // the green left by the first card.
    carte("bour001", false);
    rtf(Textes1 + "stpet001.rtf", QStringLiteral("Saint-Pétersbourg en hiver"));
    ASSERT_NE(ouvrirTextcom(), nullptr);
    ASSERT_TRUE(choisir("classe01", "stpet001"));
    // Only the start is compared, as the label may go on after these words.
    EXPECT_TRUE(t->E_text->text().startsWith("Texte classe01\\stpet001 dans le Stockage"))
        << t->E_text->text().toStdString();
    EXPECT_EQ(fondTexte(), QColor(0, 255, 0));
    EXPECT_EQ(t->E_text->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_EQ(t->T_texte->Text(), "Saint-Pétersbourg en hiver");
    ASSERT_TRUE(choisir("classe01", "bour001"));
    EXPECT_EQ(t->E_text->text(), "Pas de texte classe01\\bour001 dans le Stockage");
    EXPECT_EQ(fondTexte(), QColor(255, 255, 0));
    EXPECT_EQ(t->E_text->palette().color(QPalette::WindowText), QColor(0, 0, 0));
}

TEST_F(TextcomCartes, SansChampTexteRienNEstCharge) {
    {
        // The inner block closes this connection before the window opens on the changed table.
        dao::Database db(Base);
        db.Execute(QStringLiteral("ALTER TABLE photos DROP COLUMN texte"));
        db.Execute(
            QStringLiteral("INSERT INTO photos (repertoire, fichier, annee, inconnu, pays, "
                           "lieu, detail, ordre, pixels, memoire, color, cdromid) VALUES "
                           "('classe01', 'stpet001', 1958, 0, 'Russie', 'Saint-Pétersbourg', "
                           "'La Neva', 1, '1200x1600', 5, 1, 1.0)"));
    }
    // The file does exist, so an empty box can only come from the missing column, not from a
    // missing text.
    rtf(Textes1 + "stpet001.rtf", QStringLiteral("Un texte qui ne doit pas venir"));
    ASSERT_NE(ouvrirTextcom(), nullptr);
    ASSERT_TRUE(choisir("classe01", "stpet001"));
    EXPECT_EQ(t->E_text->text(), "Pas de texte classe01\\stpet001 dans le Stockage");
    EXPECT_EQ(fondTexte(), QColor(255, 255, 0));
    EXPECT_TRUE(t->T_texte->Text().isEmpty());
}

} // namespace
} // namespace album::test
