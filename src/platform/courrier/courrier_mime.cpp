// The MIME reader of the mail layer (pure). A message is read once, in place: parts are spans of
// the received bytes, and only the note and the attachment are decoded.
#include "platform/courrier/courrier_mime.h"

#include "platform/base/texte1252.h"

#include <QStringDecoder>

#include <QByteArrayView>
#include <QtEndian>

#include <array>
#include <bit>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ALBUM_BASE64_AVX2 1
#endif

namespace album::courrier {

namespace {

using mime::Parametre;

struct Entete {
    QByteArray nom;    // lower case
    QByteArray valeur; // unfolded
};

// A leaf of the tree as the selection of the note and attachment needs it.
struct Feuille {
    QByteArray type; // lower case "text/plain"
    QList<Parametre> parametres;
    bool nomfichier = false;  // a file name is declared (Content-Type name or Disposition filename)
    QByteArray nomdeclare;    // that name, raw
    QByteArray codage;        // Content-Transfer-Encoding, lower case
    bool alternative = false; // inside a multipart/alternative: a rendering of the note
    QByteArrayView corps;
};

struct Lecture {
    QList<Feuille> feuilles;
    int parties = 0;
    QString erreur;
    QList<Entete> entetesMessage;
};

bool blanc(char c) {
    return c == ' ' || c == '\t';
}

QByteArray enMinuscules(QByteArrayView v) {
    return v.toByteArray().trimmed().toLower();
}

// Splits a part into its header block and its body. False when the header block exceeds the
// bound; a part with no empty line is all headers (an empty body).
bool separer(QByteArrayView partie, QList<Entete> &entetes, QByteArrayView &corps) {
    qsizetype i = 0;
    const qsizetype n = partie.size();
    while (i < n) {
        const qsizetype fin = partie.indexOf('\n', i);
        const qsizetype finLigne = fin < 0 ? n : fin;
        QByteArrayView ligne = partie.sliced(i, finLigne - i);
        if (ligne.endsWith('\r'))
            ligne.chop(1);
        const qsizetype suivante = fin < 0 ? n : fin + 1;
        if (ligne.isEmpty()) {
            corps = partie.sliced(suivante);
            return true;
        }
        if (suivante > EnteteMimeMax)
            return false;
        if (blanc(ligne.front()) && !entetes.isEmpty()) {
            entetes.last().valeur += ligne.toByteArray();
        } else if (const qsizetype deux = ligne.indexOf(':'); deux > 0) {
            entetes.append({enMinuscules(ligne.first(deux)), ligne.sliced(deux + 1).toByteArray()});
        }
        i = suivante;
    }
    corps = partie.sliced(n);
    return true;
}

QByteArray entete(const QList<Entete> &entetes, const char *nom) {
    for (const Entete &e : entetes)
        if (e.nom == nom)
            return e.valeur.trimmed();
    return {};
}

// Where the delimiter line `aiguille` ("\n--" and the boundary) is next in `dans` from
// `depuis`, or -1. The search goes from one '-' to the next: base64, the bulk of a message, has
// none, so memchr crosses an attachment at memory speed.
qsizetype chercher(QByteArrayView dans, const QByteArray &aiguille, qsizetype depuis) {
    const char *d = dans.data();
    const qsizetype n = dans.size(), m = aiguille.size();
    for (qsizetype i = depuis + 1; i < n;) {
        const void *t = std::memchr(d + i, '-', size_t(n - i));
        if (!t)
            return -1;
        const qsizetype k = static_cast<const char *>(t) - d - 1; // where the '\n' would be
        if (n - k >= m && std::memcmp(d + k, aiguille.constData(), size_t(m)) == 0)
            return k;
        i = k + 2;
    }
    return -1;
}

// The delimiter lines of a multipart body: each part's span between them. A body that ends
// without its closing delimiter keeps the parts found (the last one runs to the end).
QList<QByteArrayView> decouper(QByteArrayView corps, const QByteArray &limite) {
    QList<QByteArrayView> parties;
    const QByteArray tiret = "--" + limite;
    const QByteArray aiguille = "\n" + tiret;
    qsizetype debutPartie = -1; // -1: still in the preamble
    qsizetype recherche = 0;
    bool premier = corps.startsWith(QByteArrayView(tiret));
    while (true) {
        qsizetype position;      // where the delimiter line starts ("--")
        qsizetype finPrecedente; // where the previous part's bytes end
        if (premier) {
            position = 0;
            finPrecedente = 0;
            premier = false;
        } else {
            const qsizetype t = chercher(corps, aiguille, recherche);
            if (t < 0)
                break;
            position = t + 1;
            finPrecedente = t > 0 && corps[t - 1] == '\r' ? t - 1 : t;
        }
        qsizetype apres = position + tiret.size();
        const bool fermeture = corps.sliced(apres).startsWith("--");
        if (fermeture)
            apres += 2;
        qsizetype j = apres;
        while (j < corps.size() && (blanc(corps[j]) || corps[j] == '\r'))
            ++j;
        if (j < corps.size() && corps[j] != '\n') { // a longer line that only starts alike
            recherche = position;
            continue;
        }
        if (debutPartie >= 0)
            parties.append(
                corps.sliced(debutPartie, std::max<qsizetype>(0, finPrecedente - debutPartie)));
        // Beyond the bound the caller refuses the message: no need to look further.
        if (fermeture || j >= corps.size() || parties.size() > PartiesMimeMax)
            return parties;
        debutPartie = j + 1;
        recherche = j;
    }
    if (debutPartie >= 0)
        parties.append(corps.sliced(debutPartie));
    return parties;
}

bool lirePartie(QByteArrayView partie, int profondeur, bool alternative, Lecture &l);

bool lireMultipart(const QByteArray &type, const QList<Parametre> &p, QByteArrayView corps,
                   int profondeur, bool alternative, Lecture &l) {
    const QByteArray limite = mime::parametre(p, "boundary");
    if (limite.isEmpty() || limite.size() > 200) {
        l.erreur = QStringLiteral("Une partie du message n'a pas de délimiteur valable.");
        return false;
    }
    if (profondeur + 1 > ProfondeurMimeMax) {
        l.erreur = QStringLiteral("Le message est imbriqué trop profondément.");
        return false;
    }
    const bool alt = alternative || type == "multipart/alternative";
    for (QByteArrayView sous : decouper(corps, limite))
        if (!lirePartie(sous, profondeur + 1, alt, l))
            return false;
    return true;
}

bool lirePartie(QByteArrayView partie, int profondeur, bool alternative, Lecture &l) {
    if (++l.parties > PartiesMimeMax) {
        l.erreur = QStringLiteral("Le message a trop de parties.");
        return false;
    }
    QList<Entete> entetes;
    QByteArrayView corps;
    if (!separer(partie, entetes, corps)) {
        l.erreur = QStringLiteral("L'en-tête d'une partie du message est trop long.");
        return false;
    }
    if (profondeur == 0)
        l.entetesMessage = entetes;
    Feuille f;
    const QByteArray contenu = entete(entetes, "content-type");
    f.type = contenu.isEmpty() ? QByteArray("text/plain")
                               : mime::typeEtParametres(contenu, f.parametres);
    if (!f.type.contains('/'))
        f.type = "application/octet-stream";
    if (f.type.startsWith("multipart/"))
        return lireMultipart(f.type, f.parametres, corps, profondeur, alternative, l);
    QList<Parametre> disposition;
    mime::typeEtParametres(entete(entetes, "content-disposition"), disposition);
    f.nomdeclare = mime::parametre(disposition, "filename");
    if (f.nomdeclare.isEmpty())
        f.nomdeclare = mime::parametre(f.parametres, "name");
    f.nomfichier = !f.nomdeclare.isEmpty();
    f.codage = enMinuscules(entete(entetes, "content-transfer-encoding"));
    f.alternative = alternative;
    f.corps = corps;
    l.feuilles.append(f);
    return true;
}

QByteArray decoderCorps(const Feuille &f) {
    const QByteArray octets = QByteArray::fromRawData(f.corps.data(), f.corps.size());
    if (f.codage == "base64")
        return mime::decoderBase64(octets);
    if (f.codage == "quoted-printable")
        return mime::decoderQuotedPrintable(octets);
    return QByteArray(f.corps.data(), f.corps.size());
}

// Control characters (C0, C1, DEL), line and paragraph separators and the bidirectional
// overrides that could make a displayed name read as another one are removed.
QString sansControles(const QString &s) {
    QString r;
    r.reserve(s.size());
    for (QChar c : s) {
        const char16_t u = c.unicode();
        const bool bidi = (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
        if (c.category() == QChar::Other_Control || u == 0x2028 || u == 0x2029 || bidi)
            continue;
        r += c;
    }
    return r;
}

} // namespace

MessageLu lireMessage(const QByteArray &brut) {
    MessageLu m;
    if (QByteArrayView(brut).trimmed().isEmpty()) {
        m.erreur = QStringLiteral("Le message est vide.");
        return m;
    }
    Lecture l;
    if (!lirePartie(QByteArrayView(brut), 0, false, l)) {
        m.erreur = l.erreur;
        return m;
    }
    m.lisible = true;
    m.origine = mime::origine(entete(l.entetesMessage, "from"));
    m.sujet = sansControles(mime::decoderEntete(entete(l.entetesMessage, "subject")));
    for (const Feuille &f : l.feuilles) {
        if (!m.avecnote && f.type == "text/plain" && !f.nomfichier) {
            m.avecnote = true;
            m.note = mime::finsDeLigneCrLf(
                mime::decoderTexte(decoderCorps(f), mime::parametre(f.parametres, "charset")));
        } else if (!m.avecpiece && !f.alternative) {
            // An attachment whose base64 is damaged would give other bytes than were sent:
            // the message cannot be read, rather than stored as a garbled comment.
            if (f.codage == "base64" ? !mime::decoderBase64Valide(f.corps, m.piece)
                                     : (m.piece = decoderCorps(f), false)) {
                m = MessageLu{};
                m.erreur = QStringLiteral("La pièce jointe est mal codée (base64 incorrect).");
                return m;
            }
            m.avecpiece = true;
            m.typepiece = QString::fromLatin1(f.type);
            m.nompiece = sansControles(mime::decoderEntete(f.nomdeclare));
        }
    }
    return m;
}

namespace mime {

namespace {

bool utf8Valide(const QByteArray &o, qsizetype &finValide) {
    const auto *d = reinterpret_cast<const unsigned char *>(o.constData());
    const qsizetype n = o.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = d[i];
        int suite = 0;
        char32_t min = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            suite = 1;
            min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            suite = 2;
            min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            suite = 3;
            min = 0x10000;
        } else {
            finValide = i;
            return false;
        }
        if (i + suite >= n) {
            finValide = i; // stops inside a sequence
            return false;
        }
        char32_t v = c & (0x3F >> suite);
        for (int k = 1; k <= suite; ++k) {
            if ((d[i + k] & 0xC0) != 0x80) {
                finValide = i;
                return false;
            }
            v = (v << 6) | (d[i + k] & 0x3F);
        }
        if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) {
            finValide = i;
            return false;
        }
        i += suite + 1;
    }
    finValide = n;
    return true;
}

// ISO-8859-15 is ISO-8859-1 but for eight places.
QString depuisLatin9(const QByteArray &o) {
    static const std::array<std::pair<char16_t, char16_t>, 8> ecarts{{{0xA4, 0x20AC},
                                                                      {0xA6, 0x0160},
                                                                      {0xA8, 0x0161},
                                                                      {0xB4, 0x017D},
                                                                      {0xB8, 0x017E},
                                                                      {0xBC, 0x0152},
                                                                      {0xBD, 0x0153},
                                                                      {0xBE, 0x0178}}};
    QString s = QString::fromLatin1(o);
    for (QChar &c : s)
        for (const auto &[latin1, latin9] : ecarts)
            if (c.unicode() == latin1)
                c = QChar(latin9);
    return s;
}

QString utf8OuWindows1252(const QByteArray &o, bool tronque) {
    qsizetype fin = 0;
    if (utf8Valide(o, fin))
        return QString::fromUtf8(o);
    // Valid UTF-8 up to a sequence cut by the end of a partial fetch: a lead byte followed by
    // fewer continuation bytes than it announces.
    if (tronque && o.size() - fin < 4 && static_cast<unsigned char>(o[fin]) >= 0xC0) {
        bool suites = true;
        for (qsizetype k = fin + 1; k < o.size(); ++k)
            suites = suites && (static_cast<unsigned char>(o[k]) & 0xC0) == 0x80;
        if (suites)
            return QString::fromUtf8(o.left(fin));
    }
    return texte1252::depuisOctets(o);
}

int valeurHex(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// One encoded word "=?charset?E?texte?=" starting at `i`; its length, or 0 when there is none.
// Encoded words are at most 75 characters; a longer one is looked for no further, so that a
// header full of "=?" costs a bounded look at each.
constexpr qsizetype MotEncodeMax = 200;

qsizetype motEncode(const QByteArray &v, qsizetype i, QString &sortie) {
    if (i + 1 >= v.size() || v[i] != '=' || v[i + 1] != '?')
        return 0;
    const QByteArrayView fenetre =
        QByteArrayView(v).sliced(i, std::min(MotEncodeMax, v.size() - i));
    const qsizetype q1 = fenetre.indexOf('?', 2) + i;
    if (q1 < i || q1 + 2 >= v.size() || v[q1 + 2] != '?')
        return 0;
    const char codage = static_cast<char>(v[q1 + 1] | 0x20);
    if (codage != 'b' && codage != 'q')
        return 0;
    const qsizetype f = fenetre.indexOf("?=", q1 + 3 - i);
    if (f < 0)
        return 0;
    const qsizetype fin = f + i;
    const QByteArray texte = v.mid(q1 + 3, fin - q1 - 3);
    if (texte.contains(' ') || texte.contains('\t'))
        return 0;
    QByteArray charset = v.mid(i + 2, q1 - i - 2);
    charset = charset.left(charset.indexOf('*') < 0 ? charset.size() : charset.indexOf('*'));
    QByteArray octets;
    if (codage == 'b') {
        octets = decoderBase64(texte);
    } else {
        QByteArray t = texte;
        t.replace('_', ' ');
        octets = decoderQuotedPrintable(t);
    }
    sortie += decoderTexte(octets, charset);
    return fin + 2 - i;
}

// RFC 2231 value: charset'language'text with %XX escapes.
QByteArray decoder2231(const QByteArray &valeur) {
    const qsizetype a = valeur.indexOf('\''), b = a < 0 ? -1 : valeur.indexOf('\'', a + 1);
    const QByteArray charset = b < 0 ? QByteArray() : valeur.left(a);
    const QByteArray texte = b < 0 ? valeur : valeur.mid(b + 1);
    QByteArray octets;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        if (texte[i] == '%' && i + 2 < texte.size() && valeurHex(texte[i + 1]) >= 0 &&
            valeurHex(texte[i + 2]) >= 0) {
            octets += static_cast<char>(valeurHex(texte[i + 1]) << 4 | valeurHex(texte[i + 2]));
            i += 2;
        } else {
            octets += texte[i];
        }
    }
    return decoderTexte(octets, charset).toUtf8();
}

} // namespace

