#include "forms/showncontents.h"

#include "forms/dialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

namespace {

// The parts that another control shows for it: a combo box's own edit line and list, a table's cell editor.
bool belongsToAnotherControl(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *up = widget->parentWidget(); up && up != window; up = up->parentWidget())
        if (qobject_cast<const QComboBox *>(up) || qobject_cast<const QAbstractItemView *>(up))
            return true;
    return false;
}

void addTableCells(const QTableWidget *table, QStringList &contents)
{
    // The cell being edited shows the text of its editor, not yet the cell's.
    // The open editor: one closed earlier may still wait, hidden, for its deletion.
    const QLineEdit *editor = nullptr;
    for (const QLineEdit *candidate : table->viewport()->findChildren<QLineEdit *>())
        if (candidate->isVisible())
            editor = candidate;
    const QModelIndex editing = table->currentIndex();
    contents << QString::number(table->rowCount()) + QLatin1Char('x') + QString::number(table->columnCount());
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column) {
            if (editor && editing.row() == row && editing.column() == column) {
                contents << editor->text();
                continue;
            }
            const QTableWidgetItem *cell = table->item(row, column);
            contents << (cell ? cell->text() : QString());
        }
}

} // namespace

QStringList ShownContents(const QWidget *window)
{
    QStringList contents;
    for (const QWidget *widget : window->findChildren<QWidget *>()) {
        if (belongsToAnotherControl(widget, window))
            continue;
        if (const auto *box = qobject_cast<const QComboBox *>(widget))
            contents << box->currentText();
        else if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
            contents << edit->text();
        else if (const auto *button = qobject_cast<const QAbstractButton *>(widget); button && button->isCheckable())
            contents << (button->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        else if (const auto *list = qobject_cast<const QListWidget *>(widget))
            contents << QString::number(list->currentRow());
        else if (const auto *table = qobject_cast<const QTableWidget *>(widget))
            addTableCells(table, contents);
    }
    return contents;
}

bool AskDiscardChanges()
{
    return AskConfirm(QStringLiteral("¿Descartar los cambios?"), ConfirmDefault::No);
}
