// The program folder: which folder, the installed data folder, filling a program folder from
// the installed data without ever replacing a file.
#include "platform/fichiers/fichiers.h"
#include "shared/dossierprog.h"
#include "support/environnement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace album;

namespace {

void ecrireHote(const QString &chemin, const QByteArray &octets) {
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

QByteArray lireHote(const QString &chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

} // namespace

TEST(DossierProg, ChoixDuDossier) {
    test::Environnement env;
    // 1. $ALBUMKIT_PROG (the Environnement sets it), made absolute.
    EXPECT_EQ(repapp(), env.dossierProg());
    QDir::setCurrent(env.racine());
    qputenv("ALBUMKIT_PROG", "prog/./");
    EXPECT_EQ(repapp(), env.dossierProg());

    // 3. Not set, and the current folder holds no database template: $XDG_DATA_HOME/albumkit.
    qunsetenv("ALBUMKIT_PROG");
    EXPECT_EQ(repapp(), env.maison() + "/.local/share/albumkit");
    qputenv("XDG_DATA_HOME", QFile::encodeName(env.racine() + "/xdg"));
    EXPECT_EQ(repapp(), env.racine() + "/xdg/albumkit");
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(repapp(), env.maison() + "/.local/share/albumkit");

    // 2. The current folder holds donnees/toto.mdb (in any case).
    const QString ici = env.racine() + "/installe";
    ecrireHote(ici + "/Donnees/TOTO.MDB", "sqlite");
    QDir::setCurrent(ici);
    EXPECT_EQ(repapp(), ici);
    // $ALBUMKIT_PROG still comes first.
    qputenv("ALBUMKIT_PROG", QFile::encodeName(env.dossierProg()));
    EXPECT_EQ(repapp(), env.dossierProg());
}

TEST(DossierProg, DonneesInstallees) {
    test::Environnement env;
    qputenv("ALBUMKIT_DATA", QFile::encodeName(env.racine() + "/data/"));
    EXPECT_EQ(donneesInstallees(), env.racine() + "/data");
    qunsetenv("ALBUMKIT_DATA"); // the Environnement puts it back
    EXPECT_EQ(donneesInstallees(),
              QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../data"));
}

TEST(DossierProg, RemplissageSansJamaisRemplacer) {
    test::Environnement env;
    const QString data = env.racine() + "/data";
    qputenv("ALBUMKIT_DATA", QFile::encodeName(data));
    ecrireHote(data + "/donnees/toto.mdb", "modele");
    ecrireHote(data + "/nphoto.rtf", "manuel installe");
    ecrireHote(data + "/ntorvnax.rtf", "manuel 2");
    ecrireHote(data + "/demo/photos/p1.jpg", "jpeg");
    ecrireHote(data + "/.keep", "");
    ecrireHote(data + "/.cache/x", "");
    // The user's own files, one in another case.
    const QString prog = env.racine() + "/nouveau/prog";
    qputenv("ALBUMKIT_PROG", QFile::encodeName(prog));
    ecrireHote(prog + "/NPHOTO.RTF", "manuel de l'utilisateur");
    ecrireHote(prog + "/donnees/toto.mdb", "base de l'utilisateur");

    EXPECT_EQ(preparerDossierProg(), 2);
    EXPECT_EQ(lireHote(prog + "/NPHOTO.RTF"), QByteArray("manuel de l'utilisateur"));
    EXPECT_FALSE(QFileInfo::exists(prog + "/nphoto.rtf"));
    EXPECT_EQ(lireHote(prog + "/donnees/toto.mdb"), QByteArray("base de l'utilisateur"));
    EXPECT_EQ(lireHote(prog + "/ntorvnax.rtf"), QByteArray("manuel 2"));
    EXPECT_EQ(lireHote(prog + "/demo/photos/p1.jpg"), QByteArray("jpeg"));
    EXPECT_FALSE(QFileInfo::exists(prog + "/.keep"));
    EXPECT_FALSE(QFileInfo::exists(prog + "/.cache"));

    // A file the user deleted comes back; nothing else is touched.
    QFile::remove(prog + "/ntorvnax.rtf");
    EXPECT_EQ(preparerDossierProg(), 1);
    EXPECT_EQ(preparerDossierProg(), 0);
    EXPECT_EQ(lireHote(prog + "/NPHOTO.RTF"), QByteArray("manuel de l'utilisateur"));
}

TEST(DossierProg, DossierNeufEtDonneesAbsentes) {
    test::Environnement env;
    const QString prog = env.racine() + "/a/b/prog";
    qputenv("ALBUMKIT_PROG", QFile::encodeName(prog));
    qputenv("ALBUMKIT_DATA", QFile::encodeName(env.racine() + "/pas-de-donnees"));
    EXPECT_EQ(preparerDossierProg(), 0);
    EXPECT_TRUE(QFileInfo(prog).isDir());
}

TEST(DossierProg, EnvironnementDeTest) {
    QByteArray homeAvant = qgetenv("HOME");
    QString prog;
    {
        test::Environnement env;
        prog = env.dossierProg();
        EXPECT_EQ(repapp(), prog);
        EXPECT_TRUE(QFileInfo(prog).isDir());
        EXPECT_EQ(qgetenv("HOME"), QFile::encodeName(env.maison()));
        EXPECT_EQ(fichiers::hote(QStringLiteral("C:\\")), env.dossierLecteur('C'));
        // Installed data from the build (CTest's $ALBUMKIT_DATA): whatever it holds, a second
        // pass copies nothing.
        env.installerDonnees();
        EXPECT_EQ(env.installerDonnees(), 0);
    }
    EXPECT_EQ(qgetenv("HOME"), homeAvant);
    EXPECT_FALSE(QFileInfo::exists(prog));
}
