#pragma once

#include <QColor>
#include <QSize>

class Form;

// Gives a window that is not built yet its size and colour, a plain notice and a close button, so that
// the menu's buttons already lead somewhere.
void SetUpPlaceholderWindow(Form *form, const QString &caption, QSize clientSize, QColor background);
