#include "forms/showncontents.h"

#include "forms/dialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// The parts that another control shows for it: a combo box's own edit line and list, a table's cell editor.
bool belongsToAnotherControl(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *up = widget->parentWidget(); up && up != window; up = up->parentWidget())
        if (qobject_cast<const QComboBox *>(up) || qobject_cast<const QAbstractItemView *>(up))
            return true;
    return false;
}

// Every cell, one text; the cell being edited shows the text of its editor, not yet the cell's.
QString tableCells(const QTableWidget *table)
{
    // The open editor: one closed earlier may still wait, hidden, for its deletion.
    const QLineEdit *editor = nullptr;
    for (const QLineEdit *candidate : table->viewport()->findChildren<QLineEdit *>())
        if (candidate->isVisible())
            editor = candidate;
    const QModelIndex editing = table->currentIndex();
    QStringList cells { QString::number(table->rowCount()), QString::number(table->columnCount()) };
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column) {
            const QTableWidgetItem *cell = table->item(row, column);
            if (editor && editing.row() == row && editing.column() == column)
                cells << editor->text();
            else
                cells << (cell ? cell->text() : QString());
        }
    return cells.join(QChar(0x1F));
}

// What a control shows that the user can change; false for a widget that shows nothing of the kind.
bool shownBy(const QWidget *widget, QString &shown)
{
    if (const auto *box = qobject_cast<const QComboBox *>(widget))
        shown = box->currentText();
    else if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        shown = edit->text();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(widget); button && button->isCheckable())
        shown = button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    else if (const auto *list = qobject_cast<const QListWidget *>(widget))
        shown = QString::number(list->currentRow());
    else if (const auto *table = qobject_cast<const QTableWidget *>(widget))
        shown = tableCells(table);
    else
        return false;
    return true;
}

} // namespace

QStringList ShownContents(const QWidget *window)
{
    // Kept per control, in an order of the controls that stays while they live: the window's child list does
    // not, since a notebook page brought to the front moves in it.
    std::vector<std::pair<const QWidget *, QString>> shown;
    for (const QWidget *widget : window->findChildren<QWidget *>()) {
        QString text;
        if (!belongsToAnotherControl(widget, window) && shownBy(widget, text))
            shown.emplace_back(widget, text);
    }
    std::sort(shown.begin(), shown.end(), [](const auto &a, const auto &b) { return std::less<>()(a.first, b.first); });
    QStringList contents;
    for (const auto &[widget, text] : shown)
        contents << text;
    return contents;
}

bool AskDiscardChanges()
{
    return AskConfirm(QStringLiteral("¿Descartar los cambios?"), ConfirmDefault::No);
}
