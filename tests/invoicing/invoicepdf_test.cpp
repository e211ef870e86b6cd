// The PDF kept of every invoice Guardar-Imprimir prints: made by the page renderer in the program and read back as
// a PDF reader sees it, the setting that turns it off, each failure as one message with the invoice saved, and the
// invoice printed from the preview on a real print queue.
#include "invoicing/invoicingtest.h"

#include "core/print/invoiceprintjob.h"
#include "core/records/companysettings.h"
#include "forms/pagepreview.h"
#include "forms/pagerenderer.h"
#include "forms/plugins.h"
#include "forms/controls.h"
#include "forms/recordlistmodel.h"
#include "forms/recordlistview.h"
#include "invoicing/factura.h"
#include "invoicing/facturar.h"
#include "invoicing/invoicepdf.h"
#include "invoicing/invoicegrid.h"
#include "support/chromiumpdf.h"
#include "support/privateprintsystem.h"
#include "support/realmessageboxes.h"
#include "support/tables.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

const char *const kArchived = "facturas/2026/FACTURA-00000013.pdf";
const char *const kPrintedTitle = "Factura 00000013 - Ferretería La Tuerca Dorada";
// What the two-line invoice shows on paper, in order.
const std::vector<std::string> kTwoLinesPrinted = { "00000013", "15-12-2026", "Ferretería Núñez", "MART-16OZ", "3.00",
    "189.00", "567.00", "FLEX-5M", "2.00", "104.40", "208.80", "TOTAL" };

// A PDF of `pages` pages that a PDF reader shows.
QByteArray pdfOfPages(int pages)
{
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QPdfWriter writer(&bytes);
    QPainter painter(&writer);
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            writer.newPage();
        painter.drawText(QPointF(400, 400), QStringLiteral("Factura 00000013, hoja %1").arg(page));
    }
    painter.end();
    return bytes.data();
}

class InvoicePdfTest : public InvoicingTest
{
protected:
    void SetUp() override
    {
        InvoicingTest::SetUp();
        write("conf.txt",
            MakeConf({ { "NOMBRE", latin1("Ferretería La Tuerca Dorada") }, { "PNOMBRE", "1" },
                { "NAVEGADOR", "/usr/bin/chromium" }, { "PARAMETROS", "--new-window" } }));
    }
    // A new two-line invoice (00000013 of 15-12-2026) saved and printed with Guardar-Imprimir; `preview`, when
    // given, drives the preview window that shows it.
    void printNewInvoice(const std::function<void(Form *)> &preview = {})
    {
        inNewInvoiceFromTheMenu([&] {
            enterTwoLines();
            if (preview)
                seams.modalSteps.push_back(preview);
            click(Form9, QStringLiteral("ButtonGI"));
            EXPECT_FALSE(Form9->isVisible());
        });
    }
    fs::path file(const char *name) const { return fs::path(dir.path().toStdString()) / name; }
    bool invoiceSaved() const { return read("factura.txt").find("00000013") != std::string::npos; }
    // The PDFs anywhere under facturas/.
    std::vector<std::string> keptPdfs() const
    {
        std::vector<std::string> found;
        if (!fs::exists(file("facturas")))
            return found;
        for (const auto &entry : fs::recursive_directory_iterator(file("facturas")))
            if (entry.path().extension() == ".pdf")
                found.push_back(fs::relative(entry.path(), file("")).string());
        return found;
    }
    void setArchive(bool on, bool preview = false)
    {
        CompanySettingsTable conf(dir.path().toStdString());
        conf.open();
        CompanySettings settings = conf.read();
        settings.archivePdf = on;
        settings.previewPages = preview;
        conf.write(settings);
        conf.save();
    }
};

