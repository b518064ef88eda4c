// The identity-picture window: the persons' photos listed, the frame on a photo, the cut from
// the photo at full resolution, storing and removing a picture, and the names refused.
#include "monde_person.h"

#include "persons/identite.h"

#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <cmath>

namespace album::test {
namespace {

// Ends with a separator, so a file name can be added directly.
const QString Ident = QStringLiteral("D:\\ALBUMTEST\\identite\\");

// Adds photos with real files and the steps of the identity window. The usual order is
// ouvrirIdentite(), personne(), choisirPhoto(), a click on B_ok to make the cut, a name in
// T_ident, then B_ajout to store it.
class FenetreIdentite : public MondePerson {
protected:
    void SetUp() override {
        MondePerson::SetUp();
        fichiers::creerDossiers(QStringLiteral("D:\\ALBUMTEST\\miniatur\\classe01"));
        fichiers::creerDossiers(QStringLiteral("D:\\ALBUMTEST\\photos\\classe02"));
    }
    // A photo row and its file (a smooth gradient, so that a cut can be compared).
    void photo(const QString &fichier, const QString &personnes, int l = 400, int h = 300,
               double cdromid = 1.0, const QString &classeur = QStringLiteral("classe01")) {
        // Unlike ajouterPhoto, this writes the row and the image, because the window needs pixels
        // to show and cut.
        dao::Database db(BaseP);
        db.Execute(
            QStringLiteral("INSERT INTO photos (repertoire, fichier, annee, lieu, evenement, "
                           "personnages, pixels, memoire, color, type, typephoto, cdromid, "
                           "texte, audio) VALUES (?, ?, 1950, 'Brest', 'Noces', ?, '10x10', "
                           "5, 1, 'photo', 1, ?, 0, 0)"),
            {classeur, fichier, personnes, cdromid});
        QImage image(l, h, QImage::Format_RGB888);
        // Red grows with x and green with y, so a cut taken at the wrong place or size has other
        // colours. For a width of 400, x = 200 gives red 127.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < l; ++x)
                image.setPixel(x, y, qRgb(x * 255 / l, y * 255 / h, 128));
        // The row holds the name without its extension; ".jpg" exists on disk only.
        const QString chemin = QStringLiteral("D:\\ALBUMTEST\\photos\\") + classeur +
                               QLatin1Char('\\') + fichier + QStringLiteral(".jpg");
        ASSERT_TRUE(image.save(env.chemin(chemin), "JPEG", 95));
    }
    persons::Identite *ouvrirIdentite() {
        // The register is opened first because the identity window is reached through its B_ident
        // button.
        ouvrir();
        EXPECT_TRUE(gestionnaire([this] { cliquer(fenetre->B_ident); }));
        w = formes::de<persons::Identite>(QStringLiteral("Identite"));
        EXPECT_TRUE(w && w->isVisible());
        return w;
    }
    void personne(int r) {
        // Row 0 is the heading, so persons start at 1. They are not in order of insertion: with
        // Paul added before Jean, row 1 is Jean.
        Grille *g = w->G_ident;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(g->model()->index(r, 1)).center());
    }
    void choisirPhoto(const QString &f) {
        const auto items = w->L_fichier->findItems(f, Qt::MatchExactly);
        // Exactly one match is required, so a photo listed twice fails here too.
        ASSERT_EQ(items.size(), 1);
        const QRect r = w->L_fichier->visualItemRect(items[0]);
        QTest::mouseClick(w->L_fichier->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Does not check that the button is enabled, so a test that depends on this checks it
    // separately.
    bool clic(QAbstractButton *b) {
        return gestionnaire([b] { QTest::mouseClick(b, Qt::LeftButton); });
    }
    // A mouse event on the photo view at (x, y) twips, the left button held.
    void souris(QEvent::Type type, int x, int y) {
        // The view works in pixels: 1995 twips become 133.
        const QPointF p(x / 15.0, y / 15.0);
        QMouseEvent e(type, p, w->L_photo->mapToGlobal(p), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        // sendEvent returns after the handler has run, so the scroll values can be checked on the
        // next line.
        QApplication::sendEvent(w->L_photo, &e);
    }
    QStringList liste() const { return elements(w->L_fichier); }
    persons::Identite *w = nullptr;
};

// "jean" is part of "jeanne", so a plain text search would give Jean the photos of Jeanne. The
// persons field is also compared without regard to case or spaces, as p2 shows with " Jean ".
TEST_F(FenetreIdentite, ContainedNamesListOnlyTheirOwnPhotosOfThisDisc) {
    ajouter({"jean", "jeanne"});
    photo(QStringLiteral("p1"), QStringLiteral("jeanne"));
    photo(QStringLiteral("p2"), QStringLiteral("Paul, Jean ,jeanne"));
    photo(QStringLiteral("p3"), QStringLiteral("jean"), 400, 300, 2.0);
    // Storage 12 begins with the digit 1, so it would slip through if the number were compared as
    // a piece of text.
    photo(QStringLiteral("p4"), QStringLiteral("jean"), 400, 300, 12.0);
    // The same person named twice still gives one entry.
    photo(QStringLiteral("p5"), QStringLiteral("jean,Jean"));
    ouvrirIdentite();
    EXPECT_EQ(w->Caption(), QStringLiteral("PHOTOS D'IDENTITE(sur stockage 1.00)"));
    // Only the name found inside another is kept: "jeanne" is contained in no other name.
    EXPECT_EQ(w->contenus, QStringList{"jean"});
    EXPECT_FALSE(w->B_ajout->isEnabled());
    EXPECT_FALSE(w->B_sup->isEnabled());
    personne(1);
    EXPECT_EQ(liste(), (QStringList{"p2", "p5"}));
    EXPECT_TRUE(w->T_ident->isVisible());
    personne(2);
    EXPECT_EQ(liste(), (QStringList{"p1", "p2"}));
}

TEST_F(FenetreIdentite, TheFrameOnALandscapePhoto) {
    ajouter({"Jean"});
    photo(QStringLiteral("p1"), QStringLiteral("Jean"), 400, 300);
    photo(QStringLiteral("p2"), QStringLiteral("Jean"), 3000, 2250);
    ouvrirIdentite();
    personne(1);
    choisirPhoto(QStringLiteral("p1"));
    // The width is 3975 twips and the height follows the photo: 3975 x 300 / 400 = 2981.25, kept
    // as 2981.
    EXPECT_EQ(w->vue, QSize(3975, 2981));
    // The widget's height is a whole number of pixels, so it may differ from the computed twips by
    // up to one pixel, 15 twips.
    EXPECT_NEAR(Fenetre::twips(w->L_photo->height()), 2981, 15);
    // The frame is square, so its largest size is the shorter side of the view.
    EXPECT_EQ(w->A_format->maximum(), 2981);
    EXPECT_EQ(w->A_format->value(), 1005);
    // The frame starts centred: (3975 - 1005) / 2 = 1485 across and (2981 - 1005) / 2 = 988 down.
    EXPECT_EQ(w->A_gauche->value(), 1485);
    EXPECT_EQ(w->A_haut->value(), 988);
    // The position limits shrink as the frame grows, which keeps its right and lower edges inside
    // the view.
    EXPECT_EQ(w->A_gauche->maximum(), 3975 - 1005);
    EXPECT_EQ(w->A_haut->maximum(), 2981 - 1005);

    choisirPhoto(QStringLiteral("p2"));
    // The frame covers 1005 x 3000 / 3975 = 758 pixels of the full photo, and 758 / 15 gives the
    // 51 shown. Colour follows the same measure: 758 is red here.
    EXPECT_EQ(w->E_format->text(), QStringLiteral("Format(pixels)= 51"));
    EXPECT_EQ(w->E_format->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(w->E_format->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    w->A_format->setValue(2000);
    // 2000 x 3000 / 3975 = 1509 photo pixels, shown as 101 after division by 15, and green.
    EXPECT_EQ(w->E_format->text(), QStringLiteral("Format(pixels)= 101"));
    EXPECT_EQ(w->E_format->palette().color(QPalette::Window), QColor(0, 255, 0));
    w->A_format->setValue(1500); // v = 1132: yellow
    EXPECT_EQ(w->E_format->palette().color(QPalette::Window), QColor(255, 221, 0));

    // Choosing a photo sets the frame again: the 1500 left by p2 is dropped and the size is back
    // at 1005.
    choisirPhoto(QStringLiteral("p1"));
    const int g = w->A_gauche->value(), h = w->A_haut->value();
    w->A_format->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // A page step adds 150. Left and top each go back by half of it, 75, so the frame grows around
    // its centre.
    EXPECT_EQ(w->A_format->value(), 1155);
    EXPECT_EQ(w->A_gauche->value(), g - 75);
    EXPECT_EQ(w->A_haut->value(), h - 75);
}

TEST_F(FenetreIdentite, DraggingTheFrameMovesItBeyondTwentyTwips) {
    ajouter({"Jean"});
    photo(QStringLiteral("p1"), QStringLiteral("Jean"));
    ouvrirIdentite();
    personne(1);
    choisirPhoto(QStringLiteral("p1"));
    const int g = w->A_gauche->value(), h = w->A_haut->value();
    // The press lies inside the frame, which spans 1485 to 2490 across and 988 to 1993 down.
    souris(QEvent::MouseButtonPress, 1995, 1500);
    souris(QEvent::MouseMove, 2010, 1515); // 15 twips: nothing
    EXPECT_EQ(w->A_gauche->value(), g);
    EXPECT_EQ(w->A_haut->value(), h);
    // The ignored move must not become the new reference: measured from 2010 this step would be 15
    // twips and would be ignored too.
    souris(QEvent::MouseMove, 2025, 1500); // 30 twips from the press point
    EXPECT_EQ(w->A_gauche->value(), g + 30);
    EXPECT_EQ(w->A_haut->value(), h);
    souris(QEvent::MouseButtonRelease, 2025, 1500);
    // Outside the frame nothing moves.
    souris(QEvent::MouseButtonPress, 30, 30);
    // This is 270 twips in each direction, well past the threshold, so only the place of the press
    // can keep the frame still.
    souris(QEvent::MouseMove, 300, 300);
    EXPECT_EQ(w->A_gauche->value(), g + 30);
}

// The usual frame of 1005 does not fit in a view 398 high, so the size is cut down to 398.
TEST_F(FenetreIdentite, ANarrowPhotoGetsAFrameOfItsShorterSide) {
    ajouter({"Jean"});
    photo(QStringLiteral("p1"), QStringLiteral("Jean"), 1000, 100); // view 3975 x 398
    ouvrirIdentite();
    personne(1);
    choisirPhoto(QStringLiteral("p1"));
    EXPECT_EQ(w->A_format->value(), 398);
    EXPECT_EQ(w->A_format->maximum(), 398);
    // The lower limit has to come down with the upper one, because a Qt slider given a minimum
    // above its maximum raises the maximum.
    EXPECT_LE(w->A_format->minimum(), 398);
    // The frame fills the height, 398 - 398 = 0, so there is no room to move it down.
    EXPECT_EQ(w->A_haut->value(), 0);
}

TEST_F(FenetreIdentite, TheStoredPictureIsTheCutOfTheFullPhoto) {
    ajouter({"Jean"});
    photo(QStringLiteral("p1"), QStringLiteral("Jean"), 1600, 1200);
    ouvrirIdentite();
    personne(1);
    choisirPhoto(QStringLiteral("p1"));
    // B_ok makes the cut and shows it; nothing is stored until B_ajout is clicked.
    ASSERT_TRUE(clic(w->B_ok));
    EXPECT_TRUE(w->B_ajout->isEnabled());
    taper(w->T_ident, QStringLiteral("Jean"));
    ASSERT_TRUE(clic(w->B_ajout));
    // The row takes the name in lower case while a new file keeps the case typed, Jean.JPG.
    EXPECT_EQ(ligne(QStringLiteral("Jean"))["photo"].toString(), QStringLiteral("jean"));
    const QString stocke = env.chemin(Ident + QStringLiteral("Jean.JPG"));
    QImage image(stocke);
    ASSERT_FALSE(image.isNull());
    // The size is fixed at 100 x 100, whatever the size of the frame.
    EXPECT_EQ(image.size(), QSize(100, 100));
    // Saved at factor 38: the same picture saved so gives the same bytes.
    const QString temoin = env.racine() + QStringLiteral("/temoin.jpg");
    imagerie::sauve(w->L_identite->picture(), temoin, imagerie::FormatJpeg, 24, 38);
    // Compares bytes, so a change in the factor, the depth or the picture saved shows up. It needs
    // L_identite to still hold the cut after storing.
    EXPECT_EQ(env.lire(temoin), env.lire(Ident + QStringLiteral("Jean.JPG")));
    // An independent crop of the full photo: 1485 x 1600 / 3975 = 598, 988 x 1200 / 2981 = 398,
    // 1005 x 1600 / 3975 = 405, 1005 x 1200 / 2981 = 405.
    const QImage reference =
        QImage(env.chemin(QStringLiteral("D:\\ALBUMTEST\\photos\\classe01\\p1.jpg")))
            .copy(598, 398, 405, 405)
            .scaled(100, 100, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB888);
    // Both images are put in the same pixel format before they are compared.
    const QImage lu = image.convertToFormat(QImage::Format_RGB888);
    double ecart = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const QRgb a = lu.pixel(x, y), b = reference.pixel(x, y);
            ecart += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                     std::abs(qBlue(a) - qBlue(b));
        }
    // The mean difference per colour channel, over 100 x 100 x 3 = 30000 values. The margin of 4
    // allows for JPEG loss and for another scaling method, so exact equality is not expected.
    EXPECT_LT(ecart / (100 * 100 * 3), 4.0);
    // Storing uses up the cut: another B_ok is needed before the next addition, while removal
    // becomes possible.
    EXPECT_FALSE(w->B_ajout->isEnabled());
    EXPECT_TRUE(w->B_sup->isEnabled());
    EXPECT_EQ(w->T_ident->text(), QStringLiteral("jean"));
    EXPECT_EQ(w->L_actuel->picture().largeur(), 100);
    // Backup "non": nothing under C:.
    EXPECT_FALSE(QDir(env.chemin(QStringLiteral("C:\\"))).exists(QStringLiteral("ALBUMTEST")));
}

TEST_F(FenetreIdentite, JeanOverJeanAsksAndLeavesOneFile) {
    // Set after SetUp, which puts "non", so that storing and removing must also act on the copy
    // under C:.
    configprog.sauvegarde = QStringLiteral("oui");
    fichiers::creerDossiers(QStringLiteral("C:\\ALBUMTEST\\identite"));
    Pers jean{QStringLiteral("Jean")};
    jean.photo = QStringLiteral("jean");
    ajouter(jean);
    // The old files are 40 wide and a new cut is 100, so the width shows whether a file was really
    // replaced.
    creerImage(Ident + QStringLiteral("jean.JPG"));
    creerImage(QStringLiteral("C:\\ALBUMTEST\\identite\\jean.JPG"));
    photo(QStringLiteral("p1"), QStringLiteral("Jean"));
    ouvrirIdentite();
    personne(1);
    EXPECT_TRUE(w->B_sup->isEnabled());
    EXPECT_EQ(w->L_actuel->picture().largeur(), 40);
    choisirPhoto(QStringLiteral("p1"));
    ASSERT_TRUE(clic(w->B_ok));
    taper(w->T_ident, QStringLiteral("Jean"));
    // The answer is queued before the click, because the box is raised while the click is being
    // handled.
    script().boite(QStringLiteral("PHOTO D'IDENTITE"),
                   QStringLiteral("Voulez-vous remplacer la photo d'identité existante ?"), vbYes,
                   {}, vbQuestion | vbYesNo);
    ASSERT_TRUE(clic(w->B_ajout));
    // The existing file's case is kept. On a host that tells case apart, writing Jean.JPG would
    // leave two files for one picture.
    EXPECT_EQ(QDir(env.chemin(QStringLiteral("D:\\ALBUMTEST\\identite"))).entryList(QDir::Files),
              QStringList{"jean.JPG"});
    EXPECT_EQ(QImage(env.chemin(Ident + QStringLiteral("jean.JPG"))).width(), 100);
    EXPECT_EQ(QImage(env.chemin(QStringLiteral("C:\\ALBUMTEST\\identite\\jean.JPG"))).width(), 100);
    EXPECT_EQ(ligne(QStringLiteral("Jean"))["photo"].toString(), QStringLiteral("jean"));

    // Another name: the old files go, on the unit and on C:.
    ASSERT_TRUE(clic(w->B_ok));
    // A picture stored under a new name replaces the old one: jean.JPG must go from both places,
    // or it would stay with no row naming it.
    taper(w->T_ident, QStringLiteral("JD"));
    script().boite(QStringLiteral("PHOTO D'IDENTITE"), {}, vbYes);
    ASSERT_TRUE(clic(w->B_ajout));
    EXPECT_EQ(QDir(env.chemin(QStringLiteral("D:\\ALBUMTEST\\identite"))).entryList(QDir::Files),
              QStringList{"JD.JPG"});
    EXPECT_FALSE(existe(QStringLiteral("C:\\ALBUMTEST\\identite\\jean.JPG")));
    EXPECT_EQ(ligne(QStringLiteral("Jean"))["photo"].toString(), QStringLiteral("jd"));

    // Removing: "/" and no file.
    ASSERT_TRUE(clic(w->B_sup));
    // The row goes back to "/" and the file is deleted on both drives, so neither points to or
    // outlives the other.
    EXPECT_EQ(ligne(QStringLiteral("Jean"))["photo"].toString(), QStringLiteral("/"));
    EXPECT_TRUE(QDir(env.chemin(QStringLiteral("D:\\ALBUMTEST\\identite")))
                    .entryList(QDir::Files)
                    .isEmpty());
    EXPECT_FALSE(existe(QStringLiteral("C:\\ALBUMTEST\\identite\\JD.JPG")));
    EXPECT_FALSE(w->B_sup->isEnabled());
    EXPECT_EQ(w->T_ident->text(), QString());
}

// Each name is refused before anything is written, so the row and the folder must be unchanged
// after every attempt.
TEST_F(FenetreIdentite, BadNamesAndNoChosenPersonGiveTheMessage) {
    Pers paul{QStringLiteral("Paul")};
    paul.photo = QStringLiteral("paulo");
    ajouter(paul);
    ajouter({"Jean"});
    photo(QStringLiteral("p1"), QStringLiteral("Jean"));
    ouvrirIdentite();
    // No person chosen.
    script().boite(
        QStringLiteral("NOM DE PHOTO D'IDENTITE"),
        QStringLiteral("Choisir un personnage et donner un nom de photo d'identité <= à 8 "
                       "caractères )"),
        vbOK, {}, vbExclamation);
    // The button is disabled while no person is chosen, so a click would do nothing; the handler
    // is called directly to reach its own check.
    ASSERT_TRUE(gestionnaire([this] { w->B_ajout_Click(); }));
    personne(1); // Jean
    choisirPhoto(QStringLiteral("p1"));
    ASSERT_TRUE(clic(w->B_ok));
    // In turn: nine characters where eight are allowed, an empty name, a separator, the parent
    // folder, and a name already used by Paul, whose "paulo" differs only in case.
    for (const char *nom : {"abcdefghi", "", "a/b", "..", "PAULO"}) {
        SCOPED_TRACE(nom);
        taper(w->T_ident, QString::fromUtf8(nom));
        script().boite(QStringLiteral("NOM DE PHOTO D'IDENTITE"), {}, vbOK);
        ASSERT_TRUE(clic(w->B_ajout));
        // After a refusal the cut is kept and the button stays enabled, so the user can correct
        // the name and try again.
        EXPECT_TRUE(w->B_ajout->isEnabled());
        EXPECT_EQ(ligne(QStringLiteral("Jean"))["photo"].toString(), QStringLiteral("/"));
    }
    EXPECT_TRUE(QDir(env.chemin(QStringLiteral("D:\\ALBUMTEST\\identite")))
                    .entryList(QDir::Files)
                    .isEmpty());
    // The refusal of "PAULO" must leave its owner's row as it was.
    EXPECT_EQ(ligne(QStringLiteral("Paul"))["photo"].toString(), QStringLiteral("paulo"));
}

TEST_F(FenetreIdentite, AReadOnlyFolderKeepsPictureAndRow) {
    Pers jean{QStringLiteral("Jean")};
    jean.photo = QStringLiteral("ancien");
    ajouter(jean);
    photo(QStringLiteral("p1"), QStringLiteral("Jean"));
    // The identity folder is on a disc: nothing can be written there.
    env.ajouterLecteur('E', QStringLiteral("cdrom"));
    // The picture is made in the temporary root and then copied with QFile, since the program's
    // own file functions are meant to find E: closed to writing.
    creerImage(env.racine() + QStringLiteral("/ancien.JPG"));
    QFile::copy(env.racine() + QStringLiteral("/ancien.JPG"),
                env.dossierLecteur('E') + QStringLiteral("/ancien.JPG"));
    // The real folder must go first: QFile::link does not replace something that already exists.
    QDir(env.chemin(QStringLiteral("D:\\ALBUMTEST\\identite"))).removeRecursively();
    ASSERT_TRUE(QFile::link(env.dossierLecteur('E'),
                            env.dossierLecteur('D') + QStringLiteral("/ALBUMTEST/identite")));
    ouvrirIdentite();
    personne(1);
    choisirPhoto(QStringLiteral("p1"));
    ASSERT_TRUE(clic(w->B_ok));
    taper(w->T_ident, QStringLiteral("neuf"));
    // Two boxes are expected, in this order: the question about replacing, then the failure once
    // writing has been tried.
    script().boite(QStringLiteral("PHOTO D'IDENTITE"), QStringLiteral("remplacer"), vbYes);
    script().boite(QStringLiteral("PHOTO D'IDENTITE"),
                   QStringLiteral("n'a pas pu être enregistrée"), vbOK);
    ASSERT_TRUE(clic(w->B_ajout));
    // The row changes only if the file could be written. The old name and the old file both
    // survive, so the person still has a valid picture.
    EXPECT_EQ(ligne(QStringLiteral("Jean"))["photo"].toString(), QStringLiteral("ancien"));
    EXPECT_TRUE(QFile::exists(env.dossierLecteur('E') + QStringLiteral("/ancien.JPG")));
    EXPECT_TRUE(w->B_ajout->isEnabled());
}

TEST_F(FenetreIdentite, APersonRemovedMeanwhileGetsNothingWritten) {
    ajouter({"Jean"});
    photo(QStringLiteral("p1"), QStringLiteral("Jean"));
    ouvrirIdentite();
    personne(1);
    choisirPhoto(QStringLiteral("p1"));
    ASSERT_TRUE(clic(w->B_ok));
    taper(w->T_ident, QStringLiteral("jean"));
    // The row is deleted behind the window's back, after the cut, while the grid still shows Jean.
    dao::Database(BaseP).Execute(QStringLiteral("DELETE FROM personnages"));
    // No answer is queued, as no box is expected here. The picture must not be written, for no row
    // would name it.
    ASSERT_TRUE(clic(w->B_ajout));
    EXPECT_TRUE(QDir(env.chemin(QStringLiteral("D:\\ALBUMTEST\\identite")))
                    .entryList(QDir::Files)
                    .isEmpty());
    // Only the heading row is left, so the grid was read again and dropped the missing person.
    EXPECT_EQ(w->G_ident->Rows(), 1);
}

// These functions work on plain strings, so the test needs no fixture, window or database.
TEST(Identite, ContainedNamesFromOneList) {
    // "jean" is inside "Jeanne" and "marie" inside "Anne-Marie", whatever the case. " JEAN " is
    // the same name once trimmed, so it is not listed a second time.
    EXPECT_EQ(persons::nomsContenus({"Anne-Marie", "jean", "Jeanne", "marie", " JEAN "}),
              (QStringList{"jean", "marie"}));
    // The field is split at commas and whole names are compared, so " Jean " matches "jean" but
    // "Jeanne" does not.
    EXPECT_TRUE(persons::restitpers(QStringLiteral("Paul, Jean ,x"), QStringLiteral("jean")));
    EXPECT_FALSE(persons::restitpers(QStringLiteral("Jeanne"), QStringLiteral("jean")));
}

} // namespace
} // namespace album::test
