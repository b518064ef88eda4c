// The pure half of the mail layer: settings text, message composition and the reading of
// libcurl's answers.
#include "platform/courrier/courrier.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace album::courrier {

namespace {

// Both the settings text and the message's text lines end this way.
const QString CRLF = QStringLiteral("\r\n");

// The values of courrier.ini by section name (lower case, without brackets). A section's value
// is the first line after its `[name]` line that is neither blank nor a comment (`#` or `;` at
// its start), unless another section comes first: then it is empty. Lines before the first
// section (the title) are not read; a section met twice keeps its first value.
QHash<QString, QString> valeursParSection(const QString &texte) {
    QHash<QString, QString> valeurs;
    QString section;
    // Starts true so that the lines before the first section are passed over. False means that the
    // current section still waits for its value.
    bool prise = true;
    // CR LF comes first in the alternation, so the pair counts as one break and not as two.
    for (const QString &brute : texte.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        const QString ligne = brute.trimmed();
        if (ligne.startsWith(QLatin1Char('[')) && ligne.endsWith(QLatin1Char(']'))) {
            section = ligne.mid(1, ligne.size() - 2).trimmed().toLower();
            // A section already in the table counts as having its value, so the lines of its
            // repeat are skipped.
            prise = valeurs.contains(section);
            // The empty entry records the section at once. One that has no value line stays empty,
            // even if it comes again later with a value.
            if (!prise)
                valeurs.insert(section, QString());
        } else if (!prise && !ligne.isEmpty() && !ligne.startsWith(QLatin1Char('#')) &&
                   !ligne.startsWith(QLatin1Char(';'))) {
            valeurs.insert(section, ligne);
            prise = true;
        }
    }
    return valeurs;
}

// Tab and the codes 32 to 126 pass. CR, LF and the other controls do not, so enteteEncode puts a
// subject holding a line break in Base64 instead of letting it start a new header line.
bool estAscii(const QString &s) {
    for (QChar c : s)
        if (c.unicode() > 126 || (c.unicode() < 32 && c != u'\t'))
            return false;
    return true;
}

// Text lines end with CR LF whatever the user typed (CR alone from the text box included).
QString finsDeLigne(const QString &texte) {
    QString t = texte;
    // The order matters: pairs are first reduced to LF, then lone CRs, and only then is each LF
    // widened. "a\r\nb\rc" becomes "a\nb\nc", then gets two CR LF. Replacing the CRs first would
    // turn one pair into two breaks.
    t.replace(CRLF, QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t.replace(QStringLiteral("\n"), CRLF);
}

// Only the name goes through enteteEncode; the address is written as it is, between angle
// brackets.
QByteArray adresse(const QString &nom, const QString &courriel) {
    if (nom.isEmpty())
        return "<" + courriel.toUtf8() + ">";
    return enteteEncode(nom) + " <" + courriel.toUtf8() + ">";
}

// Base64 in lines of 76 characters (19 groups of 4, 57 bytes) ended by CR LF: `n` bytes of `p`
// into `sortie`, which takes base64Longueur(n); `n` a multiple of 57 unless it ends the data.
qsizetype base64Lignes(const unsigned char *p, qsizetype n, char *sortie) {
    static constexpr char table[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    char *s = sortie;
    int k = 0;
    for (qsizetype i = 0; i < n; i += 3) {
        // Bytes missing from the last group count as zero and their characters become '='. The
        // single byte 0x4D gives v = 0x4D0000, written "TQ==".
        const unsigned v = unsigned(p[i]) << 16 | (i + 1 < n ? unsigned(p[i + 1]) << 8 : 0u) |
                           (i + 2 < n ? unsigned(p[i + 2]) : 0u);
        *s++ = table[(v >> 18) & 63];
        *s++ = table[(v >> 12) & 63];
        *s++ = i + 1 < n ? table[(v >> 6) & 63] : '=';
        *s++ = i + 2 < n ? table[v & 63] : '=';
        // Setting k back to 0 keeps the block after the loop from ending a full last line a second
        // time.
        if ((k += 4) == 76) {
            *s++ = '\r';
            *s++ = '\n';
            k = 0;
        }
    }
    if (k > 0) {
        *s++ = '\r';
        *s++ = '\n';
    }
    return s - sortie;
}

// 57 bytes make 76 characters, and CR LF brings the line to 78.
constexpr qsizetype OctetsLigne = 57, CaracteresLigne = 78;

// Must give exactly what base64Lignes writes, since the announced size of the message rests on it.
// For 100 bytes: one full line of 78, then 43 bytes left, which make 15 groups, 60 characters and
// CR LF, so 140 in all. Zero bytes give 0, with no line end.
qsizetype base64Longueur(qsizetype n) {
    const qsizetype reste = n % OctetsLigne;
    return n / OctetsLigne * CaracteresLigne + (reste ? (reste + 2) / 3 * 4 + 2 : 0);
}

// Starts with header lines and the blank line that closes them, so it must be added where headers
// are still open. Line ends are made CR LF before encoding because quotedPrintable keeps only that
// pair as a break. The final CR LF puts a following boundary at the start of a line.
QByteArray partieTexte(const QString &texte) {
    return "Content-Type: text/plain; charset=UTF-8\r\n"
           "Content-Transfer-Encoding: quoted-printable\r\n\r\n" +
           quotedPrintable(finsDeLigne(texte).toUtf8()) + "\r\n";
}

} // namespace

// Without a default case, the compiler can warn when a new value of the enum is not handled. The
// names returned are those securiteDeNom reads back.
QString nomSecurite(Securite s) {
    switch (s) {
    case Securite::StartTls:
        return QStringLiteral("starttls");
    case Securite::Tls:
        return QStringLiteral("tls");
    case Securite::Aucune:
        break;
    }
    return QStringLiteral("aucune");
}

// An empty or unknown name gives Aucune, so a caller that wants to keep another default must test
// for empty first.
Securite securiteDeNom(const QString &nom) {
    const QString n = nom.trimmed().toLower();
    if (n == QLatin1String("starttls"))
        return Securite::StartTls;
    if (n == QLatin1String("tls"))
        return Securite::Tls;
    return Securite::Aucune;
}

// The section names must stay those that reglagesDeTexte asks for, or a saved setting is lost on
// reading. The first line is a title that the reader skips, and an empty field leaves only blank
// lines under its section, which read back as empty.
QString texteReglages(const Reglages &r) {
    const QStringList lignes{
        QStringLiteral("Fichier de configuration Courrier"),
        {},
        QStringLiteral("[Serveur]"),
        r.serveur,
        {},
        QStringLiteral("[Port]"),
        QString::number(r.port),
        {},
        QStringLiteral("[Sécurité]"),
        nomSecurite(r.securite),
        {},
        QStringLiteral("[Utilisateur]"),
        r.utilisateur,
        {},
        QStringLiteral("[Expéditeur]"),
        r.expediteur,
        {},
        QStringLiteral("[Adresse concepteur]"),
        r.adresseconcepteur,
        {},
        QStringLiteral("[Nom concepteur]"),
        r.nomconcepteur,
        {},
        QStringLiteral("[Page concepteur]"),
        r.pageconcepteur,
        {},
        QStringLiteral("[Délai]"),
        QString::number(r.delai),
        {},
        QStringLiteral("[Serveur IMAP]"),
        r.serveurimap,
        {},
        QStringLiteral("[Port IMAP]"),
        QString::number(r.portimap),
        {},
        QStringLiteral("[Sécurité IMAP]"),
        nomSecurite(r.securiteimap),
        {},
        QStringLiteral("[Utilisateur IMAP]"),
        r.utilisateurimap,
        {},
        QStringLiteral("[Boite IMAP]"),
        r.boite,
        {},
        QStringLiteral("[Certificats]"),
        r.certificats,
    };
    return lignes.join(CRLF) + CRLF + CRLF;
}

Reglages reglagesDeTexte(const QString &texte) {
    Reglages r;
    const QHash<QString, QString> valeurs = valeursParSection(texte);
    // The table's keys are in lower case, so the name asked for is lowered too. It is decoded from
    // UTF-8 first, so that accented names such as "Délai" match.
    const auto valeur = [&](const char *section) {
        return valeurs.value(QString::fromUtf8(section).toLower());
    };
    // A missing section, text that is not a number and a number out of range all give the default:
    // a port of "70000" leaves r.port as it was.
    const auto entier = [&](const char *n, int defaut, int min, int max) {
        bool ok = false;
        const int v = valeur(n).toInt(&ok);
        return ok && v >= min && v <= max ? v : defaut;
    };
    // An empty or missing section keeps the default that Reglages was built with.
    if (!valeur("Serveur").isEmpty())
        r.serveur = valeur("Serveur");
    r.port = entier("Port", r.port, 1, 65535);
    r.securite = securiteDeNom(valeur("Sécurité"));
    // Taken even when empty: having no user is a setting of its own, and refusSecurite then finds
    // no password to protect.
    r.utilisateur = valeur("Utilisateur");
    // Each section name is paired with the address of its field, so these four share the rule that
    // an empty value keeps the default.
    for (auto [section, champ] : {std::pair{"Expéditeur", &r.expediteur},
                                  std::pair{"Adresse concepteur", &r.adresseconcepteur},
                                  std::pair{"Nom concepteur", &r.nomconcepteur},
                                  std::pair{"Page concepteur", &r.pageconcepteur}})
        if (!valeur(section).isEmpty())
            *champ = valeur(section);
    r.delai = entier("Délai", r.delai, 1, 600);
    if (!valeur("Serveur IMAP").isEmpty())
        r.serveurimap = valeur("Serveur IMAP");
    r.portimap = entier("Port IMAP", r.portimap, 1, 65535);
    // The test is needed because securiteDeNom would turn an empty value into Aucune and replace
    // the default.
    if (!valeur("Sécurité IMAP").isEmpty())
        r.securiteimap = securiteDeNom(valeur("Sécurité IMAP"));
    r.utilisateurimap = valeur("Utilisateur IMAP");
    if (!valeur("Boite IMAP").isEmpty())
        r.boite = valeur("Boite IMAP");
    // Empty is meaningful here: it stands for the system's own authorities.
    r.certificats = valeur("Certificats");
    return r;
}

// Plain ASCII is returned unchanged. Other text becomes a single Base64 encoded word: "Été" gives
// "=?UTF-8?B?w4l0w6k=?=".
QByteArray enteteEncode(const QString &texte) {
    if (estAscii(texte))
        return texte.toUtf8();
    return "=?UTF-8?B?" + texte.toUtf8().toBase64() + "?=";
}

QByteArray quotedPrintable(const QByteArray &utf8) {
    static const char hex[] = "0123456789ABCDEF";
    QByteArray sortie;
    int colonne = 0;
    // Each piece is one character or one whole escape, so a soft break never cuts an escape in
    // two. The limit of 75 leaves room for the "=" of the break: at column 74, "=C3" would reach
    // 77 and goes to the next line.
    const auto ajouter = [&](const QByteArray &morceau) {
        if (colonne + morceau.size() > 75) { // soft break keeps lines under 76 characters
            sortie += "=\r\n";
            colonne = 0;
        }
        sortie += morceau;
        colonne += static_cast<int>(morceau.size());
    };
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // Only the pair is kept as a line break. A CR or LF on its own falls through to the
        // escapes, as =0D or =0A.
        if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') {
            sortie += "\r\n";
            colonne = 0;
            ++i;
            continue;
        }
        // A blank that ends a line is escaped, since mail transports may strip it: "a " before CR
        // LF becomes "a=20". Looking for CR alone is enough for text that finsDeLigne has
        // prepared, where each CR begins a pair.
        const bool finLigne = i + 1 == utf8.size() || utf8[i + 1] == '\r';
        const bool blancFinal = (c == ' ' || c == '\t') && finLigne;
        // A line starting with "." is left as it is: libcurl doubles it on the wire.
        if ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !blancFinal))
            ajouter(QByteArray(1, static_cast<char>(c)));
        else
            ajouter(QByteArray{"="} + hex[c >> 4] + hex[c & 15]);
    }
    return sortie;
}