// The renderer itself (the web engine, started on the first page): the kept PDF holds the invoice as text.
TEST_F(InvoicePdfTest, thePdfKeptOfAPrintedInvoiceReadsBackAsItsPage)
{
    seams.useRealPageRenderer();
    printNewInvoice();
    ASSERT_TRUE(seams.messages.empty()) << seams.messages.front().text.toStdString();
    EXPECT_EQ(seams.launches.size(), 1u) << "the browser shows the page as before";
    ASSERT_EQ(keptPdfs(), std::vector<std::string> { kArchived });

    expectInOrder(pdfText(file(kArchived)), kTwoLinesPrinted);
    const std::string info = pdfInfo(file(kArchived));
    EXPECT_EQ(pdfInfoField(info, "Title"), kPrintedTitle) << info;
    EXPECT_EQ(pdfInfoField(info, "Pages"), "1") << info;
    EXPECT_EQ(pdfInfoField(info, "Page size"), "594.96 x 841.92 pts (A4)") << info;
}

// Forty lines do not fit on one A4 page: the second page starts with the lines' title row again.
TEST_F(InvoicePdfTest, fortyLinesFlowOntoASecondPageWithTheTitleRowRepeated)
{
    seams.useRealPageRenderer();
    std::vector<std::string> codes;
    for (int line = 1; line <= 40; ++line)
        codes.push_back("COD-" + std::to_string(line));
    const InvoicePrintValues values = manyLineInvoice("00000099", codes, "Producto", "2.00");
    const InvoicePrintJob job = PrintInvoicePage(values, dir.path().toStdString());
    const RenderedPdf rendered = RenderPagePdf(QString::fromStdString(job.page), "Factura 00000099");
    ASSERT_TRUE(rendered.error.isEmpty()) << rendered.error.toStdString();
    const fs::path pdf = file("forty.pdf");
    {
        std::ofstream(pdf, std::ios::binary) << rendered.pdf.toStdString();
    }
    const std::string text = pdfText(pdf);
    EXPECT_EQ(pdfInfoField(pdfInfo(pdf), "Pages"), "2");
    const size_t pageBreak = text.find('\f');
    ASSERT_NE(pageBreak, std::string::npos);
    const std::string second = text.substr(pageBreak);
    EXPECT_NE(second.find("Descripción"), std::string::npos) << "no title row on the second page:\n" << second;
    for (int line = 1; line <= 40; ++line)
        EXPECT_NE(findValue(text, "COD-" + std::to_string(line) + " "), std::string::npos) << line;
}

// The setting: on by default (a conf.txt without the field), off when cleared; off makes no PDF at all.
class InvoicePdfSettingTest : public InvoicePdfTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(InvoicePdfSettingTest, theArchiveSettingChoosesWhetherAPdfIsKept)
{
    const bool on = GetParam();
    if (!on)
        setArchive(false);
    EXPECT_EQ(read("conf.txt").find("ARCHIVOPDF") != std::string::npos, !on) << "the field joins only when cleared";
    printNewInvoice();
    EXPECT_TRUE(seams.messages.empty());
    EXPECT_TRUE(invoiceSaved());
    ASSERT_EQ(seams.renderedPages.size(), on ? 1u : 0u);
    if (on) {
        EXPECT_EQ(seams.renderedPages[0].second, latin1("Factura 00000013 - Ferretería La Tuerca Dorada"));
    }
    EXPECT_EQ(keptPdfs(), on ? std::vector<std::string> { kArchived } : std::vector<std::string> {});
}

INSTANTIATE_TEST_SUITE_P(OnAndOff, InvoicePdfSettingTest, ::testing::Bool());

// A renderer that fails: one message naming the PDF and the cause; the invoice saved, no PDF left.
TEST_F(InvoicePdfTest, aRendererThatFailsIsOneMessageAndTheInvoiceStaysSaved)
{
    SetPageRendererHook([](const QString &, const std::string &) {
        return RenderedPdf { {}, QStringLiteral("sin memoria") };
    });
    printNewInvoice();
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(seams.messages[0].text.contains(QLatin1String(kArchived))) << seams.messages[0].text.toStdString();
    EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("sin memoria")));
    EXPECT_TRUE(seams.messages[0].text.startsWith(QStringLiteral("La factura está guardada")));
    EXPECT_TRUE(invoiceSaved());
    EXPECT_TRUE(keptPdfs().empty());
    EXPECT_EQ(seams.launches.size(), 1u);
}

