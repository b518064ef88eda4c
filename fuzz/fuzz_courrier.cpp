// The receiving half of the mail layer on arbitrary bytes: the MIME reader on a whole message,
// and the IMAP response reader (with the BODYSTRUCTURE walk) on what a server could send. Both
// must stay inside their buffers and their bounds. Seeds: tests/fixtures/imap (see README.md).

#include "platform/courrier/courrier_imap.h"
#include "platform/courrier/courrier_mime.h"

#include <cstddef>
#include <cstdint>

using namespace album::courrier;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *octets, size_t taille) {
    const QByteArray brut(reinterpret_cast<const char *>(octets), qsizetype(taille));
    (void)lireMessage(brut);
    // The same bytes as a server's answer, handed over in two pieces.
    imap::Flux flux;
    flux.ajouter(brut.left(brut.size() / 3));
    flux.ajouter(brut.mid(brut.size() / 3));
    while (auto r = flux.suivante())
        for (const imap::Element &e : imap::elementsFetch(*r))
            if (e.nom == "BODYSTRUCTURE") {
                const imap::Structure s = imap::lireStructure(e.valeur);
                if (s.avecnote)
                    (void)imap::debutTexte(e.valeur.chaine(), s.note, true);
            }
    return 0;
}
