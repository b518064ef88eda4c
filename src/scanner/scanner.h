#pragma once
// The scanner window `SCANNER` ("ACQUISITION PHOTOS"): brings one picture into the album, from
// the scanner, an image file or an album photo taken back for retouching; corrects it, finds
// its JPEG compression factor, saves it with its thumbnail into a binder and hands it back to
// the photo-entry window `SAISIE`.
//
// Geometry is in twips (15 a pixel), kept exact by the window (`twips`). Pictures pass between
// the image controls whole (`imgcopie`). The working files "tailcomp.jpg" and "tailsauv.jpg"
// are in the program folder.
//
// Handlers are plain methods (tests call them). The wedding edition's photo manager is a
// subclass: its load, activation, unload, save and binder-list handlers are virtual.

#include "platform/controleimage/controleimage.h"
#include "platform/dao/dao.h"
#include "platform/dialogues/fenetre.h"

#include <QHash>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace album {
class Erreur;
}

namespace album::scanner {

// Names of the working files, in the program folder.
inline constexpr const char *FichierComp = "tailcomp.jpg";
inline constexpr const char *FichierSauv = "tailsauv.jpg";

class Scanner : public Fenetre {
    Q_OBJECT
public:
    explicit Scanner(QWidget *parent = nullptr);
    ~Scanner() override;

    // --- Controls, named as the system names them -----------------------------------------
    // Pictures: the working picture (the only one shown), the picture as it came in, the base
    // of the corrections, the partial picture, the file preview and the thumbnail preview.
    ImageControl *L_photo = nullptr;
    ImageControl *L_initial = nullptr;
    ImageControl *L_sauvtot = nullptr;
    ImageControl *L_sauvder = nullptr;
    ImageControl *L_ouvfich = nullptr;
    ImageControl *L_miniat = nullptr;

    QPushButton *B_enrsous = nullptr;
    QPushButton *B_okenreg = nullptr;
    QPushButton *B_enregret = nullptr;
    QPushButton *B_annulenregret = nullptr;
    QLabel *E_intensite = nullptr;
    QLabel *E_contraste = nullptr;
    QLabel *E_couleur = nullptr;
    QLabel *E_saturation = nullptr;
    QLabel *E_nettete = nullptr;
    QScrollBar *A_intensite = nullptr;
    QScrollBar *A_contraste = nullptr;
    QScrollBar *A_couleur = nullptr;
    QScrollBar *A_saturation = nullptr;
    QScrollBar *A_nettete = nullptr;
    QPushButton *B_initreglage = nullptr;
    // Red-eye tool (photo edition): null in an edition without it.
    QGroupBox *F_redeye = nullptr;
    QPushButton *B_redeye = nullptr;
    QPushButton *B_appry = nullptr;
    QPushButton *B_annry = nullptr;
    QPushButton *B_finry = nullptr;
    QFrame *F_couleur = nullptr;
    QScrollBar *A_rouge = nullptr;
    QScrollBar *A_vert = nullptr;
    QScrollBar *A_bleu = nullptr;
    QLabel *E_zoom = nullptr;
    QLabel *E_angle = nullptr;
    QCheckBox *C_decoupe = nullptr;
    QPushButton *B_annulreglagetot = nullptr;
    QScrollBar *A_zoom = nullptr;
    QScrollBar *A_angle = nullptr;
    QPushButton *B_initzoom = nullptr;
    QPushButton *B_initangle = nullptr;
    QPushButton *B_info = nullptr;
    QPushButton *B_annuldecoupe = nullptr;
    QLabel *E_compression = nullptr;
    QScrollBar *A_compression = nullptr;
    QLabel *E_resize = nullptr;
    QScrollBar *A_resize = nullptr;
    QLabel *E_gamma = nullptr;
    QScrollBar *A_gamma = nullptr;
    QPushButton *B_doc = nullptr;
    QPushButton *B_finscan = nullptr;
    // Left column: the save frame and its lists, the binder-creation frame.
    QFrame *F_enreg = nullptr;
    QListWidget *L_repertoire = nullptr;
    QLineEdit *T_fichier = nullptr;
    QListWidget *L_fichret = nullptr;
    QScrollBar *A_fich = nullptr;
    QGroupBox *F_ajourep = nullptr;
    QLineEdit *T_ajout = nullptr;
    QPushButton *B_okajout = nullptr;
    QPushButton *B_quitajout = nullptr;
    QLabel *E_message = nullptr;
    // The file-opening frame "CHARGER PHOTO" (mode "ouvrir"): drives, folders, the names of
    // one format in 4 columns of 16 with their scroll bar, the formats, the preview
    // (`L_ouvfich`, inside the frame) and its information.
    QGroupBox *F_ouvrir = nullptr;
    QComboBox *R_lectouvrir = nullptr;
    QListWidget *R_repouvrir = nullptr;
    QListWidget *L_fichouvrir = nullptr;
    QScrollBar *A_fichouvrir = nullptr;
    QComboBox *L_formouvrir = nullptr;
    QLabel *E_info = nullptr;
    QPushButton *B_annulouvfich = nullptr;
    dao::Data D_photo;

