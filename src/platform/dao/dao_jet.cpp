#include "platform/dao/dao_jet.h"

#include <QDateTime>
#include <QList>
#include <QRegularExpression>
#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

namespace album::dao::jet {

namespace {

// Base letter of a lower-case Windows-1252 letter: the primary key of the dictionary order.
char16_t sansAccent(char16_t c) {
    if (c < 0xE0)
        return c;
    if (c <= 0xE5)
        return u'a';
    if (c == 0xE7)
        return u'c';
    if (c >= 0xE8 && c <= 0xEB)
        return u'e';
    if (c >= 0xEC && c <= 0xEF)
        return u'i';
    if (c == 0xF1)
        return u'n';
    if ((c >= 0xF2 && c <= 0xF6) || c == 0xF8)
        return u'o';
    if (c >= 0xF9 && c <= 0xFC)
        return u'u';
    if (c == 0xFD || c == 0xFF)
        return u'y';
    if (c == 0x161)
        return u's';
    if (c == 0x17E)
        return u'z';
    return c;
}

char16_t primaire(char16_t c) {
    return sansAccent(minuscule(c));
}

int signe(qsizetype d) {
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

int asciiMinuscule(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? c + 32 : c;
}

} // namespace

char16_t minuscule(char16_t c) {
    if (c >= u'A' && c <= u'Z')
        return c + 32;
    if (c < 0xC0)
        return c;
    if (c <= 0xDE && c != 0xD7)
        return c + 32;
    switch (c) {
    case 0x160:
        return 0x161; // Š
    case 0x152:
        return 0x153; // Œ
    case 0x17D:
        return 0x17E; // Ž
    case 0x178:
        return 0xFF; // Ÿ
    default:
        return c;
    }
}

int comparer(const QString &a, const QString &b) {
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t pa = primaire(a[i].unicode()), pb = primaire(b[i].unicode());
        if (pa != pb)
            return pa < pb ? -1 : 1;
    }
    if (a.size() != b.size())
        return signe(a.size() - b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t sa = minuscule(a[i].unicode()), sb = minuscule(b[i].unicode());
        if (sa != sb)
            return sa < sb ? -1 : 1;
    }
    return 0;
}

namespace {

// Reads the character at `o[i]` as the one UTF-16 unit QString::fromUtf8 would make of it,
// advancing `i`; false for what a single unit does not hold the same way (a character outside
// the BMP, which is two units; bytes that are not valid UTF-8, which fromUtf8 replaces; a byte
// order mark, which it may drop): the callers then take the general rule on QString.
inline bool unite(const unsigned char *o, int n, int &i, char16_t &u) {
    const unsigned c = o[i];
    if (c < 0x80) {
        u = char16_t(c);
        ++i;
        return true;
    }
    if (c >= 0xC2 && c <= 0xDF) {
        if (i + 1 >= n || (o[i + 1] & 0xC0) != 0x80)
            return false;
        u = char16_t(((c & 0x1F) << 6) | (o[i + 1] & 0x3F));
        i += 2;
        return true;
    }
    if ((c & 0xF0) == 0xE0) {
        if (i + 2 >= n || (o[i + 1] & 0xC0) != 0x80 || (o[i + 2] & 0xC0) != 0x80)
            return false;
        const unsigned v = ((c & 0x0F) << 12) | ((o[i + 1] & 0x3F) << 6) | (o[i + 2] & 0x3F);
        if (v < 0x800 || (v >= 0xD800 && v <= 0xDFFF) || v == 0xFEFF)
            return false;
        u = char16_t(v);
        i += 3;
        return true;
    }
    return false;
}

// Outcome of a comparison on UTF-8 bytes that the fast path could not settle.
constexpr int General = 2;

// The Jet comparison on valid UTF-8 of characters of one unit, without making text of it:
// primary keys first, then the lengths in units, then the folded characters; `General` when
// either text has anything else.
int comparerDirect(const unsigned char *a, int na, const unsigned char *b, int nb) {
    // The bytes both texts share from their start decide nothing (the same characters): passed
    // eight at a time, then back to the start of the character they end in.
    const int commun = std::min(na, nb);
    int k = 0;
    for (quint64 x = 0, y = 0; k + 8 <= commun; k += 8) {
        std::memcpy(&x, a + k, 8);
        std::memcpy(&y, b + k, 8);
        if (x != y)
            break;
    }
    while (k < commun && a[k] == b[k])
        ++k;
    // The byte at k of a text that has one (the bytes before it are both texts').
    const unsigned char *l = k < na ? a : b;
    const int nl = k < na ? na : nb;
    while (k > 0 && k < nl && (l[k] & 0xC0) == 0x80)
        --k;
    int i = k, j = k;
    int ordre = 0;
    char16_t ua = 0, ub = 0;
    while (i < na && j < nb) {
        const auto ca = a[i], cb = b[j];
        // ASCII folds to itself as primary key and as case: one step per byte.
        if ((ca | cb) < 0x80) {
            const int fa = asciiMinuscule(ca), fb = asciiMinuscule(cb);
            if (fa != fb)
                return fa < fb ? -1 : 1;
            ++i, ++j;
            continue;
        }
        if (!unite(a, na, i, ua) || !unite(b, nb, j, ub))
            return General;
        const char16_t pa = primaire(ua), pb = primaire(ub);
        if (pa != pb)
            return pa < pb ? -1 : 1;
        const char16_t sa = minuscule(ua), sb = minuscule(ub);
        if (ordre == 0 && sa != sb)
            ordre = sa < sb ? -1 : 1;
    }
    // The rest of the longer text decides by its length, once known to be of the same kind.
    if (i < na || j < nb) {
        const unsigned char *o = i < na ? a : b;
        const int n = i < na ? na : nb;
        int k = i < na ? i : j;
        char16_t u = 0;
        while (k < n)
            if (!unite(o, n, k, u))
                return General;
        return i < na ? 1 : -1;
    }
    return ordre;
}

// True when every character of the bytes is one unit read by `unite`.
bool simple(const unsigned char *o, int n) {
    char16_t u = 0;
    for (int i = 0; i < n;) {
        if (o[i] < 0x80) {
            ++i;
            continue;
        }
        if (!unite(o, n, i, u))
            return false;
    }
    return true;
}

// SQL LIKE on texts `simple` accepted, character by character as correspondLike goes unit by
// unit.
bool likeDirect(const unsigned char *v, int n, const unsigned char *m, int nm, char16_t echap,
                bool avecEchap) {
    int i = 0, j = 0, etoileJ = -1, etoileI = 0;
    char16_t cv = 0, p = 0;
    while (i < n) {
        if (j < nm) {
            int jp = j, iv = i;
            unite(m, nm, jp, p);
            if (avecEchap && p == echap && jp < nm) {
                char16_t q = 0;
                int jq = jp;
                unite(m, nm, jq, q);
                unite(v, n, iv, cv);
                if (minuscule(cv) == minuscule(q)) {
                    i = iv;
                    j = jq;
                    continue;
                }
            } else if (p == u'%') {
                etoileJ = j;
                j = jp;
                etoileI = i;
                continue;
            } else {
                unite(v, n, iv, cv);
                if (p == u'_' || minuscule(cv) == minuscule(p)) {
                    i = iv;
                    j = jp;
                    continue;
                }
            }
        }
        if (etoileJ < 0)
            return false;
        // Again from the character after the last `%`, one character further in the value.
        j = etoileJ;
        unite(m, nm, j, p);
        i = etoileI;
        unite(v, n, i, cv);
        etoileI = i;
    }
    while (j < nm && m[j] == '%')
        ++j;
    return j == nm;
}

} // namespace

int comparerUtf8(const char *a, int na, const char *b, int nb) {
    // Most texts are ASCII or Windows-1252 letters: compared on their bytes, no text made.
    const int r = comparerDirect(reinterpret_cast<const unsigned char *>(a), na,
                                 reinterpret_cast<const unsigned char *>(b), nb);
    if (r != General)
        return r;
    return comparer(QString::fromUtf8(a, na), QString::fromUtf8(b, nb));
}

bool correspondLikeUtf8(const char *valeur, int nv, const char *motif, int nm, QChar echap) {
    return MotifLikeUtf8(motif, nm, echap).correspond(valeur, nv);
}

MotifLikeUtf8::MotifLikeUtf8(const char *motif, int nm, QChar echap)
    : motif_(motif, motif + nm), echap_(echap) {
    const auto *m = reinterpret_cast<const unsigned char *>(motif);
    simple_ = simple(m, nm);
    // The patterns searches write ("%Jean%", "%Jean\_Luc%"): ASCII texts between `%`.
    litteral_ = true;
    // An escape outside ASCII is never one byte of the pattern; one in it makes it not literal.
    const bool avecEchap = !echap.isNull() && echap.unicode() < 0x80;
    for (int k = 0; k < nm && litteral_; ++k) {
        unsigned char c = m[k];
        if (avecEchap && c == echap.unicode() && k + 1 < nm) {
            c = m[++k];
        } else if (c == '%') {
            pourcent_ = true;
            fins_.append(int(pieces_.size()));
            continue;
        } else if (c == '_') {
            litteral_ = false;
        }
        if (c >= 0x80)
            litteral_ = false;
        pieces_.append(char(asciiMinuscule(c)));
    }
    fins_.append(int(pieces_.size()));
}

bool MotifLikeUtf8::meme(const char *motif, int nm, QChar echap) const {
    return echap == echap_ && nm == motif_.size() && std::memcmp(motif, motif_.data(), nm) == 0;
}

bool MotifLikeUtf8::correspond(const char *valeur, int nv) const {
    const auto *v = reinterpret_cast<const unsigned char *>(valeur);
    // An ASCII character of the pattern matches ASCII only, and every byte of a character
    // outside ASCII (or of bytes that are not UTF-8, each one character of its own for the
    // general rule) is above 0x7F: the pieces are found on the value's bytes, whatever else it
    // holds. Only a byte order mark at its start, which the general rule drops, is left to it.
    const bool marque = nv >= 3 && v[0] == 0xEF && v[1] == 0xBB && v[2] == 0xBF;
    if (litteral_ && !marque)
        return litteral(v, nv);
    const auto *m = reinterpret_cast<const unsigned char *>(motif_.data());
    const int nm = int(motif_.size());
    if (simple_ && simple(v, nv))
        return likeDirect(v, nv, m, nm, echap_.unicode(), !echap_.isNull());
    return correspondLike(QString::fromUtf8(valeur, nv), QString::fromUtf8(motif_.data(), nm),
                          echap_);
}

// Each piece at the leftmost place it is found after the one before: the first at the start,
// the last at the end.
bool MotifLikeUtf8::litteral(const unsigned char *v, int n) const {
    const auto *p = reinterpret_cast<const unsigned char *>(pieces_.data());
    const auto egal = [&](int i, int debut, int longueur) {
        for (int k = 0; k < longueur; ++k)
            if (asciiMinuscule(v[i + k]) != p[debut + k])
                return false;
        return true;
    };
    const int premiere = fins_[0];
    if (!pourcent_)
        return n == premiere && egal(0, 0, n);
    const int derniere = fins_[fins_.size() - 2];
    const int queue = int(pieces_.size()) - derniere;
    if (premiere + queue > n || !egal(0, 0, premiere) || !egal(n - queue, derniere, queue))
        return false;
    int i = premiere;
    for (qsizetype k = 1; k + 1 < fins_.size(); ++k) {
        const int debut = fins_[k - 1], longueur = fins_[k] - debut;
        if (longueur == 0)
            continue;
        // The first character is looked for alone: most places stop there.
        const unsigned char tete = p[debut];
        while (i + longueur <= n - queue &&
               !(asciiMinuscule(v[i]) == tete && egal(i + 1, debut + 1, longueur - 1)))
            ++i;
        if (i + longueur > n - queue)
            return false;
        i += longueur;
    }
    return true;
}

bool correspondLike(const QString &valeur, const QString &motif, QChar echap) {
    const qsizetype n = valeur.size(), m = motif.size();
    qsizetype i = 0, j = 0, etoileJ = -1, etoileI = 0;
    while (i < n) {
        if (j < m) {
            const QChar p = motif[j];
            if (!echap.isNull() && p == echap && j + 1 < m) {
                if (minuscule(valeur[i].unicode()) == minuscule(motif[j + 1].unicode())) {
                    ++i;
                    j += 2;
                    continue;
                }
            } else if (p == u'%') {
                etoileJ = j++;
                etoileI = i;
                continue;
            } else if (p == u'_' || minuscule(valeur[i].unicode()) == minuscule(p.unicode())) {
                ++i;
                ++j;
                continue;
            }
        }
        if (etoileJ < 0)
            return false;
        j = etoileJ + 1;
        i = ++etoileI;
    }
    while (j < m && motif[j] == u'%')
        ++j;
    return j == m;
}

QString motifLike(const QString &motifJet) {
    auto litteral = [](QChar c) -> QString {
        if (c == u'%' || c == u'_' || c == u'\\')
            return QStringLiteral("\\") + c;
        return QString(c);
    };
    QString sortie;
    for (qsizetype i = 0; i < motifJet.size(); ++i) {
        const QChar c = motifJet[i];
        if (c == u'*')
            sortie += u'%';
        else if (c == u'?' || c == u'#')
            sortie += u'_';
        else if (c == u'[') {
            const qsizetype fin = motifJet.indexOf(u']', i + 1);
            if (fin < 0) {
                sortie += litteral(c);
            } else {
                // "[*]" is the Jet way to write a literal wildcard; any wider class is one
                // character.
                sortie += (fin == i + 2) ? litteral(motifJet[i + 1]) : QStringLiteral("_");
                i = fin;
            }
        } else
            sortie += litteral(c);
    }
    return sortie;
}

qsizetype longueur1252(const QString &texte) {
    // A character outside the BMP is two units, the second a low surrogate: counted once.
    const auto *u = reinterpret_cast<const char16_t *>(texte.constData());
    qsizetype basses = 0;
    for (qsizetype i = 0, n = texte.size(); i < n; ++i)
        basses += (u[i] & 0xFC00) == 0xDC00 ? 1 : 0;
    return texte.size() - basses;
}

QString motifLitteral(const QString &texte) {
    QString sortie;
    sortie.reserve(texte.size());
    for (const QChar c : texte) {
        if (c == u'%' || c == u'_' || c == u'\\')
            sortie += u'\\';
        sortie += c;
    }
    return sortie;
}

namespace {

// A very small SQL lexer: enough to find words, quoted texts and parentheses without looking
// inside texts or bracketed names.
struct Jeton {
    enum Genre { Mot, Texte, Nom, Blanc, Signe } genre;
    QString texte;
};

QList<Jeton> decouper(const QString &sql) {
    QList<Jeton> jetons;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const QChar c = sql[i];
        qsizetype j = i + 1;
        Jeton::Genre genre = Jeton::Signe;
        if (c == u'\'' || c == u'"') {
            genre = Jeton::Texte;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
        } else if (c == u'[') {
            genre = Jeton::Nom;
            while (j < n && sql[j - 1] != u']')
                ++j;
        } else if (c.isSpace()) {
            genre = Jeton::Blanc;
            while (j < n && sql[j].isSpace())
                ++j;
        } else if (c.isLetterOrNumber() || c == u'_') {
            genre = Jeton::Mot;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_'))
                ++j;
        }
        jetons.append({genre, sql.mid(i, j - i)});
        i = j;
    }
    return jetons;
}

bool estMot(const Jeton &j, const char *mot) {
    return j.genre == Jeton::Mot && j.texte.compare(QLatin1String(mot), Qt::CaseInsensitive) == 0;
}

// Index of the next token that is not blank, from i; size() when none.
qsizetype suivant(const QList<Jeton> &j, qsizetype i) {
    while (i < j.size() && j[i].genre == Jeton::Blanc)
        ++i;
    return i;
}

QString joindre(const QList<Jeton> &j, qsizetype de, qsizetype a) {
    QString s;
    for (qsizetype i = de; i < a; ++i)
        s += j[i].texte;
    return s;
}

// One column definition of CREATE TABLE, "name type constraints", with its type rewritten.
QString definitionColonne(const QString &def) {
    const QList<Jeton> j = decouper(def);
    const qsizetype nom = suivant(j, 0);
    if (nom >= j.size())
        return def;
    for (const char *contrainte : {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"})
        if (estMot(j[nom], contrainte))
            return def;
    const qsizetype type = suivant(j, nom + 1);
    if (type >= j.size())
        return def;
    return joindre(j, 0, type) + declaration(joindre(j, type, j.size()).trimmed());
}

QString traduireCreation(const QList<Jeton> &j) {
    qsizetype ouvre = 0;
    while (ouvre < j.size() && j[ouvre].texte != QLatin1String("("))
        ++ouvre;
    if (ouvre >= j.size())
        return joindre(j, 0, j.size());
    QString sortie = joindre(j, 0, ouvre + 1);
    int profondeur = 1;
    QString colonne;
    qsizetype i = ouvre + 1;
    for (; i < j.size() && profondeur > 0; ++i) {
        const QString &t = j[i].texte;
        if (j[i].genre == Jeton::Signe && t == QLatin1String("("))
            ++profondeur;
        if (j[i].genre == Jeton::Signe && t == QLatin1String(")"))
            --profondeur;
        if (profondeur == 0 || (profondeur == 1 && t == QLatin1String(","))) {
            sortie += definitionColonne(colonne) + t;
            colonne.clear();
        } else
            colonne += t;
    }
    return sortie + joindre(j, i, j.size());
}

QString traduireAjoutColonne(const QList<Jeton> &j) {
    // ALTER TABLE t ADD [COLUMN] c <type>
    qsizetype i = suivant(j, 0);
    for (int k = 0; k < 3 && i < j.size(); ++k)
        i = suivant(j, i + 1);
    if (i >= j.size() || !estMot(j[i], "ADD"))
        return joindre(j, 0, j.size());
    i = suivant(j, i + 1);
    if (i < j.size() && estMot(j[i], "COLUMN"))
        i = suivant(j, i + 1);
    const qsizetype type = suivant(j, i + 1);
    if (type >= j.size())
        return joindre(j, 0, j.size());
    return joindre(j, 0, type) + declaration(joindre(j, type, j.size()).trimmed());
}

QString traduireLike(const QList<Jeton> &j) {
    QString sortie;
    for (qsizetype i = 0; i < j.size(); ++i) {
        sortie += j[i].texte;
        if (!estMot(j[i], "LIKE"))
            continue;
        const qsizetype m = suivant(j, i + 1);
        if (m >= j.size())
            continue;
        const bool texte = j[m].genre == Jeton::Texte;
        if (!texte && j[m].texte != QLatin1String("?"))
            continue;
        sortie += joindre(j, i + 1, m);
        if (texte) {
            const QChar q = j[m].texte[0];
            QString motif = j[m].texte.mid(1, j[m].texte.size() - 2);
            motif.replace(QString(2, q), QString(q));
            motif = motifLike(motif).replace(u'\'', QStringLiteral("''"));
            sortie += u'\'' + motif + u'\'';
        } else
            sortie += j[m].texte;
        i = m;
        const qsizetype e = suivant(j, m + 1);
        if (e >= j.size() || !estMot(j[e], "ESCAPE"))
            sortie += QStringLiteral(" ESCAPE '\\'");
    }
    return sortie;
}

} // namespace

QString traduire(const QString &sql) {
    const QList<Jeton> j = decouper(sql);
    const qsizetype premier = suivant(j, 0);
    const qsizetype second = suivant(j, premier + 1);
    if (second < j.size() && estMot(j[second], "TABLE")) {
        if (estMot(j[premier], "CREATE"))
            return traduireCreation(j);
        if (estMot(j[premier], "ALTER"))
            return traduireAjoutColonne(j);
    }
    return traduireLike(j);
}

QString avecRowid(const QString &select) {
    const QList<Jeton> j = decouper(select);
    const qsizetype debut = suivant(j, 0);
    if (debut >= j.size() || !estMot(j[debut], "SELECT"))
        return {};
    for (const Jeton &t : j)
        for (const char *mot : {"DISTINCT", "GROUP", "UNION", "INTERSECT", "EXCEPT", "JOIN"})
            if (estMot(t, mot))
                return {};
    return joindre(j, 0, debut) + QStringLiteral("SELECT _rowid_ AS __rowid__,") +
           joindre(j, debut + 1, j.size());
}

QString declaration(const QString &typeJet) {
    static const QRegularExpression forme(
        QStringLiteral(R"(^\s*([A-Za-z_][A-Za-z0-9_]*)\s*(?:\(\s*(\d+)\s*\))?\s*(.*)$)"),
        QRegularExpression::DotMatchesEverythingOption);
    const auto m = forme.match(typeJet);
    if (!m.hasMatch())
        return typeJet;
    const QString mot = m.captured(1).toUpper();
    const QString reste = m.captured(3).trimmed();
    const int taille = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    const bool avecCollation = reste.contains(QLatin1String("COLLATE"), Qt::CaseInsensitive);
    const bool avecDefaut = reste.contains(QLatin1String("DEFAULT"), Qt::CaseInsensitive) ||
                            reste.contains(QLatin1String("NULL"), Qt::CaseInsensitive);
    const TypeChamp t = interpreterType(mot);
    QString decl;
    if (mot == QLatin1String("COUNTER") || mot == QLatin1String("AUTOINCREMENT"))
        decl = QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    else if (t.type == dbText)
        decl = QStringLiteral("TEXT(%1)").arg(taille > 0 ? qMin(taille, 255) : 255);
    else if (t.type == 0)
        decl = taille > 0 ? QStringLiteral("%1(%2)").arg(mot).arg(taille) : mot;
    else
        decl = declaration(t.type, t.taille).section(u' ', 0, 0);
    if ((t.type == dbText || t.type == dbMemo) && !avecCollation)
        decl += QStringLiteral(" COLLATE ") + QLatin1String(nomCollation);
    if (t.type == dbBoolean && !avecDefaut)
        decl += QStringLiteral(" NOT NULL DEFAULT 0");
    return reste.isEmpty() ? decl : decl + u' ' + reste;
}

QString declaration(int type, int taille) {
    switch (type) {
    case dbBoolean:
        return QStringLiteral("BOOLEAN NOT NULL DEFAULT 0");
    case dbByte:
        return QStringLiteral("BYTE");
    case dbInteger:
        return QStringLiteral("SMALLINT");
    case dbLong:
        return QStringLiteral("INTEGER");
    case dbSingle:
        return QStringLiteral("REAL");
    case dbDouble:
        return QStringLiteral("DOUBLE");
    case dbDate:
        return QStringLiteral("DATETIME");
    case dbMemo:
        return QStringLiteral("MEMO COLLATE NOCASE");
    default:
        return QStringLiteral("TEXT(%1) COLLATE NOCASE").arg(taille > 0 ? qMin(taille, 255) : 255);
    }
}

TypeChamp interpreterType(const QString &declare) {
    static const QRegularExpression forme(QStringLiteral(
        R"(^\s*([A-Za-z_][A-Za-z0-9_ ]*?)\s*(?:\(\s*(\d+)\s*(?:,\s*\d+\s*)?\))?\s*$)"));
    const auto m = forme.match(declare);
    const QString mot = m.hasMatch() ? m.captured(1).toUpper() : declare.toUpper().trimmed();
    const int taille = m.hasMatch() && !m.captured(2).isEmpty() ? m.captured(2).toInt() : 0;
    auto parmi = [&mot](std::initializer_list<const char *> noms) {
        for (const char *n : noms)
            if (mot == QLatin1String(n))
                return true;
        return false;
    };
    if (parmi({"TEXT", "CHAR", "VARCHAR", "STRING", "ALPHANUMERIC", "NVARCHAR", "CHARACTER"}))
        return {dbText, taille > 0 ? taille : 255};
    if (parmi({"MEMO", "LONGTEXT", "NOTE", "CLOB"}))
        return {dbMemo, 0};
    if (parmi({"BOOLEAN", "BIT", "LOGICAL", "LOGICAL1", "YESNO"}))
        return {dbBoolean, 1};
    if (parmi({"BYTE", "TINYINT", "INTEGER1"}))
        return {dbByte, 1};
    if (parmi({"SMALLINT", "SHORT", "INTEGER2"}))
        return {dbInteger, 2};
    if (parmi({"INTEGER", "INT", "LONG", "INTEGER4", "COUNTER", "AUTOINCREMENT"}))
        return {dbLong, 4};
    if (parmi({"REAL", "SINGLE", "FLOAT4", "IEEESINGLE"}))
        return {dbSingle, 4};
    if (parmi({"DOUBLE", "FLOAT", "FLOAT8", "NUMBER", "NUMERIC", "IEEEDOUBLE"}))
        return {dbDouble, 8};
    if (parmi({"DATETIME", "DATE", "TIME", "TIMESTAMP"}))
        return {dbDate, 8};
    return {0, 0};
}

namespace {

double simple(double d) {
    // A field written for every row of a rewrite is mostly given the same value (a disc's
    // number): the last one converted is kept, bit for bit.
    thread_local double dernier = 0, resultat = 0;
    if (std::memcmp(&d, &dernier, sizeof d) == 0)
        return resultat;
    dernier = d;
    // The single's shortest 7-digit decimal, read back as a double; no allocation.
    char texte[32];
    const auto fin =
        std::to_chars(texte, texte + sizeof texte, double(float(d)), std::chars_format::general, 7);
    double r = 0;
    std::from_chars(texte, fin.ptr, r);
    resultat = r;
    return r;
}

// A number given as text, with "." or "," as decimal symbol.
double nombre(const QVariant &v, const QString &nomChamp) {
    // The usual numbers read in place (a field written for every row of a rewrite).
    switch (v.typeId()) {
    case QMetaType::Int:
        return *static_cast<const int *>(v.constData());
    case QMetaType::LongLong:
        return double(*static_cast<const qlonglong *>(v.constData()));
    case QMetaType::Double:
        return *static_cast<const double *>(v.constData());
    case QMetaType::Bool:
        return *static_cast<const bool *>(v.constData()) ? 1 : 0;
    default:
        break;
    }
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = v.toString().trimmed().replace(u',', u'.').toDouble(&ok);
        if (!ok)
            throw Erreur(TypeErreur::ValeurMalFormee, nomChamp);
        return d;
    }
    if (v.typeId() == QMetaType::Float)
        return simple(v.toFloat());
    return v.toDouble();
}

bool estTexte(const QVariant &v) {
    return v.typeId() == QMetaType::QString;
}

} // namespace

QVariant lire(const QVariant &brut, int type) {
    if (brut.isNull())
        return {};
    switch (type) {
    case dbBoolean:
        return brut.toLongLong() != 0;
    case dbByte:
    case dbInteger:
    case dbLong:
        return brut.toInt();
    case dbSingle:
        return simple(brut.toDouble());
    case dbDouble:
        return brut.toDouble();
    case dbDate:
        return QDateTime::fromString(brut.toString(), Qt::ISODate);
    case dbText:
    case dbMemo:
        return brut.toString();
    default:
        return brut;
    }
}

QVariant ecrire(const QVariant &valeur, const TypeChamp &champ, const QString &nomChamp) {
    if (valeur.isNull() || !valeur.isValid())
        return {};
    switch (champ.type) {
    case dbText:
    case dbMemo: {
        // A text is kept as given (no copy); any other value as its text.
        const bool texte = valeur.typeId() == QMetaType::QString;
        const QString s =
            texte ? *static_cast<const QString *>(valeur.constData()) : valeur.toString();
        // A text has no more characters than UTF-16 units: only a longer one is counted.
        if (champ.type == dbText && champ.taille > 0 && s.size() > champ.taille &&
            longueur1252(s) > champ.taille)
            throw Erreur(TypeErreur::ChampTropLong, nomChamp);
        return texte ? valeur : QVariant(s);
    }
    case dbBoolean:
        if (valeur.typeId() == QMetaType::Bool)
            return valeur.toBool() ? 1 : 0;
        if (estTexte(valeur)) {
            const QString s = valeur.toString().trimmed();
            if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
                s.compare(QLatin1String("Vrai"), Qt::CaseInsensitive) == 0)
                return 1;
            if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 ||
                s.compare(QLatin1String("Faux"), Qt::CaseInsensitive) == 0)
                return 0;
        }
        return nombre(valeur, nomChamp) != 0 ? 1 : 0;
    case dbByte:
    case dbInteger:
    case dbLong: {
        const double d = nombre(valeur, nomChamp);
        const double bas =
            champ.type == dbByte ? 0 : (champ.type == dbInteger ? -32768 : INT32_MIN);
        const double haut =
            champ.type == dbByte ? 255 : (champ.type == dbInteger ? 32767 : INT32_MAX);
        if (d < bas || d > haut)
            throw Erreur(TypeErreur::ValeurMalFormee, nomChamp);
        return qRound64(d);
    }
    case dbSingle:
        return simple(nombre(valeur, nomChamp));
    case dbDouble:
        return nombre(valeur, nomChamp);
    case dbDate:
        if (valeur.typeId() == QMetaType::QDate)
            return valeur.toDate().toString(Qt::ISODate);
        if (valeur.typeId() == QMetaType::QDateTime)
            return valeur.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        return valeur.toString();
    default:
        return valeur.typeId() == QMetaType::Bool ? QVariant(valeur.toBool() ? 1 : 0) : valeur;
    }
}

