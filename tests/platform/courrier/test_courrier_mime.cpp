// The MIME reader of the mail layer: tables of messages as mail programs write them, the
// originator, the decoders, and malformed messages that must neither crash nor hang it.
#include "platform/courrier/courrier.h"
#include "platform/courrier/courrier_mime.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <array>

using namespace album::courrier;

namespace {

// Checks the MIME reader on messages built in memory. The constants below are complete mails;
// lireMessage() takes each one apart into sender, subject, note and attachment, and the
// attachment, where there is one, must equal the bytes of wav(). Two of them are also read with LF
// line ends. Other tests call the mime:: decoders directly, partly against a slow reference
// decoder, and the last ones hold the reader to its limits on depth, part count, header size and
// time. A message that can't be read must come back with lisible false and an error text.
QByteArray wav() {
    // The length is given because the header holds zero bytes, at which a plain C string would
    // end.
    QByteArray o("RIFF\x24\x08\x00\x00WAVEfmt ", 16);
    for (int i = 0; i < 3000; ++i)
        o += static_cast<char>((i * 37 + (i >> 5)) & 0xFF);
    return o;
}

// Cuts the base64 text at 76 characters, the longest line MIME allows. The 3016 bytes of wav()
// give 4024 characters, so 52 full lines and one of 72; each, the last included, gets a line end.
QByteArray base64Lignes(const QByteArray &o, const QByteArray &fin = "\r\n") {
    QByteArray b, t = o.toBase64();
    for (qsizetype i = 0; i < t.size(); i += 76)
        b += t.mid(i, 76) + fin;
    return b;
}

// A message whose line ends are made LF only.
QByteArray lf(QByteArray m) {
    return m.replace("\r\n", "\n");
}

// Holds what a reader must step over or undo: a header folded before its boundary parameter, a
// preamble ahead of the first delimiter, and a soft line break in the note. The boundary starts
// with =, so it has to be quoted.
const QByteArray MixteQp =
    "From: =?UTF-8?Q?No=C3=ABl?= <noel@example.org>\r\n"
    "Subject: =?UTF-8?Q?Commentaire_d=C3=A9j=C3=A0?=\r\n"
    "MIME-Version: 1.0\r\n"
    "Content-Type: multipart/mixed;\r\n boundary=\"=_limite_1\"\r\n"
    "\r\n"
    "Ceci est un message en plusieurs parties.\r\n"
    "--=_limite_1\r\n"
    "Content-Type: text/plain; charset=UTF-8\r\n"
    "Content-Transfer-Encoding: quoted-printable\r\n"
    "\r\n"
    "Envoi de commentaire pour l'Album Photos\r\n"
    "No=C3=ABl =C3=A0 l'=C3=A9t=C3=A9, une tr=C3=A8s longue ligne coup=C3=A9e par =\r\n"
    "le codage\r\n"
    "--=_limite_1\r\n"
    "Content-Type: audio/wav; name=\"img001.wav\"\r\n"
    "Content-Transfer-Encoding: base64\r\n"
    "Content-Disposition: attachment; filename=\"img001.wav\"\r\n"
    "\r\n" +
    base64Lignes(wav()) + "--=_limite_1--\r\n";

// The note lies two levels down, in a multipart/alternative whose HTML version must not be taken
// for it. The attachment's name is in the percent form, %C3%A9 being é in UTF-8, so it reads
// été.wav.
const QByteArray Alternative =
    "From: Anne <anne@example.org>\r\n"
    "Subject: alternative\r\n"
    "Content-Type: multipart/mixed; boundary=\"ext\"\r\n"
    "\r\n"
    "--ext\r\n"
    "Content-Type: multipart/alternative; boundary=\"int\"\r\n"
    "\r\n"
    "--int\r\n"
    "Content-Type: text/plain; charset=\"us-ascii\"\r\n"
    "\r\n"
    "Texte simple\r\n"
    "--int\r\n"
    "Content-Type: text/html; charset=utf-8\r\n"
    "\r\n"
    "<p>Texte riche</p>\r\n"
    "--int--\r\n"
    "\r\n"
    "--ext\r\n"
    "Content-Type: audio/x-wav\r\n"
    "Content-Transfer-Encoding: base64\r\n"
    "Content-Disposition: attachment; filename*=UTF-8''%C3%A9t%C3%A9.wav\r\n"
    "\r\n" +
    base64Lignes(wav()) + "--ext--\r\n";

// The body carries raw Latin-1 bytes, without transfer coding. The subject Tm/rbA== is 4E 6F EB
// 6C, Noël in the same charset.
const QByteArray Latin1 = "From: =?ISO-8859-1?Q?Ren=E9e?= <renee@example.org>\r\n"
                          "Subject: =?ISO-8859-1?B?Tm/rbA==?=\r\n"
                          "Content-Type: text/plain; charset=ISO-8859-1\r\n"
                          "Content-Transfer-Encoding: 8bit\r\n"
                          "\r\n"
                          "No\xebl \xe0 l'\xe9t\xe9\r\n"
                          "famille\r\n";

// The bytes 80, 92, 93 and 94 are a euro sign and curly quotes in Windows-1252, but control codes
// in strict ISO-8859-1.
const QByteArray Windows1252 = "From: bob@example.org\r\n"
                               "Content-Type: text/plain; charset=windows-1252\r\n"
                               "Content-Transfer-Encoding: quoted-printable\r\n"
                               "\r\n"
                               "Prix: 5 =80, l=92=E9t=E9 =93cit=E9=94\r\n";

const QByteArray Latin9 = "From: <eve@example.org>\r\n"
                          "Content-Type: text/plain; charset=iso-8859-15\r\n"
                          "Content-Transfer-Encoding: quoted-printable\r\n"
                          "\r\n"
                          "=A4 =BD=BC\r\n";

} // namespace

