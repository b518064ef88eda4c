// Opening an image file (mode "ouvrir"): the names of a folder in windows of 64, the preview
// under the pointer and its information, the choice that makes the file the working picture,
// unreadable files, the formats read, "ANNULER" and the folder remembered.
#include "monde_scanner.h"

#include "support/images_essai.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QImageWriter>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

namespace album::test {
namespace {

// There is no final backslash here, unlike in the save tests, so each file name appended brings
// its own.
const QString Images = QStringLiteral("C:\\Images");

// Tests place files in `Images`, point etatscan.repouvrir at it and call `ouvrirFenetre`.
// `survoler` then previews a name and `cliquer` chooses it. `entrer` and `format` change what is
// listed. A choice that succeeds sets etatscan.fichouvert and hides F_ouvrir; a refused one leaves
// both as they were.
class Ouvrir : public MondeScanner {
protected:
    // The user's road from the photo-entry window: "Ouvrir", then its OK.
    void ouvrirFenetre() {
        // A later call in the same test reuses the SAISIE already open, which is what a user
        // returning to it would do.
        if (!formes::chargee(QStringLiteral("SAISIE"))) {
            ouvrir();
            saisie->Show();
        }
        ASSERT_TRUE(gestionnaire([this] {
            QTest::mouseClick(saisie->O_ouvrir, Qt::LeftButton);
            QTest::mouseClick(saisie->B_oksource, Qt::LeftButton);
        }));
        // SAISIE loads the window itself, so the fixture's pointer is fetched by name. It must be
        // fetched again at each opening, since the earlier window is gone.
        scan = formes::de<scanner::Scanner>(QStringLiteral("SCANNER"));
    }
    // The folder list entry of a path, clicked.
    bool entrer(const QString &dossier) {
        // The entry is found by the full path stored with it, not by the text shown, and case is
        // ignored. The list offers the folder's parents as well as its children: a test goes from
        // d0 back to Images and then into d1.
        for (int i = 0; i < scan->R_repouvrir->count(); ++i) {
            QListWidgetItem *e = scan->R_repouvrir->item(i);
            if (e->data(Qt::UserRole).toString().compare(dossier, Qt::CaseInsensitive) != 0)
                continue;
            return gestionnaire([&] {
                QTest::mouseClick(scan->R_repouvrir->viewport(), Qt::LeftButton, {},
                                  scan->R_repouvrir->visualItemRect(e).center());
            });
        }
        ADD_FAILURE() << "no folder " << dossier.toStdString();
        return false;
    }
    bool format(int index) {
        return gestionnaire([&] {
            // setCurrentIndex does not emit `activated`, which Qt keeps for a user's choice, so
            // the signal is sent by hand. The indices used in these tests are 0 for jpg, 1 cmp, 2
            // tga, 3 tif, 4 bmp, 5 pcx and 6 wmf.
            scan->L_formouvrir->setCurrentIndex(index);
            emit scan->L_formouvrir->activated(index);
        });
    }
    // The pointer over the name grid's cell (column, row), or at a pixel of it.
    static QPoint cellule(int colonne, int ligne) {
        // A point near the cell's middle, turned from twips into pixels. Cell (0, 1) gives x = 600
        // / 15 = 40 and y = (195 + 97) / 15 = 19, inside the second row, which covers pixels 13 to
        // 25.
        return QPoint((colonne * 1215 + 600) / 15, (ligne * 195 + 97) / 15);
    }
    bool survoler(QPoint p) {
        QWidget *vue = scan->L_fichouvrir->viewport();
        return gestionnaire([&] {
            // The move is sent straight to the viewport with no button held, so the preview is
            // finished when this returns.
            QMouseEvent e(QEvent::MouseMove, p, vue->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
            QApplication::sendEvent(vue, &e);
        });
    }
    // Press and release where the pointer is.
    bool cliquer(QPoint p) {
        // The click works without a previous move: it finds the name under its own position.
        return gestionnaire(
            [&] { QTest::mouseClick(scan->L_fichouvrir->viewport(), Qt::LeftButton, {}, p); });
    }
    // The information label's text as it is drawn (broken where the label breaks it) fits
    // inside it: centred text wider than the label is cut on both sides.
    ::testing::AssertionResult infoEntiere() const {
        // The label's own flags are used, word wrapping included, because the same text may fit
        // when broken and overflow on one line. The height of 100000 leaves the measure unlimited
        // downwards, so the real height can be compared with the label's.
        const QLabel *e = scan->E_info;
        const int drapeaux = int(e->alignment()) | (e->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect r = QFontMetrics(e->font()).boundingRect(
            QRect(0, 0, e->contentsRect().width(), 100000), drapeaux, e->text());
        if (r.width() <= e->contentsRect().width() && r.height() <= e->contentsRect().height())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << e->text().toStdString() << ": " << r.width() << " x " << r.height() << " in "
               << e->contentsRect().width() << " x " << e->contentsRect().height();
    }
    QStringList noms() const {
        QStringList r;
        for (int i = 0; i < scan->L_fichouvrir->count(); ++i)
            r << scan->L_fichouvrir->item(i)->text();
        return r;
    }
    static void fichiersVides(const QString &dossier, int n) {
        // The backslash is added here, so `dossier` comes without one. The single byte is not a
        // picture, which does not matter where names are only listed.
        for (int i = 0; i < n; ++i)
            fichiers::ecrireOctets(
                dossier + QStringLiteral("\\f%1.jpg").arg(i, 3, 10, QLatin1Char('0')), "x");
    }
    static void ecrireJpeg(const QString &chemin, const Picture &p, int facteur = 38) {
        fichiers::ecrireOctets(chemin, imagerie::encodeJpeg(p, facteur, p.gris()));
    }
    // An uncompressed 24-bit TGA, bottom-up rows in BGR order.
    static QByteArray tga(const Picture &p) {
        // The header is 18 bytes, zero except where set below. Type 2 is uncompressed true colour,
        // and width and height are stored low byte first.
        QByteArray b(18, 0);
        b[2] = 2;
        b[12] = char(p.largeur() & 0xFF);
        b[13] = char(p.largeur() >> 8);
        b[14] = char(p.hauteur() & 0xFF);
        b[15] = char(p.hauteur() >> 8);
        b[16] = 24;
        // The descriptor byte left at zero places the origin at the bottom left, so the last row
        // is written first.
        for (int y = p.hauteur() - 1; y >= 0; --y)
            for (int x = 0; x < p.largeur(); ++x) {
                const QColor c = p.image().pixelColor(x, y);
                b.append(char(c.blue())).append(char(c.green())).append(char(c.red()));
            }
        return b;
    }
    void SetUp() override {
        MondeScanner::SetUp();
        fichiers::creerDossiers(Images);
    }
};

TEST_F(Ouvrir, LesNomsVontParFenetresDe64) {
    // Beyond 64 names the bar moves by columns of sixteen, and a started column counts as one
    // step: 80 - 64 = 16 gives 1, and 81 - 64 = 17 gives 2. At 64 names or fewer there is nothing
    // to scroll.
    const struct {
        int n, maximum;
        bool actif;
    } cas[] = {{64, 0, false}, {65, 1, true}, {80, 1, true}, {81, 2, true}, {0, 0, false}};
    int k = 0;
    for (const auto &c : cas) {
        SCOPED_TRACE(c.n);
        // Each pass has its own folder, so the files of one do not add to the count of the next.
        const QString dossier = Images + QStringLiteral("\\d%1").arg(k++);
        fichiers::creerDossiers(dossier);
        fichiersVides(dossier, c.n);
        // The window is opened in the first pass only. The later ones walk through its folder
        // list.
        if (!scan) {
            etatscan.repouvrir = Images;
            ouvrirFenetre();
        }
        ASSERT_TRUE(scan);
        ASSERT_TRUE(scan->F_ouvrir->isVisibleTo(scan));
        // Going back to the parent first reads its folders again, so the one just created can be
        // found.
        ASSERT_TRUE(entrer(Images));
        ASSERT_TRUE(entrer(dossier));
        EXPECT_EQ(scan->L_fichouvrir->count(), std::min(c.n, 64));
        EXPECT_EQ(scan->A_fichouvrir->isEnabled(), c.actif);
        EXPECT_EQ(scan->A_fichouvrir->maximum(), c.maximum);
        if (c.n == 65) {
            ASSERT_TRUE(gestionnaire([&] { scan->A_fichouvrir->setValue(1); }));
            // One step skips a column of sixteen: 65 - 16 = 49 names remain, from f016 to f064.
            const QStringList l = noms();
            ASSERT_EQ(l.size(), 49);
            EXPECT_EQ(l.first(), QStringLiteral("f016"));
            EXPECT_EQ(l.last(), QStringLiteral("f064"));
            // Another format: the window left at 1 would start past the list's end.
            ASSERT_TRUE(format(4));
            EXPECT_EQ(scan->L_fichouvrir->count(), 0);
            ASSERT_TRUE(format(0));
        }
    }
}

// The name under a point of the list, cells 1215 x 195 twips in columns of sixteen.
TEST(OuvrirCase, LeNomSousLePointeur) {
    // The function is static and works from a point, a cell size and a number of names, so no
    // window is needed.
    const QSize c(1215, 195);
    // The index is column x 16 + row: the point (2435, 685) is in column 2, row 3, hence 35. With
    // 17 names the last index is 16, so the cell for 17 gives -1. Negative points need a refusal
    // of their own, because -1 / 1215 is 0 in C++ and would pass for the first cell.
    const struct {
        QPoint point;
        int nombre, index;
    } cas[] = {
        {{0, 0}, 64, 0},
        {{600, 15 * 195 + 194}, 64, 15}, // a column's last name
        {{1215, 0}, 64, 16},             // the second column's first
        {{1214, 16 * 195 - 1}, 64, 15},
        {{2 * 1215 + 5, 3 * 195 + 100}, 64, 35},
        {{3 * 1215 + 1214, 15 * 195}, 64, 63},
        {{600, 16 * 195}, 64, -1}, // below the sixteenth row
        {{4 * 1215, 0}, 64, -1},   // right of the fourth column
        {{1215, 195}, 17, -1},     // past the last name
        {{1215, 0}, 17, 16},
        {{-1, 5}, 64, -1},
        {{5, -1}, 64, -1},
        {{0, 0}, 0, -1},
    };
    for (const auto &k : cas)
        EXPECT_EQ(scanner::Scanner::caseouvrir(k.point, c, k.nombre), k.index)
            << k.point.x() << "," << k.point.y() << " of " << k.nombre;
}

// The list lays its names out in columns of sixteen, as the pointer counts them: the name the
// view shows at a place is the one previewed there, a column's last name and the next
// column's first included.
TEST_F(Ouvrir, LeNomMontreSousLePointeurEstCeluiQuiEstApercu) {
    // Each picture is one pixel wider than the one before, so the width read back tells which file
    // was opened: 35 means n15.
    for (int i = 0; i < 20; ++i)
        ecrireJpeg(Images + QStringLiteral("\\n%1.jpg").arg(i, 2, 10, QLatin1Char('0')),
                   image(20 + i, 10));
    etatscan.repouvrir = Images;
    ouvrirFenetre();
    ASSERT_EQ(scan->L_fichouvrir->count(), 20);
    // Qt may put off a list's layout, so it is done now, before the rectangles are measured.
    scan->L_fichouvrir->doItemsLayout();
    const QRect premiere = scan->L_fichouvrir->visualItemRect(scan->L_fichouvrir->item(0));
    // These are a column's last name, the next column's first two and the final name. Index 15 is
    // column 0, row 15; index 16 is column 1, row 0.
    for (int i : {15, 16, 17, 19}) {
        SCOPED_TRACE(i);
        const QRect r = scan->L_fichouvrir->visualItemRect(scan->L_fichouvrir->item(i));
        EXPECT_EQ(r.left() / premiere.width(), i / 16);
        EXPECT_EQ(r.top() / premiere.height(), i % 16);
        ASSERT_TRUE(survoler(r.center()));
        EXPECT_EQ(scan->tailleouvfich, QSize(20 + i, 10));
        EXPECT_EQ(scan->L_fichouvrir->currentRow(), i);
    }
    // The pointer was last over entry 19. Getting the picture of entry 15 shows that the click
    // itself settles the choice.
    ASSERT_TRUE(cliquer(scan->L_fichouvrir->visualItemRect(scan->L_fichouvrir->item(15)).center()));
    EXPECT_EQ(scan->L_photo->picture().largeur(), 35);
}

TEST_F(Ouvrir, UnNomEstSonFichierQuelleQueSoitSaCasse) {
    // The list shows "vacances" for this file, and opening it must still lead to the real name,
    // even on a disk where case matters.
    ecrireJpeg(Images + QStringLiteral("\\Vacances.JPG"), image(40, 30));
    ecrireJpeg(Images + QStringLiteral("\\a.b.jpg"), image(20, 60));
    ecrireJpeg(Images + QStringLiteral("\\a.jpg"), image(50, 50));
    etatscan.repouvrir = Images;
    ouvrirFenetre();
    // Only the last extension is removed, so "a.b" keeps its dot. It stands before "a" as in an
    // order of full file names: a.b.jpg precedes a.jpg.
    ASSERT_EQ(noms(), (QStringList{QStringLiteral("a.b"), QStringLiteral("a"),
                                   QStringLiteral("vacances")}));
    ASSERT_TRUE(survoler(cellule(0, 0)));
    EXPECT_EQ(scan->tailleouvfich, QSize(20, 60));
    ASSERT_TRUE(survoler(cellule(0, 1)));
    EXPECT_EQ(scan->tailleouvfich, QSize(50, 50));
    ASSERT_TRUE(survoler(cellule(0, 2)));
    EXPECT_EQ(scan->tailleouvfich, QSize(40, 30));
    ASSERT_TRUE(cliquer(cellule(0, 2)));
    EXPECT_EQ(scan->L_photo->picture().largeur(), 40);
    // tailleref is the size of the file on the disk, in bytes, and not a measure of the decoded
    // picture.
    EXPECT_EQ(scan->tailleref,
              QFileInfo(env.chemin(Images + QStringLiteral("\\Vacances.JPG"))).size());
    EXPECT_TRUE(etatscan.fichouvert);
}

TEST_F(Ouvrir, LeSurvolMontreLApercuEtSesInformations) {
    const QString grand = Images + QStringLiteral("\\grand.jpg");
    ecrireJpeg(grand, image(1600, 1200));
    // The date is fixed because the label prints it, and setFileTime works only on an open file.
    QFile f(env.chemin(grand));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2008, 7, 14), QTime(10, 0)),
                              QFileDevice::FileModificationTime));
    f.close();
    ecrireJpeg(Images + QStringLiteral("\\portrait.jpg"), image(1200, 1600, true));
    etatscan.repouvrir = Images;
    ouvrirFenetre();
    // Centred across the window, and in the height above the band.
    EXPECT_EQ(scan->twips(scan->F_ouvrir).x(), (1280 * 15 - 9300) / 2);
    EXPECT_EQ(scan->twips(scan->F_ouvrir).y(), (scan->twips(scan->B_finscan).y() - 4365) / 2);

