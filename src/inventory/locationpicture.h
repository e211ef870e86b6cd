#pragma once

#include "core/inventory/productrules.h"

#include <QPixmap>
#include <QWidget>

#include <functional>

// The location picture of the product editor (Image2): a picture stretched to the frame and, over it, the
// product's location marks, each a small red square with a yellow outline whose top-left corner is the
// marked pixel. The marks are drawn at every repaint, so covering the window never loses them.
class LocationPicture : public QWidget
{
    Q_OBJECT

public:
    LocationPicture(QWidget *parent, const QString &name);

    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return m_picture; }

    LocationMarks Marks;
    // Receives every mouse press: the button and the pixel of the picture.
    std::function<void(Qt::MouseButton button, int x, int y)> OnMouseDown;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QPixmap m_picture;
};
