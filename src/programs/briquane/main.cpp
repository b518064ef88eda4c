// The program briquane: the shared program life, bound to its edition.
#include "editions/wedding/mariage.h"
#include "programs/commun/programme.h"

int main(int argc, char **argv) {
    return album::programme::lancer(argc, argv, album::Edition::Mariage, "briquane",
                                    album::mariage::enregistrerFenetres);
}
