// The preview window: a real PDF shown by the program's own preview plugin, its zoom, its print dialog (the seam
// sets the printer up as a user would; the pages go to a PDF printer), "Guardar PDF…", Cerrar and Escape, and each
// failure as one message with the window still open.
#include "forms/controls.h"
#include "forms/pagepreview.h"
#include "forms/plugins.h"
#include "forms/widgets.h"
#include "support/chromiumpdf.h"
#include "support/realmessageboxes.h"
#include "support/seams.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintEngine>
#include <QPrinter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

const QString kTitle = QStringLiteral("Factura 00000013 - La Tuerca");

// Page N of a test PDF carries a large square of the Nth colour, so that a printed page tells which it is.
const Qt::GlobalColor kPageColors[] = { Qt::red, Qt::green, Qt::blue };

// A PDF of `pages` A4 pages (three at most), each saying which it is.
QByteArray pdfOfPages(int pages)
{
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QPdfWriter writer(&bytes);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setTitle(kTitle);
    QPainter painter(&writer);
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            writer.newPage();
        painter.fillRect(QRect(1000, 1000, 4000, 4000), kPageColors[page - 1]); // 60 to 300 points from the corner
        painter.drawText(QPointF(400, 400), QStringLiteral("Hoja %1").arg(page));
    }
    painter.end();
    return bytes.data();
}

// The colour of the square on each page of a printed PDF, as pdftoppm draws the pages (N for a page without one).
std::string printedPageColors(const QString &pdf, int pages)
{
    const QString prefix = pdf + QStringLiteral(".hoja");
    const std::string command = "pdftoppm -r 10 -png '" + pdf.toStdString() + "' '" + prefix.toStdString() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::string colors;
    for (int page = 1; page <= pages; ++page) {
        const QColor pixel = QImage(prefix + QStringLiteral("-%1.png").arg(page)).pixelColor(25, 25);
        // The printer gets each page as a compressed picture: a colour within a few steps of the square's counts.
        const char *names = "RGB";
        char found = 'N';
        for (int color = 0; color < 3; ++color) {
            const QColor square(kPageColors[color]);
            if (std::abs(pixel.red() - square.red()) + std::abs(pixel.green() - square.green())
                    + std::abs(pixel.blue() - square.blue())
                < 60)
                found = names[color];
        }
        colors += found;
    }
    return colors;
}

// Chooses a print queue as the print dialog would. The tests see no print system (the test main hides the machine's,
// whatever queues it has) and QPrinter takes only the name of a queue the printing system lists, so the name is given
// to the printer's engine itself.
void chooseQueue(QPrinter *printer, const QString &queue)
{
    printer->printEngine()->setProperty(QPrintEngine::PPK_PrinterName, queue);
    ASSERT_EQ(printer->printerName(), queue);
    ASSERT_TRUE(printer->outputFileName().isEmpty());
}

class PagePreviewTest : public ::testing::Test
{
protected:
    // Shows the preview of `pdf`; `step` drives the shown window, then Cerrar closes it when it is still open.
    void preview(const QByteArray &pdf, const std::function<void(TFormVistaPrevia *)> &step)
    {
        seams.modalSteps.push_back([step](Form *form) {
            auto *window = qobject_cast<TFormVistaPrevia *>(form);
            ASSERT_NE(window, nullptr);
            step(window);
            if (window->ModalResult() == mrNone)
                click(window, QStringLiteral("BitbtnCerrar"));
        });
        const QString problem = ShowPagePreview(pdf, kTitle, QStringLiteral("FACTURA-00000013.pdf"));
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    }
    QString path(const char *name) const { return QDir(dir.path()).filePath(QLatin1String(name)); }
    std::filesystem::path file(const char *name) const { return path(name).toStdString(); }

    QTemporaryDir dir;
    Seams seams;
};

TEST_F(PagePreviewTest, showsEveryPageWithItsCountAndTheDocumentsTitle)
{
    preview(pdfOfPages(2), [](TFormVistaPrevia *window) {
        EXPECT_EQ(window->Caption(), QStringLiteral("Vista previa - ") + kTitle);
        EXPECT_EQ(window->LabelPaginas->text(), QStringLiteral("2 páginas"));
        EXPECT_TRUE(window->VistaPaginas->inherits("QPdfView"));
        EXPECT_TRUE(window->VistaPaginas->isVisible());
        EXPECT_GT(window->VistaPaginas->height(), window->height() / 2) << "the pages take the window's room";
        for (const char *name : { "BitbtnImprimir", "BitbtnGuardar", "BitbtnCerrar", "ComboZoom" })
            EXPECT_TRUE(child<QWidget>(window, QLatin1String(name))->isVisible()) << name;
        EXPECT_EQ(window->BitbtnImprimir->text(), QStringLiteral("&Imprimir…"));
        EXPECT_EQ(window->BitbtnGuardar->text(), QStringLiteral("&Guardar PDF…"));
    });
    preview(pdfOfPages(1),
        [](TFormVistaPrevia *window) { EXPECT_EQ(window->LabelPaginas->text(), QStringLiteral("1 página")); });
}

