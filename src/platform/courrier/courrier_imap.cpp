// Reading IMAP responses and BODYSTRUCTUREs, writing command pieces (pure).
#include "platform/courrier/courrier_imap.h"

#include "platform/courrier/courrier_mime.h"

#include <algorithm>
#include <limits>

namespace album::courrier::imap {

bool Valeur::est(const char *atome) const {
    return genre == Atome && texte.compare(atome, Qt::CaseInsensitive) == 0;
}

void Flux::compacter() {
    // What was handed out is dropped once it is most of the buffer: a copy of the rest then
    // costs less than the bytes already read.
    if (debut_ > 0 && (debut_ == tampon_.size() || debut_ > tampon_.size() / 2)) {
        tampon_.remove(0, debut_);
        curseur_ -= debut_;
        debut_ = 0;
    }
}

void Flux::ajouter(const char *octets, qsizetype n) {
    if (horslimites_ || n <= 0)
        return;
    compacter();
    tampon_.append(octets, n);
}

char *Flux::place(qsizetype n) {
    compacter();
    const qsizetype avant = tampon_.size();
    // Inside a literal still arriving (its size announced, at most LitteralMax) the buffer
    // takes the whole of it at once: a message coming in pieces is never copied into ever
    // larger buffers on its way.
    if (curseur_ > avant)
        tampon_.reserve(curseur_ + n);
    tampon_.resize(avant + n);
    return tampon_.data() + avant;
}

void Flux::recus(qsizetype n, qsizetype k) {
    tampon_.truncate(tampon_.size() - n + (horslimites_ ? 0 : std::clamp<qsizetype>(k, 0, n)));
}

namespace {

// A literal at least this large is handed over without a copy (see Flux::suivante).
constexpr qsizetype LitteralSansCopie = 64 * 1024;

Reponse analyserPropre(QByteArray unite);

// The size announced by a line that ends with "{n}" or "{n+}" (before CR LF), or -1. A size
// of more digits than a 64-bit count holds is given as the largest count: out of bounds, never
// read as another number or as no literal.
qint64 litteralAnnonce(const QByteArray &t, qsizetype finLigne) {
    qsizetype i = finLigne; // on '\n'
    if (i > 0 && t[i - 1] == '\r')
        --i;
    if (i == 0 || t[i - 1] != '}')
        return -1;
    qsizetype j = i - 1;
    if (j > 0 && t[j - 1] == '+')
        --j;
    qsizetype k = j;
    while (k > 0 && t[k - 1] >= '0' && t[k - 1] <= '9')
        --k;
    if (k == j || k == 0 || t[k - 1] != '{')
        return -1;
    bool ok = false;
    const qint64 n = j - k <= 18 ? t.mid(k, j - k).toLongLong(&ok) : 0;
    return ok ? n : std::numeric_limits<qint64>::max();
}

} // namespace

std::optional<Reponse> Flux::suivante() {
    while (!horslimites_) {
        if (curseur_ > tampon_.size())
            return std::nullopt; // inside a literal still arriving
        const qsizetype fin = tampon_.indexOf('\n', curseur_);
        if (fin < 0) {
            curseur_ = tampon_.size(); // nothing before here needs another look
            if (curseur_ - debut_ > LigneMax + LitteralMax)
                horslimites_ = true;
            return std::nullopt;
        }
        if (fin - debut_ > LigneMax + LitteralMax) {
            horslimites_ = true;
            return std::nullopt;
        }
        const qint64 n = litteralAnnonce(tampon_, fin);
        if (n > LitteralMax) {
            horslimites_ = true;
            return std::nullopt;
        }
        if (n >= 0) {
            curseur_ = fin + 1 + n;
            continue;
        }
        if (fin + 1 - debut_ >= LitteralSansCopie) {
            // A large response (a whole message) takes the buffer with it; what follows it
            // starts a new one.
            QByteArray unite = std::move(tampon_);
            tampon_ = QByteArray(unite.constData() + fin + 1, unite.size() - fin - 1);
            unite.truncate(fin + 1);
            unite.remove(0, debut_);
            debut_ = curseur_ = 0;
            return analyserPropre(std::move(unite));
        }
        const QByteArrayView unite(tampon_.constData() + debut_, fin + 1 - debut_);
        debut_ = curseur_ = fin + 1;
        return analyser(unite);
    }
    return std::nullopt;
}

namespace {

class Lecteur {
public:
    // `proprietaire`: the bytes of `u`, which the first large literal may take as its value.
    explicit Lecteur(QByteArrayView u, QByteArray *proprietaire = nullptr)
        : u_(u), proprietaire_(proprietaire) {}

