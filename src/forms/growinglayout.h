#pragma once

#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

// How a window that can be resized places its controls: at the size its layout gives it every control stands
// exactly where the layout puts it; the room the window gains beyond that goes to the controls told to grow
// (the list, the grid, the background), and the controls told to move follow them, whole or by half (a row of
// buttons centred under the list stays centred). The window never gets smaller than its layout's size.
class GrowingLayout
{
public:
    // What a control does with the room the window gains, across and down.
    enum Stretch { Keep, Move, MoveHalf, Grow };

    // Takes the window's present size as the layout's size and makes it the smallest the window can take.
    explicit GrowingLayout(QWidget *window);

    // Takes the control's present place as its place at the layout's size.
    void place(QWidget *control, Stretch across, Stretch down);
    // Places every control again for the window's present size; called when the window is resized.
    void apply();

    QSize layoutSize() const { return m_layoutSize; }

private:
    struct Placed
    {
        QWidget *control;
        QRect atLayoutSize;
        Stretch across;
        Stretch down;
    };

    QWidget *m_window;
    QSize m_layoutSize;
    std::vector<Placed> m_placed;
};
