#pragma once
// Failure kinds of the system's error handlers. A procedure that touches files, drives, the
// database or pictures throws an Erreur; the handler that catches it branches on its kind,
// never on a message text; the kind's error number is kept in `numero` for the messages that
// show it.

#include <QString>
#include <stdexcept>

namespace album {

enum class TypeErreur {
    FichierIntrouvable,       // 53  file not found
    CheminIntrouvable,        // 76  path not found
    AccesChemin,              // 75  path/file access error
    PermissionRefusee,        // 70  permission denied
    DisqueNonPret,            // 71  disk not ready
    PeripheriqueIndispo,      // 68  device unavailable
    FichierExiste,            // 58  file already exists
    NomFichierIncorrect,      // 52  bad file name or number
    FinDeFichier,             // 62  input past end of file
    DisquePlein,              // 61  disk full
    ValeurMalFormee,          // 13  type mismatch: badly formed value
    PasEnregistrementCourant, // 3021 no current record
    ElementIntrouvable,       // 3265 item not found in this collection
    Annule,                   // 32755 dialog cancelled
    ChampTropLong,            // 3163 field too small for the data
    BaseDeDonnees,            // other database engine failures
    EnregistrementSupprime,   // 3167 record is deleted (by another user of the file)
    Doublon,                  // 3022 duplicate value in a unique index or primary key
    PasUneBase,               // 3343 unrecognized database format (empty or foreign file)
    AlbumModifie,             // 3197 the database was replaced (compacted) by another instance
    Image,                    // imaging failures (unreadable or unsupported picture)
    FormatInconnu,            // imaging: format not supported
    FormatFichierIncorrect,   // 321 invalid file format (a damaged rich-text file)
    IndiceIncorrect,          // 381 invalid property array index (grid row or column)
    Autre
};

// VB / Jet error number of a kind, for messages that show it.
int numeroErreur(TypeErreur t);
// French description of the kind ("Fichier introuvable", ...), shown in error boxes.
QString descriptionErreur(TypeErreur t);

class Erreur : public std::runtime_error {
public:
    Erreur(TypeErreur type, const QString &detail = {})
        : std::runtime_error(detail.toStdString()), type_(type), detail_(detail) {}
    TypeErreur type() const { return type_; }
    int numero() const { return numeroErreur(type_); }
    const QString &detail() const { return detail_; }
    QString description() const { return descriptionErreur(type_); }

private:
    TypeErreur type_;
    QString detail_;
};

} // namespace album