// Escape and Cerrar close the window, each typed or clicked as a user does.
TEST_F(PagePreviewTest, escapeAndCerrarCloseTheWindow)
{
    preview(pdfOfPages(1), [](TFormVistaPrevia *window) {
        activateWindowOf(window);
        QTest::keyClick(window->VistaPaginas, Qt::Key_Escape);
        EXPECT_EQ(window->ModalResult(), mrCancel);
    });
    preview(pdfOfPages(1), [](TFormVistaPrevia *window) {
        QTest::mouseClick(window->BitbtnCerrar, Qt::LeftButton);
        EXPECT_EQ(window->ModalResult(), mrCancel);
    });
}

// The zoom: the page's width at first; the list's choices; Ctrl++ and Ctrl+- step through the factors from 100 %
// and stop at the ends.
TEST_F(PagePreviewTest, theZoomFollowsTheListAndTheKeys)
{
    preview(pdfOfPages(2), [](TFormVistaPrevia *window) {
        EXPECT_EQ(window->zoom(), 0) << "fits the page's width";
        activateWindowOf(window);
        struct Step
        {
            const char *what;
            std::function<void()> act;
            double zoom;
            QString shown;
        };
        auto keys = [window](int key, int times) {
            return [window, key, times] {
                for (int i = 0; i < times; ++i)
                    QTest::keyClick(window->VistaPaginas, key, Qt::ControlModifier);
            };
        };
        const Step steps[] = {
            { "Ctrl++ from the width", keys(Qt::Key_Plus, 1), 1.0, QStringLiteral("100 %") },
            { "Ctrl++ again", keys(Qt::Key_Plus, 1), 1.25, QStringLiteral("125 %") },
            { "Ctrl++ past the end", keys(Qt::Key_Plus, 5), 2.0, QStringLiteral("200 %") },
            { "Ctrl+- past the start", keys(Qt::Key_Minus, 9), 0.5, QStringLiteral("50 %") },
            { "the whole page", [window] { window->ComboZoom->setCurrentIndex(1); }, -1,
                QStringLiteral("Página entera") },
            { "Ctrl+- from the whole page", keys(Qt::Key_Minus, 1), 1.0, QStringLiteral("100 %") },
            { "the width again", [window] { window->ComboZoom->setCurrentIndex(0); }, 0,
                QStringLiteral("Ajustar al ancho") },
        };
        for (const Step &step : steps) {
            step.act();
            EXPECT_EQ(window->zoom(), step.zoom) << step.what;
            EXPECT_EQ(window->ComboZoom->currentText(), step.shown) << step.what;
        }
    });
}

// Imprimir… asks the print dialog for a printer (here a PDF printer, as a user could choose one) and prints the
// pages and copies the dialog asks for, under the document's title.
TEST_F(PagePreviewTest, imprimirPrintsThePagesTheDialogAsksFor)
{
    struct Case
    {
        const char *name;
        int from, to; // 0, 0: every page
        int copies;
        const char *pages; // the colour of each page printed, in order
    };
    const Case cases[] = {
        { "todas.pdf", 0, 0, 1, "RGB" },
        { "segunda.pdf", 2, 2, 1, "G" },
        { "desde2.pdf", 2, 3, 1, "GB" },
        { "dos-copias.pdf", 2, 3, 2, "GBGB" },
    };
    for (const Case &item : cases) {
        const QString output = path(item.name);
        QString documentName;
        seams.printDialogSteps.push_back([&](QPrinter *printer) {
            documentName = printer->docName();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(output);
            if (item.from > 0) {
                printer->setPrintRange(QPrinter::PageRange);
                printer->setFromTo(item.from, item.to);
            }
            printer->setCopyCount(item.copies);
            return true;
        });
        preview(pdfOfPages(3), [](TFormVistaPrevia *window) {
            QTest::mouseClick(window->BitbtnImprimir, Qt::LeftButton);
            EXPECT_TRUE(window->isVisible()) << "the preview stays open after printing";
        });
        EXPECT_TRUE(seams.messages.empty()) << seams.messages.front().text.toStdString();
        EXPECT_EQ(documentName, kTitle);
        const std::string info = pdfInfo(output.toStdString());
        const int pages = static_cast<int>(std::strlen(item.pages));
        EXPECT_EQ(pdfInfoField(info, "Pages"), std::to_string(pages)) << item.name;
        EXPECT_EQ(printedPageColors(output, pages), item.pages) << item.name;
        EXPECT_NE(pdfInfoField(info, "Page size").find("(A4)"), std::string::npos) << info;
        // Each page reaches the printer as an opaque picture: a mask would show its edges on paper.
        const std::string pictures = pdfPictureList(output.toStdString());
        EXPECT_EQ(pictures.find("smask"), std::string::npos) << pictures;
    }
}

