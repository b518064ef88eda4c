#pragma once
// The person card `PERSEL` (photo edition, viewer side): opened by a double click in the
// search window's persons list, it shows the person's names and years in its caption, the
// four relation lists, the identity picture, and plays the voice at once. It only reads, and
// closes itself (its voice with it) as soon as it loses the focus.

#include "comments/sonitem.h"
#include "platform/controleimage/controleimage.h"
#include "platform/dao/dao.h"
#include "platform/dialogues/fenetre.h"
#include "platform/grille/grille.h"
#include "platform/son/son_barre.h"
#include "platform/son/son_mp3.h"

namespace album::persons {

// The card's caption: `nom` in capitals, `prenom`, and the years (" 1920" or four blanks).
QString captionpersel(const QString &nom, const QString &prenom, int naissance, int deces);

class Persel : public Fenetre {
    Q_OBJECT

public:
    Persel();

    Grille *G_persel = nullptr;
    ImageControl *L_photo = nullptr;
    son::MMControl *M_voix = nullptr;
    son::Mp3P *P_Mp3 = nullptr;
    dao::Data D_photos;
    comments::IdentAudio ident;

    void identaudio(const QString &voix);
    void M_voix_StopClick();
    void P_Mp3_PositionChange(qint32 position, qint32 longueur);

protected:
    void Form_Load() override;
    void Form_Unload(int &cancel) override;
    void changeEvent(QEvent *e) override;

private:
    QString dossieralbum() const;
    void deselectionner();
    bool enDeselection_ = false;
    bool etaitActive_ = false;
};

void enregistrerFenetrePersel();

} // namespace album::persons
