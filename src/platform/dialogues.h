#pragma once
// Message boxes, input boxes, beeps and the mouse pointer, as the VB statements `MsgBox`,
// `InputBox`, `Beep` and `Screen.MousePointer` gave them.
//
// In the program they are Qt dialogs. In tests the script (`dialogues::script()`) is active:
// nothing is shown, every box, input box and beep is recorded, and each box takes the next
// scripted answer. A box nobody scripted, or scripted under another title, throws
// DialogueImprevu at once (the test fails instead of blocking) and is kept in `problemes()`
// so that a handler swallowing the exception cannot hide it.

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QMessageBox;

namespace album {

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

// Asks for one line of text; the empty string when the user cancels, as in VB.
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
struct Affichage {
    enum class Genre { Boite, Saisie, Bip, Choix, Progression };
    Genre genre = Genre::Boite;
    QString titre;
    QString texte; // the text as given, lines still joined by CR
    int style = 0;
    QString reponse; // "6" style numbers for boxes, the typed text for input boxes
};

// Thrown by a box the script did not expect. Deliberately not an Erreur, so that the system's
// own failure handlers (which catch Erreur) let it through to the test.
class DialogueImprevu : public std::logic_error {
public:
    explicit DialogueImprevu(const QString &message) : std::logic_error(message.toStdString()) {}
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
    void ouvrirProgression(const QString &titre);
    bool avancerProgression(int pourcent);
    void fermerProgression();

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