bool base64Valide(QByteArrayView texte) {
    // One table look-up a character: an attachment is up to 50 MB.
    enum : unsigned char { Signe, Blanc, Egal, Autre };
    static const std::array<unsigned char, 256> classe = [] {
        std::array<unsigned char, 256> t{};
        t.fill(Autre);
        const char *alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i)
            t[static_cast<unsigned char>(alphabet[i])] = Signe;
        for (const char c : {'\r', '\n', ' ', '\t'})
            t[static_cast<unsigned char>(c)] = Blanc;
        t['='] = Egal;
        return t;
    }();
    qsizetype signes = 0, egaux = 0;
    for (const char c : texte) {
        switch (classe[static_cast<unsigned char>(c)]) {
        case Signe:
            // Data after the padding is damage.
            if (egaux > 0)
                return false;
            ++signes;
            break;
        case Egal:
            ++egaux;
            break;
        case Blanc:
            break;
        default:
            return false;
        }
    }
    const qsizetype reste = signes % 4;
    if (reste == 1 || egaux > 2)
        return false;
    // Padding, when present, completes the last quantum exactly.
    return egaux == 0 || (reste != 0 && reste + egaux == 4);
}

namespace {

// How one pass of the decoder treats the characters outside the alphabet.
enum class Etranger {
    Ignore, // skipped, as decoderBase64 does
    Refuse, // anything but a blank stops the decoding as damaged
};

// Decodes `texte` into `sortie` up to the first '='; gives where the decoding stopped (the
// '=' or the end), or -1 when `etranger` refuses a character. `bits` ends as 0, 6, 4 or 2
// when 0, 1, 2 or 3 characters of a quantum were read last.
// The value of each character for each place of a quantum, shifted into place; outside the
// alphabet all bits are set, so one test of the top byte checks four characters.
struct TablesBase64 {
    std::array<std::array<quint32, 256>, 4> t;
    TablesBase64() {
        for (auto &place : t)
            place.fill(0xFFFFFFFFu);
        const char *alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (quint32 v = 0; v < 64; ++v)
            for (int k = 0; k < 4; ++k)
                t[k][static_cast<unsigned char>(alphabet[v])] = v << (18 - 6 * k);
    }
};

// The 24 bits of four characters at `p`, or a value with its top byte set when one is not of
// the alphabet.
inline quint32 quantum(const TablesBase64 &b, const char *p) {
    return b.t[0][static_cast<unsigned char>(p[0])] | b.t[1][static_cast<unsigned char>(p[1])] |
           b.t[2][static_cast<unsigned char>(p[2])] | b.t[3][static_cast<unsigned char>(p[3])];
}

// The three bytes of a quantum at `o`, written as one word of four: the fourth byte is
// overwritten by the next quantum, or lies in the output's spare room.
inline void troisOctets(char *o, quint32 q) {
    const quint32 mot = qToBigEndian(q << 8);
    std::memcpy(o, &mot, sizeof mot);
}

#ifdef ALBUM_BASE64_AVX2
// Decodes the text at `p` (of `n`) into `o` 32 characters at a time, from a quantum's boundary,
// while it holds only the alphabet and line ends between whole quanta (an attachment's lines);
// stops before anything else (a quantum cut by a line end, a blank, '=', damage) or the last
// 31 characters, which are left to the caller, and gives the characters read, `o` moved past
// the bytes decoded. Each block of 32 is decoded whole and stored as 24 bytes (decoderPasse
// leaves room for them); only the bytes of its whole quanta before a sign outside the alphabet
// count. Each character is sorted by its two halves: two table
// look-ups whose common bits are set only outside the alphabet; a third gives what its value
// differs from it by.
__attribute__((target("avx2"))) qsizetype blocsAvx2(const char *p, qsizetype n, char *&o) {
    const __m256i classeBas =
        _mm256_setr_epi8(0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1A,
                         0x1B, 0x1B, 0x1B, 0x1A, 0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11,
                         0x11, 0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A);
    const __m256i classeHaut =
        _mm256_setr_epi8(0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10,
                         0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08,
                         0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10);
    const __m256i ecart =
        _mm256_setr_epi8(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 19, 4,
                         -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m256i barre = _mm256_set1_epi8(0x2F); // '/', also the mask of a half
    // The three bytes of each quantum, high first, then the six quanta side by side.
    const __m256i ordre = _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1,
                                           2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    const __m256i serre = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7);
    qsizetype i = 0;
    while (n - i >= 32) {
        const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + i));
        const __m256i hauts = _mm256_and_si256(_mm256_srli_epi32(c, 4), barre);
        const __m256i bas = _mm256_and_si256(c, barre);
        const __m256i classe = _mm256_and_si256(_mm256_shuffle_epi8(classeBas, bas),
                                                _mm256_shuffle_epi8(classeHaut, hauts));
        // One bit a character outside the alphabet.
        const quint32 etrangers =
            ~quint32(_mm256_movemask_epi8(_mm256_cmpeq_epi8(classe, _mm256_setzero_si256())));
        const __m256i v = _mm256_add_epi8(
            c, _mm256_shuffle_epi8(ecart, _mm256_add_epi8(_mm256_cmpeq_epi8(c, barre), hauts)));
        // 6 + 6 bits, then 12 + 12 bits, in each quantum.
        const __m256i douze = _mm256_maddubs_epi16(v, _mm256_set1_epi32(0x01400140));
        const __m256i vingtQuatre = _mm256_madd_epi16(douze, _mm256_set1_epi32(0x00011000));
        const __m256i r =
            _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(vingtQuatre, ordre), serre);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(o), _mm256_castsi256_si128(r));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(o + 16), _mm256_extracti128_si256(r, 1));
        if (etrangers == 0) {
            i += 32;
            o += 24;
            continue;
        }
        const int signes = std::countr_zero(etrangers);
        const int entiers = signes / 4 * 4;
        i += entiers;
        o += entiers / 4 * 3;
        if (entiers != signes)
            break;
        // A line end between quanta is skipped here, as the caller would skip it.
        if (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n')
            i += 2;
        else if (p[i] == '\n')
            i += 1;
        else
            break;
    }
    return i;
}
#endif

