// The printing window: opening, the slots and their working files, the strips and titles, the
// bars and CENTRER on a real printer's geometry, the print run read back from a PDF, CONFIGURER
// and the unload.

#include "monde_impression.h"

#include "platform/base/vb.h"
#include "platform/imagerie/imagerie.h"
#include "shared/liaisons.h"

using namespace album;
using namespace album::test;
using output::Imprim;

namespace {

// Scripted answers for the vbYesNo box shown before printing; they are queued before the click,
// because the box comes up while the click is being handled.
constexpr int Oui = vbYes, Non = vbNo;

// The tests drive the window through its real controls or by calling its handlers directly, then
// compare bars, slot rows and working files with sizes in twips. 1440 twips make an inch, 56.7 a
// millimetre, and 15 a screen pixel.
class Impression : public MondeImpression {
protected:
    // Two photos at 20 mm and 30 mm from the sheet's edges, each 1500 x 1000 twips.
    void composer(Imprim *f) {
        // A click on a window's picture puts it on the page and makes it the current photo. The
        // bars act on the current photo, so the first one must be set before the second click,
        // which stores its values in its row.
        cliquer(f->L_affich[0]);
        f->A_format->setValue(1500);
        // 20 mm x 56.7 = 1134 twips; the second photo's 30 mm give 1701. A size of 1500 is the
        // width here, and the height of 1000 follows from the 600 x 400 photos used with this
        // helper.
        f->A_margeH->setValue(1134);
        f->A_margeV->setValue(1134);
        cliquer(f->L_affich[1]);
        f->A_format->setValue(1500);
        f->A_margeH->setValue(1701);
        f->A_margeV->setValue(1701);
    }
};

// Colours read back from a PDF picture may move by a few levels (its compression).
bool proche(const QColor &a, const QColor &b) {
    // The limit of 8 is inclusive and applies to each channel separately, so one channel too far
    // off is enough to fail.
    return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8 &&
           std::abs(a.blue() - b.blue()) <= 8;
}

QColor fondDe(const QLabel *e) {
    // The window shows its verdict on print quality as the label's background, which is read here
    // from the palette's Window role.
    return e->palette().color(QPalette::Window);
}

TEST_F(Impression, OuvertureMesureLaFeuilleEtMontreLesFenetres) {
    fenetre(QStringLiteral("FAMILLE1\\PHOTO12"), 300, 200);
    fenetre(QStringLiteral("FAMILLE1\\PHOTO13"), 120, 80);
    Imprim *f = ouvrir();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Caption(), QStringLiteral("IMPRESSION"));
    // The unprintable edge measured is 258 twips, and the smallest margin offered is one screen
    // pixel more: 258 + 15 = 273. The usable width takes that off both sides of an A4 sheet: 11906
    // - 2 x 273 = 11360; the height likewise is 16838 - 546 = 16292.
    EXPECT_EQ(margimp.margex, 258);
    EXPECT_EQ(margimp.margeg, 273);
    EXPECT_EQ(f->largutile, 11360);
    EXPECT_EQ(f->haututile, 16292);
    EXPECT_EQ(f->E_surface->text(), QStringLiteral("Surface imprimable:200.4 x 287.3 mm"));
    // Pictures wider than 140 pixels are reduced to that width in proportion: 300 x 200 becomes
    // 140 x 93. The second one, 120 wide, keeps its size.
    EXPECT_EQ(f->L_affich[0]->picture().largeur(), 140);
    EXPECT_EQ(f->L_affich[0]->picture().hauteur(), 93);
    EXPECT_EQ(f->L_affich[1]->picture().largeur(), 120);
    EXPECT_FALSE(f->L_affich[0]->isHidden());
    EXPECT_TRUE(f->L_affich[2]->isHidden());
    // The frame colour goes by the window's index, blue for the first and green for the second,
    // and the slots taken from that window repeat it.
    EXPECT_EQ(f->L_affich[0]->couleurtrace, QColor(0, 0, 255));
    EXPECT_EQ(f->L_affich[1]->couleurtrace, QColor(0, 255, 0));
    // With no photo on the page there is nothing for these controls to act on, so they start
    // disabled. The printer set-up stays available.
    for (QWidget *c : std::initializer_list<QWidget *>{f->B_imprim, f->B_centre, f->A_format,
                                                       f->A_margeH, f->C_decoupe, f->B_rotation})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_TRUE(f->C_cadre->isChecked());
    EXPECT_TRUE(f->B_confimp->isEnabled());
}

