// The report window: it opens on the current month's sales, each report shows what the core computes with only
// its own controls, a period typed key by key, a date that does not read, the CSV export and the printed page,
// the open invoices behind a debtor, and a damaged file said once in a real message box.
#include "reportstest.h"

#include "core/reports/catalog.h"
#include "core/reports/csv.h"
#include "core/reports/receivables.h"
#include "core/reports/sales.h"
#include "core/reports/stock.h"
#include "core/records/companysettings.h"
#include "core/datastore/settingsstore.h"
#include "core/datastore/store.h"
#include "forms/exportfile.h"
#include "forms/controls.h"
#include "forms/pagerenderer.h"
#include "reports/informes.h"
#include "reports/openinvoiceswindow.h"
#include "reports/reporttablemodel.h"
#include "reports/salesmonthchart.h"
#include "support/chromiumpdf.h"
#include "support/realmessageboxes.h"
#include "support/seams.h"
#include "support/tables.h"
#include "forms/launcher.h"

#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QtCharts/QChart>
#include <QtCharts/QValueAxis>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class ReportWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        writeShop(dir);
        seams.today = shopToday(); // 15-06-2025
    }

    void open()
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void choose(ReportKind kind)
    {
        const int index = window.ComboInforme->findData(static_cast<int>(kind));
        ASSERT_GE(index, 0);
        window.ComboInforme->setCurrentIndex(index);
    }

    // The period typed key by key into both boxes, each closed with Enter.
    void typePeriod(const char *from, const char *to)
    {
        typeDate(window.EditDesde, from);
        typeDate(window.EditHasta, to);
    }

    // The table as the user reads it, total row included.
    ShownRows shownTable() const
    {
        ShownRows rows;
        const ReportTableModel *model = window.model();
        for (int row = 0; row < model->rowCount(); ++row) {
            rows.emplace_back();
            for (int column = 0; column < model->columnCount(); ++column)
                rows.back().push_back(model->index(row, column).data().toString().toLatin1().toStdString());
        }
        return rows;
    }

    static ShownRows withTotal(const Report &report)
    {
        ShownRows rows = shownRows(report);
        if (report.total)
            rows.push_back(shownTotal(report));
        return rows;
    }

    std::string folder() const { return dir.path().toStdString(); }

    ProgramDir dir;
    Seams seams;
    TFormInformes window { dir.store() };
};

TEST_F(ReportWindow, opensOnTheCurrentMonthsSalesByMonth)
{
    open();
    EXPECT_EQ(window.EditDesde->text(), QStringLiteral("01-06-2025"));
    EXPECT_EQ(window.EditHasta->text(), QStringLiteral("30-06-2025"));
    EXPECT_EQ(window.shownKind(), ReportKind::SalesByMonth);
    EXPECT_EQ(shownTable(),
        (ShownRows { { "2025-06", "0", "0.00", "0.00", "0.00" }, { "Total", "0", "0.00", "0.00", "0.00" } }));
    EXPECT_EQ(window.GraficoVentas->months(), QStringList { QStringLiteral("2025-06") });
    EXPECT_TRUE(window.GraficoVentas->isVisible());
    EXPECT_TRUE(seams.messages.empty());
}

TEST_F(ReportWindow, aPeriodTypedKeyByKeyShowsItsMonthsAndTheirBars)
{
    open();
    typePeriod("01-01-2025", "31-05-2025");
    // February's overpaid invoice collected its 40.00; the 20.00 beyond it is "A favor", apart.
    EXPECT_EQ(shownTable(),
        (ShownRows { { "2025-01", "1", "100.00", "100.00", "0.00", "0.00" },
            { "2025-02", "2", "240.50", "90.25", "150.25", "20.00" },
            { "2025-03", "0", "0.00", "0.00", "0.00", "0.00" }, { "2025-04", "2", "10.10", "0.00", "10.10", "0.00" },
            { "2025-05", "1", "30.00", "10.00", "20.00", "0.00" },
            { "Total", "6", "380.60", "200.25", "180.35", "20.00" } }));
    EXPECT_EQ(window.GraficoVentas->months(), (QStringList { "2025-01", "2025-02", "2025-03", "2025-04", "2025-05" }));
    EXPECT_EQ(window.GraficoVentas->totals(), (QList<double> { 100.0, 240.5, 0.0, 10.1, 30.0 }));
    // A total that is not a number counts as zero, and the window says so.
    EXPECT_TRUE(window.LabelNotas->text().contains(QStringLiteral("no es un n")))
        << window.LabelNotas->text().toStdString();

    // An empty box leaves that end open.
    typePeriod("", "28-02-2025");
    EXPECT_EQ(shownTable(),
        (ShownRows { { "2025-01", "1", "100.00", "100.00", "0.00", "0.00" },
            { "2025-02", "2", "240.50", "90.25", "150.25", "20.00" },
            { "Total", "3", "340.50", "190.25", "150.25", "20.00" } }));
}

