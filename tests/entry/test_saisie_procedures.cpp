// The entry window's own road through its picture, check and closing procedures: the preview
// that makes a thumbnail, a photo gone from its folder, the check grid and its repair, and
// "QUITTER" with the program INI, the compaction and the window gone.
#include "monde_saisie.h"

#include "entry/miniature.h"
#include "platform/imagerie/picture.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>

namespace album::test {
namespace {

// The trailing backslash lets a case append a file name directly. The path is in the album's
// drive-letter form: creerPhoto takes it as it stands, while QFile needs the host path that
// env.chemin gives.
const QString Photos1 = QStringLiteral("D:\\ALBUMTEST\\photos\\classe01\\");

// Fixture for the cases below: its helpers read the check grid and the INI's path, and load the
// window in the two ways the cases need, with the check answered by the case (charger) or looked
// at while it still runs (enChargement).
class Procedures : public MondeSaisie {
protected:
    // Row 1 of the grid holds the totals and the binders follow from row 2, classe01 then
    // classe02. Column 1 counts photos and column 2 counts database rows.
    QString cellule(int r, int c) const { return saisie->G_verif->TextMatrix(r, c); }
    // The grid gives the colour of its current cell, so row and column must be set before
    // CellBackColor is read. Although const, this call moves the grid's current cell.
    QColor fond(int r) const {
        saisie->G_verif->setRow(r);
        saisie->G_verif->setCol(0);
        return saisie->G_verif->CellBackColor();
    }
    // Already a host path, built on the program's folder, so it goes to QFile without env.chemin.
    QString ini() const { return QDir(env.dossierProg()).filePath(paramedition().inisaisie); }
    // The window being loaded (its check runs before the registry hands it out).
    static entry::Saisie *enChargement() {
        // The window is sought among Qt's own top-level widgets, and one already unloaded but not
        // yet destroyed is passed over.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *s = qobject_cast<entry::Saisie *>(w); s && !s->estDechargee())
                return s;
        return nullptr;
    }
    // Loads the window without answering its check: the case scripts it.
    void charger() {
        // The assignment to saisie happens only once formes::de returns. A box callback that runs
        // during the load therefore still sees the old pointer and must call enChargement.
        ASSERT_TRUE(gestionnaire([this] { saisie = formes::de<entry::Saisie>("SAISIE"); }));
        ASSERT_NE(saisie, nullptr);
    }
};

// A 640x480 photo is reduced by four to a 160x120 thumbnail, which must be on disk after the
// preview.
TEST_F(Procedures, ApercuDeLaListeFaitUneMiniatureDe160Pixels) {
    creerPhoto(Photos1 + QStringLiteral("p1.jpg"), 640, 480);
    ASSERT_NE(ouvrir(), nullptr);
    choisirClasseur(QStringLiteral("classe01"));
    // L_fichier_MouseDown takes no argument, so the photo to preview has to be the list's current
    // item beforehand.
    entry::Saisie::choisir(saisie->L_fichier, QStringLiteral("p1"));
    ASSERT_TRUE(gestionnaire([this] { saisie->L_fichier_MouseDown(); }));

    const QString mini = QStringLiteral("D:\\ALBUMTEST\\miniatur\\classe01\\p1.jpg");
    ASSERT_TRUE(fichiers::existeFichier(mini));
    // The thumbnail is read back from disk, so the sizes checked are those of the file written,
    // not of a picture held in memory. imagerie takes the host path, hence hote.
    const Picture p = imagerie::charge(fichiers::hote(mini)).image;
    EXPECT_EQ(p.largeur(), 160);
    EXPECT_EQ(p.hauteur(), 120);
    // The preview: 1995 twips on its longer side, centred in the photo box.
    EXPECT_FALSE(saisie->L_photo[0]->isHidden());
    EXPECT_EQ(saisie->twips(saisie->L_photo[0]).width(), entry::CoteApercu);
    // The multiplication comes first because 480 / 640 alone is 0 in integers: 1995 * 480 / 640
    // gives 1496.
    EXPECT_EQ(saisie->twips(saisie->L_photo[0]).height(), entry::CoteApercu * 480 / 640);
    EXPECT_EQ(saisie->fichaffich, QStringLiteral("p1"));
}

TEST_F(Procedures, PhotoDisparueBoiteVideEtUneSeuleBoitePhotoAbsente) {
    creerPhoto(Photos1 + QStringLiteral("p1.jpg"));
    ASSERT_NE(ouvrir(), nullptr);
    choisirClasseur(QStringLiteral("classe01"));
    // Removed after the binder was chosen, so the list still names p1 when it is picked.
    QFile::remove(env.chemin(Photos1 + QStringLiteral("p1.jpg")));
    dialogues::script().boite(QStringLiteral("PHOTO ABSENTE"), QStringLiteral("p1"), vbOK);
    ASSERT_TRUE(gestionnaire([this] { choisirPhoto(QStringLiteral("p1")); }));
    EXPECT_TRUE(saisie->L_photo[0]->isHidden());
    EXPECT_TRUE(saisie->E_compression->text().isEmpty());
}

TEST_F(Procedures, PhotoAfficheeAvecSonTexteInfo) {
    // Upright on purpose: the height is then the side that limits the fit, and the width comes out
    // as exactly half of it.
    creerPhoto(Photos1 + QStringLiteral("p1.jpg"), 300, 600);
    ASSERT_NE(ouvrir(), nullptr);
    choisirClasseur(QStringLiteral("classe01"));
    choisirPhoto(QStringLiteral("p1"));
    // The first of the nine lines is the heading "Format(pixels)", so the size is at index 1.
    const QStringList lignes = saisie->E_compression->text().split(QLatin1Char('\n'));
    ASSERT_EQ(lignes.size(), 9) << saisie->E_compression->text().toStdString();
    EXPECT_EQ(lignes[1], QStringLiteral(" 300x600"));
    // Fitted by its height, centred in the photo box.
    const QRect place = saisie->twips(saisie->L_photo[0]);
    EXPECT_EQ(place.height(), saisie->cadreh);
    // Both centres come from integer halving, which can shift them by one twip, hence the
    // tolerance of 1.
    EXPECT_NEAR(place.x() + place.width() / 2, saisie->cadrex + saisie->cadrel / 2, 1);
    EXPECT_EQ(place.width(), saisie->cadreh / 2);
}

// Before the repair, classe01 agrees with 2 photos and 2 rows, classe02 has 0 photos for 1 row,
// and the totals, 2 against 3, disagree as well. Answering Yes deletes the row without a photo,
// which brings the totals to 2 and 2.
TEST_F(Procedures, GrilleDeVerifEnCouleursEtReparationDesLignesSansPhoto) {
    for (const char *p : {"p1", "p2"}) {
        creerPhoto(Photos1 + QLatin1String(p) + QStringLiteral(".jpg"));
        ajouterLigne(QStringLiteral("classe01"), QLatin1String(p));
    }
    ajouterLigne(QStringLiteral("classe02"), QStringLiteral("q1")); // its photo is gone
    dialogues::script().boite(QStringLiteral("CORRECTION"), QStringLiteral("Réparer la base"),
                              vbYes, [this] {
                                  // Asked with the grid shown: classe02 in red.
                                  saisie = enChargement();
                                  // The callback runs while the box is open, the one moment when
                                  // the grid can be seen before its repair.
                                  ASSERT_NE(saisie, nullptr);
                                  EXPECT_EQ(cellule(3, 1), QStringLiteral("0"));
                                  EXPECT_EQ(cellule(3, 2), QStringLiteral("1"));
                                  EXPECT_EQ(fond(3), Grille::couleurDiscordance);
                                  EXPECT_EQ(fond(2), Grille::couleurAccord);
                                  EXPECT_EQ(fond(1), Grille::couleurDiscordance);
                              });
    charger();
    // Three rows were added; only q1, whose photo is missing, is deleted.
    EXPECT_EQ(lignes(), 2);
    EXPECT_TRUE(ligne(QStringLiteral("q1")).isEmpty());
    EXPECT_EQ(cellule(3, 2), QStringLiteral("0"));
    EXPECT_EQ(cellule(1, 1), QStringLiteral("2"));
    EXPECT_EQ(cellule(1, 2), QStringLiteral("2"));
    EXPECT_EQ(fond(3), Grille::couleurAccord);
    EXPECT_EQ(fond(1), Grille::couleurAccord);
    EXPECT_TRUE(saisie->L_repertoire->isEnabled());
    EXPECT_TRUE(saisie->L_fichier->isEnabled());
    EXPECT_GE(dialogues::script().bips(), 1);
}

TEST_F(Procedures, QuitterApresUnEnregistrementEcritLIniCompacteEtFerme) {
    creerPhoto(Photos1 + QStringLiteral("p1.jpg"));
    ASSERT_NE(ouvrir(), nullptr);
    // Removed once the window is open, so that the file found at the end can only have been
    // written by quitting.
    QFile::remove(ini());
    choisirClasseur(QStringLiteral("classe01"));
    choisirPhoto(QStringLiteral("p1"));
    decrire(QStringLiteral("Brest"), QStringLiteral("Noces"), 1962);
    dialogues::script().boite(QStringLiteral("PERSONNAGES"), {}, vbYes);
    ASSERT_TRUE(ok());
    // Recording the photo sets this flag. It is asserted here because the case is about quitting
    // after a change; without one, no compaction is expected.
    ASSERT_TRUE(entry::etatsaisie.bdmodif);

    int compactages = 0;
    // The hook is called before the database file is renamed, so counting its calls counts the
    // compactions.
    dao::essai::avantRenommage([&compactages] { ++compactages; });
    const bool fini = gestionnaire([this] { saisie->B_finsaisie_Click(); });
    // The hook captures a local by reference, so it is taken off before any assertion can leave
    // the function. That is why the handler's result is kept in fini and asserted afterwards.
    dao::essai::avantRenommage({});
    ASSERT_TRUE(fini);
    EXPECT_TRUE(saisie->estDechargee());
    // Cleared by QUITTER to ask for a new start; closing by the window's box leaves it set.
    EXPECT_FALSE(liaisons.initfait);
    EXPECT_EQ(compactages, 1);
    EXPECT_EQ(dao::connexionsOuvertes(), 0);
    EXPECT_TRUE(env.lire(ini()).startsWith("Fichier de configuration Saisie Photos\r\n"));
    EXPECT_FALSE(fichiers::existeFichier(QStringLiteral("D:\\ALBUMTEST\\donnees\\tempbd.mdb")));
    // The row is read from the database after the compaction, which shows that the recorded entry
    // came through it.
    EXPECT_EQ(ligne(QStringLiteral("p1")).value(QStringLiteral("lieu")).toString(),
              QStringLiteral("Brest"));
}

// The photo has its row, so the check finds nothing to ask about, and nothing is recorded before
// quitting: the hook must count 0, yet the INI has to be there.
TEST_F(Procedures, QuitterSansChangementNeCompactePas) {
    creerPhoto(Photos1 + QStringLiteral("p1.jpg"));
    ajouterLigne(QStringLiteral("classe01"), QStringLiteral("p1"));
    ASSERT_NE(ouvrir(), nullptr);
    int compactages = 0;
    dao::essai::avantRenommage([&compactages] { ++compactages; });
    const bool fini = gestionnaire([this] { saisie->B_finsaisie_Click(); });
    dao::essai::avantRenommage({});
    ASSERT_TRUE(fini);
    EXPECT_TRUE(saisie->estDechargee());
    EXPECT_EQ(compactages, 0);
    EXPECT_TRUE(QFile::exists(ini()));
}

TEST_F(Procedures, QuitterAvecDesLignesSansPhotoProposeLaReparationEtResteOuvert) {
    creerPhoto(Photos1 + QStringLiteral("p1.jpg"));
    ajouterLigne(QStringLiteral("classe01"), QStringLiteral("p1"));
    ASSERT_NE(ouvrir(), nullptr);
    // Removed only after opening, so the check made on loading finds no gap and the one made by
    // QUITTER finds 0 photos for 1 row.
    QFile::remove(env.chemin(Photos1 + QStringLiteral("p1.jpg")));
    // The boxes come in this order: No to the warning, then Yes to the repair, which deletes the
    // row and leaves the window open.
    dialogues::script()
        .boite(QStringLiteral("ATTENTION"), QStringLiteral("Total photos= 0"), vbNo)
        .boite(QStringLiteral("CORRECTION"), QStringLiteral("Réparer la base"), vbYes);
    ASSERT_TRUE(gestionnaire([this] { saisie->B_finsaisie_Click(); }));
    EXPECT_FALSE(saisie->estDechargee());
    EXPECT_EQ(lignes(), 0);
    // Row 2 is classe01, whose count of rows has dropped from 1 to 0 in the grid.
    EXPECT_EQ(cellule(2, 2), QStringLiteral("0"));
}

TEST_F(Procedures, FermetureParLaCaseSansVerificationMaisAvecLIni) {
    creerPhoto(Photos1 + QStringLiteral("p1.jpg"));
    ASSERT_NE(ouvrir(), nullptr);
    QFile::remove(ini());
    // Unload is called directly, without B_finsaisie_Click, and no box is scripted since none is
    // expected.
    ASSERT_TRUE(gestionnaire([this] { saisie->Unload(); }));
    EXPECT_TRUE(saisie->estDechargee());
    EXPECT_TRUE(QFile::exists(ini()));
    EXPECT_TRUE(liaisons.initfait) << "only QUITTER asks for a new start";
}

} // namespace
} // namespace album::test

