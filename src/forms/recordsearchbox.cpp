/*
 * Handles three plain keys itself and accepts them so they go no further: Escape works on the text
 * here, while Down and Enter leave as signals for the window to act on. Other keys go on to
 * QLineEdit.
 */
#include "forms/recordsearchbox.h"

#include <QKeyEvent>

#include <algorithm>

RecordSearchBox::RecordSearchBox(QWidget *parent)
    : QLineEdit(parent)
{
    setObjectName(QStringLiteral("EditBuscar"));
    setPlaceholderText(QStringLiteral("Buscar (Ctrl+F)"));
    setClearButtonEnabled(true);
    setToolTip(QStringLiteral("Muestra las filas que contienen todas las palabras escritas"));
}

QSize RecordSearchBox::sizeHint() const
{
    QSize hint = QLineEdit::sizeHint();
    hint.setWidth(std::max(hint.width(), fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40));
    return hint;
}

void RecordSearchBox::keyPressEvent(QKeyEvent *event)
{
    // The keypad's own Enter carries KeypadModifier, so that bit is masked off; with Shift, Ctrl
    // or Alt held, QLineEdit gets the key.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && event->key() == Qt::Key_Escape && !text().isEmpty()) {
        clear();
        event->accept();
        return;
    }
    if (plain && event->key() == Qt::Key_Down) {
        event->accept();
        emit wantsList();
        return;
    }
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        emit wantsMainButton();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
