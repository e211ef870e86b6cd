#pragma once

#include <QStyle>

class QString;
class QWidget;
class TBitBtn;

// A button of the report windows: the style's icon beside its caption.
TBitBtn *NewReportButton(QWidget *parent, const QString &name, const QString &caption, QStyle::StandardPixmap icon);
