// The photo e-mail window: opening and its history, choosing a photo, the compression search,
// the bars and their captions, the note.
#include "monde_envoi.h"

namespace album::test {
namespace {

using Envoi = MondeEnvoi;

// Drives the e-mail window as a user would and compares its widgets, its history database and its
// working file with expected values. A test registers its photos first, then opens the window,
// picks an event and chooses or hovers a photo; the window reads the events when it opens, so this
// order matters. Choosing a photo starts the compression search, which leaves an encoded JPEG in
// the working file and sets the bars, captions and note. Later moves of the bars rewrite that
// file, so many checks decode it or compare its bytes with a direct call to the encoder.
TEST_F(Envoi, PremiereOuvertureCreeHistorique) {
    ouvrir();
    const QString prog = env.dossierProg();
    EXPECT_TRUE(QFileInfo(prog + QStringLiteral("/ENVPHOTO")).isDir());
    EXPECT_TRUE(QFileInfo(prog + QStringLiteral("/envoi")).isDir());
    ASSERT_TRUE(QFileInfo::exists(prog + QStringLiteral("/ENVPHOTO/brivalon.mdb")));
    {
        // The inner block ends the life of this second connection before the window's own widgets
        // are examined.
        dao::Database db(output::basehisto());
        const dao::TableDef t = db.TableDefs(QStringLiteral("envoi"));
        QStringList noms;
        for (const dao::Field &f : t.Fields)
            noms << f.Name;
        EXPECT_EQ(noms,
                  (QStringList{"destinataire", "adresse", "photo", "date", "texte", "audio"}));
        EXPECT_EQ(t.field(QStringLiteral("destinataire")).Size, 50);
        EXPECT_EQ(t.field(QStringLiteral("adresse")).Size, 50);
        EXPECT_EQ(t.field(QStringLiteral("photo")).Size, 20);
        EXPECT_EQ(t.field(QStringLiteral("date")).Type, dao::dbDate);
        EXPECT_EQ(t.field(QStringLiteral("texte")).Type, dao::dbBoolean);
        EXPECT_EQ(t.field(QStringLiteral("audio")).Type, dao::dbBoolean);
    }
    // An empty history still takes two rows: the headings and one blank line.
    EXPECT_EQ(e->G_envoi->Rows(), 2);
    EXPECT_EQ(ligneGrille(0), (QStringList{"Date", "Destinataire", "Photo", "Texte", "Audio"}));
    EXPECT_EQ(ligneGrille(1), (QStringList{"", "", "", "", ""}));
    const int largeurs[] = {990, 2100, 1545, 510, 510};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(e->G_envoi->ColWidth(c), largeurs[c]) << c;
    EXPECT_EQ(e->L_dest->count(), 0);
    EXPECT_FALSE(e->F_envoi->isEnabled());
    EXPECT_FALSE(e->F_redim->isVisible());
    EXPECT_EQ(e->E_gamma->text(), QStringLiteral("Gamma=1,8"));
    EXPECT_TRUE(e->E_aide->text().startsWith(
        QStringLiteral("Sélectionner un évènement puis une photo.\n")));
    EXPECT_EQ(e->windowTitle(), QStringLiteral("ENVOI PHOTOS"));
}

TEST_F(Envoi, DossierSansBaseLaRecoitHistoireExistanteIntacte) {
    // Only the folder exists beforehand, so opening must create the database because the file is
    // absent, not because the folder is.
    QDir().mkpath(env.dossierProg() + QStringLiteral("/ENVPHOTO"));
    ouvrir();
    ASSERT_TRUE(QFileInfo::exists(env.chemin(output::basehisto())));
    {
        // The scope closes the database before its bytes are read below; a connection still open
        // could leave them incomplete.
        dao::Database db(output::basehisto());
        db.Execute(QStringLiteral("INSERT INTO envoi VALUES ('Anne', 'anne@exemple.fr', 'img1', "
                                  "'2025-03-04', 1, 0)"));
    }
    // Unloading the window makes the next ouvrir() go through the whole opening again, this time
    // with a database that already holds a row.
    formes::toutDecharger();
    const QByteArray avant = env.lire(output::basehisto());
    ASSERT_FALSE(avant.isEmpty());
    ouvrir();
    // Byte equality is stricter than comparing rows: it shows that a second opening neither
    // recreates the table nor writes to the file.
    EXPECT_EQ(env.lire(output::basehisto()), avant);
    // The grid puts the date first and in day/month/year form, and shows a true field as X and a
    // false one as an empty cell.
    EXPECT_EQ(ligneGrille(1), (QStringList{"04/03/2025", "Anne", "img1", "X", ""}));
    EXPECT_EQ(e->L_dest->count(), 1);
}

TEST_F(Envoi, EvenementsEtPagesDePhotos) {
    // Years cycle with i % 3, giving 1950 and 1951 seven photos each and 1952 six. The two-digit
    // padding makes name order equal number order, and the apostrophe in the event's name is also
    // the quote that delimits SQL text.
    for (int i = 0; i < 20; ++i)
        photo({QStringLiteral("p%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("l'été"),
               1950 + i % 3});
    photo({QStringLiteral("autre"), QStringLiteral("Baptême")});
    photo({QStringLiteral("encore"), QStringLiteral("Baptême")});
    ouvrir();
    // Each event appears once however many photos share it, and in alphabetical order: Baptême
    // comes first although it was added last.
    EXPECT_EQ(elements(e->L_evenement), (QStringList{"Baptême", "l'été"}));
    ASSERT_TRUE(evenement(QStringLiteral("l'été")));
    // Year descending, then name.
    QStringList attendus;
    for (int an : {1952, 1951, 1950})
        for (int i = 0; i < 20; ++i)
            if (1950 + i % 3 == an)
                attendus << QStringLiteral("p%1").arg(i, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(elements(e->L_fichint), attendus);
    EXPECT_EQ(elements(e->L_fichier), attendus.mid(0, 16));
    // The bar's value is the index of the first name shown, so its maximum is 20 - 1 = 19 and the
    // last photo can reach the top of the page.
    EXPECT_EQ(e->A_fich->maximum(), 19);
    // Starting at index 6 leaves 20 - 6 = 14 names, fewer than the 16 a page holds, so the page is
    // simply shorter.
    e->A_fich->setValue(6);
    EXPECT_EQ(elements(e->L_fichier), attendus.mid(6, 14));
    // A shorter event: the bar comes back within its range, the page is filled once.
    ASSERT_TRUE(evenement(QStringLiteral("Baptême")));
    // The bar stood at 6, beyond the new maximum of 2 - 1 = 1.
    EXPECT_EQ(e->A_fich->maximum(), 1);
    EXPECT_EQ(elements(e->L_fichier), (QStringList{"autre", "encore"}));
}

TEST_F(Envoi, ALOuvertureAucunEvenementNiAucunePhotoNeSontChoisis) {
    photo({QStringLiteral("mer"), QStringLiteral("Baptême")});
    photo({QStringLiteral("ski"), QStringLiteral("Noces")});
    ouvrir();
    // The window shown and given the focus as the window system gives it.
    e->activateWindow();
    // Activation and focus arrive as queued events; without this the checks would run before the
    // window had reacted to them.
    QApplication::processEvents();
    EXPECT_EQ(elements(e->L_evenement), (QStringList{"Baptême", "Noces"}));
    EXPECT_TRUE(e->L_evenement->selectedItems().isEmpty());
    EXPECT_EQ(e->L_fichint->count(), 0);
    EXPECT_EQ(e->L_fichier->count(), 0);
    // The keyboard's focus on the list chooses nothing either.
    e->L_evenement->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(e->L_evenement->selectedItems().isEmpty());
    EXPECT_EQ(e->L_fichier->count(), 0);
    // The user's choice lists its photos.
    ASSERT_TRUE(evenement(QStringLiteral("Noces")));
    EXPECT_EQ(elements(e->L_fichier), (QStringList{"ski"}));
}

TEST_F(Envoi, SurvolMontreLaMiniatureLeClavierNePrepareRien) {
    photo({QStringLiteral("large")}, image(400, 200));
    photo({QStringLiteral("haute")}, image(150, 300));
    ouvrir();
    ASSERT_TRUE(evenement(QStringLiteral("Noces")));
    ASSERT_TRUE(survoler(QStringLiteral("large")));
    EXPECT_TRUE(e->L_miniat->isVisible());
    // The longer side of the miniature takes 1095 twips: the width for the 400x200 photo, the
    // height for the 150x300 one below.
    EXPECT_EQ(Fenetre::twips(e->L_miniat->width()), 1095);
    EXPECT_EQ(e->texteprec, QStringLiteral("large"));
    ASSERT_TRUE(survoler(QStringLiteral("haute")));
    EXPECT_EQ(Fenetre::twips(e->L_miniat->height()), 1095);
    EXPECT_LT(e->L_miniat->width(), e->L_miniat->height());
    // Below the last name: nothing selected, the next hover reloads.
    ASSERT_TRUE(bouger(QPoint(5, e->L_fichier->viewport()->height() - 2)));
    // texteprec remembers the last name hovered. Emptying it lets a return to the same name count
    // as a new hover.
    EXPECT_TRUE(e->texteprec.isEmpty());
    EXPECT_EQ(e->L_fichier->selectedItems().size(), 0);
    // A release with nothing selected does nothing.
    ASSERT_TRUE(gestionnaire([&] {
        QTest::mouseRelease(e->L_fichier->viewport(), Qt::LeftButton, {},
                            QPoint(5, e->L_fichier->viewport()->height() - 2));
    }));
    EXPECT_FALSE(e->F_envoi->isEnabled());
    // The keyboard moves the selection and nothing else.
    e->L_fichier->setFocus();
    QTest::keyClick(e->L_fichier, Qt::Key_Down);
    QTest::keyClick(e->L_fichier, Qt::Key_Down);
    // Choosing is what enables the sending frame and writes the working file, so all three must
    // still be in their initial state after the key presses.
    EXPECT_FALSE(e->F_envoi->isEnabled());
    EXPECT_FALSE(e->L_photo->isVisible());
    EXPECT_FALSE(QFileInfo::exists(env.chemin(output::fichiertravail())));
}

// The search, against the encoder itself: the factor found is the first whose file is not
// larger than the album's.
TEST_F(Envoi, RechercheDeCompression) {
    const Picture couleur = image(320, 240);
    const Picture gris = image(320, 240, true, 3);
    // A flat picture kept as PNG under the photo's name: smaller than any JPEG of it.
    QByteArray petit;
    {
        // One uniform colour compresses to very little as PNG, so even the JPEG at factor 255
        // stays above this reference.
        QImage q(320, 240, QImage::Format_RGB888);
        q.fill(QColor(90, 140, 60));
        QBuffer b(&petit);
        b.open(QIODevice::WriteOnly);
        q.save(&b, "PNG");
    }
    // Zeros after the end of the JPEG leave the decoded picture alone but raise the file size by
    // 20000 bytes, so re-encoding at factor 2 already fits.
    const QByteArray gonfle = imagerie::encodeJpeg(couleur, 2, false) + QByteArray(20000, '\0');
    const struct {
        const char *nom;
        Picture img;
        int facteur;
        QByteArray octets;
    } cas[] = {
        {"facteur 38", couleur, 38, {}},
        {"facteur 120", couleur, 120, {}},
        {"gris", gris, 60, {}},
        {"deja petit a 2", couleur, 0, gonfle},
        {"trop grand a 255", couleur, 0, petit},
    };
    int n = 0;
    // Names follow the order of the table, photo1 to photo5; the second loop resets n and rebuilds
    // the same names to find each case again.
    for (const auto &c : cas) {
        const QString nom = QStringLiteral("photo%1").arg(++n);
        photo({nom}, c.img, c.facteur, c.octets);
    }
    ouvrir();
    ASSERT_TRUE(evenement(QStringLiteral("Noces")));
    n = 0;
    for (const auto &c : cas) {
        const QString nom = QStringLiteral("photo%1").arg(++n);
        ASSERT_TRUE(choisir(nom)) << c.nom;
        const QString source =
            QStringLiteral("D:\\famille\\photos\\classe01\\") + nom + QStringLiteral(".jpg");
        const qint64 album = env.lire(source).size();
        // The reference picture is decoded from the album's file, not taken from c.img: JPEG loses
        // detail, so encoding the original would give other bytes than the window's.
        const Picture lue = imagerie::charge(env.chemin(source)).image;
        const int f = e->A_compress->value();
        // The factor found also becomes the bar's lower limit, so the user cannot choose a lighter
        // compression than the search did.
        EXPECT_EQ(e->A_compress->minimum(), f) << c.nom;
        EXPECT_EQ(configprog.compression, f) << c.nom;
        EXPECT_EQ(travail(), imagerie::encodeJpeg(lue, f, lue.gris())) << c.nom;
        if (c.octets == gonfle) {
            EXPECT_EQ(f, 2) << c.nom;
        } else if (c.octets == petit) {
            EXPECT_EQ(f, 255) << c.nom;
            // When no factor is small enough the search settles for 255, and the file sent is
            // larger than the album's.
            EXPECT_GT(travail().size(), album) << c.nom;
        } else {
            EXPECT_LE(imagerie::encodeJpeg(lue, f, lue.gris()).size(), album) << c.nom;
            // With f fitting and f - 1 still too large, the search is shown to have stopped at the
            // boundary and not merely at some factor that fits.
            EXPECT_GT(imagerie::encodeJpeg(lue, f - 1, lue.gris()).size(), album) << c.nom;
        }
        const QImage t = QImage::fromData(travail());
        // A grey photo must stay a one-channel JPEG; encoding it in colour would change its size
        // and so the search's result.
        EXPECT_EQ(t.format() == QImage::Format_Grayscale8, c.img.gris()) << c.nom;
        EXPECT_TRUE(e->F_envoi->isEnabled()) << c.nom;
        EXPECT_TRUE(e->F_redim->isVisible()) << c.nom;
        EXPECT_FALSE(e->L_miniat->isVisible()) << c.nom;
    }
}

TEST_F(Envoi, LegendesEtRedimensionnement) {
    photo({QStringLiteral("vacances12")}, image(2048, 1536), 20);
    photo({QStringLiteral("impaire")}, image(1025, 300), 20);
    ouvrir();
    ASSERT_TRUE(evenement(QStringLiteral("Noces")));
    ASSERT_TRUE(choisir(QStringLiteral("vacances12")));
    EXPECT_EQ(e->E_resize->text(), QStringLiteral("Redim: 100% 2048x1536 pixels"));
    // The lambda reads the bar and the working file afresh at each call, so the same check serves
    // after every new preparation. CLng rounds the size to whole Ko.
    const auto legende = [this] {
        return QStringLiteral("Compression:%1  Fichier:%2 Ko")
            .arg(e->A_compress->value())
            .arg(vb::CLng(travail().size() / 1024.0));
    };
    EXPECT_EQ(e->E_compress->text(), legende());
    const QByteArray cherche = travail();
    const int trouve = e->A_compress->value();
    // Dragging shows the source picture and the size it would take.
    emit e->A_resize->sliderMoved(50);
    // Only the signal is emitted and the bar's value stays put, as in a drag not yet released: the
    // caption announces 1024x768 while the file keeps its bytes.
    EXPECT_EQ(e->E_resize->text(), QStringLiteral("Redim:50 %  1024x768 pixels"));
    EXPECT_EQ(travail(), cherche);
    // Setting the value commits the size, and the working file is encoded again at 1024x768.
    e->A_resize->setValue(50);
    EXPECT_EQ(e->E_resize->text(), QStringLiteral("Redim:50%  1024x768 pixels"));
    EXPECT_EQ(e->E_compress->text(), legende());
    EXPECT_EQ(QImage::fromData(travail()).size(), QSize(1024, 768));
    EXPECT_EQ(e->largredim, 1024);
    // Re-preparations start from the source picture: back to 100 % at the factor found gives
    // the search's file again.
    e->A_compress->setValue(trouve + 30);
    // The detour passes through a stronger compression and half size. Had each step started from
    // the previous file, its losses would remain and the bytes compared below would differ.
    e->A_resize->setValue(100);
    e->A_compress->setValue(trouve);
    EXPECT_EQ(travail(), cherche);
    EXPECT_EQ(e->A_compress->minimum(), trouve);
    // Gamma alters the view and its caption but leaves the program's setting at 180, which the
    // next photo relies on.
    e->A_gamma->setValue(100);
    EXPECT_EQ(e->E_gamma->text(), QStringLiteral("Gamma=1"));
    EXPECT_EQ(e->L_photo->gamma(), 100);
    EXPECT_EQ(configprog.gamma, 180);
    // Another photo: the view takes the program's gamma, the bar stays.
    ASSERT_TRUE(choisir(QStringLiteral("impaire")));
    EXPECT_EQ(e->L_photo->gamma(), 180);
    EXPECT_EQ(e->A_gamma->value(), 100);
    EXPECT_EQ(e->A_resize->value(), 100);
    e->A_resize->setValue(50);
    // Half of 1025 is 512.5, which becomes 512 pixels; the height is 300 / 2 = 150.
    EXPECT_EQ(QImage::fromData(travail()).width(), 512);
    EXPECT_EQ(e->E_resize->text(), QStringLiteral("Redim:50%  512x150 pixels"));
}

TEST_F(Envoi, NoteEtLectureSeule) {
    photo({QStringLiteral("vacances12"), QStringLiteral("Noces"), 1987}, image(640, 480), 38);
    ouvrir();
    ASSERT_TRUE(evenement(QStringLiteral("Noces")));
    ASSERT_TRUE(choisir(QStringLiteral("vacances12")));
    // The size in the note is that of the prepared working file, not of the album's photo.
    const long long ko = vb::CLng(travail().size() / 1024.0);
    const QString note = QStringLiteral("PHOTO:vacances12.jpg     %1 Ko\r\n"
                                        "couleur  640x480 pixels\r\n"
                                        "Noces\r\n1987\r\nDinan\r\nPaul,Anne\r\n"
                                        "------------------------------")
                             .arg(ko);
    EXPECT_EQ(e->T_photo->Text(), note);
    // Typing and pasting change nothing.
    e->T_photo->setFocus();
    QTest::keyClicks(e->T_photo, QStringLiteral("abc"));
    QTest::keyClick(e->T_photo, Qt::Key_Delete);
    QCoreApplication::processEvents();
    EXPECT_EQ(e->T_photo->Text(), note);
    // Even a change the box let through is put back.
    e->T_photo->setText(QStringLiteral("autre chose"));
    // setText() bypasses the keyboard, so this reaches the restoring step itself; events are
    // processed before reading so that a queued restoration can run. notefixe holds the text put
    // back.
    QCoreApplication::processEvents();
    EXPECT_EQ(e->T_photo->Text(), note);
    EXPECT_EQ(e->notefixe, note);
}

} // namespace
} // namespace album::test
