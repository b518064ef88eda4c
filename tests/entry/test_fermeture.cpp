// Closing the photo entry: the check of "QUITTER", the closing request (program INI, dependent
// windows, database released) and what follows (compaction after a change, copy to C:).
#include "entry/etatsaisie.h"
#include "entry/fermeture.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "platform/fichiers/temporaires.h"
#include "platform/grille/grille.h"
#include "shared/albumcourant.h"
#include "shared/basealbum.h"
#include "shared/configprog.h"
#include "shared/etat.h"
#include "shared/formes.h"
#include "shared/paramedition.h"
#include "start/configfich.h"
#include "start/decouverte.h"
#include "start/service.h"
#include "support/environnement.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace album;
using namespace album::entry;

namespace {

// Gives each test an album on D: with a copy of the template database and no photo rows. album()
// then sets how many files and rows exist, which is what verifFermeture compares. demandefermeture
// and apresfermeture are tested on the same album.
class Fermeture : public ::testing::Test {
protected:
    void SetUp() override {
        reinitialiserEtat();
        reinitialiserEtatSaisie();
        env.ajouterLecteur('D');
        albumcourant.unitestock = QStringLiteral("D:");
        albumcourant.nomalbum = QStringLiteral("vacances");
        albumcourant.nombd = QStringLiteral("VACANCES.MDB");
        // Rows written with cdromid 1.02 count as belonging to this disc, while a row with 2.0
        // does not.
        albumcourant.numversion = QStringLiteral("1.02");
        QDir().mkpath(env.chemin(QStringLiteral("D:\\")) + QStringLiteral("/vacances/donnees"));
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(ALBUM_DATA_DIR "/donnees/toto.mdb"), env.chemin(Base)));
        QFile::setPermissions(env.chemin(Base), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The connection stays open for the whole test unless it is reset. Tests that compact,
        // copy or count connections release it first.
        db = std::make_unique<dao::Database>(Base);
        db->Execute(QStringLiteral("DELETE FROM photos"));
        grille.setCols(3);
        grille.setFixedCols(0);
        grille.setRows(2);
    }
    // n photo files and m rows of this disc in one binder (rows beyond the files have none).
    void album(int fichiers, int lignes) {
        // The file is named p0.jpg but its row holds p0, without the extension, so matching one
        // with the other depends on that difference.
        for (int i = 0; i < fichiers; ++i)
            env.ecrire(QStringLiteral("D:\\vacances\\photos\\classe01\\p%1.jpg").arg(i), "x");
        dao::Recordset rs = db->OpenRecordset(QStringLiteral("photos"));
        for (int i = 0; i < lignes; ++i) {
            rs.AddNew();
            rs.setValue(QStringLiteral("repertoire"), QStringLiteral("classe01"));
            rs.setValue(QStringLiteral("fichier"), QStringLiteral("p%1").arg(i));
            rs.setValue(QStringLiteral("cdromid"), 1.02f);
            rs.Update();
        }
        // Writing the photos already makes this folder. The call matters when the number of files
        // is 0, as the binder must exist even then.
        QDir().mkpath(env.chemin(QStringLiteral("D:\\")) +
                      QStringLiteral("/vacances/photos/classe01"));
        // The setup leaves two rows, 0 and 1, so the grid must grow to three before row 2 can take
        // the binder's name.
        grille.setRows(3);
        grille.setTextMatrix(2, 0, QStringLiteral("classe01"));
    }
    // Counts the rows of every disc, unlike the total shown in the closing question.
    int lignes() { return db->OpenRecordset(QStringLiteral("photos")).RecordCount(); }

    const QString Base = QStringLiteral("D:\\vacances\\donnees\\VACANCES.MDB");
    test::Environnement env;
    // Held by pointer so that a test can close the database with reset() and go on.
    std::unique_ptr<dao::Database> db;
    Grille grille;
    dialogues::Script &script = dialogues::script();
};

} // namespace

