#pragma once
// The register of persons `PERSON` (photo edition only): the table `personnages` shown as a
// grid, in which the album's owner views, adds, modifies cell by cell and removes persons.
//
// Opened for the album on the storage unit from `Struct` or `SAISIE` it edits the register;
// opened from the viewer, on the album-disc road or from `Transfert` it only shows it (the
// compact layout: DOC and QUITTER only).

#include "platform/controleimage/controleimage.h"
#include "platform/dao/dao.h"
#include "platform/dialogues/fenetre.h"
#include "platform/grille/grille.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace album::persons {

// The declared sizes (characters) the add checks compare with.
struct TaillesAjout {
    int personnage = 0;
    int prenom = 0;
    int nom = 0;
};

// The add checks up to the lengths and years (everything but the name pass and the final
// whole-number conversion), in their order: the first refusal's message, or nothing.
std::optional<QString> refusAjout(const QString &personnage, const QString &nom,
                                  const QString &naissance, const QString &deces,
                                  const TaillesAjout &tailles);
// Whether a year text converts to a whole number (an Integer field: -32768 to 32767).
bool anneeEntiere(const QString &texte);
// A photo's persons list without the key: tokens cut at every "," (not trimmed), each equal
// to the key (case significant) left out, the others joined by ","; none left gives
// "Aucun personnage répertorié".
QString retirerCle(const QString &liste, const QString &cle);
// A `photo` or `voix` value that names a file of its folder (not "/", not empty, one plain
// name): anything else names no file to delete.
bool nomFichierSimple(const QString &nom);

// "Aucun personnage répertorié"
QString aucunPersonnage();
// Makes the register row of a key current: the row holding the key exactly first, else the
// first equal as Jet compares (without regard to case). False when no row holds it.
bool trouverCle(dao::Recordset &rs, const QString &cle);

class Person : public Fenetre {
    Q_OBJECT

public:
    Person();

    // Controls (names as the system's).
    Grille *G_photo = nullptr;
    QListWidget *L_fonction = nullptr;
    QPushButton *B_okperson = nullptr;
    QPushButton *B_annulperson = nullptr;
    QPushButton *B_ident = nullptr;
    QPushButton *B_voix = nullptr;
    QPushButton *B_doc = nullptr;
    QPushButton *B_finperson = nullptr;
    std::array<QLineEdit *, 5> T_ajout{}; // indexes 0, 1, 3, 4; no box 2
    QLineEdit *T_modif = nullptr;
    QLineEdit *E_modif = nullptr;
    QListWidget *L_personnage = nullptr;
    QListWidget *L_voix = nullptr;
    ImageControl *L_ident = nullptr;
    dao::Data D_photos;
    dao::Data D_sup;

    // Window state.
    QStringList tabchamps;
    QString fonctionprec;
    QString nommodif;
    QString valeurprec;
    int colmodif = 0;
    int lignemodif = 0;
    int ligneprec = 0;
    bool erreurpers = false;
    // The counter of the row the last addition inserted (ANNULER deletes that row).
    qint64 compteurajout = 0;
    // First visible row and column the scroll handling keeps.
    int premligne = 1;
    int premcol = 1;

    // Handlers.
    void L_fonction_Click();
    void B_okperson_Click();
    void B_annulperson_Click();
    void B_ident_Click();
    void B_voix_Click();
    void B_doc_Click();
    void B_finperson_Click();
    void G_photo_Click();
    void G_photo_Scroll();

    // Procedures.
    void messagerreur(const QString &texte);
    void grillepers();
    void suptextajout();
    void chargtabchamps();
    void dimensionecran();
    void correctdim();
    void erreursaisie();
    void modif(dao::Recordset &rs);
    void modifpers(dao::Recordset &rs);
    void listevoix();
    void parking();
    void totcellule();
    void cellule(int i, const QString &texte);
    void cellulemodif();
    void cellulepers();
    void clickvoir();
    void supperson(dao::Database &db);
    void supvoix(const QString &racine, const QString &voix);

    // The compact, read-only layout (from the viewer, the album-disc road or `Transfert`).
    bool compact() const;
    // The album folder the identity pictures are read from (`X:\<album>`).
    QString albumident() const;
    // The album database the window works on.
    QString cheminbd() const;
    // The text of the mode list's current item.
    QString mode() const;
    // Selects a mode by its text, running the mode list's click handling.
    void choisirMode(const QString &texte);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int &cancel) override;
    bool eventFilter(QObject *objet, QEvent *e) override;

private:
    void creerControles();
    void preparerAjout();
    void okAjouter();
    void okModifier();
    void okSupprimer();
    void nompass();
    void erreurcellule(dao::Recordset &rs);
    void fermerPersonnes();
    void apresTouche(QLineEdit *boite, int colonne);
    void deplacerAjout();
    void placerSurCellule(QWidget *editeur, bool borner);
    void peindre(int ligne1, int col1, int ligne2, int col2);
    void effacerPeinture();
    // The register row of a key (exact case first, else the first equal as Jet compares);
    // false when the register holds no such row.
    bool trouverPersonne(dao::Recordset &rs, const QString &cle);
    int taille(const QString &champ);

    int peint_[4] = {-1, -1, -1, -1};
    bool enRemplissage_ = false;
};

// Registers `PERSON` and the windows it opens (photo edition only).
void enregistrerFenetresPersonnes();

} // namespace album::persons
