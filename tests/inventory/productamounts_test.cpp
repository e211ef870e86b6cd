// The product editor's amount boxes as a person types into them: key by key, with a decimal comma, half-typed
// numbers, pastes, and the prices rounded as a person rounds them.
#include "inventory/inventorytest.h"

#include "forms/controls.h"
#include "inventory/productos.h"
#include "resources/zeltravstrconst.h"
#include "support/realmessageboxes.h"

#include <QTest>

namespace {

const QString kNegative = QStringLiteral("Sólo Cantidades positivas");
const QString kTooManyDecimals = QStringLiteral("Sólo dos decimales");

TEST_F(InventoryTest, aDecimalCommaTypedKeyByKeyIsTheDecimalPointAndPricesFollow)
{
    openEditor(rsnuevo, 0, [](TForm7 *editor) {
        activateWindowOf(editor);
        typeKeys(editor->EditCosto, "62,50");
        EXPECT_EQ(editor->EditCosto->text(), QStringLiteral("62.50"));
        typeKeys(editor->EditUtil1, "45");
        typeKeys(editor->EditUtil2, "10,5");
        EXPECT_EQ(editor->EditPrecio1->text(), amount14("90.63")) << "62.50 x 1.45 = 90.625";
        EXPECT_EQ(editor->EditPrecio2->text(), amount14("69.06")) << "62.50 x 1.105 = 69.0625";
        typeKeys(editor->Edit10, "3,25");
        EXPECT_EQ(editor->Edit10->text(), QStringLiteral("3.25"));
    });
    EXPECT_TRUE(seams.messages.empty());
    EXPECT_EQ(field(7, "COSTO"), "62.50");
    EXPECT_EQ(field(7, "INCREMENTO2"), "10.5");
    EXPECT_EQ(field(7, "PRECIO1"), "90.63");
    EXPECT_EQ(field(7, "PRECIO2"), "69.06");
    EXPECT_EQ(field(7, "CANT_ALM"), "3.25");
}

// A minus typed first is a number on its way: it stays, counts as 0, and the digit after it makes the
// negative amount that the rule refuses and turns positive.
TEST_F(InventoryTest, aMinusTypedKeyByKeyIsRefusedOnlyOnceItIsANumber)
{
    seams.confirmAnswers.push_back(true); // Cerrar after typing asks to discard the changes: Sí
    const std::pair<const char *, QString> boxes[]
        = { { "EditCosto", amount14("5.00") }, { "EditUtil1", QStringLiteral("5.00") },
              { "EditUtil2", QStringLiteral("5.00") }, { "EditPrecio1", amount14("5.00") },
              { "EditPrecio2", amount14("5.00") }, { "Edit10", amount14("5.00") }, { "Edit11", amount14("5.00") } };
    openEditor(
        rsnuevo, 0,
        [&](TForm7 *editor) {
            activateWindowOf(editor);
            typeKeys(editor->EditUtil1, "10");
            for (const auto &[name, repaired] : boxes) {
                SCOPED_TRACE(name);
                seams.messages.clear();
                auto *box = child<TEdit>(editor, QLatin1String(name));
                typeKeys(box, "-");
                EXPECT_EQ(box->text(), QStringLiteral("-"));
                EXPECT_TRUE(seams.messages.empty());
                if (box == editor->EditCosto) {
                    EXPECT_EQ(editor->EditPrecio1->text(), amount14("0.00")) << "a cost on its way counts as 0";
                }
                QTest::keyClick(box, '5');
                EXPECT_EQ(box->text(), repaired);
                EXPECT_EQ(seams.messageTexts(), std::vector { kNegative });
            }
            EXPECT_EQ(editor->EditPrecio2->text(), amount14("5.00"));
        },
        QStringLiteral("Bitbtn2"));
}

TEST_F(InventoryTest, aClearedBoxStaysEmptyWhileInItAndShowsZeroOnLeaving)
{
    seams.confirmAnswers.push_back(true); // Cerrar after typing asks to discard the changes: Sí
    openEditor(
        rsmodificar, 2,
        [this](TForm7 *editor) {
            activateWindowOf(editor);
            for (TEdit *box : { editor->EditCosto, editor->EditUtil1, editor->Edit11 }) {
                SCOPED_TRACE(box->objectName().toStdString());
                typeKeys(box, "");
                QTest::keyClick(box, Qt::Key_Backspace);
                EXPECT_EQ(box->text(), QString());
                editor->EditDesc->setFocus(Qt::TabFocusReason);
                EXPECT_EQ(box->text(), box->maxLength() == 17 ? amount14("0.00") : QStringLiteral("0.00"));
            }
            EXPECT_EQ(editor->EditPrecio1->text(), amount14("0.00"));
            EXPECT_TRUE(seams.messages.empty());
        },
        QStringLiteral("Bitbtn2"));
}

// Enter presses Aceptar without leaving the box: what is still on its way is stored as the zero amount.
TEST_F(InventoryTest, aSaveWithTheCaretInAHalfTypedAmountStoresZero)
{
    openEditor(rsnuevo, 0, [](TForm7 *editor) {
        activateWindowOf(editor);
        typeKeys(editor->EditCosto, "-");
        typeKeys(editor->Edit10, ",");
        EXPECT_EQ(editor->Edit10->text(), QStringLiteral("."));
    });
    EXPECT_EQ(field(7, "COSTO"), "0.00");
    EXPECT_EQ(field(7, "CANT_ALM"), "0.00");
}

TEST_F(InventoryTest, aPastedAmountWithADecimalCommaIsCheckedAsTyped)
{
    seams.confirmAnswers.push_back(true); // Cerrar after typing asks to discard the changes: Sí
    openEditor(
        rsnuevo, 0,
        [this](TForm7 *editor) {
            activateWindowOf(editor);
            typeKeys(editor->EditUtil1, "10");
            pasteFromClipboard(editor->EditCosto, QStringLiteral("12,3456"));
            EXPECT_EQ(editor->EditCosto->text(), amount14("12.35"));
            EXPECT_EQ(editor->EditPrecio1->text(), amount14("13.59")) << "12.35 x 1.10 = 13.585";
            EXPECT_EQ(seams.messageTexts(), std::vector { kTooManyDecimals });
            seams.messages.clear();
            editor->Edit10->setText(QStringLiteral("12,3456"));
            EXPECT_EQ(editor->Edit10->text(), amount14("12.35"));
            EXPECT_EQ(seams.messageTexts(), std::vector { kTooManyDecimals });
        },
        QStringLiteral("Bitbtn2"));
}

TEST_F(InventoryTest, pricesAreRoundedHalfAwayFromZeroOnTheirDecimalValue)
{
    seams.confirmAnswers.push_back(true); // Cerrar after typing asks to discard the changes: Sí
    struct Case
    {
        const char *cost;
        const char *markUp;
        const char *price;
    };
    const Case cases[] = {
        { "62.50", "45", "90.63" },
        { "10.10", "15", "11.62" }, // 11.615
        { "1", "0.5", "1.01" }, // 1.005
        { "2.5", "7", "2.68" }, // 2.675
        { "0.10", "25", "0.13" }, // 0.125
        { "99999999999.99", "0.5", "100499999999.99" }, // 100499999999.98995
        { "12345678901234.5", "0", "12345678901234.50" },
    };
    openEditor(
        rsnuevo, 0,
        [&](TForm7 *editor) {
            for (const Case &c : cases) {
                SCOPED_TRACE(std::string(c.cost) + " + " + c.markUp + " %");
                typeInto(editor->EditCosto, QLatin1String(c.cost));
                typeInto(editor->EditUtil1, QLatin1String(c.markUp));
                EXPECT_EQ(editor->EditPrecio1->text(), amount14(c.price));
            }
        },
        QStringLiteral("Bitbtn2"));
    EXPECT_EQ(seams.messageTexts(), std::vector<QString> { QStringLiteral("¿Descartar los cambios?") });
}

// The real message box, closed with Enter as a person closes it, while the caret is in the box.
TEST_F(InventoryTest, withTheRealMessageBoxTheTypedAmountIsRepaired)
{
    seams.confirmAnswers.push_back(true); // Cerrar after typing asks to discard the changes: Sí
    openEditor(
        rsnuevo, 0,
        [this](TForm7 *editor) {
            RealMessageBoxes boxes(seams);
            activateWindowOf(editor);
            typeKeys(editor->Edit10, "-5");
            EXPECT_EQ(editor->Edit10->text(), amount14("5.00"));
            pasteFromClipboard(editor->EditCosto, QStringLiteral("12,3456"));
            EXPECT_EQ(editor->EditCosto->text(), amount14("12.35"));
            typeKeys(editor->EditCosto, "62,50");
            EXPECT_EQ(editor->EditCosto->text(), QStringLiteral("62.50"));
            EXPECT_EQ(boxes.texts, (QStringList { kNegative, kTooManyDecimals }));
            EXPECT_TRUE(seams.messages.empty());
        },
        QStringLiteral("Bitbtn2"));
}

} // namespace
