#pragma once
// The structure window `Struct`: choosing among the installed albums, creating an album on a
// storage unit (folder tree, database from the template, marker, configuration copies, backup
// on C:), the welcome message and version number, the demonstration album, binders, album
// deletion and the way back to the start window.
//
// Handlers are plain methods (tests call them); the procedures carry the system's names. The
// wedding edition replaces `creatalbum`, `copieunite`, `initcreat`, `messageaccueil` and
// `initstruct` by overriding them in a subclass registered in place of this one.

#include "platform/base/erreurs.h"
#include "platform/controleimage/controleimage.h"
#include "platform/dao/dao.h"
#include "platform/dialogues/fenetre.h"
#include "platform/graveur/graveur.h"
#include "shared/albumcourant.h"
#include "start/marqueur.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace album::structure {

// Longest album name: the album folder and the database `<album>.MDB` go on the album disc,
// whose Joliet names (those a Windows reader sees) hold at most 64 characters; the host's
// 255-byte names are well above. Letters only, so characters and bytes are the same.
constexpr int LongueurNomAlbumMax = 60;

class Struct : public Fenetre {
    Q_OBJECT
public:
    explicit Struct(QWidget *parent = nullptr);
    ~Struct() override;

    // --- Controls, named as the system names them -----------------------------------------
    QLabel *E_app = nullptr;
    QListWidget *L_app = nullptr; // 0 "Nouvel album", then the known albums
    QLabel *E_nomapp = nullptr;
    QLineEdit *T_nomapp = nullptr;
    QLabel *E_nombd = nullptr;
    QLabel *E_donnees = nullptr;
    QGroupBox *C_app = nullptr;
    QPushButton *B_app = nullptr;
    QGroupBox *C_stockage = nullptr;
    QScrollBar *A_stockage = nullptr; // character code of the storage drive letter
    QLabel *E_stock = nullptr;
    QLabel *E_stockage = nullptr;
    QCheckBox *C_sauv = nullptr;
    QGroupBox *C_accueil = nullptr;
    QLabel *E_bienvenue = nullptr;
    QLabel *E_de = nullptr;
    QLabel *E_version = nullptr;
    QLabel *E_date = nullptr;
    QLineEdit *T_titre = nullptr;
    QLineEdit *T_version = nullptr;
    QLineEdit *T_date = nullptr;
    QPushButton *B_accueil = nullptr;
    QGroupBox *F_repertoire = nullptr;
    QRadioButton *O_ajout = nullptr;
    QRadioButton *O_supp = nullptr;
    QLineEdit *T_repertoire = nullptr;
    QPushButton *B_okrep = nullptr;
    QLabel *C_repertoire = nullptr;
    QListWidget *L_repertoire = nullptr;
    // Working lists of folder and file names the procedures read; never shown.
    QListWidget *R_repertoire = nullptr;
    QListWidget *R_fichier = nullptr;
    QLabel *E_taille = nullptr;
    QPushButton *B_doc = nullptr;
    QPushButton *B_taille = nullptr;
    QPushButton *B_supstock = nullptr;
    QPushButton *B_addemo = nullptr;
    QPushButton *B_person = nullptr;
    QPushButton *B_finstructure = nullptr;
    ImageControl *L_photo = nullptr; // hidden; makes the demonstration thumbnails
    dao::Data D_photos;
    graveur::Graveur M_burner; // measures the album's disc image

    // --- Working state (lives as long as the window) --------------------------------------
    QString codestock; // decimal character code of the chosen drive ("68" = D)
    QString stockprec, albumprec, bdprec;
    QString fichappprec; // marker of the album current before a creation
    bool demoencours = false;
    bool erreuraccueil = false;
    bool selectionforcee = false;
    bool albumcree = false;
    int numdemo = 0;
    QStringList tabfichdemo, tabminiatdemo, tabaccueildemo;

    // --- Events -----------------------------------------------------------------------------
    void A_stockage_Change();
    void B_accueil_Click();
    void B_addemo_Click();
    void B_app_Click();
    void B_doc_Click();
    void B_finstructure_Click();
    void B_okrep_Click();
    void B_person_Click();
    void B_supstock_Click();
    void B_taille_Click();
    void L_app_MouseDown();
    void L_app_Click();
    void L_repertoire_Click();
    void O_ajout_Click();
    void O_supp_Click();
    void T_nomapp_KeyUp();
    // A title edited by the user (typed, pasted, composed): the characters the marker cannot
    // hold are taken out again and named in "ERREUR TEXTE".
    void T_titre_Change();
    // Key filters of T_nomapp, T_repertoire and T_version: `code` is the Windows-1252 code of
    // the typed character; false when refused ("ERREUR TEXTE" was shown, the key is dropped).
    // Only keys that type a character come here (tapeTexte).
    bool filtreTouche(QLineEdit *champ, int code);
    // The refusal of the character `code` in `champ` (empty: accepted); the boxes without a
    // filter accept everything.
    virtual QString refusCaractere(QLineEdit *champ, int code) const;
    // What a paste or a drop into a filtered box keeps of `insere` (`autour` characters stay
    // around it); a refusal is told once in "ERREUR TEXTE".
    QString filtrerColle(QLineEdit *champ, const QString &insere, qsizetype autour);

