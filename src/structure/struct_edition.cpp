// The structure window's texts and demonstration files of each edition.
#include "structure/struct_edition.h"

#include "shared/paramedition.h"

namespace album::structure {

namespace {

// Both closing messages end up carrying these three lines. The list is built during static
// initialisation, so textesStruct() must not be called from another file's static initialiser,
// where it could still be empty.
const QStringList LignesVisualiser = {
    QStringLiteral("          -Visualiser l'album:VISUALISATION ALBUM"),
    QStringLiteral("          -Placer des photos dans l'album:ACQUISITION DES PHOTOS"),
    QStringLiteral("          -Voir les utilitaires et la documentation."),
};

// Each call returns a fresh list, so creerPhoto can append its own line about the PERSONNAGES
// button without changing the postcard message.
QStringList lignesFinAlbum() {
    QStringList l = {
        QStringLiteral("Vous devez maintenant créer les classeurs de l'album."),
        QStringLiteral(" -Un minimum de 2 classeurs est nécessaire(par exemple classe01 et "
                       "classe02)."),
        QStringLiteral(" -Utilisez Classeurs/Ajouter"),
        QStringLiteral(" -Vous pourrez alors tester l'album créé:"),
        QStringLiteral("   -Quitter l'écran de création d'album:bouton QUITTER."),
        QStringLiteral("   -Vous pouvez alors:"),
    };
    return l + LignesVisualiser;
}

// The edition's own lines come first and the common ones follow. With the three lines of the photo
// edition the result has 3 + 2 + 3 + 1 = 9 lines, with the two of the postcards 8.
QStringList lignesFinDemo(const QStringList &classeurs) {
    QStringList l = classeurs;
    l << QStringLiteral(" Vous pourrez par la suite,supprimer cet album dans CREER LA STRUCTURE "
                        "DE L'ALBUM/SUPPRIMER ALBUM")
      << QStringLiteral(" Vous pouvez dès maintenant");
    l += LignesVisualiser;
    l << QStringLiteral(" Pour créer votre album personnel:CREER LA STRUCTURE DE L'ALBUM/Nouvel "
                        "album.");
    return l;
}

// Photos of the demonstration album as `\<binder>\<name>`, in the order of their files.
struct PhotosDemo {
    // Parallel lists: index i is the same photo in all three. Struct::copiesDemo relies on it when
    // it makes the thumbnail and welcome image of photo i from file i.
    QStringList fichiers, miniatures, accueil;
};
PhotosDemo photosDemo(const QList<std::pair<QString, QString>> &photos) {
    PhotosDemo p;
    for (const auto &[classeur, nom] : photos) {
        // The leading backslash is needed: Struct::copiefichier appends this text directly to the
        // program folder and to the album folder, without adding a separator.
        p.fichiers << QStringLiteral("\\photos\\%1\\%2.jpg").arg(classeur, nom);
        p.miniatures << QStringLiteral("\\miniatur\\%1\\%2.jpg").arg(classeur, nom);
        // The binder is not part of this path, so photo names must differ across the whole album:
        // two binders holding the same name would share one welcome image.
        p.accueil << QStringLiteral("\\accueil\\%1.jpg").arg(nom);
    }
    return p;
}

// The demonstration offer; `mots` is the edition's album word ("Album Photos").
void offreDemo(TextesStruct &t, const QString &mots) {
    t.titresansalbum = QStringLiteral("CREATION D'ALBUM DE DEMONSTRATION");
    t.lignessansalbum = {
        QStringLiteral("Pour vous familiariser avec ce logiciel,"),
        QStringLiteral("vous allez créer un ") + mots + QStringLiteral(" de démonstration."),
        QStringLiteral(" Vous pourrez par la suite,supprimer cet album dans CREER LA STRUCTURE "
                       "DE L'ALBUM/SUPPRIMER ALBUM"),
        QStringLiteral("                                         Continuer ?"),
    };
}

TextesStruct creerPhoto() {
    TextesStruct t;
    t.titrenouvelalbum = QStringLiteral("LULU ET JULOT TARTEMPION");
    // The edition is named explicitly instead of being read from paramedition(), because these
    // texts are built whichever edition is bound.
    offreDemo(t, paramEdition(Edition::Photo).motsalbum);
    t.titrefin = QStringLiteral("CREATION DES CLASSEURS ET PERSONNAGES");
    t.lignesfin = lignesFinAlbum();
    t.lignesfin << QStringLiteral(
        "Vous devez aussi créer la table des personnages:bouton PERSONNAGES.");
    t.lignesfindemo = lignesFinDemo({
        QStringLiteral("Cet album se compose des classeurs mabervik et familber."),
        QStringLiteral("Chacun de ces classeurs contient 2 photos."),
        QStringLiteral("Les photos, textes et portraits de démonstration sont fournis avec le "
                       "logiciel."),
    });
    // Changing this order is harmless only because the three lists come out of the same call;
    // editing one of them separately would pair a photo with another's thumbnail.
    const PhotosDemo p = photosDemo({{QStringLiteral("familber"), QStringLiteral("bervik1")},
                                     {QStringLiteral("familber"), QStringLiteral("bervik3")},
                                     {QStringLiteral("mabervik"), QStringLiteral("bervik2")},
                                     {QStringLiteral("mabervik"), QStringLiteral("bervik4")}});
    // Photos must stay at the head of the list, since thumbnails are made from its first
    // nbphotosdemo entries. Here 4 photos, 2 texts and 8 portraits make 14 files.
    t.fichiersdemo = p.fichiers;
    t.fichiersdemo << QStringLiteral("\\texte\\familber\\bervik1.rtf")
                   << QStringLiteral("\\texte\\mabervik\\bervik4.rtf");
    // Every entry has to exist in the program folder: a copy that fails makes copiefichier remove
    // the partial album and end the program.
    for (const char *nom :
         {"camille", "claire", "henri", "julien", "lucie", "marcel", "odette", "paul"})
        t.fichiersdemo << QStringLiteral("\\identite\\%1.jpg").arg(QLatin1String(nom));
    t.miniaturesdemo = p.miniatures;
    t.accueildemo = p.accueil;
    // Must equal the number of pairs given to photosDemo. A smaller value leaves the last photos
    // without thumbnail or welcome image; a larger one is capped by copiesDemo at the number of
    // thumbnails.
    t.nbphotosdemo = 4;
    t.lignesupclasseur =
        QStringLiteral("Ces photos vont être supprimées,ainsi que leurs éventuels commentaires,");
    t.lignenouvstock = QStringLiteral(
        "Vous allez supprimer du stockage actuel les photos,les miniatures,les textes,les audios");
    t.titresupalbum = QStringLiteral("SUPPRESSION ALBUM");
    // The trailing space matters, because the unit and album name are appended as they are:
    // "l'album " gives "l'album D:\Test".
    t.motsupalbum = QStringLiteral("l'album ");
    t.lignedureesup = true;
    t.titrealbumsupprime = QStringLiteral("ALBUM SUPPRIME");
    return t;
}

// Also the starting point of creerMariage: a text changed here reaches the wedding edition too,
// unless that function sets it again.
TextesStruct creerCartes() {
    TextesStruct t;
    t.titrenouvelalbum = QStringLiteral("DU MONDE");
    offreDemo(t, paramEdition(Edition::CartesPostales).motsalbum);
    t.titrefin = QStringLiteral("CREATION DES CLASSEURS ");
    t.lignesfin = lignesFinAlbum();
    t.lignesfindemo = lignesFinDemo({
        QStringLiteral("Cet album se compose des classeurs classe01 et classe02."),
        QStringLiteral("Contenant respectivement 4 et 1 photos."),
    });
    // Four photos in classe01 and one in classe02, as the closing message above announces; the two
    // have to be changed together.
    const PhotosDemo p = photosDemo({{QStringLiteral("classe01"), QStringLiteral("bour001")},
                                     {QStringLiteral("classe01"), QStringLiteral("cour001")},
                                     {QStringLiteral("classe01"), QStringLiteral("stock001")},
                                     {QStringLiteral("classe01"), QStringLiteral("stpet001")},
                                     {QStringLiteral("classe02"), QStringLiteral("newor001")}});
    t.fichiersdemo = p.fichiers;
    t.fichiersdemo << QStringLiteral("\\texte\\classe01\\stpet001.rtf");
    t.miniaturesdemo = p.miniatures;
    t.accueildemo = p.accueil;
    t.nbphotosdemo = 5;
    t.lignesupclasseur = QStringLiteral(
        "Ces photos vont être supprimées,ainsi que leurs éventuels textes de commentaires,");
    t.lignenouvstock = QStringLiteral(
        "Vous allez supprimer du stockage actuel les photos,les miniatures,les textes");
    t.titresupalbum = QStringLiteral("SUPPRESSION STOCKAGE");
    t.motsupalbum = QStringLiteral("le stockage ");
    // Set explicitly because the member defaults to true, which would add the line about minutes
    // to the deletion question.
    t.lignedureesup = false;
    t.titrealbumsupprime = QStringLiteral("STRUCTURE SUPPRIMEE");
    return t;
}

// The wedding edition shares the postcard words of the binder and album deletions; it has no
// demonstration album, and its creation's own texts are those of its window.
TextesStruct creerMariage() {
    // Works on its own copy of the postcard texts. What is not reassigned below stays as the
    // postcards have it, including the title of the deletion question.
    TextesStruct t = creerCartes();
    t.titrenouvelalbum = QStringLiteral("Lulu et Jojo Tartempion");
    t.titresansalbum = QStringLiteral("CREATION D'ALBUM");
    t.lignessansalbum = {
        QStringLiteral("Vous allez créer un Album Mariage."),
        QStringLiteral("Dans l'écran de création de structure,vous devez:"),
        QStringLiteral("  -Donner un nom à votre album(par exemple Album)."),
        QStringLiteral("  -Indiquer le disque dur qui doit contenir cet album."),
        QStringLiteral("     Si ce disque dur n'est pas C:,une sauvegarde de l'album peut être "
                       "créée sur C:."),
        QStringLiteral("  -Créer un message d'accueil qui apparaîtra  au chargement de l'album."),
        QStringLiteral("  -Bouton ENREGISTRER."),
        QStringLiteral("  -Le cas échéant exécuter les modifications demandées.Bouton "
                       "ENREGISTRER."),
        QStringLiteral("  -Consulter la documentation(bouton DOC)."),
        QStringLiteral(" "),
        QStringLiteral("                                         Continuer ?"),
    };
    // The copy brought the postcard closing lines and demonstration files along. Emptying the
    // lists and zeroing the count together leaves copiesDemo nothing to copy and no thumbnail to
    // make.
    t.lignesfin.clear();
    t.lignesfindemo.clear();
    t.fichiersdemo.clear();
    t.miniaturesdemo.clear();
    t.accueildemo.clear();
    t.nbphotosdemo = 0;
    t.titrealbumsupprime = QStringLiteral("ALBUM SUPPRIME");
    return t;
}

} // namespace

// All three sets are built once, on the first call, and live until the program ends, so callers
// may keep the reference. The edition is read again at each call.
const TextesStruct &textesStruct() {
    static const TextesStruct photo = creerPhoto();
    static const TextesStruct cartes = creerCartes();
    static const TextesStruct mariage = creerMariage();
    switch (paramedition().edition) {
    case Edition::CartesPostales:
        return cartes;
    case Edition::Mariage:
        return mariage;
    // Photo leaves the switch for the final return, which also serves any value without a case;
    // with no default label, a compiler can warn when a new edition is not handled.
    case Edition::Photo:
        break;
    }
    return photo;
}

} // namespace album::structure
