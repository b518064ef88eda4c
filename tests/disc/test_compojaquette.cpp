// The inserts' pictures: sizes, photo grids by plain colours at cell centres, the name cells
// and their ink, the titles and spines, the installation insert and the thumbnail fronts.

#include "disc/compojaquette.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace album::disc {
namespace {

// Person i's colour: distinct, never white.
QColor couleur(int i) {
    // Red and green stay below 200 and blue between 40 and 189, hence never white. Person 1 gives
    // (37, 91, 93). The combination repeats only after 600 persons, well above the 270 used here.
    return QColor((i * 37) % 200, (i * 91) % 200, 40 + (i * 53) % 150);
}

// Persons whose "photo" names a colour; the reader paints it, so every cell is one plain colour.
QList<Personne> gens(int n, const QList<int> &sansphoto = {}) {
    // A person listed in sansphoto gets an empty photo; the others get their colour's "#rrggbb"
    // name, which peintre turns back into a colour. The zero-padded number keeps the names equally
    // long.
    QList<Personne> l;
    for (int i = 0; i < n; ++i)
        l.append({QStringLiteral("Personne %1").arg(i, 3, 10, QChar('0')),
                  sansphoto.contains(i) ? QString() : couleur(i).name()});
    return l;
}

// Stands in for the photo reader: the path is read as a colour and the image filled at the size
// asked for. "#absent" returns a null image, the case of a photo that cannot be read.
QImage peintre(const QString &chemin, QSize taille) {
    if (chemin == QLatin1String("#absent"))
        return {};
    QImage im(taille, QImage::Format_RGB32);
    im.fill(QColor(chemin));
    return im;
}

const Album Famille{QStringLiteral("FAMILLE"), QStringLiteral("1.02"),
                    QStringLiteral("12/05/2014")};

// Positions are given in twips, as in the layouts, and converted here; 1500 twips make 100 pixels.
// The point must fall inside the picture.
QRgb pixel(const Picture &p, int xTwips, int yTwips) {
    return p.image().pixel(pixels(xTwips), pixels(yTwips));
}

// True as soon as one pixel of the area is darker than mid-grey, so pale smoothing around the
// letters does not count. The area must lie within the picture, as nothing is clipped here.
bool encre(const Picture &p, const QRect &twips) {
    const QRect r(pixels(twips.x()), pixels(twips.y()), pixels(twips.width()),
                  pixels(twips.height()));
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(p.image().pixel(x, y)) < 128)
                return true;
    return false;
}

TEST(CompoJaquette, GrilleSelonLeNombreDePersonnes) {
    // The pairs sit on both sides of the limits. Up to twelve columns, n columns take n - 1 rows:
    // 6 x 5 = 30, 12 x 11 = 132. Beyond that the rows are fewer: 13 x 11 = 143, 16 x 13 = 208, 17
    // x 14 = 238, 18 x 15 = 270.
    const struct {
        int personnes, n;
    } cas[] = {{1, 6},    {30, 6},   {31, 7},   {42, 7},   {110, 11}, {132, 12}, {133, 13},
               {143, 13}, {144, 14}, {208, 16}, {209, 17}, {238, 17}, {270, 18}};
    for (const auto &c : cas)
        EXPECT_EQ(grille(c.personnes), c.n) << c.personnes;
}

TEST(CompoJaquette, TaillesDesInserts) {
    // Two limits matter: from 133 persons the photos move to a back a third as large, and from 226
    // the front widens from 1814 to 2209 pixels to take one more column of names.
    const struct {
        int personnes;
        QSize avant, arriere;
    } cas[] = {{1, {600, 600}, {1712, 1338}},   {132, {1200, 1200}, {1712, 1338}},
               {133, {1814, 1814}, {569, 446}}, {225, {1814, 1814}, {569, 446}},
               {226, {2209, 1814}, {569, 446}}, {270, {2209, 1814}, {569, 446}}};
    for (const auto &c : cas) {
        // The caller chooses the layout: jaquette132 up to 132 persons, then jaquette270, whose
        // flag asks for the wide front from 226.
        const Inserts i = c.personnes < 133 ? jaquette132(gens(c.personnes), Famille, peintre)
                                            : jaquette270(gens(c.personnes), Famille,
                                                          c.personnes >= 226, peintre);
        EXPECT_EQ(QSize(i.avant.largeur(), i.avant.hauteur()), c.avant) << c.personnes;
        EXPECT_EQ(QSize(i.arriere.largeur(), i.arriere.hauteur()), c.arriere) << c.personnes;
        EXPECT_EQ(i.avant.bits(), 24);
    }
    const Picture install = install132(lignesinstallation(QStringLiteral("brivalon")));
    EXPECT_EQ(QSize(install.largeur(), install.hauteur()), QSize(175, 600));
}

