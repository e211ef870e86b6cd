/*
 * Runs the save, delete, numbering and stock operations on real table files and checks both the
 * returned status and the bytes left behind. A save goes through its refusals first (no product,
 * short stock, number taken or record missing) and a refused one must leave the three tables as
 * they were, which tests check by comparing folder.state() before and after. Saving subtracts the
 * quantities of the new lines only; for a modification the stored quantities are put back earlier
 * by GiveBackStock, and TakeBackStock or RecoverDataFolder undoes that when no save follows.
 */
#include "core/invoicing/invoicesave.h"
#include "core/store/filecommit.h"
#include "core/util/errors.h"

#include "fuzz/invoicesave_reference.h"
#include "invoicefolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const std::string Stock10 = "10.00";

// Each line alone fits in the stock of 5.00, but together they take 7.00 and leave -2.00. A check
// made line by line would let both pass.
TEST(InvoiceStock, TwoLinesOfOneProductAreCheckedAgainstTheirTotal)
{
    struct Case
    {
        int sellWithoutStock;
        InvoiceSaveStatus status;
    };
    for (const Case c : { Case { 0, InvoiceSaveStatus::NoStock }, Case { 1, InvoiceSaveStatus::Saved } }) {
        SCOPED_TRACE(c.sellWithoutStock);
        InvoiceFolder folder({ { "TORN", "5.00", c.sellWithoutStock } }, {}, {});
        const auto before = folder.state();
        const InvoiceSaveResult result
            = SaveInvoice(folder.path(), newInvoice("00000001", { line("TORN", "3.00"), line("TORN", "4.00") }));
        EXPECT_EQ(result.status, c.status);
        if (c.status == InvoiceSaveStatus::NoStock) {
            EXPECT_EQ(result.shortageCode, "TORN");
            EXPECT_EQ(result.shortageStock, "-2.00");
            EXPECT_EQ(folder.state(), before) << "a refused save writes nothing";
        } else {
            // Right-aligned in 14 characters, then padded to the field's 17.
            TTXTDB inventory(folder.file("inventario.txt"));
            inventory.Open();
            // Index 0 is the header line, so the first record is at 1.
            const std::string record(inventory.lines()[1]);
            EXPECT_NE(record.find("         -2.00   "), std::string::npos) << record;
            EXPECT_EQ(folder.stock("TORN"), "-2.00");
        }
    }
}

TEST(InvoiceStock, TheFirstShortLineIsReported)
{
    struct Case
    {
        std::vector<InvoiceLine> lines;
        std::string code;
        std::string stock;
    };
    // The reported line is the one where the running total of its product first passes the stock,
    // and the reported stock is what would be left there. In the last case B takes 2.00 + 8.01
    // from 10.00, giving -0.01, while A uses up exactly its 2.00 and passes. The line without a
    // code takes no stock, whatever its quantity.
    const std::vector<Case> cases = {
        { { line("A", "1.00"), line("B", "1.00"), line("C", "4.00") }, "C", "-1.00" },
        { { line("C", "4.00"), line("A", "1.00"), line("B", "9.00") }, "C", "-1.00" },
        { { line("A", "2.00"), line("", "50.00"), line("A", "0.50") }, "A", "-0.50" },
        { { line("B", "2.00"), line("A", "2.00"), line("B", "8.01") }, "B", "-0.01" },
    };
    for (const Case &c : cases) {
        InvoiceFolder folder({ { "A", "2.00" }, { "B", Stock10 }, { "C", "3.00" } }, {}, {});
        const auto before = folder.state();
        const InvoiceSaveResult result = SaveInvoice(folder.path(), newInvoice("00000001", c.lines));
        EXPECT_EQ(result.status, InvoiceSaveStatus::NoStock);
        EXPECT_EQ(result.shortageCode, c.code);
        EXPECT_EQ(result.shortageStock, c.stock);
        EXPECT_EQ(folder.state(), before);
    }
}

