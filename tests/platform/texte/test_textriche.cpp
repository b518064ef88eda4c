// The rich-text box: files, positions with CR LF counted, selection formatting,
// Find, the character under the mouse, locking and events. Offscreen.
#include "platform/base/erreurs.h"
#include "platform/texte/bornes.h"
#include "platform/texte/rtfdocument.h"
#include "platform/texte/textriche.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

using namespace album;

namespace {

const QString fixtures = QStringLiteral(ALBUM_SOURCE_DIR "/tests/fixtures/rtf/");
const QString texteFixture = QStringLiteral("Café crème brûlée\r\n5. L\u2019été\r\nsouligné\tfin");

TypeErreur typeDe(const std::function<void()> &f) {
    try {
        f();
    } catch (const Erreur &e) {
        return e.type();
    }
    return TypeErreur::Autre;
}

} // namespace

TEST(RtfTexteRiche, LoadsOurFileAndWordPadWithTextAndAttributes) {
    for (const char *nom : {"album.rtf", "wordpad.rtf"}) {
        SCOPED_TRACE(nom);
        TexteRiche t;
        t.LoadFile(fixtures + QLatin1String(nom));
        EXPECT_EQ(t.Text(), texteFixture);
        EXPECT_EQ(t.SelStart(), 0);
        EXPECT_EQ(t.Find("5."), 19); // 17 characters and CR LF before it
        EXPECT_EQ(t.SelText(), "5.");
        EXPECT_EQ(t.SelColor(), QColor(255, 0, 0));
        EXPECT_EQ(t.SelItalic(), true);
        EXPECT_EQ(t.SelBold(), false);
        EXPECT_EQ(t.Find("CRÈME", 0), 5); // after a Find, a bare Find searches the selection
        EXPECT_EQ(t.SelBold(), true);
        EXPECT_EQ(t.SelFontName(), "Arial");
        EXPECT_EQ(t.SelFontSize(), 10);
        t.Find("fin", 0);
        EXPECT_EQ(t.SelFontName(), "Times New Roman");
        EXPECT_EQ(t.SelColor(), QColor(0, 0, 255));
        EXPECT_EQ(t.SelUnderline(), false);
    }
}

TEST(RtfTexteRiche, MixedSelectionReadsAsNull) {
    TexteRiche t;
    t.LoadFile(fixtures + "album.rtf");
    t.setSelStart(0);
    t.setSelLength(static_cast<int>(t.Text().size()));
    EXPECT_EQ(t.SelText(), t.Text());
    EXPECT_FALSE(t.SelBold());
    EXPECT_FALSE(t.SelFontName());
    EXPECT_FALSE(t.SelColor());
    EXPECT_FALSE(t.SelFontSize());
    // The comment windows set the whole text to Arial 10; colours and styles stay.
    t.setSelFontName("Arial");
    t.setSelFontSize(10);
    EXPECT_EQ(t.SelFontName(), "Arial");
    EXPECT_EQ(t.SelFontSize(), 10);
    t.setSelLength(0);
    t.Find("crème");
    EXPECT_EQ(t.SelBold(), true);
    t.Find("fin", 0);
    EXPECT_EQ(t.SelColor(), QColor(0, 0, 255));
}

