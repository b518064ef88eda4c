// The postcard jackets: columns by card count, cards chosen country by country and their ranks,
// the front's geometry, the back's list of countries, the refusals, the print read back from PDF
// and the closing.

#include "disc/monde_jaquette.h"
#include "editions/postcard/jaquette_cartes.h"
#include "editions/postcard/saisie_cartes.h"

namespace album::test {
namespace {

class JaquetteCartes : public MondeJaquette {
protected:
    Edition edition() const override { return Edition::CartesPostales; }
    void enregistrer() override { cartes::enregistrerFenetres(); }

    // A card of `pays` at `lieu`, its thumbnail a plain colour l x h pixels (0: no thumbnail).
    void carte(const QString &fichier, const QVariant &pays, const QString &lieu, QColor c,
               int l = 160, int h = 120) {
        dao::Database db(BaseJ);
        db.Execute(QStringLiteral("INSERT INTO photos (repertoire, fichier, annee, pays, lieu, "
                                  "detail, ordre) VALUES ('classe01', ?, 1990, ?, ?, '', 0)"),
                   {fichier, pays, lieu});
        if (l == 0)
            return;
        fichiers::creerDossiers(QStringLiteral("D:\\Famille\\miniatur\\classe01"));
        Picture p = Picture::cree(l, h, 24);
        p.image().fill(c);
        imagerie::sauve(p,
                        fichiers::hoteEcriture(QStringLiteral("D:\\Famille\\miniatur\\classe01\\") +
                                               fichier + QStringLiteral(".jpg")),
                        imagerie::FormatJpeg, 24, 5);
    }
    void cartes(int n, int pays) {
        dao::Database db(BaseJ);
        dao::Transaction t(db);
        for (int i = 0; i < n; ++i)
            db.Execute(QStringLiteral("INSERT INTO photos (repertoire, fichier, annee, pays, "
                                      "lieu, detail, ordre) VALUES ('classe01', ?, 1990, ?, 'x', "
                                      "'', 0)"),
                       {QStringLiteral("c%1").arg(i), QStringLiteral("Pays %1").arg(i % pays)});
        t.CommitTrans();
    }
    QMap<QString, int> ordres() {
        dao::Database db(BaseJ);
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT fichier, ordre FROM photos"));
        QMap<QString, int> m;
        for (; !rs.Eof(); rs.MoveNext())
            m.insert(rs.Fields(0).toString(), rs.Fields(1).toInt());
        return m;
    }
};

bool proche(QRgb p, QColor c) {
    return std::abs(qRed(p) - c.red()) + std::abs(qGreen(p) - c.green()) +
               std::abs(qBlue(p) - c.blue()) <
           40;
}

TEST(CartesPures, ColonnesEtVignettesComptees) {
    const struct {
        int cartes, n, rangees, vignettes;
    } cas[] = {
        {30, 6, 5, 30}, {31, 7, 5, 31}, {110, 11, 10, 110}, {111, 12, 10, 111}, {500, 12, 11, 132}};
    for (const auto &c : cas) {
        int lues = 0;
        const disc::FaceVignettes f =
            disc::grillevignettes(QStringLiteral("T"), QStringList(c.cartes, QStringLiteral("x")),
                                  [&](const QString &, int) {
                                      ++lues;
                                      return QImage();
                                  });
        EXPECT_EQ(f.n, c.n) << c.cartes;
        EXPECT_EQ(f.rangees, c.rangees) << c.cartes;
        EXPECT_EQ(lues, c.vignettes) << c.cartes;
        EXPECT_EQ(f.image.largeur(), c.n * 100);
    }
}

TEST(CartesPures, SeptCartesGeometrie) {
    // Portrait cards at odd places, landscape ones at even places.
    const disc::FaceVignettes f = disc::grillevignettes(
        QStringLiteral("CARTES POSTALES MONDE\rVersion 1.01 du 01/01/2020"),
        QStringList(7, QStringLiteral("x")), [n = 0](const QString &, int cote) mutable {
            const bool portrait = n++ % 2;
            QImage im(portrait ? cote / 2 : cote, portrait ? cote : cote / 2, QImage::Format_RGB32);
            im.fill(Qt::blue);
            return im;
        });
    ASSERT_EQ(f.n, 6);
    ASSERT_EQ(f.rangees, 2);
    const QImage &im = f.image.image();
    const int haut = f.hauttitre / 15;
    EXPECT_EQ(f.hauttitre,
              disc::arrondi((9000 - f.titre.height() - 3000) / 2.0) + f.titre.height());
    // The frame: 0, top - 15, 8985 x 3030.
    EXPECT_EQ(qGray(im.pixel(0, haut + 50)), 0);
    EXPECT_EQ(qGray(im.pixel(300, haut - 1)), 0);
    EXPECT_EQ(qGray(im.pixel(598, haut + 50)), 0);
    EXPECT_EQ(qGray(im.pixel(300, haut + 200)), 0);
    EXPECT_EQ(qGray(im.pixel(599, haut + 50)), 255);
    // Landscape (cell 0): 1500 wide, 750 high, centred vertically; its last column and row
    // white.
    EXPECT_EQ(im.pixel(50, haut + 50), qRgb(0, 0, 255));
    EXPECT_EQ(im.pixel(50, haut + 25 - 1), qRgb(255, 255, 255));
    EXPECT_EQ(im.pixel(98, haut + 50), qRgb(0, 0, 255));
    EXPECT_EQ(im.pixel(99, haut + 50), qRgb(255, 255, 255));
    EXPECT_EQ(im.pixel(50, haut + 74), qRgb(255, 255, 255));
    // Portrait (cell 1): 1500 high, 750 wide, centred across.
    EXPECT_EQ(im.pixel(150, haut + 5), qRgb(0, 0, 255));
    EXPECT_EQ(im.pixel(124, haut + 50), qRgb(255, 255, 255));
    EXPECT_EQ(im.pixel(126, haut + 50), qRgb(0, 0, 255));
    // The title block centred across at the top.
    int gauche = 1000, droite = -1;
    for (int y = 0; y < f.titre.height() / 15; ++y)
        for (int x = 0; x < im.width(); ++x)
            if (qGray(im.pixel(x, y)) < 128) {
                gauche = std::min(gauche, x);
                droite = std::max(droite, x);
            }
    EXPECT_NEAR(gauche, im.width() - 1 - droite, 3);
}

TEST(CartesPures, DosDesPays) {
    const disc::Album a{QStringLiteral("MONDE"), QStringLiteral("1.01"),
                        QStringLiteral("01/01/2020")};
    EXPECT_EQ(cartes::titrejaqar(a, 12, 3),
              QStringLiteral("CARTES POSTALES MONDE\rVersion 1.01 du 01/01/2020\rCet Album "
                             "contient 12 cartes des 3 pays et régions suivants:"));
    // The third line by the counts: one country in the singular, two and more as always.
    const struct {
        int cartes, pays;
        const char *ligne;
    } titres[] = {
        {1, 1, "Cet Album contient 1 carte du pays ou de la région suivant:"},
        {5, 1, "Cet Album contient 5 cartes du pays ou de la région suivant:"},
        {2, 2, "Cet Album contient 2 cartes des 2 pays et régions suivants:"},
        {132, 132, "Cet Album contient 132 cartes des 132 pays et régions suivants:"},
    };
    for (const auto &t : titres)
        EXPECT_EQ(
            cartes::titrejaqar(a, t.cartes, t.pays).split(QLatin1Char('\r')).value(2).toStdString(),
            std::string(t.ligne))
            << t.cartes << " " << t.pays;
    EXPECT_EQ(cartes::etiquettepays({QStringLiteral("Islande"), 7}), QStringLiteral("Islande:7"));
    QList<cartes::Pays> p132;
    for (int i = 0; i < 132; ++i)
        p132.append({QStringLiteral("P%1").arg(i), 1});
    const cartes::DosCartes d132 = cartes::dos(a, 132, p132);
    EXPECT_EQ(d132.lignes, 33);
    // Centred, the list would begin at 626, its frame crossing the title's third line: it goes
    // down as far as the picture allows (DosA132PaysLeCadreSousLeTitre).
    EXPECT_GT(d132.hautliste, 626);
    EXPECT_LE(d132.hautliste + 33 * 180 + 100, 6691);
    const cartes::DosCartes d1 = cartes::dos(a, 5, {{QStringLiteral("France"), 5}});
    EXPECT_EQ(d1.hautliste, 3506);
    const QImage &im = d1.image.image();
    EXPECT_EQ(QSize(im.width(), im.height()), QSize(569, 446));
    // The frame 7700 x 330 from (416, 3456).
    EXPECT_EQ(qGray(im.pixel(416 / 15 + 1, 3456 / 15)), 0);
    EXPECT_EQ(qGray(im.pixel(600 / 15, (3456 + 330) / 15 - 1)), 0);
    // The label's ink lies inside its cell at (435, 3506), 1925 x 180.
    bool encre = false;
    for (int y = 3506 / 15; y < (3506 + 180) / 15; ++y)
        for (int x = 435 / 15; x < (435 + 1925) / 15; ++x)
            encre = encre || qGray(im.pixel(x, y)) < 128;
    EXPECT_TRUE(encre);
    // Dotted folds at 369 and 8165, the spines 30 to 330 (up to 100 above the bottom) and 8200
    // to 8500 (from 100 below the top).
    for (int x : {disc::pixels(369), disc::pixels(8165)}) {
        int noirs = 0;
        for (int y = 0; y < im.height(); ++y)
            noirs += qGray(im.pixel(x, y)) < 128;
        EXPECT_GT(noirs, 150) << x;
        EXPECT_LT(noirs, 300) << x;
    }
    // Five countries: columns of 2, 2 and 1.
    QList<cartes::Pays> p5;
    for (int i = 0; i < 5; ++i)
        p5.append({QStringLiteral("P%1").arg(i), 1});
    EXPECT_EQ(cartes::dos(a, 5, p5).lignes, 2);
    EXPECT_EQ(cartes::rangs({QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("B"),
                             QStringLiteral("B"), QStringLiteral("B")}),
              (QList<int>{1, 2, 1, 2, 3}));
}

// A long country's label keeps its count and the start of its name: a smaller type, then the
// middle of the name elided, never clipped at both ends of its cell.
TEST(CartesPures, EtiquetteLongueGardeLeDebutEtLeNombre) {
    const disc::Album a{QStringLiteral("MONDE"), QStringLiteral("1.01"),
                        QStringLiteral("01/01/2020")};
    struct Cas {
        QString pays;
        int n;
        bool entier; // the whole name shows
    };
    const Cas cas[] = {
        {QStringLiteral("Islande"), 7, true},
        {QStringLiteral("République démocratique du Congo"), 4, false},
        {QStringLiteral("Royaume-Uni de Grande-Bretagne et d'Irlande du Nord"), 128, false},
    };
    for (const Cas &c : cas) {
        const cartes::EtiquettePays e = cartes::etiquetteajustee({c.pays, c.n}, 1910);
        EXPECT_TRUE(e.texte.endsWith(QLatin1Char(':') + QString::number(c.n)))
            << e.texte.toStdString();
        EXPECT_TRUE(e.texte.startsWith(c.pays.left(8))) << e.texte.toStdString();
        EXPECT_EQ(e.texte == cartes::etiquettepays({c.pays, c.n}), c.entier)
            << e.texte.toStdString();
        // The name loses its middle only once the type is at its smallest.
        if (!c.entier) {
            EXPECT_TRUE(e.texte.contains(QChar(0x2026))) << e.texte.toStdString();
            EXPECT_EQ(e.points, 6.5);
        }
        EXPECT_GE(e.points, 6.5);
        EXPECT_LE(e.points, 8);
        EXPECT_LE(disc::mesure(e.texte, e.points, false).width(), 1910 - 30)
            << e.texte.toStdString();
        // Drawn in the back, the label's ink stays off both edges of its cell.
        const cartes::DosCartes d = cartes::dos(a, c.n, {{c.pays, c.n}});
        const QImage &im = d.image.image();
        // $ALBUMKIT_CAPTURES names a folder where the backs are kept, for a look.
        if (const QString dossier = qEnvironmentVariable("ALBUMKIT_CAPTURES"); !dossier.isEmpty())
            im.save(QStringLiteral("%1/dos_%2.png").arg(dossier).arg(c.n));
        auto encre = [&](int x) {
            for (int y = d.hautliste / 15; y < (d.hautliste + 180) / 15; ++y)
                if (qGray(im.pixel(x, y)) < 160)
                    return true;
            return false;
        };
        EXPECT_FALSE(encre(435 / 15 + 1)) << c.pays.toStdString();
        EXPECT_FALSE(encre((435 + 1910) / 15 - 1)) << c.pays.toStdString();
    }
}

// At 132 countries the list's frame stays under the title's last line: the rows just above
// and under the frame's top line hold no ink, the title's three lines are all drawn above it,
// and the frame ends inside the picture.
TEST(CartesPures, DosA132PaysLeCadreSousLeTitre) {
    const disc::Album a{QStringLiteral("MONDE"), QStringLiteral("1.01"),
                        QStringLiteral("01/01/2020")};
    QList<cartes::Pays> p132;
    for (int i = 0; i < 132; ++i)
        p132.append({QStringLiteral("P%1").arg(i), 1});
    const cartes::DosCartes d = cartes::dos(a, 135, p132);
    EXPECT_EQ(d.lignes, 33);
    EXPECT_LE(d.hautliste + 33 * 180 + 100, 6691);
    const QImage &im = d.image.image();
    const int haut = (d.hautliste - 50) / 15;
    ASSERT_EQ(qGray(im.pixel(600 / 15, haut)), 0) << "la ligne du haut du cadre";
    auto encre = [&](int y) {
        int n = 0;
        for (int x = 416 / 15 + 2; x < (416 + 7700) / 15 - 2; ++x)
            n += qGray(im.pixel(x, y)) < 160;
        return n;
    };
    for (int y : {haut - 1, haut + 1})
        EXPECT_EQ(encre(y), 0) << y;
    // Three bands of ink (the title's lines) above the frame.
    int bandes = 0;
    bool dedans = false;
    for (int y = 0; y < haut; ++y) {
        const bool e = encre(y) > 0;
        bandes += e && !dedans;
        dedans = e;
    }
    EXPECT_EQ(bandes, 3);
}

// Countries as the entry lists and the menu group them: "france" is France, counted with it,
// its first card being the country's; the list in French order, accents folded.
TEST_F(JaquetteCartes, PaysSansEgardALaCasseEtDansLOrdreFrancais) {
    const struct {
        const char *fichier, *pays, *lieu;
    } cas[] = {{"f1", "France", "Paris"},      {"f2", "france", "Lyon"},
               {"s1", "Suède", "Stockholm"},   {"f3", "FRANCE", "Nice"},
               {"e1", "États-Unis", "Boston"}, {"f4", "France", "Arles"},
               {"a1", "Allemagne", "Berlin"},  {"b1", "Belgique", "Gand"}};
    for (const auto &c : cas)
        carte(QString::fromUtf8(c.fichier), QString::fromUtf8(c.pays), QString::fromUtf8(c.lieu),
              Qt::red, 0);

    {
        dao::Database db(BaseJ);
        EXPECT_EQ(cartes::listepays(db), (QList<cartes::Pays>{{QStringLiteral("Allemagne"), 1},
                                                              {QStringLiteral("Belgique"), 1},
                                                              {QStringLiteral("États-Unis"), 1},
                                                              {QStringLiteral("France"), 4},
                                                              {QStringLiteral("Suède"), 1}}));
    }
    ouvrir();
    ASSERT_TRUE(j && !j->estDechargee());
    auto *c = static_cast<cartes::JaquetteCartes *>(j);
    EXPECT_EQ(c->nbpays, 5);
    EXPECT_EQ(c->nbphotos, 8);
    const QMap<QString, int> o = ordres();
    const QMap<QString, int> attendus{{"f4", 1}, {"f2", 2}, {"f3", 3}, {"f1", 4},
                                      {"s1", 1}, {"e1", 1}, {"a1", 1}, {"b1", 1}};
    EXPECT_EQ(o, attendus);
}

TEST_F(JaquetteCartes, CartesChoisiesPaysParPays) {
    // Countries of 10, 1 and 1 cards: every country's first card, then the first country's 2nd
    // to 10th; each card's colour tells it.
    for (int i = 0; i < 10; ++i)
        carte(QStringLiteral("a%1").arg(i), QStringLiteral("Autriche"),
              QStringLiteral("Lieu %1").arg(i), QColor::fromHsv(i * 30, 255, 200));
    carte(QStringLiteral("b0"), QStringLiteral("Belgique"), QStringLiteral("Gand"), Qt::black);
    carte(QStringLiteral("c0"), QStringLiteral("Chypre"), QStringLiteral("Paphos"), Qt::gray);
    ouvrir();
    ASSERT_TRUE(j && !j->estDechargee());
    auto *c = static_cast<cartes::JaquetteCartes *>(j);
    EXPECT_EQ(c->nbparligne, 6);
    const QImage av(fichierAlbum(QStringLiteral("jaqav.bmp")));
    const int haut = c->hauttitre / 15;
    const QColor attendues[] = {QColor::fromHsv(0, 255, 200), Qt::black, Qt::gray};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(proche(av.pixel(i * 100 + 50, haut + 50), attendues[i])) << i;
    for (int i = 3; i < 12; ++i)
        EXPECT_TRUE(proche(av.pixel((i % 6) * 100 + 50, haut + (i / 6) * 100 + 50),
                           QColor::fromHsv((i - 2) * 30, 255, 200)))
            << i;
}

TEST_F(JaquetteCartes, RangsDansLeurPaysEtCarteSansPays) {
    carte(QStringLiteral("x2"), QStringLiteral("Italie"), QStringLiteral("Rome"), Qt::red, 0);
    carte(QStringLiteral("x1"), QStringLiteral("Italie"), QStringLiteral("Milan"), Qt::red, 0);
    carte(QStringLiteral("y3"), QStringLiteral("Espagne"), QStringLiteral("Tolède"), Qt::red, 0);
    carte(QStringLiteral("y1"), QStringLiteral("Espagne"), QStringLiteral("Avila"), Qt::red, 0);
    carte(QStringLiteral("y2"), QStringLiteral("Espagne"), QStringLiteral("Madrid"), Qt::red, 0);
    carte(QStringLiteral("z1"), QVariant(), QStringLiteral("Inconnu"), Qt::red, 0);
    carte(QStringLiteral("z2"), QString(), QStringLiteral("Ailleurs"), Qt::red, 0);
    carte(QStringLiteral("w1"), QStringLiteral("Côte d'Ivoire"), QStringLiteral("Abidjan"), Qt::red,
          0);
    ouvrir();
    ASSERT_TRUE(j && !j->estDechargee());
    const QMap<QString, int> o = ordres();
    EXPECT_EQ(o[QStringLiteral("x1")], 1);
    EXPECT_EQ(o[QStringLiteral("x2")], 2);
    EXPECT_EQ(o[QStringLiteral("y1")], 1);
    EXPECT_EQ(o[QStringLiteral("y2")], 2);
    EXPECT_EQ(o[QStringLiteral("y3")], 3);
    EXPECT_EQ(o[QStringLiteral("z2")], 1) << "le pays vide, Ailleurs avant Inconnu";
    EXPECT_EQ(o[QStringLiteral("z1")], 2);
    EXPECT_EQ(o[QStringLiteral("w1")], 1);
    auto *c = static_cast<cartes::JaquetteCartes *>(j);
    EXPECT_EQ(c->nbpays, 4);
    EXPECT_EQ(c->nbphotos, 8);
}

TEST_F(JaquetteCartes, AucuneCarte) {
    dialogues::script().boite(QStringLiteral("AUCUNE CARTE"),
                              QStringLiteral("Aucune carte dans cet Album "), vbOK);
    ouvrir();
    EXPECT_FALSE(formes::chargee(QStringLiteral("JAQUETTE")));
    EXPECT_FALSE(existe(QStringLiteral("install.bmp")));
}

TEST_F(JaquetteCartes, TropDePaysRienNEstEcrit) {
    albumcourant.nomalbum = QStringLiteral("Famille");
    cartes(133, 133);
    dialogues::script().boite(QStringLiteral("NOMBRE DE PAYS TROP GRAND"),
                              QStringLiteral("Nombre de pays dans l'album Famille=133\rLa "
                                             "création de jaquettes est possible jusqu'à 132 "
                                             "pays."),
                              vbOK);
    ouvrir();
    EXPECT_FALSE(formes::chargee(QStringLiteral("JAQUETTE")));
    for (const char *f : {"install.bmp", "jaqav.bmp", "jaqar.bmp"})
        EXPECT_FALSE(existe(QString::fromLatin1(f))) << f;
    for (int o : ordres())
        EXPECT_EQ(o, 0);
}

TEST_F(JaquetteCartes, EcranDe800Pixels) {
    ecranClasse(800, 600);
    cartes(5, 2);
    dialogues::script().boite(QStringLiteral("APERCU JAQUETTES"), {}, vbOK);
    ouvrir();
    ASSERT_TRUE(j && !j->estDechargee());
    EXPECT_EQ(j->echpage, 0.5);
    EXPECT_TRUE(existe(QStringLiteral("jaqar.bmp")));
    EXPECT_FALSE(j->F_jaq->isVisible());
}

TEST_F(JaquetteCartes, ImpressionEtFermeture) {
    for (int i = 0; i < 7; ++i)
        carte(QStringLiteral("c%1").arg(i), QStringLiteral("Pays %1").arg(i % 3),
              QStringLiteral("L"), QColor(200, 220, 240));
    ouvrir();
    ASSERT_TRUE(j && !j->estDechargee());
    EXPECT_FALSE(j->B_imprim->isEnabled());
    EXPECT_FALSE(j->O_tout->isEnabled());
    Printer().setOrientation(vbPRORLandscape);
    Printer().setPaperSize(vbPRPSLetter);
    ASSERT_TRUE(configurer());
    EXPECT_EQ(Printer().Orientation(), vbPRORPortrait);
    EXPECT_EQ(Printer().PaperSize(), vbPRPSA4);
    EXPECT_TRUE(j->O_tout->isEnabled());
    EXPECT_FALSE(j->O_tout->isChecked());
    j->Refresh();
    EXPECT_TRUE(j->O_tout->isEnabled());
    EXPECT_FALSE(j->B_imprim->isEnabled());

    calimp.deltah = 200;
    calimp.deltav = 100;
    ASSERT_TRUE(clic(j->O_tout));
    ASSERT_TRUE(clic(j->B_imprim));
    ASSERT_EQ(pagesPdf(pdf), 1);
    const QImage page = pagePdf(pdf, 144);
    // The lines stay on the sheet's places: the front frame from (1673, 1389), the back's from
    // (1673, 8817); the pictures move by the calibration (the front's title, upside down at the
    // bottom of the front, ends 200 twips further right than without it).
    const QList<int> cadreAv = lignesNoires(page, 167);
    ASSERT_FALSE(cadreAv.isEmpty());
    EXPECT_NEAR(cadreAv.first(), 139, 1);
    if (qEnvironmentVariableIsSet("JAQUETTE_PAGE"))
        page.save(qEnvironmentVariable("JAQUETTE_PAGE") + QStringLiteral("cartes.png"));
    EXPECT_TRUE(noir(page.pixel(600, 139)) || noir(page.pixel(600, 138)));
    EXPECT_TRUE(noir(page.pixel(600, 882)) || noir(page.pixel(600, 881)));
    EXPECT_FALSE(noir(page.pixel(600, 819 + 2)));
    // The back's picture, moved 20 pixels right and 10 down: its title's first line starts
    // lower than the frame's top by more than the calibration.
    int premier = -1;
    for (int y = 883; y < 960 && premier < 0; ++y)
        for (int x = 300; x < 900; ++x)
            if (noir(page.pixel(x, y))) {
                premier = y;
                break;
            }
    EXPECT_GE(premier, 882 + 10);

    j->close();
    for (const char *f : {"install.bmp", "person.bmp", "jaqav.bmp", "jaqar.bmp"})
        EXPECT_FALSE(existe(QString::fromLatin1(f))) << f;
}

} // namespace
} // namespace album::test