namespace album::test {
namespace {

// A press and release of the left button on an item of a list, as the pointer makes them.
void cliquer(QListWidget *liste, const QString &texte) {
    // value(0) gives a null pointer when no item matches, which the next line turns into a test
    // failure.
    QListWidgetItem *e = liste->findItems(texte, Qt::MatchExactly).value(0);
    ASSERT_NE(e, nullptr) << texte.toStdString();
    // visualItemRect is in the viewport's coordinates, so the event goes to the viewport and not
    // to the list itself.
    const QPointF p = liste->visualItemRect(e).center();
    const QPointF g = liste->viewport()->mapToGlobal(p);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // Qt's buttons argument is the state after the event: the left button is held after a
        // press, and none is after a release.
        QMouseEvent ev(t, p, g, Qt::LeftButton,
                       t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(liste->viewport(), &ev);
    }
}

// One pointer event of the left button on an item of a list.
void souris(QListWidget *liste, const QString &texte, QEvent::Type t, Qt::MouseButtons tenus) {
    QListWidgetItem *e = liste->findItems(texte, Qt::MatchExactly).value(0);
    ASSERT_NE(e, nullptr) << texte.toStdString();
    const QPointF p = liste->visualItemRect(e).center();
    // A move is caused by no button, so its button is NoButton and the held one is told by tenus
    // alone.
    QMouseEvent ev(t, p, liste->viewport()->mapToGlobal(p),
                   t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, tenus, Qt::NoModifier);
    QApplication::sendEvent(liste->viewport(), &ev);
}

// The press on a photo other than the chosen one previews the photo under the pointer, not
// the one chosen before; the release then chooses it.
TEST_F(Procedures, BoutonEnfonceSurUneAutrePhotoEnMontreLApercu) {
    creerPhoto(Photos1 + QStringLiteral("p1.jpg"), 640, 480);
    creerPhoto(Photos1 + QStringLiteral("p2.jpg"), 300, 600);
    ASSERT_NE(ouvrir(), nullptr);
    saisie->Show();
    choisirClasseur(QStringLiteral("classe01"));
    choisirPhoto(QStringLiteral("p1"));
    ASSERT_EQ(saisie->photo(), QStringLiteral("p1"));

    // Only the press is sent, so that the state with the button still down can be checked before
    // the release.
    ASSERT_TRUE(gestionnaire([this] {
        souris(saisie->L_fichier, QStringLiteral("p2"), QEvent::MouseButtonPress, Qt::LeftButton);
    }));
    EXPECT_TRUE(saisie->souristenue);
    EXPECT_EQ(saisie->photo(), QStringLiteral("p2"));
    EXPECT_EQ(saisie->fichaffich, QStringLiteral("p2"));
    EXPECT_FALSE(saisie->L_photo[0]->isHidden());
    // p2's preview: upright, 1995 twips high.
    EXPECT_EQ(saisie->twips(saisie->L_photo[0]).height(), entry::CoteApercu);
    // 1995 * 300 / 600 gives 997 in integers, the half being dropped.
    EXPECT_EQ(saisie->twips(saisie->L_photo[0]).width(), entry::CoteApercu * 300 / 600);
    EXPECT_TRUE(
        fichiers::existeFichier(QStringLiteral("D:\\ALBUMTEST\\miniatur\\classe01\\p2.jpg")));
    EXPECT_FALSE(saisie->O_ajout->isEnabled()) << "the press disables the function options";

    ASSERT_TRUE(gestionnaire([this] {
        souris(saisie->L_fichier, QStringLiteral("p2"), QEvent::MouseButtonRelease, Qt::NoButton);
    }));
    EXPECT_FALSE(saisie->souristenue);
    EXPECT_EQ(saisie->photo(), QStringLiteral("p2"));
    EXPECT_TRUE(saisie->O_ajout->isEnabled());
    // p2 has no row in the database, so the window proposes adding it.
    EXPECT_TRUE(saisie->O_ajout->isChecked());
    EXPECT_TRUE(saisie->E_compression->text().contains(QStringLiteral(" 300x600")));
}

// With the button held, the pointer running down the list previews each photo it reaches;
// the photo is chosen only at the release.
TEST_F(Procedures, BoutonTenuLePointeurParcourtLaListe) {
    creerPhoto(Photos1 + QStringLiteral("p1.jpg"), 640, 480);
    creerPhoto(Photos1 + QStringLiteral("p2.jpg"), 300, 600);
    ASSERT_NE(ouvrir(), nullptr);
    saisie->Show();
    choisirClasseur(QStringLiteral("classe01"));
    ASSERT_TRUE(gestionnaire([this] {
        souris(saisie->L_fichier, QStringLiteral("p1"), QEvent::MouseButtonPress, Qt::LeftButton);
    }));
    EXPECT_EQ(saisie->fichaffich, QStringLiteral("p1"));
    EXPECT_EQ(saisie->twips(saisie->L_photo[0]).width(), entry::CoteApercu);
    ASSERT_TRUE(gestionnaire([this] {
        souris(saisie->L_fichier, QStringLiteral("p2"), QEvent::MouseMove, Qt::LeftButton);
    }));
    EXPECT_TRUE(saisie->souristenue) << "no photo is chosen while the button is held";
    EXPECT_EQ(saisie->fichaffich, QStringLiteral("p2"));
    // The long side is now the height, as p2 is upright; for p1, 640x480, it was the width.
    EXPECT_EQ(saisie->twips(saisie->L_photo[0]).height(), entry::CoteApercu);
    EXPECT_FALSE(saisie->O_ajout->isEnabled());
    ASSERT_TRUE(gestionnaire([this] {
        souris(saisie->L_fichier, QStringLiteral("p2"), QEvent::MouseButtonRelease, Qt::NoButton);
    }));
    EXPECT_FALSE(saisie->souristenue);
    EXPECT_EQ(saisie->photo(), QStringLiteral("p2"));
    EXPECT_TRUE(saisie->O_ajout->isEnabled());
}

TEST_F(Procedures, ClicsDeLUtilisateurSurLeClasseurPuisLaPhoto) {
    creerPhoto(Photos1 + QStringLiteral("p1.jpg"));
    creerPhoto(Photos1 + QStringLiteral("p2.jpg"));
    ASSERT_NE(ouvrir(), nullptr);
    saisie->Show();
    ASSERT_TRUE(
        gestionnaire([this] { cliquer(saisie->L_repertoire, QStringLiteral("classe01")); }));
    // The list shows the names without their ".jpg".
    EXPECT_EQ(elements(saisie->L_fichier),
              (QStringList{QStringLiteral("p1"), QStringLiteral("p2")}));
    ASSERT_TRUE(gestionnaire([this] { cliquer(saisie->L_fichier, QStringLiteral("p2")); }));
    EXPECT_EQ(saisie->photo(), QStringLiteral("p2"));
    EXPECT_FALSE(saisie->L_photo[0]->isHidden());
    EXPECT_TRUE(saisie->E_compression->text().startsWith(QStringLiteral("Format(pixels)\n")));
    EXPECT_TRUE(saisie->O_ajout->isEnabled());
}

} // namespace
} // namespace album::test
