#include "support/windows.h"

#include <QApplication>
#include <QTest>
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