TEST(CourrierMime, TableDeMessages) {
    struct Cas {
        const char *nom;
        QByteArray brut;
        QString origine, sujet, note;
        bool piece;
        QString typepiece, nompiece;
    };
    // No line end after the last word: the CR LF before a delimiter line belongs to the delimiter.
    // The soft break is gone, which joins "par" and "le codage".
    const QString NoteQp = QStringLiteral(
        "Envoi de commentaire pour l'Album Photos\r\nNoël à l'été, une très longue ligne coupée "
        "par le codage");
    const QList<Cas> cas{
        {"mixte, note QP UTF-8, WAV base64", MixteQp, QStringLiteral("Noël <noel@example.org>"),
         QStringLiteral("Commentaire déjà"), NoteQp, true, "audio/wav", "img001.wav"},
        {"mixte, fins de ligne LF seules", lf(MixteQp), QStringLiteral("Noël <noel@example.org>"),
         QStringLiteral("Commentaire déjà"), NoteQp, true, "audio/wav", "img001.wav"},
        {"note dans une alternative imbriquée", Alternative,
         QStringLiteral("Anne <anne@example.org>"), QStringLiteral("alternative"),
         QStringLiteral("Texte simple"), true, "audio/x-wav", QStringLiteral("été.wav")},
        {"alternative, LF seules", lf(Alternative), QStringLiteral("Anne <anne@example.org>"),
         QStringLiteral("alternative"), QStringLiteral("Texte simple"), true, "audio/x-wav",
         QStringLiteral("été.wav")},
        {"ISO-8859-1 8 bits",
         Latin1,
         QStringLiteral("Renée <renee@example.org>"),
         QStringLiteral("Noël"),
         QStringLiteral("Noël à l'été\r\nfamille\r\n"),
         false,
         {},
         {}},
        {"Windows-1252 quoted-printable",
         Windows1252,
         QStringLiteral("bob@example.org"),
         {},
         QStringLiteral("Prix: 5 €, l’été “cité”\r\n"),
         false,
         {},
         {}},
        {"ISO-8859-15",
         Latin9,
         QStringLiteral("eve@example.org"),
         {},
         QStringLiteral("€ œŒ\r\n"),
         false,
         {},
         {}},
        {"sans en-tête de type: texte US-ASCII",
         "Subject: nu\r\n\r\nbonjour\r\n",
         {},
         QStringLiteral("nu"),
         QStringLiteral("bonjour\r\n"),
         false,
         {},
         {}},
    };
    for (const Cas &c : cas) {
        const MessageLu m = lireMessage(c.brut);
        ASSERT_TRUE(m.lisible) << c.nom << ": " << m.erreur.toStdString();
        EXPECT_EQ(m.origine, c.origine) << c.nom;
        EXPECT_EQ(m.sujet, c.sujet) << c.nom;
        EXPECT_TRUE(m.avecnote) << c.nom;
        EXPECT_EQ(m.note, c.note) << c.nom;
        EXPECT_EQ(m.avecpiece, c.piece) << c.nom;
        if (c.piece) {
            EXPECT_EQ(m.piece, wav()) << c.nom;
            EXPECT_EQ(m.typepiece, c.typepiece) << c.nom;
            EXPECT_EQ(m.nompiece, c.nompiece) << c.nom;
        }
    }
}

