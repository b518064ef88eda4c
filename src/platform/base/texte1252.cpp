#include "platform/base/texte1252.h"

#include <QList>
#include <QtEndian>
#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace album::texte1252 {

namespace {

// UTF-32 in the host's byte order: the form QString::toUcs4() gives and fromUcs4() takes.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr const char *ucs4 = "UTF-32LE";
#else
constexpr const char *ucs4 = "UTF-32BE";
#endif
constexpr const char *cp1252 = "WINDOWS-1252";

// One conversion descriptor per direction and thread, opened on first use: iconv_open reads
// the gconv modules, which is too slow to repeat for every line of a file.
class Convertisseur {
public:
    Convertisseur(const char *vers, const char *depuis) : cd_(iconv_open(vers, depuis)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv: WINDOWS-1252 n'est pas disponible");
    }
    ~Convertisseur() { iconv_close(cd_); }
    Convertisseur(const Convertisseur &) = delete;
    Convertisseur &operator=(const Convertisseur &) = delete;
    iconv_t get() {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr); // back to the initial state
        return cd_;
    }

private:
    iconv_t cd_;
};

// The bytes Windows-1252 leaves undefined; they stand for the C1 control of the same value.
bool indefini(char32_t c) {
    return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

bool ascii(const QString &s) {
    for (QChar c : s)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

bool ascii(const QByteArray &b) {
    for (char c : b)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

} // namespace

QByteArray versOctets(const QString &texte) {
    if (ascii(texte))
        return texte.toLatin1();
    thread_local Convertisseur conv(cp1252, ucs4);
    iconv_t cd = conv.get();

    const QList<uint> points = texte.toUcs4();
    QByteArray sortie(points.size(), '\0'); // one byte per character, exactly
    char *in = const_cast<char *>(reinterpret_cast<const char *>(points.constData()));
    size_t inReste = size_t(points.size()) * 4;
    char *out = sortie.data();
    size_t outReste = size_t(sortie.size());
    while (inReste > 0) {
        if (iconv(cd, &in, &inReste, &out, &outReste) != size_t(-1))
            break;
        if (errno == E2BIG || outReste == 0)
            break; // cannot happen: each character gives one byte
        // EILSEQ (not representable) or EINVAL (incomplete): one character becomes one byte.
        const char32_t c = qFromUnaligned<quint32>(in);
        *out++ = indefini(c) ? char(c) : '?';
        --outReste;
        in += 4;
        inReste -= 4;
    }
    sortie.truncate(out - sortie.data());
    return sortie;
}

QString depuisOctets(const QByteArray &octets) {
    if (ascii(octets))
        return QString::fromLatin1(octets);
    thread_local Convertisseur conv(ucs4, cp1252);
    iconv_t cd = conv.get();

    QList<char32_t> points(octets.size(), 0); // one character per byte, exactly
    char *in = const_cast<char *>(octets.constData());
    size_t inReste = size_t(octets.size());
    char *out = reinterpret_cast<char *>(points.data());
    size_t outReste = size_t(points.size()) * 4;
    while (inReste > 0) {
        if (iconv(cd, &in, &inReste, &out, &outReste) != size_t(-1))
            break;
        if (errno == E2BIG || outReste < 4)
            break; // cannot happen: each byte gives one character
        // EILSEQ: an undefined byte stands for the C1 control of the same value.
        qToUnaligned<quint32>(static_cast<unsigned char>(*in), out);
        out += 4;
        outReste -= 4;
        ++in;
        --inReste;
    }
    const qsizetype n = (out - reinterpret_cast<char *>(points.data())) / 4;
    return QString::fromUcs4(points.constData(), n);
}

QString horsCodePage(const QString &texte) {
    QString hors;
    for (const char32_t c : texte.toUcs4()) {
        if (c < 0x80)
            continue;
        const QString un = QString::fromUcs4(&c, 1);
        if (versOctets(un) == "?" && !hors.contains(un))
            hors += un;
    }
    return hors;
}

} // namespace album::texte1252
