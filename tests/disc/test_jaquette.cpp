// The photo edition's jacket window: limits, layouts and files, the identity photos read from
// the album, the enabling rule through the user's clicks, the 800-pixel arrangement, the print
// to PDF read back as pixels, the calibration read from the viewer INI and the closing.

#include "disc/monde_jaquette.h"

#include "platform/base/texte1252.h"

#include <QStyle>
#include <QStyleOption>

namespace album::test {
namespace {

using Jaquette = MondeJaquette;

// A page at 144 dpi: 10 twips a pixel.
constexpr int Dpi = 144;

// First and last dark columns of row y between columns a and b; -1 when none.
std::pair<int, int> bornesNoires(const QImage &page, int y, int a = 0, int b = -1) {
    // A negative b stands for the last column, because a default argument cannot depend on the
    // page's width.
    if (b < 0)
        b = page.width() - 1;
    // The first dark column is kept once found and the last is overwritten at each dark pixel. A
    // row dark at 167 and 1023 gives {167, 1023}, a single dark pixel gives the same value twice,
    // and what lies between the two is not seen.
    int premier = -1, dernier = -1;
    for (int x = a; x <= b; ++x)
        if (noir(page.pixel(x, y))) {
            if (premier < 0)
                premier = x;
            dernier = x;
        }
    return {premier, dernier};
}

// Dark rows of column x between rows a and b.
QList<int> noiresEntre(const QImage &page, int x, int a, int b) {
    // Rows keep the order in which lignesNoires gives them. The print test takes first() and
    // last() of the result as the top and bottom of a frame, so that order has to stay ascending.
    QList<int> l;
    for (int y : lignesNoires(page, x))
        if (y >= a && y <= b)
            l.append(y);
    return l;
}

// A dotted line near column x (one either side) over rows a to b: some rows dark, some not.
bool pointille(const QImage &page, int x, int a, int b) {
    // Rounding twips to pixels can move the line one column aside, so the darkest of the three
    // columns is judged.
    int meilleur = 0;
    for (int c = x - 1; c <= x + 1; ++c)
        meilleur = std::max(meilleur, int(noiresEntre(page, c, a, b).size()));
    // Both ends are counted, so rows a to b make b - a + 1. Over 11 rows the bounds are 11 / 5 = 2
    // and 99 / 10 = 9, and 3 to 8 dark rows pass. A solid line fails the upper bound and a blank
    // column the lower one.
    return meilleur > (b - a + 1) / 5 && meilleur < (b - a + 1) * 9 / 10;
}

bool encreDans(const QImage &page, const QRect &r) {
    // QRect's right() and bottom() are the last column and row inside the rectangle, hence the <=
    // in both loops. A rectangle of height 15 from row 143 is read down to row 157.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (noir(page.pixel(x, y)))
                return true;
    return false;
}

// personnes() is not called here, so the album is empty. The refusal has to come before any bitmap
// is written and must leave the pointer in its normal shape.
TEST_F(Jaquette, AucunPersonnageRefuseSansFichier) {
    dialogues::script().boite(QStringLiteral("AUCUN PERSONNAGE"),
                              QStringLiteral("Aucun personnage dans cet Album Photos"), vbOK);
    ouvrir();
    EXPECT_FALSE(formes::chargee(QStringLiteral("JAQUETTE")));
    for (const char *f : {"install.bmp", "jaqav.bmp", "jaqar.bmp"})
        EXPECT_FALSE(existe(QString::fromLatin1(f))) << f;
    EXPECT_FALSE(pointeurEstSablier());
}

// 271 is the first count refused. The layout test below opens the window with 270, so the two
// tests together hold the limit from both sides.
TEST_F(Jaquette, TropDePersonnagesRefuseSansFichier) {
    personnes(271);
    dialogues::script().boite(QStringLiteral("NOMBRE DE PERSONNAGES TROP GRAND"),
                              QStringLiteral("Nombre de personnages de l'album Famille=271\r"
                                             "La création de jaquettes est possible jusqu'à "
                                             "270 personnages."),
                              vbOK);
    ouvrir();
    EXPECT_FALSE(formes::chargee(QStringLiteral("JAQUETTE")));
    for (const char *f : {"install.bmp", "jaqav.bmp", "jaqar.bmp"})
        EXPECT_FALSE(existe(QString::fromLatin1(f))) << f;
}

// The counts stand on both sides of each change: 132 and 133 for the larger front and smaller
// back, 225 and 226 for the large format, and 270 as the last count allowed. Sizes are in pixels,
// and the front is checked apart from the back since they do not change together.
TEST_F(Jaquette, DispositionsEtFichiers) {
    const struct {
        int personnes;
        bool grand;
        QSize avant, arriere;
    } cas[] = {{1, false, {600, 600}, {1712, 1338}},   {132, false, {1200, 1200}, {1712, 1338}},
               {133, false, {1814, 1814}, {569, 446}}, {225, false, {1814, 1814}, {569, 446}},
               {226, true, {2209, 1814}, {569, 446}},  {270, true, {2209, 1814}, {569, 446}}};
    // The database keeps its persons from one case to the next, so each case adds only the
    // difference: 1, 131, 1, 92, 1, then 44. The table must therefore stay in ascending order.
    int deja = 0;
    for (const auto &c : cas) {
        personnes(c.personnes - deja);
        {
            // The names are unique: the new persons follow the others.
            dao::Database db(BaseJ);
            // Only names still beginning with P are changed, so earlier batches keep their Q
            // names. The counter makes each new name distinct, and the block ends the life of db
            // before the window opens.
            db.Execute(QStringLiteral("UPDATE personnages SET personnage = 'Q' || compteur "
                                      "WHERE personnage LIKE 'P%'"));
        }
        deja = c.personnes;
        ouvrir();
        ASSERT_TRUE(j && !j->estDechargee()) << c.personnes;
        EXPECT_EQ(j->grandformat, c.grand) << c.personnes;
        const auto av = entete(QStringLiteral("jaqav.bmp"));
        const auto ar = entete(QStringLiteral("jaqar.bmp"));
        const auto in = entete(QStringLiteral("install.bmp"));
        // One pixel of tolerance absorbs the rounding between twips and pixels. The install strip,
        // by contrast, has one exact size for all the layouts.
        EXPECT_NEAR(av.largeur, c.avant.width(), 1) << c.personnes;
        EXPECT_NEAR(av.hauteur, c.avant.height(), 1) << c.personnes;
        EXPECT_NEAR(ar.largeur, c.arriere.width(), 1) << c.personnes;
        EXPECT_NEAR(ar.hauteur, c.arriere.height(), 1) << c.personnes;
        EXPECT_EQ(QSize(in.largeur, in.hauteur), QSize(175, 600));
        // In a BMP header, compression 0 means plain uncompressed rows, here with three bytes a
        // pixel.
        for (const auto &e : {av, ar, in}) {
            EXPECT_EQ(e.bits, 24);
            EXPECT_EQ(e.compression, 0);
        }
        // The large layout's front view keeps the front's proportions.
        EXPECT_NEAR(j->L_jaq->width() * 15, c.grand ? 10958 : 9000, 15) << c.personnes;
        EXPECT_EQ(j->Caption(), QStringLiteral("JAQUETTE AVANT"));
        // The window is unloaded before the next case, so that ouvrir() builds a new one from the
        // new number of persons.
        formes::decharger(QStringLiteral("JAQUETTE"));
    }
}

TEST_F(Jaquette, PhotosDIdentiteDeLAlbum) {
    // Eight persons: plain colours, "/" and a name that is not a single file name leave white
    // cells and shift nobody.
    const QColor couleurs[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    // The callback gives the photo name of each person by index. Persons 2, 5 and 6 each have a
    // different reason to have no picture: a bare slash, a path leading out of the folder, and a
    // file that is not created.
    personnes(8, [](int i) {
        if (i == 2)
            return QStringLiteral("/");
        if (i == 5)
            return QStringLiteral("..\\donnees\\x");
        if (i == 6)
            return QStringLiteral("absent");
        return QStringLiteral("id%1").arg(i);
    });
    // The colour follows the person's index, not the rank among those with a photo: 3 and 7 are
    // yellow, 0 and 4 red. A photo placed one cell too early would therefore show up as a wrong
    // colour.
    for (int i : {0, 1, 3, 4, 7})
        identite(QStringLiteral("id%1").arg(i), couleurs[i % 4]);
    ouvrir();
    ASSERT_TRUE(j && !j->estDechargee());
    const QImage av(fichierAlbum(QStringLiteral("jaqav.bmp")));
    // Grid 6, two rows centred: from 660 + (9000 - 660 - 3000) / 2 = 3330 twips.
    for (int i = 0; i < 8; ++i) {
        // The centre of each cell is read. A cell is 100 pixels, and 3330 twips at 15 a pixel give
        // 222 for the top of the first row. Person 7 falls in column 1 of row 1, so the pixel read
        // is (150, 372).
        const QRgb p = av.pixel(50 + (i % 6) * 100, 222 + (i / 6) * 100 + 50);
        // Blank cells must be exactly white, while the coloured ones may differ by less than 30
        // over the three channels together, which leaves room for the photo's encoding and
        // scaling.
        if (i == 2 || i == 5 || i == 6)
            EXPECT_EQ(p, qRgb(255, 255, 255)) << i;
        else
            EXPECT_LT(std::abs(qRed(p) - couleurs[i % 4].red()) +
                          std::abs(qGreen(p) - couleurs[i % 4].green()) +
                          std::abs(qBlue(p) - couleurs[i % 4].blue()),
                      30)
                << i;
    }
}

// The enabling rule has three stages: on opening, only the view options and the adjustment can be
// used; after the printer set-up, the print options are enabled but none is chosen; once one is
// chosen, printing is enabled.
TEST_F(Jaquette, AucunApercuAvantConfigXp) {
    personnes(40);
    ouvrir();
    ASSERT_TRUE(j);
    EXPECT_FALSE(j->P_page->isVisible());
    EXPECT_FALSE(j->B_imprim->isEnabled());
    for (QRadioButton *o : {j->O_avant, j->O_arriere, j->O_tout})
        EXPECT_FALSE(o->isEnabled());
    EXPECT_TRUE(j->B_ajust->isEnabled());
    EXPECT_TRUE(j->O_jaqav->isChecked());

    // Cancelled: nothing changes. The box names what opens: the program's own printer set-up.
    dialogues::script().boite(QStringLiteral("CONFIGURER IMPRIMANTE"),
                              QStringLiteral("ouvre la fenêtre de configuration de l'imprimante "
                                             "de ce programme"),
                              vbCancel);
    ASSERT_TRUE(clic(j->B_confxp));
    EXPECT_FALSE(j->P_page->isVisible());
    EXPECT_FALSE(j->O_avant->isEnabled());

    ASSERT_TRUE(configurer());
    EXPECT_TRUE(j->P_page->isVisible());
    EXPECT_TRUE(j->F_avant->isVisible());
    EXPECT_TRUE(j->F_arriere->isVisible());
    EXPECT_FALSE(j->L_avant->isVisible());
    // The set-up alone is not enough to print: with no option checked there would be nothing to
    // say which sheet to make.
    EXPECT_FALSE(j->B_imprim->isEnabled());
    for (QRadioButton *o : {j->O_avant, j->O_arriere, j->O_tout}) {
        EXPECT_TRUE(o->isEnabled());
        EXPECT_FALSE(o->isChecked());
    }
    EXPECT_LT(j->echpage, 1.0);
    EXPECT_EQ(j->bordg, 258);

    // The install strip goes with the front: it shows for the front alone and for both, but not
    // for the back alone.
    const struct {
        QRadioButton *option;
        bool avant, arriere, install;
    } cas[] = {{j->O_avant, true, false, true},
               {j->O_arriere, false, true, false},
               {j->O_tout, true, true, true}};
    for (const auto &c : cas) {
        // Landscape is set again before each click, so that one case cannot inherit the
        // orientation left by the one before. The portrait expected for the back can then come
        // only from its own click.
        Printer().setOrientation(vbPRORLandscape);
        ASSERT_TRUE(clic(c.option));
        EXPECT_TRUE(c.option->isChecked());
        EXPECT_TRUE(j->B_imprim->isEnabled());
        EXPECT_EQ(j->L_avant->isVisible(), c.avant) << c.option->text().toStdString();
        EXPECT_EQ(j->L_arriere->isVisible(), c.arriere) << c.option->text().toStdString();
        EXPECT_EQ(j->L_appinstall->isVisible(), c.install) << c.option->text().toStdString();
        EXPECT_EQ(Printer().Orientation(),
                  c.option == j->O_arriere ? vbPRORPortrait : vbPRORLandscape);
    }
    // A view option goes back to viewing: options cleared and disabled.
    ASSERT_TRUE(clic(j->O_jaqar));
    EXPECT_EQ(j->Caption(), QStringLiteral("JAQUETTE ARRIERE"));
    EXPECT_FALSE(j->B_imprim->isEnabled());
    EXPECT_FALSE(j->O_tout->isChecked());
    EXPECT_FALSE(j->O_tout->isEnabled());
    EXPECT_FALSE(j->L_avant->isVisible());
}

TEST_F(Jaquette, EcranDe800Pixels) {
    // The screen class has to be set before ouvrir(), since the arrangement and the notice are
    // already expected when the window opens.
    ecranClasse(800, 600);
    personnes(5);
    dialogues::script().boite(QStringLiteral("APERCU JAQUETTES"),
                              QStringLiteral("Utiliser au moins 1024x768 ."), vbOK);
    ouvrir();
    ASSERT_TRUE(j && !j->estDechargee());
    EXPECT_FALSE(j->F_jaq->isVisible());
    EXPECT_FALSE(j->L_jaq->isVisible());
    EXPECT_TRUE(j->F_choix->isVisible());
    EXPECT_EQ(j->B_doc->pos(), QPoint(0, 0));
    // "DOC", the print frame, the notice, the stacked buttons and "QUITTER", in one strip.
    EXPECT_NEAR(j->ScaleWidth(), 1000 + disc::Jaquette::LargeurChoix + 1800 + 1335 + 1335 + 60,
                120);
    // Heights are in twips, so 3000 stands for 200 pixels at 15 a pixel: the window is a strip
    // without room for the jacket view.
    EXPECT_LT(j->Height(), 3000);
    // Without a preview the same sequence still has to work: set up, choose, print. P_page stays
    // hidden even after the set-up, yet both jackets come out on one page.
    ASSERT_TRUE(configurer());
    EXPECT_FALSE(j->P_page->isVisible());
    ASSERT_TRUE(clic(j->O_tout));
    ASSERT_TRUE(clic(j->B_imprim));
    EXPECT_EQ(pagesPdf(pdf), 1);
}

class JaquetteEcran : public MondeJaquette, public ::testing::WithParamInterface<QSize> {};

// The print options "Imprimer" read in the window's own type, each caption whole in its option,
// under the frame's title, and no other control over them, on both screen classes of the large
// arrangement.
TEST_P(JaquetteEcran, OptionsImprimerEntieresDansLaPoliceDeLaFenetre) {
    ecranClasse(GetParam().width(), GetParam().height());
    personnes(5);
    ouvrir();
    ASSERT_TRUE(j && !j->estDechargee());
    // QFontInfo describes the font really used after matching, while QFont holds only the one
    // asked for. Comparing the two infos therefore also catches a substitution.
    const QFontInfo fenetre(j->font());
    QStyleOptionGroupBox cadre;
    cadre.initFrom(j->F_choix);
    cadre.text = j->F_choix->title();
    // The title's rectangle is computed by the style from these options. Both the frame and the
    // label must be declared, since the label's place depends on them.
    cadre.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect titre = j->F_choix->style()->subControlRect(QStyle::CC_GroupBox, &cadre,
                                                            QStyle::SC_GroupBoxLabel, j->F_choix);
    for (QRadioButton *o : {j->O_avant, j->O_arriere, j->O_tout}) {
        const std::string nom = o->objectName().toStdString();
        const QFontInfo police(o->font());
        EXPECT_EQ(police.family().toStdString(), fenetre.family().toStdString()) << nom;
        EXPECT_EQ(police.pixelSize(), fenetre.pixelSize()) << nom;
        QStyleOptionButton b;
        b.initFrom(o);
        // This is the area the style leaves for the caption once the round indicator is taken off.
        // Measuring against the whole width of the option would let a cut caption pass.
        const QRect texte = o->style()->subElementRect(QStyle::SE_RadioButtonContents, &b, o);
        const QFontMetrics fm(o->font());
        EXPECT_LE(fm.horizontalAdvance(o->text()), texte.width()) << nom;
        EXPECT_LE(fm.height(), o->height()) << nom;
        EXPECT_LE(o->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &b, o), o->height())
            << nom;
        // geometry() is relative to the parent, so it can be compared directly with the frame's
        // own rect() and with its other children.
        EXPECT_TRUE(j->F_choix->rect().contains(o->geometry())) << nom;
        EXPECT_GE(o->y(), titre.bottom()) << nom;
        // Siblings that have been hidden are ignored, because they may share a place with an
        // option without covering it.
        for (QObject *f : j->F_choix->children())
            if (auto *w = qobject_cast<QWidget *>(f); w && w != o && !w->isHidden()) {
                EXPECT_FALSE(w->geometry().intersects(o->geometry()))
                    << nom << " under " << w->objectName().toStdString();
            }
    }
    for (QObject *f : j->children())
        if (auto *w = qobject_cast<QWidget *>(f); w && w != j->F_choix && w->isVisible()) {
            EXPECT_FALSE(w->geometry().intersects(j->F_choix->geometry()))
                << "F_choix under " << w->objectName().toStdString();
        }
}

// The suffix must be made of letters, digits or underscores for the test name to be valid, hence
// e1280 and e1024 rather than the size with a separator.
INSTANTIATE_TEST_SUITE_P(Ecrans, JaquetteEcran,
                         ::testing::Values(QSize(1280, 1024), QSize(1024, 768)),
                         [](const auto &i) { return "e" + std::to_string(i.param.width()); });

// The offsets are in twips, like the calibration they are copied to. PrintTo is found by the test
// framework through the argument's type and gives readable parameters in a failure.
struct CasImpression {
    int personnes;
    double deltah, deltav;
    friend void PrintTo(const CasImpression &c, std::ostream *os) {
        *os << c.personnes << " personnes, " << c.deltah << ", " << c.deltav;
    }
};

class JaquetteImpression : public MondeJaquette,
                           public ::testing::WithParamInterface<CasImpression> {};

TEST_P(JaquetteImpression, LesDeuxSurUneFeuille) {
    const CasImpression c = GetParam();
    personnes(c.personnes);
    // The calibration is set before the window opens. All the positions expected below are shifted
    // by it, so an offset applied to only one of the two jackets would fail.
    calimp.deltah = c.deltah;
    calimp.deltav = c.deltav;
    albumcourant.visuactive = true; // the viewer's calibration stays as it is
    ouvrir();
    ASSERT_TRUE(j && configurer());
    ASSERT_TRUE(clic(j->O_tout));
    ASSERT_TRUE(clic(j->B_imprim));
    ASSERT_EQ(pagesPdf(pdf), 1);
    const QImage page = pagePdf(pdf, Dpi);
    ASSERT_FALSE(page.isNull());
    // Setting this variable keeps the PDF for viewing. Its value is the beginning of the path, to
    // which the count and the extension are added, and QFile::copy leaves a file already there
    // untouched.
    if (qEnvironmentVariableIsSet("JAQUETTE_PAGE"))
        QFile::copy(pdf,
                    qEnvironmentVariable("JAQUETTE_PAGE") + QString::number(c.personnes) + ".pdf");
    const bool grand = c.personnes >= 226;
    // At 10 twips a pixel, offsets of 150 and -80 become 15 pixels right and 8 up. The frame's
    // left side then moves from column 167 to 182 and its top from row 138 to 130.
    const int dx = int(c.deltah / 10), dy = int(c.deltav / 10);
    // The front cut frame from (1673, 1389) (large: 850, 10036 wide), 6804 high.
    const int gauche = (grand ? 850 : 1673) / 10 + dx, haut = 1389 / 10 + dy;
    const int droite = (grand ? 850 + 10036 : 1673 + 8561) / 10 + dx;
    // Three rows below the top edge, the outermost dark pixels are the two sides of the frame. On
    // the edge itself, a small rounding could miss the line.
    const auto [p, d] = bornesNoires(page, haut + 3);
    EXPECT_NEAR(p, gauche, 1);
    EXPECT_NEAR(d, droite, 1);
    // Row 860 separates the two jackets: the front ends near 819 and the back begins near 881, or
    // 873 with the negative offset. Each frame's first and last dark rows can so be read from the
    // same page.
    const QList<int> cadre = noiresEntre(page, gauche, 0, 860);
    ASSERT_FALSE(cadre.isEmpty());
    EXPECT_NEAR(cadre.first(), haut, 1);
    EXPECT_NEAR(cadre.last(), (1389 + 6804) / 10 + dy, 1);
    // The dotted fold at 3402 (large: 3969), read at 300 dpi in the white band that the half
    // turn brings to the front's top.
    const QImage fin = pagePdf(pdf, 300);
    // At 300 dpi a twip is 300 / 1440 of a pixel: 3402 gives 709 and 3969 gives 827. The finer
    // reading leaves enough rows to tell dots from a solid line in a band only 11 rows high.
    const int pli = qRound(((grand ? 3969 : 3402) + c.deltah) * 300 / 1440.0);
    const int h300 = qRound((1389 + c.deltav) * 300 / 1440.0);
    EXPECT_TRUE(pointille(fin, pli, h300 + 4, h300 + 14));
    // Turned half a turn: the title band is now at the bottom of the front, its top white.
    const int avg = (grand ? 2551 : 3402) / 10 + dx + 5;
    const int avd = (grand ? 2551 + 8284 : 3402 + 6804) / 10 + dx - 5;
    // The title band is looked for only in the layouts under 133 persons. Fifteen rows from 5
    // below the top must be blank, and those from 640 to 674 must hold ink. The frame's bottom
    // line, about 681 below the top, stays out of the second reading, so it cannot count as title.
    if (c.personnes < 133) {
        EXPECT_FALSE(encreDans(page, QRect(avg, haut + 5, avd - avg, 15)));
        EXPECT_TRUE(encreDans(page, QRect(avg, haut + 680 - 40, avd - avg, 35)));
    }
    // The back at (1673, 8817), 8561 x 6691, its folds 399 and 8165 into it.
    const int ag = 1673 / 10 + dx, ah = 8817 / 10 + dy;
    const auto [bp, bd] = bornesNoires(page, ah + 2);
    EXPECT_NEAR(bp, ag, 1);
    EXPECT_NEAR(bd, (1673 + 8561) / 10 + dx, 1);
    const QList<int> cadreAr = noiresEntre(page, ag, 860, page.height() - 1);
    ASSERT_FALSE(cadreAr.isEmpty());
    EXPECT_NEAR(cadreAr.first(), ah, 1);
    EXPECT_NEAR(cadreAr.last(), (8817 + 6691) / 10 + dy, 1);
    // The folds fall at columns 432 and 2050 without offset. The 1291 rows read start 10 below the
    // back's top and stay inside its height of about 1394, so neither horizontal edge of the frame
    // is counted.
    for (int pliAr : {399, 8165}) {
        const int x = qRound((1673 + pliAr + c.deltah) * 300 / 1440.0);
        const int y = qRound((8817 + c.deltav) * 300 / 1440.0);
        EXPECT_TRUE(pointille(fin, x, y + 10, y + 1300)) << pliAr;
    }
    // Printed: back to viewing.
    EXPECT_FALSE(j->B_imprim->isEnabled());
    for (QRadioButton *o : {j->O_avant, j->O_arriere, j->O_tout}) {
        EXPECT_FALSE(o->isChecked());
        EXPECT_FALSE(o->isEnabled());
    }
    EXPECT_FALSE(j->P_page->isVisible());
}

// The cases cover a small layout without and with an offset of opposite signs, then one from each
// of the two larger front formats.
INSTANTIATE_TEST_SUITE_P(Cas, JaquetteImpression,
                         ::testing::Values(CasImpression{40, 0, 0}, CasImpression{40, 150, -80},
                                           CasImpression{150, 0, 0}, CasImpression{230, 0, 0}));

TEST_F(Jaquette, CalibrationLueDansLIniDuVisualiseur) {
    // The settings are found by position, so the unused lines stay empty but are still written.
    // Removing one would shift all those after it.
    QStringList l(25);
    l[0] = QStringLiteral("Fichier de configuration Album Photos");
    l[6] = QStringLiteral("Interne/Gamma=150");
    l[15] = QStringLiteral("texte");
    l[18] = QStringLiteral("5");
    // This is the value that moves the print: the left side is expected at (1673 + 100) / 10 = 177
    // instead of 167. The other numbers differ from it, so reading the wrong line would fail.
    l[21] = QStringLiteral("100");
    l[24] = QStringLiteral("0");
    env.ecrire(env.dossierProg() + QStringLiteral("/selvaran.ini"),
               texte1252::versOctets(l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    personnes(10);
    ouvrir();
    ASSERT_TRUE(j && configurer());
    ASSERT_TRUE(clic(j->O_avant));
    ASSERT_TRUE(clic(j->B_imprim));
    const QImage page = pagePdf(pdf, Dpi);
    EXPECT_NEAR(bornesNoires(page, 1389 / 10 + 3).first, (1673 + 100) / 10, 1);
}

TEST_F(Jaquette, ImprimanteEnPanneLaisseLaFenetrePrete) {
    personnes(3);
    ouvrir();
    ASSERT_TRUE(j && configurer());
    ASSERT_TRUE(clic(j->O_arriere));
    // The printers vanish after the set-up and the choice, so the failure comes at the print
    // itself. The factory reads the list when called and now returns an empty set.
    imprimantes.clear();
    imprimante::reinitialiser();
    imprimante::fabriqueParc = [this] { return parcPdf(imprimantes); };
    dialogues::script().boite(QStringLiteral("IMPRIMANTE"), QStringLiteral("Aucune imprimante"),
                              vbOK);
    ASSERT_TRUE(clic(j->B_imprim));
    // A failed print keeps the choice and the button, so the user can try again at once. A
    // successful one clears both.
    EXPECT_TRUE(j->B_imprim->isEnabled());
    EXPECT_TRUE(j->O_arriere->isChecked());
}

TEST_F(Jaquette, FichierImpossibleAEcrire) {
    personnes(3);
    // A non-empty folder takes the name of the back's bitmap, so the file can be neither created
    // nor simply replaced. The failure must name that file, load no window and leave none of the
    // other bitmaps behind.
    QDir().mkpath(fichierAlbum(QStringLiteral("jaqar.bmp")) + QStringLiteral("/x"));
    dialogues::script().boite(QStringLiteral("CREATION JAQUETTE"), QStringLiteral("jaqar.bmp"),
                              vbOK);
    ouvrir();
    EXPECT_FALSE(formes::chargee(QStringLiteral("JAQUETTE")));
    EXPECT_FALSE(existe(QStringLiteral("install.bmp")));
    EXPECT_FALSE(existe(QStringLiteral("jaqav.bmp")));
}

TEST_F(Jaquette, QuitterCopieLIniEtEfface) {
    configprog.sauvegarde = QStringLiteral("oui");
    // The folder on drive C is prepared beforehand, as the third copy checked below goes into it.
    QDir().mkpath(env.chemin(QStringLiteral("C:\\")) + QStringLiteral("/Famille"));
    env.ecrire(env.dossierProg() + QStringLiteral("/selvaran.ini"), "calibration\r\n");
    personnes(3);
    ouvrir();
    ASSERT_TRUE(j);
    // This bitmap is put there by the test, so that its removal on quitting can be seen.
    env.ecrire(fichierAlbum(QStringLiteral("person.bmp")), "x");
    // The adjustment window is left open on purpose: quitting the jacket has to close it too.
    ASSERT_TRUE(gestionnaire([this] { j->B_ajust_Click(); }));
    ASSERT_TRUE(margimp.ajustouvert);
    ASSERT_TRUE(clic(j->B_finjaq));
    EXPECT_FALSE(formes::chargee(QStringLiteral("JAQUETTE")));
    EXPECT_FALSE(formes::chargee(QStringLiteral("AJUST")));
    // The same bytes are expected in three places: the album's folder, the program's folder under
    // the album's name, and the album's folder on drive C.
    for (const QString &c : {fichierAlbum(QStringLiteral("selvaran.abm")),
                             env.dossierProg() + QStringLiteral("/Famille.abm"),
                             env.chemin(QStringLiteral("C:\\Famille\\selvaran.abm"))})
        EXPECT_EQ(env.lire(c), QByteArray("calibration\r\n")) << c.toStdString();
    for (const char *f : {"install.bmp", "person.bmp", "jaqav.bmp", "jaqar.bmp"})
        EXPECT_FALSE(existe(QString::fromLatin1(f))) << f;
}

TEST_F(Jaquette, CaseDeFermetureEffaceSansCopier) {
    env.ecrire(env.dossierProg() + QStringLiteral("/selvaran.ini"), "calibration\r\n");
    personnes(3);
    ouvrir();
    // The bitmap is checked before closing, otherwise its absence afterwards would prove nothing.
    ASSERT_TRUE(j && existe(QStringLiteral("jaqav.bmp")));
    j->close();
    EXPECT_FALSE(formes::chargee(QStringLiteral("JAQUETTE")));
    EXPECT_FALSE(existe(QStringLiteral("jaqav.bmp")));
    EXPECT_FALSE(QFile::exists(env.dossierProg() + QStringLiteral("/Famille.abm")));
}

} // namespace
} // namespace album::test
