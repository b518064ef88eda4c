// The RTF reader and writer, by tables of small documents and the fixtures of
// tests/fixtures/rtf (one as this system writes it, one as WordPad, one as Word).
#include "platform/base/erreurs.h"
#include "platform/texte/rtf.h"

#include <QFile>
#include <gtest/gtest.h>

#include <random>

using namespace album;
using namespace album::rtf;

namespace {

// EXPECT_TRUE rather than ASSERT_TRUE, because gtest's fatal checks only compile in functions
// returning void. A file that can't be opened is reported by name and read as empty bytes, which
// lire then refuses.
QByteArray fixture(const char *nom) {
    QFile f(QStringLiteral(ALBUM_SOURCE_DIR "/tests/fixtures/rtf/") + QLatin1String(nom));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nom;
    return f.readAll();
}

// The segment holding `morceau`, or a default one when none does.
Segment segmentDe(const DocumentRtf &d, const QString &morceau) {
    // The first match in document order wins, and `morceau` has to lie inside one segment: a
    // needle that straddles a format change isn't found.
    for (const auto &p : d.paragraphes)
        for (const auto &s : p.segments)
            if (s.texte.contains(morceau))
                return s;
    // The failure isn't fatal, so the caller goes on with a default segment and its own checks
    // report further mismatches.
    ADD_FAILURE() << "pas de segment avec " << morceau.toStdString();
    return {};
}

// The text shared by album.rtf and wordpad.rtf, as texte() gives it: three paragraphs joined by a
// bare \n, without CR.
const QString accents = QStringLiteral("Café crème brûlée\n5. L\u2019été\nsouligné\tfin");

} // namespace

TEST(Rtf, ReadsTextOfSmallDocuments) {
    struct Cas {
        const char *nom;
        QByteArray rtf;
        QString texte;
    };
    const Cas cas[] = {
        {"empty document", "{\\rtf1}", ""},
        {"plain words", "{\\rtf1\\ansi Bonjour le monde}", "Bonjour le monde"},
        {"paragraphs", "{\\rtf1 un\\par deux\\par}", "un\ndeux"},
        {"empty last paragraph kept", "{\\rtf1 un\\par\\par}", "un\n"},
        {"line is a break", "{\\rtf1 un\\line deux}", "un\ndeux"},
        {"hex escapes", "{\\rtf1 \\'e9t\\'e9 \\'80 \\'92}", "été € \u2019"},
        {"unicode with fallback", "{\\rtf1\\uc1 l\\u8217?a}", "l\u2019a"},
        {"unicode fallback as hex", "{\\rtf1 l\\u8217\\'92a}", "l\u2019a"},
        {"uc2 skips two", "{\\rtf1\\uc2 \\u233 ab c}", "é c"},
        {"negative unicode", "{\\rtf1 \\u-3913?}", QString(QChar(char16_t(0xF0B7)))},
        {"escaped symbols", "{\\rtf1 a\\\\b\\{c\\}d\\~e}", "a\\b{c}d\u00A0e"},
        {"tab", "{\\rtf1 a\\tab b}", "a\tb"},
        {"raw newlines ignored", "{\\rtf1 a\r\nb}", "ab"},
        {"ignorable destination", "{\\rtf1 a{\\*\\inconnu caché}b}", "ab"},
        {"info skipped", "{\\rtf1{\\info{\\title Titre}}texte}", "texte"},
        {"picture skipped", "{\\rtf1 a{\\pict\\wmetafile8 0102ff}b}", "ab"},
        {"binary skipped", "{\\rtf1 a{\\pict\\bin3 }}}}b}", "ab"},
        {"unknown word ignored", "{\\rtf1 \\motinconnu42 a\\zz b}", "ab"},
        {"missing final brace loads", "{\\rtf1 un\\par deux", "un\ndeux"},
        {"text after the outer group ignored", "{\\rtf1 a}b}c", "a"},
        {"long parameter does not overflow", "{\\rtf1\\fs99999999999999 a}", "a"},
    };
    for (const auto &c : cas)
        EXPECT_EQ(lire(c.rtf).texte(), c.texte) << c.nom;
}

