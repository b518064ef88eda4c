// Retouching an album photo (mode "retouche"): the release that loads a photo, "ENREGISTRER"
// writing the photo, its thumbnail, its size fields and its copies on C:, a photo without a
// row, "ANNULER" after a save, a photo that cannot be replaced, and the hand-back to SAISIE.
#include "monde_scanner.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace album::test {
namespace {

// Both paths end with a backslash, so a file name can be added directly. They are the program's
// own paths; `env` turns them into real folders when a test reads or moves a file.
const QString Photos1 = QStringLiteral("D:\\ALBUMTEST\\photos\\classe01\\");
const QString Miniatures1 = QStringLiteral("D:\\ALBUMTEST\\miniatur\\classe01\\");

// Sets up photos on disk, opens the window through the photo-entry screen and plays the mouse on
// the list of names. `photo` must be called before `ouvrirRetouche`, so that the files exist when
// the binder is clicked.
class Retouche : public MondeScanner {
protected:
    // A photo of the album with its thumbnail, and its row unless `ligne` is false.
    void photo(const QString &nom, const Picture &p, bool avecligne = true) {
        fichiers::ecrireOctets(Photos1 + nom + QStringLiteral(".jpg"),
                               imagerie::encodeJpeg(p, 20, p.gris()));
        // The starting thumbnail is 40 x 30 whatever the photo's shape, so one rewritten with a
        // longer side of 160 is easy to tell from it.
        fichiers::ecrireOctets(Miniatures1 + nom + QStringLiteral(".jpg"),
                               imagerie::encodeJpeg(imagerie::taille(p, 40, 30), 38, p.gris()));
        // Without the row the photo exists on disk only, which is the case that saving has to
        // report.
        if (avecligne)
            ajouterLigne(QStringLiteral("classe01"), nom);
    }
    // The user's road: "RETOUCHES" in the photo-entry window, then the binder clicked.
    void ouvrirRetouche() {
        ouvrir();
        saisie->Show();
        ASSERT_TRUE(gestionnaire([this] { saisie->B_retouche_Click(); }));
        // The button's handler loads the SCANNER window, so `scan` can be fetched only after it
        // has run.
        scan = formes::de<scanner::Scanner>(QStringLiteral("SCANNER"));
        ASSERT_TRUE(scan->L_fichret->isVisibleTo(scan));
        // Gives null when the binder is not in the list, and the assertion below stops before its
        // rectangle is used.
        QListWidgetItem *e =
            scan->L_repertoire->findItems(QStringLiteral("classe01"), Qt::MatchExactly).value(0);
        ASSERT_NE(e, nullptr);
        ASSERT_TRUE(gestionnaire([&] {
            // The click goes to the viewport, which receives a list's mouse events and in whose
            // coordinates `visualItemRect` is given.
            QTest::mouseClick(scan->L_repertoire->viewport(), Qt::LeftButton, {},
                              scan->L_repertoire->visualItemRect(e).center());
        }));
    }
    // A point inside row `i`, with rows 13 pixels high (195 / 15): row 0 gives y = 6, row 1 gives
    // 19 and row 5 gives 71. A change in the list's row height would make the presses land on
    // other names.
    QPoint rang(int i) const { return QPoint(10, (i * 195 + 97) / 15); }
    // Press on one row, release on another (the same by default).
    bool presser(int i, int relache = -1) {
        // A negative `relache` means releasing on the row that was pressed.
        QWidget *vue = scan->L_fichret->viewport();
        const QPoint a = rang(i), b = rang(relache < 0 ? i : relache);
        return gestionnaire([&] {
            QTest::mousePress(vue, Qt::LeftButton, {}, a);
            // The move is built by hand so that it carries the left button as held, which makes it
            // a drag between the two rows and not a simple hover.
            QMouseEvent m(QEvent::MouseMove, b, vue->mapToGlobal(b), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
            QApplication::sendEvent(vue, &m);
            QTest::mouseRelease(vue, Qt::LeftButton, {}, b);
        });
    }
    bool clic(QWidget *b) {
        return gestionnaire([&] { QTest::mouseClick(b, Qt::LeftButton); });
    }
    // Average grey level from 0 to 255, used to compare brightness where JPEG loss rules out
    // comparing pixels. The picture must not be empty, since the sum is divided by its number of
    // pixels.
    static double moyenne(const Picture &p) {
        double s = 0;
        for (int y = 0; y < p.hauteur(); ++y)
            for (int x = 0; x < p.largeur(); ++x)
                s += qGray(p.image().pixel(x, y));
        return s / (double(p.largeur()) * p.hauteur());
    }
    // Reads the size from the file's header without decoding the picture. An unreadable file gives
    // an invalid size, so the comparison fails cleanly.
    QSize tailleJpeg(const QString &chemin) const {
        const QByteArray o = env.lire(chemin);
        const auto e = imagerie::lireEnteteJpeg(o.constData(), o.size());
        return e ? QSize(e->largeur, e->hauteur) : QSize();
    }
};

TEST_F(Retouche, UnRelachementChargeLaPhoto) {
    photo(QStringLiteral("a"), image(60, 40));
    photo(QStringLiteral("b"), image(300, 200));
    ouvrirRetouche();
    ASSERT_EQ(scan->L_fichret->count(), 2);
    EXPECT_FALSE(scan->T_fichier->isVisibleTo(scan));
    ASSERT_TRUE(presser(1));
    EXPECT_EQ(scan->L_photo->picture().largeur(), 300);
    // The reference size is the number of bytes of the photo on disk, not its size in memory.
    EXPECT_EQ(scan->tailleref, env.lire(Photos1 + QStringLiteral("b.jpg")).size());
    EXPECT_TRUE(scan->B_enregret->isEnabled());
    EXPECT_FALSE(scan->B_enrsous->isEnabled());
    EXPECT_TRUE(scan->photoprete);
    EXPECT_TRUE(scan->L_photo->isVisibleTo(scan));
    EXPECT_EQ(scan->T_fichier->text(), QStringLiteral("b"));
    // Released below the last name: nothing loads, "OK" is off and nothing is pressed.
    ASSERT_TRUE(presser(5));
    EXPECT_EQ(scan->L_photo->picture().largeur(), 300);
    EXPECT_TRUE(scan->B_enregret->isEnabled());
    EXPECT_TRUE(liaisons.fichacquis.isEmpty());
}

TEST_F(Retouche, EnregistrerEcritPhotoMiniatureTaillesEtCopies) {
    // The copies on C: need both the drive and the setting, so both are in place before the window
    // opens.
    env.ajouterLecteur('C');
    configprog.sauvegarde = QStringLiteral("oui");
    const struct {
        const char *nom;
        bool gris;
        int l, h;
        const char *pixels;
        // Width x height x 3 bytes in colour, 1600 x 1200 x 3 = 5760000, and x 1 in grey, 1000 x
        // 800 = 800000.
        qint64 memoire;
    } cas[] = {{"couleur", false, 1600, 1200, "1600x1200", 5760000},
               {"gris", true, 1000, 800, "1000x800", 800000}};
    for (const auto &c : cas)
        photo(QString::fromLatin1(c.nom), image(c.l, c.h, c.gris));
    ouvrirRetouche();
    for (int i = 0; i < 2; ++i) {
        const auto &c = cas[i];
        SCOPED_TRACE(c.nom);
        const QString nom = QString::fromLatin1(c.nom);
        const QByteArray avant = env.lire(Photos1 + nom + QStringLiteral(".jpg"));
        // "couleur" is listed first, "gris" second.
        ASSERT_TRUE(presser(i));
        ASSERT_EQ(scan->T_fichier->text(), nom);
        // A correction is needed here so that the bytes written differ from the photo's earlier
        // ones.
        ASSERT_TRUE(gestionnaire([&] { scan->A_intensite->setValue(300); }));
        ASSERT_TRUE(clic(scan->B_enregret));
        const QVariantMap r = ligne(nom);
        EXPECT_EQ(r.value(QStringLiteral("pixels")).toString(), QString::fromLatin1(c.pixels));
        EXPECT_EQ(r.value(QStringLiteral("memoire")).toLongLong(), c.memoire);
        const QByteArray apres = env.lire(Photos1 + nom + QStringLiteral(".jpg"));
        EXPECT_NE(apres, avant);
        // The photo must be the very bytes of `tailcomp.jpg`, the file already encoded for the
        // window, so what is saved is what was shown.
        EXPECT_EQ(apres, env.lire(env.dossierProg() + QStringLiteral("/tailcomp.jpg")));
        // The longer side becomes 160 and the other follows: 1600 x 1200 gives 160 x 120, and 1000
        // x 800 gives 160 x 128.
        EXPECT_EQ(tailleJpeg(Miniatures1 + nom + QStringLiteral(".jpg")),
                  c.l > c.h ? QSize(160, 160 * c.h / c.l) : QSize(160 * c.l / c.h, 160));
        EXPECT_EQ(env.lire(QStringLiteral("C:\\ALBUMTEST\\photos\\classe01\\") + nom +
                           QStringLiteral(".jpg")),
                  apres);
        EXPECT_EQ(env.lire(QStringLiteral("C:\\ALBUMTEST\\miniatur\\classe01\\") + nom +
                           QStringLiteral(".jpg")),
                  env.lire(Miniatures1 + nom + QStringLiteral(".jpg")));
        // Once saved, the photo can be undone but not saved again, until another action enables
        // the button.
        EXPECT_FALSE(scan->B_enregret->isEnabled());
        EXPECT_TRUE(scan->B_annulenregret->isEnabled());
        EXPECT_TRUE(liaisons.acquisencours);
    }
    EXPECT_TRUE(dialogues::script().boites().empty());
}

TEST_F(Retouche, UnePhotoSansLigneEstReecriteEtSignalee) {
    photo(QStringLiteral("seule"), image(80, 60), false);
    ouvrirRetouche();
    ASSERT_TRUE(presser(0));
    // Counted before the save, so that the last check sees exactly one more box, whatever opening
    // the window showed.
    const size_t boites = dialogues::script().boites().size();
    const QByteArray avant = env.lire(Photos1 + QStringLiteral("seule.jpg"));
    ASSERT_TRUE(gestionnaire([&] { scan->A_contraste->setValue(400); }));
    dialogues::script().boite(QStringLiteral("PHOTO NON ENREGISTREE DANS LA BASE DE DONNEES"),
                              QStringLiteral("Enregistrer cette photo dans l'écran de Saisie"),
                              vbOK, {}, vbExclamation);
    ASSERT_TRUE(clic(scan->B_enregret));
    // The file is rewritten even though the photo has no row, and no row is created for it. The
    // box only tells the user to enter the photo.
    EXPECT_NE(env.lire(Photos1 + QStringLiteral("seule.jpg")), avant);
    EXPECT_EQ(lignes(), 0);
    EXPECT_EQ(dialogues::script().boites().size(), boites + 1);
}

TEST_F(Retouche, AnnulerApresEnregistrerRemetLaPhotoSansCorrections) {
    photo(QStringLiteral("p"), image(200, 150));
    ouvrirRetouche();
    ASSERT_TRUE(presser(0));
    // Kept before any correction, as the brightness that undoing must bring back.
    const Picture base = scan->L_sauvtot->picture();
    ASSERT_TRUE(gestionnaire([&] { scan->A_intensite->setValue(500); }));
    ASSERT_TRUE(clic(scan->B_enregret));
    const QByteArray corrigee = env.lire(Photos1 + QStringLiteral("p.jpg"));
    ASSERT_TRUE(clic(scan->B_annulenregret));
    const QByteArray annulee = env.lire(Photos1 + QStringLiteral("p.jpg"));
    EXPECT_NE(annulee, corrigee);
    // The base at the current factor: its brightness, not the corrected one's.
    EXPECT_NEAR(moyenne(imagerie::decodeJpeg(annulee)), moyenne(base), 2.0);
    EXPECT_GT(moyenne(imagerie::decodeJpeg(corrigee)), moyenne(base) + 20);
    EXPECT_FALSE(pointeurEstSablier());
    // Undoing also puts the slider back to 0 and swaps the two buttons again, so the window agrees
    // with the file it has just rewritten.
    EXPECT_EQ(scan->A_intensite->value(), 0);
    EXPECT_TRUE(scan->B_enregret->isEnabled());
    EXPECT_FALSE(scan->B_annulenregret->isEnabled());
    EXPECT_EQ(ligne(QStringLiteral("p")).value(QStringLiteral("pixels")).toString(),
              QStringLiteral("200x150"));
}

TEST_F(Retouche, UnePhotoQuOnNePeutRemplacerNeChangeRien) {
    photo(QStringLiteral("p"), image(200, 150));
    ouvrirRetouche();
    ASSERT_TRUE(presser(0));
    // The binder's photo folder moved onto a read-only drive, a link left in its place.
    const QString cd = env.ajouterLecteur('E', QStringLiteral("cdrom"));
    const QString dossier = env.chemin(QStringLiteral("D:\\ALBUMTEST\\photos\\classe01"));
    // The photo's path stays the same but now leads to the read-only drive, so reading still works
    // and replacing the file does not. The thumbnail's folder is untouched and can still be
    // written.
    ASSERT_TRUE(QDir().rename(dossier, cd + QStringLiteral("/classe01")));
    ASSERT_TRUE(QFile::link(cd + QStringLiteral("/classe01"), dossier));
    const QByteArray photoAvant = env.lire(Photos1 + QStringLiteral("p.jpg"));
    const QByteArray miniAvant = env.lire(Miniatures1 + QStringLiteral("p.jpg"));
    const QVariantMap ligneAvant = ligne(QStringLiteral("p"));
    ASSERT_TRUE(gestionnaire([&] { scan->A_intensite->setValue(500); }));
    dialogues::script().boite(QStringLiteral("ERREUR ENREGISTREMENT"),
                              QStringLiteral("classe01\\p.jpg"), vbOK, {}, vbExclamation);
    ASSERT_TRUE(clic(scan->B_enregret));
    // The photo has to be written first and its failure must stop everything after it. The
    // thumbnail could have been replaced, so finding it and the row unchanged shows that the save
    // went no further.
    EXPECT_EQ(env.lire(Photos1 + QStringLiteral("p.jpg")), photoAvant);
    EXPECT_EQ(env.lire(Miniatures1 + QStringLiteral("p.jpg")), miniAvant);
    EXPECT_EQ(ligne(QStringLiteral("p")), ligneAvant);
    // The photo and its correction stay in the window, and the button stays on, so the user can
    // try again.
    EXPECT_TRUE(scan->B_enregret->isEnabled());
    EXPECT_TRUE(scan->L_photo->isVisibleTo(scan));
    EXPECT_FALSE(pointeurEstSablier());
}

TEST_F(Retouche, UnAppuiPuisQuitterRendLaPhotoASaisie) {
    photo(QStringLiteral("a"), image(60, 40));
    photo(QStringLiteral("b"), image(60, 40));
    ouvrirRetouche();
    // Pressing the name is enough to choose the photo handed back; nothing is saved in this test.
    ASSERT_TRUE(presser(1));
    ASSERT_TRUE(clic(scan->B_finscan));
    EXPECT_FALSE(formes::chargee(QStringLiteral("SCANNER")));
    // Both the binder and the photo must be selected again in SAISIE, and the photo is "b", the
    // one pressed, not the first in the list.
    EXPECT_EQ(entry::Saisie::texte(saisie->L_repertoire), QStringLiteral("classe01"));
    EXPECT_EQ(entry::Saisie::texte(saisie->L_fichier), QStringLiteral("b"));
    // Taken back once: the mode is over.
    EXPECT_TRUE(liaisons.modeacquis.isEmpty());
}

// A press that ends below the last name leaves the photo loaded as the one written back.
TEST_F(Retouche, LaPhotoEcriteEstCelleChargee) {
    photo(QStringLiteral("a"), image(60, 40));
    photo(QStringLiteral("b"), image(90, 60));
    ouvrirRetouche();
    ASSERT_TRUE(presser(0));
    const QByteArray b = env.lire(Photos1 + QStringLiteral("b.jpg"));
    // Pressed on "b" and released at y = 84, below the two names, so "b" may be highlighted while
    // "a" is still the photo loaded.
    ASSERT_TRUE(presser(1, 6));
    ASSERT_TRUE(clic(scan->B_enregret));
    // "b" must keep its bytes, and the row of "a" gets 60x40. Saving by the highlighted name would
    // have put the pixels of "a" into the file of "b".
    EXPECT_EQ(env.lire(Photos1 + QStringLiteral("b.jpg")), b);
    EXPECT_EQ(ligne(QStringLiteral("a")).value(QStringLiteral("pixels")).toString(),
              QStringLiteral("60x40"));
}

} // namespace
} // namespace album::test
