// The printer layer: measures in twips, orientation and paper, the document drawn on a PDF
// printer with emulated unprintable edges and read back as pixels, the configuration dialog.

#include "platform/base/erreurs.h"
#include "platform/dialoguecommun/dialoguecommun.h"
#include "platform/dialoguecommun/imprimante.h"
#include "platform/dialogues/dialogues.h"
#include "support/pagepdf.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace album;
using namespace album::test;
using imprimante::Imprimante;
using imprimante::Parc;

namespace {

// Drives the printer layer against a pool of two PDF printers that SetUp installs through
// fabriqueParc, each writing to its own file in a temporary directory. Tests either read the
// measures and settings of Printer() or draw a document, close it with EndDoc and read the PDF
// back as pixels. The pixel checks depend on that order, since the file is examined only once the
// document has ended. Tests about a missing printer replace the factory with an empty pool before
// they call Printer(). The configuration tests go through the dialog script, or build the real
// dialog and set its widgets directly.
class Imprimantes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dossier.isValid());
        bureau = dossier.filePath(QStringLiteral("bureau.pdf"));
        salon = dossier.filePath(QStringLiteral("salon.pdf"));
        imprimante::fabriqueParc = [this] {
            // The two printers differ on purpose: Bureau has 258-twip unprintable edges, while
            // Salon has none and starts on Letter in landscape. A test can therefore tell from the
            // measures which printer is active.
            return parcPdf(
                {pdfImprimante(QStringLiteral("Bureau"), bureau, 258),
                 pdfImprimante(QStringLiteral("Salon"), salon, 0, vbPRPSLetter, vbPRORLandscape)});
        };
    }
    QTemporaryDir dossier;
    QString bureau, salon;
};

TEST_F(Imprimantes, MesuresEnTwipsSelonOrientation) {
    Imprimante &p = Printer();
    EXPECT_EQ(p.DeviceName(), QStringLiteral("Bureau"));
    EXPECT_EQ(p.Width(), 11906);
    EXPECT_EQ(p.Height(), 16838);
    // The printable area loses the edge on both sides: 11906 - 2 x 258 = 11390 across and 16838 -
    // 2 x 258 = 16322 down.
    EXPECT_EQ(p.ScaleWidth(), 11390);
    EXPECT_EQ(p.ScaleHeight(), 16322);
    EXPECT_EQ(p.PaperSize(), vbPRPSA4);
    EXPECT_EQ(p.Orientation(), vbPRORPortrait);
    p.setOrientation(vbPRORLandscape);
    EXPECT_EQ(p.Width(), 16838);
    EXPECT_EQ(p.Height(), 11906);
    EXPECT_EQ(p.ScaleWidth(), 16322);
    EXPECT_EQ(p.ScaleHeight(), 11390);
    p.setPaperSize(vbPRPSLetter);
    EXPECT_EQ(p.Width(), 15840); // 11 x 8.5 inches
    // Changing the paper keeps the landscape orientation set above, so the height is the short
    // side: 8.5 x 1440 = 12240.
    EXPECT_EQ(p.Height(), 12240);
    // The settings stay with the printer when the default is followed again.
    p.TrackDefault(true);
    EXPECT_EQ(p.Orientation(), vbPRORLandscape);
    // The reverse lookup takes the sheet's size in twips, here portrait A4, and gives back its
    // paper code.
    EXPECT_EQ(imprimante::codePapier(11906, 16838), vbPRPSA4);
}

TEST_F(Imprimantes, SansImprimanteUneFeuilleA4SansBords) {
    imprimante::fabriqueParc = [] { return Parc{}; };
    Imprimante &p = Printer();
    EXPECT_TRUE(p.DeviceName().isEmpty());
    EXPECT_FALSE(p.existe());
    EXPECT_EQ(p.Width(), 11906);
    // With no printer there is no unprintable edge to subtract, so the printable area equals the
    // whole sheet.
    EXPECT_EQ(p.ScaleWidth(), 11906);
    EXPECT_EQ(p.ScaleHeight(), 16838);
    try {
        // Measures can be read without a printer, but printing must raise the error. FAIL is
        // reached only if Print returns normally.
        p.Print(QStringLiteral(" "));
        FAIL() << "pas d'erreur";
    } catch (const Erreur &e) {
        EXPECT_EQ(e.type(), TypeErreur::PeripheriqueIndispo);
        EXPECT_FALSE(e.detail().isEmpty());
    }
    // The failed Print must not leave a half-opened document behind.
    EXPECT_FALSE(p.documentOuvert());
}

