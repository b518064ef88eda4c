// The wedding photo manager: loading (factor 2, the four functions), the layout by screen
// class and by function, recording an opened picture (photo, BMP thumbnail, row, copies on
// C:, information box), the name checks, a scan recorded end to end, and the closing
// (program INI, compaction, copy on C:).
#include "mariage_essai.h"

#include "editions/wedding/scanner_mariage.h"
#include "platform/base/metriques.h"
#include "platform/base/vb.h"
#include "platform/dialogues/terminer.h"
#include "platform/imagerie/imagerie.h"
#include "platform/numeriseur/numeriseur.h"
#include "platform/numeriseur/numeriseur_boites.h"
#include "shared/ecran.h"
#include "shared/etatscan.h"
#include "shared/liaisons.h"
#include "start/mariage_fichiers.h"
#include "support/images_essai.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace album::test {
namespace {

// Folder of the simulated C: drive where the tests write their source pictures. SetUp creates it,
// and ouvrirFichier names it as the folder that OUVRIR lists.
const QString Images = QStringLiteral("C:\\Images");

// Fixture that drives the manager through its own widgets. A recording test calls charger, then
// ouvrirFichier, classeur and ok, in that order, because each step enables or shows what the next
// one clicks. Boxes block the code that raises them, so their answers are queued in
// dialogues::script() before the click concerned.
class ScannerMariage : public MondeMariage {
protected:
    // The order matters: the album is created first, then its window is dropped and the dialogue
    // script emptied, so that boxes answered during the creation are not counted in a test. The
    // settings come after that and before the manager is loaded, since charger is what makes the
    // window read them.
    void SetUp() override {
        MondeMariage::SetUp();
        ecranClasse(1280, 1024);
        ouvrir();
        creer(QStringLiteral("NOCES"), 'D');
        fenetre.reset();
        dialogues::script().reinitialiser();
        configprog.gamma = 180;
        // Deliberately different from 2, so that the loading test can see the manager bring the
        // factor down to 2.
        configprog.compression = 38;
        // No copy on C: unless a test asks for it by setting "oui" before the action concerned.
        configprog.sauvegarde = QStringLiteral("non");
        // Fixed at 15 so that twips and pixels convert exactly; the click helpers divide by the
        // same 15.
        metriques::definirTwipsParPixel(15, 15);
        mariage::enregistrerScanner();
        fichiers::creerDossiers(Images);
    }
    // The scanner module keeps its state and folder between tests, so both are cleared before the
    // base fixture takes down the world the folder belongs to.
    void TearDown() override {
        numeriseur::reinitialiser();
        numeriseur::fixerDossier({});
        MondeMariage::TearDown();
    }
    // Sets the screen the layout is computed for, in pixels and in twips together, since both are
    // kept in the shared structure and must agree: 1280 by 1024 gives 19200 by 15360. It has to
    // run before charger to have an effect on the window being loaded.
    static void ecranClasse(int largeur, int hauteur) {
        ecran.largecran = largeur;
        ecran.hautecran = hauteur;
        ecran.largtwips = largeur * 15;
        ecran.hauttwips = hauteur * 15;
        ecran.corrhaut = 0;
    }
    // Path of the album's database on D:. It follows albumcourant, so it is valid only while the
    // test album is the current one.
    QString base() const { return QStringLiteral("D:\\NOCES\\donnees\\") + albumcourant.nombd; }
    // Loads the window by its form name and refreshes gest. Tests that close the manager and open
    // it again must come back through here, because the former pointer dies with the former
    // window. The result is that of gestionnaire, which the callers assert.
    bool charger() {
        return gestionnaire([this] {
            gest = formes::de<mariage::ScannerMariage>(QStringLiteral("SCANNER"));
            gest->Show();
        });
    }
    // Clicks the entry whose text is exactly f. The click goes to the viewport, the widget that
    // receives mouse events in a Qt item view, at the centre of the row as drawn. A missing entry
    // gives a null item: the expectation fails and the short-circuit returns false without using
    // the pointer.
    bool choisirFonction(const QString &f) {
        QListWidgetItem *e = gest->L_fonction->findItems(f, Qt::MatchExactly).value(0);
        EXPECT_NE(e, nullptr);
        return e && gestionnaire([&] {
                   QTest::mouseClick(gest->L_fonction->viewport(), Qt::LeftButton, {},
                                     gest->L_fonction->visualItemRect(e).center());
               });
    }
    // Same method for the binder list. It must come after a function has been chosen, because the
    // frame holding this list is hidden until then.
    bool classeur(const QString &c) {
        QListWidgetItem *e = gest->L_repertoire->findItems(c, Qt::MatchExactly).value(0);
        EXPECT_NE(e, nullptr) << c.toStdString();
        return e && gestionnaire([&] {
                   QTest::mouseClick(gest->L_repertoire->viewport(), Qt::LeftButton, {},
                                     gest->L_repertoire->visualItemRect(e).center());
               });
    }
    // "OUVRIR" of a file of C:\Images, chosen in the frame, then "ENREG SOUS".
    void ouvrirFichier(const QString &nom) {
        // Set before OUVRIR is chosen, because the names of the folder are looked up in nomsouvrir
        // right after that choice.
        etatscan.repouvrir = Images;
        ASSERT_TRUE(choisirFonction(QStringLiteral("OUVRIR")));
        ASSERT_TRUE(gest->F_ouvrir->isVisibleTo(gest));
        const int i = gest->nomsouvrir.indexOf(nom);
        ASSERT_GE(i, 0);
        QWidget *vue = gest->L_fichouvrir->viewport();
        // Centre of entry i in a list laid out in columns of 16 rows, each cell 1215 twips wide
        // and 195 high. Entry 17 is row 1 of column 1: x is (1215 + 600) / 15 = 121 and y is (195
        // + 97) / 15 = 19, in pixels. A change of row height or of rows per column in the window
        // must be carried over here.
        const QPoint p((i / 16 * 1215 + 600) / 15, (i % 16 * 195 + 97) / 15);
        ASSERT_TRUE(gestionnaire([&] {
            // QTest::mouseClick sends a press and a release but no move, so the move is sent by
            // hand first, as a real pointer would reach the row before pressing.
            QMouseEvent m(QEvent::MouseMove, p, vue->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
            QApplication::sendEvent(vue, &m);
            QTest::mouseClick(vue, Qt::LeftButton, {}, p);
        }));
        // ENREG SOUS being enabled shows that the picture was really loaded; clicking it then
        // opens the naming part that classeur and ok work on.
        ASSERT_TRUE(gest->B_enrsous->isEnabled());
        ASSERT_TRUE(gestionnaire([&] { QTest::mouseClick(gest->B_enrsous, Qt::LeftButton); }));
    }
    // Types the name and presses OK. True means that the handler ran as gestionnaire expects, not
    // that the photo was recorded: refusals also return true, so the tests look at the files, the
    // row or the button to tell the two apart.
    bool ok(const QString &nom) {
        gest->T_fichier->setText(nom);
        return gestionnaire([&] { QTest::mouseClick(gest->B_okenreg, Qt::LeftButton); });
    }
    // Writes a picture whose channels vary from pixel to pixel and wrap at 256, so that it has
    // detail to compress: the pixel at (100, 100) is (44, 244, 120). With gris the image is turned
    // to 8-bit grey before encoding, which yields a single-channel JPEG and lets the tests check
    // the black and white path.
    static void ecrireJpeg(const QString &chemin, int l, int h, bool gris = false) {
        QImage im(l, h, QImage::Format_RGB888);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < l; ++x)
                im.setPixelColor(x, y, QColor((x * 3) & 255, (y * 5) & 255, ((x + y) * 7) & 255));
        Picture p(gris ? im.convertToFormat(QImage::Format_Grayscale8) : im);
        fichiers::ecrireOctets(chemin, imagerie::encodeJpeg(p, 20, gris));
    }
    // Reads the first row recorded for a photo as a map keyed by lower-case field names, so that
    // the tests don't depend on the case used in the table. No row gives an empty map, which is
    // how the tests check an absence. The database is opened for the call and closed again, so the
    // values are those stored at that moment.
    QVariantMap ligne(const QString &fichier) const {
        dao::Database db(base());
        dao::Recordset rs =
            db.OpenRecordset(QStringLiteral("SELECT * FROM photos WHERE fichier = ?"), {fichier});
        QVariantMap r;
        if (rs.RecordCount() > 0) {
            rs.MoveFirst();
            for (const dao::Field &f : rs.champs())
                r.insert(f.Name.toLower(), rs.Fields(f.Name));
        }
        db.Close();
        return r;
    }
    // A missing or unreadable file gives a null image of size 0 by 0, so the comparison fails
    // instead of the test crashing.
    QSize tailleBmp(const QString &chemin) const {
        const QImage im = QImage::fromData(env.lire(chemin), "BMP");
        return im.size();
    }
    // Reads the depth straight from the file, because QImage converts a 24-bit BMP to a 32-bit
    // format on loading and would hide it. The BMP header holds bits per pixel at offset 28 on two
    // bytes, low byte first, so one byte is enough for 8 and 24. A file too short for the header
    // gives 0.
    int bitsBmp(const QString &chemin) const {
        const QByteArray b = env.lire(chemin);
        return b.size() > 29 ? uchar(b[28]) : 0;
    }

