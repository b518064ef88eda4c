#pragma once
// The photo-entry window `SAISIE`: recording the photos of the album's binders in the album
// database (place, event, persons, year, type), bringing new photos in through the scanner
// window, and comparing the binders' photo files with their rows.
//
// Handlers are plain methods (tests call them). What an edition does differently is a virtual
// procedure: the postcard edition registers a subclass in place of this one.

#include "platform/controleimage/controleimage.h"
#include "platform/dao/dao.h"
#include "platform/dialogues/fenetre.h"
#include "platform/grille/grille.h"

#include <QHash>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace album {
class Erreur;
}

namespace album::entry {

class ComboSimple;

class Saisie : public Fenetre {
    Q_OBJECT
public:
    explicit Saisie(QWidget *parent = nullptr);
    ~Saisie() override;

    // --- Controls, named as the system names them -----------------------------------------
    QLabel *E_person = nullptr;
    QListWidget *L_person = nullptr;
    QLabel *E_lieu = nullptr;
    ComboSimple *L_lieu = nullptr;
    QLabel *E_evenement = nullptr;
    ComboSimple *L_evenement = nullptr;
    QLabel *E_fichier = nullptr;
    QListWidget *L_fichier = nullptr;
    QLabel *E_repertoire = nullptr;
    QListWidget *L_repertoire = nullptr;
    QLabel *E_cdrom = nullptr;
    QLabel *T_cdrom = nullptr;
    QLabel *E_type = nullptr;
    QListWidget *L_type = nullptr;
    QLabel *E_info = nullptr;
    QLabel *E_compression = nullptr;
    Grille *G_verif = nullptr;
    // Element 0 shows the photo or its preview; 1 the notice of an unrecorded photo; 2 the
    // capture instructions (1 and 2 are made at load).
    std::array<ImageControl *, 3> L_photo{};
    Grille *G_photo = nullptr;
    QGroupBox *F_fonction = nullptr;
    QRadioButton *O_modif = nullptr;
    QRadioButton *O_ajout = nullptr;
    QRadioButton *O_supp = nullptr;
    QPushButton *B_okalbum = nullptr;
    QLabel *E_annee = nullptr;
    QScrollBar *A_annee = nullptr;
    QPushButton *B_doc = nullptr;
    QGroupBox *F_source = nullptr;
    QRadioButton *O_scanner = nullptr;
    QRadioButton *O_ouvrir = nullptr;
    QRadioButton *O_capture = nullptr;
    QPushButton *B_oksource = nullptr;
    QPushButton *B_retouche = nullptr;
    QPushButton *B_comment = nullptr;
    QPushButton *B_person = nullptr;
    QPushButton *B_config = nullptr;
    QPushButton *B_finsaisie = nullptr;
    // Working lists of folder and file names the procedures read; never shown.
    QListWidget *R_repertoire = nullptr;
    QListWidget *R_fichier = nullptr;
    dao::Data D_photos;

    // --- Window-level values ----------------------------------------------------------------
    // The photo box, twips: every picture of element 0 is fitted and centred in it.
    int cadrex = 0, cadrey = 0, cadrel = 0, cadreh = 0;
    QString lieumemo, evenementmemo, persmemo, typememo;
    int anneememo = 0;
    QString choixpers;
    bool souristenue = false;
    QString fichaffich;
    bool verifencours = false;
    // Flags of the record operations.
    bool erreur = false;
    bool nompris = false;
    bool nouveaulieu = false;
    bool nouvelevenement = false;
    QString classesupp;

    // --- Events -----------------------------------------------------------------------------
    virtual void A_annee_Change();
    void B_comment_Click();
    void B_config_Click();
    void B_doc_Click();
    void B_okalbum_Click();
    void B_oksource_Click();
    void B_person_Click();
    void B_retouche_Click();
    virtual void B_finsaisie_Click();
    void E_person_Click();
    void L_repertoire_Click();
    void L_fichier_Click();
    void L_fichier_MouseDown();
    void L_fichier_MouseMove();
    void O_fonction_Click();

