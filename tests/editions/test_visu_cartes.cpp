// The postcard viewer's frame caption: the photo's name taken from its window's image path, the
// card's row found by that name, and the caption composed from its fields.
#include "editions/postcard/visu_cartes.h"

#include "platform/dao/dao.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace album::cartes {
namespace {

// Only the last extension is cut, so "a.b.jpg" keeps its inner dot and gives "a.b". An empty path
// gives an empty name rather than an error.
TEST(LegendeCarte, NomDepuisLeCheminDeLImage) {
    EXPECT_EQ(nomDepuisImage(QStringLiteral("D:\\DEMC\\photos\\classe01\\cour001.jpg")),
              QStringLiteral("cour001"));
    EXPECT_EQ(nomDepuisImage(QStringLiteral("E:\\DEMC\\photos\\classe01\\a.b.jpg")),
              QStringLiteral("a.b"));
    EXPECT_EQ(nomDepuisImage(QString()), QString());
}

TEST(LegendeCarte, ChampsDeLaCarteParSonNom) {
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("DEMC.mdb"));
    // Each row is there for one case. The two cour001 rows check that a duplicate name gives the
    // first one inserted, and the unknown flag there must hide the year 1900. NOCASE on fichier
    // lets COUR001 find the same row. The name 'a%_' is made of wildcard signs: it must be found
    // as plain text, while "a__", which a LIKE search would match to it, must find nothing.
    dao::creerBase(
        base, QStringLiteral(
                  "CREATE TABLE photos (compteur INTEGER PRIMARY KEY AUTOINCREMENT, "
                  "fichier TEXT(20) COLLATE NOCASE, annee INTEGER, inconnu BOOLEAN, pays TEXT(50), "
                  "lieu TEXT(50), detail TEXT(100));"
                  "INSERT INTO photos (fichier, annee, inconnu, pays, lieu, detail) VALUES "
                  "('bour001', 1958, 0, 'France', 'Bourges', 'Cathédrale Saint-Étienne'),"
                  "('cour001', 1900, 1, 'France', 'Courchevel', 'Les pistes et les chalets'),"
                  "('sanspays', 1930, 0, '', 'Brest', 'Le port'),"
                  "('cour001', 1970, 0, 'Suisse', 'Genève', 'Le jet d''eau'),"
                  "('a%_', 1971, 0, 'Italie', 'Rome', 'Le Colisée');"));
    dao::Database db(base);
    const struct {
        const char *nom;
        QString prefixe;
        QString attendu;
    } cas[] = {
        {"cour001",
         {},
         QStringLiteral("année inconnue/France/Courchevel/Les pistes et les chalets")},
        {"COUR001", QStringLiteral("[2/5] "),
         QStringLiteral("[2/5] année inconnue/France/Courchevel/Les pistes et les chalets")},
        {"bour001", {}, QStringLiteral("1958/France/Bourges/Cathédrale Saint-Étienne")},
        {"sanspays", {}, QStringLiteral("1930//Brest/Le port")},
        {"a%_", {}, QStringLiteral("1971/Italie/Rome/Le Colisée")},
        // No row: the prefix and empty fields, never the card found before.
        {"absente", QStringLiteral("[1/5] "), QStringLiteral("[1/5] ///")},
        {"a__", {}, QStringLiteral("///")},
    };
    // One open database serves the cases in turn, so "absente" is looked up right after successful
    // searches and would show values kept from them.
    for (const auto &c : cas)
        EXPECT_EQ(legendeCarte(c.prefixe, lireInfoCarte(db, QString::fromUtf8(c.nom))), c.attendu)
            << c.nom;
    db.Close();
    // The base is released before the temporary directory, destroyed at the end of the test,
    // deletes its files.
    dao::fermerTout(base);
}

} // namespace
} // namespace album::cartes
