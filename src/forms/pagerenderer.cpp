#include "forms/pagerenderer.h"

#include "core/print/pdftitle.h"
#include "forms/pagerendererinterface.h"

#include <QCoreApplication>
#include <QDir>
#include <QCursor>
#include <QGuiApplication>
#include <QPluginLoader>

#include <utility>

namespace {

PageRendererHook &rendererHook()
{
    static PageRendererHook hook;
    return hook;
}

QString &rendererFolder()
{
    static QString folder;
    return folder;
}

const char *const kPluginName = "zeltrav_pagerenderer";

// The plugin, loaded once; null with the reason in *error when it cannot be.
PageRendererInterface *loadedRenderer(QString *error)
{
    static QPluginLoader *loader = nullptr;
    const QString folder = rendererFolder().isEmpty() ? QCoreApplication::applicationDirPath() : rendererFolder();
    const QString file = QDir(folder).filePath(QLatin1String(kPluginName));
    if (!loader || !loader->fileName().startsWith(file))
        loader = new QPluginLoader(file, qApp);
    auto *renderer = qobject_cast<PageRendererInterface *>(loader->instance());
    if (!renderer)
        *error = QStringLiteral("No se puede iniciar el generador de PDF (%1): %2")
                     .arg(QDir::toNativeSeparators(loader->fileName()), loader->errorString());
    return renderer;
}

} // namespace

void SetPageRendererHook(PageRendererHook hook)
{
    rendererHook() = std::move(hook);
}

void SetPageRendererFolder(const QString &folder)
{
    rendererFolder() = folder;
}

void PrepareForPageRenderer()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

RenderedPdf RenderPagePdf(const QString &htmlFile, const std::string &title)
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
    if (!result.pdf.isEmpty())
        result.pdf = QByteArray::fromStdString(WithPdfTitle(result.pdf.toStdString(), title));
    return result;
}