    ASSERT_TRUE(survoler(cellule(0, 0)));
    EXPECT_EQ(scan->E_info->text(),
              QStringLiteral("Photo couleur\n1600 x 1200 pixels\n14/07/2008"));
    EXPECT_TRUE(scan->L_ouvfich->isVisibleTo(scan));
    // The preview's box is a square of 2100 twips. 1600 x 1200 becomes 2100 x 1575, and the 525
    // left over is split above and below. The portrait further down is centred sideways the same
    // way: 7140 + 262.5 = 7402.5.
    EXPECT_EQ(scan->placeouvfich, QRectF(7140, 570 + (2100 - 1575) / 2.0, 2100, 1575));
    // Decoded at the decoder's 1/8 for its box.
    EXPECT_EQ(scan->L_ouvfich->picture().largeur(), 200);

    // Within the same name: not read again (the file changed meanwhile stays unseen).
    ecrireJpeg(grand, image(800, 600));
    // The shift of three and two pixels stays within the cell of 81 x 13 pixels, so no new reading
    // takes place.
    ASSERT_TRUE(survoler(cellule(0, 0) + QPoint(3, 2)));
    EXPECT_EQ(scan->tailleouvfich, QSize(1600, 1200));
    ASSERT_TRUE(survoler(cellule(0, 1)));
    // The first two lines are compared and the date is left out, since this file carries the
    // moment of the test.
    EXPECT_EQ(scan->E_info->text().section(QLatin1Char('\n'), 0, 1),
              QStringLiteral("Photo monochrome\n1200 x 1600 pixels"));
    EXPECT_EQ(scan->placeouvfich, QRectF(7402.5, 570, 1575, 2100));
    // The pointer has been on another name in between, so the file is read again and its new size
    // appears.
    ASSERT_TRUE(survoler(cellule(0, 0)));
    EXPECT_EQ(scan->tailleouvfich, QSize(800, 600));