// A renderer plugin that is not there, with the real message box: one box naming the PDF and the plugin.
TEST_F(InvoicePdfTest, aMissingRendererIsOneRealMessage)
{
    seams.useRealPageRenderer(QDir(dir.path()).filePath(QStringLiteral("sin-generador")));
    RealMessageBoxes boxes(seams);
    printNewInvoice();
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains(QLatin1String(kArchived))) << boxes.texts[0].toStdString();
    EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("No se puede iniciar el generador de PDF")))
        << boxes.texts[0].toStdString();
    EXPECT_TRUE(invoiceSaved());
    EXPECT_TRUE(keptPdfs().empty());
}

// With the preview chosen, Guardar-Imprimir shows the invoice in the preview window instead of the browser, and the
// PDF kept is the one shown, made once.
TEST_F(InvoicePdfTest, thePreviewShowsTheInvoiceInsteadOfTheBrowser)
{
    seams.useRealPageRenderer();
    setArchive(true, true);
    printNewInvoice([](Form *form) {
        ASSERT_EQ(form->objectName(), QStringLiteral("FormVistaPrevia"));
        EXPECT_EQ(form->Caption(), QStringLiteral("Vista previa - Factura 00000013 - Ferretería La Tuerca Dorada"));
        EXPECT_EQ(child<QLabel>(form, QStringLiteral("LabelPaginas"))->text(), QStringLiteral("1 página"));
        activateWindowOf(form);
        QTest::keyClick(child<QWidget>(form, QStringLiteral("VistaPaginas")), Qt::Key_Escape);
        EXPECT_EQ(form->ModalResult(), mrCancel);
    });
    EXPECT_TRUE(seams.messages.empty()) << seams.messages.front().text.toStdString();
    EXPECT_TRUE(seams.launches.empty()) << "no browser";
    EXPECT_TRUE(invoiceSaved());
    EXPECT_EQ(keptPdfs(), std::vector<std::string> { kArchived });
    EXPECT_FALSE(Form9->isVisible());
}

// Printed for real: the preview's Imprimir sends the invoice to a queue of a print system of the test's own (a
// scheduler with the PDF printer's driver), through the printing library as the program does, and the page that
// reaches the printer reads as the invoice, under its title, with the copies chosen.
TEST_F(InvoicePdfTest, thePreviewPrintsTheInvoiceOnARealPrintQueue)
{
    PrivatePrintSystem printing;
    if (!printing.running())
        GTEST_SKIP() << "the print system of the test's own cannot start here: " << printing.problem();
    ASSERT_TRUE(printing.problem().empty()) << printing.problem();
    seams.useRealPageRenderer();
    SetPrintQueueHook({});
    setArchive(false, true);
    seams.printDialogSteps.push_back([](QPrinter *printer) {
        printer->setPrinterName(QString::fromLatin1(PrivatePrintSystem::queue()));
        EXPECT_EQ(printer->printerName(), QString::fromLatin1(PrivatePrintSystem::queue())) << "the system lists it";
        printer->setCopyCount(2);
        return true;
    });
    printNewInvoice([](Form *form) {
        QTest::mouseClick(child<QWidget>(form, QStringLiteral("BitbtnImprimir")), Qt::LeftButton);
        EXPECT_EQ(form->ModalResult(), mrNone) << "the preview stays open after printing";
        click(form, QStringLiteral("BitbtnCerrar"));
    });
    EXPECT_TRUE(seams.messages.empty()) << seams.messages.front().text.toStdString();

    PrivatePrintSystem::Job job;
    ASSERT_TRUE(printing.waitForJob(job, 120)) << printing.problem();
    EXPECT_EQ(job.title, kPrintedTitle);
    EXPECT_EQ(job.copies, "2");
    expectInOrder(pdfText(job.pdf), kTwoLinesPrinted);
    EXPECT_EQ(pdfInfoField(pdfInfo(job.pdf), "Pages"), "1");
}