// Five years of months: the chart names as many months as its width holds, evenly, the first always; a wider
// window names more, and a new period leaves nothing of the last one's axes.
TEST_F(ReportWindow, theChartKeepsItsAxesAndReadableLabelsThroughResizesAndPeriods)
{
    window.resize(900, 620);
    open();
    typePeriod("01-01-2021", "31-05-2025");
    SalesMonthChart *chart = window.GraficoVentas;
    ASSERT_EQ(chart->months().size(), 53);
    const QStringList narrow = chart->monthLabels();
    ASSERT_FALSE(narrow.isEmpty());
    EXPECT_LT(narrow.size(), 53);
    EXPECT_EQ(narrow.front(), QStringLiteral("2021-01"));
    const qsizetype step = chart->months().indexOf(narrow.value(1));
    ASSERT_GT(step, 1);
    for (qsizetype at = 0; at < narrow.size(); ++at)
        EXPECT_EQ(narrow[at], chart->months().value(at * step)) << at;

    window.resize(1580, 980);
    QApplication::processEvents();
    EXPECT_GT(chart->monthLabels().size(), narrow.size());

    // The axes drawn are the chart's only ones, and they follow the period: January's 100.00, then February's 240.50.
    const auto highest = [chart] {
        const QList<QAbstractAxis *> axes = chart->chart()->axes(Qt::Vertical);
        EXPECT_EQ(axes.size(), 1);
        EXPECT_EQ(chart->chart()->axes(Qt::Horizontal).size(), 1);
        const auto *values = axes.empty() ? nullptr : qobject_cast<QValueAxis *>(axes.front());
        return values ? values->max() : -1.0;
    };
    typePeriod("01-01-2025", "31-01-2025");
    const double january = highest();
    EXPECT_GE(january, 100.0);
    EXPECT_LT(january, 240.5);
    EXPECT_EQ(chart->monthLabels(), QStringList { QStringLiteral("2025-01") });
    typePeriod("01-01-2025", "28-02-2025");
    EXPECT_GE(highest(), 240.5);
    EXPECT_EQ(chart->monthLabels(), (QStringList { QStringLiteral("2025-01"), QStringLiteral("2025-02") }));
}

// Another report starts at its first row, wherever the last one was scrolled to.
TEST_F(ReportWindow, anotherReportStartsAtItsFirstRow)
{
    open();
    typePeriod("01-01-2015", "31-05-2025");
    QTableView *table = window.TablaInforme;
    table->scrollToBottom();
    ASSERT_GT(table->verticalScrollBar()->value(), 0);
    choose(ReportKind::SalesByClient);
    EXPECT_EQ(table->verticalScrollBar()->value(), 0);
    choose(ReportKind::SalesByMonth);
    table->scrollToBottom();
    ASSERT_GT(table->verticalScrollBar()->value(), 0);
    typePeriod("01-01-2016", "31-05-2025");
    EXPECT_EQ(table->verticalScrollBar()->value(), 0);
}

TEST_F(ReportWindow, eachReportShowsWhatItComputesWithOnlyItsOwnControls)
{
    open();
    typePeriod("01-01-2025", "30-04-2025");
    const ReportPeriod period { EncodeDate(2025, 1, 1), EncodeDate(2025, 4, 30) };
    for (const ReportInfo &info : ReportCatalog()) {
        SCOPED_TRACE(std::string(info.title));
        choose(info.kind);
        ASSERT_EQ(window.shownKind(), info.kind);
        const Report expected = RunReport(
            { info.kind, folder(), info.hasPeriod ? period : ReportPeriod {}, shopToday(), kExpiringStockDays });
        EXPECT_EQ(shownTable(), withTotal(expected));
        EXPECT_EQ(window.EditDesde->isVisible(), info.hasPeriod);
        EXPECT_EQ(window.EditHasta->isVisible(), info.hasPeriod);
        EXPECT_EQ(window.SpinDias->isVisible(), info.hasDays);
        EXPECT_EQ(window.GraficoVentas->isVisible(), info.kind == ReportKind::SalesByMonth);
        EXPECT_TRUE(window.BitbtnCsv->isEnabled());
    }
    // The days ahead of Vencimientos: 31 takes in the padlock that expires in 31 days.
    choose(ReportKind::ExpiringStock);
    const size_t within30 = shownTable().size();
    window.SpinDias->setValue(31);
    EXPECT_EQ(shownTable(), withTotal(ExpiringStock(folder(), shopToday(), 31)));
    EXPECT_EQ(shownTable().size(), within30 + 1);
    EXPECT_TRUE(seams.messages.empty());
}

