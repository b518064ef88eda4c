// VB conversions: the texts the system writes into labels, boxes and files.
#include "platform/base/erreurs.h"
#include "platform/base/metriques.h"
#include "platform/base/vb.h"

#include <gtest/gtest.h>

using namespace album;
using namespace album::vb;

// Also fixes the number layout: no zero before the point, at most 15 significant digits for a
// Double, no decimals for a whole value, and an exponent for 1E+15 and 1E-05.
TEST(Vb, StrPutsABlankInPlaceOfThePlusSign) {
    EXPECT_EQ(Str(1366), " 1366");
    EXPECT_EQ(Str(0), " 0");
    EXPECT_EQ(Str(-5), "-5");
    EXPECT_EQ(Str(qint64(38400)), " 38400");
    EXPECT_EQ(Str(2.5), " 2.5");
    EXPECT_EQ(Str(0.5), " .5");
    EXPECT_EQ(Str(-0.25), "-.25");
    EXPECT_EQ(Str(1.0 / 3), " .333333333333333");
    EXPECT_EQ(Str(10.0f / 3), " 3.333333"); // a Single keeps 7 digits
    EXPECT_EQ(Str(1e15), " 1E+15");
    EXPECT_EQ(Str(0.00001), " 1E-05");
    EXPECT_EQ(Str(1366.0), " 1366");
}

TEST(Vb, CStrUsesTheRegionalDecimalSymbol) {
    metriques::definirSymboleDecimal(",");
    EXPECT_EQ(CStr(10.0f / 3), "3,333333");
    EXPECT_EQ(CStr(1366), "1366");
    // The symbol is a setting shared by the whole program and stays at ";" after this test, so
    // tests that depend on it set it first.
    metriques::definirSymboleDecimal(";");
    EXPECT_FALSE(CStr(10.0f / 3).contains('.'));
}

struct CasVal {
    const char *texte;
    double valeur;
};

// Blanks, tabs and line breaks are skipped even between digits, so "12\t4\n5" gives 1245. Reading
// stops at the first character that doesn't fit: "1,8" gives 1, as only the point counts as
// decimal here. "1E" has no exponent digits and gives 1, and &O17 is 8 + 7 = 15.
TEST(Vb, ValReadsTheLeadingNumber) {
    const CasVal cas[] = {
        {"", 0},          {"1,8", 1},    {" 12 3", 123},     {"3.75", 3.75}, {"-2.5x", -2.5},
        {"abc", 0},       {"1E3", 1000}, {"2D2", 200},       {"&HFF", 255},  {"&O17", 15},
        {".5", 0.5},      {"+7", 7},     {"12\t4\n5", 1245}, {"1E", 1},      {"-", 0},
        {"180\r\n", 180},
    };
    for (const CasVal &c : cas)
        EXPECT_DOUBLE_EQ(Val(c.texte), c.valeur) << '"' << c.texte << '"';
}

struct CasFormat {
    double valeur;
    const char *image;
    const char *attendu;
};

TEST(Vb, FormatNumberPictures) {
    metriques::definirSymboleDecimal(",");
    metriques::definirSeparateurMilliers(" ");
    // Literal blanks in a picture remain when no digit reaches them: 837 keeps three in front, and
    // 0 with only # places leaves four blanks. Digits beyond the places all go before the first
    // one, hence "1234567890 123". A # prints no zero, so 0.45 becomes ",5 ", while 3 with "#.##"
    // still keeps its comma. A value rounded to zero loses its minus sign.
    const CasFormat cas[] = {
        // Album size: 1 000 000 blocks x 2048 + 12657837 bytes; the picture's spaces are kept,
        // the trailing one included.
        {2060657837.0, "### ### ### ### ", "2 060 657 837 "},
        {837, "### ### ### ### ", "   837 "},
        {0, "### ### ### ### ", "    "},
        {1234567, "### ### ###", "1 234 567"},
        {1234567890123.0, "### ###", "1234567890 123"},
        {2.5, "### ### ### ### ", "   3 "}, // halves away from zero
        {180, "#,##0", "180"},
        {1234567, "#,##0", "1 234 567"},
        {0, "#,##0", "0"},
        {-1234.4, "#,##0", "-1 234"},
        {1.1, "0.00", "1,10"},
        {2.675, "0.00", "2,68"}, // rounded on the decimal digits, not the binary value
        {9.999, "0.00", "10,00"},
        {-0.001, "0.00", "0,00"},
        {158.73015873, "0.0", "158,7"},
        {5.29, "0.0", "5,3"},
        {3.456, "###.0 ", "3,5 "},
        {0.45, "###.0 ", ",5 "},
        {12.0, "###.0 ", "12,0 "},
        {600, "0", "600"},
        {7, "00", "07"},
        {0, "#0", "0"},
        {1956, "#0", "1956"},
        {12.345, "#0.0", "12,3"},
        {3, "#.##", "3,"},
        {3.1, "0.##", "3,1"},
    };
    for (const CasFormat &c : cas)
        EXPECT_EQ(Format(c.valeur, c.image), QString::fromUtf8(c.attendu))
            << c.valeur << " \"" << c.image << '"';
}