TEST(InvoiceStock, AStockReachingExactlyZeroPassesAndUnknownCodesAreNotChecked)
{
    // GONE is not in the inventory and the last line has no code, so neither has a stock to
    // compare; both are saved all the same.
    InvoiceFolder folder({ { "A", "2.00" } }, {}, {});
    const InvoiceSaveResult result = SaveInvoice(
        folder.path(), newInvoice("00000001", { line("A", "2.00"), line("GONE", "9.00"), line("", "3.00") }));
    EXPECT_EQ(result.status, InvoiceSaveStatus::Saved);
    EXPECT_EQ(folder.stock("A"), "0.00");
}

TEST(InvoiceSave, AnExistingNumberIsRefusedAndNothingWritten)
{
    // The stock of 10.00 covers the sale, so the number is the one reason left for the refusal.
    InvoiceFolder folder({ { "A", Stock10 } }, { "00000004" }, { { "00000004", "A", "1.00" } });
    const auto before = folder.state();
    EXPECT_TRUE(InvoiceNumberExists(folder.path(), "00000004"));
    EXPECT_FALSE(InvoiceNumberExists(folder.path(), "00000005"));
    const InvoiceSaveResult result = SaveInvoice(folder.path(), newInvoice("00000004", { line("A", "1.00") }));
    EXPECT_EQ(result.status, InvoiceSaveStatus::NumberExists);
    EXPECT_EQ(folder.state(), before);
}

TEST(InvoiceSave, AModificationWhoseRecordIsGoneIsRefused)
{
    InvoiceFolder folder({ { "A", Stock10 } }, { "00000004" }, {});
    const auto before = folder.state();
    // The header still carries 00000004, which is stored, so a save that looked there would
    // succeed. The opened number is matched as text: "4" does not find 00000004.
    for (const char *opened : { "", "00000003", "00000005", "4" }) {
        InvoiceToSave invoice = modification("00000004", { line("A", "1.00") });
        invoice.openedNumber = opened;
        EXPECT_EQ(SaveInvoice(folder.path(), invoice).status, InvoiceSaveStatus::RecordMissing) << opened;
    }
    EXPECT_EQ(folder.state(), before);
}

// An invoice that sells no product is refused before anything is read or written, new or modified; one line
// with a product is enough, and an invoice without a buyer (a counter sale) is saved.
TEST(InvoiceSave, AnInvoiceWithoutAProductIsRefused)
{
    struct Case
    {
        const char *name;
        std::vector<InvoiceLine> lines;
        InvoiceSaveStatus status;
    };
    const std::vector<Case> cases = {
        { "no lines", {}, InvoiceSaveStatus::NoProduct },
        { "an empty line", { { "", "", "", "" } }, InvoiceSaveStatus::NoProduct },
        { "lines with amounts and no code", { line("", "2.00"), line("", "1.00") }, InvoiceSaveStatus::NoProduct },
        { "a blank code", { line("   ", "1.00") }, InvoiceSaveStatus::NoProduct },
        { "one product among lines without", { line("", "1.00"), line("A", "1.00"), line("", "3.00") },
            InvoiceSaveStatus::Saved },
        { "a code no longer in the inventory", { line("GONE", "1.00") }, InvoiceSaveStatus::Saved },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The helper and the save must agree on what counts as a product: a code of blanks does
        // not, and a code unknown to the inventory does.
        EXPECT_EQ(InvoiceHasProduct(c.lines), c.status == InvoiceSaveStatus::Saved);
        for (const bool isNew : { true, false }) {
            // Built anew for each run, because a saved case changes the tables and would spoil the
            // comparison for the next one.
            InvoiceFolder folder({ { "A", Stock10 } }, { "00000004" }, { { "00000004", "A", "1.00" } });
            const auto before = folder.state();
            const InvoiceToSave invoice = isNew ? newInvoice("00000005", c.lines) : modification("00000004", c.lines);
            EXPECT_EQ(SaveInvoice(folder.path(), invoice).status, c.status) << (isNew ? "new" : "modified");
            if (c.status != InvoiceSaveStatus::Saved) {
                EXPECT_EQ(folder.state(), before) << "a refused save writes nothing";
            }
        }
    }
}

