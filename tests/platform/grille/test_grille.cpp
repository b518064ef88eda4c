// The grid: shape, text, sizes in twips, hidden columns, cell colours over a range, the cell
// under the mouse, scrolling past fixed rows, rows added and removed. Offscreen.
#include "platform/base/erreurs.h"
#include "platform/grille/grille.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace album;

namespace {

QColor fondDe(const Grille &g, int r, int c) {
    // The item is dereferenced unchecked, so the row and column must name a cell that has one.
    return g.item(r, c)->background().color();
}
QColor texteDe(const Grille &g, int r, int c) {
    return g.item(r, c)->foreground().color();
}

// Sends a mouse event at a point of the cells area (pixels).
void souris(Grille &g, QEvent::Type type, QPoint p, Qt::MouseButton b = Qt::NoButton) {
    // Qt's list of held buttons no longer contains the one being released, so a release carries
    // none.
    const Qt::MouseButtons boutons = type == QEvent::MouseButtonRelease ? Qt::NoButton : b;
    QMouseEvent e(type, p, g.viewport()->mapToGlobal(p), b, boutons, Qt::NoModifier);
    QApplication::sendEvent(g.viewport(), &e);
}

// A check grid as the photo-entry window builds it: headings, three columns.
void grilleVerif(Grille &g, int lignes) {
    // The shape is set first, since the texts, widths and heights below address cells that must
    // exist.
    g.setRows(lignes);
    g.setCols(3);
    g.setTextMatrix(0, 0, "Classeur");
    g.setTextMatrix(0, 1, "Photos");
    g.setTextMatrix(0, 2, "Données");
    // Sizes are in twips, 15 to a pixel: 990 gives 66 pixels and 855 gives 57. The mouse positions
    // used in the tests follow from these widths and from the 20-pixel rows.
    g.setColWidth(0, 990);
    g.setColWidth(1, 855);
    g.setColWidth(2, 855);
    for (int r = 0; r < lignes; ++r)
        g.setRowHeight(r, 300); // 20 pixels
}

} // namespace

TEST(Grille, ShapeAndTextAsTheOriginal) {
    Grille g;
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Cols(), 2);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 1);
    // The current row starts at 1, the first row below the fixed one.
    EXPECT_EQ(g.Row(), 1);
    grilleVerif(g, 4);
    g.setTextMatrix(2, 1, "12");
    EXPECT_EQ(g.TextMatrix(2, 1), "12");
    EXPECT_EQ(g.TextMatrix(3, 2), "");
    g.setRow(3);
    g.setCol(2);
    // Text reads and writes the current cell, here the one chosen by Row and Col just above.
    g.setText("7");
    EXPECT_EQ(g.TextMatrix(3, 2), "7");
    EXPECT_EQ(g.Text(), "7");
    // The grid has 4 rows and 3 columns, so 4 and 3 are each one past the end, and -1 lies before
    // the start.
    for (const auto &[r, c] : {std::pair{4, 0}, {0, 3}, {-1, 0}}) {
        try {
            g.TextMatrix(r, c);
            // Reached only when the call above did not throw.
            ADD_FAILURE() << r << "," << c;
        } catch (const Erreur &e) {
            EXPECT_EQ(e.type(), TypeErreur::IndiceIncorrect);
            EXPECT_EQ(e.numero(), 381);
        }
    }
}

TEST(Grille, WidthsInTwipsAndHiddenColumns) {
    Grille g;
    grilleVerif(g, 3);
    EXPECT_EQ(g.ColWidth(0), 990);
    EXPECT_EQ(g.columnWidth(0), 66);
    EXPECT_EQ(g.ColWidth(1), 855);
    EXPECT_EQ(g.RowHeight(1), 300);
    EXPECT_EQ(g.rowHeight(1), 20);
    // A width of 0 hides the column, and ColWidth must then answer 0. Any later width above 0 has
    // to show it again, as the next lines check.
    g.setColWidth(1, 0);
    EXPECT_EQ(g.ColWidth(1), 0);
    EXPECT_TRUE(g.isColumnHidden(1));
    g.setColWidth(1, 600);
    EXPECT_FALSE(g.isColumnHidden(1));
    EXPECT_EQ(g.ColWidth(1), 600);
    g.setRowHeight(2, 0);
    EXPECT_TRUE(g.isRowHidden(2));
}

