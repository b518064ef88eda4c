#pragma once
// The text-comment editor shared by the comment-creation window `Textcom` and the viewer-side
// window `TEXTPHOT`: the rich-text box `T_texte`, the never-shown buffer `T_clpbd` holding the
// last text cut or copied with its formatting, the buttons "COUPER", "COPIER", "COLLER",
// "POLICE", and the two flags `textemodif` (the text changed since it was loaded or stored)
// and `saisietexte` (the box has the focus, so a change is an edit).
//
// The windows create the controls where their layout wants them and hand them to the editor,
// which connects and runs their handlers. Loading a text never counts as a change: it happens
// while the box does not have the focus.
//
// One plain-text rule decides an empty text and compares texts: the text of the box with its
// paragraphs joined by CR LF (`TexteRiche::Text`).

#include "platform/base/erreurs.h"
#include "platform/texte/textriche.h"

#include <QObject>
#include <functional>

class QPushButton;

namespace album::comments {

// The box of a comment. Paste and drop take RTF, or plain text in the format at the caret,
// and nothing else (no pictures, no objects, no HTML); what is cut or copied from it carries
// its RTF beside the plain text, so a paste back keeps the formatting.
class BoiteTexte : public TexteRiche {
    Q_OBJECT
public:
    using TexteRiche::TexteRiche;

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;
};

// The RTF carried by a clipboard or drag content, empty when none.
QByteArray rtfDe(const QMimeData *source);

class EditeurTexte : public QObject {
    Q_OBJECT
public:
    struct Controles {
        BoiteTexte *T_texte = nullptr;
        TexteRiche *T_clpbd = nullptr;
        QPushButton *B_couper = nullptr;
        QPushButton *B_copier = nullptr;
        QPushButton *B_coller = nullptr;
        QPushButton *B_police = nullptr;
    };

    EditeurTexte(QWidget *fenetre, const Controles &c);

    bool textemodif = false;
    bool saisietexte = false;
    // False while the window's other panel is shown (`TEXTPHOT`'s burn panel): the buttons and
    // the selection handler then do nothing.
    std::function<bool()> actif;
    // Run after a confirmed font box, before the box gets the focus (`Textcom` redraws).
    std::function<void()> apresPolice;

    // Handlers.
    void B_couper_Click();
    void B_copier_Click();
    void B_coller_Click();
    void B_police_Click();
    // The font box: confirmed, the selection takes its colour and styles, in Arial 10.
    void police();
    void T_texte_Change();
    // A click in the read-only box: beep and "SELECTION PHOTO".
    void T_texte_Click();
    void T_texte_GotFocus();
    void T_texte_LostFocus();
    void T_texte_SelChange();

    // Runs `f` (a load, a clearing) without its changes counting as an edit.
    void sansModif(const std::function<void()> &f);

    // Loads an RTF file into T_texte, never as an edit: its whole text in Arial 10, colours
    // and styles kept, nothing selected, caret at 0. Throws as TexteRiche::LoadFile.
    void charger(const QString &chemin);

    // Whether a text counts as empty: nothing, one blank, one CR, or CR LF.
    static bool textevide(const QString &texte);
    // The plain text of an RTF file, by the rule above. Throws Erreur as TexteRiche::LoadFile.
    static QString textebrut(const QString &chemin);
    // Why a text could not be shown, for the messages: the failure's description, and for a
    // text past the bounds, the bounds.
    static QString raison(const Erreur &e);

private:
    bool enService() const { return !actif || actif(); }

    QWidget *fenetre_;
    Controles c_;
};

} // namespace album::comments