TEST_F(Impression, SansImprimanteLaPageSeComposeEnA4) {
    // The list is emptied before the window opens, because the sheet is measured at opening. With
    // no printer the edge is 0 and just the two single pixels remain to take off: 11906 - 30.
    imprimantes.clear();
    fenetre(QStringLiteral("FAMILLE1\\PHOTO12"), 600, 400);
    Imprim *f = ouvrir();
    EXPECT_EQ(margimp.margex, 0);
    EXPECT_EQ(f->largutile, 11906 - 30);
    cliquer(f->L_affich[0]);
    EXPECT_EQ(f->nbimp, 1);
    dialogues::script().boite(QStringLiteral("IMPRIMANTE"), QStringLiteral("Aucune imprimante"),
                              vbOK);
    // Printing without a printer ends in a message, and the slot and its working file must survive
    // it.
    f->B_imprim_Click();
    EXPECT_EQ(f->nbimp, 1);
    EXPECT_TRUE(QFile::exists(fichier(0)));
}

TEST_F(Impression, DeuxClicsDeuxEmplacementsDuMemeCadre) {
    fenetre(QStringLiteral("FAMILLE1\\PHOTO12"), 600, 400);
    Imprim *f = ouvrir();
    cliquer(f->L_affich[0]);
    cliquer(f->L_affich[0]);
    EXPECT_EQ(f->nbimp, 2);
    EXPECT_EQ(f->photocour, 1);
    for (int s : {0, 1}) {
        // Column 16 of a slot's row marks it as taken and column 15 holds the index of the window
        // it came from, so two slots may well share the same source.
        EXPECT_EQ(f->tabimp(s, 16), 1);
        EXPECT_EQ(f->tabimp(s, 15), 0);
        EXPECT_EQ(f->L_miniat[s]->couleurtrace, QColor(0, 0, 255));
        EXPECT_EQ(f->tabimp(s, 21), 255 * 65536); // RGB(0,0,255) as the system writes it
        EXPECT_TRUE(QFile::exists(fichier(s)));
        EXPECT_FALSE(f->L_miniat[s]->isHidden());
        EXPECT_FALSE(f->L_photo[s]->isHidden());
    }
    // Slot 0 was put away: its row holds the bars, its control no picture.
    EXPECT_EQ(f->tabimp(0, 20), 9000);
    // At 96 pixels per inch the photo measures 600 x 15 = 9000 by 400 x 15 = 6000 twips. Column 18
    // is the left margin, still at its minimum of 273.
    EXPECT_EQ(f->tabimp(0, 17), 6000);
    EXPECT_EQ(f->tabimp(0, 18), 273);
    // A slot that is not current gives up its full picture; its working file is what allows it to
    // come back later.
    EXPECT_TRUE(f->L_photo[0]->picture().vide());
    EXPECT_FALSE(f->L_photo[1]->picture().vide());
    EXPECT_TRUE(f->B_imprim->isEnabled());
    EXPECT_TRUE(f->A_format->isEnabled());
}

