#pragma once
// A shared library opened when a window first needs it rather than by the loader at every
// program's start: scanning, sound, burning and mail bring dozens of libraries each that most
// runs never use. The layer that wraps one keeps a table of the functions it calls, filled once
// (thread-safe: a function-local static) from the library's Debian soname.

#include <QString>

// The name a library exports for a function its header declares, after the header's own
// renaming macros (mpg123_param is exported as mpg123_param2, a prefixed GraphicsMagick build's
// names carry its prefix): what `Bibliotheque::resoudre` must be given for that function.
#define ALBUM_NOM_EXPORTE(f) ALBUM_NOM_EXPORTE_(f)
#define ALBUM_NOM_EXPORTE_(f) #f

namespace album::chargement {

class Bibliotheque {
public:
    // Opens `soname` ("libcurl.so.4"); the library stays loaded for the rest of the run.
    explicit Bibliotheque(const char *soname);
    bool ouverte() const { return poignee_ != nullptr; }

    // Resolves `nom` into `fonction`; false (and the reason kept) when the library is not
    // open or has no such function.
    template <class F> bool resoudre(F &fonction, const char *nom) {
        fonction = reinterpret_cast<F>(symbole(nom));
        return fonction != nullptr;
    }

    // The French reason of the first failure, for the layer's own message; empty when none.
    QString erreur() const { return erreur_; }

private:
    void *symbole(const char *nom);

    const char *soname_;
    void *poignee_ = nullptr;
    QString erreur_;
};

} // namespace album::chargement
