// The CSV of a report: the receivables of the small shop byte for byte, and each kind of cell and field as a
// Spanish spreadsheet reads it.
#include "core/reports/csv.h"
#include "core/reports/receivables.h"
#include "core/reports/sales.h"
#include "reportfolder.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportCsv, ReceivablesByteForByte)
{
    const ShopFolder shop;
    const std::string expected = "\xEF\xBB\xBF"
                                 "Cliente;Nombre;No vencido;1-30;31-60;61-90;M\xC3\xA1s de 90;Total;A favor\r\n"
                                 "C-002;\"Ferreter\xC3\xAD"
                                 "a \"\"El Sol\"\"; S.A.\";0,00;0,00;0,00;0,00;157,25;157,25;0,00\r\n"
                                 "C-001;Ana P\xC3\xA9rez N\xC3\xBA\xC3\xB1"
                                 "ez;10,10;20,00;0,00;0,00;0,00;30,10;0,00\r\n"
                                 // The apostrophe keeps a spreadsheet from reading the dashes as a formula.
                                 "C-009;'---;0,00;0,00;0,00;0,00;0,00;0,00;20,00\r\n"
                                 "Total;;10,10;20,00;0,00;0,00;157,25;187,35;20,00\r\n";
    const Report report = Receivables(shop.path(), shopToday());
    EXPECT_EQ(ReportCsv(report), expected);

    WriteReportCsv(shop.file("cobrar.csv"), report);
    EXPECT_EQ(ReadWholeFile(shop.file("cobrar.csv")), expected);
}

TEST(ReportCsv, MonthsIntegersAndTheUndatedRow)
{
    const ShopFolder shop;
    const std::string csv = ReportCsv(SalesByMonth(shop.path(), {}));
    EXPECT_EQ(csv,
        "\xEF\xBB\xBFMes;Facturas;Total;Cobrado;Pendiente;A favor\r\n"
        "2025-01;1;100,00;100,00;0,00;0,00\r\n"
        "2025-02;2;240,50;90,25;150,25;20,00\r\n"
        "2025-03;0;0,00;0,00;0,00;0,00\r\n"
        "2025-04;2;10,10;0,00;10,10;0,00\r\n"
        "2025-05;1;30,00;10,00;20,00;0,00\r\n"
        "Sin fecha;1;7,00;0,00;7,00;0,00\r\n"
        "Total;7;387,60;200,25;187,35;20,00\r\n");
}

struct CellCase
{
    ReportCell cell;
    std::string field; // as written between the separators
};

TEST(ReportCsv, EachCellAsTheSpreadsheetReadsIt)
{
    const std::vector<CellCase> cases = {
        { ReportCell::Amount(DecimalAmount::Read("1234567.891")), "1234567,89" }, // no thousands separator
        { ReportCell::Amount(DecimalAmount::Read("-0.5")), "-0,50" },
        { ReportCell::Amount(DecimalAmount::Read("-0.001")), "0,00" },
        { ReportCell::Amount(DecimalAmount::Read("2.005")), "2,01" },
        { ReportCell::Date(EncodeDate(2024, 3, 5)), "05-03-2024" },
        { ReportCell::Month(2024, 3), "2024-03" },
        { ReportCell::Integer(-12), "-12" },
        { ReportCell::Text("plain, with a comma"), "plain, with a comma" },
        { ReportCell::Text("a;b"), "\"a;b\"" },
        { ReportCell::Text("say \"hi\""), "\"say \"\"hi\"\"\"" },
        { ReportCell::Text("two\nlines"), "\"two\nlines\"" },
        { ReportCell::Text("cr\rhere"), "\"cr\rhere\"" },
        { ReportCell::Text("\xF1\xE1\xC1\xFF\xA0"), "\xC3\xB1\xC3\xA1\xC3\x81\xC3\xBF\xC2\xA0" },
        { ReportCell::Text(""), "" },
    };
    for (const CellCase &c : cases) {
        SCOPED_TRACE(c.field);
        Report report;
        report.columns = { "A", "B" };
        report.rows = { { ReportCell::Text("x"), c.cell } };
        EXPECT_EQ(ReportCsv(report),
            "\xEF\xBB\xBF"
            "A;B\r\nx;"
                + c.field + "\r\n");
    }
}