TEST(Grille, CellColoursForTheCellOrTheRange) {
    Grille g;
    grilleVerif(g, 4);
    EXPECT_EQ(fondDe(g, 0, 1), g.BackColorFixed()); // headings are grey
    EXPECT_EQ(fondDe(g, 2, 0), g.BackColorFixed()); // so is the fixed column
    EXPECT_EQ(fondDe(g, 2, 1), QColor(Qt::white));
    // Single: the current cell only.
    g.setRow(1);
    g.setCol(1);
    // The selection now spans two columns, but with the default fill style the colour must still
    // reach only cell (1, 1).
    g.setColSel(2);
    g.setCellBackColor(Grille::couleurDiscordance);
    EXPECT_EQ(fondDe(g, 1, 1), QColor(255, 0, 0));
    EXPECT_EQ(fondDe(g, 1, 2), QColor(Qt::white));
    EXPECT_EQ(g.CellBackColor(), QColor(255, 0, 0));
    // Repeat: the range Row..RowSel x Col..ColSel, fixed cells included.
    g.setFillStyle(Grille::flexFillRepeat);
    g.setRow(2);
    g.setCol(0);
    g.setColSel(2);
    g.setCellBackColor(Grille::couleurAccord);
    g.setCellForeColor(Grille::texteAccord);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(fondDe(g, 2, c), QColor(192, 255, 192)) << c;
        EXPECT_EQ(texteDe(g, 2, c), QColor(0, 0, 0)) << c;
    }
    EXPECT_EQ(fondDe(g, 3, 1), QColor(Qt::white));
    // The grid's own colours come back.
    g.setCellBackColor(g.BackColor());
    // The range still covers columns 0 to 2 and the fill style is still Repeat, so this cell is
    // repainted although the current one is (2, 0).
    EXPECT_EQ(fondDe(g, 2, 1), QColor(Qt::white));
    EXPECT_EQ(Grille::texteDiscordance, QColor(255, 255, 255));
}

TEST(Grille, RowAndColumnUnderTheMouse) {
    Grille g;
    grilleVerif(g, 6);
    g.setColWidth(1, 0); // hidden: x past column 0 falls in column 2
    // Large enough for the six rows, 120 pixels in all, so nothing scrolls and the positions below
    // stay valid.
    g.resize(400, 300);
    g.show();
    struct Cas {
        QPoint p;
        int ligne, colonne;
    };
    // Column 0 ends at pixel 66 and column 2 follows at once, up to 123, so x = 70 is column 2 and
    // x = 200 is outside. Rows end at pixel 120: y = 119 is still row 5, while y = 125 gives -1.
    // Each coordinate is judged alone, so a miss on one axis leaves the other valid.
    const Cas cas[] = {{{5, 5}, 0, 0},    {{70, 25}, 1, 2},   {{70, 105}, 5, 2},
                       {{10, 119}, 5, 0}, {{10, 125}, -1, 0}, {{200, 45}, 2, -1}};
    int y = -1;
    QObject::connect(&g, &Grille::MouseMove, [&](int, int, int, int yt) { y = yt; });
    for (const auto &c : cas) {
        souris(g, QEvent::MouseMove, c.p);
        EXPECT_EQ(g.MouseRow(), c.ligne) << c.p.y();
        EXPECT_EQ(g.MouseCol(), c.colonne) << c.p.x();
        // The signal carries twips where the event has pixels: 25 becomes 375.
        EXPECT_EQ(y, c.p.y() * 15);
    }
    // A click makes the cell current, then raises MouseDown, MouseUp and Click.
    QStringList evenements;
    // The handler notes the row at the moment of the signal, which proves that the current cell
    // has moved before MouseDown is raised. At y = 65 that is row 3.
    QObject::connect(&g, &Grille::MouseDown, [&](int b, int, int, int) {
        evenements << QStringLiteral("down%1 %2").arg(b).arg(g.Row());
    });
    QObject::connect(&g, &Grille::MouseUp, [&] { evenements << "up"; });
    QObject::connect(&g, &Grille::Click, [&] { evenements << "click"; });
    souris(g, QEvent::MouseButtonPress, {70, 65}, Qt::LeftButton);
    souris(g, QEvent::MouseButtonRelease, {70, 65}, Qt::LeftButton);
    EXPECT_EQ(evenements, QStringList({"down1 3", "up", "click"}));
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 2);
    // A click on a heading leaves the current cell.
    souris(g, QEvent::MouseButtonPress, {70, 5}, Qt::LeftButton);
    // At y = 5 the press falls on row 0, which is fixed, so row 3 stays current.
    EXPECT_EQ(g.Row(), 3);
}

TEST(Grille, AClickOnARowsFixedCellChoosesTheRow) {
    Grille g;
    grilleVerif(g, 6);
    g.setFixedCols(1); // column 0 names the rows
    g.resize(400, 300);
    g.show();
    int changements = 0;
    QObject::connect(&g, &Grille::RowColChange, [&] { ++changements; });
    struct Cas {
        const char *nom;
        QPoint p;
        Qt::KeyboardModifiers touches;
        // The cases run in order on one grid, so each starts from the state the previous one left,
        // and the last number is the running total of RowColChange signals.
        int ligne, colonne, ligneSel, colonneSel, changements;
    } cas[] = {
        {"une cellule", {70, 25}, Qt::NoModifier, 1, 1, 1, 1, 1},
        {"le nom de la ligne 4", {10, 85}, Qt::NoModifier, 4, 0, 4, 2, 2},
        {"l'en-tête", {10, 5}, Qt::NoModifier, 4, 0, 4, 2, 2},
        {"le nom avec Maj", {10, 45}, Qt::ShiftModifier, 4, 0, 4, 2, 2},
    };
    // A press on a row's fixed cell selects from column 0 to the last column: y = 85 gives row 4
    // with ColSel 2. The top heading and a press with Shift change nothing, so the expected values
    // repeat.
    for (const Cas &c : cas) {
        QMouseEvent e(QEvent::MouseButtonPress, c.p, g.mapToGlobal(c.p), Qt::LeftButton,
                      Qt::LeftButton, c.touches);
        QApplication::sendEvent(g.viewport(), &e);
        EXPECT_EQ(g.Row(), c.ligne) << c.nom;
        EXPECT_EQ(g.Col(), c.colonne) << c.nom;
        EXPECT_EQ(g.RowSel(), c.ligneSel) << c.nom;
        EXPECT_EQ(g.ColSel(), c.colonneSel) << c.nom;
        EXPECT_EQ(changements, c.changements) << c.nom;
    }
}