    // --- Procedures -------------------------------------------------------------------------
    // At load (`chargement`) a failure other than an unreachable unit passes on, so that the
    // window is unloaded rather than shown half made; at a later activation it ends the
    // initialisation where it is, the window having been whole once.
    void initsaisie(bool chargement = false);
    // The authenticity check, then the layout (`disposition`) and the captions fitted.
    void dimensionecran();
    virtual void charglistes();
    void listerep();
    void listefichier();
    void listeperson();
    void listelieu();
    void listevenement();
    void restitpers();
    void champers();
    virtual void effpers();
    void comfonction(bool eajout, bool emodif, bool esupp, bool vajout, bool vmodif, bool vsupp);
    void ajout();
    void modif();
    void supp();
    void unicfichier();
    void supaudio(const QString &racine);
    void suprep();
    virtual void bdphoto();
    void bdenreg(const QString &nom);
    void acquis(bool montre, const QString &mode);
    virtual void erreursaisie();
    void messagerreur(const QString &texte);
    virtual void affichgrille();
    void grillephoto();
    void modifgrille(int photos, int lignes);
    // Picture, thumbnail and check procedures (saisie_relais.cpp).
    virtual void majphoto();
    virtual void infophoto();
    virtual void enregminiat(const QString &classeur, const QString &photo);
    virtual void imagenreg();
    virtual void imagecapture();
    virtual void retourscanner();
    virtual void grilleverif();
    virtual void calculphoto();

    // --- Helpers shared by the files of the window ------------------------------------------
    // The selected text of a list box ("" when none), and selecting the item written so
    // without running its click handling (-1 / no item when none is).
    static QString texte(const QListWidget *liste);
    static void choisir(QListWidget *liste, const QString &texte);
    // Geometry of a control in twips, as laid out (exact, never rounded through pixels).
    QRect twips(const QWidget *controle) const;
    // Photo files (JPEG by name) of a binder's photos folder, as listed; other files are
    // left where they are and out of the list.
    static QStringList photosclasseur(const QString &dossier);
    // The list name of a photo file: lower case, without its last extension (the whole name
    // when it has no "."): "vacances.2020.jpg" is "vacances.2020".
    static QString nomliste(const QString &fichier);
    // The binder (its folder's last 8 characters, lower case) whose photos folder under
    // `dossierPhotos` lists a photo as `nom` without regard to case, the binders taken in list
    // order; empty when none. Files without rows count. A binder's names are read again only
    // when its folder changed since the last check (one stat each): a save among 100,000
    // photos does not list them all.
    static QString photoenregistree(const QString &dossierPhotos, const QString &nom);
    // The file of the chosen photo as its binder's folder lists it: the photo's own file even
    // when another file lists under the same name; `photo() + ".jpg"` when none is chosen.
    QString fichierphoto() const;
    // A photo name can be one name component of a path: no separator, ":", "..", control
    // character, not empty, and it can be written as text (a name kept from the disk with
    // bytes that are not UTF-8 cannot). Otherwise the refusal message is shown and false
    // returned.
    bool nomphotovalide(const QString &nom);
    // Paths of the album on a root ("X:" or "c:"): `<root>\<album>\<folder>\<binder>\<name>`.
    QString chemin(const QString &racine, const QString &dossier, const QString &classeur,
                   const QString &nom, const QString &extension = QStringLiteral(".jpg")) const;
    // The selected binder and photo.
    QString classeur() const { return texte(L_repertoire); }
    QString photo() const { return texte(L_fichier); }
    // Looks the row of a binder and photo up in `D_photos` (table `photos`, values bound);
    // false when there is none.
    bool trouverligne(const QString &classeur, const QString &photo);
    // Fits element 0 into the photo box and centres it (twips).
    void ajuster(int largeur, int hauteur);
    // Whether the album's photos folder can be reached on its unit: not when the unit is
    // unplugged, nor when its folder is there but holds another medium or nothing.
    bool uniteprete() const;
    // Runs a handler that works on the album's unit. A unit that is not ready (before or
    // while the handler runs) is told, naming it, and the window stays: the photo (or the
    // binder whose list could not be read) is no longer chosen, so that the same choice can be
    // made again once the unit is back. Other failures go on as they were. `garder`: what the
    // user typed when the handler began is given back when the same photo is chosen again.
    void surunite(const std::function<void()> &f, bool garder = false);

protected:
    void resizeEvent(QResizeEvent *e) override;
    // `classementphoto` false: a window without the photo edition's classification controls
    // (persons list and "PERSONN", event and type lists, "Capturer"): those pointers stay null
    // and an edition's subclass builds its own lists.
    Saisie(bool classementphoto, QWidget *parent);

    void Form_Load() override;
    void Form_Activate() override;
    // The closing request (program INI, dependent windows, database released), then, the
    // window hidden, the compaction and backup copy of the database.
    void Form_Unload(int &cancel) override;
    bool eventFilter(QObject *objet, QEvent *evenement) override;

