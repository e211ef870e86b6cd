/*
 * Shows a PDF in a modal window whose pages are drawn, zoomed and printed by a plugin. PreviewPage
 * first renders HTML to a PDF, then joins the path of ShowPagePreview, which loads the plugin and
 * has it read the bytes before a window exists, so a failure comes back as text. The window keeps
 * its own copy of the bytes for saving and passes the plugin its page view on every call. Two
 * hooks, read at each print, replace the dialog and the queue.
 */
#include "forms/pagepreview.h"

#include "core/store/textfile.h"
#include "core/util/errors.h"
#include "forms/controls.h"
#include "forms/dialogs.h"
#include "forms/errorhandler.h"
#include "forms/pagepreviewinterface.h"
#include "forms/pagerenderer.h"
#include "forms/plugins.h"
#include "forms/text.h"
#include "forms/widgets.h"
#include "resources/zeltravstrconst.h"

#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <string_view>
#include <utility>

namespace {

const char *const kPlugin = "zeltrav_pagepreview";

// A static inside the function is built at first use, so the hook can be set from another file's
// static initialisation; it stays empty until then.
PrintDialogHook &printDialogHook()
{
    static PrintDialogHook hook;
    return hook;
}

PrintQueueSender &printQueueHook()
{
    static PrintQueueSender hook;
    return hook;
}

struct ZoomChoice
{
    const char *caption;
    double factor; // as PagePreviewInterface::setZoom takes it
};

// Order matters: stepZoom moves by index, so the fitted choices come first, as many as
// kFirstFactorChoice, and the factors rise after them. Captions are ISO 8859-1 and go through L1.
const ZoomChoice kZoomChoices[] = {
    { "Ajustar al ancho", 0 },
    { "P\xE1gina entera", -1 },
    { "50 %", 0.5 },
    { "75 %", 0.75 },
    { "100 %", 1 },
    { "125 %", 1.25 },
    { "150 %", 1.5 },
    { "200 %", 2 },
};
const int kFirstFactorChoice = 2; // the choices before it fit the page to the view

PagePreviewInterface *loadedPreview(QString *error)
{
    QObject *plugin = LoadedPlugin(kPlugin, QStringLiteral("la vista previa"), error);
    auto *preview = qobject_cast<PagePreviewInterface *>(plugin);
    // When nothing was loaded, *error keeps the reason LoadedPlugin gave; this text is for a
    // plugin that loaded but does not offer the interface.
    if (plugin && !preview)
        *error = QStringLiteral("No se puede iniciar la vista previa: %1 no la contiene.").arg(PluginFile(kPlugin));
    return preview;
}

QString pageCountText(int pages)
{
    return pages == 1 ? QStringLiteral("1 página") : QStringLiteral("%1 páginas").arg(pages);
}

} // namespace

void SetPrintDialogHook(PrintDialogHook hook)
{
    printDialogHook() = std::move(hook);
}

void SetPrintQueueHook(PrintQueueSender hook)
{
    printQueueHook() = std::move(hook);
}

TFormVistaPrevia::TFormVistaPrevia(PagePreviewInterface *preview, QWidget *pages, const QByteArray &pdf,
    const QString &title, const QString &proposedFile, QWidget *parent)
    : Form(QStringLiteral("FormVistaPrevia"), parent)
    , VistaPaginas(pages)
    , m_preview(preview)
    , m_pdf(pdf)
    , m_title(title)
    , m_proposedFile(proposedFile)
{
    SetCaption(QStringLiteral("Vista previa - ") + title);
    KeyPreview = true;
    resize(860, 700);
    createControls();
}

void TFormVistaPrevia::createControls()
{
    BitbtnImprimir = NewIconButton(
        this, QStringLiteral("BitbtnImprimir"), QStringLiteral("&Imprimir…"), QStyle::SP_FileDialogDetailedView);
    BitbtnGuardar = NewIconButton(
        this, QStringLiteral("BitbtnGuardar"), QStringLiteral("&Guardar PDF…"), QStyle::SP_DialogSaveButton);
    ComboZoom = new QComboBox(this);
    ComboZoom->setObjectName(QStringLiteral("ComboZoom"));
    ComboZoom->setAccessibleName(QStringLiteral("Zoom"));
    // Each item carries its factor as a double, which ComboZoomCHANGE reads back and stepZoom
    // searches for.
    for (const ZoomChoice &choice : kZoomChoices)
        ComboZoom->addItem(L1(choice.caption), choice.factor);
    LabelPaginas = new QLabel(pageCountText(m_preview->pageCount(VistaPaginas)), this);
    LabelPaginas->setObjectName(QStringLiteral("LabelPaginas"));
    BitbtnCerrar = NewIconButton(this, QStringLiteral("BitbtnCerrar"), rsacerrar, QStyle::SP_DialogCloseButton);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BitbtnImprimir);
    buttons->addWidget(BitbtnGuardar);
    buttons->addSpacing(12);
    buttons->addWidget(ComboZoom);
    buttons->addSpacing(12);
    buttons->addWidget(LabelPaginas);
    buttons->addStretch(1);
    buttons->addWidget(BitbtnCerrar);

    // The view was created without a parent; from here the window owns it and deletes it with its
    // other children.
    VistaPaginas->setParent(this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(VistaPaginas, 1);

    // Connected after the box is filled, because adding the first item already changes the current
    // index and would call setZoom during construction.
    connect(ComboZoom, qOverload<int>(&QComboBox::currentIndexChanged), this,
        [this] { RunGuarded([this] { ComboZoomCHANGE(); }); });
    OnClick(BitbtnImprimir, [this] { BitbtnImprimirCLICK(); });
    OnClick(BitbtnGuardar, [this] { BitbtnGuardarCLICK(); });
    OnClick(BitbtnCerrar, [this] { Close(); });
}

