#pragma once
// One row of table `photos`. The three editions' tables differ (ParamEdition::champsphotos
// lists the fields each one has); this record holds the union, a field an edition lacks
// staying at its initial value and never being written to that edition's database.

#include <QString>

namespace album {

struct EnregPhoto {
    // Counter assigned by the database engine at insertion; 0 for a row not yet stored.
    int compteur = 0;
    // Binder: the last 8 characters of the binder folder's name, lower case.
    QString repertoire;
    // Photo name without ".jpg", trimmed, lower case; unique over the whole table.
    QString fichier;
    // Year, four digits (photo and postcard editions).
    int annee = 0;
    // Postcard edition: True when no year was given (year slider left at its lowest value).
    bool inconnu = false;
    // Postcard edition: country.
    QString pays;
    // Photo and postcard editions: place.
    QString lieu;
    // Postcard edition: detail of the place or subject.
    QString detail;
    // Photo edition: event; persons shown (their `personnage` keys joined by "," without
    // space, or "Aucun personnage répertorié").
    QString evenement;
    QString personnages;
    // Size in pixels: width, "x", height ("1600x1200").
    QString pixels;
    // Size of the picture in memory, bytes (photo and postcard editions).
    int memoire = 0;
    // Wedding edition's name for the same size: width x height x 3, or x 1 for 8 bits/pixel.
    int taillemem = 0;
    // True for a colour picture, False for greyscale.
    bool color = false;
    // Photo edition: type as listed ("photo", "vidéo", "cinema") and as a number 1 to 3, the
    // key of table `couleurs`.
    QString type;
    int typephoto = 0;
    // Version number (`valversion`) when the row was added; its integer part is the disc.
    float cdromid = 0.0f;
    // A text comment and an audio comment exist (no audio in the postcard edition).
    bool texte = false;
    bool audio = false;
    // Postcard edition: sort order the jacket window rewrites at each opening (16-bit).
    int ordre = 0;
    // Postcard edition: colour the viewer uses for the row, never written by the system.
    int couleursel = 0;

    bool operator==(const EnregPhoto &) const = default;
};

} // namespace album
