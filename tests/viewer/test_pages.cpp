// The thumbnail pages of the search window: filling a page, paging, fitting a thumbnail in its
// cell, the placeholders of another disc and of a missing thumbnail, the information row,
// choosing photos with their frames, and DIAPORAMA; driven by mouse events on the cells.
#include "monde_visu.h"

#include "platform/grille/grille.h"
#include "shared/fenphotos.h"

#include <QScrollBar>
#include <QWheelEvent>

namespace album::test {
namespace {

const QColor marine(0, 0, 128); // couleursel of a photo

class Pages : public MondeVisu {
protected:
    // The screen class is set after the base world exists and before a test opens the window,
    // whose number of cells depends on it.
    void SetUp() override {
        MondeVisu::SetUp();
        // 40 cells a page: 4 rows of 10.
        ecranClasse(1024, 768);
    }
    // n photos p001, p002, ... of years 1001, 1002, ...: the default sort (years descending)
    // lists the last first.
    static QList<LignePhoto> photos(int n) {
        QList<LignePhoto> r;
        // Each row has a year of its own, so the year alone settles the order. With n photos, cell
        // k of the first page shows photo n - k: for ten photos, cell 0 shows p010 and cell 3
        // shows p007.
        for (int i = 1; i <= n; ++i)
            r << ligne(QStringLiteral("p%1").arg(i, 3, 10, QLatin1Char('0')), 1000 + i,
                       QStringLiteral("Lyon"), QStringLiteral("Noël"), QStringLiteral("Jean"),
                       "photo", 1.02);
        return r;
    }
    // Lays down the album and a 40 x 30 thumbnail for each row before the window opens, then makes
    // sure the window is in thumbnail mode. A failed opening is recorded here but the null pointer
    // is still returned, so callers check it before going on.
    viewer::Photo *ouvrir(const QList<LignePhoto> &lignes,
                          const QString &version = QStringLiteral("1.02")) {
        albumDisque(lignes, {}, version);
        for (const LignePhoto &l : lignes)
            miniatureDe(QStringLiteral("D:"), l, 40, 30);
        viewer::Photo *p = ouvrirJusquaPhoto();
        EXPECT_NE(p, nullptr);
        // The option is clicked just when it is not yet in force, so that the page is not touched
        // for nothing.
        if (p && !p->O_miniat->isChecked())
            cliquer(p->O_miniat);
        return p;
    }
    static int nombreVisibles(viewer::Photo *p) {
        int n = 0;
        for (ImageControl *c : p->L_photo)
            n += c->isVisible() ? 1 : 0;
        return n;
    }
    // The photo a cell shows, by its file name.
    static QString nomCase(viewer::Photo *p, int n) {
        // Entry 3 of a cell holds the counter of its photo. The name is therefore looked up in the
        // album by that counter and says nothing about the picture drawn; a counter without a row
        // gives an empty name.
        const auto l = p->ligneDe(p->disposition().cases[n][3]);
        return l ? l->fichier : QString();
    }
    // A frame is recognised by two opposite corner pixels in the selection colour. The null test
    // comes first because a cell without a picture has no pixels to read, and such a cell counts
    // as not framed.
    static bool encadree(viewer::Photo *p, int n) {
        const QImage &im = p->L_photo[n]->picture().image();
        return !im.isNull() && im.pixelColor(0, 0) == marine &&
               im.pixelColor(im.width() - 1, im.height() - 1) == marine;
    }
    // The pointer is moved onto the cell before the press, as with a real mouse. A test that needs
    // a pointer at rest sends the press and the release itself.
    static void clicCase(viewer::Photo *p, int n, Qt::MouseButton b = Qt::LeftButton) {
        survoler(p->L_photo[n]);
        QTest::mousePress(p->L_photo[n], b);
        QTest::mouseRelease(p->L_photo[n], b);
    }
    // One notch of the wheel down, as the window system delivers it: passed on to the parents
    // while nobody takes it.
    static void roue(QWidget *w) {
        // An angle of 120 is one notch in Qt, and the minus sign turns the wheel towards the user.
        QWheelEvent e(QPointF(10, 10), w->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // An event built by hand is not marked as coming from the window system. QTest sets the
        // same mark on the mouse events it sends.
        QSpontaneKeyEvent::setSpontaneous(&e);
        qApp->notify(w, &e);
    }
    // Counts the occupied places in the shared table, where places start at 1 and a counter of 0
    // means free. Tests compare it with nbchoix, which is kept apart from the table.
    static int choisies() {
        int n = 0;
        for (int k = 1; k <= PlacesChoix; ++k)
            n += choixvisu.choixphotos[k][0] != 0 ? 1 : 0;
        return n;
    }
};

TEST_F(Pages, UnePageEtSaBarre) {
    // The limit lies between 40 and 41 photos: 40 fill the page exactly and need no bar, the next
    // one brings it up.
    const struct {
        int photos;
        int visibles;
        bool barre;
    } cas[] = {{3, 3, false}, {40, 40, false}, {41, 40, true}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.photos);
        viewer::Photo *p = ouvrir(photos(c.photos));
        ASSERT_NE(p, nullptr);
        // Cells are numbered from 0, so 39 as the last one means 40 cells.
        ASSERT_EQ(p->disposition().dercase, 39);
        EXPECT_EQ(nombreVisibles(p), c.visibles);
        EXPECT_EQ(p->A_photo->isVisible(), c.barre);
        EXPECT_EQ(nomCase(p, 0), QStringLiteral("p%1").arg(c.photos, 3, 10, QLatin1Char('0')));
        // In thumbnail mode the grid is cut down to its heading and the information row.
        EXPECT_EQ(p->G_photo->Rows(), 2);
        // The wheel pages only while there is more than one page.
        roue(p->L_photo[0]);
        EXPECT_EQ(p->debutpage() > 1, c.barre);
        // The next turn lays down another album, so the windows are unloaded first, their delayed
        // deletions are carried out, and the database is closed last, once no control uses it.
        formes::toutDecharger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dao::fermerTout(albumcourant.chembd);
    }
}

// debutpage is the rank, from 1, of the photo in cell 0. An arrow moves it by a row of 10, from 1
// to 11, where p085 stands (95 - 10). The track moves it by a page of 40, to 51, which still
// leaves 45 photos and so a full page. The end of the bar is the last photo itself, alone on its
// page.
TEST_F(Pages, FlechesUneRangeePisteUnePageFinSeule) {
    viewer::Photo *p = ouvrir(photos(95));
    ASSERT_NE(p, nullptr);
    p->A_photo->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(p->debutpage(), 11);
    EXPECT_EQ(nomCase(p, 0), QStringLiteral("p085"));
    p->A_photo->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(p->debutpage(), 51);
    EXPECT_EQ(nombreVisibles(p), 40);
    p->A_photo->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(p->debutpage(), 95);
    EXPECT_EQ(nomCase(p, 0), QStringLiteral("p001"));
    EXPECT_EQ(nombreVisibles(p), 1);
    EXPECT_TRUE(p->L_photo[0]->isVisible());
}

TEST_F(Pages, MiniatureAjusteeACaCase) {
    QList<LignePhoto> lignes = photos(2);
    // The album is laid down here and not through ouvrir(), which would give both photos the same
    // 40 x 30 thumbnail.
    albumDisque(lignes, {}, QStringLiteral("1.02"));
    miniatureDe(QStringLiteral("D:"), lignes[1], 30, 40); // portrait, cell 0
    miniatureDe(QStringLiteral("D:"), lignes[0], 60, 20); // wider than the cell, cell 1
    viewer::Photo *p = ouvrirJusquaPhoto();
    ASSERT_NE(p, nullptr);
    if (!p->O_miniat->isChecked())
        cliquer(p->O_miniat);
    const auto &d = p->disposition();
    // The expected sizes rest on a cell wider than it is tall: the portrait is then limited by the
    // height of the cell and the 3 to 1 picture by its width.
    ASSERT_GT(d.rapportcase, 1.0);
    // Entries 2 and 1 of a cell are its left and its top in layout units. Position and size are
    // converted to pixels separately, so comparisons that depend on rounding allow one pixel.
    const auto cellule = [&](int n) {
        return QRect(Fenetre::pixels(d.cases[n][2]), Fenetre::pixels(d.cases[n][1]),
                     Fenetre::pixels(d.largcase), Fenetre::pixels(d.hautcase));
    };
    const QRect portrait = p->L_photo[0]->geometry();
    EXPECT_NEAR(portrait.height(), cellule(0).height(), 1);
    // A 30 x 40 picture that takes the full height is three quarters as wide, and the rest of the
    // width is shared between its two sides.
    EXPECT_NEAR(portrait.width(), cellule(0).height() * 3 / 4, 1);
    EXPECT_NEAR(portrait.center().x(), cellule(0).center().x(), 1);
    EXPECT_EQ(portrait.top(), cellule(0).top());
    const QRect paysage = p->L_photo[1]->geometry();
    EXPECT_NEAR(paysage.width(), cellule(1).width(), 1);
    // A 60 x 20 picture that takes the full width is a third as high, with equal space above and
    // below.
    EXPECT_NEAR(paysage.height(), cellule(1).width() / 3, 1);
    EXPECT_NEAR(paysage.center().y(), cellule(1).center().y(), 1);
    EXPECT_EQ(paysage.left(), cellule(1).left());
}

TEST_F(Pages, PlaceholdersDUnAutreDisqueEtDUneMiniatureAbsente) {
    // With years descending, the cells are the reverse of this list: "perdue" in cell 0,
    // "ailleurs" in cell 1, "ici" in cell 2. "perdue" is on the disc in use but gets no thumbnail.
    QList<LignePhoto> lignes = {ligne("ici", 1990, "", "", "", "photo", 1.05),
                                ligne("ailleurs", 1991, "", "", "", "photo", 1.07),
                                ligne("perdue", 1992, "", "", "", "photo", 1.05)};
    albumDisque(lignes, {}, QStringLiteral("1.05"));
    miniatureDe(QStringLiteral("D:"), lignes[0], 40, 30);
    // This thumbnail does exist on the drive, so the disc picture found in cell 1 comes from the
    // version, 1.07 against 1.05, and not from a missing file.
    miniatureDe(QStringLiteral("D:"), lignes[1], 40, 30);
    // The answer has to be queued before the window opens, because the advice to use a later disc
    // appears during its preparation.
    dialogues::script().boite(QStringLiteral("DISQUE 1.05"),
                              QStringLiteral("Utiliser de préférence le disque 1.07."), vbYes);
    viewer::Photo *p = ouvrirJusquaPhoto();
    ASSERT_NE(p, nullptr);
    if (!p->O_miniat->isChecked())
        cliquer(p->O_miniat);
    ASSERT_EQ(nomCase(p, 1), QStringLiteral("ailleurs"));
    const QString prog = albumcourant.repapp;
    EXPECT_EQ(p->L_photo[1]->picture().image(),
              imagerie::charge(prog + QStringLiteral("/CD107.jpg")).image.image());
    EXPECT_EQ(p->disposition().cases[1][6], viewer::CaseAutreDisque);
    EXPECT_EQ(p->L_photo[0]->picture().image(),
              imagerie::charge(prog + QStringLiteral("/errmin.jpg")).image.image());
    EXPECT_EQ(p->disposition().cases[0][6], viewer::CaseAbsente);
    EXPECT_EQ(p->disposition().cases[2][6], viewer::CaseMiniature);

    // Both refusals are queued just before the click that causes them. Neither click may choose
    // the photo, count it or frame its cell.
    dialogues::script().boite(QStringLiteral("Cette photo n'est pas sur ce CD/DVD"),
                              QStringLiteral("\r  -Insérer le CD/DVD 1.07.\r"), vbOK, {},
                              vbExclamation);
    clicCase(p, 1);
    dialogues::script().boite(QStringLiteral("Cette photo n'existe pas"),
                              QStringLiteral("Photo non trouvée"), vbOK, {}, vbExclamation);
    clicCase(p, 0);
    EXPECT_EQ(p->nbchoix, 0);
    EXPECT_EQ(choisies(), 0);
    EXPECT_FALSE(encadree(p, 0));
    EXPECT_FALSE(encadree(p, 1));
    // Box 0 was the advice shown at the opening, so box 1 is the one of the other disc. The
    // carriage returns cut its text into the five lines that texteAutreDisque builds.
    const QStringList lignesBoite = dialogues::script().boites()[1].texte.split(QLatin1Char('\r'));
    ASSERT_EQ(lignesBoite.size(), 5);
    EXPECT_EQ(lignesBoite[2], QStringLiteral("  -Insérer le CD/DVD 1.07."));
    // The photo of this disc is chosen as usual.
    clicCase(p, 2);
    EXPECT_EQ(p->nbchoix, 1);
}

TEST_F(Pages, LigneDInformationSousLePointeur) {
    viewer::Photo *p = ouvrir(photos(5));
    ASSERT_NE(p, nullptr);
    // Hovering is enough to fill the row; no button is pressed in this test.
    survoler(p->L_photo[1]);
    const auto l = p->ligneDe(p->disposition().cases[1][3]);
    ASSERT_TRUE(l.has_value());
    EXPECT_EQ(p->G_photo->TextMatrix(1, 0), QString::number(l->compteur));
    EXPECT_EQ(p->G_photo->TextMatrix(1, 6), QStringLiteral("p004"));
    EXPECT_EQ(p->G_photo->TextMatrix(1, 1), QStringLiteral("1004"));
    EXPECT_EQ(p->G_photo->TextMatrix(1, 2), QStringLiteral("Lyon"));
    // CellBackColor tells the colour of the current cell, so the row and the column are set first.
    p->G_photo->setRow(1);
    p->G_photo->setCol(3);
    EXPECT_EQ(p->G_photo->CellBackColor(), QColor(255, 255, 192));
    // Over a button the row empties; back on the same thumbnail it is written again.
    survoler(p->B_recherche);
    EXPECT_EQ(p->G_photo->TextMatrix(1, 6), QString());
    // Leaving the thumbnail also forgets the cell. If it were remembered, coming back to the same
    // cell could pass for no move and leave the row empty.
    EXPECT_EQ(p->casesouris(), viewer::AucuneCase);
    survoler(p->L_photo[1]);
    EXPECT_EQ(p->G_photo->TextMatrix(1, 6), QStringLiteral("p004"));
}

TEST_F(Pages, ChoisirRelacherSeptiemeIgnoree) {
    viewer::Photo *p = ouvrir(photos(10));
    ASSERT_NE(p, nullptr);
    clicCase(p, 0);
    EXPECT_TRUE(encadree(p, 0));
    // The first photo chosen takes place 1, which receives its counter, its relative file name and
    // the path of its thumbnail.
    EXPECT_EQ(choixvisu.choixphotos[1][0], p->disposition().cases[0][3]);
    EXPECT_EQ(choixvisu.choixphotos[1][1], 0);
    EXPECT_EQ(choixvisu.imagechoix[1], QStringLiteral("classe01\\p010.jpg"));
    EXPECT_EQ(choixvisu.attribchoix[1],
              QStringLiteral("D:\\FAMILLE\\miniatur\\classe01\\p010.jpg"));
    EXPECT_EQ(fenphotos.fichcourant, QStringLiteral("p010"));
    EXPECT_TRUE(p->B_mosaique->isEnabled());
    // The second photo goes to place 2. Releasing the first one then empties place 1 without
    // moving the other up, so a place keeps its photo until that photo is released.
    clicCase(p, 1);
    clicCase(p, 0);
    EXPECT_FALSE(encadree(p, 0));
    EXPECT_EQ(choixvisu.choixphotos[1][0], 0);
    EXPECT_EQ(p->nbchoix, 1);
    // The freed place is the first filled again.
    clicCase(p, 5);
    EXPECT_EQ(choixvisu.choixphotos[1][0], p->disposition().cases[5][3]);
    // Cells 1 and 5 are already chosen; these four bring the count to six, which fills the places.
    for (int n : {2, 3, 4, 6})
        clicCase(p, n);
    EXPECT_EQ(p->nbchoix, 6);
    // The seventh click changes neither the count nor the frame of its cell, and the six others
    // stay chosen.
    clicCase(p, 7);
    EXPECT_EQ(p->nbchoix, 6);
    EXPECT_FALSE(encadree(p, 7));
    for (int n : {1, 2, 3, 4, 5, 6})
        EXPECT_TRUE(encadree(p, n)) << n;
    // A right click on the window opens the chosen photos.
    QTest::mouseRelease(p, Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_TRUE(formes::chargee(QStringLiteral("AFFICH")));
}

TEST_F(Pages, ChoixGardeSonCadreEnPaginantEtSuitLePointeur) {
    QList<LignePhoto> lignes = photos(60);
    // A counter above 32767 must pass unharmed through the cell, the table of choices and the
    // frame test after paging.
    lignes[59].compteur = 40000; // p060, in cell 0
    viewer::Photo *p = ouvrir(lignes);
    ASSERT_NE(p, nullptr);
    clicCase(p, 0);
    EXPECT_EQ(choixvisu.choixphotos[1][0], 40000);
    ASSERT_TRUE(encadree(p, 0));
    // One row further, cell 0 shows p050, which is not chosen. The frame belongs to the photo and
    // not to the control, so it goes now and is drawn again when p060 returns.
    p->A_photo->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_FALSE(encadree(p, 0));
    p->A_photo->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_TRUE(encadree(p, 0));
    // Entry 4 of a cell holds the counter of its photo while that photo is chosen, and 0
    // otherwise.
    EXPECT_EQ(p->disposition().cases[0][4], 40000);
    // Clicked again after paging, the chosen photo is released, not chosen twice.
    clicCase(p, 0);
    EXPECT_EQ(p->nbchoix, 0);
    EXPECT_EQ(choisies(), 0);

    // The wheel pages under a pointer that does not move; the click takes the cell's photo.
    survoler(p->L_photo[5]);
    // Cell 5 of the first page is p055, that is 60 - 5.
    ASSERT_EQ(p->G_photo->TextMatrix(1, 6), QStringLiteral("p055"));
    roue(p->L_photo[5]);
    ASSERT_GT(p->debutpage(), 1);
    const QString sousLePointeur = nomCase(p, 5);
    ASSERT_NE(sousLePointeur, QStringLiteral("p055"));
    // clicCase is not used here: it would move the pointer first and could refresh what the window
    // knows of the cell. The press alone shows that the choice follows the page now displayed.
    QTest::mousePress(p->L_photo[5], Qt::LeftButton);
    QTest::mouseRelease(p->L_photo[5], Qt::LeftButton);
    EXPECT_EQ(choixvisu.imagechoix[1], QStringLiteral("classe01\\") + sousLePointeur + ".jpg");
}

TEST_F(Pages, DiaporamaSurLaPlaceTroisPuisRienDeChoisi) {
    viewer::Photo *p = ouvrir(photos(8));
    ASSERT_NE(p, nullptr);
    // The three clicks fill places 1 to 3. Releasing cells 1 and 0 then leaves a single photo,
    // p006, in place 3, so the slide show has to search beyond the two empty places to find it.
    for (int n : {0, 1, 2})
        clicCase(p, n);
    clicCase(p, 1);
    clicCase(p, 0);
    ASSERT_EQ(choixvisu.choixphotos[3][0], p->disposition().cases[2][3]);
    cliquer(p->B_diapo);
    // The rank is that of the photo in the result, here third of eight, whatever place it held.
    // The photo is handed to the display in place 1.
    EXPECT_EQ(choixvisu.rangphoto, 3);
    EXPECT_EQ(choixvisu.imagechoix[1], QStringLiteral("classe01\\p006.jpg"));
    EXPECT_TRUE(choixvisu.surdisque);
    EXPECT_FALSE(choixvisu.autredisque);
    EXPECT_TRUE(fenphotos.affichencours);
    EXPECT_EQ(fenphotos.prefixetitre, QStringLiteral("[3/8] "));
    EXPECT_EQ(choixvisu.infoaffich, QStringLiteral("[3/8] photo/1006/Lyon/Noël/Jean"));
    EXPECT_TRUE(formes::chargee(QStringLiteral("AFFICH")));
    // Nothing stays chosen or framed.
    EXPECT_EQ(choisies(), 0);
    EXPECT_EQ(p->nbchoix, 0);
    EXPECT_FALSE(encadree(p, 2));
    EXPECT_FALSE(p->B_mosaique->isEnabled());
    // The marks in the cells must go with the choices, or paging would draw the old frames again.
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ(p->disposition().cases[n][4], 0) << n;

    // The display is unloaded so that the second start is a fresh one. With nothing chosen, the
    // show begins at the first photo of the result, p008.
    formes::decharger(QStringLiteral("AFFICH"));
    cliquer(p->B_diapo);
    EXPECT_EQ(choixvisu.rangphoto, 1);
    EXPECT_EQ(fenphotos.prefixetitre, QStringLiteral("[1/8] "));
    EXPECT_EQ(choixvisu.imagechoix[1], QStringLiteral("classe01\\p008.jpg"));
}

TEST_F(Pages, DiaporamaSurUnePhotoDUnAutreDisque) {
    // Its year puts it first in the result, so a slide show started without a choice opens on it,
    // although version 1.07 is later than the 1.05 in use.
    LignePhoto noel = ligne("noel", 1991, "Lyon", "Noël", "Jean", "photo", 1.07);
    noel.repertoire = QStringLiteral("famille1");
    QList<LignePhoto> lignes = {ligne("ici", 1990, "", "", "", "photo", 1.05), noel};
    dialogues::script().boite(QStringLiteral("DISQUE 1.05"), QString(), vbYes);
    viewer::Photo *p = ouvrir(lignes, QStringLiteral("1.05"));
    ASSERT_NE(p, nullptr);
    cliquer(p->B_diapo);
    EXPECT_EQ(choixvisu.rangphoto, 1);
    // The picture of the disc takes the place of the photo, and the message names both the photo
    // and the disc. The information line still describes the photo itself.
    EXPECT_EQ(choixvisu.imagechoix[1],
              fichiers::joindre(albumcourant.repapp, QStringLiteral("cd107.jpg")));
    EXPECT_EQ(choixvisu.imagedisque, QStringLiteral("107"));
    EXPECT_EQ(choixvisu.messdisque,
              QStringLiteral("FAMILLE1\\NOEL:Cette photo est sur le disque 1.07"));
    EXPECT_TRUE(choixvisu.autredisque);
    EXPECT_FALSE(choixvisu.surdisque);
    EXPECT_EQ(choixvisu.infoaffich, QStringLiteral("[1/2] photo/1991/Lyon/Noël/Jean"));
}

TEST_F(Pages, DiaporamaEnTableLaisseLesLignesSansChoix) {
    viewer::Photo *p = ouvrir(photos(4));
    ASSERT_NE(p, nullptr);
    cliquer(p->O_donn);
    // The click goes to the viewport because that is the widget that receives the mouse in a
    // scrolling area. This point falls on the second photo, as the rank checked below shows.
    QTest::mousePress(p->G_photo->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(80, 40));
    QTest::mouseRelease(p->G_photo->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(80, 40));
    ASSERT_EQ(p->nbchoix, 1);
    ASSERT_TRUE(p->P_apercu[1]->isVisible());
    cliquer(p->B_diapo);
    EXPECT_EQ(choixvisu.rangphoto, 2);
    // The preview of the chosen photo must disappear together with the choice.
    EXPECT_FALSE(p->P_apercu[1]->isVisible());
    // Row 0 is the heading. The others must be back in their ordinary colours, including the one
    // chosen above.
    for (int r = 1; r < p->G_photo->Rows(); ++r) {
        p->G_photo->setRow(r);
        p->G_photo->setCol(2);
        EXPECT_EQ(p->G_photo->CellBackColor(), QColor(255, 255, 192)) << r;
        EXPECT_EQ(p->G_photo->CellForeColor(), QColor(Qt::black)) << r;
    }
}

} // namespace
} // namespace album::test