TEST(CompoJaquette, PetiteGrilleTrenteEtTrenteEtUn) {
    // 30 persons: 6 x 5 from 1080; 31: five rows of seven, the last three at the left, from 1830.
    const struct { int personnes, n, origy; } cas[] = {{30, 6, 1080}, {31, 7, 1830}};
    for (const auto &c : cas) {
        const Picture av = jaquette132(gens(c.personnes), Famille, peintre).avant;
        // Adding 750 aims at the centre of a 1500 cell, away from its borders. Person 30 of 31
        // falls in column 2 of row 4.
        for (int i = 0; i < c.personnes; ++i)
            EXPECT_EQ(pixel(av, (i % c.n) * 1500 + 750, c.origy + (i / c.n) * 1500 + 750),
                      couleur(i).rgb())
                << c.personnes << " personne " << i;
        // Between the title and the block the paper is white, while one pixel (15 twips) above the
        // block lies the black frame.
        EXPECT_EQ(pixel(av, 200, c.origy - 200), qRgb(255, 255, 255));
        EXPECT_EQ(qGray(pixel(av, 300, c.origy - 15)), 0) << "cadre au-dessus du bloc";
    }
    const Picture av = jaquette132(gens(31), Famille, peintre).avant;
    // Column 3 of the last row is the first cell after person 30, so it must stay white.
    EXPECT_EQ(pixel(av, 3 * 1500 + 750, 1830 + 4 * 1500 + 750), qRgb(255, 255, 255));
}

TEST(CompoJaquette, PhotoAbsenteLaisseUneCaseBlancheSansDecaler) {
    // Two ways of having no photo: person 3 has an empty name, person 7 a name for which the
    // reader returns a null image. Both cells stay white and the later persons keep their places.
    QList<Personne> l = gens(12, {3});
    l[7].photo = QStringLiteral("#absent");
    const Picture av = jaquette132(l, Famille, peintre).avant;
    for (int i = 0; i < 12; ++i) {
        const QRgb attendu = (i == 3 || i == 7) ? qRgb(255, 255, 255) : couleur(i).rgb();
        // Two rows of six centred below the title band: from 660 + (9000 - 660 - 3000) / 2.
        EXPECT_EQ(pixel(av, (i % 6) * 1500 + 750, 3330 + (i / 6) * 1500 + 750), attendu) << i;
    }
}

TEST(CompoJaquette, GrilleDesGrandsFormats) {
    const Grille270 g270 = grille270(270);
    EXPECT_EQ(g270.cellule, 415);
    EXPECT_EQ(g270.rangees, 15);
    EXPECT_EQ(g270.y0, 450);
    EXPECT_EQ(g270.n * g270.cellule, 7470);
    EXPECT_EQ(g270.rangees * g270.cellule, 6225);
    // 144 persons take 14 columns and 11 rows, yet the cell is sized as if there were twelve: 12 x
    // 519 = 6228, close to the 6225 of the full grid. The rows and the cell size must therefore be
    // read separately.
    const Grille270 g144 = grille270(144);
    EXPECT_EQ(g144.rangees, 11) << "onze rangées";
    EXPECT_EQ(g144.cellule, 519) << "la case de douze rangées";
    for (int personnes : {144, 270}) {
        const Grille270 g = grille270(personnes);
        const Picture ar = jaquette270(gens(personnes), Famille, personnes >= 226, peintre).arriere;
        // One person in seven is enough, since an error in the cell size adds up along the grid:
        // person 266 of 270 sits in column 14 of row 14.
        for (int i = 0; i < personnes; i += 7)
            EXPECT_EQ(pixel(ar, g.x0 + (i % g.n) * g.cellule + g.cellule / 2,
                            g.y0 + (i / g.n) * g.cellule + g.cellule / 2),
                      couleur(i).rgb())
                << personnes << " personne " << i;
    }
}

