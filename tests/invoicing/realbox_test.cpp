// The invoice editor under the real message boxes, typed into key by key: a box's own event loop runs while a
// cell editor, a header box or a key press is still under way, and the window, its grid and its invoice must
// come out of it whole.
#include "invoicing/invoicingtest.h"

#include "core/store/txtdb.h"
#include "forms/recordlistview.h"
#include "inventory/inventario.h"
#include "invoicing/factura.h"
#include "invoicing/invoicegrid.h"
#include "resources/zeltravstrconst.h"
#include "support/realboxes.h"
#include "support/windows.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

const QString kQuantityTooLong = QStringLiteral("Cantidad excede largo, max. 9 caracteres.");
const QString kPriceTooLong = QStringLiteral("Cantidad excede largo, max. 17 caracteres.");

// Qt's word that a cell editor was closed a second time, after its box's loop had closed it: on a desktop the
// editor is deleted by then and that second close crashes the program.
std::vector<QString> g_staleEditorWarnings;
QtMessageHandler g_previousHandler = nullptr;

void keepStaleEditorWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QStringLiteral("closeEditor")))
        g_staleEditorWarnings.push_back(message);
    g_previousHandler(type, context, message);
}

class RealBoxTest : public InvoicingTest
{
protected:
    void SetUp() override
    {
        InvoicingTest::SetUp();
        seams.useRealMessageBoxes();
        g_staleEditorWarnings.clear();
        g_previousHandler = qInstallMessageHandler(keepStaleEditorWarnings);
    }

    void TearDown() override
    {
        qInstallMessageHandler(g_previousHandler);
        EXPECT_TRUE(g_staleEditorWarnings.empty()) << g_staleEditorWarnings.front().toStdString();
        InvoicingTest::TearDown();
    }

    // The grid's cell editor that is open, or none.
    QLineEdit *openEditor() const
    {
        for (QLineEdit *editor : grid()->viewport()->findChildren<QLineEdit *>(QStringLiteral("StringGrid1Editor")))
            if (editor->isVisible())
                return editor;
        return nullptr;
    }

    // Opens the cell's editor with the first key and types the rest key by key, leaving the editor open.
    void startTypingInCell(int column, int line, const QString &text)
    {
        activateEditorWindow();
        grid()->setFocus();
        grid()->setCurrentCell(line, column);
        ASSERT_EQ(grid()->currentColumn(), column);
        QTest::keyClick(grid(), text.at(0).toLatin1());
        QLineEdit *editor = openEditor();
        ASSERT_NE(editor, nullptr);
        for (const QChar ch : text.mid(1))
            QTest::keyClick(editor, ch.toLatin1());
    }

    // A window shown over the editor (the inventory list) leaves no window active on the test platform; a
    // person's window manager makes the editor active again.
    static void activateEditorWindow()
    {
        MakeActiveWindow(Form9);
        ASSERT_EQ(QApplication::activeWindow(), Form9);
    }

    // A click through the window, as the mouse gives it: the control under the pointer takes the focus on the
    // press, and the event loop runs before the button comes up.
    static void clickAsTheMouseDoes(QWidget *target)
    {
        const QPoint where = target->mapTo(target->window(), target->rect().center());
        QWindow *window = target->window()->windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, where);
        settle();
        QTest::mouseRelease(window, Qt::LeftButton, {}, where);
        settle();
    }

    // Presses a key where the focus is, as the keyboard does.
    static void pressKey(Qt::Key key)
    {
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, key);
        settle();
    }

    // The stored line of the invoice (ITEM, CANTIDAD, PRECIO), or empty when it has none.
    std::vector<std::string> storedLine(const std::string &number) const
    {
        TTXTDB items("items.txt");
        items.Open();
        if (!items.Find("NRO_FACT", number))
            return {};
        return { items.GetField("ITEM"), items.GetField("CANTIDAD"), items.GetField("PRECIO") };
    }

    // The editor from the menu, its actions run from inside an event loop as the program's own modal loop runs
    // them: a box's loop is then a nested one, whose deferred deletions are its own.
    void inNewInvoiceInALoop(const std::function<void()> &actions)
    {
        inNewInvoiceFromTheMenu([&] {
            QEventLoop loop;
            QTimer::singleShot(0, &loop, [&] {
                actions();
                loop.quit();
            });
            loop.exec();
        });
    }

    MessageBoxAnswerer boxes;
};