    // The window under test, set by charger and not owned here. It must not be used once the
    // window has been closed and its deferred deletion run.
    mariage::ScannerMariage *gest = nullptr;
};

// The factor set to 38 in SetUp must be 2 after the load, both in the configuration and on the
// slider. No function is chosen at this point, so the recording frame stays hidden even though the
// two binders are already listed.
TEST_F(ScannerMariage, LeChargementMetLaCompressionA2EtOffreLesQuatreFonctions) {
    ASSERT_TRUE(charger());
    EXPECT_EQ(configprog.compression, 2);
    EXPECT_EQ(gest->A_compression->value(), 2);
    ASSERT_EQ(gest->L_fonction->count(), 4);
    EXPECT_EQ(gest->L_fonction->item(0)->text(), QStringLiteral("SCANNER"));
    EXPECT_EQ(gest->L_fonction->item(3)->text(), QStringLiteral("SUPPRIMER"));
    EXPECT_TRUE(gest->fonction().isEmpty());
    EXPECT_FALSE(gest->F_enreg->isVisibleTo(gest));
    EXPECT_EQ(gest->L_repertoire->count(), 2);
}

TEST_F(ScannerMariage, QuitterEcritLIniCompacteEtCopieSurCAvecLaSauvegarde) {
    // The pass without backup must come first: the second one leaves a database on C:, which would
    // make the check for its absence fail.
    for (bool sauvegarde : {false, true}) {
        SCOPED_TRACE(sauvegarde);
        configprog.sauvegarde = sauvegarde ? QStringLiteral("oui") : QStringLiteral("non");
        ASSERT_TRUE(charger());
        ASSERT_TRUE(gestionnaire([&] { gest->A_compression->setValue(40); }));
        // A leftover working file from an earlier compaction must neither stop the closing nor
        // survive it.
        fichiers::ecrireOctets(QStringLiteral("D:\\NOCES\\donnees\\tempbd.mdb"), "vieux");
        ASSERT_TRUE(gestionnaire([&] { QTest::mouseClick(gest->B_finscan, Qt::LeftButton); }));
        EXPECT_FALSE(formes::chargee(QStringLiteral("SCANNER")));
        const QStringList ini = QString::fromLatin1(env.lire(prog(QStringLiteral("torviqua.ini"))))
                                    .split(QStringLiteral("\r\n"));
        // Indexes count from 0, so these are the thirteenth and tenth lines of the INI. The 40 is
        // the slider's value at closing and not the 2 set at the load; the 180 is the gamma from
        // SetUp, written back unchanged.
        EXPECT_EQ(ini.value(12), QStringLiteral("40"));
        EXPECT_EQ(ini.value(9), QStringLiteral("180"));
        EXPECT_FALSE(existe(QStringLiteral("D:\\NOCES\\donnees\\tempbd.mdb")));
        EXPECT_EQ(existe(QStringLiteral("C:\\NOCES\\donnees\\") + albumcourant.nombd), sauvegarde);
        // deleteLater is only carried out by an event loop, and the test body runs none. Sending
        // the deferred deletions by hand destroys the closed window before the next pass loads a
        // new one.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// One photo is recorded first, so that the database has a row that a bad replacement would lose.
// The compaction is then broken at its last step, just before the renaming, when both the original
// and the working copy exist.
TEST_F(ScannerMariage, UnCompactageQuiEchoueLaisseLaBaseEntiere) {
    ecrireJpeg(Images + QStringLiteral("\\a.jpg"), 200, 150);
    ASSERT_TRUE(charger());
    ouvrirFichier(QStringLiteral("a.jpg"));
    ASSERT_TRUE(classeur(QStringLiteral("mariag01")));
    dialogues::script().boite(QStringLiteral("INFO IMAGE"), {}, vbOK);
    ASSERT_TRUE(ok(QStringLiteral("photo1")));
    dao::essai::avantRenommage([] { throw Erreur(TypeErreur::AccesChemin, QStringLiteral("x")); });
    dialogues::script().boite(QStringLiteral("COMPACTAGE"), {}, vbOK);
    ASSERT_TRUE(gestionnaire([&] { QTest::mouseClick(gest->B_finscan, Qt::LeftButton); }));
    // The hook is global to the database layer, so it is removed at once; otherwise later
    // compactions, in this test or another, would fail too.
    dao::essai::avantRenommage({});
    // The original still holds its row and the working copy is gone, so a failed compaction costs
    // nothing but the compaction.
    EXPECT_EQ(lignesPhotos(env.chemin(base())), 1);
    EXPECT_FALSE(existe(QStringLiteral("D:\\NOCES\\donnees\\tempbd.mdb")));
}

// Closed with its unit unplugged, the manager cannot compact the album nor copy it to C:: the
// user is told, naming the unit, and the window still closes to the menu.
TEST_F(ScannerMariage, QuitterSansLUniteDitQueLAlbumNAEteNiCompacteNiCopie) {
    for (bool sauvegarde : {false, true}) {
        SCOPED_TRACE(sauvegarde);
        configprog.sauvegarde = sauvegarde ? QStringLiteral("oui") : QStringLiteral("non");
        ASSERT_TRUE(charger());
        // Unplugged only after the load, which needs the album on D:. The failure is thus met by
        // the closing alone.
        env.demonter('D');
        // The end of the sentence depends on the setting: the copy on C: is mentioned only when a
        // backup was asked for, since without one nothing else was left undone.
        dialogues::script().boite(
            QStringLiteral("ERREUR DISQUE"),
            QStringLiteral("Disque non prêt: D:\rL'album NOCES n'a pas été compacté") +
                (sauvegarde ? QStringLiteral(" ni copié sur C:.") : QStringLiteral(".")),
            vbOK, {}, vbExclamation);
        ASSERT_TRUE(gestionnaire([&] { QTest::mouseClick(gest->B_finscan, Qt::LeftButton); }));
        EXPECT_FALSE(fin::termine());
        EXPECT_FALSE(formes::chargee(QStringLiteral("SCANNER")));
        EXPECT_FALSE(existe(QStringLiteral("C:\\NOCES\\donnees\\") + albumcourant.nombd));
        // Plugged in again before the next pass, whose charger reads the album from D: once more.
        env.monter('D');
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ScannerMariage, LaDispositionSuitLEcranEtLaFonction) {
    // The 1280 by 1024 screen comes last because the OUVRIR checks after the loop keep using it.
    const struct { int l, h; } ecrans[] = {{1024, 768}, {800, 600}, {1280, 1024}};
    for (const auto &e : ecrans) {
        SCOPED_TRACE(e.l);
        ecranClasse(e.l, e.h);
        ASSERT_TRUE(charger());
        const QRect g = gest->twips(gest->E_gamma), a = gest->twips(gest->A_gamma),
                    q = gest->twips(gest->B_finscan);
        // On a 1024 screen the closing button sits under the gamma slider with a gap of 15 twips,
        // one pixel.
        if (e.l == 1024) {
            EXPECT_EQ(q.y(), a.y() + a.height() + 15);
        } else {
            // On the other screens the button stands beside the gamma label instead: 1050 twips,
            // or 70 pixels, high, level with it and reaching the right edge of the screen, which
            // is 12000 twips for 800 pixels and 19200 for 1280.
            EXPECT_EQ(q.height(), 1050);
            EXPECT_EQ(q.x(), g.x() + g.width());
            EXPECT_EQ(q.x() + q.width(), e.l * 15);
            EXPECT_EQ(q.y(), g.y());
            EXPECT_EQ(gest->twips(gest->B_doc).width(), g.width());
        }
        ASSERT_TRUE(choisirFonction(QStringLiteral("RETOUCHER")));
        const QRect r = gest->twips(gest->L_repertoire), l = gest->twips(gest->L_fichret);
        // RETOUCHER keeps the photo's name, so the name box is hidden, the two lists touch and the
        // frame is exactly as high as both together.
        EXPECT_EQ(l.y(), r.y() + r.height());
        EXPECT_FALSE(gest->T_fichier->isVisibleTo(gest));
        EXPECT_EQ(gest->twips(gest->F_enreg).height(), r.height() + l.height());
        gest->Unload();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // "OUVRIR": the name box between the two lists, the frame as high as all three.
    ASSERT_TRUE(charger());
    ASSERT_TRUE(choisirFonction(QStringLiteral("OUVRIR")));
    // No picture yet: the tools, the red-eye one included, wait for it.
    EXPECT_FALSE(gest->B_redeye->isEnabled());
    const QRect r = gest->twips(gest->L_repertoire), t = gest->twips(gest->T_fichier),
                l = gest->twips(gest->L_fichret);
    EXPECT_EQ(l.y(), r.y() + r.height() + t.height());
    EXPECT_EQ(gest->twips(gest->F_enreg).height(), r.height() + t.height() + l.height());
}

TEST_F(ScannerMariage, UnFichierOuvertEstEnregistreAvecSaMiniatureEtSaLigne) {
    configprog.sauvegarde = QStringLiteral("oui");
    ecrireJpeg(Images + QStringLiteral("\\mariee.jpg"), 1024, 768);
    ASSERT_TRUE(charger());
    ouvrirFichier(QStringLiteral("mariee.jpg"));
    ASSERT_TRUE(classeur(QStringLiteral("mariag01")));
    // An album of version 3 (the marker read at the load held the creation's version).
    albumcourant.valversion = 3.0f;
    // Kept to show that recording a new photo leaves the marker byte for byte as it was, unlike a
    // deletion or a retouch, which date it.
    const QByteArray marqueurAvant = marqueur();
    dialogues::script().boite(QStringLiteral("INFO IMAGE"), QStringLiteral("Largeur: 1024 pixels"),
                              vbOK, {}, vbOKOnly);
    ASSERT_TRUE(ok(QStringLiteral("photo1")));
    const QString photo = QStringLiteral("D:\\NOCES\\photos\\mariag01\\photo1.jpg");
    const QString mini = QStringLiteral("D:\\NOCES\\miniatur\\mariag01\\photo1.bmp");
    // The photo stored in the album is the very file compressed into the program folder, copied
    // and not encoded a second time.
    EXPECT_EQ(env.lire(photo), env.lire(prog(QStringLiteral("tailcomp.jpg"))));
    // The longer side becomes 150 and the other follows, its fraction dropped: 768 * 150 / 1024 =
    // 112.5 gives 112.
    EXPECT_EQ(tailleBmp(mini), QSize(150, 112));
    EXPECT_EQ(bitsBmp(mini), 24);
    const QVariantMap r = ligne(QStringLiteral("photo1"));
    EXPECT_EQ(r.value(QStringLiteral("pixels")).toString(), QStringLiteral("1024x768"));
    // Memory of the uncompressed picture at three bytes per pixel: 1024 * 768 * 3 = 2359296. The
    // information box shows the same number with its thousands separated by spaces.
    EXPECT_EQ(r.value(QStringLiteral("taillemem")).toLongLong(), 2359296);
    EXPECT_TRUE(r.value(QStringLiteral("color")).toBool());
    // Taken from the version set on the current album above, not from the marker on the disc.
    EXPECT_EQ(r.value(QStringLiteral("cdromid")).toDouble(), 3.0);
    EXPECT_FALSE(r.value(QStringLiteral("texte")).toBool());
    EXPECT_FALSE(r.value(QStringLiteral("audio")).toBool());
    const QString info = boite(QStringLiteral("INFO IMAGE"));
    EXPECT_TRUE(info.contains(QStringLiteral("Hauteur: 768 pixels")));
    EXPECT_TRUE(info.contains(QStringLiteral("\rCouleur\r\r")));
    EXPECT_TRUE(info.contains(QStringLiteral("Mémoire :2 359 296 octets")));
    EXPECT_EQ(marqueur(), marqueurAvant);
    EXPECT_TRUE(existe(QStringLiteral("C:\\NOCES\\photos\\mariag01\\photo1.jpg")));
    EXPECT_TRUE(existe(QStringLiteral("C:\\NOCES\\miniatur\\mariag01\\photo1.bmp")));
    // Once recorded, the window goes back to having no function chosen, while the photo list
    // already counts the new photo.
    EXPECT_FALSE(gest->F_enreg->isVisibleTo(gest));
    EXPECT_TRUE(gest->fonction().isEmpty());
    EXPECT_EQ(gest->L_fichret->count(), 1);
    // Nothing left to record or correct until a function is chosen again.
    EXPECT_FALSE(gest->B_okenreg->isEnabled());
    EXPECT_FALSE(gest->B_redeye->isEnabled());
    EXPECT_FALSE(gest->A_contraste->isEnabled());
}

// The cases cover each branch of the rule: portrait, square, a picture already at 150 that keeps
// its size, and an extreme strip. For 2000 by 1 the height would be 0.075, so it is held at 1 to
// remain a valid image. The grey picture must keep a grey thumbnail of 8 bits instead of 24.
TEST_F(ScannerMariage, LesMiniaturesSuiventLaRegleDes150) {
    const struct {
        int l, h;
        bool gris;
        QSize attendu;
        int bits;
    } cas[] = {{768, 1024, false, {112, 150}, 24},
               {500, 500, false, {150, 150}, 24},
               {150, 100, false, {150, 100}, 24},
               {2000, 1, false, {150, 1}, 24},
               {300, 200, true, {150, 100}, 8}};
    ASSERT_TRUE(charger());
    int n = 0;
    for (const auto &c : cas) {
        SCOPED_TRACE(n);
        const QString nom = QStringLiteral("p%1").arg(n++);
        // Written while the window is already open: the folder is read when OUVRIR is chosen, so
        // each picture is found without a reload.
        ecrireJpeg(Images + QLatin1Char('\\') + nom + QStringLiteral(".jpg"), c.l, c.h, c.gris);
        ouvrirFichier(nom + QStringLiteral(".jpg"));
        ASSERT_TRUE(classeur(QStringLiteral("mariag02")));
        dialogues::script().boite(QStringLiteral("INFO IMAGE"), {}, vbOK);
        ASSERT_TRUE(ok(nom));
        const QString mini =
            QStringLiteral("D:\\NOCES\\miniatur\\mariag02\\") + nom + QStringLiteral(".bmp");
        EXPECT_EQ(tailleBmp(mini), c.attendu);
        EXPECT_EQ(bitsBmp(mini), c.bits);
        const QVariantMap r = ligne(nom);
        EXPECT_EQ(r.value(QStringLiteral("color")).toBool(), !c.gris);
        if (c.gris) {
            // A grey picture counts one byte per pixel: 300 * 200 = 60000, not 180000.
            EXPECT_EQ(r.value(QStringLiteral("taillemem")).toLongLong(), qint64(c.l) * c.h);
        }
    }
}

TEST_F(ScannerMariage, LesNomsRefusesNEcriventRien) {
    ecrireJpeg(Images + QStringLiteral("\\a.jpg"), 200, 150);
    ASSERT_TRUE(charger());
    ouvrirFichier(QStringLiteral("a.jpg"));
    // No binder chosen yet.
    dialogues::script().boite(QStringLiteral("CLASSEUR ABSENT"), {}, vbOK);
    // The missing binder is reported even though the name itself is valid, and the naming stays
    // open, which lets the cases below use the same picture.
    ASSERT_TRUE(ok(QStringLiteral("photo1")));
    ASSERT_TRUE(classeur(QStringLiteral("mariag02")));
    // An empty name, one of nine characters and names holding a path separator or a colon each
    // have their own outcome. The last three would otherwise point outside the chosen binder, to a
    // parent folder, a subfolder or a drive.
    const struct {
        const char *nom, *titre;
        bool bip;
    } cas[] = {{"", "NOM DE FICHIER", true},
               {"abcdefghi", "NOM DE PHOTO", true},
               {"..\\x", "NOM DE PHOTO INCORRECT", true},
               {"a/b", "NOM DE PHOTO INCORRECT", true},
               {"a:b", "NOM DE PHOTO INCORRECT", true}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        const int bips = dialogues::script().bips();
        dialogues::script().boite(QString::fromLatin1(c.titre), {}, vbOK);
        ASSERT_TRUE(ok(QString::fromLatin1(c.nom)));
        EXPECT_EQ(dialogues::script().bips(), bips + (c.bip ? 1 : 0));
        // OK stays enabled after a refusal, so the user can correct the name without opening the
        // picture again.
        EXPECT_TRUE(gest->B_okenreg->isEnabled());
    }
    // Checked after all the refusals: a file or a row left by one of them would show here.
    EXPECT_TRUE(fichiersDe(QStringLiteral("D:\\NOCES\\photos\\mariag02")).isEmpty());
    EXPECT_EQ(lignesPhotos(env.chemin(base())), 0);
}

TEST_F(ScannerMariage, UnNomDejaPrisGardeLeNommage) {
    ecrireJpeg(Images + QStringLiteral("\\a.jpg"), 200, 150);
    ecrireJpeg(Images + QStringLiteral("\\b.jpg"), 300, 200);
    ASSERT_TRUE(charger());
    ouvrirFichier(QStringLiteral("a.jpg"));
    ASSERT_TRUE(classeur(QStringLiteral("mariag02")));
    dialogues::script().boite(QStringLiteral("INFO IMAGE"), {}, vbOK);
    ASSERT_TRUE(ok(QStringLiteral("photo1")));
    ouvrirFichier(QStringLiteral("b.jpg"));
    ASSERT_TRUE(classeur(QStringLiteral("mariag01")));
    // Names are unique across the whole album and without regard to case: Photo1, meant for
    // mariag01, clashes with photo1 of mariag02. The message quotes the name as typed, then the
    // existing photo with its binder.
    dialogues::script().boite(QStringLiteral("NOM DE FICHIER INCORRECT"),
                              QStringLiteral("Le nom Photo1 est déjà utilisé:\rmariag02\\photo1"),
                              vbOK, {}, vbExclamation);
    ASSERT_TRUE(ok(QStringLiteral("Photo1")));
    EXPECT_TRUE(gest->F_enreg->isVisibleTo(gest));
    EXPECT_TRUE(gest->B_okenreg->isEnabled());
    // The width tells the pictures apart: 300 is b.jpg, so the refusal kept the picture waiting to
    // be recorded. The second attempt then succeeds with a new name alone.
    EXPECT_EQ(gest->L_photo->picture().largeur(), 300);
    dialogues::script().boite(QStringLiteral("INFO IMAGE"), {}, vbOK);
    ASSERT_TRUE(ok(QStringLiteral("photo2")));
    EXPECT_EQ(ligne(QStringLiteral("photo2")).value(QStringLiteral("pixels")).toString(),
              QStringLiteral("300x200"));
    EXPECT_TRUE(existe(QStringLiteral("D:\\NOCES\\photos\\mariag01\\photo2.jpg")));
}

// A file on the disc without a row does not count as a name already used, so the database check
// passes and the user is asked before it is overwritten. No keeps its bytes and leaves the naming
// open; Yes replaces it and makes one row.
TEST_F(ScannerMariage, UnFichierSansLigneNEstRemplaceQueSurDemande) {
    ecrireJpeg(Images + QStringLiteral("\\a.jpg"), 200, 150);
    const QString orphelin = QStringLiteral("D:\\NOCES\\photos\\mariag01\\photo1.jpg");
    fichiers::ecrireOctets(orphelin, "a moi");
    ASSERT_TRUE(charger());
    ouvrirFichier(QStringLiteral("a.jpg"));
    ASSERT_TRUE(classeur(QStringLiteral("mariag01")));
    dialogues::script().boite(QStringLiteral("FICHIER EXISTANT"), {}, vbNo);
    ASSERT_TRUE(ok(QStringLiteral("photo1")));
    EXPECT_EQ(env.lire(orphelin), QByteArray("a moi"));
    EXPECT_TRUE(gest->B_okenreg->isEnabled());
    dialogues::script().boite(QStringLiteral("FICHIER EXISTANT"), {}, vbYes);
    dialogues::script().boite(QStringLiteral("INFO IMAGE"), {}, vbOK);
    ASSERT_TRUE(ok(QStringLiteral("photo1")));
    EXPECT_NE(env.lire(orphelin), QByteArray("a moi"));
    EXPECT_EQ(lignesPhotos(env.chemin(base())), 1);
}

TEST_F(ScannerMariage, UnScanEstEnregistreDeBoutEnBout) {
    // Static because the environment variable goes on naming this folder for the rest of the
    // process, after the test has returned.
    static QTemporaryDir sane;
    qputenv("SANE_CONFIG_DIR", sane.path().toUtf8());
    auto ecrire = [&](const char *nom, const QByteArray &t) {
        QFile f(sane.filePath(QString::fromLatin1(nom)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(t);
    };
    // Limits SANE to its built-in test backend, so that the result depends neither on the scanners
    // plugged into the machine nor on its own configuration.
    ecrire("dll.conf", "test\n");
    // One virtual device with a square surface of 60 mm. The 75 here is only its default
    // resolution; the settings answered below ask for 50.
    ecrire("test.conf", "number_of_devices 1\nmode Color\ndepth 8\nresolution 75\n"
                        "test-picture \"Color pattern\"\ngeometry_min 0.0\ngeometry_max 60.0\n"
                        "geometry_quant 1.0\ntl_x 0.0\ntl_y 0.0\nbr_x 60.0\nbr_y 60.0\n");
    numeriseur::fixerDossier(env.dossierProg());
    // After the configuration and the folder are in place, so that the scanner module starts
    // afresh with them.
    numeriseur::reinitialiser();
    ASSERT_TRUE(charger());
    // Choosing SCANNER starts the scan at once, so the device, the settings and the progress
    // window are all queued before that click, in the order they appear.
    dialogues::script().choix(numeriseur::TitreChoix,
                              {QStringLiteral("Noname frontend-tester (test:0)")});
    dialogues::script().choix(numeriseur::TitreReglages,
                              {QStringLiteral("Couleur"), QStringLiteral("50 ppp")});
    dialogues::script().progression(numeriseur::TitreProgression);
    ASSERT_TRUE(choisirFonction(QStringLiteral("SCANNER")));
    ASSERT_TRUE(gest->B_enrsous->isEnabled());
    ASSERT_TRUE(gestionnaire([&] { QTest::mouseClick(gest->B_enrsous, Qt::LeftButton); }));
    ASSERT_TRUE(classeur(QStringLiteral("mariag01")));
    dialogues::script().boite(QStringLiteral("INFO IMAGE"), {}, vbOK);
    ASSERT_TRUE(ok(QStringLiteral("scan1")));
    // 60 mm at 50 dots per inch is 60 / 25.4 * 50 = 118.1, hence 118 pixels a side. At the
    // device's default of 75 it would be 177, so this also proves that the chosen resolution was
    // applied.
    EXPECT_EQ(ligne(QStringLiteral("scan1")).value(QStringLiteral("pixels")).toString(),
              QStringLiteral("118x118"));
    EXPECT_TRUE(existe(QStringLiteral("D:\\NOCES\\miniatur\\mariag01\\scan1.bmp")));
}

} // namespace
} // namespace album::test

// --- Retouch and deletion ----------------------------------------------------------------------

namespace album::test {
namespace {

// Adds the helpers for photos already in the album. They are written straight to the disc and
// database before charger; the tests then choose a function, a binder and a photo, and press the
// button that either saves or deletes according to the function.
class RetoucheMariage : public ScannerMariage {
protected:
    static QString chemin(const QString &racine, const QString &dossier, const QString &classeur,
                          const QString &fichier) {
        // Joins the parts with single backslashes. With an empty file name the result ends in a
        // backslash, which a caller wanting the folder must cut off.
        return racine + QLatin1Char('\\') + dossier + QLatin1Char('\\') + classeur +
               QLatin1Char('\\') + fichier;
    }
    // A photo of the album as the manager leaves it: photo, thumbnail, row.
    void poserPhoto(const QString &classeur, const QString &nom, bool texte = false,
                    bool audio = false) {
        // A real JPEG, because the manager decodes the photo when it is clicked. The thumbnail is
        // a two-byte stub: the tests only look at whether it is deleted or replaced.
        ecrireJpeg(chemin(QStringLiteral("D:\\NOCES"), QStringLiteral("photos"), classeur,
                          nom + QStringLiteral(".jpg")),
                   320, 240);
        env.ecrire(chemin(QStringLiteral("D:\\NOCES"), QStringLiteral("miniatur"), classeur,
                          nom + QStringLiteral(".bmp")),
                   "BM");
        dao::Database db(base());
        // The row must agree with the picture just written: 320 * 240 * 3 = 230400 bytes. The
        // flags texte and audio only state that comments exist; a test that needs their files
        // writes them itself.
        db.Execute(QStringLiteral("INSERT INTO photos (repertoire, fichier, pixels, taillemem, "
                                  "color, cdromid, texte, audio) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {classeur, nom, QStringLiteral("320x240"), 230400, true, 1.0, texte, audio});
        db.Close();
    }
    // Removes the row and leaves the files, to make a photo that the disc knows and the database
    // does not.
    void effacerLigne(const QString &nom) {
        dao::Database db(base());
        db.Execute(QStringLiteral("DELETE FROM photos WHERE fichier = ?"), {nom});
        db.Close();
    }
    // The pointer moved onto a row of the photo list, pressed and released there.
    bool cliquerPhoto(int rang) {
        QWidget *vue = gest->L_fichret->viewport();
        // The photo list has a single column of rows 195 twips high, so only y depends on the
        // rank: rank 2 gives (390 + 97) / 15 = 32 pixels.
        const QPoint p(10, (rang * 195 + 97) / 15);
        return gestionnaire([&] {
            QMouseEvent m(QEvent::MouseMove, p, vue->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
            QApplication::sendEvent(vue, &m);
            QTest::mouseClick(vue, Qt::LeftButton, {}, p);
        });
    }
    bool cliquer(QPushButton *b) {
        return gestionnaire([&] { QTest::mouseClick(b, Qt::LeftButton); });
    }
    // Today moved on, so that a dated marker shows it.
    static void lendemain() { metriques::definirAujourdhui(QDate(2014, 6, 1)); }
    // Meaningful only after lendemain, called before the action under test: the marker written at
    // the album's creation bears another day.
    bool date() const { return marqueur().contains("01/06/2014"); }
    // Builds the whole confirmation text. The database line appears only for a photo with a row,
    // and the line about C: only with the backup on, so the user is told exactly what will go.
    static QString question(const QString &photo, bool ligne, bool sauvegarde) {
        return QStringLiteral("Vous allez supprimer les fichiers ") + photo + QStringLiteral("\r") +
               (ligne ? QStringLiteral("-de la base de données\r") : QString()) +
               QStringLiteral("-et de l'unité de stockage(photo et miniature,texte et audio si "
                              "ils existent)") +
               (sauvegarde ? QStringLiteral("\r-et de la sauvegarde sur le disque c:\\ (photo et "
                                            "miniature,texte et audio si ils existent)")
                           : QString()) +
               QStringLiteral("\rPas d'annulation possible\rContinuer ?");
    }
};

TEST_F(RetoucheMariage, UnePhotoEtSesCommentairesSontSupprimesPartout) {
    configprog.sauvegarde = QStringLiteral("oui");
    poserPhoto(QStringLiteral("mariag01"), QStringLiteral("photo1"), true, true);
    poserPhoto(QStringLiteral("mariag01"), QStringLiteral("photo2"));
    // The comments on D:, the backup under C:\NOCES and the copy of the disc photos under
    // C:\NOCES1. A few bytes are enough, since only their disappearance is checked.
    const QStringList fichiers = {QStringLiteral("D:\\NOCES\\texte\\mariag01\\photo1.rtf"),
                                  QStringLiteral("D:\\NOCES\\audio\\mariag01\\photo1.mp3"),
                                  QStringLiteral("C:\\NOCES\\photos\\mariag01\\photo1.jpg"),
                                  QStringLiteral("C:\\NOCES\\miniatur\\mariag01\\photo1.bmp"),
                                  QStringLiteral("C:\\NOCES\\texte\\mariag01\\photo1.rtf"),
                                  QStringLiteral("C:\\NOCES\\audio\\mariag01\\photo1.mp3"),
                                  QStringLiteral("C:\\NOCES1\\photos\\mariag01\\photo1.jpg"),
                                  QStringLiteral("C:\\NOCES1\\miniatur\\mariag01\\photo1.bmp")};
    for (const QString &f : fichiers)
        env.ecrire(f, "x");
    ASSERT_TRUE(charger());
    ASSERT_TRUE(choisirFonction(QStringLiteral("SUPPRIMER")));
    ASSERT_TRUE(classeur(QStringLiteral("mariag01")));
    ASSERT_TRUE(cliquerPhoto(0));
    EXPECT_EQ(gest->B_enregret->text(), QStringLiteral("SUPPRIMER"));
    ASSERT_TRUE(gest->B_enregret->isEnabled());
    EXPECT_TRUE(gest->L_photo->isVisibleTo(gest));
    lendemain();
    dialogues::script().boite(QStringLiteral("SUPPRESSION"),
                              question(QStringLiteral("mariag01\\photo1"), true, true), vbYes, {},
                              vbYesNo + vbExclamation);
    ASSERT_TRUE(cliquer(gest->B_enregret));
    // The script accepts a box whose text merely contains the expected words, so the full text
    // shown is compared here to rule out an extra or missing line.
    EXPECT_EQ(boite(QStringLiteral("SUPPRESSION")),
              question(QStringLiteral("mariag01\\photo1"), true, true));
    EXPECT_TRUE(ligne(QStringLiteral("photo1")).isEmpty());
    EXPECT_FALSE(ligne(QStringLiteral("photo2")).isEmpty());
    EXPECT_FALSE(existe(QStringLiteral("D:\\NOCES\\photos\\mariag01\\photo1.jpg")));
    EXPECT_FALSE(existe(QStringLiteral("D:\\NOCES\\miniatur\\mariag01\\photo1.bmp")));
    for (const QString &f : fichiers)
        EXPECT_FALSE(existe(f)) << f.toStdString();
    EXPECT_TRUE(existe(QStringLiteral("D:\\NOCES\\photos\\mariag01\\photo2.jpg")));
    EXPECT_TRUE(date());
    EXPECT_TRUE(gest->fonction().isEmpty());
    EXPECT_FALSE(gest->B_enregret->isEnabled());
    // Unlike a recording, a deletion leaves the frame on show, with its button disabled until a
    // photo is chosen again.
    EXPECT_TRUE(gest->F_enreg->isVisibleTo(gest));
}

// Without the backup nothing under C:\NOCES is touched; a photo with both audio files loses the
// WAV only; a photo without a row is asked for without the database line.
TEST_F(RetoucheMariage, SansSauvegardeEtSansLigne) {
    poserPhoto(QStringLiteral("mariag01"), QStringLiteral("photo1"), false, true);
    poserPhoto(QStringLiteral("mariag01"), QStringLiteral("photo2"));
    // Never deleted: it keeps the binder from becoming empty, which would raise a further question
    // that this test does not answer.
    poserPhoto(QStringLiteral("mariag01"), QStringLiteral("photo3"));
    effacerLigne(QStringLiteral("photo2"));
    env.ecrire(QStringLiteral("D:\\NOCES\\audio\\mariag01\\photo1.wav"), "x");
    env.ecrire(QStringLiteral("D:\\NOCES\\audio\\mariag01\\photo1.mp3"), "x");
    env.ecrire(QStringLiteral("C:\\NOCES\\photos\\mariag01\\photo1.jpg"), "x");
    ASSERT_TRUE(charger());
    for (int i = 0; i < 2; ++i) {
        const QString nom = QStringLiteral("photo%1").arg(i + 1);
        SCOPED_TRACE(nom.toStdString());
        ASSERT_TRUE(choisirFonction(QStringLiteral("SUPPRIMER")));
        ASSERT_TRUE(classeur(QStringLiteral("mariag01")));
        // Rank 0 on both passes: with photo1 gone, photo2 has moved up to the first row.
        ASSERT_TRUE(cliquerPhoto(0));
        dialogues::script().boite(QStringLiteral("SUPPRESSION"),
                                  question(QStringLiteral("mariag01\\") + nom, i == 0, false),
                                  vbYes);
        ASSERT_TRUE(cliquer(gest->B_enregret));
        EXPECT_FALSE(
            existe(QStringLiteral("D:\\NOCES\\photos\\mariag01\\") + nom + QStringLiteral(".jpg")));
    }
    EXPECT_FALSE(existe(QStringLiteral("D:\\NOCES\\audio\\mariag01\\photo1.wav")));
    EXPECT_TRUE(existe(QStringLiteral("D:\\NOCES\\audio\\mariag01\\photo1.mp3")));
    EXPECT_TRUE(existe(QStringLiteral("C:\\NOCES\\photos\\mariag01\\photo1.jpg")));
    EXPECT_TRUE(existe(QStringLiteral("D:\\NOCES\\photos\\mariag01\\photo3.jpg")));
}

TEST_F(RetoucheMariage, LaDernierePhotoProposeDeRetirerLeClasseur) {
    // No comes first because it leaves the folders and the list entry in place; the photo is then
    // put back and Yes removes them all.
    for (const int reponse : {vbNo, vbYes}) {
        SCOPED_TRACE(reponse);
        configprog.sauvegarde = QStringLiteral("oui");
        poserPhoto(QStringLiteral("mariag02"), QStringLiteral("seule"));
        // The empty file name leaves a trailing backslash, cut by chopped, so that the binder's
        // own folder is what gets created in each part of the backup.
        for (const char *d : {"photos", "miniatur", "texte", "audio"})
            fichiers::creerDossiers(chemin(QStringLiteral("C:\\NOCES"), QLatin1String(d),
                                           QStringLiteral("mariag02"), {})
                                        .chopped(1));
        ASSERT_TRUE(charger());
        ASSERT_TRUE(choisirFonction(QStringLiteral("SUPPRIMER")));
        ASSERT_TRUE(classeur(QStringLiteral("mariag02")));
        ASSERT_TRUE(cliquerPhoto(0));
        dialogues::script().boite(QStringLiteral("SUPPRESSION"), {}, vbYes);
        dialogues::script().boite(QStringLiteral("REPERTOIRE VIDE"),
                                  QStringLiteral("Le répertoire mariag02 est vide\rSupprimer ce "
                                                 "répertoire ?"),
                                  reponse, {}, vbYesNo + vbCritical);
        ASSERT_TRUE(cliquer(gest->B_enregret));
        // No copy of the disc photos under C:\NOCES1: the binder goes all the same.
        for (const char *d : {"photos", "miniatur", "texte", "audio"}) {
            // The answer governs the four folders on D: and their four counterparts on C: alike:
            // all present after No, all gone after Yes.
            EXPECT_EQ(existe(QStringLiteral("D:\\NOCES\\") + QLatin1String(d) +
                             QStringLiteral("\\mariag02")),
                      reponse == vbNo);
            EXPECT_EQ(existe(QStringLiteral("C:\\NOCES\\") + QLatin1String(d) +
                             QStringLiteral("\\mariag02")),
                      reponse == vbNo);
        }
        EXPECT_EQ(
            gest->L_repertoire->findItems(QStringLiteral("mariag02"), Qt::MatchExactly).isEmpty(),
            reponse == vbYes);
        gest->Unload();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A folder that cannot be removed stops the deletion with a box naming it; what was deleted is
// gone and the album is dated; a C:\NOCES1 holding a database is another album: untouched.
TEST_F(RetoucheMariage, UneSuppressionArreteeLeDitEtDateLAlbum) {
    poserPhoto(QStringLiteral("mariag02"), QStringLiteral("seule"));
    // A foreign file keeps the audio folder from being empty, so its removal fails halfway through
    // the deletion of the binder.
    env.ecrire(QStringLiteral("D:\\NOCES\\audio\\mariag02\\autre.txt"), "x");
    env.ecrire(QStringLiteral("C:\\NOCES1\\donnees\\NOCES1.MDB"), "x");
    env.ecrire(QStringLiteral("C:\\NOCES1\\photos\\mariag02\\seule.jpg"), "x");
    ASSERT_TRUE(charger());
    ASSERT_TRUE(choisirFonction(QStringLiteral("SUPPRIMER")));
    ASSERT_TRUE(classeur(QStringLiteral("mariag02")));
    ASSERT_TRUE(cliquerPhoto(0));
    lendemain();
    dialogues::script().boite(QStringLiteral("SUPPRESSION"), {}, vbYes);
    dialogues::script().boite(QStringLiteral("REPERTOIRE VIDE"), {}, vbYes);
    dialogues::script().boite(QStringLiteral("SUPPRESSION INCOMPLETE"),
                              QStringLiteral("D:\\NOCES\\audio\\mariag02"), vbOK);
    ASSERT_TRUE(cliquer(gest->B_enregret));
    // The photo's row and its photos folder went before the obstacle was met and are not brought
    // back, which is why the album is dated even though the deletion stopped.
    EXPECT_TRUE(ligne(QStringLiteral("seule")).isEmpty());
    EXPECT_FALSE(existe(QStringLiteral("D:\\NOCES\\photos\\mariag02")));
    EXPECT_TRUE(existe(QStringLiteral("D:\\NOCES\\audio\\mariag02\\autre.txt")));
    EXPECT_TRUE(existe(QStringLiteral("C:\\NOCES1\\photos\\mariag02\\seule.jpg")));
    EXPECT_TRUE(date());
    // The failure must not leave the window locked: both the button and the function list can
    // still be used.
    EXPECT_TRUE(gest->B_enregret->isEnabled());
    EXPECT_TRUE(gest->L_fonction->isEnabled());
}

TEST_F(RetoucheMariage, UneRetoucheReecritLaPhotoSaMiniatureEtSaLigne) {
    configprog.sauvegarde = QStringLiteral("oui");
    // Ten photos numbered with one digit, so that alphabetical order is numerical order and rank 2
    // is photo2.
    for (int i = 0; i < 10; ++i)
        poserPhoto(QStringLiteral("mariag01"), QStringLiteral("photo%1").arg(i));
    ASSERT_TRUE(charger());
    ASSERT_TRUE(choisirFonction(QStringLiteral("RETOUCHER")));
    ASSERT_TRUE(classeur(QStringLiteral("mariag01")));
    ASSERT_EQ(gest->L_fichret->count(), 10);
    ASSERT_TRUE(cliquerPhoto(2));
    EXPECT_EQ(gest->nomretouche, QStringLiteral("photo2"));
    EXPECT_EQ(gest->B_enregret->text(), QStringLiteral("ENREGISTRER"));
    ASSERT_TRUE(gest->B_enregret->isEnabled());
    // The factor found: the first whose saved file is not larger than the photo's own.
    const QString photo = QStringLiteral("D:\\NOCES\\photos\\mariag01\\photo2.jpg");
    const qint64 taille = env.lire(photo).size();
    const Picture lue(QImage::fromData(env.lire(photo)));
    // Repeats the search independently: starting at 2, the factor rises until the re-encoded
    // picture is no larger than the file on the disc, with 255 as the limit. The manager must
    // arrive at the same factor on loading the photo, so that a plain save does not swell it.
    int facteur = 2;
    while (facteur < 255 && imagerie::encodeJpeg(lue, facteur, false).size() > taille)
        ++facteur;
    EXPECT_EQ(configprog.compression, facteur);

    // The red-eye tool: ENREGISTRER waits for TERMINER; APPLIQUER without a zone is told.
    ASSERT_TRUE(cliquer(gest->B_redeye));
    EXPECT_FALSE(gest->B_enregret->isEnabled());
    dialogues::script().boite(QStringLiteral("ZONE YEUX ROUGES"), {}, vbOK);
    ASSERT_TRUE(cliquer(gest->B_appry));
    ASSERT_TRUE(cliquer(gest->B_finry));
    EXPECT_TRUE(gest->B_enregret->isEnabled());
    EXPECT_FALSE(gest->B_enrsous->isEnabled());

    // The handler is called as well as the value set, so that the resize has been carried out
    // before the size is read below.
    ASSERT_TRUE(gestionnaire([&] {
        gest->A_resize->setValue(gest->A_resize->maximum() / 2);
        gest->A_resize_Change();
    }));
    // The size is read from the picture instead of being assumed, and the files and row are
    // compared with it. The check that follows proves that the picture really shrank, without
    // which an unchanged row would pass.
    const int l = gest->L_photo->picture().largeur(), h = gest->L_photo->picture().hauteur();
    ASSERT_LT(l, 320);
    lendemain();
    ASSERT_TRUE(cliquer(gest->B_enregret));
    EXPECT_EQ(env.lire(photo), env.lire(prog(QStringLiteral("tailcomp.jpg"))));
    const QString mini = QStringLiteral("D:\\NOCES\\miniatur\\mariag01\\photo2.bmp");
    EXPECT_EQ(tailleBmp(mini), start::mariage::tailleminiature(QSize(l, h)));
    const QVariantMap r = ligne(QStringLiteral("photo2"));
    EXPECT_EQ(r.value(QStringLiteral("pixels")).toString(), QStringLiteral("%1x%2").arg(l).arg(h));
    EXPECT_EQ(r.value(QStringLiteral("taillemem")).toLongLong(), qint64(l) * h * 3);
    EXPECT_EQ(env.lire(QStringLiteral("C:\\NOCES\\photos\\mariag01\\photo2.jpg")), env.lire(photo));
    EXPECT_EQ(env.lire(QStringLiteral("C:\\NOCES\\miniatur\\mariag01\\photo2.bmp")),
              env.lire(mini));
    EXPECT_TRUE(date());
    // Saving ends the change, so there is nothing more to save until a photo is clicked again,
    // whereas the cancel button stays available.
    EXPECT_FALSE(gest->B_enregret->isEnabled());
    EXPECT_TRUE(gest->B_annulenregret->isEnabled());

    // INITIALISATION: the compression at its minimum, the photo list still shown.
    ASSERT_TRUE(cliquer(gest->B_annulreglagetot));
    EXPECT_EQ(gest->A_compression->value(), gest->A_compression->minimum());
    EXPECT_TRUE(gest->L_fichret->isVisibleTo(gest));

    // The row gone: the box once, no row made.
    ASSERT_TRUE(cliquerPhoto(2));
    // Removed after the photo was loaded, so the absence is discovered while saving and not while
    // choosing.
    effacerLigne(QStringLiteral("photo2"));
    dialogues::script().boite(QStringLiteral("PHOTO NON ENREGISTREE DANS LA BASE DE DONNEES"),
                              QStringLiteral("Enregistrer cette photo dans l'écran de Saisie"),
                              vbOK);
    const size_t avant = dialogues::script().journal().size();
    ASSERT_TRUE(cliquer(gest->B_enregret));
    // The journal grows by one entry for each box, so this excludes both a repeated message and
    // the usual information box.
    EXPECT_EQ(dialogues::script().journal().size(), avant + 1);
    EXPECT_TRUE(ligne(QStringLiteral("photo2")).isEmpty());
}

TEST_F(RetoucheMariage, UnClasseurPleinNEstSignaleQuAUneNouvellePhoto) {
    // One binder at the limit of 200 and one just below it. The files are only counted, so they
    // need not be real pictures.
    for (int i = 0; i < 200; ++i)
        env.ecrire(QStringLiteral("D:\\NOCES\\photos\\mariag02\\p%1.jpg").arg(i), "x");
    for (int i = 0; i < 199; ++i)
        env.ecrire(QStringLiteral("D:\\NOCES\\photos\\mariag01\\p%1.jpg").arg(i), "x");
    ecrireJpeg(Images + QStringLiteral("\\a.jpg"), 200, 150);
    ASSERT_TRUE(charger());
    // Selects the binder and calls the handler directly, so that the same binder can be chosen
    // twice in a row and each call is seen to run.
    const auto binder = [&](const QString &c) {
        return gestionnaire([&] {
            mariage::ScannerMariage::choisir(gest->L_repertoire, c);
            gest->L_repertoire_Click();
        });
    };
    ouvrirFichier(QStringLiteral("a.jpg"));
    // Disabled by hand so that its state afterwards shows what the handler decided; left enabled,
    // the checks would pass even if it did nothing.
    gest->B_okenreg->setEnabled(false);
    const size_t avant = dialogues::script().journal().size();
    ASSERT_TRUE(binder(QStringLiteral("mariag01")));
    // With 199 photos there is still room for one more, so no question is asked and OK is enabled.
    EXPECT_EQ(dialogues::script().journal().size(), avant);
    EXPECT_TRUE(gest->B_okenreg->isEnabled());

    gest->B_okenreg->setEnabled(false);
    dialogues::script().boite(QStringLiteral("CLASSEUR PLEIN"),
                              QStringLiteral("Ce classeur comporte déjà  200 photos.\r"), vbYes, {},
                              vbYesNo + vbQuestion);
    ASSERT_TRUE(binder(QStringLiteral("mariag02")));
    // Answering Yes leaves recording blocked, while the No given next enables OK in spite of the
    // full binder.
    EXPECT_FALSE(gest->B_okenreg->isEnabled());
    dialogues::script().boite(QStringLiteral("CLASSEUR PLEIN"), {}, vbNo);
    ASSERT_TRUE(binder(QStringLiteral("mariag02")));
    EXPECT_TRUE(gest->B_okenreg->isEnabled());
    EXPECT_TRUE(gest->F_ajourep->isVisibleTo(gest));
    EXPECT_FALSE(gest->L_fichret->isVisibleTo(gest));
    EXPECT_EQ(gest->F_ajourep->title(), QStringLiteral("Ajout classeur"));

    // INITIALISATION of an opened picture hides the photo list; TERMINER enables ENREG SOUS.
    ASSERT_TRUE(cliquer(gest->B_annulreglagetot));
    EXPECT_FALSE(gest->L_fichret->isVisibleTo(gest));
    ASSERT_TRUE(cliquer(gest->B_redeye));
    ASSERT_TRUE(cliquer(gest->B_finry));
    EXPECT_TRUE(gest->B_enrsous->isEnabled());
    EXPECT_FALSE(gest->B_enregret->isEnabled());

    // Neither function adds a photo, so the same full binder can be chosen without a question: the
    // journal keeps its length.
    for (const char *f : {"RETOUCHER", "SUPPRIMER"}) {
        ASSERT_TRUE(choisirFonction(QLatin1String(f)));
        const size_t n = dialogues::script().journal().size();
        ASSERT_TRUE(binder(QStringLiteral("mariag02")));
        EXPECT_EQ(dialogues::script().journal().size(), n) << f;
    }
}

} // namespace
} // namespace album::test
