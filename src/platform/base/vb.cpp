/*
 * Reproduces Visual Basic's conversions between numbers, dates and text. Format for numbers cuts
 * the picture into Jeton tokens, splits them at the point, rounds the absolute value with arrondir
 * and lays the digits into each half, while StrReel and CStrReel share texteReel. In the other
 * direction, CDate reports bad text by throwing an Erreur, which IsDate turns into false, and Val
 * reads as far as it can. The decimal symbol, the grouping symbol and the current year come from
 * metriques, so results that use them follow whatever is set there.
 */
#include "platform/base/vb.h"

#include "platform/base/erreurs.h"
#include "platform/base/metriques.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <limits>
#include <vector>

namespace album::vb {

namespace {

// Digits of a number in the form VB prints: mantissa without a zero before the point,
// "E+XX" exponent.
QString texteReel(double v, int chiffres, const QString &point) {
    QString s = QString::number(v, 'g', chiffres);
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        QString exposant = s.mid(e + 1); // "+20", "-05"
        // A sign and a single digit, "+5", becomes "+05".
        if (exposant.size() < 3)
            exposant.insert(1, QLatin1Char('0'));
        s = s.left(e) + QLatin1Char('E') + exposant;
    }
    // 0.5 becomes ".5" and -0.5 becomes "-.5". These tests look for a dot, so the regional symbol
    // may be put in only afterwards.
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0.")))
        s.remove(1, 1);
    s.replace(QLatin1Char('.'), point);
    return s;
}

// A non-negative value rounded to `decimales` fraction digits, halves away from zero, worked
// on its 15 significant decimal digits so that 2.675 rounds as the 2.675 the user sees.
struct Arrondi {
    QString entier;   // without leading zeros: empty for 0
    QString fraction; // exactly `decimales` digits
    bool nul() const { return entier.isEmpty() && !fraction.contains(QRegularExpression("[1-9]")); }
};

// Works on decimal text, not on the binary value. For 2.675 and 2 decimals the digits are 2675
// followed by zeros, virgule is 1 and fin is 3; the digit at 3 is 5, so 267 becomes 268 and is cut
// into "2" and "68". The caller passes a finite, non-negative value, since a sign would shift the
// digits.
Arrondi arrondir(double v, int decimales) {
    const QString e = QString::number(v, 'e', 14); // d.dddddddddddddde±XX
    QString chiffres = e.left(1) + e.mid(2, 14);
    const int exposant = e.mid(e.indexOf(QLatin1Char('e')) + 1).toInt();
    // The value is 0.<chiffres> x 10^(exposant + 1); keep the digits before position `fin`.
    int virgule = exposant + 1;
    const int fin = virgule + decimales;
    // The first significant digit lies beyond the one that decides the rounding, so the result is
    // zero: 0.004 to 1 decimal has fin at -1.
    if (fin < 0)
        return {{}, QString(decimales, QLatin1Char('0'))};
    // Guarantees that chiffres[fin] exists when the value is large or many decimals are asked for.
    while (chiffres.size() < fin + 1)
        chiffres += QLatin1Char('0');
    bool retenue = chiffres[fin] >= QLatin1Char('5');
    chiffres.truncate(fin);
    for (int i = fin - 1; retenue && i >= 0; --i) {
        if (chiffres[i] == QLatin1Char('9')) {
            chiffres[i] = QLatin1Char('0');
        } else {
            chiffres[i] = QChar(chiffres[i].unicode() + 1);
            retenue = false;
        }
    }
    // The carry went past the first digit: 9.99 to 1 decimal turns 99 into 00, then 100 with
    // virgule at 2, giving "10" and "0". With fin at 0, as for 0.05 to 1 decimal, no digit is kept
    // and the carry alone makes the fraction "1".
    if (retenue) {
        chiffres.prepend(QLatin1Char('1'));
        ++virgule;
    }
    while (virgule < 0) { // value below 1: leading zeros of the fraction
        chiffres.prepend(QLatin1Char('0'));
        ++virgule;
    }
    Arrondi r{chiffres.left(virgule), chiffres.mid(virgule)};
    // Leaves the integer part empty for values below 1, so that only a "0" placeholder can print a
    // zero there.
    while (r.entier.startsWith(QLatin1Char('0')))
        r.entier.remove(0, 1);
    return r;
}

struct Jeton {
    enum Genre { Zero, Diese, Virgule, Litteral } genre;
    QString texte;
};

// A backslash makes the next character a literal, so "\#" prints "#"; a backslash at the very end
// stands for itself. The decimal point is stored as a literal too, and Format finds it by its
// text.
std::vector<Jeton> jetons(const QString &image) {
    std::vector<Jeton> r;
    for (qsizetype i = 0; i < image.size(); ++i) {
        const QChar c = image[i];
        if (c == QLatin1Char('0'))
            r.push_back({Jeton::Zero, {}});
        else if (c == QLatin1Char('#'))
            r.push_back({Jeton::Diese, {}});
        else if (c == QLatin1Char(','))
            r.push_back({Jeton::Virgule, {}});
        else if (c == QLatin1Char('\\') && i + 1 < image.size())
            r.push_back({Jeton::Litteral, QString(image[++i])});
        else
            r.push_back({Jeton::Litteral, QString(c)});
    }
    return r;
}

bool estChiffre(const Jeton &j) {
    return j.genre == Jeton::Zero || j.genre == Jeton::Diese;
}

// Integer part with the digits grouped by thousands: literals before the first placeholder,
// the grouped digits, literals after the last one.
QString partieGroupee(const std::vector<Jeton> &js, const QString &entier) {
    int zeros = 0;
    for (const Jeton &j : js)
        zeros += j.genre == Jeton::Zero;
    QString chiffres = entier;
    while (chiffres.size() < zeros)
        chiffres.prepend(QLatin1Char('0'));
    const QString sep = metriques::separateurMilliers();
    // Inserting from the right keeps the positions still to come valid: 1234567 gets its
    // separators at 4, then at 1.
    for (qsizetype i = chiffres.size() - 3; i > 0; i -= 3)
        chiffres.insert(i, sep);
    QString avant, apres;
    bool vuChiffre = false;
    for (const Jeton &j : js) {
        if (estChiffre(j))
            vuChiffre = true;
        else if (j.genre == Jeton::Litteral)
            (vuChiffre ? apres : avant) += j.texte;
    }
    // Literals between placeholders go with the digits' right side, in their order.
    return avant + chiffres + apres;
}

// Integer part laid out right to left in the placeholders.
QString partieEntiere(const std::vector<Jeton> &js, const QString &entier) {
    int places = 0;
    for (const Jeton &j : js)
        places += estChiffre(j);
    QString r;
    int i = 0; // placeholders filled so far, from the right
    for (auto it = js.rbegin(); it != js.rend(); ++it) {
        if (it->genre == Jeton::Litteral) {
            r.prepend(it->texte);
            continue;
        }
        if (!estChiffre(*it))
            continue;
        // Index of the digit due in this placeholder, counted from the right; negative once the
        // digits have run out, when "0" still prints a zero and "#" prints nothing. So 5 in "000"
        // gives "005".
        const qsizetype k = entier.size() - 1 - i;
        if (k >= 0)
            r.prepend(entier[k]);
        else if (it->genre == Jeton::Zero)
            r.prepend(QLatin1Char('0'));
        // The leftmost placeholder also takes the digits left over, so a picture that is too short
        // loses none: 1234 in "00" puts 4, then 3, then "12" in front.
        if (++i == places && k > 0)
            r.prepend(entier.left(k));
    }
    if (places == 0)
        r.prepend(entier);
    return r;
}

// Expects exactly one digit in fraction for each placeholder in js, which Format ensures by
// rounding to that count.
QString partieFraction(const std::vector<Jeton> &js, const QString &fraction) {
    // A "#" shows a digit only up to the last significant digit or the last "0" placeholder.
    int garder = -1, p = 0;
    for (const Jeton &j : js) {
        if (!estChiffre(j))
            continue;
        // For 2.5 in "0.0#" the digits are "50": the "0" sets garder to 0, the "#" over a zero
        // leaves it there, and "5" is printed. Digits "05" in "##" are both kept, because the 5
        // comes last.
        if (j.genre == Jeton::Zero || fraction[p] != QLatin1Char('0'))
            garder = p;
        ++p;
    }
    QString r;
    p = 0;
    for (const Jeton &j : js) {
        if (j.genre == Jeton::Litteral)
            r += j.texte;
        else if (estChiffre(j)) {
            if (p <= garder)
                r += fraction[p];
            ++p;
        }
    }
    return r;
}

// A comma asks for grouping only with a digit placeholder somewhere on each side: "#,##0" does,
// "#," does not. Writing the bound as i + 1 keeps the unsigned arithmetic right for an empty list.
bool groupe(const std::vector<Jeton> &js) {
    for (size_t i = 1; i + 1 < js.size(); ++i) {
        if (js[i].genre != Jeton::Virgule)
            continue;
        bool gauche = false, droite = false;
        for (size_t k = 0; k < i; ++k)
            gauche = gauche || estChiffre(js[k]);
        for (size_t k = i + 1; k < js.size(); ++k)
            droite = droite || estChiffre(js[k]);
        if (gauche && droite)
            return true;
    }
    return false;
}

[[noreturn]] void malForme(const QString &texte) {
    throw Erreur(TypeErreur::ValeurMalFormee, texte);
}

// Returns -1 for anything but a plain unsigned integer. The check on the first character refuses
// "+5" and "-5", which toInt would accept.
int nombre(const QString &t) {
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok || t.isEmpty() || !t.front().isDigit())
        return -1;
    return n;
}

} // namespace

