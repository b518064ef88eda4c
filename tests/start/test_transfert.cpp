// Moving the backup on C: to the second storage unit: files moved, the database copied over
// the unit's (no connection kept on it), the marker placed; a binder missing on the unit; a
// marker that cannot be placed.
#include "test_depart_monde.h"

#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"

#include <QDir>
#include <QFile>
#include <QListWidget>

#include <functional>

using namespace album;
using album::test::MondeDepart;

namespace {

// Moves the backup of album ALB from C: to the unit F:, by calling transferer or by clicking its
// menu line, then compares the two drives. The two databases are made with different row counts, 3
// on C: and 1 on F:, so the count read on F: tells whose database is there. Each backup file
// contains its own C: path, which shows on F: that the right file arrived. The set-up fills the
// shared album state by hand, as these tests do not run the program's start. The boxes are queued
// before the action that raises them.
class TransfertTest : public MondeDepart {
protected:
    void SetUp() override {
        MondeDepart::SetUp();
        env.ajouterLecteur('F', "amovible");
        creerAlbum("F:", "ALB", 2, 1);
        // creerAlbum leaves a marker on the unit. It is taken away so that a marker found later
        // was placed by the transfer. The file goes first, since RmDir needs an empty folder.
        fichiers::Kill("F:\\classbv\\apphotos.txt");
        fichiers::RmDir("F:\\classbv");
        creerAlbum("C:", "ALB", 2, 3);
        fichiers::Kill("C:\\classbv\\apphotos.txt");
        fichiers::RmDir("C:\\classbv");
        // The files are written on C: only, each with its own path as content.
        for (const QString &f : sauvegarde())
            env.ecrire(f, f.toLatin1());
        // This known copy is the text expected in the marker once the transfer is done.
        env.ecrire(env.dossierProg() + "/ALB.stk", "ALB\r\nALB.mdb\r\n1.00\r\n");
        albumcourant.unitestock = "F:";
        albumcourant.nomalbum = "ALB";
        albumcourant.nombd = "ALB.mdb";
        albumcourant.repapp = env.dossierProg();
        configprog.sauvegarde = "oui";
    }
    // The backup's files, as paths on C:.
    QStringList sauvegarde() const {
        QStringList r;
        for (const char *classeur : {"classe01", "classe02"})
            for (int i = 1; i <= 3; ++i) {
                r << QString("C:\\ALB\\photos\\%1\\p%2.jpg").arg(classeur).arg(i);
                r << QString("C:\\ALB\\miniatur\\%1\\p%2.jpg").arg(classeur).arg(i);
            }
        r << "C:\\ALB\\texte\\classe01\\p1.rtf";
        return r;
    }
    // Replaces the first two characters, so C:\ALB\texte becomes F:\ALB\texte. The string is taken
    // by value and the caller's path stays as it is.
    static QString surUnite(QString c) { return c.replace(0, 2, "F:"); }
    int lignes(const QString &base) {
        dao::Database db(base);
        return db.OpenRecordset("photos").RecordCount();
    }
    start::Depart d;
};

TEST_F(TransfertTest, DeuxClasseurs_FichiersDeplacesBaseCopieeMarqueurPlace) {
    // The unit's database is open in the start window when the transfer begins.
    d.D_photos.DatabaseName = "F:\\ALB\\donnees\\ALB.mdb";
    d.D_photos.RecordSource = "photos";
    d.D_photos.Refresh();
    // The question is checked in full with its buttons, then the final message. The order in the
    // script is the order of the boxes.
    dialogues::script()
        .boite("SAUVEGARDE",
               "La sauvegarde c: va être copiée sur la deuxième unité de stockage puis "
               "effacée.\rà l'exception de la base de données.\rL'unité de stockage en place "
               "doit donc être la deuxième.\rContinuer ?",
               vbYes, {}, vbYesNo + vbQuestion)
        .boite("TRANSFERT SAUVEGARDE", "Transfert effectué", vbOK, {}, vbExclamation);
    ASSERT_TRUE(test::gestionnaire([this] { d.transferer(); }));

    for (const QString &f : sauvegarde()) {
        EXPECT_FALSE(fichiers::existeFichier(f)) << f.toStdString();
        EXPECT_EQ(env.lire(surUnite(f)), f.toLatin1()) << f.toStdString();
    }
    // The database is the exception announced in the question: it is copied, not moved, and stays
    // on C:.
    EXPECT_TRUE(fichiers::existeFichier("C:\\ALB\\donnees\\ALB.mdb"));
    // 3 rows instead of the unit's single one: the backup's database has replaced it, although the
    // window had it open.
    EXPECT_EQ(lignes("F:\\ALB\\donnees\\ALB.mdb"), 3);
    EXPECT_EQ(env.lire("F:\\classbv\\apphotos.txt"), "ALB\r\nALB.mdb\r\n1.00\r\n");
    EXPECT_FALSE(pointeurEstSablier());
}

// After a no, both units are as before: every file still on C: alone, and the single row in the
// unit's database.
TEST_F(TransfertTest, Non_RienNEstCopieNiEfface) {
    dialogues::script().boite("SAUVEGARDE", "", vbNo);
    ASSERT_TRUE(test::gestionnaire([this] { d.transferer(); }));
    for (const QString &f : sauvegarde()) {
        EXPECT_TRUE(fichiers::existeFichier(f));
        EXPECT_FALSE(fichiers::existeFichier(surUnite(f)));
    }
    EXPECT_EQ(lignes("F:\\ALB\\donnees\\ALB.mdb"), 1);
    EXPECT_FALSE(pointeurEstSablier());
}

TEST_F(TransfertTest, ClasseurAbsentDeLUnite_DefinirUnAlbumEtRienNEstPerdu) {
    // Only the photos folder of the second binder is missing; the miniatures folder classe02 is
    // still there.
    QDir(env.chemin("F:\\ALB\\photos\\classe02")).removeRecursively();
    // The list is filled by hand with the one line needed, as the start that normally precedes a
    // click is not run.
    d.L_fonction->addItem("TRANSFERER LA SAUVEGARDE");
    d.L_fonction->setCurrentRow(0);
    dialogues::script()
        .boite("SAUVEGARDE", "", vbYes)
        .boite("DEFINIR UN ALBUM PHOTOS", "Aucun Album Photos n'est défini", vbOK);
    // Called through the click and not directly, because it is the menu that turns the failure
    // into the missing album box and the end of the program.
    EXPECT_FALSE(test::gestionnaire([this] { d.L_fonction_Click(); }));
    EXPECT_TRUE(fin::termine());
    for (const QString &f : sauvegarde()) {
        const bool surC = fichiers::existeFichier(f);
        const bool surF = fichiers::existeFichier(surUnite(f));
        // Exactly one of the two must hold: a file on neither unit is lost, a file on both was
        // copied but not erased.
        EXPECT_TRUE(surC != surF) << f.toStdString();
        // Nothing of the second binder has moved, its miniatures included, although their folder
        // exists on F:.
        if (f.contains("classe02")) {
            EXPECT_TRUE(surC) << f.toStdString();
        }
    }
    // Still the unit's own row: the failure came before the database was copied.
    EXPECT_EQ(lignes("F:\\ALB\\donnees\\ALB.mdb"), 1);
}

TEST_F(TransfertTest, UniteC_LeMenuNeTransfereRien) {
    // With C: as storage unit the backup and its destination would be the same place. No box is
    // queued, as the click is expected to ask nothing.
    albumcourant.unitestock = "C:";
    d.L_fonction->addItem("TRANSFERER LA SAUVEGARDE");
    d.L_fonction->setCurrentRow(0);
    EXPECT_TRUE(test::gestionnaire([this] { d.L_fonction_Click(); }));
    for (const QString &f : sauvegarde())
        EXPECT_TRUE(fichiers::existeFichier(f));
    EXPECT_FALSE(pointeurEstSablier());
}

// A second unit that holds no album database yet (a new key): the transfer makes the album
// there from its backup, whether the unit is empty or holds part of the album's folders.
TEST_F(TransfertTest, UniteSansBaseDAlbum_LaSauvegardeYEstFaite) {
    // Each case has a name for the trace and a function that brings F: to the state under test,
    // run after the common preparation.
    const struct {
        const char *cas;
        std::function<void()> unite;
    } cas[] = {
        {"unité vide", [this] { QDir(env.chemin("F:\\ALB")).removeRecursively(); }},
        {"dossier de l'album sans base",
         [this] { QFile::remove(env.chemin("F:\\ALB\\donnees\\ALB.mdb")); }},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.cas);
        // The end flag is shared by the whole program and is checked on each turn, so it starts
        // cleared.
        fin::reinitialiser();
        // F: is rebuilt from nothing, otherwise the second case would find the album made by the
        // first.
        QDir(env.chemin("F:\\")).removeRecursively();
        env.monter('F');
        creerAlbum("F:", "ALB", 2, 1);
        fichiers::Kill("F:\\classbv\\apphotos.txt");
        fichiers::RmDir("F:\\classbv");
        // The previous turn moved these files away from C:, so they are written again.
        for (const QString &f : sauvegarde())
            env.ecrire(f, f.toLatin1());
        env.ecrire("C:\\ALB\\torvanex.crn", "crn\r\n");
        c.unite();
        d.L_fonction->clear();
        d.L_fonction->addItem("TRANSFERER LA SAUVEGARDE");
        d.L_fonction->setCurrentRow(0);
        dialogues::script()
            .boite("SAUVEGARDE", "", vbYes)
            .boite("TRANSFERT SAUVEGARDE", "Transfert effectué", vbOK);
        EXPECT_TRUE(test::gestionnaire([this] { d.L_fonction_Click(); }));
        EXPECT_FALSE(fin::termine());
        for (const QString &f : sauvegarde()) {
            EXPECT_FALSE(fichiers::existeFichier(f)) << f.toStdString();
            EXPECT_EQ(env.lire(surUnite(f)), f.toLatin1()) << f.toStdString();
        }
        // Both databases hold 3 rows: the unit received a copy and C: kept its own.
        EXPECT_EQ(lignes("F:\\ALB\\donnees\\ALB.mdb"), 3);
        EXPECT_EQ(lignes("C:\\ALB\\donnees\\ALB.mdb"), 3);
        EXPECT_EQ(env.lire("F:\\ALB\\torvanex.crn"), "crn\r\n");
        // None of the backup's listed files lies in these folders, so they show that the album's
        // structure is made too, not just the folders that receive files.
        for (const char *rep : {"accueil", "voix", "identite", "audio\\classe02"})
            EXPECT_TRUE(fichiers::existeDossier(QString("F:\\ALB\\") + rep)) << rep;
        EXPECT_EQ(env.lire("F:\\classbv\\apphotos.txt"), "ALB\r\nALB.mdb\r\n1.00\r\n");
    }
}

