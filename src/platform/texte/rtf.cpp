#include "platform/texte/rtf.h"
#include "platform/texte/bornes.h"

#include "platform/base/erreurs.h"

#include <QMap>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace album::rtf {

namespace {

// Windows-1252 0x80-0x9F; the five unassigned bytes map to themselves, as Windows does.
constexpr char16_t table1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

[[noreturn]] void malForme(const QString &detail) {
    throw Erreur(TypeErreur::FormatFichierIncorrect, detail);
}

} // namespace

QChar depuis1252(unsigned char octet) {
    if (octet >= 0x80 && octet <= 0x9F)
        return QChar(table1252[octet - 0x80]);
    return QChar(octet);
}

int vers1252(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (table1252[i] == u)
            return 0x80 + i;
    return -1;
}

QString DocumentRtf::texte() const {
    QStringList lignes;
    for (const auto &p : paragraphes) {
        QString l;
        for (const auto &s : p.segments)
            l += s.texte;
        lignes << l;
    }
    return lignes.join(QLatin1Char('\n'));
}

// ---------------------------------------------------------------------------------------
// Reader

namespace {

enum class Destination { Texte, Polices, Couleurs, Ignorer };

// What a group saves and restores. Font and colour are kept as table indexes and resolved
// when text is emitted, because \deff and \cf may come before the tables they refer to.
struct Etat {
    Destination dest = Destination::Texte;
    int police = -1; // -1: the \deff font
    int couleur = 0; // 0: automatic
    double taille = 12;
    bool gras = false, italique = false, souligne = false, barre = false;
    int uc = 1; // bytes to skip after \uN
    Alignement alignement = Alignement::Gauche;
    bool operator==(const Etat &) const = default;
};

// A control word as it stands in the file: `mot` looks into the bytes read, so that the
// millions of words of a long text cost no allocation.
struct MotControle {
    std::string_view mot; // letters (at most 32), or the one symbol character of a symbol
    bool aParametre = false;
    int parametre = 0;
};

int chiffreHexa(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

class Lecteur {
public:
    // `limite`: past that many paragraphs the reading stops (TexteTropGrand); -1: none.
    Lecteur(const QByteArray &o, const FormatCar &defaut, qsizetype limite = -1)
        : o_(o), defaut_(defaut), limite_(limite) {
        e_.taille = defaut.taille;
    }
    DocumentRtf lire();

private:
    bool estSymbole(char c) const { return !(std::isalpha(static_cast<unsigned char>(c))); }
    MotControle lireMot();
    void ouvrirGroupe();
    bool fermerGroupe(); // false when the outer group closes
    void caractere(QChar c);
    void octet(unsigned char c);
    void mot(const MotControle &m);
    void texteBrut();
    bool motCaractere(std::string_view w, bool on);
    bool motDestination(std::string_view w);
    bool motSpecial(std::string_view w);
    void finParagraphe();
    void validerPolice();
    FormatCar formatCourant() const;

    const QByteArray &o_;
    qsizetype i_ = 0;
    FormatCar defaut_;
    qsizetype limite_;
    Etat e_;
    QList<Etat> pile_;
    bool etoile_ = false; // "\*" seen: the group is an ignorable destination
    int aSauter_ = 0;     // fallback characters left to skip after \uN
    int policeDeff_ = 0;
    QMap<int, QString> polices_;
    int policeTable_ = -1;
    QString nomPolice_;
    QList<QColor> couleurs_;
    int rouge_ = -1, vert_ = -1, bleu_ = -1;
    DocumentRtf doc_;
    Paragraphe par_;
    // The format of the last character and the state it was made from: most characters
    // follow one in the same state, and making a format costs a table look-up and a copy.
    Etat etatFormat_;
    FormatCar format_;
    bool formatValide_ = false;
    // The last segment of `par_` is known to be in `format_`: the next character joins it
    // without comparing formats.
    bool suiteFormat_ = false;
};

MotControle Lecteur::lireMot() {
    MotControle m;
    if (i_ >= o_.size())
        return m;
    const char *octets = o_.constData();
    if (estSymbole(octets[i_])) {
        m.mot = std::string_view(octets + i_, 1);
        ++i_;
        return m;
    }
    // Control words are at most 32 letters and parameters fit in 16 bits in practice; longer
    // ones are consumed and truncated so that a damaged file still moves forward.
    const qsizetype debut = i_;
    while (i_ < o_.size() && std::isalpha(static_cast<unsigned char>(octets[i_])))
        ++i_;
    m.mot = std::string_view(octets + debut, std::size_t(std::min<qsizetype>(i_ - debut, 32)));
    bool negatif = false;
    if (i_ + 1 < o_.size() && octets[i_] == '-' &&
        std::isdigit(static_cast<unsigned char>(octets[i_ + 1]))) {
        negatif = true;
        ++i_;
    }
    long long v = 0;
    while (i_ < o_.size() && std::isdigit(static_cast<unsigned char>(octets[i_]))) {
        m.aParametre = true;
        if (v < 100000000)
            v = v * 10 + (octets[i_] - '0');
        ++i_;
    }
    m.parametre = static_cast<int>(negatif ? -v : v);
    if (i_ < o_.size() && octets[i_] == ' ')
        ++i_;
    return m;
}

void Lecteur::ouvrirGroupe() {
    if (pile_.size() + 1 >= profondeurMax)
        malForme(QStringLiteral("groupes imbriqués trop profondément"));
    pile_.push_back(e_);
    aSauter_ = 0;
}

bool Lecteur::fermerGroupe() {
    aSauter_ = 0;
    etoile_ = false;
    if (e_.dest == Destination::Polices)
        validerPolice();
    if (pile_.isEmpty())
        return false;
    e_ = pile_.takeLast();
    return true;
}

void Lecteur::validerPolice() {
    if (policeTable_ >= 0 && !nomPolice_.trimmed().isEmpty())
        polices_.insert(policeTable_, nomPolice_.trimmed());
    formatValide_ = false;
    suiteFormat_ = false;
    nomPolice_.clear();
}

FormatCar Lecteur::formatCourant() const {
    FormatCar f;
    const int p = e_.police >= 0 ? e_.police : policeDeff_;
    f.police = polices_.value(p, defaut_.police);
    f.taille = e_.taille;
    f.gras = e_.gras;
    f.italique = e_.italique;
    f.souligne = e_.souligne;
    f.barre = e_.barre;
    if (e_.couleur > 0 && e_.couleur < couleurs_.size())
        f.couleur = couleurs_[e_.couleur];
    else if (e_.couleur == 0 && !couleurs_.isEmpty())
        f.couleur = couleurs_[0];
    return f;
}

void Lecteur::caractere(QChar c) {
    switch (e_.dest) {
    case Destination::Texte: {
        // A control character (from \'08 or \u8) is no text a box shows, and the writer leaves
        // it out: keeping it would make the text shown differ from the text saved.
        if (c.unicode() < 0x20 && c != QLatin1Char('\t'))
            break;
        if (!formatValide_ || !(etatFormat_ == e_)) {
            format_ = formatCourant();
            etatFormat_ = e_;
            formatValide_ = true;
            suiteFormat_ = false;
        }
        if (suiteFormat_) {
            par_.segments.last().texte += c;
        } else if (!par_.segments.isEmpty() && par_.segments.last().format == format_) {
            par_.segments.last().texte += c;
            suiteFormat_ = true;
        } else {
            par_.segments.push_back({QString(c), format_});
            suiteFormat_ = true;
        }
        break;
    }
    case Destination::Polices:
        if (c == QLatin1Char(';'))
            validerPolice();
        else
            nomPolice_ += c;
        break;
    case Destination::Couleurs:
        if (c == QLatin1Char(';')) {
            const bool defini = rouge_ >= 0 || vert_ >= 0 || bleu_ >= 0;
            formatValide_ = false;
            suiteFormat_ = false;
            couleurs_.push_back(defini ? QColor(qBound(0, rouge_, 255), qBound(0, vert_, 255),
                                                qBound(0, bleu_, 255))
                                       : QColor());
            rouge_ = vert_ = bleu_ = -1;
        }
        break;
    case Destination::Ignorer:
        break;
    }
}

void Lecteur::octet(unsigned char c) {
    if (c == '\r' || c == '\n' || c == 0)
        return;
    if (aSauter_ > 0) {
        --aSauter_;
        return;
    }
    if (c == '\t') {
        caractere(QLatin1Char('\t'));
        return;
    }
    if (c < 0x20)
        return;
    caractere(depuis1252(c));
}

// Bytes that are text as they stand: neither a control character nor one of \ { }.
bool estBrut(char c) {
    return static_cast<unsigned char>(c) >= 0x20 && c != '\\' && c != '{' && c != '}';
}

// The bytes from i_ up to the next control word, group or line end. In the text, their
// first byte makes or finds the segment of the current format and the others join it at
// once, as `octet` would one by one: a long text is mostly such runs.
void Lecteur::texteBrut() {
    const char *o = o_.constData();
    const char premier = o[i_++];
    const bool suite = e_.dest == Destination::Texte && aSauter_ == 0 && estBrut(premier);
    octet(static_cast<unsigned char>(premier));
    if (!suite)
        return;
    QString &texte = par_.segments.last().texte;
    QChar tampon[256];
    int n = 0;
    for (; i_ < o_.size() && estBrut(o[i_]); ++i_) {
        tampon[n++] = depuis1252(static_cast<unsigned char>(o[i_]));
        if (n == 256) {
            texte.append(tampon, n);
            n = 0;
        }
    }
    texte.append(tampon, n);
}

void Lecteur::finParagraphe() {
    if (e_.dest != Destination::Texte)
        return;
    par_.alignement = e_.alignement;
    doc_.paragraphes.push_back(std::move(par_));
    // A million paragraphs take seconds to read before anything is shown: stop at the bound.
    if (limite_ >= 0 && doc_.paragraphes.size() > limite_)
        throw TexteTropGrand(QStringLiteral("plus de %1 paragraphes").arg(limite_));
    par_ = Paragraphe{};
    suiteFormat_ = false;
}

} // namespace

namespace {

// Character formatting words. `on` is false for "\b0" and the like.
bool Lecteur::motCaractere(std::string_view w, bool on) {
    if (w == "b")
        e_.gras = on;
    else if (w == "i")
        e_.italique = on;
    else if (w == "strike" || w == "striked")
        e_.barre = on;
    else if (w == "ulnone")
        e_.souligne = false;
    else if (w.starts_with("ul") && w != "ulc")
        e_.souligne = on; // \ul, \uld, \uldb, \ulw, \ulwave ...: all shown as underline
    else
        return false;
    return true;
}

// Destinations whose content is not text, in the order of `std::string_view`, so that each
// word is looked up by halving.
constexpr std::array<std::string_view, 47> destinationsIgnorees = [] {
    std::array<std::string_view, 47> t = {"stylesheet",
                                          "info",
                                          "pict",
                                          "object",
                                          "header",
                                          "headerl",
                                          "headerr",
                                          "headerf",
                                          "footer",
                                          "footerl",
                                          "footerr",
                                          "footerf",
                                          "footnote",
                                          "fldinst",
                                          "listtable",
                                          "listoverridetable",
                                          "revtbl",
                                          "rsidtbl",
                                          "xmlnstbl",
                                          "themedata",
                                          "colorschememapping",
                                          "latentstyles",
                                          "datastore",
                                          "filetbl",
                                          "generator",
                                          "template",
                                          "nonshppict",
                                          "objdata",
                                          "private",
                                          "pgdsctbl",
                                          "shp",
                                          "bkmkstart",
                                          "bkmkend",
                                          "annotation",
                                          "atnid",
                                          "atnauthor",
                                          "comment",
                                          "title",
                                          "author",
                                          "operator",
                                          "keywords",
                                          "doccomm",
                                          "subject",
                                          "company",
                                          "category",
                                          "txfieldtext",
                                          "userprops"};
    std::sort(t.begin(), t.end());
    return t;
}();

// Destinations whose content is not text. Groups opened inside them inherit the state.
bool Lecteur::motDestination(std::string_view w) {
    if (w == "fonttbl") {
        e_.dest = Destination::Polices;
        policeTable_ = -1;
        nomPolice_.clear();
    } else if (w == "colortbl") {
        e_.dest = Destination::Couleurs;
    } else if (std::binary_search(destinationsIgnorees.begin(), destinationsIgnorees.end(), w)) {
        e_.dest = Destination::Ignorer;
    } else {
        return false;
    }
    return true;
}

struct MotCaractere {
    std::string_view mot;
    char16_t caractere;
};

// Words that stand for one character.
constexpr std::array<MotCaractere, 17> motsCaracteres = {{{"tab", u'\t'},
                                                          {"cell", u'\t'},
                                                          {"emdash", 0x2014},
                                                          {"endash", 0x2013},
                                                          {"bullet", 0x2022},
                                                          {"lquote", 0x2018},
                                                          {"rquote", 0x2019},
                                                          {"ldblquote", 0x201C},
                                                          {"rdblquote", 0x201D},
                                                          {"emspace", 0x2003},
                                                          {"enspace", 0x2002},
                                                          {"qmspace", 0x2005},
                                                          {"~", 0x00A0},
                                                          {"_", 0x2011},
                                                          {"\\", u'\\'},
                                                          {"{", u'{'},
                                                          {"}", u'}'}}};

// Words that stand for characters or breaks.
bool Lecteur::motSpecial(std::string_view w) {
    for (const MotCaractere &m : motsCaracteres)
        if (m.mot == w) {
            caractere(QChar(m.caractere));
            return true;
        }
    // A line break becomes a paragraph break, so that the box's text reads
    // CR LF for both, and positions count them alike.
    if (w == "par" || w == "line" || w == "row" || w == "sect" || w == "page" || w == "\n" ||
        w == "\r") {
        finParagraphe();
        return true;
    }
    return false;
}

void Lecteur::mot(const MotControle &m) {
    const std::string_view w = m.mot;
    if (w == "'") { // \'hh: one Windows-1252 byte
        int v = 0, n = 0;
        for (int h; n < 2 && i_ < o_.size() && (h = chiffreHexa(o_[i_])) >= 0; ++i_, ++n)
            v = v * 16 + h;
        if (n > 0)
            octet(static_cast<unsigned char>(v));
        return;
    }
    if (w == "bin") { // binary data: skipped whole, bounded by the file
        i_ = qMin(o_.size(), i_ + qMax(0, m.parametre));
        return;
    }
    if (aSauter_ > 0) { // a control word in the fallback of \uN counts as one character
        --aSauter_;
        return;
    }
    if (w == "*") {
        etoile_ = true;
        return;
    }
    if (etoile_) { // {\*\destination ...}: a destination we do not know
        etoile_ = false;
        if (e_.dest != Destination::Ignorer && !motDestination(w))
            e_.dest = Destination::Ignorer;
        return;
    }
    const bool on = !m.aParametre || m.parametre != 0;
    if (w == "u") {
        int v = m.parametre < 0 ? m.parametre + 65536 : m.parametre;
        if (v > 0 && v <= 0xFFFF)
            caractere(QChar(static_cast<char16_t>(v)));
        aSauter_ = e_.uc;
    } else if (w == "uc") {
        e_.uc = qBound(0, m.parametre, 10);
    } else if (motCaractere(w, on) || motDestination(w) || motSpecial(w)) {
    } else if (w == "plain") {
        e_.police = -1;
        e_.couleur = 0;
        e_.taille = defaut_.taille;
        e_.gras = e_.italique = e_.souligne = e_.barre = false;
    } else if (w == "f") {
        if (e_.dest == Destination::Polices) {
            validerPolice();
            policeTable_ = m.parametre;
        } else {
            e_.police = m.parametre;
        }
    } else if (w == "deff") {
        policeDeff_ = m.parametre;
        formatValide_ = false;
    } else if (w == "fs") {
        e_.taille = m.parametre > 0 ? qMin(m.parametre, 3276) / 2.0 : defaut_.taille;
    } else if (w == "cf") {
        e_.couleur = qMax(0, m.parametre);
    } else if (w == "red" || w == "green" || w == "blue") {
        (w == "red" ? rouge_ : w == "green" ? vert_ : bleu_) = m.parametre;
    } else if (w == "pard") {
        e_.alignement = Alignement::Gauche;
    } else if (w == "ql" || w == "qc" || w == "qr" || w == "qj") {
        e_.alignement = w == "ql"   ? Alignement::Gauche
                        : w == "qc" ? Alignement::Centre
                        : w == "qr" ? Alignement::Droite
                                    : Alignement::Justifie;
    }
    // Any other word (\ansi, \viewkind, \lang, \sa, \li ...) changes nothing we show.
}

DocumentRtf Lecteur::lire() {
    if (!o_.startsWith("{\\rtf"))
        malForme(QStringLiteral("le texte ne commence pas par {\\rtf"));
    i_ = 1;
    bool ferme = false;
    while (i_ < o_.size() && !ferme) {
        const char c = o_[i_++];
        if (c == '{') {
            ouvrirGroupe();
        } else if (c == '}') {
            ferme = !fermerGroupe();
        } else if (c == '\\') {
            mot(lireMot());
        } else {
            etoile_ = false;
            --i_;
            texteBrut();
        }
    }
    // A word processor opens a file whose outer group lacks its final brace; a file cut
    // inside an inner group has lost part of its content.
    if (!ferme && !pile_.isEmpty())
        malForme(QStringLiteral("accolades non fermées en fin de fichier"));
    if (!par_.segments.isEmpty() || doc_.paragraphes.isEmpty()) {
        par_.alignement = e_.alignement;
        doc_.paragraphes.push_back(par_);
    }
    return doc_;
}

} // namespace

DocumentRtf lire(const QByteArray &octets, const FormatCar &defaut) {
    return Lecteur(octets, defaut).lire();
}

// ---------------------------------------------------------------------------------------
// Writer

namespace {

void ajouterTexte(QByteArray &out, const QString &texte, bool nomPolice = false) {
    for (const QChar c : texte) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            if (nomPolice)
                continue;
            out += '\\';
            out += static_cast<char>(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == 0x2028 || u == 0x0B) {
            out += "\\line ";
        } else if (u < 0x20 || (nomPolice && u == ';')) {
            continue;
        } else if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (const int b = vers1252(c); b >= 0) {
            out += "\\'" + QByteArray::number(b, 16).rightJustified(2, '0');
        } else {
            out += "\\u" + QByteArray::number(static_cast<short>(u)) + '?';
        }
    }
}

struct Tables {
    QStringList polices;
    QList<QColor> couleurs; // colour n of the table is couleurs[n - 1]; 0 is automatic