// No product is the save's first refusal: it is said before a number that exists or a stock that is short,
// since neither matters until the invoice sells something.
TEST(InvoiceSave, NoProductComesBeforeTheNumberAndStockChecks)
{
    InvoiceFolder folder({ { "A", "0.00" } }, { "00000004" }, {});
    const auto before = folder.state();
    // This invoice also reuses a stored number, yet the missing product is what is reported.
    EXPECT_EQ(
        SaveInvoice(folder.path(), newInvoice("00000004", { line("", "1.00") })).status, InvoiceSaveStatus::NoProduct);
    // Number taken and stock short at once: the stock is reported, so its check comes before the
    // number's.
    EXPECT_EQ(
        SaveInvoice(folder.path(), newInvoice("00000004", { line("A", "1.00") })).status, InvoiceSaveStatus::NoStock);
    EXPECT_EQ(folder.state(), before);
}

TEST(InvoiceSave, ACounterSaleWithoutBuyerIsSaved)
{
    InvoiceFolder folder({ { "A", Stock10 } }, {}, {});
    InvoiceToSave invoice = newInvoice("00000001", { line("A", "2.00") });
    invoice.header.buyer.clear();
    invoice.header.address1.clear();
    invoice.header.address2.clear();
    ASSERT_EQ(SaveInvoice(folder.path(), invoice).status, InvoiceSaveStatus::Saved);
    EXPECT_EQ(folder.stock("A"), "8.00");
    EXPECT_TRUE(InvoiceNumberExists(folder.path(), "00000001"));
}

TEST(InvoiceSave, TheSavedLinesMoveToTheEndAndOtherInvoicesStayUntouched)
{
    // The lines of 00000002 lie between those of the other two, so removing them has to close a
    // gap and not just cut the end.
    InvoiceFolder folder({ { "A", Stock10 }, { "B", Stock10 } }, { "00000001", "00000002", "00000003" },
        { { "00000001", "A", "1.00" }, { "00000002", "A", "1.00" }, { "00000002", "B", "2.00" },
            { "00000003", "B", "1.00" } });
    TTXTDB before(folder.file("items.txt"));
    before.Open();
    // Records 1 and 4 belong to the invoices that are not saved. They are kept as whole lines, so
    // a change in padding would show too.
    const std::string line1(before.lines()[1]);
    const std::string line4(before.lines()[4]);

    ASSERT_EQ(
        SaveInvoice(folder.path(), modification("00000002", { line("B", "1.00"), line("A", "2.00"), line("", "1.00") }))
            .status,
        InvoiceSaveStatus::Saved);
    // The order within the saved invoice is that of the lines passed in; the untouched ones keep
    // their order and close up before them.
    EXPECT_EQ(folder.itemNumbers(),
        (std::vector<std::string> { "00000001", "00000003", "00000002", "00000002", "00000002" }));
    TTXTDB after(folder.file("items.txt"));
    after.Open();
    EXPECT_EQ(after.lines()[1], line1);
    EXPECT_EQ(after.lines()[2], line4);
    // Records 3 to 5 are the three saved lines: B, A and the one without a product.
    after.setCurrent(3);
    EXPECT_EQ(after.GetField("ITEM"), "B");
    after.setCurrent(5);
    EXPECT_EQ(after.GetField("ITEM"), "") << "a line without product keeps an empty code";
    EXPECT_EQ(after.GetField("COSTO"), "") << "and an empty cost";
    EXPECT_EQ(after.GetField("CANTIDAD"), "1.00");
}

TEST(InvoiceSave, EachLineTakesTheProductsCostOrNoneWhenTheCodeIsUnknown)
{
    // A cost of 33.10 differs from newInvoice's and line's own figures, so finding it in the saved
    // line shows that it was read from the inventory during the save.
    InvoiceFolder folder({ { "A", Stock10, 0, "33.10" } }, {}, {});
    ASSERT_EQ(SaveInvoice(folder.path(), newInvoice("00000009", { line("A", "1.00"), line("GONE", "1.00") })).status,
        InvoiceSaveStatus::Saved);
    EXPECT_EQ(folder.field("items.txt", "ITEM", "A", "COSTO"), "33.10");
    EXPECT_EQ(folder.field("items.txt", "ITEM", "GONE", "COSTO"), "");
    EXPECT_EQ(folder.field("factura.txt", "NRO_FACT", "00000009", "FECHA_FACT"), "15-03-2024");
    EXPECT_EQ(folder.field("factura.txt", "NRO_FACT", "00000009", "TOTAL"), "42.40");
}