TEST_F(Impression, PremierEmplacementLibreEtQuinzièmeRefuse) {
    fenetre(QStringLiteral("FAMILLE1\\PHOTO12"), 60, 40);
    Imprim *f = ouvrir();
    // Five clicks take slots 0 to 4, which leaves room to free one in the middle.
    for (int i = 0; i < 5; ++i)
        cliquer(f->L_affich[0]);
    // Slot 3 freed as a right click does.
    f->tabimp(3, 16) = 0;
    // The count must drop together with the flag in column 16: the flag decides which slot is
    // free, the count how many are in use.
    f->nbimp -= 1;
    QFile::remove(fichier(3));
    cliquer(f->L_affich[0]);
    // The search starts from the lowest slot, so the gap at 3 is filled before slot 5 is used.
    EXPECT_EQ(f->photocour, 3);
    for (int i = 0; i < 9; ++i)
        cliquer(f->L_affich[0]);
    // Five slots are in use again after the refill, and nine more make 14, the most the page
    // holds.
    EXPECT_EQ(f->nbimp, 14);
    // The last slot's file is deleted by hand so that any write made by the refused click would
    // show.
    QFile::remove(fichier(13));
    cliquer(f->L_affich[0]);
    EXPECT_EQ(f->nbimp, 14);
    EXPECT_FALSE(QFile::exists(fichier(13))) << "le quinzième n'écrit rien";
    EXPECT_TRUE(dialogues::script().boites().empty());
}

TEST_F(Impression, CopieDUnEmplacement) {
    fenetre(QStringLiteral("FAMILLE1\\PHOTO12"), 600, 400);
    fenetre(QStringLiteral("FAMILLE1\\PHOTO13"), 300, 500, QColor(10, 200, 10));
    Imprim *f = ouvrir();
    // The windows are taken in reverse order, so that slot 0 comes from window 1. A copy that
    // confused slot numbers with window numbers would then give the wrong source and colour.
    cliquer(f->L_affich[1]);
    cliquer(f->L_affich[0]);
    cliquer(f->L_miniat[0]);
    // Clicking a slot's thumbnail copies that slot into the first free one, here 2, and makes the
    // copy current.
    EXPECT_EQ(f->photocour, 2);
    EXPECT_EQ(f->tabimp(2, 15), 1);
    EXPECT_EQ(f->tabimp(2, 21), f->tabimp(0, 21));
    EXPECT_EQ(f->L_miniat[2]->couleurtrace, QColor(0, 255, 0));
    QFile a(fichier(0)), b(fichier(2));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // The copy's working file must match byte for byte, which rules out any loss from one copy to
    // the next.
    EXPECT_EQ(a.readAll(), b.readAll());
    EXPECT_EQ(f->pixelscourants(), QSize(300, 500));
}

TEST_F(Impression, FenetreFermeeDepuisLOuvertureNeDonneRien) {
    fenetre(QStringLiteral("FAMILLE1\\PHOTO12"), 600, 400);
    Imprim *f = ouvrir();
    // The picture list was built at opening, so the thumbnail can still be clicked after its
    // window has gone. Such a click must not take a slot or leave a file behind.
    fenetres[0].ouverte = false;
    cliquer(f->L_affich[0]);
    EXPECT_EQ(f->nbimp, 0);
    EXPECT_FALSE(QFile::exists(fichier(0)));
}

TEST_F(Impression, PhotoDUnAutreDisque) {
    Picture p = Picture::cree(200, 150, 24);
    p.image().fill(Qt::gray);
    imagerie::sauve(p, env.dossierProg() + QStringLiteral("/CD200.jpg"), imagerie::FormatJpeg, 24,
                    20);
    // The title has no folder part and the window brings no picture, so the thumbnail has to come
    // from the CD200.jpg saved above in the program folder.
    fenetres.push_back({QStringLiteral("CD200"), Picture()});
    Imprim *f = ouvrir();
    // 200 pixels is over the 140 limit, yet this picture is shown at full size.
    EXPECT_EQ(f->L_affich[0]->picture().largeur(), 200) << "non réduite";
    // The window's entry now receives the picture that was loaded, which gives the click below
    // something to take.
    fenetres[0].image = f->L_affich[0]->picture();
    cliquer(f->L_affich[0]);
    EXPECT_EQ(f->nbimp, 1);
    EXPECT_EQ(f->pixelscourants(), QSize(200, 150));
}

