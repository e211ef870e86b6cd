// The list model and view the list windows share: rows in file order standing for their records, no
// rows after a failed read, one whole row selected at a time, type-ahead on the code column; sorting by a
// column's title and searching, with every row still standing for its record and the selection kept on it.
#include "core/store/txtdb.h"
#include "forms/recordlistview.h"
#include "support/programdir.h"
#include "support/tables.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Fills the view with the rows of a file of the working directory, as the store reads a list's file.
void fillFrom(RecordListView &view, const char *file)
{
    view.fill([&] {
        return ReadListRows(std::make_unique<TypedTable>(file), view.recordModel()->shownFields(), std::string());
    });
}

const std::vector<TableField> kFields = { { "CODIGO", 8 }, { "NOMBRE", 20 }, { "TIPO", 3 } };

std::vector<RecordListColumn> columns()
{
    std::vector<RecordListColumn> cols(3);
    cols[0] = { QStringLiteral("Código"), 60, { "CODIGO" }, {}, Qt::AlignLeft | Qt::AlignVCenter };
    cols[1] = { QStringLiteral("Nombre"), 120, { "NOMBRE" }, {}, Qt::AlignLeft | Qt::AlignVCenter };
    cols[2].title = QStringLiteral("Tipo");
    cols[2].text
        = [](const ListRows &rows, int32_t record) { return rows.integer(record, { "TIPO" }) == 1 ? "uno" : "otro"; };
    cols[2].alignment = Qt::AlignRight | Qt::AlignVCenter;
    return cols;
}

class RecordListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir.write(QStringLiteral("lista.txt"),
            MakeTable("LISTA", kFields,
                { { "BETA",
                      "Beta \xf1"
                      "and\xfa",
                      "1" },
                    { "ALFA", "Casona", "0" }, { "BOLA", "Bola", "x" }, { "ALFA", "Otra", "1" },
                    { "CASA", "Dado", "1" } }));
        view.resize(400, 200);
        fillFrom(view, "lista.txt");
    }

    QString cell(int row, int column) const { return view.recordModel()->cellText(row, column); }
    void type(const QString &text)
    {
        for (const QChar ch : text)
            QTest::keyClick(&view, ch.toLatin1());
    }

    ProgramDir dir;
    RecordListView view { nullptr, QStringLiteral("Listview1"), columns() };
};

