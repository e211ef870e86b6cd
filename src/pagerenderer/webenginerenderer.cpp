#include "pagerenderer/webenginerenderer.h"

#include "pagerenderer/pagenumbers.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include <memory>

#include <unistd.h>

namespace {

// A page that takes longer than this to load or print is given up, so that the program goes on.
const int kTimeoutMs = 120000;

// Chromium refuses to run its sandbox as the superuser; the engine reads this when it starts, so it is set before
// the first page is made, and only for the superuser.
void allowRunningAsRoot()
{
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

// Runs the loop until `done` is set or the time is out; false when the time ran out.
bool waitFor(QEventLoop &loop, const bool &done)
{
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(kTimeoutMs);
    while (!done && timeout.isActive())
        loop.exec();
    return done;
}

} // namespace

WebEngineRenderer::WebEngineRenderer() = default;

WebEngineRenderer::~WebEngineRenderer()
{
    release();
}

void WebEngineRenderer::release()
{
    delete m_page;
    m_page = nullptr;
    delete m_profile;
    m_profile = nullptr;
}

QWebEnginePage *WebEngineRenderer::page()
{
    if (!m_page) {
        allowRunningAsRoot();
        m_profile = new QWebEngineProfile(); // off the record: nothing written to disk
        m_page = new QWebEnginePage(m_profile);
        // The engine wants its pages gone before its profiles, and both before the application.
        connect(qApp, &QCoreApplication::aboutToQuit, this, &WebEngineRenderer::release);
    }
    return m_page;
}

QByteArray WebEngineRenderer::renderPdf(const QString &htmlFile, QString *error)
{
    if (!QFileInfo(htmlFile).isReadable()) {
        *error = QStringLiteral("No se puede leer la página %1").arg(htmlFile);
        return {};
    }
    QWebEnginePage *target = page();
    QEventLoop loop;
    bool loaded = false;
    bool loadedWell = false;
    const auto connection = QObject::connect(target, &QWebEnginePage::loadFinished, &loop, [&](bool ok) {
        loaded = true;
        loadedWell = ok;
        loop.quit();
    });
    target->load(QUrl::fromLocalFile(htmlFile));
    const bool finished = waitFor(loop, loaded);
    QObject::disconnect(connection);
    if (!finished || !loadedWell) {
        *error = QStringLiteral("No se puede mostrar la página %1").arg(htmlFile);
        return {};
    }

    // The page's own @page rule gives its margins; these are only for a page without one.
    const QPageLayout layout(
        QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(13, 14, 13, 16), QPageLayout::Millimeter);
    // Shared with the callback, which may come after a timeout gave up on it.
    struct Printed
    {
        bool done = false;
        QByteArray pdf;
        QEventLoop *loop = nullptr;
    };
    auto printed = std::make_shared<Printed>();
    printed->loop = &loop;
    target->printToPdf(
        [printed](const QByteArray &bytes) {
            printed->pdf = bytes;
            printed->done = true;
            if (printed->loop)
                printed->loop->quit();
        },
        layout);
    const bool done = waitFor(loop, printed->done);
    printed->loop = nullptr;
    const QByteArray pdf = printed->pdf;
    if (!done || pdf.isEmpty()) {
        *error = QStringLiteral("No se puede hacer el PDF de la página %1").arg(htmlFile);
        return {};
    }
    return pdf;
}

QByteArray WebEngineRenderer::numberPages(const QByteArray &pdf, const QString &head, QString *error)
{
    return WithPageNumbers(pdf, head, error);
}
