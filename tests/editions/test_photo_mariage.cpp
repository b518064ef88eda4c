// The wedding viewer window: grid, list, captions, page bar, marks, the buttons that open the
// viewer, the source of thumbnails with the copy on C:, the gamma bar and QUITTER.
#include "visu_mariage_essai.h"

#include <QPushButton>
#include <QScrollBar>

namespace album::test {
namespace {

// The empty class gives these tests their own suite name. The album builders, the opening of the
// window and the click helpers are inherited.
class PhotoMariage : public MondeVisuMariage {};

TEST_F(PhotoMariage, GrillesSelonLEcran) {
    const struct {
        int l, h, col, lig;
    } cas[] = {{1024, 768, 10, 8}, {800, 600, 6, 6}, {1280, 1024, 10, 11}};
    for (const auto &c : cas) {
        // The height left for the thumbnails, in twips, is the screen less 450 and 270. For
        // 1024x768 that is 11520 - 720 = 10800, and the expected grid of 10 by 8 has 79 as its
        // last cell, cells being counted from 0.
        const int rangee = c.h * 15 - 450 - 270;
        const mariage::Grille g = mariage::calculGrille(c.l, c.l * 15, rangee, 250);
        EXPECT_EQ(g.nbcol, c.col) << c.l;
        EXPECT_EQ(g.nblig, c.lig) << c.l;
        EXPECT_EQ(g.dercase, c.col * c.lig - 1);
    }
    albumDisqueDur(photos(3));
    auto *p = ouvrirJusquaPhoto();
    ASSERT_NE(p, nullptr);
    // The window has 110 cells, the 10 by 11 grid of the 1280x1024 case. Index 2 of cellules holds
    // the left edges and index 1 the tops: cell 1 starts at 18950 / 10 = 1895, and cell 10, the
    // first of the second row, at 14640 / 11, rounded to 1331.
    EXPECT_EQ(p->L_photo.size(), 110);
    EXPECT_EQ(p->cellules[2][1], qRound((19200 - 250) / 10.0));
    EXPECT_EQ(p->cellules[1][10], qRound((1024 * 15 - 720) / 11.0));
}

TEST_F(PhotoMariage, TitreEtListeParNom) {
    QList<PhotoMar> ps = photos(12);
    std::reverse(ps.begin(), ps.end()); // recorded in reverse, listed by name
    albumDisqueDur(ps);
    auto *p = ouvrirJusquaPhoto();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Caption(), QStringLiteral("Mariage de Lulu et Jojo Tartempion: 12 Photos"));
    ASSERT_EQ(choixvisu.nbtrouves, 12);
    EXPECT_EQ(p->lignes().first().fichier, QStringLiteral("photo01"));
    // trouve() counts from 1 while lignes() counts from 0, so trouve(1) is the first line of the
    // sorted list.
    EXPECT_EQ(choixvisu.trouve(1), p->lignes().first().compteur);
    // Visibility is asked relative to the window, so the answer depends on the control's own state
    // and not on whether the window itself is on screen. Twelve photos fill cells 0 to 11 and need
    // no page bar.
    EXPECT_FALSE(p->A_photo->isVisibleTo(p));
    EXPECT_TRUE(p->L_photo[11]->isVisibleTo(p));
    EXPECT_FALSE(p->L_photo[12]->isVisibleTo(p));
    // Hovering a thumbnail appends its folder and name to the caption. Hovering another control
    // must put the plain title back, or the name of a photo no longer pointed at would stay.
    survoler(p->L_photo[2]);
    EXPECT_EQ(p->Caption(),
              QStringLiteral("Mariage de Lulu et Jojo Tartempion: 12 Photos  mariag01\\photo03"));
    survoler(p->B_desel);
    EXPECT_EQ(p->Caption(), QStringLiteral("Mariage de Lulu et Jojo Tartempion: 12 Photos"));
}

TEST_F(PhotoMariage, UnePhotoAuSingulier) {
    albumDisqueDur(photos(1));
    auto *p = ouvrirJusquaPhoto();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Caption(), QStringLiteral("Mariage de Lulu et Jojo Tartempion: 1 Photo"));
}