TEST(RtfTexteRiche, PositionsCountCrLfAsTheOriginal) {
    TexteRiche t;
    t.setText("ab\r\ncd\r\n\r\nef");
    EXPECT_EQ(t.Text(), "ab\r\ncd\r\n\r\nef");
    struct Cas {
        int debut, longueur;
        QString selection;
    };
    const Cas cas[] = {{0, 2, "ab"},     {2, 2, "\r\n"}, {4, 2, "cd"},  {1, 4, "b\r\nc"},
                       {8, 4, "\r\nef"}, {10, 2, "ef"},  {10, 99, "ef"}};
    for (const auto &c : cas) {
        t.setSelStart(c.debut);
        t.setSelLength(c.longueur);
        EXPECT_EQ(t.SelStart(), c.debut);
        EXPECT_EQ(t.SelText(), c.selection) << c.debut;
        EXPECT_EQ(t.Text().mid(t.SelStart(), t.SelLength()), t.SelText());
    }
    t.setSelStart(3); // between CR and LF: the end of the paragraph
    EXPECT_EQ(t.SelStart(), 2);
    t.setSelStart(500);
    EXPECT_EQ(t.SelStart(), 12);
    // Walking left past the start fails instead of sticking at 0 (a loop would never end).
    t.setSelStart(0);
    EXPECT_EQ(typeDe([&] { t.setSelStart(t.SelStart() - 1); }), TypeErreur::ValeurMalFormee);
    EXPECT_EQ(typeDe([&] { t.setSelLength(-1); }), TypeErreur::ValeurMalFormee);
    EXPECT_EQ(t.SelStart(), 0);
}

// The manuals' chapter search: one character selected at a time, its attributes read.
TEST(RtfTexteRiche, HeadingAttributeOfOneCharacter) {
    TexteRiche t;
    t.LoadFile(fixtures + "word.rtf");
    const int titre = t.Find("5.", 0);
    const int renvoi = t.Find("6.3", 0);
    struct Cas {
        int position;
        bool gras;
        QColor couleur;
    };
    const Cas cas[] = {{titre + 1, true, QColor(0, 0, 0)},
                       {renvoi, false, QColor(255, 0, 0)},
                       {renvoi + 2, false, QColor(255, 0, 0)},
                       {renvoi + 3, false, QColor(0, 0, 0)}};
    for (const auto &c : cas) {
        t.setSelStart(c.position);
        t.setSelLength(1);
        EXPECT_EQ(t.SelBold(), c.gras) << c.position;
        EXPECT_EQ(t.SelColor(), c.couleur) << c.position;
    }
}

TEST(RtfTexteRiche, FindFollowsTheOriginalRules) {
    TexteRiche t;
    t.setText("Voir 5.5 puis 5. Chapitre\r\nchapitre 12.5. fin");
    struct Cas {
        const char *nom;
        QString quoi;
        int debut, fin, options, attendu;
    };
    const Cas cas[] = {
        {"first", "5.", 0, -1, 0, 5},
        {"from a position", "5.", 6, -1, 0, 14},
        {"case ignored", "CHAPITRE", 0, -1, 0, 17},
        {"case kept", "chapitre", 0, -1, TexteRiche::rtfMatchCase, 27},
        {"whole word", "5", 0, -1, TexteRiche::rtfWholeWord, 5},
        {"not inside a word", "apit", 0, -1, TexteRiche::rtfWholeWord, -1},
        {"range end excludes", "fin", 0, 40, 0, -1},
        {"missing", "6.3", 0, -1, 0, -1},
        {"empty", "", 0, -1, 0, -1},
    };
    for (const auto &c : cas)
        EXPECT_EQ(t.Find(c.quoi, c.debut, c.fin, c.options), c.attendu) << c.nom;
    // Without a range: the selection when there is one.
    t.setSelStart(20);
    t.setSelLength(25);
    EXPECT_EQ(t.Find("5."), 39);
    EXPECT_EQ(t.SelStart(), 39);
    EXPECT_EQ(t.SelLength(), 2);
    t.setSelStart(0);
    EXPECT_EQ(t.Find("puis", 0, -1, TexteRiche::rtfNoHighlight), 9);
    EXPECT_EQ(t.SelStart(), 0);
}

TEST(RtfTexteRiche, SaveThenLoadKeepsTextAndAttributes) {
    QTemporaryDir dir;
    TexteRiche a;
    a.LoadFile(fixtures + "word.rtf");
    a.Find("pour");
    a.setSelStrikeThru(true);
    a.SaveFile(dir.filePath("x.rtf"));
    TexteRiche b;
    b.LoadFile(dir.filePath("x.rtf"));
    EXPECT_EQ(b.Text(), a.Text());
    EXPECT_EQ(b.TextRTF(), a.TextRTF());
    b.Find("6.3", 0);
    EXPECT_EQ(b.SelColor(), QColor(255, 0, 0));
    b.Find("pour", 0);
    EXPECT_EQ(b.SelStrikeThru(), true);
    b.Find("Création", 0);
    EXPECT_EQ(b.SelBold(), true);
}

