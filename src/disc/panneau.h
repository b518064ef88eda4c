#pragma once
// The comments-disc panel `F_gravure` of the viewer-side comment window (`TEXTPHOT`,
// `TEXTCART`, `TEXTMAR`): burns the comments the viewer wrote, kept in the program folder in a
// folder named after the album, with the empty comments-medium marker at the disc's root, so
// that the owner's comment window recognises the disc and reads them.
//
// The comment window offers a registration (comments/textphot.h); enregistrerFenetresDisque()
// attaches this panel through it. The panel is hidden until "GRAVER LE CD DE COMMENTAIRES"
// (`B_grav`) opens it; while it is open the comment side's buttons are inert.

#include "disc/session.h"

#include <QString>

class QGroupBox;

namespace album::comments {
class Textphot;
}

namespace album::disc {

// The burner number an item of the panel's list opens with ("11/..." -> 11); -1 when none.
int numeroItem(const QString &item);

class PanneauGravure : public SessionGravure {
    Q_OBJECT
public:
    // Makes the panel in the comment window, hidden, and connects `B_grav`.
    explicit PanneauGravure(comments::Textphot &fenetre);

    QGroupBox *F_gravure = nullptr;
    bool graveurdispo = false;

    // Fills the burner list, leaving out the burner that holds the album being viewed.
    void rechgrav();
    void B_grav_Click();
    void B_fingravure_Click();
    // Fills the comments-disc image.
    void imagalbum();

protected:
    // Paints the panel's back before the frame: the window's style sheet draws the frame of
    // a group box and no back, so the photo and labels beneath showed through the panel.
    bool eventFilter(QObject *objet, QEvent *evenement) override;
    void autorbouton(const LigneBoutons &ligne) override;
    int numeroGraveur(int index) const override;
    void disqueVierge() override;
    bool racineVideVierge() const override { return false; }
    bool fichierCompte(const QString &nom) const override;
    void typeDisqueConnu() override;
    void avantGravure() override;
    QString libelleEcriture() const override { return QStringLiteral("Gravure:"); }
    QString messageReussite() const override { return QStringLiteral("Gravure réussie"); }

private:
    void ouvert(bool oui);
    comments::Textphot &f_;
};

// The panel of a loaded comment window, or nullptr when none was attached.
PanneauGravure *panneau(comments::Textphot &fenetre);

} // namespace album::disc
