// The Jet side of the dao layer: comparison, LIKE, statement rewriting, types, values, errors.
#include "platform/dao/dao_jet.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <random>
#include <vector>

using namespace album;
using namespace album::dao;

namespace {

// One row of the comparison table, run through both jet::comparer and jet::comparerUtf8 so that
// the two entry points cannot disagree on these texts.
struct CasComparaison {
    const char *nom;
    const char16_t *a;
    const char16_t *b;
    int attendu; // sign
};

// Brings a comparison down to -1, 0 or 1: the tests hold the functions to the sign of their
// result, not to its size.
int signe(int v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

} // namespace

// Two rules meet in this table. Case never counts, even on accented letters. Accents count only
// when the bare letters are equal: "église" comes before "eglises" because "eglise" is a prefix of
// it, yet after "eglise", where only the accent is left to decide.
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
        // The lengths passed are in bytes, not characters: "élodie" has 6 letters but 7 bytes.
        const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
        EXPECT_EQ(signe(jet::comparerUtf8(ua.constData(), int(ua.size()), ub.constData(),
                                          int(ub.size()))),
                  c.attendu)
            << c.nom << " (UTF-8)";
    }
}

// Unlike SQLite's built-in LIKE, which folds ASCII letters only, this one must match "Élodie" with
// "élodie" while keeping "Elodie" apart. With the backslash as escape, the pattern 50\% matches
// the text "50%" and nothing longer or different, so "50x" is refused.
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

