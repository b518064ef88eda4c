/*
 * Turns a TypeErreur into the number and the French sentence that an error message can show. Both
 * functions are plain switches over the same enumeration, and Erreur::numero() and
 * Erreur::description() call them on demand with the kind they hold, so an exception stores
 * neither result. A new kind needs a case in each switch, since nothing else ties the two lists
 * together. The order of the cases carries no meaning.
 */
#include "platform/base/erreurs.h"

namespace album {

// The numbers are spelled out because an enumerator's own value is just its position in the list:
// FichierIntrouvable is 0 as an enum value and 53 here. Inserting a kind in the middle of the
// enumeration therefore changes no number. The switch has no default, so a compiler that warns
// about unhandled enumerators can point out a kind added without a case.
int numeroErreur(TypeErreur t) {
    switch (t) {
    case TypeErreur::FichierIntrouvable:
        return 53;
    case TypeErreur::CheminIntrouvable:
        return 76;
    case TypeErreur::AccesChemin:
        return 75;
    case TypeErreur::PermissionRefusee:
        return 70;
    case TypeErreur::DisqueNonPret:
        return 71;
    case TypeErreur::PeripheriqueIndispo:
        return 68;
    case TypeErreur::FichierExiste:
        return 58;
    case TypeErreur::NomFichierIncorrect:
        return 52;
    case TypeErreur::FinDeFichier:
        return 62;
    case TypeErreur::DisquePlein:
        return 61;
    case TypeErreur::ValeurMalFormee:
        return 13;
    case TypeErreur::PasEnregistrementCourant:
        return 3021;
    case TypeErreur::ElementIntrouvable:
        return 3265;
    case TypeErreur::Annule:
        return 32755;
    case TypeErreur::ChampTropLong:
        return 3163;
    // The general number for engine failures without a kind of their own. A deleted record, a
    // duplicate, a foreign file and a replaced album each have a separate kind, so code that must
    // tell them apart has to throw that one.
    case TypeErreur::BaseDeDonnees:
        return 3049;
    case TypeErreur::EnregistrementSupprime:
        return 3167;
    case TypeErreur::Doublon:
        return 3022;
    case TypeErreur::PasUneBase:
        return 3343;
    case TypeErreur::AlbumModifie:
        return 3197;
    case TypeErreur::Image:
        return 20000;
    case TypeErreur::FormatInconnu:
        return 20001;
    case TypeErreur::FormatFichierIncorrect:
        return 321;
    case TypeErreur::IndiceIncorrect:
        return 381;
    case TypeErreur::Autre:
        return 5;
    }
    // Reached when t holds a value with no case, such as an integer cast to the enumeration. It
    // gets the number of Autre, and the function does not run off its end without a value.
    return 5;
}

// The sentence depends on the kind alone. What is particular to one failure travels in
// Erreur::detail(), as malForme in vb.cpp does with the rejected text.
QString descriptionErreur(TypeErreur t) {
    switch (t) {
    case TypeErreur::FichierIntrouvable:
        return QStringLiteral("Fichier introuvable");
    case TypeErreur::CheminIntrouvable:
        return QStringLiteral("Chemin d'accès introuvable");
    case TypeErreur::AccesChemin:
        return QStringLiteral("Erreur d'accès au chemin ou au fichier");
    case TypeErreur::PermissionRefusee:
        return QStringLiteral("Permission refusée");
    case TypeErreur::DisqueNonPret:
        return QStringLiteral("Disque non prêt");
    case TypeErreur::PeripheriqueIndispo:
        return QStringLiteral("Périphérique non disponible");
    case TypeErreur::FichierExiste:
        return QStringLiteral("Ce fichier existe déjà");
    case TypeErreur::NomFichierIncorrect:
        return QStringLiteral("Nom ou numéro de fichier incorrect");
    case TypeErreur::FinDeFichier:
        return QStringLiteral("Entrée au-delà de la fin du fichier");
    case TypeErreur::DisquePlein:
        return QStringLiteral("Disque plein");
    case TypeErreur::ValeurMalFormee:
        return QStringLiteral("Valeur mal formée");
    case TypeErreur::PasEnregistrementCourant:
        return QStringLiteral("Aucun enregistrement en cours");
    case TypeErreur::ElementIntrouvable:
        return QStringLiteral("Élément introuvable dans cette collection");
    case TypeErreur::Annule:
        return QStringLiteral("Annulé");
    case TypeErreur::ChampTropLong:
        return QStringLiteral("Champ trop petit pour la quantité de données");
    case TypeErreur::BaseDeDonnees:
        return QStringLiteral("Erreur de la base de données");
    case TypeErreur::EnregistrementSupprime:
        return QStringLiteral("Enregistrement supprimé");
    case TypeErreur::Doublon:
        return QStringLiteral("Doublon dans un index, une clé primaire ou une relation");
    case TypeErreur::PasUneBase:
        return QStringLiteral("Format de base de données non reconnu");
    case TypeErreur::AlbumModifie:
        return QStringLiteral("L'album a été modifié par une autre fenêtre");
    case TypeErreur::Image:
        return QStringLiteral("Image illisible");
    case TypeErreur::FormatInconnu:
        return QStringLiteral("Format d'image non reconnu");
    case TypeErreur::FormatFichierIncorrect:
        return QStringLiteral("Format de fichier incorrect");
    case TypeErreur::IndiceIncorrect:
        return QStringLiteral("Indice de tableau de propriétés incorrect");
    case TypeErreur::Autre:
        return QStringLiteral("Erreur");
    }
    // Mirrors the fallback of numeroErreur, so a value without a case shows the number and the
    // text of Autre together.
    return QStringLiteral("Erreur");
}

} // namespace album
