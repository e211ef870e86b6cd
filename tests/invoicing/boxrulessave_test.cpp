// Alt+G and Alt+I press their button without leaving the box the caret is in: the save applies the number and
// date boxes' rules itself, so a date typed "9-1-2026" is stored written out, a number typed "7" is the taken
// 00000007, and a date that is no date stops the save in its box. A modification whose stock could not be given
// back closes at once, and no key saves it.
#include "invoicing/invoicingtest.h"

#include "core/store/txtdb.h"
#include "forms/controls.h"
#include "invoicing/factura.h"
#include "invoicing/invoicegrid.h"
#include "resources/zeltravstrconst.h"
#include "support/filefaults.h"
#include "support/realmessageboxes.h"
#include "support/tables.h"
#include "support/windows.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace {

// A field of the invoice of that number as stored (trimmed); "<none>" without such an invoice.
std::string invoiceField(const std::string &number, const char *field)
{
    TTXTDB invoices("factura.txt");
    invoices.Open();
    return invoices.Find("NRO_FACT", number) ? invoices.GetField(field) : "<none>";
}

// Guardar and Guardar-Imprimir, pressed with the caret in a box.
const ButtonKey kSaveKeys[] = { { "AltG", Qt::Key_G, Qt::AltModifier }, { "AltI", Qt::Key_I, Qt::AltModifier } };

class BoxRulesSaveTest : public InvoicingTest
{
protected:
    void SetUp() override
    {
        InvoicingTest::SetUp();
        write("conf.txt", MakeConf({ { "NAVEGADOR", "/usr/bin/chromium" } })); // Alt+I prints through it
    }

    // Puts the caret into the box with its text selected and types the text key by key; the caret stays there.
    static void typeInto(QLineEdit *box, const QString &text)
    {
        MakeActiveWindow(Form9); // as the window manager does when the window over the editor closes
        box->setFocus();
        box->selectAll();
        TypeIntoFocus(Form9, text);
        ASSERT_EQ(QApplication::focusWidget(), box);
    }

    std::string invoiceFiles() const { return read("factura.txt") + read("items.txt") + read("inventario.txt"); }
};

// The stored invoice 00000010 (record 3), a date box typed in and saved with the caret still in it.
TEST_F(BoxRulesSaveTest, aDateTypedInAStoredInvoiceIsStoredWrittenOut)
{
    const std::pair<const char *, const char *> boxes[]
        = { { "EditFecha", "FECHA_FACT" }, { "EditVence", "FECHA_VENC" } };
    for (const ButtonKey &save : kSaveKeys)
        for (const auto &[box, field] : boxes) {
            SCOPED_TRACE(std::string(save.name) + " " + box);
            seams.messages.clear();
            EXPECT_EQ(inEditorUntilClosed(rsmodificar, 3,
                          [&] {
                              typeInto(Form9->findChild<QLineEdit *>(QLatin1String(box)), QStringLiteral("9-1-2026"));
                              EXPECT_TRUE(PressKey(Form9, save));
                              EXPECT_FALSE(Form9->isVisible()) << "saved and closed";
                          }),
                mrOk);
            EXPECT_TRUE(seams.messages.empty()) << seams.messages.front().text.toStdString();
            EXPECT_EQ(invoiceField("00000010", field), "09-01-2026");
        }
}

// A new invoice with one product, its number typed with the caret left in the number box: "7" is 00000007,
// which is taken, and the save is refused; "13" is stored as 00000013.
TEST_F(BoxRulesSaveTest, aNumberTypedShortIsPaddedBeforeTheSaveChecksIt)
{
    int next = 13;
    for (const ButtonKey &save : kSaveKeys) {
        SCOPED_TRACE(save.name);
        const std::string before = invoiceFiles();
        const std::string number = "000000" + std::to_string(next);
        EXPECT_EQ(inEditorUntilClosed(rsnuevo, 0,
                      [&] {
                          pick(1);
                          typeInCell(InvoiceGrid::QuantityColumn, 0, QStringLiteral("1"));
                          seams.messages.clear();
                          typeInto(Form9->EditNF, QStringLiteral("7"));
                          EXPECT_TRUE(PressKey(Form9, save));
                          ASSERT_TRUE(Form9->isVisible());
                          EXPECT_EQ(seams.messageTexts(),
                              std::vector<QString> { QStringLiteral("Número de Factura ya existe.") });
                          EXPECT_EQ(Form9->EditNF->text(), QStringLiteral("00000007"));
                          EXPECT_EQ(invoiceFiles(), before) << "nothing written";

                          seams.messages.clear();
                          typeInto(Form9->EditNF, QString::number(next));
                          EXPECT_TRUE(PressKey(Form9, save));
                          EXPECT_FALSE(Form9->isVisible()) << "saved and closed";
                      }),
            mrOk);
        EXPECT_TRUE(seams.messages.empty()) << seams.messages.front().text.toStdString();
        EXPECT_EQ(invoiceField(number, "NRO_FACT"), number);
        EXPECT_EQ(invoiceField(std::to_string(next), "NRO_FACT"), "<none>");
        ++next;
    }
}

