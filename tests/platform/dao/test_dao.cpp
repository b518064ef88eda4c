// The dao layer on real files: look-ups, writes, schema changes, compaction, read-only files.
#include "platform/dao/dao.h"
#include "support/genre_erreur.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>

using namespace album;
using namespace album::dao;

namespace {

// TEXT(8) and TEXT(50) are limits that SQLite itself ignores; the dao layer reads them as a
// field's Size and enforces them on writes. NOCASE on the text columns is what the comparison
// tests rest on, and UNIQUE on fichier means a test must give each photo its own name.
const char *schema = R"(
CREATE TABLE photos (
    compteur INTEGER PRIMARY KEY AUTOINCREMENT,
    repertoire TEXT(8) COLLATE NOCASE,
    fichier TEXT(50) COLLATE NOCASE UNIQUE,
    lieu TEXT(50) COLLATE NOCASE,
    personnages TEXT(255) COLLATE NOCASE,
    annee SMALLINT,
    color BOOLEAN NOT NULL DEFAULT 0,
    cdromid REAL
);
CREATE TABLE dimensions (feuille TEXT(20) COLLATE NOCASE, width INTEGER);
INSERT INTO dimensions VALUES ('A', 1);
INSERT INTO dimensions VALUES ('B', 2);
)";

// Each test works on its own temporary directory and a newly created file, so counters start at 1
// and no test sees rows written by another.
class Dao : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so no test starts without a directory
    // to work in.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        chemin = dir.filePath(QStringLiteral("album.mdb"));
        creerBase(chemin, QString::fromUtf8(schema));
    }
    // The rename hook belongs to no object and outlives a test. Clearing it here keeps the
    // throwing hook set by the compaction test from reaching the next test if that one stops
    // early.
    void TearDown() override { essai::avantRenommage({}); }

    // Adds one photo through a recordset of its own, so the recordsets a test already holds do not
    // move. The compteur is left to the table: in a new file the rows get 1, 2, 3 in call order.
    // The repertoire "classe01" has exactly the 8 characters its column allows.
    void ajouter(Database &db, const QString &fichier, const QString &lieu,
                 const QString &personnages = {}, bool color = false) {
        Recordset rs = db.OpenRecordset(QStringLiteral("photos"));
        rs.AddNew();
        rs.setValue(QStringLiteral("repertoire"), QStringLiteral("classe01"));
        rs.setValue(QStringLiteral("fichier"), fichier);
        rs.setValue(QStringLiteral("lieu"), lieu);
        rs.setValue(QStringLiteral("personnages"), personnages);
        rs.setValue(QStringLiteral("color"), color);
        rs.Update();
    }

    // Lists the side files SQLite puts next to the database, such as album.mdb-journal or
    // album.mdb-wal. The dash in the filter keeps album.mdb itself out of the list.
    QStringList restes() const {
        return QDir(dir.path()).entryList(QDir::Files).filter(QStringLiteral("album.mdb-"));
    }

    // The directory and its contents are deleted with the fixture, after the test body has ended
    // and its local Database objects are gone.
    QTemporaryDir dir;
    QString chemin;
};

} // namespace

// Two rows are enough: they differ in file name by an apostrophe and a prefix, and in place and
// people by their content, so a wrong match shows up as the wrong file name.
TEST_F(Dao, FindFirstCompareCommeJet) {
    Database db(chemin);
    ajouter(db, QStringLiteral("l'église"), QStringLiteral("PARIS"), QStringLiteral("Élodie"));
    ajouter(db, QStringLiteral("église"), QStringLiteral("Lyon"));
    Recordset rs = db.OpenRecordset(QStringLiteral("photos"));

    // Case is ignored for accented letters too (élodie finds Élodie), but an accent still counts:
    // "eglise" must not find "église". Quotes in a value are compared as characters and never
    // become part of the SQL.
    struct {
        const char *nom;
        QString champ;
        QString valeur;
        QString fichierTrouve; // empty: NoMatch
    } cas[] = {
        {"apostrophe comme valeur", "fichier", QStringLiteral("L'ÉGLISE"),
         QStringLiteral("l'église")},
        {"casse ASCII", "lieu", QStringLiteral("paris"), QStringLiteral("l'église")},
        {"capitale accentuée", "personnages", QStringLiteral("élodie"), QStringLiteral("l'église")},
        {"accent distinct", "fichier", QStringLiteral("eglise"), QString()},
        {"injection inerte", "fichier", QStringLiteral("x' OR '1'='1"), QString()},
    };
    for (const auto &c : cas) {
        // The same recordset serves all the cases. The second and third must find row 1 again
        // although the cursor is already on it, so a search starts from the first row and not from
        // the current one.
        rs.FindFirst({{c.champ, c.valeur}});
        EXPECT_EQ(rs.NoMatch(), c.fichierTrouve.isEmpty()) << c.nom;
        // The field is asked for in capitals on purpose: field names are looked up without regard
        // to case. When nothing matched there is no current row, and reading a field must raise an
        // error, not give back the row of the previous search.
        if (!c.fichierTrouve.isEmpty())
            EXPECT_EQ(rs.Fields(QStringLiteral("FICHIER")).toString(), c.fichierTrouve) << c.nom;
        else
            EXPECT_EQ(genre([&] { rs.Fields(QStringLiteral("fichier")); }),
                      TypeErreur::PasEnregistrementCourant)
                << c.nom;
    }
    // Several criteria must hold together. This search also follows two failed ones, which shows
    // that a NoMatch does not leave the recordset unusable.
    rs.FindFirst({{QStringLiteral("fichier"), QStringLiteral("ÉGLISE")},
                  {QStringLiteral("repertoire"), QStringLiteral("CLASSE01")}});
    EXPECT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.Fields(QStringLiteral("lieu")).toString(), QStringLiteral("Lyon"));
    // There is a current row here, so the error is about the unknown field name and not about a
    // missing record.
    EXPECT_EQ(genre([&] { rs.Fields(QStringLiteral("inconnu")); }), TypeErreur::ElementIntrouvable);
    // A criterion on an unknown field is an error; it must not pass for a search that found
    // nothing.
    EXPECT_EQ(genre([&] {
                  rs.FindFirst({{QStringLiteral("absent"), 1}});
              }),
              TypeErreur::ElementIntrouvable);
}

