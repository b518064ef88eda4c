// The wedding loading window on both roads: the disc found and identified, its marker and
// database kept in the program folder, the empty album, the welcome photo and its animation.
#include "visu_mariage_essai.h"

namespace album::test {
namespace {

// Places a wedding album on a simulated disc in F: or on the hard disk D:, opens the viewer and
// follows the loading window until the photo window appears or the program ends. On the disc road
// the marker is looked for and identified first, then it and the database are copied into the
// program folder, where the viewer reads them. Message boxes are answered by the script queued
// beforehand. `fin::termine()` tells whether the program ended, and `formes::chargee` which window
// is still there.
class ChargementMariage : public MondeVisuMariage {};

// Closes the database and then releases whatever is still held on the file, so that the caller can
// replace or reopen it.
bool aColonne(const QString &base, const QString &colonne) {
    dao::Database db(base);
    const bool r = db.TableDefs(QStringLiteral("photos")).contient(colonne);
    db.Close();
    dao::fermerTout(base);
    return r;
}

TEST_F(ChargementMariage, RouteCdLeDernierLecteurAvecMarqueurRacineGagne) {
    // D: also has a marker at its root, for another album, and is the current drive: F: must still
    // win over both.
    env.ecrire(QStringLiteral("D:\\mariage.txt"), marqueurMariage("AUTRE", "1"));
    albumCd(photos(3), QLatin1Char('F'));
    albumcourant.lecteur = QStringLiteral("D");
    ASSERT_NE(ouvrirJusquaPhoto(), nullptr);
    EXPECT_EQ(albumcourant.lecteur, QStringLiteral("F"));
    EXPECT_EQ(albumcourant.nomalbum, QStringLiteral("MARIAGE"));
    // The name followed by the version number.
    EXPECT_EQ(albumcourant.nomalbumc, QStringLiteral("MARIAGE1"));
    EXPECT_EQ(albumcourant.titrealbum, QStringLiteral("Lulu et Jojo Tartempion"));
    EXPECT_EQ(albumcourant.lieumariage, QStringLiteral("Chambéry"));
    // The viewer works on the copy in the program folder, not on the disc.
    EXPECT_EQ(albumcourant.chembd, fichiers::joindre(albumcourant.repapp, "MARIAGE.mdb"));
    // The copies of the disc's marker and database, byte for byte.
    EXPECT_EQ(env.lire(prog("MARIAGE.maj")), env.lire("F:\\mariage.txt"));
    EXPECT_EQ(env.lire(prog("MARIAGE.mdb")), env.lire("F:\\MARIAGE\\donnees\\MARIAGE.mdb"));
    EXPECT_EQ(photo()->Caption(), QStringLiteral("Mariage de Lulu et Jojo Tartempion: 3 Photos"));
}

// No drive has a marker: one box, one beep, and the program ends without a viewer.
TEST_F(ChargementMariage, RouteCdSansMarqueurCdromAbsentEtFin) {
    albumcourant.lecteur.clear();
    albumcourant.albumstock = false;
    script().boite("CDROM ABSENT", "Le CDRom MARIAGE n'a été trouvé dans aucune unité", vbOK);
    EXPECT_FALSE(ouvrirVisionneuse());
    EXPECT_TRUE(fin::termine());
    EXPECT_EQ(script().bips(), 1);
}

// The name and version in the marker are right, but a changed credit line is enough for the disc
// to be refused.
TEST_F(ChargementMariage, CreditFautifErreurDisqueEtFin) {
    albumCd(photos(2));
    // The album disc is laid out read-only, so its folder must be opened for writing before the
    // marker can be replaced.
    rendreEcrivable(env.dossierLecteur('F'));
    env.ecrire("F:\\mariage.txt",
               marqueurMariage("MARIAGE", "1", "Lulu", QStringLiteral("Fait maison")));
    script().boite("ERREUR DISQUE", "Erreur d'identification", vbOK);
    EXPECT_FALSE(ouvrirVisionneuse());
    EXPECT_TRUE(fin::termine());
    // The refusal comes before the copy: no database reaches the program folder.
    EXPECT_FALSE(QFile::exists(prog("MARIAGE.mdb")));
}

// A disc database without the two columns gets them in its copy; the disc itself stays as it was.
TEST_F(ChargementMariage, CopieDeLaBaseRecoitTexteEtAudio) {
    albumCd(photos(2));
    rendreEcrivable(env.dossierLecteur('F'));
    // Declared as a fixed drive while its database is altered; `graver` then makes it a disc
    // again, before the viewer looks for it.
    env.ajouterLecteur('F', "fixe");
    {
        dao::Database db(env.chemin("F:\\MARIAGE\\donnees\\MARIAGE.mdb"));
        db.Execute("ALTER TABLE photos DROP COLUMN audio");
        db.Execute("ALTER TABLE photos DROP COLUMN texte");
        db.Close();
        // The file must be released before the folder is made into a disc.
        dao::fermerTout(env.chemin("F:\\MARIAGE\\donnees\\MARIAGE.mdb"));
    }
    graver('F');
    ASSERT_NE(ouvrirJusquaPhoto(), nullptr);
    EXPECT_TRUE(aColonne(prog("MARIAGE.mdb"), "Texte"));
    EXPECT_TRUE(aColonne(prog("MARIAGE.mdb"), "Audio"));
    EXPECT_FALSE(aColonne(env.chemin("F:\\MARIAGE\\donnees\\MARIAGE.mdb"), "Audio"));
}

// A kept copy of version 3 and a disc 2 of the same album: the question, then Yes or No.
TEST_F(ChargementMariage, DisqueAncienDemandeDisque3) {
    for (const int reponse : {int(vbYes), int(vbNo)}) {
        SCOPED_TRACE(reponse);
        formes::toutDecharger();
        // The end of the program is a global state and has to be cleared, or a pass could read the
        // end left by another.
        fin::reinitialiser();
        albumCd(photos(2), QLatin1Char('F'), "2");
        env.ecrire(albumcourant.repapp + "\\MARIAGE.maj", marqueurMariage("MARIAGE", "3"));
        // Not a real database: with No only its bytes are compared, and with Yes it is overwritten
        // before being opened.
        env.ecrire(albumcourant.repapp + "\\MARIAGE.mdb", "version 3");
        script().boite("DISQUE 2", "Utiliser de préférence le disque 3.", reponse, {},
                       vbYesNo + vbQuestion);
        if (reponse == vbYes) {
            ASSERT_NE(ouvrirJusquaPhoto(), nullptr);
            // Yes puts the older disc's marker and database in place of the kept version 3.
            EXPECT_EQ(env.lire(prog("MARIAGE.maj")), env.lire("F:\\mariage.txt"));
            EXPECT_EQ(env.lire(prog("MARIAGE.mdb")), env.lire("F:\\MARIAGE\\donnees\\MARIAGE.mdb"));
        } else {
            EXPECT_FALSE(ouvrirVisionneuse());
            EXPECT_TRUE(fin::termine());
            // No ends the program and leaves the kept copy untouched.
            EXPECT_EQ(env.lire(prog("MARIAGE.mdb")), QByteArray("version 3"));
        }
        EXPECT_EQ(script().problemes(), QStringList());
        formes::toutDecharger();
        // The Yes pass opened this database; it must be released before the next pass writes over
        // it.
        dao::fermerTout(prog("MARIAGE.mdb"));
        // The disc's folder is read-only and must be made writable to be emptied, so that the next
        // pass can lay the album out again.
        rendreEcrivable(env.dossierLecteur('F'));
        QDir(env.dossierLecteur('F')).removeRecursively();
        QDir().mkpath(env.dossierLecteur('F'));
        script().reinitialiser();
    }
}

// The same empty album ends differently on each road: from the hard disk the viewer gives way and
// the program goes on, from a disc the program ends.
TEST_F(ChargementMariage, AlbumVideMenuOuFin) {
    albumDisqueDur({});
    script().boite("ALBUM VIDE", "L'album MARIAGE ne contient aucune photo.", vbOK);
    EXPECT_TRUE(ouvrirVisionneuse());
    EXPECT_FALSE(fin::termine());
    EXPECT_FALSE(albumcourant.visuactive);
    EXPECT_FALSE(formes::chargee("Chargement"));
    EXPECT_FALSE(formes::chargee("PHOTO"));

    albumCd({}, QLatin1Char('F'));
    script().boite("ALBUM VIDE", "L'album MARIAGE ne contient aucune photo.", vbOK);
    EXPECT_FALSE(ouvrirVisionneuse());
    EXPECT_TRUE(fin::termine());
}

TEST_F(ChargementMariage, PhotoDuJourTexteEtAnimation) {
    albumDisqueDur(photos(2));
    for (const char *n : {"a.jpg", "b.jpg", "c.jpg"})
        photoAccueil("D:", n, 300, 200);
    // The photo of the day follows the date's serial number modulo the number of photos, counting
    // from 0: 40000 leaves 1 when divided by 3, giving b.jpg, and 40001 leaves 2, giving c.jpg.
    for (const auto &[serie, attendu] : {std::pair{40000, "b.jpg"}, std::pair{40001, "c.jpg"}}) {
        // The photo is chosen when the window loads, so the window must go before the date
        // changes.
        formes::toutDecharger();
        metriques::definirAujourdhui(vb::jourDeSerie(serie));
        ASSERT_TRUE(ouvrirVisionneuse());
        ASSERT_NE(chargement(), nullptr);
        EXPECT_TRUE(chargement()->photoAccueil().endsWith(attendu)) << serie;
    }
    auto *c = chargement();
    EXPECT_EQ(c->T_chargement->text(),
              "Mariage de Lulu et Jojo Tartempion\r\nle samedi 1er juin 2024\r\n à Chambéry");
    EXPECT_EQ(c->Width(), 3975);
    const int texte = c->T_chargement->height() * 15;
    // The window is sized in whole pixels.
    EXPECT_NEAR(c->Height(), 200 * 3975 / 300 + texte + 270 + ecran.corrhaut, 7);
    std::map<int, double> diviseurs;
    ASSERT_TRUE(gestionnaire([&] {
        for (int i = 0; i < 81; ++i) {
            // Read before the tick, which changes it, so each divisor is filed under the count
            // that produced it.
            const int compteur = c->compteur();
            c->Timer_Timer();
            diviseurs[compteur] = c->diviseur();
        }
    }));
    // The divisor halves every 20 ticks, as 2 to the power of count / 20: 80 gives 16, 60 gives 8
    // and 0 gives 1, the full size.
    EXPECT_DOUBLE_EQ(diviseurs[80], 16);
    EXPECT_DOUBLE_EQ(diviseurs[60], 8);
    EXPECT_DOUBLE_EQ(diviseurs[40], 4);
    EXPECT_DOUBLE_EQ(diviseurs[20], 2);
    EXPECT_NEAR(diviseurs[0], 1, 1e-9);
    EXPECT_NEAR(c->L_chargement->width() * 15, 3975, 15);
    EXPECT_FALSE(formes::chargee("PHOTO"));
    // The 81 ticks took the count from 80 to 0; it is the next one that opens the viewer.
    ASSERT_TRUE(gestionnaire([&] { c->Timer_Timer(); }));
    // Deletions put off with deleteLater wait for an event loop; this carries them out at once, so
    // that the loading window is really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(photo(), nullptr);
    EXPECT_FALSE(formes::chargee("Chargement"));
}

TEST_F(ChargementMariage, PortraitFenetrePlusHauteQueLarge) {
    ecran.corrhaut = 120; // measured from the start window's frame
    albumDisqueDur(photos(1));
    photoAccueil("D:", "seule.jpg", 200, 300);
    ASSERT_TRUE(ouvrirVisionneuse());
    auto *c = chargement();
    ASSERT_NE(c, nullptr);
    // Not framed yet, the window has nothing to measure: the correction stays the frame's.
    EXPECT_EQ(ecran.corrhaut, 120);
    // For an upright photo it is the height that takes the 3975 twips.
    EXPECT_NEAR(c->Height(), 3975 + c->T_chargement->height() * 15 + 270 + ecran.corrhaut, 7);
}

// No welcome photo, one that is no picture, one named "a.b.jpg": the viewer comes at once.
TEST_F(ChargementMariage, SansPhotoDaccueilLisibleVersPhoto) {
    albumDisqueDur(photos(1));
    const struct {
        const char *nom;
        // Left empty beside a name, it asks for a real picture to be drawn; otherwise these bytes
        // are written as the file.
        QByteArray contenu;
    } cas[] = {{nullptr, {}}, {"illisible.jpg", "pas une image"}, {"a.b.jpg", {}}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom ? c.nom : "aucune");
        formes::toutDecharger();
        // Clears the previous case's photo, so that the folder holds at most the one under test.
        QDir(env.chemin("D:\\MARIAGE\\accueil")).removeRecursively();
        QDir().mkpath(env.chemin("D:\\MARIAGE\\accueil"));
        if (c.nom && c.contenu.isEmpty())
            photoAccueil("D:", c.nom, 300, 200);
        else if (c.nom)
            env.ecrire(QStringLiteral("D:\\MARIAGE\\accueil\\") + c.nom, c.contenu);
        ASSERT_TRUE(ouvrirVisionneuse());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_NE(photo(), nullptr);
        EXPECT_FALSE(formes::chargee("Chargement"));
    }
}

} // namespace
} // namespace album::test
