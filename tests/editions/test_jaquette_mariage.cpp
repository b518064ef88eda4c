// The wedding jackets: the front of thumbnails, the back's text area and its files, the colour
// and font dialogs, the saves on the way out and the print read back from PDF.

#include "disc/monde_jaquette.h"
#include "editions/wedding/jaquette_mariage.h"
#include "editions/wedding/mariage.h"
#include "platform/texte/textriche.h"
#include "shared/liaisons.h"

namespace album::test {
namespace {

// The fixture runs the shared jacket world with the wedding edition. Tests call photos() before
// ouvrir(), because the window reads the album when it opens. They then check the controls and the
// files left in the album.
class JaquetteMariage : public MondeJaquette {
protected:
    Edition edition() const override { return Edition::Mariage; }
    void enregistrer() override {
        albumcourant.titrealbum = QStringLiteral("Lulu et Jojo Tartempion");
        albumcourant.datemariage = QStringLiteral("12/06/2010");
        albumcourant.lieumariage = QStringLiteral("Paris");
        albumcourant.numversion = QStringLiteral("1");
        mariage::enregistrerFenetres();
    }
    // Records n photos named p000, p001 and so on in classe01, but draws a thumbnail for p000
    // alone. With n = 31 the last row is p030, and thirty rows have no thumbnail, which lets a
    // test see how an empty cell is painted.
    void photos(int n) {
        fichiers::creerDossiers(QStringLiteral("D:\\Famille\\miniatur\\classe01"));
        dao::Database db(BaseJ);
        dao::Transaction t(db);
        for (int i = 0; i < n; ++i)
            db.Execute(QStringLiteral("INSERT INTO photos (repertoire, fichier) VALUES "
                                      "('classe01', ?)"),
                       {QStringLiteral("p%1").arg(i, 3, 10, QChar('0'))});
        t.CommitTrans();
        Picture p = Picture::cree(160, 120, 24);
        // This green has a grey value of 125, well under the limit of 200 by which the front test
        // tells a drawn thumbnail from the white ground.
        p.image().fill(QColor(90, 160, 90));
        imagerie::sauve(
            p, fichiers::hoteEcriture(QStringLiteral("D:\\Famille\\miniatur\\classe01\\p000.bmp")),
            imagerie::FormatBmp, 24, 0);
    }
    // An unchecked cast of the window held by the base fixture. It is valid once ouvrir() has
    // given a wedding jacket, so tests assert j first.
    mariage::JaquetteMariage *m() { return static_cast<mariage::JaquetteMariage *>(j); }
    // Reads the picture again from disk at each call, so the tests see what was saved and not what
    // the window currently shows.
    QImage dos() const { return QImage(fichierAlbum(QStringLiteral("jaqar.bmp"))); }
};

// Without a fixture, this test fills the shared albumcourant itself and must clear it at the end.
// Its checks are all EXPECT, so a failing one does not skip reinitialiserEtat().
TEST(MariagePur, TitresEtCouleurs) {
    albumcourant.titrealbum = QStringLiteral("Lulu et Jojo Tartempion");
    albumcourant.datemariage = QStringLiteral("12/06/2010");
    albumcourant.lieumariage = QStringLiteral("Paris");
    EXPECT_EQ(mariage::titrejaqav(),
              QStringLiteral("Mariage de Lulu et Jojo Tartempion\rle 12/06/2010 à Paris"));
    EXPECT_TRUE(mariage::titrejaqar(12).endsWith(QStringLiteral("\rCet album contient 12 photos")));
    EXPECT_TRUE(mariage::titrejaqar(1).endsWith(QStringLiteral("\rCet album contient 1 photo")));
    // The colour is written as a decimal number after a space, with red in the low byte and blue
    // in the high one. Pure blue is therefore 255 * 65536 = 16711680, not 255.
    EXPECT_EQ(mariage::textecouleur(Qt::white), QStringLiteral(" 16777215"));
    EXPECT_EQ(mariage::textecouleur(QColor(0, 0, 255)), QStringLiteral(" 16711680"));
    EXPECT_EQ(mariage::textecouleur(Qt::black), QStringLiteral(" 0"));
    // Spines: 300 wide at 30, ending 100 above the bottom; at 8200 from 100 below the top.
    const QImage d = mariage::dos(12).image();
    // The limits are in twips at 15 to a pixel. The left spine covers columns 30 / 15 = 2 up to
    // 330 / 15 = 22, the right one starts near 8200 / 15 = 547. The lowest dark row on the left
    // may reach (6691 - 100) / 15 = 439, and the highest on the right may not go above 100 / 15 =
    // 6.
    int bas = -1, haut = 10000;
    for (int y = 0; y < d.height(); ++y)
        for (int x = 2; x < 22; ++x)
            if (qGray(d.pixel(x, y)) < 128)
                bas = std::max(bas, y);
    for (int y = 0; y < d.height(); ++y)
        for (int x = 547; x < 567; ++x)
            if (qGray(d.pixel(x, y)) < 128)
                haut = std::min(haut, y);
    EXPECT_LE(bas, (6691 - 100) / 15);
    EXPECT_GE(haut, 100 / 15);
    reinitialiserEtat();
}

TEST_F(JaquetteMariage, PremiereOuvertureEtFichiersGardes) {
    photos(31);
    ouvrir();
    ASSERT_TRUE(j && !j->estDechargee());
    EXPECT_EQ(m()->nbparligne, 7);
    EXPECT_FALSE(m()->T_texte->isVisible());
    EXPECT_FALSE(j->B_imprim->isEnabled());
    EXPECT_FALSE(j->O_avant->isEnabled());
    EXPECT_EQ(env.lire(fichierAlbum(QStringLiteral("coutexte.ini"))), QByteArray(" 16777215\r\n"));
    EXPECT_TRUE(existe(QStringLiteral("jaqtexte.rtf")));
    // The two black points lie on the frame's top and left lines, at pixel row 52 and near column
    // 28. The white one, at (133, 200), lies inside the frame.
    const QImage d = dos();
    EXPECT_EQ(qGray(d.pixel(424 / 15 + 1, 785 / 15)), 0) << "cadre en haut";
    EXPECT_EQ(qGray(d.pixel(disc::pixels(424), 3000 / 15)), 0) << "cadre à gauche";
    EXPECT_EQ(d.pixel(2000 / 15, 3000 / 15), qRgb(255, 255, 255));
    // The first thumbnail (by name) in the first cell, the others missing: white.
    const QImage av(fichierAlbum(QStringLiteral("jaqav.bmp")));
    EXPECT_EQ(av.width(), 700);
    // The title height is in twips and the thumbnails start below it. With 700 pixels for 7 photos
    // a row, x = 50 falls in the first cell and x = 150 in the second.
    const int h = m()->hauttitre / 15;
    EXPECT_LT(qGray(av.pixel(50, h + 50)), 200);
    EXPECT_EQ(av.pixel(150, h + 50), qRgb(255, 255, 255));
    j->close();
    for (const char *f : {"install.bmp", "jaqav.bmp", "jaqar.bmp", "jaqtexte.rtf", "coutexte.ini"})
        EXPECT_TRUE(existe(QString::fromLatin1(f))) << f;
}

TEST_F(JaquetteMariage, CouleurEtPoliceGardeesALaReouverture) {
    photos(3);
    ouvrir();
    ASSERT_TRUE(j && clic(j->O_jaqar));
    EXPECT_TRUE(m()->T_texte->isVisible());
    EXPECT_TRUE(m()->B_couleur->isEnabled());
    QTest::keyClicks(m()->T_texte, QStringLiteral("Vive les maries"));
    // The first click meets a cancelled dialog and must leave the white background. The answer for
    // the second click is queued only after that, so each click has its own outcome.
    dialogues::script().annuler(dialogues::Affichage::Genre::Couleur);
    ASSERT_TRUE(clic(m()->B_couleur));
    EXPECT_EQ(m()->T_texte->BackColor(), QColor(Qt::white));
    dialogues::script().couleur(QColor(0, 0, 255));
    ASSERT_TRUE(clic(m()->B_couleur));
    // Four of the fifteen characters are selected, yet the font button must extend the selection
    // to the whole text and give it all size 20. A missing size counts as 0 and fails the check.
    m()->T_texte->setSelStart(0);
    m()->T_texte->setSelLength(4);
    dialogues::script().police({.taille = 20, .gras = true});
    ASSERT_TRUE(clic(m()->B_police));
    EXPECT_EQ(m()->T_texte->SelLength(), int(m()->T_texte->Text().size()));
    EXPECT_EQ(m()->T_texte->SelFontSize().value_or(0), 20);
    // Going back to the front disables the text buttons. By then the colour must be in
    // coutexte.ini and painted into the back picture, since the reopened window below has just the
    // files to start from.
    ASSERT_TRUE(clic(j->O_jaqav));
    EXPECT_FALSE(m()->B_couleur->isEnabled());
    EXPECT_EQ(env.lire(fichierAlbum(QStringLiteral("coutexte.ini"))), QByteArray(" 16711680\r\n"));
    EXPECT_EQ(dos().pixel(2000 / 15, 4000 / 15), qRgb(0, 0, 255));
    j->close();

    ouvrir();
    ASSERT_TRUE(j && clic(j->O_jaqar));
    EXPECT_EQ(m()->T_texte->BackColor(), QColor(0, 0, 255));
    EXPECT_EQ(m()->T_texte->Text(), QStringLiteral("Vive les maries"));
    EXPECT_EQ(dos().pixel(2000 / 15, 4000 / 15), qRgb(0, 0, 255));
}

TEST_F(JaquetteMariage, LeTexteTapeNEstPasPerdu) {
    photos(3);
    ouvrir();
    ASSERT_TRUE(j && configurer());
    ASSERT_TRUE(clic(j->O_jaqar));
    QTest::keyClicks(m()->T_texte, QStringLiteral("Bonjour"));
    // The print choice "Jaquette arrière" keeps what was typed.
    ASSERT_TRUE(clic(j->O_arriere));
    EXPECT_EQ(m()->T_texte->Text(), QStringLiteral("Bonjour"));
    QTest::keyClicks(m()->T_texte, QStringLiteral(" encore"));
    // "Jaquette avant" shows the front; QUITTER with the back still chosen saves the text
    // onto the back picture, never onto the front.
    ASSERT_TRUE(clic(j->O_avant));
    ASSERT_TRUE(clic(j->B_finjaq));
    EXPECT_FALSE(formes::chargee(QStringLiteral("JAQUETTE")));
    const QImage d = dos();
    EXPECT_EQ(d.size(), QSize(569, 446));
    // The area searched for ink starts at column 460 / 15 = 30 and row 800 / 15 = 53, just past
    // the frame lines near column 28 and at row 52. A dark pixel found here therefore comes from
    // the text and not from the frame.
    bool encre = false;
    for (int y = 800 / 15; y < 1400 / 15; ++y)
        for (int x = 460 / 15; x < 3000 / 15; ++x)
            encre = encre || qGray(d.pixel(x, y)) < 128;
    EXPECT_TRUE(encre);
    // Both pieces must follow one another in the file, which shows that the switch to the print
    // choice neither cleared nor replaced the first one.
    EXPECT_TRUE(env.lire(fichierAlbum(QStringLiteral("jaqtexte.rtf"))).contains("Bonjour encore"));
}

TEST_F(JaquetteMariage, LesDeuxSurUneFeuilleEtDoc) {
    photos(12);
    ouvrir();
    ASSERT_TRUE(j && configurer());
    EXPECT_FALSE(j->B_imprim->isEnabled());
    // Printing needs a choice first: the button is disabled until O_tout is clicked, and disabled
    // again once the page is out, so a second print asks for a new choice.
    ASSERT_TRUE(clic(j->O_tout));
    ASSERT_TRUE(clic(j->B_imprim));
    ASSERT_EQ(pagesPdf(pdf), 1);
    const QImage page = pagePdf(pdf, 144);
    // Two neighbouring rows are accepted for each horizontal line, because rounding may put a thin
    // line on either. The same tolerance serves the line near the top and the one near the bottom.
    EXPECT_TRUE(noir(page.pixel(600, 139)) || noir(page.pixel(600, 138)));
    EXPECT_TRUE(noir(page.pixel(600, 882)) || noir(page.pixel(600, 881)));
    EXPECT_FALSE(j->B_imprim->isEnabled());
    ASSERT_TRUE(gestionnaire([this] { j->B_doc_Click(); }));
    EXPECT_EQ(liaisons.rubrique, QStringLiteral("jaquette"));
}

} // namespace
} // namespace album::test
