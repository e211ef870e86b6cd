#include "support/windows.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QWidget>

void MakeActiveWindow(QWidget *window)
{
    window->activateWindow();
    QApplication::processEvents();
    if (QApplication::activeWindow() != window)
        QApplication::setActiveWindow(window);
    if (!window->isActiveWindow())
        (void)QTest::qWaitForWindowActive(window, 500);
}

QString TooltipShownOver(QWidget *control)
{
    QToolTip::hideText();
    (void)QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000);
    const QPoint middle = control->rect().center();
    QHelpEvent event(QEvent::ToolTip, middle, control->mapToGlobal(middle));
    QApplication::sendEvent(control, &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}
