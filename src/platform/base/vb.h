#pragma once
// VB's conversions between numbers, dates and text, with VB's results, because the system's
// files and labels hold exactly those texts ("Interne/Gamma=180", " 1366", "2 060 657 837 ").

#include <QDate>
#include <QString>
#include <type_traits>

namespace album::vb {

// Str: a number as text with a leading blank in place of the sign of a non-negative number
// ("1366" -> " 1366", -5 -> "-5"), "." as decimal point whatever the regional settings, no
// zero before the point (" .5"), 15 significant digits for a Double and 7 for a Single, and
// the E form beyond ("1E+15", "1E-05").
QString StrEntier(long long n);
QString StrReel(double v, int chiffres = 15);
template <class T> QString Str(T v) {
    static_assert(std::is_arithmetic_v<T>);
    if constexpr (std::is_integral_v<T>)
        return StrEntier(static_cast<long long>(v));
    else
        return StrReel(static_cast<double>(v), std::is_same_v<T, float> ? 7 : 15);
}

// CStr: as Str without the leading blank, with the regional decimal symbol.
QString CStrReel(double v, int chiffres = 15);
template <class T> QString CStr(T v) {
    static_assert(std::is_arithmetic_v<T>);
    if constexpr (std::is_integral_v<T>)
        return QString::number(static_cast<long long>(v));
    else
        return CStrReel(static_cast<double>(v), std::is_same_v<T, float> ? 7 : 15);
}

// Val: the number at the start of a text. Blanks, tabs and line feeds are skipped wherever
// they are (" 12 3" -> 123); "." is the only decimal point ("1,8" -> 1); an exponent E or D
// and the prefixes &H and &O are read; a text without a number gives 0.
double Val(const QString &texte);

// Format with a number picture: "0" and "#" digit placeholders (a "0" shows a digit even
// when it is a leading or trailing zero, a "#" only a significant one), "." the regional
// decimal symbol, "," between placeholders the regional grouping by thousands, any other
// character shown as it is (a "\" shows the next one as it is). Digits beyond the placeholders
// go to the leftmost one; literal characters are kept even where no digit falls ("###.0 " of
// 0.45 is ".5 "). The value is rounded to the picture's decimals, halves away from zero, from
// its 15 significant decimal digits.
QString Format(double valeur, const QString &image);
// Format with a date picture: d, dd, m, mm, yy, yyyy; other characters as they are.
QString Format(const QDate &date, const QString &image);

// CDate of a date text, day first: "5/3/2014" is 5 March 2014 ("-" and "." also separate;
// a two-digit year 00-29 is 20xx, 30-99 19xx; without year, the current year). Throws
// Erreur(ValeurMalFormee) for a text that is no date.
QDate CDate(const QString &texte);
bool IsDate(const QString &texte);

// IsNumeric: blanks around, a sign, digits with at most one regional decimal symbol, an
// optional exponent. The empty text is not numeric.
bool IsNumeric(const QString &texte);

// CInt / CLng: to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4);
// out of range throws Erreur(Autre, "Dépassement de capacité").
int CInt(double v);
long long CLng(double v);

// The date serial: days since 30/12/1899 (VB's day 0), and back.
long long serieJour(const QDate &date);
QDate jourDeSerie(long long serie);

// Trim, LTrim, RTrim: blanks only (not tabs or line ends), as VB.
QString Trim(const QString &texte);
QString LTrim(const QString &texte);
QString RTrim(const QString &texte);

} // namespace album::vb
