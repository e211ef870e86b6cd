#include "forms/pagerenderer.h"

#include "core/print/pdftitle.h"
#include "forms/pagerendererinterface.h"
#include "forms/plugins.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QOpenGLContext>

#include <utility>

// Exported by QtGui for the web engine, but declared in no public header.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace {

const char *const kPlugin = "zeltrav_pagerenderer";

PageRendererHook &rendererHook()
{
    static PageRendererHook hook;
    return hook;
}

// The web engine draws through one OpenGL context that all its contexts share. Qt makes it with the application
// when asked to, but that loads the OpenGL driver, a third of the program's start; the engine only needs it there
// before it is loaded itself, so it is made just before the first page.
void makeSharedOpenGLContext()
{
    if (QOpenGLContext::globalShareContext())
        return;
    auto *context = new QOpenGLContext(qApp); // lives as long as the application, like Qt's own would
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create(); // kept even when it fails, as Qt does: the engine then draws without OpenGL
    qt_gl_set_global_share_context(context);
}

// The plugin, loaded once; null with the reason in *error when it cannot be.
PageRendererInterface *loadedRenderer(QString *error)
{
    makeSharedOpenGLContext();
    QObject *plugin = LoadedPlugin(kPlugin, QStringLiteral("el generador de PDF"), error);
    auto *renderer = qobject_cast<PageRendererInterface *>(plugin);
    if (plugin && !renderer)
        *error = QStringLiteral("No se puede iniciar el generador de PDF: %1 no lo contiene.").arg(PluginFile(kPlugin));
    return renderer;
}

} // namespace

void SetPageRendererHook(PageRendererHook hook)
{
    rendererHook() = std::move(hook);
}

RenderedPdf RenderPagePdf(const QString &htmlFile, const std::string &title, const std::string &pageHead)
{
    if (rendererHook())
        return rendererHook()(htmlFile, title);
    RenderedPdf result;
    PageRendererInterface *renderer = loadedRenderer(&result.error);
    if (!renderer)
        return result;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    result.pdf = renderer->renderPdf(htmlFile, &result.error);
    QGuiApplication::restoreOverrideCursor();
    if (result.pdf.isEmpty() && result.error.isEmpty())
        result.error = QStringLiteral("El generador de PDF no ha devuelto nada para %1").arg(htmlFile);
    if (!result.pdf.isEmpty() && !pageHead.empty())
        result.pdf = renderer->numberPages(
            result.pdf, QString::fromLatin1(pageHead.data(), static_cast<qsizetype>(pageHead.size())), &result.error);
    if (!result.pdf.isEmpty())
        result.pdf = QByteArray::fromStdString(WithPdfTitle(result.pdf.toStdString(), title));
    return result;
}
