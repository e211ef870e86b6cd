// Damaged records of inventario.txt (text in the stock field, a line cut short) through the inventory list:
// the products stay and the bad number shows as the 0 it reads as, and the damage is said once per opening of
// the list, however many handlers of that opening read the file again.
#include "inventory/inventorytest.h"

#include "core/store/txtdb.h"
#include "core/util/amounts.h"
#include "forms/controls.h"
#include "forms/text.h"
#include "inventory/inventario.h"
#include "inventory/productos.h"
#include "resources/zeltravstrconst.h"
#include "support/tables.h"

#include <QLineEdit>

namespace {

class InventoryDamagedRecordsTest : public InventoryTest
{
protected:
    // Record 2 (line 3) gets a word for its stock; record 4 (line 5) is cut in the middle of its description;
    // record 5 (line 6) gets letters for its type.
    void damage()
    {
        TTXTDB table("inventario.txt");
        ASSERT_EQ(table.Open(), 0);
        table.setCurrent(2);
        table.SetField("CANT_ALM", "sesenta");
        table.setCurrent(5);
        table.SetField("PROD_TIPO", "ab");
        table.Save();
        ResizeLine("inventario.txt", 4, 30);
        damaged = inventory();
    }

    // What the program said, questions aside.
    std::vector<QString> reports() const
    {
        std::vector<QString> texts;
        for (const RecordedMessage &message : seams.messages)
            if (message.kind != MessageKind::Confirm)
                texts.push_back(message.text);
        return texts;
    }

    std::string damaged;
};

const QString kReport = QString::fromUtf8("El archivo inventario.txt tiene registros dañados: línea 3, campo CANT_ALM: "
                                          "«sesenta» no es un número (y 2 más)");

TEST_F(InventoryDamagedRecordsTest, theListShowsTheProductWithZeroAndSaysSoOnce)
{
    damage();
    inList(rsaver, [&] {
        ASSERT_EQ(rowCount(), 6) << "every product stays listed";
        EXPECT_EQ(row(1)[0], QStringLiteral("SERV-INST"));
        EXPECT_EQ(row(1)[3], QStringLiteral("0")) << "the stock the program reads, not the word";
        EXPECT_EQ(row(3)[0], QStringLiteral("SIN-TIPO"));
        EXPECT_EQ(row(4)[2], QString::fromUtf8("Físico")) << "a type that is not a number reads as 0";
        EXPECT_EQ(row(0)[3], QStringLiteral("16.00")) << "good records show as stored";
        ASSERT_EQ(seams.messages.size(), 1u);
        EXPECT_EQ(seams.messages[0].kind, MessageKind::Error);
        EXPECT_TRUE(seams.messages[0].text.startsWith(kReport)) << seams.messages[0].text.toStdString();
    });
    EXPECT_EQ(reports().size(), 1u);
    EXPECT_EQ(inventory(), damaged) << "showing writes nothing";
}

// Modificar opens the table in the editor, the editor's save reads it again, the list fills again: all of it
// within the one opening of the list, which said the damage already. The damaged product is mended by saving
// it, and the line cut short is written back as it was.
TEST_F(InventoryDamagedRecordsTest, anEditWithinTheSameOpeningSaysNothingMoreAndMendsTheRecord)
{
    damage();
    inEditor([](TForm7 *editor) {
        EXPECT_EQ(editor->EditCodigo->text(), QStringLiteral("SERV-INST"));
        typeInto(editor->Edit10, QStringLiteral("60"));
    });
    inList(rsaver, [&] {
        selectRow(1);
        click(Form6, QStringLiteral("BitbtnModificar"));
        EXPECT_EQ(ParseAmount(ToL1(row(1)[3])), 60);
    });
    ASSERT_EQ(reports().size(), 1u) << reports().back().toStdString();
    EXPECT_TRUE(reports()[0].startsWith(kReport));
    EXPECT_EQ(seams.modalWindows, (std::vector<QString> { "Form6", "Form7" }));
    TTXTDB table("inventario.txt");
    ASSERT_EQ(table.Open(), 0);
    const RecordDamage left = table.FindRecordDamage();
    EXPECT_EQ(left.kind, RecordDamage::Kind::Width) << "the stock is mended";
    EXPECT_EQ(left.line, 5);
    EXPECT_EQ(left.more, 1) << "the type is not the editor's to mend unasked";
    EXPECT_EQ(table.lines()[4].size(), 30u) << "the short line is written back as it was";
}

// Each opening of the list says it again: the user who closed the list and comes back is told again.
TEST_F(InventoryDamagedRecordsTest, eachOpeningOfTheListSaysItOnce)
{
    damage();
    inList(rsaver, [] {});
    inList(rsaver, [] {});
    EXPECT_EQ(reports().size(), 2u);
    for (const QString &text : reports())
        EXPECT_TRUE(text.startsWith(kReport)) << text.toStdString();
}

} // namespace