TEST(InvoiceSave, TheDateOfLastSaleNeverMovesBack)
{
    struct Case
    {
        std::string stored;
        std::string invoiceDate;
        std::string expected;
    };
    // Dates are written day first, so as text 31-12-2024 sorts after 01-01-2025 and would wrongly
    // replace it.
    const std::vector<Case> cases = {
        { "", "15-03-2024", "15-03-2024" }, // the first sale sets it
        { "10-03-2024", "15-03-2024", "15-03-2024" },
        { "20-03-2024", "15-03-2024", "20-03-2024" }, // an earlier invoice leaves it
        { "15-03-2024", "15-03-2024", "15-03-2024" },
        { "01-01-2025", "31-12-2024", "01-01-2025" }, // compared as dates, not as texts
        { "31-12-2023", "01-01-2024", "01-01-2024" },
        { "10-03-2024", "", "10-03-2024" }, // an empty invoice date changes nothing
        { "", "", "" }, { "roto", "15-03-2024", "15-03-2024" }, // a damaged date counts as day zero
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored + " / " + c.invoiceDate);
        // The stored date is the fifth value of the product; the stock is ample, so no case stops
        // before the date is handled.
        InvoiceFolder folder({ { "A", Stock10, 0, "1.00", c.stored } }, {}, {});
        ASSERT_EQ(SaveInvoice(folder.path(), newInvoice("00000001", { line("A", "1.00") }, c.invoiceDate)).status,
            InvoiceSaveStatus::Saved);
        EXPECT_EQ(folder.field("inventario.txt", "CODIGO", "A", "ULT_VEN"), c.expected);
    }
}

TEST(InvoiceStockBookkeeping, GiveBackTakeBackAndSaveOfAModification)
{
    InvoiceFolder folder({ { "A", Stock10 } }, { "00000001" }, { { "00000001", "A", "     5.00" } });
    const std::vector<InvoiceLine> loaded = LoadInvoiceLines(folder.path(), "00000001");
    ASSERT_EQ(loaded.size(), 1u);

    // The stored line's 5.00 goes back on the shelf, 10.00 + 5.00 = 15.00, so that the editor can
    // check new quantities as if the invoice had not been made.
    StockGiveBack given = GiveBackStock(folder.path(), "00000001", loaded);
    EXPECT_EQ(folder.stock("A"), "15.00");
    TakeBackStock(folder.path(), given); // Cerrar
    EXPECT_EQ(folder.stock("A"), "10.00");

    given = GiveBackStock(folder.path(), "00000001", loaded);
    // Starts from 15.00 and takes the new 7.00, leaving 8.00. Without the give back before it the
    // old 5.00 would stay subtracted as well, and the result would be 3.00.
    ASSERT_EQ(
        SaveInvoice(folder.path(), modification("00000001", { line("A", "7.00") })).status, InvoiceSaveStatus::Saved);
    EXPECT_EQ(folder.stock("A"), "8.00");
    // A successful save has to end the pending give back. Were it still pending, recovery would
    // take 5.00 once more and leave 3.00.
    EXPECT_TRUE(RecoverDataFolder(folder.path()).empty()) << "a saved modification leaves nothing to take back";
    EXPECT_EQ(folder.stock("A"), "8.00");
}

