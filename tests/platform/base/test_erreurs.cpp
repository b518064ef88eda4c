/*
 * Throws one Erreur for each listed kind and checks that the caught object gives back the Visual
 * Basic error number tied to that kind, with a description that isn't empty. A kind whose number
 * changes fails here.
 */
#include "platform/base/erreurs.h"
#include <gtest/gtest.h>

using namespace album;

TEST(Erreurs, KindCarriesVbNumber) {
    struct Cas {
        TypeErreur type;
        int numero;
    };
    const Cas cas[] = {
        {TypeErreur::FichierIntrouvable, 53},
        {TypeErreur::CheminIntrouvable, 76},
        {TypeErreur::DisqueNonPret, 71},
        {TypeErreur::PasEnregistrementCourant, 3021},
        {TypeErreur::ElementIntrouvable, 3265},
        {TypeErreur::EnregistrementSupprime, 3167},
        {TypeErreur::Doublon, 3022},
        {TypeErreur::PasUneBase, 3343},
    };
    for (const auto &c : cas) {
        try {
            throw Erreur(c.type, QStringLiteral("x"));
        } catch (const Erreur &e) {
            EXPECT_EQ(e.numero(), c.numero);
            EXPECT_FALSE(e.description().isEmpty());
        }
    }
}