TEST_F(Dao, DistinctOrdreEtLikeSelonJet) {
    Database db(chemin);
    // Seven spellings make four distinct places when case is ignored and accents are kept: Paris
    // (3 rows), Évian (2), Evian (1) and Lyon (1).
    const char16_t *lieux[] = {u"Paris", u"PARIS", u"paris", u"Évian", u"évian", u"Evian", u"Lyon"};
    int n = 0;
    for (const char16_t *l : lieux) {
        ++n;
        // Row 2 alone holds "Jean,Élodie"; the other six hold "Jeanne". The LIKE counts further
        // down depend on this split.
        ajouter(db, QStringLiteral("p%1").arg(n), QString::fromUtf16(l),
                n == 2 ? QStringLiteral("Jean,Élodie") : QStringLiteral("Jeanne"));
    }

    // The missing space before the bracket is deliberate: the statement must be accepted in this
    // form. A DISTINCT row can stand for several rows of the table, so the recordset cannot be
    // written through.
    Recordset d = db.OpenRecordset(QStringLiteral("SELECT DISTINCT[lieu] FROM photos"));
    EXPECT_EQ(d.RecordCount(), 4);
    EXPECT_FALSE(d.Updatable());

    // Again a keyword joined to its bracket, this time ORDER BY.
    Recordset o =
        db.OpenRecordset(QStringLiteral("SELECT DISTINCT [lieu] FROM photos ORDER BY[lieu]"));
    QStringList ordre;
    // Which spelling stands for a group (Paris, PARIS or paris) is not fixed, so the values are
    // lowered before comparing. The expected order puts "évian" right after "evian"; an order by
    // bytes would put it after "paris".
    for (; !o.Eof(); o.MoveNext())
        ordre << o.Fields(QStringLiteral("lieu")).toString().toLower();
    EXPECT_EQ(ordre, (QStringList{"evian", "évian", "lyon", "paris"}));

    // A bound value follows the column's comparison as a literal does: ÉVIAN matches Évian and
    // évian but not Evian, hence 2.
    Recordset w = db.OpenRecordset(QStringLiteral("SELECT * FROM photos WHERE [lieu]=?"),
                                   {QStringLiteral("ÉVIAN")});
    EXPECT_EQ(w.RecordCount(), 2);

    // A pattern written in the statement may use the Jet wildcard * directly, and LIKE ignores the
    // case of É as well.
    Recordset l = db.OpenRecordset(
        QStringLiteral("SELECT * FROM [photos] WHERE [personnages] LIKE '*ÉLODIE*'"));
    EXPECT_EQ(l.RecordCount(), 1);
    // A bound pattern is a value and not part of the SQL text, so the caller passes it through
    // motifLike first. The comma leaves out the "Jeanne" rows.
    Recordset lie =
        db.OpenRecordset(QStringLiteral("SELECT * FROM [photos] WHERE [personnages] LIKE ?"),
                         {jet::motifLike(QStringLiteral("*jean,*"))});
    EXPECT_EQ(lie.RecordCount(), 1);
    // Taken as the SQL wildcard, _ would stand for the comma of "Jean,Élodie" and for the second n
    // of "Jeanne", and all seven rows would match instead of none.
    Recordset joker =
        db.OpenRecordset(QStringLiteral("SELECT * FROM [photos] WHERE [personnages] LIKE ?"),
                         {jet::motifLike(QStringLiteral("*jean_*"))});
    EXPECT_EQ(joker.RecordCount(), 0) << "_ is a plain character for the system";
}

