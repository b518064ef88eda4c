/*
 * Keeps a table's cells, sizes, current cell and scroll position in step, in twips outside and
 * pixels inside. Changes of shape, size or top row go through appliquerDefilement, which clamps
 * the scroll position, hides rows and columns, and then has updateGeometries set the scroll bars
 * to match. Colours and alignment go through peindre, which picks the cell's own values or the
 * grid's defaults. Mouse handlers record the cell under the pointer and move the selection before
 * they emit their signals. The size lists must stay as long as the table, since the scroll
 * arithmetic reads them and not the headers.
 */
#include "platform/grille/grille.h"

#include "platform/base/erreurs.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

namespace album {

namespace {

constexpr int twipsParPixel = 15;
constexpr int roleFond = Qt::UserRole;      // the cell's own back colour
constexpr int roleTexte = Qt::UserRole + 1; // the cell's own text colour
constexpr int largeurDefaut = 64;           // pixels (960 twips)

// Bits add up when several buttons are held: left with right gives 3, and no button gives 0.
int bouton(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
           (b & Qt::MiddleButton ? 4 : 0);
}

int touches(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}

// A current row (column) kept inside the grid, past the fixed ones when there is room.
int borne(int v, int fixes, int n) {
    // With 1 fixed row of 5, 9 becomes 4 and 0 becomes 1. When every row is fixed the last one is
    // returned, and an empty grid gives 0, which is then not a valid index.
    return n > fixes ? qBound(fixes, v, n - 1) : qMax(0, n - 1);
}

Qt::Alignment versQt(int a, const QString &texte) {
    // Values outside 0..9 are treated as general alignment, so the setters can store what they are
    // given.
    if (a == Grille::flexAlignGeneral || a < 0 || a > 9) {
        bool nombre = false;
        // This conversion uses the C locale whatever the user's: "12.5" counts as a number and
        // goes right, while "12,5" and an empty text go left.
        texte.trimmed().toDouble(&nombre);
        return (nombre ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    const Qt::Alignment h[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    const Qt::Alignment v[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    // The constants count down the vertical positions first: 5 gives 5 / 3 = 1, centre, and 5 % 3
    // = 2, bottom.
    return h[a / 3] | v[a % 3];
}

} // namespace

Grille::Grille(QWidget *parent)
    : QTableWidget(parent), fond_(Qt::white), texte_(Qt::black), fondFixe_(212, 208, 200),
      texteFixe_(Qt::black), fondSel_(10, 36, 106), texteSel_(Qt::white) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Without this, the style's minimum section size would widen narrow columns and the header
    // would disagree with largeurs_.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    setEditTriggers(NoEditTriggers);
    QTableWidget::setSelectionMode(NoSelection);
    setFocusPolicy(Qt::StrongFocus);
    // Automatic scrolling would move the view by itself, outside TopRow and LeftCol.
    setAutoScroll(false);
    setHorizontalScrollMode(ScrollPerItem);
    setVerticalScrollMode(ScrollPerItem);
    // Moves must arrive with no button held too, for MouseMove, MouseRow and MouseCol.
    setMouseTracking(true);
    setWordWrap(false);
    // There are no columns yet, so this paints nothing; setCols then creates and paints the four
    // cells.
    setRows(2);
    setCols(2);
}

// ---------------------------------------------------------------------------------------
// Shape

void Grille::verifierLigne(int r) const {
    if (r < 0 || r >= rowCount())
        throw Erreur(TypeErreur::IndiceIncorrect, QStringLiteral("ligne %1").arg(r));
}

void Grille::verifierColonne(int c) const {
    if (c < 0 || c >= columnCount())
        throw Erreur(TypeErreur::IndiceIncorrect, QStringLiteral("colonne %1").arg(c));
}

void Grille::setRows(int n) {
    // The grid cannot shrink below its fixed rows: lower FixedRows first.
    if (n < fixedRows_ || n < 0)
        throw Erreur(TypeErreur::IndiceIncorrect, QStringLiteral("Rows %1").arg(n));
    const int avant = rowCount();
    setRowCount(n);
    const int h = qMax(16, fontMetrics().height() + 2);
    // Rows already there keep their height; h goes to the added ones. When shrinking, the tail is
    // dropped and the loop below does not run.
    hauteurs_.resize(n, h);
    for (int r = avant; r < n; ++r) {
        QTableWidget::setRowHeight(r, h);
        for (int c = 0; c < columnCount(); ++c)
            peindre(r, c);
    }
    // The current cell may have been cut off. It is moved back inside without RowColChange.
    row_ = borne(row_, fixedRows_, n);
    rowSel_ = borne(rowSel_, fixedRows_, n);
    appliquerDefilement();
}

void Grille::setCols(int n) {
    if (n < fixedCols_ || n < 0)
        throw Erreur(TypeErreur::IndiceIncorrect, QStringLiteral("Cols %1").arg(n));
    const int avant = columnCount();
    setColumnCount(n);
    // The three lists grow together with the table, before peindre reads the alignments of the new
    // columns.
    largeurs_.resize(n, largeurDefaut);
    alignCol_.resize(n, flexAlignGeneral);
    alignFixe_.resize(n, flexAlignGeneral);
    for (int c = avant; c < n; ++c) {
        setColumnWidth(c, largeurDefaut);
        for (int r = 0; r < rowCount(); ++r)
            peindre(r, c);
    }
    col_ = borne(col_, fixedCols_, n);
    colSel_ = borne(colSel_, fixedCols_, n);
    appliquerDefilement();
}

void Grille::setFixedRows(int n) {
    // All rows may be fixed; borne then leaves the current row on the last one.
    if (n < 0 || n > rowCount())
        throw Erreur(TypeErreur::IndiceIncorrect, QStringLiteral("FixedRows %1").arg(n));
    fixedRows_ = n;
    // The top row lies past the fixed ones, so it is pushed down when they grow.
    topRow_ = qMax(topRow_, n);
    row_ = borne(row_, n, rowCount());
    rowSel_ = borne(rowSel_, n, rowCount());
    // Cells that pass between fixed and scrolling change default colours and alignment.
    peindreTout();
    appliquerDefilement();
}

void Grille::setFixedCols(int n) {
    if (n < 0 || n > columnCount())
        throw Erreur(TypeErreur::IndiceIncorrect, QStringLiteral("FixedCols %1").arg(n));
    fixedCols_ = n;
    leftCol_ = qMax(leftCol_, n);
    col_ = borne(col_, n, columnCount());
    colSel_ = borne(colSel_, n, columnCount());
    peindreTout();
    appliquerDefilement();
}

// ---------------------------------------------------------------------------------------
// Cells

QTableWidgetItem *Grille::cellule(int r, int c) {
    verifierLigne(r);
    verifierColonne(c);
    QTableWidgetItem *it = item(r, c);
    // Items are made on first use and belong to the table once set. The flags leave out selecting
    // and editing.
    if (!it) {
        it = new QTableWidgetItem;
        it->setFlags(Qt::ItemIsEnabled);
        setItem(r, c, it);
    }
    return it;
}

const QTableWidgetItem *Grille::cellule(int r, int c) const {
    verifierLigne(r);
    verifierColonne(c);
    // Null for a cell without an item: reading creates nothing, and callers take null as empty
    // text and the grid's colours.
    return item(r, c);
}

void Grille::peindre(int r, int c) {
    QTableWidgetItem *it = cellule(r, c);
    const bool fixe = estFixe(r, c);
    // The own colours sit in separate roles from the painted ones, so a default written below is
    // not mistaken for the cell's own at the next repaint.
    const QVariant fond = it->data(roleFond), texte = it->data(roleTexte);
    it->setBackground(fond.isValid() ? fond.value<QColor>() : fixe ? fondFixe_ : fond_);
    it->setForeground(texte.isValid() ? texte.value<QColor>() : fixe ? texteFixe_ : texte_);
    aligner(r, c);
}

void Grille::peindreTout() {
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            peindre(r, c);
}

void Grille::aligner(int r, int c) {
    QTableWidgetItem *it = cellule(r, c);
    // The fixed alignment covers the heading rows alone. Cells of a fixed column below them follow
    // the column's ordinary alignment.
    const int a = r < fixedRows_ ? alignFixe_.value(c, flexAlignGeneral)
                                 : alignCol_.value(c, flexAlignGeneral);
    it->setTextAlignment(versQt(a, it->text()));
}

QString Grille::TextMatrix(int r, int c) const {
    const QTableWidgetItem *it = cellule(r, c);
    return it ? it->text() : QString();
}

void Grille::setTextMatrix(int r, int c, const QString &texte) {
    cellule(r, c)->setText(texte);
    // General alignment depends on the text, so "abc" replaced by "12" must move from left to
    // right.
    aligner(r, c);
}

// Applies f(r, c) to the current cell, or to Row..RowSel x Col..ColSel with FillStyle repeat.
template <class F> void Grille::pourLaPlage(F f) {
    if (fillStyle_ != flexFillRepeat) {
        f(row_, col_);
        return;
    }
    // RowSel may be above Row and ColSel left of Col: Row 5 with RowSel 2 covers rows 2 to 5.
    for (int r = qMin(row_, rowSel_); r <= qMax(row_, rowSel_); ++r)
        for (int c = qMin(col_, colSel_); c <= qMax(col_, colSel_); ++c)
            f(r, c);
}

void Grille::setText(const QString &texte) {
    pourLaPlage([&](int r, int c) { setTextMatrix(r, c, texte); });
}

QColor Grille::CellBackColor() const {
    const QTableWidgetItem *it = cellule(row_, col_);
    const QVariant v = it ? it->data(roleFond) : QVariant();
    return v.isValid() ? v.value<QColor>() : estFixe(row_, col_) ? fondFixe_ : fond_;
}

void Grille::setCellBackColor(const QColor &couleur) {
    pourLaPlage([&](int r, int c) {
        // An invalid colour is stored as an empty variant, which peindre reads as having no colour
        // of its own.
        cellule(r, c)->setData(roleFond, couleur.isValid() ? QVariant(couleur) : QVariant());
        peindre(r, c);
    });
}

QColor Grille::CellForeColor() const {
    const QTableWidgetItem *it = cellule(row_, col_);
    const QVariant v = it ? it->data(roleTexte) : QVariant();
    return v.isValid() ? v.value<QColor>() : estFixe(row_, col_) ? texteFixe_ : texte_;
}

void Grille::setCellForeColor(const QColor &couleur) {
    pourLaPlage([&](int r, int c) {
        cellule(r, c)->setData(roleTexte, couleur.isValid() ? QVariant(couleur) : QVariant());
        peindre(r, c);
    });
}

void Grille::setBackColor(const QColor &c) {
    fond_ = c;
    // Cells with their own colour keep it; the others take the new default.
    peindreTout();
}

void Grille::setForeColor(const QColor &c) {
    texte_ = c;
    peindreTout();
}

void Grille::setBackColorFixed(const QColor &c) {
    fondFixe_ = c;
    peindreTout();
}

// ---------------------------------------------------------------------------------------
// Sizes and alignment

int Grille::ColWidth(int c) const {
    verifierColonne(c);
    return largeurs_[c] * twipsParPixel;
}

void Grille::setColWidth(int c, int twips) {
    verifierColonne(c);
    // Division drops the remainder: 100 twips become 6 pixels and read back as 90. Anything from 0
    // to 14 twips gives 0 and hides the column.
    largeurs_[c] = twips < 0 ? largeurDefaut : twips / twipsParPixel;
    // A zero width is not passed to the header; appliquerDefilement hides the column instead.
    if (largeurs_[c] > 0)
        setColumnWidth(c, largeurs_[c]);
    appliquerDefilement();
}

int Grille::RowHeight(int r) const {
    verifierLigne(r);
    return hauteurs_[r] * twipsParPixel;
}

void Grille::setRowHeight(int r, int twips) {
    verifierLigne(r);
    // The default is worked out again from the present font, so it can differ from the height the
    // row was created with.
    hauteurs_[r] = twips < 0 ? qMax(16, fontMetrics().height() + 2) : twips / twipsParPixel;
    if (hauteurs_[r] > 0)
        QTableWidget::setRowHeight(r, hauteurs_[r]);
    appliquerDefilement();
}

int Grille::ColAlignment(int c) const {
    verifierColonne(c);
    return alignCol_[c];
}

void Grille::setColAlignment(int c, int alignement) {
    verifierColonne(c);
    alignCol_[c] = alignement;
    // Fixed columns are accepted here too; their heading cells are left to setFixedAlignment.
    for (int r = fixedRows_; r < rowCount(); ++r)
        aligner(r, c);
}

void Grille::setFixedAlignment(int c, int alignement) {
    verifierColonne(c);
    alignFixe_[c] = alignement;
    for (int r = 0; r < fixedRows_; ++r)
        aligner(r, c);
}

// ---------------------------------------------------------------------------------------
// Current cell and geometry

void Grille::setRow(int r) {
    verifierLigne(r);
    // The selection collapses onto the row, so RowSel must be set after Row. The signal goes out
    // even if the row is unchanged. Fixed rows are accepted.
    row_ = rowSel_ = r;
    emit RowColChange();
}

void Grille::setCol(int c) {
    verifierColonne(c);
    col_ = colSel_ = c;
    emit RowColChange();
}

void Grille::setRowSel(int r) {
    verifierLigne(r);
    rowSel_ = r;
}

void Grille::setColSel(int c) {
    verifierColonne(c);
    colSel_ = c;
}

int Grille::CellLeft() const {
    // visualRect counts from the viewport, so its offset inside the widget is added.
    return (visualRect(model()->index(row_, col_)).left() + viewport()->x()) * twipsParPixel;
}

int Grille::CellTop() const {
    return (visualRect(model()->index(row_, col_)).top() + viewport()->y()) * twipsParPixel;
}

int Grille::CellWidth() const {
    return ColWidth(col_);
}

int Grille::CellHeight() const {
    return RowHeight(row_);
}

// ---------------------------------------------------------------------------------------
// Scrolling by hiding the rows (columns) between the fixed ones and TopRow (LeftCol). The
// view itself never scrolls: its scroll bars only stand for TopRow and LeftCol.

int Grille::premierDefilable(bool lignes) const {
    // Walks back from the last row while whole rows still fit under the fixed ones. With a height
    // of 100, 10 rows of 20 and 1 fixed, 80 remain, rows 9 to 6 use them up, and the result is 6.
    // Rows of height 0 take no room.
    const QList<int> &tailles = lignes ? hauteurs_ : largeurs_;
    const int fixes = lignes ? fixedRows_ : fixedCols_;
    int place = lignes ? viewport()->height() : viewport()->width();
    for (int i = 0; i < fixes && i < tailles.size(); ++i)
        place -= tailles[i];
    int premier = static_cast<int>(tailles.size());
    while (premier > fixes && place - tailles[premier - 1] >= 0)
        place -= tailles[--premier];
    // If even the last row does not fit, it is still the answer. An empty list gives -1 and an
    // all-fixed grid a value below the fixed count, so callers must apply their own lower bound.
    return qMin(premier, static_cast<int>(tailles.size()) - 1);
}

void Grille::appliquerDefilement() {
    // Hiding rows can make the view update its scroll bars, which would come back here through
    // scrollContentsBy.
    if (enDefilement_)
        return;
    enDefilement_ = true;
    // The inner qMax keeps the upper bound from falling below the lower one, as qBound requires,
    // when nothing can scroll.
    topRow_ = qBound(fixedRows_, topRow_, qMax(fixedRows_, premierDefilable(true)));
    leftCol_ = qBound(fixedCols_, leftCol_, qMax(fixedCols_, premierDefilable(false)));
    // Visibility is recomputed for the whole table, so rows hidden by an earlier position
    // reappear.
    for (int r = 0; r < rowCount(); ++r)
        setRowHidden(r, hauteurs_[r] == 0 || (r >= fixedRows_ && r < topRow_));
    for (int c = 0; c < columnCount(); ++c)
        setColumnHidden(c, largeurs_[c] == 0 || (c >= fixedCols_ && c < leftCol_));
    enDefilement_ = false;
    updateGeometries();
}

void Grille::updateGeometries() {
    // The view sets its own ranges first; the values it clamps on the way are not scrolling.
    const bool deja = enDefilement_;
    enDefilement_ = true;
    QTableWidget::updateGeometries();
    const auto regler = [](QScrollBar *barre, int fixes, int dernier, int valeur, bool permis) {
        // Bar value 0 stands for the first scrolling row. With 1 fixed row and a last top row of 6
        // the range is 0 to 5, and TopRow 3 shows as 2. A bar that is switched off gets an empty
        // range.
        barre->setRange(0, permis ? qMax(0, dernier - fixes) : 0);
        barre->setPageStep(1);
        barre->setSingleStep(1);
        barre->setValue(valeur - fixes);
    };
    regler(verticalScrollBar(), fixedRows_, premierDefilable(true), topRow_,
           scrollBars_ & flexScrollBarVertical);
    regler(horizontalScrollBar(), fixedCols_, premierDefilable(false), leftCol_,
           scrollBars_ & flexScrollBarHorizontal);
    enDefilement_ = deja;
}

// The scroll bars (and the wheel through them) move TopRow and LeftCol.
void Grille::scrollContentsBy(int, int) {
    if (enDefilement_)
        return;
    // The pixel offsets are ignored and the base class is not called: the position is read from
    // the bars and rows are hidden instead of moved.
    const int haut = fixedRows_ + verticalScrollBar()->value();
    const int gauche = fixedCols_ + horizontalScrollBar()->value();
    if (haut == topRow_ && gauche == leftCol_)
        return;
    topRow_ = haut;
    leftCol_ = gauche;
    appliquerDefilement();
    emit Scroll();
}

void Grille::setTopRow(int r) {
    verifierLigne(r);
    const int avant = topRow_;
    topRow_ = r;
    appliquerDefilement();
    // Compared after clamping: asking for row 9 when 6 is the limit gives 6, and no signal if it
    // was already 6.
    if (topRow_ != avant)
        emit Scroll();
}

void Grille::setLeftCol(int c) {
    verifierColonne(c);
    const int avant = leftCol_;
    leftCol_ = c;
    appliquerDefilement();
    if (leftCol_ != avant)
        emit Scroll();
}

void Grille::setScrollBars(int s) {
    scrollBars_ = s;
    setVerticalScrollBarPolicy(s & flexScrollBarVertical ? Qt::ScrollBarAsNeeded
                                                         : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(s & flexScrollBarHorizontal ? Qt::ScrollBarAsNeeded
                                                             : Qt::ScrollBarAlwaysOff);
    appliquerDefilement();
}

void Grille::resizeEvent(QResizeEvent *e) {
    // The base class goes first. A taller view lowers the largest useful top row, so TopRow may
    // move back to fill the space, without a Scroll signal.
    QTableWidget::resizeEvent(e);
    appliquerDefilement();
}

// ---------------------------------------------------------------------------------------
// Rows added and removed

void Grille::AddItem(const QString &texte, int index) {
    const int n = rowCount();
    // Any negative index means the end; an index equal to the row count does the same.
    if (index < 0)
        index = n;
    if (index > n)
        throw Erreur(TypeErreur::IndiceIncorrect, QStringLiteral("AddItem %1").arg(index));
    insertRow(index);
    // The height goes in at the same index, or later rows would take their neighbour's height. Row
    // and RowSel keep their numbers, so an insertion above them leaves them on different content.
    hauteurs_.insert(index, qMax(16, fontMetrics().height() + 2));
    QTableWidget::setRowHeight(index, hauteurs_[index]);
    const QStringList cellules = texte.split(QLatin1Char('\t'));
    for (int c = 0; c < columnCount(); ++c) {
        peindre(index, c);
        // Missing texts leave cells empty and surplus ones are dropped: "a\tb\tc" in two columns
        // keeps a and b.
        if (c < cellules.size())
            setTextMatrix(index, c, cellules[c]);
    }
    appliquerDefilement();
}

void Grille::RemoveItem(int index) {
    verifierLigne(index);
    removeRow(index);
    hauteurs_.removeAt(index);
    // Removing the last row while it is current moves the current row up by one. RowColChange is
    // not emitted.
    row_ = borne(row_, fixedRows_, rowCount());
    rowSel_ = borne(rowSel_, fixedRows_, rowCount());
    appliquerDefilement();
}

void Grille::Clear() {
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem *it = cellule(r, c);
            it->setText(QString());
            // The own colours must be gone before peindre, which would otherwise apply them again.
            it->setData(roleFond, QVariant());
            it->setData(roleTexte, QVariant());
            peindre(r, c);
        }
}

// ---------------------------------------------------------------------------------------
// Mouse

void Grille::suivreSouris(const QPoint &p) {
    // Handlers call this before emitting, so a slot can read MouseRow and MouseCol for the same
    // event.
    mouseRow_ = rowAt(p.y());
    mouseCol_ = columnAt(p.x());
}

// A press on a scrolling cell makes it current; a drag extends the selection. A press on a
// row's fixed cell chooses the row.
void Grille::choisirCellule(const QPoint &p, bool etendre) {
    const int r = rowAt(p.y()), c = columnAt(p.x());
    // Heading rows cannot be chosen with the mouse. The test for r < 0 matters when there are no
    // fixed rows, and c < 0 is a point past the last column.
    if (r < fixedRows_ || r < 0 || c < 0)
        return;
    if (c < fixedCols_) {
        // A row's fixed cell (a name at the left) chooses that row, selected whole, as the
        // FlexGrid's row headers do; the current column stays the fixed one clicked, so that no
        // cell of the row is taken for the one the user pointed at.
        // A drag or shift-click reaching the fixed column changes nothing.
        if (etendre)
            return;
        row_ = r;
        col_ = c;
        // Emitted before the range is set: a slot that sets Row or Col collapses RowSel and
        // ColSel, and the lines below restore the whole-row range. During the signal they still
        // hold the previous selection.
        emit RowColChange();
        rowSel_ = r;
        colSel_ = columnCount() - 1;
        return;
    }
    const bool parLigne = selectionMode_ == flexSelectionByRow;
    const bool parColonne = selectionMode_ == flexSelectionByColumn;
    if (!etendre) {
        // By row with 5 columns, 1 of them fixed, a press on row 3, column 2 gives Row 3, Col 1,
        // RowSel 3, ColSel 4. By column does the same downwards.
        row_ = parColonne ? fixedRows_ : r;
        col_ = parLigne ? fixedCols_ : c;
        emit RowColChange();
    }
    // When extending, Row and Col stay as the anchor and this end follows the pointer, possibly
    // above or left of them.
    rowSel_ = parColonne ? rowCount() - 1 : r;
    colSel_ = parLigne ? columnCount() - 1 : c;
}

void Grille::mousePressEvent(QMouseEvent *e) {
    const QPoint p = e->position().toPoint();
    suivreSouris(p);
    // The base handlers are not called, so Qt's own current cell and selection take no part. Shift
    // extends from the present cell; other buttons leave the selection alone.
    if (e->button() == Qt::LeftButton)
        choisirCellule(p, e->modifiers() & Qt::ShiftModifier);
    emit MouseDown(bouton(e->button()), touches(e->modifiers()), p.x() * twipsParPixel,
                   p.y() * twipsParPixel);
}

void Grille::mouseMoveEvent(QMouseEvent *e) {
    const QPoint p = e->position().toPoint();
    suivreSouris(p);
    // A move event names no single button, so the held ones are tested, here and in the signal.
    if (e->buttons() & Qt::LeftButton)
        choisirCellule(p, true);
    emit MouseMove(bouton(e->buttons()), touches(e->modifiers()), p.x() * twipsParPixel,
                   p.y() * twipsParPixel);
}

void Grille::mouseReleaseEvent(QMouseEvent *e) {
    const QPoint p = e->position().toPoint();
    suivreSouris(p);
    emit MouseUp(bouton(e->button()), touches(e->modifiers()), p.x() * twipsParPixel,
                 p.y() * twipsParPixel);
    // Click follows MouseUp, and comes from the left button alone, wherever it is released.
    if (e->button() == Qt::LeftButton)
        emit Click();
}

void Grille::mouseDoubleClickEvent(QMouseEvent *e) {
    // Qt sends this in place of the second press, so a double click gives MouseDown, MouseUp,
    // Click, DblClick, MouseUp, Click. The first press has already chosen the cell.
    suivreSouris(e->position().toPoint());
    emit DblClick();
}

} // namespace album
