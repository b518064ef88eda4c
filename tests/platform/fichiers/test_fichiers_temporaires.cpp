// The temporary files of interrupted writes: their names, and the sweep of an album folder.
#include "platform/fichiers/fichiers.h"
#include "platform/fichiers/temporaires.h"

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
        {".bervik1.rtf.~albumkit~Xk3aQz", true}, // a text's save cut short
        {".kill3.jpg.~albumkit~sJX7L0", true},   // a thumbnail's
        {".enreg.wav.~albumkit~a1B2c3", true},   // a sound's
        {".DEMP1.MDB.~albumkit~ABCDEF", true},   // any file the programs write whole
        {"bervik1.rtf", false},                  // the comment itself
        {"bervik1.rtf.backup", false},           // the user's copies, named as they like
        {"bervik1.jpg.ancien", false},
        {"DEMP1.MDB.backup", false},
        {"notes.rtf.bak", false},
        {"bervik1.rtf.Xk3aQz", false}, // an older form: the same shape as the above
        {".kill3.jpg.sJX7L0", false},
        {"p1.rtf.~albumkit~Ab12Cd", false},   // not hidden: not made by the programs
        {".p1.rtf.~albumkit~Ab12C", false},   // five characters
        {".p1.rtf.~albumkit~Ab12Cd7", false}, // seven
        {".~albumkit~Ab12Cd", false},         // no name before the mark
        {".p1.rtf.~albumkit~Ab-2Cd", false},  // not letters and digits
    };
    for (const auto &c : cas)
        EXPECT_EQ(fichiers::estTemporaire(QString::fromUtf8(c.nom)), c.temporaire) << c.nom;
    // The template, its six characters filled, is what the sweep knows.
    QString modele = fichiers::modeleTemporaire("bervik1.rtf");
    EXPECT_TRUE(modele.endsWith("XXXXXX"));
    modele.replace("XXXXXX", "q7Rz0a");
    EXPECT_TRUE(fichiers::estTemporaire(modele)) << modele.toStdString();
}

// The user's own files named like the programs' temporaries of old stay; only a leftover of
// the programs' own writes goes.
TEST(FichiersTemporaires, BalayageDuDossier) {
    test::Environnement env;
    const char *restent[] = {
        "C:\\Album\\texte\\c1\\bervik1.rtf",        "C:\\Album\\photos\\c1\\kill3.jpg",
        "C:\\Album\\photos\\c1\\notes.rtf.bak",     "C:\\Album\\donnees\\DEMP1.MDB.backup",
        "C:\\Album\\texte\\c1\\bervik1.rtf.backup", "C:\\Album\\photos\\c1\\bervik1.jpg.ancien",
        "C:\\Album\\texte\\c1\\bervik1.rtf.Xk3aQz", "C:\\Album\\miniatur\\c1\\.kill3.jpg.sJX7L0",
    };
    for (const char *chemin : restent)
        env.ecrire(chemin, "à garder");
    const char *partent[] = {"C:\\Album\\texte\\c1\\.bervik1.rtf.~albumkit~Xk3aQz",
                             "C:\\Album\\miniatur\\c1\\.kill3.jpg.~albumkit~sJX7L0"};
    for (const char *chemin : partent)
        env.ecrire(chemin, "{\\rtf1 mo");
    const QString dehors = env.racine() + "/dehors";
    QDir().mkpath(dehors);
    QFile f(dehors + "/.autre.jpg.~albumkit~Ab12Cd");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ASSERT_TRUE(QFile::link(dehors, env.chemin("C:\\Album\\photos\\lien")));

    EXPECT_EQ(fichiers::nettoyerTemporaires("C:\\Album"), 2);
    for (const char *temporaire : partent)
        EXPECT_FALSE(QFileInfo::exists(env.chemin(temporaire))) << temporaire;
    for (const char *garde : restent)
        EXPECT_TRUE(QFileInfo::exists(env.chemin(garde))) << garde;
    EXPECT_TRUE(QFileInfo::exists(dehors + "/.autre.jpg.~albumkit~Ab12Cd"))
        << "links are not walked";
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