// The leading space holds the place of the sign: 5 gives " 5" and -5 gives "-5".
QString StrEntier(long long n) {
    return n >= 0 ? QLatin1Char(' ') + QString::number(n) : QString::number(n);
}

QString StrReel(double v, int chiffres) {
    const QString s = texteReel(v, chiffres, QStringLiteral("."));
    return v >= 0 ? QLatin1Char(' ') + s : s;
}

QString CStrReel(double v, int chiffres) {
    return texteReel(v, chiffres, metriques::symboleDecimal());
}

// Blanks are dropped wherever they stand, so "1 234" reads as 1234. The longest valid start counts
// and the rest is ignored: "12abc" gives 12. The point is the dot whatever the region, so "2,5"
// gives 2.
double Val(const QString &texte) {
    QString t;
    for (const QChar c : texte)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            t += c;
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive) ||
        t.startsWith(QLatin1String("&O"), Qt::CaseInsensitive)) {
        // "&HFF" gives 255 and "&O17" gives 15; reading stops at the first character that is not a
        // digit of the base.
        const int base = t[1].toUpper() == QLatin1Char('H') ? 16 : 8;
        static const QString chiffres = QStringLiteral("0123456789ABCDEF");
        long long n = 0;
        for (qsizetype i = 2; i < t.size(); ++i) {
            const qsizetype c = chiffres.indexOf(t[i].toUpper());
            if (c < 0 || c >= base)
                break;
            n = n * base + c;
        }
        return static_cast<double>(n);
    }
    static const QRegularExpression nombreVb(QStringLiteral("^[+-]?(\\d*\\.?\\d*)([ED][+-]?\\d+)?"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = nombreVb.match(t);
    QString n = m.captured(0);
    // Each part of the pattern is optional, so it also matches ".", "E5" or nothing; without a
    // digit in the mantissa the value is 0.
    if (!m.captured(1).contains(QRegularExpression(QStringLiteral("\\d"))))
        return 0;
    n.replace(QLatin1Char('D'), QLatin1Char('E')).replace(QLatin1Char('d'), QLatin1Char('E'));
    return n.toDouble();
}

QString Format(double valeur, const QString &image) {
    if (!std::isfinite(valeur))
        return QString::number(valeur);
    const std::vector<Jeton> tous = jetons(image);
    std::vector<Jeton> entier, fraction;
    bool point = false;
    for (const Jeton &j : tous) {
        if (!point && j.genre == Jeton::Litteral && j.texte == QLatin1String(".")) {
            point = true;
            continue;
        }
        if (point && j.genre == Jeton::Virgule)
            continue;
        (point ? fraction : entier).push_back(j);
    }
    int decimales = 0;
    for (const Jeton &j : fraction)
        decimales += estChiffre(j);
    const Arrondi a = arrondir(std::fabs(valeur), decimales);
    QString r = groupe(entier) ? partieGroupee(entier, a.entier) : partieEntiere(entier, a.entier);
    // The symbol is printed even when no fraction digit follows: with a decimal comma, 3 in "0.##"
    // gives "3,".
    if (point)
        r += metriques::symboleDecimal() + partieFraction(fraction, a.fraction);
    // The sign depends on the rounded value, so -0.004 in "0.00" prints no minus before its zeros.
    if (valeur < 0 && !a.nul())
        r.prepend(QLatin1Char('-'));
    return r;
}

QString Format(const QDate &date, const QString &image) {
    // Longer codes come first in the alternation; otherwise "dd" would match as two separate "d".
    // Each m means the month, and a d, m or yy inside ordinary words of the picture is replaced as
    // well.
    static const QRegularExpression motif(QStringLiteral("yyyy|yy|dd|d|mm|m"));
    QString r;
    qsizetype pos = 0;
    auto it = motif.globalMatch(image);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        r += image.mid(pos, m.capturedStart() - pos);
        const QString c = m.captured();
        if (c == QLatin1String("yyyy"))
            r += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
        else if (c == QLatin1String("yy"))
            r += QStringLiteral("%1").arg(date.year() % 100, 2, 10, QLatin1Char('0'));
        else if (c == QLatin1String("dd") || c == QLatin1String("mm"))
            r += QStringLiteral("%1").arg(c[0] == QLatin1Char('d') ? date.day() : date.month(), 2,
                                          10, QLatin1Char('0'));
        else
            r += QString::number(c == QLatin1String("d") ? date.day() : date.month());
        pos = m.capturedEnd();
    }
    return r + image.mid(pos);
}

