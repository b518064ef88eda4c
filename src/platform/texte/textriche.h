#pragma once
// The rich-text box (RichTextBox) over a QTextEdit, with RTF read and written by rtf.h.
//
// Positions count the box's text as the callers read it: it reads CR LF at every paragraph
// break and SelStart, SelLength, Find and GetCharFromPos count both characters, so that
// Mid(Text, SelStart + 1, n) and SelText agree. A position between CR and LF stands for the
// end of the paragraph.
//
// Selection properties read as an empty optional over a selection that mixes values. With
// nothing selected they read and set the format at the caret, the one typed text takes.

#include "platform/texte/rtf.h"

#include <QByteArray>
#include <QTextCharFormat>
#include <QTextEdit>

#include <optional>

namespace album {

class TexteRiche : public QTextEdit {
    Q_OBJECT
public:
    // LoadFile / SaveFile types and Find options, the values the callers pass.
    static constexpr int rtfRTF = 0;
    static constexpr int rtfText = 1;
    static constexpr int rtfWholeWord = 2;
    static constexpr int rtfMatchCase = 4;
    static constexpr int rtfNoHighlight = 8;

    explicit TexteRiche(QWidget *parent = nullptr);

    // Files, through fichiers::hote. Text files are Windows-1252, written with CR LF.
    // Throws Erreur: FichierIntrouvable, CheminIntrouvable, PermissionRefusee, and
    // FormatFichierIncorrect for a file that is not RTF when RTF is asked, or past the bounds
    // of bornes.h (rtf::TexteTropGrand; a file too large is not read): a file comes from
    // outside, a text set by code does not. Saving on a cdrom
    // drive fails with AccesChemin (fichiers::verifierEcriture).
    void LoadFile(const QString &chemin, int type = rtfRTF);
    // LoadFile of an RTF file, its whole text then shown in one font and size with its
    // colours and styles, the caret at 0 and nothing selected: what selecting all, setting
    // SelFontName and SelFontSize and selecting nothing give, in one layout of the text.
    void LoadFileEnPolice(const QString &chemin, const QString &police, double taille);
    void SaveFile(const QString &chemin, int type = rtfRTF) const;

    QString Text() const; // CR LF between paragraphs
    void setText(const QString &texte);
    QByteArray TextRTF() const;
    void setTextRTF(const QByteArray &rtf); // throws FormatFichierIncorrect

    int SelStart() const;
    // Past the end: the end. Negative: Erreur(ValeurMalFormee), on which a caller stops.
    void setSelStart(int position); // collapses the selection, scrolls to the caret
    int SelLength() const;
    void setSelLength(int longueur); // from SelStart
    QString SelText() const;
    void setSelText(const QString &texte);
    QByteArray SelRTF() const;
    void setSelRTF(const QByteArray &rtf); // throws FormatFichierIncorrect

    std::optional<QString> SelFontName() const;
    void setSelFontName(const QString &nom);
    std::optional<double> SelFontSize() const; // points
    void setSelFontSize(double points);
    std::optional<bool> SelBold() const;
    void setSelBold(bool oui);
    std::optional<bool> SelItalic() const;
    void setSelItalic(bool oui);
    std::optional<bool> SelUnderline() const;
    void setSelUnderline(bool oui);
    std::optional<bool> SelStrikeThru() const;
    void setSelStrikeThru(bool oui);
    std::optional<QColor> SelColor() const; // black for the automatic colour
    void setSelColor(const QColor &couleur);

    // Finds `texte` (case ignored unless rtfMatchCase) and selects it unless rtfNoHighlight.
    // Range: [debut, fin) when both are given; debut to the end when fin < 0; the caret to
    // fin when debut < 0; the selection when both are < 0 and text is selected, else the
    // whole text. Returns the position found or -1.
    int Find(const QString &texte, int debut = -1, int fin = -1, int options = 0);
    // Position of the character nearest the point (twips from the control's top left).
    int GetCharFromPos(int xTwips, int yTwips) const;

    // Locked: the user can select and move the caret but not change the text; code can.
    bool Locked() const { return isReadOnly(); }
    void setLocked(bool oui);
    QColor BackColor() const;
    void setBackColor(const QColor &couleur);

signals:
    void Change();
    void SelChange();
    void Click();
    void DblClick();
    void GotFocus();
    void LostFocus();
    // button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt; x, y in twips.
    void MouseDown(int button, int shift, int x, int y);
    void MouseMove(int button, int shift, int x, int y);
    void MouseUp(int button, int shift, int x, int y);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    int versDocument(int position) const;
    int depuisDocument(int position) const;
    void selectionner(int debut, int longueur); // positions of the box (CR LF counted)
    template <class F> auto valeurSelection(F lire) const;
    void appliquer(const QTextCharFormat &format);
    void signalerSelection();
    // A word longer than rtf::motLongMax (a file from outside) is wrapped anywhere: Qt's
    // default wrapping takes the square of a word's length to lay it out.
    void couper(qsizetype motLePlusLong);
    rtf::DocumentRtf lireRtf(const QByteArray &octets) const; // in the box's default font
    void montrer(const rtf::DocumentRtf &doc);                // replaces the whole content

    mutable QString texte_; // Text(), rebuilt after a change
    mutable bool texteValide_ = false;
    int derniereSelection_[2] = {-1, -1};
    bool appuye_ = false;
};

} // namespace album