// A search's pattern is read once for all the rows of its statement; a pattern that changes
// from row to row (a column) is read again for each, never taken for the one before.
TEST_F(Dao, LikeDuMotifDeChaqueLigne) {
    Database db(chemin);
    const struct {
        const char16_t *lieu, *motif;
        bool trouve;
    } cas[] = {{u"Paris", u"%ARI%", true},     {u"Lyon", u"%ari%", false},
               {u"Évian", u"é%", true},        {u"Evian", u"é%", false},
               {u"Lyon", u"L_ON", true},       {u"50%", u"50\\%", true},
               {u"500", u"50\\%", false},      {u"Jean_Luc", u"%n\\_l%", true},
               {u"Jeannot", u"%n\\_l%", false}};
    int n = 0;
    for (const auto &c : cas)
        ajouter(db, QStringLiteral("p%1").arg(++n), QString::fromUtf16(c.lieu),
                QString::fromUtf16(c.motif));
    // Sorting by compteur gives the rows in insertion order, so the two lists can be compared as
    // they are.
    Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT [fichier] FROM photos WHERE [lieu] LIKE [personnages] "
                       "ESCAPE '\\' ORDER BY [compteur]"));
    QStringList trouves, attendus;
    for (; !rs.Eof(); rs.MoveNext())
        trouves << rs.Fields(0).toString();
    // Names were numbered from 1 by ++n, hence k + 1. The expected result is p1, p3, p5, p6, p8.
    for (size_t k = 0; k < std::size(cas); ++k)
        if (cas[k].trouve)
            attendus << QStringLiteral("p%1").arg(k + 1);
    EXPECT_EQ(trouves, attendus);
    // This statement has no ESCAPE clause, yet the backslash must still escape: the pattern then
    // means "ends with a percent sign", which fits "50%" alone. Read as an ordinary character, it
    // would ask for a backslash and match nothing.
    Recordset lie = db.OpenRecordset(QStringLiteral("SELECT * FROM photos WHERE [lieu] LIKE ?"),
                                     {QStringLiteral("%\\%")});
    EXPECT_EQ(lie.RecordCount(), 1);
}

TEST_F(Dao, AjoutModificationSuppression) {
    Database db(chemin);
    ajouter(db, QStringLiteral("a"), QStringLiteral("x"), {}, true);
    ajouter(db, QStringLiteral("b"), QStringLiteral("y"));
    Recordset rs = db.OpenRecordset(QStringLiteral("photos"));
    EXPECT_EQ(rs.RecordCount(), 2);
    // SQLite has no boolean storage, so the Bool type has to come from the column's declared type.
    EXPECT_EQ(rs.Fields(QStringLiteral("color")).typeId(), QMetaType::Bool);
    EXPECT_TRUE(rs.Fields(QStringLiteral("color")).toBool());

    // The new row leaves out color and compteur, so their values come from the table. The cursor
    // is on row a at this point and must still be there after Update.
    rs.AddNew();
    rs.setValue(QStringLiteral("fichier"), QStringLiteral("c"));
    rs.setValue(QStringLiteral("cdromid"), 1.02f);
    rs.Update();
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs.Fields(QStringLiteral("fichier")).toString(), QStringLiteral("a"))
        << "the cursor stays where it was";
    // The added row joins the end of the recordset already open, along with the compteur the
    // database gave it, without opening it again.
    rs.MoveLast();
    EXPECT_EQ(rs.Fields(QStringLiteral("fichier")).toString(), QStringLiteral("c"));
    EXPECT_EQ(rs.Fields(QStringLiteral("compteur")).toInt(), 3);
    EXPECT_FALSE(rs.Fields(QStringLiteral("color")).toBool()) << "Boolean default";
    // The float 1.02f widened to a double is about 1.01999998, which would fail this exact
    // comparison. The value must therefore be stored as the double 1.02.
    EXPECT_EQ(rs.Fields(QStringLiteral("cdromid")).toDouble(), 1.02);

    // Update leaves the cursor on the edited row, so the Delete that follows removes b. After that
    // there is no current row until the cursor is moved, while the count falls at once from 3 to
    // 2.
    rs.FindFirst({{QStringLiteral("fichier"), QStringLiteral("B")}});
    rs.Edit();
    rs.setValue(QStringLiteral("lieu"), QStringLiteral("z"));
    rs.Update();
    rs.Delete();
    EXPECT_EQ(genre([&] { rs.Fields(QStringLiteral("lieu")); }),
              TypeErreur::PasEnregistrementCourant);
    EXPECT_EQ(rs.RecordCount(), 2);

    // Sorting does not stop a recordset on one table from being updatable, unlike DISTINCT. The
    // order is a, c, so MoveLast lands on c.
    Recordset relu = db.OpenRecordset(QStringLiteral("SELECT * FROM [photos] ORDER BY [fichier]"));
    ASSERT_TRUE(relu.Updatable());
    EXPECT_EQ(relu.RecordCount(), 2);
    relu.MoveLast();
    EXPECT_EQ(relu.Fields(QStringLiteral("fichier")).toString(), QStringLiteral("c"));
    relu.Edit();
    // A text is given to a SMALLINT column; SQLite's column affinity turns it into the integer
    // 1987 when it is stored.
    relu.setValue(QStringLiteral("annee"), QStringLiteral("1987"));
    relu.Update();
    // Moving a temporary recordset has no effect on the next one: each starts on its own first
    // row, hence the MoveLast on fin.
    db.OpenRecordset(QStringLiteral("photos")).MoveLast();
    Recordset fin = db.OpenRecordset(QStringLiteral("photos"));
    fin.MoveLast();
    EXPECT_EQ(fin.Fields(QStringLiteral("annee")).toInt(), 1987);
}