// Reads day, month and an optional year, in that order. Empty parts are kept by the split, so
// "12//2020" fails on its empty month instead of passing for a day and a month.
QDate CDate(const QString &texte) {
    const QStringList p =
        texte.trimmed().split(QRegularExpression(QStringLiteral("[/.-]")), Qt::KeepEmptyParts);
    if (p.size() < 2 || p.size() > 3)
        malForme(texte);
    const int jour = nombre(p[0].trimmed());
    const int mois = nombre(p[1].trimmed());
    int annee = metriques::aujourdhui().year();
    if (p.size() == 3) {
        const QString a = p[2].trimmed();
        annee = nombre(a);
        // Years of three digits are refused, and so is a four-digit form below 100: "0012" is not
        // taken for 2012.
        if (annee < 0 || a.size() > 4 || a.size() == 3)
            malForme(texte);
        // Short years below 30 belong to the 2000s and the others to the 1900s: 29 gives 2029, 30
        // gives 1930.
        if (a.size() <= 2)
            annee += annee < 30 ? 2000 : 1900;
        else if (annee < 100)
            malForme(texte);
    }
    const QDate d(annee, mois, jour);
    if (jour < 0 || mois < 0 || !d.isValid())
        malForme(texte);
    return d;
}

// The answer for a text without a year depends on the current one: "29/2" is a date only in a leap
// year.
bool IsDate(const QString &texte) {
    try {
        CDate(texte);
        return true;
    } catch (const Erreur &) {
        return false;
    }
}