TEST_F(Impression, LigneDeTitre) {
    // The three titles cover the cases: markers to drop with a suffix to keep, the same photo
    // without the suffix, and a title with no record behind it.
    fenetre(QStringLiteral("FAMILLE1\\PHOTO12  (T)  (A)  [partiel]"), 600, 400);
    fenetre(QStringLiteral("FAMILLE1\\PHOTO12  (A)"), 600, 400);
    fenetre(QStringLiteral("CD200"), 600, 400);
    EnregPhoto e;
    e.type = QStringLiteral("photo");
    e.repertoire = QStringLiteral("famille1");
    e.fichier = QStringLiteral("photo12");
    e.annee = 1950;
    e.lieu = QStringLiteral("Paris");
    e.evenement = QStringLiteral("Noces");
    e.personnages = QStringLiteral("Jean,Anne");
    lignes[QStringLiteral("photo12")] = e;
    int recherches = 0;
    // The lookup is copied before being replaced; the counting wrapper calls this copy, as it
    // would otherwise call itself without end.
    const auto ligne = output::sources().ligne;
    output::sources().ligne = [&](const QString &n) {
        ++recherches;
        return ligne(n);
    };
    Imprim *f = ouvrir();
    bouger(f->L_affich[0], QPoint(3, 3));
    // The caption is built from the record's fields, not from the window's title. (T) and (A) are
    // dropped while [partiel] is kept and put at the end.
    EXPECT_EQ(f->Caption(),
              QStringLiteral("photo/famille1\\photo12/1950/Paris/Noces/Jean,Anne  [partiel]"));
    bouger(f->L_affich[0], QPoint(5, 4));
    EXPECT_EQ(recherches, 1) << "pas reconstruit pour le même indice";
    // Window 1 shows the same photo without the suffix, so the stored suffix must be emptied or it
    // would stick to the new caption.
    f->L_affich_MouseMove(1);
    EXPECT_EQ(f->partiel, QString());
    EXPECT_EQ(f->Caption(), QStringLiteral("photo/famille1\\photo12/1950/Paris/Noces/Jean,Anne"));
    f->L_affich_MouseMove(2);
    EXPECT_EQ(f->Caption(), QStringLiteral("CD200"));
    // The slot's title carries its number; the surface puts the plain caption back.
    cliquer(f->L_affich[0]);
    bouger(f->L_miniat[0], QPoint(2, 2));
    // Slot 0 is shown as [1], since the user counts from one.
    EXPECT_EQ(f->Caption(),
              QStringLiteral("[1] photo/famille1\\photo12/1950/Paris/Noces/Jean,Anne  [partiel]"));
    f->survol();
    EXPECT_EQ(f->Caption(), QStringLiteral("IMPRESSION"));
    // 100 lies beyond the slot and window numbers used here, so it stands for no title being
    // shown.
    EXPECT_EQ(f->titrecour, 100);
}

TEST_F(Impression, TitreCartePostaleAnneeInconnue) {
    // The edition is chosen before opening; the caption that follows starts with the folder and
    // includes the country and the detail.
    lieredition(Edition::CartesPostales);
    fenetre(QStringLiteral("EUROPE01\\CARTE7  (T)  (partiel)"), 600, 400);
    EnregPhoto e;
    e.repertoire = QStringLiteral("europe01");
    e.fichier = QStringLiteral("carte7");
    // This flag makes the caption say "année inconnue" in place of a number. The suffix is also
    // recognised in round brackets, while (T) is again dropped.
    e.inconnu = true;
    e.pays = QStringLiteral("France");
    e.lieu = QStringLiteral("Nice");
    e.detail = QStringLiteral("Port");
    lignes[QStringLiteral("carte7")] = e;
    Imprim *f = ouvrir();
    f->L_affich_MouseMove(0);
    EXPECT_EQ(f->Caption(),
              QStringLiteral("europe01\\carte7/année inconnue/France/Nice/Port  (partiel)"));
}

