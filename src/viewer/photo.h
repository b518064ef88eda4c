#pragma once
// The search window `PHOTO` of the viewer: its preparation on the album database (photo types
// present, range of years, the table of album discs and their placeholder pictures, the
// advice to use a newer disc, the search space), its layout for the three screen classes, the
// criteria and the search (result in `choixvisu`, caption, paging bar), the information box
// and "QUITTER", which writes the viewer settings back and leaves the viewer.

#include "viewer/lignevisu.h"
#include "viewer/requete.h"

#include "platform/dao/dao.h"
#include "platform/dialogues/fenetre.h"

#include <QHash>
#include <QLabel>
#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

#include <array>
#include <optional>

class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace album {
class Grille;
class ImageControl;
} // namespace album

namespace album::viewer {

// A label the user can click (the labels above the lists and the year labels).
class EtiquetteCliquable : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
};

// Designed sizes, twips: one grid row (and one list label), the width of the first list (the
// persons column of the table), the width of the paging bar.
inline constexpr int LigneGrille = 240;
inline constexpr int LargeurPersonnes = 3495;
inline constexpr int LargeurBarre = 240;

// Layout values of the window (twips unless said), set by `dimensionecran`.
struct DispositionPhoto {
    int largeurzone = 0; // area width for thumbnails
    int hauteurzone = 0;
    int nbcolonnes = 0;
    int rangees = 0; // thumbnail rows per page
    int dercase = 0;
    int largcase = 0;
    int hautcase = 0;
    double rapportcase = 0.0;
    int lignestable = 0; // rows per table page
    int largeurtable = 0;
    int hauteurtable = 0; // height of the grid in table mode
    int rangsgrille = 0;  // grid rows above the thumbnails
    // Per cell, by value number (index 0 unused): [1] top, [2] left (the layout); [3] counter
    // of the photo shown; [4] its counter when it is chosen, else 0; [5] 1 when the cell shows
    // the placeholder of a missing thumbnail; [6] the cell's state (`EtatCase`).
    QVector<std::array<qint32, 7>> cases;
};

// State of a thumbnail cell (value 6): what a left click on it does.
enum EtatCase : qint32 {
    CaseMiniature = 0,   // the thumbnail: chosen or released
    CaseAutreDisque = 1, // the placeholder of another disc: how to insert that disc
    CaseAbsente = 2,     // the placeholder of a missing thumbnail: "Photo non trouvée"
};

// The value meaning that no cell is under the pointer.
inline constexpr int AucuneCase = 1000;

class Photo : public Fenetre {
    Q_OBJECT
public:
    explicit Photo(QWidget *parent = nullptr);
    ~Photo() override;

    // --- Controls ----------------------------------------------------------------------
    QPushButton *B_finapp = nullptr, *B_person = nullptr, *B_config = nullptr, *B_doc = nullptr,
                *B_envoi = nullptr, *B_diapo = nullptr, *B_mosaique = nullptr,
                *B_recherche = nullptr;
    QGroupBox *F_mode = nullptr, *F_recherche = nullptr, *F_tri = nullptr, *F_ann = nullptr,
              *F_type = nullptr;
    QRadioButton *O_donn = nullptr, *O_miniat = nullptr, *O_rechtot = nullptr,
                 *O_rechdisk = nullptr;
    // Sort options by name (`O_an`, `O_aninv`, ... of the edition).
    QMap<QString, QRadioButton *> O_tri;
    QScrollBar *A_annee = nullptr, *A_anneesup = nullptr, *A_photo = nullptr;
    EtiquetteCliquable *E_annee = nullptr, *E_anneesup = nullptr;
    QLabel *E_entre = nullptr, *E_et = nullptr;
    QCheckBox *C_photo = nullptr, *C_video = nullptr, *C_cinema = nullptr;
    // The three criteria lists and their labels, left to right (persons or countries, places,
    // events or details).
    std::array<QListWidget *, 3> listes{};
    std::array<EtiquetteCliquable *, 3> etiquettes{};
    Grille *G_photo = nullptr;
    QVector<ImageControl *> L_photo;
    std::array<ImageControl *, 7> P_apercu{};
    dao::Data D_photos;

    // --- Procedures ----------------------------------------------------------------------
    void initialisation();
    void dimensionecran();
    void largeurliste();
    void hauteurliste();
    void charglistes();
    void persinc();
    Requete requetephoto();
    void recherche();
    void rechpersinc();
    void creatcdrom(const QString &texte, const QString &nom);
    void B_finapp_Click();
    void B_config_Click();

