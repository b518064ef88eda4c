#pragma once
// The printing window `IMPRIM` ("IMPRESSION"): one page of up to fourteen photos taken from
// the viewer's photo windows, sized and placed on a scaled picture of the printer's sheet, and
// printed on the program's printer with the unprintable offsets (`margimp`) and the
// calibration offsets (`calimp`).
//
// Geometry is in twips (15 a pixel). Handlers are plain methods (tests call them) connected to
// the controls' signals.

#include "output/geometrie.h"
#include "platform/controleimage/controleimage.h"
#include "platform/dialogues/fenetre.h"

#include <QString>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace album {
class Erreur;
}

namespace album::output {

inline constexpr int NombreSlots = 14;
inline constexpr int NombreFenetres = 6;
// The working file of slot s: "photo<s>.cmp" in the program folder.
QString fichierslot(int s);

// An image control that draws a one-pixel frame in its drawing colour over its picture, on
// the display only (the thumbnails' coloured frames, a slot's border when "Cadre" is checked).
class Vignette : public ImageControl {
    Q_OBJECT
public:
    using ImageControl::ImageControl;
    QColor couleurtrace = Qt::black; // `couleurtrace`
    bool cadre = false;              // draw the frame (thumbnails) / BorderStyle 1 (slots)
protected:
    void paintEvent(QPaintEvent *e) override;
};

// The edge band of a point of a photo control W x H twips (60 twips wide): "dimgauche",
// "dimdroit", "dimhaut", "dimbas", or "deplac" elsewhere; left and right win in a corner.
QString modepoint(int x, int y, int w, int h);

class Imprim : public Fenetre {
    Q_OBJECT
public:
    explicit Imprim(QWidget *parent = nullptr);
    ~Imprim() override;

    // --- Controls ---------------------------------------------------------------------------
    QGroupBox *F_affich = nullptr;
    QGroupBox *F_imprim = nullptr;
    std::array<Vignette *, NombreFenetres> L_affich{};
    std::array<Vignette *, NombreSlots> L_miniat{};
    QWidget *P_page = nullptr;
    QWidget *R_apercu = nullptr;
    std::array<Vignette *, NombreSlots> L_photo{};
    ImageControl *L_sauvder = nullptr;
    QScrollBar *A_format = nullptr, *A_margeH = nullptr, *A_margeV = nullptr;
    QLabel *E_format = nullptr, *E_margeH = nullptr, *E_margeV = nullptr;
    QLabel *E_surface = nullptr, *E_nominal = nullptr, *E_maximum = nullptr;
    QCheckBox *C_cadre = nullptr, *C_decoupe = nullptr;
    QPushButton *B_rotation = nullptr, *B_annuldecoupe = nullptr, *B_centre = nullptr;
    QPushButton *B_confimp = nullptr, *B_imprim = nullptr, *B_ajust = nullptr;
    QPushButton *B_doc = nullptr, *B_finimprim = nullptr;

    // --- Slot table and window values ---------------------------------------------------------
    // `tabimp`(s, c) for columns 15 to 21 (window, occupied, height, left, top, width, colour).
    qint32 &tabimp(int s, int colonne) { return tabimp_[s][colonne - 15]; }
    qint32 tabimp(int s, int colonne) const { return tabimp_[s][colonne - 15]; }
    int nbimp = 0;
    int photocour = 0;
    int titrecour = 100;
    QString partiel;
    int rangtitre = 0;
    bool depuisimp = false;
    bool activee = false;
    std::array<std::array<int, 2>, NombreSlots> posminiat{};
    int largminiat = 0, hautminiat = 0;
    double rapportminiat = 1.0;
    bool reglagesactifs = false;
    bool decoupefaite = false;
    bool modedecoupe = false;
    bool configencours = false;
    bool retourpanneau = false;
    int largimp = 0, hautimp = 0; // page size when a configuration started
    // Geometry (printer twips unless said).
    Feuille feuille;
    int largutile = 0, haututile = 0;
    double echimp = 1.0;
    int largzone = 0, cellminiat = 0;
    double largpage = 0, hautpage = 0;   // page picture, window twips
    double largphoto = 0, hautphoto = 0; // current picture at 15 twips a pixel
    double rapport = 1.0;
    Resolution res; // largbon, hautbon, largmax, hautmax
    int largplace = 0, hautplace = 0;
    double pixpouce = 0;
    double largformat = 0;

    // --- Handlers ------------------------------------------------------------------------------
    void L_affich_Click(int index);
    void L_miniat_Click(int index);
    void L_affich_MouseMove(int index);
    void L_miniat_MouseMove(int index);
    void survol(); // the MouseMove of the surface and of the plain controls
    void B_finimprim_Click();
    void B_doc_Click();
    void B_ajust_Click();
    void B_centre_Click();
    void B_imprim_Click();
    void B_confimp_Click();
    void C_cadre_Click();
    void A_format_Change();
    void A_margeH_Change();
    void A_margeV_Change();
    // Mouse on a photo of the page: button 1 left, 2 right; x, y twips of its control.
    void L_photo_MouseDown(int index, int bouton, int shift, int x, int y);
    void L_photo_MouseMove(int index, int bouton, int shift, int x, int y);
    void L_photo_MouseUp(int index, int bouton, int shift, int x, int y);
    void C_decoupe_Click();
    void B_annuldecoupe_Click();
    void B_rotation_Click();

    // --- Procedures -----------------------------------------------------------------------------
    void ajoutphoto(int index);
    void chargephoto(int s);
    void chargimp();
    void chargeminiat();
    void initialisation();
    void inittabimp();
    void autcontrol(bool actif);
    void bartitre(int s);
    void titreaffich(int i);
    void marges();
    void dimpage();
    void echelle();
    void dimensionecran();
    void partagerlegendes();
    void finconfig();
    void retourconfig();
    void status();
    void initformat();
    void initmarge();
    void changeformat();
    void changemargeH();
    void changemargeV();
    void centrage();
    void couleurformat();
    void apercu();
    void impression();
    void configxp();

    void decoupage();
    void arretdecoupe();

    // The drag mode chosen at the press on the current photo ("" none).
    QString modesouris;
    // The last press was a left press on the current photo.
    bool pressecourante = false;

    bool largeurlimitee() const;
    // The picture of the current slot's control, pixels.
    QSize pixelscourants() const;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Paint() override;
    void Form_Unload(int &cancel) override;
    bool eventFilter(QObject *objet, QEvent *evenement) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void construire();
    void connecter();
    void placerminiatures();
    void sauverslot(int s);
    QString titrephoto(int fenetre, bool avecrang, int s);
    void viderpage();
    void signalerimage(const QString &action, const Erreur &e);
    void glisser();
    void finirdecoupe(int x, int y);
    void rendrecourante(int index);
    void montrerslot(int index);
    void retirer(int index);

    std::array<std::array<qint32, 7>, NombreSlots> tabimp_{};
};

void enregistrerFenetresImpression();

} // namespace album::output
