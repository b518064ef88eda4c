#pragma once
// The wedding viewer's loading window `Chargement` ("CHARGEMENT ALBUM"). Its load finds the
// album (the storage unit's on the hard-disk road, the disc with `\mariage.txt` at its root on
// the album-disc road), tests the marker's credit line, keeps in the program folder a copy of
// the disc's marker (`<album>.maj`) and database, checks that the album has photos and reads
// `mariage.ini`. Its activation writes "Mariage de <title>", "le <date>", " à <place>" and grows
// one of the album's welcome photos from a sixteenth of the window's width to its full width in
// 81 steps of 50 ms; then the wedding `PHOTO` takes over (its activation unloads this window).
//
// Nothing is ever written on the album disc.

#include "platform/dao/dao.h"
#include "platform/dialogues/fenetre.h"
#include "viewer/accueil.h"

class QLabel;
class QListWidget;
class QTimer;

namespace album {
class ImageControl;
}

namespace album::mariage {

class ChargementMariage : public Fenetre {
    Q_OBJECT
public:
    explicit ChargementMariage(QWidget *parent = nullptr);
    ~ChargementMariage() override;

    QLabel *T_chargement = nullptr;
    ImageControl *L_chargement = nullptr;
    QListWidget *R_fichier = nullptr;
    dao::Data D_accueil;
    QTimer *Timer = nullptr;

    void identcdrom();
    void majbd();
    void accueilphoto();
    void Timer_Timer();

    // State of the animation, for the tests: the counter (80 down to 0, -1 after the last
    // step; 81 before the animation starts) and the divisor of the last step shown.
    int compteur() const { return compteur_; }
    double diviseur() const { return accueil_.croissance.affiche; }
    QString photoAccueil() const { return photo_; }

    // Design height of the window, twips.
    static constexpr int HauteurConcue = 4365;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int &cancel) override;

private:
    bool preparerBase();
    void copierManuel();

    int hauteurTexte_ = 0; // twips of T_chargement
    int compteur_ = 81;
    viewer::PhotoAccueil accueil_;
    bool accueilFait_ = false;
    QString photo_;
};

} // namespace album::mariage