    explicit Tables(const DocumentRtf &doc) {
        for (const auto &p : doc.paragraphes)
            for (const auto &s : p.segments) {
                if (!polices.contains(s.format.police))
                    polices << s.format.police;
                const QColor c = s.format.couleur.isValid() ? s.format.couleur.toRgb() : QColor();
                if (c.isValid() && !couleurs.contains(c))
                    couleurs << c;
            }
        if (polices.isEmpty())
            polices << QStringLiteral("Arial");
    }
    int police(const QString &nom) const { return qMax(0, polices.indexOf(nom)); }
    int couleur(const QColor &c) const { return c.isValid() ? couleurs.indexOf(c.toRgb()) + 1 : 0; }
};

QByteArray entete(const Tables &t) {
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (int i = 0; i < t.polices.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
        ajouterTexte(out, t.polices[i].isEmpty() ? QStringLiteral("Arial") : t.polices[i], true);
        out += ";}";
    }
    out += "}\r\n";
    if (!t.couleurs.isEmpty()) {
        out += "{\\colortbl ;";
        for (const QColor &c : t.couleurs)
            out += "\\red" + QByteArray::number(c.red()) + "\\green" +
                   QByteArray::number(c.green()) + "\\blue" + QByteArray::number(c.blue()) + ';';
        out += "}\r\n";
    }
    return out + "\\viewkind4\\uc1";
}

// Control words that take the running format `f` to `g`.
QByteArray changements(const Tables &t, const FormatCar &f, const FormatCar &g) {
    QByteArray out;
    const auto bascule = [&out](bool a, bool b, const char *on, const char *off) {
        if (a != b)
            out += b ? on : off;
    };
    if (t.police(f.police) != t.police(g.police))
        out += "\\f" + QByteArray::number(t.police(g.police));
    const int fs = qMax(1, qRound(g.taille * 2));
    if (f.taille <= 0 || qMax(1, qRound(f.taille * 2)) != fs)
        out += "\\fs" + QByteArray::number(fs);
    bascule(f.gras, g.gras, "\\b", "\\b0");
    bascule(f.italique, g.italique, "\\i", "\\i0");
    bascule(f.souligne, g.souligne, "\\ul", "\\ulnone");
    bascule(f.barre, g.barre, "\\strike", "\\strike0");
    if (t.couleur(f.couleur) != t.couleur(g.couleur))
        out += "\\cf" + QByteArray::number(t.couleur(g.couleur));
    return out;
}

} // namespace