// Accepts the regional symbol only, unlike Val: with a decimal comma "2,5" passes and "2.5" does
// not. The symbol is escaped because a dot would otherwise match any character.
bool IsNumeric(const QString &texte) {
    const QString sep = QRegularExpression::escape(metriques::symboleDecimal());
    const QRegularExpression motif(
        QStringLiteral("^ *[+-]? *(\\d+(%1\\d*)?|%1\\d+)([eEdD][+-]?\\d+)? *$").arg(sep));
    return motif.match(texte).hasMatch();
}

long long CLng(double v) {
    const double r = std::nearbyint(v); // the default rounding mode: halves to even
    // The range is tested after rounding, so 2147483647.5, which rounds up, is refused. Written as
    // a negation, the test also catches NaN, for which both comparisons are false.
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        throw Erreur(TypeErreur::Autre, QStringLiteral("Dépassement de capacité"));
    return static_cast<long long>(r);
}

int CInt(double v) {
    const double r = std::nearbyint(v);
    // Same test for 16 bits: 32767.4 passes as 32767, while 32767.5 rounds to the even 32768 and
    // throws.
    if (!(r >= -32768.0 && r <= 32767.0))
        throw Erreur(TypeErreur::Autre, QStringLiteral("Dépassement de capacité"));
    return static_cast<int>(r);
}

// Day 0 is 30 December 1899, so 1 January 1900 is 2 and earlier dates are negative. jourDeSerie
// must keep the same origin to remain the inverse.
long long serieJour(const QDate &date) {
    return QDate(1899, 12, 30).daysTo(date);
}

QDate jourDeSerie(long long serie) {
    return QDate(1899, 12, 30).addDays(serie);
}

// Removes the ordinary space only; tabs and no-break spaces stay, unlike with QString::trimmed.
// RTrim follows the same rule.
QString LTrim(const QString &texte) {
    qsizetype i = 0;
    while (i < texte.size() && texte[i] == QLatin1Char(' '))
        ++i;
    return texte.mid(i);
}

QString RTrim(const QString &texte) {
    qsizetype n = texte.size();
    while (n > 0 && texte[n - 1] == QLatin1Char(' '))
        --n;
    return texte.left(n);
}

QString Trim(const QString &texte) {
    return LTrim(RTrim(texte));
}

} // namespace album::vb
