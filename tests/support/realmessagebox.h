#pragma once

#include <QStringList>
#include <QTimer>

// Answers the real message boxes (no seam) that a test makes the program show, as a person at the keyboard
// does: when a box is up, the key goes to the control that has the focus in it. So Enter answers what the box
// offers as its default, and the test sees what a person gets. While it lives the message-box seam is off.
class RealMessageBoxes
{
public:
    explicit RealMessageBoxes(int key = Qt::Key_Return);
    RealMessageBoxes(const RealMessageBoxes &) = delete;
    RealMessageBoxes &operator=(const RealMessageBoxes &) = delete;

    QStringList texts; // of every box answered, in order
    QStringList focusedButtons; // the text of the button that had the focus when the key came

private:
    void answerShownBox();

    int m_key;
    QTimer m_timer;
};
