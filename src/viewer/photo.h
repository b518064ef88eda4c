#pragma once
// The search window `PHOTO` of the viewer: its preparation on the album database (photo types
// present, range of years, the table of album discs and their placeholder pictures, the
// advice to use a newer disc, the search space), its layout for the three screen classes, the
// criteria and the search (result in `choixvisu`, caption, paging bar), the information box
// and "QUITTER", which writes the viewer settings back and leaves the viewer.
//
// Files: photo.cpp (controls, layout, handlers, QUITTER, INFO), photo_init.cpp (the
// preparation and the placeholder pictures), photo_recherche.cpp (lists, condition, search).
// The pages of a result (thumbnails, table) are drawn by their own procedures, not here.

#include "viewer/requete.h"

#include "platform/dao.h"
#include "platform/fenetre.h"

#include <QLabel>
#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

#include <array>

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
    int rangsgrille = 0; // grid rows above the thumbnails
    // Per cell: [1] top, [2] left; the other values belong to the thumbnail pages.
    QVector<std::array<qint32, 6>> cases;
};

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
    void dimliste();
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
    int nbchoix = 0;
    bool trichange = false;
    bool modechange = false;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int &cancel) override;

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

    DispositionPhoto dispo_;
    std::array<QString, 3> choisis_; // chosen entries of each list joined by ","
    QString criteres_;
    Requete precedente_;
    bool aprecedente_ = false;
    bool rechencours_ = false;
    // The list whose selection the window itself is changing: its Click does not rebuild.
    int effacement_ = -1;
    bool deselectionPersonnes_ = false;
    // Contained names (trimmed, lower case) and their "chosen" mark.
    QList<std::pair<QString, bool>> contenus_;
    dao::Recordset resultat_;
    int requetesLancees_ = 0;
};

} // namespace album::viewer
