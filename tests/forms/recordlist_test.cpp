// The list model and view the list windows share: rows in file order standing for their records, no
// rows after a failed read, one whole row selected at a time, type-ahead on the code column.
#include "core/store/txtdb.h"
#include "forms/recordlistview.h"
#include "support/programdir.h"
#include "support/tables.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const std::vector<TableField> kFields = { { "CODIGO", 8 }, { "NOMBRE", 20 }, { "TIPO", 3 } };

std::vector<RecordListColumn> columns()
{
    std::vector<RecordListColumn> cols(3);
    cols[0] = { QStringLiteral("Código"), 60, { "CODIGO" }, {}, Qt::AlignLeft | Qt::AlignVCenter };
    cols[1] = { QStringLiteral("Nombre"), 120, { "NOMBRE" }, {}, Qt::AlignLeft | Qt::AlignVCenter };
    cols[2].title = QStringLiteral("Tipo");
    cols[2].text = [](const DataTable &table, int32_t record) {
        return table.integer(record, { "TIPO" }) == 1 ? "uno" : "otro";
    };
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
        view.fill(std::make_unique<DataTable>("lista.txt"));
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
    view.fill(std::make_unique<DataTable>("lista.txt"));
    ASSERT_EQ(view.rowCount(), 1);
    EXPECT_EQ(cell(0, 0), QStringLiteral("ZETA"));
    EXPECT_EQ(view.selectedRecord(), 0);
}

TEST_F(RecordListTest, failedReadLeavesAnEmptyList)
{
    view.selectRecord(2);
    QFile::remove(dir.filePath(QStringLiteral("lista.txt")));
    EXPECT_ANY_THROW(view.fill(std::make_unique<DataTable>("lista.txt")));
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

} // namespace