// The page is made into a PDF once: the PDF shown is the PDF kept.
TEST_F(InvoicePdfTest, thePdfShownIsThePdfKept)
{
    setArchive(true, true);
    QBuffer made;
    made.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&made);
        QPainter(&writer).drawText(QPointF(400, 400), QStringLiteral("Factura 00000013"));
    }
    int renders = 0;
    SetPageRendererHook([&](const QString &, const std::string &) {
        ++renders;
        return RenderedPdf { made.data(), {} };
    });
    printNewInvoice([](Form *form) { click(form, QStringLiteral("BitbtnCerrar")); });
    EXPECT_EQ(renders, 1);
    EXPECT_TRUE(seams.messages.empty()) << seams.messages.front().text.toStdString();
    ASSERT_EQ(keptPdfs(), std::vector<std::string> { kArchived });
    EXPECT_EQ(read(kArchived), made.data().toStdString());
}

// A page the preview cannot show: one real message saying why, naming the PDF that was not kept, the invoice saved,
// the browser shows the page instead. A PDF the preview cannot read is not kept either.
struct PreviewFault
{
    const char *what;
    const char *rendererError; // empty: the stand-in, which is no PDF a reader can show
    bool archive;
    const char *cause;
};

void PrintTo(const PreviewFault &fault, std::ostream *out)
{
    *out << fault.what;
}

class InvoicePreviewFaultTest : public InvoicePdfTest, public ::testing::WithParamInterface<PreviewFault>
{
};

TEST_P(InvoicePreviewFaultTest, aPreviewThatCannotBeShownFallsBackToTheBrowser)
{
    const PreviewFault &fault = GetParam();
    setArchive(fault.archive, true);
    const QString rendererError = QString::fromUtf8(fault.rendererError);
    if (!rendererError.isEmpty())
        SetPageRendererHook([rendererError](const QString &, const std::string &) {
            return RenderedPdf { {}, rendererError };
        });
    RealMessageBoxes boxes(seams);
    printNewInvoice();
    ASSERT_EQ(boxes.texts.size(), 1);
    const QString notKept = fault.archive
        ? QStringLiteral("\nNo se ha guardado su PDF %1.").arg(QString::fromStdString(file(kArchived).string()))
        : QString();
    EXPECT_EQ(boxes.texts[0],
        QStringLiteral("No se puede mostrar la vista previa de la factura.\n") + QString::fromUtf8(fault.cause)
            + notKept + QStringLiteral("\nLa factura está guardada y se abre en el navegador."));
    EXPECT_TRUE(invoiceSaved());
    EXPECT_EQ(seams.launches.size(), 1u);
    EXPECT_TRUE(keptPdfs().empty());
}

const PreviewFault kPreviewFaults[] = {
    { "notAPdf", "", true, "No se puede mostrar la página: no es un PDF válido." },
    { "rendererFailsArchiveOn", "sin memoria", true, "sin memoria" },
    { "rendererFailsArchiveOff", "sin memoria", false, "sin memoria" },
};

INSTANTIATE_TEST_SUITE_P(Faults, InvoicePreviewFaultTest, ::testing::ValuesIn(kPreviewFaults),
    [](const ::testing::TestParamInfo<PreviewFault> &info) { return std::string(info.param.what); });

