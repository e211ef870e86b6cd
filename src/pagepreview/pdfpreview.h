#pragma once

#include "forms/pagepreviewinterface.h"

#include <QObject>

// The page preview plugin: Qt's PDF module shows the pages and Qt's printing support prints them.
class PdfPreview : public QObject, public PagePreviewInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PagePreviewInterface_iid)
    Q_INTERFACES(PagePreviewInterface)

public:
    QWidget *createPageView(const QByteArray &pdf, QWidget *parent, QString *error) override;
    int pageCount(QWidget *view) const override;
    void setZoom(QWidget *view, double factor) override;
    double zoom(QWidget *view) const override;
    PrintOutcome print(QWidget *view, const QString &documentName, const PrinterChooser &choose,
        const PrintQueueSender &send, const OutputFileCheck &fileAllowed, QString *error) override;
};
