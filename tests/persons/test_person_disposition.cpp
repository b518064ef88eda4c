// The window's layouts, its column widths by screen, the key filter of its boxes, and the
// windows that open it.
#include "monde_person.h"

#include "entry/saisie.h"
#include "structure/struct.h"
#include "structure/transfert.h"

#include <QClipboard>
#include <QFont>

namespace album::test {
namespace {

using Disposition = MondePerson;

// Opens the register under different screens and flags, and measures where its controls land. The
// layout is worked out at opening, so a test that changes the screen or a flag sets it first,
// opens, measures, and unloads the forms before the next turn. Positions are compared in twips, 15
// to the pixel, unless a control is set against another or against the screen width. The last
// tests type into the boxes to follow the character filter and the growth of a column.
TEST_F(Disposition, RelationColumnWidthsFollowTheScreen) {
    struct Cas {
        int largeur, hauteur, attendu;
    };
    // 4005 twips are 267 pixels and 6405 are 427, so of these four screens only the one 1600 wide
    // gives the relation columns 160 pixels more.
    for (const Cas &c : {Cas{800, 600, 4005}, Cas{1024, 768, 4005}, Cas{1280, 1024, 4005},
                         Cas{1600, 1200, 6405}}) {
        ecranClasse(c.largeur, c.hauteur);
        ouvrir();
        EXPECT_EQ(fenetre->G_photo->ColWidth(7), c.attendu) << c.largeur;
        EXPECT_EQ(fenetre->G_photo->ColWidth(8), c.attendu) << c.largeur;
        EXPECT_EQ(fenetre->G_photo->ColWidth(0), 1320);
        EXPECT_EQ(fenetre->G_photo->ColWidth(10), 1005);
        EXPECT_EQ(Fenetre::twips(fenetre->G_photo->width()), c.largeur * 15);
        // Without this the next turn would find the form already loaded and laid out for the
        // previous screen.
        formes::toutDecharger();
    }
}

TEST_F(Disposition, FullLayoutReadsModesDocOkIdentityVoiceQuit) {
    ouvrir();
    QWidget *ordre[] = {fenetre->L_fonction, fenetre->B_doc,  fenetre->B_okperson,
                        fenetre->B_ident,    fenetre->B_voix, fenetre->B_finperson};
    for (QWidget *w : ordre)
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    // Each control is compared with its left neighbour, so a swap of two of them fails at their
    // index.
    for (size_t i = 1; i < std::size(ordre); ++i)
        EXPECT_LT(ordre[i - 1]->x(), ordre[i]->x()) << i;
    // The quit button stands 270 twips above the bottom of a screen 1024 pixels high, and the grid
    // takes all the height above it.
    const int haut = 1024 * 15 - Fenetre::twips(fenetre->B_finperson->height()) - 270;
    EXPECT_EQ(Fenetre::twips(fenetre->B_finperson->y()), haut);
    EXPECT_EQ(Fenetre::twips(fenetre->B_finperson->x()), 8040);
    // 8040 twips are 536 pixels, so the button is 744 pixels wide and reaches the right edge
    // exactly.
    EXPECT_EQ(fenetre->B_finperson->x() + fenetre->B_finperson->width(), 1280);
    EXPECT_EQ(Fenetre::twips(fenetre->B_annulperson->y()), haut + 420);
    EXPECT_EQ(Fenetre::twips(fenetre->G_photo->height()), haut);
    EXPECT_EQ(fenetre->B_finperson->font().pointSize(), 24);
    EXPECT_EQ(fenetre->Caption(), QStringLiteral("PERSONNAGES"));
}

TEST_F(Disposition, CompactLayoutShowsDocAndQuitOnly) {
    // Three separate reasons lead to the same layout: visuactive set, albumstock cleared, or
    // persontransf set. All three flags are written on each turn, so that one reason is tested at
    // a time.
    for (int cas = 0; cas < 3; ++cas) {
        albumcourant.visuactive = cas == 0;
        albumcourant.albumstock = cas != 1;
        albumcourant.chembd = env.chemin(BaseP);
        liaisons.persontransf = cas == 2;
        ouvrir();
        // The casts give the braced list one element type, which the range-for needs to deduce it.
        for (QWidget *w :
             {static_cast<QWidget *>(fenetre->L_fonction),
              static_cast<QWidget *>(fenetre->B_okperson),
              static_cast<QWidget *>(fenetre->B_annulperson),
              static_cast<QWidget *>(fenetre->B_ident), static_cast<QWidget *>(fenetre->B_voix)})
            EXPECT_FALSE(w->isVisible()) << cas << w->objectName().toStdString();
        EXPECT_TRUE(fenetre->B_doc->isVisible());
        EXPECT_TRUE(fenetre->B_finperson->isVisible());
        EXPECT_EQ(fenetre->B_doc->x(), 0);
        EXPECT_EQ(Fenetre::twips(fenetre->B_doc->height()), 600);
        EXPECT_EQ(fenetre->B_finperson->x(), fenetre->B_doc->x() + fenetre->B_doc->width());
        EXPECT_EQ(fenetre->B_finperson->font().pointSize(), 14);
        EXPECT_EQ(fenetre->mode(), QStringLiteral("Voir"));
        formes::toutDecharger();
    }
}

TEST_F(Disposition, TypedOrPastedQuotesAmpersandsAndBracketsBecomeBlanks) {
    ouvrir();
    mode(QStringLiteral("Ajouter"));
    QLineEdit *t = fenetre->T_ajout[0];
    // Each forbidden character becomes one blank, so the text keeps its length.
    taper(t, QStringLiteral("a\"b&c[d"));
    EXPECT_EQ(t->text(), QStringLiteral("a b c d"));
    QApplication::clipboard()->setText(QStringLiteral("x\"y&z["));
    t->selectAll();
    // Pasted text arrives in one piece instead of key by key, so the filter has to cover it as
    // well. The final bracket leaves a trailing blank.
    QTest::keyClick(t, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(t->text(), QStringLiteral("x y z "));
    mode(QStringLiteral("Voir"));
    ajouter({"Jean"});
    // Jean was stored while the window was open; entering this mode refills the grid, so row 1
    // exists for the click.
    mode(QStringLiteral("Modifier"));
    cliquer(1, 1);
    taper(fenetre->T_modif, QStringLiteral("[Du&pont]"));
    EXPECT_EQ(fenetre->T_modif->text(), QStringLiteral(" Du pont "));
}

TEST_F(Disposition, AnEntryBoxGrowsWithItsTextAndTheColumnWithIt) {
    ouvrir();
    mode(QStringLiteral("Ajouter"));
    QLineEdit *t = fenetre->T_ajout[1];
    taper(t, QString(60, QLatin1Char('W')));
    EXPECT_GT(Fenetre::twips(t->width()), 1200);
    // The column follows its box, so the cells below stay aligned with what is being typed.
    EXPECT_EQ(fenetre->G_photo->ColWidth(1), Fenetre::twips(t->width()));
    // The boxes that follow start where their columns start.
    const int debut3 = fenetre->G_photo->ColWidth(0) + fenetre->G_photo->ColWidth(1) +
                       fenetre->G_photo->ColWidth(2);
    EXPECT_EQ(Fenetre::twips(fenetre->T_ajout[3]->x()), debut3);
}

TEST_F(Disposition, StructureButtonOpensTheRealRegisterAndTransfertItsReadOnlyForm) {
    ouvrir();
    EXPECT_FALSE(formes::estProvisoire(fenetre));
    EXPECT_TRUE(fenetre->L_fonction->isVisible());
    // The first window is unloaded so that persontransf, set next, is taken into account by a new
    // opening.
    formes::toutDecharger();
    liaisons.persontransf = true;
    ouvrir();
    EXPECT_FALSE(fenetre->L_fonction->isVisible());
}

} // namespace
} // namespace album::test
