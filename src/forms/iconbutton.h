#pragma once

#include <QStyle>

class QString;
class QWidget;
class TBitBtn;

// A button of the windows laid out by Qt (reports, preview): the style's icon beside its caption.
TBitBtn *NewIconButton(QWidget *parent, const QString &name, const QString &caption, QStyle::StandardPixmap icon);