// More photos than cells: the bar shows, and its value is the first photo of the page.
TEST_F(PhotoMariage, BarreDePageCommenceLaPage) {
    albumDisqueDur(photos(115));
    auto *p = ouvrirJusquaPhoto();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->A_photo->isVisibleTo(p));
    // The bar counts photos from 1, not pages. One page is 110 photos and one step a row of 10, so
    // Page Down goes from 1 to 111. Photos 111 to 115 then take cells 0 to 4, and cell 5 is hidden
    // with a counter of 0.
    EXPECT_EQ(p->A_photo->maximum(), 115);
    EXPECT_EQ(p->A_photo->pageStep(), 110);
    EXPECT_EQ(p->A_photo->singleStep(), 10);
    QTest::keyClick(p->A_photo, Qt::Key_PageDown);
    EXPECT_EQ(p->A_photo->value(), 111);
    EXPECT_EQ(p->cellules[3][0], choixvisu.trouve(111));
    EXPECT_EQ(p->cellules[3][4], choixvisu.trouve(115));
    EXPECT_EQ(p->cellules[3][5], 0);
    EXPECT_FALSE(p->L_photo[5]->isVisibleTo(p));
    // A mark on this page is framed again when the page comes back.
    cliquerCase(4);
    EXPECT_EQ(places()[0], choixvisu.trouve(115));
    // Leaving the page and coming back refills the cells. Index 4 of cellules must then hold the
    // photo's counter again, otherwise the next click would mark the photo a second time instead
    // of unmarking it.
    QTest::keyClick(p->A_photo, Qt::Key_PageUp);
    QTest::keyClick(p->A_photo, Qt::Key_PageDown);
    EXPECT_EQ(p->cellules[4][4], choixvisu.trouve(115));
    cliquerCase(4); // unmarks, never a second slot
    EXPECT_EQ(places(), QList<qint32>(6, 0));
}

TEST_F(PhotoMariage, MarquesPlusBassePlaceLibreJusquaSix) {
    albumDisqueDur(photos(8));
    auto *p = ouvrirJusquaPhoto();
    ASSERT_NE(p, nullptr);
    // Seven clicks for six slots: the last one must be refused without touching the slots, the
    // count or the mark of cell 6.
    for (int j = 0; j < 7; ++j)
        cliquerCase(j);
    QList<qint32> six;
    for (int j = 0; j < 6; ++j)
        six << choixvisu.trouve(j + 1);
    EXPECT_EQ(places(), six); // the seventh changed nothing
    EXPECT_EQ(p->nbselect, 6);
    EXPECT_EQ(p->cellules[4][6], 0);
    EXPECT_TRUE(p->B_mosaique->isEnabled());
    // places() counts slots from 0 and imagechoix from 1, so cell 2 frees places()[2], which is
    // imagechoix[3]. The next photo marked goes into the lowest free slot, here the third, and not
    // after the sixth.
    cliquerCase(2); // unmarked: slot 3 free
    EXPECT_EQ(places()[2], 0);
    EXPECT_TRUE(choixvisu.imagechoix[3].isEmpty());
    cliquerCase(7);
    EXPECT_EQ(places()[2], choixvisu.trouve(8));
    // A slot keeps two paths: the photo's, relative to the photos folder, and the full path of its
    // thumbnail.
    EXPECT_EQ(choixvisu.imagechoix[3], QStringLiteral("mariag02\\photo08.jpg"));
    EXPECT_EQ(choixvisu.attribchoix[3],
              QStringLiteral("D:\\MARIAGE\\miniatur\\mariag02\\photo08.bmp"));
    // The frame is drawn into the thumbnail, in bright red.
    const QImage im = p->L_photo[7]->picture().image();
    EXPECT_EQ(QColor(im.pixel(0, 0)), QColor(255, 0, 0));
    EXPECT_NE(QColor(p->L_photo[0]->picture().image().pixel(im.width() / 2, im.height() / 2)),
              QColor(255, 0, 0));
    cliquer(p->B_desel);
    EXPECT_EQ(places(), QList<qint32>(6, 0));
    EXPECT_EQ(p->nbselect, 0);
    // After B_desel a new mark starts again at the first slot, which shows that the slots were
    // freed and not just the frames removed.
    cliquerCase(0);
    EXPECT_EQ(places()[0], choixvisu.trouve(1));
}

