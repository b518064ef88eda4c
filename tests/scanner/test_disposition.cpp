// The scanner window's layout by screen class and the left column by mode, in twips.
#include "monde_scanner.h"

namespace album::test {
namespace {

// Tests load the window with `sur`, then read a control's geometry through `t` and the photo
// list's row count through `rangees`. A pixel counts for 15 twips, so the three screens measure
// 12000 x 9000, 15360 x 11520 and 19200 x 15360 twips.
class Disposition : public MondeScanner {
protected:
    // The window loaded on a screen of that class.
    void sur(int largeur, int hauteur, int corrhaut = 0) {
        // Some tests call this several times, so the previous window goes first. The screen class
        // is set before the load because no new layout is asked for afterwards.
        formes::toutDecharger();
        ecranClasse(largeur, hauteur, corrhaut);
        charger();
    }
    QRect t(const QWidget *c) const { return scan->twips(c); }
    int rangees(const QString &mode) {
        // The mode has to be in place before dimenreg sizes the list for it. lignesret is the
        // index of the last row, hence the added 1.
        liaisons.modeacquis = mode;
        scan->dimenreg();
        return scan->lignesret + 1;
    }
};

// Every control of the band keeps its designed left and width on 1024 x 768.
TEST_F(Disposition, A1024RienNeBougeEnLargeur) {
    sur(1024, 768);
    // Lefts and widths can be checked against the neighbours: 3285 + 900 = 4185, then 4185 + 1200
    // = 5385.
    const struct {
        QWidget *c;
        int gauche, largeur;
    } cas[] = {
        {scan->B_enrsous, 0, 1785},        {scan->B_okenreg, 0, 1785},
        {scan->B_enregret, 1785, 1500},    {scan->E_contraste, 3285, 900},
        {scan->A_nettete, 4185, 1200},     {scan->B_initreglage, 5385, 300},
        {scan->F_redeye, 5685, 1320},      {scan->E_zoom, 7005, 1195},
        {scan->A_angle, 8200, 1200},       {scan->B_info, 9405, 990},
        {scan->B_annuldecoupe, 8400, 990}, {scan->A_resize, 10395, 1995},
        {scan->E_gamma, 12390, 1200},      {scan->B_doc, 12390, 1200},
        {scan->B_finscan, 13590, 1755},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.c->objectName().toStdString());
        EXPECT_EQ(t(c.c).x(), c.gauche);
        EXPECT_EQ(t(c.c).width(), c.largeur);
    }
    // The band's top lies 1320 twips above the screen's bottom: 768 x 15 = 11520, and 11520 - 1320
    // = 10200.
    EXPECT_EQ(t(scan->B_enrsous).y(), 10200);
    EXPECT_EQ(t(scan->B_okenreg).y(), 10725);
    EXPECT_EQ(t(scan->E_contraste).y(), 10410);
    EXPECT_EQ(t(scan->E_saturation).y(), 10830);
    EXPECT_EQ(t(scan->E_nettete).y(), 11040);
    EXPECT_EQ(t(scan->E_angle).y(), 10440);
    EXPECT_EQ(t(scan->C_decoupe).y(), 10665);
    EXPECT_EQ(t(scan->B_annulreglagetot).y(), 10920);
    EXPECT_EQ(t(scan->B_info).y(), 10650);
    EXPECT_EQ(t(scan->A_resize).y(), 11040);
    EXPECT_EQ(t(scan->B_doc).y(), 10740);
    EXPECT_EQ(scan->hautzone, 10200);
    EXPECT_EQ(scan->largzone, 15360 - 1320);
}

TEST_F(Disposition, A800LaBandeSeResserre) {
    sur(800, 600);
    // OK stays 525 twips below the band's top (8205 - 7680), as on 1024 x 768.
    EXPECT_EQ(t(scan->B_okenreg).y(), 8205);
    EXPECT_EQ(t(scan->B_enrsous).y(), 7680);
    // The button is narrowed to end exactly at the screen's edge: 10985 + 1015 = 12000.
    EXPECT_EQ(t(scan->B_finscan).x(), 10985);
    EXPECT_EQ(t(scan->B_finscan).width(), 1015);
    EXPECT_EQ(scan->E_contraste->text(), QStringLiteral("Contrast"));
    EXPECT_EQ(scan->E_saturation->text(), QStringLiteral("Satur"));
    EXPECT_EQ(t(scan->E_intensite).width(), 840);
    EXPECT_EQ(t(scan->A_intensite).x(), 3480);
    EXPECT_EQ(t(scan->B_annuldecoupe).x(), 6090);
    EXPECT_EQ(t(scan->B_annulreglagetot).width(), 3090);
    EXPECT_EQ(t(scan->B_info).width(), 690);
    // The red-eye frame stands above the band, where the picture's area ends.
    EXPECT_EQ(t(scan->F_redeye).x(), 5685);
    EXPECT_EQ(t(scan->F_redeye).y() + t(scan->F_redeye).height(), 7680);
    // The picture's area gives up 1050 twips to the frame and stops at 6630, where on 1024 x 768
    // it reaches the band itself.
    EXPECT_EQ(scan->hautzone, 7680 - 1050);
}

TEST_F(Disposition, A1280QuitterVaJusquAuBord) {
    sur(1280, 1024);
    EXPECT_EQ(t(scan->B_enrsous).y(), 14040);
    EXPECT_EQ(t(scan->B_finscan).x(), 13590);
    // All the extra width goes to this button: 13590 + 5610 = 19200.
    EXPECT_EQ(t(scan->B_finscan).width(), 5610);
    EXPECT_EQ(t(scan->B_doc).width(), 1200);
}

TEST_F(Disposition, LaCorrectionVerticaleRemonteLaBande) {
    // The third argument lifts the band by its own value, 10200 - 300 = 9900, and the controls
    // keep their offsets within it.
    sur(1024, 768, 300);
    EXPECT_EQ(t(scan->B_enrsous).y(), 9900);
    EXPECT_EQ(t(scan->B_finscan).y(), 9900);
    EXPECT_EQ(t(scan->A_resize).y(), 9900 + 840);
}

TEST_F(Disposition, LaListeDesPhotosSuitLEcranEtLeMode) {
    // The list starts 285 twips lower outside "retouche" but ends at the same place: 3180 + 3180
    // and 3465 + 2895 both give 6360. The counts match whole rows of 195 twips: 2895 / 195 is
    // 14.8, so 14 rows.
    const struct {
        int l, h;
        int retouche, autres;   // rows shown
        int hretouche, hautres; // list heights, twips
    } cas[] = {{800, 600, 16, 14, 3180, 2895},
               {1024, 768, 29, 27, 5700, 5415},
               {1280, 1024, 48, 47, 9540, 9255}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.l);
        sur(c.l, c.h);
        EXPECT_EQ(rangees(QStringLiteral("retouche")), c.retouche);
        EXPECT_EQ(t(scan->L_fichret).height(), c.hretouche);
        EXPECT_EQ(t(scan->L_fichret).y(), 3180);
        EXPECT_EQ(rangees(QStringLiteral("scanner")), c.autres);
        EXPECT_EQ(t(scan->L_fichret).height(), c.hautres);
        EXPECT_EQ(t(scan->A_fich).height(), c.hautres);
        EXPECT_EQ(t(scan->L_fichret).y(), 3465);
        EXPECT_EQ(t(scan->F_enreg).height(), t(scan->B_finscan).y() - 1320);
    }
}