TEST_F(Dao, CurseurEtEnregistrementCourant) {
    Database db(chemin);
    // With no rows, Bof and Eof are both true. MoveLast is an error here, so a caller must check
    // for an empty result before moving.
    Recordset vide = db.OpenRecordset(QStringLiteral("photos"));
    EXPECT_TRUE(vide.Bof());
    EXPECT_TRUE(vide.Eof());
    EXPECT_EQ(vide.RecordCount(), 0);
    EXPECT_EQ(genre([&] { vide.MoveLast(); }), TypeErreur::PasEnregistrementCourant);
    EXPECT_EQ(genre([&] { vide.Fields(QStringLiteral("fichier")); }),
              TypeErreur::PasEnregistrementCourant);

    // A recordset with rows opens on the first one. With two rows, the second MoveNext reaches Eof
    // without error and the third one throws; MoveLast then brings the cursor back to a real row.
    Recordset dims = db.OpenRecordset(QStringLiteral("dimensions"));
    EXPECT_EQ(dims.Fields(QStringLiteral("width")).toInt(), 1);
    dims.MoveNext();
    dims.MoveNext();
    EXPECT_TRUE(dims.Eof());
    EXPECT_EQ(genre([&] { dims.MoveNext(); }), TypeErreur::PasEnregistrementCourant);
    dims.MoveLast();
    EXPECT_EQ(dims.Fields(QStringLiteral("width")).toInt(), 2);
}

TEST_F(Dao, PositionAbsolueAvantEtApresUneSuppression) {
    Database db(chemin);
    for (const char *f : {"a", "b", "c", "d"})
        ajouter(db, QString::fromLatin1(f), QStringLiteral("x"));
    // Positions count from 0 in the order of the statement: a, b, c, d are 0 to 3.
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM photos ORDER BY fichier"));
    EXPECT_EQ(rs.AbsolutePosition(), 0);
    rs.setAbsolutePosition(2);
    EXPECT_EQ(rs.Fields(QStringLiteral("fichier")).toString(), QStringLiteral("c"));
    rs.MoveNext();
    EXPECT_EQ(rs.AbsolutePosition(), 3);
    rs.setAbsolutePosition(1);
    rs.Delete();
    EXPECT_EQ(rs.AbsolutePosition(), -1) << "no current row after a deletion";
    // Deleting b at position 1 leaves a, c, d, so position 1 now means c. A position kept from
    // before a deletion may name another row.
    rs.setAbsolutePosition(1);
    EXPECT_EQ(rs.Fields(QStringLiteral("fichier")).toString(), QStringLiteral("c"));
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    // The valid range is now 0 to 2. Position 3 was right before the deletion, so this also checks
    // that the bound follows the row count.
    for (int hors : {-1, 3})
        EXPECT_EQ(genre([&] { rs.setAbsolutePosition(hors); }),
                  TypeErreur::PasEnregistrementCourant)
            << hors;
    // A failed search loses the current row, and the position says so with -1.
    rs.FindFirst({{QStringLiteral("fichier"), QStringLiteral("zz")}});
    EXPECT_EQ(rs.AbsolutePosition(), -1);
}

TEST_F(Dao, TailleDesTextesAppliquee) {
    Database db(chemin);
    Recordset rs = db.OpenRecordset(QStringLiteral("photos"));
    rs.AddNew();
    rs.setValue(QStringLiteral("fichier"), QStringLiteral("x"));
    // Nine characters for a TEXT(8) field. setValue accepts them; the length is checked by Update.
    rs.setValue(QStringLiteral("repertoire"), QStringLiteral("123456789"));
    EXPECT_EQ(genre([&] { rs.Update(); }), TypeErreur::ChampTropLong);
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("photos")).RecordCount(), 0) << "nothing written";
    // The failed Update leaves the addition pending with its values, so correcting the one field
    // and calling Update again is enough; "x" need not be set a second time.
    rs.setValue(QStringLiteral("repertoire"), QStringLiteral("12345678"));
    rs.Update();
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("photos")).RecordCount(), 1);
}

// Texts are stored byte for byte through Execute and AddNew alike, as Qt makes their UTF-8:
// empty, accented, of one to four bytes a character, a lone surrogate, one holding a NUL
// character (nothing after it lost), long texts beside them; their sizes checked on their
// characters.
TEST_F(Dao, TextesEcritsOctetPourOctet) {
    Database db(chemin);
    // MEMO carries no length, so the long texts below are not refused; lieu keeps its limit of 50.
    db.Execute(QStringLiteral("ALTER TABLE photos ADD COLUMN notes MEMO"));
    const QString nul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    // Fifty é are 100 bytes in UTF-8 and must fit TEXT(50), so the limit counts characters. The
    // null string and the empty one expect the same result below, since hex of NULL is an empty
    // text in SQLite.
    const QString textes[] = {QString(),
                              QStringLiteral(""),
                              QStringLiteral("Noël à l'été"),
                              nul,
                              QString(50, QChar(0x00E9)),
                              QStringLiteral("A\u00FF\u0100\u07FF\u0800\u20AC\uFFFD\uFFFF"),
                              QStringLiteral("photo \U0001F600 de \U00010348"),
                              QStringLiteral("seul ") + QChar(0xD83D) + QStringLiteral(" et ") +
                                  QChar(0xDE00),
                              QStringLiteral("fin ") + QChar(0xD83D),
                              QStringLiteral("huit car\u20AC, puis sept"),
                              QStringLiteral("Lieu 123")};
    int n = 0;
    for (const QString &t : textes) {
        // Beside it, a long text made of it: the bytes of a row past any buffer's first size.
        const QString longue = t.repeated(400) + QStringLiteral("é");
        db.Execute(QStringLiteral("INSERT INTO photos (fichier, lieu, notes) VALUES (?, ?, ?)"),
                   {QStringLiteral("e%1").arg(n), t, longue});
        // Two rows go through the same recordset, a then b, so that the write is also checked when
        // it is repeated after a long text.
        Recordset rs = db.OpenRecordset(QStringLiteral("photos"));
        for (const QString &fichier :
             {QStringLiteral("a%1").arg(n), QStringLiteral("b%1").arg(n)}) {
            rs.AddNew();
            rs.setValue(QStringLiteral("fichier"), fichier);
            rs.setValue(QStringLiteral("lieu"), t);
            rs.setValue(QStringLiteral("notes"), longue);
            rs.Update();
        }
        for (const char *prefixe : {"e", "a", "b"}) {
            // SQLite itself gives the stored bytes in hexadecimal, so the check does not depend on
            // how the dao layer turns a text back into a QString, and a NUL cannot cut the result
            // short.
            Recordset lu = db.OpenRecordset(
                QStringLiteral("SELECT hex(CAST(lieu AS BLOB)), hex(CAST(notes AS BLOB)) FROM "
                               "photos WHERE fichier = ?"),
                {QString::fromLatin1(prefixe) + QString::number(n)});
            ASSERT_FALSE(lu.Eof()) << prefixe << n;
            EXPECT_EQ(lu.Fields(0).toString(), QString::fromLatin1(t.toUtf8().toHex().toUpper()))
                << prefixe << n;
            EXPECT_EQ(lu.Fields(1).toString(),
                      QString::fromLatin1(longue.toUtf8().toHex().toUpper()))
                << prefixe << n;
        }
        ++n;
    }
    // One character over the limit: fifty é were accepted above, and fifty-one are refused even
    // though the length comes from a bound value and not from the SQL text.
    EXPECT_EQ(genre([&] {
                  db.Execute(QStringLiteral("INSERT INTO photos (fichier, lieu) VALUES ('x', ?)"),
                             {QString(51, QChar(0x00E9))});
              }),
              TypeErreur::ChampTropLong);
}

