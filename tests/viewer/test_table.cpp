// The search window in table mode: columns by screen, rows in their colours, the choice of
// rows with their previews, the preview under the pointer, paging and the mode switch, driven
// by mouse events on the grid.
#include "monde_visu.h"

#include "platform/grille/grille.h"

#include <QScrollBar>

namespace album::test {
namespace {

// The tests act on the real search window with simulated mouse events, then read grid cells,
// previews and the shared choixvisu. Most start with ouvrir, which creates an album of n photos
// with thumbnails, switches to the table and runs a search. Since years are sorted downwards under
// a heading row, row r of the first page shows photo n + 1 - r, and the expected names rest on
// this. Chosen photos occupy numbered places from 1, each with the preview of the same number,
// while preview 0 follows the pointer. TableCartes runs the same helpers in the postcard edition.
const QColor jaunePale(255, 255, 192); // couleurback of a photo
const QColor vertPale(192, 255, 192);  // couleurback of a video
const QColor marine(0, 0, 128);        // couleursel of a photo

// Fixture holding the sample album and the mouse and colour helpers. The helpers take grid rows,
// where 0 is the heading and photos start at 1.
class Table : public MondeVisu {
protected:
    // n photos p01, p02, ... of years 1901, 1902, ...: the default sort (years descending)
    // lists the last first. Photo 2 is a video.
    static QList<LignePhoto> photos(int n) {
        QList<LignePhoto> r;
        for (int i = 1; i <= n; ++i) {
            LignePhoto l = ligne(QStringLiteral("p%1").arg(i, 2, 10, QLatin1Char('0')), 1900 + i,
                                 QStringLiteral("Lyon"), QStringLiteral("Noël"),
                                 QStringLiteral("Jean"), i == 2 ? "vidéo" : "photo", 1.02);
            // Odd photos are landscape and even ones portrait, so the video p02 is portrait, which
            // the preview height check relies on.
            l.pixels = i % 2 ? QStringLiteral("1600x1200") : QStringLiteral("1200x1600");
            // Only photo 3 has a text and a sound, so an X in column 9 or 12 can come from p03
            // alone.
            l.texte = i == 3;
            l.audio = i == 3;
            r << l;
        }
        return r;
    }
    // The album and its thumbnails are written before the window opens. EXPECT_NE records a
    // failure but does not stop the test, so the result can be null and callers must assert it
    // before use.
    viewer::Photo *ouvrir(int n) {
        albumDisque(photos(n), {}, QStringLiteral("1.02"));
        for (const LignePhoto &l : photos(n))
            miniatureDe(QStringLiteral("D:"), l, 40, 30);
        viewer::Photo *p = ouvrirJusquaPhoto();
        EXPECT_NE(p, nullptr);
        if (p) {
            // The table (a new viewer INI holds the thumbnails).
            if (!p->O_donn->isChecked())
                cliquer(p->O_donn);
            // Every type, the whole album.
            for (QCheckBox *c : {p->C_video, p->C_cinema})
                if (c->isEnabled() && !c->isChecked())
                    cliquer(c);
            // The search comes after the boxes are ticked, so that its condition takes them into
            // account.
            cliquer(p->B_recherche);
        }
        return p;
    }
    // A Qt scroll area receives its mouse events on the viewport, so events are sent there and not
    // to the grid itself.
    static QWidget *vue(viewer::Photo *p) { return p->G_photo->viewport(); }
    // The middle of row r of the grid (16 pixels a row), over the place column.
    static QPoint pointLigne(int r) { return {80, r * 16 + 8}; }
    // The pointer moves to the row before the press, as a real mouse would, so the hover handling
    // runs as well as the click. Clicking a chosen row again releases it.
    static void cliquerLigne(viewer::Photo *p, int r) {
        survoler(vue(p), pointLigne(r));
        QTest::mousePress(vue(p), Qt::LeftButton, Qt::NoModifier, pointLigne(r));
        QTest::mouseRelease(vue(p), Qt::LeftButton, Qt::NoModifier, pointLigne(r));
    }
    // The colour properties read the current cell, so row and column must be set first. The call
    // therefore leaves the grid's current cell at (r, c).
    static QColor fond(viewer::Photo *p, int r, int c) {
        p->G_photo->setRow(r);
        p->G_photo->setCol(c);
        return p->G_photo->CellBackColor();
    }
    static QColor texte(viewer::Photo *p, int r, int c) {
        p->G_photo->setRow(r);
        p->G_photo->setCol(c);
        return p->G_photo->CellForeColor();
    }
    // The middle height of a preview, and of row r, in the window (pixels).
    static int milieu(const QWidget *w) { return w->y() + w->height() / 2; }
    static int milieuLigne(viewer::Photo *p, int r) { return p->G_photo->y() + r * 16 + 8; }
};

TEST_F(Table, ColonnesSelonLEcran) {
    // From the smaller to the larger screen only columns 2 and 3 widen, by 195 each; the others
    // keep their widths. Width 0 stands for a column that must also be hidden.
    const struct {
        int largeur, hauteur;
        std::array<int, 13> largeurs;
    } cas[] = {
        {1024, 768, {0, 795, 2205, 2400, 3255, 1050, 1050, 1245, 600, 600, 0, 0, 600}},
        {1280, 1024, {0, 795, 2400, 2595, 3255, 1050, 1050, 1245, 600, 600, 0, 0, 600}},
    };
    const QStringList entetes = {"",         "Année", "Lieu",           "Evènement", "Personnages",
                                 "Classeur", "Photo", "Format(pixels)", "Coul",      "Texte",
                                 "",         "",      "Audio"};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.largeur);
        // The screen size is set before the window opens, since the column widths are checked on a
        // window opened for that size.
        ecranClasse(c.largeur, c.hauteur);
        viewer::Photo *p = ouvrir(3);
        ASSERT_NE(p, nullptr);
        for (int k = 0; k < 13; ++k) {
            EXPECT_EQ(p->G_photo->ColWidth(k), c.largeurs[k]) << k;
            EXPECT_EQ(p->G_photo->TextMatrix(0, k), entetes[k]) << k;
            EXPECT_EQ(p->G_photo->isColumnHidden(k), c.largeurs[k] == 0) << k;
        }
        for (int k = 1; k <= 9; ++k)
            EXPECT_EQ(p->G_photo->item(0, k)->textAlignment(),
                      int(Qt::AlignHCenter | Qt::AlignBottom))
                << k;
        // The table: one page of rows beside the paging bar.
        EXPECT_EQ(p->G_photo->height(), 16 * (p->disposition().lignestable + 1));
        // Grid and paging bar together fill the screen width exactly. In thumbnail mode the grid
        // takes that width alone, and column 4 grows from 3255 to 3495.
        EXPECT_EQ(p->G_photo->width() + p->A_photo->width(), c.largeur);
        // The thumbnails' information row takes the whole persons column.
        cliquer(p->O_miniat);
        EXPECT_EQ(p->G_photo->ColWidth(4), 3495);
        EXPECT_EQ(p->G_photo->width(), c.largeur);
        cliquer(p->O_donn);
        EXPECT_EQ(p->G_photo->ColWidth(4), 3255);
        // Each pass needs a new window for its screen size. Deferred deletions normally wait for
        // the event loop, so they are forced here; p must not be used afterwards.
        formes::toutDecharger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Table, LignesDansLeursCouleursEtChoixAvecApercu) {
    viewer::Photo *p = ouvrir(4);
    ASSERT_NE(p, nullptr);
    // Years descending: p04, p03, p02 (the video), p01.
    ASSERT_EQ(p->G_photo->Rows(), 5);
    EXPECT_EQ(p->G_photo->TextMatrix(1, 6), QStringLiteral("p04"));
    EXPECT_EQ(p->G_photo->TextMatrix(2, 1), QStringLiteral("1903"));
    EXPECT_EQ(p->G_photo->TextMatrix(2, 9), QStringLiteral("X"));
    EXPECT_EQ(p->G_photo->TextMatrix(2, 12), QStringLiteral("X"));
    EXPECT_EQ(p->G_photo->TextMatrix(1, 12), QString());
    // The first, a middle and the last visible column are sampled to show that the colour covers
    // the whole row. Row 3 is the video p02.
    for (int c : {1, 6, 12}) {
        EXPECT_EQ(fond(p, 1, c), jaunePale) << c;
        EXPECT_EQ(fond(p, 3, c), vertPale) << c;
        EXPECT_EQ(texte(p, 3, c), QColor(Qt::black)) << c;
    }

    // The first choice takes place 1: its file goes to imagechoix[1] and its preview to
    // P_apercu[1], centred on the row within one pixel.
    cliquerLigne(p, 3);
    EXPECT_EQ(p->nbchoix, 1);
    EXPECT_EQ(fond(p, 3, 2), QColor(0, 128, 0)); // a video's selection colour
    EXPECT_EQ(texte(p, 3, 2), QColor(Qt::white));
    EXPECT_EQ(choixvisu.choixphotos[1][1], 1);
    EXPECT_EQ(choixvisu.imagechoix[1], QStringLiteral("classe01\\p02.jpg"));
    EXPECT_TRUE(p->B_mosaique->isEnabled());
    ASSERT_TRUE(p->P_apercu[1]->isVisible());
    EXPECT_NEAR(milieu(p->P_apercu[1]), milieuLigne(p, 3), 1);
    // Portrait 1200 x 1600: as high as the preview step.
    EXPECT_EQ(p->P_apercu[1]->height(), (choixvisu.pasminiat + 7) / 15);

    // The second choice takes place 2 while the first is still held.
    cliquerLigne(p, 1);
    EXPECT_EQ(fond(p, 1, 2), marine);
    EXPECT_TRUE(p->P_apercu[2]->isVisible());
    // A second click releases; the freed place is the first filled again.
    cliquerLigne(p, 3);
    EXPECT_EQ(fond(p, 3, 2), vertPale);
    EXPECT_EQ(texte(p, 3, 2), QColor(Qt::black));
    EXPECT_FALSE(p->P_apercu[1]->isVisible());
    // A zero here marks place 1 as free, although place 2 is still in use: releasing does not
    // shift the later choices down.
    EXPECT_EQ(choixvisu.choixphotos[1][0], 0);
    // Row 4 is p01. It goes into the free place 1 and not into a third one, so the count is 3
    // choices less 1 release, which is 2.
    cliquerLigne(p, 4);
    EXPECT_EQ(choixvisu.imagechoix[1], QStringLiteral("classe01\\p01.jpg"));
    EXPECT_EQ(p->nbchoix, 2);
}

TEST_F(Table, ResultatVideGardeLEntete) {
    viewer::Photo *p = ouvrir(3);
    ASSERT_NE(p, nullptr);
    // Every photo is at Lyon, so the place excludes none. Unticking photos and videos is what
    // empties the result, as the album holds no other type.
    cliquerEntree(p->listes[1], QStringLiteral("Lyon"));
    cliquer(p->C_photo);
    cliquer(p->C_video);
    cliquer(p->B_recherche);
    EXPECT_EQ(choixvisu.nbtrouves, 0);
    // Only the heading row is left, and the paging bar is disabled as there is nothing to page
    // through.
    EXPECT_EQ(p->G_photo->Rows(), 1);
    EXPECT_EQ(p->G_photo->TextMatrix(0, 2), QStringLiteral("Lieu"));
    EXPECT_FALSE(p->A_photo->isEnabled());
}

TEST_F(Table, DernierePageCourte) {
    viewer::Photo *p = ouvrir(60);
    ASSERT_NE(p, nullptr);
    const int page = p->disposition().lignestable;
    // Makes sure that the album is longer than one page, without which the paging checks would
    // prove nothing.
    ASSERT_LT(page, 57);
    EXPECT_TRUE(p->A_photo->isEnabled());
    EXPECT_EQ(p->G_photo->Rows(), page + 1);
    EXPECT_EQ(p->A_photo->pageStep(), page);
    // The bar's value is the rank of the first photo shown, counted from 1. From 58 of 60 there
    // remain ranks 58, 59 and 60, hence 3 rows plus the heading, and the last is p01.
    p->A_photo->setValue(58);
    EXPECT_EQ(p->debutpage(), 58);
    ASSERT_EQ(p->G_photo->Rows(), 4);
    EXPECT_EQ(p->G_photo->TextMatrix(3, 6), QStringLiteral("p01"));
    // A click below the last row of the short page chooses nothing.
    cliquerLigne(p, 6);
    EXPECT_EQ(p->nbchoix, 0);
    // A single step moves by one photo, not by a page: ranks 57 to 60 give 4 rows plus the
    // heading.
    p->A_photo->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(p->debutpage(), 57);
    EXPECT_EQ(p->G_photo->Rows(), 5);
}

TEST_F(Table, ApercuSousLePointeurSaufSurLEntete) {
    viewer::Photo *p = ouvrir(3);
    ASSERT_NE(p, nullptr);
    // Hovering alone fills preview 0 and the current file name; no click is needed and nothing is
    // chosen.
    survoler(vue(p), pointLigne(2));
    ASSERT_TRUE(p->P_apercu[0]->isVisible());
    EXPECT_NEAR(milieu(p->P_apercu[0]), milieuLigne(p, 2), 1);
    EXPECT_EQ(choixvisu.fichphoto, QStringLiteral("p02"));
    // The heading row stands for no photo, so moving onto it must hide the preview left by row 2.
    survoler(vue(p), pointLigne(0));
    EXPECT_FALSE(p->P_apercu[0]->isVisible());
    survoler(vue(p), pointLigne(1));
    EXPECT_TRUE(p->P_apercu[0]->isVisible());
    // Leaving the grid for a button hides it.
    survoler(p->B_recherche, p->B_recherche->rect().center());
    EXPECT_FALSE(p->P_apercu[0]->isVisible());
}

TEST_F(Table, ApercuFermeResteCacheApresLaPage) {
    // The screen is fixed so that 30 photos need more than one page, which the assertion below
    // confirms.
    ecranClasse(1024, 768);
    viewer::Photo *p = ouvrir(30);
    ASSERT_NE(p, nullptr);
    ASSERT_LT(p->disposition().lignestable, 30);
    cliquerLigne(p, 2);
    ASSERT_TRUE(p->P_apercu[1]->isVisible());
    // Clicking the preview closes it but leaves its photo chosen, as the row's colour shows after
    // paging.
    cliquer(p->P_apercu[1]);
    EXPECT_FALSE(p->P_apercu[1]->isVisible());
    // One page forward and one back returns to rank 1, so the rows are filled again. The closed
    // preview must not reopen when its row comes back.
    p->A_photo->triggerAction(QAbstractSlider::SliderPageStepAdd);
    p->A_photo->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(p->debutpage(), 1);
    EXPECT_EQ(fond(p, 2, 2), marine);
    EXPECT_FALSE(p->P_apercu[1]->isVisible());
    // Another chosen photo keeps its preview over paging.
    cliquerLigne(p, 4);
    p->A_photo->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // Place 1 is still held by the earlier choice, so this photo uses preview 2. It is hidden
    // while its row is on another page.
    EXPECT_FALSE(p->P_apercu[2]->isVisible());
    p->A_photo->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_TRUE(p->P_apercu[2]->isVisible());
    EXPECT_NEAR(milieu(p->P_apercu[2]), milieuLigne(p, 4), 1);
}

TEST_F(Table, ChangerDeModeInterrogeDeNouveau) {
    viewer::Photo *p = ouvrir(3);
    ASSERT_NE(p, nullptr);
    // The count is taken after the searches made by ouvrir, so the differences below belong to the
    // mode changes alone.
    const int avant = p->requetesLancees();
    cliquer(p->O_miniat);
    EXPECT_EQ(configprog.modephoto, QStringLiteral("photo"));
    // Each change of mode runs exactly one new query, without a click on the search button.
    EXPECT_EQ(p->requetesLancees(), avant + 1);
    // Thumbnail mode keeps the heading and a single information row. Back in the table there are 3
    // photos plus the heading, hence 4.
    EXPECT_EQ(p->G_photo->Rows(), 2);
    EXPECT_TRUE(p->L_photo[0]->isVisible());
    cliquer(p->O_donn);
    EXPECT_EQ(p->requetesLancees(), avant + 2);
    EXPECT_FALSE(p->L_photo[0]->isVisible());
    EXPECT_EQ(p->G_photo->Rows(), 4);
}

// --- Postcard edition ----------------------------------------------------------------------

class TableCartes : public Table {
protected:
    Edition edition() const override { return Edition::CartesPostales; }
};

TEST_F(TableCartes, SesColonnesAnneeInconnueEtCouleursDeLaGrille) {
    QList<LignePhoto> cartes;
    for (int i = 1; i <= 2; ++i) {
        LignePhoto l = ligne(QStringLiteral("c%1").arg(i), 1900 + i);
        l.pays = QStringLiteral("France");
        l.lieu = QStringLiteral("Lyon");
        l.detail = QStringLiteral("Pont");
        // The second card has a year, 1902, but is marked unknown. The year still places it after
        // 1901 in the sort, while the cell shows "inconnue".
        l.inconnu = i == 2;
        cartes << l;
    }
    albumDisque(cartes, {}, QStringLiteral("1.00"));
    viewer::Photo *p = ouvrirJusquaPhoto();
    ASSERT_NE(p, nullptr);
    if (!p->O_donn->isChecked())
        cliquer(p->O_donn);
    // These headings start at column 1, hence the index k - 1 below. The list stops at column 9,
    // as column 12 has no width in this edition.
    const QStringList entetes = {"Année", "Pays",           "Lieu", "Détail", "Classeur",
                                 "Photo", "Format(pixels)", "Coul", "Texte"};
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(p->G_photo->TextMatrix(0, k), entetes[k - 1]) << k;
    EXPECT_EQ(p->G_photo->ColWidth(12), 0);
    EXPECT_EQ(p->G_photo->ColWidth(3), 3195);
    // By country, then by year: the card of unknown year (1902) second.
    EXPECT_EQ(p->G_photo->TextMatrix(1, 1), QStringLiteral("1901"));
    EXPECT_EQ(p->G_photo->TextMatrix(1, 2), QStringLiteral("France"));
    EXPECT_EQ(p->G_photo->TextMatrix(2, 1), QStringLiteral("inconnue"));
    // Here an unchosen row is white whatever its type, and a chosen one takes the grid's own
    // selection colours instead of a colour per type. The second click must restore both
    // background and text.
    EXPECT_EQ(fond(p, 1, 2), QColor(Qt::white));
    cliquerLigne(p, 1);
    EXPECT_EQ(fond(p, 1, 2), p->G_photo->BackColorSel());
    EXPECT_EQ(texte(p, 1, 2), p->G_photo->ForeColorSel());
    cliquerLigne(p, 1);
    EXPECT_EQ(fond(p, 1, 2), QColor(Qt::white));
    EXPECT_EQ(texte(p, 1, 2), QColor(Qt::black));
}

} // namespace
} // namespace album::test
