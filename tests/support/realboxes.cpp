/*
 * Answers message boxes from a 10 ms timer, which keeps firing inside the event loop of an open
 * modal box. Each tick looks for a visible box on top, records its text, takes the next scripted
 * caption and clicks that button or presses Enter.
 */
#include "support/realboxes.h"

#include "support/windows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

MessageBoxAnswerer::MessageBoxAnswerer()
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] { answerTopBox(); });
    m_timer.start(10);
}

void MessageBoxAnswerer::answerTopBox()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || box == m_answered)
        return;
    // Marked before answering, since a later tick may still find this box on top and would spend a
    // second answer on it. The QPointer turns null when the box is deleted, so a new box at the
    // same address still counts as new.
    m_answered = box;
    texts.push_back(box->text());
    // The window under the box is active again once the box has gone, as a window manager makes it; the test
    // platform leaves no window active.
    if (QWidget *under = box->parentWidget())
        QObject::connect(box, &QDialog::finished, under, [under] { MakeActiveWindow(under->window()); });
    QString caption;
    if (!answers.empty()) {
        caption = answers.front();
        answers.pop_front();
    }
    answer(box, caption);
}

void MessageBoxAnswerer::answer(QMessageBox *box, const QString &caption)
{
    if (caption.isEmpty()) {
        QWidget *focused = box->focusWidget();
        QTest::keyClick(focused ? focused : box, Qt::Key_Return);
        return;
    }
    for (QAbstractButton *button : box->buttons()) {
        if (button->text() == caption) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    ADD_FAILURE() << "no button " << caption.toStdString() << " in the box " << box->text().toStdString();
    // Closes the box anyway: m_answered keeps later ticks from trying it again, so its event loop
    // would not end.
    box->reject();
}