TEST_F(Dao, SchemaAuCoursDuTravail) {
    Database db(chemin);
    ajouter(db, QStringLiteral("a"), QStringLiteral("x"));
    // TableDefs finds the table whatever the case of its name, and Size is the number in the
    // declared type.
    EXPECT_EQ(db.TableDefs(QStringLiteral("PHOTOS")).field(QStringLiteral("lieu")).Size, 50);
    EXPECT_EQ(db.TableDefs(QStringLiteral("photos")).field(QStringLiteral("repertoire")).Size, 8);
    EXPECT_TRUE(db.TableDefs(QStringLiteral("photos")).field(QStringLiteral("compteur")).compteur);
    EXPECT_EQ(genre([&] { db.TableDefs(QStringLiteral("absente")); }),
              TypeErreur::ElementIntrouvable);

    // The definition is asked for again after each ALTER, and must show the change even though it
    // was read before on the same Database.
    db.Execute(QStringLiteral("ALTER TABLE photos ADD COLUMN intcdromid INTEGER"));
    EXPECT_TRUE(db.TableDefs(QStringLiteral("photos")).contient(QStringLiteral("intcdromid")));
    db.Execute(QStringLiteral("ALTER TABLE photos DROP COLUMN intcdromid"));
    EXPECT_FALSE(db.TableDefs(QStringLiteral("photos")).contient(QStringLiteral("intcdromid")));
    // The column is already gone, so the second DROP must report a missing element and not a
    // general database error.
    EXPECT_EQ(
        genre([&] { db.Execute(QStringLiteral("ALTER TABLE photos DROP COLUMN intcdromid")); }),
        TypeErreur::ElementIntrouvable);

    // A column re-created at a new length keeps the Jet comparison.
    db.Execute(QStringLiteral("ALTER TABLE photos ADD COLUMN coltemp TEXT( 30)"));
    // The space in "TEXT( 30)" must not hide the length.
    EXPECT_EQ(db.TableDefs(QStringLiteral("photos")).field(QStringLiteral("coltemp")).Size, 30);
    // The ALTER above names no collation, so 'été' finds 'ÉTÉ' only if the dao layer gives the new
    // column the same comparison as the others.
    db.Execute(QStringLiteral("UPDATE photos SET coltemp = 'ÉTÉ'"));
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("SELECT * FROM photos WHERE coltemp = 'été'"))
                  .RecordCount(),
              1);

    // Append changes the table in the file, not just this description. The existing photo must
    // then read as false in the new column and not as NULL.
    TableDef td = db.TableDefs(QStringLiteral("photos"));
    td.Append(td.CreateField(QStringLiteral("Texte"), dbBoolean));
    Recordset rs = db.OpenRecordset(QStringLiteral("photos"));
    EXPECT_EQ(rs.Fields(QStringLiteral("texte")).typeId(), QMetaType::Bool);
    EXPECT_FALSE(rs.Fields(QStringLiteral("texte")).toBool());

    db.Execute(QStringLiteral("DELETE FROM photos WHERE [fichier]=?"), {QStringLiteral("A")});
    EXPECT_EQ(db.RecordsAffected(), 1);
}

