#pragma once

#include "forms/recordlistmodel.h"

#include <QTreeView>

class QLineEdit;

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The view of a list window (Listview1 of the client, inventory and invoice lists) over its own
// RecordListModel: whole rows, one at a time, never edited, columns at their widths. A click on a column's
// title sorts by it, a second reverses, a third goes back to file order. Typing goes to the window's search
// box when it has one; otherwise it finds a row by the beginning of its first column (the code), whatever
// column was clicked last. A row always stands for its own record, however sorted or searched.
class RecordListView : public QTreeView
{
    Q_OBJECT

public:
    RecordListView(QWidget *parent, const QString &name, std::vector<RecordListColumn> columns);

    // Rebuilds the rows from what `read` reads, with no row selected, and says what was found wrong with the
    // file. The rows go first: a read that throws leaves the list empty, not the records it held before.
    using ReadRows = std::function<std::unique_ptr<ListRows>()>;
    void fill(const ReadRows &read);

    RecordListModel *recordModel() const { return m_model; }
    int rowCount() const { return m_model->rowCount(); }
    // The record number of the selected row, 0 when no row is selected.
    int32_t selectedRecord() const;
    // Selects the row of that record (0 or a number out of range clears the selection).
    void selectRecord(int32_t record);

    // The column that takes the width the list gains beyond its present width (the names, the descriptions),
    // so that a bigger window shows what its layout's width cuts.
    void setGrowingColumn(int column);
    // Typing in the list goes on in that box, which the window filters the list with.
    void setSearchBox(QLineEdit *box) { m_searchBox = box; }
    void keyboardSearch(const QString &search) override;

    // The whole text of a cell that its column's width cuts, shown as the cell's tooltip; empty when the cell
    // shows whole.
    QString cutCellText(const QModelIndex &index) const;
    // A cell's tooltip: its whole text when cut, then why its row is marked.
    QString cellToolTip(const QModelIndex &index) const;

protected:
    bool viewportEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    RecordListModel *m_model;
    QLineEdit *m_searchBox = nullptr;
    int m_growingColumn = -1;
    int m_growingColumnWidth = 0; // at the layout's width
    int m_layoutWidth = 0;
};