TEST_F(ReportWindow, aDateThatDoesNotReadShowsNothingUntilItIsMended)
{
    open();
    typePeriod("31-02-2025", "31-05-2025");
    EXPECT_TRUE(shownTable().empty());
    EXPECT_TRUE(window.LabelNotas->text().contains(QStringLiteral("«Desde» no es válida")))
        << window.LabelNotas->text().toStdString();
    EXPECT_FALSE(window.BitbtnCsv->isEnabled());
    EXPECT_FALSE(window.BitbtnImprimir->isEnabled());

    typePeriod("01-05-2025", "31-05-2025");
    EXPECT_EQ(shownTable(),
        (ShownRows { { "2025-05", "1", "30.00", "10.00", "20.00" }, { "Total", "1", "30.00", "10.00", "20.00" } }));
    EXPECT_TRUE(window.BitbtnCsv->isEnabled());
}

TEST_F(ReportWindow, exportWritesTheCsvOfTheReportShown)
{
    open();
    typePeriod("01-01-2025", "31-05-2025");
    choose(ReportKind::SalesByClient);
    const QString file = dir.filePath(QStringLiteral("clientes.csv"));
    seams.fileDialogAnswers.push_back(file);
    QTest::mouseClick(window.BitbtnCsv, Qt::LeftButton);
    const ReportPeriod period { EncodeDate(2025, 1, 1), EncodeDate(2025, 5, 31) };
    // No choice in the settings: the decimal of the system's language, the one the test runs under.
    EXPECT_EQ(dir.read(QStringLiteral("clientes.csv")),
        ReportCsv(SalesByClient(folder(), period), CsvDecimalForLocale(SystemDecimalPoint())));
    EXPECT_TRUE(seams.messages.empty());

    // Cancelled, nothing is written.
    seams.fileDialogAnswers.push_back(QString());
    QTest::mouseClick(window.BitbtnCsv, Qt::LeftButton);
    EXPECT_FALSE(std::filesystem::exists(dir.filePath(QStringLiteral("cancelado.csv")).toStdString()));
    EXPECT_TRUE(seams.fileDialogAnswers.empty());
}

// The dialog offers the workbook first and proposes one; the name chosen picks the writer: a workbook (a zip
// archive) for .xlsx, the CSV for .csv, with the decimal chosen in the settings.
TEST_F(ReportWindow, theFileNameChosenPicksTheWorkbookOrTheCsv)
{
    CompanySettings settings = dir.store().settings().read().values;
    settings.csvDecimal = SystemDecimalPoint() == ',' ? CsvDecimal::Point : CsvDecimal::Comma; // not the proposal
    dir.store().settings().save(settings);
    open();
    typePeriod("01-01-2025", "31-05-2025");
    choose(ReportKind::SalesByClient);
    seams.fileDialogAnswers.push_back(dir.filePath(QStringLiteral("ventas.xlsx")));
    QTest::mouseClick(window.BitbtnCsv, Qt::LeftButton);
    ASSERT_EQ(seams.fileDialogFilters.size(), 1u);
    EXPECT_TRUE(seams.fileDialogFilters[0].startsWith(QStringLiteral("Libro de Excel (*.xlsx)|*.xlsx|Archivos CSV")))
        << seams.fileDialogFilters[0].toStdString();
    EXPECT_EQ(dir.read(QStringLiteral("ventas.xlsx")).substr(0, 4), std::string("PK\x03\x04", 4));

    seams.fileDialogAnswers.push_back(dir.filePath(QStringLiteral("ventas.CSV")));
    QTest::mouseClick(window.BitbtnCsv, Qt::LeftButton);
    const ReportPeriod period { EncodeDate(2025, 1, 1), EncodeDate(2025, 5, 31) };
    EXPECT_EQ(dir.read(QStringLiteral("ventas.CSV")), ReportCsv(SalesByClient(folder(), period), *settings.csvDecimal));
    EXPECT_TRUE(seams.messages.empty());
}