qsizetype decoderPasse(QByteArrayView texte, QByteArray &sortie, Etranger etranger, int &bits) {
    static const TablesBase64 tables;
#ifdef ALBUM_BASE64_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
#endif
    // Three bytes for every four characters and three more: with `r` characters left to read
    // there is room for at least 3r/4 bytes, so a block of 32 may store 24 and a quantum 4.
    sortie.resize(texte.size() / 4 * 3 + 3);
    char *o = sortie.data();
    quint32 accu = 0;
    bits = 0;
    const char *p = texte.data();
    const qsizetype n = texte.size();
    qsizetype i = 0;
    while (i < n) {
        // Whole quanta on a quantum's boundary give three bytes each: an attachment's lines
        // are made of these, only their ends go one character at a time.
        if (bits == 0) {
#ifdef ALBUM_BASE64_AVX2
            if (avx2 && n - i >= 32)
                i += blocsAvx2(p + i, n - i, o);
#endif
            while (n - i >= 8) {
                const quint32 a = quantum(tables, p + i), b = quantum(tables, p + i + 4);
                if ((a | b) & 0xFF000000u)
                    break;
                troisOctets(o, a);
                troisOctets(o + 3, b);
                o += 6;
                i += 8;
            }
            if (n - i >= 4) {
                const quint32 a = quantum(tables, p + i);
                if (!(a & 0xFF000000u)) {
                    troisOctets(o, a);
                    o += 3;
                    i += 4;
                    continue;
                }
            }
            // The blocks may end the text: there is no character after it to look at.
            if (i == n)
                break;
        }
        const char c = p[i];
        if (c == '=')
            break;
        ++i;
        const quint32 v = tables.t[3][static_cast<unsigned char>(c)];
        if (v & 0xFF000000u) {
            if (etranger == Etranger::Refuse && !blanc(c) && c != '\r' && c != '\n')
                return -1;
            continue;
        }
        accu = (accu << 6) | v;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            *o++ = static_cast<char>((accu >> bits) & 0xFF);
        }
    }
    sortie.truncate(o - sortie.data());
    return i;
}

} // namespace