namespace {

// The comparison and LIKE as SQLite received them before they were read on its bytes: the texts
// made into QString, then the general rule (an ASCII prefix settled byte by byte first).
int comparaisonDeReference(const QByteArray &a, const QByteArray &b) {
    // Only the common length is walked; if nothing differs there, the lengths decide at the end.
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        // Where char is signed, a byte of 0x80 or more would be negative and the test for
        // non-ASCII below would never be true.
        const auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
        // The first non-ASCII byte met hands the whole texts over, not just what remains: an
        // accent counts only once all the letters are equal, so the rule needs both texts from
        // their start. Bytes after an ASCII difference are not looked at.
        if (ca >= 0x80 || cb >= 0x80)
            return signe(jet::comparer(QString::fromUtf8(a), QString::fromUtf8(b)));
        // Folds A-Z by adding 32, so 'P' (80) becomes 'p' (112); other ASCII bytes stay as they
        // are.
        const int fa = (ca >= 'A' && ca <= 'Z') ? ca + 32 : ca;
        const int fb = (cb >= 'A' && cb <= 'Z') ? cb + 32 : cb;
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    // The shorter text comes first: "Pari" against "Paris" gives 4 - 5, hence -1. What follows the
    // common part need not be read, even if it is not ASCII.
    return signe(int(a.size() - b.size()));
}

// QString::fromUtf8 puts replacement characters in place of malformed bytes, so this reference
// also settles what a text that is not UTF-8 must match.
bool likeDeReference(const QByteArray &valeur, const QByteArray &motif, QChar echap) {
    return jet::correspondLike(QString::fromUtf8(valeur), QString::fromUtf8(motif), echap);
}

// Texts and patterns of every kind the columns hold or the search writes: ASCII in both cases,
// Windows-1252 letters, signs that fold to nothing, empty, wildcards and escapes, and the bytes
// the fast reading leaves to the general rule (outside the BMP, not UTF-8, a byte order mark,
// an overlong form, an encoded surrogate, a cut sequence, a NUL).
std::vector<QByteArray> textesDeComparaison() {
    std::vector<QByteArray> t;
    for (const char16_t *u : {u"",
                              u"a",
                              u"A",
                              u"paris",
                              u"PARIS",
                              u"Paris",
                              u"Pari",
                              u"église",
                              u"EGLISE",
                              u"Église",
                              u"eglise",
                              u"eglises",
                              u"ÉGLISES",
                              u"Œuvre",
                              u"œuvre",
                              u"oeuvre",
                              u"Šarka",
                              u"šarka",
                              u"Žofie",
                              u"ŸVES",
                              u"ÿves",
                              u"×",
                              u"÷",
                              u"ß",
                              u"Æ",
                              u"æ",
                              u"ð",
                              u"Ð",
                              u"Þ",
                              u"þ",
                              u"Jean,Marie",
                              u"jean,marie",
                              u"Jeanne,Paul",
                              u"Anne,Jean,Luc",
                              u"Aucun personnage répertorié",
                              u"AUCUN PERSONNAGE RÉPERTORIÉ",
                              u"vidéo",
                              u"VIDÉO",
                              u"video",
                              u"Lieu 5",
                              u"lieu 5",
                              u"Lieu 17",
                              u"Lieu 120",
                              u"50%",
                              u"a_b",
                              u"axb",
                              u"\\",
                              u"*",
                              u"*Jean*",
                              u"l'église",
                              u"L'ÉGLISE",
                              u"日本",
                              u"€uro",
                              u"ÀÉÎÕÜ",
                              u"àéîõü",
                              u"ÿ",
                              u"ÀZ",
                              u"az",
                              u"Ω",
                              u"ω",
                              u"🙂",
                              u"a🙂b",
                              u"A🙂B",
                              u"\uFFFF",
                              u"\uE000"})
        t.push_back(QString::fromUtf16(u).toUtf8());
    // Two of these literals are cut in two on purpose: a hexadecimal escape takes in every
    // hexadecimal digit after it, so "abc" or "a" written in the same literal would become part of
    // the escape.
    for (const char *o : {"\xff", "a\xff", "\xc3", "caf\xc3", "\xed\xa0\x80",
                          "\xef\xbb\xbf"
                          "abc",
                          "\xc0\x80", "\xe0\x80\x80", "\xf4\x90\x80\x80",
                          "\x80"
                          "a"})
        t.push_back(QByteArray(o));
    // The length is given because a constructor reading up to the NUL would keep only "a".
    t.push_back(QByteArray("a\0b", 3));
    return t;
}

// Besides ordinary searches, the patterns cover runs of wildcards, a lone backslash, a backslash
// at the very end with nothing left to escape, an escaped backslash, and the asterisk, which is no
// wildcard at this level.
std::vector<QByteArray> motifsDeLike() {
    std::vector<QByteArray> t;
    for (const char16_t *u :
         {u"",        u"%",        u"%%",     u"_",           u"__",          u"_%_",
          u"%jean%",  u"%JEAN%",   u"j_an%",  u"%marie",      u"%é%",         u"%É%",
          u"%e%",     u"%ÉGLISE%", u"église", u"É_LISE",      u"\\%",         u"50\\%",
          u"50%",     u"a\\_b",    u"a_b",    u"%\\\\%",      u"\\",          u"a\\",
          u"*",       u"%*%",      u"*jean*", u"%répertorié", u"%RÉPERTORIÉ", u"%œ%",
          u"%Œ%",     u"%🙂%",   u"a_b",    u"a__b",        u"%ß%",         u"%日%",
          u"Lieu 1%", u"%5",       u"ABC%"})
        t.push_back(QString::fromUtf16(u).toUtf8());
    // Patterns that are not clean UTF-8 between or before their wildcards.
    for (const char *o : {"%\xff%", "\xc3%", "%\xef\xbb\xbf%"})
        t.push_back(QByteArray(o));
    return t;
}

} // namespace