// Without a backup on C: nor an album on the unit, there is nothing to transfer: the user is
// told why, and nothing changes.
TEST_F(TransfertTest, UniteSansBaseEtSansSauvegarde_DitPourquoi) {
    QDir(env.chemin("F:\\ALB")).removeRecursively();
    QDir(env.chemin("C:\\ALB")).removeRecursively();
    d.L_fonction->addItem("TRANSFERER LA SAUVEGARDE");
    d.L_fonction->setCurrentRow(0);
    // The only box: with nothing to transfer, the confirmation is not asked first.
    dialogues::script().boite("TRANSFERT SAUVEGARDE", "Aucune sauvegarde de l'album ALB", vbOK);
    EXPECT_TRUE(test::gestionnaire([this] { d.L_fonction_Click(); }));
    EXPECT_FALSE(fin::termine());
    // The attempt must not leave an empty album folder on the unit.
    EXPECT_FALSE(fichiers::existeDossier("F:\\ALB"));
    EXPECT_FALSE(pointeurEstSablier());
}

// A unit that cannot receive the album (not in place) is named with the reason.
TEST_F(TransfertTest, UniteNonEnPlace_DitPourquoi) {
    env.demonter('F');
    d.L_fonction->addItem("TRANSFERER LA SAUVEGARDE");
    d.L_fonction->setCurrentRow(0);
    // The yes comes first here: the backup exists, and the absent unit is only met when the album
    // has to be made on it.
    dialogues::script()
        .boite("SAUVEGARDE", "", vbYes)
        .boite("TRANSFERT SAUVEGARDE", "n'a pas pu être créé sur l'unité de stockage F:", vbOK);
    EXPECT_TRUE(test::gestionnaire([this] { d.L_fonction_Click(); }));
    EXPECT_FALSE(fin::termine());
    // The failure comes before any file leaves C:, so the whole backup is still there.
    for (const QString &f : sauvegarde())
        EXPECT_TRUE(fichiers::existeFichier(f));
    EXPECT_FALSE(pointeurEstSablier());
}

TEST_F(TransfertTest, MarqueurImpossibleAPlacer_SignaleAuLieuDeTransfertEffectue) {
    // A file where the marker folder should be: neither the folder nor the marker can be made.
    env.ecrire("F:\\classbv", "bloque");
    dialogues::script()
        .boite("SAUVEGARDE", "", vbYes)
        .boite("TRANSFERT SAUVEGARDE", "apphotos.txt n'a pas pu être placé", vbOK);
    ASSERT_TRUE(test::gestionnaire([this] { d.transferer(); }));
    // The marker comes last: the files have already reached the unit when it fails.
    for (const QString &f : sauvegarde())
        EXPECT_TRUE(fichiers::existeFichier(surUnite(f)));
    // The last box is the failure, with no message of success after it or in its text.
    EXPECT_FALSE(dialogues::script().boites().back().texte.contains("Transfert effectué"));
}

} // namespace