    // Pages of the result: the table (`grillephoto`, its columns, the information row) and the
    // thumbnail pages (`visuphoto`, one cell's picture, the previews, the frames).
    void colonnes();
    void grillephoto();
    void effacgrille();
    void visuphoto();
    void affichminiat(int n, const LigneVisu &l);
    void miniature(int k);
    void tracecadre();
    // Choosing: `position` is the pointer's height in the table (twips) in mode "texte", the
    // cell in mode "photo".
    void selectphoto(int position);
    void B_diapo_Click();

    // Handlers of the pages.
    void O_donn_Click();
    void O_miniat_Click();
    void A_photo_Change();
    void G_photo_MouseDown(int bouton, int shift, int x, int y);
    void G_photo_MouseMove(int bouton, int shift, int x, int y);
    void G_photo_MouseUp(int bouton, int shift, int x, int y);
    void G_photo_Click();
    void L_photo_MouseDown(int n, int bouton);
    void L_photo_MouseMove(int n);
    void L_photo_MouseUp(int n, int bouton);
    void L_photo_Click();
    void P_apercu_Click(int i);
    // The pointer over one of the window's other controls (a button, a list, a label, an
    // option, a frame): the frames redrawn when asked, the information row and the pointed
    // preview cleared. `cadres` is false for the year bars' GotFocus.
    void horsGrille(bool cadres);

    // Handlers of the criteria.
    void A_annee_Change();
    void A_anneesup_Change();
    void E_annee_Click();
    void liste_Click(int i);
    void liste_DblClick(int i, int ligne);
    void etiquette_Click(int i);
    void tri_Click();
    void espace_Click();

    // State for the tests and for the pages.
    const DispositionPhoto &disposition() const { return dispo_; }
    const QString &choisis(int i) const { return choisis_[i]; }
    const QString &criteres() const { return criteres_; }
    int requetesLancees() const { return requetesLancees_; }
    bool rechencours() const { return rechencours_; }
    qint32 debutpage() const { return debutpage_; }
    int casesouris() const { return casesouris_; }
    // The row of the search result whose counter is `compteur`; none when it is not in it.
    std::optional<LigneVisu> ligneDe(qint32 compteur);
    int nbchoix = 0;
    bool trichange = false;
    bool modechange = false;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int &cancel) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    bool eventFilter(QObject *objet, QEvent *e) override;

private:
    void creerControles();
    void creerBas();
    void creerCriteres();
    void creerListes();
    void connecter();
    void listesDisposition();
    void placerCases();
    void creerVignettes();
    void initDisques();
    void viderCriteres();
    void ouvrirBase();
    static void conseilDisque();
    void placerApercus();
    void premiereRecherche();
    void espaceRecherche(int dernier);
    void initAnnees();
    void initTypes();
    void remplirListe(int i);
    void rebatirChoisis(int i);
    void interrogation(const Requete &r);
    void passerPage();
    void echecRecherche(const Erreur &e);
    void effacerChoix();
    void lignesDeListe(int i, int hauteur);
    void ajusterColonnes(int i);
    void connecterPages();
    void connecterCase(int n);
    static bool modeMiniatures();
    void suivreSouris();
    void dispositionTable();
    void dispositionMiniatures();
    QVector<qint32> indexerResultat();
    void viderCases();
    void placerMiniature(int n);
    void ligneTable(int n, const LigneVisu &l);
    void peindreLigne(int r, const LigneVisu &l, bool choisie);
    void ecrireInfo(const LigneVisu &l);
    void choisirLigne(int position);
    void choisirCase(int n);
    void cadre(ImageControl *c, const LigneVisu &l);
    void oublierChoix();
    QString placeholderDe(const LigneVisu &l);
    bool surCeDisque(const LigneVisu &l) const;

    DispositionPhoto dispo_;
    std::array<QString, 3> choisis_;            // chosen entries of each list joined by ","
    std::array<int, 3> colonnesListe_{1, 1, 1}; // columns of each criteria list
    QString criteres_;
    Requete precedente_;
    bool aprecedente_ = false;
    bool sansintcdromid_ = false; // the album's table lacks the column (see Criteres)
    bool rechencours_ = false;
    // The list whose selection the window itself is changing: its Click does not rebuild.
    int effacement_ = -1;
    bool deselectionPersonnes_ = false;
    // Contained names (trimmed, lower case) and their "chosen" mark.
    QList<std::pair<QString, bool>> contenus_;
    dao::Recordset resultat_;
    // Place of each row of the result by its counter, and the reader of its fields: a page
    // reaches its rows by place, at a cost that does not grow with the album.
    QHash<qint32, int> positions_;
    LecteurLignes lecteur_;
    int requetesLancees_ = 0;
    qint32 debutpage_ = 1; // position in `trouves` of the first photo of the page
    int casesouris_ = AucuneCase;
    int lignesurvolee_ = 0; // table row last previewed under the pointer (0: none)
    int cadresfaits_ = 0;
    int colorees_ = 0; // chosen photos coloured on the table page
};

} // namespace album::viewer