TEST_F(Fermeture, TableVideOuComptesEgauxFermeSansQuestion) {
    // One file against no row is a difference, but an empty table closes without a question.
    env.ecrire(QStringLiteral("D:\\vacances\\photos\\classe01\\seule.jpg"), "x");
    EXPECT_TRUE(verifFermeture(&grille, *db, AlbumVerif::courant())) << "empty table";
    // Left in place, this file would make 13 photos against the 12 rows added next, and the equal
    // case would no longer be equal.
    QFile::remove(env.chemin(QStringLiteral("D:\\vacances\\photos\\classe01\\seule.jpg")));
    album(12, 12);
    EXPECT_TRUE(verifFermeture(&grille, *db, AlbumVerif::courant()));
    EXPECT_TRUE(script.boites().empty());
}

// With 12 files and 10 rows, answering No to the closing question brings up advice on the two
// unrecorded photos. The function returns false so that the entry stays open, and the count of 12
// remains in etatsaisie.
TEST_F(Fermeture, PlusDePhotosQueDeLignes) {
    album(12, 10);
    script.boite(QStringLiteral("ATTENTION"),
                 QStringLiteral("Le nombre de photos est différent du nombre d'enregistrements de "
                                "la base de données\rTotal photos= 12\rTotal enregistrements= 10\r"
                                "Fermer l'application ?"),
                 vbNo, {}, vbYesNo + vbCritical);
    script.boite(QStringLiteral("CORRECTION"),
                 QStringLiteral("Repérer les photos non enregistrées par la liste de fichiers\r"
                                "Enregistrer les photos non enregistrées par Fonction/Enregistrer\r"
                                "Ou supprimer ces photos par Fonction/Supprimer "),
                 vbOK, {}, vbExclamation);
    EXPECT_FALSE(verifFermeture(&grille, *db, AlbumVerif::courant()));
    EXPECT_EQ(etatsaisie.nbjpg, 12);
}

TEST_F(Fermeture, PlusDeLignesQueDePhotosProposeLaReparation) {
    // The files are p0 to p9 and the rows p0 to p11, so p10 and p11 have no photo.
    album(10, 12);
    // Rows of another disc are not counted.
    dao::Recordset rs = db->OpenRecordset(QStringLiteral("photos"));
    rs.AddNew();
    rs.setValue(QStringLiteral("repertoire"), QStringLiteral("classe01"));
    rs.setValue(QStringLiteral("fichier"), QStringLiteral("disque2"));
    rs.setValue(QStringLiteral("cdromid"), 2.0f);
    rs.Update();
    // album() writes only the binder's name in the grid. The counts are put in by hand so that
    // their update by the repair can be seen.
    grille.setTextMatrix(1, 2, QStringLiteral("12"));
    grille.setTextMatrix(2, 2, QStringLiteral("12"));
    // The table holds 13 rows at this point, but the total given is 12 because the row of disc 2
    // is left out.
    script.boite(QStringLiteral("ATTENTION"), QStringLiteral("Total enregistrements= 12\r"), vbNo);
    script.boite(QStringLiteral("CORRECTION"), QStringLiteral("Réparer la base de données ?"),
                 vbYes, {}, vbYesNo + vbCritical);
    // The result is false even though the repair was accepted: No to the closing question keeps
    // the entry open whatever follows.
    EXPECT_FALSE(verifFermeture(&grille, *db, AlbumVerif::courant()));
    // The repair removes p10 and p11 only. Of 13 rows, 11 remain: the ten with a photo and the one
    // of disc 2, whose missing file is no reason to delete it.
    EXPECT_EQ(lignes(), 11);
    EXPECT_EQ(grille.TextMatrix(2, 2), QStringLiteral("10"));

    // The new file makes 11 photos against 10 rows of this disc. With Yes the function returns
    // true at once, and no correction box is prepared because none should appear.
    script.boite(QStringLiteral("ATTENTION"), QStringLiteral("Total photos= 11"), vbYes);
    env.ecrire(QStringLiteral("D:\\vacances\\photos\\classe01\\neuve.jpg"), "x");
    EXPECT_TRUE(verifFermeture(&grille, *db, AlbumVerif::courant())) << "Yes closes anyway";
}