// A grey photo's thumbnail (an 8-bit BMP) gets the same red frame when it is marked, and when
// its page is shown again.
TEST_F(PhotoMariage, MarqueRougeSurUneMiniatureGrise) {
    albumDisqueDur(photos(2));
    // An 8-bit picture replaces the fixture's thumbnail before the window opens. The test asserts
    // gris() first, because on a colour thumbnail the checks below would say nothing about the
    // grey case.
    Picture gris = Picture::cree(150, 100, 8);
    gris.image().fill(128);
    imagerie::sauve(gris,
                    env.chemin(QStringLiteral("D:\\MARIAGE\\miniatur\\mariag01\\photo01.bmp")),
                    imagerie::FormatBmp, 8, 1);
    auto *p = ouvrirJusquaPhoto();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->L_photo[0]->picture().gris());
    cliquerCase(0);
    for (int tour = 0; tour < 2; ++tour) {
        SCOPED_TRACE(tour);
        const QImage im = p->L_photo[0]->picture().image();
        EXPECT_EQ(QColor(im.pixel(0, 0)), QColor(255, 0, 0));
        EXPECT_EQ(QColor(im.pixel(im.width() - 1, im.height() / 2)), QColor(255, 0, 0));
        EXPECT_EQ(qGray(im.pixel(im.width() / 2, im.height() / 2)), 128);
        // Fills the page again, so the second round looks at a frame drawn by the page and the
        // first at one drawn by the click. The centre must stay at 128 in both, as the mark
        // touches the border alone.
        p->visuphoto();
    }
}

TEST_F(PhotoMariage, Places2Et5OuvrentDeuxFenetresDansLOrdre) {
    albumDisqueDur(photos(6));
    auto *p = ouvrirJusquaPhoto();
    ASSERT_NE(p, nullptr);
    for (int j = 0; j < 5; ++j)
        cliquerCase(j);
    // Clicking a marked cell unmarks it. Slots 2 and 5 remain, and the viewer packs them into
    // windows 0 and 1 in slot order, with no window for the empty slots.
    for (int j : {0, 2, 3}) // slots 1, 3 and 4 freed
        cliquerCase(j);
    ASSERT_EQ(places(), (QList<qint32>{0, choixvisu.trouve(2), 0, 0, choixvisu.trouve(5), 0}));
    cliquer(p->B_mosaique);
    ASSERT_TRUE(formes::chargee("AFFICH"));
    EXPECT_EQ(fenphotos.nbfen, 2);
    EXPECT_EQ(fenphotos.imagefen[0], QStringLiteral("mariag02\\photo02.jpg"));
    EXPECT_EQ(fenphotos.imagefen[1], QStringLiteral("mariag01\\photo05.jpg"));
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(formes::forme("AFFICH")->Caption(),
              QStringLiteral("Mariage de Lulu et Jojo Tartempion"));
    auto *f = viewer::photoFenetre(0);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->L_photo->picture().vide());
    // Back to the list: the marks stay, and the right button opens them again.
    ASSERT_TRUE(gestionnaire([] { viewer::fermaffich(); }));
    EXPECT_EQ(places()[1], choixvisu.trouve(2));
    // Releasing the right button on the window's own surface opens the same marked photos as
    // B_mosaique, and boutondroit records which way was used.
    QTest::mouseRelease(p, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(choixvisu.boutondroit);
    EXPECT_TRUE(formes::chargee("AFFICH"));
    EXPECT_EQ(fenphotos.nbfen, 2);
}

