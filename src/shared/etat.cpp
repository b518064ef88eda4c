// The one definition of each process-wide record, and their reset. Initial values are the
// records' default member initialisers: what a program holds before its start-up has read
// anything (empty texts, zeros, False), the line break being the one constant among them.
#include "etat.h"

#include "albumcourant.h"
#include "albumtransf.h"
#include "calimp.h"
#include "choixvisu.h"
#include "configprog.h"
#include "ecran.h"
#include "etatscan.h"
#include "fenphotos.h"
#include "inivisu.h"
#include "liaisons.h"
#include "margimp.h"
#include "travail.h"
#include "zoneimage.h"

namespace album {

AlbumCourant albumcourant;
ConfigProg configprog;
IniVisu inivisu;
Ecran ecran;
Liaisons liaisons;
Travail travail;
AlbumTransf albumtransf;
ChoixVisu choixvisu;
CalImp calimp;
MargImp margimp;
ZoneImage zoneimage;
EtatScan etatscan;
FenPhotos fenphotos;

void reinitialiserEtat() {
    albumcourant = AlbumCourant{};
    configprog = ConfigProg{};
    inivisu = IniVisu{};
    ecran = Ecran{};
    liaisons = Liaisons{};
    travail = Travail{};
    albumtransf = AlbumTransf{};
    choixvisu = ChoixVisu{};
    calimp = CalImp{};
    margimp = MargImp{};
    zoneimage = ZoneImage{};
    etatscan = EtatScan{};
    fenphotos = FenPhotos{};
}

} // namespace album