// A spreadsheet opening the file runs a field that begins with =, +, -, @ (and, after some imports, a tab or a
// carriage return) as a formula: such a text goes out behind an apostrophe, which marks it as text. Numbers and
// dates keep their sign and form; a character further in is harmless.
TEST(ReportCsv, TextThatWouldRunAsAFormulaGetsAnApostrophe)
{
    const std::vector<CellCase> cases = {
        { ReportCell::Text("=1+1"), "'=1+1" },
        { ReportCell::Text("=HYPERLINK(\"http://x\";\"y\")"), "\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\"" },
        { ReportCell::Text("+34 600 000 000"), "'+34 600 000 000" },
        { ReportCell::Text("-12.50"), "'-12.50" },
        { ReportCell::Text("@SUM(A1:A9)"), "'@SUM(A1:A9)" },
        { ReportCell::Text("\tcmd"), "'\tcmd" },
        { ReportCell::Text("\rcmd"), "\"'\rcmd\"" },
        { ReportCell::Text("'quoted"), "'quoted" },
        { ReportCell::Text(" =1+1"), " =1+1" },
        { ReportCell::Text("a=b"), "a=b" },
        { ReportCell::Text("00012"), "00012" },
        { ReportCell::Amount(DecimalAmount::Read("-12.5")), "-12,50" },
        { ReportCell::Integer(-3), "-3" },
    };
    for (const CellCase &c : cases) {
        SCOPED_TRACE(c.field);
        Report report;
        report.columns = { "A" };
        report.rows = { { c.cell } };
        EXPECT_EQ(ReportCsv(report),
            "\xEF\xBB\xBF"
            "A\r\n"
                + c.field + "\r\n");
    }
}

// A decimal point goes with a comma between fields, as a spreadsheet in a point language splits them; the
// comma choice is today's file byte for byte.
TEST(ReportCsv, TheDecimalChoiceSetsBothSeparators)
{
    Report report;
    report.columns = { "Nombre", "Importe", "Fecha" };
    report.rows = { { ReportCell::Text("Paz, S.A."), ReportCell::Amount(DecimalAmount::Read("1234.5")),
                        ReportCell::Date(EncodeDate(2024, 3, 5)) },
        { ReportCell::Text("a;b"), ReportCell::Amount(DecimalAmount::Read("-0.5")), ReportCell::Text("") } };
    report.total = ReportRow { ReportCell::Text("Total"), ReportCell::Amount(DecimalAmount::Read("1234")),
        ReportCell::Text("") };
    EXPECT_EQ(ReportCsv(report, CsvDecimal::Point),
        "\xEF\xBB\xBFNombre,Importe,Fecha\r\n"
        "\"Paz, S.A.\",1234.50,05-03-2024\r\n"
        "a;b,-0.50,\r\n"
        "Total,1234.00,\r\n");
    EXPECT_EQ(ReportCsv(report, CsvDecimal::Comma),
        "\xEF\xBB\xBFNombre;Importe;Fecha\r\n"
        "Paz, S.A.;1234,50;05-03-2024\r\n"
        "\"a;b\";-0,50;\r\n"
        "Total;1234,00;\r\n");
    EXPECT_EQ(ReportCsv(report, CsvDecimal::Comma), ReportCsv(report));

    const ShopFolder shop;
    WriteReportCsv(shop.file("punto.csv"), report, CsvDecimal::Point);
    EXPECT_EQ(ReadWholeFile(shop.file("punto.csv")), ReportCsv(report, CsvDecimal::Point));
}

TEST(ReportCsv, FailedReportIsItsTitleRowOnly)
{
    const TempDir dir;
    const Report report = SalesByClient(dir.path().string(), {});
    EXPECT_EQ(ReportCsv(report),
        "\xEF\xBB\xBF"
        "Cliente;Nombre;Facturas;Total;Cobrado;Pendiente\r\n");
}

} // namespace