TEST_F(ReportWindow, anExportThatFailsIsSaidInARealMessageBoxAndTheWindowGoesOn)
{
    open();
    seams.fileDialogAnswers.push_back(dir.filePath(QStringLiteral("no-hay/informe.csv")));
    {
        RealMessageBoxes boxes(seams);
        QTest::mouseClick(window.BitbtnCsv, Qt::LeftButton);
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_TRUE(boxes.texts[0].startsWith(QStringLiteral("No se ha podido exportar el informe.")))
            << boxes.texts[0].toStdString();
        EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("informe.csv"))) << boxes.texts[0].toStdString();
    }
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(shownTable().size(), 2u); // the month and the total row
}

TEST_F(ReportWindow, printWritesThePageAndOpensItInTheBrowser)
{
    open();
    choose(ReportKind::Receivables);
    QTest::mouseClick(window.BitbtnImprimir, Qt::LeftButton);
    ASSERT_EQ(seams.launches.size(), 1u);
    const std::string page = dir.filePath(QStringLiteral("temp/print_informe.html")).toStdString();
    EXPECT_EQ(seams.launches[0].back(), page);
    const std::string html = dir.read(QStringLiteral("temp/print_informe.html"));
    EXPECT_NE(html.find(">Cuentas por cobrar<"), std::string::npos);
    EXPECT_NE(html.find(">Al 15-06-2025<"), std::string::npos);
    EXPECT_NE(html.find(">187.35<"), std::string::npos) << "the total row";
    EXPECT_TRUE(seams.messages.empty());

    seams.launchSucceeds = false;
    QTest::mouseClick(window.BitbtnImprimir, Qt::LeftButton);
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("print_informe.html")))
        << seams.messages[0].text.toStdString();
}

// Imprimir with the real launcher: a browser that starts and ends at once with a failure, and one that does not
// exist, are each told once in a real message box naming the browser, why, and where the page was left.
TEST_F(ReportWindow, aBrowserThatWillNotStartIsToldOnceWithWhy)
{
    SetLauncherHook({});
    const QString browser = dir.filePath(QStringLiteral("chromium"));
    dir.write(QStringLiteral("chromium"),
        "#!/bin/sh\necho 'Running as root without --no-sandbox is not supported.' >&2\nexit 1\n");
    QFile::setPermissions(browser, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString page = dir.filePath(QStringLiteral("temp/print_informe.html"));
    struct Case
    {
        QString navegador;
        QStringList said;
    };
    const Case cases[] = {
        { browser,
            { QStringLiteral("«%1» se cerró nada más empezar, con el estado de salida 1.").arg(browser),
                QStringLiteral("Dijo: Running as root without --no-sandbox is not supported."), page } },
        { dir.filePath(QStringLiteral("no-existe")),
            { QStringLiteral("No se puede iniciar el navegador «%1»: el programa no existe o no se puede ejecutar.")
                    .arg(dir.filePath(QStringLiteral("no-existe"))),
                page } },
    };
    open();
    choose(ReportKind::Receivables);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.navegador.toStdString());
        dir.write(QStringLiteral("conf.txt"), MakeConf({ { "NAVEGADOR", c.navegador.toStdString() } }));
        RealMessageBoxes boxes(seams);
        activateWindowOf(&window);
        QTest::keyClick(&window, Qt::Key_R, Qt::AltModifier); // Imp&rimir
        QTest::qWait(3000); // past the launcher's watch
        ASSERT_EQ(boxes.texts.size(), 1) << boxes.texts.join(QLatin1Char('\n')).toStdString();
        for (const QString &part : c.said)
            EXPECT_TRUE(boxes.texts[0].contains(part)) << boxes.texts[0].toStdString();
        EXPECT_TRUE(window.isVisible());
    }
}

