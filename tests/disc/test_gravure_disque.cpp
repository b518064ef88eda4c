// The album disc as the window makes it: burned through a `stdio:` pseudo-drive, read back by
// xorriso, found by the start-up on another machine; the archive names; the essentials; the
// address file; the postcard album beside the photo album; the other editions' texts.
#include "monde_gravure.h"

#include "platform/fichiers/lecteurs.h"
#include "start/depart.h"
#include "support/graveur_image.h"
#include "viewer/chargement.h"

#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <optional>

namespace album::test {
namespace {

using disc::EtatBoutons;

// Adds to MondeGravure two views of a disc: the files of a tree once extracted, and the names at
// the root of the tree prepared for the burner.
class AlbumDisque : public MondeGravure {
protected:
    // Every file of a host tree, as relative paths.
    static QStringList fichiersDe(const QString &dossier) {
        // Hidden files are listed too, so an unwanted one shows up in a comparison. Sorting
        // removes the folder's own order; the expected list must be sorted the same way. Empty
        // folders do not appear.
        QStringList r;
        QDirIterator it(dossier, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            r << QDir(dossier).relativeFilePath(it.next());
        r.sort();
        return r;
    }
    QStringList racineImage() const {
        QStringList r;
        for (const auto &e : s->M_Burner.racine().enfants)
            r << e->nom;
        return r;
    }
};

TEST(Archive, NomsAcceptes) {
    // The accepted names end in brivalon.zip in upper or lower case, with or without a folder or a
    // prefix. A further extension, another type or a cut name is refused.
    const struct {
        const char *chemin;
        bool accepte;
    } cas[] = {
        {"/tmp/BRIVALON.ZIP", true},      {"C:\\x\\old_brivalon.zip", true},
        {"/tmp/brivalon.zip.bak", false}, {"/tmp/brivalon.7z", false},
        {"brivalon.zip", true},           {"ivalon.zip", false},
    };
    for (const auto &c : cas)
        EXPECT_EQ(disc::estArchive(c.chemin), c.accepte) << c.chemin;
    // The card album's folder goes to the disc's root beside the photo album's, so the same name
    // is refused whatever its case. Empty names, separators, ".." and a leading blank are refused
    // too.
    EXPECT_TRUE(disc::nomcartAdmis("Cartes", "Famille"));
    EXPECT_FALSE(disc::nomcartAdmis("FAMILLE", "Famille"));
    EXPECT_FALSE(disc::nomcartAdmis("", "Famille"));
    EXPECT_FALSE(disc::nomcartAdmis("a\\b", "Famille"));
    EXPECT_FALSE(disc::nomcartAdmis("..", "Famille"));
    EXPECT_FALSE(disc::nomcartAdmis(" Cartes", "Famille"));
}

TEST_F(AlbumDisque, ArchiveChoisie) {
    // The three files have the same content, so the name alone decides which one is refused.
    env.ecrire(env.dossierProg() + "/BRIVALON.ZIP", "PK");
    env.ecrire(env.dossierProg() + "/old_brivalon.zip", "PK");
    env.ecrire(env.dossierProg() + "/brivalon.zip.bak", "PK");
    const struct {
        const char *nom;
        const char *titre;
        EtatBoutons etat;
    } cas[] = {
        {"BRIVALON.ZIP", nullptr, EtatBoutons::Pret},
        {"old_brivalon.zip", nullptr, EtatBoutons::Pret},
        {"brivalon.zip.bak", "ERREUR FICHIER", EtatBoutons::ArchiveRefusee},
    };
    for (const auto &c : cas) {
        ASSERT_NE(ouvrir(), nullptr) << c.nom;
        // The refusal box is scripted only for the case that expects it; the accepted names go
        // through without one.
        ASSERT_TRUE(jusquaPret(env.dossierProg() + "/" + c.nom, [&] {
            if (c.titre)
                dialogues::script().boite(c.titre, "Le fichier choisi doit être BRIVALON.ZIP",
                                          vbOK);
        })) << c.nom;
        EXPECT_EQ(s->etat, c.etat) << c.nom;
        const auto ouvertures = dialogues::script().journal();
        // The journal holds every kind of dialog, so the file dialog is looked up by its kind. The
        // iterator is checked against the end before its text is read for the ZIP filter.
        const auto it = std::find_if(ouvertures.begin(), ouvertures.end(), [](const auto &a) {
            return a.genre == dialogues::Affichage::Genre::Ouvrir;
        });
        ASSERT_NE(it, ouvertures.end());
        EXPECT_TRUE(it->texte.contains("*ZIP*")) << it->texte.toStdString();
        if (c.etat == EtatBoutons::Pret) {
            // Letter case is ignored here: the test asks that the archive be at the root, not how
            // its name is written there.
            EXPECT_TRUE(racineImage().contains(c.nom, Qt::CaseInsensitive)) << c.nom;
        }
        // Unloads the windows so that the next case starts from a newly opened one, without this
        // case's state.
        formes::toutDecharger();
    }
}

// Without its marker, its database or an archive the disc is never prepared.
TEST_F(AlbumDisque, SansLEssentielRienNEstPrepare) {
    const struct {
        const char *nom;
        QString fichier;
    } cas[] = {
        {"marqueur", env.chemin("C:\\classbv\\apphotos.txt")},
        {"base", env.chemin("C:\\Famille\\donnees\\Famille.mdb")},
    };
    for (const auto &c : cas) {
        // The file is renamed rather than deleted and put back at the end of the pass, so the
        // second case lacks its own file only.
        const QString cache = c.fichier + ".cache";
        ASSERT_TRUE(QFile::rename(c.fichier, cache));
        ASSERT_NE(ouvrir(), nullptr) << c.nom;
        ASSERT_TRUE(jusquaPret({}, [] {
            dialogues::script().boite("FICHIER ABSENT", "Fichier introuvable:", vbOK);
        })) << c.nom;
        // The window goes back to waiting for an archive and the image size is still zero: the
        // missing file stops the preparation before anything is put on the disc.
        EXPECT_EQ(s->etat, EtatBoutons::AttenteArchive) << c.nom;
        EXPECT_EQ(s->M_Burner.ImageSize(), 0) << c.nom;
        formes::toutDecharger();
        ASSERT_TRUE(QFile::rename(cache, c.fichier));
    }
}

TEST_F(AlbumDisque, DialogueAnnuleNePrepareRien) {
    ASSERT_NE(ouvrir(), nullptr);
    ASSERT_TRUE(clic(s->B_unite));
    // The answer is scripted before the click, because the file dialog opens while the click is
    // being handled. After the cancel, the state, the image and fichzip must be as if no archive
    // had been asked for.
    dialogues::script().annuler(dialogues::Affichage::Genre::Ouvrir);
    ASSERT_TRUE(clic(g->B_zip));
    EXPECT_EQ(s->etat, EtatBoutons::AttenteArchive);
    EXPECT_EQ(s->M_Burner.ImageSize(), 0);
    EXPECT_TRUE(g->fichzip.isEmpty());
}

TEST_F(AlbumDisque, AdresseEmail) {
    ASSERT_NE(ouvrir(), nullptr);
    EXPECT_TRUE(g->T_mail->text().isEmpty());
    ASSERT_TRUE(clic(g->C_mail));
    EXPECT_FALSE(g->C_mail->isChecked()); // no address: the box cannot be ticked
    QTest::keyClicks(g->T_mail, "moi@exemple.fr");
    ASSERT_TRUE(clic(g->C_mail));
    EXPECT_TRUE(g->C_mail->isChecked());
    // Emptying the field unticks the box by itself, so a tick does not outlive its address. It has
    // to be typed and ticked again below.
    g->T_mail->clear();
    EXPECT_FALSE(g->C_mail->isChecked());
    QTest::keyClicks(g->T_mail, "moi@exemple.fr");
    ASSERT_TRUE(clic(g->C_mail));
    ASSERT_TRUE(jusquaPret());
    // The address is written to the program folder as one line ended by CR LF, and the same file
    // name appears at the disc's root.
    EXPECT_EQ(env.lire(env.dossierProg() + "/mailphot.txt"), "moi@exemple.fr\r\n");
    EXPECT_TRUE(racineImage().contains("mailphot.txt"));
    formes::toutDecharger();

    // Unticked: the file stays, the disc goes without it; the window reads it at opening.
    ASSERT_NE(ouvrir(), nullptr);
    // The address comes back without its line end. The tick is not remembered: it has to be given
    // again for each disc.
    EXPECT_EQ(g->T_mail->text(), "moi@exemple.fr");
    EXPECT_FALSE(g->C_mail->isChecked());
    ASSERT_TRUE(jusquaPret());
    EXPECT_FALSE(racineImage().contains("mailphot.txt"));
    EXPECT_TRUE(QFile::exists(env.dossierProg() + "/mailphot.txt"));
}

TEST_F(AlbumDisque, AlbumCartesPostalesSurDFixe) {
    const QString cartes = env.ajouterLecteur('D', "fixe");
    // The marker gives, line by line, the folder, the database, the version and the title. The
    // caption checked below takes CARTES and 2.01 from it.
    env.ecrire("D:\\classbs\\norvesil.txt", "Cartes\r\nCartes.mdb\r\n2.01\r\nMes cartes\r\n");
    // Only five folders are created; identite is left out on purpose, for the check on the disc's
    // tree further down.
    for (const char *f : {"accueil", "donnees", "miniatur", "photos", "texte"})
        env.ecrire(QString("D:\\Cartes\\") + f + "\\c.txt", f);
    env.ecrire("D:\\Cartes\\ncarte.rtf", "{\\rtf1 n}");
    env.ecrire("D:\\Cartes\\ntorvlix.rtf", "{\\rtf1 t}");
    // Scripted before the window opens, since the question about the second album is put during
    // the opening.
    dialogues::script().boite("GRAVURE CARTES POSTALES ?", "Un album cartes postales a été trouvé",
                              vbYes);
    ASSERT_NE(ouvrir(), nullptr);
    EXPECT_TRUE(g->deuxalbums);
    EXPECT_EQ(g->unitecart, "D:");
    ASSERT_TRUE(jusquaPret());
    EXPECT_EQ(s->etat, EtatBoutons::Pret);
    EXPECT_EQ(g->Caption(), "Gravure de FAMILLE 1.02 et CARTES 2.01");
    const QStringList racine = racineImage();
    for (const char *n : {"Cartes", "norvesil.txt", "Famille", "apphotos.txt", "brivalon.zip"})
        EXPECT_TRUE(racine.contains(n)) << n;
    const graveur::NoeudImage *k = s->M_Burner.racine().enfant("Cartes");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->enfants.size(), 8u); // six folders and two manuals
    // The source album has no identite folder, yet the disc gets one, empty. That is how five
    // folders on the drive become six in the tree.
    ASSERT_NE(k->enfant("identite"), nullptr);
    EXPECT_TRUE(k->enfant("identite")->enfants.empty());
    const QStringList info = g->E_info->text().split('\n');
    // value() returns an empty string when the line is missing, so a shorter text fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(info.value(1), "    -les albums FAMILLE et CARTES");
    EXPECT_EQ(info.value(2), "    -les fichiers de reconnaissance:apphotos.txt et norvesil.txt");
    (void)cartes;
}

TEST_F(AlbumDisque, AlbumCartesPostalesNonOffert) {
    // Two reasons not to offer the card album: a drive that is not fixed, or a marker whose first
    // line is no usable folder name. FAMILLE differs from the photo album's name only by its case,
    // and "..\Famille" leads out of the root.
    const struct {
        const char *nom;
        const char *type;
        QByteArray marqueur;
    } cas[] = {
        {"amovible", "amovible", "Cartes\r\n"},
        {"cdrom", "cdrom", "Cartes\r\n"},
        {"nom de l'album photos", "fixe", "FAMILLE\r\n"},
        {"pas un nom", "fixe", "..\\Famille\r\n"},
    };
    for (const auto &c : cas) {
        // D is declared fixed while the marker is written, then declared again with the type of
        // the case, which is the one the window sees.
        env.ajouterLecteur('D', "fixe");
        env.ecrire("D:\\classbs\\norvesil.txt", c.marqueur);
        env.ajouterLecteur('D', c.type);
        ASSERT_NE(ouvrir(), nullptr) << c.nom;
        EXPECT_FALSE(g->deuxalbums) << c.nom;
        EXPECT_TRUE(g->unitecart.isEmpty()) << c.nom;
        // No question is scripted in this test, and the dialog script must have no problem to
        // report once the window is open.
        EXPECT_TRUE(dialogues::script().problemes().isEmpty()) << c.nom;
        formes::toutDecharger();
    }
}

// --- Burned for real --------------------------------------------------------------------------

class AlbumGrave : public AlbumDisque {
protected:
    // The base SetUp comes first, as the disc image is created inside its temporary folder. The
    // drive factory is cleared after it, so that the burner looks for drives itself and finds the
    // stdio: one. The short interval makes the progress checks frequent.
    void SetUp() override {
        AlbumDisque::SetUp();
        pseudo.emplace(env.racine() + "/disque.iso");
        ASSERT_TRUE(pseudo->cree());
        iso = pseudo->chemin();
        graveur::Graveur::fabriqueLecteurs = nullptr;
        graveur::Graveur::intervalleSuivi = 20;
    }
    void TearDown() override {
        // The pseudo-drive goes before the base is taken down, because its image file lies in the
        // folder of that environment.
        pseudo.reset();
        AlbumDisque::TearDown();
    }
    // Gives an empty string when the tool is not installed; the tests below then skip themselves.
    QString xorriso() const { return QStandardPaths::findExecutable("xorriso"); }
    // Waits at most two minutes, then returns the exit code and the text. Standard output comes
    // first and the errors after it, not in the order they were written.
    std::pair<int, QString> lancer(const QStringList &args) const {
        QProcess p;
        p.start(xorriso(), args);
        p.waitForFinished(120000);
        return {p.exitCode(),
                QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
    }
    // Burns the album on the pseudo-drive, the address ticked or not.
    void graver(bool adresse) {
        ASSERT_NE(ouvrir(), nullptr);
        // The pseudo-drive is expected last in the list. The check on "stdio:" stops here if
        // another drive stands there, so the test does not burn on a real one. An empty list gives
        // -1 and is caught before item() is used.
        const int dernier = s->L_graveur->count() - 1;
        ASSERT_GE(dernier, 0);
        ASSERT_TRUE(s->L_graveur->item(dernier)->text().startsWith("stdio:"));
        ASSERT_TRUE(choisirItem(s->L_graveur, dernier));
        if (adresse) {
            QTest::keyClicks(g->T_mail, "moi@exemple.fr");
            ASSERT_TRUE(clic(g->C_mail));
        }
        ASSERT_TRUE(jusquaPret());
        ASSERT_EQ(s->etat, EtatBoutons::Pret);
        ASSERT_TRUE(choisirItem(s->L_vitesse, 0));
        // The success box is scripted before the burn starts, so that it finds its answer when it
        // appears at the end.
        dialogues::script().boite("REUSSITE", "Gravure réussie", vbOK);
        ASSERT_TRUE(clic(s->B_gravure));
        // The spy is set after the click, so this relies on OnWriteDone coming later through the
        // event loop, not during the click. wait() returns false if nothing has come after two
        // minutes.
        QSignalSpy fin(&s->M_Burner, &graveur::Graveur::OnWriteDone);
        ASSERT_TRUE(fin.wait(120000));
        EXPECT_EQ(fin[0][1].toBool(), false);
        EXPECT_EQ(dialogues::script().titres().last(), "REUSSITE");
    }

    QString iso;
    std::optional<test::GraveurImage> pseudo;
};

TEST_F(AlbumGrave, DisqueDAlbumLuParXorrisoPuisOuvertAuDemarrage) {
    if (xorriso().isEmpty())
        GTEST_SKIP() << "xorriso absent";
    graver(true);
    EXPECT_EQ(g->Caption(), "Gravure de FAMILLE 1.02");
    const QStringList info = g->E_info->text().split('\n');
    // The size is asserted before the lines are read by index, since a shorter list would be read
    // past its end.
    ASSERT_EQ(info.size(), 8);
    EXPECT_EQ(info[0], "Seront gravés sur le disque:");
    EXPECT_EQ(info[1], "    -l'album Famille");
    EXPECT_EQ(info[2], "    -son fichier de reconnaissance:apphotos.txt");
    EXPECT_EQ(info[3], "    -le fichier d'installation du logiciel:brivalon.zip");
    EXPECT_EQ(info[7], "    Pour cela:indiquez votre adresse Email et cocher");

    // Here xorriso reads the data again and compares it with the checksums recorded on the disc.
    // -md5 stands before -indev because the checksums are loaded along with the image.
    auto [md5, sortieMd5] =
        lancer({"-md5", "on", "-indev", "stdio:" + iso, "-check_md5", "FAILURE", "--"});
    EXPECT_EQ(md5, 0) << sortieMd5.toStdString();
    auto [v, pvd] = lancer({"-indev", "stdio:" + iso, "-pvd_info"});
    EXPECT_TRUE(pvd.contains("Volume Id    : FAMILLE 1.02")) << pvd.toStdString();

    // The other machine: the disc mounted where the mount table says, under its label.
    const QString media = env.racine() + "/media/FAMILLE 1.02";
    QDir().mkpath(media);
    // Copying out of the image to the file system has to be allowed with -osirrox before -extract
    // can write anything.
    auto [x, sortieX] =
        lancer({"-osirrox", "on", "-indev", "stdio:" + iso, "-extract", "/", media});
    ASSERT_EQ(x, 0) << sortieX.toStdString();
    // Each folder of the profile carries one file named after it, such as
    // Famille/photos/classe01/photos.txt. donnees is the exception, with the database. An extra
    // file on the disc fails the comparison as much as a missing one.
    QStringList attendus{"apphotos.txt", "brivalon.zip", "mailphot.txt"};
    for (const QString &f : disc::profilgravure().dossiers)
        if (f != QLatin1String("donnees"))
            attendus << "Famille/" + f + "/classe01/" + f + ".txt";
    attendus << "Famille/donnees/Famille.mdb";
    for (const QString &m : disc::profilgravure().manuels)
        attendus << "Famille/" + m;
    attendus.sort();
    EXPECT_EQ(fichiersDe(media), attendus);
    // The file list cannot show an empty folder, so the folders directly under Famille are counted
    // as well.
    EXPECT_EQ(QDir(media + "/Famille").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 8);

    // A mount table writes a blank as \040. The folder "FAMILLE 1.02" must come back with its
    // blank, otherwise the disc would be looked for under a path that does not exist. The table is
    // passed as text, so no real drive is needed.
    const QString table = "/dev/sr0 /media/moi/FAMILLE\\0401.02 iso9660 ro 0 0\n";
    const QList<lecteurs::Lecteur> carte =
        lecteurs::carteParDefaut(env.maison(), table, [](const QString &) { return false; });
    ASSERT_EQ(carte.size(), 2);
    EXPECT_EQ(carte[1].type, lecteurs::DRIVE_CDROM);
    EXPECT_EQ(carte[1].racine, "/media/moi/FAMILLE 1.02");

    // Its start-up: the marker at the root of the cdrom drive, the album-disc road.
    formes::toutDecharger();
    // The album on C: is removed, marker and folder, so that the start-up can only find the one on
    // the disc.
    QFile::remove(env.chemin("C:\\classbv\\apphotos.txt"));
    QDir(env.chemin("C:\\Famille")).removeRecursively();
    env.ajouterLecteur('E', "cdrom");
    // A link cannot be made over an existing folder, so E's own folder is removed first. E then
    // shows the files extracted from the disc.
    QDir(env.dossierLecteur('E')).removeRecursively();
    ASSERT_TRUE(QFile::link(media, env.dossierLecteur('E')));
    // Clears what the burning left in the global state; otherwise the values checked below could
    // come from the first half of the test. The windows are then registered before DEPART is
    // fetched by name.
    reinitialiserEtat();
    metriques::definirEcran(1280, 1024);
    start::enregistrerDepart();
    viewer::enregistrerFenetresVisionneuse();
    Fenetre *depart = nullptr;
    ASSERT_TRUE(gestionnaire([&] { depart = formes::forme(QStringLiteral("DEPART")); }));
    EXPECT_EQ(albumcourant.lecteur, "E");
    EXPECT_EQ(albumcourant.nomalbum, "Famille");
    EXPECT_FALSE(albumcourant.albumstock);
    // Either window is accepted, as the start-up may still be loading or may already show the
    // photos.
    EXPECT_TRUE(formes::chargee("Chargement") || formes::chargee("PHOTO"));
    ASSERT_FALSE(albumcourant.chembd.isEmpty());
    // Opening the photos table shows that chembd leads to a usable database and not merely to a
    // path that was filled in.
    dao::Database db(albumcourant.chembd);
    EXPECT_NO_THROW(db.OpenRecordset("photos"));
    db.Close();
    dao::fermerTout(albumcourant.chembd);
}

TEST_F(AlbumGrave, SansAdresseCochee) {
    if (xorriso().isEmpty())
        GTEST_SKIP() << "xorriso absent";
    graver(false);
    auto [l, liste] = lancer({"-indev", "stdio:" + iso, "-ls", "/"});
    EXPECT_FALSE(liste.contains("mailphot.txt")) << liste.toStdString();
    // The marker must be listed: without this check, an empty output from xorriso would pass for a
    // disc without the address.
    EXPECT_TRUE(liste.contains("apphotos.txt")) << liste.toStdString();
}

// Files of the album no disc can carry (a name with ':', links to nothing or out of the album,
// a linked manual among them) are listed before anything is burned; the user may stop there.
// Burned without them, the disc holds a photo linked inside the album as the photo itself.
TEST_F(AlbumGrave, FichiersImpossiblesAnnoncesAvantLaGravure) {
    if (xorriso().isEmpty())
        GTEST_SKIP() << "xorriso absent";
    const QString album = env.chemin("C:\\Famille");
    const QString dehors = env.racine() + "/dehors";
    QDir().mkpath(dehors);
    // The outside file and the one with ':' in its name receive the same text, so a single search
    // of the finished image covers both.
    for (const QString &f : {dehors + "/secret.txt", album + "/photos/classe01/deux:points.jpg"}) {
        QFile fichier(f);
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write("SECRET-HORS-ALBUM");
    }
    // Three kinds of link: to a file outside the album, to a target that does not exist, and a
    // relative one to photos.txt in the same folder. Only the last can go on the disc.
    ASSERT_TRUE(QFile::link(dehors + "/secret.txt", album + "/photos/classe01/dehors.jpg"));
    ASSERT_TRUE(QFile::link(album + "/absent.jpg", album + "/photos/classe01/perdu.jpg"));
    ASSERT_TRUE(QFile::link("photos.txt", album + "/photos/classe01/copie.jpg"));
    // The real manual is removed first, since QFile::link does not replace an existing file.
    QFile::remove(album + "/photo.rtf");
    ASSERT_TRUE(QFile::link(dehors + "/secret.txt", album + "/photo.rtf"));

    ASSERT_NE(ouvrir(), nullptr);
    const int dernier = s->L_graveur->count() - 1;
    ASSERT_TRUE(choisirItem(s->L_graveur, dernier));
    ASSERT_TRUE(jusquaPret({}, [] {
        dialogues::script().boite("FICHIERS NON GRAVES", "Graver le disque sans eux ?", vbNo);
    }));
    // The last box shown is the one that lists the files; its text is read after the answer no.
    const QString liste = dialogues::script().boites().back().texte;
    // Written as the album sees them, never as folders of the machine.
    for (const char *nom : {"photos\\classe01\\deux:points.jpg", "photos\\classe01\\dehors.jpg",
                            "photos\\classe01\\perdu.jpg", "photo.rtf"})
        EXPECT_TRUE(liste.contains(QStringLiteral("    C:\\Famille\\") + QString::fromUtf8(nom)))
            << nom << " in " << liste.toStdString();
    EXPECT_FALSE(liste.contains(env.racine())) << liste.toStdString();
    // The link inside the album can be burned, so it must not be announced among the files left
    // out.
    EXPECT_FALSE(liste.contains("copie.jpg"));
    EXPECT_EQ(s->etat, EtatBoutons::Choix) << "no burn without the user's yes";

    // The same window is used again: after the no it is back at the choice, and a second pass puts
    // the question again, this time answered yes.
    ASSERT_TRUE(jusquaPret({}, [] {
        dialogues::script().boite("FICHIERS NON GRAVES", "Graver le disque sans eux ?", vbYes);
    }));
    ASSERT_EQ(s->etat, EtatBoutons::Pret);
    ASSERT_TRUE(choisirItem(s->L_vitesse, 0));
    dialogues::script().boite("REUSSITE", "Gravure réussie", vbOK);
    ASSERT_TRUE(clic(s->B_gravure));
    QSignalSpy fin(&s->M_Burner, &graveur::Graveur::OnWriteDone);
    ASSERT_TRUE(fin.wait(120000));
    EXPECT_FALSE(fin[0][1].toBool());
    const QString media = env.racine() + "/extrait";
    auto [x, sortieX] =
        lancer({"-osirrox", "on", "-indev", "stdio:" + iso, "-extract", "/", media});
    ASSERT_EQ(x, 0) << sortieX.toStdString();
    // The link was followed when the disc was made: copie.jpg comes out as an ordinary file with
    // the content of photos.txt, which is "photos".
    QFile copie(media + "/Famille/photos/classe01/copie.jpg");
    ASSERT_TRUE(copie.open(QIODevice::ReadOnly));
    EXPECT_EQ(copie.readAll(), "photos");
    EXPECT_FALSE(QFileInfo(copie).isSymLink());
    // exists() follows links and is false for one whose target is missing, so isSymLink() is asked
    // too: neither the file nor a dead link may be on the disc.
    for (const char *nom : {"photos/classe01/dehors.jpg", "photos/classe01/perdu.jpg", "photo.rtf"})
        EXPECT_FALSE(QFileInfo(media + "/Famille/" + nom).exists() ||
                     QFileInfo(media + "/Famille/" + nom).isSymLink())
            << nom;
    // The raw image is searched as well, which would find the text even if no folder entry led to
    // it.
    QFile isoLu(iso);
    ASSERT_TRUE(isoLu.open(QIODevice::ReadOnly));
    EXPECT_FALSE(isoLu.readAll().contains("SECRET-HORS-ALBUM"));
}

// --- The other editions -------------------------------------------------------------------

class AlbumCartes : public AlbumDisque {
protected:
    Edition edition() const override { return Edition::CartesPostales; }
};

TEST_F(AlbumCartes, TextesEtCapacite) {
    ASSERT_NE(ouvrir(), nullptr);
    EXPECT_EQ(g->Caption(), "Gravure de FAMILLE Version 1.02 du 14/07/2026");
    EXPECT_TRUE(g->E_info->text().contains("logiciel brisomel"));
    // With almost no free space the capacity box must appear and the window return to the choice.
    // The tree is already filled by then, which lets the test count its folders and look for the
    // marker norvesil.txt.
    dvd->libres = 1;
    ASSERT_TRUE(jusquaPret({}, [] {
        dialogues::script().boite(
            "CAPACITE DISQUE",
            "Capacité du disque insuffisante.\rEspace nécessaire pour l'album:", vbOK);
    }));
    EXPECT_EQ(s->etat, EtatBoutons::Choix);
    const graveur::NoeudImage *a = s->M_Burner.racine().enfant("Famille");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->enfants.size(), 7u); // five folders, two manuals
    EXPECT_NE(s->M_Burner.racine().enfant("norvesil.txt"), nullptr);
}

class AlbumMariage : public AlbumDisque {
protected:
    Edition edition() const override { return Edition::Mariage; }
};

TEST_F(AlbumMariage, TextesEtEcriture) {
    // One hour, in milliseconds, keeps the progress timer from firing during the test, which calls
    // Timer1_Timer itself. It is set before the window opens.
    graveur::Graveur::intervalleSuivi = 3600 * 1000;
    ASSERT_NE(ouvrir(), nullptr);
    EXPECT_TRUE(g->E_info->text().contains("logiciel briquanelo"));
    dvd->libres = 1;
    ASSERT_TRUE(jusquaPret({}, [] {
        dialogues::script().boite(
            "CAPACITE DISQUE",
            "Capacité du disque insuffisante.\rEspace nécessaire pour l'album:", vbOK);
    }));
    // With enough room, the same window can be tried again after the refusal and reaches the ready
    // state.
    dvd->libres = 1 << 20;
    ASSERT_TRUE(jusquaPret());
    ASSERT_EQ(s->etat, EtatBoutons::Pret);
    EXPECT_NE(s->M_Burner.racine().enfant("mariage.txt"), nullptr);
    ASSERT_TRUE(choisirItem(s->L_vitesse, 0));
    // An image size of 3 with a single step at 1 gives 100 / 3, shown as 33 %.
    dvd->tailleImage = 3;
    dvd->etapes = {{1, 1, 0, false, false}};
    ASSERT_TRUE(clic(s->B_gravure));
    // The simulated drive moves to its step first and the timer's method is called after it,
    // because the displayed text comes from what the drive reports at that moment.
    dvd->avancer();
    s->Timer1_Timer();
    EXPECT_EQ(s->E_etat->text(), "Gravure:33 %");
}

} // namespace
} // namespace album::test