TEST(CompoJaquette, CasesDesNoms) {
    // 40 persons: four columns of ten, down first; 133: five columns of 27 on the front; 225:
    // five of 45; the 226th opens a sixth column at 27680 on its first row.
    const QList<QRect> c40 = cellulesnoms132(40);
    // The ten rows are centred between 1485 and 20073: 1485 + (18588 - 5400) / 2 = 8079.
    const int o40 = 1485 + (20073 - 1485 - 10 * 540) / 2;
    EXPECT_EQ(c40[0], QRect(1305, o40, 5760, 540));
    EXPECT_EQ(c40[9], QRect(1305, o40 + 9 * 540, 5760, 540));
    EXPECT_EQ(c40[10], QRect(1305 + 5760, o40, 5760, 540));
    EXPECT_EQ(c40[39], QRect(1305 + 3 * 5760, o40 + 9 * 540, 5760, 540));
    const QList<QRect> c133 = cellulesnoms270(133);
    EXPECT_EQ(c133[27].x(), 5440);
    EXPECT_EQ(c133[27].y(), c133[0].y());
    // Index 132 is 4 x 27 + 24, hence the fifth column; the test looks at its x alone.
    EXPECT_EQ(c133[132].x(), 4 * 5440);
    const QList<QRect> c226 = cellulesnoms270(226);
    EXPECT_EQ(c226[224].x(), 4 * 5440);
    EXPECT_EQ(c226[224].y(), c226[0].y() + 44 * 540);
    // The sixth column does not follow the regular step: 5 x 5440 would be 27200, and it starts
    // 480 twips further on.
    EXPECT_EQ(c226[225], QRect(27680, c226[0].y(), 5440, 540));

    const struct {
        int personnes;
        QList<QRect> cellules;
    } cas[] = {{40, c40}, {133, c133}, {226, c226}};
    for (const auto &c : cas) {
        const Picture p =
            c.personnes < 133
                ? jaquette132(gens(c.personnes), Famille, peintre).arriere
                : jaquette270(gens(c.personnes), Famille, c.personnes >= 226, peintre).avant;
        for (int i = 0; i < c.personnes; ++i) {
            const QRect r = c.cellules[i];
            // The name's ink lies in the left part of its cell, none in its right third (the list's
            // outline runs inside the last column's cells).
            EXPECT_TRUE(encre(p, r.adjusted(60, 60, -r.width() / 2, -60)))
                << c.personnes << " nom " << i;
            // For a cell 5440 wide this looks from 3626 to 4990; the 450 left out on the right
            // keep the outline from being taken for ink.
            EXPECT_FALSE(encre(p, r.adjusted(r.width() * 2 / 3, 60, -450, -60)))
                << c.personnes << " nom " << i;
        }
    }
}

TEST(CompoJaquette, CadresDesListes) {
    const Picture p225 = jaquette270(gens(225), Famille, false, peintre).avant;
    // The check is made 2000 twips below the first name, along the side of the list and away from
    // its corners. Five columns of 5440 end at 27200, and the line lies just inside.
    const int y = cellulesnoms270(225)[0].y();
    EXPECT_EQ(qGray(pixel(p225, 27200 - 30, y + 2000)), 0) << "bord droit à 27200";
    EXPECT_EQ(qGray(pixel(p225, 27000, y + 2000)), 255);
}