TEST_F(PhotoMariage, DiaporamaSurLaPremiereMarqueeOuLaPremiere) {
    albumDisqueDur(photos(5));
    auto *p = ouvrirJusquaPhoto();
    ASSERT_NE(p, nullptr);
    // With nothing marked the slide show starts at the first photo of the list, unlike B_mosaique,
    // which needs a mark.
    cliquer(p->B_diapo);
    EXPECT_EQ(choixvisu.rangphoto, 1);
    EXPECT_TRUE(fenphotos.affichencours);
    EXPECT_EQ(fenphotos.nbfen, 1);
    EXPECT_EQ(fenphotos.imagefen[0], QStringLiteral("mariag01\\photo01.jpg"));
    ASSERT_TRUE(gestionnaire([] { viewer::fermaffich(); }));

    // Cell 4 is marked before cell 2 and so takes the first slot. The show starts there, at rank
    // 5, although rank 3 is also marked: slot order decides, not list order.
    cliquerCase(4);
    cliquerCase(2);
    cliquer(p->B_diapo);
    EXPECT_EQ(choixvisu.rangphoto, 5); // the lowest slot's photo, the last of the list
    EXPECT_EQ(fenphotos.imagefen[0], QStringLiteral("mariag01\\photo05.jpg"));
    ASSERT_TRUE(gestionnaire([] { viewer::fermaffich(); }));
    // Closing the slide show clears the marks, whereas closing the mosaic keeps them.
    EXPECT_EQ(places(), QList<qint32>(6, 0));
    EXPECT_EQ(p->nbselect, 0);
    // No mark: MOSAIQUE does nothing.
    cliquer(p->B_mosaique);
    EXPECT_FALSE(formes::chargee("AFFICH"));
}

// Counters above 32767 are kept whole in the list, the slots and the cells.
TEST_F(PhotoMariage, CompteurDe40000MarqueEtOuvert) {
    QList<PhotoMar> ps = photos(2);
    // A signed 16-bit number would turn 40000 into -25536. The value is followed through the cell,
    // the slot and the opened window, since a narrow type in one of them would be enough to lose
    // the photo.
    ps[1].compteur = 40000;
    albumDisqueDur(ps);
    auto *p = ouvrirJusquaPhoto();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->cellules[3][1], 40000);
    cliquerCase(1);
    EXPECT_EQ(places()[0], 40000);
    cliquer(p->B_mosaique);
    EXPECT_EQ(fenphotos.compteurfen[0], 40000);
    EXPECT_EQ(fenphotos.imagefen[0], QStringLiteral("mariag02\\photo02.jpg"));
}

TEST_F(PhotoMariage, SourceDisqueSansCopieRevientAuCdrom) {
    albumDisqueDur(photos(2));
    // The settings ask for the copy on disk while no such copy has been made. The window must fall
    // back to the disc, disable the other option, and write the corrected choice when it closes.
    env.ecrire(prog("mariage.ini"), "Fichier de configuration Mariage\r\n\r\n[Gamma]\r\n180\r\n\r\n"
                                    "[Accueil]\r\nphoto\r\n\r\n[Source]\r\ndisque\r\n\r\n[Mode "
                                    "diapo]\r\n0\r\n\r\n[DeltaH]\r\n0\r\n\r\n[DeltaV]\r\n0\r\n");
    auto *p = ouvrirJusquaPhoto();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->O_cdrom->isChecked());
    EXPECT_FALSE(p->O_disque->isEnabled());
    EXPECT_FALSE(albumcourant.photosc);
    cliquer(p->B_finapp);
    // Lines count from 0, so 9 is the value under [Source]. On this road the button closes the
    // window without ending the program.
    EXPECT_EQ(lignesIni().value(9), QStringLiteral("cdrom"));
    EXPECT_FALSE(formes::chargee("PHOTO"));
    EXPECT_FALSE(fin::termine());
}

// A `c:\<album>1` holding `donnees` is another album or a backup: never the copy.
TEST_F(PhotoMariage, DossierAvecDonneesNEstPasLaCopie) {
    albumDisqueDur(photos(2));
    fichiers::creerDossiers("C:\\MARIAGE1\\donnees");
    inivisu.sourcephotos = QStringLiteral("disque");
    auto *p = ouvrirJusquaPhoto();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->O_disque->isEnabled());
    EXPECT_EQ(inivisu.sourcephotos, QStringLiteral("cdrom"));
    // The folder must also be left as it was, with nothing created beside donnees.
    EXPECT_EQ(dossiers("C:\\MARIAGE1"), QStringList{"donnees"});
}