QByteArray ecrire(const DocumentRtf &doc) {
    const Tables t(doc);
    QByteArray out = entete(t);
    // The running format starts as \deff0 with no size, so that the first run states its
    // size: readers differ on the size of text that has none.
    FormatCar courant;
    courant.police = t.polices.first();
    courant.taille = 0;
    for (const auto &p : doc.paragraphes) {
        out += "\\pard";
        if (p.alignement == Alignement::Centre)
            out += "\\qc";
        else if (p.alignement == Alignement::Droite)
            out += "\\qr";
        else if (p.alignement == Alignement::Justifie)
            out += "\\qj";
        bool delimiteur = true; // the last control word still needs its delimiting space
        for (const auto &s : p.segments) {
            const QByteArray mots = changements(t, courant, s.format);
            courant = s.format;
            out += mots;
            delimiteur = delimiteur || !mots.isEmpty();
            if (delimiteur && !s.texte.isEmpty()) {
                out += ' ';
                delimiteur = false;
            }
            ajouterTexte(out, s.texte);
        }
        out += "\\par\r\n";
    }
    return out + "}\r\n";
}

DocumentRtf alleger(const DocumentRtf &doc) {
    DocumentRtf r;
    r.paragraphes.reserve(doc.paragraphes.size());
    qsizetype total = 0;
    for (const Paragraphe &p : doc.paragraphes) {
        const qsizetype permis =
            total >= segmentsParDocumentMax ? 1 : qsizetype(segmentsParParagrapheMax);
        if (p.segments.size() <= permis) {
            r.paragraphes.push_back(p);
            total += p.segments.size();
            continue;
        }
        Paragraphe q;
        q.alignement = p.alignement;
        q.segments = p.segments.mid(0, permis);
        QString reste;
        for (qsizetype i = permis; i < p.segments.size(); ++i)
            reste += p.segments[i].texte;
        q.segments.last().texte += reste;
        total += q.segments.size();
        r.paragraphes.push_back(std::move(q));
    }
    return r;
}