TEST(CompoJaquette, TitresEtDos) {
    EXPECT_EQ(titrephoto(Famille),
              QStringLiteral("ALBUM PHOTOS DE FAMILLE\rVersion 1.02 du 12/05/2014"));
    // The back of the middle layout: spines at 30 to 330 and 8205 to 8505 twips, the right one
    // the left one turned half a turn.
    const Picture ar = jaquette270(gens(150), Famille, false, peintre).arriere;
    const QImage &im = ar.image();
    // Ink in the first 30 columns may only lie in the spine, 30 / 15 = 2 up to 330 / 15 = 22. The
    // count then shows that something was drawn, as a blank spine would pass the loop.
    int gauche = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < 30; ++x)
            if (qGray(im.pixel(x, y)) < 128) {
                EXPECT_TRUE(x >= 2 && x < 22) << x;
                ++gauche;
            }
    EXPECT_GT(gauche, 100);
    // The strip is asked for by length and thickness but comes back upright: 300 twips give a
    // width of 20 pixels, 6691 a height of 446.
    const QImage bandeG = bande(QStringLiteral("ALBUM PHOTOS  Version 1.02"), 6691, 300, 12);
    EXPECT_EQ(bandeG.width(), 20);
    EXPECT_EQ(bandeG.height(), 446);
    // A half turn reverses both axes, so the pixel (547, 7) on the right must equal (21, 438) on
    // the left. ASSERT stops at the first difference instead of reporting thousands.
    for (int y = 7; y < 439; y += 3)
        for (int k = 0; k < 20; ++k)
            ASSERT_EQ(im.pixel(547 + k, y), im.pixel(2 + 19 - k, 445 - y)) << y << "," << k;
    // The small back carries them three times larger.
    const Picture ar132 = jaquette132(gens(20), Famille, peintre).arriere;
    bool encreGauche = false;
    for (int y = 0; y < ar132.hauteur(); ++y)
        for (int x = 0; x < 66; ++x)
            if (qGray(ar132.image().pixel(x, y)) < 128) {
                EXPECT_TRUE(x >= 6 && x < 66) << x;
                encreGauche = true;
            }
    EXPECT_TRUE(encreGauche);
}

TEST(CompoJaquette, InsertDInstallation) {
    // The program name selects the text and is also inserted into it. The lines are compared
    // exactly, double spaces and leading blanks included.
    const QStringList l = lignesinstallation(QStringLiteral("brivalon"));
    ASSERT_EQ(l.size(), 10);
    EXPECT_EQ(l[2], QStringLiteral("        -Supprimer la version précédente de brivalon"));
    EXPECT_EQ(l[5], QStringLiteral("        -Executer setup.exe;créer un raccourci "
                                   "c:\\program files\\brivalon\\brivalon.exe"));
    EXPECT_EQ(l[9], QStringLiteral("        -Lancer  l'application avec "
                                   "c:\\program files\\brivalon\\brivalon.exe"));
    const QStringList c = lignesinstallation(QStringLiteral("brisomel"));
    EXPECT_EQ(c[2], QStringLiteral("        -Supprimer la version précédente de brisomel"));
    EXPECT_EQ(c[8], QStringLiteral("        -Insérer le disque contenant l'album cartes postales"));
    const QStringList m = lignesinstallation(QStringLiteral("briquane"));
    // For briquane the removal line is the same as for brivalon and so names brivalon, unlike
    // brisomel, which puts in its own name.
    EXPECT_EQ(m[2], l[2]);
    EXPECT_EQ(m[7], QStringLiteral("  Visualisation d'un album mariage"));
    // The text reads upwards: the lines start at the bottom, the first line at the left.
    const Picture p = install132(l);
    // The starting values lie outside any result: the picture is 175 pixels wide, and a ymax left
    // at -1 by a picture without ink fails the first check.
    int xmin = 1000, ymax = -1;
    for (int y = 0; y < p.hauteur(); ++y)
        for (int x = 0; x < p.largeur(); ++x)
            if (qGray(p.image().pixel(x, y)) < 128) {
                xmin = std::min(xmin, x);
                ymax = std::max(ymax, y);
            }
    EXPECT_GT(ymax, 560) << "les lignes commencent en bas";
    EXPECT_GT(xmin, 10) << "la première ligne est vide";
}

} // namespace
} // namespace album::disc
