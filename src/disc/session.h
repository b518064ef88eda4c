#pragma once
// The burn session, written once and run by the two burn windows: the album-disc window
// `GRAVURE` and the burn panel `F_gravure` of the viewer-side comment window. A session is
// what the user does between choosing a burner and taking the burned disc out: choose the
// burner, check the disc (blank, used and erasable, used and not erasable), choose a write
// speed, erase a rewritable disc, burn, follow the progress, read the result.
//
// The session makes its controls inside the widget the window gives it (the window places
// them) and drives the burning control `M_Burner` (platform/graveur.h) only through the
// control's members. A window says what differs through the virtual members: its button
// groups (`autorbouton`), how a burner's number is read from its item, what a blank disc leads
// to, what an empty root is, its writing label and its success message.
//
// Button states: every step ends in one of the states of `EtatBoutons`; `etatboutons` calls
// the window's `autorbouton` with that state's row of the table (`ligneEtat`). While the
// session is `Occupe` (a burn or an erase runs) the process knows it (shared/gravureencours.h)
// and nothing may unload the window or end the program.

#include "platform/graveur/graveur.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;
class QWidget;

namespace album::disc {

enum class EtatBoutons {
    Choix,             // choice: a burner to choose, a disc to check
    DisqueGarde,       // used erasable disc, the user keeps it
    EffacementPropose, // used erasable disc, the user wants it erased
    GraveEffacable,    // burn done on a rewritable disc
    AttenteArchive,    // blank disc, the installation archive to choose (GRAVURE)
    ArchiveRefusee,    // the file chosen is not the archive (GRAVURE)
    Pret,              // the image fits: burn
    Occupe,            // a burn or an erase runs
};

// One row of the state table: which groups are enabled.
struct LigneBoutons {
    bool choisir = false;  // B_unite (GRAVURE: and C_mail)
    bool archive = false;  // B_zip (GRAVURE only)
    bool graver = false;   // B_gravure
    bool effacer = false;  // the erase group
    bool quitter = false;  // B_fingravure (GRAVURE: and B_doc)
    bool graveurs = false; // L_graveur
    bool annuler = false;  // B_annul
    bool operator==(const LigneBoutons &) const = default;
};
LigneBoutons ligneEtat(EtatBoutons etat);

// --- Texts of the session (pure) -------------------------------------------------------------

// Mo of a number of 2048-byte blocks: blocks / 512, as a double.
double megaoctets(qint64 blocs);
// A size as the capacity test shows it: Format(Mo, "### ### ### ### ") & " Mo".
QString tailleAffichee(qint64 blocs);
// "Temps écoulé:1 h:02 mn:05 s" after that many milliseconds.
QString tempsAffiche(double millisecondes);
// Integer part of 100 x fait / total, from the raw counts (above 100 when more was written);
// 0 when total is 0.
int pourcentage(qint64 fait, qint64 total);
// Text of a speed item without "Vitesse ": for a CD the whole factor, for a DVD the factor
// with one decimal in the regional symbol, then " (<KB/s> KB/s)": "8,0x (11080 KB/s)".
QString texteVitesse(bool dvd, int kos);
// The KB/s of a speed item ("Vitesse 8,0x (11080 KB/s)" -> "11080"); nothing for an item that
// does not begin with "Vitesse".
std::optional<QString> vitesseItem(const QString &item);
// Speed factor 1x in KB/s, single precision: 176.46 for a CD, 1385 for a DVD.
float vitesseUnitaire(bool dvd);

class SessionGravure : public QObject {
    Q_OBJECT
public:
    // The controls are made as children of `hote`; the window places them.
    explicit SessionGravure(QWidget *hote);
    ~SessionGravure() override;

    graveur::Graveur M_Burner;

