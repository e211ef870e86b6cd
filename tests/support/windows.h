#pragma once

#include <Qt>

class QWidget;

// Makes a window the active one, as a window manager does when the window over it closes. The test platform
// keeps a hidden modal window as the application's active window, so that a window shown under it would get no
// focus events; this sets both the platform's focus window and the application's active window.
void MakeActiveWindow(QWidget *window);

class QString;

// The tooltip a person sees resting the mouse on the middle of a control (the window must be shown): an empty
// text when none shows. Any tooltip shown before is gone first.
QString TooltipShownOver(QWidget *control);

class QTreeView;
// Clicks the middle of a column's title with the mouse, as a person sorts a list (the window must be shown).
void ClickColumnTitle(QTreeView *view, int column);
// Types the text one key at a time into whatever control of the window has the focus at each key, so that a key
// that moves the focus sends the next ones elsewhere. Letters outside ASCII (é, ñ) go as their text alone.
void TypeIntoFocus(QWidget *window, const QString &text);

// Presses a key as the keyboard does: to the control of the window that has the focus, shortcuts first, so that
// Alt and a letter press the button whose caption underlines it. A button pressed so shows itself down for a
// moment and then clicks: this returns once it has clicked. False when a button of the window is still down.
bool PressKey(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// A key that presses a button of a window, named for the test's trace: Enter, or Alt and the underlined letter.
struct ButtonKey
{
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
inline bool PressKey(QWidget *window, const ButtonKey &key)
{
    return PressKey(window, key.key, key.modifiers);
}
// The keys that press an editor's "&Aceptar" with the caret in a box.
inline const ButtonKey kAceptarKeys[]
    = { { "Enter", Qt::Key_Return, Qt::NoModifier }, { "AltA", Qt::Key_A, Qt::AltModifier } };