    bool fin() const { return i_ >= u_.size() || u_[i_] == '\r' || u_[i_] == '\n'; }
    void blancs() {
        while (i_ < u_.size() && u_[i_] == ' ')
            ++i_;
    }
    // The next word up to a blank (a tag, a state).
    QByteArray mot() {
        blancs();
        const qsizetype d = i_;
        while (i_ < u_.size() && u_[i_] != ' ' && u_[i_] != '\r' && u_[i_] != '\n')
            ++i_;
        return u_.sliced(d, i_ - d).toByteArray();
    }
    QByteArray reste() {
        blancs();
        qsizetype f = u_.size();
        while (f > i_ && (u_[f - 1] == '\n' || u_[f - 1] == '\r'))
            --f;
        return u_.sliced(i_, f - i_).toByteArray();
    }
    qsizetype position() const { return i_; }
    void aller(qsizetype p) { i_ = p; }

    bool valeur(Valeur &v, int profondeur) {
        blancs();
        if (i_ >= u_.size())
            return false;
        const char c = u_[i_];
        if (c == '(')
            return liste(v, profondeur);
        if (c == '"')
            return guillemets(v);
        if (c == '{')
            return litteral(v);
        if (c == ')' || c == '\r' || c == '\n')
            return false;
        return atome(v);
    }

private:
    bool liste(Valeur &v, int profondeur) {
        if (profondeur >= ImbricationMax)
            return false;
        ++i_;
        v.genre = Valeur::Liste;
        while (true) {
            blancs();
            if (i_ >= u_.size())
                return false;
            if (u_[i_] == ')') {
                ++i_;
                return true;
            }
            Valeur e;
            if (!valeur(e, profondeur + 1))
                return false;
            v.liste.append(std::move(e));
        }
    }
    bool guillemets(Valeur &v) {
        ++i_;
        v.genre = Valeur::Chaine;
        while (i_ < u_.size()) {
            const char c = u_[i_++];
            if (c == '"')
                return true;
            if (c == '\r' || c == '\n')
                return false;
            if (c == '\\' && i_ < u_.size())
                v.texte += u_[i_++];
            else
                v.texte += c;
        }
        return false;
    }
    bool litteral(Valeur &v) {
        const qsizetype ferme = u_.indexOf('}', i_);
        if (ferme < 0)
            return false;
        QByteArrayView chiffres = u_.sliced(i_ + 1, ferme - i_ - 1);
        if (chiffres.endsWith('+'))
            chiffres.chop(1);
        bool ok = false;
        const qint64 n = chiffres.toByteArray().toLongLong(&ok);
        qsizetype debut = ferme + 1;
        if (debut < u_.size() && u_[debut] == '\r')
            ++debut;
        if (!ok || n < 0 || debut >= u_.size() || u_[debut] != '\n' || debut + 1 + n > u_.size())
            return false;
        v.genre = Valeur::Chaine;
        if (proprietaire_ && n >= LitteralSansCopie && u_.data() == proprietaire_->constData()) {
            // The reading goes on over a copy of what follows the literal (a few bytes), and
            // the response's bytes, cut down to the literal, become its value.
            suite_ = u_.sliced(debut + 1 + n).toByteArray();
            QByteArray octets = std::move(*proprietaire_);
            proprietaire_ = nullptr;
            octets.truncate(debut + 1 + n);
            octets.remove(0, debut + 1);
            v.texte = std::move(octets);
            u_ = QByteArrayView(suite_);
            i_ = 0;
            return true;
        }
        v.texte = u_.sliced(debut + 1, n).toByteArray();
        i_ = debut + 1 + n;
        return true;
    }
    bool atome(Valeur &v) {
        const qsizetype d = i_;
        int crochets = 0;
        while (i_ < u_.size()) {
            const char c = u_[i_];
            if (c == '[')
                ++crochets;
            else if (c == ']' && crochets > 0)
                --crochets;
            else if (crochets == 0 && (c == ' ' || c == '(' || c == ')' || c == '"' || c == '\r' ||
                                       c == '\n' || c == '{'))
                break;
            else if (c == '\r' || c == '\n')
                return false; // a bracket left open to the end of the line
            ++i_;
        }
        if (i_ == d)
            return false;
        v.texte = u_.sliced(d, i_ - d).toByteArray();
        v.genre = v.texte.compare("NIL", Qt::CaseInsensitive) == 0 ? Valeur::Nil : Valeur::Atome;
        if (v.genre == Valeur::Nil)
            v.texte.clear();
        return true;
    }