// The collation and LIKE read SQLite's bytes without making text of them: every answer stays
// what it was, for every pair of the table and for texts drawn at random.
TEST(DaoJet, ComparaisonEtLikeSurOctetsInchanges) {
    const std::vector<QByteArray> textes = textesDeComparaison();
    std::vector<QByteArray> motifs = motifsDeLike();
    // Every text also serves as a pattern, which adds matches without any wildcard and brings the
    // malformed bytes to the pattern's side.
    motifs.insert(motifs.end(), textes.begin(), textes.end());
    // Counts the disagreements of all the loops below; the test is decided on it at the very end.
    int ecarts = 0;
    for (const QByteArray &a : textes)
        for (const QByteArray &b : textes) {
            // Every ordered pair is tried, a text with itself and both directions included, so an
            // answer that depended on the order of the arguments would show.
            const int r = signe(
                jet::comparerUtf8(a.constData(), int(a.size()), b.constData(), int(b.size())));
            // The && matters: ecarts grows only on a disagreement, and only the first 19 are
            // printed. A broken comparison then gives a readable report instead of thousands of
            // lines, while the count goes on.
            if (r != comparaisonDeReference(a, b) && ++ecarts < 20)
                ADD_FAILURE() << "comparaison " << a.toHex().constData() << " "
                              << b.toHex().constData();
        }
    for (const QByteArray &v : textes)
        for (const QByteArray &m : motifs)
            for (const QChar e : {QChar(), QChar(u'\\'), QChar(u'é'), QChar(u'*')}) {
                // The four escapes are the null QChar, the usual backslash, 'é', which takes two
                // bytes in UTF-8, and '*', which occurs in the texts themselves. An escape
                // compared as a single byte would go wrong on 'é'.
                const bool r = jet::correspondLikeUtf8(v.constData(), int(v.size()), m.constData(),
                                                       int(m.size()), e);
                if (r != likeDeReference(v, m, e) && ++ecarts < 20)
                    ADD_FAILURE() << "like " << v.toHex().constData() << " "
                                  << m.toHex().constData() << " " << int(e.unicode());
            }
    // A pattern read once, as a search reads it for all its rows, answers each text the same.
    for (const QByteArray &m : motifs)
        for (const QChar e : {QChar(), QChar(u'\\'), QChar(u'é'), QChar(u'*')}) {
            // Built outside the loop on the texts: correspond must leave nothing behind in the
            // pattern that would change the answer for the next text.
            const jet::MotifLikeUtf8 lu(m.constData(), int(m.size()), e);
            for (const QByteArray &v : textes)
                if (lu.correspond(v.constData(), int(v.size())) != likeDeReference(v, m, e) &&
                    ++ecarts < 20)
                    ADD_FAILURE() << "pattern read once " << v.toHex().constData() << " "
                                  << m.toHex().constData() << " " << int(e.unicode());
        }
    // Random texts of the same pieces.
    const std::vector<QByteArray> pieces = {
        "a",        "A",           "e",        "E",
        "z",        "%",           "_",        "\\",
        " ",        ",",           "\xc3\xa9", "\xc3\x89",
        "\xc5\x92", "\xc5\x93",    "\xc3\x97", "\xf0\x9f\x99\x82",
        "\xff",     "\xe2\x82\xac"};
    // The seed is fixed, and the standard defines the output of mt19937, so a failure comes back
    // with the same texts on the next run.
    std::mt19937 alea(70);
    const auto tirage = [&] {
        QByteArray t;
        // The number of pieces, 0 to 6, is drawn once when the loop starts. Empty texts therefore
        // come up regularly, and the "\xff" piece makes some texts malformed.
        for (int k = int(alea() % 7); k > 0; --k)
            t += pieces[alea() % pieces.size()];
        return t;
    };
    for (int k = 0; k < 20000; ++k) {
        // The two declarators are evaluated in order, a before b, which keeps the sequence of
        // draws the same from one compiler to another; two draws written as arguments of one call
        // would not have that guarantee.
        const QByteArray a = tirage(), b = tirage();
        if (signe(jet::comparerUtf8(a.constData(), int(a.size()), b.constData(), int(b.size()))) !=
                comparaisonDeReference(a, b) &&
            ++ecarts < 20)
            ADD_FAILURE() << "comparaison " << a.toHex().constData() << " "
                          << b.toHex().constData();
        // b plays the pattern: the pieces include the wildcards and the backslash, so escapes and
        // runs of wildcards form by chance.
        if (jet::correspondLikeUtf8(a.constData(), int(a.size()), b.constData(), int(b.size()),
                                    QChar(u'\\')) != likeDeReference(a, b, QChar(u'\\')) &&
            ++ecarts < 20)
            ADD_FAILURE() << "like " << a.toHex().constData() << " " << b.toHex().constData();
    }
    // Fails with the total number of disagreements, including those beyond the ones printed.
    EXPECT_EQ(ecarts, 0);
}

