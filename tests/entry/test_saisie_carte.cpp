// The entry window on a postcard album: its database has no persons table and its photos table
// no event, persons or type field; the window still lists the binders, the places and the
// photos, and shows the check grid.
#include "monde_saisie.h"

namespace album::test {
namespace {

class SaisieCarte : public MondeSaisie {
protected:
    Edition edition() const override { return Edition::CartesPostales; }

    // A row of the postcard table, written straight into the album database.
    static void ajouterCarte(const QString &classeur, const QString &fichier, const QString &pays,
                             const QString &lieu) {
        dao::Database db(Base);
        db.Execute(QStringLiteral("INSERT INTO photos (repertoire, fichier, annee, pays, lieu, "
                                  "detail, pixels, memoire, color, cdromid, texte) VALUES (?, ?, "
                                  "1950, ?, ?, 'Port', '10x10', 5, 1, 1, 0)"),
                   {classeur, fichier, pays, lieu});
    }
};

TEST_F(SaisieCarte, LeModeleNaNiPersonnesNiEvenements) {
    dao::Database db(Base);
    EXPECT_THROW(db.OpenRecordset(QStringLiteral("SELECT * FROM personnages")), Erreur);
    EXPECT_FALSE(paramedition().personnes);
    EXPECT_FALSE(paramedition().champsphotos.contains(QStringLiteral("evenement")));
}

TEST_F(SaisieCarte, ClasseursPhotosLieuxEtGrilleDeVerif) {
    for (const char *p : {"p1", "p2"})
        creerPhoto(QStringLiteral("D:\\ALBUMTEST\\photos\\classe01\\") + QLatin1String(p) +
                   QStringLiteral(".jpg"));
    ajouterCarte(QStringLiteral("classe01"), QStringLiteral("p1"), QStringLiteral("France"),
                 QStringLiteral("Brest"));
    ajouterCarte(QStringLiteral("classe02"), QStringLiteral("q1"), QStringLiteral("Italie"),
                 QStringLiteral("Rome"));
    // q1 has no photo: the check tells so and the repair is declined (attendreVerif).
    ASSERT_NE(ouvrir(), nullptr);
    EXPECT_TRUE(liaisons.initfait);
    EXPECT_EQ(elements(saisie->L_repertoire),
              (QStringList{QStringLiteral("classe01"), QStringLiteral("classe02")}));
    EXPECT_EQ(elements(saisie->L_lieu),
              (QStringList{QStringLiteral("Brest"), QStringLiteral("Rome")}));
    EXPECT_TRUE(elements(saisie->L_evenement).isEmpty());
    EXPECT_EQ(saisie->L_person->count(), 0);
    // The check grid: headings, the whole album, then one row per binder.
    ASSERT_EQ(saisie->G_verif->Rows(), 4);
    EXPECT_EQ(saisie->G_verif->TextMatrix(0, 0), QStringLiteral("Classeur"));
    EXPECT_EQ(saisie->G_verif->TextMatrix(1, 1), QStringLiteral("2"));
    EXPECT_EQ(saisie->G_verif->TextMatrix(1, 2), QStringLiteral("2"));
    EXPECT_EQ(saisie->G_verif->TextMatrix(2, 0), QStringLiteral("classe01"));
    EXPECT_EQ(saisie->G_verif->TextMatrix(2, 1), QStringLiteral("2"));
    EXPECT_EQ(saisie->G_verif->TextMatrix(2, 2), QStringLiteral("1"));
    EXPECT_EQ(saisie->G_verif->TextMatrix(3, 0), QStringLiteral("classe02"));
    EXPECT_EQ(saisie->G_verif->TextMatrix(3, 1), QStringLiteral("0"));
    EXPECT_EQ(saisie->G_verif->TextMatrix(3, 2), QStringLiteral("1"));
    EXPECT_EQ(saisie->G_photo->Cols(), 13);

    choisirClasseur(QStringLiteral("classe01"));
    EXPECT_EQ(elements(saisie->L_fichier),
              (QStringList{QStringLiteral("p1"), QStringLiteral("p2")}));
    // A photo without a row offers the entry.
    choisirPhoto(QStringLiteral("p2"));
    EXPECT_TRUE(saisie->O_ajout->isChecked());
    EXPECT_FALSE(saisie->L_photo[1]->isHidden());
}

TEST_F(SaisieCarte, RetourDUneFenetreSansListeDePersonnes) {
    ASSERT_NE(ouvrir(), nullptr);
    // Back from a window that says the persons changed: nothing to list.
    liaisons.acquisencours = false;
    liaisons.persmodif = true;
    EXPECT_TRUE(gestionnaire([this] { saisie->retourscanner(); }));
    liaisons.majpers = true;
    EXPECT_TRUE(gestionnaire([this] { saisie->Show(); }));
    EXPECT_EQ(saisie->L_person->count(), 0);
    EXPECT_TRUE(dialogues::script().titres().isEmpty())
        << dialogues::script().titres().join(u',').toStdString();
    EXPECT_EQ(elements(saisie->L_repertoire),
              (QStringList{QStringLiteral("classe01"), QStringLiteral("classe02")}));
}

} // namespace
} // namespace album::test