bool egal(const QVariant &valeur, const QVariant &cherche) {
    if (valeur.isNull() || cherche.isNull())
        return valeur.isNull() && cherche.isNull();
    if (estTexte(valeur) && estTexte(cherche))
        return comparer(valeur.toString(), cherche.toString()) == 0;
    if (valeur.typeId() == QMetaType::Bool || cherche.typeId() == QMetaType::Bool) {
        if (estTexte(cherche) || estTexte(valeur))
            return false;
        return valeur.toBool() == cherche.toBool();
    }
    if (estTexte(valeur))
        return comparer(valeur.toString(), cherche.toString()) == 0;
    try {
        const bool unSimple =
            valeur.typeId() == QMetaType::Float || cherche.typeId() == QMetaType::Float;
        const double a = nombre(valeur, {}), b = nombre(cherche, {});
        return unSimple ? simple(a) == simple(b) : a == b;
    } catch (const Erreur &) {
        return false;
    }
}

TypeErreur interpreterErreur(int codeSqlite, const QString &message) {
    if (message.contains(QLatin1String("no such column")) ||
        message.contains(QLatin1String("no such table")))
        return TypeErreur::ElementIntrouvable;
    if (message.startsWith(QLatin1String(marqueTropLong)))
        return TypeErreur::ChampTropLong;
    if (codeSqlite == SQLITE_CONSTRAINT_UNIQUE || codeSqlite == SQLITE_CONSTRAINT_PRIMARYKEY)
        return TypeErreur::Doublon;
    switch (codeSqlite & 0xff) {
    case SQLITE_NOTADB:
        return TypeErreur::PasUneBase;
    case SQLITE_CANTOPEN:
        return TypeErreur::FichierIntrouvable;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return TypeErreur::PermissionRefusee;
    case SQLITE_FULL:
        return TypeErreur::DisquePlein;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_IOERR:
        return TypeErreur::AccesChemin;
    default:
        return TypeErreur::BaseDeDonnees;
    }
}

} // namespace album::dao::jet
