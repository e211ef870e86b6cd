#pragma once

#include "forms/pagerendererinterface.h"

#include <QObject>

class QWebEnginePage;
class QWebEngineProfile;

// The page renderer plugin: Qt WebEngine prints the page to PDF. One page and one profile, kept in memory only,
// serve every render after the first, which starts the engine.
class WebEngineRenderer : public QObject, public PageRendererInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PageRendererInterface_iid)
    Q_INTERFACES(PageRendererInterface)

public:
    WebEngineRenderer();
    ~WebEngineRenderer() override;
    QByteArray renderPdf(const QString &htmlFile, QString *error) override;
    QByteArray numberPages(const QByteArray &pdf, const QString &head, QString *error) override;

private:
    QWebEnginePage *page();
    void release();
    QWebEngineProfile *m_profile = nullptr;
    QWebEnginePage *m_page = nullptr;
};
