// A fixed root (RacineFixe): host paths below it are matched from it down, as a drive's paths
// from the drive's folder; the folders above it are never looked at, the names below it are
// still matched without regard to case, and a root that does not exist as written sets nothing.
#include "platform/fichiers/fichiers.h"
#include "support/environnement.h"

#include <QDir>

#include <gtest/gtest.h>
#include <optional>

using namespace album;
using namespace album::fichiers;

TEST(Fichiers, RacineFixe) {
    test::Environnement env;
    const QString h = env.racine() + QStringLiteral("/hote");
    // Two folders that differ only in case, the file in the one not written: the whole path
    // is matched, and a new file goes where most of its path exists.
    ASSERT_TRUE(QDir().mkpath(h + "/Prog/mail/classe01"));
    ASSERT_TRUE(QDir().mkpath(h + "/PROG/mail/classe01"));
    env.ecrire(h + "/PROG/mail/classe01/p1.txt", "ancien");
    const QString ecrit = h + "/Prog/mail/classe01/p1.txt";
    const struct {
        const char *nom;
        QString racine; // empty: none
        QString attendu;
    } cas[] = {
        {"sans racine", {}, h + "/PROG/mail/classe01/p1.txt"},
        {"racine fixe", h + "/Prog", ecrit},
        {"racine en barres inverses", QString(h + "/Prog").replace('/', '\\'), ecrit},
        {"racine au-dessus", h, h + "/PROG/mail/classe01/p1.txt"},
        {"racine absente telle qu'ecrite", h + "/prog", h + "/PROG/mail/classe01/p1.txt"},
        {"racine relative", QStringLiteral("hote/Prog"), h + "/PROG/mail/classe01/p1.txt"},
    };
    for (const auto &c : cas) {
        std::optional<RacineFixe> racine;
        if (!c.racine.isEmpty())
            racine.emplace(c.racine);
        EXPECT_EQ(hote(ecrit), c.attendu) << c.nom;
    }
    // Below the root, names are still matched without regard to case; the root itself and
    // what is above it resolve as before; the scope's end restores the whole matching.
    {
        const RacineFixe racine(h + "/Prog");
        EXPECT_EQ(hote(h + "/Prog/MAIL/Classe01/nouveau.txt"),
                  h + "/Prog/mail/classe01/nouveau.txt");
        EXPECT_EQ(hote(h + "/prog"), h + "/PROG"); // the first in code-point order, as ever
        ecrireLignes(ecrit, {QStringLiteral("neuf")});
    }
    EXPECT_EQ(env.lire(ecrit), QByteArray("neuf\r\n"));
    EXPECT_EQ(env.lire(h + "/PROG/mail/classe01/p1.txt"), QByteArray("ancien"));
    env.ecrire(h + "/PROG/mail/classe01/p3.txt", "ailleurs");
    EXPECT_EQ(hote(h + "/Prog/mail/classe01/p3.txt"), h + "/PROG/mail/classe01/p3.txt");
}