TEST(InvoiceStockBookkeeping, AModificationLeftOpenIsTakenBackOnceAtTheNextStart)
{
    InvoiceFolder folder({ { "A", Stock10 }, { "B", "1.00" } }, { "00000003" },
        { { "00000003", "A", "5.00" }, { "00000003", "B", "0.50" }, { "00000003", "", "2.00" } });
    const auto before = folder.state();
    // The returned value is dropped, as it would be if the program died. Recovery therefore has to
    // work from what is on disk, with the folder path alone.
    GiveBackStock(folder.path(), "00000003", LoadInvoiceLines(folder.path(), "00000003"));
    EXPECT_EQ(folder.stock("A"), "15.00");
    EXPECT_EQ(folder.stock("B"), "1.50");
    // The program dies here, with the editor open.
    const std::vector<std::string> messages = RecoverDataFolder(folder.path());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("00000003"), std::string::npos) << messages[0];
    // As Cerrar leaves it: the stock as before, written in the invoice's stock form.
    EXPECT_EQ(folder.stock("A"), "10.00");
    EXPECT_EQ(folder.stock("B"), "1.00");
    // The invoices and lines are compared with the state at the start, but the inventory is not,
    // since its stock texts were rewritten and may be aligned differently.
    const auto after = folder.state();
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    // Run again it must find nothing to do; a second taking back would bring A down to 5.00.
    EXPECT_TRUE(RecoverDataFolder(folder.path()).empty());
    EXPECT_EQ(folder.state(), after);
}

TEST(InvoiceLines, OnlyTheFirstRunOfAnInvoiceIsLoaded)
{
    // A run is a stretch of neighbouring records with one number. For 00000001 that is A and the
    // line without a code; C comes after a line of 00000002 and is left out. For 00000002 it is X
    // alone.
    InvoiceFolder folder({}, { "00000001", "00000002" },
        { { "00000002", "X", "9.00" }, { "00000001", "A", "1.00", "3.00" }, { "00000001", "", "2.00" },
            { "00000002", "Y", "1.00" }, { "00000001", "C", "3.00" } });
    const std::vector<InvoiceLine> lines = LoadInvoiceLines(folder.path(), "00000001");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].code, "A");
    EXPECT_EQ(lines[0].desc, "Producto A");
    EXPECT_EQ(lines[0].quantity, "1.00");
    EXPECT_EQ(lines[0].price, "3.00");
    EXPECT_EQ(lines[1].code, "");
    EXPECT_EQ(LoadInvoiceLines(folder.path(), "00000002").size(), 1u);
    EXPECT_TRUE(LoadInvoiceLines(folder.path(), "00000007").empty());
}

TEST(InvoiceNumber, NextIsTheLargestPlusOneInEightDigits)
{
    struct Case
    {
        std::vector<std::string> numbers;
        std::string next;
    };
    // The largest number counts, not the last one in the file. Eight digits is a minimum width and
    // not a limit: after 99999999 comes a number of nine digits.
    const std::vector<Case> cases = {
        { {}, "00000001" },
        { { "00000007", "00000012" }, "00000013" },
        { { "00000012", "00000007" }, "00000013" },
        { { "abc", "" }, "00000001" }, // numbers that do not read count as 0
        { { "99999999" }, "100000000" },
    };
    for (const Case &c : cases) {
        InvoiceFolder folder({}, c.numbers, {});
        EXPECT_EQ(NextInvoiceNumber(folder.path()), c.next);
    }
}

TEST(InvoiceDelete, TheRecordAndTheFirstRunOfItsLinesGoTogether)
{
    InvoiceFolder folder({ { "A", Stock10 } }, { "00000001", "00000002", "00000003" },
        { { "00000002", "A", "1.00" }, { "00000002", "A", "2.00" }, { "00000001", "A", "1.00" },
            { "00000002", "A", "3.00" } });
    const std::string inventory = folder.bytes("inventario.txt");
    // The 2 is a position in factura.txt counted from 1, not an invoice number. It holds 00000002,
    // whose first two lines go while its separate later line stays.
    ASSERT_TRUE(DeleteInvoice(folder.path(), 2));
    EXPECT_EQ(folder.itemNumbers(), (std::vector<std::string> { "00000001", "00000002" }));
    EXPECT_EQ(folder.field("factura.txt", "NRO_FACT", "00000002", "NRO_FACT"), "<none>");
    EXPECT_EQ(folder.bytes("inventario.txt"), inventory) << "the stock is not given back";

    // 00000003 moved up to position 2 when the record before it went, so the same argument now
    // deletes another invoice.
    ASSERT_TRUE(DeleteInvoice(folder.path(), 2)); // 00000003, which has no line
    EXPECT_EQ(folder.itemNumbers(), (std::vector<std::string> { "00000001", "00000002" }));
    const auto before = folder.state();
    // One record is left, so 2 lies past the end and 0 before the start; both give false and write
    // nothing.
    EXPECT_FALSE(DeleteInvoice(folder.path(), 2));
    EXPECT_FALSE(DeleteInvoice(folder.path(), 0));
    EXPECT_EQ(folder.state(), before);
}