    // --- Window-level values ----------------------------------------------------------------
    // A picture is loaded and the sliders may rebuild it.
    bool photoprete = false;
    // Reference size of the quality search, bytes.
    qint64 tailleref = 0;
    // Resize slider value over its maximum.
    double rapportredim = 1.0;
    // Size in pixels last computed for the working picture.
    int largphoto = 0, hautphoto = 0;
    // The display area of the picture, twips: right of the save frame, above the band.
    int largzone = 0, hautzone = 0;
    bool nomexiste = false;
    QString cheminphoto, cheminminiat;
    // Rows of the photo list, less one.
    int lignesret = 0;
    // The correction marks: sliders being reset, code of the correction adjusted last.
    bool razencours = false;
    QString derregl;
    // Crop offsets accumulated over successive crops, picture units.
    int decalx = 0, decaly = 0;
    // The fitted size (twips) and display zoom (percent) `taillephoto` remembers for the zoom.
    int largajust = 0, hautajust = 0, zoomajust = 100;
    // The name last previewed, in the file-opening frame or the photo list.
    QString nomapercu;
    // The folder list's folder (C:\ or C:\Photos\Ete), the drive last accepted and the
    // folder each drive was left in; the hidden file list (the files of that folder matching
    // the format's filter) and the real names of the files the name list shows, in its order.
    QString repertoireouvrir;
    QChar lecteurouvrir;
    QHash<QChar, QString> dossierlecteur;
    QStringList fichiersouvrir;
    QStringList nomsouvrir;
    // The preview's place in the frame (twips, exact: halves kept) and the size in pixels of
    // the file previewed.
    QRectF placeouvfich;
    QSize tailleouvfich;
    // The retouch road: the photo loaded (name and binder) for writing back.
    QString nomretouche, classeurretouche;

    // --- Handlers -------------------------------------------------------------------------
    void B_finscan_Click();
    void B_doc_Click();
    void B_enrsous_Click();
    virtual void B_okenreg_Click();
    virtual void L_repertoire_Click();
    void L_fichret_MouseDown();
    void L_fichret_MouseMove(int y);
    virtual void L_fichret_MouseUp();
    void A_fich_Change();
    void B_okajout_Click();
    void B_quitajout_Click();
    void L_formouvrir_Click();
    void A_fichouvrir_Change();
    void R_lectouvrir_Change();
    void R_repouvrir_Click(const QString &dossier);
    void L_fichouvrir_MouseMove(int x, int y);
    virtual void L_fichouvrir_MouseUp();
    // The index, in the name list, of the name whose cell holds `point` (names laid down in
    // columns of 16 cells of `cellule`, same unit as `point`); -1 on no name (outside the 16
    // rows or past the last of `nombre` names).
    static int caseouvrir(QPoint point, QSize cellule, int nombre);
    QSize grilleouvrir();
    static QString dateouvrir(const QString &fichier);
    // The three lines of E_info: `premiere`, the size in pixels, the file's date.
    static QString infoouvrirtexte(const QString &premiere, QSize taille, const QString &fichier);
    static QString textetropgrande();
    virtual void B_annulouvfich_Click();
    virtual void B_enregret_Click();
    void B_annulenregret_Click();
    void B_info_Click();
    void A_compression_Scroll();
    void A_compression_Change();
    void A_resize_Scroll();
    void A_resize_Change();
    void A_gamma_Change();
    void A_zoom_Scroll();
    void A_zoom_Change();
    void B_initzoom_Click();
    void B_initreglage_Click();
    void B_initangle_Click();
    virtual void B_annulreglagetot_Click();
    void C_decoupe_Click();
    void L_photo_MouseDown(int bouton, int shift, int x, int y);
    void L_photo_MouseMove(int bouton, int shift, int x, int y);
    void L_photo_MouseUp(int bouton, int shift, int x, int y);
    void B_annuldecoupe_Click();
    virtual void B_redeye_Click();
    void A_rouge_Change(); // A_vert and A_bleu do the same
    void B_appry_Click();
    void B_annry_Click();
    void B_finry_Click();

