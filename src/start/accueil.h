#pragma once
// The welcome-photo editor `Accueil` ("PHOTOS D'ACCUEIL(sur stockage <version>)"): the album's
// photos of this storage unit on the left, the welcome photos (`<unit>\<album>\accueil`, JPEG
// reduced to 300 pixels on the longer side, mirrored on C: with the backup) on the right, a
// preview with its own display gamma between them.
//
// The postcard and wedding editions list and describe photos their own way (AccueilCartes,
// AccueilMariage); everything else is shared.

#include "platform/dao/dao.h"
#include "platform/dialogues/fenetre.h"

class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace album {
class ImageControl;
}

namespace album::start {

class Accueil : public Fenetre {
    Q_OBJECT
public:
    Accueil();

    QListWidget *L_fichier;
    ImageControl *L_chargement;
    QListWidget *L_accueil;
    QLabel *E_photos;
    QScrollBar *A_gamma;
    QLabel *E_gamma;
    QLabel *E_accueil;
    QPushButton *B_finacceuil;
    QPushButton *B_doc;
    QPushButton *B_ajout;
    QPushButton *B_sup;
    dao::Data D_photo;

    void listefichier();
    void listeaccueil();
    void infophoto(const QString &nom);
    // `source`: "fichier" (an album photo) or "accueil" (a welcome photo).
    void affichphoto(const QString &nom, const QString &source);

    void A_gamma_Change();
    void L_fichier_MouseDown();
    void L_fichier_MouseMove();
    void L_fichier_MouseUp();
    void L_accueil_MouseDown();
    void L_accueil_MouseMove();
    void L_accueil_MouseUp();
    void B_ajout_Click();
    void B_sup_Click();
    void B_doc_Click();
    void B_finacceuil_Click();

    // The reduced size (pixels) of the album photo last shown, 0 x 0 before any.
    QSize tailleReduite() const { return reduite_; }
    // The preview's size in twips as computed (2005 x 1503.75 for a 160 x 120 thumbnail); the
    // control itself is placed at whole twips.
    QSizeF tailleApercu() const { return apercu_; }

protected:
    void Form_Load() override;
    void Form_Unload(int &cancel) override;
    bool eventFilter(QObject *objet, QEvent *evenement) override;

    // What the editions change: the list's query and which rows it keeps, and the
    // information line of a photo (throws Erreur(PasEnregistrementCourant) without a row).
    virtual QString requeteListe() const;
    virtual bool garder(dao::Recordset &rs) const;
    virtual QString ligneInfo(const QString &nom);
    // A thumbnail that cannot be loaded: the editions whose thumbnails are made on the spot
    // make it again from the photo and return true (the preview then loads it); false shows
    // the photo itself instead.
    virtual bool refaireMiniature(const QString &photo, const QString &miniature);

    QString dossierAlbum() const; // <unit>\<album>

private:
    void sourisEnfoncee(QListWidget *cette, QListWidget *autre);
    void sourisDeplacee(QListWidget *cette);
    QString repertoire(const QString &nom);

protected:
    bool charger(const QString &chemin, bool signaler);

private:
    void cadrer(int coteTwips);
    void infoNormale(const QString &texte);
    void signalerEchec(const QString &titre, const QString &quoi, const QString &chemin,
                       const QString &raison);

    QString nomselect_;
    QString nomaffich_;
    bool sourisenfoncee_ = false;
    QSize reduite_;
    QSizeF apercu_;
};

class AccueilCartes : public Accueil {
    Q_OBJECT
protected:
    QString requeteListe() const override;
    bool garder(dao::Recordset &rs) const override;
    QString ligneInfo(const QString &nom) override;
};

class AccueilMariage : public Accueil {
    Q_OBJECT
protected:
    QString requeteListe() const override;
    bool garder(dao::Recordset &rs) const override;
    // "<binder>/<name>": the edition records no year, place or event.
    QString ligneInfo(const QString &nom) override;
    // The thumbnail is a BMP the photo manager makes; a missing one is made again here.
    bool refaireMiniature(const QString &photo, const QString &miniature) override;
};

} // namespace album::start