TEST(Rtf, RefusesMalformedFiles) {
    struct Cas {
        const char *nom;
        QByteArray rtf;
    };
    // The header must stand at the first byte, so even one leading blank is refused. An inner
    // group left open is refused too, whereas a file lacking just its outermost brace loads in the
    // test above.
    const Cas cas[] = {
        {"empty file", ""},
        {"plain text", "Bonjour"},
        {"leading blank", " {\\rtf1 a}"},
        {"inner group left open", "{\\rtf1 a{\\b gras"},
        {"too deep", "{\\rtf1 " + QByteArray(profondeurMax + 5, '{') + "a"},
    };
    for (const auto &c : cas) {
        // The line after lire is reached only when nothing was thrown, so a file wrongly accepted
        // fails under its name and the loop goes on to the next case.
        try {
            lire(c.rtf);
            ADD_FAILURE() << c.nom << ": accepted";
        } catch (const Erreur &e) {
            EXPECT_EQ(e.type(), TypeErreur::FormatFichierIncorrect) << c.nom;
            EXPECT_EQ(e.numero(), 321) << c.nom;
        }
    }
}

TEST(Rtf, ReadsAttributesOfOurFileAndOfWordPad) {
    for (const char *nom : {"album.rtf", "wordpad.rtf"}) {
        SCOPED_TRACE(nom);
        const DocumentRtf d = lire(fixture(nom));
        EXPECT_EQ(d.texte(), accents);
        // Fatal, because the paragraphs are indexed up to 2 below.
        ASSERT_EQ(d.paragraphes.size(), 3);
        const Segment cafe = segmentDe(d, "Café");
        EXPECT_EQ(cafe.format.police, "Arial");
        EXPECT_EQ(cafe.format.taille, 10);
        EXPECT_FALSE(cafe.format.gras);
        // Text with no colour of its own carries an invalid QColor, which keeps it distinct from
        // text explicitly set to black.
        EXPECT_FALSE(cafe.format.couleur.isValid());
        EXPECT_TRUE(segmentDe(d, "crème").format.gras);
        const Segment cinq = segmentDe(d, "5.");
        EXPECT_EQ(cinq.format.couleur, QColor(255, 0, 0));
        EXPECT_TRUE(cinq.format.italique);
        EXPECT_EQ(d.paragraphes[1].alignement, Alignement::Centre);
        EXPECT_EQ(d.paragraphes[2].alignement, Alignement::Gauche);
        EXPECT_TRUE(segmentDe(d, "souligné").format.souligne);
        const Segment fin = segmentDe(d, "fin");
        EXPECT_EQ(fin.format.police, "Times New Roman");
        EXPECT_EQ(fin.format.taille, 12);
        EXPECT_EQ(fin.format.couleur, QColor(0, 0, 255));
        // "souligné" and "fin" share a paragraph, on either side of a tab, so this checks that
        // underlining stops within the line.
        EXPECT_FALSE(fin.format.souligne);
    }
}

TEST(Rtf, ReadsWordFileSkippingWhatItDoesNotShow) {
    const DocumentRtf d = lire(fixture("word.rtf"));
    EXPECT_EQ(d.texte(),
              QStringLiteral("5. Création\nVoir le chapitre 6.3 pour l\u2019album.\nFin"));
    const Segment titre = segmentDe(d, "Création");
    EXPECT_TRUE(titre.format.gras);
    EXPECT_EQ(titre.format.police, "Arial");
    EXPECT_EQ(titre.format.taille, 12);
    EXPECT_EQ(segmentDe(d, "6.3").format.couleur, QColor(255, 0, 0));
    EXPECT_FALSE(segmentDe(d, "Voir").format.gras);
    EXPECT_TRUE(segmentDe(d, "Fin").format.souligne);
}

TEST(Rtf, WriterUsesWindowsEscapes) {
    DocumentRtf d;
    FormatCar f;
    f.police = "Arial";
    // \fs counts half points, so 9.5 must come out as \fs19; a writer that rounded to whole points
    // first would lose the half.
    f.taille = 9.5;
    f.couleur = QColor(255, 0, 0);
    d.paragraphes = {{{{QStringLiteral("é\u2019\u0100{}\\"), f}}, Alignement::Droite}};
    const QByteArray rtf = ecrire(d);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0"));
    EXPECT_TRUE(rtf.contains("Arial;}"));
    // The empty entry before the first semicolon is colour 0, the default one, so red gets index
    // 1.
    EXPECT_TRUE(rtf.contains("{\\colortbl ;\\red255\\green0\\blue0;}"));
    EXPECT_TRUE(rtf.contains("\\'e9\\'92\\u256?\\{\\}\\\\"));
    EXPECT_TRUE(rtf.contains("\\qr"));
    EXPECT_TRUE(rtf.contains("\\fs19"));
    // The output must be pure ASCII: anything from 0x80 up has to be written as an escape.
    for (const char c : rtf)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80);
}