TEST_F(Impression, BarresEtCouleursDeLaPhotoCourante) {
    fenetre(QStringLiteral("FAMILLE1\\PHOTO12"), 600, 400);
    Imprim *f = ouvrir();
    cliquer(f->L_affich[0]);
    // A photo of ratio 1.5 fills the width first: at 11360 wide it is 7573 high, well under 16292.
    // The size bar therefore counts the width and stops at the usable width.
    EXPECT_EQ(f->A_format->maximum(), 11360);
    EXPECT_EQ(f->A_format->value(), 9000);
    EXPECT_EQ(f->E_format->text(), QStringLiteral("Format :158.7 x 105.8 mm"));
    // 600 pixels over 9000 twips, or 6.25 inches, give 96 per inch, which counts as poor and shows
    // red. The largest acceptable width of 127.0 mm is 5 inches, or 120 pixels per inch.
    EXPECT_EQ(fondDe(f->E_format), QColor(255, 0, 0));
    EXPECT_EQ(f->E_maximum->text(), QStringLiteral("Format maximal acceptable:127.0 x 84.7 mm"));
    EXPECT_EQ(f->E_nominal->text(),
              QStringLiteral("Format photo:600 x 400 pixels:96 pixels/pouce"));
    EXPECT_EQ(f->A_margeH->minimum(), 273);
    // The margin's maximum keeps the far edge inside the printable area: 273 + 11360 - 9000 =
    // 2633. It depends on the size and must be worked out again whenever that changes.
    EXPECT_EQ(f->A_margeH->maximum(), 273 + 11360 - 9000);
    EXPECT_EQ(f->A_margeV->maximum(), 273 + 16292 - 6000);
    EXPECT_EQ(f->E_margeH->text(), QStringLiteral("Gauche: 4.8 mm"));
    // The user lowers the size: yellow at 180 pixels per inch, green below.
    f->A_format->setValue(4800);
    EXPECT_EQ(fondDe(f->E_format), QColor(255, 221, 0));
    EXPECT_EQ(f->E_format->text(), QStringLiteral("Format :84.7 x 56.4 mm"));
    EXPECT_EQ(f->A_margeH->maximum(), 273 + 11360 - 4800);
    // One twip decides the colour. 4800 twips are 3.333 inches and give exactly 180 pixels per
    // inch, still yellow; 4799 gives 180.04 and turns green, though the text rounds to 180 in both
    // cases.
    f->A_format->setValue(4799);
    EXPECT_EQ(fondDe(f->E_format), QColor(0, 255, 0));
    EXPECT_EQ(f->E_nominal->text(),
              QStringLiteral("Format photo:600 x 400 pixels:180 pixels/pouce"));
    // Growing against the right edge pushes the photo back.
    f->A_margeH->setValue(f->A_margeH->maximum());
    f->A_format->setValue(9000);
    // At 4799 the margin could reach 6834; at 9000 its maximum falls to 2633 and the value has to
    // come down with it.
    EXPECT_EQ(f->A_margeH->value(), 273 + 11360 - 9000);
    EXPECT_EQ(f->E_margeH->text(), QStringLiteral("Gauche: ") + output::mm(2633) + " mm");
    // The preview follows: the photo's control is the size over echimp.
    EXPECT_NEAR(f->L_photo[0]->width() * 15, 9000 / f->echimp, 15);
    // The tolerance of 15 twips is one screen pixel, the most that rounding to whole pixels can
    // cost.
    EXPECT_NEAR(f->L_photo[0]->x() * 15, 2633 / f->echimp, 15);
}

TEST_F(Impression, CentrerSurLaFeuille) {
    fenetre(QStringLiteral("FAMILLE1\\PHOTO12"), 600, 400);
    Imprim *f = ouvrir();
    cliquer(f->L_affich[0]);
    f->A_format->setValue(4800);
    cliquer(f->B_centre);
    // Centring is measured on the whole sheet: (11906 - 4800) / 2 = 3553. With equal edges the
    // middle of the printable area gives the same value, 273 + (11360 - 4800) / 2.
    EXPECT_EQ(f->A_margeH->value(), (11906 - 4800) / 2);
    EXPECT_EQ(f->A_margeV->value(), (16838 - 3200) / 2);
    EXPECT_EQ(f->E_margeH->text(), QStringLiteral("Gauche: ") + output::mm(3553) + " mm");
    // The flag must be set again once CENTRER has moved both bars.
    EXPECT_TRUE(f->reglagesactifs);
}

