#pragma once
// The welcome window `Chargement` of the viewer. Its load settles which database the viewer
// works on (the album's on the hard-disk road; on the album-disc road a copy in the program
// folder of the newest disc revision seen, made after the disc is identified), gives that
// database the columns the viewer needs, refreshes the viewer manual and reads the viewer INI.
// Its activation greets the user with the album's title, version and date and one of its
// welcome photos, which grows in 81 steps of 50 ms; then the search window `PHOTO` takes over
// (its activation unloads this window).
//
// Nothing is ever written on an album disc: the marker and the database are copied from it.

#include "platform/dao/dao.h"
#include "platform/dialogues/fenetre.h"
#include "viewer/accueil.h"

#include <QStringList>

class QListWidget;
class QTimer;

namespace album {
class ImageControl;
}

namespace album::viewer {

class Chargement : public Fenetre {
    Q_OBJECT
public:
    explicit Chargement(QWidget *parent = nullptr);
    ~Chargement() override;

    ImageControl *L_chargement = nullptr;
    QListWidget *R_fichier = nullptr;
    dao::Data D_accueil;
    dao::Data D_cdrom;
    QTimer *Timer1 = nullptr;

    // Procedures of the window.
    void identcdrom();
    void majbd();
    void creatcolcharg(const QString &colonne);
    void champcdrom();
    // Chooses, loads and sizes the welcome photo; false when none could be shown.
    bool chrgphoto();
    void Timer1_Timer();

    // State of the animation, for the tests: steps left (-1 before it starts), divisor.
    int compteur() const { return compteur_; }
    double diviseur() const { return accueil_.croissance.diviseur; }
    const QString &photoAccueil() const { return cheminPhoto_; }
    // The three welcome lines as printed.
    const QStringList &lignes() const { return lignes_; }
    int basTexte() const { return basTexte_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Paint() override;
    void Form_Unload(int &cancel) override;

private:
    void manuel();
    void preparerBase();
    void accueil();

    QStringList lignes_;
    QList<int> gauches_;
    int basTexte_ = 0;
    QString cheminPhoto_;
    int compteur_ = -1;
    PhotoAccueil accueil_;
    qint64 dateDisque_ = 0;
    bool accueilFait_ = false;
};

// Registers `Chargement` and `PHOTO` in place of their placeholders, for the photo and
// postcard editions (the wedding edition has windows of its own), and the print calibration
// the viewer INI keeps.
void enregistrerFenetresVisionneuse();

} // namespace album::viewer