TEST(Rtf, SaveThenLoadKeepsTextAndAttributes) {
    for (const char *nom : {"album.rtf", "wordpad.rtf", "word.rtf"}) {
        SCOPED_TRACE(nom);
        const DocumentRtf d = lire(fixture(nom));
        const DocumentRtf relu = lire(ecrire(d));
        // Compares segments, formats and alignments, not just the text; the next check adds that a
        // second save gives the same bytes as the first.
        EXPECT_EQ(relu.paragraphes, d.paragraphes);
        EXPECT_EQ(ecrire(relu), ecrire(d));
    }
    DocumentRtf vide;
    // Two empty paragraphs have no segment to carry them, so the paragraph marks alone must bring
    // both back.
    vide.paragraphes = {{}, {}};
    EXPECT_EQ(lire(ecrire(vide)).paragraphes, vide.paragraphes);
}

TEST(Rtf, DefaultFormatAppliesToUnsetText) {
    FormatCar defaut;
    defaut.police = "Arial";
    defaut.taille = 10;
    // \plain must return to the format passed by the caller. The bold "b" keeps "a" and "c" apart,
    // hence three segments although the outer two have equal formats.
    const DocumentRtf d = lire("{\\rtf1 a\\b b\\plain c}", defaut);
    ASSERT_EQ(d.paragraphes.size(), 1);
    ASSERT_EQ(d.paragraphes[0].segments.size(), 3);
    EXPECT_EQ(d.paragraphes[0].segments[0].format, defaut);
    EXPECT_EQ(d.paragraphes[0].segments[2].format, defaut);
}

TEST(Rtf, Windows1252Table) {
    EXPECT_EQ(depuis1252(0x80), QChar(0x20AC));
    EXPECT_EQ(depuis1252(0x9F), QChar(0x0178));
    EXPECT_EQ(depuis1252(0xE9), QChar(0xE9));
    // Windows-1252 assigns no character to 0x81; mapping it to itself is what lets the loop below
    // get each of the 256 bytes back.
    EXPECT_EQ(depuis1252(0x81), QChar(0x81));
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(vers1252(depuis1252(static_cast<unsigned char>(b))), b);
    EXPECT_EQ(vers1252(QChar(0x0100)), -1);
}

// Damaged files (cut anywhere, chunks swapped, bytes changed) load or fail with the
// file-format kind, never crash nor hang. Seeded, bounded by a count of iterations.
TEST(Rtf, DamagedFilesNeverCrash) {
    // The standard fixes the sequence of mt19937, so a failing iteration comes back identical on
    // the next run.
    std::mt19937 alea(20240517);
    const QByteArray sources[] = {fixture("album.rtf"), fixture("wordpad.rtf"),
                                  fixture("word.rtf")};
    // Bytes that mean something in RTF syntax; drawing from them damages groups, escapes and
    // parameters far more often than random bytes would.
    const QByteArray speciaux = "{}\\'*u-0123456789 ;abcf";
    int charges = 0, refuses = 0;
    // 3 and 4 share no factor, so each of the 12 pairs of source and kind of damage comes up, 500
    // times each.
    for (int n = 0; n < 6000; ++n) {
        QByteArray o = sources[n % 3];
        // Gives 0 up to and including the size, so a cut or a chunk may fall at the very end; the
        // +1 also avoids a modulo by zero. It captures `o` by reference and so follows its current
        // length.
        const auto pos = [&] { return static_cast<int>(alea() % (o.size() + 1)); };
        switch (n % 4) {
        case 0:
            o.truncate(pos());
            break;
        case 1: { // swap two chunks
            const int a = pos(), b = pos(), l = static_cast<int>(alea() % 40);
            const QByteArray x = o.mid(a, l), y = o.mid(b, l);
            o.replace(a, x.size(), y);
            // The first replace may have shortened `o`. With 100 bytes, a = 10, b = 95 and l = 20,
            // x has 20 bytes and y 5, leaving 85, so b is brought back to 85.
            o.replace(qMin(b, static_cast<int>(o.size())), y.size(), x);
            break;
        }
        case 2:
            // pos() can equal the size, one past the last byte; the second modulo turns that into
            // 0.
            for (int k = 0; k < 8 && !o.isEmpty(); ++k)
                o[pos() % o.size()] = speciaux[alea() % speciaux.size()];
            break;
        default:
            for (int k = 0; k < 4 && !o.isEmpty(); ++k)
                o[pos() % o.size()] = static_cast<char>(alea() % 256);
        }
        try {
            // Only Erreur is caught below, so another kind of exception fails the test.
            lire(o);
            ++charges;
        } catch (const Erreur &e) {
            ASSERT_EQ(e.type(), TypeErreur::FormatFichierIncorrect);
            ++refuses;
        }
    }
    // Both outcomes must occur, otherwise the damage was too light or too heavy to exercise both
    // roads.
    EXPECT_GT(charges, 0);
    EXPECT_GT(refuses, 0);
}

