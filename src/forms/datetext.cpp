#include "forms/datetext.h"

#include "forms/clock.h"
#include "forms/text.h"

#include <QPainter>

DateText::DateText(QWidget *parent)
    : QLabel(parent)
{
}

QString DateText::shownText() const
{
    return L1(DateToStr(Today()));
}

void DateText::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event); // the frame; the text is drawn here rather than kept in the label
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.setFont(font());
    const int inset = margin();
    painter.drawText(contentsRect().adjusted(inset, inset, -inset, -inset), static_cast<int>(alignment()),
                     shownText());
}
