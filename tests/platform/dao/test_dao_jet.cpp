// The Jet side of the dao layer: comparison, LIKE, statement rewriting, types, values, errors.
#include "platform/dao/dao_jet.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace album;
using namespace album::dao;

namespace {

struct CasComparaison {
    const char *nom;
    const char16_t *a;
    const char16_t *b;
    int attendu; // sign
};

int signe(int v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

} // namespace

TEST(DaoJet, ComparaisonSelonJet) {
    const CasComparaison cas[] = {
        {"casse ASCII", u"PARIS", u"paris", 0},
        {"casse accentuée", u"Élodie", u"élodie", 0},
        {"ligature", u"ŒUVRE", u"œuvre", 0},
        {"caron", u"Šarka", u"šarka", 0},
        {"tréma y", u"ŸVES", u"ÿves", 0},
        {"accent distinct", u"eglise", u"église", -1},
        {"accent distinct inverse", u"église", u"eglise", 1},
        {"ordre de dictionnaire", u"église", u"eglises", -1},
        {"accent avant z", u"élodie", u"zoé", -1},
        {"préfixe", u"jean", u"jeanne", -1},
        {"apostrophe", u"l'église", u"L'ÉGLISE", 0},
        {"ordre simple", u"abc", u"ABD", -1},
        {"vide", u"", u"a", -1},
    };
    for (const auto &c : cas) {
        const QString a = QString::fromUtf16(c.a), b = QString::fromUtf16(c.b);
        EXPECT_EQ(signe(jet::comparer(a, b)), c.attendu) << c.nom;
        const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
        EXPECT_EQ(signe(jet::comparerUtf8(ua.constData(), int(ua.size()), ub.constData(),
                                          int(ub.size()))),
                  c.attendu)
            << c.nom << " (UTF-8)";
    }
}

TEST(DaoJet, LikeSqlReplieLaCasse) {
    struct {
        const char *nom;
        const char16_t *valeur;
        const char16_t *motif;
        bool attendu;
    } cas[] = {
        {"contient", u"Jean,Marie", u"%marie%", true},
        {"accent en capitale", u"Élodie,Paul", u"%élodie%", true},
        {"accent distinct", u"Elodie", u"%élodie%", false},
        {"un caractère", u"abc", u"a_c", true},
        {"joker final", u"abc", u"ab%", true},
        {"absent", u"Jean", u"%Pierre%", false},
        {"échappé", u"50%", u"50\\%", true},
        {"échappé ne joue pas", u"50x", u"50\\%", false},
        {"souligné littéral", u"a_b", u"a\\_b", true},
        {"souligné littéral refusé", u"axb", u"a\\_b", false},
    };
    for (const auto &c : cas)
        EXPECT_EQ(jet::correspondLike(QString::fromUtf16(c.valeur), QString::fromUtf16(c.motif),
                                      QChar(u'\\')),
                  c.attendu)
            << c.nom;
}

TEST(DaoJet, MotifsDuSysteme) {
    EXPECT_EQ(jet::motifLike(QStringLiteral("*Jean*")), QStringLiteral("%Jean%"));
    EXPECT_EQ(jet::motifLike(QStringLiteral("*Jean_Luc*")), QStringLiteral("%Jean\\_Luc%"));
    EXPECT_EQ(jet::motifLike(QStringLiteral("100%")), QStringLiteral("100\\%"));
    EXPECT_EQ(jet::motifLike(QStringLiteral("a?c")), QStringLiteral("a_c"));
    EXPECT_EQ(jet::motifLike(QStringLiteral("[*]x")), QStringLiteral("*x"));
}

TEST(DaoJet, TraductionDesInstructions) {
    struct {
        const char *nom;
        QString jet;
        QString sqlite;
    } cas[] = {
        {"colonne texte", QStringLiteral("ALTER TABLE photos ADD COLUMN coltemp TEXT(255)"),
         QStringLiteral("ALTER TABLE photos ADD COLUMN coltemp TEXT(255) COLLATE NOCASE")},
        {"taille avec blanc", QStringLiteral("ALTER TABLE photos ADD COLUMN lieu TEXT( 30)"),
         QStringLiteral("ALTER TABLE photos ADD COLUMN lieu TEXT(30) COLLATE NOCASE")},
        {"entier", QStringLiteral("ALTER TABLE photos ADD COLUMN intcdromid INTEGER"),
         QStringLiteral("ALTER TABLE photos ADD COLUMN intcdromid INTEGER")},
        {"suppression", QStringLiteral("ALTER TABLE photos DROP COLUMN intcdromid"),
         QStringLiteral("ALTER TABLE photos DROP COLUMN intcdromid")},
        {"historique",
         QStringLiteral("create TABLE envoi ([destinataire] TEXT (50),[date] DATETIME ,"
                        "[texte] LOGICAL)"),
         QStringLiteral("create TABLE envoi ([destinataire] TEXT(50) COLLATE NOCASE,"
                        "[date] DATETIME,[texte] BOOLEAN NOT NULL DEFAULT 0)")},
        {"like littéral",
         QStringLiteral("SELECT * FROM [photos] WHERE [personnages] LIKE '*Jean_L*'"),
         QStringLiteral(
             "SELECT * FROM [photos] WHERE [personnages] LIKE '%Jean\\_L%' ESCAPE '\\'")},
        {"like lié", QStringLiteral("SELECT * FROM photos WHERE [personnages] LIKE ?"),
         QStringLiteral("SELECT * FROM photos WHERE [personnages] LIKE ? ESCAPE '\\'")},
        {"texte intact", QStringLiteral("SELECT DISTINCT[lieu] FROM photos WHERE lieu='TEXT(3)'"),
         QStringLiteral("SELECT DISTINCT[lieu] FROM photos WHERE lieu='TEXT(3)'")},
    };
    for (const auto &c : cas)
        EXPECT_EQ(jet::traduire(c.jet), c.sqlite) << c.nom;
}

TEST(DaoJet, SelectionsModifiables) {
    EXPECT_EQ(jet::avecRowid(QStringLiteral("SELECT * FROM [photos] ORDER BY [fichier]")),
              QStringLiteral("SELECT _rowid_ AS __rowid__, * FROM [photos] ORDER BY [fichier]"));
    EXPECT_TRUE(jet::avecRowid(QStringLiteral("SELECT DISTINCT[lieu] FROM photos")).isEmpty());
    EXPECT_TRUE(jet::avecRowid(QStringLiteral("SELECT * FROM photos INNER JOIN couleurs ON "
                                              "photos.[typephoto]=couleurs.[typephoto]"))
                    .isEmpty());
    EXPECT_TRUE(jet::avecRowid(QStringLiteral("DELETE FROM photos")).isEmpty());
}

TEST(DaoJet, TypesDeclares) {
    struct {
        const char *declare;
        int type;
        int taille;
    } cas[] = {
        {"TEXT(50)", dbText, 50},  {"TEXT", dbText, 255},
        {"BOOLEAN", dbBoolean, 1}, {"SMALLINT", dbInteger, 2},
        {"INTEGER", dbLong, 4},    {"REAL", dbSingle, 4},
        {"DOUBLE", dbDouble, 8},   {"DATETIME", dbDate, 8},
        {"MEMO", dbMemo, 0},       {"", 0, 0},
    };
    for (const auto &c : cas) {
        const jet::TypeChamp t = jet::interpreterType(QString::fromLatin1(c.declare));
        EXPECT_EQ(t.type, c.type) << c.declare;
        EXPECT_EQ(t.taille, c.taille) << c.declare;
    }
}

TEST(DaoJet, ValeursLuesEtEcrites) {
    EXPECT_EQ(jet::lire(qlonglong(1), dbBoolean).typeId(), QMetaType::Bool);
    EXPECT_EQ(jet::lire(qlonglong(0), dbBoolean).toBool(), false);
    EXPECT_TRUE(jet::lire(QVariant(), dbText).isNull());
    // A single keeps 7 significant digits: 1.02f is stored and read as 1.02.
    EXPECT_EQ(jet::ecrire(1.02f, {dbSingle, 4}, QStringLiteral("cdromid")).toDouble(), 1.02);
    EXPECT_EQ(jet::lire(1.02, dbSingle).toDouble(), 1.02);
    EXPECT_EQ(jet::ecrire(true, {dbBoolean, 1}, QStringLiteral("color")).toInt(), 1);
    EXPECT_EQ(jet::ecrire(QStringLiteral("1,5"), {dbDouble, 8}, QStringLiteral("x")).toDouble(),
              1.5);

    auto genre = [](auto &&f) {
        try {
            f();
        } catch (const Erreur &e) {
            return e.type();
        }
        return TypeErreur::Autre;
    };
    EXPECT_EQ(genre([] {
                  jet::ecrire(QString(9, u'a'), {dbText, 8}, QStringLiteral("r"));
              }),
              TypeErreur::ChampTropLong);
    EXPECT_EQ(jet::ecrire(QString(8, u'a'), {dbText, 8}, QStringLiteral("r")).toString().size(), 8);
    EXPECT_EQ(genre([] {
                  jet::ecrire(QStringLiteral("abc"), {dbInteger, 2}, QStringLiteral("a"));
              }),
              TypeErreur::ValeurMalFormee);
    EXPECT_EQ(genre([] {
                  jet::ecrire(40000, {dbInteger, 2}, QStringLiteral("a"));
              }),
              TypeErreur::ValeurMalFormee);
}

TEST(DaoJet, EgaliteDesRecherches) {
    EXPECT_TRUE(jet::egal(QStringLiteral("paris"), QStringLiteral("PARIS")));
    EXPECT_FALSE(jet::egal(QStringLiteral("église"), QStringLiteral("eglise")));
    EXPECT_TRUE(jet::egal(12, QStringLiteral("12")));
    EXPECT_TRUE(jet::egal(1.02, 1.02f));
    EXPECT_TRUE(jet::egal(true, true));
    EXPECT_FALSE(jet::egal(QVariant(), QStringLiteral("")));
    EXPECT_TRUE(jet::egal(QVariant(), QVariant()));
}

TEST(DaoJet, ErreursDuMoteur) {
    struct {
        const char *nom;
        int code;
        const char *message;
        TypeErreur attendu;
    } cas[] = {
        {"colonne absente", SQLITE_ERROR, "no such column: \"intcdromid\"",
         TypeErreur::ElementIntrouvable},
        {"table absente", SQLITE_ERROR, "no such table: photo", TypeErreur::ElementIntrouvable},
        {"lecture seule", SQLITE_READONLY, "attempt to write a readonly database",
         TypeErreur::PermissionRefusee},
        {"disque plein", SQLITE_FULL, "database or disk is full", TypeErreur::DisquePlein},
        {"ouverture", SQLITE_CANTOPEN, "unable to open database file",
         TypeErreur::FichierIntrouvable},
        {"pas une base", SQLITE_NOTADB, "file is not a database", TypeErreur::PasUneBase},
        {"doublon", SQLITE_CONSTRAINT_UNIQUE, "UNIQUE constraint failed: photos.fichier",
         TypeErreur::Doublon},
        {"clé primaire", SQLITE_CONSTRAINT_PRIMARYKEY, "UNIQUE constraint failed: photos.compteur",
         TypeErreur::Doublon},
        {"texte trop long", SQLITE_CONSTRAINT_TRIGGER, "champ trop long : photos.lieu",
         TypeErreur::ChampTropLong},
        {"non nul", SQLITE_CONSTRAINT_NOTNULL, "NOT NULL constraint failed: photos.color",
         TypeErreur::BaseDeDonnees},
        {"endommagée", SQLITE_CORRUPT, "database disk image is malformed",
         TypeErreur::BaseDeDonnees},
    };
    for (const auto &c : cas)
        EXPECT_EQ(jet::interpreterErreur(c.code, QString::fromLatin1(c.message)), c.attendu)
            << c.nom;
}
