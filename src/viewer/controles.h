#pragma once
// The viewer's control panel `CONTROLES`: a strip as wide as the screen at its bottom, working on
// the photo windows of the frame `AFFICH`. Five corrections of the active window's picture
// (intensity, contrast, sharpness, saturation, angle) with the take-back buttons, the zoom and
// zone zoom of the current window, the display gamma of every window, INITIALISATION, and the
// buttons IMPRESSION, DOC, COMMENTAIRES (album-disc road) and QUITTER.
//
// A correction is never applied on top of itself: the window's base picture `L_sauvtot(k)`
// (the photo as loaded) gives, with every other correction applied, the partial picture
// `L_sauvder`, rebuilt only when another correction than the one adjusted last is moved; the
// moved correction is applied to a copy of the partial picture.
//
// The slideshow group steps through the search result one photo at a time, automatically with
// `Timer1` (waiting for the end of an audio comment) or by hand. The effects panel and the
// red-eye tool change the current window's picture; each makes the picture shown the window's
// new base (a commit), after which the correction sliders read neutral again.
//
// Other windows call: `changeinit`, `regvisible`, `autorcom`, `razregl`, `L_sauvtot`.

#include "platform/dialogues/fenetre.h"
#include "platform/imagerie/imagerie.h"

#include <QString>

#include <array>
#include <memory>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimer;

namespace album {
class ImageControl;
}

namespace album::viewer {

// The imaging operations of the corrections, replaceable by tests that record them.
class Retoucheur {
public:
    virtual ~Retoucheur() = default;
    virtual void filtre(ImageControl &c, imagerie::Filtre f, int valeur);
    virtual void rotation(ImageControl &c, int centiemes);
};
// Replaces the operations (nullptr: the control's own).
void definirRetoucheur(std::unique_ptr<Retoucheur> r);

// The five corrections, in the order of the panel's rows (angle last).
enum class Correction { Intensite, Contraste, Nettete, Saturation, Angle };

class Controles : public Fenetre {
    Q_OBJECT
public:
    explicit Controles(QWidget *parent = nullptr);
    ~Controles() override;

    // --- Controls ----------------------------------------------------------------------------
    QFrame *F_normal = nullptr, *F_reglage = nullptr, *F_diapo = nullptr, *F_effet = nullptr;
    QLabel *E_intensite = nullptr, *E_contraste = nullptr, *E_nettete = nullptr,
           *E_saturation = nullptr, *E_gamma = nullptr, *E_zoom = nullptr, *E_angle = nullptr;
    QScrollBar *A_intensite = nullptr, *A_contraste = nullptr, *A_nettete = nullptr,
               *A_saturation = nullptr, *A_gamma = nullptr, *A_zoom = nullptr, *A_angle = nullptr;
    QPushButton *B_initreglage = nullptr, *B_initangle = nullptr, *B_init = nullptr;
    QCheckBox *C_zoom = nullptr;
    QPushButton *B_redeye = nullptr, *B_appry = nullptr, *B_annry = nullptr;
    QPushButton *B_effets = nullptr, *B_imprim = nullptr, *B_doc = nullptr, *B_texte = nullptr,
                *B_fin = nullptr;
    // Slideshow group.
    QRadioButton *O_autodiapo = nullptr, *O_manueldiapo = nullptr;
    // The delay in seconds, 10 at the top end and 1 at the bottom: the bar runs from -10 to -1
    // underneath, so that its arrows and thumb move the way they point. Read it with
    // `delaidiapo`, set it with `fixerdelai`.
    QScrollBar *A_diapo = nullptr;
    QPushButton *B_diapar = nullptr, *B_pausediapo = nullptr, *B_diapav = nullptr;
    QCheckBox *C_mute = nullptr;
    QTimer *Timer1 = nullptr;
    // Effects panel.
    std::array<QRadioButton *, 6> O_effets{}; // bruit, emboss, mosaic, huile, poster, surexpo
    QLabel *E_effet = nullptr;
    QScrollBar *A_effet = nullptr;
    QListWidget *L_effet = nullptr;
    QCheckBox *C_zone = nullptr;
    QPushButton *B_okeffet = nullptr, *B_annuleffet = nullptr;

    // Hidden image controls: each window's base picture, the partial picture.
    std::array<ImageControl *, 6> L_sauvtot{};
    ImageControl *L_sauvder = nullptr;

    QString derregl;   // code of the correction adjusted last: INT, CONT, NET, SAT or empty
    QString sensdiapo; // slideshow direction: "av", "ar", empty
    bool effetsouverts = false; // the effects panel is open

    // --- Procedures ----------------------------------------------------------------------------
    void changeinit(bool angle, const QString &code);
    void regvisible(bool visible);
    void autorcom(bool b);
    void razregl();
    void dimensionecran();
    void zooming();
    void changegamma();
    void affichtitre();
    void changdiapo();
    int delaidiapo() const;
    void fixerdelai(int secondes);

    // --- Handlers -------------------------------------------------------------------------------
    void correction_Change(Correction c);
    void correction_Scroll(Correction c);
    void A_zoom_Change();
    void A_gamma_Change();
    void B_initreglage_Click();
    void B_initangle_Click();
    void B_init_Click();
    void C_zoom_Click();
    void B_imprim_Click();
    void B_texte_Click();
    void B_doc_Click();
    void B_fin_Click();
    // Slideshow.
    void O_autodiapo_Click();
    void O_manueldiapo_Click();
    void A_diapo_Change();
    void Timer1_Timer();
    void B_diapar_Click();
    void B_diapav_Click();
    void B_pausediapo_Click();
    void C_mute_Click();
    // Effects and red-eye.
    void B_effets_Click();
    void O_effet_Click(int option); // index in O_effets
    void A_effet_Change();
    void A_effet_Scroll();
    void C_zone_Click();
    void B_okeffet_Click();
    void B_annuleffet_Click();
    void B_redeye_Click();
    void B_appry_Click();
    void B_annry_Click();

    QScrollBar *curseur(Correction c) const;
    QLabel *etiquette(Correction c) const;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int &cancel) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    bool event(QEvent *e) override;

private:
    void construire();
    void lierAuCadre();
    // Keeps the shown panel's frame inside the screen's area (see event): `essais` more looks,
    // a tenth of a second apart.
    void tenirCadre(int essais);
    void placereffets(int largeur);
    void placerblocs();
    int largeurblocs() const;
    void connecter();
    void appliquer(Correction c, ImageControl &image, int valeur);
    void connecterDiapo();
    void connecterEffets();
    void montrerCommentaire();
    void neutraliser();
    void texteEffet(int valeur);
    int optionEffet() const;

    // Set while the panel writes C_zoom itself from a window's click.
    bool cochageProgramme_ = false;
};

} // namespace album::viewer
