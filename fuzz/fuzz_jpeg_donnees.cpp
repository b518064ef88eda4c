// A JPEG file's whole road as a window opens it: the header read from the bytes, then the
// data decoded under the program's own pixel limit (not a small one), at full scale and for a
// thumbnail box, telling a picture whose data stops early. What bounds the memory here is the
// check of the announced size against the bytes there are: the target runs under a 512 MB cap
// (-rss_limit_mb and -malloc_limit_mb, set below unless given), so a header that made the
// decoder allocate for pixels the file cannot hold is a crash.
// Seeds: tests/fixtures/images and the photos of data/ (see README.md).

#include "platform/base/erreurs.h"
#include "platform/imagerie/imagerie.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace album;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    static std::vector<char *> args(*argv, *argv + *argc);
    static char rss[] = "-rss_limit_mb=512";
    static char malloc[] = "-malloc_limit_mb=512";
    bool rssDonne = false, mallocDonne = false;
    for (int i = 1; i < *argc; ++i) {
        rssDonne |= std::strncmp((*argv)[i], "-rss_limit_mb=", 14) == 0;
        mallocDonne |= std::strncmp((*argv)[i], "-malloc_limit_mb=", 17) == 0;
    }
    // Flags go before the corpus folders, which libFuzzer takes as the arguments not
    // starting with '-'.
    if (!mallocDonne)
        args.insert(args.begin() + 1, malloc);
    if (!rssDonne)
        args.insert(args.begin() + 1, rss);
    args.push_back(nullptr);
    *argc = int(args.size()) - 1;
    *argv = args.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *octets, size_t taille) {
    const char *d = reinterpret_cast<const char *>(octets);
    const auto n = qsizetype(taille);
    (void)imagerie::lireEnteteJpeg(d, n);
    try {
        // An odd first byte asks a thumbnail box, so both the full and the reduced roads run.
        const QSize cible = taille > 0 && (octets[0] & 1) ? QSize(160, 160) : QSize();
        bool incomplete = false;
        const Picture p = imagerie::decodeJpeg(d, n, cible, &incomplete);
        (void)p;
    } catch (const Erreur &) {
    }
    return 0;
}
