#pragma once

class QWidget;

// Makes a window the active one, as a window manager does when the window over it closes. The test platform
// keeps a hidden modal window as the application's active window, so that a window shown under it would get no
// focus events; this sets both the platform's focus window and the application's active window.
void MakeActiveWindow(QWidget *window);

class QString;

// The tooltip a person sees resting the mouse on the middle of a control (the window must be shown): an empty
// text when none shows. Any tooltip shown before is gone first.
QString TooltipShownOver(QWidget *control);
