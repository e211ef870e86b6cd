#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>

#include <deque>
#include <vector>

class QMessageBox;

// Closes the real message boxes as a person does: a timer that runs inside the box's own event loop finds the
// box on top (QApplication::activeModalWidget) and answers it. Each answer is the caption of the button to
// click ("Sí", "No", "Aceptar"); with no answer left, Enter is pressed on the box, which takes its default
// button. Every box's text is kept in order.
class MessageBoxAnswerer
{
public:
    MessageBoxAnswerer();

    std::deque<QString> answers;
    std::vector<QString> texts;

private:
    void answerTopBox();
    void answer(QMessageBox *box, const QString &caption);

    QTimer m_timer;
    QPointer<QMessageBox> m_answered; // a box stays on top for a moment after its answer
};
