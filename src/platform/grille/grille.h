#pragma once
// The grid (MSFlexGrid) over a QTableWidget.
//
// Rows and columns are numbered from the grid's top left corner: the fixed rows and columns
// (grey headings) are rows 0..FixedRows-1 and columns 0..FixedCols-1 of the same table.
// Scrolling is by whole rows and columns, so a row is never shown cut: the rows between the
// fixed ones and TopRow (the columns before LeftCol) are hidden, so the fixed cells never
// scroll. Sizes are in twips (15 twips = 1 pixel); a width or height of 0 hides the column
// or row. Cells are not editable and the selection Row..RowSel x Col..ColSel is not painted:
// the system paints the rows it wants with CellBackColor.
// A row or column outside the grid throws Erreur(IndiceIncorrect).

#include <QColor>
#include <QTableWidget>

namespace album {

class Grille : public QTableWidget {
    Q_OBJECT
public:
    // Check colours: a row that shows a mismatch, and a row whose counts agree.
    static inline const QColor couleurDiscordance = QColor(255, 0, 0);
    static inline const QColor texteDiscordance = QColor(255, 255, 255);
    static inline const QColor couleurAccord = QColor(192, 255, 192);
    static inline const QColor texteAccord = QColor(0, 0, 0);

    // FillStyle
    static constexpr int flexFillSingle = 0;
    static constexpr int flexFillRepeat = 1;
    // ColAlignment, FixedAlignment
    static constexpr int flexAlignLeftTop = 0, flexAlignLeftCenter = 1, flexAlignLeftBottom = 2;
    static constexpr int flexAlignCenterTop = 3, flexAlignCenterCenter = 4;
    static constexpr int flexAlignCenterBottom = 5, flexAlignRightTop = 6;
    static constexpr int flexAlignRightCenter = 7, flexAlignRightBottom = 8;
    static constexpr int flexAlignGeneral = 9; // text left, numbers right, centred vertically
    // SelectionMode
    static constexpr int flexSelectionFree = 0, flexSelectionByRow = 1;
    static constexpr int flexSelectionByColumn = 2;
    // ScrollBars
    static constexpr int flexScrollBarNone = 0, flexScrollBarHorizontal = 1;
    static constexpr int flexScrollBarVertical = 2, flexScrollBarBoth = 3;

    explicit Grille(QWidget *parent = nullptr);

    int Rows() const { return rowCount(); }
    void setRows(int n);
    int Cols() const { return columnCount(); }
    void setCols(int n);
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int n);
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int n);

    QString TextMatrix(int r, int c) const;
    void setTextMatrix(int r, int c, const QString &texte);
    QString Text() const { return TextMatrix(row_, col_); }
    void setText(const QString &texte); // the range when FillStyle is repeat

    int ColWidth(int c) const;
    void setColWidth(int c, int twips); // -1: the default width
    int RowHeight(int r) const;
    void setRowHeight(int r, int twips); // -1: the default height
    int ColAlignment(int c) const;
    void setColAlignment(int c, int alignement);   // the column's non-fixed cells
    void setFixedAlignment(int c, int alignement); // the column's fixed cells

    // Current cell and selection. Setting Row (Col) also sets RowSel (ColSel), to an
    // empty range: code sets Row and Col first and then extends with RowSel, ColSel.
    int Row() const { return row_; }
    void setRow(int r);
    int Col() const { return col_; }
    void setCol(int c);
    int RowSel() const { return rowSel_; }
    void setRowSel(int r);
    int ColSel() const { return colSel_; }
    void setColSel(int c);
    int FillStyle() const { return fillStyle_; }
    void setFillStyle(int style) { fillStyle_ = style; }
    int SelectionMode() const { return selectionMode_; }
    void setSelectionMode(int mode) { selectionMode_ = mode; }

    // The cell's own colour, or the grid's (fixed or not) when it has none.
    QColor CellBackColor() const;
    void setCellBackColor(const QColor &couleur); // invalid: back to the grid's colour
    QColor CellForeColor() const;
    void setCellForeColor(const QColor &couleur);
    // Cell geometry of the current cell, twips from the grid's top left.
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const;
    int CellHeight() const;

    QColor BackColor() const { return fond_; }
    void setBackColor(const QColor &c);
    QColor ForeColor() const { return texte_; }
    void setForeColor(const QColor &c);
    QColor BackColorFixed() const { return fondFixe_; }
    void setBackColorFixed(const QColor &c);
    QColor ForeColorFixed() const { return texteFixe_; }
    QColor BackColorSel() const { return fondSel_; }
    void setBackColorSel(const QColor &c) { fondSel_ = c; }
    QColor ForeColorSel() const { return texteSel_; }
    void setForeColorSel(const QColor &c) { texteSel_ = c; }

    // First visible non-fixed row and column; setting clamps to what can scroll.
    int TopRow() const { return topRow_; }
    void setTopRow(int r);
    int LeftCol() const { return leftCol_; }
    void setLeftCol(int c);
    int ScrollBars() const { return scrollBars_; }
    void setScrollBars(int s);
    // Row and column under the last mouse position, -1 outside the cells.
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }

    // A row of cells separated by tabs, at the end or before row `index`.
    void AddItem(const QString &texte, int index = -1);
    void RemoveItem(int index);
    // Empties every cell's text and colours; rows, columns and sizes stay.
    void Clear();

signals:
    void Click();
    void DblClick();
    // button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt; x, y in twips from the
    // top left of the cells.
    void MouseDown(int button, int shift, int x, int y);
    void MouseMove(int button, int shift, int x, int y);
    void MouseUp(int button, int shift, int x, int y);
    void RowColChange();
    void Scroll();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    void verifierLigne(int r) const;
    void verifierColonne(int c) const;
    QTableWidgetItem *cellule(int r, int c);
    const QTableWidgetItem *cellule(int r, int c) const;
    bool estFixe(int r, int c) const { return r < fixedRows_ || c < fixedCols_; }
    void peindre(int r, int c); // applies the cell's own or the grid's colours
    void peindreTout();
    void aligner(int r, int c);
    template <class F> void pourLaPlage(F f);
    void appliquerDefilement();
    int premierDefilable(bool lignes) const; // the largest TopRow (LeftCol) worth having
    void suivreSouris(const QPoint &p);
    void choisirCellule(const QPoint &p, bool etendre);

    int fixedRows_ = 1, fixedCols_ = 1;
    int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1;
    int topRow_ = 1, leftCol_ = 1;
    int fillStyle_ = flexFillSingle, selectionMode_ = flexSelectionFree;
    int scrollBars_ = flexScrollBarBoth;
    int mouseRow_ = -1, mouseCol_ = -1;
    QList<int> largeurs_, hauteurs_; // pixels, 0 hidden
    QList<int> alignCol_, alignFixe_;
    QColor fond_, texte_, fondFixe_, texteFixe_, fondSel_, texteSel_;
    bool enDefilement_ = false;
};

} // namespace album