QByteArray decoderBase64(const QByteArray &texte) {
    QByteArray sortie;
    int bits = 0;
    decoderPasse(texte, sortie, Etranger::Ignore, bits);
    return sortie;
}

bool decoderBase64Valide(QByteArrayView texte, QByteArray &sortie) {
    int bits = 0;
    qsizetype i = decoderPasse(texte, sortie, Etranger::Refuse, bits);
    // The characters of the alphabet read, modulo 4.
    const int reste = bits == 0 ? 0 : bits == 6 ? 1 : bits == 4 ? 2 : 3;
    int egaux = 0;
    bool valide = i >= 0 && reste != 1;
    // After the first '=': padding and blanks only.
    for (; valide && i < texte.size(); ++i) {
        const char c = texte[i];
        if (c == '=')
            ++egaux;
        else if (!blanc(c) && c != '\r' && c != '\n')
            valide = false;
    }
    valide = valide && egaux <= 2 && (egaux == 0 || (reste != 0 && reste + egaux == 4));
    if (!valide)
        sortie.clear();
    return valide;
}

QByteArray decoderQuotedPrintable(const QByteArray &texte) {
    // Written straight into the result, never longer than the text: a note is decoded without
    // a step of growth or a piece made for each run of blanks.
    const qsizetype n = texte.size();
    const char *t = texte.constData();
    QByteArray sortie(n, Qt::Uninitialized);
    char *o = sortie.data();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = t[i];
        if (c == '=') {
            // Soft line break: "=", optional blanks, then CR LF or LF.
            qsizetype j = i + 1;
            while (j < n && blanc(t[j]))
                ++j;
            if (j < n && t[j] == '\r' && j + 1 < n && t[j + 1] == '\n') {
                i = j + 1;
                continue;
            }
            if (j < n && t[j] == '\n') {
                i = j;
                continue;
            }
            if (i + 2 < n && valeurHex(t[i + 1]) >= 0 && valeurHex(t[i + 2]) >= 0) {
                *o++ = static_cast<char>(valeurHex(t[i + 1]) << 4 | valeurHex(t[i + 2]));
                i += 2;
                continue;
            }
            *o++ = c;
        } else if (blanc(c)) {
            // Blanks at the end of an encoded line are transport padding.
            qsizetype j = i;
            while (j < n && blanc(t[j]))
                ++j;
            if (j == n || (t[j] != '\r' && t[j] != '\n')) {
                std::memcpy(o, t + i, size_t(j - i));
                o += j - i;
            }
            i = j - 1;
        } else {
            *o++ = c;
        }
    }
    sortie.truncate(o - sortie.constData());
    return sortie;
}

