#include "scanner/qualite.h"

#include <algorithm>

namespace album::scanner {

ResultatQualite recherchequalite(const std::function<qint64(int)> &taille, qint64 reference) {
    ResultatQualite r;
    auto mesurer = [&](int facteur) {
        r.facteur = facteur;
        r.taille = taille(facteur);
        ++r.essais;
    };
    mesurer(FacteurMin);
    // Coarse climb; past 255 there is no smaller file to find.
    while (r.taille > reference && r.facteur < FacteurMax)
        mesurer(std::min(r.facteur + 10, FacteurMax));
    if (r.facteur == FacteurMin || r.taille > reference)
        return r;
    mesurer(r.facteur - 5);
    if (r.taille > reference) {
        while (r.taille > reference && r.facteur < FacteurMax)
            mesurer(r.facteur + 1);
    } else {
        while (r.taille < reference && r.facteur > FacteurMin)
            mesurer(r.facteur - 1);
    }
    return r;
}

} // namespace album::scanner
