#pragma once
// The postcard program's jacket window `JAQUETTE`: the shared jacket machinery with the
// postcard content. The front holds up to 132 card thumbnails chosen country by country (every
// country's first card, then every country's second, ...) under the title "CARTES POSTALES
// <title>"; the back lists the countries with their number of cards in four columns under a
// three-line title, between the spine strips "Cartes Postales  Version <v>" and their dotted
// folds. Opening ranks every card within its country (`ordre`, in one transaction); an album
// without cards or with more than 132 countries is refused before anything is written.

#include "disc/jaquette.h"
#include "platform/dao/dao.h"

#include <QList>
#include <QPair>

namespace album::cartes {

// A country and its number of cards.
using Pays = QPair<QString, int>;

// The rank of each card within its country, in the order of the list (cards sorted by
// country, then place): 1 for the first card of a country, then 2, 3 ...
QList<int> rangs(const QStringList &paysTries);

// Writes every card's rank within its country into `ordre`, in one transaction (cards by
// country, then place; a card without a country is the empty country's).
void classer(dao::Database &db);
// Host paths of the front's thumbnails, at most 132: every country's first card in country
// order, then every country's second, ... (`dossierAlbum`: "X:\\<album>").
QStringList vignettesface(dao::Database &db, const QString &dossierAlbum);

// The album's countries with their number of cards, as the entry lists and the jackets' menu
// entry count them: "france" is France (spelt as its first card), the cards without a country
// are the empty country's; in the database's order (accents folded: "États-Unis" before
// "Suède").
QList<Pays> listepays(dao::Database &db);

// "<pays>:<n>", the text of a country's label.
QString etiquettepays(const Pays &p);
// A label as drawn in a cell `largeur` twips wide: "<pays>:<n>" in 8 points when it fits, else
// in a smaller type down to 6.5 points, else with the middle of the name elided ("…"): the
// name's start and the count always show.
struct EtiquettePays {
    QString texte;
    double points = 8;
};
EtiquettePays etiquetteajustee(const Pays &p, int largeur);

// The back picture, 8533 x 6691 twips: the title block, the countries in four columns of
// q = ceil(P / 4) labels from x = 435 under `hautliste`, the list frame, the dotted folds at
// 369 and 8165 and the two spines.
struct DosCartes {
    Picture image;
    int hautliste = 0;
    int lignes = 0;
};
DosCartes dos(const disc::Album &album, int nbcartes, const QList<Pays> &pays);
// The back's title block.
QString titrejaqar(const disc::Album &album, int nbcartes, int nbpays);
// The front's title.
QString titrejaqav(const disc::Album &album);

class JaquetteCartes : public disc::Jaquette {
    Q_OBJECT
public:
    using Jaquette::Jaquette;

    int nbphotos = 0;
    int nbpays = 0;
    int nbparligne = 0;
    int hauttitre = 0;

    void imprav() override;

protected:
    bool charger() override;
    bool ajusterrubrique() const override { return false; }
    bool lignescalibrees() const override { return false; }
};

} // namespace album::cartes
