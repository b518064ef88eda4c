// Two instances of the program on one album: one compacts the database while the other one
// records a photo. The other instance is this test program run again as a child process, so
// that the two connections are in two processes, as two instances are.
#include "platform/dao/dao.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace album;
using namespace album::dao;

namespace {

// The database the child process writes to; the child's test does nothing without it.
constexpr char variableBase[] = "ALBUM_ESSAI_AUTRE_INSTANCE";

void ajouter(Database &db, const QString &fichier) {
    Recordset rs = db.OpenRecordset(QStringLiteral("photos"));
    rs.AddNew();
    rs.setValue(QStringLiteral("repertoire"), QStringLiteral("classe01"));
    rs.setValue(QStringLiteral("fichier"), fichier);
    rs.Update();
}

QStringList fichiers(const QString &chemin) {
    Database db(chemin);
    QStringList r;
    for (Recordset rs = db.OpenRecordset(QStringLiteral("SELECT fichier FROM photos")); !rs.Eof();
         rs.MoveNext())
        r << rs.Fields(0).toString();
    return r;
}

} // namespace

// The other instance: records one photo, saying when it is about to.
TEST(DaoInstances, AutreInstanceEnregistreUnePhoto) {
    const QString chemin = qEnvironmentVariable(variableBase);
    if (chemin.isEmpty())
        GTEST_SKIP() << "run by DaoInstances.EnregistrementPendantUnCompactageGarde";
    Database db(chemin);
    db.OpenRecordset(QStringLiteral("photos")).RecordCount();
    std::fputs("pret\n", stdout);
    std::fflush(stdout);
    ajouter(db, QStringLiteral("ecrite-ailleurs"));
}

// The copy is taken, checked and flushed; the other instance records a photo before the copy
// takes the database's name. Its row must not be lost: it waits for the compaction and lands
// in the compacted database.
TEST(DaoInstances, EnregistrementPendantUnCompactageGarde) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString chemin = dir.filePath(QStringLiteral("album.mdb"));
    creerBase(chemin, QStringLiteral("CREATE TABLE photos (compteur INTEGER PRIMARY KEY "
                                     "AUTOINCREMENT, repertoire TEXT(8), fichier TEXT(50));"));
    {
        Database db(chemin);
        ajouter(db, QStringLiteral("avant"));
    }
    QProcess autre;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(variableBase), chemin);
    autre.setProcessEnvironment(env);
    bool prete = false, finieAvant = false;
    essai::avantRenommage([&] {
        autre.start(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=DaoInstances.AutreInstanceEnregistreUnePhoto")});
        while (!prete && autre.waitForReadyRead(30000))
            prete = autre.readAllStandardOutput().contains("pret");
        // Its write is done at once unless something holds it back; it may wait 2 s at most.
        finieAvant = autre.waitForFinished(500);
    });
    compacter(chemin, dir.filePath(QStringLiteral("tempbd.mdb")));
    essai::avantRenommage({});
    ASSERT_TRUE(prete);
    EXPECT_FALSE(finieAvant) << "the other instance wrote during the compaction";
    if (autre.state() != QProcess::NotRunning) {
        ASSERT_TRUE(autre.waitForFinished(30000));
    }
    EXPECT_EQ(autre.exitCode(), 0) << autre.readAllStandardOutput().toStdString();
    EXPECT_EQ(fichiers(chemin),
              (QStringList{QStringLiteral("avant"), QStringLiteral("ecrite-ailleurs")}));
}
