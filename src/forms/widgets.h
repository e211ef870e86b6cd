#pragma once

#include <QStyle>

class QColor;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRect;
class QString;
class QWidget;
class TBitBtn;
class TEdit;

// The widgets the windows' layouts are made of. Each gets its object name (the tests and the help find the
// controls by it) and, for the windows laid out in pixels, its place in its parent.

// A label with its text aligned as given.
QLabel *NewLabel(QWidget *parent, const QString &name, const QString &caption, const QRect &place,
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
// Grows a label to its text with the fonts this machine has, so that no text is cut to its layout size.
void FitLabelToText(QLabel *label);

// A text box that takes at most maxLength characters.
TEdit *NewEdit(QWidget *parent, const QString &name, int maxLength, const QRect &place);
// A box that shows a value the window works out: nothing is typed there and the Tab key passes it by.
TEdit *NewReadOnlyEdit(QWidget *parent, const QString &name, const QRect &place);

// A push button; its caption is also its accessible name.
QPushButton *NewButton(QWidget *parent, const QString &name, const QString &caption, const QRect &place);
// A button with the style's picture above its caption. A click takes the focus, so the exit rule of the box
// being left runs before the button's action.
TBitBtn *NewPictureButton(
    QWidget *parent, const QString &name, const QString &caption, QStyle::StandardPixmap picture, const QRect &place);
// A button of the windows laid out by Qt (reports, preview): the style's icon beside its caption.
TBitBtn *NewIconButton(QWidget *parent, const QString &name, const QString &caption, QStyle::StandardPixmap icon);

// A framed group of controls under a caption.
QGroupBox *NewGroup(QWidget *parent, const QString &name, const QString &caption, const QRect &place);
// A sunken panel filled with a colour.
QFrame *NewPanel(QWidget *parent, const QString &name, const QColor &colour, const QRect &place);
// Paints a widget's background in a colour instead of its parent's.
void FillBackground(QWidget *widget, const QColor &colour);