// The copy on C: lacks photos of the page: copied unresized, reported once.
TEST_F(PhotoMariage, CopieIncompleteCompleteeEtSignaleeUneFois) {
    const struct {
        int manquantes;
        const char *texte;
    } cas[] = {{3, "3 photos de MARIAGE1 n'ont pas été redimensionnées."},
               {1, "1 photo de MARIAGE1 n'a pas été redimensionnée."}};
    albumDisqueDur(photos(5));
    for (const auto &c : cas) {
        SCOPED_TRACE(c.manquantes);
        // Each round starts with no window loaded and no copy on C:, so the photos completed in
        // the first round cannot hide those missing in the second.
        formes::toutDecharger();
        QDir(env.chemin("C:\\MARIAGE1")).removeRecursively();
        // Puts in the copy just the photos after the missing ones: with 3 missing, photos 4 and 5;
        // with 1 missing, photos 2 to 5. The array counts from 0, hence i - 1.
        for (int i = c.manquantes + 1; i <= 5; ++i) {
            const PhotoMar ph = photos(5)[i - 1];
            poser(modele(150, 100, true),
                  "C:\\MARIAGE1\\miniatur\\" + ph.repertoire + "\\" + ph.fichier + ".bmp");
            poser(modele(300, 200, false),
                  "C:\\MARIAGE1\\photos\\" + ph.repertoire + "\\" + ph.fichier + ".jpg");
        }
        inivisu.sourcephotos = QStringLiteral("disque");
        env.ecrire(prog("mariage.ini"),
                   "Fichier de configuration Mariage\r\n\r\n[Gamma]\r\n180\r\n\r\n[Accueil]\r\n"
                   "photo\r\n\r\n[Source]\r\ndisque\r\n\r\n[Mode diapo]\r\n0\r\n");
        // The expected message is queued before the window opens, because the window shows it
        // while opening. The two cases check the plural and the singular wording.
        script().boite("PHOTO(S) NON REDIMENSIONNEE(S)",
                       QString::fromUtf8(c.texte) +
                           "\rPour redimensionner: \rFaire TRANSFERT/SUPPRIMER puis "
                           "TRANSFERT/TRANSFERER.\rCe message ne sera pas rappelé.",
                       vbOK, {}, vbOKOnly);
        auto *p = ouvrirJusquaPhoto();
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->O_disque->isChecked());
        for (int i = 1; i <= c.manquantes; ++i) {
            const PhotoMar ph = photos(5)[i - 1];
            // Identical bytes on both drives prove a plain copy: a photo resized and saved again
            // would differ.
            EXPECT_EQ(
                env.lire("C:\\MARIAGE1\\photos\\" + ph.repertoire + "\\" + ph.fichier + ".jpg"),
                env.lire("D:\\MARIAGE\\photos\\" + ph.repertoire + "\\" + ph.fichier + ".jpg"));
            EXPECT_EQ(
                env.lire("C:\\MARIAGE1\\miniatur\\" + ph.repertoire + "\\" + ph.fichier + ".bmp"),
                env.lire("D:\\MARIAGE\\miniatur\\" + ph.repertoire + "\\" + ph.fichier + ".bmp"));
        }
        EXPECT_EQ(script().attentesRestantes(), 0);
        // Filling the page again shows no message.
        cliquer(p->B_desel);
        EXPECT_EQ(script().problemes(), QStringList());
        // Empties the script, so the next round starts without answers or problems left by this
        // one.
        script().reinitialiser();
    }
}

// Missing thumbnails on the album disc: empty cells, one report a page, no end.
TEST_F(PhotoMariage, MiniaturesIllisiblesSignaleesUneFois) {
    albumDisqueDur(photos(3));
    // Two different causes, a file that is gone and one that is no image, are counted together in
    // a single message. The readable photo between them must still be shown in its own cell.
    QFile::remove(env.chemin("D:\\MARIAGE\\miniatur\\mariag01\\photo01.bmp"));
    env.ecrire("D:\\MARIAGE\\miniatur\\mariag01\\photo03.bmp", "abimée");
    script().boite("MINIATURES ILLISIBLES", "2 miniatures de cette page n'ont pas pu être lues.",
                   vbOK);
    auto *p = ouvrirJusquaPhoto();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(fin::termine());
    EXPECT_FALSE(p->L_photo[0]->isVisibleTo(p));
    EXPECT_TRUE(p->L_photo[1]->isVisibleTo(p));
}