TEST(InvoiceSave, ABrokenHeaderIsNeverSavedOver)
{
    InvoiceFolder folder({ { "A", Stock10 } }, {}, {});
    // The width of DESC, 6x0, is not a number, so the fields of the records cannot be located.
    const std::string broken = "INVENTARIO CODIGO-A14 DESC-A6x0 CANT_ALM-N17\nA\n";
    writeBytes(folder.file("inventario.txt"), broken);
    const auto before = folder.state();
    // Raised as an exception and not as a status. All three tables must still be as they were, so
    // the failure has to come before the first write.
    EXPECT_THROW(SaveInvoice(folder.path(), newInvoice("00000001", { line("A", "1.00") })), EFileError);
    EXPECT_EQ(folder.state(), before);
}

// The core against the plain step-by-step procedure: the same operations on two copies of a folder leave the
// three tables byte for byte equal.
TEST(InvoiceSave, TheFilesAreByteForByteThoseOfTheStepByStepProcedure)
{
    // Chosen to reach different branches: B may go below zero and has a last sale far ahead, C has
    // no stock and no cost, and the last code is 14 characters long.
    const std::vector<Product> products = { { "A", Stock10 }, { "B", "3.00", 1, "2.50", "01-01-2030" },
        { "C", "0.00", 1, "" }, { "LARGO-CODIGO14", "100.00" } };
    const std::vector<std::string> numbers = { "00000001", "00000002", "00000003" };
    // The lines of 00000002 are split into three runs, at records 2, 4 to 5, and 7, so an
    // operation that touched more than the first run would show in the comparison.
    const std::vector<StoredLine> stored = { { "00000001", "A", "1.00" }, { "00000002", "B", "2.00" },
        { "00000001", "C", "1.00" }, { "00000002", "A", "1.00" }, { "00000002", "", "1.00" },
        { "00000003", "A", "1.00" }, { "00000002", "B", "5.00" } };

    using Operation = std::function<void(const std::string &folder, bool core)>;
    // The invoice is captured by value, because the returned operation runs twice, once for each
    // folder, after this call has ended.
    auto saveOp = [](InvoiceToSave invoice) -> Operation {
        return [invoice](const std::string &folder, bool core) {
            const InvoiceSaveResult a = core ? SaveInvoice(folder, invoice) : stepbystep::save(folder, invoice);
            // Statuses are not compared between the two sides; this makes sure that neither
            // stopped for lack of stock, which would leave little to compare. B selling 4.50 from
            // 3.00 passes because of its flag.
            EXPECT_NE(a.status, InvoiceSaveStatus::NoStock);
        };
    };
    const std::vector<std::pair<std::string, Operation>> operations = {
        { "new invoice", saveOp(newInvoice("00000004", { line("A", "2.00"), line("B", "4.50"), line("", "1.00") })) },
        { "new invoice without lines", saveOp(newInvoice("00000004", {})) },
        { "modify the first", saveOp(modification("00000001", { line("C", "1.00"), line("A", "3.00") })) },
        { "modify a split run", saveOp(modification("00000002", { line("B", "1.00") })) },
        { "modify the last", saveOp(modification("00000003", { line("LARGO-CODIGO14", "99.99") }, "")) },
        { "modify to no lines", saveOp(modification("00000002", {})) },
        { "refused: number exists", saveOp(newInvoice("00000002", { line("A", "1.00") })) },
        { "long texts are cut", saveOp([] {
             // Called on the spot, so the table entry holds the finished invoice. The texts of 80,
             // 40 and 90 characters show that both sides cut them at the same place.
             InvoiceToSave i = newInvoice("00000005", { line("B", "1.00") });
             i.header.address1 = std::string(80, 'x');
             i.header.comment1 = std::string(40, 'y');
             i.lines[0].desc = std::string(90, 'd');
             return i;
         }()) },
        { "give back",
            [&](const std::string &folder, bool core) {
                // Both sides load through the same function, so what is compared is the writing of
                // the stock and not the reading of the lines.
                const std::vector<InvoiceLine> lines = LoadInvoiceLines(folder, "00000002");
                if (core)
                    GiveBackStock(folder, "00000002", lines);
                else
                    stepbystep::giveBack(folder, lines);
            } },
        { "give back and take back",
            [&](const std::string &folder, bool core) {
                const std::vector<InvoiceLine> lines = LoadInvoiceLines(folder, "00000002");
                // An opening closed untouched leaves the files as they were stored, byte for byte.
                if (core)
                    TakeBackStock(folder, GiveBackStock(folder, "00000002", lines));
            } },
        { "delete",
            [](const std::string &folder, bool core) {
                EXPECT_TRUE(core ? DeleteInvoice(folder, 2) : stepbystep::deleteInvoice(folder, 2));
            } },
        { "delete the last",
            [](const std::string &folder, bool core) {
                EXPECT_TRUE(core ? DeleteInvoice(folder, 3) : stepbystep::deleteInvoice(folder, 3));
            } },
    };
    for (const auto &[name, operation] : operations) {
        SCOPED_TRACE(name);
        // Both folders are built from the same lists for each operation, so none sees the effects
        // of another.
        InvoiceFolder core(products, numbers, stored);
        InvoiceFolder reference(products, numbers, stored);
        operation(core.path(), true);
        operation(reference.path(), false);
        // Covers the three tables alone; what the core keeps elsewhere in its folder to undo a
        // give back is not part of the comparison.
        EXPECT_EQ(core.state(), reference.state());
    }
}

} // namespace

