#pragma once
// The Jet side of the `dao` layer: how Jet compares text, what its field types are, how its SQL
// dialect maps onto SQLite's, and what a failure of the engine means to the system's error
// handlers. Every function here is pure; the sqlite3 calls live in dao.cpp.

#include "platform/base/erreurs.h"

#include <QString>
#include <QVarLengthArray>
#include <QVariant>

namespace album::dao {

// DAO field type codes (DataTypeEnum), as `Field.Type` gives them.
inline constexpr int dbBoolean = 1;
inline constexpr int dbByte = 2;
inline constexpr int dbInteger = 3; // 16-bit
inline constexpr int dbLong = 4;    // 32-bit
inline constexpr int dbSingle = 6;
inline constexpr int dbDouble = 7;
inline constexpr int dbDate = 8;
inline constexpr int dbText = 10;
inline constexpr int dbMemo = 12;

// The name under which the Jet comparison is registered on every connection. It replaces
// SQLite's own NOCASE, so that a text column declared `COLLATE NOCASE` compares as Jet does
// in this layer, and the file stays readable by standard SQLite tools (which fold ASCII only).
inline constexpr const char *nomCollation = "NOCASE";

namespace jet {

// Case folding of Windows-1252 letters: A-Z, the Latin-1 capitals À..Þ (not ×), Š, Œ, Ž, Ÿ.
// Other characters are returned unchanged.
char16_t minuscule(char16_t c);

// Jet text comparison (<0, 0, >0). Equal only when the texts are equal once case is folded:
// "PARIS" = "paris", "Élodie" = "élodie", "Œuvre" = "œuvre", but "eglise" != "église".
// The order is that of a dictionary: letters first without their accents ("église" sorts
// between "eglise" and "eglises"), then, for texts equal that way, unaccented before accented.
int comparer(const QString &a, const QString &b);
// The same on UTF-8 bytes, as SQLite hands them to a collation.
int comparerUtf8(const char *a, int na, const char *b, int nb);

// SQL LIKE with an escape character (0 for none), case folded as `comparer`: `%` any run of
// characters, `_` one character.
bool correspondLike(const QString &valeur, const QString &motif, QChar echap = QChar());
// The same on UTF-8 bytes, as SQLite hands them to the LIKE function.
bool correspondLikeUtf8(const char *valeur, int nv, const char *motif, int nm,
                        QChar echap = QChar());

// A LIKE pattern on UTF-8 bytes read once for every value it is matched with (a search runs
// the same pattern on each row): `correspond` gives correspondLikeUtf8's answer.
class MotifLikeUtf8 {
public:
    MotifLikeUtf8(const char *motif, int nm, QChar echap);
    // Whether this is the pattern `motif` with the escape `echap`.
    bool meme(const char *motif, int nm, QChar echap) const;
    bool correspond(const char *valeur, int nv) const;

private:
    bool litteral(const unsigned char *v, int n) const;

    QVarLengthArray<char, 64> motif_;
    QChar echap_;
    bool simple_ = false;
    // Texts and `%` only, every character ASCII (escaped ones too): its pieces between the
    // `%`, folded, one after the other in `pieces_`, each ending at its `fins_`; `pourcent_`
    // when there is at least one `%` (then the first piece is at the start of the value and
    // the last at its end, both possibly empty).
    bool litteral_ = false;
    bool pourcent_ = false;
    QVarLengthArray<char, 64> pieces_;
    QVarLengthArray<int, 8> fins_;
};

// A pattern of the system (Jet: `*` any run, `?` one character, `#` one digit) as an SQL LIKE
// pattern escaped with `\`: "*Jean_Luc*" -> "%Jean\_Luc%". `#` becomes `_` (any character):
// the system never searches on digits, and SQL LIKE has no digit class.
QString motifLike(const QString &motifJet);
// A text to be matched as it is in a LIKE pattern escaped with `\` (`%`, `_` and `\` escaped;
// `*`, `?`, `#` and `[` are plain characters in SQL LIKE): "%" + motifLitteral(nom) + "%" finds
// the photos whose text contains the name, whatever it holds.
QString motifLitteral(const QString &texte);

// A statement of the system rewritten for SQLite:
// - the column types of CREATE TABLE and ALTER TABLE ... ADD [COLUMN] become declarations
//   this layer understands (`TEXT( 30)` -> `TEXT(30) COLLATE NOCASE`, `LOGICAL` ->
//   `BOOLEAN NOT NULL DEFAULT 0`, `COUNTER` -> `INTEGER PRIMARY KEY AUTOINCREMENT`, ...);
// - `LIKE '<Jet pattern>'` becomes `LIKE '<SQL pattern>' ESCAPE '\'`, and `LIKE ?` gains the
//   same ESCAPE clause (the caller binds `motifLike(...)`).
// Text inside quotes and brackets is left as it is.
QString traduire(const QString &sql);

// A Jet column type (as written after the column name, constraints excluded) as declared in
// SQLite: "TEXT( 50)" -> "TEXT(50) COLLATE NOCASE".
QString declaration(const QString &typeJet);
// The declaration of a field made by CreateField(name, type, size).
QString declaration(int type, int taille);

// What a declared type (as PRAGMA table_info gives it, without constraints) means to DAO.
struct TypeChamp {
    int type = dbText;
    int taille = 0; // Field.Size: characters for text, bytes otherwise, 0 for memo
};
TypeChamp interpreterType(const QString &declare);

// A stored value as the field of that type reads it: Booleans as bool, 16/32-bit integers as
// int, single as the float value it holds, texts as QString; NULL stays a null QVariant.
QVariant lire(const QVariant &brut, int type);
// A value given to a field of that type, as it is stored. Throws Erreur: ValeurMalFormee for a
// text that is not a number given to a numeric field, ChampTropLong for a text longer than the
// field's size. A single is stored with its 7 significant digits, so that 1.02 reads back 1.02.
// A null value gives an invalid QVariant, any other a value that is not null.
QVariant ecrire(const QVariant &valeur, const TypeChamp &champ, const QString &nomChamp);

// Jet equality of a field's value with a look-up value (FindFirst): texts by `comparer`,
// numbers and Booleans by value, NULL equal only to NULL.
bool egal(const QVariant &valeur, const QVariant &cherche);

// A SELECT whose rows can be written back (one table: no DISTINCT, GROUP BY, UNION, JOIN),
// with the rowid of its table added as first column `__rowid__`; empty for any other statement.
QString avecRowid(const QString &select);

// The failure kind of an SQLite (extended) result code and message: a duplicate in a unique
// index or key is Doublon (3022), a file that is not a database PasUneBase (3343), the length
// check of a text field (a message starting with `marqueTropLong`) ChampTropLong.
TypeErreur interpreterErreur(int codeSqlite, const QString &message);
inline constexpr const char *marqueTropLong = "champ trop long : ";

// The length of a text as Jet counts it: characters of Windows-1252, one per Unicode code
// point (a character outside the code page is written as one `?`).
qsizetype longueur1252(const QString &texte);

} // namespace jet
} // namespace album::dao