TEST_F(Impression, CentrerAvecBordsInegaux) {
    // Left and top edges of 900 against 100 on the other sides pull the two middles apart. At the
    // full usable width of 11906 - 1000 - 30 = 10876, centring on the sheet asks for a left margin
    // of 515, below the minimum of 915, so the result has to be held within the bar's range.
    imprimantes[0].bords = QMarginsF(900, 900, 100, 100);
    fenetre(QStringLiteral("FAMILLE1\\PHOTO12"), 1200, 800);
    Imprim *f = ouvrir();
    cliquer(f->L_affich[0]);
    f->B_centre_Click();
    EXPECT_GE(f->A_margeH->value(), f->A_margeH->minimum());
    EXPECT_LE(f->A_margeH->value(), f->A_margeH->maximum());
    EXPECT_GE(f->A_margeV->value(), f->A_margeV->minimum());
    EXPECT_LE(f->A_margeV->value(), f->A_margeV->maximum());
}

TEST_F(Impression, ImpressionAvecCadres) {
    // The pale fill is not mistaken for a black line when the page is searched for frames.
    fenetre(QStringLiteral("FAMILLE1\\PHOTO12"), 600, 400, QColor(255, 220, 220));
    fenetre(QStringLiteral("FAMILLE1\\PHOTO13"), 600, 400, QColor(0, 0, 255));
    Imprim *f = ouvrir();
    composer(f);
    // The script checks the printer's name in the message and the box's buttons, then answers yes.
    dialogues::script().boite(QStringLiteral("IMPRIMANTE"), QStringLiteral("Imprimante:Bureau\r"),
                              Oui, {}, vbYesNo + vbQuestion);
    cliquer(f->B_imprim);
    EXPECT_EQ(pagesPdf(bureau), 1);
    // At 144 pixels per inch one pixel is 10 twips, so 1134 is expected at 113.4 and the right
    // edge, 1134 + 1500, at 263.4.
    const QImage page = pagePdf(bureau, 144);
    ASSERT_FALSE(page.isNull());
    // The first frame: 113.4 .. 263.4 across at the height of its middle (before the second).
    const QList<int> x = colonnesNoires(page, 140);
    ASSERT_GE(x.size(), 2);
    EXPECT_NEAR(x.first(), 113.4, 1.0);
    EXPECT_NEAR(x.last(), 263.4, 1.0);
    // Column 140 crosses the first photo but passes left of the second, which starts at 170.1.
    const QList<int> y = lignesNoires(page, 140);
    ASSERT_GE(y.size(), 2);
    EXPECT_NEAR(y.first(), 113.4, 1.0);
    // The second slot covers the first where they overlap.
    const QImage couleurs = pagePdf(bureau, 144, 1, true);
    EXPECT_TRUE(proche(couleurs.pixelColor(200, 200), QColor(0, 0, 255)));
    // (150, 150) lies in the first photo alone, whereas (200, 200) lies in both and shows the one
    // drawn last.
    EXPECT_TRUE(proche(couleurs.pixelColor(150, 150), QColor(255, 220, 220)));
    // After the run only the current slot holds its picture.
    EXPECT_TRUE(f->L_photo[0]->picture().vide());
    EXPECT_FALSE(f->L_photo[1]->picture().vide());
    EXPECT_FALSE(f->L_photo[1]->isHidden());
}