TEST(Grille, FixedRowsStayWhenScrolled) {
    Grille g;
    grilleVerif(g, 30);
    g.resize(300, 6 * 20 + 2 * g.frameWidth()); // the heading and five rows
    g.show();
    QApplication::processEvents();
    int defilements = 0;
    QObject::connect(&g, &Grille::Scroll, [&] { ++defilements; });
    g.setTopRow(10);
    EXPECT_EQ(g.TopRow(), 10);
    // A jump of several rows raises a single Scroll.
    EXPECT_EQ(defilements, 1);
    EXPECT_FALSE(g.isRowHidden(0));
    // Scrolling works by hiding the rows between the fixed ones and TopRow, so rows 1 to 9 are
    // hidden here and row 0 is not.
    EXPECT_TRUE(g.isRowHidden(1));
    EXPECT_TRUE(g.isRowHidden(9));
    EXPECT_FALSE(g.isRowHidden(10));
    souris(g, QEvent::MouseMove, {10, 5});
    EXPECT_EQ(g.MouseRow(), 0);
    souris(g, QEvent::MouseMove, {10, 25});
    // The second visible line is now row 10, so the search under the mouse must skip the hidden
    // rows.
    EXPECT_EQ(g.MouseRow(), 10);
    g.setTopRow(29); // no further than shows the last row at the bottom
    // Five rows fit under the heading, so with 30 rows the last possible top row is 30 - 5 = 25.
    EXPECT_EQ(g.TopRow(), 25);
    // The scroll bar counts from the first row that is not fixed: 25 - 1 = 24, and the value 2
    // below gives row 3.
    EXPECT_EQ(g.verticalScrollBar()->value(), 24);
    g.verticalScrollBar()->setValue(2); // the scroll bar moves TopRow
    EXPECT_EQ(g.TopRow(), 3);
    EXPECT_TRUE(g.isRowHidden(2));
    EXPECT_FALSE(g.isRowHidden(3));
}

TEST(Grille, AlignmentOfColumnsAndHeadings) {
    Grille g;
    grilleVerif(g, 3);
    g.setTextMatrix(1, 0, "classeur");
    g.setTextMatrix(1, 1, "42");
    // Without an explicit alignment the content decides: words go left and numbers right.
    EXPECT_EQ(g.item(1, 0)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_EQ(g.item(1, 1)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    g.setColAlignment(1, Grille::flexAlignCenterBottom);
    g.setFixedAlignment(1, Grille::flexAlignRightTop);
    // The column's alignment applies to its ordinary cells, even an empty one, while the heading
    // follows the fixed alignment alone.
    EXPECT_EQ(g.item(2, 1)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignBottom));
    EXPECT_EQ(g.item(0, 1)->textAlignment(), int(Qt::AlignRight | Qt::AlignTop));
    EXPECT_EQ(g.ColAlignment(1), Grille::flexAlignCenterBottom);
}

TEST(Grille, AddRemoveAndClearRows) {
    Grille g;
    grilleVerif(g, 1); // headings only, as a table reduced to its header row
    // Tabs split the text into columns, and missing columns stay empty. Without an index the row
    // goes to the end.
    g.AddItem("a\t1\t2");
    g.AddItem("c\t5");
    // Inserted at index 2, which pushes "c" down to row 3.
    g.AddItem("b", 2);
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(1, 2), "2");
    EXPECT_EQ(g.TextMatrix(2, 0), "b");
    EXPECT_EQ(g.TextMatrix(3, 0), "c");
    EXPECT_EQ(g.RowHeight(2), g.RowHeight(3));
    g.setRow(3);
    g.setCol(1);
    g.setCellBackColor(Grille::couleurDiscordance);
    // Removing the row above must carry the colour along with "c" and move the current row from 3
    // to 2.
    g.RemoveItem(2);
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(2, 0), "c");
    EXPECT_EQ(fondDe(g, 2, 1), QColor(255, 0, 0));
    EXPECT_EQ(g.Row(), 2);
    // Clear empties the texts, headings included, and the cell colours, but keeps the number of
    // rows and the column widths.
    g.Clear();
    EXPECT_EQ(g.TextMatrix(0, 0), "");
    EXPECT_EQ(fondDe(g, 2, 1), QColor(Qt::white));
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.ColWidth(0), 990);
}