    QByteArrayView u_;
    qsizetype i_ = 0;
    QByteArray *proprietaire_;
    QByteArray suite_; // what follows a literal taken without a copy
};

bool etatDeStatut(const QByteArray &mot) {
    for (const char *e : {"OK", "NO", "BAD", "BYE", "PREAUTH"})
        if (mot.compare(e, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

Reponse analyserDans(QByteArrayView unite, QByteArray *proprietaire) {
    Reponse r;
    Lecteur l(unite, proprietaire);
    r.etiquette = l.mot();
    if (r.etiquette == "+") {
        r.texte = l.reste();
        return r;
    }
    const qsizetype apresEtiquette = l.position();
    const QByteArray etat = l.mot();
    if (r.etiquette != "*" || etatDeStatut(etat)) {
        r.etat = etat.toUpper();
        r.texte = l.reste();
        return r;
    }
    l.aller(apresEtiquette);
    while (true) {
        l.blancs();
        if (l.fin())
            break;
        Valeur v;
        if (!l.valeur(v, 0)) {
            r.malformee = true;
            break;
        }
        r.valeurs.append(std::move(v));
    }
    return r;
}

Reponse analyserPropre(QByteArray unite) {
    const QByteArrayView vue(unite);
    return analyserDans(vue, &unite);
}

} // namespace

Reponse analyser(QByteArrayView unite) {
    return analyserDans(unite, nullptr);
}

QList<Element> elementsFetch(const Reponse &r) {
    QList<Element> e;
    if (r.etiquette != "*" || r.valeurs.size() < 3 || !r.valeurs[1].est("FETCH") ||
        !r.valeurs[2].estListe())
        return e;
    const QList<Valeur> &l = r.valeurs[2].liste;
    for (qsizetype i = 0; i + 1 < l.size(); i += 2)
        e.append({l[i].chaine().toUpper(), l[i + 1]});
    return e;
}

const Valeur *element(const QList<Element> &elements, const char *nom) {
    for (const Element &e : elements)
        if (e.nom == nom)
            return &e.valeur;
    return nullptr;
}

QByteArray codeReponse(const QByteArray &texte) {
    const QByteArray t = texte.trimmed();
    if (!t.startsWith('['))
        return {};
    const qsizetype f = t.indexOf(']');
    return f < 0 ? QByteArray() : t.mid(1, f - 1);
}

namespace {

struct FeuilleStructure {
    PartieStructure partie;
    bool nomfichier = false;
    bool alternative = false;
};

struct Parcours {
    QList<FeuilleStructure> feuilles;
    int parties = 0;
};

// Name/value pairs of a parameter list ("charset" "utf-8" "name" "x.wav"); NIL gives none.
QList<mime::Parametre> parametres(const Valeur &v) {
    QList<mime::Parametre> p;
    if (!v.estListe())
        return p;
    for (qsizetype i = 0; i + 1 < v.liste.size(); i += 2)
        p.append({v.liste[i].chaine().toLower(), v.liste[i + 1].chaine()});
    return p;
}

// A file name among the parameters, under `nom`, `nom*` or `nom*0`... (RFC 2231), in UTF-8.
bool nomDeclare(const QList<mime::Parametre> &p, const QByteArray &nom, QByteArray &valeur) {
    valeur = mime::parametre(mime::joindreParametres(p), nom);
    return !valeur.isEmpty();
}

bool parcourir(const Valeur &v, const QByteArray &section, int profondeur, bool alternative,
               Parcours &p) {
    if (!v.estListe() || v.liste.isEmpty() || ++p.parties > PartiesMimeMax)
        return false;
    const QList<Valeur> &l = v.liste;
    if (l[0].estListe()) {
        if (profondeur + 1 > ProfondeurMimeMax)
            return false;
        qsizetype n = 0;
        while (n < l.size() && l[n].estListe())
            ++n;
        const QByteArray sous = n < l.size() ? l[n].chaine().toLower() : QByteArray();
        for (qsizetype i = 0; i < n; ++i) {
            const QByteArray s =
                (section.isEmpty() ? QByteArray() : section + '.') + QByteArray::number(i + 1);
            if (!parcourir(l[i], s, profondeur + 1, alternative || sous == "alternative", p))
                return false;
        }
        return true;
    }
    if (l.size() < 7)
        return false;
    FeuilleStructure f;
    f.partie.section = section.isEmpty() ? QByteArray("1") : section;
    f.partie.type = l[0].chaine().toLower() + '/' + l[1].chaine().toLower();
    const QList<mime::Parametre> champs = parametres(l[2]);
    f.partie.charset = mime::parametre(mime::joindreParametres(champs), "charset").toLower();
    f.partie.codage = l[5].chaine().toLower();
    f.partie.taille = l[6].chaine().toLongLong();
    // Extension data after the type's own fields: md5, then the disposition.
    const qsizetype propres = f.partie.type == "message/rfc822"   ? 10
                              : f.partie.type.startsWith("text/") ? 8
                                                                  : 7;
    QByteArray nom;
    if (propres + 1 < l.size() && l[propres + 1].estListe() && l[propres + 1].liste.size() >= 2)
        f.nomfichier = nomDeclare(parametres(l[propres + 1].liste[1]), "filename", nom);
    if (!f.nomfichier)
        f.nomfichier = nomDeclare(champs, "name", nom);
    f.partie.nom = mime::decoderEntete(nom);
    f.alternative = alternative;
    p.feuilles.append(f);
    return true;
}

} // namespace

Structure lireStructure(const Valeur &bodystructure) {
    Structure s;
    Parcours p;
    if (!parcourir(bodystructure, {}, 0, false, p))
        return s;
    s.lisible = true;
    for (const FeuilleStructure &f : p.feuilles) {
        if (!s.avecnote && f.partie.type == "text/plain" && !f.nomfichier) {
            s.avecnote = true;
            s.note = f.partie;
        } else if (!s.avecpiece && !f.alternative) {
            s.avecpiece = true;
            s.piece = f.partie;
        }
    }
    return s;
}

QByteArray nomBoite(const QString &nom) {
    if (nom.contains(u'\r') || nom.contains(u'\n') || nom.contains(QChar(0)))
        return {};
    QByteArray utf7;
    QByteArray utf16; // a run of characters to encode, UTF-16 big-endian
    const auto vider = [&] {
        if (utf16.isEmpty())
            return;
        QByteArray b = utf16.toBase64(QByteArray::OmitTrailingEquals);
        b.replace('/', ',');
        utf7 += '&' + b + '-';
        utf16.clear();
    };
    for (QChar c : nom) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u <= 0x7E) {
            vider();
            utf7 += u == '&' ? QByteArray("&-") : QByteArray(1, static_cast<char>(u));
        } else {
            utf16 += static_cast<char>(u >> 8);
            utf16 += static_cast<char>(u & 0xFF);
        }
    }
    vider();
    QByteArray cite = "\"";
    for (char c : utf7) {
        if (c == '"' || c == '\\')
            cite += '\\';
        cite += c;
    }
    return cite + '"';
}

QByteArray ensembleUid(QList<quint32> uids) {
    std::sort(uids.begin(), uids.end());
    uids.erase(std::unique(uids.begin(), uids.end()), uids.end());
    QByteArray s;
    for (qsizetype i = 0; i < uids.size();) {
        qsizetype j = i;
        while (j + 1 < uids.size() && uids[j + 1] == uids[j] + 1)
            ++j;
        if (!s.isEmpty())
            s += ',';
        s += QByteArray::number(uids[i]);
        if (j > i)
            s += ':' + QByteArray::number(uids[j]);
        i = j + 1;
    }
    return s;
}

QString debutTexte(const QByteArray &octets, const PartieStructure &p, bool tronque) {
    QByteArray o = octets;
    if (p.codage == "base64") {
        o = mime::decoderBase64(o);
    } else if (p.codage == "quoted-printable") {
        if (tronque) {
            // An escape or a soft break cut by the end of the bytes fetched.
            const qsizetype egal = o.lastIndexOf('=');
            if (egal >= 0 && o.size() - egal < 3)
                o.truncate(egal);
        }
        o = mime::decoderQuotedPrintable(o);
    }
    return mime::finsDeLigneCrLf(mime::decoderTexte(o, p.charset, tronque));
}

} // namespace album::courrier::imap