    // What an edition does differently from the photo edition.
    virtual void effacesaisie();
    virtual bool choixpersonnes();
    virtual void memoriser();
    virtual void restituer();
    virtual void notenouveaux(dao::Recordset &rs);
    virtual void rechargenouveaux();
    virtual void ecrirechamps(dao::Recordset &rs);
    virtual void proposermemo();
    virtual void colonnesgrille();
    // No line selected in the classification lists (start, after a deletion).
    virtual void aucuneselection();
    // The controls laid out by screen class (`dimensionecran` step 2 on).
    virtual void disposition();
    // Top of the bottom row, anchored to the screen's bottom edge (twips).
    int hautligne() const;
    // The control the photo box lies under.
    virtual const QWidget *dessuscadre() const;
    // The tail of `retourscanner`: the binder and photo the scanner handed back chosen.
    void reprendreacquis();
    // Shows or hides the capture instructions panel, when the window has one.
    void panneaucapture(bool visible);
    // The sorted distinct values of a one-column query of `D_photos`, nulls and empty texts
    // left out (a row edited elsewhere may lack the value).
    QStringList listedistincte(const QString &requete, const QString &champ);
    // Group 4 of the entry checks: the chosen photo's file must exist.
    void verifierfichierimage();
    // Controls made as the window makes its own (named, placed in twips, labelled; combo
    // boxes with the name key filter on their edit line).
    QLabel *creeretiquette(const QString &nom, const QString &texte, int l, int t, int w, int h);
    ComboSimple *creercombo(const QString &nom, QLabel *e, int l, int t, int w, int h);
    // The captions narrowed to fit their controls (after a layout).
    void ajusterLegendes();

    // The frame "Fonction" of the bottom row is wider than the design's 1500 twips: its
    // options hold "Enregistrer" whole in the window's 11-pixel font, clear of the "OK" button
    // (1350 + 450 twips). The controls on its right move over by the difference.
    static constexpr int LargeurOptionFonction = 1350;
    static constexpr int DecalageLigne = LargeurOptionFonction + 450 - 1500;

    void poser(QWidget *c, int l, int t, int w, int h);
    void setLeft(QWidget *c, int v);
    void setTop(QWidget *c, int v);
    void setWidthT(QWidget *c, int v);
    void setHeightT(QWidget *c, int v);
    int leftT(const QWidget *c) const { return twips(c).x(); }
    int topT(const QWidget *c) const { return twips(c).y(); }
    int widthT(const QWidget *c) const { return twips(c).width(); }
    int heightT(const QWidget *c) const { return twips(c).height(); }
    int rightT(const QWidget *c) const { return leftT(c) + widthT(c); }
    int bottomT(const QWidget *c) const { return topT(c) + heightT(c); }

private:
    void construire(bool classementphoto);
    void connecter();
    void initialiser();
    void disposer800();
    void disposerDroite();
    void sourisfichier(QEvent *evenement);
    void lachersouris();
    void uniteabsente();
    bool quitterSansUnite();
    bool quitterSansVerification(const Erreur &e);
    void colorerligne(Grille *g, int ligne);
    bool supprimerfichiers(const QString &racine, const QString &fichier, bool texteC, bool audioC);
    void echecbase(const Erreur &e, const QString &participe);
    bool nomenregistrable();
    bool nomentrable();
    bool photolisible();
    bool refusernom(const QString &nom, const QString &raison);
    void reinitfenetre();
    void classeurvide();
    void ajoutsauvegarde();
    void retenirplace(bool enApercu);

    QHash<const QWidget *, QRect> geo_;
    // True while a move with the button held selects the photo it reaches: that selection
    // previews, it does not choose.
    bool pointagetenu = false;
    // The photo whose preview has just told it cannot be read, in the hold that is ending.
    QString photoillisible;

    // What the user had typed for a photo when ENREGISTRER met the unit gone: choosing that
    // photo again (its binder first, which clears the entry) gives it back instead of the
    // remembered entry or the row, until ENREGISTRER runs on the unit or another photo is
    // chosen.
    struct SaisieTapee {
        QString classeur, photo, lieu, evenement, type;
        int annee = 0;
        QStringList personnes;
    };
    SaisieTapee saisietapee() const;
    void rendresaisie();
    SaisieTapee tapee_;
};

// The texts of the record operations that differ by edition.
struct TextesSaisie {
    QString lignesauvegarde; // backup line of the deletion question
    QString lignestockage;   // storage line of the deletion question
    QString debutsansligne;  // first words of the question for a photo without a row
    bool audio = true;       // audio comments exist
};
const TextesSaisie &textesSaisie();

// Registers the photo-entry window in the window registry, in place of its placeholder, for
// the editions that have one.
void enregistrerFenetresSaisie();

} // namespace album::entry
