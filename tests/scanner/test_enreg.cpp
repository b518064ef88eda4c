// Saving a new photo from the save frame: the name checks, the uniqueness across binders, the
// photo and thumbnail written, the hand-over to the photo-entry window, a binder that cannot
// be written; the photo list; the full-binder warning and the new binder.
#include "monde_scanner.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace album::test {
namespace {

// Paths are written as the program sees them, with drive letters that `env` maps to real folders.
// Both end in a backslash, so a file name can be appended directly.
const QString Photos1 = QStringLiteral("D:\\ALBUMTEST\\photos\\classe01\\");
const QString Miniatures1 = QStringLiteral("D:\\ALBUMTEST\\miniatur\\classe01\\");

// A test usually calls `pret`, chooses a binder with `classeur` and validates a name with `ok`. A
// successful save unloads "SCANNER" and leaves the name and binder in `liaisons`, while a refusal
// keeps the window loaded, which is how the tests tell the two apart.
class Enreg : public MondeScanner {
protected:
    // The setting is changed after the base set-up so that it is not overwritten there. With "non"
    // the tests need no second drive; the new-binder test switches to "oui" and then expects the
    // folders on C: as well.
    void SetUp() override {
        MondeScanner::SetUp();
        configprog.sauvegarde = QStringLiteral("non");
    }
    // The window opened from the photo-entry window, with a picture ready and the save frame
    // opened by "ENREG SOUS".
    void pret(const Picture &p = image(300, 200)) {
        // SAISIE is opened only when absent, so the helper can follow a toutDecharger or find the
        // window already there. The order then matters: the picture must be ready before "ENREG
        // SOUS" is clicked. A failed assertion in here leaves the helper only, not the test that
        // called it.
        if (!formes::chargee(QStringLiteral("SAISIE"))) {
            ouvrir();
            saisie->Show();
        }
        charger();
        scan->Show();
        preparer(p);
        ASSERT_TRUE(gestionnaire([&] { QTest::mouseClick(scan->B_enrsous, Qt::LeftButton); }));
    }
    // The user clicks a binder of the list.
    bool classeur(const QString &c) {
        // value(0) gives a null pointer when no binder has that exact name, instead of reading
        // past an empty list.
        QListWidgetItem *e = scan->L_repertoire->findItems(c, Qt::MatchExactly).value(0);
        EXPECT_NE(e, nullptr) << c.toStdString();
        // EXPECT_NE records the failure but does not stop, so this return keeps the null entry
        // from being used below.
        if (!e)
            return false;
        // The click goes to the viewport, since that is the widget receiving the list's mouse
        // events and visualItemRect is in its coordinates.
        return gestionnaire([&] {
            QTest::mouseClick(scan->L_repertoire->viewport(), Qt::LeftButton, {},
                              scan->L_repertoire->visualItemRect(e).center());
        });
    }
    // The text replaces what the field held, so the same window can try several names in turn. The
    // binder chosen earlier stays in force.
    bool ok(const QString &nom) {
        scan->T_fichier->setText(nom);
        return gestionnaire([&] { QTest::mouseClick(scan->B_okenreg, Qt::LeftButton); });
    }
    // The pointer moved over a widget, no button held.
    static void bouger(QWidget *w, QPoint p) {
        // sendEvent delivers the move at once, so its effects can be checked on return. Qt drops a
        // move without a button on a widget that has no mouse tracking, so this also relies on the
        // viewport having it.
        QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    QSize tailleJpeg(const QString &chemin) const {
        const QByteArray o = env.lire(chemin);
        const auto e = imagerie::lireEnteteJpeg(o.constData(), o.size());
        // Anything that is not a readable JPEG, a missing file included, should end as an invalid
        // QSize, which equals none of the sizes expected.
        return e ? QSize(e->largeur, e->hauteur) : QSize();
    }
    int composantes(const QString &chemin) const {
        const QByteArray o = env.lire(chemin);
        const auto e = imagerie::lireEnteteJpeg(o.constData(), o.size());
        // Zero stands for an unreadable header and so matches neither 1 (grey) nor 3 (colour).
        return e ? e->composants : 0;
    }
    static void fichiersVides(const QString &dossier, int n, const QString &extension) {
        // Names run f000, f001 and so on, each file holding one byte, which is enough where files
        // are only counted. `dossier` is a plain prefix: it needs its final backslash, and
        // anything after that starts the file name.
        for (int i = 0; i < n; ++i)
            fichiers::ecrireOctets(
                dossier + QStringLiteral("f%1.").arg(i, 3, 10, QLatin1Char('0')) + extension, "x");
    }
};

TEST_F(Enreg, LesNomsRefusesLeSontAvantToutChemin) {
    pret();
    // With a binder chosen, the missing-binder box cannot take the place of the name boxes
    // expected below.
    ASSERT_TRUE(classeur(QStringLiteral("classe01")));
    // Nine characters are one too many for the limit of 8. The other cases stay within it, so each
    // is refused for its content. The extract is only the part of the message that tells one
    // reason from another.
    const struct {
        const char *nom;
        const char *titre;
        const char *extrait;
        bool bip;
    } cas[] = {
        {"", "NOM DE PHOTO", "Nom de photo absent", true},
        {"abcdefghi", "NOM DE PHOTO", "Le nom de photo ne doit pas excéder 8 caractères", true},
        {"a/b", "NOM DE PHOTO INCORRECT", "La photo a/b porte un nom incorrect", true},
        {"a\\b", "NOM DE PHOTO INCORRECT", "séparateur", true},
        {"a:b", "NOM DE PHOTO INCORRECT", "séparateur", true},
        {"x..y", "NOM DE PHOTO INCORRECT", "\"..\"", true},
        {".abc", "NOM DE PHOTO INCORRECT", "point au début", true},
        {"a*b", "NOM DE PHOTO INCORRECT", "séparateur", true},
        {"a?b", "NOM DE PHOTO INCORRECT", "séparateur", true},
        {"a|b", "NOM DE PHOTO INCORRECT", "séparateur", true},
        {" abc", "NOM DE PHOTO INCORRECT", "blanc", true},
        {"a\tb", "NOM DE PHOTO INCORRECT", "contrôle", true},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        // Clearing the script in each pass puts the beep count back to zero and drops the previous
        // box, so the count below belongs to this name alone.
        dialogues::script().reinitialiser();
        dialogues::script().boite(QString::fromUtf8(c.titre), QString::fromUtf8(c.extrait), vbOK,
                                  {}, vbExclamation);
        ASSERT_TRUE(ok(QString::fromUtf8(c.nom)));
        EXPECT_EQ(dialogues::script().bips(), c.bip ? 1 : 0);
        EXPECT_TRUE(formes::chargee(QStringLiteral("SCANNER")));
    }
    // The binder's folder is read once after all the refusals, since a file left by any of them
    // would still be there.
    EXPECT_TRUE(QDir(env.chemin(QStringLiteral("D:\\ALBUMTEST\\photos\\classe01")))
                    .entryList(QDir::Files)
                    .isEmpty());
}

TEST_F(Enreg, SansClasseurRienNEstEcrit) {
    pret();
    // No binder has been clicked, so a name that is valid in itself still leads to this box.
    dialogues::script().boite(QStringLiteral("CLASSEUR ABSENT"),
                              QStringLiteral("Indiquer un classeur"), vbOK);
    ASSERT_TRUE(ok(QStringLiteral("photo1")));
    EXPECT_TRUE(formes::chargee(QStringLiteral("SCANNER")));
    EXPECT_TRUE(liaisons.fichacquis.isEmpty());
    EXPECT_EQ(fichiersPhotos(), 0);
}

TEST_F(Enreg, UnNomDejaPrisDansUnClasseurEstRefuse) {
    // The binder and its photo exist before the window opens, and the name will be tried from
    // another binder, classe01.
    creerClasseur(QStringLiteral("D:"), QStringLiteral("famille1"));
    creerPhoto(QStringLiteral("D:\\ALBUMTEST\\photos\\famille1\\noel.jpg"));
    // A file of another kind does not take the name.
    fichiers::ecrireOctets(Photos1 + QStringLiteral("ete.txt"), "x");
    pret();
    ASSERT_TRUE(classeur(QStringLiteral("classe01")));
    // Unlike the malformed names, a name already taken brings a box without a beep, so the count
    // must not move.
    const int bips = dialogues::script().bips();
    // "Noel" is typed and noel.jpg is on the disk: the comparison ignores case. The message gives
    // the name as typed, then the binder and name found.
    dialogues::script().boite(QStringLiteral("NOM DE PHOTO INCORRECT"),
                              QStringLiteral("La photo Noel est déjà enregistrée:\rfamille1\\noel\r"
                                             "Choisir un autre nom."),
                              vbOK, {}, vbExclamation);
    ASSERT_TRUE(ok(QStringLiteral("Noel")));
    EXPECT_EQ(dialogues::script().bips(), bips);
    EXPECT_TRUE(scan->nomexiste);
    EXPECT_TRUE(formes::chargee(QStringLiteral("SCANNER")));
    // The same window accepts another name after the refusal, although ete.txt exists, because
    // only the name of a photo counts as taken.
    ASSERT_TRUE(ok(QStringLiteral("ete")));
    EXPECT_FALSE(formes::chargee(QStringLiteral("SCANNER")));
}

TEST_F(Enreg, LaPhotoEstTailcompEtLaMiniatureSuitLaRegleDes160) {
    // The longer side is brought down to 160 and the other follows: 2000 x 160 / 3000 = 106.7,
    // rounded to 107. A picture of 150 x 100 is not enlarged. For 3000 x 2 the short side would be
    // 0.1, and it is held at 1.
    const struct {
        int l, h;
        QSize miniature;
    } cas[] = {{3000, 2000, {160, 107}},
               {2000, 3000, {107, 160}},
               {150, 100, {150, 100}},
               {3000, 2, {160, 1}}};
    int n = 0;
    for (const auto &c : cas) {
        SCOPED_TRACE(c.l * 10000 + c.h);
        // The previous pass left SAISIE loaded, so everything is unloaded and `pret` starts again
        // from nothing.
        formes::toutDecharger();
        // The counter changes the picture in each pass and also numbers the photo, so no name is
        // already taken in classe02.
        pret(image(c.l, c.h, false, ++n));
        ASSERT_TRUE(classeur(QStringLiteral("classe02")));
        const QString nom = QStringLiteral("photo%1").arg(n);
        ASSERT_TRUE(ok(nom));
        // "tailcomp.jpg" as the save wrote it at the current factor.
        const QByteArray comp = env.lire(env.dossierProg() + QStringLiteral("/tailcomp.jpg"));
        const QString photo = QStringLiteral("D:\\ALBUMTEST\\photos\\classe02\\") + nom + ".jpg";
        const QString miniature =
            QStringLiteral("D:\\ALBUMTEST\\miniatur\\classe02\\") + nom + ".jpg";
        // The comparison is byte for byte: the photo is the compressed file itself, and encoding
        // the picture a second time could not be relied on to match.
        EXPECT_EQ(env.lire(photo), comp);
        EXPECT_EQ(tailleJpeg(miniature), c.miniature);
        EXPECT_EQ(composantes(miniature), 3);
        EXPECT_FALSE(formes::chargee(QStringLiteral("SCANNER")));
        // These two fields are what the photo-entry window receives, so they must be filled by the
        // time "SCANNER" is unloaded.
        EXPECT_EQ(liaisons.fichacquis, nom);
        EXPECT_EQ(liaisons.classacquis, QStringLiteral("classe02"));
    }
}

TEST_F(Enreg, UneImageGriseDonnePhotoEtMiniatureEn8Bits) {
    pret(image(400, 300, true));
    ASSERT_TRUE(classeur(QStringLiteral("classe01")));
    ASSERT_TRUE(ok(QStringLiteral("grise")));
    // One component in the header means that the grey picture was not widened to colour, either in
    // the photo or in the reduced copy.
    EXPECT_EQ(composantes(Photos1 + QStringLiteral("grise.jpg")), 1);
    EXPECT_EQ(composantes(Miniatures1 + QStringLiteral("grise.jpg")), 1);
    // 300 x 160 / 400 = 120.
    EXPECT_EQ(tailleJpeg(Miniatures1 + QStringLiteral("grise.jpg")), QSize(160, 120));
}

// The road as the user makes it: SAISIE opens the window, the photo is saved, SAISIE shows it
// with its binder and name chosen, ready to be recorded.
TEST_F(Enreg, SaisieMontreLaPhotoRetournee) {
    ouvrir();
    saisie->Show();
    charger();
    scan->Show();
    // `pret` is not used here because the mode and the acquisition flag have to be set between
    // showing the window and preparing the picture.
    liaisons.modeacquis = QStringLiteral("scanner");
    liaisons.acquisencours = true;
    preparer(image(640, 480));
    ASSERT_TRUE(gestionnaire([&] { QTest::mouseClick(scan->B_enrsous, Qt::LeftButton); }));
    ASSERT_TRUE(classeur(QStringLiteral("classe01")));
    ASSERT_TRUE(ok(QStringLiteral("Vacances")));
    EXPECT_FALSE(formes::chargee(QStringLiteral("SCANNER")));
    EXPECT_TRUE(saisie->isVisible());
    EXPECT_EQ(entry::Saisie::texte(saisie->L_repertoire), QStringLiteral("classe01"));
    // The list shows the name in lower case, while the files checked below keep the capital that
    // was typed.
    EXPECT_EQ(entry::Saisie::texte(saisie->L_fichier), QStringLiteral("vacances"));
    EXPECT_TRUE(fichiers::existeFichier(Photos1 + QStringLiteral("Vacances.jpg")));
    EXPECT_TRUE(fichiers::existeFichier(Miniatures1 + QStringLiteral("Vacances.jpg")));
    // The photo is not recorded yet: SAISIE offers to record it.
    EXPECT_TRUE(ligne(QStringLiteral("vacances")).isEmpty());
    EXPECT_TRUE(saisie->O_ajout->isEnabled());
    // The program INI was written at the unload.
    EXPECT_EQ(ini(QStringLiteral("torvanex.ini")).value(24), QStringLiteral("2"));
}

TEST_F(Enreg, UnClasseurQuOnNePeutEcrireNeLaisseAucunFichier) {
    // rmdir removes only an empty folder, and it must go before a file can take its name. The
    // photos' folder stays writable, so the failure concerns the thumbnail alone, and the photo
    // must not remain without it.
    pret();
    // The thumbnails' binder folder is a file: nothing can be written in it.
    QDir(env.chemin(QStringLiteral("D:\\ALBUMTEST\\miniatur"))).rmdir(QStringLiteral("classe01"));
    fichiers::ecrireOctets(QStringLiteral("D:\\ALBUMTEST\\miniatur\\classe01"), "x");
    ASSERT_TRUE(classeur(QStringLiteral("classe01")));
    dialogues::script().boite(QStringLiteral("ERREUR ENREGISTREMENT"),
                              QStringLiteral("miniatur\\classe01\\photo1.jpg"), vbOK);
    ASSERT_TRUE(ok(QStringLiteral("photo1")));
    EXPECT_FALSE(fichiers::existeFichier(Photos1 + QStringLiteral("photo1.jpg")));
    // Hidden files are listed too, so that a temporary file with a dotted name would also be
    // noticed.
    EXPECT_TRUE(QDir(env.chemin(QStringLiteral("D:\\ALBUMTEST\\photos\\classe01")))
                    .entryList(QDir::Files | QDir::Hidden)
                    .isEmpty());
    EXPECT_TRUE(formes::chargee(QStringLiteral("SCANNER")));
    // The name is not handed over after a failure, and the save frame stays usable for another
    // try.
    EXPECT_TRUE(liaisons.fichacquis.isEmpty());
    EXPECT_TRUE(scan->B_okenreg->isEnabled());
    EXPECT_TRUE(scan->L_repertoire->isVisibleTo(scan));
    // Another binder then works.
    ASSERT_TRUE(classeur(QStringLiteral("classe02")));
    ASSERT_TRUE(ok(QStringLiteral("photo1")));
    EXPECT_FALSE(formes::chargee(QStringLiteral("SCANNER")));
}

TEST_F(Enreg, LUniteRetireeEstUneErreurDEnregistrement) {
    pret();
    ASSERT_TRUE(classeur(QStringLiteral("classe01")));
    // The drive goes away after the binder is chosen, so the failure comes at the save and not
    // while the list is read.
    env.demonter('D');
    dialogues::script().boite(QStringLiteral("ERREUR ENREGISTREMENT"),
                              QStringLiteral("Disque non prêt"), vbOK);
    ASSERT_TRUE(ok(QStringLiteral("photo1")));
    // The missing drive must be reported as a save error and not as an error of the picture.
    EXPECT_FALSE(dialogues::script().titres().contains(QStringLiteral("ERREUR IMAGE")));
    // The drive is put back before looking for the file, since its absence from an unmounted drive
    // would prove nothing.
    env.monter('D');
    EXPECT_FALSE(fichiers::existeFichier(Photos1 + QStringLiteral("photo1.jpg")));
    EXPECT_TRUE(formes::chargee(QStringLiteral("SCANNER")));
    EXPECT_TRUE(scan->B_okenreg->isEnabled());
    // Once the unit is back, the same OK records the photo.
    ASSERT_TRUE(ok(QStringLiteral("photo1")));
    EXPECT_FALSE(formes::chargee(QStringLiteral("SCANNER")));
}

// --- Photo list --------------------------------------------------------------------------------

TEST_F(Enreg, LaListeMontreUneFenetreDeNomsSansRienEffacer) {
    // Forty names, p00 to p39, exceed the 29 rows of this screen. The text file must neither
    // appear among them nor be removed by the listing.
    for (int i = 0; i < 40; ++i)
        creerPhoto(Photos1 + QStringLiteral("p%1.jpg").arg(i, 2, 10, QLatin1Char('0')), 16, 12);
    fichiers::ecrireOctets(Photos1 + QStringLiteral("lisez.txt"), "x");
    ecranClasse(1024, 768);
    charger();
    liaisons.modeacquis = QStringLiteral("retouche");
    scan->dimenreg(); // 29 rows in mode "retouche"
    ASSERT_EQ(scan->lignesret, 28);
    // The selection is cleared so that choosing classe01 is a change. The handler is then called
    // directly, without a mouse click.
    scan->L_repertoire->setCurrentRow(-1);
    ASSERT_TRUE(gestionnaire([&] {
        entry::Saisie::choisir(scan->L_repertoire, QStringLiteral("classe01"));
        scan->L_repertoire_Click();
    }));
    ASSERT_EQ(scan->L_fichret->count(), 29);
    EXPECT_EQ(scan->L_fichret->item(0)->text(), QStringLiteral("p00"));
    EXPECT_EQ(scan->L_fichret->item(28)->text(), QStringLiteral("p28"));
    // The scroll bar stops at the last index, 40 - 1 = 39, so any name can be brought to the top
    // row. At 20 the list holds the 40 - 20 = 20 names that remain, not a full window.
    EXPECT_EQ(scan->A_fich->maximum(), 39);
    scan->A_fich->setValue(20);
    ASSERT_EQ(scan->L_fichret->count(), 20);
    EXPECT_EQ(scan->L_fichret->item(0)->text(), QStringLiteral("p20"));
    EXPECT_EQ(scan->L_fichret->item(19)->text(), QStringLiteral("p39"));
    EXPECT_TRUE(fichiers::existeFichier(Photos1 + QStringLiteral("lisez.txt")));
}

TEST_F(Enreg, LePointeurSurLaListeMontreLaMiniatureEtCopieLeNom) {
    // Only "ancien" has a thumbnail, and its size of 40 x 30 gives the proportions checked below.
    creerPhoto(Photos1 + QStringLiteral("ancien.jpg"), 64, 48);
    creerPhoto(Miniatures1 + QStringLiteral("ancien.jpg"), 40, 30);
    creerPhoto(Photos1 + QStringLiteral("autre.jpg"), 64, 48);
    pret();
    ASSERT_TRUE(classeur(QStringLiteral("classe01")));
    QWidget *vue = scan->L_fichret->viewport();
    const QPoint premier = scan->L_fichret->visualItemRect(scan->L_fichret->item(0)).center();
    ASSERT_TRUE(gestionnaire([&] { bouger(vue, premier); }));
    EXPECT_EQ(scan->nomapercu, QStringLiteral("ancien"));
    EXPECT_TRUE(scan->L_miniat->isVisibleTo(scan));
    EXPECT_EQ(scan->twips(scan->L_miniat).width(), 1320);
    // The preview takes the width of 1320 and keeps the proportions: 1320 x 30 / 40 = 990.
    EXPECT_EQ(scan->twips(scan->L_miniat).height(), 990);
    // Passing over the name only previews it; the click is what puts it in the field and in
    // `liaisons`.
    ASSERT_TRUE(gestionnaire([&] { QTest::mouseClick(vue, Qt::LeftButton, {}, premier); }));
    EXPECT_EQ(scan->T_fichier->text(), QStringLiteral("ancien"));
    EXPECT_EQ(liaisons.fichacquis, QStringLiteral("ancien"));
    EXPECT_EQ(liaisons.classacquis, QStringLiteral("classe01"));
    EXPECT_TRUE(scan->B_okenreg->isEnabled());
    // Below the last name: nothing chosen, no preview.
    ASSERT_TRUE(gestionnaire([&] { bouger(vue, QPoint(10, vue->height() - 3)); }));
    EXPECT_FALSE(scan->L_miniat->isVisibleTo(scan));
    EXPECT_TRUE(scan->nomapercu.isEmpty());
}

// --- Binders -----------------------------------------------------------------------------------

TEST_F(Enreg, DeuxCentsFichiersDemandentSiLeClasseurEstPlein) {
    fichiersVides(Photos1, 150, QStringLiteral("jpg"));
    // The "z" is the start of the file names, not a folder: zf000.wav and its fellows join the 150
    // photos in classe01. That makes 150 + 50 = 200 files, which shows that sounds count too.
    fichiersVides(Photos1 + QStringLiteral("z"), 50, QStringLiteral("wav"));
    // One file fewer than 200, so classe02 must raise no box: the limit itself is the first count
    // that does.
    fichiersVides(QStringLiteral("D:\\ALBUMTEST\\photos\\classe02\\"), 199, QStringLiteral("jpg"));
    pret();
    const size_t avant = dialogues::script().boites().size();
    ASSERT_TRUE(classeur(QStringLiteral("classe02")));
    EXPECT_EQ(dialogues::script().boites().size(), avant);

    const QString texte = QStringLiteral(
        "Ce classeur comporte déjà  200 photos.\r"
        "La norme ISO 9660 recommande un maximum de 200 photos par classeur.\r"
        "Vous pouvez:\r"
        "-Continuer,en dérogeant à la norme ISO 9660(risque d'allongement des temps d'accès au "
        "CD/DVD).\r"
        "-Continuer,en changeant de classeur.\r"
        "-Créer un nouveau classeur de 8 caractères.\r"
        "Continuer ?");
    dialogues::script().boite(QStringLiteral("CLASSEUR PLEIN"), texte, vbYes, {},
                              vbYesNo + vbQuestion);
    ASSERT_TRUE(classeur(QStringLiteral("classe01")));
    ASSERT_EQ(dialogues::script().boites().size(), avant + 1);
    // The scripted box can be matched on an extract, so the recorded text is also compared whole,
    // down to its spaces and line ends.
    EXPECT_EQ(dialogues::script().boites()[avant].texte, texte);
    // Answering Yes carries on in the same binder, without the frame for a new one.
    EXPECT_FALSE(scan->F_ajourep->isVisibleTo(scan));

    dialogues::script().boite(QStringLiteral("CLASSEUR PLEIN"), {}, vbNo);
    // Going through classe02 makes the next click on classe01 a fresh choice. It raises no box, so
    // the scripted No is still waiting.
    ASSERT_TRUE(classeur(QStringLiteral("classe02")));
    ASSERT_TRUE(classeur(QStringLiteral("classe01")));
    EXPECT_TRUE(scan->F_ajourep->isVisibleTo(scan));
    EXPECT_EQ(scan->twips(scan->F_ajourep).x(), 1320);
    EXPECT_EQ(scan->twips(scan->F_ajourep).y(), 0);
    // The frame takes the place of the photo list, and leaving it must bring the list back.
    EXPECT_FALSE(scan->L_fichret->isVisibleTo(scan));
    ASSERT_TRUE(gestionnaire([&] { QTest::mouseClick(scan->B_quitajout, Qt::LeftButton); }));
    EXPECT_FALSE(scan->F_ajourep->isVisibleTo(scan));
    EXPECT_TRUE(scan->L_fichret->isVisibleTo(scan));
}

TEST_F(Enreg, EnRetoucheAucunCompte) {
    // 250 files are above the limit, so the silence expected below comes from the mode and not
    // from the count.
    fichiersVides(Photos1, 250, QStringLiteral("jpg"));
    charger();
    liaisons.modeacquis = QStringLiteral("retouche");
    scan->autorreg(true, true, true, true);
    ASSERT_TRUE(gestionnaire([&] {
        entry::Saisie::choisir(scan->L_repertoire, QStringLiteral("classe01"));
        scan->L_repertoire_Click();
    }));
    EXPECT_TRUE(dialogues::script().boites().empty());
}

TEST_F(Enreg, UnNouveauClasseurEstCreeEtSaisieLeVoit) {
    env.ajouterLecteur('C');
    // With the backup on, a new binder has to be created on C: as well as on D:, so the drive is
    // added first.
    configprog.sauvegarde = QStringLiteral("oui");
    ouvrir();
    saisie->Show();
    charger();
    scan->Show();
    // The frame is shown directly, which spares filling a binder with 200 files to reach it.
    scan->F_ajourep->show();
    // "xxxxxxxx" has eight characters but is the field's resting text, so it is refused.
    // "CLASSE01" meets classe01 whatever the case. "ab/cdefg" also has eight characters, which
    // takes it past the length check to the one on its separator.
    const struct {
        const char *nom;
        const char *titre;
        const char *extrait;
    } refus[] = {
        {"abc", "ERREUR DANS LE NOM",
         "Un nom de classeur doit comporter exactement 8 caractères et ne pas être xxxxxxxx"},
        {"xxxxxxxx", "ERREUR DANS LE NOM", "exactement 8 caractères"},
        {"abcdefghi", "ERREUR DANS LE NOM", "exactement 8 caractères"},
        {"CLASSE01", "ERREUR DANS LE NOM", "Ce classeur existe déjà"},
        {"ab/cdefg", "ERREUR DANS LE NOM", "ne peut pas être un nom de classeur"},
    };
    for (const auto &r : refus) {
        SCOPED_TRACE(r.nom);
        dialogues::script().reinitialiser();
        dialogues::script().boite(QString::fromUtf8(r.titre), QString::fromUtf8(r.extrait), vbOK,
                                  {}, vbExclamation);
        scan->T_ajout->setText(QString::fromUtf8(r.nom));
        ASSERT_TRUE(gestionnaire([&] { QTest::mouseClick(scan->B_okajout, Qt::LeftButton); }));
        // The field returns to its resting text after each refusal, and no new binder is
        // announced.
        EXPECT_EQ(scan->T_ajout->text(), QStringLiteral("xxxxxxxx"));
        EXPECT_FALSE(liaisons.ajoutclass);
    }
    EXPECT_FALSE(fichiers::existeDossier(QStringLiteral("C:\\ALBUMTEST\\photos\\classe01")));

    scan->T_ajout->setText(QStringLiteral("Voyages1"));
    ASSERT_TRUE(gestionnaire([&] { QTest::mouseClick(scan->B_okajout, Qt::LeftButton); }));
    for (const char *d : {"photos", "miniatur", "texte", "audio"}) {
        SCOPED_TRACE(d);
        // The real folders are looked at here, with the case as typed, although the list below
        // shows the name in lower case.
        EXPECT_TRUE(QDir(env.dossierLecteur('D') + "/ALBUMTEST/" + d + "/Voyages1").exists());
        EXPECT_TRUE(QDir(env.dossierLecteur('C') + "/ALBUMTEST/" + d + "/Voyages1").exists());
    }
    EXPECT_TRUE(liaisons.ajoutclass);
    EXPECT_EQ(scanner::Scanner::texte(scan->L_repertoire), QStringLiteral("voyages1"));
    EXPECT_FALSE(scan->F_ajourep->isVisibleTo(scan));
    EXPECT_EQ(scan->T_ajout->text(), QStringLiteral("xxxxxxxx"));
    // The photo-entry window's next activation lists it.
    ASSERT_TRUE(gestionnaire([&] { saisie->Show(); }));
    // SAISIE was loaded before the binder existed, so finding it there proves that its list was
    // read again.
    EXPECT_FALSE(
        saisie->L_repertoire->findItems(QStringLiteral("voyages1"), Qt::MatchExactly).isEmpty());
}

} // namespace
} // namespace album::test
