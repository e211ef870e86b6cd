/*
 * Paints the pixmap scaled to the widget, then the marks over it, and passes mouse presses to a
 * callback. setPicture asks for its own repaint, but code that changes Marks must call update()
 * itself.
 */
#include "inventory/locationpicture.h"

#include <QMouseEvent>
#include <QPainter>

LocationPicture::LocationPicture(QWidget *parent, const QString &name)
    : QWidget(parent)
{
    setObjectName(name);
}

void LocationPicture::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void LocationPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_picture.isNull())
        painter.drawPixmap(rect(), m_picture);
    painter.setPen(QColor(255, 255, 0)); // colour value 65535
    painter.setBrush(QColor(255, 0, 0)); // colour value 255
    for (uint8_t i = 0; i < Marks.count; ++i) {
        const LocationMarks::Point &point = Marks.points[i];
        painter.drawRect(point.x, point.y, 4, 4); // the outline covers (x, y) to (x + 4, y + 4)
    }
}

void LocationPicture::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // Calling an empty std::function throws, so without a handler the press is just accepted.
    if (OnMouseDown)
        OnMouseDown(event->button(), at.x(), at.y());
    event->accept();
}
