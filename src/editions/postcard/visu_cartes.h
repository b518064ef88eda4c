#pragma once
// The postcard edition's part of the viewer: the photo window `AffichagCarte`, whose
// `infomosaic` captions the frame with the card's fields (year or "année inconnue", country,
// place, detail), read from the album database by the window's file name.

#include "viewer/affichag.h"

#include <QString>

namespace album::dao {
class Database;
}

namespace album::cartes {

// The card's fields shown in the frame's caption; all empty when no row has the name.
struct InfoCarte {
    bool trouvee = false;
    bool inconnu = false;
    QString annee, pays, lieu, detail;
};

// The photo's file name from a window's image path `X:\<album>\photos\<binder>\<photo>.jpg`:
// four times everything up to the first "\" taken away, then the last four characters.
QString nomDepuisImage(const QString &chemin);
// The first row (in the table's order) whose `fichier` is `nom`, the name bound as a value.
InfoCarte lireInfoCarte(dao::Database &db, const QString &nom);
// `prefixe` + the year ("année inconnue" when it is unknown) + "/" country "/" place "/" detail.
QString legendeCarte(const QString &prefixe, const InfoCarte &i);

class AffichagCarte : public viewer::Affichag {
    Q_OBJECT
public:
    explicit AffichagCarte(QWidget *parent = nullptr);
    void infomosaic() override;
    // Every new window captions the frame with its card (the shared window does it for the
    // first one only).
    void Form_Load() override;
};

// Registers the edition's photo window in place of the shared one.
void enregistrerVisionneuse();

} // namespace album::cartes