// A snapshot gives back each value as SQLite stored it, whatever its kind and size: integers
// at the edges of every width, doubles, texts whose size takes one to four bytes, empty and
// large texts and blobs (past 16 MB), NULL.
TEST_F(Dao, ValeursRelues) {
    // The column v has no declared type, so SQLite converts nothing on insertion and each value
    // keeps its own kind.
    const QString base = dir.filePath(QStringLiteral("valeurs.mdb"));
    // The sizes sit on edges: hex gives two characters a byte, so zeroblob(64) makes 128 and
    // substr from 2 makes 127; likewise 16384 and 16383. The integers go in pairs around 2^29 and
    // 2^60, on both signs.
    creerBase(base, QStringLiteral("CREATE TABLE valeurs (v);"
                                   "INSERT INTO valeurs VALUES (NULL), (0), (-1), (42),"
                                   "(536870911), (536870912), (-536870912), (-536870913),"
                                   "(substr(hex(zeroblob(64)), 2)), (hex(zeroblob(64))),"
                                   "(substr(hex(zeroblob(8192)), 2)), (hex(zeroblob(8192))),"
                                   "(1152921504606846975), (1152921504606846976),"
                                   "(-1152921504606846976), (-1152921504606846977),"
                                   "(9223372036854775807), (-9223372036854775808), (1.5),"
                                   "(-2.25e300), (''), ('héllo'), (x''), (x'00ff00'),"
                                   "(hex(zeroblob(8400000))), (zeroblob(16800000)), ('fin');"
                                   // Texts past the 1 MB pieces their bytes are kept in.
                                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                   "FROM n WHERE i < 120) INSERT INTO valeurs "
                                   "SELECT i || hex(zeroblob(10000)) FROM n;"));
    // Same order as the INSERT. Integers come back as qlonglong however small, an empty text stays
    // a QString and an empty blob a QByteArray, and NULL gives an invalid QVariant.
    const QList<QVariant> attendues = {QVariant(),
                                       QVariant(qlonglong(0)),
                                       QVariant(qlonglong(-1)),
                                       QVariant(qlonglong(42)),
                                       QVariant(qlonglong(536870911)),
                                       QVariant(qlonglong(536870912)),
                                       QVariant(qlonglong(-536870912)),
                                       QVariant(qlonglong(-536870913)),
                                       QVariant(QString(127, u'0')),
                                       QVariant(QString(128, u'0')),
                                       QVariant(QString(16383, u'0')),
                                       QVariant(QString(16384, u'0')),
                                       QVariant(qlonglong(1152921504606846975)),
                                       QVariant(qlonglong(1152921504606846976)),
                                       QVariant(qlonglong(-1152921504606846976)),
                                       QVariant(qlonglong(-1152921504606846977)),
                                       QVariant(std::numeric_limits<qlonglong>::max()),
                                       QVariant(std::numeric_limits<qlonglong>::min()),
                                       QVariant(1.5),
                                       QVariant(-2.25e300),
                                       QVariant(QString()),
                                       QVariant(QStringLiteral("héllo")),
                                       QVariant(QByteArray()),
                                       QVariant(QByteArray("\0\xff\0", 3)),
                                       QVariant(QString(16800000, u'0')),
                                       QVariant(QByteArray(16800000, '\0')),
                                       QVariant(QStringLiteral("fin"))};
    // The full list has 27 values and then 120 texts of just over 20000 characters, about 2.4 MB.
    // attendues is kept apart because its size gives the place of "fin".
    QList<QVariant> toutes = attendues;
    for (int i = 1; i <= 120; ++i)
        toutes << QVariant(QString::number(i) + QString(20000, u'0'));
    // Both settings must give exactly the same values. The setting is chosen before the database
    // is opened, and a new Database is made for each.
    for (const bool differe : {true, false}) {
        essai::voieRapide(differe);
        Database db(base);
        Recordset rs = db.OpenRecordset(QStringLiteral("SELECT v FROM valeurs ORDER BY rowid"));
        ASSERT_EQ(rs.RecordCount(), toutes.size());
        rs.MoveFirst();
        for (const QVariant &attendue : toutes) {
            const QVariant v = rs.Fields(0);
            // The type is compared on its own because QVariant's == converts between numbers: an
            // integer 1 would equal a double 1.0. Messages are cut at 20 characters, as some
            // values have millions.
            EXPECT_EQ(v.typeId(), attendue.typeId()) << qPrintable(attendue.toString().left(20));
            EXPECT_EQ(v.isNull(), attendue.isNull());
            EXPECT_TRUE(v == attendue) << qPrintable(v.toString().left(20));
            rs.MoveNext();
        }
        EXPECT_TRUE(rs.Eof());
        // The search passes over numbers, NULL and blobs before it reaches the text "fin" at
        // position 26.
        rs.FindFirst({{QStringLiteral("v"), QStringLiteral("fin")}});
        EXPECT_FALSE(rs.NoMatch());
        EXPECT_EQ(rs.AbsolutePosition(), attendues.size() - 1);
    }
    // The setting is not tied to this test's objects, so it is put back for the tests that follow.
    essai::voieRapide(true);
}

TEST_F(Dao, ControleDeDonnees) {
    {
        Database db(chemin);
        ajouter(db, QStringLiteral("a"), QStringLiteral("x"));
    }
    Data d;
    d.DatabaseName = chemin;
    d.RecordSource = QStringLiteral("photos");
    d.Refresh();
    EXPECT_EQ(d.Recordset().RecordCount(), 1);
    // Without a RecordSource, Refresh leaves no recordset open but keeps the database, which the
    // next statement uses to change the schema.
    d.RecordSource.clear();
    d.Refresh();
    EXPECT_FALSE(d.ouvert());
    d.Database().Execute(QStringLiteral("ALTER TABLE photos ADD COLUMN intcdromid INTEGER"));
    // The column was added after the first Refresh; opening the source again must show it, NULL
    // for the existing row.
    d.RecordSource = QStringLiteral("SELECT * FROM photos");
    d.Refresh();
    EXPECT_TRUE(d.Recordset().Fields(QStringLiteral("intcdromid")).isNull());
    EXPECT_EQ(genre([] {
                  Data x;
                  x.DatabaseName = QStringLiteral("/nulle/part/absent.mdb");
                  x.Refresh();
              }),
              TypeErreur::FichierIntrouvable);
}

