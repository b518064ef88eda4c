// The search condition and the disc rules as pure functions, case by case.
#include "viewer/disques.h"
#include "viewer/requete.h"

#include <QVariant>
#include <gtest/gtest.h>

namespace album::viewer {
namespace {

// Each test feeds literal input to the condition builder or the disc rules and compares the result
// with literal output, so no window or database is needed. casConditions fills Criteres through
// annees and types, and TableDesCas passes each entry to requetephoto, checking the SQL text, the
// bound values in placeholder order and the readable caption. The other tests cover name matching,
// captions, version numbers in hundredths and the rule for refreshing a copy of a disc. The field
// nom only labels a failure.
struct CasCondition {
    const char *nom;
    Criteres criteres;
    QString condition;
    QVariantList valeurs;
    QString texte;
};

// The bounds are text with a leading space. That space reappears in the expected captions (" 1950
// - 1990"), while the bound values are the plain integers 1950 and 1990.
Criteres annees(const char *bas, const char *haut) {
    Criteres c;
    c.texteannee = QString::fromLatin1(bas);
    c.texteanneesup = QString::fromLatin1(haut);
    return c;
}

// Each entry holds the plural shown in the caption, the singular compared with [type], and whether
// it is ticked. A ticked type adds to the caption, an unticked one adds a "[type] <> ?" clause.
QList<TypeChoisi> types(bool photo, bool video, bool cinema) {
    return {{QStringLiteral("photos"), QStringLiteral("photo"), photo},
            {QStringLiteral("vidéos"), QStringLiteral("vidéo"), video},
            {QStringLiteral("cinema"), QStringLiteral("cinema"), cinema}};
}

std::vector<CasCondition> casConditions() {
    std::vector<CasCondition> cas;
    {
        // Only photos are ticked, so the two other types are excluded, and their values follow the
        // years in list order.
        Criteres c = annees(" 1950", " 1990");
        c.types = types(true, false, false);
        cas.push_back({"annees et photos seules",
                       c,
                       "WHERE [annee] BETWEEN ? AND ? AND [type] <> ? AND [type] <> ?",
                       {1950, 1990, QStringLiteral("vidéo"), QStringLiteral("cinema")},
                       " 1950 - 1990/photos"});
    }
    {
        // Equal bounds still bind both years to BETWEEN, but the caption shows the year once. With
        // types left empty there is no type clause at all.
        Criteres c = annees(" 1970", " 1970");
        cas.push_back({"annees egales", c, "WHERE [annee] BETWEEN ? AND ?", {1970, 1970}, " 1970"});
    }
    {
        // The blank entry overrides the names chosen with it: Jean appears neither in the values
        // nor in the caption, and the test becomes an equality with AucunPersonnage.
        Criteres c = annees(" 1950", " 1990");
        c.personnes = {EntreeBlanche, QStringLiteral("Jean")};
        cas.push_back({"entree blanche",
                       c,
                       "WHERE [annee] BETWEEN ? AND ? AND [personnages] = ?",
                       {1950, 1990, AucunPersonnage},
                       " 1950 - 1990/Aucun personnage répertorié"});
    }
    {
        // Each person adds a LIKE clause joined by AND, so a photo must show both. The apostrophe
        // of O'Brien needs no doubling because it travels as a bound value.
        Criteres c = annees(" 1950", " 1990");
        c.personnes = {QStringLiteral("Jean"), QStringLiteral("O'Brien")};
        cas.push_back({"personnes par ET",
                       c,
                       "WHERE [annee] BETWEEN ? AND ? AND [personnages] LIKE ? AND [personnages] "
                       "LIKE ?",
                       {1950, 1990, QStringLiteral("%Jean%"), QStringLiteral("%O'Brien%")},
                       " 1950 - 1990/Jean,O'Brien"});
    }
    {
        // Values within a group are alternatives joined by OR; the groups are joined by AND. The
        // parentheses keep AND from binding tighter than OR, and a group of one value has them
        // too. The caption uses commas within a group and slashes between groups.
        Criteres c = annees(" 1950", " 1990");
        c.groupes = {{QStringLiteral("lieu"), {QStringLiteral("Lyon"), QStringLiteral("L'Isle")}},
                     {QStringLiteral("evenement"), {QStringLiteral("Noël")}}};
        cas.push_back(
            {"lieux et evenements en groupes OU",
             c,
             "WHERE [annee] BETWEEN ? AND ? AND ([lieu] = ? OR [lieu] = ?) AND "
             "([evenement] = ?)",
             {1950, 1990, QStringLiteral("Lyon"), QStringLiteral("L'Isle"), QStringLiteral("Noël")},
             " 1950 - 1990/Lyon,L'Isle/Noël"});
    }
    {
        // The disc clause comes last and binds numdisque as an integer. It leaves no trace in the
        // caption, which names only the ticked types.
        Criteres c = annees(" 1950", " 1990");
        c.types = types(true, true, false);
        c.cedisque = true;
        c.numdisque = 2;
        cas.push_back({"types cochés et ce disque",
                       c,
                       "WHERE [annee] BETWEEN ? AND ? AND [type] <> ? AND [intcdromid] = ?",
                       {1950, 1990, QStringLiteral("cinema"), 2},
                       " 1950 - 1990/photos,vidéos"});
    }
    {
        // With nothing ticked, all three types are excluded instead of the filter being dropped,
        // and the caption stops after the years.
        Criteres c = annees(" 1950", " 1990");
        c.types = types(false, false, false);
        cas.push_back({"aucun type",
                       c,
                       "WHERE [annee] BETWEEN ? AND ? AND [type] <> ? AND [type] <> ? AND [type] "
                       "<> ?",
                       {1950, 1990, QStringLiteral("photo"), QStringLiteral("vidéo"),
                        QStringLiteral("cinema")},
                       " 1950 - 1990"});
    }
    return cas;
}

TEST(Condition, TableDesCas) {
    for (const CasCondition &c : casConditions()) {
        const Requete r = requetephoto(c.criteres);
        EXPECT_EQ(r.condition, c.condition) << c.nom;
        EXPECT_EQ(r.valeurs, c.valeurs) << c.nom;
        EXPECT_EQ(r.criteres, QString::fromUtf8(c.texte.toUtf8())) << c.nom;
        // A quote in the condition would mean that a value had been pasted into the SQL instead of
        // bound.
        EXPECT_FALSE(r.condition.contains(QLatin1Char('\''))) << c.nom;
    }
}

TEST(Condition, SeizePersonnesNenPrennentQueQuinze) {
    Criteres c = annees(" 1950", " 1990");
    // The names run from P01 to P16, padded to two digits so that none is contained in another, as
    // P1 would be in P10.
    for (int i = 1; i <= 16; ++i)
        c.personnes << QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'));
    const Requete r = requetephoto(c);
    EXPECT_EQ(r.condition.count(QStringLiteral("LIKE ?")), 15);
    // Two year bounds plus fifteen persons. The sixteenth is dropped from the clauses, the values
    // and the caption alike, so all three stay in step.
    EXPECT_EQ(r.valeurs.size(), 2 + 15);
    EXPECT_FALSE(r.criteres.contains(QStringLiteral("P16")));
    EXPECT_TRUE(r.criteres.endsWith(QStringLiteral("P14,P15")));
}

TEST(Condition, MotifContientEchappeLesJokersSql) {
    // The outer percent signs are the wildcards; a percent sign, underscore or backslash inside
    // the name gets a backslash before it. Thus 100% becomes %100\%%, while the asterisk and the
    // apostrophe pass unchanged.
    const struct {
        const char *nom;
        const char *motif;
    } cas[] = {
        {"Jean", "%Jean%"}, {"100%", "%100\\%%"}, {"a_b", "%a\\_b%"},
        {"x*y", "%x*y%"},   {"a\\b", "%a\\\\b%"}, {"O'Neil", "%O'Neil%"},
    };
    for (const auto &c : cas)
        EXPECT_EQ(motifContient(QString::fromLatin1(c.nom)), QString::fromLatin1(c.motif)) << c.nom;
}

TEST(Condition, Legende) {
    // The plural starts at 2, so both 0 and 1 take the singular. The unit words bring their own
    // leading space, and 40000 is written without a thousands separator.
    EXPECT_EQ(legende(QStringLiteral(" 1950 - 1990/photos"), 25, " Photo", " Photos"),
              QStringLiteral(" 1950 - 1990/photos: 25 Photos"));
    EXPECT_EQ(legende(QStringLiteral(" 1950"), 0, " Photo", " Photos"),
              QStringLiteral(" 1950: 0 Photo"));
    EXPECT_EQ(legende(QStringLiteral(" 1950"), 1, " Carte", " Cartes"),
              QStringLiteral(" 1950: 1 Carte"));
    EXPECT_EQ(legende(QStringLiteral(" 1950"), 40000, " Carte", " Cartes"),
              QStringLiteral(" 1950: 40000 Cartes"));
}

TEST(Condition, NomsContenusEtAffinage) {
    // Returns the names found inside another chosen name, trimmed and in lower case: both "jean"
    // and "anne" occur in "jeanne". For these a LIKE pattern alone is too broad.
    EXPECT_EQ(nomsContenus({QStringLiteral("Jean"), QStringLiteral("Jeanne"),
                            QStringLiteral("Marie"), QStringLiteral(" ANNE ")}),
              QStringList({QStringLiteral("jean"), QStringLiteral("anne")}));
    const QStringList jean = {QStringLiteral("jean")};
    // The second pass compares whole names between commas, ignoring case and surrounding spaces.
    // "Jeanne,Marie" matches %Jean% in SQL but is rejected here.
    EXPECT_TRUE(garderPhoto(QStringLiteral("Marie, Jean"), jean));
    EXPECT_FALSE(garderPhoto(QStringLiteral("Jeanne,Marie"), jean));
    EXPECT_TRUE(garderPhoto(QStringLiteral("Jeanne,JEAN"), jean));
}

TEST(Disques, NomsEtTextesEnCentiemes) {
    // Versions are integers in hundredths: 1205 reads 12.05, and the remainder keeps two digits,
    // so 102 gives 1.02 and not 1.2.
    const struct {
        qint32 version;
        const char *nom;
        const char *texte;
    } cas[] = {{200, "CD200", "2.00"},
               {110, "CD110", "1.10"},
               {102, "CD102", "1.02"},
               {1205, "CD1205", "12.05"}};
    for (const auto &c : cas) {
        EXPECT_EQ(nomPlaceholder(c.version), QString::fromLatin1(c.nom));
        EXPECT_EQ(texteVersion(c.version), QString::fromLatin1(c.texte));
        EXPECT_EQ(textePlaceholder(c.version),
                  QStringLiteral("Disque\r") + QString::fromLatin1(c.texte));
    }
    // The float 1.02f lies slightly below 1.02, so cutting off 101.99... would give 101; the
    // conversion must round to the nearest hundredth.
    EXPECT_EQ(centiemesVersion(1.02f), 102);
    EXPECT_EQ(centiemesVersion(2.03f), 203);
}

TEST(Disques, TableDesDisquesEtConseil) {
    // The slot is the whole part of the version: 1.02 replaces 1.01 in slot 1 and 2.01 goes to
    // slot 2. The null, 0.5 and 150.0 fill none of the slots from 3 up.
    const TableDisques d = remplirDisques({1.01f, 1.02f, 2.01f, QVariant(), 0.5, 150.0});
    EXPECT_EQ(d[1], 102);
    EXPECT_EQ(d[2], 201);
    for (int k = 3; k <= DisquesMax; ++k)
        EXPECT_EQ(d[k], 0) << k;
    EXPECT_EQ(dernierDisque(d), 2);
    // Advice is given only when the table holds a newer version of the same disc number: 203 for
    // 201, nothing for 203 itself, and nothing when only disc 1 is known.
    EXPECT_EQ(disqueConseille(remplirDisques({2.01f, 2.03f}), 201), std::optional<qint32>(203));
    EXPECT_EQ(disqueConseille(remplirDisques({2.01f, 2.03f}), 203), std::nullopt);
    EXPECT_EQ(disqueConseille(remplirDisques({1.01f}), 201), std::nullopt);
}

TEST(Disques, RegleDeLaCopie) {
    // The copy is kept only if its title matches and its version is strictly above 102. When dates
    // is true, a copy dated before 45000 is refreshed as well, which is why 44990 gives opposite
    // results in two rows.
    const MarqueDisque disque{QStringLiteral("FAMILLE"), QStringLiteral("Famille"), 102, 45000};
    const struct {
        const char *nom;
        MarqueDisque copie;
        bool dates;
        bool rafraichir;
    } cas[] = {
        {"copie plus récente et plus tardive gardée",
         {"FAMILLE", "Famille", 103, 45010},
         true,
         false},
        {"copie de même version rafraîchie", {"FAMILLE", "Famille", 102, 45010}, true, true},
        {"copie plus ancienne rafraîchie", {"FAMILLE", "Famille", 101, 45010}, true, true},
        {"copie datée avant le disque rafraîchie", {"FAMILLE", "Famille", 103, 44990}, true, true},
        {"sans dates: copie récente gardée", {"FAMILLE", "Famille", 103, 44990}, false, false},
        {"autre titre rafraîchi", {"FAMILLE", "Autre", 103, 45010}, true, true},
    };
    for (const auto &c : cas)
        EXPECT_EQ(rafraichirCopie(c.copie, disque, c.dates), c.rafraichir) << c.nom;
}

} // namespace
} // namespace album::viewer
