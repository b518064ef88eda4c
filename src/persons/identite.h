#pragma once
// The identity-picture window `Identite` ("PHOTOS D'IDENTITE", photo edition): the user
// chooses a person, one of the album photos showing that person, places a square frame on
// it, cuts the framed part ("OK IDENTITE": 100 x 100 pixels from the photo at full
// resolution) and stores it ("AJOUTER IDENTITE") as identite\<name>.JPG, whose name goes into
// the person's `photo`; "SUPPRIMER IDENTITE" removes it.

#include "platform/controleimage/controleimage.h"
#include "platform/dao/dao.h"
#include "platform/dialogues/fenetre.h"
#include "platform/grille/grille.h"

#include <QRect>
#include <QSet>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QScrollBar;

namespace album::persons {

// Every name of `noms` (trimmed, lower case) found inside another, different name, once.
QStringList nomsContenus(const QStringList &noms);
// Whether a photo's persons list holds an item equal to `nom` (items trimmed, lower case).
bool restitpers(const QString &liste, const QString &nom);
// The view of a picture: its longer side `cote` twips, the other in proportion.
QSize taillevue(int largeur, int hauteur, int cote = 3975);
// The frame (twips of a view of `vue`) in the pixels of a picture of `image`.
QRect decoupeCadre(QSize image, QSize vue, int gauche, int haut, int cote);
// "Format(pixels)= N" for a frame of `cote` twips in a view `vue` twips wide of a picture
// `largeur` pixels wide, and the value v it shows divided by 15.
double formatPixels(int largeur, int vue, int cote);

class Identite : public Fenetre {
    Q_OBJECT

public:
    Identite();

    Grille *G_ident = nullptr;
    QLabel *E_ident = nullptr;
    QLineEdit *T_ident = nullptr;
    QListWidget *L_fichier = nullptr;
    QLabel *E_photos = nullptr;
    ImageControl *L_photo = nullptr;
    ImageControl *L_miniat = nullptr;
    ImageControl *L_identite = nullptr;
    ImageControl *L_actuel = nullptr;
    QLabel *E_nouveau = nullptr, *E_actuel = nullptr;
    QScrollBar *A_format = nullptr, *A_gauche = nullptr, *A_haut = nullptr, *A_gamma = nullptr;
    QLabel *E_format = nullptr, *E_gauche = nullptr, *E_haut = nullptr, *E_gamma = nullptr;
    QPushButton *B_ok = nullptr, *B_ajout = nullptr, *B_sup = nullptr, *B_doc = nullptr,
                *B_finident = nullptr;
    dao::Data D_ident, D_photo;

    int lignechoisie = 0;
    // The photo view's size in twips as computed (the widget itself is whole pixels).
    QSize vue;
    QStringList contenus;
    int cadregauche = 0, cadrehaut = 0, cadrecote = 0, cotePrec = 0;
    int glisseX = 0, glisseY = 0;
    QString photoinfo;
    QString photochoisie;
    QString classeurchoisi;

    void persinc();
    void grilleident();
    void selident();
    void listefichier();
    void infophoto();
    void initcadre(int gauche, int haut, int cote);
    void fident();
    void hident();
    void vident();
    void ajustgamma();
    void couleurformat(bool jaunevif);

    void G_ident_Click();
    void L_fichier_Click();
    void L_fichier_MouseUp();
    void L_photo_MouseDown(int bouton, int x, int y);
    void L_photo_MouseMove(int bouton, int x, int y);
    void B_ok_Click();
    void B_ajout_Click();
    void B_sup_Click();
    void B_doc_Click();
    void B_finident_Click();

    QString dossieralbum() const;

protected:
    void Form_Load() override;
    void Form_Unload(int &cancel) override;
    bool eventFilter(QObject *objet, QEvent *e) override;

private:
    void creerControles();
    void connecter();
    void placerBas(QWidget *w, int gauche, int haut, int largeur, int hauteur);
    bool dedans(int x, int y) const;
    // The register row of the chosen person; refills the grid and answers false when none.
    bool personne(dao::Recordset &rs);
    bool sauver(const QString &chemin);
};

void enregistrerFenetreIdentite();

} // namespace album::persons
