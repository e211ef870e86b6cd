#pragma once

#include <QString>

class QWidget;

// The whole text of an edit box or a label when the box's width cuts it (the box shows only part of it); an
// empty text when it shows whole, and for any other kind of control.
QString CutText(const QWidget *control);

// Every edit box and label of the window shows its whole text in a tooltip while its width cuts it, and no
// tooltip of its own making once the text fits. A control's own tooltip still shows: under the whole text while
// the text is cut (once, when it is that text), alone once the text fits.
void ShowCutTextsWhole(QWidget *window);