class DispositionCartes : public Disposition {
protected:
    // The same fixture then loads the postcard edition, whose band has other controls and widths.
    Edition edition() const override { return Edition::CartesPostales; }
};

TEST_F(DispositionCartes, LaBandeDesCartes) {
    sur(800, 600);
    EXPECT_EQ(scan->F_redeye, nullptr);
    // The fifth correction row (Netteté) ends 75 twips below OK's row: the band is raised so
    // that all of it ends at the inside's bottom, OK 75 twips higher than designed.
    EXPECT_EQ(t(scan->B_enrsous).y(), 9000 - 1245 - 75);
    EXPECT_EQ(t(scan->B_okenreg).y(), 9000 - 270 - 495 - 75);
    // From here the row is contiguous: 2640 + 660 = 3300, and 3300 + 750 = 4050.
    EXPECT_EQ(t(scan->E_intensite).x(), 2640);
    EXPECT_EQ(t(scan->E_intensite).width(), 660);
    EXPECT_EQ(t(scan->A_intensite).x(), 3300);
    EXPECT_EQ(t(scan->A_intensite).width(), 750);
    EXPECT_EQ(t(scan->B_initreglage).x(), 4050);
    EXPECT_EQ(t(scan->E_zoom).x(), 4350);
    EXPECT_EQ(t(scan->A_zoom).x(), 5550);
    EXPECT_EQ(t(scan->B_initzoom).x(), 6750);
    EXPECT_EQ(t(scan->A_compression).x(), 7440);
    EXPECT_EQ(t(scan->E_gamma).x(), 9840);
    EXPECT_EQ(t(scan->B_finscan).x(), 11040);
    EXPECT_EQ(t(scan->B_finscan).width(), 960);
    sur(1280, 1024);
    EXPECT_EQ(t(scan->B_finscan).height(), 975);
    // 19200 is the width of the 1280 screen in twips, so the button again runs to the edge.
    EXPECT_EQ(t(scan->B_finscan).width(), 19200 - 13590);
}

} // namespace
} // namespace album::test
