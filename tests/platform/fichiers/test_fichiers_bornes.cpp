#include "platform/fichiers/fichiers_bornes.h"

#include <gtest/gtest.h>

namespace album {
namespace {

// The one test of "this path lies in that folder" that the file statements and the burner
// share: component by component, so that a sibling whose name starts alike is outside.
TEST(FichiersBornes, DansDossierCanoniqueComparesWholeComponents) {
    struct Cas {
        const char *chemin;
        const char *dossier;
        bool dedans;
    };
    const Cas cas[] = {
        {"/a/b/c.jpg", "/a/b", true},   {"/a/b/c/d.jpg", "/a", true}, {"/a/b", "/a/b", true},
        {"/a/bc/d.jpg", "/a/b", false}, {"/a", "/a/b", false},        {"/x/b/c.jpg", "/a/b", false},
        {"/a/b/c.jpg", "/", true},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(fichiers::dansDossierCanonique(c.chemin, c.dossier), c.dedans)
            << c.chemin << " in " << c.dossier;
}

} // namespace
} // namespace album