TEST_F(Dao, RegistreDesConnexions) {
    Database db(chemin);
    // Two Database objects on one path share a connection. fermerTout closes it under both, and
    // each goes on working because the next use connects again.
    Database autre(chemin);
    EXPECT_EQ(connexionsOuvertes(), 1) << "one connection per file";
    fermerTout(chemin);
    EXPECT_EQ(connexionsOuvertes(), 0);
    ajouter(db, QStringLiteral("a"), QStringLiteral("x")); // reconnects
    EXPECT_EQ(autre.OpenRecordset(QStringLiteral("photos")).RecordCount(), 1);
    // Close is final for this object, unlike fermerTout: it does not connect again, and its next
    // use is an error.
    db.Close();
    EXPECT_EQ(genre([&] { db.Execute(QStringLiteral("DELETE FROM photos")); }),
              TypeErreur::BaseDeDonnees);
}

// A recordset and a prepared command keep their write statements from one row to the next;
// closing the connections still lets go of the file (it can be copied or replaced), and they
// go on writing after it, in a transaction or not, with a schema changed meanwhile.
TEST_F(Dao, EcrituresGardeesEtFermetureDesConnexions) {
    // Counts the process's open descriptors on the database through /proc, so it relies on Linux.
    // The path is made canonical because those links show the resolved path, which can differ from
    // the one the temporary directory gives.
    const auto descripteurs = [&] {
        int n = 0;
        const QString fichier = QFileInfo(chemin).canonicalFilePath();
        for (const QFileInfo &fd :
             QDir(QStringLiteral("/proc/self/fd"))
                 .entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
            n += fd.symLinkTarget() == fichier ? 1 : 0;
        return n;
    };
    Database db(chemin);
    Recordset rs = db.OpenRecordset(QStringLiteral("photos"));
    Commande renommer = db.Preparer(QStringLiteral("UPDATE photos SET lieu = ? WHERE fichier = ?"));
    // Writes one row through each kept object: rs inserts it, then renommer updates it. The result
    // 1 proves that the command sees the row just inserted, even inside an open transaction.
    const auto ecrire = [&](const QString &fichier) {
        rs.AddNew();
        rs.setValue(QStringLiteral("fichier"), fichier);
        rs.setValue(QStringLiteral("lieu"), QStringLiteral("x"));
        rs.Update();
        EXPECT_EQ(renommer.Execute({fichier.toUpper(), fichier}), 1) << qPrintable(fichier);
    };
    ecrire(QStringLiteral("a"));
    ecrire(QStringLiteral("b"));
    // A null value of a type, as a NULL read gives it back, is written as NULL.
    rs.AddNew();
    rs.setValue(QStringLiteral("fichier"), QStringLiteral("n"));
    // The variant has type QString but no value, which must not be written as an empty text.
    rs.setValue(QStringLiteral("lieu"), QVariant(QMetaType::fromType<QString>()));
    rs.Update();
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("SELECT count(*) FROM photos WHERE lieu IS NULL"))
                  .Fields(0)
                  .toInt(),
              1);
    // Removed so that the final list holds only rows written by ecrire.
    db.Execute(QStringLiteral("DELETE FROM photos WHERE fichier = 'n'"));
    // Checked before closing, so that the zero below means the file was let go and not that the
    // count never sees it.
    EXPECT_GT(descripteurs(), 0);
    fermerTout(chemin);
    EXPECT_EQ(descripteurs(), 0) << "nothing kept keeps the file open";
    ecrire(QStringLiteral("c"));
    db.BeginTrans();
    ecrire(QStringLiteral("d"));
    fermerTout(chemin); // the transaction is rolled back
    // After the rollback, writing must work outside any transaction. If one were still open, the
    // close further down would lose e, f and the edit.
    ecrire(QStringLiteral("e"));
    db.Execute(QStringLiteral("ALTER TABLE photos ADD COLUMN pays TEXT(5)"));
    ecrire(QStringLiteral("f"));
    // MoveLast stands on f. The edit is done once before a close and once after it, to show that
    // the current row outlives the connection.
    rs.MoveLast();
    rs.Edit();
    rs.setValue(QStringLiteral("lieu"), QStringLiteral("y"));
    rs.Update();
    fermerTout(chemin);
    rs.Edit();
    rs.setValue(QStringLiteral("lieu"), QStringLiteral("z"));
    rs.Update();
    db.Execute(QStringLiteral("ALTER TABLE photos DROP COLUMN lieu"));
    // A field gone meanwhile: the failure of the same INSERT given to Execute, nothing written.
    const TypeErreur absente = genre([&] {
        // Taken as the reference: the recordset's own INSERT must fail with the same kind of
        // error. The exact kind is left open, except that it must not be Autre.
        db.Execute(QStringLiteral("INSERT INTO photos (fichier, lieu) VALUES (?, ?)"),
                   {QStringLiteral("g"), QStringLiteral("x")});
    });
    EXPECT_NE(absente, TypeErreur::Autre);
    EXPECT_EQ(genre([&] { ecrire(QStringLiteral("g")); }), absente);
    QStringList l;
    for (Recordset lu = db.OpenRecordset(QStringLiteral("photos")); !lu.Eof(); lu.MoveNext())
        l << lu.Fields(QStringLiteral("fichier")).toString();
    // d is missing because its transaction was rolled back, n because it was deleted, and g
    // because its insertions failed.
    EXPECT_EQ(l.join(u' '), QStringLiteral("a b c e f"));
    fermerTout(chemin);
    EXPECT_EQ(descripteurs(), 0);
}

