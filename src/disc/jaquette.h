#pragma once
// The jacket window `JAQUETTE` ("CREATION JAQUETTE"): composes the inserts of the album disc's
// case as bitmaps of the album folder ("jaqav.bmp" front, "jaqar.bmp" back, "install.bmp"
// installation insert), shows them in a large view, previews them on a scaled A4 sheet once the
// printer was configured ("CONFIG XP"), and prints them on one A4 portrait sheet with their
// fold and cut lines, shifted by the printer's unprintable edges and the calibration (`calimp`).
//
// The class holds the machinery the three editions share: arrangements of the window (wide and
// 800-pixel screens), margins, layout table, page preview, the enabling rule `validation`, the
// configuration step, the print run and the closing. What an insert holds is an edition's:
// `charger` composes and writes the files at loading, `imprav` prints the front. The photo
// edition's content is `JaquettePhoto` (identity photos and names); the postcard and wedding
// editions register their own subclasses.

#include "disc/compojaquette.h"
#include "platform/dialogues/fenetre.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace album {
class ImageControl;
}

namespace album::disc {

class Jaquette : public Fenetre {
    Q_OBJECT
public:
    explicit Jaquette(QWidget *parent = nullptr);
    ~Jaquette() override;

    ImageControl *L_jaq = nullptr;
    ImageControl *L_ident = nullptr;
    QWidget *P_page = nullptr;
    QWidget *R_apercu = nullptr, *F_avant = nullptr, *F_arriere = nullptr;
    ImageControl *L_avant = nullptr, *L_appinstall = nullptr, *L_arriere = nullptr;
    QGroupBox *F_jaq = nullptr, *F_choix = nullptr;
    QRadioButton *O_jaqav = nullptr, *O_jaqar = nullptr;
    QRadioButton *O_avant = nullptr, *O_arriere = nullptr, *O_tout = nullptr;
    QPushButton *B_ajust = nullptr, *B_confxp = nullptr, *B_imprim = nullptr, *B_doc = nullptr,
                *B_finjaq = nullptr;
    QLabel *E_papier = nullptr;

    // Layout table (`valeurs`), preview scale, page edges, the configuration pending.
    Valeurs v;
    double echpage = 0;
    int bordg = 0, bordh = 0;
    int imprx = 0, impry = 0, imprl = 0, imprh = 0;
    bool retourpanneau = false;
    bool grandformat = false;

    // Handlers.
    virtual void O_jaqav_Click();
    virtual void O_jaqar_Click();
    virtual void O_avant_Click();
    virtual void O_arriere_Click();
    virtual void O_tout_Click();
    void B_confxp_Click();
    void B_ajust_Click();
    virtual void B_doc_Click();
    void B_imprim_Click();
    void B_finjaq_Click();

    // Procedures.
    void dimensionecran();
    void placerBandeau();
    void jaq800();
    // Width of the print frame "Imprimer" (twips): two options side by side in the window's
    // type, wider than the design's 1600 twips for its 8-point face.
    static constexpr int LargeurChoix = 3630;
    void placerchoix();
    void marges();
    void valeurs();
    void dimpage();
    virtual void affichjaqav();
    virtual void affichjaqar();
    void apercujaqav();
    void apercujaqar();
    void validation(bool imprimer, bool options, bool cadreavant, bool cadrearriere,
                    bool imageavant, bool imagearriere);
    void configxp();
    void finconfig();
    void impression();
    virtual void imprav();
    void imprar();
    // The front of the thumbnail-grid jackets (postcard and wedding): the front and the
    // installation strip moved by the calibration, the fold and the frame on the sheet's places.
    void imprimeravantgrille();

    // The album folder's file `nom` (a system path).
    static QString fichier(const QString &nom);
    // An 800-pixel screen in an edition with the compact arrangement: no large view, no
    // preview.
    bool ecran800() const;
    // Deletes the four working bitmaps, each failure ignored.
    static void effacerbitmaps();

protected:
    void Form_Load() override;
    void Form_Paint() override;
    void Form_Unload(int &cancel) override;
    void resizeEvent(QResizeEvent *e) override;

    // The edition's content: counts, refuses (its box shown) or composes and writes the
    // inserts. False unloads the window.
    virtual bool charger() = 0;
    // What the closing does besides closing the window (the photo and postcard editions delete
    // the working bitmaps).
    virtual void fermer() { effacerbitmaps(); }
    // Width of the front's large view, twips.
    virtual int largeurvueavant() const { return 9000; }
    // Whether an 800-pixel screen gets the compact arrangement (not in the wedding edition).
    virtual bool compact800() const { return true; }
    // AJUSTER sets the documentation key "jaquette" (the postcard edition leaves it).
    virtual bool ajusterrubrique() const { return true; }
    // Whether the back's fold lines and frame follow the calibration with its picture.
    virtual bool lignescalibrees() const { return true; }
    // The edition's own buttons in the strip, between DOC and QUITTER, from `x` (twips) at the
    // strip's top `haut`: where QUITTER then starts.
    virtual int boutonsEdition(int x, int haut) {
        (void)haut;
        return x;
    }
    // Called by CONFIG XP before anything else (the wedding edition saves its back text).
    virtual void avantconfig() {}
    // The return from the printer configuration, once per OK.
    virtual void retourconfig();
    // The front and installation pictures into L_avant and L_appinstall, turned half a turn.
    void chargeravant();
    // Writes a composed picture to the album folder; false (its box shown) when it cannot.
    bool ecrire(const Picture &image, const QString &nom);
    // Clears the three print options (none selected).
    void effaceroptions();

    void construire();
};

// The photo edition's content: identity photos and names of the persons' register, in three
// layouts by the number of persons (1 to 132, 133 to 225, 226 to 270).
class JaquettePhoto : public Jaquette {
    Q_OBJECT
public:
    using Jaquette::Jaquette;
    int nbperson = 0;

protected:
    bool charger() override;
    int largeurvueavant() const override;
};

// The persons of the album in the order of `personnage`, with their identity photos' host
// paths. Throws Erreur when the table cannot be read.
QList<Personne> personnes();

// JAQUETTE: the photo edition's window (the other editions register theirs after it).
void enregistrerFenetreJaquette();

} // namespace album::disc
