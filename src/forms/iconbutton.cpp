/*
 * Makes a tool-style button that takes a standard icon from the parent's style, with a minimum
 * size so rows align.
 */
#include "forms/iconbutton.h"

#include "forms/controls.h"

TBitBtn *NewIconButton(QWidget *parent, const QString &name, const QString &caption, QStyle::StandardPixmap icon)
{
    auto *button = new TBitBtn(parent, name, caption);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setMinimumSize(130, 34);
    return button;
}