TEST_F(Impression, SansCadreEtDecalageDeCalibration) {
    fenetre(QStringLiteral("FAMILLE1\\PHOTO12"), 600, 400, QColor(255, 220, 220));
    fenetre(QStringLiteral("FAMILLE1\\PHOTO13"), 600, 400, QColor(255, 220, 220));
    // The calibration offset moves what is printed by 86 twips to the left, without the margins
    // set in the window being changed.
    calimp.deltah = -86;
    Imprim *f = ouvrir();
    composer(f);
    f->C_cadre->setChecked(false);
    dialogues::script().boite(QStringLiteral("IMPRIMANTE"), {}, Oui);
    f->B_imprim_Click();
    QImage page = pagePdf(bureau, 144);
    EXPECT_TRUE(colonnesNoires(page, 140).isEmpty()) << "aucun trait sans Cadre";
    const QImage couleurs = pagePdf(bureau, 144, 1, true);
    // The photo's left edge at 1134 - 86 = 1048 twips: pixel 104.8.
    EXPECT_TRUE(proche(couleurs.pixelColor(106, 140), QColor(255, 220, 220)));
    // Pixels 103 and 106 stand on either side of the edge at 104.8, far enough to avoid a blended
    // pixel. Without the offset the edge would be at 113.4 and 106 would be white.
    EXPECT_EQ(couleurs.pixelColor(103, 140), QColor(255, 255, 255));
    f->C_cadre->setChecked(true);
    dialogues::script().boite(QStringLiteral("IMPRIMANTE"), {}, Oui);
    f->B_imprim_Click();
    page = pagePdf(bureau, 144);
    // The second run replaces the PDF, and the frame must move by the same offset as the photo.
    EXPECT_NEAR(colonnesNoires(page, 140).first(), 104.8, 1.0);
}

TEST_F(Impression, NonNImprimeRienEtPageVideUnePageBlanche) {
    fenetre(QStringLiteral("FAMILLE1\\PHOTO12"), 600, 400);
    Imprim *f = ouvrir();
    dialogues::script().boite(QStringLiteral("IMPRIMANTE"), {}, Non);
    // The handler is called directly because the button is disabled while the page is empty.
    // Answering no must leave no file at all, which is checked before the second run creates one.
    f->B_imprim_Click();
    EXPECT_FALSE(QFile::exists(bureau));
    dialogues::script().boite(QStringLiteral("IMPRIMANTE"), {}, Oui);
    f->B_imprim_Click();
    EXPECT_EQ(pagesPdf(bureau), 1);
    const QImage page = pagePdf(bureau, 72);
    int sombres = 0;
    // Dark pixels are added up over the whole height, so a stray mark anywhere fails the test.
    for (int y = 0; y < page.height(); ++y)
        sombres += colonnesNoires(page, y).size();
    EXPECT_EQ(sombres, 0);
}

TEST_F(Impression, ConfigurerPageVidePasseLaPremiereBoite) {
    // With no photo on the page there is nothing to warn about, so a single box is queued before
    // the set-up, against two in the tests with photos.
    Imprim *f = ouvrir();
    // The box names what opens: the program's own printer set-up, not a system panel.
    dialogues::script().boite(QStringLiteral("CONFIGURER IMPRIMANTE"),
                              QStringLiteral("Cette action ouvre la fenêtre de configuration de "
                                             "l'imprimante de ce programme.\rAprès avoir "
                                             "configuré l'imprimante,refermer cette fenêtre."),
                              vbOK, {}, vbOKCancel + vbExclamation);
    dialogues::script().imprimante({.nom = QStringLiteral("Salon")});
    cliquer(f->B_confimp);
    EXPECT_EQ(Printer().DeviceName(), QStringLiteral("Salon"));
    // Both flags are down again once the set-up has been accepted and handled.
    EXPECT_FALSE(f->configencours);
    EXPECT_FALSE(f->retourpanneau);
}

TEST_F(Impression, ConfigurerMemePapierGardeLaPage) {
    fenetre(QStringLiteral("FAMILLE1\\PHOTO12"), 600, 400);
    imprimantes[1].bords = QMarginsF(100, 100, 100, 100);
    Imprim *f = ouvrir();
    cliquer(f->L_affich[0]);
    // With a photo on the page this warning comes first, then the box that announces the set-up.
    dialogues::script().boite(QStringLiteral("CONFIGURATION IMPRIMANTE"),
                              QStringLiteral("recharger les photos"), vbOK);
    dialogues::script().boite(QStringLiteral("CONFIGURER IMPRIMANTE"), {}, vbOK);
    dialogues::script().imprimante({.nom = QStringLiteral("Salon")});
    f->B_confimp_Click();
    EXPECT_EQ(f->nbimp, 1);
    // The new printer's edges are measured, 11906 - 2 x 115 = 11676, but the sheet itself has the
    // same size, so the photo keeps its slot.
    EXPECT_EQ(margimp.margex, 100);
    EXPECT_EQ(f->largutile, 11906 - 200 - 30);
    EXPECT_TRUE(f->A_format->isEnabled());
}