    // --- Corrections ------------------------------------------------------------------------
    // The operations of the six sliders, and the size reduction of the resize slider.
    enum class Operation {
        Contraste,
        Couleur,
        Intensite,
        Nettete,
        Saturation,
        Rotation,
        Reduction
    };
    // The change handler of a correction slider (the rebuild rule) and its scroll handler.
    void corriger(Operation op);
    void defiler(Operation op);
    // Applies one operation to a picture with the value the operation takes (saturation
    // times 10, the angle in hundredths of a degree, the resize slider's value). Every
    // correction and reduction of the window goes through here.
    virtual void appliquer(ImageControl *c, Operation op, int valeur);
    QScrollBar *curseurde(Operation op) const;
    int valeurde(Operation op) const;
    QLabel *etiquettede(Operation op) const;
    QString legende(Operation op, int valeur, bool defilement) const;
    static bool &drapeaude(Operation op);
    static QString codede(Operation op);

    // --- Procedures -------------------------------------------------------------------------
    static void killfich(const QString &chemin);
    virtual void scanning();
    void preparerscan();
    void inittaille();
    void initredim();
    void restitsize();
    void taillephoto();
    void viscompsize();
    virtual void dimensionecran();
    virtual void dimenreg();
    // The band raised, when a control of it ends lower than its bottom row (an edition's extra
    // row, a taller button), so that all of it stays inside the window.
    void tenirBande();
    void initcorrect();
    void autorcorrect(bool e);
    void changeflag(bool cont, bool coul, bool inten, bool net, bool sat, bool angle);
    void changeinit(bool angle, const QString &code);
    void initialangle();
    void regvisible(bool visible);
    void autorreg(bool classeurs, bool photos, bool nom, bool cadre);
    void changegamma();
    void dimphoto();
    void zooming();
    void initialzoom();
    void listerepertoire();
    void listefichret();
    void ouvrirphoto();
    void listefichouvrir();
    void infoouvrir();
    // The chosen format's extension: the last three characters of its entry.
    QString extensionouvrir() const;
    // Sets the folder list to a folder; false (nothing changed) when it cannot be entered.
    bool dossierouvrir(const QString &dossier);
    // The retouch road: the photo chosen in the list loaded as the working picture, and
    // written back with its thumbnail, its size fields and its copies on C:. False (after the
    // box "PHOTO ILLISIBLE") when the photo cannot be read: nothing changed.
    bool chargerretouche();
    virtual bool enregistrement();
    virtual void modifret();
    // Writes the working picture's sizes in its row (`pixels` too when asked); false when the
    // photo has no row. The edition names the memory field.
    bool ecriretaille(bool avecpixels);
    virtual QString champmemoire() const;
    void unicfichier();
    void creatminiat();
    void decoupage();
    // The red-eye tool's freezing of the picture into the base (its opening, TERMINER), and
    // its frame back to the closed state.
    void figer(bool e);
    void fermeryeux();
    QColor couleuryeux() const;