// A date that is no date stops the save under the real message box: its message, today's date in the box, the
// caret back in it, nothing written; the next Alt+G saves the date the box now shows.
TEST_F(BoxRulesSaveTest, aDateThatIsNoDateStopsTheSaveInItsBox)
{
    for (const ButtonKey &save : kSaveKeys) {
        SCOPED_TRACE(save.name);
        EXPECT_EQ(inEditorUntilClosed(rsmodificar, 3,
                      [&] {
                          const std::string opened = invoiceFiles(); // the stock given back
                          typeInto(Form9->EditVence, QStringLiteral("31-2-2026"));
                          {
                              RealMessageBoxes boxes(seams);
                              EXPECT_TRUE(PressKey(Form9, save));
                              EXPECT_EQ(boxes.texts, QStringList { rsinvaliddate });
                          }
                          ASSERT_TRUE(Form9->isVisible());
                          EXPECT_EQ(Form9->ModalResult(), mrNone);
                          EXPECT_EQ(Form9->EditVence->text(), QStringLiteral("15-12-2026"));
                          EXPECT_EQ(Form9->focusWidget(), Form9->EditVence);
                          EXPECT_EQ(invoiceFiles(), opened) << "nothing written";
                          EXPECT_TRUE(seams.launches.empty()) << "nothing printed";
                          MakeActiveWindow(Form9); // as the window manager does when the box closes
                          EXPECT_EQ(QApplication::focusWidget(), Form9->EditVence);
                          EXPECT_TRUE(PressKey(Form9, save));
                          EXPECT_FALSE(Form9->isVisible());
                      }),
            mrOk);
        EXPECT_EQ(invoiceField("00000010", "FECHA_VENC"), "15-12-2026");
    }
}

// A buyer's code typed that is no client's, saved with the caret still in the code box: leaving the box would
// refuse it, so the save does, under the real message box: "Código Invalido.", the first client chosen in its
// place, nothing written; the next key saves the invoice for that client.
TEST_F(BoxRulesSaveTest, aBuyerCodeThatIsNoClientsStopsTheSaveInItsBox)
{
    int next = 13;
    for (const ButtonKey &save : kSaveKeys) {
        SCOPED_TRACE(save.name);
        const std::string before = invoiceFiles();
        const std::string number = "000000" + std::to_string(next++);
        QString firstClient;
        EXPECT_EQ(inEditorUntilClosed(rsnuevo, 0,
                      [&] {
                          pick(1);
                          typeInCell(InvoiceGrid::QuantityColumn, 0, QStringLiteral("1"));
                          Form9->EditNF->setText(QString::fromStdString(number));
                          firstClient = Form9->ComboboxCN1->itemText(0);
                          MakeActiveWindow(Form9);
                          QLineEdit *code = Form9->ComboboxCN1->lineEdit();
                          code->setFocus();
                          code->selectAll();
                          TypeIntoFocus(Form9, QStringLiteral("ZZZ-9"));
                          ASSERT_TRUE(code->hasFocus());
                          ASSERT_EQ(Form9->ComboboxCN1->currentIndex(), -1);
                          {
                              RealMessageBoxes boxes(seams);
                              EXPECT_TRUE(PressKey(Form9, save));
                              EXPECT_EQ(boxes.texts, QStringList { rsinvalidcode });
                          }
                          ASSERT_TRUE(Form9->isVisible());
                          EXPECT_EQ(Form9->ModalResult(), mrNone);
                          EXPECT_EQ(Form9->ComboboxCN1->currentText(), firstClient);
                          EXPECT_EQ(invoiceFiles(), before) << "nothing written";
                          MakeActiveWindow(Form9);
                          EXPECT_TRUE(PressKey(Form9, save));
                          EXPECT_FALSE(Form9->isVisible()) << "saved and closed";
                      }),
            mrOk);
        EXPECT_FALSE(firstClient.isEmpty());
        EXPECT_EQ(invoiceField(number, "COMPRADOR"), firstClient.toStdString());
    }
}

// Opening 00000010 for modification cannot give its stock back (a full disk): the editor says so and closes by
// itself; Alt+G and Alt+I then save nothing, and no stock is lowered a second time.
TEST_F(BoxRulesSaveTest, aModificationWhoseStockCouldNotBeGivenBackClosesUnsaved)
{
    const std::string before = invoiceFiles();
    FileFaults faults { QFile::encodeName(dir.path()).toStdString() };
    faults.damage(FileFailure::DiskFull, {});
    seams.modalSteps.push_back([&](Form *form) {
        ASSERT_EQ(form, Form9);
        QTest::qWait(50); // the window's own loop runs, as it does for a person
        EXPECT_FALSE(Form9->isVisible()) << "it closed by itself";
        for (const ButtonKey &save : kSaveKeys)
            EXPECT_TRUE(PressKey(Form9, save));
    });
    EXPECT_FALSE(Form9->EditStored("00000010"));
    EXPECT_EQ(Form9->ModalResult(), mrCancel);
    faults.undo();
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("no queda espacio")))
        << seams.messages[0].text.toStdString();
    EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("00000010")));
    EXPECT_EQ(invoiceFiles(), before);
    EXPECT_TRUE(seams.launches.empty());
}

} // namespace
