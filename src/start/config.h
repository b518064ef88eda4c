#pragma once
// The configuration wizard `Config` ("CONFIGURATION ACQUISITION PHOTO"): rebuilds the program
// INI in steps (storage unit shown, capture program, backup on C:, first year), composing the
// text in `textefich` and writing it only on "INSTALLER". `etape` (configprog) is the
// step the next "SUIVANT" completes.
//
// The photo edition's wizard has the capture-program step with the software picker
// `Logiciel`; the postcard edition's (`ConfigCartes`) has not and writes its shorter file.
// The wedding edition has no wizard.

#include "platform/dialogues/fenetre.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace album::start {

class Config : public Fenetre {
    Q_OBJECT
public:
    Config();

    QLabel *E_stock;
    QLabel *E_capt = nullptr;    // photo edition only
    QLineEdit *T_capt = nullptr; // photo edition only
    QCheckBox *C_sauv;
    QLabel *E_anneedebut;
    QLineEdit *T_anneedebut;
    QPushButton *B_suivant;
    QPushButton *B_annul;
    QPushButton *B_install;
    QPushButton *B_finconfig;
    QPushButton *B_doc;

    // First state: centred, step 0, current settings shown.
    virtual void init();
    virtual void B_suivant_Click();
    virtual void B_install_Click();
    void B_annul_Click();
    void B_finconfig_Click();
    void B_doc_Click();
    // The year box's key filter: digits pass; any other typed character is cancelled
    // (KeyAscii := 0) with "ERREUR TEXTE". The editing keys do not come here.
    void T_anneedebut_KeyPress(int &KeyAscii);
    // What a paste into the year box keeps: its digits.
    QString anneeColle(const QString &insere);

protected:
    explicit Config(bool avecCapture);
    void Form_Load() override;
    void Form_Unload(int &cancel) override;
    bool eventFilter(QObject *objet, QEvent *evenement) override;

    // Enables the controls of a step: storage unit, capture program, (unused), backup,
    // first year.
    void selection(bool a, bool b, bool c, bool d, bool e);
    void centrer();
    void montrerReglages();
    void fermerLogiciel();
    // The first year step shared by both editions: the year box corrected, then the year,
    // selection mode and compression blocks appended.
    void etapeAnnee();
    // Writes `textefich` to the program INI, takes the choices into memory, then refreshes
    // the album's copies so that the next start reads the same settings.
    void installer(const QString &fichier);

    // The program INI composed by the steps so far, written whole by "INSTALLER".
    QString textefich;

private:
    void construire(bool avecCapture);
};

// The postcard edition's wizard: storage unit, backup, first year.
class ConfigCartes : public Config {
    Q_OBJECT
public:
    ConfigCartes();
    void init() override;
    void B_suivant_Click() override;
    void B_install_Click() override;
};

} // namespace album::start