void TFormVistaPrevia::FormShow()
{
    VistaPaginas->setFocus();
}

void TFormVistaPrevia::FormKeyDown(int &key, Qt::KeyboardModifiers modifiers)
{
    if (!(modifiers & Qt::ControlModifier))
        return;
    // Key_Equal counts as plus because many keyboards have plus on the shifted equals key.
    if (key == Qt::Key_Plus || key == Qt::Key_Equal)
        stepZoom(+1);
    else if (key == Qt::Key_Minus)
        stepZoom(-1);
    else
        return;
    // Cleared only for a key used here; the early returns leave other keys as they came.
    key = 0;
}

void TFormVistaPrevia::ComboZoomCHANGE()
{
    m_preview->setZoom(VistaPaginas, ComboZoom->currentData().toDouble());
}

// From a fitted page the steps start at 100 %.
void TFormVistaPrevia::stepZoom(int step)
{
    // At 150 % (index 6) a step of +1 gives 200 % (index 7), and another stays there; at 50 %
    // (index 2) a step of -1 stays at 2, never reaching the fitted choices.
    int index = ComboZoom->currentIndex();
    if (index < kFirstFactorChoice)
        index = ComboZoom->findData(1.0);
    else
        index = qBound(kFirstFactorChoice, index + step, ComboZoom->count() - 1);
    // The view follows through the box's change signal, which is not emitted when the index stays
    // the same.
    ComboZoom->setCurrentIndex(index);
}

double TFormVistaPrevia::zoom() const
{
    return m_preview->zoom(VistaPaginas);
}

void TFormVistaPrevia::BitbtnImprimirCLICK()
{
    // Left empty without a hook, which makes the plugin use Qt's dialog.
    PrinterChooser choose;
    if (printDialogHook())
        choose = [](QPrinter *printer, QWidget *) { return printDialogHook()(printer); };
    QString error;
    // A cancelled print says nothing; only a failure is told.
    if (m_preview->print(VistaPaginas, m_title, choose, printQueueHook(), WritableOutsideArchive, &error)
        == PrintOutcome::Failed)
        ShowError(error);
}

void TFormVistaPrevia::BitbtnGuardarCLICK()
{
    const QString file = SaveFileDialog(this, QStringLiteral("Guardar como PDF"),
        QStringLiteral("Archivos PDF|*.pdf|Todos los archivos|*"), m_proposedFile);
    if (file.isEmpty())
        return;
    // Writes the bytes the window was given, so the current zoom has no effect on the file.
    try {
        WriteBytesAtomically(QFile::encodeName(file).toStdString(),
            std::string_view(m_pdf.constData(), static_cast<size_t>(m_pdf.size())));
    } catch (const EFileError &error) {
        ShowError(QStringLiteral("No se ha podido guardar el PDF.\n") + L1(error.what()));
    }
}

QString ShowPagePreview(const QByteArray &pdf, const QString &title, const QString &proposedFile, QWidget *parent,
    const std::function<void()> &readable)
{
    QString error;
    PagePreviewInterface *preview = loadedPreview(&error);
    // Made without a parent, since the window is built only once the PDF has proved readable.
    QWidget *pages = preview ? preview->createPageView(pdf, nullptr, &error) : nullptr;
    if (!pages)
        return error;
    TFormVistaPrevia window(preview, pages, pdf, title, proposedFile, parent);
    // Called before the modal display, so the caller can keep the PDF without waiting for the user
    // to close the window.
    if (readable)
        readable();
    window.ShowModal();
    return {};
}

QString PreviewPage(const QString &htmlFile, const std::string &title, const QString &proposedFile, QWidget *parent,
    const std::function<void(const RenderedPdf &)> &made, const std::string &pageHead)
{
    // An error ends it here even if some bytes came along with it.
    const RenderedPdf rendered = RenderPagePdf(htmlFile, title, pageHead);
    if (!rendered.error.isEmpty())
        return rendered.error;
    // The captured references hold because ShowPagePreview calls this before it returns; `made`
    // may be empty, hence the test inside.
    const auto readable = [&made, &rendered] {
        if (made)
            made(rendered);
    };
    return ShowPagePreview(rendered.pdf, L1(title), proposedFile, parent, readable);
}
