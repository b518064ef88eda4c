#pragma once
// The wedding program's jacket window `JAQUETTE`: the shared jacket machinery with the wedding
// content. The front holds up to 132 thumbnails of the album's photos (by `fichier`) under the
// two-line wedding title; the back a three-line title block, the spines "Mariage de  <title>",
// their dotted folds and the user's free text, typed in the rich-text box `T_texte` laid over
// the back's text area, with its background colour ("COULEUR") and font ("POLICE"). The text
// and its colour are kept in the album folder ("jaqtexte.rtf", "coutexte.ini") and painted
// into "jaqar.bmp" at every save; the pictures stay in the album folder when the window closes.

#include "disc/jaquette.h"

class QPushButton;

namespace album {
class TexteRiche;
}

namespace album::mariage {

// The front's title and the back's title block.
QString titrejaqav();
QString titrejaqar(int nbphotos);
// The back without its text: title block, spines and dotted folds (8533 x 6691 twips).
Picture dos(int nbphotos);
// The colour as "coutexte.ini" holds it: a blank then red + 256 green + 65536 blue.
QString textecouleur(const QColor &c);

class JaquetteMariage : public disc::Jaquette {
    Q_OBJECT
public:
    explicit JaquetteMariage(QWidget *parent = nullptr);

    TexteRiche *T_texte = nullptr;
    QPushButton *B_couleur = nullptr, *B_police = nullptr;

    int nbphotos = 0;
    int nbparligne = 0;
    int hauttitre = 0;
    bool chargefait = false;
    // The back picture before its text is painted.
    Picture dosbase;

    void O_jaqav_Click() override;
    void O_jaqar_Click() override;
    void O_arriere_Click() override;
    void O_tout_Click() override;
    void B_doc_Click() override;
    void B_couleur_Click();
    void B_police_Click();
    void affichjaqav() override;
    void affichjaqar() override;
    void imprav() override;

    void couleurtexte();
    // Paints the text on the back picture and writes "jaqar.bmp", "jaqtexte.rtf" and
    // "coutexte.ini"; false (its box shown, the text left in the box) when one cannot be
    // written.
    bool enrjaqar();
    Picture textejaqar() const;

protected:
    void Form_Load() override;
    bool charger() override;
    int boutonsEdition(int x, int haut) override;
    void fermer() override;
    void avantconfig() override;
    bool compact800() const override { return false; }
    bool lignescalibrees() const override { return false; }
};

} // namespace album::mariage