TEST_F(PhotoMariage, Gamma250EtQuitterEcritLesCopies) {
    const struct {
        const char *symbole;
        const char *texte;
        bool sauvegarde;
    } cas[] = {{",", "Gamma =2,5", true}, {".", "Gamma =2.5", false}};
    albumDisqueDur(photos(2));
    fichiers::creerDossiers("C:\\MARIAGE");
    for (const auto &c : cas) {
        SCOPED_TRACE(c.symbole);
        formes::toutDecharger();
        // The files written by the first round are removed. The copy on C: in particular would
        // otherwise still be there in the second round, where no backup is wanted.
        QFile::remove(env.chemin("C:\\MARIAGE\\mariage.gpa"));
        QFile::remove(prog("mariage.ini"));
        configprog.gamma = 180;
        configprog.sauvegarde = c.sauvegarde ? "oui" : "non";
        metriques::definirSymboleDecimal(QString::fromLatin1(c.symbole));
        auto *p = ouvrirJusquaPhoto();
        ASSERT_NE(p, nullptr);
        // The gamma is kept as a whole number of hundredths: 180 is shown as 1,8 or 1.8 and 250 as
        // 2,5 or 2.5, with the decimal sign of the system.
        EXPECT_EQ(p->E_gamma->text(), "Gamma =1" + QString::fromLatin1(c.symbole) + "8");
        cliquerCase(0);
        p->A_gamma->setValue(250);
        EXPECT_EQ(p->E_gamma->text(), QString::fromUtf8(c.texte));
        EXPECT_EQ(configprog.gamma, 250);
        EXPECT_EQ(p->L_photo[1]->gamma(), 250);
        // Moving the bar redraws the thumbnails, and the frame of the marked one must come back in
        // pure red, not altered by the new gamma.
        EXPECT_EQ(QColor(p->L_photo[0]->picture().image().pixel(0, 0)), QColor(255, 0, 0));
        cliquer(p->B_finapp);
        const QStringList l = lignesIni();
        EXPECT_EQ(l.value(3), QStringLiteral(" 250"));
        EXPECT_EQ(l.value(6), QStringLiteral("photo"));
        const QByteArray ini = env.lire(prog("mariage.ini"));
        // The copies in the album and in the program folder must match the settings file byte for
        // byte. The one on C: depends on the backup setting alone, as its folder exists in both
        // rounds.
        EXPECT_EQ(env.lire("D:\\MARIAGE\\mariage.gpa"), ini);
        EXPECT_EQ(env.lire(prog("MARIAGE.gpa")), ini);
        EXPECT_EQ(QFile::exists(env.chemin("C:\\MARIAGE\\mariage.gpa")), c.sauvegarde);
    }
}

// The album-disc road: QUITTER writes only the program folder's file and ends the program.
TEST_F(PhotoMariage, QuitterRouteCdSansCopiesEtFin) {
    albumCd(photos(2));
    configprog.sauvegarde = "oui";
    auto *p = ouvrirJusquaPhoto();
    ASSERT_NE(p, nullptr);
    cliquer(p->B_finapp);
    EXPECT_TRUE(fin::termine());
    EXPECT_TRUE(QFile::exists(prog("mariage.ini")));
    EXPECT_FALSE(QFile::exists(prog("MARIAGE.gpa")));
}

TEST_F(PhotoMariage, IniImpossibleSignaleeEtFenetreFermee) {
    albumDisqueDur(photos(1));
    auto *p = ouvrirJusquaPhoto();
    ASSERT_NE(p, nullptr);
    QFile::remove(prog("mariage.ini"));
    QDir().mkpath(prog("mariage.ini")); // a folder in its place: the file cannot be written
    script().boite("ENREGISTREMENT DES REGLAGES", "mariage.ini", vbOK);
    cliquer(p->B_finapp);
    // A failed save is reported but must not keep the user in the window.
    EXPECT_FALSE(formes::chargee("PHOTO"));
}

} // namespace
} // namespace album::test
