// The program brisomel: the shared program life, bound to its edition.
#include "editions/postcard/saisie_cartes.h"
#include "programs/commun/programme.h"

int main(int argc, char **argv) {
    return album::programme::lancer(argc, argv, album::Edition::CartesPostales, "brisomel",
                                    album::cartes::enregistrerFenetres);
}