    // Past the last name: no preview, nothing selected, the information kept.
    const QString info = scan->E_info->text();
    // Cell (1, 0) is index 16, and the folder holds two names.
    ASSERT_TRUE(survoler(cellule(1, 0)));
    EXPECT_FALSE(scan->L_ouvfich->isVisibleTo(scan));
    EXPECT_TRUE(scan->L_ouvfich->picture().vide());
    EXPECT_TRUE(scan->nomapercu.isEmpty());
    EXPECT_EQ(scan->L_fichouvrir->selectedItems().size(), 0);
    EXPECT_EQ(scan->E_info->text(), info);
}

TEST_F(Ouvrir, LeChoixFaitDuFichierLaPhotoDeTravail) {
    // 250 000 bytes: a photo and bytes after its end, which the decoder leaves.
    QByteArray octets = imagerie::encodeJpeg(image(1600, 1200), 90, false);
    // The padding below needs a positive length, so the encoded photo must be shorter than the
    // total wanted.
    ASSERT_LT(octets.size(), 250000);
    octets.append(QByteArray(250000 - octets.size(), 0));
    fichiers::ecrireOctets(Images + QStringLiteral("\\photo.jpg"), octets);
    etatscan.repouvrir = Images;
    ouvrirFenetre();
    ASSERT_TRUE(survoler(cellule(0, 0)));
    ASSERT_TRUE(cliquer(cellule(0, 0)));
    EXPECT_FALSE(scan->F_ouvrir->isVisibleTo(scan));
    // The padding counts: the size kept is that of the whole file, whatever the decoder used of
    // it.
    EXPECT_EQ(scan->tailleref, 250000);
    EXPECT_EQ(scan->L_initial->picture().largeur(), 1600);
    EXPECT_GT(configprog.compression, 2);
    // The bar's minimum follows the factor set by the opening, so the user cannot choose one below
    // it.
    EXPECT_EQ(scan->A_compression->minimum(), configprog.compression);
    EXPECT_TRUE(scan->B_enrsous->isEnabled());
    EXPECT_TRUE(scan->photoprete);
    EXPECT_TRUE(scan->L_photo->isVisibleTo(scan));
    EXPECT_FALSE(scan->E_message->isVisibleTo(scan));
    EXPECT_EQ(etatscan.repouvrir, QStringLiteral("C:\\Images"));
    // Saving goes on by the new photo's road.
    ASSERT_TRUE(gestionnaire([&] { QTest::mouseClick(scan->B_enrsous, Qt::LeftButton); }));
    ASSERT_TRUE(gestionnaire([&] {
        entry::Saisie::choisir(scan->L_repertoire, QStringLiteral("classe01"));
        scan->L_repertoire_Click();
    }));
    scan->T_fichier->setText(QStringLiteral("ouverte"));
    ASSERT_TRUE(gestionnaire([&] { QTest::mouseClick(scan->B_okenreg, Qt::LeftButton); }));
    EXPECT_FALSE(formes::chargee(QStringLiteral("SCANNER")));
    EXPECT_TRUE(
        fichiers::existeFichier(QStringLiteral("D:\\ALBUMTEST\\photos\\classe01\\ouverte.jpg")));
    EXPECT_EQ(liaisons.fichacquis, QStringLiteral("ouverte"));
}

