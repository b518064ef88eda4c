// The checks of an entry: missing values, lengths against the field sizes of the table
// definition, the photo file; one message at most per group, in that order.
#include "monde_saisie.h"

namespace album::test {
namespace {

// Each case starts with binder classe01 chosen and its single file p1.jpg listed, but no photo
// chosen. A case that skips choisirPhoto therefore exercises the missing photo.
class Validation : public MondeSaisie {
protected:
    void SetUp() override {
        MondeSaisie::SetUp();
        creerPhoto(QStringLiteral("D:\\ALBUMTEST\\photos\\classe01\\p1.jpg"));
        // A fatal failure here makes GoogleTest skip the test body, so the cases can use saisie
        // without testing it.
        ASSERT_NE(ouvrir(), nullptr);
        choisirClasseur(QStringLiteral("classe01"));
    }
    // The texts of the boxes shown by one check.
    QStringList verifier() {
        // Boxes and answers left from earlier steps are dropped first, so the texts returned
        // belong to this check alone. Three answers are enough because each of the three groups
        // shows one message at most. Their text is left empty since the callers compare the real
        // texts.
        dialogues::script().reinitialiser();
        for (int i = 0; i < 3; ++i)
            dialogues::script().boite(QStringLiteral("ERREUR SAISIE"), {}, vbOK);
        saisie->erreursaisie();
        QStringList textes;
        for (const auto &b : dialogues::script().boites())
            textes << b.texte;
        // The reset forgets the boxes shown as well as the unused answers, so the texts must be
        // copied before it. The erreur flag survives and can be read after the call.
        dialogues::script().reinitialiser();
        return textes;
    }
};

// 51 letters is one over the limit of 50. With no photo chosen the name is empty, which gives the
// first message and also the path "classe01\.jpg" in the third.
TEST_F(Validation, SansPhotoEtLieuTropLongTroisMessagesDansLOrdre) {
    decrire(QString(51, u'l'), QStringLiteral("Noces"), 1950);
    const QStringList textes = verifier();
    EXPECT_EQ(textes,
              (QStringList{QStringLiteral("manque photo"),
                           QStringLiteral("Nom de lieu trop long(max:50 caractères)\r"
                                          "Utiliser MODIFIER CHAMPS BASE DE DONNEES"),
                           QStringLiteral("le fichier image classe01\\.jpg n'existe pas")}));
    EXPECT_TRUE(saisie->erreur);
}

// One value taken away from a complete entry, with the message expected. The name becomes part of
// the test name, so it must be unique and hold only letters, digits or underscores.
struct CasManque {
    const char *nom;
    const char *message;
    std::function<void(entry::Saisie *)> defaire;
};
// ctest lists a case by its name, not by its bytes.
void PrintTo(const CasManque &c, std::ostream *os) {
    *os << c.nom;
}

class Manques : public Validation, public ::testing::WithParamInterface<CasManque> {};

TEST_P(Manques, PremierManqueSeulement) {
    choisirPhoto(QStringLiteral("p1"));
    decrire(QStringLiteral("Brest"), QStringLiteral("Noces"), 1950, QStringLiteral("vidéo"));
    GetParam().defaire(saisie);
    EXPECT_EQ(verifier(), QStringList{QString::fromUtf8(GetParam().message)});
}

INSTANTIATE_TEST_SUITE_P(
    Groupe, Manques,
    ::testing::Values(CasManque{"lieu", "manque lieu",
                                [](entry::Saisie *s) {
                                    // Place and event are both emptied, yet only "manque lieu" is
                                    // expected: the first missing value hides the later ones.
                                    s->L_lieu->setText({});
                                    s->L_evenement->setText({});
                                }},
                      CasManque{"evenement", "manque évènement",
                                [](entry::Saisie *s) { s->L_evenement->setText({}); }},
                      CasManque{"type", "manque type photo",
                                [](entry::Saisie *s) { entry::Saisie::choisir(s->L_type, {}); }},
                      CasManque{
                          "annee", "manque date",
                          [](entry::Saisie *s) { s->A_annee->setValue(s->A_annee->minimum()); }}),
    [](const auto &info) { return std::string(info.param.nom); });

TEST_F(Validation, ListeDesPersonnesALaTailleDuChampPuisUnDePlus) {
    choisirPhoto(QStringLiteral("p1"));
    decrire(QStringLiteral("Brest"), QStringLiteral("Noces"), 1950);
    // 255 characters, commas included: the field's size read from the table definition.
    saisie->choixpers = QString(127, u'a') + QLatin1Char(',') + QString(127, u'b');
    // 127 + 1 + 127 = 255, the last length accepted. The one letter added below makes 256 and is
    // refused.
    ASSERT_EQ(saisie->choixpers.size(), 255);
    EXPECT_TRUE(verifier().isEmpty());
    EXPECT_FALSE(saisie->erreur);
    saisie->choixpers += QLatin1Char('c');
    EXPECT_EQ(verifier(),
              QStringList{QStringLiteral("Liste des personnages trop longue(max:255 caractères,"
                                         "y compris les virgules)\rUtiliser MODIFIER CHAMPS "
                                         "BASE DE DONNEES")});
}

TEST_F(Validation, PhotoRetireeApresLaListe) {
    choisirPhoto(QStringLiteral("p1"));
    decrire(QStringLiteral("Brest"), QStringLiteral("Noces"), 1950);
    // The photo stays chosen in the window, so the message can only come from looking at the disk
    // again during the check.
    fichiers::Kill(QStringLiteral("D:\\ALBUMTEST\\photos\\classe01\\p1.jpg"));
    EXPECT_EQ(verifier(),
              QStringList{QStringLiteral("le fichier image classe01\\p1.jpg n'existe pas")});
}

} // namespace
} // namespace album::test