TEST(CourrierMime, LeComposeurDeLEnvoiSeRelit) {
    // Lines end with CR alone in this text. It also holds a line that starts with a point, blanks
    // at a line's end and at the very end, and an empty line, all of which mail transport can
    // damage.
    const QString texte = QStringLiteral("Envoi de commentaire pour l'Album Photos\rFamille\r"
                                         "classe01\rimg001.rtf\rÉté 1998 \r.ligne à point\r\r"
                                         "fin avec blanc ");
    const Message m{QStringLiteral("Anne Été"),
                    QStringLiteral("anne@example.org"),
                    QStringLiteral("Commentaire d'été"),
                    texte,
                    {}};
    const QByteArray rtf = "{\\rtf1\\ansi Bonjour \\'e9t\\'e9}\r\n";
    const QByteArray brut =
        composer(m, QStringLiteral("vue@example.org"), QDateTime(QDate(2024, 5, 1), QTime(10, 0)),
                 QStringLiteral("id@example.org"), {{QStringLiteral("img001.rtf"), rtf}});
    for (const QByteArray &variante : {brut, lf(brut)}) {
        const MessageLu lu = lireMessage(variante);
        ASSERT_TRUE(lu.lisible);
        EXPECT_EQ(lu.note, QString(texte).replace(u'\r', QStringLiteral("\r\n")));
        // The LF variant rewrites the line ends of the whole message, yet the attachment must come
        // back with its own final CR LF: its bytes have to travel encoded.
        EXPECT_EQ(lu.piece, rtf);
        EXPECT_EQ(lu.nompiece, QStringLiteral("img001.rtf"));
        EXPECT_EQ(lu.sujet, QStringLiteral("Commentaire d'été"));
        // The sender read back is the address given to composer(), not the one held in m.
        EXPECT_EQ(lu.origine, QStringLiteral("vue@example.org"));
    }
}

TEST(CourrierMime, Origine) {
    // Pairs of a raw From value and the name and address to show. Encoded words that follow each
    // other join without the blank between them, so the space in "Élise Martin" comes from inside
    // the second word. Control characters go, whether raw or decoded from =0D=0A, and a tab
    // becomes a space, which keeps the name on one line. The right-to-left override U+202E goes
    // too. Of a list or a group, only the first address counts.
    const struct {
        QByteArray from;
        QString attendu;
    } cas[] = {
        {"=?UTF-8?Q?No=C3=ABl?= <noel@example.org>", QStringLiteral("Noël <noel@example.org>")},
        {"\"Dupont, Jean\" <jean@example.fr>", QStringLiteral("Dupont, Jean <jean@example.fr>")},
        {"jean@example.fr", QStringLiteral("jean@example.fr")},
        {"<jean@example.fr>", QStringLiteral("jean@example.fr")},
        {"jean@example.fr (Jean Dupont)", QStringLiteral("Jean Dupont <jean@example.fr>")},
        {"Jean <jean@example.fr>, Paul <paul@example.fr>",
         QStringLiteral("Jean <jean@example.fr>")},
        {"=?UTF-8?B?w4lsaXNl?= =?UTF-8?B?IE1hcnRpbg==?= <e@example.fr>",
         QStringLiteral("Élise Martin <e@example.fr>")},
        {"=?UTF-8?Q?Evil=0D=0ABcc=3A_x?= <a@example.fr>",
         QStringLiteral("EvilBcc: x <a@example.fr>")},
        {"\"Tab\tet\x01 contr\x7fole\" <t@example.fr>",
         QStringLiteral("Tab et controle <t@example.fr>")},
        {"=?UTF-8?Q?=E2=80=AEgpj.exe?= <x@example.fr>", QStringLiteral("gpj.exe <x@example.fr>")},
        {"Amis: a@example.fr, b@example.fr;", QStringLiteral("a@example.fr")},
        {"Ren\xc3\xa9 <rene@example.fr>", QStringLiteral("René <rene@example.fr>")},
        {"Ren\xe9 <rene@example.fr>", QStringLiteral("René <rene@example.fr>")},
        {"", QString()},
    };
    for (const auto &c : cas)
        EXPECT_EQ(mime::origine(c.from), c.attendu) << c.from.toStdString();
}