TEST_F(Dao, CompactageSur) {
    const QString travail = dir.filePath(QStringLiteral("tempbd.mdb"));
    {
        Database db(chemin);
        // Fifty rows are written and those with compteur 1 to 10 kept, so the file has freed space
        // for the compaction to give back.
        for (int i = 0; i < 50; ++i)
            ajouter(db, QStringLiteral("p%1").arg(i), QString(40, u'x'));
        db.Execute(QStringLiteral("DELETE FROM photos WHERE [compteur] > 10"));
    }
    const qint64 avant = QFileInfo(chemin).size();

    // Stops the compaction just before the rename, as a full disk would. The original must keep
    // its size and its 10 rows, and the working file must be gone.
    essai::avantRenommage([] { throw Erreur(TypeErreur::DisquePlein, QStringLiteral("essai")); });
    EXPECT_EQ(genre([&] { compacter(chemin, travail); }), TypeErreur::DisquePlein);
    EXPECT_FALSE(QFile::exists(travail));
    EXPECT_EQ(QFileInfo(chemin).size(), avant);
    EXPECT_EQ(Database(chemin).OpenRecordset(QStringLiteral("photos")).RecordCount(), 10);

    // Without this the second compaction would fail in the same way.
    essai::avantRenommage({});
    Database ouverte(chemin); // open while compacting: closed, then reconnected to the new file
    compacter(chemin, travail);
    EXPECT_FALSE(QFile::exists(travail));
    EXPECT_LE(QFileInfo(chemin).size(), avant);
    EXPECT_EQ(ouverte.OpenRecordset(QStringLiteral("photos")).RecordCount(), 10);
    ajouter(ouverte, QStringLiteral("apres"), QStringLiteral("y"));
    // The count is read through another Database opened by path: 10 rows plus the new one make 11,
    // so the write went to the new file and not to the one it replaced.
    EXPECT_EQ(Database(chemin).OpenRecordset(QStringLiteral("photos")).RecordCount(), 11);

    // The destination already exists, being the source itself, and must be refused before anything
    // is overwritten.
    EXPECT_EQ(genre([&] { CompactDatabase(chemin, chemin); }), TypeErreur::FichierExiste);
    // An open connection may still hold side files, so it is closed before they are looked for.
    fermerTout(chemin);
    EXPECT_TRUE(restes().isEmpty()) << restes().join(u' ').toStdString();
}

TEST_F(Dao, BaseEnLectureSeule) {
    {
        Database db(chemin);
        ajouter(db, QStringLiteral("a"), QStringLiteral("x"));
    }
    // The connection opened with write access has to go first; otherwise the next Database could
    // share it and never meet the new permissions.
    fermerTout(chemin);
    // The directory loses its write permission too, since SQLite creates its journal beside the
    // database.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(chemin, QFileDevice::ReadOwner);
    {
        Database db(chemin);
        // Opening does not fail: it falls back to reading, and tells the caller through
        // lectureSeule. Rows and field sizes stay available, while a write reports a refused
        // permission.
        EXPECT_TRUE(db.lectureSeule());
        Recordset rs = db.OpenRecordset(QStringLiteral("photos"));
        EXPECT_EQ(rs.RecordCount(), 1);
        EXPECT_EQ(db.TableDefs(QStringLiteral("photos")).field(QStringLiteral("lieu")).Size, 50);
        EXPECT_EQ(genre([&] { db.Execute(QStringLiteral("DELETE FROM photos")); }),
                  TypeErreur::PermissionRefusee);
    }
    fermerTout(chemin);
    EXPECT_TRUE(restes().isEmpty());
    // Write access is given back so that the temporary directory can be removed at the end of the
    // test.
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(chemin, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(Dao, FichierEtrangerOuAbsent) {
    const QString texte = dir.filePath(QStringLiteral("texte.mdb"));
    QFile f(texte);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // These bytes do not begin with the header of an SQLite file. The file is closed before the
    // look-up so that they are on disk, and the error must come from the constructor, not from a
    // later query.
    f.write(QByteArray(2048, 'x'));
    f.close();
    EXPECT_EQ(genre([&] { Database db(texte); }), TypeErreur::PasUneBase);
    // A missing file is reported and not silently created as an empty database.
    EXPECT_EQ(genre([&] { Database db(dir.filePath(QStringLiteral("absent.mdb"))); }),
              TypeErreur::FichierIntrouvable);
    // A missing table raises the same kind of error as a missing field, as soon as the recordset
    // is opened.
    EXPECT_EQ(genre([&] { Database(chemin).OpenRecordset(QStringLiteral("absente")); }),
              TypeErreur::ElementIntrouvable);
}
