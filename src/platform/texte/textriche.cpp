#include "platform/texte/textriche.h"

#include "platform/base/erreurs.h"
#include "platform/fichiers/fichiers.h"
#include "platform/texte/bornes.h"
#include "platform/texte/rtf.h"
#include "platform/texte/rtfdocument.h"

#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>

namespace album {

namespace {

int bouton(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
           (b & Qt::MiddleButton ? 4 : 0);
}

int touches(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}

constexpr int twipsParPixel = 15;

QString normaliserSauts(QString t) {
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

} // namespace

TexteRiche::TexteRiche(QWidget *parent) : QTextEdit(parent) {
    setAcceptRichText(true);
    setFont(QFont(QStringLiteral("Arial"), 10));
    document()->setDefaultFont(font());
    connect(document(), &QTextDocument::contentsChanged, this, [this] { texteValide_ = false; });
    connect(this, &QTextEdit::textChanged, this, &TexteRiche::Change);
    connect(this, &QTextEdit::cursorPositionChanged, this, &TexteRiche::signalerSelection);
    connect(this, &QTextEdit::selectionChanged, this, &TexteRiche::signalerSelection);
}

// ---------------------------------------------------------------------------------------
// Positions

int TexteRiche::depuisDocument(int position) const {
    return position + document()->findBlock(position).blockNumber();
}

int TexteRiche::versDocument(int position) const {
    const QTextDocument *d = document();
    if (position <= 0)
        return 0;
    // Last block b whose start, counted in the box's positions (one more per earlier break),
    // is at or before the position.
    int bas = 0, haut = d->blockCount() - 1;
    while (bas < haut) {
        const int milieu = (bas + haut + 1) / 2;
        if (d->findBlockByNumber(milieu).position() + milieu <= position)
            bas = milieu;
        else
            haut = milieu - 1;
    }
    const QTextBlock b = d->findBlockByNumber(bas);
    return qMin(position - bas, b.position() + b.length() - 1);
}

void TexteRiche::selectionner(int debut, int longueur) {
    const int total = Text().size();
    debut = qBound(0, debut, total);
    longueur = qBound(0, longueur, total - debut);
    QTextCursor c = textCursor();
    c.setPosition(versDocument(debut));
    c.setPosition(versDocument(debut + longueur), QTextCursor::KeepAnchor);
    setTextCursor(c);
    ensureCursorVisible();
}

QString TexteRiche::Text() const {
    if (!texteValide_) {
        QStringList lignes;
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
            lignes << b.text().replace(QChar::LineSeparator, QLatin1Char('\v'));
        texte_ = lignes.join(QLatin1String("\r\n"));
        texteValide_ = true;
    }
    return texte_;
}

void TexteRiche::setText(const QString &texte) {
    qsizetype plusLong = 0, courant = 0;
    for (const QChar c : texte) {
        courant = c.isSpace() ? 0 : courant + 1;
        plusLong = std::max(plusLong, courant);
    }
    couper(plusLong);
    setPlainText(normaliserSauts(texte));
}

void TexteRiche::couper(qsizetype motLePlusLong) {
    setWordWrapMode(motLePlusLong > rtf::motLongMax ? QTextOption::WrapAnywhere
                                                    : QTextOption::WrapAtWordBoundaryOrAnywhere);
}

int TexteRiche::SelStart() const {
    return depuisDocument(textCursor().selectionStart());
}

int TexteRiche::SelLength() const {
    const QTextCursor c = textCursor();
    return depuisDocument(c.selectionEnd()) - depuisDocument(c.selectionStart());
}

// A negative position or length is refused with a failure: code that walks left
// one character at a time stops at the start of the text on that failure.
void TexteRiche::setSelStart(int position) {
    if (position < 0)
        throw Erreur(TypeErreur::ValeurMalFormee, QStringLiteral("SelStart %1").arg(position));
    selectionner(position, 0);
}

void TexteRiche::setSelLength(int longueur) {
    if (longueur < 0)
        throw Erreur(TypeErreur::ValeurMalFormee, QStringLiteral("SelLength %1").arg(longueur));
    selectionner(SelStart(), longueur);
}

QString TexteRiche::SelText() const {
    return Text().mid(SelStart(), SelLength());
}

void TexteRiche::setSelText(const QString &texte) {
    QTextCursor c = textCursor();
    c.insertText(normaliserSauts(texte));
    setTextCursor(c);
}

// ---------------------------------------------------------------------------------------
// RTF and files

QByteArray TexteRiche::TextRTF() const {
    return rtf::ecrire(rtf::depuisDocument(*document()));
}

namespace {

// What a file leaves unset: the box's default font.
rtf::FormatCar defautDe(const QTextDocument &d) {
    const QFont f = d.defaultFont();
    rtf::FormatCar defaut;
    defaut.police = f.family();
    defaut.taille = f.pointSizeF();
    return defaut;
}

} // namespace

rtf::DocumentRtf TexteRiche::lireRtf(const QByteArray &octets) const {
    return rtf::lire(octets, defautDe(*document()));
}

QByteArray lireTexteBorne(const QString &chemin) {
    // The size first: a text past the bound is not even read.
    if (fichiers::existeFichier(chemin) && fichiers::FileLen(chemin) > rtf::octetsMax)
        throw rtf::TexteTropGrand(chemin);
    const QByteArray octets = fichiers::lireOctets(chemin);
    if (octets.size() > rtf::octetsMax) // grown meanwhile
        throw rtf::TexteTropGrand(chemin);
    return octets;
}

rtf::DocumentRtf lireFichierRtf(const QString &chemin, const rtf::FormatCar &defaut) {
    return rtf::lireBorne(lireTexteBorne(chemin), defaut, chemin);
}

void TexteRiche::setTextRTF(const QByteArray &octets) {
    montrer(lireRtf(octets)); // lireRtf may throw: content kept
}

// The document is built in a QTextDocument of its own, which nothing lays out while it
// fills, and then given to the box: Qt lays a new document out in steps between paints,
// where a content replaced in place is laid out whole before the box paints again.
void TexteRiche::montrer(const rtf::DocumentRtf &doc) {
    const QPointer<QTextDocument> ancien = document();
    auto *nouveau = new QTextDocument(this);
    nouveau->setDefaultFont(ancien->defaultFont());
    nouveau->setDefaultTextOption(ancien->defaultTextOption());
    nouveau->setDefaultStyleSheet(ancien->defaultStyleSheet());
    nouveau->setDocumentMargin(ancien->documentMargin());
    nouveau->setIndentWidth(ancien->indentWidth());
    nouveau->setUseDesignMetrics(ancien->useDesignMetrics());
    nouveau->setUndoRedoEnabled(false);
    rtf::versDocument(doc, *nouveau);
    nouveau->setUndoRedoEnabled(ancien->isUndoRedoEnabled());
    nouveau->setModified(false);
    couper(rtf::motLePlusLong(doc));
    connect(nouveau, &QTextDocument::contentsChanged, this, [this] { texteValide_ = false; });
    texteValide_ = false;
    setDocument(nouveau);
    // The box has deleted the document it made itself; those made here are deleted here.
    if (ancien && ancien->parent() == this)
        delete ancien;
    // The caret at the start, as selectionner(0, 0) puts it, without making the text of the
    // whole document for its bounds.
    setTextCursor(QTextCursor(document()));
    ensureCursorVisible();
}

void TexteRiche::LoadFileEnPolice(const QString &chemin, const QString &police, double taille) {
    rtf::DocumentRtf doc = rtf::lireBorne(lireTexteBorne(chemin), defautDe(*document()), chemin);
    for (rtf::Paragraphe &p : doc.paragraphes)
        for (rtf::Segment &s : p.segments) {
            s.format.police = police;
            s.format.taille = taille;
        }
    montrer(doc);
}

QByteArray TexteRiche::SelRTF() const {
    const QTextCursor c = textCursor();
    return rtf::ecrire(rtf::depuisDocument(*document(), c.selectionStart(), c.selectionEnd()));
}

void TexteRiche::setSelRTF(const QByteArray &octets) {
    const rtf::DocumentRtf doc = lireRtf(octets);
    if (rtf::motLePlusLong(doc) > rtf::motLongMax)
        couper(rtf::motLePlusLong(doc));
    QTextCursor c = textCursor();
    c.beginEditBlock();
    c.removeSelectedText();
    rtf::inserer(doc, c);
    c.endEditBlock();
    setTextCursor(c);
}

void TexteRiche::LoadFile(const QString &chemin, int type) {
    // Through fichiers: only a regular file is read (a FIFO never blocks the window).
    const QByteArray octets = lireTexteBorne(chemin);
    if (type == rtfText) {
        QString texte;
        texte.reserve(octets.size());
        for (const char o : octets)
            texte += rtf::depuis1252(static_cast<unsigned char>(o));
        rtf::DocumentRtf lignes;
        for (const QString &l : normaliserSauts(texte).split(QLatin1Char('\n')))
            lignes.paragraphes.push_back({{{l, {}}}, {}});
        rtf::verifierBornes(lignes, chemin);
        setText(texte);
        selectionner(0, 0);
    } else {
        montrer(rtf::lireBorne(octets, defautDe(*document()), chemin));
    }
}

void TexteRiche::SaveFile(const QString &chemin, int type) const {
    const QString hote = fichiers::hoteEcriture(chemin);
    if (!QFileInfo(QFileInfo(hote).absolutePath()).isDir())
        throw Erreur(TypeErreur::CheminIntrouvable, chemin);
    QByteArray octets;
    if (type == rtfText) {
        for (const QChar c : Text()) {
            const int b = rtf::vers1252(c);
            octets += b >= 0 ? static_cast<char>(b) : '?';
        }
    } else {
        octets = TextRTF();
    }
    // Through the layer's hidden temporary file and a rename: a failed write leaves the old
    // file whole, and a write cut short leaves no `<name>.rtf...` to be taken for a text.
    fichiers::ecrireOctets(chemin, octets);
}

// ---------------------------------------------------------------------------------------
// Selection formatting

// The value that `lire` gives for every character of the selection, or nothing when they
// differ; with nothing selected, the value at the caret.
template <class F> auto TexteRiche::valeurSelection(F lire) const {
    using T = decltype(lire(rtf::FormatCar{}));
    const QFont defaut = document()->defaultFont();
    const QTextCursor c = textCursor();
    if (!c.hasSelection())
        return std::optional<T>(lire(rtf::formatDe(currentCharFormat(), defaut)));
    std::optional<T> valeur;
    const rtf::DocumentRtf d =
        rtf::depuisDocument(*document(), c.selectionStart(), c.selectionEnd());
    for (const auto &p : d.paragraphes)
        for (const auto &s : p.segments) {
            const T v = lire(s.format);
            if (valeur && !(*valeur == v))
                return std::optional<T>();
            valeur = v;
        }
    if (!valeur) // only paragraph breaks selected: the format at the caret
        valeur = lire(rtf::formatDe(currentCharFormat(), defaut));
    return valeur;
}

void TexteRiche::appliquer(const QTextCharFormat &format) {
    QTextCursor c = textCursor();
    if (c.hasSelection())
        c.mergeCharFormat(format);
    else
        mergeCurrentCharFormat(format);
}

std::optional<QString> TexteRiche::SelFontName() const {
    return valeurSelection([](const rtf::FormatCar &f) { return f.police; });
}

void TexteRiche::setSelFontName(const QString &nom) {
    QTextCharFormat f;
    f.setFontFamilies(QStringList{nom});
    appliquer(f);
}

std::optional<double> TexteRiche::SelFontSize() const {
    return valeurSelection([](const rtf::FormatCar &f) { return f.taille; });
}

void TexteRiche::setSelFontSize(double points) {
    if (points <= 0)
        throw Erreur(TypeErreur::ValeurMalFormee, QString::number(points));
    QTextCharFormat f;
    f.setFontPointSize(points);
    appliquer(f);
}

std::optional<bool> TexteRiche::SelBold() const {
    return valeurSelection([](const rtf::FormatCar &f) { return f.gras; });
}

void TexteRiche::setSelBold(bool oui) {
    QTextCharFormat f;
    f.setFontWeight(oui ? QFont::Bold : QFont::Normal);
    appliquer(f);
}

std::optional<bool> TexteRiche::SelItalic() const {
    return valeurSelection([](const rtf::FormatCar &f) { return f.italique; });
}

void TexteRiche::setSelItalic(bool oui) {
    QTextCharFormat f;
    f.setFontItalic(oui);
    appliquer(f);
}

std::optional<bool> TexteRiche::SelUnderline() const {
    return valeurSelection([](const rtf::FormatCar &f) { return f.souligne; });
}

void TexteRiche::setSelUnderline(bool oui) {
    QTextCharFormat f;
    f.setFontUnderline(oui);
    appliquer(f);
}

std::optional<bool> TexteRiche::SelStrikeThru() const {
    return valeurSelection([](const rtf::FormatCar &f) { return f.barre; });
}

void TexteRiche::setSelStrikeThru(bool oui) {
    QTextCharFormat f;
    f.setFontStrikeOut(oui);
    appliquer(f);
}

std::optional<QColor> TexteRiche::SelColor() const {
    const auto c = valeurSelection([](const rtf::FormatCar &f) { return f.couleur.rgb(); });
    if (!c)
        return std::nullopt;
    return QColor(*c); // an invalid (automatic) colour reads as black, as it shows
}

void TexteRiche::setSelColor(const QColor &couleur) {
    QTextCharFormat f;
    f.setForeground(couleur);
    appliquer(f);
}

// ---------------------------------------------------------------------------------------
// Search, positions under the mouse, display

int TexteRiche::Find(const QString &texte, int debut, int fin, int options) {
    const QString t = Text();
    if (debut < 0 && fin < 0 && SelLength() > 0) {
        debut = SelStart();
        fin = debut + SelLength();
    } else if (debut < 0) {
        debut = fin < 0 ? 0 : SelStart();
    }
    fin = fin < 0 ? t.size() : qMin(fin, static_cast<int>(t.size()));
    if (texte.isEmpty() || debut >= fin)
        return -1;
    const auto cs = options & rtfMatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const auto lettre = [&t](int i) {
        return i >= 0 && i < t.size() && (t[i].isLetterOrNumber() || t[i] == QLatin1Char('_'));
    };
    for (int i = t.indexOf(texte, debut, cs); i >= 0 && i + texte.size() <= fin;
         i = t.indexOf(texte, i + 1, cs)) {
        if ((options & rtfWholeWord) && (lettre(i - 1) || lettre(i + texte.size())))
            continue;
        if (!(options & rtfNoHighlight))
            selectionner(i, static_cast<int>(texte.size()));
        return i;
    }
    return -1;
}

int TexteRiche::GetCharFromPos(int xTwips, int yTwips) const {
    const QPoint p = QPoint(xTwips / twipsParPixel, yTwips / twipsParPixel) - viewport()->pos();
    return depuisDocument(cursorForPosition(p).position());
}

void TexteRiche::setLocked(bool oui) {
    setReadOnly(oui);
    if (oui) // a locked box still moves its caret, so its text can be selected and read
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

QColor TexteRiche::BackColor() const {
    return palette().color(QPalette::Base);
}

void TexteRiche::setBackColor(const QColor &couleur) {
    QPalette p = palette();
    p.setColor(QPalette::Base, couleur);
    setPalette(p);
}

void TexteRiche::signalerSelection() {
    const int debut = SelStart(), longueur = SelLength();
    if (debut == derniereSelection_[0] && longueur == derniereSelection_[1])
        return;
    derniereSelection_[0] = debut;
    derniereSelection_[1] = longueur;
    emit SelChange();
}

// Mouse positions in twips from the text area's top left, where the text starts.
void TexteRiche::mousePressEvent(QMouseEvent *e) {
    QTextEdit::mousePressEvent(e); // the caret moves first: handlers read SelStart
    appuye_ = true;
    const QPoint p = e->position().toPoint();
    emit MouseDown(bouton(e->button()), touches(e->modifiers()), p.x() * twipsParPixel,
                   p.y() * twipsParPixel);
}

void TexteRiche::mouseMoveEvent(QMouseEvent *e) {
    QTextEdit::mouseMoveEvent(e);
    const QPoint p = e->position().toPoint();
    emit MouseMove(bouton(e->buttons()), touches(e->modifiers()), p.x() * twipsParPixel,
                   p.y() * twipsParPixel);
}

void TexteRiche::mouseReleaseEvent(QMouseEvent *e) {
    QTextEdit::mouseReleaseEvent(e);
    const QPoint p = e->position().toPoint();
    emit MouseUp(bouton(e->button()), touches(e->modifiers()), p.x() * twipsParPixel,
                 p.y() * twipsParPixel);
    if (appuye_ && e->button() == Qt::LeftButton)
        emit Click();
    appuye_ = false;
}

void TexteRiche::mouseDoubleClickEvent(QMouseEvent *e) {
    QTextEdit::mouseDoubleClickEvent(e);
    emit DblClick();
}

void TexteRiche::focusInEvent(QFocusEvent *e) {
    QTextEdit::focusInEvent(e);
    emit GotFocus();
}

void TexteRiche::focusOutEvent(QFocusEvent *e) {
    QTextEdit::focusOutEvent(e);
    emit LostFocus();
}

// A box hidden while code moved the caret (the manual's chapter search) shows the caret.
void TexteRiche::showEvent(QShowEvent *e) {
    QTextEdit::showEvent(e);
    ensureCursorVisible();
}

} // namespace album