// A print queue of the system gets the PDF shown itself, under the document's title, with the pages and copies the
// dialog asks for.
TEST_F(PagePreviewTest, imprimirSendsThePdfItselfToAPrintQueue)
{
    struct Case
    {
        int from, to; // 0, 0: every page
        int copies;
        const char *pageRanges; // "" when every page goes
    };
    const Case cases[] = { { 0, 0, 1, "" }, { 2, 3, 2, "2-3" } };
    const QByteArray pdf = pdfOfPages(3);
    for (const Case &item : cases) {
        seams.printJobs.clear();
        seams.printDialogSteps.push_back([&](QPrinter *printer) {
            chooseQueue(printer, QStringLiteral("Oficina"));
            if (item.from > 0) {
                printer->setPrintRange(QPrinter::PageRange);
                printer->setFromTo(item.from, item.to);
            }
            printer->setCopyCount(item.copies);
            return true;
        });
        preview(pdf, [](TFormVistaPrevia *window) { click(window, QStringLiteral("BitbtnImprimir")); });
        EXPECT_TRUE(seams.messages.empty()) << seams.messages.front().text.toStdString();
        ASSERT_EQ(seams.printJobs.size(), 1u);
        const Seams::PrintJob &job = seams.printJobs[0];
        EXPECT_EQ(job.printer, QStringLiteral("Oficina"));
        EXPECT_EQ(job.title, kTitle);
        EXPECT_EQ(job.pdf, pdf);
        const auto option = [&job](const char *name) {
            for (const auto &[key, value] : job.options)
                if (key == name)
                    return value.toStdString();
            return std::string();
        };
        EXPECT_EQ(option("copies"), std::to_string(item.copies));
        EXPECT_EQ(option("page-ranges"), item.pageRanges);
        EXPECT_EQ(option("media"), "A4");
    }
}

// A queue that refuses the job: one real message naming the printer and the cause, the preview still open. Once
// with the printing system's answer stood in for, once with the printing system itself and a queue it has not.
TEST_F(PagePreviewTest, aQueueThatRefusesTheJobIsOneRealMessage)
{
    for (const bool realSystem : { false, true }) {
        const QString queue = realSystem ? QStringLiteral("zeltrav-cola-que-no-existe") : QStringLiteral("Oficina");
        seams.printQueueAnswer = QStringLiteral("cola llena");
        if (realSystem)
            SetPrintQueueHook({});
        seams.printDialogSteps.push_back([&queue](QPrinter *printer) {
            chooseQueue(printer, queue);
            return true;
        });
        RealMessageBoxes boxes(seams);
        preview(pdfOfPages(1), [](TFormVistaPrevia *window) {
            QTest::mouseClick(window->BitbtnImprimir, Qt::LeftButton);
            EXPECT_EQ(window->ModalResult(), mrNone);
        });
        ASSERT_EQ(boxes.texts.size(), 1);
        const QString refused = QStringLiteral("La impresora %1 no acepta el trabajo: ").arg(queue);
        EXPECT_TRUE(boxes.texts[0].startsWith(refused)) << boxes.texts[0].toStdString();
        if (!realSystem) {
            EXPECT_EQ(boxes.texts[0], refused + QStringLiteral("cola llena"));
        }
        EXPECT_GT(boxes.texts[0].size(), refused.size()) << "the cause is said";
    }
}

TEST_F(PagePreviewTest, aCancelledPrintDialogPrintsNothing)
{
    seams.printDialogSteps.push_back([&](QPrinter *printer) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path("nada.pdf"));
        return false;
    });
    preview(pdfOfPages(1), [](TFormVistaPrevia *window) { click(window, QStringLiteral("BitbtnImprimir")); });
    EXPECT_FALSE(QFile::exists(path("nada.pdf")));
    EXPECT_TRUE(seams.messages.empty());
}

