// The database's text comparison and LIKE, as SQLite calls them: the UTF-8 forms have a fast
// road for plain ASCII and fall back on the general rule (folding over QString) for the rest.
// Both must always agree with the general rule: the index order and the viewer's searches
// depend on the collation and the LIKE function giving one answer for one pair of texts.
// The input is split at its first NUL byte into two texts (a value and a pattern); the second
// byte picks the escape character. Inputs that are not valid UTF-8 are what SQLite never hands
// over for a text column, and are passed over.
// Seeds: any short texts; accented and ASCII words mixed find the boundaries fastest.

#include "platform/dao/dao_jet.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace album::dao;

namespace {

// The text when its bytes are valid UTF-8 (they read back the same), else nothing.
bool texteUtf8(const char *d, int n, QString &texte) {
    texte = QString::fromUtf8(d, n);
    const QByteArray retour = texte.toUtf8();
    return retour.size() == n && std::memcmp(retour.constData(), d, size_t(n)) == 0;
}

int signe(int v) {
    return (v > 0) - (v < 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *octets, size_t taille) {
    if (taille < 2 || taille > 4096)
        return 0;
    const QChar echap = (octets[0] & 3) == 0 ? QChar() : QChar(u"\\!#"[(octets[0] & 3) - 1]);
    const char *d = reinterpret_cast<const char *>(octets) + 1;
    const int n = int(taille) - 1;
    const char *nul = static_cast<const char *>(std::memchr(d, 0, size_t(n)));
    const int na = nul ? int(nul - d) : n;
    const char *b = nul ? nul + 1 : d + n;
    const int nb = nul ? n - na - 1 : 0;
    QString a, m;
    if (!texteUtf8(d, na, a) || !texteUtf8(b, nb, m))
        return 0;
    if (signe(jet::comparerUtf8(d, na, b, nb)) != signe(jet::comparer(a, m)))
        std::abort();
    // The comparison is an order: antisymmetric, and equal texts compare equal.
    if (signe(jet::comparer(a, m)) != -signe(jet::comparer(m, a)) || jet::comparer(a, a) != 0)
        std::abort();
    if (jet::correspondLikeUtf8(d, na, b, nb, echap) != jet::correspondLike(a, m, echap))
        std::abort();
    return 0;
}
