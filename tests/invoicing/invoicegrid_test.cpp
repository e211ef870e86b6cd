// The invoice line grid alone: its columns, the selection rule, F5/F6 and the recomputation requests.
#include "invoicing/invoicegrid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class InvoiceGridTest : public ::testing::Test
{
protected:
    InvoiceGridTest()
    {
        grid.resize(700, 300);
        grid.show();
        grid.setHandlersAttached(true);
    }

    QPoint cellCentre(int column, int line) const
    {
        return grid.visualRect(grid.model()->index(line, column)).center();
    }
    void clickCell(int column, int line)
    {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(column, line));
    }
    std::pair<int, int> current() const { return { grid.currentColumn(), grid.currentRow() }; }

    InvoiceGrid grid;
};

TEST_F(InvoiceGridTest, startsWithOneEmptyLineUnderItsTitles)
{
    EXPECT_EQ(grid.objectName(), QStringLiteral("StringGrid1"));
    ASSERT_EQ(grid.columnCount(), 5);
    const QStringList titles = { QStringLiteral("Cód. Artículo"), QStringLiteral("Artículo"), QStringLiteral("Cant."),
        QStringLiteral("Prec. Unidad"), QStringLiteral("Sub-Total") };
    const int widths[] = { 115, 200, 110, 110, 110 };
    for (int column = 0; column < 5; ++column) {
        EXPECT_EQ(grid.horizontalHeaderItem(column)->text(), titles[column]);
        EXPECT_EQ(grid.columnWidth(column), widths[column]);
    }
    EXPECT_EQ(grid.rowHeight(0), 19);
    ASSERT_EQ(grid.lineCount(), 1);
    const InvoiceLine empty = grid.line(0);
    EXPECT_TRUE(empty.code.empty() && empty.desc.empty() && empty.quantity.empty() && empty.price.empty());
    // Numbers are right-aligned, texts left-aligned.
    grid.setLine(0, { "TORN", "Tornillo", "     2.00", "            12.50" });
    for (int column = 0; column < 5; ++column) {
        const Qt::Alignment expected = column >= 2 ? Qt::AlignRight : Qt::AlignLeft;
        EXPECT_TRUE(Qt::Alignment(grid.item(0, column)->textAlignment()) & expected) << column;
    }
}

TEST_F(InvoiceGridTest, codeAndAmountAreNeverSelectedAndPriceOnlyOnALineWithAProduct)
{
    grid.addLine();
    grid.setLine(1, { "TORN", "Tornillo", "     2.00", "            12.50" });
    struct Case
    {
        int column;
        int line;
        bool selectable;
    };
    const Case cases[] = {
        { 0, 0, false },
        { 1, 0, true },
        { 2, 0, true },
        { 3, 0, false },
        { 4, 0, false },
        { 0, 1, false },
        { 1, 1, true },
        { 2, 1, true },
        { 3, 1, true },
        { 4, 1, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " line " << c.line);
        grid.setCurrentCell(0, 2); // a cell that is always allowed
        ASSERT_EQ(current(), std::make_pair(2, 0));
        clickCell(c.column, c.line);
        EXPECT_EQ(current() == std::make_pair(c.column, c.line), c.selectable);
        if (!c.selectable) {
            // A refused click makes its line the current one, on the line's description, so that F4 and F3 act on
            // the line the user pointed at; on the current line it leaves the cell where it was.
            const std::pair<int, int> expected
                = c.line == 0 ? std::make_pair(2, 0) : std::make_pair(int(InvoiceGrid::DescColumn), c.line);
            EXPECT_EQ(current(), expected);
            EXPECT_FALSE(grid.selectionModel()->isSelected(grid.model()->index(c.line, c.column)));
        }
    }
    // Code cannot select a forbidden cell either, and a drag over the line selects none of its forbidden cells.
    grid.setCurrentCell(0, 0);
    EXPECT_NE(grid.currentColumn(), 0);
    grid.setCurrentCell(0, 1);
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, cellCentre(1, 0));
    QTest::mouseMove(grid.viewport(), cellCentre(4, 1));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, cellCentre(4, 1));
    for (const QModelIndex &index : grid.selectionModel()->selectedIndexes())
        EXPECT_TRUE(grid.isSelectable(index.column(), index.row())) << index.column() << "," << index.row();
    EXPECT_TRUE(grid.selectionModel()->isSelected(grid.model()->index(1, 3))) << "the price of the product line";
}

