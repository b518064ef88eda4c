#pragma once
// One row of table `personnages`, the register of persons (photo edition only).

#include <QString>

namespace album {

// The empty value of the relation lists, of `photo` and of `voix`.
inline constexpr char AucunePersonne[] = "/";

struct EnregPerson {
    // Counter assigned by the database engine; 0 for a row not yet stored.
    int compteur = 0;
    // The key: the name the comma lists of photos.personnages hold.
    QString personnage;
    QString nom;
    QString prenom;
    // Years of birth and death; 0 = not given.
    int naissance = 0;
    int deces = 0;
    // Comma lists of `personnage` keys, "/" for none.
    QString parents;
    QString conjoints;
    QString enfants;
    QString fratrie;
    // Base names of the identity picture (identite\<photo>.JPG) and of the voice file
    // (voix\<voix>.wav or .mp3), "/" for none.
    QString photo;
    QString voix;

    bool operator==(const EnregPerson &) const = default;
};

extern EnregPerson enregperson;

} // namespace album
