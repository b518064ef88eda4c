// The viewer-side comment window: the comment tree and its version, the diskette, the sources
// and lists, storing and deleting texts, the burn panel's inertness, the pictures.
#include "monde_textphot.h"

namespace album::test {
namespace {

using comments::Textphot;

// Fixture for the window tests, with everything inherited from MondeTextphot. The underscore keeps
// its name apart from comments::Textphot, which the using-declaration above brings into the same
// scope.
class Textphot_ : public MondeTextphot {};

TEST_F(Textphot_, PremiereOuvertureCreeLArbre) {
    photo("Classe01", "img001");
    ASSERT_NE(ouvrir(), nullptr);
    EXPECT_EQ(env.lire(arbre("version.txt")), "1.05\r\n");
    // The binder is called "Classe01" in the album, but its folder in the tree is written in small
    // letters.
    EXPECT_TRUE(QFileInfo(arbre("classe01")).isDir());
    // This test adds no photo to classe02: its folder is created all the same.
    EXPECT_TRUE(QFileInfo(arbre("classe02")).isDir());
    // The exact count would reveal a second folder differing by case alone, "Classe01" beside
    // "classe01".
    EXPECT_EQ(QDir(arbre()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
    EXPECT_EQ(env.lire(env.dossierProg() + "/textphot.txt"), QByteArray());
    EXPECT_EQ(t->Caption(), "ENREGISTREMENT DE TEXTES DE COMMENTAIRES");
    EXPECT_TRUE(t->O_cdrom->isChecked());
    EXPECT_TRUE(t->O_texte->isChecked());
    // Nothing can be typed until a photo has been chosen, since the text would belong to none.
    EXPECT_TRUE(t->T_texte->Locked());
    EXPECT_FALSE(t->B_supp->isEnabled());
    EXPECT_FALSE(t->B_grav->isEnabled());
}

// The tree keeps the higher of its own version and the one asked for, and that is what is
// returned. Versions compare as numbers of hundredths: 1.05 is 105, 2.10 is 210 and 10.00 is 1000.
TEST(ArbreVisu, VersionsEnCentiemes) {
    Environnement env;
    // These tests have no fixture, so the shared state is reset and the album set by hand before
    // the tree is used.
    reinitialiserEtat();
    albumcourant.repapp = env.dossierProg();
    albumcourant.nomalbum = QStringLiteral("famille");
    albumcourant.lecteur = QStringLiteral("E");
    EXPECT_EQ(comments::versionarbre("1.05"), "1.05");
    EXPECT_EQ(comments::versionarbre("2.01"), "2.01");
    // An older version asked for does not bring the tree down from 2.01.
    EXPECT_EQ(comments::versionarbre("1.05"), "2.01");
    EXPECT_EQ(comments::versionarbre("2.10"), "2.10");
    // Compared as text, "10.00" would come before "2.10" and the tree would not move.
    EXPECT_EQ(comments::versionarbre("10.00"), "10.00");
    // A tree without its version file is repaired, opened normally.
    QFile::remove(env.dossierProg() + "/famille/version.txt");
    // With its file gone, the tree's 10.00 is forgotten and the version asked for is written anew.
    EXPECT_EQ(comments::versionarbre("1.05"), "1.05");
    EXPECT_EQ(env.lire(env.dossierProg() + "/famille/version.txt"), "1.05\r\n");
}

// A simple name can stand as one folder or file name. A space or a dot inside it is accepted;
// names that are blank or made of dots, and those with a separator, a colon or a tab, are refused
// because they could lead elsewhere or not be valid names.
TEST(ArbreVisu, NomsSimples) {
    for (const char *n : {"classe01", "img 1", "photo.2020"})
        EXPECT_TRUE(comments::nomsimple(QString::fromUtf8(n))) << n;
    for (const char *n : {"", " ", ".", "..", "a\\b", "a/b", "c:x", "a\tb"})
        EXPECT_FALSE(comments::nomsimple(QString::fromUtf8(n))) << n;
}

TEST_F(Textphot_, SansDisquetteRienHorsDuDossierProgramme) {
    photo("Classe01", "img001");
    ASSERT_NE(ouvrir(), nullptr);
    EXPECT_TRUE(t->racinedisquette.isEmpty());
    // Without a diskette the click must not move the choice: "CDRom" stays checked.
    ASSERT_TRUE(clic(t->O_disket));
    EXPECT_TRUE(t->O_cdrom->isChecked());
    EXPECT_FALSE(t->O_disket->isChecked());
    EXPECT_EQ(QDir(disque).entryList(QDir::Files).size(), 0);
}

TEST_F(Textphot_, DisquetteMarqueeEtProtegee) {
    photo("Classe01", "img001");
    // Put in before the window opens, because the drive is already looked at during the opening.
    const QString a = disquette();
    ASSERT_NE(ouvrir(), nullptr);
    EXPECT_EQ(t->racinedisquette, "A:\\");
    // Writing this marker is also how the window learns whether the diskette can be written.
    EXPECT_TRUE(QFile::exists(a + "/textphot.txt"));
    EXPECT_TRUE(t->O_disket->isEnabled());
    // Write-protected: the marker cannot be written, the option goes.
    QFile::setPermissions(a + "/textphot.txt", QFileDevice::ReadOwner);
    // A click on another source looks at the drive again, so a diskette that has become protected
    // is noticed without reopening the window.
    ASSERT_TRUE(clic(t->O_disque));
    EXPECT_FALSE(t->O_disket->isEnabled());
    EXPECT_TRUE(t->racinedisquette.isEmpty());
    // Writable again: the next press on "CDRom" finds it.
    QFile::setPermissions(a + "/textphot.txt", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Press and release are sent apart to show that the drive is looked at on the press, before
    // the release completes the click.
    ASSERT_TRUE(gestionnaire([&] { QTest::mousePress(t->O_cdrom, Qt::LeftButton); }));
    EXPECT_TRUE(t->O_disket->isEnabled());
    ASSERT_TRUE(gestionnaire([&] { QTest::mouseRelease(t->O_cdrom, Qt::LeftButton); }));
    // A drive without its diskette.
    env.demonter('A');
    // The same look on a press also notices that the diskette has been taken out.
    ASSERT_TRUE(gestionnaire([&] { QTest::mousePress(t->O_disque, Qt::LeftButton); }));
    EXPECT_FALSE(t->O_disket->isEnabled());
    ASSERT_TRUE(gestionnaire([&] { QTest::mouseRelease(t->O_disque, Qt::LeftButton); }));
}

TEST_F(Textphot_, ListesParSource) {
    photo("Classe01", "img001");
    photo("Classe01", "img002");
    photo("classe02", "img101");
    const QString a = disquette();
    rtfHote(arbre("classe01/img002.rtf"), QStringLiteral("à moi"));
    rtfHote(a + "/classe02/img101.rtf", QStringLiteral("sur la disquette"));
    // This file and the two after it must not be listed: the first has an unknown binder, the
    // others unknown photos. The apostrophe in the last name would end a quoted SQL string if it
    // were put into a query as it stands.
    rtfHote(a + "/autre/img101.rtf", QStringLiteral("classeur inconnu"));
    rtfHote(a + "/classe02/inconnue.rtf", QStringLiteral("photo inconnue"));
    rtfHote(a + "/classe02/o'k.rtf", QStringLiteral("nom avec apostrophe"));
    ASSERT_NE(ouvrir(), nullptr);
    // "CDRom" lists the album's binders as the album spells them; the two other sources list the
    // folders that hold texts, hence "classe01" from the tree.
    EXPECT_EQ(elements(t->L_repertoire), (QStringList{"Classe01", "classe02"}));
    ASSERT_TRUE(classeur("Classe01"));
    EXPECT_EQ(elements(t->L_fichier), (QStringList{"img001", "img002"}));
    ASSERT_TRUE(clic(t->O_disque));
    EXPECT_EQ(elements(t->L_repertoire), QStringList{"classe01"});
    ASSERT_TRUE(classeur("classe01"));
    // img001 has no text in the tree, so it is missing from this list although it is in the album.
    EXPECT_EQ(elements(t->L_fichier), QStringList{"img002"});
    ASSERT_TRUE(clic(t->O_disket));
    EXPECT_EQ(elements(t->L_repertoire), QStringList{"classe02"});
    ASSERT_TRUE(classeur("classe02"));
    EXPECT_EQ(elements(t->L_fichier), QStringList{"img101"});
}

TEST_F(Textphot_, EnregistrerDansLArbreEtSurLaDisquette) {
    photo("Classe01", "img001", true, false, {64, 48});
    rtfHote(disque + "/famille/texte/Classe01/img001.rtf", QStringLiteral("Texte du disque"));
    const QString a = disquette();
    ASSERT_NE(ouvrir(), nullptr);
    ASSERT_TRUE(choisir("Classe01", "img001"));
    // The tree has no text for this photo yet, so the one on the album disc is shown, and it can
    // be edited.
    EXPECT_EQ(t->T_texte->Text(), "Texte du disque");
    EXPECT_EQ(t->E_text->text(), "Texte Classe01\\img001 enregistré sur le CDRom");
    EXPECT_EQ(t->E_textecdr->text(), "Texte CDRom:Oui");
    EXPECT_FALSE(t->T_texte->Locked());
    taper(QStringLiteral("Mon souvenir"));
    ASSERT_TRUE(clic(t->B_okperson));
    EXPECT_EQ(comments::EditeurTexte::textebrut(arbre("classe01/img001.rtf")), "Mon souvenir");
    EXPECT_EQ(comments::EditeurTexte::textebrut(a + "/classe01/img001.rtf"), "Mon souvenir");
    // Still two folders: the text went into the existing "classe01" and did not create a
    // "Classe01" beside it.
    EXPECT_EQ(QDir(arbre()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
    EXPECT_FALSE(t->editeur->textemodif);
    // The album disc is never written.
    EXPECT_EQ(comments::EditeurTexte::textebrut(disque + "/famille/texte/Classe01/img001.rtf"),
              "Texte du disque");
    // Empty: both copies go, also when the diskette holds none.
    QFile::remove(a + "/classe01/img001.rtf");
    taper(QString());
    ASSERT_TRUE(clic(t->B_okperson));
    EXPECT_FALSE(QFile::exists(arbre("classe01/img001.rtf")));
    // With no stored text left there is nothing to delete or to send.
    EXPECT_FALSE(t->B_supp->isEnabled());
    EXPECT_FALSE(t->B_mail->isEnabled());
}

TEST_F(Textphot_, SupprimerAvecCDRomNeFaitRien) {
    photo("Classe01", "img001");
    rtfHote(arbre("classe01/img001.rtf"), QStringLiteral("à moi"));
    ASSERT_NE(ouvrir(), nullptr);
    ASSERT_TRUE(choisir("Classe01", "img001"));
    // The button is enabled because the tree holds a text, yet the click does nothing while
    // "CDRom" is the source: deleting needs the tree as the source.
    ASSERT_TRUE(t->B_supp->isEnabled());
    ASSERT_TRUE(clic(t->B_supp));
    EXPECT_TRUE(QFile::exists(arbre("classe01/img001.rtf")));
    // From the tree it goes.
    ASSERT_TRUE(clic(t->O_disque));
    ASSERT_TRUE(choisir("classe01", "img001"));
    ASSERT_TRUE(clic(t->B_supp));
    EXPECT_FALSE(QFile::exists(arbre("classe01/img001.rtf")));
    // The tree's list shows photos that have a text there, so the photo leaves the list along with
    // its file.
    EXPECT_TRUE(t->L_fichier->count() == 0);
}

TEST_F(Textphot_, PanneauDeGravureRendToutInerte) {
    photo("Classe01", "img001");
    photo("classe02", "img101");
    rtfHote(arbre("classe01/img001.rtf"), QStringLiteral("à moi"));
    bool attache = false;
    // Registered before the window opens, because it is called during the opening. Finding a
    // burner is what lets B_grav be enabled once a photo with a text is chosen.
    comments::enregistrerPanneauGravure([&](Textphot &f) {
        attache = true;
        f.graveurtrouve = true;
    });
    ASSERT_NE(ouvrir(), nullptr);
    EXPECT_TRUE(attache);
    ASSERT_TRUE(choisir("Classe01", "img001"));
    EXPECT_TRUE(t->B_grav->isEnabled());
    // An unsaved change, so that an unwanted store, paste, deletion or closing would show in the
    // text, the file or a question box.
    taper(QStringLiteral("x"));
    // Raised by hand in place of opening the panel: the window's controls consult this flag.
    t->panneaugravure = true;
    const QStringList binders = elements(t->L_repertoire);
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{
             t->B_okperson, t->B_supp, t->B_police, t->B_coller, t->O_disque, t->O_audio,
             t->B_finperson, t->B_doc})
        ASSERT_TRUE(clic(b)) << b->objectName().toStdString();
    // Choosing another binder would normally ask about the unsaved text and empty the box; here
    // the photo and its text stay.
    ASSERT_TRUE(classeur("classe02"));
    EXPECT_EQ(t->photoaffichee, true);
    EXPECT_EQ(t->T_texte->Text(), "x");
    EXPECT_EQ(comments::EditeurTexte::textebrut(arbre("classe01/img001.rtf")), "à moi");
    EXPECT_TRUE(formes::chargee(paramedition().fenetrecomvisu));
    EXPECT_FALSE(formes::chargee(QStringLiteral("DOC")));
    t->panneaugravure = false;
}

// The three ways of leaving an unsaved text ask the same question: another photo, another binder
// and the quit button. "No" must leave everything as it was, and "Yes" lets the window close.
TEST_F(Textphot_, QuestionDuTexteNonEnregistre) {
    photo("Classe01", "img001", false, false, {64, 48});
    photo("Classe01", "img002", false, false, {64, 48});
    photo("classe02", "img101");
    ASSERT_NE(ouvrir(), nullptr);
    ASSERT_TRUE(choisir("Classe01", "img001"));
    taper(QStringLiteral("Gardé"));
    dialogues::script().boite("ERREUR", "Modifications non enregistrées.\rContinuer ?", vbNo, {},
                              vbYesNo + vbQuestion);
    ASSERT_TRUE(appuyer("img002") && lacher("img002"));
    EXPECT_EQ(t->T_texte->Text(), "Gardé");
    dialogues::script().boite("ERREUR", "Continuer ?", vbNo);
    ASSERT_TRUE(classeur("classe02"));
    // The list had already moved to classe02 with the click, so after "No" the choice has to be
    // put back on the binder of the text shown.
    EXPECT_EQ(t->classeur(), "Classe01");
    EXPECT_EQ(t->T_texte->Text(), "Gardé");
    dialogues::script().boite("ERREUR", "Continuer ?", vbNo);
    ASSERT_TRUE(clic(t->B_finperson));
    EXPECT_TRUE(formes::chargee(paramedition().fenetrecomvisu));
    dialogues::script().boite("ERREUR", "Continuer ?", vbYes);
    ASSERT_TRUE(clic(t->B_finperson));
    EXPECT_FALSE(formes::chargee(paramedition().fenetrecomvisu));
}

TEST_F(Textphot_, PhotosEtMiniatures) {
    photo("Classe01", "troisdeux", false, false, {1500, 1000});
    photo("Classe01", "quatretrois", false, false, {1600, 1200});
    // The longer side becomes 2000: 150 by 100 gives 2000 by 1333.3. The picture is centred in a
    // height of 4170 starting at 3730, so its top is 3730 + (4170 - 1333.3) / 2, about 5148.
    EXPECT_EQ(comments::placeminiaturevisu(150, 100),
              QRectF(2190, 3730 + (4170 - 4000.0 / 3) / 2, 2000, 4000.0 / 3));
    // For an upright picture the height is the longer side and takes the 2000.
    EXPECT_EQ(comments::placeminiaturevisu(100, 150).height(), 2000);
    ASSERT_NE(ouvrir(), nullptr);
    ASSERT_TRUE(classeur("Classe01"));
    ASSERT_TRUE(appuyer("troisdeux"));
    // The press shows the small picture and the release the large one, so both sizes are checked
    // within one choice.
    EXPECT_NEAR(Fenetre::twips(t->L_photo->width()), 2000, 15);
    ASSERT_TRUE(lacher("troisdeux"));
    // Each shape has its own large size, and both keep the proportions: 6375 by 4250 is 3:2, and
    // 5780 by 4335 is 4:3.
    EXPECT_NEAR(Fenetre::twips(t->L_photo->width()), 6375, 15);
    EXPECT_NEAR(Fenetre::twips(t->L_photo->height()), 4250, 15);
    ASSERT_TRUE(appuyer("quatretrois") && lacher("quatretrois"));
    EXPECT_NEAR(Fenetre::twips(t->L_photo->width()), 5780, 15);
    EXPECT_NEAR(Fenetre::twips(t->L_photo->height()), 4335, 15);
}

TEST_F(Textphot_, DocOuvreLeManuelDuLecteur) {
    ASSERT_NE(ouvrir(), nullptr);
    ASSERT_TRUE(clic(t->B_doc));
    // The topic is set for the manual's window, which then opens on the part about this one.
    EXPECT_EQ(liaisons.rubrique, "textphot");
    EXPECT_TRUE(formes::chargee(QStringLiteral("DOC")));
}

} // namespace
} // namespace album::test