TEST_F(RecordListTest, rowsAreTheRecordsInFileOrder)
{
    ASSERT_EQ(view.rowCount(), 5);
    const QStringList codes = { "BETA", "ALFA", "BOLA", "ALFA", "CASA" };
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(cell(row, 0), codes[row]) << row;
    EXPECT_EQ(cell(0, 1), QString::fromUtf8("Beta ñandú")); // ISO 8859-1 bytes shown as their letters
    EXPECT_EQ(cell(0, 2), QStringLiteral("uno"));
    EXPECT_EQ(cell(2, 2), QStringLiteral("otro"));
    EXPECT_EQ(view.recordModel()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
    EXPECT_EQ(view.recordModel()->data(view.recordModel()->index(1, 2), Qt::TextAlignmentRole).value<Qt::Alignment>(),
        Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(view.selectedRecord(), 0);
}

TEST_F(RecordListTest, selectedRowNamesItsRecordAndOnlyOneWholeRowIsSelected)
{
    view.selectRecord(4);
    EXPECT_EQ(view.selectedRecord(), 4);
    EXPECT_EQ(view.selectionModel()->selectedIndexes().size(), 3); // the whole row
    view.selectRecord(2);
    EXPECT_EQ(view.selectedRecord(), 2);
    EXPECT_EQ(view.selectionModel()->selectedRows().size(), 1);
    view.selectRecord(0);
    EXPECT_EQ(view.selectedRecord(), 0);
    view.selectRecord(6);
    EXPECT_EQ(view.selectedRecord(), 0);
    EXPECT_EQ(view.editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(RecordListTest, refillReadsTheFileAgainWithNothingSelected)
{
    view.selectRecord(3);
    dir.write(QStringLiteral("lista.txt"), MakeTable("LISTA", kFields, { { "ZETA", "Zeta", "1" } }));
    fillFrom(view, "lista.txt");
    ASSERT_EQ(view.rowCount(), 1);
    EXPECT_EQ(cell(0, 0), QStringLiteral("ZETA"));
    EXPECT_EQ(view.selectedRecord(), 0);
}

TEST_F(RecordListTest, failedReadLeavesAnEmptyList)
{
    view.selectRecord(2);
    QFile::remove(dir.filePath(QStringLiteral("lista.txt")));
    EXPECT_ANY_THROW(fillFrom(view, "lista.txt"));
    EXPECT_EQ(view.rowCount(), 0);
    EXPECT_EQ(view.selectedRecord(), 0);
    EXPECT_EQ(cell(0, 0), QString());
}

TEST_F(RecordListTest, aCellCutByItsColumnOffersItsWholeTextAsTooltip)
{
    const QModelIndex name = view.recordModel()->index(0, 1);
    EXPECT_EQ(view.cutCellText(name), QString()); // "Beta ñandú" fits in 120 pixels
    view.setColumnWidth(1, 30);
    EXPECT_EQ(view.cutCellText(name), QString::fromUtf8("Beta ñandú"));
    EXPECT_EQ(view.cutCellText(QModelIndex()), QString());
}

TEST_F(RecordListTest, typingFindsTheRowByItsCodeWhateverColumnWasClicked)
{
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // A click on the name column of the first row: typing still searches the codes (the name of record 2
    // begins with "Ca" too).
    const QRect nameCell = view.visualRect(view.recordModel()->index(0, 1));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, nameCell.center());
    ASSERT_EQ(view.selectedRecord(), 1);
    type(QStringLiteral("ca"));
    EXPECT_EQ(view.selectedRecord(), 5);
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    type(QStringLiteral("alfa"));
    EXPECT_EQ(view.selectedRecord(), 2); // the first ALFA after the current row, wrapping round
    EXPECT_EQ(view.selectionModel()->selectedRows().size(), 1);
}

// A column's title sorts by it: text in Spanish order (accents with their letter, ñ after n, case aside),
// numbers by value and dates by day, with cells that do not read first; a second click reverses and a third
// brings back file order. Equal keys keep file order.
TEST(RecordListSort, eachKindOfColumnSortsByItsMeaning)
{
    ProgramDir dir;
    const std::vector<TableField> fields = { { "NOMBRE", 12 }, { "CANT", 8 }, { "FECHA", 10 } };
    dir.write(QStringLiteral("orden.txt"),
        MakeTable("ORDEN", fields,
            { { "Nu\xf1"
                "ez",
                  "10", "01-12-2026" },
                { "Nuno", "9", "05-03-2024" },
                { "\xd1"
                  "and\xfa",
                    "", "" },
                { "nube", "-1", "28-11-2025" }, { "\xc1ngel", "abc", "31-02-2025" }, { "zorro", "9", "5-3-2024" },
                { "ANA", "1e1", "01-01-2025" } }));
    std::vector<RecordListColumn> cols(3);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    cols[0] = { QStringLiteral("Nombre"), 80, { "NOMBRE" }, {}, left, SortKind::Text };
    cols[1] = { QStringLiteral("Cant"), 50, { "CANT" }, {}, left, SortKind::Number };
    cols[2] = { QStringLiteral("Fecha"), 80, { "FECHA" }, {}, left, SortKind::Date };
    RecordListView view(nullptr, QStringLiteral("Listview1"), cols);
    view.resize(400, 200);
    fillFrom(view, "orden.txt");
    auto records = [&] {
        std::vector<int32_t> order;
        for (int row = 0; row < view.rowCount(); ++row)
            order.push_back(view.recordModel()->recordOfRow(row));
        return order;
    };
    auto clickTitle = [&](int column) {
        QHeaderView *header = view.header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
    };
    const std::vector<int32_t> fileOrder = { 1, 2, 3, 4, 5, 6, 7 };
    struct Case
    {
        int column;
        std::vector<int32_t> up;
        std::vector<int32_t> down;
    };
    const Case cases[] = {
        // ANA, Ángel, nube, Nuno, Nuñez, Ñandú, zorro
        { 0, { 7, 5, 4, 2, 1, 3, 6 }, { 6, 3, 1, 2, 4, 5, 7 } },
        // "", "abc" | -1, 9, 9, 1e1, 10: the two 9s in file order both ways
        { 1, { 3, 5, 4, 2, 6, 1, 7 }, { 1, 7, 2, 6, 4, 3, 5 } },
        // "", 31-02 | 05-03-2024 = 5-3-2024, 01-01-2025, 28-11-2025, 01-12-2026
        { 2, { 3, 5, 2, 6, 7, 4, 1 }, { 1, 4, 7, 2, 6, 3, 5 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(records(), fileOrder);
        clickTitle(c.column);
        EXPECT_EQ(records(), c.up);
        clickTitle(c.column);
        EXPECT_EQ(records(), c.down);
        clickTitle(c.column);
    }
    EXPECT_EQ(records(), fileOrder);
}

// The search keeps the rows whose shown texts hold every word typed, case and vowel accents aside, ñ a letter of
// its own; the selected row stays on its record through a new order and a search that keeps it, and goes when
// the search hides it.
TEST_F(RecordListTest, searchAndSortKeepTheSelectionOnItsRecord)
{
    RecordListModel *rows = view.recordModel();
    struct Case
    {
        QString typed;
        std::vector<int32_t> records;
    };
    const Case cases[] = {
        { QStringLiteral("bola"), { 3 } }, { QString::fromUtf8("BÓLA"), { 3 } },
        { QStringLiteral("nandu"), {} }, // ñ is not n
        { QString::fromUtf8("ñandu"), { 1 } }, { QStringLiteral("alfa otra"), { 4 } }, // two words in two columns
        { QStringLiteral("otra alfa uno"), { 4 } }, // and a word of a column computed from the record
        { QStringLiteral("alfa zzz"), {} }, { QStringLiteral("  "), { 1, 2, 3, 4, 5 } },
        { QStringLiteral("tabe"), {} }, // no word runs from one column into the next ("BETA", "Beta")
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        rows->setSearch(c.typed);
        EXPECT_EQ(rows->shownRecords(), c.records);
    }
    rows->setSearch(QString());
    view.selectRecord(4); // ALFA Otra
    view.sortByColumn(1, Qt::DescendingOrder);
    EXPECT_EQ(view.selectedRecord(), 4);
    EXPECT_EQ(rows->recordOfRow(view.currentIndex().row()), 4);
    rows->setSearch(QStringLiteral("alfa"));
    EXPECT_EQ(rows->shownRecords(), (std::vector<int32_t> { 4, 2 })); // Otra, Casona: still by name, reversed
    EXPECT_EQ(view.selectedRecord(), 4);
    rows->setSearch(QStringLiteral("casona"));
    EXPECT_EQ(view.selectedRecord(), 0) << "a hidden record is not selected";
    rows->setSearch(QString());
    EXPECT_EQ(view.selectedRecord(), 0);
    EXPECT_EQ(rows->rowOfRecord(4), 0); // Otra, Dado, Casona, Bola, Beta
    EXPECT_EQ(rows->rowOfRecord(2), 2);
    EXPECT_EQ(rows->rowOfRecord(9), -1);
    EXPECT_EQ(rows->recordOfRow(5), 0);
}

} // namespace
