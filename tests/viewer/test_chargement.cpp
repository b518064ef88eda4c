// The welcome window on both roads: the database prepared, the disc identified and copied,
// the viewer INI read, the welcome photo and its animation.
#include "monde_visu.h"

#include "platform/base/vb.h"
#include "shared/calimp.h"
#include "shared/inivisu.h"
#include "start/configfich.h"

#include <QDate>

namespace album::test {
namespace {

// The years give the "1990 - 2001" and the row count the "3 Photos" of the expected caption. The
// disc numbers 1.01, 1.02 and 1.02 all truncate to 1, the value awaited in intcdromid, and none
// reaches the 1.03 used later to mark a newer copy.
const QList<LignePhoto> troisPhotos = {
    ligne(QStringLiteral("p1"), 1990, QStringLiteral("Lyon"), QStringLiteral("Noël"),
          QStringLiteral("Jean"), QStringLiteral("photo"), 1.01),
    ligne(QStringLiteral("p2"), 1995, QStringLiteral("Paris"), QStringLiteral("Mariage"),
          QStringLiteral("Marie"), QStringLiteral("photo"), 1.02),
    ligne(QStringLiteral("p3"), 2001, QStringLiteral("Lyon"), QStringLiteral("Noël"),
          QStringLiteral("Jean,Marie"), QStringLiteral("photo"), 1.02),
};

class Chargement : public MondeVisu {};

// Each entry is a pair in the order of the SELECT: index 0 is cdromid, index 1 is intcdromid. The
// query sets no row order, so callers compare the two values within a row and never count on its
// position. An empty table gives an empty list.
QList<QVariantList> lignesIntcdromid(const QString &base) {
    dao::Database db(base);
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT cdromid, intcdromid FROM photos"));
    QList<QVariantList> r;
    for (; !rs.Eof(); rs.MoveNext())
        r << QVariantList{rs.Fields(0), rs.Fields(1)};
    return r;
}

// Looks in the table definition instead of selecting the column, so a missing column is an
// ordinary false and not a failed query.
bool aColonne(const QString &base, const QString &colonne) {
    dao::Database db(base);
    return db.TableDefs(QStringLiteral("photos")).contient(colonne);
}

TEST_F(Chargement, RouteDisqueDurRemplitIntcdromidEtMontrePhoto) {
    albumDisque(troisPhotos);
    ASSERT_TRUE(ouvrirVisionneuse());
    // No welcome photo: the search window comes at once and unloads the welcome window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(photo(), nullptr);
    EXPECT_FALSE(formes::chargee(QStringLiteral("Chargement")));
    EXPECT_EQ(albumcourant.chembd, QStringLiteral("D:\\FAMILLE\\donnees\\FAMILLE.mdb"));
    // The expected value is the whole part of the disc number, cut and not rounded: 1.02 gives 1.
    for (const QVariantList &l : lignesIntcdromid(albumcourant.chembd))
        EXPECT_EQ(l[1].toInt(), static_cast<int>(l[0].toDouble())) << l[0].toDouble();
    EXPECT_EQ(photo()->Caption(), QStringLiteral(" 1990 - 2001/photos: 3 Photos"));
}

// An empty album is not a failure: the opening returns true and the program has not ended, yet
// neither the welcome window nor the search window stays loaded.
TEST_F(Chargement, AlbumVideUneSeuleFoisSansIntcdromidEtMenuUtilisable) {
    albumDisque({});
    dialogues::script().boite(QStringLiteral("ALBUM VIDE"),
                              QStringLiteral("L'album FAMILLE ne contient aucune photo."), vbOK);
    EXPECT_TRUE(ouvrirVisionneuse());
    // Comparing the whole list of titles, not just its presence, is what proves that the box came
    // exactly once.
    EXPECT_EQ(dialogues::script().titres(), QStringList{QStringLiteral("ALBUM VIDE")});
    EXPECT_FALSE(albumcourant.visuactive);
    EXPECT_FALSE(fin::termine());
    EXPECT_FALSE(formes::chargee(QStringLiteral("Chargement")));
    EXPECT_FALSE(formes::chargee(QStringLiteral("PHOTO")));
    // On the hard disk road with photos this column is filled; here it must still be absent, so
    // the opening leaves the database of an empty album without it.
    EXPECT_FALSE(aColonne(albumcourant.chembd, QStringLiteral("intcdromid")));
}

// Each case rewrites the INI and opens the viewer again. A delay of 12 is read as 0 while 10 and 3
// are kept, and an empty mode is read as "texte".
TEST_F(Chargement, IniVisionneuseLignesLues) {
    albumDisque(troisPhotos);
    const struct {
        const char *nom;
        const char *mode;
        const char *diapo;
        const char *modeAttendu;
        int diapoAttendu;
    } cas[] = {{"delai 12 lu 0", "photo", "12", "photo", 0},
               {"delai 10 garde", "photo", "10", "photo", 10},
               {"mode vide lu texte", "", "3", "texte", 3}};
    for (const auto &c : cas) {
        start::ValeursIniAlbum v;
        v.lecteur = QStringLiteral("D");
        // 150 differs from the 180 found when the INI is created afresh, so the gamma check can
        // tell a value that was read from a default.
        v.lignegamma = QStringLiteral("Interne/Gamma=150");
        v.modephoto = QString::fromLatin1(c.mode);
        // The two offsets differ in both sign and size, so a swap or a lost sign would show in the
        // checks below.
        v.deltah = -45;
        v.deltav = 30;
        QString texte = start::texteinialbum(v);
        QStringList lignes = texte.split(QStringLiteral("\r\n"));
        // Index 18 counts from zero and is the line of the slideshow delay in the text built by
        // texteinialbum. A line added or removed before it there would make this overwrite another
        // setting.
        lignes[18] = QString::fromLatin1(c.diapo);
        env.ecrire(albumcourant.repapp + QStringLiteral("/selvaran.ini"),
                   lignes.join("\r\n").toLatin1());
        ASSERT_TRUE(ouvrirVisionneuse()) << c.nom;
        EXPECT_EQ(configprog.gamma, 150) << c.nom;
        EXPECT_EQ(configprog.modephoto, QString::fromLatin1(c.modeAttendu)) << c.nom;
        EXPECT_EQ(inivisu.modediapo, c.diapoAttendu) << c.nom;
        EXPECT_EQ(calimp.deltah, -45) << c.nom;
        EXPECT_EQ(calimp.deltav, 30) << c.nom;
        // The windows are unloaded and their deferred deletions run at once, so the next case
        // opens new windows and does not meet those of this one.
        formes::toutDecharger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Chargement, IniAbsenteEcriteParCreatinialb) {
    albumDisque(troisPhotos);
    // Set to the opposite of the expected mode, so the "photo" found after the opening can only
    // come from the opening itself.
    configprog.modephoto = QStringLiteral("texte");
    QFile::remove(albumcourant.repapp + QStringLiteral("/selvaran.ini"));
    ASSERT_TRUE(ouvrirVisionneuse());
    EXPECT_TRUE(QFile::exists(albumcourant.repapp + QStringLiteral("/selvaran.ini")));
    EXPECT_EQ(configprog.modephoto, QStringLiteral("photo"));
    EXPECT_EQ(configprog.gamma, 180);
}

// Four days in a row over three photos: neighbouring days must differ and the fourth must come
// back to the photo of the first.
TEST_F(Chargement, TroisPhotosDaccueilChangentChaqueJour) {
    albumDisque(troisPhotos);
    for (const char *n : {"a.jpg", "b.jpg", "c.jpg"})
        photoAccueil(QStringLiteral("D:"), QString::fromLatin1(n), 40, 30);
    QStringList vues;
    for (int jour = 0; jour < 4; ++jour) {
        const QDate date(2024, 5, 17 + jour);
        // The date has to be set before the opening, since the photo is chosen while the welcome
        // window is being loaded.
        metriques::definirAujourdhui(date);
        ASSERT_TRUE(ouvrirVisionneuse());
        ASSERT_NE(chargement(), nullptr);
        // The remainder of the day number by 3 picks the letter: 0 gives a.jpg, 1 gives b.jpg, 2
        // gives c.jpg. The three files created above must keep these names for the sum to hold.
        const QString attendue = QString(QChar('a' + static_cast<int>(vb::serieJour(date) % 3))) +
                                 QStringLiteral(".jpg");
        EXPECT_TRUE(chargement()->photoAccueil().endsWith(attendue))
            << chargement()->photoAccueil().toStdString();
        vues << chargement()->photoAccueil();
        formes::toutDecharger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_NE(vues[0], vues[1]);
    EXPECT_NE(vues[1], vues[2]);
    EXPECT_EQ(vues[0], vues[3]);
}

// The ticks are called by hand, so the count and the divisors do not hang on real time. The loop
// ends only because each tick lowers the counter.
TEST_F(Chargement, Animation81PasDiviseurs16842) {
    albumDisque(troisPhotos);
    photoAccueil(QStringLiteral("D:"), QStringLiteral("accueil.jpg"), 400, 300);
    ASSERT_TRUE(ouvrirVisionneuse());
    // This pointer serves only while the welcome window is loaded. After the last tick the test
    // asks for windows by name instead.
    viewer::Chargement *c = chargement();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->compteur(), 80);
    EXPECT_TRUE(c->Timer1->isActive());
    EXPECT_EQ(c->lignes().value(0), QStringLiteral("BIENVENUE DANS L'ALBUM PHOTOS"));
    EXPECT_EQ(c->lignes().value(1), QStringLiteral("DE Famille"));
    EXPECT_EQ(c->lignes().value(2), QStringLiteral("Version 1.02 du 01/02/2024"));
    // Sampled when the counter enters a tick at 80, 60, 40 and 20. The amount added back is 0.4
    // divided by 1, 2, 4 and 8, that is 0.4, 0.2, 0.1 and 0.05, which restores 16, 8, 4 and 2.
    // Counter 0 is also a multiple of 20 and is left out by the test on avant, otherwise there
    // would be a fifth value.
    QList<double> diviseurs;
    int ticks = 0;
    while (c->compteur() >= 0) {
        // Read before the tick, because the tick changes the counter and the divisor belongs to
        // the value it had on entry.
        const int avant = c->compteur();
        ASSERT_TRUE(gestionnaire([&] { c->Timer1_Timer(); }));
        // The divisor set at this step, before its own step is taken off.
        if (avant > 0 && avant % 20 == 0)
            diviseurs << c->diviseur() + 0.4 / (1 << (4 - avant / 20));
        ++ticks;
        EXPECT_TRUE(c->L_chargement->isVisibleTo(c));
    }
    // From 80 down to 0, both included, makes 81 ticks.
    EXPECT_EQ(ticks, 81);
    // Fatal on purpose: the loop below indexes four entries.
    ASSERT_EQ(diviseurs.size(), 4);
    const double attendus[] = {16, 8, 4, 2};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(diviseurs[i], attendus[i], 1e-9) << i;
    // The counter has gone below zero, but the search window waits for one more tick.
    EXPECT_FALSE(formes::chargee(QStringLiteral("PHOTO")));
    // The next tick shows the search window, whose activation unloads the welcome window.
    ASSERT_TRUE(gestionnaire([&] { c->Timer1_Timer(); }));
    EXPECT_TRUE(formes::chargee(QStringLiteral("PHOTO")));
    EXPECT_FALSE(formes::chargee(QStringLiteral("Chargement")));
}

// A file with a picture's name but no picture inside must lead straight to the search window, as
// when there is no welcome photo at all.
TEST_F(Chargement, PhotoDaccueilIlisiblePasDanimation) {
    albumDisque(troisPhotos);
    env.ecrire(QStringLiteral("D:\\FAMILLE\\accueil\\casse.jpg"), "pas une image");
    ASSERT_TRUE(ouvrirVisionneuse());
    EXPECT_TRUE(formes::chargee(QStringLiteral("PHOTO")));
    EXPECT_FALSE(formes::chargee(QStringLiteral("Chargement")));
}

// --- Album-disc road ---------------------------------------------------------------------

class RouteCd : public MondeVisu {};

TEST_F(RouteCd, DepuisDepartCopieLaBaseMontrePhotoEtNeTouchePasLeDisque) {
    env.ajouterLecteur('E', QStringLiteral("fixe"));
    // A disc database made before the comment columns existed.
    albumCd(troisPhotos);
    // Back to a hard disk for the change: nothing is ever written on a cdrom unit.
    env.ajouterLecteur('E', QStringLiteral("fixe"));
    rendreEcrivable(env.dossierLecteur('E'));
    {
        // The connection is closed and then released by fermerTout, so that the file is settled
        // before the disc is made and its content recorded.
        dao::Database db(QStringLiteral("E:\\FAMILLE\\donnees\\FAMILLE.mdb"));
        // With both comment columns dropped here, finding them later in the copy proves that the
        // opening added them.
        db.Execute(QStringLiteral("ALTER TABLE photos DROP COLUMN texte"));
        db.Execute(QStringLiteral("ALTER TABLE photos DROP COLUMN audio"));
        db.Close();
        dao::fermerTout(QStringLiteral("E:\\FAMILLE\\donnees\\FAMILLE.mdb"));
    }
    graverCd();
    // Recorded after the test's own last change to the disc, so any difference at the end comes
    // from the program.
    const auto avant = contenu(env.dossierLecteur('E'));
    ASSERT_TRUE(gestionnaire([] { formes::forme(QStringLiteral("DEPART")); }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(formes::chargee(QStringLiteral("DEPART")));
    ASSERT_NE(photo(), nullptr);
    const QString prog = albumcourant.repapp;
    EXPECT_TRUE(QFile::exists(prog + QStringLiteral("/FAMILLE.maj")));
    EXPECT_TRUE(QFile::exists(prog + QStringLiteral("/FAMILLE.mdb")));
    EXPECT_EQ(albumcourant.chembd, fichiers::joindre(prog, QStringLiteral("FAMILLE.mdb")));
    EXPECT_TRUE(aColonne(albumcourant.chembd, QStringLiteral("Texte")));
    EXPECT_TRUE(aColonne(albumcourant.chembd, QStringLiteral("Audio")));
    // 1.01 and 1.02 both have 1 as their whole part.
    for (const QVariantList &l : lignesIntcdromid(albumcourant.chembd))
        EXPECT_EQ(l[1].toInt(), 1);
    EXPECT_EQ(env.lire(prog + QStringLiteral("/nphoto.rtf")),
              QByteArray("{\\rtf1 Manuel du disque}"));
    EXPECT_EQ(photo()->Caption(), QStringLiteral(" 1990 - 2001/photos: 3 Photos"));
    // Closing the search window ends the program.
    photo()->close();
    EXPECT_TRUE(fin::termine());
    // Compared only after the program has ended, so writes made while closing would be caught too.
    EXPECT_EQ(contenu(env.dossierLecteur('E')), avant);
}

// The copy is kept only when its version is higher and its date is later than the disc's. The same
// version with a later date, or a higher version with an earlier date, is replaced from the disc.
TEST_F(RouteCd, MajbdGardeLaCopiePlusRecenteRafraichitLesAutres) {
    const struct {
        const char *nom;
        const char *versionCopie;
        const char *dateCopie;
        bool rafraichie;
    } cas[] = {{"copie 1.03 plus tardive gardée", "1.03", "01/03/2024", false},
               {"copie 1.02 rafraîchie", "1.02", "01/03/2024", true},
               {"copie 1.03 plus ancienne rafraîchie", "1.03", "01/01/2024", true}};
    albumCd(troisPhotos, QStringLiteral("1.02"));
    for (const auto &c : cas) {
        const QString prog = albumcourant.repapp;
        env.ecrire(prog + QStringLiteral("/FAMILLE.maj"),
                   marqueur(QStringLiteral("FAMILLE"), QString::fromLatin1(c.versionCopie),
                            QStringLiteral("Famille"), QString::fromLatin1(c.dateCopie)));
        // The copy kept is told by a photo the disc does not have.
        dao::fermerTout(prog + QStringLiteral("/FAMILLE.mdb"));
        // QFile::copy does not overwrite, so the copy left by the previous case has to go first.
        QFile::remove(prog + QStringLiteral("/FAMILLE.mdb"));
        QFile::copy(env.dossierLecteur('E') + QStringLiteral("/FAMILLE/donnees/FAMILLE.mdb"),
                    prog + QStringLiteral("/FAMILLE.mdb"));
        // QFile::copy carries the permissions over from the source; without write access for the
        // owner the INSERT below would fail.
        QFile::setPermissions(prog + QStringLiteral("/FAMILLE.mdb"),
                              QFile::ReadOwner | QFile::WriteOwner);
        {
            dao::Database db(prog + QStringLiteral("/FAMILLE.mdb"));
            db.Execute(QStringLiteral(
                "INSERT INTO photos (repertoire, fichier, annee, cdromid, typephoto, type) VALUES "
                "('classe01', 'copie', 1990, 1.03, 1, 'photo')"));
        }
        dao::fermerTout(prog + QStringLiteral("/FAMILLE.mdb"));
        // Cleared for each case so that what the previous opening left in it does not carry over.
        albumcourant.albumstock = false;
        // The copy kept holds a photo of a newer revision of this disc: the advice comes.
        if (!c.rafraichie)
            dialogues::script().boite(QStringLiteral("DISQUE 1.02"),
                                      QStringLiteral("Utiliser de préférence le disque 1.03."),
                                      vbYes);
        ASSERT_TRUE(ouvrirVisionneuse()) << c.nom;
        dao::Database db(prog + QStringLiteral("/FAMILLE.mdb"));
        // Four rows mean that the copy with its added photo survived; three mean that the disc's
        // database replaced it.
        const int lignes = db.OpenRecordset(QStringLiteral("photos")).RecordCount();
        EXPECT_EQ(lignes, c.rafraichie ? 3 : 4) << c.nom;
        // A refreshed marker bears the disc's 1.02, a kept one still says 1.03. For the copy
        // already at 1.02 the marker reads the same either way, and the row count decides.
        EXPECT_EQ(env.lire(prog + QStringLiteral("/FAMILLE.maj")).contains("1.02"), c.rafraichie)
            << c.nom;
        db.Close();
        formes::toutDecharger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Releases the database before the next case deletes and replaces the file.
        dao::fermerTout(prog + QStringLiteral("/FAMILLE.mdb"));
    }
}

// Three markers, each wrong in one way: the credit line, a database path that climbs out of its
// folder, and an album name holding a backslash. All must end in the same box, with no database
// copied.
TEST_F(RouteCd, MarqueurFautifErreurDisqueEtFin) {
    const struct {
        const char *nom;
        QByteArray marqueur;
    } cas[] = {
        {"ligne de crédit fausse",
         "FAMILLE\r\nFAMILLE.mdb\r\n1.02\r\nFamille\r\n01/02/2024\r\nAutre ligne\r\n"},
        {"base hors du dossier",
         marqueur(QStringLiteral("FAMILLE"), QStringLiteral("1.02"), QStringLiteral("Famille"),
                  QStringLiteral("01/02/2024"), QStringLiteral("..\\x"))},
        {"album à deux noms", marqueur(QStringLiteral("A\\B"), QStringLiteral("1.02"))},
    };
    albumCd(troisPhotos);
    rendreEcrivable(env.dossierLecteur('E'));
    for (const auto &c : cas) {
        // The unit becomes a hard disk just long enough to write the marker, then a cdrom again,
        // since nothing is written on a cdrom unit.
        env.ajouterLecteur('E', QStringLiteral("fixe"));
        env.ecrire(QStringLiteral("E:\\apphotos.txt"), c.marqueur);
        env.ajouterLecteur('E', QStringLiteral("cdrom"));
        dialogues::script().boite(QStringLiteral("ERREUR DISQUE"),
                                  QStringLiteral("Erreur d'identification"), vbOK);
        albumcourant.albumstock = false;
        EXPECT_FALSE(ouvrirVisionneuse()) << c.nom;
        EXPECT_FALSE(QFile::exists(albumcourant.repapp + QStringLiteral("/FAMILLE.mdb"))) << c.nom;
        // The failed opening may leave the program marked as ended; the mark is reset so that the
        // next case starts afresh.
        fin::reinitialiser();
        formes::toutDecharger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A disc whose database is damaged (a page of its photos overwritten): told before any use,
// then the end; the disc is not touched.
TEST_F(RouteCd, BaseEndommageeDiteAvantUsageEtFin) {
    albumCd(troisPhotos);
    rendreEcrivable(env.dossierLecteur('E'));
    env.ajouterLecteur('E', QStringLiteral("fixe"));
    const QString base = env.dossierLecteur('E') + QStringLiteral("/FAMILLE/donnees/FAMILLE.mdb");
    // No connection may hold the file while its bytes are changed directly.
    dao::fermerTout(base);
    {
        QFile f(base);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // At least 12288 bytes, so the 64 bytes written from offset 4096 fall inside the file and
        // overwrite data instead of lengthening it.
        ASSERT_GE(f.size(), 3 * 4096);
        // The first 4096 bytes are left as they were, so the start of the file still looks like a
        // database and the damage lies further in.
        f.seek(4096);
        f.write(QByteArray(64, '\xA5'));
    }
    env.ajouterLecteur('E', QStringLiteral("cdrom"));
    dialogues::script().boite(QStringLiteral("ERREUR DISQUE"),
                              QStringLiteral("La base de données de l'album FAMILLE sur ce disque "
                                             "est endommagée"),
                              vbOK);
    albumcourant.albumstock = false;
    EXPECT_FALSE(ouvrirVisionneuse());
    EXPECT_TRUE(fin::termine());
}

// A disc that can no longer be read gives the same box as a faulty marker. The unit is removed
// after the album is made, so only the identification meets its absence.
TEST_F(RouteCd, DisqueRetireAvantIdentificationErreurDisque) {
    albumCd(troisPhotos);
    env.demonter('E');
    dialogues::script().boite(QStringLiteral("ERREUR DISQUE"),
                              QStringLiteral("Erreur d'identification"), vbOK);
    albumcourant.albumstock = false;
    EXPECT_FALSE(ouvrirVisionneuse());
    env.monter('E');
}

} // namespace
} // namespace album::test
