#pragma once
// The documentation window `DOC` ("DOCUMENTATION"): one of the edition's two manuals (RTF in
// the program folder) in a rich-text box, moved to the chapter of the context key the caller
// left in `liaisons.rubrique` (ParamEdition::choixDoc).
//
// Manual conventions the search relies on (scripts/manuels makes them so): a chapter heading
// starts with its number written with dots ("5.", "6.3") followed by a space, the contents
// heading is "SOMMAIRE ", headings are dark blue (RGB 0, 0, 128) and body text never is, and
// cross-references are chapter numbers in bright red (RGB 255, 0, 0).
//
// Positions are those of the rich-text box (CR LF between paragraphs).

#include "platform/dialogues/fenetre.h"

#include <vector>

class QPushButton;

namespace album {
class TexteRiche;
}

namespace album::start {

class DOC : public Fenetre {
    Q_OBJECT
public:
    DOC();

    TexteRiche *T_doc;
    QPushButton *B_debut;
    QPushButton *B_sommaire;
    QPushButton *B_retour;
    QPushButton *B_fin;

    // Moves the text to the heading (the caret on its second character, that one selected);
    // the start of the manual when no occurrence passes the two tests within 100.
    void rechrubrique(const QString &titre);
    // Remembers the number of the chapter holding the caret as the return heading and
    // enables "RETOUR"; nothing from the contents page.
    void rechexrub();

    void B_debut_Click();
    void B_sommaire_Click();
    void B_retour_Click();
    void B_fin_Click();
    // A click in the text: follows a red cross-reference.
    void T_doc_Click();

    // File name of the manual shown (empty when none could be loaded), and the return heading.
    const QString &manuel() const { return manuel_; }
    const QString &titreRetour() const { return titreretour_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int &cancel) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void placer();
    // The buttons' row and the text above it, from the window's height: the designed room
    // for the title bar and borders, or less room when the window system's are thicker.
    void placerControles();
    bool charger(const QString &manuel);
    void indexer();
    bool estTitre(int position) const;
    bool estRenvoi(int position) const;
    QColor couleur(int position) const;
    // The chapter number whose digits surround or precede `position`: start and text, up to
    // the next space; -1 when there is none before it.
    int debutNumero(int position) const;
    QString numeroDepuis(int debut) const;

    QString texte_;             // T_doc's Text() since the last load
    std::vector<int> document_; // box position -> document position
    QString manuel_;
    QString rubriqueChargee_; // key the manual was last loaded for
    bool premiereActivation_ = true;
    int longtitre_ = 0; // length of the heading searched
    QString titreretour_;
    QString carprec_; // character before the occurrence last examined
};

} // namespace album::start
