/*
 * Opens shared libraries by name and looks functions up in them through typed pointers, once with
 * success and once for each kind of failure. A failure is reported by a false result and a French
 * text kept in the object, not by an exception.
 */
#include "platform/base/chargement.h"
#include <gtest/gtest.h>

using namespace album;

namespace {
using Longueur = unsigned long (*)(const char *);
}

TEST(Chargement, ResolvesTheFunctionsOfAnInstalledLibrary) {
    chargement::Bibliotheque b("libc.so.6");
    ASSERT_TRUE(b.ouverte());
    Longueur longueur = nullptr;
    ASSERT_TRUE(b.resoudre(longueur, "strlen"));
    EXPECT_EQ(longueur("album"), 5u);
    EXPECT_TRUE(b.erreur().isEmpty());
}

TEST(Chargement, MissingLibraryOrFunctionIsToldInFrench) {
    chargement::Bibliotheque absente("libalbumkit-absente.so.9");
    EXPECT_FALSE(absente.ouverte());
    // Starts from a non-null value, so the null check below proves that a failed lookup clears the
    // pointer and leaves no stale address to call.
    Longueur f = reinterpret_cast<Longueur>(1);
    EXPECT_FALSE(absente.resoudre(f, "strlen"));
    EXPECT_EQ(f, nullptr);
    EXPECT_TRUE(absente.erreur().contains(QStringLiteral("libalbumkit-absente.so.9")));
    EXPECT_TRUE(absente.erreur().contains(QStringLiteral("n'est pas installée")));

    chargement::Bibliotheque libc("libc.so.6");
    EXPECT_FALSE(libc.resoudre(f, "fonction_qui_n_existe_pas"));
    EXPECT_TRUE(libc.erreur().contains(QStringLiteral("fonction_qui_n_existe_pas")));
}
