#pragma once
// Message boxes, input boxes, beeps and the mouse pointer, as the VB statements `MsgBox`,
// `InputBox`, `Beep` and `Screen.MousePointer` gave them.
//
// In the program they are Qt dialogs. In tests the script (`dialogues::script()`) is active:
// nothing is shown, every box, input box and beep is recorded, and each box takes the next
// scripted answer. A box nobody scripted, or scripted under another title, throws
// DialogueImprevu at once (the test fails instead of blocking) and is kept in `problemes()`
// so that a handler swallowing the exception cannot hide it.

#include <QColor>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QMessageBox;

namespace album {

class CommonDialog;

// Style of a box: one button set plus one icon, added together as in VB.
enum StyleBoite : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbYesNo = 4,
    vbCritical = 16,    // error (stop) icon
    vbQuestion = 32,    // question icon
    vbExclamation = 48, // warning icon
    vbInformation = 64,
};

// The button a box was closed with.
enum ReponseBoite : int { vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7 };

// Shows `texte` (lines joined by CR, "\r", are shown as lines) under the title `titre` and
// returns the button pressed: vbOK for the OK sets, vbYes or vbNo for the Yes/No sets.
int MsgBox(const QString &texte, int style = vbOKOnly, const QString &titre = {});

// Asks for one line of text; the empty string when the user cancels.
QString InputBox(const QString &invite, const QString &titre = {}, const QString &defaut = {});

void Beep();

// Screen.MousePointer: the hourglass for long work, the arrow again after it. The pointer is a
// state, not a stack: any number of hourglass calls is undone by one arrow call.
void pointeurSablier();
void pointeurNormal();
bool pointeurEstSablier();

namespace dialogues {

// How many boxes and input boxes were shown since the program started, scripted or not. A
// handler that must know whether the user was taken away from a control (a box swallows the
// release of a mouse press) compares the count before and after its work.
int nombreBoites();

// One thing the user was shown, in order.
//   Choix: a box of lists (a chooser, a settings box); `texte` holds its lists, entries joined
//   by CR, lists separated by LF; `reponse` the entries picked joined by CR, empty if cancelled.
//   Progression: a progress box; `texte` the percentages it showed joined by blanks (-1 for
//   "length unknown"); `reponse` "ANNULER" when its cancel button was pressed.
//   Ouvrir, Enregistrer, Couleur, Police, Imprimante: the common dialogs (dialoguecommun.h);
//   `texte` what the dialog was prepared with, one `name=value` a line joined by CR (see
//   CommonDialog::description); `reponse` the same after the user confirmed, empty if cancelled.
struct Affichage {
    enum class Genre {
        Boite,
        Saisie,
        Bip,
        Choix,
        Progression,
        Ouvrir,
        Enregistrer,
        Couleur,
        Police,
        Imprimante
    };
    Genre genre = Genre::Boite;
    QString titre;
    QString texte; // the text as given, lines still joined by CR
    int style = 0;
    QString reponse; // "6" style numbers for boxes, the typed text for input boxes
};

// What a kind is called in the script's messages ("boîte", "dialogue d'ouverture"...).
QString nomGenre(Affichage::Genre genre);

// Thrown by a box the script did not expect. Deliberately not an Erreur, so that the system's
// own failure handlers (which catch Erreur) let it through to the test.
class DialogueImprevu : public std::logic_error {
public:
    explicit DialogueImprevu(const QString &message) : std::logic_error(message.toStdString()) {}
};

// What a scripted user changes in the font dialog; the rest stays as the dialog was prepared.
struct ChoixPolice {
    std::optional<QString> nom = {};
    std::optional<double> taille = {}; // points
    std::optional<bool> gras = {};
    std::optional<bool> italique = {};
    std::optional<bool> souligne = {};
    std::optional<bool> barre = {};
    std::optional<QColor> couleur = {};
};

// What a scripted user changes in the printer dialog. `nom` must be a printer of the machine
// (of the printer layer's `fabriqueParc`, which tests may replace).
struct ChoixImprimante {
    std::optional<QString> nom = {};
    std::optional<int> copies = {};
    std::optional<int> orientation = {}; // cdlPortrait 1, cdlLandscape 2
    std::optional<int> papier = {};      // vbPRPS codes (9 A4, 1 Letter)
};

class Script {
public:
    // Scripted mode on (tests) or off (the program: real dialogs).
    void activer(bool actif = true) { actif_ = actif; }
    bool actif() const { return actif_; }