TEST_F(Fermeture, DemandeEcritLaConfigurationEtFermeLesFenetres) {
    configprog.gamma = 125;
    configprog.logcapture = QStringLiteral("c:\\capture\\capt.exe");
    configprog.sauvegarde = QStringLiteral("oui");
    configprog.anneedebut = 1950;
    configprog.modephoto = QStringLiteral("photo");
    configprog.compression = 38;
    // All dependent windows are loaded first, otherwise finding them unloaded afterwards would
    // prove nothing.
    for (const QString &nom : fenetresdependantes())
        formes::forme(nom);
    dao::Data D_photos;
    D_photos.DatabaseName = Base;
    D_photos.RecordSource = QStringLiteral("photos");
    D_photos.Refresh();
    // The test's own connection has to go before the closing, since the check below expects no
    // open connection at all. The one behind D_photos is left for demandefermeture to release.
    db.reset();

    demandefermeture(&D_photos);
    for (const QString &nom : fenetresdependantes())
        EXPECT_FALSE(formes::chargee(nom)) << nom.toStdString();
    EXPECT_EQ(fenetresdependantes(),
              (QStringList{"Config", "PHOTO", "PERSON", "Identite", "VOIX", "SCANNER", "IMPRIM"}));
    EXPECT_EQ(dao::connexionsOuvertes(), 0);
    const QString ini = QDir(env.dossierProg()).filePath(paramedition().inisaisie);
    const QByteArray texte = env.lire(ini);
    // The file is compared byte by byte, so the order of the sections, the blank lines and the CR
    // LF endings all count. Accented letters are single Latin-1 bytes; the literal is split after
    // each of them because the e or b that follows would otherwise be read as part of the
    // hexadecimal escape.
    EXPECT_EQ(
        texte,
        QByteArray("Fichier de configuration Saisie Photos\r\n\r\n[Stockage]\r\nD\r\n\r\n"
                   "[Logiciel Photo]\r\nInterne/Gamma=125\r\n\r\n[Logiciel capture]\r\n"
                   "c:\\capture\\capt.exe\r\n\r\n[Logiciel Access]\r\n\r\n\r\n[Sauvegarde]\r\n"
                   "oui\r\n\r\n[Ann\xe9"
                   "e d\xe9"
                   "but]\r\n1950\r\n\r\n[Modephoto]\r\nphoto\r\n\r\n"
                   "[Compression]\r\n38\r\n\r\n"));
    EXPECT_EQ(fichiers::decouperLignes(QString::fromLatin1(texte)).size(), 26)
        << "25 lines and the closing CR LF";
}

// Settings changed during the entry survive a restart: the start-up restores the album's
// copies over the program INI, so closing the entry refreshes them.
TEST_F(Fermeture, ReglagesDeLaSaisie_SurviventAuDemarrageSuivant) {
    env.ecrire(QStringLiteral("D:\\classbv\\apphotos.txt"), "vacances\r\nVACANCES.MDB\r\n");
    configprog.gamma = 180;
    configprog.sauvegarde = QStringLiteral("non");
    configprog.anneedebut = 1900;
    configprog.modephoto = QStringLiteral("photo");
    configprog.compression = 38;
    // The old settings, photo and 38, are written and copied to the album first. The copies
    // therefore exist with outdated contents, and only a refresh at closing can make them equal to
    // the new INI.
    start::ecrireinisaisie(start::valeursinisaisie());
    env.ecrire(env.dossierProg() + QStringLiteral("/") + paramedition().inialbum, "visu\r\n");
    start::copieconfig();
    // The user changes the selection mode and the compression in the entry, then closes it.
    configprog.modephoto = QStringLiteral("texte");
    configprog.compression = 90;
    // A null data control is accepted: the INI and its copies are still written.
    demandefermeture(nullptr);
    const QString prog = env.dossierProg() + QStringLiteral("/");
    const QByteArray ecrit = env.lire(prog + paramedition().inisaisie);
    // Both copies, the one in the album folder and the one in the program folder, must match the
    // INI just written byte for byte.
    EXPECT_EQ(env.lire(QStringLiteral("D:\\vacances\\torvanex.crn")), ecrit);
    EXPECT_EQ(env.lire(prog + QStringLiteral("vacances.crn")), ecrit);
    // The next start: the album folder's copies come back over the live INI.
    start::rechdisque();
    // The copies must be brought back before lectini reads the INI, as the settings in use are
    // those of the file present at that moment.
    start::fichservice(QStringLiteral("vacances.stk"));
    start::lectini();
    EXPECT_EQ(configprog.modephoto, QStringLiteral("texte"));
    EXPECT_EQ(configprog.compression, 90);
}