    // --- Procedures -------------------------------------------------------------------------
    virtual void creatalbum();
    virtual void copieunite(const QString &unite);
    virtual void initcreat();
    void autorep(bool actif);
    void initapp();
    void defapp();
    virtual void messageaccueil();
    void nouvstock(const QString &unite);
    bool identstock();
    // The storage bar's last letter: the last unit the edition accepts (a removable unit past
    // the fixed drives too, where the edition keeps albums on removable units).
    int derniereUnite() const;
    void rechstock(int n); // drive `n` as its character code (67 = C)
    void creatdemo();
    void creatnumdemo();
    void chrgtabfichier();
    void chrgtabminiat();
    void chrgtabaccueil();
    void copiefichier(int i, const QString &unite);
    void creatminiat(int i, int taille, const QString &cible);
    void listeapp();
    void listerep();
    virtual void initstruct();
    // False when a step failed (the other steps were still done).
    bool suprep(const QString &unite);
    // Deletes the album tree of `nomalbum` on `unite`; returns the folders that stayed (empty
    // when all is gone, or when the album's copies were missing and nothing was touched:
    // `intact` then tells).
    QStringList supunite(const QString &unite, bool *intact = nullptr);
    void finstruct();

    // Selects an entry of L_app as the program does: the album choice runs for it (unless
    // `selectionforcee` is set).
    void selectionnerApp(int index);
    QString uniteAlbum(const QString &nom);
    // Index of the entry of L_app whose text is `nom` (without regard to case); -1 when none.
    int indexApp(const QString &nom) const;
    // Selects "Ajouter" as a click does (the binder box then shows "xxxxxxxx").
    void selectionnerAjout();

protected:
    void Form_Load() override;
    bool eventFilter(QObject *objet, QEvent *evenement) override;

    // --- What an edition's own window does its way (the wedding edition overrides them) ----
    // The welcome message's checks: false when a value was refused (its message shown,
    // `erreuraccueil` set). `nouvelleUnite` tells that the user agreed to open a new storage
    // unit. Nothing is written.
    virtual bool verifierAccueil(QString &date, QString &version, bool &nouvelleUnite);
    // The checks every edition's welcome message starts with: `erreuraccueil` cleared, the
    // date box read as "dd/mm/yyyy" (false, its message shown, when it is no date).
    bool debutAccueil(QString &date);
    // A refused welcome value: its message shown, `erreuraccueil` set, the version box given
    // back the album's own version when `remettre`. Always false.
    bool refuserAccueil(const QString &titre, const QString &texte, bool remettre);
    // The marker's values from the window's boxes, with the date and version checked.
    virtual start::Marqueur marqueurSaisi(const QString &date, const QString &version);
    // The name is not used by another album (every fixed drive); its message shown otherwise.
    virtual bool verifierUnicite();
    // The album made on its units once the marker is written (failures pass to the caller).
    virtual void etapesCreation();
    // The welcome-message boxes show the current album's values.
    virtual void remplirAccueil();
    // Takes out of `boite` the characters the marker cannot hold, keeping the cursor, and names
    // them in "ERREUR TEXTE" (`quoi`: "le titre", "le lieu"...).
    void retirerHorsCodePage(QLineEdit *boite, const QString &quoi);
    // The start window's album label for `version`.
    void majEtiquetteDepart(const QString &version);
    // What a creation under way made, so that a failure takes it away again and the same name
    // can be created once the cause is gone: the album folders it made (`copieunite` notes
    // each right after making it; an existing folder is never noted) and the program folder's
    // copies of the album that did not exist before it. `uniteencours` is the unit being
    // made (its failures are told with that unit), empty outside `copieunite`.
    QStringList dossierscrees;
    QStringList copiesprogcrees;
    QString uniteencours;

private:
    void construire();
    void connecter();
    void placerCorrige();
    void choisirAlbum(const QString &nom);
    bool verifierDefinition();
    bool verifierModele();
    void ecrireMarqueur(const QString &date, const QString &version);
    bool ecrireAccueil(const QString &date, const QString &version, bool nouvelleUnite);
    void echecCreation(const Erreur &e);
    void sauverMarqueurs(const QString &nouvelleUnite);
    void restaurerMarqueurs();
    void sauverContexte();
    void remettreContexte();
    void noterCopiesProg();
    QStringList defaireCreation();
    void nettoyerDemo();
    void copiesDemo(const QString &unite);
    // Markers as they were before a creation (path, content; no value: there was none), put
    // back when the creation fails after replacing them.
    QList<std::pair<QString, std::optional<QByteArray>>> marqueursPrecedents_;
    // The album context and the start window's label before the markers were replaced; a
    // failure puts them back before the previous album is chosen again (whose unit may be gone
    // too: its choice then changes nothing).
    AlbumCourant contextePrecedent_;
    std::optional<QString> etiquettePrecedente_;
};

// Registers the structure window in the window registry in place of its placeholder.
void enregistrerFenetresStructure();

} // namespace album::structure
