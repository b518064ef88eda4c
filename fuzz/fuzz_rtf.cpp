// The rich-text reader on arbitrary bytes: `rtf::lire`, then what the rich-text box does with
// a document from outside (the display bounds of `alleger`, the longest word, the mapping onto
// a QTextDocument and back) and the writer, whose output must read back to the same text.
// Seeds: tests/fixtures/rtf, data/ (manuals) and the comment files of an album (README.md).

#include "platform/base/erreurs.h"
#include "platform/texte/rtf.h"
#include "platform/texte/rtfdocument.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace album;

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // QTextDocument needs the font database of a GUI application; no display is used.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char nom[] = "fuzz_rtf";
    static char *argv[] = {nom, nullptr};
    static QGuiApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *octets, size_t taille) {
    const QByteArray brut(reinterpret_cast<const char *>(octets), qsizetype(taille));
    rtf::DocumentRtf doc;
    try {
        doc = rtf::lire(brut);
    } catch (const Erreur &) {
        return 0; // refused as a damaged file: that is an answer
    }
    (void)rtf::motLePlusLong(doc);
    const rtf::DocumentRtf montre = rtf::alleger(doc);
    if (montre.texte() != doc.texte())
        std::abort(); // the display bounds merge runs, never lose text
    QTextDocument d;
    rtf::versDocument(doc, d);
    (void)rtf::depuisDocument(d, 0, -1);
    const rtf::DocumentRtf relu = rtf::lire(rtf::ecrire(doc));
    if (relu.texte() != doc.texte())
        std::abort(); // what the writer writes reads back as the same text
    return 0;
}