TEST_F(Fermeture, CompactageSeulementApresUnChangement) {
    album(2, 2);
    // A deletion gives the compaction something to act on and leaves one row to look for
    // afterwards.
    db->Execute(QStringLiteral("DELETE FROM photos WHERE fichier='p1'"));
    // Compaction puts a new file in place of the database, so no connection may be open on it.
    db.reset();
    const qint64 avant = QFile(env.chemin(Base)).size();
    configprog.sauvegarde = QStringLiteral("non");

    // The argument tells whether the entry changed anything. With false and no backup asked for,
    // the file must keep its size.
    BilanFermeture b = apresfermeture(false);
    EXPECT_FALSE(b.compactee);
    EXPECT_EQ(QFile(env.chemin(Base)).size(), avant);

    b = apresfermeture(true);
    EXPECT_TRUE(b.compactee);
    EXPECT_FALSE(b.copiee);
    EXPECT_FALSE(QFile::exists(env.chemin(QStringLiteral("D:\\vacances\\donnees\\tempbd.mdb"))));
    EXPECT_EQ(dao::Database(Base).OpenRecordset(QStringLiteral("photos")).RecordCount(), 1);
}

// The copy to C: depends on the sauvegarde setting and not on a change, so it is expected here
// with no compaction.
TEST_F(Fermeture, CopieSurCQuandLaSauvegardeEstActive) {
    db.reset();
    configprog.sauvegarde = QStringLiteral("oui");
    QDir().mkpath(env.chemin(QStringLiteral("C:\\")) + QStringLiteral("/vacances/donnees"));
    const QString miroir = QStringLiteral("C:\\vacances\\donnees\\VACANCES.MDB");

    BilanFermeture b = apresfermeture(false);
    EXPECT_FALSE(b.compactee);
    EXPECT_TRUE(b.copiee) << "copied even without a change";
    EXPECT_EQ(env.lire(miroir), env.lire(Base));

    // The album on C: itself has no mirror to refresh.
    QFile::remove(env.chemin(miroir));
    // The mirror path is now the path of the album's own database. Its file was removed just
    // before, so finding one there would mean that a copy had been made.
    albumcourant.unitestock = QStringLiteral("C:");
    b = apresfermeture(false);
    EXPECT_FALSE(b.copiee);
    EXPECT_FALSE(QFile::exists(env.chemin(miroir)));
}

