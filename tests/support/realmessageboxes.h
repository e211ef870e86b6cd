#pragma once

#include <QStringList>
#include <QTimer>

class Seams;

// While it lives, message boxes are the real QMessageBox, not the seam. Each box that opens is answered as a
// person at the keyboard answers it: the key (Enter unless told otherwise) goes to the control that has the
// focus in the box, so Enter takes what the box offers as its default. A timer that runs inside the box's own
// event loop does it. Given the test's seams, they record the messages again afterwards.
class RealMessageBoxes
{
public:
    explicit RealMessageBoxes(int key = Qt::Key_Return);
    explicit RealMessageBoxes(Seams &seams, int key = Qt::Key_Return);
    // Each box is answered by these keys in turn, each to the control that has the focus when it comes (an arrow
    // that moves to the other button, then Enter).
    RealMessageBoxes(Seams &seams, QList<int> keys);
    ~RealMessageBoxes();
    RealMessageBoxes(const RealMessageBoxes &) = delete;
    RealMessageBoxes &operator=(const RealMessageBoxes &) = delete;

    QStringList texts; // of every box answered, in order
    QStringList focusedButtons; // the text of the button that had the focus when the last key came

private:
    void answerShownBox();

    Seams *m_seams = nullptr;
    QList<int> m_keys;
    QTimer m_timer;
};