// An attachment's base64 as senders cut it: lines of any length, CR LF or LF, a space or a tab
// here and there. The bytes decoded are the bytes sent, whatever the cut, and the delimiter
// after a large part is found (and one that only looks like it is not).
TEST(CourrierMime, GrandePieceDecoupeeDeToutesLesFacons) {
    // 300001 is 3 x 100000 + 1, so the base64 text of 400004 characters ends with two padding
    // signs.
    QByteArray octets(300001, Qt::Uninitialized);
    for (qsizetype i = 0; i < octets.size(); ++i)
        octets[i] = static_cast<char>((i * 2654435761u) >> 11);
    const QByteArray b64 = octets.toBase64();
    // 4 and 76 end each line on a whole group of four; the other lengths cut groups across lines,
    // and 1 puts each character on its own line.
    for (const int longueur : {1, 3, 4, 5, 63, 76, 77}) {
        QByteArray texte;
        for (qsizetype i = 0, k = 0; i < b64.size(); i += longueur, ++k)
            texte += b64.mid(i, longueur) + (k % 7 == 3 ? " \t\n" : "\r\n");
        EXPECT_EQ(mime::decoderBase64(texte), octets) << longueur;
        const MessageLu m =
            lireMessage("Content-Type: multipart/mixed; boundary=\"a-b\"\r\n\r\n--a-b\r\n\r\n"
                        "note\r\n--a-bc\r\n-- a-b\r\n--a-b\r\nContent-Type: audio/wav\r\n"
                        "Content-Transfer-Encoding: base64\r\n\r\n" +
                        texte + "--a-b--\r\n");
        ASSERT_TRUE(m.lisible) << longueur;
        // "--a-bc" goes on past the boundary and "-- a-b" has a blank inside, so both are text of
        // the note.
        EXPECT_EQ(m.note, QStringLiteral("note\r\n--a-bc\r\n-- a-b")) << longueur;
        EXPECT_EQ(m.piece, octets) << longueur;
    }
}

// Runs of the alphabet are decoded many characters at a time: whatever byte stands at whatever
// place of such a run (a line end, '=', a blank, a foreign or damaged sign), the bytes are those
// of the plain reading one character at a time, and the check of an attachment says what
// base64Valide says.
TEST(CourrierMime, Base64ChaqueOctetAChaquePlace) {
    static const std::array<int, 256> valeur = [] {
        std::array<int, 256> v;
        v.fill(-1);
        const char *alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i)
            v[static_cast<unsigned char>(alphabet[i])] = i;
        return v;
    }();
    // Slow reference decoder: it gathers six bits a sign and gives out a byte as soon as eight are
    // there. For "SG", 18 and 6 make the 12 bits 0x486; shifting by 4 gives 0x48, H, and four bits
    // stay.
    const auto unParUn = [](const QByteArray &t) {
        QByteArray o;
        quint32 accu = 0;
        int bits = 0;
        for (const char c : t) {
            if (c == '=')
                break;
            const int v = valeur[static_cast<unsigned char>(c)];
            if (v < 0)
                continue;
            // Old bits run off the top of accu without harm: at most 12 of its low bits are still
            // wanted.
            accu = accu << 6 | quint32(v);
            bits += 6;
            if (bits >= 8) {
                bits -= 8;
                o += static_cast<char>((accu >> bits) & 0xFF);
            }
        }
        return o;
    };
    // 150 bytes make exactly 50 groups, so the text has no padding and a = can only come from the
    // byte put in.
    QByteArray octets(150, Qt::Uninitialized);
    for (qsizetype i = 0; i < octets.size(); ++i)
        octets[i] = static_cast<char>((i * 2654435761u) >> 13);
    const QByteArray b64 = octets.toBase64(); // 200 characters
    // In one run, and in lines of 12 and of 13 characters.
    QByteArray lignes12, lignes13;
    for (qsizetype i = 0; i < b64.size(); i += 12)
        lignes12 += b64.mid(i, 12) + "\r\n";
    for (qsizetype i = 0; i < b64.size(); i += 13)
        lignes13 += b64.mid(i, 13) + "\n";
    // Three texts, 72 places and 256 byte values make 55296 altered texts. In the models cut into
    // lines, the place can also fall on a line end, which is then damaged.
    for (const QByteArray &modele : {b64, lignes12, lignes13})
        for (qsizetype place = 0; place < 72; ++place)
            for (int octet = 0; octet < 256; ++octet) {
                QByteArray texte = modele;
                texte[place] = static_cast<char>(octet);
                ASSERT_EQ(mime::decoderBase64(texte), unParUn(texte)) << place << ' ' << octet;
                QByteArray lus;
                const bool valide = mime::decoderBase64Valide(texte, lus);
                ASSERT_EQ(valide, mime::base64Valide(texte)) << place << ' ' << octet;
                ASSERT_EQ(lus, valide ? unParUn(texte) : QByteArray()) << place << ' ' << octet;
            }
}