TEST(RtfTexteRiche, PlainTextFilesAreWindows1252WithCrLf) {
    QTemporaryDir dir;
    TexteRiche t;
    t.setText("été\r\n€ fin");
    t.SaveFile(dir.filePath("x.txt"), TexteRiche::rtfText);
    QFile f(dir.filePath("x.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\xe9t\xe9\r\n\x80 fin"));
    TexteRiche u;
    u.LoadFile(dir.filePath("x.txt"), TexteRiche::rtfText);
    EXPECT_EQ(u.Text(), "été\r\n€ fin");
}

TEST(RtfTexteRiche, FailuresHaveTheirKindsAndKeepTheContent) {
    QTemporaryDir dir;
    QFile f(dir.filePath("texte.rtf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("pas du RTF");
    f.close();
    TexteRiche t;
    t.setText("garde");
    EXPECT_EQ(typeDe([&] { t.LoadFile(dir.filePath("absent.rtf")); }),
              TypeErreur::FichierIntrouvable);
    EXPECT_EQ(typeDe([&] { t.LoadFile(dir.filePath("texte.rtf")); }),
              TypeErreur::FormatFichierIncorrect);
    EXPECT_EQ(typeDe([&] { t.SaveFile(dir.filePath("absent/x.rtf")); }),
              TypeErreur::CheminIntrouvable);
    EXPECT_EQ(t.Text(), "garde");
}

TEST(RtfTexteRiche, SelRtfCarriesFormattingBetweenBoxes) {
    TexteRiche source, presse, cible;
    source.LoadFile(fixtures + "album.rtf");
    source.Find("crème brûlée", 0);
    presse.setTextRTF(source.SelRTF());
    EXPECT_EQ(presse.Text(), "crème brûlée");
    cible.setText("[]");
    cible.setSelStart(1);
    cible.setSelRTF(presse.TextRTF());
    EXPECT_EQ(cible.Text(), "[crème brûlée]");
    cible.Find("crème", 0);
    EXPECT_EQ(cible.SelBold(), true);
    cible.Find("brûlée", 0);
    EXPECT_EQ(cible.SelBold(), false);
    cible.setSelText("");
    EXPECT_EQ(cible.Text(), "[crème ]");
}

TEST(RtfTexteRiche, CaretFormatAppliesToTypedText) {
    TexteRiche t;
    t.setText("ab");
    t.setSelStart(2);
    t.setSelBold(true);
    t.setSelColor(QColor(255, 0, 0));
    EXPECT_EQ(t.SelBold(), true);
    t.setSelText("cd");
    t.Find("cd", 0);
    EXPECT_EQ(t.SelBold(), true);
    EXPECT_EQ(t.SelColor(), QColor(255, 0, 0));
    t.Find("ab", 0);
    EXPECT_EQ(t.SelColor(), QColor(0, 0, 0));
}

TEST(RtfTexteRiche, CharacterUnderTheMouseAndClick) {
    TexteRiche t;
    t.resize(300, 200);
    t.setText("abc\r\ndef");
    t.show();
    QTextCursor c(t.document());
    c.setPosition(5); // 'e' in the document, 6 in the box's count (CR LF)
    const QRect r = t.cursorRect(c);
    const QPoint p = r.center() + QPoint(2, 0) + t.viewport()->pos();
    EXPECT_EQ(t.GetCharFromPos(p.x() * 15, p.y() * 15), 6);

    int clics = 0, bas = -1;
    QObject::connect(&t, &TexteRiche::Click, [&] { ++clics; });
    QObject::connect(&t, &TexteRiche::MouseDown, [&](int b, int, int, int) { bas = b; });
    t.setLocked(true);
    const QPointF v = r.center() - QPoint(1, 0);
    QMouseEvent appui(QEvent::MouseButtonPress, v, t.viewport()->mapToGlobal(v), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(t.viewport(), &appui);
    QMouseEvent lache(QEvent::MouseButtonRelease, v, t.viewport()->mapToGlobal(v), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(t.viewport(), &lache);
    EXPECT_EQ(bas, 1);
    EXPECT_EQ(clics, 1);
    EXPECT_EQ(t.SelStart(), 6); // a locked box still moves its caret
}

TEST(RtfTexteRiche, LockedRefusesTypingButNotCode) {
    TexteRiche t;
    int changements = 0, selections = 0;
    QObject::connect(&t, &TexteRiche::Change, [&] { ++changements; });
    QObject::connect(&t, &TexteRiche::SelChange, [&] { ++selections; });
    t.setText("abc");
    EXPECT_GE(changements, 1);
    t.setLocked(true);
    EXPECT_TRUE(t.Locked());
    t.setSelStart(3);
    EXPECT_GE(selections, 1);
    QKeyEvent touche(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QApplication::sendEvent(&t, &touche);
    EXPECT_EQ(t.Text(), "abc");
    t.setSelText("d");
    EXPECT_EQ(t.Text(), "abcd");
    t.setLocked(false);
    t.setSelStart(4);
    QApplication::sendEvent(&t, &touche);
    EXPECT_EQ(t.Text(), "abcdx");
}

// A comment from outside made of one huge word or of a great many runs loads whole (the
// figures of hundreds of thousands are timed by bench_textriche), is wrapped anywhere past a long
// word, and the file is left as it was; a plain text brings the ordinary wrapping back.
TEST(TexteRiche, TexteHostileChargeEntierSansFigerLaFenetre) {
    QTemporaryDir dossier;
    struct Cas {
        const char *nom;
        QByteArray contenu;
        qsizetype longueur;
        QTextOption::WrapMode coupure;
    };
    QByteArray runs = "{\\rtf1\\ansi ";
    for (int i = 0; i < 30000; ++i)
        runs += i % 2 ? "{\\b x}" : "{\\i y}";
    runs += "}";
    const std::vector<Cas> cas = {
        {"mot.rtf", "{\\rtf1\\ansi " + QByteArray(20000, 'a') + "}", 20000,
         QTextOption::WrapAnywhere},
        {"runs.rtf", runs, 30000, QTextOption::WrapAnywhere}, // "xyxy...": one word too
        {"simple.rtf", "{\\rtf1\\ansi un texte ordinaire}", 18,
         QTextOption::WrapAtWordBoundaryOrAnywhere},
    };
    TexteRiche t;
    t.resize(400, 300);
    t.show();
    for (const Cas &c : cas) {
        const QString chemin = dossier.filePath(QString::fromLatin1(c.nom));
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.contenu);
        f.close();
        t.LoadFile(chemin);
        QCoreApplication::processEvents();
        EXPECT_EQ(t.Text().size(), c.longueur) << c.nom;
        EXPECT_EQ(t.wordWrapMode(), c.coupure) << c.nom;
        QFile relu(chemin);
        ASSERT_TRUE(relu.open(QIODevice::ReadOnly));
        EXPECT_EQ(relu.readAll(), c.contenu) << c.nom;
    }
    // The runs past the bounds are merged for the display: the first ones keep their format.
    t.LoadFile(dossier.filePath(QStringLiteral("runs.rtf")));
    t.setSelStart(1);
    t.setSelLength(1);
    EXPECT_EQ(t.SelBold(), std::optional<bool>(true));
    t.setText(QString(3000, QLatin1Char('z')));
    EXPECT_EQ(t.wordWrapMode(), QTextOption::WrapAnywhere);
    t.setText(QStringLiteral("court"));
    EXPECT_EQ(t.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

namespace {

// What the box reads of a text: its characters, its RTF, the format at each position and at
// each paragraph's start (empty ones included), the caret and the wrapping.
struct Lecture {
    QString texte;
    QByteArray rtf;
    QList<rtf::FormatCar> formats;
    int debut = -1, longueur = -1;
    QTextOption::WrapMode coupure = QTextOption::NoWrap;
    bool operator==(const Lecture &) const = default;
};

Lecture lecture(const TexteRiche &t) {
    Lecture l{t.Text(), t.TextRTF(), {}, t.SelStart(), t.SelLength(), t.wordWrapMode()};
    const QTextDocument &d = *t.document();
    for (int p = 0; p < d.characterCount(); ++p) {
        QTextCursor c(const_cast<QTextDocument *>(&d));
        c.setPosition(p);
        l.formats << rtf::formatDe(c.charFormat(), d.defaultFont());
    }
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        l.formats << rtf::formatDe(b.charFormat(), d.defaultFont());
    l.formats << rtf::formatDe(t.currentCharFormat(), d.defaultFont());
    return l;
}

} // namespace

// The comment windows load a text in Arial 10 in one step; it reads, shows and takes typed
// text exactly as after the former road: LoadFile, select all, SelFontName, SelFontSize,
// caret at 0.
TEST(TexteRiche, ChargerEnPoliceCommeLaSelectionDeToutLeTexte) {
    QTemporaryDir dossier;
    QByteArray runs;
    for (int i = 0; i < 1500; ++i) // past the runs a paragraph shows
        runs += i % 2 ? "{\\b x}" : "{\\cf1 y}";
    const std::vector<std::pair<const char *, QByteArray>> cas = {
        {"vide", "{\\rtf1 }"},
        {"paragraphes vides autour", "{\\rtf1\\ansi \\par\\par {\\b gras}\\par\\par}"},
        {"polices, tailles, couleurs",
         "{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0 Courier New;}{\\f1 Times;}}{\\colortbl ;\\red255"
         "\\green0\\blue0;}\\f0\\fs40 Grand {\\cf1\\i rouge}\\par\\qc\\f1\\fs16 centr\\'e9 "
         "{\\ul sous}{\\strike barr\\'e9}\\par\\qr\\b droite\\line suite\\tab fin\\u8364?}"},
        {"sans accolade finale", "{\\rtf1\\ansi {\\b a}b\\par c"},
        {"commence en gras", "{\\rtf1\\ansi\\b tout gras\\par\\b0 plus}"},
        {"mot de 3 000 lettres", "{\\rtf1 " + QByteArray(3000, 'w') + "}"},
        {"1 500 segments",
         "{\\rtf1{\\colortbl ;\\red0\\green128\\blue0;}" + runs + "\\par fin\\par}"},
        {"fichier de WordPad",
         [] {
             QFile f(fixtures + "wordpad.rtf");
             return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
         }()},
    };
    for (const auto &[nom, octets] : cas) {
        const QString chemin = dossier.filePath(QStringLiteral("c.rtf"));
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
        f.close();
        TexteRiche avant, apres;
        for (TexteRiche *t : {&avant, &apres}) {
            t->resize(300, 200);
            t->show();
            t->setText(QStringLiteral("texte précédent"));
            t->setSelStart(3);
            t->setSelLength(4);
            t->setSelBold(true);
        }
        avant.LoadFile(chemin);
        avant.setSelStart(0);
        avant.setSelLength(int(avant.Text().size()));
        avant.setSelFontName(QStringLiteral("Arial"));
        avant.setSelFontSize(10);
        avant.setSelStart(0);
        apres.LoadFileEnPolice(chemin, QStringLiteral("Arial"), 10);
        QCoreApplication::processEvents();
        EXPECT_EQ(lecture(apres), lecture(avant)) << nom;
        // Typing at the caret, then in an empty paragraph when there is one.
        for (TexteRiche *t : {&avant, &apres}) {
            t->setSelText(QStringLiteral("X"));
            t->setSelStart(int(t->Text().indexOf(QStringLiteral("\r\n\r\n"))) + 2);
            t->setSelText(QStringLiteral("Y"));
        }
        EXPECT_EQ(lecture(apres), lecture(avant)) << nom;
    }
}

// A load that fails leaves the box as it was, as LoadFile does.
TEST(TexteRiche, ChargerEnPoliceEchoueSansRienChanger) {
    QTemporaryDir dir;
    QFile f(dir.filePath("texte.rtf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("pas du RTF");
    f.close();
    TexteRiche t;
    t.setText("garde");
    const auto charger = [&](const char *nom) {
        return typeDe([&] { t.LoadFileEnPolice(dir.filePath(nom), QStringLiteral("Arial"), 10); });
    };
    EXPECT_EQ(charger("absent.rtf"), TypeErreur::FichierIntrouvable);
    EXPECT_EQ(charger("texte.rtf"), TypeErreur::FormatFichierIncorrect);
    EXPECT_EQ(t.Text(), "garde");
}

// A text past the bounds the programs state is refused before any of it is laid out (a 34 MB
// word froze the comment window for minutes), the box keeping its content; the shapes just
// within them load, a word of 50,000 characters wrapped anywhere.
TEST(TexteRiche, TexteHorsDesBornesRefuseSansEtreMisEnPage) {
    QTemporaryDir dossier;
    const QByteArray debut = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ";
    QByteArray paragraphesMax; // as many paragraphs as the bound, the last one ending the text
    for (qsizetype i = 1; i < rtf::paragraphesMax; ++i)
        paragraphesMax += "a\\par ";
    const QByteArray paragraphes = paragraphesMax + "a\\par b";
    paragraphesMax += "a";
    QByteArray profond;
    for (int i = 0; i < rtf::profondeurMax - 10; ++i)
        profond += "{\\b ";
    profond += "fond" + QByteArray(rtf::profondeurMax - 10, '}');
    const QByteArray hex = QByteArray(rtf::caracteresParParagrapheMax / 2 + 10, '\x5a').toHex();
    const struct {
        const char *nom;
        QByteArray corps;
        bool refuse;
    } cas[] = {
        {"mot de 34 Mo", QByteArray(34 << 20, 'a'), true},
        {"octets au-dela de la borne", QByteArray(rtf::octetsMax, ' '), true},
        {"mot d'un caractere de trop", QByteArray(rtf::caracteresParParagrapheMax + 1, 'a'), true},
        {"paragraphe d'un caractere de trop",
         QByteArray(rtf::caracteresParParagrapheMax / 2, 'a') + ' ' +
             QByteArray(rtf::caracteresParParagrapheMax / 2, 'b'),
         true},
        {"suite hexadecimale hors d'une image", hex, true},
        {"un paragraphe de trop", paragraphes, true},
        {"mot a la borne", QByteArray(rtf::caracteresParParagrapheMax, 'a'), false},
        {"paragraphes a la borne", paragraphesMax, false},
        {"image de 8 Mo", "{\\pict\\jpegblip " + QByteArray(8 << 20, 'f') + "}vu", false},
        {"groupes profonds", profond, false},
    };
    const auto refuse = [](const std::function<void()> &f) {
        try {
            f();
        } catch (const rtf::TexteTropGrand &) {
            return true;
        }
        return false;
    };
    TexteRiche t;
    t.resize(400, 300);
    t.show();
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        const QString chemin = dossier.filePath(QStringLiteral("c.rtf"));
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(debut + c.corps + "}");
        f.close();
        t.setText(QStringLiteral("garde"));
        const bool charge =
            !refuse([&] { t.LoadFileEnPolice(chemin, QStringLiteral("Arial"), 10); });
        QCoreApplication::processEvents();
        EXPECT_EQ(charge, !c.refuse);
        EXPECT_EQ(t.Text() == "garde", c.refuse);
        if (c.refuse) {
            EXPECT_TRUE(refuse([&] { t.LoadFile(chemin); }));
            EXPECT_TRUE(refuse([&] { lireFichierRtf(chemin); }));
            EXPECT_EQ(typeDe([&] { t.LoadFile(chemin); }), TypeErreur::FormatFichierIncorrect);
        }
    }
    EXPECT_EQ(t.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The plain-text road has the same bounds.
    const QString brut = dossier.filePath(QStringLiteral("c.txt"));
    QFile f(brut);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("court\r\n" + QByteArray(rtf::caracteresParParagrapheMax + 1, 'a'));
    f.close();
    EXPECT_TRUE(refuse([&] { t.LoadFile(brut, TexteRiche::rtfText); }));
    // The bounds, as the messages state them.
    EXPECT_EQ(rtf::bornes(), QStringLiteral("Un texte est limité à 10 Mo, à 50 000 "
                                            "paragraphes et à 50 000 caractères par "
                                            "paragraphe."));
}

// A long comment is shown at once and laid out between paints: right after the load only
// its start has lines, the rest is laid out by the event loop (the text of some megabytes
// that froze the window for seconds). Edits after the load reach Text().
TEST(TexteRiche, LongTexteMisEnPageEntreLesAffichages) {
    QTemporaryDir dossier;
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int i = 0; i < 20000; ++i)
        rtf += "Une ligne de commentaire, {\\b en gras}, caf\\'e9 cr\\'e8me.\\par ";
    rtf += "derni\\'e8re}";
    const QString chemin = dossier.filePath(QStringLiteral("long.rtf"));
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(rtf);
    f.close();
    TexteRiche t;
    t.resize(400, 300);
    t.show();
    QCoreApplication::processEvents();
    for (const bool enPolice : {false, true}) {
        if (enPolice)
            t.LoadFileEnPolice(chemin, QStringLiteral("Arial"), 10);
        else
            t.LoadFile(chemin);
        ASSERT_EQ(t.document()->blockCount(), 20001);
        EXPECT_GT(t.document()->firstBlock().layout()->lineCount(), 0);
        EXPECT_EQ(t.document()->lastBlock().layout()->lineCount(), 0);
        for (int tour = 0; tour < 100000 && t.document()->lastBlock().layout()->lineCount() == 0;
             ++tour)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_GT(t.document()->lastBlock().layout()->lineCount(), 0);
        EXPECT_TRUE(t.Text().endsWith(QStringLiteral("café crème.\r\ndernière")));
    }
    t.setSelStart(0);
    t.setSelText(QStringLiteral("Début. "));
    EXPECT_TRUE(t.Text().startsWith(QStringLiteral("Début. Une ligne")));
}

// A load hands the box a new document: it stays locked or not, tells its change, and what is
// typed or set afterwards reaches the new text.
TEST(TexteRiche, UnChargementGardeLEtatDeLaBoite) {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("c.rtf"));
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\\rtf1\\ansi un {\\b deux}\\par trois}");
    f.close();
    QKeyEvent touche(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    for (const bool verrou : {true, false}) {
        TexteRiche t;
        int changements = 0;
        QObject::connect(&t, &TexteRiche::Change, [&] { ++changements; });
        t.setLocked(verrou);
        t.LoadFileEnPolice(chemin, QStringLiteral("Arial"), 10);
        EXPECT_GE(changements, 1);
        EXPECT_EQ(t.Locked(), verrou);
        t.setSelStart(3);
        QApplication::sendEvent(&t, &touche);
        EXPECT_EQ(t.Text(), verrou ? "un deux\r\ntrois" : "un xdeux\r\ntrois") << verrou;
        t.setSelStart(0);
        t.setSelText(QStringLiteral(">"));
        EXPECT_TRUE(t.Text().startsWith(QStringLiteral(">un "))) << verrou;
        t.setText(QStringLiteral("neuf"));
        EXPECT_EQ(t.Text(), "neuf");
    }
}