// The list's "PDF": left of Cerrar where nothing was; it shows the newest PDF kept of the selected invoice in the
// program's preview window, or says that there is none yet.
TEST_F(InvoicePdfTest, theListsPdfButtonShowsTheNewestPdfOrSaysThereIsNone)
{
    inList([&] {
        QWidget *pdf = child<QWidget>(Form8, QStringLiteral("BitbtnPDF"));
        EXPECT_TRUE(pdf->isVisible());
        for (QWidget *other :
            std::vector<QWidget *> { Form8->Bitbtn1, Form8->BitbtnExportar, Form8->Notebook1, Form8->LabelEstado })
            EXPECT_FALSE(pdf->geometry().intersects(other->geometry())) << other->objectName().toStdString();
        EXPECT_TRUE(Form8->rect().contains(pdf->geometry()));
        Form8->Listview1->selectRecord(1); // 00000012 of 01-02-2026, never printed here
        click(Form8, QStringLiteral("BitbtnPDF"));
    });
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].kind, MessageKind::Info);
    EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("00000012"))) << seams.messages[0].text.toStdString();
    EXPECT_TRUE(seams.launches.empty());
    seams.messages.clear();

    // Two versions of 00000013, one page and then two, as a modification prints it: the second is the newest.
    SetPageRendererHook([](const QString &, const std::string &) { return RenderedPdf { pdfOfPages(1), {} }; });
    printNewInvoice();
    const std::string page = dir.read(QStringLiteral("temp/print_factura.html"));
    const std::string plan = dir.path().toStdString();
    write("temp/print_factura.html", page + "<!-- changed -->");
    SetPageRendererHook([](const QString &, const std::string &) { return RenderedPdf { pdfOfPages(2), {} }; });
    ArchiveInvoicePdf(plan, plan + "/temp/print_factura.html", "00000013", "15-12-2026", "Factura 00000013");
    EXPECT_EQ(keptPdfs().size(), 2u);
    seams.launches.clear();
    inList([&] {
        Form8->Listview1->selectRecord(Form8->Listview1->recordModel()->rowCount());
        seams.modalSteps.push_back([](Form *form) {
            ASSERT_EQ(form->objectName(), QStringLiteral("FormVistaPrevia"));
            EXPECT_EQ(form->Caption(), QStringLiteral("Vista previa - Factura 00000013"));
            EXPECT_EQ(child<QLabel>(form, QStringLiteral("LabelPaginas"))->text(), QStringLiteral("2 páginas"));
            EXPECT_TRUE(form->isVisible());
            QTest::mouseClick(child<QWidget>(form, QStringLiteral("BitbtnCerrar")), Qt::LeftButton);
        });
        QTest::mouseClick(child<QWidget>(Form8, QStringLiteral("BitbtnPDF")), Qt::LeftButton);
        EXPECT_TRUE(seams.modalSteps.empty()) << "the preview was shown";
    });
    EXPECT_TRUE(seams.messages.empty()) << seams.messages.front().text.toStdString();
    EXPECT_TRUE(seams.launches.empty()) << "no viewer of the system is needed";
}

// Without the preview (its plugin missing), the system's viewer opens the PDF; without that either, a real message
// says why nothing opened.
TEST_F(InvoicePdfTest, withoutThePreviewTheListsPdfButtonSaysWhyNothingOpened)
{
    printNewInvoice();
    seams.launches.clear(); // the browser that showed the page
    const std::string pdf = file(kArchived).string();
    SetPluginFolder(QString::fromStdString(file("sin-plugin").string()));
    inList([&] {
        Form8->Listview1->selectRecord(Form8->Listview1->recordModel()->rowCount());
        click(Form8, QStringLiteral("BitbtnPDF"));
    });
    EXPECT_TRUE(seams.messages.empty()) << seams.messages.front().text.toStdString();
    ASSERT_EQ(seams.launches.size(), 1u);
    EXPECT_EQ(seams.launches[0], (std::vector<std::string> { "xdg-open", pdf }));

    seams.launchSucceeds = false;
    RealMessageBoxes boxes(seams);
    inList([&] {
        Form8->Listview1->selectRecord(Form8->Listview1->recordModel()->rowCount());
        QTest::mouseClick(child<QWidget>(Form8, QStringLiteral("BitbtnPDF")), Qt::LeftButton);
    });
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].startsWith(QStringLiteral("No se puede abrir %1.\n").arg(QString::fromStdString(pdf))))
        << boxes.texts[0].toStdString();
    EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("No se puede iniciar la vista previa")))
        << boxes.texts[0].toStdString();
    EXPECT_TRUE(boxes.texts[0].endsWith(QStringLiteral("Tampoco se puede iniciar xdg-open.")));
}

} // namespace