// A document from outside is shown with its text whole and its runs bounded, so that laying
// it out never freezes the window; a document within the bounds is shown as it is.
TEST(Rtf, AllegerGardeLeTexteEtBorneLesSegments) {
    const auto document = [](const std::vector<int> &segmentsParParagraphe) {
        rtf::DocumentRtf d;
        for (const int n : segmentsParParagraphe) {
            rtf::Paragraphe p;
            p.alignement = rtf::Alignement::Centre;
            for (int i = 0; i < n; ++i) {
                rtf::FormatCar f;
                // Neighbouring runs alternate between plain and bold, so they can't be joined
                // merely for having the same format.
                f.gras = i % 2 == 1;
                p.segments.push_back({QStringLiteral("ab"), f});
            }
            d.paragraphes.push_back(p);
        }
        return d;
    };
    struct Cas {
        const char *nom;
        std::vector<int> entree;
        std::vector<qsizetype> attendu; // runs per paragraph once bounded
    };
    // The last row tests a bound on the whole document: 30 paragraphs of 1000 runs each. The first
    // 20 keep theirs, 20,000 in all, and the remaining ten come down to one run each.
    const std::vector<Cas> cas = {
        {"petit", {3, 0, 1}, {3, 0, 1}},
        {"paragraphe à la limite",
         {rtf::segmentsParParagrapheMax},
         {rtf::segmentsParParagrapheMax}},
        {"paragraphe trop riche",
         {rtf::segmentsParParagrapheMax + 1, 5000, 2},
         {rtf::segmentsParParagrapheMax, rtf::segmentsParParagrapheMax, 2}},
        {"document trop riche", std::vector<int>(30, 1000),
         [] {
             std::vector<qsizetype> v(20, 1000);
             v.resize(30, 1);
             return v;
         }()},
    };
    for (const Cas &c : cas) {
        const rtf::DocumentRtf d = document(c.entree);
        const rtf::DocumentRtf montre = rtf::alleger(d);
        // Runs past the bounds are merged, not dropped, so the text must be identical.
        EXPECT_EQ(montre.texte(), d.texte()) << c.nom;
        ASSERT_EQ(montre.paragraphes.size(), d.paragraphes.size()) << c.nom;
        for (qsizetype i = 0; i < montre.paragraphes.size(); ++i) {
            EXPECT_EQ(montre.paragraphes[i].segments.size(), c.attendu[static_cast<std::size_t>(i)])
                << c.nom << " " << i;
            EXPECT_EQ(montre.paragraphes[i].alignement, rtf::Alignement::Centre);
        }
    }
    const rtf::DocumentRtf petit = document({3, 2});
    EXPECT_EQ(rtf::alleger(petit).paragraphes, petit.paragraphes);
}

