// The invoice list: rows in file order with the buyers' names, deletion of an invoice and its lines, the
// editor opened in its two modes.
#include "invoicing/invoicingtest.h"

#include "core/store/txtdb.h"
#include "forms/recordlistview.h"
#include "invoicing/factura.h"
#include "invoicing/facturar.h"
#include "resources/zeltravstrconst.h"
#include "support/tables.h"

namespace {

// Drives the invoice list through its buttons and compares the rows shown, the messages and the
// data files. Tests that damage or empty a table do so before the list opens, except where a
// change behind an open list is the point. Confirmation answers and steps for the editor's window
// are queued in seams beforehand, and the messages and windows it recorded are compared after the
// list closes. Rows are read by position from 0, while selection goes by record number from 1, so
// record 3 starts out as row 2.
QStringList row(int index)
{
    QStringList texts;
    for (int column = 0; column < 6; ++column)
        texts << Form8->Listview1->recordModel()->cellText(index, column);
    return texts;
}

std::string withoutRecords(const std::string &file, std::initializer_list<size_t> records)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < file.size()) {
        // One past the newline, so each piece keeps its terminator and the result can be compared
        // with the file byte for byte.
        const size_t end = file.find('\n', start) + 1;
        lines.push_back(file.substr(start, end - start));
        start = end;
    }
    std::string kept;
    for (size_t i = 0; i < lines.size(); ++i)
        if (std::find(records.begin(), records.end(), i) == records.end())
            kept += lines[i];
    return kept;
}

TEST_F(InvoicingTest, listShowsEveryInvoiceInFileOrderWithItsBuyersName)
{
    inList([] {
        ASSERT_EQ(Form8->Listview1->rowCount(), 4);
        // C-002 is a client and then a provider: the first record names it. C-009 is nobody.
        EXPECT_EQ(row(0), QStringList({ "00000012", "01-02-2026", "Ana Ruiz", "LGM", "Efectivo", "100.00" }));
        EXPECT_EQ(row(1), QStringList({ "00000007", "02-02-2026", "---", "AB", "Crédito", "7.50" }));
        EXPECT_EQ(row(2).at(2), QStringLiteral("Ferretería Núñez"));
        EXPECT_EQ(row(3).at(2), QStringLiteral("Bruno Díaz"));
        // Records count from 1, so 0 means that no row is selected when the list opens.
        EXPECT_EQ(Form8->Listview1->selectedRecord(), 0);
    });
}