TEST_F(Ouvrir, SansNomChoisiUnBipEtUneBoite) {
    ecrireJpeg(Images + QStringLiteral("\\a.jpg"), image(40, 30));
    etatscan.repouvrir = Images;
    ouvrirFenetre();
    // Cell (2, 5) is index 2 x 16 + 5 = 37, far beyond the only name.
    ASSERT_TRUE(survoler(cellule(2, 5)));
    const int bips = dialogues::script().bips();
    dialogues::script().boite(QStringLiteral("NOM DE PHOTO ABSENT"),
                              QStringLiteral("Indiquer un nom de photo"), vbOK, {}, vbExclamation);
    QWidget *vue = scan->L_fichouvrir->viewport();
    ASSERT_TRUE(gestionnaire([&] {
        // Only the release is sent, with no press before it, as it is the release that makes the
        // choice.
        QMouseEvent e(QEvent::MouseButtonRelease, cellule(2, 5), vue->mapToGlobal(cellule(2, 5)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(vue, &e);
    }));
    EXPECT_EQ(dialogues::script().bips(), bips + 1);
    EXPECT_TRUE(scan->F_ouvrir->isVisibleTo(scan));
    // With no file taken, the frame stays open for another try.
    EXPECT_FALSE(etatscan.fichouvert);
}

TEST_F(Ouvrir, UnFichierIlliblePreviensEtLaFenetreResteCommeElleEtait) {
    // Both files have an extension that gets them listed, but their contents cannot be decoded.
    // The names must therefore appear, and the failure show at the preview and again at the
    // choice.
    fichiers::ecrireOctets(Images + QStringLiteral("\\casse.jpg"),
                           QByteArray("\xFF\xD8\xFF\xC0\x00\x02", 6));
    fichiers::ecrireOctets(Images + QStringLiteral("\\logo.cmp"),
                           QByteArray("JFIF\x01\x02 not a known layout", 26));
    etatscan.repouvrir = Images;
    ouvrirFenetre();
    for (int f : {0, 1}) {
        SCOPED_TRACE(f);
        ASSERT_TRUE(format(f));
        ASSERT_EQ(scan->L_fichouvrir->count(), 1);
        ASSERT_TRUE(survoler(cellule(0, 0)));
        // The pointer's passage only writes this in the label. The box comes with the click, so
        // moving over a bad file does not interrupt the user.
        EXPECT_EQ(scan->E_info->text(), QStringLiteral("Fichier illisible"));
        EXPECT_TRUE(scan->L_ouvfich->picture().vide());
        dialogues::script().boite(QStringLiteral("PHOTO ILLISIBLE"),
                                  f == 0 ? QStringLiteral("casse.jpg") : QStringLiteral("logo.cmp"),
                                  vbOK, {}, vbExclamation);
        ASSERT_TRUE(cliquer(cellule(0, 0)));
        EXPECT_TRUE(scan->F_ouvrir->isVisibleTo(scan));
        EXPECT_FALSE(etatscan.fichouvert);
        // The save button staying disabled shows that no working picture was left behind by the
        // failed choice.
        EXPECT_FALSE(scan->B_enrsous->isEnabled());
    }
}

// The first tenth of a photo's file, as a copy cut short leaves it: the preview says it is
// incomplete, and the choice asks before it becomes the photo to record.
TEST_F(Ouvrir, UnFichierTronqueNeDevientLaPhotoQuAvecLAccordDeLUtilisateur) {
    const QByteArray octets = imagerie::encodeJpeg(image(1200, 900), 2, false);
    // What remains still gives the full size and a partial picture, so the file is called
    // incomplete and not unreadable.
    fichiers::ecrireOctets(Images + QStringLiteral("\\coupee.jpg"),
                           octets.left(octets.size() / 10));
    etatscan.repouvrir = Images;
    ouvrirFenetre();
    ASSERT_TRUE(survoler(cellule(0, 0)));
    EXPECT_TRUE(scan->E_info->text().startsWith(QStringLiteral("Photo couleur incomplète\n")));
    // The first answer is No, and nothing may have changed after it: same frame, no working
    // picture, no save.
    dialogues::script().boite(QStringLiteral("PHOTO INCOMPLETE"), QStringLiteral("incomplète"),
                              vbNo, {}, vbYesNo + vbExclamation);
    ASSERT_TRUE(cliquer(cellule(0, 0)));
    EXPECT_TRUE(scan->F_ouvrir->isVisibleTo(scan));
    EXPECT_FALSE(etatscan.fichouvert);
    EXPECT_FALSE(scan->B_enrsous->isEnabled());
    EXPECT_TRUE(scan->L_photo->picture().vide());
    // The second click on the same name asks again, since the earlier refusal is not remembered.
    // Yes then opens the partial picture at its full width of 1200.
    dialogues::script().boite(QStringLiteral("PHOTO INCOMPLETE"), QStringLiteral("coupee.jpg"),
                              vbYes);
    ASSERT_TRUE(cliquer(cellule(0, 0)));
    EXPECT_FALSE(scan->F_ouvrir->isVisibleTo(scan));
    EXPECT_TRUE(etatscan.fichouvert);
    EXPECT_EQ(scan->L_initial->picture().largeur(), 1200);
    EXPECT_TRUE(scan->B_enrsous->isEnabled());
}

// A photo over the pixel limit: its reduced preview says it is too large, and its choice says
// so with the limit, as the entry does, instead of calling it unreadable.
TEST_F(Ouvrir, UnePhotoAuDelaDeLaLimiteEstDiteTropGrande) {
    ecrireJpeg(Images + QStringLiteral("\\grande.jpg"), image(2000, 1000));
    // The limit is shared by the whole program, so its value is kept to be put back. 2000 x 1000
    // makes two million pixels, twice the limit set here.
    const qint64 avant = imagerie::limitePixels();
    imagerie::reglerLimitePixels(1'000'000);
    etatscan.repouvrir = Images;
    ouvrirFenetre();
    ASSERT_TRUE(survoler(cellule(0, 0)));
    EXPECT_EQ(scan->E_info->text().section(QLatin1Char('\n'), 0, 1),
              QStringLiteral("Photo trop grande\n2000 x 1000 pixels"));
    EXPECT_TRUE(infoEntiere());
    // The reduced preview still exists: being over the limit rules out the choice, not the
    // preview.
    EXPECT_FALSE(scan->L_ouvfich->picture().vide());
    dialogues::script().boite(QStringLiteral("PHOTO TROP GRANDE"),
                              QStringLiteral("La photo C:\\Images\\grande.jpg\r"
                                             "est trop grande pour être ouverte :\r"
                                             "elle dépasse 1 millions de pixels."),
                              vbOK, {}, vbExclamation);
    // The result is stored and the limit restored before it is asserted, because a failed ASSERT
    // leaves the test at once and would skip the restoring.
    const bool choisi = cliquer(cellule(0, 0));
    imagerie::reglerLimitePixels(avant);
    ASSERT_TRUE(choisi);
    EXPECT_TRUE(scan->F_ouvrir->isVisibleTo(scan));
    EXPECT_FALSE(etatscan.fichouvert);
}

// A TIFF of 30 megapixels (within the limit): no reduced decode exists for it, so it is not
// previewed (its whole decode would keep the pointer waiting); its information is written.
TEST_F(Ouvrir, UnGrandTiffNEstPasDecodePourLApercu) {
    QImage grand(6000, 5000, QImage::Format_Grayscale8);
    grand.fill(90);
    // Qt writes this file itself, so it needs the real path given by env.chemin and not the drive
    // letter.
    QImageWriter w(env.chemin(Images) + QStringLiteral("/grand.tif"), "TIFF");
    w.setCompression(1);
    ASSERT_TRUE(w.write(grand));
    // A small file of the same format goes beside it, to show that TIFF previews are refused for
    // their size and not for their type.
    ASSERT_TRUE(QImage(300, 200, QImage::Format_Grayscale8)
                    .save(env.chemin(Images) + QStringLiteral("/petit.tif"), "TIFF"));
    etatscan.repouvrir = Images;
    ouvrirFenetre();
    ASSERT_TRUE(format(3));
    ASSERT_EQ(noms(), (QStringList{QStringLiteral("grand"), QStringLiteral("petit")}));
    ASSERT_TRUE(survoler(cellule(0, 0)));
    EXPECT_EQ(scan->E_info->text().section(QLatin1Char('\n'), 0, 1),
              QStringLiteral("Photo trop grande pour l'aperçu\n6000 x 5000 pixels"));
    // This is a longer text than the usual one, so the label is checked for room as well.
    EXPECT_TRUE(infoEntiere());
    EXPECT_TRUE(scan->L_ouvfich->picture().vide());
    EXPECT_FALSE(scan->L_ouvfich->isVisibleTo(scan));
    ASSERT_TRUE(survoler(cellule(0, 1)));
    EXPECT_EQ(scan->E_info->text().section(QLatin1Char('\n'), 0, 1),
              QStringLiteral("Photo monochrome\n300 x 200 pixels"));
    EXPECT_FALSE(scan->L_ouvfich->picture().vide());
}

// A Targa and a PCX of 30 megapixels, read through GraphicsMagick: their size is read from the
// header, so they are not decoded for the preview, as the TIFF above (their files hold only the
// header and a row: a decode would fail, or take the whole picture's memory first).
TEST_F(Ouvrir, UnGrandTgaOuPcxNEstPasDecodePourLApercu) {
    // The header comes from a picture of one pixel, cut to its 18 bytes, and then receives the
    // large dimensions.
    QByteArray targa = tga(Picture::cree(1, 1, 24)).left(18);
    targa[12] = char(6000 & 0xFF);
    targa[13] = char(6000 >> 8);
    targa[14] = char(5000 & 0xFF);
    targa[15] = char(5000 >> 8);
    QByteArray pcx(128, 0);
    pcx[0] = 0x0A;
    pcx[1] = 5;
    pcx[2] = 1;
    pcx[3] = 8;
    // xmax and ymax are the last coordinates, counted from 0, so 5999 and 4999 describe 6000 x
    // 5000.
    pcx[8] = char(5999 & 0xFF); // xmax
    pcx[9] = char(5999 >> 8);
    pcx[10] = char(4999 & 0xFF); // ymax
    pcx[11] = char(4999 >> 8);
    pcx[65] = 3; // planes
    pcx[66] = char(6000 & 0xFF);
    pcx[67] = char(6000 >> 8);
    const struct {
        int format;
        const char *nom;
        // 18000 bytes are one row of 6000 pixels at three bytes each.
        QByteArray octets;
    } cas[] = {{2, "\\grand.tga", targa + QByteArray(18000, '\x40')},
               {5, "\\grand.pcx", pcx + QByteArray(18000, '\x40')}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        // The file is written before the format is selected, so the listing made at that moment
        // includes it.
        fichiers::ecrireOctets(Images + QLatin1String(c.nom), c.octets);
        etatscan.repouvrir = Images;
        if (!scan)
            ouvrirFenetre();
        ASSERT_TRUE(format(c.format));
        ASSERT_EQ(noms(), QStringList{QStringLiteral("grand")});
        ASSERT_TRUE(survoler(cellule(0, 0)));
        EXPECT_EQ(scan->E_info->text().section(QLatin1Char('\n'), 0, 1),
                  QStringLiteral("Photo trop grande pour l'aperçu\n6000 x 5000 pixels"));
        EXPECT_TRUE(scan->L_ouvfich->picture().vide());
        // Both files appear as "grand" in the first cell. Moving to cell 63, which is empty, takes
        // the pointer off the name before the next pass.
        ASSERT_TRUE(survoler(cellule(3, 15)));
    }
}

TEST_F(Ouvrir, LesFormatsLusSOuvrent) {
    const Picture p = image(30, 20);
    fichiers::ecrireOctets(Images + QStringLiteral("\\a.tga"), tga(p));
    // Qt saves this one and the next under the real path, while `fichiers` takes the program's own
    // paths.
    ASSERT_TRUE(p.image().save(env.chemin(Images) + QStringLiteral("/a.tif"), "TIFF"));
    ASSERT_TRUE(p.image().save(env.chemin(Images) + QStringLiteral("/a.bmp"), "BMP"));
    fichiers::FileCopy(QStringLiteral(ALBUM_SOURCE_DIR "/tests/fixtures/images/petit.pcx"),
                       Images + QStringLiteral("\\a.pcx"));
    fichiers::ecrireOctets(Images + QStringLiteral("\\a.wmf"),
                           wmfRectangle(400, 300, QRect(100, 50, 200, 200), Qt::red));
    // The first three come from the same 30 x 20 picture. The PCX is a small fixture of 4 x 3, and
    // the metafile of 400 x 300 opens at three quarters of each side, 300 x 225.
    const struct {
        int format;
        QSize taille;
    } cas[] = {{2, {30, 20}}, {3, {30, 20}}, {4, {30, 20}}, {5, {4, 3}}, {6, {300, 225}}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.format);
        etatscan.repouvrir = Images;
        // The previous pass left this flag true, so it is cleared before the next opening.
        etatscan.fichouvert = false;
        ouvrirFenetre();
        ASSERT_TRUE(format(c.format));
        // All five files are called "a", so a count of one shows that the list keeps only the
        // chosen format.
        ASSERT_EQ(scan->L_fichouvrir->count(), 1);
        ASSERT_TRUE(survoler(cellule(0, 0)));
        ASSERT_TRUE(cliquer(cellule(0, 0)));
        EXPECT_EQ(QSize(scan->L_initial->picture().largeur(), scan->L_initial->picture().hauteur()),
                  c.taille);
        EXPECT_TRUE(scan->B_enrsous->isEnabled());
        // Leaving by this button unloads the window, and the pointer is then cleared so that
        // nothing uses it before the next opening sets it.
        ASSERT_TRUE(gestionnaire([&] { QTest::mouseClick(scan->B_finscan, Qt::LeftButton); }));
        scan = nullptr;
    }
}

TEST_F(Ouvrir, AnnulerRendSaisieEtLeDossierResteEnMemoire) {
    fichiers::creerDossiers(Images + QStringLiteral("\\Ete"));
    ouvrirFenetre();
    // No folder has been remembered yet, so the list starts at the root of C:.
    EXPECT_EQ(scan->repertoireouvrir, QStringLiteral("C:\\"));
    ASSERT_TRUE(entrer(Images));
    ASSERT_TRUE(entrer(Images + QStringLiteral("\\Ete")));
    ASSERT_TRUE(gestionnaire([&] { QTest::mouseClick(scan->B_annulouvfich, Qt::LeftButton); }));
    EXPECT_FALSE(formes::chargee(QStringLiteral("SCANNER")));
    EXPECT_TRUE(saisie->isVisible());
    // Cancelling empties the mode, the name and the binder, so SAISIE has nothing to take for a
    // returned photo.
    EXPECT_TRUE(liaisons.modeacquis.isEmpty());
    EXPECT_TRUE(liaisons.fichacquis.isEmpty());
    EXPECT_TRUE(liaisons.classacquis.isEmpty());
    EXPECT_EQ(etatscan.repouvrir, QStringLiteral("C:\\Images\\Ete"));
    // Qt holds objects passed to deleteLater until an event loop runs, which does not happen
    // between these lines. They are destroyed here, before another window is opened.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ouvrirFenetre();
    EXPECT_EQ(scan->repertoireouvrir, QStringLiteral("C:\\Images\\Ete"));
    ASSERT_TRUE(gestionnaire([&] { QTest::mouseClick(scan->B_annulouvfich, Qt::LeftButton); }));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The folder removed since: C:, with no box.
    QDir(env.chemin(Images)).rmdir(QStringLiteral("Ete"));
    ouvrirFenetre();
    EXPECT_EQ(scan->repertoireouvrir, QStringLiteral("C:\\"));
    EXPECT_TRUE(dialogues::script().boites().empty());
}

TEST_F(Ouvrir, UnLecteurSansSupportRendLeDernierLecteur) {
    // The third argument adds the drive without a medium; it is mounted further down.
    env.ajouterLecteur('E', QStringLiteral("amovible"), false);
    ouvrirFenetre();
    const int e = scan->R_lectouvrir->findData(QStringLiteral("E"));
    // The drive is listed even without a medium, so the user can choose it and the refusal has to
    // come afterwards.
    ASSERT_GE(e, 0);
    ASSERT_TRUE(gestionnaire([&] {
        scan->R_lectouvrir->setCurrentIndex(e);
        emit scan->R_lectouvrir->activated(e);
    }));
    // The combo box goes back to the last drive that worked, and no box is shown.
    EXPECT_EQ(scan->R_lectouvrir->currentData().toString(), QStringLiteral("C"));
    EXPECT_TRUE(dialogues::script().boites().empty());
    // With the medium in place, the same entry is accepted and its root becomes the current
    // folder.
    env.monter('E');
    ASSERT_TRUE(gestionnaire([&] {
        scan->R_lectouvrir->setCurrentIndex(e);
        emit scan->R_lectouvrir->activated(e);
    }));
    EXPECT_EQ(scan->repertoireouvrir, QStringLiteral("E:\\"));
}

} // namespace
} // namespace album::test
