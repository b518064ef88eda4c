// Reading IMAP responses, fed with transcripts captured from Dovecot (tests/fixtures/imap,
// written by src/tools/captureimap), and the command pieces.
#include "platform/courrier/courrier_imap.h"
#include "platform/courrier/courrier_mime.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <cstring>
#include <gtest/gtest.h>

using namespace album::courrier;
using namespace album::courrier::imap;

namespace {

// Checks the reading of IMAP answers from raw bytes up to decoded messages. Recorded sessions go
// through lire(), which fills a Flux and takes out each Reponse as soon as it is complete;
// elementsFetch() and element() then pick the FETCH items, which lireStructure(), lireMessage()
// and debutTexte() turn into sections, notes and attachments. The egales() pair compares two
// readings of the same bytes value by value. Other tests hand single lines to analyser(), or
// oversized and altered input to a Flux. A recording that can't be opened fails the test through
// EXPECT_TRUE and reads as empty bytes.
QByteArray transcription(const char *nom) {
    QFile f(QStringLiteral(ALBUM_SOURCE_DIR "/tests/fixtures/imap/") + QLatin1String(nom));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nom;
    return f.readAll();
}

// Every response of the bytes, handed to the reader `pas` bytes at a time.
QList<Reponse> lire(const QByteArray &octets, qsizetype pas) {
    Flux flux;
    QList<Reponse> r;
    // With empty input the loop never starts, so the zero step that lire(t, t.size()) would then
    // pass cannot make it spin.
    for (qsizetype i = 0; i < octets.size(); i += pas) {
        flux.ajouter(octets.mid(i, pas));
        while (auto rep = flux.suivante())
            r.append(*rep);
    }
    return r;
}

// Compares kind, text and children, calling itself for nested lists. The sizes are compared first,
// so an index valid in a is valid in b too.
bool egales(const Valeur &a, const Valeur &b) {
    if (a.genre != b.genre || a.texte != b.texte || a.liste.size() != b.liste.size())
        return false;
    for (qsizetype i = 0; i < a.liste.size(); ++i)
        if (!egales(a.liste[i], b.liste[i]))
            return false;
    return true;
}

bool egales(const Reponse &a, const Reponse &b) {
    if (a.etiquette != b.etiquette || a.etat != b.etat || a.texte != b.texte ||
        a.valeurs.size() != b.valeurs.size() || a.malformee != b.malformee)
        return false;
    for (qsizetype i = 0; i < a.valeurs.size(); ++i)
        if (!egales(a.valeurs[i], b.valeurs[i]))
            return false;
    return true;
}

const char *const Transcriptions[] = {"connexion.txt",   "liste.txt",       "lecture.txt",
                                      "suppression.txt", "deconnexion.txt", "refus.txt"};

} // namespace

TEST(CourrierImap, LeDecoupageDesOctetsNeChangeRien) {
    for (const char *nom : Transcriptions) {
        const QByteArray t = transcription(nom);
        const QList<Reponse> entier = lire(t, t.size());
        ASSERT_FALSE(entier.isEmpty()) << nom;
        EXPECT_TRUE(entier.last().etiquette.startsWith('B')) << nom; // ends with the completion
        // A step of 1 cuts everywhere, including between CR and LF and inside a literal's
        // announced size; the longer steps let a piece hold the end of one response and the start
        // of the next.
        for (qsizetype pas : {1, 2, 7, 100}) {
            const QList<Reponse> morceaux = lire(t, pas);
            ASSERT_EQ(morceaux.size(), entier.size()) << nom << " par " << pas;
            for (qsizetype i = 0; i < entier.size(); ++i)
                EXPECT_TRUE(egales(morceaux[i], entier[i])) << nom << " par " << pas << " #" << i;
        }
        for (const Reponse &r : entier)
            EXPECT_FALSE(r.malformee) << nom;
    }
}