// ENREGISTRER killed once its row was written, while the photo was being copied to C: (its
// temporary file left there) and before its thumbnail was. The next closing copies the
// database with the row and makes the backup whole: the photo and its thumbnail, no temporary
// file. A copy that still cannot be made is told.
TEST_F(Fermeture, SauvegardeDUnEnregistrementTueCompletee) {
    album(2, 2);
    for (const char *n : {"p0", "p1"})
        env.ecrire(QStringLiteral("D:\\vacances\\miniatur\\classe01\\%1.jpg").arg(QLatin1String(n)),
                   "m");
    db.reset();
    configprog.sauvegarde = QStringLiteral("oui");
    // Only the database folder is made on C:. The binder folders come from the files written
    // below.
    QDir().mkpath(env.chemin(QStringLiteral("C:\\")) + QStringLiteral("/vacances/donnees"));
    // p0 was saved whole before; p1 is the save that was killed.
    for (const char *d : {"photos", "miniatur"})
        env.ecrire(QStringLiteral("C:\\vacances\\%1\\classe01\\p0.jpg").arg(QLatin1String(d)),
                   "ancienne");
    // The leftover takes its name from the program's own template, with the XXXXXX part filled in
    // as a real temporary file would have it. The clean-up can only recognise it by that pattern.
    QString temporaire = fichiers::modeleTemporaire(QStringLiteral("p1.jpg"));
    temporaire.replace(QStringLiteral("XXXXXX"), QStringLiteral("k3Q9zA"));
    temporaire = QStringLiteral("C:\\vacances\\photos\\classe01\\") + temporaire;
    env.ecrire(temporaire, "x");

    // Nothing is reported as changed, yet the backup is still compared with the album and
    // completed.
    BilanFermeture b = apresfermeture(false);
    EXPECT_TRUE(b.copiee);
    EXPECT_TRUE(b.manquants.isEmpty());
    EXPECT_EQ(env.lire(QStringLiteral("C:\\vacances\\donnees\\VACANCES.MDB")), env.lire(Base));
    for (const char *d : {"photos", "miniatur"})
        ASSERT_TRUE(fichiers::existeFichier(
            QStringLiteral("C:\\vacances\\%1\\classe01\\p1.jpg").arg(QLatin1String(d))))
            << d;
    EXPECT_EQ(env.lire(QStringLiteral("C:\\vacances\\photos\\classe01\\p1.jpg")), "x");
    EXPECT_EQ(env.lire(QStringLiteral("C:\\vacances\\miniatur\\classe01\\p1.jpg")), "m");
    EXPECT_EQ(env.lire(QStringLiteral("C:\\vacances\\photos\\classe01\\p0.jpg")), "ancienne")
        << "what the backup holds is not copied again";
    EXPECT_FALSE(QFile::exists(env.chemin(temporaire)));
    // A backup that could be completed is silent; no box was prepared and none may have been
    // shown.
    EXPECT_TRUE(script.titres().isEmpty());

    // A binder of thumbnails that cannot be made on C: (a file holds its name).
    env.ecrire(QStringLiteral("D:\\vacances\\miniatur\\classe02\\p9.jpg"), "m");
    // A plain file named classe02 prevents a folder of that name from being made, so p9.jpg cannot
    // be copied.
    env.ecrire(QStringLiteral("C:\\vacances\\miniatur\\classe02"), "fichier");
    script.boite(QStringLiteral("SAUVEGARDE"), QStringLiteral("miniatur\\classe02\\p9.jpg"), vbOK);
    b = apresfermeture(false);
    // The photo is reported by its path inside the album, without drive or album name, both in the
    // box and in manquants.
    EXPECT_EQ(b.manquants, QStringList{QStringLiteral("miniatur\\classe02\\p9.jpg")});
}

TEST_F(Fermeture, CompactageEchoueLaBaseResteUtilisable) {
    album(3, 3);
    db.reset();
    configprog.sauvegarde = QStringLiteral("non");
    // The failure comes just before the compacted file would take the place of the database, the
    // last moment at which the original is still untouched.
    dao::essai::avantRenommage([] { throw Erreur(TypeErreur::DisquePlein); });
    const BilanFermeture b = apresfermeture(true);
    // TearDown does not clear this hook, so it is removed here, before the assertions, to keep it
    // from reaching other tests.
    dao::essai::avantRenommage({});
    EXPECT_TRUE(b.echeccompactage);
    EXPECT_FALSE(QFile::exists(env.chemin(QStringLiteral("D:\\vacances\\donnees\\tempbd.mdb"))));
    // All three rows can still be read from the original, and the check above makes sure that no
    // work file remains beside it.
    EXPECT_EQ(dao::Database(Base).OpenRecordset(QStringLiteral("photos")).RecordCount(), 3);
}