// With the preview chosen in the settings, Imprimir shows the report's page in the preview window (the real
// renderer and plugin) instead of the browser, and Guardar PDF there keeps it; a page that cannot be previewed is one
// message and goes to the browser after all.
TEST_F(ReportWindow, printShowsThePreviewWhenTheSettingsChooseIt)
{
    {
        CompanySettingsTable conf(dir.path().toStdString());
        conf.open();
        CompanySettings settings = conf.read();
        settings.previewPages = true;
        conf.write(settings);
        conf.save();
    }
    seams.useRealPageRenderer();
    open();
    choose(ReportKind::Receivables);
    const QString saved = dir.filePath(QStringLiteral("cobrar.pdf"));
    seams.fileDialogAnswers.push_back(saved);
    QString caption;
    seams.modalSteps.push_back([&](Form *form) {
        caption = form->Caption();
        click(form, QStringLiteral("BitbtnGuardar"));
        QTest::keyClick(form, Qt::Key_Escape);
    });
    QTest::mouseClick(window.BitbtnImprimir, Qt::LeftButton);
    EXPECT_EQ(caption, QStringLiteral("Vista previa - Cuentas por cobrar - Al 15-06-2025"));
    EXPECT_TRUE(seams.launches.empty());
    EXPECT_TRUE(seams.messages.empty()) << seams.messages.front().text.toStdString();
    const std::string text = pdfText(saved.toStdString());
    EXPECT_NE(text.find("Cuentas por cobrar"), std::string::npos) << text;
    EXPECT_NE(text.find("187.35"), std::string::npos) << text;

    SetPageRendererHook([](const QString &, const std::string &) {
        return RenderedPdf { {}, QStringLiteral("sin memoria") };
    });
    QTest::mouseClick(window.BitbtnImprimir, Qt::LeftButton);
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].text,
        QStringLiteral("No se puede mostrar la vista previa del informe.\nsin memoria\nEl informe se abre en el "
                       "navegador."));
    EXPECT_EQ(seams.launches.size(), 1u);
}

TEST_F(ReportWindow, aDoubleClickOnADebtorOpensTheirOpenInvoices)
{
    open();
    choose(ReportKind::Receivables);
    ASSERT_EQ(shownTable().at(0).at(0), "C-002");
    ShownRows opened;
    QString caption, totalLine;
    seams.modalSteps.push_back([&](Form *form) {
        auto *invoices = qobject_cast<OpenInvoicesWindow *>(form);
        ASSERT_TRUE(invoices);
        caption = form->Caption();
        totalLine = invoices->LabelTotal->text();
        totalLine = invoices->LabelTotal->text();
        for (int row = 0; row < invoices->model()->rowCount(); ++row) {
            opened.emplace_back();
            for (int column = 0; column < invoices->model()->columnCount(); ++column)
                opened.back().push_back(
                    invoices->model()->index(row, column).data().toString().toLatin1().toStdString());
        }
        QTest::keyClick(form, Qt::Key_Escape);
    });
    QTableView *table = window.TablaInforme;
    const QRect first = table->visualRect(table->model()->index(0, 1));
    // A real double click: the first press selects, the second opens.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
    EXPECT_EQ(seams.modalWindows, std::vector<QString> { QStringLiteral("FormFacturasAbiertas") });
    EXPECT_EQ(opened, withTotal(OpenInvoicesOf(folder(), "C-002", shopToday())));
    EXPECT_TRUE(caption.contains(QStringLiteral("C-002"))) << caption.toStdString();
    EXPECT_EQ(totalLine, QStringLiteral("2 facturas    Total: 207.50    Cobrado: 50.25    Pendiente: 157.25"));

    // The total row opens nothing.
    const int totalRow = table->model()->rowCount() - 1;
    const QRect total = table->visualRect(table->model()->index(totalRow, 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, total.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, total.center());
    EXPECT_EQ(seams.modalWindows.size(), 1u);
}

TEST_F(ReportWindow, aDamagedFileIsOneRealMessageAndNoFigures)
{
    dir.write(QStringLiteral("factura.txt"), "esto no es una cabecera\n");
    {
        RealMessageBoxes boxes(seams);
        open();
        QTest::qWait(50);
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("factura.txt"))) << boxes.texts[0].toStdString();
    }
    EXPECT_TRUE(shownTable().empty());
    EXPECT_FALSE(window.BitbtnCsv->isEnabled());
    EXPECT_FALSE(window.BitbtnImprimir->isEnabled());
    // The stock reports do not read the invoices: they still show.
    choose(ReportKind::LowStock);
    EXPECT_FALSE(shownTable().empty());
    EXPECT_TRUE(window.BitbtnCsv->isEnabled());
}

} // namespace