    // --- Helpers ----------------------------------------------------------------------------
    // A control's geometry in twips, exact as laid out; and placing it.
    QRect twips(const QWidget *controle) const;
    void poser(QWidget *controle, int left, int top, int width, int height);
    void setLeft(QWidget *c, int v);
    void setTop(QWidget *c, int v);
    void setWidthT(QWidget *c, int v);
    void setHeightT(QWidget *c, int v);
    // The selected text of a list ("" when none) and selecting an item by its text without
    // running the list's click handling.
    static QString texte(const QListWidget *liste);
    static void choisir(QListWidget *liste, const QString &texte);
    // System path of a working file of the program folder.
    static QString fichiertravail(const char *nom);
    // The album's photos folder and a binder's folder under one of its folders.
    static QString dossierphotos();
    static QString dossierclasseur(const QString &dossier, const QString &classeur);
    // Runs a step of a handler; an imaging or file failure is told in a box, the pointer
    // restored and the picture shown again, so that the window stays usable.
    void signaler(const std::function<void()> &etape);
    void echecimage(const Erreur &e);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int &cancel) override;
    // What the activation does for the mode in `modeacquis`; the file-opening and retouch
    // roads add theirs.
    virtual void dispatcher();
    // The program INI rewritten at the unload, and the album's copies of it refreshed.
    virtual void ecrireconfiguration();
    bool eventFilter(QObject *objet, QEvent *evenement) override;
    // Whether a photo name can be a file name of the album; the refusal box otherwise.
    bool nomphotovalide(const QString &nom);
    // Writes the photo and its thumbnail through temporary files; false (after the box
    // "ERREUR ENREGISTREMENT") when either could not be written, neither being left.
    bool ecrirephoto();
    // A save that failed ("ERREUR ENREGISTREMENT"): the file or folder, and why.
    void echecenreg(const QString &fichier, const Erreur &e);
    // The full-binder question for the binder chosen: 0 when it holds fewer than 200 files
    // (nothing asked), else the answer (vbNo opens the add-binder frame).
    int classeurplein();
    // Creates the folders of a new binder that are missing; failures pass on.
    void creerclasseur(const QString &classeur);

    // The empty-selection box of the file-opening frame, and what follows a file chosen
    // there (the wedding edition's photo manager has its own).
    virtual void nomfichierabsent();
    // Asks whether a file whose picture is incomplete becomes the photo all the same.
    bool prendreincomplete(const QString &fichier);
    virtual void apreschoix() {}
    // The window shown again when this one closes, and what a cancelled or failed scan does
    // (this window: closes; the wedding photo manager stays open).
    virtual QString fenetreretour() const;
    virtual void scanannule();
    // The thumbnails of the album: their extension, and writing one from a picture.
    virtual QString extensionminiature() const;
    virtual void ecrireminiature(const Picture &photo, const QString &chemin);
    // Everything a road bringing a new picture in leaves behind of the last one: the crop
    // armed or undoable.
    void nouvelleimage();

private:
    void construire();
    void construireOuvrir();
    void construireBande();
    void construireCorrections();
    void construireOutils();
    QLabel *etiquette(const QString &nom, const QString &texte, int l, int t, int w, int h);
    QScrollBar *curseur(const QString &nom, QLabel *e, QRect place, int min, int max, int petit,
                        int grand, int valeur);
    void construireYeuxRouges();
    void construireColonne();
    void connecter();
    void disposer800();
    void placerBande();
    // "tailcomp.jpg": the working picture saved at the current factor.
    void sauvercomp();
    // The base rebuilt into the working picture with every correction, the rotation and the
    // reduction, shown at the current factor (the resize and compression sliders).
    void reconstruire();
    // The base as it was when the crop was armed, until a crop or the unticking.
    std::optional<Picture> baseavantdecoupe_;
    bool occupe_ = false; // a scan runs: a second activation waits for none
    // The size at factor 2 of the picture just scanned (its reference), -1 when not known:
    // the search that follows asks for it first.
    qint64 taille2_ = -1;
    QHash<const QWidget *, QRect> geo_;
};

// Registers the scanner window in place of its placeholder, for the editions with a
// photo-entry window (the wedding edition's photo manager registers itself).
void enregistrerFenetreScanner();

} // namespace album::scanner