TEST(CourrierImap, ConnexionEtRefus) {
    const QList<Reponse> c = lire(transcription("connexion.txt"), 4096);
    ASSERT_GE(c.size(), 3);
    ASSERT_TRUE(c[0].valeurs.value(0).est("CAPABILITY"));
    EXPECT_TRUE(std::any_of(c[0].valeurs.begin(), c[0].valeurs.end(),
                            [](const Valeur &v) { return v.est("UIDPLUS"); }));
    EXPECT_EQ(c[1].etiquette, QByteArray("B1"));
    EXPECT_EQ(c[1].etat, QByteArray("OK"));
    const auto uidnext = std::find_if(c.begin(), c.end(), [](const Reponse &r) {
        return codeReponse(r.texte).startsWith("UIDNEXT");
    });
    ASSERT_NE(uidnext, c.end());
    EXPECT_EQ(uidnext->etat, QByteArray("OK"));
    EXPECT_EQ(codeReponse(uidnext->texte), QByteArray("UIDNEXT 5"));
    EXPECT_EQ(codeReponse(c.last().texte), QByteArray("READ-WRITE"));

    const QList<Reponse> r = lire(transcription("refus.txt"), 4096);
    EXPECT_EQ(r.last().etiquette, QByteArray("B2"));
    EXPECT_EQ(r.last().etat, QByteArray("NO"));
    EXPECT_TRUE(r.last().texte.startsWith("Mailbox doesn't exist: Absente"));
    const QList<Reponse> d = lire(transcription("deconnexion.txt"), 4096);
    EXPECT_EQ(d[0].etat, QByteArray("BYE"));
}

TEST(CourrierImap, LaListeDesMessages) {
    const QList<Reponse> r = lire(transcription("liste.txt"), 4096);
    ASSERT_TRUE(r[0].valeurs.value(0).est("SEARCH"));
    EXPECT_EQ(r[0].valeurs.size(), 5);
    struct Attendu {
        quint32 uid;
        qint64 taille;
        QByteArrayList drapeaux;
        QByteArray note, charset, codage;
        QByteArray piece, typepiece;
        QString nompiece;
        QString debut;
    };
    // Rows stand in the order the server sends the messages. UID 2 has its note one level down, in
    // section 1.1; UID 4 is an image alone, so its attachment is section 1 and it has no note.
    const Attendu attendus[] = {
        {1,
         1346,
         {},
         "1",
         "utf-8",
         "quoted-printable",
         "2",
         "audio/wav",
         "img001.wav",
         QStringLiteral("Envoi de commentaire pour l'Album Photos\r\nfamille\r\nclasse01\r\n"
                        "img001.wav")},
        {2,
         1292,
         {"\\Seen"},
         "1.1",
         "us-ascii",
         "7bit",
         "2",
         "audio/x-wav",
         QStringLiteral("été.wav"),
         {}},
        {3,
         192,
         {"\\Flagged", "\\Seen"},
         "1",
         "iso-8859-1",
         "8bit",
         {},
         {},
         {},
         QStringLiteral("Noël à l'été\r\nfamille\r\n")},
        {4, 528, {}, {}, {}, {}, "1", "image/jpeg", QStringLiteral("x.jpg"), {}},
    };
    int vus = 0;
    for (const Reponse &rep : r) {
        const QList<Element> e = elementsFetch(rep);
        if (!element(e, "BODYSTRUCTURE")) { // the second round: the nested note's start
            // A SEARCH or a completion gives no FETCH items at all, and is passed over.
            if (!e.isEmpty()) {
                EXPECT_EQ(element(e, "BODY[1.1]<0>")->chaine(), QByteArray("Texte simple"));
            }
            continue;
        }
        ASSERT_LT(vus, 4);
        const Attendu &a = attendus[vus++];
        EXPECT_EQ(element(e, "UID")->chaine().toUInt(), a.uid);
        EXPECT_EQ(element(e, "RFC822.SIZE")->chaine().toLongLong(), a.taille);
        QByteArrayList drapeaux;
        for (const Valeur &v : element(e, "FLAGS")->liste)
            drapeaux << v.chaine();
        EXPECT_EQ(drapeaux, a.drapeaux);
        const Structure s = lireStructure(*element(e, "BODYSTRUCTURE"));
        ASSERT_TRUE(s.lisible) << a.uid;
        EXPECT_EQ(s.avecnote, !a.note.isEmpty()) << a.uid;
        EXPECT_EQ(s.note.section, a.note) << a.uid;
        EXPECT_EQ(s.note.charset, a.charset) << a.uid;
        EXPECT_EQ(s.note.codage, a.codage) << a.uid;
        EXPECT_EQ(s.avecpiece, !a.piece.isEmpty()) << a.uid;
        EXPECT_EQ(s.piece.section, a.piece) << a.uid;
        EXPECT_EQ(s.piece.type, a.typepiece) << a.uid;
        EXPECT_EQ(s.piece.nom, a.nompiece) << a.uid;
        const MessageLu entetes =
            lireMessage(element(e, "BODY[HEADER.FIELDS (FROM SUBJECT)]")->chaine());
        EXPECT_FALSE(entetes.origine.isEmpty()) << a.uid;
        // Only notes in section 1 have their start in the first round; the one in section 1.1 is
        // checked above, when its own response comes.
        if (s.note.section == "1") {
            EXPECT_EQ(debutTexte(element(e, "BODY[1]<0>")->chaine(), s.note, false), a.debut)
                << a.uid;
        }
    }
    // Without this count, a reader that found no BODYSTRUCTURE would skip every check on the
    // expected rows and pass.
    EXPECT_EQ(vus, 4);
    EXPECT_EQ(r.last().etiquette, QByteArray("B5"));
}