// A quantity or a price too long for its cell, ended with Enter: the box says so and is closed (Enter or its
// Aceptar); the cell is emptied and the user goes on with a good quantity and Guardar, which stores it.
TEST_F(RealBoxTest, aTooLongCellIsEmptiedAndTheInvoiceGoesOnToItsSave)
{
    struct Case
    {
        int column;
        QString typed;
        QString message;
        QString answer; // "" presses Enter on the box
    };
    const Case cases[] = {
        { InvoiceGrid::QuantityColumn, QStringLiteral("1000000"), kQuantityTooLong, QString() },
        { InvoiceGrid::QuantityColumn, QStringLiteral("1000000"), kQuantityTooLong, QStringLiteral("Aceptar") },
        { InvoiceGrid::PriceColumn, QStringLiteral("123456789012345678"), kPriceTooLong, QString() },
        { InvoiceGrid::PriceColumn, QStringLiteral("123456789012345678"), kPriceTooLong, QStringLiteral("Aceptar") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(
            testing::Message() << "column " << c.column << " answered with '" << c.answer.toStdString() << "'");
        boxes.texts.clear();
        if (!c.answer.isEmpty())
            boxes.answers.push_back(c.answer);
        std::string number;
        inNewInvoiceInALoop([&] {
            number = Form9->EditNF->text().toStdString();
            pick(1);
            typeInCell(c.column, 0, c.typed);
            ASSERT_TRUE(Form9->isVisible());
            EXPECT_EQ(boxes.texts, std::vector<QString> { c.message });
            EXPECT_TRUE(grid()->cellText(c.column, 0).isEmpty());
            EXPECT_EQ(openEditor(), nullptr);
            typeInCell(InvoiceGrid::QuantityColumn, 0, QStringLiteral("3"));
            if (c.column == InvoiceGrid::PriceColumn)
                typeInCell(InvoiceGrid::PriceColumn, 0, QStringLiteral("12.5"));
            EXPECT_EQ(boxes.texts.size(), 1u);
            click(Form9, QStringLiteral("ButtonGuardar"));
        });
        EXPECT_FALSE(Form9->isVisible());
        const std::string price = c.column == InvoiceGrid::PriceColumn ? "12.50" : "189.00";
        EXPECT_EQ(storedLine(number), (std::vector<std::string> { "MART-16OZ", "3.00", price }));
    }
}

// The other ways out of a cell that holds a too-long quantity: Tab, a click on another box, Guardar. Each shows
// the message once, empties the cell, and the window stays with the user's invoice; Guardar saves nothing.
TEST_F(RealBoxTest, leavingATooLongCellAnyWayShowsTheMessageOnceAndKeepsTheWindow)
{
    enum class Leave { Tab, ClickOnComment, Guardar };
    for (const Leave leave : { Leave::Tab, Leave::ClickOnComment, Leave::Guardar }) {
        SCOPED_TRACE(static_cast<int>(leave));
        boxes.texts.clear();
        const std::string invoices = read("factura.txt");
        inNewInvoiceInALoop([&] {
            pick(1);
            startTypingInCell(InvoiceGrid::QuantityColumn, 0, QStringLiteral("1000000"));
            switch (leave) {
            case Leave::Tab:
                pressKey(Qt::Key_Tab);
                break;
            case Leave::ClickOnComment:
                clickAsTheMouseDoes(Form9->EditC1);
                break;
            case Leave::Guardar:
                clickAsTheMouseDoes(child<QWidget>(Form9, QStringLiteral("ButtonGuardar")));
                break;
            }
            ASSERT_TRUE(Form9->isVisible());
            EXPECT_EQ(boxes.texts, std::vector<QString> { kQuantityTooLong });
            // Emptied; a later recomputation of the row (the next cell's editor closing) shows the empty cell as 0.00.
            const QString quantity = grid()->cellText(InvoiceGrid::QuantityColumn, 0).trimmed();
            EXPECT_TRUE(quantity.isEmpty() || quantity == QStringLiteral("0.00")) << quantity.toStdString();
            EXPECT_EQ(openEditor(), nullptr);
            EXPECT_EQ(grid()->cellText(InvoiceGrid::CodeColumn, 0), QStringLiteral("MART-16OZ"));
            click(Form9, QStringLiteral("ButtonCerrar"));
        });
        EXPECT_EQ(read("factura.txt"), invoices);
    }
}

// The grid's function keys pressed while a cell is being edited: the typed text is kept as when the user leaves
// the cell, and a box or a window that F3 or F4 opens finds no editor left under it.
TEST_F(RealBoxTest, functionKeysWithACellOpenKeepTheTypedTextAndTheWindow)
{
    inNewInvoiceInALoop([&] {
        // F3 on a line without a product: its box opens over the description being typed.
        startTypingInCell(InvoiceGrid::DescColumn, 0, QStringLiteral("Tornillos"));
        pressKey(Qt::Key_F3);
        EXPECT_EQ(boxes.texts, std::vector<QString> { rsnoselected });
        EXPECT_EQ(grid()->cellText(InvoiceGrid::DescColumn, 0), QStringLiteral("Tornillos"));
        EXPECT_EQ(openEditor(), nullptr);

        // F4: the inventory list opens over a quantity being typed; the pick keeps it.
        startTypingInCell(InvoiceGrid::QuantityColumn, 0, QStringLiteral("2"));
        seams.modalSteps.push_back([](Form *form) {
            ASSERT_EQ(form, Form6);
            Form6->Listview1->selectRecord(1);
            click(form, QStringLiteral("BitbtnVer"));
        });
        pressKey(Qt::Key_F4);
        activateEditorWindow();
        EXPECT_EQ(grid()->cellText(InvoiceGrid::CodeColumn, 0), QStringLiteral("MART-16OZ"));
        EXPECT_EQ(grid()->cellText(InvoiceGrid::QuantityColumn, 0).trimmed(), QStringLiteral("2.00"));
        EXPECT_EQ(grid()->cellText(InvoiceGrid::AmountColumn, 0).trimmed(), QStringLiteral("378.00"));

        // F5 then F6 while the new last line is being edited: the line goes, the window stays.
        pressKey(Qt::Key_F5);
        ASSERT_EQ(grid()->lineCount(), 2);
        startTypingInCell(InvoiceGrid::QuantityColumn, 1, QStringLiteral("1000000"));
        pressKey(Qt::Key_F6);
        EXPECT_EQ(grid()->lineCount(), 1);
        EXPECT_EQ(openEditor(), nullptr);
        EXPECT_EQ(boxes.texts.back(), kQuantityTooLong) << "what was typed is checked before the line goes";
        ASSERT_TRUE(Form9->isVisible());
        click(Form9, QStringLiteral("ButtonCerrar"));
    });
}

// The header boxes whose leaving shows a box: a date that is no date, and a buyer code that is no client.
TEST_F(RealBoxTest, aHeaderBoxLeftWithABadTextShowsItsBoxAndTheFocusGoesOn)
{
    inNewInvoiceInALoop([&] {
        Form9->EditFecha->setFocus();
        Form9->EditFecha->selectAll();
        for (const char ch : { 'a', 'b', 'c' })
            QTest::keyClick(Form9->EditFecha, ch);
        pressKey(Qt::Key_Tab);
        EXPECT_EQ(boxes.texts, std::vector<QString> { rsinvaliddate });
        EXPECT_EQ(Form9->EditFecha->text(), QStringLiteral("15-12-2026"));
        EXPECT_EQ(QApplication::focusWidget(), Form9->EditEnviar);

        QLineEdit *code = Form9->ComboboxCN1->lineEdit();
        code->setFocus();
        code->selectAll();
        for (const char ch : { 'Z', 'Z', '9' })
            QTest::keyClick(code, ch);
        pressKey(Qt::Key_Tab);
        EXPECT_EQ(boxes.texts, (std::vector<QString> { rsinvaliddate, rsinvalidcode }));
        EXPECT_EQ(Form9->ComboboxCN1->currentText(), QStringLiteral("C-001"));
        EXPECT_EQ(Form9->EditDir11->text().left(13), QStringLiteral("Av. Juárez 10"));
        ASSERT_TRUE(Form9->isVisible());
        click(Form9, QStringLiteral("ButtonCerrar"));
    });
}

// An amount box whose check shows a box while the user types into it: the typing goes on in the same box.
TEST_F(RealBoxTest, anAmountBoxMessageLeavesTheBoxToTypeIn)
{
    inNewInvoiceInALoop([&] {
        Form9->EditDes1->setFocus();
        Form9->EditDes1->selectAll();
        for (const char ch : { '1', '0', '0' })
            QTest::keyClick(Form9->EditDes1, ch);
        QApplication::processEvents();
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_TRUE(boxes.texts[0].startsWith(QStringLiteral("Cantidad excede largo"))) << boxes.texts[0].toStdString();
        EXPECT_EQ(QApplication::focusWidget(), Form9->EditDes1);
        EXPECT_LE(Form9->EditDes1->text().trimmed().toDouble(), 99.99);
        ASSERT_TRUE(Form9->isVisible());
        click(Form9, QStringLiteral("ButtonCerrar"));
    });
}

} // namespace