// A modification finds its invoice by the number it was opened on. Another invoice removed meanwhile moves the
// records up, and the save still writes its own invoice, not the one now at its old place; its own invoice removed
// meanwhile is refused, with nothing written.
TEST(InvoiceSave, AModificationWritesTheInvoiceItWasOpenedOnWhereverItNowIs)
{
    InvoiceFolder folder({ { "A", Stock10 } }, { "00000001", "00000002", "00000003" }, { { "00000002", "A", "1.00" } });
    ASSERT_TRUE(DeleteInvoice(folder.path(), 1)); // 00000002 is now the first record, 00000003 the second
    InvoiceToSave changed = modification("00000002", { line("A", "2.00") });
    changed.header.seller = "OTRO";
    ASSERT_EQ(SaveInvoice(folder.path(), changed).status, InvoiceSaveStatus::Saved);
    EXPECT_EQ(folder.field("factura.txt", "NRO_FACT", "00000002", "VENDEDOR"), "OTRO");
    // The fixture leaves VENDEDOR empty, so a save that wrote to the old second place would show
    // OTRO here.
    EXPECT_EQ(folder.field("factura.txt", "NRO_FACT", "00000003", "VENDEDOR"), "");
    // 10.00 - 2.00: the 1.00 already stored is not returned by the save, as no GiveBackStock came
    // before it.
    EXPECT_EQ(folder.stock("A"), "8.00");
}

TEST(InvoiceSave, AModificationWhoseInvoiceWasRemovedMeanwhileWritesNothing)
{
    InvoiceFolder folder({ { "A", Stock10 } }, { "00000001", "00000002", "00000003" }, { { "00000002", "A", "1.00" } });
    ASSERT_TRUE(DeleteInvoice(folder.path(), 2)); // 00000003 takes the removed invoice's place
    const auto before = folder.state();
    // The second place is occupied again, by 00000003, so a save that trusted the position would
    // overwrite that invoice instead of refusing.
    EXPECT_EQ(SaveInvoice(folder.path(), modification("00000002", { line("A", "2.00") })).status,
        InvoiceSaveStatus::RecordMissing);
    EXPECT_EQ(folder.state(), before);
}
