/*
 * Builds controls ready for use: the New functions create one under the given parent, name it and
 * return it for the caller to connect or adjust. Those that take a rectangle also place it, in the
 * parent's coordinates; FitLabelToText and FillBackground change a widget that already exists.
 */
#include "forms/widgets.h"

#include "forms/controls.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

QLabel *NewLabel(
    QWidget *parent, const QString &name, const QString &caption, const QRect &place, Qt::Alignment alignment)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setAlignment(alignment);
    return label;
}

// Only grows, keeping the top left corner: a label of 80 by 20 whose text needs 95 by 17 becomes
// 95 by 20. Call it after the caption and font are set, as later changes are not followed.
void FitLabelToText(QLabel *label)
{
    const QSize text = label->sizeHint();
    label->resize(std::max(label->width(), text.width()), std::max(label->height(), text.height()));
}

TEdit *NewEdit(QWidget *parent, const QString &name, int maxLength, const QRect &place)
{
    auto *edit = new TEdit(parent, name, maxLength);
    edit->setGeometry(place);
    return edit;
}

TEdit *NewReadOnlyEdit(QWidget *parent, const QString &name, const QRect &place)
{
    auto *edit = new TEdit(parent, name);
    edit->setGeometry(place);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

QPushButton *NewButton(QWidget *parent, const QString &name, const QString &caption, const QRect &place)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(caption);
    button->setGeometry(place);
    return button;
}

// The picture is taken from the parent's style, so parent must not be null.
TBitBtn *NewPictureButton(
    QWidget *parent, const QString &name, const QString &caption, QStyle::StandardPixmap picture, const QRect &place)
{
    auto *button = new TBitBtn(parent, name, caption, parent->style()->standardIcon(picture).pixmap(24, 24));
    button->setGeometry(place);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

TBitBtn *NewIconButton(QWidget *parent, const QString &name, const QString &caption, QStyle::StandardPixmap icon)
{
    auto *button = new TBitBtn(parent, name, caption);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIcon(parent->style()->standardIcon(icon));
    // A minimum, so a layout can still widen the button for a longer caption.
    button->setMinimumSize(130, 34);
    return button;
}

QGroupBox *NewGroup(QWidget *parent, const QString &name, const QString &caption, const QRect &place)
{
    auto *group = new QGroupBox(caption, parent);
    group->setObjectName(name);
    group->setGeometry(place);
    return group;
}

QFrame *NewPanel(QWidget *parent, const QString &name, const QColor &colour, const QRect &place)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setGeometry(place);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    FillBackground(frame, colour);
    return frame;
}

void FillBackground(QWidget *widget, const QColor &colour)
{
    // Without this a child widget leaves its background unpainted and the parent shows through,
    // whatever the palette says. The palette is copied and only its Window colour replaced, so the
    // text and other colours stay.
    widget->setAutoFillBackground(true);
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, colour);
    widget->setPalette(colours);
}