TEST(CourrierMime, Decodeurs) {
    EXPECT_EQ(mime::decoderBase64("SGVs\r\nbG8=\r\n"), QByteArray("Hello"));
    EXPECT_EQ(mime::decoderBase64("SGVsbG8"), QByteArray("Hello")); // no padding
    EXPECT_EQ(mime::decoderBase64("S*G$V!s"), QByteArray("Hel"));   // foreign characters skipped
    // =3D gives =, and = before CR LF or LF joins the lines; =ZZ is not hexadecimal and =4 is cut
    // short, so both stay as written.
    EXPECT_EQ(mime::decoderQuotedPrintable("a=3Db=\r\nc =\nd=ZZ=4"), QByteArray("a=bc d=ZZ=4"));
    // Blanks at the end of a line are dropped, as transport may have added them, while the kind of
    // line end is kept.
    EXPECT_EQ(mime::decoderQuotedPrintable("fin  \r\nsuite\t\n"), QByteArray("fin\r\nsuite\n"));
    const struct {
        QByteArray texte, octets;
    } imprimables[] = {
        {"", ""},
        {"a b\tc  d", "a b\tc  d"}, // blanks inside a line kept
        {"fin \t", "fin \t"},       // and at the very end
        {"x = \r\ny", "x y"},       // soft break after blanks
        {"=", "="},                 // escapes cut short stay as they are
        {"=4", "=4"},
        {"=\r", "=\r"},
        {"=c3=A9t=e9", "\xc3\xa9t\xe9"}, // both cases of hex digits
        {"a =\r\n =\n\tb", "a  \tb"},
    };
    for (const auto &q : imprimables)
        EXPECT_EQ(mime::decoderQuotedPrintable(q.texte), q.octets) << q.texte.toStdString();
    EXPECT_EQ(mime::decoderTexte("\xc3\xa9", "UTF-8"), QStringLiteral("é"));
    EXPECT_EQ(mime::decoderTexte("\xe9", "utf-8"), QStringLiteral("é")); // not UTF-8: 1252
    // Byte 80 has no printable sign in ISO-8859-1, so it is read as in Windows-1252, where it is
    // the euro.
    EXPECT_EQ(mime::decoderTexte("\x80", "iso-8859-1"), QStringLiteral("€"));
    EXPECT_EQ(mime::decoderTexte("\xa4", "ISO-8859-15"), QStringLiteral("€"));
    EXPECT_EQ(mime::decoderTexte("\xa4", "latin1"), QStringLiteral("¤"));
    // The third argument tells that the text was cut: the lone first byte C3 is left off instead
    // of being read as a character of its own.
    EXPECT_EQ(mime::decoderTexte("ab\xc3", "utf-8", true), QStringLiteral("ab"));
    // An unknown charset is read as UTF-8 when the bytes allow it, as in the last row of the table
    // below, and otherwise as single bytes, as here for E9.
    EXPECT_EQ(mime::decoderTexte("a\xe9", "x-inconnu"), QStringLiteral("aé"));
    // Every other charset the converter knows, as declared; an unknown one stays readable.
    const struct {
        const char *charset;
        // The iso-8859-2 bytes are written as two literals because \xf3d would be read as one
        // hexadecimal escape.
        QByteArray octets;
        const char *texte; // UTF-8
    } autres[] = {
        {"windows-1251", "\xcf\xf0\xe8\xe2\xe5\xf2", "Привет"},
        {"KOI8-R", "\xf0\xd2\xc9\xd7\xc5\xd4", "Привет"},
        {"iso-8859-2",
         "\xb3\xf3"
         "d\xbc",
         "łódź"},
        {"iso-8859-7", "\xe1\xe2\xe3", "αβγ"},
        {"Shift_JIS", "\x93\xfa\x96\x7b", "日本"},
        {"iso-2022-jp", "\x1b$BF|K\\\x1b(B", "日本"},
        {"gb2312", "\xd6\xd0\xce\xc4", "中文"},
        {"euc-kr", "\xc7\xd1\xb1\xdb", "한글"},
        {"x-inconnu", "\xd0\x9f\xd1\x80", "Пр"},
    };
    for (const auto &a : autres)
        EXPECT_EQ(mime::decoderTexte(a.octets, a.charset), QString::fromUtf8(a.texte)) << a.charset;
    // A fetch cut inside a two-byte character leaves it off.
    EXPECT_EQ(mime::decoderTexte("\x93\xfa\x96", "shift_jis", true), QStringLiteral("日"));
    // The underscore stands for a space, and the blank between two encoded words is dropped; the
    // one before plain text stays.
    EXPECT_EQ(mime::decoderEntete("=?utf-8?q?a_b?= =?utf-8?q?c?= d"), QStringLiteral("a bc d"));
    EXPECT_EQ(mime::decoderEntete("=?utf-8?x?a?= et =?bad"),
              QStringLiteral("=?utf-8?x?a?= et =?bad"));
    EXPECT_EQ(mime::finsDeLigneCrLf(QStringLiteral("a\nb\rc\r\nd")),
              QStringLiteral("a\r\nb\r\nc\r\nd"));
    // CR, CR LF, LF, LF: four line ends, the pair counting as one, so a CR directly before a CR LF
    // adds an empty line.
    EXPECT_EQ(mime::finsDeLigneCrLf(QStringLiteral("\r\r\n\n\nété\r")),
              QStringLiteral("\r\n\r\n\r\n\r\nété\r\n"));
    EXPECT_EQ(mime::finsDeLigneCrLf(QString()), QString());
    EXPECT_EQ(mime::finsDeLigneCrLf(QStringLiteral("sans fin")), QStringLiteral("sans fin"));
    QList<mime::Parametre> p;
    // The name comes in two numbered pieces: only the first, with a star after its number, is
    // percent-coded and carries the charset. They join to ét.wav; the remark in parentheses is
    // dropped, and the type is put in lower case.
    EXPECT_EQ(mime::typeEtParametres("Text/Plain; charset=\"UTF-8\"; name*0*=UTF-8''%C3%A9; "
                                     "name*1=t.wav (commentaire)",
                                     p),
              QByteArray("text/plain"));
    EXPECT_EQ(mime::parametre(p, "charset"), QByteArray("UTF-8"));
    EXPECT_EQ(QString::fromUtf8(mime::parametre(p, "name")), QStringLiteral("ét.wav"));
}

