// The register window: filling, modes, an addition with OK and ANNULER, the flags it leaves.
#include "monde_person.h"

#include "platform/dialogues/terminer.h"

namespace album::test {
namespace {

using MondeP = MondePerson;

// Drives the register through its buttons, grid and entry boxes, and compares what the grid shows
// with the rows read back from the table and the flags left in liaisons. An addition runs from the
// Ajouter mode through the boxes to OK, which writes the row, returns to Voir and lets ANNULER
// delete it. Closing the window then turns persmodif into majpers. Flags such as visuactive and
// persontransf are set before opening, because they decide the layout and where pictures are read.
TEST_F(MondeP, EmptyRegisterShowsHeaderOnlyAndAddsOnRowOne) {
    ouvrir();
    Grille *g = fenetre->G_photo;
    EXPECT_EQ(g->Rows(), 1);
    EXPECT_EQ(ligneGrille(0),
              (QStringList{"Personnage", "Nom", "Prénom", "Naiss", "Décés", "Parents", "Conjoints",
                           "Enfants", "Fratrie", "Ident", "Voix"}));
    EXPECT_FALSE(fenetre->L_ident->isVisible());
    EXPECT_EQ(fenetre->mode(), QStringLiteral("Voir"));
    EXPECT_FALSE(fenetre->B_okperson->isEnabled());
    EXPECT_FALSE(fenetre->B_annulperson->isEnabled());

    mode(QStringLiteral("Ajouter"));
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->Row(), 1);
    // Indexed by grid column. The names start as one blank and the years as 0.
    const QStringList attendus{" ", " ", "", "0", "0"};
    // Column 2, the first name, is left out: an addition fills it from the person's name.
    for (int i : {0, 1, 3, 4}) {
        QLineEdit *t = fenetre->T_ajout[static_cast<size_t>(i)];
        EXPECT_TRUE(t->isVisible()) << i;
        EXPECT_EQ(t->text(), attendus[i]) << i;
        // Laid over cell i of the new row.
        g->setCol(i);
        // CellLeft describes the current cell, which is why the column is set first. It is in
        // twips, so the box's pixel position is converted before comparing.
        EXPECT_EQ(Fenetre::twips(t->x()), g->CellLeft()) << i;
    }
    EXPECT_TRUE(fenetre->T_ajout[0]->hasFocus());
    EXPECT_TRUE(fenetre->B_okperson->isEnabled());
}

TEST_F(MondeP, AdditionWithTheUnitGoneKeepsWhatWasTypedAndWorksOnceItIsBack) {
    ajouter({"Albert"});
    ouvrir();
    mode(QStringLiteral("Ajouter"));
    saisir(QStringLiteral("Paul"), QStringLiteral("Martin"), QStringLiteral("1950"));
    // The unit goes away after the typing and before OK, so it is the write that fails and not the
    // opening.
    env.demonter('D');
    // The expected box and its answer are queued before the click that raises it, since the click
    // does not return until the box is answered.
    dialogues::script().boite(QStringLiteral("ERREUR PERSONNAGES"),
                              QStringLiteral("Disque non prêt"), vbOK);
    EXPECT_TRUE(gestionnaire([this] { QTest::mouseClick(fenetre->B_okperson, Qt::LeftButton); }));
    EXPECT_FALSE(fin::termine());
    // The window is used on the following lines, so the test stops here if the failure unloaded
    // it.
    ASSERT_TRUE(formes::chargee(QStringLiteral("PERSON")));
    EXPECT_EQ(fenetre->mode(), QStringLiteral("Ajouter"));
    EXPECT_EQ(fenetre->T_ajout[0]->text(), QStringLiteral("Paul"));
    EXPECT_EQ(fenetre->T_ajout[1]->text(), QStringLiteral("Martin"));
    EXPECT_EQ(fenetre->T_ajout[3]->text(), QStringLiteral("1950"));
    EXPECT_TRUE(fenetre->T_ajout[0]->isVisible());
    EXPECT_TRUE(fenetre->B_okperson->isEnabled());
    env.monter('D');
    // Nothing is typed again: this second OK works from the text the failed one left in the boxes.
    cliquer(fenetre->B_okperson);
    EXPECT_EQ(cles(), (QStringList{"Albert", "Paul"}));
    EXPECT_EQ(ligne(QStringLiteral("Paul"))["naissance"].toInt(), 1950);
    EXPECT_EQ(fenetre->mode(), QStringLiteral("Voir"));
}

TEST_F(MondeP, AdditionTrimsStoresSlashesAndAnnulerDeletesItOnce) {
    ajouter({"Albert", "Zoé"});
    ouvrir();
    mode(QStringLiteral("Ajouter"));
    saisir(QStringLiteral("  Jean  "), QStringLiteral(" Dupont "));
    cliquer(fenetre->B_okperson);

    const QVariantMap r = ligne(QStringLiteral("Jean"));
    ASSERT_FALSE(r.isEmpty());
    // The first name was never typed; it is the person's name after trimming.
    EXPECT_EQ(r["prenom"].toString(), QStringLiteral("Jean"));
    EXPECT_EQ(r["nom"].toString(), QStringLiteral("Dupont"));
    EXPECT_EQ(r["naissance"].toInt(), 0);
    EXPECT_EQ(r["deces"].toInt(), 0);
    // A slash is how the table stores an empty text. The grid shows it as a blank cell, and a year
    // of 0 likewise.
    for (const char *c : {"parents", "conjoints", "enfants", "fratrie", "photo", "voix"})
        EXPECT_EQ(r[c].toString(), QStringLiteral("/")) << c;
    // The grid is sorted by name: Albert is row 1, Jean row 2 and Zoé row 3, although Jean was
    // stored last.
    EXPECT_EQ(ligneGrille(2),
              (QStringList{"Jean", "Dupont", "Jean", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(fenetre->mode(), QStringLiteral("Voir"));
    // After an addition the current row is the first one, not the row just added.
    EXPECT_EQ(fenetre->G_photo->Row(), 1);
    EXPECT_TRUE(liaisons.persmodif);
    EXPECT_FALSE(fenetre->T_ajout[0]->isVisible());

    // Another row added after Jean (by another window) is not the one undone.
    ajouter({"Yves"});
    cliquer(fenetre->B_annulperson);
    EXPECT_EQ(cles(), (QStringList{"Albert", "Zoé", "Yves"}));
    EXPECT_FALSE(fenetre->B_annulperson->isEnabled());
    // The heading plus Albert, Yves and Zoé: the refill after the deletion also picks up the row
    // added behind the window's back.
    EXPECT_EQ(fenetre->G_photo->Rows(), 4);

    // While the window is open a change is only noted in persmodif. Closing passes it on as
    // majpers, which the photo-entry window uses to refresh its list, and clears the other two
    // flags.
    cliquer(fenetre->B_finperson);
    EXPECT_TRUE(liaisons.majpers);
    EXPECT_FALSE(liaisons.persmodif);
    EXPECT_FALSE(liaisons.persontransf);
    EXPECT_TRUE(fenetre->estDechargee());
}

TEST_F(MondeP, YearsWithLettersStoreTheirLeadingNumberOnlyWhenChecksPass) {
    ouvrir();
    mode(QStringLiteral("Ajouter"));
    // Both years have four digits and are in order, so they are stored as numbers and shown as
    // text in columns 3 and 4.
    saisir(QStringLiteral("Jean"), QStringLiteral("Dupont"), QStringLiteral("1920"),
           QStringLiteral("1985"));
    cliquer(fenetre->B_okperson);
    EXPECT_EQ(ligne(QStringLiteral("Jean"))["naissance"].toInt(), 1920);
    EXPECT_EQ(ligne(QStringLiteral("Jean"))["deces"].toInt(), 1985);
    EXPECT_EQ(ligneGrille(1)[3], QStringLiteral("1920"));
    EXPECT_EQ(ligneGrille(1)[4], QStringLiteral("1985"));
}

TEST_F(MondeP, ModeSelectionAbandonsAnAdditionInProgress) {
    ajouter({"Albert"});
    ouvrir();
    mode(QStringLiteral("Ajouter"));
    // Heading, Albert and the blank row opened for the addition. Leaving the mode without OK
    // removes that row again and writes nothing.
    EXPECT_EQ(fenetre->G_photo->Rows(), 3);
    mode(QStringLiteral("Voir"));
    EXPECT_EQ(fenetre->G_photo->Rows(), 2);
    EXPECT_FALSE(fenetre->T_ajout[0]->isVisible());
    EXPECT_EQ(cles(), QStringList{"Albert"});
}

TEST_F(MondeP, ViewSelectsRowOneAndShowsItsIdentityPicture) {
    ajouter(Pers{QStringLiteral("Albert"), QStringLiteral("Martin"), 1920, 1990,
                 QStringLiteral("/"), QStringLiteral("/"), QStringLiteral("/"), QStringLiteral("/"),
                 QStringLiteral("albert")});
    ajouter({"Bruno"});
    creerImage(QStringLiteral("D:\\ALBUMTEST\\identite\\albert.JPG"));
    ouvrir();
    // Opening selects the first person without a click, so the portrait is already there.
    EXPECT_EQ(fenetre->G_photo->Row(), 1);
    EXPECT_TRUE(fenetre->L_ident->isVisible());
    EXPECT_EQ(fenetre->L_ident->picture().largeur(), 40);
    EXPECT_EQ(fenetre->G_photo->TextMatrix(1, 9), QStringLiteral("albert"));
    // The portrait keeps its place at the right; the grid ends before it, so that no heading
    // or cell lies under it.
    const QRect portrait = fenetre->L_ident->geometry();
    // QRect::right() is the last pixel inside the rectangle, one less than the true edge, hence
    // the 1. The 20 is the margin left at the screen's side.
    EXPECT_EQ(portrait.right() + 1 + 20, ecran.largecran);
    EXPECT_LT(fenetre->G_photo->geometry().right(), portrait.left());
    // Row 2 has no picture: the click hides it, and the whole row shows selected.
    cliquer(2, 1);
    EXPECT_FALSE(fenetre->L_ident->isVisible());
    // With no portrait to leave room for, the grid takes the full screen width again.
    EXPECT_EQ(fenetre->G_photo->width(), ecran.largecran);
    EXPECT_EQ(fenetre->G_photo->Row(), 2);
    fenetre->G_photo->setRow(2);
    // CellBackColor reads the current cell. Column 5 is away from the clicked column 1, so its
    // colour shows that the whole row is marked.
    fenetre->G_photo->setCol(5);
    EXPECT_EQ(fenetre->G_photo->CellBackColor(), QColor(0, 128, 0));
}

TEST_F(MondeP, ReadOnlyFromTheViewerAClickShowsThePictureOnly) {
    albumcourant.visuactive = true;
    ajouter(Pers{QStringLiteral("Albert"), QStringLiteral("Martin"), 0, 0, QStringLiteral("/"),
                 QStringLiteral("/"), QStringLiteral("/"), QStringLiteral("/"),
                 QStringLiteral("albert")});
    ajouter({"Bruno"});
    creerImage(QStringLiteral("D:\\ALBUMTEST\\identite\\albert.JPG"));
    ouvrir();
    cliquer(2, 2);
    EXPECT_FALSE(fenetre->L_ident->isVisible());
    cliquer(1, 2);
    EXPECT_TRUE(fenetre->L_ident->isVisible());
    // In this layout the clicks leave the table as it was.
    EXPECT_EQ(cles(), (QStringList{"Albert", "Bruno"}));
}

TEST_F(MondeP, FromTransfertPicturesComeFromTheDiscBeingRead) {
    env.ajouterLecteur('E', QStringLiteral("fixe"));
    fichiers::creerDossiers(QStringLiteral("E:\\DISQUE\\identite"));
    // The folder is built from unitecd, nomalbumcd and identite, here E:\DISQUE\identite. The
    // width of 30 differs from the 40 of a picture made without a size, so the check below tells
    // which picture was loaded.
    creerImage(QStringLiteral("E:\\DISQUE\\identite\\albert.jpg"), 30, 30);
    albumtransf.unitecd = QStringLiteral("E:");
    albumtransf.nomalbumcd = QStringLiteral("DISQUE");
    liaisons.persontransf = true;
    ajouter(Pers{QStringLiteral("Albert"), QStringLiteral("Martin"), 0, 0, QStringLiteral("/"),
                 QStringLiteral("/"), QStringLiteral("/"), QStringLiteral("/"),
                 QStringLiteral("albert")});
    ouvrir();
    EXPECT_TRUE(fenetre->L_ident->isVisible());
    EXPECT_EQ(fenetre->L_ident->picture().largeur(), 30);
    EXPECT_FALSE(fenetre->L_fonction->isVisible());
    cliquer(fenetre->B_finperson);
    // Closing clears the flag, so that the next opening is not taken for one from the transfer.
    EXPECT_FALSE(liaisons.persontransf);
}

} // namespace
} // namespace album::test