qsizetype motLePlusLong(const DocumentRtf &doc) {
    qsizetype plusLong = 0;
    for (const Paragraphe &p : doc.paragraphes) {
        qsizetype courant = 0;
        for (const Segment &s : p.segments)
            for (const QChar c : s.texte) {
                courant = c.isSpace() ? 0 : courant + 1;
                plusLong = std::max(plusLong, courant);
            }
    }
    return plusLong;
}

QString bornes() {
    return QStringLiteral("Un texte est limité à 10 Mo, à 50 000 paragraphes et à 50 000 "
                          "caractères par paragraphe.");
}

void verifierBornes(const DocumentRtf &doc, const QString &detail) {
    if (doc.paragraphes.size() > paragraphesMax)
        throw TexteTropGrand(
            QStringLiteral("%1 paragraphes %2").arg(doc.paragraphes.size()).arg(detail));
    for (const Paragraphe &p : doc.paragraphes) {
        qsizetype n = 0;
        for (const Segment &s : p.segments)
            n += s.texte.size();
        if (n > caracteresParParagrapheMax)
            throw TexteTropGrand(
                QStringLiteral("paragraphe de %1 caractères %2").arg(n).arg(detail));
    }
}

DocumentRtf lireBorne(const QByteArray &octets, const FormatCar &defaut, const QString &detail) {
    if (octets.size() > octetsMax)
        throw TexteTropGrand(QStringLiteral("%1 octets %2").arg(octets.size()).arg(detail));
    DocumentRtf doc = Lecteur(octets, defaut, paragraphesMax).lire();
    verifierBornes(doc, detail);
    return doc;
}

} // namespace album::rtf
