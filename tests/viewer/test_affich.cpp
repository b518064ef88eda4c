// The viewer frame, its photo windows and the control panel: the mosaic, captions and the
// information line, the fitting, each window's adjustment memory, the corrections' rebuild rule,
// the zoom and zone zoom, the gamma, INITIALISATION and closing, driven by mouse events.
#include "monde_visu.h"

#include "viewer/affich.h"
#include "viewer/affichag.h"
#include "viewer/controles.h"
#include "viewer/reglages.h"

#include "shared/fenphotos.h"
#include "shared/zoneimage.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <sys/stat.h>

namespace album::test {
namespace {

using viewer::Affichag;
using viewer::Controles;
using viewer::Correction;

// Records the corrections' operations instead of running them; each leaves a mark in the
// picture's first pixel so that copies can be followed.
struct Journal : viewer::Retoucheur {
    // The list belongs to the test; the journal only appends to it through this pointer.
    QStringList *ops;
    explicit Journal(QStringList *o) : ops(o) {}
    void filtre(ImageControl &, imagerie::Filtre f, int v) override {
        // Indexed by the numeric value of the filter, so the names must stay in the order of the
        // enumeration.
        static const char *noms[] = {"cont", "teinte", "int", "net",  "sat",
                                     "mos",  "post",   "sol", "huile"};
        *ops << QStringLiteral("%1 %2").arg(QLatin1String(noms[int(f)])).arg(v);
    }
    // The angle arrives in hundredths of a degree: a slider released at 45 is logged as "rot
    // 4500".
    void rotation(ImageControl &, int c) override { *ops << QStringLiteral("rot %1").arg(c); }
};

// Cases follow one path: ouvrir() builds the album and reaches the search window, mosaique() fills
// the chosen places and shows the frame, then pan() and fen() give the live panel and windows to
// act on.
class Affichage : public MondeVisu {
protected:
    void TearDown() override {
        // The recorder is removed before the base class unloads the forms, so that it does not
        // stay installed for the next case.
        viewer::definirRetoucheur(nullptr);
        MondeVisu::TearDown();
    }
    // Six photos; "noel" has a text and an audio comment, the row before it none.
    QList<LignePhoto> lignes() {
        // Place, event and people are the same in all six rows; the year alone tells which row an
        // information line came from.
        QList<LignePhoto> r;
        auto ajoute = [&](const char *rep, const char *fichier, bool com, int annee) {
            LignePhoto l = ligne(QString::fromLatin1(fichier), annee, QStringLiteral("Lyon"),
                                 QStringLiteral("Noël"), QStringLiteral("Jean"));
            l.repertoire = QString::fromLatin1(rep);
            l.texte = l.audio = com;
            r << l;
        };
        ajoute("famille2", "sapin", false, 1999);
        ajoute("famille1", "noel", true, 2000);
        ajoute("famille1", "mer", false, 2001);
        ajoute("famille1", "ski", false, 2002);
        ajoute("famille1", "bal", false, 2003);
        ajoute("famille1", "lac", false, 2004);
        return r;
    }
    // Sizes are in pixels. Called again for a photo that ouvrir() already wrote, it replaces the
    // small picture, which has to happen before mosaique() loads it.
    void photoFichier(const QString &rep, const QString &fichier, int l, int h,
                      QColor c = QColor(120, 140, 160)) {
        const QString dossier = env.chemin(QStringLiteral("D:\\FAMILLE\\photos\\") + rep);
        QDir().mkpath(dossier);
        Picture p = Picture::cree(l, h, 24);
        p.image().fill(c);
        imagerie::sauve(p, dossier + QLatin1Char('/') + fichier + QStringLiteral(".jpg"), 10, 24,
                        20);
    }
    viewer::Photo *ouvrir() {
        // The album comes first because it maps drive D:, which the paths of the photo files need;
        // the files must then exist before a mosaic asks for them.
        albumDisque(lignes());
        for (const LignePhoto &l : lignes())
            photoFichier(l.repertoire, l.fichier, 64, 48);
        return ouvrirJusquaPhoto();
    }
    // The rows are inserted without a counter and the database numbers them, so the number has to
    // be looked up. The database path is not set by albumDisque(), so call this only once the
    // viewer is open.
    static qint32 compteurDe(const QString &rep, const QString &fichier) {
        dao::Database db(albumcourant.chembd);
        dao::Recordset rs = db.OpenRecordset(
            QStringLiteral("SELECT compteur FROM photos WHERE repertoire = ? AND fichier = ?"),
            {rep, fichier});
        return rs.Fields(0).toInt();
    }
    // Chooses photos in the given places, as the search window leaves them, and opens the
    // mosaic.
    void mosaique(const QList<std::tuple<int, QString, QString>> &places) {
        // The keys are places in the search window, counted from 1 in these tests, and may have
        // gaps: places 1, 3 and 6 become windows 0, 1 and 2.
        for (const auto &[k, rep, fichier] : places) {
            choixvisu.choixphotos[k] = {compteurDe(rep, fichier), 1};
            choixvisu.imagechoix[k] = rep + QLatin1Char('\\') + fichier + QStringLiteral(".jpg");
        }
        ASSERT_TRUE(gestionnaire([] { formes::forme(QStringLiteral("AFFICH"))->Show(); }));
        // Forms released with deleteLater() are destroyed only when these events are delivered;
        // doing it here keeps them out of the checks that follow.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static Affichag *fen(int k) { return viewer::photoFenetre(k); }
    // The size of the picture held by the control, in pixels, which can differ from the size at
    // which the control shows it.
    static QSize taillePhoto(Affichag *f) {
        return QSize(f->L_photo->picture().largeur(), f->L_photo->picture().hauteur());
    }
    static Controles *pan() { return viewer::panneau(); }
    static QString legende(QLabel *e) { return e->text(); }
    // A release of a slider's thumb at v, as the user lets it go.
    static void lacher(QScrollBar *a, int v) {
        // The thumb moves first, then the value is set, which also covers a slider with tracking
        // off. Qt emits valueChanged only for a real change, so releasing a slider at its present
        // value triggers nothing.
        a->setSliderPosition(v);
        a->setValue(v);
    }
};

TEST(Cadrage, CasDuCalcul) {
    // H comes before W in the arguments. The picture is centred in W x H, and an offset may be
    // negative: 1500 wide in 1495 gives -2.5. In the second row the width decides: 1800 / 3000 is
    // 60 %, the height becomes 1200, and the top is (1800 - 1200) / 2 = 300. In the fourth the
    // height decides: 3000 / 4000 is 75 %, leaving a width of 750 and a left offset of 525.
    struct Cas {
        const char *nom;
        float bw, bh, fw, fh;
        int H, W;
        float l, h, gauche, haut;
        double zoom;
    } cas[] = {
        {"entière dans la fenêtre", 1500, 1200, 1600, 1300, 910, 1495, 1500, 1200, -2.5f, -145,
         100},
        {"la plus serrée: la largeur", 3000, 2000, 1905, 2190, 1800, 1800, 1800, 1200, 0, 300, 60},
        {"à la largeur", 4000, 1000, 1905, 3390, 3000, 1800, 1800, 450, 0, 1275, 45},
        {"à la hauteur", 1000, 4000, 1905, 3390, 3000, 1800, 750, 3000, 525, 0, 75},
        // Exactly H high: not fitted to the width, goes on to the later steps.
        {"hauteur égale à H", 4000, 3000, 1905, 3390, 3000, 1800, 1800, 1350, 0, 825, 45},
    };
    for (const Cas &c : cas) {
        const viewer::Cadre r = viewer::calculCadrage(c.bw, c.bh, c.fw, c.fh, c.H, c.W);
        EXPECT_FLOAT_EQ(r.largeur, c.l) << c.nom;
        EXPECT_FLOAT_EQ(r.hauteur, c.h) << c.nom;
        EXPECT_FLOAT_EQ(r.gauche, c.gauche) << c.nom;
        EXPECT_FLOAT_EQ(r.haut, c.haut) << c.nom;
        EXPECT_DOUBLE_EQ(r.zoom, c.zoom) << c.nom;
    }
    // A picture without size gives an empty frame, so no ratio has to be computed from a zero.
    EXPECT_TRUE(viewer::calculCadrage(0, 0, 1000, 1000, 600, 900).vide);
}

TEST(Cadrage, Textes) {
    // These texts use a point and drop the zero before it, even though the test world sets "," as
    // decimal symbol.
    EXPECT_EQ(viewer::texteNombre(0.5), QStringLiteral(".5"));
    EXPECT_EQ(viewer::texteNombre(-9.9), QStringLiteral("-9.9"));
    // A value that is not negative keeps a blank where the minus sign would stand.
    EXPECT_EQ(viewer::texteSigne(0), QStringLiteral(" 0"));
    EXPECT_EQ(viewer::texteSigne(3.5), QStringLiteral(" 3.5"));
    // Both the folder and the extension go, and a name without a folder is accepted too.
    EXPECT_EQ(viewer::nomSansDossier(QStringLiteral("famille1\\noel.jpg")), QStringLiteral("noel"));
    EXPECT_EQ(viewer::nomSansDossier(QStringLiteral("noel.jpg")), QStringLiteral("noel"));
}

TEST_F(Affichage, MosaiqueDeTroisFenetresEtLigneDInformation) {
    ASSERT_NE(ouvrir(), nullptr);
    mosaique({{1, "famille1", "noel"}, {3, "famille1", "mer"}, {6, "famille1", "ski"}});
    ASSERT_NE(viewer::frame(), nullptr);
    EXPECT_FALSE(photo()->isVisible());
    // The empty places between 1, 3 and 6 leave no gaps: the windows are numbered without a break,
    // in the order of the places.
    EXPECT_EQ(fenphotos.nbfen, 3);
    EXPECT_EQ(fenphotos.imagefen[0], QStringLiteral("famille1\\noel.jpg"));
    EXPECT_EQ(fenphotos.imagefen[1], QStringLiteral("famille1\\mer.jpg"));
    EXPECT_EQ(fenphotos.imagefen[2], QStringLiteral("famille1\\ski.jpg"));
    // 2 x 2: the screen's width in two, the height above the panel in two.
    const int largeur = 1280 * 15 / 2;
    // In twips, 15 to the pixel: (15360 - 840 - 285) / 2 = 7117.5 high, and 19200 / 2 = 9600 wide.
    const double hauteur = (1024 * 15 - 840 - 285) / 2.0;
    struct Place {
        int gauche, haut;
    } places[] = {{0, 0}, {largeur, 0}, {0, int(hauteur)}};
    for (int k = 0; k < 3; ++k) {
        ASSERT_NE(fen(k), nullptr) << k;
        // One pixel of tolerance, because window positions are whole pixels while the expected
        // values are twips.
        EXPECT_NEAR(fen(k)->gauche(), places[k].gauche, 15) << k;
        EXPECT_NEAR(fen(k)->haut(), places[k].haut, 15) << k;
        EXPECT_NEAR(fen(k)->largeur(), largeur, 15) << k;
        EXPECT_NEAR(fen(k)->hauteur(), hauteur, 15) << k;
        EXPECT_EQ(fenphotos.geomfen[k][0], fen(k)->gauche());
    }
    // The (T) and (A) marks come from the row's text and audio flags, which "noel" has and "mer"
    // lacks.
    EXPECT_EQ(fen(0)->Caption(), QStringLiteral("FAMILLE1\\NOEL  (T)  (A)"));
    EXPECT_EQ(fen(1)->Caption(), QStringLiteral("FAMILLE1\\MER"));
    // The information line is the photo's own row.
    Fenetre *a = viewer::frame();
    EXPECT_EQ(a->Caption(), QStringLiteral("photo/2000/Lyon/Noël/Jean"));
    survoler(fen(1)->L_photo);
    EXPECT_EQ(a->Caption(), QStringLiteral("photo/2001/Lyon/Noël/Jean"));
    // Back from the background, the same picture writes the line again.
    a->setCaption(QStringLiteral("autre"));
    // Hovering over the photo already described must not rewrite the line, so the foreign caption
    // survives.
    survoler(fen(1)->L_photo);
    EXPECT_EQ(a->Caption(), QStringLiteral("autre"));
    // Crossing the window's background makes the window forget which photo was described last.
    survoler(fen(1));
    survoler(fen(1)->L_photo);
    EXPECT_EQ(a->Caption(), QStringLiteral("photo/2001/Lyon/Noël/Jean"));
    // Small pictures are shown whole at 100 %.
    EXPECT_DOUBLE_EQ(fenphotos.valfen[0], 100.0);
    EXPECT_EQ(fen(0)->L_photo->size(), QSize(64, 48));
}

TEST_F(Affichage, MemoireDesReglagesParFenetre) {
    ASSERT_NE(ouvrir(), nullptr);
    mosaique({{1, "famille1", "mer"}, {2, "famille1", "ski"}});
    Controles *p = pan();
    ASSERT_NE(p, nullptr);
    // These releases all go to window 0. The click on window 1 has to put them aside and show that
    // window's own untouched values.
    lacher(p->A_contraste, 200);
    lacher(p->A_saturation, 35);
    lacher(p->A_zoom, 50);
    cliquer(fen(1)->L_photo);
    EXPECT_EQ(fenphotos.numfen, 1);
    // A change of window writes the labels in another form than a release does: "Contraste: 20"
    // here, but "Cont:-2" after a release.
    EXPECT_EQ(legende(p->E_intensite), QStringLiteral("Intensité: 0"));
    EXPECT_EQ(legende(p->E_contraste), QStringLiteral("Contraste: 0"));
    EXPECT_EQ(legende(p->E_saturation), QStringLiteral("Satur: 0"));
    EXPECT_EQ(legende(p->E_nettete), QStringLiteral("Netteté: 0"));
    EXPECT_EQ(legende(p->E_zoom), QStringLiteral("Zoom= 1"));
    EXPECT_EQ(legende(p->E_angle), QStringLiteral("Angle: 0 deg"));
    EXPECT_FALSE(p->B_initreglage->isEnabled());
    cliquer(fen(0)->L_photo);
    EXPECT_EQ(p->A_contraste->value(), 200);
    // The correction sliders count in tenths, so 200 reads 20 and 35 reads 3.5. The zoom slider
    // counts hundredths added to 1, so 50 gives a factor of 1.5.
    EXPECT_EQ(legende(p->E_contraste), QStringLiteral("Contraste: 20"));
    EXPECT_EQ(legende(p->E_saturation), QStringLiteral("Satur: 3.5"));
    EXPECT_EQ(legende(p->E_zoom), QStringLiteral("Zoom=1,50"));
    EXPECT_DOUBLE_EQ(fenphotos.zoomx, 1.5);
    EXPECT_EQ(fenphotos.valcont, 200);
    EXPECT_FALSE(fenphotos.flagcont);
}

TEST_F(Affichage, CorrectionsSelonLaRegleDeReconstruction) {
    ASSERT_NE(ouvrir(), nullptr);
    mosaique({{1, "famille1", "mer"}});
    QStringList ops;
    // Installed once the mosaic is open, so the log begins with the first slider release.
    viewer::definirRetoucheur(std::make_unique<Journal>(&ops));
    Controles *p = pan();
    lacher(p->A_contraste, 200);
    // The first release of a slider rebuilds the picture from its base: the four other corrections
    // run at their stored values, zero included, and the moved one comes last.
    EXPECT_EQ(ops, QStringList({"int 0", "net 0", "sat 0", "rot 0", "cont 200"}));
    ops.clear();
    lacher(p->A_contraste, 300);
    // The same slider again needs only its own operation, since the result of the other four is
    // still at hand.
    EXPECT_EQ(ops, QStringList({"cont 300"}));
    // The button's text has four lines, and the X marks the slider moved last: second line for the
    // contrast, third for the sharpness.
    EXPECT_EQ(p->B_initreglage->text(), QStringLiteral(" \nX\n \n "));
    ops.clear();
    lacher(p->A_intensite, 100);
    // Changing slider forces a new rebuild, in which the contrast takes part with its stored 300.
    EXPECT_EQ(ops, QStringList({"cont 300", "net 0", "sat 0", "rot 0", "int 100"}));
    ops.clear();
    lacher(p->A_angle, 45);
    // The order of the other corrections depends on the slider moved: intensity ran before
    // sharpness and saturation for the contrast, and runs after them for the angle.
    EXPECT_EQ(ops, QStringList({"cont 300", "net 0", "sat 0", "int 100", "rot 4500"}));
    EXPECT_EQ(legende(p->E_angle), QStringLiteral("Ang=45"));
    EXPECT_TRUE(p->B_initangle->isEnabled());
    p->A_angle->setSliderPosition(30);
    // Qt emits sliderMoved only while the thumb is held down, so the drag is signalled by hand.
    // The label then reads "Angle=", against "Ang=" after a release.
    emit p->A_angle->sliderMoved(30);
    EXPECT_EQ(legende(p->E_angle), QStringLiteral("Angle=30"));

    // Contrast is shown as a whole number, so -15 (-1.5) reads -2, while saturation keeps its
    // tenth: 5 reads .5 and -99 reads -9.9.
    struct Legende {
        Correction c;
        int v;
        const char *texte;
    } legendes[] = {{Correction::Contraste, -15, "Cont:-2"},
                    {Correction::Intensite, 1000, "Intensité:100"},
                    {Correction::Saturation, 5, "Satur:.5"},
                    {Correction::Saturation, -99, "Satur:-9.9"},
                    {Correction::Nettete, 0, "Netteté:0"}};
    for (const Legende &l : legendes) {
        lacher(p->curseur(l.c), l.v);
        EXPECT_EQ(legende(p->etiquette(l.c)), QString::fromUtf8(l.texte)) << l.texte;
    }
    // The marks put the slider moved last back to its kept value.
    lacher(p->A_nettete, 400);
    EXPECT_EQ(p->B_initreglage->text(), QStringLiteral(" \n \nX\n "));
    cliquer(p->B_initreglage);
    EXPECT_EQ(p->A_nettete->value(), 0);
    EXPECT_FALSE(p->B_initreglage->isEnabled());
}

TEST_F(Affichage, CorrectionsSurLaVraieImage) {
    ASSERT_NE(ouvrir(), nullptr);
    mosaique({{1, "famille1", "mer"}});
    Controles *p = pan();
    const Picture base = fen(0)->L_photo->picture();
    lacher(p->A_intensite, 500);
    // The detour through 499 makes the second 500 a real change. If corrections piled up on one
    // another, the result would differ from a single filter applied to the base.
    lacher(p->A_intensite, 500 - 1);
    lacher(p->A_intensite, 500);
    const Picture attendu = imagerie::filtre(base, imagerie::Filtre::Intensite, 500);
    EXPECT_EQ(fen(0)->L_photo->picture().image(), attendu.image());
    // The panel's saved copy must still be the uncorrected picture, since rebuilds start from it.
    EXPECT_EQ(p->L_sauvtot[0]->picture().image(), base.image());
}

TEST_F(Affichage, ZoomEtLegendes) {
    ASSERT_NE(ouvrir(), nullptr);
    // Written before the mosaic opens, because the window loads the file at that moment. At 400 x
    // 300 the picture still fits its window at 100 %.
    photoFichier(QStringLiteral("famille1"), QStringLiteral("mer"), 400, 300);
    mosaique({{1, "famille1", "mer"}});
    Controles *p = pan();
    lacher(p->A_zoom, 150);
    EXPECT_EQ(legende(p->E_zoom), QStringLiteral("Zoom=2,50"));
    lacher(p->A_zoom, -90);
    // 1 - 90 / 100 = 0.10; unlike the correction labels, the zoom label uses the decimal comma.
    EXPECT_EQ(legende(p->E_zoom), QStringLiteral("Zoom=0,10"));
    lacher(p->A_zoom, 0);
    EXPECT_EQ(legende(p->E_zoom), QStringLiteral("Zoom=1"));
    // Taller than the window: the control stops at the window's height, centred.
    lacher(p->A_zoom, 899);
    // 899 stands for a factor of 9.99, which would stretch 300 pixels to about 2997, far more than
    // the 1024 of the screen.
    const QWidget *c = fen(0)->L_photo;
    EXPECT_NEAR(c->height() * 15, fenphotos.hautorig, 15);
    EXPECT_NEAR(c->y() * 15, 0, 15);
}

// A photo whose file was cut short opens in its window, its missing part grey, with a
// warning; it is not replaced by the picture of a missing photo.
TEST_F(Affichage, PhotoTronqueeOuverteAvecUnAvertissement) {
    ASSERT_NE(ouvrir(), nullptr);
    Picture p = Picture::cree(800, 600, 24);
    // A busy pattern compresses badly, so the tenth of the JPEG kept below still holds the header
    // and some picture data. 2400 is 800 pixels of 3 bytes.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 2400; ++x)
            p.image().scanLine(y)[x] = uchar((x * 7 + y * 13) ^ (x * y));
    const QByteArray jpeg = imagerie::encodeJpeg(p, 2, false);
    QFile f(env.chemin(QStringLiteral("D:\\FAMILLE\\photos\\famille1\\mer.jpg")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(jpeg.left(jpeg.size() / 10));
    f.close();
    // The expected box is scripted before the mosaic opens, because the warning appears while the
    // photo is loading.
    dialogues::script().boite(QStringLiteral("PHOTO INCOMPLETE"), QStringLiteral("mer.jpg"), vbOK,
                              {}, vbExclamation);
    mosaique({{1, "famille1", "mer"}});
    EXPECT_EQ(dialogues::script().titres(), QStringList{QStringLiteral("PHOTO INCOMPLETE")});
    // Cross-multiplied to check the 4:3 shape without division, whatever size the picture was
    // decoded at. The 133 x 133 card for unreadable photos would fail both this and the next
    // check.
    EXPECT_EQ(taillePhoto(fen(0)).width() * 600, taillePhoto(fen(0)).height() * 800);
    EXPECT_GT(taillePhoto(fen(0)).width(), 133);
}

// Photos that are there but cannot be read (not a file, a progressive JPEG announcing far more
// than its bytes hold, bytes of no picture) are said unreadable or damaged, by a box and by the
// card in their windows; a photo that is not there keeps the card "Photo non trouvée", with no
// box.
TEST_F(Affichage, UnePhotoPresenteMaisIllisibleEstDiteIllisible) {
    ASSERT_NE(ouvrir(), nullptr);
    const QString photos = env.chemin(QStringLiteral("D:\\FAMILLE\\photos\\famille1"));
    QFile::remove(photos + QStringLiteral("/mer.jpg"));
    // mkfifo() refuses an existing name, hence the removal above. A blocking open of a FIFO that
    // has no writer waits for one, so a loader that simply opened this path would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(photos + QStringLiteral("/mer.jpg")).constData(), 0644),
              0);
    QFile::remove(photos + QStringLiteral("/ski.jpg"));
    // QFile::copy() does not overwrite, so the old photo had to be removed first.
    ASSERT_TRUE(QFile::copy(
        QStringLiteral(ALBUM_SOURCE_DIR "/tests/fixtures/images/bombe_progressive_arith.jpg"),
        photos + QStringLiteral("/ski.jpg")));
    QFile f(photos + QStringLiteral("/noel.jpg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("pas une photo");
    f.close();
    // One box for each photo, scripted in the order of the places given to the mosaic below.
    for (const char *nom : {"mer.jpg", "ski.jpg", "noel.jpg"})
        dialogues::script().boite(
            QStringLiteral("PHOTO ILLISIBLE"),
            QStringLiteral("%1\rest illisible ou abîmée.").arg(QString::fromLatin1(nom)), vbOK, {},
            vbExclamation);
    mosaique({{1, "famille1", "mer"}, {2, "famille1", "ski"}, {3, "famille1", "noel"}});
    EXPECT_EQ(dialogues::script().titres(), QStringList(3, QStringLiteral("PHOTO ILLISIBLE")));
    const QImage errmin =
        imagerie::charge(albumcourant.repapp + QStringLiteral("/errmin.jpg")).image.image();
    for (int k = 0; k < 3; ++k) {
        const QImage carte = fen(k)->L_photo->picture().image();
        EXPECT_EQ(carte.size(), QSize(133, 133)) << k;
        // The card has to differ from the one for a missing photo: a file that is present must not
        // be reported as not found.
        EXPECT_NE(carte, errmin) << k;
    }
}

TEST_F(Affichage, GammaArmeDesLeChargement) {
    ASSERT_NE(ouvrir(), nullptr);
    // SetUp() leaves 180; the new value has to be in place before the panel is created, which
    // takes its slider position from it.
    configprog.gamma = 10;
    mosaique({{1, "famille1", "mer"}, {2, "famille1", "ski"}});
    Controles *p = pan();
    EXPECT_EQ(p->A_gamma->value(), 10);
    lacher(p->A_gamma, 50);
    EXPECT_EQ(configprog.gamma, 50);
    // The gamma slider counts in hundredths: 50 reads .5.
    EXPECT_EQ(legende(p->E_gamma), QStringLiteral("Gamma:.5"));
    EXPECT_EQ(fen(0)->L_photo->gamma(), 50);
    // One release reaches both windows, whereas the corrections and the zoom belong to a single
    // window.
    EXPECT_EQ(fen(1)->L_photo->gamma(), 50);
}

TEST_F(Affichage, ZoneZoomEtInitialisation) {
    ASSERT_NE(ouvrir(), nullptr);
    photoFichier(QStringLiteral("famille1"), QStringLiteral("mer"), 400, 300);
    mosaique({{1, "famille1", "mer"}});
    Controles *p = pan();
    Affichag *f = fen(0);
    const QString fichier =
        env.chemin(QStringLiteral("D:\\FAMILLE\\photos\\famille1")) + QStringLiteral("/mer.jpg");
    // Read through a lambda called on the spot, whose end closes the file before the viewer works
    // on the photo.
    const QByteArray avant = [&] {
        QFile x(fichier);
        x.open(QIODevice::ReadOnly);
        return x.readAll();
    }();
    lacher(p->A_contraste, 300);
    cliquer(p->C_zoom);
    // Entering the zone zoom stores the window's settings, then locks the sliders until the mode
    // is left.
    EXPECT_TRUE(fenphotos.reglfait[0]);
    EXPECT_FALSE(p->A_contraste->isEnabled());
    const QSize avantZone = taillePhoto(f);
    // 149 twips is just short of 10 pixels (150), so this band is too narrow and the picture stays
    // whole.
    f->L_photo_RubberBand(0, 0, 149, 400);
    EXPECT_EQ(taillePhoto(f), avantZone);
    // A band of 10 x 10 pixels (150 twips) drawn with the mouse.
    QTest::mousePress(f->L_photo, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseMove(f->L_photo, QPoint(15, 15));
    QTest::mouseRelease(f->L_photo, Qt::LeftButton, Qt::NoModifier, QPoint(15, 15));
    // The band of exactly 10 pixels is accepted and the picture is cut down to it.
    EXPECT_LT(f->L_photo->picture().largeur(), avantZone.width());
    EXPECT_EQ(f->Caption(), QStringLiteral("FAMILLE1\\MER  [partiel]"));
    // Leaving the zone zoom: the whole base, the stored values on the sliders.
    cliquer(p->C_zoom);
    EXPECT_EQ(taillePhoto(f), avantZone);
    EXPECT_EQ(p->A_contraste->value(), 300);
    EXPECT_EQ(f->Caption(), QStringLiteral("FAMILLE1\\MER"));
    EXPECT_TRUE(p->A_contraste->isEnabled());

    cliquer(p->C_zoom);
    QTest::mousePress(f->L_photo, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseMove(f->L_photo, QPoint(25, 25));
    QTest::mouseRelease(f->L_photo, Qt::LeftButton, Qt::NoModifier, QPoint(25, 25));
    // Pressed while a zone is still shown: the reset has to leave the zone zoom as well as clear
    // the settings, the zoom and the geometry.
    cliquer(p->B_init);
    EXPECT_FALSE(p->C_zoom->isChecked());
    EXPECT_EQ(f->Caption(), QStringLiteral("FAMILLE1\\MER"));
    EXPECT_EQ(taillePhoto(f), QSize(400, 300));
    EXPECT_EQ(p->A_contraste->value(), 0);
    EXPECT_EQ(p->A_zoom->value(), 0);
    EXPECT_DOUBLE_EQ(fenphotos.zoomx, 1.0);
    EXPECT_FALSE(fenphotos.reglfait[0]);
    EXPECT_EQ(f->gauche(), fenphotos.geomfen[0][0]);
    // The stored geometry of a window holds its left edge at index 0, its height at 2 and its
    // width at 3.
    EXPECT_EQ(f->hauteur(), fenphotos.geomfen[0][2]);
    QFile x(fichier);
    x.open(QIODevice::ReadOnly);
    // Corrections and zone zooms work on pictures in memory, so the photo's bytes on disk must be
    // unchanged.
    EXPECT_EQ(x.readAll(), avant);
}

TEST_F(Affichage, RedimensionnementEtDoubleClic) {
    ASSERT_NE(ouvrir(), nullptr);
    mosaique({{1, "famille1", "mer"}, {2, "famille1", "ski"}});
    Affichag *f = fen(1);
    Controles *p = pan();
    // Before the first paint a resize changes nothing.
    f->peinte = false;
    f->sousFenetre()->resize(300, 200);
    EXPECT_FALSE(fenphotos.drapfen1[1]);
    f->peinte = true;
    // The size differs from the one set above because Qt sends no resize event for an unchanged
    // size.
    f->sousFenetre()->resize(320, 220);
    EXPECT_TRUE(fenphotos.drapfen1[1]);
    EXPECT_EQ(fenphotos.numfen, 1);
    // The zoom is locked while the window has a size of its own; the double click below restores
    // the stored geometry and unlocks it.
    EXPECT_FALSE(p->A_zoom->isEnabled());
    QTest::mouseDClick(f->L_photo, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_FALSE(fenphotos.drapfen1[1]);
    EXPECT_EQ(f->largeur(), fenphotos.geomfen[1][3]);
    EXPECT_EQ(f->hauteur(), fenphotos.geomfen[1][2]);
    EXPECT_TRUE(p->A_zoom->isEnabled());
}

TEST_F(Affichage, ClicDroitEtCommentaire) {
    ASSERT_NE(ouvrir(), nullptr);
    mosaique({{1, "famille1", "mer"}, {2, "famille1", "noel"}});
    // Scripted for the first right click, which falls on "mer", a photo without any comment.
    dialogues::script().boite(QStringLiteral("COMMENTAIRE"),
                              QStringLiteral("Pas de commentaire texte ou audio pour cette photo"),
                              vbOK);
    QTest::mousePress(fen(0)->L_photo, Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    QTest::mouseRelease(fen(0)->L_photo, Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_EQ(fenphotos.numfen, 0);
    // On the photo with comments: the window becomes active, then `texte` opens on it.
    QTest::mousePress(fen(1)->L_photo, Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    // Checked between press and release: the press alone makes the window active, before the
    // comment opens.
    EXPECT_EQ(fenphotos.fenactive, 1);
    EXPECT_EQ(fenphotos.numfen, 1);
    QTest::mouseRelease(fen(1)->L_photo, Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_TRUE(formes::chargee(QStringLiteral("texte")));
    // The name handed to the comment window lacks the (T) and (A) marks of the caption.
    EXPECT_EQ(fenphotos.photocom, QStringLiteral("FAMILLE1\\NOEL"));
    EXPECT_TRUE(fenphotos.avectexte);
    EXPECT_TRUE(fenphotos.avecaudio);
}

TEST_F(Affichage, PanneauEtQuitter) {
    ASSERT_NE(ouvrir(), nullptr);
    mosaique({{1, "famille1", "mer"}, {2, "famille1", "ski"}});
    Controles *p = pan();
    ASSERT_NE(p, nullptr);
    // 15360 - 840 - 285 = 14235 twips, the same height that the mosaic shares out among its
    // windows.
    EXPECT_EQ(p->Top(), 1024 * 15 - 840 - 285);
    // Hard-disk road: no COMMENTAIRES; the groups left to right.
    EXPECT_FALSE(p->B_texte->isVisible());
    EXPECT_FALSE(p->F_diapo->isVisible());
    EXPECT_LT(p->F_normal->x(), p->F_reglage->x());
    EXPECT_LT(p->F_reglage->x(), p->B_effets->x());
    EXPECT_LT(p->B_effets->x(), p->B_imprim->x());
    EXPECT_LT(p->B_imprim->x(), p->B_fin->x());
    EXPECT_EQ(p->B_imprim->x(), p->B_doc->x());
    // Each window gets a setting different from zero, so the zeros checked after closing show a
    // real reset.
    lacher(p->A_contraste, 200);
    cliquer(fen(1)->L_photo);
    lacher(p->A_nettete, 100);
    cliquer(p->B_fin);
    // Closing only schedules the destruction of the forms; they have to be gone before the
    // accessors are asked for them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(viewer::frame(), nullptr);
    EXPECT_EQ(viewer::panneau(), nullptr);
    EXPECT_FALSE(formes::photoChargee(0));
    EXPECT_FALSE(formes::photoChargee(1));
    EXPECT_TRUE(photo()->isVisible());
    for (int k = 0; k < 2; ++k) {
        // The empty braces give arrays of zeros, so every stored setting and coordinate is
        // compared at once.
        EXPECT_EQ(fenphotos.reglages[k], (std::array<double, 6>{})) << k;
        EXPECT_EQ(fenphotos.geomfen[k], (std::array<qint32, 4>{})) << k;
        EXPECT_TRUE(fenphotos.textefen[k].isEmpty()) << k;
        EXPECT_EQ(fenphotos.valfen[k], 0.0) << k;
    }
    // The frame's close box does the same.
    zoneimage.yeuxrouges = true;
    // Both flags are raised by hand, so that finding them down afterwards proves that closing the
    // frame clears them.
    fenphotos.modeeffet = true;
    mosaique({{1, "famille1", "mer"}});
    viewer::frame()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(viewer::frame(), nullptr);
    EXPECT_EQ(viewer::panneau(), nullptr);
    EXPECT_TRUE(photo()->isVisible());
    EXPECT_FALSE(zoneimage.yeuxrouges);
    EXPECT_FALSE(fenphotos.modeeffet);
}

} // namespace
} // namespace album::test
