/*
 * Drives widgets in tests with simulated mouse, key and help events, and spins the event loop
 * where Qt finishes the work later. The helpers keep no state of their own but depend on the
 * application's: active window, focus widget and current tooltip.
 */
#include "support/windows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QTreeView>
#include <QWidget>

#include <algorithm>

void MakeActiveWindow(QWidget *window)
{
    window->activateWindow();
    QApplication::processEvents();
    // Activation is only a request, so another window may still be active once the pending events
    // have run.
    if (QApplication::activeWindow() != window)
        QApplication::setActiveWindow(window);
    if (!window->isActiveWindow())
        (void)QTest::qWaitForWindowActive(window, 500);
}

QString TooltipShownOver(QWidget *control)
{
    // Hiding can be delayed; without the wait, the old text could be read as this control's.
    QToolTip::hideText();
    (void)QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000);
    const QPoint middle = control->rect().center();
    QHelpEvent event(QEvent::ToolTip, middle, control->mapToGlobal(middle));
    QApplication::sendEvent(control, &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

void ClickColumnTitle(QTreeView *view, int column)
{
    QHeaderView *header = view->header();
    // Viewport coordinates allow for scrolling: a section at 100, 80 wide, is clicked at x = 140.
    const QPoint middle(
        header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, middle);
}

void TypeIntoFocus(QWidget *window, const QString &text)
{
    for (const QChar ch : text) {
        QWidget *focused = window->focusWidget() ? window->focusWidget() : window;
        // QTest::keyClick aborts on characters such as ñ: those go as a key event that carries only the text.
        if (ch.unicode() < 0x80)
            QTest::keyClick(focused, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, focused, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

bool PressKey(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, key, modifiers);
    // Buttons are looked up again at each poll, since the click may create or delete some; the
    // window itself must outlive the wait. True does not prove that a button was pressed.
    return QTest::qWaitFor([window] {
        const auto buttons = window->findChildren<QAbstractButton *>();
        return std::none_of(
            buttons.begin(), buttons.end(), [](const QAbstractButton *button) { return button->isDown(); });
    });
}