// A few answers written out, so that the table above cannot drift with its reference.
TEST(DaoJet, ComparaisonEtLikeSurOctetsRepondus) {
    // The expected values below are literals and not calls to the reference, so a mistake shared
    // by the reference and the byte reading would still be caught.
    const auto cmp = [](const char16_t *a, const char16_t *b) {
        const QByteArray ua = QString::fromUtf16(a).toUtf8(), ub = QString::fromUtf16(b).toUtf8();
        return signe(
            jet::comparerUtf8(ua.constData(), int(ua.size()), ub.constData(), int(ub.size())));
    };
    EXPECT_EQ(cmp(u"Aucun personnage répertorié", u"AUCUN PERSONNAGE RÉPERTORIÉ"), 0);
    EXPECT_EQ(cmp(u"église", u"eglises"), -1);
    EXPECT_EQ(cmp(u"église", u"eglise"), 1);
    // Without the accent, "video" is a prefix of "videos": length decides before the accent is
    // looked at.
    EXPECT_EQ(cmp(u"vidéo", u"videos"), -1);
    EXPECT_EQ(cmp(u"ŒUVRE", u"œuvre"), 0);
    // The sign outside the BMP must not stop the folding of the ASCII letter before it.
    EXPECT_EQ(cmp(u"a🙂", u"A🙂"), 0);
    // These two signs are 0x20 apart (U+00D7 and U+00F7), just like an accented capital and its
    // small letter. Folding that whole range by adding 0x20 would make them equal.
    EXPECT_EQ(cmp(u"×", u"÷"), -1);
    const auto like = [](const char16_t *v, const char16_t *m) {
        const QByteArray uv = QString::fromUtf16(v).toUtf8(), um = QString::fromUtf16(m).toUtf8();
        return jet::correspondLikeUtf8(uv.constData(), int(uv.size()), um.constData(),
                                       int(um.size()), QChar(u'\\'));
    };
    EXPECT_TRUE(like(u"Aucun personnage répertorié", u"%RÉPERTORIÉ"));
    // LIKE has no second pass for accents: "e" and "é" are different letters, and the match fails.
    EXPECT_FALSE(like(u"Aucun personnage repertorie", u"%répertorié"));
    EXPECT_TRUE(like(u"Anne,Jean,Luc", u"%jean%"));
    // The underscore takes the whole "é", two bytes in UTF-8, so it cannot simply step over one
    // byte.
    EXPECT_TRUE(like(u"vidéo", u"VID_O"));
    EXPECT_TRUE(like(u"50%", u"50\\%"));
    EXPECT_FALSE(like(u"50x", u"50\\%"));
    // Escaping a character that is no wildcard gives the character itself; the next check shows
    // that '*' needs no escape here, being already literal.
    EXPECT_TRUE(like(u"*Jean*", u"\\*Jean\\*"));
    EXPECT_TRUE(like(u"*Jean*", u"*Jean*"));
    EXPECT_TRUE(like(u"", u"%"));
    // An underscore needs one character to take, where the percent sign above is content with
    // none.
    EXPECT_FALSE(like(u"", u"_"));
    // Outside the BMP the underscore counts UTF-16 units: this sign is a surrogate pair, so two
    // are needed, as when the text was made into a QString.
    EXPECT_TRUE(like(u"🙂", u"__"));
}

// Jet's '*' and '?' become '%' and '_'. Characters that mean something only to SQL must then be
// escaped, or "Jean_Luc" would also find "Jean-Luc". A bracketed "[*]" is Jet's way of writing a
// literal asterisk and comes out as a bare '*'.
TEST(DaoJet, MotifsDuSysteme) {
    EXPECT_EQ(jet::motifLike(QStringLiteral("*Jean*")), QStringLiteral("%Jean%"));
    EXPECT_EQ(jet::motifLike(QStringLiteral("*Jean_Luc*")), QStringLiteral("%Jean\\_Luc%"));
    EXPECT_EQ(jet::motifLike(QStringLiteral("100%")), QStringLiteral("100\\%"));
    EXPECT_EQ(jet::motifLike(QStringLiteral("a?c")), QStringLiteral("a_c"));
    EXPECT_EQ(jet::motifLike(QStringLiteral("[*]x")), QStringLiteral("*x"));
}

