// The temporary files of interrupted writes: their names, and the sweep of an album folder.
#include "platform/fichiers/fichiers.h"

#include "platform/texte/textriche.h"
#include "support/environnement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace album;

namespace {

TEST(FichiersTemporaires, Noms) {
    const struct {
        const char *nom;
        bool temporaire;
    } cas[] = {
        {"bervik1.rtf.Xk3aQz", true}, // a text's save cut short
        {".kill3.jpg.sJX7L0", true},  // a thumbnail's, hidden
        {".enreg.wav.a1B2c3", true},  // a sound's
        {"photo.JPG.ABCDEF", true},   // any case
        {"bervik1.rtf", false},       // the comment itself
        {"notes.rtf.bak", false},     // a user's copy
        {"p1.jpg.Ab12C", false},      // five characters
        {"p1.jpg.Ab12Cd7", false},    // seven
        {"film.avi.Ab12Cd", false},   // not a kind the programs write
        {"rtf.Ab12Cd", false},        // no name before the kind
        {"p1.rtf.Ab-2Cd", false},     // not letters and digits
    };
    for (const auto &c : cas)
        EXPECT_EQ(fichiers::estTemporaire(QString::fromUtf8(c.nom)), c.temporaire) << c.nom;
}

TEST(FichiersTemporaires, BalayageDuDossier) {
    test::Environnement env;
    env.ecrire("C:\\Album\\texte\\c1\\bervik1.rtf", "{\\rtf1 ok}");
    env.ecrire("C:\\Album\\texte\\c1\\bervik1.rtf.Xk3aQz", "{\\rtf1 mo");
    env.ecrire("C:\\Album\\miniatur\\c1\\.kill3.jpg.sJX7L0", "\xff\xd8");
    env.ecrire("C:\\Album\\photos\\c1\\kill3.jpg", "\xff\xd8\xff\xd9");
    env.ecrire("C:\\Album\\photos\\c1\\notes.rtf.bak", "gardé");
    const QString dehors = env.racine() + "/dehors";
    QDir().mkpath(dehors);
    QFile f(dehors + "/autre.jpg.Ab12Cd");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ASSERT_TRUE(QFile::link(dehors, env.chemin("C:\\Album\\photos\\lien")));

    EXPECT_EQ(fichiers::nettoyerTemporaires("C:\\Album"), 2);
    EXPECT_FALSE(QFileInfo::exists(env.chemin("C:\\Album\\texte\\c1\\bervik1.rtf.Xk3aQz")));
    EXPECT_FALSE(QFileInfo::exists(env.chemin("C:\\Album\\miniatur\\c1\\.kill3.jpg.sJX7L0")));
    for (const char *garde :
         {"C:\\Album\\texte\\c1\\bervik1.rtf", "C:\\Album\\photos\\c1\\kill3.jpg",
          "C:\\Album\\photos\\c1\\notes.rtf.bak"})
        EXPECT_TRUE(QFileInfo::exists(env.chemin(garde))) << garde;
    EXPECT_TRUE(QFileInfo::exists(dehors + "/autre.jpg.Ab12Cd")) << "links are not walked";
    EXPECT_EQ(fichiers::nettoyerTemporaires("C:\\Absent"), 0);
}

// A rich text saved leaves no visible temporary name beside it, even while it is written.
TEST(FichiersTemporaires, TexteRicheEcritParUnCacheTemporaire) {
    test::Environnement env;
    env.ecrire("C:\\Album\\texte\\c1\\vide.txt", "");
    TexteRiche t;
    t.setText("un commentaire");
    t.SaveFile("C:\\Album\\texte\\c1\\p1.rtf");
    EXPECT_EQ(fichiers::listeFichiers("C:\\Album\\texte\\c1", "*.rtf*"), QStringList{"p1.rtf"});
    EXPECT_TRUE(fichiers::lireOctets("C:\\Album\\texte\\c1\\p1.rtf").startsWith("{\\rtf"));
}

} // namespace