TEST(CourrierImap, LaLectureDUnMessageEntier) {
    const QList<Reponse> r = lire(transcription("lecture.txt"), 1000);
    ASSERT_EQ(r.size(), 2);
    const QList<Element> e = elementsFetch(r[0]);
    const Valeur *corps = element(e, "BODY[]");
    ASSERT_NE(corps, nullptr);
    EXPECT_EQ(corps->texte.size(), 1346);
    const MessageLu m = lireMessage(corps->texte);
    EXPECT_EQ(m.origine, QStringLiteral("Noël <noel@example.org>"));
    EXPECT_TRUE(m.note.startsWith(QStringLiteral("Envoi de commentaire pour l'Album Photos\r\n")));
    EXPECT_TRUE(m.piece.startsWith("RIFF"));
    EXPECT_EQ(m.piece.size(), 604);
}

TEST(CourrierImap, ReponsesParticulieres) {
    const struct {
        const char *nom;
        QByteArray ligne;
        bool malformee;
        // Number of top-level values kept after the star. In "(X))" the closed list is kept and
        // the extra parenthesis only sets the flag, hence 1, FETCH and (X), three in all; in "(X
        // (Y" the list never closes and is not kept, which leaves two.
        int valeurs;
    } cas[] = {
        {"chaîne citée avec échappements", "* LIST (\\Noselect) \"/\" \"a\\\"b\\\\c\"\r\n", false,
         4},
        {"NIL et listes vides", "* 1 FETCH (FLAGS () X NIL)\r\n", false, 3},
        {"crochets avec blancs", "* 1 FETCH (BODY[HEADER.FIELDS (FROM)]<0> \"x\")\r\n", false, 3},
        {"LF seul", "* 2 EXISTS\n", false, 2},
        {"chaîne non fermée", "* 1 FETCH (X \"abc)\r\n", true, 2},
        {"parenthèse en trop", "* 1 FETCH (X))\r\n", true, 3},
        {"liste non fermée", "* 1 FETCH (X (Y\r\n", true, 2},
        {"littéral plus court qu'annoncé", "* 1 FETCH (X {10}\r\nabc)\r\n", true, 2},
    };
    // In the last case {10} announces ten bytes but only six follow, "abc)" and the line end, so
    // the literal can't be filled.
    for (const auto &c : cas) {
        const Reponse r = analyser(c.ligne);
        EXPECT_EQ(r.malformee, c.malformee) << c.nom;
        EXPECT_EQ(r.valeurs.size(), c.valeurs) << c.nom;
    }
    const Reponse r = analyser("* LIST (\\Noselect) \"/\" \"a\\\"b\\\\c\"\r\n");
    EXPECT_EQ(r.valeurs[3].texte, QByteArray("a\"b\\c"));
    const Reponse p = analyser("+ Ready\r\n");
    EXPECT_EQ(p.etiquette, QByteArray("+"));
    EXPECT_EQ(p.texte, QByteArray("Ready"));
    // Deeper than the bound: malformed, no overflow.
    const Reponse profond = analyser("* 1 FETCH " + QByteArray(ImbricationMax + 5, '(') + "\r\n");
    EXPECT_TRUE(profond.malformee);
}