TEST_F(Imprimantes, RectangleDepuisLeCoinImprimable) {
    Imprimante &p = Printer();
    p.Print(QStringLiteral(" "));
    // 20 mm from the sheet's edges once the 258-twip unprintable edge is added back.
    p.Rectangle(1134 - 258, 1134 - 258, 1134, 1134);
    // Set after the rectangle is drawn, so its sides stay solid and only the line below is dotted.
    p.DrawStyle = 2;
    p.Line(0, 3000, 2000, 3000);
    p.EndDoc();
    EXPECT_EQ(pagesPdf(bureau), 1);
    const QImage page = pagePdf(bureau, 144); // 10 twips a pixel
    ASSERT_FALSE(page.isNull());
    // Row 170 is halfway down the square: its top is at 113.4 pixels and half its side is 56.7.
    // The square starts equally far from both edges, so the same number also serves as its middle
    // column.
    const int milieu = 113 + 57;
    const QList<int> x = colonnesNoires(page, milieu);
    ASSERT_EQ(x.size(), 2) << "deux côtés";
    EXPECT_NEAR(x[0], 113.4, 1.0);
    EXPECT_NEAR(x[1], 226.8, 1.0);
    const QList<int> y = lignesNoires(page, milieu);
    // Column 170 also crosses the dotted line further down, which may add entries after the two
    // horizontal sides. Hence at least two here, against exactly two across.
    ASSERT_GE(y.size(), 2);
    EXPECT_NEAR(y[0], 113.4, 1.0);
    EXPECT_NEAR(y[1], 226.8, 1.0);
    // The dotted line lies 300 + 25.8 pixels down, broken.
    int ligne = 320;
    // Keeps the row with the most black columns among 320 to 331, so the check does not depend on
    // which pixel row the rendering settles on. On a tie the earlier row stays.
    for (int r = 320; r < 332; ++r)
        if (colonnesNoires(page, r).size() > colonnesNoires(page, ligne).size())
            ligne = r;
    EXPECT_NEAR(ligne, 325.8, 1.0);
    const QList<int> pointilles = colonnesNoires(page, ligne);
    EXPECT_GT(pointilles.size(), 10);
    // The line runs 2000 twips, or 200 pixels. Bounds of 10 and 180 leave room for the dot pattern
    // while ruling out an unbroken line.
    EXPECT_LT(pointilles.size(), 180);
}

TEST_F(Imprimantes, ImageReduiteAuxPointsDeLImprimante) {
    // Far larger than the 600 x 400 dots it will cover, with the same 3:2 proportions, so the
    // picture must be reduced before it goes into the PDF.
    Picture rouge = Picture::cree(3000, 2000, 24);
    rouge.image().fill(QColor(255, 0, 0));
    Imprimante &p = Printer();
    ASSERT_EQ(p.resolution(), 600);
    // 1440 x 960 twips: one inch by two thirds at 600 dots per inch.
    p.PaintPicture(rouge, 1000, 2000, 1440, 960);
    p.EndDoc();
    const QList<QSize> images = imagesPdf(bureau);
    ASSERT_EQ(images.size(), 1);
    EXPECT_EQ(images[0], QSize(600, 400));
    const QImage page = pagePdf(bureau, 144, 1, true);
    ASSERT_FALSE(page.isNull());
    // Twips 1258..2698 across, 2258..3218 down: pixels 126..269 and 226..321.
    const QColor c = page.pixelColor(200, 270); // through the PDF's picture compression
    EXPECT_GE(c.red(), 250);
    EXPECT_LE(c.green(), 5);
    EXPECT_LE(c.blue(), 5);
    // The four white points lie just outside the picture, one on each side: column 122 against a
    // left edge at 126, column 274 against a right edge at 269. A shifted or oversized picture
    // would colour one of them.
    EXPECT_EQ(page.pixelColor(122, 270), QColor(255, 255, 255));
    EXPECT_EQ(page.pixelColor(274, 270), QColor(255, 255, 255));
    EXPECT_EQ(page.pixelColor(200, 222), QColor(255, 255, 255));
    EXPECT_EQ(page.pixelColor(200, 325), QColor(255, 255, 255));
}

TEST_F(Imprimantes, UnDocumentAbandonneNEcritRien) {
    Imprimante &p = Printer();
    p.Print(QStringLiteral(" "));
    EXPECT_TRUE(p.documentOuvert());
    p.KillDoc();
    EXPECT_FALSE(p.documentOuvert());
    // An abandoned document gives -1 pages, where a finished one gives its page count.
    EXPECT_EQ(pagesPdf(bureau), -1);
}