TEST_F(InvoiceGridTest, cursorKeysSkipTheCellsThatCannotBeSelected)
{
    grid.addLine();
    grid.addLine();
    grid.setLine(2, { "TORN", "Tornillo", "", "" });
    grid.setFocus();
    grid.setCurrentCell(0, 2);
    QTest::keyClick(&grid, Qt::Key_Right); // no price on line 0, the amount is never selected: it stays
    EXPECT_EQ(current(), std::make_pair(2, 0));
    QTest::keyClick(&grid, Qt::Key_Tab); // to the next line's description
    EXPECT_EQ(current(), std::make_pair(1, 1));
    QTest::keyClick(&grid, Qt::Key_Left);
    EXPECT_EQ(current(), std::make_pair(1, 1));
    grid.setCurrentCell(2, 3);
    QTest::keyClick(&grid, Qt::Key_Up); // line 1 has no product: the price of line 0 neither
    EXPECT_EQ(current(), std::make_pair(3, 2));
    grid.setCurrentCell(2, 2);
    QTest::keyClick(&grid, Qt::Key_Right); // the product's line: its price can be reached
    EXPECT_EQ(current(), std::make_pair(3, 2));
}

TEST_F(InvoiceGridTest, f5AddsALineAtTheEndAndF6RemovesTheLastWhateverIsCurrent)
{
    QSignalSpy removals(&grid, &InvoiceGrid::lastLineRemoval);
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_F6);
    EXPECT_EQ(grid.lineCount(), 1) << "the only line stays";
    EXPECT_EQ(removals.count(), 1) << "the sub-total is recomputed all the same";
    grid.setLine(0, { "MART", "Martillo", "     1.00", "           189.00" });
    grid.setCurrentCell(0, 2);
    QTest::keyClick(&grid, Qt::Key_F5);
    QTest::keyClick(&grid, Qt::Key_F5);
    ASSERT_EQ(grid.lineCount(), 3);
    EXPECT_EQ(current(), std::make_pair(2, 0)) << "the current cell does not move";
    EXPECT_TRUE(grid.line(2).code.empty());
    grid.setLine(2, { "TORN", "Tornillo", "     4.00", "             1.50" });
    QTest::keyClick(&grid, Qt::Key_F6);
    ASSERT_EQ(grid.lineCount(), 2);
    EXPECT_EQ(grid.line(0).code, "MART");
    EXPECT_TRUE(grid.line(1).code.empty()) << "the third line went, not the first";
    EXPECT_EQ(current(), std::make_pair(2, 0));
}

TEST_F(InvoiceGridTest, anEndedEditAndAMoveToAnotherLineAskForTheRowToBeRecomputed)
{
    grid.addLine();
    QSignalSpy recalcs(&grid, &InvoiceGrid::rowRecalcWanted);
    grid.setFocus();
    grid.setCurrentCell(0, 2);
    ASSERT_EQ(recalcs.count(), 1);
    EXPECT_EQ(recalcs.takeFirst().at(0).toInt(), 0);
    grid.setCurrentCell(0, 1); // same line: nothing
    EXPECT_EQ(recalcs.count(), 0);

    grid.setCurrentCell(0, 2);
    QTest::keyClicks(&grid, QStringLiteral("3"));
    auto *editor = grid.findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the cell editor commits its text after the key
    ASSERT_EQ(recalcs.count(), 1);
    EXPECT_EQ(recalcs.takeFirst().at(0).toInt(), 0);
    EXPECT_EQ(grid.cellText(2, 0), QStringLiteral("3"));

    // An edit ended by a click on another line recomputes the edited line, then the line moved to.
    grid.setCurrentCell(0, 2);
    QTest::keyClicks(&grid, QStringLiteral("5"));
    clickCell(1, 1);
    ASSERT_EQ(recalcs.count(), 2);
    EXPECT_EQ(recalcs.at(0).at(0).toInt(), 0);
    EXPECT_EQ(recalcs.at(1).at(0).toInt(), 1);
    EXPECT_EQ(grid.cellText(2, 0), QStringLiteral("5"));

    // A save started from the keyboard while a cell is being edited takes the typed text first.
    grid.setCurrentCell(0, 2);
    QTest::keyClicks(&grid, QStringLiteral("7"));
    recalcs.clear();
    grid.finishEditing();
    EXPECT_EQ(grid.cellText(2, 0), QStringLiteral("7"));
    ASSERT_EQ(recalcs.count(), 1);
    EXPECT_EQ(recalcs.at(0).at(0).toInt(), 0);

    // Detached handlers ask nothing.
    recalcs.clear();
    grid.setHandlersAttached(false);
    grid.setCurrentCell(0, 2);
    EXPECT_EQ(recalcs.count(), 0);
}

TEST_F(InvoiceGridTest, linesGoInAndOutAsIso8859Text)
{
    grid.addLine();
    const InvoiceLine line { "PIN-\xD1", "Pi\xF1\xF3n", "     1.00", "             9.90" };
    grid.setLine(1, line);
    EXPECT_EQ(grid.cellText(1, 1), QStringLiteral("Piñón"));
    const std::vector<InvoiceLine> lines = grid.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].code, line.code);
    EXPECT_EQ(lines[1].desc, line.desc);
    EXPECT_EQ(lines[1].quantity, line.quantity);
    EXPECT_EQ(lines[1].price, line.price);
    grid.setCellText(4, 1, QStringLiteral("             9.90"));
    EXPECT_EQ(grid.amountCells(), (std::vector<std::string> { "", "             9.90" }));
}

} // namespace