TEST(CourrierImap, FluxBorne) {
    Flux attente;
    // Two of the five announced bytes are there, so nothing may come out yet; the next piece
    // brings the other three, then the end of the line.
    attente.ajouter(QByteArrayView("* 1 FETCH (BODY[] {5}\r\nab"));
    EXPECT_FALSE(attente.suivante().has_value());
    attente.ajouter(QByteArrayView("cde)\r\nB1 OK fini\r\n"));
    const auto r = attente.suivante();
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(element(elementsFetch(*r), "BODY[]")->texte, QByteArray("abcde"));
    // The completion arrived in the same piece as the literal's end and must still be waiting in
    // the reader.
    EXPECT_EQ(attente.suivante()->etat, QByteArray("OK"));

    Flux demesure;
    // One byte over the limit is refused on the announced size alone: none of the literal has been
    // sent.
    demesure.ajouter("* 1 FETCH (BODY[] {" + QByteArray::number(LitteralMax + 1) + "}\r\n");
    EXPECT_FALSE(demesure.suivante().has_value());
    EXPECT_TRUE(demesure.horsLimites());

    // Sizes no 64-bit count holds, on a tagged or an untagged line, with or without "+": out
    // of bounds too, never a line without literal nor a literal of another size.
    for (const char *ligne :
         {"B3 OK {18446744073709551615}\r\n", "* SEARCH {18446744073709551615}\r\n",
          "* 1 FETCH (BODY[] {9999999999999999999+}\r\n",
          "* SEARCH {99999999999999999999999999999999}\r\nB3 OK fini\r\n"}) {
        // A fresh reader for each line, since horsLimites() speaks for the whole reader.
        // 18446744073709551615 is 2^64 - 1, which would turn into -1 in a signed 64-bit count. The
        // last line shows that a complete response behind a refused size is not handed out either.
        Flux f;
        f.ajouter(QByteArrayView(ligne));
        EXPECT_FALSE(f.suivante().has_value()) << ligne;
        EXPECT_TRUE(f.horsLimites()) << ligne;
    }
}

// Whole messages one after the other, as one command brings them: each large literal (taken
// without a copy when it is a response's first) comes whole whichever way the bytes are cut,
// appended or received straight into the reader's buffer, and so do the responses after it.
TEST(CourrierImap, GrandsLitterauxALaSuite) {
    QByteArray a(200000, Qt::Uninitialized), b(70000, Qt::Uninitialized);
    // Scrambled bytes here, while b below runs through 0 to 250, so the literals hold CR, LF,
    // quotes, braces and parentheses that must not be taken for syntax.
    for (qsizetype i = 0; i < a.size(); ++i)
        a[i] = static_cast<char>((i * 2654435761u) >> 7);
    for (qsizetype i = 0; i < b.size(); ++i)
        b[i] = static_cast<char>(i % 251);
    const auto n = [](const QByteArray &o) { return QByteArray::number(o.size()); };
    const QByteArray un = "* 1 FETCH (UID 7 BODY[] {" + n(a) + "}\r\n" + a + ")\r\n";
    const QByteArray deux = "* 2 FETCH (UID 8 BODY[1] {" + n(b) + "}\r\n" + b + " BODY[2] {" +
                            n(a) + "}\r\n" + a + ")\r\n";
    const QByteArray octets = un + deux + "B4 OK fini\r\n";
    for (const qsizetype pas : {qsizetype(1000), qsizetype(65536), octets.size()})
        for (const bool place : {false, true}) {
            Flux flux;
            QList<Reponse> r;
            for (qsizetype i = 0; i < octets.size(); i += pas) {
                const QByteArrayView morceau =
                    QByteArrayView(octets).sliced(i).first(std::min(pas, octets.size() - i));
                if (place) {
                    // place() and recus() work as a pair: the first gives room for pas + 7 bytes,
                    // the second is told that same room and how much was really written. The piece
                    // is at least seven bytes shorter than the room, so the unused tail must not
                    // reach the data.
                    std::memcpy(flux.place(pas + 7), morceau.data(), size_t(morceau.size()));
                    flux.recus(pas + 7, morceau.size());
                } else {
                    flux.ajouter(morceau);
                }
                while (auto rep = flux.suivante())
                    r.append(*rep);
            }
            ASSERT_EQ(r.size(), 3) << pas << place;
            EXPECT_TRUE(egales(r[0], analyser(un))) << pas << place;
            EXPECT_TRUE(egales(r[1], analyser(deux))) << pas << place;
            EXPECT_EQ(element(elementsFetch(r[0]), "BODY[]")->texte, a);
            EXPECT_EQ(element(elementsFetch(r[1]), "BODY[1]")->texte, b);
            EXPECT_EQ(element(elementsFetch(r[1]), "BODY[2]")->texte, a);
            EXPECT_EQ(r[2].etat, QByteArray("OK"));
        }
}

TEST(CourrierImap, StructuresRefusees) {
    EXPECT_FALSE(lireStructure(Valeur{}).lisible);
    Valeur courte{Valeur::Liste, {}, {Valeur{Valeur::Chaine, "text", {}}}};
    EXPECT_FALSE(lireStructure(courte).lisible);
    // Multiparts nested past the bound.
    QByteArray s = "(\"text\" \"plain\" NIL NIL NIL \"7bit\" 1 1)";
    for (int i = 0; i < ProfondeurMimeMax + 1; ++i)
        s = "(" + s + " \"mixed\")";
    const Reponse r = analyser("* 1 FETCH (BODYSTRUCTURE " + s + ")\r\n");
    // The line itself has to parse, so that the refusal below comes from lireStructure() and not
    // from the response reader.
    ASSERT_FALSE(r.malformee);
    EXPECT_FALSE(lireStructure(*element(elementsFetch(r), "BODYSTRUCTURE")).lisible);
}