TEST_F(InvoicingTest, everyBuyerIsMissingWhenTheClientTableIsEmpty)
{
    // Only the header is left, and it is written before the list opens so that the names are
    // looked up in a table without records.
    write("clientes.txt", shippedHeader("clientes.txt"));
    inList([] {
        ASSERT_EQ(Form8->Listview1->rowCount(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(row(i).at(2), QStringLiteral("---")) << i;
    });
}

TEST_F(InvoicingTest, anEmptyFileGivesAnEmptyListAndButtonsAskForARow)
{
    write("factura.txt", shippedHeader("factura.txt"));
    inList([] {
        EXPECT_EQ(Form8->Listview1->rowCount(), 0);
        click(Form8, QStringLiteral("BitbtnModificar"));
        click(Form8, QStringLiteral("BitbtnEliminar"));
    });
    // One message for each button: with no row selected, neither goes on to the editor or to a
    // confirmation.
    EXPECT_EQ(seams.messageTexts(), (std::vector<QString> { rsnoselected, rsnoselected }));
    EXPECT_EQ(seams.modalWindows, std::vector<QString> { "Form8" }); // the editor never showed
}

TEST_F(InvoicingTest, deletingTheThirdRowRemovesRecordThreeAndTheFirstRunOfItsLines)
{
    // Taken before the list opens, as the deletion rewrites the files that these copies are
    // compared with.
    const std::string invoices = read("factura.txt"), items = read("items.txt"), stock = read("inventario.txt");
    seams.confirmAnswers = { true };
    inList([] {
        Form8->Listview1->selectRecord(3);
        click(Form8, QStringLiteral("BitbtnEliminar"));
        EXPECT_EQ(Form8->Listview1->rowCount(), 3);
        EXPECT_EQ(Form8->Listview1->selectedRecord(), 0);
        // The former record 4 has moved up into row 2, which shows that the list was filled again
        // after the deletion.
        EXPECT_EQ(row(2).at(0), QStringLiteral("00000011"));
    });
    EXPECT_EQ(seams.messageTexts(), std::vector<QString> { rsdeletereg + QStringLiteral("\nFactura 00000010") });
    EXPECT_EQ(read("factura.txt"), withoutRecords(invoices, { 3 }));
    // Lines 2 and 3 are the first run of 00000010; its line after another invoice's stays.
    EXPECT_EQ(read("items.txt"), withoutRecords(items, { 2, 3 }));
    EXPECT_EQ(read("inventario.txt"), stock); // the stock is not given back
}

TEST_F(InvoicingTest, deletingAnInvoiceWithoutLinesRemovesOnlyItsRecord)
{
    const std::string invoices = read("factura.txt"), items = read("items.txt");
    seams.confirmAnswers = { true };
    inList([] {
        // Record 4 is invoice 00000011, which has no lines in items.txt, so that file must come
        // out identical.
        Form8->Listview1->selectRecord(4);
        click(Form8, QStringLiteral("BitbtnEliminar"));
        EXPECT_EQ(Form8->Listview1->rowCount(), 3);
    });
    EXPECT_EQ(read("factura.txt"), withoutRecords(invoices, { 4 }));
    EXPECT_EQ(read("items.txt"), items);
}

TEST_F(InvoicingTest, answeringNoOrADeletionRefusedChangesNothing)
{
    const std::string invoices = read("factura.txt"), items = read("items.txt");
    // The first answer declines record 1; the second accepts record 4, so that its deletion gets
    // as far as the file and fails there.
    seams.confirmAnswers = { false, true };
    inList([&] {
        Form8->Listview1->selectRecord(1);
        click(Form8, QStringLiteral("BitbtnEliminar"));
        EXPECT_EQ(Form8->Listview1->rowCount(), 4);
        // Someone else emptied the file since the list was filled: record 4 no longer exists.
        write("factura.txt", shippedHeader("factura.txt"));
        // The list still holds the four rows it was filled with, so record 4 can be selected
        // although the file now has only its header.
        Form8->Listview1->selectRecord(4);
        click(Form8, QStringLiteral("BitbtnEliminar"));
        EXPECT_EQ(Form8->Listview1->rowCount(), 4) << "the list is not rebuilt";
    });
    // The confirmation comes before the failure is found, so the refused deletion leaves two
    // messages: the question, then the error.
    EXPECT_EQ(seams.messageTexts(),
        (std::vector<QString> { rsdeletereg + QStringLiteral("\nFactura 00000012"),
            rsdeletereg + QStringLiteral("\nFactura 00000011"), rsnodeleted }));
    EXPECT_EQ(seams.messages.back().kind, MessageKind::Error);
    // The invoice's lines must stay when its own record could not be deleted.
    EXPECT_EQ(read("items.txt"), items);
}

TEST_F(InvoicingTest, nuevoAndModificarOpenTheEditorInTheirModes)
{
    std::vector<std::pair<QString, std::string>> opened;
    // One step for each opening of the editor. Each notes the caption and number while the window
    // is up, then closes it so that the click that opened it can return.
    for (int i = 0; i < 2; ++i)
        seams.modalSteps.push_back([&](Form *form) {
            opened.emplace_back(form->Caption(), Form9->openedNumber());
            click(form, QStringLiteral("ButtonCerrar"));
        });
    inList([] {
        click(Form8, QStringLiteral("BitbtnNuevo"));
        Form8->Listview1->selectRecord(2);
        click(Form8, QStringLiteral("BitbtnModificar"));
    });
    // Nuevo opens with no number, and Modificar with the number of the selected record 2.
    EXPECT_EQ(opened,
        (std::vector<std::pair<QString, std::string>> { { rsnuevo, "" }, { rsmodificar, invoiceNumberOf(2) } }));
    EXPECT_EQ(seams.modalWindows, (std::vector<QString> { "Form8", "Form9", "Form9" }));
}

// Damaged records in both tables the list reads: each file said once as the list opens, naming its first damaged
// line and field; the bad total shows as the 0 it reads as; deleting an invoice (the list fills again) and
// opening the editor (which reads clientes.txt again) within the same opening say nothing more.
TEST_F(InvoicingTest, damagedRecordsOfBothTablesAreSaidOnceWhenTheListOpens)
{
    // The bad total is stored through the table class, so the record keeps its layout and only the
    // field's content is wrong. Record 2 is the file's third line, after the header, hence "línea
    // 3" in the message.
    TTXTDB invoices("factura.txt");
    ASSERT_EQ(invoices.Open(), 0);
    invoices.setCurrent(2);
    invoices.SetField("TOTAL", "siete");
    invoices.Save();
    // Index 3 counts the header as 0, so the message says "línea 4". Cut to 100 of 567 characters,
    // the record ends inside DIR1.
    ResizeLine("clientes.txt", 3, 100);
    seams.confirmAnswers = { true };
    seams.modalSteps.push_back([](Form *form) { click(form, QStringLiteral("ButtonCerrar")); });
    inList([&] {
        ASSERT_EQ(Form8->Listview1->rowCount(), 4);
        EXPECT_EQ(row(1), QStringList({ "00000007", "02-02-2026", "---", "AB", "Crédito", "0" }));
        EXPECT_EQ(row(0).at(2), QStringLiteral("Ana Ruiz")) << "the records before the damage read as before";
        // Record 4 goes first because removing the last record leaves the number of record 1,
        // opened next, unchanged.
        Form8->Listview1->selectRecord(4);
        click(Form8, QStringLiteral("BitbtnEliminar"));
        Form8->Listview1->selectRecord(1);
        click(Form8, QStringLiteral("BitbtnModificar"));
    });
    // The order matters: the client table's message comes before the invoice table's, and the
    // deletion's question follows both.
    const std::vector<QString> expected = {
        QString::fromUtf8("El archivo clientes.txt tiene registros dañados: línea 4: tiene 100 caracteres y un "
                          "registro tiene 567, se corta en el campo DIR1."),
        QString::fromUtf8("El archivo factura.txt tiene registros dañados: línea 3, campo TOTAL: «siete» no es un "
                          "número."),
        rsdeletereg,
    };
    const std::vector<QString> said = seams.messageTexts();
    // Equal sizes are required before the loop indexes both lists, and they also prove that no
    // warning was repeated.
    ASSERT_EQ(said.size(), expected.size());
    // Only the beginnings are compared, since a message may go on, as the deletion's question does
    // with the invoice number.
    for (size_t i = 0; i < said.size(); ++i)
        EXPECT_TRUE(said[i].startsWith(expected[i])) << said[i].toStdString();
    EXPECT_EQ(seams.modalWindows, (std::vector<QString> { "Form8", "Form9" }));
}

TEST_F(InvoicingTest, helpOpensAtTheListsAnchor)
{
    inList([] { click(Form8, QStringLiteral("BitbtnAyuda")); });
    // Checked first because the next line reads the first launch, whose last element must contain
    // the anchor.
    ASSERT_EQ(seams.launches.size(), 1u);
    EXPECT_NE(seams.launches[0].back().find("#4._Opciones_basicas"), std::string::npos);
}

} // namespace