QString decoderTexte(const QByteArray &octets, const QByteArray &charset, bool tronque) {
    const QByteArray c = charset.trimmed().toLower();
    if (c == "iso-8859-1" || c == "iso8859-1" || c == "iso_8859-1" || c == "latin1" || c == "l1" ||
        c == "windows-1252" || c == "cp1252" || c == "x-cp1252" || c == "iso-8859-1:1987" ||
        c == "ibm819" || c == "cp819")
        // As every mail reader does, ISO-8859-1 is read as its superset Windows-1252: the
        // bytes 0x80-0x9F are its quotes and signs, never the C1 controls.
        return texte1252::depuisOctets(octets);
    if (c == "iso-8859-15" || c == "iso8859-15" || c == "iso_8859-15" || c == "latin9" ||
        c == "latin-9" || c == "l9")
        return depuisLatin9(octets);
    // Any other charset the text converter knows (through ICU: Cyrillic, Greek, Central
    // European, Japanese, Chinese, Korean...). A cut-short fetch leaves a sequence cut by its
    // end in the decoder's state, never shown.
    if (!c.isEmpty() && c != "utf-8" && c != "utf8" && c != "us-ascii" && c != "ascii") {
        QStringDecoder decodeur(c.constData());
        if (decodeur.isValid())
            return decodeur.decode(octets);
    }
    // UTF-8, US-ASCII and a name no converter knows: UTF-8 when the bytes are, else
    // Windows-1252, so that the text stays readable.
    return utf8OuWindows1252(octets, tronque);
}