TEST(CourrierMime, Base64Valide) {
    // Blanks and missing padding are accepted; other foreign bytes are not, nor is the - of the
    // URL alphabet. Padding may only complete a group of two or three signs, so "SGVs=" fails. In
    // "SGVsb" the fifth sign stands alone with six bits, too few for a byte.
    const struct {
        const char *nom;
        QByteArray texte;
        bool valide;
    } cas[] = {
        {"complet", "SGVsbG8=", true},
        {"en lignes", "SGVs\r\nbG8=\r\n", true},
        {"sans remplissage", "SGVsbG8", true},
        {"huit signes jusqu'au bout", "SGVsbG8h", true},
        {"un egal", "SGk=", true},
        {"un quantum de deux", "SA==", true},
        {"vide", "", true},
        {"caractere etranger", "SG*VsbG8=", false},
        {"tiret", "SGVs-bG8=", false},
        {"donnees apres le remplissage", "SGVsbG8=SGk", false},
        {"quantum d'un seul", "SGVsb", false},
        {"trois egaux", "SGVsbG===", false},
        {"remplissage en trop", "SGVsbA===", false},
        {"remplissage coupe par une ligne", "SGVsbA=\r\n=\r\n", true},
        {"blancs apres le remplissage", "SGk= \t\r\n", true},
        {"remplissage sans quantum", "SGVs=", false},
        {"etranger apres le remplissage", "SGk=*", false},
    };
    for (const auto &c : cas) {
        EXPECT_EQ(mime::base64Valide(c.texte), c.valide) << c.nom;
        // The one-pass reading of an attachment says the same and decodes the same bytes.
        QByteArray octets = "reste";
        // octets starts with leftover bytes to show that the call replaces them: on success with
        // the decoded bytes alone, on refusal with nothing.
        EXPECT_EQ(mime::decoderBase64Valide(c.texte, octets), c.valide) << c.nom;
        EXPECT_EQ(octets, c.valide ? mime::decoderBase64(c.texte) : QByteArray()) << c.nom;
    }
}