TEST(Vb, FormatDatePictures) {
    EXPECT_EQ(Format(QDate(2008, 7, 14), "dd/mm/yyyy"), "14/07/2008");
    EXPECT_EQ(Format(QDate(2014, 3, 5), "dd/mm/yyyy"), "05/03/2014");
    EXPECT_EQ(Format(QDate(2014, 3, 5), "d/m/yy"), "5/3/14");
}

struct CasDate {
    const char *texte;
    QDate date; // invalid: badly formed
};

TEST(Vb, CDateReadsDayFirstAndRefusesWhatIsNoDate) {
    // Today's date is fixed because a date without a year takes the current one: "14/7" becomes 14
    // July 2014.
    metriques::definirAujourdhui(QDate(2014, 6, 1));
    // Slash, hyphen and point are accepted as separators. Of the two-digit years, 14 is read as
    // 2014 and 45 as 1945. Days that don't exist, such as 29/2/2013, are refused and not moved to
    // the next month.
    const CasDate cas[] = {
        {"5/3/2014", QDate(2014, 3, 5)},
        {"05/03/2014", QDate(2014, 3, 5)},
        {" 29/2/2012 ", QDate(2012, 2, 29)},
        {"1-12-1999", QDate(1999, 12, 1)},
        {"5.3.14", QDate(2014, 3, 5)},
        {"5/3/45", QDate(1945, 3, 5)},
        {"14/7", QDate(2014, 7, 14)},
        {"29/2/2013", {}},
        {"5/13/2014", {}},
        {"", {}},
        {"aujourd'hui", {}},
        {"5/3/20145", {}},
        {"5//2014", {}},
        {"1/2/3/4", {}},
        {"-5/3/2014", {}},
    };
    for (const CasDate &c : cas) {
        if (c.date.isValid()) {
            EXPECT_EQ(CDate(c.texte), c.date) << c.texte;
            EXPECT_TRUE(IsDate(c.texte)) << c.texte;
        } else {
            try {
                CDate(c.texte);
                // Records the failure without leaving the loop, so the remaining cases are still
                // tried.
                ADD_FAILURE() << "accepted: " << c.texte;
            } catch (const Erreur &e) {
                EXPECT_EQ(e.type(), TypeErreur::ValeurMalFormee) << c.texte;
            }
            EXPECT_FALSE(IsDate(c.texte)) << c.texte;
        }
    }
}

// 31 December 1899 is day 1, so 1 January 1900 is day 2. Days before the origin are negative and
// must convert back as well.
TEST(Vb, DaySerialCountsFromThe30thOfDecember1899) {
    EXPECT_EQ(serieJour(QDate(1899, 12, 30)), 0);
    EXPECT_EQ(serieJour(QDate(1900, 1, 1)), 2);
    EXPECT_EQ(serieJour(QDate(2014, 3, 5)), 41703);
    EXPECT_EQ(jourDeSerie(41703), QDate(2014, 3, 5));
    EXPECT_EQ(jourDeSerie(-1), QDate(1899, 12, 29));
}

// With a comma as the symbol, "1.5" is no number although Val would read it. An exponent needs
// digits before it, so "E3" is refused.
TEST(Vb, IsNumericFollowsTheRegionalDecimalSymbol) {
    metriques::definirSymboleDecimal(",");
    for (const char *oui : {"12", " -3 ", "1,5", ",5", "2E3", "+7"})
        EXPECT_TRUE(IsNumeric(oui)) << oui;
    for (const char *non : {"", " ", "1.5", "12a", "1,2,3", "-", "E3"})
        EXPECT_FALSE(IsNumeric(non)) << non;
}

// 2.5 goes down to 2 and 3.5 up to 4, unlike Format, which turns 2.5 into 3. 40000 exceeds the
// 16-bit limit of 32767, and 3e9 the 32-bit limit of 2147483647; both throw and do not wrap.
TEST(Vb, CIntAndCLngRoundHalvesToEven) {
    EXPECT_EQ(CInt(2.5), 2);
    EXPECT_EQ(CInt(3.5), 4);
    EXPECT_EQ(CInt(-2.5), -2);
    EXPECT_EQ(CLng(758.5), 758);
    EXPECT_EQ(CLng(1509.4), 1509);
    EXPECT_THROW(CInt(40000), Erreur);
    EXPECT_THROW(CLng(3e9), Erreur);
}

// A tab isn't a blank here: "\ta " loses its last character only.
TEST(Vb, TrimRemovesBlanksOnly) {
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(Trim("\ta "), "\ta");
    EXPECT_EQ(LTrim("  a "), "a ");
    EXPECT_EQ(RTrim("  a "), "  a");
}