// Text columns gain COLLATE NOCASE, LOGICAL becomes a BOOLEAN that is never null, and a literal
// LIKE pattern is rewritten in place. A bound pattern is not in the statement, so only the ESCAPE
// clause can be added there. What stands between quotes is data: 'TEXT(3)' must come through
// untouched.
TEST(DaoJet, TraductionDesInstructions) {
    struct {
        const char *nom;
        QString jet;
        // Compared character for character, blanks included: "TEXT (50)" must come out as
        // "TEXT(50)" and "DATETIME ," as "DATETIME,".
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
    // The row's number is put in front of the selected columns under a name of its own, giving
    // each row read an identity in its table.
    EXPECT_EQ(jet::avecRowid(QStringLiteral("SELECT * FROM [photos] ORDER BY [fichier]")),
              QStringLiteral("SELECT _rowid_ AS __rowid__, * FROM [photos] ORDER BY [fichier]"));
    // An empty answer means that no such number can be added. A DISTINCT row may stand for several
    // rows of the table, and a joined one, below, comes from two tables.
    EXPECT_TRUE(jet::avecRowid(QStringLiteral("SELECT DISTINCT[lieu] FROM photos")).isEmpty());
    EXPECT_TRUE(jet::avecRowid(QStringLiteral("SELECT * FROM photos INNER JOIN couleurs ON "
                                              "photos.[typephoto]=couleurs.[typephoto]"))
                    .isEmpty());
    EXPECT_TRUE(jet::avecRowid(QStringLiteral("DELETE FROM photos")).isEmpty());
}

// The names cross: SQL's INTEGER is dbLong on 4 bytes, while dbInteger is the 2-byte SMALLINT.
// TEXT without a size gets 255, MEMO has size 0 for no limit given, and an empty declaration gives
// type 0.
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
    // SQLite hands booleans back as integers; the declared type must turn them into a real bool,
    // hence the check on the type and not only on the value.
    EXPECT_EQ(jet::lire(qlonglong(1), dbBoolean).typeId(), QMetaType::Bool);
    EXPECT_EQ(jet::lire(qlonglong(0), dbBoolean).toBool(), false);
    // Null stays null and does not turn into an empty text.
    EXPECT_TRUE(jet::lire(QVariant(), dbText).isNull());
    // A single keeps 7 significant digits: 1.02f is stored and read as 1.02.
    EXPECT_EQ(jet::ecrire(1.02f, {dbSingle, 4}, QStringLiteral("cdromid")).toDouble(), 1.02);
    EXPECT_EQ(jet::lire(1.02, dbSingle).toDouble(), 1.02);
    EXPECT_EQ(jet::ecrire(true, {dbBoolean, 1}, QStringLiteral("color")).toInt(), 1);
    // A decimal comma in a text is accepted for a numeric field.
    EXPECT_EQ(jet::ecrire(QStringLiteral("1,5"), {dbDouble, 8}, QStringLiteral("x")).toDouble(),
              1.5);

    // Gives the kind of the Erreur thrown by f, or Autre if f returns normally, so a call that
    // wrongly succeeds fails the comparison with the expected kind. Exceptions of other types pass
    // through to gtest.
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
    // The boundary itself: exactly 8 characters fit and none is cut.
    EXPECT_EQ(jet::ecrire(QString(8, u'a'), {dbText, 8}, QStringLiteral("r")).toString().size(), 8);
    EXPECT_EQ(genre([] {
                  jet::ecrire(QStringLiteral("abc"), {dbInteger, 2}, QStringLiteral("a"));
              }),
              TypeErreur::ValeurMalFormee);
    // 40000 is beyond the 32767 of a 2-byte integer. It must be refused, since a plain narrowing
    // would store -25536.
    EXPECT_EQ(genre([] {
                  jet::ecrire(40000, {dbInteger, 2}, QStringLiteral("a"));
              }),
              TypeErreur::ValeurMalFormee);
}

// Equality as searches need it: same folding as the collation, but across types too, so the number
// 12 equals the text "12".
TEST(DaoJet, EgaliteDesRecherches) {
    EXPECT_TRUE(jet::egal(QStringLiteral("paris"), QStringLiteral("PARIS")));
    EXPECT_FALSE(jet::egal(QStringLiteral("église"), QStringLiteral("eglise")));
    EXPECT_TRUE(jet::egal(12, QStringLiteral("12")));
    // 1.02f widened to double is not the double 1.02, so a bare == would say no; the two have to
    // be compared at the precision of a single.
    EXPECT_TRUE(jet::egal(1.02, 1.02f));
    EXPECT_TRUE(jet::egal(true, true));
    // Null and empty text are different values, yet two nulls are equal below, unlike in SQL,
    // where NULL = NULL is not true.
    EXPECT_FALSE(jet::egal(QVariant(), QStringLiteral("")));
    EXPECT_TRUE(jet::egal(QVariant(), QVariant()));
}

// Neither the code nor the message is enough alone. SQLITE_ERROR covers many failures, and the
// text "no such column" or "no such table" singles out the missing element;
// SQLITE_CONSTRAINT_TRIGGER comes with the length check's own message. A NOT NULL failure and a
// damaged file both end in the general BaseDeDonnees.
TEST(DaoJet, ErreursDuMoteur) {
    struct {
        const char *nom;
        // The constraint codes are SQLite's extended ones: the primary code, SQLITE_CONSTRAINT, is
        // the same for a duplicate, a null and a trigger, and could not tell them apart.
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