TEST(CourrierMime, PieceJointeMalCodeeIllisible) {
    const QByteArray debut = "From: a@b.fr\r\nContent-Type: multipart/mixed; boundary=X\r\n\r\n"
                             "--X\r\nContent-Type: text/plain\r\n\r\nnote\r\n"
                             "--X\r\nContent-Type: application/rtf; name=p1.rtf\r\n"
                             "Content-Transfer-Encoding: base64\r\n\r\n";
    const MessageLu bon = lireMessage(debut + "e1xydGYxIGF9\r\n--X--\r\n");
    ASSERT_TRUE(bon.lisible);
    EXPECT_EQ(bon.piece, "{\\rtf1 a}");
    // decoderBase64() would skip the *, but in an attachment it makes the whole message
    // unreadable, so that no damaged bytes are handed on.
    const MessageLu abime = lireMessage(debut + "e1xyd*GYxIGF9\r\n--X--\r\n");
    EXPECT_FALSE(abime.lisible);
    EXPECT_FALSE(abime.avecpiece);
    EXPECT_FALSE(abime.erreur.isEmpty());
    // A message that ends with its attachment's last sign, no line end after it, is whole.
    const MessageLu sansFin = lireMessage("Content-Type: application/rtf; name=p1.rtf\r\n"
                                          "Content-Transfer-Encoding: base64\r\n\r\n"
                                          "e1xydGYxIGF9IH0g");
    ASSERT_TRUE(sansFin.lisible) << qPrintable(sansFin.erreur);
    EXPECT_EQ(sansFin.piece, "{\\rtf1 a} } ");
}

TEST(CourrierMime, CasParticuliers) {
    // An attached text file is the attachment, not the note; a message without text has no note.
    const QByteArray texteJoint = "Content-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\n"
                                  "Content-Type: text/plain; name=lisez.txt\r\n\r\nfichier\r\n"
                                  "--b\r\nContent-Type: text/plain\r\n\r\nla note\r\n--b--\r\n";
    MessageLu m = lireMessage(texteJoint);
    // The first text part has a name, which makes it the attachment, so the note is the second
    // one.
    EXPECT_EQ(m.note, QStringLiteral("la note"));
    EXPECT_EQ(m.piece, QByteArray("fichier"));
    m = lireMessage(
        "Content-Type: audio/wav\r\nContent-Transfer-Encoding: base64\r\n\r\nUklGRg==\r\n");
    EXPECT_TRUE(m.lisible);
    EXPECT_FALSE(m.avecnote);
    EXPECT_EQ(m.piece, QByteArray("RIFF"));
    // A body cut before its closing delimiter keeps what arrived.
    m = lireMessage("Content-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\n\r\nnote\r\n--b\r\n"
                    "Content-Type: application/octet-stream\r\n\r\ndonn");
    EXPECT_EQ(m.note, QStringLiteral("note"));
    EXPECT_EQ(m.piece, QByteArray("donn"));
    // A delimiter that is only the start of a longer line; an empty part.
    m = lireMessage("Content-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\n\r\n--bx\r\n"
                    "--b  \r\n--b\r\n--b--\r\n");
    EXPECT_TRUE(m.lisible);
    // Blanks after a delimiter are allowed, so "--b  " closes the first part, whose text is
    // "--bx"; the parts after it are empty and leave the note as it is.
    EXPECT_EQ(m.note, QStringLiteral("--bx"));
}