TEST_F(Imprimantes, ConfigurationChoisitImprimanteEtParDefaut) {
    Imprimante &p = Printer();
    p.TrackDefault(false);
    // Only the name and the paper are scripted. The orientation must then come from what the
    // dialog showed for Bureau, not from Salon's own landscape setting.
    dialogues::script().imprimante({.nom = QStringLiteral("Salon"), .papier = vbPRPSA4});
    ASSERT_TRUE(p.configurer(nullptr));
    EXPECT_EQ(p.DeviceName(), QStringLiteral("Salon"));
    // The dialog kept the orientation it was shown with, and the paper chosen.
    EXPECT_EQ(p.Orientation(), vbPRORPortrait);
    EXPECT_EQ(p.PaperSize(), vbPRPSA4);
    EXPECT_EQ(p.Width(), 11906);
    EXPECT_EQ(p.ScaleWidth(), 11906);
    // Confirming the dialog also changes the default printer, even though this printer object was
    // told not to follow the default.
    EXPECT_EQ(imprimante::imprimanteParDefaut(), QStringLiteral("Salon"));
    // The last journal entry holds both sides of the exchange: texte has the settings shown when
    // the dialog opened, reponse the ones chosen.
    const dialogues::Affichage &a = dialogues::script().journal().back();
    EXPECT_TRUE(a.texte.contains(QStringLiteral("imprimante=Bureau")));
    EXPECT_TRUE(a.reponse.contains(QStringLiteral("imprimante=Salon")));

    dialogues::script().annuler(dialogues::Affichage::Genre::Imprimante);
    EXPECT_FALSE(p.configurer(nullptr));
    // Cancelling returns false and leaves the earlier choice in place.
    EXPECT_EQ(p.DeviceName(), QStringLiteral("Salon"));
}

// With no printer installed, the set-up says so and no dialog opens.
TEST_F(Imprimantes, ConfigurationSansImprimanteLeDitSansDialogue) {
    imprimante::fabriqueParc = [] { return Parc{}; };
    dialogues::script().boite(QStringLiteral("IMPRIMANTE"),
                              QStringLiteral("Aucune imprimante n'est installée."), vbOK);
    // The result is the same false as for a cancelled dialog; only the message box tells the two
    // cases apart.
    EXPECT_FALSE(Printer().configurer(nullptr));
    for (const dialogues::Affichage &a : dialogues::script().journal())
        EXPECT_NE(a.genre, dialogues::Affichage::Genre::Imprimante);
}

// The real set-up dialog sets the printer and its page (printer, paper, orientation, the
// printer's margins shown) and is confirmed by "OK": nothing of a print run is offered.
TEST_F(Imprimantes, LeDialogueDeConfigurationRegleSansImprimer) {
    CommonDialog d;
    d.PrinterName = QStringLiteral("Bureau");
    d.PaperSize = vbPRPSA4;
    d.Orientation = vbPRORPortrait;
    const auto boite = imprimante::construireConfiguration(d);
    QStringList boutons;
    for (const QPushButton *b : boite->findChildren<QPushButton *>())
        boutons << b->text();
    boutons.sort();
    EXPECT_EQ(boutons, (QStringList{QStringLiteral("Annuler"), QStringLiteral("OK")}));
    EXPECT_TRUE(boite->findChildren<QAbstractSpinBox *>().isEmpty()); // no copies, no pages
    auto *nom = boite->findChild<QComboBox *>(QStringLiteral("imprimante"));
    auto *papier = boite->findChild<QComboBox *>(QStringLiteral("papier"));
    auto *paysage = boite->findChild<QRadioButton *>(QStringLiteral("paysage"));
    auto *marges = boite->findChild<QLabel *>(QStringLiteral("marges"));
    // findChild gives null for an unknown object name, so the test must stop here before the
    // pointers are used.
    ASSERT_TRUE(nom && papier && paysage && marges);
    ASSERT_EQ(nom->count(), 2);
    EXPECT_EQ(nom->currentText(), QStringLiteral("Bureau"));
    EXPECT_EQ(papier->currentText(), QStringLiteral("A4"));
    EXPECT_FALSE(paysage->isChecked());
    // 258 twips are 4.6 mm on each edge.
    EXPECT_TRUE(marges->text().contains(QStringLiteral("gauche 4,6 mm")))
        << marges->text().toStdString();
    // Choosing another printer must refresh the margins label at once, without confirming the
    // dialog: Salon has no edges, so it reads 0,0.
    nom->setCurrentText(QStringLiteral("Salon"));
    EXPECT_TRUE(marges->text().contains(QStringLiteral("gauche 0,0 mm")))
        << marges->text().toStdString();
    // Finds the entry by its paper code, so the test does not depend on the order of the list.
    papier->setCurrentIndex(papier->findData(vbPRPSLetter));
    paysage->setChecked(true);
    // Copies the state of the widgets back into d, which still has to receive the new printer,
    // paper and orientation.
    boite->rendre(d);
    EXPECT_EQ(d.PrinterName, QStringLiteral("Salon"));
    EXPECT_EQ(d.PaperSize, vbPRPSLetter);
    EXPECT_EQ(d.Orientation, vbPRORLandscape);
}

} // namespace