TEST(CourrierImap, PiecesDesCommandes) {
    EXPECT_EQ(nomBoite(QStringLiteral("INBOX")), QByteArray("\"INBOX\""));
    // Modified UTF-7: é is U+00E9, whose 16 bits padded to 18 give 0, 14 and 36, written AOk
    // between & and -.
    EXPECT_EQ(nomBoite(QStringLiteral("Réception")), QByteArray("\"R&AOk-ception\""));
    EXPECT_EQ(nomBoite(QStringLiteral("日本語")), QByteArray("\"&ZeVnLIqe-\""));
    EXPECT_EQ(nomBoite(QStringLiteral("a&b")), QByteArray("\"a&-b\""));
    EXPECT_EQ(nomBoite(QStringLiteral("x\"y\\z")), QByteArray("\"x\\\"y\\\\z\""));
    // A line end inside a name would start a new command, so the name is refused and comes back
    // empty.
    EXPECT_TRUE(nomBoite(QStringLiteral("a\r\nB1 LOGOUT")).isEmpty());
    // Sorted, without the second 7, and with neighbours joined: 1, 2, 3 become 1:3 and 9, 10
    // become 9:10.
    EXPECT_EQ(ensembleUid({5, 1, 2, 3, 9, 10, 7, 7}), QByteArray("1:3,5,7,9:10"));
    EXPECT_EQ(ensembleUid({42}), QByteArray("42"));

    PartieStructure b64{"1", "text/plain", "base64", "utf-8", 100, {}};
    // The last argument says that the text was cut. Fourteen signs are three full groups and two
    // more, which still hold one byte: ten bytes, with ë and à taking two each.
    EXPECT_EQ(debutTexte("Tm/Dq2wgw6AgbA", b64, true), QStringLiteral("Noël à l"));
    PartieStructure qp{"1", "text/plain", "quoted-printable", "utf-8", 100, {}};
    // The cut falls inside an escape here, and between the two escapes of à in the next check.
    // Both times the half character is left off.
    EXPECT_EQ(debutTexte("No=C3=ABl =C3=A", qp, true), QStringLiteral("Noël "));
    EXPECT_EQ(debutTexte("No=C3=ABl =C3", qp, true), QStringLiteral("Noël "));
    EXPECT_EQ(debutTexte("ligne=\r\nsuite\n", qp, false), QStringLiteral("lignesuite\r\n"));
}

// A second of cut, shuffled and altered transcripts: the reader returns and stays bounded.
TEST(CourrierImap, FuzzingNiPlantageNiBoucle) {
    QRandomGenerator alea(1997);
    QList<QByteArray> graines;
    for (const char *nom : Transcriptions)
        graines << transcription(nom);
    QElapsedTimer montre;
    montre.start();
    int essais = 0;
    while (montre.elapsed() < 1000) {
        QByteArray t = graines[alea.bounded(int(graines.size()))];
        // The limit is drawn again before each pass: the first always runs, as 0 is below 1 plus
        // any draw. Testing for empty bytes keeps i a valid index after removals.
        for (int k = 0; k < 1 + alea.bounded(30) && !t.isEmpty(); ++k) {
            const int i = alea.bounded(int(t.size()));
            switch (alea.bounded(4)) {
            case 0:
                t[i] = static_cast<char>(alea.bounded(256));
                break;
            case 1:
                // Opens three lists and a quoted string, and announces a literal of up to 99
                // bytes, which may claim the bytes after it.
                t.insert(i, "(((\"{" + QByteArray::number(alea.bounded(100)) + "}\r\n");
                break;
            case 2:
                t.remove(i, alea.bounded(50));
                break;
            default:
                t.insert(i, QByteArray(alea.bounded(5), ')'));
                break;
            }
        }
        Flux flux;
        flux.ajouter(t);
        int n = 0;
        while (auto r = flux.suivante()) {
            for (const Element &e : elementsFetch(*r))
                if (e.nom == "BODYSTRUCTURE")
                    lireStructure(e.valeur);
            // Stops a reader that keeps handing out responses without using up its bytes.
            ASSERT_LT(++n, 100000);
        }
        ++essais;
    }
    EXPECT_GT(essais, 100);
}