TEST(CourrierMime, MalFormesIllisibles) {
    // The loop wraps this text in ProfondeurMimeMax + 1 multiparts, each with a boundary of its
    // own so that no level's delimiter is taken for another's.
    QByteArray profond = "Content-Type: text/plain\r\n\r\nfond\r\n";
    for (int i = 0; i < ProfondeurMimeMax + 1; ++i) {
        const QByteArray b = "n" + QByteArray::number(i);
        profond = "Content-Type: multipart/mixed; boundary=" + b + "\r\n\r\n--" + b + "\r\n" +
                  profond + "\r\n--" + b + "--\r\n";
    }
    QByteArray nombreux = "Content-Type: multipart/mixed; boundary=b\r\n\r\n";
    for (int i = 0; i <= PartiesMimeMax; ++i)
        nombreux += "--b\r\n\r\nx\r\n";
    const struct {
        const char *nom;
        QByteArray brut;
    } cas[] = {
        {"vide", ""},
        {"blancs seuls", " \r\n\r\n"},
        {"trop profond", profond},
        {"trop de parties", nombreux},
        {"multipart sans délimiteur", "Content-Type: multipart/mixed\r\n\r\n--x\r\n"},
        {"en-tête démesuré", "X: " + QByteArray(EnteteMimeMax + 10, 'a') + "\r\n\r\nx"},
    };
    for (const auto &c : cas) {
        const MessageLu m = lireMessage(c.brut);
        EXPECT_FALSE(m.lisible) << c.nom;
        EXPECT_FALSE(m.erreur.isEmpty()) << c.nom;
    }
}

// A few seconds of mutated messages (seeded): truncated, shuffled, bytes flipped, nested
// deeper. The reader must return for each, quickly.
TEST(CourrierMime, FuzzingNiPlantageNiBoucle) {
    QRandomGenerator alea(20240501);
    const QList<QByteArray> graines{MixteQp, lf(MixteQp), Alternative, Latin1, Windows1252};
    QElapsedTimer montre;
    montre.start();
    int essais = 0;
    while (montre.elapsed() < 2000) {
        QByteArray m = graines[alea.bounded(int(graines.size()))];
        switch (alea.bounded(5)) {
        case 0: // truncated
            // The + 1 lets the draw reach the full length, as bounded() leaves its limit out; 0
            // gives an empty message.
            m.truncate(alea.bounded(int(m.size()) + 1));
            break;
        case 1: { // lines shuffled
            QByteArrayList l = m.split('\n');
            // Swaps each line, from the last down, with a random one at or before it, which gives
            // every order a chance. The CR stays with its line, since the split is on LF.
            for (qsizetype i = l.size() - 1; i > 0; --i)
                l.swapItemsAt(i, alea.bounded(int(i + 1)));
            m = l.join('\n');
            break;
        }
        case 2: // bytes changed
            for (int k = 0; k < 20 && !m.isEmpty(); ++k)
                m[alea.bounded(int(m.size()))] = static_cast<char>(alea.bounded(256));
            break;
        case 3: { // nested again and again, sometimes past the bound
            // Draws 0 to ProfondeurMimeMax + 3 levels. Only opening delimiters are put in front,
            // so these multiparts are never closed.
            const int n = alea.bounded(ProfondeurMimeMax + 4);
            for (int i = 0; i < n; ++i)
                m = "Content-Type: multipart/mixed; boundary=z" + QByteArray::number(i) +
                    "\r\n\r\n--z" + QByteArray::number(i) + "\r\n" + m;
            break;
        }
        default: { // a delimiter line repeated
            // The boundary of MixteQp; in the other seeds this line is ordinary text.
            const QByteArray d = "--=_limite_1\r\n";
            for (int i = 0; i < alea.bounded(2000); ++i)
                m.insert(alea.bounded(int(m.size()) + 1), d);
            break;
        }
        }
        QElapsedTimer un;
        un.start();
        const MessageLu lu = lireMessage(m);
        ASSERT_LT(un.elapsed(), 1000) << "essai " << essais;
        ASSERT_TRUE(lu.lisible || !lu.erreur.isEmpty());
        ++essais;
    }
    EXPECT_GT(essais, 100);
}

// Long headers of outside input: each byte costs a bounded look, never a walk to the end.
TEST(CourrierMime, EntetesLongsLusSansDetour) {
    QElapsedTimer montre;
    montre.start();
    // Turning each = into =? fills half of EnteteMimeMax with openings of encoded words that never
    // end; the quotes and colons fill an eighth each. Together that is about three quarters of the
    // limit, so the message has to be readable.
    const QByteArray piege = "Subject: " + QByteArray(EnteteMimeMax / 4, '=').replace("=", "=?") +
                             "\r\nFrom: " + QByteArray(EnteteMimeMax / 8, '"') + "a@b" +
                             QByteArray(EnteteMimeMax / 8, ':') + "\r\n\r\nx";
    const MessageLu m = lireMessage(piege);
    EXPECT_TRUE(m.lisible);
    EXPECT_LT(montre.elapsed(), 2000);
}