TEST_F(Impression, ConfigurerPaysageVideLaPage) {
    fenetre(QStringLiteral("FAMILLE1\\PHOTO12"), 600, 400);
    Imprim *f = ouvrir();
    cliquer(f->L_affich[0]);
    cliquer(f->L_affich[0]);
    dialogues::script().boite(QStringLiteral("CONFIGURATION IMPRIMANTE"), {}, vbOK);
    dialogues::script().boite(QStringLiteral("CONFIGURER IMPRIMANTE"), {}, vbOK);
    dialogues::script().imprimante({.orientation = vbPRORLandscape});
    f->B_confimp_Click();
    // Turning the sheet empties the page: sizes and margins set for the upright sheet no longer
    // apply. Rows, controls and labels all return to their state before the first photo.
    EXPECT_EQ(f->nbimp, 0);
    EXPECT_EQ(f->tabimp(0, 16), 0);
    for (int s : {0, 1}) {
        EXPECT_TRUE(f->L_photo[s]->isHidden());
        EXPECT_TRUE(f->L_miniat[s]->isHidden());
    }
    EXPECT_FALSE(f->A_format->isEnabled());
    EXPECT_FALSE(f->B_imprim->isEnabled());
    EXPECT_EQ(f->E_format->text(), QStringLiteral("Format"));
    EXPECT_GT(f->P_page->width(), f->P_page->height());
}

TEST_F(Impression, AnnulerLaSecondeBoiteNeMesureRien) {
    Imprim *f = ouvrir();
    // The edges are changed behind the window's back, so that an unwanted measure would show as
    // 500 instead of 258.
    imprimantes[0].bords = QMarginsF(500, 500, 500, 500);
    dialogues::script().boite(QStringLiteral("CONFIGURER IMPRIMANTE"), {}, vbCancel);
    f->B_confimp_Click();
    EXPECT_EQ(margimp.margex, 258);
    // Cancelling leaves configencours set and retourpanneau clear. The refresh that follows shows
    // that the first flag alone does not start a new measure.
    EXPECT_TRUE(f->configencours);
    EXPECT_FALSE(f->retourpanneau);
    f->Refresh();
    EXPECT_EQ(margimp.margex, 258);
}

TEST_F(Impression, DechargementEffaceLesFichiersEtMontreControles) {
    fenetre(QStringLiteral("FAMILLE1\\PHOTO12"), 600, 400);
    Imprim *f = ouvrir();
    for (int i = 0; i < 3; ++i)
        cliquer(f->L_affich[0]);
    ASSERT_TRUE(QFile::exists(fichier(2)));
    cliquer(f->B_finimprim);
    EXPECT_EQ(controlesmontres, 1);
    for (int s = 0; s < 3; ++s)
        EXPECT_FALSE(QFile::exists(fichier(s)));
    // The whole folder is searched, so a working file left under another slot's number would be
    // found too.
    EXPECT_TRUE(QDir(env.dossierProg()).entryList({QStringLiteral("*.cmp")}).isEmpty());
    // A deferred delete waits for the event loop, which does not run here. Sending it by hand
    // destroys the old window, so f must not be used before it is assigned again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f = ouvrir();
    EXPECT_EQ(f->nbimp, 0);
    EXPECT_TRUE(f->L_miniat[0]->isHidden());
}

TEST_F(Impression, ActivationDechargeDoc) {
    Imprim *f = ouvrir();
    f->B_doc_Click();
    EXPECT_EQ(liaisons.rubrique, QStringLiteral("impression"));
    EXPECT_TRUE(formes::chargee(QStringLiteral("DOC")));
    // Showing the window again counts as its activation, which unloads the help opened from it.
    EXPECT_TRUE(gestionnaire([&] { f->Show(); }));
    EXPECT_FALSE(formes::chargee(QStringLiteral("DOC")));
}

} // namespace