QString decoderEntete(const QByteArray &valeur) {
    QString sortie;
    QByteArray litteral; // raw bytes between encoded words
    bool apresMot = false;
    const auto vider = [&](bool avantMot) {
        // Blanks alone between two encoded words are dropped (RFC 2047, 6.2).
        const bool blancs = litteral.trimmed().isEmpty();
        if (!(apresMot && avantMot && blancs)) {
            sortie += utf8OuWindows1252(litteral, false);
            if (!litteral.isEmpty())
                apresMot = false;
        }
        litteral.clear();
    };
    for (qsizetype i = 0; i < valeur.size();) {
        QString mot;
        if (const qsizetype n = motEncode(valeur, i, mot); n > 0) {
            vider(true);
            sortie += mot;
            apresMot = true;
            i += n;
        } else {
            litteral += valeur[i];
            ++i;
        }
    }
    vider(false);
    return sortie;
}

namespace {

// The first mailbox of an address list, in its parts: the display name (raw, quoted strings
// unquoted), the address inside angle brackets or the bare address, and the first comment.
struct BoiteLue {
    QByteArray nom, adresse, commentaire, nu;
    bool chevrons = false;
    bool arobase = false; // `nu` holds an '@'
    bool rempli = false;  // `nu` holds other than blanks
};

BoiteLue premiereBoite(const QByteArray &v) {
    BoiteLue b;
    bool guillemets = false, dansChevrons = false;
    int commentaire = 0;
    for (qsizetype i = 0; i < v.size(); ++i) {
        const char c = v[i];
        if (commentaire > 0) {
            if (c == '\\' && i + 1 < v.size()) {
                b.commentaire += v[++i];
                continue;
            }
            commentaire += c == '(' ? 1 : c == ')' ? -1 : 0;
            if (commentaire > 0)
                b.commentaire += c;
            continue;
        }
        if (guillemets) {
            if (c == '\\' && i + 1 < v.size())
                b.nom += v[++i];
            else if (c == '"')
                guillemets = false;
            else
                b.nom += c;
            continue;
        }
        if (dansChevrons) {
            if (c == '>')
                dansChevrons = false;
            else
                b.adresse += c;
            continue;
        }
        if (c == '"') {
            guillemets = true;
        } else if (c == '(') {
            commentaire = 1;
            if (!b.commentaire.isEmpty())
                b.commentaire += ' ';
        } else if (c == '<') {
            dansChevrons = b.chevrons = true;
        } else if (c == ',' && (b.chevrons || b.rempli)) {
            break; // the next mailbox of a list
        } else if (c == ':' && !b.chevrons && !b.arobase) {
            b.nom.clear(); // "group:" - the name of a group, not of a mailbox
            b.nu.clear();
            b.rempli = false;
        } else if (c == ';' && !b.chevrons) {
            break;
        } else if (!b.chevrons) {
            b.nom += c;
            b.nu += c;
            b.arobase = b.arobase || c == '@';
            b.rempli = b.rempli || !blanc(c);
        }
    }
    return b;
}

} // namespace