QByteArray typePiece(const QString &nom) {
    static const QHash<QString, QByteArray> types{
        {QStringLiteral("jpg"), "image/jpeg"},     {QStringLiteral("jpeg"), "image/jpeg"},
        {QStringLiteral("png"), "image/png"},      {QStringLiteral("gif"), "image/gif"},
        {QStringLiteral("bmp"), "image/bmp"},      {QStringLiteral("rtf"), "application/rtf"},
        {QStringLiteral("wav"), "audio/wav"},      {QStringLiteral("mp3"), "audio/mpeg"},
        {QStringLiteral("pdf"), "application/pdf"}};
    // The last dot decides and case is ignored, so "photo.JPG" is image/jpeg. No dot, or an
    // extension not in the table, gives the general binary type.
    const qsizetype point = nom.lastIndexOf(QLatin1Char('.'));
    return point < 0 ? QByteArray("application/octet-stream")
                     : types.value(nom.mid(point + 1).toLower(), "application/octet-stream");
}

// Builds the message as a list of pieces, either text held here or a pointer to an attachment's
// bytes, which lire encodes only when they are asked for. The pointers lead into `pieces`, so that
// list and its byte arrays must outlive this object unchanged.
MessageEnFlux::MessageEnFlux(const Message &m, const QString &expediteur, const QDateTime &date,
                             const QString &identite, const QList<PieceJointe> &pieces) {
    QByteArray e;
    // In minutes. The sign is written apart and the hours and minutes come from the absolute
    // value: -12600 seconds gives -210, written "-0330".
    const int decalage = date.offsetFromUtc() / 60;
    // The C locale keeps the day and month names in English, as mail dates require, whatever the
    // user's language.
    e += "Date: " +
         QLocale::c().toString(date, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")).toUtf8() +
         QString::asprintf(" %c%02d%02d\r\n", decalage < 0 ? '-' : '+', std::abs(decalage) / 60,
                           std::abs(decalage) % 60)
             .toUtf8();
    e += "From: <" + expediteur.toUtf8() + ">\r\n";
    e += "To: " + adresse(m.nomdestinataire, m.adressedestinataire) + "\r\n";
    e += "Subject: " + enteteEncode(m.sujet) + "\r\n";
    e += "Message-ID: <" + identite.toUtf8() + ">\r\n";
    e += "MIME-Version: 1.0\r\n";
    if (pieces.isEmpty()) {
        // With no attachment, the part's header lines simply continue the message's own, and its
        // blank line closes them all.
        e += partieTexte(m.texte);
    } else {
        // "=_" cannot occur in the encoded bodies: quoted-printable follows "=" with a hexadecimal
        // digit or a line end, and this Base64 alphabet has no "_". No body line can therefore
        // pass for the boundary.
        const QByteArray limite = "=_album_" + identite.toUtf8().toHex().left(24);
        e += "Content-Type: multipart/mixed; boundary=\"" + limite + "\"\r\n\r\n";
        e += "--" + limite + "\r\n" + partieTexte(m.texte);
        for (const PieceJointe &p : pieces) {
            const QByteArray nom = enteteEncode(p.nom);
            e += "--" + limite + "\r\n";
            e += "Content-Type: " + typePiece(p.nom) + "; name=\"" + nom + "\"\r\n";
            e += "Content-Transfer-Encoding: base64\r\n";
            e += "Content-Disposition: attachment; filename=\"" + nom + "\"\r\n\r\n";
            // Hands over the text gathered so far and leaves `e` empty for what follows the
            // attachment. The encoded bytes end with CR LF, so the next boundary starts its own
            // line.
            morceaux_.push_back({std::exchange(e, {}), nullptr});
            morceaux_.push_back({{}, &p.octets});
        }
        e += "--" + limite + "--\r\n";
    }
    morceaux_.push_back({e, nullptr});
    // The total is known before anything is encoded, and must equal the number of bytes lire will
    // give.
    for (const Morceau &c : morceaux_)
        taille_ += c.base64 ? base64Longueur(c.base64->size()) : c.texte.size();
}

// Fills the buffer over as many pieces as it takes and remembers its place between calls. It
// returns less than `place` only when the message ends, then 0, which a libcurl read callback
// takes as the end of the data.
size_t MessageEnFlux::lire(char *tampon, size_t place) {
    size_t fait = 0;
    while (fait < place) {
        // What is left of a line kept aside goes out before anything else, or the bytes would be
        // out of order.
        if (ligneLue_ < ligne_.size()) {
            const size_t n = std::min(place - fait, size_t(ligne_.size() - ligneLue_));
            std::memcpy(tampon + fait, ligne_.constData() + ligneLue_, n);
            ligneLue_ += qsizetype(n);
            fait += n;
            continue;
        }
        if (courant_ == morceaux_.size())
            break;
        const Morceau &c = morceaux_[courant_];
        const qsizetype longueur = c.base64 ? c.base64->size() : c.texte.size();
        // Also steps over an empty attachment, whose length is 0 from the start.
        if (position_ == longueur) {
            ++courant_;
            position_ = 0;
            continue;
        }
        if (!c.base64) {
            const size_t n = std::min(place - fait, size_t(longueur - position_));
            std::memcpy(tampon + fait, c.texte.constData() + position_, n);
            position_ += qsizetype(n);
            fait += n;
            continue;
        }
        // Whole lines straight into the buffer while they fit; else one line kept aside.
        const auto *octets = reinterpret_cast<const unsigned char *>(c.base64->constData());
        const qsizetype lignes = qsizetype(place - fait) / CaracteresLigne;
        // At least one line is taken even when none fits. The position moves by multiples of 57
        // until the data ends, as base64Lignes needs to avoid padding in the middle. With 200
        // bytes of room, two lines take 156; a third is encoded aside, 44 of its characters fill
        // the buffer and 34 wait for the next call.
        const qsizetype n =
            std::min(std::max<qsizetype>(lignes, 1) * OctetsLigne, longueur - position_);
        if (lignes > 0) {
            fait += size_t(base64Lignes(octets + position_, n, tampon + fait));
        } else {
            // Sized first for a full line to write into, then cut to what was written, which is
            // less for the last line.
            ligne_.resize(CaracteresLigne);
            ligne_.resize(base64Lignes(octets + position_, n, ligne_.data()));
            ligneLue_ = 0;
        }
        position_ += n;
    }
    return fait;
}

// A single call to lire is enough because the buffer has the size of the whole message.
QByteArray composer(const Message &m, const QString &expediteur, const QDateTime &date,
                    const QString &identite, const QList<PieceJointe> &pieces) {
    MessageEnFlux flux(m, expediteur, date, identite, pieces);
    QByteArray e(flux.taille(), Qt::Uninitialized);
    e.resize(qsizetype(flux.lire(e.data(), size_t(e.size()))));
    return e;
}

bool adresseValide(const QString &adresse) {
    const qsizetype arobase = adresse.indexOf(u'@');
    // There must be exactly one "@", with something on each side of it.
    if (arobase <= 0 || arobase != adresse.lastIndexOf(u'@') || arobase == adresse.size() - 1)
        return false;
    static const QString interdits = QStringLiteral("<>()[],;:\\\"");
    // Refuses controls, line breaks, any kind of space and invisible format characters such as the
    // zero-width space. Letters outside ASCII are allowed.
    for (QChar c : adresse)
        if (c.unicode() <= 32 || c.unicode() == 127 || c.isSpace() || interdits.contains(c) ||
            c.category() == QChar::Other_Format)
            return false;
    const QStringList etiquettes = adresse.mid(arobase + 1).split(u'.');
    // An empty label means two dots in a row or a dot at either end of the domain. A domain
    // without a dot, as in "a@localhost", is accepted.
    for (const QString &e : etiquettes)
        if (e.isEmpty())
            return false;
    return true;
}

// True only for names and addresses of this very machine, judged from the text without resolving
// it.
bool serveurLocal(const QString &serveur) {
    QString s = serveur.trimmed().toLower();
    // A final dot only marks a name as fully qualified. It goes before the brackets are looked
    // for, since it would hide the closing one.
    if (s.endsWith(u'.'))
        s.chop(1);
    if (s.startsWith(u'[') && s.endsWith(u']'))
        s = s.mid(1, s.size() - 2);
    if (s == QLatin1String("localhost") || s.endsWith(QLatin1String(".localhost")))
        return true;
    // Matches the IPv6 loopback both short, "::1", and written out, "0:0:0:0:0:0:0:1": each group
    // before the last is empty or zeros.
    static const QRegularExpression ipv6Local(QStringLiteral("^(0{0,4}:){2,7}0{0,3}1$"));
    if (ipv6Local.match(s).hasMatch())
        return true;
    if (s.startsWith(QLatin1String("::ffff:")))
        s = s.mid(7);
    // The whole text must be four numbers, so a host name that merely begins with "127." does not
    // count as local.
    static const QRegularExpression ipv4(
        QStringLiteral("^127\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
    const QRegularExpressionMatch m = ipv4.match(s);
    if (!m.hasMatch())
        return false;
    for (int i = 1; i <= 3; ++i)
        if (m.captured(i).toInt() > 255)
            return false;
    return true;
}

QString refusSecurite(const Reglages &r) {
    return refusSecurite(r.serveur, r.securite, r.utilisateur);
}

// An empty result means that the exchange may go on: there is no user and so no password to send,
// or the connection is encrypted, or the server is this machine and the password does not cross
// the network.
QString refusSecurite(const QString &serveur, Securite securite, const QString &utilisateur) {
    if (utilisateur.isEmpty() || securite != Securite::Aucune || serveurLocal(serveur))
        return {};
    return QStringLiteral("Le mot de passe ne peut pas être envoyé en clair au serveur %1: "
                          "choisissez la sécurité STARTTLS ou TLS dans les réglages du "
                          "courrier.")
        .arg(serveur);
}

// The order of the tests decides the message, from the most precise cause to the most general.
// Success needs both a clean end from libcurl and a reply of the 2xx class.
Resultat interpreter(const Reponse &r) {
    const QString serveur = r.codeserveur > 0
                                ? QStringLiteral(" (réponse du serveur: %1)").arg(r.codeserveur)
                                : QString();
    if (r.codecurl == CURLE_OK && r.codeserveur >= 200 && r.codeserveur < 300)
        return {true, {}};
    // Comes before the test on the reply code, since a refused login usually brings a code such as
    // 535 and would otherwise be reported as a refused message.
    if (r.codecurl == CURLE_LOGIN_DENIED)
        return {false, QStringLiteral("Le nom d'utilisateur ou le mot de passe est refusé.")};
    // A reply of the 4xx or 5xx classes is the server's refusal, whatever the library calls it.
    if (r.codecurl == CURLE_OK || r.codeserveur >= 400)
        return {false, QStringLiteral("Le serveur de courrier a refusé le message") + serveur +
                           QLatin1Char('.')};
    // Reached only when libcurl failed and the server's code is below 400, so these causes concern
    // the connection and not the server's verdict.
    switch (r.codecurl) {
    case CURLE_ABORTED_BY_CALLBACK:
        return {false, QStringLiteral("L'échange avec le serveur de courrier a été arrêté.")};
    case CURLE_COULDNT_RESOLVE_HOST:
        return {false, QStringLiteral("Le serveur de courrier est inconnu.")};
    case CURLE_COULDNT_CONNECT:
        return {false, QStringLiteral("Le serveur de courrier ne répond pas.")};
    case CURLE_OPERATION_TIMEDOUT:
        return {false, QStringLiteral("Le serveur de courrier a mis trop de temps à répondre.")};
    case CURLE_USE_SSL_FAILED:
        return {false,
                QStringLiteral("Le serveur de courrier n'offre pas de connexion sécurisée.")};
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
        return {false, QStringLiteral("La connexion sécurisée au serveur de courrier a échoué.")};
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        return {false, QStringLiteral("La connexion au serveur de courrier a été interrompue.")};
    default:
        break;
    }
    // For the remaining failures, the server's code and libcurl's detail are added when there are
    // any.
    return {false, QStringLiteral("L'envoi du message a échoué") + serveur +
                       (r.detail.isEmpty() ? QString() : QStringLiteral(": ") + r.detail) +
                       QLatin1Char('.')};
}

} // namespace album::courrier
