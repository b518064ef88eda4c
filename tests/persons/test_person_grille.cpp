// The Modifier mode: a click opens an editor on the cell, OK writes it back, ANNULER puts the
// previous value back; the picker of relations; scrolling; the identity and voice columns.
#include "monde_person.h"

#include <QScrollBar>

namespace album::test {
namespace {

// Edits single cells of a register of three people and checks the stored row after OK and again
// after ANNULER. A click on a cell loads its value into a text box, or into the list of persons
// for a relation column. OK writes the value and keeps the former one for a single undo. Rows
// added later appear only when the mode is chosen again, which is why some tests go through Voir
// and back. The grid shows a stored slash or a year of 0 as an empty cell, and both have to
// survive an undo.
class Modifier : public MondePerson {
protected:
    void SetUp() override {
        MondePerson::SetUp();
        Pers jean{QStringLiteral("Jean"), QStringLiteral("Dupont"), 1920, 1980};
        // Paul has no row of his own, whereas both parents have one.
        jean.conjoints = QStringLiteral("Marie,Paul");
        jean.parents = QStringLiteral("Jeanne,Marie");
        ajouter(jean);
        ajouter(Pers{QStringLiteral("Jeanne"), QStringLiteral("Durand")});
        ajouter(Pers{QStringLiteral("Marie"), QStringLiteral("Martin")});
        ouvrir();
        mode(QStringLiteral("Modifier"));
    }
    // Rows: 1 Jean, 2 Jeanne, 3 Marie.
    void choisir(const QString &nom) {
        QListWidget *l = fenetre->L_personnage;
        // An exact match is needed because Jean is also the beginning of Jeanne.
        const auto items = l->findItems(nom, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        // Items are not widgets, so the click goes to the viewport, whose coordinates
        // visualItemRect uses. A click toggles: it selects a free name and releases a selected
        // one.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(items[0]).center());
    }
};

TEST_F(Modifier, RelationCellSelectsItsNamesAndNoneStoresSlash) {
    cliquer(1, 5); // Parents "Jeanne,Marie"
    EXPECT_TRUE(fenetre->L_personnage->isVisible());
    EXPECT_TRUE(fenetre->E_modif->isVisible());
    EXPECT_EQ(fenetre->E_modif->text(), QStringLiteral("Jeanne,Marie"));
    EXPECT_EQ(elements(fenetre->L_personnage, true), (QStringList{"Jeanne", "Marie"}));
    // The grid ends where the list starts.
    EXPECT_EQ(fenetre->G_photo->x() + fenetre->G_photo->width(), fenetre->L_personnage->x());
    // Both names are already selected, so these clicks release them and OK finds an empty
    // selection.
    choisir(QStringLiteral("Jeanne"));
    choisir(QStringLiteral("Marie"));
    cliquer(fenetre->B_okperson);
    EXPECT_EQ(ligne(QStringLiteral("Jean"))["parents"].toString(), QStringLiteral("/"));
    EXPECT_EQ(fenetre->G_photo->TextMatrix(1, 5), QString());
    EXPECT_FALSE(fenetre->L_personnage->isVisible());
    EXPECT_TRUE(fenetre->B_annulperson->isEnabled());
    // ANNULER puts the list back.
    cliquer(fenetre->B_annulperson);
    EXPECT_EQ(ligne(QStringLiteral("Jean"))["parents"].toString(), QStringLiteral("Jeanne,Marie"));
}

TEST_F(Modifier, APersonNoLongerInTheRegisterDropsOutOfTheList) {
    cliquer(1, 6); // Conjoints "Marie,Paul": Paul is in no row
    // The list offers only people in the register, so Paul has no item that could be selected.
    EXPECT_EQ(elements(fenetre->L_personnage, true), QStringList{"Marie"});
    choisir(QStringLiteral("Jeanne"));
    cliquer(fenetre->B_okperson);
    // The value is rebuilt from the selected items in list order. Jeanne therefore comes before
    // Marie, though she was chosen last, and Paul is gone.
    EXPECT_EQ(ligne(QStringLiteral("Jean"))["conjoints"].toString(),
              QStringLiteral("Jeanne,Marie"));
}

TEST_F(Modifier, EmptiedNameStoresSlashAndAnnulerPutsItBack) {
    cliquer(2, 1); // Jeanne's Nom
    EXPECT_TRUE(fenetre->T_modif->isVisible());
    EXPECT_EQ(fenetre->T_modif->text(), QStringLiteral("Durand"));
    taper(fenetre->T_modif, QString());
    cliquer(fenetre->B_okperson);
    EXPECT_EQ(ligne(QStringLiteral("Jeanne"))["nom"].toString(), QStringLiteral("/"));
    EXPECT_EQ(fenetre->G_photo->TextMatrix(2, 1), QString());
    cliquer(fenetre->B_annulperson);
    EXPECT_EQ(ligne(QStringLiteral("Jeanne"))["nom"].toString(), QStringLiteral("Durand"));
    // One undo is kept, and it is used up.
    EXPECT_FALSE(fenetre->B_annulperson->isEnabled());
}

TEST_F(Modifier, YearsAreCheckedAgainstTheStoredOtherYear) {
    struct Cas {
        int col;
        const char *texte;
        const char *message; // nullptr: written
        int stocke;
    };
    // The cases run in order on Jean's row, 1920 to 1980 at the start. Birth 1990 is past 1980 and
    // death 1900 is before 1920, so both are refused. An empty year is refused too: no year has to
    // be typed as 0. The last column is what the table holds after OK, which for a refusal is the
    // former year.
    const Cas cas[] = {
        {3, "1990", "Naissance après décès !!", 1920},
        {4, "1900", "Décès avant naissance !!", 1980},
        {3, "19", "Une date doit comporter 4 chiffres(ou le chiffre 0);Ex:1985", 1920},
        {3, "", "Une date doit comporter 4 chiffres(ou le chiffre 0);Ex:1985", 1920},
        {4, "0", nullptr, 0},
        {3, "1975", nullptr, 1975},
    };
    // Indexed by grid column; the cases only use 3 and 4.
    const char *champs[] = {"", "", "", "naissance", "deces"};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.texte);
        cliquer(1, c.col);
        taper(fenetre->T_modif, QString::fromUtf8(c.texte));
        if (c.message)
            erreur(QString::fromUtf8(c.message));
        const auto avant = script().boites().size();
        cliquer(fenetre->B_okperson);
        // The count also shows that an accepted year brings up no box at all.
        EXPECT_EQ(script().boites().size(), avant + (c.message ? 1 : 0));
        EXPECT_EQ(ligne(QStringLiteral("Jean"))[champs[c.col]].toInt(), c.stocke);
    }
    // The death year now 0: any birth year passes; ANNULER puts back the former number.
    cliquer(1, 3);
    // 2001 lies past the former death year 1980 and passes only because that year is now 0.
    taper(fenetre->T_modif, QStringLiteral("2001"));
    cliquer(fenetre->B_okperson);
    EXPECT_EQ(ligne(QStringLiteral("Jean"))["naissance"].toInt(), 2001);
    cliquer(fenetre->B_annulperson);
    // The undo returns to the last value written, 1975, and not to the 1920 of the start.
    EXPECT_EQ(ligne(QStringLiteral("Jean"))["naissance"].toInt(), 1975);
    // An empty year cell undone stores 0.
    cliquer(2, 4);
    taper(fenetre->T_modif, QStringLiteral("1999"));
    cliquer(fenetre->B_okperson);
    EXPECT_EQ(ligne(QStringLiteral("Jeanne"))["deces"].toInt(), 1999);
    cliquer(fenetre->B_annulperson);
    EXPECT_EQ(ligne(QStringLiteral("Jeanne"))["deces"].toInt(), 0);
}

TEST_F(Modifier, ASecondClickDropsTheFirstCellsText) {
    cliquer(1, 1);
    taper(fenetre->T_modif, QStringLiteral("Perdu"));
    // Moving to another cell without OK drops "Perdu"; the editor now holds the first name in
    // Marie's row.
    cliquer(3, 2);
    EXPECT_EQ(fenetre->T_modif->text(), QStringLiteral("Marie"));
    taper(fenetre->T_modif, QStringLiteral("Marie-Anne"));
    cliquer(fenetre->B_okperson);
    EXPECT_EQ(ligne(QStringLiteral("Jean"))["nom"].toString(), QStringLiteral("Dupont"));
    EXPECT_EQ(ligne(QStringLiteral("Marie"))["prenom"].toString(), QStringLiteral("Marie-Anne"));
}

TEST_F(Modifier, IdentityAndVoiceColumnsOnlyPointToTheirWindows) {
    script().boite(QStringLiteral("MODIFICATION IDENTITE"),
                   QStringLiteral("Utiliser l'écran Identité"), vbOK, {}, vbExclamation);
    cliquer(1, 9);
    script().boite(QStringLiteral("MODIFICATION VOIX"), QStringLiteral("Utiliser l'écran Voix"),
                   vbOK, {}, vbExclamation);
    cliquer(1, 10);
    // These boxes carry the exclamation icon but do not beep, unlike a refused entry.
    EXPECT_EQ(script().bips(), 0);
    const QVariantMap avant = ligne(QStringLiteral("Jean"));
    // No editor was opened by the two clicks, so OK has nothing to write, and the whole row is
    // compared to show it.
    cliquer(fenetre->B_okperson);
    EXPECT_EQ(ligne(QStringLiteral("Jean")), avant);
}

TEST_F(Modifier, OkOnTheHeaderRowChangesNothing) {
    // This person's name equals the heading of column 0. If OK took its key from the header row,
    // it would find and change this very row.
    ajouter(Pers{QStringLiteral("Personnage"), QStringLiteral("Piège")});
    mode(QStringLiteral("Voir"));
    mode(QStringLiteral("Modifier"));
    // A click on a heading leaves the current row on the header.
    QTest::mouseClick(
        fenetre->G_photo->viewport(), Qt::LeftButton, {},
        fenetre->G_photo->visualRect(fenetre->G_photo->model()->index(0, 1)).center());
    // OK stays enabled on the header row, so the click below really reaches its handler.
    EXPECT_TRUE(fenetre->B_okperson->isEnabled());
    cliquer(fenetre->B_okperson);
    EXPECT_EQ(ligne(QStringLiteral("Personnage"))["nom"].toString(), QStringLiteral("Piège"));
    EXPECT_FALSE(fenetre->B_annulperson->isEnabled());
}

TEST_F(Modifier, ScrollingPutsTheStoredTextBackIntoTheEditor) {
    // Enough rows to give the grid a scroll range. Zz00 to Zz79 sort after Marie, so Jeanne stays
    // on row 2.
    for (int i = 0; i < 80; ++i)
        ajouter(Pers{QStringLiteral("Zz%1").arg(i, 2, 10, QLatin1Char('0'))});
    mode(QStringLiteral("Voir"));
    mode(QStringLiteral("Modifier"));
    cliquer(2, 1);
    taper(fenetre->T_modif, QStringLiteral("Tapé"));
    QScrollBar *b = fenetre->G_photo->verticalScrollBar();
    ASSERT_GT(b->maximum(), 0);
    // triggerAction goes through the same action signal as a user's step on the bar, which
    // setValue alone would not send.
    b->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QApplication::processEvents();
    // The text not yet confirmed is lost on scrolling, but the editor stays open on its cell with
    // the stored value.
    EXPECT_EQ(fenetre->T_modif->text(), QStringLiteral("Durand"));
    EXPECT_TRUE(fenetre->T_modif->isVisible());
}

} // namespace
} // namespace album::test