// Printing to a file that cannot be written: one real message naming it, and the preview stays open to try again.
TEST_F(PagePreviewTest, aFileThatCannotBeWrittenIsOneRealMessage)
{
    const QString refused = path("sin-carpeta/factura.pdf");
    seams.printDialogSteps.push_back([&](QPrinter *printer) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(refused);
        return true;
    });
    RealMessageBoxes boxes(seams);
    preview(pdfOfPages(1), [](TFormVistaPrevia *window) {
        QTest::mouseClick(window->BitbtnImprimir, Qt::LeftButton);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->ModalResult(), mrNone);
    });
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts[0], QStringLiteral("No se puede escribir el archivo %1.").arg(refused));
    EXPECT_FALSE(QFile::exists(refused));
}

// Guardar PDF… writes the very PDF shown where the user says; a cancelled dialog writes nothing; a folder that
// cannot be written is one message naming the file, and nothing is left there.
TEST_F(PagePreviewTest, guardarPdfWritesTheDocumentWhereTheUserSays)
{
    const QByteArray pdf = pdfOfPages(2);
    const QString saved = path("guardada.pdf");
    const QString refused = path("sin-carpeta/guardada.pdf");
    seams.fileDialogAnswers = { saved, QString(), refused };
    preview(pdf, [](TFormVistaPrevia *window) {
        for (int i = 0; i < 3; ++i)
            click(window, QStringLiteral("BitbtnGuardar"));
    });
    EXPECT_EQ(seams.fileDialogTitles.size(), 3u);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), pdf);
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(seams.messages[0].text.startsWith(QStringLiteral("No se ha podido guardar el PDF.")));
    EXPECT_TRUE(seams.messages[0].text.contains(refused)) << seams.messages[0].text.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("guardada.pdf") });
}

// The archive of issued invoices under the data folder is never written over from the preview, whatever the user
// answers in the dialogs: neither "Guardar PDF…" over invoice 2's PDF nor a print to a file there. One real message
// each, invoice 2's PDF as it was, the preview still open.
TEST_F(PagePreviewTest, noDialogWritesOverAnIssuedPdf)
{
    const auto restore = qScopeGuard([previous = QDir::currentPath()] { QDir::setCurrent(previous); });
    ASSERT_TRUE(QDir::setCurrent(dir.path())); // the data folder, as the program works in it
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("facturas/2026")));
    const QString issued = path("facturas/2026/FACTURA-00000002.pdf");
    const QByteArray invoice2 = pdfOfPages(1);
    QFile file(issued);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(invoice2);
    file.close();
    const QString added = path("facturas/2026/FACTURA-00000004.pdf");
    seams.fileDialogAnswers = { issued, added };
    seams.printDialogSteps.push_back([&](QPrinter *printer) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(issued);
        return true;
    });
    {
        RealMessageBoxes boxes(seams);
        preview(pdfOfPages(3), [](TFormVistaPrevia *window) {
            QTest::mouseClick(window->BitbtnGuardar, Qt::LeftButton);
            QTest::mouseClick(window->BitbtnGuardar, Qt::LeftButton);
            QTest::mouseClick(window->BitbtnImprimir, Qt::LeftButton);
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(window->ModalResult(), mrNone);
        });
        ASSERT_EQ(boxes.texts.size(), 3);
        for (const QString &text : boxes.texts) {
            EXPECT_TRUE(text.startsWith(QStringLiteral("No se guarda "))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("facturas emitidas"))) << text.toStdString();
        }
        EXPECT_TRUE(boxes.texts[0].contains(issued));
        EXPECT_TRUE(boxes.texts[1].contains(added));
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), invoice2);
    EXPECT_FALSE(QFile::exists(added));
    EXPECT_EQ(QDir(dir.path() + QStringLiteral("/facturas/2026")).entryList(QDir::Files | QDir::Hidden),
        QStringList { QStringLiteral("FACTURA-00000002.pdf") });
}

// What cannot be previewed opens no window and says why: bytes that are not a PDF, a plugin that is not there.
TEST_F(PagePreviewTest, whatCannotBePreviewedOpensNoWindowAndSaysWhy)
{
    EXPECT_EQ(ShowPagePreview(QByteArray("%PDF-1.4 no es un documento"), kTitle, QString()),
        QStringLiteral("No se puede mostrar la página: no es un PDF válido."));
    EXPECT_TRUE(ShowPagePreview(QByteArray(), kTitle, QString()).startsWith(QStringLiteral("No se puede mostrar")));
    SetPluginFolder(path("sin-plugin"));
    const QString missing = ShowPagePreview(pdfOfPages(1), kTitle, QString());
    EXPECT_TRUE(missing.startsWith(QStringLiteral("No se puede iniciar la vista previa"))) << missing.toStdString();
    EXPECT_TRUE(missing.contains(QStringLiteral("zeltrav_pagepreview"))) << missing.toStdString();
    EXPECT_TRUE(seams.modalWindows.empty());
}

} // namespace