    // Expects a box titled `titre` whose text holds `extrait` (empty: any text) and answers it
    // with `reponse`. `avant` runs just before the answer (to put a storage unit in place
    // between two attempts, say). `style` (-1: any) is compared with the box's whole style.
    Script &boite(const QString &titre, const QString &extrait, int reponse,
                  std::function<void()> avant = {}, int style = -1);
    // Expects an input box titled `titre` and types `reponse` (empty: Cancel).
    Script &saisie(const QString &titre, const QString &reponse);
    // Expects a box of lists titled `titre` and picks, in each list in order, the entry whose
    // text is `reponses[i]` exactly; an empty `reponses` presses its cancel button.
    Script &choix(const QString &titre, const QStringList &reponses);
    // Expects a progress box titled `titre`; its cancel button is pressed as soon as it shows
    // `annulerA` percent or more (-1: never pressed, the work runs to its end).
    Script &progression(const QString &titre, int annulerA = -1);

    // Common dialogs (dialoguecommun.h). Each expects the next thing shown to be a common
    // dialog of its kind, under any title, and plays the user's part in it:
    // - ouvrir/enregistrer: the user picks or types `chemin` (a drive path, a host path, or a
    //   name in the dialog's starting folder); it is checked as the real dialog checks what is
    //   typed (ShowOpen: an existing file; ShowSave: a valid name in an existing folder, not on
    //   a cdrom drive, the replace question asked as a box when the flags ask for it). A choice
    //   the real dialog would refuse is a problem. Empty `chemin`: Annuler.
    // - couleur: picks `couleur`; an invalid colour presses Annuler.
    // - police, imprimante: changes what the choice names, then OK.
    Script &ouvrir(const QString &chemin);
    Script &enregistrer(const QString &chemin);
    Script &couleur(const QColor &couleur);
    Script &police(const ChoixPolice &choix);
    Script &imprimante(const ChoixImprimante &choix);
    // Presses Annuler in the next common dialog, which must be of kind `genre`.
    Script &annuler(Affichage::Genre genre);
    // The whole part of the user in the next common dialog of kind `genre`: `utilisateur`
    // reads what the dialog was prepared with, changes what the user changes and answers
    // false for Annuler.
    Script &commun(Affichage::Genre genre, std::function<bool(CommonDialog &)> utilisateur);

    // Everything shown since the last reset, in order.
    const std::vector<Affichage> &journal() const { return journal_; }
    std::vector<Affichage> boites() const;
    int bips() const;
    // Titles of the boxes shown, in order (short form for assertions).
    QStringList titres() const;

    // What went wrong: boxes not expected, wrong titles or texts, answers that do not fit the
    // box, and expectations never met. Empty when the script was followed exactly.
    QStringList problemes() const;
    int attentesRestantes() const { return static_cast<int>(attentes_.size()); }

    // Forgets expectations, journal and problems (the mode stays).
    void reinitialiser();

    // Used by the dialog functions.
    int repondreBoite(const QString &texte, int style, const QString &titre);
    QString repondreSaisie(const QString &invite, const QString &titre);
    void noterBip();
    // A box of lists: the entries of each list as shown; answers the index picked in each
    // list, or an empty vector when the box is cancelled.
    std::vector<int> repondreChoix(const QString &titre, const std::vector<QStringList> &listes);
    // A progress box opens, shows a value (percent, -1 unknown), closes. `avancer` answers
    // true once, when the scripted user presses the cancel button.
    // `presser` is the box's own cancel button, for presserAnnuler().
    void ouvrirProgression(const QString &titre, std::function<void()> presser = {});
    bool avancerProgression(int pourcent);
    void fermerProgression();
    // The scripted user presses "ANNULER" in the progress box open now, whatever it shows
    // (a frozen one included); false when none is open or it was already pressed.
    bool presserAnnuler();
    // A common dialog is shown: true when the scripted user confirmed it (`dialogue` then
    // holds the choice).
    bool repondreCommun(Affichage::Genre genre, const QString &titre, CommonDialog &dialogue);

private:
    struct Attente {
        Affichage::Genre genre = Affichage::Genre::Boite;
        QString titre;
        QString extrait;
        int reponse = 0;
        QString texte;
        std::function<void()> avant;
        int style = -1;
        QStringList choix;
        int annulerA = -1;
        std::function<bool(CommonDialog &)> utilisateur;
    };
    Attente attendue(Affichage::Genre genre, const QString &titre, const QString &vu);
    [[noreturn]] void echec(const QString &message);

    bool actif_ = false;
    std::deque<Attente> attentes_;
    std::vector<Affichage> journal_;
    QStringList problemes_;
    // The progress box open now: its place in the journal and its cancel point.
    int progression_ = -1;
    int annulerA_ = -1;
    std::function<void()> presserProgression_;
};

Script &script();

// The box MsgBox shows in the program, not yet shown: icon, texts, accessible name and
// description, buttons "Oui" and "Non" or "OK". `reponse` maps the button clicked to vbYes...
std::unique_ptr<QMessageBox> construire(const QString &texte, int style, const QString &titre);
int reponse(const QMessageBox &boite, int style);

// The text of a box as it is shown: CR, CR LF and LF all become one line break.
QString lignes(const QString &texte);

} // namespace dialogues
} // namespace album