    // --- Controls --------------------------------------------------------------------------
    QListWidget *L_graveur = nullptr;
    QPushButton *B_unite = nullptr;
    QListWidget *L_vitesse = nullptr;
    QPushButton *B_gravure = nullptr;
    QGroupBox *F_erase = nullptr;
    QRadioButton *O_rapide = nullptr;
    QRadioButton *O_complet = nullptr;
    QPushButton *B_erase = nullptr;
    QPushButton *B_annul = nullptr;
    QPushButton *B_fingravure = nullptr;
    QProgressBar *P_graveur = nullptr;
    QLabel *E_etat = nullptr;
    QLabel *E_taille = nullptr;
    QLabel *E_temps = nullptr;
    QTimer *Timer1 = nullptr;

    // --- Session variables -----------------------------------------------------------------
    QString typedisque;     // "CD" or "DVD"
    QString vitessechoisie; // KB/s, digits only
    QString unitegrav;      // "E:\"
    double tempsecoule = 0; // ms
    double taillemo = 0;
    double ecritmo = 0;
    int pourcent = 0;
    // The progress bar's maximum and value in Mo (the bar shows their ratio).
    double barremax = 0;
    double barrevaleur = 0;
    EtatBoutons etat = EtatBoutons::Choix;

    // --- Procedures ------------------------------------------------------------------------
    void etatboutons(EtatBoutons e);
    void affichetat();
    void speedgraveur();
    void effacement();
    // The capacity test: shows `preparation`, lets pending events run once, fills the image by
    // `remplir`, lays it out and compares it with the free blocks. Fits: the size shown and
    // state Pret, true. Does not fit: the box "CAPACITE DISQUE" with `premiere` and `besoin`,
    // state Choix, false. Fits but the image left files of the album off (names no disc takes,
    // links out of the album or to nothing): they are listed and the user asked
    // ("FICHIERS NON GRAVES") whether to burn without them; No: state Choix, false.
    bool capacite(const QString &preparation, const std::function<void()> &remplir,
                  const QString &premiere, const QString &besoin);
    // The burner number of the selected item, or -1 when none is selected.
    int graveurChoisi() const;
    // Nothing selected in a list.
    static void deselectionner(QListWidget *liste);

    // --- Events ----------------------------------------------------------------------------
    void L_graveur_Click();
    void B_unite_Click();
    void L_vitesse_Click();
    void B_erase_Click();
    void B_gravure_Click();
    void B_annul_Click();
    void Timer1_Timer();
    void M_Burner_OnWriteDone(int DeviceId, bool Failed);
    void M_Burner_OnEraseDone(int DeviceId, bool Failed);

protected:
    // The window's button groups, from one row of the table.
    virtual void autorbouton(const LigneBoutons &ligne) = 0;
    // The burner number of a list item (GRAVURE: its index; the panel: the number before "/").
    virtual int numeroGraveur(int index) const = 0;
    // A blank disc was found (FinalizeDisc, then the window's own step).
    virtual void disqueVierge() = 0;
    // What the disc check does with a readable root that holds nothing that counts: GRAVURE
    // takes it for blank (true), the panel refuses it as "DISQUE NON RECONNU" (false).
    virtual bool racineVideVierge() const = 0;
    // Whether a file at the disc's root counts (GRAVURE: every file; the panel: "*.rtf*").
    virtual bool fichierCompte(const QString &nom) const;
    // The disc's type is known (`typedisque`): the panel rewrites its captions.
    virtual void typeDisqueConnu() {}
    // Just before a burn starts.
    virtual void avantGravure() {}
    // Before "ANNULER" sets the state (GRAVURE enables C_mail).
    virtual void avantAnnuler() {}
    virtual QString libelleEcriture() const = 0;
    virtual QString messageReussite() const = 0;

private:
    static constexpr qsizetype MaxRefusesAffiches = 15;
    bool sansLesRefuses();
    void progression(qint64 fait, const QString &libelle);
    void finOperation();
    void disqueNonReconnu();
};

} // namespace album::disc