QString origine(const QByteArray &valeurFrom) {
    const BoiteLue b = premiereBoite(valeurFrom);
    QString adresse, nom;
    // Tabs are blanks; other control characters, CR and LF among them, are removed.
    const auto propre = [](const QByteArray &v) {
        return sansControles(decoderEntete(v).replace(u'\t', u' ')).simplified();
    };
    adresse = propre(b.chevrons ? b.adresse : b.nu).remove(u' ');
    nom = propre(b.chevrons ? b.nom : b.commentaire);
    if (adresse.isEmpty())
        return nom;
    if (nom.isEmpty() || nom == adresse)
        return adresse;
    return nom + QStringLiteral(" <") + adresse + u'>';
}

QString finsDeLigneCrLf(const QString &texte) {
    // The text between line ends goes in whole runs.
    QString s;
    s.reserve(texte.size() + texte.size() / 32);
    const QChar *t = texte.constData();
    const qsizetype n = texte.size();
    qsizetype debut = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = t[i];
        if (c != u'\r' && c != u'\n')
            continue;
        s.append(t + debut, i - debut);
        s.append(u"\r\n");
        if (c == u'\r' && i + 1 < n && t[i + 1] == u'\n')
            ++i;
        debut = i + 1;
    }
    s.append(t + debut, n - debut);
    return s;
}

