#pragma once

#include "forms/recordlistmodel.h"

#include <QTreeView>

#include <cstdint>
#include <string>
#include <vector>

// The view of a list window (Listview1 of the client, inventory and invoice lists) over its own
// RecordListModel: whole rows, one at a time, never edited or sorted, columns at their widths. Typing
// finds a row by the beginning of its first column (the code), whatever column was clicked last; the
// found row is selected and still stands for its own record.
class RecordListView : public QTreeView
{
    Q_OBJECT

public:
    RecordListView(QWidget *parent, const QString &name, std::vector<RecordListColumn> columns);

    // Rebuilds the rows from the table's file, with no row selected. Throws when the file cannot be read,
    // leaving the list empty.
    void fill(std::unique_ptr<DataTable> table);

    RecordListModel *recordModel() const { return m_model; }
    int rowCount() const { return m_model->rowCount(); }
    // The record number of the selected row, 0 when no row is selected.
    int32_t selectedRecord() const;
    // Selects the row of that record (0 or a number out of range clears the selection).
    void selectRecord(int32_t record);

    void keyboardSearch(const QString &search) override;

    // The whole text of a cell that its column's width cuts, shown as the cell's tooltip; empty when the cell
    // shows whole.
    QString cutCellText(const QModelIndex &index) const;

protected:
    bool viewportEvent(QEvent *event) override;

private:
    RecordListModel *m_model;
};