TEST(Rtf, MotLePlusLong) {
    struct Cas {
        QByteArray rtf;
        qsizetype attendu;
    };
    // The blank after \b only ends the control word, so "ab", "cd" and "ef" make one word of 6. In
    // the third row "abc" and "defg" are separate words, and the longest has 4.
    const std::vector<Cas> cas = {
        {"{\\rtf1 un deux trois}", 5},
        {"{\\rtf1 ab{\\b cd}ef gh}", 6},      // a word across runs
        {"{\\rtf1 abc\\par defg\\tab h}", 4}, // paragraph breaks and tabs end words
        {"{\\rtf1 }", 0},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(rtf::motLePlusLong(rtf::lire(c.rtf)), c.attendu) << c.rtf.constData();
}

// A control character written as \'hh or \uN is not text: it is left out when read, so the
// text shown is the text saved and read again (found by fuzz_rtf).
TEST(Rtf, CaracteresDeControleLaissesDeCote) {
    const rtf::DocumentRtf d = rtf::lire("{\\rtf1 a\\'08b\\u7?c\\tab d\\'0de}");
    EXPECT_EQ(d.texte(), QStringLiteral("abc\tde"));
    EXPECT_EQ(rtf::lire(rtf::ecrire(d)).texte(), d.texte());
}

// The reader takes runs of plain bytes whole and control words without copying them: the
// edges of those runs read as byte by byte (the same text, in the same segments).
TEST(Rtf, BordsDesSuitesDeTexte) {
    struct Cas {
        const char *nom;
        QByteArray rtf;
        QStringList segments; // paragraphs joined by '|'
    };
    const std::vector<Cas> cas = {
        {"fins de ligne dans le texte", "{\\rtf1 ab\r\ncd\ref\n}", {"abcdef"}},
        {"gras après une fin de ligne", "{\\rtf1 a\\b\r\nb\\b0\nc}", {"a", "b", "c"}},
        {"repli de \\u sur du texte", "{\\rtf1 \\u233?abc}", {"éabc"}},
        {"repli de deux octets", "{\\rtf1\\uc2\\u233 xyz}", {"éz"}},
        {"repli au-delà d'un groupe", "{\\rtf1\\u233{x}y}", {"éxy"}},
        {"octets Windows-1252 bruts", "{\\rtf1 caf\xe9 \x80}", {"café €"}},
        {"\\' d'un chiffre (un caractère de contrôle)", "{\\rtf1 a\\'eZ}", {"aZ"}},
        {"\\' en fin de fichier", "{\\rtf1 a\\'", {"a"}},
        {"destination inconnue", "{\\rtf1 a{\\*\\inconnu b}c}", {"ac"}},
        {"même format de part et d'autre d'un groupe", "{\\rtf1 {\\b a}{\\b b}c}", {"ab", "c"}},
        {"mot de contrôle de 40 lettres",
         "{\\rtf1 a\\abcdefghijklmnopqrstuvwxyzabcdefghijklmn b}",
         {"ab"}},
        {"paragraphes",
         "{\\rtf1 un\\par\\par {\\i deux}\\line trois}",
         {"un", "|", "|deux", "|trois"}},
    };
    for (const Cas &c : cas) {
        QStringList lus;
        const DocumentRtf d = lire(c.rtf);
        for (qsizetype p = 0; p < d.paragraphes.size(); ++p) {
            if (p > 0)
                lus << QStringLiteral("|");
            for (const Segment &s : d.paragraphes[p].segments)
                lus << s.texte;
        }
        // Paragraph marks stand alone unless a segment follows them in the same paragraph.
        QStringList attendus;
        // "|deux" is split into "|" and "deux" to match `lus`. The last row thus becomes un, |, |,
        // deux, |, trois: the two marks in a row are the empty paragraph, which has no segment,
        // and \line counts as a paragraph break.
        for (const QString &s : c.segments) {
            if (s.startsWith(QLatin1Char('|')) && s.size() > 1)
                attendus << QStringLiteral("|") << s.mid(1);
            else
                attendus << s;
        }
        EXPECT_EQ(lus, attendus) << c.nom;
    }
    // The table compares texts only; this checks that a \b ended by a line break really changes
    // the format from the next character on.
    const DocumentRtf gras = lire("{\\rtf1 a\\b\r\nb}");
    EXPECT_TRUE(gras.paragraphes[0].segments[1].format.gras);
    EXPECT_FALSE(gras.paragraphes[0].segments[0].format.gras);
}
