#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <vector>

// How a window that can be resized places its controls: at the size its layout gives it every control stands
// exactly where the layout puts it; the room the window gains beyond that goes to the controls told to grow
// (the list, the grid, the background), and the controls told to move follow them, whole or by half (a row of
// buttons centred under the list stays centred). The window never gets smaller than its layout's size.
//
// A control inside a box placed here (a group box, a panel) shares the room its box gains, not the window's:
// place the box before the controls inside it. A control inside a box that is not placed (a notebook's page,
// which its notebook sizes) shares the window's room.
class GrowingLayout
{
public:
    // What a control does with the room its window (or box) gains, across and down. FirstHalf and SecondHalf
    // are two controls side by side that share the room: the first grows by half, the second moves by that half
    // and grows by the rest, so that it still ends where the window does.
    enum Stretch { Keep, Move, MoveHalf, Grow, FirstHalf, SecondHalf };

    // Takes the window's present size as the layout's size and makes it the smallest the window can take.
    explicit GrowingLayout(QWidget *window);

    // Takes the control's present place as its place at the layout's size. A control that is deleted (a grid
    // made again at every showing) is forgotten.
    void place(QWidget *control, Stretch across, Stretch down);
    // Places every control again for the window's present size; called when the window is resized.
    void apply();

    QSize layoutSize() const { return m_layoutSize; }

private:
    struct Placed
    {
        QPointer<QWidget> control;
        QRect atLayoutSize;
        QPointer<QWidget> room; // the window or the placed box whose gained room the control shares
        QSize roomAtLayoutSize;
        Stretch across;
        Stretch down;
    };

    const Placed *placedBox(const QWidget *parent) const;

    QWidget *m_window;
    QSize m_layoutSize;
    std::vector<Placed> m_placed;
};