QByteArray parametre(const QList<Parametre> &parametres, const QByteArray &nom) {
    for (const Parametre &p : parametres)
        if (p.nom == nom)
            return p.valeur;
    return {};
}

QList<Parametre> joindreParametres(const QList<Parametre> &tous) {
    // Outside input: a header could hold thousands; no real one holds more than a few.
    const QList<Parametre> bruts = tous.mid(0, 64);
    QList<Parametre> parametres;
    const auto valeurDe = [&](const QByteArray &nom, QByteArray &v) {
        for (const Parametre &q : bruts)
            if (q.nom == nom) {
                v = q.valeur;
                return true;
            }
        return false;
    };
    for (const Parametre &p : bruts) {
        const QByteArray base =
            p.nom.left(p.nom.indexOf('*') < 0 ? p.nom.size() : p.nom.indexOf('*'));
        if (std::any_of(parametres.begin(), parametres.end(),
                        [&](const Parametre &q) { return q.nom == base; }))
            continue;
        // A plain value wins, then name* (RFC 2231 with a charset), then the sections
        // name*0, name*1*, ... joined (the charset given by the first section when it is coded).
        QByteArray v;
        if (valeurDe(base, v)) {
            parametres.append({base, v});
        } else if (valeurDe(base + '*', v)) {
            parametres.append({base, decoder2231(v)});
        } else {
            QByteArray joint;
            bool code = false;
            for (int section = 0; section < 64; ++section) {
                const QByteArray n = base + '*' + QByteArray::number(section);
                if (valeurDe(n, v)) {
                    joint += v;
                } else if (valeurDe(n + '*', v)) {
                    joint += v;
                    code = code || section == 0;
                } else {
                    break;
                }
            }
            parametres.append({base, code ? decoder2231(joint) : joint});
        }
    }
    return parametres;
}

QByteArray typeEtParametres(const QByteArray &valeur, QList<Parametre> &parametres) {
    // Tokens separated by ';' outside quoted strings and comments.
    QList<QByteArray> morceaux;
    QByteArray courant;
    bool guillemets = false;
    int commentaire = 0;
    for (qsizetype i = 0; i < valeur.size(); ++i) {
        const char c = valeur[i];
        if (guillemets) {
            if (c == '\\' && i + 1 < valeur.size())
                courant += valeur[++i];
            else if (c == '"')
                guillemets = false;
            else
                courant += c;
        } else if (commentaire > 0) {
            commentaire += c == '(' ? 1 : c == ')' ? -1 : 0;
        } else if (c == '"') {
            guillemets = true;
        } else if (c == '(') {
            commentaire = 1;
        } else if (c == ';') {
            morceaux.append(courant);
            courant.clear();
        } else {
            courant += c;
        }
    }
    morceaux.append(courant);
    QList<Parametre> bruts;
    for (qsizetype k = 1; k < morceaux.size(); ++k) {
        const qsizetype egal = morceaux[k].indexOf('=');
        if (egal > 0)
            bruts.append(
                {morceaux[k].left(egal).trimmed().toLower(), morceaux[k].mid(egal + 1).trimmed()});
    }
    parametres += joindreParametres(bruts);
    return morceaux.value(0).trimmed().toLower();
}

} // namespace mime

} // namespace album::courrier
